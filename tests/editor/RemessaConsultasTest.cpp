/*
 * Stores beneficiaries abroad and their payments in a test declaration's database, then checks the
 * generated keys, the form's lookups and the search. The helpers insert rows through the two DAOs
 * and hand back the new keys, which the tests use in raw SQL and in the query object. A
 * beneficiary has to be stored before its payments, because a payment carries the beneficiary's
 * key.
 */
#include "DeclaracaoTeste.h"

#include <optional>

#include "model/CodecNi.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TConsultasRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {
namespace {

class RemessaConsultasTest : public DeclaracaoFixture {
protected:
    // The data access needs the declaration the fixture opens.
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        m_dao.emplace();
        m_valores.emplace();
        m_consultas.emplace();
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, while the declaration is still open; the base
        // TearDown has to come last.
        m_consultas.reset();
        m_valores.reset();
        m_dao.reset();
        DeclaracaoFixture::TearDown();
    }
    // Answers the new row's key. Tests pass an empty ni for a beneficiary without a number; the
    // fields not set here keep the model's defaults.
    qint32 inclui(const char* tipo, const char* pais, const char* nif, const QString& ni,
                  const QString& nome) {
        TwkzRemessa r;
        r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
        r.SetCdPais(QString::fromLatin1(pais));
        r.SetNif(QString::fromLatin1(nif));
        r.AtribuiNiRegistrandoErro(ni);
        r.Nome.SetTextoRegistrandoErro(nome);
        return m_dao->Inclui(r);
    }
    // Date and codes are fixed, so payments of one beneficiary differ just in their amounts.
    // Amounts are text with a decimal comma, as in "1234,56".
    qint32 pagamento(qint32 idRemessa, const char* valor, const char* irrf) {
        TwkzValorRemessa v;
        v.SetIdRemessa(idRemessa);
        v.SetData(QStringLiteral("10/03/2012"));
        v.SetCdRetencao(QStringLiteral("0422"));
        v.SetCdTipoRendimento(QStringLiteral("120"));
        v.SetCdFormaTributacao(QStringLiteral("10"));
        v.SetVlRendimentoPago(QString::fromLatin1(valor));
        v.SetVlIRRF(QString::fromLatin1(irrf));
        return m_valores->Inclui(v);
    }
    // Keeps the order in which the search returns its rows, so comparing this list checks the
    // order as well as the content.
    QList<qint32> ids(const TCriteriosPesquisaRemessa& c) {
        QList<qint32> r;
        for (const auto& l : m_consultas->Pesquisa(c))
            r << l.Id;
        return r;
    }

    std::optional<TwkzRemessaDAO> m_dao;
    std::optional<TwkzValorRemessaDAO> m_valores;
    std::optional<TConsultasRemessa> m_consultas;
};

TEST_F(RemessaConsultasTest, ChavesDosGeradoresMesmoComOutraConexao) {
    const QString cnpj = codecni::ComDigitosCnpj(QStringLiteral("112223330001"));
    const qint32 a = inclui("2", "249", "N1", cnpj, QStringLiteral("ACME LTD"));
    const qint32 b = inclui("1", "105", "N2", QString(), QStringLiteral("JOHN SMITH"));
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    // The number went in with its check digits, but the column holds the 12-digit base without
    // them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_NI FROM TB_REMESSA WHERE TREM_ID = %1").arg(a)).toString(),
              QStringLiteral("112223330001"));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TREM_IN_PF_PJ FROM TB_REMESSA WHERE TREM_ID = %1").arg(a)).toString(),
        QStringLiteral("2"));
    const qint32 p1 = pagamento(a, "100", "10");
    const qint32 p2 = pagamento(a, "200", "20");
    EXPECT_NE(p1, p2);

    // Another attachment inserts a payment and has not committed yet.
    fb::Connection outra = ::zorv::test::ConexoesDeTeste::Propria();
    outra.setDatabaseName(Caminho());
    outra.connect();
    qint32 deFora = 0;
    {
        // The inner block makes the procedure and the transaction go out of scope before the
        // connection is closed below.
        fb::Transaction t(&outra, fb::TransactionOptions::readCommitted());
        fb::StoredProc p(&t, QStringLiteral("INCLUI_VL_REMESSA"));
        p.prepare();
        p.param(QStringLiteral("TVRE_DATA")).setDate(QDate(2012, 4, 1));
        p.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(QStringLiteral("0422"));
        p.param(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).setInt(120);
        p.param(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).setInt(10);
        p.param(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).setMoney(10000);
        p.param(QStringLiteral("TVRE_VL_IRRF")).setMoney(0);
        p.param(QStringLiteral("TREM_ID")).setInt(b);
        p.execute();
        deFora = qint32(p.output(QStringLiteral("TVRE_ID_O")).asInt());
        // Inserted while the other transaction is still open. Neither side can see the other's
        // pending row, so a key worked out from the highest stored one could collide here;
        // generator keys do not.
        const qint32 nosso = pagamento(b, "300", "30");
        EXPECT_NE(nosso, deFora);
        t.commit();
    }
    outra.disconnect();
    // Two payments of a, one from the other connection and one of ours for b: four rows with four
    // different keys.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT TVRE_ID) FROM TB_VALOR_REMESSA")).toInt(), 4);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA WHERE TREM_ID = %1").arg(b)).toInt(), 2);
}

