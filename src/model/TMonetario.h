#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

/// An amount in reais: a signed 64-bit count of ten-thousandths of a real,
/// typed and shown with two decimals ("," decimal, "." thousands, never the
/// locale). A negative amount can be held but reads as 0.
class TMonetario : public TDadoBasico {
public:
    /// Ten-thousandths per real.
    static constexpr qint64 Escala = 10000;
    /// 99,999,999,999.99, the largest amount accepted from the user.
    static constexpr qint64 ValorMaximo = 999999999999900LL;

    TMonetario() = default;

    /// GetValor with thousands separators and 2 decimals (1 with UmaDecimal),
    /// rounded half away from zero: 1234.5 -> "1.234,50".
    QString GetTextoFormatado() const override;
    /// Filters the text, cuts a third decimal, converts, checks the limit and
    /// sets the value; raises EMonetarioInvalido (108) and keeps the value on
    /// failure. An empty filtered text clears the value.
    void SetTexto(const QString& texto) override;
    /// GetValor without thousands separators: 1234.5 -> "1234,50".
    QString GetTexto() const override;

    /// Stores and notifies only when the value differs.
    virtual void SetValor(qint64 valor);
    /// The value, a negative one read as 0.
    virtual qint64 GetValor() const;
    /// The stored value, sign included.
    virtual qint64 GetValorBruto() const;
    /// Raises EMonetarioInvalido (108, no argument) above ValorMaximo.
    virtual void VerificaLimite(qint64 valor) const;
    /// Stores 0 and notifies (also when it was 0).
    virtual void Limpa();

    /// Keeps digits, the first "," and up to three digits after it.
    static void FiltraTexto(QString& texto);
    /// Sets the value from digits whose last two are the cents; answers
    /// ValorInvalidoNoCampo (not a number) or ValorExcedeMaximo (over the
    /// limit), setting nothing on failure.
    Msg AtribuiCentavos(const QString& texto);
    /// Adds or subtracts GetValor of the member, without notifying. The result
    /// saturates at the 64-bit range instead of overflowing.
    void SomaValor(const TMonetario& parcela);
    void SubtraiValor(const TMonetario& parcela);
    /// GetValor is 0 (a negative value counts as zero).
    bool EhZero() const;

    /// Shows one decimal place instead of two (the month counts of the RRA section).
    bool UmaDecimal = false;

    /// Converts a filtered text (digits, at most one ",", at most 4 decimals)
    /// to ten-thousandths; false when it holds no digit or passes the 64-bit range.
    static bool ConverteTexto(const QString& texto, qint64& valor);
    /// The value rounded half away from zero to `decimais` places and shown
    /// with "," and, when asked, "." grouping.
    static QString FormataValor(qint64 valor, int decimais, bool agrupa);

protected:
    /// Decimal places of the texts.
    virtual int CasasDecimais() const;

    qint64 Valor = 0;
};

} // namespace zorv
