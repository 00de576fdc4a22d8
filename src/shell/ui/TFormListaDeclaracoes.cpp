/*
 * Gives the declaration dialogs a common body: three filter edits above a grid, a search by typed
 * letters and an OK button with two looks. A change in an edit goes through FiltroAlterado to the
 * list model, which says whether the rows changed, and the current row and OK follow. Keys are
 * caught by an event filter on the dialog and its child widgets; letters collect in m_busca and
 * Timer1 polls it until there is a prefix to look up. Derived dialogs supply Confirma and may add
 * controls, so the filter is installed on show.
 */
#include "shell/ui/TFormListaDeclaracoes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "shell/TEscolhaDeclaracao.h"
#include "shell/ui/TfrmAguarde.h"
#include "ui_TFormListaDeclaracoes.h"
#include "widgets/PaletaEditor.h"
#include "widgets/SituacaoDeclaracao.h"

namespace zorv {

namespace {

// Bold black text on the current row and the status pictures (1 written for
// delivery, 2 transmitted).
class DelegadoLista : public QStyledItemDelegate {
public:
    // The grid is also the delegate's parent and so deletes it; a view does not own its delegate.
    DelegadoLista(QTableView* grade, bool negrito)
        : QStyledItemDelegate(grade), m_grade(grade), m_negrito(negrito) {}

    // The base paint fills the option from the model again, so a font or text colour supplied by
    // the model can override the ones set here. Both text roles are changed because the current
    // row may be drawn selected or not.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        if (m_negrito && m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            o.palette.setColor(QPalette::Text, paleta::TextoForte);
            o.palette.setColor(QPalette::HighlightedText, paleta::TextoForte);
        }
        QStyledItemDelegate::paint(p, o, indice);
        const int situacao = indice.data(TListaDeclaracoes::PapelSituacao).toInt();
        if (indice.column() == ColunaSituacao(indice))
            DesenhaSituacaoDeclaracao(p, o.rect, situacao);
    }

private:
    // The status column is the one whose header is a single space, so that header text must stay
    // as it is. Without such a column the result is -1, which matches no cell, and no picture is
    // drawn.
    static int ColunaSituacao(const QModelIndex& indice) {
        const auto* m = indice.model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral(" "))
                return c;
        return -1;
    }
    QTableView* m_grade;
    bool m_negrito;
};

} // namespace

TFormListaDeclaracoes::TFormListaDeclaracoes(QWidget* dono, std::unique_ptr<TListaDeclaracoes> lista,
                                             const Nomes& nomes, const Opcoes& opcoes)
    : QDialog(dono), m_ui(std::make_unique<Ui::TFormListaDeclaracoes>()), m_lista(std::move(lista)),
      m_opcoes(opcoes) {
    // The unique_ptr is the sole owner; a QObject parent would delete the list a second time.
    m_lista->setParent(nullptr);
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    paleta::AplicaPixels(this);
    Nomeia(nomes);
    m_ui->edtCPFCNPJ->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_ui->edtNome->SetTipoDeDado(TTipoDeDado::AlfaNumerico);
    m_ui->edtAnoCalendario->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    for (QLineEdit* e : {m_ui->edtCPFCNPJ, m_ui->edtNome, m_ui->edtAnoCalendario})
        connect(e, &QLineEdit::textChanged, this, &TFormListaDeclaracoes::FiltroAlterado);
    const int largura = fontMetrics().averageCharWidth();
    // Sized in average characters: at 7 pixels each, this edit gets at least 112, enough for the
    // 14 digits of a CNPJ, and the year at most 63.
    m_ui->edtCPFCNPJ->setMinimumWidth(largura * 16);
    m_ui->edtAnoCalendario->setMaximumWidth(largura * 9);

    QTableView* grade = m_ui->grade;
    // setModel creates the selection model, so it must come before the connection to
    // currentRowChanged below.
    grade->setModel(m_lista.get());
    // Row height also sets the size of the legend pictures: a font 14 pixels high gives rows of 20
    // and pictures of 16.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->setItemDelegate(new DelegadoLista(grade, opcoes.negritoNaLinhaAtual));
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (opcoes.duploCliqueConfirma)
        connect(grade, &QAbstractItemView::doubleClicked, this, [this] {
            if (OkHabilitado())
                Confirma();
        });
    // The bold row follows the current one.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade->viewport(),
            qOverload<>(&QWidget::update));

    // The legend of the status pictures, beside the buttons.
    const int ladoFigura = grade->verticalHeader()->defaultSectionSize() - 4;
    m_ui->imgTransmitida->setPixmap(FiguraSituacaoDeclaracao(2, ladoFigura));
    m_ui->imgGravada->setPixmap(FiguraSituacaoDeclaracao(1, ladoFigura));
    // Fixed to the active button's size, so switching to the inactive one does not shift the
    // layout.
    m_ui->PilhaOk->setFixedSize(m_ui->ok->sizeHint());
    Colore();
    connect(m_ui->ok, &QAbstractButton::clicked, this, [this] {
        if (OkHabilitado())
            Confirma();
    });
    connect(m_ui->cancelar, &QAbstractButton::clicked, this, &QDialog::reject);

    // Left stopped here; eventFilter starts it when a typed key leaves a search pending.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFormListaDeclaracoes::TickBusca);
    // Where OK does not follow the filter, it follows the marks: at least one marked row enables
    // it.
    if (!opcoes.okSegueFiltro)
        connect(m_lista.get(), &TListaDeclaracoes::MarcasAlteradas, this,
                [this] { SetOkHabilitado(m_lista->QuantidadeMarcada() > 0); });
}

