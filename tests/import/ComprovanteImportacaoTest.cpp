// Income-statement data loaded into a stored declaration: the line rules,
// the refusals with their messages in the error files, the stored statement
// and cancelling.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>

#include "ImportacaoHarness.h"
#include "import/TArqComprovante.h"
#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TLogErros.h"
#include "import/TRegistroComprovante.h"
#include "reports/TRelatorioErrosImportCompr.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TSaidaPaginada.h"
#include "persistence/TServicoBancos.h"

namespace zorv {
namespace {

using test::hooks;

// The directory macro has to expand to a string literal, since it is joined to the path next to it
// at compile time.
QString fixtureComprovante(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/comprovante/") + QString::fromLatin1(nome);
}

// The same number creates the declaration and later locates it in the catalogue, so both uses must
// agree. Its first eight digits, 12345678, are the base name the tests expect for the error files.
const QString kCnpj = QStringLiteral("12345678000195");

// A data line: CPF, the amounts of fields 5-10 and 12 (digits or any text),
// the description and the complementary text.
QString linhaDados(const QString& cpf, const QStringList& valores, const QString& descricao,
                   const QString& info) {
    // The columns add up as 11 for the CPF, 45 blanks, six amounts of 15 (up to column 146), 60
    // for the description (206), 15 for the last amount (221) and 200 for the text (421). Padding
    // never cuts, so a longer argument would shift all the columns after it.
    QString s = cpf.leftJustified(11) + QString(45, u' ');
    for (int i = 0; i < 6; ++i)
        s += valores[i].leftJustified(15);
    // The seventh amount is field 12 and goes after the description, apart from the other six. The
    // list must therefore hold at least seven entries.
    s += descricao.leftJustified(60) + valores[6].leftJustified(15) + info.leftJustified(200);
    return s;
}

TEST(RegistroComprovanteTest, LineKindsAndFields) {
    TRegistroComprovante r;
    struct Caso {
        int tamanho;
        bool detalhe;
        // The boundary is 221 characters, which is where field 12 ends. One character less is
        // neither a detail line nor an empty one, and zero is empty only.
        bool vazia;
    } casos[] = {{221, true, false}, {220, false, false}, {0, false, true}, {1, false, false}};
    for (const Caso& c : casos) {
        // The three trailing blanks must be dropped before the length is judged; otherwise the 220
        // case would measure 223 and pass for a detail line.
        r.SetLinha(QString(c.tamanho, u'1') + QStringLiteral("   "));
        EXPECT_EQ(r.Linha().size(), c.tamanho);
        EXPECT_EQ(r.LinhaDetalhe(), c.detalhe) << c.tamanho;
        EXPECT_EQ(r.LinhaVazia(), c.vazia) << c.tamanho;
    }
    r.SetLinha(linhaDados(QStringLiteral("01234567890"),
                          {QStringLiteral("000000000012345"), QStringLiteral("12A"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("000000000000500")},
                          QStringLiteral("BOLSA"), QStringLiteral("TEXTO")));
    EXPECT_EQ(r.Campo(1), QStringLiteral("01234567890"));
    EXPECT_TRUE(r.Campo(2).isEmpty());
    EXPECT_EQ(r.Campo(5), QStringLiteral("000000000012345"));
    // The last two digits are cents, so 12345 becomes 123,45 and the leading zeros disappear. Text
    // that is not a number comes back unchanged with its padding, as "12A" does on the next line.
    EXPECT_EQ(r.CampoFormatado(5), QStringLiteral("123,45"));
    EXPECT_EQ(r.CampoFormatado(6), QStringLiteral("12A            "));
    EXPECT_EQ(r.CampoFormatado(12), QStringLiteral("5,00"));
    // Field 11 keeps its column padding and needs trimming here. Field 13 ends the line, so its
    // padding already went with the trailing blanks.
    EXPECT_EQ(r.Campo(11).trimmed(), QStringLiteral("BOLSA"));
    EXPECT_EQ(r.Campo(13), QStringLiteral("TEXTO"));
}

class ComprovanteImportacaoTest : public test::ImportacaoFixture {
protected:
    // Imports a whole declaration first, because the statement data can only be loaded into one
    // that is already stored. The import run is then released and the databases closed before the
    // declaration is looked up.
    void SetUp() override {
        ImportacaoFixture::SetUp();
        m_banco = criaDeclaracao(kCnpj);
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        ASSERT_TRUE(importa(fixtureComprovante("declaracao.txt"), estado));
        ASSERT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
        // Ends the run that estado refers to, so the reference is not used after this point.
        TServicoImportacao::EmUso().Libera();
        TServicoBancos::EmUso().FechaBancos();
        m_zorv = std::make_unique<TZorv>();
        m_zorv->SetErros(&m_erros);
        m_zorv->SetAnoCalendario(QStringLiteral("2012"));
        m_zorv->GetContribuinte().AtribuiNi(kCnpj);
        TColecaoZorv catalogo;
        // The search goes by the year and the CNPJ set just above, so both must be assigned before
        // this call.
        ASSERT_TRUE(catalogo.Localiza(*m_zorv));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the declaration may not
        // exist yet.
        if (m_zorv)
            m_zorv->LiberaColecoes();
        // The declaration goes before the databases are closed, and the base fixture is torn down
        // last, the reverse of the order in SetUp.
        m_zorv.reset();
        TServicoBancos::EmUso().FechaBancos();
        ImportacaoFixture::TearDown();
    }
    // A file that cannot be opened gives an empty list, the same as an empty file. Empty parts are
    // skipped so that the final line break does not add an entry.
    QStringList leArquivo(const QString& nome) {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QString m_banco;
    // Declared before m_zorv, which is given a pointer to it, so that it is destroyed after
    // m_zorv.
    TErros m_erros{false};
    std::unique_ptr<TZorv> m_zorv;
};

TEST_F(ComprovanteImportacaoTest, RefusedLinesAreLoggedAndTheRestStored) {
    TArqComprovante importador(*m_zorv, fixtureComprovante("dados.txt"));
    QList<qint64> progresso;
    ASSERT_TRUE(importador.Importa([&](qint64 linha, qint64) { progresso << linha; }));
    EXPECT_EQ(importador.Importadas, 1);
    EXPECT_EQ(importador.Rejeitadas, 5);
    EXPECT_EQ(importador.GetNomeLog(), QStringLiteral("12345678"));
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_EQ(progresso.first(), 1);

    // The message of a number with wrong check digits is the number's own.
    TErros errosCpf(false);
    TBeneficiarioZorv cpf(m_zorv.get());
    cpf.SetErros(&errosCpf);
    cpf.AtribuiNiRegistrandoErro(QStringLiteral("01234567891"));
    // Fatal, because the first item is read below and an empty list has none.
    ASSERT_GT(errosCpf.Quantidade(), 0u);
    const QString invalido = TErro::TextoMensagem(Msg::ValorInvalidoNoCampo);
    // Messages appear in file order with the number of the input line. Failures of several fields
    // on one line are joined with "; " in a single entry.
    const QStringList esperadas = {
        QStringLiteral("Linha: 2 - Tamanho de Linha Inválido: 220"),
        QStringLiteral("Linha: 4 - ") + errosCpf.GetItem(0).GetMensagem(),
        QStringLiteral("Linha: 5 - Diarias: ") + invalido + QStringLiteral("; Titular de Microempresa: ") +
            invalido,
        QStringLiteral("Linha: 6 - Beneficiário duplicado no arquivo."),
        QStringLiteral("Linha: 7 - Beneficiário não consta da Zorv."),
    };
    const QString pasta = TLogErros::Pasta();
    EXPECT_EQ(leArquivo(pasta + QStringLiteral("/12345678.dsc")), esperadas);
    const QStringList brutas = leArquivo(pasta + QStringLiteral("/12345678.txt"));
    ASSERT_EQ(brutas.size(), 5);
    EXPECT_EQ(brutas[0], QString(220, u'X'));
    EXPECT_TRUE(brutas[4].startsWith(QStringLiteral("11144477735")));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Erros.txt")));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/LinhaErro.txt")));

