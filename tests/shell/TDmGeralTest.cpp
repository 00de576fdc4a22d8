#include "widgets/TDmGeral.h"

#include <gtest/gtest.h>

#include <QFile>

#include "shell/TComandos.h"

using namespace zorv;

namespace {

// Every command's picture and every item button's has a drawing of its own
// behind the icon theme, so a machine without a theme still shows pictures.
TEST(TDmGeral, CadaFiguraTemTemaEReservaPropria) {
    for (const TComando& c : TComandos::Todos()) {
        if (c.imagem < 0)
            continue;
        SCOPED_TRACE(c.nome.toStdString());
        const QString nome = TDmGeral::NomeTema(c.imagem);
        ASSERT_FALSE(nome.isEmpty());
        EXPECT_FALSE(TDmGeral::IlCor2(c.imagem).isNull());
        TDmGeral::Icone(nome); // registers the resources
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icones/%1.png").arg(nome)));
    }
    for (const char* botao : {"first", "prior", "next", "last", "add", "remove", "undo", "search"}) {
        const QIcon icone = TDmGeral::IconeItem(QString::fromLatin1(botao));
        EXPECT_FALSE(icone.isNull()) << botao;
        EXPECT_FALSE(icone.pixmap(16, 16).isNull()) << botao;
    }
    EXPECT_TRUE(TDmGeral::IconeItem(QStringLiteral("outro")).isNull());
    EXPECT_TRUE(TDmGeral::Icone(QStringLiteral("nome-que-nao-existe")).isNull());
    EXPECT_TRUE(TDmGeral::IlCor2(-1).isNull());
    EXPECT_TRUE(TDmGeral::IlCor2(TDmGeral::Quantidade).isNull());
}

} // namespace
