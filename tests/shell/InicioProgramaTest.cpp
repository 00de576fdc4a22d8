#include "shell/TInicioPrograma.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "persistence/TColecao.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

using namespace zorv;
using zorv::test::hooks;

namespace {

struct CasoFormato {
    const char* formato;
    bool valido;
};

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
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    EXPECT_EQ(TInicioPrograma::ConstroiBancosFaltantes(), CodigoSaidaFalhaBanco);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(hooks().messages[0].text.contains(QStringLiteral("Zorv.FDB")))
        << hooks().messages[0].text.toStdString();
    EXPECT_EQ(hooks().busyDepth, 0) << "the wait cursor is restored";
}

} // namespace
