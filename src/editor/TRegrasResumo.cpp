/*
 * Turns the summary data into the texts its tab shows, keeping no state. The two reads pass
 * straight on to TConsultaResumo, and the other functions depend on their arguments alone. Titulos
 * takes its second title from TituloCpfCnpj and leaves the "~" marks in; Linhas later turns them
 * into line breaks.
 */
#include "editor/TRegrasResumo.h"

#include "model/CodecNi.h"

namespace zorv {

bool TRegrasResumo::Codigos(QList<Codigo>& linhas) {
    return TConsultaResumo::Codigos(linhas);
}

bool TRegrasResumo::Fontes(bool fundos, bool justica, QList<Fonte>& linhas) {
    return TConsultaResumo::Fontes(fundos, justica, linhas);
}

QString TRegrasResumo::TipoFonte(int linha, bool fundos, int inTipo) {
    if (linha == 0)
        return fundos ? QStringLiteral("Adm") : QStringLiteral("Decl");
    return inTipo != 0 ? QStringLiteral("Just Trab/Fed") : QStringLiteral("FC");
}

// Years are compared as text, which orders four-digit years correctly. The latest limit is tested
// first: "2006" gets the process title, "2005" and "2004" the lawyer's, "2003" the plain one.
QString TRegrasResumo::TituloCpfCnpj(const QString& ano) {
    if (ano > QStringLiteral("2005"))
        return QStringLiteral("Fonte Pagadora/~Nº do Processo");
    if (ano > QStringLiteral("2003"))
        return QStringLiteral("Fonte Pagadora/~Advogado/Esc. Advocacia");
    return QStringLiteral("Fonte Pagadora");
}

QString TRegrasResumo::CpfCnpj(const QString& nrPfPj, const QString& inPfPj) {
    const int tipo = inPfPj.toInt();
    // Kind and length must agree before check digits are added, so a process number, or a kind
    // that is not a number (read as 0), comes back unchanged.
    const bool ni = (tipo == 1 && nrPfPj.size() == 9) || (tipo == 2 && nrPfPj.size() == 12);
    if (!ni)
        return nrPfPj;
    return codecni::Mascara(codecni::ComDigitos(nrPfPj, tipo));
}

QStringList TRegrasResumo::Titulos(const QString& ano) {
    return {QStringLiteral("Tipo Fonte"),
            TituloCpfCnpj(ano),
            QStringLiteral("Total de~Beneficiários"),
            QStringLiteral("Rendimentos~Tributáveis"),
            QStringLiteral("Deduções"),
            QStringLiteral("Imposto~Retido~na Fonte"),
            QStringLiteral("Compensação~Ano~Calendário"),
            QStringLiteral("Compensação~Anos~Anteriores"),
            QStringLiteral("Rendimentos~Tributáveis~Exigibilidade~Suspensa"),
            QStringLiteral("Deduções~Exigibilidade~Suspensa"),
            QStringLiteral("Imposto Retido~Exigibilidade~Suspensa"),
            QStringLiteral("Depósito~Judicial"),
            QStringLiteral("Nome Empresarial")};
}

QString TRegrasResumo::Linhas(const QString& titulo) {
    QString t = titulo;
    t.replace(u'~', u'\n');
    return t;
}

} // namespace zorv
