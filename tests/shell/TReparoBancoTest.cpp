#include "shell/TReparoBanco.h"
#include "persistence/TPassosReparoProcesso.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "persistence/TExameArquivoBanco.h"
#include "persistence/TPortaArquivos.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Services.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "support/BancoComBeneficiarios.h"
#include "support/BancosEmCache.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"
#include "submission/TfoGravacao.h"
#include "import/TArquivoDados.h"
#include "platform/text/Cp1252.h"
#include "support/AnaliseHarness.h"
#include "support/ConsultasSemente.h"

using namespace zorv;
using namespace zorv::test;

namespace local_TReparoBancoTest {

const QString kArquivoReparo = QStringLiteral("ZORV2013123456789092012.FDB");

void gravaReparo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QByteArray leReparo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Steps on plain files: each one can be made to fail, and the services' line
// sinks are fed a few lines so a stop can land inside them.
class PassosFalsos : public IPassosReparo {
public:
    QString falhaEm;
    void Copia(const QString& de, const QString& para) override {
        passo("Copia");
        ASSERT_TRUE(QFile::copy(de, para));
    }
    void Conserta(const QString& banco, const fb::LineSink& s) override { servico("Conserta", banco, s); }
    void Valida(const QString& banco, const fb::LineSink& s) override { servico("Valida", banco, s); }
    void Backup(const QString& banco, const QString& copia, const fb::LineSink& s) override {
        servico("Backup", banco, s);
        gravaReparo(copia, "gbk of " + leReparo(banco));
    }
    void Restaura(const QString& copia, const QString& banco, const fb::LineSink& s) override {
        servico("Restaura", copia, s);
        gravaReparo(banco, "rebuilt");
    }
    void Verifica(const QString&) override { passo("Verifica"); }
    QString Modelo() override { return {}; }
    void Renomeia(const QString& de, const QString& para) override {
        ++m_renomeacoes;
        if (falhaEm == "Renomeia" && m_renomeacoes == 1)
            throw std::runtime_error("falha em Renomeia");
        ASSERT_EQ(std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()), 0);
    }

private:
    void passo(const char* nome) {
        if (falhaEm == nome)
            throw std::runtime_error(std::string("falha em ") + nome);
    }
    void servico(const char* nome, const QString& banco, const fb::LineSink& s) {
        passo(nome);
        for (int i = 0; i < 3; ++i)
            if (!s(QStringLiteral("%1 linha %2 de %3").arg(nome).arg(i).arg(QFileInfo(banco).fileName())))
                throw std::runtime_error("service cancelled");
    }
    int m_renomeacoes = 0;
};

struct Execucao {
    bool feito = false;
    QStringList log;
};

Execucao executa(PassosFalsos& passos, const QString& pararEm = {}) {
    Execucao e;
    bool parar = false;
    TReparoBanco reparo(
        passos,
        [&](const QString& linha) {
            e.log << linha;
            if (!pararEm.isEmpty() && linha.startsWith(pararEm))
                parar = true;
        },
        [&] { return parar; });
    e.feito = reparo.Executa(kArquivoReparo);
    return e;
}

} // namespace local_TReparoBancoTest
using namespace local_TReparoBancoTest;

TEST(ReparoBanco, SubstituiOArquivoSoPorUmaCopiaReconstruida) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    gravaReparo(f, "original");
    PassosFalsos passos;
    const Execucao e = executa(passos);
    ASSERT_TRUE(e.feito) << e.log.join('\n').toStdString();
    EXPECT_EQ(leReparo(f), "rebuilt");
    EXPECT_EQ(e.log.first(), "ARQUIVO: " + QDir::toNativeSeparators(f));
    QStringList marcos;
    for (const QString& l : e.log)
        if (!l.contains(" linha "))
            marcos << l;
    EXPECT_EQ(marcos.mid(1), (QStringList{"Iniciando Validação", "   procurando registros corrompidos ...",
                                          "   validando estrutura de páginas ...",
                                          "   a validação não encontrou erros nas páginas do arquivo",
                                          "Iniciando Cópia", "Iniciando Restauração", "... concluída !"}));
    // The engine's own lines are never the log's content.
    EXPECT_EQ(e.log.filter(QStringLiteral(" linha ")), QStringList{}) << e.log.join('\n').toStdString();
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files), QStringList{kArquivoReparo});
}

TEST(ReparoBanco, FalhaOuParadaDeixamOArquivoComoEstava) {
    struct Caso {
        QString falhaEm;
        QString pararEm; // a log line's start
        QString causa;
    };
    for (const Caso& caso :
         {Caso{"Copia", {}, "falha em Copia"}, Caso{"Backup", {}, "falha em Backup"},
          Caso{"Restaura", {}, "falha em Restaura"}, Caso{"Verifica", {}, "falha em Verifica"},
          Caso{"Renomeia", {}, "falha em Renomeia"}, Caso{{}, "Iniciando Cópia", "restauração cancelada !"},
          Caso{{}, "Iniciando Restauração", "restauração cancelada !"}}) {
        SCOPED_TRACE(QString(caso.falhaEm + caso.pararEm).toStdString());
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosFalsos passos;
        passos.falhaEm = caso.falhaEm;
        const Execucao e = executa(passos, caso.pararEm);
        EXPECT_FALSE(e.feito);
        EXPECT_EQ(leReparo(f), "original");
        EXPECT_TRUE(e.log.last().startsWith("   ... ") && e.log.last().endsWith(caso.causa))
            << e.log.last().toStdString();
        EXPECT_FALSE(e.log.contains("... concluída !"));
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files), QStringList{kArquivoReparo});
    }
}

// The mend and the validation report damage through an error: the run goes
// on, since the backup is what saves the rows. The log says what was found
// in the user's words, and what it says next agrees with it; a cut file is
// told as such.
TEST(ReparoBanco, DanosAchadosPeloConsertoNaoParamAReconstrucao) {
    const struct {
        const char* falhaEm;
        const char* corte;
        QString danos;  // the step's line
        QString resumo; // what the validation came to
    } casos[] = {
        {"Conserta", "", QStringLiteral("   O conserto encontrou danos no arquivo."),
         QStringLiteral(
             "   depois do conserto, a validação não encontrou outros erros nas páginas do arquivo")},
        {"Valida", "", QStringLiteral("   A validação encontrou danos no arquivo."),
         QStringLiteral(
             "   a validação não conseguiu ler todo o arquivo; os dados que puderem ser lidos serão "
             "recuperados")},
        {"Conserta", "o arquivo foi cortado", QStringLiteral("   O conserto encontrou danos no arquivo."),
         QStringLiteral(
             "   o arquivo está incompleto (o arquivo foi cortado): os dados da parte que falta não "
             "podem ser recuperados; os dados que puderem ser lidos serão recuperados")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.falhaEm << caso.corte);
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        struct PassosCortados : PassosFalsos {
            QString corte;
            QString Corte(const QString&) override { return corte; }
        } passos;
        passos.falhaEm = QString::fromLatin1(caso.falhaEm);
        passos.corte = QString::fromUtf8(caso.corte);
        const Execucao e = executa(passos);
        EXPECT_TRUE(e.feito) << e.log.join('\n').toStdString();
        EXPECT_EQ(leReparo(f), "rebuilt");
        EXPECT_TRUE(e.log.contains(caso.danos)) << e.log.join('\n').toStdString();
        EXPECT_EQ(e.log.value(e.log.indexOf(QStringLiteral("Iniciando Cópia")) - 1), caso.resumo)
            << e.log.join('\n').toStdString();
        EXPECT_TRUE(e.log.filter(QStringLiteral("não encontrou erros nas páginas")).isEmpty())
            << e.log.join('\n').toStdString();
        // The engine's words are not the log's.
        EXPECT_TRUE(e.log.filter(QStringLiteral("falha em")).isEmpty()) << e.log.join('\n').toStdString();
    }
}

