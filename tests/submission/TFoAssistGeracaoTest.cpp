#include "submission/ui/TFoAssistGeracao.h"

#include <optional>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/DiscoCheio.h"
#include "TransmissorFalso.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNumeroRecibo.h"
#include "model/TServicosModelo.h"
#include "model/Util.h"
#include "widgets/TFrZorvVerifica.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/files/Folders.h"
#include "platform/recibo/VA5.h"
#include "support/RelatorioDeTeste.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TArquivoZorv.h"
#include "submission/TExtratoDeclaracao.h"
#include "reports/TRelatorioRecibo.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "submission/TRegrasAssistGeracao.h"
#include "submission/TRegrasResultTrans.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

const QString kNi = QStringLiteral("12345678909");
const QString kNome = QStringLiteral("12345678909-ZORV-2013-2012-ORIGI-NORMAL.DEC");

class Encaminha final : public transmissao::ITransmissor {
public:
    explicit Encaminha(TransmissorFalso& f) : m_f(f) {}
    Instalacao Localiza() override { return m_f.Localiza(); }
    transmissao::Resposta EnviarDeclaracaoEx(const QString& c, bool cert) override {
        return m_f.EnviarDeclaracaoEx(c, cert);
    }

private:
    TransmissorFalso& m_f;
};

