/*
 * Exercises the helpers that reach outside the program: whether a folder is there, and opening
 * documents, mail addresses and web pages. Nothing is really opened, because the requests end in
 * the recording hooks, whose openedUrls the tests read after a reset. A temporary home stands in
 * for the program folder, so relative names resolve inside it and anything written there would
 * show.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "model/Util.h"
#include "model/UtilAmbiente.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;

TEST(UtilAmbiente, AFolderIsAvailableOnlyWhenItExists) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EXPECT_TRUE(UnidadeDisponivel(pasta.path()));
    EXPECT_FALSE(UnidadeDisponivel(QDir(pasta.path()).filePath(QStringLiteral("nao-existe"))));
    // An empty name and the root of drive a are refused too, and none of the letters tried below
    // counts as a floppy drive.
    EXPECT_FALSE(UnidadeDisponivel(QString()));
    EXPECT_FALSE(UnidadeDisponivel(QStringLiteral("a:\\")));
    for (const QChar letra : {u'a', u'A', u'b', u'c'})
        EXPECT_FALSE(UnidadeDisquete(letra));
}

TEST(UtilAmbiente, DocumentsAndAddressesReachTheOpenHookAsUrls) {
    test::TempHome home;
    struct Caso {
        QString nome;
        QUrl esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("https://www.qxa.example/zorv/"),
         QUrl(QStringLiteral("https://www.qxa.example/zorv/"))},
        {QStringLiteral("mailto:zorv@qxa.example"), QUrl(QStringLiteral("mailto:zorv@qxa.example"))},
        {QStringLiteral("/tmp/Manual Zorv.pdf"), QUrl::fromLocalFile(QStringLiteral("/tmp/Manual Zorv.pdf"))},
        // A relative name is the program folder's.
        {QStringLiteral("Zorv2013.pdf"), QUrl::fromLocalFile(home.path() + QStringLiteral("/Zorv2013.pdf"))},
    };
    for (const Caso& c : casos) {
        // Clears the previous round's address; without it the size would reach 2 on the second
        // case.
        test::hooks().reset();
        ExecutaDocumento(c.nome);
        ASSERT_EQ(test::hooks().openedUrls.size(), 1) << c.nome.toStdString();
        EXPECT_EQ(test::hooks().openedUrls.first(), c.esperado) << c.nome.toStdString();
        // In these cases the colon appears only in the web and mail names, so it tells which ones
        // must not become local files.
        EXPECT_EQ(test::hooks().openedUrls.first().isLocalFile(), !c.nome.contains(u':'));
    }
    test::hooks().reset();
    // A name of blanks alone opens nothing, rather than being resolved to the program folder.
    ExecutaDocumento(QStringLiteral("  "));
    EXPECT_TRUE(test::hooks().openedUrls.isEmpty());
}

TEST(UtilAmbiente, TheAuthoritysAddressesComeFromTheCompiledInDefaults) {
    const char* const comandos[] = {"LeiautedoArquivo1", "ActExtrato", "ActAjudaKZV",
                                    "ActSuporte",        "ActVelonet", "ActPergResp",
                                    "ActManualFonte",    "ActWKZAnt",  "ActCertificacao"};
    QStringList vistos;
    for (const char* comando : comandos) {
        // Strict parsing refuses what tolerant parsing would quietly repair, so a badly typed
        // address fails here.
        const QUrl url(EnderecoInternet(QString::fromLatin1(comando)), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << comando;
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << comando;
        EXPECT_EQ(url.host(), QStringLiteral("www.qxa.example")) << comando;
        // Two commands must not lead to the same page, which a copied entry would cause.
        EXPECT_FALSE(vistos.contains(url.toString())) << comando;
        vistos.append(url.toString());
    }
    EXPECT_EQ(EnderecoSitioInternet(), QStringLiteral("https://www.qxa.example/"));
    EXPECT_TRUE(EnderecoInternet(QStringLiteral("ActNaoExiste")).isEmpty());
    EXPECT_TRUE(EnderecoInternet(QString()).isEmpty());
}

TEST(UtilAmbiente, TheWebSiteIsOpenedOnlyWhenAsked) {
    test::TempHome home;
    test::hooks().reset();
    // Asked only whether a browser can show it: nothing opens, nothing is written.
    EXPECT_TRUE(AbreSitioInternet(false));
    EXPECT_TRUE(test::hooks().openedUrls.isEmpty());
    EXPECT_TRUE(
        QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    EXPECT_TRUE(AbreSitioInternet(true));
    ASSERT_EQ(test::hooks().openedUrls.size(), 1);
    EXPECT_EQ(test::hooks().openedUrls.first(), QUrl(EnderecoSitioInternet()));
    // Any busy state entered for the opening has to be left again by the time the call returns.
    EXPECT_EQ(test::hooks().busyDepth, 0);
    // The desktop refusing the address answers false.
    test::hooks().openUrlAnswer = false;
    EXPECT_FALSE(AbreSitioInternet(true));
    EXPECT_TRUE(
        QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
