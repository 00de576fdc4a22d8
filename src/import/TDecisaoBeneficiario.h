#pragma once

#include <array>

#include <QString>

#include "import/IConflitoBeneficiario.h"

namespace zorv {

class TArquivoDados;
class TMonetario;
class TZorvItem;

/// The answer of the import to a beneficiary item that the declaration
/// already holds: the sums it offers, the question through the conflict
/// panel, and the keep / replace / sum answer, once or for the rest of the
/// run. Both the run state and the panel must outlive it.
class TDecisaoBeneficiario {
public:
    TDecisaoBeneficiario(TArquivoDados& estado, IConflitoBeneficiario& conflito);

    TDecisaoBeneficiario(const TDecisaoBeneficiario&) = delete;
    TDecisaoBeneficiario& operator=(const TDecisaoBeneficiario&) = delete;

    /// Makes this object the run state's conflict callback (DecideAcao).
    void Instala();

    /// Fills `soma` with stored + imported, asks the panel, and leaves the
    /// answer in `importado.Acao`. With the answer for all, also `acaoTodos`
    /// and the run state's AcaoTodos. A run interrupted meanwhile keeps the
    /// stored item, now and for every later conflict.
    void DecideAcaoZorvItem(TZorvItem& atual, TZorvItem& importado, TZorvItem& soma,
                            TAcaoConflito& acaoTodos);

    /// Months 1 to 13 of the summed series, then the three annual exempt
    /// amounts, into `soma`.
    static void Soma(TZorvItem& atual, TZorvItem& importado, TZorvItem& soma);
    /// "O beneficiário CPF ... já consta na base para o código de receita ...".
    static QString TextoBeneficiarioJaConsta(TZorvItem& atual);

    /// One amount column of the panel: its tab (0 to 3), the edit's name
    /// without the row suffix ("Atual", "Arquivo", "Consol"), and the amount
    /// of an item it shows.
    struct TColuna {
        int Aba;
        const char* Nome;
        TMonetario& (*Valor)(TZorvItem& item);
    };
    static const std::array<TColuna, 25>& Colunas();

private:
    /// Keeps the stored item, now and for every later conflict of the run.
    void Mantem(TZorvItem& importado);

    TArquivoDados& m_estado;
    IConflitoBeneficiario& m_conflito;
};

} // namespace zorv