class FoAssistGeracao : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything that opens or copies a database. What it returns is kept in m_fim
        // and handed back to restauraBancos as the last step of TearDown.
        m_fim = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabricaColecoes});
        QDir().mkpath(folders::dataFolder());
        copiaBancosFaltantes(folders::dataFolder());
        m_zorv = &m_declaracoes.Nova(kNi);
        m_zorv->SetTipo(QStringLiteral("O"));
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(*m_zorv);
        }
        m_banco = QDir(m_temp.path()).filePath(QStringLiteral("DECL.FDB"));
        copiaModeloGravacao(m_banco);
        executaSql(m_banco, sementePessoa());
        m_padrao = TArquivoZorv::PastaPadrao(folders::programFolder(), kNi, m_zorv->GetAnoCalendarioAtual());
        // The factory is global state shared with other tests, so the one in force is saved here
        // and put back in TearDown, also when a test has installed another in the meantime.
        m_fabrica = FabricaTransmissorAtual();
        FabricaTransmissorAtual() = [this] { return std::make_unique<Encaminha>(falso); };
        // Plays the part of a successful delivery by leaving an empty receipt beside the
        // declaration: chopped(4) drops ".DEC" and ".REC" takes its place. The summary page of the
        // full run then offers to print the receipt.
        falso.aoEnviar = [](const QString& c) {
            QFile r(c.chopped(4) + QStringLiteral(".REC"));
            ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        };
    }
    // The order matters. The form goes before the collection it was given, and the databases are
    // closed before their files are deleted. The collection services are reset only after that,
    // since they rely on the factory held by this fixture.
    void TearDown() override {
        m_form.reset();
        m_colecao.reset();
        TServicoBancos::EmUso().FechaBancos();
        // The next test registers the declaration afresh.
        const QDir dados(folders::dataFolder());
        // The model database is spared. SetUp calls copiaBancosFaltantes on this folder before the
        // next test registers its declaration.
        for (const QString& f :
             dados.entryList({QStringLiteral("*.FDB"), QStringLiteral("*.fdb")}, QDir::Files))
            if (f.compare(TServicoBancos::NomeModelo(), Qt::CaseInsensitive) != 0)
                QFile::remove(dados.filePath(f));
        FabricaTransmissorAtual() = m_fabrica;
        QDir(folders::savedDeclarationsFolder()).removeRecursively();
        m_usoServicos.reset();
        restauraBancos(std::move(m_fim));
    }
    // The verification: clean, with an error, or stopped by Cancel answered yes.
    enum class Verificacao { Limpa, ComErro, Cancelada };
    TFoAssistGeracao& abre(Verificacao v = Verificacao::Limpa) {
        m_colecao = std::make_unique<TColecaoZorv>();
        m_form = std::make_unique<TFoAssistGeracao>(nullptr, *m_zorv, *m_colecao);
        m_form->SetArquivoBanco(m_banco);
        TVerificacaoPendencias& ver = m_form->FrZorvVerifica().Verificacao();
        // The declaration is reported as found, so the outcome depends only on the verification
        // function that follows.
        ver.SetFnLocaliza([](TZorv&) { return true; });
        // v is captured by value because the function runs later, when the wizard reaches its
        // verification page and abre has long returned.
        ver.SetFnVerifica([this, v](TZorv&, TErros& erros, IVerificacao& s, int& contador) {
            contador = 7;
            if (v == Verificacao::ComErro) {
                erros.Adiciona(TErro(Msg::CpfResponsavelInvalido, QString(), TErro::Erro, TErro::BotaoOk, 0));
                s.DescarregaErros();
                return false;
            }
            if (v == Verificacao::Cancelada) {
                // The answer 6, yes, is queued before the click because the question comes up
                // while the click is being handled. The function still returns true afterwards, so
                // it must be the cancellation, not the result, that sends the wizard to the error
                // page.
                hooks().answers.append(6);
                clica("SpeedBtnCancel");
                EXPECT_TRUE(m_form->isVisible()); // stays open while the verification runs
            }
            return true;
        });
        m_form->show();
        // Makes the form the active window, which the keyboard focus needs before digitaUF can
        // type into the state box.
        QApplication::setActiveWindow(m_form.get());
        return *m_form;
    }
    // One character per button, with C, N and F for Cancel, Next and Finish, and a dash in the
    // place of a button that is not offered. "C-N-" therefore means that the user can cancel or go
    // on, but neither go back nor finish.
    QString botoes() { return botoesAssistente(m_form.get()); }
    void clica(const char* nome) { clicaAssistente(m_form.get(), nome); }
    // One key event per character into the state box, then its list closed.
    void digitaUF(const QString& texto) {
        auto* uf = controle<QComboBox>(m_form.get(), QStringLiteral("DBLCUF"));
        ASSERT_TRUE(uf);
        uf->setFocus();
        // Tests type into the same box several times; without clearing it, the new letters would
        // be added to the old ones.
        uf->lineEdit()->clear();
        for (const QChar c : texto)
            QTest::keyClick(uf, c.toLatin1());
        uf->showPopup();
        uf->hidePopup();
        QApplication::processEvents();
    }
    // Pages 1 to 3 with "SP" and the folder proposed.
    void ateLocal(TFoAssistGeracao& form) {
        digitaUF(QStringLiteral("sp"));
        clica("SpeedBtnNext");
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgVerificacao);
        clica("SpeedBtnNext");
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgLocal);
    }
    quint8 statusNoCatalogo() {
        // The databases are closed first so that the catalogue can be read from its file. This
        // also closes an open declaration, so the helper is no use to a test that needs the
        // declaration to stay open.
        TServicoBancos::EmUso().FechaBancos();
        const auto l = linhasDoBanco(QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo()),
                                     QStringLiteral("SELECT IN_STATUS FROM ZORVS"));
        // 255 stands for a catalogue without rows and can't be mistaken for the 0 and 1 the tests
        // expect. Only the first row is read, which is enough because the fixture registers one
        // declaration.
        return l.isEmpty() ? 255 : quint8(l.first().value(0).toInt());
    }

    // Declared before m_usoServicos, which holds a pointer to it: members are destroyed in reverse
    // order, so the factory outlives its use.
    TFabricaColecoesBanco m_fabricaColecoes;
    std::optional<TUsoServicos> m_usoServicos;
    QList<int> m_fins;
    TServicoBancos::AoInterromper m_fim;
    DeclaracoesDeTeste m_declaracoes;
    TZorv* m_zorv = nullptr;
    QTemporaryDir m_temp;
    QString m_banco, m_padrao;
    TransmissorFalso falso;
    FabricaTransmissor m_fabrica;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TFoAssistGeracao> m_form;
};

