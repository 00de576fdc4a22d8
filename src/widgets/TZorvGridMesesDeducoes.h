#pragma once

#include <QMap>

#include "widgets/RegrasGridMeses.h"
#include "widgets/TZorvGridMeses.h"

namespace zorv {

/// The month grid with the optional illness and deduction columns: each
/// switch adds or removes one grid column; grid columns map to model columns
/// by skipping the hidden ones.
class TZorvGridMesesDeducoes : public TZorvGridMeses {
    Q_OBJECT
public:
    explicit TZorvGridMesesDeducoes(QWidget* parent = nullptr, int colunas = 8);

    int ColunaModelo(int colunaGrid) const override;
    QString GetTituloColuna(int coluna) const override;
    /// Replaces the title of one model column.
    void SetTitulo(int indice, const QString& texto);

    bool Molestia() const { return m_colunas.Molestia; }
    void SetMolestia(bool valor);
    bool Deducao() const { return m_colunas.Deducao; }
    void SetDeducao(bool valor);
    bool DeducaoPO() const { return m_colunas.DeducaoPO; }
    void SetDeducaoPO(bool valor);
    bool DeducaoPP() const { return m_colunas.DeducaoPP; }
    void SetDeducaoPP(bool valor);
    bool DeducaoDP() const { return m_colunas.DeducaoDP; }
    void SetDeducaoDP(bool valor);
    bool DeducaoPA() const { return m_colunas.DeducaoPA; }
    void SetDeducaoPA(bool valor);

    /// The illness pages: the illness column is typed and the income one is not.
    bool ModoMolestia = false;

protected:
    bool CelulaSomenteLeitura(int coluna, int linha) const override;
    VarianteLayoutMeses Variante() const override;
    /// Title of a model column before SetTitulo replacements.
    virtual QString TituloPadrao(int coluna) const;
    /// The month's deduction becomes the sum of the four itemised ones.
    void SomaDeducoes(TRendimentosTributaveis& bloco, int linha);

private:
    void Troca(bool& chave, bool valor);
    ColunasDeducoes m_colunas;
    QMap<int, QString> m_titulos;
};

} // namespace zorv
