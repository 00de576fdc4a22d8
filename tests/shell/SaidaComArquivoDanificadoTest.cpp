// Leaving the program right after it refused a damaged declaration: the
// automatic backup that the refusal sends the user to is the copy kept,
// never one holding the damaged file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "persistence/TConsultaListaDeclaracoes.h"
#include "shell/TCopiaAutomatica.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "support/ArquivosDeTeste.h"
#include "support/ConsultaDeTeste.h"
#include "support/PrincipalFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Checks that closing the program with a damaged declaration leaves the previous automatic backup
// byte for byte as it was. SetUp creates and fills a declaration, then replaces the opening dialog
// with a fixed choice and connects the real automatic backup to the closing. The test makes a good
// backup, cuts the declaration file short, lets the opening fail and then closes, so the order of
// these steps is what gives it meaning.
class SaidaComArquivoDanificado : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kCnpjShell);
        arquivo = QDir(folders::dataFolder())
                      .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012")));
        QStringList comandos;
        // Adds 200 rows numbered 000100000 to 000100199, zero-padded to nine digits.
        for (int i = 0; i < 200; ++i)
            comandos << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                                       "('1', '%1', 'BENEFICIARIO %2')")
                            .arg(100000 + i, 9, 10, QLatin1Char('0'))
                            .arg(i);
        executaComandos(arquivo, comandos);
        TServicoBancos::EmUso().FechaBancos();
        // The first dialog opens it, as the user chose it.
        m_entradas.ExibeInicial = [](TZorv& zorv, TColecaoZorv& colecao) {
            TLinhaDeclaracao linha;
            linha.InPfPj = QStringLiteral("2");
            // The row takes the first 12 digits, without the two check digits.
            linha.NrPfPj = kCnpjShell.left(12);
            linha.AnRetenca = QStringLiteral("2012");
            return TEscolhaDeclaracao::Carrega(linha, zorv, colecao);
        };
        m_entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
    }

    QString arquivo;
};

TEST_F(SaidaComArquivoDanificado, ACopiaAutomaticaBoaFica) {
    // The backup of an earlier closing, with the file whole.
    ASSERT_EQ(TCopiaAutomatica().Executa(), TCopiaAutomatica::Resultado::Gravada);
    const QByteArray copiaBoa = bytesDe(TCopiaAutomatica::Arquivo());
    const QByteArray original = bytesDe(arquivo);
    // The database header holds its page size at byte 16, low byte first: 0x00 0x10 gives 4096.
    // The quint8 casts keep a byte above 127 from turning negative.
    const int pagina = quint8(original[16]) | (quint8(original[17]) << 8);
    // Keeps 60% rounded down to whole pages, so the header survives and the loss is of later
    // pages. For 1,000,000 bytes and 4096-byte pages, 146 pages or 598,016 bytes remain.
    const QByteArray cortado = original.left(original.size() * 60 / 100 / pagina * pagina);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(cortado), cortado.size());
    }

    // Drops earlier messages, so the count below covers the opening alone.
    hooks().reset();
    principal().AbrirDialogoInicial();
    ASSERT_FALSE(principal().DeclaracaoAberta());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages[0].text.contains(QStringLiteral("Restaure a última cópia de segurança")))
        << hooks().messages[0].text.toStdString();

    hooks().reset();
    principal().FormClose();
    EXPECT_TRUE(m_fins.isEmpty()) << "the program was ended";
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages[0].text.startsWith(
        QStringLiteral("A cópia de segurança automática não foi gravada")))
        << hooks().messages[0].text.toStdString();
    // The copy the message names holds the declaration whole.
    EXPECT_TRUE(bytesDe(TCopiaAutomatica::Arquivo()) == copiaBoa);
    // Stays empty if no member matches, which makes the comparison with the original fail.
    QByteArray guardado;
    for (const auto& [nome, bytes] : membrosArquivo(TCopiaAutomatica::Arquivo()))
        if (nome.compare(QFileInfo(arquivo).fileName(), Qt::CaseInsensitive) == 0)
            guardado = bytes;
    EXPECT_TRUE(guardado == original);
    // Neither the refusal nor the closing alters the damaged file.
    EXPECT_TRUE(bytesDe(arquivo) == cortado);
    // A failed attempt leaves no partial or second copy beside the good one.
    EXPECT_EQ(QDir(folders::backupFolder()).entryList(QDir::Files), QStringList{"copsegauto.cmp"});
}

} // namespace
