/*
 * Holds the value rules and index mappings of the month grids as free functions with no shared
 * state. One refuses a typed amount for certain codes and years, putting a zero text and a message
 * number in its place; another cuts surplus decimals. The rest turn grid rows and columns into
 * model ones, allowing for swapped rows and hidden columns.
 */
#include "widgets/RegrasGridMeses.h"

namespace zorv {

ResultadoRegraAno RegraAnoCalendario(const QString& ano, int mesModelo, const QString& texto,
                                     const QString& codigo, bool beneficiarioCpf) {
    ResultadoRegraAno r{0, texto};
    // A typed ",50" becomes "0,50" for the comparison only, since a comma sorts before "0" and
    // would make it look not positive. An empty text also sorts below "0,00", so it never raises a
    // message.
    const QString comparado = texto.startsWith(QLatin1Char(',')) ? QStringLiteral("0") + texto : texto;
    const bool positivo = QString::compare(comparado, QStringLiteral("0,00"), Qt::CaseSensitive) > 0;
    if (ano == QLatin1String("2002") && mesModelo > 1 && positivo &&
        ((codigo == QLatin1String("8045") && beneficiarioCpf) || codigo == QLatin1String("6799") ||
         codigo == QLatin1String("3249") || codigo == QLatin1String("3251"))) {
        r.Mensagem = codigo == QLatin1String("8045") ? 117 : 118;
    } else if (ano == QLatin1String("2003") && positivo) {
        if ((codigo == QLatin1String("6904") || codigo == QLatin1String("6891")) && mesModelo < 2)
            r.Mensagem = 119;
        else if ((codigo == QLatin1String("6875") || codigo == QLatin1String("6883") ||
                  codigo == QLatin1String("9060") || codigo == QLatin1String("8863")) &&
                 mesModelo < 3)
            r.Mensagem = 120;
    }
    if (r.Mensagem != 0)
        r.Texto = QStringLiteral("0,00");
    return r;
}

QString CortaDuasDecimais(const QString& texto) {
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return texto;
    // "12,345" has its comma at 2, so five characters stay: "12,34". A shorter text such as "12,3"
    // comes back whole.
    return texto.left(virgula + 3);
}

int LinhaModeloMeses(int linhaGrid) {
    if (linhaGrid == 13)
        return 14;
    if (linhaGrid == 14)
        return 13;
    return linhaGrid;
}

int ColunasDeducoes::Ocultas() const {
    return int(!Molestia) + int(!Deducao) + int(!DeducaoPO) + int(!DeducaoPP) + int(!DeducaoDP) +
           int(!DeducaoPA);
}

int ColunaModeloDeducoes(int colunaGrid, const ColunasDeducoes& c) {
    // The checks must run in ascending column order, as each compares the column already shifted
    // by the earlier ones. With Molestia and Deducao hidden, grid column 2 becomes 3, then 4.
    int m = colunaGrid;
    if (!c.Molestia && m > 1)
        ++m;
    if (!c.Deducao && m > 2)
        ++m;
    if (!c.DeducaoPO && m > 3)
        ++m;
    if (!c.DeducaoPP && m > 4)
        ++m;
    if (!c.DeducaoDP && m > 5)
        ++m;
    if (!c.DeducaoPA && m > 6)
        ++m;
    return m;
}

int ColunaModeloRra(int colunaGrid, bool molestiaVisivel) {
    return (!molestiaVisivel && colunaGrid > 1) ? colunaGrid + 1 : colunaGrid;
}

} // namespace zorv
