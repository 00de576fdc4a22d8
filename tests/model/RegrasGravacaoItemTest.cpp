/*
 * The tests check two sets of static rules about saving an item: what a save does to the summary,
 * and whether child records are kept. The result of a save, a TResultadoGravacao value, drives
 * both.
 */
#include "model/TRegrasGravacaoItem.h"
#include "model/TRegrasResumoItem.h"

#include <gtest/gtest.h>

namespace zorv::test {
namespace {

using R = TResultadoGravacao;
using Efeito = TRegrasResumoItem::Efeito;

TEST(RegrasResumoItem, OEfeitoNoResumoSegueOModoOResultadoEOResumoAtual) {
    struct Caso {
        bool interativo;
        R resultado;
        bool atual;
        Efeito esperado;
    };
    // When the summary is not current, nothing happens in any row. When it is current, a
    // replacement is applied interactively but invalidates the summary otherwise, and NadaGravado
    // still applies in interactive mode only.
    const Caso casos[] = {
        {true, R::Incluido, true, Efeito::Aplica},       {true, R::Substituido, true, Efeito::Aplica},
        {true, R::NadaGravado, true, Efeito::Aplica},    {true, R::Substituido, false, Efeito::Nenhum},
        {false, R::Incluido, true, Efeito::Aplica},      {false, R::Somado, true, Efeito::Aplica},
        {false, R::Substituido, true, Efeito::Invalida}, {false, R::NadaGravado, true, Efeito::Nenhum},
        {false, R::Recusado, true, Efeito::Nenhum},      {false, R::Incluido, false, Efeito::Nenhum},
        {false, R::Substituido, false, Efeito::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRegrasResumoItem::DaGravacao(c.interativo, c.resultado, c.atual), c.esperado)
            << c.interativo << ' ' << int(c.resultado) << ' ' << c.atual;
}

TEST(RegrasGravacaoItem, FilhosSoDoAno2000EmDianteESoDoQueFoiGravado) {
    EXPECT_FALSE(TRegrasGravacaoItem::GuardaFilhos(QStringLiteral("1999")));
    EXPECT_TRUE(TRegrasGravacaoItem::GuardaFilhos(QStringLiteral("2000")));
    EXPECT_TRUE(TRegrasGravacaoItem::GuardaFilhos(QStringLiteral("2012")));
    // A missing year counts as too old, so no children are kept.
    EXPECT_FALSE(TRegrasGravacaoItem::GuardaFilhos(QString()));
    // An amount added to an existing item counts as written, just like an insertion or a
    // replacement.
    for (R r : {R::Incluido, R::Substituido, R::Somado})
        EXPECT_TRUE(TRegrasGravacaoItem::Gravou(r)) << int(r);
    for (R r : {R::NadaGravado, R::Recusado})
        EXPECT_FALSE(TRegrasGravacaoItem::Gravou(r)) << int(r);
}

} // namespace
} // namespace zorv::test
