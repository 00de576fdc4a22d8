/*
 * Drives the main form through replacing a declaration's files, by backup, delete and restore or
 * by repair, and then uses the program further in the same run. Each step arms a handler for the
 * window about to open and then triggers the menu action, because the handler has to act while
 * that window is up. Results are checked in the windows and also by reading the catalogue and
 * declaration databases directly. Warnings logged meanwhile go to a global list that the last step
 * inspects.
 */
#pragma once

// The catalogue's windows over the real main form: a declaration backed up,
// deleted and restored, or repaired; then, in the same run, opened, typed in,
// imported into and closed with its automatic backup.

#include "FluxoEditorFixture.h"

#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTextStream>

#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "import/ui/TPainelConflito.h"
#include "reports/ui/TFoPreview.h"
#include "shell/TCopiaAutomatica.h"
#include "shell/ui/TFoRepararBanco.h"
#include "shell/ui/TFormAssistCopSeg.h"
#include "shell/ui/TFormAssistRestCopSeg.h"
#include "support/ArquivosDeTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

// Typed before the files are replaced; typed after, then met again by the
// import; the import's new one.
inline const QString kAntes = QStringLiteral("11144477735");
// Also the number on the RESPO line of the import file, so it appears there both as responsible
// person and as beneficiary.
inline const QString kDepois = QStringLiteral("12345678909");
// The leading zero sorts it before the other two numbers, which is why its record comes first in
// the import file.
inline const QString kImportado = QStringLiteral("09876543229");

// Warnings of the run, kept for the test to read.
inline QStringList g_avisos;
// Qt takes a plain function pointer here, which can't capture a fixture, hence the global list.
// Debug and info messages are dropped, and nothing is passed on to the previous handler.
inline void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo != QtDebugMsg && tipo != QtInfoMsg)
        g_avisos << texto;
}

// The row of the list whose first column starts with the text.
inline void selecionaLinha(QTableView* grade, const QString& inicio) {
    // A fatal assertion in a helper returns from that helper alone; the caller carries on unless
    // it checks HasFatalFailure().
    ASSERT_TRUE(grade);
    // The first row with the prefix wins, so the prefix must be long enough to single out the row.
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        if (grade->model()->index(i, 0).data().toString().startsWith(inicio)) {
            grade->selectRow(i);
            return;
        }
    // Reached only when no row matched. The failure is non-fatal and the selection stays as it
    // was.
    ADD_FAILURE() << "no row " << inicio.toStdString();
}

// The steps build on each other. preparaDeclaracao comes first, since the later ones expect a
// single declaration in the lists and status 1 in the catalogue; exclui needs gravaCopia before it
// if restaura is to follow; usaDepoisDaTroca comes last, because it closes the form.
class FluxoArquivos : public FluxoEditor {
protected:
    // The list is emptied before the handler goes in, so it holds this test's warnings alone. The
    // hooks are installed after the base set-up so that m_eventos is the one left in effect.
    void SetUp() override {
        FluxoEditor::SetUp();
        g_avisos.clear();
        m_manipuladorAnterior = qInstallMessageHandler(guardaAviso);
        installUiHooks(&m_eventos);
    }
    // The form goes first, while the hooks and the message handler it may still call are in place.
    // The hooks pointer must leave m_eventos before the fixture, which owns it, is destroyed.
    void TearDown() override {
        m_form.reset();
        TServicoImportacao::EmUso().Libera();
        installUiHooks(&hooks());
        qInstallMessageHandler(m_manipuladorAnterior);
        FluxoEditor::TearDown();
    }

    QString catalogo() const { return TServicoBancos::CaminhoCatalogo(); }
    // Gives -1 when the catalogue has no such row: value(0) of an empty result is an empty row,
    // whose value(0, -1) falls back to the default. exclui relies on this. The key is the CNPJ
    // without its two check digits: 11222333000181 is looked up as 112223330001.
    int status() const {
        return linhasDoBanco(catalogo(), QStringLiteral("select IN_STATUS from ZORVS where NR_PF_PJ = "
                                                        "'112223330001'"))
            .value(0)
            .value(0, -1)
            .toInt();
    }
    // Takes a path so that it can read the database extracted from a backup as well as the one in
    // use. Numbers come back sorted and without check digits, so callers compare against left(9)
    // of the full number, in a sorted list.
    static QStringList beneficiarios(const QString& arquivo) {
        QStringList r;
        for (const QVariantList& l :
             linhasDoBanco(arquivo, QStringLiteral("select E_NR_PF_PJ from ZORV_ITENS order by 1")))
            r << l.value(0).toString().trimmed();
        return r;
    }
    // A modal window opened by the action runs inside trigger(), so its handler has to be
    // registered before this call. The extra event pass delivers what was queued meanwhile.
    void comando(Cmd nome) {
        m_form->Acao(nome)->trigger();
        QCoreApplication::processEvents();
    }

