/*
 * Carries out the main window's commands and keeps the open declaration, the catalogue, the editor
 * and the menu states in step. Executa checks that a command is enabled, asks the editor whether
 * its page may be left, runs the handler and then lets FechaSeFalhou close what a database failure
 * broke. A typical handler takes the busy flag, passes PodeAbrirForm, closes the declaration,
 * calls a window through TPontosEntrada and refreshes the menus. The failure flags in
 * TServicoBancos are shared by the whole program and steer opening, closing and menus alike. The
 * editor works on the declaration owned here, so it must be finalised before that declaration is
 * released.
 */
#include "shell/TRegrasZorv2013.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "import/TResultadoImportacao.h"
#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "model/UtilAmbiente.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TAberturaDeclaracao.h"
#include "shell/TComandos.h"
#include "shell/TDespachoImpressao.h"
#include "shell/TLocalizadorCampo.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

namespace {

const QString kVersao = QStringLiteral("Versão 1.3");

// Names that may open while the catalogue failed; each closes the collections.
const QStringList kSemCatalogo = {"FoIndexa", "FormAssistCopSeg", "FoAssistTransmissao", "FoCalcula"};

// The help context of a page; 0 for one that keeps the one before.
int contextoDaPagina(std::optional<Ctl> pagina) {
    if (!pagina)
        return 0;
    switch (*pagina) {
    case Ctl::TsInformacoes:
        return 12000;
    case Ctl::TsBeneficiariosZorv:
        return 12010;
    case Ctl::TsFundos:
        return 50100;
    case Ctl::TsAdvogado:
        return 50500;
    case Ctl::TsResumo:
        return 50200;
    case Ctl::TsComprovante:
        return 50300;
    default:
        return 0;
    }
}

void exibe(Msg codigo, quint8 tipo) {
    TErro(codigo, QString(), tipo, TErro::BotaoOk, 0).Exibe();
}

// Commands that leave the editor as it is: no leave check before them.
constexpr Cmd kFicamNoEditor[] = {Cmd::MiCalculadora,
                                  Cmd::MiCopiaAuto,
                                  Cmd::actHabilitarAnalisador,
                                  Cmd::MiSincronizar,
                                  Cmd::MiConteudo,
                                  Cmd::MiAjudaCampo,
                                  Cmd::MiSobre,
                                  Cmd::MiConfigurarImpressora,
                                  Cmd::MiImprimir,
                                  Cmd::LeiautedoArquivo1,
                                  Cmd::ActExtrato,
                                  Cmd::ActAjudaKZV,
                                  Cmd::ActSuporte,
                                  Cmd::ActVelonet,
                                  Cmd::ActPergResp,
                                  Cmd::ActManualFonte,
                                  Cmd::ActWKZAnt,
                                  Cmd::ActCertificacao};

// While the system ends the program nobody can answer a box: what a page
// would say goes to the log, a question is answered "no"; the rest is the
// hooks installed before.
class AvisosSemCaixa final : public UiHooks {
public:
    // The hooks in force are remembered before this object replaces them, and the destructor puts
    // them back, so it must live in a scope and end before any hooks installed earlier. A copy
    // would restore them a second time, hence the deleted copy operations.
    AvisosSemCaixa() : m_antes(uiHooks()) { installUiHooks(this); }
    ~AvisosSemCaixa() override { installUiHooks(&m_antes); }
    AvisosSemCaixa(const AvisosSemCaixa&) = delete;
    AvisosSemCaixa& operator=(const AvisosSemCaixa&) = delete;

    // A caller that compares the answer with ResultYes therefore takes its cancelling path.
    int showMessage(const QString& text, const QString& caption, int flags) override {
        registra(caption, text);
        return (flags & ButtonsYesNo) ? ResultNo : ResultOk;
    }
    bool confirm(const QString& text, const QString& caption) override {
        registra(caption, text);
        return false;
    }
    bool askRetry(const QString& text, const QString& caption) override {
        registra(caption, text);
        return false;
    }
    void pumpEvents() override { m_antes.pumpEvents(); }
    void setBusy(bool busy) override { m_antes.setBusy(busy); }
    void setTitle(const QString& title) override { m_antes.setTitle(title); }
    // Nothing is opened or chosen: callers get false or an empty path, as if the user had
    // cancelled.
    bool openUrl(const QUrl&) override { return false; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }

private:
    static void registra(const QString& caption, const QString& text) {
        qWarning("Encerramento pelo sistema: %s: %s", qUtf8Printable(caption), qUtf8Printable(text));
    }
    UiHooks& m_antes;
};

} // namespace

/// Holds the busy flag for one command.
class TRegrasZorv2013::Guarda {
public:
    // m_tomou is initialised from the flag before the body sets it. A nested Guarda finds the flag
    // already true, answers false from Tomou and leaves the flag alone when destroyed, so only the
    // outermost one clears it.
    explicit Guarda(bool& ocupado) : m_ocupado(ocupado), m_tomou(!ocupado) { ocupado = true; }
    ~Guarda() {
        if (m_tomou)
            m_ocupado = false;
    }
    Guarda(const Guarda&) = delete;
    Guarda& operator=(const Guarda&) = delete;
    /// False when another command already held the flag.
    bool Tomou() const { return m_tomou; }

private:
    bool& m_ocupado;
    bool m_tomou;
};

// m_estados is indexed by the command's numeric value. Each command in the table starts visible
// and unchecked, and enabled unless the table says otherwise; the two hidden ones must come after
// the loop, which would make them visible again.
TRegrasZorv2013::TRegrasZorv2013(IVistaPrincipal& vista, IFrDeclaracao& editor, TPontosEntrada& entradas)
    : m_vista(vista), m_editor(editor), m_entradas(entradas) {
    for (const TComando& c : TComandos::Todos())
        m_estados[std::size_t(c.comando)] = EstadoAcao{!c.desabilitado, true, false};
    // Designed hidden until the rules show them.
    Mostra(Cmd::MiSincronizar, false);
    Mostra(Cmd::MiIndexador, false);
    ConectaEditor();
}

// The declaration goes before the catalogue, as in FecharColecoes. It also goes before m_erros,
// which it points to and which is destroyed as a member after this body.
TRegrasZorv2013::~TRegrasZorv2013() {
    m_zorv.reset();
    m_colecao.reset();
}

// The returned function captures this object and gives no sign of a refusal: when the page may not
// be left, the request is simply dropped.
PosicionaCampoFn TRegrasZorv2013::Posicionador() {
    // The locator is looked up at each call: it may be registered later. A
    // search or the pending issues move the editor: a way out of its page.
    return [this](const QString& pertence, const QString& quemEh, Obj objeto) {
        if (!PodeDeixarEditor())
            return;
        TLocalizadorCampo(m_editor).PosicionaCampo(pertence, quemEh, objeto);
    };
}

void TRegrasZorv2013::ConectaEditor() {
    m_editor.AoMudarCodigoRetencao = [this](IFrDeclaracao::Quadro q, bool compensacao, bool isentos) {
        // Stored as well as forwarded, because codes announced while AbrirDeclaracao sets up the
        // editor arrive before the tree has the declaration; they are replayed from here
        // afterwards.
        m_codigoAnunciado[std::size_t(q)] = {compensacao, isentos};
        m_vista.MudouCdRetencao(q, compensacao, isentos);
    };
    m_editor.AoMudarOpcaoMolestia = [this](IFrDeclaracao::Quadro q, bool valor) {
        m_vista.MudouOpcaoMolestia(q, valor);
    };
    m_editor.AoPedirPesquisa = [this](TEscopoPesquisa escopo) { PedePesquisa(escopo); };
    m_editor.AoMudarPagina = [this] { FrDeclaracaoChange(); };
}

// ---- Creation and the catalogue ----------------------------------------------

void TRegrasZorv2013::Cria() {
    // Both failure flags are cleared before the first opening, since AbreCatalogo and
    // atualizaMenus choose their path by them.
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    m_declaracaoAberta = false;
    m_ocupado = false;

    Marca(Cmd::MiSincronizar, true);
    // Only the text "1" counts as on. The defaults differ: without a stored value the analyser is
    // off, while the automatic copy below is on.
    const bool analisador = TArquivoIni::LeString(TArquivoIni::SecaoAnalisador, TArquivoIni::ChaveExibe,
                                                  QStringLiteral("0")) == QStringLiteral("1");
    Marca(Cmd::actHabilitarAnalisador, analisador);
    Mostra(Cmd::actAnalisarGravar, analisador);
    Mostra(ItemMenu::Analisador, analisador);
    Marca(Cmd::MiCopiaAuto,
          TArquivoIni::LeString(TArquivoIni::SecaoCopiaSeguranca, TArquivoIni::ChaveAutomatica,
                                QStringLiteral("1")) == QStringLiteral("1"));

    AbreCatalogo();
}

