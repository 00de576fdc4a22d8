/*
 * Runs the beneficiary search: the typed number, name and code become a TCriteriosPesquisa,
 * m_logica executes it, and the rows it holds are copied to the grid. The rows sit in m_modelo and
 * the grid sees them through m_ordem, so a grid row must pass through LinhaAtual before it indexes
 * the result. Inicializa comes before any search, with the mode and the selection flag already
 * set, since they decide which columns and controls show. Keys and focus changes of the fields
 * pass through eventFilter, which applies the shortcuts, the digit rules and the number's mask.
 */
#include "shell/ui/TFrPesquisarZorv.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include "model/TErro.h"
#include "model/TNi.h"
#include "model/TNiContribuinte.h"
#include "model/Util.h"
#include "shell/TModeloPesquisa.h"
#include "ui_TFrPesquisarZorv.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TFiltroEdicao.h"
#include "widgets/TZorvLookupCombo.h"

namespace zorv {

namespace {

// A number typed or pasted holds this many digits at most (a CNPJ).
constexpr int kDigitosNi = 14;

// A whole number still unmasked: 11 or 14 digits. A masked CPF also has 14
// characters, and masking it again as a CNPJ would scramble it.
bool numeroParaMascarar(const QString& texto) {
    return (texto.size() == 11 || texto.size() == 14) && SoDigitos(texto);
}

// Alternate rows by record number; the current row's text black and bold.
class DelegadoLinhas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The selected flag is read first and then removed, so the style paints no highlight of its
    // own over the row colour. The row is the grid's, after sorting, so the stripes keep
    // alternating whatever the order.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opcao, index);
        const bool atual = opcao->state & QStyle::State_Selected;
        opcao->backgroundBrush = (index.row() % 2 == 0) ? paleta::GradeLinhaA : paleta::GradeLinhaB;
        opcao->state &= ~QStyle::State_Selected;
        opcao->palette.setColor(QPalette::Text, atual ? paleta::TextoForte : paleta::Texto);
        opcao->font.setBold(atual);
    }
};

} // namespace

// Both models must exist before Monta, which gives m_ordem to the grid and sets a title on
// m_modelo. The frame is their parent and deletes them.
TFrPesquisarZorv::TFrPesquisarZorv(QWidget* parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TFrPesquisarZorv>()) {
    m_modelo = new TModeloPesquisa(this);
    m_ordem = new TOrdemPesquisa(this);
    m_ordem->setSourceModel(m_modelo);
    Monta();
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TFrPesquisarZorv::~TFrPesquisarZorv() = default;

void TFrPesquisarZorv::Monta() {
    m_ui->setupUi(this);
    paleta::AplicaPixels(this);
    const auto cor = [](const QColor& c) { return c.name(QColor::HexRgb); };
    setStyleSheet(QStringLiteral("QFrame#FrPesquisarZorv { background: %1; }"
                                 "QFrame#PaCriterios { background: %2; border: 1px solid %3; }"
                                 "QLabel { color: %4; background: transparent; }"
                                 "QTableView#DbgZorvItem { background: %5; gridline-color: %5; color: %4; }"
                                 "QTableView#DbgZorvItem QHeaderView::section { background: %6; color: %7;"
                                 " border: 1px solid %5; padding: 2px; }"
                                 "QPushButton { color: %8; } QPushButton:disabled { color: %9; }")
                      .arg(cor(paleta::Fundo), cor(paleta::Painel), cor(paleta::Contorno), cor(paleta::Texto),
                           cor(paleta::GradeLinhaB), cor(paleta::GradeTitulo), cor(paleta::Claro),
                           cor(paleta::Acao), cor(paleta::Inativo)));

    QLineEdit* numero = m_ui->DbcbCPFCNPJ->lineEdit();
    // The limit has to leave room for the punctuation, so it would also let 18 bare digits in;
    // TeclaDoNumero holds them to 14.
    numero->setMaxLength(18); // the masked CNPJ
    // The context menu and dropped text would change the number without a key press, past the
    // checks in eventFilter.
    numero->setContextMenuPolicy(Qt::NoContextMenu);
    numero->setAcceptDrops(false);
    m_ui->CbCriteriosCPFCNPJ->addItems(TPesquisaBeneficiario::RegrasNumero());
    m_ui->DbcbNome->lineEdit()->setMaxLength(150); // the column's width
    TZorvLookupCombo* codigo = m_ui->DblcCodRet;
    codigo->SetColunas({QStringLiteral(" Cód."), QStringLiteral("Descrição")}, {5, 60});
    codigo->SetLinhasVisiveis(12);
    codigo->SetMaxLength(4);
    // Codes are digits; nothing else reaches the statement's parameter.
    codigo->SetFiltroTeclas([](QChar c) { return c >= u'0' && c <= u'9'; });

    QTableView* grade = m_ui->DbgZorvItem;
    grade->setModel(m_ordem);
    // The view does not own its delegate, so the grid is also made its parent.
    grade->setItemDelegate(new DelegadoLinhas(grade));
    grade->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grade->horizontalHeader()->setSectionsClickable(true);

    connect(m_ui->Executar, &QPushButton::clicked, this, &TFrPesquisarZorv::ExecutarClick);
    connect(m_ui->TbLimpar, &QPushButton::clicked, this, &TFrPesquisarZorv::TbLimparClick);
    connect(m_ui->TbLocalizar, &QPushButton::clicked, this, &TFrPesquisarZorv::TbLocalizarClick);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { m_ordem->Ordena(coluna); });
    // In selection mode TbLocalizarClick returns at once and the host's callback alone handles the
    // choice. The callback may be unset, and calling an empty std::function would throw.
    connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        TbLocalizarClick();
        if (OnGridDblClick)
            OnGridDblClick();
    });

    // Each editable combo is watched together with its edit, because either of the two can receive
    // the key or focus event.
    for (QObject* o : std::initializer_list<QObject*>{
             numero, m_ui->DbcbCPFCNPJ, m_ui->CbCriteriosCPFCNPJ, m_ui->DbcbNome->lineEdit(), m_ui->DbcbNome,
             m_ui->CbCriteriosNome, codigo->lineEdit(), codigo, grade})
        o->installEventFilter(this);
    AjustaColunas();
}

