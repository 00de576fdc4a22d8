/*
 * Shows the nodes of the declaration tree kept by m_logica in a QTreeWidget. The logic owns the
 * nodes and their state; espelha and espelhaSelecao copy them to the view when it calls back, and
 * the view's signals carry the user's selection and expansion the other way. m_nos links each item
 * to its node, and m_espelhando keeps a copy in progress from being reported back as a user
 * action. The frame's minimum width follows the widest visible label.
 */
#include "shell/ui/TTwkzTree.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

// Each item carries its node's code under this role; the delegate and the width calculation read
// it to tell headers from the rest.
constexpr int kCodigoRole = Qt::UserRole;

// Draws a node as the design does: white or the selection colour behind it,
// section headers bold in one colour, the rest regular in another.
class TDesenhoNo : public QStyledItemDelegate {
public:
    // The logic is held by reference, so it must outlive the delegate; the destructor of TTwkzTree
    // sees to that.
    TDesenhoNo(TArvoreDeclaracao& logica, QObject* parent) : QStyledItemDelegate(parent), m_logica(logica) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Tested on the option the view passed in. The base paint works on its own copy, where
        // initStyleOption removes the selected flag.
        if (option.state & QStyle::State_Selected)
            m_logica.LembraDesenhado(qint16(index.data(kCodigoRole).toInt()));
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int codigo = index.data(kCodigoRole).toInt();
        const bool selecionado = option->state & QStyle::State_Selected;
        option->backgroundBrush = selecionado ? QBrush(paleta::Contorno) : QBrush(paleta::Branco);
        // The brush above stands for the selection; the style paints neither
        // its own selection nor a hover colour.
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        // A code that is a multiple of 100 marks a section header: 300 is bold, 305 is regular.
        // LarguraNecessaria repeats this test and must change along with it.
        option->font.setBold(codigo % 100 == 0);
        option->palette.setColor(QPalette::Text,
                                 codigo % 100 == 0 ? paleta::TextoTitulo : paleta::TextoArvore);
    }

private:
    TArvoreDeclaracao& m_logica;
};

} // namespace

TTwkzTree::TTwkzTree(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    SetCor(CorProjeto());

    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("tArvore"));
    m_arvore->setColumnCount(1);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12); // 9 points at 96 dpi
    m_arvore->setFont(fonte);
    // A text wider than the frame ends in "..." and shows whole as its tooltip.
    m_arvore->header()->hide();
    m_arvore->header()->setStretchLastSection(true);
    m_arvore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_arvore->setTextElideMode(Qt::ElideRight);
    m_arvore->setIndentation(19);
    m_arvore->setFrameShape(QFrame::NoFrame);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arvore->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree is the delegate's parent, so both go together.
    m_arvore->setItemDelegate(new TDesenhoNo(m_logica, m_arvore));
    QPalette paleta = m_arvore->palette();
    paleta.setColor(QPalette::Base, paleta::Branco);
    // Where the style paints the selection itself (the branch column), it
    // shows the design's selection colour.
    paleta.setColor(QPalette::Highlight, paleta::Contorno);
    m_arvore->setPalette(paleta);
    m_arvore->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_arvore);

    // With no current item the lookup yields nullptr, which tells the logic that nothing is
    // selected.
    connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
        if (!m_espelhando)
            m_logica.MarcaSelecionado(m_nos.value(atual, nullptr));
    });
    // The logic learns only of the user's own expansions, but the width is measured again in
    // either case, since other labels are now visible.
    connect(m_arvore, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_espelhando)
            m_logica.MarcaExpandido(m_nos.value(item, nullptr), true);
        AjustaLarguraMinima();
    });
    connect(m_arvore, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_espelhando)
            m_logica.MarcaExpandido(m_nos.value(item, nullptr), false);
        AjustaLarguraMinima();
    });
    // The vertical scroll bar takes room from the labels, so its coming or going changes the width
    // needed.
    connect(m_arvore->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { AjustaLarguraMinima(); });
    // The current item changes on the press and the click arrives on release, so Clique already
    // finds the new selection. Moving with the keyboard updates the selection without emitting
    // onChangeCE here.
    connect(m_arvore, &QTreeWidget::itemClicked, this, [this]() {
        if (m_logica.Clique())
            Q_EMIT onChangeCE(this);
    });

    m_logica.SetAoMontar([this]() { espelha(); });
    m_logica.SetAoSelecionar([this]() { espelhaSelecao(); });
    // The callbacks report later changes only; this first copy brings in what the logic already
    // holds.
    espelha();
}

TTwkzTree::~TTwkzTree() {
    // The view goes while the logic its handlers and delegate use still lives.
    delete m_arvore;
    // Left to QFrame, the tree would be deleted after the members, m_logica included. The
    // callbacks are emptied as well, because they would use the tree that is now gone.
    m_arvore = nullptr;
    m_logica.SetAoMontar({});
    m_logica.SetAoSelecionar({});
}

