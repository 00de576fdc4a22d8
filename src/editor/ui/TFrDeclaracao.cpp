/*
 * Hosts the sections of one open declaration as pages of a tab widget and switches between them by
 * section code. The constructor makes the beneficiaries, summary and statement frames, which live
 * as long as this object, while Inicializa makes the annex pages anew at every opening.
 * MostraFicha turns a code into a page and an action; the page change passes through PaginaMudou,
 * which can refuse it and go back, so the action runs only once the page is really current. The
 * section code in m_secao is shared with the beneficiaries frames. Call SetZorv before Inicializa,
 * since the annex pages receive the declaration only when they are made.
 */
#include "editor/ui/TFrDeclaracao.h"

#include "ui_TFrDeclaracao.h"

#include "editor/ui/TFrResumo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QLayout>

#include "editor/TRegrasDeclaracao.h"
#include "editor/TRotasFicha.h"
#include "editor/ui/TFrBeneficiarios.h"
#include "editor/ui/TFrComprovante.h"
#include "editor/ui/TFrInformacoesZorv.h"
#include "editor/ui/TfrmPlanoSaude.h"
#include "editor/ui/TfrmRemessa.h"
#include "editor/ui/TfrmRra.h"
#include "model/CodigoObjeto.h"
#include "model/TZorv.h"
#include "editor/IArvoreSecoes.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvMemo.h"

namespace zorv {

namespace {

// The pages other engineers build stand here until they are registered.
class BeneficiariosVazio final : public QWidget, public IFrBeneficiarios {
public:
    BeneficiariosVazio(const QString& nome, QWidget* parent) : QWidget(parent) { setObjectName(nome); }
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void SetSincroniza(bool) override {}
    void Inicializa(int, const PosicionaCampoFn&) override {}
    void Finaliza() override {}
    void FrameEnter() override {}
    void MostraSecao(int) override {}
    // Answers true so that an empty page does not stop the chain in
    // TFrDeclaracao::SalvaAlteracoes.
    bool SalvaAlteracoes() override { return true; }
    bool PosicionaZorvItem(const QString&) override { return false; }
    bool PosicionaAnexo(const QString&, int) override { return false; }
    // A negative type means the key is not here, which lets TFrDeclaracao::TipoDaFonte go on to
    // the next frame.
    int TipoDaFonte(const QString&) override { return -1; }
    void SetDescricao(const QString&) override {}
};

class ResumoVazio final : public QWidget, public IFrResumo {
public:
    explicit ResumoVazio(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("FrResumo")); }
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void Inicializa() override {}
    void Finaliza() override {}
    void SetFundos(bool) override {}
    void SetJustica(bool) override {}
};

class ComprovanteVazio final : public QWidget, public IFrComprovante {
public:
    explicit ComprovanteVazio(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FrComprovante"));
    }
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void Inicializa() override {}
    void Libera() override {}
    void AtualizaBeneficiarios() override {}
    void Reposiciona() override {}
    void MostraSecao(int) override {}
    // Kept even on the empty page, so that GeraComprovantes gives back what PassosComprovante last
    // set.
    void SetGeraComprovantes(bool valor) override { m_gera = valor; }
    bool GeraComprovantes() const override { return m_gera; }
    void SetAtualizaAoEntrar(bool) override {}
    void Posiciona(const QString&) override {}
    void CarregaComprovante() override {}
    bool ValidaESalva() override { return true; }
    void SalvaComprovante() override {}

private:
    bool m_gera = false;
};

class RraVazio final : public QWidget, public IFormRra {
public:
    explicit RraVazio(QWidget* parent) : QWidget(parent) {}
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv*, quint8) override {}
    void Mostra() override {}
    void Posiciona(const QString&, const QString&) override {}
    bool ValidacaoOk() override { return true; }
    void Recarrega() override {}
};

class RemessaVazia final : public QWidget, public IFormRemessa, public IControladorRemessa {
public:
    explicit RemessaVazia(QWidget* parent) : QWidget(parent) {}
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void FocaTipoBeneficiario() override {}
    void FocaNi() override {}
    void atualizaFormExterno() override {}
    // The empty page is its own controller, so callers can use the returned reference without a
    // test for null.
    IControladorRemessa& Controlador() override { return *this; }
    void Posiciona(const QString&, const QString&, const QString&) override {}
    void PosicionaFicha(int) override {}
};

