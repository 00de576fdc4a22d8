/*
 * Tests the database repair from the window down to the engine. The window asks for confirmation,
 * then runs the steps of an IPassosReparo (copy, mend, validate, back up, restore) and writes
 * their progress to its log. Some tests use plain file copies as steps, so they can act in the
 * middle of a run; others use the engine's services, directly or in a child process. In the
 * failure cases the declaration's file must come out byte for byte as it was, with nothing left in
 * the temporary folder.
 */
#include "platform/fb/Services.h"
#include "shell/ui/TFoRepararBanco.h"

#include <cstdio>
#include <stdexcept>

#include <QKeyEvent>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QTableView>

#include "CopiaFixture.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

const QString kConfirma = QStringLiteral("Confirma verificação de consistência do banco?");

// Plain file steps; the backup's sink is fed lines, and a key can be pressed
// in the window while it runs.
class PassosArquivo final : public IPassosReparo {
public:
    // Runs at the start of the next Backup, while the window is busy.
    std::function<void()> duranteBackup;
    void Copia(const QString& de, const QString& para) override {
        // QFile::copy does not overwrite, so an existing target also ends up here as a failure.
        if (!QFile::copy(de, para))
            throw std::runtime_error("copia");
    }
    void Conserta(const QString&, const fb::LineSink& s) override { s(QStringLiteral("conserto ok")); }
    // The engine's report, in its own words.
    void Valida(const QString&, const fb::LineSink& s) override {
        // Three lines but a single "Error:" one; the window's log has to report 1 error and show
        // none of this text.
        for (const char* l : {"Relation 133 (BENEFICIARIOS)",
                              "Error: Index 1 is corrupt on page 3330 level 0 at offset 2728. File: "
                              "./src/jrd/validation.cpp",
                              "Relation 133 (BENEFICIARIOS) : 1 ERRORS found"})
            s(QString::fromLatin1(l));
    }
    void Backup(const QString& banco, const QString& copia, const fb::LineSink& s) override {
        // The exchange empties the member before the call, so the action runs once and a later
        // backup goes on without it.
        if (auto f = std::exchange(duranteBackup, {}))
            f();
        for (int i = 0; i < 3; ++i)
            if (!s(QStringLiteral("linha %1").arg(i)))
                throw std::runtime_error("parado");
        QFile::copy(banco, copia);
    }
    void Restaura(const QString& copia, const QString& banco, const fb::LineSink&) override {
        QFile::copy(copia, banco);
    }
    void Verifica(const QString&) override {}
    QString Modelo() override { return {}; }
    void Renomeia(const QString& de, const QString& para) override {
        // On POSIX systems std::rename replaces an existing target, which QFile::rename refuses to
        // do.
        if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) != 0)
            throw std::runtime_error("renomeia");
    }
};

class RepararBanco : public CopiaFixture {
protected:
    // The window works with the caller's steps, so these have to be declared before the window and
    // outlive it. This name hides the inherited abre.
    std::unique_ptr<TFoRepararBanco> abre(IPassosReparo* passos) {
        auto j = std::make_unique<TFoRepararBanco>(nullptr, passos);
        EXPECT_TRUE(j->AbreLista());
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    QString log(TFoRepararBanco& j) { return j.Memo1->toPlainText(); }
};

TEST_F(RepararBanco, ConfirmadoReconstroiOBancoEListaOTrabalho) {
    TZorv& z = incluiComLinhas(kCpfTitulo);
    // Closes the open databases, so the repair works on a file that is not in use.
    TServicoBancos::EmUso().FechaBancos();
    PassosArquivo passos;
    auto j = abre(&passos);
    ASSERT_EQ(j->DBGrDeclaracao->model()->rowCount(), 1);
    EXPECT_EQ(j->DBGrDeclaracao->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Ano-calendário"));
    salvaTela(j.get(), QStringLiteral("TFoRepararBanco_lista"));
    EXPECT_TRUE(j->OKBtn->isVisible());
    EXPECT_FALSE(j->SpeedButton1->isVisible());

    // No: nothing happens.
    hooks().answers = {7};
    QTest::mouseClick(j->OKBtn, Qt::LeftButton);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages.first().text.contains(kConfirma));
    EXPECT_EQ(hooks().messages.first().caption, QStringLiteral("Verificação de consistência"));
    EXPECT_EQ(log(*j), QString());

    hooks().reset();
    hooks().answers = {6};
    // Checked in the middle of the run: the start button gives way to its disabled twin, the stop
    // button appears and the close button goes.
    passos.duranteBackup = [&] {
        EXPECT_FALSE(j->OKBtn->isVisible());
        EXPECT_TRUE(j->okbtninabilitado->isVisible());
        EXPECT_TRUE(j->SpeedButton1->isVisible());
        EXPECT_FALSE(j->BitBtn2->isVisible());
    };
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter starts the repair, and the call returns when it has ended, so the log can be read at
    // once.
    QApplication::sendEvent(j.get(), &enter);
    const QStringList linhas = log(*j).split(u'\n');
    EXPECT_EQ(linhas.first(), QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(arquivoDe(z)));
    // What the validation found, in Portuguese; never the engine's own lines.
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("   a validação encontrou 1 erro(s) nas páginas do arquivo; os "
                                       "dados que puderem ser lidos serão recuperados")))
        << log(*j).toStdString();
    EXPECT_FALSE(log(*j).contains(QStringLiteral("Error:")));
    EXPECT_FALSE(log(*j).contains(QStringLiteral("Relation")));
    EXPECT_EQ(linhas.last(), QStringLiteral("... concluída !"));
    EXPECT_EQ(hooks().messages.size(), 1); // the confirmation only
    salvaTela(j.get(), QStringLiteral("TFoRepararBanco_concluida"));
    EXPECT_TRUE(j->OKBtn->isVisible());
    EXPECT_TRUE(j->BitBtn2->isVisible());
    EXPECT_FALSE(j->SpeedButton1->isVisible());
}

