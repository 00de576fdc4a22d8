// The import wizard driven through its controls, over real databases: the
// file page, whole runs, the conflict panel, cancelling, and the report.

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "ImportacaoHarness.h"
#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TArquivoI.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "import/ui/TPainelConflito.h"
#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoZorv.h"
#include "platform/hooks/TRitmoProgresso.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TRelatorioErrosImportacao.h"
#include "reports/TServicosRelatorio.h"
#include "shell/TPontosEntrada.h"
#include "app/JanelasPrograma.h"
#include "widgets/TWKZOpenDialogBox.h"
#include "support/Esperas.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv {
namespace {

using test::controle;
using test::hooks;

// Names a file in the wizard's own fixture folder. The RRA question test also uses
// importacao_completa.txt, which lies one folder up and is therefore named by its full path there.
QString fixture(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/assistente/") + QString::fromLatin1(nome);
}

// The recording hooks, with the events let through where the work asks for it.
class HooksAssistImportacao final : public test::HooksComEventos {
public:
    // Keeps the caption here and leaves the text and the answer to the shared recorder, whose
    // boolAnswers decide between "Sim" and "Não". Tests that expect a given caption clear
    // `legendas` first, since it gathers the captions of earlier runs as well.
    bool confirm(const QString& t, const QString& c) override {
        legendas << c;
        return hooks().confirm(t, c);
    }
    // Events go first and the callback after them, so the callback sees the state they left. A
    // click it makes through QTest is delivered before this returns, and the interrupted work
    // meets its effect as soon as it goes on.
    void pumpEvents() override {
        test::HooksComEventos::pumpEvents();
        if (aoBombear)
            aoBombear();
    }
    QStringList legendas;            // captions of the questions asked
    std::function<void()> aoBombear; // after each time the work let events through
};

// The preview stand-in: produces every page and keeps their texts.
class SaidaGravada final : public ISaidaRelatorio {
public:
    // The pages exist only after ProduzConjunto(), so it must come before Paginas(). The document
    // dies with this call; the texts are gathered into `textos` for the test to search later, and
    // `previas` tells how many previews were asked for.
    void Visualiza(TGeradorRelatorio& g) override {
        TDocumentoRelatorio doc(g);
        doc.ProduzConjunto();
        for (const PaginaPtr& p : doc.Paginas())
            textos += p->Textos();
        ++previas;
    }
    QString Imprime(TGeradorRelatorio&, const QString&) override { return {}; }
    QStringList textos;
    int previas = 0;
};

// Runs the modal wizard from within its own event loop: a driver passed to executa() clicks
// through the pages while the entry call is still blocked, and a repeating timer watches that the
// wizard does not stay up for good. The run's state lives in TServicoImportacao and not here, so
// tests call Libera() between two runs.
class AssistImportacaoTest : public test::ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        installUiHooks(&m_eventos);
        m_colecao = std::make_unique<TColecaoZorv>();
        // The deadline covers the whole test, not one wizard, so a test that opens several of them
        // shares it among all its runs.
        m_prazo = QDeadlineTimer(kPrazoAssistenteMs);
        m_guarda.setInterval(250);
        // A timer can watch a blocked test because the modal wizard and the panel's wait both run
        // event loops on this same thread; vigia() is called from inside them.
        QObject::connect(&m_guarda, &QTimer::timeout, [this] { vigia(); });
        m_guarda.start();
    }
    void TearDown() override {
        // The callback and the reader's clock may hold references to locals of the test body,
        // which are already gone at this point. Both are emptied before anything else can call
        // them, and the watch is stopped before the catalogue and the databases go.
        m_eventos.aoBombear = {};
        TArquivoI::SetaRelogio({});
        m_guarda.stop();
        m_colecao.reset();
        installUiHooks(&hooks());
        ImportacaoFixture::TearDown();
    }

    static QPushButton* botao(QWidget* w, const char* nome) {
        return controle<QPushButton>(w, QString::fromLatin1(nome));
    }
    static void clica(QWidget* w, const char* nome) {
        // Sends a real mouse click, unlike click() on the button. What is checked first is that
        // the button is not hidden within the wizard. A failed ASSERT returns from this helper
        // only, so the caller goes on.
        QPushButton* b = botao(w, nome);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisibleTo(w)) << nome << " is off";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QString texto(QWidget* w, const char* rotulo) {
        QLabel* l = controle<QLabel>(w, QString::fromLatin1(rotulo));
        return l ? l->text() : QString();
    }
    static bool avancarLigado(TFoAssistImportacao2010& w) {
        // The engine's flag and the button on screen must agree: Avançar counts as on only if the
        // flag is set and the button is shown. A false does not tell which of the two was missing.
        return w.Motor().AvancarHabilitado && botao(&w, "SpeedBtnNext")->isVisibleTo(&w);
    }

    // What the entry handed back. The count starts at -1, a value no count can have, so a run that
    // failed to write it would be noticed.
    struct Retorno {
        bool resultado = false;
        bool mostrar = false;
        int quantidade = -1;
        QString nomeLog;
        TFimImportacao fim;
    };
    // The entry with the wizard driven by `conduz` once it is up.
    Retorno executa(std::function<void(TFoAssistImportacao2010&)> conduz) {
        // The handler is set before the entry is called and runs once the window is up. `conduz`
        // is copied into it because it is used later, from the window's event loop.
        test::aoAbrirModal([conduz](QWidget* janela) {
            auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
            ASSERT_TRUE(w);
            conduz(*w);
            // A driver that a failed ASSERT cut short leaves the wizard open. Rejecting it lets
            // the blocked entry return, so the test fails instead of hanging.
            if (w->isVisible())
                w->reject();
        });
        Retorno r;
        // A recognisable old name: a clean run is expected to give it back unchanged.
        r.nomeLog = QStringLiteral("log anterior");
        r.resultado = ExecutaAssistenteImportacao(r.nomeLog, *m_colecao, r.mostrar, r.quantidade, r.fim);
        return r;
    }
    // File page -> declarant page -> the run, ending on the summary.
    static void ate_resumo(TFoAssistImportacao2010& w, const QString& arquivo, const QString& tela = {}) {
        // Setting the text is what makes the file page look at the file, so Avançar is ready for
        // the click that follows. When `tela` is given, it is the common beginning of the names of
        // three saved screens, one for each page.
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(arquivo);
        if (!tela.isEmpty())
            test::salvaTela(&w, tela + QStringLiteral("_arquivo"));
        clica(&w, "SpeedBtnNext");
        ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgDeclarante));
        // Layout changes are only posted when a page is filled. Delivering them here makes the
        // sizes below those of the finished page rather than of the one before it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The long natures and indicators wrap or elide: the wizard keeps its design size.
        EXPECT_LE(w.width(), 800);
        EXPECT_LE(w.height(), 520);
        if (!tela.isEmpty())
            test::salvaTela(&w, tela + QStringLiteral("_declarante"));
        // This one click carries the whole run: it returns when the import has ended, with any
        // conflict panel answered from inside it. The summary can therefore be checked on the next
        // line.
        clica(&w, "SpeedBtnNext");
        ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
        if (!tela.isEmpty())
            test::salvaTela(&w, tela + QStringLiteral("_resumo"));
    }
    QString bancoImportado() const {
        // Only the file name of the state's NomeBanco is kept and then placed in the test's own
        // folder. It reads the state of the last run, so it has to be called before Libera(); a
        // test that needs the path later stores it first.
        return caminho(QFileInfo(TServicoImportacao::EmUso().Inicia().NomeBanco).fileName());
    }

    // Bounds every wait of a wizard: a conflict panel that no one answers,
    // or a wizard still up long after the test began, fails the test and is
    // cancelled instead of hanging the run.
    void vigia() {
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
            if (!w || !w->isVisible())
                continue;
            // The panel's deadline is armed on the first tick that finds it waiting and disarmed
            // on the first that does not. With a tick every 250 ms and a limit of 60000 ms, a
            // panel left alone fails about a minute after it opened. Two panels that follow each
            // other between ticks count as one wait.
            if (!w->Painel().Aguardando())
                m_painelPrazo = QDeadlineTimer::Forever;
            else if (m_painelPrazo.isForever())
                m_painelPrazo = QDeadlineTimer(kPrazoPainelMs);
            // A deadline of Forever does not expire, so a wizard with no panel waiting can only
            // fail on the overall limit.
            const bool painelSemResposta = m_painelPrazo.hasExpired();
            const bool demorado = m_prazo.hasExpired();
            if (!painelSemResposta && !demorado)
                continue;
            ADD_FAILURE() << (painelSemResposta ? "the conflict panel waited with no one to answer"
                                                : "the wizard was still up long after the test began");
            // Both deadlines are set anew before the cancelling starts, so the same stuck wizard
            // is not reported again at the next tick while it closes.
            m_painelPrazo = QDeadlineTimer::Forever;
            m_prazo = QDeadlineTimer(kPrazoAssistenteMs);
            // The run is told to stop first, then Encerra() releases the panel's wait, and the
            // window is rejected last. Once the wait is over the run finds itself interrupted
            // instead of going on to the next record.
            TServicoImportacao::EmUso().Inicia().Interrompe();
            w->Painel().Encerra();
            w->reject();
        }
    }

    // File page -> declarant page.
    static void vaiAoDeclarante(TFoAssistImportacao2010& w, const QString& arquivo) {
        // For the tests that work on the declarant page themselves; ate_resumo() passes through it
        // without touching its controls.
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(arquivo);
        clica(&w, "SpeedBtnNext");
        ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgDeclarante));
    }
    // A whole run of `arquivo` answered nowhere, ending on Concluir, with
    // the run state freed; the declaration's database file.
    QString importa(const QString& arquivo) {
        // Meant for files that raise no conflict: with no one to answer a panel, the watch would
        // fail the test.
        EXPECT_TRUE(executa([&arquivo](TFoAssistImportacao2010& w) {
                        ate_resumo(w, arquivo);
                        clica(&w, "SpeedBtnFinish");
                    }).resultado);
        // The path comes from the run's state, so it is read before Libera() drops that state.
        const QString banco = bancoImportado();
        TServicoImportacao::EmUso().Libera();
        return banco;
    }
    // A copy of a fixture with `de` replaced by `para`.
    QString variante(const char* nome, const QByteArray& de, const QByteArray& para) {
        QFile origem(fixture(nome));
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
        QByteArray conteudo = origem.readAll();
        // Replacing a text that is not there would change nothing and quietly hand back the
        // original. This check makes a fixture that no longer holds `de` fail here and not in some
        // later comparison.
        EXPECT_TRUE(conteudo.contains(de));
        QFile f(caminho(QStringLiteral("variante_") + QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Every occurrence of `de` is replaced, so it must be long enough to match only what is
        // meant. The bytes reach the disk when `f` is destroyed on return, before the caller can
        // open the file.
        f.write(conteudo.replace(de, para));
        return f.fileName();
    }
    // Answers every conflict panel of the run with `opcao`.
    static std::unique_ptr<QTimer> respondePainel(TFoAssistImportacao2010& w, const char* opcao) {
        // The panel opens inside the click that runs the import, where the test itself is blocked;
        // a timer polling every 20 ms can still reach it. The caller must keep the returned
        // pointer for the whole run, because destroying it stops the answers. `opcao` is kept as a
        // bare pointer, so it has to outlive the timer, as a literal does.
        auto vigia = std::make_unique<QTimer>();
        vigia->setInterval(20);
        QObject::connect(vigia.get(), &QTimer::timeout, &w, [&w, opcao] {
            if (!w.Painel().Aguardando())
                return;
            controle<QRadioButton>(&w, QString::fromLatin1(opcao))->click();
            clica(&w, "SpeedBtnNext");
        });
        vigia->start();
        return vigia;
    }
    static QStringList itens(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    HooksAssistImportacao m_eventos;
    std::unique_ptr<TColecaoZorv> m_colecao;
    // A panel is answered within a few ticks of its answerer; a wizard runs a
    // few seconds. Both are far off on the busiest machine.
    static constexpr int kPrazoPainelMs = 60000;
    // Ten minutes for the test as a whole, against one minute for a single panel.
    static constexpr int kPrazoAssistenteMs = 600000;
    QTimer m_guarda;
    QDeadlineTimer m_prazo;
    // Forever stands for "no panel is being timed"; vigia() tests it with isForever() to know when
    // to start the clock.
    QDeadlineTimer m_painelPrazo{QDeadlineTimer::Forever};
};

// Name or first line -> (notice, Avançar, message).
TEST_F(AssistImportacaoTest, TheFilePageRecognisesTheLayoutFromTheFirstLine) {
    const auto escreve = [this](const char* nome, const QByteArray& conteudo) {
        QFile f(caminho(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    // The three layout cases show that the sixth field is judged together with the years: 7C2DE7J
    // passes with 2013 and 2012, even in small letters, and is refused with 2012 and 2011, where
    // 1A4MA1R passes. An empty first line or a file that does not exist raises no notice at this
    // stage and leaves Avançar on.
    struct Caso {
        QString nome;
        bool aviso;
        bool avancar;
        const char* mensagem; // beginning of the message shown, or empty
    } casos[] = {
        {QString(), false, false, ""},
        {caminho(QStringLiteral("*.txt")), false, false, ""},
        {QStringLiteral("COPIA.CMP"), false, false,
         "O arquivo selecionado é uma cópia de segurança. Utilize a opção ferramentas - cópia de segurança – "
         "restaurar: COPIA.CMP."},
        {QStringLiteral("base.dbk"), false, false, "*140"},
        {escreve("v3.txt", "zorv|2013|2012|n||7c2de7j|\r\n"), false, true, ""},
        {escreve("v0.txt", "ZORV|2012|2011|N||7C2DE7J|\r\n"), true, false, ""},
        {escreve("v2.txt", "ZORV|2012|2011|N||1A4MA1R|\r\n"), false, true, ""},
        {escreve("vazia.txt", "\r\nZORV|2013|\r\n"), false, true, ""},
        {caminho(QStringLiteral("nao_existe.txt")), false, true, ""},
    };
    TFoAssistImportacao2010 w(nullptr, *m_colecao);
    w.show();
    auto* ed = controle<QLineEdit>(&w, QStringLiteral("EdArquivo"));
    ASSERT_TRUE(ed);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        hooks().reset();
        // QLineEdit emits textChanged only when the text differs. Passing through another name
        // first makes each case a real change, even the first, whose empty name equals what the
        // edit holds at the start.
        ed->setText(QStringLiteral("x.txt"));
        ed->setText(c.nome);
        EXPECT_EQ(controle<QWidget>(&w, QStringLiteral("bgAnaliseInicial"))->isVisibleTo(&w), c.aviso);
        if (c.aviso) {
            EXPECT_EQ(texto(&w, "lbAnaliseInicial"),
                      QStringLiteral("O arquivo não obedece o leiaute definido pela QXA."));
            test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_leiaute_invalido"));
        }
        EXPECT_EQ(avancarLigado(w), c.avancar);
        const QString esperada = QString::fromUtf8(c.mensagem);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(hooks().messages.isEmpty());
        } else {
            ASSERT_EQ(hooks().messages.size(), 1);
            // An asterisk means that the text comes from the message catalogue with the file's
            // name in it. The rest of the entry is not read. Other entries hold the complete text
            // expected.
            if (esperada.startsWith(u'*'))
                EXPECT_EQ(hooks().messages[0].text, TErro::FormataMensagem(Msg::ExtensaoDbkEhCopia, c.nome));
            else
                EXPECT_EQ(hooks().messages[0].text, esperada);
            EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        }
    }
    // Avançar on a missing file asks to retry and stays.
    ed->setText(caminho(QStringLiteral("nao_existe.txt")));
    // Declines the retry, so the question comes once and the wizard stays on the file page.
    hooks().boolAnswers = {false};
    clica(&w, "SpeedBtnNext");
    EXPECT_EQ(hooks().retryCaptions.size(), 1);
    EXPECT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgArquivo));

    // Enter in the empty edit opens the search dialog.
    ed->clear();
    ed->setFocus();
    QString aberto;
    // Set before the key is pressed, since the key press does not return until the dialog has
    // closed. Rejecting the dialog chooses no file, which is why the page is still the same
    // afterwards.
    test::aoAbrirModal([&aberto](QWidget* janela) {
        aberto = QString::fromLatin1(janela->metaObject()->className());
        qobject_cast<QDialog*>(janela)->reject();
    });
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(aberto, QStringLiteral("zorv::TWKZOpenDialogBox"));
    EXPECT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgArquivo));
}

