/*
 * Exercises line-based text files in code page 1252, the helpers that ask the user to retry a
 * failed open, and the reader of a declaration's header. Tests write raw bytes, read them through
 * the class and check lines, error flags and the questions asked. Callers loop on the end-of-file
 * test and must then look at its error flag, because a read failure ends the loop as well.
 * Questions and boxes go through the installed UI hooks, shared by the process: a recorder by
 * default, or a local class that can repair the cause between two tries. Several tests rely on
 * Linux device files and named pipes.
 */
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "model/TArquivoTexto.h"
#include "model/Util.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;

namespace local_TArquivoTextoTest {

// Reads the stored bytes untranslated, so line endings can be compared. A file that cannot be
// opened gives an empty array.
QByteArray leArquivoTexto(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT failure here ends only the helper, not the test that called it. The file is closed on
// return, so the next open sees all its bytes.
void gravaArquivoTexto(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hooks whose retry answer runs a step first (to make the next try work).
class HooksDeRepeticao final : public UiHooks {
public:
    int showMessage(const QString&, const QString&, int) override { return ResultOk; }
    bool confirm(const QString&, const QString&) override { return false; }
    // The question is recorded before the step runs and before the answer is worked out, so the
    // count includes the current one. With repeticoes = 1 the first question gets yes (1 <= 1) and
    // the second no (2 <= 1).
    bool askRetry(const QString& texto, const QString& titulo) override {
        perguntas.append(texto);
        titulos.append(titulo);
        // An empty std::function throws when called, hence the test. The step runs before the
        // answer, so the next try already finds its effect.
        if (antesDeResponder)
            antesDeResponder();
        return perguntas.size() <= repeticoes;
    }
    void pumpEvents() override {}
    void setBusy(bool) override {}
    void setTitle(const QString&) override {}
    bool openUrl(const QUrl&) override { return false; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }

    QStringList perguntas, titulos;
    // Number of yes answers since perguntas was last cleared; clearing that list starts the count
    // again. With 0 each question is answered no.
    qsizetype repeticoes = 0;
    std::function<void()> antesDeResponder;
};

class ArquivoTexto : public ::testing::Test {
protected:
    // A test may install hooks that live on its own stack. The shared recorder is put back so that
    // no later call reaches a destroyed object.
    void TearDown() override { installUiHooks(&test::hooks()); }
    QString caminho(const QString& nome) const { return QDir(home.path()).filePath(nome); }
    test::TempHome home;
};

} // namespace local_TArquivoTextoTest
using namespace local_TArquivoTextoTest;

TEST_F(ArquivoTexto, WritesAndReadsCodePage1252Lines) {
    const QString nome = caminho(QStringLiteral("sub/pasta/saida.txt"));
    TArquivoTexto saida;
    ASSERT_TRUE(CriaArquivoTexto(saida, nome)); // folders are created
    EXPECT_TRUE(GravaLinha(saida, QStringLiteral("Declaração|1")));
    EXPECT_TRUE(GravaLinha(saida, QString()));
    EXPECT_TRUE(GravaLinha(saida, QStringLiteral("fim")));
    // Nothing of a line code page 1252 cannot hold is written.
    EXPECT_FALSE(GravaLinha(saida, QStringLiteral("\u0416")));
    // The refused line leaves the object marked as failed, yet the three lines before it are kept
    // and the file can still be closed.
    EXPECT_TRUE(saida.Falhou());
    // Closed before the comparison, so that nothing saida might still hold is missed.
    saida.Fecha();
    EXPECT_EQ(leArquivoTexto(nome), QByteArray("Declara\xe7\xe3o|1\r\n\r\nfim\r\n"));

    TArquivoTexto entrada;
    ASSERT_TRUE(AbreArquivoTexto(entrada, nome));
    QStringList linhas;
    bool erro = false;
    // The loop ends at the end of the file or on a failure; only erro tells the two apart, so it
    // is checked afterwards.
    while (!FimArquivo(entrada, erro)) {
        QString l;
        ASSERT_TRUE(LeLinha(entrada, l));
        linhas.append(l);
    }
    EXPECT_FALSE(erro);
    EXPECT_EQ(linhas, QStringList({"Declaração|1", "", "fim"}));
    // Starts as "x" to show that the call clears it rather than leaving it alone.
    QString depois = QStringLiteral("x");
    EXPECT_TRUE(LeLinha(entrada, depois)); // reading past the end gives an empty line
    EXPECT_EQ(depois, "");
    EXPECT_FALSE(entrada.Falhou());
}

TEST_F(ArquivoTexto, LineFeedsAloneAndBareCarriageReturns) {
    const QString nome = caminho(QStringLiteral("lf.txt"));
    // Only LF ends a line, and a CR right before it is dropped with it. The CR between b and c
    // stays as data, and "ultima" counts as a line although nothing ends it.
    gravaArquivoTexto(nome, "a\nb\rc\r\nultima");
    TArquivoTexto f;
    ASSERT_TRUE(f.AbreLeitura(nome));
    QStringList linhas;
    bool erro = false;
    while (!f.Fim(erro)) {
        QString l;
        ASSERT_TRUE(f.LeLinha(l));
        linhas.append(l);
    }
    EXPECT_EQ(linhas, QStringList({"a", "b\rc", "ultima"}));
}

// Reads are sized by the file at the time: what is added while it is read,
// and a file of several blocks, are read to their end.
TEST_F(ArquivoTexto, ReadsToTheEndOfAGrowingOrLargeFile) {
    const QString nome = caminho(QStringLiteral("cresce.txt"));
    gravaArquivoTexto(nome, "a\r\n");
    TArquivoTexto f;
    ASSERT_TRUE(f.AbreLeitura(nome));
    QString l;
    ASSERT_TRUE(f.LeLinha(l));
    EXPECT_EQ(l, "a");
    {
        // A second handle appends while f stays open after using up its three bytes. The next end
        // test must look at the file again instead of trusting the size seen earlier.
        QFile mais(nome);
        ASSERT_TRUE(mais.open(QIODevice::Append));
        mais.write("b\r\n");
    }
    bool erro = false;
    ASSERT_FALSE(f.Fim(erro));
    ASSERT_TRUE(f.LeLinha(l));
    EXPECT_EQ(l, "b");
    EXPECT_TRUE(f.Fim(erro));
    EXPECT_FALSE(erro);

    QByteArray grande;
    // The lines add up to 198890 bytes, and their length grows from 3 to 7, so they do not fall
    // evenly on round block sizes.
    for (int i = 0; i < 30000; ++i)
        grande += QByteArray::number(i) + "\r\n";
    gravaArquivoTexto(nome, grande);
    // The same object is opened again without Fecha, so AbreLeitura must start from the first line
    // and drop what it knew of the shorter file.
    ASSERT_TRUE(f.AbreLeitura(nome));
    int n = 0;
    // Each line must equal its own index. A line lost, doubled or cut between two blocks stops the
    // loop with n below 30000.
    while (!f.Fim(erro) && f.LeLinha(l) && l == QString::number(n))
        ++n;
    EXPECT_EQ(n, 30000);
    EXPECT_FALSE(erro);
}

TEST_F(ArquivoTexto, AReadFailureIsNotTheEndOfTheFile) {
    auto& hooks = test::hooks();
    TArquivoTexto f;
    // Reading this file fails with an I/O error at once.
    ASSERT_TRUE(f.AbreLeitura(QStringLiteral("/proc/self/mem")));
    bool erro = false;
    // A failure also answers true, so that a loop on this call stops instead of spinning; erro is
    // what marks it as no real end.
    EXPECT_TRUE(FimArquivo(f, erro));
    EXPECT_TRUE(erro);
    EXPECT_TRUE(f.Falhou());
    // The free function tells the user itself, in exactly one box, so a caller need not show
    // another.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "Erro de acesso ao arquivo");
    EXPECT_EQ(hooks.messages[0].caption, "Fim de arquivo");
    EXPECT_EQ(hooks.messages[0].flags, 16);

    // A fresh object, because f has already failed and would not show what the first read does.
    TArquivoTexto g;
    ASSERT_TRUE(g.AbreLeitura(QStringLiteral("/proc/self/mem")));
    QString l = QStringLiteral("x");
    EXPECT_FALSE(LeLinha(g, l));
    EXPECT_EQ(l, "");

    // Reading from an object that was never opened returns false.
    TArquivoTexto fechado;
    EXPECT_FALSE(fechado.LeLinha(l));
}

TEST_F(ArquivoTexto, AWriteFailureIsReported) {
    TArquivoTexto f;
    // Linux lets this device be opened for writing but fails each write as if the disk were full.
    ASSERT_TRUE(f.CriaEscrita(QStringLiteral("/dev/full")));
    const QString linha(1000, u'x');
    bool todas = true;
    // A failure may surface only when buffered data is passed on, so up to 100 lines of 1000
    // characters are written, about 100 KB with their line ends.
    for (int i = 0; i < 100 && todas; ++i)
        todas = GravaLinha(f, linha);
    // If each line seemed to succeed, Fecha has to report the failure. It is called only in that
    // case, because && stops at the first false.
    EXPECT_FALSE(todas && f.Fecha());
    EXPECT_TRUE(f.Falhou());
}

TEST_F(ArquivoTexto, OpenAsksToRetryUntilTheUserGivesUp) {
    auto& hooks = test::hooks();
    const QString nome = caminho(QStringLiteral("falta.txt"));
    TArquivoTexto f;
    // No answer is queued, and the recorder then declines, so one failed try gives one question.
    EXPECT_FALSE(AbreArquivoTexto(f, nome));
    EXPECT_EQ(hooks.retries,
              QStringList({"Não foi possível abrir o arquivo " + nome + ". Tentar Novamente?"}));

    hooks.reset();
    // Two yes answers and a no: three tries fail and three questions are asked.
    hooks.boolAnswers = {true, true, false};
    EXPECT_FALSE(AbreArquivoLeitura(f, nome));
    ASSERT_EQ(hooks.retries.size(), 3);
    // This helper words its question differently from AbreArquivoTexto: CR between the parts and a
    // small n in "novamente". Both texts are fixed here.
    EXPECT_EQ(hooks.retries[0], "Não foi possível abrir o arquivo.\r" + nome + "\rTentar novamente?");

    hooks.reset();
    QFile tipado;
    EXPECT_FALSE(AbreArquivoTipado(tipado, nome, 423, 0));
    EXPECT_EQ(hooks.retries.size(), 1);
}

TEST_F(ArquivoTexto, RetryOpensTheFileOnceItCanBeOpened) {
    const QString nome = caminho(QStringLiteral("depois.txt"));
    HooksDeRepeticao hooks;
    hooks.repeticoes = 5;
    // The first question changes nothing and the second try fails too. During the second question
    // the file is written, so the third try opens it, with three of the five allowed answers
    // unused.
    hooks.antesDeResponder = [&] {
        if (hooks.perguntas.size() == 2)
            gravaArquivoTexto(nome, "linha\r\n");
    };
    installUiHooks(&hooks);
    TArquivoTexto f;
    EXPECT_TRUE(AbreArquivoTexto(f, nome));
    EXPECT_EQ(hooks.perguntas.size(), 2);
    EXPECT_EQ(hooks.titulos, QStringList({"Abrir Arquivo", "Abrir Arquivo"}));
    QString l;
    EXPECT_TRUE(LeLinha(f, l));
    EXPECT_EQ(l, "linha");

    // A folder in the way of a new file: retried, then given up.
    hooks.perguntas.clear();
    hooks.antesDeResponder = nullptr;
    // One yes and then a no, which makes the two questions expected below.
    hooks.repeticoes = 1;
    QDir().mkpath(caminho(QStringLiteral("pasta")));
    TArquivoTexto g;
    EXPECT_FALSE(CriaArquivoTexto(g, caminho(QStringLiteral("pasta"))));
    EXPECT_EQ(hooks.perguntas.size(), 2);

    // A file where the new file's folder should be: the question names the
    // folder and what stands in its way; once that is moved, the retry works.
    hooks.perguntas.clear();
    const QString ocupado = caminho(QStringLiteral("ocupado"));
    gravaArquivoTexto(ocupado, "x");
    // Once the file is gone its name is free, and the retry can create the folder, the one below
    // it and the new file. The single yes left by repeticoes = 1 is enough.
    hooks.antesDeResponder = [&] { QFile::remove(ocupado); };
    TArquivoTexto h;
    EXPECT_TRUE(CriaArquivoTexto(h, ocupado + QStringLiteral("/sub/saida.txt")));
    ASSERT_EQ(hooks.perguntas.size(), 1);
    EXPECT_EQ(hooks.perguntas[0],
              TextoPastaNaoCriada(ocupado + QStringLiteral("/sub"),
                                  ocupado + QStringLiteral(" é um arquivo, não uma pasta")) +
                  QStringLiteral(" Tentar novamente?"));
    h.Fecha();
    hooks.antesDeResponder = nullptr;

    QFile tipado;
    hooks.perguntas.clear();
    // The upper-case name must lead to depois.txt, written earlier in this test.
    EXPECT_TRUE(AbreArquivoTipado(tipado, caminho(QStringLiteral("DEPOIS.TXT")), 423, 0));
    EXPECT_TRUE(hooks.perguntas.isEmpty());
    // "linha" and CR LF make 7 bytes, so the existing file was opened and not emptied.
    EXPECT_EQ(tipado.size(), 7);
}

// ---- Header of a written declaration --------------------------------------------

namespace local_TArquivoTextoTest {

// Fields are separated by bars. The tests below derive their variants by replacing or cutting at
// texts that occur here, so a change to this sample must keep those texts.
const QByteArray kDeclaracao = "Zorv|2013|2012|N||\r\n"
                               "RESPO|11144477735|FULANO|\r\n"
                               "DECPJ|11222333000181|EMPRESA D'ALVA|0|\r\n"
                               "FIMZORV|\r\n"
                               "<id valor=\"abc==\"/>\r\n"
                               "<controle_qxa valor=\"0000000001\"/>\r\n";

} // namespace local_TArquivoTextoTest

TEST_F(ArquivoTexto, ReadsTheIdentityOfAWrittenDeclaration) {
    const QString nome = caminho(QStringLiteral("d.dec"));
    gravaArquivoTexto(nome, kDeclaracao);
    TCabecalhoDeclaracao c;
    QString resultado;
    ASSERT_TRUE(LeCabecalhoDeclaracao(c, nome, resultado));
    EXPECT_EQ(resultado, "OK");
    EXPECT_EQ(c.AnoCalendario, 2012);
    EXPECT_EQ(c.TipoDeclaracao, "O");
    // The kind of person follows the name of the third record: DECPJ gives 2, and DECPF, tried
    // below, gives 1.
    EXPECT_EQ(c.TipoPessoa, 2);
    EXPECT_EQ(c.NiDeclarante, "11222333000181");
    EXPECT_EQ(c.NomeDeclarante, "EMPRESA D'ALVA");
    // The ten digits of the control line followed by two more, 91, twelve in all.
    EXPECT_EQ(c.Recibo, "000000000191");

    QByteArray retificadora = kDeclaracao;
    // N becomes S and the field after it is filled, which turns the type from "O" into "R". The
    // replacements act on a copy, so the shared sample stays as it was.
    retificadora.replace("|N||", "|S|123|");
    retificadora.replace("DECPJ", "DECPF");
    retificadora.replace("\"0000000001\"", "\"123\"");
    gravaArquivoTexto(nome, retificadora);
    // c is reused on purpose: the receipt number of the first read must not survive in it. A
    // malformed number only empties that field; the read as a whole still succeeds.
    ASSERT_TRUE(LeCabecalhoDeclaracao(c, nome, resultado));
    EXPECT_EQ(c.TipoDeclaracao, "R");
    EXPECT_EQ(c.TipoPessoa, 1);
    EXPECT_EQ(c.Recibo, ""); // not ten digits
}

TEST_F(ArquivoTexto, AnIncompleteDeclarationIsNotReadAsOk) {
    const QString nome = caminho(QStringLiteral("d.dec"));
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    // Cutting just before the marker keeps whole lines: three records here, two in the next
    // variant.
    const QByteArray semEnvelope = kDeclaracao.left(kDeclaracao.indexOf("FIMZORV"));
    const QByteArray duasLinhas = kDeclaracao.left(kDeclaracao.indexOf("DECPJ"));
    for (const Caso& c :
         {Caso{"sem envelope", semEnvelope}, Caso{"sem declarante", duasLinhas}, Caso{"vazio", {}}}) {
        gravaArquivoTexto(nome, c.conteudo);
        TCabecalhoDeclaracao cab;
        // Starts as "OK" so that a failure which leaves the text untouched is caught.
        QString resultado = QStringLiteral("OK");
        EXPECT_FALSE(LeCabecalhoDeclaracao(cab, nome, resultado)) << c.nome;
        EXPECT_NE(resultado, "OK") << c.nome;
        EXPECT_FALSE(resultado.isEmpty()) << c.nome;
    }
    TCabecalhoDeclaracao cab;
    QString resultado;
    // A file that does not exist must fail in the same way, with a text other than "OK".
    EXPECT_FALSE(LeCabecalhoDeclaracao(cab, caminho(QStringLiteral("nao-existe.dec")), resultado));
    EXPECT_NE(resultado, "OK");
}

// A line as long as the bound is read; one character more is an error with
// its line number, not a wait for memory; the lines before it are read.
TEST_F(ArquivoTexto, ALineLongerThanTheBoundIsAnError) {
    const qsizetype limite = TArquivoTexto::kTamanhoMaximoLinha;
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool aceita;
    };
    // Line ends do not count towards the bound. The first and third cases both have limite + 1
    // bytes before the LF; only the first fits, because its last byte is a CR that is dropped.
    const Caso casos[] = {
        {"no limite, CR LF", "a\r\n" + QByteArray(limite, 'x') + "\r\nb\r\n", true},
        {"no limite, no fim", "a\r\n" + QByteArray(limite, 'x'), true},
        {"um a mais, com LF", "a\r\n" + QByteArray(limite + 1, 'x') + "\nb\r\n", false},
        {"um a mais, no fim", "a\r\n" + QByteArray(limite + 1, 'x'), false},
        {"muito maior", "a\r\n" + QByteArray(8 * limite, 'x'), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gravaArquivoTexto(caminho(QStringLiteral("longa.txt")), c.bytes);
        TArquivoTexto f;
        ASSERT_TRUE(f.AbreLeitura(caminho(QStringLiteral("longa.txt"))));
        QString l;
        ASSERT_TRUE(f.LeLinha(l));
        EXPECT_EQ(l, "a");
        // The long line comes second, so the short one before it shows that reading works up to
        // the bad line.
        EXPECT_EQ(f.LeLinha(l), c.aceita);
        if (c.aceita) {
            EXPECT_EQ(l.size(), limite);
        } else {
            EXPECT_TRUE(f.Falhou());
            // The text holds the bound as a literal number, so changing kTamanhoMaximoLinha means
            // changing this expectation too.
            EXPECT_EQ(f.TextoErro(),
                      QStringLiteral("a linha 2 tem mais de 65536 caracteres; o arquivo não está "
                                     "no formato esperado"));
        }
    }
}

// Only a regular file is opened: a named pipe under the name is refused at
// once instead of waiting for a writer, and so is a folder.
TEST_F(ArquivoTexto, OnlyARegularFileIsOpened) {
    const QString fifo = caminho(QStringLiteral("recibo.rec"));
    // Mode 0600 lets the owner read and write, so a refusal cannot be blamed on permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& alvo : {fifo, home.path()}) {
        TArquivoTexto f;
        EXPECT_FALSE(f.AbreLeitura(alvo));
        // A refused open counts as a failure with a text of its own, yet the object does not
        // report itself as open.
        EXPECT_TRUE(f.Falhou());
        EXPECT_TRUE(f.TextoErro().endsWith(QStringLiteral("não é um arquivo comum")))
            << f.TextoErro().toStdString();
        EXPECT_FALSE(f.Aberto());
    }
}
