/*
 * Runs the import's analysis over short files written by the tests and checks the counters, end
 * states, log lines and order keys it leaves behind. The Analise fixture holds one run state:
 * analisa writes the lines, opens them through the facade, makes the header pre-pass and goes on
 * to the full pass unless the state was stopped, and log() then closes and parses what was logged.
 * Tratador leaves the file out and hands single records to the handler. The service tests start
 * and release the run in use themselves, so that no run is left for the next test.
 */
#include "import/AnaliseArquivo.h"
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TDeclaracao.h"
#include "import/TFachadaAnalise.h"
#include "import/TRegistro.h"
#include "import/TRegistroFactory.h"
#include "leiaute/TRegrasAnalisador.h"
#include "import/TTratadorRegistro.h"
#include "import/validador/TLinhaLog.h"
#include "model/TAnexoFC.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "platform/files/Folders.h"
#include "platform/text/Cp1252.h"
#include "support/ProgressoGravado.h"
#include "support/RecordingUiHooks.h"
#include "support/AnaliseHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zorv;
using T = TTipoRegistro;

namespace {

const char* const kCabecalho = "ZORV|2013|2012|N||7C2DE7J|";
const char* const kRespo = "RESPO|98765432100|MARIA DA SILVA|61|33334444||||";
const char* const kDecpf = "DECPF|12345678909|JOSE DOS SANTOS|N|N|N|N|||";
const char* const kDecpjPlano = "DECPJ|11222333000181|EMPRESA TESTE LTDA|0|98765432100|N|N|N|S|S|N|N||";

// One analysis over a file written by the test, lookups in memory and the
// log in a temporary folder.
class Analise : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        test::PreencheConsultas(consultas);
        estado.SetConsultas(&consultas);
        ASSERT_TRUE(estado.AbreLog(dir.filePath("dec.log")));
        // The recorded hooks are shared between tests; a test that counts event pumps needs them
        // to start from zero here.
        test::hooks().reset();
    }

    // Lines are encoded as Windows-1252 and ended by CR LF, the form the analysis expects. The
    // file is truncated on opening, so a test may call this repeatedly and get the same path with
    // new content.
    QString escreve(const QStringList& linhas) {
        const QString caminho = dir.filePath("arquivo.txt");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : linhas)
            f.write(cp1252::encode(l) + "\r\n");
        return caminho;
    }

    void analisa(const QStringList& linhas, IProgresso* progresso = nullptr) {
        const QString caminho = escreve(linhas);
        estado.Versao = 3;
        TFachadaAnalise fachada(estado);
        estado.DefineGauge(progresso);
        ASSERT_TRUE(fachada.Abre(caminho));
        PreAnalisaCabecalho(fachada);
        // The pre-pass sets Parado when the header cannot be used. Running the full pass after
        // that would add errors of its own and hide the reason for the stop.
        if (!estado.Parado)
            AnalisaArquivo(fachada);
    }

    // Closes the log before reading it, so call it after the analysis is over; the counters in
    // estado stay readable. A line that TLinhaLog cannot parse fails the test and is left out of
    // the list, which shifts the indexes of those after it.
    QList<TLinhaLog> log() {
        estado.FechaLog();
        QFile f(dir.filePath("dec.log"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<TLinhaLog> r;
        for (const QString& l : cp1252::decode(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
            const auto lida = TLinhaLog::Interpreta(l);
            EXPECT_TRUE(lida) << l.toStdString();
            if (lida)
                r << *lida;
        }
        return r;
    }

    QTemporaryDir dir;
    TArquivoDados estado;
    test::ConsultasFake consultas;
};

TEST_F(Analise, StopsAtFiveThousandErrorsWithEndStateTwo) {
    QStringList linhas = {kCabecalho, kRespo, kDecpf};
    for (int i = 0; i < 5003; ++i)
        linhas << QStringLiteral("XPTO|%1|").arg(i);
    linhas << "FIMZORV|";
    analisa(linhas);
    EXPECT_EQ(estado.QtdErros, 5001);
    EXPECT_TRUE(estado.Cancelado);
    EXPECT_FALSE(estado.Concluido);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::LimiteErros);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::LimiteErros);
    // The check fails at the start of the line after the 5,000th error.
    const QList<TLinhaLog> l = log();
    ASSERT_EQ(l.size(), 5001);
    EXPECT_EQ(l.last().linha, 5004);
    EXPECT_EQ(l.last().mensagem, "A importação foi interrompida, pois atingiu 5.000 erros.");
    EXPECT_EQ(l.last().textoRegistro, " Registro: XXXXX");
    EXPECT_EQ(estado.RegistrosRejeitados, 5000);
    EXPECT_FALSE(estado.LinhaImportavel(5004));
}

