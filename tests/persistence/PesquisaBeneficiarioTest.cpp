// The beneficiary search's statement: conditions and bound values by the
// criteria, no typed text in the statement, and the rows it finds on a
// declaration holding every branch.

#include "persistence/TConsultaPesquisaBeneficiario.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <map>

#include "persistence/TColecaoZorv.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "support/ConexoesDeTeste.h"
#include "support/PesquisaDeTeste.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

using E = TEscopoPesquisa;

// One search to build: a label, the criteria as the user would give them, and what Monta must make
// of them. criterios() turns the middle part into the real criteria; the last three members are
// compared with the result. The statement is checked through its parts, not as a whole text, so
// its layout may change.
struct Caso {
    const char* nome;
    TEscopoPesquisa modo;
    int regraNumero;
    QString numero;
    QString texto;
    int regraNome;
    QString codigo;
    bool selecao;
    // The complete set of bound values by name; an extra or missing one fails the comparison.
    std::map<QString, QString> parametros;
    // Whether the RRA part is joined, checked against both the result's flag and the "union all"
    // in its text.
    bool comRra;
    QStringList trechos; // fixed fragments the statement holds
};

// Copies the criteria alone; the label and the expected results stay with the case.
TCriteriosPesquisa criterios(const Caso& c) {
    TCriteriosPesquisa r;
    r.modo = c.modo;
    r.regraNumero = c.regraNumero;
    r.numero = c.numero;
    r.nome = c.texto;
    r.regraNome = c.regraNome;
    r.codigo = c.codigo;
    r.selBeneficiario = c.selecao;
    return r;
}

// The items' values, with the RRA part's copies under BEN_ when it is joined.
std::map<QString, QString> comRra(std::map<QString, QString> itens) {
    // Each parameter may be named once in a statement, so the RRA part needs its own names for the
    // same values: TIPO_NI = 1 also gives BEN_TIPO_NI = 1. CODIGO has no copy, as the code is a
    // condition on the items alone.
    std::map<QString, QString> r = itens;
    for (const auto& [nome, valor] : itens)
        if (nome != u"CODIGO")
            r[QStringLiteral("BEN_") + nome] = valor;
    return r;
}

