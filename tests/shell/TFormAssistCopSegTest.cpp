/*
 * Drives the backup wizard as a user would, by button clicks and typed paths, and checks the page
 * it stops on, the messages shown and the files left on disk. Each wizard gets an archive module
 * that forwards to the program's own, records the target path and can fail or call back in
 * mid-compression. A click returns only when the work it started has ended, so answers, failures
 * and callbacks have to be set before the Next that leaves page 2. The archive is first written to
 * a .tmp file beside the target, which is why the tests look for that leftover and compare the
 * target's earlier bytes.
 */
#include "shell/ui/TFormAssistCopSeg.h"

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>

#include "CopiaFixture.h"
#include "widgets/TWKZDialogoArquivo.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Writes through the program's module, records where, and fails or stops on request.
class CompactadorEspiao final : public ICompactador {
public:
    int Comprime(const QStringList& a, const QString& d, const Progresso& p) override {
        destinos << d;
        // The wizard passes the target with ".tmp" added, and chopped(4) takes those four
        // characters off: bk/copia.cmp.tmp gives bk/copia.cmp. The bytes are read before
        // compression starts and stay empty when there is no earlier archive.
        existiaFinal = QFileInfo::exists(d.chopped(4)) ? bytesDe(d.chopped(4)) : QByteArray();
        if (falhar) {
            m_causa = QStringLiteral("disco cheio");
            return 0;
        }
        return CompactadorPadrao().Comprime(a, d, [&](int v) {
            // std::exchange empties the hook before it runs, so it fires at the first progress
            // report only, even if it pumps events that lead back here.
            if (auto f = std::exchange(aoProgredir, {}))
                f();
            if (p)
                p(v);
        });
    }
    void Cancela() override { CompactadorPadrao().Cancela(); }
    int Expande(const QString& a, const QString& d, const Progresso& p) override {
        return CompactadorPadrao().Expande(a, d, p);
    }
    // While failing, the cause is the text set in Comprime, since the program's module was not
    // called for that archive.
    QString Causa() const override { return falhar ? m_causa : CompactadorPadrao().Causa(); }
    QStringList destinos;
    QByteArray existiaFinal;
    bool falhar = false;
    std::function<void()> aoProgredir;

private:
    QString m_causa;
};

class AssistCopSeg : public CopiaFixture {
protected:
    void SetUp() override {
        CopiaFixture::SetUp();
        incluiComLinhas(kCpfTitulo);
        TServicoBancos::EmUso().FechaBancos();
        m_destino = QDir(m_home->path()).filePath(QStringLiteral("bk/copia.cmp"));
    }
    // Goes from page 1 to page 2, types the target and presses Next, so the target has been
    // refused, or the compression has run, failed or been cancelled, by the time the wizard is
    // returned. The wizard gets a plain pointer to m_compactador, which as a fixture member
    // outlives it.
    std::unique_ptr<TFormAssistCopSeg> ateArquivo(const QString& digitado) {
        auto f = std::make_unique<TFormAssistCopSeg>(nullptr, &m_compactador);
        f->show();
        QApplication::setActiveWindow(f.get());
        clica(f.get(), "SpeedBtnNext");
        controle<QLineEdit>(f.get(), QStringLiteral("EdArquivo"))->setText(digitado);
        clica(f.get(), "SpeedBtnNext");
        return f;
    }
    void anterior() {
        // The target's folder may not exist yet, and opening a QFile for writing does not create
        // folders.
        QDir().mkpath(QFileInfo(m_destino).path());
        QFile f(m_destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    QString m_destino;
    CompactadorEspiao m_compactador;
};

TEST_F(AssistCopSeg, GravaEmTmpESoDepoisRenomeia) {
    anterior();
    // 6 is the answer that lets the overwrite go ahead; 7, in the next test, declines it. It must
    // be queued before ateArquivo, where the question comes up.
    hooks().answers = {6};
    auto f = ateArquivo(m_destino);
    ASSERT_EQ(f->PaginaAtual, 5);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?")});
    EXPECT_EQ(m_compactador.destinos, QStringList{m_destino + QStringLiteral(".tmp")});
    EXPECT_EQ(m_compactador.existiaFinal, QByteArray("anterior")); // untouched while writing
    // The catalogue and the one declaration that SetUp included.
    EXPECT_EQ(membrosArquivo(m_destino).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(m_destino + QStringLiteral(".tmp")));
}

TEST_F(AssistCopSeg, Pagina2RecusaUnidadeInexistenteENaoSobrescreveSemSim) {
    // A bare name with no folder is refused on page 2, before the archive module is reached, so
    // destinos stays empty.
    auto f = ateArquivo(QStringLiteral("copia"));
    EXPECT_EQ(f->PaginaAtual, 2);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("A unidade selecionada não existe.")});
    EXPECT_TRUE(m_compactador.destinos.isEmpty());

