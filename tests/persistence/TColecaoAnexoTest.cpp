/*
 * Runs the annex collection against a Firebird declaration file and checks what it lists, counts,
 * loads, stores, deletes and searches. Three fixtures build on one another: ColecaoAnexo creates
 * the declaration and seeds FONTES, ColecaoAnexoProcessos adds processes, items and totals, and
 * PesquisaAnexos swaps the annexes for rows made for the searches. The tests share the m_zorv
 * pointer and the file path, and use direct SQL to prepare rows or to read back what the
 * collection stored. Expected keys, counts and orders follow from the seeded rows, so changing a
 * seed means working those values out again.
 */
#include "support/ConexoesDeTeste.h"
#include "persistence/TColecaoAnexo.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TResumo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Reaches the cursor the listings prepare.
class AnexosComCursor : public TColecaoAnexo {
public:
    using TColecaoAnexo::TColecaoAnexo;
    // Hands out the collection's own cursor by reference, not a copy, so moving it moves the
    // collection's listing. It is valid only while the collection lives.
    fb::Query& Cursor() { return *m_cursor; }
};

// A declaration whose file holds the declarant (1), a process (2) under the
// root 44555666, a fund (3) under 77888999 and a second fund (4).
class ColecaoAnexo : public CatalogoFixture {
protected:
    // The base SetUp must run first, because declaracao and the file path come from it. The
    // declaration is then added to the catalogue, and only after that can the SQL below work on
    // its file.
    void SetUp() override {
        CatalogoFixture::SetUp();
        TZorv& z = declaracao(kCnpj);
        {
            // The inner block ends the collection's life before the file is edited with direct SQL
            // below.
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        m_zorv = &z;
        // Rows above key 1 are cleared so that the keys inserted here are the only annexes, while
        // the declarant in row 1 stays. IN_TIPO is 0 for a fund and 1 for a process. The two
        // beneficiaries share one number on purpose and differ only in IN_PF_PJ, which lets a test
        // show that the kind takes part in the lookup.
        executa(arquivo(), QStringLiteral(R"(
DELETE FROM FONTES WHERE FONTE_DK > 1;
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (2, '2', '44555666000100', 'PROCESSO', 1, '1', '123456789', 'ADVOGADO UM', '2');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) VALUES (3, '2', '778889990001', 'FUNDO A', 0, '0');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (4, '2', '556667770001', 'FUNDO B', 0);
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', 'MARIA SOUZA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '123456789', 'OUTRA LTDA');
)"));
    }
    // The path must match the name the program gives the declaration's file: a fixed prefix, the
    // declaration's CNPJ, then the suffix. The SQL helpers open the file by this path.
    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    // Borrowed from the reference that declaracao returned in SetUp; the fixture does not delete
    // it. Collections and annexes in the tests are built on it.
    TZorv* m_zorv = nullptr;
};

// FONTES holds four rows here, but row 1 is the declarant, so the total is 3: funds 3 and 4 plus
// process 2.
TEST_F(ColecaoAnexo, ListagensDeixamDeForaODeclaranteEContamPorTipo) {
    TColecaoAnexo anexos(*m_zorv, 0);
    // Stops the test when the declaration could not be opened, so the counts below are not
    // compared against a file that was never read.
    ASSERT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_EQ(anexos.Quantidade(), 3);
    EXPECT_EQ(anexos.QuantidadePorTipo(0), 2);
    EXPECT_EQ(anexos.QuantidadePorTipo(1), 1);
    EXPECT_EQ(anexos.QuantidadeProcessos(), 1);
    anexos.ListaPorTipo(0);
    // Reconta counts the listing chosen last, so it goes 2, 1, 3 as the listing changes, while the
    // counts by type above take the type as an argument.
    EXPECT_EQ(anexos.Reconta(), 2);
    anexos.ListaPorTipo(1);
    EXPECT_EQ(anexos.Reconta(), 1);
    anexos.ListaTodos();
    EXPECT_EQ(anexos.Reconta(), 3);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexo, ListaTodosPoeFundosAntesDeProcessos) {
    // No listing is chosen after construction: the cursor is ready to open with the full listing
    // straight away.
    AnexosComCursor anexos(*m_zorv);
    ASSERT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    fb::Query& cursor = anexos.Cursor();
    ASSERT_TRUE(anexos.AbreCursor(cursor, 1));
    QStringList chaves;
    for (cursor.first(); !cursor.eof(); cursor.next())
        chaves.append(cursor.field(QStringLiteral("FONTE_DK")).asTrimmed());
    // The kind sorts before the number. Process 2 has the lowest number (44555666...) and still
    // comes last; between the funds, 55666777... (key 4) precedes 77888999... (key 3).
    EXPECT_EQ(chaves, (QStringList{"4", "3", "2"}));
}

// The position starts at 1 and follows the key, not the listing order: fund 3 is first here
// although the listing shows fund 4 before it. The annex needs nothing but its key for this.
TEST_F(ColecaoAnexo, PosicaoDoFundoEntreOsFundosPelaChave) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexo.SetFonteDk(QStringLiteral("3"));
    EXPECT_EQ(anexos.PosicaoFundo(anexo), 1);
    anexo.SetFonteDk(QStringLiteral("4"));
    EXPECT_EQ(anexos.PosicaoFundo(anexo), 2);
}

// Exclui finds the row by the annex's key. The count must fall with it from 3 to 2 on the same
// collection, without building a new one.
TEST_F(ColecaoAnexo, ExcluiApagaSoOAnexoEAcertaAContagem) {
    TColecaoAnexo anexos(*m_zorv);
    ASSERT_EQ(anexos.Quantidade(), 3);
    TAnexoFC anexo(m_zorv);
    anexo.SetFonteDk(QStringLiteral("3"));
    anexos.Exclui(anexo);
    EXPECT_EQ(anexos.Quantidade(), 2);
    // The inner SELECT sorts the keys before LIST joins them, so the text can be compared as a
    // whole. Reading the file directly shows that row 3 is gone and that its neighbours and the
    // declarant remain.
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT LIST(FONTE_DK) FROM "
                                              "(SELECT FONTE_DK FROM FONTES ORDER BY FONTE_DK)")),
              "1,2,4");
    // The declarant's own annex is never removed.
    anexo.SetFonteDk(QStringLiteral("1"));
    // Key 1 goes through the same call as a fund's key, so the protection of the declarant's row
    // has to come from Exclui itself.
    anexos.Exclui(anexo);
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 1")), "1");
    EXPECT_TRUE(m_fins.isEmpty());
}

