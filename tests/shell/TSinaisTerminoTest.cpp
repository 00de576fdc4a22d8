#include "shell/TSinaisTermino.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/hooks/TPedidoParada.h"

namespace zorv {
namespace {

// A signal of the system raises the stop request in its handler, so long
// work sees it at its next step, before any event runs; the program's own
// callback comes afterwards, through the event loop.
TEST(SinaisTermino, OSinalPedeAParadaAntesDeQualquerEvento) {
    struct Retira {
        ~Retira() { TPedidoParada::Limpa(); }
    } retira;
    int recebido = 0;
    TSinaisTermino sinais([&recebido](int sinal) { recebido = sinal; });
    // Over any handler the engine installed since.
    TSinaisTermino::Reinstala();
    ASSERT_FALSE(TPedidoParada::Solicitada());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(TPedidoParada::Solicitada());
    EXPECT_EQ(recebido, 0);
    const QDeadlineTimer prazo(60000);
    while (recebido == 0 && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(recebido, SIGTERM);
    EXPECT_EQ(sinais.Recebido(), SIGTERM);
}

} // namespace
} // namespace zorv