// The catalogue opened, the menus set by it; an empty one offers the
// declarations found in the folder.
void TRegrasZorv2013::AbreCatalogo() {
    try {
        // Called for its effect: the collection is built on first use, so a failure to open the
        // catalogue surfaces here.
        GetColecaoZorv();
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // Said; without the catalogue the program does not start.
        if (TServicoBancos::EmUso().FalhaCatalogo())
            return;
        throw;
    }
    atualizaMenus();
    // The failure flag is tested first, so a failed catalogue is not asked whether it is empty.
    // After the window has run, the collection is refreshed before the menus, which depend on
    // Vazia.
    if (!TServicoBancos::EmUso().FalhaCatalogo() && GetColecaoZorv().Vazia() &&
        m_entradas.VerificaExistenciaBancos) {
        m_entradas.VerificaExistenciaBancos(GetColecaoZorv());
        GetColecaoZorv().Atualiza();
        atualizaMenus();
    }
}

// Builds the catalogue on demand, so the first call after FecharColecoes opens a new one. If
// construction throws, m_colecao stays empty and the next call tries again. References obtained
// earlier do not survive FecharColecoes.
TColecaoZorv& TRegrasZorv2013::GetColecaoZorv() {
    if (!m_colecao)
        m_colecao = std::make_unique<TColecaoZorv>();
    return *m_colecao;
}

// Creates an empty declaration when there is none, so the call cannot be used to find out whether
// one is open; m_declaracaoAberta tells that. A reference kept across FecharDeclaracao may dangle,
// which is why the handlers call this again after closing.
TZorv& TRegrasZorv2013::GetDeclaracao() {
    if (!m_zorv) {
        m_zorv = std::make_unique<TZorv>();
        TResponsavel& r = m_zorv->GetResponsavel();
        for (TDadoBasico* d : std::initializer_list<TDadoBasico*>{
                 &r.Telefone.DDD, &r.Telefone.Numero, &r.Telefone.Ramal, &r.Email, &r.Fax.DDD, &r.Fax.Numero,
                 &r.Fax.Ramal, &m_zorv->GetRespCnpj()})
            d->Opcional = true;
        // The list is owned here and the declaration holds a plain pointer to it. It is replaced
        // only in this branch, when the declaration that used the old list is already gone.
        m_erros = std::make_unique<TErros>(false);
        m_zorv->SetErros(m_erros.get());
    }
    return *m_zorv;
}

// Shows the declaration that a dialog or Carrega has already loaded into m_zorv; it chooses
// nothing itself. The steps that may meet a database failure run inside Contem, and a false answer
// from it releases the declaration, refreshes the menus and returns false.
bool TRegrasZorv2013::AbrirDeclaracao() {
    TZorv& zorv = GetDeclaracao();
    m_escopoPesquisa = TEscopoPesquisa::Declaracao;
    auto falhou = [] {
        return TServicoBancos::EmUso().FalhaDeclaracao() || TServicoBancos::EmUso().FalhaCatalogo();
    };
    // A failure of the file on the way is shown by the opening; the program
    // goes on without the declaration.
    auto desiste = [this] {
        m_zorv.reset();
        atualizaMenus();
        return false;
    };
    if (!falhou() &&
        !TAberturaDeclaracao::Contem(zorv, [&] { GetColecaoZorv().SincronizaIndicadores(zorv); }))
        return desiste();
    // Only the declaration's flag is cleared, so a later opening can go ahead. A catalogue failure
    // stays recorded.
    if (falhou()) {
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
        return false;
    }
    const auto mostra = [&] {
        TResumo* resumo = zorv.GetResumoTotal();
        // Any ValorOk other than 1 asks for the summary to be calculated, and this happens before
        // the editor is given the declaration.
        if (resumo && resumo->ValorOk != 1 && m_entradas.ExibeCalculaResumo)
            m_entradas.ExibeCalculaResumo(zorv);

        BusyGuard cursor;
        // Set before atualizaMenus runs below, because title, pages and commands are derived from
        // it. If a later step fails, desfaz takes it back.
        m_declaracaoAberta = true;
        m_editor.SetZorv(&zorv);
        m_editor.SetColecaoZorv(&GetColecaoZorv());
        m_editor.SetColecaoZorvItem(zorv.GetItens());
        m_editorAtivo = true;
        m_editor.Habilita(true);
        // Emptied just before Inicializa, so the replay further down sees this declaration's codes
        // and none from the one shown before.
        m_codigoAnunciado = {};
        m_editor.Inicializa(Posicionador());
        atualizaMenus();
        m_editor.SetSincroniza(false);
        m_editor.EscondeFichas();
        m_vista.AtualizaArvore(zorv);
    };
    // The failure may come from the summary, before the editor was attached, so Finaliza depends
    // on m_editorAtivo. The declaration is released afterwards, by desiste, and so still exists
    // while the editor lets go of it.
    const auto desfaz = [this] {
        if (m_editorAtivo) {
            m_editor.Finaliza();
            m_editorAtivo = false;
        }
        m_vista.MostraDeclaracao(false);
        m_declaracaoAberta = false;
    };
    if (!TAberturaDeclaracao::Contem(zorv, mostra, desfaz))
        return desiste();
    // The frames announced their first items' codes while they were set up,
    // before the tree took the declaration: those codes' nodes show at once.
    for (std::size_t q = 0; q < m_codigoAnunciado.size(); ++q)
        if (const auto& anunciado = m_codigoAnunciado[q])
            m_vista.MudouCdRetencao(IFrDeclaracao::Quadro(q), anunciado->first, anunciado->second);
    m_vista.MostraDeclaracao(true);
    m_editor.FocaControle(Ctl::FrInformacoesZorv, Ctl::DeNome, IFrDeclaracao::Foco::SeHabilitado);
    return true;
}

// Has one path for a failed declaration and one for a sound one. Without an open declaration the
// second path only refreshes the menus, resets the tree's width and answers true.
bool TRegrasZorv2013::FecharDeclaracao() {
    bool resultado = true;
    // On this path the windows' answers are ignored, the editor is detached before the declaration
    // is released, and the result tells whether the database is really disconnected. The flag
    // stays set and the menus stay as they are; FechaSeFalhou sees to both.
    if (TServicoBancos::EmUso().FalhaDeclaracao()) {
        // Nothing may be left attached to a declaration that failed: the
        // windows that read it go with it.
        if (m_declaracaoAberta) {
            if (m_entradas.FechaPendencias)
                m_entradas.FechaPendencias();
            if (m_entradas.FechaPesquisa)
                m_entradas.FechaPesquisa();
        }
        if (m_editorAtivo) {
            m_editor.Finaliza();
            m_editorAtivo = false;
            m_vista.MostraDeclaracao(false);
        }
        m_zorv.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_declaracaoAberta = false;
        return !TServicoBancos::EmUso().BancoDeclaracaoConectado();
    }
    // A window that refuses to close makes the answer false, but the editor, the declaration and
    // its database are closed all the same. False therefore tells the calling command to stop, not
    // that the declaration is still open.
    if (m_declaracaoAberta) {
        if (m_entradas.FechaPendencias && !m_entradas.FechaPendencias())
            resultado = false;
        if (m_entradas.FechaPesquisa && !m_entradas.FechaPesquisa())
            resultado = false;
        if (m_editorAtivo) {
            m_editor.Finaliza();
            m_editorAtivo = false;
            m_vista.MostraDeclaracao(false);
            m_zorv.reset();
        }
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_declaracaoAberta = false;
    }
    atualizaMenus();
    if (resultado) {
        m_larguraArvore = 191;
        m_vista.SetLarguraArvore(191);
    }
    return resultado;
}

// Asks no leave check, so callers must have asked PodeDeixarEditor first if typed values matter.
// The editor is finalised before the declaration is released, and the catalogue's database is
// closed last, once the objects that use it are gone. The next GetColecaoZorv opens the catalogue
// again.
void TRegrasZorv2013::FecharColecoes() {
    if (m_editorAtivo) {
        m_editor.Finaliza();
        m_editorAtivo = false;
        m_vista.MostraDeclaracao(false);
        m_declaracaoAberta = false;
    }
    m_zorv.reset();
    m_colecao.reset();
    TServicoBancos::EmUso().FechaBancoCatalogo();
}