TEST(ReparoBanco, SoArquivoDeDeclaracaoDaPastaDeDados) {
    TempHome home;
    for (const QString& nome : {QStringLiteral("../ZORV2013123456789092012.FDB"), QStringLiteral("Zorv.FDB"),
                                kArquivoReparo /* missing */}) {
        PassosFalsos passos;
        passos.falhaEm = "Copia"; // never reached
        bool feito = true;
        QStringList log;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [] { return false; });
        feito = reparo.Executa(nome);
        EXPECT_FALSE(feito) << nome.toStdString();
        EXPECT_FALSE(log.last().contains("falha em Copia")) << log.join('\n').toStdString();
    }
}

TEST(ReparoBanco, SemEspacoParaACopiaRecusaAntesDeCopiar) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    gravaReparo(f, QByteArray(64 * 1024, 'x'));
    struct PassosSemEspaco : PassosFalsos {
        qint64 EspacoLivre(const QString&) override { return 100 * 1024; }
    } passos;
    const Execucao e = executa(passos);
    EXPECT_FALSE(e.feito);
    EXPECT_TRUE(e.log.last().contains(QStringLiteral("Não há espaço livre suficiente na pasta")))
        << e.log.last().toStdString();
    EXPECT_FALSE(e.log.contains("Iniciando Validação"));
    EXPECT_EQ(leReparo(f), QByteArray(64 * 1024, 'x'));
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
}

// A step's failure tells what the engine's words mean before what to do,
// and for a cause outside the file what to do about it; the words follow.
TEST(ReparoBanco, FalhaDoMotorExplicadaAntesDaCausa) {
    const struct {
        const char* motor;
        QString explicacao;
    } casos[] = {
        {"I/O error during \"write\" operation\nNo space left on device",
         QStringLiteral("Não há espaço livre suficiente no disco para gravar o banco de dados. Libere espaço "
                        "em disco e tente novamente. ")},
        {"BLR syntax error: expected statement at offset 12, encountered 255",
         QStringLiteral("As definições internas do banco de dados (procedimentos e tabelas do sistema) estão "
                        "danificadas. ")},
        {"something else", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motor);
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        struct PassosQueFalham : PassosFalsos {
            std::string motor;
            void Backup(const QString&, const QString&, const fb::LineSink&) override {
                throw std::runtime_error(motor);
            }
        } passos;
        passos.motor = c.motor;
        const Execucao e = executa(passos);
        EXPECT_FALSE(e.feito);
        EXPECT_EQ(e.log.last(),
                  QStringLiteral("   ... Não foi possível ler os dados que restam no arquivo danificado. ") +
                      c.explicacao +
                      QStringLiteral("O arquivo da declaração não foi alterado. Se o programa não conseguir "
                                     "abrir a declaração, restaure a última cópia de segurança ou importe os "
                                     "dados novamente. Causa: ") +
                      QString::fromUtf8(c.motor));
        EXPECT_EQ(leReparo(f), "original");
    }
}

// The engine's validation report read table by table, and the losses it
// lets the repair tell: a sound page count, a sound unique index's keys, or
// "at least" when neither holds.
TEST(ReparoBanco, PerdasContadasPeloQueAValidacaoGarante) {
    const QStringList relatorio = {
        QStringLiteral("10:00:00.01 Validation started\n \n10:00:00.01 Relation 129 (CODRET)"),
        QStringLiteral("10:00:00.01 Relation 133 (BENEFICIARIOS)"),
        QStringLiteral("10:00:00.01   process pointer page    0 of    1"),
        QStringLiteral("10:00:00.01 Index 1 (PK_BENEFICIARIOS)"),
        QStringLiteral(
            "10:00:00.01 Error: Page 916 wrong type (expected index B-tree encountered unknown (248))"),
        QStringLiteral("10:00:00.01 Error: Index 1 is corrupt on page 916 level 254 at offset 0."),
        QStringLiteral("10:00:00.01 Index 2 (BENEFICIARIOS_NOME)"),
        QStringLiteral("10:00:00.01 Relation 133 (BENEFICIARIOS) : 2 ERRORS found"),
        QStringLiteral("10:00:00.01 Relation 156 (TB_PS_TITULAR)"),
        QStringLiteral("10:00:00.01 Error: Page 913 wrong type (expected data encountered unknown (250))"),
        QStringLiteral(
            "10:00:00.01 Warning: Pointer page 819 {sequence 0} bits {0x01 full} are not consistent"),
        QStringLiteral("10:00:00.01 Index 1 (PK_TB_PS_TITULAR)"),
        QStringLiteral("10:00:00.01 Relation 156 (TB_PS_TITULAR) : 1 ERRORS found"),
        QStringLiteral("10:00:00.01 Relation 157 (TB_PS_DEPENDENTE)"),
        QStringLiteral("10:00:00.01 Index 1 (PK_TB_PS_DEPENDENTE)"),
        QStringLiteral("10:00:00.01 Relation 157 (TB_PS_DEPENDENTE) is ok"),
        QStringLiteral("10:00:00.01 Relation 158 (TB_PAIS)"),
        QStringLiteral("10:00:00.01 Error: Page 90 wrong type (expected data encountered index B-tree)"),
        QStringLiteral("10:00:00.01 Validation finished"),
    };
    const TDanosValidacao danos = TDanosValidacao::Le(relatorio);
    struct Caso {
        QString tabela;
        ContagemTabela antes;
        qint64 depois;
        std::optional<PerdaTabela> perda;
        QString texto;
    };
    const auto exata = [](const QString& t, qint64 a, qint64 d) {
        return PerdaTabela{t, a, d, CertezaPerda::Exata};
    };
    const auto peloMenos = [](const QString& t, qint64 a, qint64 d) {
        return PerdaTabela{t, a, d, CertezaPerda::PeloMenos};
    };
    const Caso casos[] = {
        // Data pages sound: the rows counted; the damaged index's keys are not.
        {"BENEFICIARIOS", {3000, {{"PK_BENEFICIARIOS", 2950}}}, 3000, std::nullopt, {}},
        // Data pages damaged: the sound primary key holds every row's key.
        {"TB_PS_TITULAR",
         {-1, {{"PK_TB_PS_TITULAR", 150}}},
         120,
         exata("TB_PS_TITULAR", 150, 120),
         "Titulares de plano de saúde: 30 de 150 registros perdidos"},
        // Orphans left out of the rebuilt file are lost rows too.
        {"TB_PS_DEPENDENTE",
         {300, {{"PK_TB_PS_DEPENDENTE", 300}}},
         240,
         exata("TB_PS_DEPENDENTE", 300, 240),
         "Dependentes de plano de saúde: 60 de 300 registros perdidos"},
        // The validation stopped inside the table: no count can be trusted.
        {"TB_PAIS",
         {200, {{"PK_TB_PAIS", 250}}},
         240,
         peloMenos("TB_PAIS", 250, 240),
         "Países: pelo menos 10 registros perdidos; o arquivo danificado tinha 250 ou mais, não foi "
         "possível "
         "saber quantos"},
        // Never reached by it: two counts that agree, or nothing to lean on.
        {"CODRET", {142, {{"PK_CODRET", 142}}}, 142, std::nullopt, {}},
        {"VERSAO",
         {1, {}},
         1,
         peloMenos("VERSAO", 1, 1),
         "Versão do arquivo: 1 registros recuperados; não foi possível saber quantos havia no arquivo "
         "danificado"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela.toStdString());
        const auto perdas = CalculaPerdas({{caso.tabela, caso.antes}}, danos, {{caso.tabela, caso.depois}});
        if (!caso.perda) {
            EXPECT_TRUE(perdas.empty()) << perdas.front().Texto().toStdString();
            continue;
        }
        ASSERT_EQ(perdas.size(), 1u);
        EXPECT_EQ(perdas[0].antes, caso.perda->antes);
        EXPECT_EQ(perdas[0].depois, caso.perda->depois);
        EXPECT_EQ(perdas[0].certeza, caso.perda->certeza);
        EXPECT_EQ(perdas[0].Texto(), caso.texto);
    }
    // A table the rebuilt file lacks lost every row.
    const auto semTabela = CalculaPerdas({{"TB_PS_DEPENDENTE", {300, {}}}}, danos, {});
    ASSERT_EQ(semTabela.size(), 1u);
    EXPECT_EQ(semTabela[0].Texto(),
              QStringLiteral("Dependentes de plano de saúde: 300 de 300 registros perdidos"));
}

