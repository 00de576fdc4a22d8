/*
 * Runs TColecaoZorvItem against a real declaration database created anew for each test, covering
 * navigation, loading, storing, totals and batch mode. The ColecaoItens fixture shrinks the window
 * procedures in the template, creates the declaration from it and hands out one shared collection
 * plus the items the tests fill. Tests act through the collection and then check the outcome with
 * direct SQL on the file, which shows committed rows alone. In batch mode the rows and totals may
 * reach the file as late as the destruction of the collection, so those tests close it before
 * their final queries.
 */
#include "persistence/TColecaoZorvItem.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "model/TErro.h"
#include "model/TResumo.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Amounts are integers in ten-thousandths: the 300.25 inserted by SQL further down is read back as
// 3002500.
constexpr qint64 R = TMonetario::Escala; // one real

// The four window procedures of the template with windows of 20 rows, so a
// fixture of a few hundred items crosses many window edges.
QString janelasDe20() {
    QFile arquivo(QStringLiteral(ZORV_FIXTURES_DIR "/../../schema/template.sql"));
    // An unreadable file gives an empty script, which SetUp turns into a failure instead of
    // running the tests with the full windows.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(arquivo.readAll());
    QString script = QStringLiteral("SET TERM ^ ;\n");
    for (const char* nome :
         {"BUSCA_ZORV_ITEM_INI", "BUSCA_ZORV_ITEM_FIM", "BUSCA_ZORV_ITEM_ANT", "BUSCA_ZORV_ITEM_PROX"}) {
        const QString inicio = QStringLiteral("CREATE PROCEDURE %1 (").arg(QLatin1String(nome));
        const qsizetype de = texto.indexOf(inicio);
        // The search starts at the header, so it finds the end of this procedure and not of an
        // earlier one. If the header is missing, de is -1, and the check below stops before mid is
        // reached.
        const qsizetype ate = texto.indexOf(QStringLiteral("\nEND^"), de);
        if (de < 0 || ate < 0)
            return {};
        // The 5 is the length of "\nEND^", so the block keeps its own terminator and can be joined
        // to the next one.
        QString bloco = texto.mid(de, ate - de + 5);
        // The template already has these procedures, so a second CREATE under the same name would
        // be refused.
        bloco.replace(QStringLiteral("CREATE PROCEDURE"), QStringLiteral("ALTER PROCEDURE"));
        // Matches this exact text: a limit spelled differently in template.sql would keep its
        // value without an error.
        bloco.replace(QStringLiteral("FIRST 100"), QStringLiteral("FIRST 20"));
        script += bloco + u'\n';
    }
    return script + QStringLiteral("SET TERM ; ^\n");
}

// Beneficiaries made from a nine-digit base (CPF) or a twelve-digit one (CNPJ).
QString cpfBase(int i) {
    // Pads to eight digits after a leading 1, so cpfBase(7) is 100000007. Text order therefore
    // equals index order, and index 0 does not become 000000000, the number a loading test uses as
    // invalid.
    return QStringLiteral("1%1").arg(i, 8, 10, QLatin1Char('0'));
}

// Tests share one declaration, at most one open collection and a list of items that live until
// TearDown or the end of povoa.
class ColecaoItens : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        const QString script = janelasDe20();
        ASSERT_FALSE(script.isEmpty());
        // Must come before Inclui: the declaration's database is copied from the template and
        // takes the small windows from there.
        executa(caminho(TServicoBancos::NomeModelo()), script);
        m_z = &declaracao(kCnpj);
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(*m_z);
        }
        ASSERT_FALSE(m_z->GetZorvDk().isEmpty());
        // The totals in memory start from zero, so a test can compare them with the sum of what it
        // stores.
        m_z->GetResumo()->Zera();
        m_z->GetResumoTotal()->Zera();
    }
    void TearDown() override {
        // The collection goes first because it was built on the declaration, then the items that
        // point to it, and the base class cleans up last.
        m_colecao.reset();
        m_itens.clear();
        CatalogoFixture::TearDown();
    }

    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }

    TColecaoZorvItem& colecao() {
        // Created on first use and then reused with whatever settings it has. After fechaColecao
        // the next call builds a new one, so order, read-only and batch mode must be set again.
        if (!m_colecao)
            m_colecao = std::make_unique<TColecaoZorvItem>(*m_z, *m_z);
        return *m_colecao;
    }
    // More than a cleanup: destroying a collection in batch mode commits what it still holds.
    void fechaColecao() { m_colecao.reset(); }

    TZorvItem& novoItem() {
        // The vector owns pointers, not items, so a reference handed out earlier survives when the
        // vector grows. It dies when m_itens is cleared, which povoa does at its end.
        m_itens.push_back(std::make_unique<TZorvItem>(m_z, m_z));
        return *m_itens.back();
    }
    // An item of the declarant under a code, for a beneficiary base.
    TZorvItem& item(const QString& codigo, const QString& base,
                    const QString& nome = QStringLiteral("FULANO DE TAL")) {
        // The item starts without a key, so storing it inserts a row. To edit an existing row, a
        // test sets the key and calls Localiza.
        TZorvItem& i = novoItem();
        i.GetCodigoRetencao().SetCodigo(codigo);
        i.GetCodigoRetencao().Ano = m_z->GetAnoCalendario();
        i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
        i.GetBeneficiario().AtribuiBase(base);
        i.GetBeneficiario().Nome.SetTexto(nome);
        return i;
    }
    // Stores `quantos` items under 0561 in batch mode, incomes by index.
    void povoa(int quantos) {
        TColecaoZorvItem& c = colecao();
        c.SetInterativo(false);
        for (int k = 0; k < quantos; ++k) {
            TZorvItem& i = item(QStringLiteral("0561"), cpfBase(k));
            // Item k holds k + 1 reais, so no two rows share an income and a walk can tell whether
            // it loaded every row.
            i.GetTributaveis().GetRendimento(1).SetValor((k + 1) * R);
            // A failed ASSERT leaves only this helper and the calling test goes on, so a test that
            // depends on the number of rows has to check it too.
            ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
        }
        // Commits the batch and makes the next colecao() start outside batch mode. The items go
        // afterwards.
        fechaColecao();
        m_itens.clear();
    }
    // Reads the file apart from the collection, so rows it has stored but not yet committed do not
    // appear.
    QList<QVariantList> consulta(const QString& sql) { return linhas(arquivo(), sql); }
    QVariant um(const QString& sql) { return valor(arquivo(), sql); }

    TZorv* m_z = nullptr;
    std::unique_ptr<TColecaoZorvItem> m_colecao;
    std::vector<std::unique_ptr<TZorvItem>> m_itens;
};

// ---- Navigation ------------------------------------------------------------------

struct CasoPercurso {
    const char* nome;
    bool somenteLeitura;
    // True walks from Ultimo with Anterior, false from Primeiro with Proximo.
    bool paraTras;
};
void PrintTo(const CasoPercurso& c, std::ostream* os) {
    *os << c.nome;
}

class Percurso : public ColecaoItens, public ::testing::WithParamInterface<CasoPercurso> {};

