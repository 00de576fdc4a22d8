/*
 * Checks how a line of an import file is split into fields, recognised by its tag, accepted or
 * refused, and how its amounts are read. TLinhaStringList does the splitting, from text or from
 * cp1252 bytes; TLinha reports what is wrong with a line through checks and log texts, while
 * TLinhaI throws on an unknown tag. Most tests pass a table of cases through one reused object, so
 * anything left over from the previous line shows up as a failure. Three tests send the same input
 * down two routes and require the same outcome from both.
 */
#include "leiaute/EConversaoRegistro.h"
#include "import/TArquivoDados.h"
#include "import/TLinha.h"
#include "import/TLinhaI.h"
#include "import/TLinhaStringList.h"
#include "import/stores/TRegistroTransferObject.h"
#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TextoAscii.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <random>

#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

namespace {

// Copies the items out, so that the result no longer depends on the list when it splits its next
// line. It walks up to Count, which includes an empty last item.
QStringList itens(const TLinhaStringList& l) {
    QStringList r;
    for (qsizetype i = 0; i < l.Count(); ++i)
        r.append(l.Item(i).toString());
    return r;
}

} // namespace

TEST(LinhaStringList, Divide) {
    struct Caso {
        QString texto;
        QStringList itens;
        int qtdItens;
    };
    // The two counts differ on purpose: an empty item after the last delimiter is in the list but
    // not in QtdItens. TAG|a||b| gives five items and a count of 4, whereas TAG|a gives two and 2.
    const Caso casos[] = {
        {"TAG|a||b|", {"TAG", "a", "", "b", ""}, 4},
        {"TAG|a", {"TAG", "a"}, 2},
        {"", {}, 0},
        {"TAG", {"TAG"}, 1},
        {"|", {"", ""}, 1},
        {"||", {"", "", ""}, 2},
        {"IDREC|0561|", {"IDREC", "0561", ""}, 2},
        // Blanks neither separate nor get trimmed; after the last delimiter they form an item.
        {"IDREC|0561|  ", {"IDREC", "0561", "  "}, 3},
        {"RESPO| Ana  Maria |x|", {"RESPO", " Ana  Maria ", "x", ""}, 3},
        {"A|\tb\x01|", {"A", "\tb\x01", ""}, 2},
        // A quoted item may hold the delimiter; two quotes inside stand for one.
        {"INF|\"a|b\"|c|", {"INF", "a|b", "c", ""}, 3},
        {"INF|\"diz \"\"oi\"\"\"|", {"INF", "diz \"oi\"", ""}, 2},
        {"INF|\"\"|", {"INF", "", ""}, 2},
        {"INF|\"a|b\"", {"INF", "a|b"}, 2},
        // Without its closing quote the item runs to the end of the text.
        {"INF|\"a|b|", {"INF", "a|b|"}, 2},
        // Text after a closing quote starts the next item.
        {"INF|\"ab\"cd|", {"INF", "ab", "cd", ""}, 3},
        // A quote inside an item is an ordinary character.
        {"INF|a\"b|", {"INF", "a\"b", ""}, 2},
    };
    TLinhaStringList l;
    for (const Caso& c : casos) {
        l.Divide(c.texto);
        EXPECT_EQ(itens(l), c.itens) << c.texto.toStdString();
        EXPECT_EQ(l.QtdItens(), c.qtdItens) << c.texto.toStdString();
    }
    // An index outside the list, negative ones too, reads as an empty item and is no error.
    EXPECT_TRUE(l.Item(99).isEmpty());
    EXPECT_TRUE(l.Item(-1).isEmpty());
}

// The tag and 300 fields make 301 counted items, and the empty one after the final delimiter makes
// 302 in the list. A counter of one byte would wrap on this line.
TEST(LinhaStringList, ManyItemsAreCountedBeyond255) {
    QString texto = "RTRT";
    for (int i = 0; i < 300; ++i)
        texto += "|1";
    texto += "|";
    TLinhaStringList l;
    l.Divide(texto);
    EXPECT_EQ(l.QtdItens(), 301);
    EXPECT_EQ(l.Count(), 302);
}

