/*
 * Keeps the report date as unchecked text beside a flag that SetTexto raises; CopiaPara and Limpa
 * touch only the text, leaving that flag alone.
 */
#include "model/TDataLaudo.h"

namespace zorv {

void TDataLaudo::SetTexto(const QString& texto) {
    m_texto = texto;
    m_alterado = true;
}

QString TDataLaudo::GetTexto() const {
    return m_texto;
}

void TDataLaudo::CopiaPara(TDataLaudo& destino) const {
    destino.m_texto = m_texto;
}

void TDataLaudo::Limpa() {
    m_texto.clear();
}

void TDataLaudo::SetModificado(bool valor) {
    m_alterado = valor;
}

bool TDataLaudo::GetModificado() const {
    return m_alterado;
}

} // namespace zorv