TEST_F(FoAssistGeracao, TheStateBoxTakesOnlyStateLetters) {
    TFoAssistGeracao& form = abre();
    EXPECT_EQ(botoes(), "C---");
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_1_uf"));
    auto* uf = controle<QComboBox>(&form, QStringLiteral("DBLCUF"));
    // The catalogue's states are offered, sorted, none chosen yet.
    QStringList oferecidas;
    for (int i = 0; i < uf->count(); ++i)
        oferecidas << uf->itemText(i);
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("SP"))) << oferecidas.join(u' ').toStdString();
    QStringList ordenadas = oferecidas;
    ordenadas.sort();
    EXPECT_EQ(oferecidas, ordenadas);
    EXPECT_EQ(uf->currentIndex(), -1);
    // The box filters letters and the Next button judges the whole code. "x" is dropped because no
    // state code contains it, so "rxj" becomes "rj" and is accepted. "ab" has two usable letters
    // but is no state, so it stays in the box and Next remains off. Small letters are accepted as
    // typed.
    const struct {
        const char* digitado;
        const char* caixa;
        bool avanca;
    } casos[] = {{"sp", "sp", true}, {"x", "", false}, {"ab", "ab", false}, {"rxj", "rj", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digitaUF(QString::fromLatin1(c.digitado));
        EXPECT_EQ(uf->currentText(), QString::fromLatin1(c.caixa));
        EXPECT_EQ(botoes(), c.avanca ? "C-N-" : "C---");
    }
    digitaUF(QStringLiteral("ab"));
    // Clicks a button that is not offered, to show that the page stays as it is.
    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgUF);
}

// The open list of states shows each code whole beside its scroll bar.
TEST_F(FoAssistGeracao, TheStateListReadsWhole) {
    TFoAssistGeracao& form = abre();
    auto* uf = controle<QComboBox>(&form, QStringLiteral("DBLCUF"));
    // More states than visible rows are needed, otherwise there would be no scroll bar to cover
    // part of the text.
    ASSERT_TRUE(uf && uf->count() > uf->maxVisibleItems());
    uf->showPopup();
    QApplication::processEvents();
    QAbstractItemView* lista = uf->view();
    ASSERT_TRUE(lista->isVisible());
    salvaTela(lista->window(), QStringLiteral("TFoAssistGeracao_1_uf_lista"));
    const QFontMetrics medida(lista->font());
    for (int i = 0; i < uf->count(); ++i) {
        const QRect celula = lista->visualRect(uf->model()->index(i, 0));
        // A cell may be wider than the viewport, and what lies beyond the edge can't be seen, so
        // the smaller of the two widths counts. The text needs its own width plus two average
        // characters as a margin.
        EXPECT_GE(std::min(celula.width(), lista->viewport()->width()),
                  medida.horizontalAdvance(uf->itemText(i)) + 2 * medida.averageCharWidth())
            << uf->itemText(i).toStdString();
    }
    uf->hidePopup();
}

TEST_F(FoAssistGeracao, WritesTransmitsAndAsksForTheReceipt) {
    TFoAssistGeracao& form = abre();
    digitaUF(QStringLiteral("sp"));
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgVerificacao);
    EXPECT_EQ(botoes(), "CBN-");
    // The wizard's compact verification: no stop or locate button, a short bottom panel.
    for (const char* par : {"PnParar", "PnPararCinza", "PnPosicionar", "PnPosicionarCinza", "PanelAvisos"})
        EXPECT_FALSE(controle<QWidget>(&form, QString::fromLatin1(par))->isVisible()) << par;
    EXPECT_EQ(controle<QWidget>(&form, QStringLiteral("PanelInferior"))->height(), 45);
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_2_verificacao"));
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgLocal);
    auto* pasta = controle<QLineEdit>(&form, QStringLiteral("EdArquivo"));
    // The proposed folder ends in a slash, while m_padrao does not.
    EXPECT_EQ(pasta->text(), m_padrao + u'/');
    EXPECT_EQ(botoes(), "CBN-");
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_3_local"));

    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgPergunta);
    const QString arquivo = QDir(m_padrao).filePath(kNome);
    EXPECT_EQ(form.ArquivoGerado(), arquivo);
    TCabecalhoDeclaracao cabecalho;
    QString resultado;
    EXPECT_TRUE(LeCabecalhoDeclaracao(cabecalho, arquivo, resultado));
    EXPECT_EQ(resultado, QStringLiteral("OK"));
    // Before any answer the wizard can be finished here, which amounts to No. Choosing Sim
    // replaces Finish with Next, since the transmission is still to come.
    EXPECT_EQ(botoes(), "C--F");
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_8_pergunta"));

    auto* sim = controle<QRadioButton>(&form, QStringLiteral("RBSim"));
    // The click lands near the left edge, on the round mark. The middle of a wide radio button may
    // lie beyond its text, where Qt ignores a click.
    QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(5, sim->height() / 2));
    EXPECT_EQ(botoes(), "C-N-");
    EXPECT_TRUE(controle<QCheckBox>(&form, QStringLiteral("CkbCertificado"))->isEnabled());
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgTransmissao);
    EXPECT_EQ(falso.enviados, QStringList{arquivo});
    EXPECT_EQ(falso.certificados, QList<bool>{false});
    EXPECT_EQ(statusNoCatalogo(), 1);
    auto* lista = controle<QListWidget>(&form, QStringLiteral("LbxResultado"));
    ASSERT_TRUE(lista && lista->count() == 1);
    EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toString(), QStringLiteral("20"));
    // Once the transmission has been tried, there is neither a way back nor a Cancel.
    EXPECT_EQ(botoes(), "--N-");
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_7_transmissao"));

    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgResumo);
    auto* imprimir = controle<QCheckBox>(&form, QStringLiteral("CkbImprimirRecibo"));
    EXPECT_TRUE(imprimir->isVisible());
    EXPECT_TRUE(imprimir->isChecked());
    EXPECT_TRUE(controle<QLabel>(&form, QStringLiteral("LbResumo"))
                    ->text()
                    .startsWith(QStringLiteral("Declaração gravada com sucesso.\r\n      Zorv 2013   "
                                               "Ano-calendário: 2012\r\n      123.456.789-09")));
    EXPECT_EQ(botoes(), "---F");
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_5_resumo"));
    clica("SpeedBtnFinish");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.ImprimirRecibo());
    EXPECT_EQ(form.Resultado(), 0);
}

