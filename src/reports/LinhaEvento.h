#pragma once

#include <QString>

namespace zorv {

class TZorv;

/// How the reports' header prints the special event.
enum class FormaLinhaEvento {
    /// The person's event by its type alone, the date as stored, "  -   " before the suffix.
    ComoGravada,
    /// Only in special situation; a person's date rewritten as dd/mm/yyyy, " - " before the suffix.
    DiaMesAno,
};

/// The data the event line reads, apart from the declaration object.
struct DadosLinhaEvento {
    bool pessoaFisica = false;
    quint8 situacaoEspecial = 0;
    qint16 tipoEvento = 0;
    QString dataEvento; // as stored; "30/12/1899" means no date
};

/// "Data do evento: " + date + suffix, or empty when the declaration has no event to show.
QString LinhaEvento(const DadosLinhaEvento& dados, FormaLinhaEvento forma);
QString LinhaEvento(const TZorv& zorv, FormaLinhaEvento forma);

} // namespace zorv