// One annex object is reused for the three rows, so each load has to replace what the previous one
// left. The walk follows the full listing, 4, 3, 2, and Marca turns from 0 to 1 when it passes
// from the funds to the process.
TEST_F(ColecaoAnexo, CarregaFundosEProcessoNaOrdemDaListagem) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexos.Primeiro(&anexo);
    EXPECT_EQ(anexo.GetFonteDk(), "4");
    // The base is the CNPJ without its two check digits, in the 12-character form that NR_PF_PJ
    // stores.
    EXPECT_EQ(anexo.GetDeclaranteAnexo().GetNiBase(), "556667770001");
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Nome.GetTexto(), "FUNDO B");
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Marca, 0);
    anexos.Proximo(&anexo);
    EXPECT_EQ(anexo.GetFonteDk(), "3");
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Nome.GetTexto(), "FUNDO A");
    // Stored "0" (no court) loads as none.
    EXPECT_EQ(anexo.TipoAnexo, TZorvAnexo::AnexoDeclaracao);
    anexos.Proximo(&anexo);
    EXPECT_EQ(anexo.GetFonteDk(), "2");
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Marca, 1);
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoTrabalho);
    EXPECT_EQ(anexo.GetAdvogado().GetNiBase(), "123456789");
    EXPECT_EQ(anexo.GetAdvogado().Nome.GetTexto(), "ADVOGADO UM");
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexo, NavegaEntreFundosPelaChave) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    // The steps depend on one another: NavegaFundo starts from the key the annex holds and writes
    // the new key back. Starting with no key, PRI gives 3 and NEXT gives 4; a second NEXT stays at
    // 4 and a second PREV stays at 3. Moving past an end therefore keeps the current fund and does
    // not clear the annex or wrap around. Process 2 is skipped throughout.
    const QList<std::pair<const char*, const char*>> passos{{"PRI", "3"},  {"NEXT", "4"}, {"NEXT", "4"},
                                                            {"PREV", "3"}, {"PREV", "3"}, {"ULT", "4"}};
    for (const auto& [direcao, chave] : passos) {
        anexos.NavegaFundo(anexo, QString::fromLatin1(direcao));
        EXPECT_EQ(anexo.GetFonteDk(), chave) << direcao;
    }
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Nome.GetTexto(), "FUNDO B");
    EXPECT_EQ(anexo.GetDeclaranteAnexo().GetNiBase(), "556667770001");
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexo, TipoDaFonte) {
    TColecaoAnexo anexos(*m_zorv);
    EXPECT_EQ(anexos.TipoDaFonte(2), 1);
    EXPECT_EQ(anexos.TipoDaFonte(3), 0);
    // A key with no row answers 0, the same value as a fund, so callers can't use this result to
    // tell whether the row exists.
    EXPECT_EQ(anexos.TipoDaFonte(99), 0);
}

// One CNPJ with the two answers expected for it: raizCnpj from VerificaRaizCnpj, which names the
// kind of annex that already has the root, and raizFundo from VerificaRaizFundo, which gives the
// fund's name. Both use SemErro when nothing matches.
struct CasoRaiz {
    const char* nome;
    const char* cnpj;
    const char* raizCnpj;
    const char* raizFundo;
};
// GoogleTest finds this overload through the type's namespace and uses it to show the parameter by
// name. It has to stay in the same namespace as CasoRaiz.
void PrintTo(const CasoRaiz& caso, std::ostream* os) {
    *os << caso.nome;
}

// Adds parameters to the existing fixture. SetUp runs again for each case, so a case starts from
// newly seeded rows.
class RaizAnexo : public ColecaoAnexo, public ::testing::WithParamInterface<CasoRaiz> {};

// The same string receives both answers, so the second call has to overwrite the first. In the
// case "processo" it holds JaTemProcesso and must then become SemErro, since the root 44555666
// belongs to a process and to no fund.
TEST_P(RaizAnexo, RaizDoCnpjConfereComProcessosEFundos) {
    TColecaoAnexo anexos(*m_zorv);
    QString resultado;
    anexos.VerificaRaizCnpj(QString::fromLatin1(GetParam().cnpj), resultado);
    EXPECT_EQ(resultado, QString::fromLatin1(GetParam().raizCnpj));
    anexos.VerificaRaizFundo(QString::fromLatin1(GetParam().cnpj), resultado);
    EXPECT_EQ(resultado, QString::fromLatin1(GetParam().raizFundo));
}

// Only the first eight digits count: 77888999000355 differs from fund 3 in its branch and still
// matches. The lambda turns nome into part of the test's name, so it must be unique in this list
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Casos, RaizAnexo,
                         ::testing::Values(CasoRaiz{"processo", "44555666000299", "JaTemProcesso", "SemErro"},
                                           CasoRaiz{"fundo", "77888999000355", "JaTemFundo", "FUNDO A"},
                                           CasoRaiz{"nenhum", "12121212000100", "SemErro", "SemErro"},
                                           // A quote in the text is data, never SQL.
                                           CasoRaiz{"aspas", "7788'--", "SemErro", "SemErro"},
                                           CasoRaiz{"curinga", "%", "SemErro", "SemErro"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexo, RaizComProcessoEFundoApontaOProcesso) {
    // Adds a fund under the root 44555666, which process 2 already uses, so that both kinds match
    // the same CNPJ.
    executa(arquivo(),
            QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                           "VALUES (5, '2', '445556660009', 'FUNDO C', 0);"));
    TColecaoAnexo anexos(*m_zorv);
    QString resultado;
    // With both kinds present, the general check reports the process. The fund check looks at
    // funds alone and so still finds the new one by name.
    anexos.VerificaRaizCnpj(QStringLiteral("44555666000199"), resultado);
    EXPECT_EQ(resultado, "JaTemProcesso");
    anexos.VerificaRaizFundo(QStringLiteral("44555666000199"), resultado);
    EXPECT_EQ(resultado, "FUNDO C");
}

