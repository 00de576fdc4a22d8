#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace zorv {

class TZorv;

/// What the declaration reports print of the declarant in their headers,
/// read once from the report's copy.
struct TDeclaranteRelatorio {
    bool pessoaFisica = false;
    QString niFormatado; // masked CPF or CNPJ
    QString nome;
    QString anoCalendario;
    QString tipo;   // "O" original, "R" rectifying
    QString evento; // the event line, empty when none
    bool copa = false;

    static TDeclaranteRelatorio De(const TZorv& zorv);
    /// "Declarante: " and the masked number.
    QString Rodape() const { return QStringLiteral("Declarante: ") + niFormatado; }
    /// "Tipo: Original", "Tipo: Retificadora" or empty.
    QString TextoTipo() const;
};

namespace relatorio {

/// Arial at a size, bold when asked.
QFont Fonte(qreal pontos, bool negrito = false);
/// Arial for an amount in a cell of room `largura`: the size, from `pontos`
/// down by half points to 5, at which the text and a figure's width beside
/// it fit, so an amount prints whole and never touches the text next to it
/// (5 when nothing larger fits).
QFont FonteValor(const QString& texto, qreal largura, qreal pontos = 8, bool negrito = false);
/// An amount in ten-thousandths as "#,##0.00" ("." thousands, "," decimals).
QString Valor(qint64 decimosMilesimos);
/// A month count in ten-thousandths as "#,##0.0".
QString Meses(qint64 decimosMilesimos);
/// The CPF mask for 11 characters, the CNPJ mask for 14; other texts unchanged.
QString MascaraNi(const QString& ni);
/// A stored base by kind ("1" CPF, "2" CNPJ): with its check digits when
/// the base is whole (9 or 12 digits), zero-padded to 11 or 14, masked;
/// any other kind unchanged.
QString FormataNiBase(const QString& base, const QString& tipo);
/// The program's logo, as the main window shows it.
QImage Logo();
/// The folder where the declaration is written for delivery.
QString PastaDeclaracao(const TZorv& zorv);

} // namespace relatorio

} // namespace zorv
