/*
 * Runs a table whose cells are read, painted and written through overridable-looking hooks taking
 * column and row, on top of QTableView. Keys go through TrataTecla and mouse clicks through
 * mousePressEvent, and both let the cursor rest only where CelulaEditavel allows; the open editor
 * belongs to the delegate and is closed before the cursor moves on. Each paint records the column
 * and row sizes, so a click can be compared with what was on screen. Painting picks a style for
 * the cell and hands it to Pinta, and the measuring methods use the same styles and margins, so
 * the two must change together.
 */
#include "widgets/TZorvCustomGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include "model/TDragMonetario.h"
#include "model/TErro.h"
#include "widgets/NavegacaoGrid.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/CoresWindows.h"
#include "widgets/TDelegadoZorvGrid.h"
#include "widgets/TModeloZorvGrid.h"
#include "widgets/TZorvCustomInplaceEdit.h"

namespace zorv {

TZorvCustomGrid::TZorvCustomGrid(QWidget* parent)
    : QTableView(parent), m_modelo(new TModeloZorvGrid(this)), m_delegado(new TDelegadoZorvGrid(this)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 0 lets a column or row be set narrower than the style's own minimum, down to
    // nothing.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setItemDelegate(m_delegado);
    // The model gets its size before the view is attached to it, so the view starts with the right
    // number of rows and columns.
    m_modelo->SetTamanho(m_linhas, m_colunas);
    setModel(m_modelo);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The view itself starts no drags; amounts leave through the QDrag that mouseMoveEvent builds.
    setDragDropMode(QAbstractItemView::DropOnly);
}

TZorvCustomGrid::~TZorvCustomGrid() = default;

// The column comes first and the row second here and in the other cell methods, while the model's
// index and AvisaMudanca take the row first. With one fixed column and two fixed rows, column 1 of
// row 2 can be edited and column 1 of row 1 cannot.
bool TZorvCustomGrid::CelulaEditavel(int coluna, int linha) const {
    return coluna >= m_fixasColunas && linha >= m_fixasLinhas;
}

QString TZorvCustomGrid::GetTextoCelula(int, int) const {
    return {};
}

void TZorvCustomGrid::SetTextoCelula(int, int, const QString&) {}

QString TZorvCustomGrid::GetTextoEdicao(int coluna, int linha) const {
    return GetTextoCelula(coluna, linha);
}

// PintorBase chooses the painter and the alignment from the focus and from whether the cell is in
// a fixed row or column. Any painter other than the three named here falls to the plain cell.
void TZorvCustomGrid::DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) {
    const QString texto = GetTextoCelula(coluna, linha);
    const auto e = PintorBase(focada, linha < m_fixasLinhas, coluna < m_fixasColunas);
    switch (e.Pintor) {
    case PintorCelula::FocoLinha:
        PintaCelulaFocoLinha(p, r, e.Alinhamento, texto, linha);
        break;
    case PintorCelula::Titulo:
        PintaTitulo(p, r, e.Alinhamento, texto);
        break;
    case PintorCelula::TituloLinha:
        PintaTituloLinha(p, r, e.Alinhamento, texto, linha);
        break;
    default:
        PintaCelula(p, r, e.Alinhamento, texto, linha);
        break;
    }
}

// Both corners are inside the area. With 13 columns, 5 rows and one fixed of each, it covers
// columns 1 to 12 and rows 1 to 4. When all the columns or rows are fixed the right or bottom edge
// lies before the left or top one, and a loop from edge to edge runs no turn.
QRect TZorvCustomGrid::GetAreaNavegavel() const {
    return QRect(QPoint(m_fixasColunas, m_fixasLinhas), QPoint(m_colunas - 1, m_linhas - 1));
}

bool TZorvCustomGrid::ValidaLinha(int) {
    return true;
}

