/*
 * Runs a wizard as a dialog: a stack of pages numbered from 1, a strip of four buttons and the
 * engine `m_motor`, which holds the states. A click or a key goes to the engine, which reaches the
 * form through the overridden page methods; these look the id up in `m_tabela` and run that row's
 * optional functions. `DefinePaginas` makes one page and one state per row, so page, row and state
 * share an id. Pages and states must be in place before `ExecutaEstado` is called.
 */
#include "widgets/TFormAssistNovo.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "ui_TFormAssistNovo.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TEstadoNovo.h"

namespace zorv {

namespace {

QFont fonteBotao() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// A child widget leaves its background to its parent unless it fills its own, so the palette
// colour alone would not show. The palette is a changed copy of the widget's own: its other roles
// stay.
void pinta(QWidget* w, const QColor& cor) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// The state of a page table's row: the row says where each button leads and
// what entering does.
class TEstadoTabela final : public TEstadoNovo {
public:
    TEstadoTabela(TAssistenteNovo* a, int id, const TFormAssistNovo& form)
        : TEstadoNovo(a, id), m_form(form) {}
    // The row's answer is split in two: the target goes into the member `Proximo`, the repeat flag
    // is the return value. A row answering {3, true} leaves 3 in `Proximo` and returns true.
    // `Linha` is not checked for null here, so `Id` must be a row of the table.
    bool Transicao(int acao) override {
        const TPaginaAssistente::Passo passo = m_form.Linha(Id)->Proximo(acao);
        Proximo = passo.Proximo;
        return passo.Repete;
    }
    void Executa() override {
        if (const TPaginaAssistente* linha = m_form.Linha(Id); linha->Entra)
            linha->Entra();
    }

private:
    // The rows are looked up through the form at each call, not copied; the engine that takes this
    // state is a member of that same form.
    const TFormAssistNovo& m_form;
};

} // namespace

TFormAssistNovo::TFormAssistNovo(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFormAssistNovo>()), m_motor(*this) {
    m_ui->setupUi(this);
    // These flags replace the dialog's default ones, so the caption has a title and a close button
    // and asks for no others.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    m_pilha = m_ui->PnPaginas;
    const Ui::TFormAssistNovo& ui = *m_ui;
    // In the order of `Botao`'s fields: active panel, inactive twin, the button that is clicked,
    // the stack that shows one panel or the other.
    m_cancelar = {ui.btnCancel, ui.btnCancelInativo, ui.SpeedBtnCancel, ui.LugarBtnCancel};
    m_voltar = {ui.btnPrior, ui.btnPriorInativo, ui.SpeedBtnPrior, ui.LugarBtnPrior};
    m_avancar = {ui.btnNext, ui.btnNextInativo, ui.SpeedBtnNext, ui.LugarBtnNext};
    m_concluir = {ui.btnFinish, ui.btnFinishInativo, ui.SpeedBtnFinish, ui.LugarBtnFinish};
    AplicaCores();

    connect(m_cancelar.speed, &QPushButton::clicked, this, &TFormAssistNovo::CancelBtnClick);
    connect(m_voltar.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnRetornarClick);
    connect(m_avancar.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnAvancarClick);
    connect(m_concluir.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnOKClick);
    // Starts with all four on, which also brings each stack to its active panel and sets the
    // engine's `AvancarHabilitado` to match.
    HabilitaCancelar(true);
    HabilitaVoltar(true);
    HabilitaAvancar(true);
    HabilitaConcluir(true);

    // The form sees Enter and Esc before its controls do.
    qApp->installEventFilter(this);
}

TFormAssistNovo::~TFormAssistNovo() {
    // The filter sits on the application, so it is taken off before the members it uses are
    // destroyed.
    qApp->removeEventFilter(this);
}

void TFormAssistNovo::AplicaCores() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{this, m_ui->PnInferior, m_ui->PnEsquerda, m_ui->PnDireita})
        pinta(w, paleta::Fundo);
    pinta(m_ui->LinhaRodape, paleta::Contorno);
    for (Botao* b : {&m_cancelar, &m_voltar, &m_avancar, &m_concluir}) {
        for (QFrame* painel : {b->ativo, b->inativo}) {
            const bool ativo = painel == b->ativo;
            for (QLabel* imagem : painel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                pinta(imagem, paleta::FundoImagemAssistente);
            for (QPushButton* botao :
                 painel->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                botao->setFont(fonteBotao());
                QPalette pb = botao->palette();
                // All three groups are needed: `Habilita` keeps the inactive panel disabled, so
                // its button is drawn with the Disabled colours, not the Active ones.
                for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    pb.setColor(grupo, QPalette::ButtonText, ativo ? paleta::Acao : paleta::Inativo);
                botao->setPalette(pb);
            }
        }
    }
}

// The active panel's enabled flag is the record of whether the button is on: `reject` reads it.
// The twin is only a picture and stays disabled either way.
void TFormAssistNovo::Habilita(Botao& botao, bool valor) {
    botao.ativo->setEnabled(valor);
    botao.inativo->setEnabled(false);
    botao.lugar->setCurrentWidget(valor ? botao.ativo : botao.inativo);
}

