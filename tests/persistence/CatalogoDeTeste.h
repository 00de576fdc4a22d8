#pragma once

#include "support/ConexoesDeTeste.h"
#include "support/ConsultaDeTeste.h"

// A data folder with copies of the built catalogue and template, the
// database factory installed, the shared connections closed and the flags
// cleared around each test, and the fatal ending recorded instead of run.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QVariant>

#include "BancosConstruidos.h"
#include "model/TErros.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {

inline const QString kCnpj = QStringLiteral("11222333000181");
inline const QString kCnpjFilial = QStringLiteral("11222333000262");
inline const QString kCpf = QStringLiteral("12345678909");

class CatalogoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bancosConstruidos(); // built once, before this test's home is in place
        m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        hooks().reset();
        m_dados = DiretorioDados();
        QDir().mkpath(m_dados);
        ASSERT_TRUE(QFile::copy(bancosConstruidos().catalogo, caminho(TServicoBancos::NomeCatalogo())));
        ASSERT_TRUE(QFile::copy(bancosConstruidos().modelo, caminho(TServicoBancos::NomeModelo())));
        for (const QString& nome : {TServicoBancos::NomeCatalogo(), TServicoBancos::NomeModelo()})
            QFile::setPermissions(caminho(nome), QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
    }

    QString caminho(const QString& nome) const { return QDir(m_dados).filePath(nome); }
    QString catalogo() const { return caminho(TServicoBancos::NomeCatalogo()); }

    /// A declaration of the NI and year with a name, an error list bound;
    /// owned by the fixture.
    TZorv& declaracao(const QString& ni, const QString& ano = QStringLiteral("2012")) {
        return m_declaracoes.Nova(ni, ano);
    }

    /// Texts of the messages shown so far.
    static QStringList mensagens() {
        QStringList out;
        for (const auto& m : hooks().messages)
            out.append(m.text);
        return out;
    }

    /// Every row of a select on an attachment of its own, trimmed texts.
    static QList<QVariantList> linhas(const QString& banco, const QString& sql) {
        return linhasDoBanco(banco, sql);
    }
    static QVariant valor(const QString& banco, const QString& sql) {
        const auto l = linhas(banco, sql);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }
    /// Runs statements on an attachment of its own and commits them.
    static void executa(const QString& banco, const QString& script) {
        fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(banco);
        c.connect();
        {
            fb::Transaction t(&c);
            for (const auto& f : fb::runScript(t, fb::splitScript(script)))
                ADD_FAILURE() << f.sql.toStdString() << ": " << f.message.toStdString();
            t.commit();
        }
        c.disconnect();
    }

    std::unique_ptr<TempHome> m_home;
    QString m_dados;
    QList<int> m_fins;

private:
    DeclaracoesDeTeste m_declaracoes;
    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
