#pragma once

// A test on real databases: the cached catalogue and tables copied into a
// temporary home, the shared connections isolated, the database collections'
// factory installed; a database failure that would end the process fails the
// test instead.

#include <memory>
#include <optional>

#include <QDir>
#include <QList>

#include <gtest/gtest.h>

#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "model/Util.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/TempHome.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

class BancoRealFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bancosEmCache();
        m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        QDir().mkpath(DiretorioDados());
        copiaBancosFaltantes(DiretorioDados());
    }
    void TearDown() override {
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
        EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
    }

    std::unique_ptr<TempHome> m_home;
    QList<int> m_fins;
    DeclaracoesDeTeste m_declaracoes;

private:
    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
