/*
 * Checks how receipts are written, read back and verified against their declaration. The suite
 * writes one declaration and one receipt once, and keeps their path, extract and lines in static
 * members. Tests then alter those lines or build new ones with MontaLinhasRecibo, write them to a
 * folder of their own and read them through le, so the shared files stay as they were. The status
 * tells the outcomes apart: 0 for a good receipt, 1 for altered or malformed content, 3 when the
 * key is unavailable and 4 for another declarant.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ReciboTeste.h"
#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "platform/recibo/VA5.h"
#include "platform/text/Cp1252.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TArquivoZorv.h"
#include "submission/TExtratoDeclaracao.h"
#include "support/DeclaracaoGravacaoTeste.h"

namespace zorv {
namespace {

// A fixed moment, so the expected texts can be written out; the minute 5 and the second 9 also
// show the zero padding.
const QDateTime kEntrega(QDate(2013, 2, 20), QTime(14, 5, 9));

// Splits after checking for the final CR LF: without it, removeLast would drop a real line instead
// of the empty item behind the last break. Empty lines in the middle are kept.
QStringList leLinhas(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList l = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

void grava(const QString& arquivo, const QStringList& linhas) {
    QString erro;
    ASSERT_TRUE(GravaLinhasRecibo(arquivo, linhas, &erro)) << erro.toStdString();
}

// One declaration written by the writer, and its receipt, shared by the suite.
class TArquivoReciboTest : public ::testing::Test {
protected:
    // The order matters: the declaration must exist before its extract can be read, and the
    // receipt is made from the control value in that extract.
    static void SetUpTestSuite() {
        s_pasta = std::make_unique<QTemporaryDir>();
        const QString banco = s_pasta->filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(banco);
        test::executaSql(banco, test::sementePessoa());
        TZorv zorv;
        zorv.GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.SetTipo(QStringLiteral("O"));
        s_dec = s_pasta->filePath(QStringLiteral("12345678909-ZORV-2013-2012-ORIGI-NORMAL.DEC"));
        TArquivoZorv a;
        ASSERT_EQ(a.GravaArquivo(s_dec, 2, s_pasta->path(), {QStringLiteral("201212345678909")}, zorv, banco,
                                 QStringLiteral("SP"), false),
                  0);
        ASSERT_TRUE(s_extrato.LeDeclaracao(s_dec));
        QString erro;
        ASSERT_TRUE(EscreveRecibo(s_dec, QStringLiteral("12345678909"), s_extrato.controle.toLongLong(),
                                  kEntrega, &erro))
            << erro.toStdString();
        s_linhas = leLinhas(NomeReciboDe(s_dec));
    }
    // Deletes the folder when the suite ends rather than at program exit, when static objects are
    // destroyed.
    static void TearDownTestSuite() { s_pasta.reset(); }
    // A replaced key outlives the test that set it, so it is withdrawn after each one, even after
    // a failed assertion; otherwise later tests would read status 3.
    void TearDown() override { recibo::SubstituiChave(std::nullopt); }

    // Overwrites the same X.REC on each call, so a test can read many variants in turn; the
    // extract is that of the shared declaration.
    TDadosRecibo le(const QStringList& linhas) {
        const QString arquivo = m_pasta.filePath(QStringLiteral("X.REC"));
        grava(arquivo, linhas);
        return LeRecibo(arquivo, s_extrato);
    }

    static std::unique_ptr<QTemporaryDir> s_pasta;
    static QString s_dec;
    static TExtratoDeclaracao s_extrato;
    static QStringList s_linhas; // HC, RC, VC, TC
    // Created anew for each test, unlike the static folder above.
    QTemporaryDir m_pasta;
};

std::unique_ptr<QTemporaryDir> TArquivoReciboTest::s_pasta;
QString TArquivoReciboTest::s_dec;
TExtratoDeclaracao TArquivoReciboTest::s_extrato;
QStringList TArquivoReciboTest::s_linhas;

TEST(TArquivoRecibo, CheckValuesAreTenDigitsOfTheStandardCrc) {
    // 3421780262 is 0xCBF43926, the well-known CRC-32 result for the text 123456789.
    EXPECT_EQ(ValorControleRecibo(QStringLiteral("123456789")), QStringLiteral("3421780262"));
    EXPECT_EQ(FormataValorControle(65535), QStringLiteral("0000065535"));
    // The largest 32-bit value has exactly ten digits, so the fixed width is enough for all
    // results.
    EXPECT_EQ(FormataValorControle(0xFFFFFFFFu), QStringLiteral("4294967295"));
    EXPECT_EQ(NomeReciboDe(QStringLiteral("/a/b.DEC")), QStringLiteral("/a/b.REC"));
}

TEST_F(TArquivoReciboTest, TheWrittenReceiptReadsBack) {
    ASSERT_EQ(s_linhas.size(), 4);
    // Two letters, the number padded to 14 characters and ten check digits: 26 in all. The check
    // digits are taken from the line itself; reading the receipt back is what verifies them.
    EXPECT_EQ(s_linhas.at(0), QStringLiteral("HC12345678909   ") + s_linhas.at(0).right(10));
    EXPECT_EQ(s_linhas.at(1).size(), 131);
    // Offset 16 skips the two letters and the 14 characters of the number; the date is written day
    // first, then the time.
    EXPECT_EQ(s_linhas.at(1).mid(16, 14), QStringLiteral("20022013140509"));
    EXPECT_EQ(s_linhas.at(3).size(), 58);
    // No temporary file may be left beside the finished receipt.
    EXPECT_TRUE(
        QDir(s_pasta->path()).entryList({QStringLiteral("*.REC.*"), QStringLiteral("*.tmp")}).isEmpty());

    const TDadosRecibo d = LeRecibo(NomeReciboDe(s_dec), s_extrato);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.dataEntrega, QStringLiteral("20/02/2013"));
    EXPECT_EQ(QList<int>({d.hora, d.minuto, d.segundo}), QList<int>({14, 5, 9}));
    // Computed again from the same three inputs as the receipt: the number, the declaration's
    // control value and the moment of delivery.
    EXPECT_EQ(d.controle,
              recibo::NumeroControle(QStringLiteral("12345678909"), s_extrato.controle, kEntrega));
    EXPECT_FALSE(d.notificacao || d.intimacao || d.TemPendencias());
}

TEST_F(TArquivoReciboTest, StatusOfAlteredReceipts) {
    // Takes the line by value, so the shared original is untouched, and counts columns from 1.
    const auto troca = [](QString l, int coluna, QChar c) {
        l[coluna - 1] = c;
        return l;
    };
    const QString hc = s_linhas.at(0), rc = s_linhas.at(1), vc = s_linhas.at(2), tc = s_linhas.at(3);
    // Padded to 14 characters like the real one, so the later columns do not move and the
    // declarant is the only difference.
    const QString outroNi = QStringLiteral("11144482909   ");
    // Where a digit is altered, the case picks 2 if it was 1 and 1 otherwise, so the line does
    // change. Status 4 is expected although the check values no longer fit the changed number, so
    // the declarant takes precedence over a failed check.
    const struct {
        const char* caso;
        QStringList linhas;
        int status;
    } casos[] = {
        {"RC column 40 (not signed)", {hc, troca(rc, 40, u'X'), vc, tc}, 1},
        {"RC column 100 (not signed)", {hc, troca(rc, 100, u'X'), vc, tc}, 1},
        {"RC control number", {hc, troca(rc, 65, rc.at(64) == u'1' ? u'2' : u'1'), vc, tc}, 1},
        {"RC second", {hc, troca(rc, 30, rc.at(29) == u'1' ? u'2' : u'1'), vc, tc}, 1},
        {"HC another declarant", {hc.left(2) + outroNi + hc.mid(16), rc, vc, tc}, 4},
        {"RC another declarant", {hc, rc.left(2) + outroNi + rc.mid(16), vc, tc}, 4},
        {"RC of 130 characters", {hc, rc.chopped(1), vc, tc}, 1},
        {"RC of 132 characters", {hc, rc + u'0', vc, tc}, 1},
        {"letters in the RC date", {hc, rc.left(16) + QStringLiteral("2O") + rc.mid(18), vc, tc}, 1},
        {"RC cut short", {hc, rc.left(20), vc, tc}, 1},
        {"VC missing", {hc, rc, tc}, 1},
        {"VC empty", {hc, rc, QString(), tc}, 1},
        {"TC missing", {hc, rc, vc}, 1},
        {"NC followed by TC", {hc, rc, test::TLinhaNC().Monta() + QStringLiteral("0000000000"), tc}, 1},
        {"no HC", {rc, vc, tc}, 1},
        {"empty file", {}, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(le(c.linhas).status, c.status) << c.caso;

    // A changed unsigned character of RC: the first value to differ is value 2.
    EXPECT_EQ(PrimeiroValorDivergente(hc, troca(rc, 40, u'X'), {}, tc, vc), 2);
    // Returns 0 when no value differs. The trailer is passed before VC here, unlike their order in
    // the file.
    EXPECT_EQ(PrimeiroValorDivergente(hc, rc, {}, tc, vc), 0);
    // Without VC the running text differs from the trailer on: value 5 is compared first.
    EXPECT_EQ(PrimeiroValorDivergente(hc, rc, {}, tc, {}), 5);
}

TEST_F(TArquivoReciboTest, WithoutTheKeyTheCheckIsUnavailable) {
    recibo::SubstituiChave(QByteArray());
    // A receipt that cannot be checked has its own status, apart from the 1 of an altered one.
    EXPECT_EQ(LeRecibo(NomeReciboDe(s_dec), s_extrato).status, 3);
    QString erro;
    // Writing must fail with an error text and leave no file behind, rather than produce a receipt
    // without a valid control.
    EXPECT_FALSE(EscreveRecibo(m_pasta.filePath(QStringLiteral("Y.DEC")), QStringLiteral("12345678909"), 1,
                               kEntrega, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(m_pasta.filePath(QStringLiteral("Y.REC"))));
}

TEST_F(TArquivoReciboTest, PendingYearsByGroup) {
    TConteudoRecibo c;
    c.ni = QStringLiteral("12345678909");
    c.entrega = kEntrega;
    c.controle = recibo::NumeroControle(c.ni, s_extrato.controle, kEntrega);
    // Each group is a count in two characters followed by that many four-digit years: " 2" with
    // 2009 and 2010, " 0" with none, " 1" with 2011.
    c.dadosVC = QStringLiteral("VC 220092010 0 12011 ");
    // MontaLinhasRecibo computes the check values for the new content, which is why the status
    // stays 0.
    TDadosRecibo d = le(MontaLinhasRecibo(c));
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(
        d.pendencias,
        QList<QStringList>({{QStringLiteral("2009"), QStringLiteral("2010")}, {}, {QStringLiteral("2011")}}));
    // A count running past the data reads on into the check value and stops at the line's end.
    c.dadosVC = QStringLiteral("VC 92009");
    d = le(MontaLinhasRecibo(c));
    EXPECT_EQ(d.status, 0);
    // The count says nine, but after it come 2009 and the ten check digits: 14 digits hold three
    // whole years, and the two left over are dropped.
    EXPECT_EQ(d.pendencias.at(0).size(), 3);
    EXPECT_EQ(d.pendencias.at(0).value(0), QStringLiteral("2009"));
}

TEST_F(TArquivoReciboTest, NoticeData) {
    TConteudoRecibo c;
    c.ni = QStringLiteral("12345678909");
    c.entrega = kEntrega;
    c.controle = recibo::NumeroControle(c.ni, s_extrato.controle, kEntrega);
    // Each type against the two flags: 4 is an intimation alone, 5 and 7 are both, and 1, 8 and 0
    // are a notification alone.
    const struct {
        QChar tipo;
        bool notificacao, intimacao;
    } tipos[] = {{u'4', false, true}, {u'5', true, true},  {u'7', true, true},
                 {u'1', true, false}, {u'8', true, false}, {u'0', true, false}};
    for (const auto& t : tipos) {
        test::TLinhaNC nc;
        nc.tipo = t.tipo;
        c.linhaNC = nc.Monta();
        const TDadosRecibo d = le(MontaLinhasRecibo(c));
        EXPECT_EQ(d.status, 0) << t.tipo.toLatin1();
        EXPECT_EQ(d.notificacao, t.notificacao) << t.tipo.toLatin1();
        EXPECT_EQ(d.intimacao, t.intimacao) << t.tipo.toLatin1();
    }

    test::TLinhaNC nc;
    nc.multa = 20'001; // halved: 100,005 rounds up to 100,01
    c.linhaNC = nc.Monta();
    TDadosRecibo d = le(MontaLinhasRecibo(c));
    EXPECT_EQ(d.multa, QStringLiteral("R$ 200,01"));
    EXPECT_EQ(d.multaReduzida, QStringLiteral("100,01"));
    // The default of 1,000,000 cents, shown as currency.
    EXPECT_EQ(d.impostoDeclarado, QStringLiteral("R$ 10.000,00"));
    EXPECT_EQ(d.codigoReceita, QStringLiteral("2170"));
    EXPECT_EQ(d.mesesAtraso, QStringLiteral("03"));
    EXPECT_EQ(d.dataNotificacao, QStringLiteral("10/04/2013"));
    EXPECT_EQ(d.linhaAuditor, QStringLiteral("MARIA AUDITORA - MATRIC. 1234567"));
    EXPECT_EQ(d.cargoAuditor,
              QStringLiteral("AUDITOR-FISCAL DA ORVALESA DO BRASIL - DELEGACIA DA ORVALESA DO BRASIL"));
    // Unversioned, ordinary declaration of 2012: the dates of its exercise.
    EXPECT_EQ(d.prazoEntrega, QStringLiteral("28/02/2013"));
    EXPECT_EQ(d.vencimento, QStringLiteral("01/03/2013"));

    // Version and type change together, so the expectations that follow hold for the pair. The
    // dates now come from the line itself: 20130430 and 20130531.
    nc.versao = QStringLiteral("<V02>");
    nc.tipo = u'8';
    c.linhaNC = nc.Monta();
    d = le(MontaLinhasRecibo(c));
    EXPECT_EQ(d.prazoEntrega, QStringLiteral("30/04/2013"));
    EXPECT_EQ(d.vencimento, QStringLiteral("31/05/2013"));
    // The difference of the two counts, 150 less 100, and no longer the 03 in column 10.
    EXPECT_EQ(d.mesesAtraso, QStringLiteral("50"));
    // The qg field as it stands, without currency formatting.
    EXPECT_EQ(d.impostoDeclarado, QStringLiteral("000005"));
    EXPECT_EQ(d.codigoReceita, QStringLiteral("0381"));

    // Fields that must be numbers: status 1, never a crash.
    nc.contagemA = QStringLiteral("00000015X");
    c.linhaNC = nc.Monta();
    // The check values were computed for this very line, so the status comes from the letter in
    // the count and not from a failed check.
    EXPECT_EQ(le(MontaLinhasRecibo(c)).status, 1);
    // Restored, so that the unknown type is the one thing wrong in the next case.
    nc.contagemA = QStringLiteral("000000150");
    nc.tipo = u'X';
    c.linhaNC = nc.Monta();
    EXPECT_EQ(le(MontaLinhasRecibo(c)).status, 1);
    // Ends at column 9, before the amounts, the type and the dates.
    c.linhaNC = QStringLiteral("NC0812300");
    EXPECT_EQ(le(MontaLinhasRecibo(c)).status, 1);
}

} // namespace
} // namespace zorv