void TTwkzTree::SetCor(const QColor& cor) {
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    setPalette(p);
}

// The width at which no visible label is cut: for each row the indentation of its level, its text
// and the margins, keeping the largest. A child on level 2 with 120 pixels of text needs 2 * 19 +
// 120 = 158 plus the margins.
int TTwkzTree::LarguraNecessaria() const {
    QFont negrito = m_arvore->font();
    negrito.setBold(true);
    const QFontMetrics normal(m_arvore->font()), forte(negrito);
    // The item's own margins as the style draws them, and the frame's.
    const int margem =
        2 * (m_arvore->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_arvore) + 1) +
        2 * m_arvore->frameWidth() + 2 * frameWidth() + 4;
    int largura = 0;
    for (QTreeWidgetItemIterator it(m_arvore); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        bool visivel = true;
        int nivel = 1; // the roots carry a branch mark too
        for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
            // One collapsed ancestor at any level hides the row, and hidden rows do not widen the
            // frame.
            visivel = visivel && p->isExpanded();
            ++nivel;
        }
        if (!visivel)
            continue;
        const bool cabecalho = item->data(0, kCodigoRole).toInt() % 100 == 0;
        // Headers are drawn bold and bold text is wider, so measuring them in the regular font
        // would cut them.
        const int texto = (cabecalho ? forte : normal).horizontalAdvance(item->text(0));
        largura = qMax(largura, nivel * m_arvore->indentation() + texto + margem);
    }
    if (m_arvore->verticalScrollBar()->maximum() > 0)
        largura += m_arvore->verticalScrollBar()->sizeHint().width();
    return largura;
}

QTreeWidgetItem* TTwkzTree::criaItem(const TNoArvore& no) {
    auto* item = new QTreeWidgetItem(QStringList{no.Texto});
    item->setData(0, kCodigoRole, int(no.Codigo));
    item->setToolTip(0, no.Texto);
    // The map keeps the node's address, so the logic's nodes must stay where they are until the
    // next espelha rebuilds the map.
    m_nos.insert(item, &no);
    for (const auto& filho : no.Filhos)
        item->addChild(criaItem(*filho));
    return item;
}

void TTwkzTree::espelha() {
    // Clearing and expanding emit the same signals as the user's actions; without the flag they
    // would overwrite the state being copied.
    m_espelhando = true;
    m_arvore->clear();
    // The items used as keys were just deleted by the view.
    m_nos.clear();
    for (const auto& raiz : m_logica.Raizes())
        m_arvore->addTopLevelItem(criaItem(*raiz));
    // Expansion applies only to items already in the view.
    for (auto it = m_nos.cbegin(); it != m_nos.cend(); ++it) {
        if (it.value()->Expandido && !it.value()->Filhos.empty())
            const_cast<QTreeWidgetItem*>(it.key())->setExpanded(true);
    }
    // The flag is a plain bool and not a counter. espelhaSelecao sets and clears it by itself, so
    // it is called after this copy and not within it.
    m_espelhando = false;
    espelhaSelecao();
    AjustaLarguraMinima();
}

void TTwkzTree::AjustaLarguraMinima() {
    int limite = QWIDGETSIZE_MAX;
    // The window holds the tree and the editor's narrowest page: on a small
    // screen the longest labels end in "..." rather than the window overflow.
    if (const QScreen* tela = screen())
        limite = qMax(int(TArvoreDeclaracao::LarguraMaxima),
                      tela->availableGeometry().width() - TArvoreDeclaracao::LarguraEditorMinima - 40);
    setMinimumWidth(qMin(LarguraNecessaria(), limite));
}

// Besides the selection it opens the nodes the logic marks as expanded, so that a node selected by
// the program can show. It closes none.
void TTwkzTree::espelhaSelecao() {
    m_espelhando = true;
    QTreeWidgetItem* alvo = nullptr;
    for (auto it = m_nos.cbegin(); it != m_nos.cend(); ++it) {
        QTreeWidgetItem* item = const_cast<QTreeWidgetItem*>(it.key());
        if (it.value()->Expandido && !it.value()->Filhos.empty())
            item->setExpanded(true);
        if (it.value() == m_logica.NoSelecionado())
            alvo = item;
    }
    if (alvo) {
        m_arvore->setCurrentItem(alvo);
        m_arvore->scrollToItem(alvo);
    } else {
        // Current item and selection are separate in Qt, so both are cleared for the view to show
        // no choice.
        m_arvore->setCurrentItem(nullptr);
        m_arvore->clearSelection();
    }
    m_espelhando = false;
}

bool TTwkzTree::eventFilter(QObject* obj, QEvent* event) {
    if (obj == m_arvore && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        // Returning to the window or closing a popup gives the focus back without the user
        // entering the tree, so Entrou is not emitted. Its argument is true when the mouse brought
        // the focus. The event goes on to the tree in every case.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Q_EMIT Entrou(motivo == Qt::MouseFocusReason);
    }
    return QFrame::eventFilter(obj, event);
}

} // namespace zorv
