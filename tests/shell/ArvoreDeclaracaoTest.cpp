/*
 * Checks the navigation tree of the declaration: which nodes its flags show, which of them are
 * open, which is selected, and the description built for each code. The helpers flatten the forest
 * from Raizes into text or code lists, so a whole tree is compared in one expectation. Tests on
 * the ArvorePrincipal fixture start from the main form's flags, the plain ones from the
 * constructor's defaults. Changing a flag rebuilds the forest, which drops the selection and
 * reopens just the branch named for that rebuild, so the order of the calls within a test matters.
 * The last tests cover the width rules and the match between tree codes, form routes and named
 * sections.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "editor/Secao.h"
#include "editor/TRotasFicha.h"
#include "model/TZorv.h"
#include "shell/TArvoreDeclaracao.h"

using namespace zorv;

namespace local_ArvoreDeclaracaoTest {

// One line per node: two blanks per level, the code and the text.
void despeja(const std::vector<std::unique_ptr<TNoArvore>>& nos, int nivel, QString& saida) {
    // Each node is written before its children, and the level grows by one per generation. Node
    // 201 sits at level 2, so its line starts with four blanks: "    201 Rendimentos tributáveis".
    for (const auto& n : nos) {
        saida += QString(nivel * 2, QLatin1Char(' ')) + QString::number(n->Codigo) + QLatin1Char(' ') +
                 n->Texto + QLatin1Char('\n');
        despeja(n->Filhos, nivel + 1, saida);
    }
}

QString despeja(const TArvoreDeclaracao& a) {
    QString s;
    despeja(a.Raizes(), 0, s);
    return s;
}

// The codes of the visible forest, depth first.
void codigos(const std::vector<std::unique_ptr<TNoArvore>>& nos, QList<int>& saida) {
    for (const auto& n : nos) {
        saida.append(n->Codigo);
        codigos(n->Filhos, saida);
    }
}

QList<int> codigos(const TArvoreDeclaracao& a) {
    QList<int> c;
    codigos(a.Raizes(), c);
    return c;
}

// The codes of the expanded nodes that have children.
void expandidos(const std::vector<std::unique_ptr<TNoArvore>>& nos, QList<int>& saida) {
    for (const auto& n : nos) {
        // A leaf may carry the Expandido flag without showing anything, so it is left out. The
        // walk goes on below closed nodes too, which means that an open node inside a closed
        // section is still listed.
        if (n->Expandido && !n->Filhos.empty())
            saida.append(n->Codigo);
        expandidos(n->Filhos, saida);
    }
}

QList<int> expandidos(const TArvoreDeclaracao& a) {
    QList<int> c;
    expandidos(a.Raizes(), c);
    return c;
}

// The code of the parent of the first node with the code; 0 for a root, -1 when absent.
int pai(const TArvoreDeclaracao& a, qint16 codigo) {
    // The three results stay apart because no node in these trees has the code 0 or -1. In the
    // designed tree 450 gives 400, the root 100 gives 0, and the hidden 800 gives -1.
    const TNoArvore* no = a.Busca(codigo);
    if (!no)
        return -1;
    return no->Pai ? no->Pai->Codigo : 0;
}

// Compared character by character with the output of despeja, so the leading blanks, the order and
// the final line break all count. The literal starts right after the opening parenthesis, since a
// line break there would become an empty first line. It holds accented letters and has to go
// through QString::fromUtf8.
const char* const kArvoreProjeto = R"(100 Declarante
  101 Informações
  205 Beneficiário
    201 Rendimentos tributáveis
    202 Compensação do imposto por decisão judicial
    203 Tributação com exigibilidade suspensa
  150 Rendimentos recebidos acumuladamente
300 Fundo ou clube de investimentos
  305 Beneficiário
    301 Rendimentos tributáveis
    302 Compensação do imposto por decisão judicial
    303 Tributação com exigibilidade suspensa
400 Justiça do trabalho/federal/estadual/Distrito Federal
  405 Beneficiário
    401 Rendimentos tributáveis
    402 Compensação do imposto por decisão judicial
    403 Tributação com exigibilidade suspensa
  450 Rendimentos recebidos acumuladamente
700 Comprovante de rendimentos
600 Rendimentos pagos a residentes ou domiciliados no exterior
  601 Beneficiário
)";

// A tree as the main form has it after its creation.
struct ArvorePrincipal : ::testing::Test {
    // Replaces the constructor's flags before each test. A test that needs the constructor's own
    // state uses TEST and makes its own tree.
    void SetUp() override { arvore.AplicaProjetoFormPrincipal(); }
    TArvoreDeclaracao arvore;
};

} // namespace local_ArvoreDeclaracaoTest
using namespace local_ArvoreDeclaracaoTest;

TEST(ArvoreDeclaracao, ConstructorDefaultsShowTheDeclarantOnlyWithInformationSelected) {
    TArvoreDeclaracao a;
    // The compensation and suspension flags start on, which is why 202 and 203 are here. Exempt
    // income (204) and illness (206) are not shown, nor are the other sections.
    EXPECT_EQ(codigos(a), (QList<int>{100, 101, 205, 201, 202, 203, 150}));
    // Checks one code and not the full list, so whether the beneficiary header is open as well is
    // left undecided here.
    EXPECT_TRUE(expandidos(a).contains(100)) << "the selected node's parent opens";
    ASSERT_NE(a.NoSelecionado(), nullptr);
    EXPECT_EQ(a.NoSelecionado()->Codigo, 101);
    EXPECT_FALSE(a.mostraExpandido());
    EXPECT_TRUE(a.mostraCompensacaoExigibilidade() && a.mostraCompensacaoExigibilidadeFC() &&
                a.mostraCompensacaoExigibilidadeProc());
}

TEST_F(ArvorePrincipal, DesignFlagsGiveTheDesignedTreeFullyExpanded) {
    EXPECT_EQ(despeja(arvore), QString::fromUtf8(kArvoreProjeto));
    // Code 700 is missing although it is a root: it has no children in this design, and the helper
    // skips leaves.
    EXPECT_EQ(expandidos(arvore), (QList<int>{100, 205, 300, 305, 400, 405, 600}));
    EXPECT_EQ(arvore.NoSelecionado(), nullptr) << "a rebuild loses the selection";
    // Parents follow the headers: the accumulated-income nodes beside the beneficiary header.
    EXPECT_EQ(pai(arvore, 150), 100);
    EXPECT_EQ(pai(arvore, 450), 400);
    EXPECT_EQ(pai(arvore, 601), 600);
}

TEST_F(ArvorePrincipal, DeclarationWithoutIndicatorsShowsDeclarantAndStatementOnly) {
    TZorv z;
    // A new declaration has no indicator set, so the update must take away sections the design had
    // switched on. The compensation and suspension nodes go from the declarant too, while 150 and
    // the statement 700 stay.
    arvore.AtualizaArvore(z);
    EXPECT_EQ(despeja(arvore), QString::fromUtf8("100 Declarante\n"
                                                 "  101 Informações\n"
                                                 "  205 Beneficiário\n"
                                                 "    201 Rendimentos tributáveis\n"
                                                 "  150 Rendimentos recebidos acumuladamente\n"
                                                 "700 Comprovante de rendimentos\n"));
    EXPECT_FALSE(arvore.mostraCompensacaoExigibilidade() || arvore.mostraCompensacaoExigibilidadeFC() ||
                 arvore.mostraCompensacaoExigibilidadeProc());
}

TEST_F(ArvorePrincipal, DeclarationIndicatorsChooseTheSections) {
    struct Caso {
        quint8 plano, fundos, judicial, remessa;
        QList<int> esperado;
    };
    // The four numbers are health plan, fund administrator, judicial depositary and payments
    // abroad. The first row adds 800 and 801 between 150 and 700. The last row fixes the order of
    // the full forest, where 700 comes before 600 whatever the codes suggest.
    const QList<Caso> casos = {
        {1, 0, 0, 0, {100, 101, 205, 201, 150, 800, 801, 700}},
        {0, 1, 0, 0, {100, 101, 205, 201, 150, 300, 305, 301, 700}},
        {0, 0, 1, 0, {100, 101, 205, 201, 150, 400, 405, 401, 450, 700}},
        {0, 0, 0, 1, {100, 101, 205, 201, 150, 700, 600, 601}},
        {1, 1, 1, 1, {100, 101, 205, 201, 150, 800, 801, 300, 305, 301, 400, 405, 401, 450, 700, 600, 601}},
    };
    for (const Caso& c : casos) {
        TZorv z;
        z.SetPlanoSaude(c.plano);
        z.SetAdministradoraFundos(c.fundos);
        z.SetDepositarioJudicial(c.judicial);
        z.Remessa = c.remessa;
        // One tree serves all the rows, so an update must also hide what the row before had shown.
        // After the first row, for example, the second must lose 800 and 801 while it gains the
        // fund section.
        arvore.AtualizaArvore(z);
        EXPECT_EQ(codigos(arvore), c.esperado)
            << int(c.plano) << int(c.fundos) << int(c.judicial) << int(c.remessa);
        // Node 801 hangs under 800 or does not exist; it never turns up under another parent.
        EXPECT_EQ(pai(arvore, 801), c.plano ? 800 : -1);
    }
}

TEST(ArvoreDeclaracao, SwitchingFundsOnExpandsTheFundSectionOnly) {
    TArvoreDeclaracao a;
    a.SetmostraProcesso(true);
    a.SetmostraFC(true);
    // The judicial section was switched on first and opened by its own setter. The second setter
    // rebuilds with 300 alone as the node to open, so 400 is closed again although its nodes
    // remain in the list.
    EXPECT_EQ(expandidos(a), (QList<int>{300}));
    EXPECT_EQ(codigos(a), (QList<int>{100, 101, 205, 201, 202, 203, 150, 300, 305, 301, 302, 303, 400, 405,
                                      401, 402, 403, 450}));
    // A flag that rebuilds with nothing to expand closes it again.
    a.SetmostraMolestia(false);
    EXPECT_TRUE(expandidos(a).isEmpty());
    // Expanding a beneficiary header takes every child of it.
    a.Monta(205);
    EXPECT_EQ(expandidos(a), (QList<int>{205}));
    a.Monta(100);
    EXPECT_EQ(expandidos(a), (QList<int>{100}));
}

TEST(ArvoreDeclaracao, FlagSettersRebuildWithTheirSection) {
    // Each setter rebuilds with its section's header to expand; the others with nothing.
    struct Caso {
        // A pointer to member lets one loop drive all the setters. Each row gets a fresh tree, so
        // no open section or flag carries over from the row before.
        void (TArvoreDeclaracao::*setter)(bool);
        QList<int> expandidos;
    };
    const QList<Caso> casos = {
        {&TArvoreDeclaracao::SetmostraFC, {300}},
        {&TArvoreDeclaracao::SetmostraPlanoSaude, {800}},
        {&TArvoreDeclaracao::SetmostraProcesso, {400}},
        {&TArvoreDeclaracao::SetmostraDERC, {500}},
        // The payments-abroad setter names its beneficiary node, a leaf: the section stays closed.
        {&TArvoreDeclaracao::SetmostraRemessa, {}},
        {&TArvoreDeclaracao::SetmostraComprovante, {}},
    };
    for (const Caso& c : casos) {
        TArvoreDeclaracao a;
        (a.*c.setter)(true);
        // The message uses value(0), which gives 0 for the rows with an empty list, where indexing
        // would be out of range.
        EXPECT_EQ(expandidos(a), c.expandidos) << c.expandidos.value(0);
        // The constructor selects 101, so a null selection is the sign that the rebuild took
        // place.
        EXPECT_EQ(a.NoSelecionado(), nullptr);
    }
    TArvoreDeclaracao a;
    // Section 500 is not part of the designed tree, so it is checked here on its own: a root with
    // a single beneficiary child.
    a.SetmostraDERC(true);
    EXPECT_EQ(pai(a, 500), 0);
    ASSERT_EQ(a.Busca(500)->Filhos.size(), 1u);
    EXPECT_EQ(a.Busca(500)->Filhos[0]->Texto, QString::fromUtf8("Beneficiário"));
}

TEST_F(ArvorePrincipal, RetentionCodeAndIllnessFlagsShowTheirNodesPerSection) {
    TZorv z;
    z.SetAdministradoraFundos(1);
    z.SetDepositarioJudicial(1);
    arvore.AtualizaArvore(z);
    // Looks the header up again on each call, because a rebuild may replace the nodes and a kept
    // pointer would then dangle. The header must be visible, since the result of Busca is used
    // without a test.
    auto filhos = [this](qint16 cabecalho) {
        QList<int> c;
        for (const auto& f : arvore.Busca(cabecalho)->Filhos)
            c.append(f->Codigo);
        return c;
    };

    // The first argument brings the pair 202 and 203, the second brings 204. The handler belongs
    // to the declarant's section, so the other two keep their single child even though they have
    // the same kinds of node.
    arvore.MudouCdRetencaoBDEC(true, true);
    EXPECT_EQ(filhos(205), (QList<int>{201, 202, 203, 204}));
    EXPECT_EQ(filhos(305), (QList<int>{301}));
    EXPECT_EQ(filhos(405), (QList<int>{401}));

    arvore.MudouCdRetencaoBFC(true, true); // the funds have no exempt-income node
    EXPECT_EQ(filhos(305), (QList<int>{301, 302, 303}));
    arvore.MudouCdRetencaoBPROC(true, false);
    EXPECT_EQ(filhos(405), (QList<int>{401, 402, 403}));
    // The flag is stored as given although no node answers to it in the fund section, so the
    // getter and the visible tree may differ.
    EXPECT_TRUE(arvore.mostraRendimentosIsentosFC());
    EXPECT_FALSE(arvore.mostraRendimentosIsentosProc());

    // The two options are checked together, after both calls: 206 and 306 appear, while the
    // judicial section waits for its own handler to show 406.
    arvore.MudouOpcaoMolestia(true);
    arvore.MudouOpcaoMolestiaAnexo(true);
    EXPECT_EQ(filhos(205), (QList<int>{201, 202, 203, 204, 206}));
    EXPECT_EQ(filhos(305), (QList<int>{301, 302, 303, 306}));
    EXPECT_EQ(filhos(405), (QList<int>{401, 402, 403}));
    arvore.MudouOpcaoMolestiaPROC(true);
    EXPECT_EQ(filhos(405), (QList<int>{401, 402, 403, 406}));

    // Switching both flags off removes 202, 203 and 204 but leaves 206, which hangs on the illness
    // options and not on the retention code.
    arvore.MudouCdRetencaoBDEC(false, false);
    EXPECT_EQ(filhos(205), (QList<int>{201, 206}));
    EXPECT_EQ(filhos(100), (QList<int>{101, 205, 150}));
}

TEST_F(ArvorePrincipal, HandlersRebuildOnlyWhenAFlagChanges) {
    QString descricao;
    int montagens = 0;
    // Registered after the fixture has applied the design, so the rebuilds of the set-up are not
    // counted.
    arvore.SetAoMontar([&] { ++montagens; });
    // The selection is a second witness beside the counter: a rebuild would clear it even if the
    // callback were not called.
    arvore.SelecionaNo(201, descricao);

    arvore.MudouCdRetencaoBDEC(true, false); // the design values already
    arvore.MudouCdRetencaoBFC(true, false);
    arvore.MudouCdRetencaoBPROC(true, false);
    arvore.MudouOpcaoMolestia(false);
    arvore.MudouOpcaoMolestiaAnexo(false);
    arvore.MudouOpcaoMolestiaPROC(false);
    EXPECT_EQ(montagens, 0);
    ASSERT_NE(arvore.NoSelecionado(), nullptr) << "no rebuild, the selection stays";
    EXPECT_EQ(arvore.NoSelecionado()->Codigo, 201);

    // Both flags change in this one call, from true to false and from false to true. Each change
    // rebuilds on its own, so the counter goes from 0 to 2 and not to 1.
    arvore.MudouCdRetencaoBDEC(false, true);
    EXPECT_EQ(montagens, 2);
    EXPECT_EQ(arvore.NoSelecionado(), nullptr);
    arvore.MudouOpcaoMolestiaPROC(true);
    EXPECT_EQ(montagens, 3);
}

TEST_F(ArvorePrincipal, StatementFlagsShowTheirNodesUnderTheStatement) {
    using S = void (TArvoreDeclaracao::*)(bool);
    const QList<QPair<S, int>> casos = {
        {&TArvoreDeclaracao::SetmostraCompRendimentosTributaveis, 701},
        {&TArvoreDeclaracao::SetmostraCompRendimentosIsentos, 702},
        {&TArvoreDeclaracao::SetmostraCompTributacaoExclusiva, 703},
        {&TArvoreDeclaracao::SetmostraCompInformacoesComplementares, 704},
        {&TArvoreDeclaracao::SetmostraCompNaturezaRendimento, 705},
        {&TArvoreDeclaracao::SetmostraCompInfCompRetencoes, 706},
        {&TArvoreDeclaracao::SetmostraCompInfCompRetencoesOrgaos, 707},
    };
    // Each flag is tried alone, switched on and off again. The single child under 700 shows that a
    // setter brings its own node and no other, and the -1 shows that the node really goes.
    for (const auto& [setter, codigo] : casos) {
        (arvore.*setter)(true);
        EXPECT_EQ(pai(arvore, qint16(codigo)), 700) << codigo;
        EXPECT_EQ(arvore.Busca(700)->Filhos.size(), 1u) << codigo;
        (arvore.*setter)(false);
        EXPECT_EQ(pai(arvore, qint16(codigo)), -1) << codigo;
    }
    // With all seven on at once, the list below fixes their order under the statement, which the
    // first loop could not show.
    for (const auto& [setter, codigo] : casos)
        (arvore.*setter)(true);
    QList<int> filhos;
    for (const auto& f : arvore.Busca(700)->Filhos)
        filhos.append(f->Codigo);
    EXPECT_EQ(filhos, (QList<int>{701, 702, 703, 704, 705, 706, 707}));
    // The statement's nodes follow the statement section.
    arvore.SetmostraComprovante(false);
    EXPECT_EQ(pai(arvore, 700), -1);
    EXPECT_EQ(pai(arvore, 705), -1);
}

TEST(ArvoreDeclaracao, DescriptionsByCode) {
    TArvoreDeclaracao a;
    const QString decl = QStringLiteral("Beneficiário do declarante");
    const QString fc = QStringLiteral("Fundo ou clube de investimentos");
    const QString just = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
    const QString rra = QStringLiteral(" - Rendimentos recebidos acumuladamente");
    const QString trib = QStringLiteral(" - Rendimentos tributáveis");
    const QString comp = QStringLiteral(" - Compensação de imposto por decisão judicial");
    const QString susp = QStringLiteral(" - Tributação com exigibilidade suspensa");
    const QString isen = QStringLiteral(" - Rendimentos isentos");
    const QString mol = QStringLiteral(" - Pensão, aposentadoria ou reforma por moléstia grave");
    // A section header and its beneficiary node share one text, as 300 and 305 do. Node 450 is the
    // exception to the pattern: it starts with the short "Justiça" and not with the long name of
    // its section.
    const QList<QPair<int, QString>> casos = {
        {150, decl + rra},  {201, decl + trib}, {202, decl + comp}, {203, decl + susp},
        {204, decl + isen}, {206, decl + mol},  {205, decl},        {300, fc},
        {305, fc},          {301, fc + trib},   {302, fc + comp},   {303, fc + susp},
        {306, fc + mol},    {400, just},        {405, just},        {401, just + trib},
        {402, just + comp}, {403, just + susp}, {406, just + mol},  {450, QStringLiteral("Justiça") + rra},
    };
    for (const auto& [codigo, esperado] : casos) {
        // Another text first, so that an unchanged one shows.
        a.MontaDescricao(codigo == 205 ? 150 : 205);
        a.MontaDescricao(qint16(codigo));
        EXPECT_EQ(a.Descricao(), esperado) << codigo;
    }
    // Pins the starting text for the loop below: 450 was the last case, and its description has to
    // survive each of the codes tried there.
    EXPECT_EQ(a.Descricao(), QString::fromUtf8("Justiça - Rendimentos recebidos acumuladamente"));
    // Codes without a description keep the text.
    for (int codigo : {100, 101, 200, 304, 404, 500, 601, 700, 701, 800, 801, 0, 999}) {
        a.MontaDescricao(qint16(codigo));
        EXPECT_EQ(a.Descricao(), QString::fromUtf8("Justiça - Rendimentos recebidos acumuladamente"))
            << codigo;
    }
    // This tree shows the declarant's section alone, so 306 has no node in it. The text is built
    // all the same: MontaDescricao goes by the code and does not ask whether it is visible.
    a.MontaDescricao(306);
    EXPECT_EQ(a.Descricao(),
              QString::fromUtf8(
                  "Fundo ou clube de investimentos - Pensão, aposentadoria ou reforma por moléstia grave"));
}

TEST_F(ArvorePrincipal, SelectingANodeBuildsItsDescriptionAndAHiddenCodeKeepsIt) {
    QString descricao;
    arvore.SelecionaNo(302, descricao);
    EXPECT_EQ(
        descricao,
        QString::fromUtf8("Fundo ou clube de investimentos - Compensação de imposto por decisão judicial"));
    ASSERT_NE(arvore.NoSelecionado(), nullptr);
    EXPECT_EQ(arvore.NoSelecionado()->Codigo, 302);

    // 306 is not shown: neither the selection nor the text moves.
    descricao.clear();
    arvore.SelecionaNo(306, descricao);
    EXPECT_EQ(
        descricao,
        QString::fromUtf8("Fundo ou clube de investimentos - Compensação de imposto por decisão judicial"));
    EXPECT_EQ(arvore.NoSelecionado()->Codigo, 302);

    // A shown node without a description is selected; the text stays.
    arvore.SelecionaNo(601, descricao);
    EXPECT_EQ(arvore.NoSelecionado()->Codigo, 601);
    EXPECT_EQ(
        descricao,
        QString::fromUtf8("Fundo ou clube de investimentos - Compensação de imposto por decisão judicial"));

    // The text belongs to its tree: another one has its own.
    TArvoreDeclaracao outra;
    EXPECT_EQ(arvore.Descricao(), descricao);
    EXPECT_TRUE(outra.Descricao().isEmpty());
}

TEST(ArvoreDeclaracao, SelectingANodeInsideAClosedSectionOpensItsAncestors) {
    TArvoreDeclaracao a;
    a.SetmostraProcesso(true);
    // Code 0 names no node, so this rebuild opens nothing and closes the section that the setter
    // had opened.
    a.Monta(0);
    EXPECT_TRUE(expandidos(a).isEmpty());
    QString descricao;
    a.SelecionaNo(403, descricao);
    // Selecting 403 opens its parent 405 and its grandparent 400. The declarant's section is not
    // on the path and stays closed.
    EXPECT_EQ(expandidos(a), (QList<int>{400, 405}));
}

TEST(ArvoreDeclaracao, ClickRemembersTheSelectedCode) {
    TArvoreDeclaracao a;
    a.Monta(0); // nothing selected
    EXPECT_FALSE(a.Clique());
    // The starting value is 0, which no node uses, so it can stand for no click yet.
    EXPECT_EQ(a.CodigoClicado(), 0);
    a.MarcaSelecionado(a.Busca(201));
    EXPECT_TRUE(a.Clique());
    EXPECT_EQ(a.CodigoClicado(), 201);
    a.MarcaSelecionado(nullptr);
    EXPECT_FALSE(a.Clique());
    // A click with nothing selected reports false and keeps the last code, so callers must look at
    // the result of Clique before they trust CodigoClicado.
    EXPECT_EQ(a.CodigoClicado(), 201);
}

TEST(ArvoreDeclaracao, WidthRules) {
    // Without label widths the upper limit is 280. From 10 up to that limit a width is kept, and
    // below 10 it becomes 50 instead of being raised to 10, so 10 stays 10 while 9 gives 50.
    const QList<QPair<int, int>> larguras = {{300, 280}, {281, 280}, {280, 280}, {233, 233},
                                             {10, 10},   {9, 50},    {5, 50},    {0, 50}};
    for (const auto& [de, para] : larguras)
        EXPECT_EQ(TArvoreDeclaracao::LarguraArvore(de), para) << de;
    // Labels wider than the limit raise it to their width, no further.
    const QList<QPair<int, int>> comTextos = {{600, 480}, {480, 480}, {400, 400}, {300, 300}, {5, 50}};
    for (const auto& [de, para] : comTextos)
        EXPECT_EQ(TArvoreDeclaracao::LarguraArvore(de, 480), para) << de;
    // A label width below 280 does not lower the limit: 300 with labels of 200 still gives 280,
    // not 200.
    EXPECT_EQ(TArvoreDeclaracao::LarguraArvore(300, 200), 280);
    // With the same total of 1016, a tree of 413 gives an editor width of 610, and one unit less
    // gives no width at all. A caller has to handle the empty result and must not read it as zero.
    EXPECT_EQ(TArvoreDeclaracao::LarguraEditor(1016, 413), std::optional<int>(610));
    EXPECT_EQ(TArvoreDeclaracao::LarguraEditor(1016, 412), std::nullopt);
    EXPECT_EQ(TArvoreDeclaracao::LarguraEditor(1024, 191), std::nullopt);
}

TEST(ArvoreDeclaracao, EveryCodeOfTheTreeAndOfTheRoutesIsANamedSectionAndEveryNameIsUsed) {
    // Collects the codes of the projected nodes, including those hidden by default, and then those
    // of the routes. This set is compared in the end with the codes that have a name.
    QSet<int> usados;
    for (const auto& no : TArvoreDeclaracao::NosProjetados()) {
        EXPECT_TRUE(SecaoNomeada(CodigoSecao(no.Codigo)))
            << CodigoSecao(no.Codigo) << " " << no.Texto.toStdString();
        usados.insert(CodigoSecao(no.Codigo));
    }
    // A route's range passes over every code in it.
    for (int codigo : TRotasFicha::Codigos()) {
        EXPECT_TRUE(SecaoNomeada(codigo)) << codigo;
        usados.insert(codigo);
    }
    QSet<int> nomeados;
    // Sweeps a fixed range, so a section with a code beyond 1000 either way would not be found
    // here. Widen the range when such a code is added.
    for (int codigo = -1000; codigo <= 1000; ++codigo)
        if (SecaoNomeada(codigo))
            nomeados.insert(codigo);
    // Equality works both ways: it fails for a name that neither tree nor routes use, and for a
    // code in use without a name.
    EXPECT_EQ(nomeados, usados);
    EXPECT_FALSE(SecaoNomeada(CodigoSecao(Secao::Nenhuma)));
    // A group is the header of the whole section, also for a node two levels below it: the illness
    // node of the funds answers with the fund header and not with the beneficiary node in between.
    EXPECT_EQ(GrupoDaSecao(Secao::MolestiaFundo), CodigoSecao(Secao::Fundo));
    EXPECT_EQ(GrupoDaSecao(Secao::BeneficiarioJustica), CodigoSecao(Secao::Justica));
}
