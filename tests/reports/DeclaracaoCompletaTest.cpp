// The complete declaration over a company declaration seeded with every
// block (own items, a fund, a process, RRA of both kinds, beneficiaries
// abroad, health plans): the page model, its page sets, the empty
// declaration and one PDF read back.

#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/TResponsavel.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/TGeradorDeclaracaoCompleta.h"
#include "reports/TPintorPagina.h"
#include "reports/TSaidaPaginada.h"
#include "reports/TServicosRelatorio.h"
#include "support/BancoRealFixture.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/PdfLido.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// Kept as bare digits; the pages are expected to show it as 11.222.333/0001-81.
const QString kCnpj = QStringLiteral("11222333000181");

// What the seed lacks for this report's edge cases.
const QStringList kExtras = {
    // 1.500.000.000,00 in May for the second person (prints in 7 points).
    QStringLiteral("UPDATE ZORV_ITENS SET VL_RENDIME_MAI = 1500000000 WHERE ZORV_ITEM_DK = 2"),
    // An RRA of the courts with a company lawyer and March only.
    QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                   "('2', '556667770001', 'Advocacia Reunida')"),
    QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                   "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, IN_MOLESTIA, VL_RENDIME_MAR) VALUES (3, '2', "
                   "'098765432', 'Aposentadoria', '00099988820128010002', '2', '556667770001', 'N', 700)"),
    // A company abroad: unknown country, both dispensations, a relation that is no number,
    // a payment whose code no table knows.
    QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, "
                   "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NOME, "
                   "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (3, '2', 9999, 'S', 'S', 'Sem Pais Ltd', 'X')"),
    QStringLiteral(
        "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
        "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
        "VALUES (3, 3, DATE '2012-09-01', '9999', 150, 10, 77, 7)"),
    // A labour-court process with a lawyer.
    QStringLiteral(
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
        "NM_ADVOGADO, TIPO_PROCESSO) VALUES (4, '3', '0004444', 1, '1', '555666777', "
        "'Advogada Lima', '2')"),
    QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_ABR) VALUES (50, 4, '5936', '1', '111222333', 10)"),
    // An operator without holders.
    QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                   "('2', '667778880001', 'Operadora Vazia SA')"),
    QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                   "VALUES (2, '2', '667778880001', '654321')"),
};

// Seeds a declaration file and keeps the chain that a report reads from: a collection, the copy
// made with it and the generator made on the copy. They live in the fixture so that the references
// handed to the tests stay valid until TearDown or the next call of gerador.
class DeclaracaoCompleta : public BancoRealFixture {
protected:
    void SetUp() override {
        BancoRealFixture::SetUp();
        // A fixed print date, which page 1 must show as 01/03/2013.
        m_usoRelatorios.emplace(TServicosRelatorio{.DataImpressao = QDate(2013, 3, 1)});
    }
    void TearDown() override {
        // Taken down against the order of construction: the generator refers to the copy and the
        // copy was made with the collection. The declaration's database is closed only once
        // nothing is left that reads it.
        m_gerador.reset();
        m_copia.reset();
        m_colecao.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_usoRelatorios.reset();
        BancoRealFixture::TearDown();
    }

    // The company declaration in the catalogue, its file seeded.
    TZorv& semeada(bool extras = true, const QString& ano = QStringLiteral("2012")) {
        TZorv& z = m_declaracoes.Nova(kCnpj, ano);
        z.SetCopa(1);
        z.GetRespCnpj().AtribuiNi(QStringLiteral("98765432100"));
        z.GetResponsavel().AtribuiNi(QStringLiteral("12345678909"));
        z.GetResponsavel().Nome.SetTexto(QStringLiteral("JOSE DA SILVA"));
        z.GetResponsavel().Email.SetTexto(QStringLiteral("jose@empresa.com.br"));
        {
            // The collection lives only in this block, so it is gone before the database is closed
            // and the file is changed by plain SQL.
            TColecaoZorv inclusao;
            inclusao.Inclui(z);
        }
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        QStringList sql;
        // Inclui has already stored the declaration's own row, so the seed's insert into ZORVS is
        // left out; the rest of the seed goes in as it is.
        for (const QString& s : sementeEmpresa())
            if (!s.startsWith(QStringLiteral("INSERT INTO ZORVS")))
                sql << s;
        if (extras)
            sql << kExtras;
        // The extras run after the seed because they build on it: the first one updates item 2,
        // which has to exist by then.
        executaSql(QDir(DiretorioDados()).filePath(TColecaoZorv::NomeArquivo(z)), sql);
        return z;
    }

