/*
 * Drives the print wizard and the ExecutaAssistenteImpressao request around it, checking the
 * report number returned, the lists filled, the messages told and the settings written to the ini
 * file. Tests that need a full request go through executa, which runs the modal wizard and lets a
 * callback answer it; tests that type or look at one page open the form directly with abre. The
 * fixture replaces both search frames with fakes and keeps pointers to them, so a test can say
 * what is selected and see what the wizard asked. Rows must be stored with catalogo before executa
 * or abre, because both create the collection the grid reads.
 */
#include "reports/ui/TFoAssistRelatorios.h"

#include <optional>

#include "support/CatalogoListaFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "model/TArquivoIni.h"
#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "persistence/TColecaoZorv.h"
#include "reports/TRegrasAssistRelatorios.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/TZorvCustomEdit.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Stand-ins for the search frames: the test says what is selected.
class PesquisaFalsa final : public IPesquisaBeneficiario {
public:
    QWidget* Quadro() override { return m_quadro; }
    void Inicializa(TZorv& zorv) override { zorvInicializado = &zorv; }
    QString GetCpfCnpj() override { return selecionado; }
    bool ListaVazia() override { return vazia; }
    void SetAoEscolher(std::function<void()> acao) override { aoEscolher = std::move(acao); }
    void Finaliza() override { ++finalizado; }

    QLabel* m_quadro = new QLabel(QStringLiteral("Beneficiários da declaração"));
    // Holds the address the wizard passed, so a test can check that it is the same TZorv as the
    // fixture's and not another one.
    TZorv* zorvInicializado = nullptr;
    QString selecionado;
    bool vazia = false;
    int finalizado = 0;
    std::function<void()> aoEscolher;
};

// Writes its selection straight into the list handed to Inicia, which is how the chosen file names
// travel back to the caller of the request.
class DeclaracoesFalsas final : public IPesquisaDeclaracoes {
public:
    QWidget* Quadro() override { return m_quadro; }
    void SetModoPesquisa(int m) override { modo = m; }
    void SetSomenteComRecibo(bool v) override { somenteComRecibo = v; }
    void SetPasta(const QString& p) override { pasta = p; }
    void Inicia(QStringList* l) override {
        // The list belongs to the caller and is kept for later selections. It is emptied here, so
        // a new search starts with nothing chosen.
        lista = l;
        lista->clear();
        ++buscas;
    }
    void LimpaSelecao() override { ++limpezas; }
    void SetAoMudarSelecao(std::function<void()> acao) override { aoMudar = std::move(acao); }
    // What a user's selection does in the real frame.
    void Seleciona(const QStringList& nomes) {
        // Replaces the selection instead of adding to it: choosing A.DEC and B.DEC, then A.DEC and
        // C.DEC, leaves the second pair. Names become full paths under pasta. Inicia and
        // SetAoMudarSelecao must have been called before, since both the list and the callback are
        // used here.
        lista->clear();
        for (const QString& n : nomes)
            lista->append(QDir(pasta).filePath(n));
        aoMudar();
    }

    QLabel* m_quadro = new QLabel(QStringLiteral("Declarações gravadas"));
    // Starts at a value the wizard is not expected to set, so the 1 a test looks for can come only
    // from SetModoPesquisa.
    int modo = -1;
    bool somenteComRecibo = false;
    QString pasta;
    QStringList* lista = nullptr;
    int buscas = 0;
    int limpezas = 0;
    std::function<void()> aoMudar;
};

