/*
 * Checks how a declaration's summary totals are recomputed, both through the modal progress window
 * and by running the computation directly. The tests fill a declaration in a database file, some
 * of them with stale totals on purpose, run the recomputation and compare the stored rows and the
 * totals in memory with sums worked out by hand or by SQL. Amounts and beneficiary counts are held
 * in ten-thousandths, so expected values are multiplied by R. A cancelled or failed run must leave
 * the earlier totals as they were.
 */
#include "model/TServicosModelo.h"
#include "model/ui/TFoCalculaResumo.h"

#include <optional>

#include "support/CatalogoListaFixture.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "model/TFabricaColecoes.h"
#include "model/TResumo.h"
#include "persistence/TConsultasTotaisResumo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "persistence/TRecalculoResumo.h"
#include "model/TAnexoFC.h"
#include "platform/files/Folders.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

constexpr qint64 R = 10000; // one real in ten-thousandths

class CalculaResumo : public CatalogoListaFixture {
protected:
    void SetUp() override {
        CatalogoListaFixture::SetUp();
        // The services are put in place after the base fixture is up and before the declaration is
        // made; the optional lets TearDown end them at a chosen moment instead of with the object.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        m_z = &m_declaracoes.Nova(QStringLiteral("11222333000181"));
        TColecaoZorv zorvs;
        zorvs.Inclui(*m_z);
        ASSERT_FALSE(m_z->GetZorvDk().isEmpty());
    }
    void TearDown() override {
        // Declarations go first, then the open file, then the services; the base fixture comes
        // last, as it came first in SetUp.
        m_declaracoes.Limpa();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_usoServicos.reset();
        CatalogoListaFixture::TearDown();
    }
    // `quantos` beneficiaries under 0561, income k + 1 reais in January, tax 1 real.
    void povoa(int quantos) {
        TColecaoZorvItem itens(*m_z, *m_z);
        itens.SetInterativo(false);
        for (int k = 0; k < quantos; ++k) {
            TZorvItem i(m_z, m_z);
            i.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
            i.GetCodigoRetencao().Ano = m_z->GetAnoCalendario();
            i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
            // Nine digits, a 3 and k padded to eight, give each item a beneficiary of its own: k =
            // 12 makes 300000012.
            i.GetBeneficiario().AtribuiBase(QStringLiteral("3%1").arg(k, 8, 10, QLatin1Char('0')));
            i.GetBeneficiario().Nome.SetTexto(QStringLiteral("FULANO DE TAL"));
            i.GetTributaveis().GetRendimento(1).SetValor((k + 1) * R);
            i.GetTributaveis().GetImpostoRetido(1).SetValor(R);
            ASSERT_EQ(itens.Grava(i), TResultadoGravacao::Incluido);
        }
    }
    // The declarant's RESUMOS row as stored.
    struct Linha {
        qint64 beneficiarios, rendimento, retido;
        bool operator==(const Linha&) const = default;
    };
    Linha armazenado() {
        // Loads into a new object instead of the declaration's own summary, so the result shows
        // the file and not what m_z holds in memory.
        TResumo r(m_z);
        TColecaoResumo resumos(*m_z);
        resumos.CarregaResumo(r);
        return {r.Beneficiarios.GetValor(), r.Rendimento.GetValor(), r.ImpostoRetido.GetValor()};
    }
    Linha armazenado(int fonte) {
        TAnexoFC anexo(m_z);
        // The key set here picks the row: the summary is built on this annex and so loads the
        // fund's totals, not the declarant's.
        anexo.SetFonteDk(QString::number(fonte));
        TResumo r(&anexo);
        TColecaoResumo resumos(*m_z);
        resumos.CarregaResumo(r);
        return {r.Beneficiarios.GetValor(), r.Rendimento.GetValor(), r.ImpostoRetido.GetValor()};
    }
    Linha emMemoria(TResumo* r) {
        return {r->Beneficiarios.GetValor(), r->Rendimento.GetValor(), r->ImpostoRetido.GetValor()};
    }
    // Stores totals that the recomputation must replace.
    void resumoVelho() {
        m_z->GetResumo()->Zera();
        m_z->GetResumo()->Beneficiarios.SetValor(7);
        m_z->GetResumo()->Rendimento.SetValor(99 * R);
        // Only this summary is written to the file; the grand total below is changed in memory
        // alone. The test on cancelling relies on both being different from a true result.
        m_z->GetResumos()->GravaResumo(*m_z->GetResumo());
        m_z->GetResumoTotal()->Zera();
        m_z->GetResumoTotal()->Beneficiarios.SetValor(7);
    }
    // Opens the window; `acao` runs at each step with the window.
    int exibe(std::function<void(TFoCalculaResumo&, int)> acao = {}, int* maximo = nullptr) {
        // The hook must be set before the call at the end, which returns only when the modal
        // window closes. The slot keeps copies of acao and of the pointer maximo, and the gauge is
        // read while the window still exists.
        aoAbrirModal([&](QWidget* w) {
            auto* janela = qobject_cast<TFoCalculaResumo*>(w);
            ASSERT_TRUE(janela);
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("Resumo da Declaração"));
            QObject::connect(janela, &TFoCalculaResumo::Passo, janela, [janela, acao, maximo](int p) {
                if (maximo)
                    *maximo = janela->Gauge->maximum();
                if (p == 1)
                    salvaTela(janela, QStringLiteral("TFoCalculaResumo"));
                if (acao)
                    acao(*janela, p);
            });
        });
        // Gives 1 for a completed run, 2 for a cancelled one and 0 when a window is already open.
        return TFoCalculaResumo::ExibeCalculaResumo(*m_z);
    }

    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    DeclaracoesDeTeste m_declaracoes;
    TZorv* m_z = nullptr;
};

