/*
 * Checks the backup logic without its windows: the wording of counts, the choice of target, the
 * list of files, the writing and the removal of leftovers. A backup passes through
 * `ValidaDestino`, which completes the path into `Destino`, `PreparaArquivos`, which lists and
 * checks the files, and `Grava`, which hands them to a compressor and returns 1 for success, 0 for
 * failure or 2 for a cancelled run. Some tests set `Destino` directly and so pass over the
 * validation. A fake compressor serves where only the outcome matters, and the real one runs where
 * the disk itself must refuse the data.
 */
#include "CopiaFixture.h"
#include "support/PrincipalFixture.h"

#include <csignal>
#include <cstdio>
#include <optional>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TArquivoIni.h"
#include "persistence/ConstrutorBancos.h"
#include "shell/TCopiaSeguranca.h"
#include "shell/TRestauracaoCopia.h"
#include "support/RecordingUiHooks.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Copies the files one after another into `destino` as plain text, so the
// checks see what would be archived; stops or fails on request.
class CompactadorFalso final : public ICompactador {
public:
    // Returns 2 when cancelled, 0 on failure and 1 on success; cancelling wins if both flags are
    // set. Only the paths, joined by line breaks, are written to `destino`, not the contents of
    // the files. `recebidos` is filled before any outcome is chosen, so an empty list shows that
    // the compressor was not called.
    int Comprime(const QStringList& arquivos, const QString& destino, const Progresso& progresso) override {
        recebidos = arquivos;
        // Progress is reported before the flag is read, so a callback that calls `Cancela` still
        // stops this same run.
        if (progresso)
            progresso(0);
        if (cancelar)
            return 2;
        if (falhar) {
            m_causa = QStringLiteral("falha injetada");
            return 0;
        }
        QFile f(destino);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(arquivos.join(u'\n').toUtf8());
        return 1;
    }
    // The flag stays set for later runs until a test clears it.
    void Cancela() override { cancelar = true; }
    int Expande(const QString&, const QString&, const Progresso&) override { return 0; }
    QString Causa() const override { return m_causa; }

    QStringList recebidos;
    bool cancelar = false;
    bool falhar = false;

private:
    QString m_causa;
};

