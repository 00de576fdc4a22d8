/*
 * Shows the declaration files found in a folder as a table whose rows the user ticks.
 * `TPesquisaDeclaracoes` is both the search and the table's model: the frame hands it folder and
 * filters, runs it in `Inicia` and fits the columns, and the delegate asks it which rows are
 * ticked. The setters only store values, so they have to be called before `Inicia` to have an
 * effect on that search.
 */
#include "submission/ui/TFrPesquisaDeclaracoes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "submission/TPesquisaDeclaracoes.h"
#include "ui_TFrPesquisaDeclaracoes.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

// Alternating row colours; ticked rows in black bold, the others in grey.
class DelegadoGeradas final : public QStyledItemDelegate {
public:
    DelegadoGeradas(TPesquisaDeclaracoes& pesquisa, QObject* pai)
        : QStyledItemDelegate(pai), m_pesquisa(pesquisa) {}
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Row 0 is record 1, so it counts as odd and takes `GradeLinhaA`; row 1 takes
        // `GradeLinhaB`.
        const bool impar = indice.row() % 2 == 0; // record numbers start at 1
        opcao->backgroundBrush = impar ? paleta::GradeLinhaA : paleta::GradeLinhaB;
        const bool marcada = m_pesquisa.Selecionada(indice.row());
        opcao->font.setBold(marcada);
        const QColor texto = marcada ? paleta::TextoEscolhido : paleta::Texto;
        opcao->palette.setColor(QPalette::Text, texto);
        opcao->palette.setColor(QPalette::HighlightedText, texto);
        // The grid's own highlight is painted in the row's colour, so only the tick makes a row
        // stand out.
        opcao->palette.setColor(QPalette::Highlight, opcao->backgroundBrush.color());
    }

private:
    TPesquisaDeclaracoes& m_pesquisa;
};

} // namespace

TFrPesquisaDeclaracoes::TFrPesquisaDeclaracoes(QWidget* pai)
    : QWidget(pai), m_ui(std::make_unique<Ui::TFrPesquisaDeclaracoes>()) {
    m_ui->setupUi(this);
    LabelMens = m_ui->LabelMens;
    DbgGeradas = m_ui->DbgGeradas;
    QPalette texto = LabelMens->palette();
    texto.setColor(QPalette::WindowText, paleta::Texto);
    LabelMens->setPalette(texto);
    // A view does not own its model or its delegate; their parents free them, the frame for the
    // model and the grid for the delegate.
    m_pesquisa = new TPesquisaDeclaracoes(this);
    DbgGeradas->setModel(m_pesquisa);
    DbgGeradas->setItemDelegate(new DelegadoGeradas(*m_pesquisa, DbgGeradas));
    // The titles stay in the program's font, larger than the rows'.
    QFont titulos = QApplication::font();
    // Marks every property as set on purpose; otherwise the header would take the unset ones from
    // the grid's font.
    titulos.setResolveMask(QFont::AllPropertiesResolved);
    DbgGeradas->horizontalHeader()->setFont(titulos);

    // Widths in characters, as the grid's design gives them.
    const int caractere = QFontMetrics(DbgGeradas->font()).averageCharWidth();
    // One width for each column, in the model's order, so a column added there needs an entry
    // here. With characters 7 pixels wide, 18 gives 18 * 7 + 8 = 134 pixels.
    const int larguras[] = {2, 18, 4, 18, 14, 12, 52, 50, 45};
    for (int c = 0; c < TPesquisaDeclaracoes::QuantidadeColunas; ++c)
        DbgGeradas->setColumnWidth(c, larguras[c] * caractere + 8);
    DbgGeradas->setColumnWidth(TPesquisaDeclaracoes::Selecionado, 24);
    LarguraDosTitulos();

    // A click anywhere on a row ticks or unticks it.
    connect(DbgGeradas, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() != TPesquisaDeclaracoes::Selecionado)
            m_pesquisa->Seleciona(i.row(), !m_pesquisa->Selecionada(i.row()));
    });
    connect(m_pesquisa, &TPesquisaDeclaracoes::SelecaoAlterada, this, [this] {
        // Called for its side effect of refreshing `m_lista`. It must precede the callback, which
        // may read that list.
        ArquivosSelecionados();
        if (m_aoMudar)
            m_aoMudar();
    });
}

TFrPesquisaDeclaracoes::~TFrPesquisaDeclaracoes() = default;

void TFrPesquisaDeclaracoes::SetModoPesquisa(int modo) {
    m_pesquisa->ModoPesquisa = modo;
}

void TFrPesquisaDeclaracoes::SetSomenteComRecibo(bool valor) {
    m_pesquisa->SomenteComRecibo = valor;
}

void TFrPesquisaDeclaracoes::SetPasta(const QString& pasta) {
    m_pesquisa->Pasta = pasta;
}

void TFrPesquisaDeclaracoes::MostraRecibo(bool visivel) {
    DbgGeradas->setColumnHidden(TPesquisaDeclaracoes::Hash, !visivel);
}

void TFrPesquisaDeclaracoes::Inicia(QStringList* lista) {
    m_lista = lista;
    // Emptied before the search, so the files of an earlier one do not remain; the pointer may be
    // null.
    if (m_lista)
        m_lista->clear();
    LabelMens->setText(QStringLiteral("Procurando declarações..."));
    // Override cursors are stacked, so this call needs exactly one matching restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pesquisa->Pesquisa();
    QApplication::restoreOverrideCursor();
    LabelMens->setText(m_pesquisa->Mensagem());
    // The message may wrap over several lines. Its height can be worked out only once the label
    // has a width, hence the check for zero.
    if (LabelMens->width() > 0)
        LabelMens->setMinimumHeight(LabelMens->heightForWidth(LabelMens->width()));
    // The numbers, dates and paths are read whole: columns take their contents' width.
    if (m_pesquisa->rowCount() > 0) {
        // The contents are measured without the bold that the delegate adds, so a tenth is added
        // below: 100 pixels become 110. The tick column then returns to its fixed 24.
        DbgGeradas->resizeColumnsToContents();
        // Ticked rows are drawn in bold: room for it.
        for (int c = 1; c < TPesquisaDeclaracoes::QuantidadeColunas; ++c)
            DbgGeradas->setColumnWidth(c, DbgGeradas->columnWidth(c) * 11 / 10);
        DbgGeradas->setColumnWidth(TPesquisaDeclaracoes::Selecionado, 24);
    }
    // Must come after the resizing, which can leave a column narrower than its title.
    LarguraDosTitulos();
}

void TFrPesquisaDeclaracoes::LarguraDosTitulos() {
    // The titles are in the header's font, larger than the grid's: read whole
    // even over an empty list.
    const QHeaderView* titulos = DbgGeradas->horizontalHeader();
    // Only widens: a column of 80 under a title that needs 95 becomes 95, one of 120 stays.
    for (int c = 0; c < TPesquisaDeclaracoes::QuantidadeColunas; ++c)
        if (c != TPesquisaDeclaracoes::Selecionado)
            DbgGeradas->setColumnWidth(c, qMax(DbgGeradas->columnWidth(c), titulos->sectionSizeHint(c)));
}

void TFrPesquisaDeclaracoes::LimpaSelecao() {
    m_pesquisa->LimpaSelecao();
}

QStringList TFrPesquisaDeclaracoes::ArquivosSelecionados() {
    const QStringList arquivos = m_pesquisa->ArquivosSelecionados();
    // Keeps the caller's list equal to the value returned, also when this is called directly and
    // not through a change of selection.
    if (m_lista)
        *m_lista = arquivos;
    return arquivos;
}

} // namespace zorv