TEST_P(Percurso, VisitaCadaItemUmaVezNaOrdemDaChave) {
    // A procedure that returns at most 20 rows needs at least 13 calls to deliver 250, so a row
    // lost or repeated where two windows meet would show.
    constexpr int kItens = 250;
    povoa(kItens);
    std::vector<qint64> esperadas;
    // The expected order comes straight from SQL and does not depend on the cursor under test.
    for (const auto& l :
         consulta(QStringLiteral("SELECT ZORV_ITEM_DK FROM ZORV_ITENS ORDER BY ZORV_ITEM_DK")))
        esperadas.push_back(l.value(0).toLongLong());
    ASSERT_EQ(int(esperadas.size()), kItens);

    TColecaoZorvItem& c = colecao();
    c.SetOrdem(TColecaoZorvItem::OrdemChave);
    c.SetSomenteLeitura(GetParam().somenteLeitura);
    TZorvItem& i = novoItem();
    std::vector<qint64> vistas;
    std::set<qint64> rendimentos;
    if (GetParam().paraTras) {
        c.Ultimo(&i);
        // The test on vistas lets the first round run whatever NoInicio says right after Ultimo.
        // From then on the loop ends when Anterior finds nothing before the first item.
        while (!c.NoInicio() || vistas.empty()) {
            vistas.push_back(i.GetChave().toLongLong());
            rendimentos.insert(i.GetTributaveis().GetRendimento(1).GetValor());
            c.Anterior(&i);
            // Stops a cursor that goes round in circles: the 251st visit fails instead of looping
            // forever.
            ASSERT_LE(int(vistas.size()), kItens);
        }
        // The backward walk collects descending keys, so they are turned round before the
        // comparison.
        std::reverse(vistas.begin(), vistas.end());
    } else {
        c.Primeiro(&i);
        while (!c.NoFim()) {
            vistas.push_back(i.GetChave().toLongLong());
            rendimentos.insert(i.GetTributaveis().GetRendimento(1).GetValor());
            c.Proximo(&i);
            ASSERT_LE(int(vistas.size()), kItens);
        }
    }
    EXPECT_EQ(vistas, esperadas);
    // Incomes are distinct, so 250 different values prove that the amounts changed along with the
    // key at every step.
    EXPECT_EQ(int(rendimentos.size()), kItens) << "each row is loaded into the item";
    EXPECT_TRUE(m_fins.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modos, Percurso,
                         ::testing::Values(CasoPercurso{"edicao_adiante", false, false},
                                           CasoPercurso{"edicao_para_tras", false, true},
                                           CasoPercurso{"listagem", true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoItens, AnteriorSemItemCarregadoVaiAoUltimoEAnexoVazioLimpaOItem) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& i = item(QStringLiteral("0561"), cpfBase(7));
    // A made-up key and a beneficiary are planted so that the checks below can show Primeiro
    // wiping the item when there is no row to load.
    i.SetChave(QStringLiteral("99"));
    c.Primeiro(&i);
    // With no rows the cursor is at its beginning and at its end at once, so a loop on either
    // condition does not start.
    EXPECT_TRUE(c.NoInicio());
    EXPECT_TRUE(c.NoFim());
    EXPECT_TRUE(i.GetChave().isEmpty());
    EXPECT_TRUE(i.GetBeneficiario().GetNi().isEmpty());
    fechaColecao();

    // With windows of 20, 45 rows end in a window that is only partly filled, which is where the
    // last item has to be found.
    povoa(45);
    TColecaoZorvItem& d = colecao();
    d.SetSomenteLeitura(false);
    TZorvItem& ultimo = novoItem();
    // The item has no key and nothing was loaded before, so there is no place to step back from
    // and the move goes to the highest key.
    d.Anterior(&ultimo);
    EXPECT_EQ(ultimo.GetChave(), um(QStringLiteral("SELECT MAX(ZORV_ITEM_DK) FROM ZORV_ITENS")).toString());
    // Positions count from 1, so the last of 45 items is at 45 and not at 44.
    EXPECT_EQ(d.PosicaoItem(1, ultimo.GetChave().toInt()), 45);
    EXPECT_EQ(d.QuantidadeTotal(), 45);
}

TEST_F(ColecaoItens, ColecaoDeConsultaListaMasNaoGrava) {
    povoa(3);
    // The factory gives a collection for reading. It is separate from the shared one, so
    // fechaColecao does not touch it.
    auto c = TColecaoZorvItem::CreateConsulta(*m_z, *m_z);
    c->SetOrdem(TColecaoZorvItem::OrdemBeneficiario);
    c->SetSomenteLeitura(true);
    TZorvItem& i = novoItem();
    QStringList bases;
    for (c->Primeiro(&i); !c->NoFim(); c->Proximo(&i))
        bases.append(i.GetBeneficiario().GetNiBase());
    EXPECT_EQ(bases, (QStringList{cpfBase(0), cpfBase(1), cpfBase(2)}));
    TZorvItem& novo = item(QStringLiteral("0561"), cpfBase(50));
    // A store on this collection is turned down through its return value, without an exception.
    EXPECT_EQ(c->Grava(novo), TResultadoGravacao::NadaGravado);
    // Destroyed before the checks, so that neither a late write nor a wait cursor left by the
    // destructor can escape them.
    c.reset();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 3);
    EXPECT_EQ(hooks().busyDepth, 0) << "every wait cursor shown was taken down";
}

// ---- Loading ------------------------------------------------------------------------

struct CasoCarga {
    const char* nome;
    // Decides, together with tipo, which of the inserted amounts survive the load.
    const char* codigo;
    const char* tipo; // E_IN_PF_PJ
    const char* numero;
    // Expected thirteenth values: income, deduction, dependants, withheld, illness; January dependants.
    qint64 rend13, ded13, dp13, ret13, mol13, dpJan;
};
void PrintTo(const CasoCarga& c, std::ostream* os) {
    *os << c.nome;
}

class Carga : public ColecaoItens, public ::testing::WithParamInterface<CasoCarga> {};

TEST_P(Carga, RegrasDoDecimoTerceiroEDasDeducoesDeEmpresa) {
    const CasoCarga& caso = GetParam();
    // Inserted by SQL so that Grava cannot apply its own rules first. The amounts 13 to 18 are all
    // different, so a value read from the wrong column would be noticed.
    executa(arquivo(),
            QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ, VL_RENDIME_13, VL_DEDUCAO_13, VL_DEDUCAO_DP_JAN, VL_DEDUCAO_DP_13, "
                           "VL_RETIDO_13, VL_MOLESTIA_13) VALUES (5, 1, '%1', '%2', '%3', 13, 14, 15, 16, "
                           "17, 18)")
                .arg(QLatin1String(caso.codigo), QLatin1String(caso.tipo), QLatin1String(caso.numero)));
    TColecaoZorvItem& c = colecao();
    c.SetOrdem(TColecaoZorvItem::OrdemVerificacao);
    c.SetSomenteLeitura(true);
    TZorvItem& i = novoItem();
    c.Primeiro(&i);
    ASSERT_EQ(i.GetChave(), "5");
    TRendimentosTributaveis& t = i.GetTributaveis();
    EXPECT_EQ(t.GetRendimento(13).GetValor(), caso.rend13 * R);
    EXPECT_EQ(t.GetDeducao(13).GetValor(), caso.ded13 * R);
    EXPECT_EQ(t.GetDeducaoDP(13).GetValor(), caso.dp13 * R);
    EXPECT_EQ(t.GetDeducaoDP(1).GetValor(), caso.dpJan * R);
    EXPECT_EQ(t.GetImpostoRetido(13).GetValor(), caso.ret13 * R);
    EXPECT_EQ(t.GetMolestia(13).GetValor(), caso.mol13 * R);
    // Filling the item from a row must not count as a change made by the user.
    EXPECT_FALSE(i.GetModificado());
}