// Number rule 0 takes a complete number, 1 and 2 the leading digits of a person or a company, and
// 3 and 4 just the kind. Name rule 0 is exact, 1 a beginning, 2 the first word with the rest in
// order, and 3 the words in order anywhere. The RRA part is expected in searches of the whole
// declaration that don't ask for companies, for a code other than 1889 or for the selection.
TEST(MontagemPesquisa, CondicoesEValoresPorCriterio) {
    // The doubled backslash is one character in the statement, the same one that precedes %, _ and
    // itself in the escaped patterns.
    const QString like = QStringLiteral(" ESCAPE '\\'");
    // Some values change on the way. The CPF 11144477735 is bound without its two check digits as
    // 111444777, and the CNPJ 11222333000181 as 112223330001. Under rule 1 thirteen digits are cut
    // to the nine of a CPF base. Names are folded, so Ação% becomes ACAO%; its % stays bare
    // because STARTING WITH has no wildcards, while in a LIKE pattern 50%_off\x becomes
    // %50\%\_OFF\\X%.
    const Caso casos[] = {
        {"K1 leading CPF digits",
         E::Declaracao,
         1,
         "123",
         "",
         1,
         "",
         false,
         comRra({{"TIPO_NI", "1"}, {"NI_INICIO", "123"}}),
         true,
         {"D.E_IN_PF_PJ = :TIPO_NI", "D.E_NR_PF_PJ STARTING WITH CAST(:NI_INICIO",
          "BEN.IN_PF_PJ = :BEN_TIPO_NI"}},
        {"K1 without digits: every person",
         E::Declaracao,
         1,
         "",
         "",
         1,
         "",
         false,
         comRra({{"TIPO_NI", "1"}}),
         true,
         {}},
        {"K1 longer than a CPF base",
         E::Declaracao,
         1,
         "1114447773599",
         "",
         1,
         "",
         false,
         comRra({{"TIPO_NI", "1"}, {"NI_INICIO", "111444777"}}),
         true,
         {}},
        {"K2 a whole CNPJ base",
         E::Declaracao,
         2,
         "112223330001",
         "",
         1,
         "",
         false,
         {{"TIPO_NI", "2"}, {"NI_INICIO", "112223330001"}},
         false,
         {}},
        {"K0 a CPF",
         E::Declaracao,
         0,
         "11144477735",
         "",
         1,
         "",
         false,
         comRra({{"TIPO_NI", "1"}, {"NI", "111444777"}}),
         true,
         {"D.E_NR_PF_PJ = CAST(:NI"}},
        {"K0 a CNPJ",
         E::Declarante,
         0,
         "11222333000181",
         "",
         1,
         "",
         false,
         {{"TIPO_NI", "2"}, {"NI", "112223330001"}},
         false,
         {"(C.FONTE_DK = 1)"}},
        {"K0 without a number", E::Declaracao, 0, "", "", 1, "", false, {}, true, {}},
        {"K3 persons only ignores the number",
         E::Declaracao,
         3,
         "999",
         "",
         1,
         "",
         false,
         comRra({{"TIPO_NI", "1"}}),
         true,
         {}},
        {"K4 companies only ignores the number",
         E::Declaracao,
         4,
         "123",
         "",
         1,
         "",
         false,
         {{"TIPO_NI", "2"}},
         false,
         {}},
        {"C1 beginning, folded, % as text",
         E::Declaracao,
         0,
         "",
         "Ação%",
         1,
         "",
         false,
         comRra({{"NOME_INICIO", "ACAO%"}}),
         true,
         {"B.NM_NM_EMPR_CV STARTING WITH", "BEN.NM_NM_EMPR_CV STARTING WITH"}},
        {"C0 exact, apostrophe",
         E::Processos,
         0,
         "",
         "o'brien ltda",
         0,
         "",
         false,
         {{"NOME", "O'BRIEN LTDA"}},
         false,
         {"B.NM_NM_EMPR_CV = CAST(:NOME", "(C.IN_TIPO = 1)"}},
        {"C2 first word and the rest in order",
         E::Declaracao,
         0,
         "",
         "JOSÉ Silva",
         2,
         "",
         false,
         comRra({{"NOME_INICIO", "JOSE"}, {"NOME_PALAVRAS", "JOSE%SILVA%"}}),
         true,
         {"B.NM_NM_EMPR_CV LIKE CAST(:NOME_PALAVRAS AS VARCHAR(302))" + like}},
        {"C2 one word adds no pattern",
         E::Fundos,
         0,
         "",
         "jose",
         2,
         "",
         false,
         {{"NOME_INICIO", "JOSE"}},
         false,
         {"(C.FONTE_DK > 1)"}},
        {"C3 every word anywhere",
         E::Declaracao,
         0,
         "",
         "maria silva",
         3,
         "",
         false,
         comRra({{"NOME_PALAVRAS", "%MARIA%SILVA%"}}),
         true,
         {}},
        {"C3 apostrophe separates words",
         E::Declaracao,
         0,
         "",
         "O'BRIEN",
         3,
         "",
         false,
         comRra({{"NOME_PALAVRAS", "%O%BRIEN%"}}),
         true,
         {}},
        {"C3 pattern characters escaped",
         E::Declaracao,
         0,
         "",
         "50%_off\\x",
         3,
         "",
         false,
         comRra({{"NOME_PALAVRAS", "%50\\%\\_OFF\\\\X%"}}),
         true,
         {}},
        {"R another code drops the RRA part",
         E::Declaracao,
         0,
         "",
         "",
         1,
         "0561",
         false,
         {{"CODIGO", "0561"}},
         false,
         {"D.TRIB_TRIBU = :CODIGO"}},
        {"R 1889 keeps it", E::Declaracao, 0, "", "", 1, "1889", false, {{"CODIGO", "1889"}}, true, {}},
        {"R shorter than a code is none", E::Declaracao, 0, "", "", 1, "05", false, {}, true, {}},
        {"the mix",
         E::Declaracao,
         1,
         "1114",
         "jose da",
         2,
         "1889",
         false,
         comRra({{"TIPO_NI", "1"},
                 {"NI_INICIO", "1114"},
                 {"NOME_INICIO", "JOSE"},
                 {"NOME_PALAVRAS", "JOSE%DA%"},
                 {"CODIGO", "1889"}}),
         true,
         {}},
        {"selection: the RRA view, no code",
         E::Declaracao,
         1,
         "123",
         "josé",
         1,
         "0561",
         true,
         {{"TIPO_NI", "1"}, {"NI_INICIO", "123"}, {"NOME_INICIO", "JOSE"}},
         false,
         {"from V_SELECIONABENEFRRA", "NM_NM_EMPR_CV STARTING WITH"}},
    };
    // Each case is built without a database, so a failure here points to the text or values and
    // not to stored rows.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TConsultaMontada m = TConsultaPesquisaBeneficiario::Monta(criterios(c));
        std::map<QString, QString> valores;
        QStringList nomes;
        for (const auto& [nome, valor] : m.parametros) {
            // The map compares values whatever their order; the list beside it keeps the order for
            // the comparison with the names in the statement.
            valores[nome] = valor;
            nomes << nome;
        }
        EXPECT_EQ(valores, c.parametros);
        EXPECT_EQ(m.comRra, c.comRra);
        EXPECT_EQ(m.sql.contains(QStringLiteral("union all")), c.comRra);
        // A fragment pins the column and operator of a condition, which the bound values alone
        // would not show.
        for (const QString& trecho : c.trechos)
            EXPECT_TRUE(m.sql.contains(trecho)) << trecho.toStdString() << "\n" << m.sql.toStdString();
        // The statement names exactly the values bound, in order, once each.
        EXPECT_EQ(fb::parseNamedParams(m.sql).names, nomes) << m.sql.toStdString();
        // No typed text reaches it.
        for (const QString& digitado : {c.numero, c.texto})
            if (digitado.size() >= 3) {
                // Texts under three characters are left out: an empty one is contained in any
                // string, and a short one could occur in the SQL by chance. Case is ignored
                // because a typed name might have been folded on its way in.
                EXPECT_FALSE(m.sql.contains(digitado, Qt::CaseInsensitive)) << m.sql.toStdString();
            }
        for (const auto& [nome, valor] : m.parametros)
            if (valor.size() >= 3 && valor != u"1889") {
                // The bound form may differ from the typed one, so it is looked for as well. Short
                // values such as the type 1 and the code 1889 are exempt, as they may stand in the
                // statement in their own right.
                EXPECT_FALSE(m.sql.contains(valor)) << nome.toStdString() << "\n" << m.sql.toStdString();
            }
    }
}