void TRegrasZorv2013::ReabrirDeclaracao() {
    // Declared before the copy that points to it, so it is destroyed after it. The copy is needed
    // because FecharDeclaracao may release the declaration that holds the number and year to load
    // again.
    TErros erros(false);
    TZorv copia;
    copia.SetErros(&erros);
    GetDeclaracao().CopiaPara(copia);
    if (!FecharDeclaracao())
        return;
    TZorv& zorv = GetDeclaracao();
    zorv.SetZorvDk(QString());
    zorv.GetContribuinte().AtribuiBase(copia.GetContribuinte().GetNiBase());
    zorv.SetAnoCalendario(copia.GetAnoCalendario());
    GetColecaoZorv().Atualiza();
    if (!TAberturaDeclaracao::Carrega(GetColecaoZorv(), zorv)) {
        m_zorv.reset();
        atualizaMenus();
        return;
    }
    // AbrirDeclaracao recalculates a summary whose value is not 1, so the 0 forces a new
    // calculation for the reloaded declaration.
    if (TResumo* resumo = zorv.GetResumoTotal())
        resumo->ValorOk = 0;
    AbrirDeclaracao();
}

void TRegrasZorv2013::AbrirDialogoInicial() {
    // Run before the main loop too, where no event handler stands around it.
    try {
        // Run inside the try so that an exception first unwinds the Guarda taken there. With the
        // busy flag still set, FechaSeFalhou would return without closing anything.
        DialogoInicial();
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        FechaSeFalhou();
    }
}

void TRegrasZorv2013::DialogoInicial() {
    const bool jahMostrou = TArquivoIni::LeString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                                                  QStringLiteral("0")) == QStringLiteral("1");
    if (!jahMostrou) {
        // Run before the Guarda below is taken: Ouehdenovo1 takes the busy flag itself and would
        // do nothing if it were already held.
        Executa(Cmd::Ouehdenovo1);
        if (m_entradas.VerificaCopiaDeSeguranca && GetColecaoZorv().Vazia())
            m_entradas.VerificaCopiaDeSeguranca();
    }
    Guarda guarda(m_ocupado);
    if (guarda.Tomou() && m_entradas.ExibeInicial) {
        if (PodeAbrirForm(QStringLiteral("FoInicial"))) {
            // The close comes first, so that the dialog fills the declaration that GetDeclaracao
            // hands out afterwards. The catalogue is refreshed below even when the dialog was
            // cancelled.
            if (FecharDeclaracao() && m_entradas.ExibeInicial(GetDeclaracao(), GetColecaoZorv()))
                AbrirDeclaracao();
            GetColecaoZorv().Atualiza();
        }
    }
    atualizaMenus();
}

// ---- Gatekeeper and menu states ------------------------------------------------

bool TRegrasZorv2013::PodeAbrirForm(const QString& nome) {
    // This gate decides by the window's name and has side effects. With a failed catalogue, the
    // names in kSemCatalogo pass and close the collections on the way; any other name is refused.
    if (TServicoBancos::EmUso().FalhaCatalogo()) {
        if (kSemCatalogo.contains(nome)) {
            FecharColecoes();
            return true;
        }
        return false;
    }
    bool resultado = true;
    // With no sound declaration open there is no page to leave, so the leave check is skipped.
    // Otherwise it runs in the other branch, except for the kSemCatalogo names and FoPendencias.
    if (!m_declaracaoAberta || TServicoBancos::EmUso().FalhaDeclaracao()) {
        if (nome == QStringLiteral("FoIndexa"))
            FecharColecoes();
    } else {
        resultado =
            kSemCatalogo.contains(nome) || nome == QStringLiteral("FoPendencias") || PodeDeixarEditor();
    }
    if (resultado && !nome.isEmpty()) {
        // The pending-issues and search windows must close before another window opens, and either
        // may refuse. Opening FoPesquisar closes the pending issues but leaves the search alone;
        // opening FoPendencias does the reverse. An empty name closes neither.
        if (nome != QStringLiteral("FoPendencias") && nome != QStringLiteral("FoAssistRelatorios") &&
            m_entradas.FechaPendencias && !m_entradas.FechaPendencias())
            resultado = false;
        if (nome != QStringLiteral("FoPesquisar") && m_entradas.FechaPesquisa && !m_entradas.FechaPesquisa())
            resultado = false;
        if (nome == QStringLiteral("FoIndexa")) {
            FecharDeclaracao();
            FecharColecoes();
        }
    }
    return resultado;
}

// Define, Mostra and Marca change the stored state alone; the window learns of it when
// AcoesAlteradas is called, so a group of changes ends with one such call.
void TRegrasZorv2013::Define(Cmd acao, bool habilitada) {
    m_estados[std::size_t(acao)].habilitada = habilitada;
}
void TRegrasZorv2013::Mostra(Cmd acao, bool visivel) {
    m_estados[std::size_t(acao)].visivel = visivel;
}
void TRegrasZorv2013::Mostra(ItemMenu item, bool visivel) {
    m_itensMenu[std::size_t(item)].visivel = visivel;
}
void TRegrasZorv2013::Marca(Cmd acao, bool marcada) {
    m_estados[std::size_t(acao)].marcada = marcada;
}

const EstadoAcao& TRegrasZorv2013::Estado(Cmd acao) const {
    return m_estados[std::size_t(acao)];
}
const EstadoAcao& TRegrasZorv2013::Estado(ItemMenu item) const {
    return m_itensMenu[std::size_t(item)];
}

// Switches six commands together, regardless of whether a declaration is open. atualizaMenus
// narrows the result afterwards, so it has to run after this call and not before.
void TRegrasZorv2013::HabilitaMenus(bool habilitar) {
    for (Cmd acao : {Cmd::MiPesquisar, Cmd::MiResumo, Cmd::MiSincronizar, Cmd::MiGravarCopia,
                     Cmd::MiCopiaAuto, Cmd::MiCalculadora})
        Define(acao, habilitar);
    m_vista.AcoesAlteradas();
}

void TRegrasZorv2013::atualizaMenus() {
    // Returns before anything calls GetColecaoZorv, which would try to open the failed catalogue
    // again.
    if (TServicoBancos::EmUso().FalhaCatalogo()) {
        for (Cmd acao : {Cmd::MiAbrir, Cmd::MiExcluir, Cmd::ActAltera, Cmd::MiGravarKzv, Cmd::MiImprimir,
                         Cmd::MiImportar, Cmd::MiImportarComprovante, Cmd::MiFecharDeclaracao, Cmd::MiResumo,
                         Cmd::MiVerificarPendencias, Cmd::MiPesquisar, Cmd::MiSincronizar, Cmd::MiNova,
                         Cmd::MiCopiaAuto, Cmd::MiGravarCopia, Cmd::MiReparaBancodeDados})
            Define(acao, false);
        Mostra(Cmd::MiSincronizar, false);
        m_vista.AcoesAlteradas();
        return;
    }
    // Enables the group first; the loops below then take back what an empty catalogue or a closed
    // declaration does not allow. MiResumo, for instance, is enabled here and disabled again when
    // m_declaracaoAberta is false.
    HabilitaMenus(true);
    const bool vazia = GetColecaoZorv().Vazia();
    for (Cmd acao : {Cmd::MiReparaBancodeDados, Cmd::MiAbrir, Cmd::MiExcluir, Cmd::ActAltera,
                     Cmd::MiGravarKzv, Cmd::MiGravarCopia, Cmd::MiImprimir})
        Define(acao, !vazia);
    Define(Cmd::MiRestaurarCopia, true);
    Define(Cmd::MiImportar, true);
    Define(Cmd::MiNova, true);
    for (Cmd acao : {Cmd::MiFecharDeclaracao, Cmd::MiResumo, Cmd::MiVerificarPendencias, Cmd::MiPesquisar,
                     Cmd::MiImportarComprovante})
        Define(acao, m_declaracaoAberta);

    if (m_declaracaoAberta) {
        TZorv& zorv = GetDeclaracao();
        AtualizaTitulo(zorv.GetContribuinte().GetNiFormatado() + QStringLiteral(" - ") +
                       zorv.GetContribuinte().Nome.GetTexto());
        m_anoRet = QStringLiteral("Ano-calendário: ") + zorv.GetAnoCalendario();
        Mostra(Cmd::ActAltera, zorv.GetContribuinte().GetTipo() == 2);
        // A declaration of a year before the current one has no receipts page. This must be
        // settled before ComprovanteVisivel is read below, because the synchronising and receipt
        // commands follow that answer.
        if (zorv.GetAnoCalendario() < zorv.GetAnoCalendarioAtual()) {
            if (m_editor.ComprovanteVisivel())
                m_editor.MostraComprovante(false);
            Mostra(Cmd::MiSincronizar, false);
            Define(Cmd::MiSincronizar, false);
            Mostra(ItemMenu::SepSincronizar, false);
        } else {
            if (!m_editor.ComprovanteVisivel())
                m_editor.MostraComprovante(true);
            Define(Cmd::MiSincronizar, true);
            Mostra(ItemMenu::SepSincronizar, true);
        }
        // The page is switched only when its state differs, since this method runs after many
        // commands and would otherwise touch the editor each time. The courts page follows the
        // same pattern.
        const bool fundos = zorv.GetAdministradoraFundos() == 1;
        if (fundos != m_editor.FundosVisivel())
            m_editor.MostraFundos(fundos);
        const bool justica = zorv.GetDepositarioJudicial() == 1;
        if (justica != m_editor.JusticaVisivel())
            m_editor.MostraJusticaTrabalho(justica);
    } else {
        AtualizaTitulo(QString());
        m_anoRet.clear();
    }
    // This has the last word on showing MiSincronizar and its separator, over what the year branch
    // set. Without an open declaration the value is false, even if the editor still reports the
    // page as visible.
    const bool comprovante = m_declaracaoAberta && m_editor.ComprovanteVisivel();
    Mostra(ItemMenu::ComprovanteRendimento, comprovante);
    Mostra(Cmd::MiSincronizar, comprovante);
    Mostra(ItemMenu::SepSincronizar, comprovante);
    Define(Cmd::actImpCompRendTodos, comprovante);
    Define(Cmd::actImpCompRendUmBenef, comprovante);
    m_vista.SetAnoRet(m_anoRet);
    m_vista.AcoesAlteradas();
    // Waiting events are handled inside this call, so a caller should have its own state in order
    // before it refreshes the menus.
    uiHooks().pumpEvents();
}