void TZorvCustomGrid::MostraHint(QString& texto, bool& mostra, const QPoint& posicao, QRect& area) {
    const QModelIndex i = indexAt(posicao);
    if (!i.isValid()) {
        mostra = false;
        return;
    }
    // The rectangle, one pixel larger than the cell on each side, is where the tool tip stays up;
    // moving the mouse out of it hides the tip. OnHint may change both the text and the decision
    // to show it.
    area = visualRect(i).adjusted(-1, -1, 1, 1);
    if (OnHint)
        OnHint(i.column(), i.row(), texto, mostra);
}

void TZorvCustomGrid::SetColCount(int n) {
    if (n == m_colunas)
        return;
    m_colunas = n;
    // The model learns the new size before AjustaDimensoes runs, so the sizes are worked out for
    // columns that already exist. SetRowCount keeps the same order.
    m_modelo->SetTamanho(m_linhas, m_colunas);
    AjustaDimensoes();
}

void TZorvCustomGrid::SetRowCount(int n) {
    if (n == m_linhas)
        return;
    m_linhas = n;
    m_modelo->SetTamanho(m_linhas, m_colunas);
    AjustaDimensoes();
}

void TZorvCustomGrid::SetFixedCols(int n) {
    // The number of cells stays the same, only their treatment changes, so neither the model's
    // size nor the dimensions are touched.
    m_fixasColunas = n;
    viewport()->update();
}

void TZorvCustomGrid::SetFixedRows(int n) {
    m_fixasLinhas = n;
    viewport()->update();
}

int TZorvCustomGrid::Col() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int TZorvCustomGrid::Row() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TZorvCustomGrid::SetColWidth(int coluna, int largura) {
    setColumnWidth(coluna, largura);
}

void TZorvCustomGrid::SetRowHeight(int linha, int altura) {
    setRowHeight(linha, altura);
}

void TZorvCustomGrid::SetMultiLinha(bool valor) {
    if (m_multiLinha == valor)
        return;
    m_multiLinha = valor;
    AjustaDimensoes();
    viewport()->update();
}

// Looks at row 0 alone and answers 0 when no title there has more than one line. With a line
// spacing of 16, a title of two lines needs 2 * 16 + 6 = 38 pixels and one of three needs 48, so
// 48 is the answer for both together.
int TZorvCustomGrid::AlturaTitulos() const {
    if (!m_multiLinha)
        return 0;
    const QFontMetrics fm(FonteDoEstilo(EstiloDoPintor(PintorCelula::Titulo, QString(), AlinhaCentro, 0)));
    int altura = 0;
    for (int c = 0; c < m_colunas; ++c) {
        const int n = int(LinhasDoTexto(GetTextoCelula(c, 0), true).size());
        if (n < 2)
            continue;
        // As EscreveTextoMultiLinha places them: two lines keep 3 pixels above and below.
        altura = qMax(altura, n == 2 ? 2 * fm.lineSpacing() + 6 : n * fm.lineSpacing());
    }
    return altura;
}

// Measures column 0, each title joined into one line. A row below the fixed ones may be painted as
// an ordinary row title or as a total, so both fonts are tried and the wider result counts: texts
// of 80 and 86 pixels give 86 + 7 = 93. Empty titles ask for no width.
int TZorvCustomGrid::LarguraTitulosLinha() const {
    // EscreveTexto keeps 3 pixels on each side; the frame takes one more.
    constexpr int kFolga = 2 * 3 + 1;
    int largura = 0;
    for (int l = 0; l < m_linhas; ++l) {
        const QString texto = LinhasDoTexto(GetTextoCelula(0, l), true).join(u' ');
        if (texto.isEmpty())
            continue;
        const auto pintores = l < m_fixasLinhas
                                  ? QList<PintorCelula>{PintorCelula::Titulo}
                                  : QList<PintorCelula>{PintorCelula::TituloLinha, PintorCelula::TituloTotal};
        for (const PintorCelula pintor : pintores) {
            const QFontMetrics fm(FonteDoEstilo(EstiloDoPintor(pintor, texto, AlinhaEsquerda, l)));
            largura = qMax(largura, fm.horizontalAdvance(texto) + kFolga);
        }
    }
    return largura;
}