// Runs once from Monta and again from each Inicializa, because the visible columns and the NiFonte
// title depend on the mode and on the state of m_logica.
void TFrPesquisarZorv::AjustaColunas() {
    for (int c = TModeloPesquisa::EFonteDk; c < TModeloPesquisa::QuantidadeColunas; ++c)
        m_ui->DbgZorvItem->setColumnHidden(c, true);
    m_ui->DbgZorvItem->setColumnHidden(TModeloPesquisa::TribTribu, !m_logica.CodigoVisivel());
    m_ui->DbgZorvItem->setColumnHidden(TModeloPesquisa::NiFonte, !m_logica.NiFonteVisivel());
    m_ui->DbgZorvItem->setColumnHidden(TModeloPesquisa::Origem, !m_logica.OrigemVisivel());
    m_modelo->SetTituloNiFonte(TPesquisaBeneficiario::TituloNiFonte(m_modo));
    // Widths in characters; the name takes what is left.
    const int caractere = QFontMetrics(m_ui->DbgZorvItem->font()).horizontalAdvance(QLatin1Char('0'));
    m_ui->DbgZorvItem->setColumnWidth(TModeloPesquisa::TribTribu, caractere * 6);
    m_ui->DbgZorvItem->setColumnWidth(TModeloPesquisa::CpfCnpj, caractere * 17);
    m_ui->DbgZorvItem->setColumnWidth(TModeloPesquisa::NiFonte, caractere * 21);
    // The longest origin whole.
    m_ui->DbgZorvItem->setColumnWidth(
        TModeloPesquisa::Origem,
        QFontMetrics(m_ui->DbgZorvItem->font()).horizontalAdvance(QStringLiteral("RRA PROC")) +
            caractere * 2);
    QHeaderView* titulos = m_ui->DbgZorvItem->horizontalHeader();
    titulos->setStretchLastSection(false);
    // With a digit 7 pixels wide no column goes below 35, which also keeps the stretched name
    // column from vanishing in a narrow window.
    titulos->setMinimumSectionSize(caractere * 5);
    titulos->setSectionResizeMode(TModeloPesquisa::NmNmEmpr, QHeaderView::Stretch);
    m_ui->DbgZorvItem->setColumnWidth(TModeloPesquisa::NmNmEmpr, caractere * m_logica.LarguraNome() / 2);
}

// ---- Preparing and releasing -------------------------------------------------------------------------

