/*
 * Exercises changing the establishment part of a CNPJ in a stored declaration, down to the
 * catalogue rows and the data files. Each test stores a declaration, loads the 2011 head-office
 * one through carrega and, past the loading test, types a new order and check digits through
 * digita; two tests then call Altera to make the change. Loading has to come before typing,
 * because carrega creates the objects digita works on. Results are read from the returned values,
 * from the messages recorded by hooks(), and from the catalogue and files.
 */
#include "shell/TAlteracaoCnpj.h"

#include "AlteracaoCnpjFixture.h"

#include "model/TCnpj.h"
#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

using Validacao = TAlteracaoCnpj::Validacao;

class AlteracaoCnpj : public AlteracaoCnpjFixture {
protected:
    // The 2011 head-office declaration loaded as page 3 loads it.
    TAlteracaoCnpj& carrega(const QString& ano = QStringLiteral("2011")) {
        // The working declaration starts under another number, kCpfTitulo, so finding kMatriz in
        // it afterwards shows that loading replaced it. m_zorv is a plain pointer into what
        // m_declaracoes hands out, so this class does not delete it.
        m_zorv = &m_declaracoes.Nova(kCpfTitulo);
        m_colecao = std::make_unique<TColecaoZorv>();
        m_alteracao = std::make_unique<TAlteracaoCnpj>(*m_colecao, *m_zorv);
        m_alteracao->PreparaLista();
        // The key is the first 12 digits with two blanks in place of the check digits. EXPECT is
        // required here, since a fatal ASSERT returns void and this function returns a reference.
        EXPECT_TRUE(m_alteracao->CarregaDeclaracao(kMatriz.left(12) + QStringLiteral("  "), ano));
        // Drops anything recorded while loading, so the tests count only messages caused by typing
        // or by Altera.
        hooks().reset();
        return *m_alteracao;
    }
    // Types the order number and the check digits, leaving each edit.
    Validacao digita(const QString& ordem, const QString& digitos) {
        // Partes gives five pieces, 11, 222, 333, 0001 and 81, so index 3 is the order and index 4
        // the check digits. SaiOrdem sees the new order still paired with the old digits; the
        // verdict returned is the one SaiDigitos gives on both.
        QStringList partes = TAlteracaoCnpj::Partes(kMatriz);
        partes[3] = ordem;
        m_alteracao->SaiOrdem(partes);
        partes[4] = digitos;
        return m_alteracao->SaiDigitos(partes);
    }
    // Released in reverse order of construction, and before the base TearDown; left to the
    // destructors, both objects would outlive it.
    void TearDown() override {
        m_alteracao.reset();
        m_colecao.reset();
        AlteracaoCnpjFixture::TearDown();
    }

    std::unique_ptr<TColecaoZorv> m_colecao;
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TAlteracaoCnpj> m_alteracao;
};

TEST_F(AlteracaoCnpj, LoadingTheRowOpensTheDeclarationWithItsNumber) {
    declaracao(kMatriz, QStringLiteral("2011"));
    carrega();
    EXPECT_EQ(m_alteracao->NiOriginal, kMatriz);
    EXPECT_EQ(m_alteracao->NiNovo, kMatriz);
    EXPECT_EQ(m_zorv->GetAnoCalendario(), "2011");
    EXPECT_EQ(m_zorv->GetContribuinte().Nome.GetTexto(), "EMPRESA DE TESTE LTDA");
    EXPECT_FALSE(m_zorv->GetZorvDk().isEmpty());
    EXPECT_EQ(TAlteracaoCnpj::Partes(kMatriz), (QStringList{"11", "222", "333", "0001", "81"}));
    EXPECT_EQ(TAlteracaoCnpj::Mascara(kMatriz), "11.222.333/0001-81");
}

struct CasoDigitos {
    const char* nome;
    QString ordem;
    QString digitos;
    Validacao esperado;
    QString mensagem; // empty: none shown
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const CasoDigitos& c, std::ostream* os) {
    *os << c.nome;
}

class NovoNumero : public AlteracaoCnpj, public ::testing::WithParamInterface<CasoDigitos> {};

// Leaving the digits at 81 gives NaoValidado even when the order changed. Once the digits differ,
// an unchanged or three-digit order is refused silently, and only a complete new order with wrong
// digits brings up the message.
TEST_P(NovoNumero, IsCheckedOnlyWhenOrderAndDigitsChanged) {
    const CasoDigitos& caso = GetParam();
    declaracao(kMatriz, QStringLiteral("2011"));
    carrega();
    EXPECT_EQ(digita(caso.ordem, caso.digitos), caso.esperado);
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(hooks().messages.isEmpty());
    } else {
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].text, caso.mensagem);
        EXPECT_EQ(hooks().messages[0].caption, "Erro");
    }
    // Anything but Aceito must leave the number in memory untouched. On acceptance the eight-digit
    // root stays: 11222333 + 0002 + 62 gives 11222333000262.
    const QString esperado =
        caso.esperado == Validacao::Aceito ? QString(kMatriz.left(8) + caso.ordem + caso.digitos) : kMatriz;
    EXPECT_EQ(m_zorv->GetContribuinte().GetNi(), esperado);
}

