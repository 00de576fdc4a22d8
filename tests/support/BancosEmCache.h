#pragma once

#include <QString>

namespace zorv::test {

/// The catalogue and the template as the builder makes them, built once for
/// every test process of a run (building takes seconds; copying does not).
/// The cache folder is $ZORV_TEST_DB_CACHE, else one under the temp folder;
/// a change of the schema scripts gives a new entry. Never write to these files.
/// Unlike the program's, they and their copies have forced writes off (a test
/// of durability switches them on for its own files: defineEscritasForcadas)
/// and a small page cache in their header.
struct BancosEmCache {
    QString catalogo;
    QString modelo;
};
const BancosEmCache& bancosEmCache();
/// The cache folder (see above), for the entry point to keep it where it is
/// when it moves the temp folder of its process.
QString pastaDoCacheDeBancos();

/// Switches the file's forced writes; no attachment of the process may hold it.
void defineEscritasForcadas(const QString& caminho, bool ligadas);

/// Copies whichever of the two files is missing from `pasta` (by any spelling).
void copiaBancosFaltantes(const QString& pasta);

} // namespace zorv::test