// The split of the bytes as read against the split of the decoded text.
TEST(LinhaStringList, SplittingTheBytesGivesWhatSplittingTheTextGives) {
    // Fields of 40, 15, 0 and 16 bytes put delimiters on both sides of a sixteen-byte boundary.
    // The list below also takes this line without its final delimiter.
    const QByteArray longa =
        "RTRT|" + QByteArray(40, '1') + "|" + QByteArray(15, '2') + "||" + QByteArray(16, '3') + "|";
    // The case with a zero byte passes its length explicitly, because a QByteArray made from a
    // plain literal ends at the first zero byte.
    QList<QByteArray> casos = {
        "",
        "|",
        "||",
        "TAG",
        "TAG|a||b|",
        "IDREC|0561|  ",
        "A|\tb\x01|",
        QByteArray("NUL|a\0b|", 9),
        "a\rb|c\r|",
        // Bytes cp1252 leaves unassigned, the high half, a no-break space.
        "RESPO|\x81\x8D\x8F\x90\x9D|\x80\x9F\xA0\xFF|",
        "BPFDEC|12345678909|JO\xC3O DA CONCEI\xC7\xC3O|\x93"
        "aspas\x94|",
        "INF|\"a|b\"|c|",
        "INF|\"diz \"\"oi\"\"\"|",
        "INF|\"a|b|",
        "INF|a\"b|",
        // Delimiters and high bytes on either side of sixteen-byte steps.
        "123456789012345|7890123456789012|",
        "12345678901234567890123456789012|",
        "\x80"
        "234567890123456789012345678901\x80|",
        "RTRT|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|",
        longa,
        longa.left(longa.size() - 1),
    };
    // Lines of bytes that matter to the split, drawn the same every run.
    std::mt19937 sorteio(2012);
    // The delimiter is listed twice to be drawn twice as often. The engine's raw output is reduced
    // by modulo because its sequence is fixed by the standard, whereas the library's distributions
    // may differ between implementations.
    const char alfabeto[] = {'|', '|', '"', 'a', ' ', '\r', '\0', '\x80', '\x81', '\x9F', '\xA0', '\xFF'};
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 69, so empty lines occur as well as lines longer than four
        // sixteen-byte steps.
        QByteArray linha(int(sorteio() % 70), ' ');
        for (char& c : linha)
            c = alfabeto[sorteio() % sizeof alfabeto];
        casos.append(linha);
    }
    TLinhaStringList bytes, texto;
    QStringList guardados;
    for (const QByteArray& caso : casos) {
        SCOPED_TRACE(caso.toHex().toStdString());
        bytes.DivideBytes(caso);
        // The reference route: decode the whole line first, then split the text.
        texto.Divide(cp1252::decode(caso));
        ASSERT_EQ(bytes.Texto(), texto.Texto());
        ASSERT_EQ(itens(bytes), itens(texto));
        ASSERT_EQ(bytes.QtdItens(), texto.QtdItens());
        ASSERT_EQ(bytes.Citados(), texto.Citados());
        // A text kept by a reader of the line is not written over by the next lines.
        if (guardados.size() < 200)
            guardados.append(bytes.Texto());
    }
    // Compared only now, after thousands of further lines have gone through the same object. Texts
    // were kept from the first case on without gaps, so index i fits both lists.
    for (int i = 0; i < guardados.size(); ++i)
        EXPECT_EQ(guardados[i], cp1252::decode(casos[i])) << i;
}

