#include "shell/TReparoBanco.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "persistence/TColecao.h"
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

using namespace zorv;
using namespace zorv::test;

namespace {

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

} // namespace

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
                                          "   validando estrutura de páginas ...", "Iniciando Cópia",
                                          "Iniciando Restauração", "... concluída !"}));
    // The validation's own lines, about the working copy of this run.
    EXPECT_EQ(e.log
                  .filter(QRegularExpression(
                      QStringLiteral("^Valida linha 0 de ZORV2013123456789092012\\.\\d+\\.\\d+\\.FDB$")))
                  .size(),
              1)
        << e.log.join('\n').toStdString();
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
// on, since the backup is what saves the rows.
TEST(ReparoBanco, DanosAchadosPeloConsertoNaoParamAReconstrucao) {
    for (const QString& passo : {QStringLiteral("Conserta"), QStringLiteral("Valida")}) {
        SCOPED_TRACE(passo.toStdString());
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosFalsos passos;
        passos.falhaEm = passo;
        const Execucao e = executa(passos);
        EXPECT_TRUE(e.feito) << e.log.join('\n').toStdString();
        EXPECT_EQ(leReparo(f), "rebuilt");
        EXPECT_EQ(e.log.filter(QStringLiteral("encontrou danos no arquivo: falha em ") + passo).size(), 1);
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

namespace {

// A declaration of the template with many beneficiaries, damaged on disk the
// ways a power cut or a bad disk damages one.
class ReparoBancoRealSlow : public ::testing::Test {
protected:
    static constexpr int kBeneficiarios = 6000;
    TempHome home;
    QString f;
    qint64 paginaTamanho = 0;

    void SetUp() override {
        f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        ASSERT_TRUE(test::criaBancoComBeneficiarios(f, kBeneficiarios));
    }
    void TearDown() override { TColecao::FechaBancos(); }

    QVariant valor(const QString& sql) const {
        const auto l = test::linhasDoBanco(f, sql);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }
    // Pages of the file of a type (5 data, 7 index) and relation.
    QList<qint64> paginas(const QByteArray& bytes, int tipo, int relacao) const {
        QList<qint64> r;
        const int deslocamento = tipo == 5 ? 20 : 28;
        for (qint64 p = 0; (p + 1) * paginaTamanho <= bytes.size(); ++p) {
            const char* pg = bytes.constData() + p * paginaTamanho;
            const int rel = quint8(pg[deslocamento]) | (quint8(pg[deslocamento + 1]) << 8);
            if (quint8(pg[0]) == tipo && rel == relacao)
                r << p;
        }
        return r;
    }
    Execucao repara() {
        TPassosReparoFirebird passos;
        Execucao e;
        TReparoBanco reparo(
            passos, [&](const QString& l) { e.log << l; }, [] { return false; });
        e.feito = reparo.Executa(kArquivoReparo);
        perdas = reparo.Perdas();
        return e;
    }
    QStringList perdas;
};

} // namespace

// The engine's own way keeps what a damaged file still holds, and the user
// is told, table by table, how many rows were lost.
TEST_F(ReparoBancoRealSlow, GuardaOQueOArquivoDanificadoAindaTemEDizOQueSePerdeu) {
    const int relacao = valor(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS "
                                             "WHERE RDB$RELATION_NAME = 'BENEFICIARIOS'"))
                            .toInt();
    TColecao::FechaBancos();
    const QByteArray original = leReparo(f);
    paginaTamanho = quint8(original[16]) | (quint8(original[17]) << 8);
    ASSERT_GT(paginaTamanho, 0);
    const QList<qint64> dados = paginas(original, 5, relacao);
    const QList<qint64> indices = paginas(original, 7, relacao);
    ASSERT_GT(dados.size(), 40);
    ASSERT_GE(indices.size(), 1);

    struct Caso {
        const char* nome;
        QList<qint64> viradas; // pages whose bits are all flipped
        qint64 tamanho;        // the file cut at this size (0: whole)
        bool contagemAntes;    // the rows before can still be counted
        bool recuperavel;      // the engine's tools can read what is left
    };
    const auto corte = [&](int porcento) {
        return original.size() * porcento / 100 / paginaTamanho * paginaTamanho;
    };
    const Caso casos[] = {
        {"paginas de dados", {dados[10], dados[20], dados[30]}, 0, true, true},
        {"dados e indice", {dados[12], dados[25], indices.last()}, 0, false, true},
        {"truncado", {}, corte(90), false, true},
        // Cut before the pages that describe the tables: nothing can be read.
        {"truncado demais", {}, corte(60), false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QByteArray danificado = original;
        for (qint64 p : caso.viradas)
            for (qint64 i = p * paginaTamanho; i < (p + 1) * paginaTamanho; ++i)
                danificado[i] = char(~danificado[i]);
        if (caso.tamanho > 0)
            danificado.truncate(caso.tamanho);
        gravaReparo(f, danificado);

        const Execucao e = repara();
        if (!caso.recuperavel) {
            EXPECT_FALSE(e.feito);
            EXPECT_TRUE(e.log.last().startsWith(QStringLiteral(
                "   ... Não foi possível copiar os dados que restam no arquivo danificado. Causa: ")))
                << e.log.last().toStdString();
            EXPECT_EQ(leReparo(f), danificado); // the original stays as it was
            EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
            continue;
        }
        ASSERT_TRUE(e.feito) << e.log.join('\n').toStdString();
        const qint64 restam = valor(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS")).toLongLong();
        TColecao::FechaBancos();
        EXPECT_LT(restam, kBeneficiarios);
        EXPECT_GT(restam, caso.tamanho > 0 ? 0 : kBeneficiarios - 300) << restam;
        const QString linha = perdas.filter(QStringLiteral("BENEFICIARIOS:")).value(0);
        if (caso.contagemAntes)
            EXPECT_EQ(
                linha,
                QStringLiteral("BENEFICIARIOS: %1 de %2 registros perdidos")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kBeneficiarios - restam),
                         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kBeneficiarios)));
        else
            EXPECT_TRUE(
                linha.startsWith(QStringLiteral("BENEFICIARIOS: %1 registros recuperados")
                                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(restam))) ||
                linha.contains(QStringLiteral("de 6.000 registros perdidos")))
                << perdas.join('\n').toStdString();
        // The damage reached no other table.
        if (caso.tamanho == 0) {
            EXPECT_EQ(perdas.size(), 1) << perdas.join('\n').toStdString();
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT ANO FROM VERSAO")).toInt(), 2013);
        TColecao::FechaBancos();
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files), QStringList{kArquivoReparo});
    }
}

