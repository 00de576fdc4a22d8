/*
 * Packs an amount as drag data and reads it back, both through TDragMonetario; its TErro becomes a
 * null or a false here, so callers test the result instead of catching.
 */
#include "widgets/TArrastoMonetario.h"

#include <QMimeData>

#include "model/TDragMonetario.h"
#include "model/TErro.h"

namespace zorv {

const QString TArrastoMonetario::TipoMime = QStringLiteral("application/x-zorv-monetario");

QMimeData* TArrastoMonetario::CriaMime(const QString& texto) {
    QString cru;
    try {
        const TDragMonetario arrasto(texto);
        cru = arrasto.Monetario().GetTexto();
    } catch (const TErro&) {
        return nullptr;
    }
    // Created only once the text has parsed, so the failure path has nothing to free. The caller
    // receives ownership.
    auto* dados = new QMimeData;
    dados->setData(TipoMime, cru.toUtf8());
    dados->setText(cru);
    return dados;
}

bool TArrastoMonetario::TemMonetario(const QMimeData* dados) {
    return dados && dados->hasFormat(TipoMime);
}

bool TArrastoMonetario::LeMonetario(const QMimeData* dados, QString& textoCru) {
    if (!TemMonetario(dados))
        return false;
    // Rebuilt through the carrier, so foreign bytes under our type never pass as an amount.
    try {
        const TDragMonetario arrasto(QString::fromUtf8(dados->data(TipoMime)));
        // Assigned only on success: when false is returned, the caller's text is unchanged.
        textoCru = arrasto.Monetario().GetTexto();
    } catch (const TErro&) {
        return false;
    }
    return true;
}

} // namespace zorv
