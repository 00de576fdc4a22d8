#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zorv::test {

/// Every row of a select, on an attachment of its own, texts trimmed.
QList<QVariantList> linhasDoBanco(const QString& caminho, const QString& sql);

} // namespace zorv::test