// Under 0588 the thirteenth income, dependants and withheld tax load as 0, while the deduction of
// 14 and the illness value of 18 stay. The company, type 2, loses the dependants of January and of
// the thirteenth even though its code allows them. Twelve digits under type 1 give the same
// amounts as nine.
INSTANTIATE_TEST_SUITE_P(
    Casos, Carga,
    ::testing::Values(CasoCarga{"com_decimo_terceiro", "0561", "1", "123456789", 13, 14, 16, 17, 18, 15},
                      CasoCarga{"sem_decimo_terceiro", "0588", "1", "123456789", 0, 14, 0, 0, 18, 15},
                      CasoCarga{"empresa_sem_deducoes", "5936", "2", "112223330001", 13, 14, 0, 17, 18, 0},
                      CasoCarga{"numero_longo_cortado", "0561", "1", "123456789012", 13, 14, 16, 17, 18, 15}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoItens, NumeroENomeInvalidosSaoRegistradosSemInterromperACarga) {
    // The number is rejected on loading, yet the row also carries 42 for December. Finding that
    // amount in the item proves that the load went on after the error.
    executa(arquivo(),
            QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ, VL_RETIDO_DEZ) VALUES (6, 1, '0561', '1', '000000000', 42);\n"
                           "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES ('1', '000000000', 'X');\n"));
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(true);
    TZorvItem& i = novoItem();
    // Compared with a count taken beforehand, because the list belongs to the declaration and may
    // already hold errors.
    const std::size_t antes = m_z->GetErros()->Quantidade();
    c.Primeiro(&i);
    EXPECT_EQ(i.GetChave(), "6");
    EXPECT_EQ(i.GetTributaveis().GetImpostoRetido(12).GetValor(), 42 * R) << "the load went on to the end";
    EXPECT_GT(m_z->GetErros()->Quantidade(), antes);
}

TEST_F(ColecaoItens, LinhaUnidaCarregaJudiciaisEIsentosDaPropriaLinha) {
    // The three rows are tied by key 8. Amounts are put in different months and columns so that
    // one landing in a neighbour's place would be seen.
    executa(arquivo(),
            QStringLiteral(
                "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
                "VALUES (8, 1, '0561', '1', '123456789');\n"
                "INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_RENDIME_MAR, VL_DEPOSITO_ABR, VL_ANOANTERIOR_13) "
                "VALUES (8, 300.25, 40, 2);\n"
                "INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_RIP65_FEV, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO, "
                "VL_ANUAL_TITSOC) VALUES (8, 65, 12.34, 'BOLSA DE ESTUDOS', 9);\n"));
    // Both orders must bring the judicial and exempt columns along with the item, without a
    // further call by the reader.
    for (quint8 ordem : {TColecaoZorvItem::OrdemChave, TColecaoZorvItem::OrdemNatural}) {
        TColecaoZorvItem& c = colecao();
        c.SetOrdem(ordem);
        c.SetSomenteLeitura(true);
        TZorvItem& i = novoItem();
        c.Primeiro(&i);
        ASSERT_EQ(i.GetChave(), "8");
        // 300.25 times 10000 is 3002500; in the same way the 12.34 below becomes 123400.
        EXPECT_EQ(i.GetSubJudice().GetRendimento(3).GetValor(), 3002500);
        EXPECT_EQ(i.GetSubJudice().GetDepositoJudicial(4).GetValor(), 40 * R);
        // Compensation has no table of its own here: its amounts come from the JUDICIAIS row.
        EXPECT_EQ(i.GetCompensacao().GetAnosAnteriores(13).GetValor(), 2 * R);
        EXPECT_EQ(i.GetIsentos().GetParcela65Anos(2).GetValor(), 65 * R);
        EXPECT_EQ(i.GetIsentos().AnualOutros.GetValor(), 123400);
        EXPECT_EQ(i.GetIsentos().EspecificarOutros.GetTexto(), "BOLSA DE ESTUDOS");
        EXPECT_EQ(i.GetIsentos().AnualTitularSocio.GetValor(), 9 * R);
        // The next pass has to build a new collection, so that its order is set before anything is
        // fetched.
        fechaColecao();
    }
}

// ---- Storing --------------------------------------------------------------------------

TEST_F(ColecaoItens, GravaEspelhaOQueFoiGuardadoNaLinhaENoItem) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& pf = item(QStringLiteral("0588"), cpfBase(1));
    TRendimentosTributaveis& t = pf.GetTributaveis();
    // January and the thirteenth get the same amounts, so a difference between the stored columns
    // can come only from the rules of the code.
    for (int mes : {1, 13}) {
        t.GetRendimento(mes).SetValor(1000 * R);
        t.GetDeducao(mes).SetValor(999 * R); // replaced by the sum of the four
        t.GetDeducaoPO(mes).SetValor(10 * R);
        t.GetDeducaoDP(mes).SetValor(20 * R);
        t.GetImpostoRetido(mes).SetValor(50 * R);
        t.GetMolestia(mes).SetValor(7 * R);
    }
    pf.GetDataLaudo().SetTexto(QStringLiteral("15/03/2012"));
    pf.GetInMolestia().SetTexto(QStringLiteral("S"));
    ASSERT_EQ(c.Grava(pf), TResultadoGravacao::Incluido);

    // The twelve-digit base makes this beneficiary a company, and that alone must remove the
    // dependants deduction.
    TZorvItem& pj = item(QStringLiteral("5936"), QStringLiteral("112223330001"), QStringLiteral("EMPRESA X"));
    pj.GetTributaveis().GetDeducaoDP(2).SetValor(30 * R);
    pj.GetTributaveis().GetRendimento(2).SetValor(80 * R);
    ASSERT_EQ(c.Grava(pj), TResultadoGravacao::Incluido);
    EXPECT_TRUE(pj.GetCodigoRetencao().GetDeducaoDependentes()) << "the code allows dependants";

    const auto l = consulta(
        QStringLiteral("SELECT VL_RENDIME_JAN, VL_RENDIME_13, VL_DEDUCAO_JAN, VL_DEDUCAO_13, "
                       "VL_DEDUCAO_DP_13, VL_RETIDO_13, "
                       "VL_MOLESTIA_13, DATA_LAUDO, IN_MOLESTIA FROM ZORV_ITENS WHERE TRIB_TRIBU = '0588'"));
    ASSERT_EQ(l.size(), 1);
    // Compared as text, so the four decimals of the column are checked without rounding.
    EXPECT_EQ(l[0].value(0).toString(), "1000.0000");
    EXPECT_EQ(l[0].value(1).toString(), "0.0000") << "0588 has no thirteenth month";
    // The 999 typed in is overwritten by 10 + 20 = 30, the two partial deductions that were
    // filled.
    EXPECT_EQ(l[0].value(2).toString(), "30.0000") << "the deduction is the sum of the four";
    EXPECT_EQ(l[0].value(3).toString(), "0.0000");
    EXPECT_EQ(l[0].value(4).toString(), "0.0000");
    EXPECT_EQ(l[0].value(5).toString(), "0.0000");
    EXPECT_EQ(l[0].value(6).toString(), "7.0000") << "the illness thirteenth is kept";
    EXPECT_EQ(l[0].value(7).toString(), "15/03/2012");
    EXPECT_EQ(l[0].value(8).toString(), "S");
    // Grava also changes the item it receives: t still refers to pf, whose thirteenth income is
    // now 0 and whose January deduction is 30.
    EXPECT_EQ(t.GetRendimento(13).GetValor(), 0);
    EXPECT_EQ(t.GetDeducao(1).GetValor(), 30 * R);

    EXPECT_EQ(
        um(QStringLiteral("SELECT VL_DEDUCAO_DP_FEV FROM ZORV_ITENS WHERE TRIB_TRIBU = '5936'")).toString(),
        "0.0000");
    EXPECT_EQ(pj.GetTributaveis().GetDeducaoDP(2).GetValor(), 0);

    // The editing cursor shows the new rows as stored.
    TZorvItem& lido = novoItem();
    // The company was stored second and has the higher key, so Ultimo must find it and Primeiro
    // must find the person.
    c.Ultimo(&lido);
    EXPECT_EQ(lido.GetChave(), pj.GetChave());
    c.Primeiro(&lido);
    EXPECT_EQ(lido.GetChave(), pf.GetChave());
    EXPECT_EQ(lido.GetDataLaudo().GetTexto(), "15/03/2012");
    EXPECT_EQ(lido.GetTributaveis().GetDeducao(1).GetValor(), 30 * R);
}

