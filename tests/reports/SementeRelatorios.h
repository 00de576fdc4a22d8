/*
 * Builds SQL INSERT statements as text and gives them back as one list; nothing here opens or
 * writes a database. Two small helpers fill in the statements for items and beneficiaries, and the
 * other tables' rows are written out in full. Rows are tied together by fixed keys typed by hand,
 * so a number changed in one statement must be changed wherever it is repeated. The list is meant
 * to be run in its order, as a source comes before its items and an item before the rows that hang
 * on it.
 */
#pragma once

// A company declaration's rows for the declaration reports, stored by plain
// statements into the file the catalogue made: own items under 0561 (one of
// 150.000.000,00 in a month), 0588 and 3208, two funds, processes of the
// three court kinds, RRA of both kinds, beneficiaries abroad, a health plan.

#include <QString>
#include <QStringList>

namespace zorv::test {

// Makes one ZORV_ITENS row. The five fixed columns are always filled; colunas and valores add more
// and must name as many columns as values, in the same order. The values go in as raw SQL, so
// numbers stand bare and text brings its own quotes, as 'S' does in item 1. With both left empty
// the statement keeps just the fixed columns.
inline QString itemRelatorio(int dk, int fonte, const QString& codigo, const QString& tipo, const QString& ni,
                             const QString& colunas = {}, const QString& valores = {}) {
    // QString::arg fills the lowest marker still left, so the calls must follow the numbering:
    // columns, dk, fonte, then the last four at once. Item 4 becomes "... E_NR_PF_PJ,
    // VL_RENDIME_MAI) VALUES (4, 2, '3223', '1', '111444777', 40)". The comma is part of the
    // optional piece, so an empty list leaves no stray comma behind.
    return QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                          "E_NR_PF_PJ%1) VALUES (%2, %3, '%4', '%5', '%6'%7)")
        .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
        .arg(dk)
        .arg(fonte)
        .arg(codigo, tipo, ni, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
}

// Items 1 to 3 belong to source 1, which is not inserted here and is left to the file the list is
// run on. Sources 2 and 3 are the funds, with process kind '0'; sources 4 to 6 are the processes,
// kinds '1' to '3'. Code 3208 appears under source 1 and both funds with 1000, 20 and 30, so a
// report that mixes sources gives itself away by its total.
inline QStringList sementeRelatorios() {
    // The name is read as UTF-8, unlike the plain digits, so accented letters would survive.
    // Numbers are stored without their two check digits: nine for a person, twelve for a company.
    const auto benef = [](const char* tipo, const char* ni, const char* nome) {
        return QStringLiteral(
                   "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('%1', '%2', '%3')")
            .arg(QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome));
    };
    // Amounts here are in plain currency units, not scaled integers. The first RRA row has
    // 99999999999.99 in two months, which add up to 199999999999.98, more than one field can hold.
    // The two payments of the person abroad share code and month, so together they give 1500.01
    // paid and 150 withheld. The lawyers of sources 4 and 5 reuse numbers from the beneficiary
    // rows at the top, while source 6 has lawyer type '0' with neither number nor name.
    return {
        benef("1", "111444777", "ANA SOUZA"),
        benef("1", "222333444", "BRUNO LIMA"),
        benef("1", "555666777", "ADVOGADO SILVA"),
        benef("2", "445556660001", "FORNECEDORA LTDA"),
        // Own items.
        itemRelatorio(
            1, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111444777"),
            QStringLiteral("IN_MOLESTIA, VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN, VL_RETIDO_JAN, VL_MOLESTIA_FEV"),
            QStringLiteral("'S', 150000000, 100, 50, 200")),
        itemRelatorio(2, 1, QStringLiteral("0588"), QStringLiteral("1"), QStringLiteral("222333444"),
                      QStringLiteral("VL_RENDIME_MAR, VL_RENDIME_13"), QStringLiteral("500, 1000")),
        itemRelatorio(3, 1, QStringLiteral("3208"), QStringLiteral("2"), QStringLiteral("445556660001"),
                      QStringLiteral("VL_RENDIME_ABR, VL_RETIDO_ABR"), QStringLiteral("1000, 15")),
        QStringLiteral(
            "INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_RENDIME_FEV, VL_DEPOSITO_FEV, VL_ANOATUAL_MAR) "
            "VALUES (1, 300, 30, 10)"),
        QStringLiteral(
            "INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_RIP65_JAN, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) "
            "VALUES (1, 100, 70, 'Auxílio')"),
        // Two funds; the first with 3223 and 3208.
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) "
            "VALUES (2, '2', '334445550001', 'FUNDO ALFA', 0, '0')"),
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) "
            "VALUES (3, '2', '556667770001', 'FUNDO BETA', 0, '0')"),
        itemRelatorio(4, 2, QStringLiteral("3223"), QStringLiteral("1"), QStringLiteral("111444777"),
                      QStringLiteral("VL_RENDIME_MAI"), QStringLiteral("40")),
        itemRelatorio(5, 2, QStringLiteral("3208"), QStringLiteral("1"), QStringLiteral("222333444"),
                      QStringLiteral("VL_RENDIME_MAI"), QStringLiteral("20")),
        itemRelatorio(6, 3, QStringLiteral("3208"), QStringLiteral("1"), QStringLiteral("111444777"),
                      QStringLiteral("VL_RENDIME_MAI"), QStringLiteral("30")),
        // Processes of the three court kinds: a CPF lawyer, a CNPJ lawyer, none.
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
            "NM_ADVOGADO, TIPO_PROCESSO) VALUES (4, '3', '00012345620128010001', 1, '1', '555666777', "
            "'ADVOGADO SILVA', '1')"),
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
            "NM_ADVOGADO, TIPO_PROCESSO) VALUES (5, '3', '0002222', 1, '2', '445556660001', "
            "'FORNECEDORA LTDA', '2')"),
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, TIPO_PROCESSO) "
            "VALUES (6, '3', '0003333', 1, '0', '3')"),
        itemRelatorio(7, 4, QStringLiteral("5928"), QStringLiteral("1"), QStringLiteral("111444777"),
                      QStringLiteral("IN_MOLESTIA, VL_RENDIME_ABR, VL_MOLESTIA_ABR"),
                      QStringLiteral("'S', 100, 5")),
        itemRelatorio(8, 5, QStringLiteral("5936"), QStringLiteral("2"), QStringLiteral("445556660001"),
                      QStringLiteral("VL_RENDIME_ABR"), QStringLiteral("200")),
        itemRelatorio(9, 6, QStringLiteral("1895"), QStringLiteral("1"), QStringLiteral("222333444"),
                      QStringLiteral("VL_RENDIME_ABR"), QStringLiteral("300")),
        QStringLiteral("INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_MAI) VALUES (7, 50)"),
        // RRA of both kinds; the courts' with a process and a lawyer.
        QStringLiteral(
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, VL_RENDIME_MAR, "
            "VL_RENDIME_ABR, QTDE_MESES_JAN) VALUES (1, '1', '111444777', 'Salários', 99999999999.99, "
            "99999999999.99, 12.5)"),
        QStringLiteral(
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
            "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, VL_RETIDO_FEV, QTDE_MESES_FEV) VALUES (2, '2', '222333444', "
            "'Diferenças', '00099988820128010001', '1', '555666777', 10, 3)"),
        // Beneficiaries abroad: a person with two payments of one code and month, a company
        // of a country missing from the list.
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
            "TREM_NIF, TREM_NOME) VALUES (1, '1', '1', 63, 'AB123', 'JOHN SMITH')"),
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
            "TREM_NI, TREM_NOME) VALUES (2, '2', '2', 9999, '445556660001', 'FOREIGN CO')"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (1, 1, DATE '2012-07-01', '0473', 150, 10, 1000, 150)"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (2, 1, DATE '2012-07-20', '0473', 150, 10, 500.01, 0)"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (3, 2, DATE '2012-08-01', '9999', 150, 40, 20, 0)"),
    };
}

} // namespace zorv::test
