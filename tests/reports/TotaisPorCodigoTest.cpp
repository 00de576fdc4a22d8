// The totals by code from rows given in memory: groups, their totals, which
// lines show, where sections start, the 13th-salary footnote.

#include <gtest/gtest.h>

#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorTotaisPorCodigo.h"

namespace zorv::test {
namespace {

// Amounts are whole numbers of ten-thousandths: 10'000 is 1,00, a cent is 100, and 149 is 0,0149.
constexpr qint64 kRealTotais = 10'000;

// A source held in memory and read once, front to back, through one cursor for each list. Each
// read copies the next row and moves on; at the end it returns false and leaves the caller's row
// as it was. There is no rewind, so each report needs its own copy.
struct FonteFalsa final : IFonteTotaisPorCodigo {
    std::vector<TItemTotais> itens;
    std::vector<TRraTotais> rra;
    std::vector<std::pair<TCodigoExterior, std::vector<TPagamentoExterior>>> exterior;
    std::size_t i = 0, r = 0, e = 0, p = 0;
    // Looks at the lists and not at the cursors, so the answer stays the same however much has
    // been read.
    bool Vazia() override { return itens.empty() && rra.empty() && exterior.empty(); }
    bool ProximoItem(TItemTotais& l) override { return i < itens.size() ? (l = itens[i++], true) : false; }
    bool ProximoRra(TRraTotais& l) override { return r < rra.size() ? (l = rra[r++], true) : false; }
    bool ProximoCodigoExterior(TCodigoExterior& l) override {
        if (e >= exterior.size())
            return false;
        l = exterior[e++].first;
        // The payment cursor starts over with each code, since every code has its own list of
        // payments.
        p = 0;
        return true;
    }
    bool ProximoPagamento(TPagamentoExterior& l) override {
        // The code cursor already points past the code last handed out, so its payments are at e -
        // 1. A code must have been read successfully before any payment is asked for.
        const auto& lista = exterior[e - 1].second;
        return p < lista.size() ? (l = lista[p++], true) : false;
    }
    std::set<QString> CodigosExterior() override { return {QStringLiteral("0473")}; }
};

TDeclaranteRelatorio empresaTotais() {
    TDeclaranteRelatorio d;
    d.niFormatado = QStringLiteral("11.222.333/0001-81");
    d.nome = QStringLiteral("EMPRESA DE TESTE LTDA");
    d.anoCalendario = QStringLiteral("2012");
    d.tipo = QStringLiteral("O");
    return d;
}

// Builds a row with a single amount, the taxable income of the year; a test adds others where it
// needs them. The annex fields are filled in too, but they show in the report only when fonte
// makes the row part of an annex.
TItemTotais item(const char* codigo, const char* nome, qint64 rendimento, int fonte = 1,
                 const char* tipo = "1") {
    TItemTotais i;
    i.fonte = fonte;
    i.codigo = QString::fromLatin1(codigo);
    i.descricao = QStringLiteral("DESCRICAO ") + i.codigo;
    i.tipoBeneficiario = QString::fromLatin1(tipo);
    // Numbers are stored without their two check digits, nine digits for a person and twelve for a
    // company; the report adds them, so 555666777 prints as 555.666.777-20.
    i.nrBeneficiario =
        i.tipoBeneficiario == u"1" ? QStringLiteral("111444777") : QStringLiteral("445556660001");
    i.nomeBeneficiario = QString::fromLatin1(nome);
    i.ano[vtTributaveis] = rendimento;
    i.numeroAnexo = QStringLiteral("334445550001");
    i.nomeAnexo = QStringLiteral("FUNDO ALFA");
    return i;
}

// Produces the report in one call and returns one string for each page, its texts joined by a bar.
// Tests can then check that texts follow one another directly; an empty text shows as two bars
// together. The source is taken by value, so a test can run the same one twice.
std::vector<QString> paginas(FonteFalsa f, bool analitico = true,
                             const TDeclaranteRelatorio& d = empresaTotais()) {
    TGeradorTotaisPorCodigo g(d, std::make_unique<FonteFalsa>(std::move(f)), analitico, 0);
    TDocumentoRelatorio doc(g);
    EXPECT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    std::vector<QString> t;
    for (const PaginaPtr& p : doc.Paginas())
        t.push_back(p->Textos().join(u'|'));
    return t;
}

TEST(TotaisPorCodigo, AnuaisArredondamAoCentavoEGrupoSomaExato) {
    TItemTotais i;
    // With the 49 of the 13th salary this makes 10'000'099, or 1.000,0099, which must come out as
    // the whole cent 10'000'100.
    i.ano[vtTributaveis] = 10'000'050; // 1.000,0050
    i.decimoTerceiro[vtTributaveis] = 49;
    // Already a whole number of cents, so it must come back unchanged; it is large but well within
    // a qint64.
    i.ano[vtOutros] = 99'999'999'999'990'000; // 9.999.999.999.999,00 at precision 18
    i.decimoTerceiro[vtOutros] = 0;
    const ValoresTotais v = TGeradorTotaisPorCodigo::Anuais(i);
    EXPECT_EQ(v[vtTributaveis], 10'000'100);
    EXPECT_EQ(v[vtOutros], 99'999'999'999'990'000);

    FonteFalsa f;
    // Each beneficiary's amount is rounded to the cent before it joins the total.
    f.itens = {item("0561", "ANA", 150'000'000 * kRealTotais), item("0561", "BRUNO", 1),
               item("0561", "CARLA", 149)};
    // BRUNO's 1 rounds to nothing and CARLA's 149 to 100, one cent, so the total ends in ,01.
    // Added first, the two would make 150, which rounds up to 0,02.
    const auto t = paginas(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].contains(QStringLiteral("Código de receita:|0561|DESCRICAO 0561")));
    EXPECT_TRUE(
        t[0].contains(QStringLiteral("Quantidade de beneficiários|3|Totais do código|0561|(DESCRICAO 0561)|"
                                     "Tributáveis|150.000.000,01")));
}

TEST(TotaisPorCodigo, LinhasPorCodigoEBeneficiario) {
    FonteFalsa f;
    TItemTotais zero = item("0588", "ZERO", 0);
    TItemTotais pj = item("1708", "FORNECEDORA", 500 * kRealTotais, 1, "2");
    // An official pension of 10,00 that a company's detail must not print: the expected text below
    // goes straight from the income to the tax. The copy made next carries it too and adds only
    // the illness amount.
    pj.ano[vtPO] = 10 * kRealTotais;
    TItemTotais pjMolestia = pj;
    pjMolestia.ano[vtMolestia] = 3 * kRealTotais;
    TItemTotais c5928 = item("5928", "ANA", 100 * kRealTotais);
    c5928.ano[vtPO] = 10 * kRealTotais;
    TItemTotais j = item("3208", "BRUNO", 100 * kRealTotais);
    j.ano[vtPO] = 7 * kRealTotais;
    j.pfPjAmbos = QStringLiteral("J");
    f.itens = {zero, pj, pjMolestia, c5928, j};
    const auto t = paginas(f);
    // All pages in one string, so the checks need not know on which page each group falls.
    const QString todas = QStringList(t.begin(), t.end()).join(u'|');
    // A zero group: its beneficiary under "Rendimentos" with no line; its count, no total line.
    EXPECT_TRUE(
        todas.contains(QStringLiteral("ZERO|Rendimentos|Quantidade de beneficiários|1|Totais do código|0588|"
                                      "(DESCRICAO 0588)|Código de receita:|1708")));
    // A company: income and tax, illness only when above zero.
    EXPECT_TRUE(
        todas.contains(QStringLiteral("FORNECEDORA|Rendimentos|Tributáveis|500,00|Imposto retido|0,00|")));
    EXPECT_TRUE(todas.contains(QStringLiteral("Imposto retido|0,00|Pensão ap. mol. grave|3,00")));
    // 5928 hides the deductions in the detail and the totals.
    const qsizetype g5928 = todas.indexOf(QStringLiteral("Código de receita:|5928"));
    const qsizetype g3208 = todas.indexOf(QStringLiteral("Código de receita:|3208"));
    ASSERT_GT(g3208, g5928);
    // The slice runs from the header of 5928 to that of 3208, so it holds the detail and the
    // totals of that one group. The 10,00 of official pension given to the row must show in
    // neither.
    EXPECT_FALSE(todas.mid(g5928, g3208 - g5928).contains(QStringLiteral("Previdência oficial")));
    // A "J" code: deductions in the detail, not in the totals.
    const QString grupoJ = todas.mid(g3208);
    // Cuts the group at its totals heading: the 7,00 must be found before it and the line must be
    // missing after it.
    const qsizetype totais = grupoJ.indexOf(QStringLiteral("Totais do código"));
    EXPECT_TRUE(grupoJ.left(totais).contains(QStringLiteral("Previdência oficial|7,00")));
    EXPECT_FALSE(grupoJ.mid(totais).contains(QStringLiteral("Previdência oficial")));
}

TEST(TotaisPorCodigo, SinteticoSemBeneficiariosComTotaisEmRendimentos) {
    FonteFalsa f;
    f.itens = {item("0561", "ANA", 100 * kRealTotais), item("0561", "BRUNO", 50 * kRealTotais)};
    TRraTotais r;
    r.tipo = QStringLiteral("1");
    // One row stands for three beneficiaries here, and the synthetic report prints this stored
    // count.
    r.quantidade = 3;
    r.rendimento = 300 * kRealTotais;
    f.rra = {r};
    const auto t = paginas(f, false);
    // The items share one page and the accumulated income starts its own, even though both would
    // take little room.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Totais por código - sintético")));
    EXPECT_FALSE(t[0].contains(QStringLiteral("ANA")));
    // The heading "Rendimentos" follows the count directly and the amount is the group's sum,
    // 100,00 + 50,00.
    EXPECT_TRUE(
        t[0].contains(QStringLiteral("Quantidade de beneficiários|2|Rendimentos|Tributáveis|150,00")));
    EXPECT_FALSE(t[1].contains(QStringLiteral("Totais do código 1889")));
    EXPECT_TRUE(t[1].contains(QStringLiteral("Quantidade de Beneficiários|3|Rendimento tributável|300,00")));
}

// The mark and the note are separate texts on the page, hence the bar between them.
const QString kNota = QStringLiteral("**| Os valores incluem o Décimo Terceiro Salário");

// The row has 10,00 of income in the year and 5,00 of 13th salary in the chosen series. With a
// series other than income, the 13th is the only amount on that line.
TItemTotais comDecimo(const char* codigo, const char* nome, ValorTotais serie = vtTributaveis) {
    TItemTotais i = item(codigo, nome, 10 * kRealTotais);
    i.decimoTerceiro[serie] = 5 * kRealTotais;
    return i;
}

// The note stands at the foot of each page whose printed amounts hold a 13th
// salary, whatever their code and wherever their group's header is; a page
// whose amounts hold none has no note, also under a code that may have one.
TEST(TotaisPorCodigo, NotaDoDecimoTerceiroNasPaginasCujosValoresOIncluem) {
    // The code alone never decides: 0561 appears both with and without the note, and 3533 has it
    // because its amount does. In the last case the 13th sits in a line that 5928 does not print,
    // so it must not bring the note. Each case fits on one page, in both kinds of report.
    const struct {
        const char* caso;
        std::vector<TItemTotais> itens;
        bool nota;
    } casos[] = {
        {"0561 with a 13th", {comDecimo("0561", "ANA")}, true},
        {"0561 without", {item("0561", "ANA", kRealTotais)}, false},
        {"3208 after 0561 without",
         {item("0561", "ANA", kRealTotais), item("3208", "BRUNO", kRealTotais)},
         false},
        {"3208 after 0561 with a 13th", {comDecimo("0561", "ANA"), item("3208", "BRUNO", kRealTotais)}, true},
        {"0588, 5936 without", {item("0588", "ANA", kRealTotais), item("5936", "BRUNO", kRealTotais)}, false},
        {"3533 with a 13th", {comDecimo("3533", "ANA")}, true},
        {"a 13th in the official pension", {comDecimo("0561", "ANA", vtPO)}, true},
        {"a 13th in a line 5928 hides", {comDecimo("5928", "ANA", vtPO)}, false},
    };
    for (const auto& c : casos)
        for (const bool analitico : {true, false}) {
            SCOPED_TRACE(std::string(c.caso) + (analitico ? " analytic" : " synthetic"));
            FonteFalsa f;
            f.itens = c.itens;
            const auto t = paginas(f, analitico);
            ASSERT_EQ(t.size(), 1u);
            // Looks for the bare words, so that a page expected to have no note fails if even a
            // part of it is printed. The full text with its mark is checked only where it is due.
            EXPECT_EQ(t[0].contains(QStringLiteral("Décimo Terceiro")), c.nota);
            if (c.nota) {
                EXPECT_TRUE(t[0].contains(kNota));
            }
        }
}

// A 0561 group over several pages whose first beneficiary alone has a 13th,
// then a 3208 group: the first page and the page of the 0561 totals have the
// note, the pages between and those of 3208 alone have none.
TEST(TotaisPorCodigo, NotaDoDecimoTerceiroNaPaginaDosTotaisDeUmGrupoLongo) {
    // Sixty rows under each code, enough for both groups to run over several pages. Only the very
    // first row has a 13th salary.
    FonteFalsa longo;
    longo.itens.push_back(comDecimo("0561", "ANA"));
    for (int i = 0; i < 59; ++i)
        longo.itens.push_back(item("0561", "ANA", kRealTotais));
    for (int i = 0; i < 60; ++i)
        longo.itens.push_back(item("3208", "BRUNO", kRealTotais));
    const auto t = paginas(longo);
    const QString totais0561 = QStringLiteral("Totais do código|0561");
    // The page count stands for "not found", and the second ASSERT below then stops the test.
    std::size_t paginaTotais = t.size();
    for (std::size_t p = 0; p < t.size(); ++p)
        if (t[p].contains(totais0561))
            paginaTotais = p;
    // Past index 1 there is at least one page between the first and that of the totals, and the
    // next ASSERT asks for a page after it. Without them the loop could pass with no page that
    // must lack the note.
    ASSERT_GT(paginaTotais, 1u) << "the group spans several pages";
    ASSERT_LT(paginaTotais + 1, t.size());
    // The first page prints the 13th in ANA's own line, and the totals page prints it again as
    // part of the group's sum.
    for (std::size_t p = 0; p < t.size(); ++p)
        EXPECT_EQ(t[p].contains(kNota), p == 0 || p == paginaTotais) << "page " << p + 1;
}

TEST(TotaisPorCodigo, SinteticoCabecalhoDoGrupoNaPaginaDosSeusTotais) {
    // Groups with every block fill pages: no code's header ends a page without
    // its totals, and a page that holds the totals of 0561 has the note.
    FonteFalsa f;
    TItemTotais cheio = item("0561", "ANA", 100 * kRealTotais);
    // Taken by reference so that the row itself changes: every series gains 1,00, which leaves
    // none at zero to be skipped, and the income becomes 101,00.
    for (qint64& valor : cheio.ano)
        valor += kRealTotais;
    cheio.decimoTerceiro[vtTributaveis] = kRealTotais;
    f.itens.push_back(cheio);
    // The other groups are copies that differ only in code and description, so they carry the same
    // full amounts and the same 13th salary.
    for (const char* codigo : {"0916", "0588", "1708", "3208", "3223", "3277", "3280", "5204", "5936"}) {
        TItemTotais outro = cheio;
        outro.codigo = QString::fromLatin1(codigo);
        outro.descricao = QStringLiteral("DESCRICAO ") + outro.codigo;
        f.itens.push_back(outro);
    }
    const auto t = paginas(f, false);
    ASSERT_GT(t.size(), 3u);
    const QString cabecalho = QStringLiteral("Código de receita:|");
    for (std::size_t p = 0; p < t.size(); ++p) {
        // A synthetic group prints one header and one count of beneficiaries, so equal numbers on
        // a page mean that no header was parted from its totals. A header left at the foot would
        // give one too many there and one too few on the next page.
        EXPECT_EQ(t[p].count(cabecalho), t[p].count(QStringLiteral("Quantidade de beneficiários")))
            << "page " << p + 1;
        if (t[p].contains(cabecalho + QStringLiteral("0561"))) {
            EXPECT_TRUE(t[p].contains(kNota)) << "page " << p + 1;
        }
    }
}

// An annex without items still has its page, under its heading; a process's
// lawyer columns are titled by the lawyer's kind, or generically when neither
// number nor name was given, whatever kind was stored.
TEST(TotaisPorCodigo, AnexoSemItensTemPaginaComOsTitulosDoAdvogado) {
    // With neither number nor name the generic titles are expected for kind 1 and kind 2 alike,
    // while a name alone is enough for the titles of a person. In the last row no kind is stored,
    // and the twelve-digit number gets the company titles. The two bars after 0001234 are an empty
    // lawyer's number.
    const struct {
        const char *tipo, *numero, *nome, *esperado;
    } casos[] = {
        {"1", "", "", "CPF/CNPJ|Advogado/Escritório de advocacia|0001234||"},
        {"2", "", "", "CPF/CNPJ|Advogado/Escritório de advocacia|0001234||"},
        {"1", "555666777", "ADVOGADO SILVA", "CPF|Advogado|0001234|555.666.777-20|ADVOGADO SILVA"},
        {"1", "", "ADVOGADO SILVA", "CPF|Advogado|0001234||ADVOGADO SILVA"},
        {"2", "445556660001", "ESCRITORIO",
         "CNPJ|Escritório de advocacia|0001234|44.555.666/0001-81|ESCRITORIO"},
        {"", "445556660001", "ESCRITORIO",
         "CNPJ|Escritório de advocacia|0001234|44.555.666/0001-81|ESCRITORIO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.numero + " " + c.nome);
        TItemTotais processo;
        processo.fonte = 2;
        processo.tipoAnexo = 1;
        processo.numeroAnexo = QStringLiteral("0001234");
        processo.tipoAdvogado = QString::fromLatin1(c.tipo);
        processo.nrAdvogado = QString::fromLatin1(c.numero);
        processo.nomeAdvogado = QString::fromLatin1(c.nome);
        // The row stands for the annex alone and carries no beneficiary or amount, so its page
        // must have a heading but no revenue code.
        processo.temItem = false;
        FonteFalsa f;
        f.itens = {processo};
        const auto t = paginas(f);
        // The declarant's own page comes first even with nothing in it, so the annex is on the
        // second.
        ASSERT_EQ(t.size(), 2u);
        EXPECT_TRUE(t[1].contains(QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal|"
                                                 "Número do processo|") +
                                  QString::fromUtf8(c.esperado)))
            << t[1].toStdString();
        EXPECT_FALSE(t[1].contains(QStringLiteral("Código de receita:")));
    }
}

TEST(TotaisPorCodigo, SecoesEmPaginasProprias) {
    FonteFalsa f;
    // The only item belongs to a fund, which leaves the declarant's first page without
    // beneficiaries.
    f.itens = {item("6800", "ANA", kRealTotais, 2)};
    TRraTotais d;
    d.tipo = QStringLiteral("1");
    d.nrBeneficiario = QStringLiteral("111444777");
    d.nomeBeneficiario = QStringLiteral("ANA SOUZA");
    d.rendimento = 300 * kRealTotais;
    // Same person and amount, but the type 2 moves the row to the section for the courts, where
    // the lawyer columns appear.
    TRraTotais j = d;
    j.tipo = QStringLiteral("2");
    j.nrAdvogado = QStringLiteral("555666777");
    j.nomeAdvogado = QStringLiteral("ADVOGADO SILVA");
    f.rra = {d, j};
    // The last four digits are decimals, so 1'500'0100 is 1.500,01. It matches the two payments,
    // 1000,00 + 500,01, and the count of 2 holds although both have the same name.
    f.exterior = {{{QStringLiteral("0473"), QStringLiteral("ROYALTIES"), 2, 1'500'0100, 150 * kRealTotais},
                   {{QStringLiteral("JOHN SMITH"), 1000 * kRealTotais, 150 * kRealTotais},
                    {QStringLiteral("JOHN SMITH"), 500'0100, 0}}}};
    TDeclaranteRelatorio longo = empresaTotais();
    // Two different letters make the break visible: the hundred Ns must fill one text and the
    // twenty Ms go to the next.
    longo.nome = QString(100, u'N') + QString(20, u'M');
    const auto t = paginas(f, true, longo);
    // One page each for the declarant, the fund, the accumulated income of the declarant, that of
    // the courts, and the payments abroad.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_FALSE(t[0].contains(QStringLiteral("Beneficiário:")));
    EXPECT_TRUE(t[0].contains(QString(100, u'N') + QStringLiteral("|") + QString(20, u'M')));
    // The expected text stops before the two check digits, which are not in the stored
    // 334445550001.
    EXPECT_TRUE(t[1].contains(
        QStringLiteral("Fundo ou clube de investimentos:|CNPJ|Nome Empresarial|33.444.555/0001-")));
    EXPECT_TRUE(t[2].contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")));
    EXPECT_TRUE(
        t[2].contains(QStringLiteral("Código de receita:|1889|Rendimentos recebidos acumuladamente")));
    // The analytic report has a totals heading for 1889 that the synthetic one leaves out. Here
    // the count of 1 matches the single row of this section.
    EXPECT_TRUE(t[2].contains(QStringLiteral("Totais do código 1889 (Rendimentos recebidos acumuladamente)|"
                                             "Quantidade de Beneficiários|1|Rendimento tributável|300,00")));
    EXPECT_TRUE(t[3].contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça")));
    EXPECT_TRUE(t[3].contains(QStringLiteral("CPF advogado|Advogado")));
    EXPECT_TRUE(t[4].contains(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
    EXPECT_TRUE(
        t[4].contains(QStringLiteral("Quantidade de beneficiários|2|Totais do código|0473|(ROYALTIES)|"
                                     "Tributáveis|1.500,01|Imposto retido|150,00")));
}

TEST(TotaisPorCodigo, DeclaracaoVaziaNaoTemOQueImprimir) {
    // No row of any kind was given, so the generator reports itself empty before any page is
    // produced.
    TGeradorTotaisPorCodigo g(empresaTotais(), std::make_unique<FonteFalsa>(), true, 0);
    EXPECT_TRUE(g.Vazio());
    // The report comes whole, with no page sets.
    EXPECT_EQ(TDocumentoRelatorio::Limite(g, true), TDocumentoRelatorio::SemConjuntos);
}

} // namespace
} // namespace zorv::test
