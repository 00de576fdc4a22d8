/*
 * Prepares the annex searches and formats what they find. The Filtro methods cut a typed number
 * down to its base, and CnpjFundo and NumeroAdvogado go the other way, adding check digits and
 * mask for display. The two Pesquisa methods create a collection for the one call and hand it the
 * criteria and the callback unchanged, so filters must be converted beforehand.
 */
#include "editor/TRegrasPesquisaAnexo.h"

#include "model/CodecNi.h"
#include "model/Util.h"
#include "persistence/TColecaoAnexo.h"

namespace zorv {

// Blank text, spaces included, turns the chosen index into -1, so a selected option without a
// value is not passed on.
int TRegrasPesquisaAnexo::Opcao(const QString& texto, int indice) {
    return texto.trimmed().isEmpty() ? -1 : indice;
}

QString TRegrasPesquisaAnexo::FiltroCnpjFundo(const QString& texto) {
    const QString d = ExtraiDigitos(texto);
    return codecni::BaseCnpj(d);
}

QString TRegrasPesquisaAnexo::FiltroCpfCnpjAdvogado(const QString& texto) {
    // The digit count decides the kind: 14 is cut as a CNPJ, 11 as a CPF. Other lengths, such as a
    // partial number of 5 digits, go on as bare digits.
    const QString d = ExtraiDigitos(texto);
    if (d.size() == 14)
        return codecni::BaseCnpj(d);
    if (d.size() == 11)
        return codecni::BaseCpf(d);
    return d;
}

QString TRegrasPesquisaAnexo::CnpjFundo(const QString& base) {
    return codecni::Mascara(codecni::ComDigitosCnpj(base));
}

QString TRegrasPesquisaAnexo::NumeroAdvogado(const QString& tipo, const QString& base) {
    // An empty base skips the check digits and stays empty; a base of another `tipo` is shown as
    // stored.
    if (tipo == QStringLiteral("2") && !base.isEmpty())
        return codecni::Mascara(codecni::ComDigitosCnpj(base));
    if (tipo == QStringLiteral("1") && !base.isEmpty())
        return codecni::Mascara(codecni::ComDigitosCpf(base));
    return base;
}

QString TRegrasPesquisaAnexo::Justica(int tipoProcesso) {
    switch (tipoProcesso) {
    case 1:
        return QStringLiteral("Federal");
    case 2:
        return QStringLiteral("Trabalho");
    // Also takes values outside the expected range, 0 among them.
    default:
        return QStringLiteral("Estadual/Distrito Federal");
    }
}

void TRegrasPesquisaAnexo::PesquisaFundos(TZorv& zorv, int opcaoCnpj, int opcaoNome, const QString& cnpj,
                                          const QString& nome, const RetornoFundo& retorno) {
    TColecaoAnexo anexos(zorv);
    anexos.PesquisaFundos(opcaoCnpj, opcaoNome, cnpj, nome, retorno);
}

void TRegrasPesquisaAnexo::PesquisaProcessos(TZorv& zorv, int opcaoNProcesso, int opcaoCpfCnpjAdv,
                                             int opcaoNomeAdv, const QString& nProcesso, int tipoProcesso,
                                             const QString& cpfCnpjAdv, const QString& nomeAdv,
                                             const RetornoProcesso& retorno) {
    TColecaoAnexo anexos(zorv);
    anexos.PesquisaProcessos(opcaoNProcesso, opcaoCpfCnpjAdv, opcaoNomeAdv, nProcesso, tipoProcesso,
                             cpfCnpjAdv, nomeAdv, retorno);
}

} // namespace zorv
