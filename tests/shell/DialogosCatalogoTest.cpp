/*
 * Drives the dialogs that list the catalogue of declarations (initial, open and delete) with real
 * key presses and clicks, and checks what they leave in the current declaration, the catalogue and
 * the data folder. Each test fills the catalogue, registers with `aoAbrirModal` what to do once
 * the window is up, and then calls the function that shows it. That function returns only after
 * the callback has closed the window, so results travel out in captured variables. Message boxes
 * are answered and recorded by the hooks: 6 stands for Yes and 7 for No.
 */
#include "support/PrincipalFixture.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "support/CatalogoListaFixture.h"
#include "model/TErro.h"
#include "shell/ui/TFoAbreDeclaracao.h"
#include "shell/ui/TFoExcluiDeclaracao.h"
#include "shell/ui/TFoInicial.h"
#include "shell/ui/TFoNovidade.h"
#include "shell/ui/TfmSobre.h"
#include "widgets/TZorvButton.h"
#include "widgets/TZorvCustomEdit.h"
#include "shell/ui/TfrmAguarde.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/CoresWindows.h"
#include "widgets/SituacaoDeclaracao.h"
#include "support/ConsultaDeTeste.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// The catalogue keeps only the first 12 digits of a CNPJ, so these two appear there as
// 112223330002 and 223334440001.
const QString kCnpjFilial = QStringLiteral("11222333000262");
const QString kCnpjOutro = QStringLiteral("22333444000181");

// One key event per character, carrying its text.
void digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Qt names letter keys by their upper-case code, so "a" is sent as key 65 with the text
        // "a". A character outside ASCII gets key 0 and is known by its text alone.
        const int tecla = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        // `sendEvent` delivers the key at once, so its effects can be checked as soon as `digita`
        // returns.
        QApplication::sendEvent(w, &ev);
    }
}

void foca(QWidget* w) {
    // The window is activated first, since a widget gets the keyboard focus only in an active
    // window. Processing the events lets the focus change take effect before the caller types.
    w->window()->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void clica(QWidget* janela, const QString& nome) {
    auto* b = controle<TZorvButton>(janela, nome);
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// A click on the row's tick box, where the list's style draws it.
void clicaMarca(QTableView* grade, int linha) {
    // Rebuilds the option that the style needs to place the tick box in the row's first cell, then
    // clicks the centre of the box. Without `HasCheckIndicator` the style would reserve no room
    // for one.
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(grade->model()->index(linha, 0));
    opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa.center());
}

class DialogosCatalogo : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        // The entry points are shared by the whole program and some tests replace them. The copy
        // is taken once the base fixture is ready and put back before it is taken down.
        m_entradasAntes = PontosEntrada();
    }
    void TearDown() override {
        PontosEntrada() = m_entradasAntes;
        PrincipalFixture::TearDown();
    }
    TZorv& zorv() { return principal().GetDeclaracao(); }
    TColecaoZorv& colecao() { return principal().GetColecaoZorv(); }
    QList<QVariantList> catalogo() {
        // Reads the catalogue file itself rather than the collection in memory, so a check sees
        // what was really stored. The order by number makes the result comparable.
        return linhasDoBanco(TServicoBancos::CaminhoCatalogo(),
                             QStringLiteral("select NR_PF_PJ, AN_RETENCA from ZORVS order by NR_PF_PJ"));
    }
    TPontosEntrada m_entradasAntes;
};

// ---- Status pictures ----------------------------------------------------------------------------

