/*
 * Walks a beneficiary collection over the database file of a stored declaration and checks whom a
 * move loads and when the start and end flags rise. The fixture stores the declaration first and
 * then fills its tables by script, so a collection built on m_zorv reads known rows. Moves ending
 * in RRA run over the wide list of three beneficiaries, the plain ones over the four registered. A
 * move writes into the beneficiary the caller passes while the collection keeps the position, so a
 * result depends on the calls made before it.
 */
#include "persistence/TColecaoBeneficiario.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/TBeneficiarioZorv.h"
#include "model/TErro.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// A declaration whose file holds two persons and a company with items or
// accumulated income (the wide list), and one company registered with
// neither.
class ColecaoBeneficiario : public CatalogoFixture {
protected:
    // The tables hold numbers without check digits, nine for a person and twelve for a company,
    // while GetNi gives them complete: 123456789 comes back as 12345678909. The wide list takes
    // MARIA and ZERO from ZORV_ITENS and ANA from RRA_ITEM; BETA is in neither. The declaration is
    // stored before the script because the script fills the tables of its file.
    void SetUp() override {
        CatalogoFixture::SetUp();
        TZorv& z = declaracao(kCnpj);
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        m_zorv = &z;
        executa(arquivo(), QStringLiteral(R"(
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', 'MARIA SOUZA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '987654321', 'ANA LIMA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '012345670001', 'ZERO LTDA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '556667770001', 'BETA LTDA');
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (1, 1, '0561', '1', '123456789');
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) VALUES (2, 1, '1708', '2', '012345670001');
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (1, '1', '1', '987654321');
)"));
    }
    // The name must match the file of the declaration made with kCnpj, or the script would fill a
    // different database from the one the collections read.
    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    TZorv* m_zorv = nullptr;
};

// One step of a walk and what the beneficiary and the flags show after it.
struct Passo {
    const char* operacao;
    const char* ni;
    // Goes up on a jump to the first row or on a step back that finds nothing before it. Stepping
    // back onto the first row leaves it down; fim mirrors this at the other end.
    bool inicio;
    bool fim;
};

TEST_F(ColecaoBeneficiario, ListaAmplaAndaPelosItensEPeloRra) {
    TColecaoBeneficiario lista(*m_zorv);
    ASSERT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    // -1 means not counted yet; Quantidade does the counting and the result is then kept.
    EXPECT_EQ(lista.QuantidadeConhecida(), -1);
    EXPECT_EQ(lista.Quantidade(), 3);
    EXPECT_EQ(lista.QuantidadeConhecida(), 3);
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    // The third row is reached with fim still false, and only the next "proximo" raises it while
    // the same company stays loaded. One "anterior" from there goes to the second row, so the
    // refused step did not move the position.
    const QList<Passo> passos{
        {"primeiro", "12345678909", true, false},    {"proximo", "98765432100", false, false},
        {"proximo", "01234567000195", false, false}, {"proximo", "01234567000195", false, true},
        {"anterior", "98765432100", false, false},   {"anterior", "12345678909", false, false},
        {"anterior", "12345678909", true, false},    {"ultimo", "01234567000195", false, true},
        {"proximo", "01234567000195", false, true},  {"anterior", "98765432100", false, false},
    };
    for (const Passo& p : passos) {
        const QString op = QString::fromLatin1(p.operacao);
        if (op == u"primeiro")
            lista.PrimeiroRRA(b);
        else if (op == u"proximo")
            lista.ProximoRRA(b);
        else if (op == u"anterior")
            lista.AnteriorRRA(b);
        else
            lista.UltimoRRA(b);
        EXPECT_EQ(b.GetNi(), QString::fromLatin1(p.ni)) << p.operacao;
        EXPECT_EQ(lista.NoInicio(), p.inicio) << p.operacao << " " << p.ni;
        EXPECT_EQ(lista.NoFim(), p.fim) << p.operacao << " " << p.ni;
        // The collection's own idea of the current beneficiary must agree with the caller's object
        // even after a refused step.
        EXPECT_EQ(lista.BeneficiarioAtual().GetNi(), b.GetNi());
    }
    EXPECT_EQ(b.Nome.GetTexto(), "ANA LIMA");
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ColecaoBeneficiario, LocalizaRraMostraOProprioCnpjComZerosAEsquerda) {
    TColecaoBeneficiario lista(*m_zorv);
    TBeneficiarioZorv b(m_zorv);
    lista.PrimeiroRRA(b);
    lista.ProximoRRA(b);
    lista.ProximoRRA(b);
    ASSERT_EQ(lista.BeneficiarioAtual().GetNi(), "01234567000195");
    TBeneficiarioZorv outro(m_zorv);
    // LocalizaRRA takes the row from the list's position and not from the number in its argument:
    // outro starts blank here, and after the step back below it changes from the company to
    // 98765432100.
    lista.LocalizaRRA(outro);
    EXPECT_EQ(outro.GetNi(), "01234567000195");
    EXPECT_EQ(outro.Nome.GetTexto(), "ZERO LTDA");
    lista.AnteriorRRA(b);
    EXPECT_EQ(b.GetNi(), "98765432100");
    lista.LocalizaRRA(outro);
    EXPECT_EQ(outro.GetNi(), "98765432100");
}

