#include "persistence/TColecaoAnexo.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "persistence/TColecaoZorv.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Reaches the cursor the listings prepare.
class AnexosComCursor : public TColecaoAnexo {
public:
    using TColecaoAnexo::TColecaoAnexo;
    fb::Query& Cursor() { return *m_cursor; }
};

// A declaration whose file holds the declarant (1), a process (2) under the
// root 44555666, a fund (3) under 77888999 and a second fund (4).
class ColecaoAnexo : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        TZorv& z = declaracao(kCnpj);
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        m_zorv = &z;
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
    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    TZorv* m_zorv = nullptr;
};

TEST_F(ColecaoAnexo, ListagensDeixamDeForaODeclaranteEContamPorTipo) {
    TColecaoAnexo anexos(*m_zorv, 0);
    ASSERT_FALSE(TColecao::FalhaDeclaracao());
    EXPECT_EQ(anexos.Quantidade(), 3);
    EXPECT_EQ(anexos.QuantidadePorTipo(0), 2);
    EXPECT_EQ(anexos.QuantidadePorTipo(1), 1);
    EXPECT_EQ(anexos.QuantidadeProcessos(), 1);
    anexos.ListaPorTipo(0);
    EXPECT_EQ(anexos.Reconta(), 2);
    anexos.ListaPorTipo(1);
    EXPECT_EQ(anexos.Reconta(), 1);
    anexos.ListaTodos();
    EXPECT_EQ(anexos.Reconta(), 3);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexo, ListaTodosPoeFundosAntesDeProcessos) {
    AnexosComCursor anexos(*m_zorv);
    ASSERT_FALSE(TColecao::FalhaDeclaracao());
    fb::Query& cursor = anexos.Cursor();
    ASSERT_TRUE(anexos.AbreCursor(cursor, 1));
    QStringList chaves;
    for (cursor.first(); !cursor.eof(); cursor.next())
        chaves.append(cursor.field(QStringLiteral("FONTE_DK")).asTrimmed());
    EXPECT_EQ(chaves, (QStringList{"4", "3", "2"}));
}

TEST_F(ColecaoAnexo, PosicaoDoFundoEntreOsFundosPelaChave) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexo.SetFonteDk(QStringLiteral("3"));
    EXPECT_EQ(anexos.PosicaoFundo(anexo), 1);
    anexo.SetFonteDk(QStringLiteral("4"));
    EXPECT_EQ(anexos.PosicaoFundo(anexo), 2);
}

TEST_F(ColecaoAnexo, ExcluiApagaSoOAnexoEAcertaAContagem) {
    TColecaoAnexo anexos(*m_zorv);
    ASSERT_EQ(anexos.Quantidade(), 3);
    TAnexoFC anexo(m_zorv);
    anexo.SetFonteDk(QStringLiteral("3"));
    anexos.Exclui(anexo);
    EXPECT_EQ(anexos.Quantidade(), 2);
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT LIST(FONTE_DK) FROM "
                                              "(SELECT FONTE_DK FROM FONTES ORDER BY FONTE_DK)")),
              "1,2,4");
    // The declarant's own annex is never removed.
    anexo.SetFonteDk(QStringLiteral("1"));
    anexos.Exclui(anexo);
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 1")), "1");
    EXPECT_TRUE(m_fins.isEmpty());
}

struct CasoPesquisaFundo {
    const char* nome;
    int opcaoCnpj;
    int opcaoNome;
    const char* cnpj;
    const char* texto;
    const char* chaves;
};
void PrintTo(const CasoPesquisaFundo& caso, std::ostream* os) {
    *os << caso.nome;
}

class PesquisaFundo : public ColecaoAnexo, public ::testing::WithParamInterface<CasoPesquisaFundo> {};