// Gives each test its own model services, TZorv and fake frames. The collection is left out of
// SetUp on purpose of order: it is created on the first executa or abre, after the test has stored
// its rows.
class FoAssistRelatorios : public CatalogoListaFixture {
protected:
    void SetUp() override {
        CatalogoListaFixture::SetUp();
        // The factory is put in use before TZorv is built, and TearDown ends that use after TZorv
        // and the collection are gone, so both live entirely under it.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        m_zorv = std::make_unique<TZorv>();
        QuadrosAssistRelatorios().CriaPesquisaBeneficiario = [this](QWidget*) {
            auto p = std::make_unique<PesquisaFalsa>();
            // Ownership goes to the caller with the returned pointer. The fixture keeps a plain
            // pointer to the latest fake, valid only as long as the wizard's side keeps the frame,
            // so tests use it while the form is open.
            m_pesquisa = p.get();
            return p;
        };
        QuadrosAssistRelatorios().CriaPesquisaDeclaracoes = [this](QWidget*) {
            auto d = std::make_unique<DeclaracoesFalsas>();
            m_declaracoes = d.get();
            return d;
        };
    }
    void TearDown() override {
        // The factories capture this fixture and are reached through a function outside it, so
        // they are cleared before the fixture goes away.
        QuadrosAssistRelatorios() = {};
        m_zorv.reset();
        // The collection holds a reading transaction, so it is released before the declaration
        // database is closed on the next line.
        m_colecao.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_usoServicos.reset();
        CatalogoListaFixture::TearDown();
    }
    // Three declarations of 2012, stored as the program stores them.
    void catalogo() {
        TColecaoZorv inclusao;
        DeclaracoesDeTeste declaracoes;
        // The order stored here is not the order of the grid, which shows the CPF first, then
        // 0001-81, then 0002-62. Tests that name a row number count by the grid.
        for (const char* ni : {"11222333000262", "12345678909", "11222333000181"})
            inclusao.Inclui(declaracoes.Nova(QString::fromLatin1(ni)));
    }
    // Made after the rows: the catalogue's reading transaction starts with it.
    void colecao() {
        // Created once per test; later requests in the same test reuse it.
        if (!m_colecao)
            m_colecao = std::make_unique<TColecaoZorv>();
    }
    // Runs the request; `acao` answers the wizard once it is up.
    quint8 executa(int tipo, std::function<void(TFoAssistRelatorios&)> acao, bool aberta = false) {
        // A null action means that no wizard is expected, so nothing is registered to answer one.
        if (acao)
            aoAbrirModal([acao](QWidget* w) {
                auto* form = qobject_cast<TFoAssistRelatorios*>(w);
                ASSERT_TRUE(form);
                // An ASSERT that fails inside the action leaves only the action. Control comes
                // back here, and the check below still closes the form.
                acao(*form);
                // A wizard the action left open would hold the test forever.
                if (form->isVisible()) {
                    ADD_FAILURE() << "wizard still open";
                    form->CancelBtnClick();
                }
            });
        // Both are filled by the request, so they are emptied first and a second request in the
        // same test cannot pass on the answers of the first.
        m_lista.clear();
        m_ni.clear();
        colecao();
        return quint8(NumeroRelatorio(ExecutaAssistenteImpressao(
            tipo, aberta, m_lista, *m_zorv, *m_colecao, TRegrasAssistRelatorios::Titulo(tipo), m_ni)));
    }
    static QString botoes(QWidget* form) { return botoesAssistente(form); }
    static void clica(QWidget* form, const char* nome) { clicaAssistente(form, nome); }
    static void duploClique(QTableView* grade, int linha) {
        // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to
        // the grid itself. The single click comes first to make the row current before the double
        // click acts on it.
        const QRect r = grade->visualRect(grade->model()->index(linha, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    static QStringList linhasDaGrade(QTableView* grade) {
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, 0).data().toString();
        return r;
    }
    static QString ini(QStringView secao, QStringView chave) {
        // The file is opened anew on each call, so the answer is what was saved and not what a
        // form holds in memory. The default text tells a missing key from an empty one.
        return TArquivoIni(TRegrasAssistRelatorios::CaminhoIni())
            .LeTexto(secao, chave, QStringLiteral("<ausente>"));
    }
    // A wizard opened without its modal loop, for the tests that type.
    TFoAssistRelatorios& abre(int tipo) {
        colecao();
        // Replaces the rules before the form that was built on them. A test that opens a second
        // form must reset m_form first, as the filters test does at the end of each turn.
        m_logica = std::make_unique<TRegrasAssistRelatorios>(tipo, false);
        m_form = std::make_unique<TFoAssistRelatorios>(nullptr, *m_logica, *m_zorv, *m_colecao,
                                                       TRegrasAssistRelatorios::Titulo(tipo));
        m_form->show();
        // The tests that use this send keys to a focused control, and focus needs an active
        // window.
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        return *m_form;
    }

    // Declared before m_usoServicos, which is given its address: members are destroyed in reverse
    // order, so the factory outlives its use.
    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TZorv> m_zorv;
    std::unique_ptr<TRegrasAssistRelatorios> m_logica;
    std::unique_ptr<TFoAssistRelatorios> m_form;
    PesquisaFalsa* m_pesquisa = nullptr;
    DeclaracoesFalsas* m_declaracoes = nullptr;
    QStringList m_lista;
    QString m_ni;
};

TEST_F(FoAssistRelatorios, GridListsTheCatalogueAndDoubleClickLoadsTheDeclaration) {
    catalogo();
    QStringList linhas;
    QString botoesPagina2;
    const quint8 r = executa(5, [&](TFoAssistRelatorios& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impressão - Lista de beneficiários"));
        EXPECT_EQ(form.PaginaAtual, 2);
        botoesPagina2 = botoes(&form);
        auto* grade = controle<QTableView>(&form, QStringLiteral("DBGrDeclaracao"));
        linhas = linhasDaGrade(grade);
        salvaTela(&form, QStringLiteral("TFoAssistRelatorios_2_declaracoes"));
        // Row 1 is 11.222.333/0001-81, the declaration that must be loaded into m_zorv below.
        duploClique(grade, 1);
    });
    EXPECT_EQ(r, 5);
    EXPECT_EQ(botoesPagina2, "C-N-");
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("123.456.789-09"), QStringLiteral("11.222.333/0001-81"),
                                   QStringLiteral("11.222.333/0002-62")}));
    EXPECT_EQ(m_zorv->GetContribuinte().GetNi(), QStringLiteral("11222333000181"));
    EXPECT_EQ(m_zorv->GetAnoCalendario(), QStringLiteral("2012"));
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(m_fins, QList<int>{});
}