TEST(Linha, ChecksOfTheLine) {
    struct Caso {
        QString texto;
        int qtdCampos;
        bool registroConhecido;
        int tipo;
        bool delimitadores;
        QString textoRegistro; // after ER_RegistroDesconhecido
    };
    // QtdCampos leaves out the tag and an unclosed last item: IDREC|0561| has 1 field, IDREC|0561
    // has 0, FIMZORV gives -1 and an empty line -2. A lower-case idrec is known to TLinha but a
    // lower-case zorv is not.
    const Caso casos[] = {
        {"IDREC|0561|", 1, true, 4, true, ""},
        {"IDREC|0561", 0, true, 4, false, ""},
        {"IDREC|0561|  ", 1, true, 4, false, ""},
        {"idrec|0561|", 1, true, 4, true, ""},
        {"ZORV|2013|2012|N||7C2DE7J|", 5, true, 0, true, ""},
        {"zorv|2013|2012|N||7C2DE7J|", 5, false, -1, true, " Registro: zorv"},
        {"XPTO|1|", 1, false, -1, true, " Registro: XPTO"},
        {"", -2, false, -1, false, " Registro: XXXXX"},
        {"FIMZORV", -1, false, -1, false, " Registro: XXXXX"},
        {"|", 0, false, -1, true, " Registro: "},
        {"FIMZORV|", 0, true, 50, true, ""},
    };
    TLinha linha;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        linha.SetTexto(c.texto);
        EXPECT_EQ(linha.QtdCampos(), c.qtdCampos);
        EXPECT_EQ(linha.Tamanho(), c.texto.size());
        // True means that the check passed, so the tag is known, in spite of the method's name. It
        // has to run before TextoRegistro is read below, because the expected texts are those it
        // leaves behind.
        EXPECT_EQ(linha.ER_RegistroDesconhecido(), c.registroConhecido);
        EXPECT_EQ(linha.Tipo(), c.tipo);
        EXPECT_EQ(linha.ER_NumeroDeDelimitadores(), c.delimitadores);
        if (!c.registroConhecido) {
            EXPECT_EQ(linha.TextoRegistro(), c.textoRegistro);
            EXPECT_EQ(linha.TextoCampo(), " Campo: XXXXX");
        }
    }
    EXPECT_EQ(TLinha::Validadores(), QStringList({"ER_RegistroDesconhecido", "ER_NumeroDeDelimitadores"}));
}

TEST(Linha, FieldsAndLogTexts) {
    TLinha linha;
    linha.SetTexto("bpfdec|12345678909|\"Jo|ão\"||");
    EXPECT_EQ(linha.Campo(0), "BPFDEC");
    EXPECT_EQ(linha.Campo(1), "12345678909");
    EXPECT_EQ(linha.Campo(2), QString::fromUtf8("Jo|ão"));
    EXPECT_EQ(linha.Campo(3), "");
    EXPECT_EQ(linha.Campo(40), "");
    EXPECT_FALSE(linha.EmBranco());

    // The texts start with the tag and a placeholder for the field. A passing result empties the
    // record text, and a failing one after that puts the placeholder XXXXX in its place.
    linha.IniciaTextos();
    EXPECT_EQ(linha.TextoRegistro(), " Registro: BPFDEC");
    EXPECT_EQ(linha.TextoCampo(), " Campo: XXXXX");
    linha.ConcluiTextos(true);
    EXPECT_TRUE(linha.TextoRegistro().isEmpty());
    linha.ConcluiTextos(false);
    EXPECT_EQ(linha.TextoRegistro(), " Registro: XXXXX");
    EXPECT_EQ(linha.TextoCampo(), " Campo: XXXXX");

    linha.SetTexto("   ");
    EXPECT_TRUE(linha.EmBranco());
    linha.IniciaTextos();
    EXPECT_EQ(linha.TextoRegistro(), " Registro:    ");
    // A known tag is forgotten with the next text.
    linha.SetTexto("RESPO|");
    EXPECT_TRUE(linha.ER_RegistroDesconhecido());
    linha.SetTexto("XX|");
    EXPECT_EQ(linha.Tipo(), -1);
}

