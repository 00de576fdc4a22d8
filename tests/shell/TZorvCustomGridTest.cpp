/*
 * Tests an editable grid through a small subclass that keeps its cell texts in a map and counts
 * the writes. A helper window places the grid between two line edits, so that a test can see the
 * focus enter and leave by keyboard. Tests move the cursor, send keys, pasted text or dropped
 * data, and then check the cursor, the open editor, the focus and what reached the map. Typing
 * opens an editor over the cell, which becomes the focus widget; the text reaches the map when
 * that edit is confirmed.
 */
#include "widgets/TZorvCustomGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/TZorvInplaceEditMonetario.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

/// Columns 1-2 of rows 1-12 editable amounts; column 0 and row 0 titles.
class GridDeTeste : public TZorvCustomGrid {
public:
    // The member initialisers below run before this body, so any override called from these
    // setters finds its flags and its map ready. The counts include the title row and column: 3 x
    // 13 leaves 2 x 12 value cells.
    explicit GridDeTeste(QWidget* pai, bool monetario = true) : TZorvCustomGrid(pai) {
        SetEdicaoMonetaria(monetario);
        SetColCount(3);
        SetRowCount(13);
        EditLimit = 13;
    }
    // The flags are read at each call, so a test can change them on a finished grid. The base
    // class still has its say, so they can only narrow what is editable.
    bool CelulaEditavel(int c, int l) const override {
        return Editaveis && l <= UltimaLinhaEditavel && TZorvCustomGrid::CelulaEditavel(c, l);
    }
    QString GetTextoCelula(int c, int l) const override {
        if (l == 0)
            return c == 0 ? QStringLiteral("Mês") : QStringLiteral("Valor\r%1").arg(c);
        if (c == 0)
            return l == 12 ? QStringLiteral("Totais") : QStringLiteral("Linha %1").arg(l);
        // find is used because operator[] would insert an entry and cannot be called on a const
        // map. The "F:" marks painted text, so a test can tell it from the edit text; a cell never
        // written shows "0,00" without the mark.
        const auto i = Textos.find({c, l});
        return i == Textos.end() ? QStringLiteral("0,00") : QStringLiteral("F:") + i->second;
    }
    QString GetTextoEdicao(int c, int l) const override {
        const auto i = Textos.find({c, l});
        return i == Textos.end() ? QStringLiteral("0,00") : i->second;
    }
    void SetTextoCelula(int c, int l, const QString& t) override {
        // Counts each call, also one that stores the same text again, so a needless second write
        // shows up in Gravacoes.
        Textos[{c, l}] = t;
        ++Gravacoes;
    }
    bool Editaveis = true;
    // Rows after it read-only, as the months after an event month.
    int UltimaLinhaEditavel = 12;
    std::map<std::pair<int, int>, QString> Textos;
    int Gravacoes = 0;
};

// The three controls are created in the order in which Tab visits them. They are children of
// janela and die with it, so the raw pointers are valid for as long as this object lives.
struct Janela {
    Janela(bool monetario = true) {
        janela = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(janela.get());
        antes = new QLineEdit(janela.get());
        grid = new GridDeTeste(janela.get(), monetario);
        depois = new QLineEdit(janela.get());
        l->addWidget(antes);
        l->addWidget(grid);
        l->addWidget(depois);
        janela->resize(400, 420);
        janela->show();
        janela->activateWindow();
        // ASSERT_TRUE cannot be used in a constructor, so a window that does not become active is
        // reported here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        grid->setFocus();
        // Done after setFocus, because gaining the focus can itself move the cursor.
        grid->SelecionaCelula(1, 1);
    }
    // x is the column and y the row, the reverse of the order that model()->index takes.
    QPoint Cursor() const { return {grid->Col(), grid->Row()}; }
    std::unique_ptr<QWidget> janela;
    QLineEdit* antes;
    GridDeTeste* grid;
    QLineEdit* depois;
};

