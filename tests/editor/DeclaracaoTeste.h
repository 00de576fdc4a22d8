#pragma once

// A declaration database of the editor tests: the template is built once per
// run in the run's data folder; each test opens its own copy as the shared
// declaration, with the fatal ending recorded instead of run, the lookup
// caches emptied and the payments-abroad tables installed.

#include <gtest/gtest.h>

#include <optional>

#include <QList>
#include <QString>
#include <QVariant>

#include "model/TServicosModelo.h"
#include "model/exterior/TTabelasRemessa.h"
#include "persistence/TServicoBancos.h"
#include "persistence/exterior/TTabelasRemessaBanco.h"

namespace zorv::test {

class DeclaracaoFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Full path of this test's declaration file.
    const QString& Caminho() const { return m_caminho; }
    /// Every row of a select on an attachment of its own (NULL as an invalid variant).
    QList<QVariantList> Linhas(const QString& sql) const;
    QVariant Valor(const QString& sql) const;
    /// Runs statements on an attachment of its own and commits them.
    void Executa(const QStringList& comandos) const;
    /// The same on the template file of the data folder.
    static void ExecutaNoModelo(const QStringList& comandos);

    QList<int> m_fins;

private:
    QString m_caminho;
    TServicoBancos::AoInterromper m_fimAnterior;
    TTabelasRemessaBanco m_tabelasRemessa;
    std::optional<TUsoServicos> m_usoServicos;
};

} // namespace zorv::test
