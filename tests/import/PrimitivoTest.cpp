/*
 * Exercises how TPrimitivo runs its named rules, what log lines the failures produce and how those
 * lines are read back. A small subclass publishes rules whose answers are plain flags, so a test
 * chooses which rule fails, runs the list and then inspects the counters of TArquivoDados and the
 * text of dec.log. The fixture's log() closes the log before reading it, so it has to come after
 * the last rule run of a test. The line-format tests use TLinhaLog directly and need no fixture.
 */
#include "import/TArquivoDados.h"
#include "import/validador/TLinhaLog.h"
#include "leiaute/TListaValidadores.h"
#include "import/validador/TPrimitivo.h"
#include "platform/text/Cp1252.h"
#include "support/RecordingUiHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

namespace local_PrimitivoTest {

// A validated object whose rules answer as the test says. The rule names are
// catalogue names: ER_MemoriaRegistro and RN_Telefone_valido are warnings,
// ER_OrdemProc and ER_Fases errors.
class TPrimitivoTeste : public TPrimitivo {
public:
    // True means that the rule passes, so an untouched object passes each of its four rules.
    bool memoria = true, telefone = true, ordemProc = true, fases = true;
    bool lanca = false;
    QString mensagem;
    // Counts rule calls, which is how tests tell whether a run stopped early or went on.
    int chamadas = 0;

    bool ER_MemoriaRegistro() { return ++chamadas, memoria; }
    bool RN_Telefone_valido() { return ++chamadas, telefone; }
    // Can also throw, or fail with its own wording. The wording is set just on failure, so a pass
    // leaves no message behind.
    bool ER_OrdemProc() {
        ++chamadas;
        if (lanca)
            throw std::runtime_error("falha de consulta");
        if (!ordemProc && !mensagem.isEmpty())
            SetMensagemFalha(mensagem);
        return ordemProc;
    }
    bool ER_Fases() { return ++chamadas, fases; }

protected:
    // The first argument links to the TRegras table and the entries add the rules of this class.
    // Being a static local, the table is built on the first call and the returned reference stays
    // valid.
    const TTabelaMetodos& Metodos() const override {
        static const TTabelaMetodos t(
            &TRegras::MetodosTRegras(),
            {ZORV_REGRA(TPrimitivoTeste, ER_MemoriaRegistro), ZORV_REGRA(TPrimitivoTeste, RN_Telefone_valido),
             ZORV_REGRA(TPrimitivoTeste, ER_OrdemProc), ZORV_REGRA(TPrimitivoTeste, ER_Fases)});
        return t;
    }
};

class Primitivo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
        p.SetEstado(&estado);
        // The leading blanks are part of the log format, which joins these texts into the line.
        p.SetTextoRegistro(" Registro: IDREC");
        p.SetTextoCampo(" Campo: 2");
        vaiParaLinha(10);
        // The hooks are shared by all tests, so messages recorded by an earlier one must go before
        // any are counted.
        test::hooks().reset();
    }

    // The state can only count lines upwards, one at a time; a target at or below the current line
    // does nothing.
    void vaiParaLinha(qint64 n) {
        while (estado.LinhaAtual() < n)
            estado.ContaLinha(0);
    }

    // Closes the log, then returns its lines without their ends. As the text ends with a line
    // break, the split leaves an empty last item, which is removed; an empty file splits into that
    // one item and gives an empty list.
    QStringList log() {
        estado.FechaLog();
        QFile f(dir.filePath("dec.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString texto = cp1252::decode(f.readAll());
        EXPECT_TRUE(texto.isEmpty() || texto.endsWith("\r\n"));
        QStringList linhas = texto.split("\r\n");
        linhas.removeLast();
        return linhas;
    }

    QTemporaryDir dir;
    TArquivoDados estado;
    TPrimitivoTeste p;
};

} // namespace local_PrimitivoTest
using namespace local_PrimitivoTest;

