#include "widgets/TRodapeGrade.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace zorv {

namespace {

// The room the grid's cells keep at each side of their text.
int margemTexto(const QTableView* grade) {
    return grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
}

// What a cell needs across to show its text whole.
int larguraTexto(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // An edit's hint is 17 'x' in its frame: the frame, about its own text.
        const QFontMetrics fm = e->fontMetrics();
        return e->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) +
               fm.horizontalAdvance(e->text()) + 1;
    }
    return w->sizeHint().width();
}

} // namespace

TRodapeGrade::TRodapeGrade(QWidget* pai) : QWidget(pai), m_janela(new QWidget(this)) {
    m_janela->setObjectName(QStringLiteral("janelaRodape"));
}

TRodapeGrade::~TRodapeGrade() {
    if (m_grade) {
        m_grade->removeEventFilter(this);
        m_grade->viewport()->removeEventFilter(this);
    }
}

void TRodapeGrade::Liga(QTableView* grade) {
    m_grade = grade;
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    QHeaderView* titulos = grade->horizontalHeader();
    connect(titulos, &QHeaderView::sectionResized, this, &TRodapeGrade::reposiciona);
    connect(titulos, &QHeaderView::sectionMoved, this, &TRodapeGrade::reposiciona);
    connect(titulos, &QHeaderView::geometriesChanged, this, &TRodapeGrade::reposiciona);
    // Connected after the grid's own handling, which moves the titles first.
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TRodapeGrade::reposiciona);
    connect(grade->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TRodapeGrade::reposiciona);
    reposiciona();
}

void TRodapeGrade::Coloca(QWidget* celula, int primeira, int ultima) {
    celula->setParent(m_janela);
    if (auto* rotulo = qobject_cast<QLabel*>(celula); rotulo && m_grade) {
        const int margem = margemTexto(m_grade);
        rotulo->setContentsMargins(margem, 0, margem, 0);
    }
    celula->show();
    m_celulas.push_back({celula, primeira, ultima < 0 ? primeira : ultima});
    updateGeometry();
    reposiciona();
}

int TRodapeGrade::LarguraPedida(int coluna) const {
    int largura = 0;
    for (const Celula& c : m_celulas)
        if (c.widget && c.primeira == coluna && c.ultima == coluna)
            largura = std::max(largura, larguraTexto(c.widget));
    return largura;
}

QSize TRodapeGrade::sizeHint() const {
    int altura = fontMetrics().height() + 4;
    for (const Celula& c : m_celulas)
        if (c.widget)
            altura = std::max(altura, c.widget->sizeHint().height());
    return {0, altura};
}

QSize TRodapeGrade::minimumSizeHint() const {
    return sizeHint();
}

bool TRodapeGrade::eventFilter(QObject* objeto, QEvent* evento) {
    // The event's type first: the grid being destroyed still sends events
    // through here, when it is no table view any more to compare with.
    switch (evento->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (m_grade && (objeto == m_grade || objeto == m_grade->viewport()))
            reposiciona();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TRodapeGrade::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    reposiciona();
}

void TRodapeGrade::moveEvent(QMoveEvent* evento) {
    QWidget::moveEvent(evento);
    reposiciona();
}

void TRodapeGrade::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    reposiciona();
}

void TRodapeGrade::reposiciona() {
    if (!m_grade)
        return;
    const QWidget* vista = m_grade->viewport();
    const QHeaderView* titulos = m_grade->horizontalHeader();
    // Where the grid's rows begin across, and their span within this row.
    const int inicio = mapFromGlobal(vista->mapToGlobal(QPoint(0, 0))).x();
    const QRect faixa = QRect(inicio, 0, vista->width(), height()).intersected(rect());
    m_janela->setGeometry(faixa);
    for (const Celula& c : m_celulas) {
        if (!c.widget)
            continue;
        // The columns' span as the grid shows them now (moved, scrolled).
        int esquerda = 0, direita = 0;
        bool alguma = false;
        for (int k = c.primeira; k <= c.ultima; ++k) {
            if (k >= titulos->count() || titulos->isSectionHidden(k))
                continue;
            const int x = titulos->sectionViewportPosition(k);
            esquerda = alguma ? std::min(esquerda, x) : x;
            direita = alguma ? std::max(direita, x + titulos->sectionSize(k)) : x + titulos->sectionSize(k);
            alguma = true;
        }
        // A cell over several columns keeps its text in the part of them in
        // view: a title right-aligned under columns that reach past the
        // grid's edge would show only its start.
        if (alguma && c.ultima > c.primeira) {
            esquerda = std::max(esquerda, 0);
            direita = std::min(direita, vista->width());
            alguma = direita > esquerda;
        }
        c.widget->setGeometry(
            alguma ? QRect(inicio - faixa.left() + esquerda, 0, direita - esquerda, faixa.height())
                   : QRect());
    }
}

} // namespace zorv
