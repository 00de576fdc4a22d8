/*
 * Checks the rules behind the report wizard without opening a window. A table with one row per
 * kind of report drives the main test, which looks at the title, visibility, start state, help
 * context and result codes, with and without an open declaration. It then has the rules write
 * their settings to a temporary Zorv.ini and reads the file back. A separate test covers reading
 * settings, including values that are absent or not recognised, and the caption.
 */
#include "reports/TRegrasAssistRelatorios.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/TArquivoIni.h"

using namespace zorv;

namespace {

// One row of the wizard's result-code table: the request, what it shows and
// answers, and the kind's own key in Zorv.ini.
struct Pedido {
    int tipo;
    const char* titulo;
    bool exibeFechada; // shown without an open declaration
    bool exibeAberta;  // shown with one
    int estadoFechada; // start state without an open declaration
    int visualizar;    // answer with "Visualizar" (kind 2: with one file chosen)
    int imprimir;      // answer with "Imprimir"
    const char* secao;
    const char* chave;
    const char* valor;
    int contexto;
};

// Kind 2 gives the same code for both answers, so for it the difference shows only in the file.
// Kind 10 has null pointers because it writes no key of its own.
const Pedido kPedidos[] = {
    {1, "Declaração completa", true, false, 2, 10, 11, "Relatorio", "Base", "Declaracao", 12600},
    {2, "Recibo de entrega", true, true, 6, 12, 12, "Relatorio", "Base", "Recibo", 105},
    {3, "Comprovante de rendimento", false, false, 1, 14, 15, "Comprovante", "Beneficiarios", "Todos", 0},
    {4, "", true, true, 4, 18, 19, "Comprovante", "Beneficiarios", "Um", 0},
    {5, "Lista de beneficiários", true, false, 2, 5, 6, "Relatorio", "Tipo", "ListaBeneficiario", 12650},
    {6, "Totais por código - Analítico", true, false, 2, 3, 4, "Relatorio", "Detalhamento", "Analitico",
     12655},
    {7, "Totais por código - Sintético", true, false, 2, 1, 2, "Relatorio", "Detalhamento", "Sintetico",
     12660},
    {8, "Total mensal por código", true, false, 2, 20, 21, "Relatorio", "Tipo", "TotalMensalCodigo", 12665},
    {9, "Gerencial", false, false, 1, 7, 8, "Relatorio", "Tipo", "Gerencial", 0},
    {10, "Resumo da declaração", true, false, 2, 22, 23, nullptr, nullptr, nullptr, 12670},
};

class AssistImpressaoTabela : public ::testing::TestWithParam<Pedido> {};

// Runs once per row. The second half uses a new object, so the checks before it cannot influence
// what is written.
TEST_P(AssistImpressaoTabela, ShowsAnswersAndWritesAsTheTableSays) {
    const Pedido& p = GetParam();
    EXPECT_EQ(TRegrasAssistRelatorios::Titulo(p.tipo), QString::fromUtf8(p.titulo));
    for (const bool aberta : {false, true}) {
        SCOPED_TRACE(aberta ? "declaration open" : "no declaration open");
        TRegrasAssistRelatorios a(p.tipo, aberta);
        EXPECT_EQ(a.Exibe(), aberta ? p.exibeAberta : p.exibeFechada);
        // Kinds 2 and 4 start on their own pages either way; the rest on the
        // grid only when it is shown.
        const int estado = aberta && p.estadoFechada == 2 ? 1 : p.estadoFechada;
        // Only a start state of 2 changes when a declaration is open, to 1; the values 1, 4 and 6
        // stay as they are.
        EXPECT_EQ(a.EstadoInicial(), estado);
        EXPECT_EQ(a.ContextoAjuda(), p.contexto);

        EXPECT_EQ(NumeroRelatorio(a.Resultado(true, 1)), 0) << "Cancel";
        // Nothing has set Opcao yet, so this also shows that viewing is the default.
        EXPECT_EQ(NumeroRelatorio(a.Resultado(false, 1)), p.visualizar);
        a.Opcao.Visualizar = false;
        EXPECT_EQ(NumeroRelatorio(a.Resultado(false, 1)), p.imprimir);
        EXPECT_EQ(NumeroRelatorio(a.Resultado(true, 1)), 0) << "Cancel";
        // Only the receipt depends on the files chosen.
        EXPECT_EQ(NumeroRelatorio(a.Resultado(false, 0)), p.tipo == 2 ? 0 : p.imprimir);
    }

    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("Zorv.ini"));
    {
        // The inner block ends the writer's life before the file is opened again, so what is read
        // below comes from the disk.
        TArquivoIni ini(caminho);
        // A key unknown to the wizard, written first to show that saving its settings keeps the
        // rest of the file.
        ini.GravaTexto(u"Outro", u"Chave", QStringLiteral("fica"));
        TRegrasAssistRelatorios a(p.tipo, false);
        a.Opcao.Visualizar = false;
        a.GravaDadosIni(ini);
        ASSERT_TRUE(ini.Salva());
    }
    const TArquivoIni lido(caminho);
    EXPECT_EQ(lido.LeTexto(u"Relatorio", u"Impressao", {}), QStringLiteral("Imprimir"));
    EXPECT_EQ(lido.LeTexto(u"Beneficiarios", u"Ordenacao", {}), QStringLiteral("Alfabetica"));
    EXPECT_EQ(lido.LeTexto(u"Outro", u"Chave", {}), QStringLiteral("fica"));
    // Exactly one key of the kind's own, and none of the other kinds'.
    const QStringList proprias = lido.Chaves(u"Relatorio") + lido.Chaves(u"Comprovante");
    // Impressao is written for every kind. Kind 1 adds Base and so expects two names; kind 10
    // expects this one alone.
    QStringList esperadas{QStringLiteral("Impressao")};
    if (p.chave) {
        esperadas << QString::fromLatin1(p.chave);
        EXPECT_EQ(lido.LeTexto(QString::fromLatin1(p.secao), QString::fromLatin1(p.chave), {}),
                  QString::fromLatin1(p.valor));
    }
    // Sorted on both sides because the order of keys in the file is not part of the rule.
    QStringList ordenadas = proprias;
    ordenadas.sort();
    esperadas.sort();
    EXPECT_EQ(ordenadas, esperadas);
}

