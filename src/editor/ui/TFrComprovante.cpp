/*
 * Runs the screen that shows one beneficiary's income statement at a time, moves between
 * beneficiaries and writes changes back through m_regras. Inicializa has to come first: it creates
 * m_benef and opens the rules, and the moves return early without them. A move changes m_benef in
 * place, CarregaComprovante then fills the person or company statement from it and binds the
 * widgets, AtualizaTela picks the page and AtualizaBotoes the buttons. m_atual owns nothing; it
 * points at m_pf, at m_pj or nowhere. Typed text is committed and saved when the focus leaves a
 * memo or the frame, and before a move, a search result or a print.
 */
#include "editor/ui/TFrComprovante.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "editor/IArvoreSecoes.h"
#include "editor/ui/TFrDeclaracao.h"
#include "editor/ui/TFrmPesquisarComprovante.h"
#include "editor/ui/TTFrameRRA.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TRendimentoMensalPJ.h"
#include "model/TZorv.h"
#include "shell/TPontosEntrada.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TDmGeral.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridComprPJ.h"
#include "widgets/TZorvMemo.h"
#include "ui_TFrComprovante.h"

namespace zorv {

namespace {

// Caption of the whole section; the move buttons put it back after MostraSecao has shown a longer
// one for a subsection.
const QString kTitulo = QStringLiteral("Comprovante de rendimentos");

// Gives a section label its coloured band. The fill flag is needed because a label does not paint
// its Window colour by itself, so the palette change alone would leave no band.
void pintaSecao(QLabel* l) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, paleta::Secao);
    p.setColor(QPalette::WindowText, paleta::Claro);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

// True for the widget itself as well as for its descendants, since isAncestorOf does not count a
// widget as its own ancestor. A null widget is outside, which lets FocoMudou pass a missing
// previous focus.
bool dentro(const QWidget* pai, const QWidget* w) {
    return w && (w == pai || pai->isAncestorOf(w));
}

// One line flagged IN4 is enough to switch the whole company page to the IN4 heading and note; a
// statement with no lines gives false.
bool temIn4(const TComprovantePJ& pj) {
    for (int i = 0; i < pj.GetQuantidadeLinhas(); ++i)
        if (pj.GetLinha(i).GetIn4())
            return true;
    return false;
}

} // namespace

// The caller owns the frame through the returned pointer although it also has a Qt parent. It must
// therefore be destroyed before that parent, which would otherwise delete its child as well.
std::unique_ptr<IFrComprovante> CriaFrComprovante(QWidget* parent) {
    return std::make_unique<TFrComprovante>(parent);
}

TFrComprovante::TFrComprovante(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TFrComprovante>()) {
    MontaTela();
}

// The models are members and die before the QWidget base deletes the child edits, so Libera has to
// unbind those edits here in the body. The focus notifier and the search dialog are dealt with
// first because both can call back into this frame.
TFrComprovante::~TFrComprovante() {
    TFocoDoMenu::Desliga(this);
    if (m_pesquisa)
        delete m_pesquisa.data();
    Libera();
}