TEST_F(CalculaResumo, DeclaracaoVaziaZeraEGuardaOsTotais) {
    resumoVelho();
    EXPECT_EQ(exibe(), 1);
    EXPECT_EQ(armazenado(), (Linha{0, 0, 0}));
    EXPECT_EQ(emMemoria(m_z->GetResumoTotal()), (Linha{0, 0, 0}));
    EXPECT_EQ(m_z->GetResumoTotal()->ValorOk, 1);
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(CalculaResumo, SomaOsItensEGuardaNumaSoVez) {
    povoa(250);
    resumoVelho();
    int maximo = 0;
    EXPECT_EQ(exibe({}, &maximo), 1);
    EXPECT_EQ(maximo, 255);
    // 1 + 2 + ... + 250 reais of income, one real of tax each.
    const Linha esperado{250 * R, 250 * 251 / 2 * R, 250 * R};
    // For 250 items the income is 250 × 251 / 2 = 31375 reais, held as 313750000; the 250
    // beneficiaries are scaled in the same way, to 2500000.
    EXPECT_EQ(armazenado(), esperado);
    EXPECT_EQ(emMemoria(m_z->GetResumoTotal()), esperado);
    EXPECT_EQ(emMemoria(m_z->GetResumo()), esperado);

    // The figures of the whole-file queries agree with the rebuilt row.
    m_z->GetResumos()->RecalculaResumos();
    EXPECT_EQ(armazenado(), esperado);
}

TEST_F(CalculaResumo, DepoisDeExclusoesConfereComAsConsultasDoArquivo) {
    povoa(30);
    // Five items deleted through the collection, as the editor deletes them.
    {
        TColecaoZorvItem lista(*m_z, *m_z);
        lista.SetSomenteLeitura(true);
        std::vector<std::unique_ptr<TZorvItem>> excluir;
        auto i = std::make_unique<TZorvItem>(m_z, m_z);
        int k = 0;
        for (lista.Primeiro(i.get()); !lista.NoFim(); lista.Proximo(i.get()), ++k) {
            // Picks items 0, 6, 12, 18 and 24. They are copied because the walk loads each item
            // into the same object, and deleted afterwards so that the walk is not disturbed.
            if (k % 6 != 0)
                continue;
            auto copia = std::make_unique<TZorvItem>(m_z, m_z);
            i->CopiaPara(*copia);
            excluir.push_back(std::move(copia));
        }
        ASSERT_EQ(excluir.size(), 5u);
        TColecaoZorvItem edicao(*m_z, *m_z);
        edicao.SetSomenteLeitura(false);
        for (auto& e : excluir)
            edicao.Exclui(*e);
    }
    EXPECT_EQ(exibe(), 1);

    const QString arquivo = QDir(folders::dataFolder())
                                .filePath(TServicoBancos::NomeArquivoDeclaracao(
                                    QStringLiteral("11222333000181"), QStringLiteral("2012")));
    const TConsultasTotaisResumo::Consulta& itens = TConsultasTotaisResumo::Consultas()[0];
    const QList<QVariantList> totais = linhasDoBanco(arquivo, itens.Sql);
    ASSERT_EQ(totais.size(), 1);
    // The sums are read as floating point, so they are rounded to whole ten-thousandths before the
    // comparison; 25.0 becomes 250000.
    const auto emDezMilesimos = [](const QVariant& v) { return qRound64(v.toDouble() * R); };
    // Columns are found by name; -1 means not found and is ruled out before it is used as an
    // index.
    int colunaRendimento = -1, colunaRetido = -1;
    for (int c = 0; c < itens.Campos.size(); ++c) {
        if (itens.Campos[c].Nome == QStringLiteral("TOTALRENDIMENTO"))
            colunaRendimento = c;
        if (itens.Campos[c].Nome == QStringLiteral("TOTALRETIDO"))
            colunaRetido = c;
    }
    ASSERT_GE(colunaRendimento, 0);
    ASSERT_GE(colunaRetido, 0);
    const Linha guardada = armazenado();
    EXPECT_EQ(guardada.beneficiarios, 25 * R);
    EXPECT_EQ(guardada.rendimento, emDezMilesimos(totais[0][colunaRendimento]));
    EXPECT_EQ(guardada.retido, emDezMilesimos(totais[0][colunaRetido]));
    EXPECT_EQ(guardada.retido, 25 * R);
}

TEST_F(CalculaResumo, CancelarOuFalharNaoGuardaNada) {
    povoa(30);
    resumoVelho();
    const Linha antes = armazenado();
    const Linha totalAntes = emMemoria(m_z->GetResumoTotal());

    // Cancel during the declarant's items.
    EXPECT_EQ(exibe([](TFoCalculaResumo& j, int p) {
                  if (p == 10)
                      QTest::mouseClick(j.BbCancelar, Qt::LeftButton);
              }),
              2);
    EXPECT_EQ(armazenado(), antes);
    EXPECT_EQ(emMemoria(m_z->GetResumoTotal()), totalAntes);

    // A failure part way: nothing stored, the totals in memory as they were.
    TRecalculoResumo recalculo;
    recalculo.AoAvancar = [](int p) {
        if (p == 20)
            throw std::runtime_error("falha forçada");
        return true;
    };
    EXPECT_THROW(recalculo.Executa(*m_z), std::runtime_error);
    EXPECT_EQ(armazenado(), antes);
    EXPECT_EQ(emMemoria(m_z->GetResumoTotal()), totalAntes);
}

TEST_F(CalculaResumo, FundosSomadosCadaUmNaSuaLinha) {
    // Three funds of two items each and four items of the declarant, written
    // on the file while it is closed; then the declaration is opened again.
    povoa(4);
    m_z->LiberaColecoes();
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    QStringList sql;
    for (int f = 2; f <= 4; ++f) {
        sql << QStringLiteral(
                   "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) "
                   "VALUES (%1, '2', '9777888999%2', 'FUNDO', 0, '0')")
                   .arg(f)
                   .arg(f, 2, 10, QLatin1Char('0'));
        // Each fund gets two items of 100 × f reais with 10 of tax; fund 3 has keys 1030 and 1031
        // and 300 reais in each. The beneficiary numbers 300000000 and 300000001 repeat in each
        // fund and among the declarant's items, so the grand total counts them once per line, not
        // once per person.
        for (int k = 0; k < 2; ++k)
            sql << QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                  "E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%1, %2, '3426', '1', "
                                  "'30000000%3', %4, 10)")
                       .arg(1000 + f * 10 + k)
                       .arg(f)
                       .arg(k)
                       .arg(100 * f);
    }
    executaSql(QDir(folders::dataFolder())
                   .filePath(TServicoBancos::NomeArquivoDeclaracao(QStringLiteral("11222333000181"),
                                                                   QStringLiteral("2012"))),
               sql);
    {
        TColecaoZorv zorvs;
        ASSERT_TRUE(zorvs.Localiza(*m_z));
    }
    m_z->SetAdministradoraFundos(1);
    const Linha fundo3Antes = armazenado(3);

    // A failure at the first item of the third fund stores nothing.
    TRecalculoResumo falha;
    falha.AoAvancar = [](int p) {
        // Steps run through the items in order, so step 9 comes after the declarant's four and two
        // for each of funds 2 and 3. Fund 3 has been gone through by then, and its unchanged row
        // shows that nothing is written fund by fund.
        if (p == 4 + 2 + 2 + 1)
            throw std::runtime_error("falha forçada");
        return true;
    };
    EXPECT_THROW(falha.Executa(*m_z), std::runtime_error);
    EXPECT_EQ(armazenado(3), fundo3Antes);

    EXPECT_EQ(exibe(), 1);
    EXPECT_EQ(armazenado(), (Linha{4 * R, 10 * R, 4 * R}));
    for (int f = 2; f <= 4; ++f)
        EXPECT_EQ(armazenado(f), (Linha{2 * R, 2 * 100 * f * R, 2 * 10 * R})) << f;
    // The grand total joins all four lines: 4 + 3 × 2 beneficiaries, 10 + 200 × (2 + 3 + 4) = 1810
    // reais of income and 4 + 60 of tax.
    EXPECT_EQ(emMemoria(m_z->GetResumoTotal()), (Linha{10 * R, (10 + 2 * 100 * 9) * R, (4 + 60) * R}));
}

TEST_F(CalculaResumo, UmaJanelaDeCadaVez) {
    {
        // The object alone, which the test does not show, is enough to make the call return 0; its
        // end at the closing brace frees the place.
        TFoCalculaResumo aberta(*m_z);
        EXPECT_EQ(TFoCalculaResumo::ExibeCalculaResumo(*m_z), 0);
    }
    EXPECT_EQ(exibe(), 1) << "free again once the first is gone";
}

} // namespace
} // namespace zorv::test