TEST_F(RemessaConsultasTest, ConsultasDoFormulario) {
    const QString cpf = QStringLiteral("52998224725");
    const qint32 a = inclui("1", "249", "NIF-A", cpf, QStringLiteral("JOHN SMITH"));
    // The lookup takes the base of the CPF, without the two check digits: 52998224725 is searched
    // as 529982247.
    EXPECT_EQ(m_consultas->NomePorNi(codecni::BaseCpf(cpf)), QStringLiteral("JOHN SMITH"));
    EXPECT_TRUE(m_consultas->NomePorNi(QStringLiteral("123")).isEmpty());
    EXPECT_EQ(
        m_consultas->IdPorNifPaisTipo(QStringLiteral("NIF-A"), QStringLiteral("249"), QStringLiteral("1")),
        a);
    // Type, country and NIF must all match. A miss answers 0, which cannot be mistaken for a key,
    // as those are above zero.
    EXPECT_EQ(
        m_consultas->IdPorNifPaisTipo(QStringLiteral("NIF-A"), QStringLiteral("249"), QStringLiteral("2")),
        0);
    // A country that is not a number finds nothing instead of raising a conversion error.
    EXPECT_EQ(
        m_consultas->IdPorNifPaisTipo(QStringLiteral("NIF-A"), QStringLiteral("EUA"), QStringLiteral("1")),
        0);

    // With no payments yet, the total is zero.
    EXPECT_EQ(m_consultas->TotaisValores(a).RendimentoPago, 0);
    pagamento(a, "1234,56", "100");
    pagamento(a, "0,44", "0,5");
    // Totals are integers with four implied decimals: 1234,56 + 0,44 = 1235,00 gives 12350000, and
    // 100 + 0,5 = 100,50 gives 1005000.
    const TTotaisRemessa t = m_consultas->TotaisValores(a);
    EXPECT_EQ(t.RendimentoPago, 12350000);
    EXPECT_EQ(t.Irrf, 1005000);
}

TEST_F(RemessaConsultasTest, PesquisaComParametros) {
    const QString cnpj = codecni::ComDigitosCnpj(QStringLiteral("112223330001"));
    const qint32 pj = inclui("2", "249", "AB-1", cnpj, QStringLiteral("ACME LTD"));
    const qint32 pj2 = inclui("2", "105", "XY-2", QString(), QStringLiteral("O'HARA & SONS"));
    const qint32 pf = inclui("1", "249", "AB-3", QString(), QStringLiteral("JOHN SMITH"));
    // A beneficiary whose country is missing from the country table is never listed.
    Executa({QStringLiteral("UPDATE TB_REMESSA SET TREM_CD_PAIS = 999 WHERE TREM_ID = %1")
                 .arg(inclui("1", "249", "ZZ", QString(), QStringLiteral("SEM PAIS")))});

    using C = TCriteriosPesquisaRemessa;
    // The criteria are, in order, type, country, NIF, number and name; type 0 and empty texts do
    // not filter. Filled criteria combine: "AB" with type 2 finds AB-1 but not AB-3, which is of
    // type 1. A partial number matches, a masked one is accepted, and "%" is searched as a plain
    // character, so it finds no name here.
    struct Caso {
        const char* nome;
        C criterios;
        QList<qint32> esperado;
    } casos[] = {
        {"vazio", C{}, {pj, pj2, pf}},
        {"jurídica e NIF", C{2, {}, QStringLiteral("AB"), {}, {}}, {pj}},
        {"país", C{0, QStringLiteral("249"), {}, {}, {}}, {pj, pf}},
        {"país não numérico", C{0, QStringLiteral("EUA"), {}, {}, {}}, {}},
        {"CNPJ com máscara", C{0, {}, {}, codecni::Mascara(cnpj), {}}, {pj}},
        {"CNPJ parcial", C{0, {}, {}, QStringLiteral("1122"), {}}, {pj}},
        {"apóstrofo", C{0, {}, {}, {}, QStringLiteral("O'HARA")}, {pj2}},
        {"curinga não é curinga", C{0, {}, {}, {}, QStringLiteral("%")}, {}},
        {"nada", C{1, {}, QStringLiteral("XY"), {}, {}}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ids(caso.criterios), caso.esperado);
    }
    // Looks inside a row: the number comes without check digits and the country's name is filled
    // in. The size is asserted first because the next lines index the list.
    const auto linhas = m_consultas->Pesquisa(C{2, {}, QStringLiteral("AB"), {}, {}});
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].Ni, QStringLiteral("112223330001"));
    EXPECT_FALSE(linhas[0].NomePais.isEmpty());
    // The criteria's values must travel as parameters, so the country code may not appear in the
    // SQL text itself.
    EXPECT_FALSE(TConsultasRemessa::SqlPesquisa(C{2, QStringLiteral("249"), QStringLiteral("X"), {}, {}})
                     .contains(QStringLiteral("249")))
        << "nada digitado no texto";
}

} // namespace
} // namespace zorv::test
