/*
 * Prepares declaration databases for the writer's tests and reads back what is to be compared. A
 * test copies the template, runs one of the two seeds over the copy with executaSql, and after the
 * writer has run splits its file with linhasDeclaracao to set it against linhasEsperadas. The
 * seeds are lists of INSERT statements with fixed keys, so they belong on a fresh copy and must
 * run in their order. The small helpers item and benef build the statements that repeat most.
 */
#include "support/DeclaracaoGravacaoTeste.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

#include "persistence/ConstrutorBancos.h"
#include "support/BancosEmCache.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/text/Cp1252.h"

namespace zorv::test {

void copiaModeloGravacao(const QString& destino) {
    const QString& modelo = bancosEmCache().modelo;
    // QFile::copy refuses to overwrite, so an earlier copy has to go first. If the removal fails,
    // the copy fails too and the exception below reports it.
    QFile::remove(destino);
    if (!QFile::copy(modelo, destino))
        throw std::runtime_error("template copy failed");
    // The copy takes over the template's permissions; this makes it writable for the owner even
    // when the template is read-only.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// All the statements share one transaction, so a later one sees the rows of the earlier ones. The
// commit is reached only when every statement has run without raising.
void executaSql(const QString& banco, const QStringList& sql) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    {
        fb::Transaction t(&c);
        for (const QString& s : sql) {
            fb::Query q(&t);
            q.setSql(s);
            q.execute();
        }
        t.commit();
    }
    c.disconnect();
}

// For a file of "A", "FIMZORV|" and "X", each ended by CRLF, the split gives four parts, the last
// one empty and dropped. The marker is at index 1, so "A" and "FIMZORV|" are returned and
// `envelope` gets "X". A file that cannot be opened gives an empty list and leaves `envelope`
// untouched.
QStringList linhasDeclaracao(const QString& arquivo, QStringList* envelope) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = cp1252::decode(f.readAll());
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // The marker must be a whole line: a longer line that merely contains it does not count.
    const qsizetype fim = linhas.indexOf(QStringLiteral("FIMZORV|"));
    // Without the marker the envelope is emptied and every line is returned as the declaration's,
    // so a truncated file still shows its content in a comparison.
    if (envelope)
        *envelope = fim < 0 ? QStringList() : linhas.mid(fim + 1);
    return fim < 0 ? linhas : linhas.mid(0, fim + 1);
}