TEST_F(ColecaoAnexo, NomesDeBeneficiarioEAdvogadoPorTipo) {
    TColecaoAnexo anexos(*m_zorv);
    // Starts with text that is no valid answer, so an output left untouched would show up in the
    // comparison.
    QString nome = QStringLiteral("lixo");
    anexos.NomeBeneficiario(1, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "MARIA SOUZA");
    anexos.NomeBeneficiario(2, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "OUTRA LTDA");
    // The string still holds the name found by the call before. A number with no beneficiary must
    // empty it, not leave the old name in place.
    anexos.NomeBeneficiario(1, QStringLiteral("999999999"), nome);
    EXPECT_EQ(nome, "");
    anexos.NomeAdvogado(1, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "ADVOGADO UM");
    nome = QStringLiteral("lixo");
    // The number exists as a lawyer of kind 1. Asking for kind 2 must find nothing, so number and
    // kind have to match together.
    anexos.NomeAdvogado(2, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "");
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace

namespace {

// The court-numbered process used below: 20 characters, so a process number.
const QString kProcesso = QStringLiteral("00012345620125020001");

// Adds a federal process (5) whose lawyer is a CNPJ under fund A's root, a
// state process (6) without lawyer nor items, two items of process 2, one
// totals row per process and a health-plan operator.
class ColecaoAnexoProcessos : public ColecaoAnexo {
protected:
    // The inherited rows stay, which gives six rows in FONTES: the declarant, funds 3 and 4, and
    // processes 2, 5 and 6. Lawyer 5's number shares the root 77888999 with fund 3, which the
    // lawyer-is-a-fund checks rely on. Process 6 has empty lawyer columns and no items, to
    // exercise the blank cases.
    void SetUp() override {
        ColecaoAnexo::SetUp();
        executa(arquivo(), QStringLiteral(R"(
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (5, '2', '00012345620125020001', '', 1, '2', '778889990001', 'ESCRITORIO FUNDO', '1');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (6, '2', 'ABC12', '', 1, '', '', '', '3');
INSERT INTO RESUMOS (E_FONTE_DK, TOT_REND, OK) VALUES ('5', 1234.5600, 1);
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (10, 2, '5936', '1', '123456789');
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (11, 2, '5936', '2', '123456789');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) VALUES (1, '2', '556667770001');
)"));
    }
    // A new process annex of the number and court given.
    std::unique_ptr<TAnexoFC> processo(const QString& numero, quint8 justica) {
        // The annex comes back without a FONTE_DK, so a search or store has to identify it by
        // number and court. Kind 3 is also the kind that processes loaded from the items query
        // report.
        auto anexo = std::make_unique<TAnexoFC>(m_zorv, TAnexoFC::ProcessoJudicial);
        anexo->GetDeclaranteAnexo().SetTipo(3);
        anexo->GetDeclaranteAnexo().AtribuiNi(numero);
        anexo->TipoAnexo = justica;
        return anexo;
    }
    // Reads one stored row, with values in the order of the SELECT: 0 and 1 the annex's kind and
    // number, 2 its name, 3 IN_TIPO, 4 to 6 the lawyer's kind, number and name, 7 the court. A key
    // with no row gives an empty list, so use value(i) or check the size before indexing.
    QVariantList fonte(int chave) {
        const auto l = linhas(arquivo(), QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, "
                                                        "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, "
                                                        "TIPO_PROCESSO FROM FONTES WHERE FONTE_DK = %1")
                                             .arg(chave));
        return l.isEmpty() ? QVariantList() : l.first();
    }
    // Counts the declarant's row too, so it is one more than the collection's Quantidade: 6
    // against 5 before a test changes anything.
    int fontes() { return valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM FONTES")).toInt(); }
};

TEST_F(ColecaoAnexoProcessos, CarregaObjetoAlternativoLeOAdvogadoComSeuTipo) {
    AnexosComCursor anexos(*m_zorv);
    anexos.ListaPorTipo(1);
    fb::Query& cursor = anexos.Cursor();
    ASSERT_TRUE(anexos.AbreCursor(cursor, 1));
    ASSERT_TRUE(cursor.locate(QStringLiteral("FONTE_DK"), {5}));
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
    // A marker that is not in the file. If the loader read the totals, process 5's stored 1234.56
    // would replace it.
    anexo.GetResumo()->Rendimento.SetValor(77);
    anexos.CarregaObjetoAlternativo(&anexo, cursor);
    EXPECT_EQ(anexo.GetFonteDk(), "5");
    // Twelve characters are stored, 778889990001, and the loaded number has 14: the check digits
    // 81 are worked out again on loading.
    EXPECT_EQ(anexo.GetAdvogado().GetNi(), "77888999000181");
    EXPECT_EQ(anexo.GetAdvogado().GetTipo(), 2);
    EXPECT_EQ(anexo.GetAdvogado().Nome.GetTexto(), "ESCRITORIO FUNDO");
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoFederal);
    // The totals are not read by this loader.
    EXPECT_EQ(anexo.GetResumo()->Rendimento.GetValor(), 77);
    ASSERT_TRUE(cursor.locate(QStringLiteral("FONTE_DK"), {6}));
    // Loads into the same annex that still holds process 5's lawyer. The empty columns of process
    // 6 must clear the number and set the kind to 0; otherwise one process would show the lawyer
    // of another.
    anexos.CarregaObjetoAlternativo(&anexo, cursor);
    EXPECT_EQ(anexo.GetAdvogado().GetNi(), "");
    EXPECT_EQ(anexo.GetAdvogado().GetTipo(), 0);
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoEstadual);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexoProcessos, UmNomeInvalidoGuardadoERegistradoSemInterromperACarga) {
    // Writes the names straight into the file, past the checks of the model. Rows 2 and 4 both get
    // both names; the loads below meet the bad fund name in row 4 and the bad lawyer name in row
    // 2.
    executa(arquivo(), QStringLiteral("UPDATE FONTES SET NM_ADVOGADO = 'ADV#@!', NM_NM_EMPR = 'FUNDO @@' "
                                      "WHERE FONTE_DK IN (2, 4);"));
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    // Empties the error list just before the loads, so that the count at the end comes from them
    // and not from setting up.
    m_zorv->GetErros()->Limpa();
    ASSERT_NO_THROW(anexos.Primeiro(&anexo));
    EXPECT_EQ(anexo.GetFonteDk(), "4");
    ASSERT_NO_THROW(anexos.NavegaFundo(anexo, QStringLiteral("ULT")));
    EXPECT_EQ(anexo.GetFonteDk(), "4");
    TAnexoFC processo(m_zorv, TAnexoFC::ProcessoJudicial);
    ASSERT_NO_THROW(anexos.NavegaProcesso(processo, QStringLiteral("PRI")));
    EXPECT_EQ(processo.GetFonteDk(), "2");
    // The rest of the row is still loaded: the lawyer's number is there although the name was
    // rejected.
    EXPECT_EQ(processo.GetAdvogado().GetNiBase(), "123456789");
    EXPECT_GE(m_zorv->GetErros()->Quantidade(), 2u);
}

