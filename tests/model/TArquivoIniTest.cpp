/*
 * Checks how ini settings are read and written, through the static calls that work on the
 * program's own file and through instances given a path. A test seeds raw bytes or starts with no
 * file, goes through the class, then compares either the value read back or the exact bytes on
 * disk, because unknown lines and spelling must survive a write. The fixture's temporary home must
 * exist before a path is built, since the program folder lies in it during a test. Static writes
 * report success at once, while an instance gathers changes and reports at Salva.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TArquivoIni.h"
#include "platform/files/Folders.h"
#include "support/TempHome.h"

using namespace zorv;

namespace local_TArquivoIniTest {

// Opened without text translation, so CR LF pairs and code page bytes arrive as stored. A file
// that cannot be opened gives an empty array, the same as an empty file.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, so the
// calling test goes on. The bytes reach the disk when f is destroyed on return.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Worked out at each call rather than kept in a constant, because the folder depends on the
// temporary home of the running test.
QString caminhoIni() {
    return QDir(folders::programFolder()).filePath(QStringLiteral("Zorv2013.ini"));
}

class ArquivoIni : public ::testing::Test {
protected:
    test::TempHome home;
};

} // namespace local_TArquivoIniTest
using namespace local_TArquivoIniTest;

TEST_F(ArquivoIni, WithoutAFileEveryKeyReadsItsDefault) {
    using I = TArquivoIni;
    const QString copSeg = QDir(home.path()).filePath(QStringLiteral("CopSeg"));
    struct Caso {
        // The views own no text, so they may only point at constants that outlive the table;
        // padrao is a QString because copSeg is built at run time.
        QStringView secao, chave;
        QString padrao;
    };
    const Caso casos[] = {
        {I::SecaoCopiaSeguranca, I::ChaveDirCsDefault, copSeg},
        {I::SecaoCopiaSeguranca, I::ChaveDirCsUltimo, copSeg},
        {I::SecaoCopiaSeguranca, I::ChaveArqCsDefault, QStringLiteral("CopSeg.cmp")},
        {I::SecaoCopiaSeguranca, I::ChaveArqCsUltimo, QStringLiteral("CopSeg.cmp")},
        {I::SecaoCopiaSeguranca, I::ChaveAutomatica, QStringLiteral("1")},
        {I::SecaoAnalisador, I::ChaveExibe, QStringLiteral("0")},
        {I::SecaoGeral, I::ChaveSincronizarComprovante, QStringLiteral("1")},
        {I::SecaoGeral, I::ChaveJahMostrou, QStringLiteral("0")},
        {I::SecaoVerificacao, I::ChaveExibirAvisos, QStringLiteral("1")},
        {I::SecaoImportacao, I::ChaveDiretorio, QString()},
        {I::SecaoImportacao, I::ChaveMascara, QStringLiteral("0")},
        {I::SecaoImportacao, I::ChaveArqImporta, QString()},
        {I::SecaoAssistG, I::ChaveUnidade, QStringLiteral("x")},
        {I::SecaoAssistG, I::ChaveDiretorioG, QStringLiteral("x")},
        {I::SecaoGeracao, I::ChaveDisco, QStringLiteral("c")},
    };
    // The call with two arguments passes no default, so the value must come from what the class
    // knows about each key.
    for (const Caso& c : casos)
        EXPECT_EQ(TArquivoIni::LeString(c.secao, c.chave), c.padrao) << c.chave.toString().toStdString();
    // A key without a built-in default falls back on the caller's third argument.
    EXPECT_EQ(TArquivoIni::LeString(u"Geral", u"Nada", QStringLiteral("d")), "d");
    // Reading alone must not create the file.
    EXPECT_FALSE(QFile::exists(caminhoIni()));

    const TArquivoIni ini = TArquivoIni::Programa();
    // The typed reads agree with the texts above: "1" is true, "0" is false, and the mask "0" is
    // the number 0.
    EXPECT_TRUE(ini.LeLogico(I::SecaoCopiaSeguranca, I::ChaveAutomatica, true));
    EXPECT_FALSE(ini.LeLogico(I::SecaoGeral, I::ChaveJahMostrou, false));
    EXPECT_EQ(ini.LeInteiro(I::SecaoImportacao, I::ChaveMascara, 0), 0);
}

TEST_F(ArquivoIni, KeysAndSectionsIgnoreCaseAndKeepTheirSpelling) {
    ASSERT_TRUE(TArquivoIni::GravaString(u"Copia de Seguranca", u"dirCsUltimo", QStringLiteral("/a")));
    EXPECT_EQ(TArquivoIni::LeString(u"COPIA DE SEGURANCA", u"DirCsUltimo"), "/a");
    // This write must find the line made by the first one despite the different case, and replace
    // only its value. A second key or section would show in the byte comparison below.
    ASSERT_TRUE(TArquivoIni::GravaString(u"copia de seguranca", u"DIRCSULTIMO", QStringLiteral("/b")));
    EXPECT_EQ(TArquivoIni::LeString(u"Copia de Seguranca", u"DirCsUltimo"), "/b");
    EXPECT_EQ(le(caminhoIni()), QByteArray("[Copia de Seguranca]\r\ndirCsUltimo=/b\r\n"));
}

TEST_F(ArquivoIni, WritesCodePage1252WithCrLfAndKeepsUnknownLines) {
    // The seed mixes a comment, spaces around the equals sign, a line with no equals sign, a blank
    // line and a section that ends its lines with LF alone.
    grava(caminhoIni(),
          "; comentario\r\n[Geral]\r\nOutra = valor  \r\nlixo sem igual\r\n\r\n[Alheia]\nk=\xe7\n");
    // A new key goes after the last filled line of its section, before the blank line that
    // separates it from the next one.
    ASSERT_TRUE(TArquivoIni::GravaString(u"Geral", u"JahMostrou", QStringLiteral("1")));
    ASSERT_TRUE(
        TArquivoIni::GravaString(u"Verificacao de Pendencia", u"Texto", QStringLiteral("Informação")));
    // Foreign lines keep their text, trailing spaces included, but the LF endings become CR LF.
    // The new section is appended after a blank line, and its two accented letters take one byte
    // each, E7 and E3.
    EXPECT_EQ(le(caminhoIni()), QByteArray("; comentario\r\n[Geral]\r\nOutra = valor  \r\nlixo sem igual\r\n"
                                           "JahMostrou=1\r\n\r\n[Alheia]\r\nk=\xe7\r\n\r\n"
                                           "[Verificacao de Pendencia]\r\nTexto=Informa\xe7\xe3o\r\n"));
    EXPECT_EQ(TArquivoIni::LeString(u"Verificacao de Pendencia", u"texto", QString()), "Informação");
    // The spaces around the value are dropped when it is read, though they stay in the file.
    EXPECT_EQ(TArquivoIni::LeString(u"Geral", u"outra", QString()), "valor");
    EXPECT_EQ(TArquivoIni::LeString(u"Alheia", u"K", QString()), "ç");
    EXPECT_TRUE(TArquivoIni::Programa().LeLogico(u"Geral", u"JahMostrou", false));
}

TEST_F(ArquivoIni, NumbersAndFlagsAreReadAsTheyAlwaysWere) {
    // Salva is not called in this test: what is set on an instance can be read back from it at
    // once.
    TArquivoIni ini(QDir(home.path()).filePath(QStringLiteral("x.ini")));
    ini.GravaTexto(u"S", u"dez", QStringLiteral("10"));
    ini.GravaTexto(u"S", u"hex", QStringLiteral("$1F"));
    ini.GravaTexto(u"S", u"texto", QStringLiteral("abc"));
    ini.GravaTexto(u"S", u"dois", QStringLiteral("2"));
    ini.GravaLogico(u"S", u"falso", false);
    ini.GravaInteiro(u"S", u"neg", -3);
    EXPECT_EQ(ini.LeInteiro(u"S", u"dez", 0), 10);
    // A dollar sign marks a hexadecimal number: 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.LeInteiro(u"S", u"hex", 0), 31);
    // Text that is not a number gives the caller's default, here 5, not zero.
    EXPECT_EQ(ini.LeInteiro(u"S", u"texto", 5), 5);
    EXPECT_EQ(ini.LeInteiro(u"S", u"neg", 0), -3);
    // A number other than zero counts as true, so 2 does; "abc" further down is no number and
    // yields the default.
    EXPECT_TRUE(ini.LeLogico(u"S", u"dois", false));
    EXPECT_FALSE(ini.LeLogico(u"S", u"falso", true));
    EXPECT_TRUE(ini.LeLogico(u"S", u"texto", true));
    // Keys come back in the order they were written, not sorted.
    EXPECT_EQ(ini.Chaves(u"s"), QStringList({"dez", "hex", "texto", "dois", "falso", "neg"}));
    ini.ApagaChave(u"S", u"HEX");
    EXPECT_EQ(ini.LeTexto(u"S", u"hex", QStringLiteral("-")), "-");
    ini.ApagaSecao(u"s");
    EXPECT_FALSE(ini.ExisteSecao(u"S"));
}

TEST_F(ArquivoIni, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
    grava(caminhoIni(), "[Geral]\r\nJahMostrou=0\r\n");
    // A value code page 1252 cannot hold is refused, not written as "?".
    EXPECT_FALSE(TArquivoIni::GravaString(u"Geral", u"JahMostrou", QStringLiteral("\u0416")));
    // The refusal must come before the file is touched, so the old value is still there.
    EXPECT_EQ(le(caminhoIni()), QByteArray("[Geral]\r\nJahMostrou=0\r\n"));

    // A folder where the file should be cannot be written over.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("pasta")));
    TArquivoIni ini(QDir(home.path()).filePath(QStringLiteral("pasta")));
    // Setting a value gives no sign of trouble here; the failure shows when Salva tries to write.
    ini.GravaTexto(u"Relatorio", u"Tipo", QStringLiteral("Gerencial"));
    EXPECT_FALSE(ini.Salva());
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QStringLiteral("pasta"))).isDir());
}

TEST_F(ArquivoIni, TheFileIsFoundWhateverItsCase) {
    // On a file system that tells case apart this is a different name from the one the program
    // asks for, so the class has to search for it.
    grava(QDir(home.path()).filePath(QStringLiteral("ZORV2013.INI")), "[Geral]\r\nJahMostrou=1\r\n");
    EXPECT_EQ(TArquivoIni::LeString(u"Geral", u"JahMostrou"), "1");
    ASSERT_TRUE(TArquivoIni::GravaString(u"Geral", u"JahMostrou", QStringLiteral("0")));
    EXPECT_EQ(le(QDir(home.path()).filePath(QStringLiteral("ZORV2013.INI"))),
              QByteArray("[Geral]\r\nJahMostrou=0\r\n"));
    // A write under the program's own spelling would leave two files that differ only in case.
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("Zorv2013.ini"))));
}
