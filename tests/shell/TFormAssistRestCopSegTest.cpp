/*
 * Covers restoring a backup, of all data or of one declaration, through the restore wizard or the
 * TRestauracaoCopia class behind it. Archives come from the backup wizard or are built by hand,
 * and spies on the archive module and the file moves let a test step in halfway, fail a chosen
 * move or stop the process there. A restore runs in two steps: Expande unpacks the archive, then
 * Substitui moves files into the data folder. Row dumps and file hashes from before and after are
 * compared. The last tests kill a child process at a given rename and then run the start-up step
 * that repairs the data folder.
 */
#include "shell/ui/TFormAssistRestCopSeg.h"

#include <csignal>
#include <cstdio>

#include <QKeyEvent>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

#include "CopiaFixture.h"
#include "model/TErro.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "persistence/TColecaoZorv.h"
#include "shell/TCopiaSeguranca.h"
#include "shell/ui/TFormAssistCopSeg.h"
#include "widgets/TWKZDialogoArquivo.h"
#include "support/DefinicoesAntigas.h"
#include "support/FilhoIsolado.h"
#include "support/PesquisaDeTeste.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace local_TFormAssistRestCopSegTest {

// Both are headings of page 5. The first appears when the members cannot be expanded, as with one
// named ../x; the second when they expand but are then refused, as with a catalogue of the year
// 2012.
const QString kErroDescompressao =
    QStringLiteral("Houve um erro na descompressão do arquivo de cópia de segurança.");
const QString kErroRestauracao = QStringLiteral("Houve um erro na restauração de cópia de segurança.");
// The overwrite question about the company's declaration, as its header names it.
const QString kPerguntaEmpresa =
    QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?\n\nCNPJ: 11.222.333/0001-81\n"
                   "Nome empresarial: EMPRESA DE TESTE LTDA\nAno-calendário: 2012");

// The program's archive module, with a hook at the first progress report.
class CompactadorEspiaoRest final : public ICompactador {
public:
    // Lets a test act while page 3 is at work. It has to be set before the click that starts the
    // expansion, and it is emptied as it runs, so a later expansion needs it set again.
    std::function<void()> aoExpandir;
    int Comprime(const QStringList& a, const QString& d, const Progresso& p) override {
        return CompactadorPadrao().Comprime(a, d, p);
    }
    void Cancela() override {
        // Noted before the call is passed on, so a test can tell that the wizard asked the module
        // to stop and did not merely close.
        cancelado = true;
        CompactadorPadrao().Cancela();
    }
    int Expande(const QString& arquivo, const QString& pasta, const Progresso& progresso) override {
        return CompactadorPadrao().Expande(arquivo, pasta, [&](int p) {
            if (auto f = std::exchange(aoExpandir, {}))
                f();
            if (progresso)
                progresso(p);
        });
    }
    QString Causa() const override { return CompactadorPadrao().Causa(); }
    bool cancelado = false;
};

// File steps of the replacement that fail where the test says.
class PassosFalhos final : public TRestauracaoCopia::Passos {
public:
    int falhaNoMovimento = 0; // 1-based; 0: never
    bool falhaVerificacao = false;
    // Runs once, ahead of the first move and before that move is counted, so the data folder is
    // still whole at that point.
    std::function<void()> aoMover;
    int movimentos = 0;
    bool Move(const QString& de, const QString& para) override {
        if (auto f = std::exchange(aoMover, {}))
            f();
        // Counts the call before comparing, so the first move is 1 and a value of 0 matches none.
        // The chosen move returns false without touching the file; later calls have higher numbers
        // and go through, so at most one move fails.
        if (++movimentos == falhaNoMovimento)
            return false;
        return Passos::Move(de, para);
    }
    bool VerificaCatalogo(const QString& caminho, QString& causa) override {
        // Refuses the catalogue without looking at it, and fills causa as well, because the test
        // requires a reason to be reported.
        if (falhaVerificacao) {
            causa = QStringLiteral("falha injetada");
            return false;
        }
        return Passos::VerificaCatalogo(caminho, causa);
    }
};

class RestauracaoCopia : public CopiaFixture {
protected:
    void SetUp() override {
        CopiaFixture::SetUp();
        // Archives go to a folder of their own, so the hashes and dumps of the data folder do not
        // take them in.
        m_copias = QDir(m_home->path()).filePath(QStringLiteral("copias"));
        QDir().mkpath(m_copias);
    }

    /// A whole-data archive of what the data folder holds now, made through the backup wizard.
    QString gravaBancoTodo(const QString& nome = QStringLiteral("todos")) {
        TServicoBancos::EmUso().FechaBancos();
        TFormAssistCopSeg f;
        f.show();
        clica(&f, "SpeedBtnNext");
        EXPECT_EQ(f.PaginaAtual, 2);
        controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))->setText(QDir(m_copias).filePath(nome));
        clica(&f, "SpeedBtnNext");
        EXPECT_EQ(f.PaginaAtual, 5) << controle<QLabel>(&f, QStringLiteral("Label1"))->text().toStdString();
        clica(&f, "SpeedBtnFinish");
        return QDir(m_copias).filePath(nome + QStringLiteral(".cmp"));
    }

    // umaDeclaracao picks the one-declaration option; otherwise the option the wizard starts with,
    // all data, stays. The wizard receives plain pointers to the two spies, which are fixture
    // members and outlive the wizards the tests hold.
    std::unique_ptr<TFormAssistRestCopSeg> abre(bool umaDeclaracao = false) {
        auto r = std::make_unique<TFormAssistRestCopSeg>(nullptr, &m_compactador, &m_passos);
        r->show();
        QApplication::setActiveWindow(r.get());
        if (umaDeclaracao)
            controle<QRadioButton>(r.get(), QStringLiteral("RBCopDec"))->click();
        return r;
    }
    /// Page 2 with the archive typed, then Next.
    void restaura(TFormAssistRestCopSeg& r, const QString& arquivo) {
        // The restore starts inside the second click, so whatever a test injects has to be in
        // place before this is called. A failed ASSERT_EQ ends only this helper, and the calling
        // test goes on.
        clica(&r, "SpeedBtnNext");
        ASSERT_EQ(r.PaginaAtual, 2);
        controle<QLineEdit>(&r, QStringLiteral("EdArquivo"))->setText(QDir::toNativeSeparators(arquivo));
        clica(&r, "SpeedBtnNext");
    }
    QString texto(QWidget* w, const char* nome) {
        return controle<QLabel>(w, QString::fromLatin1(nome))->text();
    }
    // What an expansion has put in the temporary folder. The list must be empty after a restore,
    // whether it succeeded, failed or was cancelled.
    QStringList staging() const { return QDir(folders::tempFolder()).entryList(QDir::Files); }

    QString m_copias;
    CompactadorEspiaoRest m_compactador;
    PassosFalhos m_passos;
};

