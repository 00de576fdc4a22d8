// The import and delivery commands of the main form through the real
// windows: "Importar dados..." with a conflict summed and a refused line
// reported, the income-statement data command on the open declaration, and an
// imported declaration verified, written, transmitted and its receipt printed.

#include <gtest/gtest.h>

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "import/ui/TFoImportaComprovante.h"
#include "import/ui/TPainelConflito.h"
#include "import/ui/TZorvGridImpCompr.h"
#include "model/TLinhaVerificacao.h"
#include "model/TNumeroRecibo.h"
#include "reports/ISaidaRelatorio.h"
#include "support/RelatorioDeTeste.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TPagina.h"
#include "reports/TServicosRelatorio.h"
#include "support/PrincipalFixture.h"
#include "app/JanelasPrograma.h"
#include "model/Util.h"
#include "support/ConsultaDeTeste.h"
#include "platform/files/Folders.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TArquivoZorv.h"
#include "submission/TExtratoDeclaracao.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "submission/TRegrasAssistGeracao.h"
#include "submission/TRegrasResultTrans.h"
#include "submission/ui/TFoAssistGeracao.h"
#include "widgets/TFrZorvVerifica.h"
#include "support/ConsultasDoPrograma.h"
#include "support/Telas.h"

namespace zorv {
namespace {

using test::controle;
using test::hooks;

// The folder comes from a compile-time macro joined to the literal, so the tests do not depend on
// the working directory. `nome` is relative to the import fixtures; the delivery test builds its
// own path because its file lies under submission.
QString fixture(const QString& nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/") + nome;
}

// The preview stand-in: produces every page and keeps their texts.
class SaidaGravadaFluxo final : public ISaidaRelatorio {
public:
    // The pages must be produced before Paginas is read. Texts pile up over successive previews,
    // so a test that looks for a text also checks `previas` to know how many reports it is
    // searching.
    void Visualiza(TGeradorRelatorio& g) override {
        TDocumentoRelatorio doc(g);
        doc.ProduzConjunto();
        for (const PaginaPtr& p : doc.Paginas())
            textos += p->Textos();
        ++previas;
    }
    // Returns an empty string and records nothing: a print through this output changes neither
    // `textos` nor `previas`.
    QString Imprime(TGeradorRelatorio&, const QString&) override { return {}; }
    QStringList textos;
    int previas = 0;
};

using test::HooksComEventos;

// Runs the main form's commands with the reports caught in memory. A test registers what to do in
// the modal window, executes the command, then checks the reports, the database or the files left
// behind.
class FluxoImportacaoTest : public test::PrincipalFixture {
protected:
    // The base fixture goes first because the hooks and report output installed here replace what
    // is in use after it. The windows are registered before any command can open one.
    void SetUp() override {
        PrincipalFixture::SetUp();
        installUiHooks(&m_eventos);
        RegistraJanelasPrograma(m_entradas);
        m_entradas.Impressora = impressora;
        // The services keep a pointer to `m_saida`, which therefore has to outlive this object.
        m_usoRelatorios.emplace(TServicosRelatorio{.Saida = &m_saida});
    }
    // Undoes SetUp in reverse: the report output is withdrawn while `m_saida` still exists, and
    // the common hooks return before the base fixture closes down. Freeing the run state keeps one
    // test's import from reaching the next.
    void TearDown() override {
        m_usoRelatorios.reset();
        installUiHooks(&hooks());
        TServicoImportacao::EmUso().Libera();
        PrincipalFixture::TearDown();
    }
    // Clicks only what a user could click. isVisibleTo asks about visibility inside `w`, so a
    // button on a hidden wizard page is refused. A failed assertion leaves only this helper: the
    // failure is recorded and the caller goes on.
    static void clica(QWidget* w, const char* nome) {
        auto* b = controle<QPushButton>(w, QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisibleTo(w) && b->isEnabled()) << nome << " is off";
        b->click();
    }
    // A missing label gives an empty string, so the caller's comparison fails with a readable
    // message instead of a null pointer being used.
    static QString texto(QWidget* w, const char* rotulo) {
        auto* l = controle<QLabel>(w, QString::fromLatin1(rotulo));
        return l ? l->text() : QString();
    }
    // MiImportar with the wizard taken to its summary and finished;
    // `aoAbrir` runs once it is up, `noResumo` on its summary.
    void importa(const QString& arquivo, const std::function<void(TFoAssistImportacao2010&)>& aoAbrir = {},
                 const std::function<void(TFoAssistImportacao2010&)>& noResumo = {}) {
        // Registered before Executa because the window opens during that call. Capturing by
        // reference is sound here, since the handler runs while this function is still active.
        test::aoAbrirModal([&](QWidget* janela) {
            auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
            ASSERT_TRUE(w);
            if (aoAbrir)
                aoAbrir(*w);
            // `aoAbrir` has already run, so whatever it starts is in place before the analysis.
            // The second Next must end on the summary, which is asserted right after it; a
            // question raised on the way has to be answered from the event loop, as the conflict
            // test's timer does.
            controle<QLineEdit>(w, QStringLiteral("EdArquivo"))->setText(arquivo);
            clica(w, "SpeedBtnNext");
            clica(w, "SpeedBtnNext");
            ASSERT_EQ(w->PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
            if (noResumo)
                noResumo(*w);
            clica(w, "SpeedBtnFinish");
        });
        ASSERT_TRUE(principal().Executa(Cmd::MiImportar));
        TServicoImportacao::EmUso().Libera();
    }
    // The years are fixed in the name: for 11222333000181 it is ZORV2013112223330001812012.FDB. A
    // fixture for other years would need another name.
    QString banco(const QString& ni) const {
        return QDir(folders::dataFolder())
            .filePath(QStringLiteral("ZORV2013") + ni + QStringLiteral("2012.FDB"));
    }

    HooksComEventos m_eventos;
    // Declared before `m_usoRelatorios`, so it is destroyed after it.
    SaidaGravadaFluxo m_saida;
    // Optional so that its lifetime can begin in SetUp and end in TearDown, inside that of the
    // base fixture's setup.
    std::optional<TUsoRelatorios> m_usoRelatorios;
};

// The first import only creates the beneficiary that the second one collides with. The second file
// brings one conflict and one line to refuse.
TEST_F(FluxoImportacaoTest, MiImportarSumsTheExistingBeneficiaryAndReportsTheRefusedLine) {
    importa(fixture(QStringLiteral("assistente/base_existente.txt")));
    EXPECT_EQ(m_saida.previas, 0); // a clean import shows no report

    // The conflict panel appears while the click on Next is still running, so no code after that
    // click could answer it. A timer polls for the panel instead.
    QTimer vigia;
    vigia.setInterval(20);
    int conflitos = 0;
    importa(
        fixture(QStringLiteral("assistente/recusado_existente.txt")),
        [&](TFoAssistImportacao2010& w) {
            // Using the wizard as the connection's context drops the connection when the wizard is
            // destroyed.
            QObject::connect(&vigia, &QTimer::timeout, &w, [&] {
                // Ticks with no question pending do nothing, so `conflitos` counts answers and not
                // ticks.
                if (!w.Painel().Aguardando())
                    return;
                ++conflitos;
                controle<QRadioButton>(&w, QStringLiteral("RBComplementa"))->click();
                clica(&w, "SpeedBtnNext");
            });
            vigia.start();
        },
        [&](TFoAssistImportacao2010& w) {
            // The run is over at the summary, so polling stops before the counters are checked.
            vigia.stop();
            EXPECT_EQ(texto(&w, "LbDescartados"), QStringLiteral("1"));
            EXPECT_EQ(texto(&w, "LbTotBenefConsol"), QStringLiteral("1"));
            EXPECT_TRUE(controle<QCheckBox>(&w, QStringLiteral("CheckMostrRel"))->isChecked());
        });
    // Exactly one answer: zero would mean the existing beneficiary was not noticed, two that the
    // question came back.
    EXPECT_EQ(conflitos, 1);
    // The report came up from the main form: the refused line is listed.
    EXPECT_EQ(m_saida.previas, 1);
    EXPECT_TRUE(m_saida.textos.contains(QStringLiteral("BPFDEC")));
    EXPECT_TRUE(m_saida.textos.contains(QStringLiteral("11144477736")));
    // The database holds the summed item and the other line.
    const auto itens = test::linhasDoBanco(banco(QStringLiteral("11222333000181")),
                                           QStringLiteral("select E_NR_PF_PJ, VL_RENDIME_MAR, VL_RENDIME_JAN "
                                                          "from ZORV_ITENS order by E_NR_PF_PJ"));
    // The query's order fixes which row is which. Row 0 is read at column 1, the March value
    // summed to 150; row 1 at column 2, the January value of 70. Both are compared as text with
    // four decimals.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].value(1).toString(), QStringLiteral("150.0000"));
    EXPECT_EQ(itens[1].value(2).toString(), QStringLiteral("70.0000"));
}

// Once the main form had the run's result, the run state is freed: a next
// run starts without the last one's counters, end reason or apply-to-all answer.
TEST_F(FluxoImportacaoTest, MiImportarFreesTheRunStateAfterTheRun) {
    // Each field gets a value other than its starting one, so a state that survived would show in
    // the checks below.
    TArquivoDados& anterior = TServicoImportacao::EmUso().Inicia();
    anterior.MotivoFim = TMotivoFim::Cancelado;
    anterior.AcaoTodos = TAcaoConflito::Substituir;
    anterior.Remessas = 5;
    test::aoAbrirModal([](QWidget* janela) {
        auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
        ASSERT_TRUE(w);
        // Cancelling is enough: the main form has to free the state even when nothing was
        // imported.
        w->reject();
    });
    ASSERT_TRUE(principal().Executa(Cmd::MiImportar));
    // Checked before Inicia, which creates a new state. `anterior` refers to the freed one from
    // here on and must not be read.
    EXPECT_FALSE(TArquivoDados::HaEmUso());
    const TArquivoDados& seguinte = TServicoImportacao::EmUso().Inicia();
    EXPECT_EQ(seguinte.MotivoFim, TMotivoFim::Nenhum);
    EXPECT_EQ(seguinte.AcaoTodos, TAcaoConflito::Nenhuma);
    EXPECT_EQ(seguinte.Remessas, 0);
}

TEST_F(FluxoImportacaoTest, StatementDataThroughTheMainFormCommand) {
    const QString cnpj = QStringLiteral("12345678000195");
    // This import creates the declaration but leaves it closed, which is why the command is still
    // off until `abre` succeeds.
    importa(fixture(QStringLiteral("comprovante/declaracao.txt")));
    // Only with a declaration open.
    EXPECT_FALSE(principal().Habilitada(Cmd::MiImportarComprovante));
    ASSERT_TRUE(abre(cnpj));
    ASSERT_TRUE(principal().Habilitada(Cmd::MiImportarComprovante));

    test::aoAbrirModal([&](QWidget* janela) {
        auto* w = qobject_cast<TFoImportaComprovante*>(janela);
        ASSERT_TRUE(w);
        test::salvaTela(w, QStringLiteral("FoImportaComprovante_vazio"));
        // Import stays off until a file is chosen; setting the path below is what enables it.
        EXPECT_FALSE(controle<QPushButton>(w, QStringLiteral("BtImportar"))->isEnabled());
        controle<QLineEdit>(w, QStringLiteral("EdArquivo"))
            ->setText(fixture(QStringLiteral("comprovante/dados.txt")));
        // The first lines are shown as read: 7 lines, rows 1 to 7.
        auto* grade = w->findChild<TZorvGridImpCompr*>();
        ASSERT_TRUE(grade);
        // Eight rows are the title row plus the seven lines. Cells are addressed by column, then
        // row, so (4, 1) is the fifth field of the first line.
        EXPECT_EQ(grade->Celulas().Linhas(), 8);
        EXPECT_EQ(grade->Celulas().Celula(0, 1), QStringLiteral("01234567890"));
        EXPECT_EQ(grade->Celulas().Celula(4, 1), QStringLiteral("123,45"));
        test::salvaTela(w, QStringLiteral("FoImportaComprovante_arquivo"));
        clica(w, "BtImportar");
        // The totals account for six of the seven lines: one imported and five refused.
        EXPECT_EQ(texto(w, "LbImportadas"), QStringLiteral("1"));
        EXPECT_EQ(texto(w, "LbRejeitadas"), QStringLiteral("5"));
        test::salvaTela(w, QStringLiteral("FoImportaComprovante_fim"));
        // The same button that cancels before the import closes the window after it, so the click
        // below undoes nothing.
        EXPECT_EQ(controle<QPushButton>(w, QStringLiteral("BtCancelar"))->text(), QStringLiteral("&Fechar"));
        clica(w, "BtCancelar");
    });
    ASSERT_TRUE(principal().Executa(Cmd::MiImportarComprovante));
    // The refused lines' report, and its files kept for correcting.
    EXPECT_EQ(m_saida.previas, 1);
    EXPECT_TRUE(m_saida.textos.contains(
        QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos")));
    EXPECT_TRUE(m_saida.textos.contains(
        QStringLiteral("Descrição do erro: Linha: 7 - Beneficiário não consta da Zorv.")));
    EXPECT_TRUE(m_saida.textos.contains(QStringLiteral("11144477735")));
    // The file is named by the first eight digits of the declarant's number: 12345678000195 gives
    // 12345678.
    EXPECT_TRUE(QFile::exists(DiretorioDados() + QStringLiteral("/ErroImp/12345678.dsc")));
}

// The delivery without fakes: the real checks pass over an imported
// declaration, the stand-in transmitter signs the receipt the wizard wrote,
// and the main form prints it.
TEST_F(FluxoImportacaoTest, MiGravarKzvWritesTransmitsAndPrintsTheReceipt) {
    const test::ConsultasDoPrograma consultas;
    // The factory is shared by the whole program, so the earlier one is kept and the scope guard
    // puts it back even when an assertion leaves the test early.
    const FabricaTransmissor fabricaAnterior = FabricaTransmissorAtual();
    FabricaTransmissorAtual() = CriaTransmissorSimulado;
    const auto restaura = qScopeGuard([&] { FabricaTransmissorAtual() = fabricaAnterior; });
    const QString cnpj = QStringLiteral("11222333000181");
    importa(QStringLiteral(ZORV_FIXTURES_DIR "/submission/entrega_limpa.txt"));
    // An import with remarks would make the later checks meaningless; on failure the report's
    // texts are printed to show what was refused.
    ASSERT_EQ(m_saida.previas, 0) << m_saida.textos.join(u'|').toStdString();
    ASSERT_TRUE(abre(cnpj));
    const QString pasta = TArquivoZorv::PastaPadrao(folders::programFolder(), cnpj,
                                                    principal().GetDeclaracao().GetAnoCalendarioAtual());
    const QString arquivo = QDir(pasta).filePath(cnpj + QStringLiteral("-ZORV-2013-2012-ORIGI-NORMAL.DEC"));

    // Collects the page number after each Next. The expected 23875 reads: page 2, then 3 (the
    // folder) once verified, 8 (the question) once written, 7 once transmitted, and 5, the
    // summary.
    QString paginas;
    QDateTime antes, depois;
    test::aoAbrirModal(
        [&](QWidget* janela) {
            auto* w = qobject_cast<TFoAssistGeracao*>(janela);
            ASSERT_TRUE(w);
            auto* uf = controle<QComboBox>(w, QStringLiteral("DBLCUF"));
            uf->setFocus();
            QTest::keyClicks(uf, QStringLiteral("sp"));
            uf->showPopup();
            uf->hidePopup();
            clica(w, "SpeedBtnNext");
            paginas += QString::number(w->PaginaAtual);
            clica(w, "SpeedBtnNext"); // the real verification runs
            paginas += QString::number(w->PaginaAtual);
            // When the verification stops the wizard, its findings go into the failure message.
            // Finishing here lets the modal window close, so the command returns and the test
            // ends.
            if (w->PaginaAtual != TRegrasAssistGeracao::PgLocal) {
                QStringList achados;
                for (const TLinhaVerificacao& l : w->FrZorvVerifica().Verificacao().Linhas())
                    achados << l.Texto();
                ADD_FAILURE() << texto(w, "LErro").toStdString() << '\n' << achados.join(u'\n').toStdString();
                clica(w, "SpeedBtnFinish");
                return;
            }
            EXPECT_EQ(controle<QLineEdit>(w, QStringLiteral("EdArquivo"))->text(), pasta + u'/');
            clica(w, "SpeedBtnNext"); // writes
            paginas += QString::number(w->PaginaAtual);
            ASSERT_EQ(w->PaginaAtual, TRegrasAssistGeracao::PgPergunta);
            controle<QRadioButton>(w, QStringLiteral("RBSim"))->click();
            // The two times enclose only the transmitting click, giving the range in which the
            // receipt's time must fall.
            antes = QDateTime::currentDateTime();
            clica(w, "SpeedBtnNext"); // transmits through the stand-in
            depois = QDateTime::currentDateTime();
            paginas += QString::number(w->PaginaAtual);
            clica(w, "SpeedBtnNext");
            paginas += QString::number(w->PaginaAtual);
            EXPECT_TRUE(controle<QCheckBox>(w, QStringLiteral("CkbImprimirRecibo"))->isChecked());
            test::salvaTela(w, QStringLiteral("FluxoEntrega_resumo"));
            clica(w, "SpeedBtnFinish");
        },
        60000);
    // Printing happens inside Executa, so the fake printers must be installed before it and stay
    // until their jobs are examined.
    test::ImpressorasInstaladas impressoras;
    // Cleared so that the last message checked below can only come from this delivery.
    hooks().messages.clear();
    ASSERT_TRUE(principal().Executa(Cmd::MiGravarKzv));
    EXPECT_EQ(paginas, QStringLiteral("23875"));

    // The file written, its receipt signed by the stand-in, and both printed.
    ASSERT_TRUE(QFile::exists(arquivo));
    ASSERT_TRUE(QFile::exists(NomeReciboDe(arquivo)));
    // The declaration is read first because both the receipt's reading and its number depend on
    // this extract.
    TExtratoDeclaracao extrato;
    ASSERT_TRUE(extrato.LeDeclaracao(arquivo));
    const TDadosRecibo dados = LeRecibo(NomeReciboDe(arquivo), extrato);
    ASSERT_EQ(dados.status, 0);
    const QDateTime entrega(QDate(dados.ano, dados.mes, dados.dia),
                            QTime(dados.hora, dados.minuto, dados.segundo));
    // Compared in whole seconds because the receipt holds no milliseconds: one signed at
    // 10:00:00.800, with `antes` at 10:00:00.700, is read back as 10:00:00 and would otherwise
    // seem too early.
    EXPECT_GE(entrega.toSecsSinceEpoch(), antes.toSecsSinceEpoch());
    EXPECT_LE(entrega.toSecsSinceEpoch(), depois.toSecsSinceEpoch());
    // The printed number is the declaration's control followed by its check digits; FormataRecibo
    // then rewrites the string in place, so the page is searched for the formatted form.
    QString numero = extrato.controle + TNumeroRecibo::CalculaDigitosRecibo(extrato.controle);
    TNumeroRecibo::FormataRecibo(numero);

    ASSERT_EQ(impressoras.falsas.trabalhos.size(), 1);
    const auto& trabalho = impressoras.falsas.trabalhos[0];
    ASSERT_EQ(trabalho.paginas, QList<int>({1, 2}));
    // Index 1 is the second page, where the number, date and time of delivery are expected.
    const QString segunda = trabalho.textos[1].join(u'\n');
    EXPECT_TRUE(segunda.contains(numero)) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(dados.dataEntrega)) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(entrega.toString(QStringLiteral("HH:mm:ss")))) << segunda.toStdString();
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.last().text, QStringLiteral("Fim da Impressão."));

    // The print wizard's receipt page lists the transmitted file.
    TPesquisaDeclaracoes recibos;
    // Mode and filter are set before Pesquisa, which fills the rows. With receipts required, the
    // single row must be the declaration just transmitted, shown by file name without its folder.
    recibos.ModoPesquisa = TPesquisaDeclaracoes::Todas;
    recibos.SomenteComRecibo = true;
    recibos.Pesquisa();
    ASSERT_EQ(recibos.Linhas().size(), 1u);
    EXPECT_EQ(recibos.Linhas()[0].NomeArquivo, QFileInfo(arquivo).fileName());
}

} // namespace
} // namespace zorv