TEST_F(ColecaoBeneficiario, ExtremosEPresencaNaListaAmpla) {
    TColecaoBeneficiario lista(*m_zorv);
    QString ni = QStringLiteral("lixo");
    // The number comes in the stored form, without check digits, and replaces what the string
    // held. True asks for the first and false for the last, and persons sort before companies.
    lista.PrimeiroOuUltimoNi(true, ni);
    EXPECT_EQ(ni, "123456789");
    lista.PrimeiroOuUltimoNi(false, ni);
    EXPECT_EQ(ni, "012345670001");
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    const QList<std::pair<const char*, bool>> casos{
        {"12345678909", true}, {"98765432100", true}, {"01234567000195", true}, {"55666777000181", false}};
    for (const auto& [numero, presente] : casos) {
        b.AtribuiNi(QString::fromLatin1(numero));
        // ExisteEmItensOuRRA takes no argument, so the beneficiary must be located first. BETA is
        // found in the register and still answers false, having neither item nor accumulated
        // income.
        ASSERT_TRUE(lista.LocalizaNaLista(b)) << numero;
        EXPECT_EQ(lista.ExisteEmItensOuRRA(), presente) << numero;
    }
}

TEST_F(ColecaoBeneficiario, SemBeneficiarioAtualVoltarComecaPeloFim) {
    TColecaoBeneficiario lista(*m_zorv);
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    // With no current row, a step back enters the list from its end: BETA, the last of the four,
    // and then ZERO.
    lista.Anterior(&b);
    EXPECT_EQ(b.GetNi(), "55666777000181");
    EXPECT_EQ(b.Nome.GetTexto(), "BETA LTDA");
    lista.Anterior(&b);
    EXPECT_EQ(b.GetNi(), "01234567000195");

    // The wide list opens its last window and shows nothing until the next move.
    TColecaoBeneficiario ampla(*m_zorv);
    TBeneficiarioZorv c(m_zorv);
    ampla.AnteriorRRA(c);
    EXPECT_EQ(c.GetNi(), "");
    // The next move then shows the last of the three rows, with the end flag already up.
    ampla.ProximoRRA(c);
    EXPECT_EQ(c.GetNi(), "01234567000195");
    EXPECT_TRUE(ampla.NoFim());
}