TEST_F(RestauracaoCopia, BancoTodoIdaEVoltaPelosAssistentes) {
    incluiComLinhas(kCpfTitulo);
    incluiComLinhas(kCnpjShell);
    incluiComLinhas(kCpfOutro);
    TServicoBancos::EmUso().FechaBancos();
    const auto antes = despejoDados();
    // Three declarations and the catalogue.
    ASSERT_EQ(antes.size(), 4u);
    // Keyed by upper-case name, so that looking up an archive member does not depend on letter
    // case.
    std::map<QString, QByteArray> bytes;
    for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files))
        bytes[f.fileName().toUpper()] = bytesDe(f.absoluteFilePath());

    TFormAssistCopSeg f;
    f.show();
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_1_escolha"));
    EXPECT_EQ(botoes(&f), QStringLiteral("C-N-"));
    clica(&f, "SpeedBtnNext");
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_2_arquivo"));
    EXPECT_EQ(botoes(&f), QStringLiteral("CBN-"));
    const QString destino = QDir(m_copias).filePath(QStringLiteral("todos.cmp"));
    controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))
        ->setText(QDir(m_copias).filePath(QStringLiteral("todos")));
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 5);
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_5_sucesso"));
    EXPECT_EQ(botoes(&f), QStringLiteral("---F"));
    EXPECT_EQ(texto(&f, "Label7"), QStringLiteral("Cópia de segurança efetuada com sucesso.\n\n\nA cópia de "
                                                  "segurança foi gravada em:\n") +
                                       QDir::toNativeSeparators(destino));
    clica(&f, "SpeedBtnFinish");
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The catalogue first, each declaration byte for byte the file backed up
    // (the wizard itself reads the catalogue, and any attachment rewrites its header).
    const auto membros = membrosArquivo(destino);
    ASSERT_EQ(membros.size(), 4);
    EXPECT_EQ(membros.first().first.toUpper(), QStringLiteral("ZORV.FDB"));
    for (const auto& [nome, conteudo] : membros.mid(1))
        EXPECT_TRUE(bytes[nome.toUpper()] == conteudo) << nome.toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".tmp")));

    // Every database file goes but the template.
    for (const auto& [nome, linhas] : antes)
        ASSERT_TRUE(QFile::remove(folders::findCaseInsensitive(dados(), nome)));

    auto r = abre();
    salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_1_escolha"));
    EXPECT_EQ(botoes(r.get()), QStringLiteral("C-N-"));
    clica(r.get(), "SpeedBtnNext");
    ASSERT_EQ(r->PaginaAtual, 2);
    salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_2_arquivo"));
    EXPECT_EQ(botoes(r.get()), QStringLiteral("CBN-"));
    // The archive just written is proposed.
    EXPECT_EQ(controle<QLineEdit>(r.get(), QStringLiteral("EdArquivo"))->text(),
              QDir::toNativeSeparators(destino));
    // No declaration is left to replace, so the wizard goes from here to page 4 without the
    // confirmation of page 6.
    clica(r.get(), "SpeedBtnNext");
    ASSERT_EQ(r->PaginaAtual, 4) << texto(r.get(), "Label4").toStdString();
    salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_4_sucesso"));
    EXPECT_EQ(botoes(r.get()), QStringLiteral("---F"));
    EXPECT_EQ(texto(r.get(), "Label7"),
              QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
    EXPECT_EQ(controle<QProgressBar>(r.get(), QStringLiteral("Gauge2"))->value(), 100);
    clica(r.get(), "SpeedBtnFinish");
    EXPECT_EQ(r->result(), QDialog::Accepted);
    EXPECT_EQ(despejoDados(), antes);
    EXPECT_EQ(staging(), QStringList{});
}

TEST_F(RestauracaoCopia, ConfirmacaoComAsQuantidadesPorExtenso) {
    incluiComLinhas(kCpfTitulo);
    TZorv& empresa = incluiComLinhas(kCnpjShell);
    const QString arquivo = gravaBancoTodo();
    {
        // The block ends the collection's life before the databases are closed. The archive keeps
        // two declarations while the data folder keeps one, which gives page 6 different numbers
        // to show.
        TColecaoZorv colecao;
        colecao.Exclui(empresa);
    }
    TServicoBancos::EmUso().FechaBancos();
    ASSERT_EQ(despejoDados().size(), 2u);

    auto r = abre();
    restaura(*r, arquivo);
    ASSERT_EQ(r->PaginaAtual, 6);
    salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_6_confirmacao"));
    EXPECT_EQ(botoes(r.get()), QStringLiteral("C-N-"));
    EXPECT_EQ(
        texto(r.get(), "Label9"),
        QStringLiteral("A base de dados atual contém uma declaração.\nAo restaurar a cópia de segurança "
                       "haverá a substituição por outra base contendo duas declarações.\n\n"
                       "Caso não deseje efetuar o procedimento clique em cancelar."));
    // Esc while the files are replaced does nothing: there is no way out halfway.
    m_passos.aoMover = [&] {
        EXPECT_EQ(r->PaginaAtual, 7);
        salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_7_substituicao"));
        EXPECT_EQ(botoes(r.get()), QStringLiteral("----"));
        // Two ways out are tried: the key, sent straight to the focused widget or to the wizard if
        // none has the focus, and then reject(). Page 4 and a visible wizard afterwards show that
        // neither took effect.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(r->focusWidget() ? r->focusWidget() : r.get(), &esc);
        r->reject();
    };
    clica(r.get(), "SpeedBtnNext");
    EXPECT_EQ(r->PaginaAtual, 4);
    EXPECT_TRUE(r->isVisible());
    // The catalogue and both declarations of the archive: the one deleted after the backup is
    // back.
    EXPECT_EQ(despejoDados().size(), 3u);
}

