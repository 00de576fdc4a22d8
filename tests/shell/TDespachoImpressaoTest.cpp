/*
 * Tests how the main window carries out a print command. Imprime runs its checks, opens the
 * wizard, and sends the wizard's answer to one of the registered report functions. Here the wizard
 * and the reports are lambdas that write what they receive into chamadas, so a test reads the
 * route taken as a list of strings. The wizard's answer and its output values are fields set
 * before the call, and registered entries can be removed to see which menu commands stay
 * available.
 */
#include "shell/TDespachoImpressao.h"

#include <QFile>

#include "support/PrincipalFixture.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoZorvItem.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Same root as the 0001 establishment, 11222333, with order 0002 and check digits 62.
const QString kCnpjFilial = QStringLiteral("11222333000262");

class DespachoImpressao : public PrincipalFixture {
protected:
    void SetUp() override {
        // The base set-up and registraTudo come first, because the entries they put in place are
        // then replaced by the recording ones.
        PrincipalFixture::SetUp();
        registraTudo();
        // The wizard answers from the test; the reports record their request.
        m_entradas.ExecutaAssistenteImpressao = [this](int tipo, bool aberta, QStringList& lista,
                                                       TZorv& copia, TColecaoZorv&, const QString& titulo,
                                                       QString& ni) -> Rel {
            chamadas << QStringLiteral("Assistente:%1:%2:%3").arg(tipo).arg(aberta).arg(titulo);
            // Kept to show which declaration the wizard was handed; lista and ni are outputs that
            // the caller reads after the wizard returns.
            copiaVista = copia.GetContribuinte().GetNi();
            lista = arquivosDoAssistente;
            ni = niDoAssistente;
            return Rel(respostaAssistente);
        };
        // Entries are keyed by the first code of a group. Codes 5 and 6 both arrive at entry 5,
        // and the request tells them apart by its report number and its preview flag.
        for (int r : {1, 3, 5, 7, 10, 12, 14, 16, 18, 20, 22})
            m_entradas.Relatorios[Rel(r)] = [this, r](const TPedidoRelatorio& p) {
                chamadas << QStringLiteral("R%1:%2:%3:%4")
                                .arg(r)
                                .arg(NumeroRelatorio(p.codigo))
                                .arg(p.visualizar)
                                .arg(p.analitico);
                pedido = p;
                // Sampled while the report runs, because some reports need the declaration closed
                // before they start and not merely afterwards.
                aberta = principal().DeclaracaoAberta();
            };
    }
    // Clears the earlier calls and messages first, so each result belongs to this command alone
    // and a test may call it repeatedly.
    QStringList imprime(int selecao, quint8 resposta) {
        respostaAssistente = resposta;
        chamadas.clear();
        hooks().reset();
        principal().Imprime(selecao);
        // Only the wizard and the reports; the gatekeeper's own calls are tested elsewhere.
        QStringList r;
        for (const QString& c : chamadas)
            if (c.startsWith(u'R') || c.startsWith(QStringLiteral("Assistente")))
                r << c;
        return r;
    }
    // A declaration with one beneficiary under 0561, stored before the form opens it.
    void incluiComBeneficiario(const QString& ni) {
        // Each collection lives in its own block, so both are gone before the declaration's
        // database is closed at the end. The form then opens the stored data from the start.
        TZorv& z = m_declaracoes.Nova(ni);
        {
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        {
            TColecaoZorvItem itens(z, z);
            // Stores without interaction; the result code checked below tells whether the item
            // went in.
            itens.SetInterativo(false);
            TZorvItem item(&z, &z);
            item.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
            item.GetCodigoRetencao().Ano = z.GetAnoCalendario();
            item.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
            item.GetBeneficiario().AtribuiBase(QStringLiteral("123456789"));
            item.GetBeneficiario().Nome.SetTexto(QStringLiteral("FULANO DE TAL"));
            ASSERT_EQ(itens.Grava(item), TResultadoGravacao::Incluido);
        }
        TServicoBancos::EmUso().FechaBancoDeclaracao();
    }

    QStringList arquivosDoAssistente;
    QString niDoAssistente;
    QString copiaVista;
    TPedidoRelatorio pedido;
    bool aberta = false;
};

TEST_F(DespachoImpressao, CadaRespostaDoAssistenteChamaSeuRelatorio) {
    // Each string reads entry, report number, preview, analytic. Code 4 gives R3:4:0:1, which is
    // entry 3, report 4, sent straight to print, analytic. An empty string marks codes that end
    // after the wizard.
    const struct {
        quint8 codigo;
        const char* chamada; // empty: no report
    } casos[] = {
        {1, "R1:1:1:0"},
        {2, "R1:2:0:0"},
        {3, "R3:3:1:1"},
        {4, "R3:4:0:1"},
        {5, "R5:5:1:0"},
        {6, "R5:6:0:0"},
        {8, "R7:8:0:0"},
        {10, "R10:10:1:0"},
        {11, "R10:11:0:0"},
        {14, "R14:14:1:0"},
        {15, "R14:15:0:0"},
        {16, "R16:16:1:0"},
        {17, "R16:17:0:0"},
        {18, "R18:18:1:0"},
        {19, "R18:19:0:0"},
        {20, "R20:20:1:0"},
        {21, "R20:21:0:0"},
        {22, "R22:22:1:0"},
        {23, "R22:23:1:0"}, // the summary's print code previews it too
        {0, ""},
        {9, ""},
        {13, ""},
        {99, ""},
    };
    for (const auto& c : casos) {
        // The menu selection stays at 10 throughout, so the wizard's answer alone picks the
        // report.
        const QStringList feitas = imprime(10, c.codigo);
        QStringList esperadas{QStringLiteral("Assistente:10:0:Resumo da declaração")};
        if (*c.chamada)
            esperadas << QString::fromLatin1(c.chamada);
        EXPECT_EQ(feitas, esperadas) << int(c.codigo);
        // The busy state must be lifted on every route, including the codes that run no report, or
        // the next command would be ignored.
        EXPECT_FALSE(principal().Ocupado()) << int(c.codigo);
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(DespachoImpressao, GerencialFechaADeclaracaoAbertaSoNaVisualizacao) {
    inclui(kCnpjShell);
    ASSERT_TRUE(abre(kCnpjShell));
    // Printing is tried before previewing, since the preview leaves the declaration closed and
    // could not be followed by this check.
    EXPECT_EQ(imprime(9, 8).last(), QStringLiteral("R7:8:0:0"));
    EXPECT_TRUE(aberta) << "printing at once keeps the declaration open";
    EXPECT_EQ(copiaVista, kCnpjShell) << "the wizard works on a copy of the open declaration";
    EXPECT_EQ(imprime(9, 7).last(), QStringLiteral("R7:7:1:0"));
    // Closed already when the report ran, and still closed afterwards.
    EXPECT_FALSE(aberta);
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

TEST_F(DespachoImpressao, ReciboRecebeOsArquivosEApagaReciboIni) {
    QDir().mkpath(folders::dataFolder());
    // An empty file is enough, as the test looks only at whether it is gone after the receipt
    // command.
    QFile ini(QDir(folders::dataFolder()).filePath(QStringLiteral("Recibo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    arquivosDoAssistente = {QStringLiteral("/tmp/a.DEC"), QStringLiteral("/tmp/b.DEC")};
    EXPECT_EQ(imprime(2, 12).last(), QStringLiteral("R12:12:1:0"));
    EXPECT_EQ(pedido.arquivos, arquivosDoAssistente);
    EXPECT_FALSE(QFileInfo::exists(ini.fileName()));

    // Even with a number filled in by the wizard, answer 0 stops the command before any report.
    niDoAssistente = QStringLiteral("123.456.789-09");
    EXPECT_EQ(imprime(4, 0), QStringList{QStringLiteral("Assistente:4:0:")}) << "cancelled";
}

TEST_F(DespachoImpressao, SemDadosAvisaDepoisDoAssistente) {
    const QString semDados = QStringLiteral("Não existem dados a serem impressos.");
    // The management report over an empty catalogue.
    EXPECT_EQ(imprime(9, 7), QStringList{QStringLiteral("Assistente:9:0:Gerencial")});
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, semDados);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Atenção"));
}

TEST_F(DespachoImpressao, DeclaracaoSemBeneficiarioNaoTemOQueListar) {
    const QString semDados = QStringLiteral("Não existem dados a serem impressos.");
    // A declaration without beneficiaries: the list and the statements print nothing.
    inclui(kCnpjShell);
    // Two other declarations do hold data. The refusals below therefore show that the check looks
    // at the open declaration and not at the whole catalogue.
    incluiComBeneficiario(kCpfTitulo);
    inclui(kCnpjFilial);
    // Written straight into the declaration's own 2012 file before the form opens it. Both rows
    // share the person 987654321, tying the income entry to a beneficiary.
    executaSql(
        QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjFilial, QStringLiteral("2012"))),
        {QStringLiteral(
             "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '987654321', "
             "'ANA COSTA')"),
         QStringLiteral(
             "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
             "VL_RENDIME_JAN, QTDE_MESES_JAN) VALUES (1, '2', '1', '987654321', 'Trabalho', 3000, 2)")});
    ASSERT_TRUE(abre(kCnpjShell));
    // Pairs of menu selection and wizard answer. A list of size 1 means that only the wizard ran.
    for (const auto& [selecao, codigo] : {std::pair{5, 5}, std::pair{3, 14}, std::pair{8, 20}}) {
        EXPECT_EQ(imprime(selecao, quint8(codigo)).size(), 1) << selecao;
        ASSERT_EQ(hooks().messages.size(), 1) << selecao;
        EXPECT_EQ(hooks().messages[0].text, semDados);
    }
    // Selections that are not looked at run their report.
    EXPECT_EQ(imprime(1, 10).last(), QStringLiteral("R10:10:1:0"));

    // One beneficiary is enough.
    ASSERT_TRUE(principal().FecharDeclaracao());
    ASSERT_TRUE(abre(kCpfTitulo));
    EXPECT_EQ(imprime(5, 5).last(), QStringLiteral("R5:5:1:0"));
    EXPECT_TRUE(hooks().messages.isEmpty());

    // So is one accumulated-income entry of the courts.
    ASSERT_TRUE(principal().FecharDeclaracao());
    ASSERT_TRUE(abre(kCnpjFilial));
    EXPECT_EQ(imprime(5, 5).last(), QStringLiteral("R5:5:1:0"));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(DespachoImpressao, ImpressoraPortariaEComandoRecusado) {
    inclui(kCnpjShell);
    // No printer: message 104 and no wizard.
    impressora->existe = false;
    EXPECT_EQ(imprime(10, 22), QStringList{});
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("Para imprimir ou visualizar relatórios")));
    impressora->existe = true;

    // A printer that does not answer: message 306, then the wizard and the report.
    impressora->indisponivel = true;
    EXPECT_EQ(imprime(10, 22).last(), QStringLiteral("R22:22:1:0"));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("Erro ao checar comunicação com a impressora")));
    impressora->indisponivel = false;

    // A refused command is cleared and runs nothing.
    principal().SetComandoRecusado(true);
    EXPECT_EQ(imprime(10, 22), QStringList{});
    EXPECT_FALSE(principal().ComandoRecusado());

    // The gatekeeper refuses while the editor keeps a value it cannot store.
    ASSERT_TRUE(abre(kCnpjShell));
    editor.salvaAlteracoes = false;
    EXPECT_EQ(imprime(10, 22), QStringList{});
    editor.salvaAlteracoes = true;

    // Another command running: nothing.
    principal().SetOcupado(true);
    EXPECT_EQ(imprime(10, 22), QStringList{});
    principal().SetOcupado(false);
    // The editor keeps its own call list, which imprime does not clear, so the request to save can
    // still be found here.
    EXPECT_TRUE(editor.chamadas.contains(QStringLiteral("SalvaComprovante")));
}

TEST_F(DespachoImpressao, ItemDoMenuSoHabilitadoComSeuRelatorio) {
    EXPECT_TRUE(principal().Registrado(Cmd::actImpResumoDeclaracao));
    // Removing one entry disables the command that depends on it, while the parent item stays
    // registered as long as other reports remain. With the map empty, the parent goes too.
    m_entradas.Relatorios.erase(Rel::ResumoDeclaracaoVisualiza);
    EXPECT_FALSE(principal().Registrado(Cmd::actImpResumoDeclaracao));
    EXPECT_TRUE(principal().Registrado(Cmd::MiImprimir));
    m_entradas.Relatorios.clear();
    EXPECT_FALSE(principal().Registrado(Cmd::MiImprimir));
    EXPECT_FALSE(principal().Registrado(Cmd::actImpDecComp));
}

} // namespace
} // namespace zorv::test