TEST_F(AssistImportacaoTest, ACleanImportStoresEverythingAndOffersNoReport) {
    const Retorno r = executa([](TFoAssistImportacao2010& w) {
        ate_resumo(w, fixture("limpo.txt"), QStringLiteral("FoAssistImportacao2010_limpo"));
        EXPECT_EQ(texto(&w, "LAlteracaoDados"), QStringLiteral("Dados da declaração para importação:"));
        EXPECT_EQ(texto(&w, "LbTotBenefAdic"), QStringLiteral("2"));
        EXPECT_EQ(texto(&w, "lbErros"), QStringLiteral("0"));
        EXPECT_FALSE(controle<QCheckBox>(&w, QStringLiteral("CheckMostrRel"))->isVisibleTo(&w));
        clica(&w, "SpeedBtnFinish");
    });
    EXPECT_TRUE(r.resultado);
    EXPECT_FALSE(r.mostrar);
    // With nothing refused there is no log to show: the count is 0 and the name given by executa()
    // comes back untouched.
    EXPECT_EQ(r.quantidade, 0);
    EXPECT_EQ(r.nomeLog, QStringLiteral("log anterior"));
    const auto itens =
        linhas(bancoImportado(), QStringLiteral("select E_NR_PF_PJ, VL_RENDIME_JAN from ZORV_ITENS "
                                                "order by E_NR_PF_PJ"));
    // Rows come in the order of the beneficiary's number, so the two amounts can be told apart by
    // position. The values arrive as texts with four decimals.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].value(1).toString(), QStringLiteral("1000.0000"));
    EXPECT_EQ(itens[1].value(1).toString(), QStringLiteral("2000.0000"));
}

