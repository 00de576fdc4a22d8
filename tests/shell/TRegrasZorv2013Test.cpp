#include "shell/TRegrasZorv2013.h"

#include "support/ConexoesDeTeste.h"
#include "support/PrincipalFixture.h"

#include <functional>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "model/TArquivoIni.h"
#include "model/TResumo.h"
#include "platform/fb/Connection.h"
#include "shell/TComandos.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Window names that PodeAbrirForm is asked about, one by one, in every state of PortaoPorEstado.
const QStringList kNomes = {"FoNovaDeclaracao",    "FoAbreDeclaracao",
                            "FoInformacoesZORV",   "FoAssistGeracao",
                            "FoExcluiDeclaracao",  "FoInicial",
                            "FormAssistCopSeg",    "FoCalcula",
                            "FoPendencias",        "FoAssistImportacao2010",
                            "FoAssistImportacao",  "FoCalculaResumo",
                            "FoAssistRelatorios",  "FoPesquisar",
                            "FoAssistTransmissao", "FoIndexa",
                            "FoNovidade",          "FoRepararBanco",
                            "FoAssistAlteracao"};
// Windows that open even when the catalogue has failed or the editor refuses to save; for these
// the editor is not even asked. A name here must also be in kNomes to be tested.
const QStringList kSemCatalogo = {"FoIndexa", "FormAssistCopSeg", "FoAssistTransmissao", "FoCalcula"};

// The "?" default tells a key that was never written apart from a stored "0" or "1".
QString lido(const QString& secao, const QString& chave) {
    return TArquivoIni::LeString(secao, chave, QStringLiteral("?"));
}

// Adds nothing to the fixture; TEST_F takes the class name as the name of the test suite.
class Principal : public PrincipalFixture {};

// What the rules take as a command's name, call by call.
template <typename N> struct NomeDeComando {
    // The call is only checked for validity, never run. Since N is a template parameter, an
    // invalid call makes the constant false instead of stopping the build, which is why these
    // checks live in a template.
    static constexpr bool executa = requires(TRegrasZorv2013 & r, N n) { r.Executa(n); };
    static constexpr bool estado = requires(TRegrasZorv2013 & r, N n) { r.Estado(n); };
    static constexpr bool habilitada = requires(TRegrasZorv2013 & r, N n) { r.Habilitada(n); };
    static constexpr bool registrado = requires(TRegrasZorv2013 & r, N n) { r.Registrado(n); };
    static constexpr bool ficaNoEditor = requires(N n) { TRegrasZorv2013::FicaNoEditor(n); };
    static constexpr bool endereco = requires(N n) { TRegrasZorv2013::EnderecoInternet(n); };
    static constexpr bool selecao = requires(N n) { TComandos::SelecaoImpressao(n); };
    static constexpr bool todos =
        executa && estado && habilitada && registrado && ficaNoEditor && endereco && selecao;
    static constexpr bool algum =
        executa || estado || habilitada || registrado || ficaNoEditor || endereco || selecao;
};

// A command is named by Cmd: a name as text does not compile, so a misspelt
// one cannot run nothing quietly.
static_assert(NomeDeComando<Cmd>::todos);
static_assert(!NomeDeComando<QString>::algum);
static_assert(!NomeDeComando<const char*>::algum);
static_assert(!NomeDeComando<int>::algum);

// Runs 19 window names through four states, 76 combinations, and checks the answer together with
// its side effects: whether the editor was asked and which auxiliary windows were closed.
TEST_F(Principal, PortaoPorEstado) {
    inclui(kCpfTitulo);
    registraTudo();
    // The order matters: the two open states come last, so that estado >= AbertaAceita means "a
    // declaration is open".
    enum Estado { CatalogoFalhou, Fechada, AbertaAceita, AbertaRecusa };
    for (Estado estado : {CatalogoFalhou, Fechada, AbertaAceita, AbertaRecusa}) {
        for (const QString& nome : kNomes) {
            SCOPED_TRACE(QStringLiteral("estado %1, %2").arg(estado).arg(nome).toStdString());
            // Cleared first in each round, so that opening a declaration below never meets the
            // failure set by an earlier round.
            TServicoBancos::EmUso().SetFalhaCatalogo(false);
            // Checked for each name, because asking for FoIndexa closes the declaration and the
            // next name would otherwise run in the wrong state.
            if (estado >= AbertaAceita && !principal().DeclaracaoAberta()) {
                ASSERT_TRUE(abre(kCpfTitulo));
            }
            if (estado == Fechada && principal().DeclaracaoAberta()) {
                ASSERT_TRUE(principal().FecharDeclaracao());
            }
            editor.salvaAlteracoes = estado != AbertaRecusa;
            // principal() is called first so that the object exists before the catalogue is marked
            // as failed.
            if (estado == CatalogoFalhou) {
                principal();
                TServicoBancos::EmUso().SetFalhaCatalogo(true);
            }
            chamadas.clear();
            editor.chamadas.clear();

            const bool resposta = principal().PodeAbrirForm(nome);

            // FoPendencias shows the difference between the states: with a failed catalogue it is
            // refused, while an editor that refuses to save does not hold it back.
            bool esperada = true;
            if (estado == CatalogoFalhou)
                esperada = kSemCatalogo.contains(nome);
            else if (estado == AbertaRecusa)
                esperada = kSemCatalogo.contains(nome) || nome == QStringLiteral("FoPendencias");
            EXPECT_EQ(resposta, esperada);
            // The editor has a say only when a declaration is open and the window is neither
            // catalogue-free nor FoPendencias. Elsewhere a call to SalvaAlteracoes would be an
            // error.
            const bool perguntouEditor = editor.chamadas.contains(QStringLiteral("SalvaAlteracoes"));
            EXPECT_EQ(perguntouEditor, estado >= AbertaAceita && !kSemCatalogo.contains(nome) &&
                                           nome != QStringLiteral("FoPendencias"));
            // A refused window must leave the others untouched, and with a failed catalogue even
            // an allowed one closes nothing. Otherwise both auxiliary windows are closed, except
            // that FoPendencias and FoPesquisar each spare their own and FoAssistRelatorios also
            // spares the list of pending items.
            const bool consultaJanelas = resposta && estado != CatalogoFalhou;
            EXPECT_EQ(chamadas.contains(QStringLiteral("FechaPendencias")),
                      consultaJanelas && nome != QStringLiteral("FoPendencias") &&
                          nome != QStringLiteral("FoAssistRelatorios"));
            EXPECT_EQ(chamadas.contains(QStringLiteral("FechaPesquisa")),
                      consultaJanelas && nome != QStringLiteral("FoPesquisar"));
            // Indexing closes the declaration, even in the state where the editor refuses, since
            // it is not asked.
            if (nome == QStringLiteral("FoIndexa") && estado >= AbertaAceita) {
                EXPECT_FALSE(principal().DeclaracaoAberta());
            }
        }
    }
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
}

