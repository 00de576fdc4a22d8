/*
 * Drives the transmission wizard's form through its pages against a fake transmitter and checks
 * buttons, messages, sent files and printed receipts. The fixture writes three declarations under
 * the saved folder and replaces two process-wide hooks, the transmitter factory and the receipt
 * printer, which teardown puts back. A test first sets up the fake, then opens the form, clicks
 * from page 1 to 2 (through 4 when a certificate is asked for), ticks rows and moves on to page 3,
 * where sending happens. Closing has two steps: the finish button ends the dialog, then Finaliza
 * asks about the receipts.
 */
#include "submission/ui/TFoAssistTransmissao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "TransmissorFalso.h"
#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/files/Folders.h"
#include "shell/TPontosEntrada.h"
#include "submission/TArquivoZorv.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "submission/TRegrasAssistTransmissao.h"
#include "submission/TRegrasResultTrans.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"
#include "submission/ui/TFrResultTrans.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

// The identity lines of a written declaration and its envelope.
QByteArray declaracao(const char* ni, const char* nome) {
    // Only ni and nome vary. The control value on the last line is a constant, not worked out from
    // the content, so a test that needs a really written declaration goes through TArquivoZorv
    // instead.
    return QByteArray("ZORV|2013|2012|N||\r\nRESPO|11144477735|FULANO|\r\nDECPJ|") + ni + '|' + nome +
           "|0|\r\nFIMZORV|\r\n<controle_qxa valor=\"1234567890\"/>\r\n";
}

// The run's transmitter hands every call to the test's fake.
class EncaminhaTransmissao final : public transmissao::ITransmissor {
public:
    // Keeps a reference, not a copy: the factory's caller owns this short-lived object, while the
    // fake stays in the fixture and can still be read after the form is done. The fake must
    // outlive it.
    explicit EncaminhaTransmissao(TransmissorFalso& f) : m_f(f) {}
    Instalacao Localiza() override { return m_f.Localiza(); }
    transmissao::Resposta EnviarDeclaracaoEx(const QString& c, bool cert) override {
        return m_f.EnviarDeclaracaoEx(c, cert);
    }

private:
    TransmissorFalso& m_f;
};

class FoAssistTransmissao : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folders::dataFolder());
        // Saved before the replacement below, as TearDown has nothing else to restore from.
        m_fabrica = FabricaTransmissorAtual();
        // Each call builds a new forwarder onto the same fake, so what was sent gathers in one
        // place however many transmitters the form asks for.
        FabricaTransmissorAtual() = [this] { return std::make_unique<EncaminhaTransmissao>(falso); };
        // An accepted file gets its receipt beside it, as the real program does.
        falso.aoEnviar = [this](const QString& c) {
            // A path with no entry in codigos reads as 0 and counts as accepted, so tests list
            // only the files that should fail.
            if (falso.codigos.value(c, 0) == 0) {
                // Dropping four characters removes ".DEC", so "X-NORMAL.DEC" gives "X-NORMAL.REC".
                // The receipt is created empty; its presence is what matters here.
                QFile r(c.chopped(4) + QStringLiteral(".REC"));
                ASSERT_TRUE(r.open(QIODevice::WriteOnly));
            }
        };
        m_impressao = PontosEntrada().ImprimeRecibo;
        // Records each print request instead of printing. One call adds one list, so a test can
        // tell a single job for two files from two jobs.
        PontosEntrada().ImprimeRecibo = [this](const QStringList& l, bool unico, const QString&) {
            impressos.append(l);
            EXPECT_FALSE(unico);
        };
        const char* nis[] = {"11222333000181", "22333444000190", "33444555000107"};
        for (const char* ni : nis) {
            const QString nome = QString::fromLatin1(ni) + QStringLiteral("-ZORV-2013-2012-ORIGI-NORMAL.DEC");
            // Each declarant has its own folder with the year below it, such as
            // 11222333000181/2012, so the search on page 2 has to go down into subfolders to find
            // all three.
            const QString pasta = QDir(folders::savedDeclarationsFolder())
                                      .filePath(QString::fromLatin1(ni) + QStringLiteral("/2012"));
            QDir().mkpath(pasta);
            QFile f(QDir(pasta).filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(declaracao(ni, "EMPRESA"));
            // Keeps the order of nis, which is ascending. Tests index this list and also compare
            // it with the order of rows and of sending.
            arquivos.append(QDir(pasta).filePath(nome));
        }
    }
    void TearDown() override {
        // The form goes first, while the hooks and the fake it may use are still in place.
        m_form.reset();
        // The replaced factory and print hook capture this fixture, so they must not stay
        // installed after it is destroyed.
        FabricaTransmissorAtual() = m_fabrica;
        PontosEntrada().ImprimeRecibo = m_impressao;
        // Leaves the next test with only its own files; the row counts on page 2 depend on it.
        QDir(folders::savedDeclarationsFolder()).removeRecursively();
    }
    // The reference is good until TearDown or another call, which replaces the form. A test that
    // wants another transmitter factory installs it before calling this.
    TFoAssistTransmissao& abre() {
        m_form = std::make_unique<TFoAssistTransmissao>();
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        return *m_form;
    }
    QString botoes() { return botoesAssistente(m_form.get()); }
    void clica(const char* nome) { clicaAssistente(m_form.get(), nome); }
    // Ticks the grid rows of these files, as the user does.
    void seleciona(const QStringList& nomes) {
        // The grid must already hold its rows, so call this after reaching page 2. A path that
        // matches no row is passed over silently, and the failure then shows up in a later check.
        auto* quadro =
            controle<TFrPesquisaDeclaracoes>(m_form.get(), QStringLiteral("FrPesquisaDeclaracoes"));
        ASSERT_TRUE(quadro);
        TPesquisaDeclaracoes& p = quadro->Pesquisa();
        for (const QString& n : nomes)
            for (int i = 0; i < p.rowCount(); ++i)
                if (p.Linhas()[std::size_t(i)].CaminhoCompleto() == n)
                    p.setData(p.index(i, TPesquisaDeclaracoes::Selecionado), Qt::Checked, Qt::CheckStateRole);
        // Lets pending events run, so the buttons reflect the ticks before the caller reads them.
        QApplication::processEvents();
    }

    TransmissorFalso falso;
    QStringList arquivos;
    QList<QStringList> impressos;
    // Declared after falso, so it is destroyed before the fake even if TearDown has not reset it.
    std::unique_ptr<TFoAssistTransmissao> m_form;
    FabricaTransmissor m_fabrica;
    std::function<void(const QStringList&, bool, const QString&)> m_impressao;
};

