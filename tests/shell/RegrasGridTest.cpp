/*
 * Checks the rules behind the grids as plain function calls, without creating a widget. The
 * functions turn positions, sizes, texts or a snapshot of the grid into a result: the next cell,
 * an accepted or refused value, a model column, row heights and column widths, a cell style, or
 * the step that a key or click asks for. Most tests walk a table of inputs with the expected
 * result beside them. The numbers there pin exact pixels, colours and message codes, so a change
 * of a rule has to change its table as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/TErro.h"
#include "widgets/EstiloCelulaGrid.h"
#include "widgets/LayoutGrid.h"
#include "widgets/NavegacaoGrid.h"
#include "widgets/RegraLinhasGravadas.h"
#include "widgets/RegrasGridMeses.h"

using namespace zorv;

namespace {

// ---- cursor ---------------------------------------------------------------

TEST(MoveCursor, VoltaNasBordasDaArea) {
    // The two-point QRect includes both corners, so this is columns 1 to 2 and rows 1 to 12; x is
    // the column and y the row.
    const QRect area(QPoint(1, 1), QPoint(2, 12));
    auto todas = [](int, int) { return true; };
    // Left and right run along the rows, up and down along the columns. From the right edge at
    // (2,5) a step right lands on (1,6), from the bottom at (1,12) a step down lands on (2,1), and
    // the last corner wraps to the first.
    struct {
        QPoint de;
        int dir;
        QPoint para;
    } casos[] = {
        {{2, 12}, DirecaoDireita, {1, 1}}, {{1, 1}, DirecaoEsquerda, {2, 12}},
        {{1, 12}, DirecaoAbaixo, {2, 1}},  {{1, 1}, DirecaoAcima, {2, 12}},
        {{1, 5}, DirecaoDireita, {2, 5}},  {{2, 5}, DirecaoDireita, {1, 6}},
        {{2, 12}, DirecaoAbaixo, {1, 1}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MoveCursor(c.de, c.dir, area, todas), c.para) << c.de.x() << "," << c.de.y();
}

TEST(MoveCursor, PulaCelulasNaoEditaveisEFicaSemNenhuma) {
    const QRect area(QPoint(1, 1), QPoint(4, 13));
    // Months after June refused, as a grid with event month 6.
    auto ateJunho = [](int, int l) { return l <= 6; };
    // Row 6 ends here and rows 7 to 13 are all refused, so the search runs on past the end of the
    // area and comes back to its first cell.
    EXPECT_EQ(MoveCursor({4, 6}, DirecaoDireita, area, ateJunho), QPoint(1, 1));
    // Rows 7 to 13 of column 2 are skipped, and the first accepted cell is at the top of column 3.
    EXPECT_EQ(MoveCursor({2, 6}, DirecaoAbaixo, area, ateJunho), QPoint(3, 1));
    // Going up from the first cell wraps to (4,13), then climbs past the refused rows to row 6.
    EXPECT_EQ(MoveCursor({1, 1}, DirecaoAcima, area, ateJunho), QPoint(4, 6));
    // With no cell accepted the search has to give up after going round the area and return its
    // start, or a key press would hang the grid.
    auto nenhuma = [](int, int) { return false; };
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(MoveCursor({2, 3}, d, area, nenhuma), QPoint(2, 3));
    // A start outside the area terminates too.
    EXPECT_EQ(MoveCursor({0, 0}, DirecaoDireita, area, nenhuma), QPoint(0, 0));
}

// ---- calendar-year rules --------------------------------------------------

TEST(RegraAnoCalendario, CasosDe2002e2003) {
    // Mensagem 0 means the value is accepted and the text is kept as typed; any other number is
    // the refusal, and the text becomes "0,00". A zero amount passes even where the code is
    // barred: 3251 in May 2002 with "0,00" gives 0, while 3249 in the same month with "1" gives
    // 118. The cpf flag matters for 8045, which is refused for a person with 117 and accepted for
    // a company. The limits belong to their year: 6904 is refused in January 2003 but accepted in
    // January 2012.
    struct {
        const char* ano;
        int mes;
        const char* texto;
        const char* codigo;
        bool cpf;
        quint16 mensagem;
        const char* gravado;
    } casos[] = {
        {"2002", 3, "10,00", "6799", true, 118, "0,00"},
        {"2002", 1, "10,00", "6799", true, 0, "10,00"},
        {"2002", 2, "10,00", "8045", true, 117, "0,00"},
        {"2002", 2, "10,00", "8045", false, 0, "10,00"},
        {"2002", 5, "1", "3249", false, 118, "0,00"},
        {"2002", 5, "0,00", "3251", false, 0, "0,00"},
        {"2003", 1, "10,00", "6891", true, 119, "0,00"},
        {"2003", 2, "10,00", "6891", true, 0, "10,00"},
        {"2003", 1, "10,00", "9060", true, 120, "0,00"},
        {"2003", 2, "10,00", "9060", true, 120, "0,00"},
        {"2003", 3, "10,00", "9060", true, 0, "10,00"},
        // ",5" is compared as "0,5" but reaches the value as typed.
        {"2003", 4, ",5", "0561", true, 0, ",5"},
        {"2003", 1, ",5", "6904", true, 119, "0,00"},
        {"2003", 1, ",00", "6904", true, 0, ",00"},
        {"2012", 1, "10,00", "6904", true, 0, "10,00"},
    };
    for (const auto& c : casos) {
        const auto r = RegraAnoCalendario(c.ano, c.mes, c.texto, c.codigo, c.cpf);
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.ano << " " << c.codigo << " " << c.mes;
        EXPECT_EQ(r.Texto, QString(c.gravado)) << c.ano << " " << c.codigo << " " << c.mes;
    }
}

// The texts name days in mid-month, while the rule above works by whole months: 6891 is accepted
// from February 2003 and 9060 from March 2003. Only the parts that identify each message are
// compared.
TEST(RegraAnoCalendario, MensagensLevamOCodigo) {
    EXPECT_TRUE(
        TErro::FormataMensagem(Msg::VigenciaCodigoExtinto, "6799").contains("código de receita 6799"));
    EXPECT_TRUE(TErro::FormataMensagem(Msg::VigenciaSoPessoaJuridica, "8045").contains("pessoa jurídica"));
    EXPECT_TRUE(
        TErro::FormataMensagem(Msg::VigenciaDesdeFevereiro2003, "6891").contains("18 de fevereiro de 2003"));
    EXPECT_TRUE(TErro::FormataMensagem(Msg::VigenciaDesdeMarco2003, "9060").contains("12 de março de 2003"));
}

TEST(RegrasGridMeses, CorteDecimaisELinhas) {
    // Extra decimals are cut, not rounded: rounding "1,239" would give "1,24". Shorter decimals
    // are not padded, and a text without a comma stays as it is.
    EXPECT_EQ(CortaDuasDecimais("1,239"), "1,23");
    EXPECT_EQ(CortaDuasDecimais("1,2"), "1,2");
    EXPECT_EQ(CortaDuasDecimais("1234"), "1234");
    // Rows 13 and 14 change places and the other rows keep theirs, so the same function maps both
    // ways.
    EXPECT_EQ(LinhaModeloMeses(13), 14);
    EXPECT_EQ(LinhaModeloMeses(14), 13);
    EXPECT_EQ(LinhaModeloMeses(7), 7);
    // True only for a month later than the event's. Row 13 is not a month, so it is never after
    // the event, and an event month of 99 lies beyond all of them.
    EXPECT_TRUE(MesAposEvento(7, 6));
    EXPECT_FALSE(MesAposEvento(6, 6));
    EXPECT_FALSE(MesAposEvento(13, 6));
    EXPECT_FALSE(MesAposEvento(12, 99));
}

// ---- column maps ----------------------------------------------------------

TEST(MapaColunas, DeducoesEmTodaCombinacao) {
    // Six independent flags make 64 combinations, one bit for each flag.
    for (int bits = 0; bits < 64; ++bits) {
        ColunasDeducoes c;
        c.Molestia = bits & 1;
        c.Deducao = bits & 2;
        c.DeducaoPO = bits & 4;
        c.DeducaoPP = bits & 8;
        c.DeducaoDP = bits & 16;
        c.DeducaoPA = bits & 32;
        // Model columns 0, 1 and 8 cannot be hidden; the six between them follow the flags in
        // model order.
        const bool visivel[9] = {true,        true,        c.Molestia,  c.Deducao, c.DeducaoPO,
                                 c.DeducaoPP, c.DeducaoDP, c.DeducaoPA, true};
        // Grid column g shows the g-th visible model column. With bits = 1 only Molestia is on,
        // the list is {0, 1, 2, 8}, Ocultas is 5, and grid column 3 shows model column 8.
        std::vector<int> esperado;
        for (int m = 0; m <= 8; ++m)
            if (visivel[m])
                esperado.push_back(m);
        ASSERT_EQ(int(esperado.size()), 9 - c.Ocultas());
        for (int g = 0; g < int(esperado.size()); ++g)
            EXPECT_EQ(ColunaModeloDeducoes(g, c), esperado[std::size_t(g)]) << bits << " " << g;
    }
    ColunasDeducoes c;
    c.Molestia = true;
    c.Deducao = false;
    // Hiding model column 3 moves the next one into its place. This relies on DeducaoPO, not set
    // here, being visible by default.
    EXPECT_EQ(ColunaModeloDeducoes(3, c), 4); // Previdência Oficial
    // With false, model column 2 is hidden, so grid columns from 2 on move up by one and column 1
    // is untouched.
    EXPECT_EQ(ColunaModeloRra(2, false), 3);
    EXPECT_EQ(ColunaModeloRra(2, true), 2);
    EXPECT_EQ(ColunaModeloRra(1, false), 1);
}

// ---- layouts (halves rounded away from zero) ------------------------------

TEST(LayoutGrid, MesesNormalMultiLinhaIsentosRra) {
    // H 269, 15 rows, no lines: D = round(266/15 = 17.73) = 18, F = 269-270-3 = -4,
    // row 0 = 18 + round(-2) = 16, row 13 = 36 - 4 - 16 = 16.
    auto n = AjustaDimensoesMeses(269, 590, 15, 4, 0, 64, VarianteLayoutMeses::Normal);
    // The 526 used below is the width of 590 less the 64 of the first column.
    ASSERT_EQ(n.Alturas.size(), 15u);
    EXPECT_EQ(n.Alturas[0], 16);
    EXPECT_EQ(n.Alturas[1], 18);
    // Rows 0 and 13 absorb the rounding, so the heights add up to the full height less 3: 16 + 12
    // * 18 + 16 + 18 = 266.
    EXPECT_EQ(n.Alturas[13], 16);
    EXPECT_EQ(n.Alturas[14], 18);
    // E = round(526/3 = 175.33) = 175; column 1 = 526 - 350 = 176.
    EXPECT_EQ(n.Larguras, (std::vector<int>{64, 176, 175, 175}));

    // A half: H 266 -> D = round(263/15 = 17.53) = 18, F = 266-270-3 = -7,
    // row 0 = 18 + round(-3.5) = 18 - 4 = 14, row 13 = 36 - 7 - 14 = 15.
    auto h = AjustaDimensoesMeses(266, 590, 15, 4, 0, 64, VarianteLayoutMeses::Normal);
    EXPECT_EQ(h.Alturas[0], 14);
    // The sum again leaves 3 free: 14 + 12 * 18 + 15 + 18 = 263 out of 266. Rounding -3.5 to -3
    // instead would move a pixel from row 13 to row 0.
    EXPECT_EQ(h.Alturas[13], 15);
    // Several lines: rows 17, row 0 = 16 + 7, the totals row keeps its 16.
    auto m = AjustaDimensoesMeses(269, 590, 15, 9, 0, 64, VarianteLayoutMeses::MultiLinha);
    EXPECT_EQ(m.Alturas[1], 17);
    EXPECT_EQ(m.Alturas[14], 17);
    EXPECT_EQ(m.Alturas[0], 23);
    EXPECT_EQ(m.Alturas[13], 16);
    // 526/8 = 65.75 -> 66; column 1 = 526 - 66*7 = 64.
    EXPECT_EQ(m.Larguras[1], 64);
    // The first value column takes what rounding leaves, here less than the others, so the total
    // stays exact: 64 + 64 + 7 * 66 = 590.
    EXPECT_EQ(m.Larguras[8], 66);

    // RRA: 15 rows brought back to 14; 525/7 = 75, last 74.
    auto r = AjustaDimensoesMeses(269, 589, 15, 8, 0, 64, VarianteLayoutMeses::Rra);
    // This variant returns one row fewer than it was asked for, so an index taken from the 15
    // requested rows can run past the end.
    ASSERT_EQ(r.Alturas.size(), 14u);
    // D = round(266/14 = 19) = 19, F = 269 - 266 - 3 = 0: rows 18, row 0 = 19 + 7, totals 19.
    EXPECT_EQ(r.Alturas[1], 18);
    EXPECT_EQ(r.Alturas[0], 26);
    EXPECT_EQ(r.Alturas[13], 19);
    // Here the last column, not the first, is the odd one, and the total is 588, one less than the
    // width of 589.
    EXPECT_EQ(r.Larguras, (std::vector<int>{64, 75, 75, 75, 75, 75, 75, 74}));

    // Exempt: columns 2 and 4 hidden -> V = 5 (col 0 + 4); 526/4 = 131.5 -> 132;
    // the first visible gets 526 - 132*3 = 130.
    auto i = AjustaDimensoesMeses(269, 590, 15, 7, 0, 64, VarianteLayoutMeses::Isentos,
                                  {true, true, false, true, false, true, true});
    // Hidden columns keep their place with width 0, so indexes still match the grid's columns: 64
    // + 130 + 3 * 132 = 590.
    EXPECT_EQ(i.Larguras, (std::vector<int>{64, 130, 0, 132, 0, 132, 132}));
    // One value column visible: it takes E, no remainder rule.
    auto u = AjustaDimensoesMeses(269, 590, 15, 7, 0, 64, VarianteLayoutMeses::Isentos,
                                  {true, false, false, true, false, false, false});
    EXPECT_EQ(u.Larguras, (std::vector<int>{64, 0, 0, 526, 0, 0, 0}));

    // With 13 rows no layout is made and the heights come back empty; check this before indexing
    // them.
    EXPECT_TRUE(AjustaDimensoesMeses(269, 590, 13, 4, 0, 64, VarianteLayoutMeses::Normal).Alturas.empty());
    // Halves go away from zero on both sides; adding 0.5 and taking the floor would turn -1.5 into
    // -1 and shift the rows computed from negative remainders.
    EXPECT_EQ(ArredondaLayout(2.5), 3);
    EXPECT_EQ(ArredondaLayout(-1.5), -2);
}

TEST(LayoutGrid, ExtratoPJ) {
    // The third column takes what the fixed 36, 46, 100 and 84 leave: 590 - 266 = 324. With the
    // flag set 17 more are taken off, 700 - 266 - 17 = 417, but the column does not go below 320,
    // so 590 gives 320 rather than 307.
    EXPECT_EQ(LargurasComprPJ(590, false), (std::vector<int>{36, 46, 324, 100, 84}));
    EXPECT_EQ(LargurasComprPJ(590, true), (std::vector<int>{36, 46, 320, 100, 84}));
    EXPECT_EQ(LargurasComprPJ(700, true), (std::vector<int>{36, 46, 417, 100, 84}));
    // Each row adds 20 up to 16 rows: 15 give 300, 16 give 320, and 21 stay at 320.
    EXPECT_EQ(AlturaComprPJ(21), 320);
    EXPECT_EQ(AlturaComprPJ(15), 300);
    EXPECT_EQ(AlturaComprPJ(16), 320);
}

// ---- painters -------------------------------------------------------------

TEST(EstiloCelula, PintoresComoTabela) {
    using P = PintorCelula;
    const auto foco = EstiloDoPintor(P::Foco, "12,00", AlinhaDireita, 3);
    EXPECT_EQ(foco.Pincel, 0xC08F63u);
    EXPECT_TRUE(foco.Negrito);
    EXPECT_EQ(foco.CorTexto, 0u);
    EXPECT_FALSE(foco.Moldura);
    // The text decides before the painter does: any of these spellings of the totals label gets
    // the totals style, even in a focused cell.
    for (const char* t : {"TOTAIS", "Totais", "totais"}) {
        for (P p : {P::Foco, P::FocoLinha, P::TituloLinha}) {
            const auto e = EstiloDoPintor(p, t, AlinhaEsquerda, 2);
            EXPECT_EQ(e.Pincel, 0xA29F97u) << t;
            EXPECT_EQ(e.CorTexto, 0xFFFFFFu) << t;
            EXPECT_TRUE(e.Negrito) << t;
        }
    }
    const auto titulo = EstiloDoPintor(P::Titulo, "Mês", AlinhaCentro, 0);
    EXPECT_EQ(titulo.Fonte, "Arial");
    EXPECT_EQ(titulo.TamanhoFonte, 8);
    EXPECT_TRUE(titulo.VariasLinhas);
    EXPECT_EQ(titulo.CorMoldura, 0xDED0B9u);
    // The rows are striped by parity, odd ones with 0xECE5DC and even ones with 0xE2DCD1; row
    // titles and common cells share the two colours.
    EXPECT_EQ(EstiloDoPintor(P::TituloLinha, "Março", 0, 3).Pincel, 0xECE5DCu);
    EXPECT_EQ(EstiloDoPintor(P::TituloLinha, "Abril", 0, 4).Pincel, 0xE2DCD1u);
    EXPECT_EQ(EstiloDoPintor(P::TituloLinha, "Abril", 0, 4).CorTexto, 0x525252u);
    EXPECT_EQ(EstiloDoPintor(P::Celula, "1", 1, 3).Pincel, 0xECE5DCu);
    EXPECT_EQ(EstiloDoPintor(P::Celula, "1", 1, 4).Pincel, 0xE2DCD1u);
    EXPECT_TRUE(EstiloDoPintor(P::Celula, "1", 1, 4).Moldura);
    // The stripe follows the fourth argument, 0 and so even, and not the last one, 3, which would
    // have given 0xECE5DC. The current row's cells also lose the frame that common cells have.
    EXPECT_EQ(EstiloDoPintor(P::CelulaLinhaAtual, "1", 1, 0, 3).Pincel, 0xE2DCD1u);
    EXPECT_FALSE(EstiloDoPintor(P::CelulaLinhaAtual, "1", 1, 0, 3).Moldura);
    EXPECT_TRUE(EstiloDoPintor(P::TituloTotal, "Totais", 2, 13).VariasLinhas);
    EXPECT_FALSE(EstiloDoPintor(P::TituloTotal, "Totais", 2, 13).Moldura);
    EXPECT_TRUE(EstiloDoPintor(P::CelulaTotal, "9,00", 1, 13).Moldura);

    // The flags rank from left to right: the first wins over the other two, the second over the
    // third, and with none set the common cell painter is used.
    EXPECT_EQ(PintorBase(true, true, true).Pintor, P::FocoLinha);
    EXPECT_EQ(PintorBase(false, true, true).Pintor, P::Titulo);
    EXPECT_EQ(PintorBase(false, false, true).Alinhamento, AlinhaCentro);
    EXPECT_EQ(PintorBase(false, false, false).Pintor, P::Celula);

    // A carriage return breaks the text only when several lines are allowed; each piece is then
    // trimmed, so " Retido " becomes "Retido".
    EXPECT_EQ(LinhasDoTexto("Imposto\rRetido", false).size(), 1);
    EXPECT_EQ(LinhasDoTexto("Imposto\r Retido ", true), (QStringList{"Imposto", "Retido"}));
}

// ---- the grids of stored rows --------------------------------------------

// What each key and click chooses, on each kind of row: a stored row in the
// middle, the last stored one on its last cell, the new row, no row current
// (a click chose none), an empty grid, a stored row with its cell open.
TEST(RegraLinhasGravadas, CadaTeclaECliqueEmCadaLinha) {
    using R = TRegraLinhasGravadas;
    using P = R::Passo;
    // The base case, from which the others are copied with a few fields changed. Indexes start at
    // 0, so this is the second of four rows and the third of six columns, with pages of three
    // rows.
    R::Situacao meio;
    meio.Linha = 1;
    meio.Coluna = 2;
    meio.Linhas = 4;
    meio.Colunas = 6;
    meio.Pagina = 3;
    R::Situacao ultima = meio;
    ultima.Linha = 3;
    ultima.Coluna = 5;
    R::Situacao nova = meio;
    // The row count includes the new row, so with four stored rows its index is 4, the same value
    // as LinhaNova.
    nova.Linhas = 5;
    nova.Linha = 4;
    nova.Coluna = 0;
    nova.LinhaNova = 4;
    R::Situacao nenhuma = meio;
    nenhuma.Linha = nenhuma.Coluna = -1;
    R::Situacao semNovas = nenhuma;
    semNovas.TomaNovas = false;
    R::Situacao vazia = nenhuma;
    vazia.Linhas = 0;
    R::Situacao aberta = meio;
    aberta.Editor = true;
    const auto M = Qt::NoModifier;
    const auto Ctrl = Qt::ControlModifier;
    // An empty Destino means the rule does nothing with the key. Pages stop at the stored rows:
    // from row 1, 1 + 3 is brought back to 3 and 1 - 3 to 0. On the last cell Right stays put,
    // while Enter and Tab report FimDaLinha. Down past the last stored row asks for a new one, but
    // on the new row Down and Insert stay there, so a second is never opened. With no row current,
    // Up starts at the last row and Down at the first. An open editor keeps Left, Home and
    // characters.
    const struct {
        const char* caso;
        R::Situacao s;
        int tecla;
        Qt::KeyboardModifiers mods;
        bool caractere;
        R::Destino d;
    } casos[] = {
        {"meio Enter", meio, Qt::Key_Return, M, false, {P::Coluna, 1, 3}},
        {"meio Tab", meio, Qt::Key_Tab, M, false, {P::Coluna, 1, 3}},
        {"meio Shift+Tab", meio, Qt::Key_Backtab, Qt::ShiftModifier, false, {P::Coluna, 1, 1}},
        {"meio Left", meio, Qt::Key_Left, M, false, {P::Coluna, 1, 1}},
        {"meio Right", meio, Qt::Key_Right, M, false, {P::Coluna, 1, 3}},
        {"meio Home", meio, Qt::Key_Home, M, false, {P::Coluna, 1, 0}},
        {"meio End", meio, Qt::Key_End, M, false, {P::Coluna, 1, 5}},
        {"meio Up", meio, Qt::Key_Up, M, false, {P::Linha, 0, 2}},
        {"meio Down", meio, Qt::Key_Down, M, false, {P::Linha, 2, 2}},
        {"meio PgUp", meio, Qt::Key_PageUp, M, false, {P::Linha, 0, 2}},
        {"meio PgDown", meio, Qt::Key_PageDown, M, false, {P::Linha, 3, 2}},
        {"meio Ctrl+Home", meio, Qt::Key_Home, Ctrl, false, {P::Linha, 0, 2}},
        {"meio Ctrl+End", meio, Qt::Key_End, Ctrl, false, {P::Linha, 3, 2}},
        {"meio Insert", meio, Qt::Key_Insert, M, false, {P::NovaLinha}},
        {"meio caractere", meio, Qt::Key_7, M, true, {P::Coluna, 1, 2}},
        {"meio Ctrl+Enter", meio, Qt::Key_Return, Ctrl, false, {}},
        {"meio Alt+Down", meio, Qt::Key_Down, Qt::AltModifier, false, {}},
        {"ultima Enter", ultima, Qt::Key_Return, M, false, {P::FimDaLinha, 3, 5}},
        {"ultima Tab", ultima, Qt::Key_Tab, M, false, {P::FimDaLinha, 3, 5}},
        {"ultima Right", ultima, Qt::Key_Right, M, false, {P::Coluna, 3, 5}},
        {"ultima Down", ultima, Qt::Key_Down, M, false, {P::NovaLinha}},
        {"ultima PgDown", ultima, Qt::Key_PageDown, M, false, {P::NovaLinha}},
        {"nova Shift+Tab", nova, Qt::Key_Backtab, Qt::ShiftModifier, false, {P::SaiAtras, 4, 0}},
        {"nova Up", nova, Qt::Key_Up, M, false, {P::Linha, 3, 0}},
        {"nova Down", nova, Qt::Key_Down, M, false, {P::Linha, 4, 0}},
        {"nova Insert", nova, Qt::Key_Insert, M, false, {P::Linha, 4, 0}},
        {"nova caractere", nova, Qt::Key_A, M, true, {P::Coluna, 4, 0}},
        {"nenhuma Enter", nenhuma, Qt::Key_Return, M, false, {P::NovaLinha}},
        {"nenhuma caractere", nenhuma, Qt::Key_7, M, true, {P::NovaLinha}},
        {"nenhuma Tab", nenhuma, Qt::Key_Tab, M, false, {P::Sai}},
        {"nenhuma Shift+Tab", nenhuma, Qt::Key_Backtab, Qt::ShiftModifier, false, {P::SaiAtras}},
        {"nenhuma Up", nenhuma, Qt::Key_Up, M, false, {P::Linha, 3, 0}},
        {"nenhuma Down", nenhuma, Qt::Key_Down, M, false, {P::Linha, 0, 0}},
        {"nenhuma Ctrl+Home", nenhuma, Qt::Key_Home, Ctrl, false, {P::Linha, 0, 0}},
        {"nenhuma Ctrl+End", nenhuma, Qt::Key_End, Ctrl, false, {P::Linha, 3, 0}},
        {"nenhuma Left", nenhuma, Qt::Key_Left, M, false, {}},
        {"nenhuma Home", nenhuma, Qt::Key_Home, M, false, {}},
        {"sem novas Enter", semNovas, Qt::Key_Return, M, false, {}},
        {"sem novas caractere", semNovas, Qt::Key_7, M, true, {}},
        {"vazia Down", vazia, Qt::Key_Down, M, false, {P::NovaLinha}},
        {"vazia Up", vazia, Qt::Key_Up, M, false, {}},
        {"vazia Enter", vazia, Qt::Key_Return, M, false, {P::NovaLinha}},
        {"aberta Enter", aberta, Qt::Key_Return, M, false, {P::Coluna, 1, 3}},
        {"aberta Up", aberta, Qt::Key_Up, M, false, {P::Linha, 0, 2}},
        {"aberta Left", aberta, Qt::Key_Left, M, false, {}},
        {"aberta Home", aberta, Qt::Key_Home, M, false, {}},
        {"aberta caractere", aberta, Qt::Key_7, M, true, {}},
    };
    for (const auto& c : casos) {
        // Onde gets the whole situation as an argument and only names the step, so it can be tried
        // without a grid or a real key event.
        const R::Destino d = R::Onde(c.s, c.tecla, c.mods, c.caractere);
        EXPECT_EQ(d, c.d) << c.caso << ": got " << int(d.Tipo) << " (" << d.Linha << "," << d.Coluna << ")";
    }

    // A click on a row chooses it; anywhere else in the grid, none.
    EXPECT_EQ(R::OndeClique(meio, 2, 4), (R::Destino{P::Linha, 2, 4}));
    // A click within the current row is only a change of column, so it gives Coluna rather than
    // Linha and the row is not left.
    EXPECT_EQ(R::OndeClique(meio, 1, 4), (R::Destino{P::Coluna, 1, 4}));
    EXPECT_EQ(R::OndeClique(meio, -1, -1), (R::Destino{P::SemLinha}));
    // Clicking from the new row to a stored one gives the same plain Linha step as between stored
    // rows.
    EXPECT_EQ(R::OndeClique(nova, 0, 5), (R::Destino{P::Linha, 0, 5}));
    EXPECT_EQ(R::OndeClique(nenhuma, 3, 0), (R::Destino{P::Linha, 3, 0}));
    EXPECT_EQ(R::OndeClique(vazia, -1, -1), (R::Destino{P::SemLinha}));
}

} // namespace