class PlanoSaudeVazio final : public QWidget, public IFormPlanoSaude {
public:
    explicit PlanoSaudeVazio(QWidget* parent) : QWidget(parent) {}
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv*) override {}
    void MostraAtual() override {}
    void Posicionar(const QString&, Obj, const QString&) override {}
};

// Calls the factory with the parent and any extra arguments, and falls back to the empty page both
// when the factory is not set and when it returns null. The result is therefore not null, and
// callers use it without a test. The extra arguments reach the factory only; the empty page is
// built from the parent alone.
template <class I, class Vazio, class F, class... Args>
std::unique_ptr<I> cria(const F& fabrica, QWidget* parent, Args... args) {
    std::unique_ptr<I> p = fabrica ? fabrica(parent, args...) : nullptr;
    if (!p)
        p = std::make_unique<Vazio>(parent);
    return p;
}

// Puts a hosted widget in the page's layout. The page must exist and have a layout, since neither
// is tested. The widget becomes a Qt child of the page while a unique_ptr still owns it, so that
// pointer has to be released before the page is destroyed.
void poeNaPagina(QWidget* pagina, QWidget* conteudo) {
    if (!conteudo)
        return;
    conteudo->setParent(pagina);
    pagina->layout()->addWidget(conteudo);
}

// Both arrays run in step with m_benef and with the values of Quadro: index 1, for example, is the
// fund frame and its page TsFundos. Changing the order in one place means changing it in all of
// them.
const char* const kNomesBenef[3] = {"FrBeneficiariosZorv", "FrBeneficiariosAnexo", "FrBeneficiariosAdv"};
const char* const kPaginasBenef[3] = {"TsBeneficiariosZorv", "TsFundos", "TsAdvogado"};

} // namespace

// One table for the whole program, returned by reference. A frame copies it when it is built, so
// an entry changed here affects the frames made afterwards and not those already open.
TFabricasDeclaracao& TFrDeclaracao::Fabricas() {
    static TFabricasDeclaracao fabricas = [] {
        TFabricasDeclaracao f;
        f.Beneficiarios = CriaFrBeneficiarios;
        f.Comprovante = CriaFrComprovante;
        f.Rra = CriaFormRra;
        f.Remessa = CriaFormRemessa;
        f.Resumo = [](QWidget* pai) -> std::unique_ptr<IFrResumo> {
            return std::make_unique<TFrResumo>(pai);
        };
        f.PlanoSaude = CriaFormPlanoSaude;
        return f;
    }();
    return fabricas;
}

TFrDeclaracao::TFrDeclaracao(QWidget* parent) : TFrDeclaracao(Fabricas(), parent) {}

TFrDeclaracao::TFrDeclaracao(const TFabricasDeclaracao& fabricas, QWidget* parent)
    : QWidget(parent), m_fabricas(fabricas), m_ui(std::make_unique<Ui::TFrDeclaracao>()) {
    m_ui->setupUi(this);
    m_pg = m_ui->PgDeclaracao;
    // The optional pages start disabled and hidden. The enabled state is what the Mostra methods
    // read to know whether the frame on a page still has to be initialised.
    for (const char* p : {"TsFundos", "TsAdvogado", "TsComprovante"}) {
        SetTabHabilitada(Pagina(QString::fromLatin1(p)), false);
        SetTabVisivel(Pagina(QString::fromLatin1(p)), false);
    }

    m_informacoes = m_ui->FrInformacoesZorv;
    for (int q = 0; q < 3; ++q) {
        const QString nome = QString::fromLatin1(kNomesBenef[q]);
        QWidget* pagina = Pagina(QString::fromLatin1(kPaginasBenef[q]));
        // The cria helper does not fit here, because this factory takes the object name before the
        // parent; the same fallback is written out instead.
        if (m_fabricas.Beneficiarios)
            m_benef[q] = m_fabricas.Beneficiarios(nome, pagina);
        if (!m_benef[q])
            m_benef[q] = std::make_unique<BeneficiariosVazio>(nome, pagina);
        // All three frames point at the same m_secao, so a move made inside one of them is what
        // SecaoAtual reports.
        m_benef[q]->SetSecaoMostrada(&m_secao);
        poeNaPagina(pagina, m_benef[q]->Widget());
        const auto quadro = Quadro(q);
        // The handler is tested when the event comes, not now, so it may be assigned after
        // construction. The lambda copies quadro because q changes with the loop.
        m_benef[q]->OnMudouCdRetencao = [this, quadro](bool compensacao, bool isentos) {
            if (AoMudarCodigoRetencao)
                AoMudarCodigoRetencao(quadro, compensacao, isentos);
        };
        m_benef[q]->OnMudouOpcaoMolestia = [this, quadro](bool valor) {
            if (AoMudarOpcaoMolestia)
                AoMudarOpcaoMolestia(quadro, valor);
        };
        m_benef[q]->OnPesquisarBeneficiario = [this](TEscopoPesquisa escopo) {
            if (AoPedirPesquisa)
                AoPedirPesquisa(escopo);
        };
    }
    // Below the design's gap `PnEspaco`.
    QWidget* resumo = Pagina(QStringLiteral("TsResumo"));
    m_resumo = cria<IFrResumo, ResumoVazio>(m_fabricas.Resumo, resumo);
    poeNaPagina(resumo, m_resumo->Widget());
    QWidget* comprovante = Pagina(QStringLiteral("TsComprovante"));
    m_frComprovante = cria<IFrComprovante, ComprovanteVazio>(m_fabricas.Comprovante, comprovante);
    poeNaPagina(comprovante, m_frComprovante->Widget());

    // Slots run in the order they are connected, so the sizes follow the new page before
    // PaginaMudou judges the change. If the change is refused, the jump back emits the signal
    // again and the sizes are put right.
    connect(m_pg, &QTabWidget::currentChanged, this, &TFrDeclaracao::SoAPaginaAtualOcupa);
    connect(m_pg, &QTabWidget::currentChanged, this, &TFrDeclaracao::PaginaMudou);
    SoAPaginaAtualOcupa();
    // Inicializa enables the frame but does not show it; that is left to the caller.
    setVisible(false);
}

