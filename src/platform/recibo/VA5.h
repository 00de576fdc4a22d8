#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zorv::recibo {

// The authenticity check of delivery receipts. The control number of a
// delivery is ten decimal digits of an HMAC-SHA256, under a key carried by
// the shipped default settings, over the declarant's number, the
// declaration's control value and the delivery date and time. The key is
// never logged.

/// Whether a key is available; without one no receipt can be signed or checked.
bool ChaveDefinida();

/// The control number of a delivery; empty when no key is set.
QString NumeroControle(const QString& ni, const QString& controleQxa, const QDateTime& entrega);

/// Answers of VA5.
enum class ResultadoVA5 { Autentico, NaoAutentico, Indisponivel };

/// Recomputes the control number from the other eight values and compares.
/// Invalid dates or times are not authentic; no key: Indisponivel.
ResultadoVA5 VA5(const QString& controle, const QString& ni, const QString& controleQxa, int dia, int mes,
                 int ano, int hora, int minuto, int segundo);

/// Replaces the shipped key for the rest of the process (an empty array
/// means "no key"); std::nullopt restores the shipped one. For tests and
/// the fuzz targets.
void SubstituiChave(const std::optional<QByteArray>& chave);

} // namespace zorv::recibo
