// The desk calculator: key sequences on its logic, the same through the
// window's buttons and keys, the seven-segment display's pixels, and the
// drags of its value onto amount fields and back.

#include "shell/ui/TFoCalcula.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "model/TMonetario.h"
#include "widgets/TArrastoMonetario.h"
#include "shell/TRegrasCalcula.h"
#include "widgets/TCLEDLabel.h"
#include "widgets/TZorvEdit.h"
#include "support/Telas.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

using Casas = TRegrasCalcula::Casas;

// ---- The logic ------------------------------------------------------------------------------------

struct Sequencia {
    const char* nome;
    const char* teclas;
    // The number of decimals chosen for results, set before the keys are fed.
    Casas casas;
    // Null where the display is not compared, as after an error.
    const char* visor;
    QStringList fita; // the last lines; empty: not checked
    bool erro;
    bool vermelho;
};

TEST(Calculadora, SequenciasDeTeclas) {
    const Sequencia casos[] = {
        {"sum", "1+2=", Casas::Duas, "3,00", {"1+", "2 ", "3,00="}, false, false},
        {"sum, free decimals", "1+2=", Casas::Livre, "3", {"1+", "2 ", "3="}, false, false},
        {"each operation applies at the next operator",
         "2+3*4=",
         Casas::Duas,
         "20,00",
         {"2+", "3+", "5,00=", "5,00x", "4 ", "20,00="},
         false,
         false},
        {"typing shows the digits typed", "1234567", Casas::Duas, "1.234.567", {}, false, false},
        {"a twelfth integer digit is ignored",
         "123456789012",
         Casas::Duas,
         "12.345.678.901",
         {},
         false,
         false},
        {"with a comma fifteen characters",
         "12345678901,1234",
         Casas::Duas,
         "12.345.678.901,12",
         {},
         false,
         false},
        {"the typed decimals are shown", "0,50", Casas::Livre, "0,50", {}, false, false},
        {"a comma alone", "7,", Casas::Duas, "7,", {}, false, false},
        {"a comma starts a new number with 0", "5+,5=", Casas::Duas, "5,50", {}, false, false},
        {"a negative result is red", "2-5=", Casas::Duas, "-3,00", {"2-", "5 ", "-3,00="}, false, true},
        {"S changes the sign", "12S", Casas::Duas, "-12", {"-12="}, false, true},
        {"decimals rounded to the choice", "2/3=", Casas::Quatro, "0,6667", {}, false, false},
        {"the largest result", "99999999999,98+0,01=", Casas::Duas, "99.999.999.999,99", {}, false, false},
        {"above it: error",
         "99999999999,99+0,01=",
         Casas::Duas,
         nullptr,
         {"0,01 ", "** Erro **"},
         true,
         false},
        {"division by zero", "5/0=", Casas::Duas, nullptr, {"5/", "0 ", "** Erro **"}, true, false},
        {"division by zero at the next operator",
         "5/0+",
         Casas::Duas,
         nullptr,
         {"0/", "** Erro **"},
         true,
         false},
        {"a digit after an error starts again", "5/0=3", Casas::Duas, "3", {}, false, false},
        {"Backspace deletes the last digit", "123\b", Casas::Duas, "12", {}, false, false},
        {"Escape clears", "123\x1B", Casas::Duas, "0", {"0C"}, false, false},
        {"Enter gives the result", "6*7\r", Casas::Livre, "42", {}, false, false},
        {"CE after an operator drops it", "5+\b=", Casas::Duas, "5,00", {"5+", "5,00="}, false, false},
        {"lower case keys", "12sc", Casas::Duas, "0", {"0C"}, false, false},
    };
    for (const Sequencia& c : casos) {
        SCOPED_TRACE(c.nome);
        TRegrasCalcula calc;
        calc.SetCasas(c.casas);
        // Cola feeds each character as a key, so one text holds a whole sequence, with backspace,
        // Escape and carriage return among them.
        calc.Cola(QString::fromLatin1(c.teclas));
        EXPECT_EQ(calc.Erro(), c.erro);
        if (c.visor) {
            EXPECT_EQ(calc.Visor(), QString::fromLatin1(c.visor));
        }
        // Red marks a negative value only; the error rows expect another colour.
        EXPECT_EQ(calc.CorVisor() == TRegrasCalcula::Cor::Vermelha, c.vermelho);
        if (!c.fita.isEmpty()) {
            // Only the tail is compared, since the tape may hold earlier lines: three expected
            // lines are held against the last three.
            EXPECT_EQ(calc.Fita().mid(calc.Fita().size() - c.fita.size()), c.fita);
        }
        EXPECT_FALSE(calc.Visor().contains(QStringLiteral("inf")) ||
                     calc.Visor().contains(QStringLiteral("nan")));
    }
}

