// Every print item of the menu with the report entries registered, and the
// statements and the management report from their menu items to the preview.

#include <optional>

#include <QDir>

#include "support/PrincipalFixture.h"
#include "reports/ui/JanelasRelatorios.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TServicosRelatorio.h"
#include "shell/TComandos.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "SementeRelatorios.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

class MenuRelatorios : public PrincipalFixture {
protected:
    // The order matters: inclui comes before executaSql, which runs the seed statements on the
    // file named after the same CNPJ and the year 2012. The report entries are registered last, on
    // top of what the base fixture has set up.
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        inclui(kCnpjShell);
        executaSql(QDir(folders::dataFolder())
                       .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpjShell, QStringLiteral("2012"))),
                   sementeRelatorios());
        RegistraJanelasRelatorios(m_entradas);
    }
    // Undoes the setup in reverse, removing the report entries before the base fixture is torn
    // down.
    void TearDown() override {
        RemoveJanelasRelatorios(m_entradas);
        PrincipalFixture::TearDown();
    }

    // The first text of the preview the menu item opens.
    QStringList previewsDoMenu(int selecao, quint8 relatorio) {
        // Stands in for the print wizard and answers at once with the given report, so no dialog
        // waits for input.
        m_entradas.ExecutaAssistenteImpressao = [relatorio](int, bool, QStringList&, TZorv&, TColecaoZorv&,
                                                            const QString&,
                                                            QString&) -> Rel { return Rel(relatorio); };
        TSaidaRelatorioQt saida;
        // Kept in an optional so that the registration can be ended by hand before returning. It
        // holds a pointer to saida, which is declared earlier and therefore outlives it.
        std::optional<TUsoRelatorios> uso(std::in_place, TServicosRelatorio{.Saida = &saida});
        QStringList primeiras;
        // Must be in place before Imprime runs. Modal windows other than the preview are ignored,
        // so the list has one entry per preview opened.
        aoAbrirModal([&](QWidget* w) {
            auto* janela = qobject_cast<TFoPreview*>(w);
            if (!janela)
                return;
            ASSERT_TRUE(test::esperaPreview(*janela));
            // Needs at least one page, hence the wait just before; value(0) gives an empty string
            // for a page without texts.
            primeiras << janela->Documento().Paginas().front()->Textos().value(0);
            salvaTela(janela, QStringLiteral("MenuRelatorios_%1_%2").arg(relatorio).arg(primeiras.size()));
            // Closing the window ends its modal loop and lets Imprime return.
            janela->close();
        });
        principal().Imprime(selecao);
        uso.reset();
        return primeiras;
    }
};

// Needs an open declaration; each failure names the command that is not registered.
TEST_F(MenuRelatorios, ComADeclaracaoAbertaTodoItemDeImpressaoHabilitado) {
    ASSERT_TRUE(abre(kCnpjShell));
    for (Cmd acao : {Cmd::MiImprimir, Cmd::actImpDecComp, Cmd::actImpRecibo, Cmd::actImpCompRendTodos,
                     Cmd::actImpCompRendUmBenef, Cmd::actImpListaBenef, Cmd::actImpTotCodAnalitico,
                     Cmd::actImpTotCodSintetico, Cmd::actImpTotMensCod, Cmd::actImpGerencial,
                     Cmd::actImpResumoDeclaracao})
        EXPECT_TRUE(principal().Registrado(acao)) << NomeComando(acao).toStdString();
}

TEST_F(MenuRelatorios, ComprovantesEGerencialDoMenuAoPreview) {
    ASSERT_TRUE(abre(kCnpjShell));
    const QStringList comprovantes =
        previewsDoMenu(TComandos::SelecaoImpressao(Cmd::actImpCompRendTodos), 14);
    // Exactly one entry means the menu item opened one preview, neither none nor a second.
    ASSERT_EQ(comprovantes.size(), 1);
    EXPECT_TRUE(hooks().messages.isEmpty());

    const QStringList gerencial = previewsDoMenu(TComandos::SelecaoImpressao(Cmd::actImpGerencial), 7);
    ASSERT_EQ(gerencial.size(), 1);
    EXPECT_EQ(gerencial[0], QStringLiteral("Relatório gerencial"));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

} // namespace
} // namespace zorv::test
