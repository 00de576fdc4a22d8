/*
 * Draws report pages one by one through a single painter, opened by the first page and closed by
 * Termina or, failing that, the destructor. The first error is kept and makes every later Imprime
 * return false.
 */
#include "reports/TSaidaPaginada.h"

#include <QPagedPaintDevice>

#include "reports/TPagina.h"
#include "reports/TPintorPagina.h"

namespace zorv {

TSaidaPaginada::TSaidaPaginada(QPagedPaintDevice& dispositivo) : m_dispositivo(dispositivo) {}

TSaidaPaginada::~TSaidaPaginada() {
    if (!m_terminada)
        Termina();
}

bool TSaidaPaginada::Imprime(const TPagina& pagina) {
    if (!m_erro.isEmpty())
        return false;
    const QPageLayout layout = pagina.Configuracao().Layout();
    if (m_impressas == 0) {
        m_dispositivo.setPageLayout(layout);
        if (!m_painter.begin(&m_dispositivo)) {
            m_erro = QStringLiteral("Não foi possível iniciar a impressão.");
            return false;
        }
    } else {
        // Set before newPage because a new layout takes effect only from the next page, so sheets
        // may differ in size.
        m_dispositivo.setPageLayout(layout);
        if (!m_dispositivo.newPage()) {
            m_erro = QStringLiteral("Não foi possível iniciar uma nova página.");
            return false;
        }
    }
    // The device's own page rectangle and resolution: anything else prints tiny.
    const QRectF alvo = m_dispositivo.pageLayout().fullRectPixels(m_dispositivo.logicalDpiX());
    TPintorPagina::Pinta(m_painter, pagina, QRectF(QPointF(0, 0), alvo.size()));
    ++m_impressas;
    return true;
}

bool TSaidaPaginada::Termina() {
    m_terminada = true;
    // end() runs before the error test, so the painter closes even after a failed page; with
    // nothing printed it is inactive and the result is true.
    if (m_painter.isActive() && !m_painter.end() && m_erro.isEmpty())
        m_erro = QStringLiteral("Não foi possível concluir a impressão.");
    return m_erro.isEmpty();
}

} // namespace zorv