// Tells whether something stands behind a command, independently of the enabled state. The first
// group is handled by this class itself; the others depend on a registered entry, a report or an
// address.
bool TRegrasZorv2013::Registrado(Cmd acao) const {
    const TPontosEntrada& e = m_entradas;
    // Printing needs both the assistant and a report registered under the number that
    // RelatorioDaSelecao gives for the selection.
    const auto impressao = [&e](int selecao) {
        return e.ExecutaAssistenteImpressao &&
               e.Relatorios.count(TDespachoImpressao::RelatorioDaSelecao(selecao));
    };
    switch (acao) {
    case Cmd::MiFecharDeclaracao:
    case Cmd::MiSair:
    case Cmd::MiSincronizar:
    case Cmd::MiIndexador:
    case Cmd::actHabilitarAnalisador:
    case Cmd::MiCopiaAuto:
    case Cmd::MiConteudo:
    case Cmd::MiAjudaCampo:
        return true;
    case Cmd::actImpDecComp:
    case Cmd::actImpRecibo:
    case Cmd::actImpCompRendTodos:
    case Cmd::actImpCompRendUmBenef:
    case Cmd::actImpListaBenef:
    case Cmd::actImpTotCodAnalitico:
    case Cmd::actImpTotCodSintetico:
    case Cmd::actImpTotMensCod:
    case Cmd::actImpGerencial:
    case Cmd::actImpResumoDeclaracao:
        return impressao(TComandos::SelecaoImpressao(acao));
    case Cmd::MiImprimir:
        // The print menu is available as soon as one of the ten selections can be printed.
        for (int selecao = 1; selecao <= 10; ++selecao)
            if (impressao(selecao))
                return true;
        return false;
    case Cmd::LeiautedoArquivo1:
    case Cmd::ActExtrato:
    case Cmd::ActAjudaKZV:
    case Cmd::ActSuporte:
    case Cmd::ActVelonet:
    case Cmd::ActPergResp:
    case Cmd::ActManualFonte:
    case Cmd::ActWKZAnt:
    case Cmd::ActCertificacao:
        return !EnderecoInternet(acao).isEmpty();
    case Cmd::MiNova:
        return bool(e.ExibeNovaDeclaracao);
    case Cmd::MiAbrir:
        return bool(e.ExibeAbreDeclaracao);
    case Cmd::MiExcluir:
        return bool(e.ExibeExcluiDeclaracao);
    case Cmd::MiImportar:
        return bool(e.ExecutaAssistenteImportacao);
    case Cmd::MiImportarAnosAnteriores:
        return bool(e.ExecutaAssistenteImportacaoAntigo);
    case Cmd::MiImportarComprovante:
        return bool(e.ExibeImportaComprovante);
    case Cmd::MiConfigurarImpressora:
        return bool(e.Impressora);
    case Cmd::MiVerificarPendencias:
        return bool(e.ExibePendencias);
    case Cmd::MiGravarKzv:
        return bool(e.ExecutaAssistenteGeracao);
    case Cmd::MiTransmitirviaInternet:
        return bool(e.ExibeTransmissao);
    case Cmd::MiPesquisar:
        return bool(e.ExibePesquisa);
    case Cmd::MiResumo:
        return bool(e.ExibeCalculaResumo);
    case Cmd::MiCalculadora:
        return bool(e.ExibeCalculadora);
    case Cmd::MiGravarCopia:
        return bool(e.ExibeCopiaSeguranca);
    case Cmd::MiRestaurarCopia:
        return bool(e.ExibeRestauraCopia);
    case Cmd::MiReparaBancodeDados:
        return bool(e.ExibeReparaBanco);
    case Cmd::ActAltera:
        return bool(e.ExibeAlteracaoCnpj);
    case Cmd::Ouehdenovo1:
        return bool(e.ExibeNovidades);
    case Cmd::MiSobre:
        return bool(e.ExibeSobre);
    // Nothing stands behind these: they stay disabled.
    case Cmd::MiManual:
    case Cmd::UsodoTeclado1:
    case Cmd::actAnalisarGravar:
    case Cmd::actGravarZorv:
    case Cmd::actTransmitir:
    case Cmd::actImprimirAnalise:
    case Cmd::actImpAnDecComp:
    case Cmd::actImpAnRecibo:
    case Cmd::actImpAnListaCodBen:
    case Cmd::actImpAnTotCodAnalitico:
    case Cmd::actImpAnTotCodSintetico:
        return false;
    }
    return false;
}

// Handlers rely on this test: MiNova, for example, calls ExibeNovaDeclaracao without checking that
// it is set, because Executa has been through Registrado. A call that bypasses Executa must check
// the entry itself, as PedePesquisa does.
bool TRegrasZorv2013::Habilitada(Cmd acao) const {
    return Estado(acao).habilitada && Registrado(acao);
}

// ---- Leave check and commands ------------------------------------------------------

QString TRegrasZorv2013::PaginaAtiva() const {
    if (!m_editorAtivo)
        return {};
    const std::optional<Ctl> pagina = m_editor.PaginaAtiva();
    return pagina ? NomeControle(*pagina) : QString();
}

bool TRegrasZorv2013::PodeDeixarEditor() {
    // Nothing open counts as permission. So does a failed declaration: a store that cannot succeed
    // would otherwise keep the user from ever leaving it.
    if (!m_declaracaoAberta || !m_editorAtivo || TServicoBancos::EmUso().FalhaDeclaracao())
        return true;
    // The field's own rule first, as leaving it by a click would run it.
    if (!m_vista.SaiDoCampo())
        return false;
    try {
        return m_editor.SalvaAlteracoes();
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // The engine refused the store (said): the page keeps what was typed.
        return false;
    }
}

