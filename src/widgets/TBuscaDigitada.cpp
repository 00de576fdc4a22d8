/*
 * Gathers typed characters and hands them over as one text after a pause; it has no timer of its
 * own, so Verifica must be polled.
 */
#include "widgets/TBuscaDigitada.h"

#include <memory>

#include <QElapsedTimer>

namespace zorv {

TBuscaDigitada::TBuscaDigitada(Relogio relogio) : m_relogio(std::move(relogio)) {
    if (!m_relogio) {
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        m_relogio = [inicio] { return inicio->elapsed(); };
    }
}

void TBuscaDigitada::Tecla(QChar tecla) {
    if (tecla.unicode() < 32)
        return;
    m_texto += tecla;
    m_ultimaTecla = m_relogio();
}

std::optional<QString> TBuscaDigitada::Verifica() {
    // The pause must be exceeded: 864 ms after the last key still waits, 865 releases the text.
    if (m_texto.isEmpty() || m_relogio() - m_ultimaTecla <= PausaMs)
        return std::nullopt;
    QString texto;
    texto.swap(m_texto);
    return texto;
}

} // namespace zorv
