// The pending-issues flow through the real windows: the main form's command
// opens the window, the real checks run over a stored declaration, a finding
// is located in the editor and the list goes through the preview into a PDF.

#include "support/ConsultasDoPrograma.h"
#include "support/PrincipalFixture.h"

#include <optional>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "model/TLinhaVerificacao.h"
#include "model/TVerificacaoPendencias.h"
#include "model/ui/TFoPendencias.h"
#include "widgets/TFrZorvVerifica.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/ui/TFoPreview.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/ui/TServicoImpressoraQt.h"
#include "reports/TServicosRelatorio.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

/// The system's printers with the print dialog answered: every page into the PDF file.
class ServicoPdf final : public IImpressoras {
public:
    // Queries about the installed printers go to the real service; the current destination is
    // fixed to the PDF one, and SetAtual is ignored so that nothing can move it.
    QStringList Destinos() override { return m_real.Destinos(); }
    QString Padrao() override { return m_real.Padrao(); }
    QString Atual() override { return TServicoImpressoraQt::DestinoPdf(); }
    void SetAtual(const QString&) override {}
    bool Indisponivel() override { return false; }
    int Papel() override { return m_real.Papel(); }
    // Stands in for the user accepting the dialog: it fills in a request for the whole document,
    // sent to the PDF destination, and returns true without showing a window.
    bool DialogoImpressao(TPedidoImpressao& pedido, int, int) override {
        pedido = {TPedidoImpressao::Faixa::Tudo, 1, 1, TServicoImpressoraQt::DestinoPdf()};
        return true;
    }
    // The job itself is opened by the real service, so the pages go through the program's own
    // printing code.
    std::unique_ptr<ITrabalhoImpressao> AbreTrabalho(const QString& destino, QString& erro) override {
        return m_real.AbreTrabalho(destino, erro);
    }

private:
    TServicoImpressoraQt m_real;
};

// Adds the real pending-issues window, the program's queries and the report services to the main
// form's fixture. The report services receive plain pointers to m_impressoras and m_saida, so
// those members must stay alive while m_usoRelatorios holds a value.
class FluxoPendencias : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        registraTudo();
        m_entradas.ExibePendencias = ExibePendencias;
        m_entradas.FechaPendencias = FechaPendencias;
        m_consultasPrograma.emplace();
        m_usoRelatorios.emplace(TServicosRelatorio{.Impressoras = &m_impressoras, .Saida = &m_saida});
    }
    void TearDown() override {
        // The window goes first, while the queries and report services still exist. Objects passed
        // to deleteLater() would otherwise wait for an event loop, so their deletion is forced
        // here. The services are then released in the reverse of their setup order.
        LiberaPendencias();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_usoRelatorios.reset();
        m_consultasPrograma.reset();
        PrincipalFixture::TearDown();
    }

    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    ServicoPdf m_impressoras;
    TSaidaRelatorioQt m_saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
};

// Gives the program's standard output, or an empty string if it does not start or does not end
// within 30 seconds; the checks on the text then fail.
QString texto(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

TEST_F(FluxoPendencias, VerificaLocalizaEImprimeAsPendencias) {
    // A company declaration without beneficiaries: an original may not be delivered so.
    inclui(kCnpjShell);
    ASSERT_TRUE(abre(kCnpjShell));
    vista.janela.show();

    ASSERT_TRUE(principal().Executa(Cmd::MiVerificarPendencias));
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    ASSERT_TRUE(janela);
    TVerificacaoPendencias& verificacao = janela->Frame().Verificacao();
    // The checks may still be running when the command returns, so the test waits for both the end
    // and at least one row; the rows are read only after that.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return verificacao.Terminada() && verificacao.rowCount() > 0; }, kPrazoMs));
    salvaTela(janela, QStringLiteral("FluxoPendencias_janela"));
    EXPECT_FALSE(verificacao.SemPendencias());

    QStringList descricoes;
    // Stays -1 until the first row that matches, and the assertion below stops the test before -1
    // could be used as a row. All the descriptions are gathered in the same pass, for the
    // comparison with the printed text.
    int achado = -1;
    for (int i = 0; i < verificacao.rowCount(); ++i) {
        const TLinhaVerificacao& l = verificacao.Linhas()[size_t(i)];
        descricoes << l.Texto();
        if (achado < 0 && l.Tipo() == QStringLiteral("01") && l.Objeto == 22)
            achado = i;
    }
    ASSERT_TRUE(descricoes.contains(
        QStringLiteral("Não é permitida a entrega de declaração original sem beneficiário.")))
        << descricoes.join(u'\n').toStdString();
    ASSERT_GE(achado, 0);

    // A double click on the finding brings the beneficiaries page forward.
    editor.chamadas.clear();
    auto* grade = controle<QTableView>(janela, QStringLiteral("DbgErrosEncontrados"));
    ASSERT_TRUE(grade);
    const QRect r = grade->visualRect(grade->model()->index(achado, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(janela->isMinimized());
    // The recorded calls were cleared before the click, so exactly one positioning call must come
    // from it. The filter matches part of the text and leaves the remaining arguments open.
    EXPECT_TRUE(editor.chamadas.filter(QStringLiteral("PosicionaZorvItem(0,")).size() == 1)
        << editor.chamadas.join(u' ').toStdString();
    EXPECT_EQ(editor.PgDeclaracao()->currentWidget()->objectName(), QStringLiteral("TsBeneficiariosZorv"));

    // "Relatório": the preview, printed whole into a PDF file.
    janela->showNormal();
    const QString pdf = QDir(m_home->path()).filePath(QStringLiteral("pendencias.pdf"));
    // The path that will be given when the program asks where to save the PDF; it must be set
    // before printing starts.
    hooks().chosenPaths = {pdf};
    // Registered ahead of the click because the preview is modal: the click returns only after
    // this handler has printed and closed it. The PDF can therefore be checked straight
    // afterwards.
    aoAbrirModal([](QWidget* w) {
        auto* preview = qobject_cast<TFoPreview*>(w);
        ASSERT_TRUE(preview);
        ASSERT_TRUE(test::esperaPreview(*preview));
        preview->PrintClick();
        preview->close();
    });
    janela->Frame().Par(QStringLiteral("PnRelatorio"), true)->click();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Blanks as the layout spaced them do not matter.
    const QString lido =
        texto(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .simplified();
    // The findings in the order the window lists them.
    qsizetype anterior = -1;
    for (const QString& d : descricoes) {
        if (d.trimmed().isEmpty())
            continue;
        // Each finding must start further on than the one before. A missing text gives -1 and
        // fails, and the mark then stays where it was: with positions 120, -1 and 340, only the
        // second is reported.
        const qsizetype pos = lido.indexOf(d.simplified().left(30));
        EXPECT_GT(pos, anterior) << d.toStdString();
        if (pos > anterior)
            anterior = pos;
    }
    EXPECT_TRUE(lido.contains(QStringLiteral("Declarante: 11.222.333/0001-81")));
}

} // namespace
} // namespace zorv::test