// fontesDepois is the number of rows the store adds, not the total afterwards: 1 for a new fund, 0
// for one already in the file. It also serves as the number of totals rows expected.
struct CasoGrava {
    const char* nome;
    const char* numero; // the fund's CNPJ
    const char* nomeFundo;
    int fontesDepois;
    const char* nomeGuardado;
};
void PrintTo(const CasoGrava& caso, std::ostream* os) {
    *os << caso.nome;
}

class GravaFundo : public ColecaoAnexoProcessos, public ::testing::WithParamInterface<CasoGrava> {};

// The annex starts with a CNPJ and no key, so Grava has to look for the fund by number. For "novo"
// the rows go from 6 to 7 and the collection's count from 5 to 6. For the other two the root and
// branch match fund 3, so that row is updated and the counts stay.
TEST_P(GravaFundo, AtualizaOGuardadoOuIncluiComTotaisZerados) {
    const CasoGrava& caso = GetParam();
    TColecaoAnexo anexos(*m_zorv);
    const int antes = fontes();
    const int quantidade = anexos.Quantidade();
    TAnexoFC anexo(m_zorv);
    anexo.GetDeclaranteAnexo().AtribuiNi(QString::fromLatin1(caso.numero));
    anexo.GetDeclaranteAnexo().Nome.SetTexto(QString::fromLatin1(caso.nomeFundo));
    anexos.Grava(anexo);
    EXPECT_EQ(fontes(), antes + caso.fontesDepois);
    EXPECT_EQ(anexos.Quantidade(), quantidade + caso.fontesDepois);
    // Grava writes the key back into the annex for an insert and for an update; the queries below
    // depend on it.
    ASSERT_FALSE(anexo.GetFonteDk().isEmpty());
    const QVariantList linha = fonte(anexo.GetFonteDk().toInt());
    ASSERT_EQ(linha.size(), 8);
    EXPECT_EQ(linha[2], QString::fromLatin1(caso.nomeGuardado));
    EXPECT_EQ(linha[3], 0);
    // An empty name does not erase the stored one. In "guardadoSemNome" the row keeps FUNDO A and
    // the annex receives that name back.
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Nome.GetTexto(), QString::fromLatin1(caso.nomeGuardado));
    const auto resumo = linhas(
        arquivo(),
        QStringLiteral("SELECT TOT_REND, OK FROM RESUMOS WHERE E_FONTE_DK = '%1'").arg(anexo.GetFonteDk()));
    // Fund 3 has no totals row in the seed, and updating it does not create one. A new fund gets
    // exactly one, marked OK = 1.
    EXPECT_EQ(resumo.size(), caso.fontesDepois);
    if (!resumo.isEmpty()) {
        EXPECT_EQ(resumo.first().value(1), 1);
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, GravaFundo,
                         ::testing::Values(CasoGrava{"novo", "12121212000106", "FUNDO NOVO", 1, "FUNDO NOVO"},
                                           CasoGrava{"guardadoSemNome", "77888999000181", "", 0, "FUNDO A"},
                                           CasoGrava{"guardadoRenomeado", "77888999000181", "FUNDO A2", 0,
                                                     "FUNDO A2"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexoProcessos, GravarDeNovoUmAnexoIncluidoNaoZeraSeusTotais) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexo.GetDeclaranteAnexo().AtribuiNi(QStringLiteral("12121212000106"));
    anexo.GetDeclaranteAnexo().Nome.SetTexto(QStringLiteral("FUNDO NOVO"));
    anexos.Grava(anexo);
    const QString chave = anexo.GetFonteDk();
    // Puts a value into the totals that the first store created, so that a second store which
    // reset them would be noticed.
    executa(arquivo(),
            QStringLiteral("UPDATE RESUMOS SET TOT_REND = 10 WHERE E_FONTE_DK = '%1';").arg(chave));
    anexo.GetDeclaranteAnexo().Nome.SetTexto(QStringLiteral("FUNDO NOVO II"));
    anexos.Grava(anexo);
    // The annex already carries its key, so the second call renames the same row and adds no
    // other.
    EXPECT_EQ(anexo.GetFonteDk(), chave);
    EXPECT_EQ(fonte(chave.toInt()).value(2), "FUNDO NOVO II");
    // Scaling by 100 and casting compares a whole number and avoids depending on how a decimal is
    // turned into text: 10 becomes 1000.
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT CAST(TOT_REND * 100 AS INTEGER) FROM RESUMOS "
                                              "WHERE E_FONTE_DK = '%1'")
                                   .arg(chave)),
              1000);
}

TEST_F(ColecaoAnexoProcessos, AdvogadoSoSeGuardaParaAnexoQueNaoEhCpf) {
    TColecaoAnexo anexos(*m_zorv);
    // A process identified by a CPF keeps no lawyer.
    auto cpf = std::make_unique<TAnexoFC>(m_zorv, TAnexoFC::ProcessoJudicial);
    cpf->GetDeclaranteAnexo().AtribuiNi(QStringLiteral("12345678909"));
    cpf->TipoAnexo = TAnexoFC::ProcessoTrabalho;
    ASSERT_EQ(cpf->GetDeclaranteAnexo().GetTipo(), 1);
    cpf->GetAdvogado().AtribuiNi(QStringLiteral("98765432100"));
    cpf->GetAdvogado().Nome.SetTexto(QStringLiteral("ADVOGADO"));
    anexos.GravaFonte(*cpf);
    // The lawyer set on the object is dropped: columns 4 to 6 are empty. The court, "2", is still
    // stored, and the number is the CPF without its two check digits.
    EXPECT_EQ(fonte(cpf->GetFonteDk().toInt()), (QVariantList{"1", "123456789", "", 1, "", "", "", "2"}));
    // Any other annex stores the lawyer's kind even without a lawyer.
    auto semAdvogado = processo(kProcesso.left(19) + QStringLiteral("9"), TZorvAnexo::AnexoDeclaracao);
    // Changing the last digit of kProcesso gives a number that no seeded process has. The lawyer's
    // kind is stored as "0" here, where the CPF case above leaves that column empty.
    anexos.GravaFonte(*semAdvogado);
    EXPECT_EQ(fonte(semAdvogado->GetFonteDk().toInt()),
              (QVariantList{"2", QString(kProcesso.left(19) + u'9'), "", 1, "0", "", "", "0"}));
}

