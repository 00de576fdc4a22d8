/*
 * Runs the automatic backup through its window against throwaway databases, then checks the
 * archive on disk, the remembered backup folder and the messages shown. The fixture sets up a
 * temporary home, the database services and recording hooks; inclui writes declaration files and
 * executa makes one run, with an optional key press during the compression. The cancellation and
 * damage tests first make a good archive, then compare it byte by byte after a second run that
 * must not replace it. They also set the remembered folder to "outra" between the runs, so that a
 * run which stores its own folder is noticed.
 */
#include "shell/ui/TFormCopSegAuto.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include "model/TServicosModelo.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "platform/hooks/UiHooks.h"
#include "support/ArquivosDeTeste.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "support/TempHome.h"

using namespace zorv;
using namespace zorv::test;

namespace local_TFormCopSegAutoTest {

// Only the opening of the message for Falhou: the cause and the advice follow it, so it is matched
// with startsWith. A run that ends in Recusada opens with another sentence.
const QString kFalhou = QStringLiteral("A cópia de segurança automática falhou.");

// The recording hooks, with a key pressed in the window at the first pump of
// the compression (the one after the window is shown comes before it).
class HooksComTecla : public HooksRepassados {
public:
    // Empty means that no key is pressed. It serves one press per assignment, since pumpEvents
    // empties it when it fires.
    std::function<void()> aoBombear;
    int m_bombeadas = 0;
    void pumpEvents() override {
        hooks().pumpEvents();
        // The count only moves while a callback is set: the first pump makes it 1 and does
        // nothing, the second makes it 2 and fires. The exchange empties the member before the
        // call, so a pump made from inside the callback cannot fire it again.
        if (aoBombear && ++m_bombeadas == 2)
            std::exchange(aoBombear, {})();
    }
};

class CopiaAutomatica : public ::testing::Test {
protected:
    // Can run more than once on the same fixture object, because the tests with tables of cases
    // call TearDown and SetUp themselves. The data folder is asked for last, once the temporary
    // home is in place.
    void SetUp() override {
        // Keep the returned value: restauraBancos needs it in TearDown to put the earlier state
        // back.
        m_fimAnterior = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        hooks().reset();
        installUiHooks(&m_hooks);
        m_home = std::make_unique<TempHome>();
        copiaBancosFaltantes(DiretorioDados());
    }
    // The declarations are cleared while the services are still in use, and the home goes last,
    // after everything that may hold files in it.
    void TearDown() override {
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        // The shared recording hooks take over again because m_hooks is destroyed with the
        // fixture.
        installUiHooks(&hooks());
        m_home.reset();
    }
    // Adds to the catalogue that is already there, so a second call in one test extends the first:
    // two declarations and then one more leave three.
    void inclui(const QStringList& nis) {
        {
            // The inner block ends the collection's life before the databases are closed below.
            TColecaoZorv zorvs;
            for (const QString& ni : nis)
                zorvs.Inclui(m_declaracoes.Nova(ni));
        }
        // Closing the databases lets the tests read, delete and overwrite the declaration files
        // directly.
        TServicoBancos::EmUso().FechaBancos();
    }
    QString dados(const QString& nome) const { return QDir(DiretorioDados()).filePath(nome); }
    // The number goes in whole, check digits included: "12345678909" gives
    // ZORV2013123456789092012.FDB.
    static QString arquivoDe(const QString& ni) {
        return QStringLiteral("ZORV2013") + ni + QStringLiteral("2012.FDB");
    }

    // Makes one run in a window of its own and returns its result. The key callback receives that
    // window, which exists only during this call.
    TCopiaAutomatica::Resultado executa(std::function<void(TFormCopSegAuto&)> tecla = {}) {
        TFormCopSegAuto janela;
        // A press left over from a run that never compressed must not fire later.
        m_hooks.m_bombeadas = 0;
        // An empty tecla has to give an empty callback. Wrapped in the lambda it would look set,
        // and calling it would throw std::bad_function_call. The lambda holds janela and tecla by
        // reference, so it is valid only until this function returns.
        m_hooks.aoBombear = tecla ? std::function<void()>([&] { tecla(janela); }) : std::function<void()>();
        return janela.Executa();
    }

