/*
 * Fills a two-column grid once, at construction, from a fixed table of codes and texts. A caller
 * places the cursor with Seleciona, runs the dialog and, if it was accepted, reads the code back
 * from the grid's current row.
 */
#include "editor/ui/TfrmRelFonteBeneficiario.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "editor/exterior/RelacoesFonteBeneficiario.h"
#include "widgets/PaletaEditor.h"
#include "ui_TfrmRelFonteBeneficiario.h"

namespace zorv {

TfrmRelFonteBeneficiario::TfrmRelFonteBeneficiario(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmRelFonteBeneficiario>()) {
    m_ui->setupUi(this);
    QTableWidget* grade = m_ui->grdRelFonteBeneficiario;
    int n = 0;
    // Sets n to the number of entries, so it must run before the rows are sized and filled.
    const TRelacaoFonteBeneficiario* relacoes = RelacoesFonteBeneficiario(n);
    grade->setColumnCount(2);
    grade->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    grade->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(QString::fromLatin1(relacoes[i].Codigo)));
        grade->setItem(i, 1, new QTableWidgetItem(QString::fromUtf8(relacoes[i].Texto)));
    }
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->setCurrentCell(0, 0);
    grade->selectRow(0);
    paleta::PintaFundo(m_ui->pnlBotoes, paleta::Fundo);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, paleta::Painel);
    p.setColor(QPalette::Text, paleta::Texto);
    grade->setPalette(p);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) { accept(); });
}

// Defined here, where the Ui class is complete, as the unique_ptr needs to delete it.
TfrmRelFonteBeneficiario::~TfrmRelFonteBeneficiario() = default;

QString TfrmRelFonteBeneficiario::CodigoSelecionado() const {
    const int linha = m_ui->grdRelFonteBeneficiario->currentRow();
    // With no current row (-1) the first one answers; an empty grid has no item and gives an empty
    // string.
    const QTableWidgetItem* item = m_ui->grdRelFonteBeneficiario->item(linha < 0 ? 0 : linha, 0);
    return item ? item->text() : QString();
}

// TfrmRemessa reuses one dialog, so a code without a match leaves the row of the previous use
// current.
void TfrmRelFonteBeneficiario::Seleciona(const QString& codigo) {
    QTableWidget* grade = m_ui->grdRelFonteBeneficiario;
    for (int i = 0; i < grade->rowCount(); ++i)
        if (grade->item(i, 0)->text() == codigo.trimmed()) {
            // CodigoSelecionado reads the current cell, not the highlight, so both are moved.
            grade->setCurrentCell(i, 0);
            grade->selectRow(i);
        }
}

} // namespace zorv