TEST_F(ColecaoItens, ItemSemChaveDoAnexoNaoGravaNada) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& i = item(QStringLiteral("0561"), cpfBase(1));
    // Without the key of the source the item has no place to be stored; the result says so and no
    // row appears.
    m_z->SetFonteDk(QString());
    EXPECT_EQ(c.Grava(i), TResultadoGravacao::NadaGravado);
    // Put back before the second attempt, so that the missing code is the one reason left for
    // refusing it.
    m_z->SetFonteDk(QStringLiteral("1"));
    TZorvItem& semCodigo = item(QString(), cpfBase(2));
    EXPECT_EQ(c.Grava(semCodigo), TResultadoGravacao::NadaGravado);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 0);
}

TEST_F(ColecaoItens, TrocarParaCodigoJaUsadoPeloBeneficiarioLevantaMensagem48) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& a = item(QStringLiteral("0561"), cpfBase(3));
    TZorvItem& b = item(QStringLiteral("0588"), cpfBase(3));
    ASSERT_EQ(c.Grava(a), TResultadoGravacao::Incluido);
    ASSERT_EQ(c.Grava(b), TResultadoGravacao::Incluido);
    // A third object stands for the edited row: given the key of b, Localiza loads that row and
    // makes it the one being edited.
    TZorvItem& editado = item(QStringLiteral("0588"), cpfBase(3));
    editado.SetChave(b.GetChave());
    ASSERT_TRUE(c.Localiza(editado));
    // The beneficiary already has 0561 through item a, so this change would give two rows the same
    // natural key.
    editado.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
    // A try block is used because the fields of the exception are examined, which EXPECT_THROW
    // would not allow.
    try {
        c.Grava(editado);
        FAIL() << "message 48 expected";
    } catch (const EColecaoError& e) {
        EXPECT_EQ(e.Codigo(), 48);
        // The arguments travel as one string parted by a semicolon, in the order in which the
        // message uses them: formatted number, then code.
        EXPECT_EQ(e.Args(), editado.GetBeneficiario().GetNiFormatado() + QStringLiteral(";0561"));
        EXPECT_EQ(e.Tipo(), TErro::Erro);
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Alteração não pode ser efetuada, pois já existe informação de valor para o "
                                 "beneficiário %1, no código de receita 0561.")
                      .arg(editado.GetBeneficiario().GetNiFormatado()));
    }
    // The refused store must leave the row as it was, still under 0588.
    EXPECT_EQ(
        um(QStringLiteral("SELECT TRIB_TRIBU FROM ZORV_ITENS WHERE ZORV_ITEM_DK = %1").arg(b.GetChave()))
            .toString(),
        "0588");

    // Storing the loaded item again, unchanged, is no conflict with itself.
    TZorvItem& mesmo = item(QStringLiteral("0588"), cpfBase(3));
    mesmo.SetChave(b.GetChave());
    ASSERT_TRUE(c.Localiza(mesmo));
    EXPECT_EQ(c.Grava(mesmo), TResultadoGravacao::Substituido);
}

TEST_F(ColecaoItens, TrocarOBeneficiarioAtualizaOItemELiberaONomeAnterior) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& a = item(QStringLiteral("0561"), cpfBase(4), QStringLiteral("ANTIGO BENEFICIARIO"));
    ASSERT_EQ(c.Grava(a), TResultadoGravacao::Incluido);
    const QString chave = a.GetChave();
    TZorvItem& e = item(QStringLiteral("0561"), cpfBase(4));
    e.SetChave(chave);
    // Loading through Localiza gives the collection the former beneficiary, which it needs to know
    // whose name may be released.
    ASSERT_TRUE(c.Localiza(e));
    e.GetBeneficiario().AtribuiBase(cpfBase(5));
    e.GetBeneficiario().Nome.SetTexto(QStringLiteral("NOVO BENEFICIARIO"));
    EXPECT_EQ(c.Grava(e), TResultadoGravacao::Substituido);
    // A change of beneficiary updates the row in place, so the key does not change.
    EXPECT_EQ(e.GetChave(), chave);
    EXPECT_EQ(
        um(QStringLiteral("SELECT E_NR_PF_PJ FROM ZORV_ITENS WHERE ZORV_ITEM_DK = %1").arg(chave)).toString(),
        cpfBase(5));
    // No other item uses the old beneficiary, so its row in BENEFICIARIOS has to go with the
    // change.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(cpfBase(4)))
                  .toInt(),
              0);
    EXPECT_EQ(um(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(cpfBase(5)))
                  .toString(),
              "NOVO BENEFICIARIO");
}

TEST_F(ColecaoItens, ItemNovoDeBeneficiarioConhecidoNaoExisteMasRecebeONome) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& a = item(QStringLiteral("0561"), cpfBase(11), QStringLiteral("MARIA DAS DORES"));
    a.GetProcesso().SetTexto(QStringLiteral("PROC-1"));
    ASSERT_EQ(c.Grava(a), TResultadoGravacao::Incluido);
    // The name is left empty so that whatever it holds after the lookup must have come from the
    // database.
    TZorvItem& novo = item(QStringLiteral("0588"), cpfBase(11), QString());
    // The result speaks of the item, code and beneficiary together, while the name and the process
    // are filled in even when it is false.
    EXPECT_FALSE(c.Existe(novo));
    EXPECT_EQ(novo.GetBeneficiario().Nome.GetTexto(), "MARIA DAS DORES");
    EXPECT_EQ(novo.GetProcesso().GetTexto(), "PROC-1");
    EXPECT_TRUE(c.Existe(a));
}

