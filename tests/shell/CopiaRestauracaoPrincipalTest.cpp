// Backup, restore and repair as the user reaches them: the main form's
// commands open the real windows over the real databases.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "CopiaFixture.h"
#include "persistence/TColecaoZorv.h"
#include "shell/ui/TFoRepararBanco.h"
#include "shell/ui/TFormAssistCopSeg.h"
#include "shell/ui/TFormAssistRestCopSeg.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class CopiaPeloPrincipal : public CopiaFixture {};

// Backs up two declarations, deletes the company one, restores the archive and then repairs the
// restored file. The dump in `linhas`, taken before anything is deleted, is the yardstick after
// both the restore and the repair.
TEST_F(CopiaPeloPrincipal, GravaExcluiRestauraEReparaPelasJanelas) {
    incluiComLinhas(kCpfTitulo);
    TZorv& empresa = incluiComLinhas(kCnpjShell);
    TServicoBancos::EmUso().FechaBancos();
    // Name and dump are taken while the declaration still exists; after the deletion `arquivoDe`
    // gives an empty path, so the later checks build the path from this name.
    const QString arquivoEmpresa = QFileInfo(arquivoDe(empresa)).fileName();
    const QStringList linhas = despejo(arquivoDe(empresa));
    registraTudo();
    m_entradas.ExibeCopiaSeguranca = ExibeCopiaSeguranca;
    m_entradas.ExibeRestauraCopia = ExibeRestauraCopia;
    m_entradas.ExibeReparaBanco = [](TColecaoZorv& c) { ExibeReparaBanco(c); };
    const QString destino = QDir(m_home->path()).filePath(QStringLiteral("copias/tudo.cmp"));

    bool gravou = false;
    // The callback has to be registered before `Executa`, which opens the window it drives. A
    // failed ASSERT inside it ends only the callback, so `gravou` carries the outcome to the test
    // body.
    aoAbrirModal([&](QWidget* w) {
        auto* f = qobject_cast<TFormAssistCopSeg*>(w);
        ASSERT_TRUE(f);
        clica(f, "SpeedBtnNext");
        controle<QLineEdit>(f, QStringLiteral("EdArquivo"))->setText(destino);
        clica(f, "SpeedBtnNext");
        gravou = f->PaginaAtual == 5;
        clica(f, "SpeedBtnFinish");
    });
    principal().Executa(Cmd::MiGravarCopia);
    ASSERT_TRUE(gravou);
    // The two declarations and the catalogue make three members.
    EXPECT_EQ(membrosArquivo(destino).size(), 3);

    {
        TColecaoZorv colecao;
        colecao.Exclui(empresa);
    }
    TServicoBancos::EmUso().FechaBancos();
    ASSERT_TRUE(arquivoDe(empresa).isEmpty());

    QString confirmacao;
    bool restaurou = false;
    aoAbrirModal([&](QWidget* w) {
        auto* r = qobject_cast<TFormAssistRestCopSeg*>(w);
        ASSERT_TRUE(r);
        clica(r, "SpeedBtnNext");
        EXPECT_EQ(controle<QLineEdit>(r, QStringLiteral("EdArquivo"))->text(),
                  QDir::toNativeSeparators(destino));
        clica(r, "SpeedBtnNext");
        // The confirmation page may be passed over here, but then `confirmacao` stays empty and
        // the text check below fails.
        if (r->PaginaAtual == 6) {
            confirmacao = controle<QLabel>(r, QStringLiteral("Label9"))->text();
            clica(r, "SpeedBtnNext");
        }
        restaurou = r->PaginaAtual == 4;
        clica(r, "SpeedBtnFinish");
    });
    principal().Executa(Cmd::MiRestaurarCopia);
    ASSERT_TRUE(restaurou);
    // After the deletion one declaration is left, while the archive holds two, hence "uma" against
    // "duas".
    EXPECT_TRUE(
        confirmacao.startsWith(QStringLiteral("A base de dados atual contém uma declaração.\nAo restaurar "
                                              "a cópia de segurança haverá a substituição por outra base "
                                              "contendo duas declarações.")))
        << confirmacao.toStdString();
    ASSERT_TRUE(abre(kCnpjShell));
    EXPECT_EQ(despejo(QDir(dados()).filePath(arquivoEmpresa)), linhas);

    QString ultimaLinha;
    aoAbrirModal([&](QWidget* w) {
        auto* j = qobject_cast<TFoRepararBanco*>(w);
        ASSERT_TRUE(j);
        for (int i = 0; i < j->DBGrDeclaracao->model()->rowCount(); ++i)
            if (j->DBGrDeclaracao->model()->index(i, 0).data().toString().startsWith(
                    QStringLiteral("11.222")))
                j->DBGrDeclaracao->selectRow(i);
        // 6 is the Yes of a Windows message box; it is queued before `Iniciar` so that the
        // question finds its answer.
        hooks().answers = {6};
        j->Iniciar();
        // The log is read before the button closes the window.
        ultimaLinha = j->Memo1->toPlainText().split(u'\n').last();
        salvaTela(j, QStringLiteral("TFoRepararBanco_real"));
        clica(j, "BitBtn2");
    });
    principal().Executa(Cmd::MiReparaBancodeDados);
    EXPECT_EQ(ultimaLinha, QStringLiteral("... concluída !"));
    EXPECT_TRUE(abre(kCnpjShell));
    EXPECT_EQ(despejo(QDir(dados()).filePath(arquivoEmpresa)), linhas);
}

} // namespace
