/*
 * Searches the funds of the declaration set by SetZorv and reports the chosen one through
 * AoEscolher. The model keeps the key of each fund in column 0, hidden in the grid, and
 * btnTbLocalizarClick reads it back from there. A search replaces the rows and then switches the
 * position buttons to match whether there are any.
 */
#include "editor/ui/TfrmPesquisarFundo.h"

#include "editor/TRegrasPesquisaAnexo.h"
#include "editor/ui/TPesquisaAnexoComum.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TComboHistorico.h"
#include "ui_TfrmPesquisarFundo.h"

namespace zorv {

using namespace pesquisa_anexo;

TfrmPesquisarFundo::TfrmPesquisarFundo(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisarFundo>()) {
    m_ui->setupUi(this);
    setModal(true);
    setFixedSize(748, 467);
    m_ui->cbbCNPJ->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->cbbNome->SetSecao(QStringLiteral("PesquisasNome"));
    m_ui->cbbCNPJ->setEditText(QString());
    m_ui->cbbNome->setEditText(QString());
    m_ui->cbbCbCriteriosCPFCNPJ->setCurrentIndex(0);
    m_ui->cbbCbCriteriosNome->setCurrentIndex(1);
    m_fundos = new QStandardItemModel(this);
    m_fundos->setHorizontalHeaderLabels(
        {QStringLiteral("FONTE_DK"), QStringLiteral("CNPJ"), QStringLiteral("Nome empresarial")});
    m_ui->grdDbgZorvItem->setModel(m_fundos);
    EstilizaGrade(m_ui->grdDbgZorvItem);
    // Comes after setModel, since the column must exist to be hidden. Hiding affects only the
    // view; the key stays readable through the model.
    m_ui->grdDbgZorvItem->setColumnHidden(0, true);
    m_ui->grdDbgZorvItem->setColumnWidth(1, fontMetrics().averageCharWidth() * 22);
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, false);
    connect(m_ui->btnTbExecutar, &QPushButton::clicked, this, &TfrmPesquisarFundo::btnTbExecutarClick);
    connect(m_ui->btnTbLimpar, &QPushButton::clicked, this, &TfrmPesquisarFundo::btnTbLimparClick);
    connect(m_ui->btnTbLocalizar, &QPushButton::clicked, this, &TfrmPesquisarFundo::btnTbLocalizarClick);
    // A double click uses the same handler as the button, which itself guards against an empty
    // list.
    connect(m_ui->grdDbgZorvItem, &QTableView::doubleClicked, this, &TfrmPesquisarFundo::btnTbLocalizarClick);
    setStyleSheet(QStringLiteral("QDialog, QWidget#pnlArgumentos { background-color: %1; }"
                                 "QLabel { color: %2; font-family: Arial; }"
                                 "QComboBox { color: %2; }")
                      .arg(paleta::Fundo.name(), paleta::Texto.name()));
}

TfrmPesquisarFundo::~TfrmPesquisarFundo() = default;

void TfrmPesquisarFundo::btnTbExecutarClick() {
    // Old rows go before anything else, so a new search never adds to an earlier result. The
    // header labels stay.
    m_fundos->removeRows(0, m_fundos->rowCount());
    if (!m_zorv)
        return;
    const QString cnpj = m_ui->cbbCNPJ->currentText();
    const QString nome = m_ui->cbbNome->currentText().trimmed();
    m_ui->cbbCNPJ->Registra(cnpj);
    m_ui->cbbNome->Registra(nome);
    // The searched texts are put back after both calls to Registra, so the boxes show what was
    // searched, with the name trimmed.
    m_ui->cbbCNPJ->setEditText(cnpj);
    m_ui->cbbNome->setEditText(nome);
    // Each combo index is combined with its text by Opcao, and the name is passed in upper case.
    // The callback adds one row per call, and the rowCount test below relies on those calls having
    // ended when PesquisaFundos returns.
    TRegrasPesquisaAnexo::PesquisaFundos(
        *m_zorv, TRegrasPesquisaAnexo::Opcao(cnpj, m_ui->cbbCbCriteriosCPFCNPJ->currentIndex()),
        TRegrasPesquisaAnexo::Opcao(nome, m_ui->cbbCbCriteriosNome->currentIndex()),
        TRegrasPesquisaAnexo::FiltroCnpjFundo(cnpj), nome.toUpper(),
        [&](int fonte, const QString& nr, const QString& nm) {
            m_fundos->appendRow({Celula(QString::number(fonte)),
                                 Celula(TRegrasPesquisaAnexo::CnpjFundo(nr), true), Celula(nm)});
        });
    const bool linhas = m_fundos->rowCount() > 0;
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, linhas);
    if (!linhas) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                             TErro::BotaoOk, 0);
        return;
    }
    // The cursor stays on the last row listed.
    m_ui->grdDbgZorvItem->setCurrentIndex(m_fundos->index(m_fundos->rowCount() - 1, 1));
}

// Clears the texts and the rows but leaves the two criteria combos as the user set them.
void TfrmPesquisarFundo::btnTbLimparClick() {
    m_fundos->removeRows(0, m_fundos->rowCount());
    m_ui->cbbCNPJ->setEditText(QString());
    m_ui->cbbNome->setEditText(QString());
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, false);
}

void TfrmPesquisarFundo::btnTbLocalizarClick() {
    if (m_fundos->rowCount() == 0 || !AoEscolher)
        return;
    int linha = m_ui->grdDbgZorvItem->currentIndex().row();
    // With no current row the last one is taken, the same row a search leaves current.
    if (linha < 0)
        linha = m_fundos->rowCount() - 1;
    // The key was stored as text by the search and is turned back into a number. The dialog does
    // not close itself here.
    AoEscolher(m_fundos->index(linha, 0).data().toInt());
}

} // namespace zorv