TEST_F(FoAssistTransmissao, ThreeFilesTheSecondRefusedThenTheReceiptsArePrinted) {
    // Any code but 0 also keeps the SetUp callback from writing a receipt, so the second file ends
    // with neither delivery nor receipt.
    falso.codigos[arquivos[1]] = 7;
    falso.mensagens[arquivos[1]] = QStringLiteral("Recusada:\nhash inválido");
    TFoAssistTransmissao& form = abre();
    EXPECT_EQ(form.PaginaAtual, 1);
    // One place per button, with a dash where it is not offered. Here the third place is N, the
    // next button; it disappears on page 2 until a row is ticked.
    EXPECT_EQ(botoes(), "C-N-");
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_1_inicio"));

    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 2);
    EXPECT_EQ(botoes(), "CB--"); // nothing ticked yet
    EXPECT_EQ(form.FrPesquisaDeclaracoes().Pesquisa().rowCount(), 3);
    seleciona(arquivos);
    EXPECT_EQ(botoes(), "CBN-");
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_2_pesquisa"));

    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 3);
    // Only the finish button is left: once files have been sent there is no way back to send them
    // again.
    EXPECT_EQ(botoes(), "---F");
    // Every ticked file goes out once, in list order, and the refusal of the second does not stop
    // the third.
    EXPECT_EQ(falso.enviados, arquivos);
    auto* lista = controle<QListWidget>(&form, QStringLiteral("LbxResultado"));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 3);
    QStringList status;
    for (int i = 0; i < 3; ++i) {
        // The row's text is the path; its state sits in the user role as text. Code 0 gives "20"
        // and the refusal with code 7 gives "10".
        status << lista->item(i)->data(Qt::UserRole).toString();
        EXPECT_EQ(lista->item(i)->text(), arquivos[i]);
        EXPECT_FALSE(lista->item(i)->icon().isNull());
    }
    EXPECT_EQ(status, (QStringList{"20", "10", "20"}));
    // Selecting a row is what brings its message into MeErro. The line break in the transmitter's
    // text comes out as two spaces.
    lista->setCurrentRow(1);
    EXPECT_EQ(controle<QPlainTextEdit>(&form, QStringLiteral("MeErro"))->toPlainText(),
              QStringLiteral("Recusada:  hash inválido"));
    // One delivered file is enough for this to be true; the refused one does not cancel it.
    EXPECT_TRUE(form.FrResultTrans().Transmitido());
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_3_resultado"));

    clica("SpeedBtnFinish");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // 6 is the "yes" answer and has to be queued before Finaliza, which asks the question.
    hooks().answers = {6};
    form.Finaliza();
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.last().text, QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?"));
    // One print call with two declaration paths: the refused file is left out, and the paths are
    // those of the .DEC files, not of the receipts.
    EXPECT_EQ(impressos, (QList<QStringList>{{arquivos[0], arquivos[2]}}));
}