TFrDeclaracao::~TFrDeclaracao() {
    // The hosted pages go before the widgets that hold them.
    m_remessa.reset();
    m_planoSaude.reset();
    m_rraDeclarante.reset();
    m_rraJustica.reset();
    m_frComprovante.reset();
    m_resumo.reset();
    // The frames hold a pointer to m_secao, which is the last member declared and so the first to
    // be destroyed after this body. Releasing them here keeps that pointer valid for their whole
    // life.
    for (auto& b : m_benef)
        b.reset();
}

// Finds a page by its object name in the .ui file. An unknown name gives null, which the tab
// helpers below ignore because indexOf then returns -1.
QWidget* TFrDeclaracao::Pagina(const QString& nome) const {
    for (int i = 0; i < m_pg->count(); ++i)
        if (m_pg->widget(i)->objectName() == nome)
            return m_pg->widget(i);
    return nullptr;
}

// Knows only the frames that exist from construction on; other names, those of the annex pages
// included, give null.
QWidget* TFrDeclaracao::Frame(const QString& nome) {
    if (nome == QStringLiteral("FrInformacoesZorv"))
        return m_informacoes;
    for (int q = 0; q < 3; ++q)
        if (nome == QString::fromLatin1(kNomesBenef[q]))
            return m_benef[q]->Widget();
    if (nome == QStringLiteral("FrResumo"))
        return m_resumo->Widget();
    if (nome == QStringLiteral("FrComprovante"))
        return m_frComprovante->Widget();
    return nullptr;
}

void TFrDeclaracao::SetTabVisivel(QWidget* pagina, bool visivel) {
    const int i = m_pg->indexOf(pagina);
    if (i >= 0)
        m_pg->setTabVisible(i, visivel);
}

bool TFrDeclaracao::TabHabilitada(QWidget* pagina) const {
    const int i = m_pg->indexOf(pagina);
    return i >= 0 && m_pg->isTabEnabled(i);
}

void TFrDeclaracao::SetTabHabilitada(QWidget* pagina, bool habilitada) {
    const int i = m_pg->indexOf(pagina);
    if (i >= 0)
        m_pg->setTabEnabled(i, habilitada);
}

// ---- Opening and closing --------------------------------------------------------

void TFrDeclaracao::SetZorv(TZorv* zorv) {
    m_zorv = zorv;
    m_informacoes->SetZorv(zorv);
    for (auto& b : m_benef)
        b->SetZorv(zorv);
    m_frComprovante->SetZorv(zorv);
    m_resumo->SetZorv(zorv);
}

