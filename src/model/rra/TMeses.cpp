/*
 * Turns typed month counts into ten-thousandths and back into text with one decimal. SetTexto
 * filters, shortens, converts and checks the limit before it stores, so a refused text leaves the
 * earlier value in place. Both text getters go through GetValor, which never gives a negative
 * number.
 */
#include "model/rra/TMeses.h"

#include "model/TErro.h"
#include "platform/text/Formats.h"

namespace zorv {

TMeses::TMeses() {
    UmaDecimal = true;
}

void TMeses::SetTexto(const QString& texto) {
    QString filtrado = texto;
    FiltraTexto(filtrado);
    if (filtrado.isEmpty()) {
        Limpa();
        return;
    }
    // Position and length are taken before a long text is replaced, so a
    // long text with three decimals loses its only character and is refused.
    const qsizetype virgula = filtrado.indexOf(formats::kDecimalSeparator);
    const qsizetype tamanho = filtrado.size();
    if (tamanho > 6)
        filtrado = QStringLiteral("0");
    // "12,345" has 6 characters with the comma at 2, so 3 decimals: it becomes "12,34", held as
    // 123400.
    if (virgula >= 0 && tamanho - virgula - 1 > 2)
        filtrado.chop(1);
    qint64 valor = 0;
    if (!ConverteTexto(filtrado, valor))
        throw EMesesInvalido(Msg::ValorExcedeMaximo, filtrado);
    // "999,9" gives 9999000 and passes; "999,95" gives 9999500 and is refused.
    VerificaLimite(valor);
    SetValor(valor);
}

QString TMeses::GetTexto() const {
    return FormataValor(GetValor(), 1, false);
}

QString TMeses::GetTextoFormatado() const {
    return FormataValor(GetValor(), 1, true);
}

void TMeses::SetValor(qint64 valor) {
    TMonetario::SetValor(valor);
}

qint64 TMeses::GetValor() const {
    // The raw value is read through the virtual method, so a total gets the same floor of 0 and
    // the same texts.
    const qint64 bruto = GetValorBruto();
    return bruto < 0 ? 0 : bruto;
}

qint64 TMeses::GetValorBruto() const {
    return Valor;
}

void TMeses::VerificaLimite(qint64 valor) const {
    if (valor > LimiteMeses)
        throw EMesesInvalido(Msg::ValorExcedeMaximo);
}

void TMeses::Limpa() {
    Valor = 0;
    NotificaAlteracao();
}

} // namespace zorv