TEST_F(ColecaoBeneficiario, ListaVaziaNaoCarregaNinguem) {
    // The four registered beneficiaries remain; only the sources of the wide list are emptied.
    executa(arquivo(), QStringLiteral("DELETE FROM ZORV_ITENS; DELETE FROM RRA_ITEM;"));
    TColecaoBeneficiario lista(*m_zorv);
    TBeneficiarioZorv b(m_zorv);
    b.AtribuiNi(QStringLiteral("12345678909"));
    lista.PrimeiroRRA(b);
    // With no row to load, the beneficiary keeps its number and both flags are up at once.
    // PrimeiroOuUltimoNi behaves differently and clears its string.
    EXPECT_EQ(b.GetNi(), "12345678909");
    EXPECT_TRUE(lista.NoInicio());
    EXPECT_TRUE(lista.NoFim());
    QString ni = QStringLiteral("lixo");
    lista.PrimeiroOuUltimoNi(true, ni);
    EXPECT_EQ(ni, "");
}

struct CasoExiste {
    const char* nome;
    const char* ni;
    const char* nomeAntes;
    bool existe;
    const char* nomeDepois;
};
// GoogleTest finds this by argument type when it reports a parameter, so it must stay in the
// namespace of CasoExiste.
void PrintTo(const CasoExiste& caso, std::ostream* os) {
    *os << caso.nome;
}

class ExisteBeneficiario : public ColecaoBeneficiario, public ::testing::WithParamInterface<CasoExiste> {};

TEST_P(ExisteBeneficiario, LocalizaCarregaOuLimpaONome) {
    const CasoExiste& caso = GetParam();
    TColecaoBeneficiario lista(*m_zorv);
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    b.AtribuiNi(QString::fromLatin1(caso.ni));
    b.Nome.SetTexto(QString::fromLatin1(caso.nomeAntes));
    EXPECT_EQ(lista.Existe(b), caso.existe);
    // Localiza replaces the typed name by the registered one, OUTRO becoming ANA LIMA, and clears
    // it when there is no row, FULANO becoming empty. The number is left alone either way.
    EXPECT_EQ(lista.Localiza(b), caso.existe);
    EXPECT_EQ(b.Nome.GetTexto(), QString::fromLatin1(caso.nomeDepois));
    EXPECT_EQ(b.GetNi(), QString::fromLatin1(caso.ni));
}