// A step whose process died: in the mend it ends the run (its usual errors
// do not); in the count of the damaged copy it only leaves the rows before unknown.
TEST(ReparoBanco, QuedaDoMotorNumPasso) {
    struct PassosQueCaem : PassosFalsos {
        QString caiEm;
        int contagens = 0;
        void Conserta(const QString& banco, const fb::LineSink& s) override {
            if (caiEm == "Conserta")
                throw FalhaGraveReparo("o motor caiu");
            PassosFalsos::Conserta(banco, s);
        }
        std::optional<std::map<QString, qint64>> Conta(const QString&) override {
            if (caiEm == "Conta" && ++contagens == 1)
                throw FalhaGraveReparo("o motor caiu");
            return std::map<QString, qint64>{{QStringLiteral("BENEFICIARIOS"), 7}};
        }
    };
    for (const QString& caiEm : {QStringLiteral("Conserta"), QStringLiteral("Conta")}) {
        SCOPED_TRACE(caiEm.toStdString());
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivoReparo);
        gravaReparo(f, "original");
        PassosQueCaem passos;
        passos.caiEm = caiEm;
        QStringList log;
        TReparoBanco reparo(
            passos, [&](const QString& l) { log << l; }, [] { return false; });
        const bool feito = reparo.Executa(kArquivoReparo);
        if (caiEm == "Conserta") {
            EXPECT_FALSE(feito);
            EXPECT_EQ(reparo.Causa(), QStringLiteral("o motor caiu"));
            EXPECT_FALSE(log.contains("Iniciando Cópia"));
            EXPECT_EQ(leReparo(f), "original");
        } else {
            EXPECT_TRUE(feito) << log.join('\n').toStdString();
            EXPECT_EQ(leReparo(f), "rebuilt");
            EXPECT_EQ(reparo.Perdas(), QStringList{QStringLiteral(
                                           "não foi possível contar os registros do arquivo danificado")});
        }
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    }
}
