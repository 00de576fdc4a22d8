#include "reports/ui/TFoPreview.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/hooks/UiHooks.h"
#include "reports/IImpressoras.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "widgets/TDmGeral.h"

namespace zorv {

namespace {
const QColor kFundo(0xDF, 0xE8, 0xED);
const QColor kTextoStatus(0x52, 0x52, 0x52);
} // namespace

TFoPreview::TFoPreview(TGeradorRelatorio& gerador, QWidget* parent)
    : QDialog(parent), m_gerador(gerador), m_documento(std::make_unique<TDocumentoRelatorio>(
                                               gerador, TDocumentoRelatorio::Limite(gerador, true))) {
    setObjectName(QStringLiteral("FoPreview"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(656, 477);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kFundo);
    setPalette(paleta);
    setAutoFillBackground(true);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setIconSize(QSize(18, 18));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* s = style();
    m_zoomFit = botao(QStringLiteral("ZoomFit"), QStringLiteral("Visualizar Página Inteira"), {},
                      QStringLiteral("Inteira"));
    m_zoom100 = botao(QStringLiteral("Zoom100"), QStringLiteral("Visualizar em Tamanho Normal"), {},
                      QStringLiteral("100%"));
    m_zoomToWidth =
        botao(QStringLiteral("ZoomToWidth"), QStringLiteral("Ajustar Visualização à Largura da Página"), {},
              QStringLiteral("Largura"));
    auto* grupo = new QButtonGroup(this);
    for (QToolButton* b : {m_zoomFit, m_zoom100, m_zoomToWidth}) {
        b->setCheckable(true);
        grupo->addButton(b);
    }
    m_zoomToWidth->setChecked(true);
    m_firstPage = botao(QStringLiteral("FirstPage"), QStringLiteral("Primeira Página"),
                        TDmGeral::IconeItem(QStringLiteral("first")));
    m_previousPage = botao(QStringLiteral("PreviousPage"), QStringLiteral("Página Anterior"),
                           TDmGeral::IconeItem(QStringLiteral("prior")));
    m_nextPage = botao(QStringLiteral("NextPage"), QStringLiteral("Próxima Página"),
                       TDmGeral::IconeItem(QStringLiteral("next")));
    m_lastPage = botao(QStringLiteral("LastPage"), QStringLiteral("Última Página"),
                       TDmGeral::IconeItem(QStringLiteral("last")));
    m_print = botao(QStringLiteral("Print"), QStringLiteral("Imprimir"),
                    TDmGeral::Icone(QStringLiteral("document-print")), QStringLiteral("Imprimir"));
    m_proximasPaginas =
        botao(QStringLiteral("ProximasPaginas"), QStringLiteral("Exibe o próximo conjunto de páginas."),
              s->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Próximas páginas"));
    m_toolButton2 = botao(QStringLiteral("ToolButton2"), QStringLiteral("Fechar a visualização da impressão"),
                          s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"));
    barra->addWidget(m_zoomFit);
    barra->addWidget(m_zoom100);
    barra->addWidget(m_zoomToWidth);
    barra->addSeparator();
    for (QToolButton* b : {m_firstPage, m_previousPage, m_nextPage, m_lastPage})
        barra->addWidget(b);
    barra->addSeparator();
    barra->addWidget(m_print);
    barra->addSeparator();
    barra->addWidget(m_proximasPaginas);
    barra->addSeparator();
    barra->addWidget(m_toolButton2);
    m_print->setEnabled(false);
    m_proximasPaginas->setEnabled(false);

    connect(m_zoomFit, &QToolButton::clicked, this, &TFoPreview::ZoomFitClick);
    connect(m_zoom100, &QToolButton::clicked, this, &TFoPreview::Zoom100Click);
    connect(m_zoomToWidth, &QToolButton::clicked, this, &TFoPreview::ZoomToWidthClick);
    connect(m_firstPage, &QToolButton::clicked, this, &TFoPreview::FirstPageClick);
    connect(m_previousPage, &QToolButton::clicked, this, &TFoPreview::PreviousPageClick);
    connect(m_nextPage, &QToolButton::clicked, this, &TFoPreview::NextPageClick);
    connect(m_lastPage, &QToolButton::clicked, this, &TFoPreview::LastPageClick);
    connect(m_print, &QToolButton::clicked, this, &TFoPreview::PrintClick);
    connect(m_proximasPaginas, &QToolButton::clicked, this, &TFoPreview::ProximasPaginasClick);
    connect(m_toolButton2, &QToolButton::clicked, this, &TFoPreview::ToolButton2Click);

    m_qrPreview = new QScrollArea(this);
    m_qrPreview->setObjectName(QStringLiteral("QRPreview"));
    m_qrPreview->setFrameShape(QFrame::NoFrame);
    m_qrPreview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_qrPreview->setFocusPolicy(Qt::NoFocus);
    m_qrPreview->installEventFilter(this);
    m_qrPreview->viewport()->installEventFilter(this);
    QPalette fundoPreview = m_qrPreview->palette();
    fundoPreview.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_qrPreview->setPalette(fundoPreview);
    m_vista = new TVistaPagina;
    m_qrPreview->setWidget(m_vista);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    QFont fonteStatus(QStringLiteral("Arial"));
    m_statusPagina = new QLabel(QStringLiteral("Página 1/1"));
    m_statusPagina->setObjectName(QStringLiteral("StatusPagina"));
    m_statusPagina->setMinimumWidth(100);
    m_statusZoom = new QLabel(QStringLiteral("100%"));
    m_statusZoom->setObjectName(QStringLiteral("StatusZoom"));
    m_statusZoom->setMinimumWidth(50);
    m_statusZoom->setToolTip(QStringLiteral("Zoom da visualização"));
    // How far the report is made, while it is being made.
    m_statusProgresso = new QLabel;
    m_statusProgresso->setObjectName(QStringLiteral("StatusProgresso"));
    for (QLabel* l : {m_statusPagina, m_statusZoom, m_statusProgresso}) {
        l->setFont(fonteStatus);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kTextoStatus);
        l->setPalette(p);
        status->addWidget(l);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_qrPreview, 1);
    layout->addWidget(status);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &TFoPreview::Timer1Timer);
    m_producao.setInterval(0);
    connect(&m_producao, &QTimer::timeout, this, &TFoPreview::produzPagina);

    setFocusPolicy(Qt::StrongFocus);
    AtualizaStatus();
}

TFoPreview::~TFoPreview() = default;

QToolButton* TFoPreview::botao(const QString& nome, const QString& dica, const QIcon& icone,
                               const QString& texto) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(25);
    if (!icone.isNull())
        b->setIcon(icone);
    b->setText(texto.isEmpty() ? dica : texto);
    b->setToolButtonStyle(icone.isNull()
                              ? Qt::ToolButtonTextOnly
                              : (texto.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon));
    return b;
}

void TFoPreview::ExibePreview(TGeradorRelatorio& gerador) {
    TFoPreview janela(gerador, QApplication::activeWindow());
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    janela.exec();
}

int TFoPreview::PaginasDisponiveis() const {
    return int(m_documento->Paginas().size());
}

bool TFoPreview::EmProducao() const {
    return m_documento->EmProducao();
}

void TFoPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_iniciado) {
        m_iniciado = true;
        m_timer1.start();
    }
    setFocus();
    aplicaZoom(m_zoom);
}

void TFoPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    aplicaZoom(m_zoom);
}

void TFoPreview::Timer1Timer() {
    m_timer1.stop();
    m_producao.start();
}

void TFoPreview::produzPagina() {
    const TDocumentoRelatorio::Estado estado = m_documento->ProduzPagina();
    if (PaginasDisponiveis() > 0 && !m_vista->Pagina())
        vaiPara(1);
    m_statusProgresso->setText(QStringLiteral("Preparando o relatório: %1%").arg(m_documento->Progresso()));
    AtualizaStatus();
    if (estado != TDocumentoRelatorio::Estado::Producao)
        producaoTerminou();
}

void TFoPreview::producaoTerminou() {
    m_producao.stop();
    m_statusProgresso->clear();
    m_print->setEnabled(true);
    if (m_documento->GetEstado() == TDocumentoRelatorio::Estado::FimConjunto) {
        m_maisPaginas = true;
        m_proximasPaginas->setEnabled(true);
    }
    if (PaginasDisponiveis() == 0) {
        m_fechando = true;
        QDialog::reject();
        return;
    }
    if (isMinimized())
        showMaximized();
}

void TFoPreview::AtualizaStatus() {
    const int disponiveis = PaginasDisponiveis();
    if (disponiveis > 0)
        m_statusPagina->setText(QStringLiteral("Página %1/%2").arg(m_pagina).arg(disponiveis));
    m_firstPage->setEnabled(m_pagina > 1);
    m_previousPage->setEnabled(m_pagina > 1);
    m_nextPage->setEnabled(m_pagina < disponiveis);
    m_lastPage->setEnabled(m_pagina < disponiveis);
}

void TFoPreview::vaiPara(int pagina) {
    const int disponiveis = PaginasDisponiveis();
    if (disponiveis == 0) {
        m_pagina = 1;
        m_vista->SetPagina(nullptr);
    } else {
        m_pagina = std::clamp(pagina, 1, disponiveis);
        m_vista->SetPagina(m_documento->Paginas()[std::size_t(m_pagina - 1)]);
        m_qrPreview->verticalScrollBar()->setValue(0);
    }
    AtualizaStatus();
}