TEST_F(FoAssistGeracao, NoOnPageEightEndsWithoutTheReceipt) {
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgPergunta);
    // Finish is needed twice: on the question page it leads to the summary, and there it closes
    // the wizard as accepted. RBSim is left alone, so nothing is sent.
    clica("SpeedBtnFinish");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgResumo);
    EXPECT_FALSE(controle<QCheckBox>(&form, QStringLiteral("CkbImprimirRecibo"))->isVisible());
    clica("SpeedBtnFinish");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.ImprimirRecibo());
    EXPECT_TRUE(falso.enviados.isEmpty());
}

// The catalogue's "written" status is the write's: set once the file exists,
// whatever the answer to transmitting; the transmission page does not set it.
TEST_F(FoAssistGeracao, TheWrittenStatusFollowsTheWriteNotTheAnswer) {
    // With no transmission program installed, answering Sim still reaches the transmission page,
    // but nothing is sent and the page shows the matching text.
    falso.instalacao = transmissao::ITransmissor::Instalacao::NaoInstalado;
    for (const bool transmite : {false, true}) {
        SCOPED_TRACE(transmite ? "Sim, no transmission program" : "Não");
        TFoAssistGeracao& form = abre();
        ateLocal(form);
        clica("SpeedBtnNext");
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgPergunta);
        EXPECT_EQ(statusNoCatalogo(), 1);
        if (transmite) {
            // Cleared behind the wizard's back: only a write may set it again.
            TColecaoZorv().AtualizaStatus(*m_zorv, 0);
            auto* sim = controle<QRadioButton>(&form, QStringLiteral("RBSim"));
            QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(5, sim->height() / 2));
            clica("SpeedBtnNext");
            ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgTransmissao);
            EXPECT_EQ(controle<QLabel>(&form, QStringLiteral("LbVelonet"))->text(),
                      TRegrasResultTrans::TextoNaoInstalado());
            // The status was set to 0 after the write, so it would read 1 here if the transmission
            // page touched it. The turn with No checks the opposite case: the 1 from the write is
            // still there at the end.
            EXPECT_EQ(statusNoCatalogo(), 0);
            clica("SpeedBtnNext");
        } else {
            clica("SpeedBtnFinish");
            EXPECT_EQ(statusNoCatalogo(), 1);
        }
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgResumo);
        clica("SpeedBtnFinish");
        EXPECT_TRUE(falso.enviados.isEmpty());
        // The next turn writes the file afresh.
        QFile::remove(form.ArquivoGerado());
        m_form.reset();
    }
}

