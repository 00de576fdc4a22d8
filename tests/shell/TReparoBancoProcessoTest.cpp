#include "shell/TReparoBanco.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "support/BancoComBeneficiarios.h"
#include "support/BancosEmCache.h"
#include "support/ConsultaDeTeste.h"
#include "support/TempHome.h"

using namespace zorv;
using namespace zorv::test;

namespace local_TReparoBancoProcessoTest {

const QString kArquivo = QStringLiteral("ZORV2013123456789092012.FDB");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The engine's steps run by the program itself in child processes, on a
// declaration with enough beneficiaries to fill many data pages.
class ReparoBancoProcessoSlow : public ::testing::Test {
protected:
    static constexpr int kBeneficiarios = 3000;
    TempHome home;
    QString f;

    void SetUp() override {
        f = QDir(folders::dataFolder()).filePath(kArquivo);
        ASSERT_TRUE(test::criaBancoComBeneficiarios(f, kBeneficiarios));
        ASSERT_TRUE(test::modeloNaPastaDeDados());
    }
    static QStringList arquivosDeDados() {
        return QDir(folders::dataFolder()).entryList({QStringLiteral("*.FDB")}, QDir::Files, QDir::Name);
    }
    void TearDown() override { TServicoBancos::EmUso().FechaBancos(); }

    struct Resultado {
        bool feito = false;
        QString causa;
        QStringList log;
        QStringList perdas;
    };
    Resultado repara(const QString& programa = QStringLiteral(ZORV2013_PROGRAMA),
                     const QString& pararEm = {}) {
        TPassosReparoProcesso passos(programa);
        Resultado r;
        bool parar = false;
        TReparoBanco reparo(
            passos,
            [&](const QString& l) {
                r.log << l;
                if (!pararEm.isEmpty() && l.startsWith(pararEm))
                    parar = true;
            },
            [&] { return parar; });
        r.feito = reparo.Executa(kArquivo);
        r.causa = reparo.Causa();
        r.perdas = reparo.Perdas();
        return r;
    }
    qint64 beneficiarios() {
        const auto l = test::linhasDoBanco(f, QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS"));
        TServicoBancos::EmUso().FechaBancos();
        return l.isEmpty() ? -1 : l.first().value(0).toLongLong();
    }
    // Nothing of the run, the children's lock folders included, stays behind.
    static QStringList sobrasTemp() {
        return QDir(folders::tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

} // namespace local_TReparoBancoProcessoTest
using namespace local_TReparoBancoProcessoTest;

TEST_F(ReparoBancoProcessoSlow, ReconstroiPeloProcessoFilhoEContaAsPerdas) {
    const QByteArray original = le(f);
    const qint64 pagina = quint8(original[16]) | (quint8(original[17]) << 8);
    ASSERT_GT(pagina, 0);
    // A data page of the beneficiaries in the file's second half, all its bits flipped.
    const int relacao = test::linhasDoBanco(f, QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS "
                                                              "WHERE RDB$RELATION_NAME = 'BENEFICIARIOS'"))
                            .first()
                            .value(0)
                            .toInt();
    TServicoBancos::EmUso().FechaBancos();
    QList<qint64> dados;
    for (qint64 p = 0; (p + 1) * pagina <= original.size(); ++p) {
        const char* pg = original.constData() + p * pagina;
        if (quint8(pg[0]) == 5 && (quint8(pg[20]) | (quint8(pg[21]) << 8)) == relacao)
            dados << p;
    }
    ASSERT_GT(dados.size(), 10);
    QByteArray danificado = original;
    for (qint64 i = dados[dados.size() / 2] * pagina; i < (dados[dados.size() / 2] + 1) * pagina; ++i)
        danificado[i] = char(~danificado[i]);
    grava(f, danificado);

    // The engine's threads may bring a child down as it unloads the engine
    // after its step finished: the step's own word counts.
    qputenv("ZORV_TESTE_REPARO_ABORTA_EM", "Restaura:fim");
    const auto limpa = qScopeGuard([] { qunsetenv("ZORV_TESTE_REPARO_ABORTA_EM"); });
    const Resultado r = repara();
    ASSERT_TRUE(r.feito) << r.log.join('\n').toStdString();
    EXPECT_EQ(r.log.last(), QStringLiteral("... concluída !"));
    for (const QString& marco : {QStringLiteral("Iniciando Validação"), QStringLiteral("Iniciando Cópia"),
                                 QStringLiteral("Iniciando Restauração")})
        EXPECT_TRUE(r.log.contains(marco)) << marco.toStdString();
    const qint64 restam = beneficiarios();
    EXPECT_LT(restam, kBeneficiarios);
    EXPECT_GT(restam, kBeneficiarios - 300);
    // The counts made in the children reach the user.
    EXPECT_EQ(
        r.perdas,
        QStringList{QStringLiteral("Nomes dos beneficiários: %1 de %2 registros perdidos")
                        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kBeneficiarios - restam),
                             QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kBeneficiarios))});
    EXPECT_EQ(sobrasTemp(), QStringList{});
}