    TGeradorDeclaracaoCompleta& gerador(TZorv& z) {
        // Assigning here destroys the collection of an earlier call. A test that calls this twice
        // therefore resets m_gerador and m_copia first, since both rest on the old collection.
        m_colecao = std::make_unique<TColecaoZorv>();
        m_copia = std::make_unique<TCopiaDeclaracao>(z, *m_colecao);
        // The function returns a reference, which rules out ASSERT here; a copy that failed to
        // load is reported and the test goes on.
        EXPECT_TRUE(m_copia->Carregada());
        m_gerador = std::make_unique<TGeradorDeclaracaoCompleta>(*m_copia);
        return *m_gerador;
    }

    // Declared in the order they are built, so that destruction in reverse takes the generator
    // first and the collection last.
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TCopiaDeclaracao> m_copia;
    std::unique_ptr<TGeradorDeclaracaoCompleta> m_gerador;
    std::optional<TUsoRelatorios> m_usoRelatorios;
};

QString textoDe(const PaginaPtr& p) {
    // The line break between texts keeps a search from matching across two neighbouring ones.
    return p->Textos().join(u'\n');
}

// The first operation that draws exactly this text.
const TOperacao* operacao(const std::vector<PaginaPtr>& paginas, const QString& texto) {
    // Searches in page order and, within a page, in drawing order, comparing whole texts: an
    // amount is not found inside a longer one. The result points into the page, so it is valid
    // only while the document keeps that page; null means that no text matches.
    for (const PaginaPtr& p : paginas)
        for (const TOperacao& o : p->Operacoes())
            if (o.tipo == TOperacao::Tipo::Texto && o.texto == texto)
                return &o;
    return nullptr;
}

// A plain TEST without the fixture: these rules are static functions that need no database.
TEST(DeclaracaoCompletaRegras, RelacaoMotivoAdvogadoEColunas) {
    const std::map<int, QString> relacoes{{500, QStringLiteral("matriz")}, {900, QStringLiteral("nenhuma")}};
    EXPECT_EQ(TGeradorDeclaracaoCompleta::TextoRelacao(relacoes, QStringLiteral("500")),
              QStringLiteral("matriz"));
    // A code that is no number gets the text of 900, the entry for no relation. A number the table
    // lacks, such as 510 below, gives an empty text.
    EXPECT_EQ(TGeradorDeclaracaoCompleta::TextoRelacao(relacoes, QStringLiteral("AB")),
              QStringLiteral("nenhuma"));
    EXPECT_EQ(TGeradorDeclaracaoCompleta::TextoRelacao(relacoes, QStringLiteral("510")), QString());

    // The two flags say whether the beneficiary and the country are dispensed from the NIF. When
    // both are set, the country's reason wins, as the last row shows.
    const struct {
        const char *beneficiario, *pais, *motivo;
    } motivos[] = {{"N", "N", ""},
                   {"S", "N", "Beneficiário dispensado do NIF"},
                   {"N", "S", "País não exige NIF"},
                   {"S", "S", "País não exige NIF"}};
    for (const auto& m : motivos)
        EXPECT_EQ(TGeradorDeclaracaoCompleta::MotivoSemNif(QString::fromLatin1(m.beneficiario),
                                                           QString::fromLatin1(m.pais)),
                  QString::fromUtf8(m.motivo));

    // The length of the number picks the titles, and the check digits are worked out: nine digits
    // become a CPF ending in 35, twelve a CNPJ ending in 81. An empty number keeps the title that
    // covers both cases.
    EXPECT_EQ(TGeradorDeclaracaoCompleta::AdvogadoRra(QStringLiteral("111444777")),
              (QStringList{"CPF advogado", "111.444.777-35", "Advogado"}));
    EXPECT_EQ(TGeradorDeclaracaoCompleta::AdvogadoRra(QStringLiteral("112223330001")),
              (QStringList{"CNPJ advogado", "11.222.333/0001-81", "Escritório de advocacia"}));
    EXPECT_EQ(TGeradorDeclaracaoCompleta::AdvogadoRra(QString()),
              (QStringList{"CPF/CNPJ advogado", "", "Advogado/Escritório de advocacia"}));

    // A4 landscape less 8 mm margins: 1062 units, months of (1062 - 99) div 13.
    EXPECT_EQ(TGeradorDeclaracaoCompleta::LarguraMes(1062.05), 74);
    // The amount is an integer with four decimal places: 15000000000000 divided by 10000 is
    // 1500000000, printed with two decimals.
    EXPECT_EQ(TGeradorDeclaracaoCompleta::Valor(15000000000000LL), QStringLiteral("1.500.000.000,00"));
}