// The write's status and date reach the disk with the write, in the
// catalogue and in the declaration's own file, while the declaration stays
// open: a copy of both files taken then holds them.
TEST_F(FoAssistGeracao, TheWrittenStatusAndItsDateReachBothFilesAtTheWrite) {
    TFoAssistGeracao& form = abre();
    // Open as the main form holds it: the collection bound to its file.
    ASSERT_TRUE(m_colecao->Localiza(*m_zorv));
    ASSERT_TRUE(TServicoBancos::EmUso().BancoDeclaracaoConectado());
    // The stored time is compared to the second only. A write at 12:00:00.700 reads back as
    // 12:00:00, which would fall before a start taken at 12:00:00.500; the second of margin on
    // either side absorbs that.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    ateLocal(form);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgPergunta);
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    ASSERT_TRUE(TServicoBancos::EmUso().BancoDeclaracaoConectado()) << "still open";

    const QString declaracao =
        QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kNi, m_zorv->GetAnoCalendario()));
    const struct {
        const char* nome;
        QString arquivo;
        QString sql;
    } bancos[] = {
        {"catálogo", QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo()),
         QStringLiteral("SELECT IN_STATUS, DATA_GERA FROM ZORVS WHERE NR_PF_PJ = '%1'").arg(kNi.left(9))},
        {"declaração", declaracao, QStringLiteral("SELECT IN_STATUS, DATA_GERA FROM ZORVS")},
    };
    QTemporaryDir copias;
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.nome);
        const QString copia = copias.filePath(QFileInfo(b.arquivo).fileName());
        // Reading a copy leaves the open databases alone, and it holds only what has really
        // reached the disk. The permissions are set so that the database engine may write to the
        // copy when opening it.
        ASSERT_TRUE(QFile::copy(b.arquivo, copia));
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        const auto l = linhasDoBanco(copia, b.sql);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].value(0).toInt(), 1);
        // The engine's text of a timestamp, to the second.
        const QDateTime data =
            QDateTime::fromString(l[0].value(1).toString().left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        EXPECT_TRUE(data >= antes && data <= depois) << l[0].value(1).toString().toStdString();
    }
    clica("SpeedBtnFinish");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgResumo);
    clica("SpeedBtnFinish");
}

TEST_F(FoAssistGeracao, TheCertificateShowsItsNoticeBeforeTransmitting) {
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    clica("SpeedBtnNext");
    auto* sim = controle<QRadioButton>(&form, QStringLiteral("RBSim"));
    QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(5, sim->height() / 2));
    // With the box ticked, Next stops at the notice first, and a second Next transmits with the
    // certificate flag true. The full run above leaves the box alone, goes straight to the
    // transmission and passes false.
    controle<QCheckBox>(&form, QStringLiteral("CkbCertificado"))->setChecked(true);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgCertificado);
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_10_certificado"));
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgTransmissao);
    EXPECT_EQ(falso.certificados, QList<bool>{true});
}

TEST_F(FoAssistGeracao, AVerificationThatDidNotPassEndsOnTheErrorPage) {
    const struct {
        Verificacao v;
        QString texto;
    } casos[] = {{Verificacao::ComErro, TRegrasAssistGeracao::TextoComErros()},
                 {Verificacao::Cancelada, TRegrasAssistGeracao::TextoVerificacaoCancelada()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Drops the questions and queued answers of the previous turn, so that the second case
        // starts without leftovers.
        hooks().reset();
        TFoAssistGeracao& form = abre(c.v);
        digitaUF(QStringLiteral("SP"));
        clica("SpeedBtnNext");
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgVerificacao);
        clica("SpeedBtnNext");
        ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgErro);
        EXPECT_EQ(controle<QLabel>(&form, QStringLiteral("LErro"))->text(), c.texto);
        EXPECT_FALSE(controle<QLabel>(&form, QStringLiteral("LbPrimeiraParteErro"))->isVisible());
        EXPECT_EQ(botoes(), "---F");
        salvaTela(&form, c.v == Verificacao::ComErro ? QStringLiteral("TFoAssistGeracao_6_erros")
                                                     : QStringLiteral("TFoAssistGeracao_6_cancelada"));
        // The folder may exist or not; what counts is that it holds no file, since the write must
        // not start after a failed or cancelled verification.
        EXPECT_FALSE(QDir(m_padrao).exists() && !QDir(m_padrao).entryList(QDir::Files).isEmpty());
        // Nothing runs on the last page: Esc closes it, Cancel off or not, without a question.
        const auto perguntas = hooks().messages.size();
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(hooks().messages.size(), perguntas);
    }
}