TEST_F(Principal, PortaoComJanelaDePendenciasQueRecusa) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    // The window of pending items now refuses to close. That blocks a new declaration, but not
    // FoPendencias itself, which does not ask it to close.
    pendenciasFecham = false;
    EXPECT_FALSE(principal().PodeAbrirForm(QStringLiteral("FoNovaDeclaracao")));
    EXPECT_TRUE(principal().PodeAbrirForm(QStringLiteral("FoPendencias")));
    // A running verification refuses, yet the declaration is closed.
    EXPECT_FALSE(principal().FecharDeclaracao());
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

TEST_F(Principal, ValorPendenteImpedeNovaMasNaoCalculadora) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    editor.salvaAlteracoes = false;
    // The refusal has to come before the window is shown and must leave the declaration open. The
    // calculator does not leave the editor, so it runs in spite of the pending value.
    EXPECT_FALSE(principal().Executa(Cmd::MiNova));
    EXPECT_FALSE(chamadas.contains(QStringLiteral("ExibeNovaDeclaracao")));
    EXPECT_TRUE(principal().DeclaracaoAberta());
    EXPECT_TRUE(principal().Executa(Cmd::MiCalculadora));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("ExibeCalculadora")));
}

// Takes the menus through four states in turn: empty catalogue, failed catalogue, catalogue with
// declarations, and an open declaration. Each step builds on the one before, so the order of the
// blocks cannot be changed freely.
TEST_F(Principal, MenusPorEstado) {
    registraTudo();
    struct Caso {
        Cmd nome;
        bool falhou, vazio, cheio, aberto;
    };
    // The four flags follow the field order falhou, vazio, cheio, aberto. For example, MiPesquisar
    // needs an open declaration, while MiRestaurarCopia stays enabled even when the catalogue has
    // failed.
    const QList<Caso> casos = {
        {Cmd::MiNova, false, true, true, true},
        {Cmd::MiAbrir, false, false, true, true},
        {Cmd::MiExcluir, false, false, true, true},
        {Cmd::MiImportar, false, true, true, true},
        {Cmd::MiImprimir, false, false, true, true},
        {Cmd::MiGravarKzv, false, false, true, true},
        {Cmd::MiFecharDeclaracao, false, false, false, true},
        {Cmd::MiVerificarPendencias, false, false, false, true},
        {Cmd::MiPesquisar, false, false, false, true},
        {Cmd::MiResumo, false, false, false, true},
        {Cmd::MiReparaBancodeDados, false, false, true, true},
        {Cmd::MiGravarCopia, false, false, true, true},
        {Cmd::MiRestaurarCopia, true, true, true, true},
        {Cmd::MiCopiaAuto, false, true, true, true},
        {Cmd::MiCalculadora, true, true, true, true},
        {Cmd::MiTransmitirviaInternet, true, true, true, true},
    };
    auto confere = [&](int coluna, const char* estado) {
        for (const Caso& c : casos) {
            // coluna counts in the order of the array, not in the order the states are visited:
            // the first state checked is column 1 and the failed one is column 0.
            const bool esperado = std::array<bool, 4>{c.falhou, c.vazio, c.cheio, c.aberto}[coluna];
            EXPECT_EQ(principal().Habilitada(c.nome), esperado)
                << estado << " " << NomeComando(c.nome).toStdString();
        }
    };
    principal();
    confere(1, "vazio");
    EXPECT_EQ(vista.anoRet, QString());
    // value() returns an empty string for an index out of range, so if no title had been set the
    // comparison would fail instead of reading outside the list.
    EXPECT_EQ(hooks().titles.value(hooks().titles.size() - 1), QStringLiteral("Zorv 2013 - Versão 1.3"));

    TServicoBancos::EmUso().SetFalhaCatalogo(true);
    // Setting the flag alone does not change the menus; they are worked out again on this call.
    principal().atualizaMenus();
    confere(0, "falhou");
    EXPECT_FALSE(principal().Estado(Cmd::MiSincronizar).visivel);
    TServicoBancos::EmUso().SetFalhaCatalogo(false);

    inclui(kCpfTitulo);
    inclui(kCnpjShell, QStringLiteral("2011"));
    // The collection was created while the catalogue was empty, so it has to be read again before
    // the menus are recomputed.
    principal().GetColecaoZorv().Atualiza();
    principal().atualizaMenus();
    confere(2, "cheio");

    // There is no call to atualizaMenus() here: opening must bring title, year and menus up to
    // date by itself.
    ASSERT_TRUE(abre(kCpfTitulo));
    confere(3, "aberto");
    EXPECT_EQ(hooks().titles.last(),
              QStringLiteral("Zorv 2013 - 111.444.777-35 - JOSE DA SILVA - Versão 1.3"));
    EXPECT_EQ(vista.anoRet, QStringLiteral("Ano-calendário: 2012"));
    // The calendar year decides these entries. For 2012 the statement page, the synchronizing
    // command and the statement printouts are there and ActAltera is hidden; for 2011, below, it
    // is the other way round.
    EXPECT_FALSE(principal().Estado(Cmd::ActAltera).visivel);
    EXPECT_TRUE(editor.ComprovanteVisivel());
    EXPECT_TRUE(principal().Estado(Cmd::MiSincronizar).visivel);
    EXPECT_TRUE(principal().Habilitada(Cmd::MiSincronizar));
    EXPECT_TRUE(principal().Habilitada(Cmd::actImpCompRendTodos));
    EXPECT_TRUE(principal().Estado(ItemMenu::ComprovanteRendimento).visivel);

    ASSERT_TRUE(principal().FecharDeclaracao());
    ASSERT_TRUE(abre(kCnpjShell, QStringLiteral("2011")));
    EXPECT_TRUE(principal().Estado(Cmd::ActAltera).visivel);
    EXPECT_EQ(vista.anoRet, QStringLiteral("Ano-calendário: 2011"));
    EXPECT_FALSE(editor.ComprovanteVisivel());
    EXPECT_FALSE(principal().Estado(Cmd::MiSincronizar).visivel);
    EXPECT_FALSE(principal().Habilitada(Cmd::MiSincronizar));
    EXPECT_FALSE(principal().Estado(ItemMenu::SepSincronizar).visivel);
    EXPECT_FALSE(principal().Habilitada(Cmd::actImpCompRendUmBenef));
    EXPECT_FALSE(principal().Estado(ItemMenu::ComprovanteRendimento).visivel);

    ASSERT_TRUE(principal().FecharDeclaracao());
    EXPECT_EQ(hooks().titles.last(), QStringLiteral("Zorv 2013 - Versão 1.3"));
    EXPECT_EQ(vista.anoRet, QString());
}

