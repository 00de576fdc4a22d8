#pragma once

// A declaration file as the program made it before the current definitions:
// the beneficiary search's selection lists RRA beneficiaries only, and the
// file records no revision of its definitions.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"

namespace zorv::test {

inline void envelheceDefinicoes(const QString& arquivo) {
    executaComandos(
        arquivo,
        {QStringLiteral(
             "CREATE OR ALTER VIEW V_SELECIONABENEFRRA (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) "
             "AS SELECT DISTINCT R.IN_PF_PJ, R.NR_PF_PJ, COALESCE(B.NM_NM_EMPR, ''), "
             "COALESCE(B.NM_NM_EMPR_CV, '') FROM RRA_ITEM R LEFT JOIN BENEFICIARIOS B "
             "ON B.IN_PF_PJ = R.IN_PF_PJ AND B.NR_PF_PJ = R.NR_PF_PJ"),
         QStringLiteral("DROP TABLE REVISAO_DEFINICOES")});
}

/// The names the beneficiary search's selection lists, sorted.
inline QStringList selecionaveis(const QString& arquivo) {
    QStringList nomes;
    for (const QVariantList& l :
         linhasDoBanco(arquivo, QStringLiteral("SELECT NM_NM_EMPR FROM V_SELECIONABENEFRRA")))
        nomes << l.value(0).toString();
    nomes.sort();
    return nomes;
}

/// The revision of the definitions the file records; -1 without the table.
inline int revisaoDefinicoes(const QString& arquivo) {
    const auto tem = linhasDoBanco(arquivo, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                           "RDB$RELATION_NAME = 'REVISAO_DEFINICOES'"));
    if (tem.value(0).value(0).toInt() == 0)
        return -1;
    return linhasDoBanco(arquivo, QStringLiteral("SELECT MAX(REVISAO) FROM REVISAO_DEFINICOES"))
        .value(0)
        .value(0)
        .toInt();
}

/// The selection view's text as the engine keeps it.
inline QString fonteSelecao(const QString& arquivo) {
    return linhasDoBanco(arquivo, QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE "
                                                 "RDB$RELATION_NAME = 'V_SELECIONABENEFRRA'"))
        .value(0)
        .value(0)
        .toString()
        .trimmed();
}

} // namespace zorv::test