TEST(TZorvCustomGrid, ModeloPassaNoTester) {
    Janela j;
    // In Fatal mode the tester aborts the program as soon as the model breaks its contract, so
    // growing and repainting the grid below is already a test in itself.
    QAbstractItemModelTester tester(j.grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    j.grid->SetRowCount(15);
    j.grid->SetColCount(5);
    j.grid->RepintaCelula(2, 3);
    j.grid->Atualiza();
    EXPECT_EQ(j.grid->model()->rowCount(), 15);
    EXPECT_EQ(j.grid->model()->columnCount(), 5);
}

TEST(TZorvCustomGrid, SetasDaoAVoltaNaArea) {
    Janela j;
    struct {
        QPoint de;
        Qt::Key tecla;
        QPoint para;
    } casos[] = {
        {{2, 12}, Qt::Key_Right, {1, 1}}, {{1, 1}, Qt::Key_Left, {2, 12}},  {{1, 12}, Qt::Key_Down, {2, 1}},
        {{1, 1}, Qt::Key_Up, {2, 12}},    {{1, 3}, Qt::Key_Return, {2, 3}},
    };
    // Right and Left walk along the rows and Down and Up along the columns, and both wrap round
    // the value cells: Down from (1,12) goes to the top of column 2, and Up from (1,1) to the
    // bottom of column 2. Enter moves as Right does.
    for (const auto& c : casos) {
        j.grid->SelecionaCelula(c.de.x(), c.de.y());
        QTest::keyClick(j.grid, c.tecla);
        EXPECT_EQ(j.Cursor(), c.para) << c.de.x() << "," << c.de.y() << " key " << c.tecla;
    }
    j.grid->SelecionaCelula(2, 5);
    // With no editable cell there is nowhere to go, so each key must leave the cursor where it is.
    j.grid->Editaveis = false;
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab}) {
        QTest::keyClick(j.grid, k);
        EXPECT_EQ(j.Cursor(), QPoint(2, 5));
    }
}

