// The earlier-year wizard driven through its buttons: text files of the
// older layout straight to the declarant page, recorded declarations
// expanded first (done, cancelled, failed), the leave checks and the
// summary of an import that stores nothing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "ImportacaoHarness.h"
#include "import/ui/TFoAssistImportacao.h"
#include "import/ui/TZorvGridImpDecl.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "platform/compressao/TCompressao.h"
#include "shell/TPontosEntrada.h"
#include "app/JanelasPrograma.h"
#include "support/Telas.h"

namespace zorv {
namespace {

using test::controle;
using test::hooks;
using F = TFoAssistImportacao;

QString fixtureAntigo(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/antigo/") + QString::fromLatin1(nome);
}

// The recording hooks; each event pump runs `aoBombear` first.
class HooksBombeados final : public test::HooksRepassados {
public:
    // The callback runs in the middle of whatever work asked for events, before the shared
    // recorder is told of the pump. That lets a test act while an expansion is under way. An empty
    // callback is skipped, because calling an empty std::function would throw.
    void pumpEvents() override {
        if (aoBombear)
            aoBombear();
        hooks().pumpEvents();
    }
    // Belongs to the fixture and so outlives the wizard of a test body. A test whose lambda
    // captures its wizard by reference has to empty this before that wizard goes away.
    std::function<void()> aoBombear;
};

// While a test runs, the installed hooks are m_hooks, yet messages and questions are still read
// through hooks().
class AssistImportacaoAntigoTest : public test::ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        installUiHooks(&m_hooks);
        m_colecao = std::make_unique<TColecaoZorv>();
    }
    void TearDown() override {
        m_colecao.reset();
        // The hooks are installed by address. Putting the shared recorder back here keeps a
        // destroyed m_hooks from remaining installed once the fixture object is gone.
        installUiHooks(&hooks());
        ImportacaoFixture::TearDown();
    }

    static void clica(F& w, const char* nome) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the page afterwards. The enabled check matters because QAbstractButton::click() does
        // nothing on a disabled button, and the mistake would then surface several steps later.
        auto* b = controle<QPushButton>(&w, QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << nome << " is off";
        b->click();
    }
    static QString texto(F& w, const char* nome) {
        // A label that is not found gives an empty text, so it fails the caller's comparison
        // instead of crashing the run.
        auto* l = controle<QLabel>(&w, QString::fromLatin1(nome));
        return l ? l->text() : QString();
    }
    // Page 1 -> page 2 with the file named, then Avançar.
    static void escolhe(F& w, const QString& arquivo) {
        // Expects a wizard still on its introduction. Setting the edit's text emits textChanged,
        // so the page judges the name before the second click. The page reached is left to the
        // caller, since it may be the declarant page, the error page or a wizard already closed.
        clica(w, "BtnAvancar");
        ASSERT_EQ(w.PaginaAtual, int(F::EsArquivo));
        controle<QLineEdit>(&w, QStringLiteral("EdArquivo"))->setText(arquivo);
        clica(w, "BtnAvancar");
    }
    // A recorded declaration: `texto` in an archive of one member.
    QString gravada(const QString& nome, const QByteArray& texto) {
        // Each call writes the same fonte.txt, since opening for writing truncates it; only the
        // archive's name varies. The archives made by earlier calls are separate files and stay
        // usable.
        const QString fonte = caminho(QStringLiteral("fonte.txt"));
        QFile f(fonte);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        // Flushes the buffered bytes to disk before the compressor is given the file by name.
        f.close();
        compressao::TCompressao c;
        EXPECT_TRUE(c.AdicionaArquivo(fonte));
        const QString destino = caminho(nome);
        EXPECT_EQ(c.Comprimir(destino), compressao::Concluido);
        return destino;
    }

    HooksBombeados m_hooks;
    std::unique_ptr<TColecaoZorv> m_colecao;
    QString m_log;
};

