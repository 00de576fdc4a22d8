/*
 * Seeds tax declarations by SQL, runs the annual statement report over them and checks the pages
 * that come out, as text and as geometry. In the fixture tests, declaracao builds the declarant
 * and writes its rows, ImprimeComprovantes or a menu entry drives the report, and SaidaColetora
 * usually takes the place of the preview and printer, keeping the pages in memory. Warnings are
 * read from the recorded UI hooks, and skipped beneficiaries from the list file. Some tests go on
 * to a PDF read back with command-line tools or to the real preview window; the last one feeds the
 * list generator directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TZorv.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/TConsultaPesquisaBeneficiario.h"
#include "persistence/TColecaoZorv.h"
#include "platform/files/Folders.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TImprComprovante.h"
#include "reports/TPintorPagina.h"
#include "reports/TRelComprovantesNaoImpressos.h"
#include "reports/TSaidaPaginada.h"
#include "reports/ui/JanelasRelatorios.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/TServicosRelatorio.h"
#include "shell/TPesquisaBeneficiario.h"
#include "shell/TPontosEntrada.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "support/BancoRealFixture.h"
#include "support/PdfLido.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/RelatorioDeTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Produces every page set of each report it is given and keeps the pages.
struct SaidaColetora final : ISaidaRelatorio {
    void Visualiza(TGeradorRelatorio& g) override { coleta(g); }
    // Printing collects exactly as previewing does, so the tests see the same pages whichever way
    // the report is sent. The second argument is ignored and the result is an empty string.
    QString Imprime(TGeradorRelatorio& g, const QString&) override {
        coleta(g);
        return {};
    }
    // Appends one entry per run even when no page comes out. A test can thus tell a run that
    // produced nothing (one entry, no pages) from one that never reached the output (no entry).
    void coleta(TGeradorRelatorio& g) {
        Relatorio r;
        // Both values of the flag must answer with the standard set size. This is asked of the
        // generator itself, so a test that lowers limite does not change the outcome.
        r.conjuntosPedidos =
            TDocumentoRelatorio::Limite(g, true) == TDocumentoRelatorio::PaginasPorConjunto &&
            TDocumentoRelatorio::Limite(g, false) == TDocumentoRelatorio::PaginasPorConjunto;
        TDocumentoRelatorio documento(g, limite);
        // A set is recorded before its state is tested, so the last one, which may be short, is
        // counted too. Its pages are taken before ProximoConjunto moves on. Any state other than
        // FimConjunto ends the run.
        for (;;) {
            const auto estado = documento.ProduzConjunto();
            r.conjuntos.append(int(documento.Paginas().size()));
            for (const PaginaPtr& p : documento.Paginas())
                r.paginas.push_back(p);
            if (estado != TDocumentoRelatorio::Estado::FimConjunto)
                break;
            documento.ProximoConjunto();
        }
        relatorios.append(r);
    }
    struct Relatorio {
        std::vector<PaginaPtr> paginas;
        QList<int> conjuntos;          // pages of each set
        bool conjuntosPedidos = false; // the report asks for sets, previewed and printed
        // The index counts from 0, so texto(0) is the first page of the run, whatever page number
        // is printed on it. at() throws for a page that was not produced instead of reading past
        // the end.
        QStringList texto(std::size_t i) const { return paginas.at(i)->Textos(); }
    };
    // Pages per set handed to the document when coleta builds it, so a test that wants smaller
    // sets must change it before running the report.
    int limite = TDocumentoRelatorio::PaginasPorConjunto;
    QList<Relatorio> relatorios;
};

// One item row for a beneficiary. The column list and the values go in as raw SQL, so they must
// match in number and order, and a text value would have to bring its own quotes. The other texts
// are quoted here but not escaped.
QString item(int dk, const QString& codigo, const QString& tipo, const QString& ni, const QString& colunas,
             const QString& valores) {
    // arg() fills the lowest marker left: the columns take %1, the key %2, and the last call fills
    // %3 to %6 in one pass.
    return QStringLiteral(
               "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, %1) "
               "VALUES (%2, 1, '%3', '%4', '%5', %6)")
        .arg(colunas)
        .arg(dk)
        .arg(codigo, tipo, ni, valores);
}

// The number is stored without its two check digits: 9 digits for a person (type 1), 12 for a
// company (type 2). The pages show it complete, so 111444777 is looked for as 111.444.777-35 and
// 223334440001 as 22.333.444/0001-81.
QString benef(const QString& tipo, const QString& ni, const QString& nome) {
    return QStringLiteral(
               "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('%1', '%2', '%3')")
        .arg(tipo, ni, nome);
}

// Every month of a company's item: income and tax.
QString mesesPJ(int dk, const QString& codigo) {
    // The two lists grow in step, income before tax in both, since the INSERT pairs them by
    // position. Twelve months give 24 columns, with 1000 of income and 15 of tax in each month.
    QStringList colunas;
    QStringList valores;
    for (const char* m :
         {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"}) {
        colunas << QStringLiteral("VL_RENDIME_") + QLatin1String(m)
                << QStringLiteral("VL_RETIDO_") + QLatin1String(m);
        valores << QStringLiteral("1000") << QStringLiteral("15");
    }
    // The beneficiary is fixed, so a test needing other companies replaces this number in the
    // finished SQL. Changing it here would leave that replacement with nothing to find.
    return item(dk, codigo, QStringLiteral("2"), QStringLiteral("223334440001"), colunas.join(u','),
                valores.join(u','));
}

// The pages as pictures under $ZORV_SCREENSHOTS.
void salvaPaginas(const std::vector<PaginaPtr>& paginas, const QString& nome) {
    // Without the variable nothing is drawn or saved, so an ordinary run leaves no pictures
    // behind. File names count pages from 1.
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty())
        return;
    for (std::size_t i = 0; i < paginas.size(); ++i)
        TPintorPagina::Imagem(*paginas[i], 80)
            .save(QDir(pasta).filePath(QStringLiteral("%1_pagina%2.png").arg(nome).arg(i + 1)));
}

// Matches one whole text of the page, never a part of it: "Pág. 1" is not found in "Pág. 10". For
// a fragment, or to show that something appears nowhere, the tests join the texts with '|' and
// search the result.
bool contem(const QStringList& textos, const QString& t) {
    return textos.contains(t);
}

class Comprovantes : public BancoRealFixture {
protected:
    void SetUp() override {
        BancoRealFixture::SetUp();
        // From here on reports go to m_saida. The print date is fixed so that a page can be
        // compared with 20/02/2013 on whatever day the tests run.
        m_usoRelatorios.emplace(TServicosRelatorio{.Saida = &m_saida, .DataImpressao = QDate(2013, 2, 20)});
        m_colecao = std::make_unique<TColecaoZorv>();
    }
    // Undoes the set-up before handing over to the base fixture: the report services go first, as
    // they point at m_saida, then the declarations and the collection, and then the declaration's
    // database is closed.
    void TearDown() override {
        m_usoRelatorios.reset();
        m_declaracoes.Limpa();
        m_colecao.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        BancoRealFixture::TearDown();
    }
    // A company declarant of nature 0 (or a person) stored with the rows given.
    TZorv& declaracao(const QStringList& sql, const QString& ni = QStringLiteral("11222333000181"),
                      const QString& nome = {}) {
        // The reference returned is to an entry of m_declaracoes, so it must not be used after
        // TearDown empties that.
        TZorv& z = m_declaracoes.Nova(ni);
        // Fourteen digits mean a company, which starts with nature 0. A test that wants another
        // nature sets it on the returned declaration before running the report.
        if (ni.size() == 14)
            z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(0));
        if (!nome.isEmpty())
            z.GetContribuinte().Nome.SetTexto(nome);
        // A responsible person is given to every declaration built here; the statement prints this
        // name in the form that the test of the unprinted list checks.
        z.GetResponsavel().AtribuiNi(QStringLiteral("12345678909"));
        z.GetResponsavel().Nome.SetTexto(QStringLiteral("JOSÉ DA SILVA"));
        m_colecao->Inclui(z);
        // The rows are written straight into the database file, found by the declarant's number
        // and the year 2012, after Inclui has put the declaration in the collection. Two
        // declarations in one test therefore need different numbers to have separate files.
        executaSql(QDir(folders::dataFolder())
                       .filePath(TServicoBancos::NomeArquivoDeclaracao(ni, QStringLiteral("2012"))),
                   sql);
        return z;
    }
    // The marker text keeps a missing file apart from an empty one. A test that expects
    // QByteArray() thus requires the list to have been created and to hold no line.
    QByteArray listaNaoImpressos() const {
        QFile f(TGeradorComprovantesNaoImpressos::NomeArquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // The statements' pages of the first report.
    const SaidaColetora::Relatorio& comprovantes() const { return m_saida.relatorios.at(0); }

    // Declared before m_usoRelatorios, which holds its address: members are destroyed in reverse
    // order, so the output outlives the services that point to it.
    SaidaColetora m_saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
    ImpressorasInstaladas m_impressoras; // paper 9: A4
    std::unique_ptr<TColecaoZorv> m_colecao;
};

TEST_F(Comprovantes, EmpresaComOsDoisTiposDeCodigoTemDoisComprovantesCadaUmDesdeAPagina1) {
    TZorv& z = declaracao(
        {benef(QStringLiteral("2"), QStringLiteral("223334440001"), QStringLiteral("FORNECEDORA LTDA")),
         mesesPJ(1, QStringLiteral("1708")), mesesPJ(2, QStringLiteral("5944")),
         mesesPJ(4, QStringLiteral("6875")), mesesPJ(5, QStringLiteral("6883")),
         mesesPJ(3, QStringLiteral("5952"))});
    // No number is given, so the run covers the declaration's beneficiaries. Both statements of
    // the company come out in a single report, one after the other, which is why page 3 below is
    // again numbered 1.
    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    const auto& r = comprovantes();
    EXPECT_TRUE(r.conjuntosPedidos);
    // The ordinary statement (48 lines) runs onto a second page; the IN4 one fits one page.
    ASSERT_EQ(r.paginas.size(), 3u) << r.texto(0).join(u'|').toStdString() << "\n"
                                    << r.texto(1).join(u'|').toStdString();
    // Pages 1 and 2 are the ordinary statement, with four codes of 12 months each; page 3 holds
    // the 12 lines of 5952. The counts further down prove that no line is lost or lands in the
    // wrong statement.
    const QStringList p1 = r.texto(0);
    const QStringList p2 = r.texto(1);
    const QStringList p3 = r.texto(2);
    EXPECT_TRUE(contem(p1, QStringLiteral("Aprovado pela IN/KZV nº 119/2000")) ||
                contem(p2, QStringLiteral("Aprovado pela IN/KZV nº 119/2000")));
    EXPECT_TRUE(contem(p1, QStringLiteral("2. PESSOA JURÍDICA BENEFICIÁRIA DOS RENDIMENTOS")));
    EXPECT_TRUE(contem(p1, QStringLiteral("Pág. 1")));
    EXPECT_TRUE(contem(p2, QStringLiteral("Pág. 2")));
    // From the second page the footer names the beneficiary; the continuation heads the lines.
    EXPECT_TRUE(contem(p2, QStringLiteral("Beneficiário: 22.333.444/0001-81 FORNECEDORA LTDA")))
        << p2.join(u'|').toStdString();
    EXPECT_FALSE(p1.join(u'|').contains(QStringLiteral("Beneficiário: ")));
    EXPECT_TRUE(contem(p2, QStringLiteral("3. RENDIMENTO E IMPOSTO RETIDO NA FONTE (Continuação)")));
    // The contribution-retention statement: nature 0, its own numbering, only the 5952 lines.
    EXPECT_TRUE(contem(p3, QStringLiteral("Pág. 1")));
    EXPECT_TRUE(contem(p3, QStringLiteral("Aprovado pela IN/KZV nº 459/2004")));
    EXPECT_TRUE(contem(p3, QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO")));
    EXPECT_TRUE(contem(p3, QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,")));
    EXPECT_EQ(p3.count(QStringLiteral("5952")), 12);
    EXPECT_FALSE(contem(p3, QStringLiteral("1708")));
    // The page break may fall among the lines of a code, so the two pages are added up: 12 lines
    // of 1708 between them, wherever the break comes.
    EXPECT_EQ(p1.count(QStringLiteral("1708")) + p2.count(QStringLiteral("1708")), 12);
    EXPECT_EQ(p1.count(QStringLiteral("5952")) + p2.count(QStringLiteral("5952")), 0);
    EXPECT_TRUE(hooks().messages.isEmpty());
    EXPECT_EQ(listaNaoImpressos(), QByteArray());

    // Box 3's column titles, on the first page and on the continuation: each
    // fits its cell whole, none clipped.
    int titulos = 0;
    for (std::size_t pagina : {std::size_t(0), std::size_t(1)})
        for (const TOperacao& o : r.paginas[pagina]->Operacoes()) {
            if (!QStringList{"Mês", "Código de retenção", "Descrição do rendimento", "Rendimento (R$)",
                             "Imposto retido (R$)"}
                     .contains(o.texto))
                continue;
            ++titulos;
            // The width of 1e6 without wrapping gives the height of a single line; the second
            // measure wraps at the cell's width. The 0.5 absorbs rounding.
            const qreal umaLinha = TPintorPagina::AlturaTexto(o.texto, o.fonte, 1e6, false);
            const qreal quebrado = TPintorPagina::AlturaTexto(o.texto, o.fonte, o.retangulo.width(), true);
            EXPECT_LE(quebrado, o.retangulo.height() + 0.5) << o.texto.toStdString();
            // A title drawn without wrapping has to fit on one line. If wrapping it at the cell's
            // width makes it taller than a single line, it is wider than the cell and its end
            // would be lost.
            if (!o.quebra) {
                EXPECT_LE(quebrado, umaLinha + 0.5) << o.texto.toStdString() << " would be cut";
            }
        }
    // Five titles on two pages. Without this count the loop would also pass if no title were
    // found.
    EXPECT_EQ(titulos, 10);
}

// The contribution-retention statement by its approval line: the captions in
// capitals or not, and where box 1 puts the paying source's number.
TEST_F(Comprovantes, RetencaoDeContribuicoesPorLinhaDeAprovacao) {
    struct Caso {
        quint8 natureza;
        const char* ni;
        const char* aprovacao;
        bool niEsquerda; // box 1: the number at the left, the name at its right
        QStringList titulos;
    };
    // The nature selects the approval line, and with it the captions and the layout of box 1: 0
    // gives 459/2004, 2 gives 475/2004 and 1 gives 480/2004. Each case has its own declarant
    // number, so its rows go to a separate database file.
    const Caso casos[] = {
        {0,
         "11222333000181",
         "Aprovado pela IN/KZV nº 459/2004",
         false,
         {"1. FONTE PAGADORA", "Nome", "2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO",
          "3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES", "4. INFORMAÇÕES COMPLEMENTARES",
          "5. RESPONSÁVEL PELAS INFORMAÇÕES"}},
        {2,
         "11444777000161",
         "Aprovado pela IN/KZV nº 475/2004",
         false,
         {"1. FONTE PAGADORA", "Nome", "2. PESSOA JURÍDICA FORNECEDORA DO BEM OU PRESTADORA DO SERVIÇO",
          "3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES", "4. INFORMAÇÕES COMPLEMENTARES",
          "5. RESPONSÁVEL PELAS INFORMAÇÕES"}},
        {1,
         "11222333000262",
         "Aprovado pela IN/KZV nº 480/2004",
         true,
         {"1. Fonte Pagadora", "Nome completo",
          "2. Pessoa Jurídica Fornecedora do bem ou Prestadora do Serviço",
          "3. Relação de Pagamentos e Retenções", "4. Informações Complementares",
          "5. Responsável pelas Informações"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aprovacao);
        // comprovantes() reads the first report collected, so the one from the previous case has
        // to go.
        m_saida.relatorios.clear();
        TZorv& z = declaracao(
            {benef(QStringLiteral("2"), QStringLiteral("223334440001"), QStringLiteral("FORNECEDORA LTDA")),
             mesesPJ(1, QStringLiteral("5952"))},
            QString::fromLatin1(c.ni), QStringLiteral("EMPRESA DE TESTE LTDA"));
        // Replaces the nature 0 that declaracao gave the company. The rows have only code 5952, so
        // no ordinary statement is printed and the report is a single page.
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(c.natureza));
        TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
        ASSERT_EQ(m_saida.relatorios.size(), 1);
        const auto& r = comprovantes();
        ASSERT_EQ(r.paginas.size(), 1u);
        const QStringList textos = r.texto(0);
        EXPECT_TRUE(contem(textos, QString::fromUtf8(c.aprovacao)));
        for (const QString& t : c.titulos)
            EXPECT_TRUE(contem(textos, t)) << t.toStdString() << "\n" << textos.join(u'|').toStdString();
        // Box 2 always names the supplier under "CNPJ" and "Nome completo".
        EXPECT_TRUE(contem(textos, QStringLiteral("Nome completo")));
        // The first operation with each text is kept, so a later repeat of the number or name on
        // the page does not replace it. The pointers refer to operations owned by the page, which
        // r keeps alive.
        const TOperacao* ni = nullptr;
        const TOperacao* nome = nullptr;
        for (const TOperacao& o : r.paginas[0]->Operacoes()) {
            if (!ni && o.texto == z.GetContribuinte().GetNiFormatado())
                ni = &o;
            if (!nome && o.texto == z.GetContribuinte().Nome.GetTexto())
                nome = &o;
        }
        ASSERT_TRUE(ni && nome);
        // The comparison is strict: with number and name at the same left edge, one above the
        // other, it is false, as it is when the number stands to the right.
        EXPECT_EQ(ni->retangulo.left() < nome->retangulo.left(), c.niEsquerda);
        salvaPaginas(r.paginas, QStringLiteral("Comprovante_retencao_natureza%1").arg(c.natureza));
    }
}

TEST_F(Comprovantes, PessoaZeradaVaiParaAListaEORelatorioDosNaoImpressosSegue) {
    // Ana's single item has zero income, so she gets no statement and goes to the list; João has
    // real values and is printed. The declarant's name is 75 letters N followed by FINAL, 80
    // characters in all, to show where the line is split.
    TZorv& z = declaracao(
        {benef(QStringLiteral("1"), QStringLiteral("111444777"), QStringLiteral("ANA SOUZA")),
         benef(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOÃO PEDRO")),
         item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111444777"),
              QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("0")),
         item(2, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("123456789"),
              QStringLiteral("VL_RENDIME_JAN, VL_RETIDO_JAN"), QStringLiteral("2500.5, 100"))},
        QStringLiteral("11222333000181"), QString(80, u'N').replace(75, 5, QStringLiteral("FINAL")));
    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    // One line per person left out: the complete formatted number, a semicolon, the name and CRLF.
    EXPECT_EQ(listaNaoImpressos(), QByteArray("111.444.777-35;ANA SOUZA\r\n"));
    // The first report holds the statements. The second is the list of those not printed, which
    // follows because the list has a line.
    ASSERT_EQ(m_saida.relatorios.size(), 2);
    const QStringList p1 = comprovantes().texto(0);
    EXPECT_TRUE(contem(p1, QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(contem(p1, QStringLiteral("2.500,50")));
    EXPECT_TRUE(contem(p1, QStringLiteral("Aprovado pela IN QXA nº 1.215, de 15 de dezembro de 2011.")));
    EXPECT_TRUE(contem(p1, QStringLiteral("Ano-calendário de 2012")));
    // The responsible person was stored as JOSÉ DA SILVA. The statement prints the name in mixed
    // case without the accent and with a blank at the end, and the match is on the whole text, so
    // that blank counts.
    EXPECT_TRUE(contem(p1, QStringLiteral("Jose da Silva ")));
    EXPECT_TRUE(contem(p1, QStringLiteral("20/02/2013")));
    // An 80-character declarant name: 75 on the first line, 5 on the second.
    EXPECT_TRUE(contem(p1, QString(75, u'N')));
    EXPECT_TRUE(contem(p1, QStringLiteral("FINAL")));
    // No accumulated income: box 6 shows an empty 6.1.
    EXPECT_TRUE(contem(p1, QStringLiteral("6.1")));
    EXPECT_TRUE(contem(p1, QStringLiteral("Número do processo: ")));
    EXPECT_TRUE(contem(p1, QStringLiteral("0,0")));
    EXPECT_FALSE(p1.join(u'|').contains(QStringLiteral("ANA SOUZA")));

    const QStringList lista = m_saida.relatorios.at(1).texto(0);
    EXPECT_TRUE(contem(lista, QStringLiteral("Comprovantes de rendimentos não impressos")));
    EXPECT_TRUE(contem(lista, QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(contem(lista, QStringLiteral("111.444.777-35")));
    EXPECT_TRUE(contem(lista, QStringLiteral("ANA SOUZA")));
}

TEST_F(Comprovantes, RraSemItensImprimeANaturezaPadraoEMesesLimitados) {
    // The row gives no NATUREZA, so the default description must appear, and its 1200 months are
    // above what the box shows and come out as 999,9.
    TZorv& z = declaracao(
        {benef(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("ANA LIMA")),
         QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, RRA_PROCESSO, "
                        "VL_RENDIME_MAR, QTDE_MESES_MAR) VALUES (1, '2', '1', '987654321', "
                        "'00099988820128010001', 3000, 1200)")});
    // No statement row was ever stored for her: the RRA box alone makes the statement.
    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    const QString p = comprovantes().texto(0).join(u'|');
    // The bars on both sides make this a match on one whole text of the page, not on a longer one
    // that contains it.
    EXPECT_TRUE(p.contains(QStringLiteral("|Rendimentos recebidos acumuladamente|"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("|999,9|")));
    EXPECT_TRUE(p.contains(QStringLiteral("3.000,00")));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// "Comprovante de um beneficiário": the wizard's search lists everyone who has
// a statement (items, RRA, also one paid abroad too), and each one picked gets
// its own statement alone. Someone paid abroad only has none and is not listed.
TEST_F(Comprovantes, CadaBeneficiarioDaSelecaoTemSeuComprovante) {
    // Ana has an item and a remittance, the company has items, and Bruno has accumulated income
    // alone. John Smith has just a remittance, with a value row of his own, so his absence from
    // the search is not for want of income.
    TZorv& z = declaracao(
        {benef(QStringLiteral("1"), QStringLiteral("111444777"), QStringLiteral("ANA SOUZA")),
         benef(QStringLiteral("2"), QStringLiteral("223334440001"), QStringLiteral("FORNECEDORA LTDA")),
         benef(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("BRUNO LIMA")),
         item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111444777"),
              QStringLiteral("VL_RENDIME_JAN, VL_RETIDO_JAN"), QStringLiteral("1000, 10")),
         mesesPJ(2, QStringLiteral("1708")),
         QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, VL_RENDIME_MAR, "
                        "QTDE_MESES_MAR) VALUES (1, '1', '1', '987654321', 3000, 2)"),
         // The person of items is also paid abroad; another is paid abroad only.
         QStringLiteral(
             "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
             "TREM_NI, TREM_NOME) VALUES (1, '1', '1', 63, '111444777', 'ANA SOUZA')"),
         QStringLiteral(
             "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
             "TREM_NIF, TREM_NOME) VALUES (2, '1', '1', 63, 'AB123', 'JOHN SMITH')"),
         QStringLiteral(
             "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
             "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
             "VALUES (1, 2, DATE '2012-07-01', '0473', 150, 10, 1000, 150)")});
    // The search takes no declaration as an argument, so the one just stored must already be the
    // connected database.
    ASSERT_TRUE(TServicoBancos::EmUso().BancoDeclaracaoConectado());
    TCriteriosPesquisa criterios;
    criterios.selBeneficiario = true;
    std::vector<TLinhaPesquisa> linhas;
    ASSERT_TRUE(
        TConsultaPesquisaBeneficiario::Executa(TConsultaPesquisaBeneficiario::Monta(criterios), linhas));
    QStringList escolhidos;
    for (const TLinhaPesquisa& l : linhas)
        escolhidos << TPesquisaBeneficiario::CpfCnpj(l);
    // Sorting frees the test from the order in which the query returns its rows. The comparison is
    // between whole lists, so it also shows that Ana appears once despite having two kinds of
    // rows.
    escolhidos.sort();
    EXPECT_EQ(escolhidos, (QStringList{"111.444.777-35", "22.333.444/0001-81", "987.654.321-00"}));
    for (const QString& ni : escolhidos) {
        SCOPED_TRACE(ni.toStdString());
        // Pages and messages of the previous person are dropped, so that the checks below speak of
        // this one alone.
        m_saida.relatorios.clear();
        hooks().reset();
        TFoImprComprovante::ImprimeComprovantes(z, ni, true);
        ASSERT_EQ(m_saida.relatorios.size(), 1);
        const QString texto = comprovantes().texto(0).join(u'|');
        EXPECT_TRUE(texto.contains(ni)) << texto.toStdString();
        // The numbers of the other people picked must appear nowhere on the page, not even inside
        // a longer text.
        for (const QString& outro : escolhidos) {
            if (outro != ni) {
                EXPECT_FALSE(texto.contains(outro));
            }
        }
        EXPECT_TRUE(hooks().messages.isEmpty());
        EXPECT_EQ(listaNaoImpressos(), QByteArray());
    }
}

TEST_F(Comprovantes, UmBeneficiarioPeloNiMascaradoESemComprovanteAviso) {
    TZorv& z =
        declaracao({benef(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOÃO PEDRO")),
                    benef(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("ANA LIMA")),
                    item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("123456789"),
                         QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("100")),
                    item(2, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("987654321"),
                         QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("200"))});
    // The number is passed with its punctuation, as the search shows it, while the rows hold nine
    // bare digits; the report has to match the two.
    TFoImprComprovante::ImprimeComprovantes(z, QStringLiteral("987.654.321-00"), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    ASSERT_EQ(comprovantes().paginas.size(), 1u);
    const QString p = comprovantes().texto(0).join(u'|');
    EXPECT_TRUE(p.contains(QStringLiteral("ANA LIMA")));
    EXPECT_FALSE(p.contains(QStringLiteral("JOÃO PEDRO")));

    // A number with neither items nor accumulated income: the warning, no list.
    m_saida.relatorios.clear();
    TFoImprComprovante::ImprimeComprovantes(z, QStringLiteral("111.444.777-35"), true);
    // The hooks are not reset between the two runs, so a single message also proves that the first
    // run gave no warning.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, TFoImprComprovante::MensagemSemComprovante());
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(m_saida.relatorios.size(), 1); // the run produced no page
    EXPECT_TRUE(m_saida.relatorios[0].paginas.empty());
}

TEST_F(Comprovantes, QuadroSeteEOTextoComplementarSeguidoDosQuatroCompositores) {
    TZorv& z = declaracao(
        {benef(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOÃO PEDRO")),
         item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("123456789"),
              QStringLiteral("VL_RENDIME_JAN, VL_RENDIME_13"), QStringLiteral("100, 50")),
         item(2, QStringLiteral("3208"), QStringLiteral("1"), QStringLiteral("123456789"),
              QStringLiteral("VL_RENDIME_FEV"), QStringLiteral("70")),
         QStringLiteral("INSERT INTO INFOCOMPS (IN_PF_PJ, NR_PF_PJ, INFO_COMPL) VALUES ('1', '123456789', "
                        "'Linha um' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha  dois')"),
         QStringLiteral("INSERT INTO COMPROVS_PF (NR_PF) VALUES ('123456789')")});
    // Builds by hand the statement that the report will build for João. The objects form a chain,
    // comp pointing to b and b to z, so they are declared in that order and comp is destroyed
    // first.
    TBeneficiarioZorv b(&z);
    b.AtribuiNi(QStringLiteral("12345678909"));
    TComprovantePF comp(&b);
    z.GetComprovantes()->Carrega(comp);
    // The list starts with the stored text, keeping its line break and double blank. The four
    // composers then add their lines to it in turn, and this order is the one the printed text
    // must follow.
    QStringList linhas{QStringLiteral("Linha um\r\nlinha  dois")};
    comp.InformaIsentosOutros(linhas);
    comp.InformaRendimentosPorCodigo(linhas);
    comp.InformaExigibilidadeSuspensa(linhas);
    comp.InformaPlanoSaude(linhas);
    ASSERT_GE(linhas.size(), 3); // two codes: the per-code lines follow the text
    const QString esperado = linhas.join(QStringLiteral("\r\n"));
    EXPECT_EQ(TGeradorComprovantes::InformacoesComplementares(comp), esperado);

    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    // The font tells the complementary text apart from the rest of the statement. The pieces are
    // joined with nothing between them, across pages if need be, so the line breaks have to be in
    // the pieces themselves.
    QString impresso;
    for (const PaginaPtr& p : comprovantes().paginas)
        for (const TOperacao& op : p->Operacoes())
            if (op.fonte.family() == QStringLiteral("Courier New"))
                impresso += op.texto;
    // Same text with one difference: the composed version ends its lines with CRLF, the page
    // operations with a bare LF.
    EXPECT_EQ(impresso, QString(esperado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(Comprovantes, ConjuntoTerminaNaFronteiraDoComprovanteQueCruzaOLimite) {
    // Three companies of two pages each; sets of at most 3 pages end after the statement crossing page 3.
    QStringList sql;
    const QStringList cnpjs{QStringLiteral("223334440001"), QStringLiteral("334445550001"),
                            QStringLiteral("445556660001")};
    // Runs on across the companies, giving the nine items the keys 1 to 9.
    int dk = 1;
    for (const QString& cnpj : cnpjs) {
        sql << benef(QStringLiteral("2"), cnpj, QStringLiteral("EMPRESA ") + cnpj);
        for (const QString& codigo :
             {QStringLiteral("1708"), QStringLiteral("5944"), QStringLiteral("6875")}) {
            // mesesPJ writes its own fixed company, which is replaced here by the current one. For
            // the first company the replacement changes nothing.
            QString s = mesesPJ(dk++, codigo);
            sql << s.replace(QStringLiteral("223334440001"), cnpj);
        }
    }
    TZorv& z = declaracao(sql);
    // Must be set before the run, as coleta passes it on when it creates the document.
    m_saida.limite = 3;
    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    // Six pages in all. Page 3 is the first of the second company, so the set goes on to page 4,
    // where that statement ends; the third company's two pages make the second set.
    EXPECT_EQ(comprovantes().conjuntos, (QList<int>{4, 2}));
    // The second set starts with the third company, on its own page 1.
    const QString p5 = comprovantes().texto(4).join(u'|');
    EXPECT_TRUE(p5.contains(QStringLiteral("EMPRESA 445556660001")));
    EXPECT_TRUE(p5.contains(QStringLiteral("|Pág. 1")));
}

TEST_F(Comprovantes, PdfDeUmaPessoaLidoDeVolta) {
    // Values chosen for their formatting: 150000000 must read 150.000.000,00, 1234.56 must read
    // 1.234,56, and 12.5 months must read 12,5.
    TZorv& z = declaracao(
        {benef(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOÃO PEDRO")),
         item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("123456789"),
              QStringLiteral("VL_RENDIME_JAN, VL_RETIDO_JAN, VL_RENDIME_13"),
              QStringLiteral("150000000, 1234.56, 800")),
         QStringLiteral(
             "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, RRA_PROCESSO, NATUREZA, "
             "VL_RENDIME_MAR, QTDE_MESES_MAR) VALUES (1, '1', '1', '123456789', '00099988820128010001', "
             "'Salários atrasados', 3000, 12.5)"),
         QStringLiteral("INSERT INTO COMPROVS_PF (NR_PF) VALUES ('123456789')")});
    TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
    ASSERT_EQ(m_saida.relatorios.size(), 1);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("comprovantes.pdf"));
    {
        // The block ends the writer before the tools open the file, since a PDF is complete only
        // once writing has finished. Being declared later, saida is destroyed before the writer it
        // draws on.
        QPdfWriter escritor(pdf);
        escritor.setResolution(600);
        TSaidaPaginada saida(escritor);
        for (const PaginaPtr& p : comprovantes().paginas)
            ASSERT_TRUE(saida.Imprime(*p));
        ASSERT_TRUE(saida.Termina());
    }
    // The page size and the text are read by outside programs, so the check covers the file itself
    // and not just the pages in memory.
    const QString info = executaFerramentaPdf(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)"))) << info.toStdString();
    // The final "-" sends the text to standard output, and -layout keeps the pieces of a line in
    // their places.
    const QString texto = executaFerramentaPdf(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* esperado :
         {"Comprovante de Rendimentos Pagos e de", "123.456.789-09", "JOÃO PEDRO", "150.000.000,00",
          "1.234,56", "800,00", "00099988820128010001", "12,5", "Pág. 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Without the variable the picture goes to the temporary folder and disappears with it.
    const QString telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
    const QString destino = telas.isEmpty() ? pasta.filePath(QStringLiteral("pagina"))
                                            : QDir(telas).filePath(QStringLiteral("Comprovantes_pagina1"));
    // Page 1 alone is drawn. With -singlefile the tool adds just ".png" to the name and no page
    // number, which is the name checked below.
    executaFerramentaPdf(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, destino});
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral(".png")));
}

TEST_F(Comprovantes, EntradaDezoitoMostraOComprovanteNoPreview) {
    TZorv& z =
        declaracao({benef(QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("JOÃO PEDRO")),
                    benef(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("ANA LIMA")),
                    item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("123456789"),
                         QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("100")),
                    item(2, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("987654321"),
                         QStringLiteral("VL_RENDIME_JAN"), QStringLiteral("200"))});
    // This test wants the real window, so the Qt output takes over from the fixture's collector
    // while previa exists. It is declared before previa, which points to it.
    TSaidaRelatorioQt saida;
    std::optional<TUsoRelatorios> previa(std::in_place, TServicosRelatorio{.Saida = &saida});
    TPontosEntrada entradas;
    RegistraJanelasRelatorios(entradas);
    // Checked before the entry is called, because looking up a missing key with [] would add an
    // empty entry instead of failing here.
    ASSERT_TRUE(entradas.Relatorios.count(Rel::ComprovanteUmVisualiza));
    int paginas = 0;
    QString texto;
    // Installed before the entry is called, because a modal window holds that call until it
    // closes; the handler has to close it. A failed ASSERT here leaves just the handler, and
    // paginas then stays 0 and fails the check at the end.
    aoAbrirModal([&](QWidget* w) {
        auto* janela = qobject_cast<TFoPreview*>(w);
        ASSERT_TRUE(janela);
        ASSERT_TRUE(test::esperaPreview(*janela));
        paginas = janela->PaginasDisponiveis();
        salvaTela(janela, QStringLiteral("Comprovantes_preview"));
        janela->close();
    });
    // The request borrows the declaration and the collection, which remain the fixture's. Two
    // people have statements, but the number selects one, hence the single page expected.
    TPedidoRelatorio pedido;
    pedido.codigo = Rel::ComprovanteUmVisualiza;
    pedido.copia = &z;
    pedido.colecao = m_colecao.get();
    pedido.ni = QStringLiteral("987.654.321-00");
    entradas.Relatorios[Rel::ComprovanteUmVisualiza](pedido);
    RemoveJanelasRelatorios(entradas);
    previa.reset();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST(ComprovantesNaoImpressos, LinhasComPontoEVirgulaProgressoELinhaVaziaSemLacuna) {
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("lista.err"));
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Six lines, four of them usable: one is blank and one has no separator. Maria's name
        // holds a semicolon of its own, so just the first one on a line separates. The last name
        // starts with a single Latin-1 byte, which must come out as Á.
        f.write("123.456.789-09;MARIA;DA SILVA\r\n\r\nsem separador\r\n111.444.777-35;ANA\r\n"
                "22.333.444/0001-81;EMPRESA\r\n987.654.321-00;\xC1LVARO\r\n");
    }
    TArquivoTexto arquivo;
    ASSERT_TRUE(arquivo.AbreLeitura(nome));
    // The 4 is the total against which progress is measured.
    TGeradorComprovantesNaoImpressos g(arquivo, QStringLiteral("11.222.333/0001-81"), 4);
    QList<int> progresso;
    TConstrutorRelatorio c(g.Configuracao());
    // The generator is driven by hand in the order a document needs: Prepara, then ProduzRegistro
    // until it answers false, then Finaliza, and only then are the finished pages taken.
    g.Prepara(c);
    while (g.ProduzRegistro(c))
        progresso << g.Progresso();
    c.Finaliza();
    // Four calls succeed for six lines read, each one worth a quarter of the total. The skipped
    // lines add no step, so progress ends at exactly 100.
    EXPECT_EQ(progresso, (QList<int>{25, 50, 75, 100}));
    const auto paginas = c.RetiraConcluidas();
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList t = paginas[0]->Textos();
    EXPECT_TRUE(contem(t, QStringLiteral("MARIA;DA SILVA")));
    EXPECT_TRUE(contem(t, QStringLiteral("ÁLVARO")));
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("sem separador")));
    EXPECT_EQ(paginas[0]->Configuracao().orientacao, QPageLayout::Landscape);
    const QString pdf = pasta.filePath(QStringLiteral("naoimpressos.pdf"));
    ASSERT_TRUE(escrevePdf(paginas, pdf));
    // Width and height are swapped in comparison with the statements' A4 page, so the landscape
    // setting reached the file.
    EXPECT_TRUE(infoPdf(pdf).contains(QStringLiteral("Page size:       842 x 595 pts (A4)")));
    const QString impresso = textoPaginaPdf(pdf, 1);
    for (const char* esperado : {"123.456.789-09", "MARIA;DA SILVA", "ÁLVARO", "22.333.444/0001-81"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                    << impresso.toStdString();
    salvaPrimeiraPaginaPdf(pdf, QStringLiteral("ComprovantesNaoImpressos_pagina1"));
    // Consecutive rows 24 apart: the blank line left no gap.
    QList<qreal> tops;
    for (const TOperacao& op : paginas[0]->Operacoes())
        if (op.texto == u"123.456.789-09" || op.texto == u"111.444.777-35")
            tops << op.retangulo.top();
    ASSERT_EQ(tops.size(), 2);
    EXPECT_DOUBLE_EQ(tops[1] - tops[0], 24);
}

} // namespace
} // namespace zorv::test
