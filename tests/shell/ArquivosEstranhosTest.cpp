// A sound database that is not the declaration, put in the declaration's
// place (the catalogue, the template, another declarant's declaration,
// another program's database, a declaration written by a later version):
// the opening refuses it with what it is and what to do, the repair
// refuses to make it into the declaration, leaving keeps the good automatic
// backup, and the file's bytes stay as they were throughout.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "persistence/TAtualizacaoDefinicoes.h"
#include "persistence/TConsultaListaDeclaracoes.h"
#include "shell/TCopiaAutomatica.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/TReparoBanco.h"
#include "persistence/TPassosReparoProcesso.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "support/ArquivosDeTeste.h"
#include "support/BancosEstranhos.h"
#include "support/PrincipalFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace arquivos_estranhos {

// The ASSERT macros return from this helper alone, so a caller runs on after a failed write, with
// the failure recorded. Truncating matters because the databases differ in size: a shorter one
// must not keep the tail of the one before it.
void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dados), dados.size());
}

// Leaves behind a declaration that was opened and closed once, a good automatic backup of it, and
// byte images of both files. The tests compare against those images, so they are taken last, when
// the databases are closed.
class ArquivosEstranhos : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kCnpjShell);
        inclui(kCpfTitulo);
        // Both declarations must be closed on disk before one of them is opened through the form
        // below.
        TServicoBancos::EmUso().FechaBancos();
        arquivo = caminhoDe(kCnpjShell);
        // Stands in for the initial dialog: each call of AbrirDialogoInicial picks this same
        // declaration. The key holds the first 12 characters of the number, and the repair further
        // down is given the same key.
        m_entradas.ExibeInicial = [](TZorv& zorv, TColecaoZorv& colecao) {
            TLinhaDeclaracao linha;
            linha.InPfPj = QStringLiteral("2");
            linha.NrPfPj = kCnpjShell.left(12);
            linha.AnRetenca = QStringLiteral("2012");
            return TEscolhaDeclaracao::Carrega(linha, zorv, colecao);
        };
        // Puts the real automatic backup behind the form, so that FormClose in the test can be
        // checked against the backup file on disk.
        m_entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
        principal().AbrirDialogoInicial();
        ASSERT_TRUE(principal().DeclaracaoAberta());
        principal().FecharDeclaracao();
        TServicoBancos::EmUso().FechaBancos();
        // The return value is asserted because copiaBoa would otherwise be the image of a missing
        // or stale backup, and the later comparisons would prove nothing.
        ASSERT_EQ(TCopiaAutomatica().Executa(), TCopiaAutomatica::Resultado::Gravada);
        original = bytesDe(arquivo);
        copiaBoa = bytesDe(TCopiaAutomatica::Arquivo());
    }

    static QString caminhoDe(const QString& ni) {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(ni, QStringLiteral("2012")));
    }

    // This declaration as a later version of the program leaves it.
    QByteArray posterior() const {
        // Works on a copy in the temporary folder, so the declaration in use keeps its own
        // revision. The revision table is emptied and given one row, one above what this program
        // knows: with a current revision of 7 the copy would say 8.
        const QString caminho = QDir(folders::tempFolder()).filePath(QStringLiteral("posterior.fdb"));
        QDir().mkpath(folders::tempFolder());
        QFile::remove(caminho);
        EXPECT_TRUE(QFile::copy(arquivo, caminho));
        executaComandos(caminho, {QStringLiteral("DELETE FROM REVISAO_DEFINICOES"),
                                  QStringLiteral("INSERT INTO REVISAO_DEFINICOES (REVISAO) VALUES (%1)")
                                      .arg(TAtualizacaoDefinicoes::RevisaoAtual + 1)});
        // Read before the copy is removed. The removal itself is needed too: the test later
        // expects no *.FDB in the temporary folder, and QDir matches name filters without regard
        // to case.
        const QByteArray bytes = bytesDe(caminho);
        QFile::remove(caminho);
        return bytes;
    }

    QString arquivo;
    QByteArray original;
    QByteArray copiaBoa;
};