TEST_F(RestauracaoCopia, FalhaNaSubstituicaoDevolveOsArquivosAnteriores) {
    incluiComLinhas(kCpfTitulo);
    incluiComLinhas(kCnpjShell);
    const QString arquivo = gravaBancoTodo();
    incluiComLinhas(kCpfOutro); // the current data differs from the archive
    TServicoBancos::EmUso().FechaBancos();
    const auto linhasAntes = despejoDados();
    // The four current files leave first, then the archive's three come in.
    const struct {
        // Three declarations and the catalogue make moves 1 to 4; the archive's two and its
        // catalogue make moves 5 to 7. So 2 fails with one file already out, 4 on the last one
        // out, 5 on the first one in and 7 on the last one in. With 0 the moves succeed and the
        // check of the catalogue fails instead.
        int movimento;
        bool verificacao;
    } casos[] = {{2, false}, {4, false}, {5, false}, {7, false}, {0, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.movimento);
        PassosFalhos passos;
        passos.falhaNoMovimento = c.movimento;
        passos.falhaVerificacao = c.verificacao;
        // Used without the wizard, so Causa and the counts can be read directly. Origem must be
        // set before Expande, and Expande has to succeed before Substitui has anything to move.
        TRestauracaoCopia restauracao(CompactadorPadrao(), &passos);
        restauracao.Origem = arquivo;
        ASSERT_TRUE(restauracao.Expande({})) << restauracao.Causa.toStdString();
        // The counts leave the catalogue out: three of the four files now in the folder, and two
        // of the archive's three.
        EXPECT_EQ(restauracao.QuantidadeAtual, 3);
        EXPECT_EQ(restauracao.QuantidadeNova, 2);
        // Taken after Expande and before Substitui, so the comparison covers just the replacement
        // and its undoing.
        const auto antes = hashes(dados());
        EXPECT_FALSE(restauracao.Substitui());
        EXPECT_FALSE(restauracao.Causa.isEmpty());
        EXPECT_EQ(hashes(dados()), antes);
        // A folder with ANTERIOR in its name is the sign of an unfinished replacement, so none may
        // remain once the old files are back.
        EXPECT_EQ(
            QDir(dados()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("ANTERIOR")),
            QStringList{});
        EXPECT_EQ(staging(), QStringList{});
    }
    // The hashes compare each case with its own start; this compares the rows with those from
    // before the first case, so damage carried from one case to the next would show.
    EXPECT_EQ(despejoDados(), linhasAntes);
}

TEST_F(RestauracaoCopia, UmaDeclaracaoIdaEVolta) {
    incluiComLinhas(kCpfTitulo);
    TZorv& empresa = incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    // A rectifying declaration: the receipt it rectifies comes back with it.
    const QString retificadora = QStringLiteral(
        "UPDATE ZORVS SET IN_RETIFIC = 'R', NR_RECIBO = '123456789012' WHERE NR_PF_PJ = '112223330001'");
    // The catalogue repeats these fields of the declaration, so both databases get the same
    // change. The key has 12 digits: the number 11.222.333/0001-81 without its last two.
    executaSql(arquivoDe(empresa), {retificadora});
    executaSql(catalogo(), {retificadora});
    const QString nomeBanco = QFileInfo(arquivoDe(empresa)).fileName();
    const QStringList linhas = despejo(arquivoDe(empresa));
    const auto iniAntes = bytesDe(QDir(folders::programFolder()).filePath(QStringLiteral("Zorv2013.ini")));

    TFormAssistCopSeg f;
    f.show();
    controle<QRadioButton>(&f, QStringLiteral("RBCopDec"))->click();
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 7);
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_7_declaracoes"));
    auto* grade = controle<QTableView>(&f, QStringLiteral("DBGrDeclaracao"));
    ASSERT_TRUE(grade);
    // Picks the company's row by the formatted number in column 0, so the test does not rely on
    // the order of the rows.
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        if (grade->model()->index(i, 0).data().toString().startsWith(QStringLiteral("11.222.333")))
            grade->selectRow(i);
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 2);
    const QString proposta = controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))->text();
    // The proposed name is ZORV2013, then the 14 digits 11222333000181, then the year 2012, with
    // the extension .dbk.
    EXPECT_TRUE(proposta.endsWith(QStringLiteral("ZORV2013112223330001812012.dbk")))
        << proposta.toStdString();
    const QString destino = QDir(m_copias).filePath(QStringLiteral("ZORV2013112223330001812012.dbk"));
    controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))->setText(destino);
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 5);
    clica(&f, "SpeedBtnFinish");
    const auto membros = membrosArquivo(destino);
    // Just the declaration's file: unlike in a whole-data backup, no catalogue goes in. The
    // catalogue row found after the restore therefore has to be rebuilt from the declaration
    // itself.
    ASSERT_EQ(membros.size(), 1);
    EXPECT_EQ(membros.first().first.toUpper(), nomeBanco.toUpper());
    // One declaration's backup stores no settings.
    EXPECT_EQ(bytesDe(QDir(folders::programFolder()).filePath(QStringLiteral("Zorv2013.ini"))), iniAntes);

    {
        // Deleting takes away both the file and its catalogue row, as the asserts below confirm,
        // so what is found after the restore came from the archive.
        TColecaoZorv colecao;
        colecao.Exclui(empresa);
    }
    TServicoBancos::EmUso().FechaBancos();
    ASSERT_TRUE(arquivoDe(empresa).isEmpty());
    const QString linhaCatalogo = QStringLiteral(
        "SELECT NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO FROM ZORVS WHERE NR_PF_PJ = '112223330001'");
    ASSERT_TRUE(linhasDoBanco(catalogo(), linhaCatalogo).isEmpty());

    auto r = abre(true);
    restaura(*r, destino);
    ASSERT_EQ(r->PaginaAtual, 4) << texto(r.get(), "Label4").toStdString()
                                 << texto(r.get(), "Label3").toStdString();
    clica(r.get(), "SpeedBtnFinish");
    TServicoBancos::EmUso().FechaBancos();
    const auto linha = linhasDoBanco(catalogo(), linhaCatalogo);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha.first(), (QVariantList{QStringLiteral("112223330001"), QStringLiteral("2012"),
                                           QStringLiteral("EMPRESA DE TESTE LTDA"), nomeBanco}));
    EXPECT_EQ(despejo(QDir(dados()).filePath(nomeBanco)), linhas);
    EXPECT_EQ(linhasDoBanco(catalogo(), QStringLiteral("SELECT IN_RETIFIC, NR_RECIBO FROM ZORVS WHERE "
                                                       "NR_PF_PJ = '112223330001'")),
              (QList<QVariantList>{{QStringLiteral("R"), QStringLiteral("123456789012")}}));

    // Again: the question names the declarant, and No keeps the file.
    const QByteArray atual = bytesDe(QDir(dados()).filePath(nomeBanco));
    hooks().reset();
    // 7 declines. The wizard then ends on page 5, but with a text for a cancelled restore in place
    // of the error headings.
    hooks().answers = {7};
    auto deNovo = abre(true);
    restaura(*deNovo, destino);
    ASSERT_EQ(deNovo->PaginaAtual, 5);
    EXPECT_EQ(texto(deNovo.get(), "Label4"), QStringLiteral("Restauração da cópia de segurança cancelada."));
    EXPECT_EQ(texto(deNovo.get(), "Label3"),
              QStringLiteral("A declaração que já consta no banco foi mantida."));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, kPerguntaEmpresa);
    EXPECT_EQ(hooks().messages.first().caption, QStringLiteral("Restaurar"));
    EXPECT_EQ(bytesDe(QDir(dados()).filePath(nomeBanco)), atual);
    EXPECT_TRUE(staging().isEmpty());
}

