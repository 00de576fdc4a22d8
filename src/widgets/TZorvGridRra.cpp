/*
 * Shows and edits the twelve months of an accumulated-income item and delays the checks of a row
 * until the user leaves it. SetTextoCelula raises m_editandoCelula, under which ValidaLinha only
 * notes the row in m_linhaPendente. A move to another row, or of the focus to another widget of
 * the window, then runs VerificaLinhaPendente, which shows the findings. Layout is adjusted so
 * that the columns fit the width and month rows stay readable.
 */
#include "widgets/TZorvGridRra.h"

#include <QApplication>
#include <QScrollBar>

#include <utility>

#include "model/rra/TwkzRra.h"
#include "model/TErros.h"
#include "widgets/LayoutGrid.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/RegrasGridMeses.h"

namespace zorv {

TZorvGridRra::TZorvGridRra(QWidget* parent) : TZorvGridMeses(parent) {
    // No thirteenth salary: the title, twelve months and the totals make the 14 rows set below.
    m_decimoTerceiro = false;
    SetMultiLinha(true);
    resize(589, 269);
    SetColCount(8);
    SetRowCount(14);
    AjustaDimensoes();
    connect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TZorvGridRra::FocoMudou);
}

TZorvGridRra::~TZorvGridRra() {
    // No focus move of the children's destruction may reach a half-destroyed grid.
    TFocoDoMenu::Desliga(this);
}

void TZorvGridRra::SetTextoCelula(int coluna, int linha, const QString& texto) {
    m_editandoCelula = true;
    TZorvGridMeses::SetTextoCelula(coluna, linha, texto);
    m_editandoCelula = false;
}

void TZorvGridRra::VerificaLinhaPendente() {
    // Cleared before the findings are shown, so a focus or row change caused by showing them finds
    // nothing pending and the row is reported once.
    const int linha = std::exchange(m_linhaPendente, -1);
    if (linha >= 0)
        MostraAchados(linha);
}

void TZorvGridRra::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    // The base hands the open edit over first.
    TZorvGridMeses::currentChanged(atual, anterior);
    // Moving along the same row keeps it pending: after typing in row 3, going to its next column
    // shows nothing, going to row 4 reports row 3.
    if (m_linhaPendente >= 0 && atual.row() != m_linhaPendente)
        VerificaLinhaPendente();
}

void TZorvGridRra::FocoMudou(QWidget* antes, QWidget* agora) {
    // A message box or another window taking the focus is no exit.
    if (m_linhaPendente < 0 || !Dentro(antes) || !agora || Dentro(agora) || agora->window() != window())
        return;
    VerificaLinhaPendente();
}

void TZorvGridRra::SetMolestia(bool valor) {
    if (m_molestia == valor)
        return;
    // Settled first, while the grid columns still map as they did when the edit was opened.
    ConfirmaValor();
    m_molestia = valor;
    SetColCount(ColCount() + (valor ? 1 : -1));
    AjustaDimensoes();
    Atualiza();
}

