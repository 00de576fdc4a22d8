#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "model/MensagensZorv.h"
#include "model/TErro.h"

using namespace zorv;

namespace {

// The reference list: one message a line, `- N: "text"`; the text is
// everything between the first and the last double quote, and `" + CR + "`
// stands for a carriage return inside it.
QStringList leReferencia() {
    QFile f(QStringLiteral(ZORV_FIXTURES_DIR "/MensagensZorv.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression numero(QStringLiteral("^- (\\d+): "));
    QStringList textos;
    for (const QString& linha : linhas) {
        const auto m = numero.match(linha);
        if (!m.hasMatch() || m.captured(1).toInt() != textos.size())
            return {};
        const qsizetype a = linha.indexOf(u'"');
        const qsizetype b = linha.lastIndexOf(u'"');
        QString texto = linha.mid(a + 1, b - a - 1);
        texto.replace(QStringLiteral("\" + CR + \""), QStringLiteral("\r"));
        textos.append(texto);
    }
    return textos;
}

} // namespace

TEST(MensagensZorv, WholeTableMatchesTheReferenceList) {
    const QStringList referencia = leReferencia();
    ASSERT_EQ(referencia.size(), 319);
    ASSERT_EQ(kQuantidadeMensagensZorv, 319);
    for (int i = 0; i < referencia.size(); ++i)
        EXPECT_EQ(TErro::TextoMensagem(quint16(i)), referencia.at(i)) << "message " << i;
}

TEST(MensagensZorv, TextsKeepTheirExactCharacters) {
    EXPECT_EQ(TErro::TextoMensagem(0), "Sem erro");
    EXPECT_EQ(TErro::TextoMensagem(318), "Mensagem de fim");
    EXPECT_TRUE(TErro::TextoMensagem(106).endsWith(QStringLiteral("retornada: ")));
    EXPECT_TRUE(TErro::TextoMensagem(140).endsWith(QStringLiteral("restaurar ")));
    for (int n : {33, 98, 191})
        EXPECT_TRUE(TErro::TextoMensagem(quint16(n)).contains(QStringLiteral("  "))) << n;
    const QString t298 = TErro::TextoMensagem(298);
    EXPECT_EQ(t298.count(u'\r'), 2);
    EXPECT_FALSE(t298.contains(u'\n'));
    EXPECT_EQ(TErro::TextoMensagem(100).count(u'\\'), 1);
    EXPECT_TRUE(TErro::TextoMensagem(238).endsWith(QStringLiteral("em \"C:\\Declaracoes Gravadas QXA\"")));
    EXPECT_TRUE(TErro::TextoMensagem(28).contains(QStringLiteral("\"O\" (original)")));
    EXPECT_EQ(TErro::TextoMensagem(22), TErro::TextoMensagem(23));
    EXPECT_EQ(TErro::TextoMensagem(319), "");
    EXPECT_TRUE(MensagemZorv(-1).isEmpty());
}
