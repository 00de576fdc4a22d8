/*
 * Builds wizard pages as frames, by hand or from Designer forms, and hands back the child widgets
 * the caller fills or reads. Each page is named Panel<n> and carries the caller's style sheet, so
 * it can be found by number. Pages are created without a parent: whoever receives one must place
 * it in a window or delete it. The other helpers prepare the window, its labels and options, and a
 * delegate that marks a table's current row.
 */
#include "shell/ui/PaginasAssistCopia.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "ui_PaginaArquivoCopia.h"
#include "ui_PaginaMedidorCopia.h"
#include "ui_PaginaRotuloCopia.h"
#include "widgets/CoresWindows.h"
#include "widgets/PaletaEditor.h"

namespace zorv::paginascopia {

namespace {

// Compares rows, not cells, so the whole current row is marked whichever of its columns holds the
// current index.
class DelegadoLinhaAtual : public QStyledItemDelegate {
public:
    DelegadoLinhaAtual(QTableView* grade, bool realce)
        : QStyledItemDelegate(grade), m_grade(grade), m_realce(realce) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        // Loads the cell's own font first, so that bold is added to it and does not replace it.
        initStyleOption(&o, indice);
        if (m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            // Without the selected state the style draws no selection background and takes the
            // Text colour; with it, HighlightedText is used, hence the second colour below.
            if (!m_realce)
                o.state &= ~QStyle::State_Selected;
            o.palette.setColor(QPalette::Text, paleta::TextoForte);
            if (m_realce)
                o.palette.setColor(QPalette::HighlightedText, paleta::TextoForte);
        }
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    // Also the delegate's QObject parent, so the grid deletes the delegate and this pointer is not
    // owned here.
    QTableView* m_grade;
    bool m_realce;
};

// Page `n` built from its form, in the wizard's style.
template <class Forma> QFrame* daForma(Forma& forma, int n, const QString& estilo) {
    auto* p = new QFrame;
    // The child widgets belong to the frame; `forma` only keeps pointers to them, so callers may
    // let it go out of scope.
    forma.setupUi(p);
    p->setObjectName(QStringLiteral("Panel%1").arg(n));
    p->setStyleSheet(estilo);
    return p;
}

} // namespace

QString cor(quint32 bbggrr) {
    // For example 0x0000FF, which holds only red in this byte order, gives "#ff0000".
    return CorWindows(bbggrr).name();
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

QStyledItemDelegate* delegadoLinhaAtual(QTableView* grade, bool realce) {
    return new DelegadoLinhaAtual(grade, realce);
}

QFrame* pagina(int n, QVBoxLayout*& layout, const QString& estilo) {
    auto* p = new QFrame;
    p->setObjectName(QStringLiteral("Panel%1").arg(n));
    // A style sheet can select on this dynamic property, so it is set before the sheet is applied.
    p->setProperty("pagina", true);
    p->setStyleSheet(estilo);
    layout = new QVBoxLayout(p);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(10);
    return p;
}

void preparaJanela(QWidget* janela, const QString& nome, const QString& titulo) {
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    janela->resize(620, 400);
    // Changes one role on a copy, leaving the window's other colours as they were.
    QPalette fundo = janela->palette();
    fundo.setColor(QPalette::Window, paleta::Fundo);
    janela->setPalette(fundo);
}

QFrame* paginaDeRotulo(int n, const QString& estilo, const QString& nome, QLabel*& r) {
    Ui::PaginaRotuloCopia forma;
    QFrame* p = daForma(forma, n, estilo);
    r = forma.rotulo;
    r->setObjectName(nome);
    return p;
}

PaginaMedidor paginaDeMedidor(int n, const QString& estilo, const QString& texto, const QString& nomeRotulo,
                              const QString& nomeMedidor) {
    Ui::PaginaMedidorCopia forma;
    // Braces evaluate left to right, so setupUi has run inside daForma before the two form
    // pointers are read. Moving daForma after them would read unset pointers.
    PaginaMedidor m{daForma(forma, n, estilo), forma.rotulo, forma.medidor};
    m.rotulo->setText(texto);
    // An empty name keeps the one given by the form.
    if (!nomeRotulo.isEmpty())
        m.rotulo->setObjectName(nomeRotulo);
    m.medidor->setObjectName(nomeMedidor);
    return m;
}

PaginaArquivo paginaDeArquivo(int n, const QString& estilo) {
    Ui::PaginaArquivoCopia forma;
    // Relies on the same left-to-right order as paginaDeMedidor.
    return {daForma(forma, n, estilo), forma.EdArquivo, forma.btnLocalizar};
}

void opcoes(QVBoxLayout* layout, QWidget* pai, const QString& textoBanco, const QString& textoDeclaracao,
            QRadioButton*& banco, QRadioButton*& declaracao) {
    banco = new QRadioButton(textoBanco, pai);
    banco->setObjectName(QStringLiteral("RBCopBanco"));
    // Radio buttons with the same parent exclude each other, so choosing the second clears this
    // one.
    banco->setChecked(true);
    declaracao = new QRadioButton(textoDeclaracao, pai);
    declaracao->setObjectName(QStringLiteral("RBCopDec"));
    layout->addWidget(banco);
    layout->addWidget(declaracao);
}

} // namespace zorv::paginascopia
