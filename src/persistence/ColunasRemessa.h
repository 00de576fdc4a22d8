#pragma once

#include <QStringList>

namespace zorv {

/// The data columns of a payment abroad (TB_REMESSA, without its key): what
/// the editor reads and writes by name and what the import stores.
inline const QStringList& ColunasRemessa() {
    static const QStringList colunas{QStringLiteral("TREM_NIF"),
                                     QStringLiteral("TREM_CD_PAIS"),
                                     QStringLiteral("TREM_IN_TIPO_BENEFICIARIO"),
                                     QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF"),
                                     QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF"),
                                     QStringLiteral("TREM_IN_PF_PJ"),
                                     QStringLiteral("TREM_NI"),
                                     QStringLiteral("TREM_NOME"),
                                     QStringLiteral("TREM_CD_REL_FONTE_BENEFICIARIO"),
                                     QStringLiteral("TREM_LOGRADOURO"),
                                     QStringLiteral("TREM_NUMERO"),
                                     QStringLiteral("TREM_COMPLEMENTO"),
                                     QStringLiteral("TREM_BAIRRO"),
                                     QStringLiteral("TREM_CX_POSTAL"),
                                     QStringLiteral("TREM_CIDADE"),
                                     QStringLiteral("TREM_TELEFONE"),
                                     QStringLiteral("TREM_ESTADO")};
    return colunas;
}

/// The data columns of a payment's value (TB_VALOR_REMESSA, without its key,
/// with its payment's): what the editor writes and what the import stores.
inline const QStringList& ColunasValorRemessa() {
    static const QStringList colunas{QStringLiteral("TVRE_DATA"),
                                     QStringLiteral("TVRE_CD_RETENCAO"),
                                     QStringLiteral("TVRE_CD_TIPO_RENDIMENTO"),
                                     QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO"),
                                     QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"),
                                     QStringLiteral("TVRE_VL_IRRF"),
                                     QStringLiteral("TREM_ID")};
    return colunas;
}

} // namespace zorv