// Since values are bound, the text depends on which criteria are present and not on what they
// hold, so a finite list can cover the searches. Two equal texts in the list would fail here.
TEST(MontagemPesquisa, EveryShapeIsListedOnceWithItsUse) {
    const InstrucoesSql lista = TConsultaPesquisaBeneficiario::Instrucoes();
    QSet<QString> textos;
    for (const InstrucaoSql& i : lista) {
        EXPECT_EQ(i.banco, InstrucaoSql::Banco::Declaracao);
        EXPECT_FALSE(textos.contains(i.sql)) << i.uso.toStdString();
        textos.insert(i.sql);
    }
    // A search of the mix is one of the listed shapes.
    TCriteriosPesquisa c;
    // Other values than in the mix above, with the same criteria present: the text must still be
    // one of those listed.
    c.regraNumero = 1;
    c.numero = QStringLiteral("98765");
    c.nome = QStringLiteral("ANA MARIA LIMA");
    c.regraNome = 2;
    c.codigo = QStringLiteral("1889");
    EXPECT_TRUE(textos.contains(TConsultaPesquisaBeneficiario::Monta(c).sql));
    // The code stays set, but the selection takes none, so this must come out as a listed
    // selection text without a code.
    c.selBeneficiario = true;
    c.regraNome = 3;
    EXPECT_TRUE(textos.contains(TConsultaPesquisaBeneficiario::Monta(c).sql));
}

