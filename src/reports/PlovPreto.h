#pragma once

#include <memory>

#include <QStringList>

namespace zorv {

class TPagina;

/// The payment form of a fine notice: one page with the seventeen values in
/// labelled boxes (missing values print empty).
std::shared_ptr<TPagina> PaginaPlov(const QStringList& valores);
/// Prints the form on the current printer; 1 when printed, 0 otherwise.
int PlovPreto(const QStringList& valores);

} // namespace zorv
