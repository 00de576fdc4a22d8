/*
 * Pins down how TErros keeps entries and spends a shared warning budget. A list built with true
 * stops keeping warnings once its count reaches 5000, while errors are still kept; a list built
 * with false keeps everything. The count is an object apart from the list: TErros::Execucao
 * installs one for a scope, and limiting lists made inside that scope take it instead of a fresh
 * one. Clearing a list or moving its entries elsewhere leaves the count as it was.
 */
#include <gtest/gtest.h>

#include "model/TErros.h"

using namespace zorv;

namespace {

TErro aviso(quint16 codigo = 56) {
    return TErro(codigo, QString(), TErro::Aviso, 4, 0);
}

void adicionaAvisos(TErros& erros, int quantos) {
    for (int i = 0; i < quantos; ++i)
        erros.Adiciona(aviso());
}

} // namespace

TEST(TErros, KeepsEntriesInOrderAndTracksErrors) {
    TErros erros(true);
    EXPECT_TRUE(erros.SemErro());
    erros.Adiciona(aviso(56));
    erros.Adiciona(TErro(2, QString(), TErro::Informacao, 4, 0));
    EXPECT_TRUE(erros.SemErro());
    erros.Adiciona(TErro(35, QStringLiteral("1")));
    EXPECT_FALSE(erros.SemErro());
    ASSERT_EQ(erros.Quantidade(), 3u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 56);
    EXPECT_EQ(erros.GetItem(2).Codigo(), 35);
    EXPECT_THROW(erros.GetItem(3), std::out_of_range);
    erros.Adiciona(std::unique_ptr<TErro>());
    EXPECT_EQ(erros.Quantidade(), 3u);

    erros.Limpa();
    EXPECT_EQ(erros.Quantidade(), 0u);
    EXPECT_TRUE(erros.SemErro());
}

TEST(TErros, RemoveCodigoTakesOutEveryEntryWithTheCode) {
    TErros erros(false);
    // The three 5s are kept apart so that removing one entry, or only neighbours, would not pass;
    // 7 and 9 must stay in their order.
    for (quint16 c : {5, 7, 5, 9, 5})
        erros.Adiciona(TErro(c));
    EXPECT_TRUE(erros.ExisteCodigo(5));
    erros.RemoveCodigo(5);
    EXPECT_FALSE(erros.ExisteCodigo(5));
    ASSERT_EQ(erros.Quantidade(), 2u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 7);
    EXPECT_EQ(erros.GetItem(1).Codigo(), 9);
}

TEST(TErros, WarningsLimitKeepsFiveThousandAndNeverDropsErrors) {
    TErros limitada(true);
    // One short of the budget: at 4999 the limit is not reached, and the single warning added
    // next, number 5000, is still kept and reaches it.
    adicionaAvisos(limitada, TErros::MaxAvisos() - 1);
    EXPECT_FALSE(limitada.LimiteAtingido());
    limitada.Adiciona(aviso());
    EXPECT_TRUE(limitada.LimiteAtingido());
    EXPECT_EQ(limitada.Quantidade(), 5000u);
    // Past the budget a warning is neither kept nor counted.
    limitada.Adiciona(aviso());
    EXPECT_EQ(limitada.Quantidade(), 5000u);
    EXPECT_EQ(limitada.GetContagem()->Avisos(), 5000u);
    limitada.Adiciona(TErro(35));
    EXPECT_EQ(limitada.Quantidade(), 5001u);
    EXPECT_EQ(limitada.GetItem(5000).Codigo(), 35);
    EXPECT_FALSE(limitada.SemErro());
    // Limpa empties the list but the run's count stands.
    limitada.Limpa();
    EXPECT_TRUE(limitada.LimiteAtingido());
    limitada.Adiciona(aviso());
    EXPECT_EQ(limitada.Quantidade(), 0u);

    // A list that does not limit keeps everything and spends no budget.
    TErros livre(false);
    adicionaAvisos(livre, 5001);
    EXPECT_EQ(livre.Quantidade(), 5001u);
    EXPECT_FALSE(livre.LimiteAtingido());
}