// The widest single line decides, not the whole text, so a title broken in two counts by its
// longer half. Fixed rows are measured in the title font and the rest in the cell font; both fonts
// are prepared once, outside the loop.
int TZorvCustomGrid::LarguraConteudo(int coluna) const {
    constexpr int kFolga = 2 * 3 + 1;
    const QFontMetrics titulo(
        FonteDoEstilo(EstiloDoPintor(PintorCelula::Titulo, QString(), AlinhaEsquerda, 0)));
    const QFontMetrics celula(
        FonteDoEstilo(EstiloDoPintor(PintorCelula::Celula, QString(), AlinhaEsquerda, 1)));
    int largura = 0;
    for (int l = 0; l < m_linhas; ++l) {
        const QFontMetrics& fm = l < m_fixasLinhas ? titulo : celula;
        for (const QString& linha : LinhasDoTexto(GetTextoCelula(coluna, l), m_multiLinha))
            largura = qMax(largura, fm.horizontalAdvance(linha) + kFolga);
    }
    return largura;
}

void TZorvCustomGrid::SelecionaCelula(int coluna, int linha) {
    const QModelIndex i = m_modelo->index(linha, coluna);
    if (!i.isValid())
        return;
    // The editor is closed while its own cell is still the current one, then the index moves. A
    // cell outside the model returned above and leaves an open editor alone.
    m_delegado->FechaEditor();
    setCurrentIndex(i);
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    // The focus painting depends on Col and Row, so the cell left behind has to be redrawn as well
    // as the new one.
    viewport()->update();
}

void TZorvCustomGrid::MoveCursor(int direcao) {
    // No cell chosen (a click elsewhere in the grid): a move starts on the first one.
    if (Col() < 0 || Row() < 0) {
        PrimeiraCelula();
        return;
    }
    const QPoint atual(Col(), Row());
    // The qualified name reaches the free function, which this method's own name would otherwise
    // hide. It only works out the target cell; when that is the present one nothing is selected
    // again and an open editor stays open.
    const QPoint novo = zorv::MoveCursor(atual, direcao, GetAreaNavegavel(),
                                         [this](int c, int l) { return CelulaEditavel(c, l); });
    if (novo != atual)
        SelecionaCelula(novo.x(), novo.y());
}

// Searches row by row from the top left of the navigable area and takes the first cell that can be
// edited. If there is none, the cursor stays as it was. Unlike SelecionaCelula, it does not close
// an open editor.
void TZorvCustomGrid::PrimeiraCelula() {
    const QRect a = GetAreaNavegavel();
    for (int l = a.top(); l <= a.bottom(); ++l)
        for (int c = a.left(); c <= a.right(); ++c)
            if (CelulaEditavel(c, l)) {
                const QModelIndex i = m_modelo->index(l, c);
                setCurrentIndex(i);
                selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
                viewport()->update();
                return;
            }
}

void TZorvCustomGrid::CopiaCelula() {
    const int c = Col();
    const int l = Row();
    if (c < 0 || l < 0)
        return;
    // A cell that can be changed is copied as its editing text, the form that a paste back into
    // the editor meets; any other cell is copied as shown.
    const QString texto = PodeModificar() ? GetTextoEdicao(c, l) : GetTextoCelula(c, l);
    QApplication::clipboard()->setText(texto);
}

bool TZorvCustomGrid::ConfirmaValor() {
    m_delegado->FechaEditor();
    return true;
}

void TZorvCustomGrid::RepintaCelula(int coluna, int linha) {
    // The model is told first, then the cell's rectangle is redrawn. The arguments change places
    // here, as the model takes the row first.
    m_modelo->AvisaMudanca(linha, coluna);
    const QModelIndex i = m_modelo->index(linha, coluna);
    if (i.isValid())
        viewport()->update(visualRect(i));
}

void TZorvCustomGrid::Atualiza() {
    m_modelo->AvisaTudo();
    viewport()->update();
}

