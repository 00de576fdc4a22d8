#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "reports/TPagina.h"

namespace zorv {

class TConstrutorRelatorio;
class TGeradorRelatorio;

/// The pages of a report being produced, one page set at a time: the
/// preview and direct printing drive production through it, a page at a
/// time, and ask for the next set when one ends at the limit. The pages of
/// a set are released when the next one starts; numbering goes on.
/// The generator outlives the document.
class TDocumentoRelatorio {
public:
    enum class Estado {
        Producao,    // more pages of this set may come
        FimConjunto, // the set stopped at its limit; ProximoConjunto continues
        Fim,         // the report ended
        Cancelado    // production was stopped on request
    };

    static constexpr int PaginasPorConjunto = 500;
    /// The limit of a report that comes whole.
    static constexpr int SemConjuntos = std::numeric_limits<int>::max();

    /// The limit the generator asks for: sets of 500 pages, or none.
    static int Limite(const TGeradorRelatorio& gerador, bool visualizar);

    explicit TDocumentoRelatorio(TGeradorRelatorio& gerador, int limiteConjunto = PaginasPorConjunto);
    ~TDocumentoRelatorio();
    TDocumentoRelatorio(const TDocumentoRelatorio&) = delete;
    TDocumentoRelatorio& operator=(const TDocumentoRelatorio&) = delete;

    /// Produces until one more page is finished or the set ends; answers
    /// the state reached. Does nothing once the set is over.
    Estado ProduzPagina();
    /// Produces the rest of the set.
    Estado ProduzConjunto();
    /// Releases this set's pages and starts the next one (FimConjunto only).
    void ProximoConjunto();
    /// Stops production at the next record boundary; the pages made stay.
    void Cancela();
    /// Releases the finished pages (printed at once, they are not kept).
    void DescartaPaginas() { m_paginas.clear(); }

    Estado GetEstado() const { return m_estado; }
    bool EmProducao() const { return m_estado == Estado::Producao; }
    /// The finished pages of the current set.
    const std::vector<PaginaPtr>& Paginas() const { return m_paginas; }
    /// What is added to a page's place in its set to give its printed number.
    int Deslocamento() const { return m_deslocamento; }
    int Progresso() const;

private:
    void recolhe();
    void termina(Estado estado);

    TGeradorRelatorio& m_gerador;
    int m_limite;
    std::unique_ptr<TConstrutorRelatorio> m_construtor;
    std::vector<PaginaPtr> m_paginas;
    int m_deslocamento = 0;
    bool m_cancelar = false;
    Estado m_estado = Estado::Producao;
};

} // namespace zorv
