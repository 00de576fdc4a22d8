/*
 * Two dialogs that search lists already in memory, one for health plan operators and one for
 * holders. Each constructor loads the whole list into a model, and a filter between model and grid
 * decides which rows show. Executar gives the filter a rule made from the boxes, Limpar takes the
 * rule away, and Posicionar passes the Id of the chosen row to the callback and closes the dialog.
 * Model row n always stands for element n of the vector, so a grid row must be mapped back through
 * the filter before it is used as an index.
 */
#include "editor/ui/TfrmPesquisarPlanoSaude.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include "model/TErro.h"
#include "widgets/PaletaEditor.h"
#include "ui_TfrmPesquisarPlanoSaude.h"
#include "ui_TfrmPesquisarPlanoSaudeTitular.h"

namespace zorv {

/// The rows that pass the boxes; none until a search runs.
class TFiltroPlanoSaude : public QSortFilterProxyModel {
public:
    using Regra = std::function<bool(int linha)>;
    explicit TFiltroPlanoSaude(QObject* parent) : QSortFilterProxyModel(parent) {}
    // Replaces the rule and filters again at once, so the row count is already right when this
    // returns. An empty rule hides everything.
    void Aplica(Regra regra) {
        m_regra = std::move(regra);
        invalidateFilter();
    }

protected:
    // The row number is that of the source model, not of the grid, so a rule can index the
    // dialog's vector with it. The test of m_regra comes first because calling an empty
    // std::function throws.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override { return m_regra && m_regra(linha); }

private:
    Regra m_regra;
};

namespace {

void preparaGrade(QTableView* grade, QStandardItemModel* modelo, TFiltroPlanoSaude* filtro) {
    // No rule is set yet, so the grid starts empty even though the model is already full.
    filtro->setSourceModel(modelo);
    grade->setModel(filtro);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, paleta::Painel);
    p.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    grade->setPalette(p);
    grade->setAlternatingRowColors(true);
}

// The shortcuts are children of the dialog and go away with it. The connections keep their own
// copies of the functions, so callers may pass temporaries.
void atalhos(QDialog* d, const std::function<void()>& executar, const std::function<void()>& limpar,
             QPushButton* posicionar, const std::function<void()>& acao) {
    // The hints announce these keys.
    QObject::connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+J")), d), &QShortcut::activated, d,
                     executar);
    QObject::connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), d), &QShortcut::activated, d,
                     limpar);
    QObject::connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), d), &QShortcut::activated, d,
                     [posicionar, acao] {
                         // A shortcut does not go through the button and would fire even while it
                         // is disabled, so the state is tested here.
                         if (posicionar->isEnabled())
                             acao();
                     });
}

void semResultado() {
    TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                         TErro::BotaoOk, 0);
}

} // namespace

// ---- operators -----------------------------------------------------------

TfrmPesquisarPlanoSaude::TfrmPesquisarPlanoSaude(std::vector<TLinhaOperadoraPlano> operadoras,
                                                 Posiciona posiciona, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisarPlanoSaude>()),
      m_operadoras(std::move(operadoras)), m_posiciona(std::move(posiciona)) {
    m_ui->setupUi(this);
    // Accepts nothing but digits, six at most: 123456 can be typed, a seventh digit or a letter
    // cannot. An empty box is valid too.
    m_ui->edtRegistroANS->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this));
    m_modelo = new QStandardItemModel(this);
    m_modelo->setHorizontalHeaderLabels(
        {QStringLiteral("  CNPJ"), QStringLiteral("Registro ANS"), QStringLiteral(" Nome empresarial")});
    // Rows are added in vector order. Sorting or changing either side afterwards would make the
    // rules and Posicionar read the wrong operator.
    for (const TLinhaOperadoraPlano& o : m_operadoras)
        m_modelo->appendRow({new QStandardItem(FiltroPesquisaPlanoSaude::NiComDigitos(o.Cnpj)),
                             new QStandardItem(o.RegistroAns), new QStandardItem(o.Nome)});
    m_filtro = new TFiltroPlanoSaude(this);
    preparaGrade(m_ui->grdPesquisa, m_modelo, m_filtro);
    m_ui->grdPesquisa->setColumnWidth(0, 170);
    m_ui->grdPesquisa->setColumnWidth(1, 110);
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::AplicaEstilo(this);
    // There is nothing to position on until a search finds a row.
    m_ui->btnPosicionar->setEnabled(false);
    connect(m_ui->btnExecutar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaude::Executar);
    connect(m_ui->btnLimpar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaude::Limpar);
    connect(m_ui->btnPosicionar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaude::Posicionar);
    connect(m_ui->grdPesquisa, &QTableView::doubleClicked, this, [this] {
        if (Linhas() > 0)
            Posicionar();
    });
    atalhos(
        this, [this] { Executar(); }, [this] { Limpar(); }, m_ui->btnPosicionar, [this] { Posicionar(); });
}

TfrmPesquisarPlanoSaude::~TfrmPesquisarPlanoSaude() = default;

int TfrmPesquisarPlanoSaude::Linhas() const {
    // Counts the rows that pass the filter, not the operators loaded.
    return m_filtro->rowCount();
}

void TfrmPesquisarPlanoSaude::Executar() {
    const QString cnpj = m_ui->edtCNPJ->text();
    const QString ans = m_ui->edtRegistroANS->text();
    const QString nome = m_ui->edtNome->text();
    // The rule holds copies of the texts, so typing in the boxes changes nothing in the list until
    // the next Executar.
    m_filtro->Aplica([this, cnpj, ans, nome](int linha) {
        return FiltroPesquisaPlanoSaude::AtendeOperadora(m_operadoras[size_t(linha)], cnpj, ans, nome);
    });
    const bool achou = Linhas() > 0;
    m_ui->btnPosicionar->setEnabled(achou);
    if (achou)
        m_ui->grdPesquisa->selectRow(0);
    else
        semResultado();
}

