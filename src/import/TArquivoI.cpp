#include "import/TArquivoI.h"

#include "import/IEstadoLeitura.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

TArquivoI::TArquivoI(IEstadoLeitura* estado) : TArquivo(estado) {}

bool TArquivoI::ProximaLinha() {
    // Letting events through for every line would cost more than the import,
    // and so would reading the clock for every line.
    if ((m_linhasDesdeRelogio++ & (kLinhasPorRelogio - 1)) == 0 &&
        (!m_relogio.isValid() || m_relogio.elapsed() >= kIntervaloEventosMs)) {
        uiHooks().pumpEvents();
        m_relogio.start();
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
