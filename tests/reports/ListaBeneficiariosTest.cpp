// The beneficiary list's pages from rows given in memory: which lines of a
// block print, where the sections and annexes start, what the headers say.

#include <gtest/gtest.h>

#include <QMap>

#include "model/TMonetario.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorListaBeneficiarios.h"
#include "TintaTextos.h"

namespace zorv::test {
namespace {

// In-memory source with one forward cursor per kind of row. Each call copies the next row into its
// argument and returns true; at the end it returns false and leaves the argument untouched.
struct FonteFalsa final : IFonteListaBeneficiarios {
    std::vector<TLinhaItemLista> itens;
    std::vector<TLinhaRraLista> rra;
    std::vector<TLinhaRemessaLista> remessas;
    // The cursors are never rewound, so a source that has been read to its end yields nothing
    // more. Copying the source copies its positions too.
    std::size_t i = 0, r = 0, m = 0;
    bool ProximoItem(TLinhaItemLista& l) override {
        return i < itens.size() ? (l = itens[i++], true) : false;
    }
    bool ProximoRra(TLinhaRraLista& l) override { return r < rra.size() ? (l = rra[r++], true) : false; }
    bool ProximaRemessa(TLinhaRemessaLista& l) override {
        return m < remessas.size() ? (l = remessas[m++], true) : false;
    }
};

// A company declarant by default: pessoaFisica is left alone, and the tests expect the CNPJ
// captions for it. Tipo "O" prints as Original.
TDeclaranteRelatorio empresa() {
    TDeclaranteRelatorio d;
    d.niFormatado = QStringLiteral("11.222.333/0001-81");
    d.nome = QStringLiteral("EMPRESA DE TESTE LTDA");
    d.anoCalendario = QStringLiteral("2012");
    d.tipo = QStringLiteral("O");
    return d;
}

// Builds one item row. In these tests ordenacao -1 stands for the declarant's own items, 0 for a
// fund, and 1 to 3 for court cases, whose number goes in the same numeroFundo field.
TLinhaItemLista item(int ordenacao, const QString& codigo, const QString& nome, const QString& fundo = {},
                     const QString& tipoBenef = QStringLiteral("1")) {
    TLinhaItemLista l;
    l.ordenacao = ordenacao;
    l.codigo = codigo;
    l.tipoBeneficiario = tipoBenef;
    // Both numbers come without check digits, which the report works out: 111444777 prints as
    // 111.444.777-35 and 445556660001 as 44.555.666/0001-81.
    l.numeroBeneficiario = tipoBenef == u"1" ? QStringLiteral("111444777") : QStringLiteral("445556660001");
    l.nomeBeneficiario = nome;
    l.numeroFundo = fundo;
    l.tipoFundo = ordenacao == 0 ? QStringLiteral("2") : QStringLiteral("3");
    l.nomeFundo = QStringLiteral("NOME DE ") + fundo;
    return l;
}

// Runs the whole report and returns its pages. The source is taken by value, so the caller's rows
// and cursors stay as they were, and the generator then owns its own copy. The check is an EXPECT
// because an ASSERT can't be used in a function that returns a value.
std::vector<PaginaPtr> paginas(FonteFalsa fonte, const TDeclaranteRelatorio& d = empresa()) {
    auto g =
        std::make_unique<TGeradorListaBeneficiarios>(d, std::make_unique<FonteFalsa>(std::move(fonte)), 0);
    // The document works on the generator by reference, so the generator is declared first and is
    // destroyed last.
    TDocumentoRelatorio doc(*g);
    EXPECT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    return doc.Paginas();
}

// Joins the texts in drawing order with a bar. A search for "A|B" therefore proves that B was
// drawn right after A, not just that both are on the page.
QString texto(const PaginaPtr& p) {
    return p->Textos().join(u'|');
}

// The count printed after its caption.
QString contagem(const std::vector<PaginaPtr>& pgs) {
    // The count is looked for on the last page, so the list must have at least one page.
    const QStringList t = pgs.back()->Textos();
    const qsizetype k = t.indexOf(QStringLiteral("Quantidade de beneficiários:"));
    // A missing caption, or one with nothing after it, gives an empty string, so the comparison in
    // the test fails instead of reading out of range.
    return k < 0 || k + 1 >= t.size() ? QString() : t[k + 1];
}

// Decides which lines of a block may print from the kind of declarant, the annex, the kind of
// beneficiary and the code. The income tax flag is on in every row; the others vary.
TEST(ListaBeneficiarios, AjustaLinhasPorFonteAnexoEBeneficiario) {
    using L = TGeradorListaBeneficiarios::Linhas;
    // Names the flags in the order L expects them, so that a row of ones and zeros can be read
    // against this list. A new flag in Linhas has to be added here in the same position.
    const auto linhas = [](bool ded, bool ir, bool comp, bool susp, bool suspDed, bool ise, bool lt,
                           bool bolsa, bool copa,
                           bool mol) { return L{ded, ir, comp, susp, suspDed, ise, lt, bolsa, copa, mol}; };
    // Rows worth comparing: lt is on only for a company paying a person. Under a fund, code 3223
    // turns on comp and susp while 6800 leaves them off. In the federal annex mol needs both a
    // person and an illness mark, and a lowercase "s" counts; the labour row keeps it off even
    // with "S".
    const struct {
        const char* caso;
        int ordenacao;
        const char* tipoFundo;
        const char* benef;
        const char* codigo;
        const char* molestia;
        bool declarantePf;
        bool copa;
        L esperado;
    } casos[] = {
        {"pf->pf", -1, "", "1", "0561", "N", true, true, linhas(1, 1, 1, 1, 1, 1, 0, 1, 1, 1)},
        {"pf->pf sem copa", -1, "", "1", "0561", "N", true, false, linhas(1, 1, 1, 1, 1, 1, 0, 1, 0, 1)},
        {"pf->pj", -1, "", "2", "0561", "N", true, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 0)},
        {"pj->pf", -1, "", "1", "0561", "N", false, true, linhas(1, 1, 1, 1, 1, 1, 1, 1, 1, 1)},
        {"pj->pj", -1, "", "2", "1708", "N", false, true, linhas(0, 1, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"fundo", 0, "2", "1", "6800", "N", false, true, linhas(0, 1, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"fundo 3223", 0, "2", "2", "3223", "N", false, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 0)},
        {"federal pj", 1, "3", "2", "5928", "S", false, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 0)},
        {"federal pf", 1, "3", "1", "5928", "N", false, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 0)},
        {"federal pf molestia", 1, "3", "1", "5928", "s", false, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 1)},
        {"trabalho pf", 2, "3", "1", "5936", "S", false, true, linhas(1, 1, 1, 1, 1, 0, 0, 0, 0, 0)},
        {"estadual pf", 3, "3", "1", "1895", "N", true, true, linhas(1, 1, 1, 1, 1, 0, 0, 0, 0, 0)},
        {"estadual pj", 3, "3", "2", "1895", "N", true, true, linhas(0, 1, 1, 1, 0, 0, 0, 0, 0, 0)},
    };
    for (const auto& c : casos) {
        TLinhaItemLista l;
        l.ordenacao = c.ordenacao;
        l.tipoFundo = QString::fromLatin1(c.tipoFundo);
        l.tipoBeneficiario = QString::fromLatin1(c.benef);
        l.codigo = QString::fromLatin1(c.codigo);
        l.tipoMolestia = QString::fromLatin1(c.molestia);
        EXPECT_TRUE(TGeradorListaBeneficiarios::AjustaLinhas(l, c.declarantePf, c.copa) == c.esperado)
            << c.caso;
    }
}