TEST_F(RepararBanco, EscDuranteOReparoPedeAParadaEMantemOArquivo) {
    TZorv& z = incluiComLinhas(kCpfTitulo);
    TServicoBancos::EmUso().FechaBancos();
    const QByteArray antes = bytesDe(arquivoDe(z));
    PassosArquivo passos;
    auto j = abre(&passos);
    hooks().answers = {6, 6}; // start, then stop
    passos.duranteBackup = [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The second answer confirms the stop. The backup's first line is then refused, which
        // makes it throw and the repair give up.
        QApplication::sendEvent(j.get(), &esc);
        salvaTela(j.get(), QStringLiteral("TFoRepararBanco_parando"));
    };
    j->Iniciar();
    ASSERT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages[1].text,
              QStringLiteral("O cancelamento da verificação de consistência\npoderá "
                             "ocasionar a perda permanente de dados.\nConfirma o "
                             "cancelamento da verificação?"));
    EXPECT_TRUE(j->PararSolicitado);
    EXPECT_TRUE(j->isVisible()); // Esc while running never closes
    EXPECT_EQ(log(*j).split(u'\n').last(), QStringLiteral("   ... restauração cancelada !"));
    // Compared by bytes, since a cancelled repair must not touch the original at all.
    EXPECT_EQ(bytesDe(arquivoDe(z)), antes);
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    // Idle again: Esc closes.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(j.get(), &esc);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(RepararBanco, ServicosDoMotorMantemTodasAsLinhas) {
    TZorv& z = incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    const QString f = arquivoDe(z);
    const QStringList antes = despejo(f);
    // Makes sure there are rows to lose; two empty dumps would also be equal.
    ASSERT_GE(antes.filter(QStringLiteral("BENEFICIARIOS|")).size(), 2);
    TPassosReparoFirebird passos;
    QStringList log;
    // Used without the window: one function collects the log, the other is asked whether to stop
    // and always says no.
    TReparoBanco reparo(
        passos, [&](const QString& l) { log << l; }, [] { return false; });
    ASSERT_TRUE(reparo.Executa(QFileInfo(f).fileName())) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("... concluída !"));
    // The contents are compared and not the bytes, since the file has been rebuilt from a backup.
    EXPECT_EQ(despejo(f), antes);
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files), QStringList{});
    // And it still opens as a declaration of the catalogue.
    EXPECT_TRUE(PrincipalFixture::abre(kCnpjShell));
}

// The engine's steps run in a child; when it dies the window says so and
// the declaration stays as it was.
TEST_F(RepararBanco, QuedaDoProcessoDeReparoDitaAoUsuario) {
    TZorv& z = incluiComLinhas(kCpfTitulo);
    TServicoBancos::EmUso().FechaBancos();
    const QByteArray antes = bytesDe(arquivoDe(z));
    TPassosReparoProcesso passos(QStringLiteral(ZORV2013_PROGRAMA));
    auto j = abre(&passos);
    // Set before the run so that the child process inherits it and dies in the restore step. The
    // guard unsets it for the tests that follow.
    qputenv("ZORV_TESTE_REPARO_ABORTA_EM", "Restaura");
    const auto limpa = qScopeGuard([] { qunsetenv("ZORV_TESTE_REPARO_ABORTA_EM"); });
    hooks().answers = {6};
    j->Iniciar();
    // The confirmation and then the failure; the last log line repeats the text of the second.
    ASSERT_EQ(hooks().messages.size(), 2);
    EXPECT_TRUE(hooks().messages[1].text.startsWith(
        QStringLiteral("O processo de reparo terminou de forma anormal na etapa de restauração. O arquivo da "
                       "declaração não foi alterado.")))
        << hooks().messages[1].text.toStdString();
    EXPECT_TRUE(log(*j).split(u'\n').contains(QStringLiteral("Iniciando Restauração")));
    EXPECT_EQ(log(*j).split(u'\n').last(), QStringLiteral("   ... ") + hooks().messages[1].text);
    salvaTela(j.get(), QStringLiteral("TFoRepararBanco_queda"));
    EXPECT_EQ(bytesDe(arquivoDe(z)), antes);
    // Folders count here too, so a working directory left by the dead child would be noticed.
    EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_TRUE(j->OKBtn->isVisible());
}

TEST_F(RepararBanco, UmaJanelaDeCadaVez) {
    incluiComLinhas(kCpfTitulo);
    TServicoBancos::EmUso().FechaBancos();
    TColecaoZorv colecao;
    // Starts as true, so the check at the end fails if the callback never ran.
    bool segunda = true;
    aoAbrirModal([&](QWidget* janela) {
        // Called while the first window is still open: it has to return false at once instead of
        // opening another.
        segunda = ExibeReparaBanco(colecao);
        QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_FALSE(ExibeReparaBanco(colecao));
    EXPECT_FALSE(segunda);
}

} // namespace