// Each status picture stands out on both row colours and on the selected row,
// and the lists name them in a legend.
TEST_F(DialogosCatalogo, FigurasDeSituacaoSeLeemEmQualquerLinhaETemLegenda) {
    const QColor fundos[] = {TListaDeclaracoes::CorLinha(0), TListaDeclaracoes::CorLinha(1),
                             CorWindows(0xC08F63)};
    for (const int situacao : {1, 2}) {
        for (const QColor& fundo : fundos) {
            QImage imagem(20, 20, QImage::Format_RGB32);
            imagem.fill(fundo);
            // The painter has to be ended before the pixels are read.
            QPainter p(&imagem);
            DesenhaSituacaoDeclaracao(&p, imagem.rect(), situacao);
            p.end();
            // Counts the pixels whose grey value differs from the row's by at least 90; on a white
            // row (255) that means 165 or darker. Of the 400 pixels at least 20 must stand out.
            int destacados = 0;
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = 0; x < imagem.width(); ++x)
                    destacados += qAbs(qGray(imagem.pixel(x, y)) - qGray(fundo.rgb())) >= 90;
            EXPECT_GE(destacados, 20) << situacao << " on " << fundo.name().toStdString();
        }
    }

    insereLinhaCatalogo(QStringLiteral("1"), QStringLiteral("111444777"), QStringLiteral("2012"),
                        QStringLiteral("GRAVADA"), 1);
    insereLinhaCatalogo(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("2012"),
                        QStringLiteral("TRANSMITIDA"), 2);
    QStringList legenda;
    aoAbrirModal([&legenda](QWidget* w) {
        // The labels are collected in the order of this list, not by their place in the window.
        // Hidden or absent ones are left out, so the comparison below fails if a legend entry is
        // not shown.
        for (const char* nome : {"imgGravada", "Label1", "imgTransmitida", "lbl1"}) {
            auto* rotulo = w->findChild<QLabel*>(QString::fromLatin1(nome));
            if (rotulo && rotulo->isVisible())
                legenda << (rotulo->pixmap().isNull() ? rotulo->text() : QStringLiteral("[figura]"));
        }
        salvaTela(w, QStringLiteral("FoAbreDeclaracao-situacoes"));
        clica(w, QStringLiteral("bbCancel"));
    });
    EXPECT_FALSE(ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração")));
    EXPECT_EQ(legenda, (QStringList{"[figura]", "Gravada", "[figura]", "Transmitida"}));
}

// ---- Initial dialog ---------------------------------------------------------------------------