TEST(ListaBeneficiarios, SoItensPropriosUmaSecaoSemCabecalhoDeAnexo) {
    FonteFalsa f;
    f.itens = {item(-1, "0561", "ANA SOUZA"), item(-1, "0561", "BRUNO LIMA"),
               item(-1, "1708", "FORNECEDORA LTDA", {}, QStringLiteral("2"))};
    // Amounts are integers with four decimal places, printed with two: 2'000'000 below is 200,00
    // and 750'000 is 75,00.
    f.itens[0].rendimento = 1'500'000'000'000; // 150.000.000,00
    f.itens[0].molestia = 2'000'000;
    f.itens[2].retido = 750'000;
    const auto pgs = paginas(f);
    // ASSERT rather than EXPECT, since the lines below index into the pages.
    ASSERT_EQ(pgs.size(), 1u);
    const QString t = texto(pgs[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de beneficiários|")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ano-calendário: 2012")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo: Original")));
    EXPECT_TRUE(t.contains(QStringLiteral("CNPJ|Nome empresarial")));
    EXPECT_TRUE(t.contains(QStringLiteral("111.444.777-35 - ANA SOUZA")));
    EXPECT_TRUE(t.contains(QStringLiteral("44.555.666/0001-81 - FORNECEDORA LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tributáveis|150.000.000,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pensão aposent. moléstia grave|200,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Imposto retido|75,00")));
    // Own items carry neither annex header, the fund one nor the court one.
    EXPECT_FALSE(t.contains(QStringLiteral("Fundo ou Clube")));
    EXPECT_FALSE(t.contains(QStringLiteral("Justiça do trabalho")));
    EXPECT_FALSE(t.contains(QStringLiteral("Voluntário copa"))); // IN_COPA off
    EXPECT_TRUE(t.contains(QStringLiteral("Declarante: 11.222.333/0001-81")));
    EXPECT_TRUE(t.contains(QStringLiteral("Versão 1.3")));
    EXPECT_EQ(contagem(pgs), QStringLiteral("3"));
}

TEST(ListaBeneficiarios, CadaAnexoComecaPaginaComSeuCabecalho) {
    // Ordered by kind and code first: fund A's second code comes after fund B.
    FonteFalsa f;
    f.itens = {item(-1, "0561", "ANA SOUZA"), item(0, "3208", "BRUNO LIMA", "334445550001"),
               item(0, "3208", "CARLA DIAS", "556667770001"), item(0, "3223", "DANIEL REIS", "334445550001")};
    const auto pgs = paginas(f);
    // One page for the own items and one for each run of the same code and fund. The last row
    // returns to the first fund under code 3223 and still opens its own page.
    ASSERT_EQ(pgs.size(), 4u);
    EXPECT_FALSE(texto(pgs[0]).contains(QStringLiteral("Fundo ou Clube de Investimento:")));
    // Indexed by page: the empty first entry only keeps the array in step with pgs, and the loop
    // starts at 1. The prefixes stop before the check digits.
    const char* esperados[] = {"", "33.444.555/0001-", "55.666.777/0001-", "33.444.555/0001-"};
    for (int k = 1; k < 4; ++k) {
        const QString t = texto(pgs[k]);
        EXPECT_TRUE(t.contains(QStringLiteral("Fundo ou Clube de Investimento:|CNPJ:|Nome empresarial")))
            << k;
        EXPECT_TRUE(t.contains(QString::fromLatin1(esperados[k]))) << k;
    }
    EXPECT_TRUE(texto(pgs[3]).contains(QStringLiteral("DANIEL REIS")));
    EXPECT_EQ(contagem(pgs), QStringLiteral("4"));
}

// With no own items the first page still exists, without any beneficiary, and the three cases take
// a page each, four in all. The captions follow tipoAdvogado: "1" gives CPF and Advogado, "2"
// gives CNPJ and Escritório de Advocacia, and a row without a lawyer gets the combined captions.
TEST(ListaBeneficiarios, SemItensPropriosPrimeiroAnexoNaPagina2EProcessos) {
    FonteFalsa f;
    TLinhaItemLista federal = item(1, "5928", "ANA SOUZA", "00012345620128010001");
    federal.tipoAdvogado = QStringLiteral("1");
    federal.niAdvogado = QStringLiteral("555666777");
    federal.nomeAdvogado = QStringLiteral("ADVOGADO SILVA");
    TLinhaItemLista estadual = item(3, "5928", "BRUNO LIMA", "00099988820128010001");
    estadual.tipoAdvogado = QStringLiteral("2");
    estadual.niAdvogado = QStringLiteral("1234567890"); // a short CNPJ base
    estadual.nomeAdvogado = QStringLiteral("ESCRITORIO X");
    TLinhaItemLista semAdvogado = item(3, "5928", "CARLA DIAS", "00000000020128010001");
    f.itens = {federal, estadual, semAdvogado};
    const auto pgs = paginas(f);
    ASSERT_EQ(pgs.size(), 4u);
    EXPECT_FALSE(texto(pgs[0]).contains(QStringLiteral("Beneficiário:")));
    const QString p2 = texto(pgs[1]), p3 = texto(pgs[2]), p4 = texto(pgs[3]);
    const QString titulo = QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:");
    EXPECT_TRUE(p2.contains(titulo + QStringLiteral("|Número do processo|CPF|Advogado")));
    EXPECT_TRUE(p2.contains(QStringLiteral("00012345620128010001|555.666.777-")));
    EXPECT_TRUE(p3.contains(titulo + QStringLiteral("|Número do processo|CNPJ|Escritório de Advocacia")));
    // Ten digits are fewer than a full base, so they are filled with zeros on the left to 14 and
    // formatted as they are: 1234567890 becomes 00001234567890, and its last two digits take the
    // place of the check digits.
    EXPECT_TRUE(p3.contains(QStringLiteral("00.001.234/5678-90|ESCRITORIO X")));
    EXPECT_TRUE(p4.contains(titulo +
                            QStringLiteral("|Número do processo|CPF/CNPJ|Advogado/Escritório de Advocacia")));
}

TEST(ListaBeneficiarios, LinhaDoBeneficiarioDe101CaracteresEmCorpo7) {
    FonteFalsa f;
    // "111.444.777-35 - " is 17 characters.
    f.itens = {item(-1, "0561", QString(83, u'A')), item(-1, "0561", QString(84, u'B'))};
    const auto pgs = paginas(f);
    ASSERT_EQ(pgs.size(), 1u);
    // Both lines start with the same number, so they are told apart by their last letter. A line
    // that was never drawn reads as 0 from value() and fails the check.
    QMap<QChar, qreal> tamanhos;
    for (const TOperacao& op : pgs[0]->Operacoes())
        if (op.texto.startsWith(QStringLiteral("111.444.777-35 - ")))
            tamanhos[op.texto.back()] = op.fonte.pointSizeF();
    EXPECT_EQ(tamanhos.value(u'A'), 8);
    EXPECT_EQ(tamanhos.value(u'B'), 7);
}

// The four pages are the first page, the type 1 row, the two type 2 rows and the payments abroad.
// Each kind starts on its own page.
TEST(ListaBeneficiarios, RraPorTipoELinhaDoProcessoNoInicioDeCadaSequencia) {
    FonteFalsa f;
    TLinhaRraLista a;
    a.tipo = QStringLiteral("1");
    a.nrBeneficiario = QStringLiteral("111444777");
    a.nomeBeneficiario = QStringLiteral("ANA SOUZA");
    a.natureza = QStringLiteral("Salários");
    // The same scale of four decimals serves both fields: 3'000'000 prints as 300,00 and 125'000
    // months as 12,5, without the trailing zero.
    a.rendimento = 3'000'000;
    a.meses = 125'000;
    TLinhaRraLista b = a;
    b.tipo = QStringLiteral("2");
    b.processo = QStringLiteral("00099988820128010001");
    b.nrAdvogado = QStringLiteral("555666777");
    b.nomeAdvogado = QStringLiteral("ADVOGADO SILVA");
    // Copied from b so that both rows share the process and the lawyer; only the beneficiary
    // changes.
    TLinhaRraLista c = b;
    c.nrBeneficiario = QStringLiteral("222333444");
    c.nomeBeneficiario = QStringLiteral("BRUNO LIMA");
    f.rra = {a, b, c};
    TLinhaRemessaLista semNi;
    semNi.nif = QStringLiteral("AB123");
    semNi.nome = QStringLiteral("JOHN SMITH");
    semNi.pfPj = QStringLiteral("1");
    semNi.pais = QStringLiteral("ESTADOS UNIDOS");
    semNi.valor = 10'000'000;
    // The irrf of this row and both amounts of pj are left unset, and the table prints them as
    // 0,00.
    semNi.valorNulo = false;
    TLinhaRemessaLista pj;
    pj.nome = QStringLiteral("FOREIGN CO");
    pj.pfPj = QStringLiteral("2");
    pj.ni = QStringLiteral("445556660001");
    f.remessas = {semNi, pj};
    const auto pgs = paginas(f);
    ASSERT_EQ(pgs.size(), 4u);
    // Code 1889 appears on the RRA rows, so its absence shows that none of them slipped onto the
    // first page.
    EXPECT_FALSE(texto(pgs[0]).contains(QStringLiteral("1889")));
    const QString p2 = texto(pgs[1]), p3 = texto(pgs[2]), p4 = texto(pgs[3]);
    EXPECT_TRUE(p2.contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")));
    // Row a has no lawyer, so the captions stay generic; on the next page the nine-digit base of b
    // narrows them to CPF and Advogado.
    EXPECT_TRUE(p2.contains(QStringLiteral("CPF/CNPJ advogado|Advogado/Escritório de advocacia")));
    EXPECT_TRUE(p2.contains(QStringLiteral("1889|111.444.777-35|ANA SOUZA")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Rendimento tributável|300,00")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Quantidade de meses|12,5")));
    EXPECT_TRUE(p3.contains(QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça")));
    // The process line prints at the start of a run. Rows b and c have the same process, so c adds
    // its beneficiary without repeating it.
    EXPECT_EQ(p3.count(QStringLiteral("Número do processo/requerimento")), 1);
    EXPECT_TRUE(p3.contains(QStringLiteral("CPF advogado|Advogado|00099988820128010001|555.666.777-")));
    EXPECT_TRUE(p3.contains(QStringLiteral("BRUNO LIMA")));
    EXPECT_TRUE(p4.contains(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")));
    EXPECT_TRUE(p4.contains(QStringLiteral("NIF|Nome|Valor|IRRF|País|PF/PJ|CPF/CNPJ")));
    // An empty cell is still drawn as an empty text, which is why two bars follow PF where the
    // CPF/CNPJ is missing.
    EXPECT_TRUE(p4.contains(QStringLiteral("AB123|JOHN SMITH|1.000,00|0,00|ESTADOS UNIDOS|PF||")));
    EXPECT_TRUE(p4.contains(QStringLiteral("|FOREIGN CO|0,00|0,00||PJ|44.555.666/0001-81")));
    // Three RRA rows and two payments make 5. Rows are counted, not people: ANA SOUZA is in both a
    // and b.
    EXPECT_EQ(contagem(pgs), QStringLiteral("5"));
}

TEST(ListaBeneficiarios, SemRraExteriorVemEmPaginaNova) {
    FonteFalsa f;
    f.itens = {item(-1, "0561", "ANA SOUZA")};
    TLinhaRemessaLista r;
    r.nome = QStringLiteral("JOHN SMITH");
    r.pfPj = QStringLiteral("1");
    f.remessas = {r};
    const auto pgs = paginas(f);
    // Payments abroad open a new page even when no RRA page comes between them and the items.
    ASSERT_EQ(pgs.size(), 2u);
    EXPECT_FALSE(texto(pgs[0]).contains(QStringLiteral("JOHN SMITH")));
    EXPECT_TRUE(texto(pgs[1]).contains(QStringLiteral("JOHN SMITH")));
    // One item and one payment, so both kinds of row go into the same count.
    EXPECT_EQ(contagem(pgs), QStringLiteral("2"));
}

// The payments-abroad table with the longest texts its columns take: the
// amounts print whole and no column's text comes near its neighbour's, in
// the titles ("IRRF" and "País") as in the rows.
TEST(ListaBeneficiarios, ColunasDoExteriorAfastadasUmasDasOutras) {
    FonteFalsa f;
    TLinhaRemessaLista r;
    r.nif = QString(30, u'W');
    r.nome = QString(150, u'W');
    r.pais = QStringLiteral("Congo, República Democrática do");
    r.pfPj = QStringLiteral("2");
    r.ni = QStringLiteral("445556660001");
    r.valor = r.irrf = TMonetario::ValorMaximo;
    r.valorNulo = r.irrfNulo = false;
    f.remessas = {r};
    const auto pgs = paginas(f);
    ASSERT_EQ(pgs.size(), 2u);
    const auto textos = TextosDa(*pgs[1]);
    // Returns the first text that matches exactly, or null. The value and the tax print the same
    // amount, so the one found may be either; that is enough, since it only serves to find the
    // row.
    const auto acha = [&](const QString& texto) -> const TOperacao* {
        for (const TOperacao* o : textos)
            if (o->texto == texto)
                return o;
        return nullptr;
    };
    const TOperacao* tituloIrrf = acha(QStringLiteral("IRRF"));
    const TOperacao* irrf = acha(QStringLiteral("99.999.999.999,99"));
    ASSERT_TRUE(tituloIrrf && irrf);
    // Runs over the title row and the data row, each recognised by the top edge of a text known to
    // be in it.
    for (const TOperacao* linha : {tituloIrrf, irrf}) {
        int colunas = 0;
        for (const TOperacao* a : textos) {
            if (a->retangulo.top() != linha->retangulo.top())
                continue;
            ++colunas;
            for (const TOperacao* b : textos) {
                // An empty result means there is no gap to measure for this pair, and the pair is
                // skipped. A text is never compared with itself.
                const auto folga = b == a ? std::nullopt : FolgaNaLinha(*a, *b);
                if (folga) {
                    EXPECT_GE(*folga, kFolgaTextos)
                        << a->texto.toStdString() << " / " << b->texto.toStdString();
                }
            }
        }
        // All seven columns must be found; otherwise the gap check could pass with nothing to
        // compare.
        EXPECT_EQ(colunas, 7) << linha->texto.toStdString();
    }
    // Matches both the value and the tax, which share the same text, so each amount is checked for
    // being cut.
    for (const TOperacao* a : textos) {
        if (a->texto == irrf->texto) {
            EXPECT_TRUE(TextoInteiro(*a)) << "an amount cut at x " << a->retangulo.x();
        }
    }
}

// An empty source still yields one page with the header and a count of 0. The 103-character name
// is split after 100 characters, with FIM as a separate text right after it, and the event line is
// printed exactly as given.
TEST(ListaBeneficiarios, DeclarantePessoaNomeLongoEEvento) {
    TDeclaranteRelatorio d = empresa();
    d.pessoaFisica = true;
    d.niFormatado = QStringLiteral("123.456.789-09");
    d.nome = QString(100, u'N') + QStringLiteral("FIM");
    d.evento = QStringLiteral("Data do evento:   -   Encerramento de espólio");
    d.tipo = QStringLiteral("R");
    const auto pgs = paginas(FonteFalsa{}, d);
    ASSERT_EQ(pgs.size(), 1u);
    const QString t = texto(pgs[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo: Retificadora")));
    EXPECT_TRUE(t.contains(d.evento));
    EXPECT_TRUE(
        t.contains(QStringLiteral("CPF|Nome|123.456.789-09|") + QString(100, u'N') + QStringLiteral("|FIM")));
    EXPECT_EQ(contagem(pgs), QStringLiteral("0"));
}

} // namespace
} // namespace zorv::test
