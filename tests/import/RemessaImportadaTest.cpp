// The payments-abroad stores on a real declaration file: what a beneficiary
// abroad keeps, how its key reaches its payments, and the lookup of the
// analysis finding what the store wrote.

#include "BancoImportacaoTeste.h"

#include "import/stores/TRegistroBRPDE.h"
#include "import/stores/TRegistroIDRPDE.h"
#include "import/stores/TRegistroVRPDE.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"

namespace zorv::test {

namespace local_RemessaImportadaTest {

using T = TTipoRegistro;

// Adds nothing to the base fixture. Each store is built on Dados() and the tests read the same
// object back, so a store's effect shows both in the tables and in fields such as FonteAtual.
class RemessaImportadaTest : public BancoImportacaoFixture {};

// Nine base digits followed by the check digits TCpf computes, 123456789 and 09. The full length
// of 11 matters, because the round-trip test tells a CPF from a CNPJ by it.
const QString kCpf = QStringLiteral("123456789") + TCpf::CalculaDigitosCpf(QStringLiteral("123456789"));
const QString kCnpj =
    QStringLiteral("112223330001") + TCnpj::CalculaDigitosCnpj(QStringLiteral("112223330001"));

// A BRPDE line: type, country, NIF, the two waivers, CPF/CNPJ, name,
// relation, street number; the other address fields filled alike.
QString brpde(const QString& tipo, const QString& nif, const QString& dispBenef, const QString& dispPais,
              const QString& ni, const QString& nome, const QString& relacao = {},
              const QString& numero = QStringLiteral("12")) {
    // All eight values go into a single arg() call, which fills the markers in one pass, so a
    // value holding a percent sign is not expanded again. The first case below becomes
    // BRPDE|1|105||S|N|12345678909|Pessoa A||Rua A|12| and so on, with the empty relation keeping
    // its place between two bars.
    return QStringLiteral("BRPDE|%1|105|%2|%3|%4|%5|%6|%7|Rua A|%8|Ap 1|Centro|12345|Lisboa|Lisboa|5511|")
        .arg(tipo, nif, dispBenef, dispPais, ni, nome, relacao, numero);
}

} // namespace local_RemessaImportadaTest
using namespace local_RemessaImportadaTest;

TEST_F(RemessaImportadaTest, BeneficiarioNoExteriorGuardaIndicadoresEBaseDoNi) {
    struct Caso {
        QString linha;
        QString esperado; // NIF|waivers|kind|NI base|relation|street number
    };
    // A waiver is expected in the table only when exactly one of the two is S and there is no NIF.
    // S and S without a NIF therefore gives N|N, and so does S and N with NIF-7. The last two
    // cases pass the same relation, 500, and only the type 2 line keeps it.
    const Caso casos[] = {
        // Waivers: beneficiary waived only; both; country only; a NIF given; neither.
        {brpde("1", "", "S", "N", kCpf, "Pessoa A"), "|S|N|1|123456789||12"},
        {brpde("1", "", "S", "S", "", "Pessoa B"), "|N|N|1|||12"},
        {brpde("1", "", "N", "S", "", "Pessoa C"), "|N|S|1|||12"},
        {brpde("1", "NIF-7", "S", "N", "", "Pessoa D"), "NIF-7|N|N|1|||12"},
        {brpde("1", "", "N", "N", "", "Pessoa E"), "|N|N|1|||12"},
        // A CNPJ keeps its 12-digit base; the relation only for a company;
        // a street number longer than the column is left out.
        {brpde("2", "X1", "N", "N", kCnpj, "Empresa F", "500", "1234567"), "X1|N|N|2|112223330001|500|"},
        {brpde("1", "X2", "N", "N", kCpf, "Pessoa G", "500"), "X2|N|N|1|123456789||12"},
    };
    // One store takes every line in turn, so a value left over from one beneficiary would show up
    // in the next row. The cases alternate filled and empty fields, which makes such a carry-over
    // visible.
    TRegistroBRPDE beneficiarios(Dados(), Tipos({T::BRPDE}));
    QStringList esperado;
    for (const Caso& c : casos) {
        beneficiarios.ArmazenaLinha(Linha(c.linha));
        // Each line is written before the next one is stored. The assertion stops at the first
        // line refused, since the row comparison below would then be out of step with the cases.
        ASSERT_TRUE(beneficiarios.Grava()) << c.linha.toStdString();
        esperado.append(c.esperado);
    }
    // Ordering by TREM_ID puts the rows in the order of the cases, which relies on keys growing
    // with each line stored.
    EXPECT_EQ(Tabela(QStringLiteral(
                  "select TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_IN_PF_PJ, "
                  "TREM_NI, TREM_CD_REL_FONTE_BENEFICIARIO, TREM_NUMERO from TB_REMESSA order by TREM_ID")),
              esperado);
    // The counter has to match the rows, one for each of the seven lines. A value left out of its
    // row, like the long street number, does not stop the line from counting.
    EXPECT_EQ(Estado().Remessas, int(std::size(casos)));

    // The rest of the line, as read.
    EXPECT_EQ(
        Tabela(QStringLiteral("select TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, TREM_LOGRADOURO, "
                              "TREM_COMPLEMENTO, TREM_BAIRRO, TREM_CX_POSTAL, TREM_CIDADE, TREM_ESTADO, "
                              "TREM_TELEFONE from TB_REMESSA where TREM_ID = %1")
                   .arg(Dados().FonteAtual)),
        QStringList(QStringLiteral("105|1|Pessoa G|Rua A|Ap 1|Centro|12345|Lisboa|Lisboa|5511")));
}

TEST_F(RemessaImportadaTest, NiGuardadoVoltaComOsMesmosDigitos) {
    TRegistroBRPDE beneficiarios(Dados(), Tipos({T::BRPDE}));
    // The column keeps only the base of the number, so this shows that nothing is lost: the kind
    // tells which check digit routine to use, and the base gives back the digits.
    for (const QString& ni : {kCpf, kCnpj}) {
        beneficiarios.ArmazenaLinha(
            Linha(brpde(ni.size() == 11 ? "1" : "2", "N" + ni, "N", "N", ni, "Nome")));
        ASSERT_TRUE(beneficiarios.Grava());
        // FonteAtual is the key of the beneficiary just written, so the query reads that row
        // alone.
        const QStringList base = Tabela(QStringLiteral("select TREM_IN_PF_PJ, TREM_NI from TB_REMESSA "
                                                       "where TREM_ID = %1")
                                            .arg(Dados().FonteAtual));
        // Guards the calls to first() below, which must not be made on an empty list.
        ASSERT_EQ(base.size(), 1);
        const QString tipo = base.first().section(u'|', 0, 0);
        const QString nr = base.first().section(u'|', 1, 1);
        // For the CPF, kind 1 and base 123456789 give the digits 09, and together they must equal
        // the 12345678909 that went in.
        const QString digitos = tipo == u"1" ? TCpf::CalculaDigitosCpf(nr) : TCnpj::CalculaDigitosCnpj(nr);
        EXPECT_EQ(nr + digitos, ni);
    }
}

TEST_F(RemessaImportadaTest, PagamentosFicamSobOBeneficiarioDaLinhaAcima) {
    // The three stores share one Dados(), and that is how a payment finds its beneficiary: the
    // payment line names none, so its owner depends on the order of the lines.
    TRegistroIDRPDE bloco(Dados(), Tipos({T::RPDE}));
    TRegistroBRPDE beneficiarios(Dados(), Tipos({T::BRPDE}));
    TRegistroVRPDE pagamentos(Dados(), Tipos({T::VRPDE}));
    Roteiro roteiro;
    roteiro(bloco, QStringLiteral("RPDE|"));
    roteiro(beneficiarios, brpde("1", "NIF-A", "N", "N", "", "Beneficiario A"));
    roteiro(pagamentos, QStringLiteral("VRPDE|20120315|0422|130|123456|7890|10|"));
    // Copied now because the next beneficiary line moves FonteAtual on. It is read after a
    // payment, so comparing it with TREM_ID below also shows that a payment leaves it on the
    // beneficiary.
    const qint32 chaveA = Dados().FonteAtual;
    // A second payment under the same beneficiary, with a large amount, 999999999.99, to expose
    // rounding. Its last two fields are empty: the form of taxation reads back as ~ and the tax
    // withheld as 0.
    roteiro(pagamentos, QStringLiteral("VRPDE|20121201|0473|110|99999999999|||"));
    roteiro(beneficiarios, brpde("2", "NIF-B", "N", "N", "", "Beneficiario B"));
    // The smallest amounts, 0.01 and 0.02. Its date is earlier than that of the payment before it,
    // yet it comes last in the result, which is ordered by TVRE_ID and not by date.
    roteiro(pagamentos, QStringLiteral("VRPDE|20120701|0422|120|1|2|11|"));
    const qint32 chaveB = Dados().FonteAtual;
    // Ends the sequence of lines before any table is read.
    roteiro.Fim();

    EXPECT_NE(chaveA, chaveB);
    EXPECT_EQ(Tabela(QStringLiteral("select R.TREM_ID, R.TREM_NOME from TB_REMESSA R order by R.TREM_ID")),
              QStringList({QStringLiteral("%1|Beneficiario A").arg(chaveA),
                           QStringLiteral("%1|Beneficiario B").arg(chaveB)}));
    // Amounts in cents, exactly as written in the file.
    EXPECT_EQ(Tabela(QStringLiteral(
                  "select R.TREM_NOME, V.TVRE_DATA, V.TVRE_CD_RETENCAO, V.TVRE_CD_TIPO_RENDIMENTO, "
                  "V.TVRE_CD_FORMA_TRIBUTACAO, cast(V.TVRE_VL_RENDIMENTO_PAGO * 100 as bigint), "
                  "cast(V.TVRE_VL_IRRF * 100 as bigint) from TB_VALOR_REMESSA V "
                  "join TB_REMESSA R on R.TREM_ID = V.TREM_ID order by V.TVRE_ID")),
              QStringList({QStringLiteral("Beneficiario A|15/03/2012|0422|130|10|123456|7890"),
                           QStringLiteral("Beneficiario A|01/12/2012|0473|110|~|99999999999|0"),
                           QStringLiteral("Beneficiario B|01/07/2012|0422|120|11|1|2")}));
}

TEST_F(RemessaImportadaTest, ConsultaDaAnaliseEncontraOQueFoiGuardado) {
    TRegistroBRPDE beneficiarios(Dados(), Tipos({T::BRPDE}));
    // A company abroad without a Brazilian number: the lookup's person type
    // is the line's "Tipo_de_pessoa", not the kind of a CPF/CNPJ.
    beneficiarios.ArmazenaLinha(Linha(brpde("2", "NIF-9", "N", "N", "", "Empresa")));
    ASSERT_TRUE(beneficiarios.Grava());
    const qint32 chave = Dados().FonteAtual;

    struct Caso {
        const char* tipo;
        const char* nif;
        qint32 pais;
        bool achado;
    };
    // Each case after the first changes one part of the search, the person type, the country or
    // the NIF, so a lookup that ignored that part would find the row and fail here.
    const Caso casos[] = {
        {"2", "NIF-9", 105, true},
        {"1", "NIF-9", 105, false},
        {"2", "NIF-9", 106, false},
        {"2", "NIF-8", 105, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.nif + " " + std::to_string(c.pais));
        // The lookup answers with the key of the row, not with a yes or no, and 0 stands for not
        // found.
        EXPECT_EQ(Dados().RemessaExiste(QString::fromLatin1(c.tipo), QString::fromLatin1(c.nif), c.pais),
                  c.achado ? chave : 0);
    }
}

} // namespace zorv::test