// What is wrong with the bytes of a line is said as such, not as a missing
// delimiter or an unknown record.
TEST_F(Analise, LineTooLongByteOrderMarkAndCrOnlyLineEndsAreNamed) {
    // The filler alone has the maximum length, so the tag, the number and the delimiters around it
    // carry the line over the limit.
    const QByteArray longa = "INF|12345678909|" + QByteArray(TArquivo::kTamanhoMaximoLinha, 'x') + "|";
    const QByteArray cabeca = QByteArray(kCabecalho) + "\r\n" + kRespo + "\r\n" + kDecpf + "\r\n";
    const struct {
        const char* nome;
        QByteArray conteudo;
        qint64 linha;
        QString mensagem;
    } casos[] = {
        {"longa", cabeca + longa + "\r\nFIMZORV|\r\n", 4,
         QString::fromUtf8("Linha excede o tamanho máximo de 65.536 caracteres.")},
        {"bom", "\xEF\xBB\xBF" + cabeca + "FIMZORV|\r\n", 1,
         QString::fromUtf8(
             "Arquivo gravado em UTF-8 com marca de ordem de bytes (BOM); grave o arquivo como texto ANSI.")},
        {"cr", QByteArray(kCabecalho) + "\r" + kRespo + "\r" + kDecpf + "\rFIMZORV|\r", 1,
         QString::fromUtf8(
             "Linhas do arquivo terminadas somente por CR; as linhas devem terminar com CR LF.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = dir.filePath(QString::fromLatin1(c.nome) + ".txt");
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        // Each case needs a new state, because counters, line marks and the stop flag would carry
        // over from the case before.
        TArquivoDados e;
        e.SetConsultas(&consultas);
        ASSERT_TRUE(e.AbreLog(dir.filePath(QString::fromLatin1(c.nome) + ".log")));
        e.Versao = 3;
        {
            TFachadaAnalise fachada(e);
            ASSERT_TRUE(fachada.Abre(caminho));
            PreAnalisaCabecalho(fachada);
            if (!e.Parado)
                AnalisaArquivo(fachada);
        }
        e.FechaLog();
        QFile f(dir.filePath(QString::fromLatin1(c.nome) + ".log"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = cp1252::decode(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_FALSE(linhas.isEmpty());
        // Only the first entry is compared: the cause has to be named before any error that
        // follows from it.
        const auto primeira = TLinhaLog::Interpreta(linhas.first());
        ASSERT_TRUE(primeira) << linhas.first().toStdString();
        EXPECT_EQ(primeira->linha, c.linha);
        EXPECT_EQ(primeira->mensagem, c.mensagem) << linhas.join('\n').toStdString();
        EXPECT_FALSE(e.LinhaImportavel(c.linha));
    }
}

// Each of the three reasons is tried with and without the skipped health plan. A second, different
// reason is offered after the first, for example LimiteErros after Cancelado, and must not replace
// it. PlanoSaudeIgnorado is kept apart from the reason and joined to it by SituacaoFinal.
TEST_F(Analise, EndStateCombinesReasonAndSkippedHealthPlans) {
    struct Caso {
        TMotivoFim motivo;
        bool planoIgnorado;
        TSituacaoImportacao situacao;
    };
    using M = TMotivoFim;
    using S = TSituacaoImportacao;
    for (const Caso& c :
         {Caso{M::Nenhum, false, S::Concluida}, Caso{M::Cancelado, false, S::Cancelada},
          Caso{M::LimiteErros, false, S::LimiteErros}, Caso{M::Nenhum, true, S::PlanoSaudeIgnorado},
          Caso{M::Cancelado, true, S::CanceladaPlanoSaudeIgnorado},
          Caso{M::LimiteErros, true, S::LimiteErrosPlanoSaudeIgnorado}}) {
        TArquivoDados e;
        e.DefineMotivoFim(c.motivo);
        if (c.motivo != M::Nenhum) // the first reason stays
            e.DefineMotivoFim(c.motivo == M::Cancelado ? M::LimiteErros : M::Cancelado);
        e.PlanoSaudeIgnorado = c.planoIgnorado;
        EXPECT_EQ(e.SituacaoFinal(), c.situacao) << int(c.motivo) << c.planoIgnorado;
    }
}

TEST_F(Analise, CancelEndsTheRunAsCancelledByTheUser) {
    QStringList linhas = {kCabecalho, kRespo, kDecpf, "IDREC|0561|"};
    for (int i = 0; i < 2000; ++i)
        linhas << "XPTO|";
    linhas << "FIMZORV|";
    test::ProgressoGravado progresso;
    // Asks for the cancellation once a first situation has been shown, so the run is stopped in
    // the middle of the lines and not before they begin.
    progresso.cancelar = [&progresso] { return !progresso.situacoes.isEmpty(); };
    analisa(linhas, &progresso);
    EXPECT_TRUE(estado.Cancelado);
    // Cancelado is also set by a header that stops the run; Parado is what tells the two apart.
    EXPECT_FALSE(estado.Parado);
    EXPECT_FALSE(estado.Concluido);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Cancelada);
    // The file has 2,005 lines. Staying below 1,000 shows that the request is noticed during the
    // pass, not at its end.
    EXPECT_LT(estado.LinhaAtual(), 1000);
}

TEST_F(Analise, EventsAreLetThroughAtABoundedRate) {
    QStringList linhas = {kCabecalho, kRespo, kDecpf};
    for (int i = 0; i < 3000; ++i)
        linhas << "XPTO|";
    linhas << "FIMZORV|";
    test::ProgressoGravado progresso;
    analisa(linhas, &progresso);
    const qint64 rotulos = progresso.situacoes.size();
    EXPECT_TRUE(estado.Concluido);
    // For 3,000 records the division gives at least 11 pumps, and the next line allows at most
    // 300. Too few would freeze the window, too many would slow the import.
    EXPECT_GE(test::hooks().pumps, 3000 / 256);
    EXPECT_LE(test::hooks().pumps, 3000 / 10);
    // Each of those also showed the line number; the end of the pass lets events through once more.
    EXPECT_EQ(rotulos + 1, test::hooks().pumps);
}

TEST_F(Analise, HeaderYearNamesTheDatabase) {
    struct Caso {
        const char* ano;
        const char* decpf;
        const char* esperado;
    };
    // The year comes from the third field of the header line. For 2012 the name becomes ZORV,
    // 2013, the CPF 12345678909, 2012 and .FDB in a row. The 2013 case also swaps the declarant
    // line for one with its last indicator set and an event date in that year.
    for (const Caso& c : {Caso{"2012", kDecpf, "2012"},
                          Caso{"2013", "DECPF|12345678909|JOSE DOS SANTOS|N|N|N|S|20130115|1|", "2013"}}) {
        TArquivoDados e;
        e.SetConsultas(&consultas);
        ASSERT_TRUE(e.AbreLog(dir.filePath("ano.log")));
        e.Versao = 3;
        TFachadaAnalise fachada(e);
        ASSERT_TRUE(fachada.Abre(
            escreve({QStringLiteral("ZORV|2013|%1|N||7C2DE7J|").arg(c.ano), kRespo, c.decpf, "FIMZORV|"})));
        // The checks stand between the two passes because year, database name and declarant must
        // be known after the pre-pass alone.
        PreAnalisaCabecalho(fachada);
        EXPECT_FALSE(e.Parado) << c.ano;
        EXPECT_EQ(e.AnoCalendario, c.esperado);
        EXPECT_EQ(e.NomeBanco, QStringLiteral("ZORV201312345678909%1.FDB").arg(c.esperado));
        EXPECT_EQ(e.TipoDeclarante, 1);
        EXPECT_EQ(e.NaturezaDeclarante, 9);
        AnalisaArquivo(fachada);
        EXPECT_TRUE(e.Concluido) << c.ano;
        EXPECT_EQ(e.QtdErros, 0) << c.ano;
    }
}

// Without a DECPF or DECPJ line the pre-pass itself gives up. Parado then keeps analisa from
// starting the full pass. Cancelado is set as well, but MotivoFim stays Nenhum, since neither the
// user nor the error limit ended the run.
TEST_F(Analise, AHeaderWithoutDeclarantStopsAndCancels) {
    analisa({kCabecalho, kRespo, "FIMZORV|"});
    EXPECT_TRUE(estado.Parado);
    EXPECT_TRUE(estado.Cancelado);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::Nenhum);
    const QList<TLinhaLog> l = log();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last().mensagem, "Não foi encontrada sequência válida de registros ZORV + RESPO + DECPJ ou "
                                 "DECPF no início do arquivo.");
}

TEST_F(Analise, ExistingHolderSkipsTheHealthPlanAndExistingRemittanceIsRefused) {
    estado.DeclaracaoExistente = true;
    // The lookups use shortened numbers: the operator by the first 12 digits of its CNPJ, so
    // 55666777000181 becomes 556667770001, and the holder by the operator's id 7 and the first 9
    // digits of the CPF. A remittance is keyed by beneficiary type, NIF and country.
    consultas.operadoras.insert("556667770001", 7);
    consultas.titulares.insert("7/111444777", 70);
    consultas.remessas.insert("1/AB123456/105", 9);
    analisa({kCabecalho, kRespo, kDecpjPlano, "PSE|", "OPSE|55666777000181|OPERADORA SAUDE SA|123456|",
             "TPSE|11144477735|ANTONIO PEREIRA|240000|", "DTPSE||20050510|JOAO PEREIRA|03|60000|",
             "TPSE|22255588846|BEATRIZ COSTA|240000|", "RPDE|",
             "BRPDE|1|105|AB123456|N|N||JOHN SMITH||||||||||", "VRPDE|20120315|0473|110|500000|75000|10|",
             "FIMZORV|"});
    EXPECT_TRUE(estado.Concluido);
    EXPECT_TRUE(estado.PlanoSaudeIgnorado);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::PlanoSaudeIgnorado);
    EXPECT_EQ(estado.TitularesRejeitados, 1);
    EXPECT_EQ(estado.TitularesAdicionados, 1);
    EXPECT_EQ(estado.DependentesRejeitados, 1);
    EXPECT_EQ(estado.BeneficiariosRejeitados, 1);
    const QList<TLinhaLog> l = log();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].linha, 6);
    EXPECT_EQ(l[0].mensagem, "Titular já existente para a operadora 55666777000181.");
    EXPECT_EQ(l[1].linha, 7);
    EXPECT_EQ(l[2].linha, 10);
    EXPECT_EQ(l[2].mensagem, "Remessa já existente na base para o NIF informado.");
    // Fields are counted with the record tag as number 1, so the NIF is field 4.
    EXPECT_EQ(l[2].textoCampo, " Campo: 4");
    EXPECT_EQ(l[2].valor, "AB123456");
    EXPECT_EQ(l[3].linha, 11);
    EXPECT_FALSE(estado.LinhaImportavel(6));
    EXPECT_TRUE(estado.LinhaImportavel(8));
}