// The annex pages may not exist yet, hence the tests for null. Those made later receive the stored
// m_arvore in CriaFormsAnexos.
void TFrDeclaracao::SetArvore(IArvoreSecoes* arvore) {
    m_arvore = arvore;
    for (auto& b : m_benef)
        b->SetArvore(arvore);
    m_frComprovante->SetArvore(arvore);
    if (m_remessa)
        m_remessa->SetArvore(arvore);
    if (m_planoSaude)
        m_planoSaude->SetArvore(arvore);
    for (auto* rra : {m_rraDeclarante.get(), m_rraJustica.get()})
        if (rra)
            rra->SetArvore(arvore);
}

void TFrDeclaracao::SetColecaoZorv(TColecaoZorv* colecao) {
    m_colecao = colecao;
    m_informacoes->SetColecaoZorv(colecao);
}

void TFrDeclaracao::SetSincroniza(bool valor) {
    m_sincroniza = valor;
    for (auto& b : m_benef)
        b->SetSincroniza(valor);
}

// The callback is kept as well as passed on, because the fund and court frames may be initialised
// later, by MostraFundos and MostraJusticaTrabalho, and need the same one.
void TFrDeclaracao::Inicializa(const PosicionaCampoFn& aoPosicionar) {
    m_aoPosicionar = aoPosicionar;
    setEnabled(true);
    m_pg->setEnabled(true);
    // Going to the first page must not run the leave checks for the page of the former
    // declaration, nor call AoMudarPagina. As PaginaMudou returns at once under this flag,
    // m_indiceAnterior has to be set by hand below.
    m_revertendo = true;
    m_pg->setCurrentIndex(0);
    m_revertendo = false;
    m_indiceAnterior = 0;
    m_informacoes->Inicializa(this);
    if (!TabHabilitada(Pagina(QStringLiteral("TsComprovante"))) && m_comprovante)
        m_frComprovante->Inicializa();
    m_benef[Declarante]->Inicializa(0, aoPosicionar);
    if (!TabHabilitada(Pagina(QStringLiteral("TsFundos"))) && m_fundos)
        m_benef[Fundos]->Inicializa(1, aoPosicionar);
    if (m_justica)
        m_benef[Justica]->Inicializa(1, aoPosicionar);
    m_resumo->Inicializa();
    CriaFormsAnexos();
    // The counts read the declaration open now, if any.
    m_contaNoBanco = TRegrasDeclaracao::DeclaracaoNoBanco();
}

// Each page is linked to the tree before it receives the declaration. The assignment to each
// unique_ptr builds the new page first and then destroys the old one, which also takes the old one
// out of the layout.
void TFrDeclaracao::CriaFormsAnexos() {
    // A new opening gets new pages; the former ones belong to the closed declaration.
    m_remessa = cria<IFormRemessa, RemessaVazia>(m_fabricas.Remessa, Pagina(QStringLiteral("tsRemessa")));
    poeNaPagina(Pagina(QStringLiteral("tsRemessa")), m_remessa->Widget());
    m_remessa->SetArvore(m_arvore);
    m_remessa->SetZorv(m_zorv);
    m_planoSaude =
        cria<IFormPlanoSaude, PlanoSaudeVazio>(m_fabricas.PlanoSaude, Pagina(QStringLiteral("tsPlanoSaude")));
    poeNaPagina(Pagina(QStringLiteral("tsPlanoSaude")), m_planoSaude->Widget());
    m_planoSaude->SetArvore(m_arvore);
    m_planoSaude->Inicializa(m_zorv);
    // The type goes both to the factory and to Inicializa, and the two must agree: 1 for the
    // declarant's page, 2 for the court one below.
    m_rraDeclarante =
        cria<IFormRra, RraVazio>(m_fabricas.Rra, Pagina(QStringLiteral("tsRraDeclarante")), quint8(1));
    poeNaPagina(Pagina(QStringLiteral("tsRraDeclarante")), m_rraDeclarante->Widget());
    m_rraDeclarante->SetArvore(m_arvore);
    m_rraDeclarante->Inicializa(m_zorv, 1);
    m_rraJustica =
        cria<IFormRra, RraVazio>(m_fabricas.Rra, Pagina(QStringLiteral("tsRraJustica")), quint8(2));
    poeNaPagina(Pagina(QStringLiteral("tsRraJustica")), m_rraJustica->Widget());
    m_rraJustica->SetArvore(m_arvore);
    m_rraJustica->Inicializa(m_zorv, 2);
}

