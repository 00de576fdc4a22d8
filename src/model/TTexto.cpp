/*
 * Trims a free text from both ends before storing it, and notifies only after the change.
 */
#include "model/TTexto.h"

namespace zorv {

QString TTexto::Apara(QStringView texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    // The bound is `inicio`, so an all-blank text ends as an empty range.
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio).toString();
}

void TTexto::SetTexto(const QString& texto) {
    Texto = Apara(texto);
    NotificaAlteracao();
}

QString TTexto::GetTexto() const {
    return Texto;
}

void TTexto::Limpa() {
    Texto.clear();
    NotificaAlteracao();
}

} // namespace zorv