TEST_F(DialogosCatalogo, InicialVazioOfereceNova) {
    // Shows that the callback ran; if no window opened, the checks inside it would be passed over
    // in silence.
    bool visto = false;
    aoAbrirModal([&](QWidget* w) {
        visto = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("FoInicial"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Zorv 2013"));
        auto* nova = controle<QRadioButton>(w, QStringLiteral("RbNova"));
        auto* abrir = controle<QRadioButton>(w, QStringLiteral("RbAbrir"));
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
        // The pointer is tested first, so a missing control fails the check instead of crashing
        // the test.
        EXPECT_TRUE(nova && nova->isChecked());
        EXPECT_TRUE(abrir && !abrir->isEnabled() && !abrir->isChecked());
        EXPECT_TRUE(grade && !grade->isEnabled());
        EXPECT_TRUE(controle<QWidget>(w, QStringLiteral("OKBtn"))->isVisible());
        // The three filter boxes alike, each framed.
        for (const char* filtro : {"edtCPFCNPJ", "edtNome", "edtAnoCalendario"})
            EXPECT_TRUE(controle<QLineEdit>(w, QString::fromLatin1(filtro))->hasFrame()) << filtro;
        salvaTela(w, QStringLiteral("FoInicial-vazio"));
        // A second call while it is open answers at once.
        EXPECT_FALSE(ExibeInicial(zorv(), colecao()));
        clica(w, QStringLiteral("CancelBtn"));
    });
    EXPECT_FALSE(ExibeInicial(zorv(), colecao()));
    EXPECT_TRUE(visto);
}

// Picks the second row instead of the preselected first one and checks that the declaration loaded
// is that row's, with its year and a key.
TEST_F(DialogosCatalogo, InicialAbreALinhaAtual) {
    inclui(kCpfTitulo);
    inclui(kCnpjShell, QStringLiteral("2011"));
    bool aguardeVisto = false;
    aoAbrirModal([&](QWidget* w) {
        EXPECT_TRUE(controle<QRadioButton>(w, QStringLiteral("RbAbrir"))->isChecked());
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
        ASSERT_TRUE(grade);
        EXPECT_TRUE(grade->isEnabled());
        EXPECT_EQ(grade->currentIndex().row(), 0);
        salvaTela(w, QStringLiteral("FoInicial"));
        // The CPF comes first in the list, so row 1 is the company declaration of 2011.
        grade->setCurrentIndex(grade->model()->index(1, 1));
        clica(w, QStringLiteral("OKBtn"));
        // The waiting window must be up as soon as OK has been handled, and gone once
        // `ExibeInicial` has returned.
        aguardeVisto = JanelaAguarde() != nullptr;
    });
    ASSERT_TRUE(ExibeInicial(zorv(), colecao()));
    EXPECT_TRUE(aguardeVisto);
    EXPECT_EQ(JanelaAguarde(), nullptr);
    EXPECT_EQ(zorv().GetContribuinte().GetNi(), kCnpjShell);
    EXPECT_EQ(zorv().GetAnoCalendario(), QStringLiteral("2011"));
    EXPECT_FALSE(zorv().GetZorvDk().isEmpty());
}

// The decision for the initial dialog: a refused stored number keeps it open.
TEST_F(DialogosCatalogo, NumeroRecusadoMantemDialogos) {
    insereLinhaCatalogo(QStringLiteral("1"), QStringLiteral("000000000"), QStringLiteral("2012"),
                        QStringLiteral("ZERADO"));
    // Both dialogs go through the same steps; only the names of their buttons differ.
    for (const bool inicial : {true, false}) {
        SCOPED_TRACE(inicial ? "inicial" : "abrir");
        // Clears the messages of the previous round, so that the count of one below concerns this
        // dialog alone.
        hooks().reset();
        aoAbrirModal([&](QWidget* w) {
            clica(w, inicial ? QStringLiteral("OKBtn") : QStringLiteral("bbOK"));
            EXPECT_EQ(hooks().messages.size(), 1);
            EXPECT_EQ(hooks().messages.value(0).caption, QStringLiteral("Erro"));
            // The refused number leaves the window open and no waiting window behind. The Cancel
            // click that follows is what ends the call.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(JanelaAguarde(), nullptr);
            clica(w, inicial ? QStringLiteral("CancelBtn") : QStringLiteral("bbCancel"));
        });
        const bool r = inicial ? ExibeInicial(zorv(), colecao())
                               : ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração"));
        EXPECT_FALSE(r);
        // A refused row must leave no trace in the current declaration, neither its number nor a
        // key.
        EXPECT_TRUE(zorv().GetContribuinte().GetNi().isEmpty());
        EXPECT_TRUE(zorv().GetZorvDk().isEmpty());
    }
}

// Follows the import choice of the initial dialog through replaced entry points. Each one notes
// its name in `vistas`, so the test checks which steps ran and also their order.
TEST_F(DialogosCatalogo, InicialImportacao) {
    struct Caso {
        bool importou;
        bool relatorio;
        bool impressora;
        QStringList chamadas;
        QStringList mensagens;
        bool resultado;
    };
    // An import given up still releases the data file but opens nothing. A finished one makes its
    // report before the release and then opens the list. With no printer installed, a message
    // takes the place of the report.
    const QList<Caso> casos = {
        {false, false, true, {"Importa", "Libera"}, {}, false},
        {true,
         true,
         true,
         {"Importa", "Relatorio", "Libera", "Abrir:Importação - Abrir Declaração"},
         {},
         true},
        {true,
         true,
         false,
         {"Importa", "Libera", "Abrir:Importação - Abrir Declaração"},
         {TErro::FormataMensagem(Msg::SemImpressoraInstalada, {})},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chamadas.join(u',').toStdString());
        hooks().reset();
        QStringList vistas;
        auto& e = PontosEntrada();
        // Takes the place of the import wizard: it stores one declaration, says through
        // `relatorio` whether there are errors to report, and returns whether the import was
        // finished.
        e.ExecutaAssistenteImportacao = [&](QString&, TColecaoZorv&, bool& relatorio, int&, TFimImportacao&) {
            vistas << QStringLiteral("Importa");
            // What the import writes must be seen by the catalogue afterwards.
            inclui(kCnpjOutro);
            relatorio = c.relatorio;
            return c.importou;
        };
        e.LiberaArquivoDados = [&] { vistas << QStringLiteral("Libera"); };
        e.RelatorioErrosImportacao = [&](bool, const TFimImportacao&) {
            vistas << QStringLiteral("Relatorio");
        };
        impressora->existe = c.impressora;
        e.Impressora = impressora;
        e.ExibeAbreDeclaracao = [&](TZorv& z, TColecaoZorv& col, const QString& titulo) {
            vistas << QStringLiteral("Abrir:") + titulo;
            // This callback belongs to the second window, so it is registered only now, right
            // before that window opens.
            aoAbrirModal([&](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), titulo);
                salvaTela(w, QStringLiteral("FoAbreDeclaracao-importacao"));
                clica(w, QStringLiteral("bbOK"));
            });
            // This calls the real function, not the replaced entry of the same name, so the lambda
            // does not call itself.
            return ExibeAbreDeclaracao(z, col, titulo);
        };
        aoAbrirModal([&](QWidget* w) {
            controle<QRadioButton>(w, QStringLiteral("RbImporta"))->setChecked(true);
            EXPECT_FALSE(controle<QTableView>(w, QStringLiteral("DBGrContribu"))->isEnabled());
            clica(w, QStringLiteral("OKBtn"));
        });
        const int antes = colecao().Quantidade();
        EXPECT_EQ(ExibeInicial(zorv(), colecao()), c.resultado);
        EXPECT_EQ(vistas, c.chamadas);
        EXPECT_EQ(mensagensMostradas(), c.mensagens);
        // The new declaration is counted even in the case where the import was given up.
        EXPECT_EQ(colecao().Quantidade(), antes + 1);
        // Brings the next case back to an empty catalogue: the open declaration is closed, the
        // rows are deleted in the file, and the collection is read again because it would not see
        // that change by itself.
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        executaComandos(TServicoBancos::CaminhoCatalogo(), {QStringLiteral("delete from ZORVS")});
        colecao().Atualiza();
    }
}