namespace local_TReparoBancoTest {

// A declaration with beneficiaries and health-plan holders and dependants,
// its pages damaged the ways a power cut or a bad disk damages them; the
// repair runs as the program runs it, its engine steps in child processes.
class ReparoBancoDanosSlow : public ::testing::Test {
protected:
    static constexpr int kBeneficiarios = 2000;
    static constexpr int kTitulares = 120;
    TempHome home;
    QString f;
    QByteArray original;
    qint64 pagina = 0;
    std::map<QString, qint64> linhasOriginais;
    std::map<QString, qint64> sequenciasOriginais;

    void SetUp() override {
        f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        ASSERT_TRUE(test::criaBancoComPlanoDeSaude(f, kBeneficiarios, kTitulares));
        ASSERT_TRUE(test::modeloNaPastaDeDados());
        linhasOriginais = linhasPorTabela();
        sequenciasOriginais = sequencias();
        original = leReparo(f);
        pagina = quint8(original[16]) | (quint8(original[17]) << 8);
        ASSERT_GT(pagina, 0);
    }
    void TearDown() override { TServicoBancos::EmUso().FechaBancos(); }

    QList<QVariantList> consulta(const QString& sql) const {
        const auto l = test::linhasDoBanco(f, sql);
        TServicoBancos::EmUso().FechaBancos();
        return l;
    }
    qint64 valor(const QString& sql) const { return consulta(sql).value(0).value(0).toLongLong(); }
    // One statement per fact of every table (or sequence), in one attachment.
    std::map<QString, qint64> porNome(const QString& nomes, const QString& valorDe) const {
        QStringList partes;
        for (const auto& n : consulta(nomes))
            partes << QStringLiteral("SELECT CAST('%1' AS VARCHAR(63)), (%2) FROM RDB$DATABASE")
                          .arg(n.value(0).toString(), valorDe.arg(n.value(0).toString()));
        std::map<QString, qint64> r;
        for (const auto& l : consulta(partes.join(QStringLiteral(" UNION ALL "))))
            r[l.value(0).toString()] = l.value(1).toLongLong();
        return r;
    }
    std::map<QString, qint64> linhasPorTabela() const {
        return porNome(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"),
                       QStringLiteral("SELECT COUNT(*) FROM \"%1\""));
    }
    std::map<QString, qint64> sequencias() const {
        return porNome(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                                      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                       QStringLiteral("GEN_ID(\"%1\", 0)"));
    }
    // Pages of the original file of a type (5 data, 7 index) and table.
    QList<qint64> paginas(int tipo, const QString& tabela) const {
        const qint64 relacao =
            valor(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                      .arg(tabela));
        QList<qint64> r;
        const int deslocamento = tipo == 5 ? 20 : 28;
        for (qint64 p = 0; (p + 1) * pagina <= original.size(); ++p) {
            const char* pg = original.constData() + p * pagina;
            if (quint8(pg[0]) == tipo &&
                (quint8(pg[deslocamento]) | (quint8(pg[deslocamento + 1]) << 8)) == relacao)
                r << p;
        }
        return r;
    }
    QByteArray comPaginasViradas(const QList<qint64>& viradas) const {
        QByteArray d = original;
        for (qint64 p : viradas)
            for (qint64 i = p * pagina; i < (p + 1) * pagina; ++i)
                d[i] = char(~d[i]);
        return d;
    }

    struct Resultado {
        bool feito = false;
        QString causa;
        QStringList log;
        std::vector<PerdaTabela> perdas;
        QStringList textos; // what the user is told was lost
        qint64 nomesRefeitos = 0;
    };
    Resultado repara(const QByteArray& danificado) {
        gravaReparo(f, danificado);
        TPassosReparoProcesso passos(QStringLiteral(ZORV2013_PROGRAMA));
        Resultado r;
        TReparoBanco reparo(
            passos, [&](const QString& l) { r.log << l; }, [] { return false; });
        r.feito = reparo.Executa(kArquivoReparo);
        r.causa = reparo.Causa();
        r.perdas = reparo.PerdasPorTabela();
        r.textos = reparo.Perdas();
        r.nomesRefeitos = reparo.NomesRefeitos();
        return r;
    }

