/*
 * Cuts taxpayer numbers into their parts and puts check digits or a mask back, keeping no state
 * between calls. Nothing here validates its input: left and mid stop at the end of the text, so a
 * short number gives short or empty parts instead of an error.
 */
#include "model/CodecNi.h"

#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TNiContribuinte.h"

namespace zorv::codecni {

QString BaseCpf(QStringView ni) {
    return ni.left(9).toString();
}

QString BaseCnpj(QStringView ni) {
    return ni.left(12).toString();
}

QString Base(QStringView ni, int tipo) {
    switch (tipo) {
    case 1:
        return BaseCpf(ni);
    case 2:
        return BaseCnpj(ni);
    default:
        return ni.toString();
    }
}

QString Preenche(const QString& base, int tipo) {
    // An unknown kind gets width 0, which no text is shorter than, so it passes through. With kind
    // 1, "1234567" becomes "001234567", and an empty base becomes nine zeros.
    const int tamanho = tipo == 1 ? 9 : tipo == 2 ? 12 : 0;
    return base.size() < tamanho ? base.rightJustified(tamanho, u'0') : base;
}

QString Raiz(QStringView ni) {
    return ni.left(8).toString();
}

bool MesmaRaiz(QStringView a, QStringView b) {
    // Only characters are compared: two empty numbers match, and so do two CPFs alike in their
    // first 8 digits. The kind is for the caller to check.
    return a.left(8) == b.left(8);
}

QString Filial(QStringView ni) {
    return ni.mid(8, 4).toString();
}

QString DigitosCnpj(QStringView ni) {
    return ni.mid(12, 2).toString();
}

QStringList PartesCnpj(QStringView ni) {
    return {ni.mid(0, 2).toString(), ni.mid(2, 3).toString(), ni.mid(5, 3).toString(), Filial(ni),
            DigitosCnpj(ni)};
}

QString ComDigitosCpf(const QString& base) {
    return base.isEmpty() ? base : base + TCpf::CalculaDigitosCpf(base);
}

QString ComDigitosCnpj(const QString& base) {
    return base.isEmpty() ? base : base + TCnpj::CalculaDigitosCnpj(base);
}

QString ComDigitos(const QString& base) {
    if (base.size() == 9)
        return ComDigitosCpf(base);
    if (base.size() == 12)
        return ComDigitosCnpj(base);
    return base;
}

QString ComDigitos(const QString& base, int tipo) {
    switch (tipo) {
    case 1:
        return ComDigitosCpf(base);
    case 2:
        return ComDigitosCnpj(base);
    default:
        return base;
    }
}

QString Mascara(const QString& ni) {
    QString texto = ni;
    if (texto.size() == 11 || texto.size() == 14)
        TNiContribuinte::FormataNi(texto);
    return texto;
}

} // namespace zorv::codecni
