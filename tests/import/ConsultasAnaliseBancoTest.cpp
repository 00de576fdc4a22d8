// The analysis over the real databases answers as over the template's tables
// held in memory.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "support/AnaliseHarness.h"
#include "ConsultasModelo.h"
#include "import/TArquivoDados.h"
#include "import/stores/TConsultasAnaliseBanco.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "platform/text/Cp1252.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

struct TResultado {
    QStringList estado;
    QStringList log;
};

// Analyses a corpus file with the lookups given, or with the real ones when none.
TResultado analisa(const QString& arquivo, IConsultasAnalise* consultas) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    TArquivoDados e;
    if (consultas)
        e.SetConsultas(consultas);
    else
        TConsultasAnaliseBanco::Instala(e);
    EXPECT_TRUE(e.AbreLog(dir.filePath(QStringLiteral("dec.log"))));
    EXPECT_TRUE(AnalisaArquivoCompleto(QStringLiteral(ZORV_FIXTURES_DIR "/import/") + arquivo, e));
    e.FechaLog();
    e.FechaBancoImportacao();
    TResultado r;
    r.estado << QStringLiteral("erros=%1 avisos=%2 rejeitados=%3 concluido=%4 parado=%5")
                    .arg(e.QtdErros)
                    .arg(e.QtdAvisos)
                    .arg(e.RegistrosRejeitados)
                    .arg(e.Concluido)
                    .arg(e.Parado);
    QStringList importaveis;
    for (qint64 n = 1; n <= e.LinhaAtual(); ++n)
        if (e.LinhaImportavel(n))
            importaveis << QString::number(n);
    r.estado << importaveis.join(u',');
    QFile log(dir.filePath(QStringLiteral("dec.log")));
    if (log.open(QIODevice::ReadOnly))
        r.log = cp1252::decode(log.readAll()).split(QStringLiteral("\r\n"));
    return r;
}

class ConsultasAnaliseBanco : public ::testing::Test {
protected:
    void SetUp() override {
        m_fimAnterior = isolaBancos(m_fins);
        copiaBancosFaltantes(DiretorioDados());
    }
    void TearDown() override {
        restauraBancos(m_fimAnterior);
        EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
    }
    QList<int> m_fins;

private:
    TempHome m_home;
    TServicoBancos::AoInterromper m_fimAnterior;
};

TEST_F(ConsultasAnaliseBanco, ArquivoCompletoAnalisadoComoSobreAsTabelasDoModelo) {
    // Files whose items are all in the declarant's own block: the fake
    // knows a code without regard to its annex.
    for (const char* arquivo : {"remessa_ordem_pais.txt", "v3_pf_minimo.txt", "brpde_muitos_avisos.txt"}) {
        SCOPED_TRACE(arquivo);
        ConsultasFake fake;
        PreencheConsultasModelo(fake, TServicoBancos::CaminhoModelo());
        // The register and nature checks are rules, not tables: the fake
        // answers as they do for the values of these files.
        fake.ans.clear();
        fake.naturezasRra.insert(QStringLiteral("SALARIO"));
        const TResultado esperado = analisa(QString::fromLatin1(arquivo), &fake);
        const TResultado real = analisa(QString::fromLatin1(arquivo), nullptr);
        EXPECT_EQ(real.estado, esperado.estado);
        EXPECT_EQ(real.log, esperado.log);
    }
}

// A company's clean file with funds, processes, RRA, health plans and
// payments abroad is clean against the real tables too, not only the fake.
TEST_F(ConsultasAnaliseBanco, ArquivoLimpoDeEmpresaSemFalhasNasTabelasReais) {
    const TResultado real = analisa(QStringLiteral("v3_pj_completo.txt"), nullptr);
    ASSERT_EQ(real.estado.size(), 2);
    EXPECT_EQ(real.estado[0], QStringLiteral("erros=0 avisos=0 rejeitados=0 concluido=1 parado=0"));
    QStringList todas;
    for (int n = 1; n <= 44; ++n)
        todas << QString::number(n);
    EXPECT_EQ(real.estado[1], todas.join(u','));
    EXPECT_EQ(real.log.join(QString()).trimmed(), QString()) << real.log.join(u'\n').toStdString();
}

TEST_F(ConsultasAnaliseBanco, CodigoDeReceitaConformeOAnexo) {
    TConsultasAnaliseBanco c({});
    struct Caso {
        const char* codigo;
        const char* anexo;
        bool processo;
        bool valido;
    };
    // The catalogue of 2012 has 0561 and 3208 for the declarant's own block only.
    const Caso casos[] = {
        {"0561", "0", false, true}, {"3208", "0", false, true},  {"3208", "1", false, false},
        {"0561", "2", true, false}, {"0000", "0", false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + "/" + k.anexo);
        TContextoCodigo contexto;
        contexto.codigo = QString::fromLatin1(k.codigo);
        contexto.anoCalendario = QStringLiteral("2012");
        contexto.anexo = QString::fromLatin1(k.anexo);
        contexto.processo = k.processo;
        contexto.tipoDeclarante = 2;
        contexto.natureza = 0;
        EXPECT_EQ(c.ValidaCodigoRetencao(contexto) == Msg::SemErro, k.valido);
    }
    EXPECT_EQ(c.ValidaCodigoRetencao(
                  {QStringLiteral("0000"), QStringLiteral("2012"), QStringLiteral("0"), false, 2, 0}),
              Msg::CodigoReceitaInvalidoNaoInformado);
}

TEST_F(ConsultasAnaliseBanco, ConsultasDeTabelas) {
    TConsultasAnaliseBanco c({});
    EXPECT_TRUE(c.PaisValido(QStringLiteral("105")));
    EXPECT_FALSE(c.PaisValido(QStringLiteral("9999")));
    EXPECT_FALSE(c.PaisValido(QStringLiteral("1x")));
    EXPECT_EQ(c.ValidaRegistroAns(QString()), Msg::SemErro);
    EXPECT_EQ(c.ValidaAnoCodigo(QStringLiteral("0561"), QStringLiteral("2012")), Msg::SemErro);
    TCodigoRetencao codigo;
    EXPECT_TRUE(c.CarregaCodigoRetencao(QStringLiteral("0561"), QStringLiteral("2012"), QStringLiteral("0"),
                                        0, codigo));
    EXPECT_EQ(codigo.GetCodigo(), QStringLiteral("0561"));
    EXPECT_FALSE(c.CarregaCodigoRetencao(QStringLiteral("0000"), QStringLiteral("2012"), QStringLiteral("0"),
                                         0, codigo));
    EXPECT_FALSE(c.ExistemItensRra());
    EXPECT_EQ(c.IdOperadora(QStringLiteral("556667770001")), 0);
}

} // namespace
} // namespace zorv::test