    // The rebuilt file is one the program can use, and no table lost more
    // rows than the report says.
    void confere(const char* caso, const Resultado& r) {
        EXPECT_EQ(valor(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")), 0);
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$INDEX_INACTIVE, 0) "
                                 "<> 0")),
            0);
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE D WHERE NOT EXISTS (SELECT 1 FROM "
                                 "TB_PS_TITULAR T WHERE T.TPT_ID = D.TPD_TPT_ID)")),
            0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR T WHERE NOT EXISTS (SELECT 1 FROM "
                                       "TB_PS_OPERADORA O WHERE O.TPO_ID = T.TPT_TPO_ID)")),
                  0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR T WHERE NOT EXISTS (SELECT 1 FROM "
                                       "BENEFICIARIOS B WHERE B.IN_PF_PJ = T.TPT_IN_PF_PJ AND B.NR_PF_PJ = "
                                       "T.TPT_NR_PF_PJ)")),
                  0);
        const QString procedures =
            QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
        EXPECT_EQ(valor(procedures),
                  test::linhasDoBanco(bancosEmCache().modelo, procedures).value(0).value(0).toLongLong());
        TServicoBancos::EmUso().FechaBancos();
        EXPECT_EQ(valor(QStringLiteral("SELECT ANO FROM VERSAO")), 2013);
        // New keys never take one the declaration used.
        const auto agoraSequencias = sequencias();
        for (const auto& [sequencia, v] : sequenciasOriginais)
            EXPECT_GE(agoraSequencias.contains(sequencia) ? agoraSequencias.at(sequencia) : -1, v)
                << sequencia.toStdString();
        const auto agora = linhasPorTabela();
        for (const auto& [tabela, antes] : linhasOriginais) {
            const qint64 perdidas = antes - (agora.contains(tabela) ? agora.at(tabela) : 0);
            const auto p =
                std::find_if(r.perdas.begin(), r.perdas.end(),
                             [&tabela = tabela](const PerdaTabela& x) { return x.tabela == tabela; });
            if (p == r.perdas.end()) {
                EXPECT_LE(perdidas, 0) << tabela.toStdString();
                continue;
            }
            // A name made again counts as lost: only its number came back.
            EXPECT_EQ(p->depois, agora.at(tabela) - (tabela == u"BENEFICIARIOS" ? r.nomesRefeitos : 0))
                << tabela.toStdString();
            // An exact count never tells of fewer lost rows than were lost;
            // the other says it does not know how many there were.
            if (p->certeza == CertezaPerda::Exata) {
                EXPECT_GE(p->antes - p->depois, perdidas) << tabela.toStdString();
            }
            EXPECT_FALSE(r.textos.filter(p->Texto()).isEmpty()) << p->Texto().toStdString();
            std::printf("[reparo] %s %s: perdidos %lld, relatados %s%lld\n", caso, qPrintable(tabela),
                        qlonglong(perdidas), p->certeza == CertezaPerda::Exata ? "" : "pelo menos ",
                        qlonglong(p->antes - p->depois));
        }
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files, QDir::Name),
                  (QStringList{kArquivoReparo, TServicoBancos::NomeModelo()}));
        // The window's words are the user's: no table by the engine's name,
        // no engine cause.
        static const QRegularExpression tabelaDoMotor(
            QStringLiteral("\\b(BENEFICIARIOS|TB_[A-Z_]+|RDB\\$\\w+)\\b"));
        for (const QString& l : r.log + r.textos)
            EXPECT_FALSE(tabelaDoMotor.match(l).hasMatch() || l.contains(QStringLiteral("Causa:")))
                << l.toStdString();
    }
    enum class Exigencia { Qualquer, Exata };
    Resultado reparaEConfere(const char* caso, const QByteArray& danificado, bool perdeLinhas,
                             Exigencia contagem = Exigencia::Qualquer) {
        SCOPED_TRACE(caso);
        const Resultado r = repara(danificado);
        EXPECT_TRUE(r.feito) << r.log.join('\n').toStdString();
        if (!r.feito)
            return r;
        confere(caso, r);
        EXPECT_EQ(!r.perdas.empty(), perdeLinhas) << r.log.join('\n').toStdString();
        // Nothing lost, nothing told; each table with rows lost named, the
        // names made again with the names lost.
        EXPECT_EQ(r.textos.size(), qsizetype(r.perdas.size())) << r.textos.join('\n').toStdString();
        const QStringList mantidos =
            r.textos.filter(QStringLiteral(" mantido(s) com o número e o nome em branco"));
        EXPECT_EQ(mantidos.size(), r.nomesRefeitos > 0 ? 1 : 0) << r.textos.join('\n').toStdString();
        for (const QString& l : mantidos)
            EXPECT_TRUE(
                l.startsWith(QStringLiteral("Nomes dos beneficiários: ")) &&
                l.contains(QStringLiteral(" %1 beneficiário(s) mantido(s)")
                               .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.nomesRefeitos))))
                << l.toStdString();
        if (contagem == Exigencia::Exata) {
            for (const PerdaTabela& p : r.perdas)
                EXPECT_EQ(p.certeza, CertezaPerda::Exata) << p.Texto().toStdString();
        }
        return r;
    }
};

} // namespace local_TReparoBancoTest

// Index pages; data pages whose loss leaves dependants without their holder
// (the restore leaves the file in maintenance mode with an inactive foreign
// key); a page of a system table (the restore stops on the metadata it lost);
// a file cut short. Each repair leaves a file the program can use, and tells
// of no fewer lost rows than were lost.
TEST_F(ReparoBancoDanosSlow, IndicesOuDadosDanificados) {
    const QList<qint64> dadosBeneficiarios = paginas(5, QStringLiteral("BENEFICIARIOS"));
    const QList<qint64> dadosTitulares = paginas(5, QStringLiteral("TB_PS_TITULAR"));
    const QList<qint64> indicesBeneficiarios = paginas(7, QStringLiteral("BENEFICIARIOS"));
    const QList<qint64> indicesTitulares = paginas(7, QStringLiteral("TB_PS_TITULAR"));
    ASSERT_GT(dadosBeneficiarios.size(), 20);
    ASSERT_FALSE(dadosTitulares.isEmpty());
    ASSERT_FALSE(indicesBeneficiarios.isEmpty());
    ASSERT_FALSE(indicesTitulares.isEmpty());
    reparaEConfere("indices", comPaginasViradas({indicesBeneficiarios.first(), indicesTitulares.first()}),
                   false);
    reparaEConfere("dados",
                   comPaginasViradas({dadosBeneficiarios[5], dadosBeneficiarios[15], dadosTitulares.first()}),
                   true);
    // The beneficiaries the holders name, and the holders' indexes: walking
    // those would bring the count down; the beneficiaries' own key counts
    // them, and the holders whose names were lost stay, with the number.
    reparaEConfere(
        "dados e indices",
        comPaginasViradas({dadosBeneficiarios.first(), indicesTitulares.first(), indicesTitulares.last()}),
        true, Exigencia::Exata);
}

// The same fixture as a suite of its own, so that both run side by side.
class ReparoBancoSistemaSlow : public ReparoBancoDanosSlow {};

TEST_F(ReparoBancoSistemaSlow, TabelaDoSistemaDanificadaOuArquivoCortado) {
    const QList<qint64> procedures = paginas(5, QStringLiteral("RDB$PROCEDURES"));
    const QList<qint64> dadosBeneficiarios = paginas(5, QStringLiteral("BENEFICIARIOS"));
    ASSERT_FALSE(procedures.isEmpty());
    ASSERT_GT(dadosBeneficiarios.size(), 20);
    reparaEConfere("sistema", comPaginasViradas({procedures.first()}), false);
    // The log tells the cut as such, and nothing after it says the pages were sound.
    const Resultado r = reparaEConfere(
        "truncado", original.left(dadosBeneficiarios[dadosBeneficiarios.size() / 2] * pagina), true);
    EXPECT_FALSE(r.log.filter(QStringLiteral("   o arquivo está incompleto (")).isEmpty())
        << r.log.join('\n').toStdString();
    EXPECT_TRUE(r.log.filter(QStringLiteral("não encontrou erros")).isEmpty())
        << r.log.join('\n').toStdString();
}