TEST_F(AssistImportacaoTest, RunsEndingWithWarningsOrStoppedReportWhatTheyDid) {
    // A warning does not stop an import, while a file without its closing record stores nothing.
    // The count given back is not the number of errors on the summary: sem_fim.txt shows one error
    // and gives 0, avisos.txt shows none and gives 1.
    struct Caso {
        const char* arquivo;
        bool resultado;
        int quantidade;
        const char* adicionados;
        const char* erros;
        const char* avisos;
        const char* aviso; // the notice's first words
    } casos[] = {
        {"avisos.txt", true, 1, "1", "0", "1", "Foram encontrado(s) aviso(s)"},
        {"sem_fim.txt", false, 0, "0", "1", "0", "Foram encontrado(s) erro(s)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Drops the state of the turn before, so the counts on the summary belong to this file
        // alone.
        TServicoImportacao::EmUso().Libera();
        const Retorno r = executa([&c](TFoAssistImportacao2010& w) {
            ate_resumo(w, fixture(c.arquivo));
            EXPECT_EQ(texto(&w, "LbTotBenefAdic"), QString::fromLatin1(c.adicionados));
            EXPECT_EQ(texto(&w, "lbErros"), QString::fromLatin1(c.erros));
            EXPECT_EQ(texto(&w, "LbAvisos"), QString::fromLatin1(c.avisos));
            auto* caixa = controle<QCheckBox>(&w, QStringLiteral("CheckMostrRel"));
            EXPECT_TRUE(caixa->isVisibleTo(&w));
            // The box is already ticked when the summary opens. The driver leaves it as it is, and
            // the entry then answers that the report is to be shown.
            EXPECT_TRUE(caixa->isChecked());
            EXPECT_TRUE(controle<QLabel>(&w, QStringLiteral("lblMnsErro"))->isVisibleTo(&w));
            EXPECT_TRUE(texto(&w, "lblMnsErro").startsWith(QString::fromUtf8(c.aviso)))
                << texto(&w, "lblMnsErro").toStdString();
            clica(&w, "SpeedBtnFinish");
        });
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_TRUE(r.mostrar);
        EXPECT_EQ(r.quantidade, c.quantidade);
    }
}

// Cancelled before anything ran (file page, declarant page): the entry says
// nothing was imported, so the initial dialog opens no list after it.
TEST_F(AssistImportacaoTest, ACancelledWizardImportedNothing) {
    // On the second turn the file has been accepted and its declarant shown before the cancel, so
    // getting that far must still not count as an import.
    for (const bool declarante : {false, true}) {
        SCOPED_TRACE(declarante ? "declarant page" : "file page");
        TServicoImportacao::EmUso().Libera();
        const Retorno r = executa([declarante](TFoAssistImportacao2010& w) {
            if (declarante)
                vaiAoDeclarante(w, fixture("limpo.txt"));
            clica(&w, "SpeedBtnCancel");
        });
        EXPECT_FALSE(r.resultado);
        EXPECT_FALSE(r.mostrar);
    }
}

// A declaration already stored for the NI and year: the heading says so and
// the name, nature and indicators are the stored ones, not the file's, not to
// be changed; the other year of the list, where none exists, moves the run there.
TEST_F(AssistImportacaoTest, TheDeclarantPageOfAStoredDeclaration) {
    ASSERT_TRUE(executa([](TFoAssistImportacao2010& w) {
                    ate_resumo(w, fixture("limpo.txt"));
                    clica(&w, "SpeedBtnFinish");
                }).resultado);
    TServicoImportacao::EmUso().Libera();
    // The variant differs from the stored declaration in both name and nature, 3 in place of 0.
    // The name and nature expected below can therefore only have come from the database.
    const QString outro = variante("limpo.txt", "EMPRESA ACAO & CIA|0|", "OUTRO NOME LTDA|3|");
    const Retorno r = executa([&outro](TFoAssistImportacao2010& w) {
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(outro);
        clica(&w, "SpeedBtnNext");
        ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgDeclarante));
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_declarante_existente"));
        EXPECT_EQ(
            texto(&w, "LAlteracaoDados"),
            QStringLiteral("Já existe Zorv para o declarante no ano-calendário. As informações constantes do "
                           "registro (informações do declarante) serão desconsideradas."));
        EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("DENome"))->text(),
                  QStringLiteral("EMPRESA ACAO & CIA"));
        EXPECT_EQ(controle<QComboBox>(&w, QStringLiteral("CbTipoDeclar"))->currentText(),
                  QStringLiteral("Pessoa jurídica de direito privado"));
        for (QCheckBox* caixa : w.Caixas())
            EXPECT_FALSE(caixa->isEnabled()) << caixa->objectName().toStdString();
        auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoCalendario"));
        ASSERT_EQ(anos->count(), 2);
        EXPECT_EQ(anos->itemText(0), QStringLiteral("2012"));
        EXPECT_EQ(anos->itemText(1), QStringLiteral("2013"));
        // The run stands on 2012, the year stored by the first import; 2013 is the free year the
        // user could still move to.
        EXPECT_EQ(anos->currentIndex(), 0);
        EXPECT_TRUE(TServicoImportacao::EmUso().Inicia().DeclaracaoExistente);
        clica(&w, "SpeedBtnCancel");
    });
    EXPECT_FALSE(r.resultado);
}

