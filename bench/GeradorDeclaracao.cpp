/*
 * Writes a made-up declaration as bar-delimited text lines, its size set by a number of
 * beneficiaries, and answers how many lines, bytes and faulty lines it wrote. Gera divides the
 * beneficiaries into groups and sends every line through one Escritor, which counts it and may
 * damage it. Order carries the structure: a line that opens a code, fund, process or operator
 * comes before the beneficiaries under it. Contents and faults draw from separate generators, so
 * asking for faults does not shift the values drawn for the contents.
 */
#include "GeradorDeclaracao.h"

#include <QFile>
#include <QStringList>

namespace {

// A small fixed-seed generator: the same file on every machine.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : m_estado(semente) {}
    quint32 Proximo() {
        // A 64-bit linear congruential step; the unsigned product wraps by design. Only the top 31
        // bits are handed out, since the low bits of such a generator repeat in short cycles.
        m_estado = m_estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_estado >> 33);
    }
    // Gives 0 to n - 1, so Ate(100) never reaches 100. n must be positive, as zero would divide by
    // zero.
    int Ate(int n) { return int(Proximo() % quint32(n)); }

private:
    quint64 m_estado;
};

// Appends two modulo 11 check digits, weighting from the rightmost digit. The second pass includes
// the first check digit, so pesos needs one entry more than base has digits. For 100000001 the CPF
// weights give sums 12 and 14, remainders 1 and 3, digits 0 and 8: 10000000108.
QString digitos(const QString& base, const int* pesos) {
    QString r = base;
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        for (int i = 0; i < r.size(); ++i)
            soma += (r[r.size() - 1 - i].unicode() - '0') * pesos[i];
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
        r += QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
    }
    return r;
}

// Keeps a reference to the file, which must outlive it.
class Escritor {
public:
    Escritor(QFile& f, bool faltosas) : m_arquivo(f), m_faltosas(faltosas), m_sorteio(2013) {}

    void Linha(QString l, bool podeFalhar = true) {
        // About one eligible line in a hundred is damaged. Half get an X in the second field
        // ("RTIRF|500|" becomes "RTIRF|X500|"), half an extra bar at the end; the tag and the
        // final delimiter survive. Without faults nothing is drawn.
        if (m_faltosas && podeFalhar && m_sorteio.Ate(100) == 0) {
            ++r.linhasFaltosas;
            // Faults of one record: a line-level fault (no final delimiter, an
            // unknown tag) ends the revenue code's level and refuses every
            // record up to the next code, as the analysis is designed.
            if (m_sorteio.Ate(2) == 0)
                l.replace(l.indexOf(u'|') + 1, 0, u'X');
            else
                l.append(u'|');
        }
        // Latin-1 takes one byte per character, and the line ending is counted too: "FIMZORV|"
        // adds 10 bytes.
        const QByteArray b = l.toLatin1() + "\r\n";
        m_arquivo.write(b);
        ++r.linhas;
        r.bytes += b.size();
    }

    GeradorDeclaracao::TResultado r;

private:
    QFile& m_arquivo;
    bool m_faltosas;
    Sorteio m_sorteio;
};

// Always gives 13 fields, the first `quantos` filled with values from `de` to `ate` - 1 and the
// rest empty, so the columns keep their place. The caller adds the closing bar, and `ate` must
// exceed `de`.
QString meses(Sorteio& s, int quantos, int de, int ate) {
    QStringList c(13);
    for (int m = 0; m < quantos && m < 13; ++m)
        c[m] = QString::number(de + s.Ate(ate - de));
    return c.join(u'|');
}

} // namespace

QString GeradorDeclaracao::Cpf(qint64 base) {
    static const int pesos[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return digitos(QStringLiteral("%1").arg(base, 9, 10, QLatin1Char('0')), pesos);
}

// Adds the suffix 0001 to an eight-digit base; the weights run from 2 to 9 and start again at 2.
// Base 11222333 gives sums 102 and 120, hence 11222333000181.
QString GeradorDeclaracao::Cnpj(qint64 base) {
    static const int pesos[] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6};
    return digitos(QStringLiteral("%1").arg(base, 8, 10, QLatin1Char('0')) + QStringLiteral("0001"), pesos);
}

