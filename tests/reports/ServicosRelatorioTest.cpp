// The reports' services: what an owner puts in use, what it leaves to an
// earlier owner, and what comes back when its guard ends.

#include <gtest/gtest.h>

#include <QDate>

#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TServicosRelatorio.h"
#include "support/RelatorioDeTeste.h"

namespace zorv {
namespace {

struct SaidaMuda final : ISaidaRelatorio {
    void Visualiza(TGeradorRelatorio&) override {}
    QString Imprime(TGeradorRelatorio&, const QString&) override { return {}; }
};

TEST(ServicosRelatorio, AnOwnerReplacesWhatItGivesAndGivesTheEarlierBack) {
    test::ImpressorasFalsas falsas;
    SaidaMuda saida, outra;
    const QDate dia(2013, 2, 20), outroDia(2013, 3, 1);
    {
        const TUsoRelatorios programa{
            TServicosRelatorio{.Impressoras = &falsas, .Saida = &saida, .DataImpressao = dia}};
        EXPECT_EQ(&impressoras(), &falsas);
        EXPECT_EQ(&saidaRelatorio(), &saida);
        EXPECT_EQ(TConstrutorRelatorio::DataImpressao(), dia);
        {
            // Only the date: the printers and the output stay the program's.
            const TUsoRelatorios data{TServicosRelatorio{.DataImpressao = outroDia}};
            EXPECT_EQ(TConstrutorRelatorio::DataImpressao(), outroDia);
            EXPECT_EQ(&impressoras(), &falsas);
            EXPECT_EQ(&saidaRelatorio(), &saida);
        }
        {
            // All replaced: the missing ones take their defaults.
            const TUsoRelatorios so{TServicosRelatorio{.Saida = &outra}, TUsoRelatorios::Modo::Substitui};
            EXPECT_EQ(&saidaRelatorio(), &outra);
            EXPECT_NE(&impressoras(), &falsas);
            EXPECT_TRUE(impressoras().Destinos().isEmpty());
            EXPECT_NE(TConstrutorRelatorio::DataImpressao(), dia);
        }
        EXPECT_EQ(&impressoras(), &falsas);
        EXPECT_EQ(&saidaRelatorio(), &saida);
        EXPECT_EQ(TConstrutorRelatorio::DataImpressao(), dia);
    }
    EXPECT_TRUE(impressoras().Destinos().isEmpty());
    EXPECT_NE(&saidaRelatorio(), &saida);
}

} // namespace
} // namespace zorv
