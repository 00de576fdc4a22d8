#include "widgets/TFrZorvVerifica.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/PaletaEditor.h"
#include "widgets/TDelegatePendencias.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TGeradorRelPendencias.h"

namespace zorv {

namespace {

QLabel* contador(QWidget* parent, const QString& nome, const QString& dica) {
    auto* l = new QLabel(QStringLiteral("0000000"), parent);
    l->setObjectName(nome);
    l->setToolTip(dica);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    return l;
}

QLabel* rotulo(QWidget* parent, const QString& texto) {
    auto* l = new QLabel(texto, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

TFrZorvVerifica::TFrZorvVerifica(QWidget* parent)
    : QFrame(parent), m_verificacao(new TVerificacaoPendencias(this)) {
    setObjectName(QStringLiteral("FrZorvVerifica"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 0);
    raiz->setSpacing(6);

    m_fundo = new QFrame(this);
    m_fundo->setObjectName(QStringLiteral("ShapeFundo"));
    auto* fundo = new QVBoxLayout(m_fundo);
    fundo->setContentsMargins(4, 4, 4, 4);
    m_grade = new QTableView(m_fundo);
    m_grade->setObjectName(QStringLiteral("DbgErrosEncontrados"));
    m_grade->setModel(m_verificacao);
    m_grade->setItemDelegate(new TDelegatePendencias(m_grade));
    for (int c = TVerificacaoPendencias::A_QUEM_PERTENCE; c < TVerificacaoPendencias::QuantidadeColunas; ++c)
        m_grade->setColumnHidden(c, true);
    m_grade->horizontalHeader()->hide();
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->setDefaultSectionSize(18);
    m_grade->setShowGrid(false);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setWordWrap(false);
    m_grade->installEventFilter(this);
    fundo->addWidget(m_grade);
    raiz->addWidget(m_fundo, 1);

    m_painelInferior = new QFrame(this);
    m_painelInferior->setObjectName(QStringLiteral("PanelInferior"));
    // Counters stacked at the left; buttons, the warnings box and the notices at the right.
    auto* inferior = new QHBoxLayout(m_painelInferior);
    inferior->setContentsMargins(0, 0, 0, 0);
    inferior->setSpacing(10);

    m_contadores = new QGridLayout;
    auto* contadores = m_contadores;
    m_verificados = contador(m_painelInferior, QStringLiteral("PnVerificados"),
                             QStringLiteral("Número de beneficiários já verificados."));
    m_erros = contador(m_painelInferior, QStringLiteral("PanelNumErros"),
                       QStringLiteral("Número de erros.  Erros impedem a gravação da declaração."));
    m_avisos = contador(m_painelInferior, QStringLiteral("PanelNumAvisos"),
                        QStringLiteral("Número de avisos. Avisos não impedem a gravação da declaração."));
    contadores->addWidget(rotulo(m_painelInferior, QStringLiteral("Verificados:")), 0, 0);
    contadores->addWidget(m_verificados, 0, 1);
    contadores->addWidget(rotulo(m_painelInferior, QStringLiteral("Erros:")), 1, 0);
    contadores->addWidget(m_erros, 1, 1);
    contadores->addWidget(rotulo(m_painelInferior, QStringLiteral("Avisos:")), 2, 0);
    contadores->addWidget(m_avisos, 2, 1);
    inferior->addLayout(contadores);
    auto* direita = new QVBoxLayout;
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);

    const auto par = [this](QPushButton*(&botoes)[2], const QString& nome, const QString& texto,
                            const QString& dica, QHBoxLayout* linha) {
        for (int i = 0; i < 2; ++i) {
            botoes[i] = new QPushButton(texto, m_painelInferior);
            botoes[i]->setObjectName(i == 0 ? nome : nome + QStringLiteral("Cinza"));
            botoes[i]->setToolTip(dica);
            botoes[i]->setFixedSize(120, 25);
            botoes[i]->setEnabled(i == 0);
            botoes[i]->setAutoDefault(false);
            linha->addWidget(botoes[i]);
        }
    };
    par(m_parar, QStringLiteral("PnParar"), QStringLiteral("Parar verificação"),
        QStringLiteral("Cancela a verificação de pendências."), linhaBotoes);
    par(m_posicionar, QStringLiteral("PnPosicionar"), QStringLiteral("Posicionar"),
        QStringLiteral("Localiza erros ou avisos na declaração."), linhaBotoes);
    par(m_relatorio, QStringLiteral("PnRelatorio"), QStringLiteral("Relatório"),
        QStringLiteral("Visualiza a impressão da verificação de pendências."), linhaBotoes);
    direita->addLayout(linhaBotoes);

    auto* linhaAvisos = new QHBoxLayout;
    m_painelAvisos = new QFrame(m_painelInferior);
    m_painelAvisos->setObjectName(QStringLiteral("PanelAvisos"));
    auto* avisos = new QHBoxLayout(m_painelAvisos);
    avisos->setContentsMargins(0, 0, 0, 0);
    m_ckbAvisos = new QCheckBox(QStringLiteral("&Mostrar avisos"), m_painelAvisos);
    m_ckbAvisos->setObjectName(QStringLiteral("CkbAvisos"));
    m_ckbAvisos->setToolTip(QStringLiteral("Mostra os avisos durante a verificação de pendências"));
    m_ckbAvisos->setChecked(m_verificacao->CkbAvisosMarcado());
    avisos->addWidget(m_ckbAvisos);
    linhaAvisos->addWidget(m_painelAvisos);
    m_labelMens = rotulo(m_painelInferior, TVerificacaoPendencias::TextoMens());
    m_labelMens->setObjectName(QStringLiteral("LabelMens"));
    m_labelMens->setWordWrap(true);
    // The notices wrap to the room left; they never widen the window.
    m_labelMens->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_labelStop = rotulo(m_painelInferior, TVerificacaoPendencias::TextoStopUsuario());
    m_labelStop->setObjectName(QStringLiteral("LabelStop"));
    m_labelStop->setWordWrap(true);
    m_labelStop->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_labelStop->hide();
    m_labelTempo = rotulo(m_painelInferior, QString());
    m_labelTempo->setObjectName(QStringLiteral("labelTempo"));
    m_labelTempo->hide();
    linhaAvisos->addWidget(m_labelMens, 1);
    linhaAvisos->addWidget(m_labelStop, 1);
    linhaAvisos->addWidget(m_labelTempo);
    direita->addLayout(linhaAvisos);
    inferior->addLayout(direita, 1);
    raiz->addWidget(m_painelInferior);

    m_margemInferior = new QFrame(this);
    m_margemInferior->setObjectName(QStringLiteral("PanelMargem"));
    m_margemInferior->setFixedHeight(8);
    raiz->addWidget(m_margemInferior);

    connect(m_parar[0], &QPushButton::clicked, this, &TFrZorvVerifica::BbStopClick);
    connect(m_posicionar[0], &QPushButton::clicked, this, &TFrZorvVerifica::DbgErrosEncontradosDblClick);
    connect(m_relatorio[0], &QPushButton::clicked, this, &TFrZorvVerifica::BbImprimirClick);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrZorvVerifica::DbgErrosEncontradosDblClick);
    connect(m_grade, &QTableView::clicked, this,
            [this](const QModelIndex& i) { m_grade->setToolTip(m_verificacao->Dica(i.row())); });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_verificacao->SelecionaLinha(atual.row()); });
    connect(m_ckbAvisos, &QCheckBox::toggled, m_verificacao, &TVerificacaoPendencias::SetMostrarAvisos);
    connect(m_verificacao, &TVerificacaoPendencias::estadoMudou, this, &TFrZorvVerifica::atualizaEstado);
    connect(m_verificacao, &TVerificacaoPendencias::contadoresMudaram, this,
            &TFrZorvVerifica::atualizaContadores);
    connect(m_verificacao, &QAbstractItemModel::rowsInserted, m_grade,
            [this] { m_grade->viewport()->update(); });