TEST_F(Analise, TheFinalCloseDeletesAnEmptyLogUnlessTheRunEndedEarly) {
    // Nothing is logged in either case. Without a reason the empty log is deleted; after a
    // cancellation it is kept.
    for (TMotivoFim motivo : {TMotivoFim::Nenhum, TMotivoFim::Cancelado}) {
        TArquivoDados e;
        const QString caminho = dir.filePath(QStringLiteral("vazio%1.log").arg(int(motivo)));
        ASSERT_TRUE(e.AbreLog(caminho));
        e.DefineMotivoFim(motivo);
        e.FechaLogFinal();
        EXPECT_EQ(QFileInfo::exists(caminho), motivo != TMotivoFim::Nenhum);
    }
}

TEST_F(Analise, TheProgramsRunStateLogsInTheTemporaryDataFolderAndStartsAfresh) {
    // A run left over by another test would be handed back by Inicia, so it is released first.
    TServicoImportacao::EmUso().Libera();
    TArquivoDados& e = TServicoImportacao::EmUso().Inicia();
    EXPECT_EQ(e.CaminhoLog(), QDir(folders::tempFolder()).filePath("dec.log"));
    EXPECT_TRUE(QFileInfo::exists(e.CaminhoLog()));
    // Marks the run, so that a state wrongly reused after Libera would show in the checks below.
    e.QtdErros = 3;
    e.DefineMotivoFim(TMotivoFim::Cancelado);
    TServicoImportacao::EmUso().Libera();
    EXPECT_FALSE(TArquivoDados::HaEmUso());
    // The first Inicia after Libera begins a new run; the next call gives that same run again.
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().QtdErros, 0);
    EXPECT_EQ(TServicoImportacao::EmUso().Inicia().MotivoFim, TMotivoFim::Nenhum);
    TServicoImportacao::EmUso().Libera();
}