// Why 62 is right for order 0002: the weighted sum of 112223330002 is 104, which leaves 5 modulo
// 11 and gives 6; with that 6 appended the sum is 119, which leaves 9 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, NovoNumero,
    ::testing::Values(CasoDigitos{"so_a_ordem", "0002", "81", Validacao::NaoValidado, {}},
                      CasoDigitos{"mesmos_digitos", "0001", "81", Validacao::NaoValidado, {}},
                      CasoDigitos{"so_os_digitos", "0001", "62", Validacao::Recusado, {}},
                      CasoDigitos{"ordem_incompleta", "002", "62", Validacao::Recusado, {}},
                      CasoDigitos{"digitos_errados", "0002", "00", Validacao::Recusado,
                                  "CNPJ inválido: 11.222.333/0002-00."},
                      CasoDigitos{"digitos_certos", "0002", "62", Validacao::Aceito, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AlteracaoCnpj, OrderZeroIsRefusedWithTheNumbersOwnMessage) {
    declaracao(kMatriz, QStringLiteral("2011"));
    carrega();
    // The digits are computed for order 0000, so they match and only the zero order can cause the
    // refusal.
    const QString digitos = TCnpj::CalculaDigitosCnpj(kMatriz.left(8) + QStringLiteral("0000"));
    EXPECT_EQ(digita(QStringLiteral("0000"), digitos), Validacao::Recusado);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, "Erro");
}

struct CasoFundo {
    const char* nome;
    bool administradora;
    Validacao esperado;
};
void PrintTo(const CasoFundo& c, std::ostream* os) {
    *os << c.nome;
}

class NumeroDeFundo : public AlteracaoCnpj, public ::testing::WithParamInterface<CasoFundo> {};

TEST_P(NumeroDeFundo, IsRefusedOnlyForAFundAdministrator) {
    // Both cases list kFilial as a fund of the declaration and type that same number; only the
    // administrator flag differs, so it alone decides the outcome.
    declaracao(kMatriz, QStringLiteral("2011"), GetParam().administradora, {kFilial});
    carrega();
    EXPECT_EQ(digita(QStringLiteral("0002"), QStringLiteral("62")), GetParam().esperado);
    if (GetParam().esperado == Validacao::Recusado)
        EXPECT_EQ(textos(), QStringList{"CNPJ já utilizado em fundo ou clube de investimento."});
    else
        EXPECT_TRUE(textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeroDeFundo,
                         ::testing::Values(CasoFundo{"administradora", true, Validacao::Recusado},
                                           CasoFundo{"sem_indicador", false, Validacao::Aceito}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoAlteracao {
    const char* nome;
    QString anoDaFilial; // year of the other establishment's declaration
    bool altera;
};
void PrintTo(const CasoAlteracao& c, std::ostream* os) {
    *os << c.nome;
}

class Alteracao : public AlteracaoCnpj, public ::testing::WithParamInterface<CasoAlteracao> {};

TEST_P(Alteracao, LooksTheNewNumberUpInTheDeclarationsOwnYear) {
    const CasoAlteracao& caso = GetParam();
    declaracao(kMatriz, QStringLiteral("2011"));
    declaracao(kFilial, caso.anoDaFilial);
    // Snapshot for the refused case, which must leave the catalogue exactly as it was.
    const QStringList antes = catalogo();
    carrega();
    ASSERT_EQ(digita(QStringLiteral("0002"), QStringLiteral("62")), Validacao::Aceito);
    const QString texto = m_alteracao->Altera();
    // Collections and databases are let go before the files are examined from outside the model.
    m_zorv->LiberaColecoes();
    TServicoBancos::EmUso().FechaBancos();

    const QString velho = arquivo(kMatriz, "2011");
    const QString novo = arquivo(kFilial, "2011");
    // With a 2011 row already held by order 0002, Altera returns the refusal text and both files
    // keep their own numbers.
    if (!caso.altera) {
        EXPECT_EQ(texto, "CNPJ 11.222.333/0002-62 já cadastrado na base.");
        EXPECT_EQ(catalogo(), antes);
        EXPECT_TRUE(existe(velho));
        EXPECT_EQ(numeroNoArquivo(velho), kMatriz.left(12));
        EXPECT_EQ(numeroNoArquivo(novo), kFilial.left(12));
        return;
    }
    EXPECT_EQ(texto, "Base de dados alterada com sucesso.");
    EXPECT_TRUE(textos().isEmpty());
    // The 2011 row now carries the new number and file name, while the 2012 row of the same
    // establishment is untouched: a number taken in another year does not block the change.
    EXPECT_EQ(catalogo(), (QStringList{"112223330002/2011/" + novo, "112223330002/" + caso.anoDaFilial + "/" +
                                                                        arquivo(kFilial, caso.anoDaFilial)}));
    EXPECT_FALSE(existe(velho));
    ASSERT_TRUE(existe(novo));
    EXPECT_EQ(numeroNoArquivo(novo), kFilial.left(12));
    EXPECT_TRUE(m_fins.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, Alteracao,
                         ::testing::Values(CasoAlteracao{"filial_no_mesmo_ano", "2011", false},
                                           CasoAlteracao{"filial_so_em_2012", "2012", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AlteracaoCnpj, AFileAlreadyUnderTheNewNameIsAFailureNotASuccess) {
    declaracao(kMatriz, QStringLiteral("2011"));
    // A stray file holds the new name; the catalogue has no row for it.
    ASSERT_TRUE(QFile::copy(dados(arquivo(kMatriz, "2011")), dados(arquivo(kFilial, "2011"))));
    // QFile::copy does not overwrite, so the assertion above also proves that the new name was
    // free until then.
    carrega();
    ASSERT_EQ(digita(QStringLiteral("0002"), QStringLiteral("62")), Validacao::Aceito);
    EXPECT_EQ(m_alteracao->Altera(), "Erro: Base de dados não foi alterada.");
    m_zorv->LiberaColecoes();
    // The failed change must leave the old row and the old file in place, and a message must have
    // been shown besides the returned text.
    EXPECT_EQ(catalogo(), QStringList{"112223330001/2011/" + arquivo(kMatriz, "2011")});
    EXPECT_TRUE(existe(arquivo(kMatriz, "2011")));
    EXPECT_FALSE(hooks().messages.isEmpty());
}

} // namespace