// m_lista is destroyed with the members, before the base class deletes the child grid, so the grid
// must let go of it first.
TFormListaDeclaracoes::~TFormListaDeclaracoes() {
    m_ui->grade->setModel(nullptr);
}

void TFormListaDeclaracoes::Nomeia(const Nomes& nomes) {
    // The dialogs share one form; each keeps its own names for these.
    m_ui->grade->setObjectName(nomes.grade);
    m_ui->ok->setObjectName(nomes.ok);
    m_ui->okInativo->setObjectName(nomes.okInativo);
    m_ui->cancelar->setObjectName(nomes.cancelar);
    if (!nomes.painelOk.isEmpty())
        m_ui->painelOk->setObjectName(nomes.painelOk);
    if (!nomes.painelOkInativo.isEmpty())
        m_ui->painelOkInativo->setObjectName(nomes.painelOkInativo);
}

void TFormListaDeclaracoes::Colore() {
    QPalette p = palette();
    p.setColor(QPalette::Window, paleta::Fundo);
    p.setColor(QPalette::WindowText, paleta::Texto);
    setPalette(p);
    QPalette pg = m_ui->grade->palette();
    pg.setColor(QPalette::Base, paleta::Painel);
    pg.setColor(QPalette::Text, paleta::Texto);
    pg.setColor(QPalette::Highlight, paleta::GradeTitulo);
    pg.setColor(QPalette::HighlightedText, paleta::TextoForte);
    m_ui->grade->setPalette(pg);
    // The grid line colour has no palette role, so it is set by style sheet.
    m_ui->grade->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; }").arg(paleta::Contorno.name(QColor::HexRgb)));
}

QTableView* TFormListaDeclaracoes::Grade() const {
    return m_ui->grade;
}

QBoxLayout* TFormListaDeclaracoes::Topo() const {
    return m_ui->topo;
}

TZorvCustomEdit* TFormListaDeclaracoes::FiltroNi() const {
    return m_ui->edtCPFCNPJ;
}

void TFormListaDeclaracoes::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Done on show and not in the constructor, so that controls added by a derived dialog's
    // constructor are watched too.
    VigiaTeclas(this);
    // Widths in characters, as the columns give them; the name takes what is left.
    const int largura = m_ui->grade->fontMetrics().averageCharWidth();
    // A column is capped at 20 characters plus 12 pixels: with 7-pixel characters, a width of 30
    // gives 152 and one of 8 gives 68.
    for (int c = 0; c < m_lista->columnCount(); ++c) {
        const auto& coluna = m_lista->ColunaLista(c);
        if (coluna.campo == TListaDeclaracoes::Campo::Nome)
            m_ui->grade->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        else
            m_ui->grade->setColumnWidth(c, qMin(coluna.largura, 20) * largura + 12);
    }
}

// Covers child widgets at every depth. Removing the filter first keeps one per widget however
// often the dialog is shown. The viewport is left out because the grid itself holds the focus and
// gets the keys.
void TFormListaDeclaracoes::VigiaTeclas(QWidget* w) {
    w->removeEventFilter(this);
    w->installEventFilter(this);
    for (QWidget* filho : w->findChildren<QWidget*>())
        if (filho != m_ui->grade->viewport()) {
            filho->removeEventFilter(this);
            filho->installEventFilter(this);
        }
}

// The visible page of PilhaOk is the state itself, with no separate flag: page 0 is the active
// button, page 1 the inactive one.
bool TFormListaDeclaracoes::OkHabilitado() const {
    return m_ui->PilhaOk->currentIndex() == 0;
}

void TFormListaDeclaracoes::SetOkHabilitado(bool habilitado) {
    m_ui->PilhaOk->setCurrentIndex(habilitado ? 0 : 1);
}

// Replaces the whole search object, so letters already typed are lost.
void TFormListaDeclaracoes::SetRelogio(TBuscaDigitada::Relogio relogio) {
    m_busca = TBuscaDigitada(std::move(relogio));
}

int TFormListaDeclaracoes::LinhaAtual() const {
    return m_ui->grade->currentIndex().isValid() ? m_ui->grade->currentIndex().row() : -1;
}

