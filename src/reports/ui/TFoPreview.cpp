/*
 * Shows a report on screen while its pages are still being made. The first `showEvent` starts
 * `m_timer1`, which starts `m_producao`; each tick of that timer asks `m_documento` for one more
 * step, until `producaoTerminou` stops it. Buttons and keys move through the finished pages by way
 * of `vaiPara`, and `PrintClick` sends a range of them to the printer service. `m_fechando` marks
 * a window that is closing and turns the page, zoom and print handlers into no-ops. An enabled
 * Print button means that no production is under way, and `reject` relies on that too.
 */
#include "reports/ui/TFoPreview.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "platform/hooks/UiHooks.h"
#include "reports/IImpressoras.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorRelatorio.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TDmGeral.h"
#include "ui_TFoPreview.h"

namespace zorv {

// The window owns the document but merely refers to `gerador`, which must outlive it.
TFoPreview::TFoPreview(TGeradorRelatorio& gerador, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFoPreview>()), m_gerador(gerador),
      m_documento(
          std::make_unique<TDocumentoRelatorio>(gerador, TDocumentoRelatorio::Limite(gerador, true))) {
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    paleta::PintaFundo(this, paleta::Painel);
    QStyle* s = style();
    m_ui->FirstPage->setIcon(TDmGeral::IconeItem(QStringLiteral("first")));
    m_ui->PreviousPage->setIcon(TDmGeral::IconeItem(QStringLiteral("prior")));
    m_ui->NextPage->setIcon(TDmGeral::IconeItem(QStringLiteral("next")));
    m_ui->LastPage->setIcon(TDmGeral::IconeItem(QStringLiteral("last")));
    m_ui->Print->setIcon(TDmGeral::Icone(QStringLiteral("document-print")));
    m_ui->ProximasPaginas->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    m_ui->ToolButton2->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    for (QLabel* l : {m_ui->StatusPagina, m_ui->StatusZoom, m_ui->StatusProgresso}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, paleta::Texto);
        l->setPalette(p);
    }

    connect(m_ui->ZoomFit, &QToolButton::clicked, this, &TFoPreview::ZoomFitClick);
    connect(m_ui->Zoom100, &QToolButton::clicked, this, &TFoPreview::Zoom100Click);
    connect(m_ui->ZoomToWidth, &QToolButton::clicked, this, &TFoPreview::ZoomToWidthClick);
    connect(m_ui->FirstPage, &QToolButton::clicked, this, &TFoPreview::FirstPageClick);
    connect(m_ui->PreviousPage, &QToolButton::clicked, this, &TFoPreview::PreviousPageClick);
    connect(m_ui->NextPage, &QToolButton::clicked, this, &TFoPreview::NextPageClick);
    connect(m_ui->LastPage, &QToolButton::clicked, this, &TFoPreview::LastPageClick);
    connect(m_ui->Print, &QToolButton::clicked, this, &TFoPreview::PrintClick);
    connect(m_ui->ProximasPaginas, &QToolButton::clicked, this, &TFoPreview::ProximasPaginasClick);
    connect(m_ui->ToolButton2, &QToolButton::clicked, this, &TFoPreview::ToolButton2Click);

    // Both the scroll area and its viewport are watched, since either would otherwise use Page Up,
    // Page Down and the arrows for scrolling instead of turning pages.
    m_ui->QRPreview->installEventFilter(this);
    m_ui->QRPreview->viewport()->installEventFilter(this);
    QPalette mesa = m_ui->QRPreview->palette();
    mesa.setColor(QPalette::Window, paleta::Mesa);
    m_ui->QRPreview->setPalette(mesa);

    // The single 100 ms shot lets the window appear before the first page is made. The interval of
    // 0 below then runs one step per pass of the event loop, so clicks and repaints are handled
    // between pages.
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &TFoPreview::Timer1Timer);
    m_producao.setInterval(0);
    connect(&m_producao, &QTimer::timeout, this, &TFoPreview::produzPagina);

    AtualizaStatus();
}

TFoPreview::~TFoPreview() = default;

// Blocks until the window is closed, so `gerador` stays in use for the whole call.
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
    // A window can be shown more than once, for instance when restored after being minimised;
    // production must start just the first time.
    if (!m_iniciado) {
        m_iniciado = true;
        m_timer1.start();
    }
    setFocus();
    // Fits the page again, because the viewport may not have had its final size before the window
    // was shown.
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
    // One step of production. The first page is displayed as soon as it exists; later ones only
    // raise the page count, so a user who is already reading is not moved.
    const TDocumentoRelatorio::Estado estado = m_documento->ProduzPagina();
    if (PaginasDisponiveis() > 0 && !m_ui->VistaPagina->Pagina())
        vaiPara(1);
    m_ui->StatusProgresso->setText(
        QStringLiteral("Preparando o relatório: %1%").arg(m_documento->Progresso()));
    AtualizaStatus();
    if (estado != TDocumentoRelatorio::Estado::Producao)
        producaoTerminou();
}

void TFoPreview::producaoTerminou() {
    m_producao.stop();
    m_ui->StatusProgresso->clear();
    m_ui->Print->setEnabled(true);
    // `FimConjunto` means the document stopped at the end of a set, and the next pages can be
    // asked for with `ProximasPaginasClick`.
    if (m_documento->GetEstado() == TDocumentoRelatorio::Estado::FimConjunto) {
        m_maisPaginas = true;
        m_ui->ProximasPaginas->setEnabled(true);
    }
    // With no page to show the window closes by itself. The flag is set first, so that the
    // handlers ignore any late click.
    if (PaginasDisponiveis() == 0) {
        m_fechando = true;
        QDialog::reject();
        return;
    }
    // A window minimised during production comes back maximised when the report is ready.
    if (isMinimized())
        showMaximized();
}

