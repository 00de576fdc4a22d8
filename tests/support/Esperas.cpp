#include "support/Esperas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "reports/ui/TFoPreview.h"

namespace zorv::test {

bool esperaAte(const std::function<bool()>& condicao, const char* oQue, int prazoMs) {
    const QDeadlineTimer prazo(prazoMs);
    // Wakes the wait now and then, so a deadline is seen even when nothing else happens.
    QTimer despertador;
    despertador.start(50);
    while (!condicao()) {
        if (prazo.hasExpired()) {
            ADD_FAILURE() << "still waiting after " << prazoMs << " ms: " << oQue;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool esperaPreview(const TFoPreview& janela, int prazoMs) {
    return esperaAte([&janela] { return !janela.EmProducao(); }, "the preview producing its pages", prazoMs);
}

void dispara(QTimer* timer) {
    ASSERT_TRUE(timer);
    // The timer's own signal, so the window's connection runs as on a real tick.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

} // namespace zorv::test