// MiImportar's entry and report: an existing beneficiary summed, a refused one
// listed in the report, the other lines stored.
TEST_F(AssistImportacaoTest, AnExistingBeneficiarySummedAndARefusedLineReported) {
    RegistraJanelasPrograma(PontosEntrada());
    SaidaGravada saida;
    // The output is lent by address for as long as `usoSaida` lives. `saida` is declared before it
    // and so is destroyed after it.
    const TUsoRelatorios usoSaida{TServicosRelatorio{.Saida = &saida}};
    const auto fim = qScopeGuard([] { RemoveJanelasPrograma(PontosEntrada()); });
    ASSERT_TRUE(executa([](TFoAssistImportacao2010& w) {
                    ate_resumo(w, fixture("base_existente.txt"));
                    clica(&w, "SpeedBtnFinish");
                }).resultado);
    TServicoImportacao::EmUso().Libera();

    QStringList rotulos;
    QStringList somas;
    Retorno r;
    // The handler is set by hand, not through executa(), because this test opens the wizard by the
    // registered entry and later hands the entry's result to the registered report.
    test::aoAbrirModal([&](QWidget* janela) {
        auto& w = *qobject_cast<TFoAssistImportacao2010*>(janela);
        // Answers the panel from inside its wait.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!w.Painel().Aguardando())
                return;
            // Only the first panel is answered. If the run asked again, nobody would reply and the
            // fixture's watch would fail the test.
            vigia.stop();
            rotulos << texto(&w, "LbBenefJaConsta");
            // The panel shows what is stored, what the file brings and the two added up: 100,00
            // and 75,00 give 175,00.
            somas << controle<QLineEdit>(&w, QStringLiteral("DeRendAtual"))->text()
                  << controle<QLineEdit>(&w, QStringLiteral("DeRendArquivo"))->text()
                  << controle<QLineEdit>(&w, QStringLiteral("DeRendConsol"))->text();
            // No option is chosen yet, so the panel cannot be left by Avançar; the click on
            // RBComplementa is what turns it on.
            EXPECT_FALSE(avancarLigado(w));
            auto* abas = controle<QTabWidget>(&w, QStringLiteral("PageControl1"));
            for (int i = 0; i < abas->count(); ++i) {
                abas->setCurrentIndex(i);
                test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_Panel13_aba%1").arg(i + 1));
            }
            controle<QRadioButton>(&w, QStringLiteral("RBComplementa"))->click();
            clica(&w, "SpeedBtnNext");
        });
        vigia.start();
        ate_resumo(w, fixture("recusado_existente.txt"), QStringLiteral("FoAssistImportacao2010_conflito"));
        EXPECT_EQ(texto(&w, "LbDescartados"), QStringLiteral("1"));
        EXPECT_EQ(texto(&w, "LbTotBenefConsol"), QStringLiteral("1"));
        EXPECT_EQ(texto(&w, "LbTotBenefAdic"), QStringLiteral("1"));
        EXPECT_TRUE(controle<QCheckBox>(&w, QStringLiteral("CheckMostrRel"))->isChecked());
        clica(&w, "SpeedBtnFinish");
    });
    r.resultado =
        PontosEntrada().ExecutaAssistenteImportacao(r.nomeLog, *m_colecao, r.mostrar, r.quantidade, r.fim);
    EXPECT_TRUE(r.resultado);
    EXPECT_TRUE(r.mostrar);
    // The count is compared with the state's rejected records, so the state must not have been
    // freed since the run.
    EXPECT_EQ(r.quantidade, TServicoImportacao::EmUso().Inicia().RegistrosRejeitados);
    EXPECT_GT(r.quantidade, 0);
    ASSERT_EQ(rotulos.size(), 1);
    EXPECT_EQ(
        rotulos[0],
        QStringLiteral("O beneficiário CPF 012.345.678-90 já consta na base para o código de receita 0561."));
    EXPECT_EQ(somas,
              (QStringList{QStringLiteral("100,00"), QStringLiteral("75,00"), QStringLiteral("175,00")}));

    const auto itens = linhas(
        bancoImportado(), QStringLiteral("select E_NR_PF_PJ, VL_RENDIME_MAR, VL_RENDIME_JAN, VL_RENDIME_JUN "
                                         "from ZORV_ITENS order by E_NR_PF_PJ"));
    ASSERT_EQ(itens.size(), 2);
    // The columns after the number are March, January and June. The stored 100 lay in March; the
    // file added 50 there and 25 in June, which makes 150 and 25, together the 175,00 announced by
    // the panel. The second row is the new beneficiary, with 70 in January.
    EXPECT_EQ(itens[0].value(1).toString(), QStringLiteral("150.0000"));
    EXPECT_EQ(itens[0].value(3).toString(), QStringLiteral("25.0000"));
    EXPECT_EQ(itens[1].value(2).toString(), QStringLiteral("70.0000"));

    // `r.fim` was filled in by the entry and carries what the report needs about how the run
    // ended.
    PontosEntrada().RelatorioErrosImportacao(true, r.fim);
    EXPECT_EQ(saida.previas, 1);
    // The refused line's CPF: 11144477735 would have the right check digits, and this one ends in
    // 6.
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("11144477736")));
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("BPFDEC")));
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("Erro")));
}

// Cancelar while the panel waits: the stored item stays, the run stops.
TEST_F(AssistImportacaoTest, CancelarOnTheConflictPanelKeepsTheStoredItem) {
    ASSERT_TRUE(executa([](TFoAssistImportacao2010& w) {
                    ate_resumo(w, fixture("base_existente.txt"));
                    clica(&w, "SpeedBtnFinish");
                }).resultado);
    TServicoImportacao::EmUso().Libera();
    int perguntas = 0;
    const Retorno r = executa([&perguntas](TFoAssistImportacao2010& w) {
        QTimer vigia;
        vigia.setInterval(20);
        // The timer is left running after the first answer, so a second panel would raise
        // `perguntas` to 2.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!w.Painel().Aguardando())
                return;
            ++perguntas;
            // An option is ticked before cancelling, to show that Cancelar outweighs it: nothing
            // is added even though "add" was selected.
            controle<QRadioButton>(&w, QStringLiteral("RBComplementa"))->click();
            clica(&w, "SpeedBtnCancel");
            // The wait has ended by the time the click returns, though the import call that opened
            // the panel is still further down the stack.
            EXPECT_FALSE(w.Painel().Aguardando());
        });
        vigia.start();
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(fixture("recusado_existente.txt"));
        clica(&w, "SpeedBtnNext");
        // This click starts the import and comes back only after the timer has cancelled it from
        // inside, with the window already closed.
        clica(&w, "SpeedBtnNext");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(r.resultado);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(TServicoImportacao::EmUso().Inicia().Cancelado);
    // Firebird's "starting with" finds the beneficiary by the first nine digits. March would read
    // 150 had the sum been written; it still reads 100.
    const auto itens = linhas(bancoImportado(), QStringLiteral("select VL_RENDIME_MAR from ZORV_ITENS "
                                                               "where E_NR_PF_PJ starting with '012345678'"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].value(0).toString(), QStringLiteral("100.0000"));
}