// On page 2 of 5 all four buttons are on; on page 5 of 5 Next and Last go off. With no pages the
// previous status text is left as it is.
void TFoPreview::AtualizaStatus() {
    const int disponiveis = PaginasDisponiveis();
    if (disponiveis > 0)
        m_ui->StatusPagina->setText(QStringLiteral("Página %1/%2").arg(m_pagina).arg(disponiveis));
    m_ui->FirstPage->setEnabled(m_pagina > 1);
    m_ui->PreviousPage->setEnabled(m_pagina > 1);
    m_ui->NextPage->setEnabled(m_pagina < disponiveis);
    m_ui->LastPage->setEnabled(m_pagina < disponiveis);
}

void TFoPreview::vaiPara(int pagina) {
    const int disponiveis = PaginasDisponiveis();
    if (disponiveis == 0) {
        m_pagina = 1;
        m_ui->VistaPagina->SetPagina(nullptr);
    } else {
        // Pages count from 1 and the vector from 0. With 5 pages a request for 9 shows page 5,
        // stored at index 4, and a request for 0 shows page 1.
        m_pagina = std::clamp(pagina, 1, disponiveis);
        m_ui->VistaPagina->SetPagina(m_documento->Paginas()[std::size_t(m_pagina - 1)]);
        m_ui->QRPreview->verticalScrollBar()->setValue(0);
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
    // Without this test `vaiPara` would show page 1 again and scroll it back to the top.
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
    // Kept so that `showEvent` and `resizeEvent` can apply the same zoom to the new window size.
    m_zoom = zoom;
    QSize viewport = m_ui->QRPreview->viewport()->size();
    // Room for the vertical scroll bar, so the page width fits beside it.
    if (zoom == TVistaPagina::Zoom::Largura)
        viewport.rwidth() -= m_ui->QRPreview->verticalScrollBar()->sizeHint().width();
    m_ui->VistaPagina->Ajusta(zoom, viewport);
    // Read after `Ajusta`, which sets the scale for the two fitted modes.
    m_ui->StatusZoom->setText(QStringLiteral("%1%").arg(m_ui->VistaPagina->Percentual()));
}

void TFoPreview::ZoomFitClick() {
    if (m_fechando)
        return;
    m_ui->ZoomFit->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::PaginaInteira);
}

void TFoPreview::Zoom100Click() {
    if (m_fechando)
        return;
    m_ui->Zoom100->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::Normal);
}

void TFoPreview::ZoomToWidthClick() {
    if (m_fechando)
        return;
    m_ui->ZoomToWidth->setChecked(true);
    aplicaZoom(TVistaPagina::Zoom::Largura);
}

void TFoPreview::PrintClick() {
    // The button's state is tested here because Ctrl+M calls this method without going through the
    // button.
    if (m_fechando || !m_ui->Print->isEnabled())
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
    // A PDF that fails while being written is said and the dialog opens
    // again on it, as for a file found unwritable before: the pages are here.
    for (;;) {
        // The same `pedido` is passed on each round, so the dialog opens again with the choices
        // already made.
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
            // The range typed by the user is forced into the existing pages and into ascending
            // order. With 5 pages, 3 to 9 becomes 3 to 5, and 4 to 2 becomes page 4 alone.
            de = std::clamp(pedido.de, 1, disponiveis);
            ate = std::clamp(pedido.ate, de, disponiveis);
            break;
        }
        const auto& todas = m_documento->Paginas();
        // The end iterator is exclusive, so pages 3 to 5 take indexes 2, 3 and 4.
        const std::vector<PaginaPtr> paginas(todas.begin() + (de - 1), todas.begin() + ate);
        QString erro;
        QString recusado;
        if (servico.ImprimePaginas(paginas, pedido.impressora, erro, &recusado))
            return;
        if (!erro.isEmpty())
            uiHooks().showMessage(erro, QStringLiteral("Erro"), UiHooks::IconError);
        // A failure that names no refused file ends the printing; otherwise that file goes into
        // the request and the dialog returns.
        if (recusado.isEmpty())
            return;
        pedido.arquivo = recusado;
    }
}

void TFoPreview::ProximasPaginasClick() {
    if (!m_maisPaginas || m_fechando)
        return;
    // Cleared before production starts, so a second click does nothing until `producaoTerminou`
    // reports another set. Print stays off until then as well.
    m_maisPaginas = false;
    m_ui->Print->setEnabled(false);
    m_ui->ProximasPaginas->setEnabled(false);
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
    // Set by whoever already decided to close, so the refusals below no longer apply.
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
    // Print is switched on when production ends, so while it is off the window stays open.
    if (!m_ui->Print->isEnabled())
        return;
    m_fechando = true;
    QDialog::reject();
}

// Answers true when the key was used. Alt turns the previous and next keys into first and last
// page, and M counts only together with Ctrl, so a plain M goes on to the default handling.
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
    // While closing, every key but Escape is dropped; Escape still reaches `QDialog`, which calls
    // `reject`.
    if (m_fechando && event->key() != Qt::Key_Escape)
        return;
    if (!trataTecla(event))
        QDialog::keyPressEvent(event);
}

bool TFoPreview::eventFilter(QObject* objeto, QEvent* event) {
    // Handles the keys before the scroll area sees them; those `trataTecla` does not use go on to
    // it unchanged.
    if (event->type() == QEvent::KeyPress && trataTecla(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(objeto, event);
}

} // namespace zorv