    // The log reads back in pairs.
    TLogErros log;
    ASSERT_TRUE(log.AbreLeitura(QStringLiteral("12345678")));
    int pares = 0;
    while (log.LeProximo())
        ++pares;
    EXPECT_EQ(pares, 5);
    log.Fecha();

    // The report's first page read back from its PDF.
    {
        // The log has been closed before the report is built on the same base name. The 5 matches
        // the pairs just counted.
        TGeradorErrosImportCompr g(QStringLiteral("12345678"), 5);
        TDocumentoRelatorio doc(g);
        doc.ProduzConjunto();
        ASSERT_FALSE(doc.Paginas().empty());
        // The print dialog offers the PDF under the report's own name.
        EXPECT_EQ(doc.Paginas().front()->Configuracao().titulo,
                  QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos"));
        const QString pdf = pasta + QStringLiteral("/relatorio.pdf");
        {
            // The writer lives in its own block so that it is destroyed, and the PDF complete,
            // before another program reads it.
            QPdfWriter escritor(pdf);
            escritor.setResolution(300);
            TSaidaPaginada saida(escritor);
            ASSERT_TRUE(saida.Imprime(*doc.Paginas().front()));
            ASSERT_TRUE(saida.Termina());
        }
        QProcess p;
        // Needs pdftotext on the path; the final "-" sends the text to standard output. If the
        // program cannot start or runs longer than 30 seconds, the wait returns false and the test
        // fails.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Beneficiário duplicado no arquivo.")))
            << texto.toStdString();
        // Page images are made only when this variable names a directory. The exit code is
        // ignored, so a missing pdftoppm does not fail the test.
        const QString telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
        if (!telas.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), pdf,
                               QDir(telas).filePath(QStringLiteral("FoErrosImportCompr"))});
    }