// A file with RRA records over a declaration that already holds RRA data:
// the question, and "Não" writes nothing.
TEST_F(AssistImportacaoTest, TheRraQuestionAnsweredNoWritesNothing) {
    const QString completa = QStringLiteral(ZORV_FIXTURES_DIR "/import/importacao_completa.txt");
    ASSERT_TRUE(executa([&completa](TFoAssistImportacao2010& w) {
                    ate_resumo(w, completa);
                    clica(&w, "SpeedBtnFinish");
                }).resultado);
    const QString banco = bancoImportado();
    const auto contagem = [&banco] {
        // Both counts come in one row, selected from RDB$DATABASE, a Firebird system table with a
        // single row.
        return linhas(banco, QStringLiteral("select (select count(*) from RRA_ITEM), (select count(*) from "
                                            "ZORV_ITENS) from RDB$DATABASE"))
            .value(0);
    };
    const QVariantList antes = contagem();
    // The question depends on RRA data being stored already. Without any the rest of the test
    // would prove nothing, so it stops here.
    ASSERT_GT(antes.value(0).toInt(), 0);
    TServicoImportacao::EmUso().Libera();
    // Forgets the captions of the first import; the caption found later then belongs to the second
    // run.
    m_eventos.legendas.clear();
    hooks().boolAnswers = {false};
    const Retorno r = executa([&completa](TFoAssistImportacao2010& w) {
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(completa);
        clica(&w, "SpeedBtnNext");
        // The question comes inside this click. "Não" ends the run and closes the wizard, so there
        // is no summary to go through.
        clica(&w, "SpeedBtnNext");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(r.resultado);
    EXPECT_TRUE(m_eventos.legendas.contains(QStringLiteral("Aviso de Importação de RRA")));
    EXPECT_EQ(contagem(), antes);
}

// 2,600 beneficiaries with wrong check digits, two errors each: the analysis
// stops at 5,000 errors and nothing counts as imported.
TEST_F(AssistImportacaoTest, AnalysisStoppedAt5000ErrorsImportsNothing) {
    const QString arquivo = caminho(QStringLiteral("erros.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZORV|2013|2012|N||7C2DE7J|\r\n"
                "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                "IDREC|0561|\r\n");
        // Two errors for each of 2600 beneficiaries make 5200, so the limit of 5000 is reached
        // before the closing record is read.
        for (int i = 0; i < 2600; ++i) {
            const QString base = QString::number(100000000 + i);
            const QString certos = TNiContribuinte::CalculaDigitosNi(base);
            // Picks two digits that are certainly wrong: 00, unless those are the right ones, and
            // then 11. For the base 100000000 the right digits are 19, so 00 is written.
            const QString errados = certos == u"00" ? QStringLiteral("11") : QStringLiteral("00");
            f.write(QStringLiteral("BPFDEC|%1%2|BENEFICIARIO||\r\nRTRT|100|||||||||||||\r\n")
                        .arg(base, errados)
                        .toLatin1());
        }
        f.write("FIMZORV|\r\n");
    }
    const Retorno r = executa([&arquivo](TFoAssistImportacao2010& w) {
        ate_resumo(w, arquivo);
        EXPECT_EQ(texto(&w, "LbTotBenefAdic"), QStringLiteral("0"));
        EXPECT_EQ(texto(&w, "LbDescartados"), QStringLiteral("0"));
        // "At least", because the line that reaches the limit may bring more than one error with
        // it.
        EXPECT_GE(texto(&w, "lbErros").toInt(), 5000);
        EXPECT_TRUE(controle<QCheckBox>(&w, QStringLiteral("CheckMostrRel"))->isChecked());
        clica(&w, "SpeedBtnFinish");
    });
    EXPECT_FALSE(r.resultado);
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().MotivoFim, TMotivoFim::LimiteErros);
    // Either outcome will do: no database file at all, or one with no items. The existence test
    // comes first, so the query is not run on a file that is not there.
    EXPECT_FALSE(QFile::exists(bancoImportado()) &&
                 !linhas(bancoImportado(), QStringLiteral("select * from ZORV_ITENS")).isEmpty());
}

// While a file is analysed the window's events go through every few hundred
// lines, and a Cancelar click among them stops the run at the next line.
TEST_F(AssistImportacaoTest, CancelarDuringTheAnalysisStopsAtOnceWithoutFreezing) {
    const QString grande = caminho(QStringLiteral("grande.txt"));
    constexpr int kBeneficiarios = 3000;
    test::GeraArquivoBeneficiarios(grande, kBeneficiarios);
    // Taken before the wizard opens. Inicia() gives the state in use until Libera() is called, so
    // this reference follows the coming run and can still be read after the entry has returned.
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    QList<qint64> linhasDasVezes; // the line read at each time events went through
    qint64 linhaDoClique = -1;
    const Retorno r = executa([&](TFoAssistImportacao2010& w) {
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(grande);
        clica(&w, "SpeedBtnNext");
        // Set only now, so that events let through on the file page are not counted. What follows
        // are the pauses of the work started by the second click.
        m_eventos.aoBombear = [&] {
            linhasDasVezes << estado.LinhaAtual();
            if (linhasDasVezes.size() == 2)
                test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_analise"));
            // The click waits for the eighth pause: by then there are seven gaps between pauses to
            // measure, and the analysis must still be running.
            if (linhasDasVezes.size() == 8) {
                linhaDoClique = estado.LinhaAtual();
                QTest::mouseClick(botao(&w, "SpeedBtnCancel"), Qt::LeftButton);
            }
        };
        clica(&w, "SpeedBtnNext");
        // The lambda refers to the wizard, so it is emptied while the wizard still exists.
        m_eventos.aoBombear = {};
    });
    EXPECT_FALSE(r.resultado);
    // Also guards the loop below, which reads the first eight entries: the line of the click is
    // set only once the list has reached that size.
    ASSERT_GE(linhaDoClique, 0) << "the analysis let events through " << linhasDasVezes.size() << " times";
    // A frozen window would hold its events for the whole run.
    for (qsizetype i = 1; i < 8; ++i)
        EXPECT_LE(linhasDasVezes[i] - linhasDasVezes[i - 1], TRitmoProgresso::PassosPorVez)
            << "at time " << i;
    EXPECT_TRUE(estado.Cancelado);
    // The state is still that of the stopped run. A difference of 1 allows for the line that was
    // being read when the click came.
    EXPECT_LE(estado.LinhaAtual() - linhaDoClique, 1) << "lines read after the click";
}

// The header's special situation picks the year list and shows the event,
// not to be changed; such a file stores a declaration of that year.
TEST_F(AssistImportacaoTest, TheYearListAndTheEventFollowTheHeadersSpecialSituation) {
    // The type and the date are shown independently. The company's file shows a date with no type,
    // the person's shows both, and the plain file neither, staying on 2012 while the two special
    // ones start on 2013.
    struct Caso {
        const char* arquivo;
        int selecionado;        // in "2012", "2013"
        const char* tipoEvento; // shown, or null when its panel is hidden
        QDate data;             // shown, or invalid when its panel is hidden
    } casos[] = {
        {"limpo.txt", 0, nullptr, {}},
        {"especial.txt", 1, nullptr, QDate(2013, 3, 15)},
        {"especial_pf.txt", 1, "Encerramento de Espólio", QDate(2013, 2, 10)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        TServicoImportacao::EmUso().Libera();
        executa([&c](TFoAssistImportacao2010& w) {
            vaiAoDeclarante(w, fixture(c.arquivo));
            test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_declarante_") +
                                    QFileInfo(QString::fromLatin1(c.arquivo)).baseName());
            auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoCalendario"));
            EXPECT_EQ(itens(anos), (QStringList{QStringLiteral("2012"), QStringLiteral("2013")}));
            EXPECT_EQ(anos->currentIndex(), c.selecionado);
            EXPECT_TRUE(anos->isEnabled());
            // A valid date in the case stands for "the file has a special situation", so the same
            // condition decides the tick and the date panel.
            EXPECT_EQ(controle<QCheckBox>(&w, QStringLiteral("CBEspecial"))->isChecked(), c.data.isValid());
            EXPECT_EQ(controle<QWidget>(&w, QStringLiteral("PnTipoEvento"))->isVisibleTo(&w),
                      c.tipoEvento != nullptr);
            if (c.tipoEvento) {
                auto* tipo = controle<QComboBox>(&w, QStringLiteral("CbTipoEvento"));
                EXPECT_EQ(tipo->currentText(), QString::fromUtf8(c.tipoEvento));
                EXPECT_FALSE(tipo->isEnabled());
            }
            EXPECT_EQ(controle<QWidget>(&w, QStringLiteral("pnlDataEvento"))->isVisibleTo(&w),
                      c.data.isValid());
            if (c.data.isValid()) {
                auto* data = controle<QDateEdit>(&w, QStringLiteral("EdDataEvento"));
                EXPECT_EQ(data->date(), c.data);
                EXPECT_FALSE(data->isEnabled());
            }
            clica(&w, "SpeedBtnCancel");
        });
    }
    // The last case was cancelled, not finished; its state is dropped before a whole import
    // starts.
    TServicoImportacao::EmUso().Libera();
    const auto zorv =
        linhas(importa(fixture("especial.txt")), QStringLiteral("select AN_RETENCA, IN_ENCERRA from ZORVS"));
    ASSERT_EQ(zorv.size(), 1);
    EXPECT_EQ(zorv[0].value(0).toString(), QStringLiteral("2013"));
    EXPECT_EQ(zorv[0].value(1).toString(), QStringLiteral("1"));
}

// The other year of the list where a declaration is stored asks 301: "Não"
// keeps the run on its year and rebuilds the list around it, "Sim" moves the
// run to the stored declaration.
TEST_F(AssistImportacaoTest, PickingAYearThatHoldsADeclarationAsks301) {
    importa(fixture("limpo.txt")); // the declarant's 2012
    // importa() freed the state of its own run, so this is the new one that the wizard below will
    // use. Taking the reference earlier would have tied it to the freed run.
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    executa([&](TFoAssistImportacao2010& w) {
        vaiAoDeclarante(w, fixture("especial.txt"));
        auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoCalendario"));
        ASSERT_EQ(anos->currentIndex(), 1);
        // "Não" has to come first: it leaves the list on 2013 and enabled, ready for the second
        // turn, whereas "Sim" moves to 2012 and disables the list.
        struct Caso {
            bool sim;
            const char* ano;
            int selecionado;
        } casos[] = {{false, "2013", 1}, {true, "2012", 0}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.sim);
            hooks().reset();
            hooks().boolAnswers = {c.sim};
            m_eventos.legendas.clear();
            anos->setFocus();
            // A key press counts as the user's own choice and moves from item 1 to item 0. Both
            // turns need it to start on 2013, which the first one restores.
            QTest::keyClick(anos, Qt::Key_Up); // the user picks "2012"
            EXPECT_EQ(m_eventos.legendas, QStringList{QStringLiteral("Alterar ano-calendário")});
            EXPECT_EQ(hooks().confirmations, QStringList{TErro::FormataMensagem(Msg::JaExisteZorvNoAno, {})});
            EXPECT_EQ(estado.AnoCalendario, QString::fromLatin1(c.ano));
            // Only after "Sim" is the run on a stored declaration; the heading and the disabled
            // list below follow from the same answer.
            EXPECT_EQ(estado.DeclaracaoExistente, c.sim);
            EXPECT_EQ(itens(anos), (QStringList{QStringLiteral("2012"), QStringLiteral("2013")}));
            EXPECT_EQ(anos->currentIndex(), c.selecionado);
            EXPECT_EQ(anos->isEnabled(), !c.sim);
            EXPECT_EQ(texto(&w, "LAlteracaoDados").startsWith(QStringLiteral("Já existe Zorv")), c.sim);
        }
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_declarante_ano_existente"));
        clica(&w, "SpeedBtnCancel");
    });
}

// A person's health-plan box goes with notarial services, and what the boxes
// say is what the declaration stores.
TEST_F(AssistImportacaoTest, APersonsHealthPlanBoxFollowsNotarialServices) {
    // Works through the pair of boxes twice: once to see the dependent one cleared, and again to
    // leave both ticked for the import.
    const Retorno r = executa([](TFoAssistImportacao2010& w) {
        vaiAoDeclarante(w, fixture("pf.txt"));
        auto* notarial = controle<QCheckBox>(&w, QStringLiteral("CBNotarial"));
        auto* plano = controle<QCheckBox>(&w, QStringLiteral("CBPlanoSaude"));
        ASSERT_TRUE(notarial->isVisibleTo(&w));
        ASSERT_TRUE(plano->isVisibleTo(&w));
        EXPECT_FALSE(notarial->isChecked());
        EXPECT_FALSE(plano->isEnabled());
        notarial->click();
        EXPECT_TRUE(plano->isEnabled());
        plano->click();
        EXPECT_TRUE(plano->isChecked());
        notarial->click(); // unticking it unticks the health plan
        EXPECT_FALSE(plano->isChecked());
        EXPECT_FALSE(plano->isEnabled());
        // The state must be cleared too, not just the box on screen, since the state is what the
        // import goes by.
        EXPECT_FALSE(TServicoImportacao::EmUso().Inicia().IndicadorPlanoSaude);
        notarial->click();
        plano->click();
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_declarante_pf"));
        clica(&w, "SpeedBtnNext");
        ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
        clica(&w, "SpeedBtnFinish");
    });
    EXPECT_TRUE(r.resultado);
    const auto zorv =
        linhas(bancoImportado(), QStringLiteral("select IN_SERVICONOTARIAL, IN_PLANOSAUDE from ZORVS"));
    // The values come from the second round of clicks, so the clearing in between has left no
    // trace in what is stored.
    ASSERT_EQ(zorv.size(), 1);
    EXPECT_EQ(zorv[0].value(0).toInt(), 1);
    EXPECT_EQ(zorv[0].value(1).toInt(), 1);
}

// Another establishment of the company holds a declaration of nature 0 for
// the year: leaving the declarant page gives 186 and builds the page again.
TEST_F(AssistImportacaoTest, AnotherEstablishmentOfNatureZeroGives186) {
    // Stores the same declaration under establishment 0002 of root 11222333. The file opened below
    // is that of establishment 0001, so it finds no declaration of its own but one of its company.
    importa(variante("limpo.txt", "11222333000181", "11222333000262"));
    const Retorno r = executa([](TFoAssistImportacao2010& w) {
        vaiAoDeclarante(w, fixture("limpo.txt"));
        // The conflict is already known when the page is built; the message waits until the user
        // tries to leave it.
        EXPECT_TRUE(w.NaturezaDivergente());
        hooks().reset();
        clica(&w, "SpeedBtnNext");
        EXPECT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgDeclarante));
        ASSERT_EQ(hooks().messages.size(), 1);
        // This wizard quotes the declarant's complete formatted CNPJ, where the earlier-year
        // wizard quotes only the root.
        EXPECT_EQ(hooks().messages[0].text, TErro::FormataMensagem(Msg::MaisDeUmaDeclaracaoMesmoCnpj,
                                                                   QStringLiteral("11.222.333/0001-81")));
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("DENome"))->text(),
                  QStringLiteral("EMPRESA ACAO & CIA"));
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_declarante_186"));
        clica(&w, "SpeedBtnCancel");
    });
    EXPECT_FALSE(r.resultado);
    // The state of the cancelled run can still be read here, since nothing has freed it.
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().BeneficiariosAdicionados, 0);
}