// Runs without registraTudo(), so no window is registered. A command that needs one must be
// disabled and do nothing, without a message.
TEST_F(Principal, EntradaNaoRegistradaDesabilitaENadaMostra) {
    inclui(kCpfTitulo);
    principal();
    for (const TComando& c : TComandos::Todos()) {
        static const QList<Cmd> semEntrada = {
            Cmd::MiFecharDeclaracao,     Cmd::MiSair,      Cmd::MiSincronizar, Cmd::MiIndexador,
            Cmd::actHabilitarAnalisador, Cmd::MiCopiaAuto, Cmd::MiConteudo,    Cmd::MiAjudaCampo};
        // Skips the commands that work without a registered window: those in the list, and those
        // that have a web address.
        if (semEntrada.contains(c.comando) || !TRegrasZorv2013::EnderecoInternet(c.comando).isEmpty())
            continue;
        EXPECT_FALSE(principal().Habilitada(c.comando)) << c.nome.toStdString();
        EXPECT_FALSE(principal().Executa(c.comando)) << c.nome.toStdString();
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
    // Estado() and Habilitada() answer different questions: the catalogue holds a declaration, so
    // MiAbrir is enabled by state, although the missing entry made Habilitada() false in the loop.
    EXPECT_TRUE(principal().Estado(Cmd::MiAbrir).habilitada);
}

TEST_F(Principal, ConfiguracoesAusentesEAlternancias) {
    registraTudo();
    principal();
    // No setting has been written yet, so these are the defaults: synchronizing and automatic copy
    // marked, the analyser hidden.
    EXPECT_TRUE(principal().Estado(Cmd::MiSincronizar).marcada);
    EXPECT_FALSE(principal().Estado(ItemMenu::Analisador).visivel);
    EXPECT_FALSE(principal().Estado(Cmd::actAnalisarGravar).visivel);
    EXPECT_TRUE(principal().Estado(Cmd::MiCopiaAuto).marcada);

    // Toggling from the unwritten default, which counts as on, stores "0"; the second run stores
    // "1". The mark in the menu follows the stored value.
    EXPECT_TRUE(principal().Executa(Cmd::MiCopiaAuto));
    EXPECT_EQ(lido("Copia de Seguranca", "automatica"), QStringLiteral("0"));
    EXPECT_FALSE(principal().Estado(Cmd::MiCopiaAuto).marcada);
    EXPECT_TRUE(principal().Executa(Cmd::MiCopiaAuto));
    EXPECT_EQ(lido("Copia de Seguranca", "automatica"), QStringLiteral("1"));

    EXPECT_TRUE(principal().Executa(Cmd::actHabilitarAnalisador));
    EXPECT_EQ(lido("Analisador", "exibe"), QStringLiteral("1"));
    EXPECT_TRUE(principal().Estado(ItemMenu::Analisador).visivel);
    EXPECT_TRUE(principal().Estado(Cmd::actAnalisarGravar).visivel);
}

// Runs each command with an editor that accepts and then with one that refuses. A command that
// leaves the editor must ask it and obey; the calculator must not ask and runs both times.
TEST_F(Principal, SaidaDoEditorAntesDeCadaComando) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    struct Caso {
        Cmd acao;
        const char* chamada; // what the command calls once it runs
        bool deixaEditor;
    };
    const Caso casos[] = {
        {Cmd::MiNova, "ExibeNovaDeclaracao", true},
        {Cmd::MiAbrir, "ExibeAbreDeclaracao", true},
        {Cmd::MiGravarKzv, "ExecutaAssistenteGeracao", true},
        {Cmd::MiImportar, "ExecutaAssistenteImportacao", true},
        {Cmd::MiGravarCopia, "ExibeCopiaSeguranca", true},
        {Cmd::MiCalculadora, "ExibeCalculadora", false},
    };
    for (const Caso& c : casos) {
        for (bool aceita : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << NomeComando(c.acao).toStdString() << (aceita ? " accepted" : " refused"));
            // An accepted command may have closed the declaration, and the refused run needs it
            // open again.
            if (!principal().DeclaracaoAberta()) {
                ASSERT_TRUE(abre(kCpfTitulo));
            }
            editor.salvaAlteracoes = aceita;
            editor.chamadas.clear();
            chamadas.clear();
            const bool rodou = principal().Executa(c.acao);
            const bool perguntou = editor.chamadas.contains(QStringLiteral("SalvaAlteracoes"));
            EXPECT_EQ(perguntou, c.deixaEditor);
            const bool deveRodar = aceita || !c.deixaEditor;
            EXPECT_EQ(rodou, deveRodar);
            // filter() matches parts of an entry, because some are logged with their argument,
            // such as "ExibeAbreDeclaracao:Abrir declaração".
            EXPECT_EQ(chamadas.filter(QString::fromLatin1(c.chamada)).isEmpty(), !deveRodar);
            // A refused page keeps the declaration open on it.
            if (!deveRodar) {
                EXPECT_TRUE(principal().DeclaracaoAberta());
                EXPECT_FALSE(editor.chamadas.contains(QStringLiteral("Finaliza")));
                EXPECT_TRUE(principal().ComandoRecusado());
            }
        }
    }
    // "Fechar" runs only once the page let the user go.
    ASSERT_TRUE(principal().DeclaracaoAberta() || abre(kCpfTitulo));
    editor.salvaAlteracoes = false;
    EXPECT_FALSE(principal().Executa(Cmd::MiFecharDeclaracao));
    EXPECT_TRUE(principal().DeclaracaoAberta());
    editor.salvaAlteracoes = true;
    EXPECT_TRUE(principal().Executa(Cmd::MiFecharDeclaracao));
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