// The Mostra calls finalise the optional frames that are in use and clear their flags, so the next
// declaration starts without them. The annex pages stay in memory until the next Inicializa
// replaces them or the frame is destroyed.
void TFrDeclaracao::Finaliza() {
    m_informacoes->Finaliza();
    m_benef[Declarante]->Finaliza();
    m_resumo->Finaliza();
    MostraFundos(false);
    MostraJusticaTrabalho(false);
    MostraComprovante(false);
    setVisible(false);
    setEnabled(false);
    m_pg->setEnabled(false);
}

// May be called repeatedly with the same value. Two calls with true initialise the frame once, as
// the second finds the tab enabled. A following false finalises it once; another false skips that,
// because m_fundos is already false, but still asks for the first page.
void TFrDeclaracao::MostraFundos(bool mostrar) {
    QWidget* pagina = Pagina(QStringLiteral("TsFundos"));
    if (mostrar) {
        if (!TabHabilitada(pagina)) {
            SetTabHabilitada(pagina, true);
            SetTabVisivel(pagina, true);
            m_benef[Fundos]->Inicializa(1, m_aoPosicionar);
        }
    } else {
        // Leaves for the first page before the frame is finalised and its tab hidden. m_fundos
        // still holds the old state here and is updated only at the end.
        m_pg->setCurrentIndex(0);
        if (m_fundos)
            m_benef[Fundos]->Finaliza();
        SetTabVisivel(pagina, false);
        SetTabHabilitada(pagina, false);
    }
    m_resumo->SetFundos(mostrar);
    m_fundos = mostrar;
}

void TFrDeclaracao::MostraJusticaTrabalho(bool mostrar) {
    QWidget* pagina = Pagina(QStringLiteral("TsAdvogado"));
    if (mostrar) {
        if (!TabHabilitada(pagina)) {
            SetTabHabilitada(pagina, true);
            SetTabVisivel(pagina, true);
            m_benef[Justica]->Inicializa(1, m_aoPosicionar);
        }
        // The caption depends on the calendar year, so it is set on every call with true, even
        // when the page was already available. With no declaration the former caption stays.
        if (m_zorv)
            m_pg->setTabText(m_pg->indexOf(pagina),
                             TRegrasDeclaracao::LegendaJustica(m_zorv->GetAnoCalendario()));
    } else {
        m_pg->setCurrentIndex(0);
        if (m_justica)
            m_benef[Justica]->Finaliza();
        SetTabVisivel(pagina, false);
        SetTabHabilitada(pagina, false);
    }
    m_resumo->SetJustica(mostrar);
    m_justica = mostrar;
}

// Follows the same steps as MostraFundos, with Libera as the closing call. The summary is not told
// of this page.
void TFrDeclaracao::MostraComprovante(bool mostrar) {
    QWidget* pagina = Pagina(QStringLiteral("TsComprovante"));
    if (mostrar) {
        if (!TabHabilitada(pagina)) {
            SetTabHabilitada(pagina, true);
            m_frComprovante->Inicializa();
        }
        // The page is reached through the tree only, yet it is available.
        SetTabVisivel(pagina, true);
    } else {
        m_pg->setCurrentIndex(0);
        if (m_comprovante)
            m_frComprovante->Libera();
        SetTabVisivel(pagina, false);
        SetTabHabilitada(pagina, false);
    }
    m_comprovante = mostrar;
}

void TFrDeclaracao::EscondeFichas() {
    // The tab bar is never a way of navigation; a page's tab stays marked
    // visible while the page is available, which the main form's keys test.
    m_pg->tabBar()->setVisible(false);
    Ativa(QStringLiteral("TsInformacoes"));
}

// ---- Pages ---------------------------------------------------------------------

void TFrDeclaracao::Ativa(const QString& nome) {
    // An unknown name leaves the current page as it is. PaginaMudou runs inside setCurrentWidget
    // and may undo the change before it returns, so a caller that depends on the new page must
    // compare it afterwards.
    if (QWidget* p = Pagina(nome))
        m_pg->setCurrentWidget(p);
}