TEST_F(ColecaoItens, NomeGuardadoApareceEmCadaItemDoBeneficiarioEPermaneceAoGravarOutro) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    const QString antigo = QStringLiteral("NOME ANTIGO");
    // In key order the rows are 0561 of beneficiary 12, 0561 of 13, 0588 of 12 and 0916 of 12. The
    // other person in second place shows whether a name leaks to a neighbour.
    ASSERT_EQ(c.Grava(item(QStringLiteral("0561"), cpfBase(12), antigo)), TResultadoGravacao::Incluido);
    ASSERT_EQ(c.Grava(item(QStringLiteral("0561"), cpfBase(13), QStringLiteral("OUTRA PESSOA"))),
              TResultadoGravacao::Incluido);
    ASSERT_EQ(c.Grava(item(QStringLiteral("0588"), cpfBase(12), antigo)), TResultadoGravacao::Incluido);
    ASSERT_EQ(c.Grava(item(QStringLiteral("0916"), cpfBase(12), antigo)), TResultadoGravacao::Incluido);

    // The rows are fetched, then the name changes through the third item.
    TZorvItem& i = novoItem();
    // Three moves load the first three rows before the name changes, so the later steps would
    // expose a name kept from an earlier fetch.
    c.Primeiro(&i);
    c.Proximo(&i);
    c.Proximo(&i);
    ASSERT_EQ(i.GetCodigoRetencao().GetCodigo(), "0588");
    i.GetBeneficiario().Nome.SetTexto(QStringLiteral("NOME NOVO"));
    i.SetModificado(true);
    ASSERT_EQ(c.Grava(i), TResultadoGravacao::Substituido);

    // Each item around shows its beneficiary's name as stored, and the cursor
    // moves on from where it stood.
    struct Passo {
        // A pointer to the move method lets one loop run forward, backward and restart steps from
        // the same table.
        void (TColecaoZorvItem::*move)(TZorvItem*);
        const char* codigo;
        const char* nome;
    };
    // Starts on the third row: back twice, forward three times to the last row, then to the first.
    // The first and fourth rows were not stored with the new name and must show it all the same.
    const Passo passos[] = {{&TColecaoZorvItem::Anterior, "0561", "OUTRA PESSOA"},
                            {&TColecaoZorvItem::Anterior, "0561", "NOME NOVO"},
                            {&TColecaoZorvItem::Proximo, "0561", "OUTRA PESSOA"},
                            {&TColecaoZorvItem::Proximo, "0588", "NOME NOVO"},
                            {&TColecaoZorvItem::Proximo, "0916", "NOME NOVO"},
                            {&TColecaoZorvItem::Primeiro, "0561", "NOME NOVO"}};
    for (std::size_t k = 0; k < std::size(passos); ++k) {
        (c.*passos[k].move)(&i);
        EXPECT_EQ(i.GetCodigoRetencao().GetCodigo(), passos[k].codigo) << "step " << k;
        EXPECT_EQ(i.GetBeneficiario().Nome.GetTexto(), passos[k].nome) << "step " << k;
    }

    // Another item of the beneficiary stored for a value keeps the new name.
    i.GetTributaveis().GetRendimento(2).SetValor(5 * R);
    // The last step left the cursor on the first row, so this store goes through an item of the
    // same beneficiary other than the one that was renamed.
    i.SetModificado(true);
    ASSERT_EQ(c.Grava(i), TResultadoGravacao::Substituido);
    EXPECT_EQ(
        um(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(cpfBase(12)))
            .toString(),
        "NOME NOVO");
}

struct CasoFilhos {
    const char* nome;
    std::function<void(TZorvItem&)> altera; // on the stored item, loaded again
    int judiciais;                          // rows left
    int isentos;
    // A JUDICIAIS or ISENTOS column and the text it must then hold.
    const char* coluna = nullptr;
    // Used only when coluna is set. That field holds a column followed by FROM and its table, and
    // is pasted straight after SELECT.
    const char* valor = nullptr;
};
void PrintTo(const CasoFilhos& c, std::ostream* os) {
    *os << c.nome;
}

class Filhos : public ColecaoItens, public ::testing::WithParamInterface<CasoFilhos> {};

TEST_P(Filhos, LinhasDeJudiciaisEIsentosSeguemOCodigoEOsValores) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    // The starting item fills both child tables under 0561, so every case begins with one row in
    // each.
    TZorvItem& i = item(QStringLiteral("0561"), cpfBase(6));
    i.GetSubJudice().GetRendimento(2).SetValor(100 * R);
    i.GetSubJudice().GetDeducaoPO(2).SetValor(5 * R);
    i.GetCompensacao().GetAnoCalendario(3).SetValor(7 * R);
    i.GetIsentos().GetParcela65Anos(1).SetValor(65 * R);
    ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
    ASSERT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM JUDICIAIS")).toInt(), 1);
    ASSERT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ISENTOS")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT VL_RENDIME_FEV FROM JUDICIAIS")).toString(), "100.0000");

    TZorvItem& e = item(QStringLiteral("0561"), cpfBase(6));
    e.SetChave(i.GetChave());
    ASSERT_TRUE(c.Localiza(e));
    // Confirms that Localiza brought the judicial values too; otherwise a case could pass by
    // storing an item that was empty from the start.
    ASSERT_EQ(e.GetSubJudice().GetRendimento(2).GetValor(), 100 * R);
    GetParam().altera(e);
    c.Grava(e);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM JUDICIAIS")).toInt(), GetParam().judiciais);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ISENTOS")).toInt(), GetParam().isentos);
    // Compensation is kept in the JUDICIAIS row, so when that row goes its amounts must also leave
    // the item in memory.
    if (GetParam().judiciais == 0) {
        EXPECT_TRUE(e.GetCompensacao().EstaVazio());
    }
    if (GetParam().coluna) {
        EXPECT_EQ(um(QStringLiteral("SELECT %1").arg(QLatin1String(GetParam().coluna))).toString(),
                  QLatin1String(GetParam().valor));
    }
}