// The archive's browser starts where the backups are: the folder the
// settings name (here only the user's settings, as the automatic backup
// writes them), and Enter in its name box takes the typed file.
TEST_F(RestauracaoCopia, ProcurarComecaNaPastaDasCopias) {
    ASSERT_TRUE(TConfiguracaoUsuario().SetDirCsDefault(QDir::toNativeSeparators(m_copias)));
    const QString copia = QDir(m_copias).filePath(QStringLiteral("copsegauto.cmp"));
    {
        // An empty file will do: the browser only has to find it, and nothing is restored here.
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto r = abre();
    clica(r.get(), "SpeedBtnNext");
    ASSERT_EQ(r->PaginaAtual, 2);
    QString inicio;
    aoAbrirModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<TWKZDialogoArquivo*>(w);
        ASSERT_TRUE(dialogo);
        // Closes the dialogue on any way out of this handler, so that the modal loop ends and the
        // click on btnLocalizar returns. Once Enter has accepted the name the dialogue is hidden
        // and the guard does nothing.
        const auto fecha = qScopeGuard([dialogo] {
            if (dialogo->isVisible())
                dialogo->reject();
        });
        inicio = dialogo->PastaAtual();
        salvaTela(w, QStringLiteral("TFormAssistRestCopSeg_2_procurar"));
        auto* nome = controle<QLineEdit>(w, QStringLiteral("EdNomeArquivo"));
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("copsegauto.cmp"));
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_FALSE(dialogo->isVisible());
    });
    clica(r.get(), "btnLocalizar");
    EXPECT_EQ(inicio, QDir::cleanPath(m_copias));
    EXPECT_EQ(controle<QLineEdit>(r.get(), QStringLiteral("EdArquivo"))->text(),
              QDir::toNativeSeparators(copia));
}

