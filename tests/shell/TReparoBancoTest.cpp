#include "shell/TReparoBanco.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/fb/Services.h"
#include "platform/files/Folders.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;
using namespace zorv::test;

namespace {

const QString kArquivo = QStringLiteral("ZORV2013123456789092012.FDB");

void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QByteArray le(const QString& caminho) {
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
        grava(copia, "gbk of " + le(banco));
    }
    void Restaura(const QString& copia, const QString& banco, const fb::LineSink& s) override {
        servico("Restaura", copia, s);
        grava(banco, "rebuilt");
    }
    void Verifica(const QString&) override { passo("Verifica"); }
    void Renomeia(const QString& de, const QString& para) override {
        ++m_renomeacoes;
        if (falhaEm == "Renomeia" && m_renomeacoes == 2)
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
    e.feito = reparo.Executa(kArquivo);
    return e;
}

} // namespace

TEST(ReparoBanco, SubstituiOArquivoSoPorUmaCopiaReconstruida) {
    TempHome home;
    const QString f = QDir(folders::dataFolder()).filePath(kArquivo);
    grava(f, "original");
    PassosFalsos passos;
    const Execucao e = executa(passos);
    ASSERT_TRUE(e.feito) << e.log.join('\n').toStdString();
    EXPECT_EQ(le(f), "rebuilt");
    EXPECT_EQ(e.log.first(), "ARQUIVO: " + QDir::toNativeSeparators(f));
    QStringList marcos;
    for (const QString& l : e.log)
        if (!l.contains(" linha "))
            marcos << l;
    EXPECT_EQ(marcos.mid(1), (QStringList{"Iniciando Validação", "   procurando registros corrompidos ...",
                                          "   validando estrutura de páginas ...", "Iniciando Cópia",
                                          "Iniciando Restauração", "... concluída !"}));
    EXPECT_TRUE(e.log.contains("Valida linha 0 de " + kArquivo)); // the validation's own lines
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files), QStringList{kArquivo});
}

TEST(ReparoBanco, FalhaOuParadaDeixamOArquivoComoEstava) {
    struct Caso {
        QString falhaEm;
        QString pararEm; // a log line's start
        QString causa;
    };
    for (const Caso& caso :
         {Caso{"Copia", {}, "falha em Copia"}, Caso{"Conserta", {}, "falha em Conserta"},
          Caso{"Valida", {}, "falha em Valida"}, Caso{"Backup", {}, "falha em Backup"},
          Caso{"Restaura", {}, "falha em Restaura"}, Caso{"Verifica", {}, "falha em Verifica"},
          Caso{"Renomeia", {}, "falha em Renomeia"}, Caso{{}, "Iniciando Cópia", "restauração cancelada !"},
          Caso{{}, "Iniciando Restauração", "restauração cancelada !"}}) {
        SCOPED_TRACE(QString(caso.falhaEm + caso.pararEm).toStdString());
        TempHome home;
        const QString f = QDir(folders::dataFolder()).filePath(kArquivo);
        grava(f, "original");
        PassosFalsos passos;
        passos.falhaEm = caso.falhaEm;
        const Execucao e = executa(passos, caso.pararEm);
        EXPECT_FALSE(e.feito);
        EXPECT_EQ(le(f), "original");
        EXPECT_EQ(e.log.last(), "   ... " + caso.causa);
        EXPECT_FALSE(e.log.contains("... concluída !"));
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(QDir(folders::dataFolder()).entryList(QDir::Files), QStringList{kArquivo});
    }
}

TEST(ReparoBanco, SoArquivoDeDeclaracaoDaPastaDeDados) {
    TempHome home;
    for (const QString& nome : {QStringLiteral("../ZORV2013123456789092012.FDB"), QStringLiteral("Zorv.FDB"),
                                kArquivo /* missing */}) {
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
