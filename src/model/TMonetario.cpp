/*
 * Turns typed text into ten-thousandths of a real and back. Typed text is filtered, converted,
 * checked against the limit and only then stored, so a refusal leaves the old amount in place.
 * Reading goes through the virtual GetValorBruto and then GetValor, which hides negatives, so the
 * texts of a subclass follow its own source of the value.
 */
#include "model/TMonetario.h"

#include <limits>
#include <utility>

#include "model/TErro.h"
#include "platform/text/Formats.h"

namespace zorv {

namespace {

// The builtin answers true on overflow. A sum overflows only when both terms have the same sign,
// so the sign of b tells which end of the range was passed.
qint64 somaSaturada(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// A difference overflows only when the signs differ, so here a negative b means the upper end was
// passed.
qint64 subtracaoSaturada(qint64 a, qint64 b) {
    qint64 r = 0;
    if (!__builtin_sub_overflow(a, b, &r))
        return r;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

QString TMonetario::GetTextoFormatado() const {
    return FormataValor(GetValor(), CasasDecimais(), true);
}

QString TMonetario::GetTexto() const {
    return FormataValor(GetValor(), CasasDecimais(), false);
}

int TMonetario::CasasDecimais() const {
    return UmaDecimal ? 1 : 2;
}

QString TMonetario::FormataValor(qint64 valor, int decimais, bool agrupa) {
    // One unit of the last shown place, in ten-thousandths: 100 for two decimals, 1000 for one.
    quint64 unidade = 1;
    for (int i = decimais; i < 4; ++i)
        unidade *= 10;
    const bool negativo = valor < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit in the signed type.
    const quint64 magnitude = negativo ? quint64(0) - quint64(valor) : quint64(valor);
    // The magnitude is at most 2^63, so adding half a unit cannot wrap.
    const quint64 unidades = (magnitude + unidade / 2) / unidade;
    // The sign returns after rounding, which makes halves go away from zero: with two decimals
    // 12350 gives 124 units, "1,24", and -12350 gives -124.
    const qint64 arredondado = negativo ? -qint64(unidades) : qint64(unidades);
    return formats::formatScaled(arredondado, decimais, decimais, agrupa);
}

// Drops what it does not keep instead of refusing it: "1.234,5678" becomes "1234,567", and a minus
// sign disappears.
void TMonetario::FiltraTexto(QString& texto) {
    QString saida;
    saida.reserve(texto.size());
    bool viuSeparador = false;
    int decimais = 0;
    for (const QChar c : std::as_const(texto)) {
        const bool digito = c >= u'0' && c <= u'9';
        if (!viuSeparador) {
            if (digito) {
                saida += c;
            } else if (c == formats::kDecimalSeparator) {
                saida += c;
                viuSeparador = true;
            }
        } else {
            if (decimais >= 3)
                break;
            if (digito) {
                saida += c;
                ++decimais;
            }
        }
    }
    texto = saida;
}

// Works in integers throughout, so no binary fraction can creep in: "12,5" gives 12 * 10000 + 5000
// = 125000. `valor` is written only on success.
bool TMonetario::ConverteTexto(const QString& texto, qint64& valor) {
    const qsizetype virgula = texto.indexOf(formats::kDecimalSeparator);
    const QStringView inteira = virgula < 0 ? QStringView(texto) : QStringView(texto).left(virgula);
    const QStringView fracao = virgula < 0 ? QStringView() : QStringView(texto).mid(virgula + 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return false;
    if (fracao.size() > 4)
        return false;
    qint64 resultado = 0;
    for (const QChar c : inteira) {
        if (c < u'0' || c > u'9')
            return false;
        // Both steps are checked, since a long run of digits can pass the range at the
        // multiplication or at the addition.
        if (__builtin_mul_overflow(resultado, qint64(10), &resultado) ||
            __builtin_add_overflow(resultado, qint64(c.unicode() - u'0'), &resultado))
            return false;
    }
    qint64 parteFracao = 0;
    // Runs four times whatever the length of the fraction, so missing places count as zeros: "5"
    // becomes 5000 and "05" becomes 500.
    for (int i = 0; i < 4; ++i) {
        parteFracao *= 10;
        if (i < fracao.size()) {
            const QChar c = fracao[i];
            if (c < u'0' || c > u'9')
                return false;
            parteFracao += c.unicode() - u'0';
        }
    }
    if (__builtin_mul_overflow(resultado, Escala, &resultado) ||
        __builtin_add_overflow(resultado, parteFracao, &resultado))
        return false;
    valor = resultado;
    return true;
}

void TMonetario::SetTexto(const QString& texto) {
    QString filtrado = texto;
    FiltraTexto(filtrado);
    if (filtrado.isEmpty()) {
        Limpa();
        return;
    }
    // The filter lets through at most three decimals, so cutting one character is enough: "12,345"
    // becomes "12,34".
    const qsizetype virgula = filtrado.indexOf(formats::kDecimalSeparator);
    if (virgula >= 0 && filtrado.size() - virgula - 1 > 2)
        filtrado.chop(1); // the third decimal is cut, not rounded
    qint64 valor = 0;
    if (!ConverteTexto(filtrado, valor))
        throw EMonetarioInvalido(Msg::ValorExcedeMaximo, filtrado);
    // Must come before SetValor, as it throws above the limit. It is virtual, so a subclass can
    // apply a ceiling of its own.
    VerificaLimite(valor);
    SetValor(valor);
}

void TMonetario::SetValor(qint64 valor) {
    // An equal value returns early, so observers are not told of a change that did not happen.
    if (valor == Valor)
        return;
    Valor = valor;
    NotificaAlteracao();
}

// Only the reading is clamped: a stored -500 answers 0 here and stays -500 in GetValorBruto.
qint64 TMonetario::GetValor() const {
    const qint64 bruto = GetValorBruto();
    return bruto < 0 ? 0 : bruto;
}

qint64 TMonetario::GetValorBruto() const {
    return Valor;
}

void TMonetario::VerificaLimite(qint64 valor) const {
    if (valor > ValorMaximo)
        throw EMonetarioInvalido(Msg::ValorExcedeMaximo);
}

void TMonetario::Limpa() {
    Valor = 0;
    NotificaAlteracao();
}

// Takes digits only, without the filter of SetTexto, so "1,50" is refused. "12345" becomes
// "123,45" and is stored as 1234500.
Msg TMonetario::AtribuiCentavos(const QString& texto) {
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return Msg::ValorInvalidoNoCampo;
    }
    if (texto.isEmpty())
        return Msg::ValorInvalidoNoCampo;
    // Fewer than three digits are all cents ("5" is 0,05).
    const QString digitos = texto.size() < 3 ? texto.rightJustified(3, u'0') : texto;
    const QString comSeparador =
        digitos.left(digitos.size() - 2) + formats::kDecimalSeparator + digitos.right(2);
    qint64 valor = 0;
    if (!ConverteTexto(comSeparador, valor))
        return Msg::ValorInvalidoNoCampo;
    try {
        VerificaLimite(valor);
    } catch (const TErro& erro) {
        // The limit check reports by exception; its code becomes the answer, so a subclass's own
        // message code reaches the caller.
        return Msg(erro.Codigo());
    }
    SetValor(valor);
    return Msg::SemErro;
}

// The member counts as it reads: one holding -500 adds 0.
void TMonetario::SomaValor(const TMonetario& parcela) {
    Valor = somaSaturada(Valor, parcela.GetValor());
}

void TMonetario::SubtraiValor(const TMonetario& parcela) {
    Valor = subtracaoSaturada(Valor, parcela.GetValor());
}

bool TMonetario::EhZero() const {
    return GetValor() == 0;
}

} // namespace zorv
