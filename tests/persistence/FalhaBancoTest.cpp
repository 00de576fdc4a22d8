// Engine failures told in Portuguese: the kind of each, what happened and
// what to do, the engine's words kept after them.

#include "support/ConexoesDeTeste.h"
#include "persistence/FalhaBanco.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <ibase.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/fb/Connection.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbError.h"

using namespace zorv;

namespace {

struct Caso {
    const char* texto;   // the engine's words
    QList<long> codigos; // its status codes (none: text alone)
    int sistema;         // the system error it carried
    TFalhaBanco falha;
};

const Caso kCasos[] = {
    {"Error during savepoint backout - transaction invalidated\nI/O error during \"write\" operation for "
     "file "
     "\"/d/x.FDB\"\nError while trying to write to file\nNo space left on device",
     {isc_savepoint_backout_err, isc_io_error, isc_io_write_err},
     ENOSPC,
     TFalhaBanco::DiscoCheio},
    {"I/O error during \"write\" operation\nDisk quota exceeded", {}, 0, TFalhaBanco::DiscoCheio},
    {"Error during savepoint backout - transaction invalidated",
     {isc_savepoint_backout_err},
     0,
     TFalhaBanco::ErroDisco},
    {"Error during savepoint backout - transaction invalidated", {}, 0, TFalhaBanco::ErroDisco},
    {"I/O error during \"read\" operation\nError while trying to read from file\nInput/output error",
     {isc_io_error, isc_io_read_err},
     EIO,
     TFalhaBanco::ErroDisco},
    // A short read of a file cut short carries no system error.
    {"I/O error during \"read\" operation for file \"/d/x.FDB\"\nError while trying to read from file",
     {isc_io_error, isc_io_read_err},
     0,
     TFalhaBanco::Danificado},
    {"I/O error during \"read\" operation for file \"/d/x.FDB\"\nError while trying to read from file",
     {},
     0,
     TFalhaBanco::Danificado},
    {"I/O error during \"write\" operation for file \"/d/x.FDB\"\nError while trying to write to file",
     {},
     0,
     TFalhaBanco::ErroDisco},
    {"database file appears corrupt (/d/x.FDB)\nwrong page type\npage 154 is of wrong type (expected 5, "
     "found 0)",
     {isc_db_corrupt, isc_badpagtyp},
     0,
     TFalhaBanco::Danificado},
    {"internal Firebird consistency check (wrong page type (159), file: cch.cpp line: 1234)",
     {},
     0,
     TFalhaBanco::Danificado},
    {"checksum error on database page 12", {isc_bad_checksum}, 0, TFalhaBanco::Danificado},
    {"BLR syntax error: expected blr_version4 at offset 0, encountered 0",
     {isc_syntaxerr},
     0,
     TFalhaBanco::EstruturaDanificada},
    {"BLR syntax error: expected statement at offset 12, encountered 255",
     {},
     0,
     TFalhaBanco::EstruturaDanificada},
    {"file /d/x.FDB is not a valid database", {isc_bad_db_format}, 0, TFalhaBanco::NaoEBanco},
    {"file /d/x.FDB is not a valid database", {}, 0, TFalhaBanco::NaoEBanco},
    {"unsupported on-disk structure for file /d/x.FDB; found 11.2, support 12.0",
     {isc_wrong_ods},
     0,
     TFalhaBanco::VersaoIncompativel},
    {"lock conflict on no wait transaction", {isc_lock_conflict}, 0, TFalhaBanco::EmUso},
    {"deadlock\nupdate conflicts with concurrent update", {}, 0, TFalhaBanco::EmUso},
    {"database /d/x.FDB shutdown", {isc_shutdown}, 0, TFalhaBanco::ForaDeUso},
    {"database /d/x.FDB shutdown", {}, 0, TFalhaBanco::ForaDeUso},
    {"I/O error during \"open\" operation for file \"/d/x.FDB\"\nError while trying to open file\n"
     "Permission denied",
     {isc_io_error, isc_io_open_err},
     EACCES,
     TFalhaBanco::SemPermissao},
    {"attempted update on read-only database", {isc_read_only_database}, 0, TFalhaBanco::SemPermissao},
    {"I/O error during \"open\" operation for file \"/d/x.FDB\"\nError while trying to open file\n"
     "No such file or directory",
     {isc_io_error, isc_io_open_err},
     ENOENT,
     TFalhaBanco::NaoEncontrado},
    {"I/O error during \"open\" operation\nNo such file or directory", {}, 0, TFalhaBanco::NaoEncontrado},
    {"Procedimento INCLUI_ATU_ZORV_ITEM não existe", {}, 0, TFalhaBanco::Outra},
    {"violation of FOREIGN KEY constraint \"FK_X\" on table \"Y\"", {isc_foreign_key}, 0, TFalhaBanco::Outra},
    // A procedure's definition read from a file cut short; a file the system lets only be read.
    {"Error while parsing procedure INCLUI_ATU_ZORV_ITEM's BLR\nI/O error during \"read\" operation for "
     "file \"/d/x.FDB\"\nFile size is less than expected",
     {},
     0,
     TFalhaBanco::Danificado},
    {"no permission for read-write access to database /d/x.FDB", {}, 0, TFalhaBanco::SemPermissao},
};

TEST(FalhaBanco, EachFailureIsToldByItsKind) {
    for (const Caso& c : kCasos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        const fb::FbError erro(texto, c.codigos, c.sistema, false);
        EXPECT_EQ(ClassificaFalha(erro), c.falha);
        // Through a plain exception the engine's words alone decide.
        EXPECT_EQ(ClassificaFalha(std::runtime_error(texto.toStdString())), c.falha);
        for (const TOperacaoBanco op :
             {TOperacaoBanco::Abertura, TOperacaoBanco::Importacao, TOperacaoBanco::Restauracao,
              TOperacaoBanco::Reparo, TOperacaoBanco::Catalogo}) {
            const QString explicada = ExplicaFalha(erro, op);
            if (c.falha == TFalhaBanco::Outra) {
                EXPECT_EQ(explicada, texto);
                continue;
            }
            const QString ocorrido = OcorridoFalha(c.falha);
            const QString oQueFazer = OQueFazerFalha(c.falha, op);
            ASSERT_FALSE(ocorrido.isEmpty());
            ASSERT_FALSE(oQueFazer.isEmpty());
            EXPECT_EQ(explicada, ocorrido + u' ' + oQueFazer + QStringLiteral(" Causa: ") + texto);
            // The numbered messages split their arguments at ";".
            EXPECT_FALSE(ocorrido.contains(u';') || oQueFazer.contains(u';')) << explicada.toStdString();
        }
    }
}

// What to do depends on where the failure was met: a damaged file is
// repaired when opened, another copy is asked for when restored, and the
// repair itself sends to the last backup.
TEST(FalhaBanco, WhatToDoFollowsTheOperation) {
    EXPECT_TRUE(OQueFazerFalha(TFalhaBanco::Danificado, TOperacaoBanco::Abertura)
                    .contains(QStringLiteral("Verificação de consistência do banco de dados")));
    EXPECT_EQ(OQueFazerFalha(TFalhaBanco::Danificado, TOperacaoBanco::Restauracao),
              QStringLiteral("Informe outra cópia de segurança."));
    EXPECT_FALSE(OQueFazerFalha(TFalhaBanco::Danificado, TOperacaoBanco::Reparo)
                     .contains(QStringLiteral("Verificação de consistência")));
    EXPECT_TRUE(OQueFazerFalha(TFalhaBanco::DiscoCheio, TOperacaoBanco::Importacao)
                    .contains(QStringLiteral("Libere espaço em disco")));
    // The catalogue is set aside whatever broke it (the repair does not
    // treat it, and the program builds a new one); a cause outside the
    // file is still mended where it is.
    for (const TFalhaBanco f : {TFalhaBanco::Outra, TFalhaBanco::Danificado, TFalhaBanco::NaoEBanco,
                                TFalhaBanco::VersaoIncompativel, TFalhaBanco::ForaDeUso}) {
        EXPECT_TRUE(
            OQueFazerFalha(f, TOperacaoBanco::Catalogo).contains(QStringLiteral("mova o arquivo Zorv.FDB")))
            << int(f);
    }
    EXPECT_EQ(OQueFazerFalha(TFalhaBanco::DiscoCheio, TOperacaoBanco::Catalogo),
              OQueFazerFalha(TFalhaBanco::DiscoCheio, TOperacaoBanco::Abertura));
}

// The engine's words when its lock folder cannot be used (a file under the
// folder's name, a folder it may not write in, a parent that is missing):
// the folder is named with what to do about it, whatever the operation,
// and the catalogue is never the one to be set aside. The same system
// errors about a database file stay the file's.
TEST(FalhaBanco, LockFolderIsNamedNeverTheFile) {
    const QString travas = fb::pastaTravas();
    ASSERT_FALSE(travas.isEmpty());
    const struct {
        QString texto;
        QList<long> codigos;
        int sistema;
        TFalhaBanco falha;
    } casos[] = {
        {QStringLiteral("operating system directive access failed\nNot a directory\n") + travas + u'/',
         {isc_sys_request},
         ENOTDIR,
         TFalhaBanco::PastaTravas},
        {QStringLiteral("operating system directive access failed\nPermission denied\n") + travas + u'/',
         {isc_sys_request},
         EACCES,
         TFalhaBanco::PastaTravas},
        {QStringLiteral("Can not access lock files directory ") + travas + QStringLiteral(".tmp.Ab12Cd"),
         {isc_lock_dir_access},
         0,
         TFalhaBanco::PastaTravas},
        {QStringLiteral("operating system directive open failed\nPermission denied\n/d/x.FDB"),
         {isc_sys_request},
         EACCES,
         TFalhaBanco::SemPermissao},
    };
    const QString catalogo = QStringLiteral("/d/Zorv.FDB");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const fb::FbError erro(c.texto, c.codigos, c.sistema, false);
        EXPECT_EQ(ClassificaFalha(erro), c.falha);
        EXPECT_EQ(ClassificaFalha(c.texto), c.falha);
        EXPECT_FALSE(FalhaImpedeContinuar(ClassificaFalha(erro)));
        if (c.falha != TFalhaBanco::PastaTravas)
            continue;
        for (const QString& texto :
             {ExplicaFalha(erro, TOperacaoBanco::Abertura), ExplicaFalha(erro, TOperacaoBanco::Catalogo),
              TServicoBancos::MensagemFalhaCatalogo(catalogo, erro)}) {
            EXPECT_TRUE(texto.contains(QStringLiteral("pasta de travas do banco de dados (") + travas + u')'))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("FIREBIRD_LOCK"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Zorv.FDB"), Qt::CaseInsensitive))
                << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(QStringLiteral(" Causa: ") + c.texto)) << texto.toStdString();
        }
    }
}

