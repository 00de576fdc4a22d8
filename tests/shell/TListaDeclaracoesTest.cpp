/*
 * Checks the model behind the declaration lists against a fixed catalogue of nine rows: their
 * order, the computed columns, filtering, ticking and the search by typed characters. Abre loads
 * the rows and Filtra narrows them; a filter that finds nothing puts the earlier rows back and may
 * report it through the recording hooks. Row numbers in the tests are positions in the list as
 * displayed, so they change meaning after a filter. The typed search runs on a clock moved by
 * hand, and its text is then passed to LocalizaPrefixo.
 */
#include "shell/TListaDeclaracoes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "support/CatalogoListaFixture.h"
#include "model/TNiContribuinte.h"
#include "widgets/TBuscaDigitada.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// The start shared by the messages for an empty result. The ending depends on which field has the
// focus.
const QString kNaoConsta = QStringLiteral("Não consta declaração para este ");

// Returns the names in displayed order, so comparing two lists checks their order as well as their
// content.
QStringList nomes(const TListaDeclaracoes& lista) {
    QStringList r;
    for (int i = 0; i < lista.Quantidade(); ++i)
        r << lista.Linha(i).Nome;
    return r;
}

class ListaDeclaracoes : public CatalogoListaFixture {
protected:
    // The base class goes first, since it prepares the catalogue that receives these rows. They
    // are entered in the order in which the list shows them, so MARIA is row 0, JOAO row 1 and
    // ANTIGA row 8; the tests with fixed row numbers rely on this.
    void SetUp() override {
        CatalogoListaFixture::SetUp();
        // Numbers are stored without their check digits: nine digits for type "1" and twelve for
        // type "2". The optional last value is the status.
        linha("1", "111444777", "2012", "MARIA DA SILVA", 1);
        linha("1", "123456789", "2011", "JOAO 123", 2);
        linha("2", "112223330001", "2012", "D'AVILA COMERCIO LTDA");
        // Status 3 has no picture of its own, so this row covers the case where ImgSituacao falls
        // back to 0.
        linha("2", "112223330002", "2012", "Ação e Cia Ltda", 3);
        linha("2", "123456789012", "2012", "50 ANOS LTDA");
        linha("2", "223334440001", "2011", "A_B COMERCIO LTDA");
        linha("2", "223334440002", "2012", "AXB LTDA");
        // This row and the next have the years that the filter limit and the "2004" restriction
        // leave out.
        linha("2", "334445550001", "2013", "FUTURO LTDA");
        linha("2", "334445550002", "2004", "ANTIGA LTDA");
    }
    // Built with the fixture, before SetUp adds the rows, so each test has to call Abre itself.
    // The true keeps later years out of filter results; opening the list without a filter still
    // shows all nine rows.
    TListaDeclaracoes aberta{TListaDeclaracoes::ColunasAbertura(), {QString(), QString(), true}};
};