TEST_F(ArquivosEstranhos, RecusadosIntactosSemReparoEACopiaBoaFica) {
    // The bytes are gathered while the table is built, before the loop overwrites the declaration
    // that posterior() copies. The text in desvio is expected from the opening and again as the
    // cause given by the repair; oQueFazer is expected from the opening alone.
    const struct {
        const char* nome;
        QByteArray bytes;
        const char* desvio;
        const char* oQueFazer;
    } casos[] = {
        {"catálogo", bytesDe(QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo())),
         "o catálogo de declarações do programa, não uma declaração", "Restaure a última cópia de segurança"},
        {"modelo", bytesDe(QDir(folders::dataFolder()).filePath(TServicoBancos::NomeModelo())),
         "não contém o cabeçalho de declaração alguma", "Restaure a última cópia de segurança"},
        {"outro declarante", bytesDe(caminhoDe(kCpfTitulo)), "a declaração de outro declarante",
         "Restaure a última cópia de segurança"},
        {"outro programa", bancoDeOutroPrograma(), "um banco de dados de outro programa",
         "Restaure a última cópia de segurança"},
        {"versão posterior", posterior(), "gravado por uma versão mais nova do programa",
         "Use a versão do programa que gravou o arquivo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // An image that could not be read would be empty, and the case would then test an empty
        // file instead of a sound foreign database.
        ASSERT_FALSE(caso.bytes.isEmpty());
        grava(arquivo, caso.bytes);

        // Drops what the previous case recorded, so that the count of one message below speaks of
        // this opening alone.
        hooks().reset();
        principal().AbrirDialogoInicial();
        EXPECT_FALSE(principal().DeclaracaoAberta());
        EXPECT_TRUE(m_fins.isEmpty()) << "the program was ended";
        ASSERT_EQ(hooks().messages.size(), 1);
        const QString texto = hooks().messages[0].text;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.desvio))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.oQueFazer))) << texto.toStdString();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole databases.
        EXPECT_TRUE(bytesDe(arquivo) == caso.bytes) << "the opening wrote to the file";

        // The repair makes nothing of it.
        TServicoBancos::EmUso().FechaBancos();
        TPassosReparoProcesso passos;
        // The first callback ignores the text it receives and the second always answers false.
        TReparoBanco reparo(
            passos, [](const QString&) {}, [] { return false; });
        // The repair gets the bare file name together with the identity the file ought to have:
        // kind, number and year. It must return false although the database itself is sound,
        // because the identity does not match or the revision is too new.
        EXPECT_FALSE(reparo.Executa(
            QFileInfo(arquivo).fileName(),
            TEsperadoBanco::Declaracao(QStringLiteral("2"), kCnpjShell.left(12), QStringLiteral("2012"))));
        EXPECT_TRUE(reparo.Causa().contains(QString::fromUtf8(caso.desvio))) << reparo.Causa().toStdString();
        EXPECT_TRUE(bytesDe(arquivo) == caso.bytes) << "the repair wrote to the file";
        // Neither a rebuilt database nor an intermediate backup may be left among the temporary
        // files after a refused repair.
        EXPECT_EQ(QDir(folders::tempFolder())
                      .entryList({QStringLiteral("*.FDB"), QStringLiteral("*.FBK"), QStringLiteral("*.GBK")},
                                 QDir::Files),
                  QStringList{});

        // Leaving keeps the good automatic backup and says which file stayed out.
        hooks().reset();
        principal().FormClose();
        // The foreign file now sits where the declaration was, so a backup made without a check
        // would replace the good one with it.
        EXPECT_TRUE(bytesDe(TCopiaAutomatica::Arquivo()) == copiaBoa);
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_TRUE(hooks().messages[0].text.contains(QDir::toNativeSeparators(arquivo)))
            << hooks().messages[0].text.toStdString();
        EXPECT_TRUE(hooks().messages[0].text.contains(QStringLiteral("foi mantida como estava")))
            << hooks().messages[0].text.toStdString();
        EXPECT_TRUE(bytesDe(arquivo) == caso.bytes) << "leaving wrote to the file";
    }
    // The declaration itself back in its place opens again.
    grava(arquivo, original);
    // The last case left the newer version in place. Opening without a message after the original
    // returns shows that five refusals left no state behind that blocks a good file.
    hooks().reset();
    principal().AbrirDialogoInicial();
    EXPECT_TRUE(principal().DeclaracaoAberta());
    EXPECT_TRUE(hooks().messages.isEmpty());
}

} // namespace arquivos_estranhos
