/*
 * Works as a desk calculator driven by keys, which arrive through Tecla or by direct calls. The
 * typed text in m_entrada becomes the value m_x, an operator moves that value to m_operando, and
 * Aplica combines the two strictly from left to right. MostraValor turns m_x into the display
 * text, and m_novoNumero tells whether the next digit starts a new entry. Tape lines copy m_visor,
 * so the order of display updates and Anota calls decides what the tape shows.
 */
#include "shell/TRegrasCalcula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zorv {

namespace {

// Magnitudes the display can never show; kept away from the text routines.
constexpr long double kForaDoVisor = 1e12L;

// The digits of a non-negative value with `casas` decimals, "." between them;
// the C++ conversion knows no locale.
std::string fixo(long double valor, int casas) {
    std::vector<char> buf(64);
    for (;;) {
        // The conversion fails only when the buffer is too small, so enlarging it and trying again
        // must end.
        const auto r =
            std::to_chars(buf.data(), buf.data() + buf.size(), valor, std::chars_format::fixed, casas);
        if (r.ec == std::errc())
            return std::string(buf.data(), r.ptr);
        buf.resize(buf.size() * 4);
    }
}

// Rounds the decimal digits half up to `casas` places, carrying into the
// integer digits when needed.
void arredonda(std::string& inteiro, std::string& fracao, int casas) {
    if (casas >= int(fracao.size()))
        return;
    // The deciding digit has to be read before the resize cuts it off. For "9" and "995" at 2
    // places it is '5', so "999" carries to "000", gains a leading 1 and splits into "10" and
    // "00".
    const bool sobe = fracao[size_t(casas)] >= '5';
    fracao.resize(size_t(casas));
    if (!sobe)
        return;
    std::string todos = inteiro + fracao;
    int i = int(todos.size()) - 1;
    for (; i >= 0; --i) {
        if (todos[size_t(i)] == '9') {
            todos[size_t(i)] = '0';
            continue;
        }
        ++todos[size_t(i)];
        break;
    }
    if (i < 0)
        todos.insert(todos.begin(), '1');
    // Splitting from the right by the fraction's length leaves a carried extra digit in the
    // integer part.
    inteiro = todos.substr(0, todos.size() - fracao.size());
    fracao = todos.substr(todos.size() - fracao.size());
}

// "1234567" as "1.234.567".
QString agrupa(const std::string& inteiro) {
    QString r;
    const int n = int(inteiro.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes in when the digits still to come are a multiple of three: with seven digits,
        // before indexes 1 and 4.
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += QLatin1Char(inteiro[size_t(i)]);
    }
    return r;
}

} // namespace

TRegrasCalcula::TRegrasCalcula() = default;

// ---- Texts and values ---------------------------------------------------------------------------

bool TRegrasCalcula::ValorDoTexto(const QString& texto, long double& valor) {
    // Accepts the unfinished texts that typing produces: "12," reads as 12 and ",5" as 0.5. A lone
    // "-" or an empty text fails, and on failure `valor` keeps its old content.
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t.remove(0, 1);
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    if (t.isEmpty() || t.count(QLatin1Char('.')) > 1)
        return false;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    const std::string s = t.toStdString();
    long double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The whole text must be consumed; a partly read number is refused.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    valor = negativo ? -v : v;
    return true;
}

QString TRegrasCalcula::TextoDecimal(long double valor) {
    const long double a = std::fabs(valor);
    if (!std::isfinite(a))
        return QStringLiteral("0");
    const std::string inteiro = fixo(std::floor(a), 0);
    // The integer digits use up part of the 15: 1234.5 has four, so it is written with 11 decimals
    // and then trimmed to "1234,5".
    const int casas = std::clamp(15 - int(inteiro.size()), 0, 15);
    std::string s = fixo(a, casas);
    // Without a point, trailing zeros belong to the integer part and must stay.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    QString r = QString::fromStdString(s);
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    // A tiny negative value that was rounded to zero gets no minus sign.
    if (valor < 0 && r != u"0")
        r.prepend(QLatin1Char('-'));
    return r;
}

