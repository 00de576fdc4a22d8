/*
 * Maps three design font families to free ones and, where the system resolves a design family to
 * neither its own name nor its free pair, registers the substitution with Qt.
 */
#include "reports/TFontesRelatorio.h"

#include <QFont>
#include <QFontInfo>

namespace zorv {

namespace {
struct Par {
    const char* projeto;
    const char* livre;
};
constexpr Par kPares[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};
} // namespace

QString TFontesRelatorio::Equivalente(const QString& familia) {
    for (const Par& p : kPares)
        if (familia.compare(QLatin1String(p.projeto), Qt::CaseInsensitive) == 0)
            return QLatin1String(p.livre);
    return familia;
}

QStringList TFontesRelatorio::Verifica() {
    QStringList substituidas;
    for (const Par& p : kPares) {
        const QString projeto = QLatin1String(p.projeto);
        const QString livre = QLatin1String(p.livre);
        // An installed Arial answers Arial and an aliased one Liberation Sans; any other answer
        // means some fallback font was taken.
        if (QFontInfo(QFont(projeto)).family() == projeto || QFontInfo(QFont(projeto)).family() == livre)
            continue;
        QFont::insertSubstitution(projeto, livre);
        substituidas.append(projeto);
    }
    return substituidas;
}

} // namespace zorv
