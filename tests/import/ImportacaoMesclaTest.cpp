/*
 * Imports two texts with the same two beneficiaries, one after the other, into one declaration and
 * checks how the second import settles what is already stored. The first import adds both people
 * with the base amounts. The second runs with a scripted answerer installed before it starts,
 * which replies from the list of the current case. Afterwards the questions asked, the import's
 * counters, its final state and the January amounts read back from the database are compared with
 * what the case expects.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QFile>

#include "ConflitoRoteirizado.h"
#include "ImportacaoHarness.h"
#include "import/TDecisaoBeneficiario.h"

namespace zorv {
namespace {

// The declarant's two beneficiaries under 0561, then the same two with
// other amounts: the second import meets both as existing items.
const char* const kBase = "ZORV|2013|2012|N||7C2DE7J|\r\n"
                          "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                          "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                          "IDREC|0561|\r\n"
                          "BPFDEC|01234567890|JOAO PEDRO||\r\n"
                          "RTRT|100000|||||||||||||\r\n"
                          "BPFDEC|09876543229|MARIA JOSE||\r\n"
                          "RTRT|200000|||||||||||||\r\n"
                          "FIMZORV|\r\n";
// Amounts are written in cents, so 5000 is stored as 50.0000. They are small beside the base
// amounts so that the outcomes cannot be confused: the first beneficiary ends with 1000 if kept,
// 50 if replaced and 1050 if summed, the second with 2000, 70 or 2070.
const char* const kNovo = "ZORV|2013|2012|N||7C2DE7J|\r\n"
                          "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                          "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                          "IDREC|0561|\r\n"
                          "BPFDEC|01234567890|JOAO PEDRO||\r\n"
                          "RTRT|5000|||||||||||||\r\n"
                          "BPFDEC|09876543229|MARIA JOSE||\r\n"
                          "RTRT|7000|||||||||||||\r\n"
                          "FIMZORV|\r\n";

// One scripted run of the second import together with the results it must give.
struct CasoMescla {
    const char* nome;
    // Answers in the order the questions come. One step is enough for two beneficiaries when its
    // answer holds for all; otherwise there is a step for each of them.
    QList<test::ConflitoRoteirizado::Passo> roteiro;
    // Tells an answer for all from an answer given once: two beneficiaries conflict, so 2 means
    // the question was repeated and 1 that the first answer, or a cancellation, ended the asking.
    int perguntas;
    // January income of the two beneficiaries afterwards, in reais.
    const char* joao;
    const char* maria;
    // Beneficiaries replaced and summed by the second import. A kept one counts in neither, so
    // both are 0 when everything is kept.
    int substituidos, consolidados;
    TSituacaoImportacao situacao;
};

// GoogleTest finds this by its name and argument type, in the namespace of the type. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const CasoMescla& c, std::ostream* os) {
    *os << c.nome;
}

class ImportacaoMesclaTest : public test::ImportacaoFixture,
                             public ::testing::WithParamInterface<CasoMescla> {};

// An imported beneficiary that already exists is kept, replaced or summed
// as answered, once (asked again for the next) or for all (asked once).
TEST_P(ImportacaoMesclaTest, AnExistingBeneficiaryIsKeptReplacedOrSummedAsAnswered) {
    const CasoMescla& caso = GetParam();
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString base = caminho(QStringLiteral("base.txt"));
    const QString novo = caminho(QStringLiteral("novo.txt"));
    // The QFile is destroyed at the end of each pass, which flushes and closes it, so both texts
    // are complete on disk before the first import reads them.
    for (const auto& [nome, texto] : {std::pair{base, kBase}, std::pair{novo, kNovo}}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    {
        // The first import needs no answerer, as the declaration was just created and nothing in
        // it conflicts. The inner scope ends the reference together with the state it names,
        // before Inicia is called again.
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        ASSERT_TRUE(importa(base, estado));
        // Without both people stored there would be no conflict to ask about, so the test stops
        // here.
        ASSERT_EQ(estado.BeneficiariosAdicionados, 2);
        TServicoImportacao::EmUso().Libera();
    }
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    // The answerer is built first because the decision takes it, and the decision is installed
    // before importa, during which the questions arise. Both are locals that outlive the import.
    test::ConflitoRoteirizado conflito(estado);
    conflito.roteiro = caso.roteiro;
    TDecisaoBeneficiario decisao(estado, conflito);
    decisao.Instala();
    // True is expected of the cancelled case as well; the cancellation shows in SituacaoFinal,
    // checked at the end.
    ASSERT_TRUE(importa(novo, estado));

    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(conflito.rotulos.size(), caso.perguntas);
    // Every case expects at least one question, but if none came the count above has already
    // failed, and first() must not be called on an empty list.
    if (!conflito.rotulos.isEmpty()) {
        EXPECT_EQ(conflito.rotulos.first(),
                  QString::fromUtf8("O beneficiário CPF 012.345.678-90 já consta na base "
                                    "para o código de receita 0561."));
    }
    EXPECT_EQ(estado.BeneficiariosSubstituidos, caso.substituidos);
    EXPECT_EQ(estado.BeneficiariosConsolidados, caso.consolidados);
    // Nobody in the second text is new, whatever the answer, and the 2 added by the first import
    // must not carry over.
    EXPECT_EQ(estado.BeneficiariosAdicionados, 0);
    const auto valores = linhas(banco, QStringLiteral("select E_NR_PF_PJ, VL_RENDIME_JAN from ZORV_ITENS "
                                                      "order by E_NR_PF_PJ"));
    // Still two rows: a conflict never leaves a second item for the same person. The order by puts
    // 012... before 098..., so row 0 belongs to caso.joao and row 1 to caso.maria.
    ASSERT_EQ(valores.size(), 2);
    EXPECT_EQ(valores[0].value(1).toString(), QString::fromLatin1(caso.joao));
    EXPECT_EQ(valores[1].value(1).toString(), QString::fromLatin1(caso.maria));
    EXPECT_EQ(estado.SituacaoFinal(), caso.situacao);
}

using P = test::ConflitoRoteirizado::Passo;
using A = TAcaoConflito;
// In ReplaceThenSum the first row becomes 50 and the second 2000 + 70 = 2070, one counted on each
// side. CancelledWhileAsked scripts a sum for all but cancels during the question, so both amounts
// stay as the base left them. The names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Respostas, ImportacaoMesclaTest,
                         ::testing::Values(CasoMescla{"KeepOnceEach",
                                                      {P{{A::Manter, false}}, P{{A::Manter, false}}},
                                                      2,
                                                      "1000.0000",
                                                      "2000.0000",
                                                      0,
                                                      0,
                                                      TSituacaoImportacao::Concluida},
                                           CasoMescla{"ReplaceThenSum",
                                                      {P{{A::Substituir, false}}, P{{A::Somar, false}}},
                                                      2,
                                                      "50.0000",
                                                      "2070.0000",
                                                      1,
                                                      1,
                                                      TSituacaoImportacao::Concluida},
                                           CasoMescla{"SumForAll",
                                                      {P{{A::Somar, true}}},
                                                      1,
                                                      "1050.0000",
                                                      "2070.0000",
                                                      0,
                                                      2,
                                                      TSituacaoImportacao::Concluida},
                                           CasoMescla{"ReplaceForAll",
                                                      {P{{A::Substituir, true}}},
                                                      1,
                                                      "50.0000",
                                                      "70.0000",
                                                      2,
                                                      0,
                                                      TSituacaoImportacao::Concluida},
                                           CasoMescla{"KeepForAll",
                                                      {P{{A::Manter, true}}},
                                                      1,
                                                      "1000.0000",
                                                      "2000.0000",
                                                      0,
                                                      0,
                                                      TSituacaoImportacao::Concluida},
                                           CasoMescla{"CancelledWhileAsked",
                                                      {P{{A::Somar, true}, true}},
                                                      1,
                                                      "1000.0000",
                                                      "2000.0000",
                                                      0,
                                                      0,
                                                      TSituacaoImportacao::Cancelada}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zorv