TEST_F(AssistImportacaoAntigoTest, ATextFileGoesToTheDeclarantPageAndEndsWithNothingImported) {
    F w(nullptr, *m_colecao, m_log);
    w.show();
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_introducao"));
    EXPECT_FALSE(controle<QPushButton>(&w, QStringLiteral("BtnRetornar"))->isEnabled());
    clica(w, "BtnAvancar");
    auto* ed = controle<QLineEdit>(&w, QStringLiteral("EdArquivo"));
    // A backup archive is refused with its message; Avançar stays off.
    hooks().reset();
    // The name alone is enough: the test creates no such file, and the message comes on the change
    // of text, before any click on Avançar.
    ed->setText(QStringLiteral("COPIA.CMP"));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              TErro::FormataMensagem(Msg::ArquivoEhCopiaSeguranca, QStringLiteral("COPIA.CMP")));
    EXPECT_FALSE(controle<QPushButton>(&w, QStringLiteral("BtnAvancar"))->isEnabled());
    ed->setText(fixtureAntigo("pj_2006.txt"));
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_arquivo"));
    clica(w, "BtnAvancar");
    ASSERT_EQ(w.PaginaAtual, int(F::EsDeclarante));
    EXPECT_FALSE(w.Gravado());
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_declarante"));

    EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("DENome"))->text(),
              QStringLiteral("EMPRESA ANTIGA LTDA"));
    EXPECT_EQ(
        texto(w, "LAlteracaoDados"),
        QStringLiteral("Altere, se for o caso, o Nome/nome empresarial e indique o ano-calendário para a "
                       "importação."));
    auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoRet"));
    // Newest year first, and none selected: the year must be the user's own choice, which the
    // first case below relies on. The format year 2006 comes from the file and is not among those
    // offered.
    ASSERT_EQ(anos->count(), 2);
    EXPECT_EQ(anos->itemText(0), QStringLiteral("2011"));
    EXPECT_EQ(anos->itemText(1), QStringLiteral("2010"));
    EXPECT_EQ(anos->currentIndex(), -1);
    EXPECT_EQ(w.AnoFormato(), QStringLiteral("2006"));
    // The preview holds the two value records (types 2 and 8), not the type 3.
    auto* grade = w.findChild<TZorvGridImpDecl*>();
    ASSERT_TRUE(grade);
    // Cells are addressed as column, then row. Column 1 holds the record type: "2" in row 1 and
    // "8" in row 2, so the empty cell in row 3 shows that no third record was taken in.
    EXPECT_EQ(grade->Celulas().Celula(1, 1), QStringLiteral("2"));
    EXPECT_EQ(grade->Celulas().Celula(7, 1), QStringLiteral("1500,00"));
    EXPECT_EQ(grade->Celulas().Celula(1, 2), QStringLiteral("8"));
    EXPECT_EQ(grade->Celulas().Celula(3, 2), QStringLiteral("3208"));
    EXPECT_TRUE(grade->Celulas().Celula(1, 3).isEmpty());

    // Leaving the page: no year, no name, no nature.
    auto* nome = controle<QLineEdit>(&w, QStringLiteral("DENome"));
    auto* natureza = controle<QComboBox>(&w, QStringLiteral("CbTipoDeclar"));
    // Each case lacks one thing: index -1 is no year, an empty QString no name, `natureza` false
    // no nature. The other two are given, so the message can be put down to the missing one.
    struct Caso {
        int ano;
        QString nome;
        bool natureza;
        quint16 mensagem;
    } casos[] = {{-1, QStringLiteral("EMPRESA ANTIGA LTDA"), true, 45},
                 {0, QString(), true, 49},
                 {0, QStringLiteral("EMPRESA ANTIGA LTDA"), false, 27}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        hooks().reset();
        anos->setCurrentIndex(c.ano);
        nome->setText(c.nome);
        // A nature is picked only when none is selected, so the one the wizard itself proposed is
        // kept where there is one. With the missing-nature case last, the first two start from a
        // combo the loop has not emptied.
        if (!c.natureza)
            natureza->setCurrentIndex(-1);
        else if (natureza->currentIndex() < 0)
            natureza->setCurrentIndex(0);
        clica(w, "BtnAvancar");
        EXPECT_EQ(w.PaginaAtual, int(F::EsDeclarante));
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].text,
                  TErro::FormataMensagem(c.mensagem, c.mensagem == 49 ? c.nome : QString()));
    }
    hooks().reset();
    // Year index 0 and the name are left from the third case, so the nature is the only thing
    // missing. That is also why the declaration's year is 2011 below: it is the first item of the
    // list.
    natureza->setCurrentIndex(0);
    clica(w, "BtnAvancar");
    ASSERT_EQ(w.PaginaAtual, int(F::EsAmostra))
        << (hooks().messages.isEmpty() ? std::string() : hooks().messages[0].text.toStdString());
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_amostra"));
    EXPECT_EQ(w.Declaracao().GetAnoCalendario(), QStringLiteral("2011"));
    clica(w, "BtnAvancar");
    ASSERT_EQ(w.PaginaAtual, int(F::EsResumo));
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_resumo"));
    EXPECT_EQ(w.Declaracao().GetEstagioImportacao(), 1);
    // texto() gives an empty string for a label it cannot find, so the comparison with "0" also
    // proves that each of the eight labels exists.
    for (const char* rotulo : {"LbAdicionados", "LbSubstituidos", "LbConsolidados", "LbRejeitados",
                               "LbRegRejeitados", "LbAvisos", "LbFundos", "LbProcessos"})
        EXPECT_EQ(texto(w, rotulo), QStringLiteral("0")) << rotulo;
    // Each count stands beside its own caption.
    auto* contagens = w.findChild<QFormLayout*>(QStringLiteral("contagens"));
    ASSERT_TRUE(contagens);
    const std::pair<const char*, const char*> legendas[] = {{"LbAvisos", "Aviso(s):"},
                                                            {"LbFundos", "Fundo(s) ou Clube(s):"},
                                                            {"LbProcessos", "Justiça do Trabalho/Federal:"}};
    for (const auto& [rotulo, legenda] : legendas) {
        // The caption is looked up through the layout from the count's own widget; a caption
        // placed on another row would fail even though its text is on the page.
        auto* l = qobject_cast<QLabel*>(
            contagens->labelForField(controle<QWidget>(&w, QString::fromLatin1(rotulo))));
        ASSERT_TRUE(l) << rotulo;
        EXPECT_EQ(l->text(), QString::fromUtf8(legenda)) << rotulo;
    }
    // No error file: nothing offered, nothing asked.
    EXPECT_FALSE(controle<QWidget>(&w, QStringLiteral("CheckMostrRel"))->isVisibleTo(&w));
    EXPECT_TRUE(hooks().retryCaptions.isEmpty());
    EXPECT_EQ(controle<QPushButton>(&w, QStringLiteral("BtnOK"))->text(), QStringLiteral("&Fechar"));
    EXPECT_FALSE(controle<QPushButton>(&w, QStringLiteral("CancelBtn"))->isEnabled());
    clica(w, "BtnOK");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A CPF declarant (position 34 "1") read from positions 13-23, and a type-8