// Code 5565 drops both child rows. An exempt value set to zero keeps its row, which then holds
// 0.0000, whereas judicial values can lose theirs.
INSTANTIATE_TEST_SUITE_P(
    Casos, Filhos,
    ::testing::Values(
        CasoFilhos{"codigo_sem_subjudice_nem_isentos",
                   [](TZorvItem& i) { i.GetCodigoRetencao().SetCodigo(QStringLiteral("5565")); }, 0, 0},
        CasoFilhos{"so_deducoes_itemizadas_apaga",
                   [](TZorvItem& i) {
                       // With income and compensation at zero, the deductions of February and
                       // April are all that remain, and they do not justify a JUDICIAIS row.
                       i.GetSubJudice().GetRendimento(2).SetValor(0);
                       i.GetCompensacao().GetAnoCalendario(3).SetValor(0);
                       i.GetSubJudice().GetDeducaoPO(4).SetValor(9 * R);
                   },
                   0, 1},
        CasoFilhos{"valor_alterado_regrava",
                   [](TZorvItem& i) { i.GetSubJudice().GetDepositoJudicial(5).SetValor(3 * R); }, 1, 1},
        CasoFilhos{"isento_zerado_continua",
                   [](TZorvItem& i) { i.GetIsentos().GetParcela65Anos(1).SetValor(0); }, 1, 1,
                   "VL_RIP65_JAN FROM ISENTOS", "0.0000"},
        // A thirteenth value alone is a change that must reach the database.
        CasoFilhos{"so_o_decimo_terceiro_do_deposito",
                   [](TZorvItem& i) { i.GetSubJudice().GetDepositoJudicial(13).SetValor(11 * R); }, 1, 1,
                   "VL_DEPOSITO_13 FROM JUDICIAIS", "11.0000"},
        CasoFilhos{"so_o_decimo_terceiro_isento",
                   [](TZorvItem& i) { i.GetIsentos().GetParcela65Anos(13).SetValor(12 * R); }, 1, 1,
                   "VL_RIP65_13 FROM ISENTOS", "12.0000"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Totals --------------------------------------------------------------------------

TEST_F(ColecaoItens, ResumoAposInclusoesAlteracoesEExclusoesIgualAoRecalculo) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    std::vector<QString> chaves;
    for (int k = 0; k < 6; ++k) {
        // Even indexes go under 0561 and odd ones under 0588, so the totals mix a code with a
        // thirteenth month and one without.
        TZorvItem& i = item(k % 2 ? QStringLiteral("0588") : QStringLiteral("0561"), cpfBase(20 + k));
        for (int mes = 1; mes <= 13; ++mes) {
            // Adding mes changes the amount by ten-thousandths, so each month differs and a loss
            // in the last decimals would reach the total.
            i.GetTributaveis().GetRendimento(mes).SetValor((k + 1) * 1000 * R + mes);
            i.GetTributaveis().GetDeducaoPP(mes).SetValor((k + 1) * R);
            i.GetTributaveis().GetImpostoRetido(mes).SetValor((k + 1) * 10 * R);
        }
        // Item 2 alone begins with judicial values, so its later update replaces an amount while
        // that of item 1 adds one.
        if (k == 2) {
            i.GetSubJudice().GetRendimento(1).SetValor(500 * R);
            i.GetSubJudice().GetDepositoJudicial(1).SetValor(50 * R);
            i.GetCompensacao().GetAnosAnteriores(1).SetValor(4 * R);
        }
        ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
        chaves.push_back(i.GetChave());
    }
    // Two updates (one touching the judicial values) and two deletions.
    for (int k : {1, 2}) {
        TZorvItem& e = item(k % 2 ? QStringLiteral("0588") : QStringLiteral("0561"), cpfBase(20 + k));
        e.SetChave(chaves[std::size_t(k)]);
        ASSERT_TRUE(c.Localiza(e));
        e.GetTributaveis().GetRendimento(12).SetValor(77 * R);
        e.GetTributaveis().GetImpostoRetido(12).SetValor(0);
        // Item 2 falls from 500 to 250 and item 1 rises from nothing to 250, so the total is 500
        // again.
        e.GetSubJudice().GetRendimento(1).SetValor(250 * R);
        ASSERT_EQ(c.Grava(e), TResultadoGravacao::Substituido);
    }
    for (int k : {0, 4}) {
        TZorvItem& e = item(QStringLiteral("0561"), cpfBase(20 + k));
        e.SetChave(chaves[std::size_t(k)]);
        ASSERT_TRUE(c.Localiza(e));
        // Leaves items 1, 2, 3 and 5. The totals must lose exactly what the two deleted items had
        // added.
        c.Exclui(e);
    }
    fechaColecao();

    const TResumo& r = *m_z->GetResumo();
    m_z->GetResumos()->RecalculaResumos();
    const auto l = consulta(
        QStringLiteral("SELECT TOT_BENEF, TOT_REND, TOT_DED, TOT_IRRF, TOT_ANO_ANT, TOT_REND_SUBJUD, "
                       "TOT_DEP_SUBJUD FROM RESUMOS WHERE E_FONTE_DK = '1'"));
    ASSERT_EQ(l.size(), 1);
    // Turns the decimal text of the database into the integer scale, so "500.0000" becomes
    // 5000000. Rounding absorbs the small error of the double.
    auto dezMil = [](const QVariant& v) { return qint64(std::llround(v.toString().toDouble() * 10000)); };
    EXPECT_EQ(r.Beneficiarios.GetValor(), dezMil(l[0][0]));
    EXPECT_EQ(r.Rendimento.GetValor(), dezMil(l[0][1]));
    EXPECT_EQ(r.Deducao.GetValor(), dezMil(l[0][2]));
    EXPECT_EQ(r.ImpostoRetido.GetValor(), dezMil(l[0][3]));
    EXPECT_EQ(r.CompensacaoAnosAnteriores.GetValor(), dezMil(l[0][4]));
    EXPECT_EQ(r.RendimentoJudicial.GetValor(), dezMil(l[0][5]));
    EXPECT_EQ(r.DepositoJudicial.GetValor(), dezMil(l[0][6]));
    // The count of beneficiaries is held on the same scale as money, so four people are 4 * R.
    EXPECT_EQ(r.Beneficiarios.GetValor(), 4 * R);
    EXPECT_GT(r.Rendimento.GetValor(), 0);
    EXPECT_EQ(r.RendimentoJudicial.GetValor(), 500 * R) << "both updated items hold 250.00";
}

TEST_F(ColecaoItens, ExcluirOUnicoItemLimpaOItemEEsvaziaOCursor) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& i = item(QStringLiteral("0561"), cpfBase(9));
    i.GetTributaveis().GetRendimento(1).SetValor(10 * R);
    ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
    // A second object is loaded and deleted, so the cleared key must come from Exclui acting on
    // the item it was given.
    TZorvItem& lido = novoItem();
    c.Primeiro(&lido);
    ASSERT_EQ(lido.GetChave(), i.GetChave());
    c.Exclui(lido);
    EXPECT_TRUE(lido.GetChave().isEmpty());
    EXPECT_TRUE(c.Vazia());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 0);
    // What the item had added is taken away again, so the totals must return to exactly zero.
    EXPECT_EQ(m_z->GetResumo()->Rendimento.GetValor(), 0);
    EXPECT_EQ(m_z->GetResumo()->Beneficiarios.GetValor(), 0);
}

// ---- Batch mode -----------------------------------------------------------------------

