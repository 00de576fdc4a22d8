/*
 * Puts the program's fonts and colours on widgets. Each change starts from a copy of the widget's
 * own font or palette, so settings not named here survive. AplicaEstilo and AplicaPixels work on
 * the widgets that exist under the root when called, so they belong after the page is built.
 */
#include "widgets/PaletaEditor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace zorv::paleta {

void PintaFundo(QWidget* w, const QColor& cor) {
    // Without this a plain child widget lets its parent's ground show through, and the colour set
    // below would not appear.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

QFont FonteBarra() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    return f;
}

QFont FonteTexto() {
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("Arial"));
    return f;
}

void AplicaPixels(QWidget* raiz) {
    QList<QWidget*> todos = raiz->findChildren<QWidget*>();
    // findChildren leaves out the root, which may carry the property too.
    todos.prepend(raiz);
    for (QWidget* w : todos) {
        const QVariant pixels = w->property("pixels");
        if (!pixels.isValid())
            continue;
        QFont f = w->font();
        // A pixel size replaces the point size the form gave.
        f.setPixelSize(pixels.toInt());
        w->setFont(f);
    }
}

namespace {

void corDoTexto(QWidget* w, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(papel, Texto);
    w->setPalette(p);
}

} // namespace

void AplicaEstilo(QWidget* raiz) {
    const QFont fonte = FonteTexto();
    for (QLabel* l : raiz->findChildren<QLabel*>()) {
        // Only the family is replaced, so a label keeps its own size and weight.
        QFont f = l->font();
        f.setFamily(fonte.family());
        l->setFont(f);
        // Title bars and section captions keep the colour their page gave them.
        if (!l->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
            corDoTexto(l, QPalette::WindowText);
    }
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>()) {
        QFont f = e->font();
        f.setFamily(fonte.family());
        e->setFont(f);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Texto);
        // Read once: an edit made read-only later keeps its ground until the style is applied
        // again.
        if (e->isReadOnly())
            p.setColor(QPalette::Base, SomenteLeitura);
        e->setPalette(p);
    }
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // These editors get the family only; their palettes are left alone.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w)) {
            QFont f = w->font();
            f.setFamily(fonte.family());
            w->setFont(f);
        }
    }
}

QString EstiloTituloGrade() {
    // The colours go in as #rrggbb names, here #638fc0 for the ground and #ffffff for the text.
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; }")
        .arg(GradeTitulo.name(), Claro.name());
}

} // namespace zorv::paleta
