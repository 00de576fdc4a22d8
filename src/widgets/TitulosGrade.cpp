/*
 * Measures a header title in bold, whatever weight the header's font has now, so the column does
 * not come out too narrow when the title is drawn bold.
 */
#include "widgets/TitulosGrade.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace zorv {

int LarguraDoTitulo(const QHeaderView* titulos, int coluna) {
    if (!titulos->model())
        return 0;
    QFont negrito = titulos->font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    const QString titulo = titulos->model()->headerData(coluna, titulos->orientation()).toString();
    // A title may have several lines; the widest one decides.
    int larga = 0;
    for (const QString& linha : titulo.split(u'\n'))
        larga = qMax(larga, fm.horizontalAdvance(linha));
    // The style's margin on each side, and the section's own frame.
    return larga + 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 4;
}

} // namespace zorv