TEST(TErros, EveryListMadeDuringARunSharesItsBudget) {
    TErros execucao(true);
    // The list came first with a count of its own, and the scope now hands that count to lists
    // made later.
    TErros::Execucao escopo(execucao.GetContagem());
    TErros declaracao(true); // the work declaration's, through SetErros
    EXPECT_EQ(declaracao.GetContagem(), execucao.GetContagem());
    adicionaAvisos(execucao, 3000);
    {
        TErros daVerificacao(true); // a list a check makes mid-run
        adicionaAvisos(daVerificacao, 3000);
        // The run's list has spent 3000 of the 5000, so of these 3000 only 2000 are kept.
        EXPECT_EQ(daVerificacao.Quantidade(), 2000u);
        EXPECT_TRUE(execucao.LimiteAtingido());
        EXPECT_TRUE(declaracao.LimiteAtingido());
        // Moving its entries to the run's list counts nothing twice.
        execucao.Transfere(daVerificacao);
        EXPECT_EQ(daVerificacao.Quantidade(), 0u);
    }
    EXPECT_EQ(execucao.GetContagem()->Avisos(), 5000u);
    EXPECT_EQ(execucao.Quantidade(), 5000u);
    // Errors are always kept, whatever list takes them.
    declaracao.Adiciona(TErro(35));
    execucao.Transfere(declaracao);
    EXPECT_EQ(execucao.Quantidade(), 5001u);
    EXPECT_FALSE(execucao.SemErro());
    // A nested scope keeps the run's budget; a list made later never resets it.
    {
        // With no argument the scope takes over the count already in force, here spent to 5000, so
        // the next warning is dropped at once.
        TErros::Execucao interna;
        EXPECT_EQ(interna.GetContagem(), execucao.GetContagem());
        TErros outra(true);
        outra.Adiciona(aviso());
        EXPECT_EQ(outra.Quantidade(), 0u);
    }
    EXPECT_EQ(TErros::ContagemDaExecucao(), execucao.GetContagem());
}

TEST(TErros, OutsideARunAListHasABudgetOfItsOwn) {
    TErros execucao(true);
    adicionaAvisos(execucao, 5000);
    { TErros::Execucao escopo(execucao.GetContagem()); }
    // The scope above has closed, so no count is in force and the next list starts from zero even
    // though execucao spent all 5000.
    EXPECT_EQ(TErros::ContagemDaExecucao(), nullptr);
    TErros auxiliar(true);
    EXPECT_FALSE(auxiliar.LimiteAtingido());
    auxiliar.Adiciona(aviso());
    EXPECT_EQ(auxiliar.Quantidade(), 1u);
    // An explicit count is shared as before.
    TErros junto(true, execucao.GetContagem());
    junto.Adiciona(aviso());
    EXPECT_EQ(junto.Quantidade(), 0u);
}

TEST(TErros, CountsAreNotLimitedToSixteenBits) {
    TErros erros(false);
    // 70000 is past 65535, where a 16-bit count would wrap to 4464. The codes stay between 0 and
    // 318, so entry 69999 must hold 138.
    for (int i = 0; i < 70000; ++i)
        erros.Adiciona(std::make_unique<TErro>(quint16(i % 319)));
    EXPECT_EQ(erros.Quantidade(), 70000u);
    EXPECT_EQ(erros.GetItem(69999).Codigo(), 69999 % 319);
    std::size_t n = 0;
    for (const auto& e : erros)
        n += e ? 1 : 0;
    EXPECT_EQ(n, 70000u);
}

TEST(TErros, MovingAListMovesItsEntries) {
    TErros a(true);
    a.Adiciona(TErro(35));
    TErros b(std::move(a));
    EXPECT_EQ(b.Quantidade(), 1u);
    EXPECT_FALSE(b.SemErro());
}
