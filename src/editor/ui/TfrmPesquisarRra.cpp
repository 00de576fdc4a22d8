/*
 * Searches the items of accumulated income in one of two modes, court or declarant, and passes the
 * chosen item's id to a callback. Executa has TRegrasRra check the criteria and build the query,
 * runs it into m_linhas, and Mostra copies those rows to the grid. Localiza uses the grid's row
 * number as an index into m_linhas, so both must change together. The mode is fixed at
 * construction; it sets the captions, goes into the criteria and selects the object code handed
 * back.
 */
#include "editor/ui/TfrmPesquisarRra.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableWidget>

#include "model/CodigoObjeto.h"
#include "model/TErro.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TZorvButton.h"
#include "ui_TfrmPesquisarRra.h"

namespace zorv {

namespace {

// One title for each grid column, in the order in which Mostra fills the cells. The third is
// replaced by the caption of Label1, which depends on the mode.
const char* const kTitulos[] = {"CPF", "Nome", "Processo/Requerimento", "CPF/CNPJ", "Nome/Nome empresarial"};
// Column widths in average characters, parallel to kTitulos; both need five entries because the
// constructor's loop reads five.
const int kLarguras[] = {13, 35, 22, 16, 35};

} // namespace

TfrmPesquisarRra::TfrmPesquisarRra(bool justica, Posiciona posiciona, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisarRra>()), m_modo(justica ? 1 : 0),
      m_posiciona(std::move(posiciona)) {
    m_ui->setupUi(this);
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::PintaFundo(m_ui->pnlArgumentos, paleta::Painel);
    paleta::AplicaEstilo(this);
    if (m_modo == 1) {
        setWindowTitle(QStringLiteral("Pesquisar beneficiário/processo/advogado/escritório de advocacias de "
                                      "rendimentos recebidos acumuladamente"));
        m_ui->Label1->setText(QStringLiteral("Processo"));
    } else {
        setWindowTitle(QStringLiteral("Pesquisar beneficiário de rendimentos recebidos acumuladamente"));
        m_ui->Label1->setText(QStringLiteral("Processo/Requerimento"));
    }
    // Boxes of the same kind share a section name: both CPF/CNPJ boxes use one, both name boxes
    // another.
    m_ui->cbbCPF->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->cbbNome->SetSecao(QStringLiteral("PesquisasNome"));
    m_ui->cbbProcesso->SetSecao(QStringLiteral("PesquisasProcesso"));
    m_ui->cbbNIAdv->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->cbbNomeAdv->SetSecao(QStringLiteral("PesquisasNome"));

    QTableWidget* g = m_ui->gridResultado;
    g->setColumnCount(5);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    const int largura = fontMetrics().averageCharWidth();
    for (int i = 0; i < 5; ++i) {
        g->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(kTitulos[i])));
        // Eight pixels are added to each width: at 7 pixels a character, the CPF column gets 13 *
        // 7 + 8 = 99.
        g->setColumnWidth(i, kLarguras[i] * largura + 8);
    }
    // Must follow the loop, which creates the header items; before it, horizontalHeaderItem would
    // return null.
    g->horizontalHeaderItem(2)->setText(m_ui->Label1->text());
    {
        QPalette p = g->palette();
        p.setColor(QPalette::Base, paleta::GradeLinhaA);
        p.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
        g->setPalette(p);
        g->horizontalHeader()->setStyleSheet(paleta::EstiloTituloGrade());
    }

    connect(m_ui->btnTbExecutar, &QAbstractButton::clicked, this, &TfrmPesquisarRra::Executa);
    connect(m_ui->btnlimpar, &QAbstractButton::clicked, this, &TfrmPesquisarRra::Limpa);
    connect(m_ui->btnTbLocalizar, &QAbstractButton::clicked, this, &TfrmPesquisarRra::Localiza);
    // The signal's row and column are ignored, since Localiza reads the current row.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_ui->btnTbLocalizar->isEnabled())
            Localiza();
    });
    // Ties a key to a member function without going through its button. Ctrl+K therefore works
    // with the button disabled, and Localiza repeats that test itself.
    auto atalho = [this](const char* tecla, void (TfrmPesquisarRra::*acao)()) {
        connect(new QShortcut(QKeySequence(QString::fromLatin1(tecla)), this), &QShortcut::activated, this,
                acao);
    };
    atalho("Ctrl+J", &TfrmPesquisarRra::Executa);
    atalho("Ctrl+H", &TfrmPesquisarRra::Limpa);
    atalho("Ctrl+K", &TfrmPesquisarRra::Localiza);
    // The dialog starts in the same state that the clear button gives. This comes last because
    // Limpa works on the boxes and the grid set up above.
    Limpa();
}

TfrmPesquisarRra::~TfrmPesquisarRra() = default;

// The dialog lives on the stack and exec() blocks until it is closed, so whatever the callback
// captures must last that long.
void TfrmPesquisarRra::Exibe(bool justica, Posiciona posiciona) {
    TfrmPesquisarRra dialogo(justica, std::move(posiciona));
    dialogo.exec();
}