// Closes what a database failure left open. True means that nothing had failed or that it has been
// closed now; false means that a command is still running and the closing has to wait.
bool TRegrasZorv2013::FechaSeFalhou() {
    TServicoBancos& bancos = TServicoBancos::EmUso();
    if (!bancos.FalhaDeclaracao() && !bancos.FalhaCatalogo())
        return true;
    // Closing now would release objects that the running command still uses. Executa calls this
    // after its handler has returned, when the handler's own Guarda is gone.
    if (m_ocupado)
        return false;
    // The flag is cleared after the close and not before, because FecharDeclaracao picks its
    // failure path by it.
    if (bancos.FalhaDeclaracao()) {
        if (m_declaracaoAberta || m_editorAtivo || m_zorv)
            FecharDeclaracao();
        else
            bancos.FechaBancoDeclaracao();
        // Said and closed: the next declaration opens afresh.
        bancos.SetFalhaDeclaracao(false);
    }
    if (bancos.FalhaCatalogo()) {
        // The commands that need the catalogue stay off for the rest of the run.
        if (m_declaracaoAberta || m_editorAtivo)
            FecharDeclaracao();
        FecharColecoes();
    }
    atualizaMenus();
    return true;
}

// Records the refusal in m_comandoRecusado, which MiVerificarPendencias and MiGravarKzv read.
// Executa clears the mark at the start of each enabled command.
bool TRegrasZorv2013::ValidaSaida() {
    if (PodeDeixarEditor())
        return true;
    m_comandoRecusado = true;
    return false;
}

bool TRegrasZorv2013::FicaNoEditor(Cmd acao) {
    return std::find(std::begin(kFicamNoEditor), std::end(kFicamNoEditor), acao) != std::end(kFicamNoEditor);
}

// True means that the command was dispatched, not that it succeeded or that the user went through
// with it. False means that it was disabled, or that the page being edited refused to be left.
bool TRegrasZorv2013::Executa(Cmd acao) {
    if (!Habilitada(acao))
        return false;
    m_comandoRecusado = false;
    // A refused page keeps the user on it: no command that leaves it runs.
    if (!FicaNoEditor(acao) && !ValidaSaida())
        return false;

    switch (acao) {
    case Cmd::MiNova:
        MiNova();
        break;
    case Cmd::MiAbrir:
        MiAbrir();
        break;
    case Cmd::MiExcluir:
        MiExcluir();
        break;
    case Cmd::MiFecharDeclaracao:
        FecharDeclaracao();
        break;
    case Cmd::MiImportar:
    case Cmd::MiImportarAnosAnteriores:
        MiImportar(acao == Cmd::MiImportarAnosAnteriores);
        break;
    case Cmd::MiImportarComprovante:
        MiImportarComprovante();
        break;
    case Cmd::MiImprimir:
        m_vista.PopupImpressao();
        break;
    case Cmd::actImpDecComp:
    case Cmd::actImpRecibo:
    case Cmd::actImpCompRendTodos:
    case Cmd::actImpCompRendUmBenef:
    case Cmd::actImpListaBenef:
    case Cmd::actImpTotCodAnalitico:
    case Cmd::actImpTotCodSintetico:
    case Cmd::actImpTotMensCod:
    case Cmd::actImpGerencial:
    case Cmd::actImpResumoDeclaracao:
        Imprime(TComandos::SelecaoImpressao(acao));
        break;
    case Cmd::MiConfigurarImpressora:
        MiConfigurarImpressora();
        break;
    case Cmd::MiVerificarPendencias:
        MiVerificarPendencias();
        break;
    case Cmd::MiGravarKzv:
        MiGravarKzv();
        break;
    case Cmd::MiTransmitirviaInternet:
        MiTransmitirviaInternet();
        break;
    case Cmd::MiSair:
        // Merely asks the window to close; the question to the user and the closing of the
        // declaration belong to FormCloseQuery.
        m_vista.FechaJanela();
        break;
    case Cmd::MiPesquisar:
        PedePesquisa(TEscopoPesquisa::Declaracao);
        break;
    case Cmd::MiResumo:
        MiResumo();
        break;
    case Cmd::MiCalculadora:
        MiCalculadora();
        break;
    case Cmd::MiSincronizar:
        Alterna(acao);
        m_editor.SetSincroniza(false);
        break;
    case Cmd::MiIndexador:
        MiIndexador();
        break;
    case Cmd::MiGravarCopia:
        MiGravarCopia();
        break;
    case Cmd::MiRestaurarCopia:
        MiRestaurarCopia();
        break;
    case Cmd::actHabilitarAnalisador:
    case Cmd::MiCopiaAuto:
        Alterna(acao);
        break;
    case Cmd::MiReparaBancodeDados:
        MiReparaBancodeDados();
        break;
    case Cmd::ActAltera:
        ActAltera();
        break;
    case Cmd::MiConteudo:
    case Cmd::MiAjudaCampo:
        AbreManual();
        break;
    case Cmd::Ouehdenovo1:
        Ouehdenovo1();
        break;
    case Cmd::MiSobre:
        m_entradas.ExibeSobre(kVersao);
        break;
    case Cmd::LeiautedoArquivo1:
    case Cmd::ActExtrato:
    case Cmd::ActAjudaKZV:
    case Cmd::ActSuporte:
    case Cmd::ActVelonet:
    case Cmd::ActPergResp:
    case Cmd::ActManualFonte:
    case Cmd::ActWKZAnt:
    case Cmd::ActCertificacao:
        AbreEndereco(acao);
        break;
    // Never enabled (see Registrado).
    case Cmd::MiManual:
    case Cmd::UsodoTeclado1:
    case Cmd::actAnalisarGravar:
    case Cmd::actGravarZorv:
    case Cmd::actTransmitir:
    case Cmd::actImprimirAnalise:
    case Cmd::actImpAnDecComp:
    case Cmd::actImpAnRecibo:
    case Cmd::actImpAnListaCodBen:
    case Cmd::actImpAnTotCodAnalitico:
    case Cmd::actImpAnTotCodSintetico:
        break;
    }
    // A failure met inside the command's windows: said there, closed here.
    FechaSeFalhou();
    return true;
}

// The automatic copy and the analyser are written to the settings as "1" or "0", in the form Cria
// reads back. MiSincronizar changes in memory alone and starts checked again on the next run.
void TRegrasZorv2013::Alterna(Cmd acao) {
    const bool marcada = !Estado(acao).marcada;
    Marca(acao, marcada);
    const QString valor = marcada ? QStringLiteral("1") : QStringLiteral("0");
    if (acao == Cmd::MiCopiaAuto) {
        TArquivoIni::GravaString(TArquivoIni::SecaoCopiaSeguranca, TArquivoIni::ChaveAutomatica, valor);
    } else if (acao == Cmd::actHabilitarAnalisador) {
        Mostra(ItemMenu::Analisador, marcada);
        Mostra(Cmd::actAnalisarGravar, marcada);
        TArquivoIni::GravaString(TArquivoIni::SecaoAnalisador, TArquivoIni::ChaveExibe, valor);
    }
    m_vista.AcoesAlteradas();
}

void TRegrasZorv2013::MiNova() {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    // The order of the conditions matters: the gate, then the close, and only then GetDeclaracao,
    // so that the dialog does not receive the declaration that was open. The catalogue is
    // refreshed before the new declaration is shown.
    if (PodeAbrirForm(QStringLiteral("FoNovaDeclaracao")) && FecharDeclaracao() &&
        m_entradas.ExibeNovaDeclaracao(GetDeclaracao(), GetColecaoZorv())) {
        GetColecaoZorv().Atualiza();
        AbrirDeclaracao();
    }
}

void TRegrasZorv2013::MiAbrir() {
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    // Commands and toolbar are switched off while the dialog is up. The two calls at the end
    // restore them for a cancelled dialog too, and atualizaMenus works out the proper states
    // again.
    HabilitaMenus(false);
    m_vista.HabilitaBarra(false);
    if (PodeAbrirForm(QStringLiteral("FoAbreDeclaracao")) && FecharDeclaracao() &&
        m_entradas.ExibeAbreDeclaracao(GetDeclaracao(), GetColecaoZorv(),
                                       QStringLiteral("Abrir declaração"))) {
        AbrirDeclaracao();
        HabilitaMenus(true);
    }
    m_vista.HabilitaBarra(true);
    atualizaMenus();
}

void TRegrasZorv2013::MiExcluir() {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (!PodeAbrirForm(QStringLiteral("FoExcluiDeclaracao")))
        return;
    // The declaration is closed first, so the one that was open is not in use while the window
    // deletes. The refresh below happens even when nothing was deleted.
    if (FecharDeclaracao())
        m_entradas.ExibeExcluiDeclaracao(GetColecaoZorv());
    GetColecaoZorv().Atualiza();
    atualizaMenus();
}