// ---- The display ----------------------------------------------------------------------------------

void TRegrasCalcula::MostraValor(bool digitando) {
    const long double a = std::fabs(m_x);
    // A value too large for the display raises the flag but keeps m_x, the pending operation and
    // the old text, unlike ErroDeCalculo, which resets the calculation.
    auto erroVisor = [this] {
        m_erro = true;
        m_novoNumero = true;
        Muda();
    };
    // Written as a negated comparison so that a NaN is also caught.
    if (!(a < kForaDoVisor)) {
        erroVisor();
        return;
    }
    // The value with 9 decimals, as the display's mask formats it.
    const std::string texto = fixo(a, 9);
    const size_t ponto = texto.find('.');
    std::string inteiro = texto.substr(0, ponto);
    std::string fracao = texto.substr(ponto + 1);
    if (inteiro.size() >= 12) {
        erroVisor();
        return;
    }
    // Thirteen digits at most.
    const int manter = std::min(9, 13 - int(inteiro.size()));
    int casas = manter;
    bool apara = false;
    bool virgulaDigitada = false;
    if (digitando) {
        const qsizetype virgula = m_entrada.indexOf(QLatin1Char(','));
        if (virgula >= 0) {
            virgulaDigitada = true;
            // Shows as many decimals as were typed: "12,5" gives 1, and "12," gives 0 but still
            // shows its comma through virgulaDigitada.
            casas = std::min(manter, int(m_entrada.size() - virgula - 1));
        } else {
            apara = true;
        }
    } else if (m_casas == Casas::Livre) {
        apara = true;
    } else {
        casas = std::min(manter, m_casas == Casas::Duas ? 2 : 4);
    }
    arredonda(inteiro, fracao, casas);
    // Rounding can add a digit, so the limit is tested again: 99999999999.999 at 2 decimals
    // becomes 100000000000.
    if (inteiro.size() >= 12) {
        erroVisor();
        return;
    }
    if (apara)
        while (!fracao.empty() && fracao.back() == '0')
            fracao.pop_back();
    QString visor = agrupa(inteiro);
    if (!fracao.empty() || virgulaDigitada)
        visor += QLatin1Char(',') + QString::fromStdString(fracao);
    if (m_x < 0) {
        visor.prepend(QLatin1Char('-'));
        m_cor = Cor::Vermelha;
    } else {
        m_cor = Cor::Preta;
    }
    m_visor = visor;
    m_erro = false;
    Muda();
}

void TRegrasCalcula::Mostra() {
    MostraValor(false);
}

void TRegrasCalcula::Muda() {
    if (AoMudar)
        AoMudar();
}

void TRegrasCalcula::Anota(const QString& linha) {
    m_fita.append(linha);
}

void TRegrasCalcula::EscondeOperadores() {
    // Relies on the enum placing the four operators together after Memoria, whose indicator stays
    // as it is.
    for (int i = Soma; i <= Divisao; ++i)
        m_indicadores[i] = false;
}

// ---- Operations ------------------------------------------------------------------------------------

void TRegrasCalcula::ErroDeCalculo() {
    // Drops the whole calculation but keeps the memory. The flag stays on until MostraValor
    // succeeds or LimpaTudo runs.
    m_erro = true;
    m_novoNumero = true;
    m_entrada.clear();
    m_x = 0;
    m_operando = 0;
    m_operador = QChar();
    Anota(QStringLiteral("** Erro **"));
    EscondeOperadores();
    Muda();
}