TEST(Calculadora, ErroZeraOCalculoEGuardaAMemoria) {
    TRegrasCalcula calc;
    calc.Cola(QStringLiteral("7M+"));
    ASSERT_TRUE(calc.IndicadorVisivel(TRegrasCalcula::Memoria));
    calc.Cola(QStringLiteral("5/"));
    EXPECT_TRUE(calc.IndicadorVisivel(TRegrasCalcula::Divisao));
    calc.Cola(QStringLiteral("0="));
    EXPECT_TRUE(calc.Erro());
    EXPECT_TRUE(calc.Entrada().isEmpty());
    // An error resets the pending operation in all its parts, so the next key cannot continue with
    // the failed division.
    EXPECT_EQ(calc.X(), 0);
    EXPECT_EQ(calc.Operando(), 0);
    EXPECT_TRUE(calc.Operador().isNull());
    EXPECT_TRUE(calc.NovoNumero());
    EXPECT_FALSE(calc.IndicadorVisivel(TRegrasCalcula::Divisao));
    EXPECT_EQ(calc.ValorMemoria(), 7);
    EXPECT_TRUE(calc.IndicadorVisivel(TRegrasCalcula::Memoria));
    // Recalling the memory also ends the error state, as the next check shows.
    calc.Cola(QStringLiteral("MR"));
    EXPECT_FALSE(calc.Erro());
    EXPECT_EQ(calc.Visor(), QStringLiteral("7,00"));
}

TEST(Calculadora, Memoria) {
    TRegrasCalcula calc;
    // "M" arms the memory key: "+" adds, "-" subtracts, "C" clears, "R" recalls.
    // A memory key starts no new number: AC does.
    calc.Cola(QStringLiteral("10M+C4M-"));
    // 10 goes in, C clears the entry but keeps the memory, and 4 is taken away, which leaves 6.
    EXPECT_EQ(calc.ValorMemoria(), 6);
    calc.Cola(QStringLiteral("1MR"));
    // The recalled value replaces what was typed instead of being appended to it.
    EXPECT_EQ(calc.X(), 6);
    EXPECT_EQ(calc.Fita().last(), QStringLiteral("6,00M"));
    // Recalled twice in a row: the memory is cleared.
    calc.Cola(QStringLiteral("MR"));
    EXPECT_EQ(calc.ValorMemoria(), 0);
    EXPECT_FALSE(calc.IndicadorVisivel(TRegrasCalcula::Memoria));

    // AC twice clears it too; once keeps it.
    calc.Cola(QStringLiteral("3M+2C"));
    EXPECT_EQ(calc.ValorMemoria(), 3);
    EXPECT_TRUE(calc.IndicadorVisivel(TRegrasCalcula::Memoria));
    calc.Cola(QStringLiteral("C"));
    EXPECT_EQ(calc.ValorMemoria(), 0);
    EXPECT_FALSE(calc.IndicadorVisivel(TRegrasCalcula::Memoria));

    // M then a key that is no command: nothing, and the next key acts again.
    calc.Cola(QStringLiteral("8MX+"));
    // X uses up the armed M, so the + that follows is a plain sum; were M still armed, it would
    // have added the entry to the memory.
    EXPECT_EQ(calc.ValorMemoria(), 0);
    EXPECT_TRUE(calc.IndicadorVisivel(TRegrasCalcula::Soma));
    calc.Cola(QStringLiteral("5MC"));
    EXPECT_EQ(calc.ValorMemoria(), 0);
}

