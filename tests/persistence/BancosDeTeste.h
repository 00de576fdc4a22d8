#pragma once

#include "support/ConexoesDeTeste.h"
#include "support/ConsultaDeTeste.h"
#include "support/BancosIsolados.h"

// Small databases in the test's own data folder, and a fixture that resets
// the process-wide connections, flags and the fatal ending around each test.

#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

#include "model/Util.h"

namespace zorv::test {

// The tables the version check and the upgrade touch, plus a list to walk.
inline const char* const kEsquemaMinimo = R"(
CREATE TABLE VERSAO (ANO INTEGER NOT NULL, VERSAO INTEGER NOT NULL, GERACAO VARCHAR(50));
CREATE TABLE CODRET (
    ANO CHAR(4) NOT NULL, ANEXO CHAR(1) NOT NULL, COD_RETENCAO CHAR(4) NOT NULL,
    PF_PJ_AMBOS CHAR(1), RESUMO VARCHAR(100), REGIME CHAR(1), DEDUCAO VARCHAR(20), IN4 CHAR(1),
    COMPROVANTE VARCHAR(10), SUBJUDICE CHAR(1), RENDIMENTOS_ISENTOS VARCHAR(30), DECLARANTE CHAR(1),
    NAT_DECLARANTE VARCHAR(30), DECIMO_TERCEIRO CHAR(1),
    CONSTRAINT PK_CODRET PRIMARY KEY (ANO, ANEXO, COD_RETENCAO));
CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));
INSERT INTO CODRET (ANO, ANEXO, COD_RETENCAO, RESUMO, DECIMO_TERCEIRO, RENDIMENTOS_ISENTOS)
    VALUES ('2013', '0', '5565', 'antigo', 'F', NULL);
INSERT INTO CODRET (ANO, ANEXO, COD_RETENCAO, RESUMO, DECIMO_TERCEIRO, RENDIMENTOS_ISENTOS)
    VALUES ('2013', '0', '3223', 'antigo', 'F', '1');
INSERT INTO CODRET (ANO, ANEXO, COD_RETENCAO, RESUMO, DECIMO_TERCEIRO, RENDIMENTOS_ISENTOS)
    VALUES ('2013', '1', '3223', 'antigo', 'F', '1');
)";

inline const QString kMensagemVersao =
    QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");

struct DadosVersao {
    int ano = 2013;
    int versao = 120;
    QString geracao = QStringLiteral("Versão 1.3");
};

/// An empty database with the script, made once per run (creating a file is
/// slow; copying one is not).
inline QString bancoVazio(const QString& esquema) {
    static QTemporaryDir pasta;
    static QHash<QString, QString> feitos;
    const auto achado = feitos.constFind(esquema);
    if (achado != feitos.cend())
        return *achado;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("VAZIO%1.FDB").arg(feitos.size()));
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(caminho);
    c.create();
    {
        fb::Transaction t(&c);
        const auto falhas = fb::runScript(t, fb::splitScript(esquema));
        for (const auto& f : falhas)
            ADD_FAILURE() << f.sql.toStdString() << ": " << f.message.toStdString();
        t.commit();
    }
    c.disconnect();
    feitos.insert(esquema, caminho);
    return caminho;
}

/// A database at `caminho` with the script, a VERSAO row and rows 1..linhas in ITENS.
inline void criaBanco(const QString& caminho, const DadosVersao& v, int linhas = 0,
                      const QString& esquema = QString::fromUtf8(kEsquemaMinimo)) {
    QFile::remove(caminho);
    ASSERT_TRUE(QFile::copy(bancoVazio(esquema), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(caminho);
    c.connect();
    {
        fb::Transaction t(&c);
        fb::Query q(&t);
        q.setSql(
            QStringLiteral("INSERT INTO VERSAO (ANO, VERSAO, GERACAO) VALUES (:ANO, :VERSAO, :GERACAO)"));
        q.param(QStringLiteral("ANO")).setInt(v.ano);
        q.param(QStringLiteral("VERSAO")).setInt(v.versao);
        if (v.geracao.isNull())
            q.param(QStringLiteral("GERACAO")).clear();
        else
            q.param(QStringLiteral("GERACAO")).setString(v.geracao);
        q.execute();
        if (linhas > 0) {
            fb::Query ins(&t);
            ins.setSql(QStringLiteral("INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)"));
            for (int i = 1; i <= linhas; ++i) {
                ins.param(QStringLiteral("ID")).setInt(i);
                ins.param(QStringLiteral("NOME")).setString(QStringLiteral("linha %1").arg(i));
                ins.execute();
            }
        }
        t.commit();
    }
    c.disconnect();
}

/// Every row of a select on its own attachment, as variants.
inline QList<QVariantList> linhas(const QString& caminho, const QString& sql) {
    return linhasDoBanco(caminho, sql);
}

/// One value of a select; an empty variant when there is no row.
inline QVariant valor(const QString& caminho, const QString& sql) {
    const auto l = linhas(caminho, sql);
    return l.isEmpty() ? QVariant() : l.first().value(0);
}

/// Runs statements on their own attachment and commits them.
inline void executa(const QString& caminho, const QString& script) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(caminho);
    c.connect();
    {
        fb::Transaction t(&c);
        const auto falhas = fb::runScript(t, fb::splitScript(script));
        for (const auto& f : falhas)
            ADD_FAILURE() << f.sql.toStdString() << ": " << f.message.toStdString();
        t.commit();
    }
    c.disconnect();
}

/// A fresh data folder per test, the shared connections closed and the
/// flags cleared around it, and the fatal ending recorded instead of run.
class BancoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_fimAnterior = isolaBancos(m_fins);
        m_dados = DiretorioDados();
    }
    void TearDown() override { restauraBancos(m_fimAnterior); }

public:
    QString caminho(const QString& nome) const { return QDir(m_dados).filePath(nome); }

protected:
    /// Texts of the messages shown so far.
    QStringList mensagens() const {
        QStringList out;
        for (const auto& m : hooks().messages)
            out.append(m.text);
        return out;
    }

    TempHome m_home;
    QString m_dados;
    QList<int> m_fins;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