// A read with no run going is a programming error: stopped where assertions
// are on, refused with an exception where they are off.
TEST(ImportacaoSemExecucaoDeathTest, AReadWithNoRunGoingIsRefused) {
    // The empty service is put in use so that a run of the program's own service cannot be found
    // instead.
    TServicoImportacao vazio;
    const TUsoImportacao uso(vazio);
#ifdef QT_NO_DEBUG
    EXPECT_THROW(TArquivoDados::EmUso(), std::logic_error);
#else
    // The statement runs in a child process, and the text is matched against what that process
    // writes to its error output, so the test itself survives the assertion.
    EXPECT_DEATH(TArquivoDados::EmUso(), "nenhuma importação em curso");
#endif
}

// An owner's service carries its own run: while it is in use the rules and
// stores read its state, and at its guard's end the earlier run comes back.
TEST_F(Analise, AnImportServiceInUseCarriesItsOwnRunAndGivesTheEarlierBack) {
    TArquivoDados& programa = TServicoImportacao::EmUso().Inicia();
    programa.QtdErros = 7;
    {
        TServicoImportacao proprio;
        const TUsoImportacao uso(proprio);
        // A service newly in use has no run until its own Inicia, even though the program's run is
        // still going underneath.
        EXPECT_FALSE(TArquivoDados::HaEmUso());
        TArquivoDados& e = proprio.Inicia();
        EXPECT_EQ(&TArquivoDados::EmUso(), &e);
        EXPECT_EQ(e.QtdErros, 0);
        EXPECT_EQ(&proprio.Inicia(), &e); // a run going is not started again
    }
    ASSERT_TRUE(TArquivoDados::HaEmUso());
    // The address is compared as well as the counter: the earlier run itself must return, not a
    // copy of it.
    EXPECT_EQ(&TArquivoDados::EmUso(), &programa);
    EXPECT_EQ(TArquivoDados::EmUso().QtdErros, 7);
    TServicoImportacao::EmUso().Libera();
}

