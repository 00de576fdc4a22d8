/*
 * Checks a 64-bit digest built up in steps: pieces go in through Adiciona and Valor is read at the
 * end. The result must match known values and must not depend on where the input is cut.
 */
#include "platform/files/Resumo64.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace zorv;

namespace resumo64_teste {

quint64 resumo(const QByteArray& dados, qsizetype pedaco) {
    TResumo64 r;
    // The last piece is only what is left: 39 bytes in pieces of 32 go in as 32 and 7. Empty data
    // adds nothing.
    for (qsizetype i = 0; i < dados.size(); i += pedaco)
        r.Adiciona(dados.constData() + i, std::min(pedaco, dados.size() - i));
    return r.Valor();
}

} // namespace resumo64_teste

// The published values of XXH64 (seed 0), whatever pieces the bytes come in,
// and one changed byte anywhere changes the digest.
TEST(Resumo64, ValoresPublicadosEmQualquerDivisao) {
    const struct {
        QByteArray dados;
        quint64 esperado;
    } casos[] = {
        {QByteArray(), 0xEF46DB3751D8E999ULL},
        {QByteArray("a"), 0xD24EC4F1A98C6E5BULL},
        {QByteArray("abc"), 0x44BC2CF5AD770999ULL},
        {QByteArray("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1ULL},
    };
    for (const auto& c : casos)
        for (const qsizetype pedaco : {1, 3, 32, 1000})
            EXPECT_EQ(resumo64_teste::resumo(c.dados, pedaco), c.esperado)
                << c.dados.constData() << " " << pedaco;

    QByteArray pagina(3 * 8192, '\0');
    for (int i = 0; i < pagina.size(); ++i)
        pagina[i] = char(i * 31 + 7);
    const quint64 inteira = resumo64_teste::resumo(pagina, 8192);
    EXPECT_EQ(resumo64_teste::resumo(pagina, 1 << 20), inteira);
    // First byte, last byte of the first 8192-byte piece, one inside the second, and the very
    // last; each has its lowest bit flipped.
    for (const int posicao : {0, 8191, 12345, 3 * 8192 - 1}) {
        QByteArray outra = pagina;
        outra[posicao] = char(outra[posicao] ^ 0x01);
        EXPECT_NE(resumo64_teste::resumo(outra, 8192), inteira) << posicao;
    }
}