TEST_F(ColecaoAnexoProcessos, BuscaProcessoPeloNumeroEPelaJustica) {
    TColecaoAnexo anexos(*m_zorv);
    // Only number and court are given. The search fills in the rest from row 5, including the key,
    // the lawyer and the totals.
    auto achado = processo(kProcesso, TAnexoFC::ProcessoFederal);
    ASSERT_TRUE(anexos.BuscaProcesso(*achado));
    EXPECT_EQ(achado->GetFonteDk(), "5");
    EXPECT_EQ(achado->Posicao, 1);
    EXPECT_EQ(achado->GetAdvogado().GetNi(), "77888999000181");
    EXPECT_EQ(achado->GetAdvogado().Nome.GetTexto(), "ESCRITORIO FUNDO");
    // The value is held with four decimals as a whole number: 1234.5600 times 10000 is 12345600.
    EXPECT_EQ(achado->GetResumo()->Rendimento.GetValor(), 12345600);
    // The same number under another court is another process. AnexoDeclaracao, the value for no
    // court, is compared like the others and does not mean any court. After a miss the annex still
    // has no key.
    for (const quint8 justica : {quint8(TAnexoFC::ProcessoTrabalho), quint8(TZorvAnexo::AnexoDeclaracao)}) {
        auto outro = processo(kProcesso, justica);
        EXPECT_FALSE(anexos.BuscaProcesso(*outro)) << int(justica);
        EXPECT_EQ(outro->GetFonteDk(), "");
    }
}

TEST_F(ColecaoAnexoProcessos, GravaProcessoIncluiNovoOuAtualizaOExistente) {
    TColecaoAnexo anexos(*m_zorv);
    // The number is the one process 5 has, but the court differs, so this has to become a new row
    // and must not overwrite the federal one.
    auto novo = processo(kProcesso, TAnexoFC::ProcessoTrabalho);
    novo->Tipo = TAnexoFC::FundoClube; // set again by the store
    anexos.GravaProcesso(*novo);
    ASSERT_FALSE(novo->GetFonteDk().isEmpty());
    // The seeded keys end at 6, so a higher key shows that a row was added.
    EXPECT_GT(novo->GetFonteDk().toInt(), 6);
    EXPECT_EQ(fonte(novo->GetFonteDk().toInt()).value(3), 1);
    EXPECT_EQ(fonte(novo->GetFonteDk().toInt()).value(7), "2");
    EXPECT_EQ(valor(arquivo(),
                    QStringLiteral("SELECT OK FROM RESUMOS WHERE E_FONTE_DK = '%1'").arg(novo->GetFonteDk())),
              1);
    const int depois = fontes();
    // This time number and court both match row 5. The object has no key and gets 5 from the
    // store; the lawyer is replaced and the row count stays the same.
    auto mesmo = processo(kProcesso, TAnexoFC::ProcessoFederal);
    mesmo->GetAdvogado().AtribuiNi(QStringLiteral("98765432100"));
    mesmo->GetAdvogado().Nome.SetTexto(QStringLiteral("OUTRO ADVOGADO"));
    anexos.GravaProcesso(*mesmo);
    EXPECT_EQ(fontes(), depois);
    EXPECT_EQ(mesmo->GetFonteDk(), "5");
    EXPECT_EQ(fonte(5).value(5), "987654321");
    EXPECT_EQ(fonte(5).value(6), "OUTRO ADVOGADO");
    // Updating the process leaves its totals alone: 1234.56 times 100 is still 123456.
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT CAST(TOT_REND * 100 AS INTEGER) FROM RESUMOS "
                                              "WHERE E_FONTE_DK = '5'")),
              123456);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexoProcessos, NavegaEntreProcessosPelaChave) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
    // Processes have the keys 2, 5 and 6, so going from 2 to 5 passes over funds 3 and 4. The
    // second NEXT at 6 stays there. The list ends with PREV so that the annex is left on process
    // 5, the row with lawyer and totals that the checks after the loop read.
    const QList<std::pair<const char*, const char*>> passos{{"PRI", "2"},  {"NEXT", "5"}, {"NEXT", "6"},
                                                            {"NEXT", "6"}, {"PREV", "5"}, {"ULT", "6"},
                                                            {"PREV", "5"}};
    for (const auto& [direcao, chave] : passos) {
        anexos.NavegaProcesso(anexo, QString::fromLatin1(direcao));
        EXPECT_EQ(anexo.GetFonteDk(), chave) << direcao;
    }
    EXPECT_EQ(anexo.GetDeclaranteAnexo().GetNi(), kProcesso);
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoFederal);
    EXPECT_EQ(anexo.GetAdvogado().GetNi(), "77888999000181");
    EXPECT_EQ(anexo.GetResumo()->Rendimento.GetValor(), 12345600);
}

// The kind goes into Marca, 0 for a fund and 1 for a process, and outroTipo tells whether the
// opposite kind already uses the CNPJ's root.
struct CasoOutroTipo {
    const char* nome;
    qint16 tipo; // the annex kind the identification holds
    const char* cnpj;
    bool outroTipo;
};
void PrintTo(const CasoOutroTipo& caso, std::ostream* os) {
    *os << caso.nome;
}

class OutroTipo : public ColecaoAnexoProcessos, public ::testing::WithParamInterface<CasoOutroTipo> {};

// A match of the same kind does not count. 77888999000181 as a fund gives false although fund 3
// has that root, while 77888999000262 as a process gives true because of the same fund. The branch
// part of the number plays no role.
TEST_P(OutroTipo, ProcuraARaizNoOutroTipoDeAnexo) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexo.GetDeclaranteAnexo().AtribuiNiRegistrandoErro(QString::fromLatin1(GetParam().cnpj));
    anexo.GetDeclaranteAnexo().Marca = quint16(GetParam().tipo);
    EXPECT_EQ(anexos.ExisteComOutroTipo(anexo), GetParam().outroTipo);
}