TEST_F(FoAssistTransmissao, TheFolderCaptionReadsOnOneLine) {
    TFoAssistTransmissao& form = abre();
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 2);
    auto* rotulo = controle<QLabel>(&form, QStringLiteral("LbLocal"));
    ASSERT_TRUE(rotulo);
    const QFontMetrics medida(rotulo->font());
    // Two checks are needed: the text must fit the label's width, and the label must be lower than
    // two lines. With a line spacing of 16, a height of 32 already fails.
    EXPECT_GE(rotulo->contentsRect().width(), medida.horizontalAdvance(rotulo->text()));
    EXPECT_LT(rotulo->height(), 2 * medida.lineSpacing());
}

TEST_F(FoAssistTransmissao, AWarningThatIsNotADeliveryAsksNothingOnClosing) {
    // A code other than 0 that is not treated as a refusal either: the row gets state "40" instead
    // of "10", and Transmitido stays false, so Finaliza has no receipt to offer.
    falso.codigos[arquivos[0]] = 4896;
    TFoAssistTransmissao& form = abre();
    clica("SpeedBtnNext");
    seleciona({arquivos[0]});
    clica("SpeedBtnNext");
    auto* lista = controle<QListWidget>(&form, QStringLiteral("LbxResultado"));
    ASSERT_TRUE(lista && lista->count() == 1);
    EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toString(), QStringLiteral("40"));
    EXPECT_FALSE(form.FrResultTrans().Transmitido());
    clica("SpeedBtnFinish");
    form.Finaliza();
    EXPECT_TRUE(hooks().messages.isEmpty());
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(FoAssistTransmissao, TheCertificateGoesThroughItsNoticeAndWithEveryFile) {
    TFoAssistTransmissao& form = abre();
    // Ticking the box changes the route from 1, 2, 3 to 1, 4, 2, 3. The flag is then handed over
    // with the file sent, hence a single true in the fake's list.
    controle<QCheckBox>(&form, QStringLiteral("CkbCertificado"))->setChecked(true);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 4);
    EXPECT_EQ(botoes(), "CBN-");
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_4_certificado"));
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 2);
    seleciona({arquivos[2]});
    clica("SpeedBtnNext");
    EXPECT_EQ(falso.certificados, QList<bool>{true});
}

TEST_F(FoAssistTransmissao, LeavingTheFirstPageChecksTheFolder) {
    TFoAssistTransmissao& form = abre();
    auto* pasta = controle<QLineEdit>(&form, QStringLiteral("EdArquivo"));
    ASSERT_TRUE(pasta);
    EXPECT_EQ(pasta->text(), TRegrasAssistTransmissao::PastaPadrao());

    // Empty: 304, "no" stays, "yes" takes the standard folder (created when missing).
    QDir(folders::savedDeclarationsFolder()).removeRecursively();
    pasta->clear();
    // 7 is "no" and 6 is "yes".
    hooks().answers = {7};
    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, 1);
    // The size is asserted before indexing, since a missing message would otherwise be read out of
    // range.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Nenhum local foi informado. Procurar no local padrão do sistema?"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Procurar Declaração"));

    // Another folder that does not exist: 281, and the page stays.
    pasta->setText(QDir(folders::programFolder()).filePath(QStringLiteral("nao-existe")));
    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, 1);
    ASSERT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages[1].text, QStringLiteral("Local inválido ou inexistente."));

    // The standard folder cannot be made (a file holds a parent's name): the
    // folder and what stands in the way are said, and the page stays.
    {
        const QString bloqueio =
            QDir(folders::programFolder()).filePath(QStringLiteral("Declaracoes Gravadas QXA"));
        // SetUp created a folder of this name, and a file cannot be opened for writing where a
        // folder stands.
        QDir(bloqueio).removeRecursively();
        QFile arquivo(bloqueio);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // Removes the blocking file even when an assertion leaves the test early; otherwise the
        // saved folder could not be created again, here or in later tests.
        const auto remove = qScopeGuard([&bloqueio] { QFile::remove(bloqueio); });
        // The same missing folder is treated differently by its path: the standard one is
        // attempted and its failure explained, while any other is merely reported as invalid.
        pasta->setText(TRegrasAssistTransmissao::PastaPadrao());
        clica("SpeedBtnNext");
        EXPECT_EQ(form.PaginaAtual, 1);
        ASSERT_EQ(hooks().messages.size(), 3);
        EXPECT_EQ(hooks().messages[2].caption, QStringLiteral("Erro"));
        EXPECT_EQ(hooks().messages[2].text,
                  TextoPastaNaoCriada(TRegrasAssistTransmissao::PastaPadrao(),
                                      bloqueio + QStringLiteral(" é um arquivo, não uma pasta")));
    }

    pasta->clear();
    hooks().answers = {6};
    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, 2);
    EXPECT_TRUE(QDir(folders::savedDeclarationsFolder()).exists());
    // An empty folder does not hold the user on page 1; the search simply shows no rows.
    EXPECT_EQ(form.FrPesquisaDeclaracoes().Pesquisa().rowCount(), 0);
}