    // The declaration made through the windows, one beneficiary typed, and
    // written for delivery (the status the generation wizard sets).
    void preparaDeclaracao() {
        criaDeclaracao();
        vaiParaSecao(201);
        incluiBeneficiario(kAntes, QStringLiteral("111.444.777-35"), QStringLiteral("JOSÉ DA CONCEIÇÃO"),
                           QStringLiteral("0561"), 1, QStringLiteral("1500,00"), QStringLiteral("12,34"));
        // The typed beneficiary plus the blank one that the add button leaves.
        EXPECT_EQ(contador(), QStringLiteral("2/2"));
        TRegrasZorv2013& principal = m_form->Principal();
        // Sets the status directly through the collection, without running the wizard. Value 1 is
        // what later steps look for to see that the catalogue row kept its contents.
        principal.GetColecaoZorv().AtualizaStatus(principal.GetDeclaracao(), 1);
        ASSERT_EQ(status(), 1);
    }

    // "Abrir": the list's only row.
    void abre() {
        naJanela(QStringLiteral("FoAbreDeclaracao"), [](QDialog* w) {
            auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
            ASSERT_TRUE(grade);
            EXPECT_EQ(grade->model()->rowCount(), 1);
            clicaBotao(w, "bbOK");
        });
        comando(Cmd::MiAbrir);
        ASSERT_TRUE(m_form->Principal().DeclaracaoAberta()) << mensagens().join(u'|').toStdString();
        ativa();
    }

    // The backup wizard, one declaration: the archive's path.
    QString gravaCopia() {
        const QString destino =
            QDir(m_home->path())
                .filePath(QStringLiteral("copias/ZORV2013") + kCnpj + QStringLiteral("2012.dbk"));
        int pagina = 0;
        aoAbrirModal([&](QWidget* w) {
            auto* f = qobject_cast<TFormAssistCopSeg*>(w);
            ASSERT_TRUE(f);
            controle<QRadioButton>(f, QStringLiteral("RBCopDec"))->click();
            clicaBotao(f, "SpeedBtnNext");
            selecionaLinha(controle<QTableView>(f, QStringLiteral("DBGrDeclaracao")),
                           QStringLiteral("11.222"));
            clicaBotao(f, "SpeedBtnNext");
            controle<QLineEdit>(f, QStringLiteral("EdArquivo"))->setText(destino);
            clicaBotao(f, "SpeedBtnNext");
            // Read before Finish, while the wizard is still open. It stays 0 if the handler never
            // ran or stopped at an assertion, so the check after the command catches that too.
            pagina = f->PaginaAtual;
            clicaBotao(f, "SpeedBtnFinish");
        });
        comando(Cmd::MiGravarCopia);
        EXPECT_EQ(pagina, 5) << "the backup was written";
        EXPECT_EQ(membrosArquivo(destino).size(), 1);
        return destino;
    }