// With no folder recorded (a fresh home, or only one-declaration backups,
// which record none) the browser starts in the program folder's backup
// folder, where backups go by default; looking for it creates nothing.
TEST_F(RestauracaoCopia, ProcurarSemPastaGravadaComecaNaPastaCopSegDoPrograma) {
    const QString programa = QDir::cleanPath(folders::programFolder());
    const QString sumida = QDir(m_home->path()).filePath(QStringLiteral("sumida"));
    // Each case sets up the folder and the setting anew, then checks where the browser opens. A
    // folder spelled copseg must be found under that spelling; a recorded folder that is gone
    // falls back to the program's backup folder; with no backup folder either, the program folder
    // itself is shown.
    const struct {
        const char* caso;
        const char* pastaCopias; // the backup folder as found on disk; nullptr for none
        bool pastaGravadaSumiu;  // the settings name a folder since removed
        const char* esperada;    // under the program folder; "" for the program folder itself
    } casos[] = {
        {"nada gravado", "CopSeg", false, "CopSeg"},
        {"grafada de outro modo", "copseg", false, "copseg"},
        {"pasta gravada removida", "CopSeg", true, "CopSeg"},
        {"sem pasta de cópias", nullptr, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both spellings go, since on a case-sensitive file system they are two folders, and one
        // left by the case before would change the result.
        for (const char* nome : {"CopSeg", "copseg"})
            QDir(QDir(programa).filePath(QString::fromLatin1(nome))).removeRecursively();
        if (c.pastaCopias) {
            ASSERT_TRUE(QDir(programa).mkdir(QString::fromLatin1(c.pastaCopias)));
        }
        ASSERT_TRUE(TConfiguracaoUsuario().SetDirCsDefault(
            c.pastaGravadaSumiu ? QDir::toNativeSeparators(sumida) : QString()));

        auto r = abre();
        clica(r.get(), "SpeedBtnNext");
        ASSERT_EQ(r->PaginaAtual, 2);
        ASSERT_TRUE(controle<QLineEdit>(r.get(), QStringLiteral("EdArquivo"))->text().isEmpty());
        QString inicio;
        aoAbrirModal([&](QWidget* w) {
            auto* dialogo = qobject_cast<TWKZDialogoArquivo*>(w);
            ASSERT_TRUE(dialogo);
            inicio = dialogo->PastaAtual();
            dialogo->reject();
        });
        clica(r.get(), "btnLocalizar");
        const QString esperada = QDir::cleanPath(QDir(programa).filePath(QString::fromLatin1(c.esperada)));
        EXPECT_EQ(inicio, esperada);
        EXPECT_NE(inicio, QDir::cleanPath(QCoreApplication::applicationDirPath()));
        // QDir matches name filters without regard to case unless told otherwise, so copseg also
        // finds CopSeg: one folder when the case made one, none when it did not.
        EXPECT_EQ(QDir(programa).entryList({QStringLiteral("copseg")}, QDir::Dirs).size(),
                  c.pastaCopias ? 1 : 0)
            << "no backup folder made";
        EXPECT_FALSE(QFileInfo::exists(sumida));
    }
}

// A whole-data backup holding a declaration an earlier program made: once
// restored and opened, its selection lists the ordinary beneficiaries too.
TEST_F(RestauracaoCopia, DeclaracaoAntigaRestauradaGanhaAsDefinicoesAoAbrir) {
    TZorv& z = inclui(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    const QString arquivo = arquivoDe(z);
    // Seeded first, then aged, and both before the backup, so that the archive carries a
    // declaration with the older definitions.
    semeiaPesquisa(arquivo);
    envelheceDefinicoes(arquivo);
    ASSERT_EQ(selecionaveis(arquivo).size(), 2); // the RRA beneficiaries only
    // Made while the file is still aged: opening the declaration first would bring its definitions
    // up to date, and the archive would hold nothing old to restore.
    const QString copia = gravaBancoTodo();

    auto r = abre();
    restaura(*r, copia);
    if (r->PaginaAtual == 6) // the current data named before it goes
        clica(r.get(), "SpeedBtnNext");
    ASSERT_EQ(r->PaginaAtual, 4) << texto(r.get(), "Label4").toStdString();
    clica(r.get(), "SpeedBtnFinish");
    TServicoBancos::EmUso().FechaBancos();
    // -1 shows that the restore put the file back without upgrading it. The upgrade belongs to
    // opening the declaration, which raises the selectable beneficiaries from 2 to 5 below.
    ASSERT_EQ(revisaoDefinicoes(arquivo), -1) << "restored as it was backed up";

    ASSERT_TRUE(PrincipalFixture::abre(kCnpjShell));
    TServicoBancos::EmUso().FechaBancos();
    EXPECT_EQ(selecionaveis(arquivo).size(), 5);
    EXPECT_EQ(revisaoDefinicoes(arquivo), TAtualizacaoDefinicoes::RevisaoAtual);
}

TEST_F(RestauracaoCopia, Pagina2RecusaArquivoOuPastaInexistentes) {
    // A missing file, a folder and a path through a missing folder all get the same message, and
    // the wizard stays on page 2.
    const struct {
        QString digitado;
        QString mensagem;
        bool apagaEdicao;
    } casos[] = {
        {QDir(m_copias).filePath(QStringLiteral("nao-existe.cmp")),
         QStringLiteral("Informe o arquivo para restauração de cópia de segurança."), false},
        {m_copias, QStringLiteral("Informe o arquivo para restauração de cópia de segurança."), false},
        // Asked before the folder is looked at, so a missing folder gets the same question.
        {QDir(m_copias).filePath(QStringLiteral("sem/pasta.cmp")),
         QStringLiteral("Informe o arquivo para restauração de cópia de segurança."), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        hooks().reset();
        auto r = abre();
        restaura(*r, c.digitado);
        EXPECT_EQ(r->PaginaAtual, 2);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        // apagaEdicao is false in these cases: the typed path stays in the edit, where the user
        // can correct it.
        EXPECT_EQ(controle<QLineEdit>(r.get(), QStringLiteral("EdArquivo"))->text().isEmpty(), c.apagaEdicao);
    }
}

TEST_F(RestauracaoCopia, ArquivosRecusadosNaoTocamOsDados) {
    incluiComLinhas(kCpfTitulo);
    TServicoBancos::EmUso().FechaBancos();
    const QString ano2012 = QDir(m_home->path()).filePath(QStringLiteral("ZORV.FDB"));
    // Copied out of the data folder first, so that the change of year does not touch the catalogue
    // in use.
    ASSERT_TRUE(QFile::copy(catalogo(), ano2012));
    executaSql(ano2012, {QStringLiteral("UPDATE VERSAO SET ANO = 2012")});
    const QByteArray catalogo2012 = bytesDe(ano2012);
    const QByteArray catalogoAtual = bytesDe(catalogo());
    // The first three fail while expanding: a member that climbs out of its folder, one in a
    // subfolder, and two names that differ in letter case only. The fourth expands, but its
    // catalogue is of 2012. The last holds a declaration's file name and no catalogue, so it is
    // not a whole-data backup.
    const struct {
        const char* nome;
        QList<QPair<QString, QByteArray>> membros;
        QString pagina5;
    } casos[] = {
        {"fora", {{QStringLiteral("../x"), "x"}}, kErroDescompressao},
        {"subpasta", {{QStringLiteral("a/ZORV.FDB"), catalogoAtual}}, kErroDescompressao},
        {"duas_grafias",
         {{QStringLiteral("ZORV.FDB"), catalogoAtual}, {QStringLiteral("zorv.fdb"), catalogoAtual}},
         kErroDescompressao},
        {"ano2012", {{QStringLiteral("ZORV.FDB"), catalogo2012}}, kErroRestauracao},
        {"sem_catalogo",
         {{QStringLiteral("ZORV2013111444777352012.FDB"), catalogoAtual}},
         QStringLiteral("O arquivo informado não é uma cópia de segurança do banco de dados.")},
    };
    const auto antes = hashes(dados());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = QDir(m_copias).filePath(QString::fromLatin1(c.nome) + QStringLiteral(".cmp"));
        criaArquivo(arquivo, c.membros);
        auto r = abre();
        restaura(*r, arquivo);
        ASSERT_EQ(r->PaginaAtual, 5);
        EXPECT_EQ(botoes(r.get()), QStringLiteral("---F"));
        EXPECT_EQ(texto(r.get(), "Label4"), c.pagina5);
        salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_5_") + QString::fromLatin1(c.nome));
        clica(r.get(), "SpeedBtnFinish");
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(hashes(dados()), antes);
        EXPECT_EQ(staging(), QStringList{});
        // A member named ../x would land one level above the folder it is expanded into, so the
        // folders it might reach are searched for it.
        for (const QString& pasta : {m_home->path(), dados(), m_copias})
            EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("x")))) << pasta.toStdString();
    }
}

TEST_F(RestauracaoCopia, CancelarDuranteAExpansaoFechaSemTocarOsDados) {
    incluiComLinhas(kCpfTitulo);
    const QString arquivo = gravaBancoTodo();
    // Added after the backup, so that a replacement would change the hashes. Without it the
    // archive and the current data would hold the same declaration, and an unwanted restore would
    // be harder to notice.
    incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    const auto antes = hashes(dados());
    auto r = abre();
    // r already holds the wizard, since abre() returns before the restore starts, so the handler
    // can use it directly.
    m_compactador.aoExpandir = [&] {
        EXPECT_EQ(r->PaginaAtual, 3);
        salvaTela(r.get(), QStringLiteral("TFormAssistRestCopSeg_3_expansao"));
        EXPECT_EQ(controle<QLabel>(r.get(), QStringLiteral("Label2"))->text(),
                  QStringLiteral("Descompactando cópia de segurança..."));
        clica(r.get(), "SpeedBtnCancel");
    };
    restaura(*r, arquivo);
    EXPECT_TRUE(m_compactador.cancelado);
    // The Cancel click came from inside the expansion. This flag and cancelado show that the
    // request reached both the wizard and the archive module.
    EXPECT_TRUE(r->Interromper);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(r->result(), QDialog::Rejected);
    EXPECT_EQ(hashes(dados()), antes);
    EXPECT_EQ(staging(), QStringList{});
}

} // namespace local_TFormAssistRestCopSegTest
using namespace local_TFormAssistRestCopSegTest;

