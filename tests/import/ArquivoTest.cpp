#include "leiaute/EConversaoRegistro.h"
#include "import/TArquivoA.h"
#include "import/TArquivoI.h"
#include "import/TFlags.h"
#include "leiaute/TTabelaRegistros.h"

#include "EstadoLeituraFake.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

namespace {

QString fixtureArquivo(const char* nome) {
    return QStringLiteral(ZORV_FIXTURES_DIR "/import/") + QString::fromLatin1(nome);
}

QString escreve(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return caminho;
}

QStringList leTudo(TArquivoA& arquivo) {
    QStringList linhas;
    while (arquivo.ProximaLinha())
        linhas.append(arquivo.GetLinha().GetTexto());
    return linhas;
}

const QStringList kMinima = {
    "ZORV|2013|2012|N||7C2DE7J|",
    "RESPO|12345678909|RESPONSAVEL TESTE|61|33334444|||resp@exemplo.com.br|",
    "DECPF|98765432100|DECLARANTE TESTE|N|N|N|N|||",
    "FIMZORV|",
};

} // namespace

TEST(Arquivo, ReadsLineEndsOfEveryKind) {
    struct Caso {
        const char* arquivo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"minima_crlf.txt", kMinima},
        {"minima_lf.txt", kMinima},
        {"minima_sem_fim_de_linha.txt", kMinima},
        {"vazio.txt", {}},
        {"cp1252.txt",
         {QString::fromUtf8("RESPO|12345678909|JOÃO DA CONCEIÇÃO|61|€ –|"), "", "INF|12345678909|\"a|b\"|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        test::EstadoLeituraFake estado;
        TArquivoA arquivo(&estado);
        ASSERT_TRUE(arquivo.Abre(fixtureArquivo(c.arquivo)));
        const qint64 tamanho = QFileInfo(fixtureArquivo(c.arquivo)).size();
        EXPECT_EQ(estado.gauges, QList<qint64>{tamanho});
        EXPECT_EQ(leTudo(arquivo), c.linhas);
        EXPECT_TRUE(arquivo.Fim());
        EXPECT_FALSE(arquivo.ProximaLinha());
        EXPECT_EQ(estado.LinhaAtual(), c.linhas.size());
        // Each line is counted with two bytes of line end.
        qint64 esperado = 0;
        for (const QString& l : c.linhas)
            esperado += l.size() + 2;
        EXPECT_EQ(estado.bytesContados, esperado);
        arquivo.Fecha();
        EXPECT_FALSE(arquivo.Aberto());
        EXPECT_TRUE(arquivo.Fim());
    }
    EXPECT_TRUE(test::hooks().messages.isEmpty());
}

TEST(Arquivo, TheAnalysisLineIsSplitAsRead) {
    TArquivoA arquivo;
    ASSERT_TRUE(arquivo.Abre(fixtureArquivo("cp1252.txt")));
    ASSERT_TRUE(arquivo.ProximaLinha());
    EXPECT_FALSE(arquivo.ER_RegistroZORV());
    const TLinha& respo = arquivo.GetLinha();
    EXPECT_EQ(respo.Campo(2), QString::fromUtf8("JOÃO DA CONCEIÇÃO"));
    EXPECT_EQ(respo.QtdCampos(), 4);
    ASSERT_TRUE(arquivo.ProximaLinha());
    EXPECT_TRUE(arquivo.GetLinha().EmBranco());
    EXPECT_LT(arquivo.GetLinha().QtdCampos(), 0);
    ASSERT_TRUE(arquivo.ProximaLinha());
    EXPECT_EQ(arquivo.GetLinha().Campo(2), "a|b");
    EXPECT_TRUE(arquivo.GetLinha().ER_NumeroDeDelimitadores());

    ASSERT_TRUE(arquivo.Abre(fixtureArquivo("minima_crlf.txt")));
    ASSERT_TRUE(arquivo.ProximaLinha());
    ASSERT_TRUE(arquivo.GetLinha().ER_RegistroDesconhecido());
    EXPECT_TRUE(arquivo.ER_RegistroZORV());
}

TEST(Arquivo, LongLinesAndBufferBoundaries) {
    QTemporaryDir dir;
    const qsizetype limite = TArquivo::kTamanhoMaximoLinha;
    const QByteArray medio = "INF|12345678909|" + QByteArray(10000, 'x') + "|";
    const QByteArray enorme = "INF|" + QByteArray(200000, 'y') + "|";
    const QByteArray noLimite = QByteArray(limite, 'z');
    // The CR of this line is the last byte of the first 64 KiB read, its LF the first of the next.
    const QByteArray primeira = QByteArray(64 * 1024 - 1, 'a');

    struct Caso {
        QByteArray conteudo;
        QList<QByteArray> linhas; // as kept
        QList<qint64> tamanhos;   // as in the file
    };
    const Caso casos[] = {
        {medio + "\r\nFIMZORV|\r\n", {medio, "FIMZORV|"}, {medio.size(), 8}},
        {enorme + "\r\nFIMZORV|\r\n", {enorme.left(limite), "FIMZORV|"}, {enorme.size(), 8}},
        {enorme, {enorme.left(limite)}, {enorme.size()}},
        {noLimite + "\r\nFIMZORV|", {noLimite, "FIMZORV|"}, {limite, 8}},
        {noLimite + "z\r\n", {noLimite}, {limite + 1}},
        {primeira + "\r\nb\r\n", {primeira, "b"}, {primeira.size(), 1}},
        {primeira + "\n\n", {primeira, ""}, {primeira.size(), 0}},
        {"\r\n\r\n", {"", ""}, {0, 0}},
        {"a\rb\r\n", {"a\rb"}, {3}}, // a lone CR is not a line end
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        const QString caminho = escreve(dir, QString("longa%1.txt").arg(n++), c.conteudo);
        ASSERT_FALSE(caminho.isEmpty());
        TArquivoA arquivo;
        ASSERT_TRUE(arquivo.Abre(caminho));
        QList<QByteArray> lidas;
        QList<qint64> tamanhos;
        while (arquivo.ProximaLinha()) {
            lidas.append(arquivo.GetLinha().GetTexto().toLatin1());
            tamanhos.append(arquivo.GetLinha().Tamanho());
            EXPECT_EQ(arquivo.GetLinha().Truncada(), arquivo.GetLinha().Tamanho() > limite);
        }
        EXPECT_EQ(lidas, c.linhas);
        EXPECT_EQ(tamanhos, c.tamanhos);
    }
}

TEST(Arquivo, ATruncatedLineIsRefusedEvenWhenCutAtADelimiter) {
    QTemporaryDir dir;
    QByteArray linha = "INF|12345678909|";
    linha +=
        QByteArray(TArquivo::kTamanhoMaximoLinha - linha.size() - 1, 'x') + "|" + QByteArray(100, 'w') + "|";
    const QString caminho = escreve(dir, "cortada.txt", linha + "\r\n");
    TArquivoA arquivo;
    ASSERT_TRUE(arquivo.Abre(caminho));
    ASSERT_TRUE(arquivo.ProximaLinha());
    EXPECT_TRUE(arquivo.GetLinha().GetTexto().endsWith(u'|'));
    EXPECT_TRUE(arquivo.GetLinha().Truncada());
    EXPECT_FALSE(arquivo.GetLinha().ER_NumeroDeDelimitadores());
}

TEST(Arquivo, AMissingFileIsNotOpened) {
    test::EstadoLeituraFake estado;
    TArquivoA arquivo(&estado);
    EXPECT_FALSE(arquivo.Abre(fixtureArquivo("nao_existe.txt")));
    EXPECT_FALSE(arquivo.Aberto());
    EXPECT_TRUE(arquivo.Fim());
    EXPECT_FALSE(arquivo.ProximaLinha());
    EXPECT_TRUE(estado.gauges.isEmpty());
    EXPECT_FALSE(arquivo.Abre(QStringLiteral(ZORV_FIXTURES_DIR)));
    // Each refusal is told, never a silent false.
    ASSERT_EQ(test::hooks().messages.size(), 2);
    EXPECT_EQ(test::hooks().messages[0].text, QString::fromUtf8("Não foi possível abrir o arquivo ") +
                                                  fixtureArquivo("nao_existe.txt") +
                                                  QString::fromUtf8(". O arquivo não existe."));
    EXPECT_EQ(test::hooks().messages[1].text,
              QString::fromUtf8("Não foi possível abrir o arquivo ") + QStringLiteral(ZORV_FIXTURES_DIR) +
                  QString::fromUtf8(". O nome informado é de uma pasta. Escolha um arquivo comum, gravado "
                                    "em disco, e tente novamente."));
    EXPECT_EQ(TArquivo::TamanhoArquivo(fixtureArquivo("nao_existe.txt")), -1);
    EXPECT_EQ(TArquivo::TamanhoArquivo(fixtureArquivo("minima_crlf.txt")), 157);
}

// A regular file that cannot be opened for the moment (here: no descriptor
// is left) is asked about again while the user says yes; the gauge starts
// after the attempts, also after a refusal. Run in a child process of its
// own, whose descriptors alone are cut.
TEST(ArquivoDeathTest, AFileThatCannotBeOpenedIsRetriedWhileTheUserAsks) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    // The sanitizers' own checks open descriptors; with none left they report
    // false faults in the child.
    GTEST_SKIP() << "sem descritores livres os sanitizadores falham por conta própria";
#endif
#endif
    QTemporaryDir dir;
    const QString caminho = escreve(dir, QStringLiteral("a.txt"), "ZORV|2013|\r\n");
    ASSERT_FALSE(caminho.isEmpty());
    const auto semDescritores = [] {
        // The lowest free descriptor becomes the limit: no open can succeed.
        const int livre = ::dup(0);
        ::close(livre);
        rlimit limite{};
        ::getrlimit(RLIMIT_NOFILE, &limite);
        limite.rlim_cur = rlim_t(livre);
        return ::setrlimit(RLIMIT_NOFILE, &limite) == 0;
    };
    const QString pergunta =
        QString::fromUtf8("Não foi possível abrir o arquivo ") + caminho + ". Tentar Novamente?";
    // The child ends with the number of checks that failed.
    const auto filho = [&] {
        int falhas = 0;
        if (!semDescritores())
            std::_Exit(10);
        test::hooks().reset();
        test::hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes, UiHooks::ResultNo};
        test::EstadoLeituraFake estado;
        TArquivoA arquivo(&estado);
        falhas += arquivo.Abre(caminho) ? 1 : 0;
        falhas += test::hooks().messages.size() == 3 ? 0 : 1;
        for (const auto& m : test::hooks().messages)
            falhas += m.text == pergunta && m.caption == u"Erro" &&
                              m.flags == (UiHooks::IconError | UiHooks::ButtonsYesNo)
                          ? 0
                          : 1;
        falhas += estado.gauges.size() == 1 ? 0 : 1;

        test::hooks().reset();
        test::hooks().answers = {UiHooks::ResultNo};
        falhas += TArquivoA::PrimeiraLinha(caminho).isEmpty() ? 0 : 1;
        falhas += test::hooks().messages.size() == 1 ? 0 : 1;
        std::_Exit(falhas);
    };
    EXPECT_EXIT(filho(), ::testing::ExitedWithCode(0), "");
}

