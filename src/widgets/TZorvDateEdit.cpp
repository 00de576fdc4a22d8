/*
 * Edits a date as masked text beside a button that drops down a calendar. The line edit's text is
 * the source of the date: setters write it and getters parse it again at each call, so a
 * half-typed value can still be read as text while it gives no valid date. A calendar choice goes
 * through the same setter, and the popup's hiding returns the focus to the edit. The range limits
 * the calendar, while typed text is judged only when DentroDaFaixa is called.
 */
#include "widgets/TZorvDateEdit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

const QString Formato = QStringLiteral("dd/MM/yyyy");

// Dots count as slashes, so 05.03.2024 reads as 5 March 2024. An impossible date such as
// 31/02/2024 gives an invalid QDate.
QDate interpreta(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QDate::fromString(t, Formato);
}

} // namespace

TZorvDateEdit::TZorvDateEdit(QWidget* parent)
    : QWidget(parent), m_editor(new QLineEdit(this)), m_botao(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_calendario(new QCalendarWidget(m_popup)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_editor->setObjectName(QStringLiteral("EdData"));
    m_editor->setInputMask(QStringLiteral("99/99/9999"));
    layout->addWidget(m_editor);
    m_botao->setObjectName(QStringLiteral("BtCalendario"));
    m_botao->setArrowType(Qt::DownArrow);
    m_botao->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_botao);
    setFocusProxy(m_editor);
    setFocusPolicy(Qt::StrongFocus);

    m_popup->setFrameShape(QFrame::Box);
    auto* lp = new QVBoxLayout(m_popup);
    lp->setContentsMargins(1, 1, 1, 1);
    lp->addWidget(m_calendario);
    m_popup->installEventFilter(this);

    connect(m_botao, &QToolButton::clicked, this, &TZorvDateEdit::AbreCalendario);
    connect(m_calendario, &QCalendarWidget::clicked, this, &TZorvDateEdit::Escolhe);
    connect(m_calendario, &QCalendarWidget::activated, this, &TZorvDateEdit::Escolhe);
    // textEdited fires on typing but not on setText, so SetData with a valid date is silent and
    // Escolhe has to emit alterada itself.
    connect(m_editor, &QLineEdit::textEdited, this, &TZorvDateEdit::alterada);
}

int TZorvDateEdit::LarguraMinima(const QFont& fonte) {
    TZorvDateEdit medida;
    medida.setFont(fonte);
    const QLineEdit* e = medida.m_editor;
    // As the edit measures itself: the text, the edit's own margin each side
    // (2) and a cursor's width after it, its text margins, then its frame.
    const QMargins m = e->textMargins();
    const QSize texto(e->fontMetrics().horizontalAdvance(QStringLiteral("99/99/9999")) + 4 + 1 + m.left() +
                          m.right(),
                      e->fontMetrics().height());
    QStyleOptionFrame opcao;
    opcao.initFrom(e);
    opcao.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e);
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, e).width() +
           medida.m_botao->sizeHint().width();
}

// An empty edit gives DataVazia and a valid date its formatted text; anything else, such as
// 31/02/2024, comes back as typed.
QString TZorvDateEdit::Texto() const {
    if (Vazia())
        return QString::fromLatin1(DataVazia);
    const QDate d = Data();
    return d.isValid() ? d.toString(Formato) : m_editor->text();
}

void TZorvDateEdit::SetTexto(const QString& texto) {
    const QDate d = interpreta(texto);
    // 30/12/1899 counts as no date here, although SetData given that day would write it out.
    if (!d.isValid() || d == QDate(1899, 12, 30))
        Limpa();
    else
        SetData(d);
}

QDate TZorvDateEdit::Data() const {
    return Vazia() ? QDate() : interpreta(m_editor->text());
}

void TZorvDateEdit::SetData(const QDate& data) {
    if (!data.isValid())
        Limpa();
    else
        m_editor->setText(data.toString(Formato));
}

bool TZorvDateEdit::Vazia() const {
    // The mask's slashes remain when nothing is typed, so "//" has to count as empty.
    QString t = m_editor->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

void TZorvDateEdit::Limpa() {
    m_editor->clear();
}

void TZorvDateEdit::SetFaixa(const QDate& minimo, const QDate& maximo) {
    m_minimo = minimo;
    m_maximo = maximo;
    // QCalendarWidget ignores a range with an invalid end, so an open side gets a far limit. The
    // members keep the invalid date, which DentroDaFaixa reads as no bound.
    m_calendario->setDateRange(minimo.isValid() ? minimo : QDate(1752, 9, 14),
                               maximo.isValid() ? maximo : QDate(9999, 12, 31));
}

bool TZorvDateEdit::DentroDaFaixa() const {
    // Empty passes, and both ends are inclusive: with a minimum of 01/01/2024 that day passes and
    // 31/12/2023 fails.
    if (Vazia())
        return true;
    const QDate d = Data();
    return d.isValid() && (!m_minimo.isValid() || d >= m_minimo) && (!m_maximo.isValid() || d <= m_maximo);
}

void TZorvDateEdit::SetSomenteLeitura(bool valor) {
    m_editor->setReadOnly(valor);
    m_botao->setEnabled(!valor);
    QPalette p = m_editor->palette();
    // palette() is this widget's own, not the edit's, so unlocking finds a base colour that the
    // read-only tint never replaced.
    p.setColor(QPalette::Base, valor ? paleta::SomenteLeitura : palette().color(QPalette::Base));
    m_editor->setPalette(p);
}

void TZorvDateEdit::AbreCalendario() {
    if (m_editor->isReadOnly())
        return;
    const QDate atual = Data();
    const QDate mostrar = atual.isValid()
                              ? atual
                              : (m_inicialCalendario.isValid() ? m_inicialCalendario : QDate::currentDate());
    m_calendario->setSelectedDate(mostrar);
    m_calendario->setCurrentPage(mostrar.year(), mostrar.month());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

bool TZorvDateEdit::CalendarioAberto() const {
    return m_popup->isVisible();
}

void TZorvDateEdit::Escolhe(const QDate& data) {
    // The text is set before hiding because hide delivers the Hide event at once:
    // calendarioFechado handlers then already see the new date, and alterada comes after them.
    SetData(data);
    m_popup->hide();
    Q_EMIT alterada();
}

bool TZorvDateEdit::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_popup) {
        // A choice, Escape and a click outside all end in Hide, so the focus return and the signal
        // sit here once.
        if (evento->type() == QEvent::Hide) {
            m_editor->setFocus(Qt::PopupFocusReason);
            Q_EMIT calendarioFechado();
        } else if (evento->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            m_popup->hide();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace zorv
