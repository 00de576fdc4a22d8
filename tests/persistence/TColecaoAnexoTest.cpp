#include "persistence/TColecaoAnexo.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TResumo.h"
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
    ::testing::Values(CasoPesquisaFundo{"todos", -1, -1, "", "",
                                        "4:556667770001:FUNDO B,3:778889990001:FUNDO A"},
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

INSTANTIATE_TEST_SUITE_P(Casos, RaizAnexo,
                         ::testing::Values(CasoRaiz{"processo", "44555666000299", "JaTemProcesso", "SemErro"},
                                           CasoRaiz{"fundo", "77888999000355", "JaTemFundo", "FUNDO A"},
                                           CasoRaiz{"nenhum", "12121212000100", "SemErro", "SemErro"},
                                           // A quote in the text is data, never SQL.
                                           CasoRaiz{"aspas", "7788'--", "SemErro", "SemErro"},
                                           CasoRaiz{"curinga", "%", "SemErro", "SemErro"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoAnexo, RaizComProcessoEFundoApontaOProcesso) {
    executa(arquivo(),
            QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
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

namespace {

// The court-numbered process used below: 20 characters, so a process number.
const QString kProcesso = QStringLiteral("00012345620125020001");

// Adds a federal process (5) whose lawyer is a CNPJ under fund A's root, a
// state process (6) without lawyer nor items, two items of process 2, one
// totals row per process and a health-plan operator.
class ColecaoAnexoProcessos : public ColecaoAnexo {
protected:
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
        auto anexo = std::make_unique<TAnexoFC>(m_zorv, TAnexoFC::ProcessoJudicial);
        anexo->GetDeclaranteAnexo().SetTipo(3);
        anexo->GetDeclaranteAnexo().AtribuiNi(numero);
        anexo->TipoAnexo = justica;
        return anexo;
    }
    QVariantList fonte(int chave) {
        const auto l = linhas(arquivo(), QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, "
                                                        "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, "
                                                        "TIPO_PROCESSO FROM FONTES WHERE FONTE_DK = %1")
                                             .arg(chave));
        return l.isEmpty() ? QVariantList() : l.first();
    }
    int fontes() { return valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM FONTES")).toInt(); }
};

TEST_F(ColecaoAnexoProcessos, CarregaObjetoAlternativoLeOAdvogadoComSeuTipo) {
    AnexosComCursor anexos(*m_zorv);
    anexos.ListaPorTipo(1);
    fb::Query& cursor = anexos.Cursor();
    ASSERT_TRUE(anexos.AbreCursor(cursor, 1));
    ASSERT_TRUE(cursor.locate(QStringLiteral("FONTE_DK"), {5}));
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
    anexo.GetResumo()->Rendimento.SetValor(77);
    anexos.CarregaObjetoAlternativo(&anexo, cursor);
    EXPECT_EQ(anexo.GetFonteDk(), "5");
    EXPECT_EQ(anexo.GetAdvogado().GetNi(), "77888999000181");
    EXPECT_EQ(anexo.GetAdvogado().GetTipo(), 2);
    EXPECT_EQ(anexo.GetAdvogado().Nome.GetTexto(), "ESCRITORIO FUNDO");
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoFederal);
    // The totals are not read by this loader.
    EXPECT_EQ(anexo.GetResumo()->Rendimento.GetValor(), 77);
    ASSERT_TRUE(cursor.locate(QStringLiteral("FONTE_DK"), {6}));
    anexos.CarregaObjetoAlternativo(&anexo, cursor);
    EXPECT_EQ(anexo.GetAdvogado().GetNi(), "");
    EXPECT_EQ(anexo.GetAdvogado().GetTipo(), 0);
    EXPECT_EQ(anexo.TipoAnexo, TAnexoFC::ProcessoEstadual);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexoProcessos, UmNomeInvalidoGuardadoERegistradoSemInterromperACarga) {
    executa(arquivo(), QStringLiteral("UPDATE FONTES SET NM_ADVOGADO = 'ADV#@!', NM_NM_EMPR = 'FUNDO @@' "
                                      "WHERE FONTE_DK IN (2, 4);"));
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv);
    m_zorv->GetErros()->Limpa();
    ASSERT_NO_THROW(anexos.Primeiro(&anexo));
    EXPECT_EQ(anexo.GetFonteDk(), "4");
    ASSERT_NO_THROW(anexos.NavegaFundo(anexo, QStringLiteral("ULT")));
    EXPECT_EQ(anexo.GetFonteDk(), "4");
    TAnexoFC processo(m_zorv, TAnexoFC::ProcessoJudicial);
    ASSERT_NO_THROW(anexos.NavegaProcesso(processo, QStringLiteral("PRI")));
    EXPECT_EQ(processo.GetFonteDk(), "2");
    EXPECT_EQ(processo.GetAdvogado().GetNiBase(), "123456789");
    EXPECT_GE(m_zorv->GetErros()->Quantidade(), 2u);
}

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
    ASSERT_FALSE(anexo.GetFonteDk().isEmpty());
    const QVariantList linha = fonte(anexo.GetFonteDk().toInt());
    ASSERT_EQ(linha.size(), 8);
    EXPECT_EQ(linha[2], QString::fromLatin1(caso.nomeGuardado));
    EXPECT_EQ(linha[3], 0);
    EXPECT_EQ(anexo.GetDeclaranteAnexo().Nome.GetTexto(), QString::fromLatin1(caso.nomeGuardado));
    const auto resumo = linhas(
        arquivo(),
        QStringLiteral("SELECT TOT_REND, OK FROM RESUMOS WHERE E_FONTE_DK = '%1'").arg(anexo.GetFonteDk()));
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
    executa(arquivo(),
            QStringLiteral("UPDATE RESUMOS SET TOT_REND = 10 WHERE E_FONTE_DK = '%1';").arg(chave));
    anexo.GetDeclaranteAnexo().Nome.SetTexto(QStringLiteral("FUNDO NOVO II"));
    anexos.Grava(anexo);
    EXPECT_EQ(anexo.GetFonteDk(), chave);
    EXPECT_EQ(fonte(chave.toInt()).value(2), "FUNDO NOVO II");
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
    EXPECT_EQ(fonte(cpf->GetFonteDk().toInt()), (QVariantList{"1", "123456789", "", 1, "", "", "", "2"}));
    // Any other annex stores the lawyer's kind even without a lawyer.
    auto semAdvogado = processo(kProcesso.left(19) + QStringLiteral("9"), TZorvAnexo::AnexoDeclaracao);
    anexos.GravaFonte(*semAdvogado);
    EXPECT_EQ(fonte(semAdvogado->GetFonteDk().toInt()),
              (QVariantList{"2", QString(kProcesso.left(19) + u'9'), "", 1, "0", "", "", "0"}));
}

TEST_F(ColecaoAnexoProcessos, BuscaProcessoPeloNumeroEPelaJustica) {
    TColecaoAnexo anexos(*m_zorv);
    auto achado = processo(kProcesso, TAnexoFC::ProcessoFederal);
    ASSERT_TRUE(anexos.BuscaProcesso(*achado));
    EXPECT_EQ(achado->GetFonteDk(), "5");
    EXPECT_EQ(achado->Posicao, 1);
    EXPECT_EQ(achado->GetAdvogado().GetNi(), "77888999000181");
    EXPECT_EQ(achado->GetAdvogado().Nome.GetTexto(), "ESCRITORIO FUNDO");
    EXPECT_EQ(achado->GetResumo()->Rendimento.GetValor(), 12345600);
    for (const quint8 justica : {quint8(TAnexoFC::ProcessoTrabalho), quint8(TZorvAnexo::AnexoDeclaracao)}) {
        auto outro = processo(kProcesso, justica);
        EXPECT_FALSE(anexos.BuscaProcesso(*outro)) << int(justica);
        EXPECT_EQ(outro->GetFonteDk(), "");
    }
}

TEST_F(ColecaoAnexoProcessos, GravaProcessoIncluiNovoOuAtualizaOExistente) {
    TColecaoAnexo anexos(*m_zorv);
    auto novo = processo(kProcesso, TAnexoFC::ProcessoTrabalho);
    novo->Tipo = TAnexoFC::FundoClube; // set again by the store
    anexos.GravaProcesso(*novo);
    ASSERT_FALSE(novo->GetFonteDk().isEmpty());
    EXPECT_GT(novo->GetFonteDk().toInt(), 6);
    EXPECT_EQ(fonte(novo->GetFonteDk().toInt()).value(3), 1);
    EXPECT_EQ(fonte(novo->GetFonteDk().toInt()).value(7), "2");
    EXPECT_EQ(valor(arquivo(),
                    QStringLiteral("SELECT OK FROM RESUMOS WHERE E_FONTE_DK = '%1'").arg(novo->GetFonteDk())),
              1);
    const int depois = fontes();
    auto mesmo = processo(kProcesso, TAnexoFC::ProcessoFederal);
    mesmo->GetAdvogado().AtribuiNi(QStringLiteral("98765432100"));
    mesmo->GetAdvogado().Nome.SetTexto(QStringLiteral("OUTRO ADVOGADO"));
    anexos.GravaProcesso(*mesmo);
    EXPECT_EQ(fontes(), depois);
    EXPECT_EQ(mesmo->GetFonteDk(), "5");
    EXPECT_EQ(fonte(5).value(5), "987654321");
    EXPECT_EQ(fonte(5).value(6), "OUTRO ADVOGADO");
    EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT CAST(TOT_REND * 100 AS INTEGER) FROM RESUMOS "
                                              "WHERE E_FONTE_DK = '5'")),
              123456);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoAnexoProcessos, NavegaEntreProcessosPelaChave) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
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