void TFoPreview::FirstPageClick() {
    if (m_fechando)
        return;
    vaiPara(1);
}

void TFoPreview::PreviousPageClick() {
    if (m_fechando)
        return;
    if (m_pagina > 1)
        vaiPara(m_pagina - 1);
}

void TFoPreview::NextPageClick() {
    if (m_fechando)
        return;
    if (m_pagina < PaginasDisponiveis())
        vaiPara(m_pagina + 1);
}

void TFoPreview::LastPageClick() {
    if (m_fechando)
        return;
    vaiPara(PaginasDisponiveis());
}

void TFoPreview::aplicaZoom(TVistaPagina::Zoom zoom) {
    m_zoom = zoom;
    QSize viewport = m_qrPreview->viewport()->size();
    // Room for the vertical scroll bar, so the page width fits beside it.
    if (zoom == TVistaPagina::Zoom::Largura)
        viewport.rwidth() -= m_qrPreview->verticalScrollBar()->sizeHint().width();
    m_vista->Ajusta(zoom, viewport);
    m_statusZoom->setText(QStringLiteral("%1%").arg(m_vista->Percentual()));
}

void TFoPreview::ZoomFitClick() {
    if (m_fechando)
        return;
    m_zoomFit->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::PaginaInteira);
}

void TFoPreview::Zoom100Click() {
    if (m_fechando)
        return;
    m_zoom100->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::Normal);
}

void TFoPreview::ZoomToWidthClick() {
    if (m_fechando)
        return;
    m_zoomToWidth->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::Largura);
}

void TFoPreview::PrintClick() {
    if (m_fechando || !m_print->isEnabled())
        return;
    const int disponiveis = PaginasDisponiveis();
    if (disponiveis == 0)
        return;
    IImpressoras& servico = impressoras();
    TPedidoImpressao pedido;
    pedido.de = 1;
    pedido.ate = disponiveis;
    pedido.impressora = servico.Atual();
    pedido.documento = m_documento->Paginas().front()->Configuracao().titulo;
    pedido.pasta = m_gerador.PastaDocumento();
    if (!servico.DialogoImpressao(pedido, m_pagina, disponiveis))
        return;
    int de = 1;
    int ate = disponiveis;
    switch (pedido.faixa) {
    case TPedidoImpressao::Faixa::Tudo:
        break;
    case TPedidoImpressao::Faixa::Selecao:
        de = ate = m_pagina;
        break;
    case TPedidoImpressao::Faixa::Paginas:
        de = std::clamp(pedido.de, 1, disponiveis);
        ate = std::clamp(pedido.ate, de, disponiveis);
        break;
    }
    const auto& todas = m_documento->Paginas();
    const std::vector<PaginaPtr> paginas(todas.begin() + (de - 1), todas.begin() + ate);
    QString erro;
    if (!servico.ImprimePaginas(paginas, pedido.impressora, erro) && !erro.isEmpty())
        uiHooks().showMessage(erro, QStringLiteral("Erro"), UiHooks::IconError);
}

void TFoPreview::ProximasPaginasClick() {
    if (!m_maisPaginas || m_fechando)
        return;
    m_maisPaginas = false;
    m_print->setEnabled(false);
    m_proximasPaginas->setEnabled(false);
    m_documento->ProximoConjunto();
    vaiPara(1);
    m_producao.start();
}

void TFoPreview::ToolButton2Click() {
    if (EmProducao()) {
        // Production stops at its next step, which then closes the window
        // when no page came out.
        m_documento->Cancela();
        return;
    }
    reject();
}

void TFoPreview::reject() {
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    // Refused while a page is being made; the production stops instead and
    // its last step closes the window when no page came out.
    if (EmProducao()) {
        m_documento->Cancela();
        return;
    }
    if (!m_print->isEnabled())
        return;
    m_fechando = true;
    QDialog::reject();
}

bool TFoPreview::trataTecla(QKeyEvent* event) {
    if (m_fechando)
        return false;
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        alt ? FirstPageClick() : PreviousPageClick();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        alt ? LastPageClick() : NextPageClick();
        return true;
    case Qt::Key_Home:
        FirstPageClick();
        return true;
    case Qt::Key_End:
        LastPageClick();
        return true;
    case Qt::Key_M:
        if (event->modifiers() & Qt::ControlModifier) {
            PrintClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TFoPreview::keyPressEvent(QKeyEvent* event) {
    if (m_fechando && event->key() != Qt::Key_Escape)
        return;
    if (!trataTecla(event))
        QDialog::keyPressEvent(event);
}

bool TFoPreview::eventFilter(QObject* objeto, QEvent* event) {
    if (event->type() == QEvent::KeyPress && trataTecla(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(objeto, event);
}

} // namespace zorv
