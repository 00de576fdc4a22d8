/*
 * Exercises the checks made at program start, before the main window: the short date format, the
 * building of absent databases and the state of the catalogue file. Each check returns 0 to let
 * the start go on, or an exit code after showing one error message. The tests read that message
 * back from the recording hooks, which are shared between tests and so are reset before each case
 * in the loops. The database tests work in a temporary home, where they block the data folder or
 * damage the catalogue on purpose.
 */
#include "shell/TInicioPrograma.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TServicoBancos.h"
#include "support/BancosEmCache.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;
using zorv::test::hooks;

namespace {

struct CasoFormato {
    const char* formato;
    bool valido;
};

// Only letter case may differ: "DD/MM/YYYY" passes, while another separator, a single "d" or one
// trailing space is refused.
TEST(InicioPrograma, FormatoDeDataCurtaSemDiferencaDeMaiusculas) {
    const CasoFormato casos[] = {
        {"dd/MM/yyyy", true}, {"DD/MM/YYYY", true},   {"dd/mm/yyyy", true},  {"d/M/yyyy", false},
        {"dd/MM/yy", false},  {"MM/dd/yyyy", false},  {"yyyy-MM-dd", false}, {"dd.MM.yyyy", false},
        {"", false},          {"dd/MM/yyyy ", false},
    };
    for (const CasoFormato& caso : casos) {
        hooks().reset();
        const QString formato = QString::fromLatin1(caso.formato);
        EXPECT_EQ(TInicioPrograma::FormatoDataValido(formato), caso.valido) << caso.formato;
        // The plain answer and the start-up step must agree: a valid format gives 0 and no
        // message, any other gives the interrupted exit code and exactly one message.
        EXPECT_EQ(TInicioPrograma::VerificaFormatoData(formato),
                  caso.valido ? 0 : TInicioPrograma::CodigoSaidaInterrompido)
            << caso.formato;
        if (caso.valido) {
            EXPECT_TRUE(hooks().messages.isEmpty()) << caso.formato;
            continue;
        }
        ASSERT_EQ(hooks().messages.size(), 1) << caso.formato;
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(hooks().messages[0].text,
                  QStringLiteral(
                      "Para o sistema funcionar corretamente altere, na opção configurações regionais do "
                      "painel de controle, o estilo de data abreviada para dd/mm/aaaa."));
    }
    // The program feeds its own format.
    EXPECT_TRUE(TInicioPrograma::FormatoDataValido(TInicioPrograma::FormatoDataCurta()));
}

TEST(InicioPrograma, BancosQueNaoPodemSerCriadosMostramOMotivoESaemComCodigoDeBanco) {
    const zorv::test::TempHome home;
    // A file where the data folder should be: nothing can be built there.
    QFile bloqueio(QDir(home.path()).filePath(QStringLiteral("DADOS")));
    // Opening for writing creates an empty file, which is enough to take the folder's name.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    EXPECT_EQ(TInicioPrograma::ConstroiBancosFaltantes(), CodigoSaidaFalhaBanco);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    // The folder and its cause in the user's words, not the engine's.
    const QString texto = hooks().messages[0].text;
    // The message shows the path in the platform's own form, so the expected text is converted the
    // same way.
    const QString pasta = QDir::toNativeSeparators(bloqueio.fileName());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível criar a pasta ") + pasta))
        << texto.toStdString();
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Causa: ") + pasta + QStringLiteral(" é um arquivo, não uma pasta")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("I/O error"))) << texto.toStdString();
    EXPECT_EQ(hooks().busyDepth, 0) << "the wait cursor is restored";
}

} // namespace

namespace {

// A catalogue the engine should not be trusted with is looked at before
// the program attaches to it: a sound one lets the start go on; a cut or
// foreign one, checked in a child process, is said with what to do about
// the catalogue, and the start stops with the database exit code.
TEST(InicioPrograma, CatalogoDanificadoDizOQueFazerAntesDeAbrir) {
    const zorv::test::TempHome home;
    QDir().mkpath(DiretorioDados());
    zorv::test::copiaBancosFaltantes(DiretorioDados());
    const QString catalogo = QDir(DiretorioDados()).filePath(TServicoBancos::NomeCatalogo());
    QFile f(catalogo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sound bytes are kept in memory because each case overwrites the same file and is built
    // from them.
    const QByteArray original = f.readAll();
    f.close();
    const struct {
        const char* nome;
        QByteArray arquivo;
    } casos[] = {
        {"sadio", original},
        {"cortado", original.left(original.size() / 2)},
        {"cabeçalho", QByteArray(64, 'x') + original.mid(64)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        hooks().reset();
        // Truncating matters for the cut case, which would otherwise keep the old second half.
        // Closing flushes the bytes before the catalogue is checked from another process.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.arquivo);
        f.close();
        const bool sadio = caso.arquivo == original;
        EXPECT_EQ(TInicioPrograma::ConfereCatalogo(), sadio ? 0 : CodigoSaidaFalhaBanco);
        if (sadio) {
            EXPECT_TRUE(hooks().messages.isEmpty());
            continue;
        }
        ASSERT_EQ(hooks().messages.size(), 1);
        const QString texto = hooks().messages[0].text;
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(texto.startsWith(
            QStringLiteral("Não foi possível abrir o catálogo de declarações do programa (") + catalogo +
            QStringLiteral("). ")))
            << texto.toStdString();
        // What to do comes first and the cause after it. A message with no cause gives position -1
        // and fails.
        EXPECT_GT(texto.indexOf(QStringLiteral(" Causa: ")),
                  texto.indexOf(QStringLiteral("mova o arquivo Zorv.FDB da pasta de dados para outra pasta")))
            << texto.toStdString();
        EXPECT_EQ(hooks().busyDepth, 0);
    }
}

} // namespace