// The archive's name does not decide what is replaced: the question names
// the declaration the archive holds (none when that one is absent), and what
// is restored is what was asked about.
TEST_F(RestauracaoCopia, UmaDeclaracaoPerguntaPelaDeclaracaoQueACopiaContem) {
    TZorv& pessoa = incluiComLinhas(kCpfTitulo);
    TZorv& empresa = incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    const QString nomePessoa = QFileInfo(arquivoDe(pessoa)).fileName();
    const QString nomeEmpresa = QFileInfo(arquivoDe(empresa)).fileName();
    const QStringList empresaCopiada = despejo(arquivoDe(empresa));

    // The company's archive, made by the backup wizard.
    const QString copia = QDir(m_copias).filePath(QStringLiteral("empresa.dbk"));
    {
        TFormAssistCopSeg f;
        f.show();
        controle<QRadioButton>(&f, QStringLiteral("RBCopDec"))->click();
        clica(&f, "SpeedBtnNext");
        auto* grade = controle<QTableView>(&f, QStringLiteral("DBGrDeclaracao"));
        ASSERT_TRUE(grade);
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toString().startsWith(QStringLiteral("11.222.333")))
                grade->selectRow(i);
        clica(&f, "SpeedBtnNext");
        controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))->setText(copia);
        clica(&f, "SpeedBtnNext");
        ASSERT_EQ(f.PaginaAtual, 5);
        clica(&f, "SpeedBtnFinish");
    }
    const QStringList pessoaAntes = despejo(arquivoDe(pessoa));
    // Named as the person's archive, holding the company's declaration.
    const QString comNomeDaPessoa =
        QStringLiteral("ZORV2013") + nomePessoa.mid(8, nomePessoa.size() - 12) + QStringLiteral(".dbk");

    // The cases run in order on the same data. The first and third decline and must keep the
    // company's changed file; the second accepts; in the last the company is absent, so nothing is
    // asked and the restore goes ahead.
    const struct {
        const char* caso;
        QString arquivo; // the archive under this name
        bool empresaPresente;
        QList<int> respostas;
        QStringList perguntas;
        bool restaurada;
    } casos[] = {
        {"nome da pessoa, Nao", comNomeDaPessoa, true, {7}, {kPerguntaEmpresa}, false},
        {"nome da pessoa, Sim", comNomeDaPessoa, true, {6}, {kPerguntaEmpresa}, true},
        {"nome neutro, Nao", QStringLiteral("copia.dbk"), true, {7}, {kPerguntaEmpresa}, false},
        {"nome da pessoa, empresa ausente", comNomeDaPessoa, false, {}, {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TServicoBancos::EmUso().FechaBancos();
        // UPDATE OR INSERT with MATCHING works whether or not the row is there: declining leaves
        // it for the next case, while accepting brings back the file without it.
        if (c.empresaPresente) {
            // The company's file changes after the backup, so that a restore shows.
            executaSql(QDir(dados()).filePath(nomeEmpresa),
                       {QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                       "VALUES ('1', '444555666', 'DEPOIS DA COPIA') MATCHING (NR_PF_PJ)")});
        } else {
            // Found by its number and year: the restores before rewrote its row.
            empresa.SetZorvDk(QString());
            // Removes the company's file and row, so the declaration in the archive is new to the
            // data folder even though the archive is named after one that is present.
            TColecaoZorv colecao;
            colecao.Exclui(empresa);
            ASSERT_FALSE(QFileInfo::exists(QDir(dados()).filePath(nomeEmpresa)));
        }
        TServicoBancos::EmUso().FechaBancos();
        // Dumped just before the restore: this is what must remain after a No. After a Yes the
        // file has to match empresaCopiada, dumped before the backup.
        const QStringList empresaDepois =
            c.empresaPresente ? despejo(QDir(dados()).filePath(nomeEmpresa)) : QStringList{};
        // comNomeDaPessoa reuses the middle of the person's file name: mid(8, size - 12) drops the
        // 8 characters of ZORV2013 and the 4 of .FDB. From the 27 characters of
        // ZORV2013111444777352012.FDB it would keep the 15 in 111444777352012.
        const QString arquivo = QDir(m_copias).filePath(c.arquivo);
        // QFile::copy does not overwrite, and three of the cases use the same name.
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(copia, arquivo));
        hooks().reset();
        hooks().answers = c.respostas;
        auto r = abre(true);
        restaura(*r, arquivo);
        EXPECT_EQ(r->PaginaAtual, c.restaurada ? 4 : 5) << texto(r.get(), "Label3").toStdString();
        clica(r.get(), "SpeedBtnFinish");
        TServicoBancos::EmUso().FechaBancos();
        // The whole list is compared, so a question about the person, or a second question, fails
        // the case.
        EXPECT_EQ(mensagens(), c.perguntas);
        EXPECT_EQ(despejo(QDir(dados()).filePath(nomeEmpresa)),
                  c.restaurada ? empresaCopiada : empresaDepois);
        EXPECT_EQ(despejo(QDir(dados()).filePath(nomePessoa)), pessoaAntes)
            << "never asked about, never replaced";
        EXPECT_TRUE(staging().isEmpty());
    }
}

// ---- a whole-data restore killed at its file moves ----

namespace local_TFormAssistRestCopSegTest {

// The parent hands the child its task through these variables, and the child answers with kPronto
// on standard output. kVarDepois and kVarUma are flags, for which an empty value counts as not
// set.
constexpr char kVarPasta[] = "ZORV_TESTE_QUEDA_PASTA";
constexpr char kVarArquivo[] = "ZORV_TESTE_QUEDA_ARQUIVO";
constexpr char kVarMovimento[] = "ZORV_TESTE_QUEDA_MOVIMENTO"; // 1-based
constexpr char kVarDepois[] = "ZORV_TESTE_QUEDA_DEPOIS";       // set: after the move
constexpr char kVarUma[] = "ZORV_TESTE_QUEDA_UMA";             // set: one declaration
constexpr char kPronto[] = "QUEDA-PRONTO";

// Prints the mark and flushes it, since output to a pipe is buffered and the parent is waiting for
// it, then stays alive until killed. getchar is repeated because it returns at once when the input
// has ended.
[[noreturn]] void esperaSerMorto() {
    std::printf("%s\n", kPronto);
    std::fflush(stdout);
    for (;;)
        std::getchar();
}

// Moves as the program does, and waits to be killed before or after the chosen one.
class PassosAteSerMorto final : public TRestauracaoCopia::Passos {
public:
    int movimento = 0;
    bool depois = false;
    bool Move(const QString& de, const QString& para) override {
        // The count goes up before the comparison, so a movimento of 1 means the first move.
        // Without depois the process stops with that rename still to do; with it, the rename is
        // done and nothing after it has run.
        const bool este = ++m_feitos == movimento;
        if (este && !depois)
            esperaSerMorto();
        const bool ok = Passos::Move(de, para);
        if (este)
            esperaSerMorto();
        return ok;
    }

private:
    int m_feitos = 0;
};

} // namespace local_TFormAssistRestCopSegTest

