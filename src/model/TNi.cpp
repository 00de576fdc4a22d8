/*
 * Stores a taxpayer number both bare and masked, and computes modulo 11 check digits. Each way of
 * setting it removes the mask, validates the bare number and passes through Armazena, which keeps
 * the two forms in step. AtribuiNi throws before storing, while AtribuiNiRegistrandoErro stores
 * even a refused number and then reports it to the attached list, if there is one.
 */
#include "model/TNi.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/CodecNi.h"

namespace zorv {

QString TNi::GetTextoFormatado() const {
    return GetNiFormatado();
}

void TNi::SetTexto(const QString& texto) {
    AtribuiNi(texto);
}

QString TNi::GetTexto() const {
    return GetNi();
}

QString TNi::GetNiFormatado() const {
    return NiFormatado;
}

QString TNi::GetNi() const {
    return NiSemMascara;
}

QString TNi::GetNiBase() const {
    // ExtraiBase works on its argument, so it gets a copy and the stored number stays whole.
    QString base = NiSemMascara;
    ExtraiBase(base);
    return base;
}

QString TNi::GetRaiz() const {
    return codecni::Raiz(NiSemMascara);
}

void TNi::SetErros(TErros* erros) {
    Erros = erros;
}

// Both forms are set before notifying, so an observer never reads a new number beside an old mask.
void TNi::Armazena(const QString& semMascara) {
    NiSemMascara = semMascara;
    QString formatado = semMascara;
    AplicaMascara(formatado);
    NiFormatado = formatado;
    NotificaAlteracao();
}

void TNi::AtribuiNi(const QString& texto) {
    QString semMascara = texto;
    RetiraMascara(semMascara);
    if (const Msg codigo = Valida(semMascara); codigo != Msg::SemErro) {
        // The exception carries a formatted copy of the refused number, while the recorded error
        // below carries it bare.
        QString argumento = semMascara;
        TNiContribuinte::FormataNi(argumento);
        throw EContribuinteInvalido(codigo, argumento);
    }
    Armazena(semMascara);
}

void TNi::AtribuiNiRegistrandoErro(const QString& texto) {
    QString semMascara = texto;
    RetiraMascara(semMascara);
    const Msg codigo = Valida(semMascara);
    Armazena(semMascara);
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EContribuinteInvalido(codigo, semMascara, 0));
}

void TNi::Limpa() {
    NiFormatado.clear();
    NiSemMascara.clear();
    NotificaAlteracao();
}

// The mask goes first because the digits are computed from the bare base. The completed number
// still passes the check in AtribuiNi.
void TNi::AtribuiBase(const QString& base) {
    QString texto = base;
    RetiraMascara(texto);
    AtribuiNi(texto + CalculaDigitos(texto));
}

void TNi::AtribuiBaseRegistrandoErro(const QString& base) {
    QString texto = base;
    RetiraMascara(texto);
    AtribuiNiRegistrandoErro(texto + CalculaDigitos(texto));
}

// Changes the argument itself and also returns it; the callers here use the changed argument.
QString TNi::RetiraMascara(QString& texto) {
    texto.remove(u'-');
    texto.remove(u'.');
    texto.remove(u'/');
    return texto;
}

namespace {

// Weights run from the last digit leftwards, from 2 up to pesoMaximo and then from 2 again. For
// "12" with a maximum of 9 the sum is 2 * 2 + 1 * 3 = 7, so the digit is 11 - 7 = 4.
int digitoModulo11(QStringView texto, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += (texto[i].unicode() - u'0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

QString TNi::DigitosModulo11(const QString& base, int pesoMaximo) {
    if (base.isEmpty())
        return {};
    for (const QChar c : base) {
        if (c < u'0' || c > u'9')
            return {};
    }
    const QChar primeiro(u'0' + digitoModulo11(base, pesoMaximo));
    // The second digit also covers the first: "12" becomes "124", whose sum 18 leaves 7 and gives
    // 4 again, so the answer is "44".
    const QChar segundo(u'0' + digitoModulo11(QString(base + primeiro), pesoMaximo));
    return QString(primeiro) + segundo;
}

// Takes the four characters after the first eight of the bare number: "12345678000195" gives
// "0001". A refused number or one of another type gives an empty text.
QString TNi::ObtemFilial(const QString& texto, bool permiteVazio) {
    QString semMascara = texto;
    RetiraMascara(semMascara);
    if (TNiContribuinte::ValidaNi(semMascara, 0, false, permiteVazio) == Msg::SemErro &&
        TNiContribuinte::TipoNi(semMascara) == 2)
        return semMascara.mid(8, 4);
    return {};
}

} // namespace zorv