// True means that a printer is installed, not that it answers: that is reported through
// disponivel, which may be null. On a false return disponivel is not written, so the caller must
// initialise it, as MiImportar does.
bool TRegrasZorv2013::ChecaImpressora(bool* disponivel) {
    IServicoImpressora* impressora = m_entradas.Impressora.get();
    if (!impressora || !impressora->ExisteImpressora()) {
        exibe(Msg::SemImpressoraInstalada, TErro::Informacao);
        return false;
    }
    const bool indisponivel = impressora->ImpressoraIndisponivel();
    if (indisponivel)
        exibe(Msg::ErroComunicacaoImpressora, TErro::Aviso);
    if (disponivel)
        *disponivel = !indisponivel;
    return true;
}

void TRegrasZorv2013::MiImportar(bool antigo) {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (!PodeAbrirForm(antigo ? QStringLiteral("FoAssistImportacao")
                              : QStringLiteral("FoAssistImportacao2010")))
        return;
    if (!FecharDeclaracao())
        return;
    QString log;
    bool relatorio = false;
    int quantidade = 0;
    TFimImportacao fim;
    // The older import does not fill fim, so it gets no error report below even when one was asked
    // for.
    if (antigo)
        m_entradas.ExecutaAssistenteImportacaoAntigo(log, GetColecaoZorv(), relatorio, quantidade);
    else
        m_entradas.ExecutaAssistenteImportacao(log, GetColecaoZorv(), relatorio, quantidade, fim);
    bool disponivel = false;
    if (relatorio && ChecaImpressora(&disponivel)) {
        m_vista.HabilitaJanela(false);
        // The window is disabled while the report is up; the catch enables it again before passing
        // the exception on, or the program would be left unusable.
        try {
            GetDeclaracao().AtualizaIndicadoresAno();
            // A printer that did not answer was said: no preview of a report it may not print.
            if (!antigo && disponivel && m_entradas.RelatorioErrosImportacao)
                m_entradas.RelatorioErrosImportacao(true, fim);
        } catch (...) {
            m_vista.HabilitaJanela(true);
            throw;
        }
        m_vista.HabilitaJanela(true);
    }
    // Done after the report and not before it, and done even when no report was shown.
    if (!antigo && m_entradas.LiberaArquivoDados)
        m_entradas.LiberaArquivoDados();
    GetColecaoZorv().Atualiza();
    atualizaMenus();
}

void TRegrasZorv2013::MiImportarComprovante() {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    // The test for an open declaration is needed because GetDeclaracao would otherwise hand the
    // window a newly created, empty one.
    if (!guarda.Tomou() || !m_declaracaoAberta || !PodeAbrirForm(QStringLiteral("FoImportaComprovante")))
        return;
    m_entradas.ExibeImportaComprovante(GetDeclaracao());
}

void TRegrasZorv2013::MiConfigurarImpressora() {
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (m_entradas.Impressora && m_entradas.Impressora->ExisteImpressora())
        m_entradas.Impressora->ConfiguraImpressora(m_vista.Janela());
    else
        exibe(Msg::SistemaSemImpressora, TErro::Informacao);
}

void TRegrasZorv2013::MiVerificarPendencias() {
    // Executa clears this mark before it dispatches, so the test concerns a call from elsewhere
    // that follows a refused command. That call is skipped once and the mark is used up.
    if (m_comandoRecusado) {
        m_comandoRecusado = false;
        return;
    }
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (PodeAbrirForm(QStringLiteral("FoPendencias")))
        m_entradas.ExibePendencias(GetDeclaracao(), Posicionador());
}