TEST_F(FoAssistTransmissao, WithoutTheProgramTheDownloadTextShowsAndNothingIsSent) {
    // The outdated state is found before sending, so page 3 swaps the result panel for the
    // download one and the fake receives no file.
    falso.instalacao = transmissao::ITransmissor::Instalacao::Desatualizado;
    TFoAssistTransmissao& form = abre();
    clica("SpeedBtnNext");
    seleciona({arquivos[0]});
    clica("SpeedBtnNext");
    EXPECT_TRUE(falso.enviados.isEmpty());
    // isVisible is true only when the parents are shown too, which is why abre shows the form.
    EXPECT_FALSE(controle<QWidget>(&form, QStringLiteral("PnTrans"))->isVisible());
    EXPECT_TRUE(controle<QWidget>(&form, QStringLiteral("PnDownLoad"))->isVisible());
    EXPECT_EQ(controle<QLabel>(&form, QStringLiteral("LbVelonet"))->text(),
              TRegrasResultTrans::TextoDesatualizado());
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_3_desatualizado"));
}

// A program folder as it comes, with no transmission settings made by hand:
// a declaration really written goes through the stand-in and gets its receipt.
TEST_F(FoAssistTransmissao, AFreshProgramFolderTransmitsThroughTheStandIn) {
    ASSERT_TRUE(
        folders::findCaseInsensitive(folders::programFolder(), QStringLiteral("vel-net.ini")).isEmpty());
    // Overrides the fixture's forwarder for this test, so falso takes no part. TearDown still
    // restores the factory saved in SetUp.
    FabricaTransmissorAtual() = CriaTransmissorSimulado;
    const QString ni = QStringLiteral("12345678909");
    const QString arquivo =
        QDir(TArquivoZorv::PastaPadrao(folders::programFolder(), ni, QStringLiteral("2012")))
            .filePath(ni + QStringLiteral("-ZORV-2013-2012-ORIGI-NORMAL.DEC"));
    {
        // The scope ends before the form opens, removing the temporary database: transmission has
        // only the written file to work from.
        QTemporaryDir temp;
        const QString banco = QDir(temp.path()).filePath(QStringLiteral("DECL.FDB"));
        copiaModeloGravacao(banco);
        executaSql(banco, sementePessoa());
        TZorv zorv;
        zorv.GetContribuinte().AtribuiNi(ni);
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.SetTipo(QStringLiteral("O"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).absolutePath()));
        // A separate variable is handed to the writer, so arquivo keeps the expected path for the
        // later checks.
        QString nome = arquivo;
        TArquivoZorv escritor;
        // 0 means the file was written. The declaration's key is the year followed by the number,
        // here "201212345678909".
        ASSERT_EQ(escritor.GravaArquivo(nome, 0, temp.path(), {QStringLiteral("2012") + ni}, zorv, banco,
                                        QStringLiteral("SP"), false),
                  0);
    }
    TFoAssistTransmissao& form = abre();
    clica("SpeedBtnNext");
    seleciona({arquivo});
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, 3);
    EXPECT_TRUE(controle<QWidget>(&form, QStringLiteral("PnTrans"))->isVisible());
    auto* lista = controle<QListWidget>(&form, QStringLiteral("LbxResultado"));
    ASSERT_TRUE(lista && lista->count() == 1);
    // Selected before the state is checked, so that a failure prints this row's message from
    // MeErro.
    lista->setCurrentRow(0);
    EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toString(), QStringLiteral("20"))
        << controle<QPlainTextEdit>(&form, QStringLiteral("MeErro"))->toPlainText().toStdString();
    EXPECT_TRUE(QFile::exists(arquivo.chopped(4) + QStringLiteral(".REC")));
    EXPECT_TRUE(form.FrResultTrans().Transmitido());
    salvaTela(&form, QStringLiteral("TFoAssistTransmissao_3_simulado"));
}

} // namespace
} // namespace zorv::test
