#include "import/TCampoFactory.h"

#include "import/TTabelaCampos.h"

namespace zorv {

std::vector<std::unique_ptr<TCampo>> TCampoFactory::CriaCampos(int versao, TTipoRegistro tipo) {
    const auto tabela = TTabelaCampos::Campos(versao, tipo);
    std::vector<std::unique_ptr<TCampo>> campos;
    campos.reserve(tabela.size());
    for (const TDefinicaoCampo& d : tabela)
        campos.push_back(std::make_unique<TCampo>(d));
    return campos;
}

} // namespace zorv