TEST(LinhaLog, LineFormat) {
    struct Caso {
        qint64 linha;
        const char* registro;
        const char* campo;
        const char* valor;
        bool aviso;
        const char* esperado;
    };
    // The record text is padded to 17 characters and followed by one blank: " Registro: IDREC" has
    // 16, so two blanks precede " Campo: 2", while the longer ABCDEFGHIJ text gets just one. Erro
    // and Aviso are right-aligned in ten columns, line numbers take at least two digits, and an
    // empty value shows as XXXXX.
    const Caso casos[] = {
        {10, " Registro: IDREC", " Campo: 2", "0561", false,
         "Linha: 10  Registro: IDREC   Campo: 2 Valor: 0561      Erro: m"},
        {7, " Registro: INF", "", "", true, "Linha: 07  Registro: INF     Valor: XXXXX     Aviso: m"},
        {100, " Registro: ABCDEFGHIJ", " Campo: XXXXX", "v", false,
         "Linha: 100  Registro: ABCDEFGHIJ  Campo: XXXXX Valor: v      Erro: m"},
        // A value of the file never brings a ":" of its own.
        {3, " Registro: BP:F", " Campo: 2", "12:30", true,
         "Linha: 03  Registro: BP;F    Campo: 2 Valor: 12;30     Aviso: m"},
    };
    for (const Caso& c : casos) {
        const QString l = TLinhaLog::Monta(c.linha, QString::fromUtf8(c.registro), QString::fromUtf8(c.campo),
                                           QString::fromUtf8(c.valor), c.aviso, "m");
        EXPECT_EQ(l, QString::fromUtf8(c.esperado));
    }
}

// The analysis builds each line in one buffer kept from line to line: what
// a longer earlier line left there never shows.
TEST(LinhaLog, LineBuiltInAKeptBufferIsTheLineBuiltAlone) {
    struct Caso {
        qint64 linha;
        const char* registro;
        const char* campo;
        const char* valor;
        const char* mensagem;
        const char* argumentos;
    };
    const Caso casos[] = {
        {123456789, " Registro: BPFDEC", " Campo: 3", "NOME MUITO LONGO: COM DOIS PONTOS",
         "Nome %s inválido %s", "A:B;C"},
        {2, " Registro: INF", "", "", "Registro %s fora de ordem %s", ""},
        {0, " Registro: ZORV", " Campo: 1", "x", "Tentar novamente?", "ignorado"},
    };
    // Longer than any line built below, so a tail that MontaEm failed to cut off would show up as
    // "#" characters.
    QString buffer = QString(300, u'#');
    for (const Caso& c : casos) {
        // MontaEm takes the raw message and its arguments, whereas Monta takes the finished text,
        // so the comparison also shows that both fill placeholders alike. Colons are replaced
        // beforehand, as arguments may come from the file.
        const QString argumentos = TLinhaLog::SemDoisPontos(QString::fromUtf8(c.argumentos));
        TLinhaLog::MontaEm(buffer, c.linha, QString::fromUtf8(c.registro), QString::fromUtf8(c.campo),
                           QString::fromUtf8(c.valor), true, QString::fromUtf8(c.mensagem), argumentos);
        EXPECT_EQ(buffer, TLinhaLog::Monta(
                              c.linha, QString::fromUtf8(c.registro), QString::fromUtf8(c.campo),
                              QString::fromUtf8(c.valor), true,
                              TListaValidadores::FormataMensagem(QString::fromUtf8(c.mensagem), argumentos)));
    }
    EXPECT_TRUE(buffer.startsWith(QStringLiteral("Linha: 00  Registro: ZORV")));
}

TEST(LinhaLog, ReadsBackWhatItWrites) {
    struct Caso {
        const char* registro;
        const char* campo;
        const char* valor;
        bool aviso;
        const char* mensagem;
    };
    // Values that contain " Erro: " or "  Aviso: " try to pass for the label before the message.
    // Their colons are written as ";", so the reader finds the real label, while the message keeps
    // its own colons.
    const Caso casos[] = {
        {" Registro: IDREC", " Campo: 2 ", "0561", false, "Código de receita fora de ordem 0561."},
        {" Registro: FimZorv", " Campo: 1", "", false, "Registro não encontrado no arquivo."},
        {" Registro: RRA", " Campo:     2", "a: Erro: b", true, "msg: com dois pontos."},
        {" Registro: XXXXX", "", "  Aviso: x", false, "z."},
    };
    for (const Caso& c : casos) {
        const QString linha =
            TLinhaLog::Monta(42, QString::fromUtf8(c.registro), QString::fromUtf8(c.campo),
                             QString::fromUtf8(c.valor), c.aviso, QString::fromUtf8(c.mensagem));
        const auto lido = TLinhaLog::Interpreta(linha);
        ASSERT_TRUE(lido) << linha.toStdString();
        EXPECT_EQ(lido->linha, 42);
        EXPECT_EQ(lido->textoRegistro, QString::fromUtf8(c.registro));
        EXPECT_EQ(lido->textoCampo, QString::fromUtf8(c.campo));
        const QString valor = QString::fromUtf8(c.valor);
        // An empty value cannot be told from XXXXX after reading back.
        EXPECT_EQ(lido->valor, valor.isEmpty() ? QStringLiteral("XXXXX") : TLinhaLog::SemDoisPontos(valor));
        EXPECT_EQ(lido->aviso, c.aviso);
        EXPECT_EQ(lido->mensagem, QString::fromUtf8(c.mensagem));
        // Before the message only the labels hold ":".
        const qsizetype fim = linha.indexOf(c.aviso ? "Aviso: " : "Erro: ");
        // Linha, Registro and Valor bring three colons and Campo a fourth when there is a field
        // text.
        EXPECT_EQ(linha.left(fim).count(u':'), QString::fromUtf8(c.campo).isEmpty() ? 3 : 4)
            << linha.toStdString();
    }
    EXPECT_FALSE(TLinhaLog::Interpreta("qualquer texto"));
}

