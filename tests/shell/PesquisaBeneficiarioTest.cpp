// The beneficiary search's rules without its window: the checks of a
// complete number and an exact name, the empty result, the locate calls, the
// shown columns and the five orders of the result.

#include "shell/TPesquisaBeneficiario.h"

#include "support/PrincipalFixture.h"

#include <QAbstractItemModelTester>

#include "model/TErro.h"
#include "shell/TModeloPesquisa.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/PesquisaDeTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Gives each test a freshly seeded and opened declaration, and one search object that pesquisa()
// sets up again on each call. Tests reach the rows through linha() and the recorded locate calls
// through posicionamentos.
class PesquisaBeneficiario : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kDeclarantePesquisa);
        // The rows go straight into the declaration's database file, so this has to come before
        // abre() opens that declaration.
        semeiaPesquisa(QDir(folders::dataFolder())
                           .filePath(TServicoBancos::NomeArquivoDeclaracao(kDeclarantePesquisa,
                                                                           QStringLiteral("2012"))));
        ASSERT_TRUE(abre(kDeclarantePesquisa));
        // Opening may leave messages behind; clearing them lets a test expect exactly the messages
        // of its own search.
        hooks().reset();
    }

    // The search of the open declaration in a mode, its locate calls recorded.
    TPesquisaBeneficiario& pesquisa(TEscopoPesquisa modo, bool selecao = false) {
        // Returns the same member every time, so a second call also changes the mode seen through
        // a reference kept from the first.
        m_pesquisa.Inicializa(
            principal().GetDeclaracao(), modo, selecao,
            [this](const QString& pertence, const QString& quemEh, Obj objeto) {
                // The two-string arg fills %1 and %2 in one pass and the next arg fills %3, giving
                // entries such as "1|111.444.777-35|0".
                posicionamentos << QStringLiteral("%1|%2|%3").arg(pertence, quemEh).arg(NumeroObjeto(objeto));
            });
        return m_pesquisa;
    }
    // Finds the first row with both name and code, since a name alone is not unique: JOSÉ DA SILVA
    // has a 0561 row and an 1889 row. Use the pointer before running another search, and check it
    // for null.
    const TLinhaPesquisa* linha(const QString& nome, const QString& codigo) const {
        for (const TLinhaPesquisa& l : m_pesquisa.Linhas())
            if (l.nome == nome && l.codigo == codigo)
                return &l;
        // An ASSERT macro returns void and cannot be used in a function that returns a pointer, so
        // the failure is added here and the callers stop on the null.
        ADD_FAILURE() << "no row " << nome.toStdString() << " " << codigo.toStdString();
        return nullptr;
    }

    TPesquisaBeneficiario m_pesquisa;
    QStringList posicionamentos;
};

TEST_F(PesquisaBeneficiario, NumeroCompletoENomeExatoRecusadosParamAntesDaConsulta) {
    TPesquisaBeneficiario& p = pesquisa(TEscopoPesquisa::Declaracao);
    TCriteriosPesquisa c;
    // Eleven digits make a complete CPF, but the base 111444777 has the check digits 35, as in the
    // stored 111.444.777-35, so the ending 00 is refused.
    c.numero = QStringLiteral("11144477700");
    try {
        p.Executa(c);
        ADD_FAILURE() << "the CPF was taken";
    } catch (const EContribuinteInvalido& e) {
        // The exception's text must be the one TErro builds from the same code and arguments, so
        // the two ways of producing the message cannot drift apart.
        EXPECT_EQ(e.GetMensagem(), TErro(e.Codigo(), e.Args()).GetMensagem());
        EXPECT_TRUE(e.GetMensagem().contains(QStringLiteral("CPF"))) << e.GetMensagem().toStdString();
    }
    EXPECT_TRUE(p.Linhas().empty());
    EXPECT_FALSE(p.PodePosicionar());
    EXPECT_TRUE(hooks().messages.isEmpty()) << "no search ran, so no 297";

    c = {};
    c.nome = QStringLiteral("AÇÃO% COMERCIO LTDA");
    // Rule 0 is the exact one: there the name itself is checked and the % makes it throw, before
    // any query could report an empty result.
    c.regraNome = 0;
    EXPECT_THROW(p.Executa(c), EContribuinteInvalido);
    EXPECT_TRUE(hooks().messages.isEmpty());
    // The same name is searched as text under the other rules.
    c.regraNome = 1;
    EXPECT_TRUE(p.Executa(c));
    // The seeded ACAOX COMERCIO LTDA is the near match; a single row shows that the % was not
    // taken as a wildcard that lets it in.
    ASSERT_EQ(p.Linhas().size(), 1u);
    EXPECT_EQ(p.Linhas()[0].nome, QStringLiteral("AÇÃO% COMERCIO LTDA"));
}

TEST_F(PesquisaBeneficiario, SemLinhaAvisaDuzentosENoventaESete) {
    TPesquisaBeneficiario& p = pesquisa(TEscopoPesquisa::Declaracao);
    TCriteriosPesquisa c;
    c.nome = QStringLiteral("NINGUEM");
    EXPECT_FALSE(p.Executa(c));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_TRUE(p.Linhas().empty());
    EXPECT_FALSE(p.PodePosicionar());
}

