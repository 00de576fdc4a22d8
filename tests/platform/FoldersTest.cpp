/*
 * Compares the folder functions' answers with a real directory tree on disk. Tests of the
 * program's own layout create a TempHome first and expect paths below it, while the others pass in
 * their own paths. Names are compared by exact spelling, so a lookup must return the case found on
 * disk.
 */
#include "platform/files/Folders.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zorv;

TEST(Folders, LaidOutUnderTheHomeFolder) {
    test::TempHome home;
    EXPECT_EQ(folders::programFolder(), QDir(home.path()).absolutePath());
    EXPECT_EQ(folders::dataFolder(), home.path() + "/DADOS");
    EXPECT_EQ(folders::tempFolder(), home.path() + "/DADOS/TEMP");
    EXPECT_EQ(folders::errorFolder(), home.path() + "/DADOS/ErroImp");
    EXPECT_EQ(folders::backupFolder(), home.path() + "/CopSeg");
    // Beyond the spelling, these three must exist by now, although the test itself creates none of
    // them.
    for (const QString& f : {folders::tempFolder(), folders::errorFolder(), folders::backupFolder()})
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
}

TEST(Folders, LookupIgnoresCase) {
    test::TempHome home;
    // This comes before dataFolder() is asked for, because the expected answer is the spelling
    // already on disk, not DADOS.
    QDir(home.path()).mkdir("dados"); // a folder spelt another way is reused
    EXPECT_EQ(folders::dataFolder(), home.path() + "/dados");
    QFile f(folders::dataFolder() + "/Zorv.FDB");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(folders::findCaseInsensitive(folders::dataFolder(), "ZORV.FDB"), f.fileName());
    EXPECT_EQ(folders::resolve(folders::dataFolder(), "zorv.fdb"), f.fileName());
    // With no match in any case, findCaseInsensitive gives an empty string, while resolve still
    // gives the folder plus the name as asked.
    EXPECT_TRUE(folders::findCaseInsensitive(folders::dataFolder(), "ZORV2013PD.FDB").isEmpty());
    EXPECT_EQ(folders::resolve(folders::dataFolder(), "ZORV2013PD.FDB"),
              folders::dataFolder() + "/ZORV2013PD.FDB");
    EXPECT_TRUE(folders::findCaseInsensitive(folders::dataFolder(), "../x").isEmpty());
    EXPECT_EQ(folders::settingsFilePath(), home.path() + "/Zorv2013.ini");
}

TEST(Folders, WithoutTrailingSeparator) {
    // Repeated separators go too, but a lone "/" stays, since stripping it would turn the root
    // into an empty path.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"/a/b/", "/a/b"}, {"/a/b//", "/a/b"}, {"C:\\x\\", "C:\\x"},
                 {"/a/b", "/a/b"},  {"/", "/"},         {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(zorv::folders::withoutTrailingSeparator(QString::fromLatin1(c.in)),
                  QString::fromLatin1(c.out))
            << c.in;
}

// A folder made for the user: its missing parents too, and when a file
// stands in the way, that file is named (not the folder asked for).
TEST(Folders, MakeFolderNamesWhatStandsInTheWay) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString arquivo = QDir(raiz.path()).filePath(QStringLiteral("arquivo"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
    f.close();
    const QString emArquivo =
        QDir::toNativeSeparators(arquivo) + QStringLiteral(" é um arquivo, não uma pasta");
    // Order matters: the second case meets the folder made by the first. The last three expect the
    // same message, naming the file even when the path asked for lies two levels below it.
    const struct {
        QString pasta;
        QString causa; // empty: made
    } casos[] = {
        {QDir(raiz.path()).filePath(QStringLiteral("a/b/c")), {}},
        {QDir(raiz.path()).filePath(QStringLiteral("a/b/c/")), {}}, // already there
        {arquivo, emArquivo},
        {arquivo + QStringLiteral("/sub"), emArquivo},
        {arquivo + QStringLiteral("/sub/mais"), emArquivo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        // Preset so that a failed call which leaves the text untouched shows up as "antes" in the
        // comparison.
        QString causa = QStringLiteral("antes");
        EXPECT_EQ(folders::makeFolder(c.pasta, &causa), c.causa.isEmpty());
        if (c.causa.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.pasta).isDir());
        } else {
            EXPECT_EQ(causa, c.causa);
        }
    }
    // The file in the way is left as it was.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dados"));
}
