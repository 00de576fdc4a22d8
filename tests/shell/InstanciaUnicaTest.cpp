/*
 * Drives the single-instance guard with real lock files and local sockets, each test in a
 * temporary data root of its own so that tests cannot meet. Inicia decides the role: the first
 * guard on a root gets Primeira and listens, while a later one gets Segunda and its request
 * reaches the first through the callback given to SetAoLevantar. Both ends live in one process, so
 * a test must turn the event loop with qWaitFor before it reads the counter. Destroying a guard
 * frees its root for the next.
 */
#include "shell/TInstanciaUnica.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include "support/Esperas.h"

using namespace zorv;
using Resultado = TInstanciaUnica::Resultado;

namespace {

using zorv::test::kPrazoMs;

// The connections the first instance holds open.
qsizetype conexoes(const TInstanciaUnica& instancia) {
    // findChildren walks the whole object tree, so the count holds only while each accepted socket
    // is owned, directly or through its server, by the instance.
    return instancia.findChildren<QLocalSocket*>().size();
}

TEST(InstanciaUnica, SegundaInstanciaPedeQueAPrimeiraVenhaParaAFrente) {
    QTemporaryDir raiz;
    TInstanciaUnica primeira(raiz.path());
    int levantadas = 0;
    primeira.SetAoLevantar([&levantadas] { ++levantadas; });
    ASSERT_EQ(primeira.Inicia(), Resultado::Primeira);
    EXPECT_TRUE(QFileInfo::exists(TInstanciaUnica::CaminhoTrava(raiz.path())));

    {
        TInstanciaUnica segunda(raiz.path());
        EXPECT_EQ(segunda.Inicia(), Resultado::Segunda);
    }
    // Once the request's connection is gone nothing more can come of it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return levantadas >= 1 && conexoes(primeira) == 0; }, kPrazoMs));
    EXPECT_EQ(levantadas, 1) << "one request, one raise";

    // Each later start asks again.
    TInstanciaUnica terceira(raiz.path());
    EXPECT_EQ(terceira.Inicia(), Resultado::Segunda);
    EXPECT_TRUE(QTest::qWaitFor([&] { return levantadas >= 2 && conexoes(primeira) == 0; }, kPrazoMs));
    // The counter is cumulative: 1 from the second start plus 1 from the third gives 2.
    EXPECT_EQ(levantadas, 2);
}

TEST(InstanciaUnica, CadaPastaDeDadosTemSuaInstancia) {
    QTemporaryDir raizA;
    QTemporaryDir raizB;
    EXPECT_NE(TInstanciaUnica::NomeServidor(raizA.path()), TInstanciaUnica::NomeServidor(raizB.path()));
    // Spelt another way, the same folder is the same root.
    EXPECT_EQ(TInstanciaUnica::NomeServidor(raizA.path()),
              TInstanciaUnica::NomeServidor(raizA.path() + QStringLiteral("/./")));

    TInstanciaUnica a(raizA.path());
    TInstanciaUnica b(raizB.path());
    EXPECT_EQ(a.Inicia(), Resultado::Primeira);
    EXPECT_EQ(b.Inicia(), Resultado::Primeira);
}

TEST(InstanciaUnica, AoTerminarAPrimeiraAProximaEhPrimeira) {
    QTemporaryDir raiz;
    {
        TInstanciaUnica primeira(raiz.path());
        ASSERT_EQ(primeira.Inicia(), Resultado::Primeira);
    }
    // The inner block has destroyed the first guard by now; with it still alive on this root the
    // answer would be Segunda.
    TInstanciaUnica outra(raiz.path());
    EXPECT_EQ(outra.Inicia(), Resultado::Primeira);
}

TEST(InstanciaUnica, TravaImpossivelNaoImpedeOPrograma) {
    QTemporaryDir raiz;
    // A file where the data root should be: no lock file can be made in it.
    const QString arquivo = QDir(raiz.path()).filePath(QStringLiteral("raiz"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TInstanciaUnica instancia(arquivo);
    EXPECT_EQ(instancia.Inicia(), Resultado::Primeira);
}

TEST(InstanciaUnica, PedidoQueNaoEhRaiseEhIgnorado) {
    QTemporaryDir raiz;
    TInstanciaUnica primeira(raiz.path());
    int levantadas = 0;
    primeira.SetAoLevantar([&levantadas] { ++levantadas; });
    ASSERT_EQ(primeira.Inicia(), Resultado::Primeira);

    QLocalSocket estranho;
    estranho.connectToServer(TInstanciaUnica::NomeServidor(raiz.path()));
    ASSERT_TRUE(estranho.waitForConnected(kPrazoMs));
    estranho.write("quit\n");
    estranho.waitForBytesWritten(kPrazoMs);
    // The first one reads the request and hangs up.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return estranho.state() == QLocalSocket::UnconnectedState && conexoes(primeira) == 0; },
        kPrazoMs));
    // Read only after the hang-up awaited above: before it, a zero could just mean that the
    // request was still unread.
    EXPECT_EQ(levantadas, 0);
}

} // namespace
