/*
 * Keeps one text value; SetTexto and Limpa change it first and notify after, so listeners see the
 * new text.
 */
#include "model/TAnualEspecificarOutros.h"

namespace zorv {

void TAnualEspecificarOutros::SetTexto(const QString& texto) {
    m_texto = texto;
    NotificaAlteracao();
}

QString TAnualEspecificarOutros::GetTexto() const {
    return m_texto;
}

void TAnualEspecificarOutros::Limpa() {
    m_texto.clear();
    NotificaAlteracao();
}

} // namespace zorv
