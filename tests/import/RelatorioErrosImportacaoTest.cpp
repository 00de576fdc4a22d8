/*
 * Follows the import-error report from a log line to the printed page. TLinhaLog::Monta writes a
 * line that TDetalheErroImportacao::Interpreta splits back into columns; TDadosErrosImportacao::De
 * condenses a run's result and declarant into the figures of the report. TGeradorErrosImportacao
 * combines those figures with the log file, and TDocumentoRelatorio collects its output as pages,
 * one set at a time, so pages may be read only after ProduzConjunto. The last stage sends the
 * pages to a PDF and reads its text back with an outside program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "import/TResultadoImportacao.h"
#include "import/validador/TLinhaLog.h"
#include "platform/text/Cp1252.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TRelatorioErrosImportacao.h"
#include "reports/TSaidaPaginada.h"

namespace zorv {
namespace {

// Log lines as the analysis writes them -> the detail line of the report.
TEST(RelatorioErrosImportacaoTest, LogLinesAreReadBackIntoTheirColumns) {
    // Each row pairs a line built by Monta with the columns expected back. The XXXXX used for an
    // unknown record or field comes back as an empty column. A colon inside the content returns as
    // a semicolon, "111:444" as "111;444", but colons in the message survive. The bool given to
    // Monta decides the type: true is "Aviso", false is "Erro".
    struct Caso {
        QString linha;
        qint64 numero;
        const char *registro, *ordem, *conteudo, *tipo, *mensagem;
    } casos[] = {
        {TLinhaLog::Monta(7, QStringLiteral(" Registro: XXXXX"), QStringLiteral(" Campo: XXXXX"), {}, false,
                          QStringLiteral("Linha em branco.")),
         7, "", "", "", "Erro", "Linha em branco."},
        {TLinhaLog::Monta(2, QStringLiteral(" Registro: RESPO"), QStringLiteral(" Campo: 8"),
                          QStringLiteral("maria@"), true,
                          QStringLiteral("Correio eletrônico(e-mail) inválido.")),
         2, "RESPO", "8", "maria@", "Aviso", "Correio eletrônico(e-mail) inválido."},
        {TLinhaLog::Monta(5, QStringLiteral(" Registro: BPFDEC"), QStringLiteral(" Campo: 2"),
                          QStringLiteral("111:444"), false, QStringLiteral("CPF inválido.")),
         5, "BPFDEC", "2", "111;444", "Erro", "CPF inválido."},
        {TLinhaLog::Monta(12, QStringLiteral(" Registro: IDREC"), QStringLiteral(" Campo: 2"),
                          QStringLiteral("0561"), false,
                          QStringLiteral("Código inválido: use 0588 ou 3533.")),
         12, "IDREC", "2", "0561", "Erro", "Código inválido: use 0588 ou 3533."},
        {TLinhaLog::Monta(30, QStringLiteral(" Registro: FIMZORV"), {}, {}, false,
                          QStringLiteral("Registro fora de ordem.")),
         30, "FIMZorv", "", "", "Erro", "Registro fora de ordem."},
    };
    for (const Caso& c : casos) {
        const auto d = TDetalheErroImportacao::Interpreta(c.linha);
        // The result is optional and is dereferenced below, so a line that cannot be read must end
        // the test here.
        ASSERT_TRUE(d.has_value()) << c.linha.toStdString();
        EXPECT_EQ(d->Linha, c.numero) << c.linha.toStdString();
        EXPECT_EQ(d->Registro, QString::fromUtf8(c.registro)) << c.linha.toStdString();
        EXPECT_EQ(d->Ordem, QString::fromUtf8(c.ordem)) << c.linha.toStdString();
        EXPECT_EQ(d->Conteudo, QString::fromUtf8(c.conteudo)) << c.linha.toStdString();
        EXPECT_EQ(d->Tipo, QString::fromUtf8(c.tipo)) << c.linha.toStdString();
        EXPECT_EQ(d->Mensagem, QString::fromUtf8(c.mensagem)) << c.linha.toStdString();
    }
    // Text that is no log line gives no result at all, not a record with empty columns.
    EXPECT_FALSE(TDetalheErroImportacao::Interpreta(QStringLiteral("qualquer coisa")).has_value());
}

TEST(RelatorioErrosImportacaoTest, TheSituationMemoAndTheDeclarantLabel) {
    using S = TSituacaoImportacao;
    // A completed run with nothing to add has no memo text.
    EXPECT_EQ(TGeradorErrosImportacao::TextoSituacao(S::Concluida, false), QString());
    EXPECT_EQ(TGeradorErrosImportacao::TextoSituacao(S::Cancelada, false),
              QStringLiteral("A importação foi cancelada pelo usuário."));
    EXPECT_EQ(TGeradorErrosImportacao::TextoSituacao(S::LimiteErros, false),
              QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros."));
    // For the longer texts just the opening words are compared; they are enough to tell the
    // situations apart.
    EXPECT_TRUE(TGeradorErrosImportacao::TextoSituacao(S::PlanoSaudeIgnorado, false)
                    .startsWith(QStringLiteral("Para esse declarante")));
    EXPECT_TRUE(TGeradorErrosImportacao::TextoSituacao(S::LimiteErrosPlanoSaudeIgnorado, false)
                    .startsWith(QStringLiteral(
                        "A importação foi interrompida pois atingiu 5.000 erros e para esse")));
    const QString rra = QStringLiteral("Os registros de Rendimentos Recibos Acumuladamente");
    // The RRA text joins every situation but the two cancelled ones.
    for (quint8 n = 0; n <= 5; ++n) {
        // Builds the situation from its number, so the loop relies on the values running from 0 to
        // 5 without a gap; a value above 5 would need a higher bound to be covered.
        const S s = S(n);
        EXPECT_EQ(TGeradorErrosImportacao::TextoSituacao(s, true).contains(rra),
                  s != S::Cancelada && s != S::CanceladaPlanoSaudeIgnorado)
            << int(n);
    }
    // The second argument asks for the RRA text, but a cancelled run keeps its own.
    EXPECT_TRUE(TGeradorErrosImportacao::TextoSituacao(S::CanceladaPlanoSaudeIgnorado, true)
                    .startsWith(QStringLiteral("A importação foi cancelada pelo usuário e para esse")));

    // The kind of number decides both mask and label: 11 digits are shown as a CPF with "Nome:",
    // 14 as a CNPJ with "Nome empresarial:".
    EXPECT_EQ(TGeradorErrosImportacao::RotuloDeclarante(QStringLiteral("11144477735"), QStringLiteral("ANA")),
              QStringLiteral("CPF: 111.444.777-35   Nome:ANA"));
    EXPECT_EQ(
        TGeradorErrosImportacao::RotuloDeclarante(QStringLiteral("11222333000181"), QStringLiteral("EMP")),
        QStringLiteral("CNPJ: 11.222.333/0001-81   Nome empresarial:EMP"));
}

// Base for the tests that need a log on disk.
class RelatorioErrosImportacaoLogTest : public ::testing::Test {
protected:
    // Writes lines numbered from 1, with content V1, V2 and so on, and returns the path. The file
    // name is fixed and opening for writing truncates, so a second call in the same test replaces
    // the first log.
    QString escreveLog(int linhas) {
        const QString caminho = m_dir.filePath(QStringLiteral("dec.log"));
        QFile f(caminho);
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray b;
        for (int i = 1; i <= linhas; ++i) {
            // Odd numbers become warnings and even ones errors: with three lines, 1 and 3 are
            // "Aviso" and 2 is "Erro". The text is encoded as Cp1252, which matters for the
            // accented letter in the message.
            b += cp1252::encode(TLinhaLog::Monta(i, QStringLiteral(" Registro: BPFDEC"),
                                                 QStringLiteral(" Campo: 2"), QStringLiteral("V%1").arg(i),
                                                 i % 2, QStringLiteral("Mensagem número %1.").arg(i)));
            b += "\r\n";
        }
        f.write(b);
        // Leaving the function destroys the QFile, which flushes and closes it, so the generator
        // finds the whole log.
        return caminho;
    }
    // Removes the directory with its log and PDF when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// The report reads only what the run handed back: its result and declarant.
TEST(RelatorioErrosImportacaoTest, ReportDataComeFromTheRunsResultAndDeclarant) {
    TResultadoImportacao r;
    // The counters all have different values, so a figure taken from the wrong field would be
    // noticed.
    r.Operadoras = 1;
    r.TitularesAdicionados = 2;
    r.DependentesAdicionados = 3;
    r.TitularesRejeitados = 4;
    r.DependentesRejeitados = 5;
    r.RegistrosRejeitados = 6;
    r.QtdErros = 7;
    r.QtdAvisos = 8;
    // The reason for ending and the ignored health plan are separate here; De has to merge them
    // into one situation, LimiteErrosPlanoSaudeIgnorado.
    r.MotivoFim = TMotivoFim::LimiteErros;
    r.PlanoSaudeIgnorado = true;
    r.RraNaBase = true;
    TDeclaranteImportacao d;
    d.NiDeclarante = QStringLiteral("11144477735");
    d.NomeDeclarante = QStringLiteral("ANA");
    TDadosErrosImportacao dados = TDadosErrosImportacao::De(r, d);
    EXPECT_EQ(dados.Ni, QStringLiteral("11144477735"));
    EXPECT_EQ(dados.Nome, QStringLiteral("ANA"));
    EXPECT_EQ(dados.Operadoras, 1);
    // Holders and dependants are reported together: 2 + 3 = 5 added and 4 + 5 = 9 rejected.
    EXPECT_EQ(dados.TitularesDependentesAdicionados, 5);
    EXPECT_EQ(dados.TitularesDependentesRejeitados, 9);
    EXPECT_EQ(dados.RegistrosRejeitados, 6);
    EXPECT_EQ(dados.Erros, 7);
    EXPECT_EQ(dados.Avisos, 8);
    EXPECT_EQ(dados.Situacao, TSituacaoImportacao::LimiteErrosPlanoSaudeIgnorado);
    // Stored RRA items are duplicated only when the file brought an RRA block.
    EXPECT_FALSE(dados.RraDuplicado);
    // RraNaBase is already true, so this second condition is what turns RraDuplicado on.
    r.BlocoRra = true;
    EXPECT_TRUE(TDadosErrosImportacao::De(r, d).RraDuplicado);
}

TEST_F(RelatorioErrosImportacaoLogTest, NothingIsShownWithoutCountsOrLog) {
    TDadosErrosImportacao d;
    d.ArquivoLog = escreveLog(1);
    // The log exists, but all counts are zero and the situation has no text, so there is nothing
    // to report.
    EXPECT_TRUE(TGeradorErrosImportacao::SemConteudo(d));
    // A cancelled run is worth reporting even with all counts at zero.
    d.Situacao = TSituacaoImportacao::Cancelada;
    EXPECT_FALSE(TGeradorErrosImportacao::SemConteudo(d));
    // Back to a completed run, so that the single warning alone accounts for the content.
    d.Situacao = TSituacaoImportacao::Concluida;
    d.Avisos = 1;
    EXPECT_FALSE(TGeradorErrosImportacao::SemConteudo(d));
    // The missing log outweighs the warning count, which is still 1.
    d.ArquivoLog = m_dir.filePath(QStringLiteral("nenhum.log"));
    EXPECT_TRUE(TGeradorErrosImportacao::SemConteudo(d));
}

TEST_F(RelatorioErrosImportacaoLogTest, TheFirstPageHoldsTheSummaryAndTheLinesOfTheLog) {
    TDadosErrosImportacao d;
    d.ArquivoLog = escreveLog(3);
    d.Ni = QStringLiteral("11144477735");
    d.Nome = QStringLiteral("ANA");
    // The counts are given by hand and belong to the data; the log supplies the detail lines.
    d.Erros = 2;
    d.Avisos = 1;
    d.Situacao = TSituacaoImportacao::LimiteErros;
    TGeradorErrosImportacao g(d);
    TDocumentoRelatorio doc(g);
    // Fim means that the whole report fitted into this set. Producing it comes before any access
    // to the pages.
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    ASSERT_EQ(doc.Paginas().size(), 1u);
    const QStringList t = doc.Paginas()[0]->Textos();
    // Searching the list matches complete text items only. The joined string allows a search for
    // part of one, as is done for the declarant's label.
    const QString tudo = t.join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de importação - Zorv 2013")));
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade de erro(s): ")));
    EXPECT_TRUE(t.contains(QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("CPF: 111.444.777-35   Nome:ANA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Mensagem número 3.")));
    EXPECT_TRUE(t.contains(QStringLiteral("V2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aviso")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página: 1")));
}

// The situation is written in bold only for a run stopped at 5,000 errors.
TEST_F(RelatorioErrosImportacaoLogTest, TheSituationIsBoldOnlyForARunStoppedAt5000Errors) {
    for (const TSituacaoImportacao situacao :
         {TSituacaoImportacao::Cancelada, TSituacaoImportacao::LimiteErros}) {
        SCOPED_TRACE(int(situacao));
        TDadosErrosImportacao d;
        d.ArquivoLog = escreveLog(1);
        d.Ni = QStringLiteral("11144477735");
        d.Erros = 1;
        d.Situacao = situacao;
        TGeradorErrosImportacao g(d);
        TDocumentoRelatorio doc(g);
        doc.ProduzConjunto();
        ASSERT_FALSE(doc.Paginas().empty());
        // The same function that words the memo supplies the text used to find it on the page.
        const QString texto = TGeradorErrosImportacao::TextoSituacao(situacao, false);
        // Counts the matches, because the loop would also pass if the text were never drawn. In
        // the end exactly one operation must have carried it.
        int achados = 0;
        for (const TOperacao& op : doc.Paginas().front()->Operacoes()) {
            if (op.texto != texto)
                continue;
            ++achados;
            EXPECT_EQ(op.fonte.bold(), situacao == TSituacaoImportacao::LimiteErros);
        }
        EXPECT_EQ(achados, 1);
    }
}

// The first page read back from the PDF: landscape, the heading, a message with its colon.
TEST_F(RelatorioErrosImportacaoLogTest, TheFirstPageReadsBackFromThePdf) {
    const QString log = m_dir.filePath(QStringLiteral("dec.log"));
    {
        // The block closes the log before the generator reads it. This log is written by hand
        // because its message must contain a colon, which the lines of escreveLog do not have.
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1252::encode(TLinhaLog::Monta(9, QStringLiteral(" Registro: BPFDEC"),
                                                QStringLiteral(" Campo: 2"), QStringLiteral("11144477736"),
                                                false, QStringLiteral("CPF inválido: confira os dígitos."))));
        f.write("\r\n");
    }
    TDadosErrosImportacao d;
    d.ArquivoLog = log;
    d.Ni = QStringLiteral("11222333000181");
    d.Nome = QStringLiteral("EMPRESA ACAO");
    d.Erros = 1;
    TGeradorErrosImportacao g(d);
    TDocumentoRelatorio doc(g);
    // Fim also ensures that no further set is waiting, so the pages below are the complete report.
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    // The print dialog offers the PDF under the report's own name.
    EXPECT_EQ(doc.Paginas().front()->Configuracao().titulo,
              QStringLiteral("Relatório de importação - Zorv 2013"));
    const QString pdf = m_dir.filePath(QStringLiteral("relatorio.pdf"));
    {
        // The writer lives in its own block so that it is destroyed, and the PDF file finished,
        // before another program opens it. The resolution is set before the output object is built
        // on the writer.
        QPdfWriter escritor(pdf);
        escritor.setResolution(600);
        TSaidaPaginada saida(escritor);
        for (const PaginaPtr& p : doc.Paginas())
            ASSERT_TRUE(saida.Imprime(*p));
        // Called once, after the last page.
        ASSERT_TRUE(saida.Termina());
    }
    QProcess p;
    // Needs pdftotext on the machine. The lone dash sends the text to standard output, and -layout
    // keeps the columns side by side, so a message stays on one line.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Returns false as well when the program could not be started, so a missing tool fails the
    // test instead of giving empty text.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de importação - Zorv 2013"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CPF inválido: confira os dígitos."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CNPJ: 11.222.333/0001-81"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1"))) << texto.toStdString();
    // Saves a picture of the first page at 60 dpi, but only when the variable names a directory.
    // The outcome of that program is not checked.
    const QString telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (!telas.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), pdf,
                           QDir(telas).filePath(QStringLiteral("RelatorioErrosImportacao"))});
}

// A log of more than 500 pages comes in sets; the second set is numbered on from 501.
TEST_F(RelatorioErrosImportacaoLogTest, ALongLogComesInBlocksOf500Pages) {
    TDadosErrosImportacao d;
    // To fit 500 pages, 30000 lines would need 60 on each page; the report holds fewer, so a
    // second set is needed.
    d.ArquivoLog = escreveLog(30000);
    d.Ni = QStringLiteral("11222333000181");
    d.Erros = 30000;
    TGeradorErrosImportacao g(d);
    TDocumentoRelatorio doc(g);
    // FimConjunto, unlike Fim, says that the set is full and more of the log remains.
    ASSERT_EQ(doc.ProduzConjunto(), TDocumentoRelatorio::Estado::FimConjunto);
    // The set may close one page early: 499 pages are enough, but no printed number may pass 500.
    ASSERT_GE(doc.Paginas().size(), 499u);
    EXPECT_LE(doc.Paginas().back()->NumeroImpresso(), 500);
    // Has to come before the next ProduzConjunto, as it moves the document on to the second set.
    doc.ProximoConjunto();
    doc.ProduzConjunto();
    ASSERT_FALSE(doc.Paginas().empty());
    // The list now starts with the second set, so its first page carries 501 and the numbering
    // does not restart.
    EXPECT_EQ(doc.Paginas().front()->NumeroImpresso(), 501);
    EXPECT_TRUE(doc.Paginas().front()->Textos().contains(QStringLiteral("Página: 501")));
    // The last log line stands on the last page, so the second set reaches the end of the log.
    EXPECT_TRUE(doc.Paginas().back()->Textos().contains(QStringLiteral("Mensagem número 30000.")));
}

} // namespace
} // namespace zorv