INSTANTIATE_TEST_SUITE_P(Casos, OutroTipo,
                         ::testing::Values(CasoOutroTipo{"fundoSobreProcesso", 0, "44555666000181", true},
                                           CasoOutroTipo{"fundoSobreFundo", 0, "77888999000181", false},
                                           CasoOutroTipo{"processoSobreFundo", 1, "77888999000262", true},
                                           CasoOutroTipo{"nenhum", 1, "12121212000106", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexoProcessos, AdvogadoEhFundoSoParaCnpjComRaizDeFundo) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
    // The second number is another branch of fund 4's root and still counts. The third belongs to
    // the root of a process, not of a fund, and the last is a CPF, which has no CNPJ root to
    // compare.
    const QList<std::pair<const char*, bool>> casos{{"77888999000181", true},
                                                    {"55666777000262", true},
                                                    {"44555666000181", false},
                                                    {"12345678909", false}};
    for (const auto& [numero, esperado] : casos) {
        anexo.GetAdvogado().AtribuiNi(QString::fromLatin1(numero));
        EXPECT_EQ(anexos.AdvogadoEhFundo(anexo), esperado) << numero;
    }
}

TEST_F(ColecaoAnexoProcessos, OperadoraDePlanoDeSaudePeloCnpjBase) {
    TColecaoAnexo anexos(*m_zorv);
    // The argument is the 12-character base, without check digits, as TPO_NR_PF_PJ stores it. Fund
    // A's base is in FONTES but not in the operators' table, so it answers false.
    EXPECT_TRUE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("556667770001")));
    EXPECT_FALSE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("778889990001")));
    EXPECT_FALSE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("55' OR '1'='1")));
}

TEST_F(ColecaoAnexoProcessos, ExisteELocalizaPelaChaveOuPeloNumero) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC pelaChave(m_zorv);
    // A key alone is enough to find and load the annex. When no key is set, as in porNumero
    // further down, the search uses the number and the court instead.
    pelaChave.SetFonteDk(QStringLiteral("3"));
    ASSERT_TRUE(anexos.Localiza(pelaChave));
    EXPECT_EQ(pelaChave.GetDeclaranteAnexo().Nome.GetTexto(), "FUNDO A");
    TAnexoFC semChave(m_zorv);
    semChave.SetFonteDk(QStringLiteral("99"));
    EXPECT_FALSE(anexos.Existe(semChave));
    auto porNumero = processo(kProcesso, TAnexoFC::ProcessoFederal);
    ASSERT_TRUE(anexos.Localiza(*porNumero));
    EXPECT_EQ(porNumero->GetFonteDk(), "5");
    auto outraJustica = processo(kProcesso, TAnexoFC::ProcessoEstadual);
    // The number exists, but under the federal court, so the state one is not found.
    EXPECT_FALSE(anexos.Existe(*outraJustica));
}

TEST_F(ColecaoAnexoProcessos, ListaParaImpressaoFundosEDepoisProcessosPorJustica) {
    AnexosComCursor anexos(*m_zorv);
    anexos.ListaParaImpressao();
    fb::Query& cursor = anexos.Cursor();
    ASSERT_TRUE(anexos.AbreCursor(cursor, 1));
    QStringList chaves;
    for (cursor.first(); !cursor.eof(); cursor.next())
        chaves.append(cursor.field(QStringLiteral("FONTE_DK")).asTrimmed());
    // Funds come first, by number, as in the normal listing. The processes follow by court, not by
    // key: 5 (court 1), 2 (court 2), 6 (court 3).
    EXPECT_EQ(chaves, (QStringList{"4", "3", "5", "2", "6"}));
}

