// A new user's whole journey through the real main form and the program's own
// windows, one picture a step: a company declaration created, its
// responsible person picked, two beneficiaries typed under 0561, the pending
// issues checked, the file written and handed to the transmission stand-in,
// the delivery receipt printed; then the declaration backed up, deleted,
// restored, opened, typed in, imported into (a discarded line and a
// beneficiary already typed) and closed with its automatic backup.

#include "FluxoArquivosFixture.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "model/TVerificacaoPendencias.h"
#include "model/ui/TFoPendencias.h"
#include "widgets/TFrZorvVerifica.h"
#include "platform/files/Folders.h"
#include "support/RelatorioDeTeste.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/ui/TSaidaRelatorioQt.h"
#include "reports/TServicosRelatorio.h"
#include "submission/TRegrasResultTrans.h"
#include "persistence/TServicoBancos.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

class PasseioSlow : public FluxoArquivos {
protected:
    void passo(const QString& nome, QWidget* janela = nullptr) {
        salvaTela(janela ? janela : m_form.get(), QStringLiteral("Passeio-") + nome);
    }
    static void botao(QWidget* janela, const char* nome) {
        auto* b = controle<QPushButton>(janela, QString::fromLatin1(nome));
        ASSERT_TRUE(b) << nome;
        ASSERT_TRUE(b->isEnabled()) << nome << " is off";
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(PasseioSlow, CriaDigitaVerificaGravaTransmiteEImprimeORecibo) {
    PontosEntrada().Impressora = impressora;
    ImpressorasInstaladas impressoras;
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    escolheResponsavel();
    ASSERT_FALSE(HasFatalFailure());
    auto* perante = info<TZorvEdit>("DeRespNoCnpj");
    clica(perante);
    digita(perante, QStringLiteral("52998224725"));
    passo(QStringLiteral("01-informacoes"));

    vaiParaSecao(201);
    incluiBeneficiario(QStringLiteral("11144477735"), QStringLiteral("111.444.777-35"),
                       QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("0561"), 1,
                       QStringLiteral("1500,00"), QStringLiteral("12,34"));
    incluiBeneficiario(QStringLiteral("52998224725"), QStringLiteral("529.982.247-25"),
                       QStringLiteral("MARIA DAS DORES"), QStringLiteral("0561"), 2,
                       QStringLiteral("2800,00"), QStringLiteral("45,10"));
    EXPECT_EQ(contador(), QStringLiteral("3/3"));
    passo(QStringLiteral("02-beneficiarios"));
    ASSERT_EQ(linhas(QStringLiteral("select count(*) from ZORV_ITENS")).value(0).value(0).toInt(), 2);

    // The pending issues: nothing stops the delivery.
    hooks().reset();
    m_form->Acao(Cmd::MiVerificarPendencias)->trigger();
    QCoreApplication::processEvents();
    TFoPendencias* pendencias = JanelaAberta<TFoPendencias>();
    ASSERT_TRUE(pendencias && pendencias->isVisible()) << mensagens().join(u'|').toStdString();
    TVerificacaoPendencias& verificacao = pendencias->Frame().Verificacao();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return verificacao.Terminada() && verificacao.rowCount() > 0; }, kPrazoMs));
    EXPECT_TRUE(verificacao.SemPendencias());
    passo(QStringLiteral("03-pendencias"), pendencias);
    pendencias->close();
    QCoreApplication::processEvents();
    ativa();

    // Written for delivery and handed to the transmission stand-in, there
    // without any settings made by hand.
    FabricaTransmissorAtual() = CriaTransmissorSimulado;
    QString arquivo;
    bool transmitido = false;
    hooks().reset();
    naModal("zorv::TFoAssistGeracao", [&](QWidget* w) {
        auto* uf = controle<QComboBox>(w, QStringLiteral("DBLCUF"));
        uf->setFocus();
        uf->lineEdit()->clear();
        QTest::keyClicks(uf, QStringLiteral("sp"));
        uf->showPopup();
        uf->hidePopup();
        passo(QStringLiteral("04-geracao-estado"), w);
        botao(w, "SpeedBtnNext");
        passo(QStringLiteral("05-geracao-verificacao"), w);
        botao(w, "SpeedBtnNext");
        passo(QStringLiteral("06-geracao-local"), w);
        arquivo = controle<QLineEdit>(w, QStringLiteral("EdArquivo"))->text();
        botao(w, "SpeedBtnNext");
        passo(QStringLiteral("07-geracao-pergunta"), w);
        auto* sim = controle<QRadioButton>(w, QStringLiteral("RBSim"));
        QTest::mouseClick(sim, Qt::LeftButton, {}, QPoint(5, sim->height() / 2));
        botao(w, "SpeedBtnNext");
        auto* lista = controle<QListWidget>(w, QStringLiteral("LbxResultado"));
        transmitido = lista && lista->count() == 1;
        passo(QStringLiteral("08-geracao-transmissao"), w);
        botao(w, "SpeedBtnNext");
        passo(QStringLiteral("09-geracao-resumo"), w);
        botao(w, "SpeedBtnFinish");
    });
    m_form->Acao(Cmd::MiGravarKzv)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(transmitido) << mensagens().join(u'|').toStdString();
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList gravados = QDir(arquivo).entryList({QStringLiteral("*.DEC")}, QDir::Files);
    EXPECT_EQ(gravados.size(), 1) << arquivo.toStdString();
    EXPECT_EQ(linhasDoBanco(TServicoBancos::CaminhoCatalogo(), QStringLiteral("select IN_STATUS from ZORVS"))
                  .value(0)
                  .value(0)
                  .toInt(),
              1)
        << "written for delivery";
    // The receipt the stand-in wrote is printed once the wizard closes.
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.last().text, QStringLiteral("Fim da Impressão."));
    for (const auto& m : hooks().messages)
        EXPECT_NE(m.caption, QStringLiteral("Erro")) << m.text.toStdString();
    ASSERT_EQ(impressoras.falsas.trabalhos.size(), 1);
    EXPECT_TRUE(impressoras.falsas.trabalhos[0].terminado);
    ASSERT_FALSE(impressoras.falsas.trabalhos[0].textos.isEmpty());
    EXPECT_TRUE(
        impressoras.falsas.trabalhos[0].textos[0].join(u' ').contains(QStringLiteral("11.222.333/0001-81")))
        << impressoras.falsas.trabalhos[0].textos[0].join(u'|').toStdString();
    ativa();
    passo(QStringLiteral("10-depois-da-entrega"));

    const QString copia = gravaCopia();
    ASSERT_FALSE(HasFatalFailure());
    exclui();
    ASSERT_FALSE(HasFatalFailure());
    restaura(copia);
    ASSERT_FALSE(HasFatalFailure());
    // The error report of the import goes to the real preview, as in the program.
    TSaidaRelatorioQt previa;
    const TUsoRelatorios comPrevia{TServicosRelatorio{.Saida = &previa}};
    m_linhaRecusada = true;
    usaDepoisDaTroca();
}

} // namespace
} // namespace zorv::test
