// Every report over a declaration whose every amount holds the largest value
// its field takes (99.999.999.999,99, TMonetario's limit and the record
// layout's 13 digits; the month counts 999,9): each amount prints whole and
// keeps at least a figure's width from every other text on its line, also
// the sums these maxima make (a year of months, a code's items, the file).

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QDir>
#include <QRegularExpression>

#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorDeclaracaoCompleta.h"
#include "reports/TGeradorListaBeneficiarios.h"
#include "reports/TGeradorResumoDeclaracao.h"
#include "reports/TGeradorTotaisPorCodigo.h"
#include "reports/TGeradorTotalMensalCodigo.h"
#include "reports/TImprComprovante.h"
#include "reports/TPintorPagina.h"
#include "reports/TRelatorioGerencial.h"
#include "reports/TRelatorioRecibo.h"
#include "reports/TServicosRelatorio.h"
#include "submission/TExtratoDeclaracao.h"
#include "support/BancoRealFixture.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/PdfLido.h"
#include "support/RelatorioDeTeste.h"
#include "TintaTextos.h"

namespace zorv::test::valores_maximos {

// Fills a declaration with the largest amounts, prints it through each report and measures the
// printed texts. The SQL builders make the seed that SetUp runs on the declaration's database
// file; the report entries then send their generators to a collecting output, which keeps the
// pages instead of showing them. The receipt takes another path: it is built from a declaration
// text file written by the test. Both paths end as lists of pages, and the single test walks them,
// checking each amount for being whole, for its distance from its neighbours and for the expected
// sums.
const QString kCnpj = QStringLiteral("11222333000181");
// The same amount appears in linhasArquivo as 9999999999999, in cents and without a separator.
const QString kMaximo = QStringLiteral("99999999999.99");
// Column suffixes in calendar order with the 13th last: the month counts in semente rely on the
// first twelve entries being the months.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                              "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// An insert giving every month (and the 13th, with `com13`) of each series the value.
QString comMeses(const QString& tabela, const QStringList& fixas, const QStringList& valoresFixos,
                 const QStringList& series, bool com13 = true, const QString& valor = kMaximo) {
    // Columns and values grow in step, so fixas and valoresFixos must have the same length and
    // order. A series such as VL_RETIDO adds VL_RETIDO_JAN to VL_RETIDO_DEZ and then VL_RETIDO_13:
    // judiciais, with nine series, gets 9 x 13 = 117 amounts besides its key.
    QStringList colunas = fixas, valores = valoresFixos;
    for (const QString& s : series)
        for (const char* m : kMeses) {
            if (!com13 && qstrcmp(m, "13") == 0)
                continue;
            colunas << s + u'_' + QLatin1String(m);
            valores << valor;
        }
    // The three texts go in with one arg call, which replaces all the markers at once, so a
    // percent sign inside a value would not be taken for a marker.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// One row of ZORV_ITENS tied to its source by fonte. The code, type and number are quoted here,
// but valoresExtras go into the SQL as they are, so the caller passes finished literals such as
// 'S' with its quotes or DATE '2012-05-10'. Each name in extras needs its value at the same
// position.
QString item(int dk, int fonte, const char* codigo, const char* tipo, const char* ni,
             const QStringList& series, const QStringList& extras = {},
             const QStringList& valoresExtras = {}) {
    return comMeses(
        QStringLiteral("ZORV_ITENS"),
        QStringList{"ZORV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ"} + extras,
        QStringList{QString::number(dk), QString::number(fonte), QStringLiteral("'%1'").arg(codigo),
                    QStringLiteral("'%1'").arg(tipo), QStringLiteral("'%1'").arg(ni)} +
            valoresExtras,
        series);
}

// The row hangs on the item with the same dk, so semente calls it right after that item's insert.
QString judiciais(int dk) {
    return comMeses(QStringLiteral("JUDICIAIS"), {"E_ZORV_ITEM_DK"}, {QString::number(dk)},
                    {"VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                     "VL_RETIDO", "VL_DEPOSITO", "VL_ANOATUAL", "VL_ANOANTERIOR"});
}

// Leaves out the 13th: six series over twelve months make 72 amounts. The month counts are not set
// here; the UPDATE at the end of semente fills them.
QString rra(int id, const char* tipo, const char* processo) {
    return comMeses(QStringLiteral("RRA_ITEM"),
                    {"RRA_ITEM_ID", "IN_TIPO_RRA", "NR_PF_PJ", "NATUREZA", "RRA_PROCESSO",
                     "IN_PF_PJ_ADVOGADO", "NR_ADVOGADO", "IN_MOLESTIA"},
                    {QString::number(id), QStringLiteral("'%1'").arg(tipo), QStringLiteral("'111222333'"),
                     QStringLiteral("'Salários'"), QStringLiteral("'%1'").arg(processo),
                     QStringLiteral("'1'"), QStringLiteral("'555666777'"), QStringLiteral("'S'")},
                    {"VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA", "VL_MOLESTIA", "VL_CUSTAS"},
                    false);
}

// A company declaration with an own person under 0561 and an own company under
// 1708, a fund, a process, RRA of both kinds, beneficiaries abroad and a health
// plan, every amount at its largest.
QStringList semente() {
    // The full set of series goes to item 1 only; the other items name the few they need.
    const QStringList tributaveis = {"VL_RENDIME",    "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                                     "VL_DEDUCAO_PA", "VL_RETIDO",     "VL_MOLESTIA"};
    // The statements run in list order, so a source comes before its item and an item before its
    // judicial row. Only sources 2 and 3 are inserted; items 1 and 2 point to source 1, which has
    // to be in the database already. Personal and company numbers are stored without their two
    // check digits: 111222333 here is 11122233396 in linhasArquivo.
    QStringList sql = {
        QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                       "('1', '111222333', 'Ana Souza')"),
        QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                       "('1', '555666777', 'Advogado Silva')"),
        QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                       "('2', '223334440001', 'Fornecedora Ltda')"),
        QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                       "('2', '445556660001', 'Saúde Plano SA')"),
        item(1, 1, "0561", "1", "111222333", tributaveis, {"IN_MOLESTIA", "DATA_LAUDO"},
             {"'S'", "DATE '2012-05-10'"}),
        judiciais(1),
        comMeses(
            QStringLiteral("ISENTOS"),
            {"E_ZORV_ITEM_DK", "VL_ANUAL_LUCDIV", "VL_ANUAL_TITSOC", "VL_ANUAL_OUTRO", "VL_ANUAL_DESCOUTRO"},
            {"1", kMaximo, kMaximo, kMaximo, "'Outros rendimentos'"},
            {"VL_RIP65", "VL_BOLSA", "VL_DAC", "VL_PDV", "VL_AP", "VL_COPA"}),
        item(2, 1, "1708", "2", "223334440001", {"VL_RENDIME", "VL_RETIDO"}),
        judiciais(2),
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                       "VALUES (2, '2', '334445550001', 'Fundo Alfa', 0)"),
        item(3, 2, "6800", "1", "111222333", {"VL_RENDIME", "VL_RETIDO"}),
        judiciais(3),
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                       "NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO) VALUES (3, '3', '00012345620128010001', 1, "
                       "'1', '555666777', 'Advogado Silva', '1')"),
        item(4, 3, "5928", "1", "111222333", {"VL_RENDIME", "VL_RETIDO", "VL_MOLESTIA"}, {"IN_MOLESTIA"},
             {"'S'"}),
        judiciais(4),
        rra(1, "1", ""),
        rra(2, "2", "00099988820128010001"),
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
            "TREM_NIF, TREM_NOME) VALUES (1, '1', '1', 63, 'AB123', 'John Smith')"),
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_PF_PJ, TREM_CD_PAIS, "
            "TREM_NI, TREM_NOME, TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (2, '2', '2', 249, "
            "'223334440001', 'Foreign Co', '500')"),
    };
    // Ten payments in July to the first beneficiary abroad: sums of 999.999.999.999,90.
    for (int id = 1; id <= 11; ++id)
        sql << QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                              "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                              "TVRE_VL_IRRF) VALUES (%1, %2, DATE '2012-%3-01', '0473', 150, 10, %4, %4)")
                   .arg(id)
                   .arg(id <= 10 ? 1 : 2)
                   .arg(id <= 10 ? QStringLiteral("07") : QStringLiteral("08"))
                   .arg(kMaximo);
    // The three health plan rows are chained by their ids: the dependent points to holder 1 and
    // the holder to operator 1, so they are inserted from the operator down.
    sql << QStringLiteral(
               "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
               "VALUES (1, '2', '445556660001', '123455')")
        << QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, "
                          "TPT_VL_PAGO) VALUES (1, 1, '1', '111222333', %1)")
               .arg(kMaximo)
        << QStringLiteral(
               "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, "
               "TPD_VL_PAGO) VALUES (1, 1, '20050101', '3', 'Filho Sem Cpf', %1)")
               .arg(kMaximo);
    // The month counts at their largest, 999,9.
    QStringList meses;
    // Stops at 12 to leave out the 13th, as the RRA rows do.
    for (int m = 0; m < 12; ++m)
        meses << QStringLiteral("QTDE_MESES_%1 = 999.9").arg(QLatin1String(kMeses[m]));
    // Without a WHERE clause the update reaches both RRA rows, and it has to come after their
    // inserts. Twelve months of 999,9 add up to the 11.998,8 expected from the complete
    // declaration.
    sql << QStringLiteral("UPDATE RRA_ITEM SET ") + meses.join(QStringLiteral(", "));
    return sql;
}

