/*
 * Exercises the declaration writer from a seeded database to the finished file. Tests copy a model
 * database into a temporary folder, seed it, set the writer's members and call GravaDeclaracao,
 * then look at the lines, the envelope, the totals, the error text and what is left in the folder.
 * Others drive the same writer through a progress object, to stop it or to watch its transaction,
 * and through prepared answers to the overwrite question. The check-only run is compared with the
 * real one. Since a refused writing also answers 0, ErroGravacao has to be looked at beside the
 * result.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <tuple>

#include "support/DiscoCheio.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "model/TNumeroRecibo.h"
#include "model/Util.h"
#include "platform/envelope/Envelope.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Transaction.h"
#include "platform/fb/Query.h"
#include "platform/fb/Connection.h"
#include "platform/hooks/TPedidoParada.h"
#include "submission/Md5Arquivo.h"
#include "submission/TfoGravacao.h"
#include "support/ConsultaDeTeste.h"
#include "support/ProgressoGravado.h"
#include "support/RecordingUiHooks.h"

namespace zorv {
namespace {

// Gives each test its own folder, database and writer. The refusal cases derive from it to reuse
// its seeding and writing.
class TfoGravacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        m_banco = QDir(m_pasta.path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(m_banco);
        // The hooks outlive a test, so an answer left by an earlier one could decide this test's
        // overwrite question.
        test::hooks().answers.clear();
    }

    // Runs the writer with the members the coordinator would set.
    qint16 grava(const QStringList& semente, QString& nome, const QString& tipo = QStringLiteral("O"),
                 const QString& recibo = {}) {
        // The seed is run on every call, so a second call on the same database would insert the
        // same rows again. Tests that write more than once seed by themselves and call
        // GravaDeclaracao directly.
        test::executaSql(m_banco, semente);
        m_gravacao.SetAnoCalendario(2012);
        m_gravacao.SetTipo(tipo);
        m_gravacao.SetNumeroRecibo(recibo);
        m_gravacao.SetArquivoBanco(m_banco);
        m_gravacao.SetUf(QStringLiteral("DF"));
        m_gravacao.SetMaximoGauge(20);
        // Whatever the caller had in nome is replaced by the requested name; the writer then
        // changes it to the name of the file it made, saida.DEC.
        nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
        // Without a text copy, so that the checks of the folder's contents count just the database
        // and the declaration.
        return m_gravacao.GravaDeclaracao(nome, false);
    }

    QTemporaryDir m_pasta;
    QString m_banco;
    TfoGravacao m_gravacao;
};

// An original declaration of the seeded file written into the folder.
void gravaOriginal(const QString& banco, const QStringList& semente, const QTemporaryDir& pasta,
                   QString& nome) {
    // A failed ASSERT here ends this function but not its caller, which is why the callers wrap it
    // in ASSERT_NO_FATAL_FAILURE. The seed must already be complete, because the writing follows
    // at once.
    test::executaSql(banco, semente);
    TfoGravacao gravacao;
    gravacao.SetAnoCalendario(2012);
    gravacao.SetTipo(QStringLiteral("O"));
    gravacao.SetArquivoBanco(banco);
    gravacao.SetUf(QStringLiteral("DF"));
    nome = QDir(pasta.path()).filePath(QStringLiteral("saida.dec"));
    ASSERT_EQ(gravacao.GravaDeclaracao(nome, false), 0);
    ASSERT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
}

// The value of an envelope line as the readers take it.
QString valorEnvelope(const QStringList& envelope, const QString& marca) {
    // Takes the first line that contains the mark and returns what lies between its first double
    // quote and its last three characters, the closing quote and the end of the element. A mark
    // must therefore be specific enough not to hit an earlier line.
    for (const QString& l : envelope)
        if (l.contains(marca))
            return l.mid(l.indexOf(u'"') + 1).chopped(3);
    // A mark that is not there gives an empty value, which then differs from whatever the test
    // expects.
    return {};
}

TEST_F(TfoGravacaoTest, CompanyWithEveryBlockMatchesTheGoldenFile) {
    QString nome;
    // This 0 is not yet a success, as a refused record gives it too; the next line settles it.
    ASSERT_EQ(grava(test::sementeEmpresa(), nome), 0);
    ASSERT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
    EXPECT_TRUE(nome.endsWith(QStringLiteral("saida.DEC")));
    // The requested spelling must not exist beside the written one, which shows that the extension
    // was changed rather than a second file made.
    EXPECT_FALSE(QFile::exists(QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"))));
    // The company seed with every block, line by line: own beneficiaries by
    // padded CPF, judicial values after RIMOG, funds, a process, RRA of both
    // kinds, health plan, payments abroad and complementary text.
    const QStringList esperado = test::linhasEsperadas(QStringLiteral("empresa.dec.esperado"));
    ASSERT_FALSE(esperado.isEmpty());
    const QStringList linhas = test::linhasDeclaracao(nome);
    // Fatal on purpose: the loop below indexes both lists with the same i, and a shorter one would
    // be read past its end.
    ASSERT_EQ(linhas.size(), esperado.size()) << linhas.join(u'\n').toStdString();
    // Non-fatal comparisons, so that one run shows every differing line with its number counted
    // from 1.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "line " << i + 1;
    // Only the file is left in the folder: no temporary, no text copy.
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files).size(), 2); // the database and the file
    // The writer keeps these counts and totals from the writing just done, so they must be read
    // from the same object after it.
    EXPECT_EQ(m_gravacao.QtdBeneficiariosPF(), 9);
    EXPECT_EQ(m_gravacao.QtdBeneficiariosPJ(), 5);
    EXPECT_EQ(m_gravacao.TotalRetido(), 2250000);
    EXPECT_EQ(m_gravacao.TotalRetidoRra(), 100000);
    EXPECT_EQ(m_gravacao.TotalRetidoRemessa(), 1500000);
}

TEST_F(TfoGravacaoTest, ReservedAreaLaysOutEveryPieceAtItsPosition) {
    QString nome;
    ASSERT_EQ(grava(test::sementeEmpresa(), nome), 0);
    const QByteArray a = m_gravacao.AreaReservada();
    // The pieces below join without gap or overlap: each starts where the one before ends, from 0
    // up to 246 plus 4, which is 250. A change in the width of one piece moves all those after it.
    ASSERT_EQ(a.size(), 250);
    EXPECT_EQ(a.mid(0, 1), "0");
    EXPECT_EQ(a.mid(1, 11), "98765432100");
    EXPECT_EQ(a.mid(12, 1), "1"); // administers funds
    EXPECT_EQ(a.mid(13, 1), "0"); // nature
    // Blank in an original declaration; the rectifying test finds its receipt number in these ten
    // positions.
    EXPECT_EQ(a.mid(14, 10), QByteArray(10, ' '));
    EXPECT_EQ(a.mid(24, 2), "11"); // constant, no special situation
    // For this seed the golden test reads totals of 2250000, 100000 and 1500000. Their sum is
    // 3850000, and without its last two digits that is the 38500 expected here, padded with zeros
    // to fifteen.
    EXPECT_EQ(a.mid(26, 15), "000000000038500");
    EXPECT_EQ(a.mid(41, 8), QByteArray(8, ' '));
    EXPECT_EQ(a.mid(49, 1), "0");
    // Room for fifteen funds of eight digits each. This seed has one, so 8 digits are followed by
    // 112 blanks.
    EXPECT_EQ(a.mid(50, 120), "33444555" + QByteArray(112, ' '));
    // An operator's number takes twelve characters here, against eight for a fund, which leaves 48
    // of the 60 blank.
    EXPECT_EQ(a.mid(170, 60), "445556660001" + QByteArray(48, ' '));
    EXPECT_EQ(a.mid(230, 1), "1");
    EXPECT_EQ(a.mid(231, 2), "  ");
    EXPECT_EQ(a.mid(233, 4), "2013");
    // Equals the 9 persons and 5 companies that the golden test counts for the same seed, padded
    // with zeros to nine digits.
    EXPECT_EQ(a.mid(237, 9), "000000014");
    EXPECT_EQ(a.mid(246, 4), "    ");
}

TEST_F(TfoGravacaoTest, ReservedAreaListsTheFirstFifteenFundsAndLeavesOperatorsBlank) {
    // The person seed is turned into a company by replacing its first statement, so that statement
    // has to remain the declarant's insert.
    QStringList semente = test::sementePessoa();
    // A company administering 20 funds, without health-plan operators.
    semente[0] = QStringLiteral(
        "INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, "
        "IN_ADM_FC, "
        "IN_ENCERRA, RESP_NO_CNPJ, RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE) VALUES (1, '2', '112223330001', "
        "'2012', 'Gestora', 2, 1, '0', '987654321', '123456789', 'Resp', '61', '33334444')");
    // Keys rise from 10 to 29 while the numbers fall from 60 to 41 in their first two digits.
    // Insertion order is thus the reverse of number order, and the check below can tell which of
    // the two the writer follows.
    for (int i = 0; i < 20; ++i)
        semente.append(
            QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                           "VALUES (%1, '2', '%2', 'Fundo %1', 0)")
                .arg(10 + i)
                .arg(QString::number(60 - i) + QStringLiteral("0000000001")));
    QString nome;
    ASSERT_EQ(grava(semente, nome), 0) << m_gravacao.TextoErro().toStdString();
    ASSERT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
    const QByteArray a = m_gravacao.AreaReservada();
    ASSERT_EQ(a.size(), 250);
    // The expected list runs from 41 to 55 in number order, each fund cut to its first eight
    // digits, such as 41000000. Fifteen times eight fills the 120 positions exactly, and 56 to 60
    // do not appear.
    QByteArray fundos;
    for (int n = 41; n <= 55; ++n)
        fundos += QByteArray::number(n) + "000000";
    EXPECT_EQ(a.mid(50, 120), fundos);
    EXPECT_EQ(a.mid(170, 60), QByteArray(60, ' '));
    // The nature comes from IN_NATUREZADECLAR, set to 2 in the replaced insert, where the company
    // seed gives 0.
    EXPECT_EQ(a.mid(13, 1), "2");
}

TEST_F(TfoGravacaoTest, EnvelopeCarriesTheHashAndControlOfTheRecordsAndReadsBack) {
    QString nome;
    ASSERT_EQ(grava(test::sementeEmpresa(), nome), 0);
    QStringList envelope;
    // With the second argument the envelope's lines are handed back apart from the records.
    test::linhasDeclaracao(nome, &envelope);
    ASSERT_FALSE(envelope.isEmpty());

    // The file is opened as an envelope just to learn how many bytes the envelope takes at its
    // end; the handle is closed before the file is read again as plain bytes.
    const int h = envelope::Abrir(envelope::ModoArquivo, nome);
    ASSERT_GT(h, 0);
    const qint64 tamanhoEnvelope = envelope::GetTamanhoEnvelope(h);
    envelope::Fechar(h);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tudo = f.readAll();
    // Everything before the envelope. The check for the closing record right after it proves that
    // the cut fell exactly between records and envelope; hash and control below depend on that.
    const QByteArray dados = tudo.left(tudo.size() - tamanhoEnvelope);
    ASSERT_TRUE(dados.endsWith("FIMZORV|\r\n"));

    md5::Digest d{};
    // The same digest is reached in two ways: the program's routine, which is given the whole file
    // and the envelope's size to leave out, and Qt's hash over the bytes cut above. The envelope
    // must then carry it in base 64.
    ASSERT_TRUE(md5dll::CalculaMD5Arquivo(nome, tamanhoEnvelope, d));
    const QByteArray esperado = QCryptographicHash::hash(dados, QCryptographicHash::Md5).toBase64();
    EXPECT_EQ(md5dll::DigestParaTexto(d).toBase64(), esperado);
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("id valor=")), QString::fromLatin1(esperado));

    // CalculaControle takes a file name, so the records alone are put in a file of their own. It
    // must be closed before the calculation, or bytes still in the buffer would be missing from
    // the file.
    QFile parte(QDir(m_pasta.path()).filePath(QStringLiteral("dados.bin")));
    ASSERT_TRUE(parte.open(QIODevice::WriteOnly));
    parte.write(dados);
    parte.close();
    const QString controle = valorEnvelope(envelope, QStringLiteral("controle_qxa"));
    EXPECT_EQ(controle, TfoGravacao::CalculaControle(parte.fileName()));
    EXPECT_EQ(controle.size(), 10);
    // The blank that ends this mark matters: without it the search would also match ni_tipo.
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("<ni ")), QStringLiteral("11222333000181"));
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("ni_tipo")), QStringLiteral("cnpj"));
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("nome_label")), QStringLiteral("Nome Empresarial"));
    // The area travels in base 64 and must decode to the very bytes the writer keeps in memory.
    EXPECT_EQ(QByteArray::fromBase64(valorEnvelope(envelope, QStringLiteral("area_reservada")).toLatin1()),
              m_gravacao.AreaReservada());

    // Reads the file back through the program's own header reader, so that what the writer puts in
    // and what a later opening finds cannot drift apart.
    TCabecalhoDeclaracao cab;
    QString resultado;
    ASSERT_TRUE(LeCabecalhoDeclaracao(cab, nome, resultado)) << resultado.toStdString();
    EXPECT_EQ(resultado, QStringLiteral("OK"));
    EXPECT_EQ(cab.AnoCalendario, 2012);
    EXPECT_EQ(cab.TipoDeclaracao, QStringLiteral("O"));
    EXPECT_EQ(cab.TipoPessoa, 2);
    EXPECT_EQ(cab.NiDeclarante, QStringLiteral("11222333000181"));
    // The receipt is not stored ready-made in this comparison: it is the ten-digit control
    // followed by the digits calculated from it.
    EXPECT_EQ(cab.Recibo, controle + TNumeroRecibo::CalculaDigitosRecibo(controle));
}

TEST_F(TfoGravacaoTest, PersonRectifyingDeclarationCarriesItsReceiptAndReadsBack) {
    QString nome;
    // Type R goes with the number of the receipt being rectified, which must show up in the
    // reserved area below.
    ASSERT_EQ(grava(test::sementePessoa(), nome, QStringLiteral("R"), QStringLiteral("1234567890")), 0);
    ASSERT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
    const QStringList esperado = test::linhasEsperadas(QStringLiteral("pessoa.dec.esperado"));
    ASSERT_FALSE(esperado.isEmpty());
    QStringList envelope;
    // Compared as one text, so that a failure shows the differing lines of the whole file at once.
    EXPECT_EQ(test::linhasDeclaracao(nome, &envelope).join(u'\n').toStdString(),
              esperado.join(u'\n').toStdString());
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("retificadora")), QStringLiteral("1"));
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("ni_tipo")), QStringLiteral("cpf"));
    EXPECT_EQ(valorEnvelope(envelope, QStringLiteral("<ni ")), QStringLiteral("12345678909"));
    // The same ten positions that an original declaration leaves blank.
    EXPECT_EQ(m_gravacao.AreaReservada().mid(14, 10), "1234567890");

    TCabecalhoDeclaracao cab;
    QString resultado;
    ASSERT_TRUE(LeCabecalhoDeclaracao(cab, nome, resultado));
    EXPECT_EQ(cab.TipoDeclaracao, QStringLiteral("R"));
    EXPECT_EQ(cab.TipoPessoa, 1);
    EXPECT_EQ(cab.NomeDeclarante, QStringLiteral("CARLOS ANTONIO"));
    // Ten digits of control plus two check digits; this is the new file's own receipt, not the
    // 1234567890 it rectifies.
    EXPECT_EQ(cab.Recibo.size(), 12);
}

// Values the file's own import refuses fail the generation and leave no file.
struct CasoRecusado {
    const char* nome;
    // One statement a line, run after the person seed, whose rows some of the cases update.
    const char* sql;
    // Left null by the cases that give two values; for those just the opening and closing
    // sentences of the message are checked.
    const char* motivo = nullptr; // part of the error text, when told
};

// Adds the parameter to the ordinary fixture, so the plain tests stay without one while these
// share grava.
class TfoGravacaoRecusaTest : public TfoGravacaoTest, public ::testing::WithParamInterface<CasoRecusado> {};

TEST_P(TfoGravacaoRecusaTest, FailsAndLeavesNoFile) {
    QStringList semente = test::sementePessoa();
    semente.append(QString::fromUtf8(GetParam().sql).split(u'\n'));
    QString nome;
    // The refusal does not show in the result, which is 0 as after a success; it is told by
    // ErroGravacao and TextoErro.
    EXPECT_EQ(grava(semente, nome), 0);
    EXPECT_TRUE(m_gravacao.ErroGravacao());
    // What happened and what to do, in the program's words.
    EXPECT_TRUE(m_gravacao.TextoErro().startsWith(QStringLiteral("A declaração não pode ser gravada: ")))
        << m_gravacao.TextoErro().toStdString();
    EXPECT_TRUE(m_gravacao.TextoErro().endsWith(
        QStringLiteral("Corrija essa informação na declaração e grave-a novamente.")))
        << m_gravacao.TextoErro().toStdString();
    if (GetParam().motivo) {
        EXPECT_TRUE(m_gravacao.TextoErro().contains(QString::fromUtf8(GetParam().motivo)))
            << m_gravacao.TextoErro().toStdString();
    }
    // A refusal may come after records were already produced, so the folder must hold nothing but
    // the database.
    QDir pasta(m_pasta.path());
    EXPECT_EQ(pasta.entryList(QDir::Files), QStringList{QStringLiteral("DECL.FDB")});
}

// Each case breaks one rule on an otherwise accepted person seed. The long text is made by LPAD,
// which fills an empty string up to 201 letters. The process case needs its item as well as the
// process, since a process without items is accepted. The last case makes 123456789, the
// declarant's own number, a beneficiary.
INSTANTIATE_TEST_SUITE_P(
    Casos, TfoGravacaoRecusaTest,
    ::testing::Values(
        CasoRecusado{"NegativeMonth", "UPDATE ZORV_ITENS SET VL_RENDIME_FEV = -5 WHERE ZORV_ITEM_DK = 1"},
        CasoRecusado{"LongComplementaryText",
                     "INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('1', '111222333', "
                     "LPAD('', 201, 'A'))"},
        CasoRecusado{
            "ProcessOfAPersonDeclarant",
            "INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (5, '123', 1, '1')\n"
            "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
            "VALUES (9, 5, '0561', '1', '111222333')"},
        CasoRecusado{
            "PaymentsAbroadWithIndicatorN",
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NOME, "
            "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF) VALUES (1, '1', 63, 'X', 'S', 'N')"},
        CasoRecusado{"HealthPlanWithIndicatorN",
                     "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                     "VALUES (1, '2', '223334440001', '123456')"},
        CasoRecusado{"MissingResponsible", "UPDATE ZORVS SET RESP_PF = ''",
                     "CPF do responsável pela declaração não informado"},
        CasoRecusado{
            "RraOfThePersonDeclarantItself",
            "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', "
            "'Carlos')\n"
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, VL_RENDIME_MAR, QTDE_MESES_MAR) "
            "VALUES (1, '1', '123456789', 300, 2)",
            "BPFRRA: campo 2 (CPF): O declarante não pode ser beneficiário dele mesmo"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The declarant's own beneficiaries come out by their numbers padded to
// nine (persons) and twelve (companies) digits, whether every number has its
// full width or some stored person base is shorter (a short company base is
// refused by the layout).
TEST(TfoGravacaoOrdem, BeneficiariesComeInTheOrderOfTheirPaddedNumbers) {
    // The second case shows why padding matters: 98765432 compared as stored text would come after
    // 222333444, but padded it is 098765432 and belongs between 012345678 and 111222333. The first
    // case has full-width numbers only, inserted out of order.
    const struct {
        const char* nome;
        QStringList pessoas, empresas; // added to the person seed's 111222333 and 223334440001
        QStringList esperado;          // record and base, in file order
    } casos[] = {
        {"FullWidthAddedOutOfOrder",
         {"333444555", "011222000"},
         {"998877660001", "112233440001"},
         {"BPFDEC|011222000", "BPFDEC|111222333", "BPFDEC|333444555", "BPJDEC|112233440001",
          "BPJDEC|223334440001", "BPJDEC|998877660001"}},
        {"ShortPersonBase",
         {"98765432", "012345678", "222333444"},
         {},
         {"BPFDEC|012345678", "BPFDEC|098765432", "BPFDEC|111222333", "BPFDEC|222333444",
          "BPJDEC|223334440001"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString banco = QDir(pasta.path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(banco);
        QStringList semente = test::sementePessoa();
        // Keys start at 10 to stay clear of the items that the person seed already has.
        int chave = 10;
        // Persons go under code 0561 and companies under 5936, so each kind is inserted by the
        // same loop body with its own type and code.
        for (const auto& [tipo, codigo, numeros] :
             {std::tuple{QStringLiteral("1"), QStringLiteral("0561"), c.pessoas},
              std::tuple{QStringLiteral("2"), QStringLiteral("5936"), c.empresas}}) {
            for (const QString& ni : numeros) {
                // Each number needs its BENEFICIARIOS row and an item with a value. In the second
                // statement the key fills the lowest marker first, and the three texts then fill
                // those that remain.
                semente << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                          "VALUES ('%1', '%2', 'Beneficiario %2')")
                               .arg(tipo, ni)
                        << QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                                          "E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN) "
                                          "VALUES (%1, 1, '%2', '%3', '%4', 100)")
                               .arg(chave++)
                               .arg(codigo, tipo, ni);
            }
        }
        QString nome;
        ASSERT_NO_FATAL_FAILURE(gravaOriginal(banco, semente, pasta, nome));
        QStringList ordem;
        // Keeps just the two kinds of beneficiary record, in the order of the file. The number is
        // cut to 9 or 12 characters to drop the check digits that the file adds to the base.
        for (const QString& l : test::linhasDeclaracao(nome)) {
            const QStringList campos = l.split(u'|');
            if (campos[0] == u"BPFDEC")
                ordem << campos[0] + u'|' + campos[1].left(9);
            else if (campos[0] == u"BPJDEC")
                ordem << campos[0] + u'|' + campos[1].left(12);
        }
        // Compared without sorting, as the order itself is what is tested.
        EXPECT_EQ(ordem, c.esperado);
    }
}

// Which persons are written is decided from the number as read; the engine's
// own padding of the stored column says the same for every kind of number.
TEST(TfoGravacaoOrdem, APersonIsWrittenWhenTheEnginesPaddedNumberBeginsWithADigit) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString banco = QDir(pasta.path()).filePath(QStringLiteral("DECL.FDB"));
    test::copiaModeloGravacao(banco);
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    fb::Transaction t(&c);
    fb::Query q(&t);
    // The cast gives the parameter the type of the real column, so the engine pads it as it would
    // a stored number. RDB$DATABASE has a single row, hence one answer for each number.
    q.setSql(
        QStringLiteral("select N, substring(lpad(N, 9, '0') from 1 for 1) from "
                       "(select cast(:N as type of column ZORV_ITENS.E_NR_PF_PJ) as N from RDB$DATABASE)"));
    // Length decides as much as the first character. A2345678 has eight characters and is padded
    // to 0A2345678, so it counts as written; A23456789 already has nine, begins with A and does
    // not. The pairs with a leading blank and with an accented letter repeat this, the latter
    // showing that characters count and not bytes.
    for (const QString& numero :
         {QString(), QStringLiteral("1"), QStringLiteral("12345678"), QStringLiteral("123456789"),
          QStringLiteral("023456789"), QStringLiteral("1234567890"), QStringLiteral("123456789012"),
          QStringLiteral("A2345678"), QStringLiteral("A23456789"), QStringLiteral(" 2345678"),
          QStringLiteral(" 23456789"), QStringLiteral("12345678 "), QStringLiteral("ÁBCDEFGH"),
          QStringLiteral("ÁBCDEFGHI")}) {
        SCOPED_TRACE(numero.toStdString());
        // The query is closed before it gets its next value, because the same statement is opened
        // again for every number.
        q.close();
        q.param(QStringLiteral("N")).setString(numero);
        q.open();
        ASSERT_FALSE(q.eof());
        // Makes sure that blanks and accents came through the engine unchanged; otherwise the two
        // sides would be judging different numbers.
        ASSERT_EQ(q.field(0).asString(), numero);
        // Trimming turns a blank first character into an empty text, so the size is tested before
        // the character is looked at.
        const QString digito = q.field(1).asTrimmed();
        const bool escrito = digito.size() == 1 && digito[0] >= u'0' && digito[0] <= u'9';
        EXPECT_EQ(TfoGravacao::NumeroPessoaEscrito(numero), escrito);
    }
    // The transaction was only used to read, so there is nothing to commit.
    t.rollback();
}

// Court values and exempt income are read apart from the persons' rows:
// each person's records carry its own deposit and its own exempt income,
// whatever the order of the numbers, a short base, two bases padded alike,
// one number with items of two processes, a number skipped for its first
// character or a person without them.
TEST(TfoGravacaoOrdem, CourtValuesAndExemptIncomeStayWithTheirBeneficiary) {
    // In the case of two bases padded alike, 12345678 and 012345678 both become 012345678. The
    // padded number cannot tell them apart, so the beneficiary's name carries the number as stored
    // and the comparison goes by that name.
    const struct {
        const char* nome;
        QStringList pessoas; // under 0561; every second one has court values, every third exempt income
        QStringList processos = {}; // the items' processes, when given
    } casos[] = {
        {"FullWidth", {"333444555", "011222000", "222333444", "444555666"}},
        {"ShortBase", {"98765432", "012345678", "222333444", "311222333"}},
        {"TwoBasesPaddedAlike", {"12345678", "912345678", "012345678", "512345678"}},
        // The later process first in the key's order: the values of the
        // first item are read after those of the second.
        {"OneNumberUnderTwoProcesses",
         {"12345678", "12345678", "12345678", "12345678"},
         {"0004", "0003", "0002", "0001"}},
        {"NumberSkippedByItsFirstCharacter",
         {"311222333", "-11222333", "411222333", ".22333444", "222333444", "511222333"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString banco = QDir(pasta.path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(banco);
        QStringList semente = test::sementePessoa();
        QStringList esperado;
        for (int i = 0; i < c.pessoas.size(); ++i) {
            const QString& ni = c.pessoas[i];
            // The key also serves as the amount of the deposit and of the exempt income, so every
            // value in the file shows which item it came from.
            const int chave = 10 + i;
            // A number repeated under several processes is one beneficiary with several items, so
            // its BENEFICIARIOS row is inserted just the first time.
            if (!c.pessoas.mid(0, i).contains(ni))
                semente << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                          "VALUES ('1', '%1', 'Beneficiario %1')")
                               .arg(ni);
            // The process goes in as quoted text, or as an empty one when the case gives none.
            semente << QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                                      "E_IN_PF_PJ, E_NR_PF_PJ, E_PROCESSO, VL_RENDIME_JAN) "
                                      "VALUES (%1, 1, '0561', '1', '%2', %3, 100)")
                           .arg(chave)
                           .arg(ni, c.processos.isEmpty() ? QStringLiteral("''")
                                                          : u'\'' + c.processos[i] + u'\'');
            QString deposito, isento;
            // Positions count from 0. Item 11 has a deposit alone and is expected as 1100, item 10
            // exempt income alone as /1000, item 12 neither, and item 13 both, as 1300/1300;
            // amounts in the file are in hundredths.
            if (i % 2 == 1) {
                semente << QStringLiteral("INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_FEV) "
                                          "VALUES (%1, %1)")
                               .arg(chave);
                deposito = QString::number(chave * 100);
            }
            if (i % 3 == 0) {
                semente << QStringLiteral(
                               "INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_RIP65_JAN) VALUES (%1, %1)")
                               .arg(chave);
                isento = u'/' + QString::number(chave * 100);
            }
            // Numbers that begin with a hyphen or a point are seeded, with their values, but not
            // expected in the file. If their amounts were not skipped along with them, they would
            // turn up under a neighbour.
            if (ni[0].isDigit())
                esperado << QStringLiteral("BENEFICIARIO ") + ni + u'=' + deposito + isento;
        }
        QString nome;
        ASSERT_NO_FATAL_FAILURE(gravaOriginal(banco, semente, pasta, nome));
        // Each person of the code with the deposit and the income over 65 of
        // the records under it.
        QStringList obtido;
        // Follows the code block being read: each IDREC switches it, and records under codes other
        // than 0561 are passed over.
        bool noCodigo = false;
        // A BPFDEC opens an entry and the value records after it are added to that last entry,
        // which is why the list must not be empty. The deposit is read from the second value of
        // ESDJ, February, and the income from the first of RIP65, January. ANA SOUZA is left out
        // because she is not one of the case's persons.
        for (const QString& l : test::linhasDeclaracao(nome)) {
            const QStringList campos = l.split(u'|');
            if (campos[0] == u"IDREC")
                noCodigo = campos[1] == u"0561";
            else if (noCodigo && campos[0] == u"BPFDEC" && campos[2] != u"ANA SOUZA")
                obtido << campos[2] + u'=';
            else if (noCodigo && campos[0] == u"ESDJ" && !obtido.isEmpty())
                obtido.last() += campos[2];
            else if (noCodigo && campos[0] == u"RIP65" && !obtido.isEmpty())
                obtido.last() += u'/' + campos[1];
        }
        // Sorted on both sides, since this test is about which values go with whom; the order of
        // beneficiaries has its own test.
        esperado.sort();
        obtido.sort();
        EXPECT_EQ(obtido, esperado);
    }
}

TEST_F(TfoGravacaoTest, ProcessOnlyWithItsIndicatorWhenTheProcessHasItems) {
    // Sanity of the case above: the process annex alone writes nothing.
    QStringList semente = test::sementePessoa();
    // Compare the refused case for a person declarant: the same process, with an item added that
    // points to key 5.
    semente.append(QStringLiteral(
        "INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (5, '123', 1, '1')"));
    QString nome;
    EXPECT_EQ(grava(semente, nome), 0);
    EXPECT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
}

TEST_F(TfoGravacaoTest, StopDuringTheWritingRemovesTheFileAndAnswers102) {
    test::ProgressoGravado progresso;
    // Answers yes once a position of 1 or more has been reported, so the stop falls after the
    // writing has begun. The empty check comes first because last needs an element.
    progresso.cancelar = [&progresso] {
        return !progresso.posicoes.isEmpty() && progresso.posicoes.last() >= 1;
    };
    m_gravacao.SetProgresso(&progresso);
    QString nome;
    // A stop has a result of its own and is not an error, so ErroGravacao stays false and there is
    // no message to show.
    EXPECT_EQ(grava(test::sementeEmpresa(), nome), TfoGravacao::ResultadoInterrompido);
    EXPECT_FALSE(m_gravacao.ErroGravacao());
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("DECL.FDB")});
}

// The program's end (a stop request raised by a signal) stops the writing at
// the step where it arrives: no later step reports, no file is left; the
// verification's check-only run, which has no window, stops at its first step.
TEST_F(TfoGravacaoTest, StopRequestOfTheProgramsEndEndsTheWritingAtItsStep) {
    // The stop request belongs to the process, not to a writer. This clears it however the test
    // ends, a failed ASSERT included; otherwise later tests would find it still raised and stop
    // too.
    struct Retira {
        ~Retira() { TPedidoParada::Limpa(); }
    } retira;
    test::ProgressoGravado progresso;
    int depoisDoPedido = 0;
    qint64 noPedido = -1;
    // The request is raised at the first report of position 2 or later. Any report after that
    // means the writer went on past the step, and is counted.
    progresso.aoProgredir = [&](qint64 posicao, qint64) {
        if (TPedidoParada::Solicitada()) {
            ++depoisDoPedido;
        } else if (posicao >= 2) {
            noPedido = posicao;
            TPedidoParada::Solicita();
        }
    };
    m_gravacao.SetProgresso(&progresso);
    QString nome;
    EXPECT_EQ(grava(test::sementeEmpresa(), nome), TfoGravacao::ResultadoInterrompido);
    EXPECT_FALSE(m_gravacao.ErroGravacao());
    ASSERT_TRUE(TPedidoParada::Solicitada());
    EXPECT_EQ(depoisDoPedido, 0);
    // The last position recorded is the one at which the request was raised, so nothing was
    // reported afterwards.
    EXPECT_EQ(progresso.posicoes.last(), noPedido);
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("DECL.FDB")});

    // The request is still standing here, as asserted above, and this second writer has no
    // progress object, so it can only learn of the stop from the request itself.
    TfoGravacao verificacao;
    verificacao.SetAnoCalendario(2012);
    verificacao.SetTipo(QStringLiteral("O"));
    verificacao.SetArquivoBanco(m_banco);
    // The empty list comes from a run cut short and says nothing about the declaration; a caller
    // has to look at Parado before taking it as having no refusals.
    EXPECT_EQ(verificacao.VerificaGravacao(), QStringList{});
    EXPECT_TRUE(verificacao.Parado());
}

// The whole walk reads one snapshot in one read-only transaction that never
// waits on a lock: seen from another attachment at every step it reports.
// The engine's own attachments (its garbage collector, on a busy machine)
// are not the walk's.
TEST_F(TfoGravacaoTest, TheWalkReadsInOneReadOnlySnapshot) {
    test::ProgressoGravado progresso;
    QList<QVariantList> vistas;
    // Runs inside the writer's own reports, while its transaction is open, and queries through
    // another attachment. CURRENT_CONNECTION leaves out the attachment that asks, so the rows that
    // remain belong to the writer.
    progresso.aoProgredir = [&](qint64, qint64) {
        vistas += test::linhasDoBanco(
            m_banco,
            QStringLiteral("SELECT T.MON$TRANSACTION_ID, T.MON$READ_ONLY, T.MON$ISOLATION_MODE, "
                           "T.MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS T "
                           "JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
                           "WHERE T.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND A.MON$SYSTEM_FLAG = 0"));
    };
    m_gravacao.SetProgresso(&progresso);
    QString nome;
    ASSERT_EQ(grava(test::sementeEmpresa(), nome), 0);
    ASSERT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
    // With fewer than two rows the comparison of transaction numbers below would prove nothing, as
    // the first is compared with itself.
    ASSERT_GE(vistas.size(), 2);
    for (const QVariantList& t : std::as_const(vistas)) {
        // The columns follow the SELECT: transaction, read only, isolation mode, lock timeout. In
        // Firebird's monitoring table a timeout of 0 is no wait, while -1 would be an endless one.
        EXPECT_EQ(t[0], vistas.first()[0]) << "one transaction for the whole walk";
        EXPECT_EQ(t[1].toInt(), 1) << "read only";
        EXPECT_EQ(t[2].toInt(), 1) << "a snapshot (concurrency)";
        EXPECT_EQ(t[3].toInt(), 0) << "no wait";
    }
}

TEST_F(TfoGravacaoTest, AnExistingFileInAnyCaseIsKeptWhenOverwritingIsRefused) {
    // Differs from the name to be written, saida.DEC, in case only. On a file system that tells
    // case apart the two could stand side by side, so the writer has to look for it in any
    // spelling.
    const QString antigo = QDir(m_pasta.path()).filePath(QStringLiteral("SAIDA.dec"));
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    test::hooks().answers = {UiHooks::ResultNo};
    QString nome;
    // Refusing to overwrite is answered like a stop, not like an error, and the old bytes must be
    // unchanged.
    EXPECT_EQ(grava(test::sementePessoa(), nome), TfoGravacao::ResultadoInterrompido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    f.close();

    test::hooks().answers = {UiHooks::ResultYes};
    // A new writer on the database that grava has already seeded; calling grava again would insert
    // the seed twice.
    TfoGravacao outra;
    outra.SetAnoCalendario(2012);
    outra.SetTipo(QStringLiteral("O"));
    outra.SetArquivoBanco(m_banco);
    outra.SetUf(QStringLiteral("SP"));
    QString nome2 = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
    EXPECT_EQ(outra.GravaDeclaracao(nome2, false), 0);
    EXPECT_FALSE(outra.ErroGravacao()) << outra.TextoErro().toStdString();
    // After the consent the old spelling must be gone, or two declarations of the same name in
    // different case would remain.
    EXPECT_FALSE(QFile::exists(antigo));
    EXPECT_EQ(test::linhasDeclaracao(nome2).value(0), QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"));
}

// Names deleted from `pasta` while it is watched (not renamed over).
class ApagadosNaPasta {
public:
    // Deletions are recorded from this moment on, so the object has to be made after the test's
    // own clean-up and before the writing. The descriptor is non-blocking so that reading an empty
    // queue returns at once.
    explicit ApagadosNaPasta(const QString& pasta) : m_fd(inotify_init1(IN_NONBLOCK)) {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(pasta).constData(), IN_DELETE);
    }
    // Closing the descriptor ends the watch with it; nothing is closed when inotify could not be
    // started.
    ~ApagadosNaPasta() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    // Empties the queue: it reads until nothing is pending and returns the names in the order they
    // were deleted. A later call would return only what was deleted since.
    QStringList nomes() {
        QStringList r;
        // The kernel writes event structures straight into this buffer, hence its alignment.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // The normal way out: with the non-blocking descriptor, read answers an error once the
            // queue is empty.
            if (n <= 0)
                return r;
            for (ssize_t i = 0; i < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buffer + i);
                if (ev->len > 0)
                    r.append(QFile::decodeName(ev->name));
                // Events vary in size: a fixed head plus len bytes of name, padding included.
                // Stepping by the head alone would land in the middle of a name.
                i += ssize_t(sizeof(inotify_event) + ev->len);
            }
        }
    }

private:
    // Owned by this object; negative when inotify could not be started, which ok reports.
    int m_fd;
};

TEST_F(TfoGravacaoTest, OverwritingPutsTheNewFileInPlaceWithoutEverDeletingTheOld) {
    // Same spelling: the new file takes the name in one rename. Another
    // spelling: the old one goes only once the new one is in place.
    test::executaSql(m_banco, test::sementePessoa());
    for (const char* grafia : {"saida.DEC", "SAIDA.dec"}) {
        SCOPED_TRACE(grafia);
        // Removes the file written by the previous round, so that the second round starts with the
        // other spelling alone. It is done before the watch begins and so is not counted as a
        // deletion by the writer.
        QFile::remove(QDir(m_pasta.path()).filePath(QStringLiteral("saida.DEC")));
        const QString antigo = QDir(m_pasta.path()).filePath(QString::fromLatin1(grafia));
        {
            QFile f(antigo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        ApagadosNaPasta apagados(m_pasta.path());
        ASSERT_TRUE(apagados.ok());
        test::hooks().answers = {UiHooks::ResultYes};
        TfoGravacao outra;
        outra.SetAnoCalendario(2012);
        outra.SetTipo(QStringLiteral("O"));
        outra.SetArquivoBanco(m_banco);
        outra.SetUf(QStringLiteral("SP"));
        QString nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
        ASSERT_EQ(outra.GravaDeclaracao(nome, false), 0);
        ASSERT_FALSE(outra.ErroGravacao()) << outra.TextoErro().toStdString();
        const QStringList nomes = apagados.nomes();
        // With the same spelling, the final name must not be among the deletions, whatever else
        // is. With the other spelling, the old name must be the one deletion seen, so no temporary
        // file is deleted either.
        if (QString::fromLatin1(grafia) == u"saida.DEC")
            EXPECT_FALSE(nomes.contains(QStringLiteral("saida.DEC"))) << nomes.join(u' ').toStdString();
        else
            EXPECT_EQ(nomes, QStringList{QStringLiteral("SAIDA.dec")});
        EXPECT_EQ(test::linhasDeclaracao(nome).value(0), QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"));
        // Hidden files are listed too, so a leftover with a leading dot would also be noticed.
        EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("DECL.FDB"), QStringLiteral("saida.DEC")}));
    }
}

// A folder that does not exist, or one the user may not write to: 238, with
// the file chosen, the cause and what to do.
TEST_F(TfoGravacaoTest, AFolderThatCannotTakeTheFileAnswers238NamingIt) {
    test::executaSql(m_banco, test::sementePessoa());
    m_gravacao.SetAnoCalendario(2012);
    m_gravacao.SetTipo(QStringLiteral("O"));
    m_gravacao.SetArquivoBanco(m_banco);
    const QString fechada = QDir(m_pasta.path()).filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QDir().mkpath(fechada));
    // The folder can be read and entered but not written to, so it is found and yet refuses the
    // new file.
    ASSERT_TRUE(QFile::setPermissions(fechada, QFile::ReadOwner | QFile::ExeOwner));
    // Gives the permission back on every way out of the test, so that the temporary folder can be
    // removed when the fixture is destroyed.
    const auto reabre = qScopeGuard([&fechada] {
        QFile::setPermissions(fechada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const struct {
        QString pasta;
        QString causa;
    } casos[] = {
        {QDir(m_pasta.path()).filePath(QStringLiteral("falta")), QStringLiteral("a pasta não existe")},
        {fechada, QStringLiteral("o programa não tem permissão de gravação na pasta")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pasta.toStdString());
        // The superuser writes into any folder.
        if (caso.pasta == fechada && ::geteuid() == 0)
            continue;
        QString nome = QDir(caso.pasta).filePath(QStringLiteral("saida.dec"));
        // Unlike a refused record, a file that cannot be created has a result of its own.
        EXPECT_EQ(m_gravacao.GravaDeclaracao(nome, false), TfoGravacao::ResultadoNaoCriado);
        const QString texto = m_gravacao.TextoErro();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(caso.pasta))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(caso.causa)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("grave a declaração novamente"))) << texto.toStdString();
    }
    // Holds also for the superuser, for whom this folder's writing was skipped above.
    EXPECT_TRUE(QDir(fechada).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Written in the windows' way, without a text copy, over an earlier pair:
// the earlier copy goes, so no file stands beside a copy of another.
TEST_F(TfoGravacaoTest, WithoutATextCopyTheEarlierOneGoes) {
    test::executaSql(m_banco, test::sementePessoa());
    m_gravacao.SetAnoCalendario(2012);
    m_gravacao.SetTipo(QStringLiteral("O"));
    m_gravacao.SetArquivoBanco(m_banco);
    m_gravacao.SetUf(QStringLiteral("SP"));
    QString nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
    // The first writing makes the pair, saida.DEC and saida.TXT, that the second one will find.
    ASSERT_EQ(m_gravacao.GravaDeclaracao(nome, true), 0);
    ASSERT_TRUE(QFile::exists(nome.chopped(3) + QStringLiteral("TXT")));
    test::hooks().answers = {UiHooks::ResultYes};
    // The first call changed nome to the name it wrote, so the requested spelling is set again;
    // the answer above is for the question about the existing file.
    nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
    ASSERT_EQ(m_gravacao.GravaDeclaracao(nome, false), 0) << m_gravacao.TextoErro().toStdString();
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("DECL.FDB"), QStringLiteral("saida.DEC")}));
}

TEST_F(TfoGravacaoTest, TheTextCopyHoldsTheRecordsWithoutTheEnvelope) {
    test::executaSql(m_banco, test::sementePessoa());
    m_gravacao.SetAnoCalendario(2012);
    m_gravacao.SetTipo(QStringLiteral("O"));
    m_gravacao.SetArquivoBanco(m_banco);
    m_gravacao.SetUf(QStringLiteral("SP"));
    QString nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
    ASSERT_EQ(m_gravacao.GravaDeclaracao(nome, true), 0);
    // nome now ends in DEC, and replacing its last three letters gives the copy's name.
    QFile dec(nome), txt(nome.chopped(3) + QStringLiteral("TXT"));
    ASSERT_TRUE(dec.open(QIODevice::ReadOnly));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray copia = txt.readAll();
    // The copy ends with the closing record and is also the beginning of the declaration, so the
    // two share the records byte for byte and the copy stops before the envelope.
    EXPECT_TRUE(copia.endsWith("FIMZORV|\r\n"));
    EXPECT_TRUE(dec.readAll().startsWith(copia));
}

// A full disk while the records, the text copy or the envelope are written:
// the message says in Portuguese what happened to which file and what to do,
// with no word of the system's; the earlier .DEC and .TXT stay as they were
// and no temporary file is left; with room again the writing succeeds.
TEST_F(TfoGravacaoTest, AFullDiskKeepsTheEarlierFilesAndSaysWhy) {
    const QString dec = QDir(m_pasta.path()).filePath(QStringLiteral("saida.DEC"));
    const QString txt = QDir(m_pasta.path()).filePath(QStringLiteral("saida.TXT"));
    test::executaSql(m_banco, test::sementeEmpresa());
    // A writer as the coordinator makes one for each writing.
    struct Escrita {
        qint16 resultado;
        bool erro;
        QString texto;
    };
    // Stands in for the fixture's grava of the same name: it takes the folder, writes with a text
    // copy and does not seed, so it can be called repeatedly on the database seeded once above.
    const auto grava = [this](const QString& pasta) {
        TfoGravacao g;
        g.SetAnoCalendario(2012);
        g.SetTipo(QStringLiteral("O"));
        g.SetArquivoBanco(m_banco);
        g.SetUf(QStringLiteral("DF"));
        test::hooks().answers = {UiHooks::ResultYes};
        QString nome = QDir(pasta).filePath(QStringLiteral("saida.dec"));
        const qint16 resultado = g.GravaDeclaracao(nome, true);
        return Escrita{resultado, g.ErroGravacao(), g.TextoErro()};
    };
    // The records' size, from a whole writing elsewhere: the envelope comes after them.
    qint64 registros = 0;
    {
        QTemporaryDir medida;
        const Escrita e = grava(medida.path());
        ASSERT_FALSE(e.erro) << e.texto.toStdString();
        // The text copy holds the records alone, so its size is theirs without the envelope.
        registros = QFileInfo(QDir(medida.path()).filePath(QStringLiteral("saida.TXT"))).size();
        // The first case leaves 100 bytes free, which stops the writing among the records only if
        // they take more than that.
        ASSERT_GT(registros, 100);
    }
    // The text copy is written after the records and before the envelope.
    const struct {
        const char* momento;
        qint64 livre;
        QString arquivo; // the file the message names
    } casos[] = {{"records", 100, dec}, {"text copy", registros, txt}, {"envelope", 2 * registros, dec}};
    for (const auto& [momento, livre, arquivo] : casos) {
        SCOPED_TRACE(momento);
        // Each round starts from the same earlier pair, with bytes that no writing could produce,
        // so a file touched by the writer is noticed.
        for (const QString& f : {dec, txt}) {
            QFile q(f);
            ASSERT_TRUE(q.open(QIODevice::WriteOnly));
            q.write("anterior\r\n");
        }
        // The full disk lasts only as long as this lambda, so the checks after it run with room
        // again. The budget is captured by a copy of its own because a C++17 lambda cannot capture
        // a structured binding by name.
        const Escrita e = [&, livre = livre] {
            const test::DiscoCheio cheio(m_pasta.path(), livre);
            return grava(m_pasta.path());
        }();
        EXPECT_EQ(e.resultado, 0);
        EXPECT_TRUE(e.erro);
        // The message must name the file the user chose, not the temporary one being written when
        // the space ran out.
        EXPECT_TRUE(e.texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                       QDir::toNativeSeparators(arquivo) + u':'))
            << e.texto.toStdString();
        EXPECT_TRUE(e.texto.contains(QStringLiteral("não há espaço livre suficiente no disco")))
            << e.texto.toStdString();
        EXPECT_TRUE(e.texto.contains(QStringLiteral("Libere espaço em disco, ou escolha uma pasta em outro "
                                                    "disco, e grave a declaração novamente.")))
            << e.texto.toStdString();
        // Phrases of the system or of a general error handler, none of which may reach the user.
        for (const char* alheio : {"Unknown error", "No space", "Exception", "Entre em contato"})
            EXPECT_FALSE(e.texto.contains(QString::fromLatin1(alheio))) << e.texto.toStdString();
        for (const QString& f : {dec, txt}) {
            QFile q(f);
            ASSERT_TRUE(q.open(QIODevice::ReadOnly)) << f.toStdString();
            EXPECT_EQ(q.readAll(), QByteArray("anterior\r\n")) << f.toStdString();
        }
        // Hidden files included: a failed writing may leave neither a temporary file nor a missing
        // one of the pair.
        const QStringList arquivos = QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(arquivos, (QStringList{QStringLiteral("DECL.FDB"), QStringLiteral("saida.DEC"),
                                         QStringLiteral("saida.TXT")}));
    }

    // Same folder and same earlier pair, now with space: the failures must not have left anything
    // that hinders the next writing.
    const Escrita e = grava(m_pasta.path());
    EXPECT_FALSE(e.erro) << e.texto.toStdString();
    QFile novo(txt);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(novo.readAll().endsWith("FIMZORV|\r\n"));
}

// The check-only run writes nothing, notes every refusal once in the
// writer's words and goes on past each one.
TEST_F(TfoGravacaoTest, CheckOnlyRunListsEveryRefusalAndWritesNothing) {
    test::executaSql(m_banco, test::sementePessoa());
    m_gravacao.SetAnoCalendario(2012);
    m_gravacao.SetTipo(QStringLiteral("O"));
    m_gravacao.SetArquivoBanco(m_banco);
    // The seed as it stands has no refusals, so those found below come from the three statements
    // that follow.
    EXPECT_EQ(m_gravacao.VerificaGravacao(), QStringList());

    // Three separate sources of refusal: a health plan, a payment abroad and an item with two
    // negative months. A run that stopped at the first could not list them all.
    test::executaSql(
        m_banco,
        {QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                        "VALUES (1, '2', '223334440001', '123456')"),
         QStringLiteral(
             "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NOME, "
             "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF) VALUES (1, '1', 63, 'X', 'S', "
             "'N')"),
         QStringLiteral(
             "UPDATE ZORV_ITENS SET VL_RENDIME_FEV = -5, VL_RENDIME_MAR = -5 WHERE ZORV_ITEM_DK = 1")});
    const QStringList recusas = m_gravacao.VerificaGravacao();
    const QString texto = recusas.join(u'\n');
    // Exactly one entry for the health plans, and likewise below for the payments abroad.
    EXPECT_EQ(recusas.filter(QStringLiteral("Planos de saúde informados, mas o declarante não está indicado"))
                  .size(),
              1)
        << texto.toStdString();
    EXPECT_EQ(recusas.filter(QStringLiteral("Rendimentos pagos a residentes no exterior informados")).size(),
              1)
        << texto.toStdString();
    QStringList semRepetir = recusas;
    // removeDuplicates returns how many entries it took out, so 0 means that no refusal was noted
    // twice.
    EXPECT_EQ(semRepetir.removeDuplicates(), 0);
    EXPECT_GE(recusas.size(), 3) << texto.toStdString();
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("DECL.FDB")});

    // The same declaration still fails the real writing, at the first refusal.
    QString nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
    EXPECT_EQ(m_gravacao.GravaDeclaracao(nome, false), 0);
    EXPECT_TRUE(m_gravacao.ErroGravacao());
    // The real writing stops where the check-only run noted its first entry, so both must meet the
    // records in the same order and use the same words.
    EXPECT_TRUE(m_gravacao.TextoErro().contains(recusas.first())) << m_gravacao.TextoErro().toStdString();
}

TEST(TfoGravacaoEnvelope, ErrorTextsUseTheTypographicQuotes) {
    EXPECT_EQ(TfoGravacao::TextoErroEnvelope(-2), QStringLiteral("Handle Inválido"));
    EXPECT_EQ(TfoGravacao::TextoErroEnvelope(-120),
              QStringLiteral("Atributo \u201Ccontrole_qxa\u201D inválido"));
    EXPECT_EQ(TfoGravacao::TextoErroEnvelope(-108),
              QStringLiteral("Atributo \u201Ccomp_periodo\u201D inválido"));
    // A code without a text of its own gives an empty text, not a general message.
    EXPECT_TRUE(TfoGravacao::TextoErroEnvelope(-50).isEmpty());
}

} // namespace
} // namespace zorv