bool TRegrasCalcula::Aplica() {
    long double r = 0;
    // With no operator pending, m_x stays unchanged and the call succeeds. The operator itself is
    // not cleared here; the callers replace it, and on false they must return at once because the
    // state was already reset.
    switch (m_operador.unicode()) {
    case u'+':
        r = m_operando + m_x;
        break;
    case u'-':
        r = m_operando - m_x;
        break;
    case u'x':
        r = m_operando * m_x;
        break;
    case u'/':
        // Checked first: the division itself would give an infinity.
        if (m_x == 0) {
            ErroDeCalculo();
            return false;
        }
        r = m_operando / m_x;
        break;
    default:
        return true;
    }
    // Compared at the cent: a sum of typed cents may land a binary step above.
    if (!(std::fabs(r) < Maximo + 0.005L)) {
        ErroDeCalculo();
        return false;
    }
    m_x = r;
    m_entrada = TextoDecimal(r);
    EscondeOperadores();
    MostraValor(false);
    return true;
}

void TRegrasCalcula::Numero(int digito) {
    if (digito < 0 || digito > 9)
        return;
    if (!m_novoNumero) {
        const bool comVirgula = m_entrada.contains(QLatin1Char(','));
        // The length counts the comma and a minus sign left by TrocaSinal, not just digits.
        if ((!comVirgula && m_entrada.size() >= 11) || (comVirgula && m_entrada.size() >= 15))
            return;
    } else {
        // Only the entry restarts; the stored operand and operator wait for Aplica.
        m_entrada.clear();
        m_x = 0;
        m_novoNumero = false;
    }
    m_entrada += QChar(u'0' + digito);
    if (!ValorDoTexto(m_entrada, m_x))
        m_x = 0;
    MostraValor(true);
}

void TRegrasCalcula::Virgula() {
    if (!m_novoNumero) {
        // The limit of 12 characters lets a comma follow an entry of eleven digits.
        if (m_entrada.size() >= 12 || m_entrada.contains(QLatin1Char(',')))
            return;
    } else {
        m_entrada = QStringLiteral("0");
        m_x = 0;
        m_novoNumero = false;
    }
    m_entrada += QLatin1Char(',');
    MostraValor(true);
}

void TRegrasCalcula::Operacao(QChar operador) {
    // Applies the pending operation only if a second number was entered; otherwise the new
    // operator just replaces the old one. Typing 2 + 3 x makes 5 the new operand, and 4 = then
    // gives 20. With two decimals the tape reads "2+", "3+", "5,00=", "5,00x".
    if (!m_operador.isNull() && !m_novoNumero) {
        Anota(m_visor + m_operador);
        if (!Aplica())
            return;
        Anota(m_visor + QLatin1Char('='));
    }
    m_operando = m_x;
    m_operador = operador;
    Anota(m_visor + operador);
    EscondeOperadores();
    switch (operador.unicode()) {
    case u'+':
        m_indicadores[Soma] = true;
        break;
    case u'-':
        m_indicadores[Subtracao] = true;
        break;
    case u'x':
        m_indicadores[Multiplicacao] = true;
        break;
    case u'/':
        m_indicadores[Divisao] = true;
        break;
    default:
        break;
    }
    m_novoNumero = true;
    MostraValor(false);
}

void TRegrasCalcula::Resultado() {
    // Unlike Operacao, this does not ask for a second number: 5 + = adds 5 to itself and gives 10.
    if (!m_operador.isNull()) {
        Anota(m_visor + QLatin1Char(' '));
        if (!Aplica())
            return;
    }
    Anota(m_visor + QLatin1Char('='));
    // With the operator cleared, pressing equals again repeats the tape line but not the
    // operation.
    m_operador = QChar();
    m_novoNumero = true;
    MostraValor(false);
}

void TRegrasCalcula::LimpaTudo() {
    // Memory is cleared only when there is no calculation left to clear, so a second press in a
    // row empties it. A calculation error leaves that same state, so the first press after one
    // clears the memory too.
    if (m_entrada.isEmpty() && m_operando == 0 && m_operador.isNull()) {
        m_memoria = 0;
        m_indicadores[Memoria] = false;
    }
    m_entrada.clear();
    m_x = 0;
    m_operando = 0;
    m_operador = QChar();
    m_novoNumero = false;
    EscondeOperadores();
    m_visor = QStringLiteral("0");
    m_cor = Cor::Preta;
    m_erro = false;
    Anota(QStringLiteral("0C"));
    Muda();
}