void TFormAssistNovo::HabilitaCancelar(bool valor) {
    Habilita(m_cancelar, valor);
}
void TFormAssistNovo::HabilitaVoltar(bool valor) {
    Habilita(m_voltar, valor);
}
void TFormAssistNovo::HabilitaAvancar(bool valor) {
    Habilita(m_avancar, valor);
    // Enter calls `BtnAvancarClick` without passing through the button, so a disabled panel alone
    // would not tell the engine that Next is off.
    m_motor.AvancarHabilitado = valor;
}
void TFormAssistNovo::HabilitaConcluir(bool valor) {
    Habilita(m_concluir, valor);
}
void TFormAssistNovo::HabilitaBotoes(bool cancelar, bool voltar, bool avancar, bool concluir) {
    HabilitaCancelar(cancelar);
    HabilitaVoltar(voltar);
    HabilitaAvancar(avancar);
    HabilitaConcluir(concluir);
}

// The number is the count after adding: the first page gets 1. Pages are later shown by pointer,
// so the number need not match the index in `m_pilha`.
int TFormAssistNovo::AdicionaPagina(QWidget* pagina) {
    m_pilha->addWidget(pagina);
    m_paginas.push_back(pagina);
    return int(m_paginas.size());
}

QWidget* TFormAssistNovo::Pagina(int numero) const {
    if (numero < 1 || numero > int(m_paginas.size()))
        return nullptr;
    return m_paginas[std::size_t(numero - 1)];
}

void TFormAssistNovo::SetContextoAjuda(int contexto) {
    for (Botao* b : {&m_cancelar, &m_voltar, &m_avancar, &m_concluir}) {
        b->ativo->setProperty("HelpContext", contexto);
        b->inativo->setProperty("HelpContext", contexto);
    }
}

void TFormAssistNovo::ExecutaEstado() {
    m_motor.ExecutaEstado();
}

// A wizard built without a table has no rows, so `Linha` gives null and every page may be left
// unless this is overridden.
bool TFormAssistNovo::PodeAvancar(int indice) {
    const TPaginaAssistente* linha = Linha(indice);
    return !linha || !linha->PodeSair || linha->PodeSair();
}

bool TFormAssistNovo::ExecutaPagina(int id) {
    const TPaginaAssistente* linha = Linha(id);
    return !linha || !linha->Executa || linha->Executa();
}

// The table is stored before any state is made, since the states read their rows from it. Expects
// a form with no pages yet: `AdicionaPagina` counts on from those present, and with two already
// there row 1 would become page 3.
void TFormAssistNovo::DefinePaginas(std::vector<TPaginaAssistente> tabela) {
    m_tabela = std::move(tabela);
    for (std::size_t i = 0; i < m_tabela.size(); ++i) {
        Q_ASSERT(m_tabela[i].Id == int(i + 1) && m_tabela[i].Cria && m_tabela[i].Proximo);
        AdicionaPagina(m_tabela[i].Cria());
        AdicionaEstado(std::make_unique<TEstadoTabela>(&m_motor, m_tabela[i].Id, *this));
    }
}

// Points into `m_tabela`, so it is good only until the table is replaced. Id 1 is index 0; 0,
// negative ids and ids past the end give null.
const TPaginaAssistente* TFormAssistNovo::Linha(int id) const {
    if (id < 1 || id > int(m_tabela.size()))
        return nullptr;
    return &m_tabela[std::size_t(id - 1)];
}

void TFormAssistNovo::AdicionaEstado(std::unique_ptr<TEstadoNovo> estado) {
    m_motor.AdicionaEstado(std::move(estado));
}

// An unknown id changes nothing, `PaginaAtual` included. `PaginaAtual` is set before `Mostra`
// runs, so the row's function already sees the new number.
void TFormAssistNovo::MostraPagina(int id) {
    QWidget* pagina = Pagina(id);
    if (!pagina)
        return;
    m_pilha->setCurrentWidget(pagina);
    PaginaAtual = id;
    if (const TPaginaAssistente* linha = Linha(id); linha && linha->Mostra)
        linha->Mostra();
}

void TFormAssistNovo::Cancela() {
    m_motor.Cancela();
}

void TFormAssistNovo::SetFalhou(bool valor) {
    m_motor.SetFalhou(valor);
}

// `done` closes the dialog without going through `reject`, which would ask the engine to cancel
// again.
void TFormAssistNovo::Encerra(bool ok) {
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFormAssistNovo::CancelBtnClick() {
    m_motor.Cancelar();
}
void TFormAssistNovo::BtnRetornarClick() {
    m_motor.Voltar();
}
void TFormAssistNovo::BtnAvancarClick() {
    m_motor.Avancar();
}
void TFormAssistNovo::BtnOKClick() {
    m_motor.Concluir();
}

// Does not call `QDialog::reject`, so Esc or the close button does not close the window by itself:
// the engine is asked, and `Encerra` is its way to close.
void TFormAssistNovo::reject() {
    // The button's own handler: a concrete wizard may have put its own there.
    if (m_cancelar.ativo->isEnabled()) {
        m_cancelar.speed->click();
        return;
    }
    // Cancel off on a page whose work is done (a final page) still closes;
    // while a page's work runs (a replacement that must not stop halfway)
    // nothing happens.
    if (!m_motor.Ocupado && !m_motor.Cancelando)
        m_motor.Cancelar();
}

// True means the key is used up, even when the engine does nothing with it; otherwise Enter would
// go on to the focused control.
bool TFormAssistNovo::FormKeyDown(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnAvancarClick();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool TFormAssistNovo::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter sees the events of the whole application. Comparing `window()` leaves out other
    // dialogs and popups, which are windows of their own and keep their Enter and Esc.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter on the numeric pad carries `KeypadModifier`, so that one is let through. With
        // Shift, Ctrl or Alt the key stays with the control.
        if (tecla->modifiers() & ~(Qt::KeypadModifier))
            return QDialog::eventFilter(objeto, evento);
        if (FormKeyDown(tecla->key())) {
            tecla->accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zorv
