#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace zorv {

class TPagina;
struct TOperacao;

/// Paints report pages on any device (the preview, a printer, a PDF, an
/// image). Text is laid out at the report's 96 units per inch and scaled
/// with the rest, so a page looks the same and breaks its lines in the same
/// places on every device.
class TPintorPagina {
public:
    /// Paints the whole sheet of `pagina` into `alvo`, in device pixels.
    static void Pinta(QPainter& painter, const TPagina& pagina, const QRectF& alvo);
    /// The page as an image of `dpi` dots per inch on a white sheet.
    static QImage Imagem(const TPagina& pagina, qreal dpi);

    /// Height, in report units, of a text laid out `largura` wide; one line
    /// when `quebra` is false.
    static qreal AlturaTexto(const QString& texto, const QFont& fonte, qreal largura, bool quebra);
    /// Height of rich text (HTML) laid out `largura` wide.
    static qreal AlturaTextoRico(const QString& html, const QFont& fonte, qreal largura);
    /// Width, in report units, of a text on one line.
    static qreal LarguraTexto(const QString& texto, const QFont& fonte);

private:
    static void desenhaTexto(QPainter& painter, const TOperacao& op);
    static void desenhaTextoRico(QPainter& painter, const TOperacao& op);
};

} // namespace zorv