    // Colours and fonts once; the layouts keep the shapes' sizes.
    FrameResize();
    atualizaEstado();
}

TFrZorvVerifica::~TFrZorvVerifica() = default;

QPushButton* TFrZorvVerifica::Par(const QString& nome, bool ativo) const {
    return findChild<QPushButton*>(ativo ? nome : nome + QStringLiteral("Cinza"));
}

void TFrZorvVerifica::atualizaEstado() {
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
    m_labelStop->setText(v.TextoStop());
    m_labelStop->setVisible(v.LabelStopVisivel());
    // The compact panel has no room for the standing notice.
    m_labelMens->setVisible(!v.LabelStopVisivel() && !v.Compacto());
    m_labelTempo->setText(v.TextoTempo());
    m_painelAvisos->setVisible(!v.Compacto());
    m_margemInferior->setVisible(!v.Compacto());
    const int alturaContador = v.Compacto() ? 14 : 22;
    for (QLabel* contador : {m_verificados, m_erros, m_avisos})
        contador->setFixedHeight(alturaContador);
    m_contadores->setVerticalSpacing(v.Compacto() ? 0 : 2);
    if (v.Compacto()) {
        m_painelInferior->setFixedHeight(45);
    } else {
        m_painelInferior->setMinimumHeight(0);
        m_painelInferior->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (v.Terminada())
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    m_parar[0]->repaint();
}

void TFrZorvVerifica::atualizaContadores() {
    m_verificados->setText(QString::number(m_verificacao->Verificados()));
    m_erros->setText(QString::number(m_verificacao->QuantidadeErros()));
    m_avisos->setText(QString::number(m_verificacao->QuantidadeAvisos()));
    m_verificados->repaint();
}

void TFrZorvVerifica::BbStopClick() {
    m_verificacao->BbStopClick();
}

void TFrZorvVerifica::BbImprimirClick() {
    ImprimeRelPendencias(m_verificacao->Visualizar(), *m_verificacao);
}

void TFrZorvVerifica::DbgErrosEncontradosDblClick() {
    const int linha = m_grade->currentIndex().row();
    QWidget* janela = window();
    if (janela == this || !m_verificacao->PodePosicionar(linha))
        return;
    janela->showMinimized();
    uiHooks().pumpEvents();
    m_verificacao->Posiciona(linha);
}

bool TFrZorvVerifica::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
        return true;
    return QFrame::eventFilter(objeto, evento);
}

void TFrZorvVerifica::FrameResize() {
    const QString fonte = QStringLiteral("font-family: Arial; color: %1;").arg(paleta::Texto.name());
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