TEST_F(FoAssistRelatorios, EscAnswersZeroAndStillWritesTheSettings) {
    catalogo();
    const quint8 r = executa(6, [](TFoAssistRelatorios& form) {
        // Esc goes to the control that has the focus, as a user's key would, and to the form
        // itself when none has it.
        QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape);
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(m_zorv->GetContribuinte().GetNi().isEmpty());
    // The catalogue test wrote no settings, so these are the defaults, saved even though the
    // request was given up.
    EXPECT_EQ(ini(u"Relatorio", u"Detalhamento"), QStringLiteral("Analitico"));
    EXPECT_EQ(ini(u"Relatorio", u"Impressao"), QStringLiteral("Visualizar"));
    EXPECT_EQ(ini(u"Beneficiarios", u"Ordenacao"), QStringLiteral("Alfabetica"));
}

TEST_F(FoAssistRelatorios, SettingsDecideTheCodeAndRequestsWithoutWizardWriteToo) {
    catalogo();
    {
        // The scope ends the test's own use of the file before the wizard reads it. Salva must
        // succeed, or the defaults would decide the code.
        TArquivoIni arquivo(TRegrasAssistRelatorios::CaminhoIni());
        arquivo.GravaTexto(u"Relatorio", u"Impressao", QStringLiteral("Imprimir"));
        arquivo.GravaTexto(u"Beneficiarios", u"Ordenacao", QStringLiteral("CPF"));
        ASSERT_TRUE(arquivo.Salva());
    }
    // With printing chosen in the file, request 5 answers 6; under the defaults the same request
    // answers 5.
    EXPECT_EQ(executa(5,
                      [](TFoAssistRelatorios& form) {
                          EXPECT_FALSE(form.Visualizar());
                          duploClique(controle<QTableView>(&form, QStringLiteral("DBGrDeclaracao")), 0);
                      }),
              6);
    EXPECT_EQ(ini(u"Relatorio", u"Impressao"), QStringLiteral("Imprimir"));
    EXPECT_EQ(ini(u"Beneficiarios", u"Ordenacao"), QStringLiteral("CPF"));

    // Neither of these shows a window: a modal one would hang the test.
    EXPECT_EQ(executa(9, nullptr), 8);
    EXPECT_EQ(ini(u"Relatorio", u"Tipo"), QStringLiteral("Gerencial"));
    // The third argument says that a declaration is already open, so request 5 needs no wizard
    // here. Tipo is then rewritten from Gerencial, which proves that this request saved too.
    EXPECT_EQ(executa(5, nullptr, true), 6);
    EXPECT_EQ(ini(u"Relatorio", u"Tipo"), QStringLiteral("ListaBeneficiario"));
}

TEST_F(FoAssistRelatorios, SecondRequestWhileAWizardExistsAnswersZero) {
    catalogo();
    // Starts at -1 so that an action that did not run is not taken for the expected 0.
    int segunda = -1;
    const quint8 r = executa(1, [&](TFoAssistRelatorios& form) {
        QStringList l;
        QString ni;
        segunda =
            NumeroRelatorio(ExecutaAssistenteImpressao(5, false, l, *m_zorv, *m_colecao, QString(), ni));
        form.reject();
    });
    EXPECT_EQ(segunda, 0);
    EXPECT_EQ(r, 0);
    // Once it is gone the next request runs.
    EXPECT_EQ(executa(9, nullptr), 7);
}

TEST_F(FoAssistRelatorios, TypeAheadPositionsTheGridAfterThePause) {
    catalogo();
    qint64 agora = 1000;
    TFoAssistRelatorios& form = abre(5);
    // The form reads this variable as its clock, so the test moves time by hand and waits for
    // nothing.
    form.SetRelogio([&agora] { return agora; });
    auto* grade = controle<QTableView>(&form, QStringLiteral("DBGrDeclaracao"));
    auto* busca = form.findChild<QTimer*>(QStringLiteral("TimerBusca"));
    ASSERT_TRUE(busca);
    struct Caso {
        int de;
        const char* digitado;
        int para;
    };
    // Rows are 0 for 123.456.789-09, 1 for 0001-81 and 2 for 0002-62. The digits 112223330002 fit
    // only row 2; 1122233300 fits rows 1 and 2 and lands on the first; 999 fits none, so the grid
    // stays where it was.
    const Caso casos[] = {{2, "12345678", 0}, {0, "112223330002", 2}, {0, "1122233300", 1}, {1, "999", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        grade->selectRow(c.de);
        grade->setFocus();
        for (const char* t = c.digitado; *t; ++t) {
            QTest::keyClick(grade, *t);
            agora += 50;
        }
        ASSERT_TRUE(busca->isActive()) << "the typed text waits for its pause";
        // The clock stands 50 past the last key, which is within the pause, so this tick must
        // neither move the grid nor lose the typed text. The second tick comes after the pause and
        // moves it.
        dispara(busca);
        EXPECT_EQ(grade->currentIndex().row(), c.de) << "before the pause";
        agora += TBuscaDigitada::PausaMs + 1;
        dispara(busca);
        EXPECT_EQ(grade->currentIndex().row(), c.para);
    }
}

TEST_F(FoAssistRelatorios, FiltersKeepRowsDisableNextAndTellWhyWhenNothingMatches) {
    catalogo();
    struct Caso {
        const char* edit;
        const char* texto;
        int linhas;
        bool avancar;
        const char* mensagem; // nullptr: silent
    };
    // A key that matches nothing keeps the rows of the last text that did. For 2013, the text 201
    // still fits the three rows of 2012, and the final 3 leaves those three on show with Next off.
    // For 1234567891, nine digits had already cut the list to one row, which stays.
    const Caso casos[] = {
        {"edtNome", "D'AVILA", 3, false, "Não consta declaração para este nome/nome empresarial."},
        {"edtNome", "JOS", 1, true, nullptr},
        {"edtCPFCNPJ", "1234567890", 1, true, nullptr}, // the CPF's base and its first check digit
        {"edtCPFCNPJ", "1234567891", 1, false, "Não consta declaração para este CPF/CNPJ."},
        {"edtAnoCalendario", "2013", 3, false, "Não consta declaração para este ano-calendário."},
        {"edtCPFCNPJ", "a1b1", 2, true, nullptr}, // letters do not enter
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        TFoAssistRelatorios& form = abre(1);
        // Clears what earlier turns recorded, so the messages counted below belong to this case.
        hooks().reset();
        auto* edit = controle<TZorvCustomEdit>(&form, QString::fromLatin1(c.edit));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.texto));
        QApplication::processEvents();
        EXPECT_EQ(form.Lista().Quantidade(), c.linhas);
        EXPECT_EQ(botoes(&form).contains(u'N'), c.avancar);
        // Each key that leaves nothing to list tells it again.
        EXPECT_EQ(mensagens().isEmpty(), c.mensagem == nullptr);
        // The expected texts have accents and are read as UTF-8. Several equal messages are
        // accepted, since more than one key may find nothing.
        for (const QString& m : mensagens())
            EXPECT_EQ(m, QString::fromUtf8(c.mensagem));
        if (QString::fromLatin1(c.edit) != QStringLiteral("edtNome")) {
            for (QChar ch : edit->text())
                EXPECT_TRUE(ch.isDigit());
        }
        // The form must go before the next abre replaces the rules it was built on.
        m_form.reset();
    }
    TFoAssistRelatorios& form = abre(1);
    auto* ano = controle<TZorvCustomEdit>(&form, QStringLiteral("edtAnoCalendario"));
    ano->setFocus();
    QTest::keyClicks(ano, QStringLiteral("x2o12"));
    // Letters are dropped one by one and the digits around them stay: x2o12 leaves 2, 1 and 2.
    EXPECT_EQ(ano->text(), QStringLiteral("212"));
}