// One pass over the seeded report, read mostly as text. Positions in the joined text stand for the
// order on paper, and the drawn operations are looked at only where font, width or place matter.
TEST_F(DeclaracaoCompleta, CadaSecaoEmSuaOrdemComSeusCabecalhos) {
    TZorv& z = semeada();
    TGeradorDeclaracaoCompleta& g = gerador(z);
    ASSERT_FALSE(g.Vazio());
    TDocumentoRelatorio doc(g);
    // Fim, not FimConjunto: the report fits in one set, so Paginas holds all of it and the
    // searches below miss nothing.
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    const auto& paginas = doc.Paginas();
    ASSERT_GE(paginas.size(), 8u);
    EXPECT_EQ(paginas[0]->Configuracao().orientacao, QPageLayout::Landscape);

    // Page 1: the heading, the declarant and the persons responsible.
    const QStringList p1 = paginas[0]->Textos();
    // The list's contains compares whole entries, so each string must be exactly one drawn text;
    // that is why the trailing spaces are written out.
    for (const char* t :
         {"Declaração completa", "Ano-calendário: 2012", "Tipo: Original", "Declarante", "11.222.333/0001-81",
          "Nome empresarial", "EMPRESA DE TESTE LTDA", "Responsável perante o CNPJ", "987.654.321-00",
          "Responsável pelo preenchimento", "123.456.789-09", "Jose da Silva ", "Jose@empresa.com.br ",
          "Declarante: 11.222.333/0001-81", "Versão 1.3", "Data: 01/03/2013", "Página 1"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    // From the second page on, the heading and the number are repeated but the persons responsible
    // are not. The index starts at 0, so page i prints i + 1.
    for (std::size_t i = 1; i < paginas.size(); ++i) {
        EXPECT_FALSE(paginas[i]->Textos().contains(QStringLiteral("Responsável pelo preenchimento"))) << i;
        EXPECT_TRUE(paginas[i]->Textos().contains(QStringLiteral("Declaração completa"))) << i;
        EXPECT_TRUE(paginas[i]->Textos().contains(QStringLiteral("Página %1").arg(i + 1))) << i;
    }

    QString tudo;
    // All pages in one text, with a line holding # after each, so that a section can be found by
    // its position in the whole report.
    for (const PaginaPtr& p : paginas)
        tudo += textoDe(p) + QStringLiteral("\n#\n");
    // The sections follow one another, each on its own page.
    const QStringList ordem = {QStringLiteral("Maria José d'Ávila"),
                               QStringLiteral("Fundo ou clube de investimentos"),
                               QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal : "),
                               QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante"),
                               QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça"),
                               QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
                               QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial")};
    // Starts at -1 so that a title at position 0 would count. A title that is not found also gives
    // -1, which is never greater than the position before it, so absence and wrong order both
    // fail.
    qsizetype antes = -1;
    for (const QString& t : ordem) {
        const qsizetype p = tudo.indexOf(t);
        EXPECT_GT(p, antes) << t.toStdString();
        antes = p;
    }

    // The person of 0561 with illness: the report date, the 13th month and its
    // exempt block with the company's profit lines.
    const QString maria = textoDe(paginas[0]) + textoDe(paginas.size() > 1 ? paginas[1] : paginas[0]);
    // Searched in the first two pages together, so it does not matter where this person's block
    // breaks.
    for (const char* t :
         {"Data atribuída pelo laudo", "10/05/2012", "13º", "1.500,00",
          "Pensão/aposentadoria por moléstia grave", "80,50", "Tributação com exigibilidade suspensa",
          "Depósito judicial", "Rendimentos isentos", "Parcela de isenção aposent. 65 anos",
          "Voluntário copa", "Lucros e dividendos pagos a partir de 1996",
          "Valores pagos a titular ou sócio ", "1.000,00", "Outros rendimentos", "300,00"})
        EXPECT_TRUE(maria.contains(QString::fromUtf8(t))) << t;
    // 1.500.000.000,00 steps down from 8 points to fit its month whole; other amounts keep 8.
    const TOperacao* grande = operacao(paginas, QStringLiteral("1.500.000.000,00"));
    // ASSERT, because the lines below read through the pointer.
    ASSERT_TRUE(grande);
    EXPECT_LT(grande->fonte.pointSizeF(), 8);
    // Measured with the font really used: the reduced text has to fit the width of its own box.
    EXPECT_LE(TPintorPagina::LarguraTexto(grande->texto, grande->fonte), grande->retangulo.width());
    EXPECT_EQ(operacao(paginas, QStringLiteral("1.234,56"))->fonte.pointSizeF(), 8);

    // The company under 1708: income and tax only, no 13th-month heading.
    // (Titles read before their values: the block starts at the heading above the code.)
    const qsizetype empresa =
        tudo.lastIndexOf(QStringLiteral("Código receita"), tudo.indexOf(QStringLiteral("1708")));
    // A result of -1 would mean no heading before the code, and the block cut out below would
    // start at the wrong place.
    ASSERT_GE(empresa, 0);
    // The block runs up to the next heading of the same kind. The search starts one character
    // further on, or it would find the block's own heading again.
    const QString blocoEmpresa =
        tudo.mid(empresa, tudo.indexOf(QStringLiteral("Código receita"), empresa + 1) - empresa);
    EXPECT_TRUE(blocoEmpresa.contains(QStringLiteral("Nome empresarial")));
    EXPECT_TRUE(blocoEmpresa.contains(QStringLiteral("Imposto retido")));
    EXPECT_FALSE(blocoEmpresa.contains(QStringLiteral("Previdência oficial")));
    EXPECT_FALSE(blocoEmpresa.contains(QStringLiteral("13º")));

    // The annex headings repeat at the top of their pages.
    EXPECT_TRUE(tudo.contains(QStringLiteral("Fundo Alfa")));
    // Compared only up to the dash, leaving the check digits out.
    EXPECT_TRUE(tudo.contains(QStringLiteral("33.444.555/0001-")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("00012345620128010001")));
    // A process's lawyer: each heading over its value ("Advogado" over the name).
    for (const auto& [titulo, valor] : {std::pair{"CPF/CNPJ", ""},
                                        {"Advogado/Escritório de advocacia", ""},
                                        {"CPF", "555.666.777-20"},
                                        {"Advogado", "Advogada Lima"}}) {
        SCOPED_TRACE(titulo);
        // The search for each heading starts at the process number, because the same words may
        // also stand in earlier sections.
        const qsizetype secao = tudo.indexOf(QStringLiteral("Número do processo"));
        ASSERT_GE(secao, 0);
        EXPECT_TRUE(tudo.indexOf(QString::fromUtf8(titulo), secao) > 0);
        // An empty value has no drawn text to look above, so for these pairs it is enough that the
        // heading is there.
        if (!*valor)
            continue;
        const TOperacao* nome = operacao(paginas, QString::fromUtf8(valor));
        ASSERT_TRUE(nome);
        // The heading of that name: the last one drawn before it on its line above.
        const TOperacao* cabeca = nullptr;
        // Later matches replace earlier ones. A heading qualifies when its left edge lies within 1
        // unit of the value's and its bottom is at most 0.5 below the value's top: one that ends
        // at 100.4 over a value starting at 100 still counts.
        for (const PaginaPtr& p : paginas)
            for (const TOperacao& o : p->Operacoes())
                if (o.tipo == TOperacao::Tipo::Texto && o.texto == QString::fromUtf8(titulo) &&
                    qAbs(o.retangulo.left() - nome->retangulo.left()) < 1 &&
                    o.retangulo.bottom() <= nome->retangulo.top() + 0.5)
                    cabeca = &o;
        EXPECT_TRUE(cabeca) << "no heading right above " << valor;
    }

    // RRA: the declarant's item has January (12,5 months) and March; the
    // courts' items carry their lawyers, a CPF and a CNPJ.
    for (const char* t : {"Salários atrasados", "Janeiro", "12,5", "Março", "300,00", "Total", "CPF advogado",
                          "Advogado Silva", "CNPJ advogado", "55.666.777/0001-", "Advocacia Reunida",
                          "Aposentadoria", "700,00", "00099988820128010002"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
    const qsizetype rraJustica = tudo.indexOf(QStringLiteral("Aposentadoria"));
    // Cuts out the third RRA item, from its nature to the next total. It has an amount in March
    // only, so the months without one must not appear.
    const QString rra3 = tudo.mid(rraJustica, tudo.indexOf(QStringLiteral("Total"), rraJustica) - rraJustica);
    EXPECT_TRUE(rra3.contains(QStringLiteral("Março")));
    EXPECT_FALSE(rra3.contains(QStringLiteral("Janeiro")));
    EXPECT_FALSE(rra3.contains(QStringLiteral("Fevereiro")));

    // Abroad: a person without a relation line, a company with its relation, and
    // one whose country, relation and payment code the tables lack.
    for (const char* t : {"John Smith", "ab123", "Foreign Co", "Beneficiário dispensado do NIF",
                          "Fonte pagadora é matriz da beneficiária no exterior.", "01/07/2012", "R$ 1.000,00",
                          "R$ 150,00", "Sem Pais Ltd", "País não exige NIF", "9999",
                          "Não há relação entre a fonte pagadora e a beneficiária no exterior.", "R$ 77,00"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
    const qsizetype john = tudo.indexOf(QStringLiteral("John Smith"));
    // Looks only between the name and the next "Data" heading; the relation title may well appear
    // further on, for other beneficiaries.
    EXPECT_FALSE(tudo.mid(john, tudo.indexOf(QStringLiteral("Data"), john) - john)
                     .contains(QStringLiteral("Relação fonte pagadora/beneficiário:")));

    // Health plans: the holder with both dependants, and the operator without holders on a page of its own.
    for (const char* t : {"CPF do titular", "Ana Souza", "1.200,00", "CPF do dependente", "Filho Sem Cpf",
                          "01/01/2005", "300,50"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
    const QString ultima = textoDe(paginas.back());
    // The operator without holders comes last, so its title must be on the final page with no
    // holder under it.
    EXPECT_TRUE(ultima.contains(QStringLiteral("Nome empresarial da operadora: ")));
    EXPECT_FALSE(ultima.contains(QStringLiteral("CPF do titular")));
    // No step of the report may have raised a message, not even for the country and the payment
    // code that no table knows.
    EXPECT_EQ(hooks().messages.size(), 0u);
}

// Up to 2005 a process was declared by its lawyer's number: its pages are
// headed by whose it is alone, "Advogado" for a CPF, else "Escritório de
// advocacia", with none of the later process's titles.
TEST_F(DeclaracaoCompleta, ProcessoAte2005SoComOTituloDoAdvogado) {
    TZorv& z = semeada(true, QStringLiteral("2005"));
    // Adds a process under a nine-digit number, a CPF, with one item that refers to it through
    // source 5. Together with the seeded sources this brings out both kinds of heading.
    executaSql(QDir(DiretorioDados()).filePath(TColecaoZorv::NomeArquivo(z)),
               {QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) "
                               "VALUES (5, '1', '555666777', 1)"),
                QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ, VL_RENDIME_ABR) VALUES (51, 5, '5928', '1', '111222333', 20)")});
    TGeradorDeclaracaoCompleta& g = gerador(z);
    ASSERT_FALSE(g.Vazio());
    TDocumentoRelatorio doc(g);
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    QStringList cabecalhos;
    // Bold type at 9 points singles out the headings, so the same words in another size or weight
    // are not collected. Texts starting with "Justiça" are taken in too, so that a title of the
    // later years would show up in the comparison.
    for (const PaginaPtr& p : doc.Paginas())
        for (const TOperacao& o : p->Operacoes())
            if (o.tipo == TOperacao::Tipo::Texto && o.fonte.bold() && o.fonte.pointSizeF() == 9 &&
                (o.texto.contains(QStringLiteral("Advoga")) || o.texto.contains(QStringLiteral("advoca")) ||
                 o.texto.startsWith(QStringLiteral("Justiça"))))
                cabecalhos << o.texto;
    // Headings recur from page to page; removing repeats and sorting leaves a list that does not
    // depend on how many pages there are or on their order.
    cabecalhos.removeDuplicates();
    cabecalhos.sort();
    EXPECT_EQ(cabecalhos,
              QStringList({QStringLiteral("Advogado"), QStringLiteral("Escritório de advocacia")}));
    QString tudo;
    for (const PaginaPtr& p : doc.Paginas())
        tudo += textoDe(p);
    // The extras do store this lawyer's name, so its absence shows that it is left out for this
    // year, not that the data lack it.
    for (const char* t : {"Justiça do trabalho/federal/estadual/Distrito Federal : ", "Advogada Lima"})
        EXPECT_FALSE(tudo.contains(QString::fromUtf8(t))) << t;
}

// Produces the report twice, once whole and once in small sets, and compares the lines that belong
// to records.
TEST_F(DeclaracaoCompleta, ConjuntosDePaginasRetomamONumeroEASecao) {
    TZorv& z = semeada();
    QStringList inteiro;
    int paginasInteiro = 0;
    {
        TGeradorDeclaracaoCompleta& g = gerador(z);
        TDocumentoRelatorio doc(g);
        ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
        paginasInteiro = int(doc.Paginas().size());
        for (const PaginaPtr& p : doc.Paginas())
            inteiro << p->Textos();
    }
    // Both go before gerador replaces the collection they were built on, and the database is
    // closed so that the second run opens it anew.
    m_gerador.reset();
    m_copia.reset();
    TServicoBancos::EmUso().FechaBancoDeclaracao();

    // Sets of three pages: each set's numbers go on, the declarant block only on page 1.
    TGeradorDeclaracaoCompleta& g = gerador(z);
    // Sets of 500 pages in the preview; printed at once, the report comes whole.
    EXPECT_EQ(TDocumentoRelatorio::Limite(g, true), TDocumentoRelatorio::PaginasPorConjunto);
    EXPECT_EQ(TDocumentoRelatorio::Limite(g, false), TDocumentoRelatorio::SemConjuntos);
    // A limit of three is passed in directly, because this seed is too small to fill a set of 500
    // pages.
    TDocumentoRelatorio doc(g, 3);
    QStringList emConjuntos;
    QList<int> numeros;
    int conjuntos = 0;
    for (;;) {
        const auto estado = doc.ProduzConjunto();
        ++conjuntos;
        // The pages are read before ProximoConjunto, which drops them.
        for (const PaginaPtr& p : doc.Paginas()) {
            numeros << p->NumeroImpresso();
            emConjuntos << p->Textos();
            EXPECT_TRUE(p->Textos().contains(QStringLiteral("Página %1").arg(p->NumeroImpresso())));
            // Compares two truths, so it covers both cases: the block must be on page 1 and must
            // not be on any other.
            EXPECT_EQ(p->Textos().contains(QStringLiteral("Responsável pelo preenchimento")),
                      p->NumeroImpresso() == 1);
        }
        // Only FimConjunto goes on to another set. Each other state ends the loop, so a report
        // that stops early cannot keep it running.
        if (estado != TDocumentoRelatorio::Estado::FimConjunto)
            break;
        doc.ProximoConjunto();
    }
    // The section test expects at least eight pages from this seed; in threes that makes 3, 3 and
    // 2, so three sets or more.
    EXPECT_GE(conjuntos, 3);
    for (int i = 0; i < numeros.size(); ++i)
        EXPECT_EQ(numeros[i], i + 1);
    // Nothing lost nor repeated across the sets: the same lines in the same order.
    auto registros = [](const QStringList& textos) {
        // Keeps the amounts in reais and five names. Headings, footers and page numbers are left
        // out because they repeat on each new page, and the two runs do not break their pages at
        // the same places.
        QStringList r;
        for (const QString& t : textos)
            if (t.startsWith(QStringLiteral("R$ ")) || t == u"Ana Souza" || t == u"Fornecedora Ltda" ||
                t == u"Maria José d'Ávila" || t == u"John Smith" || t == u"Filho Sem Cpf")
                r << t;
        return r;
    };
    EXPECT_EQ(registros(emConjuntos), registros(inteiro));
    // Sets may need more pages than the whole run, since a set can end on a page that is only
    // partly filled, but they cannot need fewer.
    EXPECT_GE(numeros.size(), paginasInteiro);
}

// The declaration is stored but has no items, so the report must stop at a single warning.
TEST_F(DeclaracaoCompleta, DeclaracaoVaziaAvisaSemVisualizar) {
    TZorv& z = m_declaracoes.Nova(kCnpj);
    TColecaoZorv colecao;
    colecao.Inclui(z);
    ImprimeDeclaracaoCompleta(&z, &colecao, true);
    ASSERT_EQ(hooks().messages.size(), 1u);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não existem dados a serem impressos."));
}

TEST_F(DeclaracaoCompleta, PdfLidoDeVoltaEPrimeiraPaginaDesenhada) {
    TZorv& z = semeada();
    TGeradorDeclaracaoCompleta& g = gerador(z);
    TDocumentoRelatorio doc(g);
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    QTemporaryDir pasta;
    // The folder and the files in it are removed when pasta goes out of scope.
    const QString arquivo = pasta.filePath(QStringLiteral("completa.pdf"));
    {
        // The writer and the output live in this block, so both are gone and the file is complete
        // before the tools read it.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(600);
        TSaidaPaginada saida(pdf);
        for (const PaginaPtr& p : doc.Paginas())
            ASSERT_TRUE(saida.Imprime(*p));
        ASSERT_TRUE(saida.Termina());
    }
    const QString info = executaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo});
    // A4 landscape in points: 297 mm / 25.4 * 72 is about 842, and 210 mm gives 595. The spaces
    // follow the column layout of pdfinfo.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       842 x 595 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.Paginas().size()))));
    // Page 1 alone, with its layout kept, read from standard output.
    const QString p1 =
        executaFerramentaPdf(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), arquivo, QStringLiteral("-")});
    for (const char* t : {"Declaração completa", "Ano-calendário: 2012", "EMPRESA DE TESTE LTDA",
                          "Rendimentos tributáveis", "Imposto retido", "Página 1"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t << "\n" << p1.toStdString();

    // With the variable set, the images go to that folder and stay there; otherwise page 1 is
    // drawn into the temporary folder and vanishes with it.
    const QString telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
    const QString destino = telas.isEmpty()
                                ? pasta.filePath(QStringLiteral("pagina1"))
                                : QDir(telas).filePath(QStringLiteral("DeclaracaoCompleta_pagina1"));
    // With -singlefile the tool adds no page number to the name, so the image is exactly the
    // target name plus .png, as the check below expects.
    executaFerramentaPdf(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo, destino});
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral(".png")));
    // These images are not checked. Index i is page i + 1 in the PDF, so the loop starts at page
    // 2, page 1 being drawn already.
    if (!telas.isEmpty()) {
        // The pages of the later sections too, for a look.
        for (std::size_t i = 1; i < doc.Paginas().size(); ++i)
            executaFerramentaPdf(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                 QString::number(i + 1), QStringLiteral("-l"), QString::number(i + 1),
                 QStringLiteral("-singlefile"), arquivo,
                 QDir(telas).filePath(QStringLiteral("DeclaracaoCompleta_pagina%1").arg(i + 1))});
    }
}

} // namespace
} // namespace zorv::test
