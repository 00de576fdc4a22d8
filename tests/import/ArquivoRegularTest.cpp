// Every reader of a file the user names for an import refuses, at once and
// with a message, a named pipe, a folder or a device under that name.

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "EstadoLeituraFake.h"
#include "import/TArquivoA.h"
#include "model/TArquivoTexto.h"
#include "model/Util.h"
#include "platform/compressao/TCompressao.h"
#include "platform/files/ArquivoRegular.h"
#include "support/RecordingUiHooks.h"
#include "support/VigiaPipe.h"

namespace zorv {
namespace {

struct Leitor {
    const char* nome;
    // False when the file was not read; whether the reader tells the user itself.
    std::function<bool(const QString&)> le;
    bool avisa;
};

const Leitor kLeitores[] = {
    {"analysis and import reader",
     [](const QString& nome) {
         test::EstadoLeituraFake estado;
         TArquivoA arquivo(&estado);
         const bool aberto = arquivo.Abre(nome);
         EXPECT_TRUE(estado.gauges.isEmpty()) << "nothing to measure";
         return aberto;
     },
     true},
    // The import wizard's layout recognition, run at every change of the name.
    {"first line", [](const QString& nome) { return !TArquivoA::PrimeiraLinha(nome).isEmpty(); }, false},
    // The earlier-year wizard's pages and the file page's check.
    {"text file",
     [](const QString& nome) {
         TArquivoTexto arquivo;
         return AbreArquivoTexto(arquivo, nome);
     },
     true},
    // The statement import's count of records.
    {"typed file",
     [](const QString& nome) {
         QFile arquivo;
         return AbreArquivoTipado(arquivo, nome, 1, 0);
     },
     true},
    // A declaration recorded by an earlier edition.
    {"recorded declaration",
     [](const QString& nome) {
         QTemporaryDir pasta;
         compressao::TCompressao compressao;
         const bool lido = compressao.DescomprimirZorv(nome, pasta.path()) == compressao::Concluido;
         EXPECT_EQ(compressao.Causa(), regular::Recusa(nome, regular::TipoDe(nome)));
         return lido;
     },
     false},
};

TEST(ArquivoRegular, APipeAFolderAndADeviceAreRefusedWithoutWaitingOrRetrying) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("declaracao.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader that waited on the pipe fails here instead of hanging the suite.
    test::VigiaPipe vigia(QFile::encodeName(pipe));
    const struct {
        QString nome;
        regular::Tipo tipo;
    } casos[] = {
        {pipe, regular::Tipo::Pipe},
        {dir.path(), regular::Tipo::Pasta},
        {QStringLiteral("/dev/null"), regular::Tipo::Dispositivo},
    };
    for (const auto& c : casos) {
        ASSERT_EQ(regular::TipoDe(c.nome), c.tipo) << c.nome.toStdString();
        for (const Leitor& l : kLeitores) {
            SCOPED_TRACE(std::string(l.nome) + " " + c.nome.toStdString());
            test::hooks().reset();
            // Asked to try again, the user would say yes for ever.
            test::hooks().boolAnswers = QList<bool>(5, true);
            EXPECT_FALSE(l.le(c.nome));
            EXPECT_TRUE(test::hooks().retries.isEmpty());
            if (l.avisa) {
                ASSERT_EQ(test::hooks().messages.size(), 1);
                EXPECT_EQ(test::hooks().messages[0].text, regular::Recusa(c.nome, c.tipo));
            } else {
                EXPECT_TRUE(test::hooks().messages.isEmpty());
            }
        }
    }
    EXPECT_FALSE(vigia.Disparou()) << "a reader waited for a writer on the pipe";
    test::hooks().reset();
}

// The refusal says what the name is and what to do.
TEST(ArquivoRegular, TheRefusalSaysWhatTheNameIsAndWhatToDo) {
    const struct {
        regular::Tipo tipo;
        const char* oQue;
    } casos[] = {
        {regular::Tipo::Pipe, "pipe nomeado"},
        {regular::Tipo::Pasta, "uma pasta"},
        {regular::Tipo::Dispositivo, "um dispositivo"},
        {regular::Tipo::Outro, "não é de um arquivo comum"},
    };
    for (const auto& c : casos) {
        const QString texto = regular::Recusa(QStringLiteral("/x/a.txt"), c.tipo);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível abrir o arquivo /x/a.txt. ")));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.oQue))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("Escolha um arquivo comum, gravado em disco, e tente "
                                                  "novamente.")));
    }
    EXPECT_TRUE(regular::Recusa(QStringLiteral("a"), regular::Tipo::Regular).isEmpty());
    EXPECT_TRUE(regular::Recusa(QStringLiteral("a"), regular::Tipo::Inexistente).isEmpty());
}

} // namespace
} // namespace zorv