// Names the cases Tipo1 to Tipo10, so a failure points to its row and can be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(Tipos, AssistImpressaoTabela, ::testing::ValuesIn(kPedidos),
                         [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST(AssistImpressao, SettingsReadOnlyKnownValuesAndCaptionFollowsTitle) {
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("Zorv.ini"));
    struct Caso {
        const char* impressao;
        const char* ordenacao;
        bool visualizar;
        const char* ordemLida;
    };
    const Caso casos[] = {
        {"Imprimir", "CPF", false, "CPF"},
        {"Visualizar", "Alfabetica", true, "Alfabetica"},
        {"imprimir", "cpf", true, "Alfabetica"}, // values are not matched loosely
        {"", "", true, "Alfabetica"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impressao);
        // Starts each pass without a file, so a key from the pass before cannot stand in for one
        // this case leaves out.
        QFile::remove(caminho);
        {
            TArquivoIni ini(caminho);
            // An empty text means the key is not written at all, so the last case tests missing
            // keys and not empty values.
            if (*c.impressao)
                ini.GravaTexto(u"Relatorio", u"Impressao", QString::fromLatin1(c.impressao));
            if (*c.ordenacao)
                ini.GravaTexto(u"Beneficiarios", u"Ordenacao", QString::fromLatin1(c.ordenacao));
            ASSERT_TRUE(ini.Salva());
        }
        TRegrasAssistRelatorios a(5, false);
        a.BuscaInformacaoIni(TArquivoIni(caminho));
        EXPECT_EQ(a.Opcao.Visualizar, c.visualizar);
        EXPECT_EQ(a.Opcao.Ordenacao, QString::fromLatin1(c.ordemLida));
        // Kind 5 answers 5 to view and 6 to print, so the setting read from the file must reach
        // the result code.
        EXPECT_EQ(NumeroRelatorio(a.Resultado(false, 0)), c.visualizar ? 5 : 6);
    }
    // With no title the caption is the bare word, without a dangling dash.
    EXPECT_EQ(TRegrasAssistRelatorios::Legenda(QString()), QStringLiteral("Impressão"));
    EXPECT_EQ(TRegrasAssistRelatorios::Legenda(QStringLiteral("Gerencial")),
              QStringLiteral("Impressão - Gerencial"));
}

} // namespace