// A rectifying file over a stored first delivery: 22 for a company, 23 for a
// person, as a notice; the import goes on.
TEST_F(AssistImportacaoTest, ARectifyingFileOverAStoredOriginalGives22Or23) {
    // The last column is the number of beneficiaries expected to be replaced: each one in the file
    // meets its stored counterpart from the first import, two for the company and one for the
    // person.
    struct Caso {
        const char* arquivo;
        int mensagem;
        const char* substituidos;
    } casos[] = {{"limpo.txt", 22, "2"}, {"pf.txt", 23, "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        importa(fixture(c.arquivo));
        // The variant differs from the stored file only in the header's N turned to S, which is
        // what makes it a rectifying one.
        const QString retificadora = variante(c.arquivo, "|2012|N||", "|2012|S||");
        const Retorno r = executa([&](TFoAssistImportacao2010& w) {
            // The notice comes on the way to the declarant page, so the recorder is emptied before
            // that step and not after it.
            hooks().reset();
            vaiAoDeclarante(w, retificadora);
            ASSERT_EQ(hooks().messages.size(), 1);
            EXPECT_EQ(hooks().messages[0].text, TErro::FormataMensagem(c.mensagem, {}));
            EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
            // Must be a named variable: an unnamed result would be destroyed at the end of the
            // line and no panel would be answered.
            const auto painel = respondePainel(w, "RBSubstitui");
            clica(&w, "SpeedBtnNext");
            ASSERT_EQ(w.PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
            EXPECT_EQ(texto(&w, "LbTotBenefSubs"), QString::fromLatin1(c.substituidos));
            clica(&w, "SpeedBtnFinish");
        });
        EXPECT_TRUE(r.resultado);
        TServicoImportacao::EmUso().Libera();
    }
}

// Cancelar while the import stores: the run stops at once, the wizard
// closes, the entry answers false and the rest of the file is not stored.
TEST_F(AssistImportacaoTest, CancelarDuringTheImportStopsAtOnce) {
    const QString grande = caminho(QStringLiteral("grande.txt"));
    constexpr int kBeneficiarios = 4000;
    test::GeraArquivoBeneficiarios(grande, kBeneficiarios);
    // The reader's clock is always late: events go through at every look at it.
    qint64 agora = 0;
    // Each look at the clock moves it on by one whole interval, so the reader finds the time for
    // events has come at each look, whatever the machine's speed. TearDown takes this clock away
    // again, since it refers to a local.
    TArquivoI::SetaRelogio([&agora] { return agora += TArquivoI::kIntervaloEventosMs; });
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    qint64 linhaDoClique = -1;
    int guardadosNoClique = -1;
    const Retorno r = executa([&](TFoAssistImportacao2010& w) {
        vaiAoDeclarante(w, grande);
        // Waits until 400 of the 4000 beneficiaries are stored, so the click falls in the storing
        // and not in the analysis before it. Once the line is noted, the first condition keeps
        // later pauses from clicking again.
        m_eventos.aoBombear = [&] {
            // A tenth of the beneficiaries stored.
            if (linhaDoClique >= 0 || estado.BeneficiariosAdicionados < kBeneficiarios / 10)
                return;
            test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_importacao"));
            linhaDoClique = estado.LinhaAtual();
            guardadosNoClique = estado.BeneficiariosAdicionados;
            QTest::mouseClick(botao(&w, "SpeedBtnCancel"), Qt::LeftButton);
        };
        clica(&w, "SpeedBtnNext");
        m_eventos.aoBombear = {};
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(r.resultado);
    ASSERT_GE(linhaDoClique, 0) << "the import was never seen storing";
    EXPECT_TRUE(estado.Cancelado);
    // The reader may finish the line in hand, and the count below may grow by the one beneficiary
    // that line completes.
    EXPECT_LE(estado.LinhaAtual() - linhaDoClique, 1) << "lines read after the click";
    EXPECT_LE(estado.BeneficiariosAdicionados - guardadosNoClique, 1);
    // The file may be missing after a cancelled run. If it is there, it must hold fewer items than
    // the source has beneficiaries.
    if (QFile::exists(bancoImportado())) {
        EXPECT_LT(valor(bancoImportado(), QStringLiteral("select count(*) from ZORV_ITENS")).toInt(),
                  kBeneficiarios);
    }
}

// A file of RRA records, then a second one with one RRA amount changed over
// them: the question, "Não" writes nothing and the entry answers false,
// "Sim" imports the changed record.
TEST_F(AssistImportacaoTest, RraRecordsAndTheQuestionBeforeImportingMoreOverThem) {
    const Retorno primeira = executa([](TFoAssistImportacao2010& w) {
        ate_resumo(w, fixture("rra.txt"), QStringLiteral("FoAssistImportacao2010_rra"));
        EXPECT_EQ(texto(&w, "lbRRADec"), QStringLiteral("1"));
        EXPECT_EQ(texto(&w, "lbRRAProc"), QStringLiteral("1"));
        EXPECT_EQ(texto(&w, "lbErros"), QStringLiteral("0"));
        clica(&w, "SpeedBtnFinish");
    });
    ASSERT_TRUE(primeira.resultado);
    // Noted before the loop frees the state, because the path could not be worked out from it
    // afterwards.
    const QString banco = bancoImportado();
    const auto rras = [&banco] {
        return valor(banco, QStringLiteral("select count(*) from RRA_ITEM")).toInt();
    };
    const int base = rras();
    ASSERT_GT(base, 0);
    // The one amount changed makes a record that differs from the stored one. It is therefore
    // added as new, not taken for the same record.
    const QString outra = variante("rra.txt", "RTRT|||30000|", "RTRT|||40000|");
    // "Não" comes first and leaves the database alone, so both turns are measured against the same
    // starting count: 0 more, then 1 more.
    struct Caso {
        bool sim;
        int novos;
    } casos[] = {{false, 0}, {true, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sim);
        TServicoImportacao::EmUso().Libera();
        m_eventos.legendas.clear();
        hooks().reset();
        hooks().boolAnswers = {c.sim};
        const Retorno r = executa([&](TFoAssistImportacao2010& w) {
            // Keeps what is stored if a conflict panel opens, so the RRA record is the only thing
            // that can raise the count.
            const auto painel = respondePainel(w, "RBManter");
            vaiAoDeclarante(w, outra);
            clica(&w, "SpeedBtnNext");
            // After "Não" the wizard has closed itself within the click; after "Sim" it is on the
            // summary and still has to be finished.
            EXPECT_EQ(w.isVisible(), c.sim);
            if (c.sim) {
                EXPECT_EQ(texto(&w, "lbRRADec"), QStringLiteral("1"));
                clica(&w, "SpeedBtnFinish");
            }
        });
        EXPECT_EQ(r.resultado, c.sim);
        EXPECT_TRUE(m_eventos.legendas.contains(QStringLiteral("Aviso de Importação de RRA")));
        EXPECT_EQ(rras(), base + c.novos);
    }
}

// "Mascara" is written on an accepted name in the edit; the search dialog
// opens on "Diretorio" with the type of "Mascara"; when the wizard closes
// "Diretorio" takes the folder of the file chosen in the dialog.
TEST_F(AssistImportacaoTest, TheFilePageReadsAndWritesTheImportSettings) {
    const QString secao = QStringLiteral("Importacao");
    {
        // Gives "Diretorio" a known folder before the wizard exists. Nothing is on disk until
        // Salva(), and the block ends the object's life before the wizard reads the settings by
        // itself.
        TArquivoIni ini = TArquivoIni::Programa();
        ini.GravaTexto(secao, QStringLiteral("Diretorio"), m_dados);
        ASSERT_TRUE(ini.Salva());
    }
    const QString escolhido = fixture("limpo.txt");
    int mascaraEscrita = -1;
    int tipoAberto = -1;
    QString pastaAberta;
    executa([&](TFoAssistImportacao2010& w) {
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(escolhido);
        // Read while the wizard is open, straight after the text was set, because the value is
        // overwritten a few lines further on. A missing key would give -1.
        mascaraEscrita = TArquivoIni::Programa().LeInteiro(secao, QStringLiteral("Mascara"), -1);
        {
            // Puts 1 in place of the 0 just written, so the type with which the dialog opens can
            // only have come from the settings file.
            TArquivoIni ini = TArquivoIni::Programa();
            ini.GravaInteiro(secao, QStringLiteral("Mascara"), 1);
            ASSERT_TRUE(ini.Salva());
        }
        // A second handler, set from inside the first one's window, for the dialog that
        // SpeedButton1 opens over the wizard.
        test::aoAbrirModal([&](QWidget* janela) {
            auto* d = qobject_cast<TWKZOpenDialogBox*>(janela);
            ASSERT_TRUE(d);
            tipoAberto = d->FilterIndex;
            pastaAberta = d->InitialDir;
            test::salvaTela(d, QStringLiteral("FoAssistImportacao2010_dialogo"));
            controle<QLineEdit>(d, QStringLiteral("EdNomeArquivo"))->setText(escolhido);
            QTest::mouseClick(controle<QPushButton>(d, QStringLiteral("BtOk")), Qt::LeftButton);
        });
        clica(&w, "SpeedButton1");
        EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->text(), escolhido);
        EXPECT_TRUE(avancarLigado(w));
        // The wizard is cancelled, not finished, and the folder is expected in the settings all
        // the same.
        clica(&w, "SpeedBtnCancel");
    });
    EXPECT_EQ(mascaraEscrita, 0);
    EXPECT_EQ(tipoAberto, 1);
    EXPECT_EQ(pastaAberta, m_dados);
    EXPECT_EQ(TArquivoIni::Programa().LeTexto(secao, QStringLiteral("Diretorio"), QString()),
              QFileInfo(escolhido).absolutePath());
}

// "Manter o atual" applied to all: one question for the whole run, and every
// stored item as it was.
TEST_F(AssistImportacaoTest, KeepForAllAsksOnceAndKeepsEveryStoredItem) {
    // Importing the same file twice makes both of its beneficiaries conflict, so one question must
    // serve for two items.
    importa(fixture("limpo.txt"));
    int perguntas = 0;
    const Retorno r = executa([&perguntas](TFoAssistImportacao2010& w) {
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!w.Painel().Aguardando())
                return;
            ++perguntas;
            controle<QRadioButton>(&w, QStringLiteral("RBManter"))->click();
            // click() toggles the box, so this counts on finding it unticked when the panel opens.
            controle<QCheckBox>(&w, QStringLiteral("CBTodosReg"))->click();
            clica(&w, "SpeedBtnNext");
        });
        vigia.start();
        ate_resumo(w, fixture("limpo.txt"));
        for (const char* rotulo : {"LbTotBenefAdic", "LbTotBenefSubs", "LbTotBenefConsol"})
            EXPECT_EQ(texto(&w, rotulo), QStringLiteral("0")) << rotulo;
        EXPECT_EQ(texto(&w, "LbTotBenefMant"), QStringLiteral("2"));
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao2010_mantidos"));
        clica(&w, "SpeedBtnFinish");
    });
    // The entry answers true although nothing was written: keeping what is stored is a completed
    // import.
    EXPECT_TRUE(r.resultado);
    EXPECT_EQ(perguntas, 1);
    const auto itens = linhas(bancoImportado(), QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS "
                                                               "order by E_NR_PF_PJ"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].value(0).toString(), QStringLiteral("1000.0000"));
    EXPECT_EQ(itens[1].value(0).toString(), QStringLiteral("2000.0000"));
}