GeradorDeclaracao::TResultado GeradorDeclaracao::Gera(const QString& caminho, int beneficiarios,
                                                      bool faltosas) {
    QFile f(caminho);
    // An unopenable path gives a default result with nothing written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    Escritor w(f, faltosas);
    Sorteio s(1305);
    // The bases only grow, by 1 to 50 each time, so no generated number repeats and they come out
    // ascending. The starting values already have the full nine and eight digits.
    qint64 proximoCpf = 100000000;
    qint64 proximoCnpj = 20000000;
    auto cpf = [&] { return Cpf(proximoCpf += 1 + s.Ate(50)); };
    auto cnpj = [&] { return Cnpj(proximoCnpj += 1 + s.Ate(50)); };
    static const char* const silabas[] = {"BA", "CE", "DI", "FO", "GU", "LA",
                                          "MA", "NE", "PI", "RO", "SA", "TU"};
    auto palavra = [&]() -> QString {
        QString p;
        // The length, two or three syllables, is drawn once in the initialiser; drawing it in the
        // condition would change it at every step.
        for (int i = 0, n = 2 + s.Ate(2); i < n; ++i)
            p += QString::fromLatin1(silabas[s.Ate(12)]);
        return p;
    };
    auto nome = [&](const char* prefixo) -> QString {
        return QString::fromLatin1(prefixo) + u' ' + palavra() + u' ' + palavra();
    };

    w.Linha(QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"), false);
    w.Linha(QStringLiteral("RESPO|98765432100|MARIA DA SILVA|61|33334444||||"), false);
    w.Linha(QStringLiteral("DECPJ|11222333000181|EMPRESA TESTE LTDA|0|98765432100|N|S|S|S|S|N|N||"), false);

    const int nFundos = beneficiarios * 2 / 100;
    const int nProcessos = beneficiarios * 3 / 100;
    const int nRra = beneficiarios * 2 / 100;
    const int nTitulares = beneficiarios * 5 / 100;
    const int nExterior = beneficiarios * 2 / 100;
    // The percentages round down and the declarant's group takes the remainder, so the groups add
    // up exactly. For 1000: 20 + 30 + 20 + 50 + 20 leave 860, split below into 516 salaries, 215
    // services and 129 companies.
    const int nDeclarante = beneficiarios - nFundos - nProcessos - nRra - nTitulares - nExterior;
    QStringList cpfsInf;

    // The declarant's own codes: salaries (with deductions and judicial
    // values), services of persons and companies.
    const int salarios = nDeclarante * 60 / 100;
    const int servicos = nDeclarante * 25 / 100;
    const int empresas = nDeclarante - salarios - servicos;
    // Opens the revenue code for the lines after it, so it is kept from being damaged: a fault
    // here would hit the whole group.
    w.Linha(QStringLiteral("IDREC|0561|"), false);
    for (int i = 0; i < salarios; ++i) {
        const QString c = cpf();
        w.Linha(QStringLiteral("BPFDEC|%1|%2||").arg(c, nome("EMPREGADO")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 13, 200000, 900000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 13, 1000, 90000) + u'|');
        w.Linha(QStringLiteral("RTPO|") + meses(s, 13, 20000, 90000) + u'|');
        if (s.Ate(10) == 0) {
            w.Linha(QStringLiteral("ESRT|") + meses(s, 3, 100000, 300000) + u'|');
            w.Linha(QStringLiteral("ESIR|") + meses(s, 3, 1000, 9000) + u'|');
        }
        if (s.Ate(4) == 0)
            w.Linha(QStringLiteral("RTDP|") + meses(s, 12, 15000, 19000) + u'|');
        // Every hundredth employee is remembered for a complementary line at the end; 516 salaries
        // give 6.
        if (i % 100 == 0)
            cpfsInf << c;
    }
    w.Linha(QStringLiteral("IDREC|3208|"), false);
    for (int i = 0; i < servicos; ++i) {
        w.Linha(QStringLiteral("BPFDEC|%1|%2||").arg(cpf(), nome("AUTONOMO")));
        // The number of months is drawn separately for each line, so income and tax may cover
        // different months.
        w.Linha(QStringLiteral("RTRT|") + meses(s, 1 + s.Ate(12), 100000, 500000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 1 + s.Ate(12), 1000, 50000) + u'|');
    }
    // The first half of the companies stays under code 3208 with the persons above, the rest goes
    // under 5952: 129 become 64 and 65.
    for (int i = 0; i < empresas / 2; ++i) {
        w.Linha(QStringLiteral("BPJDEC|%1|%2|").arg(cnpj(), nome("FORNECEDORA")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 1 + s.Ate(12), 100000, 9000000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 1 + s.Ate(12), 1000, 90000) + u'|');
    }
    w.Linha(QStringLiteral("IDREC|5952|"), false);
    for (int i = 0; i < empresas - empresas / 2; ++i) {
        w.Linha(QStringLiteral("BPJDEC|%1|%2|").arg(cnpj(), nome("PRESTADORA")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 1 + s.Ate(12), 100000, 9000000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 1 + s.Ate(12), 1000, 90000) + u'|');
    }

    // Funds: fifty beneficiaries each.
    for (int i = 0; i < nFundos; ++i) {
        // True at i = 0 as well, so the first fund opens before any beneficiary; an empty group
        // writes none. The code is opened again under each fund.
        if (i % 50 == 0) {
            w.Linha(QStringLiteral("FCI|%1|%2|").arg(cnpj(), nome("FUNDO DE INVESTIMENTO")));
            w.Linha(QStringLiteral("IDREC|3208|"), false);
        }
        w.Linha(QStringLiteral("BPFFCI|%1|%2|").arg(cpf(), nome("COTISTA")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 12, 10000, 90000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 12, 100, 9000) + u'|');
    }
    // Processes: twenty beneficiaries each, in ascending process numbers.
    for (int i = 0; i < nProcessos; ++i) {
        if (i % 20 == 0) {
            // The number is padded to 20 digits and grows with i: processes start at 10000000,
            // 10000020 and so on.
            w.Linha(QStringLiteral("PROC|1|%1|1|55588811194|ADVOGADO DA SILVA|")
                        .arg(QStringLiteral("%1").arg(10000000 + i, 20, 10, QLatin1Char('0'))));
            w.Linha(QStringLiteral("IDREC|0561|"), false);
        }
        w.Linha(QStringLiteral("BPFPROC|%1|%2||").arg(cpf(), nome("RECLAMANTE")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 2, 100000, 900000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 2, 1000, 90000) + u'|');
        w.Linha(QStringLiteral("RTPO|") + meses(s, 2, 10000, 90000) + u'|');
    }
    // RRA paid by the declarant.
    w.Linha(QStringLiteral("RRA|1|||||"), false);
    w.Linha(QStringLiteral("IDREC|1889|"), false);
    for (int i = 0; i < nRra; ++i) {
        w.Linha(QStringLiteral("BPFRRA|%1|%2|SALARIO||").arg(cpf(), nome("APOSENTADO")));
        w.Linha(QStringLiteral("RTRT|") + meses(s, 3, 100000, 900000) + u'|');
        w.Linha(QStringLiteral("RTIRF|") + meses(s, 3, 1000, 90000) + u'|');
        // Three filled quantities, matching the three months of amounts written above.
        w.Linha(QStringLiteral("QTMESES|") + QStringLiteral("120|60|12|||||||||") + u'|');
    }
    // Health plans: a hundred holders per operator, dependants with and without CPF.
    w.Linha(QStringLiteral("PSE|"), false);
    for (int i = 0; i < nTitulares; ++i) {
        if (i % 100 == 0)
            w.Linha(QStringLiteral("OPSE|%1|%2|123456|").arg(cnpj(), nome("OPERADORA")));
        w.Linha(QStringLiteral("TPSE|%1|%2|%3|").arg(cpf(), nome("TITULAR")).arg(100000 + s.Ate(900000)));
        // Every holder has this dependant, whose CPF field is left empty; about half also get a
        // second one with a CPF.
        w.Linha(QStringLiteral("DTPSE||20050510|%1|03|%2|").arg(nome("FILHO")).arg(10000 + s.Ate(90000)));
        if (s.Ate(2) == 0)
            w.Linha(
                QStringLiteral("DTPSE|%1|19800101|%2|04|%3|").arg(cpf(), nome("CONJUGE")).arg(s.Ate(90000)));
    }
    // Payments abroad.
    w.Linha(QStringLiteral("RPDE|"), false);
    for (int i = 0; i < nExterior; ++i) {
        // Chained arg calls fill the lowest marker left, so i = 7 becomes A00000007 before the
        // name and the street are placed. Two payments follow for each beneficiary.
        w.Linha(QStringLiteral("BRPDE|1|105|A%1|N|N||%2||RUA %3|10||CENTRO||LISBOA|||")
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(nome("BENEFICIARIO"))
                    .arg(s.Ate(999)));
        w.Linha(QStringLiteral("VRPDE|20120315|0473|100|%1|%2|10|")
                    .arg(100000 + s.Ate(900000))
                    .arg(s.Ate(90000)));
        w.Linha(QStringLiteral("VRPDE|20120420|0473|100|%1|%2|10|")
                    .arg(100000 + s.Ate(900000))
                    .arg(s.Ate(90000)));
    }
    // Written after all groups, from the CPFs collected among the salaries; as_const keeps the
    // loop from detaching the list.
    for (const QString& c : std::as_const(cpfsInf))
        w.Linha(QStringLiteral("INF|%1|INFORMACAO COMPLEMENTAR DO BENEFICIARIO|").arg(c));
    w.Linha(QStringLiteral("FIMZORV|"), false);
    // The totals are copied out before the local file object closes the file.
    return w.r;
}
