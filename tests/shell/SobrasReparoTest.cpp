// What a repair leaves in the working folder when the program is killed
// during it, and its removal at the next start.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "persistence/ConstrutorBancos.h"
#include "persistence/TPassosReparoProcesso.h"
#include "support/Sobras.h"
#include "support/BancosEmCache.h"

using namespace zorv;

namespace {

using test::conteudo;
using test::cria;
using test::pidTerminado;

TEST(SobrasReparo, SoAsDeUmProgramaQueJaNaoRodaSaem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path();
    const QString morto = QString::number(pidTerminado());
    const QString vivo = QString::number(::getppid());
    const QString base = QStringLiteral("ZORV20131122233300018112012");
    const QStringList sobras = {
        base + "." + morto + ".1.FDB",       base + "." + morto + ".1.GBK", base + "." + morto + ".2.FBK",
        base + "." + morto + ".2.CONTA.FDB", "reparo-" + morto + "-aB3xZ9",
    };
    const QStringList alheios = {
        base + "." + vivo + ".1.FDB",    // another run is repairing
        base + "." + vivo + ".1.GBK",    //
        "reparo-" + vivo + "-aB3xZ9",    //
        base + ".FDB",                   // no process number
        base + "." + morto + ".FDB",     // no run number
        base + "." + morto + ".1.fdb",   // not the repair's spelling
        base + "." + morto + ".1.FDB.x", //
        "reparo-aB3xZ9",                 // no process number
        "reparo-" + morto + "-aB3xZ9.x", //
        "dec.log",
    };
    for (const QString& nome : sobras + alheios) {
        if (nome.startsWith(u"reparo-")) {
            ASSERT_TRUE(QDir(pasta).mkdir(nome));
            // A child step's engine leaves its lock files in its folder.
            cria(QDir(pasta).filePath(nome + "/fb_lock_x"));
        } else {
            cria(QDir(pasta).filePath(nome));
        }
    }
    // Not what it seems: a folder under a file's name, a link under a folder's;
    // what the link points at stays.
    ASSERT_TRUE(QDir(pasta).mkdir(base + "." + morto + ".3.FDB"));
    QTemporaryDir alvo;
    cria(QDir(alvo.path()).filePath("guardado"));
    ASSERT_TRUE(QFile::link(alvo.path(), QDir(pasta).filePath("reparo-" + morto + "-L1nk00")));

    QStringList removidos = ConstrutorBancos::removeSobrasReparo(pasta);
    removidos.sort();
    QStringList esperadoRemovido = sobras;
    esperadoRemovido.sort();
    EXPECT_EQ(removidos, esperadoRemovido);
    QStringList resta = alheios + QStringList{base + "." + morto + ".3.FDB", "reparo-" + morto + "-L1nk00"};
    resta.sort();
    EXPECT_EQ(conteudo(pasta), resta);
    EXPECT_TRUE(QFile::exists(QDir(alvo.path()).filePath("guardado")));
}

// The start removes them, from the data folder's working folder.
TEST(SobrasReparo, OInicioRemoveAsSobrasDeUmReparoInterrompido) {
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    test::copiaBancosFaltantes(dados.path());
    const QString temp = QDir(dados.path()).filePath("TEMP");
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString morto = QString::number(pidTerminado());
    cria(QDir(temp).filePath("ZORV20131122233300018112012." + morto + ".1.FDB"));
    ASSERT_TRUE(QDir(temp).mkdir("reparo-" + morto + "-aB3xZ9"));
    cria(QDir(temp).filePath("arqimporta"));

    ConstrutorBancos(dados.path()).constroiFaltantes();
    EXPECT_EQ(conteudo(temp), QStringList{"arqimporta"});
}

// A child step works in a folder whose name the start's cleanup recognises as
// this program's: a stand-in for the program reports the folder it ran in.
TEST(SobrasReparo, AEtapaFilhaTrabalhaNumaPastaQueOInicioReconhece) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString relato = dir.filePath("pasta.txt");
    const QString programa = dir.filePath("etapa.sh");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\npwd > '%1'\necho 'F '\n").arg(relato).toUtf8());
    }
    QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TPassosReparoProcesso passos(programa);
    passos.Valida(dir.filePath("qualquer.FDB"), [](const QString&) { return true; });

    QFile f(relato);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString nome = QFileInfo(QString::fromUtf8(f.readAll()).trimmed()).fileName();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^reparo-%1-[A-Za-z0-9]{6}$").arg(QCoreApplication::applicationPid()))
                    .match(nome)
                    .hasMatch())
        << nome.toStdString();
}

} // namespace