TEST_F(FoAssistGeracao, AReceiptInTheStandardFolderStopsBeforeWriting) {
    ASSERT_TRUE(QDir().mkpath(m_padrao));
    // The receipt has the name of the declaration about to be written, with the extension in small
    // letters, so it must be found whatever the case.
    QFile recibo(QDir(m_padrao).filePath(kNome.chopped(3) + QStringLiteral("rec")));
    ASSERT_TRUE(recibo.open(QIODevice::WriteOnly));
    recibo.close();
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgErro);
    auto* primeira = controle<QLabel>(&form, QStringLiteral("LbPrimeiraParteErro"));
    EXPECT_TRUE(primeira->isVisible());
    // The message ends with the folder in which the receipt was found, after an empty line, so
    // that the user knows where to look.
    EXPECT_TRUE(primeira->text().endsWith(QStringLiteral("\n\n") + m_padrao + u'/'));
    EXPECT_FALSE(QFile::exists(QDir(m_padrao).filePath(kNome)));
    EXPECT_EQ(form.Resultado(), TArquivoZorv::ReciboExiste);
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_6_recibo"));
}

// A full disk while the wizard writes: the error page says what happened and
// what to do, in Portuguese, and no file is left in the folder.
TEST_F(FoAssistGeracao, AFullDiskEndsOnTheErrorPageSayingWhatToDo) {
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    {
        // The full disk lasts only for the click that writes; the block ends it before the page
        // and the folder are examined.
        const DiscoCheio cheio(m_padrao, 0);
        clica("SpeedBtnNext");
    }
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgErro);
    auto* erro = controle<QLabel>(&form, QStringLiteral("LErro"));
    EXPECT_TRUE(erro->isVisible());
    const QString texto = erro->text();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                 QDir::toNativeSeparators(QDir(m_padrao).filePath(kNome)) +
                                 QStringLiteral(": não há espaço livre suficiente no disco.")))
        << texto.toStdString();
    EXPECT_TRUE(
        texto.endsWith(QStringLiteral("Libere espaço em disco, ou escolha uma pasta em outro disco, e "
                                      "grave a declaração novamente.")))
        << texto.toStdString();
    EXPECT_EQ(botoes(), "---F");
    // Hidden files are listed as well, so that a temporary file with a leading dot would not go
    // unnoticed.
    EXPECT_TRUE(QDir(m_padrao).entryList(QDir::Files | QDir::Hidden).isEmpty());
    salvaTela(&form, QStringLiteral("TFoAssistGeracao_6_disco_cheio"));
}

TEST_F(FoAssistGeracao, CancelDuringTheWriteAnsweredYesLeavesNoFile) {
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    auto* gauge = controle<QProgressBar>(&form, QStringLiteral("Gauge1"));
    ASSERT_TRUE(gauge);
    bool perguntou = false;
    // The first progress of the write clicks Cancel, as a user would.
    QObject::connect(gauge, &QProgressBar::valueChanged, &form, [&] {
        if (perguntou || form.PaginaAtual != TRegrasAssistGeracao::PgGravacao)
            return;
        perguntou = true;
        salvaTela(&form, QStringLiteral("TFoAssistGeracao_4_gravacao"));
        hooks().answers.append(6);
        clica("SpeedBtnCancel");
    });
    clica("SpeedBtnNext");
    EXPECT_TRUE(perguntou);
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.last().text, TErro::FormataMensagem(Msg::ConfirmaCancelarGravacao, QString()));
    EXPECT_EQ(hooks().messages.last().caption, QStringLiteral("Cancelar"));
    // Here the wizard closes as rejected instead of stopping on the error page, and the code of
    // the interrupted write stays available in Resultado.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.Resultado(), TArquivoZorv::Interrompido);
    EXPECT_TRUE(QDir(m_padrao).entryList(QDir::Files).isEmpty());
}