// "&Livre" keeps 13 digits: the more integer digits, the fewer decimals.
TEST(Calculadora, CasasDecimaisPelosDigitosInteiros) {
    // Two limits meet in these rows: nine decimals at most and thirteen digits in all. 10/7 stops
    // at nine decimals, 100000/7 has five integer digits and so eight decimals, and 10000000000/7
    // has room for three, which is all that even Quatro then shows.
    const struct {
        const char* conta;
        const char* livre;
        const char* duas;
        const char* quatro;
    } casos[] = {
        {"10/7=", "1,428571429", "1,43", "1,4286"},
        {"100/7=", "14,285714286", "14,29", "14,2857"},
        {"1000/7=", "142,857142857", "142,86", "142,8571"},
        {"10000/7=", "1.428,571428571", "1.428,57", "1.428,5714"},
        {"100000/7=", "14.285,71428571", "14.285,71", "14.285,7143"},
        {"1000000/7=", "142.857,1428571", "142.857,14", "142.857,1429"},
        {"10000000/7=", "1.428.571,428571", "1.428.571,43", "1.428.571,4286"},
        {"100000000/7=", "14.285.714,28571", "14.285.714,29", "14.285.714,2857"},
        {"1000000000/7=", "142.857.142,8571", "142.857.142,86", "142.857.142,8571"},
        {"10000000000/7=", "1.428.571.428,571", "1.428.571.428,57", "1.428.571.428,571"},
        {"99999999999/7=", "14.285.714.285,57", "14.285.714.285,57", "14.285.714.285,57"},
        {"1/4=", "0,25", "0,25", "0,2500"},
    };
    for (const auto& c : casos) {
        TRegrasCalcula calc;
        calc.SetCasas(Casas::Livre);
        calc.Cola(QString::fromLatin1(c.conta));
        EXPECT_EQ(calc.Visor(), QString::fromLatin1(c.livre)) << c.conta;
        // Only the choice changes and no key is pressed, so the display must be formatted anew
        // from the full value and not from the text rounded before: 10/7 goes from 1,43 to 1,4286.
        calc.SetCasas(Casas::Duas);
        EXPECT_EQ(calc.Visor(), QString::fromLatin1(c.duas)) << c.conta;
        calc.SetCasas(Casas::Quatro);
        EXPECT_EQ(calc.Visor(), QString::fromLatin1(c.quatro)) << c.conta;
    }
}

TEST(Calculadora, TextosDecimais) {
    const struct {
        long double valor;
        const char* texto;
    } casos[] = {{3.0L, "3"},
                 {12.5L, "12,5"},
                 {-0.25L, "-0,25"},
                 {99999999999.99L, "99999999999,99"},
                 {1.0L / 3, "0,33333333333333"},
                 {0.0L, "0"},
                 {1e-7L, "0,0000001"}};
    // These texts have no thousands points, which the display adds, and no exponent: 1e-7 is
    // written out in full.
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasCalcula::TextoDecimal(c.valor), QString::fromLatin1(c.texto));
    long double v = 0;
    EXPECT_TRUE(TRegrasCalcula::ValorDoTexto(QStringLiteral("-12,5"), v));
    // -12,5 and 5 have exact binary forms, so the values can be compared for equality.
    EXPECT_EQ(v, -12.5L);
    EXPECT_TRUE(TRegrasCalcula::ValorDoTexto(QStringLiteral("5,"), v));
    EXPECT_EQ(v, 5);
    // A number needs a digit, at most one comma and nothing else but a leading minus; a trailing
    // comma, as in "5," above, is fine.
    for (const char* ruim : {"", "-", ",", "1,2,3", "1e5", "12a"})
        EXPECT_FALSE(TRegrasCalcula::ValorDoTexto(QString::fromLatin1(ruim), v)) << ruim;
}

