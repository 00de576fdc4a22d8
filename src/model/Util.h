#pragma once

#include <QString>

namespace zorv {

/// Shows a message in the program's message box with the caption and style
/// of its severity (0 "Aviso", 1 "Erro", 2 "Informação", 3 "Confirmação").
/// Flags and help context travel with the error and are not used here.
/// Returns 1 (OK), 6 (Yes) or 7 (No).
int CaixaMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto);

/// Tells that no declaration exists for the searched CPF/CNPJ (0), name (1)
/// or calendar year (other); shown outside the gate.
void AvisoZorvInexistente(quint8 tipo);

} // namespace zorv