TEST_F(Primitivo, WarningsAreLoggedAndTheRunGoesOn) {
    for (const char* n : {"ER_MemoriaRegistro", "RN_Telefone_valido", "ER_OrdemProc"})
        p.AdicionaValidador(n);
    p.memoria = false;
    // The message of this warning has no placeholder, so the argument does not appear; with no log
    // value set, the line shows XXXXX.
    p.SetArgumentosLog("0561");
    EXPECT_TRUE(p.ExecutaTodos());
    EXPECT_TRUE(p.Valido());
    // All three rules ran: a failed warning neither stops the list nor makes the object invalid.
    EXPECT_EQ(p.chamadas, 3);
    EXPECT_EQ(estado.QtdAvisos, 1);
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(log(),
              QStringList{"Linha: 10  Registro: IDREC   Campo: 2 Valor: XXXXX     Aviso: Registro IDREC "
                          "para o código de receita informado não tem beneficiários."});
}

TEST_F(Primitivo, TheFirstErrorEndsTheRun) {
    for (const char* n : {"RN_Telefone_valido", "ER_OrdemProc", "ER_Fases"})
        p.AdicionaValidador(n);
    p.telefone = false;
    p.ordemProc = false;
    p.fases = false;
    // The arguments survive the first line, whose message has no placeholder, and still fill the
    // "%s" of the second; the value is used up by the first.
    p.SetArgumentosLog("1 123");
    p.SetValorLog("1");
    EXPECT_FALSE(p.ExecutaTodos());
    EXPECT_FALSE(p.Valido());
    // The warning lets the run continue and the error ends it, so ER_Fases is not asked.
    EXPECT_EQ(p.chamadas, 2);
    EXPECT_EQ(estado.QtdAvisos, 1);
    EXPECT_EQ(estado.QtdErros, 1);
    const QStringList l = log();
    ASSERT_EQ(l.size(), 2);
    // The shown value goes with the first line that uses it.
    EXPECT_EQ(l[0], "Linha: 10  Registro: IDREC   Campo: 2 Valor: 1     Aviso: Campo com tamanho inválido.");
    EXPECT_EQ(l[1],
              "Linha: 10  Registro: IDREC   Campo: 2 Valor: XXXXX      Erro: Registro fora de ordem para "
              "processo 1 123.");
    EXPECT_TRUE(p.ValorLog().isEmpty());
}

TEST_F(Primitivo, AWarningCategoryMakesAnyFailureFinal) {
    p.SetCategoria(1);
    // Once set, the category cannot be changed to another one.
    EXPECT_THROW(p.SetCategoria(2), std::logic_error);
    for (const char* n : {"ER_OrdemProc", "ER_Fases"})
        p.AdicionaValidador(n);
    p.ordemProc = false;
    EXPECT_FALSE(p.ExecutaTodos());
    EXPECT_EQ(p.chamadas, 1);
    // The object's category overrides that of the rule: an error rule is counted and logged as a
    // warning, yet it still ends the run and returns false.
    EXPECT_EQ(estado.QtdAvisos, 1);
    EXPECT_EQ(estado.QtdErros, 0);
    const QStringList l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].contains("     Aviso: Registro fora de ordem para processo ."));
}

// An exception inside a rule does not leave ExecutaTodos; it counts as a failure and is logged
// like one.
TEST_F(Primitivo, ARuleThatThrowsFails) {
    p.AdicionaValidador("ER_OrdemProc");
    p.lanca = true;
    EXPECT_FALSE(p.ExecutaTodos());
    EXPECT_EQ(estado.QtdErros, 1);
    EXPECT_EQ(log().size(), 1);
}