// A child that dies (as the engine crashing on a damaged page ends it), a
// program that cannot be started, or a stop: the repair fails, says why, and
// the declaration's file stays byte for byte as it was.
TEST_F(ReparoBancoProcessoSlow, FilhoQueMorreOuParaDeixaOArquivoComoEstava) {
    struct Caso {
        const char* abortaEm; // the child's step that aborts
        QString programa;
        QString pararEm; // a log line's start
        QString causa;   // a part of the cause
    };
    const QString programa = QStringLiteral(ZORV2013_PROGRAMA);
    const QString anormal = QStringLiteral("O processo de reparo terminou de forma anormal na etapa de %1");
    const QString inalterado = QStringLiteral("O arquivo da declaração não foi alterado.");
    const Caso casos[] = {
        {"Conta", programa, {}, anormal.arg(QStringLiteral("contagem dos registros"))},
        {"Conserta", programa, {}, anormal.arg(QStringLiteral("conserto"))},
        {"Valida", programa, {}, anormal.arg(QStringLiteral("validação"))},
        {"Backup", programa, {}, anormal.arg(QStringLiteral("cópia dos dados"))},
        {"Restaura", programa, {}, anormal.arg(QStringLiteral("restauração"))},
        {"",
         QDir(home.path()).filePath(QStringLiteral("nao-existe")),
         {},
         QStringLiteral("Não foi possível iniciar a etapa de conserto do reparo")},
        {"", programa, QStringLiteral("Iniciando Cópia"), QStringLiteral("restauração cancelada !")},
    };
    const QByteArray original = le(f);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.abortaEm) + " " + caso.pararEm.toStdString());
        qputenv("ZORV_TESTE_REPARO_ABORTA_EM", caso.abortaEm);
        const auto limpa = qScopeGuard([] { qunsetenv("ZORV_TESTE_REPARO_ABORTA_EM"); });
        const Resultado r = repara(caso.programa, caso.pararEm);
        EXPECT_FALSE(r.feito);
        EXPECT_TRUE(r.causa.contains(caso.causa)) << r.causa.toStdString();
        if (caso.pararEm.isEmpty()) {
            EXPECT_TRUE(r.causa.contains(inalterado)) << r.causa.toStdString();
        }
        EXPECT_EQ(r.log.last(), QStringLiteral("   ... ") + r.causa);
        EXPECT_FALSE(r.log.contains(QStringLiteral("... concluída !")));
        EXPECT_TRUE(le(f) == original);
        EXPECT_EQ(sobrasTemp(), QStringList{});
        EXPECT_EQ(arquivosDeDados(), (QStringList{kArquivo, TServicoBancos::NomeModelo()}));
    }
    // And this process's engine still works.
    EXPECT_EQ(beneficiarios(), kBeneficiarios);
}

// A file cut short inside its data: whatever the engine does with it, this
// process lives on, and the file is either rebuilt whole or left as it was.
TEST_F(ReparoBancoProcessoSlow, ArquivoCortadoNaoDerrubaOPrograma) {
    const QByteArray original = le(f);
    const qint64 pagina = quint8(original[16]) | (quint8(original[17]) << 8);
    const QByteArray cortado = original.left(original.size() * 80 / 100 / pagina * pagina);
    grava(f, cortado);
    const Resultado r = repara();
    if (r.feito) {
        EXPECT_EQ(test::linhasDoBanco(f, QStringLiteral("SELECT ANO FROM VERSAO")).value(0).value(0).toInt(),
                  2013);
        TServicoBancos::EmUso().FechaBancos();
    } else {
        EXPECT_TRUE(le(f) == cortado);
        EXPECT_FALSE(r.causa.isEmpty());
    }
    EXPECT_EQ(sobrasTemp(), QStringList{});
}
