// The import's working copy: refused without room, discarded on a failed
// replacement, and never left behind.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/ConexoesDeTeste.h"
#include "ImportacaoHarness.h"
#include "import/stores/TCopiaTrabalho.h"
#include "model/TZorvItem.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TServicoBancos.h"

namespace {

// Whether the open file `fd` is named with that ending.
bool arquivoTerminaEm(int fd, const char* fim) {
    char alvo[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t t = ::readlink(link.constData(), alvo, sizeof alvo - 1);
    return t > 0 && QByteArray(alvo, int(t)).endsWith(fim);
}

} // namespace

// Writes of the engine into a working copy fail as on a full disk while this
// is set (the engine is in this process; the test executable exports the
// function, so it comes before the C library's).
std::atomic<bool> g_discoCheio{false};
// Writes of the pending catalogue row (the program's own, linked in) the same.
std::atomic<bool> g_catalogoCheio{false};

extern "C" ssize_t pwrite64(int fd, const void* dados, size_t n, off64_t posicao) {
    using Real = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pwrite64"));
    if (g_discoCheio.load() && arquivoTerminaEm(fd, ".importacao")) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, dados, n, posicao);
}

extern "C" ssize_t write(int fd, const void* dados, size_t n) {
    using Real = ssize_t (*)(int, const void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
    if (g_catalogoCheio.load() && arquivoTerminaEm(fd, ".catalogo")) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, dados, n);
}

namespace zorv {
namespace {

const char* const kArquivo = "ZORV|2013|2012|N||7C2DE7J|\r\n"
                             "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                             "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                             "IDREC|0561|\r\n"
                             "BPFDEC|01234567890|JOAO PEDRO||\r\n"
                             "RTRT|100000|||||||||||||\r\n"
                             "FIMZORV|\r\n";

class CopiaTrabalhoImportacao : public test::ImportacaoFixture {
protected:
    void TearDown() override {
        TCopiaTrabalho::SetEspacoLivre({});
        TCopiaTrabalho::SetAoAvancar({});
        test::ImportacaoFixture::TearDown();
    }
    QString escreveArquivo() {
        QFile f(caminho(QStringLiteral("a.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kArquivo);
        return f.fileName();
    }
    QStringList copias() const {
        return QDir(m_dados).entryList({QStringLiteral("*.") + TCopiaTrabalho::Sufixo()}, QDir::Files);
    }
    QStringList erros() const {
        QStringList textos;
        for (const auto& m : test::hooks().messages)
            textos.append(m.text);
        return textos;
    }
    // A run that did not complete: the declaration is open again as after
    // any import (which writes its header), holds none of the file, and no
    // copy is left.
    void esperaNadaImportado(const TArquivoDados& estado, const QString& banco) {
        EXPECT_FALSE(estado.Concluido);
        EXPECT_TRUE(estado.Cancelado);
        EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 0);
        EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from BENEFICIARIOS")).toLongLong(), 0);
        EXPECT_TRUE(copias().isEmpty());
    }
};

// Without room for a second copy of the declaration the import stores
// nothing, says why with the folder and the room it needs, and ends as
// interrupted; the declaration is not touched.
TEST_F(CopiaTrabalhoImportacao, WithoutRoomForTheCopyNothingIsImportedAndTheUserIsTold) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const qint64 tamanho = QFileInfo(banco).size();
    QString pastaPerguntada;
    TCopiaTrabalho::SetEspacoLivre([&](const QString& pasta) {
        pastaPerguntada = pasta;
        return tamanho - 1;
    });
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(escreveArquivo(), estado));

    EXPECT_EQ(QDir(pastaPerguntada), QDir(m_dados));
    const QString texto = erros().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Não há espaço livre suficiente na pasta ") +
                               QDir::toNativeSeparators(m_dados)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("%1 MB livres").arg((tamanho + (1 << 20) - 1) >> 20)))
        << texto.toStdString();
    esperaNadaImportado(estado, banco);
}

// Exactly the room needed is enough.
TEST_F(CopiaTrabalhoImportacao, RoomForExactlyOneCopyIsEnough) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const qint64 tamanho = QFileInfo(banco).size();
    TCopiaTrabalho::SetEspacoLivre([&](const QString&) { return tamanho; });
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(escreveArquivo(), estado));
    EXPECT_TRUE(estado.Concluido);
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 1);
}