TEST_F(ColecaoItens, LoteControlaDuplicatasEMoveOBufferDeImportacao) {
    TColecaoZorvItem& c = colecao();
    c.SetBufferImportacao(false);
    c.SetSomenteLeitura(true);
    // The three checks trace the rule: 0 outside batch mode, 1 in batch mode, and 0 again while
    // the import buffer is on.
    EXPECT_EQ(c.GetControlaDuplicatas(), 0);
    c.SetInterativo(false);
    EXPECT_EQ(c.GetControlaDuplicatas(), 1);
    c.SetBufferImportacao(true);
    EXPECT_EQ(c.GetControlaDuplicatas(), 0);

    TZorvItem& i = item(QStringLiteral("0561"), cpfBase(30));
    i.GetTributaveis().GetRendimento(1).SetValor(10 * R);
    ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
    EXPECT_TRUE(c.Existe(i)) << "batch lookups use the listing's lookup query";
    EXPECT_EQ(c.GetContadorGravacoes(), 1);
    // A row staged by the import, and one whose natural key is already stored.
    const QString insere =
        QStringLiteral("INSERT INTO IMPITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                       "E_NR_PF_PJ, VL_RENDIME_JAN) VALUES (%1, 1, '0561', '1', '%2', 3)");
    // Rows are written straight into the buffer table. Row 901 has the code and beneficiary of the
    // item stored above but an income of 3, so one can tell which of the two survives.
    executa(arquivo(), insere.arg(900).arg(cpfBase(31)) + u';' + insere.arg(901).arg(cpfBase(30)) + u';');
    // Turning the buffer off moves the staged rows: 900 is added and 901 gives way to the stored
    // item, which makes two rows and keeps the 10.0000.
    c.SetBufferImportacao(false);
    EXPECT_EQ(c.GetControlaDuplicatas(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IMPITENS")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 2);
    EXPECT_EQ(
        um(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZORV_ITENS WHERE E_NR_PF_PJ = '%1'").arg(cpfBase(30)))
            .toString(),
        "10.0000");

    // The destructor empties the buffer and stores the totals.
    executa(arquivo(), insere.arg(902).arg(cpfBase(32)) + u';');
    fechaColecao();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IMPITENS")).toInt(), 0);
    // The expected total is the 10.00 stored through Grava; the 3.00 of the row moved from the
    // buffer is not part of it.
    EXPECT_EQ(um(QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = '1'")).toString(),
              "10.0000");
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoItens, LoteSomaOResumoEIgualaORecalculo) {
    TColecaoZorvItem& c = colecao();
    c.SetInterativo(false);
    for (int k = 0; k < 30; ++k) {
        TZorvItem& i = item(QStringLiteral("0561"), cpfBase(40 + k));
        // The month runs through 1 to 13 and starts over: k = 12 falls on the thirteenth, k = 13
        // on January. The factor is 123.4567, so all four decimals take part in the sums.
        i.GetTributaveis().GetRendimento(k % 13 + 1).SetValor((k + 1) * 1234567);
        i.GetTributaveis().GetDeducaoDP(2).SetValor(k * R);
        // True for 0, 10 and 20, which gives the three JUDICIAIS rows and the judicial total of 3
        // * 99 = 297 checked below.
        if (k % 10 == 0)
            i.GetSubJudice().GetRendimento(3).SetValor(99 * R);
        ASSERT_EQ(c.Grava(i), TResultadoGravacao::Incluido);
    }
    EXPECT_EQ(c.GetContadorGravacoes(), 30);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 0)
        << "batch mode commits at its period, not after each store";
    fechaColecao();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 30);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM JUDICIAIS")).toInt(), 3);
    const TResumo& r = *m_z->GetResumo();
    // Copied before the recalculation, so the comparison is with the sums gathered store by store.
    const qint64 rend = r.Rendimento.GetValor(), ded = r.Deducao.GetValor(),
                 jud = r.RendimentoJudicial.GetValor();
    m_z->GetResumos()->RecalculaResumos();
    const auto l =
        consulta(QStringLiteral("SELECT TOT_BENEF, TOT_REND, TOT_DED, TOT_REND_SUBJUD FROM RESUMOS "
                                "WHERE E_FONTE_DK = '1'"));
    ASSERT_EQ(l.size(), 1);
    auto dezMil = [](const QVariant& v) { return qint64(std::llround(v.toString().toDouble() * 10000)); };
    EXPECT_EQ(r.Beneficiarios.GetValor(), dezMil(l[0][0]));
    EXPECT_EQ(rend, dezMil(l[0][1]));
    EXPECT_EQ(ded, dezMil(l[0][2]));
    EXPECT_EQ(jud, dezMil(l[0][3]));
    EXPECT_EQ(jud, 297 * R);
}

// Batch mode sends its stores without the editing state: after an edit that
// changed an item's beneficiary, a batch store neither updates that item nor
// releases its former beneficiary, and its totals start from nothing.
TEST_F(ColecaoItens, LoteDepoisDaEdicaoNaoHerdaChaveBeneficiarioAnteriorNemVersao) {
    TColecaoZorvItem& c = colecao();
    c.SetSomenteLeitura(false);
    TZorvItem& a = item(QStringLiteral("0561"), cpfBase(60), QStringLiteral("ANTIGO BENEFICIARIO"));
    ASSERT_EQ(c.Grava(a), TResultadoGravacao::Incluido);
    TZorvItem& e = item(QStringLiteral("0561"), cpfBase(60));
    e.SetChave(a.GetChave());
    ASSERT_TRUE(c.Localiza(e));
    e.GetBeneficiario().AtribuiBase(cpfBase(61));
    e.GetBeneficiario().Nome.SetTexto(QStringLiteral("SEGUNDO BENEFICIARIO"));
    e.GetTributaveis().GetRendimento(1).SetValor(7 * R);
    // This edit leaves a key, a former beneficiary and old amounts in the collection, the state
    // that the batch must not pick up.
    ASSERT_EQ(c.Grava(e), TResultadoGravacao::Substituido);
    // The starting point for the batch: the two stores of 11 reais below must add exactly 22 to
    // it.
    const qint64 antes = m_z->GetResumo()->Rendimento.GetValor();

    c.SetInterativo(false);
    for (int k = 0; k < 2; ++k) {
        TZorvItem& b = item(QStringLiteral("0561"), cpfBase(62 + k), QStringLiteral("TERCEIRO BENEFICIARIO"));
        b.GetTributaveis().GetRendimento(1).SetValor(11 * R);
        EXPECT_EQ(c.Grava(b), TResultadoGravacao::Incluido);
    }
    EXPECT_EQ(m_z->GetResumo()->Rendimento.GetValor(), antes + 22 * R);
    fechaColecao();
    const auto l =
        consulta(QStringLiteral("SELECT E_NR_PF_PJ, VL_RENDIME_JAN FROM ZORV_ITENS ORDER BY ZORV_ITEM_DK"));
    ASSERT_EQ(l.size(), 3);
    // The edited row keeps its beneficiary and its 7.00, which shows that the first batch store
    // inserted a row of its own.
    EXPECT_EQ(l[0].value(0).toString(), cpfBase(61));
    EXPECT_EQ(l[0].value(1).toString(), "7.0000");
    EXPECT_EQ(l[1].value(0).toString(), cpfBase(62));
    EXPECT_EQ(l[2].value(0).toString(), cpfBase(63));
    EXPECT_EQ(l[2].value(1).toString(), "11.0000");
    EXPECT_EQ(
        um(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(cpfBase(61)))
            .toString(),
        "SEGUNDO BENEFICIARIO");
}

// One item of a batch: its code, its beneficiary and what it holds.
struct ItemDoLote {
    const char* codigo;
    QString base;
    QString nome;
    // Runs after the code, the beneficiary and the name are set, and fills in the values alone.
    std::function<void(TZorvItem&)> preenche;
};

// Items in every shape a batch meets, in a file's order (by code, then
// beneficiary): all amount series and the thirteenth, a disease with its
// report date, judicial and exempt rows (kept, refused or zeroed by the
// code), a company, names with blanks and accents, a beneficiary met again
// under another code.
std::vector<ItemDoLote> itensDoLote() {
    // The lambdas below run after this function has returned, so those that use this helper
    // capture it by value.
    auto serieCheia = [](TZorvItem& i, int serie, qint64 base) {
        for (int mes = 1; mes <= 13; ++mes)
            i.GetTributaveis().Valor(serie, mes).SetValor(base + mes * 1234);
    };
    using S = TRendimentosTributaveis::Serie;
    return {
        {"0561", cpfBase(1), QStringLiteral("PRIMEIRO BENEFICIARIO"),
         [=](TZorvItem& i) {
             for (int serie :
                  {S::Rendimento, S::DeducaoPO, S::DeducaoPP, S::DeducaoDP, S::DeducaoPA, S::ImpostoRetido})
                 serieCheia(i, serie, (serie + 1) * 1000 * R);
         }},
        {"0561", cpfBase(2), QStringLiteral("  JOSÉ DA CONCEIÇÃO  "),
         [=](TZorvItem& i) {
             serieCheia(i, S::Rendimento, 900 * R);
             serieCheia(i, S::Molestia, 40 * R);
             i.GetInMolestia().SetTexto(QStringLiteral("S"));
             i.GetDataLaudo().SetTexto(QStringLiteral("10/05/2012"));
         }},
        {"0561", cpfBase(3), QStringLiteral("JUDICIAL E ISENTO"),
         [](TZorvItem& i) {
             i.GetTributaveis().GetRendimento(1).SetValor(5 * R);
             i.GetSubJudice().GetRendimento(2).SetValor(100 * R);
             i.GetSubJudice().GetDeducaoPO(2).SetValor(5 * R);
             i.GetSubJudice().GetDepositoJudicial(13).SetValor(11 * R);
             i.GetCompensacao().GetAnoCalendario(3).SetValor(7 * R);
             i.GetCompensacao().GetAnosAnteriores(4).SetValor(8 * R);
             i.GetIsentos().GetParcela65Anos(1).SetValor(65 * R);
             i.GetIsentos().GetParcela65Anos(13).SetValor(12 * R);
             i.GetIsentos().AnualOutros.SetValor(3 * R);
             i.GetIsentos().EspecificarOutros.SetTexto(QStringLiteral("AJUDA DE CUSTO ÇÃO"));
             i.GetIsentos().AnualLucrosDividendos.SetValor(77 * R);
         }},
        {"0561", cpfBase(4), QStringLiteral("SO ISENTO ZERADO"),
         [](TZorvItem& i) {
             // Set and then cleared, so the item holds nothing but was touched. It still gets an
             // ISENTOS row, one of the two counted at the end.
             i.GetIsentos().GetParcela65Anos(1).SetValor(65 * R);
             i.GetIsentos().GetParcela65Anos(1).SetValor(0);
         }},
        {"0588", cpfBase(1), QStringLiteral("PRIMEIRO BENEFICIARIO RENOMEADO"),
         [](TZorvItem& i) {
             // 0588 has no thirteenth month, so this amount must be dropped, while the judicial
             // value below is kept. The same beneficiary also comes back under a new name.
             i.GetTributaveis().GetRendimento(13).SetValor(13 * R);
             i.GetSubJudice().GetRendimento(1).SetValor(21 * R);
         }},
        {"1708", QStringLiteral("112223330001"), QStringLiteral("EMPRESA BENEFICIARIA LTDA"),
         [=](TZorvItem& i) {
             serieCheia(i, S::Rendimento, 300 * R);
             serieCheia(i, S::DeducaoPO, 2 * R);
             // Not stored: the final count of two JUDICIAIS rows comes from the third and fifth
             // items.
             i.GetSubJudice().GetRendimento(2).SetValor(100 * R);
         }},
        {"5565", cpfBase(5), QString(),
         [](TZorvItem& i) {
             i.GetTributaveis().GetRendimento(3).SetValor(33 * R);
             // Code 5565 takes neither judicial nor exempt values, so these two lines must leave
             // no child row.
             i.GetSubJudice().GetRendimento(3).SetValor(9 * R);
             i.GetIsentos().GetParcela65Anos(2).SetValor(6 * R);
         }},
    };
}

// A batch into a new declaration stores, column for column, what the store
// procedures store for the same items one by one.
TEST_F(ColecaoItens, LoteGravaEmCadaTabelaOQueAsProceduresGravam) {
    const std::vector<ItemDoLote> itens = itensDoLote();
    auto grava = [&](TZorv& z, bool lote) {
        // Declared before the collection, so the items are destroyed after it and are still alive
        // when its destructor finishes the batch.
        std::vector<std::unique_ptr<TZorvItem>> guardados;
        // Local to the lambda: returning from it closes the collection, and for the batch that is
        // what commits the rows.
        TColecaoZorvItem c(z, z);
        if (lote)
            c.SetInterativo(false);
        else
            c.SetSomenteLeitura(false);
        for (const ItemDoLote& d : itens) {
            auto i = std::make_unique<TZorvItem>(&z, &z);
            i->GetCodigoRetencao().SetCodigo(QString::fromLatin1(d.codigo));
            i->GetCodigoRetencao().Ano = z.GetAnoCalendario();
            i->GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
            i->GetBeneficiario().AtribuiBase(d.base);
            i->GetBeneficiario().Nome.SetTexto(d.nome);
            d.preenche(*i);
            EXPECT_EQ(c.Grava(*i), TResultadoGravacao::Incluido) << d.codigo << ' ' << d.base.toStdString();
            guardados.push_back(std::move(i));
        }
    };
    grava(*m_z, true);
    // The second declaration has its own file, so both ways of storing start from an empty
    // database and their generated keys can be compared too.
    TZorv& outra = declaracao(kCnpjFilial);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(outra);
    }
    // SetUp does this for the first declaration; the RESUMOS rows can be equal only if both totals
    // start from zero.
    outra.GetResumo()->Zera();
    outra.GetResumoTotal()->Zera();
    grava(outra, false);
    const QString porProcedure =
        caminho(QStringLiteral("ZORV2013") + kCnpjFilial + QStringLiteral("2012.FDB"));

    for (const char* tabela :
         {"ZORV_ITENS ORDER BY ZORV_ITEM_DK", "BENEFICIARIOS ORDER BY IN_PF_PJ, NR_PF_PJ",
          "JUDICIAIS ORDER BY E_ZORV_ITEM_DK", "ISENTOS ORDER BY E_ZORV_ITEM_DK",
          "RESUMOS ORDER BY E_FONTE_DK"}) {
        // Selects every column, so one added to a table later is compared without changing the
        // test. The ORDER BY in each entry makes the rows pair up.
        const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(tabela);
        const auto esperadas = linhas(porProcedure, sql);
        const auto obtidas = consulta(sql);
        // Two empty tables would be equal and prove nothing, so each table must have rows.
        EXPECT_FALSE(esperadas.isEmpty()) << tabela;
        ASSERT_EQ(obtidas.size(), esperadas.size()) << tabela;
        for (qsizetype k = 0; k < esperadas.size(); ++k)
            EXPECT_EQ(obtidas[k], esperadas[k]) << tabela << ", row " << k;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM JUDICIAIS")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ISENTOS")).toInt(), 2);
}

} // namespace