// Clears the criteria and also the results, unlike a search that is refused, which leaves the last
// result on show.
void TfrmPesquisarRra::Limpa() {
    for (QComboBox* c : {static_cast<QComboBox*>(m_ui->cbbNome), static_cast<QComboBox*>(m_ui->cbbCPF),
                         static_cast<QComboBox*>(m_ui->cbbProcesso),
                         static_cast<QComboBox*>(m_ui->cbbNomeAdv), static_cast<QComboBox*>(m_ui->cbbNIAdv)})
        c->setEditText(QString());
    // Both name criteria go back to the second entry of their lists, both number criteria to the
    // first.
    m_ui->cbbCriterioNome->setCurrentIndex(1);
    m_ui->cbbCriterioNomeAdv->setCurrentIndex(1);
    m_ui->cbbCriterioCPF->setCurrentIndex(0);
    m_ui->cbbCriterioNIAdv->setCurrentIndex(0);
    m_ui->btnTbLocalizar->setEnabled(false);
    // The rows and the grid are emptied together, so no grid row is left pointing past the end of
    // m_linhas.
    m_linhas.clear();
    m_ui->gridResultado->setRowCount(0);
    m_ui->cbbCPF->setFocus();
}

void TfrmPesquisarRra::Executa() {
    TCriteriosPesquisaRra c;
    c.modo = m_modo;
    c.cpf = m_ui->cbbCPF->currentText().trimmed();
    c.regraCpf = m_ui->cbbCriterioCPF->currentIndex();
    c.nome = m_ui->cbbNome->currentText().trimmed();
    c.regraNome = m_ui->cbbCriterioNome->currentIndex();
    c.processo = m_ui->cbbProcesso->currentText().trimmed();
    c.niAdvogado = m_ui->cbbNIAdv->currentText().trimmed();
    c.regraNiAdvogado = m_ui->cbbCriterioNIAdv->currentIndex();
    c.nomeAdvogado = m_ui->cbbNomeAdv->currentText().trimmed();
    c.regraNomeAdvogado = m_ui->cbbCriterioNomeAdv->currentIndex();
    TConsultaRraMontada consulta;
    // The query is built before anything is changed: if the criteria are refused, the history, the
    // rows and the grid stay as they were.
    try {
        consulta = TRegrasRra::MontaPesquisa(c);
    } catch (const TErro& e) {
        // An invalid complete number: nothing runs.
        e.Exibe();
        return;
    }
    // The texts enter the history only once the criteria have been accepted.
    for (TComboHistorico* h :
         {m_ui->cbbCPF, m_ui->cbbNome, m_ui->cbbProcesso, m_ui->cbbNIAdv, m_ui->cbbNomeAdv})
        h->Registra(h->currentText());
    // The dialog takes no input while the query runs, so a second search or a choice cannot touch
    // m_linhas meanwhile.
    setEnabled(false);
    const bool ok = TRegrasRra::ExecutaPesquisa(consulta, m_linhas);
    setEnabled(true);
    // A failed query may have left some rows behind; they are dropped so that a partial result is
    // not shown.
    if (!ok)
        m_linhas.clear();
    Mostra();
    m_ui->btnTbLocalizar->setEnabled(!m_linhas.empty());
    // The message is for a query that ran and found nothing; after a failure it would mislead, so
    // none is given here.
    if (ok && m_linhas.empty())
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                             TErro::BotaoOk, 0);
}

// Redraws the grid from m_linhas, one row for each entry in the same order. setItem replaces and
// deletes any earlier item, so the grid need not be emptied first.
void TfrmPesquisarRra::Mostra() {
    QTableWidget* g = m_ui->gridResultado;
    g->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TLinhaPesquisaRra& l = m_linhas[std::size_t(i)];
        const QString textos[] = {l.cpf, l.nome, l.processo, l.niAdvogado, l.nomeAdvogado};
        for (int k = 0; k < 5; ++k)
            g->setItem(i, k, new QTableWidgetItem(textos[k]));
    }
    g->horizontalHeaderItem(2)->setText(m_ui->Label1->text());
    // Selecting the first row also makes it current, which is what Localiza reads.
    if (!m_linhas.empty())
        g->selectRow(0);
}

void TfrmPesquisarRra::Localiza() {
    const int linha = m_ui->gridResultado->currentRow();
    // The button's state is tested for the sake of the shortcut; the range test covers a grid with
    // no current row, which gives -1.
    if (!m_ui->btnTbLocalizar->isEnabled() || linha < 0 || linha >= int(m_linhas.size()))
        return;
    // The id goes out as text, with "-1" as the field and the object code of the page that matches
    // the mode.
    if (m_posiciona)
        m_posiciona(QString::number(m_linhas[std::size_t(linha)].id), QStringLiteral("-1"),
                    m_modo == 1 ? Obj::RraJustica : Obj::RraDeclarante);
}

} // namespace zorv