// Needs to run once, from the constructor, before anything else touches m_ui. It finishes with
// AtualizaTela while there is still no beneficiary and no declaration, so AtualizaTela has to cope
// with both being null.
void TFrComprovante::MontaTela() {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FrComprovante"));
    setFocusPolicy(Qt::StrongFocus);
    paleta::PintaFundo(this, paleta::Fundo);
    m_ui->pnlDesc->setFont(paleta::FonteBarra());
    {
        QPalette p = m_ui->pnlDesc->palette();
        p.setColor(QPalette::WindowText, paleta::Barra);
        m_ui->pnlDesc->setPalette(p);
    }
    for (QLabel* l : {m_ui->lblTributaveis, m_ui->lblIsentos, m_ui->lblExclusiva, m_ui->lblRRA,
                      m_ui->lblInfComplPF, m_ui->Label24})
        pintaSecao(l);
    // A fixed vertical policy keeps these labels at their hint height, so spare room in the page
    // goes to the other widgets instead of stretching the bands.
    for (QLabel* l : {m_ui->lblInfComplPF, m_ui->Label24, m_ui->lblObsIN4})
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_ui->pnlInfComplPF->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_ui->layoutRendTributaveis->setStretch(0, 1);
    for (QLabel* l : {m_ui->lbVazioComprovante, m_ui->lbVazioBeneficiario, m_ui->lbVazioNaoGerado}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, paleta::Painel);
        l->setPalette(p);
        l->setMargin(12);
    }
    paleta::PintaFundo(m_ui->pnlScroll, paleta::Fundo);
    // The header sits on its shape: light blue fill, blue-grey outline.
    m_ui->Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    paleta::PintaFundo(m_ui->Panel2, paleta::Painel);
    {
        // A plain box frame is drawn in the WindowText colour, so the outline is set through it.
        // Child labels inherit that palette, and the loop below gives them the text colour back;
        // without it they would be written in the outline colour.
        QPalette p = m_ui->Panel2->palette();
        p.setColor(QPalette::WindowText, paleta::Contorno);
        m_ui->Panel2->setPalette(p);
        for (QLabel* l : m_ui->Panel2->findChildren<QLabel*>()) {
            QPalette pl = l->palette();
            pl.setColor(QPalette::WindowText, paleta::Texto);
            l->setPalette(pl);
        }
    }
    paleta::AplicaEstilo(this);

    // Builds one tool button and wires it to its handler. The buttons stand in the order of the
    // calls below, because each is appended to the panel's layout. Hints go through fromUtf8 since
    // they carry accents; the object names are plain ASCII.
    auto botao = [&](const char* nome, const char* dica, const char* icone, void (TFrComprovante::*acao)()) {
        auto* b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), m_ui->pnlBotoes);
        // The icon name may be null, as for the print button. qstrcmp accepts that and reports a
        // difference, so only "undo" sets the flag; the null case is then resolved to the print
        // icon on the next statement.
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        const QIcon i = icone ? TDmGeral::IconeItem(QString::fromLatin1(icone))
                              : TDmGeral::Icone(QStringLiteral("document-print"));
        b->setIcon(i);
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_ui->pnlBotoes->layout()->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
        return b;
    };
    m_bbFirst = botao("BbFirst", "Primeiro registro", "first", &TFrComprovante::BbFirstClick);
    m_bbPrior = botao("BbPrior", "Registro anterior", "prior", &TFrComprovante::BbPriorClick);
    m_bbNext = botao("BbNext", "Próximo registro", "next", &TFrComprovante::BbNextClick);
    m_bbLast = botao("BbLast", "Último registro", "last", &TFrComprovante::BbLastClick);
    m_bbCancel = botao("BbCancel", "Desfaz preenchimento", "undo", &TFrComprovante::BbCancelClick);
    m_btnPesqBen = botao("btnPesqBen", "Pesquisa beneficiário", "search", &TFrComprovante::btnPesqBenClick);
    m_btnImprimir = botao("btnImprimirComprovante", "Imprimir comprovante de rendimento do registro atual",
                          nullptr, &TFrComprovante::btnImprimirComprovanteClick);

    m_ui->edtInfComplPF->SetLimites(TRegrasComprovante::MaxLinhasPF, TRegrasComprovante::MaxCaracteresPF);
    m_ui->edtInfComplPJ->SetLimites(TRegrasComprovante::MaxLinhasPJ, TRegrasComprovante::MaxCaracteresPJ);
    m_ui->grdNatRendPJ->SetReadOnly(true);
    // The grid's layout leaves room for a vertical bar; the description column keeps 581 pixels.
    m_ui->grdNatRendPJ->setFixedWidth(581 + 283);
    // The notifier is shared, so changes outside this frame arrive too; FocoMudou sorts them out.
    connect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TFrComprovante::FocoMudou);
    AtualizaTela();
}

// ---- Life ---------------------------------------------------------------------------

void TFrComprovante::Inicializa() {
    // The edits still point into the old beneficiary, so they are released before m_benef is
    // replaced below.
    Libera();
    m_gera = false;
    m_quantidade = 0;
    m_benef = std::make_unique<TBeneficiarioZorv>(m_zorv);
    // Without a declaration the beneficiary object still exists but the rules stay closed. A
    // failed opening ends in the same state, which is why later methods test Aberta() as well as
    // m_benef.
    if (m_zorv) {
        try {
            m_regras.Abre(*m_zorv);
        } catch (const TErro& e) {
            e.Exibe();
            m_regras.Fecha();
        }
    }
    // These two bindings last until Libera. The moves rewrite the contents of this same object and
    // do not replace it, so the header needs no new binding per beneficiary.
    m_ui->edtNiBenef->SetNi(m_benef.get());
    m_ui->edtNomeBenef->AssociaDado(&m_benef->Nome);
    AtualizaTela();
}