struct CasoPesquisaProcesso {
    const char* nome;
    int opcaoNumero, opcaoAdvogado, opcaoNome;
    const char* numero;
    int justica;
    const char* advogado;
    const char* nomeAdvogado;
    const char* achados;
};
void PrintTo(const CasoPesquisaProcesso& caso, std::ostream* os) {
    *os << caso.nome;
}

class PesquisaProcesso : public ColecaoAnexoProcessos,
                         public ::testing::WithParamInterface<CasoPesquisaProcesso> {};

TEST_P(PesquisaProcesso, DevolveOsProcessosNaOrdemDoProcedimento) {
    const auto& c = GetParam();
    TColecaoAnexo anexos(*m_zorv);
    QStringList achados;
    anexos.PesquisaProcessos(
        c.opcaoNumero, c.opcaoAdvogado, c.opcaoNome, QString::fromLatin1(c.numero), c.justica,
        QString::fromLatin1(c.advogado), QString::fromLatin1(c.nomeAdvogado),
        [&](int dk, const QString& nr, int tipo, const QString& inAdv, const QString& nrAdv,
            const QString& nmAdv) {
            achados.append(
                QStringLiteral("%1:%2:%3:%4:%5:%6").arg(dk).arg(nr).arg(tipo).arg(inAdv, nrAdv, nmAdv));
        });
    EXPECT_EQ(achados.join(','), QString::fromLatin1(c.achados));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PesquisaProcesso,
    ::testing::Values(CasoPesquisaProcesso{"federal", -1, -1, -1, "", 1, "", "",
                                           "5:00012345620125020001:1:2:778889990001:ESCRITORIO FUNDO"},
                      CasoPesquisaProcesso{"numeroContem", 1, -1, -1, "BC", 0, "", "", "6:ABC12:3:::"},
                      CasoPesquisaProcesso{"advogadoPessoa", -1, 3, -1, "", 0, "", "",
                                           "2:44555666000100:2:1:123456789:ADVOGADO UM"},
                      CasoPesquisaProcesso{"nomeAdvogado", -1, -1, 0, "", 0, "", "ADVOGADO",
                                           "2:44555666000100:2:1:123456789:ADVOGADO UM"},
                      CasoPesquisaProcesso{"aspas", 2, -1, -1, "' OR ''='", 0, "", "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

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
    EXPECT_TRUE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("556667770001")));
    EXPECT_FALSE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("778889990001")));
    EXPECT_FALSE(anexos.ExisteOperadoraPlanoSaude(QStringLiteral("55' OR '1'='1")));
}

TEST_F(ColecaoAnexoProcessos, ExisteELocalizaPelaChaveOuPeloNumero) {
    TColecaoAnexo anexos(*m_zorv);
    TAnexoFC pelaChave(m_zorv);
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
    EXPECT_EQ(chaves, (QStringList{"4", "3", "5", "2", "6"}));
}

TEST_F(ColecaoAnexoProcessos, ItensDeProcessoUmaLinhaPorItemOuPorProcessoVazio) {
    std::unique_ptr<TColecaoAnexo> anexos = TColecaoAnexo::CreateItensProcesso(*m_zorv);
    ASSERT_NE(anexos->ItensProcesso(), nullptr);
    ASSERT_TRUE(anexos->AbreItensProcesso());
    fb::Query& q = *anexos->ItensProcesso();
    QStringList linhasLidas;
    TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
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