// ---- handlers ----

class Tratador : public Analise {
protected:
    // The record refers to the line by pointer, so both are kept in the fixture. The next call
    // replaces the record, which ends the life of the reference returned before it; use each one
    // before asking for another.
    TRegistro& registro(T tipo, const QString& texto, int versao = 3) {
        linha.SetTexto(texto);
        prototipo = TRegistroFactory::Cria(versao, tipo, nullptr);
        prototipo->SetLinha(&linha);
        return *prototipo;
    }
    TLinha linha;
    std::unique_ptr<TRegistro> prototipo;
};

TEST_F(Tratador, OrderKeysOfBeneficiariesDependantsAndRemittances) {
    struct Caso {
        T tipo;
        const char* linha;
        // Points at the member of the state that the handler should fill, so one table can check
        // different keys.
        QString TArquivoDados::*chave;
        const char* esperada;
    };
    const Caso casos[] = {
        {T::BPFDEC, "BPFDEC|11144477735|A||", &TArquivoDados::ChaveBenefDec, "F00011144477735"},
        {T::BPJDEC, "BPJDEC|22333444000181|B|", &TArquivoDados::ChaveBenefDec, "J22333444000181"},
        {T::BPFFCI, "BPFFCI|11144477735|A|", &TArquivoDados::ChaveBenefFci, "BPFFCI11144477735"},
        {T::BPJPROC, "BPJPROC|22333444000181|B|", &TArquivoDados::ChaveBenefProc, "BPJPROC22333444000181"},
        {T::BPFRRA, "BPFRRA|11144477735|A|SALARIO||", &TArquivoDados::ChaveBenefRra,
         "BPFRRA11144477735SALARIO"},
        {T::DTPSE, "DTPSE|22255588846|19800101|B|04|1|", &TArquivoDados::ChaveDependente,
         "2225558884619800101"},
        {T::DTPSE, "DTPSE||20050510|C|03|1|", &TArquivoDados::ChaveDependente, "0000000000020050510"},
        {T::BRPDE, "BRPDE|1|5|NIF1|N|N||X||||||||||", &TArquivoDados::ChaveRemessa, "1005NIF1"},
        {T::BRPDE, "BRPDE|1|105|NIF1|N|N||X||||||||||", &TArquivoDados::ChaveRemessa, "1105NIF1"},
        {T::BRPDE, "BRPDE|2|105|NIF1|N|N||X||||||||||", &TArquivoDados::ChaveRemessaPais, "2105"},
        {T::VRPDE, "VRPDE|20120315|0473|110|1|1|10|", &TArquivoDados::ChaveValorRemessa, "201203150473"},
        {T::OPSE, "OPSE|55666777000181|O|123456|", &TArquivoDados::CnpjOperadora, "55666777000181"},
    };
    // Keys are built so that comparing them as text gives the file's order. A CPF is padded to the
    // 14 digits of a CNPJ and prefixed, as in F00011144477735. A dependant without a CPF gets 11
    // zeros before the birth date. Country 5 becomes 005, so type 1, country 5 and NIF1 give
    // 1005NIF1.
    for (const Caso& c : casos) {
        TTratadorRegistro::Trata(registro(c.tipo, c.linha), estado);
        EXPECT_EQ(estado.*(c.chave), c.esperada) << c.linha;
    }
    // Every person sorts before every company.
    EXPECT_LT(TRegistro::ChaveBeneficiarioDeclarante("99999999999"),
              TRegistro::ChaveBeneficiarioDeclarante("00000000000191"));
}