bool TZorvCustomGrid::PodeModificar() const {
    // The test on Col comes before CelulaEditavel, which must not be asked about the -1 that
    // stands for no current cell.
    return !m_somenteLeitura && Col() >= 0 && CelulaEditavel(Col(), Row());
}

bool TZorvCustomGrid::CelulaFocada(int coluna, int linha) const {
    if (coluna != Col() || linha != Row())
        return false;
    // An open editor holds the keyboard focus in the grid's place, and its cell still counts as
    // the focused one.
    return hasFocus() || EditorAberto() != nullptr;
}

QLineEdit* TZorvCustomGrid::EditorAberto() const {
    return m_delegado->Editor();
}

void TZorvCustomGrid::ColaNoEditor() {
    if (!PodeModificar())
        return;
    if (!EditorAberto())
        edit(currentIndex());
    // The editor is asked for again because edit may have just opened it, or may have opened none,
    // in which case the cast gives null and nothing is pasted. Selecting all first makes the paste
    // replace the whole value, still through the filter of ColaTexto.
    if (auto* e = qobject_cast<TZorvCustomInplaceEdit*>(EditorAberto())) {
        e->selectAll();
        e->ColaTexto(QApplication::clipboard()->text());
    }
}

bool TZorvCustomGrid::NoFimDaVolta(bool avante) const {
    if (Col() < 0 || Row() < 0)
        return false;
    const QRect a = GetAreaNavegavel();
    // On a cell that cannot be edited only the corners of the area count as the end: the bottom
    // right going forward, the top left going back.
    if (!CelulaEditavel(Col(), Row()))
        return avante ? Row() == a.bottom() && Col() == a.right() : Row() == a.top() && Col() == a.left();
    // The last cell the cursor can reach, which is not the area's corner when
    // the months after the event month are read-only.
    return FimDaVolta(QPoint(Col(), Row()), avante, a, [this](int c, int l) { return CelulaEditavel(c, l); });
}

bool TZorvCustomGrid::SaiComTab(bool proximo) const {
    return NoFimDaVolta(proximo);
}

// Puts the cursor back on the first navigable cell, so a later entry does not resume where the
// user left. It does not ask CelulaEditavel, and with no such cell it only repaints.
void TZorvCustomGrid::SaiuDoGrid() {
    const QRect a = GetAreaNavegavel();
    const QModelIndex i = m_modelo->index(a.top(), a.left());
    if (i.isValid()) {
        setCurrentIndex(i);
        selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    }
    viewport()->update();
}

// Answers whether the key was used up. Arrow keys and Tab count as used even when the cursor has
// nowhere to go, so QTableView does not act on them as well.
bool TZorvCustomGrid::TrataTecla(QKeyEvent* e) {
    const auto mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_V) {
        ColaNoEditor();
        return true;
    }
    if (ctrl && (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert)) {
        CopiaCelula();
        return true;
    }
    if (!ctrl && (mods & Qt::ShiftModifier) && e->key() == Qt::Key_Insert) {
        ColaNoEditor();
        return true;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter) {
        if (!NoFimDaVolta(true)) {
            MoveCursor(DirecaoDireita);
            return true;
        }
        if (OnPressEnter) {
            // The cell is noted first because the move may leave it. When the move lands on
            // another cell, SelecionaCelula closes the editor before OnPressEnter runs, so the
            // callback does not find the text still being typed.
            const QPoint ultima(Col(), Row());
            MoveCursor(DirecaoDireita);
            // Not gone on (a refusal kept the user here): the cursor stays on
            // the cell Enter was pressed on, never on the first month.
            if (!OnPressEnter() && (hasFocus() || EditorAberto()))
                SelecionaCelula(ultima.x(), ultima.y());
            return true;
        }
        // Enter past the last cell never wraps round into the first month,
        // where the next keys would replace a value the user did not go to:
        // the grid is left as Tab leaves it.
        focusNextPrevChild(true);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Going back can arrive as Backtab or as Tab with Shift, and both count.
        const bool proximo = e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        if (SaiComTab(proximo)) {
            // The base class is named on purpose: the grid's own focusNextPrevChild would build
            // another Tab and call this method again without end.
            QWidget::focusNextPrevChild(proximo);
            return true;
        }
        MoveCursor(proximo ? DirecaoDireita : DirecaoEsquerda);
        return true;
    }
    case Qt::Key_Right:
        MoveCursor(DirecaoDireita);
        return true;
    case Qt::Key_Left:
        MoveCursor(DirecaoEsquerda);
        return true;
    case Qt::Key_Down:
        MoveCursor(DirecaoAbaixo);
        return true;
    case Qt::Key_Up:
        MoveCursor(DirecaoAcima);
        return true;
    default:
        return false;
    }
}

