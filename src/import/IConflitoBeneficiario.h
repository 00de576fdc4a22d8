#pragma once

#include <QString>

namespace zorv {

class TZorvItem;

/// What becomes of a stored item that an imported one meets. The number is
/// the ACAO the store procedures receive.
enum class TAcaoConflito : quint8 {
    /// Nothing chosen: ask.
    Nenhuma = 0,
    Manter = 1,
    /// By the imported item.
    Substituir = 2,
    /// By the sum of both.
    Somar = 3,
};

/// The user's answer to an imported beneficiary that already exists.
struct TRespostaConflito {
    TAcaoConflito Acao = TAcaoConflito::Nenhuma;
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