// record of a 2007 file previewed with the moved positions.
TEST_F(AssistImportacaoAntigoTest, ACpfDeclarantAndThe2007Positions) {
    F w(nullptr, *m_colecao, m_log);
    w.show();
    escolhe(w, fixtureAntigo("pf_2007.txt"));
    ASSERT_EQ(w.PaginaAtual, int(F::EsDeclarante));
    EXPECT_EQ(w.Declaracao().GetContribuinte().GetNi(), QStringLiteral("11144477735"));
    EXPECT_EQ(w.AnoFormato(), QStringLiteral("2007"));
    auto* grade = w.findChild<TZorvGridImpDecl*>();
    EXPECT_EQ(grade->Celulas().Celula(3, 1), QStringLiteral("0561"));
    // The cells are texts: the CPF keeps its leading zero and the amount its decimal comma.
    EXPECT_EQ(grade->Celulas().Celula(5, 1), QStringLiteral("01234567890"));
    EXPECT_EQ(grade->Celulas().Celula(7, 1), QStringLiteral("43,21"));
    EXPECT_EQ(grade->Celulas().Celula(46, 1), QStringLiteral("X"));
    // A person's nature and the fund question are not the user's to change.
    EXPECT_FALSE(controle<QWidget>(&w, QStringLiteral("PnNatureza"))->isEnabled());
    EXPECT_FALSE(controle<QWidget>(&w, QStringLiteral("RBNatSim"))->isEnabled());
}