// Run only as the child of the test below.
TEST(RestauracaoCopiaQuedaFilho, DISABLED_RestauraAteSerMorto) {
    // With no folder given the test stops here, before it expands or moves anything.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kVarPasta));
    // Points the program at the parent's home, so that the child restores into the same data
    // folder the parent examines afterwards. It has to come before the restore object is made and
    // used.
    qputenv("ZORV2013_HOME", qgetenv(kVarPasta));
    PassosAteSerMorto passos;
    passos.movimento = qEnvironmentVariableIntValue(kVarMovimento);
    passos.depois = !qEnvironmentVariableIsEmpty(kVarDepois);
    TRestauracaoCopia restauracao(CompactadorPadrao(), &passos);
    restauracao.SetUmaDeclaracao(!qEnvironmentVariableIsEmpty(kVarUma));
    restauracao.Origem = QString::fromLocal8Bit(qgetenv(kVarArquivo));
    hooks().answers = {6}; // the declaration it holds is replaced
    ASSERT_TRUE(restauracao.Expande({})) << restauracao.Causa.toStdString();
    // Not expected to return, as the process is killed inside Move. Getting past it means that the
    // chosen move was not reached, which is reported as a failure along with the cause.
    restauracao.Substitui();
    ADD_FAILURE() << "the restore ended before it was killed: " << restauracao.Causa.toStdString();
}

class RestauracaoCopiaQuedaSlow : public RestauracaoCopia {
protected:
    /// Puts back the data folder's files as they were (anything else there goes).
    void devolve(const std::map<QString, QByteArray>& arquivos) {
        // Hidden files are removed as well, so that a leftover of one run is not taken for a
        // leftover of the next.
        for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(f.absoluteFilePath());
        for (const auto& [nome, bytes] : arquivos) {
            QFile f(QDir(dados()).filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }
    /// The declaration files' rows (the catalogue's go by its own query), hashed to keep failures legible.
    std::map<QString, QByteArray> declaracoes() const {
        std::map<QString, QByteArray> r;
        for (const auto& [nome, linhas] : despejoDados())
            if (nome != QStringLiteral("ZORV.FDB"))
                r[nome] =
                    QCryptographicHash::hash(linhas.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
        return r;
    }
    // The snapshot that devolve writes back: names as they are on disk, with the full bytes of
    // each file.
    std::map<QString, QByteArray> arquivosDados() const {
        std::map<QString, QByteArray> r;
        for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files))
            r[f.fileName()] = bytesDe(f.absoluteFilePath());
        return r;
    }
    /// Runs the restore of `arquivo` in a child killed before or after its `movimento`-th rename.
    void restauraAteMorrer(const QString& arquivo, int movimento, bool depois, bool uma) {
        QProcess filho;
        const FilhoIsolado isolado;
        ASSERT_TRUE(isolado.Inicia(filho, "RestauracaoCopiaQuedaFilho.DISABLED_RestauraAteSerMorto",
                                   {{kVarPasta, m_home->path()},
                                    {kVarArquivo, arquivo},
                                    {kVarMovimento, QString::number(movimento)},
                                    {kVarDepois, depois ? QStringLiteral("1") : QString()},
                                    {kVarUma, uma ? QStringLiteral("1") : QString()}}));
        // The child prints the mark only once it has stopped at the chosen rename, so waiting for
        // it makes the kill hit a known state of the files.
        QByteArray saida = FilhoIsolado::LeAte(filho, kPronto);
        const bool pronto = saida.contains(kPronto);
        // SIGKILL cannot be caught, so no destructor or other cleanup runs in the child and its
        // half-done work stays on disk.
        if (filho.state() == QProcess::Running)
            ::kill(pid_t(filho.processId()), SIGKILL);
        filho.waitForFinished();
        saida += filho.readAllStandardOutput();
        // Checked after the kill and the wait, so a failure here leaves no child at work on the
        // data folder.
        ASSERT_TRUE(pronto) << saida.toStdString();
    }
};

// Killed before or after any of its renames, the restore leaves, once the
// next start ran, either every old declaration or every restored one, the
// catalogue agreeing with the files, and nothing of its work behind. Killed
// after its last rename, the restore was finished: the restored data stays.
TEST_F(RestauracaoCopiaQuedaSlow, UmaRestauracaoMortaDeixaOsDadosAntigosOuOsNovos) {
    incluiComLinhas(kCpfTitulo);
    incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    // Dumped before the third declaration is included: this is what the archive holds, and so the
    // result expected of a finished restore.
    const auto novos = despejoDados();
    const QString arquivo = gravaBancoTodo();
    incluiComLinhas(kCpfOutro);
    TServicoBancos::EmUso().FechaBancos();
    const auto antigos = despejoDados();
    std::map<QString, QByteArray> copiaAntiga;
    for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files))
        copiaAntiga[f.fileName()] = bytesDe(f.absoluteFilePath());
    ASSERT_NE(novos, antigos);
    ASSERT_EQ(antigos.size(), 4u);

    // Four files leave, three come in: the first move, one on each side of
    // the mark between them, one in the middle of each half, the last.
    const struct {
        // Moves 1 to 4 take the old files out, 5 to 7 bring the new ones in. After 4 and before 5
        // the old files are all out and none of the new are in; before 7 two of the three new ones
        // are in. Only after 7 is the restore complete, so only then is the new data kept.
        int movimento;
        bool depois;
        bool restaurada;
    } pontos[] = {{1, false, false}, {2, true, false},  {4, true, false}, {5, false, false},
                  {6, true, false},  {7, false, false}, {7, true, true}};
    for (const auto& [movimento, depois, restaurada] : pontos) {
        {
            SCOPED_TRACE(QStringLiteral("movimento %1 %2")
                             .arg(movimento)
                             .arg(depois ? "depois" : "antes")
                             .toStdString());
            // The old data back, as it was before each run.
            for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files))
                QFile::remove(f.absoluteFilePath());
            for (const auto& [nome, bytes] : copiaAntiga) {
                QFile f(QDir(dados()).filePath(nome));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
            restauraAteMorrer(arquivo, movimento, depois, false);
            // The next start.
            QString motivo;
            // The start-up step. It has to recognise a half-done replacement and bring the old
            // files back, or clear up after a finished one without undoing it.
            ASSERT_TRUE(ConstrutorBancos().constroiFaltantes(motivo)) << motivo.toStdString();
            const auto depoisDaQueda = despejoDados();
            // Until the new catalogue is in place, the old data comes back.
            EXPECT_EQ(depoisDaQueda, restaurada ? novos : antigos);
            EXPECT_EQ(
                QDir(dados()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("ANTERIOR")),
                QStringList{});
            EXPECT_EQ(QDir(folders::tempFolder()).entryList({QStringLiteral("*.FDB")}, QDir::Files),
                      QStringList{});
            TServicoBancos::EmUso().FechaBancos();
        }
    }
}

