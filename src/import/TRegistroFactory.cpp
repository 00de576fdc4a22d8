/*
 * Assembles a record prototype from the layout tables: it picks the class by version, fills in
 * type, counts, rules and fields, and hands ownership to the caller.
 */
#include "import/TRegistroFactory.h"

#include "import/TCampoFactory.h"
#include "import/TRegistro7C2DE7J.h"
#include "import/TRegistroAnterior.h"
#include "import/TRegistroAtual.h"
#include "leiaute/TTabelaRegistros.h"

namespace zorv {

std::unique_ptr<TRegistro> TRegistroFactory::Cria(int versao, TTipoRegistro tipo, TTFlagCampo* marcas) {
    std::unique_ptr<TRegistro> r;
    switch (versao) {
    case 1:
        r = std::make_unique<TRegistroAnterior>(marcas);
        break;
    case 2:
        r = std::make_unique<TRegistroAtual>(marcas);
        break;
    case 3:
        r = std::make_unique<TRegistro7C2DE7J>(marcas);
        break;
    default:
        return nullptr;
    }
    const TDescricaoRegistro d = TTabelaRegistros::Descricao(versao, tipo);
    // RegraDispensada depends on the type and the unique flag, so both are set before the table's
    // rules are added.
    r->SetTipo(tipo);
    r->SetQtdCampos(d.qtdCampos);
    r->SetUnico(d.unico);
    // The constructor added the base rules; the table's follow them.
    for (qsizetype i = TTabelaRegistros::RegrasBase().size(); i < d.regras.size(); ++i)
        r->AdicionaValidador(d.regras[i]);
    auto campos = TCampoFactory::CriaCampos(versao, tipo);
    // The list is sized before SetCampo fills it by position; ownership of each field moves into
    // the record.
    r->DimensionaCampos(int(campos.size()));
    for (std::size_t i = 0; i < campos.size(); ++i)
        r->SetCampo(int(i), std::move(campos[i]));
    return r;
}

} // namespace zorv
