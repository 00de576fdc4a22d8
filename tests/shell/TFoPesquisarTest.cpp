// The beneficiary search window through its named controls: searching,
// locating, sorting, its keys and history, the window's life, and the report
// wizard's page 4 with the real frame.

#include "shell/ui/TFoPesquisar.h"

#include "support/PrincipalFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include "widgets/TComboHistorico.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TArquivoIni.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "reports/ui/TFoAssistRelatorios.h"
#include "shell/TModeloPesquisa.h"
#include "shell/ui/TFrPesquisarZorv.h"
#include "support/PesquisaDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

// Opens a declaration filled with known search rows. Expected row counts and names in the tests
// below depend on that seed, so a change to it has to be matched here.
class FoPesquisar : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kDeclarantePesquisa);
        // The rows go into the declaration's database file after inclui and before abre. The path
        // is built from the declarant's number and the year 2012, and has to match the file that
        // inclui and abre work with.
        semeiaPesquisa(QDir(folders::dataFolder())
                           .filePath(TServicoBancos::NomeArquivoDeclaracao(kDeclarantePesquisa,
                                                                           QStringLiteral("2012"))));
        ASSERT_TRUE(abre(kDeclarantePesquisa));
        // Drops whatever the set-up recorded, so that tests can compare the whole message list and
        // not just its end.
        hooks().reset();
    }
    void TearDown() override {
        // The frame factories are shared by the whole process. Emptying them keeps the real frame
        // set by a wizard test from reaching later tests.
        QuadrosAssistRelatorios() = {};
        PrincipalFixture::TearDown();
    }

    // Builds the callback the search uses to locate an item. It appends "pertence|quemEh|object
    // number" to posicionamentos, and it captures this, so it must not be called once the fixture
    // is gone.
    PosicionaCampoFn gravador() {
        return [this](const QString& pertence, const QString& quemEh, Obj objeto) {
            posicionamentos << QStringLiteral("%1|%2|%3").arg(pertence, quemEh).arg(NumeroObjeto(objeto));
            // The editor takes the focus: the search gives it back.
            if (QWidget* w = QApplication::activeModalWidget())
                if (auto* grade = w->findChild<QTableView*>(QStringLiteral("DbgZorvItem")))
                    grade->setFocus();
        };
    }
    static void clica(QWidget* janela, const char* nome) {
        auto* b = controle<QPushButton>(janela, QString::fromLatin1(nome));
        // A fatal assertion here leaves this helper but not the caller, which goes on with its
        // next step.
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        // Work the click left in the event queue runs before the caller looks at the result.
        QCoreApplication::processEvents();
    }
    // Null when the combo is missing or not editable; callers that use the result directly count
    // on the name being right.
    static QLineEdit* edit(QWidget* janela, const char* combo) {
        auto* c = controle<QComboBox>(janela, QString::fromLatin1(combo));
        return c ? c->lineEdit() : nullptr;
    }
    // Reads through the grid's own model, row by row, so the list follows the current sort order.
    static QStringList coluna(QTableView* grade, int col) {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, col).data().toString();
        return r;
    }
    static QStringList mensagens() {
        QStringList l;
        for (const auto& m : hooks().messages)
            l << m.text;
        return l;
    }

    // Grows with each locate and is not emptied by the tests' searches, so a test clears it before
    // checking a new step.
    QStringList posicionamentos;
};