TEST_F(Principal, TeclaDePaginaPerguntaAoEditor) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    editor.mostraPagina(QStringLiteral("TsBeneficiariosZorv"));
    editor.salvaAlteracoes = false;
    // The result says whether the key was used up, not whether the page changed. It is true even
    // when the editor refuses, and the page then stays where it was.
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_I, false)) << "consumed";
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    editor.salvaAlteracoes = true;
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_I, false));
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
}

// Every way out of the editor asks the field holding the focus first: while
// it refuses, the pages are not asked, nothing is stored and the way out
// does nothing; a command that stays in the editor does not ask it.
TEST_F(Principal, CampoQueRecusaDetemCadaSaida) {
    inclui(kCpfTitulo);
    registraTudo();
    PosicionaCampoFn posiciona;
    // Replaces the search window with one that just keeps the positioning callback, so that a test
    // can call it later, like a user who picks a result while the window is up.
    m_entradas.ExibePesquisa = [&](TZorv&, TEscopoPesquisa, const PosicionaCampoFn& f) { posiciona = f; };
    const auto chamou = [this](const char* nome) { return chamadas.contains(QString::fromLatin1(nome)); };
    const auto naPagina = [this](const char* nome) {
        return principal().PaginaAtiva() == QString::fromLatin1(nome);
    };
    // sai tries one way out of the editor and foi tells from the logs or the state whether it took
    // effect. perguntaAoCampo says whether the focused field has to be asked.
    struct Caso {
        const char* nome;
        std::function<void()> sai;
        std::function<bool()> foi;
        bool perguntaAoCampo;
    };
    // For the closing box the effect looked for is that the question appears; it is answered with
    // No so that the program stays open. Its answer is set inside sai because the loop resets the
    // hooks just before. An empty position with Obj::Ni leads to the information page.
    const Caso casos[] = {
        {"MiNova", [&] { principal().Executa(Cmd::MiNova); }, [&] { return chamou("ExibeNovaDeclaracao"); },
         true},
        {"MiAbrir", [&] { principal().Executa(Cmd::MiAbrir); },
         [&] { return chamadas.filter(QStringLiteral("ExibeAbreDeclaracao")).size() == 1; }, true},
        {"MiFecharDeclaracao", [&] { principal().Executa(Cmd::MiFecharDeclaracao); },
         [&] { return !principal().DeclaracaoAberta(); }, true},
        {"AltI", [&] { principal().TeclaAlt(Qt::Key_I, false); }, [&] { return naPagina("TsInformacoes"); },
         true},
        {"CaixaDeFechar",
         [&] {
             hooks().answers = {UiHooks::ResultNo};
             principal().FormCloseQuery();
         },
         [] { return !hooks().messages.isEmpty(); }, true},
        {"Posicionar", [&] { posiciona(QString(), QString(), Obj::Ni); },
         [&] { return naPagina("TsInformacoes"); }, true},
        {"MiCalculadora", [&] { principal().Executa(Cmd::MiCalculadora); },
         [&] { return chamou("ExibeCalculadora"); }, false},
    };
    for (const Caso& c : casos) {
        for (bool aceita : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nome << (aceita ? " accepted" : " refused"));
            if (!principal().DeclaracaoAberta()) {
                ASSERT_TRUE(abre(kCpfTitulo));
            }
            // Runs the search once, in the first round, to get hold of the callback. Later rounds
            // reuse it, since the field may be set to refuse by then.
            if (!posiciona) {
                ASSERT_TRUE(principal().Executa(Cmd::MiPesquisar));
                ASSERT_TRUE(posiciona);
            }
            // Starts on a page other than TsInformacoes, the target of two of the ways out, so
            // that a move can be told from standing still. It comes before campoAceita is set, so
            // that the field's refusal plays no part in the preparation.
            editor.mostraPagina(QStringLiteral("TsBeneficiariosZorv"));
            vista.campoAceita = aceita;
            vista.saidasDoCampo = 0;
            editor.chamadas.clear();
            chamadas.clear();
            hooks().reset();
            c.sai();
            EXPECT_EQ(vista.saidasDoCampo > 0, c.perguntaAoCampo);
            EXPECT_EQ(c.foi(), aceita || !c.perguntaAoCampo) << chamadas.join(u',').toStdString();
            // The field comes before the page: while it refuses, SalvaAlteracoes must not be
            // called, the declaration stays open and the page does not change.
            if (!aceita && c.perguntaAoCampo) {
                EXPECT_FALSE(editor.chamadas.contains(QStringLiteral("SalvaAlteracoes")));
                EXPECT_TRUE(principal().DeclaracaoAberta());
                EXPECT_TRUE(naPagina("TsBeneficiariosZorv"));
            }
        }
    }
}

