#include "shell/TSinaisTermino.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "platform/hooks/TPedidoParada.h"

namespace zorv {

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};
// The pipe's two ends; the handler writes to [1]. Process-wide: a signal
// handler reaches nothing else.
int g_par[2] = {-1, -1};

extern "C" void aoSinal(int sinal) {
    const int erro = errno;
    // Long work sees the request at its next step, without waiting for the events.
    TPedidoParada::Solicita();
    const char byte = char(sinal);
    // Nothing else is safe here; a full pipe already holds a signal.
    [[maybe_unused]] const ssize_t n = ::write(g_par[1], &byte, 1);
    errno = erro;
}

void instala() {
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int s : kSinais)
        ::sigaction(s, &acao, nullptr);
}

} // namespace

TSinaisTermino::TSinaisTermino(std::function<void(int)> aoReceber, QObject* pai)
    : QObject(pai), m_aoReceber(std::move(aoReceber)) {
    if (g_par[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_par) != 0) {
            qWarning("Sem o canal dos sinais de término: %s", std::strerror(errno));
            return;
        }
    }
    m_notificador = std::make_unique<QSocketNotifier>(g_par[0], QSocketNotifier::Read);
    connect(m_notificador.get(), &QSocketNotifier::activated, this, [this] { le(); });
    instala();
}

TSinaisTermino::~TSinaisTermino() {
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    for (const int s : kSinais)
        ::sigaction(s, &padrao, nullptr);
    m_notificador.reset();
}

void TSinaisTermino::Reinstala() {
    if (g_par[0] >= 0)
        instala();
}

void TSinaisTermino::le() {
    char bytes[16];
    ssize_t n = 0;
    int ultimo = 0;
    while ((n = ::read(g_par[0], bytes, sizeof bytes)) > 0)
        ultimo = bytes[n - 1];
    if (ultimo == 0 || m_recebido != 0)
        return;
    m_recebido = ultimo;
    if (m_aoReceber)
        m_aoReceber(ultimo);
}

} // namespace zorv