// ---- Open dialog ------------------------------------------------------------------------------

TEST_F(DialogosCatalogo, AbrirLinhaPfTomaDigitosDeCpf) {
    inclui(kCnpjShell);
    inclui(kCpfTitulo);
    // A kind left from a company declaration must not give the CPF base CNPJ digits.
    zorv().GetContribuinte().SetTipo(2);
    aoAbrirModal([&](QWidget* w) {
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
        ASSERT_TRUE(grade);
        // The CPF was stored last but is listed first, so the rows do not follow the order of
        // entry. The stored base 111444777 is shown with its check digits 35.
        EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("111.444.777-35"));
        salvaTela(w, QStringLiteral("FoAbreDeclaracao"));
        foca(grade);
        // Return in the list accepts the current row just as the OK button would.
        QTest::keyClick(grade, Qt::Key_Return);
    });
    ASSERT_TRUE(ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração")));
    EXPECT_EQ(zorv().GetContribuinte().GetNi(), kCpfTitulo);
    EXPECT_FALSE(zorv().GetZorvDk().isEmpty());
    FechaAguarde();
}

TEST_F(DialogosCatalogo, AbrirBuscaDigitadaEEsc) {
    inclui(kCpfTitulo);
    inclui(kCnpjShell);
    inclui(kCnpjOutro, QStringLiteral("2011"));
    // The dialog takes its time from this variable, so the typing pause is tested without waiting
    // for it.
    qint64 agora = 0;
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TFormListaDeclaracoes*>(w);
        ASSERT_TRUE(dialogo);
        dialogo->SetRelogio([&agora] { return agora; });
        auto* ano = controle<TZorvCustomEdit>(w, QStringLiteral("edtAnoCalendario"));
        foca(ano);
        // "2" filters the years and feeds the type-ahead: no CPF base starts
        // with it, the CNPJ 22.333.444/0001-05 does.
        digita(ano, QStringLiteral("2"));
        // All three stay, since both 2011 and 2012 begin with "2".
        EXPECT_EQ(dialogo->Lista().Quantidade(), 3);
        EXPECT_EQ(dialogo->LinhaAtual(), 0);
        auto* busca = dialogo->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_TRUE(busca);
        EXPECT_TRUE(busca->isActive()) << "the typed text waits for its pause";
        // Half a second after the key the search must still hold back; at 900 ms in all it runs
        // and jumps to the third row, the one whose number begins with 2. `dispara` triggers the
        // timer by hand.
        agora += 500;
        dispara(busca);
        EXPECT_EQ(dialogo->LinhaAtual(), 0);
        agora += 400;
        dispara(busca);
        EXPECT_EQ(dialogo->LinhaAtual(), 2);
        QTest::keyClick(ano, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração")));
    EXPECT_TRUE(zorv().GetContribuinte().GetNi().isEmpty());
}

TEST_F(DialogosCatalogo, FiltroDigitadoSemResultado) {
    inclui(kCpfTitulo);
    inclui(kCnpjShell);
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TFormListaDeclaracoes*>(w);
        auto* ni = controle<TZorvCustomEdit>(w, QStringLiteral("edtCPFCNPJ"));
        foca(ni);
        // Nine digits make the base of a CPF and already narrow the list to its one declaration.
        digita(ni, QStringLiteral("111444777"));
        EXPECT_EQ(dialogo->Lista().Quantidade(), 1);
        // The right tenth digit keeps the list of the base.
        digita(ni, QStringLiteral("3"));
        EXPECT_EQ(dialogo->Lista().Quantidade(), 1);
        EXPECT_TRUE(dialogo->OkHabilitado());
        EXPECT_TRUE(hooks().messages.isEmpty());
        // A wrong eleventh one matches nothing: the list of the base comes back.
        digita(ni, QStringLiteral("6"));
        // The full number would need a final 5. After the wrong 6 the row is still listed, but OK
        // is disabled, so a number that does not match cannot open it.
        EXPECT_EQ(dialogo->Lista().Quantidade(), 1);
        EXPECT_EQ(dialogo->Lista().Filtro().Ni, QStringLiteral("111444777"));
        EXPECT_FALSE(dialogo->OkHabilitado());
        EXPECT_EQ(mensagensMostradas(),
                  QStringList{QStringLiteral("Não consta declaração para este CPF/CNPJ.")});
        // Letters never reach the number filter.
        digita(ni, QStringLiteral("a"));
        // The typed text keeps the wrong digit; only the filter has gone back to the nine digits.
        EXPECT_EQ(ni->text(), QStringLiteral("11144477736"));
        dialogo->reject();
    });
    EXPECT_FALSE(ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração")));
}