// Order is checked within one revenue code and within one holder. If IDREC left the beneficiary
// keys standing, or TPSE the dependant key, the first record of the new block would be compared
// with the last one of the old block.
TEST_F(Tratador, RevenueCodeAndHoldersRestartTheirKeys) {
    estado.ChaveBenefDec = "F000";
    estado.ChaveBenefProc = "X";
    estado.ChaveBenefFci = "Y";
    estado.ChaveBenefRra = "Z";
    estado.Nivel3 = int(T::BPFDEC);
    TTratadorRegistro::Trata(registro(T::IDREC, "IDREC|0561|"), estado);
    EXPECT_TRUE(estado.ChaveBenefDec.isEmpty());
    EXPECT_TRUE(estado.ChaveBenefProc.isEmpty());
    EXPECT_TRUE(estado.ChaveBenefFci.isEmpty());
    EXPECT_TRUE(estado.ChaveBenefRra.isEmpty());
    EXPECT_EQ(estado.Nivel3, -1);

    estado.ChaveDependente = "D";
    TTratadorRegistro::Trata(registro(T::TPSE, "TPSE|11144477735|A|1|"), estado);
    EXPECT_EQ(estado.CpfTitular, "11144477735");
    EXPECT_TRUE(estado.ChaveDependente.isEmpty());
    EXPECT_EQ(estado.TitularesAdicionados, 1);
}