// Rows out of range are ignored, which makes SetLinhaAtual(0) harmless on an empty list. Column 1
// becomes current when it exists, otherwise column 0.
void TFormListaDeclaracoes::SetLinhaAtual(int linha) {
    if (linha < 0 || linha >= m_lista->Quantidade())
        return;
    m_ui->grade->setCurrentIndex(m_lista->index(linha, m_lista->columnCount() > 1 ? 1 : 0));
    m_ui->grade->scrollTo(m_ui->grade->currentIndex());
}

void TFormListaDeclaracoes::HabilitaLista(bool habilitada) {
    for (QWidget* w : {static_cast<QWidget*>(m_ui->edtCPFCNPJ), static_cast<QWidget*>(m_ui->edtNome),
                       static_cast<QWidget*>(m_ui->edtAnoCalendario), static_cast<QWidget*>(m_ui->grade)})
        w->setEnabled(habilitada);
    QPalette pg = m_ui->grade->palette();
    pg.setColor(QPalette::Text,
                habilitada ? paleta::TextoForte : palette().color(QPalette::Disabled, QPalette::Text));
    m_ui->grade->setPalette(pg);
    // The mode is set before a row is selected, since NoSelection would refuse it. Clearing the
    // selection keeps the current index, which is how the same row is selected again on enabling.
    m_ui->grade->setSelectionMode(habilitada ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::NoSelection);
    if (habilitada && LinhaAtual() >= 0)
        m_ui->grade->selectRow(LinhaAtual());
    else if (!habilitada)
        m_ui->grade->clearSelection();
}

// The focused edit tells Filtra which field is being typed; a change made by code with the focus
// elsewhere passes Nenhum.
void TFormListaDeclaracoes::FiltroAlterado() {
    FocoFiltro foco = FocoFiltro::Nenhum;
    if (m_ui->edtCPFCNPJ->hasFocus())
        foco = FocoFiltro::Ni;
    else if (m_ui->edtNome->hasFocus())
        foco = FocoFiltro::Nome;
    else if (m_ui->edtAnoCalendario->hasFocus())
        foco = FocoFiltro::Ano;
    // Enabled before filtering, so a list left as it was keeps OK on; only Restaurada turns it off
    // again below.
    if (m_opcoes.okSegueFiltro)
        SetOkHabilitado(true);
    const TFiltroLista filtro{m_ui->edtCPFCNPJ->text(), m_ui->edtNome->text(),
                              m_ui->edtAnoCalendario->text()};
    m_ui->grade->setUpdatesEnabled(false);
    const auto resultado = m_lista->Filtra(filtro, foco);
    m_ui->grade->setUpdatesEnabled(true);
    if (resultado == TListaDeclaracoes::Resultado::Mantida)
        return;
    SetLinhaAtual(0);
    if (resultado == TListaDeclaracoes::Resultado::Restaurada && m_opcoes.okSegueFiltro)
        SetOkHabilitado(false);
}

// On success the wait window stays open and the caller has to close it; the cursor is restored
// either way.
bool TFormListaDeclaracoes::CarregaLinhaAtual(TZorv& zorv, TColecaoZorv& colecao) {
    const int linha = LinhaAtual();
    if (linha < 0)
        return false;
    MostraAguarde(parentWidget());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool carregou = TEscolhaDeclaracao::Carrega(m_lista->Linha(linha), zorv, colecao);
    QApplication::restoreOverrideCursor();
    if (!carregou)
        FechaAguarde();
    return carregou;
}

// With the grid disabled, the timer keeps running and the pending letters wait. Once Verifica
// yields a text the timer stops, and if no row has that prefix the current one stays.
void TFormListaDeclaracoes::TickBusca() {
    if (!m_busca.Pendente()) {
        Timer1->stop();
        return;
    }
    if (!m_ui->grade->isEnabled())
        return;
    if (const auto texto = m_busca.Verifica()) {
        Timer1->stop();
        const int linha = m_lista->LocalizaPrefixo(*texto);
        if (linha >= 0)
            SetLinhaAtual(linha);
    }
}

bool TFormListaDeclaracoes::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return QDialog::eventFilter(objeto, evento);
    auto* w = static_cast<QWidget*>(objeto);
    // A key not taken goes up to the parents: act where it was delivered.
    QWidget* foco = QApplication::focusWidget();
    // An unaccepted key climbs to the parents, whose filters see it too; without this test one
    // letter could enter the search several times. Widgets belonging to another window are left
    // alone.
    if (w->window() != this || (foco && foco != w && w->isAncestorOf(foco)))
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // The key is consumed even while OK is disabled, so QDialog cannot press a default button
        // with it.
        if (OkHabilitado())
            Confirma();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    const bool alimenta = m_opcoes.busca == Busca::Tudo ||
                          (m_opcoes.busca == Busca::Grade && qobject_cast<TZorvCustomEdit*>(w) == nullptr);
    // Arrows and modifier keys carry no text and are skipped. A letter used here still goes on to
    // its widget, so in Tudo mode an edit both filters and searches.
    if (alimenta && !tecla->text().isEmpty()) {
        for (QChar c : tecla->text())
            m_busca.Tecla(c);
        if (m_busca.Pendente())
            Timer1->start();
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zorv
