#include "persistence/exterior/TTabelasRemessaBanco.h"

#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRelFonteBeneficiarioDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"

namespace zorv {

bool TTabelasRemessaBanco::PaisExiste(qint32 codigo) {
    TwkzPaisDAO dao;
    return dao.ExisteCodigo(codigo);
}

bool TTabelasRemessaBanco::PaisValido(qint32 codigo) {
    return TwkzPaisDAO::CodigoValido(codigo);
}

bool TTabelasRemessaBanco::RelacaoFonteBeneficiarioExiste(const QString& codigo) {
    TwkzRelFonteBeneficiarioDAO dao;
    return dao.ExisteCodigo(codigo);
}

bool TTabelasRemessaBanco::FundoOuClube(const QString& cnpj) {
    TwkzPlanoSaudeDAO dao;
    return dao.EhFundoOuClube(cnpj);
}

void TTabelasRemessaBanco::CarregaCodigoRetencao(TCodigoRetencao& codigo) {
    TwkzCdRetencaoRemessaDAO::CarregaCodigo(codigo);
}

bool TTabelasRemessaBanco::FormaPermitida(const QString& forma, const QString& irrf) {
    return TwkzFormaTributacaoDAO::FormaPermitida(forma, irrf);
}

bool TTabelasRemessaBanco::TipoRendimentoExiste(const QString& codigo) {
    TwkzTipoRendimentoDAO dao;
    return dao.ExisteCodigo(codigo);
}

bool TTabelasRemessaBanco::TipoRendimentoValido(const QString& codigo) {
    return TwkzTipoRendimentoDAO::CodigoValido(codigo);
}

} // namespace zorv
