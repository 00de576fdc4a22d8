/*
 * Runs the import analysis over the files of a corpus folder and checks what each run leaves
 * behind. One helper does the run and flattens the outcome into text lines, so a result can be
 * compared with a recorded ".esperado" file or with another run. The parameterised test takes the
 * first route. The pool test takes the second, analysing each ".txt" file with and without a
 * shared prototype pool.
 */
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "leiaute/TTabelaRegistros.h"
#include "import/TobjectPool.h"
#include "platform/text/Cp1252.h"
#include "support/AnaliseHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace zorv;

namespace {

QString pastaCorpus() {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import");
}

QStringList linhasDe(const QByteArray& bytes) {
    // Text ending in a line break splits into one extra empty item, which is dropped: "a\r\nb\r\n"
    // gives a, b. Earlier blank lines stay, so they count in comparisons.
    QStringList l = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// What a run left: the counters and flags, the importable lines, the log.
struct TResultado {
    // One "name=value" string per item, in a fixed order that the expected files must follow.
    QStringList estado;
    QStringList log;
};

// Zero for versaoForcada takes the complete analysis route, where pool is ignored; any other value
// sets the version and runs the header and body steps here.
TResultado analisa(const QString& arquivo, int versaoForcada, TobjectPool* pool = nullptr) {
    // Declared before e, so the folder is removed only after e is destroyed; the log is copied
    // into the result before that.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    TArquivoDados e;
    test::ConsultasFake consultas;
    test::PreencheConsultas(consultas);
    e.SetConsultas(&consultas);
    EXPECT_TRUE(e.AbreLog(dir.filePath("dec.log")));
    const QString caminho = pastaCorpus() + u'/' + arquivo;
    if (versaoForcada) {
        // The wizard would refuse the file; the header checks still run on it.
        e.Versao = quint8(versaoForcada);
        std::unique_ptr<TFachadaAnalise> proprio =
            pool ? std::make_unique<TFachadaAnalise>(e, *pool) : std::make_unique<TFachadaAnalise>(e);
        TFachadaAnalise& fachada = *proprio;
        EXPECT_TRUE(fachada.Abre(caminho));
        PreAnalisaCabecalho(fachada);
        // The body is analysed only if the header step did not stop the run.
        if (!e.Parado)
            AnalisaArquivo(fachada);
    } else {
        EXPECT_TRUE(test::AnalisaArquivoCompleto(caminho, e));
    }
    e.FechaLog();
    TResultado r;
    const auto par = [&r](const char* nome, qint64 valor) {
        r.estado << QString::fromLatin1(nome) + u'=' + QString::number(valor);
    };
    par("QtdErros", e.QtdErros);
    par("QtdAvisos", e.QtdAvisos);
    par("RegistrosRejeitados", e.RegistrosRejeitados);
    par("BeneficiariosRejeitados", e.BeneficiariosRejeitados);
    par("TitularesAdicionados", e.TitularesAdicionados);
    par("TitularesRejeitados", e.TitularesRejeitados);
    par("DependentesRejeitados", e.DependentesRejeitados);
    par("Parado", e.Parado);
    par("Cancelado", e.Cancelado);
    par("Concluido", e.Concluido);
    par("SituacaoFinal", int(e.SituacaoFinal()));
    QStringList importaveis;
    for (qint64 n = 1; n <= e.LinhaAtual(); ++n) {
        if (e.LinhaImportavel(n))
            importaveis << QString::number(n);
    }
    r.estado << QStringLiteral("importaveis=") + importaveis.join(u',');
    // The fields the import will store empty, read back as the import reads them.
    QStringList limpar;
    // The count is taken before DefineGauge and the replay. CamposALimpar receives no line number,
    // so ContaLinha has to advance the state once per line before it is asked.
    const qint64 linhas = e.LinhaAtual();
    e.DefineGauge({});
    for (qint64 n = 1; n <= linhas; ++n) {
        e.Flags().ContaLinha();
        const QString campos = e.CamposALimpar();
        if (!campos.isEmpty())
            limpar << QString::number(n) + u':' + campos;
    }
    r.estado << QStringLiteral("limpar=") + limpar.join(u',');
    QFile log(dir.filePath("dec.log"));
    EXPECT_TRUE(log.open(QIODevice::ReadOnly));
    r.log = linhasDe(log.readAll());
    return r;
}

class AnaliseCorpus : public ::testing::TestWithParam<QString> {};

// Each file of the corpus beside its ".esperado": the counters, flags and
// importable lines, then the exact lines of dec.log.
TEST_P(AnaliseCorpus, LogAndCountersAsExpected) {
    const QString nome = GetParam();
    QFile esperado(pastaCorpus() + u'/' + nome + QStringLiteral(".esperado"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << nome.toStdString();
    const QStringList linhas = linhasDe(esperado.readAll());
    const qsizetype corte = linhas.indexOf(QStringLiteral("--- dec.log"));
    ASSERT_GE(corte, 0);
    QStringList estadoEsperado = linhas.mid(0, corte);
    int versao = 0;
    // An optional first line such as "versao=2" selects the forced route: mid(7) leaves "2".
    // takeFirst also removes it, since analisa never reports that line.
    if (!estadoEsperado.isEmpty() && estadoEsperado.first().startsWith(QStringLiteral("versao="))) {
        versao = estadoEsperado.takeFirst().mid(7).toInt();
    }
    const TResultado r = analisa(nome, versao);
    EXPECT_EQ(r.estado, estadoEsperado) << r.estado.join(u'\n').toStdString();
    EXPECT_EQ(r.log, linhas.mid(corte + 1)) << r.log.join(u'\n').toStdString();
}

QStringList arquivosDoCorpus() {
    QStringList r;
    // The suffix ".esperado" has nine characters, so "a.txt.esperado" yields "a.txt".
    for (const QString& f :
         QDir(pastaCorpus()).entryList({QStringLiteral("*.esperado")}, QDir::Files, QDir::Name))
        r << f.chopped(9);
    return r;
}

// One pool of prototypes serving every file of the corpus in turn gives each
// file the same result as a pool of its own.
TEST(AnaliseCorpusPool, APoolReusedAcrossRunsGivesTheResultsOfFreshOnes) {
    // Indexed by version and filled on first use; slot 0 stays empty because version 0 becomes 3
    // below.
    std::unique_ptr<TobjectPool> pools[4];
    const QStringList arquivos =
        QDir(pastaCorpus()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(arquivos.size(), 20);
    // In the second round every pool has already served all the files of its version.
    for (int volta = 0; volta < 2; ++volta) {
        for (const QString& nome : arquivos) {
            SCOPED_TRACE(nome.toStdString());
            int versao = TTabelaRegistros::VersaoDaPrimeiraLinha(
                TArquivoA::PrimeiraLinha(pastaCorpus() + u'/' + nome));
            // Passing 0 on would make analisa ignore the pool, and the comparison would prove
            // nothing.
            if (versao == 0)
                versao = 3;
            if (!pools[versao])
                pools[versao] = std::make_unique<TobjectPool>(versao, nullptr);
            const TResultado fresco = analisa(nome, versao);
            const TResultado reusado = analisa(nome, versao, pools[versao].get());
            EXPECT_EQ(reusado.estado, fresco.estado);
            EXPECT_EQ(reusado.log, fresco.log);
        }
    }
    TArquivoDados e;
    e.Versao = 2;
    // A pool built for version 3 must be refused by a version 2 state. This needs the loop to have
    // created pools[3].
    EXPECT_THROW(TFachadaAnalise(e, *pools[3]), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Corpus, AnaliseCorpus, ::testing::ValuesIn(arquivosDoCorpus()),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "a.txt" becomes "a_txt"; the resulting names must stay unique.
                             n.replace(u'.', u'_');
                             return n.toStdString();
                         });

} // namespace