// Recorded declarations are expanded into the data folder's declar.txt: by
// extension with marker 0 or 2; a cancelled or failed expansion ends on the
// message page.
TEST_F(AssistImportacaoAntigoTest, RecordedDeclarationsAreExpandedFirst) {
    QFile pj(fixtureAntigo("pj_2006.txt"));
    ASSERT_TRUE(pj.open(QIODevice::ReadOnly));
    const QByteArray conteudo = pj.readAll();
    struct Caso {
        QString arquivo;
        quint8 marcador;
    } casos[] = {{gravada(QStringLiteral("DECL.D10"), conteudo), 0},
                 {gravada(QStringLiteral("decl.rfr"), conteudo), 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        F w(nullptr, *m_colecao, m_log);
        w.show();
        escolhe(w, c.arquivo);
        EXPECT_TRUE(w.Gravado());
        EXPECT_EQ(w.Marcador(), c.marcador);
        EXPECT_EQ(w.ResultadoDescompressao(), compressao::Concluido);
        ASSERT_EQ(w.PaginaAtual, int(F::EsDeclarante));
        // From here on the wizard works on the expanded copy, not on the archive. Both cases
        // expand to this same path. Removing the final slash first leaves one separator whether or
        // not DiretorioDados() ends in one.
        EXPECT_EQ(w.ArquivoEscolhido(), RemoveBarraFinal(DiretorioDados()) + QStringLiteral("/declar.txt"));
        EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("DENome"))->text(),
                  QStringLiteral("EMPRESA ANTIGA LTDA"));
    }

    // Cancelled from inside the expansion (as the library's cancel does).
    QByteArray grande;
    // At most about 7.6 MB: 60000 lines of up to 120 bytes, the line's number and its end. The
    // expansion has to last long enough to pump events, or neither cancellation below would get
    // its chance.
    for (int i = 0; i < 60000; ++i)
        grande += conteudo.left(120) + QByteArray::number(i) + "\r\n";
    const QString arquivoGrande = gravada(QStringLiteral("grande.D10"), grande);
    {
        F w(nullptr, *m_colecao, m_log);
        w.show();
        m_hooks.aoBombear = [&w] {
            if (w.PaginaAtual == F::EsDescompressao)
                w.Compressao().CancelarCompressao();
        };
        // Declared after the wizard, so it is destroyed first and the callback is emptied while
        // `w` still exists, even if an ASSERT leaves the block early.
        const auto fim = qScopeGuard([this] { m_hooks.aoBombear = nullptr; });
        escolhe(w, arquivoGrande);
        EXPECT_EQ(w.ResultadoDescompressao(), compressao::Cancelado);
        ASSERT_EQ(w.PaginaAtual, int(F::EsErro));
        EXPECT_EQ(texto(w, "LErro"), QStringLiteral("A importação da declaração foi cancelada."));
        test::salvaTela(&w, QStringLiteral("FoAssistImportacao_erro"));
        clica(w, "BtnOK");
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Cancelar during the expansion closes the wizard.
    {
        F w(nullptr, *m_colecao, m_log);
        w.show();
        bool clicou = false;
        m_hooks.aoBombear = [&] {
            // `clicou` is set before the screen is saved and the button clicked, so a pump that
            // happens meanwhile does not click again. It also tells afterwards that the expansion
            // did pump events.
            if (w.PaginaAtual == F::EsDescompressao && !clicou) {
                clicou = true;
                test::salvaTela(&w, QStringLiteral("FoAssistImportacao_descompressao"));
                clica(w, "CancelBtn");
            }
        };
        const auto fim = qScopeGuard([this] { m_hooks.aoBombear = nullptr; });
        escolhe(w, arquivoGrande);
        EXPECT_TRUE(clicou);
        EXPECT_EQ(w.ResultadoDescompressao(), compressao::Cancelado);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
}

TEST_F(AssistImportacaoAntigoTest, AFailedExpansionShowsItsMessage) {
    const QString falso = caminho(QStringLiteral("falso.D10"));
    // A plain text under an archive's extension: the extension is enough to send it to the
    // expansion, and the content then fails there.
    QFile::copy(fixtureAntigo("pj_2006.txt"), falso);
    F w(nullptr, *m_colecao, m_log);
    w.show();
    escolhe(w, falso);
    EXPECT_EQ(w.ResultadoDescompressao(), compressao::Falhou);
    ASSERT_EQ(w.PaginaAtual, int(F::EsErro));
    EXPECT_EQ(texto(w, "LErro"),
              QStringLiteral("A declaração não pôde ser importada, pois apresentou problemas "
                             "na descompactação do arquivo gerado."));
}

// Another establishment of the company holds a declaration of nature 0 for
// the file's year: leaving the declarant page with a nature other than the
// first two gives 186 with the company's root and builds the page again,
// whose Voltar then leads to the file page.
TEST_F(AssistImportacaoAntigoTest, AnotherEstablishmentOfNatureZeroGives186) {
    {
        // Stores the other declaration inside its own block, so its catalogue is gone before the
        // wizard opens. `erros` is declared before `filial`, which is handed its address, and so
        // outlives it.
        TErros erros(false);
        TZorv filial;
        filial.SetErros(&erros);
        // The same eight-digit root as the file's company, 11222333, with establishment 0002 where
        // the file's is 0001. The root is what the message quotes below.
        filial.GetContribuinte().AtribuiNi(QStringLiteral("11222333000262"));
        filial.SetAnoCalendario(QStringLiteral("2009"));
        filial.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA ANTIGA FILIAL"));
        filial.SetNatureza(filial.GetNaturezas().BuscaPorCodigo(0));
        TColecaoZorv catalogo;
        catalogo.Inclui(filial);
        TServicoBancos::EmUso().FechaBancos();
    }
    F w(nullptr, *m_colecao, m_log);
    w.show();
    escolhe(w, fixtureAntigo("pj_2006.txt"));
    ASSERT_EQ(w.PaginaAtual, int(F::EsDeclarante));
    auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoRet"));
    auto* natureza = controle<QComboBox>(&w, QStringLiteral("CbTipoDeclar"));
    ASSERT_GT(natureza->count(), 2);
    anos->setCurrentIndex(0);
    natureza->setCurrentIndex(2);
    hooks().reset();
    clica(w, "BtnAvancar");
    EXPECT_EQ(w.PaginaAtual, int(F::EsDeclarante));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              TErro::FormataMensagem(Msg::MaisDeUmaDeclaracaoMesmoCnpj, QStringLiteral("11222333")));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(anos->currentIndex(), -1); // built again: no year chosen
    EXPECT_EQ(controle<QLineEdit>(&w, QStringLiteral("DENome"))->text(),
              QStringLiteral("EMPRESA ANTIGA LTDA"));
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_declarante_186"));
    clica(w, "BtnRetornar");
    EXPECT_EQ(w.PaginaAtual, int(F::EsArquivo));
}