// Frames are found again by object name, so each name put in m_quadros must match the one set on
// its frame. A name with no frame yields null, and deleting null does nothing.
void TFrComprovante::LiberaQuadros() {
    for (const QString& nome : m_quadros)
        delete m_ui->pnlQuadrosRRA->findChild<TTFrameRRA*>(nome);
    m_quadros.clear();
}

// Unbinds every widget first and frees the models afterwards, because the widgets hold raw
// pointers into them. The statements go before m_benef, which they were built on. It also runs on
// a frame that was never initialised, since Inicializa begins with it.
void TFrComprovante::Libera() {
    LiberaQuadros();
    m_ui->grdNatRendPJ->SetComprovante(nullptr);
    for (TZorvEdit* e : m_ui->pnlScroll->findChildren<TZorvEdit*>())
        e->AssociaDado(nullptr);
    m_ui->edtNatureza->AssociaDado(nullptr);
    m_ui->edtInfComplPF->AssociaDado(nullptr);
    m_ui->edtInfComplPJ->AssociaDado(nullptr);
    m_ui->edtNiBenef->SetNi(nullptr);
    m_ui->edtNomeBenef->AssociaDado(nullptr);
    m_atual = nullptr;
    m_pf.reset();
    m_pj.reset();
    m_benef.reset();
    m_regras.Fecha();
    if (m_arvore)
        m_arvore->EscondeComprovante();
}

void TFrComprovante::AtualizaBeneficiarios() {
    m_regras.AtualizaBeneficiarios();
}

// ---- Loading --------------------------------------------------------------------------

void TFrComprovante::AssociaValores() {
    // The second test matters: with nothing loaded both pointers are null and would compare equal,
    // and the dereference below would fail. The company branch is guarded in the same way.
    if (m_atual == m_pf.get() && m_pf) {
        TComprovantePF& pf = *m_pf;
        auto& q3 = pf.Quadro3();
        m_ui->edtTotRend->AssociaDado(&q3.GetTotRend());
        // Shows the total when the quadro has one and the plain value otherwise; the two private
        // pension and alimony edits follow the same rule. The cast gives both arms of the
        // conditional one common pointer type.
        m_ui->edtPrevOficial->AssociaDado(
            q3.GetTotPrevOficial() ? static_cast<TDadoBasico*>(q3.GetTotPrevOficial()) : q3.GetPrevOficial());
        m_ui->edtPrevPrivada->AssociaDado(
            q3.GetTotPrevPrivada() ? static_cast<TDadoBasico*>(q3.GetTotPrevPrivada()) : q3.GetPrevPrivada());
        m_ui->edtPensaoAlim->AssociaDado(
            q3.GetTotPensaoAlim() ? static_cast<TDadoBasico*>(q3.GetTotPensaoAlim()) : q3.GetPensaoAlim());
        m_ui->edtImpostoRetido->AssociaDado(&q3.GetImpostoRetido());
        auto& q4 = pf.Quadro4();
        m_ui->edt65anos->AssociaDado(&q4.Linha01);
        m_ui->edtDiarias->AssociaDado(&q4.Linha02);
        m_ui->edtPensao->AssociaDado(&q4.Linha03);
        m_ui->edtLucro->AssociaDado(&q4.Linha04);
        m_ui->edtMicroempresa->AssociaDado(&q4.Linha05);
        m_ui->edtPDV->AssociaDado(&q4.Linha06);
        m_ui->edtIsentoOutros->AssociaDado(&q4.Linha07);
        m_ui->edtIsentoTextoOutros->AssociaDado(&q4.Descricao);
        auto& q5 = pf.Quadro5();
        m_ui->edtDecimoTerceiro->AssociaDado(&q5.Linha01);
        m_ui->edtExclusivaOutros->AssociaDado(&q5.Linha02);
        m_ui->edtNatureza->AssociaDado(&pf.Natureza);
        m_ui->edtInfComplPF->AssociaDado(&pf.InfoCompl);
    } else if (m_atual == m_pj.get() && m_pj) {
        // A company statement has no nature field here, so the edit is unbound before it is
        // cleared; the blank text then cannot belong to the person statement bound earlier.
        m_ui->edtNatureza->AssociaDado(nullptr);
        m_ui->edtNatureza->clear();
        m_ui->edtInfComplPJ->AssociaDado(&m_pj->InfoCompl);
        m_ui->grdNatRendPJ->SetComprovante(m_pj.get());
    }
}

