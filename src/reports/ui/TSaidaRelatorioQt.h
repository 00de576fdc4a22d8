#pragma once

#include "reports/ISaidaRelatorio.h"

namespace zorv {

/// Reports go to the preview window or, printed at once, to the current
/// printer with a progress window that can cancel.
class TSaidaRelatorioQt final : public ISaidaRelatorio {
public:
    void Visualiza(TGeradorRelatorio& gerador) override;
    QString Imprime(TGeradorRelatorio& gerador, const QString& oferecido) override;
};

} // namespace zorv