TEST_F(FoAssistRelatorios, EmptyCatalogueShowsNinetyTwoAndStaysOnTheGrid) {
    TFoAssistRelatorios& form = abre(10);
    EXPECT_EQ(botoes(&form), "C---");
    auto* grade = controle<QTableView>(&form, QStringLiteral("DBGrDeclaracao"));
    // With no rows there is no cell to aim at, so the double click goes to a fixed point inside
    // the viewport.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Nenhuma declaração foi selecionada.")});
    EXPECT_EQ(form.PaginaAtual, 2);
    EXPECT_EQ(form.Motor().GetResultado(), TAssistenteNovo::Resultado::Aberto);
    EXPECT_EQ(botoes(&form), "C---");
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(form.Motor().GetResultado(), TAssistenteNovo::Resultado::Aberto);
}

TEST_F(FoAssistRelatorios, OneBeneficiaryIsChosenOnTheSearchFrame) {
    catalogo();
    const quint8 r = executa(4, [&](TFoAssistRelatorios& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impressão"));
        EXPECT_EQ(form.PaginaAtual, 4);
        EXPECT_EQ(botoes(&form), "C-N-");
        EXPECT_EQ(m_pesquisa->zorvInicializado, m_zorv.get());
        salvaTela(&form, QStringLiteral("TFoAssistRelatorios_4_beneficiario"));
        // The frame has rows to offer but none is selected, so Next tells why it refuses. The test
        // with an empty list expects the same refusal without a message.
        clica(&form, "SpeedBtnNext");
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Nenhum beneficiário foi selecionado.")});
        EXPECT_EQ(form.PaginaAtual, 4);
        m_pesquisa->selecionado = QStringLiteral("123.456.789-09");
        m_pesquisa->aoEscolher(); // a double click on its grid
    });
    EXPECT_EQ(r, 18);
    // The number comes back as the frame gave it, with its punctuation.
    EXPECT_EQ(m_ni, QStringLiteral("123.456.789-09"));
}

