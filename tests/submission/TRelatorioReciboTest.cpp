/*
 * Covers the delivery receipt from the files on disk to the printed job. The fixture writes a
 * declaration and its receipt, reads both back and builds the pages, whose texts the first tests
 * compare. The later tests call ImprimeRecibo as a whole, with fake printers or the PDF service,
 * and follow the jobs, the messages and the save proposals. Messages are collected in hooks shared
 * by the whole process, so each test starts by clearing them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "support/DiscoCheio.h"
#include "ReciboTeste.h"
#include "platform/recibo/VA5.h"
#include "reports/TPintorPagina.h"
#include "reports/TSaidaPaginada.h"
#include "support/PdfLido.h"
#include "support/RelatorioDeTeste.h"
#include "support/Sobras.h"
#include "reports/PlovPreto.h"
#include "reports/TServicosRelatorio.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TExtratoDeclaracao.h"
#include "reports/TRelatorioRecibo.h"
#include "support/RecordingUiHooks.h"

namespace zorv {
namespace {

// The minute and second are single digits, so the expected 14:05:09 also shows that they are
// padded with zeros.
const QDateTime kEntrega(QDate(2013, 2, 20), QTime(14, 5, 9));
// The declaration is sealed with this number and the receipt is built from it. Both must use the
// same one, or the receipt would be for another declaration.
const QString kControle = QStringLiteral("1234567890");

QString todos(const std::vector<PaginaPtr>& paginas) {
    QStringList t;
    for (const PaginaPtr& p : paginas)
        t << p->Textos();
    return t.join(u'\n');
}

QString texto(const PaginaPtr& p) {
    return p->Textos().join(u'\n');
}

// Does nothing unless ZORV_SCREENSHOTS names a folder. The result of each save is not checked, so
// a folder that does not exist leaves the tests passing. File names count pages from 1.
void salvaPaginas(const std::vector<PaginaPtr>& paginas, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty())
        return;
    for (std::size_t i = 0; i < paginas.size(); ++i)
        TPintorPagina::Imagem(*paginas[i], 80)
            .save(QDir(pasta).filePath(QStringLiteral("%1_pagina%2.png").arg(nome).arg(i + 1)));
}

// A company declaration with funds, sealed, and its receipt, in a folder of its own.
class TRelatorioReciboTest : public ::testing::Test {
protected:
    void SetUp() override { test::hooks().messages.clear(); }

    // Gives back the full path of a sealed .DEC in the test's folder. Without lines of its own it
    // uses the company fixture; a second call with the same name writes to the same path.
    QString declaracao(const QString& nome, QStringList linhas = {}) {
        if (linhas.isEmpty())
            linhas = test::linhasFixture(QStringLiteral("empresa-fundos.txt"));
        const QString dec = m_pasta.filePath(nome + QStringLiteral(".DEC"));
        test::gravaDeclaracao(dec, linhas, kControle);
        return dec;
    }
    // Writes the receipt that belongs to dec, under the name NomeReciboDe gives, and returns that
    // path. It does not open the declaration, so a test may alter the file afterwards to make the
    // two disagree. An empty vc leaves dadosVC as TConteudoRecibo sets it.
    QString recibo(const QString& dec, const QString& nc = {}, const QString& vc = {}) {
        TConteudoRecibo c;
        c.ni = QStringLiteral("11222333000181");
        c.entrega = kEntrega;
        c.controle = recibo::NumeroControle(c.ni, kControle, kEntrega);
        c.linhaNC = nc;
        if (!vc.isEmpty())
            c.dadosVC = vc;
        QString erro;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns one. The same holds for paginas below.
        EXPECT_TRUE(GravaLinhasRecibo(NomeReciboDe(dec), MontaLinhasRecibo(c), &erro)) << erro.toStdString();
        return NomeReciboDe(dec);
    }
    // The pages of one declaration, read and checked as the run does.
    std::vector<PaginaPtr> paginas(const QString& nc = {}, const QString& vc = {}, QStringList linhas = {},
                                   TRelatorioRecibo** relatorio = nullptr) {
        const QString dec = declaracao(QStringLiteral("D"), linhas);
        const QString rec = recibo(dec, nc, vc);
        EXPECT_TRUE(m_extrato.LeDeclaracao(dec));
        // LeRecibo takes the extract already read, so the declaration must be loaded first. Status
        // 0 means that the two files agree.
        m_dados = LeRecibo(rec, m_extrato);
        EXPECT_EQ(m_dados.status, 0);
        // Replacing the report destroys the one from the previous call. A pointer handed out
        // through relatorio is good only until paginas runs again, so a test that goes on using it
        // must ask for it again.
        m_relatorio = std::make_unique<TRelatorioRecibo>(m_extrato, m_dados);
        if (relatorio)
            *relatorio = m_relatorio.get();
        return m_relatorio->Paginas();
    }
    // A notice line of the given type with everything else at the TLinhaNC defaults, so cases
    // built from it differ by the type alone.
    static QString nc(QChar tipo) {
        test::TLinhaNC l;
        l.tipo = tipo;
        return l.Monta();
    }

    QTemporaryDir m_pasta;
    TExtratoDeclaracao m_extrato;
    TDadosRecibo m_dados;
    // Declared last so that it is destroyed first, before the extract and the data it was built
    // from.
    std::unique_ptr<TRelatorioRecibo> m_relatorio;
};

TEST_F(TRelatorioReciboTest, ReceiptWithoutNoticeHasTwoPages) {
    const std::vector<PaginaPtr> p = paginas();
    ASSERT_EQ(p.size(), 2u);
    const QString p1 = texto(p[0]), p2 = texto(p[1]);
    EXPECT_TRUE(p1.contains(QStringLiteral("RECIBO DE ENTREGA")));
    EXPECT_TRUE(
        p1.contains(QStringLiteral("DECLARAÇÃO DO IMPOSTO SOBRE A RENDA RETIDO NA FONTE - Zorv 2013")));
    EXPECT_TRUE(p1.contains(QStringLiteral("03. Rendimentos tributáveis  \nR$\n127,45")));
    EXPECT_TRUE(p1.contains(QStringLiteral("66.777.888/0001-81")));
    EXPECT_TRUE(p1.contains(QStringLiteral("91234-5678")));
    EXPECT_TRUE(p1.contains(QStringLiteral("em 20/02/2013 às 14:05:09")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Página: 1 de 2")));
    EXPECT_TRUE(p2.contains(
        QStringLiteral("O NÚMERO DO RECIBO desta declaração apresentada em 20/02/2013 às 14:05:09 é:")));
    // The ten digits of kControle followed by two more, 91, and grouped in pairs.
    EXPECT_TRUE(p2.contains(QStringLiteral("12.34.56.78.90-91")));
    // Seven days after the delivery: 20/02/2013 gives 27/02/2013.
    EXPECT_TRUE(p2.contains(QStringLiteral("A partir de 27/02/2013, consulte o resultado do processamento")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Página: 2 de 2")));
    EXPECT_FALSE(p2.contains(QStringLiteral("PENDÊNCIAS:")));
    EXPECT_TRUE(p2.contains(m_dados.controle));
    salvaPaginas(p, QStringLiteral("Recibo_sem_notificacao"));
}

// The page count is the two receipt pages plus one for the notice and one for the intimation,
// where the type has them: type 5 has both and gives 2 + 1 + 1 = 4, type 4 has the intimation
// alone and gives 3.
TEST_F(TRelatorioReciboTest, NoticeAndIntimationPagesByType) {
    const struct {
        QChar tipo;
        std::size_t paginas;
        bool notificacao, intimacao;
    } casos[] = {{u'4', 3, false, true},
                 {u'5', 4, true, true},
                 {u'6', 4, true, true},
                 {u'1', 3, true, false},
                 {u'8', 3, true, false}};
    for (const auto& c : casos) {
        const std::vector<PaginaPtr> p = paginas(nc(c.tipo));
        // Must stop the test here, since the checks below index the pages.
        ASSERT_EQ(p.size(), c.paginas) << c.tipo.toLatin1();
        const QString tudo = todos(p);
        EXPECT_EQ(tudo.contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO- Zorv 2013")), c.notificacao);
        EXPECT_EQ(tudo.contains(QStringLiteral("INTIMAÇÃO - Zorv 2013")), c.intimacao);
        // The receipt's pages count themselves; notice pages carry no footer.
        EXPECT_TRUE(texto(p[0]).contains(QStringLiteral("Página: 1 de 2")));
        EXPECT_TRUE(texto(p[1]).contains(QStringLiteral("Página: 2 de 2")));
        for (std::size_t i = 2; i < p.size(); ++i)
            EXPECT_FALSE(texto(p[i]).contains(QStringLiteral("Página:"))) << c.tipo.toLatin1() << i;
        // When both are there the notice comes first: it is the third page, and the intimation is
        // the last one.
        if (c.notificacao) {
            EXPECT_TRUE(texto(p[2]).contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO")));
        }
        if (c.intimacao) {
            EXPECT_TRUE(texto(p.back()).contains(QStringLiteral("INTIMAÇÃO - Zorv 2013")));
        }
        salvaPaginas(p, QStringLiteral("Recibo_tipo%1").arg(c.tipo));
    }
}

TEST_F(TRelatorioReciboTest, NoticeTexts) {
    TRelatorioRecibo* r = nullptr;
    std::vector<PaginaPtr> p = paginas(nc(u'5'), {}, {}, &r);
    QString aviso = texto(p[2]);
    // The name's characters after the 70th on a line of their own.
    EXPECT_TRUE(p[2]->Textos().contains(QStringLiteral("ABCDE")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("28/02/2013")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("Código da receita: 2170")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("MULTA (ICD x NM x 2% x 50%)")));
    EXPECT_TRUE(aviso.contains(r->NumeroNotificacao()));
    // Twelve digits of base and two check digits.
    EXPECT_EQ(r->NumeroNotificacao().size(), 14);
    ASSERT_EQ(r->Fatos().size(), 4);
    // The two blanks after the comma belong to the expected text, as do those around the year in
    // the next lines. Tidying the spaces in the report breaks these checks.
    EXPECT_TRUE(r->Fatos().at(1).contains(QStringLiteral("a importância de R$ 200,01,  correspondente ")));
    EXPECT_TRUE(r->Fatos().at(1).contains(QStringLiteral("ano-calendário  de 2012, com base")));
    // The list counts from zero while the form numbers its fields from 01, so index 4, the revenue
    // code, is the fifth value and index 7 the eighth.
    EXPECT_EQ(r->ValoresPlov().size(), 17);
    EXPECT_EQ(r->ValoresPlov().at(7), QStringLiteral("100,01"));
    EXPECT_EQ(r->ValoresPlov().at(4), QStringLiteral("2170"));
    const QString intimacao = texto(p[3]);
    EXPECT_TRUE(
        intimacao.contains(QStringLiteral("Quant. de beneficiários informados no ano-calendário 2011")));
    EXPECT_TRUE(
        intimacao.contains(QStringLiteral("Quant. de beneficiários informados no ano-calendário 2012")));
    // The intimation sets the year of the declaration, 2012, against the year before it, and both
    // must be named in the text.
    EXPECT_TRUE(r->MemoIntimacao().at(0).contains(QStringLiteral("ano-calendário de 2012  contém")));
    EXPECT_TRUE(r->MemoIntimacao().at(0).endsWith(QStringLiteral("ano-calendário de 2011.")));

    test::TLinhaNC oito;
    oito.tipo = u'8';
    // r is asked for again because this call destroys the report it pointed to.
    p = paginas(oito.Monta(), {}, {}, &r);
    aviso = texto(p[2]);
    EXPECT_TRUE(aviso.contains(QStringLiteral("Código da receita: 0381")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("QTDE. DE INFORMAÇÕES OMITIDAS NA ZORV ORIGINAL\n50")));
    // Type 8 has no delivery deadline: the label is left off the page and PrazoFinal is empty. It
    // also has its own revenue code, 0381 in place of 2170, and five facts where type 5 has four.
    EXPECT_FALSE(aviso.contains(QStringLiteral("PRAZO FINAL DA ENTREGA")));
    EXPECT_TRUE(r->PrazoFinal().isEmpty());
    EXPECT_EQ(r->Fatos().size(), 5);
    EXPECT_TRUE(r->ValoresPlov().at(12).endsWith(QStringLiteral("Real. ")));
}

TEST_F(TRelatorioReciboTest, PendingIssuesAndFundsBlock) {
    // The string carries 2009 and 2010, which must come out together on the batimento line, and
    // 2011, which belongs to the rejected declaration.
    std::vector<PaginaPtr> p = paginas({}, QStringLiteral("VC 220092010 0 12011 "));
    const QString p2 = texto(p[1]);
    EXPECT_TRUE(p2.contains(QStringLiteral("PENDÊNCIAS:")));
    EXPECT_TRUE(
        p2.contains(QStringLiteral("As seguintes pendências constam para o CNPJ 11.222.333/0001-81:")));
    const qsizetype rejeitada =
        p2.indexOf(QStringLiteral("      - declaração rejeitada para o ano-calendário: 2011;"));
    const qsizetype plov = p2.indexOf(
        QStringLiteral("      - incidência no batimento Zorv x Plov nos anos-calendário: 2009, 2010;"));
    // indexOf gives -1 for a missing text, so this check has to come first: only with rejeitada at
    // 0 or more does a larger plov prove that both lines are there and in this order, although
    // 2011 stands last in the string.
    EXPECT_GE(rejeitada, 0);
    EXPECT_GT(plov, rejeitada);

    QStringList linhas = test::linhasFixture(QStringLiteral("empresa-fundos.txt"));
    // Only the third record is replaced. The funds block and the CNPJ that page 1 shows with the
    // unaltered fixture must both disappear, also when the same m_extrato was used for an earlier
    // declaration.
    linhas[2] = QStringLiteral("DECPJ|11222333000181|EMPRESA|2|N|N|N|N|N|N|N|N||");
    p = paginas({}, {}, linhas);
    EXPECT_FALSE(todos(p).contains(QStringLiteral("Fundos ou Clubes de Investimentos")));
    EXPECT_FALSE(todos(p).contains(QStringLiteral("66.777.888/0001-81")));
}

TEST_F(TRelatorioReciboTest, PdfOfAReceipt) {
    const std::vector<PaginaPtr> p = paginas();
    const QString arquivo = m_pasta.filePath(QStringLiteral("recibo.pdf"));
    {
        // The writer lives in a block of its own so that it is destroyed, and the PDF complete on
        // disk, before another program opens the file.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(300);
        TSaidaPaginada saida(pdf);
        for (const PaginaPtr& pagina : p)
            ASSERT_TRUE(saida.Imprime(*pagina));
        ASSERT_TRUE(saida.Termina());
    }
    QProcess proc;
    // Needs pdftotext on the path; the dash sends the text to standard output. If the program
    // cannot be started, waitForFinished returns false and the test fails there.
    proc.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString t = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("RECIBO DE ENTREGA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("O NÚMERO DO RECIBO desta declaração apresentada em")));
    EXPECT_TRUE(t.contains(QStringLiteral("12.34.56.78.90-91")));
}

TEST_F(TRelatorioReciboTest, PaymentFormHoldsTheSeventeenValues) {
    QStringList valores;
    for (int i = 1; i <= 17; ++i)
        valores << QStringLiteral("valor %1").arg(i);
    const auto pagina = PaginaPlov(valores);
    const QString t = pagina->Textos().join(u'\n');
    for (int i = 1; i <= 17; ++i) {
        EXPECT_TRUE(t.contains(QStringLiteral("valor %1").arg(i))) << i;
        // Field numbers are printed with two digits and a blank, so 3 is looked for as "03 ".
        EXPECT_TRUE(t.contains(QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')))) << i;
    }
    salvaPaginas({pagina}, QStringLiteral("Plov"));
}

// A run over several files: each in its own guard, the notice and payment
// form with their own declaration only, "Fim da Impressão." at the end of a
// run that printed something, never after messages alone.
TEST_F(TRelatorioReciboTest, RunPrintsEachDeclarationOnItsOwn) {
    test::ImpressorasInstaladas impressoras;
    // Five declarations, two of them good. A has a type 5 notice and B has none; C gets no
    // receipt, E is changed after its receipt was written, and F has a responsible with an invalid
    // CPF.
    const QString comAviso = declaracao(QStringLiteral("A"));
    recibo(comAviso, nc(u'5'));
    const QString semAviso = declaracao(QStringLiteral("B"));
    recibo(semAviso);
    const QString semRecibo = declaracao(QStringLiteral("C"));
    const QString alterada = declaracao(QStringLiteral("E"));
    recibo(alterada);
    {
        QFile f(alterada);
        // ReadWrite keeps the contents, so a single byte is replaced and the length stays the
        // same. The block closes the file, which writes the change out before the run reads it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(6);
        f.write("9");
    }
    QStringList invalida = test::linhasFixture(QStringLiteral("empresa-fundos.txt"));
    // The check digits for 111444829 are 09, so 00 fails on the last one. The message shows the
    // number with its punctuation.
    invalida[1] = QStringLiteral("RESPO|11144482900|X|||||X|");
    const QString respInvalido = declaracao(QStringLiteral("F"), invalida);
    recibo(respInvalido);

    // The three bad files stand between the good ones, so a guard that stopped the run at the
    // first error would lose B.
    ImprimeRecibo({comAviso, semRecibo, alterada, respInvalido, semAviso}, false, {});
    const auto& trabalhos = impressoras.falsas.trabalhos;
    // Three jobs from two good files: the four pages of A, its payment form as a job of its own,
    // and the two pages of B.
    ASSERT_EQ(trabalhos.size(), 3);
    EXPECT_EQ(trabalhos[0].paginas, QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(trabalhos[0].titulo, QStringLiteral("Recibo de Entrega Zorv"));
    // Its PDF would be offered beside the declaration, named after the report and the file.
    EXPECT_EQ(trabalhos[0].documento,
              QStringLiteral("Recibo de Entrega Zorv - ") + QFileInfo(comAviso).completeBaseName());
    EXPECT_EQ(trabalhos[0].pasta, QFileInfo(comAviso).absolutePath());
    EXPECT_EQ(trabalhos[1].paginas, QList<int>({1})); // the payment form
    EXPECT_EQ(trabalhos[2].paginas, QList<int>({1, 2}));
    const auto& m = test::hooks().messages;
    // One message for each file that failed, in the order given, and the closing one.
    ASSERT_EQ(m.size(), 4);
    // Without the receipt file nothing says it was delivered: the message names the missing file.
    EXPECT_EQ(m[0].text, TextoSemArquivoRecibo(semRecibo.chopped(3) + QStringLiteral("REC")));
    EXPECT_TRUE(m[0].text.startsWith(QStringLiteral("Não foi encontrado o arquivo do recibo de entrega")));
    EXPECT_EQ(m[1].text, TErro::FormataMensagem(Msg::ReciboDeOutraDeclaracao, {}));
    EXPECT_EQ(m[2].text, TErro::FormataMensagem(Msg::CpfInvalido, QStringLiteral("111.444.829-00")));
    EXPECT_EQ(m[3].text, QStringLiteral("Fim da Impressão."));

    // One file given once for every item; the run can start again.
    test::hooks().messages.clear();
    // With the second argument true the item's own text, "x", is not used as a path; the file in
    // the third argument is printed for it. trabalhos is a reference to the fake's list, so its
    // size goes on from the first run, 3 + 1 = 4.
    ImprimeRecibo({QStringLiteral("x")}, true, semAviso);
    EXPECT_EQ(trabalhos.size(), 4);
    EXPECT_EQ(test::hooks().messages.size(), 1);

    // Nothing printed: the messages say why, and nothing more.
    test::hooks().messages.clear();
    ImprimeRecibo({semRecibo}, false, {});
    ASSERT_EQ(test::hooks().messages.size(), 1);
    EXPECT_EQ(test::hooks().messages[0].text,
              TextoSemArquivoRecibo(semRecibo.chopped(3) + QStringLiteral("REC")));
    recibo::SubstituiChave(QByteArray());
    test::hooks().messages.clear();
    ImprimeRecibo({semAviso}, false, {});
    // Put back before the ASSERT below, which leaves the test when it fails and would let the
    // substitute key stay in place for the tests that follow.
    recibo::SubstituiChave(std::nullopt);
    ASSERT_EQ(test::hooks().messages.size(), 1);
    EXPECT_EQ(test::hooks().messages[0].text, TErro::FormataMensagem(Msg::BibliotecaNaoCarregada, {}));
    EXPECT_EQ(trabalhos.size(), 4);

    // The file a PDF would go to refused: nothing printed and no error box.
    test::hooks().messages.clear();
    impressoras.falsas.cancela = true;
    ImprimeRecibo({semAviso}, false, {});
    EXPECT_TRUE(test::hooks().messages.isEmpty()) << test::hooks().messages.value(0).text.toStdString();
    EXPECT_EQ(trabalhos.size(), 4);
}

// The receipt saved as PDF: a file that cannot be written (a folder that is a
// file, which fails as root too) is told with the file, the cause and what to
// do, and the save box opens again on it; a disk that fills while the pages go
// out says so and leaves the earlier PDF whole.
TEST_F(TRelatorioReciboTest, ToAPdfThatCannotBeWrittenTheUserChoosesAgain) {
    // Declared before uso, which holds a pointer to it, so that the service is still alive when
    // uso is destroyed.
    TServicoImpressoraQt servico;
    servico.SetAtual(TServicoImpressoraQt::DestinoPdf());
    const TUsoRelatorios uso(TServicosRelatorio{.Impressoras = &servico});
    const QString dec = declaracao(QStringLiteral("B"));
    recibo(dec);
    const QString bloqueio = m_pasta.filePath(QStringLiteral("Recibos"));
    test::cria(bloqueio);
    const QString recusado = bloqueio + QStringLiteral("/Recibo.pdf");
    const QString aceito = m_pasta.filePath(QStringLiteral("Recibo.pdf"));
    auto& hooks = test::hooks();
    hooks.reset();
    // The answers the save box will give, in order: first the path that fails, then one that
    // works.
    hooks.chosenPaths = {recusado, aceito};
    ImprimeRecibo({dec}, false, {});
    ASSERT_EQ(hooks.messages.size(), 2);
    const QString& erro = hooks.messages[0].text;
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(recusado))) << erro.toStdString();
    EXPECT_TRUE(
        erro.contains(QDir::toNativeSeparators(bloqueio) + QStringLiteral(" é um arquivo, não uma pasta")))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("Escolha uma pasta que exista."))) << erro.toStdString();
    EXPECT_EQ(hooks.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("Fim da Impressão."));
    // The first proposal is named after the report and the declaration and lies beside it. The
    // second is the path just refused, so the user corrects a choice and does not start over.
    EXPECT_EQ(hooks.saveProposals,
              QStringList({m_pasta.filePath(QStringLiteral("Recibo de Entrega Zorv - B.pdf")), recusado}));
    EXPECT_TRUE(test::textoPaginaPdf(aceito, 2).contains(QStringLiteral("RECIBO DE ENTREGA")));
    QFile anterior(aceito);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    // The contents and the folder listing are taken after the good save; the disk-full run is
    // compared with both.
    const QByteArray antes = anterior.readAll();
    anterior.close();
    const QStringList arquivos = test::conteudo(m_pasta.path());

    // The disk full while the receipt is written: said, the earlier file
    // kept, and the save box again on that file; the receipt goes to the
    // file chosen then.
    QTemporaryDir outraPasta;
    const QString outro = outraPasta.filePath(QStringLiteral("Recibo.pdf"));
    hooks.reset();
    // The second choice lies in another temporary folder, outside the one given to DiscoCheio, so
    // the receipt can be written there while the first folder is still full.
    hooks.chosenPaths = {aceito, outro};
    {
        // The limit ends with the block, before the files are read back for the checks.
        const test::DiscoCheio cheio(m_pasta.path(), 4096);
        ImprimeRecibo({dec}, false, {});
    }
    ASSERT_EQ(hooks.messages.size(), 2);
    const QString& cheio = hooks.messages[0].text;
    EXPECT_TRUE(cheio.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                 QDir::toNativeSeparators(aceito) +
                                 QStringLiteral(": não há espaço livre suficiente no disco.")))
        << cheio.toStdString();
    EXPECT_TRUE(cheio.endsWith(QStringLiteral("imprima novamente."))) << cheio.toStdString();
    EXPECT_EQ(hooks.messages[1].text, QStringLiteral("Fim da Impressão."));
    ASSERT_EQ(hooks.saveProposals.size(), 2);
    EXPECT_EQ(hooks.saveProposals[1], aceito);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), antes);
    // The same listing as before means that the failed attempt left no partial or temporary file
    // behind.
    EXPECT_EQ(test::conteudo(m_pasta.path()), arquivos);
    EXPECT_TRUE(test::textoPaginaPdf(outro, 2).contains(QStringLiteral("RECIBO DE ENTREGA")));
}

} // namespace
} // namespace zorv
