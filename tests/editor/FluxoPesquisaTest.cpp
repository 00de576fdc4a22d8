// The search and the calculator through the real windows over the real main
// form: a beneficiary found by a name with an apostrophe and located on the
// beneficiaries page, the page's own search button, and a calculator result
// carried onto an amount of that item and stored.

#include "support/ConsultasDoPrograma.h"
#include "support/PrincipalFixture.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/JanelasPrograma.h"
#include "widgets/TCLEDLabel.h"
#include "shell/ui/TFoCalcula.h"
#include "shell/ui/TFoPesquisar.h"
#include "shell/ui/TZorv2013.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvEditNi.h"
#include "support/ConsultaDeTeste.h"
#include "support/PesquisaDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

// Runs the search and calculator windows over a seeded declaration, with the program's real
// windows registered as entry points while a test runs. The fixture saves the shared entry points
// before replacing them and puts them back once the form is gone. The search window is driven from
// a callback that must be armed before the key or button that opens it, whereas the calculator
// stays open beside the form and is clicked directly. The amount it yields is followed from
// display to grid cell to database.
class FluxoPesquisa : public PrincipalFixture {
protected:
    // The entry points are copied before registration changes them, and the declaration is added
    // before its database is seeded. The hooks are reset last so that messages from the
    // preparation don't upset the later checks for none.
    void SetUp() override {
        PrincipalFixture::SetUp();
        m_consultasPrograma.emplace();
        m_entradasAntes = PontosEntrada();
        RegistraJanelasPrograma(PontosEntrada());
        inclui(kDeclarantePesquisa);
        semeiaPesquisa(banco());
        hooks().reset();
    }
    // Undoes SetUp in reverse: windows go first, while the entry points and the query object still
    // exist, and the base fixture goes last.
    void TearDown() override {
        if (TFoCalcula* c = JanelaAberta<TFoCalcula>())
            c->close();
        // Deletions asked for with deleteLater normally wait for an event loop, so they are forced
        // here, before the form is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_form.reset();
        PontosEntrada() = m_entradasAntes;
        m_consultasPrograma.reset();
        PrincipalFixture::TearDown();
    }
    // The file name comes from the declarant's number and the year, so both must match the ones
    // the test gives the declaration before opening it.
    QString banco() const {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kDeclarantePesquisa, QStringLiteral("2012")));
    }
    QWidget* pagina(const char* nome) { return controle<QWidget>(m_form.get(), QString::fromLatin1(nome)); }
    // A disabled button would ignore the click silently, hence the check. A failed ASSERT leaves
    // only this function, and the calling test carries on.
    static void clica(QWidget* janela, const char* nome) {
        auto* b = controle<QAbstractButton>(janela, QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << nome << " is off";
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QStringList mensagens() const {
        QStringList l;
        for (const auto& m : hooks().messages)
            l << m.text;
        return l;
    }

    // Optional so that its lifetime follows SetUp and TearDown instead of the fixture's
    // constructor and destructor.
    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    TPontosEntrada m_entradasAntes;
    std::unique_ptr<TZorv2013> m_form;
};

TEST_F(FluxoPesquisa, AchaPosicionaECalculaPelasJanelas) {
    m_form = std::make_unique<TZorv2013>();
    m_form->resize(1200, 860);
    m_form->show();
    m_form->activateWindow();
    // The shortcut and the focus checks below need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    TZorv& z = m_form->Principal().GetDeclaracao();
    // Number and year are all that is filled in by hand; the declaration is looked up with them
    // and then opened.
    z.GetContribuinte().AtribuiNi(kDeclarantePesquisa);
    z.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_TRUE(m_form->Principal().GetColecaoZorv().Localiza(z));
    ASSERT_TRUE(m_form->Principal().AbrirDeclaracao());
    QAction* pesquisar = m_form->Acao(Cmd::MiPesquisar);
    QAction* calculadora = m_form->Acao(Cmd::MiCalculadora);
    ASSERT_TRUE(pesquisar && calculadora);
    EXPECT_TRUE(pesquisar->isEnabled());
    EXPECT_TRUE(calculadora->isEnabled());

    // Ctrl+S, the name, "&Executar", "&Posicionar", and the window closed.
    bool pesquisou = false;
    // Armed before Ctrl+S is sent, and the callback must close the window itself so that the key
    // press can return.
    aoAbrirModal([&](QWidget* w) {
        pesquisou = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisar beneficiários"));
        // The apostrophe is also SQL's string quote, so finding exactly one row shows that it was
        // searched for as part of the name.
        controle<QComboBox>(w, QStringLiteral("DbcbNome"))->lineEdit()->setText(QStringLiteral("O'BRIEN"));
        clica(w, "Executar");
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        EXPECT_EQ(grade->model()->rowCount(), 1);
        clica(w, "TbLocalizar");
        salvaTela(m_form.get(), QStringLiteral("FluxoPesquisa-1-posicionado"));
        w->close();
    });
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    // Without this flag a shortcut that opened nothing would skip every check in the callback
    // unnoticed.
    ASSERT_TRUE(pesquisou);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    QWidget* benef = pagina("FrBeneficiariosZorv");
    auto* numero = controle<TZorvEditNi>(benef, QStringLiteral("DeCpfCnpjBenef"));
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(controle<QLineEdit>(benef, QStringLiteral("DeNomeBenef"))->text(),
              QStringLiteral("O'BRIEN LTDA"));
    EXPECT_EQ(controle<QLabel>(benef, QStringLiteral("lblContador"))->text(), QStringLiteral("2/2"));
    // Target 22 focuses the item's retention code, as the pending issues do.
    EXPECT_EQ(m_form->focusWidget(), controle<QWidget>(benef, QStringLiteral("DblcCodRet")));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();

    // The calculator: 1 + 2 = carried onto January's taxable income of the item.
    calculadora->trigger();
    TFoCalcula* calc = JanelaAberta<TFoCalcula>();
    ASSERT_TRUE(calc);
    for (const char* b : {"Bt1", "BtSoma", "Bt2", "BtResultado"})
        clica(calc, b);
    EXPECT_EQ(controle<TCLEDLabel>(calc, QStringLiteral("LlDisplay"))->GetText(), QStringLiteral("3,00"));
    // The result is only picked up here; it lands in the grid cell clicked next, after which
    // Transportando() is false again.
    clica(calc, "BtTransportar");
    auto* grade = controle<TZorvCustomGrid>(benef, QStringLiteral("DgrRendimentosDeducoes"));
    ASSERT_TRUE(grade);
    // The column is found by its heading in row 0. The last match wins, and column 1 stands if
    // none matches.
    int tributavel = 1;
    for (int c = 1; c < grade->ColCount(); ++c)
        if (grade->GetTextoCelula(c, 0).contains(QStringLiteral("Tribut")))
            tributavel = c;
    // The model index takes row then column, while GetTextoCelula takes column then row.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(1, tributavel)).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(calc->Transportando());
    EXPECT_EQ(grade->GetTextoCelula(tributavel, 1), QStringLiteral("3,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoPesquisa-2-transportado"));
    salvaTela(calc, QStringLiteral("FluxoPesquisa-3-calculadora"));

    // Stored once the item is left.
    clica(benef, "BbFirst");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    const QList<QVariantList> item = linhasDoBanco(
        banco(),
        QStringLiteral("select VL_RENDIME_JAN, VL_RENDIME_FEV from ZORV_ITENS where ZORV_ITEM_DK = %1")
            .arg(pesquisa::kItemObrien));
    ASSERT_EQ(item.size(), 1);
    EXPECT_EQ(item[0].value(0).toDouble(), 3.0);
    // February was never touched by the test, so its seeded 500 must survive the storing of
    // January.
    EXPECT_EQ(item[0].value(1).toDouble(), 500.0);

    // The page's own search button: the declarant's beneficiaries.
    QString titulo;
    aoAbrirModal([&](QWidget* w) {
        titulo = w->windowTitle();
        w->close();
    });
    clica(benef, "btnPesqBen");
    // The longer title tells this window from the one opened by Ctrl+S, and it would be empty had
    // no window opened.
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar beneficiários de declarante"));
}

} // namespace
} // namespace zorv::test