void TFrPesquisarZorv::Inicializa(TZorv& zorv, const PosicionaCampoFn& aoPosicionar) {
    m_zorv = &zorv;
    m_ui->CbCriteriosCPFCNPJ->setCurrentIndex(0);
    m_ui->DbcbCPFCNPJ->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->DbcbNome->SetSecao(QStringLiteral("PesquisasNome"));
    // Selection mode passes an empty callback, so m_logica has no way to move the editor while the
    // wizard picks a beneficiary.
    m_logica.Inicializa(zorv, m_modo, m_selBeneficiario,
                        m_selBeneficiario ? PosicionaCampoFn() : aoPosicionar);
    // Has to follow m_logica.Inicializa, whose result decides the visible columns.
    AjustaColunas();
    // Outside selection mode the button waits for a search that gives rows it can locate.
    m_ui->TbLocalizar->setEnabled(m_selBeneficiario);
    m_ui->PaCodigo->setVisible(!m_selBeneficiario);
    if (!m_selBeneficiario)
        CarregaCodigos();
    FrameEnter();
}

void TFrPesquisarZorv::Inicializa(TZorv& zorv) {
    // The flag must be set before the other overload runs, as that one reads it to drop the
    // callback, hide the code panel and skip loading the codes. It stays set afterwards.
    m_selBeneficiario = true;
    Inicializa(zorv, PosicionaCampoFn());
}

// SetLinhas runs even when there is no declaration or the query fails, so codes of an earlier
// declaration do not linger in the combo.
void TFrPesquisarZorv::CarregaCodigos() {
    std::vector<TCodigoPesquisa> codigos;
    QList<QStringList> linhas;
    if (m_zorv && TConsultaPesquisaBeneficiario::ListaCodigos(*m_zorv, m_modo, codigos))
        for (const TCodigoPesquisa& c : codigos)
            linhas.append({c.codigo, c.resumo});
    m_ui->DblcCodRet->SetLinhas(linhas);
}

void TFrPesquisarZorv::FrameEnter() {
    // Refilling the combo changes its index several times; the blocker keeps those passing values
    // from reaching anything connected to it.
    const QSignalBlocker bloqueio(m_ui->CbCriteriosNome);
    m_ui->CbCriteriosNome->clear();
    m_ui->CbCriteriosNome->addItems(TPesquisaBeneficiario::RegrasNome());
    // The second name rule is the starting choice, while the number's rule starts at the first
    // one, set in Inicializa.
    m_ui->CbCriteriosNome->setCurrentIndex(1);
    m_logica.Limpa();
    m_modelo->SetLinhas({});
}

void TFrPesquisarZorv::Finaliza() {
    m_logica.Finaliza();
    // The declaration belongs to the caller. Dropping the pointer here keeps the frame from using
    // it after the host closes it.
    m_zorv = nullptr;
    m_modelo->SetLinhas({});
    m_ui->TbLocalizar->setEnabled(m_selBeneficiario);
}

// ---- Searching ------------------------------------------------------------------------------------

void TFrPesquisarZorv::ExecutarClick() {
    if (!m_logica.Inicializada())
        return;
    // Does nothing while the number has the focus, as when Enter starts the search from that
    // field.
    MascaraNumero();
    TCriteriosPesquisa c;
    c.regraNumero = m_ui->CbCriteriosCPFCNPJ->currentIndex();
    // Only the digits are searched, so a masked and an unmasked number give the same criteria.
    c.numero = ExtraiDigitosAscii(m_ui->DbcbCPFCNPJ->currentText());
    c.nome = m_ui->DbcbNome->currentText();
    c.regraNome = m_ui->CbCriteriosNome->currentIndex();
    // The code panel is hidden in selection mode, so text left in it must not narrow the search.
    c.codigo = m_selBeneficiario ? QString() : m_ui->DblcCodRet->currentText().trimmed();

    // The old rows go before the query, so a search that fails leaves an empty grid and not the
    // previous answer.
    m_modelo->SetLinhas({});
    m_ui->TbLocalizar->setEnabled(m_selBeneficiario);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Covers exceptions other than TErro too: without it they would leave the wait cursor on for
    // the whole program.
    auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    bool achou = false;
    try {
        achou = m_logica.Executa(c);
    } catch (const TErro& e) {
        // The cursor returns to normal before the error is shown. Override cursors form a stack,
        // so the guard is dismissed first; otherwise it would pop a second one, perhaps set by
        // other code.
        cursor.dismiss();
        QGuiApplication::restoreOverrideCursor();
        e.Exibe();
        RestauraJanela();
        return;
    }
    // The history keeps what was searched, the number as digits.
    const bool foco = m_ui->DbcbCPFCNPJ->lineEdit()->hasFocus();
    m_ui->DbcbCPFCNPJ->Registra(c.numero);
    // The field goes back to bare digits and is masked again unless the user is still in it. An
    // 11-digit number searched with the button thus ends up masked, while with Enter it stays as
    // digits ready for editing.
    m_ui->DbcbCPFCNPJ->setEditText(c.numero);
    if (!foco)
        MascaraNumero();
    m_ui->DbcbNome->Registra(c.nome);
    m_ui->DbcbNome->setEditText(c.nome);

    m_modelo->SetLinhas(m_logica.Linhas());
    if (achou) {
        // As a click on the code's title.
        m_ordem->Ordena(TModeloPesquisa::TribTribu);
        // The first row is the one picked or located until another is chosen.
        m_ui->DbgZorvItem->selectRow(0);
    }
    m_ui->TbLocalizar->setEnabled(m_selBeneficiario || m_logica.PodePosicionar());
    cursor.dismiss();
    QGuiApplication::restoreOverrideCursor();
    RestauraJanela();
}

