#pragma once

#include "model/TZorvItemGridValida.h"
#include "widgets/LayoutGrid.h"
#include "widgets/TZorvCustomGrid.h"

namespace zorv {

class TMonetario;
class TRendimentosTributaveis;
class TZorv;
class TZorvItem;

/// A grid of monthly amounts: grid row 0 titles, rows 1-12 the months, row 13
/// the totals and, with DecimoTerceiro, row 14 the thirteenth salary (model
/// rows 13 and 14 are swapped: 13 the thirteenth salary, 14 the totals).
/// Descendants name the amount behind each model cell (Valor, Total).
class TZorvGridMeses : public TZorvCustomGrid {
    Q_OBJECT
public:
    explicit TZorvGridMeses(QWidget* parent = nullptr);
    ~TZorvGridMeses() override;

    virtual QString GetValor(int coluna, int linha, bool formatado) const;
    virtual void SetValor(int coluna, int linha, const QString& texto);
    virtual QString GetTotal(int coluna) const;
    virtual QString GetTituloColuna(int coluna) const;
    virtual QString GetTituloLinha(int linha) const;

    virtual void SetZorvItem(TZorvItem* item);
    TZorvItem* ZorvItem() const { return m_item; }
    bool DecimoTerceiro() const { return m_decimoTerceiro; }
    virtual void SetDecimoTerceiro(bool valor);

    bool CelulaEditavel(int coluna, int linha) const override;
    QString GetTextoCelula(int coluna, int linha) const override;
    QString GetTextoEdicao(int coluna, int linha) const override;
    void SetTextoCelula(int coluna, int linha, const QString& texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) override;
    QRect GetAreaNavegavel() const override;
    bool ValidaLinha(int linha) override;
    bool AceitaSoltar(const QMimeData* dados, const QPoint& posicao) const override;

    /// Grid column to model column (hidden columns skipped).
    virtual int ColunaModelo(int colunaGrid) const { return colunaGrid; }

protected:
    /// Row heights and column widths of the month layout for the visible columns.
    void AplicaDimensoes(const std::vector<bool>& visiveis);
    /// The amount of a model cell (row 1..13), or null when none is bound.
    virtual TMonetario* Valor(int coluna, int linha) const;
    /// The total of a model column, or null.
    virtual TMonetario* Total(int coluna) const;
    /// A value cell shown but never edited (grid coordinates, months and 13th row).
    virtual bool CelulaSomenteLeitura(int coluna, int linha) const;
    /// After a value of a model cell was stored.
    virtual void AposGravar(int coluna, int linha);
    /// Runs the row rule for a model row and shows what it leaves.
    virtual void ExecutaRegraLinha(int linhaModelo);
    /// Whether a message of the row rule is left unshown.
    virtual bool PulaMensagem(Msg) const { return false; }
    /// The 2002/2003 code rules apply when storing a typed text.
    virtual bool RegrasDoAno() const { return true; }
    virtual VarianteLayoutMeses Variante() const;
    /// The declaration of the bound object (the event month and year).
    virtual TZorv* Declaracao() const;
    /// Paints the whole totals row with the totals look (compensation grid).
    virtual bool LinhaTotalInteira() const { return false; }
    /// Amounts are dropped only on a stored object.
    virtual bool ObjetoGravado() const;
    /// Shows every message the rule object left, as warnings.
    void MostraMensagens();

    TZorvItem* m_item = nullptr;
    TZorvItemGridValida m_valida;
    bool m_decimoTerceiro = true;
};

} // namespace zorv
