/*
 * Lays optional illness and deduction columns over the month grid. Each public switch goes through
 * Troca, which flips one flag of m_colunas and grows or shrinks the grid by one column. From then
 * on ColunaModelo translates grid columns with the same flags, so the flags and the column count
 * must change together. Titles and the deduction sum are keyed by model column, which stays the
 * same whichever columns are hidden.
 */
#include "widgets/TZorvGridMesesDeducoes.h"

#include "model/TRendimentosTributaveis.h"
#include "model/TZorvAnexo.h"
#include "model/TZorvItem.h"

namespace zorv {

TZorvGridMesesDeducoes::TZorvGridMesesDeducoes(QWidget* parent, int colunas) : TZorvGridMeses(parent) {
    SetColCount(colunas);
    // One title row, twelve months, the totals and the thirteenth salary make 15.
    SetRowCount(15);
}

int TZorvGridMesesDeducoes::ColunaModelo(int colunaGrid) const {
    return ColunaModeloDeducoes(colunaGrid, m_colunas);
}

QString TZorvGridMesesDeducoes::GetTituloColuna(int coluna) const {
    const auto i = m_titulos.constFind(coluna);
    // A replacement wins even when it is an empty text, since the test is for the key and not for
    // its content.
    return i != m_titulos.constEnd() ? *i : TituloPadrao(coluna);
}

QString TZorvGridMesesDeducoes::TituloPadrao(int coluna) const {
    const bool ml = MultiLinha();
    switch (coluna) {
    case 1:
        // The \r splits a title over two lines and is used only with MultiLinha.
        return ml ? QStringLiteral("Rendimento\rTributável") : QStringLiteral("Rendimento Tributável");
    case 2:
        return ml ? QStringLiteral("Rend Isento\rMoléstia Grave")
                  : QStringLiteral("Rendimento Isento Moléstia Grave");
    case 3:
        return QStringLiteral("Deduções");
    case 4:
        return ml ? QStringLiteral("Previdência\rOficial") : QStringLiteral("Previdência Oficial");
    case 5:
        return ml ? QStringLiteral("Previdência\rPriv e FAPI") : QStringLiteral("Previdência Priv e FAPI");
    case 6:
        return QStringLiteral("Dependentes");
    case 7:
        return ml ? QStringLiteral("Pensão\rAlimentícia") : QStringLiteral("Pensão Alimentícia");
    case 8:
        return ml ? QStringLiteral("Imposto\rRetido") : QStringLiteral("Imposto Retido");
    case 9:
        return ml ? QStringLiteral("Depósito\rJudicial") : QStringLiteral("Depósito Judicial");
    default:
        return TZorvGridMeses::GetTituloColuna(coluna);
    }
}

void TZorvGridMesesDeducoes::SetTitulo(int indice, const QString& texto) {
    m_titulos[indice] = texto;
    // A title on more or fewer lines changes the title row.
    AjustaDimensoes();
    Atualiza();
}

void TZorvGridMesesDeducoes::Troca(bool& chave, bool valor) {
    if (chave == valor)
        return;
    // Must come before the flag flips: afterwards the same grid column may map to another model
    // column, and a value still being edited would go to the wrong one.
    ConfirmaValor();
    chave = valor;
    // The equality test above keeps this in step: setting a switch twice to true adds one column,
    // not two.
    SetColCount(ColCount() + (valor ? 1 : -1));
    AjustaDimensoes();
    Atualiza();
}

void TZorvGridMesesDeducoes::SetMolestia(bool valor) {
    Troca(m_colunas.Molestia, valor);
}
void TZorvGridMesesDeducoes::SetDeducao(bool valor) {
    Troca(m_colunas.Deducao, valor);
}
void TZorvGridMesesDeducoes::SetDeducaoPO(bool valor) {
    Troca(m_colunas.DeducaoPO, valor);
}
void TZorvGridMesesDeducoes::SetDeducaoPP(bool valor) {
    Troca(m_colunas.DeducaoPP, valor);
}
void TZorvGridMesesDeducoes::SetDeducaoDP(bool valor) {
    Troca(m_colunas.DeducaoDP, valor);
}
void TZorvGridMesesDeducoes::SetDeducaoPA(bool valor) {
    Troca(m_colunas.DeducaoPA, valor);
}

bool TZorvGridMesesDeducoes::CelulaSomenteLeitura(int coluna, int linha) const {
    // With the illness column hidden ModoMolestia is not consulted, and the base decides for the
    // income column too.
    if (m_colunas.Molestia) {
        const int m = ColunaModelo(coluna);
        // The illness column is typed only on the illness pages, and there
        // the income column is not.
        if (m == 2 && !ModoMolestia)
            return true;
        if (m == 1 && ModoMolestia)
            return true;
    }
    return TZorvGridMeses::CelulaSomenteLeitura(coluna, linha);
}

VarianteLayoutMeses TZorvGridMesesDeducoes::Variante() const {
    return MultiLinha() ? VarianteLayoutMeses::MultiLinha : VarianteLayoutMeses::Normal;
}

void TZorvGridMesesDeducoes::SomaDeducoes(TRendimentosTributaveis& bloco, int linha) {
    // Without an annex that itemises deductions, the month's deduction keeps the value it has.
    if (!m_item || !m_item->GetAnexo() || !m_item->GetAnexo()->GetDeducaoEspecializada())
        return;
    qint64 soma = bloco.GetDeducaoPO(linha).GetValor();
    soma += bloco.GetDeducaoPP(linha).GetValor();
    soma += bloco.GetDeducaoDP(linha).GetValor();
    soma += bloco.GetDeducaoPA(linha).GetValor();
    // The sum replaces the stored deduction: parts of 100, 50, 30 and 20 leave 200, whatever was
    // there before. It is stored even while column 3 is hidden; the loop below then finds nothing
    // to repaint.
    bloco.GetDeducao(linha).SetValor(soma);
    // The row is a model row, where 13 is the thirteenth salary, painted at grid row 14. Grid row
    // 13 holds the totals, which change as well: model row 5 repaints rows 5 and 13, model row 13
    // repaints rows 14 and 13.
    for (int c = 1; c < ColCount(); ++c)
        if (ColunaModelo(c) == 3)
            RepintaCelula(c, linha == 13 ? 14 : linha), RepintaCelula(c, 13);
}

} // namespace zorv
