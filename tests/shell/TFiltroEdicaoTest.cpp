/*
 * Checks the input filter through three entries: one key at a time, a whole paste, and a run of
 * characters from an input method. The key tests describe an edit by its text and selection, let
 * the filter judge the key, and splice the character it returns into the text, so the expected
 * values are whole texts rather than filter results. The filter's functions are static and get
 * what they need as arguments, so the cases do not depend on each other.
 */
#include <gtest/gtest.h>

#include "widgets/TFiltroEdicao.h"

using namespace zorv;

namespace {

using Acao = TFiltroEdicao::Acao;

// Applies one key as an edit would; returns the text after it.
QString aplica(TTipoDeDado tipo, const QString& texto, int inicio, int fim, QChar tecla,
               Acao* acao = nullptr) {
    const auto r = TFiltroEdicao::FiltraTecla(tipo, texto, inicio, fim, tecla);
    if (acao)
        *acao = r.acao;
    if (!r.aceito())
        return texto;
    // The returned character goes in, not the key, because the two can differ: a typed point comes
    // back as a comma. It takes the place of the selection, so 123,45 with 0 to 6 selected and the
    // key 7 leaves just 7.
    return texto.left(inicio) + r.caractere + texto.mid(fim);
}

struct CasoTecla {
    const char* texto;
    // A negative value here also stands for the end of the text.
    int inicio;
    int fim; // -1: the caret at the end
    const char* tecla;
    const char* esperado;
    Acao acao;
};

} // namespace

TEST(TFiltroEdicao, NumericoTabela) {
    // Amounts stop at eleven integer digits and two decimals. With 12345678901 a further digit is
    // refused at either end while a separator still fits, and 10,5 plus 0 fills the last decimal,
    // which reports AceitaEAvanca.
    const CasoTecla casos[] = {
        {"12345678901", -1, -1, "5", "12345678901", Acao::Recusa},
        {"12345678901", -1, -1, ",", "12345678901,", Acao::Aceita},
        {"12345678901", -1, -1, ".", "12345678901,", Acao::Aceita},
        {"1234567890", -1, -1, "1", "12345678901", Acao::Aceita},
        {"12345678901", 0, 0, "1", "12345678901", Acao::Recusa},
        {"10,5", -1, -1, "0", "10,50", Acao::AceitaEAvanca},
        {"10,", -1, -1, "5", "10,5", Acao::Aceita},
        {"10,50", -1, -1, "1", "10,50", Acao::Recusa},
        {"123,45", 0, 6, "7", "7", Acao::Aceita},
        {"123,45", 0, 6, ",", ",", Acao::Aceita},
        {"1,2", 0, 0, ",", "1,2", Acao::Recusa},
        {"1,2", 1, 2, ".", "1,2", Acao::Aceita}, // the selected separator is replaced
        {"12,34", 4, 5, "9", "12,39", Acao::AceitaEAvanca},
        {"", 0, 0, "a", "", Acao::Recusa},
        {"", 0, 0, "-", "", Acao::Recusa},
        {"", 0, 0, "+", "", Acao::Recusa},
        {"", 0, 0, " ", "", Acao::Recusa},
        {"1", 1, 1, "\x08", "1\x08", Acao::Aceita}, // control characters pass
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromLatin1(c.texto);
        const int ini = c.inicio < 0 ? int(texto.size()) : c.inicio;
        const int fim = c.fim < 0 ? int(texto.size()) : c.fim;
        Acao acao;
        EXPECT_EQ(aplica(TTipoDeDado::Numerico, texto, ini, fim, QLatin1Char(c.tecla[0]), &acao),
                  QString::fromLatin1(c.esperado))
            << c.texto << " + " << c.tecla;
        // The text alone cannot tell Aceita from AceitaEAvanca, as both insert the character.
        EXPECT_EQ(acao, c.acao) << c.texto << " + " << c.tecla;
    }
}

