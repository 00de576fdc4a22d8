/*
 * Drives the save and open dialogs at three levels: the rules of R called directly with no window,
 * the two TWKZ dialogs run through Execute, and Qt's own QFileDialog with the program's
 * adjustments installed. Execute blocks while the dialog is open, so a test gives executa a
 * callback that acts on the open window and has to end by closing it. The list fills from another
 * thread, so names are read through listados, which waits for the folder first. What the caller
 * gets back (Execute's result, FileName, FilterIndex and the messages recorded in hooks()) is
 * checked after Execute returns, while the callback checks what the window shows.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "platform/files/Folders.h"
#include "widgets/TAjusteDialogoArquivoQt.h"
#include "widgets/TFiltroTiposArquivo.h"
#include "widgets/TRegrasDialogoArquivo.h"
#include "widgets/TWKZOpenDialogBox.h"
#include "widgets/TWKZSaveDialogBox.h"
#include "support/Esperas.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

using namespace zorv;
using zorv::test::controle;
using zorv::test::hooks;
using R = TRegrasDialogoArquivo;

namespace {

// A folder with one file of each kind the dialogs filter, a look-alike or two
// and a sub-folder.
class Arvore {
public:
    // Makes eight files and two folders, ten entries in total, the number the list must show when
    // no type narrows it. The upper-case names check that types ignore case; g.txt.bak and semext
    // are the look-alikes that a text type must leave out.
    Arvore() {
        for (const char* nome :
             {"a.dbk", "b.cmp", "c.txt", "d.dec", "E.DEC", "f.TXT", "g.txt.bak", "semext"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(nome)));
            f.open(QIODevice::WriteOnly);
            // One byte is enough for the size column to read "1 KB", which ListaEmPortugues checks
            // on c.txt.
            f.write("x");
        }
        QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
        // A folder named like a text file: it has to stay in the lists of other types too, because
        // folders are shown whatever the type.
        QDir(m_dir.path()).mkdir(QStringLiteral("pasta.txt"));
    }
    QString path() const { return m_dir.path(); }
    QString arquivo(const QString& nome) const { return m_dir.filePath(nome); }

private:
    // Deletes the folder and its contents when the Arvore goes out of scope, so a test keeps its
    // Arvore alive until the dialog has closed.
    QTemporaryDir m_dir;
};

// The names the list shows, once it has loaded its folder.
QStringList listados(TWKZDialogoArquivo* d) {
    auto* lista = d->findChild<QTableView*>(QStringLiteral("ListaArquivos"));
    // Reads through the view's own model and root index, so the answer holds what the chosen type
    // lets through and not the whole folder. Call it only after the wait below, or it may see a
    // folder half loaded.
    const auto nomes = [lista] {
        QStringList r;
        const QModelIndex raiz = lista->rootIndex();
        for (int i = 0; i < lista->model()->rowCount(raiz); ++i)
            r << lista->model()->index(i, 0, raiz).data().toString();
        return r;
    };
    // The file system model fills the folder from a thread of its own: the
    // list is complete once the model holds every entry of the folder.
    auto* filtro = qobject_cast<QSortFilterProxyModel*>(lista->model());
    // The wait has to look at the source model: the proxy's row count changes with the chosen type
    // and can't be compared with the folder on disk.
    auto* arquivos = filtro ? qobject_cast<QFileSystemModel*>(filtro->sourceModel()) : nullptr;
    // An EXPECT with a return of its own, since gtest's ASSERT macros can't be used in a function
    // that returns a value.
    EXPECT_TRUE(arquivos);
    if (!arquivos)
        return {};
    const QString pasta = arquivos->rootPath();
    // Counts the entries on disk with the model's own filter flags, so both sides follow the same
    // choice of entries. For an Arvore this is 10.
    const qsizetype naPasta = QDir(pasta).entryList(arquivos->filter()).size();
    EXPECT_TRUE(zorv::test::esperaAte([&] { return arquivos->rowCount(arquivos->index(pasta)) == naPasta; },
                                      "the list filling"));
    QStringList r = nomes();
    // Sorted without regard to case, so expected lists don't depend on the view's order: d.dec,
    // E.DEC, pasta.txt, sub.
    r.sort(Qt::CaseInsensitive);
    return r;
}

// Keeps the combo's order, because FilterIndex is a position in this same list and a swapped entry
// would change its meaning.
QStringList tipos(TWKZDialogoArquivo* d) {
    auto* cb = d->findChild<QComboBox*>(QStringLiteral("CbTipos"));
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
        r << cb->itemText(i);
    return r;
}

// Runs Execute with `acao` acting on the open dialog; answers Execute's result.
bool executa(TWKZDialogoArquivo& d, const std::function<void(TWKZDialogoArquivo*)>& acao) {
    // Registered before Execute, which won't return until the dialog closes. The references
    // captured here stay valid because the callback runs inside that call.
    zorv::test::aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TWKZDialogoArquivo*>(w);
        if (!dialogo) {
            // Any other modal window is closed as well as reported, otherwise Execute would wait
            // on it and the test would hang.
            ADD_FAILURE() << "the modal window is not the file dialog";
            w->close();
            return;
        }
        acao(dialogo);
        // A callback that leaves the dialog open would block Execute for ever, so the omission
        // becomes a test failure and the dialog is rejected.
        if (dialogo->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialogo->reject();
        }
    });
    return d.Execute();
}

void clica(TWKZDialogoArquivo* d, const char* botao) {
    QTest::mouseClick(controle<QPushButton>(d, QString::fromLatin1(botao)), Qt::LeftButton);
}

// Replaces the whole text in one step and sends no key events; EnterNoNomeAbreOArquivo types key
// by key instead.
void escreve(TWKZDialogoArquivo* d, const QString& texto) {
    controle<QLineEdit>(d, QStringLiteral("EdNomeArquivo"))->setText(texto);
}

} // namespace

// The extension comes out in lower case with its dot, whichever way the type writes it: "(*.DEC)"
// gives ".dec" and "(*dbk)", written without a dot, gives ".dbk". Text with no pattern, such as
// "x)", gives an empty extension.
TEST(RegrasDialogoArquivo, ExtensaoDeCadaTipo) {
    const struct {
        const char* tipo;
        const char* extensao;
    } casos[] = {
        {"Texto (*.txt)", ".txt"},
        {"Declaração (*.dec)", ".dec"},
        {"Zorv original (*.DEC)", ".dec"},
        {"Cópia de Segurança de Banco de Dados (*.cmp)", ".cmp"},
        {"Cópia de Segurança de Declaração (*dbk)", ".dbk"},
        {"x)", ""},
    };
    // The type names hold accented letters and are read as UTF-8; the extensions are plain ASCII,
    // for which Latin-1 is enough.
    for (const auto& c : casos)
        EXPECT_EQ(R::ExtensaoDoTipo(QString::fromUtf8(c.tipo)), QString::fromLatin1(c.extensao)) << c.tipo;
}

// The index is a position in the list of types. Position 0 of the opening list shows everything,
// and so do indexes outside the list, here -1 and 7. Only the end of the name counts: with the
// text type notas.TXT passes and notas.txt.bak doesn't. The dot is required as well, so copiadbk
// fails where copia.dbk passes.
TEST(RegrasDialogoArquivo, QueCadaTipoLista) {
    const QStringList salvar = R::TiposSalvar();
    const QStringList abrir = R::TiposAbrir();
    const struct {
        const QStringList* tipos;
        int indice;
        bool pasta;
        const char* nome;
        bool mostra;
    } casos[] = {
        {&abrir, 0, false, "qualquer.xyz", true}, {&abrir, -1, false, "qualquer.xyz", true},
        {&abrir, 1, false, "notas.TXT", true},    {&abrir, 1, false, "notas.txt.bak", false},
        {&abrir, 1, true, "pasta", true},         {&abrir, 1, false, "semext", false},
        {&abrir, 2, false, "x.dec", true},        {&abrir, 2, false, "x.txt", false},
        {&salvar, 1, false, "copia.CMP", true},   {&salvar, 1, false, "copia.dbk", false},
        {&salvar, 2, false, "copia.dbk", true},   {&salvar, 2, false, "copiadbk", false},
        {&abrir, 7, false, "fora.xyz", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(R::Mostra(*c.tipos, c.indice, c.pasta, QString::fromLatin1(c.nome)), c.mostra)
            << c.indice << " " << c.nome;
    // With no filter given the program's own list comes back unchanged. A given filter is split at
    // the bars and the all-files entry goes in front, so "A|B" has three entries and index 1 means
    // A.
    EXPECT_EQ(R::Tipos(abrir, QString()), abrir);
    EXPECT_EQ(R::Tipos(abrir, QStringLiteral("A (*.aaa)|B (*.bbb)")),
              (QStringList{QStringLiteral("Todos os arquivos (*.*)"), QStringLiteral("A (*.aaa)"),
                           QStringLiteral("B (*.bbb)")}));
}

// Where a save dialog starts. A folder inside FileName is used if it exists, and the extension
// picks the type in either case: .dbk gives 2, .CMP gives 1, others give -1. If that folder is
// missing, the default folder replaces it, the name and type survive and the flag is set. A
// missing InitialDir also leads to the default folder, but without the flag, and with nothing
// given the folder stays empty.
TEST(RegrasDialogoArquivo, InicioDoSalvar) {
    Arvore t;
    const QString padrao = QStringLiteral("/padrao");
    const QString ausente = t.arquivo(QStringLiteral("nao/existe"));
    const struct {
        QString initialDir, fileName;
        QString pasta, nome;
        int tipo;
        bool ausente;
    } casos[] = {
        {{}, t.arquivo(QStringLiteral("x.dbk")), t.path(), QStringLiteral("x.dbk"), 2, false},
        {{}, t.arquivo(QStringLiteral("x.CMP")), t.path(), QStringLiteral("x.CMP"), 1, false},
        {{}, ausente + QStringLiteral("/x.cmp"), padrao, QStringLiteral("x.cmp"), 1, true},
        {t.path(), QStringLiteral("solto.txt"), t.path(), QStringLiteral("solto.txt"), -1, false},
        {ausente, {}, padrao, {}, -1, false},
        {{}, {}, {}, {}, -1, false},
    };
    for (const auto& c : casos) {
        const auto r = R::IniciaSalvar(c.initialDir, c.fileName, padrao);
        EXPECT_EQ(r.pasta, c.pasta) << c.fileName.toStdString();
        EXPECT_EQ(r.nome, c.nome);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.pastaAusente, c.ausente);
    }
}

TEST(RegrasDialogoArquivo, ArquivoEscolhido) {
    Arvore t;
    // Saving: the typed name joins the tree's folder; a typed path stands.
    EXPECT_EQ(R::ArquivoSalvar(QStringLiteral("/"), QStringLiteral("nome.cmp")), QStringLiteral("/nome.cmp"));
    // The folder comes with a trailing slash here and without one in other cases; the joined path
    // must hold a single slash between folder and name.
    EXPECT_EQ(R::ArquivoSalvar(t.path() + QLatin1Char('/'), QStringLiteral("n")),
              t.arquivo(QStringLiteral("n")));
    EXPECT_EQ(R::ArquivoSalvar(t.path(), QStringLiteral("/outro/n.dbk")), QStringLiteral("/outro/n.dbk"));
    // Opening: only an existing file replaces the earlier choice.
    const QString antes = QStringLiteral("/antes.txt");
    EXPECT_EQ(R::ArquivoAbrir(t.path(), QStringLiteral("c.txt"), antes), t.arquivo(QStringLiteral("c.txt")));
    // A full path typed by the user stands alone: the current folder "/" plays no part in the
    // result.
    EXPECT_EQ(R::ArquivoAbrir(QStringLiteral("/"), t.arquivo(QStringLiteral("c.txt")), antes),
              t.arquivo(QStringLiteral("c.txt")));
    // Neither a name that doesn't exist nor an existing folder counts as a file to open, so both
    // give back the earlier choice.
    EXPECT_EQ(R::ArquivoAbrir(t.path(), QStringLiteral("nenhum.txt"), antes), antes);
    EXPECT_EQ(R::ArquivoAbrir(t.path(), QStringLiteral("sub"), antes), antes);
}

TEST(DialogoSalvar, NomeDbkNumaPastaExistenteEscolheOTipoEListaSoCopias) {
    Arvore t;
    TWKZSaveDialogBox d;
    // Arvore doesn't create nova.dbk, so the starting folder, name and type have to come from the
    // path alone and not from a file on disk.
    d.FileName = t.arquivo(QStringLiteral("nova.dbk"));
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Salvar arquivo"));
        EXPECT_EQ(w->PastaAtual(), t.path());
        EXPECT_EQ(controle<QComboBox>(w, QStringLiteral("CbTipos"))->currentIndex(), 2);
        EXPECT_EQ(controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"))->text(),
                  QStringLiteral("nova.dbk"));
        // Of the eight files only a.dbk matches type 2; the two folders remain so that the user
        // can still move through them.
        EXPECT_EQ(listados(w),
                  (QStringList{QStringLiteral("a.dbk"), QStringLiteral("pasta.txt"), QStringLiteral("sub")}));
        zorv::test::salvaTela(w, QStringLiteral("DialogoSalvar_dbk"));
        clica(w, "BtOk");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.FileName, t.arquivo(QStringLiteral("nova.dbk")));
    // The folder exists, so the missing-folder warning must not have appeared.
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// The root is the one folder whose path already ends in a slash; joining with another would give
// "//copia.cmp".
TEST(DialogoSalvar, NomeSoltoNaRaizNaoDobraABarra) {
    TWKZSaveDialogBox d;
    d.InitialDir = QStringLiteral("/");
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        EXPECT_EQ(w->PastaAtual(), QStringLiteral("/"));
        escreve(w, QStringLiteral("copia.cmp"));
        clica(w, "BtOk");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.FileName, QStringLiteral("/copia.cmp"));
}

TEST(DialogoSalvar, PastaAusenteAvisaEMostraAPastaDeCopias) {
    Arvore t;
    TWKZSaveDialogBox d;
    d.FileName = t.arquivo(QStringLiteral("nao/existe/copia.cmp"));
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        // cleanPath removes a trailing or doubled slash from the backup folder's path, so the
        // comparison is between normalised paths.
        EXPECT_EQ(w->PastaAtual(), QDir::cleanPath(folders::backupFolder()));
        EXPECT_EQ(controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"))->text(),
                  QStringLiteral("copia.cmp"));
        // The type still follows the .cmp of the requested name, even though its folder was
        // replaced.
        EXPECT_EQ(controle<QComboBox>(w, QStringLiteral("CbTipos"))->currentIndex(), 1);
        zorv::test::salvaTela(w, QStringLiteral("DialogoSalvar_pastaAusente"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    // Stops the test if the count is wrong, since the lines below index the first message.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Diretório não localizado, será selecionado o diretório padrão."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(hooks().messages[0].flags, 16);
    // Cancelling leaves the caller's path as it was: the default folder was only shown, never
    // written to FileName.
    EXPECT_EQ(d.FileName, t.arquivo(QStringLiteral("nao/existe/copia.cmp")));
}

// OK with an empty edit and nothing selected: the message, the dialog stays.
TEST(DialogoArquivo, OkSemNomeNemSelecaoPedeUmArquivo) {
    Arvore t;
    TWKZSaveDialogBox salvar;
    TWKZOpenDialogBox abrir;
    // Both dialogs go through the base class pointer, so the same steps and the same expectations
    // hold for saving and opening.
    for (TWKZDialogoArquivo* d :
         {static_cast<TWKZDialogoArquivo*>(&salvar), static_cast<TWKZDialogoArquivo*>(&abrir)}) {
        // Without this the second dialog would find the first one's message still recorded and the
        // count of 1 would fail.
        hooks().reset();
        d->InitialDir = t.path();
        d->FileName = QStringLiteral("/antes");
        const bool ok = executa(*d, [&](TWKZDialogoArquivo* w) {
            // Called only for its wait: the selection is cleared once the list has loaded, not
            // while rows are still arriving.
            listados(w);
            // The save dialog starts with the name from FileName in the edit, here "antes", so it
            // has to be emptied for OK to find nothing.
            escreve(w, QString());
            controle<QTableView>(w, QStringLiteral("ListaArquivos"))->clearSelection();
            clica(w, "BtOk");
            EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
            // OK has left the dialog open, so Escape ends Execute, which then answers false and
            // leaves FileName alone.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(d->FileName, QStringLiteral("/antes"));
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Selecione um arquivo."));
        EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(hooks().messages[0].flags, 16);
    }
}

// Execute answers true even though the typed file doesn't exist, and FileName keeps the earlier
// path, the rule of R::ArquivoAbrir seen through the window. A true result alone therefore doesn't
// tell a caller that a new file was chosen.
TEST(DialogoAbrir, NomeQueNaoExisteFechaComOkEGuardaOAnterior) {
    Arvore t;
    TWKZOpenDialogBox d;
    d.InitialDir = t.path();
    d.FileName = QStringLiteral("/escolha/anterior.txt");
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        // Unlike the save dialog, the open dialog doesn't put the name from FileName into the
        // edit.
        EXPECT_EQ(controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"))->text(), QString());
        escreve(w, QStringLiteral("nenhum.txt"));
        clica(w, "BtOk");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.FileName, QStringLiteral("/escolha/anterior.txt"));
}

TEST(DialogoAbrir, TiposDadosListamSoSuaExtensao) {
    Arvore t;
    // Index 1 is the first real type in both cases, since the all-files entry takes position 0.
    // The first case gives one type and expects that entry before it; the second expects the
    // program's own list.
    const struct {
        const char* filtro;
        int indice;
        QStringList tipos;
        QStringList nomes;
    } casos[] = {
        {"Zorv original (*.dec)",
         1,
         {QStringLiteral("Todos os arquivos (*.*)"), QStringLiteral("Zorv original (*.dec)")},
         {QStringLiteral("d.dec"), QStringLiteral("E.DEC"), QStringLiteral("pasta.txt"),
          QStringLiteral("sub")}},
        {"",
         1,
         R::TiposAbrir(),
         {QStringLiteral("c.txt"), QStringLiteral("f.TXT"), QStringLiteral("pasta.txt"),
          QStringLiteral("sub")}},
    };
    for (const auto& c : casos) {
        // A new dialog for each case, so no folder, type or selection carries over from the one
        // before.
        TWKZOpenDialogBox d;
        d.InitialDir = t.path();
        d.Filter = QString::fromUtf8(c.filtro);
        d.FilterIndex = c.indice;
        executa(d, [&](TWKZDialogoArquivo* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Abrir arquivo"));
            EXPECT_EQ(tipos(w), c.tipos);
            EXPECT_EQ(controle<QComboBox>(w, QStringLiteral("CbTipos"))->currentIndex(), c.indice);
            EXPECT_EQ(listados(w), c.nomes) << c.filtro;
            zorv::test::salvaTela(
                w,
                QStringLiteral("DialogoAbrir_tipo_%1").arg(QLatin1String(c.filtro[0] ? "dado" : "proprio")));
            // Back to every type: the list shows everything again.
            controle<QComboBox>(w, QStringLiteral("CbTipos"))->setCurrentIndex(0);
            // Eight files and two folders. listados waits on the source model, which the type
            // doesn't change, so only the proxy's rows differ from the check above.
            EXPECT_EQ(listados(w).size(), 10);
            w->reject();
        });
    }
}

TEST(DialogoAbrir, ListaAbrePastasEEscolheArquivos) {
    Arvore t;
    TWKZOpenDialogBox d;
    d.InitialDir = t.path();
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        auto* lista = controle<QTableView>(w, QStringLiteral("ListaArquivos"));
        auto* edit = controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"));
        const QStringList nomes = listados(w);
        // Finds a row by the name it shows, because the row number depends on the view's order. A
        // name that isn't listed selects nothing, and the expectation that follows then sees the
        // old text.
        const auto seleciona = [&](const QString& nome) {
            const QModelIndex raiz = lista->rootIndex();
            for (int i = 0; i < lista->model()->rowCount(raiz); ++i) {
                if (lista->model()->index(i, 0, raiz).data().toString() == nome)
                    lista->selectRow(i);
            }
        };
        seleciona(QStringLiteral("c.txt"));
        EXPECT_EQ(edit->text(), QStringLiteral("c.txt"));
        // Selecting a folder empties the edit, so OK can't take the folder's name, or the previous
        // file's, as the file to open.
        seleciona(QStringLiteral("sub"));
        EXPECT_EQ(edit->text(), QString());
        // Enter on a folder opens it in the tree.
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(w->PastaAtual(), t.arquivo(QStringLiteral("sub")));
        EXPECT_TRUE(w->isVisible());
        w->IrPara(t.path());
        // The folder has changed, so the rows have to be loaded again before seleciona can find
        // d.dec among them.
        listados(w);
        seleciona(QStringLiteral("d.dec"));
        QTest::keyClick(lista, Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.FileName, t.arquivo(QStringLiteral("d.dec")));
}

// FilterIndex goes in as the starting type and comes out as the user's choice, but only when
// Execute answers true; a cancelled dialog leaves the caller's value at 0.
TEST(DialogoArquivo, TipoEscolhidoVoltaAoChamadorSoComOk) {
    Arvore t;
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        TWKZOpenDialogBox d;
        d.InitialDir = t.path();
        d.Filter = QStringLiteral("Zorv original (*.dec)");
        // Starts away from the type chosen below, so a final 1 can only come from the combo.
        d.FilterIndex = 0;
        const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
            controle<QComboBox>(w, QStringLiteral("CbTipos"))->setCurrentIndex(1);
            escreve(w, QStringLiteral("d.dec"));
            clica(w, confirma ? "BtOk" : "BtCancelar");
        });
        EXPECT_EQ(ok, confirma);
        EXPECT_EQ(d.FilterIndex, confirma ? 1 : 0);
    }
    TWKZSaveDialogBox s;
    // The .cmp name starts the dialog on type 1; the callback moves it to 2, so the 2 checked at
    // the end is the user's choice and not the starting one.
    s.FileName = t.arquivo(QStringLiteral("nova.cmp"));
    ASSERT_TRUE(executa(s, [&](TWKZDialogoArquivo* w) {
        controle<QComboBox>(w, QStringLiteral("CbTipos"))->setCurrentIndex(2);
        escreve(w, QStringLiteral("nova.dbk"));
        clica(w, "BtOk");
    }));
    EXPECT_EQ(s.FilterIndex, 2);
}

// Sizes, kinds and dates are written the Brazilian way, whatever the system's locale.
TEST(DialogoArquivo, ListaEmPortugues) {
    // Sizes are rounded up to whole KB, with a dot between thousands: 1264000 / 1024 is 1234.375,
    // shown as "1.235 KB", while exactly 1024 bytes stay at 1.
    EXPECT_EQ(TFiltroTiposArquivo::TextoTamanho(1), QStringLiteral("1 KB"));
    EXPECT_EQ(TFiltroTiposArquivo::TextoTamanho(1024), QStringLiteral("1 KB"));
    EXPECT_EQ(TFiltroTiposArquivo::TextoTamanho(1264000), QStringLiteral("1.235 KB"));
    Arvore t;
    TWKZOpenDialogBox d;
    d.InitialDir = t.path();
    executa(d, [&](TWKZDialogoArquivo* w) {
        auto* lista = controle<QTableView>(w, QStringLiteral("ListaArquivos"));
        listados(w);
        const QModelIndex raiz = lista->rootIndex();
        QAbstractItemModel* m = lista->model();
        // The checks inside the loop run only for rows with the right names; these flags make the
        // test fail if either row never appeared.
        bool viuPasta = false, viuArquivo = false;
        for (int i = 0; i < m->rowCount(raiz); ++i) {
            const QString nome = m->index(i, 0, raiz).data().toString();
            const QString tamanho = m->index(i, 1, raiz).data().toString();
            const QString tipo = m->index(i, 2, raiz).data().toString();
            const QString data = m->index(i, 3, raiz).data().toString();
            EXPECT_TRUE(QDateTime::fromString(data, QStringLiteral("dd/MM/yyyy HH:mm")).isValid())
                << data.toStdString();
            if (nome == QStringLiteral("sub")) {
                viuPasta = true;
                EXPECT_EQ(tipo, QStringLiteral("Pasta de arquivos"));
                // Folders show no size at all, not "0 KB".
                EXPECT_TRUE(tamanho.isEmpty());
            } else if (nome == QStringLiteral("c.txt")) {
                viuArquivo = true;
                EXPECT_EQ(tamanho, QStringLiteral("1 KB"));
            }
        }
        EXPECT_TRUE(viuPasta && viuArquivo);
        // Every title whole.
        for (int c = 0; c < m->columnCount(raiz); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            // Measured with the header's own font against the section's real width, so a title
            // that would be cut short fails here.
            EXPECT_LE(lista->horizontalHeader()->fontMetrics().horizontalAdvance(titulo),
                      lista->horizontalHeader()->sectionSize(c))
                << titulo.toStdString();
        }
        zorv::test::salvaTela(w, QStringLiteral("DialogoAbrir_lista_pt_BR"));
        w->reject();
    });
}

// Enter in the name box opens the typed file, as the button does.
TEST(DialogoAbrir, EnterNoNomeAbreOArquivo) {
    Arvore t;
    TWKZOpenDialogBox d;
    d.InitialDir = t.path();
    const bool ok = executa(d, [&](TWKZDialogoArquivo* w) {
        auto* nome = controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"));
        // Real key events, sent to an edit that starts empty, so the typed text is the whole name.
        // Return then has to reach the dialog from inside the edit.
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("b.cmp"));
        QTest::keyClick(nome, Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d.FileName, t.arquivo(QStringLiteral("b.cmp")));
}

// The toolkit's own file dialog as the program shows it: sizes and dates as
// the program writes them, whatever the system's locale, and every column
// with its title and values whole.
TEST(DialogoArquivoQt, TamanhosDatasEColunasInteiras) {
    Arvore t;
    const QString nomeLongo = QStringLiteral("Totais por código - analítico.pdf");
    {
        // The inner block closes the file before the dialog lists it. 35000 bytes are 34.18 KB, so
        // the size column must round up to 35.
        QFile f(t.arquivo(nomeLongo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(35000, 'x'));
        // Qt sets a file's time only while the file is open. The single-digit day parts of the
        // clock, 9:05, show that hours are padded to "09:05".
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2012, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
    }
    TAjusteDialogoArquivoQt ajuste;
    // Installed on the application, the filter sees the events of every widget in this thread, so
    // the dialog needs no call of its own to be adjusted.
    qApp->installEventFilter(&ajuste);
    QFileDialog d(nullptr, QStringLiteral("Salvar como PDF"), t.path(),
                  QStringLiteral("Arquivos PDF (*.pdf)"));
    // A native dialog has no Qt widgets to look into; this option makes Qt build its own, with the
    // "treeView" searched for below.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setViewMode(QFileDialog::Detail);
    d.setAcceptMode(QFileDialog::AcceptSave);
    zorv::test::aoAbrirModal([&](QWidget* w) {
        // An ASSERT leaves the callback at once. The guard rejects the dialog on that path too, or
        // exec below would never return.
        const auto fecha = qScopeGuard([w] { qobject_cast<QDialog*>(w)->reject(); });
        auto* lista = w->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(lista);
        auto* modelo = qobject_cast<QFileSystemModel*>(lista->model());
        ASSERT_TRUE(modelo);
        ASSERT_TRUE(zorv::test::esperaAte([&] { return modelo->rowCount(lista->rootIndex()) > 0; },
                                          "the list filling"));
        // Lets events already queued, such as layout and column sizing, run before texts and
        // widths are measured.
        QCoreApplication::processEvents();
        // May be null, in which case mostrado falls back on the model's plain text and the
        // expectations are checked against that.
        const auto* delegado = dynamic_cast<TDelegadoArquivosQt*>(lista->itemDelegate());
        // What a cell shows: the delegate's text, or the model's without one.
        const auto mostrado = [&](const QModelIndex& i) {
            return delegado ? TDelegadoArquivosQt::Texto(i) : i.data().toString();
        };
        const QModelIndex pdf = modelo->index(t.arquivo(nomeLongo));
        EXPECT_EQ(mostrado(pdf.siblingAtColumn(1)), QStringLiteral("35 KB"));
        EXPECT_EQ(mostrado(pdf.siblingAtColumn(3)), QStringLiteral("16/12/2012 09:05"));
        const QModelIndex sub = modelo->index(t.arquivo(QStringLiteral("sub")));
        EXPECT_EQ(mostrado(sub.siblingAtColumn(1)), QString());
        EXPECT_EQ(mostrado(sub.siblingAtColumn(2)), QStringLiteral("Pasta de arquivos"));

        // Each column as wide as its title and its cells as drawn: the text
        // with the style's margins, the names with their icons too.
        QHeaderView* titulos = lista->header();
        const QFontMetrics medida(lista->font());
        // The space the style leaves on both sides of an item's text: with a focus margin of 2
        // this is 2 * (2 + 1) = 6 pixels.
        const int margens =
            2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
        for (int c = 0; c < 4; ++c) {
            const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(titulos->fontMetrics().horizontalAdvance(titulo), titulos->sectionSize(c))
                << titulo.toStdString();
            for (int r = 0; r < modelo->rowCount(lista->rootIndex()); ++r) {
                const QString texto = mostrado(modelo->index(r, c, lista->rootIndex()));
                // Only the name column draws an icon, so its cells need the icon's width and one
                // more pair of margins.
                const int icone = c == 0 ? lista->iconSize().width() + margens : 0;
                EXPECT_LE(medida.horizontalAdvance(texto) + margens + icone, titulos->sectionSize(c))
                    << texto.toStdString();
            }
        }
        zorv::test::salvaTela(w, QStringLiteral("DialogoArquivoQt_salvar_pdf"));
    });
    d.exec();
    // Taken off once the dialog has closed, so the filter doesn't act on later tests in the same
    // application.
    qApp->removeEventFilter(&ajuste);
}