// Valida against the list of checks run the ordinary way: the same answer,
// type, texts and log lines.
TEST(Linha, ValidaAnswersAndLogsAsTheListRunInFull) {
    struct Caso {
        QString texto;
        qint64 tamanho;
        bool primeira;
        bool valida;
    };
    // tamanho is the length of the line as read, which may exceed the text that was kept: the INF
    // case has 20 characters but claims 100000, and is refused as cut off.
    const Caso casos[] = {
        {"IDREC|0561|", 11, false, true},
        {"idrec|0561|", 11, false, true},
        {"IDREC|0561", 10, false, false},
        {"IDREC|0561|  ", 13, false, false},
        {"XPTO|1|", 7, false, false},
        {"XPTO|1", 6, false, false},
        {"", 0, false, false},
        {"   ", 3, false, false},
        {"FIMZORV", 7, false, false},
        {"|", 1, false, false},
        {"INF|12345678909|abc|", 100000, false, false},
        {"ZORV|2013|2012|N||7C2DE7J|\rRESPO|1|", 36, true, false},
        {QString::fromUtf8("\u00EF\u00BB\u00BFZORV|2013|"), 13, true, false},
        {"ZORV|2013|2012|N||7C2DE7J|", 26, true, true},
    };
    QTemporaryDir dir;
    QStringList logs, estados;
    // The first pass calls Valida, the second runs the steps one by one. Each has its own state
    // and log file, so the answers and logs can be compared as a whole afterwards.
    for (const bool emLista : {false, true}) {
        TArquivoDados estado;
        const QString caminho = dir.filePath(emLista ? "lista.log" : "valida.log");
        ASSERT_TRUE(estado.AbreLog(caminho));
        TLinha linha;
        linha.SetEstado(&estado);
        QString visto;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            linha.SetTextoLido(c.texto, c.tamanho);
            linha.SetPrimeiraLinha(c.primeira);
            bool valido = false;
            if (emLista) {
                linha.IniciaTextos();
                valido = linha.ExecutaTodos();
                linha.ConcluiTextos(valido);
            } else {
                valido = linha.Valida();
            }
            EXPECT_EQ(valido, c.valida);
            EXPECT_EQ(linha.Valido(), valido);
            visto += QStringLiteral("%1 %2 [%3] [%4]\n")
                         .arg(valido)
                         .arg(linha.Tipo())
                         .arg(linha.TextoRegistro(), linha.TextoCampo());
        }
        estados.append(visto);
        // The log is closed before it is read back, so that the file holds all its lines.
        estado.FechaLog();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        logs.append(cp1252::decode(f.readAll()));
    }
    EXPECT_EQ(estados[0], estados[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // A log line for every refused line.
    EXPECT_EQ(logs[0].count(u'\n'), 11) << logs[0].toStdString();
}

TEST(Linha, ATruncatedLineFailsTheDelimiterCheck) {
    TLinha linha;
    linha.SetTextoLido("INF|12345678909|abc|", 100000);
    EXPECT_TRUE(linha.Truncada());
    EXPECT_EQ(linha.Tamanho(), 100000);
    EXPECT_TRUE(linha.ER_RegistroDesconhecido());
    // The kept text does end in a delimiter, but as the line was longer than what was kept, that
    // says nothing about its real end.
    EXPECT_FALSE(linha.ER_NumeroDeDelimitadores());
}

TEST(LinhaI, SplitsRecognisesAndBlanksFields) {
    TLinhaI linha;
    linha.SetTexto("brpde|1|063|NIF1|N|N||Nome|||12|||||||");
    EXPECT_EQ(linha.Tipo(), TTipoRegistro::BRPDE);
    EXPECT_EQ(linha.Campo(0), "BRPDE");
    EXPECT_EQ(linha.QtdCampos(), 16);
    EXPECT_EQ(linha.Campo(10), "12");
    // Each position in the list is closed by its own delimiter. Fields 2 and 7 are read afterwards
    // to show that the others keep their values.
    linha.LimpaCampos(u"3|10|");
    EXPECT_EQ(linha.Campo(3), "");
    EXPECT_EQ(linha.Campo(10), "");
    EXPECT_EQ(linha.Campo(2), "063");
    EXPECT_EQ(linha.Campo(7), "Nome");
    // A cut entry without its "|" is ignored; positions beyond the line too.
    linha.SetTexto("RESPO|12345678909|Ana|11|5555|1|2|a@b|");
    linha.LimpaCampos(u"3|5|40|7");
    EXPECT_EQ(linha.Campo(3), "");
    EXPECT_EQ(linha.Campo(5), "");
    EXPECT_EQ(linha.Campo(4), "5555");
    EXPECT_EQ(linha.Campo(7), "a@b");
    // The header as written in the file.
    linha.SetTexto("Zorv|2013|");
    EXPECT_EQ(linha.Tipo(), TTipoRegistro::RZORV);
    // Where TLinha reports type -1 and goes on, TLinhaI throws as soon as the text is set.
    EXPECT_THROW(linha.SetTexto("XPTO|1|"), EConversaoRegistro);
}

// The import's line read from its bytes is the line read from its decoded
// text; its tag names the type the upper-cased tag names, in any case.
TEST(LinhaI, FromTheBytesAsFromTheTextTagsInAnyCase) {
    const QByteArray casos[] = {
        "ZORV|2013|",
        "zorv|2013|",
        "ZoRv|",
        "Zorv",
        "RZORV|",
        "rzorv|1|",
        "bpfdec|12345678909|JO\xC3O|",
        "BpFdEc|1|",
        "RTRT|1|2|3|",
        "INF|\"a|b\"|c|",
        "XPTO|1|",
        "ZORVX|",
        "ZOR|",
        "Z\xD3RV|",
        "|a|",
        "",
    };
    TLinhaI bytes, texto;
    for (const QByteArray& caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString decodificado = cp1252::decode(caso);
        const QString tag = decodificado.section(u'|', 0, 0);
        bool conhecida = true;
        TTipoRegistro esperado = TTipoRegistro::RZORV;
        try {
            // The expected type comes from the parser's own rules, with the tag upper-cased, so
            // the cases carry no list of known tags. The RZORV set above is only a starting value
            // and is not used when the lookup throws.
            esperado = TRegrasAnalisador::TipoDoNome(ascii::maiusculas(tag));
        } catch (const EConversaoRegistro&) {
            conhecida = false;
        }
        if (!conhecida) {
            // The same object takes the next case after throwing, so a refused line must not
            // affect the one that follows.
            EXPECT_THROW(bytes.SetBytes(caso), EConversaoRegistro);
            continue;
        }
        bytes.SetBytes(caso);
        texto.SetTexto(decodificado);
        EXPECT_EQ(bytes.Tipo(), esperado);
        EXPECT_EQ(texto.Tipo(), esperado);
        EXPECT_EQ(bytes.GetTexto(), decodificado);
        EXPECT_EQ(bytes.QtdCampos(), texto.QtdCampos());
        EXPECT_EQ(bytes.Tamanho(), texto.Tamanho());
        // Goes one position beyond the last field, so that both routes must also agree on reading
        // past the end.
        for (int i = 0; i <= texto.QtdCampos() + 1; ++i)
            EXPECT_EQ(bytes.Campo(i), texto.Campo(i)) << i;
    }
}

// Amounts in whole cents as ten-thousandths: blanks around them (a
// no-break space among them) are ignored, anything else reads as 0, and so
// does a number beyond the integers however it is written.
TEST(LinhaI, AmountsOfTheFields) {
    // The largest accepted amount is 92233720368547758, since times 100 it gives
    // 9223372036854775800, just under the 64-bit limit of 9223372036854775807. Leading zeros do
    // not count towards the size, so a long row of them before 12 still gives 1200.
    const struct {
        QString campo;
        qint64 valor;
    } casos[] = {
        {"", 0},
        {"0", 0},
        {"123", 12300},
        {"0012", 1200},
        {" 12 ", 1200},
        {QStringLiteral("\t5\u00a0"), 500},
        {"  ", 0},
        {"12a", 0},
        {"a12", 0},
        {"1 2", 0},
        {"-1", 0},
        {"+1", 0},
        {"1.5", 0},
        {QStringLiteral("\u0661"), 0}, // a digit of another script
        {"92233720368547758", 9223372036854775800},
        {"000000000000000000000000012", 1200},
        {" 000000000000000000012 ", 1200},
        {"9223372036854775808", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRegistroTransferObject::ValorDoCampo(c.campo), c.valor) << c.campo.toStdString();
}