void TZorvCustomGrid::keyPressEvent(QKeyEvent* e) {
    if (TrataTecla(e)) {
        e->accept();
        return;
    }
    // Typing opens the editor only where the cell can take an edit.
    if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32 && !PodeModificar()) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

bool TZorvCustomGrid::focusNextPrevChild(bool next) {
    // Tab reaches the grid here before keyPressEvent.
    QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                  next ? Qt::NoModifier : Qt::ShiftModifier);
    // While the grid or its editor has the focus, Tab first walks the cells and leaves only at the
    // end of the round. Otherwise the usual focus order applies.
    if (hasFocus() || EditorAberto())
        return TrataTecla(&tab);
    return QWidget::focusNextPrevChild(next);
}

void TZorvCustomGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    // Reached by the keyboard with no cell, or on a title: the first value cell
    // takes the cursor, so what is typed next has a place to go. A click places
    // it itself, and the window coming back (from a box) is no entry.
    if (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::ActiveWindowFocusReason ||
        e->reason() == Qt::PopupFocusReason)
        return;
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && atual.row() >= m_fixasLinhas && atual.column() >= m_fixasColunas)
        return;
    PrimeiraCelula();
}

void TZorvCustomGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // The new holder of the focus is already known here. The editor is a descendant of the grid,
    // so opening it is no exit and the cursor must not jump to the first cell.
    QWidget* novo = QApplication::focusWidget();
    // A box or a menu taking the focus does not leave the grid: the cursor stays.
    if ((novo && isAncestorOf(novo)) || e->reason() == Qt::ActiveWindowFocusReason ||
        e->reason() == Qt::PopupFocusReason)
        return;
    SaiuDoGrid();
}

void TZorvCustomGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // Setting column and row sizes can show or hide a scroll bar, which resizes the viewport and
    // brings this event again; the flag stops that second round.
    if (m_ajustando)
        return;
    m_ajustando = true;
    AjustaDimensoes();
    m_ajustando = false;
}

void TZorvCustomGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    // A negative x means no drag is armed. Arming asks only for a cell outside the fixed rows and
    // columns, not for one that can be edited, so an amount may be dragged from a cell that takes
    // none.
    m_inicioArrasto = QPoint(-1, -1);
    if (e->button() == Qt::LeftButton && i.isValid() && m_edicaoMonetaria && !m_somenteLeitura &&
        i.row() >= m_fixasLinhas && i.column() >= m_fixasColunas)
        m_inicioArrasto = e->position().toPoint();
    // The field left refused the click (its rule kept the focus), or a box
    // took it: the click chooses no cell.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) {
        e->accept();
        selectionModel()->clear();
        viewport()->update();
        return;
    }
    // The field left redrew the page as the click reached the grid (a code
    // that shows another section resizes the columns): the cell under the
    // mouse now is not the one the user saw and aimed at, so it is chosen no
    // more than a title would be.
    if (!i.isValid() || !CelulaEditavel(i.column(), i.row()) || DesenhoMudou()) {
        // Not a cell the cursor goes to (a title, a month's name, the totals,
        // a read-only value, the area past the cells): no cell is chosen and
        // none stays open, so what is typed next goes nowhere.
        e->accept();
        m_delegado->FechaEditor();
        selectionModel()->clear();
        viewport()->update();
        return;
    }
    // The editor closes before the base class makes the clicked cell current.
    m_delegado->FechaEditor();
    QTableView::mousePressEvent(e);
}

void TZorvCustomGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // Only a cell the cursor goes to opens by a double click.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid() || !CelulaEditavel(i.column(), i.row()) || DesenhoMudou()) {
        e->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void TZorvCustomGrid::mouseMoveEvent(QMouseEvent* e) {
    // Here the two distances are added: 6 by 6 makes 12 and starts the drag, 5 by 6 does not. The
    // point is cleared before the drag, so one press starts at most one, and the cell is the one
    // pressed on, not the one now under the mouse.
    if (m_inicioArrasto.x() >= 0 && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - m_inicioArrasto).manhattanLength() >= 12) {
        const QModelIndex i = indexAt(m_inicioArrasto);
        m_inicioArrasto = QPoint(-1, -1);
        if (QMimeData* dados = i.isValid() ? DadosArrasto(i.column(), i.row()) : nullptr) {
            auto* drag = new QDrag(this);
            drag->setMimeData(dados);
            drag->exec(Qt::CopyAction);
        }
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void TZorvCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
    m_inicioArrasto = QPoint(-1, -1);
    QTableView::mouseReleaseEvent(e);
}

QString TZorvCustomGrid::MimeMonetario() {
    // The edits' type: amounts move between grids and edits both ways.
    return TArrastoMonetario::TipoMime;
}

QMimeData* TZorvCustomGrid::DadosArrasto(int coluna, int linha) const {
    if (!m_edicaoMonetaria || m_somenteLeitura || coluna < m_fixasColunas || linha < m_fixasLinhas)
        return nullptr;
    try {
        // The constructor is the test for an amount: it raises a TErro for other text, before any
        // data is allocated. The result goes out in two forms, the shared amount type for grids
        // and edits and plain text for other targets. The caller owns the returned data.
        const TDragMonetario valor(GetTextoCelula(coluna, linha));
        auto* dados = new QMimeData;
        const QString texto = valor.Monetario().GetTexto();
        dados->setData(MimeMonetario(), texto.toUtf8());
        dados->setText(texto);
        return dados;
    } catch (const TErro&) {
        // Not an amount (an empty or title text): nothing to drag.
        return nullptr;
    }
}

bool TZorvCustomGrid::AceitaSoltar(const QMimeData* dados, const QPoint& posicao) const {
    if (!dados || !dados->hasFormat(MimeMonetario()) || m_somenteLeitura || !m_edicaoMonetaria)
        return false;
    const QModelIndex i = indexAt(posicao);
    return i.isValid() && CelulaEditavel(i.column(), i.row());
}

bool TZorvCustomGrid::Solta(const QMimeData* dados, const QPoint& posicao) {
    if (!AceitaSoltar(dados, posicao))
        return false;
    QString texto;
    try {
        // The bytes are parsed again instead of being stored as they came, so the cell receives
        // the text TDragMonetario makes of them and data that is no amount changes nothing.
        const TDragMonetario valor(QString::fromUtf8(dados->data(MimeMonetario())));
        texto = valor.Monetario().GetTexto();
    } catch (const TErro&) {
        return false;
    }
    const QModelIndex i = indexAt(posicao);
    SetTextoCelula(i.column(), i.row(), texto);
    RepintaCelula(i.column(), i.row());
    return true;
}