// Expected files are UTF-8 with plain line feeds, unlike the CRLF and cp1252 of the written file.
// Both end up as decoded lines without terminators, so the two lists compare directly. A file that
// cannot be opened gives an empty list, not an exception.
QStringList linhasEsperadas(const QString& nome) {
    QFile f(QStringLiteral(ZORV_FIXTURES_DIR "/submission/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

namespace {

// `colunas` and `valores` run in parallel and must list the same number of entries in the same
// order; when both are empty only the five fixed columns are written. `valores` goes in as raw
// SQL, so text and dates in it need their own quotes. With 7, 2, "6800", "1", "111222333",
// "VL_RENDIME_JAN" and "10" the statement ends in VALUES (7, 2, '6800', '1', '111222333', 10).
QString item(int dk, int fonte, const QString& codigo, const QString& tipo, const QString& ni,
             const QString& colunas = {}, const QString& valores = {}) {
    // Each arg call fills the lowest marker still open, so the extra columns (%1) must come first
    // and the keys next. The last call fills %4 to %7 in one pass.
    return QStringLiteral(
               "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ%1) "
               "VALUES (%2, %3, '%4', '%5', '%6'%7)")
        .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
        .arg(dk)
        .arg(fonte)
        .arg(codigo, tipo, ni, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
}

// Apostrophes in the name are doubled, as SQL wants inside a literal: d'A is sent as d''A. The
// replacement works on a copy because it changes the string in place.
QString benef(const QString& tipo, const QString& ni, const QString& nome) {
    return QStringLiteral(
               "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('%1', '%2', '%3')")
        .arg(tipo, ni, QString(nome).replace(u'\'', QStringLiteral("''")));
}

} // namespace

// Rows that others point to come first: source 2 before items 7 and 8, source 3 before items 9 and
// 10, item 1 before its JUDICIAIS and ISENTOS rows, and the health plan's operator before holder
// and dependents. Items 1 to 6 use source 1, which no statement here inserts. A new item or source
// must take a key not used yet, from 11 and from 4 on.
QStringList sementeEmpresa() {
    // Many values are chosen for their form: names with accents, an apostrophe or two spaces in a
    // row, a complement of one blank, an amount of 0.004, deductions of 10 and -10 in neighbouring
    // months, 12.5 months, and a person's number of eight digits among others of nine. Tidying
    // them would change what the writer is given. The line break in the complementary information
    // is built with ASCII_CHAR, which keeps it out of the literal.
    return {
        QStringLiteral("INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                       "IN_NATUREZADECLAR, IN_ADM_FC, "
                       "IN_ADVOGADO, IN_PLANOSAUDE, IN_COPA, IN_REMESSA, IN_OSTENSIVO, IN_ENCERRA, "
                       "RESP_NO_CNPJ, RESP_PF, "
                       "NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL) VALUES (1, '2', "
                       "'112223330001', '2012', "
                       "'Empresa Ação & Cia', 0, 1, 1, 1, 1, 'S', 'N', '0', '987654321', '123456789', 'José "
                       "da Silva', '61', "
                       "'33334444', '', '', 'jose@empresa.com.br')"),
        benef(QStringLiteral("1"), QStringLiteral("098765432"), QStringLiteral("Maria José d'Ávila")),
        benef(QStringLiteral("1"), QStringLiteral("12345678"), QStringLiteral("João  Pedro")),
        benef(QStringLiteral("1"), QStringLiteral("111222333"), QStringLiteral("Ana Souza")),
        benef(QStringLiteral("1"), QStringLiteral("222333444"), QStringLiteral("Dependente Com Cpf")),
        benef(QStringLiteral("1"), QStringLiteral("555666777"), QStringLiteral("Advogado Silva")),
        benef(QStringLiteral("2"), QStringLiteral("223334440001"), QStringLiteral("Fornecedora Ltda")),
        benef(QStringLiteral("2"), QStringLiteral("445556660001"), QStringLiteral("Saúde Plano SA")),
        // Own annex.
        item(1, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("098765432"),
             QStringLiteral("DATA_LAUDO, VL_RENDIME_13, VL_RETIDO_MAR, VL_MOLESTIA_ABR"),
             QStringLiteral("DATE '2012-05-10', 1500, 150, 80.5")),
        item(2, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("12345678"),
             QStringLiteral("VL_RENDIME_JAN, VL_RENDIME_MAR, VL_DEDUCAO_PO_JAN, VL_DEDUCAO_PO_FEV"),
             QStringLiteral("1234.56, 1234.56, 10, -10")),
        item(3, 1, QStringLiteral("1708"), QStringLiteral("2"), QStringLiteral("223334440001"),
             QStringLiteral("VL_RENDIME_DEZ, VL_RETIDO_DEZ"), QStringLiteral("5000, 75")),
        item(4, 1, QStringLiteral("0916"), QStringLiteral("1"), QStringLiteral("111222333"),
             QStringLiteral("VL_RENDIME_JUN"), QStringLiteral("100")),
        item(5, 1, QStringLiteral("0916"), QStringLiteral("2"), QStringLiteral("223334440001"),
             QStringLiteral("VL_RENDIME_JUN"), QStringLiteral("200")),
        item(6, 1, QStringLiteral("3208"), QStringLiteral("1"), QStringLiteral("111222333"),
             QStringLiteral("DATA_LAUDO, VL_RENDIME_FEV"), QStringLiteral("DATE '2012-03-03', 0.004")),
        QStringLiteral("INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_JAN) VALUES (1, 100)"),
        QStringLiteral(
            "INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_RIP65_FEV, VL_COPA_JAN, VL_ANUAL_TITSOC, "
            "VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) VALUES (1, 200, 50, 1000, 300, 'Outros rendimentos')"),
        // A fund with a person and a company.
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                       "VALUES (2, '2', '334445550001', 'Fundo Alfa', 0)"),
        item(7, 2, QStringLiteral("6800"), QStringLiteral("1"), QStringLiteral("111222333"),
             QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("10")),
        item(8, 2, QStringLiteral("6800"), QStringLiteral("2"), QStringLiteral("223334440001"),
             QStringLiteral("VL_RENDIME_MAR"), QStringLiteral("5")),
        // A process without lawyer.
        QStringLiteral(
            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, TIPO_PROCESSO) "
            "VALUES (3, '3', '00012345620128010001', 1, '0', '1')"),
        item(9, 3, QStringLiteral("5928"), QStringLiteral("1"), QStringLiteral("111222333"),
             QStringLiteral("DATA_LAUDO, VL_RENDIME_ABR"), QStringLiteral("DATE '1899-12-30', 100")),
        item(10, 3, QStringLiteral("5928"), QStringLiteral("2"), QStringLiteral("223334440001"),
             QStringLiteral("VL_RENDIME_MAR"), QStringLiteral("10")),
        QStringLiteral("INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_MAI) VALUES (9, 50)"),
        // RRA of both kinds.
        QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, IN_MOLESTIA, "
                       "DATA_LAUDO, VL_RENDIME_MAR, QTDE_MESES_JAN) VALUES (1, '1', '111222333', 'Salários "
                       "atrasados', 'N', DATE '2012-02-02', 300, 12.5)"),
        QStringLiteral(
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
            "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, IN_MOLESTIA, DATA_LAUDO, VL_RETIDO_FEV, QTDE_MESES_FEV) "
            "VALUES (2, '2', '111222333', 'Diferenças', '00099988820128010001', '1', '555666777', 'S', "
            "DATE '2012-01-15', 10, 3)"),
        // Health plan.
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (1, '2', '445556660001', '123455')"),
        QStringLiteral(
            "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
            "VALUES (1, 1, '1', '111222333', 1200)"),
        QStringLiteral(
            "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, "
            "TPD_VL_PAGO) VALUES (1, 1, '20050101', '3', 'Filho Sem Cpf', 0)"),
        QStringLiteral(
            "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_VL_PAGO) "
            "VALUES (2, 1, '1', '222333444', 300.5)"),
        // Payments abroad.
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, "
            "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME, "
            "TREM_LOGRADOURO, TREM_COMPLEMENTO, TREM_CIDADE) VALUES (1, '1', 63, 'ab123', 'N', 'N', '', "
            "'John Smith', 'Main  Street', ' ', 'Zürich')"),
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, "
                       "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME, "
                       "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (2, '2', 249, 'S', 'N', '223334440001', "
                       "'Foreign Co', '500')"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (1, 1, DATE '2012-07-01', '0473', 150, 10, 1000, 150)"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (2, 2, DATE '2012-08-01', '0473', 150, 40, 20, 0)"),
        // Complementary information.
        QStringLiteral("INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('1', '111222333', "
                       "'Linha um' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha  dois')"),
        QStringLiteral(
            "INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('2', '223334440001', 'x')"),
    };
}