TEST_F(PesquisaBeneficiario, PosicionaPeloAnexoEDepoisPeloItem) {
    TPesquisaBeneficiario& p = pesquisa(TEscopoPesquisa::Declaracao);
    // Empty criteria filter nothing, so all seeded rows come back.
    ASSERT_TRUE(p.Executa({}));
    ASSERT_TRUE(p.PodePosicionar());
    // Each row expects two calls in this order: the beneficiary by CPF or CNPJ with object 0, then
    // the item with its own object. The order matters, as the item is looked for under the
    // beneficiary. In the 1889 rows the item's second field is -1, and for MARIA SOUZA the first
    // field goes from 1 to 2 between the calls.
    const struct {
        const char* nome;
        const char* codigo;
        QStringList chamadas;
    } casos[] = {
        {"JOSÉ DA SILVA", "0561", {"1|111.444.777-35|0", "1|1|22"}},
        {"MARIA SOUZA", "6800", {"2|123.456.789-09|0", "2|4|30"}},
        {"ACAOX COMERCIO LTDA", "5928", {"3|55.666.777/0001-81|0", "3|5|30"}},
        {"JOSÉ DA SILVA", "1889", {"1|111.444.777-35|0", "1|-1|57"}},
        {"MARIA SOUZA", "1889", {"1|123.456.789-09|0", "2|-1|58"}},
    };
    for (const auto& c : casos) {
        // Without this the calls of earlier rows would pile up and the comparison of the whole
        // list would fail from the second case on.
        posicionamentos.clear();
        const TLinhaPesquisa* l = linha(QString::fromUtf8(c.nome), QString::fromLatin1(c.codigo));
        ASSERT_TRUE(l);
        EXPECT_TRUE(p.Posiciona(*l));
        EXPECT_EQ(posicionamentos, c.chamadas) << c.nome << " " << c.codigo;
    }

    // Picking only: nothing is located.
    TPesquisaBeneficiario& s = pesquisa(TEscopoPesquisa::Declaracao, true);
    // This is the same object as p, now in selection mode, so the search has to run again before
    // its rows are used.
    ASSERT_TRUE(s.Executa({}));
    posicionamentos.clear();
    EXPECT_FALSE(s.PodePosicionar());
    EXPECT_FALSE(s.Posiciona(s.Linhas().front()));
    EXPECT_TRUE(posicionamentos.isEmpty());
}

TEST_F(PesquisaBeneficiario, ColunasCalculadas) {
    TPesquisaBeneficiario& p = pesquisa(TEscopoPesquisa::Declaracao);
    ASSERT_TRUE(p.Executa({}));
    // The source number depends on the row's origin: a CNPJ is shown with its mask, a 20-digit
    // court number as plain digits, and the declarant's own RRA row has none, which gives an empty
    // string.
    const struct {
        const char* nome;
        const char* codigo;
        const char* cpfCnpj;
        const char* niFonte;
        const char* origem;
    } casos[] = {
        {"JOSÉ DA SILVA", "0561", "111.444.777-35", "99.888.777/0001-00", "DEC"},
        {"O'BRIEN LTDA", "1708", "11.222.333/0001-81", "99.888.777/0001-00", "DEC"},
        {"AÇÃO% COMERCIO LTDA", "6800", "33.444.555/0001-81", "44.555.666/0001-81", "FCI"},
        {"ACAOX COMERCIO LTDA", "5928", "55.666.777/0001-81", "00012345620128010001", "JUST"},
        {"JOSÉ DA SILVA", "1889", "111.444.777-35", "", "RRA DEC"},
        {"MARIA SOUZA", "1889", "123.456.789-09", "00099988820128010001", "RRA PROC"},
    };
    for (const auto& c : casos) {
        const TLinhaPesquisa* l = linha(QString::fromUtf8(c.nome), QString::fromLatin1(c.codigo));
        ASSERT_TRUE(l);
        EXPECT_EQ(TPesquisaBeneficiario::CpfCnpj(*l), QString::fromLatin1(c.cpfCnpj)) << c.nome;
        EXPECT_EQ(TPesquisaBeneficiario::NiFonte(*l), QString::fromLatin1(c.niFonte)) << c.nome;
        EXPECT_EQ(TPesquisaBeneficiario::Origem(*l), QString::fromLatin1(c.origem)) << c.nome;
    }

    // Captions, column titles and widths by mode.
    using E = TEscopoPesquisa;
    // The name column takes the room that hidden columns leave: 60 with code and origin shown, 71
    // without the origin, 72 when picking hides the code as well. The origin shows only for the
    // whole declaration outside selection.
    const struct {
        TEscopoPesquisa modo;
        bool selecao;
        const char* titulo;
        const char* niFonte;
        int largura;
        bool origem;
    } modos[] = {
        {E::Fundos, false, "Pesquisar beneficiários de fundo ou clube de investimento", "Fonte pagadora", 71,
         false},
        {E::Processos, false,
         "Pesquisar beneficiários de justiça de trabalho/federal/estadual/Distrito Federal", "Processo", 71,
         false},
        {E::Declarante, false, "Pesquisar beneficiários de declarante", "Fonte pagadora", 71, false},
        {E::Declaracao, false, "Pesquisar beneficiários", "Fonte pagadora/Processo", 60, true},
        {E::Declaracao, true, "Pesquisar beneficiários", "Fonte pagadora/Processo", 72, false},
    };
    for (const auto& m : modos) {
        TPesquisaBeneficiario& q = pesquisa(m.modo, m.selecao);
        // Both titles are static and depend on the mode alone, which is why the two Declaracao
        // rows share them; width and visibility need the initialised object, because selection
        // changes them.
        EXPECT_EQ(TPesquisaBeneficiario::Titulo(m.modo), QString::fromUtf8(m.titulo));
        EXPECT_EQ(TPesquisaBeneficiario::TituloNiFonte(m.modo), QString::fromLatin1(m.niFonte));
        EXPECT_EQ(q.LarguraNome(), m.largura);
        EXPECT_EQ(q.OrigemVisivel(), m.origem);
        EXPECT_EQ(q.CodigoVisivel(), !m.selecao);
    }
}