// The names are looked up without regard to case, since the receipt is written "Recibo.Ini" where
// it is printed and "Recibo.ini" here. A file that is not found is skipped.
void TRegrasZorv2013::ApagaArquivosDeRecibo() {
    const QString pasta = folders::dataFolder();
    for (const char* nome : {"Recibo.ini", "Declar.txt"}) {
        const QString caminho = folders::findCaseInsensitive(pasta, QString::fromLatin1(nome));
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
}

void TRegrasZorv2013::MiGravarKzv() {
    if (m_comandoRecusado) {
        m_comandoRecusado = false;
        return;
    }
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    // With no declaration open, the user picks one first. Cancelling leaves m_declaracaoAberta
    // false, and so does an opening that fails, so the test further down then skips the
    // generation.
    if (!m_declaracaoAberta && m_entradas.ExibeAbreDeclaracao &&
        PodeAbrirForm(QStringLiteral("FoAbreDeclaracao")) && FecharDeclaracao()) {
        if (m_entradas.ExibeAbreDeclaracao(GetDeclaracao(), GetColecaoZorv(),
                                           QStringLiteral("Abrir declaração para gravação")) &&
            PodeAbrirForm(QStringLiteral("FoInformacoesZORV")))
            AbrirDeclaracao();
    }
    if (m_declaracaoAberta && PodeAbrirForm(QStringLiteral("FoAssistGeracao"))) {
        QString arquivo;
        // The conditions run from left to right: the printer is checked, with its messages, only
        // after a successful generation, and the receipt is printed only if a printer exists.
        if (m_entradas.ExecutaAssistenteGeracao(arquivo, GetDeclaracao(), GetColecaoZorv()) &&
            ChecaImpressora() && m_entradas.ImprimeRecibo)
            m_entradas.ImprimeRecibo({QDir(folders::dataFolder()).filePath(QStringLiteral("Recibo.Ini"))},
                                     true, arquivo);
    }
    // Comes after the printing, which is given the path of Recibo.Ini. It also runs when the
    // generation was cancelled or not reached.
    ApagaArquivosDeRecibo();
}

void TRegrasZorv2013::MiTransmitirviaInternet() {
    m_vista.FocaPainel();
    if (PodeAbrirForm(QStringLiteral("FoAssistTransmissao")) && FecharDeclaracao())
        m_entradas.ExibeTransmissao();
}

// Reached from the menu and also from the editor's AoPedirPesquisa, which does not pass through
// Habilitada; hence its own test of the entry. The scope is remembered even if the search cannot
// open.
void TRegrasZorv2013::PedePesquisa(TEscopoPesquisa escopo) {
    m_escopoPesquisa = escopo;
    if (!m_entradas.ExibePesquisa)
        return;
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (PodeAbrirForm(QStringLiteral("FoPesquisar")))
        m_entradas.ExibePesquisa(GetDeclaracao(), m_escopoPesquisa, Posicionador());
}

void TRegrasZorv2013::MiResumo() {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    // An answer of 1 leads to the summary page. The busy flag is still held during MostraPagina,
    // which keeps FrDeclaracaoChange from starting the same calculation again.
    if (PodeAbrirForm(QStringLiteral("FoCalculaResumo")) &&
        m_entradas.ExibeCalculaResumo(GetDeclaracao()) == 1)
        MostraPagina(Ctl::TsResumo);
}

void TRegrasZorv2013::MiCalculadora() {
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (PodeAbrirForm(QStringLiteral("FoCalcula")))
        m_entradas.ExibeCalculadora();
}

void TRegrasZorv2013::MiIndexador() {
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    // No window opens here: for this name PodeAbrirForm itself closes the declaration and the
    // collections, and that is the command's work.
    if (PodeAbrirForm(QStringLiteral("FoIndexa")))
        TServicoBancos::EmUso().SetFalhaDeclaracao(false);
}

void TRegrasZorv2013::MiGravarCopia() {
    m_vista.FocaPainel();
    if (!PodeAbrirForm(QStringLiteral("FormAssistCopSeg")))
        return;
    // Declaration and catalogue are closed before the copy window runs, so that it finds their
    // databases released. atualizaMenus then opens the catalogue again through GetColecaoZorv.
    FecharDeclaracao();
    FecharColecoes();
    m_entradas.ExibeCopiaSeguranca();
    atualizaMenus();
}

void TRegrasZorv2013::MiRestaurarCopia() {
    m_vista.FocaPainel();
    if (!PodeAbrirForm(QStringLiteral("FormAssistCopSeg")))
        return;
    try {
        FecharDeclaracao();
        FecharColecoes();
        m_entradas.ExibeRestauraCopia();
        // Closed a second time so that a collection opened during the restore is dropped, and
        // AbreCatalogo reads the restored data.
        FecharColecoes();
    } catch (...) {
        // Whatever the restore left, the catalogue is opened again below.
    }
    // Cleared whatever happened above: with the catalogue's flag still set, atualizaMenus would
    // disable the commands instead of reading the catalogue just opened.
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    TServicoBancos::EmUso().SetFalhaCatalogo(false);
    AbreCatalogo();
}

void TRegrasZorv2013::MiReparaBancodeDados() {
    m_vista.FocaPainel();
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (PodeAbrirForm(QStringLiteral("FoRepararBanco")) && FecharDeclaracao()) {
        // The old collection is dropped first, so GetColecaoZorv in the next call builds a new one
        // for the repair window.
        FecharColecoes();
        m_entradas.ExibeReparaBanco(GetColecaoZorv());
        atualizaMenus();
    }
}

void TRegrasZorv2013::ActAltera() {
    m_vista.FocaPainel();
    if (!PodeAbrirForm(QStringLiteral("FoAssistAlteracao")))
        return;
    FecharDeclaracao();
    // The catalogue renames the file itself and undoes it on failure; here
    // the declaration and the collections are only closed afterwards.
    m_entradas.ExibeAlteracaoCnpj(m_vista.Janela(), GetColecaoZorv(), GetDeclaracao());
    // The pointer is tested directly, because GetDeclaracao would create a declaration if none
    // were left.
    if (m_zorv)
        m_zorv->ArquivoAlterado = false;
    FecharDeclaracao();
    // Needed in addition to the call above, which closes the database only when a declaration is
    // marked open or has failed. The one used by the change window was never marked open.
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    FecharColecoes();
    atualizaMenus();
}

void TRegrasZorv2013::Ouehdenovo1() {
    Guarda guarda(m_ocupado);
    if (!guarda.Tomou())
        return;
    if (PodeAbrirForm(QStringLiteral("FoNovidade")))
        m_entradas.ExibeNovidades();
}

void TRegrasZorv2013::Imprime(int selecao) {
    m_selecaoImpressao = selecao;
    TDespachoImpressao(*this, m_entradas).MiImprimirClick(selecao);
}

QString TRegrasZorv2013::MensagemSemManual() {
    return QStringLiteral("Não foi encontrado o arquivo Zorv2013.pdf");
}

void TRegrasZorv2013::AbreManual() {
    // The program folder is searched first, ignoring case. Failing that, the path is taken from
    // the executable's own folder: a program in /usr/bin looks for
    // /usr/share/zorv2013/Zorv2013.pdf, and canonicalFilePath removes the "..".
    QString manual = folders::findCaseInsensitive(folders::programFolder(), QStringLiteral("Zorv2013.pdf"));
    if (manual.isEmpty()) {
        const QString instalado = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../share/zorv2013/Zorv2013.pdf"));
        if (QFileInfo::exists(instalado))
            manual = QFileInfo(instalado).canonicalFilePath();
    }
    const int flags = UiHooks::IconError;
    if (manual.isEmpty()) {
        uiHooks().showMessage(MensagemSemManual(), QStringLiteral("Ajuda"), flags);
        return;
    }
    // Any failure to open the file is reported as a missing PDF reader, since its existence was
    // established above.
    if (!uiHooks().openUrl(QUrl::fromLocalFile(manual)))
        uiHooks().showMessage(QStringLiteral("Não foi encontrado nenhum leitor de PDF instalado"),
                              QStringLiteral("Ajuda"), flags);
}

void TRegrasZorv2013::AbreEndereco(Cmd acao) {
    ExecutaDocumento(EnderecoInternet(acao));
}

QString TRegrasZorv2013::EnderecoInternet(Cmd acao) {
    // The addresses are kept by the command's name.
    return zorv::EnderecoInternet(NomeComando(acao));
}

// ---- Pages and keys -------------------------------------------------------------------

bool TRegrasZorv2013::PaginaVisivel(Ctl pagina) const {
    return m_editor.PaginaVisivel(pagina);
}

bool TRegrasZorv2013::MostraPagina(Ctl pagina) {
    return m_editorAtivo && m_editor.MostraPagina(pagina);
}

bool TRegrasZorv2013::FocoNoBloco(Ctl frame) const {
    return m_editor.FocoDentroDe(frame, Ctl::PnIdentificacaoFundo);
}

// Handles a key pressed together with Alt. True means that the key was dealt with or swallowed and
// goes no further; false lets it continue on its normal way.
bool TRegrasZorv2013::TeclaAlt(int tecla, bool numerico) {
    if (numerico && tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        return true;
    // Alt+F4 is passed on even while a page is being edited, so the window can still be closed by
    // it.
    if (!m_editorAtivo || tecla == Qt::Key_F4)
        return false;
    // A page key leaves the page being edited.
    static const QList<int> paginas = {Qt::Key_C, Qt::Key_I, Qt::Key_B, Qt::Key_U, Qt::Key_J};
    // Only a key acted on here asks the field: Alt alone and a menu's letter
    // (the bar holds the field, and what is chosen there asks it) ask nothing.
    static const QList<int> registros = {Qt::Key_Backspace, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_PageDown,
                                         Qt::Key_Right,     Qt::Key_End,    Qt::Key_Home, Qt::Key_Insert,
                                         Qt::Key_Plus,      Qt::Key_Delete, Qt::Key_Minus};
    const std::optional<Ctl> ativa = m_editor.PaginaAtiva();
    const bool comRegistros = ativa == Ctl::TsBeneficiariosZorv || ativa == Ctl::TsFundos ||
                              ativa == Ctl::TsAdvogado || ativa == Ctl::TsComprovante;
    // Pages with neither records nor a place among the two exceptions keep each Alt key that gets
    // this far: the final return answers true for them.
    const bool guardaAsTeclas =
        ativa && !comRegistros && ativa != Ctl::TsInformacoes && ativa != Ctl::TsResumo;
    const bool doRegistro =
        comRegistros && (registros.contains(tecla) || (ativa == Ctl::TsComprovante && tecla == Qt::Key_N));
    if (!paginas.contains(tecla) && !doRegistro && !guardaAsTeclas)
        return false;
    // A refused value: nothing else happens, and the key reaches no field.
    if (!m_editor.ConfirmaValor())
        return true;

    // Page keys pass the full leave check here. Record keys have so far had their value confirmed
    // only; their check follows once the role is known.
    if (paginas.contains(tecla) && !PodeDeixarEditor())
        return true;

    switch (tecla) {
    case Qt::Key_C: {
        TZorv& zorv = GetDeclaracao();
        // A declaration of an earlier year has no receipts page, so the key is passed on instead
        // of being swallowed.
        if (zorv.GetAnoCalendario() < zorv.GetAnoCalendarioAtual() || !MostraPagina(Ctl::TsComprovante))
            return false;
        m_editor.FocaControle(Ctl::FrComprovante, Ctl::Panel2, IFrDeclaracao::Foco::SeHabilitado);
        return true;
    }
    case Qt::Key_I:
        return MostraPagina(Ctl::TsInformacoes);
    case Qt::Key_B:
        return MostraPagina(Ctl::TsBeneficiariosZorv);
    case Qt::Key_U:
        return MostraPagina(Ctl::TsFundos);
    case Qt::Key_J:
        return MostraPagina(Ctl::TsAdvogado);
    default:
        break;
    }

    const std::optional<Ctl> pagina = m_editorAtivo ? m_editor.PaginaAtiva() : std::nullopt;
    if (!pagina || pagina == Ctl::TsInformacoes || pagina == Ctl::TsResumo)
        return false;

    // The order from Desfaz on must match the table in botao below, which is indexed by the
    // distance from Desfaz. Proximo is 3 and Desfaz is 1, so index 2 gives BbNext. Nenhum would
    // give -1 and must be ruled out before the call.
    enum Papel { Nenhum, Desfaz, Anterior, Proximo, Ultimo, Primeiro, Novo, Exclui };
    Papel papel = Nenhum;
    switch (tecla) {
    case Qt::Key_Backspace:
        papel = Desfaz;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        papel = Anterior;
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        papel = Proximo;
        break;
    case Qt::Key_End:
        papel = Ultimo;
        break;
    case Qt::Key_Home:
        papel = Primeiro;
        break;
    case Qt::Key_Insert:
        papel = Novo;
        break;
    case Qt::Key_Plus:
        // Plus and minus act as record keys on the numeric keypad only; on the main keyboard they
        // keep the role Nenhum.
        papel = numerico ? Novo : Nenhum;
        break;
    case Qt::Key_Delete:
        papel = Exclui;
        break;
    case Qt::Key_Minus:
        papel = numerico ? Exclui : Nenhum;
        break;
    default:
        break;
    }
    // A key that leaves the record shown (another one, a new one) asks the
    // field and the page as any way out does: a value refused is said again
    // and the record stays, however many times the key is pressed. The undo
    // and delete keys give up what was typed and ask nothing.
    const bool deixaRegistro =
        papel == Anterior || papel == Proximo || papel == Ultimo || papel == Primeiro || papel == Novo;
    // The receipts page is left out: moving between its records needs no more than the value
    // confirmed above.
    if (deixaRegistro && pagina != Ctl::TsComprovante && !PodeDeixarEditor())
        return true;
    // The record button of a role other than Nenhum.
    auto botao = [](Papel p) {
        static constexpr Ctl botoes[] = {Ctl::BbDesfazer, Ctl::BbPrior, Ctl::BbNext,  Ctl::BbLast,
                                         Ctl::BbFirst,    Ctl::BbAdd,   Ctl::BbDelete};
        return botoes[p - Desfaz];
    };

    if (pagina == Ctl::TsBeneficiariosZorv) {
        if (papel == Nenhum)
            return false;
        m_editor.ClicaBotao(Ctl::FrBeneficiariosZorv, botao(papel));
        return true;
    }
    if (pagina == Ctl::TsFundos || pagina == Ctl::TsAdvogado) {
        if (papel == Nenhum)
            return false;
        const Ctl frame = pagina == Ctl::TsFundos ? Ctl::FrBeneficiariosAnexo : Ctl::FrBeneficiariosAdv;
        Ctl alvo = botao(papel);
        // While the focus is in the fund's identification block, undo, new and delete act on the
        // block's own buttons. The navigation roles keep the record buttons chosen above.
        if (FocoNoBloco(frame)) {
            if (papel == Desfaz)
                alvo = Ctl::BbDesfazerFundo;
            else if (papel == Novo)
                alvo = Ctl::BbAddFundo;
            else if (papel == Exclui)
                alvo = Ctl::BbDeleteFundo;
        }
        m_editor.ClicaBotao(frame, alvo);
        // The navigation keys go on to the block's own handling.
        return !(papel == Anterior || papel == Proximo || papel == Ultimo || papel == Primeiro);
    }
    if (pagina == Ctl::TsComprovante) {
        const Ctl frame = Ctl::FrComprovante;
        if (tecla == Qt::Key_N)
            return m_editor.MostraAba(frame, Ctl::NaturezaPJ);
        // On this page new and delete are passed on unhandled, and undo presses BbCancel instead
        // of BbDesfazer.
        if (papel == Nenhum || papel == Novo || papel == Exclui)
            return false;
        m_editor.ClicaBotao(frame, papel == Desfaz ? Ctl::BbCancel : botao(papel));
        return true;
    }
    // Payments abroad, health plan and RRA pages keep their Alt keys.
    return true;
}

void TRegrasZorv2013::FrDeclaracaoChange() {
    const std::optional<Ctl> pagina = m_editorAtivo ? m_editor.PaginaAtiva() : std::nullopt;
    // A page without a help topic of its own gives 0, and the previous context stays in force.
    if (const int contexto = contextoDaPagina(pagina))
        m_contextoAjuda = contexto;
    // Saved before it is overwritten, because a calculation that is not completed has to lead back
    // to the page the user came from.
    const std::optional<Ctl> anterior = m_paginaAnterior;
    m_paginaAnterior = pagina;

    auto foca = [this](Ctl frame, Ctl controle) {
        return m_editor.FocaControle(frame, controle, IFrDeclaracao::Foco::SeVisivel);
    };

    if (pagina == Ctl::TsResumo) {
        TResumo* resumo = GetDeclaracao().GetResumoTotal();
        // The busy test prevents a second calculation when the page is reached from MiResumo,
        // which already holds the flag. The same flag covers the MostraPagina below, whose page
        // change comes back into this method.
        if (resumo && resumo->ValorOk != 1 && !m_ocupado && m_entradas.ExibeCalculaResumo) {
            Guarda guarda(m_ocupado);
            if (m_entradas.ExibeCalculaResumo(GetDeclaracao()) != 1 && anterior && PaginaVisivel(*anterior))
                MostraPagina(*anterior);
        }
        // The page is asked for again, since the return to the previous one may have moved the
        // editor away from the summary.
        if (m_editorAtivo && m_editor.PaginaAtiva() == Ctl::TsResumo)
            foca(Ctl::FrResumo, Ctl::PgResumo);
    } else if (pagina == Ctl::TsInformacoes) {
        static constexpr Ctl mantidos[] = {Ctl::DeCpfCnpj,  Ctl::DeDDD,          Ctl::DeTelefone,
                                           Ctl::DeRamal,    Ctl::DeFax,          Ctl::DeEmail,
                                           Ctl::DeNomeResp, Ctl::DblcResponsavel};
        // The name takes the focus only if none of these fields has it, so a change of page does
        // not pull the user out of a field already entered.
        if (std::none_of(std::begin(mantidos), std::end(mantidos),
                         [&](Ctl c) { return m_editor.ComFoco(c); }))
            foca(Ctl::FrInformacoesZorv, Ctl::DeNome);
    } else if (pagina == Ctl::TsBeneficiariosZorv) {
        foca(Ctl::FrBeneficiariosZorv, Ctl::DblcCodRet);
    } else if (pagina == Ctl::TsFundos || pagina == Ctl::TsAdvogado) {
        // The courts layout hides the CNPJ edit: a process is identified by its number.
        if (pagina == Ctl::TsFundos)
            foca(Ctl::FrBeneficiariosAnexo, Ctl::DeCnpjFundo);
        else
            foca(Ctl::FrBeneficiariosAdv, Ctl::DeNrProcesso);
    } else if (pagina == Ctl::TsComprovante) {
        // The second control is tried when the first could not take the focus, as happens when it
        // is not visible.
        if (!foca(Ctl::FrComprovante, Ctl::edtPrevOficial))
            foca(Ctl::FrComprovante, Ctl::grdNatRendPJ);
    }
}

// ---- Closing -----------------------------------------------------------------------------

bool TRegrasZorv2013::FormCloseQuery() {
    // While a command runs, its window may still be using the declaration, so the request to close
    // is refused without a message.
    if (m_ocupado)
        return false;
    Guarda guarda(m_ocupado);
    // What was typed is stored before the question, while its field still
    // holds the focus; a refusal was shown by its page and keeps the program
    // open on the field to correct, without the question.
    if (!PodeDeixarEditor())
        return false;
    if (uiHooks().showMessage(QStringLiteral("Confirma sair do programa?"),
                              QStringLiteral("Sair do programa"),
                              UiHooks::IconQuestion | UiHooks::ButtonsYesNo) != UiHooks::ResultYes)
        return false;
    // Still under the busy flag, so no other command can start while the declaration closes. A
    // refusal by one of its windows keeps the program open.
    return FecharDeclaracao();
}

void TRegrasZorv2013::FechaPorSinal() {
    {
        // The silent hooks last for this block alone: the page is stored with no box that would
        // wait for an answer, and the earlier hooks are back before the declaration is closed.
        AvisosSemCaixa semCaixa;
        if (!PodeDeixarEditor())
            qWarning("Encerramento pelo sistema: o valor digitado na página aberta não pôde ser gravado.");
    }
    // The program ends either way: a failure on the way is logged, not raised.
    try {
        FecharDeclaracao();
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        qWarning(
            "Encerramento pelo sistema: a declaração foi fechada depois de uma falha do banco de dados.");
    }
    FecharColecoes();
}

bool TRegrasZorv2013::FalhaCatalogo() {
    return TServicoBancos::EmUso().FalhaCatalogo();
}

void TRegrasZorv2013::FormClose() {
    if (TServicoBancos::EmUso().FalhaDeclaracao())
        return;
    BusyGuard cursor;
    const bool falhaCatalogo = TServicoBancos::EmUso().FalhaCatalogo();
    // Read before FecharColecoes, because asking afterwards would open the catalogue again. With a
    // failed catalogue the first operand is already true and GetColecaoZorv is not called.
    const bool vazia = falhaCatalogo || GetColecaoZorv().Vazia();
    FecharColecoes();
    // The automatic copy runs only with a sound catalogue that is not empty, with the option
    // checked and with an entry registered. The collections are closed by then, so the copy finds
    // the catalogue released.
    if (vazia || falhaCatalogo || !Estado(Cmd::MiCopiaAuto).marcada || !m_entradas.ExecutaCopiaAutomatica)
        return;
    // The window stays disabled after the copy, since the program is already closing.
    m_vista.HabilitaJanela(false);
    m_entradas.ExecutaCopiaAutomatica();
}

} // namespace zorv