// Turns the current NI into a loaded statement. An empty NI counts as type 0 and leaves m_atual
// null; type 1 selects the person statement and type 2 the company one. Each is created on first
// need and kept for reuse. The screen is refreshed even after an error.
void TFrComprovante::CarregaComprovante() {
    if (!m_benef)
        return;
    try {
        const quint8 tipo = m_benef->GetNi().isEmpty() ? 0 : m_benef->GetTipo();
        if (tipo == 1) {
            if (!m_pf)
                m_pf = std::make_unique<TComprovantePF>(m_benef.get());
            m_atual = m_pf.get();
        } else if (tipo == 2) {
            if (!m_pj)
                m_pj = std::make_unique<TComprovantePJ>(m_benef.get());
            m_atual = m_pj.get();
        } else {
            m_atual = nullptr;
        }
        if (m_atual && m_regras.Aberta()) {
            // The object is reused between beneficiaries, so it is emptied before loading;
            // otherwise values of the previous one could remain where the new one has none.
            m_atual->Limpa();
            m_regras.Carrega(*m_atual);
            AssociaValores();
            if (m_atual == m_pf.get())
                MontaQuadrosRRA();
            // Loading, and the default nature text set by MontaQuadrosRRA, are not edits by the
            // user. Clearing the mark after both keeps SalvaComprovante from writing a statement
            // that was merely looked at.
            m_atual->SetModificado(false);
        }
        // Counted before AtualizaTela, which treats a zero count in a generated statement as
        // having nothing to show and would clear the beneficiary just loaded.
        if (m_quantidade == 0 && m_regras.Aberta())
            m_quantidade = m_regras.Reconta();
    } catch (const TErro& e) {
        e.Exibe();
    }
    AtualizaTela();
}

// Rebuilds the RRA frames for the loaded person, so m_pf must exist. With no item one blank
// FrameRRA0 is still shown; with three items the frames are FrameRRA0, FrameRRA1 and FrameRRA2.
void TFrComprovante::MontaQuadrosRRA() {
    LiberaQuadros();
    auto* layout = m_ui->pnlQuadrosRRA->layout();
    if (m_pf->Rra.Quantidade() == 0) {
        TQuadroRRA vazio;
        auto* f = new TTFrameRRA(m_ui->pnlQuadrosRRA);
        f->setObjectName(QStringLiteral("FrameRRA0"));
        f->Preenche(vazio);
        layout->addWidget(f);
        m_quadros << f->objectName();
        return;
    }
    // A person with RRA items but no nature text gets the standard one; a text already present is
    // kept.
    if (m_pf->Natureza.GetTexto().isEmpty())
        m_pf->Natureza.SetTexto(TRegrasComprovante::NaturezaRra);
    for (int k = 0; k < m_pf->Rra.Quantidade(); ++k) {
        auto* f = new TTFrameRRA(m_ui->pnlQuadrosRRA);
        f->setObjectName(QStringLiteral("FrameRRA%1").arg(k));
        f->Preenche(m_pf->Rra.GetItem(k));
        layout->addWidget(f);
        m_quadros << f->objectName();
    }
}

// ---- Layout -----------------------------------------------------------------------------