void TZorvCustomGrid::dragEnterEvent(QDragEnterEvent* e) {
    // Only the kind of data and the grid's own state are checked, not the cell. A drag refused on
    // entering sends no move events, so one that comes in over a title must be let in and judged
    // cell by cell in dragMoveEvent.
    if (e->mimeData() && e->mimeData()->hasFormat(MimeMonetario()) && !m_somenteLeitura && m_edicaoMonetaria)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TZorvCustomGrid::dragMoveEvent(QDragMoveEvent* e) {
    if (AceitaSoltar(e->mimeData(), e->position().toPoint()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TZorvCustomGrid::dropEvent(QDropEvent* e) {
    if (Solta(e->mimeData(), e->position().toPoint()))
        e->acceptProposedAction();
    else
        e->ignore();
}

bool TZorvCustomGrid::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        QString texto = toolTip();
        // With OnHint set the tip starts as wanted even without a text, because the callback may
        // supply one. A text still empty afterwards hides the tip.
        bool mostra = !texto.isEmpty() || OnHint;
        QRect area;
        MostraHint(texto, mostra, h->pos(), area);
        if (mostra && !texto.isEmpty())
            QToolTip::showText(h->globalPos(), texto, viewport(), area);
        else
            QToolTip::hideText();
        return true;
    }
    const bool pintou = QTableView::viewportEvent(e);
    // Taken after the paint, so it holds the sizes the user has actually seen. DesenhoMudou
    // compares the present sizes with it when a click arrives.
    if (e->type() == QEvent::Paint)
        m_desenhoVisto = Desenho();
    return pintou;
}

QList<int> TZorvCustomGrid::Desenho() const {
    QList<int> r;
    const int colunas = m_modelo->columnCount(), linhas = m_modelo->rowCount();
    r.reserve(colunas + linhas);
    // Column widths come first, then row heights. A hidden one is written as -1 because a visible
    // one may measure 0: columns of 80, hidden and 64 with one row of 24 give 80, -1, 64, 24.
    for (int c = 0; c < colunas; ++c)
        r << (isColumnHidden(c) ? -1 : columnWidth(c));
    for (int l = 0; l < linhas; ++l)
        r << (isRowHidden(l) ? -1 : rowHeight(l));
    return r;
}

bool TZorvCustomGrid::DesenhoMudou() const {
    // Before the first paint there is nothing to compare with, and the answer is false, so clicks
    // are not refused for that reason.
    return !m_desenhoVisto.isEmpty() && m_desenhoVisto != Desenho();
}

QModelIndex TZorvCustomGrid::moveCursor(CursorAction, Qt::KeyboardModifiers) {
    // Navigation is MoveCursor's alone.
    return currentIndex();
}

// ---- painters ---------------------------------------------------------------

QFont TZorvCustomGrid::FonteDoEstilo(const EstiloCelula& e) const {
    // Starts from the grid's font, so a style without a family or with a size of 0 keeps the
    // grid's. Bold is set either way, and a bold grid font does not carry over into a style that
    // is not bold.
    QFont f = font();
    if (!e.Fonte.isEmpty())
        f.setFamily(e.Fonte);
    if (e.TamanhoFonte > 0)
        f.setPointSize(e.TamanhoFonte);
    f.setBold(e.Negrito);
    return f;
}

void TZorvCustomGrid::Pinta(QPainter* p, const QRect& r, const EstiloCelula& e, const QString& texto) {
    // The background goes first and the frame last, so neither the fill nor the text covers the
    // line. The font must be set before the text is written, because the writers measure it
    // through the painter.
    p->fillRect(r, CorWindows(e.Pincel));
    p->setFont(FonteDoEstilo(e));
    p->setPen(CorWindows(e.CorTexto));
    if (e.VariasLinhas)
        EscreveTextoMultiLinha(p, r, texto, e.Alinhamento);
    else
        EscreveTexto(p, r, texto, e.Alinhamento);
    if (e.Moldura)
        DesenhaMoldura(p, r, e.CorMoldura);
    p->setFont(font());
}

void TZorvCustomGrid::PintaCelulaFoco(QPainter* p, const QRect& r, int a, const QString& t) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::Foco, t, a, 0), t);
}

void TZorvCustomGrid::PintaCelulaFocoLinha(QPainter* p, const QRect& r, int a, const QString& t, int linha) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::FocoLinha, t, a, linha), t);
}

void TZorvCustomGrid::PintaTitulo(QPainter* p, const QRect& r, int a, const QString& t) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::Titulo, t, a, 0), t);
}

void TZorvCustomGrid::PintaTituloLinha(QPainter* p, const QRect& r, int a, const QString& t, int linha) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::TituloLinha, t, a, linha), t);
}