TEST_P(PesquisaFundo, DevolveSoFundosNaOrdemDoProcedimento) {
    TColecaoAnexo anexos(*m_zorv);
    QStringList achados;
    anexos.PesquisaFundos(GetParam().opcaoCnpj, GetParam().opcaoNome, QString::fromLatin1(GetParam().cnpj),
                          QString::fromLatin1(GetParam().texto),
                          [&](int dk, const QString& nr, const QString& nome) {
                              achados.append(QStringLiteral("%1:%2:%3").arg(dk).arg(nr, nome));
                          });
    EXPECT_EQ(achados.join(','), QString::fromLatin1(GetParam().chaves));
    EXPECT_TRUE(m_fins.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PesquisaFundo,
    ::testing::Values(
        CasoPesquisaFundo{"todos", -1, -1, "", "", "4:556667770001:FUNDO B,3:778889990001:FUNDO A"},
        CasoPesquisaFundo{"cnpjInicio", 0, -1, "7788", "", "3:778889990001:FUNDO A"},
        CasoPesquisaFundo{"cnpjDoProcesso", 0, -1, "4455", "", ""},
        CasoPesquisaFundo{"nomeContem", -1, 1, "", " B", "4:556667770001:FUNDO B"},
        CasoPesquisaFundo{"aspasNoNome", -1, 1, "", "A' OR 'A'='A", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexo, CarregaFundosEProcessoNaOrdemDaListagem) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    anexos.Primeiro(&anexo);
    EXPECT_EQ(anexo.GetFonteDk(), "4");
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
    const QList<std::pair<const char*, const char*>> passos{
        {"PRI", "3"}, {"NEXT", "4"}, {"NEXT", "4"}, {"PREV", "3"}, {"PREV", "3"}, {"ULT", "4"}};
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
    EXPECT_EQ(anexos.TipoDaFonte(99), 0);
}

struct CasoRaiz {
    const char* nome;
    const char* cnpj;
    const char* raizCnpj;
    const char* raizFundo;
};
void PrintTo(const CasoRaiz& caso, std::ostream* os) {
    *os << caso.nome;
}

class RaizAnexo : public ColecaoAnexo, public ::testing::WithParamInterface<CasoRaiz> {};

TEST_P(RaizAnexo, RaizDoCnpjConfereComProcessosEFundos) {
    TColecaoAnexo anexos(*m_zorv);
    QString resultado;
    anexos.VerificaRaizCnpj(QString::fromLatin1(GetParam().cnpj), resultado);
    EXPECT_EQ(resultado, QString::fromLatin1(GetParam().raizCnpj));
    anexos.VerificaRaizFundo(QString::fromLatin1(GetParam().cnpj), resultado);
    EXPECT_EQ(resultado, QString::fromLatin1(GetParam().raizFundo));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RaizAnexo,
    ::testing::Values(CasoRaiz{"processo", "44555666000299", "JaTemProcesso", "SemErro"},
                      CasoRaiz{"fundo", "77888999000355", "JaTemFundo", "FUNDO A"},
                      CasoRaiz{"nenhum", "12121212000100", "SemErro", "SemErro"},
                      // A quote in the text is data, never SQL.
                      CasoRaiz{"aspas", "7788'--", "SemErro", "SemErro"},
                      CasoRaiz{"curinga", "%", "SemErro", "SemErro"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexo, RaizComProcessoEFundoApontaOProcesso) {
    executa(arquivo(), QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                                      "VALUES (5, '2', '445556660009', 'FUNDO C', 0);"));
    TColecaoAnexo anexos(*m_zorv);
    QString resultado;
    anexos.VerificaRaizCnpj(QStringLiteral("44555666000199"), resultado);
    EXPECT_EQ(resultado, "JaTemProcesso");
    anexos.VerificaRaizFundo(QStringLiteral("44555666000199"), resultado);
    EXPECT_EQ(resultado, "FUNDO C");
}

TEST_F(ColecaoAnexo, NomesDeBeneficiarioEAdvogadoPorTipo) {
    TColecaoAnexo anexos(*m_zorv);
    QString nome = QStringLiteral("lixo");
    anexos.NomeBeneficiario(1, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "MARIA SOUZA");
    anexos.NomeBeneficiario(2, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "OUTRA LTDA");
    anexos.NomeBeneficiario(1, QStringLiteral("999999999"), nome);
    EXPECT_EQ(nome, "");
    anexos.NomeAdvogado(1, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "ADVOGADO UM");
    nome = QStringLiteral("lixo");
    anexos.NomeAdvogado(2, QStringLiteral("123456789"), nome);
    EXPECT_EQ(nome, "");
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