void TfrmPesquisarPlanoSaude::Limpar() {
    m_ui->edtCNPJ->clear();
    m_ui->edtRegistroANS->clear();
    m_ui->edtNome->clear();
    // Without a rule the filter shows no rows, the same state as when the dialog opened.
    m_filtro->Aplica({});
    m_ui->btnPosicionar->setEnabled(false);
}

void TfrmPesquisarPlanoSaude::Posicionar() {
    const QModelIndex atual = m_ui->grdPesquisa->currentIndex();
    // Turns the grid row into a vector index, starting from the first visible row if none is
    // current. If five operators are loaded and only 2 and 4 pass, grid row 1 maps to 4. With no
    // visible rows the mapped index is invalid and its row is -1.
    const int linha = m_filtro->mapToSource(atual.isValid() ? atual : m_filtro->index(0, 0)).row();
    if (linha < 0)
        return;
    // The callback runs while the dialog is still open. The dialog then closes as accepted, even
    // when no callback was given.
    if (m_posiciona)
        m_posiciona(QString::number(m_operadoras[size_t(linha)].Id));
    accept();
}

// ---- holders -------------------------------------------------------------

TfrmPesquisarPlanoSaudeTitular::TfrmPesquisarPlanoSaudeTitular(std::vector<TLinhaTitularPlano> titulares,
                                                               Posiciona posiciona, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmPesquisarPlanoSaudeTitular>()),
      m_titulares(std::move(titulares)), m_posiciona(std::move(posiciona)) {
    m_ui->setupUi(this);
    m_modelo = new QStandardItemModel(this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("  CPF"), QStringLiteral(" Nome")});
    // As with the operators, the row order must stay equal to that of m_titulares.
    for (const TLinhaTitularPlano& t : m_titulares)
        m_modelo->appendRow(
            {new QStandardItem(FiltroPesquisaPlanoSaude::NiComDigitos(t.Cpf)), new QStandardItem(t.Nome)});
    m_filtro = new TFiltroPlanoSaude(this);
    preparaGrade(m_ui->grdPesquisa, m_modelo, m_filtro);
    m_ui->grdPesquisa->setColumnWidth(0, 170);
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::AplicaEstilo(this);
    m_ui->btnPosicionar->setEnabled(false);
    connect(m_ui->btnExecutar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaudeTitular::Executar);
    connect(m_ui->btnLimpar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaudeTitular::Limpar);
    connect(m_ui->btnPosicionar, &QPushButton::clicked, this, &TfrmPesquisarPlanoSaudeTitular::Posicionar);
    connect(m_ui->grdPesquisa, &QTableView::doubleClicked, this, [this] {
        if (Linhas() > 0)
            Posicionar();
    });
    atalhos(
        this, [this] { Executar(); }, [this] { Limpar(); }, m_ui->btnPosicionar, [this] { Posicionar(); });
}

TfrmPesquisarPlanoSaudeTitular::~TfrmPesquisarPlanoSaudeTitular() = default;

// An operator id of 0 shows nothing and never calls the callback. The id is not used for anything
// else: the holders are listed as received, so a selection by operator is up to the caller.
void TfrmPesquisarPlanoSaudeTitular::Executa(std::vector<TLinhaTitularPlano> titulares, qint32 idOperadora,
                                             Posiciona posiciona, QWidget* parent) {
    if (idOperadora == 0)
        return;
    TfrmPesquisarPlanoSaudeTitular d(std::move(titulares), std::move(posiciona), parent);
    // exec blocks until the dialog closes, which is why it can live on the stack.
    d.exec();
}

int TfrmPesquisarPlanoSaudeTitular::Linhas() const {
    return m_filtro->rowCount();
}

void TfrmPesquisarPlanoSaudeTitular::Executar() {
    const QString cpf = m_ui->edtCPF->text();
    const QString nome = m_ui->edtNome->text();
    // The same scheme as for the operators: copies of the texts, tested against the holder at the
    // source row.
    m_filtro->Aplica([this, cpf, nome](int linha) {
        return FiltroPesquisaPlanoSaude::AtendeTitular(m_titulares[size_t(linha)], cpf, nome);
    });
    const bool achou = Linhas() > 0;
    m_ui->btnPosicionar->setEnabled(achou);
    if (achou)
        m_ui->grdPesquisa->selectRow(0);
    else
        semResultado();
}

void TfrmPesquisarPlanoSaudeTitular::Limpar() {
    m_ui->edtCPF->clear();
    m_ui->edtNome->clear();
    // Hides the rows without unloading them; the next Executar filters the same holders again.
    m_filtro->Aplica({});
    m_ui->btnPosicionar->setEnabled(false);
}

void TfrmPesquisarPlanoSaudeTitular::Posicionar() {
    const QModelIndex atual = m_ui->grdPesquisa->currentIndex();
    // Maps through the filter as the operator dialog does, since m_titulares follows the model's
    // rows and not the grid's.
    const int linha = m_filtro->mapToSource(atual.isValid() ? atual : m_filtro->index(0, 0)).row();
    if (linha < 0)
        return;
    if (m_posiciona)
        m_posiciona(QString::number(m_titulares[size_t(linha)].Id));
    accept();
}

} // namespace zorv