TEST(Arquivo, FirstLineGivesTheLayoutVersion) {
    struct Caso {
        const char* arquivo;
        QString linha;
        int versao;
    };
    const Caso casos[] = {
        {"minima_crlf.txt", "ZORV|2013|2012|N||7C2DE7J|", 3},
        {"minima_lf.txt", "ZORV|2013|2012|N||7C2DE7J|", 3},
        {"primeira_linha_v2.txt", "zorv|2012|2011|N||1a4ma1r|", 2},
        {"cp1252.txt", QString::fromUtf8("RESPO|12345678909|JOÃO DA CONCEIÇÃO|61|€ –|"), 0},
        {"vazio.txt", "", 0},
        {"nao_existe.txt", "", 0},
    };
    for (const Caso& c : casos) {
        const QString linha = TArquivoA::PrimeiraLinha(fixtureArquivo(c.arquivo));
        EXPECT_EQ(linha, c.linha) << c.arquivo;
        EXPECT_EQ(TTabelaRegistros::VersaoDaPrimeiraLinha(linha), c.versao) << c.arquivo;
    }
    EXPECT_TRUE(test::hooks().messages.isEmpty());
}

TEST(ArquivoI, SplitsOnlyImportableLinesWithTheirFieldsBlanked) {
    test::TempHome home;
    test::EstadoLeituraFake estado;
    // What an analysis would have left: lines 1, 2 and 4 importable; line 2
    // with its DDD and e-mail to be stored empty; line 3 refused.
    TFlags& flags = estado.flags;
    flags.SetTamanho(20);
    flags.Marca(1, true);
    flags.GetFlagCampo().LimpaCampos();
    flags.GetFlagCampo().AdicionaCampo(3);
    flags.GetFlagCampo().AdicionaCampo(7);
    flags.Marca(2, true);
    flags.GetFlagCampo().LimpaCampos();
    flags.Marca(3, false);
    flags.Marca(4, true);
    flags.Reinicia();

    TArquivoI arquivo(&estado);
    ASSERT_TRUE(arquivo.Abre(fixtureArquivo("minima_crlf.txt")));
    QList<qint64> importadas;
    QStringList textos;
    while (arquivo.ProximaLinha()) {
        if (estado.LinhaImportavel(estado.LinhaAtual())) {
            importadas.append(estado.LinhaAtual());
            textos.append(arquivo.GetLinha().GetTexto());
        }
        if (estado.LinhaAtual() == 2) {
            EXPECT_EQ(arquivo.GetLinha().Tipo(), TTipoRegistro::RESPO);
            EXPECT_EQ(arquivo.GetLinha().Campo(3), "");
            EXPECT_EQ(arquivo.GetLinha().Campo(7), "");
            EXPECT_EQ(arquivo.GetLinha().Campo(4), "33334444");
        }
        if (estado.LinhaAtual() == 3) { // not split: still the line before
            EXPECT_EQ(arquivo.GetLinha().Tipo(), TTipoRegistro::RESPO);
        }
        if (estado.LinhaAtual() == 4) {
            EXPECT_EQ(arquivo.GetLinha().Tipo(), TTipoRegistro::FIMZORV);
        }
    }
    EXPECT_EQ(importadas, QList<qint64>({1, 2, 4}));
    EXPECT_EQ(textos, QStringList({kMinima[0], kMinima[1], kMinima[3]}));
    EXPECT_GE(test::hooks().pumps, 1);
}

