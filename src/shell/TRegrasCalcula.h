#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace zorv {

/// Helper of the calculator window: the desk calculator without its widgets.
/// Keys in; the display text, its colour, the error flag, the indicators and
/// the tape out. The program's lives with the calculator's entry point, so
/// closing and reopening the window keeps the value, the pending operation,
/// the memory and the tape. Values are `long double` (80 bits on x86-64).
class TRegrasCalcula {
public:
    /// The decimal choice: "0,00", "0,0000", "&Livre".
    enum class Casas { Duas, Quatro, Livre };
    enum Indicador { Memoria, Soma, Subtracao, Multiplicacao, Divisao, QuantidadeIndicadores };
    enum class Cor { Preta, Vermelha };

    /// The largest result, 99.999.999.999,99.
    static constexpr long double Maximo = 99999999999.99L;

    TRegrasCalcula();

    // ---- Keys and buttons -------------------------------------------------------

    void Numero(int digito);
    void Virgula();
    /// '+', '-', 'x' or '/'.
    void Operacao(QChar operador);
    void Resultado();
    /// "AC".
    void LimpaTudo();
    /// "CE".
    void Limpa();
    /// "MC".
    void LimpaMemoria();
    /// "M+" ('+') or "M−" ('-').
    void OperacaoMemoria(QChar operador);
    /// "MR".
    void RecuperaMemoria();
    /// "+/−".
    void TrocaSinal();
    void SetCasas(Casas casas);
    Casas GetCasas() const { return m_casas; }
    /// One character of the keyboard, upper-cased here: "\b" CE, "\r" and "="
    /// the result, Escape and "C" AC, "*" times, "," and "." the comma, "S"
    /// the sign, "M" arms a memory command for the next key ("+", "-", "C",
    /// "R"). False when the key means nothing.
    bool Tecla(QChar tecla);
    /// Each character of the text through `Tecla`.
    void Cola(const QString& texto);
    /// An amount dropped on the display: X takes it, shown as typing; the
    /// entry stays as it was.
    void RecebeValor(long double valor);
    /// Shows X again (the window opened).
    void Mostra();

    // ---- What the window shows ----------------------------------------------------

    /// The display without leading blanks ("3,00", "-1.234,5").
    const QString& Visor() const { return m_visor; }
    Cor CorVisor() const { return m_cor; }
    /// The display shows the error pattern.
    bool Erro() const { return m_erro; }
    bool IndicadorVisivel(Indicador i) const { return m_indicadores[i]; }
    /// Every line of the tape since the run began.
    const QStringList& Fita() const { return m_fita; }

    // ---- State ----------------------------------------------------------------------

    /// The digits and comma typed (or the last result as a decimal text).
    const QString& Entrada() const { return m_entrada; }
    long double X() const { return m_x; }
    long double Operando() const { return m_operando; }
    long double ValorMemoria() const { return m_memoria; }
    QChar Operador() const { return m_operador; }
    bool NovoNumero() const { return m_novoNumero; }

    /// The entry's value; false for a text that is not a number.
    static bool ValorDoTexto(const QString& texto, long double& valor);
    /// A plain decimal text ("," separator, no exponent), at most 15
    /// significant digits, trailing zeros dropped.
    static QString TextoDecimal(long double valor);

    /// Called after every change the window must show.
    std::function<void()> AoMudar;

private:
    void MostraValor(bool digitando);
    /// Runs the pending operation; false (and the calculation reset) on an error.
    bool Aplica();
    void ErroDeCalculo();
    void EscondeOperadores();
    void Anota(const QString& linha);
    void Muda();

    QString m_entrada;
    long double m_x = 0;
    long double m_operando = 0;
    long double m_memoria = 0;
    QChar m_operador;
    bool m_novoNumero = false;
    bool m_teclaMemoria = false;
    Casas m_casas = Casas::Duas;

    QString m_visor = QStringLiteral("0");
    Cor m_cor = Cor::Preta;
    bool m_erro = false;
    bool m_indicadores[QuantidadeIndicadores] = {};
    QStringList m_fita;
};

} // namespace zorv
