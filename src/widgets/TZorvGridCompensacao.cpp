/*
 * Fills the monthly grid with the withheld tax, two compensation columns and the month total of a
 * TZorvItem. Valor and Total hand the base pointers to the item's own amounts, so reading, storing
 * and painting stay in the base. Writes pass through SetValor, which lets only columns 2 and 3
 * through and then repaints the total cells beside them.
 */
#include "widgets/TZorvGridCompensacao.h"

#include "model/TZorvItem.h"

namespace zorv {

TZorvGridCompensacao::TZorvGridCompensacao(QWidget* parent) : TZorvGridMeses(parent) {
    SetColCount(5);
    SelecionaCelula(2, 1);
}

QString TZorvGridCompensacao::GetTituloColuna(int coluna) const {
    switch (coluna) {
    case 1:
        return QStringLiteral("Imposto Retido");
    case 2:
        return QStringLiteral("Ano-calendário");
    case 3:
        return QStringLiteral("Anos Anteriores");
    case 4:
        return QStringLiteral("Total");
    default:
        return TZorvGridMeses::GetTituloColuna(coluna);
    }
}

QRect TZorvGridCompensacao::GetAreaNavegavel() const {
    QRect a = TZorvGridMeses::GetAreaNavegavel();
    // Keeps the cursor on the two typed columns; the rows are those the base allows.
    a.setLeft(2);
    a.setRight(3);
    return a;
}

void TZorvGridCompensacao::SetValor(int coluna, int linha, const QString& texto) {
    if (coluna != 2 && coluna != 3)
        return;
    TZorvGridMeses::SetValor(coluna, linha, texto);
    // `linha` is a model row, where 13 is the thirteenth salary, but the grid draws that on row 14
    // because the totals take row 13. Typing in month 5 repaints (4, 5) and (4, 13); typing in the
    // thirteenth salary repaints (4, 14) and (4, 13).
    const int linhaGrid = linha == 13 ? 14 : linha;
    RepintaCelula(4, linhaGrid);
    RepintaCelula(4, 13);
}

TMonetario* TZorvGridCompensacao::Valor(int coluna, int linha) const {
    // Model row 14, the totals, is served by Total instead. A null here makes the base show "0,00"
    // and ignore a write.
    if (!m_item || linha < 1 || linha > 13)
        return nullptr;
    switch (coluna) {
    case 1:
        return &m_item->GetTributaveis().GetImpostoRetido(linha);
    case 2:
        return &m_item->GetCompensacao().GetAnoCalendario(linha);
    case 3:
        return &m_item->GetCompensacao().GetAnosAnteriores(linha);
    case 4:
        return &m_item->GetTotalMes(linha);
    default:
        return nullptr;
    }
}

TMonetario* TZorvGridCompensacao::Total(int coluna) const {
    if (!m_item)
        return nullptr;
    switch (coluna) {
    case 1:
        return &m_item->GetTributaveis().TotalImpostoRetido();
    case 2:
        return &m_item->GetCompensacao().TotalAnoCalendario();
    case 3:
        return &m_item->GetCompensacao().TotalAnosAnteriores();
    case 4:
        return &m_item->GetTotalAnual();
    default:
        return nullptr;
    }
}

bool TZorvGridCompensacao::CelulaSomenteLeitura(int coluna, int linha) const {
    return coluna == 1 || coluna == 4 || TZorvGridMeses::CelulaSomenteLeitura(coluna, linha);
}

void TZorvGridCompensacao::ExecutaRegraLinha(int linhaModelo) {
    // m_item is not null here: ValidaLinha returns before this call when no item is bound.
    m_valida.ValidaMesCompensacao(*m_item, linhaModelo);
    MostraMensagens();
}

} // namespace zorv
