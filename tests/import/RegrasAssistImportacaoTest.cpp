/*
 * Checks the decisions of the import wizard apart from its window: whether a file name is taken,
 * which layout a first line announces, which years are offered, which indicators apply and how a
 * run is summed up. The rules are static functions that get what they need as arguments.
 * TArquivoDados is the record they share: AtribuiIndicadores writes flags into it, while the
 * summary and notice functions read the counters the run left there. The window class serves just
 * to turn a summary row into the name of its label.
 */
#include <gtest/gtest.h>

#include "import/TArquivoDados.h"
#include "import/TRegrasAssistImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "model/TNatureza.h"

namespace zorv {
namespace {

using R = TRegrasAssistImportacao;

// An empty name and a wildcard are refused with SemErro, so no message goes with the refusal; the
// two backup extensions bring different messages. A name without an extension is accepted.
TEST(RegrasAssistImportacaoTest, FileNamesAreAcceptedOrRefusedWithTheirMessage) {
    struct Caso {
        const char* nome;
        bool aceito;
        Msg mensagem;
    } casos[] = {
        {"", false, Msg::SemErro},
        {"C:/dados/*.txt", false, Msg::SemErro},
        {"/tmp/COPIA.CMP", false, Msg::ArquivoEhCopiaSeguranca},
        {"/tmp/copia.cmp", false, Msg::ArquivoEhCopiaSeguranca},
        {"/tmp/base.DBK", false, Msg::ExtensaoDbkEhCopia},
        {"/tmp/declaracao.txt", true, Msg::SemErro},
        {"/tmp/declaracao.dec", true, Msg::SemErro},
        {"/tmp/sem_extensao", true, Msg::SemErro},
    };
    for (const Caso& c : casos) {
        const R::TAvaliacaoNome a = R::AvaliaNome(QString::fromUtf8(c.nome));
        EXPECT_EQ(a.Aceito, c.aceito) << c.nome;
        EXPECT_EQ(a.Mensagem, c.mensagem) << c.nome;
    }
}

// Year and code must match as a pair: 2013 with 7C2DE7J is version 3 and 2012 with 1A4MA1R is
// version 2, while either code with the other year gives 0. Letter case is ignored. 0 also stands
// for a line that is no header, and for an empty one.
TEST(RegrasAssistImportacaoTest, TheFirstLineNamesTheLayoutVersion) {
    struct Caso {
        const char* linha;
        quint8 versao;
    } casos[] = {
        {"ZORV|2013|2012|N||7C2DE7J|", 3},
        {"zorv|2013|2012|n||7c2de7j|", 3},
        {"ZORV|2012|2011|N||7C2DE7J|", 0},
        {"ZORV|2012|2011|N||1A4MA1R|", 2},
        {"ZORV|2013|2012|N||1A4MA1R|", 0},
        {"RESPO|12345678909|", 0},
        {"", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(R::VersaoLeiaute(QString::fromUtf8(c.linha)), c.versao) << c.linha;
}

TEST(RegrasAssistImportacaoTest, TheYearListDependsOnTheSpecialSituation) {
    // Selecionado is an index into Itens, so it depends on their ascending order: both calls list
    // 2012 and 2013, and the normal one selects 0 (2012), the special one 1 (2013).
    const R::TListaAnos normal = R::AnosCalendario(QStringLiteral("2012"), false);
    EXPECT_EQ(normal.Itens, (QStringList{QStringLiteral("2012"), QStringLiteral("2013")}));
    EXPECT_EQ(normal.Selecionado, 0);
    const R::TListaAnos especial = R::AnosCalendario(QStringLiteral("2013"), true);
    EXPECT_EQ(especial.Itens, (QStringList{QStringLiteral("2012"), QStringLiteral("2013")}));
    EXPECT_EQ(especial.Selecionado, 1);
}

TEST(RegrasAssistImportacaoTest, APersonsHealthPlanFollowsNotarialServices) {
    // (kind, notarial, boxes enabled) -> health-plan box enabled
    EXPECT_FALSE(R::PlanoSaudeHabilitado(1, false, true));
    // For kind 1 the box needs both the notarial mark and enabled boxes; kind 2 gets it without
    // the mark.
    EXPECT_TRUE(R::PlanoSaudeHabilitado(1, true, true));
    EXPECT_FALSE(R::PlanoSaudeHabilitado(1, true, false));
    EXPECT_TRUE(R::PlanoSaudeHabilitado(2, false, true));

    TArquivoDados e;
    e.TipoDeclarante = 1;
    // The braces set all boxes to false, the notarial one included; the expectation for kind 1
    // rests on that.
    std::array<bool, R::Indicadores> caixas{};
    caixas[R::PlanoSaude] = true;
    caixas[R::Copa] = true;
    // The health-plan box is ticked, yet kind 1 without notarial services must not carry the flag
    // into the record. Copa has no such condition and passes through.
    R::AtribuiIndicadores(e, caixas);
    EXPECT_FALSE(e.IndicadorPlanoSaude);
    EXPECT_TRUE(e.IndicadorCopa);
    // With the same boxes and record, changing the kind turns the flag from false to true, so it
    // is set anew on each call.
    e.TipoDeclarante = 2;
    R::AtribuiIndicadores(e, caixas);
    EXPECT_TRUE(e.IndicadorPlanoSaude);
}

TEST(RegrasAssistImportacaoTest, PanelsShowByTheNaturesOptions) {
    // Without a nature no panel shows, and the null pointer must be accepted.
    EXPECT_EQ(R::PaineisVisiveis(nullptr), (std::array<bool, R::Indicadores>{}));
    TNatureza n;
    n.PermitePlanoSaude = true;
    n.PermiteRemessa = true;
    const auto v = R::PaineisVisiveis(&n);
    EXPECT_EQ(v, (std::array<bool, R::Indicadores>{false, true, false, false, true, false, false}));
}

TEST(RegrasAssistImportacaoTest, AStoppedRunShowsOnlyErrorsAndWarnings) {
    TArquivoDados e;
    e.BeneficiariosAdicionados = 4;
    e.RegistrosRejeitados = 2;
    e.QtdErros = 3;
    e.QtdAvisos = 1;
    e.TitularesAdicionados = 1;
    e.DependentesAdicionados = 2;
    e.BeneficiariosMantidos = 5;
    // Row 1 adds holders and dependants, 1 + 2 = 3. The rows are addressed by index, so their
    // order in Resumo matters to these checks.
    auto linhas = R::Resumo(e);
    ASSERT_EQ(linhas.size(), 18u);
    EXPECT_EQ(QString::fromLatin1(TFoAssistImportacao2010::NomeRotulo(linhas[6].Qual)),
              QStringLiteral("LbTotBenefMant"));
    EXPECT_EQ(linhas[6].Legenda, QStringLiteral("Beneficiários mantidos:"));
    EXPECT_EQ(linhas[6].Valor, 5);
    EXPECT_EQ(linhas[1].Valor, 3); // holders + dependants
    EXPECT_EQ(linhas[3].Valor, 4);
    EXPECT_EQ(R::Quantidade(e), 3);
    EXPECT_TRUE(R::Resultado(e));
    EXPECT_TRUE(R::MostraErros(e));

    // The counters stay as they are; the zeros below must come from Resumo reacting to Parado.
    e.Parado = true;
    linhas = R::Resumo(e);
    for (const auto& l : linhas) {
        const QString nome = QString::fromLatin1(TFoAssistImportacao2010::NomeRotulo(l.Qual));
        // Rows are recognised by their label name, not their index: errors keep 3, warnings keep
        // 1, and the other rows must be 0.
        const int esperado = nome == u"lbErros" ? 3 : nome == u"LbAvisos" ? 1 : 0;
        EXPECT_EQ(l.Valor, esperado) << nome.toStdString();
    }
    EXPECT_EQ(R::Quantidade(e), 1);
    EXPECT_FALSE(R::Resultado(e));

    TArquivoDados limpo;
    EXPECT_FALSE(R::MostraErros(limpo));
    EXPECT_EQ(R::Quantidade(limpo), 0);
}

// The notice says what was found: errors, else warnings only, else a run that did not end.
TEST(RegrasAssistImportacaoTest, TheNoticeNamesWhatWasFound) {
    // The first row has both errors and warnings and gets the error text, which shows the
    // precedence.
    const struct {
        qint32 erros, avisos;
        const char* texto;
    } casos[] = {
        {2, 1,
         "Foram encontrado(s) erro(s) conforme resumo apresentado, verifique o relatório de erro(s) e faça "
         "as correções necessárias."},
        {0, 3,
         "Foram encontrado(s) aviso(s) conforme resumo apresentado, verifique o relatório de "
         "erro(s)/aviso(s)."},
        {0, 0, "A importação não foi concluída, verifique o relatório de erro(s)/aviso(s)."},
    };
    for (const auto& c : casos) {
        TArquivoDados e;
        e.QtdErros = c.erros;
        e.QtdAvisos = c.avisos;
        EXPECT_EQ(R::MensagemErros(e), QString::fromUtf8(c.texto)) << c.erros << " " << c.avisos;
    }
}

} // namespace
} // namespace zorv