// Picking a year looks the declarant up again: a year the catalogue already
// holds says so in the heading and locks the name; another year gives it back.
TEST_F(AssistImportacaoAntigoTest, PickingAYearReevaluatesTheHeading) {
    {
        TErros erros(false);
        TZorv guardada;
        guardada.SetErros(&erros);
        // The NI is the file's own this time, so the stored declaration belongs to the same
        // declarant; its year, 2010, is item 1 of the list, with 2011 free as item 0.
        guardada.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
        guardada.SetAnoCalendario(QStringLiteral("2010"));
        guardada.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA ANTIGA LTDA"));
        guardada.SetNatureza(guardada.GetNaturezas().BuscaPorCodigo(0));
        TColecaoZorv catalogo;
        catalogo.Inclui(guardada);
        TServicoBancos::EmUso().FechaBancos();
    }
    F w(nullptr, *m_colecao, m_log);
    w.show();
    escolhe(w, fixtureAntigo("pj_2006.txt"));
    ASSERT_EQ(w.PaginaAtual, int(F::EsDeclarante));
    auto* anos = controle<QComboBox>(&w, QStringLiteral("CbAnoRet"));
    auto* nome = controle<QLineEdit>(&w, QStringLiteral("DENome"));
    const QString livre = QStringLiteral(
        "Altere, se for o caso, o Nome/nome empresarial e indique o ano-calendário para a importação.");
    EXPECT_EQ(texto(w, "LAlteracaoDados"), livre);
    const auto escolheAno = [&](int indice) {
        // setCurrentIndex() emits no activated(), which Qt keeps for a choice by the user. It is
        // emitted by hand so that the page reacts as it would to a real pick.
        anos->setCurrentIndex(indice);
        Q_EMIT anos->activated(indice);
    };
    escolheAno(1); // 2010: stored
    EXPECT_EQ(
        texto(w, "LAlteracaoDados"),
        QStringLiteral("Já existe uma Zorv para este Declarante neste ano. As informações constantes no "
                       "registro tipo 1 (dados do declarante) serão desconsideradas. Altere, se for o "
                       "caso, o ano-calendário para a importação."));
    EXPECT_FALSE(nome->isEnabled());
    test::salvaTela(&w, QStringLiteral("FoAssistImportacao_declarante_existente"));
    escolheAno(0); // 2011: not stored
    EXPECT_EQ(texto(w, "LAlteracaoDados"), livre);
    EXPECT_TRUE(nome->isEnabled());
}