TEST_F(FoPesquisar, PesquisaPosicionaOrdenaEFecha) {
    // Set inside the callback and checked at the end: if the window never opened, the checks
    // inside would not run and the test would pass for nothing.
    bool rodou = false;
    aoAbrirModal([&](QWidget* w) {
        rodou = true;
        ASSERT_EQ(w, JanelaAberta<TFoPesquisar>());
        EXPECT_EQ(w->objectName(), QStringLiteral("FoPesquisar"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisar beneficiários"));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w->size(), QSize(748, 467));
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        auto* posicionar = controle<QPushButton>(w, QStringLiteral("TbLocalizar"));
        ASSERT_TRUE(grade && posicionar);
        // Locating needs a row, so the button starts disabled, turns on with the first result and
        // goes off again when a search finds nothing.
        EXPECT_FALSE(posicionar->isEnabled());
        EXPECT_EQ(grade->model()->rowCount(), 0);
        EXPECT_EQ(controle<QComboBox>(w, QStringLiteral("CbCriteriosCPFCNPJ"))->currentText(),
                  QStringLiteral("Completo"));
        EXPECT_EQ(controle<QComboBox>(w, QStringLiteral("CbCriteriosNome"))->currentIndex(), 1);
        EXPECT_GT(controle<TZorvLookupCombo>(w, QStringLiteral("DblcCodRet"))->QuantidadeLinhas(), 0);
        EXPECT_FALSE(grade->isColumnHidden(TModeloPesquisa::Origem));
        EXPECT_TRUE(grade->isColumnHidden(TModeloPesquisa::EFonteDk));
        salvaTela(w, QStringLiteral("FoPesquisar-vazia"));

        // A second call shows the same window.
        ExibePesquisa(principal().GetDeclaracao(), TEscopoPesquisa::Declaracao, gravador());
        // The call above was made while the first window was still running its modal loop; it came
        // back without replacing that window.
        EXPECT_EQ(JanelaAberta<TFoPesquisar>(), w);

        // A name with an apostrophe, searched as text.
        edit(w, "DbcbNome")->setText(QStringLiteral("O'BRIEN"));
        clica(w, "Executar");
        ASSERT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), QStringList{"O'BRIEN LTDA"});
        EXPECT_EQ(coluna(grade, TModeloPesquisa::CpfCnpj), QStringList{"11.222.333/0001-81"});
        EXPECT_TRUE(posicionar->isEnabled());

        // Ctrl+K from the name: the item is located and the focus comes back.
        QLineEdit* nome = edit(w, "DbcbNome");
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_K, Qt::ControlModifier);
        // One locate makes two calls to the callback: first the beneficiary's number with object
        // 0, then the item, here object 22.
        EXPECT_EQ(posicionamentos, (QStringList{"1|11.222.333/0001-81|0", "1|2|22"}));
        // An editable combo is the focus proxy of its line edit, so the focus is found on the
        // combo itself and not on the edit that was given it. The recorder moved the focus to the
        // grid in between, so this proves the search took it back.
        EXPECT_EQ(w->focusWidget(), controle<QWidget>(w, QStringLiteral("DbcbNome")));

        // Nothing found: 297, the grid empty, locating off; the window back in place.
        edit(w, "DbcbNome")->setText(QStringLiteral("NINGUEM"));
        clica(w, "Executar");
        EXPECT_EQ(mensagens(),
                  QStringList{"Nenhum registro encontrado para o critério de pesquisa informado."});
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(grade->model()->rowCount(), 0);
        EXPECT_FALSE(posicionar->isEnabled());
        // The search window is minimised while a message shows, so it has to be restored once the
        // message is answered.
        EXPECT_FALSE(w->isMinimized());

        // Everything: sorted by code, the origin of each row.
        clica(w, "TbLimpar");
        // With the criteria cleared the search has no filter and returns the seven seeded rows.
        clica(w, "Executar");
        ASSERT_EQ(grade->model()->rowCount(), 7);
        EXPECT_EQ(coluna(grade, TModeloPesquisa::TribTribu),
                  (QStringList{"0561", "1708", "1889", "1889", "5928", "6800", "6800"}));
        // Lines up row by row with the codes above: the two rows of 1889, for example, come from
        // "RRA DEC" and "RRA PROC".
        EXPECT_EQ(coluna(grade, TModeloPesquisa::Origem),
                  (QStringList{"DEC", "DEC", "RRA DEC", "RRA PROC", "JUST", "FCI", "FCI"}));
        salvaTela(w, QStringLiteral("FoPesquisar-modo3"));

        // A click on the name's title; a double click on the RRA row of the courts.
        QHeaderView* titulos = grade->horizontalHeader();
        // The click lands five pixels inside the name column's title, at a position taken from the
        // header because hidden and resized columns move it.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(TModeloPesquisa::NmNmEmpr) + 5, 5));
        EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr).first(), QStringLiteral("ACAOX COMERCIO LTDA"));
        int duplos = 0;
        auto* frame = controle<TFrPesquisarZorv>(w, QStringLiteral("FrPesquisarZorv"));
        // Replaces the frame's own double-click hook with a counter. The locate is still recorded,
        // so it does not depend on this hook.
        frame->OnGridDblClick = [&] { ++duplos; };
        // The row is looked up after the sort by name, since sorting has moved it.
        const int linha = coluna(grade, TModeloPesquisa::Origem).indexOf(QStringLiteral("RRA PROC"));
        const QRect r = grade->visualRect(grade->model()->index(linha, TModeloPesquisa::NmNmEmpr));
        posicionamentos.clear();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        // A single pair of entries: the plain click before the double click located nothing, and
        // the double click located once.
        EXPECT_EQ(posicionamentos, (QStringList{"1|123.456.789-09|0", "2|-1|58"}));
        EXPECT_EQ(duplos, 1);

        // Closing the declaration closes the search.
        EXPECT_TRUE(FechaPesquisa());
    });
    ExibePesquisa(principal().GetDeclaracao(), TEscopoPesquisa::Declaracao, gravador());
    EXPECT_TRUE(rodou);
    // The registered window is cleared on closing, so a later call finds none to show again and
    // opens a new one.
    EXPECT_EQ(JanelaAberta<TFoPesquisar>(), nullptr);
    // Released: a message no longer minimises anything.
    TErros::MinimizaPesquisa();
}