// Killed before or after either of its renames (the staged file to the
// working copy, the working copy over the declaration), a one-declaration
// restore leaves, once the next start ran, the old declaration with its
// catalogue row or the restored one with its row and status; the catalogue
// names exactly the files there, and nothing of its work stays behind.
TEST_F(RestauracaoCopiaQuedaSlow, UmaDeclaracaoMortaDeixaAAntigaOuARestauradaComSuaLinha) {
    incluiComLinhas(kCpfTitulo);
    TZorv& empresa = incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    const QString nomeEmpresa = QFileInfo(arquivoDe(empresa)).fileName().toUpper();
    // IN_STATUS is read along with the identifying columns, because a restore must bring back the
    // status too. Ordering by the first column makes two readings comparable.
    const QString linhasCatalogo =
        QStringLiteral("SELECT NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO, IN_STATUS FROM ZORVS ORDER BY 1");
    const QString status = QStringLiteral("UPDATE ZORVS SET IN_STATUS = %1 WHERE NR_PF_PJ = '112223330001'");
    // The status the archive carries differs from the one the catalogue has when it is restored.
    executaSql(catalogo(), {status.arg(2)});
    const QString copia = QDir(m_copias).filePath(QStringLiteral("empresa.dbk"));
    {
        TFormAssistCopSeg f;
        f.show();
        controle<QRadioButton>(&f, QStringLiteral("RBCopDec"))->click();
        clica(&f, "SpeedBtnNext");
        auto* grade = controle<QTableView>(&f, QStringLiteral("DBGrDeclaracao"));
        ASSERT_TRUE(grade);
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toString().startsWith(QStringLiteral("11.222.333")))
                grade->selectRow(i);
        clica(&f, "SpeedBtnNext");
        controle<QLineEdit>(&f, QStringLiteral("EdArquivo"))->setText(copia);
        clica(&f, "SpeedBtnNext");
        ASSERT_EQ(f.PaginaAtual, 5);
        clica(&f, "SpeedBtnFinish");
    }
    TServicoBancos::EmUso().FechaBancos();
    // Taken before the changes below, with the status the archive was made with: this is the state
    // a finished restore has to reproduce.
    const auto restaurados = declaracoes();
    const auto catalogoRestaurado = linhasDoBanco(catalogo(), linhasCatalogo);
    // This changes the rows in the declaration's file, and the next statement the status in the
    // catalogue, so the old and the restored state differ in both places.
    executaSql(arquivoDe(empresa),
               {QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES ('1', '444555666', 'DEPOIS DA COPIA')")});
    executaSql(catalogo(), {status.arg(0)});
    // Two starting points are kept, each as file bytes, declaration rows and catalogue rows: this
    // one with the company changed since its backup, and semEmpresa with the company deleted.
    const auto existente = arquivosDados();
    const auto existentes = declaracoes();
    const auto catalogoExistente = linhasDoBanco(catalogo(), linhasCatalogo);
    ASSERT_NE(existentes, restaurados);
    {
        TColecaoZorv colecao;
        colecao.Exclui(empresa);
    }
    TServicoBancos::EmUso().FechaBancos();
    const auto semEmpresa = arquivosDados();
    const auto semEmpresaLinhas = declaracoes();
    const auto catalogoSemEmpresa = linhasDoBanco(catalogo(), linhasCatalogo);
    ASSERT_EQ(catalogoSemEmpresa.size(), 1);

    const struct {
        // Move 1 takes the staged file to the working copy, and move 2 puts that over the
        // declaration. Killed before move 2 is done, the data must end up as it started; killed
        // after it, both the rows and the catalogue must be the restored ones.
        const char* caso;
        bool existe; // the declaration is in the data folder before the restore
        int movimento;
        bool depois;
        bool restaurada;
    } casos[] = {
        {"existente, antes da troca", true, 2, false, false},
        {"existente, depois da troca", true, 2, true, true},
        {"nova, na copia de trabalho", false, 1, true, false},
        {"nova, depois da troca", false, 2, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from exact bytes, so what an earlier kill and repair did to the folder
        // does not carry over.
        devolve(c.existe ? existente : semEmpresa);
        restauraAteMorrer(copia, c.movimento, c.depois, true);

        QString motivo;
        ASSERT_TRUE(ConstrutorBancos().constroiFaltantes(motivo)) << motivo.toStdString();
        const auto catalogoDepois = linhasDoBanco(catalogo(), linhasCatalogo);
        if (c.restaurada) {
            EXPECT_EQ(declaracoes(), restaurados);
            EXPECT_EQ(catalogoDepois, catalogoRestaurado);
        } else {
            EXPECT_EQ(declaracoes(), c.existe ? existentes : semEmpresaLinhas);
            EXPECT_EQ(catalogoDepois, c.existe ? catalogoExistente : catalogoSemEmpresa);
        }
        // The catalogue names the declaration files there, and only them.
        QStringList nomesCatalogo, nomesArquivos;
        // Column 3 of the query is ARQUIVO. Names are trimmed and put in upper case, so padding or
        // letter case does not count as a difference.
        for (const QVariantList& linha : catalogoDepois)
            nomesCatalogo << linha.value(3).toString().trimmed().toUpper();
        // Hidden files are listed too, and a name that does not end in .FDB counts as a leftover,
        // such as a working copy that was not removed.
        for (const QString& nome : QDir(dados()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(nome.endsWith(QStringLiteral(".FDB"), Qt::CaseInsensitive))
                << "leftover " << nome.toStdString();
            const QString maiusculo = nome.toUpper();
            // ZORV2013PD.FDB shares the prefix of the declaration files without being one the
            // catalogue lists, and ZORV.FDB lacks the prefix, so both stay out of the comparison.
            if (maiusculo.startsWith(QStringLiteral("ZORV2013")) &&
                maiusculo != QStringLiteral("ZORV2013PD.FDB"))
                nomesArquivos << maiusculo;
        }
        nomesCatalogo.sort();
        nomesArquivos.sort();
        EXPECT_EQ(nomesCatalogo, nomesArquivos);
        // The company's file is there if it was before the restore or was brought in by it. For
        // the new declaration killed after move 1 neither holds, so it must be absent.
        EXPECT_EQ(nomesArquivos.contains(nomeEmpresa), c.existe || c.restaurada);
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        TServicoBancos::EmUso().FechaBancos();
    }
}
