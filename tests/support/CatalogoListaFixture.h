#pragma once

// A program folder with the built catalogue, the shared connections isolated,
// and catalogue rows written straight into ZORVS (names in any case, as an
// older program or an import may have left them).

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QStringList>

#include "support/ConexoesDeTeste.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {

/// A ZORVS row written straight into the catalogue; `base` is the number without check digits.
inline void insereLinhaCatalogo(const QString& pfPj, const QString& base, const QString& ano,
                                const QString& nome, int status = 0) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(TServicoBancos::CaminhoCatalogo());
    c.connect();
    {
        fb::Transaction t(&c);
        fb::Query q(&t);
        q.setSql(QStringLiteral(
            "insert into ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_STATUS) "
            "values (next value for GEN_ZORVS, :PF, :NR, :ANO, :NOME, :STATUS)"));
        q.param(QStringLiteral("PF")).setString(pfPj);
        q.param(QStringLiteral("NR")).setString(base);
        q.param(QStringLiteral("ANO")).setString(ano);
        q.param(QStringLiteral("NOME")).setString(nome);
        q.param(QStringLiteral("STATUS")).setInt(status);
        q.execute();
        t.commit();
    }
    c.disconnect();
}

/// The texts of the messages shown so far.
inline QStringList mensagensMostradas() {
    QStringList textos;
    for (const auto& m : hooks().messages)
        textos << m.text;
    return textos;
}

/// The catalogue alone, with the shared connections isolated.
class CatalogoListaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bancosEmCache();
        m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        QDir().mkpath(folders::dataFolder());
        copiaBancosFaltantes(folders::dataFolder());
        hooks().reset();
    }
    void TearDown() override {
        restauraBancos(m_fimAnterior);
        m_home.reset();
    }

    void linha(const QString& pfPj, const QString& base, const QString& ano, const QString& nome,
               int status = 0) {
        insereLinhaCatalogo(pfPj, base, ano, nome, status);
    }

    static QStringList mensagens() { return mensagensMostradas(); }

    std::unique_ptr<TempHome> m_home;
    QList<int> m_fins;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