TEST_F(FoPesquisar, ModoDeclaranteEColunas) {
    aoAbrirModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pesquisar beneficiários de declarante"));
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        // In this scope the origin column is hidden, while the window for the open declaration
        // shows it.
        EXPECT_TRUE(grade->isColumnHidden(TModeloPesquisa::Origem));
        EXPECT_EQ(grade->model()->headerData(TModeloPesquisa::NiFonte, Qt::Horizontal).toString(),
                  QStringLiteral("Fonte pagadora"));
        clica(w, "Executar");
        // An empty search in this scope gives two names, against seven rows for the whole
        // declaration with the same empty criteria.
        EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), (QStringList{"JOSÉ DA SILVA", "O'BRIEN LTDA"}));
        w->close();
    });
    ExibePesquisa(principal().GetDeclaracao(), TEscopoPesquisa::Declarante, gravador());
    EXPECT_EQ(JanelaAberta<TFoPesquisar>(), nullptr);
}

// Hosts the frame in a plain window with no modal loop, so the test itself has to call Inicializa
// and Finaliza. With no modal window active, the recorder leaves the focus where it is.
TEST_F(FoPesquisar, TeclasDoNumeroMascaraEHistorico) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* frame = new TFrPesquisarZorv(&janela);
    layout->addWidget(frame);
    frame->Inicializa(principal().GetDeclaracao(), gravador());
    janela.resize(748, 467);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Masking hangs on focus changes, and Qt delivers those only to widgets of the active window,
    // so the test waits for activation before touching the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QLineEdit* numero = edit(&janela, "DbcbCPFCNPJ");
    QLineEdit* nome = edit(&janela, "DbcbNome");
    auto* regra = controle<QComboBox>(&janela, QStringLiteral("CbCriteriosCPFCNPJ"));
    auto* grade = controle<QTableView>(&janela, QStringLiteral("DbgZorvItem"));

    // Only digits enter; a paste holding anything else changes nothing. Keys
    // reach the combo, which hands them to its edit.
    auto* combo = controle<QComboBox>(&janela, QStringLiteral("DbcbCPFCNPJ"));
    numero->setFocus();
    ASSERT_EQ(janela.focusWidget(), combo);
    // Of the seven keys, the letter, the dash and the dot are dropped, which leaves 1114.
    QTest::keyClicks(combo, QStringLiteral("1a1-1.4"));
    EXPECT_EQ(numero->text(), QStringLiteral("1114"));
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused as a whole and not filtered: "12a" does not add its 12.
    EXPECT_EQ(numero->text(), QStringLiteral("1114"));
    QApplication::clipboard()->setText(QStringLiteral("4477735"));
    QTest::keyClick(numero, Qt::Key_V, Qt::ControlModifier);
    // The seven pasted digits are joined to the 1114 already there, giving the eleven digits of a
    // CPF.
    EXPECT_EQ(numero->text(), QStringLiteral("11144477735"));
    // Eleven digits plus four zeros would make fifteen, so the last zero is refused.
    QTest::keyClicks(combo, QStringLiteral("0000"));
    EXPECT_EQ(numero->text(), QStringLiteral("11144477735000")) << "fourteen digits at most";
    // Three deletions take the fourteen digits back to the eleven of the CPF, which the masking
    // and search steps below rely on.
    QTest::keyClick(numero, Qt::Key_Backspace);
    QTest::keyClick(numero, Qt::Key_Backspace);
    QTest::keyClick(numero, Qt::Key_Backspace);

    // The code takes digits only.
    auto* codigo = controle<QComboBox>(&janela, QStringLiteral("DblcCodRet"));
    QTest::keyClicks(codigo, QStringLiteral("0a5-6x1"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("0561"));
    QApplication::clipboard()->setText(QStringLiteral("18a9"));
    // The box is emptied first, so that even a partly accepted paste would show in the check
    // below.
    codigo->lineEdit()->clear();
    QTest::keyClick(codigo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(codigo->currentText().isEmpty());
    // Puts the focus back on the number, so that moving to the name next really makes it lose the
    // focus and be masked.
    numero->setFocus();

    // Leaving masks a whole number, entering unmasks it.
    nome->setFocus();
    EXPECT_EQ(numero->text(), QStringLiteral("111.444.777-35"));
    numero->setFocus();
    EXPECT_EQ(numero->text(), QStringLiteral("11144477735"));

    // Enter searches: the complete CPF finds the item and the RRA row.
    QTest::keyClick(numero, Qt::Key_Return);
    // The same person appears twice in the result, once through an item and once through an RRA
    // row.
    EXPECT_EQ(grade->model()->rowCount(), 2);
    // Ctrl+H clears; Ctrl+J searches from the name.
    QTest::keyClick(numero, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(numero->text().isEmpty());
    // Clearing empties the result too, not just the boxes.
    EXPECT_EQ(grade->model()->rowCount(), 0);
    nome->setFocus();
    // The percent sign has to be matched as a character and the accents have to count: ACAOX
    // COMERCIO LTDA is also in the data and must not come up. The letter case makes no difference.
    nome->setText(QStringLiteral("ação%"));
    QTest::keyClick(nome, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), QStringList{"AÇÃO% COMERCIO LTDA"});
    // Ctrl+K from the grid locates its row; so does Enter.
    grade->setFocus();
    posicionamentos.clear();
    QTest::keyClick(grade, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(grade, Qt::Key_Return);
    // Two locates of two entries each, the first pair from Ctrl+K and the second from Enter.
    EXPECT_EQ(posicionamentos,
              (QStringList{"2|33.444.555/0001-81|0", "2|3|30", "2|33.444.555/0001-81|0", "2|3|30"}));

    // A complete number the CPF rules refuse: its own message, nothing searched.
    hooks().reset();
    nome->clear();
    // Eleven digits make it a complete CPF, but 00 are the wrong check digits: 111444777 calls for
    // 35.
    numero->setText(QStringLiteral("11144477700"));
    QTest::keyClick(numero, Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(hooks().messages.size(), 1);
    // The wording is left open, but it must differ from the "nothing found" text, which would mean
    // the search had run.
    EXPECT_NE(hooks().messages[0].text,
              QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(grade->model()->rowCount(), 0);

    // Eleven searches leave ten entries, the last on top.
    regra->setCurrentIndex(1);
    for (int i = 1; i <= 11; ++i) {
        numero->setText(QString::number(100 + i));
        QTest::keyClick(numero, Qt::Key_Return);
    }
    // Read from the program's ini after the last search, so it shows what was stored and not just
    // what the combo holds.
    const TArquivoIni ini = TArquivoIni::Programa();
    EXPECT_EQ(ini.LeTexto(QStringLiteral("PesquisasNI"), QStringLiteral("Item1"), QString()),
              QStringLiteral("111"));
    // The searches ran from 101 to 111. The newest, 111, is Item1, and 102 is Item10; 101 was the
    // oldest and has been pushed out.
    EXPECT_EQ(ini.LeTexto(QStringLiteral("PesquisasNI"), QStringLiteral("Item10"), QString()),
              QStringLiteral("102"));
    EXPECT_TRUE(ini.LeTexto(QStringLiteral("PesquisasNI"), QStringLiteral("Item11"), QString()).isEmpty());
    // The combo on screen keeps the same limit of ten as the ini section.
    EXPECT_EQ(controle<TComboHistorico>(&janela, QStringLiteral("DbcbCPFCNPJ"))->count(), 10);
    // Pairs with Inicializa and comes before the local window, which owns the frame, is destroyed.
    frame->Finaliza();
}

// The report wizard's page 4 with the real frame: one beneficiary picked.
TEST_F(FoPesquisar, PaginaQuatroDoAssistenteEscolheUmBeneficiario) {
    // Sends the fixture's wizard entry to the real function. The list and the number are passed on
    // by reference, so what the wizard writes in them reaches the caller.
    m_entradas.ExecutaAssistenteImpressao = [](int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                               TColecaoZorv& colecao, const QString& titulo, QString& ni) {
        return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
    };
    // Gives the wizard the real search frame for page 4; it is created by the wizard with its own
    // page as parent.
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = [](QWidget* pai) {
        return std::make_unique<TFrPesquisarZorv>(pai);
    };
    TPedidoRelatorio pedido;
    // Keeps the request instead of producing the report. It is captured by reference, so pedido
    // has to outlive the call to Imprime.
    m_entradas.Relatorios[Rel::ComprovanteUmVisualiza] = [&](const TPedidoRelatorio& p) { pedido = p; };
    bool rodou = false;
    aoAbrirModal([&](QWidget* w) {
        rodou = true;
        // A failed check leaves no wizard open.
        const auto fecha = qScopeGuard([w] {
            if (w->isVisible())
                qobject_cast<QDialog*>(w)->reject();
        });
        auto* form = qobject_cast<TFoAssistRelatorios*>(w);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->PaginaAtual, 4);
        auto* frame = controle<TFrPesquisarZorv>(w, QStringLiteral("FrPesquisarZorv"));
        ASSERT_TRUE(frame);
        // In this mode the frame picks a person and not an item, hence the code panel and the code
        // and payer columns hidden below.
        EXPECT_TRUE(frame->SelBeneficiario());
        EXPECT_FALSE(controle<QWidget>(w, QStringLiteral("PaCodigo"))->isVisible());
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        EXPECT_TRUE(grade->isColumnHidden(TModeloPesquisa::TribTribu));
        EXPECT_TRUE(grade->isColumnHidden(TModeloPesquisa::NiFonte));
        clica(w, "Executar");
        // Everyone with a statement, once each: items of any annex or RRA entries.
        QStringList nomes = coluna(grade, TModeloPesquisa::NmNmEmpr);
        // Sorting frees the check from the grid's order. The comparison goes by character code, so
        // ACAOX comes before AÇÃO%.
        nomes.sort();
        EXPECT_EQ(nomes, (QStringList{"ACAOX COMERCIO LTDA", "AÇÃO% COMERCIO LTDA", "JOSÉ DA SILVA",
                                      "MARIA SOUZA", "O'BRIEN LTDA"}));
        salvaTela(w, QStringLiteral("FoAssistRelatorios-4-pesquisa"));

        // The first row comes picked; with it taken back (Ctrl+click) nothing
        // is: 93, and the page stays.
        ASSERT_EQ(grade->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(grade->selectionModel()->selectedRows().first().row(), 0);
        // Ctrl+click on a selected row takes it out of the selection, the one way here to reach a
        // filled grid with nothing picked.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grade->visualRect(grade->model()->index(0, TModeloPesquisa::NmNmEmpr)).center());
        ASSERT_TRUE(grade->selectionModel()->selectedRows().isEmpty());
        clica(w, "SpeedBtnNext");
        EXPECT_EQ(mensagens(), QStringList{"Nenhum beneficiário foi selecionado."});
        // The missing choice keeps the wizard on the page, so the same Next button can be tried
        // again after a row is picked.
        EXPECT_EQ(form->PaginaAtual, 4);

        // Found by name, as the row's position depends on the grid's order.
        const int linha = coluna(grade, TModeloPesquisa::NmNmEmpr).indexOf(QStringLiteral("MARIA SOUZA"));
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {},
            grade->visualRect(grade->model()->index(linha, TModeloPesquisa::NmNmEmpr)).center());
        clica(w, "SpeedBtnNext");
    });
    // Blocks until the wizard closes, so the request is complete when it is checked below.
    principal().Imprime(4);
    EXPECT_TRUE(rodou);
    EXPECT_EQ(NumeroRelatorio(pedido.codigo), 18);
    // The number arrives with its mask, as the grid shows it, and not as bare digits.
    EXPECT_EQ(pedido.ni, QStringLiteral("123.456.789-09"));
}

// The wizard's search as the search window: Enter in a criterion searches
// instead of going on, and the first row found is the one Next takes.
TEST_F(FoPesquisar, PaginaQuatroEnterPesquisaEAvancaComAPrimeiraLinha) {
    m_entradas.ExecutaAssistenteImpressao = [](int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                               TColecaoZorv& colecao, const QString& titulo, QString& ni) {
        return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
    };
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = [](QWidget* pai) {
        return std::make_unique<TFrPesquisarZorv>(pai);
    };
    TPedidoRelatorio pedido;
    m_entradas.Relatorios[Rel::ComprovanteUmVisualiza] = [&](const TPedidoRelatorio& p) { pedido = p; };
    bool rodou = false;
    aoAbrirModal([&](QWidget* w) {
        rodou = true;
        const auto fecha = qScopeGuard([w] {
            if (w->isVisible())
                qobject_cast<QDialog*>(w)->reject();
        });
        QApplication::setActiveWindow(w);
        // Typing and Enter go by the focus, which needs the wizard to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* form = qobject_cast<TFoAssistRelatorios*>(w);
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        QLineEdit* numero = edit(w, "DbcbCPFCNPJ");
        QLineEdit* nome = edit(w, "DbcbNome");
        // Checked together before use, since every step below goes through one of these pointers.
        ASSERT_TRUE(form && grade && numero && nome);

        // By name: Enter in the name box lists who starts with it.
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("MARIA"));
        // The page number is checked right after, because a dialog may also take Enter as a press
        // of its default button.
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_EQ(form->PaginaAtual, 4);
        EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), QStringList{"MARIA SOUZA"});

        // By number: Enter in the CPF/CNPJ box, the row comes picked.
        nome->clear();
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("11144477735"));
        // The keypad's Enter is a different key code from Return, used for the name above; both
        // have to search.
        QTest::keyClick(numero, Qt::Key_Enter);
        EXPECT_EQ(form->PaginaAtual, 4);
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        ASSERT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), QStringList{"JOSÉ DA SILVA"});
        // No row has been clicked, so this selection was made by the search itself, and it is the
        // one Next takes.
        ASSERT_EQ(grade->selectionModel()->selectedRows().size(), 1);
        salvaTela(w, QStringLiteral("FoAssistRelatorios-4-enter"));
        // Enter on the grid is the wizard's Next.
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Return);
    });
    principal().Imprime(4);
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(NumeroRelatorio(pedido.codigo), 18);
    // Shows that the row picked by the search, and not one chosen by hand, reached the report
    // request.
    EXPECT_EQ(pedido.ni, QStringLiteral("111.444.777-35"));
}