TEST_F(Principal, PosicionarDeUmaPesquisaPerguntaAoEditor) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    PosicionaCampoFn posiciona;
    // Keeps the callback handed to the search window, so that the loop can position without
    // running the command again.
    m_entradas.ExibePesquisa = [&](TZorv&, TEscopoPesquisa, const PosicionaCampoFn& f) { posiciona = f; };
    ASSERT_TRUE(principal().Executa(Cmd::MiPesquisar));
    ASSERT_TRUE(posiciona);
    for (bool aceita : {false, true}) {
        editor.salvaAlteracoes = aceita;
        editor.chamadas.clear();
        posiciona(QStringLiteral("7"), QStringLiteral("NOME"), Obj::IndicadorRemessa);
        // The editor is asked in both rounds, but the positioning call follows only when it
        // accepts. The 6 in the expected text is the number of Obj::IndicadorRemessa.
        EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("SalvaAlteracoes")));
        EXPECT_EQ(editor.chamadas.contains(QStringLiteral("PosicionaRemessa(7,6,NOME)")), aceita)
            << editor.chamadas.join(u',').toStdString();
    }
}

TEST_F(Principal, FecharGravaAntesDePerguntar) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    // A page that refuses says why itself; the question is not asked then.
    editor.salvaAlteracoes = false;
    // aoSalvar runs while the editor is saving and here plays a page that shows its own error. The
    // single message expected afterwards proves that the question about leaving was not added to
    // it.
    editor.aoSalvar = [] {
        uiHooks().showMessage(QStringLiteral("Nome não informado."), QStringLiteral("Erro"),
                              UiHooks::IconError);
    };
    hooks().reset();
    EXPECT_FALSE(principal().FormCloseQuery());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Nome não informado."));
    EXPECT_TRUE(principal().DeclaracaoAberta());

    // Stored first, then asked.
    editor.salvaAlteracoes = true;
    // Starts at -1 so that a save that never ran is noticed. 0 means that nothing had been shown
    // when the save ran; 1 would mean that the question came first.
    int perguntasAoSalvar = -1;
    editor.aoSalvar = [&] { perguntasAoSalvar = int(hooks().messages.size()); };
    hooks().reset();
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(principal().FormCloseQuery());
    EXPECT_EQ(perguntasAoSalvar, 0);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Confirma sair do programa?"));
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

// Closing on a signal still saves, but no box may wait for an answer, and the declaration is
// closed even when the editor refuses.
TEST_F(Principal, SinalGravaSemMostrarCaixa) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    for (bool aceita : {true, false}) {
        SCOPED_TRACE(aceita);
        if (!principal().DeclaracaoAberta()) {
            ASSERT_TRUE(abre(kCpfTitulo));
        }
        editor.salvaAlteracoes = aceita;
        int respostaPergunta = 0;
        // Goes through uiHooks(), the hooks in use at that moment, while hooks() is the recording
        // set. The empty message list then proves that others were in force during the close; they
        // answer the question with No.
        editor.aoSalvar = [&] {
            uiHooks().showMessage(QStringLiteral("Nome não informado."), QStringLiteral("Erro"),
                                  UiHooks::IconError);
            respostaPergunta =
                uiHooks().showMessage(QStringLiteral("Confirma?"), QStringLiteral("Confirmação"),
                                      UiHooks::IconQuestion | UiHooks::ButtonsYesNo);
        };
        editor.chamadas.clear();
        hooks().reset();
        principal().FechaPorSinal();
        EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("SalvaAlteracoes")));
        EXPECT_TRUE(hooks().messages.isEmpty()) << "nobody can answer a box";
        EXPECT_EQ(respostaPergunta, UiHooks::ResultNo);
        EXPECT_FALSE(principal().DeclaracaoAberta());
        // The replacement must be temporary, or later messages would no longer reach the recording
        // hooks.
        EXPECT_EQ(&uiHooks(), &hooks()) << "the hooks of before are back";
    }
}