TEST_F(Tratador, CompanyDeclarantOpensTheDeclarationWithItsIndicators) {
    struct Caso {
        int versao;
        const char* linha;
        quint8 copa;
    };
    for (const Caso& c : {Caso{3, "DECPJ|11222333000181|E|0|98765432100|N|N|S|N|N|S|N||", 1},
                          Caso{2, "DECPJ|11222333000181|E|0|98765432100|N|N|S|N|N|S||", 0}}) {
        // Filled by hand because no header pre-pass runs in the handler tests.
        estado.Versao = quint8(c.versao);
        estado.NiDeclarante = "11222333000181";
        estado.NaturezaDeclarante = 0;
        TTratadorRegistro::Trata(registro(T::DECPJ, c.linha, c.versao), estado);
        ASSERT_NE(estado.ZorvImportado(), nullptr);
        const TZorv& z = *estado.ZorvImportado();
        EXPECT_TRUE(estado.DeclaranteLido);
        EXPECT_EQ(z.GetContribuinte().GetNi(), "11222333000181");
        EXPECT_EQ(z.GetContribuinte().GetTipo(), 2);
        EXPECT_EQ(z.GetEstagioImportacao(), 2);
        // Field 8 carries this indicator in both layouts; field 11 is the one whose meaning
        // changes with the version.
        EXPECT_EQ(z.GetAdministradoraFundos(), 1);
        // In version 2 field 11 is the situation indicator, not the sports events.
        EXPECT_EQ(z.GetCopa(), c.copa) << c.versao;
        ASSERT_NE(estado.ItemAtual(), nullptr);
        ASSERT_NE(estado.AnexoAtual(), nullptr);
    }
}

TEST_F(Tratador, ProcessOpensAnAnnexOfItsCourtWithANewItem) {
    estado.NiDeclarante = "11222333000181";
    TTratadorRegistro::Trata(registro(T::DECPJ, "DECPJ|11222333000181|E|0|98765432100|N|S|N|N|N|N|N||"),
                             estado);
    ASSERT_NE(estado.ItemAtual(), nullptr);
    // Right after the declarant line, the current item belongs to the declaration itself, before a
    // process opens an annex of its own.
    EXPECT_EQ(estado.ItemAtual()->GetAnexo(), estado.ZorvImportado());
    struct Caso {
        const char* justica;
        quint8 tipo;
    };
    // Codes 1 to 3 choose the kind of court. Code 9 is none of them and falls back to the annex
    // type of the declaration.
    for (const Caso& c : {Caso{"1", TAnexoFC::ProcessoFederal}, Caso{"2", TAnexoFC::ProcessoTrabalho},
                          Caso{"3", TAnexoFC::ProcessoEstadual}, Caso{"9", TZorvAnexo::AnexoDeclaracao}}) {
        // Set again in each pass, since the handler clears both and an earlier pass would
        // otherwise make the check meaningless.
        estado.CodigoReceita = "0561";
        estado.Nivel2 = int(T::IDREC);
        TTratadorRegistro::Trata(
            registro(T::PROC, QStringLiteral("PROC|%1|00012345620124010000||||").arg(c.justica)), estado);
        EXPECT_EQ(estado.ChaveProc, QString::fromLatin1(c.justica) + "00012345620124010000");
        EXPECT_TRUE(estado.CodigoReceita.isEmpty());
        EXPECT_EQ(estado.Nivel2, -1);
        ASSERT_NE(estado.AnexoAtual(), nullptr);
        EXPECT_EQ(estado.AnexoAtual()->TipoAnexo, c.tipo) << c.justica;
        EXPECT_EQ(estado.AnexoAtual()->GetContribuinte().GetTipo(), 3);
        ASSERT_NE(estado.ItemAtual(), nullptr);
        EXPECT_EQ(estado.ItemAtual()->GetAnexo(), estado.AnexoAtual());
    }
}

} // namespace