// Damage the engine's own tools cannot read past: the user is told, in
// Portuguese, what happened and what to do, then the engine's own words;
// the file stays as it was.
TEST_F(ReparoBancoDanosSlow, SemNadaLegivelDizOQueFazerEGuardaOOriginal) {
    const QByteArray cortado = original.left(original.size() * 60 / 100 / pagina * pagina);
    const Resultado r = repara(cortado);
    EXPECT_FALSE(r.feito);
    // What the engine's words mean, when it can be told, comes between.
    const QString lead = QStringLiteral("Não foi possível ler os dados que restam no arquivo danificado. ");
    const QString oQueFazer =
        QStringLiteral("O arquivo da declaração não foi alterado. Se o programa não conseguir abrir a "
                       "declaração, restaure a "
                       "última cópia de segurança ou importe os dados novamente. Causa: ");
    EXPECT_TRUE(r.causa.startsWith(lead)) << r.causa.toStdString();
    const qsizetype causa = r.causa.indexOf(oQueFazer);
    ASSERT_GE(causa, lead.size()) << r.causa.toStdString();
    EXPECT_GT(r.causa.size(), causa + oQueFazer.size() + 10) << "the engine's cause";
    EXPECT_EQ(r.log.last(), QStringLiteral("   ... ") + r.causa);
    EXPECT_TRUE(leReparo(f) == cortado);
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
}

// A step whose process died: in the mend it ends the run (its usual errors
// do not); in the count of the damaged copy the rows are counted again
// without keys, on a fresh copy, and the losses told as "at least"; only
// when that dies too are the rows before unknown.
TEST(ReparoBanco, QuedaDoMotorNumPasso) {
    struct PassosQueCaem : PassosFalsos {
        QString caiEm;
        int quedasNaContagem = 0;
        QList<QStringList> contagens; // the tables whose keys each count walked
        QStringList copias;
        void Copia(const QString& de, const QString& para) override {
            copias << QFileInfo(para).fileName();
            PassosFalsos::Copia(de, para);
        }
        void Conserta(const QString& banco, const fb::LineSink& s) override {
            if (caiEm == "Conserta")
                throw FalhaGraveReparo("o motor caiu");
            PassosFalsos::Conserta(banco, s);
        }
        void Valida(const QString& banco, const fb::LineSink& s) override {
            // The damaged copy: a data page of BENEFICIARIOS, an index of TB_PS_TITULAR.
            if (banco.endsWith(".CONTA.FDB")) {
                for (const char* l : {"Relation 133 (BENEFICIARIOS)",
                                      "Error: Page 913 wrong type (expected data encountered unknown (250))",
                                      "Relation 133 (BENEFICIARIOS) : 1 ERRORS found",
                                      "Relation 156 (TB_PS_TITULAR)", "Index 1 (PK_TB_PS_TITULAR)",
                                      "Error: Index 1 is corrupt on page 916 level 0 at offset 0.",
                                      "Relation 156 (TB_PS_TITULAR) : 1 ERRORS found"})
                    s(QString::fromLatin1(l));
                return;
            }
            PassosFalsos::Valida(banco, s);
        }
        std::optional<Contagem> Conta(const QString&, const QStringList& chavesDe) override {
            contagens << chavesDe;
            if (contagens.size() <= quedasNaContagem)
                throw FalhaGraveReparo("o motor caiu");
            return Contagem{{QStringLiteral("BENEFICIARIOS"), ContagemTabela{7, {}}}};
        }
    };
    const struct {
        const char* caiEm;
        int quedasNaContagem;
        QStringList perdas;
    } casos[] = {
        {"Conserta", 0, {}},
        {"Conta",
         1,
         {QStringLiteral("Nomes dos beneficiários: 7 registros recuperados; não foi possível saber quantos "
                         "havia no arquivo danificado")}},
        {"Conta", 2, {QStringLiteral("não foi possível contar os registros do arquivo danificado")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.caiEm << caso.quedasNaContagem);
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosQueCaem passos;
        passos.caiEm = QString::fromLatin1(caso.caiEm);
        passos.quedasNaContagem = caso.quedasNaContagem;
        QStringList log;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [] { return false; });
        const bool feito = reparo.Executa(kArquivoReparo);
        if (passos.caiEm == "Conserta") {
            EXPECT_FALSE(feito);
            EXPECT_EQ(reparo.Causa(), QStringLiteral("o motor caiu"));
            EXPECT_FALSE(log.contains("Iniciando Cópia"));
            EXPECT_EQ(leReparo(f), "original");
        } else {
            EXPECT_TRUE(feito) << log.join('\n').toStdString();
            EXPECT_EQ(leReparo(f), "rebuilt");
            EXPECT_EQ(reparo.Perdas(), caso.perdas);
            // Only the indexes the validation found sound are walked; the
            // count again walks none, on a copy of its own.
            ASSERT_GE(passos.contagens.size(), 2);
            EXPECT_EQ(passos.contagens[0], QStringList{QStringLiteral("BENEFICIARIOS")});
            EXPECT_EQ(passos.contagens[1], QStringList{});
            EXPECT_EQ(passos.copias.filter(".CONTA.FDB").size(), 2);
        }
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    }
}