    // The delete dialog, its only row ticked and confirmed.
    void exclui() {
        // Queued beforehand, because the confirmation is asked while the dialog's handler is still
        // running.
        hooks().answers = {UiHooks::ResultYes};
        naJanela(QStringLiteral("FoExcluiDeclaracao"), [](QDialog* w) {
            auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
            ASSERT_TRUE(grade);
            ASSERT_EQ(grade->model()->rowCount(), 1);
            // The tick box is painted by the style and is no widget of its own, so its place is
            // asked of the style. The option needs the cell's rectangle and the check-indicator
            // feature for the style to give a usable position; the click then goes to the
            // viewport, whose coordinates these are.
            QStyleOptionViewItem opcao;
            opcao.initFrom(grade->viewport());
            opcao.rect = grade->visualRect(grade->model()->index(0, 0));
            opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect caixa =
                grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa.center());
            QTest::mouseClick(controle<QWidget>(w, QStringLiteral("btnOk")), Qt::LeftButton, {},
                              QPoint(5, 5));
        });
        comando(Cmd::MiExcluir);
        // Both halves must be gone, the database file and the catalogue row, or the restore would
        // prove nothing.
        ASSERT_FALSE(QFileInfo::exists(banco()));
        ASSERT_EQ(status(), -1) << "the catalogue row is gone";
    }

    // The restore wizard, one declaration.
    void restaura(const QString& copia) {
        int pagina = 0;
        aoAbrirModal([&](QWidget* w) {
            auto* r = qobject_cast<TFormAssistRestCopSeg*>(w);
            ASSERT_TRUE(r);
            controle<QRadioButton>(r, QStringLiteral("RBCopDec"))->click();
            clicaBotao(r, "SpeedBtnNext");
            // The path is entered with the platform's separators, as a user would type it.
            controle<QLineEdit>(r, QStringLiteral("EdArquivo"))->setText(QDir::toNativeSeparators(copia));
            clicaBotao(r, "SpeedBtnNext");
            pagina = r->PaginaAtual;
            salvaTela(r, QStringLiteral("ArquivosTrocados-1-restaurada"));
            clicaBotao(r, "SpeedBtnFinish");
        });
        comando(Cmd::MiRestaurarCopia);
        ASSERT_EQ(pagina, 4) << "the restore succeeded; " << mensagens().join(u'|').toStdString();
    }

    // The repair of the declaration's database.
    void repara() {
        QString ultimaLinha;
        aoAbrirModal([&](QWidget* w) {
            auto* j = qobject_cast<TFoRepararBanco*>(w);
            ASSERT_TRUE(j);
            selecionaLinha(j->DBGrDeclaracao, QStringLiteral("11.222"));
            hooks().answers = {UiHooks::ResultYes};
            // Called directly instead of through a button. The log is read straight afterwards, so
            // the repair has to be complete when this returns.
            j->Iniciar();
            ultimaLinha = j->Memo1->toPlainText().split(u'\n').last();
            clicaBotao(j, "BitBtn2");
        });
        comando(Cmd::MiReparaBancodeDados);
        ASSERT_EQ(ultimaLinha, QStringLiteral("... concluída !"));
    }

    // "Importar dados" with a file naming a new beneficiary and the one typed
    // last (in number order, as a file must): the typed one is kept through
    // the conflict panel, the new one added. With `m_linhaRecusada` a
    // beneficiary with a wrong check digit comes between them: the line is
    // discarded and the error report is previewed after the wizard.
    void importa() {
        const QString arquivo = QDir(m_home->path()).filePath(QStringLiteral("importar.txt"));
        {
            // The inner block closes the file, and so flushes it, before the wizard opens it. The
            // refused line carries 11144477736, where the valid number for 111444777 ends in 35.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            QTextStream(&f)
                << "ZORV|2013|2012|N||7C2DE7J|\r\n"
                   "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                   "DECPJ|11222333000181|COMERCIO DE ACAI ZORVIA LTDA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                   "IDREC|0561|\r\n"
                   "BPFDEC|"
                << kImportado
                << "|MARIA JOSE||\r\n"
                   "RTRT|70000|||||||||||||\r\n"
                << (m_linhaRecusada ? "BPFDEC|11144477736|ANTONIO PEREIRA||\r\n"
                                      "RTRT|500000|||||||||||||\r\n"
                                    : "")
                << "BPFDEC|" << kDepois
                << "|MARIA DO ROSARIO||\r\n"
                   "RTRT|90000|||||||||||||\r\n"
                   "FIMZORV|\r\n";
        }
        // The import waits for an answer to the conflict while the Next click below is still
        // running, so no code after that click could give it. The timer fires in the event loop of
        // that wait and answers from there.
        QTimer vigia;
        vigia.setInterval(20);
        int conflitos = 0;
        QString adicionados;
        QString descartados;
        bool relatorio = false;
        aoAbrirModal([&](QWidget* janela) {
            auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
            ASSERT_TRUE(w);
            // With the wizard as context, the connection ends when the wizard is destroyed.
            QObject::connect(&vigia, &QTimer::timeout, w, [&conflitos, w] {
                if (!w->Painel().Aguardando())
                    return;
                // Counts each time the panel is found waiting; a second conflict would make it 2
                // and fail the check at the end.
                ++conflitos;
                salvaTela(w, QStringLiteral("ArquivosTrocados-3-conflito"));
                controle<QRadioButton>(w, QStringLiteral("RBManter"))->click();
                clicaBotao(w, "SpeedBtnNext");
            });
            vigia.start();
            controle<QLineEdit>(w, QStringLiteral("EdArquivo"))->setText(arquivo);
            clicaBotao(w, "SpeedBtnNext");
            // This second click runs the import and returns once the conflict has been answered,
            // which is why the summary page can be checked right after it.
            clicaBotao(w, "SpeedBtnNext");
            vigia.stop();
            ASSERT_EQ(w->PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
            adicionados = controle<QLabel>(w, QStringLiteral("LbTotBenefAdic"))->text();
            descartados = controle<QLabel>(w, QStringLiteral("LbDescartados"))->text();
            salvaTela(w, QStringLiteral("ArquivosTrocados-4-resumo"));
            // Registered before Finish, since the preview opens as a consequence of that click.
            if (m_linhaRecusada)
                naModal("zorv::TFoPreview", [&relatorio](QWidget* previa) {
                    relatorio = true;
                    EXPECT_TRUE(esperaPreview(*qobject_cast<TFoPreview*>(previa)));
                    salvaTela(previa, QStringLiteral("ArquivosTrocados-5-relatorio-erros"));
                    previa->close();
                });
            clicaBotao(w, "SpeedBtnFinish");
        });
        comando(Cmd::MiImportar);
        EXPECT_EQ(conflitos, 1) << "the conflict panel came up for the typed beneficiary";
        // Only the new number counts as added; the beneficiary kept through the conflict panel
        // does not.
        EXPECT_EQ(adicionados, QStringLiteral("1"));
        EXPECT_EQ(descartados, m_linhaRecusada ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(relatorio, m_linhaRecusada)
            << "the error report is previewed only when a line was discarded; "
            << mensagens().join(u'|').toStdString();
    }

    // Everything a user does once the files were replaced, in the same run.
    void usaDepoisDaTroca() {
        EXPECT_EQ(status(), 1) << "the status written for delivery survived";
        hooks().reset();
        abre();
        EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
        EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
        EXPECT_EQ(info<TZorvLookupCombo>("DblcResponsavel")->QuantidadeLinhas(), 2)
            << "the recorded responsible people are listed";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QStringLiteral("frmAguarde") && w->isVisible())
                << "the wait window is gone";
        salvaTela(m_form.get(), QStringLiteral("ArquivosTrocados-2-aberta"));

        // Read from the file instead of assumed, so the expected lists below follow from what the
        // replaced database really holds.
        const QStringList antes = beneficiarios(banco());
        vaiParaSecao(201);
        incluiBeneficiario(kDepois, QStringLiteral("123.456.789-09"), QStringLiteral("MARIA DO ROSÁRIO"),
                           QStringLiteral("0561"), 2, QStringLiteral("800,00"), QStringLiteral("10,00"));
        // The items stored and the blank one the add button leaves.
        const int n = int(antes.size()) + 2;
        // With one item stored before, n is 1 + 2 = 3 and the counter reads "3/3"; one arg() call
        // fills both places.
        EXPECT_EQ(contador(), QStringLiteral("%1/%1").arg(n));
        QStringList digitados = antes;
        digitados << kDepois.left(9);
        digitados.sort();
        EXPECT_EQ(beneficiarios(banco()), digitados);

        importa();
        QStringList todos = digitados;
        todos << kImportado.left(9);
        todos.sort();
        // Starting from 111444777, the list is now 098765432, 111444777, 123456789. The kept
        // beneficiary must not appear twice.
        EXPECT_EQ(beneficiarios(banco()), todos);
        EXPECT_EQ(status(), 1);

        // Closing: the automatic backup holds the imported beneficiary.
        QFile::remove(TCopiaAutomatica::Arquivo());
        // Answers the question asked on closing. The old backup was removed just above, so the
        // archive read below can only come from this close.
        hooks().answers = {UiHooks::ResultYes};
        m_form->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_form->isVisible());
        const auto membros = membrosArquivo(TCopiaAutomatica::Arquivo());
        ASSERT_EQ(membros.size(), 2) << "the automatic backup was written";
        QTemporaryDir pasta;
        const QString nome = QFileInfo(banco()).fileName();
        for (const auto& [membro, bytes] : membros)
            if (membro.compare(nome, Qt::CaseInsensitive) == 0) {
                // The member is written out under the database's own name so it can be queried
                // like any other file; names are compared without regard to case. Leaving the
                // block closes it before the query.
                QFile f(pasta.filePath(nome));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
        EXPECT_EQ(beneficiarios(pasta.filePath(nome)), todos);
        // Other warnings are tolerated; only one saying the database was swapped fails the run.
        for (const QString& aviso : std::as_const(g_avisos))
            EXPECT_FALSE(aviso.contains(QStringLiteral("banco foi trocado"))) << aviso.toStdString();
    }

    HooksComEventos m_eventos;
    // Null means Qt's default handler, which is also what installing a null pointer brings back.
    QtMessageHandler m_manipuladorAnterior = nullptr;
    // To be set by a test before importa, which uses it both to build the file and to choose the
    // expected results.
    bool m_linhaRecusada = false;
};

} // namespace zorv::test