// Runs after the tab widget has already switched, so refusing means switching back.
// m_indiceAnterior is the last page accepted and moves only when the change is allowed. If page 0
// is left for page 3 and the check fails, the index returns to 0, m_indiceAnterior stays 0 and
// AoMudarPagina is not called.
void TFrDeclaracao::PaginaMudou(int indice) {
    if (m_revertendo)
        return;
    QWidget* deixada = m_pg->widget(m_indiceAnterior);
    const QString nomeDeixada = deixada ? deixada->objectName() : QString();
    // Leaving TsAdvogado needs no check by the rules; the other pages ask PodeDeixarPagina.
    bool pode = indice == m_indiceAnterior || nomeDeixada == QStringLiteral("TsAdvogado") ||
                TRegrasDeclaracao::PodeDeixarPagina(nomeDeixada, m_zorv);
    // FrameExit is asked last, only for a real departure that the rules already allow, and only
    // with a declaration in an enabled frame.
    if (pode && indice != m_indiceAnterior && nomeDeixada == QStringLiteral("TsInformacoes") && m_zorv &&
        isEnabled())
        pode = m_informacoes->FrameExit();
    if (!pode) {
        // Without this flag the jump back would be judged as one more page change.
        m_revertendo = true;
        m_pg->setCurrentIndex(m_indiceAnterior);
        m_revertendo = false;
        return;
    }
    m_indiceAnterior = indice;
    const QString nome = m_pg->widget(indice) ? m_pg->widget(indice)->objectName() : QString();
    for (int q = 0; q < 3; ++q)
        if (nome == QString::fromLatin1(kPaginasBenef[q]) && isEnabled())
            m_benef[q]->FrameEnter();
    if (nome == QStringLiteral("TsInformacoes") && isEnabled())
        m_informacoes->FrameEnter();
    // Reached by its key rather than by a node: the tree marks the statements.
    if (nome == QStringLiteral("TsComprovante") &&
        (m_secao.Codigo < CodigoSecao(Secao::Comprovante) ||
         m_secao.Codigo > CodigoSecao(Secao::ComprovanteRetencoesOrgaos))) {
        // MostraFicha stores the code before it activates the page, so a code already within the
        // statement range came from there and is kept; PassosComprovante then writes its
        // description. A code outside the range belongs to the section just left and is replaced.
        m_secao.Codigo = CodigoSecao(Secao::Comprovante);
        EscreveDescricao(m_secao.Codigo);
    }
    if (AoMudarPagina)
        AoMudarPagina();
}

// A stacked page with the Ignored policy counts as zero in the size hint of the tab widget, so the
// hint follows the current page alone. updateGeometry makes the outer layouts ask for it again.
void TFrDeclaracao::SoAPaginaAtualOcupa() {
    QWidget* atual = m_pg->currentWidget();
    for (int i = 0; i < m_pg->count(); ++i) {
        QWidget* pagina = m_pg->widget(i);
        const auto politica = pagina == atual ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pagina->setSizePolicy(politica, politica);
    }
    m_pg->updateGeometry();
}

// Does nothing when the field is missing, disabled or hidden. Visibility is tested relative to
// this frame, so a field can still take the focus while the frame itself is not yet on screen.
void TFrDeclaracao::Foca(IFrBeneficiarios& frame, const char* nome) {
    QWidget* w = frame.Widget()->findChild<QWidget*>(QString::fromLatin1(nome));
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus();
}

// False also when no line edit has that name, so the caller then treats the field as empty.
bool TFrDeclaracao::TemTexto(IFrBeneficiarios& frame, const char* nome) {
    auto* e = frame.Widget()->findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e && !e->text().isEmpty();
}