    anterior();
    hooks().reset();
    hooks().answers = {7};
    auto g = ateArquivo(m_destino);
    // Declining does not lead back to page 2: the wizard closes as rejected.
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->result(), QDialog::Rejected);
    EXPECT_TRUE(m_compactador.destinos.isEmpty());
    EXPECT_EQ(bytesDe(m_destino), QByteArray("anterior"));
}

TEST_F(AssistCopSeg, FalhaTerminaNaPagina6ECancelamentoFechaOAssistente) {
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar);
        anterior();
        hooks().reset();
        hooks().answers = {6};
        // The first pass makes Comprime return 0, which leads to page 6; the second compresses for
        // real and clicks Cancel at the first progress report.
        m_compactador.falhar = !cancelar;
        std::unique_ptr<TFormAssistCopSeg> f;
        if (cancelar)
            m_compactador.aoProgredir = [&] {
                // f is still null here, as ateArquivo has not returned yet, so the wizard is
                // looked up among the visible top-level windows.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* assist = qobject_cast<TFormAssistCopSeg*>(w); assist && assist->isVisible()) {
                        EXPECT_EQ(assist->PaginaAtual, 4);
                        salvaTela(assist, QStringLiteral("TFormAssistCopSeg_4_compressao"));
                        clica(assist, "SpeedBtnCancel");
                    }
            };
        f = ateArquivo(m_destino);
        EXPECT_EQ(bytesDe(m_destino), QByteArray("anterior"));
        EXPECT_FALSE(QFileInfo::exists(m_destino + QStringLiteral(".tmp")));
        if (cancelar) {
            // Cancelled while compressing: the wizard closes, no error page.
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(f->result(), QDialog::Rejected);
            EXPECT_EQ(f->PaginaAtual, 4);
            continue;
        }
        ASSERT_EQ(f->PaginaAtual, 6);
        // One character for each button, in the order Cancel, Back, Next, Finish, with a dash for
        // one that is off.
        EXPECT_EQ(botoes(f.get()), QStringLiteral("---F"));
        const QString label1 = controle<QLabel>(f.get(), QStringLiteral("Label1"))->text();
        EXPECT_TRUE(label1.startsWith(QStringLiteral("Houve um erro na geração de sua cópia de segurança.")));
        EXPECT_TRUE(label1.contains(QStringLiteral("disco cheio")));
        salvaTela(f.get(), QStringLiteral("TFormAssistCopSeg_6_erro"));
        // The caption's close box on the last page closes it although Cancel is off.
        f->close();
        EXPECT_FALSE(f->isVisible());
    }
}

// A target without room: the error page says so and what to do, the earlier archive stays.
TEST_F(AssistCopSeg, DiscoCheioMostraACausaNaPagina6) {
    const QString pasta = QDir(m_home->path()).filePath(QStringLiteral("pequeno"));
    const DiscoPequeno disco(pasta);
    if (!disco.ok())
        GTEST_SKIP() << "sem permissão para montar um disco pequeno";
    // The target moves to the small disk before anterior() runs, so the earlier archive lies on
    // the disk that fills up. disco is declared ahead of the wizard and is therefore released
    // after it.
    m_destino = QDir(pasta).filePath(QStringLiteral("copia.cmp"));
    anterior();
    hooks().answers = {6};
    auto f = ateArquivo(m_destino);
    ASSERT_EQ(f->PaginaAtual, 6);
    const QString causa =
        QStringLiteral("Não há espaço livre suficiente na pasta %1 para gravar a cópia de segurança. Libere "
                       "espaço no disco ou informe outra pasta e tente novamente.")
            .arg(QDir::toNativeSeparators(pasta));
    EXPECT_EQ(controle<QLabel>(f.get(), QStringLiteral("Label1"))->text(),
              QStringLiteral("Houve um erro na geração de sua cópia de segurança.\n\n") + causa);
    EXPECT_TRUE(mensagens().contains(causa));
    salvaTela(f.get(), QStringLiteral("TFormAssistCopSeg_6_disco_cheio"));
    EXPECT_EQ(bytesDe(m_destino), QByteArray("anterior"));
    // Hidden files are listed too, so a partial archive left under a hidden name would show up.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.cmp")});
    f->close();
}