// The unregistered number has correct check digits, so the miss comes from the absent row and not
// from a malformed number.
INSTANTIATE_TEST_SUITE_P(Casos, ExisteBeneficiario,
                         ::testing::Values(CasoExiste{"pessoa", "98765432100", "OUTRO", true, "ANA LIMA"},
                                           CasoExiste{"empresaSemItens", "55666777000181", "", true,
                                                      "BETA LTDA"},
                                           CasoExiste{"naoRegistrado", "00000019100", "FULANO", false, ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ColecaoBeneficiario, LocalizaNaListaNaoAchadoValidaDeNovoONumero) {
    TColecaoBeneficiario lista(*m_zorv);
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    b.AtribuiNi(QStringLiteral("00000019100"));
    b.Nome.SetTexto(QStringLiteral("FULANO DE TAL"));
    // Unlike Localiza, a miss here keeps the typed name.
    EXPECT_FALSE(lista.LocalizaNaLista(b));
    EXPECT_EQ(b.GetNi(), "00000019100");
    EXPECT_EQ(b.Nome.GetTexto(), "FULANO DE TAL");
    // Found: the row shown is the beneficiary's, whatever window was open.
    lista.Ultimo(&b);
    ASSERT_EQ(b.GetNi(), "55666777000181");
    b.AtribuiNi(QStringLiteral("12345678909"));
    EXPECT_TRUE(lista.LocalizaNaLista(b));
    EXPECT_EQ(b.Nome.GetTexto(), "MARIA SOUZA");
    // MARIA is the first row in number order, but the flag stays down because a search brought her
    // and not a move to the start. Proximo then goes on from her row to ANA.
    EXPECT_FALSE(lista.NoInicio());
    lista.Proximo(&b);
    EXPECT_EQ(b.GetNi(), "98765432100");
}

TEST_F(ColecaoBeneficiario, SomenteLeituraPorNumeroOuPorNome) {
    // Order 0 sorts by number with persons first, order 1 by name across both kinds.
    for (const auto& [ordem, esperado] :
         QList<std::pair<quint8, QStringList>>{{0, {"MARIA SOUZA", "ANA LIMA", "ZERO LTDA", "BETA LTDA"}},
                                               {1, {"ANA LIMA", "BETA LTDA", "MARIA SOUZA", "ZERO LTDA"}}}) {
        TColecaoBeneficiario lista(*m_zorv);
        lista.SetOrdem(ordem);
        lista.SetSomenteLeitura(true);
        TBeneficiarioZorv b(m_zorv);
        QStringList nomes;
        lista.Primeiro(&b);
        nomes.append(b.Nome.GetTexto());
        // The limit only stops a walk whose end flag never rises; four rows need far fewer steps.
        // The flag is tested before appending, since the step past the end brings no new row.
        for (int i = 0; i < 10; ++i) {
            lista.Proximo(&b);
            if (lista.NoFim())
                break;
            nomes.append(b.Nome.GetTexto());
        }
        // A quint8 would be streamed as a character, hence the cast.
        EXPECT_EQ(nomes, esperado) << int(ordem);
    }
}

// Enough beneficiaries for several windows of the navigation.
class ColecaoBeneficiarioJanelas : public ColecaoBeneficiario {
protected:
    void SetUp() override {
        ColecaoBeneficiario::SetUp();
        QString script;
        // Numbers 200000000 to 200000249 fall between MARIA and ANA, which makes 252 persons and
        // 254 beneficiaries in total. Item keys start at 100 to stay clear of keys 1 and 2 of the
        // base fixture.
        for (int i = 0; i < 250; ++i) {
            const QString ni = QString::number(200000000 + i);
            script +=
                QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES ('1', '%1', 'PESSOA %2');\n"
                               "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ) VALUES (%3, 1, '0561', '1', '%1');\n")
                    .arg(ni)
                    .arg(i)
                    .arg(100 + i);
        }
        executa(arquivo(), script);
    }
};

TEST_F(ColecaoBeneficiarioJanelas, NavegaPorJanelasSemRepetirNemPular) {
    TColecaoBeneficiario lista(*m_zorv);
    lista.SetSomenteLeitura(false);
    TBeneficiarioZorv b(m_zorv);
    QStringList frente;
    lista.Primeiro(&b);
    frente.append(b.GetNiBase());
    // 300 steps exceed the 254 rows, so a correct walk leaves by the end flag. A row repeated or
    // skipped where two windows meet would change the size or the order checked below.
    for (int i = 0; i < 300; ++i) {
        lista.Proximo(&b);
        if (lista.NoFim())
            break;
        frente.append(b.GetNiBase());
    }
    ASSERT_EQ(frente.size(), 254);
    // Persons ("1") before companies ("2"), numbers in text order.
    QStringList pessoas = frente.mid(0, 252);
    pessoas.sort();
    EXPECT_EQ(frente.mid(0, 252).join(','), pessoas.join(','));
    EXPECT_EQ(frente.mid(252), (QStringList{"012345670001", "556667770001"}));
    // removeDuplicates returns how many entries it removed and works on a copy, so frente stays
    // whole for the comparison with the walk back.
    EXPECT_EQ(QStringList(frente).removeDuplicates(), 0);

    QStringList tras;
    lista.Ultimo(&b);
    tras.append(b.GetNiBase());
    for (int i = 0; i < 300; ++i) {
        lista.Anterior(&b);
        if (lista.NoInicio())
            break;
        tras.append(b.GetNiBase());
    }
    // The backward walk collects from last to first and is turned round so that both directions
    // can be compared entry by entry.
    std::reverse(tras.begin(), tras.end());
    EXPECT_EQ(tras.join(','), frente.join(','));
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