// ---- Delete dialog ----------------------------------------------------------------------------

TEST_F(DialogosCatalogo, ExcluiMarcadasMesmoComFalha) {
    // Four declarations are stored, three are ticked, and one of those cannot be deleted. The
    // other two must go all the same, with a single message naming the one that failed.
    inclui(kCpfTitulo);
    inclui(kCnpjShell);
    inclui(kCnpjFilial);
    inclui(kCnpjOutro);
    // A folder where the file should be: it cannot be removed.
    const QString arquivo =
        QDir(folders::dataFolder())
            .filePath(QStringLiteral("ZORV2013") + kCnpjFilial + QStringLiteral("2012.FDB"));
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(QDir().mkpath(arquivo));
    hooks().answers = {6};
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TFormListaDeclaracoes*>(w);
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
        ASSERT_TRUE(dialogo && grade);
        EXPECT_FALSE(dialogo->OkHabilitado());
        // The rows follow the number: the CPF, the two CNPJs that begin with 11222333, and last
        // the one beginning with 22. Ticking 2, 0 and 1 leaves only the last, and shows that the
        // order of the clicks does not matter.
        clicaMarca(grade, 2);
        EXPECT_TRUE(dialogo->OkHabilitado());
        clicaMarca(grade, 0);
        clicaMarca(grade, 1);
        EXPECT_EQ(dialogo->Lista().QuantidadeMarcada(), 3);
        salvaTela(w, QStringLiteral("FoExcluiDeclaracao"));
        clica(w, QStringLiteral("btnOk"));
    });
    ExibeExcluiDeclaracao(colecao());
    // Stops the test before the messages are read by index; the exact count is checked afterwards.
    ASSERT_GE(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Deseja excluir as 3 declarações?"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages[1].text, TErro::FormataMensagem(Msg::NaoFoiPossivelExcluirDeclaracao,
                                                               QStringLiteral("11.222.333/0002-62")));
    // The declaration whose file could not be removed keeps its catalogue row too, beside the one
    // that was never ticked.
    EXPECT_EQ(catalogo(), (QList<QVariantList>{{QStringLiteral("112223330002"), QStringLiteral("2012")},
                                               {QStringLiteral("223334440001"), QStringLiteral("2012")}}));
    // No type filter is given, so folders are listed as well, and the one standing in for the file
    // shows up here. The digit in the pattern leaves out files whose name does not go on with a
    // number.
    const QStringList restam = QDir(folders::dataFolder()).entryList({QStringLiteral("ZORV2013[0-9]*.FDB")});
    EXPECT_EQ(restam, (QStringList{QStringLiteral("ZORV2013112223330002622012.FDB"),
                                   QStringLiteral("ZORV2013223334440001812012.FDB")}));
}