void TRegrasCalcula::Limpa() {
    // After an operator, this cancels the operator and keeps the value; after a result, it acts as
    // LimpaTudo. During typing it removes one character, so "12," becomes "12".
    if (m_novoNumero) {
        if (!m_operador.isNull()) {
            m_operador = QChar();
            EscondeOperadores();
            Muda();
        } else {
            LimpaTudo();
        }
        return;
    }
    m_entrada.chop(1);
    if (!ValorDoTexto(m_entrada, m_x))
        m_x = 0;
    MostraValor(true);
}

void TRegrasCalcula::LimpaMemoria() {
    m_memoria = 0;
    m_indicadores[Memoria] = false;
    Muda();
}

void TRegrasCalcula::OperacaoMemoria(QChar operador) {
    if (operador == u'+')
        m_memoria += m_x;
    else if (operador == u'-')
        m_memoria -= m_x;
    else
        return;
    // The indicator means the memory was used; it stays lit even if the total returns to zero.
    m_indicadores[Memoria] = true;
    Muda();
}

void TRegrasCalcula::RecuperaMemoria() {
    // The first press recalls the memory, and a press while X already equals it clears it. With 5
    // stored and 8 shown, the first press shows 5 and the second empties the memory while 5 stays
    // on the display.
    if (m_x != m_memoria) {
        m_x = m_memoria;
        m_entrada = TextoDecimal(m_memoria);
        m_novoNumero = true;
        MostraValor(false);
    } else {
        m_memoria = 0;
        m_indicadores[Memoria] = false;
    }
    Anota(m_visor + QLatin1Char('M'));
    Muda();
}

void TRegrasCalcula::TrocaSinal() {
    m_x = -m_x;
    // The entry is rewritten with its sign so that typing can go on from it: "12" becomes "-12",
    // and a further 3 makes "-123".
    m_entrada = TextoDecimal(m_x);
    MostraValor(true);
    Anota(m_visor + QLatin1Char('='));
    Muda();
}

void TRegrasCalcula::SetCasas(Casas casas) {
    m_casas = casas;
    // Only the display changes; m_x keeps its full precision.
    MostraValor(false);
}

void TRegrasCalcula::RecebeValor(long double valor) {
    m_x = valor;
    MostraValor(true);
}

bool TRegrasCalcula::Tecla(QChar tecla) {
    const QChar c = tecla.toUpper();
    if (m_teclaMemoria) {
        // Disarmed before the key is examined, so an armed M lasts for exactly one key; M followed
        // by 5 returns false and the 5 is not entered.
        m_teclaMemoria = false;
        switch (c.unicode()) {
        case u'+':
            OperacaoMemoria(u'+');
            return true;
        case u'-':
            OperacaoMemoria(u'-');
            return true;
        case u'C':
            LimpaMemoria();
            return true;
        case u'R':
            RecuperaMemoria();
            return true;
        default:
            return false;
        }
    }
    switch (c.unicode()) {
    case u'\b':
        Limpa();
        return true;
    case u'\r':
    case u'=':
        Resultado();
        return true;
    case 0x1B:
    case u'C':
        LimpaTudo();
        return true;
    case u'*':
        // Operacao and Aplica know multiplication only as 'x'.
        Operacao(u'x');
        return true;
    case u'+':
    case u'-':
    case u'/':
        Operacao(c);
        return true;
    case u',':
    case u'.':
        Virgula();
        return true;
    case u'S':
        TrocaSinal();
        return true;
    case u'M':
        m_teclaMemoria = true;
        return true;
    default:
        break;
    }
    if (c >= u'0' && c <= u'9') {
        Numero(c.unicode() - u'0');
        return true;
    }
    return false;
}

void TRegrasCalcula::Cola(const QString& texto) {
    // The characters act as key presses, so pasting "2+3=" calculates 5; unknown ones are skipped
    // because the answer of Tecla is ignored.
    for (QChar c : texto)
        Tecla(c);
}

} // namespace zorv