TEST_F(ListaDeclaracoes, LinhasCalculadasEmOrdem) {
    // Attached before Abre so that it also watches the loading. In Fatal mode a breach of the item
    // model's rules aborts the run.
    QAbstractItemModelTester testador(&aberta, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(aberta.Abre());
    ASSERT_EQ(aberta.Quantidade(), 9);
    for (int i = 0; i < aberta.Quantidade(); ++i) {
        const TLinhaDeclaracao& l = aberta.Linha(i);
        SCOPED_TRACE(l.Nome.toStdString());
        if (i > 0) {
            const TLinhaDeclaracao& a = aberta.Linha(i - 1);
            // Joining type and number compares the type first, so "1123456789" comes before
            // "2112223330001" although its number is higher. The strict comparison also rules out
            // a repeated row.
            EXPECT_LT(a.InPfPj + a.NrPfPj, l.InPfPj + l.NrPfPj);
        }
        // Rebuilds the expected text from the stored base: 111444777 gains 35 and is formatted in
        // place as 111.444.777-35.
        QString ni = l.NrPfPj + TNiContribuinte::CalculaDigitosNi(l.NrPfPj);
        TNiContribuinte::FormataNi(ni);
        EXPECT_EQ(l.CpfCnpj, ni);
        // Only 1 and 2 pass through as pictures; any other status gives 0.
        EXPECT_EQ(l.ImgSituacao, l.InStatus == 1 || l.InStatus == 2 ? l.InStatus : 0);
        EXPECT_EQ(aberta.data(aberta.index(i, 0)).toString(), l.CpfCnpj);
        EXPECT_EQ(aberta.data(aberta.index(i, 3), TListaDeclaracoes::PapelSituacao).toInt(), l.ImgSituacao);
        // The status is its picture: no bare number, the legend as its tooltip.
        EXPECT_TRUE(aberta.data(aberta.index(i, 3)).toString().isEmpty());
        EXPECT_EQ(aberta.data(aberta.index(i, 3), Qt::ToolTipRole).toString(),
                  l.ImgSituacao == 1   ? QStringLiteral("Gravada")
                  : l.ImgSituacao == 2 ? QStringLiteral("Transmitida")
                                       : QString());
        EXPECT_EQ(aberta.data(aberta.index(i, 1), Qt::BackgroundRole).value<QColor>(),
                  TListaDeclaracoes::CorLinha(i));
    }
    // In both column sets the status comes last, under a title of one space, and the raw field
    // name never shows as a heading.
    for (const auto& colunas : {TListaDeclaracoes::ColunasAbertura(), TListaDeclaracoes::ColunasExclusao()}) {
        TListaDeclaracoes lista{colunas};
        for (int c = 0; c < lista.columnCount(); ++c)
            EXPECT_NE(lista.headerData(c, Qt::Horizontal).toString(), QStringLiteral("IN_STATUS"));
        EXPECT_EQ(colunas.back().campo, TListaDeclaracoes::Campo::Situacao);
        EXPECT_EQ(colunas.back().titulo, QStringLiteral(" "));
    }
    EXPECT_EQ(aberta.Linha(0).CpfCnpj, QStringLiteral("111.444.777-35"));
    EXPECT_EQ(aberta.Linha(0).ImgSituacao, 1);
    EXPECT_EQ(aberta.Linha(1).ImgSituacao, 2);
    // Record numbers count from 1: odd ones $E2DCD1, even ones $ECE5DC ($BBGGRR).
    EXPECT_EQ(TListaDeclaracoes::CorLinha(0), QColor(0xD1, 0xDC, 0xE2));
    // Row 1 is record 2, an even one: $ECE5DC splits into blue EC, green E5 and red DC, which
    // QColor takes in the opposite order.
    EXPECT_EQ(TListaDeclaracoes::CorLinha(1), QColor(0xDC, 0xE5, 0xEC));
}

// Typed texts are values, never SQL: quotes, "%" and "_" are plain characters.
TEST_F(ListaDeclaracoes, FiltrosPorValor) {
    struct Caso {
        // The fields are the number, the name and the year, in that order. Those left empty do not
        // restrict the list.
        TFiltroLista filtro;
        // Chooses the ending of the message when nothing matches. With Nenhum the list is restored
        // without a message.
        FocoFiltro foco;
        QStringList esperados; // empty: nothing matched, the list is back
        // Only the ending, added to kNaoConsta. Empty means that no message is expected.
        QString aviso;
    };
    // "5%" would find 50 ANOS if the percent sign were a wildcard, and "A_B" would also find AXB.
    // The number is matched from its start: "9" finds nothing although 123456789 contains it. The
    // last case shows that the three fields must all match and that a lower-case "a" finds
    // upper-case names.
    const QList<Caso> casos = {
        {{{}, QStringLiteral("D'AVILA"), {}},
         FocoFiltro::Nome,
         {QStringLiteral("D'AVILA COMERCIO LTDA")},
         {}},
        {{{}, QStringLiteral("ação"), {}}, FocoFiltro::Nome, {QStringLiteral("Ação e Cia Ltda")}, {}},
        {{{}, QStringLiteral("5%"), {}}, FocoFiltro::Nome, {}, QStringLiteral("nome/nome empresarial.")},
        {{{}, QStringLiteral("A_B"), {}}, FocoFiltro::Nome, {QStringLiteral("A_B COMERCIO LTDA")}, {}},
        {{{}, QStringLiteral("' OR 1=1 --"), {}},
         FocoFiltro::Nome,
         {},
         QStringLiteral("nome/nome empresarial.")},
        {{QStringLiteral("1234"), {}, {}},
         FocoFiltro::Ni,
         {QStringLiteral("JOAO 123"), QStringLiteral("50 ANOS LTDA")},
         {}},
        {{QStringLiteral("9"), {}, {}}, FocoFiltro::Ni, {}, QStringLiteral("CPF/CNPJ.")},
        {{{}, {}, QStringLiteral("2011")},
         FocoFiltro::Ano,
         {QStringLiteral("JOAO 123"), QStringLiteral("A_B COMERCIO LTDA")},
         {}},
        // Years after the regular one are never listed by a filter.
        {{{}, {}, QStringLiteral("2013")}, FocoFiltro::Ano, {}, QStringLiteral("ano-calendário.")},
        {{{}, QStringLiteral("FUTURO"), {}}, FocoFiltro::Nome, {}, QStringLiteral("nome/nome empresarial.")},
        {{{}, QStringLiteral("ZZZ"), {}}, FocoFiltro::Nenhum, {}, {}},
        {{QStringLiteral("2233"), QStringLiteral("a"), QStringLiteral("20")},
         FocoFiltro::Nome,
         {QStringLiteral("A_B COMERCIO LTDA"), QStringLiteral("AXB LTDA")},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString(c.filtro.Ni + u'|' + c.filtro.Nome + u'|' + c.filtro.Ano).toStdString());
        // Each case has a new list, because a filter that fails goes back to whatever was shown
        // before it.
        TListaDeclaracoes lista{TListaDeclaracoes::ColunasAbertura(), {QString(), QString(), true}};
        QAbstractItemModelTester testador(&lista, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(lista.Abre());
        const QStringList antes = nomes(lista);
        hooks().reset();
        const auto r = lista.Filtra(c.filtro, c.foco);
        if (c.esperados.isEmpty()) {
            EXPECT_EQ(r, TListaDeclaracoes::Resultado::Restaurada);
            EXPECT_EQ(nomes(lista), antes);
        } else {
            EXPECT_EQ(r, TListaDeclaracoes::Resultado::Filtrada);
            EXPECT_EQ(nomes(lista), c.esperados);
        }
        // Compares the whole list of messages, so an extra one fails the case too.
        EXPECT_EQ(mensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{kNaoConsta + c.aviso});
    }
}

TEST_F(ListaDeclaracoes, DigitosVerificadoresNaoRefiltram) {
    struct Caso {
        QString texto;
        bool completo;
    };
    // A complete number is a base followed by its first check digit or by both, and they must be
    // right. The digits for 111444777 are 35, so 1114447773 and 11144477735 pass while 1114447774
    // fails. The bare base, a masked number and one with a digit too many are not complete.
    const QList<Caso> casos = {
        {QStringLiteral("1114447773"), true},      {QStringLiteral("11144477735"), true},
        {QStringLiteral("1114447774"), false},     {QStringLiteral("11144477736"), false},
        {QStringLiteral("1122233300018"), true},   {QStringLiteral("11222333000181"), true},
        {QStringLiteral("11222333000182"), false}, {QStringLiteral("111444777"), false},
        {QStringLiteral("111.444.777-35"), false}, {QStringLiteral("111444777351"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(TListaDeclaracoes::NumeroCompleto(c.texto), c.completo);
    }

    ASSERT_TRUE(aberta.Abre());
    // Starts from a narrowed list, so that the later checks can tell a return to this filter from
    // a return to all nine rows.
    ASSERT_EQ(aberta.Filtra({QStringLiteral("111444777"), {}, {}}, FocoFiltro::Ni),
              TListaDeclaracoes::Resultado::Filtrada);
    const QStringList daBase = {QStringLiteral("MARIA DA SILVA")};
    ASSERT_EQ(nomes(aberta), daBase);
    // Stored numbers lack check digits, so filtering by all eleven would find nothing. With the
    // focus on the number, a complete one leaves both the rows and the stored filter as they are.
    EXPECT_EQ(aberta.Filtra({QStringLiteral("11144477735"), {}, {}}, FocoFiltro::Ni),
              TListaDeclaracoes::Resultado::Mantida);
    EXPECT_EQ(aberta.Filtro().Ni, QStringLiteral("111444777"));
    // Not focused: the rule does not apply and the 11 digits match no stored number.
    EXPECT_EQ(aberta.Filtra({QStringLiteral("11144477735"), {}, {}}, FocoFiltro::Nome),
              TListaDeclaracoes::Resultado::Restaurada);
    EXPECT_TRUE(hooks().messages.size() == 1 && hooks().messages[0].text.endsWith(u"nome empresarial."));
    hooks().reset();
    // 36 is a wrong pair of check digits, so the number is not complete: the filter runs, finds
    // nothing and restores the earlier rows.
    EXPECT_EQ(aberta.Filtra({QStringLiteral("11144477736"), {}, {}}, FocoFiltro::Ni),
              TListaDeclaracoes::Resultado::Restaurada);
    EXPECT_EQ(nomes(aberta), daBase);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não consta declaração para este CPF/CNPJ.")});
    // The stored filter goes back together with the rows, so it always describes what is shown
    // here.
    EXPECT_EQ(aberta.Filtro().Ni, QStringLiteral("111444777"));
}

TEST_F(ListaDeclaracoes, RestricaoDoAssistenteDeCnpj) {
    // Only type "2" and years after 2004. Of the seven companies, ANTIGA with exactly 2004 is left
    // out, which gives the six counted below.
    TListaDeclaracoes lista{TListaDeclaracoes::ColunasAbertura(),
                            {QStringLiteral("2"), QStringLiteral("2004")}};
    ASSERT_TRUE(lista.Abre());
    for (int i = 0; i < lista.Quantidade(); ++i) {
        EXPECT_EQ(lista.Linha(i).InPfPj, QStringLiteral("2"));
        // The years are compared as text, which gives the numeric order because they all have four
        // digits.
        EXPECT_GT(lista.Linha(i).AnRetenca, QStringLiteral("2004"));
    }
    EXPECT_EQ(lista.Quantidade(), 6); // the 2013 one too: no regular-year limit here
}

TEST_F(ListaDeclaracoes, MarcasNaOrdemEApagadasPeloFiltro) {
    TListaDeclaracoes lista{TListaDeclaracoes::ColunasExclusao()};
    QAbstractItemModelTester testador(&lista, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Counts the changes that really took place: ticking rows 5, 2 and 7 gives three, and the
    // repeated tick of row 2 adds none.
    QSignalSpy mudancas(&lista, &TListaDeclaracoes::MarcasAlteradas);
    ASSERT_TRUE(lista.Abre());
    // Only the first column has a check box.
    ASSERT_TRUE(lista.flags(lista.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(lista.flags(lista.index(0, 1)) & Qt::ItemIsUserCheckable);
    // Ticks through the model interface, as a view does. It must feed the same list of ticks as
    // SetMarcada.
    EXPECT_TRUE(lista.setData(lista.index(5, 0), Qt::Checked, Qt::CheckStateRole));
    lista.SetMarcada(2, true);
    lista.SetMarcada(7, true);
    lista.SetMarcada(2, true); // already ticked: nothing
    // The ticks keep the order in which they were made, not the order of the rows.
    EXPECT_EQ(lista.LinhasMarcadas(), (QList<int>{5, 2, 7}));
    EXPECT_EQ(lista.data(lista.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(mudancas.count(), 3);
    lista.SetMarcada(2, false);
    // Removing a tick from the middle leaves the others in their order.
    EXPECT_EQ(lista.LinhasMarcadas(), (QList<int>{5, 7}));
    EXPECT_EQ(lista.data(lista.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Even a change that keeps the list (a complete CPF typed) clears them.
    lista.Filtra({QStringLiteral("111444777"), {}, {}}, FocoFiltro::Ni);
    // The filter has left one row, so row 0 is now MARIA.
    lista.SetMarcada(0, true);
    ASSERT_EQ(lista.QuantidadeMarcada(), 1);
    ASSERT_EQ(lista.Filtra({QStringLiteral("1114447773"), {}, {}}, FocoFiltro::Ni),
              TListaDeclaracoes::Resultado::Mantida);
    // The result was Mantida and the row is still there, yet its tick must be gone.
    EXPECT_EQ(lista.QuantidadeMarcada(), 0);
    EXPECT_EQ(lista.data(lista.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Delete list: no year limit in its filters.
    lista.Filtra({{}, QStringLiteral("FUTURO"), {}}, FocoFiltro::Nome);
    // The same filter finds nothing in aberta, whose year limit leaves 2013 out.
    EXPECT_EQ(nomes(lista), QStringList{QStringLiteral("FUTURO LTDA")});
}

TEST_F(ListaDeclaracoes, BuscaDigitadaAposPausa) {
    ASSERT_TRUE(aberta.Abre());
    // A clock in milliseconds that moves only when the test adds to it, so no real waiting is
    // needed.
    qint64 agora = 0;
    TBuscaDigitada busca([&agora] { return agora; });
    // The clock advances after each key, so when this returns one interval has already passed
    // since the last one.
    auto digita = [&](const QString& texto, qint64 intervalo) {
        for (QChar c : texto) {
            busca.Tecla(c);
            agora += intervalo;
        }
    };
    // Gives an empty name both when no text is ready and when no row matches, so those two
    // outcomes look the same here.
    auto nomeDe = [&](const std::optional<QString>& texto) {
        const int linha = texto ? aberta.LocalizaPrefixo(*texto) : -1;
        return linha < 0 ? QString() : aberta.Linha(linha).Nome;
    };

    // Ten digits in 0.5 s make one text; it waits for the pause.
    digita(QStringLiteral("1234567890"), 50);
    EXPECT_FALSE(busca.Verifica());
    // 50 ms have already passed since the last key, so this brings the pause to exactly PausaMs.
    // That is not enough yet; one millisecond more is.
    agora += TBuscaDigitada::PausaMs - 50;
    EXPECT_FALSE(busca.Verifica());
    agora += 1;
    // No 9-digit CPF base can hold ten digits: the CNPJ base that does is found.
    EXPECT_EQ(nomeDe(busca.Verifica()), QStringLiteral("50 ANOS LTDA"));
    // A text handed over by Verifica is used up, so the next key starts a new one.
    EXPECT_FALSE(busca.Pendente());

    // After a pause of 0.9 s a new text starts; CPF rows come first.
    digita(QStringLiteral("12"), 50);
    agora += 900;
    // Both 123456789 and 123456789012 start with "12"; the person's row comes first in the list.
    EXPECT_EQ(nomeDe(busca.Verifica()), QStringLiteral("JOAO 123"));
    digita(QStringLiteral("11"), 50);
    agora += 100;
    EXPECT_FALSE(busca.Verifica());
    // Only 150 ms had passed, so this key joins the earlier ones to make "112". Taken alone, "2"
    // would have found A_B COMERCIO LTDA.
    digita(QStringLiteral("2"), 50);
    agora += 900;
    EXPECT_EQ(nomeDe(busca.Verifica()), QStringLiteral("D'AVILA COMERCIO LTDA"));
    // The masked number is the last resort; control keys are not typed text.
    busca.Tecla(QChar(8));
    EXPECT_FALSE(busca.Pendente());
    // No stored base contains a dot, so this can only match the formatted number 123.456.789 of
    // JOAO.
    digita(QStringLiteral("123.4"), 50);
    agora += 900;
    EXPECT_EQ(nomeDe(busca.Verifica()), QStringLiteral("JOAO 123"));
    digita(QStringLiteral("9"), 50);
    agora += 900;
    // No number starts with 9, either stored or formatted, so LocalizaPrefixo finds no row.
    EXPECT_EQ(nomeDe(busca.Verifica()), QString());
}

} // namespace
