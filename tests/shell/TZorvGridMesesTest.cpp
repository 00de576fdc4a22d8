/*
 * Drives the month grids and the company statement grid against real model objects, then checks
 * cell text, editability, cursor movement, sizes, drag and drop, and the messages raised. A test
 * typically builds an item through the fixture, gives it to a grid, writes through the grid and
 * reads the model back, or sets the model and reads the cells. Messages land in the global
 * recording hooks, so a test that counts or compares them must clear the hooks just before the
 * step it checks. Items whose code rules matter are filled from a copy of the Firebird catalogue.
 * Cells are addressed as column, then row: row 0 holds titles, and rows 1 to 12 are the months in
 * the month grids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "model/rra/TwkzRra.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePJ.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "widgets/EstiloCelulaGrid.h"
#include "widgets/TZorvGridComprPJ.h"
#include "widgets/TZorvGridCompensacao.h"
#include "widgets/TZorvGridIsentos.h"
#include "widgets/TZorvGridRendimentosDeducoes.h"
#include "widgets/TZorvGridRra.h"
#include "widgets/TZorvGridSubJudiceDeducoes.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/BancosEmCache.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

// The default beneficiary of Item; the company statement tests pass the CNPJ below instead.
const QString kCpf = QStringLiteral("111.444.777-35");
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// Amounts are integers in ten-thousandths: "1,23" is stored as 12300 and reais(10) is 100000.
// Cents are added by hand, so 1234,56 is reais(1234) + 5600.
constexpr qint64 reais(qint64 v) {
    return v * TMonetario::Escala;
}

// googletest builds a new fixture for each test, so the declaration, the folder and the items
// start fresh; only the recording hooks are shared between tests.
class GridsMeses : public ::testing::Test {
protected:
    // The year set here matches the default year of ItemDoCatalogo, so a test that changes one
    // must decide whether the other has to follow.
    void SetUp() override {
        test::hooks().reset();
        zorv.SetZorvDk(QStringLiteral("7"));
        zorv.GetContribuinte().AtribuiNi(kCnpj);
        zorv.SetAnoCalendario(QStringLiteral("2012"));
    }
    // The hooks are global and would otherwise carry this test's messages into the next one,
    // whatever its fixture.
    void TearDown() override { test::hooks().reset(); }

    /// The fixture owns the items so that they outlive the window whose
    /// grids point at them.
    TZorvItem* Item(const QString& codigo, const QString& ni = kCpf) {
        // The reference is into the vector and is valid only until the next emplace_back. The
        // pointer returned is to the heap object, so it stays valid when a later call makes the
        // vector grow.
        auto& item = m_itens.emplace_back(std::make_unique<TZorvItem>(&zorv, &zorv));
        item->GetCodigoRetencao().SetCodigo(codigo);
        item->GetBeneficiario().AtribuiNi(ni);
        return item.get();
    }

    /// An item whose code is the catalogue's row of that code in the year,
    /// decoded as the program decodes it (the code's rules decide which
    /// month checks run).
    TZorvItem* ItemDoCatalogo(const QString& codigo, const QString& ni = kCpf,
                              const QString& ano = QStringLiteral("2012")) {
        auto item = Item(codigo, ni);
        // A private copy: the embedded engine locks a file for one process,
        // and the tests run in parallel.
        const QString copia = m_pasta.filePath(QStringLiteral("Zorv.FDB"));
        // Made once per test: a second call, as in the tests that load several items, finds the
        // file and reuses it.
        if (!QFile::exists(copia)) {
            EXPECT_TRUE(QFile::copy(test::bancosEmCache().catalogo, copia));
            // A copied file can take over read-only permissions from its source, so the owner is
            // given write access explicitly.
            QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        }
        fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(copia);
        c.connect();
        {
            // The inner block ends the query and the transaction before the connection is closed
            // below.
            fb::Transaction t(&c, fb::TransactionOptions::readCommitted(fb::Access::ReadOnly));
            fb::Query q(&t);
            q.setSql(QStringLiteral(
                "select * from CODRET where ANO = :ANO and ANEXO = '0' and COD_RETENCAO = :COD"));
            // The year is a parameter separate from the declaration's, so a 2012 declaration can
            // be given a code from the 2013 table.
            q.param(QStringLiteral("ANO")).setString(ano);
            q.param(QStringLiteral("COD")).setString(codigo);
            q.open();
            // ASSERT_ macros need a function returning void, so a missing row is reported here and
            // the load is skipped by the test below. The item then keeps just the code and
            // beneficiary that Item gave it.
            EXPECT_FALSE(q.eof()) << codigo.toStdString() << " is not in the catalogue";
            if (!q.eof())
                item->GetCodigoRetencao().CarregaLinha(TColecaoCodigoRetencao::LeLinha(q), true, 0);
            t.commit();
        }
        c.disconnect();
        return item;
    }

    /// Shows the grid in a window (focus and painting need one).
    template <class G> G* Mostra(std::unique_ptr<G> grid) {
        // Assigning a new window destroys the previous one together with its grid, so a pointer
        // from an earlier Mostra call must not be used after this.
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        // Ownership passes from the unique_ptr to the Qt parent; the window deletes the grid.
        G* g = grid.release();
        g->setParent(janela.get());
        l->addWidget(g);
        // The window is sized from the grid, so a test that wants a given size must resize the
        // grid before calling: 860 x 380 asks for a window of 880 x 400.
        janela->resize(g->width() + 20, g->height() + 20);
        janela->show();
        janela->activateWindow();
        // A widget gets keyboard focus only once its window is active, hence the wait before
        // setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        g->setFocus();
        return g;
    }

    // Just the texts, in the order they were raised; tests that check caption or flags read the
    // hooks directly.
    QStringList Mensagens() const {
        QStringList r;
        for (const auto& m : test::hooks().messages)
            r << m.text;
        return r;
    }

    // Members are destroyed in reverse order: the window with its grids first, then the items they
    // point at, and the declaration last because the items were built with its address. Keep this
    // order when adding members.
    TZorv zorv;
    QTemporaryDir m_pasta;
    std::vector<std::unique_ptr<TZorvItem>> m_itens;
    std::unique_ptr<QWidget> janela;
};

// Uses Item and not the catalogue, so the refusals here depend on the code's text, the month and
// the year 2003, which replaces the one from SetUp.
TEST_F(GridsMeses, RegrasDe2003PeloGrid) {
    zorv.SetAnoCalendario(QStringLiteral("2003"));
    struct {
        const char* codigo;
        int mes;
        // Zero means the value is accepted. 6891 is refused in January only, 9060 in January and
        // February.
        quint16 mensagem;
    } casos[] = {
        {"6891", 1, 119}, {"6891", 2, 0}, {"9060", 1, 120}, {"9060", 2, 120}, {"9060", 3, 0},
    };
    for (const auto& c : casos) {
        // Without this, first() below would return the message of an earlier case.
        test::hooks().reset();
        auto item = Item(c.codigo);
        TZorvGridRendimentosDeducoes grid;
        grid.SetZorvItem(item);
        grid.SetTextoCelula(1, c.mes, QStringLiteral("10,00"));
        // A refused amount must leave the month at zero; an accepted "10,00" must arrive as
        // 100000.
        const qint64 esperado = c.mensagem ? 0 : reais(10);
        EXPECT_EQ(item->GetTributaveis().GetRendimento(c.mes).GetValor(), esperado) << c.codigo;
        if (c.mensagem) {
            ASSERT_FALSE(test::hooks().messages.isEmpty()) << c.codigo;
            EXPECT_EQ(test::hooks().messages.first().text, TErro::FormataMensagem(c.mensagem, c.codigo));
        } else {
            // Other messages may appear for an accepted value; only one that names the code would
            // count as a refusal.
            for (const QString& m : Mensagens())
                EXPECT_FALSE(m.contains(c.codigo)) << m.toStdString();
        }
    }
}

TEST_F(GridsMeses, TextoCortadoEmDuasDecimaisEValorRecusadoFica) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    auto* grid = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    grid->SetZorvItem(item);
    // The third decimal is cut, not rounded: 1,239 becomes 12300, while rounding would give 12400.
    grid->SetTextoCelula(1, 4, QStringLiteral("1,239"));
    EXPECT_EQ(item->GetTributaveis().GetRendimento(4).GetValor(), 12300);
    // A lone comma is no amount: it raises a message and the value already stored stays.
    grid->SetTextoCelula(1, 4, QStringLiteral(","));
    EXPECT_EQ(item->GetTributaveis().GetRendimento(4).GetValor(), 12300);
    ASSERT_FALSE(test::hooks().messages.isEmpty());
    EXPECT_TRUE(
        test::hooks().messages.first().text.startsWith(TErro::TextoMensagem(Msg::ValorExcedeMaximo).left(30)))
        << test::hooks().messages.first().text.toStdString();
    // Row 13 holds the totals. April is the only month filled, so the total equals it.
    EXPECT_EQ(grid->GetTextoCelula(1, 13), "1,23");
    EXPECT_EQ(grid->GetTextoCelula(1, 4), "1,23");
    grid->SelecionaCelula(1, 4);
    test::salvaTela(janela.get(), "TZorvGridRendimentosDeducoes_valor_recusado");
}

TEST_F(GridsMeses, MesDoEventoTravaOsSeguintes) {
    zorv.MesEvento = 6;
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    auto* grid = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    grid->SetZorvItem(item);
    // The event month itself stays open in every column; the lock begins with the month after it.
    for (int c = 1; c < grid->ColCount(); ++c) {
        EXPECT_TRUE(grid->CelulaEditavel(c, 6)) << c;
        for (int l = 7; l <= 12; ++l)
            EXPECT_FALSE(grid->CelulaEditavel(c, l)) << c << "," << l;
    }
    grid->SelecionaCelula(1, 6);
    QTest::keyClick(grid, Qt::Key_Down);
    // July..December and the totals are skipped; the 13th salary row is visited.
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 14));
    // Row 14 is the last one, so Down goes on to the first month of the next column.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 1));
    test::salvaTela(janela.get(), "TZorvGridRendimentosDeducoes_evento_junho");
}

TEST_F(GridsMeses, SemDecimoTerceiroDezembroVoltaParaJaneiro) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    auto* grid = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    grid->SetZorvItem(item);
    grid->SetDecimoTerceiro(false);
    // Title, twelve months and totals make 14 rows; the 13th salary row would be the fifteenth.
    EXPECT_EQ(grid->RowCount(), 14);
    const int ultima = grid->ColCount() - 1;
    // December is now the last row that can be visited. Right from its last column wraps to
    // January in column 1, while Down from column 1 moves to January in column 2.
    grid->SelecionaCelula(ultima, 12);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1));
    grid->SelecionaCelula(1, 12);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 1));
    // The tester checks the model when constructed, and Fatal aborts on a breach. Built last, it
    // sees the state that the steps above left.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
}

TEST_F(GridsMeses, DependentesRecalculamDeducoesDoMes) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    TZorvGridRendimentosDeducoes grid;
    grid.SetZorvItem(item);
    TRendimentosTributaveis& t = item->GetTributaveis();
    // These three are set on the model, so that the grid edit of the fourth deduction must produce
    // the month's sum: 100 + 20 + 5 + 164,56 = 289,56.
    t.GetDeducaoPO(3).SetValor(reais(100));
    t.GetDeducaoPP(3).SetValor(reais(20));
    t.GetDeducaoPA(3).SetValor(reais(5));
    // Molestia hidden: grid columns 1 income, 2 deductions, 3 PO, 4 PP, 5 DP.
    EXPECT_EQ(grid.GetTextoCelula(5, 0), "Dependentes");
    grid.SetTextoCelula(5, 3, QStringLiteral("164,56"));
    EXPECT_EQ(t.GetDeducaoDP(3).GetValor(), 1645600);
    EXPECT_EQ(t.GetDeducao(3).GetValor(), reais(125) + 1645600);
    EXPECT_EQ(grid.GetTextoCelula(2, 3), "289,56");
    // April shows that the recalculation is confined to the month edited.
    EXPECT_EQ(t.GetDeducao(4).GetValor(), 0);
}

TEST_F(GridsMeses, ColunasOpcionaisEMolestia) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    TZorvGridRendimentosDeducoes grid;
    grid.SetZorvItem(item);
    // The month titles in column 0 count as a column, so this is seven value columns, with the
    // illness column hidden.
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(grid.GetTextoCelula(2, 0), "Deduções");
    grid.SetMolestia(true);
    EXPECT_EQ(grid.ColCount(), 9);
    // Hiding a column moves the later ones left: with illness shown and deductions hidden, the
    // official pension stands at 3.
    grid.SetDeducao(false);
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(grid.GetTextoCelula(3, 0), "Previdência Oficial");
    // The carriage return is the line break inside a title; this mode turns the space into one.
    grid.SetMultiLinha(true);
    EXPECT_EQ(grid.GetTextoCelula(3, 0), "Previdência\rOficial");
    // Illness column shown: read-only unless the illness mode is on.
    EXPECT_FALSE(grid.CelulaEditavel(2, 1));
    EXPECT_TRUE(grid.CelulaEditavel(1, 1));
    // The mode swaps the two columns: illness opens and income locks.
    grid.ModoMolestia = true;
    EXPECT_TRUE(grid.CelulaEditavel(2, 1));
    EXPECT_FALSE(grid.CelulaEditavel(1, 1));
    // SetTitulo takes the number in the full layout, GetTextoCelula the position on screen. With
    // the deductions hidden, column 8 is shown at 7.
    grid.SetTitulo(8, QStringLiteral("Imposto sobre a Renda"));
    EXPECT_EQ(grid.GetTextoCelula(7, 0), "Imposto sobre a Renda");
}

TEST_F(GridsMeses, CompensacaoVisitaSoAsDuasColunas) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    auto* grid = Mostra(std::make_unique<TZorvGridCompensacao>());
    grid->SetZorvItem(item);
    // Tax withheld feeds the total of column 4: 7 here plus the 3 typed below gives 10,00.
    item->GetTributaveis().GetImpostoRetido(2).SetValor(reais(7));
    EXPECT_EQ(grid->GetTextoCelula(4, 0), "Total");
    // Columns 4 and 1 are not editable, so Right from column 3 skips both and lands in column 2 of
    // the next month.
    grid->SelecionaCelula(3, 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    EXPECT_FALSE(grid->CelulaEditavel(1, 2));
    EXPECT_FALSE(grid->CelulaEditavel(4, 2));
    grid->SetTextoCelula(2, 2, QStringLiteral("3"));
    // Text sent to the total is ignored; the cell still shows the computed 10,00.
    grid->SetTextoCelula(4, 2, QStringLiteral("99"));
    EXPECT_EQ(item->GetCompensacao().GetAnoCalendario(2).GetValor(), reais(3));
    EXPECT_EQ(grid->GetTextoCelula(4, 2), "10,00");
    EXPECT_EQ(grid->GetTextoCelula(4, 13), "10,00");
    // Other messages may arise from moving and editing here, but these two checks must not run for
    // this grid.
    for (const QString& m : Mensagens()) {
        EXPECT_NE(m, TErro::FormataMensagem(Msg::DeducoesMaiorQueIsentoMolestia, QString()));
        EXPECT_NE(m, TErro::FormataMensagem(Msg::TributavelEIsentoNoMesmoMes, QString()));
    }
    test::salvaTela(janela.get(), "TZorvGridCompensacao");
}

TEST_F(GridsMeses, IsentosTitulo3533EDecimoTerceiro) {
    // A code of the 2013 table (the year after the declaration's).
    auto item = ItemDoCatalogo(QStringLiteral("3533"), kCpf, QStringLiteral("2013"));
    auto* grid = Mostra(std::make_unique<TZorvGridIsentos>());
    grid->SetZorvItem(item);
    grid->Atualiza();
    EXPECT_EQ(grid->GetTextoCelula(1, 0),
              "Parcela isenta de aposentadoria para\rmaiores de 65 (sessenta e cinco) anos");
    // Columns 3 to 6 have no 13th salary: their cells in row 14 are blank and locked, while column
    // 2 has one.
    for (int c = 3; c <= 6; ++c) {
        EXPECT_FALSE(grid->CelulaEditavel(c, 14)) << c;
        EXPECT_TRUE(grid->GetTextoCelula(c, 14).isEmpty());
    }
    EXPECT_TRUE(grid->CelulaEditavel(2, 14));
    grid->SetDecimoTerceiro(false);
    // Unlike the deductions grid, this one keeps its 15 rows when the 13th salary is switched off.
    EXPECT_EQ(grid->RowCount(), 15);
    // A hidden column here keeps its index and gets width 0, so the columns after it are not
    // renumbered.
    grid->SetColunaVisivel(4, false);
    grid->AtualizaDimensoes();
    EXPECT_EQ(grid->columnWidth(4), 0);
    EXPECT_FALSE(grid->CelulaEditavel(4, 1));
    auto outro = ItemDoCatalogo(QStringLiteral("0561"));
    // The title of column 1 depends on the item's code, so changing the item must change it back
    // from the long text of 3533.
    grid->SetZorvItem(outro);
    EXPECT_EQ(grid->GetTextoCelula(1, 0), "Parcela Isenta\r65 Anos");
    test::salvaTela(janela.get(), "TZorvGridIsentos");
}

TEST_F(GridsMeses, SubJudiceMostraZerosNasColunasSemSerie) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    TZorvGridSubJudiceDeducoes grid;
    grid.SetZorvItem(item);
    EXPECT_EQ(grid.ColCount(), 9);
    EXPECT_EQ(grid.GetTextoCelula(7, 0), "IRRF");
    // A single decimal is read as tenths: 12,5 is stored as 125000.
    grid.SetTextoCelula(8, 1, QStringLiteral("12,5"));
    EXPECT_EQ(item->GetSubJudice().GetDepositoJudicial(1).GetValor(), 125000);
    // A column with no series behind it shows a zero amount, not a blank.
    EXPECT_EQ(grid.GetTextoCelula(2, 1), "0,00");
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
}

TEST_F(GridsMeses, RraCatorzeLinhasETresDigitosNosMeses) {
    TwkzRra rra(&zorv, 1);
    auto* grid = Mostra(std::make_unique<TZorvGridRra>());
    grid->Rra = &rra;
    grid->Atualiza();
    EXPECT_EQ(grid->RowCount(), 14);
    EXPECT_EQ(grid->ColCount(), 8);
    // The limit on integer digits follows the selected cell: 3 in column 7, 11 in column 6.
    grid->SelecionaCelula(7, 2);
    EXPECT_EQ(grid->DigitosInteiros(), 3);
    grid->SelecionaCelula(6, 2);
    EXPECT_EQ(grid->DigitosInteiros(), 11);
    grid->SetTextoCelula(1, 2, QStringLiteral("1000"));
    EXPECT_EQ(rra.Valores.GetRendimento(2).GetValor(), reais(1000));
    // Hiding illness moves the official pension to column 2; its title has two lines without
    // SetMultiLinha being called.
    grid->SetMolestia(false);
    EXPECT_EQ(grid->ColCount(), 7);
    EXPECT_EQ(grid->GetTextoCelula(2, 0), "Previdência\rOficial");
    // Each finding of the item's month check is shown with its own severity.
    test::hooks().reset();
    // The expected findings come from the model's own check for the same month, so the test
    // follows the rules if they change. Only their number is compared here.
    TErros esperado(false);
    rra.VerificaMes(2, esperado);
    grid->ValidaLinha(2);
    ASSERT_EQ(std::size_t(test::hooks().messages.size()), esperado.Quantidade());
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    test::salvaTela(janela.get(), "TZorvGridRra");
}

// February with only a deduction: the rules give 145 and then, for an
// illness item, 144; the grid drops each while the cell it concerns (income
// for 144, illness for 145) can be edited.
TEST_F(GridsMeses, MensagensDeMolestiaPuladasConformeAsCelulas) {
    const struct {
        const char* inMolestia;
        bool colunaMolestia;
        bool modoMolestia;
        // 99 is past every month, so nothing is locked; 1 locks February, the month under test.
        int mesEvento;
        std::vector<quint16> mostradas;
    } casos[] = {
        {"S", true, false, 99, {145}},     // income editable: 144 dropped
        {"S", true, true, 99, {144}},      // illness editable: 145 dropped
        {"S", true, false, 1, {145, 144}}, // February locked: both shown
        {"N", true, true, 99, {145}},      // no illness item: nothing dropped
    };
    for (const auto& c : casos) {
        test::hooks().reset();
        zorv.MesEvento = quint8(c.mesEvento);
        auto item = ItemDoCatalogo(QStringLiteral("0561"));
        item->GetInMolestia().SetTexto(QString::fromLatin1(c.inMolestia));
        // Only the deduction total is set, with no income and no illness value, which is what
        // makes both rules apply.
        item->GetTributaveis().GetDeducao(2).SetValor(reais(100));
        TZorvGridRendimentosDeducoes grid;
        grid.SetZorvItem(item);
        grid.SetMolestia(c.colunaMolestia);
        grid.ModoMolestia = c.modoMolestia;
        // Calls the row check directly, so no window, focus or key press is needed.
        grid.ValidaLinha(2);
        QStringList esperado;
        for (quint16 codigo : c.mostradas)
            esperado << TErro::FormataMensagem(codigo, QString());
        // The whole lists are compared, so an extra message or a changed order fails as well.
        EXPECT_EQ(Mensagens(), esperado) << c.inMolestia << c.modoMolestia << " evento " << c.mesEvento;
    }
}

// The RRA month check's findings keep their own severity in the box.
TEST_F(GridsMeses, RraMostraCadaAchadoComSuaGravidade) {
    TwkzRra rra(&zorv, 1);
    rra.VerificacaoAtiva = true;
    TZorvGridRra grid;
    grid.Rra = &rra;
    // February: income without months (warning) and withheld above the income (warning).
    rra.Valores.GetRendimento(2).SetValor(reais(100));
    rra.Valores.GetImpostoRetido(2).SetValor(reais(150));
    // March: months without income (error while the verification runs).
    rra.Valores.GetQtdeMeses(3).SetValor(reais(2));
    // March must come last: the expectations after the loop read the messages of the final pass
    // and want an error there.
    for (int mes : {2, 3}) {
        test::hooks().reset();
        TErros achados(false);
        rra.VerificaMes(mes, achados);
        // Guards against an empty list, for which the comparisons below would pass without
        // checking anything.
        ASSERT_GT(achados.Quantidade(), 0u) << mes;
        grid.ValidaLinha(mes);
        // Stops the test on a mismatch, since the loop indexes the messages by the position of
        // each finding.
        ASSERT_EQ(std::size_t(test::hooks().messages.size()), achados.Quantidade()) << mes;
        for (std::size_t i = 0; i < achados.Quantidade(); ++i) {
            const TErro& e = achados.GetItem(i);
            const auto& m = test::hooks().messages[qsizetype(i)];
            EXPECT_EQ(m.text, e.GetMensagem());
            EXPECT_EQ(m.caption, e.Tipo() == TErro::Erro ? QStringLiteral("Erro") : QStringLiteral("Aviso"))
                << e.Codigo();
        }
    }
    // Both severities arose.
    EXPECT_EQ(test::hooks().messages.first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(test::hooks().messages.first().flags, 16);
}

TEST_F(GridsMeses, TelaDoGridComFoco) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    item->GetTributaveis().GetRendimento(1).SetValor(reais(1234));
    auto* grid = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    grid->SetZorvItem(item);
    grid->SelecionaCelula(1, 2);
    EXPECT_TRUE(grid->CelulaFocada(1, 2));
    test::salvaTela(janela.get(), "TZorvGridRendimentosDeducoes_foco");

    // Wide enough for every title, on two lines, as the beneficiaries page shows it.
    auto largo = std::make_unique<TZorvGridRendimentosDeducoes>();
    // Columns and line mode are set before Mostra, which takes the window's size from the grid.
    largo->SetMolestia(true);
    largo->SetMultiLinha(true);
    largo->resize(860, 380);
    // The first window and its grid are destroyed here; from now on only g may be used.
    auto* g = Mostra(std::move(largo));
    g->SetZorvItem(item);
    g->SelecionaCelula(1, 2);
    const QFontMetrics negrito(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    for (int c = 1; c < g->ColCount(); ++c) {
        // Each line of a title is measured alone, and trimmed, since spaces beside the break need
        // no room.
        for (const QString& linha : g->GetTextoCelula(c, 0).split(QLatin1Char('\r')))
            EXPECT_LE(negrito.horizontalAdvance(linha.trimmed()), g->columnWidth(c)) << c;
    }
    test::salvaTela(janela.get(), "TZorvGridRendimentosDeducoes_titulos");
}

TEST_F(GridsMeses, TitulosEmDuasLinhasCabemNaLinhaDeTitulo) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    std::vector<std::unique_ptr<TZorvGridMeses>> grades;
    grades.push_back(std::make_unique<TZorvGridRendimentosDeducoes>());
    grades.push_back(std::make_unique<TZorvGridSubJudiceDeducoes>());
    grades.push_back(std::make_unique<TZorvGridIsentos>());
    for (auto& g : grades) {
        SCOPED_TRACE(g->metaObject()->className());
        g->SetZorvItem(item);
        // The size the beneficiaries page gives its grids.
        g->resize(590, 268);
        // These grids are never shown, so the sizes are worked out by this explicit call after the
        // resize.
        g->AjustaDimensoes();
        // The one-line height, kept to check that leaving two-line mode restores it.
        const int umaLinha = g->rowHeight(0);
        g->SetMultiLinha(true);
        QFont titulo = g->font();
        titulo.setFamily(QStringLiteral("Arial"));
        titulo.setPointSize(8);
        titulo.setBold(true);
        const int entrelinha = QFontMetrics(titulo).lineSpacing();
        // Two lines of the title font plus 6 pixels is the least the title row may take.
        EXPECT_GE(g->rowHeight(0), 2 * entrelinha + 6);
        // The grid keeps its height: every row, the totals included, stays in view
        // and a value still fits its row.
        int soma = 0;
        for (int l = 0; l < g->RowCount(); ++l) {
            soma += g->rowHeight(l);
            if (l > 0) {
                EXPECT_GE(g->rowHeight(l), QFontMetrics(g->font()).height()) << l;
            }
        }
        // The viewport, not the widget, is the limit, because the frame takes part of the widget's
        // height.
        EXPECT_LE(soma, g->viewport()->height());
        // The exempt grid has titles with a line break even without SetMultiLinha, so it is left
        // out of the return to one line.
        if (!dynamic_cast<TZorvGridIsentos*>(g.get())) {
            g->SetMultiLinha(false);
            EXPECT_EQ(g->rowHeight(0), umaLinha);
        }
    }
    auto* g = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    g->resize(590, 268);
    g->SetZorvItem(item);
    g->SetMultiLinha(true);
    test::salvaTela(janela.get(), "TZorvGridRendimentosDeducoes_duas_linhas");
}

TEST_F(GridsMeses, ColunaDosMesesMostraCadaTituloInteiro) {
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    std::vector<std::unique_ptr<TZorvGridMeses>> grades;
    grades.push_back(std::make_unique<TZorvGridRendimentosDeducoes>());
    grades.push_back(std::make_unique<TZorvGridSubJudiceDeducoes>());
    grades.push_back(std::make_unique<TZorvGridIsentos>());
    grades.push_back(std::make_unique<TZorvGridCompensacao>());
    for (auto& g : grades) {
        SCOPED_TRACE(g->metaObject()->className());
        g->SetZorvItem(item);
        g->resize(590, 268);
        g->AjustaDimensoes();
        for (int l = 1; l < g->RowCount(); ++l) {
            const QString titulo = g->GetTextoCelula(0, l);
            // The totals row writes its title in bold, the months in the grid's font.
            for (const PintorCelula pintor : {PintorCelula::TituloLinha, PintorCelula::TituloTotal}) {
                // Each title is measured in both styles, whichever its row uses, so the column
                // must fit the wider of the two.
                const QFontMetrics fm(g->FonteDoEstilo(EstiloDoPintor(pintor, titulo, AlinhaEsquerda, l)));
                EXPECT_LE(fm.horizontalAdvance(titulo) + 6, g->columnWidth(0)) << titulo.toStdString();
            }
        }
        EXPECT_EQ(g->GetTextoCelula(0, 14), QStringLiteral("13º Salário"));
    }
    auto* g = Mostra(std::make_unique<TZorvGridCompensacao>());
    g->resize(590, 268);
    g->SetZorvItem(item);
    test::salvaTela(janela.get(), "TZorvGridCompensacao_13_salario");
}

TEST_F(GridsMeses, ArrastarValoresSoNumItemGravado) {
    zorv.MesEvento = 6;
    auto item = ItemDoCatalogo(QStringLiteral("0561"));
    item->GetTributaveis().GetRendimento(1).SetValor(reais(1234) + 5600);
    auto* grid = Mostra(std::make_unique<TZorvGridRendimentosDeducoes>());
    grid->SetZorvItem(item);
    // The caller owns the drag data, which is reused for all the drops below.
    std::unique_ptr<QMimeData> dados(grid->DadosArrasto(1, 1));
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->text(), "1234,56");
    EXPECT_EQ(QString::fromUtf8(dados->data(TZorvCustomGrid::MimeMonetario())), "1234,56");
    // Column 0 holds titles, so there is nothing to drag from it.
    EXPECT_EQ(grid->DadosArrasto(0, 1), nullptr);

    // Solta takes a point, not a cell. The helper keeps the column-first order of the grid calls,
    // while index() wants the row first.
    auto centro = [&](int c, int l) { return grid->visualRect(grid->model()->index(l, c)).center(); };
    // Not stored yet: refused.
    EXPECT_FALSE(grid->Solta(dados.get(), centro(1, 3)));
    // A key marks the item as stored; the same drop refused above is now accepted.
    item->SetChave(QStringLiteral("12"));
    EXPECT_TRUE(grid->Solta(dados.get(), centro(1, 3)));
    EXPECT_EQ(item->GetTributaveis().GetRendimento(3).GetValor(), reais(1234) + 5600);
    EXPECT_FALSE(grid->Solta(dados.get(), centro(1, 8))); // after the event month
    // Plain text is refused even when it reads as an amount: the data must carry the grid's own
    // MIME type.
    QMimeData texto;
    texto.setText("5,00");
    EXPECT_FALSE(grid->Solta(&texto, centro(1, 4)));
    grid->SetReadOnly(true);
    EXPECT_FALSE(grid->Solta(dados.get(), centro(1, 4)));
    // April was the target of both the plain text and the read-only attempt, so its zero confirms
    // that neither wrote anything.
    EXPECT_EQ(item->GetTributaveis().GetRendimento(4).GetValor(), 0);

    // The same rule for this grid, where the id plays the part of the item's key. The grid is
    // declared after rra and so is destroyed before it.
    TwkzRra rra(&zorv, 1);
    auto rraGrid = std::make_unique<TZorvGridRra>();
    rraGrid->Rra = &rra;
    rraGrid->show();
    const QPoint p = rraGrid->visualRect(rraGrid->model()->index(2, 1)).center();
    EXPECT_FALSE(rraGrid->Solta(dados.get(), p));
    rra.SetId(4);
    EXPECT_TRUE(rraGrid->Solta(dados.get(), p));
    EXPECT_EQ(rra.Valores.GetRendimento(2).GetValor(), reais(1234) + 5600);
}

// ---- company statement ------------------------------------------------------

class GridComprPJ : public GridsMeses {
protected:
    // Fills by hand the regime and summary that the catalogue would supply. Month m gets 100 times
    // m, so an amount tells which month a line shows: February is 200,00. The fixture keeps
    // ownership of the item returned.
    TZorvItem& ItemPJ(const QString& codigo, int meses) {
        TZorvItem& i = *Item(codigo, kCnpj);
        i.GetCodigoRetencao().SetRegime(QStringLiteral("T"));
        i.GetCodigoRetencao().SetResumo(QStringLiteral("Resumo ") + codigo);
        for (int m = 1; m <= meses; ++m)
            i.GetTributaveis().GetRendimento(m).SetValor(reais(100 * m));
        return i;
    }
};

TEST_F(GridComprPJ, LinhasAlturaEDescricao) {
    TBeneficiarioZorv beneficiario(&zorv);
    beneficiario.AtribuiNi(kCnpj);
    TComprovantePJ pj(&beneficiario);
    auto* grid = Mostra(std::make_unique<TZorvGridComprPJ>());
    grid->SetComprovante(&pj);
    // A statement with no lines hides its grid; it comes back once there are lines and Atualiza is
    // called.
    EXPECT_TRUE(grid->isHidden());

    pj.AdicionaItem(ItemPJ(QStringLiteral("1708"), 12));
    pj.AdicionaItem(ItemPJ(QStringLiteral("3280"), 8));
    // One line per filled month: 12 for the first code plus 8 for the second.
    ASSERT_EQ(pj.GetQuantidadeLinhas(), 20);
    grid->Atualiza();
    // Lets pending layout and show events run before height and scroll bar are checked.
    QApplication::processEvents();
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->RowCount(), 21);
    EXPECT_EQ(grid->height(), 320);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 1));
    EXPECT_EQ(grid->columnWidth(2), 320);
    EXPECT_EQ(grid->GetTextoCelula(0, 1), "Jan");
    // The first code takes rows 1 to 12, so row 13 is the second code's January.
    EXPECT_EQ(grid->GetTextoCelula(1, 13), "3280");
    EXPECT_EQ(grid->GetTextoCelula(3, 2), "200,00");

    // Only column 2 is visited, so Right goes down to the next line.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    grid->SetTextoCelula(2, 1, QStringLiteral("resumo 1708"));
    EXPECT_TRUE(pj.GetLinha(0).NaturezaPadrao());
    EXPECT_EQ(grid->GetTextoCelula(2, 1), "Resumo 1708");
    grid->SetTextoCelula(2, 1, QStringLiteral("Serviços de limpeza"));
    EXPECT_EQ(pj.GetLinha(0).GetNatureza(), "Serviços de limpeza");
    // The amount is not editable here: the text is dropped and January keeps its 100,00.
    grid->SetTextoCelula(3, 1, QStringLiteral("1,00"));
    EXPECT_EQ(grid->GetTextoCelula(3, 1), "100,00");
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    test::salvaTela(janela.get(), "TZorvGridComprPJ");
}

} // namespace
