/*
 * Gives wizard pages their common ground and text colours. The functions rotulo and pagina create
 * widgets already coloured, while estiliza takes a page that is already laid out and colours the
 * labels found in it, so it must run after the labels exist.
 */
#include "widgets/PaginasAssistente.h"

#include <QFrame>
#include <QLabel>

#include "model/UtilAmbiente.h"
#include "widgets/PaletaEditor.h"

namespace zorv::paginas {

namespace {

void corDoTexto(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, paleta::Texto);
    l->setPalette(p);
}

// The labels of plain panels inside the page too: a frame of its own class
// keeps its look.
void pintaRotulos(QWidget* w) {
    // Goes one level at a time so that the descent can stop at a frame of another class;
    // findChildren would go straight through it.
    for (QObject* filho : w->children()) {
        if (auto* l = qobject_cast<QLabel*>(filho))
            corDoTexto(l);
        else if (auto* painel = qobject_cast<QWidget*>(filho);
                 painel && (painel->metaObject() == &QFrame::staticMetaObject ||
                            painel->metaObject() == &QWidget::staticMetaObject))
            pintaRotulos(painel);
    }
}

} // namespace

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    corDoTexto(l);
    return l;
}

// The page is created without a parent, so the caller must place it in one or delete it.
QFrame* pagina(const QString& nome) {
    auto* p = new QFrame;
    p->setObjectName(nome);
    paleta::PintaFundo(p, paleta::Fundo);
    return p;
}

void estiliza(QWidget* pagina) {
    paleta::PintaFundo(pagina, paleta::Fundo);
    pintaRotulos(pagina);
}

void mostraSitio(QLabel* rotulo) {
    // The link target is a mere placeholder that the handler ignores; the address is escaped
    // because the label reads it as rich text.
    rotulo->setText(QStringLiteral("<a href=\"sitio\">%1</a>").arg(EnderecoSitioInternet().toHtmlEscaped()));
    // Each call adds a connection, so call this once per label. With the label as context, the
    // connection ends when it is destroyed.
    QObject::connect(rotulo, &QLabel::linkActivated, rotulo, [] { AbreSitioInternet(true); });
}

} // namespace zorv::paginas