// Clears the texts, the code and the result. The two rule combos keep their choice, so the next
// search uses the same rules.
void TFrPesquisarZorv::TbLimparClick() {
    m_ui->DblcCodRet->setEditText(QString());
    m_ui->DbcbCPFCNPJ->setEditText(QString());
    m_ui->DbcbNome->setEditText(QString());
    m_logica.Limpa();
    m_modelo->SetLinhas({});
    m_ui->TbLocalizar->setEnabled(m_selBeneficiario);
}

// The selection is in sorted positions and Linha expects positions of the source model, so the row
// is mapped back. If sorting moved source row 5 to the top, selecting the top row returns 5.
int TFrPesquisarZorv::LinhaAtual() const {
    const QModelIndexList selecao = m_ui->DbgZorvItem->selectionModel()->selectedRows();
    if (selecao.isEmpty())
        return -1;
    return m_ordem->mapToSource(selecao.first()).row();
}

void TFrPesquisarZorv::TbLocalizarClick() {
    // Ctrl+K, Enter and a double click arrive here without going through the button, so its
    // disabled state has to be tested again.
    if (!m_ui->TbLocalizar->isEnabled() || m_selBeneficiario || m_modelo->Quantidade() == 0)
        return;
    const int linha = LinhaAtual();
    if (linha < 0)
        return;
    // Locating may move the focus into the editor. The widget that had it is remembered and gets
    // it back, provided it can still take it.
    QWidget* ativo = window()->focusWidget();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    m_logica.Posiciona(m_modelo->Linha(linha));
    if (ativo && ativo->isEnabled() && ativo->isVisible() && ativo->focusPolicy() != Qt::NoFocus)
        ativo->setFocus(Qt::OtherFocusReason);
    RestauraJanela();
}

QString TFrPesquisarZorv::GetCpfCnpj() {
    const int linha = LinhaAtual();
    // An empty text tells the caller that no row is chosen.
    if (linha < 0)
        return {};
    return TPesquisaBeneficiario::CpfCnpj(m_modelo->Linha(linha));
}

bool TFrPesquisarZorv::ListaVazia() {
    return m_modelo->Quantidade() == 0;
}

void TFrPesquisarZorv::RestauraJanela() {
    QWidget* janela = window();
    // A frame without a host is its own window, and it is then left alone.
    if (janela && janela != this && janela->isMinimized())
        janela->showNormal();
}

// ---- Keys ---------------------------------------------------------------------------------------

void TFrPesquisarZorv::FechaListas() {
    for (QComboBox* c :
         std::initializer_list<QComboBox*>{m_ui->DbcbCPFCNPJ, m_ui->CbCriteriosCPFCNPJ, m_ui->DbcbNome,
                                           m_ui->CbCriteriosNome, m_ui->DblcCodRet})
        c->hidePopup();
}

// Keeps the rule that the number is bare digits while being edited and masked otherwise. Calling
// it again is harmless: a masked number contains punctuation and fails the test, and so does one
// of any length other than 11 or 14.
void TFrPesquisarZorv::MascaraNumero() {
    if (m_ui->DbcbCPFCNPJ->lineEdit()->hasFocus())
        return;
    QString texto = m_ui->DbcbCPFCNPJ->currentText();
    if (numeroParaMascarar(texto)) {
        TNiContribuinte::FormataNi(texto);
        m_ui->DbcbCPFCNPJ->setEditText(texto);
    }
}

// Returns true when the key was used, and eventFilter then stops it. It is asked first, so the
// shortcuts work from every watched field and from the grid. Open lists are closed before the
// action changes the fields under them.
bool TFrPesquisarZorv::AtalhoDaPesquisa(QKeyEvent* tecla) {
    if (!(tecla->modifiers() & Qt::ControlModifier))
        return false;
    switch (tecla->key()) {
    case Qt::Key_H:
        FechaListas();
        TbLimparClick();
        return true;
    case Qt::Key_J:
        FechaListas();
        ExecutarClick();
        return true;
    case Qt::Key_K:
        FechaListas();
        TbLocalizarClick();
        return true;
    default:
        return false;
    }
}