// The table pins the exact wording, including the capitals of "Cem" and "Mil". An even hundred
// reads "Cem", while 101 turns to "cento e uma", and hundreds agree in the feminine too, as in
// "novecentas".
TEST(PorExtenso, EscreveContagensNoFeminino) {
    const struct {
        int valor;
        const char* texto;
    } casos[] = {
        {0, "zero"},
        {1, "uma"},
        {2, "duas"},
        {12, "doze"},
        {10, "dez"},
        {21, "vinte e uma"},
        {100, "Cem"},
        {101, "cento e uma"},
        {110, "cento e dez"},
        {999, "novecentas e noventa e nove"},
        {1000, "uma Mil"},
        {1001, "uma Mil e uma"},
        {2345, "duas Mil e trezentas e quarenta e cinco"},
        {100000, "Cem Mil"},
        {-1, "nove Mil e novecentas e noventa e nove"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRestauracaoCopia::PorExtenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

// The first argument counts the current base and the second the archive, so (1, 12) gives "uma
// declaração" and "doze declarações". Zero takes the singular as well.
TEST(PorExtenso, ConfirmacaoUsaSingularAbaixoDeDois) {
    EXPECT_EQ(
        TRestauracaoCopia::TextoConfirmacao(1, 12),
        QStringLiteral("A base de dados atual contém uma declaração.\nAo restaurar a cópia de segurança "
                       "haverá a substituição por outra base contendo doze declarações.\n\n"
                       "Caso não deseje efetuar o procedimento clique em cancelar."));
    EXPECT_TRUE(TRestauracaoCopia::TextoConfirmacao(0, 2).startsWith(
        QStringLiteral("A base de dados atual contém zero declaração.\n")));
}

class CopiaSeguranca : public PrincipalFixture {
protected:
    // Gives the texts of all messages recorded so far, in order. The list grows over a test, so a
    // test that needs one case's messages alone clears it first.
    QStringList textos() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
    CompactadorFalso m_compactador;
};

TEST_F(CopiaSeguranca, DestinoRecusadoOuCompletado) {
    const QString pasta = QDir(m_home->path()).filePath(QStringLiteral("copias/novas"));
    // The extension is appended unless .cmp is already there in either case: "x" becomes "x.cmp",
    // "x.dbk" becomes "x.dbk.cmp" and "X.CMP" stays. A path that ends in a slash gets the default
    // name "CopSeg.cmp".
    const struct {
        QString digitado;
        QString mensagem; // empty: accepted
        QString destino;
    } casos[] = {
        {QStringLiteral("   "), QStringLiteral("O nome completo do arquivo deverá ser especificado."), {}},
        {QStringLiteral("copia.cmp"), QStringLiteral("A unidade selecionada não existe."), {}},
        {pasta + QStringLiteral("/x"), {}, pasta + QStringLiteral("/x.cmp")},
        {pasta + QStringLiteral("/x.dbk"), {}, pasta + QStringLiteral("/x.dbk.cmp")},
        {pasta + QStringLiteral("/X.CMP"), {}, pasta + QStringLiteral("/X.CMP")},
        {pasta + QStringLiteral("/"), {}, pasta + QStringLiteral("/CopSeg.cmp")},
    };
    for (const auto& c : casos) {
        hooks().messages.clear();
        TCopiaSeguranca copia(m_compactador);
        const auto r = copia.ValidaDestino(c.digitado);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(r, TCopiaSeguranca::Saida::Aceito) << c.digitado.toStdString();
            EXPECT_EQ(copia.Destino, c.destino);
            // No step of the test creates this folder, so accepting the target must have made it.
            EXPECT_TRUE(QFileInfo(pasta).isDir());
        } else {
            EXPECT_EQ(r, TCopiaSeguranca::Saida::Recusado) << c.digitado.toStdString();
            EXPECT_EQ(textos(), QStringList{c.mensagem});
        }
    }
    TCopiaSeguranca declaracao(m_compactador);
    declaracao.SetDeclaracao(QStringLiteral("123456789"), QStringLiteral("2012"));
    ASSERT_EQ(declaracao.ValidaDestino(pasta + QStringLiteral("/y")), TCopiaSeguranca::Saida::Aceito);
    EXPECT_EQ(declaracao.Destino, pasta + QStringLiteral("/y.dbk"));
}

// Message 307 first, then the folder, what to do and the file in the way.
TEST_F(CopiaSeguranca, PastaQueNaoPodeSerCriadaMostraMensagem307ComAPastaEACausa) {
    // A plain file takes the place of a parent folder, so "ocupado/sub" cannot be created whatever
    // the user's permissions are.
    const QString arquivo = QDir(m_home->path()).filePath(QStringLiteral("ocupado"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TCopiaSeguranca copia(m_compactador);
    EXPECT_EQ(copia.ValidaDestino(arquivo + QStringLiteral("/sub/x.cmp")), TCopiaSeguranca::Saida::Recusado);
    ASSERT_EQ(textos().size(), 1);
    const QString texto = textos()[0];
    // Only the start and the end of the message are compared; the advice between them may change
    // without breaking this test.
    EXPECT_TRUE(texto.startsWith(TErro::TextoMensagem(Msg::DiretorioNaoCriado) + QStringLiteral(" (pasta ") +
                                 arquivo + QStringLiteral("/sub). ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" Causa: ") + arquivo +
                               QStringLiteral(" é um arquivo, não uma pasta.")))
        << texto.toStdString();
}

TEST_F(CopiaSeguranca, CopiaExistenteSoESobrescritaComSim) {
    const QString destino = QDir(m_home->path()).filePath(QStringLiteral("c.cmp"));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antiga");
    f.close();
    // 7 is No and 6 is Yes in a Windows message box. Validation alone writes nothing, so the same
    // old file serves both rounds.
    for (const int resposta : {7, 6}) {
        hooks().answers = {resposta};
        TCopiaSeguranca copia(m_compactador);
        EXPECT_EQ(copia.ValidaDestino(destino),
                  resposta == 6 ? TCopiaSeguranca::Saida::Aceito : TCopiaSeguranca::Saida::Cancelado);
        EXPECT_TRUE(textos().contains(QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?")));
    }
}

TEST_F(CopiaSeguranca, FalhaOuCancelamentoPreservamACopiaAnterior) {
    const QString destino = QDir(m_home->path()).filePath(QStringLiteral("c.cmp"));
    for (const bool cancelar : {false, true}) {
        // The old archive is written anew in each round, so each outcome is judged against a fresh
        // "antiga".
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antiga");
        f.close();
        TCopiaSeguranca copia(m_compactador);
        ASSERT_TRUE(copia.PreparaArquivos());
        // Set directly, because `ValidaDestino` would ask whether to overwrite the existing
        // archive.
        copia.Destino = destino;
        // Both flags are set in each round because the compressor is shared: the first round
        // fails, the second is cancelled.
        m_compactador.cancelar = cancelar;
        m_compactador.falhar = !cancelar;
        EXPECT_EQ(copia.Grava({}), cancelar ? 2 : 0);
        if (!cancelar) {
            EXPECT_EQ(copia.Causa(), QStringLiteral("falha injetada"));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("antiga"));
        f.close();
        EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".tmp")));
    }
}

TEST_F(CopiaSeguranca, BancoTodoListaOCatalogoPrimeiroEGravaConfiguracoes) {
    TCopiaSeguranca copia(m_compactador);
    ASSERT_TRUE(copia.PreparaArquivos());
    // Guards the `first()` below, which must not be called on an empty list.
    ASSERT_FALSE(copia.Arquivos().isEmpty());
    // Upper-casing makes the check independent of how the file name is spelled on disk.
    EXPECT_EQ(QFileInfo(copia.Arquivos().first()).fileName().toUpper(), QStringLiteral("ZORV.FDB"));
    const QString pasta = QDir(m_home->path()).filePath(QStringLiteral("bk"));
    ASSERT_EQ(copia.ValidaDestino(pasta + QStringLiteral("/a")), TCopiaSeguranca::Saida::Aceito);
    ASSERT_EQ(copia.Grava({}), 1);
    EXPECT_EQ(m_compactador.recebidos, copia.Arquivos());
    EXPECT_EQ(copia.TextoSucesso(), QStringLiteral("Cópia de segurança efetuada com sucesso.\n\n\n"
                                                   "A cópia de segurança foi gravada em:\n") +
                                        QDir::toNativeSeparators(pasta + QStringLiteral("/a.cmp")));
    // Remembers the folder as both the default and the last one used, and the file name "a.cmp"
    // apart from them.
    copia.GravaConfiguracoes();
    const QStringView secao = TArquivoIni::SecaoCopiaSeguranca;
    EXPECT_EQ(TArquivoIni::LeString(secao, TArquivoIni::ChaveDirCsDefault, {}), pasta);
    EXPECT_EQ(TArquivoIni::LeString(secao, TArquivoIni::ChaveDirCsUltimo, {}), pasta);
    EXPECT_EQ(TArquivoIni::LeString(secao, TArquivoIni::ChaveArqCsUltimo, {}), QStringLiteral("a.cmp"));
}

// A backup never archives a declaration file that fails its check: the
// archive at the target stays as it was, the file is not written to (a
// one-declaration backup copies the status into it otherwise), and the user
// is told which file failed, which copy stays and what can help.
TEST_F(CopiaSeguranca, ArquivoDanificadoNaoEntraNaCopia) {
    inclui(kCnpjShell);
    // The databases are closed before the test reads the file and cuts it short, so that no open
    // connection still holds it or writes to it.
    TServicoBancos::EmUso().FechaBancos();
    const QString arquivo = folders::findCaseInsensitive(
        folders::dataFolder(), TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012")));
    ASSERT_FALSE(arquivo.isEmpty());
    const QByteArray original = bytesDe(arquivo);
    // The page size is read from bytes 16 and 17, low byte first. The `quint8` casts keep a byte
    // above 127 from turning negative.
    const int pagina = quint8(original[16]) | (quint8(original[17]) << 8);
    // Keeps about 60 per cent of the file, rounded down to whole pages. With 1,000,000 bytes and
    // pages of 8192, 600,000 / 8192 gives 73 pages, so 598,016 bytes remain.
    const QByteArray cortado = original.left(original.size() * 60 / 100 / pagina * pagina);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(cortado), cortado.size());
    }
    for (const bool umaDeclaracao : {false, true}) {
        SCOPED_TRACE(umaDeclaracao ? "uma declaração" : "banco todo");
        const QString destino =
            QDir(m_home->path()).filePath(umaDeclaracao ? QStringLiteral("c.dbk") : QStringLiteral("c.cmp"));
        {
            QFile f(destino);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("antiga");
        }
        // The compressor outlives the rounds, so its list is emptied here; otherwise an earlier
        // call could hide or fake the one being looked for.
        m_compactador.recebidos.clear();
        TCopiaSeguranca copia(m_compactador);
        // The first 12 digits are the CNPJ without its two check digits.
        if (umaDeclaracao)
            copia.SetDeclaracao(kCnpjShell.left(12), QStringLiteral("2012"));
        EXPECT_FALSE(copia.PreparaArquivos());
        copia.Destino = destino;
        // `Grava` is called even though the preparation failed, because it must refuse by itself
        // and leave the old archive alone.
        EXPECT_EQ(copia.Grava({}), 0);
        EXPECT_TRUE(m_compactador.recebidos.isEmpty());
        EXPECT_EQ(bytesDe(destino), QByteArray("antiga"));
        EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".tmp")));
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure output.
        EXPECT_TRUE(bytesDe(arquivo) == cortado) << "the damaged file was written to";
        const QString texto = copia.Causa();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A cópia de segurança não foi gravada")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(arquivo))) << texto.toStdString();
        // The moment of the earlier copy varies from run to run, so the text is checked only up to
        // "gravada em".
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(destino) + QStringLiteral(", gravada em ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Restaure a última cópia de segurança ou importe os dados "
                                                  "novamente.")))
            << texto.toStdString();
    }
}

