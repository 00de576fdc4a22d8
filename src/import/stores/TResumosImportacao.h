#pragma once

#include <array>
#include <map>
#include <vector>

#include <QtGlobal>

#include "persistence/InstrucaoSql.h"
#include "persistence/TInsercaoDireta.h"

namespace zorv {

namespace fb {
class StoredProc;
} // namespace fb

class TUnidadeTrabalho;

/// The annex totals (RESUMOS) of an import, summed while its rows are stored,
/// for the run whose totals are then exactly what ATUALIZAR_RESUMO would read
/// back: the declaration held no item and no judicial row when the run began,
/// every item and judicial row went in by the plain inserts, and no sum can
/// leave NUMERIC(18,4) whatever order the engine adds in. Any other run
/// leaves the totals to the procedure.
class TResumosImportacao {
public:
    /// A new run; `exato`: nothing stored can enter the totals yet.
    void Inicia(bool exato);
    /// An item just stored by the plain insert, with the amounts it got
    /// (TInsercaoDireta's columns).
    void Item(qint64 fonte, const std::array<qint64, TInsercaoDireta::kValores>& valores);
    /// The judicial row of an item of annex `fonte`, just stored by the plain
    /// insert from the inputs set on INCLUI_ATU_JUDICIAL (a NULL stored as 0).
    void Judicial(qint64 fonte, fb::StoredProc& procedimento);
    /// A row went through its procedure: what it stored is not known here.
    void Desiste() { m_exato = false; }
    /// The totals held here are those the procedure would compute.
    bool Exato() const { return m_exato && !m_estouro; }
    /// Writes the totals row of every annex in FONTES in `unidade` as the
    /// procedure does (zeros for one without items); false, with nothing
    /// written, when the totals are not exact. Throws the engine's error.
    bool Grava(TUnidadeTrabalho& unidade);

    static InstrucoesSql Instrucoes();
    /// Runs of this process that wrote their totals from memory.
    static int Gravacoes();

private:
    // A sum and the sum of its terms' magnitudes: while that stays within
    // the range, no partial sum in any order leaves it.
    struct Soma {
        qint64 valor = 0;
        quint64 modulo = 0;
    };
    // TOT_REND, TOT_DED, TOT_IRRF, then TOT_ANO_ATU, TOT_ANO_ANT,
    // TOT_REND_SUBJUD, TOT_DED_SUBJUD, TOT_IRRF_SUBJUD, TOT_DEP_SUBJUD.
    static constexpr int kSomas = 9;
    struct Totais {
        qint64 itens = 0;
        std::array<Soma, kSomas> somas{};
    };
    void Acumula(Soma& soma, qint64 valor);
    Totais& DaFonte(qint64 fonte);

    std::map<qint64, Totais> m_fontes;
    qint64 m_ultimaFonte = 0;
    Totais* m_ultimos = nullptr;
    // INCLUI_ATU_JUDICIAL's inputs of each series' 13 months.
    std::vector<int> m_entradasJudicial;
    bool m_exato = false;
    bool m_estouro = false;
};

} // namespace zorv