// The CPF/CNPJ box of the wizard's search, typed key by key: the digits stay
// in order whatever the focus does between the keys and after them, and a
// whole number is masked once when the focus leaves.
TEST_F(FoPesquisar, PaginaQuatroDigitaCpfECnpjTeclaATecla) {
    m_entradas.ExecutaAssistenteImpressao = [](int tipo, bool aberta, QStringList& lista, TZorv& zorv,
                                               TColecaoZorv& colecao, const QString& titulo, QString& ni) {
        return ExecutaAssistenteImpressao(tipo, aberta, lista, zorv, colecao, titulo, ni);
    };
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = [](QWidget* pai) {
        return std::make_unique<TFrPesquisarZorv>(pai);
    };
    // The test ends by rejecting the wizard, so the report entry has nothing to do.
    m_entradas.Relatorios[Rel::ComprovanteUmVisualiza] = [](const TPedidoRelatorio&) {};
    // One number of each length: eleven digits for a CPF and fourteen for a CNPJ, each with its
    // masked form.
    const struct {
        const char* digitos;
        const char* mascarado;
        const char* nome; // found by the whole number
    } casos[] = {{"11144477735", "111.444.777-35", "JOSÉ DA SILVA"},
                 {"11222333000181", "11.222.333/0001-81", "O'BRIEN LTDA"}};
    aoAbrirModal([&](QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* combo = controle<QComboBox>(w, QStringLiteral("DbcbCPFCNPJ"));
        auto* nome = controle<QComboBox>(w, QStringLiteral("DbcbNome"));
        auto* grade = controle<QTableView>(w, QStringLiteral("DbgZorvItem"));
        ASSERT_TRUE(combo && nome && grade);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitos);
            combo->lineEdit()->setFocus();
            combo->lineEdit()->clear();
            const QString digitos = QString::fromLatin1(c.digitos);
            for (int i = 0; i < digitos.size(); ++i) {
                QTest::keyClick(combo, digitos.at(i).toLatin1());
                // The window loses and regains the focus between keys.
                if (i % 4 == 3) {
                    nome->setFocus();
                    combo->lineEdit()->setFocus();
                }
                // Compared after each key, so a digit put in the wrong place is caught where it
                // happens: after four keys of the first case the box must read 1114.
                EXPECT_EQ(combo->lineEdit()->text(), digitos.left(i + 1));
            }
            nome->setFocus();
            EXPECT_EQ(combo->lineEdit()->text(), QString::fromUtf8(c.mascarado));
            nome->setFocus();
            EXPECT_EQ(combo->lineEdit()->text(), QString::fromUtf8(c.mascarado)) << "masked once";
            combo->lineEdit()->setFocus();
            // Entering the box brings the bare digits back, so typing never has to deal with dots
            // and dashes.
            EXPECT_EQ(combo->lineEdit()->text(), digitos);
            clica(w, "Executar");
            combo->lineEdit()->setFocus();
            // The search must not leave the mask behind in the digits: after it, entering the box
            // still gives the bare number.
            EXPECT_EQ(combo->lineEdit()->text(), digitos);
            EXPECT_EQ(coluna(grade, TModeloPesquisa::NmNmEmpr), QStringList{QString::fromUtf8(c.nome)});
            nome->setFocus();
            EXPECT_EQ(combo->lineEdit()->text(), QString::fromUtf8(c.mascarado));
        }

        // Straight from the box to "Executar" with the mouse: the box is masked
        // when it loses the focus, and stays so while the search says what it
        // found (a number nobody has) or refuses it (wrong check digits).
        struct Vigia : HooksRepassados {
            // Has to be set before the hooks are installed, because showMessage reads it without a
            // check.
            QLineEdit* edit = nullptr;
            QStringList vistos; // the box's text whenever a message shows
            int showMessage(const QString& t, const QString& c, int f) override {
                // The text is taken before the message is passed on, so it is what the user would
                // see behind the message.
                vistos << edit->text();
                return HooksRepassados::showMessage(t, c, f);
            }
        } vigia;
        vigia.edit = combo->lineEdit();
        installUiHooks(&vigia);
        // The first is well formed but belongs to nobody in the data. The second changes its last
        // digit from 7 to 8, and the third ends in 99 where 81 is right, so both fail on the check
        // digits.
        for (const char* numero : {"34712098597", "34712098598", "11222333000199"}) {
            SCOPED_TRACE(numero);
            combo->lineEdit()->setFocus();
            combo->lineEdit()->clear();
            for (const QChar d : QString::fromLatin1(numero))
                QTest::keyClick(combo, d.toLatin1());
            // Emptied after the typing, so that what is recorded comes from the search.
            vigia.vistos.clear();
            clica(w, "Executar");
            QString mascarado = QString::fromLatin1(numero);
            // Formats in place, so the expected text comes from the same rule for both lengths.
            TNiContribuinte::FormataNi(mascarado);
            // Without a recorded message the loop below would check nothing and pass.
            ASSERT_FALSE(vigia.vistos.isEmpty());
            for (const QString& visto : vigia.vistos)
                EXPECT_EQ(visto, mascarado);
            EXPECT_EQ(combo->lineEdit()->text(), mascarado);
        }
        // The watcher lives on this callback's stack, so the fixture's hooks have to be back
        // before it ends.
        installUiHooks(&hooks());
        salvaTela(w, QStringLiteral("FoAssistRelatorios-4-cnpj-digitado"));
        // Closes the wizard without a report, which lets Imprime return.
        qobject_cast<QDialog*>(w)->reject();
    });
    principal().Imprime(4);
}

} // namespace
} // namespace zorv::test