TEST_F(FoAssistRelatorios, EmptySearchResultRefusesNextSilently) {
    catalogo();
    TFoAssistRelatorios& form = abre(4);
    m_pesquisa->vazia = true;
    clica(&form, "SpeedBtnNext");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(form.PaginaAtual, 4);
}

TEST_F(FoAssistRelatorios, ReceiptFilesAreChosenInTheGivenFolder) {
    catalogo();
    const QString padrao = folders::savedDeclarationsFolder();
    // The folder must exist, because Next refuses a location that does not.
    ASSERT_TRUE(QDir().mkpath(padrao));
    int buscas = -1;
    const quint8 r = executa(2, [&](TFoAssistRelatorios& form) {
        EXPECT_EQ(form.PaginaAtual, 6);
        EXPECT_EQ(botoes(&form), "C-N-");
        auto* local = controle<QLineEdit>(&form, QStringLiteral("EdArquivo"));
        EXPECT_EQ(local->text(), padrao);
        salvaTela(&form, QStringLiteral("TFoAssistRelatorios_6_local"));

        local->clear();
        // An empty location makes Next ask a question. No keeps the page; Yes, answered further
        // down, fills in the default folder and goes on to the files.
        hooks().answers = {UiHooks::ResultNo};
        clica(&form, "SpeedBtnNext");
        EXPECT_EQ(form.PaginaAtual, 6);
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Procurar Declaração"));

        local->setText(QDir(padrao).filePath(QStringLiteral("nao-existe")));
        clica(&form, "SpeedBtnNext");
        EXPECT_EQ(form.PaginaAtual, 6);
        // Index 1, because the question above was recorded first at index 0.
        EXPECT_EQ(mensagens().value(1), QStringLiteral("Local inválido ou inexistente."));

        hooks().chosenPaths = {QString()}; // the folder dialog cancelled
        clica(&form, "SpeedButton1");
        EXPECT_EQ(local->text(), QDir(padrao).filePath(QStringLiteral("nao-existe")));
        local->clear();
        hooks().answers = {UiHooks::ResultYes};
        clica(&form, "SpeedBtnNext");
        EXPECT_EQ(local->text(), padrao);
        // Stops the action if the files page was not reached, since the steps below select on it.
        ASSERT_EQ(form.PaginaAtual, 3);
        EXPECT_EQ(m_declaracoes->modo, 1);
        EXPECT_TRUE(m_declaracoes->somenteComRecibo);
        EXPECT_EQ(m_declaracoes->pasta, padrao);
        EXPECT_EQ(botoes(&form), "CB--");

        m_declaracoes->Seleciona({QStringLiteral("A.DEC"), QStringLiteral("B.DEC")});
        EXPECT_EQ(botoes(&form), "CBN-");
        salvaTela(&form, QStringLiteral("TFoAssistRelatorios_3_arquivos"));
        m_declaracoes->Seleciona({});
        EXPECT_EQ(botoes(&form), "CB--");
        // With nothing selected Next is off, and Enter must not get past it.
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.PaginaAtual, 3);

        // Back shows the location again without a new search.
        clica(&form, "SpeedBtnPrior");
        EXPECT_EQ(form.PaginaAtual, 6);
        // Read after going back and before Next, so it counts the first search alone.
        buscas = m_declaracoes->buscas;
        clica(&form, "SpeedBtnNext");
        m_declaracoes->Seleciona({QStringLiteral("A.DEC"), QStringLiteral("C.DEC")});
        clica(&form, "SpeedBtnNext");
    });
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(r, 12);
    EXPECT_EQ(m_lista, (QStringList{QDir(padrao).filePath(QStringLiteral("A.DEC")),
                                    QDir(padrao).filePath(QStringLiteral("C.DEC"))}));
    EXPECT_EQ(ini(u"Relatorio", u"Base"), QStringLiteral("Recibo"));
}

TEST_F(FoAssistRelatorios, FolderButtonPutsTheChosenFolder) {
    TFoAssistRelatorios& form = abre(2);
    // Gives the folder dialog its answer in advance, so the click returns without a window to
    // attend.
    hooks().chosenPaths = {QStringLiteral("/media/pendrive")};
    clica(&form, "SpeedButton1");
    EXPECT_EQ(controle<QLineEdit>(&form, QStringLiteral("EdArquivo"))->text(),
              QStringLiteral("/media/pendrive"));
    EXPECT_EQ(hooks().chooserCaptions, QList<QString>{QStringLiteral("Selecione uma Pasta")});
}

} // namespace