void TFrDeclaracao::MostraFicha(int codigo) {
    // Stored before the page changes, because PaginaMudou reads it to tell a statement opened from
    // its section from one opened by key.
    m_secao.Codigo = codigo;
    const TRotaFicha rota = TRotasFicha::Rota(codigo);
    // A code without a page changes only the current section.
    if (rota.pagina.isEmpty())
        return;
    Ativa(rota.pagina);
    if (m_pg->currentWidget() != Pagina(rota.pagina))
        return; // the page change was refused
    using A = TRotaFicha::Acao;
    switch (rota.acao) {
    case A::Nenhuma:
        break;
    case A::FocaNome:
        m_informacoes->FocaNome();
        break;
    case A::MostraSecaoDeclarante:
        m_benef[Declarante]->MostraSecao(codigo);
        break;
    case A::FocaBeneficiario:
        Foca(*m_benef[Declarante], "DeCpfCnpjBenef");
        break;
    case A::FocaFundo:
        Foca(*m_benef[Fundos], "DeCnpjFundo");
        break;
    case A::MostraSecaoFundos:
        m_benef[Fundos]->MostraSecao(codigo);
        break;
    case A::FocaBeneficiarioFundo:
        // With the fund's field still empty the focus goes there first; once it has text, the
        // beneficiary's field gets it. The court case below does the same with the process number.
        Foca(*m_benef[Fundos], TemTexto(*m_benef[Fundos], "DeCnpjFundo") ? "DeCpfCnpjBenef" : "DeCnpjFundo");
        break;
    case A::FocaProcesso:
        Foca(*m_benef[Justica], "DeNrProcesso");
        break;
    case A::MostraSecaoJustica:
        m_benef[Justica]->MostraSecao(codigo);
        break;
    case A::FocaBeneficiarioProcesso:
        Foca(*m_benef[Justica],
             TemTexto(*m_benef[Justica], "DeNrProcesso") ? "DeCpfCnpjBenef" : "DeNrProcesso");
        break;
    case A::RraDeclarante:
        m_benef[Declarante]->MostraSecao(CodigoSecao(Secao::RraDeclarante));
        if (m_rraDeclarante)
            m_rraDeclarante->Mostra();
        break;
    case A::RraJustica:
        m_benef[Declarante]->MostraSecao(CodigoSecao(Secao::RraJustica));
        if (m_rraJustica)
            m_rraJustica->Mostra();
        break;
    case A::RemessaTipo:
        if (m_remessa) {
            m_remessa->FocaTipoBeneficiario();
            m_remessa->Widget()->update();
        }
        break;
    case A::RemessaNi:
        if (m_remessa) {
            m_remessa->FocaNi();
            m_remessa->Controlador().PosicionaFicha(CodigoSecao(Secao::BeneficiarioRemessa));
        }
        break;
    case A::RemessaPagamentos:
        if (m_remessa)
            m_remessa->Controlador().PosicionaFicha(CodigoSecao(Secao::PagamentosRemessa));
        break;
    case A::Comprovante:
        PassosComprovante(codigo);
        break;
    case A::PlanoSaude:
        if (m_planoSaude)
            m_planoSaude->MostraAtual();
        break;
    }
}

// Prepares the statement page in a fixed order: count, decide whether statements are generated,
// refresh the beneficiaries, position, then show the section. The flag has its final value before
// AtualizaBeneficiarios runs.
void TFrDeclaracao::PassosComprovante(int codigo) {
    m_frComprovante->Widget()->setFocus();
    // The callback wins when it is set. Otherwise the database is counted, but only if a
    // declaration was open at Inicializa; failing both, the count stays 0.
    qint64 quantidade = 0;
    if (ContaComprovantes)
        quantidade = ContaComprovantes();
    else if (m_contaNoBanco)
        quantidade = TRegrasDeclaracao::ContaComprovantes();
    m_frComprovante->SetGeraComprovantes(true);
    if (!TRegrasDeclaracao::ConfirmaComprovantes(quantidade))
        m_frComprovante->SetGeraComprovantes(false);
    m_frComprovante->AtualizaBeneficiarios();
    m_frComprovante->SetAtualizaAoEntrar(true);
    m_frComprovante->Reposiciona();
    m_frComprovante->MostraSecao(codigo);
    EscreveDescricao(codigo);
}

// Selecting the node also fills in its description. Without a tree nothing is written. The code is
// narrowed to 16 bits, so section codes must fit in that range.
void TFrDeclaracao::EscreveDescricao(int codigo) {
    if (!m_arvore)
        return;
    QString descricao;
    m_arvore->SelecionaNo(qint16(codigo), descricao);
    m_benef[Declarante]->SetDescricao(descricao);
}

// ---- Leave checks ----------------------------------------------------------------

QWidget* TFrDeclaracao::ControleAtivo() {
    // The window's own focus: a question box up over it leaves that in place.
    return window()->focusWidget();
}

// Confirms the value in the control that has the focus. The focus may lie on an inner widget, such
// as the editor inside a grid, so the search climbs through the parents and the nearest edit, grid
// or memo answers alone. With no focus, or none of these on the way, there is nothing to confirm
// and the result is true.
bool TFrDeclaracao::ConfirmaValor() {
    QWidget* ativo = ControleAtivo();
    if (!ativo)
        return true;
    for (QWidget* w = ativo; w; w = w->parentWidget()) {
        if (auto* e = qobject_cast<TZorvCustomEdit*>(w))
            return e->ConfirmaValor();
        if (auto* g = qobject_cast<TZorvCustomGrid*>(w))
            return g->ConfirmaValor();
        if (auto* m = qobject_cast<TZorvMemo*>(w))
            return m->ConfirmaValor();
        if (w == this)
            break;
    }
    return true;
}