// ---- On a declaration ---------------------------------------------------------------------------

class PesquisaNoBanco : public CatalogoFixture {
protected:
    // The base fixture comes first, then the declaration is created and included, and at last the
    // rows are seeded into the file named after the declarant and the year 2012.
    void SetUp() override {
        CatalogoFixture::SetUp();
        TZorv& z = declaracao(kDeclarantePesquisa);
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        semeiaPesquisa(
            caminho(TServicoBancos::NomeArquivoDeclaracao(kDeclarantePesquisa, QStringLiteral("2012"))));
    }

    // "name|code|annex|kind" of each row found, in the statement's order sorted.
    QStringList busca(const TCriteriosPesquisa& c) {
        // A failed search is recorded by EXPECT_TRUE and the helper still returns, so the caller's
        // comparison may fail as well.
        std::vector<TLinhaPesquisa> linhas;
        EXPECT_TRUE(TConsultaPesquisaBeneficiario::Executa(TConsultaPesquisaBeneficiario::Monta(c), linhas));
        QStringList r;
        for (const TLinhaPesquisa& l : linhas)
            r << QStringLiteral("%1|%2|%3|%4").arg(l.nome, l.codigo).arg(l.fonteDk).arg(l.inTipo);
        // The search's own order is not tested here; the expected rows are sorted in the same way
        // before the comparison.
        r.sort();
        return r;
    }
};