    HooksComTecla m_hooks;
    QList<int> m_fins;
    std::unique_ptr<TempHome> m_home;
    DeclaracoesDeTeste m_declaracoes;
    TFabricaColecoesBanco m_fabrica;
    // Optional so that SetUp and TearDown decide when the services are in use. It is given the
    // address of m_fabrica, which is declared earlier and so is destroyed later.
    std::optional<TUsoServicos> m_usoServicos;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace local_TFormCopSegAutoTest
using namespace local_TFormCopSegAutoTest;

// The second run has one more declaration than the first, so the archive must be the newer one:
// the catalogue plus three declarations, four members in all.
TEST_F(CopiaAutomatica, DuasSaidasDeixamUmArquivoOMaisNovoComTudoEmOrdem) {
    inclui({"12345678909", "11222333000181"});
    ASSERT_EQ(executa(), TCopiaAutomatica::Resultado::Gravada);
    inclui({"52998224725"});
    ASSERT_EQ(executa(), TCopiaAutomatica::Resultado::Gravada);

    // The exact listing proves that the second run replaced the archive and left neither a
    // numbered copy nor a temporary file beside it.
    EXPECT_EQ(QDir(folders::backupFolder()).entryList(QDir::Files), QStringList{"copsegauto.cmp"});
    const auto lidos = membrosArquivo(TCopiaAutomatica::Arquivo());
    QStringList nomes;
    for (const auto& [nome, bytes] : lidos) {
        nomes << nome;
        // Each member is compared with the live file of the same name, found whatever the case of
        // its letters on disk.
        EXPECT_EQ(bytes, bytesDe(folders::findCaseInsensitive(DiretorioDados(), nome))) << nome.toStdString();
    }
    ASSERT_EQ(nomes.size(), 4);
    EXPECT_EQ(nomes[0].toUpper(), QStringLiteral("ZORV.FDB"));
    // Drops the catalogue, which comes first. 52998224725 was added last yet is expected before
    // the company 11222333000181, so the order is not that of inclusion.
    QStringList declaracoes = nomes.mid(1);
    // The catalogue's order: people before companies, then by number.
    EXPECT_EQ(declaracoes,
              (QStringList{arquivoDe("12345678909"), arquivoDe("52998224725"), arquivoDe("11222333000181")}));
    // A successful run stores the backup folder as the user's default, with the platform's
    // separators.
    EXPECT_EQ(TConfiguracaoUsuario().DirCsDefault(), QDir::toNativeSeparators(folders::backupFolder()));
    EXPECT_TRUE(hooks().messages.isEmpty());
    EXPECT_GT(hooks().pumps, 0);
}

TEST_F(CopiaAutomatica, FalhaOuCancelamentoGuardamOArquivoAnterior) {
    struct Caso {
        const char* nome;
        bool apagaDeclaracao;
        int tecla; // 0: none
        TCopiaAutomatica::Resultado esperado;
    };
    for (const Caso& caso : {Caso{"missing declaration file", true, 0, TCopiaAutomatica::Resultado::Falhou},
                             Caso{"Enter", false, Qt::Key_Return, TCopiaAutomatica::Resultado::Cancelada},
                             Caso{"Esc", false, Qt::Key_Escape, TCopiaAutomatica::Resultado::Cancelada},
                             Caso{"Space", false, Qt::Key_Space, TCopiaAutomatica::Resultado::Cancelada}}) {
        SCOPED_TRACE(caso.nome);
        // Starts each case from empty folders and hooks. On the first pass this undoes the SetUp
        // that the framework has already run.
        TearDown();
        SetUp();
        inclui({"12345678909", "11222333000181"});
        ASSERT_EQ(executa(), TCopiaAutomatica::Resultado::Gravada);
        const QByteArray anterior = bytesDe(TCopiaAutomatica::Arquivo());
        // The good run has just stored the real folder. This marker replaces it, so a failed or
        // cancelled run that stores the folder again would show.
        TConfiguracaoUsuario().SetDirCsDefault(QStringLiteral("outra"));
        // The file goes but the catalogue still lists it, which is what makes the run fail.
        if (caso.apagaDeclaracao) {
            ASSERT_TRUE(QFile::remove(dados(arquivoDe("12345678909"))));
        }
        hooks().reset();
        // The callback is set for every case, but with tecla 0 it does nothing, so the missing
        // file alone decides that result.
        const auto resultado = executa([&](TFormCopSegAuto& janela) {
            if (caso.tecla) {
                salvaTela(&janela, QStringLiteral("copia_automatica"));
                QKeyEvent tecla(QEvent::KeyPress, caso.tecla, Qt::NoModifier);
                // sendEvent delivers the key at once, so the window has handled it before the
                // compression goes on.
                QApplication::sendEvent(&janela, &tecla);
            }
        });
        EXPECT_EQ(resultado, caso.esperado);
        EXPECT_EQ(bytesDe(TCopiaAutomatica::Arquivo()), anterior);
        EXPECT_FALSE(QFile::exists(TCopiaAutomatica::Arquivo() + ".tmp"));
        EXPECT_EQ(TConfiguracaoUsuario().DirCsDefault(), QStringLiteral("outra"));
        // A cancellation is silent, while a failure gives one message. The assertion also protects
        // the access to messages[0] below.
        ASSERT_EQ(hooks().messages.size(), caso.apagaDeclaracao ? 1 : 0);
        if (caso.apagaDeclaracao) {
            // Why, the archive kept and when, and what to do.
            const QString texto = hooks().messages[0].text;
            EXPECT_TRUE(texto.startsWith(kFalhou)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(
                QStringLiteral("Causa: O arquivo %1 não foi encontrado.").arg(arquivoDe("12345678909"))))
                << texto.toStdString();
            // The time in the message must be the archive's own modification time, which still
            // belongs to the first run because the file was not rewritten.
            EXPECT_TRUE(texto.contains(QStringLiteral("%1, gravada em %2, foi mantida como estava")
                                           .arg(QDir::toNativeSeparators(TCopiaAutomatica::Arquivo()),
                                                QFileInfo(TCopiaAutomatica::Arquivo())
                                                    .lastModified()
                                                    .toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")))))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("restaure a última cópia de segurança")))
                << texto.toStdString();
        }
    }
}

// A declaration file that fails its check never goes into the archive: the
// earlier archive stays as it was, and the user is told which file failed,
// which copy still holds it whole and what can help with that damage.
TEST_F(CopiaAutomatica, ArquivoDanificadoNaoTomaOLugarDaCopiaBoa) {
    const QString restaure =
        QStringLiteral("Restaure a última cópia de segurança ou importe os dados novamente.");
    // Reads the page size from bytes 16 and 17 of the file, low byte first: 00 10 gives 0x1000, or
    // 4096. The casts to quint8 keep a byte of 0x80 or more from turning negative.
    const auto pagina = [](const QByteArray& d) { return int(quint8(d[16]) | (quint8(d[17]) << 8)); };
    const struct {
        const char* nome;
        // Takes the bytes by value and returns the damaged ones. "cortado" keeps 60 per cent
        // rounded down to whole pages: 101 pages of 4096 bytes are 413696 bytes, 60 per cent is
        // 248217, and 60 full pages remain.
        std::function<QByteArray(QByteArray)> dano;
        QString oQueFazer;
    } casos[] = {
        {"cortado", [&](QByteArray d) { return d.left(d.size() * 60 / 100 / pagina(d) * pagina(d)); },
         restaure},
        {"vazio", [](QByteArray) { return QByteArray(); }, restaure},
        {"cabeçalho", [](QByteArray d) { return d.replace(0, 64, QByteArray(64, 'x')); }, restaure},
        // A data page of a table of its own, every bit turned.
        {"página de dados",
         [&](QByteArray d) {
             const int p = pagina(d);
             // Begins at page 1 to leave the header page intact, and the bound accepts only pages
             // that lie wholly inside the file.
             for (qint64 i = 1; (i + 1) * p <= d.size(); ++i) {
                 char* pg = d.data() + i * p;
                 // Byte 0 must be 5 and the number in bytes 20 and 21, low byte first, at least
                 // 128: 80 00 gives 128 and qualifies, 7F 00 gives 127 and does not.
                 if (quint8(pg[0]) == 5 && (quint8(pg[20]) | (quint8(pg[21]) << 8)) >= 128) {
                     for (int k = 0; k < p; ++k)
                         pg[k] = char(~pg[k]);
                     // One damaged page is enough. If none qualifies the bytes come back
                     // unchanged, and the ASSERT_NE in the loop stops the test.
                     break;
                 }
             }
             return d;
         },
         QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\".")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        inclui({"12345678909", "11222333000181"});
        ASSERT_EQ(executa(), TCopiaAutomatica::Resultado::Gravada);
        const QByteArray anterior = bytesDe(TCopiaAutomatica::Arquivo());
        TConfiguracaoUsuario().SetDirCsDefault(QStringLiteral("outra"));
        const QString arquivo = dados(arquivoDe("11222333000181"));
        const QByteArray danificado = caso.dano(bytesDe(arquivo));
        ASSERT_NE(danificado, bytesDe(arquivo));
        {
            // The block closes the file, so the damaged bytes are on disk before the next run
            // reads them.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(danificado), danificado.size());
        }
        hooks().reset();
        // A damaged file ends in Recusada, unlike a missing one, which ends in Falhou.
        EXPECT_EQ(executa(), TCopiaAutomatica::Resultado::Recusada);
        EXPECT_EQ(bytesDe(TCopiaAutomatica::Arquivo()), anterior);
        EXPECT_EQ(QDir(folders::backupFolder()).entryList(QDir::Files), QStringList{"copsegauto.cmp"});
        EXPECT_EQ(TConfiguracaoUsuario().DirCsDefault(), QStringLiteral("outra"));
        // Compared inside EXPECT_TRUE, so a mismatch prints the short text instead of two whole
        // database files.
        EXPECT_TRUE(bytesDe(arquivo) == danificado) << "the damaged file was written to";
        ASSERT_EQ(hooks().messages.size(), 1);
        const QString texto = hooks().messages[0].text;
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("A cópia de segurança automática não foi gravada")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(arquivo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(TCopiaAutomatica::Arquivo()) +
                                   QStringLiteral(", gravada em ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("foi mantida como estava."))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(caso.oQueFazer)) << texto.toStdString();
        // The advice comes before the technical cause. A message with no cause fails here too,
        // since indexOf then gives -1.
        EXPECT_GT(texto.indexOf(QStringLiteral(" Causa: ")), texto.indexOf(caso.oQueFazer));
    }
}

namespace {

// A file where the backup folder should be: nothing is written, and the
// cause names the folder and the file in its way.
TEST_F(CopiaAutomatica, PastaDeCopiasOcupadaPorArquivoDizAPastaEACausa) {
    inclui({"12345678909"});
    const QString pasta = QDir(m_home->path()).filePath(QStringLiteral("CopSeg"));
    // The folder has to go first, or a plain file could not take its name.
    QDir(pasta).removeRecursively();
    QFile bloqueio(pasta);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.write("x");
    bloqueio.close();
    TConfiguracaoUsuario().SetDirCsDefault(QStringLiteral("outra"));
    // Used directly, without the window, so that Causa can be read after the run.
    TCopiaAutomatica copia;
    EXPECT_EQ(copia.Executa(), TCopiaAutomatica::Resultado::Falhou);
    EXPECT_EQ(copia.Causa(),
              TextoPastaNaoCriada(pasta, pasta + QStringLiteral(" é um arquivo, não uma pasta")));
    // The file in the way must survive with its single byte.
    EXPECT_EQ(bytesDe(pasta), QByteArray("x"));
    EXPECT_EQ(TConfiguracaoUsuario().DirCsDefault(), QStringLiteral("outra"));
}

} // namespace

// With no declarations the run ends in Vazia: no archive is made and the user is told nothing.
TEST_F(CopiaAutomatica, CatalogoVazioNaoGravaNada) {
    EXPECT_EQ(executa(), TCopiaAutomatica::Resultado::Vazia);
    EXPECT_FALSE(QFile::exists(TCopiaAutomatica::Arquivo()));
    EXPECT_TRUE(hooks().messages.isEmpty());
}