// Goes through the pages in order and stops at the first that refuses; what earlier pages saved is
// not undone here. The focused field is confirmed first, ahead of every page's own save. With
// m_fundos false and m_justica true, the beneficiaries part is the declarant, the court frame,
// then the court RRA check. The statement page is not part of this and is saved by
// SalvaComprovante.
bool TFrDeclaracao::SalvaAlteracoes() {
    if (!ConfirmaValor())
        return false;
    if (!m_informacoes->SalvaAlteracoes())
        return false;
    if (m_remessa && !m_remessa->SalvaAlteracoes())
        return false;
    if (m_planoSaude && !m_planoSaude->SalvaAlteracoes())
        return false;
    if (m_rraDeclarante && !m_rraDeclarante->ValidacaoOk())
        return false;
    bool resultado = m_benef[Declarante]->SalvaAlteracoes();
    if (resultado && m_fundos)
        resultado = m_benef[Fundos]->SalvaAlteracoes();
    if (resultado && m_justica) {
        resultado = m_benef[Justica]->SalvaAlteracoes();
        if (resultado && m_rraJustica)
            resultado = m_rraJustica->ValidacaoOk();
    }
    return resultado;
}

// Saves one frame alone, without confirming the focused field first as SalvaAlteracoes does.
bool TFrDeclaracao::SalvaBeneficiarios(Quadro quadro) {
    return m_benef[quadro]->SalvaAlteracoes();
}

bool TFrDeclaracao::SalvaInformacoes() {
    return m_informacoes->SalvaAlteracoes();
}

// ---- Positioning ---------------------------------------------------------------

void TFrDeclaracao::PosicionaRemessa(const QString& id, const QString& ficha, const QString& campo) {
    // Before the first Inicializa there is no annex page and the request is dropped; the next two
    // methods do the same.
    if (m_remessa)
        m_remessa->Controlador().Posiciona(id, ficha, campo);
}

void TFrDeclaracao::PosicionaPlanoSaude(const QString& id, Obj ficha, const QString& campo) {
    if (m_planoSaude)
        m_planoSaude->Posicionar(id, ficha, campo);
}

void TFrDeclaracao::PosicionaRra(const QString& id, const QString& campo, Obj ficha) {
    // An object code other than these two selects no page, and nothing is positioned.
    IFormRra* rra = ficha == Obj::RraDeclarante ? m_rraDeclarante.get()
                    : ficha == Obj::RraJustica  ? m_rraJustica.get()
                                                : nullptr;
    if (rra)
        rra->Posiciona(id, campo);
}

bool TFrDeclaracao::PosicionaAnexo(Quadro quadro, const QString& chave, int tipo) {
    return m_benef[quadro]->PosicionaAnexo(chave, tipo);
}

bool TFrDeclaracao::PosicionaZorvItem(Quadro quadro, const QString& chave) {
    return m_benef[quadro]->PosicionaZorvItem(chave);
}

void TFrDeclaracao::FrameEnter(Quadro quadro) {
    m_benef[quadro]->FrameEnter();
}

// Asks the fund frame first, then the court frame, and only those in use. Zero is a valid type: if
// the funds answer 0, that is the result and the court frame is not asked. If they answer -1 and
// the court frame 2, the result is 2.
int TFrDeclaracao::TipoDaFonte(const QString& chave) {
    if (m_fundos)
        if (const int t = m_benef[Fundos]->TipoDaFonte(chave); t >= 0)
            return t;
    if (m_justica)
        return m_benef[Justica]->TipoDaFonte(chave);
    return -1;
}

// The statement frame exists from construction on, so this call and the three below need no test
// for null, unlike those to the annex pages.
void TFrDeclaracao::PosicionaComprovante(const QString& ni) {
    m_frComprovante->Posiciona(ni);
}

void TFrDeclaracao::CarregaComprovante() {
    m_frComprovante->CarregaComprovante();
}

bool TFrDeclaracao::ValidaESalvaComprovante() {
    return m_frComprovante->ValidaESalva();
}

void TFrDeclaracao::SalvaComprovante() {
    m_frComprovante->SalvaComprovante();
}

} // namespace zorv