// A restored file that is not whole gives its rows to a fresh copy of the
// template: the log says why and what the copy refused, a column the
// template has and the restored file lost is told after the rows lost, and
// the declaration's file becomes that copy only when the copy is whole.
TEST(ReparoBanco, RestauradoIncompletoPassaParaUmBancoNovo) {
    struct PassosComModelo : PassosFalsos {
        QString modelo;
        bool restauracaoParaNoMeio = false;
        bool conferenciaFalha = false;
        EstadoBanco restaurado, novo;
        void Restaura(const QString& copia, const QString& banco, const fb::LineSink& s) override {
            PassosFalsos::Restaura(copia, banco, s);
            if (restauracaoParaNoMeio)
                throw std::runtime_error("restore stopped");
        }
        QString Modelo() override { return modelo; }
        EstadoBanco Confere(const QString& banco, const QString& m) override {
            EXPECT_EQ(m, modelo);
            if (banco.endsWith(".NOVO.FDB"))
                return novo;
            if (conferenciaFalha)
                throw std::runtime_error("cannot check");
            return restaurado;
        }
        std::map<QString, qint64> Transfere(const QString& origem, const QString& destino,
                                            const LinhasServico& s) override {
            EXPECT_EQ(leReparo(origem), "rebuilt");
            EXPECT_EQ(leReparo(destino), "template");
            s(QStringLiteral("   transferindo ..."));
            gravaReparo(destino, "transferred");
            return {{QStringLiteral("BENEFICIARIOS"), 3}};
        }
        std::optional<Contagem> Conta(const QString& banco, const QStringList&) override {
            return Contagem{
                {QStringLiteral("BENEFICIARIOS"), ContagemTabela{banco.endsWith(".CONTA.FDB") ? 7 : 5, {}}}};
        }
    };
    const QString colunaPerdida = QStringLiteral(
        "Rendimentos e retenções dos beneficiários: a coluna VALOR foi perdida; os valores dela "
        "não puderam ser recuperados");
    const QString semReparo =
        QStringLiteral("O arquivo da declaração não foi alterado. Se o programa não conseguir abrir a "
                       "declaração, restaure a última cópia de segurança ou importe os dados novamente.");
    const struct {
        const char* nome;
        bool restauracaoParaNoMeio;
        bool conferenciaFalha;
        QStringList faltam;
        bool novoOnline;
        QString problema; // empty: the restored file is used as it is
        QString causa;    // empty: the file is replaced
    } casos[] = {
        {"inteiro", false, false, {}, true, {}, {}},
        {"coluna perdida",
         false,
         false,
         {QStringLiteral("coluna ZORV_ITENS.VALOR"), QStringLiteral("procedure SP_TOTAIS")},
         true,
         QStringLiteral("2 definição(ões) do banco modelo (tabelas, colunas ou procedimentos) faltam nele"),
         {}},
        {"restauração parada",
         true,
         false,
         {},
         true,
         QStringLiteral("a restauração parou antes do fim, numa parte danificada"),
         {}},
        {"conferência falha",
         false,
         true,
         {},
         true,
         QStringLiteral("o banco restaurado não pôde ser conferido"),
         {}},
        {"banco novo incompleto",
         true,
         false,
         {},
         false,
         QStringLiteral("a restauração parou antes do fim, numa parte danificada"),
         QStringLiteral("O banco de dados reconstruído ficou incompleto (ficou fechado para manutenção). ") +
             semReparo},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosComModelo passos;
        passos.modelo = QDir(home.path()).filePath(QStringLiteral("modelo.FDB"));
        gravaReparo(passos.modelo, "template");
        passos.restauracaoParaNoMeio = caso.restauracaoParaNoMeio;
        passos.conferenciaFalha = caso.conferenciaFalha;
        passos.restaurado.faltam = caso.faltam;
        passos.novo.online = caso.novoOnline;
        QStringList log;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [] { return false; });
        const bool feito = reparo.Executa(kArquivoReparo);
        const QString motivo = log.join('\n');
        const QStringList novoBanco = log.filter(QStringLiteral("banco novo"));
        if (caso.problema.isEmpty()) {
            EXPECT_EQ(novoBanco, QStringList{}) << motivo.toStdString();
        } else {
            EXPECT_EQ(novoBanco,
                      QStringList{QStringLiteral("   O banco restaurado ficou incompleto (%1); os dados "
                                                 "recuperados serão copiados para um banco novo.")
                                      .arg(caso.problema)})
                << motivo.toStdString();
            EXPECT_EQ(log.filter(QStringLiteral("descartados")),
                      QStringList{QStringLiteral("   Nomes dos beneficiários: 3 registros descartados (sem o "
                                                 "registro a que pertencem ou repetidos)")});
            EXPECT_TRUE(log.contains(QStringLiteral("   transferindo ...")));
        }
        if (!caso.causa.isEmpty()) {
            EXPECT_FALSE(feito);
            EXPECT_EQ(reparo.Causa(), caso.causa);
            EXPECT_EQ(log.last(), QStringLiteral("   ... ") + caso.causa);
            EXPECT_EQ(leReparo(f), "original");
            EXPECT_EQ(reparo.Perdas(), QStringList{});
            EXPECT_TRUE(reparo.PerdasPorTabela().empty());
        } else {
            ASSERT_TRUE(feito) << motivo.toStdString();
            EXPECT_EQ(leReparo(f), caso.problema.isEmpty() ? "rebuilt" : "transferred");
            // The rows lost first, then the column.
            ASSERT_EQ(reparo.PerdasPorTabela().size(), 1u);
            const PerdaTabela& nomes = reparo.PerdasPorTabela().front();
            EXPECT_EQ(nomes.tabela, QStringLiteral("BENEFICIARIOS"));
            EXPECT_EQ(nomes.antes, 7);
            EXPECT_EQ(nomes.depois, 5);
            QStringList perdas{nomes.Texto()};
            if (!caso.faltam.isEmpty())
                perdas << colunaPerdida;
            EXPECT_EQ(reparo.Perdas(), perdas);
            QStringList contados;
            for (const QString& l : perdas)
                contados << QStringLiteral("   ") + l;
            EXPECT_EQ(log.mid(log.size() - perdas.size() - 1),
                      contados + QStringList{QStringLiteral("... concluída !")});
        }
        EXPECT_EQ(leReparo(passos.modelo), "template");
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    }
}

namespace local_TReparoBancoTest {

// Rows of the tables a beneficiary's amounts live in, as text.
QStringList valoresDosBeneficiarios(const QString& banco) {
    QStringList linhas;
    for (const char* tabela : {"ZORV_ITENS", "JUDICIAIS", "ISENTOS", "RRA_ITEM", "TB_PS_OPERADORA",
                               "TB_PS_TITULAR", "TB_PS_DEPENDENTE"})
        for (const QVariantList& l :
             test::linhasDoBanco(banco, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)))) {
            QStringList campos;
            for (const QVariant& v : l)
                campos << v.toString();
            linhas << QLatin1String(tabela) + u'|' + campos.join(u'|');
        }
    TServicoBancos::EmUso().FechaBancos();
    linhas.sort();
    return linhas;
}

// The declaration written for delivery, and its own import's analysis of
// the file: the writer's refusal, or the analysis log when it refused lines.
struct Entrega {
    QString recusa;
    int errosImportacao = -1;
    QString logImportacao;
};

Entrega entrega(const QString& banco, const QString& pasta) {
    Entrega e;
    TfoGravacao gravacao;
    gravacao.SetAnoCalendario(2012);
    gravacao.SetTipo(QStringLiteral("O"));
    gravacao.SetArquivoBanco(banco);
    gravacao.SetUf(QStringLiteral("DF"));
    // The writer asks before replacing a file of the name.
    QString saida = QDir(pasta).filePath(QStringLiteral("saida.DEC"));
    QFile::remove(saida);
    if (gravacao.GravaDeclaracao(saida, false) != 0 || gravacao.ErroGravacao() || !QFileInfo::exists(saida)) {
        e.recusa = gravacao.TextoErro();
        return e;
    }
    test::ConsultasSemente consultas(banco);
    TArquivoDados estado;
    estado.SetConsultas(&consultas);
    const QString log = QDir(pasta).filePath(QStringLiteral("dec.log"));
    if (!estado.AbreLog(log) || !test::AnalisaArquivoCompleto(saida, estado))
        return e;
    estado.FechaLog();
    e.errosImportacao = int(estado.QtdErros);
    QFile l(log);
    if (l.open(QIODevice::ReadOnly))
        e.logImportacao = cp1252::decode(l.readAll());
    TServicoBancos::EmUso().FechaBancos();
    return e;
}

// No text for the user names a table by the engine's name.
void semNomesDeTabela(const QString& texto) {
    static const QRegularExpression tabela(
        QStringLiteral("\\b(BENEFICIARIOS|ZORV_ITENS|RRA_ITEM|INFOCOMPS|TB_[A-Z_]+|JUDICIAIS|ISENTOS)\\b"));
    EXPECT_FALSE(tabela.match(texto).hasMatch()) << texto.toStdString();
}

} // namespace local_TReparoBancoTest