// A file found cut short cannot go on any more than a damaged one: what
// was open on it is closed.
TEST(FalhaBanco, ACutFileIsClosedLikeADamagedOne) {
    EXPECT_TRUE(FalhaImpedeContinuar(TFalhaBanco::Danificado));
    EXPECT_TRUE(FalhaImpedeContinuar(TFalhaBanco::Cortado));
}

// The codes come from the engine itself: a file that is not a database and
// a missing one, opened for real.
TEST(FalhaBanco, TheEnginesOwnFailuresAreClassified) {
    QTemporaryDir dir;
    const QString texto = dir.filePath(QStringLiteral("TEXTO.FDB"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16384, 'x'));
    }
    const struct {
        QString caminho;
        TFalhaBanco falha;
    } casos[] = {
        {texto, TFalhaBanco::NaoEBanco},
        {dir.filePath(QStringLiteral("FALTA.FDB")), TFalhaBanco::NaoEncontrado},
    };
    for (const auto& c : casos) {
        fb::Connection banco = ::zorv::test::ConexoesDeTeste::Propria();
        banco.setDatabaseName(c.caminho);
        try {
            banco.connect();
            ADD_FAILURE() << "opened " << c.caminho.toStdString();
        } catch (const fb::FbError& e) {
            EXPECT_FALSE(e.codes().isEmpty());
            EXPECT_EQ(ClassificaFalha(e), c.falha) << e.message().toStdString();
        }
    }
}

} // namespace
