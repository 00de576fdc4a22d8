#pragma once

#include "widgets/TZorvGridMesesDeducoes.h"

namespace zorv {

/// The taxable block of an item, with its optional columns.
class TZorvGridRendimentosDeducoes : public TZorvGridMesesDeducoes {
    Q_OBJECT
public:
    explicit TZorvGridRendimentosDeducoes(QWidget* parent = nullptr);

protected:
    TMonetario* Valor(int coluna, int linha) const override;
    TMonetario* Total(int coluna) const override;
    void AposGravar(int coluna, int linha) override;
    void ExecutaRegraLinha(int linhaModelo) override;
    bool PulaMensagem(Msg codigo) const override;
};

} // namespace zorv