// The entry: the hidden command's window, once at a time, every count 0 and
// the result false.
TEST_F(AssistImportacaoAntigoTest, TheEntryAnswersFalseWithNothingImported) {
    RegistraJanelasPrograma(PontosEntrada());
    const auto fim = qScopeGuard([] { RemoveJanelasPrograma(PontosEntrada()); });
    ASSERT_TRUE(PontosEntrada().ExecutaAssistenteImportacaoAntigo);
    bool segunda = true;
    // The handler must be in place before the entry is called, because that call does not return
    // until the window closes.
    test::aoAbrirModal([&](QWidget* janela) {
        auto* w = qobject_cast<F*>(janela);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QStringLiteral("FoAssistImportacao"));
        QString log;
        bool mostrar = true;
        int q = -1;
        // Called while the first window is up: this is the second opening, and it has to come back
        // false by itself, for the test sets no handler that would close another window.
        segunda = PontosEntrada().ExecutaAssistenteImportacaoAntigo(log, *m_colecao, mostrar, q);
        escolhe(*w, fixtureAntigo("pj_2006.txt"));
        controle<QComboBox>(w, QStringLiteral("CbAnoRet"))->setCurrentIndex(1);
        auto* natureza = controle<QComboBox>(w, QStringLiteral("CbTipoDeclar"));
        if (natureza->currentIndex() < 0)
            natureza->setCurrentIndex(0);
        clica(*w, "BtnAvancar");
        clica(*w, "BtnAvancar");
        ASSERT_EQ(w->PaginaAtual, int(F::EsResumo));
        clica(*w, "BtnOK");
    });
    // Starting values that show what the entry writes: it has to turn `mostrar` to false and the
    // count to 0, while the log name must come back as it was given.
    QString log = QStringLiteral("anterior");
    bool mostrar = true;
    int quantidade = -1;
    EXPECT_FALSE(PontosEntrada().ExecutaAssistenteImportacaoAntigo(log, *m_colecao, mostrar, quantidade));
    EXPECT_FALSE(segunda);
    EXPECT_FALSE(mostrar);
    EXPECT_EQ(quantidade, 0);
    EXPECT_EQ(log, QStringLiteral("anterior"));
}

} // namespace
} // namespace zorv
