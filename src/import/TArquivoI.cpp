#include "import/TArquivoI.h"

#include "import/IEstadoLeitura.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Cp1252.h"

namespace zorv {

TArquivoI::TArquivoI(IEstadoLeitura* estado) : TArquivo(estado) {}

bool TArquivoI::ProximaLinha() {
    // Letting events through for every line would cost more than the import.
    if (!m_relogio.isValid() || m_relogio.elapsed() >= kIntervaloEventosMs) {
        uiHooks().pumpEvents();
        m_relogio.start();
    }
    if (Fim())
        return false;
    QByteArray bytes;
    qint64 tamanho = 0;
    if (!LeLinha(bytes, tamanho))
        return false;
    IEstadoLeitura* estado = EstadoLeitura();
    if (estado)
        estado->ContaLinha(tamanho + 2);
    if (!estado) {
        m_linha.SetTexto(cp1252::decode(bytes));
    } else if (estado->LinhaImportavel(estado->LinhaAtual())) {
        m_linha.SetTexto(cp1252::decode(bytes));
        m_linha.LimpaCampos(estado->CamposALimpar());
    }
    return true;
}

} // namespace zorv
