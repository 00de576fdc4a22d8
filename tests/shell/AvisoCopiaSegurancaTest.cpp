/*
 * Checks the notice that tells the user which backup archives lie in the folder recorded in the
 * user settings. Each test puts files with fixed modification times into a temporary folder,
 * records that folder in a settings file of its own, runs Verifica and reads the message caught by
 * the recording hooks. The return value and the message go together: true with one message, false
 * with none.
 */
#include "shell/TAvisoCopiaSeguranca.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/TConfiguracaoUsuario.h"
#include "support/RecordingUiHooks.h"

using namespace zorv;
using zorv::test::hooks;

namespace {

// Archives and settings live in two separate temporary folders, so the settings file never turns
// up in the listing under test. Both folders are removed with the fixture.
class AvisoCopiaSeguranca : public ::testing::Test {
protected:
    // An archive with a known modification time.
    void arquivo(const QString& nome, const QDateTime& momento) {
        QFile f(QDir(m_copias.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("zip");
        f.flush(); // written first: the write itself would set the time again
        // Qt can set the time of an open file only, so this has to come before the close.
        ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
        f.close();
    }
    QString configuracao() const { return QDir(m_config.path()).filePath(QStringLiteral("usuario.ini")); }
    // Writes through a settings object of its own, so Verifica has to read the folder back from
    // the file and cannot take it from memory.
    void registraPasta(const QString& pasta) {
        ASSERT_TRUE(TConfiguracaoUsuario(configuracao()).SetDirCsDefault(pasta));
    }

    QTemporaryDir m_copias;
    QTemporaryDir m_config;
};

TEST_F(AvisoCopiaSeguranca, VariosArquivosDeQualquerCaixaNoTextoPlural) {
    arquivo(QStringLiteral("a.cmp"), QDateTime(QDate(2013, 2, 5), QTime(9, 7, 3)));
    arquivo(QStringLiteral("B.CMP"), QDateTime(QDate(2012, 12, 31), QTime(23, 59, 58)));
    // This file and the next must stay out of the list: the name has to end in .cmp, in either
    // case, and containing it is not enough.
    arquivo(QStringLiteral("c.zip"), QDateTime(QDate(2012, 1, 1), QTime(0, 0, 0)));
    arquivo(QStringLiteral("d.cmp.old"), QDateTime(QDate(2012, 1, 1), QTime(0, 0, 0)));
    registraPasta(m_copias.path());

    EXPECT_TRUE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    // The text separates its lines with a bare carriage return, and days, months and hours are
    // padded to two digits: 9:07:03 on 5 February becomes "05/02/2013 09:07:03".
    const QString esperado =
        QStringLiteral("Os seguintes arquivos de cópia de segurança foram encontrados no diretório ") +
        m_copias.path() +
        QStringLiteral(
            ":\r\r  - a.cmp de 05/02/2013 09:07:03\r  - B.CMP de 31/12/2012 23:59:58\r\r"
            "Se desejar restaurar algum arquivo utilize a opção Ferramentas/Cópia de segurança/Restaurar.");
    EXPECT_EQ(hooks().messages[0].text.toStdString(), esperado.toStdString());
}

TEST_F(AvisoCopiaSeguranca, UmArquivoNoTextoSingular) {
    arquivo(QStringLiteral("Copia.Cmp"), QDateTime(QDate(2013, 1, 20), QTime(14, 0, 9)));
    registraPasta(m_copias.path());

    EXPECT_TRUE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    ASSERT_EQ(hooks().messages.size(), 1);
    // One archive gets its own wording and also its own spacing: a single carriage return before
    // the entry where the plural text has two.
    const QString esperado =
        QStringLiteral("Um arquivo de cópia de segurança foi encontrado no diretório ") + m_copias.path() +
        QStringLiteral(":\r  - Copia.Cmp de 20/01/2013 14:00:09\r\rSe desejar restaurá-lo utilize a "
                       "opção Ferramentas/Cópia de segurança/Restaurar.");
    EXPECT_EQ(hooks().messages[0].text.toStdString(), esperado.toStdString());
}

// Goes through the quiet cases one after the other: no settings file, an empty folder name, a
// folder that does not exist, and a folder with a file of another type. The message list is
// checked once at the end and covers all four.
TEST_F(AvisoCopiaSeguranca, SemPastaOuSemArquivosNadaEhMostrado) {
    // Never written: no settings file at all.
    EXPECT_FALSE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    registraPasta(QString());
    EXPECT_FALSE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    registraPasta(QDir(m_copias.path()).filePath(QStringLiteral("nao-existe")));
    EXPECT_FALSE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    registraPasta(m_copias.path()); // exists, but holds no archive
    arquivo(QStringLiteral("outro.txt"), QDateTime(QDate(2013, 1, 1), QTime(1, 1, 1)));
    EXPECT_FALSE(TAvisoCopiaSeguranca(configuracao()).Verifica());
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(AvisoCopiaSeguranca, ConfiguracaoDoUsuarioGuardaAPastaComAcentos) {
    // The folder need not exist, as it is only stored and read back here. Two separate settings
    // objects are used, so the accents have to survive the trip through the file.
    const QString pasta = QStringLiteral("/home/usuário/Cópias de Segurança");
    registraPasta(pasta);
    EXPECT_EQ(TConfiguracaoUsuario(configuracao()).DirCsDefault(), pasta);
}

} // namespace
