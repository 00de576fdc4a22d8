#pragma once

#include "widgets/TZorvGridMesesDeducoes.h"

namespace zorv {

/// The suspended block of an item (TSubJudice) with its judicial deposit;
/// its columns 2 and 3 show "0,00" and store nothing.
class TZorvGridSubJudiceDeducoes : public TZorvGridMesesDeducoes {
    Q_OBJECT
public:
    explicit TZorvGridSubJudiceDeducoes(QWidget* parent = nullptr);

protected:
    QString TituloPadrao(int coluna) const override;
    TMonetario* Valor(int coluna, int linha) const override;
    TMonetario* Total(int coluna) const override;
    void AposGravar(int coluna, int linha) override;
    void ExecutaRegraLinha(int linhaModelo) override;
};

} // namespace zorv