void TZorvCustomGrid::PintaTituloTotal(QPainter* p, const QRect& r, int a, const QString& t) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::TituloTotal, t, a, 0), t);
}

void TZorvCustomGrid::PintaCelulaTotal(QPainter* p, const QRect& r, int a, const QString& t) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::CelulaTotal, t, a, 0), t);
}

void TZorvCustomGrid::PintaCelulaLinhaAtual(QPainter* p, const QRect& r, int a, const QString& t) {
    // Row() goes along so the style can be chosen against the cursor's row; it is -1 when no cell
    // is current.
    Pinta(p, r, EstiloDoPintor(PintorCelula::CelulaLinhaAtual, t, a, 0, Row()), t);
}

void TZorvCustomGrid::PintaCelula(QPainter* p, const QRect& r, int a, const QString& t, int linha) {
    Pinta(p, r, EstiloDoPintor(PintorCelula::Celula, t, a, linha), t);
}

namespace {

// Gives the left edge of the text. For a cell starting at 10 and 100 wide with a text of 40, that
// is 13 at the left, 10 + 50 - 20 = 40 in the centre and 109 + 1 - 40 - 3 = 67 at the right; the 1
// is there because QRect's right is the last pixel inside. A text wider than the cell can start
// before it and is cut by the writers' clip.
int XDoTexto(const QRect& r, int largura, int alinhamento) {
    if (alinhamento == AlinhaDireita)
        return r.right() + 1 - largura - 3;
    if (alinhamento == AlinhaCentro)
        return r.left() + r.width() / 2 - largura / 2;
    return r.left() + 3;
}

} // namespace

void TZorvCustomGrid::EscreveTexto(QPainter* p, const QRect& r, const QString& texto, int alinhamento) {
    QString t = texto;
    // One line: a CR is not a line break here.
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QFontMetrics fm = p->fontMetrics();
    const int x = XDoTexto(r, fm.horizontalAdvance(t), alinhamento);
    // This is the top of the text, while drawText wants the baseline, hence the ascent added
    // below. In a cell 24 high at 0 with a font 16 high the top is 12 - 8 = 4, and an ascent of 13
    // puts the baseline at 17.
    const int y = r.top() + r.height() / 2 - fm.height() / 2;
    p->save();
    p->setClipRect(r);
    p->drawText(QPoint(x, y + fm.ascent()), t);
    p->restore();
}

void TZorvCustomGrid::EscreveTextoMultiLinha(QPainter* p, const QRect& r, const QString& texto,
                                             int alinhamento) {
    if (!m_multiLinha) {
        EscreveTexto(p, r, texto, alinhamento);
        return;
    }
    const QStringList linhas = LinhasDoTexto(texto, true);
    const int n = int(linhas.size());
    const QFontMetrics fm = p->fontMetrics();
    const int altura = fm.height();
    p->save();
    p->setClipRect(r);
    for (int i = 0; i < n; ++i) {
        int topo;
        int faixa;
        // Two lines share the height less 6 pixels: a cell of 38 gives bands of 16 that start at 3
        // and 19. Other counts split the full height, so three lines in 48 start at 0, 16 and 32.
        // AlturaTitulos relies on these same margins.
        if (n == 2) {
            faixa = (r.height() - 6) / 2;
            topo = r.top() + 3 + i * faixa;
        } else {
            faixa = r.height() / n;
            topo = r.top() + i * faixa;
        }
        const QString& l = linhas[i];
        const int x = XDoTexto(r, fm.horizontalAdvance(l), alinhamento);
        const int y = topo + faixa / 2 - altura / 2;
        p->drawText(QPoint(x, y + fm.ascent()), l);
    }
    p->restore();
}

void TZorvCustomGrid::DesenhaMoldura(QPainter* p, const QRect& r, quint32 cor) {
    p->setPen(CorWindows(cor));
    // The frame is a single line down the left edge, the one pixel that the measuring methods add
    // to the margins of the text.
    p->drawLine(r.bottomLeft(), r.topLeft());
}

} // namespace zorv
