#pragma once

#include <QString>

namespace zorv {

/// The paragraph named A1, A2, A3, B1, B2, B3, C1, C2, D1, D2 (late
/// delivery) or A8, E8, B8, C8, D8 (incorrect information), with the fine
/// ("R$ " and the amount) and the calendar year in their places; empty for
/// another name.
QString ParagrafoNotificacao(const char* nome, const QString& multa, const QString& anoCalendario);

} // namespace zorv
