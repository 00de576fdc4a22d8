/*
 * Shows a verification and its results, leaving the logic to `m_verificacao`, which is also the
 * grid's model. Clicks, the warnings box and the selected row go to that object; its signals come
 * back to `atualizaEstado` and `atualizaContadores`, which read everything anew and keep no copy.
 * Printing is handed to the function given to `SetImprime`. The constructor sets the model before
 * it connects to the grid's selection, and connects the box only after giving it its first value.
 */
#include "widgets/TFrZorvVerifica.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/hooks/UiHooks.h"
#include "ui_TFrZorvVerifica.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TDelegatePendencias.h"

namespace zorv {

TFrZorvVerifica::TFrZorvVerifica(QWidget* parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TFrZorvVerifica>()),
      m_verificacao(new TVerificacaoPendencias(this)) {
    m_ui->setupUi(this);
    // In each pair index 0 is the active panel and 1 its greyed twin; `atualizaEstado` relies on
    // that order, and only index 0 is connected to a click.
    m_parar[0] = m_ui->PnParar;
    m_parar[1] = m_ui->PnPararCinza;
    m_posicionar[0] = m_ui->PnPosicionar;
    m_posicionar[1] = m_ui->PnPosicionarCinza;
    m_relatorio[0] = m_ui->PnRelatorio;
    m_relatorio[1] = m_ui->PnRelatorioCinza;

    QTableView* grade = m_ui->DbgErrosEncontrados;
    // `setModel` gives the grid a new selection model, so it must come before the
    // `currentRowChanged` connection below; a later call would leave that connection on the old
    // one.
    grade->setModel(m_verificacao);
    grade->setItemDelegate(new TDelegatePendencias(grade));
    // The columns from `A_QUEM_PERTENCE` on stay in the model but are not shown.
    for (int c = TVerificacaoPendencias::A_QUEM_PERTENCE; c < TVerificacaoPendencias::QuantidadeColunas; ++c)
        grade->setColumnHidden(c, true);
    grade->installEventFilter(this);

    // The labels show the panel's colour through them.
    for (QLabel* l : {m_ui->LbVerificados, m_ui->LbErros, m_ui->LbAvisos, m_ui->LabelMens, m_ui->LabelStop,
                      m_ui->labelTempo})
        l->setAttribute(Qt::WA_TranslucentBackground);
    // Done before `toggled` is connected, so the starting value is not sent back as if the user
    // had changed it.
    m_ui->CkbAvisos->setChecked(m_verificacao->CkbAvisosMarcado());
    m_ui->LabelMens->setText(TVerificacaoPendencias::TextoMens());
    m_ui->LabelStop->setText(TVerificacaoPendencias::TextoStopUsuario());
    m_ui->LabelStop->hide();
    m_ui->labelTempo->hide();

    connect(m_parar[0], &QPushButton::clicked, this, &TFrZorvVerifica::BbStopClick);
    connect(m_posicionar[0], &QPushButton::clicked, this, &TFrZorvVerifica::DbgErrosEncontradosDblClick);
    connect(m_relatorio[0], &QPushButton::clicked, this, &TFrZorvVerifica::BbImprimirClick);
    connect(grade, &QTableView::doubleClicked, this, &TFrZorvVerifica::DbgErrosEncontradosDblClick);
    // The tooltip belongs to the whole grid and keeps the text of the row last clicked.
    connect(grade, &QTableView::clicked, this,
            [this, grade](const QModelIndex& i) { grade->setToolTip(m_verificacao->Dica(i.row())); });
    // With no current row the index is invalid and its row is -1, which is passed on as it is.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_verificacao->SelecionaLinha(atual.row()); });
    connect(m_ui->CkbAvisos, &QCheckBox::toggled, m_verificacao, &TVerificacaoPendencias::SetMostrarAvisos);
    connect(m_verificacao, &TVerificacaoPendencias::estadoMudou, this, &TFrZorvVerifica::atualizaEstado);
    connect(m_verificacao, &TVerificacaoPendencias::contadoresMudaram, this,
            &TFrZorvVerifica::atualizaContadores);
    connect(m_verificacao, &QAbstractItemModel::rowsInserted, grade,
            [grade] { grade->viewport()->update(); });

    // Colours and fonts once; the layouts keep the shapes' sizes.
    FrameResize();
    atualizaEstado();
}

// Defined here because the header only declares the `Ui` class, and `unique_ptr` needs the full
// type to delete it.
TFrZorvVerifica::~TFrZorvVerifica() = default;

// Looks up by object name: `PnParar` with `ativo` false finds `PnPararCinza`. Null when no button
// has that name.
QPushButton* TFrZorvVerifica::Par(const QString& nome, bool ativo) const {
    return findChild<QPushButton*>(ativo ? nome : nome + QStringLiteral("Cinza"));
}

void TFrZorvVerifica::atualizaEstado() {
    // A state that is neither `Ativo` nor `Cinza` leaves both panels hidden.
    const auto mostra = [](QPushButton*(&botoes)[2], TVerificacaoPendencias::EstadoPar estado) {
        // Hide before showing: both panels of a pair never take room at once.
        const bool ativo = estado == TVerificacaoPendencias::EstadoPar::Ativo;
        const bool cinza = estado == TVerificacaoPendencias::EstadoPar::Cinza;
        if (!ativo)
            botoes[0]->hide();
        if (!cinza)
            botoes[1]->hide();
        botoes[0]->setVisible(ativo);
        botoes[1]->setVisible(cinza);
    };
    const TVerificacaoPendencias& v = *m_verificacao;
    mostra(m_parar, v.ParParar());
    mostra(m_posicionar, v.ParPosicionar());
    mostra(m_relatorio, v.ParRelatorio());
    m_ui->LabelStop->setText(v.TextoStop());
    m_ui->LabelStop->setVisible(v.LabelStopVisivel());
    // The compact panel has no room for the standing notice.
    m_ui->LabelMens->setVisible(!v.LabelStopVisivel() && !v.Compacto());
    m_ui->labelTempo->setText(v.TextoTempo());
    m_ui->PanelAvisos->setVisible(!v.Compacto());
    m_ui->PanelMargem->setVisible(!v.Compacto());
    const int alturaContador = v.Compacto() ? 14 : 22;
    for (QLabel* contador : {m_ui->PnVerificados, m_ui->PanelNumErros, m_ui->PanelNumAvisos})
        contador->setFixedHeight(alturaContador);
    m_ui->contadores->setVerticalSpacing(v.Compacto() ? 0 : 2);
    if (v.Compacto()) {
        m_ui->PanelInferior->setFixedHeight(45);
    } else {
        // `setFixedHeight` sets the minimum and the maximum alike, so both are reset here, or the
        // panel would stay at 45 after leaving the compact form.
        m_ui->PanelInferior->setMinimumHeight(0);
        m_ui->PanelInferior->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // The cursor is set on this frame, not on the application, so the rest of the window keeps its
    // own.
    if (v.Terminada())
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    // `repaint` draws at once, while `update` would wait for the event loop, which work running in
    // this thread holds up.
    m_parar[0]->repaint();
}

void TFrZorvVerifica::atualizaContadores() {
    m_ui->PnVerificados->setText(QString::number(m_verificacao->Verificados()));
    m_ui->PanelNumErros->setText(QString::number(m_verificacao->QuantidadeErros()));
    m_ui->PanelNumAvisos->setText(QString::number(m_verificacao->QuantidadeAvisos()));
    // Only this counter is drawn at once; the other two are redrawn when events are next handled.
    m_ui->PnVerificados->repaint();
}

void TFrZorvVerifica::BbStopClick() {
    m_verificacao->BbStopClick();
}

void TFrZorvVerifica::BbImprimirClick() {
    // Without a function from `SetImprime` the click does nothing.
    if (m_imprime)
        m_imprime(m_verificacao->Visualizar(), *m_verificacao);
}

// Serves both the button and a double click, and takes the grid's current row, -1 if there is
// none. A frame that is its own window stops here, before anything is minimised. The row is read
// before the events are pumped, so a change of selection during them does not alter which row is
// positioned.
void TFrZorvVerifica::DbgErrosEncontradosDblClick() {
    const int linha = m_ui->DbgErrosEncontrados->currentIndex().row();
    QWidget* janela = window();
    if (janela == this || !m_verificacao->PodePosicionar(linha))
        return;
    janela->showMinimized();
    uiHooks().pumpEvents();
    m_verificacao->Posiciona(linha);
}

// Swallows Esc on the grid, which would otherwise pass up to the window and could close a dialog.
// Other keys go on as usual.
bool TFrZorvVerifica::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->DbgErrosEncontrados && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
        return true;
    return QFrame::eventFilter(objeto, evento);
}

// Called once, by the constructor, not on each resize. The rules pick widgets by object name, so
// one renamed in the form loses its style without any error.
void TFrZorvVerifica::FrameResize() {
    const QString fonte = QStringLiteral("font-family: Arial; color: %1;").arg(paleta::Texto.name());
    // The four texts go in together, in one pass: %1 font and text colour, %2 outline, %3 panel,
    // %4 background. `fonte` already has its own %1 filled in, so the two do not mix.
    setStyleSheet(QStringLiteral("QLabel, QCheckBox { %1 }"
                                 "QFrame#ShapeFundo { border: 1px solid %2;"
                                 " background: %3; }"
                                 "QFrame#PanelInferior, QFrame#PanelAvisos { background: %4; }"
                                 // The counters framed on every side in the frame's own line colour.
                                 "QLabel#PnVerificados, QLabel#PanelNumErros, QLabel#PanelNumAvisos {"
                                 " background: %4; border: 1px solid %2;"
                                 " padding: 0px 3px; }"
                                 "QTableView { background: %3; %1 border: none; }")
                      .arg(fonte, paleta::Contorno.name(), paleta::Painel.name(), paleta::Fundo.name()));
}

} // namespace zorv