// The same rule serves the grid's amount editor, with its own K integer
// digits (3 in the months column of the RRA grid).
TEST(TFiltroEdicao, NumericoComKDigitos) {
    struct Caso {
        QString texto;
        int inicio;
        int fim;
        QChar tecla;
        int k;
        QString esperado;
        bool avanca;
    };
    // The number of decimals depends on k: with 11 digits the 5 after "10," does not move on,
    // while with 3 digits the 5 after "1," does.
    const Caso casos[] = {
        {"12345678901", 11, 11, '5', 11, "12345678901", false},
        {"12345678901", 11, 11, ',', 11, "12345678901,", false},
        {"12345678901", 11, 11, '.', 11, "12345678901,", false},
        {"10,5", 4, 4, '0', 11, "10,50", true},
        {"10,50", 5, 5, '1', 11, "10,50", false},
        {"123,45", 0, 6, '7', 11, "7", false},
        {"123,45", 0, 6, ',', 11, ",", false},
        {"1,2", 0, 0, ',', 11, "1,2", false},
        {"", 0, 0, 'a', 11, "", false},
        {"", 0, 0, '-', 11, "", false},
        {"10,", 3, 3, '5', 11, "10,5", false},
        // Replacing the first decimal behind the separator is still the first.
        {"10,5", 3, 4, '7', 11, "10,7", false},
        {"10,5", 3, 4, ',', 11, "10,5", false},
        // Twelve integer digits never arise, wherever the caret is.
        {"12345678901", 0, 0, '1', 11, "12345678901", false},
        {"12", 2, 2, '3', 3, "123", false},
        {"123", 3, 3, '4', 3, "123", false},
        // With three integer digits the first decimal already moves on.
        {"1,", 2, 2, '5', 3, "1,5", true},
        {"123", 3, 3, ',', 3, "123,", false},
        {"1234", 4, 4, ',', 3, "1234", false},
        {"12", 2, 2, QChar(8), 11, QString("12") + QChar(8), false}, // control keys pass
    };
    for (const auto& c : casos) {
        const auto r = TFiltroEdicao::FiltraNumerico(c.texto, c.inicio, c.fim, c.tecla, c.k);
        const QString depois =
            r.aceito() ? c.texto.left(c.inicio) + r.caractere + c.texto.mid(c.fim) : c.texto;
        EXPECT_EQ(depois, c.esperado) << c.texto.toStdString() << " + " << QString(c.tecla).toStdString();
        EXPECT_EQ(r.acao == Acao::AceitaEAvanca, c.avanca) << c.texto.toStdString() << " k=" << c.k;
    }
}

TEST(TFiltroEdicao, DigitosELetrasPorTipo) {
    const QChar e = QChar(0x00E9);    // é, in cp1252
    const QChar seta = QChar(0x2192); // →, not in cp1252
    EXPECT_EQ(aplica(TTipoDeDado::ApenasNumeros, "12", 2, 2, QLatin1Char('3')), "123");
    EXPECT_EQ(aplica(TTipoDeDado::ApenasNumeros, "12", 2, 2, QLatin1Char('.')), "12");
    EXPECT_EQ(aplica(TTipoDeDado::ApenasNumeros, "12", 2, 2, e), "12");
    EXPECT_EQ(aplica(TTipoDeDado::Numerico, "12", 2, 2, e), "12");
    EXPECT_EQ(aplica(TTipoDeDado::AlfaNumerico, "ab", 2, 2, e), QString("ab") + e);
    EXPECT_EQ(aplica(TTipoDeDado::AlfaNumerico, "ab", 2, 2, seta), "ab");
    // The euro sign is cp1252 (0x80).
    EXPECT_EQ(aplica(TTipoDeDado::AlfaNumerico, "", 0, 0, QChar(0x20AC)), QString(QChar(0x20AC)));
}

TEST(TFiltroEdicao, Colagem) {
    struct Caso {
        TTipoDeDado tipo;
        QString texto;
        bool aceita;
    };
    // A paste is taken or refused as a whole: one point is enough to refuse 12.345 for digits
    // only, and Ł, which cp1252 lacks, refuses all of Łódź. An empty text passes.
    const Caso casos[] = {
        {TTipoDeDado::ApenasNumeros, "12.345", false},
        {TTipoDeDado::ApenasNumeros, "12345", true},
        {TTipoDeDado::ApenasNumeros, "12a", false},
        {TTipoDeDado::ApenasNumeros, "", true},
        {TTipoDeDado::AlfaNumerico, QString::fromUtf8("AÇÃO D'ÁVILA"), true},
        {TTipoDeDado::AlfaNumerico, QString::fromUtf8("Łódź"), false},
        {TTipoDeDado::AlfaNumerico, QString::fromUtf8("ab→c"), false},
        {TTipoDeDado::Numerico, "abc 1,5", true}, // amounts paste as usual
        {TTipoDeDado::Numerico, QString::fromUtf8("1→5"), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFiltroEdicao::AceitaColagem(c.tipo, c.texto), c.aceita) << c.texto.toStdString();
}

TEST(TFiltroEdicao, SequenciaDoMetodoDeEntrada) {
    bool avanca = false;
    // Traced from 10 with the caret at its end: a is dropped, the comma gives "10,", 5 gives
    // "10,5", the point is dropped as a second separator, and 9 gives "10,59". Only the kept
    // characters are returned, and the filled second decimal sets avanca.
    EXPECT_EQ(TFiltroEdicao::FiltraSequencia(TTipoDeDado::Numerico, "10", 2, 2, "a,5.9", &avanca), ",59");
    EXPECT_TRUE(avanca);
    EXPECT_EQ(
        TFiltroEdicao::FiltraSequencia(TTipoDeDado::AlfaNumerico, "", 0, 0, QString::fromUtf8("é→"), &avanca),
        QString::fromUtf8("é"));
    // It was true after the first call, so this also shows that the filter resets the flag itself.
    EXPECT_FALSE(avanca);
}
