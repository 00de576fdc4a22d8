// The declaration summary's pages from figures given in memory.

#include <gtest/gtest.h>

#include "reports/LinhaEvento.h"
#include "model/TMonetario.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorResumoDeclaracao.h"
#include "TintaTextos.h"

namespace zorv::test {
namespace {

// Base declarant shared by the tests: a company with an original declaration. The copa flag and
// the event stay at their defaults, so a test that needs a person, an event or the copa row
// changes its own copy.
TDeclaranteRelatorio empresa() {
    TDeclaranteRelatorio d;
    d.niFormatado = QStringLiteral("11.222.333/0001-81");
    d.nome = QStringLiteral("EMPRESA DE TESTE LTDA");
    d.anoCalendario = QStringLiteral("2012");
    d.tipo = QStringLiteral("O");
    return d;
}

// Runs the generator through a real document and joins the texts of all its pages with "|". An
// expectation such as "A|B" therefore proves that B comes right after A with nothing between them,
// and a page break leaves no trace in the string.
QString texto(const TDeclaranteRelatorio& d, const TDadosResumoDeclaracao& dados, int* paginas = nullptr) {
    TGeradorResumoDeclaracao g(d, dados);
    TDocumentoRelatorio doc(g);
    // EXPECT and not ASSERT, since GoogleTest's fatal checks need a function that returns void.
    EXPECT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    if (paginas)
        *paginas = int(doc.Paginas().size());
    QStringList t;
    for (const PaginaPtr& p : doc.Paginas())
        t << p->Textos();
    return t.join(u'|');
}

TEST(ResumoDeclaracao, VazioDeEmpresaTemContagensZeroFundosEPlanoDeSaude) {
    int paginas = 0;
    const QString t = texto(empresa(), {}, &paginas);
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Resumo da declaração|Ano-calendário: 2012|Tipo: Original|")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("CNPJ:|11.222.333/0001-81|Nome empresarial:|EMPRESA DE TESTE LTDA")));
    // The bars make this check strict: each caption must be followed by its own counts, in this
    // order, so a missing or moved row breaks the match even when the figures are all zero.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Fundos ou clubes de investimento|0|0|Justiça|Federal|0|0|Trabalho|0|0|"
                                  "Estadual/Distrito Federal|0|0|Rendimentos recebidos acumuladamente|0|")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("Plano privado de assistência a saúde|0|0 (titulares/dependentes)")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("Fundo ou clube de investimento:|0|Quantidade de beneficiários:|0")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tributáveis|0,00|Rendimentos|0,00|Ano-calendário|0,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de operadoras:|0|Quantidade de titulares:|0")));
    // The counts table writes "Justiça" and "Federal" as two texts, joined as "Justiça|Federal".
    // The phrase with a space belongs to the heading of a court's section, which must not appear
    // without processes.
    EXPECT_FALSE(t.contains(QStringLiteral("Justiça Federal")));
    EXPECT_FALSE(t.contains(QStringLiteral("RRA - ")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pessoa Física")));
    EXPECT_TRUE(t.contains(QStringLiteral("Declarante: 11.222.333/0001-81|Versão 1.3")));
}

TEST(ResumoDeclaracao, PessoaSemFundosNemJusticaEEventoSemData) {
    TDeclaranteRelatorio d = empresa();
    d.pessoaFisica = true;
    d.niFormatado = QStringLiteral("123.456.789-09");
    d.nome = QStringLiteral("JOSE DA SILVA");
    DadosLinhaEvento evento;
    evento.pessoaFisica = true;
    evento.tipoEvento = 1;
    // This date is expected to print as blanks: the line below looks for spaces between "Data do
    // evento:" and the dash.
    evento.dataEvento = QStringLiteral("30/12/1899");
    d.evento = LinhaEvento(evento, FormaLinhaEvento::ComoGravada);
    TDadosResumoDeclaracao dados;
    dados.beneficiariosProprios = 2;
    dados.operadoras = 1;
    dados.titulares = 2;
    dados.dependentes = 1;
    const QString t = texto(d, dados);
    EXPECT_TRUE(t.contains(QStringLiteral("|Data do evento:   -   Encerramento de espólio|")));
    EXPECT_TRUE(t.contains(QStringLiteral("CPF:|123.456.789-09|Nome:|JOSE DA SILVA")));
    // "Beneficiários|2" runs straight into the RRA row, which shows that the fund and court rows
    // are left out for a person. The 3 is the 2 holders plus the 1 dependant.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Beneficiários|2|Rendimentos recebidos acumuladamente|0|"
                                  "Pagamento a residentes ou domiciliados no exterior|0|0|"
                                  "Plano privado de assistência a saúde|1|3 (titulares/dependentes)|")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fundos ou clubes")));
    EXPECT_FALSE(t.contains(QStringLiteral("Federal")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fundo ou clube de investimento:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial")));
}

TEST(ResumoDeclaracao, NomeDe81CaracteresContinuaNaSegundaLinha) {
    for (int tamanho : {80, 81}) {
        TDeclaranteRelatorio d = empresa();
        // 79 letters N plus one or two of "XY": length 80 ends in X, length 81 ends in XY. The
        // distinct last letters show exactly where the name is split.
        d.nome = QString(79, u'N') + QStringLiteral("XY").left(tamanho - 79);
        const QString t = texto(d, {});
        if (tamanho == 80) {
            EXPECT_TRUE(t.contains(QStringLiteral("|") + d.nome + QStringLiteral("|"))) << tamanho;
        } else {
            // The first 80 characters, ending in X, stay together and the Y becomes a text of its
            // own.
            EXPECT_TRUE(t.contains(QStringLiteral("|") + d.nome.left(80) + QStringLiteral("|Y|"))) << tamanho;
        }
    }
}

TEST(ResumoDeclaracao, SecoesComValoresCopaEOutros) {
    TDadosResumoDeclaracao dados;
    dados.codigos = {QStringLiteral("0473"), QStringLiteral("0561"), QStringLiteral("1889")};
    // Amounts are whole numbers of ten-thousandths: 2'000'000 prints as 200,00 and 700'000 as
    // 70,00.
    dados.molestia = 2'000'000;
    dados.outros = 700'000;
    dados.copa = 50'000;
    // Each entry gives the court kind, the processes and the beneficiaries. Kind 1 prints under
    // Justiça Federal with 2 and 3, kind 3 under Estadual with 1 process. There is no entry of
    // kind 2, so the Trabalho section must be absent.
    dados.totaisProcessos = {{1, 2, 3}, {3, 1, 0}};
    dados.totaisProcessos[0].depositoEs = 800'000;
    TDadosResumoDeclaracao::Rra r1;
    r1.tipo = QStringLiteral("1");
    r1.quantidade = 1;
    r1.rendimento = 1'999'999'999'999'800;
    r1.meses = 125'000;
    TDadosResumoDeclaracao::Rra r2 = r1;
    r2.tipo = QStringLiteral("2");
    dados.totaisRra = {r1, r2};
    // Kind, quantity, amount paid and tax withheld: 15'000'100 prints as 1.500,01 and 1'500'000 as
    // 150,00.
    dados.totaisRemessa = {{QStringLiteral("1"), 2, 15'000'100, 1'500'000},
                           {QStringLiteral("2"), 1, 200'000, 0}};

    const QString semCopa = texto(empresa(), dados);
    // Every code is followed by a space, the last one too, hence the blank before the bar.
    EXPECT_TRUE(semCopa.contains(QStringLiteral("Códigos de receita|0473 0561 1889 |")));
    EXPECT_TRUE(semCopa.contains(
        QStringLiteral("Pensão aposent. moléstia grave|200,00|Anos anteriores|0,00|Outros|70,00")));
    // The data carry 5,00 for this row, yet it is hidden because the declarant's copa flag is off;
    // the amount alone does not bring it out.
    EXPECT_FALSE(semCopa.contains(QStringLiteral("Voluntários da copa")));
    EXPECT_TRUE(semCopa.contains(
        QStringLiteral("Justiça Federal|Quantidade de processos:|2|Quantidade de beneficiários:|3")));
    EXPECT_TRUE(semCopa.contains(QStringLiteral("Depósito judicial|80,00")));
    EXPECT_TRUE(semCopa.contains(
        QStringLiteral("Justiça Estadual e do Distrito Federal|Quantidade de processos:|1")));
    EXPECT_FALSE(semCopa.contains(QStringLiteral("Justiça do Trabalho")));
    // indexOf gives -1 for a text not found. Checking that the first position is not negative and
    // the second is greater proves both that the two headings exist and that they come in this
    // order.
    const qsizetype declarante =
        semCopa.indexOf(QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Declarante"));
    const qsizetype justica =
        semCopa.indexOf(QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Justiça"));
    EXPECT_GE(declarante, 0);
    EXPECT_GT(justica, declarante);
    EXPECT_TRUE(semCopa.contains(QStringLiteral("Rentimento tributável|199.999.999.999,98")));
    EXPECT_TRUE(semCopa.contains(QStringLiteral("Quantidade de meses|12,5")));
    EXPECT_TRUE(semCopa.contains(
        QStringLiteral("Beneficiário|Quantidade|Valor pago|IRRF|Pessoa Física|2|1.500,01|150,00|"
                       "Pessoa Jurídica|1|20,00|0,00")));

    // Same figures with the flag on: the row now stands between "Anos anteriores" and "Outros".
    TDeclaranteRelatorio comCopa = empresa();
    comCopa.copa = true;
    EXPECT_TRUE(texto(comCopa, dados)
                    .contains(QStringLiteral("Pensão aposent. moléstia grave|200,00|Anos "
                                             "anteriores|0,00|Voluntários da copa|5,00|Outros|70,00")));
}

// The three columns of amounts (the declarant's values, the funds, each
// court kind): the largest amount a field takes prints whole and keeps clear
// of every other text on its line, the captions of the column after it above all.
TEST(ResumoDeclaracao, ValoresInteirosEAfastadosDosRotulosAoLado) {
    const qint64 grande = TMonetario::ValorMaximo;
    TDadosResumoDeclaracao d;
    // An amount field added to the summary must join this list and the count at the end; otherwise
    // it prints some other text and the loop below passes it by.
    for (qint64* v :
         {&d.rendimento, &d.po,          &d.pp,           &d.dp,    &d.pa,   &d.retido, &d.molestia,
          &d.anoAtual,   &d.anoAnterior, &d.rendimentoEs, &d.poEs,  &d.ppEs, &d.dpEs,   &d.paEs,
          &d.retidoEs,   &d.depositoEs,  &d.rip65,        &d.copa,  &d.dac,  &d.bolsa,  &d.pdv,
          &d.ap,         &d.lucro,       &d.titular,      &d.outros})
        *v = grande;
    auto& f = d.totaisFundos;
    for (qint64* v :
         {&f.rendimento, &f.retido, &f.anoAnterior, &f.anoAtual, &f.esTributavel, &f.esRetido, &f.esDeposito})
        *v = grande;
    TDadosResumoDeclaracao::Processo p;
    // A single court kind, so its section adds 16 amounts once.
    p.tipo = 3;
    for (qint64* v :
         {&p.rendimento, &p.po, &p.pp, &p.dp, &p.pa, &p.retido, &p.molestia, &p.rendimentoEs, &p.poEs,
          &p.ppEs, &p.dpEs, &p.paEs, &p.retidoEs, &p.depositoEs, &p.anoAtual, &p.anoAnterior})
        *v = grande;
    d.totaisProcessos = {p};
    // Without the flag the copa row would not print and the count would fall one short.
    TDeclaranteRelatorio copa = empresa();
    copa.copa = true;
    // Built here and not through texto(), because the checks need each text's rectangle and not
    // just its words.
    TGeradorResumoDeclaracao g(copa, d);
    TDocumentoRelatorio doc(g);
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    const QString valor = relatorio::Valor(grande);
    // The loop below finds amounts by comparing with this string, so the test stops here if the
    // format differs.
    ASSERT_EQ(valor, QStringLiteral("99.999.999.999,99"));
    int valores = 0;
    for (const PaginaPtr& pagina : doc.Paginas()) {
        const auto textos = TextosDa(*pagina);
        for (const TOperacao* a : textos) {
            if (a->texto != valor)
                continue;
            ++valores;
            EXPECT_TRUE(TextoInteiro(*a)) << "an amount cut at x " << a->retangulo.x();
            for (const TOperacao* b : textos) {
                // A text is not measured against itself, and a pair for which no gap is given is
                // skipped.
                const auto folga = b == a ? std::nullopt : FolgaNaLinha(*a, *b);
                if (folga) {
                    EXPECT_GE(*folga, kFolgaTextos) << "amount at x " << a->retangulo.x() << " beside \""
                                                    << b->texto.toStdString() << "\"";
                }
            }
        }
    }
    // The declarant's 25, the funds' 7, the court kind's 16.
    EXPECT_EQ(valores, 25 + 7 + 16);
}

} // namespace
} // namespace zorv::test