// Runs the rules on real rows, where the effect of folding, escaping and the RRA part shows. Each
// case lists the full set of rows, so a row too many fails as much as a missing one.
TEST_F(PesquisaNoBanco, CadaRegraAchaAsLinhasDoBanco) {
    // The searches take no connection as an argument, so the test stops here if the declaration's
    // database is not open.
    ASSERT_TRUE(::zorv::test::ConexoesDeTeste::BancoDeclaracao() &&
                ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->connected());
    // Name, code, source key and kind. José and Maria each have an item row and an RRA row with
    // code 1889, so a search by person finds both unless the mode or the code leaves one out.
    const QString jose = QStringLiteral("JOSÉ DA SILVA|0561|1|0");
    const QString joseRra = QStringLiteral("JOSÉ DA SILVA|1889|1|1");
    const QString obrien = QStringLiteral("O'BRIEN LTDA|1708|1|0");
    const QString acao = QStringLiteral("AÇÃO% COMERCIO LTDA|6800|2|0");
    const QString maria = QStringLiteral("MARIA SOUZA|6800|2|0");
    const QString mariaRra = QStringLiteral("MARIA SOUZA|1889|1|2");
    // Folded, this name differs from the one above with a percent sign just where the % stands: if
    // a typed AÇÃO% were read as a pattern, it would find this row too.
    const QString acaox = QStringLiteral("ACAOX COMERCIO LTDA|5928|3|1");
    struct Linha {
        const char* nome;
        TEscopoPesquisa modo;
        int regraNumero;
        const char* numero;
        const char* texto;
        int regraNome;
        const char* codigo;
        bool selecao;
        QStringList achados;
    };
    // In the mix, the digits 1114 and the name jose match both of José's rows, and code 1889 then
    // leaves the RRA row. SILVA JOSE finds nothing even under rule 3, because the words must
    // follow the typed order.
    const Linha casos[] = {
        {"O'BRIEN beginning", E::Declaracao, 0, "", "O'BRIEN", 1, "", false, {obrien}},
        {"O'BRIEN first word", E::Declaracao, 0, "", "O'BRIEN", 2, "", false, {obrien}},
        {"O'BRIEN anywhere", E::Declaracao, 0, "", "o'brien", 3, "", false, {obrien}},
        {"AÇÃO% beginning", E::Declaracao, 0, "", "AÇÃO%", 1, "", false, {acao}},
        {"AÇÃO% anywhere", E::Declaracao, 0, "", "ação%", 3, "", false, {acao}},
        {"jose, also its RRA row", E::Declaracao, 0, "", "jose", 1, "", false, {jose, joseRra}},
        {"JOSE SILVA in order", E::Declaracao, 0, "", "JOSE SILVA", 2, "", false, {jose, joseRra}},
        {"SILVA JOSE out of order", E::Declaracao, 0, "", "SILVA JOSE", 3, "", false, {}},
        {"a complete CNPJ base as leading digits",
         E::Declaracao,
         2,
         "112223330001",
         "",
         1,
         "",
         false,
         {obrien}},
        {"a complete CPF", E::Declaracao, 0, "11144477735", "", 1, "", false, {jose, joseRra}},
        {"every person", E::Declaracao, 1, "", "", 1, "", false, {jose, joseRra, maria, mariaRra}},
        {"companies only, the number ignored",
         E::Declaracao,
         4,
         "111",
         "",
         1,
         "",
         false,
         {acao, acaox, obrien}},
        {"the whole declaration",
         E::Declaracao,
         0,
         "",
         "",
         1,
         "",
         false,
         {acao, acaox, jose, joseRra, maria, mariaRra, obrien}},
        {"code 1889 keeps the RRA rows", E::Declaracao, 0, "", "", 1, "1889", false, {joseRra, mariaRra}},
        {"another code drops them", E::Declaracao, 0, "", "", 1, "0561", false, {jose}},
        {"funds", E::Fundos, 0, "", "", 1, "", false, {acao, maria}},
        {"courts", E::Processos, 0, "", "", 1, "", false, {acaox}},
        {"declarant", E::Declarante, 0, "", "", 1, "", false, {jose, obrien}},
        {"the mix", E::Declaracao, 1, "1114", "jose", 2, "1889", false, {joseRra}},
        {"nothing", E::Declaracao, 0, "", "ZZZ", 1, "", false, {}},
    };
    for (const Linha& l : casos) {
        SCOPED_TRACE(l.nome);
        TCriteriosPesquisa c;
        c.modo = l.modo;
        c.regraNumero = l.regraNumero;
        // The literals hold accented letters in UTF-8 and are decoded as such before the search
        // folds them.
        c.numero = QString::fromUtf8(l.numero);
        c.nome = QString::fromUtf8(l.texto);
        c.regraNome = l.regraNome;
        c.codigo = QString::fromUtf8(l.codigo);
        c.selBeneficiario = l.selecao;
        QStringList esperado = l.achados;
        esperado.sort();
        EXPECT_EQ(busca(c), esperado);
    }
    // None of the searches, the one that finds nothing included, may leave an entry in m_fins or a
    // message in the hooks.
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// The selection lists everyone with a statement (items of any annex, RRA
// entries) once each, by the same rules.
TEST_F(PesquisaNoBanco, SelecaoListaCadaBeneficiarioComComprovanteUmaVez) {
    // With no other criterion set, the selection must return all five beneficiaries of the seeded
    // rows.
    TCriteriosPesquisa c;
    c.selBeneficiario = true;
    std::vector<TLinhaPesquisa> linhas;
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::Executa(TConsultaPesquisaBeneficiario::Monta(c), linhas));
    QStringList nomes;
    for (const TLinhaPesquisa& l : linhas)
        nomes << l.nome + QLatin1Char('|') + l.nrPfPj;
    nomes.sort();
    // This list is not sorted by the test, so it must be written in sorted order. QString compares
    // by character code, which puts ACAOX before AÇÃO%, as C comes before Ç.
    EXPECT_EQ(nomes,
              (QStringList{"ACAOX COMERCIO LTDA|556667770001", "AÇÃO% COMERCIO LTDA|334445550001",
                           "JOSÉ DA SILVA|111444777", "MARIA SOUZA|123456789", "O'BRIEN LTDA|112223330001"}));
    // The exact rule still folds case and accents, so the lower-case text finds the stored
    // upper-case name.
    c.nome = QStringLiteral("josé da silva");
    c.regraNome = 0;
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::Executa(TConsultaPesquisaBeneficiario::Monta(c), linhas));
    // The vector still held five rows from the search before, so a count of one also shows that
    // Executa replaces its content. The check comes before the access to the first row.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].nome, QStringLiteral("JOSÉ DA SILVA"));
    // A company with items only, by its complete CNPJ.
    c.nome.clear();
    // The name rule is still 0 from the search above; with the name cleared it must add no
    // condition. The fourteen digits are reduced to the base 112223330001.
    c.regraNumero = 0;
    c.numero = QStringLiteral("11222333000181");
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::Executa(TConsultaPesquisaBeneficiario::Monta(c), linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].nome, QStringLiteral("O'BRIEN LTDA"));
}