// A repair whose rebuilt file lost names rows (here taken away before it
// runs, as a damaged page takes them): each name is made again with the
// number, so every item, RRA entry and health-plan holder or dependant that names it
// stays with all its amounts; the report counts the names, the writer asks
// for them, and once typed the declaration is written and its own import
// takes it whole.
TEST(ReparoBanco, NomesPerdidosRefeitosComONumeroEOsValoresFicam) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    test::copiaModeloGravacao(f);
    test::executaSql(f, test::sementeEmpresa());
    ASSERT_TRUE(test::modeloNaPastaDeDados());
    const QStringList valores = valoresDosBeneficiarios(f);
    ASSERT_GE(valores.filter(QStringLiteral("111222333")).size(), 7);
    // Ana (items 4, 6, 7 and 9, both RRA entries, the holder), her dependant
    // with a CPF and the RRA lawyer.
    const QString perdidos = QStringLiteral("('111222333', '222333444', '555666777')");
    test::executaSql(f, {QStringLiteral("DELETE FROM BENEFICIARIOS WHERE NR_PF_PJ IN %1").arg(perdidos)});
    TServicoBancos::EmUso().FechaBancos();

    TPassosReparoFirebird passos;
    QStringList log;
    TReparoBanco reparo(
        passos, [&](const QString& l) { log << l; }, [] { return false; });
    // The declarant the seed's header names, as its catalogue row would.
    ASSERT_TRUE(reparo.Executa(kArquivoReparo,
                               TEsperadoBanco::Declaracao(QStringLiteral("2"), QStringLiteral("112223330001"),
                                                          QStringLiteral("2012"))))
        << log.join('\n').toStdString();

    EXPECT_EQ(valoresDosBeneficiarios(f), valores);
    EXPECT_EQ(
        test::linhasDoBanco(f, QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM BENEFICIARIOS "
                                              "WHERE NR_PF_PJ IN %1 ORDER BY 2")
                                   .arg(perdidos)),
        (QList<QVariantList>{{"1", "111222333", ""}, {"1", "222333444", ""}, {"1", "555666777", ""}}));
    TServicoBancos::EmUso().FechaBancos();
    // The file had lost them before the repair counted its rows: no table
    // lost a row in the repair, and the names are told.
    EXPECT_EQ(reparo.NomesRefeitos(), 3);
    EXPECT_TRUE(reparo.PerdasPorTabela().empty());
    EXPECT_EQ(reparo.Perdas(), QStringList{QStringLiteral(
                                   "Nomes dos beneficiários: 3 beneficiário(s) mantido(s) com o número e o "
                                   "nome em branco, com todos os seus valores: informe os nomes (a "
                                   "verificação de pendências aponta cada um)")});
    semNomesDeTabela(reparo.TextoPerdas());
    semNomesDeTabela(log.join(u'\n'));
    // Nothing removed: the totals stand.
    EXPECT_TRUE(log.filter(QStringLiteral("retirado")).isEmpty()) << log.join('\n').toStdString();

    // The name is asked for before the file is written.
    const Entrega semNome = entrega(f, home.path());
    EXPECT_FALSE(semNome.recusa.isEmpty());
    test::executaSql(
        f, {QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'Ana Souza' WHERE NR_PF_PJ = "
                           "'111222333'"),
            QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'Dependente Com Cpf' WHERE NR_PF_PJ = "
                           "'222333444'"),
            QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'Advogado Silva' WHERE NR_PF_PJ = "
                           "'555666777'")});
    TServicoBancos::EmUso().FechaBancos();
    const Entrega comNomes = entrega(f, home.path());
    ASSERT_TRUE(comNomes.recusa.isEmpty()) << comNomes.recusa.toStdString();
    EXPECT_EQ(comNomes.errosImportacao, 0) << comNomes.logImportacao.toStdString();
}

// A repair whose rebuilt file lost a beneficiary's items with the name: the
// complementary information of that person (and the other additions to
// its statement) has nothing left to belong to and goes, counted, so the
// declaration file holds no complementary-information line its own import
// refuses for want of the beneficiaries.
TEST(ReparoBanco, InformacoesDeBeneficiarioPerdidoSaemEAImportacaoAceita) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    test::copiaModeloGravacao(f);
    test::executaSql(f, test::sementePessoa());
    test::executaSql(
        f,
        {QStringLiteral("INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('1', '111222333', "
                        "'Plano de saude pago pela fonte')"),
         QStringLiteral("INSERT INTO COMPROVS_PF (NR_PF, Q2NT) VALUES ('111222333', 'Natureza')"),
         // The company keeps its item: its addition stays.
         QStringLiteral("INSERT INTO COMPROVS_PJ_COMPL (NR_PJ, INFO_COMPL) VALUES ('223334440001', 'x')")});
    ASSERT_TRUE(test::modeloNaPastaDeDados());
    // Ana's only item and her name, as a damaged page takes them.
    test::executaSql(f, {QStringLiteral("DELETE FROM ZORV_ITENS WHERE E_NR_PF_PJ = '111222333'"),
                         QStringLiteral("DELETE FROM BENEFICIARIOS WHERE NR_PF_PJ = '111222333'")});
    TServicoBancos::EmUso().FechaBancos();
    const Entrega antes = entrega(f, home.path());
    ASSERT_TRUE(antes.recusa.isEmpty()) << antes.recusa.toStdString();
    EXPECT_TRUE(antes.logImportacao.contains(QStringLiteral("Registro INF sem beneficiários declarados")))
        << antes.logImportacao.toStdString();

    TPassosReparoFirebird passos;
    QStringList log;
    TReparoBanco reparo(
        passos, [&](const QString& l) { log << l; }, [] { return false; });
    ASSERT_TRUE(reparo.Executa(kArquivoReparo)) << log.join('\n').toStdString();
    const auto conta = [&f](const char* tabela) {
        const auto l =
            test::linhasDoBanco(f, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
        TServicoBancos::EmUso().FechaBancos();
        return l.value(0).value(0).toLongLong();
    };
    EXPECT_EQ(conta("INFOCOMPS"), 0);
    EXPECT_EQ(conta("COMPROVS_PF"), 0);
    EXPECT_EQ(conta("COMPROVS_PJ_COMPL"), 1);
    EXPECT_EQ(conta("ZORV_ITENS"), 1);
    EXPECT_EQ(reparo.NomesRefeitos(), 0);
    EXPECT_TRUE(
        log.contains(QStringLiteral("   Informações complementares: 1 registro(s) retirado(s) porque o "
                                    "registro a que pertenciam foi perdido")))
        << log.join('\n').toStdString();
    semNomesDeTabela(log.join(u'\n'));

    const Entrega depois = entrega(f, home.path());
    ASSERT_TRUE(depois.recusa.isEmpty()) << depois.recusa.toStdString();
    EXPECT_EQ(depois.errosImportacao, 0) << depois.logImportacao.toStdString();
    EXPECT_FALSE(depois.logImportacao.contains(QStringLiteral("Registro INF")))
        << depois.logImportacao.toStdString();
}