TEST(ArquivoI, AnUnknownTagOnANotImportableLineIsNotRead) {
    test::TempHome home;
    QTemporaryDir dir;
    const QString caminho = escreve(dir, "x.txt", "ZORV|2013|\r\nXPTO|1|\r\n");
    test::EstadoLeituraFake estado;
    estado.flags.Marca(1, true);
    estado.flags.Reinicia();
    TArquivoI arquivo(&estado);
    ASSERT_TRUE(arquivo.Abre(caminho));
    EXPECT_TRUE(arquivo.ProximaLinha());
    EXPECT_NO_THROW(EXPECT_TRUE(arquivo.ProximaLinha()));
    EXPECT_FALSE(arquivo.ProximaLinha());

    // Marked importable, the same line cannot be read as a record.
    test::EstadoLeituraFake marcado;
    marcado.flags.Marca(2, true);
    marcado.flags.Reinicia();
    TArquivoI outro(&marcado);
    ASSERT_TRUE(outro.Abre(caminho));
    EXPECT_TRUE(outro.ProximaLinha());
    EXPECT_THROW(outro.ProximaLinha(), EConversaoRegistro);
}

// Events go through at the first line, then only when the clock says they
// are due, and the clock is read every few lines only.
TEST(ArquivoI, EventsAreLetThroughAtABoundedRate) {
    QTemporaryDir dir;
    constexpr int kLinhas = 2000;
    QByteArray conteudo;
    for (int i = 0; i < kLinhas; ++i)
        conteudo += "RTRT|1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n";
    const QString caminho = escreve(dir, "muitas.txt", conteudo);
    // Calls that look at the clock, the last one (at the end) included.
    constexpr int kVerificacoes =
        (kLinhas + 1 + TArquivoI::kLinhasPorRelogio - 1) / TArquivoI::kLinhasPorRelogio;
    const struct {
        qint64 passo; // how far the clock moves at each read
        int vezes;
    } casos[] = {{0, 1}, {TArquivoI::kIntervaloEventosMs, kVerificacoes}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.passo);
        qint64 agora = 0;
        TArquivoI::SetaRelogio([&agora, &c] { return agora += c.passo; });
        test::hooks().reset();
        TArquivoI arquivo;
        ASSERT_TRUE(arquivo.Abre(caminho));
        int linhas = 0;
        while (arquivo.ProximaLinha())
            ++linhas;
        TArquivoI::SetaRelogio({});
        EXPECT_EQ(linhas, kLinhas);
        EXPECT_EQ(test::hooks().pumps, c.vezes);
    }
}