// ---- The display ------------------------------------------------------------------------------

// Segment centres from the cell's left edge plus the gap.
const QPoint kCentros[7] = {{6, 1}, {10, 7}, {10, 18}, {6, 24}, {1, 18}, {1, 7}, {6, 12}};

class Visor : public ::testing::Test {
protected:
    void SetUp() override {
        // Thirteen cells of 16 pixels plus one for the left gap make 209, so the cells are 0 to 12
        // and the last digit stands in cell 12.
        led.setFixedSize(209, 30);
        // Three different colours let one pixel tell a lit segment, an unlit one and bare
        // background apart.
        led.SetOnColor(Qt::black);
        led.SetOffColor(QColor(0, 0, 255));
        led.SetBackGroundColor(Qt::white);
    }
    QImage imagem() { return led.grab().toImage(); }
    // The lit segments of a cell as a pattern.
    static int padrao(const QImage& img, int celula) {
        int r = 0;
        // Bit s stands for the segment at kCentros[s], from the top clockwise round to the upper
        // left and then the middle. A 1 lights bits 1 and 2, the two on the right, which gives 6.
        for (int s = 0; s < 7; ++s) {
            const QPoint p = kCentros[s] + QPoint(celula * 16 + 1, 0);
            if (img.pixelColor(p) == Qt::black)
                r |= 1 << s;
        }
        return r;
    }
    TCLEDLabel led;
};

TEST_F(Visor, CadaDigitoAcendeSeusSegmentos) {
    for (int d = 0; d < 10; ++d) {
        led.SetText(QString::number(d));
        const QImage img = imagem();
        EXPECT_EQ(padrao(img, 12), TCLEDLabel::Padroes[d]) << d;
        // Unlit segments in the off colour, the cell to the left empty.
        for (int s = 0; s < 7; ++s)
            if (!(TCLEDLabel::Padroes[d] & (1 << s))) {
                // 193 is 12 × 16 + 1, the left edge of cell 12 plus the gap; 177 below is the same
                // for cell 11.
                EXPECT_EQ(img.pixelColor(kCentros[s] + QPoint(193, 0)), QColor(0, 0, 255)) << d << " " << s;
            }
        EXPECT_EQ(padrao(img, 11), 0);
        EXPECT_EQ(img.pixelColor(kCentros[0] + QPoint(177, 0)), Qt::white);
    }
    // Pins the table itself, since the loop above compares the drawing with that same table and
    // would not notice a wrong entry. For 7 it is 1 + 2 + 4 + 32 = 39.
    EXPECT_EQ((QList<int>{63, 6, 91, 79, 102, 109, 125, 39, 127, 111}),
              QList<int>(std::begin(TCLEDLabel::Padroes), std::end(TCLEDLabel::Padroes)));
}

TEST_F(Visor, SeparadoresESinalNaCelulaDoDigitoAEsquerda) {
    led.SetText(QStringLiteral("1,5"));
    QImage img = imagem();
    EXPECT_EQ(padrao(img, 12), TCLEDLabel::Padroes[5]);
    EXPECT_EQ(padrao(img, 11), TCLEDLabel::Padroes[1]);
    // A separator takes no cell of its own; it is drawn 14 pixels into the cell of the digit
    // before it, so 1 and 5 stay neighbours.
    EXPECT_EQ(img.pixelColor(11 * 16 + 1 + 14, 25), Qt::black) << "comma of cell 11";
    EXPECT_EQ(img.pixelColor(12 * 16 + 1 + 14, 25), Qt::white);

    led.SetText(QStringLiteral("2.345"));
    img = imagem();
    // Counted from the right, the four digits fill cells 9 to 12, and the point shares cell 9 with
    // the 2.
    EXPECT_EQ(padrao(img, 9), TCLEDLabel::Padroes[2]);
    EXPECT_EQ(img.pixelColor(9 * 16 + 1 + 14, 24), Qt::black) << "point of cell 9";
    EXPECT_EQ(img.pixelColor(10 * 16 + 1 + 14, 24), Qt::white);

    led.SetText(QStringLiteral("-8"));
    img = imagem();
    EXPECT_EQ(padrao(img, 12), 127);
    // Unlike a separator the minus takes a whole cell, and its other segments are not drawn even
    // in the off colour.
    EXPECT_EQ(padrao(img, 11), 64) << "the middle segment only";
    EXPECT_EQ(img.pixelColor(kCentros[0] + QPoint(11 * 16 + 1, 0)), Qt::white);
}