// A declaration left in the engine's read-only mode, which the program cannot
// open: the repair the opening sends the user to gives it back writable.
TEST(ReparoBanco, ArquivoSomenteLeituraVoltaGravavel) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    test::copiaModeloGravacao(f);
    test::executaSql(f, test::sementePessoa());
    ASSERT_TRUE(test::modeloNaPastaDeDados());
    TServicoBancos::EmUso().FechaBancos();
    {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        QByteArray cabecalho = arquivo.read(64);
        cabecalho[42] = char(cabecalho[42] | 0x20);
        arquivo.seek(0);
        arquivo.write(cabecalho);
    }
    ASSERT_EQ(TExameArquivoBanco::Examina(f).Resultado(), TExameArquivoBanco::Situacao::SomenteLeitura);

    TPassosReparoFirebird passos;
    QStringList log;
    TReparoBanco reparo(
        passos, [&](const QString& l) { log << l; }, [] { return false; });
    ASSERT_TRUE(reparo.Executa(kArquivoReparo)) << log.join('\n').toStdString();
    EXPECT_EQ(TExameArquivoBanco::Examina(f).Resultado(), TExameArquivoBanco::Situacao::Normal);
    test::executaSql(f, {QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'ANA SOUZA'")});
    EXPECT_TRUE(reparo.Perdas().isEmpty()) << reparo.Perdas().join('\n').toStdString();
}

// A rebuilt file that is not the declaration the damaged one was (a table
// the damaged file had is gone, or its header names another declarant) never
// takes its place: no "concluída" with rows missing that no loss line tells.
TEST(ReparoBanco, ReconstruidoQueNaoEADeclaracaoNaoSubstituiOArquivo) {
    struct PassosIdentificados : PassosFalsos {
        bool semTabela = false;
        QString nrPfPjReconstruido = QStringLiteral("123456789");
        std::optional<Contagem> Conta(const QString& banco, const QStringList&) override {
            Contagem c{{QStringLiteral("BENEFICIARIOS"), ContagemTabela{4, {}}}};
            if (banco.endsWith(".CONTA.FDB") || !semTabela)
                c[QStringLiteral("ZORV_ITENS")] = ContagemTabela{6, {}};
            return c;
        }
        std::optional<TIdentidadeBanco> Identifica(const QString& banco) override {
            TIdentidadeBanco id;
            id.tipo = TIdentidadeBanco::Tipo::Declaracao;
            id.temVersao = true;
            id.ano = 2013;
            id.versao = 120;
            id.cabecalhos = 1;
            id.inPfPj = QStringLiteral("1");
            id.nrPfPj = banco.endsWith(".CONTA.FDB") ? QStringLiteral("123456789") : nrPfPjReconstruido;
            id.anRetenca = QStringLiteral("2012");
            return id;
        }
    };
    const struct {
        const char* nome;
        bool semTabela;
        QString nrPfPjReconstruido;
        QString causa;
    } casos[] = {
        {"inteiro", false, QStringLiteral("123456789"), {}},
        {"sem uma tabela", true, QStringLiteral("123456789"), QStringLiteral("não tem a tabela ZORV_ITENS")},
        {"outro declarante", false, QStringLiteral("987654321"), QStringLiteral("outro declarante")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosIdentificados passos;
        passos.semTabela = caso.semTabela;
        passos.nrPfPjReconstruido = caso.nrPfPjReconstruido;
        bool parar = false;
        QStringList log;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [&] { return parar; });
        const bool feito = reparo.Executa(kArquivoReparo);
        EXPECT_EQ(feito, caso.causa.isEmpty()) << log.join('\n').toStdString();
        EXPECT_EQ(leReparo(f), caso.causa.isEmpty() ? QByteArray("rebuilt") : QByteArray("original"));
        EXPECT_TRUE(reparo.Causa().contains(caso.causa)) << reparo.Causa().toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("... concluída !")), caso.causa.isEmpty());
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    }
}

// A declaration that lost only its header row: the rebuilt file gets it back
// from the catalogue's record of the declaration (what the catalogue does
// not keep is said, to be checked) and opens; with no such record the repair
// refuses and the file stays as it was.
TEST(ReparoBanco, CabecalhoPerdidoRefeitoDoCatalogoOuRecusado) {
    TempHome home;
    test::copiaBancosFaltantes(folders::dataFolder());
    const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
    test::copiaModeloGravacao(f);
    test::executaSql(f, test::sementeEmpresa());
    test::executaSql(f, {QStringLiteral("DELETE FROM ZORVS")});
    TServicoBancos::EmUso().FechaBancos();
    const TEsperadoBanco esperado = TEsperadoBanco::Declaracao(
        QStringLiteral("2"), QStringLiteral("112223330001"), QStringLiteral("2012"));
    const auto repara = [&](QStringList& log) {
        TPassosReparoProcesso passos;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [] { return false; });
        const bool feito = reparo.Executa(kArquivoReparo, esperado);
        TServicoBancos::EmUso().FechaBancos();
        return std::pair{feito, feito ? reparo.TextoPerdas() : reparo.Causa()};
    };

    const QByteArray semCabecalho = leReparo(f);
    QStringList log;
    const auto [recusado, causa] = repara(log);
    EXPECT_FALSE(recusado) << log.join('\n').toStdString();
    EXPECT_TRUE(causa.contains(QStringLiteral("não contém o cabeçalho da declaração")))
        << causa.toStdString();
    EXPECT_TRUE(leReparo(f) == semCabecalho) << "a refused repair changed the file";

    test::executaSql(
        QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo()),
        {QStringLiteral("INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                        "IN_RETIFIC, ARQUIVO) VALUES (7, '2', '112223330001', '2012', "
                        "'EMPRESA DO CATALOGO', 'O', '%1')")
             .arg(kArquivoReparo)});
    TServicoBancos::EmUso().FechaBancos();
    log.clear();
    const auto [feito, perdas] = repara(log);
    ASSERT_TRUE(feito) << log.join('\n').toStdString();
    EXPECT_TRUE(perdas.contains(QStringLiteral("refeitos com o registro da declaração no catálogo")))
        << perdas.toStdString();
    EXPECT_TRUE(perdas.contains(QStringLiteral("confira-os na ficha do declarante"))) << perdas.toStdString();
    // The opening's door takes it, from its seal: no validation again.
    int conferencias = 0;
    const auto anterior = TPortaArquivos::SetConferencia([&conferencias](const QString& caminho) {
        ++conferencias;
        return TPortaArquivos::ConfereEmProcessoFilho(caminho);
    });
    const TVereditoArquivo v = TPortaArquivos::ConfereArquivo(f, esperado);
    TPortaArquivos::SetConferencia(anterior);
    EXPECT_TRUE(v.aceito) << v.causa.toStdString();
    EXPECT_EQ(conferencias, 0);
    EXPECT_EQ(test::linhasDoBanco(
                  f, QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR FROM ZORVS")),
              (QList<QVariantList>{{"2", "112223330001", "2012", "EMPRESA DO CATALOGO"}}));
    TServicoBancos::EmUso().FechaBancos();
}