TEST_F(PesquisaBeneficiario, CadaTituloOrdenaPeloSeuIndice) {
    TPesquisaBeneficiario& p = pesquisa(TEscopoPesquisa::Declaracao);
    ASSERT_TRUE(p.Executa({}));
    TModeloPesquisa modelo;
    TOrdemPesquisa ordem;
    ordem.setSourceModel(&modelo);
    // The testers are attached before the rows arrive so that they also watch the reset and each
    // later sort; Fatal aborts at the first breach of the model contract.
    QAbstractItemModelTester testaModelo(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testaOrdem(&ordem, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modelo.SetLinhas(p.Linhas());
    ASSERT_EQ(ordem.rowCount(), 7);

    // Reads through the sorting proxy and shortens each row to five characters of name plus the
    // code, so JOSÉ DA SILVA with 0561 becomes "JOSÉ /0561". The code tells apart the rows that
    // share a name.
    auto sequencia = [&] {
        QStringList r;
        for (int i = 0; i < ordem.rowCount(); ++i)
            r << ordem.index(i, TModeloPesquisa::NmNmEmpr).data().toString().left(5) + QLatin1Char('/') +
                     ordem.index(i, TModeloPesquisa::TribTribu).data().toString();
        return r;
    };
    // Ties are part of what is expected: by name, JOSÉ and MARIA each have two rows, and the lower
    // code comes first. ACAOX stands before AÇÃO% because a plain C has a lower code point than Ç.
    const struct {
        int coluna;
        const char* indice;
        QStringList linhas;
    } casos[] = {
        {TModeloPesquisa::NmNmEmpr,
         "CdsIndex1",
         {"ACAOX/5928", "AÇÃO%/6800", "JOSÉ /0561", "JOSÉ /1889", "MARIA/1889", "MARIA/6800", "O'BRI/1708"}},
        // Kind, number, code: persons by base, then companies.
        {TModeloPesquisa::CpfCnpj,
         "CdsIndex2",
         {"JOSÉ /0561", "JOSÉ /1889", "MARIA/1889", "MARIA/6800", "O'BRI/1708", "AÇÃO%/6800", "ACAOX/5928"}},
        // Code, then annex: the declarant's RRA row before the courts'.
        {TModeloPesquisa::TribTribu,
         "CdsIndex3",
         {"JOSÉ /0561", "O'BRI/1708", "JOSÉ /1889", "MARIA/1889", "ACAOX/5928", "MARIA/6800", "AÇÃO%/6800"}},
        // Annex, kind, then the beneficiary.
        {TModeloPesquisa::Origem,
         "CdsIndex4",
         {"JOSÉ /0561", "O'BRI/1708", "JOSÉ /1889", "MARIA/1889", "MARIA/6800", "AÇÃO%/6800", "ACAOX/5928"}},
        // The annex's number; the declarant's RRA row has none.
        {TModeloPesquisa::NiFonte,
         "CdsIndex5",
         {"JOSÉ /1889", "ACAOX/5928", "MARIA/1889", "MARIA/6800", "AÇÃO%/6800", "JOSÉ /0561", "O'BRI/1708"}},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(ordem.Ordena(c.coluna));
        EXPECT_EQ(ordem.IndiceAtivo(), QString::fromLatin1(c.indice));
        EXPECT_EQ(sequencia(), c.linhas) << c.indice;
    }
    // A hidden column has no index: the order stays.
    EXPECT_FALSE(ordem.Ordena(TModeloPesquisa::EFonteDk));
    // Still the index of the last table row, so NiFonte must stay the final case for this check to
    // hold.
    EXPECT_EQ(ordem.IndiceAtivo(), QStringLiteral("CdsIndex5"));
    // Emptying the source while a sort is active must leave the proxy empty too, with no stale
    // rows mapped.
    modelo.SetLinhas({});
    EXPECT_EQ(ordem.rowCount(), 0);
}

} // namespace
} // namespace zorv::test