TEST_F(Visor, PadraoDeErro) {
    led.SetText(QStringLiteral("123"));
    led.SetErro(true);
    const QImage img = imagem();
    // The error flag replaces the text 123 with Erro in cells 9 to 12. The E is 1 + 8 + 16 + 32 +
    // 64 = 121, all but the two right segments, r is 16 + 64 and o is 4 + 8 + 16 + 64.
    const int esperado[] = {121, 80, 80, 92};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(padrao(img, (144 + 16 * i) / 16), esperado[i]) << i;
    EXPECT_EQ(padrao(img, 8), 0);
}

// ---- The window ---------------------------------------------------------------------------------

// The window with its drags recorded instead of run.
class CalculaTeste : public TFoCalcula {
public:
    using TFoCalcula::TFoCalcula;
    // Takes over the data, so the test can drop it on a field later. A real drag would wait here
    // for the mouse to be released.
    void ExecutaArrasto(QMimeData* dados) override { arrastos.push_back(std::unique_ptr<QMimeData>(dados)); }
    std::vector<std::unique_ptr<QMimeData>> arrastos;
};

class Calcula : public ::testing::Test {
protected:
    void TearDown() override {
        if (TFoCalcula* w = JanelaAberta<TFoCalcula>())
            w->close();
        // A closed window is deleted through a deferred event; sending it here keeps one test's
        // window out of the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void clica(QWidget* janela, const char* nome) {
        auto* b = controle<QAbstractButton>(janela, QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static TCLEDLabel* visor(QWidget* w) { return controle<TCLEDLabel>(w, QStringLiteral("LlDisplay")); }
    static QStringList fita(QWidget* w) {
        return controle<QTextEdit>(w, QStringLiteral("MeFita"))->toPlainText().split(u'\n');
    }
    // Lives apart from the window, so that closing one and opening another finds the same value,
    // memory and tape.
    std::shared_ptr<TRegrasCalcula> calculadora = std::make_shared<TRegrasCalcula>();
};

TEST_F(Calcula, BotoesTeclasEEstadoQueSobreviveAJanela) {
    TRegrasCalcula& calc = *calculadora;
    calc.SetCasas(Casas::Duas);

    ExibeCalculadora(calculadora);
    TFoCalcula* w = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calculadora"));
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->size(), QSize(255, 348));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ExibeCalculadora(calculadora);
    EXPECT_EQ(JanelaAberta<TFoCalcula>(), w) << "one window at a time";
    salvaTela(w, QStringLiteral("FoCalcula-inicio"));

    for (const char* b : {"Bt1", "BtSoma", "Bt2", "BtResultado"})
        clica(w, b);
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("3,00"));
    EXPECT_EQ(fita(w).mid(fita(w).size() - 3), (QStringList{"1+", "2 ", "3,00="}));
    clica(w, "RbLivre");
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("3"));
    clica(w, "RbDuasCasas");
    salvaTela(w, QStringLiteral("FoCalcula-normal"));

    // Keys through the window, whatever has the focus; Escape clears and never closes.
    w->activateWindow();
    QTest::keyClicks(w, QStringLiteral("2+3*4"));
    // At * the waiting + has been carried out, so only the new operator is pending and lit.
    EXPECT_TRUE(controle<QLabel>(w, QStringLiteral("LbMultiplicacao"))->isVisible());
    EXPECT_FALSE(controle<QLabel>(w, QStringLiteral("LbSoma"))->isVisible());
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("20,00"));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("0"));

    // Memory, a negative value, the error pattern.
    QTest::keyClicks(w, QStringLiteral("15m+"));
    EXPECT_TRUE(controle<QLabel>(w, QStringLiteral("LbMemoria"))->isVisible());
    salvaTela(w, QStringLiteral("FoCalcula-memoria"));
    for (const char* b : {"BtLimpaTudo", "Bt4", "BtSubtracao", "Bt9", "BtResultado"})
        clica(w, b);
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("-5,00"));
    EXPECT_EQ(visor(w)->GetOnColor(), QColor(Qt::red));
    salvaTela(w, QStringLiteral("FoCalcula-negativo"));
    for (const char* b : {"Bt5", "BtDivisao", "Bt0", "BtResultado"})
        clica(w, b);
    EXPECT_TRUE(visor(w)->Erro());
    EXPECT_EQ(fita(w).last(), QStringLiteral("** Erro **"));
    salvaTela(w, QStringLiteral("FoCalcula-erro"));

    // Ctrl+V feeds the clipboard through the keys; Ctrl+C copies the entry.
    QApplication::clipboard()->setText(QStringLiteral("12+3="));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("15,00"));
    QApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    // The entry is copied as a plain number, 15, not as the display's 15,00.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("15"));
    clica(w, "BtMemoriaMenos");
    // The memory still held 15 from 15m+: one BtLimpaTudo and the error both left it alone, and
    // this key takes the present 15 away from it.
    EXPECT_EQ(calc.ValorMemoria(), 0);

    // Closing releases the window; the value, memory and tape come back with the next one.
    const int linhas = calc.Fita().size();
    w->close();
    // Runs the pending deletion now, so that the window opened below starts with nothing left of
    // this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(JanelaAberta<TFoCalcula>(), nullptr);
    // Works the calculator while no window exists: 15 + 1 adds three lines, one for the operator,
    // one for the 1 and one for the result, which the new window must show.
    calc.Cola(QStringLiteral("+1="));
    ExibeCalculadora(calculadora);
    w = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(w);
    EXPECT_EQ(visor(w)->GetText(), QStringLiteral("16,00"));
    EXPECT_EQ(fita(w).size(), linhas + 3);
    EXPECT_EQ(fita(w).last(), QStringLiteral("16,00="));
}