// Returns true to swallow the key. With Ctrl held, copy passes, paste passes after a check, and
// the rest is refused.
bool TFrPesquisarZorv::TeclaDoNumero(QKeyEvent* tecla) {
    if (tecla->modifiers() & Qt::ControlModifier) {
        if (tecla->key() == Qt::Key_C)
            return false;
        if (tecla->key() == Qt::Key_V) {
            // Only digits are pasted, and no more than the number holds.
            const QString colado = QApplication::clipboard()->text();
            QLineEdit* edit = m_ui->DbcbCPFCNPJ->lineEdit();
            // Pasting replaces the selection, so the selected digits count as free. With 11 digits
            // of which 3 are selected, 14 - 11 + 3 leaves 6, and a paste of 7 is refused whole,
            // not cut.
            const int restantes = kDigitosNi - int(ExtraiDigitosAscii(edit->text()).size()) +
                                  int(ExtraiDigitosAscii(edit->selectedText()).size());
            return colado.isEmpty() || !TFiltroEdicao::AceitaColagem(TTipoDeDado::ApenasNumeros, colado) ||
                   colado.size() > restantes;
        }
        return true;
    }
    const QString texto = tecla->text();
    // Arrows have no text and Backspace gives a control character; they must pass or the field
    // could not be edited.
    if (texto.isEmpty() || texto.at(0) < u' ')
        return false;
    const QChar c = texto.at(0);
    if (!(c >= u'0' && c <= u'9'))
        return true;
    QLineEdit* edit = m_ui->DbcbCPFCNPJ->lineEdit();
    // A typed digit also replaces the selection: with 14 digits it is refused, but with one of
    // them selected the count is 13 and it passes.
    return ExtraiDigitosAscii(edit->text()).size() - ExtraiDigitosAscii(edit->selectedText()).size() >=
           kDigitosNi;
}

bool TFrPesquisarZorv::eventFilter(QObject* objeto, QEvent* evento) {
    // The combo takes the focus and the keys for its edit.
    QLineEdit* edit = m_ui->DbcbCPFCNPJ->lineEdit();
    const bool numero = objeto == edit || objeto == m_ui->DbcbCPFCNPJ;
    // On entry the mask comes off, so the limits and the cursor work on plain digits. The text is
    // set only if it changed, because setText moves the cursor and drops the selection.
    if (evento->type() == QEvent::FocusIn && numero) {
        QString texto = edit->text();
        TNi::RetiraMascara(texto);
        if (texto != edit->text())
            edit->setText(texto);
    } else if (evento->type() == QEvent::FocusOut && numero) {
        // Puts the mask back on leaving. A number of another length, such as one half typed, stays
        // as it was. The event then continues to the widget, which needs it too.
        QString texto = edit->text();
        if (numeroParaMascarar(texto)) {
            TNiContribuinte::FormataNi(texto);
            edit->setText(texto);
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (AtalhoDaPesquisa(tecla))
        return true;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Has to come before the general Enter test: in the grid Enter locates the row, while in the
    // fields it starts a search. Other keys stay with the grid for moving around.
    if (objeto == m_ui->DbgZorvItem) {
        if (enter) {
            TbLocalizarClick();
            return true;
        }
        return false;
    }
    if (enter) {
        ExecutarClick();
        return true;
    }
    // The number's rule combo shares the digit test, so letters typed there do not jump between
    // the rules.
    if (numero || objeto == m_ui->CbCriteriosCPFCNPJ)
        return TeclaDoNumero(tecla);
    if (objeto == m_ui->DblcCodRet || objeto == m_ui->DblcCodRet->lineEdit()) {
        // The combo hands its keys to its edit past the edit's own filter.
        if (tecla->matches(QKeySequence::Paste))
            return !TFiltroEdicao::AceitaColagem(TTipoDeDado::ApenasNumeros,
                                                 QApplication::clipboard()->text());
        const QString texto = tecla->text();
        // Only printable characters other than digits are stopped; control characters, such as
        // Backspace or Ctrl+C, pass. The length is left to the combo's limit of 4.
        return !texto.isEmpty() && texto.at(0) >= u' ' && !(texto.at(0) >= u'0' && texto.at(0) <= u'9');
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace zorv
