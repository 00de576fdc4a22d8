/*
 * Exercises the managerial report, from its two static text helpers up to whole pages. The helper
 * cases need no database. The database cases create declaration files, put them in a collection
 * and drive the generator and page builder in a fixed order: Prepara, ProduzRegistro until it
 * returns false, Finaliza, RetiraConcluidas. The result is checked as drawing operations, as page
 * texts and as a PDF read back. The declaration database sits behind one shared service, so it is
 * closed before files are removed or overwritten, and the failure flag the report leaves set is
 * cleared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "platform/files/Folders.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TPintorPagina.h"
#include "reports/TRelatorioGerencial.h"
#include "reports/TServicosRelatorio.h"
#include "support/BancoRealFixture.h"
#include "support/PdfLido.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/RecordingUiHooks.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// With the RRA flag set, 1889 goes in by numeric order: before 3208, after 1708, or alone when the
// list is empty. Each code carries a trailing space, and an empty list without RRA gives an empty
// text.
TEST(RelatorioGerencial, CodigosComO1889NoSeuLugar) {
    const struct {
        QStringList codigos;
        bool rra;
        const char* texto;
    } casos[] = {
        {{"0561", "3208"}, true, "0561 1889 3208 "}, {{"3208"}, true, "1889 3208 "},
        {{"0561", "1708"}, true, "0561 1708 1889 "}, {{}, true, "1889 "},
        {{"0561", "3208"}, false, "0561 3208 "},     {{}, false, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TGeradorRelatorioGerencial::TextoCodigos(c.codigos, c.rra), QString::fromLatin1(c.texto))
            << c.texto;
}

// With the first argument false the title is the extinction one, even though the type passed is 2.
TEST(RelatorioGerencial, TituloDaSituacaoEspecial) {
    EXPECT_EQ(TGeradorRelatorioGerencial::TituloSituacao(false, true, 2), QStringLiteral("Extinção:"));
    // With the second argument false the type is not used: 2 gives the combined title here, but
    // the definitive departure title in the last case.
    EXPECT_EQ(TGeradorRelatorioGerencial::TituloSituacao(true, false, 2),
              QStringLiteral("Encerramento de espólio/saída definitiva do país:"));
    EXPECT_EQ(TGeradorRelatorioGerencial::TituloSituacao(true, true, 1),
              QStringLiteral("Encerramento de espólio:"));
    EXPECT_EQ(TGeradorRelatorioGerencial::TituloSituacao(true, true, 2),
              QStringLiteral("Saída definitiva do país:"));
}

class RelatorioGerencialBanco : public BancoRealFixture {
protected:
    // The declaration database is closed first, so that it is no longer open when the base fixture
    // takes its own things down.
    void TearDown() override {
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        BancoRealFixture::TearDown();
    }
    // The year is fixed at 2012 and must match the declarations that Nova creates, or the tests
    // would change, remove or damage the wrong file.
    QString arquivo(const QString& ni) const {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(ni, QStringLiteral("2012")));
    }
};

// The figures of "Beneficiários/código" end where their centred heading ends,
// each whole in its cell.
TEST_F(RelatorioGerencialBanco, BeneficiariosPorCodigoSobOSeuTitulo) {
    TColecaoZorv colecao;
    colecao.Inclui(m_declaracoes.Nova(QStringLiteral("11222333000181")));
    TGeradorRelatorioGerencial gerador(colecao);
    TConstrutorRelatorio c(gerador.Configuracao());
    gerador.Prepara(c);
    while (gerador.ProduzRegistro(c)) {
    }
    c.Finaliza();
    const auto paginas = c.RetiraConcluidas();
    ASSERT_EQ(paginas.size(), 1u);
    const std::vector<TOperacao>& ops = paginas[0]->Operacoes();
    // Finds the first text operation with exactly this text. The pointer leads into the page's own
    // list, so it is good only while `paginas` lives.
    const auto texto = [&](const QString& t) -> const TOperacao* {
        for (const TOperacao& op : ops)
            if (op.tipo == TOperacao::Tipo::Texto && op.texto == t)
                return &op;
        return nullptr;
    };
    const TOperacao* titulo = texto(QStringLiteral("Beneficiários/código"));
    ASSERT_TRUE(titulo);
    // The heading is centred in its cell, so the drawn text reaches half its width to each side of
    // the cell's centre; the cell's own edges would be too wide a measure.
    const qreal meia = TPintorPagina::LarguraTexto(titulo->texto, titulo->fonte) / 2;
    const qreal inicio = titulo->retangulo.center().x() - meia, fim = titulo->retangulo.center().x() + meia;
    for (const char* linha :
         {"Beneficiários", "Fundos ou clubes de investimento", "Federal",
          "Pagamento a residentes ou domiciliados no exterior", "Plano privado de assistência a saúde"}) {
        SCOPED_TRACE(linha);
        const TOperacao* rotulo = texto(QString::fromUtf8(linha));
        ASSERT_TRUE(rotulo);
        // The row's last cell is the figure of the column.
        const TOperacao* valor = nullptr;
        // Cells of one row share their top, so the match with the greatest left edge is the last
        // column.
        for (const TOperacao& op : ops)
            if (op.tipo == TOperacao::Tipo::Texto &&
                qFuzzyCompare(op.retangulo.top(), rotulo->retangulo.top()) &&
                (!valor || op.retangulo.left() > valor->retangulo.left()))
                valor = &op;
        // If the label were the only cell of its row, the search would return the label itself.
        ASSERT_TRUE(valor && valor != rotulo);
        EXPECT_TRUE(valor->alinhamento & Qt::AlignRight);
        EXPECT_GT(valor->retangulo.right(), inicio);
        EXPECT_NEAR(valor->retangulo.right(), fim, 2);
        // A figure wider than its cell could still end at the right place, so its width is checked
        // apart from its position.
        EXPECT_LE(TPintorPagina::LarguraTexto(valor->texto, valor->fonte), valor->retangulo.width())
            << valor->texto.toStdString();
    }
}

TEST_F(RelatorioGerencialBanco, UmBlocoPorDeclaracaoEAQueNaoAbreDizPorQue) {
    // Fixes the print date for as long as this object lives, so the pages do not depend on the day
    // of the run.
    const TUsoRelatorios data{TServicosRelatorio{.DataImpressao = QDate(2013, 2, 20)}};
    TColecaoZorv colecao;
    const QString cnpj = QStringLiteral("11222333000181");
    const QString cpf = QStringLiteral("12345678909");
    const QString perdido = QStringLiteral("11444777000161");
    const QString danificado = QStringLiteral("11222333000262");
    for (const QString& ni : {cnpj, cpf, perdido, danificado})
        colecao.Inclui(m_declaracoes.Nova(ni));
    // The items give 1.000,00 and 0,50 and the RRA row 150.000.000,00, which add up to the
    // 150.001.000,50 expected below. Codes 0561 and 3208 leave 1889 its place between them.
    executaSql(
        arquivo(cnpj),
        {QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_JAN) VALUES (1, 1, '0561', '1', '111444777', 1000)"),
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_FEV) VALUES (2, 1, '3208', '1', '111444777', 0.5)"),
         QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, VL_RENDIME_MAR, "
                        "VL_CUSTAS_MAR) VALUES (1, '1', '1', '987654321', 150000000, 12.34)")});
    // Closed before the files are changed: some systems refuse to remove an open file, and an open
    // connection could hide the damage.
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    ASSERT_TRUE(QFile::remove(arquivo(perdido)));
    {
        QFile f(arquivo(danificado));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This file exists but holds no database, so it fails by its content, whereas the removed
        // one fails by its absence.
        f.write(QByteArray(8192, 'x'));
    }

    // From here on the recorded messages are those of the report alone.
    hooks().reset();
    TGeradorRelatorioGerencial gerador(colecao);
    TConstrutorRelatorio c(gerador.Configuracao());
    gerador.Prepara(c);
    QList<int> progresso;
    while (gerador.ProduzRegistro(c))
        progresso << gerador.Progresso();
    c.Finaliza();
    // Four declarations give steps of 25, so the two that fail to open still count as produced
    // records.
    EXPECT_EQ(progresso, (QList<int>{25, 50, 75, 100}));
    const auto paginas = c.RetiraConcluidas();
    QStringList textos;
    for (const auto& p : paginas)
        textos << p->Textos();

    // The printed file, read back.
    const QString pdf = QDir(folders::dataFolder()).filePath(QStringLiteral("Gerencial.pdf"));
    ASSERT_TRUE(escrevePdf(paginas, pdf));
    const QString info = infoPdf(pdf);
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(paginas.size())))
        << info.toStdString();
    QString impresso;
    for (int n = 1; n <= int(paginas.size()); ++n)
        impresso += textoPaginaPdf(pdf, n);
    for (const char* esperado : {"0561 1889 3208", "150.001.000,50", "123.456.789-09", "11.444.777/0001-61",
                                 "Não foi possível estabelecer a conexão"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                    << impresso.toStdString();
    salvaPrimeiraPaginaPdf(pdf, QStringLiteral("Gerencial_pagina1"));
    // The joined text serves to find fragments; `textos.contains` matches only a whole text of a
    // page.
    const QString tudo = textos.join(u'|');

    // The company: its codes with the RRA code, its totals plus the RRA sums (past NUMERIC(10,2)).
    EXPECT_TRUE(textos.contains(QStringLiteral("0561 1889 3208 "))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("150.001.000,50")));
    EXPECT_TRUE(textos.contains(QStringLiteral("12,34")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fundos ou clubes de investimento")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Data de gravação:")));
    // The person: its captions, no fund or court rows.
    EXPECT_TRUE(textos.contains(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Nome:")));
    // Exactly one: the company's block has the row, while the person's and the two failed blocks
    // do not.
    EXPECT_EQ(textos.count(QStringLiteral("Fundos ou clubes de investimento")), 1);
    EXPECT_EQ(textos.count(QStringLiteral("Relatório gerencial")) >= 1, true);
    // The missing file: its block says why.
    EXPECT_TRUE(
        tudo.contains(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("11.444.777/0001-61")));
    // ... and an error box says it at once, once for each file (missing or
    // damaged), the declaration marked as failed; the program goes on.
    ASSERT_EQ(hooks().messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hooks().messages[i].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(hooks().messages[i].text.startsWith(
            QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ")));
        EXPECT_TRUE(hooks().messages[i].text.contains(QStringLiteral(". Mensagem retornada: ")));
    }
    const QString nomePerdido = QFileInfo(arquivo(perdido)).fileName();
    const QString nomeDanificado = QFileInfo(arquivo(danificado)).fileName();
    // The two messages may come in either order. If neither names the missing file, index 1 is
    // taken and the next check fails.
    const int comPerdido = hooks().messages[0].text.contains(nomePerdido) ? 0 : 1;
    EXPECT_TRUE(hooks().messages[comPerdido].text.contains(nomePerdido));
    EXPECT_TRUE(hooks().messages[1 - comPerdido].text.contains(nomeDanificado));
    EXPECT_FALSE(hooks().messages[1 - comPerdido].text.contains(nomePerdido));
    EXPECT_TRUE(tudo.contains(QStringLiteral("11.222.333/0002-62")));
    // The failure flag outlives the report in the shared service, so it is checked and then
    // cleared by hand.
    EXPECT_TRUE(TServicoBancos::EmUso().FalhaDeclaracao());
    TServicoBancos::EmUso().SetFalhaDeclaracao(false);
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
} // namespace zorv::test