void TFrComprovante::AtualizaTela() {
    TSituacaoComprovante s;
    s.gera = m_gera;
    s.beneficiarios = m_quantidade;
    s.tipoNi = m_atual == nullptr ? 0 : m_atual == m_pf.get() ? 1 : 2;
    if (m_atual) {
        s.temRendimentos = m_atual->TemRendimentos();
        s.temRendimentoDeclarante = m_atual->TemRendimentoDeclarante();
        s.temRra = m_atual == m_pf.get() && m_pf->TemRRA();
    }
    if (m_zorv) {
        s.administradoraFundos = m_zorv->GetAdministradoraFundos() == 1;
        s.depositarioJudicial = m_zorv->GetDepositarioJudicial() == 1;
    }
    const TTelaComprovante tela = TRegrasComprovante::Tela(s);

    // Comes after the decision above, which still needed m_atual. The nature edit is unbound
    // before clearing, and m_atual is dropped so that no later save writes for a beneficiary that
    // is not there.
    if (m_gera && m_quantidade == 0) {
        if (m_benef)
            m_benef->LimpaDados();
        m_ui->edtNatureza->AssociaDado(nullptr);
        m_ui->edtNatureza->clear();
        m_atual = nullptr;
    }
    const bool pessoa = tela.pagina == TPaginaComprovante::Pessoa;
    const bool empresa = tela.pagina == TPaginaComprovante::Empresa;
    // The header wording follows the NI itself, not the loaded statement; an empty NI falls back
    // to CPF and Nome.
    const bool ehEmpresa = m_benef && !m_benef->GetNi().isEmpty() && m_benef->GetTipo() == 2;
    m_ui->lblNi->setText(ehEmpresa ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    m_ui->lblNomeBenef->setText(ehEmpresa ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome"));
    m_ui->lblNatureza->setVisible(pessoa);
    m_ui->edtNatureza->setVisible(pessoa);
    m_ui->ScrollBox1->setEnabled(pessoa);
    m_ui->ScrollBox1->verticalScrollBar()->setValue(0);
    m_ui->edtInfComplPF->setEnabled(true);

    if (pessoa) {
        m_ui->PageControl1->setCurrentWidget(m_ui->RendTributaveis);
    } else if (empresa) {
        m_ui->grdNatRendPJ->Atualiza();
        // Keeps the grid below 280 pixels: one that comes out 300 high is capped at 279, one of
        // 200 is left alone.
        if (m_ui->grdNatRendPJ->height() >= 280)
            m_ui->grdNatRendPJ->setMaximumHeight(279);
        const bool in4 = temIn4(*m_pj);
        // Zero stands in when there is no declaration or it has no nature, so the heading can
        // always be asked for.
        int natureza = 0;
        if (m_zorv && m_zorv->GetNatureza())
            natureza = m_zorv->GetNatureza()->GetCodigo();
        const TCabecalhoInfCompl c =
            TRegrasComprovante::CabecalhoPJ(in4, natureza, m_zorv ? m_zorv->GetAdministradoraFundos() : 0);
        m_ui->Label24->setText(c.titulo);
        m_ui->edtInfComplPJ->setToolTip(in4 ? c.titulo : QString());
        m_ui->lblObsIN4->setText(c.observacao);
        m_ui->lblObsIN4->setVisible(in4);
        m_ui->PageControl1->setCurrentWidget(m_ui->NaturezaPJ);
    } else {
        m_ui->PageControl1->setCurrentWidget(m_ui->ComprovanteVazio);
    }
    m_ui->lbVazioComprovante->setVisible(tela.texto == TTextoVazio::SemComprovante);
    m_ui->lbVazioBeneficiario->setVisible(tela.texto == TTextoVazio::SemBeneficiarios);
    m_ui->lbVazioNaoGerado->setVisible(tela.texto == TTextoVazio::NaoGerado);

    if (m_gera) {
        AtualizaBotoes();
    } else {
        for (TBotaoFerramenta* b : {m_bbFirst, m_bbPrior, m_bbLast, m_bbNext, m_btnPesqBen, m_bbCancel})
            b->setEnabled(false);
        m_btnImprimir->setEnabled(false);
    }
}

void TFrComprovante::HabilitaBotoes() {
    for (TBotaoFerramenta* b : {m_bbFirst, m_bbPrior, m_bbLast, m_bbNext, m_btnPesqBen, m_bbCancel})
        b->setEnabled(true);
}

// Starts from everything enabled and then switches off what does not apply. If the first NI is 100
// and the last 300, standing on 100 disables First and Prior; with a single beneficiary both ends
// match and all four go off. An empty list overrides this and disables search and undo too.
void TFrComprovante::AtualizaBotoes() {
    HabilitaBotoes();
    const QString base = m_benef ? m_benef->GetNiBase() : QString();
    m_bbFirst->setEnabled(base != m_primeiroNi);
    m_bbPrior->setEnabled(base != m_primeiroNi);
    m_bbLast->setEnabled(base != m_ultimoNi);
    m_bbNext->setEnabled(base != m_ultimoNi);
    const bool vazia = !m_regras.Aberta() || m_regras.QuantidadeConhecida() == 0 || m_quantidade == 0;
    if (vazia) {
        for (TBotaoFerramenta* b : {m_bbFirst, m_bbPrior, m_bbLast, m_bbNext, m_btnPesqBen, m_bbCancel})
            b->setEnabled(false);
    }
    // Printing depends on an entry registered elsewhere, and an entry may exist with an empty
    // function, so both are tested.
    const auto& entradas = PontosEntrada().Relatorios;
    const auto it = entradas.find(Rel::ComprovanteUmVisualiza);
    const bool registrado = it != entradas.end() && it->second;
    m_btnImprimir->setEnabled(!vazia && registrado && m_benef && !m_benef->GetNiFormatado().isEmpty());
}

// ---- Moves ---------------------------------------------------------------------------------

void TFrComprovante::MostraComprovantes() {
    // Guards against re-entry: FrameEnter also calls this method, and a focus change during the
    // load could bring it back. Every TErro is caught below, so such an error still reaches the
    // line that lowers the flag.
    if (m_mostrando)
        return;
    m_mostrando = true;
    try {
        if (!m_gera) {
            m_quantidade = 0;
            AtualizaTela();
        } else if (m_regras.Aberta() && m_benef) {
            // Refreshes both ends and the count before choosing, as the beneficiaries may have
            // changed. A position set by Posiciona wins. Otherwise an empty NI goes to the first,
            // an existing one stays, and a vanished one moves on: with a last NI of 300, a missing
            // 400 goes to the last and a missing 250 to the next.
            m_regras.PrimeiroOuUltimoNi(true, m_primeiroNi);
            m_regras.PrimeiroOuUltimoNi(false, m_ultimoNi);
            m_quantidade = m_regras.Reconta();
            if (m_posicionado)
                m_regras.LocalizaNaLista(*m_benef);
            else if (m_benef->GetNi().isEmpty())
                m_regras.PrimeiroRRA(*m_benef);
            else if (m_regras.ExisteEmItensOuRRA())
                m_regras.LocalizaNaLista(*m_benef);
            else if (m_benef->GetNiBase() > m_ultimoNi)
                m_regras.UltimoRRA(*m_benef);
            else
                m_regras.ProximoRRA(*m_benef);
            CarregaComprovante();
            if (m_posicionado)
                HabilitaBotoes();
            // The count is renewed before AtualizaBotoes, which reads it to tell whether the list
            // is empty.
            m_quantidade = m_regras.Quantidade();
            AtualizaBotoes();
        }
    } catch (const TErro& e) {
        e.Exibe();
    }
    m_ui->RendTributaveis->setEnabled(true);
    m_ui->edtInfComplPF->setEnabled(true);
    m_ui->pnlInfComplPF->setEnabled(true);
    m_mostrando = false;
}

// Finds the place again without the full refresh of MostraComprovantes: the two ends are fetched
// only when still empty, and a position set by Posiciona gets no priority. The screen is updated
// even when the rules are closed.
void TFrComprovante::Reposiciona() {
    if (m_gera && m_regras.Aberta() && m_benef) {
        try {
            if (m_ultimoNi.isEmpty())
                m_regras.PrimeiroOuUltimoNi(false, m_ultimoNi);
            if (m_primeiroNi.isEmpty())
                m_regras.PrimeiroOuUltimoNi(true, m_primeiroNi);
            if (m_benef->GetNi().isEmpty())
                m_regras.PrimeiroRRA(*m_benef);
            else if (m_regras.ExisteEmItensOuRRA())
                m_regras.LocalizaRRA(*m_benef);
            else if (m_benef->GetNiBase() > m_ultimoNi)
                m_regras.UltimoRRA(*m_benef);
            else
                m_regras.ProximoRRA(*m_benef);
            CarregaComprovante();
        } catch (const TErro& e) {
            e.Exibe();
        }
    }
    AtualizaTela();
}

// Only the main section loads data; the subsections change the caption and, for the nature
// section, bring the company page forward if a company is loaded.
void TFrComprovante::MostraSecao(int codigo) {
    switch (Secao(codigo)) {
    case Secao::Comprovante:
        m_ui->pnlDesc->setText(kTitulo);
        MostraComprovantes();
        break;
    case Secao::ComprovanteTributaveis:
        m_ui->pnlDesc->setText(QStringLiteral("Comprovante de rendimentos - Rendimentos tributáveis"));
        break;
    case Secao::ComprovanteNatureza:
        m_ui->pnlDesc->setText(QStringLiteral("Comprovante de rendimentos - Natureza do rendimento"));
        if (m_ui->PageControl1->currentWidget() != m_ui->ComprovanteVazio && m_atual == m_pj.get() && m_pj)
            m_ui->PageControl1->setCurrentWidget(m_ui->NaturezaPJ);
        break;
    case Secao::ComprovanteRetencoesOrgaos:
        m_ui->pnlDesc->setText(QStringLiteral(
            "Comprovante de rendimentos - Inf. complementares - Retenções órgãos públicos e estatais"));
        break;
    default:
        break;
    }
}

// Marks the wanted position but does not load the statement; the next MostraComprovantes does
// that. The mark is set before the guard, so it holds even if the rules are not open yet.
void TFrComprovante::Posiciona(const QString& ni) {
    m_niPosicao = ni;
    m_posicionado = true;
    if (!m_regras.Aberta() || !m_benef)
        return;
    try {
        m_benef->AtribuiNiRegistrandoErro(ni);
        m_regras.Localiza(*m_benef);
    } catch (const TErro& e) {
        e.Exibe();
    }
    HabilitaBotoes();
}

// ---- Saving --------------------------------------------------------------------------------

bool TFrComprovante::PassaMemo(bool pj) {
    TZorvMemo* memo = pj ? m_ui->edtInfComplPJ : m_ui->edtInfComplPF;
    if (!memo->GetDado())
        return true;
    // The setter's refusal is shown; the text stays typed and the memo keeps the focus.
    return memo->ConfirmaValor();
}

// Commits the memos first, since their text must be in the model before the modified mark is read.
// A refusal by either one stops the save, and an unmodified statement is not written.
void TFrComprovante::SalvaComprovante() {
    if (!PassaMemo(false) || !PassaMemo(true))
        return;
    if (m_atual && m_regras.Aberta() && m_atual->GetModificado()) {
        try {
            m_regras.Grava(*m_atual);
        } catch (const TErro& e) {
            e.Exibe();
        }
    }
}

// True means that both memos accepted their text, so the caller may move on; an error while
// writing is shown by SalvaComprovante and does not change the result.
bool TFrComprovante::ValidaESalva() {
    if (!PassaMemo(false) || !PassaMemo(true))
        return false;
    SalvaComprovante();
    return true;
}

void TFrComprovante::SaiuDoMemo() {
    // Marked by hand so that leaving a memo leads to a write even if nothing else flagged the
    // statement.
    if (m_atual)
        m_atual->SetModificado(true);
    SalvaComprovante();
}

void TFrComprovante::FocoMudou(QWidget* antes, QWidget* agora) {
    // Losing the focus altogether or passing it to or from another window is ignored, so opening a
    // dialog does not count as leaving the frame.
    if (!agora || agora->window() != window())
        return;
    if (antes && antes->window() != window())
        return;
    const bool estava = dentro(this, antes);
    const bool esta = dentro(this, agora);
    // Leaving a memo saves even when the focus stays inside the frame; other widgets save only
    // when the focus leaves it. The two are alternatives, so one change does not save twice.
    if ((antes == m_ui->edtInfComplPF || antes == m_ui->edtInfComplPJ) && agora != antes)
        SaiuDoMemo();
    else if (estava && !esta)
        ValidaESalva();
    if (!estava && esta)
        FrameEnter();
}

void TFrComprovante::FrameEnter() {
    if (m_arvore && !m_arvore->mostraCompRendimentosTributaveis())
        m_arvore->SetmostraCompRendimentosTributaveis(true);
    m_ui->edtInfComplPF->setEnabled(true);
    m_ui->edtInfComplPJ->setEnabled(true);
    // AssociaValores may bind these three to totals rather than to a single value, so they are not
    // typed into here.
    for (TZorvEdit* e : {m_ui->edtPensaoAlim, m_ui->edtPrevOficial, m_ui->edtPrevPrivada})
        e->setReadOnly(true);
    if (m_atualizaAoEntrar)
        MostraComprovantes();
}

// ---- Buttons ---------------------------------------------------------------------------------

void TFrComprovante::BbFirstClick() {
    // The four move buttons share this sequence: save what is typed and stop if a memo refuses it,
    // change m_benef, reload from it, then refresh the buttons, which compare the new NI with both
    // ends. After a failed move the reload uses whatever m_benef holds.
    if (!ValidaESalva() || !m_regras.Aberta() || !m_benef)
        return;
    m_ui->edtNatureza->clear();
    try {
        m_regras.PrimeiroRRA(*m_benef);
    } catch (const TErro& e) {
        e.Exibe();
    }
    CarregaComprovante();
    AtualizaBotoes();
    m_ui->pnlDesc->setText(kTitulo);
}

void TFrComprovante::BbPriorClick() {
    if (!ValidaESalva() || !m_regras.Aberta() || !m_benef)
        return;
    m_ui->edtNatureza->clear();
    try {
        m_regras.AnteriorRRA(*m_benef);
    } catch (const TErro& e) {
        e.Exibe();
    }
    CarregaComprovante();
    AtualizaBotoes();
    m_ui->pnlDesc->setText(kTitulo);
}

void TFrComprovante::BbNextClick() {
    if (!ValidaESalva() || !m_regras.Aberta() || !m_benef)
        return;
    m_ui->edtNatureza->clear();
    try {
        m_regras.ProximoRRA(*m_benef);
    } catch (const TErro& e) {
        e.Exibe();
    }
    CarregaComprovante();
    AtualizaBotoes();
    m_ui->pnlDesc->setText(kTitulo);
}

void TFrComprovante::BbLastClick() {
    if (!ValidaESalva() || !m_regras.Aberta() || !m_benef)
        return;
    m_ui->edtNatureza->clear();
    try {
        m_regras.UltimoRRA(*m_benef);
    } catch (const TErro& e) {
        e.Exibe();
    }
    CarregaComprovante();
    AtualizaBotoes();
}

// Discards typing by reloading the stored statement. The memos are marked unmodified first so
// their text is not pending during the reload, and are then refilled from the model. The reload
// opens the default page, so the page the user was on is restored, unless nothing is left to show.
void TFrComprovante::BbCancelClick() {
    QWidget* pagina = m_ui->PageControl1->currentWidget();
    // The memo's typing is dropped: the stored statement comes back.
    for (TZorvMemo* m : {m_ui->edtInfComplPF, m_ui->edtInfComplPJ})
        m->document()->setModified(false);
    CarregaComprovante();
    for (TZorvMemo* m : {m_ui->edtInfComplPF, m_ui->edtInfComplPJ})
        if (m->GetDado())
            m->setPlainText(m->GetDado()->GetTexto());
    if (m_ui->PageControl1->currentWidget() != m_ui->ComprovanteVazio)
        m_ui->PageControl1->setCurrentWidget(pagina);
}

void TFrComprovante::btnPesqBenClick() {
    // A dialog from an earlier click is removed, so at most one search is open.
    if (m_pesquisa)
        delete m_pesquisa.data();
    // show() returns at once and the choice arrives later, so the callback holds a guarded pointer
    // and checks that the frame, the beneficiary and the rules are still there.
    QPointer<TFrComprovante> eu(this);
    m_pesquisa = new TFrmPesquisarComprovante(
        [eu](const QString& numero, const QString& nome) {
            if (!eu || !eu->m_benef || !eu->m_regras.Aberta())
                return;
            // Saving must precede LimpaDados: the loaded statement was built on this same m_benef,
            // and its identity is about to be overwritten by the chosen one.
            if (!eu->ValidaESalva())
                return;
            try {
                eu->m_benef->LimpaDados();
                eu->m_benef->AtribuiBaseRegistrandoErro(numero);
                eu->m_benef->Nome.SetTextoRegistrandoErro(nome);
                eu->m_regras.LocalizaNaLista(*eu->m_benef);
            } catch (const TErro& e) {
                e.Exibe();
            }
            eu->CarregaComprovante();
            eu->AtualizaBotoes();
        },
        this);
    m_pesquisa->show();
}

void TFrComprovante::btnImprimirComprovanteClick() {
    // Saved first so that pending edits are stored before the report is requested.
    if (!ValidaESalva() || !m_benef)
        return;
    const auto& entradas = PontosEntrada().Relatorios;
    const auto it = entradas.find(Rel::ComprovanteUmVisualiza);
    if (it == entradas.end() || !it->second)
        return;
    TPedidoRelatorio pedido;
    pedido.codigo = Rel::ComprovanteUmVisualiza;
    pedido.visualizar = true;
    pedido.copia = m_zorv;
    // Climbs the parents to the nearest TFrDeclaracao for its collection; if there is none, the
    // request keeps its default.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<TFrDeclaracao*>(w)) {
            pedido.colecao = frame->ColecaoZorv();
            break;
        }
    pedido.ni = m_benef->GetNiFormatado();
    it->second(pedido);
}

} // namespace zorv