// The question waits in the event loop, asleep until something happens: it
// is answered the first time the loop goes to sleep, which a busy wait never
// does.
TEST(PainelConflitoTest, TheWaitSleepsInsteadOfSpinning) {
    // The panel is tried alone, without the wizard or its fixture; three empty items are enough
    // for a question to be shown.
    TZorv zorv;
    TZorvItem atual(&zorv, &zorv), importado(&zorv, &zorv), soma(&zorv, &zorv);
    TPainelConflito painel;
    painel.show();
    bool adormeceu = false;
    bool respondida = false;
    const auto responde = [&] {
        // Two callers may get here, the sleeping signal and the time limit. Only the first
        // answers; the second would find no question waiting.
        if (respondida)
            return;
        respondida = true;
        painel.findChild<QRadioButton*>(QStringLiteral("RBSubstitui"))->click();
        painel.findChild<QCheckBox*>(QStringLiteral("CBTodosReg"))->setChecked(true);
        EXPECT_TRUE(painel.Confirma());
    };
    QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance();
    ASSERT_TRUE(despachante);
    const QMetaObject::Connection dormindo =
        QObject::connect(despachante, &QAbstractEventDispatcher::aboutToBlock, &painel, [&] {
            // The loop may also sleep when no question is up, and may sleep more than once; only
            // the first time during the wait counts.
            if (!painel.Aguardando() || adormeceu)
                return;
            adormeceu = true;
            // The answer is queued, not given from inside the signal, so it arrives as an ordinary
            // event after the loop has been woken.
            QTimer::singleShot(0, &painel, responde);
        });
    // Only a wait that never sleeps gets here.
    QTimer::singleShot(test::kPrazoMs, &painel, responde);
    const TRespostaConflito r = painel.Pergunta(QStringLiteral("rótulo"), atual, importado, soma);
    QObject::disconnect(dormindo);
    EXPECT_TRUE(adormeceu) << "the wait never let the thread sleep";
    EXPECT_EQ(r.Acao, TAcaoConflito::Substituir);
    EXPECT_TRUE(r.Todos);
}

