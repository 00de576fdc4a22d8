/*
 * Searches processes by number, type and the lawyer's CPF/CNPJ and name, then hands the key of the
 * chosen row to AoEscolher. The search empties the model, has TRegrasPesquisaAnexo call back once
 * for each result, and turns each call into a row whose hidden columns carry the type and the key.
 * Positioning reads that key back from the model, so the model is the one store of results.
 * SetZorv has to be called before a search can return anything, and AoEscolher has to be set
 * before a choice has any effect.
 */
#include "editor/ui/TfrmPesquisarProcesso.h"

#include "editor/TRegrasPesquisaAnexo.h"
#include "editor/ui/TPesquisaAnexoComum.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TComboHistorico.h"
#include "ui_TfrmPesquisarProcesso.h"

namespace zorv {

using namespace pesquisa_anexo;

namespace {
// These are model column numbers, so their order must match the header labels and the cells
// appended by btnTbExecutarClick.
enum Coluna { NProcesso, Justica, CpfCnpj, Nome, TipoProcesso, FonteDK };
}

TfrmPesquisarProcesso::TfrmPesquisarProcesso(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisarProcesso>()) {
    m_ui->setupUi(this);
    setModal(true);
    setFixedSize(748, 467);
    // The process number and the lawyer's CPF/CNPJ are given the same section name, the name box
    // another.
    m_ui->cbbNrProcesso->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->cbbCPFCNPJAdv->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->cbbNomeAdv->SetSecao(QStringLiteral("PesquisasNome"));
    // The dialog opens with blank criteria, whatever text the boxes hold after their section is
    // set.
    for (QComboBox* c :
         {static_cast<QComboBox*>(m_ui->cbbNrProcesso), static_cast<QComboBox*>(m_ui->cbbCPFCNPJAdv),
          static_cast<QComboBox*>(m_ui->cbbNomeAdv)})
        c->setEditText(QString());
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    m_ui->cbbOpcaoFiltroNomeAdv->addItems(
        {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
         QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
         QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    // Index 1 is the second caption just added, the match on the beginning of the name.
    m_ui->cbbOpcaoFiltroNomeAdv->setCurrentIndex(1);
    // The criteria are read whole; the typed boxes give way.
    for (QComboBox* c :
         {m_ui->cbbOpcaoFiltroNomeAdv, m_ui->cbbOpcaoFiltroCPFCNPJAdv, m_ui->cbbOpcaoFiltroNProcesso}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Never narrower than the longest caption.
        c->setMinimumWidth(c->sizeHint().width());
    }
    m_ui->cmbTipoProcesso->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Six characters is a minimum, which lets these boxes shrink so that the criteria combos
    // beside them keep their full captions.
    for (QComboBox* c :
         {static_cast<QComboBox*>(m_ui->cbbNrProcesso), static_cast<QComboBox*>(m_ui->cbbCPFCNPJAdv),
          static_cast<QComboBox*>(m_ui->cbbNomeAdv)})
        c->setMinimumContentsLength(6);
    m_processos = new QStandardItemModel(this);
    m_processos->setHorizontalHeaderLabels({QStringLiteral("N. processo"), QStringLiteral("Justiça"),
                                            QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome"),
                                            QStringLiteral("TipoProcesso"), QStringLiteral("FonteDK")});
    // The model goes in with its six columns already labelled, because hiding a column or setting
    // its width has no effect on a column the view does not have yet.
    m_ui->grdDbgZorvItem->setModel(m_processos);
    EstilizaGrade(m_ui->grdDbgZorvItem);
    m_ui->grdDbgZorvItem->horizontalHeader()->setStretchLastSection(false);
    m_ui->grdDbgZorvItem->setColumnHidden(TipoProcesso, true);
    m_ui->grdDbgZorvItem->setColumnHidden(FonteDK, true);
    // Widths are in average characters of the dialog's font. At 6 pixels a character the four
    // visible columns take 114, 162, 126 and 390, or 792 in all, more than the 748 of the dialog.
    const int c = fontMetrics().averageCharWidth();
    m_ui->grdDbgZorvItem->setColumnWidth(NProcesso, c * 19);
    m_ui->grdDbgZorvItem->setColumnWidth(Justica, c * 27);
    m_ui->grdDbgZorvItem->setColumnWidth(CpfCnpj, c * 21);
    m_ui->grdDbgZorvItem->setColumnWidth(Nome, c * 65);
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, false);
    connect(m_ui->btnTbExecutar, &QPushButton::clicked, this, &TfrmPesquisarProcesso::btnTbExecutarClick);
    connect(m_ui->btnlimpar, &QPushButton::clicked, this, &TfrmPesquisarProcesso::btnTbLimparClick);
    connect(m_ui->btnTbLocalizar, &QPushButton::clicked, this, &TfrmPesquisarProcesso::btnTbLocalizarClick);
    // The index sent by the double click is dropped; the slot reads the grid's current row, which
    // the click has already set.
    connect(m_ui->grdDbgZorvItem, &QTableView::doubleClicked, this,
            &TfrmPesquisarProcesso::btnTbLocalizarClick);
    setStyleSheet(QStringLiteral("QDialog, QWidget#pnlArgumentos { background-color: %1; }"
                                 "QLabel { color: %2; font-family: Arial; }"
                                 "QComboBox { color: %2; }")
                      .arg(paleta::Fundo.name(), paleta::Texto.name()));
}

// Defined here because the Ui class is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
TfrmPesquisarProcesso::~TfrmPesquisarProcesso() = default;

void TfrmPesquisarProcesso::btnTbExecutarClick() {
    // removeRows keeps the columns and their labels; clear() would drop them too, and with them
    // the hidden columns and the widths.
    m_processos->removeRows(0, m_processos->rowCount());
    if (!m_zorv)
        return;
    const QString numero = m_ui->cbbNrProcesso->currentText().trimmed();
    // Unlike the number and the name, this text is not trimmed here; it goes as typed to Registra,
    // Opcao and FiltroCpfCnpjAdvogado.
    const QString advogado = m_ui->cbbCPFCNPJAdv->currentText();
    const QString nome = m_ui->cbbNomeAdv->currentText().trimmed();
    m_ui->cbbNrProcesso->Registra(numero);
    m_ui->cbbCPFCNPJAdv->Registra(advogado);
    m_ui->cbbNomeAdv->Registra(nome);
    // The boxes end up showing the values searched for, so spaces typed around the number or the
    // name disappear.
    m_ui->cbbNrProcesso->setEditText(numero);
    m_ui->cbbCPFCNPJAdv->setEditText(advogado);
    m_ui->cbbNomeAdv->setEditText(nome);
    // Each text is paired with its criterion's index through Opcao. The type is the combo index
    // plus one: nothing selected (-1) gives 0 and the first entry gives 1. The name is searched in
    // capitals, though the box keeps it as typed.
    TRegrasPesquisaAnexo::PesquisaProcessos(
        *m_zorv, TRegrasPesquisaAnexo::Opcao(numero, m_ui->cbbOpcaoFiltroNProcesso->currentIndex()),
        TRegrasPesquisaAnexo::Opcao(advogado, m_ui->cbbOpcaoFiltroCPFCNPJAdv->currentIndex()),
        TRegrasPesquisaAnexo::Opcao(nome, m_ui->cbbOpcaoFiltroNomeAdv->currentIndex()), numero,
        m_ui->cmbTipoProcesso->currentIndex() + 1, TRegrasPesquisaAnexo::FiltroCpfCnpjAdvogado(advogado),
        nome.toUpper(),
        [&](int fonte, const QString& nr, int tipo, const QString& tipoAdv, const QString& nrAdv,
            const QString& nmAdv) {
            // The cells follow the order of Coluna. The type and the key are stored as decimal
            // text in the hidden columns, and the key is turned back into a number when the row is
            // chosen.
            m_processos->appendRow({Celula(nr), Celula(TRegrasPesquisaAnexo::Justica(tipo)),
                                    Celula(TRegrasPesquisaAnexo::NumeroAdvogado(tipoAdv, nrAdv), true),
                                    Celula(nmAdv), Celula(QString::number(tipo)),
                                    Celula(QString::number(fonte))});
        });
    const bool linhas = m_processos->rowCount() > 0;
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, linhas);
    if (!linhas) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                             TErro::BotaoOk, 0);
        return;
    }
    // Making the first row current lets the user position at once, without clicking in the grid.
    m_ui->grdDbgZorvItem->setCurrentIndex(m_processos->index(0, 0));
}

// Clears the texts, the type and the results, but leaves the three criteria combos as the user set
// them.
void TfrmPesquisarProcesso::btnTbLimparClick() {
    m_processos->removeRows(0, m_processos->rowCount());
    m_ui->cbbNrProcesso->setEditText(QString());
    m_ui->cbbCPFCNPJAdv->setEditText(QString());
    m_ui->cbbNomeAdv->setEditText(QString());
    m_ui->cmbTipoProcesso->setCurrentIndex(-1);
    AspectoPosicionar(m_ui->Panel6, m_ui->btnTbLocalizar, m_ui->TbLocalizarInativo, false);
}

// Serves both the button and the double click. It does not close the dialog, so several rows can
// be visited in turn.
void TfrmPesquisarProcesso::btnTbLocalizarClick() {
    if (m_processos->rowCount() == 0 || !AoEscolher)
        return;
    int linha = m_ui->grdDbgZorvItem->currentIndex().row();
    // With rows present but none current, the first one is taken.
    if (linha < 0)
        linha = 0;
    AoEscolher(m_processos->index(linha, FonteDK).data().toInt());
}

} // namespace zorv
