/*
 * Turns the rows of a version's field table into owned TCampo objects, in table order, choosing
 * the class from the version number.
 */
#include "import/TCampoFactory.h"

#include "import/TCampo7C2DE7J.h"
#include "import/TCampoAnterior.h"
#include "import/TCampoAtual.h"
#include "leiaute/TTabelaCampos.h"

namespace zorv {

std::unique_ptr<TCampo> TCampoFactory::CriaCampo(int versao, const TDefinicaoCampo& d) {
    switch (versao) {
    case 1:
        return std::make_unique<TCampoAnterior>(d);
    case 2:
        return std::make_unique<TCampoAtual>(d);
    case 3:
        return std::make_unique<TCampo7C2DE7J>(d);
    // The plain TCampo has an empty list of accepted calendar years and does not publish the
    // version rules.
    default:
        return std::make_unique<TCampo>(d);
    }
}

std::vector<std::unique_ptr<TCampo>> TCampoFactory::CriaCampos(int versao, TTipoRegistro tipo) {
    const auto tabela = TTabelaCampos::Campos(versao, tipo);
    std::vector<std::unique_ptr<TCampo>> campos;
    campos.reserve(tabela.size());
    for (const TDefinicaoCampo& d : tabela)
        campos.push_back(CriaCampo(versao, d));
    return campos;
}

} // namespace zorv
