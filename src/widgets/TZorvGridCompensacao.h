#pragma once

#include "widgets/TZorvGridMeses.h"

namespace zorv {

/// The compensated tax of an item: withheld tax, calendar-year and
/// previous-years compensation and the month total; only the two
/// compensation columns are typed.
class TZorvGridCompensacao : public TZorvGridMeses {
    Q_OBJECT
public:
    explicit TZorvGridCompensacao(QWidget* parent = nullptr);
    QString GetTituloColuna(int coluna) const override;
    QRect GetAreaNavegavel() const override;
    void SetValor(int coluna, int linha, const QString& texto) override;

protected:
    TMonetario* Valor(int coluna, int linha) const override;
    TMonetario* Total(int coluna) const override;
    bool CelulaSomenteLeitura(int coluna, int linha) const override;
    void ExecutaRegraLinha(int linhaModelo) override;
    bool PulaMensagem(Msg codigo) const override {
        return codigo == Msg::DeducoesMaiorQueIsentoMolestia || codigo == Msg::TributavelEIsentoNoMesmoMes;
    }
    bool LinhaTotalInteira() const override { return true; }
};

} // namespace zorv