TEST_F(ColecaoAnexoProcessos, ItensDeProcessoUmaLinhaPorItemOuPorProcessoVazio) {
    // This factory builds a collection around the process-items query. The caller owns the result
    // and has to open the query with AbreItensProcesso before reading it.
    std::unique_ptr<TColecaoAnexo> anexos = TColecaoAnexo::CreateItensProcesso(*m_zorv);
    ASSERT_NE(anexos->ItensProcesso(), nullptr);
    ASSERT_TRUE(anexos->AbreItensProcesso());
    fb::Query& q = *anexos->ItensProcesso();
    QStringList linhasLidas;
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
    // A process appears once for each of its items, so process 2 gives two rows. Processes 5 and 6
    // have no items and still give one row each, with a null item key, written here as "-". The
    // same annex is loaded again for every row.
    for (q.first(); !q.eof(); q.next()) {
        anexos->CarregaProcessoDaLinha(anexo, q);
        const fb::Field item = q.field(QStringLiteral("ZORV_ITEM_DK"));
        linhasLidas.append(QStringLiteral("%1:%2:%3:%4:%5")
                               .arg(anexo.GetFonteDk(),
                                    item.isNull() ? QStringLiteral("-") : item.asTrimmed(),
                                    anexo.GetDeclaranteAnexo().GetNi(), anexo.TextoJustica(),
                                    q.field(QStringLiteral("ADVOGADO_EH_FUNDO")).asTrimmed()));
        EXPECT_EQ(anexo.GetDeclaranteAnexo().GetTipo(), 3);
        EXPECT_EQ(anexo.GetDeclaranteAnexo().Marca, 1);
    }
    // Sorted as text so that the check does not depend on the order in which the query returns
    // rows. The last part is 1 for process 5 alone, whose lawyer has the root of fund 3.
    linhasLidas.sort();
    EXPECT_EQ(linhasLidas, (QStringList{"2:10:44555666000100:Justiça do trabalho:0",
                                        "2:11:44555666000100:Justiça do trabalho:0",
                                        "5:-:" + kProcesso + ":Justiça federal:1",
                                        "6:-:ABC12:Justiça estadual e do Distrito Federal:0"}));
    // Only the process-items query exists in this collection.
    TAnexoFC fundo(m_zorv);
    fundo.SetFonteDk(QStringLiteral("3"));
    EXPECT_FALSE(anexos->Existe(fundo));
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace

namespace {

// Funds and processes for the searches: names in mixed case, with accents,
// "%", "_" and "&". Listed by base (funds) and by court, then number.
class PesquisaAnexos : public ColecaoAnexo {
protected:
    // Runs the parent's seed and then removes its annexes, so only the rows below are searched. By
    // number the funds are 6, 3, 5, 4; by court and then number the processes are 8, 10, 7, 9.
    // Results in the tables below keep these orders.
    void SetUp() override {
        ColecaoAnexo::SetUp();
        executa(arquivo(), QStringLiteral(R"(
DELETE FROM FONTES WHERE FONTE_DK > 1;
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (3, '2', '123456780001', 'FUNDO ALFA RENDA', 0);
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (4, '2', '987654320001', 'D''ÁVILA FUNDO', 0);
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (5, '2', '123456790001', 'ALFA 100% RENDA_FIXA', 0);
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (6, '2', '123450000001', 'Fundo Ação Renda', 0);
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (7, '2', 'TRT0001', '', 1, '1', '529982247', 'JOSÉ DA SILVA', '2');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (8, '2', '100200300', '', 1, '2', '555666770001', 'SILVA & ASSOCIADOS', '1');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (9, '2', 'TJ0002', '', 1, '', '', '', '3');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (10, '2', '100200301', '', 1, '1', '529000000', 'Maria José', '1');
)"));
    }
    // Joins the keys in the order the callback receives them, so the comparison covers the order
    // as well as the matches. No match gives an empty string.
    QString fundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome) {
        TColecaoAnexo anexos(*m_zorv);
        QStringList chaves;
        anexos.PesquisaFundos(opcaoCnpj, opcaoNome, cnpj, nome, [&](int dk, const QString&, const QString&) {
            chaves.append(QString::number(dk));
        });
        return chaves.join(',');
    }
    // The three options come first and the values after them, with the court between number and
    // lawyer. The table of cases below orders its columns differently, so take care when passing
    // them on.
    QString processos(int opcaoNumero, int opcaoAdvogado, int opcaoNome, const QString& numero, int justica,
                      const QString& advogado, const QString& nome) {
        TColecaoAnexo anexos(*m_zorv);
        QStringList chaves;
        anexos.PesquisaProcessos(opcaoNumero, opcaoAdvogado, opcaoNome, numero, justica, advogado, nome,
                                 [&](int dk, const QString&, int, const QString&, const QString&,
                                     const QString&) { chaves.append(QString::number(dk)); });
        return chaves.join(',');
    }
    // The keys the file's own procedure answers for the same arguments.
    QString procedimento(const QString& sql, const QList<QVariant>& argumentos) {
        // Uses a connection of its own to call the stored procedure, so the collection's search
        // code plays no part in the answer.
        fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(arquivo());
        c.connect();
        QStringList chaves;
        {
            // The block makes the query and the transaction go away before the connection is
            // closed.
            fb::Transaction t(&c);
            t.start();
            fb::Query q(&t);
            q.setSql(sql);
            q.prepare();
            for (int i = 0; i < argumentos.size(); ++i) {
                // Integer arguments are bound as integers and anything else as text, so options
                // and court must be passed as int.
                if (argumentos[i].typeId() == QMetaType::Int)
                    q.param(i).setInt(argumentos[i].toInt());
                else
                    q.param(i).setString(argumentos[i].toString());
            }
            q.open();
            for (bool ok = q.first(); ok; ok = q.next())
                chaves.append(q.field(QStringLiteral("FONTE_DK")).asTrimmed());
            q.close();
            t.commit();
        }
        c.disconnect();
        return chaves.join(',');
    }
    QString procedimentoFundos(int opcaoCnpj, int opcaoNome, const QString& cnpj, const QString& nome) {
        return procedimento(QStringLiteral("SELECT * FROM PESQUISAR_FC(?, ?, ?, ?)"),
                            {opcaoCnpj, opcaoNome, cnpj, nome});
    }
};

TEST_F(PesquisaAnexos, CadaOpcaoDeFundoFazOQueDiz) {
    // An option of -1 turns its filter off, whatever the text. chaves is the exact list expected,
    // in number order. For example, the base prefix 12345 gives 6,3,5, and 1234567 drops 6, whose
    // number goes on with 12345000.
    const struct {
        int opcaoCnpj, opcaoNome;
        const char* cnpj;
        const char* nome;
        const char* chaves;
    } casos[] = {
        {-1, -1, "", "", "6,3,5,4"},
        // CNPJ: 0 the whole base, 1 its leading digits.
        {0, -1, "123456780001", "", "3"},
        {0, -1, "12345678", "", ""},
        {1, -1, "12345", "", "6,3,5"},
        {1, -1, "1234567", "", "3,5"},
        // Name: 0 equal, 1 starts with, 2 every word anywhere; case and accents aside.
        {-1, 0, "", "fundo alfa renda", "3"},
        {-1, 0, "", "fundo alfa", ""},
        {-1, 0, "", "FUNDO ACAO RENDA", "6"},
        {-1, 1, "", "fundo", "6,3"},
        {-1, 1, "", "alfa", "5"},
        {-1, 1, "", "d'ávila", "4"},
        {-1, 1, "", "D'AVILA", "4"},
        {-1, 2, "", "renda alfa", "3,5"},
        {-1, 2, "", "  alfa   renda ", "3,5"},
        {-1, 2, "", "ação", "6"},
        {-1, 2, "", "alfa fixa", "5"},
        {-1, 2, "", "alfa beta", ""},
        // "%", "_" and quotes are characters, never wildcards nor SQL.
        {-1, 2, "", "100%", "5"},
        {-1, 2, "", "RENDA_FIXA", "5"},
        {-1, 2, "", "RENDA%FIXA", ""},
        {-1, 1, "", "%", ""},
        {-1, 1, "", "ALFA_", ""},
        {-1, 1, "", "A' OR 'A'='A", ""},
        {1, 2, "12345", "alfa", "3,5"},
    };
    // The cases run against the same unchanged file, since a search only reads. The words of
    // option 2 may come in any order and inside a longer word: "alfa fixa" finds fund 5 through
    // RENDA_FIXA. In the last case both filters apply: 12345 allows 6, 3 and 5, and "alfa" then
    // leaves out 6.
    for (const auto& c : casos) {
        // The table holds UTF-8 text with accents, which must be decoded as such or the accented
        // names would not match.
        const QString cnpj = QString::fromUtf8(c.cnpj);
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(testing::Message()
                     << c.opcaoCnpj << " '" << c.cnpj << "' " << c.opcaoNome << " '" << c.nome << "'");
        // The collection's search and the stored procedure are held to the same expected list, so
        // a change to the rules of one has to be made in the other.
        EXPECT_EQ(fundos(c.opcaoCnpj, c.opcaoNome, cnpj, nome), c.chaves);
        // The template's procedure answers the same.
        EXPECT_EQ(procedimentoFundos(c.opcaoCnpj, c.opcaoNome, cnpj, nome), c.chaves);
    }
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PesquisaAnexos, CadaOpcaoDeProcessoFazOQueDiz) {
    // Each option stands next to its own value here. Options 3 and 4 for the lawyer go by kind
    // alone, so the text "x" is ignored: 3 gives 10 and 7, 4 gives 8. Process 9 has no lawyer and
    // therefore drops out of every lawyer filter.
    const struct {
        int opcaoNumero;
        const char* numero;
        int justica;
        int opcaoAdvogado;
        const char* advogado;
        int opcaoNome;
        const char* nome;
        const char* chaves;
    } casos[] = {
        {-1, "", 0, -1, "", -1, "", "8,10,7,9"},
        // Number: 0 whole, 1 leading part; court 0 any.
        {0, "100200300", 0, -1, "", -1, "", "8"},
        {0, "1002003", 0, -1, "", -1, "", ""},
        {1, "1002003", 0, -1, "", -1, "", "8,10"},
        {-1, "", 1, -1, "", -1, "", "8,10"},
        {-1, "", 3, -1, "", -1, "", "9"},
        // Lawyer: 0 whole base, 1 a person's start, 2 a company's start, 3 persons, 4 companies.
        {-1, "", 0, 0, "529982247", -1, "", "7"},
        {-1, "", 0, 0, "529", -1, "", ""},
        {-1, "", 0, 1, "529", -1, "", "10,7"},
        {-1, "", 0, 2, "529", -1, "", ""},
        {-1, "", 0, 2, "5556", -1, "", "8"},
        {-1, "", 0, 1, "5556", -1, "", ""},
        {-1, "", 0, 3, "x", -1, "", "10,7"},
        {-1, "", 0, 4, "x", -1, "", "8"},
        // Lawyer's name.
        {-1, "", 0, -1, "", 0, "jose da silva", "7"},
        {-1, "", 0, -1, "", 0, "JOSÉ", ""},
        {-1, "", 0, -1, "", 1, "silva", "8"},
        {-1, "", 0, -1, "", 1, "maria jose", "10"},
        {-1, "", 0, -1, "", 2, "silva", "8,7"},
        {-1, "", 0, -1, "", 2, "josé maria", "10"},
        {-1, "", 0, -1, "", 2, "&", "8"},
        {-1, "", 0, -1, "", 2, "_", ""},
        {1, "1002", 1, 3, "1", 2, "maria", "10"},
    };
    // In the last case all the filters work together: the number prefix 1002 with court 1 allows 8
    // and 10, and asking for persons leaves 10, which the name also matches.
    for (const auto& c : casos) {
        const QString numero = QString::fromUtf8(c.numero);
        const QString advogado = QString::fromUtf8(c.advogado);
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(testing::Message()
                     << c.opcaoNumero << " '" << c.numero << "' " << c.justica << " " << c.opcaoAdvogado
                     << " '" << c.advogado << "' " << c.opcaoNome << " '" << c.nome << "'");
        EXPECT_EQ(processos(c.opcaoNumero, c.opcaoAdvogado, c.opcaoNome, numero, c.justica, advogado, nome),
                  c.chaves);
        // The arguments are bound by position, so their order must follow the parameters of
        // PESQUISAR_PROCESSO: the three options, then number, court, lawyer and name.
        EXPECT_EQ(
            procedimento(QStringLiteral("SELECT * FROM PESQUISAR_PROCESSO(?, ?, ?, ?, ?, ?, ?)"),
                         {c.opcaoNumero, c.opcaoAdvogado, c.opcaoNome, numero, c.justica, advogado, nome}),
            c.chaves);
    }
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
}

// A declaration made from the former template keeps its procedure, which
// took "Exatamente igual" as "starts with": the program's search does not
// depend on it.
TEST_F(PesquisaAnexos, ArquivoComOProcedimentoAntigoAchaOMesmo) {
    // Replaces the procedure in this test's file only. SET TERM changes the statement terminator
    // to ^, because the body contains semicolons of its own; the last line changes it back.
    executa(arquivo(), QStringLiteral(R"(
SET TERM ^ ;
ALTER PROCEDURE PESQUISAR_FC (
    OPCAO_FILTRO_CNPJ_I SMALLINT,
    OPCAO_FILTRO_NOME_I SMALLINT,
    FILTRO_CNPJ_I       VARCHAR(20),
    FILTRO_NOME_I       VARCHAR(150)
) RETURNS (
    FONTE_DK   INTEGER,
    NR_PF_PJ   VARCHAR(20),
    NM_NM_EMPR VARCHAR(150)
) AS
DECLARE VARIABLE CNPJ VARCHAR(20);
DECLARE VARIABLE NOME VARCHAR(150);
BEGIN
    CNPJ = COALESCE(TRIM(:FILTRO_CNPJ_I), '');
    NOME = UPPER(COALESCE(TRIM(:FILTRO_NOME_I), ''));
    FOR SELECT F.FONTE_DK, F.NR_PF_PJ, F.NM_NM_EMPR FROM FONTES F
         WHERE F.FONTE_DK > 1 AND F.IN_TIPO = 0
           AND (COALESCE(:OPCAO_FILTRO_CNPJ_I, -1) < 0
                OR (:OPCAO_FILTRO_CNPJ_I = 0 AND F.NR_PF_PJ STARTING WITH :CNPJ)
                OR (:OPCAO_FILTRO_CNPJ_I > 0 AND F.NR_PF_PJ CONTAINING :CNPJ))
           AND (COALESCE(:OPCAO_FILTRO_NOME_I, -1) < 0
                OR (:OPCAO_FILTRO_NOME_I = 0 AND UPPER(F.NM_NM_EMPR) STARTING WITH :NOME)
                OR (:OPCAO_FILTRO_NOME_I = 1 AND UPPER(F.NM_NM_EMPR) CONTAINING :NOME)
                OR (:OPCAO_FILTRO_NOME_I >= 2 AND UPPER(TRIM(F.NM_NM_EMPR)) = :NOME))
         ORDER BY F.NR_PF_PJ
          INTO :FONTE_DK, :NR_PF_PJ, :NM_NM_EMPR DO
        SUSPEND;
END^
SET TERM ; ^
)"));
    // The old body answers "starts with" for the exact option...
    ASSERT_EQ(procedimentoFundos(-1, 0, QString(), QStringLiteral("FUNDO ALFA")), "3");
    // ...the program the exact name only.
    EXPECT_EQ(fundos(-1, 0, QString(), QStringLiteral("FUNDO ALFA")), "");
    EXPECT_EQ(fundos(-1, 0, QString(), QStringLiteral("fundo alfa renda")), "3");
    // The replaced procedure treats option 2 as equality, so it would find no fund named "renda
    // alfa". Getting 3,5 shows that the program applies its own every-word rule.
    EXPECT_EQ(fundos(-1, 2, QString(), QStringLiteral("renda alfa")), "3,5");
}

} // namespace