// The small counterpart of sementeEmpresa: the declarant is a person of nature 9 who is also the
// one responsible, under the same number. Both items hang on source 1, and there are no rows for
// funds, processes, RRA, health plans or payments abroad.
QStringList sementePessoa() {
    // One item is a person's, with 2000 paid and 100 withheld in January; the other is a
    // company's, with 300 paid in February and nothing withheld. Their numbers match the two
    // beneficiaries inserted just before.
    return {
        QStringLiteral(
            "INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_REMESSA, "
            "IN_SERVICONOTARIAL, IN_PLANOSAUDE, IN_ENCERRA, RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
            "ED_RAMAL, ED_FAX, ED_EMAIL, IN_NATUREZADECLAR) VALUES (1, '1', '123456789', '2012', "
            "'Carlos Antônio', 'N', 1, 0, '0', '123456789', 'Carlos Antônio', '11', '987654321', '12', "
            "'', 'carlos@x.com', 9)"),
        benef(QStringLiteral("1"), QStringLiteral("111222333"), QStringLiteral("Ana Souza")),
        benef(QStringLiteral("2"), QStringLiteral("223334440001"), QStringLiteral("Fornecedora Ltda")),
        item(1, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111222333"),
             QStringLiteral("VL_RENDIME_JAN, VL_RETIDO_JAN"), QStringLiteral("2000, 100")),
        item(2, 1, QStringLiteral("5936"), QStringLiteral("2"), QStringLiteral("223334440001"),
             QStringLiteral("VL_RENDIME_FEV"), QStringLiteral("300")),
    };
}

} // namespace zorv::test