// Typing in a filter must drop the ticks, so that no row is deleted which the user no longer sees.
// The second part ticks a row again and answers No, after which both declarations must still be
// there.
TEST_F(DialogosCatalogo, ExcluiRecusadaEFiltroLimpaMarcas) {
    inclui(kCpfTitulo);
    inclui(kCnpjShell);
    hooks().answers = {7};
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TFormListaDeclaracoes*>(w);
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
        ASSERT_TRUE(dialogo && grade);
        clicaMarca(grade, 1);
        EXPECT_TRUE(dialogo->OkHabilitado());
        auto* nome = controle<TZorvCustomEdit>(w, QStringLiteral("edtNome"));
        foca(nome);
        digita(nome, QStringLiteral("E"));
        EXPECT_EQ(dialogo->Lista().QuantidadeMarcada(), 0);
        EXPECT_FALSE(dialogo->OkHabilitado());
        // OK with nothing ticked does nothing.
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(hooks().messages.isEmpty());
        clicaMarca(grade, 0);
        clica(w, QStringLiteral("btnOk"));
    });
    ExibeExcluiDeclaracao(colecao());
    // With a single row ticked the question names no number, unlike the "3 declarações" of
    // several.
    EXPECT_EQ(mensagensMostradas(), QStringList{QStringLiteral("Deseja excluir a declaração selecionada?")});
    EXPECT_EQ(catalogo().size(), 2);
}

// ---- Windows that open once ---------------------------------------------------------------------

// A second open while the window is up answers at once: no second window, the first stays in front.
TEST_F(DialogosCatalogo, SegundaAberturaNaoAbreOutraJanela) {
    inclui(kCpfTitulo);
    struct Caso {
        // The name includes the namespace, because `inherits` compares it with the full class
        // name.
        const char* classe;
        std::function<void()> abre;
    };
    const Caso casos[] = {
        {"zorv::TFoAbreDeclaracao",
         [this] { ExibeAbreDeclaracao(zorv(), colecao(), QStringLiteral("Abrir declaração")); }},
        {"zorv::TFoExcluiDeclaracao", [this] { ExibeExcluiDeclaracao(colecao()); }},
        {"zorv::TFoNovidade", [] { ExibeNovidades(); }},
        {"zorv::TfmSobre", [] { ExibeSobre(QStringLiteral("Versão 1.3")); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.classe);
        bool vista = false;
        // The timer's function holds its own share of the counter, so the number stays valid for
        // as long as either of them needs it.
        auto segundas = std::make_shared<int>(0);
        aoAbrirModal([&](QWidget* primeira) {
            vista = true;
            // Being a child of the first window, the timer ends with it and cannot run on into the
            // next case.
            EXPECT_TRUE(primeira->inherits(caso.classe)) << primeira->metaObject()->className();
            // A second window would hold the call in its own loop: it is counted and closed.
            auto* vigia = new QTimer(primeira);
            QObject::connect(vigia, &QTimer::timeout, [primeira, segundas, classe = caso.classe] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != primeira && modal->inherits(classe)) {
                    ++*segundas;
                    modal->close();
                }
            });
            // Timers keep firing inside a nested event loop, so the watcher would still run if a
            // second window held up the call below, and the test would fail instead of hanging.
            vigia->start(10);
            caso.abre();
            EXPECT_EQ(*segundas, 0);
            // The first window must still be the active one; closing it then ends the outer call.
            EXPECT_EQ(QApplication::activeModalWidget(), primeira);
            primeira->close();
        });
        caso.abre();
        EXPECT_TRUE(vista);
    }
}

} // namespace