// Checks the list of codes for three modes of the same declaration: the whole of it, its funds and
// its processes.
TEST_F(PesquisaNoBanco, ListaDeCodigosPorModo) {
    TZorv& z = declaracao(kDeclarantePesquisa);
    std::vector<TCodigoPesquisa> codigos;
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::ListaCodigos(z, TEscopoPesquisa::Declaracao, codigos));
    ASSERT_FALSE(codigos.empty());
    QStringList lista;
    for (const TCodigoPesquisa& c : codigos) {
        lista << c.codigo;
        // The flags follow PF_PJ_AMBOS.
        if (c.pfPjAmbos == u"F")
            EXPECT_TRUE(c.pf == true && c.pj == false) << c.codigo.toStdString();
        else if (c.pfPjAmbos == u"J")
            EXPECT_TRUE(c.pf == false && c.pj == true) << c.codigo.toStdString();
        else if (c.pfPjAmbos == u"A")
            EXPECT_TRUE(c.pf == true && c.pj == true) << c.codigo.toStdString();
        else
            EXPECT_TRUE(!c.pf && !c.pj) << c.codigo.toStdString();
    }
    EXPECT_TRUE(lista.contains(QStringLiteral("0561")));
    EXPECT_TRUE(lista.contains(QStringLiteral("1889")));
    // removeDuplicates returns how many entries it took out, so 0 means that each code was listed
    // once.
    EXPECT_EQ(lista.removeDuplicates(), 0);

    // A fund's and a process's codes are their annexes'.
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::ListaCodigos(z, TEscopoPesquisa::Fundos, codigos));
    // codigos is used again for each mode and must be replaced, not added to: codes left from the
    // full list, such as 0561, would fail the checks at the end.
    QStringList fundos;
    for (const TCodigoPesquisa& c : codigos)
        fundos << c.codigo;
    ASSERT_TRUE(TConsultaPesquisaBeneficiario::ListaCodigos(z, TEscopoPesquisa::Processos, codigos));
    QStringList processos;
    for (const TCodigoPesquisa& c : codigos)
        processos << c.codigo;
    // The seeded fund rows carry 6800 and the process row 5928; the joined list in the message
    // shows what came instead.
    EXPECT_TRUE(fundos.contains(QStringLiteral("6800"))) << fundos.join(',').toStdString();
    EXPECT_TRUE(processos.contains(QStringLiteral("5928"))) << processos.join(',').toStdString();
    // Checking both directions shows that the mode narrows the list, as one that ignored it would
    // hold all these codes.
    EXPECT_FALSE(fundos.contains(QStringLiteral("5928")));
    EXPECT_FALSE(processos.contains(QStringLiteral("0561")));
}

} // namespace