void TZorvGridRra::AjustaDimensoes() {
    TZorvGridMeses::AjustaDimensoes();
    // The rounding of the column widths may pass the width by a few pixels:
    // the grid would then scroll a column aside and hide the month names.
    int largura = 0;
    for (int c = 0; c < ColCount(); ++c)
        largura += columnWidth(c);
    // Columns adding up to 592 in a viewport of 589 give an excess of 3, taken from the last
    // column. A width of at least 1 is kept, because a column of width 0 would be hidden.
    const int excesso = largura - viewport()->width();
    if (excesso > 0 && ColCount() > 1)
        SetColWidth(ColCount() - 1, qMax(1, columnWidth(ColCount() - 1) - excesso));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int TZorvGridRra::AlturaLegivel() const {
    // Each month row holds a line of text with a pixel above and below.
    const int minima = fontMetrics().height() + 2;
    const int moldura = 2 * frameWidth();
    // Tries heights one pixel at a time and takes the first at which rows 1 to 13 all reach the
    // minimum; the title row is not tested. With a font 14 high the minimum is 16, so the search
    // runs from 224 to 639. If none fits, the base's hint is used.
    for (int altura = 14 * minima; altura < 40 * minima; ++altura) {
        const auto d = AjustaDimensoesMeses(altura, 100, RowCount(), ColCount(), LineWidth(), 50, Variante(),
                                            {}, AlturaTitulos());
        if (d.Alturas.size() < 14)
            break;
        bool cabe = true;
        for (std::size_t l = 1; l < d.Alturas.size() && cabe; ++l)
            cabe = d.Alturas[l] >= minima;
        // The layout was computed for the inside of the grid, so the frame's two edges are added.
        if (cabe)
            return altura + moldura;
    }
    return TZorvGridMeses::sizeHint().height();
}

QSize TZorvGridRra::sizeHint() const {
    return {TZorvGridMeses::sizeHint().width(), AlturaLegivel()};
}

// The same height as sizeHint, so a layout respecting the minimum cannot squeeze the month rows
// below a line of text.
QSize TZorvGridRra::minimumSizeHint() const {
    return {TZorvGridMeses::minimumSizeHint().width(), AlturaLegivel()};
}

int TZorvGridRra::ColunaModelo(int colunaGrid) const {
    return ColunaModeloRra(colunaGrid, m_molestia);
}

QString TZorvGridRra::GetTituloColuna(int coluna) const {
    switch (coluna) {
    case 1:
        return QStringLiteral("Rendimento\rTributável");
    case 2:
        return QStringLiteral("Rend Isento\rMoléstia Grave");
    case 3:
        return QStringLiteral("Previdência\rOficial");
    case 4:
        return QStringLiteral("Pensão\rAlimentícia");
    case 5:
        return QStringLiteral("Imposto\rRetido");
    case 6:
        return QStringLiteral("Despesas\rAcão Judicial");
    case 7:
        return QStringLiteral("Quantidade\rde Meses");
    default:
        return TZorvGridMeses::GetTituloColuna(coluna);
    }
}

int TZorvGridRra::DigitosInteiros() const {
    // Tests the model column, so the limit follows the month count whether the illness column is
    // shown or not.
    return ColunaModelo(Col()) == 7 ? 3 : TZorvGridMeses::DigitosInteiros();
}

TMonetario* TZorvGridRra::Valor(int coluna, int linha) const {
    // Rows past 12 have no amount, since this grid has no thirteenth salary.
    if (!Rra || linha < 1 || linha > 12)
        return nullptr;
    TValoresRra& v = Rra->Valores;
    switch (coluna) {
    case 1:
        return &v.GetRendimento(linha);
    case 2:
        return &v.GetMolestia(linha);
    case 3:
        return &v.GetDeducaoPO(linha);
    case 4:
        return &v.GetDeducaoPA(linha);
    case 5:
        return &v.GetImpostoRetido(linha);
    case 6:
        return &v.GetCustas(linha);
    case 7:
        return &v.GetQtdeMeses(linha);
    default:
        return nullptr;
    }
}

TMonetario* TZorvGridRra::Total(int coluna) const {
    if (!Rra)
        return nullptr;
    TValoresRra& v = Rra->Valores;
    switch (coluna) {
    case 1:
        return &v.TotalRendimento();
    case 2:
        return &v.TotalMolestia();
    case 3:
        return &v.TotalDeducaoPO();
    case 4:
        return &v.TotalDeducaoPA();
    case 5:
        return &v.TotalImpostoRetido();
    case 6:
        return &v.TotalCustas();
    case 7:
        return &v.TotalMeses();
    default:
        return nullptr;
    }
}

TZorv* TZorvGridRra::Declaracao() const {
    return Rra ? Rra->GetZorv() : nullptr;
}

bool TZorvGridRra::ObjetoGravado() const {
    // An id of 0 counts as not stored.
    return Rra && Rra->GetId() != 0;
}

// Returns true on every path: findings are shown but never hold the user in the row.
bool TZorvGridRra::ValidaLinha(int linha) {
    if (!Rra || linha < 1 || linha > 12)
        return true;
    // Typed with the focus in the grid: the row is still being typed. Handed
    // over as the focus leaves, or set from outside: the row is done.
    if (m_editandoCelula && Dentro(QApplication::focusWidget())) {
        m_linhaPendente = linha;
        return true;
    }
    // This check reports the row now, so the pending mark is dropped to avoid a second report on
    // leaving it.
    if (m_linhaPendente == linha)
        m_linhaPendente = -1;
    MostraAchados(linha);
    return true;
}

void TZorvGridRra::MostraAchados(int linha) {
    // Tested again because a pending row arrives here without passing through ValidaLinha, and the
    // item may have been unbound in the meantime.
    if (!Rra || linha < 1 || linha > 12)
        return;
    TErros erros(false);
    Rra->VerificaMes(linha, erros);
    for (std::size_t i = 0; i < erros.Quantidade(); ++i)
        erros.GetItem(i).Exibe();
}

} // namespace zorv