// The process may write files up to `limite` bytes while it lives: a write
// failure of the target without mounting a small disk.
class LimiteDeArquivo {
public:
    // Lowers only the soft limit and keeps the hard one, so the old value can be put back without
    // privileges. The limit counts for the whole process.
    explicit LimiteDeArquivo(rlim_t limite) {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        // Passing the limit raises SIGXFSZ, whose default action ends the process. With the signal
        // ignored, the write returns an error that the program can report.
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit novo{limite, m_antes.rlim_max};
        m_ok = ::setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    // The limit is lifted before the signal handler returns, so at no moment can a write meet the
    // low limit with the default action in force.
    ~LimiteDeArquivo() {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
    bool m_ok = false;
};

// A backup its target cannot hold says in Portuguese what happened and what
// to do, and leaves the earlier archive as it was and nothing else.
TEST_F(CopiaSeguranca, DestinoSemEspacoMantemACopiaAnteriorEDizOQueFazer) {
    inclui(QStringLiteral("11144477735"));
    TServicoBancos::EmUso().FechaBancos();
    const struct {
        const char* caso;
        bool discoPequeno; // else a file size limit makes the writes fail
        // %1 stands for the target folder, filled in just before the comparison.
        QString causa;
    } casos[] = {
        {"limite de tamanho", false,
         QStringLiteral(
             "Não foi possível gravar a cópia de segurança na pasta %1: o arquivo excede o tamanho "
             "que o disco admite. Informe outra pasta e tente novamente.")},
        {"disco cheio", true,
         QStringLiteral("Não há espaço livre suficiente na pasta %1 para gravar a cópia de segurança. Libere "
                        "espaço no disco ou informe outra pasta e tente novamente.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString pasta = QDir(m_home->path()).filePath(QString::fromLatin1(c.caso).replace(u' ', u'_'));
        // Declared before the copy and the files of this round, so it is destroyed after them and
        // the disk is still there for the checks.
        std::optional<DiscoPequeno> disco;
        if (c.discoPequeno) {
            disco.emplace(pasta);
            if (!disco->ok()) {
                std::printf(
                    "[ AVISO    ] sem permissão para montar um disco pequeno: caso \"%s\" não rodou\n",
                    c.caso);
                // Without the right to mount a disk the case is announced and left out, not
                // counted as a failure.
                continue;
            }
        }
        QDir().mkpath(pasta);
        const QString destino = QDir(pasta).filePath(QStringLiteral("c.cmp"));
        {
            QFile f(destino);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antiga");
        }
        // The real compressor is used, since the error has to come from actual writes.
        TCopiaSeguranca copia(CompactadorPadrao());
        ASSERT_TRUE(copia.PreparaArquivos()) << copia.Causa().toStdString();
        copia.Destino = destino;
        int resultado = -1;
        {
            std::optional<LimiteDeArquivo> limite;
            if (!c.discoPequeno) {
                // 4096 bytes hold the word "antiga" but not the new archive. The limit starts
                // after `PreparaArquivos` and ends with this block, so only `Grava` runs under it.
                limite.emplace(4096);
                ASSERT_TRUE(limite->ok());
            }
            resultado = copia.Grava({});
        }
        EXPECT_EQ(resultado, 0);
        EXPECT_EQ(copia.Causa(), c.causa.arg(QDir::toNativeSeparators(pasta)));
        // Hidden and system files are listed too, so a temporary file under any such name would
        // show up.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"c.cmp"});
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("antiga"));
    }
}

// What a killed backup left beside its archive goes: at the next backup to the
// same archive, and at start-up in the folders the settings remember as well
// as the program's own. Other files stay.
TEST_F(CopiaSeguranca, SobrasDeCopiaMortaRemovidasNaPastaUsada) {
    // Creates the folder if needed and puts a one-byte file in it. A failed ASSERT leaves only the
    // lambda, not the test.
    const auto grava = [](const QString& caminho) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    // These two belong to the target "c.cmp": its temporary file and a second one with a random
    // ending.
    const QStringList sobras = {QStringLiteral("c.cmp.tmp"), QStringLiteral("c.cmp.tmp.tmp.Ab12Cd")};
    // These stay at a backup to "c.cmp": the archive itself, a leftover of another archive, and a
    // name that resembles a leftover but has a different ending.
    const QStringList alheios = {QStringLiteral("c.cmp"), QStringLiteral("d.cmp.tmp.tmp.Ab12Cd"),
                                 QStringLiteral("c.cmp.tmp.velho")};

    const QString usada = QDir(m_home->path()).filePath(QStringLiteral("usada"));
    for (const QString& nome : sobras + alheios)
        grava(QDir(usada).filePath(nome));
    TCopiaSeguranca copia(m_compactador);
    ASSERT_TRUE(copia.PreparaArquivos());
    copia.Destino = QDir(usada).filePath(QStringLiteral("c.cmp"));
    ASSERT_EQ(copia.Grava({}), 1);
    QStringList esperados = alheios;
    // `entryList` returns the names sorted, so the expected list is sorted to match.
    esperados.sort();
    EXPECT_EQ(QDir(usada).entryList(QDir::Files, QDir::Name), esperados);

    const QString lembrada = QDir(m_home->path()).filePath(QStringLiteral("lembrada"));
    const QString ultima = QDir(m_home->path()).filePath(QStringLiteral("ultima"));
    {
        TArquivoIni ini = TArquivoIni::Programa();
        ini.GravaTexto(TArquivoIni::SecaoCopiaSeguranca, TArquivoIni::ChaveDirCsDefault, lembrada);
        // One folder is stored with a trailing slash and the other without, so both spellings must
        // lead to the clean-up.
        ini.GravaTexto(TArquivoIni::SecaoCopiaSeguranca, TArquivoIni::ChaveDirCsUltimo, ultima + u'/');
        ASSERT_TRUE(ini.Salva());
    }
    for (const QString& pasta : {lembrada, ultima, folders::backupFolder()})
        for (const QString& nome : sobras + alheios)
            grava(QDir(pasta).filePath(nome));
    TServicoBancos::EmUso().FechaBancos();
    QString motivo;
    // This start-up step also clears the leftovers, in both remembered folders and in the
    // program's own backup folder.
    ASSERT_TRUE(ConstrutorBancos().constroiFaltantes(motivo)) << motivo.toStdString();
    // At start-up no backup runs: every archive's leftovers go.
    for (const QString& pasta : {lembrada, ultima, folders::backupFolder()})
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("c.cmp"), QStringLiteral("c.cmp.tmp.velho")}))
            << pasta.toStdString();
}

} // namespace
