#pragma once

#include <QString>

namespace zorv {

class TZorvItem;

/// The user's answer to an imported beneficiary that already exists.
struct TRespostaConflito {
    /// 1 keep the stored item, 2 replace it by the imported one, 3 replace
    /// it by the sum; 0 when nothing was chosen.
    quint8 Acao = 0;
    /// "Aplicar a todos os registros que estiverem nesta situação" ticked.
    bool Todos = false;
};

/// The panel that shows a beneficiary conflict of the import and waits for
/// the user's answer, letting events through meanwhile. The import wizard
/// implements it; a cancel during the wait interrupts the run instead of
/// answering.
class IConflitoBeneficiario {
public:
    virtual ~IConflitoBeneficiario() = default;

    /// Shows `rotulo` and the amounts of the stored item, the imported item
    /// and their sum, and returns the answer once the user has given it (or
    /// the run was interrupted).
    virtual TRespostaConflito Pergunta(const QString& rotulo, TZorvItem& atual, TZorvItem& importado,
                                       TZorvItem& soma) = 0;
};

} // namespace zorv