TEST(PainelConflitoTest, NoChoiceIsRefusedAndCancelKeeps) {
    TZorv zorv;
    TZorvItem atual(&zorv, &zorv), importado(&zorv, &zorv), soma(&zorv, &zorv);
    TPainelConflito painel;
    // These two tests do not use the fixture, so messages left by an earlier test are cleared
    // here.
    hooks().reset();
    // A timer of zero fires at the first turn of the event loop, which is the panel's own wait, so
    // the question is already up when this runs.
    QTimer::singleShot(0, &painel, [&] {
        // With no option chosen, Confirma() shows the message and returns false, and the question
        // stays open for another try.
        EXPECT_FALSE(painel.Confirma());
        EXPECT_TRUE(painel.Aguardando());
        painel.findChild<QRadioButton*>(QStringLiteral("RBComplementa"))->click();
        painel.Encerra(); // Esc or Cancelar: keep, whatever was ticked
    });
    const TRespostaConflito r = painel.Pergunta(QStringLiteral("x"), atual, importado, soma);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Uma das opções de importação deve ser selecionada."));
    EXPECT_EQ(r.Acao, TAcaoConflito::Manter);
    EXPECT_FALSE(r.Todos);
    EXPECT_FALSE(painel.Aguardando());
}

} // namespace
} // namespace zorv
