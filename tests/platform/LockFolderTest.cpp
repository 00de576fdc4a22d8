// The engine's lock folder: only a private folder of this user is ever used.

#include "platform/fb/FbEnvironment.h"
#include "support/PastaSemGravacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LockFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        m_lockAntes = qgetenv("FIREBIRD_LOCK");
        m_tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        qunsetenv("FIREBIRD_LOCK");
        m_pasta = QDir(m_tmp.path()).filePath(QStringLiteral("zorv2013-firebird-%1").arg(::geteuid()));
    }
    void TearDown() override {
        qputenv("FIREBIRD_LOCK", m_lockAntes);
        if (m_tmpAntes.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAntes);
    }
    // The folder the engine is told to use, after the program's start-up step.
    QString preparada() {
        qunsetenv("FIREBIRD_LOCK");
        zorv::fb::prepareEnvironment();
        return QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
    }
    static struct stat estado(const QString& caminho) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
        return st;
    }
    static void esperaPrivada(const QString& caminho) {
        const struct stat st = estado(caminho);
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << caminho.toStdString();
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }

    QTemporaryDir m_tmp;
    QByteArray m_lockAntes;
    QByteArray m_tmpAntes;
    QString m_pasta;
};

TEST_F(LockFolderTest, MadePrivateWhenMissingAndReusedAfterwards) {
    EXPECT_EQ(preparada(), m_pasta);
    esperaPrivada(m_pasta);
    EXPECT_EQ(preparada(), m_pasta);
}

TEST_F(LockFolderTest, FolderOpenToEveryoneIsNeitherUsedNorChanged) {
    ASSERT_EQ(::mkdir(QFile::encodeName(m_pasta).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_pasta).constData(), 0777), 0);
    const QString usada = preparada();
    EXPECT_NE(usada, m_pasta);
    EXPECT_TRUE(usada.startsWith(m_pasta + u'-')) << usada.toStdString();
    esperaPrivada(usada);
    EXPECT_EQ(estado(m_pasta).st_mode & 07777, 0777u);
}

TEST_F(LockFolderTest, LinkToAnotherFolderIsNotFollowed) {
    const QString alvo = QDir(m_tmp.path()).filePath(QStringLiteral("alheia"));
    ASSERT_EQ(::mkdir(QFile::encodeName(alvo).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0755), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(m_pasta).constData()), 0);
    const QString usada = preparada();
    EXPECT_NE(usada, m_pasta);
    EXPECT_NE(QDir(usada).canonicalPath(), QDir(alvo).canonicalPath());
    esperaPrivada(usada);
    // The link's target keeps its mode: nothing was changed through the link.
    EXPECT_EQ(estado(alvo).st_mode & 07777, 0755u);
    EXPECT_TRUE(S_ISLNK(estado(m_pasta).st_mode));
}

