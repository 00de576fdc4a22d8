/*
 * Runs TRegrasResultTrans against a fake transmitter that answers each path with a chosen code,
 * message and installation state. Transmite sends the paths in Itens one after another and leaves
 * a status in each item, beside a message list and the flags the screen reads. The fake also
 * records what it was handed, so the tests see both sides of a run.
 */
#include <gtest/gtest.h>

#include "submission/TRegrasResultTrans.h"
#include "TransmissorFalso.h"

namespace zorv {
namespace {

using Instalacao = transmissao::ITransmissor::Instalacao;

// Codes 0 and 2 count as delivered and one of them is enough to set Transmitido, so {0, 7, 0} sets
// it in spite of the refusal. Status 40 alone does not: 1004 gives 40 as 2 does, but leaves the
// flag false.
TEST(TRegrasResultTrans, StatusPerFileAndTheTransmittedFlag) {
    const struct {
        const char* caso;
        QList<int> codigos;
        QStringList status;
        bool transmitido;
    } casos[] = {
        {"second of three refused", {0, 7, 0}, {"20", "10", "20"}, true},
        {"delivered with a warning", {2}, {"40"}, true},
        {"warnings that are not deliveries", {1004, 4896, 6200}, {"40", "40", "40"}, false},
        {"every one refused", {1, 10}, {"10", "10"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::TransmissorFalso falso;
        TRegrasResultTrans r;
        for (int i = 0; i < c.codigos.size(); ++i) {
            const QString nome = QStringLiteral("/d/%1.DEC").arg(i);
            r.Itens.append(nome);
            falso.codigos[nome] = c.codigos[i];
        }
        QStringList vistosAoEnviar;
        // Each send overwrites the copy, so after the run it holds the items as they stood at the
        // last send, which is why the check below reads its last item.
        falso.aoEnviar = [&](const QString&) { vistosAoEnviar = r.Itens; };
        r.Transmite(falso, true);
        QStringList status;
        for (int i = 0; i < r.Itens.size(); ++i) {
            status.append(TRegrasResultTrans::Status(r.Itens[i]));
            EXPECT_EQ(TRegrasResultTrans::Arquivo(r.Itens[i]), QStringLiteral("/d/%1.DEC").arg(i));
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(r.Transmitido, c.transmitido);
        EXPECT_EQ(r.Mensagens.size(), c.codigos.size());
        // The second argument of Transmite must reach the transmitter once for each file.
        EXPECT_EQ(falso.certificados, QList<bool>(c.codigos.size(), true));
        EXPECT_FALSE(r.MostraDownload);
        // The file being sent shows the clock status.
        EXPECT_EQ(TRegrasResultTrans::Status(vistosAoEnviar.last()), QStringLiteral("30"));
    }
}

TEST(TRegrasResultTrans, AMessageOfTwoLinesShowsAsOneWithTwoBlanks) {
    test::TransmissorFalso falso;
    TRegrasResultTrans r;
    r.Itens = {QStringLiteral("/d/a.DEC")};
    // The key is taken before the run, while the item is still the bare path.
    falso.mensagens[r.Itens[0]] = QStringLiteral("Primeira linha\nSegunda linha");
    r.Transmite(falso, false);
    EXPECT_EQ(r.Mensagens, QStringList{QStringLiteral("Primeira linha  Segunda linha")});
}

TEST(TRegrasResultTrans, NothingIsSentWithoutFilesOrWithoutTheProgram) {
    const struct {
        const char* caso;
        bool comItem;
        Instalacao instalacao;
        QString texto;
        bool site;
    } casos[] = {
        {"no file", false, Instalacao::Instalado, TRegrasResultTrans::TextoNenhuma(), false},
        {"not installed", true, Instalacao::NaoInstalado, TRegrasResultTrans::TextoNaoInstalado(), true},
        {"outdated", true, Instalacao::Desatualizado, TRegrasResultTrans::TextoDesatualizado(), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::TransmissorFalso falso;
        falso.instalacao = c.instalacao;
        TRegrasResultTrans r;
        if (c.comItem)
            r.Itens = {QStringLiteral("/d/a.DEC")};
        r.Transmite(falso, false);
        // With nothing sent, the download panel carries the reason. The site link goes with the
        // two program problems, not with an empty list.
        EXPECT_TRUE(r.MostraDownload);
        EXPECT_EQ(r.TextoVelonet, c.texto);
        EXPECT_EQ(r.SiteVisivel, c.site);
        EXPECT_TRUE(falso.enviados.isEmpty());
        EXPECT_FALSE(r.Transmitido);
    }
    EXPECT_TRUE(TRegrasResultTrans::TextoNaoInstalado().startsWith(QStringLiteral("O Velonet não está")));
}

TEST(TRegrasResultTrans, ASingleEmptyItemTakesTheLastFileWritten) {
    test::TransmissorFalso falso;
    TRegrasResultTrans r;
    r.Itens = {QString()};
    r.Transmite(falso, false, QStringLiteral("/d/12345678909-ZORV-2013-2012-ORIGI-NORMAL.dec"));
    // Only the extension changes to capitals; the folder keeps its small letters.
    EXPECT_EQ(falso.enviados, QStringList{QStringLiteral("/d/12345678909-ZORV-2013-2012-ORIGI-NORMAL.DEC")});
}

} // namespace
} // namespace zorv