TEST_F(Principal, ComandosPassamArgumentosERespeitamOcupado) {
    inclui(kCpfTitulo);
    registraTudo();
    principal();
    EXPECT_TRUE(principal().Executa(Cmd::MiAbrir));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("ExibeAbreDeclaracao:Abrir declaração")));

    // Written leftovers of a generation go in any letter case.
    for (const char* nome : {"RECIBO.INI", "declar.TXT"}) {
        QFile f(QDir(folders::dataFolder()).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    chamadas.clear();
    EXPECT_TRUE(principal().Executa(Cmd::MiGravarKzv));
    // The window that opens declarations is shared; the title passed to it tells recording apart
    // from plain opening.
    EXPECT_EQ(chamadas.filter(QStringLiteral("ExibeAbre")),
              QStringList{QStringLiteral("ExibeAbreDeclaracao:Abrir declaração para gravação")});
    EXPECT_TRUE(
        QDir(folders::dataFolder()).entryList({"*.ini", "*.txt", "*.INI", "*.TXT"}, QDir::Files).isEmpty());

    // While a command's window is up, another command and closing are ignored.
    bool dentro = false;
    // The replaced entry runs while the calculator command is still active, so the calls inside
    // are nested ones. MiNova must show nothing, and FormCloseQuery must refuse without asking.
    m_entradas.ExibeCalculadora = [&] {
        dentro = true;
        EXPECT_TRUE(principal().Ocupado());
        chamadas.clear();
        principal().Executa(Cmd::MiNova);
        EXPECT_FALSE(chamadas.contains(QStringLiteral("ExibeNovaDeclaracao")));
        EXPECT_FALSE(principal().FormCloseQuery());
        EXPECT_TRUE(hooks().messages.isEmpty());
    };
    principal().Executa(Cmd::MiCalculadora);
    // Without this check the test would pass even if the entry, and the expectations inside it,
    // never ran.
    EXPECT_TRUE(dentro);
    EXPECT_FALSE(principal().Ocupado());

    chamadas.clear();
    principal().Executa(Cmd::MiSobre);
    principal().Executa(Cmd::actImpListaBenef);
    principal().Executa(Cmd::MiImprimir);
    // Entries with a colon are those logged with an argument, so the filter leaves calls without
    // one out of the comparison.
    EXPECT_EQ(chamadas.filter(QStringLiteral(":")),
              (QStringList{"ExibeSobre:Versão 1.3", "ExecutaAssistenteImpressao:5"}));
    EXPECT_EQ(principal().SelecaoImpressao(), 5);
    EXPECT_EQ(vista.popups, 1);
}

TEST_F(Principal, ImpressoraAusenteIndisponivelEConfiguracao) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    // Makes the recording of a declaration ask for its receipt, the step that needs a printer.
    geracaoPedeRecibo = true;

    impressora->existe = false;
    principal().Executa(Cmd::MiGravarKzv);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("Para imprimir ou visualizar relatórios")));
    EXPECT_FALSE(chamadas.join(' ').contains(QStringLiteral("ImprimeRecibo")));

    hooks().reset();
    impressora->existe = true;
    // A printer that exists but does not answer gives a warning, and yet the receipt goes on to be
    // printed. With no printer at all, above, there is a message and no receipt.
    impressora->indisponivel = true;
    chamadas.clear();
    principal().Executa(Cmd::MiGravarKzv);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("Erro ao checar comunicação com a impressora")));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("ImprimeRecibo:Recibo.Ini:1:decl.DEC")));

    hooks().reset();
    impressora->existe = false;
    principal().Executa(Cmd::MiConfigurarImpressora);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("O sistema operacional não possui impressora")));
    impressora->existe = true;
    principal().Executa(Cmd::MiConfigurarImpressora);
    // The count of 1 also shows that the earlier attempt, without a printer, did not reach the
    // settings dialog.
    EXPECT_EQ(impressora->configuracoes, 1);
}

// The import's report is previewed only on a printer that answers; one that
// does not is warned, none at all is said, and the run state is let go.
TEST_F(Principal, ImportacaoComRelatorio) {
    // janela holds the values the main window was enabled with, in order: {false, true} means
    // locked and then released. Without a printer it is empty, as the window is not touched.
    const struct {
        bool existe, indisponivel;
        const char* mensagem; // begins so
        bool relatorio;
        QList<bool> janela;
    } casos[] = {
        {true, false, nullptr, true, {false, true}},
        {true, true, "Erro ao checar comunicação com a impressora", false, {false, true}},
        {false, false, "Para imprimir ou visualizar relatórios", false, {}},
    };
    inclui(kCpfTitulo);
    registraTudo();
    relatorioImportacao = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem ? c.mensagem : "disponível");
        // Importing closes the declaration, so each case has to open it anew.
        ASSERT_TRUE(abre(kCpfTitulo));
        impressora->existe = c.existe;
        impressora->indisponivel = c.indisponivel;
        chamadas.clear();
        vista.janelaHabilitada.clear();
        hooks().reset();
        principal().Executa(Cmd::MiImportar);
        EXPECT_FALSE(principal().DeclaracaoAberta());
        QStringList esperadas = {"FechaPendencias", "FechaPesquisa", "FechaPendencias", "FechaPesquisa",
                                 "ExecutaAssistenteImportacao"};
        if (c.relatorio)
            esperadas << "RelatorioErrosImportacao";
        // Appended last in every case: the data file is let go after the report, and also when
        // there is no report. The comparison covers the whole log, so order and repetitions count.
        EXPECT_EQ(chamadas, esperadas << "LiberaArquivoDados");
        EXPECT_EQ(vista.janelaHabilitada, c.janela);
        ASSERT_EQ(hooks().messages.size(), c.mensagem ? 1 : 0);
        if (c.mensagem) {
            EXPECT_TRUE(hooks().messages[0].text.startsWith(QString::fromUtf8(c.mensagem)))
                << hooks().messages[0].text.toStdString();
        }
    }
}