// The minus keys and indicator read as one minus sign, in a font that has it;
// no caption shows a doubled hyphen.
TEST_F(Calcula, SinalDeMenosNasTeclas) {
    ExibeCalculadora(calculadora);
    TFoCalcula* w = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(w);
    const QChar menos(0x2212);
    const struct {
        const char* nome;
        QString texto;
    } casos[] = {{"BtSubtracao", QString(menos)},
                 {"BtMemoriaMenos", QStringLiteral("M") + menos},
                 {"BtTrocaSinal", QStringLiteral("+/") + menos},
                 {"LbSubtracao", QString(menos)}};
    for (const auto& c : casos) {
        QWidget* controle_ = controle<QWidget>(w, QString::fromLatin1(c.nome));
        ASSERT_TRUE(controle_) << c.nome;
        // Read as a property, because the common base of buttons and labels has no text function
        // of its own.
        const QString texto = controle_->property("text").toString();
        EXPECT_EQ(texto, c.texto) << c.nome;
        // The right character is not enough: a font without it would leave the sign to a
        // substitute font or an empty box.
        EXPECT_TRUE(QFontMetrics(controle_->font()).inFont(menos)) << c.nome;
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->text().contains(QStringLiteral("--"))) << b->objectName().toStdString();
    for (QLabel* l : w->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("--"))) << l->objectName().toStdString();
    salvaTela(w, QStringLiteral("FoCalcula-teclas"));
}

