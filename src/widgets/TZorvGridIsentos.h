#pragma once

#include <array>

#include "widgets/TZorvGridMeses.h"

namespace zorv {

/// The exempt income of an item: six monthly series; columns can be hidden
/// (width 0, read-only); the thirteenth row holds only the first two.
class TZorvGridIsentos : public TZorvGridMeses {
    Q_OBJECT
public:
    explicit TZorvGridIsentos(QWidget* parent = nullptr);

    QString GetTituloColuna(int coluna) const override;
    QString GetTextoCelula(int coluna, int linha) const override;
    /// Binds without repainting.
    void SetZorvItem(TZorvItem* item) override;
    /// Only records True; the thirteenth row stays.
    void SetDecimoTerceiro(bool valor) override;

    void SetColunaVisivel(int coluna, bool visivel);
    bool ColunaVisivel(int coluna) const;
    /// Lays the grid out again after columns were shown or hidden.
    void AtualizaDimensoes();
    void AjustaDimensoes() override;

protected:
    TMonetario* Valor(int coluna, int linha) const override;
    TMonetario* Total(int coluna) const override;
    bool CelulaSomenteLeitura(int coluna, int linha) const override;
    void ExecutaRegraLinha(int linhaModelo) override;
    bool RegrasDoAno() const override { return false; }
    VarianteLayoutMeses Variante() const override { return VarianteLayoutMeses::Isentos; }

private:
    std::array<bool, 7> m_visiveis{true, true, true, true, true, true, true};
    bool m_decimoTerceiroIsentos = false;
};

} // namespace zorv