// Sends Alt keys page by page. The second argument marks a key of the numeric keypad, and the
// result is true when the key is used up and false when it goes on to its usual handling.
TEST_F(Principal, TeclasAlt) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    editor.MostraFundos(true);
    QWidget* w = editor.Widget();
    w->show();
    w->activateWindow();
    // Which button a key reaches can depend on the focused field, and focus exists only in an
    // active window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_B, false));
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));

    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_Insert, false));
    EXPECT_EQ(editor.cliques, QStringList{"FrBeneficiariosZorv.BbAdd"});
    // With the button disabled the key is still used up but does not click; the count stays at 1.
    editor.botao("FrBeneficiariosZorv", "BbAdd")->setEnabled(false);
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_Plus, true));
    EXPECT_EQ(editor.cliques.size(), 1);
    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_X, false)); // no entry: goes on

    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_5, true)); // keypad digit swallowed
    EXPECT_EQ(editor.cliques.size(), 1);

    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_U, false));
    // The focus in a fund field turns Insert and Backspace to the fund's own buttons, BbAddFundo
    // and BbDesfazerFundo. PageDown clicks BbNext although it returns false.
    editor.Frame("FrBeneficiariosAnexo")->findChild<QWidget*>("DeCnpjFundo")->setFocus();
    editor.cliques.clear();
    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_PageDown, false)); // acts, then goes on
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_Insert, false));
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_Backspace, false));
    EXPECT_EQ(editor.cliques, (QStringList{"FrBeneficiariosAnexo.BbNext", "FrBeneficiariosAnexo.BbAddFundo",
                                           "FrBeneficiariosAnexo.BbDesfazerFundo"}));

    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_J, false)); // courts tab not shown
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_C, false));
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsComprovante"));
    editor.cliques.clear();
    // On the statement page Backspace cancels, whereas Insert has no button there and goes on.
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_Backspace, false));
    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_Insert, false));
    EXPECT_EQ(editor.cliques, QStringList{"FrComprovante.BbCancel"});

    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_I, false));
    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_Insert, false)); // information page: every key goes on
    editor.mostraPagina("tsRemessa");
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_D, false)); // other pages keep their keys
    EXPECT_FALSE(principal().TeclaAlt(Qt::Key_F4, false));

    // A second way to refuse: the current value is not confirmed. The key is used up as with a
    // failed save, and the page stays.
    editor.confirmaValor = false;
    EXPECT_TRUE(principal().TeclaAlt(Qt::Key_B, false)); // refused: consumed, nothing else
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("tsRemessa"));
    w->hide();
}

// An automatic copy is made on closing only when it is switched on, the catalogue is not empty and
// neither failure flag is set. The first case fulfils all of this, and each other case breaks one
// condition.
TEST_F(Principal, FechamentoECopiaAutomatica) {
    struct Caso {
        bool copiaAuto, vazio, falhaDeclaracao, falhaCatalogo, copia;
    };
    inclui(kCpfTitulo);
    // The emptied catalogue comes last: its declaration is gone for good.
    for (const Caso& c : {Caso{true, false, false, false, true}, Caso{false, false, false, false, false},
                          Caso{true, false, true, false, false}, Caso{true, false, false, true, false},
                          Caso{true, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.copiaAuto << c.vazio << c.falhaDeclaracao << c.falhaCatalogo);
        // Drops the main object, so that the setting and the emptied table written below are in
        // place before principal() creates the next one.
        m_principal.reset();
        registraTudo();
        TArquivoIni::GravaString(TArquivoIni::SecaoCopiaSeguranca, TArquivoIni::ChaveAutomatica,
                                 c.copiaAuto ? "1" : "0");
        // Deletes straight in the database file, without going through the collection.
        if (c.vazio)
            executaComandos(QDir(folders::dataFolder()).filePath("Zorv.FDB"), {"DELETE FROM ZORVS"});
        ASSERT_EQ(principal().GetColecaoZorv().Vazia(), c.vazio);
        if (!c.vazio) {
            ASSERT_TRUE(abre(kCpfTitulo));
        }
        hooks().reset();
        hooks().answers = {UiHooks::ResultYes};
        chamadas.clear();
        ASSERT_TRUE(principal().FormCloseQuery());
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Confirma sair do programa?"));
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Sair do programa"));
        EXPECT_FALSE(principal().DeclaracaoAberta());
        // The flags are set between the close query and FormClose(), as opening and closing the
        // declaration must still succeed in each case. FormClose() is where the copy is decided.
        TServicoBancos::EmUso().SetFalhaDeclaracao(c.falhaDeclaracao);
        TServicoBancos::EmUso().SetFalhaCatalogo(c.falhaCatalogo);
        principal().FormClose();
        EXPECT_EQ(chamadas.contains(QStringLiteral("ExecutaCopiaAutomatica")), c.copia);
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        TServicoBancos::EmUso().SetFalhaCatalogo(false);
    }
    // "No" keeps the program.
    m_principal.reset();
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    EXPECT_FALSE(principal().FormCloseQuery());
}

// Follows one declaration through opening, reopening and closing, then a failed opening, and
// checks the view, the editor and the database connection on the way.
TEST_F(Principal, AbreFechaEReabreDoCatalogo) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    EXPECT_EQ(principal().EscopoPesquisa(), TEscopoPesquisa::Declaracao);
    EXPECT_EQ(vista.arvores, 1);
    EXPECT_TRUE(vista.declaracaoVisivel);
    EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("Inicializa")));
    EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("SetSincroniza(0)")));
    ASSERT_TRUE(::zorv::test::ConexoesDeTeste::BancoDeclaracao() &&
                ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->connected());

    // The name changed in the catalogue shows after reopening.
    executaComandos(QDir(folders::dataFolder()).filePath("Zorv.FDB"),
                    {"UPDATE ZORVS SET NM_NM_EMPR = 'JOAO NOVO NOME'"});
    // The name was changed behind the program's back, so only reading the catalogue again can
    // bring the new one.
    principal().ReabrirDeclaracao();
    ASSERT_TRUE(principal().DeclaracaoAberta());
    EXPECT_EQ(principal().GetDeclaracao().GetContribuinte().Nome.GetTexto(),
              QStringLiteral("JOAO NOVO NOME"));
    // Reopening must not leave the totals marked as worked out; a ValorOk of 0 is what makes the
    // summary page offer the calculation.
    EXPECT_NE(principal().GetDeclaracao().GetResumoTotal()->ValorOk, 1);

    ASSERT_TRUE(principal().FecharDeclaracao());
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_FALSE(vista.declaracaoVisivel);
    EXPECT_EQ(vista.largura, 191);
    EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("Finaliza")));
    // Accepts two outcomes, no connection object or one that is not connected, and does not read
    // the object when it is missing.
    EXPECT_FALSE(::zorv::test::ConexoesDeTeste::BancoDeclaracao() &&
                 ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->connected());

    // A failed declaration is not shown, and the flag is cleared for the next try.
    TZorv& z = principal().GetDeclaracao();
    // Opens by hand what abre() does in one call: fill in the key, let the collection find the
    // record, then open. This lets the failure flag be set just before the last step.
    z.GetContribuinte().AtribuiNi(kCpfTitulo);
    z.SetAnoCalendario("2012");
    principal().GetColecaoZorv().Localiza(z);
    TServicoBancos::EmUso().SetFalhaDeclaracao(true);
    EXPECT_FALSE(principal().AbrirDeclaracao());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

