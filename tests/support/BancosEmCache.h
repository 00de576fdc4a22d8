#pragma once

#include <QString>

namespace zorv::test {

/// The catalogue and the template as the builder makes them, built once for
/// every test process of a run (building takes seconds; copying does not).
/// The cache folder is $ZORV_TEST_DB_CACHE, else one under the temp folder;
/// a change of the schema scripts gives a new entry. Never write to these files.
struct BancosEmCache {
    QString catalogo;
    QString modelo;
};
const BancosEmCache& bancosEmCache();

/// Copies whichever of the two files is missing from `pasta` (by any spelling).
void copiaBancosFaltantes(const QString& pasta);

} // namespace zorv::test