TEST_F(LockFolderTest, FolderOfAnotherOwnerIsNotUsed) {
    ASSERT_EQ(::mkdir(QFile::encodeName(m_pasta).constData(), 0700), 0);
    // Another owner can only be given by the superuser.
    if (::chown(QFile::encodeName(m_pasta).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "needs to run as root to give the folder another owner";
    const QString usada = preparada();
    EXPECT_NE(usada, m_pasta);
    esperaPrivada(usada);
    EXPECT_EQ(estado(m_pasta).st_uid, 65534u);
}

// What would stop the engine at its first call is found before it, and said
// with the folder's part that is at fault; a folder that can be used is
// made when missing and left as it was.
TEST_F(LockFolderTest, PastaQueOMotorNaoPodeUsarEDitaAntesDaPrimeiraChamada) {
    const QString arquivo = QDir(m_tmp.path()).filePath(QStringLiteral("travas"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString semGravacao = zorv::test::PastaSemGravacao(m_tmp.path());
    ASSERT_FALSE(semGravacao.isEmpty()) << "no folder refuses new files to this user";
    const QString nova = QDir(m_tmp.path()).filePath(QStringLiteral("nova/travas"));
    const QString emArquivo = arquivo + QStringLiteral(" é um arquivo, não uma pasta");
    const struct {
        QString pasta;
        QString problema; // empty: usable
    } casos[] = {
        {arquivo, emArquivo},
        {arquivo + QStringLiteral("/sub"), emArquivo},
        {semGravacao, QStringLiteral("não é possível criar arquivos na pasta ") + semGravacao + u':'},
        {nova, {}},
        {nova + u'/', {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        qputenv("FIREBIRD_LOCK", QFile::encodeName(c.pasta));
        const zorv::fb::SituacaoTravas travas = zorv::fb::confereTravas();
        EXPECT_EQ(QDir::cleanPath(travas.pasta), QDir::cleanPath(c.pasta));
        if (c.problema.isEmpty()) {
            EXPECT_EQ(travas.problema, QString());
            EXPECT_TRUE(QFileInfo(c.pasta).isDir());
            EXPECT_TRUE(QDir(c.pasta).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        } else {
            EXPECT_TRUE(travas.problema.startsWith(c.problema)) << travas.problema.toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
}

// A temp folder where the private folder cannot be made does not end the
// program before it can say so: the folder it wanted and what is in the way
// are told by the check, and the engine is never pointed anywhere.
TEST_F(LockFolderTest, PastaPrivadaQueNaoPodeSerFeitaEDitaPelaConferencia) {
    const QString arquivo = QDir(m_tmp.path()).filePath(QStringLiteral("temporaria"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("TMPDIR", QFile::encodeName(arquivo));
    EXPECT_FALSE(zorv::fb::preparaTravas());
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"));
    const zorv::fb::SituacaoTravas travas = zorv::fb::confereTravas();
    EXPECT_EQ(travas.pasta, QDir(arquivo).filePath(QStringLiteral("zorv2013-firebird-%1").arg(::geteuid())));
    EXPECT_EQ(travas.problema, arquivo + QStringLiteral(" é um arquivo, não uma pasta"));
}

// Run only as the child of the test below: the folder the run uses, as the
// program's start-up step picks it in the temp folder the parent names (the
// test entry point keeps the process's own in a folder of its own).
TEST(LockFolderFilho, DISABLED_DizAPastaEmUso) {
    qputenv("TMPDIR", qgetenv("ZORV_TESTE_TMP_TRAVAS"));
    qunsetenv("FIREBIRD_LOCK");
    zorv::fb::prepareEnvironment();
    std::printf("PASTA=%s\n", qgetenv("FIREBIRD_LOCK").constData());
}

// A run that had to make a fresh folder because the name was taken removes
// it at its end, so runs do not leave one each behind.
TEST_F(LockFolderTest, PastaPropriaDeUmaExecucaoSaiComEla) {
    ASSERT_EQ(::mkdir(QFile::encodeName(m_pasta).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_pasta).constData(), 0777), 0);
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
    ambiente.insert(QStringLiteral("ZORV_TESTE_TMP_TRAVAS"), m_tmp.path());
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LockFolderFilho.DISABLED_DizAPastaEmUso"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(filho.waitForFinished(60000));
    ASSERT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    const QString saida = QString::fromLocal8Bit(filho.readAllStandardOutput());
    const qsizetype i = saida.indexOf(QStringLiteral("PASTA="));
    ASSERT_GE(i, 0) << saida.toStdString();
    const QString usada = saida.mid(i + 6).section(u'\n', 0, 0);
    EXPECT_TRUE(usada.startsWith(m_pasta + u'-')) << usada.toStdString();
    EXPECT_FALSE(QFileInfo::exists(usada));
    // No fresh folder is left beside the taken one, which stays as it was.
    EXPECT_EQ(QDir(m_tmp.path())
                  .entryList({QFileInfo(m_pasta).fileName() + QStringLiteral("*")},
                             QDir::AllEntries | QDir::Hidden),
              QStringList{QFileInfo(m_pasta).fileName()});
    EXPECT_EQ(estado(m_pasta).st_mode & 07777, 0777u);
}

} // namespace