TEST_F(Primitivo, AWordedFailureDoesNotChangeTheCatalogue) {
    p.AdicionaValidador("ER_OrdemProc");
    p.ordemProc = false;
    p.mensagem = "Mensagem desta falha";
    EXPECT_FALSE(p.ExecutaTodos());
    // With no wording from the rule, the second failure has to fall back on the catalogue text.
    // The catalogue is shared, so a change made by the first failure would leak into other
    // objects.
    p.mensagem.clear();
    EXPECT_FALSE(p.ExecutaTodos());
    const QStringList l = log();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].endsWith("Erro: Mensagem desta falha."));
    EXPECT_TRUE(l[1].endsWith("Erro: Registro fora de ordem para processo ."));
    EXPECT_EQ(TListaValidadores::Catalogo().Entrada(TValidadorAnalise::ER_OrdemProc).Mensagem(),
              "Registro fora de ordem para processo %s");
}

TEST_F(Primitivo, RunningByNameClearsValidEvenForAWarning) {
    p.AdicionaValidador("ER_Fases");
    p.MarcaValido();
    p.memoria = false;
    // The rule is not in the object's list and is written in another case, yet it runs. Unlike in
    // ExecutaTodos, a failed warning returns false here and clears the valid mark, while a pass
    // leaves the mark as it was.
    EXPECT_FALSE(p.ExecutaPorNome("er_memoriaregistro"));
    EXPECT_FALSE(p.Valido());
    EXPECT_EQ(estado.QtdAvisos, 1);
    p.MarcaValido();
    EXPECT_TRUE(p.ExecutaPorNome("ER_Fases"));
    EXPECT_TRUE(p.Valido());
    EXPECT_EQ(log().size(), 1);
}

TEST_F(Primitivo, ProgrammingFaults) {
    EXPECT_THROW(p.ExecutaTodos(), std::logic_error);                             // no rule
    EXPECT_THROW(p.AdicionaValidador("ER_TamanhoObrigatorio"), std::logic_error); // no text
    EXPECT_THROW(p.AdicionaValidador("RN_Nao_Existe"), std::logic_error);
    // EXPECT_THROW does not show the text, so the call is repeated to compare it. The check above
    // already fails if nothing is thrown.
    try {
        p.AdicionaValidador("RN_Nao_Existe");
    } catch (const std::logic_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "Validador RN_Nao_Existe sem descrição");
    }
}

TEST_F(Primitivo, ARuleWithoutMethodIsShownAndItsObjectStopsCounting) {
    for (const char* n : {"ER_OrdemFCI", "ER_OrdemProc"})
        p.AdicionaValidador(n);
    p.ordemProc = false;
    // ER_OrdemFCI is in the catalogue but has no method here. ER_OrdemProc is set to fail, yet the
    // run returns true and neither counts nor logs an error; the trouble shows in Ok() and in the
    // message to the user.
    EXPECT_TRUE(p.ExecutaTodos());
    EXPECT_FALSE(p.Ok());
    ASSERT_EQ(test::hooks().messages.size(), 1);
    EXPECT_EQ(test::hooks().messages[0].text,
              "Erro. Validador não implementado nesta classe ER_OrdemFCI TPrimitivo");
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Primitivo, LineNumbersBelowTenTakeALeadingZero) {
    TArquivoDados outro;
    QTemporaryDir d;
    ASSERT_TRUE(outro.AbreLog(d.filePath("dec.log")));
    p.SetEstado(&outro);
    p.AdicionaValidador("ER_Fases");
    p.fases = false;
    for (qint64 alvo : {1, 9, 10}) {
        while (outro.LinhaAtual() < alvo)
            outro.ContaLinha(0);
        p.ExecutaTodos();
    }
    outro.FechaLog();
    QFile f(d.filePath("dec.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = cp1252::decode(f.readAll()).split("\r\n");
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith("Linha: 01  Registro"));
    EXPECT_TRUE(l[1].startsWith("Linha: 09  Registro"));
    EXPECT_TRUE(l[2].startsWith("Linha: 10  Registro"));
}

TEST_F(Primitivo, StopsAtFiveThousandErrors) {
    p.AdicionaValidador("ER_Fases");
    // Setting the counter directly puts the run next to the limit: 4999 errors still pass and 5000
    // do not.
    estado.QtdErros = 4999;
    EXPECT_TRUE(p.ExecutaRegra("Max_Erros_Avisos"));
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::Nenhum);
    estado.QtdErros = 5000;
    EXPECT_FALSE(p.ExecutaPorNome("Max_Erros_Avisos"));
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::LimiteErros);
    // The first reason for ending is kept; a later one does not replace it.
    estado.SetMotivoFim(TMotivoFim::Cancelado);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::LimiteErros);
    const QStringList l = log();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].endsWith("Erro: A importação foi interrompida, pois atingiu 5.000 erros."));
}