// A replacement that fails is reported as a failure: the copy is removed,
// the declaration is as it was, and the run does not end as completed.
TEST_F(CopiaTrabalhoImportacao, AFailedReplacementLeavesTheDeclarationAndReportsFailure) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    TCopiaTrabalho::SetAoAvancar([&](TCopiaTrabalho::Etapa etapa) {
        // The copy disappears before its rename.
        if (etapa == TCopiaTrabalho::Etapa::CopiaFechada)
            for (const QString& c : copias())
                QFile::remove(QDir(m_dados).filePath(c));
    });
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(escreveArquivo(), estado));

    const QString texto = erros().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível concluir a importação; a declaração não foi "
                                              "alterada.")))
        << texto.toStdString();
    esperaNadaImportado(estado, banco);
}

// A procedure the declaration lacks, first needed by a line in mid-run,
// ends the import as any contained failure: the engine's message, the
// declaration as it was, the copy gone, the program still running.
TEST_F(CopiaTrabalhoImportacao, AMissingProcedureFirstNeededMidRunEndsTheImportUnchanged) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    {
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        ASSERT_TRUE(importa(escreveArquivo(), estado));
        ASSERT_TRUE(estado.Concluido);
        TServicoImportacao::EmUso().Libera();
    }
    const QString rendimento = QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS");
    const QString antes = valor(banco, rendimento).toString();
    // The declaration holds an item now: the next one is looked up by the procedure.
    TServicoBancos::EmUso().FechaBancos();
    test::executaComandos(banco, {QStringLiteral("DROP PROCEDURE INCLUI_ATU_ZORV_ITEM")});
    QByteArray conteudo(kArquivo);
    conteudo.replace("RTRT|100000|", "RTRT|200000|");
    QFile f(caminho(QStringLiteral("outro.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    estado.DecideAcao = [](TZorvItem&, TZorvItem& importado, TZorvItem&, TAcaoConflito&) {
        importado.Acao = 3;
    };
    ASSERT_TRUE(importa(f.fileName(), estado));

    EXPECT_TRUE(m_fins.isEmpty()) << "the program would have ended";
    const QString texto = erros().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível concluir a importação; a declaração não foi "
                                              "alterada. Mensagem retornada: Procedimento "
                                              "INCLUI_ATU_ZORV_ITEM não existe")))
        << texto.toStdString();
    EXPECT_FALSE(estado.Concluido);
    EXPECT_TRUE(estado.Cancelado);
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 1);
    EXPECT_EQ(valor(banco, rendimento).toString(), antes);
    estado.DecideAcao = nullptr;
}

// The disk fills while the working copy grows: the user is told of the
// folder without room, the copy goes, declaration and catalogue are as they
// were, and the program goes on (a later import completes). The engine's
// failure alone says so when the room is back by the time it is looked at
// (the discarded copy gave it back).
TEST_F(CopiaTrabalhoImportacao, AFullDiskDuringTheImportIsToldAndTheProgramGoesOn) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = caminho(QStringLiteral("cheio.txt"));
    test::GeraArquivoBeneficiarios(arquivo, 1000);
    for (const bool espacoVisivel : {true, false}) {
        SCOPED_TRACE(espacoVisivel ? "full disk seen" : "room given back");
        TCopiaTrabalho::SetEspacoLivre([espacoVisivel](const QString&) {
            return g_discoCheio && espacoVisivel ? qint64(4096) : qint64(1) << 40;
        });
        TServicoImportacao::EmUso().Libera();
        test::hooks().reset();
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        int situacoes = 0;
        test::ProgressoGravado progresso;
        // Lines are stored in the copy by the second line number shown.
        progresso.aoSituar = [&](const QString&) {
            if (++situacoes == 2)
                g_discoCheio = true;
        };
        const bool importou = importa(arquivo, estado, {}, &progresso);
        g_discoCheio = false;
        ASSERT_TRUE(importou);
        ASSERT_GE(situacoes, 2);

        EXPECT_TRUE(m_fins.isEmpty()) << "the program would have ended";
        const QString texto = erros().join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Não há espaço livre suficiente na pasta ") +
                                   QDir::toNativeSeparators(m_dados) +
                                   QStringLiteral(" para concluir a importação")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("savepoint"))) << texto.toStdString();
        EXPECT_FALSE(estado.Concluido);
        EXPECT_TRUE(copias().isEmpty()) << copias().join(u' ').toStdString();
        EXPECT_TRUE(QDir(m_dados).entryList({QStringLiteral("*.catalogo")}, QDir::Files).isEmpty());
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
        // The declaration holds nothing of the file (it is open again, as after any import).
        EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 0);
        EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from BENEFICIARIOS")).toLongLong(), 0);
    }

    TServicoImportacao::EmUso().Libera();
    test::hooks().reset();
    TArquivoDados& outra = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(outra.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(arquivo, outra));
    EXPECT_TRUE(outra.Concluido) << erros().join(u'\n').toStdString();
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 1000);
}