TEST_F(AssistCopSeg, EscNaUltimaPaginaFecha) {
    hooks().answers = {6};
    auto f = ateArquivo(m_destino);
    ASSERT_EQ(f->PaginaAtual, 5);
    EXPECT_EQ(botoes(f.get()), QStringLiteral("---F"));
    salvaTela(f.get(), QStringLiteral("TFormAssistCopSeg_5_sucesso"));
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AssistCopSeg, LocalizarPropoeAPastaDeCopiasEONomePadrao) {
    // Removed first, so that its presence after the click shows that btnLocalizar made it.
    QDir(folders::backupFolder()).removeRecursively();
    TFormAssistCopSeg f(nullptr, &m_compactador);
    f.show();
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 2);
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_2_arquivo"));
    QString proposto;
    // Has to be set before the click, because the click opens a modal dialogue and returns only
    // once that closes; the reject() at the end is what lets the test go on.
    aoAbrirModal([&](QWidget* janela) {
        auto* dialogo = qobject_cast<TWKZDialogoArquivo*>(janela);
        ASSERT_TRUE(dialogo);
        proposto = QDir(dialogo->PastaAtual())
                       .filePath(controle<QLineEdit>(dialogo, QStringLiteral("EdNomeArquivo"))->text());
        salvaTela(dialogo, QStringLiteral("TFormAssistCopSeg_2_localizar"));
        dialogo->reject();
    });
    clica(&f, "btnLocalizar");
    EXPECT_TRUE(QFileInfo(folders::backupFolder()).isDir());
    EXPECT_EQ(
        QFileInfo(proposto).absoluteFilePath(),
        QFileInfo(QDir(folders::backupFolder()).filePath(QStringLiteral("CopSeg.cmp"))).absoluteFilePath());
}

TEST_F(AssistCopSeg, ListaDeDeclaracoesMostraOsTitulosInteiros) {
    TFormAssistCopSeg f(nullptr, &m_compactador);
    f.show();
    QApplication::setActiveWindow(&f);
    controle<QRadioButton>(&f, QStringLiteral("RBCopDec"))->setChecked(true);
    clica(&f, "SpeedBtnNext");
    ASSERT_EQ(f.PaginaAtual, 7);
    // Lets pending layout events run, so that the column widths measured below have settled.
    QApplication::processEvents();
    auto* grade = controle<QTableView>(&f, QStringLiteral("DBGrDeclaracao"));
    ASSERT_TRUE(grade);
    QHeaderView* cabecalho = grade->horizontalHeader();
    // Titles and rows are written in Arial 9.
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 9));
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(fm.horizontalAdvance(titulo), cabecalho->sectionSize(c)) << titulo.toStdString();
        // With no row this would read an empty text of zero width and prove nothing; the
        // declaration from SetUp supplies row 0.
        const QString valor = grade->model()->index(0, c).data().toString();
        EXPECT_LE(fm.horizontalAdvance(valor), grade->columnWidth(c)) << valor.toStdString();
    }
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_7_lista"));
}

TEST_F(AssistCopSeg, TextosEmArial9NaCorDasPaginas) {
    TFormAssistCopSeg f(nullptr, &m_compactador);
    f.show();
    auto* opcao = controle<QRadioButton>(&f, QStringLiteral("RBCopBanco"));
    ASSERT_TRUE(opcao);
    // Polishing applies the style to the widget; a font or palette read earlier could still be the
    // default one.
    opcao->ensurePolished();
    EXPECT_EQ(opcao->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(opcao->font().pointSize(), 9);
    EXPECT_EQ(opcao->palette().color(QPalette::WindowText), QColor(0x52, 0x52, 0x52));
    salvaTela(&f, QStringLiteral("TFormAssistCopSeg_1_opcoes"));
}

} // namespace
