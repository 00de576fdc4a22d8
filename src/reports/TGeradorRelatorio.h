#pragma once

#include <QString>

#include "reports/TPagina.h"

namespace zorv {

class TConstrutorRelatorio;

/// One report's production: it walks its records and hands the builder
/// their bands, one record per call, so production can stop at a record
/// boundary and resume there (page sets, one page per preview tick).
class TGeradorRelatorio {
public:
    virtual ~TGeradorRelatorio() = default;

    /// The report's own emptiness test: nothing to print.
    virtual bool Vazio() { return false; }
    /// Paper and margins of the report.
    virtual TConfiguracaoPagina Configuracao() const { return {}; }
    /// Header and footer of a new builder (the first one and every page set's).
    virtual void Prepara(TConstrutorRelatorio& construtor) = 0;
    /// Produces the next record; false when none is left (nothing produced).
    virtual bool ProduzRegistro(TConstrutorRelatorio& construtor) = 0;
    /// The bands after the last record (totals); by default none.
    virtual void Conclui(TConstrutorRelatorio& construtor);
    /// How far production got, 0 to 100.
    virtual int Progresso() const = 0;
    /// The report comes in sets of pages (previewed, or printed at once when
    /// `visualizar` is false); by default it comes whole.
    virtual bool ConjuntosDePaginas(bool visualizar) const;

    /// Produces records until the builder has begun `limite` pages (checked
    /// at record boundaries) or the report ends; true when it ended.
    bool produz(TConstrutorRelatorio& construtor, int limite);

    /// The folder of the declaration printed (its files for delivery), where
    /// the report is saved as PDF first; empty for no declaration.
    const QString& PastaDocumento() const { return m_pastaDocumento; }
    void SetPastaDocumento(const QString& pasta) { m_pastaDocumento = pasta; }

private:
    QString m_pastaDocumento;
};

} // namespace zorv
