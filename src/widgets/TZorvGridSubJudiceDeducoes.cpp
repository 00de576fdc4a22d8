/*
 * Binds the deduction grid to the suspended block of the item, adding the judicial deposit as
 * model column 9. Valor and Total return null for model columns 2 and 3, so these have no amount
 * behind them. Storing an itemised deduction still updates the block's deduction through the
 * shared SomaDeducoes, and the row rule is the one for this block.
 */
#include "widgets/TZorvGridSubJudiceDeducoes.h"

#include "model/TZorvItem.h"

namespace zorv {

TZorvGridSubJudiceDeducoes::TZorvGridSubJudiceDeducoes(QWidget* parent) : TZorvGridMesesDeducoes(parent, 9) {}

QString TZorvGridSubJudiceDeducoes::TituloPadrao(int coluna) const {
    const bool ml = MultiLinha();
    switch (coluna) {
    case 1:
        return ml ? QStringLiteral("Rendimento\rTributável") : QStringLiteral("Rendimento Tributável");
    case 2:
        // Column 2 has no amount in this block and gets an empty title.
        return QString();
    case 4:
        // Two lines even without MultiLinha, unlike the base title; columns 5 and 7 do the same.
        return QStringLiteral("Previdência\rOficial");
    case 5:
        return QStringLiteral("Previdência\rPriv e FAPI");
    case 7:
        return QStringLiteral("Pensão\rAlimentícia");
    case 8:
        return QStringLiteral("IRRF");
    default:
        return TZorvGridMesesDeducoes::TituloPadrao(coluna);
    }
}

TMonetario* TZorvGridSubJudiceDeducoes::Valor(int coluna, int linha) const {
    // Row 13 is the thirteenth salary; the totals come from Total.
    if (!m_item || linha < 1 || linha > 13)
        return nullptr;
    TSubJudice& b = m_item->GetSubJudice();
    switch (coluna) {
    case 1:
        return &b.GetRendimento(linha);
    case 4:
        return &b.GetDeducaoPO(linha);
    case 5:
        return &b.GetDeducaoPP(linha);
    case 6:
        return &b.GetDeducaoDP(linha);
    case 7:
        return &b.GetDeducaoPA(linha);
    case 8:
        return &b.GetImpostoRetido(linha);
    case 9:
        return &b.GetDepositoJudicial(linha);
    default:
        // A null amount marks a cell with nothing to store; besides 2 and 3, this covers column 0.
        return nullptr;
    }
}

TMonetario* TZorvGridSubJudiceDeducoes::Total(int coluna) const {
    if (!m_item)
        return nullptr;
    TSubJudice& b = m_item->GetSubJudice();
    switch (coluna) {
    case 1:
        return &b.TotalRendimento();
    case 4:
        return &b.TotalDeducaoPO();
    case 5:
        return &b.TotalDeducaoPP();
    case 6:
        return &b.TotalDeducaoDP();
    case 7:
        return &b.TotalDeducaoPA();
    case 8:
        return &b.TotalImpostoRetido();
    case 9:
        return &b.TotalDepositoJudicial();
    default:
        return nullptr;
    }
}

void TZorvGridSubJudiceDeducoes::AposGravar(int coluna, int linha) {
    if (coluna >= 4 && coluna <= 7)
        SomaDeducoes(m_item->GetSubJudice(), linha);
}

void TZorvGridSubJudiceDeducoes::ExecutaRegraLinha(int linhaModelo) {
    m_valida.ValidaMesSubJudice(*m_item, linhaModelo);
    MostraMensagens();
}

} // namespace zorv