// A closed window waits for its deletion; the command opens a new one meanwhile.
TEST_F(Calcula, FechadaNaoImpedeOutraAntesDeSerApagada) {
    ExibeCalculadora(calculadora);
    // The guarded pointer turns null on deletion, which is how the test tells a closed window from
    // a deleted one.
    QPointer<TFoCalcula> fechada = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(fechada);
    fechada->close();
    ASSERT_TRUE(fechada) << "deleted later, not at once";
    EXPECT_EQ(JanelaAberta<TFoCalcula>(), nullptr);
    ExibeCalculadora(calculadora);
    TFoCalcula* nova = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(nova);
    // The comparison means something because the old window is still in memory and its address
    // cannot have been used again.
    EXPECT_NE(nova, fechada.data());
    EXPECT_TRUE(nova->isVisible());
}

TEST_F(Calcula, ArrastaParaCampoDeValorEDeVolta) {
    TRegrasCalcula& calc = *calculadora;
    // Built directly on the calculator, without ExibeCalculadora, so that its drags are recorded.
    CalculaTeste w(nullptr, calc);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // An amount field of another window.
    QWidget outra;
    auto* layout = new QVBoxLayout(&outra);
    TMonetario valor;
    auto* campo = new TZorvEdit(&outra);
    campo->setObjectName(QStringLiteral("campo"));
    campo->SetTipoDeDado(TTipoDeDado::Numerico);
    campo->AssociaDado(&valor);
    layout->addWidget(campo);
    outra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));

    // From the display: only after 20 pixels, carrying the entry's amount.
    calc.Cola(QStringLiteral("12,5"));
    TCLEDLabel* led = visor(&w);
    QTest::mousePress(led, Qt::LeftButton, {}, QPoint(100, 10));
    // The moves are built by hand so that they carry the left button as held. From the press at x
    // = 100, 119 is 19 pixels and starts nothing, while 120 is the first to start a drag.
    QMouseEvent perto(QEvent::MouseMove, QPointF(119, 10), led->mapToGlobal(QPointF(119, 10)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(led, &perto);
    EXPECT_TRUE(w.arrastos.empty());
    QMouseEvent longe(QEvent::MouseMove, QPointF(120, 10), led->mapToGlobal(QPointF(120, 10)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(led, &longe);
    ASSERT_EQ(w.arrastos.size(), 1u);
    // Handing the recorded data to the field plays the end of the drag; the field writes to valor,
    // which shows 12,5 as 12,50.
    EXPECT_TRUE(campo->SoltaArrasto(w.arrastos[0].get()));
    EXPECT_EQ(valor.GetTexto(), QStringLiteral("12,50"));

    // A negative entry carries no amount.
    calc.Cola(QStringLiteral("S"));
    EXPECT_EQ(w.DadosArrasto(), nullptr);
    clica(&w, "BtTransportar");
    // With no amount to carry, the transport does not even begin.
    EXPECT_FALSE(w.Transportando());

    // "&Transportar": the next click drops the amount on the field clicked.
    calc.Cola(QStringLiteral("\x1B") + QStringLiteral("7,25"));
    clica(&w, "BtTransportar");
    ASSERT_TRUE(w.Transportando());
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.Transportando());
    EXPECT_EQ(valor.GetTexto(), QStringLiteral("7,25"));

    // An amount dragged onto the display: X takes it, shown as typing; the entry stays.
    std::unique_ptr<QMimeData> dados(TArrastoMonetario::CriaMime(QStringLiteral("1.234,56")));
    ASSERT_TRUE(dados);
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    // The drop is preceded by an enter event, as in a real drag, and both have to be accepted.
    QApplication::sendEvent(led, &entra);
    EXPECT_TRUE(entra.isAccepted());
    QApplication::sendEvent(led, &soltar);
    EXPECT_TRUE(soltar.isAccepted());
    // The L matters: a value that had passed through double would differ from this literal
    // wherever long double is the wider type.
    EXPECT_EQ(calc.X(), 1234.56L);
    EXPECT_EQ(led->GetText(), QStringLiteral("1.234,56"));
    EXPECT_EQ(calc.Entrada(), QStringLiteral("7,25"));
    // Text alone is no amount.
    QMimeData texto;
    texto.setText(QStringLiteral("99"));
    EXPECT_FALSE(w.AceitaArrasto(&texto));
}

} // namespace
} // namespace zorv::test