TEST(TZorvCustomGrid, TabSaiDoGridNasPontas) {
    Janela j;
    j.grid->SelecionaCelula(1, 5);
    // Inside the area Tab moves one cell and the grid keeps the focus; the last cell, (2,12), is
    // where it lets go.
    QTest::keyClick(j.grid, Qt::Key_Tab);
    EXPECT_EQ(j.Cursor(), QPoint(2, 5));
    EXPECT_TRUE(j.grid->hasFocus());
    j.grid->SelecionaCelula(2, 12);
    QTest::keyClick(j.grid, Qt::Key_Tab);
    EXPECT_TRUE(j.depois->hasFocus());
    // Leaving put the cursor back on the first cell.
    EXPECT_EQ(j.Cursor(), QPoint(1, 1));

    j.grid->setFocus();
    j.grid->SelecionaCelula(1, 1);
    // Shift+Tab on the first cell leaves backwards, to the control before the grid.
    QTest::keyClick(j.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(j.antes->hasFocus());
}

// Reached by Tab or Shift+Tab with no cell, or with the cursor on a title, the
// grid stands on its first value cell and what is typed goes there; a click
// keeps the cell it chose.
TEST(TZorvCustomGrid, FocoPeloTecladoNaPrimeiraCelulaDeValor) {
    const struct {
        const char* nome;
        bool deAntes;  // Tab from the edit before, else Shift+Tab from the one after
        QPoint cursor; // (-1,-1): no cell
    } casos[] = {
        {"Tab sem celula", true, {-1, -1}},
        {"Shift+Tab sem celula", false, {-1, -1}},
        {"Tab sobre o titulo", true, {0, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        QLineEdit* origem = c.deAntes ? j.antes : j.depois;
        origem->setFocus();
        // Leaving put the cursor on the first cell; set the case's cursor now.
        j.grid->setCurrentIndex(j.grid->model()->index(c.cursor.y(), c.cursor.x()));
        ASSERT_EQ(j.Cursor(), c.cursor);
        QTest::keyClick(origem, c.deAntes ? Qt::Key_Tab : Qt::Key_Backtab,
                        c.deAntes ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_TRUE(j.grid->hasFocus());
        EXPECT_EQ(j.Cursor(), QPoint(1, 1));
        // The first key goes to the grid and opens the editor. Enter is then sent to whatever has
        // the focus, so that the editor gets it and stores the value.
        QTest::keyClicks(j.grid, QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(j.grid->Textos[std::make_pair(1, 1)], QStringLiteral("5"));
    }
    Janela j;
    j.antes->setFocus();
    j.grid->SelecionaCelula(2, 7);
    // Only the reason for the focus differs from the cases above: with a mouse reason the cursor
    // stays on (2,7).
    j.grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(j.Cursor(), QPoint(2, 7));
}

TEST(TZorvCustomGrid, EnterNaUltimaCelulaDaAVoltaEAvisaUmaVez) {
    Janela j;
    int avisos = 0;
    j.grid->OnPressEnter = [&] {
        ++avisos;
        return true;
    };
    j.grid->SelecionaCelula(2, 12);
    QTest::keyClick(j.grid, Qt::Key_Return);
    EXPECT_EQ(j.Cursor(), QPoint(1, 1));
    EXPECT_EQ(avisos, 1);
    // This Enter starts from (1,1), not from the last cell, so it must not call the event again.
    QTest::keyClick(j.grid, Qt::Key_Return);
    EXPECT_EQ(avisos, 1);
}

// Enter past the last cell the cursor can reach never goes round into the
// first one: the grid's own Enter event runs (the cursor staying put when it
// did not go on), or without one the grid is left as Tab leaves it; read-only
// rows at the end move the last cell up, for Tab too.
TEST(TZorvCustomGrid, EnterNoFimNaoDaAVolta) {
    enum class Evento { Nenhum, Segue, Recusa };
    const struct {
        const char* nome;
        Evento evento;
        int ultimaLinha;
        Qt::Key tecla;
        bool saiu;     // the focus went on to the next control
        QPoint cursor; // where the cursor is then
        int avisos;
    } casos[] = {
        {"Enter sem evento", Evento::Nenhum, 12, Qt::Key_Return, true, {1, 1}, 0},
        {"Enter com evento que segue", Evento::Segue, 12, Qt::Key_Return, false, {1, 1}, 1},
        {"Enter com evento recusado", Evento::Recusa, 12, Qt::Key_Return, false, {2, 12}, 1},
        {"Enter no ultimo mes editavel", Evento::Nenhum, 6, Qt::Key_Return, true, {1, 1}, 0},
        {"Tab no ultimo mes editavel", Evento::Nenhum, 6, Qt::Key_Tab, true, {1, 1}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        // Set before the cursor is placed: with 6 here, (2,6) becomes the last cell the cursor can
        // reach, although the grid still has 13 rows.
        j.grid->UltimaLinhaEditavel = c.ultimaLinha;
        int avisos = 0;
        // With Evento::Nenhum the callback stays empty, which is the case where Enter must leave
        // the grid as Tab does.
        if (c.evento != Evento::Nenhum)
            j.grid->OnPressEnter = [&] {
                ++avisos;
                return c.evento == Evento::Segue;
            };
        j.grid->SelecionaCelula(2, c.ultimaLinha);
        QTest::keyClick(j.grid, c.tecla);
        EXPECT_EQ(j.depois->hasFocus(), c.saiu);
        EXPECT_EQ(j.Cursor(), c.cursor);
        EXPECT_EQ(avisos, c.avisos);
        // What is typed next goes where the focus is, never into January
        // (an event that went on took the focus away itself).
        if (c.evento == Evento::Segue)
            continue;
        // Tab would confirm an editor opened by the "7", so a value typed into the wrong cell
        // would reach the map.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // count is used because Textos[{1, 1}] would itself create the entry being looked for.
        EXPECT_EQ(j.grid->Textos.count({1, 1}), 0u);
    }
}

TEST(TZorvCustomGrid, CopiaTextoPintadoOuTextoDeEdicao) {
    Janela j;
    // Written straight into the map, so Gravacoes does not change.
    j.grid->Textos[{1, 2}] = "1234,50";
    j.grid->SelecionaCelula(1, 2);
    QTest::keyClick(j.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1234,50");
    // An editable cell copies its edit text; once the grid is read-only the same keys copy the
    // painted text, with its "F:".
    j.grid->SetReadOnly(true);
    QTest::keyClick(j.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "F:1234,50");
}

void Digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // The target is looked up again for each character, since the first one may open an editor
        // that takes the focus. The events carry text but key code 0, so a widget has only the
        // text to go by.
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &k);
    }
}

TEST(TZorvCustomGrid, SegundaDecimalGravaEAvanca) {
    Janela j;
    j.grid->SelecionaCelula(1, 3);
    // The letter is dropped and the point becomes a comma, so five characters leave "10,5". With a
    // single decimal the edit stays open and nothing is stored.
    Digita(j.grid, "1a0.5");
    ASSERT_NE(j.grid->EditorAberto(), nullptr);
    EXPECT_EQ(j.grid->EditorAberto()->text(), "10,5");
    EXPECT_EQ(j.grid->Gravacoes, 0);
    // The second decimal completes the amount: it is stored without Enter and the cursor goes on
    // from (1,3) to (2,3).
    Digita(j.grid, "0");
    QApplication::processEvents();
    EXPECT_EQ(j.grid->Textos[std::make_pair(1, 3)], "10,50");
    EXPECT_EQ(j.Cursor(), QPoint(2, 3));
    EXPECT_EQ(j.grid->EditorAberto(), nullptr);
    zorv::test::salvaTela(j.janela.get(), "TZorvCustomGrid_apos_edicao");
}

TEST(TZorvCustomGrid, EscDescartaEnterGravaSemFiltroNaColagem) {
    Janela j;
    j.grid->SelecionaCelula(2, 4);
    Digita(j.grid, "77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Runs whatever closing the editor left in the event queue before the checks look at the
    // result.
    QApplication::processEvents();
    EXPECT_EQ(j.grid->Gravacoes, 0);

    QApplication::clipboard()->setText("12a");
    // Pasting opens the editor as typing does, but without the filter on typed characters: the "a"
    // that typing drops stays in.
    QTest::keyClick(j.grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(j.grid->EditorAberto(), nullptr);
    EXPECT_EQ(j.grid->EditorAberto()->text(), "12a");
    QApplication::clipboard()->setText("Łódź");
    QTest::keyClick(j.grid->EditorAberto(), Qt::Key_V, Qt::ControlModifier);
    // This paste is refused whole, with no part of it kept, and the earlier text stays.
    EXPECT_EQ(j.grid->EditorAberto()->text(), "12a");
    QTest::keyClick(j.grid->EditorAberto(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(j.grid->Textos[std::make_pair(2, 4)], "12a");
    // (2,4) is the last value column, so after storing, Enter goes on to the first one of the next
    // row.
    EXPECT_EQ(j.Cursor(), QPoint(1, 5));
}

TEST(TZorvCustomGrid, SomenteLeituraNaoAbreEditor) {
    Janela j;
    j.grid->SetReadOnly(true);
    Digita(j.grid, "5");
    EXPECT_EQ(j.grid->EditorAberto(), nullptr);
    QApplication::clipboard()->setText("12");
    // Paste is tried as well as typing because both can open an editor, and read-only has to stop
    // both.
    QTest::keyClick(j.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j.grid->EditorAberto(), nullptr);
    EXPECT_EQ(j.grid->Gravacoes, 0);
}

TEST(TZorvCustomGrid, ConfirmaValorFechaOEditorEGrava) {
    Janela j;
    j.grid->SelecionaCelula(1, 2);
    Digita(j.grid, "3");
    EXPECT_TRUE(j.grid->ConfirmaValor());
    EXPECT_EQ(j.grid->Textos[std::make_pair(1, 2)], "3");
    // With no editor open it still returns true but stores nothing, so the count remains 1.
    EXPECT_TRUE(j.grid->ConfirmaValor());
    EXPECT_EQ(j.grid->Gravacoes, 1);
}

} // namespace

namespace {

TEST(TZorvCustomGrid, EditorDeValoresAceitaValorSoltoEDigitaTresInteiros) {
    Janela j;
    j.grid->SelecionaCelula(1, 2);
    Digita(j.grid, "1");
    // The cast returns null for any other editor class, so the ASSERT also proves that a grid in
    // amount mode opens this one.
    auto* editor = qobject_cast<TZorvInplaceEditMonetario*>(j.grid->EditorAberto());
    ASSERT_NE(editor, nullptr);
    QMimeData texto;
    texto.setText("5,00");
    // Plain text is refused even when it reads as an amount: only the grid's own MIME format
    // counts.
    EXPECT_FALSE(editor->SoltaMonetario(&texto));
    QMimeData valor;
    valor.setData(TZorvCustomGrid::MimeMonetario(), "1.234,5");
    EXPECT_TRUE(editor->SoltaMonetario(&valor));
    // The dropped value replaces the typed "1". Its thousands point goes and the decimals are
    // filled up to two, so "1.234,5" becomes "1234,50".
    EXPECT_EQ(editor->text(), "1234,50");
    j.grid->ConfirmaValor();
    EXPECT_EQ(j.grid->Textos[std::make_pair(1, 2)], "1234,50");

    // The 3 limits the whole digits, so the "4" is dropped, while the comma and the decimal after
    // it still go in: "123,5". Being declared after j, the editor is destroyed before the grid it
    // was given.
    TZorvInplaceEditMonetario tres(j.grid, nullptr, 3);
    tres.show();
    for (const char* c : {"1", "2", "3", "4", ",", "5"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c));
        // Sent straight to this editor, because Digita would send the keys to the widget that has
        // the focus.
        QApplication::sendEvent(&tres, &k);
    }
    EXPECT_EQ(tres.text(), "123,5");
}

// Alt with a letter neither opens a cell's editor nor types into an open one,
// amount or free text.
TEST(TZorvCustomGrid, AltComLetraNaoDigitaNaCelula) {
    for (bool monetario : {true, false}) {
        SCOPED_TRACE(monetario);
        Janela j(monetario);
        j.grid->SelecionaCelula(1, 2);
        const auto alt = [](QWidget* w, const char* letra) {
            // Built with the key code as well as the text, as a keyboard sends it. sendEvent skips
            // the shortcut lookup, so the widget itself has to turn the key away.
            QKeyEvent k(QEvent::KeyPress, QChar::fromLatin1(letra[0]).toUpper().unicode(), Qt::AltModifier,
                        QString::fromLatin1(letra));
            QApplication::sendEvent(w, &k);
        };
        alt(j.grid, "j");
        EXPECT_EQ(j.grid->EditorAberto(), nullptr);
        Digita(j.grid, "5");
        ASSERT_NE(j.grid->EditorAberto(), nullptr);
        alt(j.grid->EditorAberto(), "u");
        EXPECT_EQ(j.grid->EditorAberto()->text().toStdString(), "5");
        EXPECT_TRUE(j.grid->ConfirmaValor());
        EXPECT_EQ(j.grid->Textos[std::make_pair(1, 2)].toStdString(), "5");
    }
}

// The hint belongs to the cell under the mouse: OnHint gets its column and
// row and may change the text or refuse; the area is the cell grown by 1.
TEST(TZorvCustomGrid, HintDaCelulaSobOMouse) {
    Janela j;
    // 13 rows of 20 pixels take 260 of the window's 420, so the last row is on screen and there is
    // a point below it to ask about.
    for (int l = 0; l < j.grid->RowCount(); ++l)
        j.grid->SetRowHeight(l, 20); // every row fits, with room below the last
    std::vector<std::pair<int, int>> pedidos;
    j.grid->OnHint = [&](int c, int l, QString& texto, bool& mostra) {
        pedidos.emplace_back(c, l);
        texto = QStringLiteral("%1/%2").arg(c).arg(l);
        // Refuses column 0 but still sets its text, so the loop can check the two results
        // separately.
        mostra = c != 0;
    };
    const struct { int c, l; } casos[] = {{1, 1}, {2, 7}, {0, 3}};
    for (const auto& c : casos) {
        // visualRect gives viewport coordinates, so the centre passed to MostraHint and the
        // returned area are in them too.
        const QRect celula = j.grid->visualRect(j.grid->model()->index(c.l, c.c));
        QString texto;
        bool mostra = true;
        QRect area;
        pedidos.clear();
        j.grid->MostraHint(texto, mostra, celula.center(), area);
        // Each request must call OnHint exactly once; clearing the list above keeps the cases
        // apart.
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0], std::make_pair(c.c, c.l));
        EXPECT_EQ(mostra, c.c != 0);
        EXPECT_EQ(texto, QStringLiteral("%1/%2").arg(c.c).arg(c.l));
        EXPECT_EQ(area, celula.adjusted(-1, -1, 1, 1));
    }
    // Below the last row there is no cell: nothing is asked, nothing shows.
    pedidos.clear();
    QString texto;
    bool mostra = true;
    QRect area;
    const QRect ultima = j.grid->visualRect(j.grid->model()->index(12, 2));
    // The point is 40 pixels below the last row's bottom edge, and mostra starts as true, so
    // MostraHint itself must turn it off.
    j.grid->MostraHint(texto, mostra, QPoint(ultima.center().x(), ultima.bottom() + 40), area);
    EXPECT_FALSE(mostra);
    EXPECT_TRUE(pedidos.empty());

    // Through the viewport's hint event the text reaches the tooltip.
    const QPoint p = j.grid->visualRect(j.grid->model()->index(4, 2)).center();
    // The event is sent to the viewport with a viewport position; row 4, column 2 gives the text
    // "2/4", column first.
    QHelpEvent dica(QEvent::ToolTip, p, j.grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(j.grid->viewport(), &dica);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("2/4"));
    // The tooltip belongs to the whole application, so it is hidden here and not left showing for
    // whatever runs next.
    QToolTip::hideText();
}

} // namespace
