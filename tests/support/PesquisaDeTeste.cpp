/*
 * Fills an existing declaration database with a small fixed set of beneficiaries, sources, items
 * and totals for search tests. Most rows go in as one batch of literal SQL; the last beneficiary
 * and its item take their values from a model object and go in as bound parameters over a second
 * connection. The keys written in the SQL must stay in step with the constants in the header.
 */
#include "support/PesquisaDeTeste.h"

#include <stdexcept>

#include <QStringList>

#include "model/TBeneficiarioZorv.h"
#include "model/TErros.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/DeclaracaoGravacaoTeste.h"

namespace zorv::test {

// The file must already hold source 1 and its RESUMOS row: items 1 and 2 refer to that source, and
// its total is set by an UPDATE, which changes nothing when the row is absent. Numbers are stored
// without their two check digits, so CPF 111.444.777-35 goes in as 111444777.
void semeiaPesquisa(const QString& arquivo) {
    // Source 2 gets a total of 2 although the batch gives it only item 4; item 3 follows over the
    // second connection. The sequences restart above the fixed keys (items at 100, with 5 the
    // highest used), so keys generated later do not collide with them.
    executaSql(
        arquivo,
        {QStringLiteral(
             "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111444777', "
             "'JOSÉ DA SILVA')"),
         QStringLiteral(
             "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '112223330001', "
             "'O''BRIEN LTDA')"),
         QStringLiteral(
             "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', "
             "'MARIA SOUZA')"),
         QStringLiteral(
             "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '556667770001', "
             "'ACAOX COMERCIO LTDA')"),
         QStringLiteral(
             "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
             "'445556660001', 'FUNDO ALFA', 0)"),
         QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                        "TIPO_PROCESSO) VALUES (3, '3', '00012345620128010001', 1, '0', '1')"),
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_JAN) VALUES (1, 1, '0561', '1', '111444777', 1000)"),
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_FEV) VALUES (2, 1, '1708', '2', '112223330001', 500)"),
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
             "VALUES (4, 2, '6800', '1', '123456789')"),
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
             "VALUES (5, 3, '5928', '2', '556667770001')"),
         QStringLiteral(
             "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA) VALUES (1, "
             "'1', '1', '111444777', 'Salários atrasados')"),
         QStringLiteral(
             "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
             "RRA_PROCESSO) VALUES (2, '2', '1', '123456789', 'Diferenças', '00099988820128010001')"),
         // The totals the editor counts its items by.
         QStringLiteral("UPDATE RESUMOS SET TOT_BENEF = 2 WHERE E_FONTE_DK = '1'"),
         QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF) VALUES ('2', 2)"),
         QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF) VALUES ('3', 1)"),
         QStringLiteral("ALTER SEQUENCE GEN_ZORV_ITENS RESTART WITH 100"),
         QStringLiteral("ALTER SEQUENCE GEN_FONTES RESTART WITH 10"),
         QStringLiteral("ALTER SEQUENCE GEN_RRA_ITEM RESTART WITH 10")});

    // The interactive rules refuse "%" in a company's name; the import's
    // recording setter stores it and lists the error.
    TErros erros(false);
    // Accents aside, this name differs from ACAOX COMERCIO LTDA only by % against X, so a search
    // that lets % act as a LIKE wildcard finds both.
    TBeneficiarioZorv b(nullptr);
    b.SetErros(&erros);
    b.AtribuiNiRegistrandoErro(QStringLiteral("33444555000181"));
    b.Nome.SetTextoRegistrandoErro(QStringLiteral("AÇÃO% COMERCIO LTDA"));
    // Checked before the connection opens, so a name that was altered or raised no error stops the
    // test instead of seeding a misleading row.
    if (erros.SemErro() || b.Nome.GetTexto() != QStringLiteral("AÇÃO% COMERCIO LTDA"))
        throw std::runtime_error("the recording setter did not keep the name");
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(arquivo);
    c.connect();
    {
        // The block ends the queries and the transaction before their connection is disconnected.
        fb::Transaction t(&c);
        fb::Query q(&t);
        q.setSql(QStringLiteral(
            "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (:TIPO, :NI, :NOME)"));
        q.param(QStringLiteral("TIPO")).setString(QString::number(b.GetTipo()));
        q.param(QStringLiteral("NI")).setString(b.GetNiBase());
        q.param(QStringLiteral("NOME")).setString(b.Nome.GetTexto());
        q.execute();
        fb::Query i(&t);
        i.setSql(QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                "E_NR_PF_PJ) VALUES (3, 2, '6800', :TIPO, :NI)"));
        // The same type and number as in the beneficiary's row, because that pair is what ties an
        // item to its beneficiary.
        i.param(QStringLiteral("TIPO")).setString(QString::number(b.GetTipo()));
        i.param(QStringLiteral("NI")).setString(b.GetNiBase());
        i.execute();
        t.commit();
    }
    c.disconnect();
}

} // namespace zorv::test
