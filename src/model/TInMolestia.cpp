/*
 * Keeps a text beside a changed flag. SetTexto raises the flag even for an equal text, while Limpa
 * and CopiaPara leave the flags as they were.
 */
#include "model/TInMolestia.h"

namespace zorv {

void TInMolestia::SetTexto(const QString& texto) {
    m_texto = texto;
    m_alterado = true;
}

QString TInMolestia::GetTexto() const {
    return m_texto;
}

void TInMolestia::CopiaPara(TInMolestia& destino) const {
    destino.m_texto = m_texto;
}

void TInMolestia::Limpa() {
    m_texto.clear();
}

void TInMolestia::SetModificado(bool valor) {
    m_alterado = valor;
}

bool TInMolestia::GetModificado() const {
    return m_alterado;
}

} // namespace zorv
