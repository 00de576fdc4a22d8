#include "import/TArquivoI.h"

#include "import/IEstadoLeitura.h"
#include "platform/hooks/UiHooks.h"

#include <chrono>
#include <utility>

namespace zorv {

namespace {

// Process-wide: the clock a test puts in (SetaRelogio) for every reader; none:
// the system's.
TArquivoI::Relogio& relogioDado() {
    static TArquivoI::Relogio r;
    return r;
}

qint64 agora() {
    if (relogioDado())
        return relogioDado()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TArquivoI::TArquivoI(IEstadoLeitura* estado) : TArquivo(estado) {}

void TArquivoI::SetaRelogio(Relogio relogio) {
    relogioDado() = std::move(relogio);
}

bool TArquivoI::ProximaLinha() {
    // Letting events through for every line would cost more than the import,
    // and so would reading the clock for every line.
    if ((m_linhasDesdeRelogio++ & (kLinhasPorRelogio - 1)) == 0 &&
        (m_eventosEm < 0 || agora() - m_eventosEm >= kIntervaloEventosMs)) {
        uiHooks().pumpEvents();
        m_eventosEm = agora();
    }
    if (Fim())
        return false;
    QByteArrayView bytes;
    qint64 tamanho = 0;
    if (!LeLinhaVista(bytes, tamanho, m_bytes))
        return false;
    IEstadoLeitura* estado = EstadoLeitura();
    if (!estado) {
        m_linha.SetBytes(bytes);
        return true;
    }
    estado->ContaLinha(tamanho + 2);
    if (estado->LinhaImportavel(estado->LinhaAtual())) {
        m_linha.SetBytes(bytes);
        m_linha.LimpaCampos(estado->CamposALimpar());
    }
    return true;
}

} // namespace zorv