// The disk fills as the catalogue row is put on disk beside the copy, the
// last write before the replacement: the import's full-disk message, not the
// system's words, and declaration, catalogue and folder as they were.
TEST_F(CopiaTrabalhoImportacao, AFullDiskAtTheCatalogueRowIsToldAsAFullDisk) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString catalogo = caminho(ConstrutorBancos::NomeCatalogo);
    const QString linhasCatalogo = QStringLiteral("select * from ZORVS");
    const QStringList catalogoAntes = test::conteudo(catalogo, linhasCatalogo);
    const QString arquivo = escreveArquivo();
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    const QStringList pastaAntes = QDir(m_dados).entryList(QDir::Files);
    g_catalogoCheio = true;
    const bool importou = importa(arquivo, estado);
    g_catalogoCheio = false;
    ASSERT_TRUE(importou);

    const QString texto = erros().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Não há espaço livre suficiente na pasta ") +
                               QDir::toNativeSeparators(m_dados) +
                               QStringLiteral(" para concluir a importação; a declaração não foi alterada. "
                                              "Libere espaço em disco")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral(".catalogo"))) << texto.toStdString();
    EXPECT_TRUE(m_fins.isEmpty()) << "the program would have ended";
    esperaNadaImportado(estado, banco);
    EXPECT_EQ(QDir(m_dados).entryList(QDir::Files), pastaAntes);
    EXPECT_EQ(test::conteudo(catalogo, linhasCatalogo), catalogoAntes);
}

// A completed import leaves no copy and a file that keeps forced writes; a
// second import whose question read the old file on the shared connection
// leaves that connection on the new file, not on the replaced one.
TEST_F(CopiaTrabalhoImportacao, ACompletedImportReplacesTheDeclarationAndReopensIt) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = escreveArquivo();
    {
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        ASSERT_TRUE(importa(arquivo, estado));
        EXPECT_TRUE(estado.Concluido);
        TServicoImportacao::EmUso().Libera();
    }
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(valor(banco, QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")).toInt(), 1);
    // Every index of the new declaration is in use.
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_INACTIVE = 1"))
                  .toLongLong(),
              0);
    EXPECT_EQ(
        valor(banco, QStringLiteral("select count(*) from BENEFICIARIOS where NM_NM_EMPR = 'JOAO PEDRO'"))
            .toLongLong(),
        1);

    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    qint64 guardado = -1;
    estado.DecideAcao = [&](TZorvItem& atual, TZorvItem& importado, TZorvItem&, TAcaoConflito&) {
        guardado = atual.GetTributaveis().GetRendimento(1).GetValor();
        importado.Acao = 3;
    };
    ASSERT_TRUE(importa(arquivo, estado));
    EXPECT_TRUE(estado.Concluido);
    EXPECT_EQ(guardado, 10000000);
    EXPECT_TRUE(copias().isEmpty());
    fb::Connection* compartilhada = ::zorv::test::ConexoesDeTeste::BancoDeclaracao();
    ASSERT_NE(compartilhada, nullptr);
    ASSERT_TRUE(compartilhada->connected());
    EXPECT_EQ(QFileInfo(compartilhada->databaseName()), QFileInfo(banco));
    fb::Transaction t(compartilhada);
    fb::Query q(&t);
    q.setSql(QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asMoney(), 20000000);
    q.close();
    t.commit();
}

} // namespace
} // namespace zorv
