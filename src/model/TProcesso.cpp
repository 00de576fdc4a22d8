/*
 * Holds a text and a separate changed mark; SetTexto raises the mark even when the new text equals
 * the old, so it records assignment, not difference.
 */
#include "model/TProcesso.h"

namespace zorv {

void TProcesso::SetTexto(const QString& texto) {
    Texto = texto;
    Alterado = true;
}

QString TProcesso::GetTexto() const {
    return Texto;
}

void TProcesso::CopiaPara(TProcesso& destino) const {
    destino.Texto = Texto;
}

void TProcesso::Limpa() {
    Texto.clear();
}

void TProcesso::SetModificado(bool valor) {
    Alterado = valor;
}

bool TProcesso::GetModificado() const {
    return Alterado;
}

} // namespace zorv