// The whole delivery without fakes, on a program folder as it comes (no
// transmission settings made by hand): the stand-in transmitter checks the
// file the wizard wrote and signs its receipt; the receipt reads back and prints.
TEST_F(FoAssistGeracao, TheStandInSignsTheReceiptThatThenPrints) {
    ASSERT_TRUE(recibo::ChaveDefinida()) << "the shipped settings carry the receipt key";
    // Replaces the forwarding factory installed by SetUp; TearDown puts back the one saved before
    // either of them.
    FabricaTransmissorAtual() = CriaTransmissorSimulado;
    ASSERT_TRUE(
        folders::findCaseInsensitive(folders::programFolder(), QStringLiteral("vel-net.ini")).isEmpty());
    TFoAssistGeracao& form = abre();
    ateLocal(form);
    clica("SpeedBtnNext");
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgPergunta);
    auto* sim = controle<QRadioButton>(&form, QStringLiteral("RBSim"));
    QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(5, sim->height() / 2));
    // Taken on both sides of the click that transmits, so that the delivery time in the receipt
    // has to lie between them.
    const QDateTime antes = QDateTime::currentDateTime();
    clica("SpeedBtnNext");
    const QDateTime depois = QDateTime::currentDateTime();
    ASSERT_EQ(form.PaginaAtual, TRegrasAssistGeracao::PgTransmissao);
    auto* lista = controle<QListWidget>(&form, QStringLiteral("LbxResultado"));
    ASSERT_TRUE(lista && lista->count() == 1);
    EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toString(), QStringLiteral("20"));
    clica("SpeedBtnNext");
    ASSERT_TRUE(controle<QCheckBox>(&form, QStringLiteral("CkbImprimirRecibo"))->isChecked());
    clica("SpeedBtnFinish");
    ASSERT_TRUE(form.ImprimirRecibo());

    const QString arquivo = form.ArquivoGerado();
    ASSERT_TRUE(QFile::exists(NomeReciboDe(arquivo)));
    TExtratoDeclaracao extrato;
    ASSERT_TRUE(extrato.LeDeclaracao(arquivo));
    // The receipt is read against the extract of the declaration it belongs to, so the declaration
    // has to be parsed first.
    const TDadosRecibo dados = LeRecibo(NomeReciboDe(arquivo), extrato);
    ASSERT_EQ(dados.status, 0);
    const QDateTime entrega(QDate(dados.ano, dados.mes, dados.dia),
                            QTime(dados.hora, dados.minuto, dados.segundo));
    // The receipt has no fraction of a second, so whole seconds are compared; with milliseconds, a
    // delivery within the same second would seem to come before the start.
    EXPECT_GE(entrega.toSecsSinceEpoch(), antes.toSecsSinceEpoch());
    EXPECT_LE(entrega.toSecsSinceEpoch(), depois.toSecsSinceEpoch());
    // The control number is computed again from the declarant's number, the declaration's control
    // value and the delivery time, which ties the receipt to this file and this moment.
    EXPECT_EQ(dados.controle, recibo::NumeroControle(kNi, extrato.controle, entrega));
    QString numero = extrato.controle + TNumeroRecibo::CalculaDigitosRecibo(extrato.controle);
    // FormataRecibo changes the text in place, so numero holds the grouped form from here on.
    TNumeroRecibo::FormataRecibo(numero);
    EXPECT_EQ(extrato.recibo, numero);

    TRelatorioRecibo relatorio(extrato, dados);
    const auto paginas = relatorio.Paginas();
    ASSERT_EQ(paginas.size(), 2u);
    const QString segunda = paginas[1]->Textos().join(u'\n');
    EXPECT_TRUE(segunda.contains(numero)) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(dados.dataEntrega)) << segunda.toStdString();

    ImpressorasInstaladas impressoras;
    // Earlier steps may have left messages; clearing them makes the single closing message of the
    // printing countable.
    hooks().messages.clear();
    ImprimeRecibo({arquivo}, false, {});
    ASSERT_EQ(impressoras.falsas.trabalhos.size(), 1);
    EXPECT_EQ(impressoras.falsas.trabalhos[0].paginas, QList<int>({1, 2}));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Fim da Impressão."));

    // The print wizard's receipt page lists the transmitted file.
    TPesquisaDeclaracoes recibos;
    recibos.ModoPesquisa = TPesquisaDeclaracoes::Todas;
    recibos.SomenteComRecibo = true;
    recibos.Pesquisa();
    ASSERT_EQ(recibos.Linhas().size(), 1u);
    EXPECT_EQ(recibos.Linhas()[0].NomeArquivo, kNome);
}