namespace {

// Adds nothing but a suite name of its own, by which a test filter can select or skip the long
// run.
class ColecaoItensSlow : public ColecaoItens {};

TEST_F(ColecaoItensSlow, LoteConfirmaACada50001Gravacoes) {
    TColecaoZorvItem& c = colecao();
    c.SetInterativo(false);
    TZorvItem& i = novoItem();
    auto grava = [&](int k) {
        // The one item is reused for the whole run. It must be cleared first, or the key and
        // values of the previous store would still be in it.
        i.Limpa();
        i.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
        i.GetCodigoRetencao().Ano = m_z->GetAnoCalendario();
        i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
        // Adding k to 200000000 keeps nine digits and gives each store a new beneficiary, so every
        // one is an insertion.
        i.GetBeneficiario().AtribuiBase(QStringLiteral("%1").arg(200000000 + k));
        i.GetTributaveis().GetRendimento(1).SetValor(R);
        return c.Grava(i);
    };
    // The counter reaches the period of 50000 without a commit; it takes one store more to trigger
    // it.
    for (int k = 0; k < TColecaoZorvItem::PeriodoCommit; ++k)
        ASSERT_EQ(grava(k), TResultadoGravacao::Incluido);
    EXPECT_EQ(c.GetContadorGravacoes(), TColecaoZorvItem::PeriodoCommit);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 0);
    // Store 50001 commits itself together with those before it and sets the counter back to 0.
    ASSERT_EQ(grava(TColecaoZorvItem::PeriodoCommit), TResultadoGravacao::Incluido);
    EXPECT_EQ(c.GetContadorGravacoes(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(),
              TColecaoZorvItem::PeriodoCommit + 1);
    // Each item holds one real, so the stored total equals the number of committed rows.
    EXPECT_EQ(um(QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = '1'")).toString(),
              "50001.0000")
        << "the totals are stored with the intermediate commit";
    // Counting starts again at 1 after the commit, and this store waits for the next commit or for
    // the end of the collection.
    ASSERT_EQ(grava(TColecaoZorvItem::PeriodoCommit + 1), TResultadoGravacao::Incluido);
    EXPECT_EQ(c.GetContadorGravacoes(), 1);
}

} // namespace