// A written declaration file of the same blocks for the receipt: every
// monthly record and every payment at 13 digits of cents.
QStringList linhasArquivo() {
    const QString mes = QStringLiteral("9999999999999");
    QStringList treze;
    for (int m = 0; m < 13; ++m)
        treze << mes;
    // The leading bar separates the record's name from its first amount and the last one closes
    // the line, giving the name, thirteen amounts and a final bar.
    const QString valores = u'|' + treze.join(u'|') + u'|';
    QStringList l = {QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"),
                     QStringLiteral("RESPO|111444829|RESPONSAVEL TESTE|11|912345678|12|87654321|R@X.COM|"),
                     QStringLiteral("DECPJ|11222333000181|EMPRESA DE TESTE LTDA|0|N|N|N|N|N|N|N|N||"),
                     QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|11122233396|ANA SOUZA||")};
    // These records carry neither code nor person, so they belong by position to the IDREC and
    // BPFDEC lines above them. Moving them would change whose amounts they are.
    const char* const proprios[] = {"RTRT", "RTPO", "RTPP", "RTDP",  "RTPA",  "RTIRF",
                                    "CJAC", "CJAA", "ESRT", "ESPO",  "ESPP",  "ESDP",
                                    "ESPA", "ESIR", "ESDJ", "RIP65", "RIDAC", "DAJUD"};
    for (const char* r : proprios)
        l << QLatin1String(r) + valores;
    l << QStringLiteral("FCI|33444555000181|FUNDO ALFA|") << QStringLiteral("BPFFCI|11122233396|ANA SOUZA|");
    // The fund's beneficiary gets seven kinds of record, again placed under the BPFFCI line that
    // names the person.
    for (const char* r : {"RTRT", "RTIRF", "CJAC", "CJAA", "ESRT", "ESIR", "ESDJ"})
        l << QLatin1String(r) + valores;
    l << QStringLiteral("BRPDE|1|11122233396|") << QStringLiteral("VRPDE|1|2|3|%1|%1|").arg(mes)
      << QStringLiteral("TPSE|11122233396|ANA|%1|").arg(mes)
      << QStringLiteral("DTPSE|11122233396|1|BIA|20000101|%1|").arg(mes) << QStringLiteral("FIMZORV|");
    return l;
}

// Produces every page set of each report it is given and keeps the pages.
struct SaidaColetora final : ISaidaRelatorio {
    // Preview and print end in the same collection, so a report is measured alike whichever way
    // its entry sends it.
    void Visualiza(TGeradorRelatorio& g) override { coleta(g); }
    QString Imprime(TGeradorRelatorio& g, const QString&) override {
        coleta(g);
        return {};
    }
    void coleta(TGeradorRelatorio& g) {
        // The document lives only during this call; the page pointers are copied out so that the
        // test can use them afterwards.
        TDocumentoRelatorio documento(g, TDocumentoRelatorio::SemConjuntos);
        documento.ProduzConjunto();
        // Appends rather than replaces, so an entry that sends several generators leaves all their
        // pages here. The list is emptied by previa, not by this method.
        paginas.insert(paginas.end(), documento.Paginas().begin(), documento.Paginas().end());
    }
    std::vector<PaginaPtr> paginas;
};

// The report as a PDF under $ZORV_SCREENSHOTS, to be looked at.
void salvaPdf(const std::vector<PaginaPtr>& paginas, QString nome) {
    // Without the variable nothing is written, and the test's checks do not depend on it.
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty())
        return;
    // Each run of characters that are not letters, digits or underscores becomes one underscore,
    // and the Unicode option keeps accented letters: "totais por código, analítico" is saved as
    // maximos_totais_por_código_analítico.pdf.
    nome.replace(QRegularExpression(QStringLiteral("\\W+"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("_"));
    EXPECT_TRUE(escrevePdf(paginas, QDir(pasta).filePath(QStringLiteral("maximos_%1.pdf").arg(nome))));
}

// An amount as the reports print it, "R$ " before it or not; the month counts have one decimal.
const QRegularExpression kValor(QStringLiteral("^(R\\$ ?)?\\d{1,3}(\\.\\d{3})*,\\d{1,2}$"));

// Each test starts with the seeded declaration, alone in its collection, and with the report
// services pointing to m_saida.
class ValoresMaximos : public BancoRealFixture {
protected:
    void SetUp() override {
        BancoRealFixture::SetUp();
        // The fixed print date keeps the pages the same whatever day the test runs.
        m_uso.emplace(TServicosRelatorio{.Saida = &m_saida, .DataImpressao = QDate(2013, 3, 1)});
        m_zorv = &m_declaracoes.Nova(kCnpj);
        m_zorv->SetNatureza(m_zorv->GetNaturezas().BuscaPorCodigo(0));
        // The seed fills VL_COPA, and the monthly totals print the copa row only for a declarant
        // with this indicator.
        m_zorv->SetCopa(1);
        m_zorv->GetRespCnpj().AtribuiNi(QStringLiteral("98765432100"));
        m_colecao = std::make_unique<TColecaoZorv>();
        m_colecao->Inclui(*m_zorv);
        // The declaration's database is closed before the seed is run on its file by path, so that
        // no connection of the program holds it meanwhile.
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        executaSql(QDir(folders::dataFolder())
                       .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012"))),
                   semente());
    }
    void TearDown() override {
        // The services and the collection go before the base class takes down what they refer to.
        m_uso.reset();
        m_colecao.reset();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        BancoRealFixture::TearDown();
    }

    // The pages the report's entry sends to the preview.
    std::vector<PaginaPtr> previa(const std::function<void(TZorv&, TColecaoZorv&)>& executa) {
        // Cleared on each call because the move below leaves the vector in an unspecified state,
        // and pages of the report before must not be counted again.
        m_saida.paginas.clear();
        executa(*m_zorv, *m_colecao);
        return std::move(m_saida.paginas);
    }

    // The receipt has no entry that takes the declaration and the collection, so it does not pass
    // through m_saida: its generator reads the written file through the extract and hands over its
    // pages directly.
    std::vector<PaginaPtr> recibo() {
        const QString arquivo = QDir(m_home->path()).filePath(QStringLiteral("maximos.txt"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhasArquivo().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        // Closing flushes the buffered text; the extract opens the file by its name right after.
        f.close();
        TExtratoDeclaracao extrato;
        EXPECT_TRUE(extrato.LeDeclaracao(arquivo));
        TRelatorioRecibo r(extrato, TDadosRecibo{});
        return r.Paginas();
    }

    // Declared before m_uso, which holds its address: members are destroyed in reverse order, so
    // the output outlives the services.
    SaidaColetora m_saida;
    std::optional<TUsoRelatorios> m_uso;
    ImpressorasInstaladas m_impressoras;
    // Not owned: it points to the declaration created by m_declaracoes.
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TColecaoZorv> m_colecao;
};

TEST_F(ValoresMaximos, CadaValorInteiroEAfastadoDoVizinho) {
    const struct {
        const char* relatorio;
        std::function<std::vector<PaginaPtr>()> paginas;
        // Amounts each report must print whole: the largest of a field, sums of them.
        std::vector<const char*> somas;
    } casos[] = {
        {"lista de beneficiários",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeListaBeneficiarios(z, c, true); }); },
         {"1.199.999.999.999,88", "1.299.999.999.999,87", "999.999.999.999,90"}},
        {"resumo",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeResumoDeclaracao(z, c, true); }); },
         {"2.599.999.999.999,74", "999.999.999.999,90"}},
        {"totais por código, analítico",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeTotaisPorCodigo(z, c, true, true); }); },
         {"1.299.999.999.999,87", "1.099.999.999.999,89"}},
        {"totais por código, sintético",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeTotaisPorCodigo(z, c, true, false); }); },
         {"1.299.999.999.999,87", "1.099.999.999.999,89"}},
        {"declaração completa",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeDeclaracaoCompleta(&z, &c, true); }); },
         {"99.999.999.999,99", "1.199.999.999.999,88", "R$ 99.999.999.999,99", "11.998,8"}},
        {"total mensal por código",
         [&] { return previa([](TZorv& z, TColecaoZorv& c) { ImprimeTotalMensalPorCodigo(z, c, true); }); },
         {"999.999.999.999,90", "1.199.999.999.999,88", "1.099.999.999.999,89"}},
        {"relatório gerencial",
         [&] { return previa([](TZorv&, TColecaoZorv& c) { ImprimeRelatorioGerencial(c, true); }); },
         {"20.799.999.999.997,92"}},
        {"comprovantes",
         [&] {
             return previa([](TZorv& z, TColecaoZorv&) {
                 TFoImprComprovante::ImprimeComprovantes(z, QString(), true);
             });
         },
         {"7.199.999.999.999,28"}},
        {"recibo", [&] { return recibo(); }, {"2.599.999.999.999,74"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.relatorio);
        // The report is produced only here, inside its own trace, so a failure while printing also
        // names the report.
        const std::vector<PaginaPtr> paginas = caso.paginas();
        ASSERT_FALSE(paginas.empty());
        QStringList vistos;
        for (const PaginaPtr& pagina : paginas) {
            const auto textos = TextosDa(*pagina);
            for (const TOperacao* a : textos) {
                // Only amounts start a measurement; captions, codes and dates still take part as
                // neighbours in the inner loop.
                if (!kValor.match(a->texto).hasMatch())
                    continue;
                vistos << a->texto;
                EXPECT_TRUE(TextoInteiro(*a)) << a->texto.toStdString() << " cut at x " << a->retangulo.x();
                // The least gap is the width of a zero in the amount's own font, so it grows and
                // shrinks with the size of the print.
                const qreal algarismo = TPintorPagina::LarguraTexto(QStringLiteral("0"), a->fonte);
                for (const TOperacao* b : textos) {
                    // A text is not compared with itself, and a pair for which FolgaNaLinha gives
                    // no gap is passed over. Two neighbouring amounts are measured twice, once
                    // against each one's font.
                    const auto folga = b == a ? std::nullopt : FolgaNaLinha(*a, *b);
                    if (folga) {
                        EXPECT_GE(*folga, algarismo) << a->texto.toStdString() << " at x " << a->retangulo.x()
                                                     << " beside \"" << b->texto.toStdString() << "\"";
                    }
                }
            }
        }
        // The whole text has to match, so the form with "R$ " and the one without it count as
        // different amounts, and a sum printed in two pieces would not be found.
        for (const char* soma : caso.somas)
            EXPECT_TRUE(vistos.contains(QString::fromUtf8(soma))) << soma;
        salvaPdf(paginas, QString::fromUtf8(caso.relatorio));
    }
}

} // namespace zorv::test::valores_maximos