TEST(TRegrasAssistGeracao, PathChecks) {
    QTemporaryDir temp;
    QFile arquivo(QDir(temp.path()).filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The media check is passed in as a function, so a read-only or absent medium can be tested
    // without one. The last case uses the real MidiaDe on the temporary folder.
    const auto normal = [](const QString&) { return TRegrasAssistGeracao::Midia{}; };
    const auto leitura = [](const QString&) { return TRegrasAssistGeracao::Midia{true, true}; };
    const auto ausente = [](const QString&) { return TRegrasAssistGeracao::Midia{false, false}; };
    const QString nova = QDir(temp.path()).filePath(QStringLiteral("a/b"));
    // The order of the cases matters: the folder a/b is accepted only at the end, and accepting it
    // creates it. The cases before stop at an empty name, a relative path, a doubled slash, a file
    // used as a folder, or the medium.
    const struct {
        QString caixa;
        TRegrasAssistGeracao::FnMidia midia;
        QString esperado;
    } casos[] = {
        {QStringLiteral("   "), normal, TRegrasAssistGeracao::TextoSemNome()},
        {QStringLiteral("relativa/pasta"), normal, TRegrasAssistGeracao::TextoUnidade()},
        {temp.path() + QStringLiteral("//x"), normal, TRegrasAssistGeracao::TextoCaminhoInvalido()},
        // Message 307 with the folder and the file in its way.
        {QDir(temp.path()).filePath(QStringLiteral("arquivo/sub")), normal,
         TextoPastaNaoCriada(QDir(temp.path()).filePath(QStringLiteral("arquivo/sub")),
                             arquivo.fileName() + QStringLiteral(" é um arquivo, não uma pasta"))},
        {nova, leitura, TRegrasAssistGeracao::TextoCd()},
        {nova, ausente, TRegrasAssistGeracao::TextoMidia(nova)},
        {nova + u'/', normal, QString()},
        {nova, TRegrasAssistGeracao::MidiaDe, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa.toStdString());
        EXPECT_EQ(TRegrasAssistGeracao::VerificaCaminho(c.caixa, c.midia), c.esperado);
    }
    // An accepted path exists afterwards, with both levels created, so the check is not free of
    // side effects.
    EXPECT_TRUE(QDir(nova).exists());
}

// DestinoGravacao turns the outcome of a write into the next page and its text. The text "falhou"
// is passed in all the cases of the table but appears only for a raised error and for code 238;
// 99, 100 and 102 have texts of their own.
TEST(TRegrasAssistGeracao, WhereTheWriteLeads) {
    const struct {
        bool erro;
        int codigo;
        int pagina;
        QString texto;
    } casos[] = {
        {false, 0, TRegrasAssistGeracao::PgPergunta, QString()},
        {true, 0, TRegrasAssistGeracao::PgErro, QStringLiteral("falhou")},
        // The folder chosen and what to do, not only the table's text.
        {false, 99, TRegrasAssistGeracao::PgErro,
         TErro::FormataMensagem(Msg::NaoHaEspacoDiscoSuficiente, QString()) +
             QStringLiteral(" (pasta /p/). Libere espaço nesse disco, ou escolha uma pasta em outro disco, e "
                            "grave a declaração novamente.")},
        {false, 102, TRegrasAssistGeracao::PgErro,
         TErro::FormataMensagem(Msg::GeracaoDeclaracaoFoiCancelada, QString())},
        // The writer's own text names the file and the system's cause.
        {false, 238, TRegrasAssistGeracao::PgErro, QStringLiteral("falhou")},
        {false, 100, TRegrasAssistGeracao::PgErro,
         TRegrasAssistGeracao::TextoReciboExiste() + QStringLiteral("\n\n/p/")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto d = TRegrasAssistGeracao::DestinoGravacao(c.erro, QStringLiteral("falhou"), c.codigo,
                                                             QStringLiteral("/p/"));
        EXPECT_EQ(d.pagina, c.pagina);
        EXPECT_EQ(d.texto, c.texto);
        // Only an existing receipt, code 100, shows the first part of the error page; the wizard
        // tests above see the same in the visibility of LbPrimeiraParteErro.
        EXPECT_EQ(d.primeiraParte, c.codigo == 100);
    }
    // Without the writer's text, the folder chosen, never a fixed one.
    const QString semCausa =
        TRegrasAssistGeracao::DestinoGravacao(false, QString(), 238, QStringLiteral("/p/")).texto;
    EXPECT_TRUE(semCausa.contains(QStringLiteral("na pasta /p/"))) << semCausa.toStdString();
    EXPECT_FALSE(semCausa.contains(QStringLiteral("Declaracoes Gravadas"))) << semCausa.toStdString();
}

} // namespace
} // namespace zorv::test
