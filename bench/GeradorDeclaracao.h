#pragma once

#include <QString>

/// Writes a company's declaration text file of layout version 3 with a given
/// number of beneficiaries, about five lines each, in the order the analysis
/// expects: the declarant's own codes (persons, companies, judicial values),
/// funds, processes, RRA, health plans, payments abroad and complementary
/// information. The same arguments always give the same file. With
/// `faltosas` about one line in a hundred, heads of codes and blocks aside,
/// gets a fault of its record (a letter in its first field, or one field too
/// many).
class GeradorDeclaracao {
public:
    struct TResultado {
        qint64 linhas = 0;
        qint64 bytes = 0;
        qint64 linhasFaltosas = 0;
    };

    static TResultado Gera(const QString& caminho, int beneficiarios, bool faltosas);

    static QString Cpf(qint64 base);
    static QString Cnpj(qint64 base);
};