TEST_F(Principal, FecharComFalhaDaDeclaracaoSoltaOBanco) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    // A failure in the declaration's data must not keep it open: closing still succeeds, finishes
    // the editor and lets go of the connection.
    TServicoBancos::EmUso().SetFalhaDeclaracao(true);
    EXPECT_TRUE(principal().FecharDeclaracao());
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("Finaliza")));
    EXPECT_FALSE(::zorv::test::ConexoesDeTeste::BancoDeclaracao() &&
                 ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->connected());
}

TEST_F(Principal, MudancaDePaginaContextoEResumo) {
    inclui(kCpfTitulo);
    registraTudo();
    ASSERT_TRUE(abre(kCpfTitulo));
    editor.MostraFundos(true);
    editor.MostraJusticaTrabalho(true);
    // Pairs each page with the help context expected once it is shown.
    for (const auto& [pagina, contexto] :
         {std::pair{"TsBeneficiariosZorv", 12010}, std::pair{"TsFundos", 50100},
          std::pair{"TsAdvogado", 50500}, std::pair{"TsComprovante", 50300},
          std::pair{"TsInformacoes", 12000}}) {
        editor.mostraPagina(QString::fromLatin1(pagina));
        EXPECT_EQ(principal().ContextoAjuda(), contexto) << pagina;
    }
    // Marks the totals as out of date, so that going to TsResumo asks whether to calculate them.
    // Answer 0 sends the user back to the page before, set here as TsBeneficiariosZorv; answer 1
    // lets the summary stay.
    principal().GetDeclaracao().GetResumoTotal()->ValorOk = 0;
    editor.mostraPagina("TsBeneficiariosZorv");
    chamadas.clear();
    respostaResumo = 0;
    editor.mostraPagina("TsResumo");
    EXPECT_EQ(chamadas, QStringList{"ExibeCalculaResumo"});
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    respostaResumo = 1;
    editor.mostraPagina("TsResumo");
    EXPECT_EQ(principal().PaginaAtiva(), QStringLiteral("TsResumo"));
    EXPECT_EQ(principal().ContextoAjuda(), 50200);
}

// The declaration owned by the main object has these contact fields marked as optional from the
// start, before any declaration is opened.
TEST_F(Principal, DeclaracaoDoFormularioTemContatosOpcionais) {
    principal();
    TZorv& z = principal().GetDeclaracao();
    TResponsavel& r = z.GetResponsavel();
    EXPECT_TRUE(r.Telefone.DDD.Opcional && r.Telefone.Numero.Opcional && r.Telefone.Ramal.Opcional);
    EXPECT_TRUE(r.Fax.DDD.Opcional && r.Fax.Numero.Opcional && r.Fax.Ramal.Opcional);
    EXPECT_TRUE(r.Email.Opcional && z.GetRespCnpj().Opcional);
}

TEST_F(Principal, ManualDoPrograma) {
    registraTudo();
    principal();
    // The command counts as run even though the manual is missing; the message is its outcome.
    EXPECT_TRUE(principal().Executa(Cmd::MiConteudo));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não foi encontrado o arquivo Zorv2013.pdf"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Ajuda"));
    EXPECT_EQ(hooks().messages[0].flags, 16);

    // The name is written in capitals while the message spells it Zorv2013.pdf, so the file must
    // be found whatever its letter case.
    QFile pdf(QDir(folders::programFolder()).filePath("ZORV2013.PDF"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    hooks().reset();
    // Plays a system that cannot open the file. The address is still tried once, and the failure
    // is then reported as a missing reader.
    hooks().openUrlAnswer = false;
    principal().Executa(Cmd::MiAjudaCampo);
    ASSERT_EQ(hooks().openedUrls.size(), 1);
    EXPECT_EQ(hooks().openedUrls[0].toLocalFile(), QFileInfo(pdf).absoluteFilePath());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não foi encontrado nenhum leitor de PDF instalado"));

    // The web commands open their compiled-in addresses.
    hooks().reset();
    for (Cmd acao : {Cmd::LeiautedoArquivo1, Cmd::ActExtrato, Cmd::ActAjudaKZV, Cmd::ActSuporte,
                     Cmd::ActVelonet, Cmd::ActManualFonte, Cmd::ActWKZAnt, Cmd::ActCertificacao}) {
        SCOPED_TRACE(NomeComando(acao).toStdString());
        ASSERT_TRUE(principal().Habilitada(acao));
        principal().Executa(acao);
        // The hooks are not reset between commands, so the list grows and last() is the address
        // opened by the current one.
        ASSERT_FALSE(hooks().openedUrls.isEmpty());
        EXPECT_EQ(hooks().openedUrls.last().toString(), TRegrasZorv2013::EnderecoInternet(acao));
        EXPECT_TRUE(hooks().openedUrls.last().scheme().startsWith(QStringLiteral("http")));
    }
}

} // namespace