    // The collections are released and the databases closed first, so that the queries below read
    // what was stored and not what the objects hold in memory.
    m_zorv->LiberaColecoes();
    TServicoBancos::EmUso().FechaBancos();
    // The number passed is nine digits long, a CPF without its two check digits. Amounts come back
    // with four decimals, so 123,45 reads as 123.4500.
    const auto linha = linhas(m_banco, QStringLiteral("select Q4L1, Q4L7, INFO_COMPL from "
                                                      "BUSCA_COMPROV_PF('012345678')"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("123.4500"));
    EXPECT_EQ(linha[0][1].toString(), QStringLiteral("5.0000"));
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("INFORMACAO COMPLEMENTAR DO JOAO"));
    EXPECT_TRUE(
        linhas(m_banco, QStringLiteral("select NR_PF from COMPROVS_PF where NR_PF = '098765432'")).isEmpty());
}

TEST_F(ComprovanteImportacaoTest, AMissingFileImportsNothingAndStartsNoLog) {
    // Supplies the answer to a yes-or-no question in advance, so that the test does not wait for a
    // user.
    hooks().boolAnswers = {false};
    TArqComprovante importador(*m_zorv, caminho(QStringLiteral("nao_existe.txt")));
    EXPECT_FALSE(importador.Importa());
    EXPECT_EQ(importador.Importadas + importador.Rejeitadas, 0);
    EXPECT_FALSE(QFile::exists(TLogErros::Pasta() + QStringLiteral("/12345678.dsc")));
}

TEST_F(ComprovanteImportacaoTest, ALargeFileReportsProgressAndStopsOnCancel) {
    const QString grande = caminho(QStringLiteral("grande.txt"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray linha = linhaDados(QStringLiteral("11144477735"),
                                            QStringList(7, QStringLiteral("0")), {}, QStringLiteral("X"))
                                     .toLatin1() +
                                 "\r\n";
        for (int i = 0; i < 100000; ++i)
            f.write(linha);
    }
    TArqComprovante importador(*m_zorv, grande);
    qint64 ultimo = 0, maximo = 0;
    ASSERT_TRUE(importador.Importa([&](qint64 linha, qint64 max) {
        ultimo = linha;
        maximo = max;
        if (linha == 500)
            importador.Cancelado = true;
    }));
    EXPECT_EQ(importador.Rejeitadas, 500);
    // The maximum is given in lines, not bytes, and covers the whole file even though only the
    // first 500 lines were handled.
    EXPECT_EQ(maximo, 100000);
    EXPECT_EQ(ultimo, maximo); // the gauge is filled at the end
}

} // namespace
} // namespace zorv
