/*
 * Checks that a report works on a copy of the declaration read from the database, while the open
 * declaration keeps its key and its unsaved edits. The test stores a declaration, changes the name
 * in memory only, and runs the executor with a callback that inspects the copy and returns a
 * generator without records. The fixture installs an output that only counts, so the run should
 * leave one warning in the hooks and a count of zero.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDir>

#include "support/RelatorioDeTeste.h"
#include "model/TContribuinte.h"
#include "model/TFabricaColecoes.h"
#include "model/Util.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TServicosRelatorio.h"
#include "support/BancoRealFixture.h"
#include "support/RecordingUiHooks.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

struct SaidaMuda final : ISaidaRelatorio {
    void Visualiza(TGeradorRelatorio&) override { ++saidas; }
    QString Imprime(TGeradorRelatorio&, const QString&) override {
        ++saidas;
        return {};
    }
    int saidas = 0;
};

class CopiaDeclaracao : public BancoRealFixture {
protected:
    void SetUp() override {
        BancoRealFixture::SetUp();
        // Installed after the base fixture is up and removed before it goes down.
        m_usoRelatorios.emplace(TServicosRelatorio{.Saida = &m_saida});
    }
    void TearDown() override {
        m_usoRelatorios.reset();
        BancoRealFixture::TearDown();
    }

    // Declared before m_usoRelatorios, which is given its address: members are destroyed in
    // reverse order, so the output outlives its user.
    SaidaMuda m_saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
};

TEST_F(CopiaDeclaracao, RelatorioLeACopiaEADeclaracaoAbertaNaoMuda) {
    TColecaoZorv colecao;
    ASSERT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
    TZorv& aberta = m_declaracoes.Nova(QStringLiteral("11222333000181"));
    colecao.Inclui(aberta);
    const QString chave = aberta.GetZorvDk();
    ASSERT_FALSE(chave.isEmpty());
    // A change typed but not stored.
    aberta.GetContribuinte().Nome.SetTexto(QStringLiteral("NOME AINDA NAO GRAVADO"));
    aberta.GetContribuinte().Nome.SetModificado(true);

    QString nomeLido;
    QString declarante;
    // Kept only to compare addresses; the copy is not read through it after Executa returns.
    TZorv* copiaVista = nullptr;
    TExecutorRelatorio::Executa(QStringLiteral("FoRelatorioCopia"), &aberta, &colecao, true,
                                [&](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
                                    // EXPECT and not ASSERT, because ASSERT returns without a
                                    // value and this lambda has to return a generator.
                                    EXPECT_TRUE(copia && copia->Carregada());
                                    copiaVista = &copia->Zorv();
                                    nomeLido = copia->Zorv().GetContribuinte().Nome.GetTexto();
                                    declarante = copia->TextoDeclarante();
                                    // The results are dropped: these calls only show that the copy
                                    // can supply its collections and items for a declaration
                                    // without beneficiaries.
                                    copia->Itens();
                                    copia->Anexos();
                                    copia->ItemDeclarante();
                                    copia->ItemAnexo();
                                    EXPECT_EQ(copia->TotalBeneficiarios(), 0);
                                    return std::make_unique<GeradorSintetico>(0);
                                });
    EXPECT_NE(copiaVista, &aberta);
    // The name as it was when Inclui stored the declaration, not the one typed afterwards.
    EXPECT_EQ(nomeLido, QStringLiteral("EMPRESA DE TESTE LTDA"));
    EXPECT_EQ(declarante, QStringLiteral("Declarante: 11.222.333/0001-81"));
    // An empty report: the warning, no output.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, TExecutorRelatorio::MensagemSemDados());
    EXPECT_EQ(m_saida.saidas, 0);

    EXPECT_EQ(aberta.GetZorvDk(), chave);
    EXPECT_EQ(aberta.GetContribuinte().Nome.GetTexto(), QStringLiteral("NOME AINDA NAO GRAVADO"));
    EXPECT_TRUE(aberta.GetContribuinte().Nome.GetModificado());
    EXPECT_EQ(aberta.GetContribuinte().GetNi(), QStringLiteral("11222333000181"));
}

} // namespace
} // namespace zorv::test
