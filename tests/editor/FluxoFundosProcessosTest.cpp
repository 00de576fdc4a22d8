// Funds and judicial processes typed through the real windows: a company that
// administers funds and is a judicial depositary, a fund stored under
// section 300, a labour process with a lawyer stored under section 400 whose
// court is then shut, the summary's rows per paying source, closed and
// opened again.

#include "FluxoEditorFixture.h"

#include <QCheckBox>
#include <QTabWidget>

#include "editor/TAnexoEditor.h"
#include "model/TLinhaVerificacao.h"
#include "model/TVerificacaoPendencias.h"
#include "model/ui/TFoPendencias.h"
#include "widgets/TFrZorvVerifica.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

class FluxoAnexos : public FluxoEditor {
protected:
    void SetUp() override {
        FluxoEditor::SetUp();
        TAnexoEditor::ReiniciaCompartilhado();
    }

    template <typename T> T* em(const char* frame, const char* nome) {
        return controle<T>(pagina(frame), QString::fromLatin1(nome));
    }
    // The focus given as Tab gives it, and the events it queues run.
    void foca(const char* frame, const char* nome) {
        QWidget* w = em<QWidget>(frame, nome);
        ASSERT_TRUE(w) << nome;
        w->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void preenche(const char* frame, const char* nome, const QString& texto) {
        foca(frame, nome);
        digita(QApplication::focusWidget(), texto);
    }
    QString contadorAnexo(const char* frame) { return em<QLabel>(frame, "lblContadorFC")->text(); }
    // One beneficiary typed into the annex's new item as the Tab key leads:
    // number, name, the code where the frame takes one, January's income.
    void digitaItem(const char* frame, const QString& ni, const QString& nome, const QString& codigo,
                    const QString& rendimento, const QString& imposto = QString()) {
        foca(frame, "DblcCodRet");
        ASSERT_EQ(QApplication::focusWidget(), em<QWidget>(frame, "DeCpfCnpjBenef")) << "the number first";
        digita(QApplication::focusWidget(), ni);
        tecla(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), em<QWidget>(frame, "DeNomeBenef"));
        digita(QApplication::focusWidget(), nome);
        tecla(Qt::Key_Tab);
        if (!codigo.isEmpty()) {
            ASSERT_EQ(QApplication::focusWidget(), em<QWidget>(frame, "DblcCodRet"));
            digita(QApplication::focusWidget(), codigo);
            tecla(Qt::Key_Tab);
        }
        auto* grade = em<TZorvCustomGrid>(frame, "DgrRendimentosDeducoes");
        digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 1, rendimento);
        if (!imposto.isEmpty())
            digitaCelula(grade, coluna(grade, QStringLiteral("Retido")), 1, imposto);
    }
    // Code and January income of the beneficiary's items (base digits of the number).
    QList<QVariantList> itensDe(const QString& ni) const {
        return linhas(QStringLiteral("select TRIB_TRIBU, VL_RENDIME_JAN, E_FONTE_DK from ZORV_ITENS "
                                     "where E_NR_PF_PJ = '%1'")
                          .arg(ni.left(9)));
    }
    int conta(const QString& sql) const { return linhas(sql).value(0).value(0).toInt(); }
};

TEST_F(FluxoAnexos, FundoEProcessoPelasJanelas) {
    criaDeclaracao(marcaFundosEProcessos);
    ASSERT_FALSE(HasFatalFailure());
    TZorv& z = m_form->Principal().GetDeclaracao();
    EXPECT_EQ(z.GetAdministradoraFundos(), 1);
    EXPECT_EQ(z.GetDepositarioJudicial(), 1);
    hooks().reset();

    // Section 300: a new fund, stored on leaving its identification, and a beneficiary in it.
    const char* fundos = "FrBeneficiariosAnexo";
    vaiParaSecao(300);
    ASSERT_TRUE(pagina(fundos)->isVisible()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(contadorAnexo(fundos), QStringLiteral("1/1"));
    preenche(fundos, "DeCnpjFundo", QStringLiteral("12345678000195"));
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO ALFA RENDA"));
    EXPECT_EQ(em<QLineEdit>(fundos, "DeCnpjFundo")->text(), QStringLiteral("12.345.678/0001-95"));
    foca(fundos, "DblcCodRet");
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '123456780001' and "
                                   "NM_NM_EMPR = 'FUNDO ALFA RENDA'")),
              1);

    // A beneficiary of the fund typed as the Tab key leads, stored on leaving the item.
    digitaItem(fundos, QStringLiteral("11144477735"), QStringLiteral("JOSE COTISTA"), QStringLiteral("0924"),
               QStringLiteral("1500,00"));
    ASSERT_FALSE(HasFatalFailure());
    salvaTela(m_form.get(), QStringLiteral("FluxoFundosProcessos-1-fundo"));
    foca(fundos, "DeCnpjFundo");
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    const QString fundo =
        linhas(QStringLiteral("select FONTE_DK from FONTES where NR_PF_PJ = '123456780001'"))
            .value(0)
            .value(0)
            .toString();
    auto itemFundo = itensDe(QStringLiteral("11144477735"));
    ASSERT_EQ(itemFundo.size(), 1);
    EXPECT_EQ(itemFundo[0].value(0).toString(), QStringLiteral("0924"));
    EXPECT_EQ(itemFundo[0].value(1).toDouble(), 1500.0);
    EXPECT_EQ(itemFundo[0].value(2).toString(), fundo);

    // Section 400: a labour process with a lawyer.
    const char* processos = "FrBeneficiariosAdv";
    vaiParaSecao(400);
    ASSERT_TRUE(pagina(processos)->isVisible()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), em<QWidget>(processos, "DeNrProcesso"));
    preenche(processos, "DeNrProcesso", QStringLiteral("20120777"));
    foca(processos, "cmbTipoProcesso");
    auto* justica = em<QComboBox>(processos, "cmbTipoProcesso");
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    EXPECT_EQ(em<TZorvLookupCombo>(processos, "DblcCodRet")->currentText().trimmed(), QStringLiteral("5936"));
    preenche(processos, "DeCpfCnpjAdvogado", QStringLiteral("52998224725"));
    preenche(processos, "DeNomeAdvogado", QStringLiteral("JOAO ADVOGADO"));
    foca(processos, "DblcCodRet");
    EXPECT_EQ(mensagens().size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(mensagens().value(0).startsWith(QStringLiteral("O código selecionado deve ser utilizado ")))
        << "the court's code warned once";
    const QString processo = linhas(QStringLiteral("select FONTE_DK, NR_ADVOGADO from FONTES where "
                                                   "NR_PF_PJ = '20120777'"))
                                 .value(0)
                                 .value(0)
                                 .toString();
    ASSERT_FALSE(processo.isEmpty());
    const QString justicaDoProcesso =
        QStringLiteral("select TIPO_PROCESSO from FONTES where FONTE_DK = %1").arg(processo);
    EXPECT_EQ(linhas(justicaDoProcesso).value(0).value(0).toString().trimmed(), QStringLiteral("2"));

    // Two beneficiaries of the process under the labour court's code.
    hooks().reset();
    digitaItem(processos, QStringLiteral("52998224725"), QStringLiteral("MARIA RECLAMANTE"), QString(),
               QStringLiteral("2000,00"));
    ASSERT_FALSE(HasFatalFailure());
    salvaTela(m_form.get(), QStringLiteral("FluxoFundosProcessos-2-processo"));
    clicaBotao(pagina(processos), "BbAdd");
    digitaItem(processos, QStringLiteral("11144477735"), QStringLiteral("JOSE RECLAMANTE"), QString(),
               QStringLiteral("300,00"));
    ASSERT_FALSE(HasFatalFailure());
    foca(processos, "DeNrProcesso");
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    const QString codigosDoProcesso =
        QStringLiteral("select TRIB_TRIBU from ZORV_ITENS where E_FONTE_DK = %1 order by E_NR_PF_PJ")
            .arg(processo);
    auto codigos = [&] {
        QStringList l;
        for (const auto& linha : linhas(codigosDoProcesso))
            l << linha.value(0).toString();
        return l;
    };
    EXPECT_EQ(codigos(), QStringList({"5936", "5936"}));

    // The stored process keeps its court: the combo is shut.
    EXPECT_EQ(contadorAnexo(processos), QStringLiteral("1/1"));
    EXPECT_EQ(em<QLineEdit>(processos, "DeNrProcesso")->text(), QStringLiteral("20120777"));
    EXPECT_FALSE(justica->isEnabled());
    EXPECT_EQ(justica->currentIndex(), 1);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();

    // The summary: the administrator, the fund and the process, each with its figures.
    auto* pg = controle<QTabWidget>(m_form.get(), QStringLiteral("PgDeclaracao"));
    pg->setCurrentWidget(pagina("TsResumo"));
    QCoreApplication::processEvents();
    auto* resumo = controle<QTabWidget>(m_form.get(), QStringLiteral("PgResumo"));
    // The declaration's totals hold the funds' and the processes' items.
    EXPECT_EQ(controle<QLineEdit>(resumo, QStringLiteral("DeTotBen"))->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(controle<QLineEdit>(resumo, QStringLiteral("DeTotRend"))->text().trimmed(),
              QStringLiteral("3.800,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoFundosProcessos-3-resumo"));
    resumo->setCurrentWidget(controle<QWidget>(resumo, QStringLiteral("TsDiscriminado")));
    QCoreApplication::processEvents();
    auto* discriminado = controle<QTableView>(resumo, QStringLiteral("DbgDiscriminado"));
    ASSERT_TRUE(discriminado->isVisible());
    QAbstractItemModel* m = discriminado->model();
    ASSERT_EQ(m->rowCount(), 3);
    auto celula = [m](int l, int c) { return m->index(l, c).data().toString(); };
    EXPECT_EQ(celula(0, 0), QStringLiteral("Adm"));
    EXPECT_EQ(celula(1, 0), QStringLiteral("FC"));
    EXPECT_EQ(celula(1, 1), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(celula(2, 0), QStringLiteral("Just Trab/Fed"));
    auto linha = [&](int l) {
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c)
            t << celula(l, c).trimmed();
        return t;
    };
    // Beneficiaries and taxable income of each paying source.
    EXPECT_EQ(linha(1).mid(2, 2), QStringList({"1", "1.500,00"})) << linha(1).join(u'|').toStdString();
    EXPECT_EQ(linha(2).mid(2, 2), QStringList({"2", "2.300,00"})) << linha(2).join(u'|').toStdString();
    salvaTela(m_form.get(), QStringLiteral("FluxoFundosProcessos-4-discriminado"));

    // Closed and opened again: the database agrees.
    reabre();
    ASSERT_FALSE(HasFatalFailure());
    const auto fontes = linhas(QStringLiteral("select NR_PF_PJ, NM_NM_EMPR, NR_ADVOGADO, TIPO_PROCESSO "
                                              "from FONTES where NR_PF_PJ in ('123456780001', '20120777') "
                                              "order by NR_PF_PJ"));
    ASSERT_EQ(fontes.size(), 2);
    EXPECT_EQ(fontes[0].value(0).toString(), QStringLiteral("123456780001"));
    EXPECT_EQ(fontes[1].value(0).toString(), QStringLiteral("20120777"));
    EXPECT_EQ(fontes[0].value(1).toString(), QStringLiteral("FUNDO ALFA RENDA"));
    EXPECT_EQ(fontes[1].value(2).toString(), QStringLiteral("529982247"));
    EXPECT_EQ(fontes[1].value(3).toString().trimmed(), QStringLiteral("2")) << "the labour court";

    EXPECT_EQ(codigos(), QStringList({"5936", "5936"}));
    itemFundo = itensDe(QStringLiteral("11144477735"));
    ASSERT_EQ(itemFundo.size(), 2) << "one in the fund, one in the process";
    vaiParaSecao(400);
    clicaBotao(pagina(processos), "btnPrimProc");
    EXPECT_EQ(em<QComboBox>(processos, "cmbTipoProcesso")->currentIndex(), 1);
    EXPECT_EQ(em<QLineEdit>(processos, "DeNomeAdvogado")->text(), QStringLiteral("JOAO ADVOGADO"));
    salvaTela(m_form.get(), QStringLiteral("FluxoFundosProcessos-5-reaberta"));
    // Closed as the user closes it: the frames let go of their funds and processes first.
    m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
}

// A finding on a fund's item and one on a process's item, each double-clicked
// in the pending-issues window while the frame shows another annex: the page,
// the annex, the item and its value grid come back.
TEST_F(FluxoAnexos, PendenciasDeItensDeFundoEDeProcessoLevamAoItem) {
    criaDeclaracao([](QDialog* w) {
        for (const char* c : {"chkFC", "chkDepositario"})
            if (auto* caixa = controle<QCheckBox>(w, QString::fromLatin1(c)))
                caixa->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    // More than 20.000,00 withheld from a person in a month is a warning of the taxable grid.
    const QString rendimento = QStringLiteral("50000,00");
    const QString imposto = QStringLiteral("25000,00");
    const char* fundos = "FrBeneficiariosAnexo";
    vaiParaSecao(300);
    preenche(fundos, "DeCnpjFundo", QStringLiteral("12345678000195"));
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO ALFA RENDA"));
    digitaItem(fundos, QStringLiteral("11144477735"), QStringLiteral("JOSE COTISTA"), QStringLiteral("0924"),
               rendimento, imposto);
    ASSERT_FALSE(HasFatalFailure());
    // A new fund started: the finding has to bring the first one back.
    clicaBotao(pagina(fundos), "BbAddFundo");
    EXPECT_EQ(contadorAnexo(fundos), QStringLiteral("2/2"));

    const char* processos = "FrBeneficiariosAdv";
    vaiParaSecao(400);
    preenche(processos, "DeNrProcesso", QStringLiteral("20120777"));
    foca(processos, "cmbTipoProcesso");
    auto* justica = em<QComboBox>(processos, "cmbTipoProcesso");
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    foca(processos, "DeCpfCnpjAdvogado");
    digitaItem(processos, QStringLiteral("52998224725"), QStringLiteral("MARIA RECLAMANTE"), QString(),
               rendimento, imposto);
    ASSERT_FALSE(HasFatalFailure());
    clicaBotao(pagina(processos), "BbAddFundo");
    EXPECT_EQ(contadorAnexo(processos), QStringLiteral("2/2"));
    ASSERT_EQ(conta(QStringLiteral("select count(*) from ZORV_ITENS")), 2)
        << mensagens().join(u'|').toStdString();

    hooks().reset();
    m_form->Acao(Cmd::MiVerificarPendencias)->trigger();
    QCoreApplication::processEvents();
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    ASSERT_TRUE(janela && janela->isVisible()) << mensagens().join(u'|').toStdString();
    TVerificacaoPendencias& verificacao = janela->Frame().Verificacao();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return verificacao.Terminada() && verificacao.rowCount() > 0; }, kPrazoMs));
    auto achado = [&](int objeto) {
        for (int i = 0; i < verificacao.rowCount(); ++i)
            if (verificacao.Linhas()[size_t(i)].Objeto == objeto)
                return i;
        return -1;
    };
    auto* lista = controle<QTableView>(janela, QStringLiteral("DbgErrosEncontrados"));
    ASSERT_TRUE(lista);
    salvaTela(janela, QStringLiteral("FluxoFundosProcessos-6-pendencias"));

    struct Caso {
        const char* frame;
        int objeto; // the taxable grid of a fund's (33) or a process's (41) item
        const char* identificacao;
        const char* texto;
        const char* cpf;
    };
    for (const Caso& c : {Caso{fundos, 33, "DeCnpjFundo", "12.345.678/0001-95", "111.444.777-35"},
                          Caso{processos, 41, "DeNrProcesso", "20120777", "529.982.247-25"}}) {
        SCOPED_TRACE(c.frame);
        const int linha = achado(c.objeto);
        ASSERT_GE(linha, 0);
        janela->showNormal();
        QCoreApplication::processEvents();
        const QRect r = lista->visualRect(lista->model()->index(linha, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        auto* grade = em<QWidget>(c.frame, "DgrRendimentosDeducoes");
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_form->focusWidget() == grade; }, kPrazoMs))
            << (m_form->focusWidget() ? m_form->focusWidget()->objectName().toStdString() : "");
        EXPECT_TRUE(pagina(c.frame)->isVisible());
        EXPECT_EQ(em<QLineEdit>(c.frame, c.identificacao)->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(em<QLineEdit>(c.frame, "DeCpfCnpjBenef")->text(), QString::fromLatin1(c.cpf));
        EXPECT_EQ(contadorAnexo(c.frame), QStringLiteral("1/1"));
        salvaTela(m_form.get(),
                  QStringLiteral("FluxoFundosProcessos-7-pendencia-") + QString::number(c.objeto));
    }
    janela->close();
    LiberaPendencias();
    QCoreApplication::processEvents();
    // Closed as the user closes it: the frames let go of their funds and processes first.
    m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
}

// The fund section's income node chosen from another page while the fund
// shown has no CNPJ (a new declaration, a new fund after a stored one, the
// declaration opened again): the page opens on the fund's CNPJ without a
// word. With the fund given, the node leads on to its beneficiary's income.
TEST_F(FluxoAnexos, RendimentosDeFundoSemCnpjAbremNoCnpj) {
    criaDeclaracao(marcaFundosEProcessos);
    ASSERT_FALSE(HasFatalFailure());
    const char* fundos = "FrBeneficiariosAnexo";
    const auto deOutraPagina = [&](const char* quando, const char* foco) {
        SCOPED_TRACE(quando);
        clicaNoNo(100);
        ASSERT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
        hooks().reset();
        clicaNoNo(301);
        EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
        EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsFundos"));
        EXPECT_EQ(QApplication::focusWidget(), em<QWidget>(fundos, foco));
    };
    deOutraPagina("new declaration", "DeCnpjFundo");
    preenche(fundos, "DeCnpjFundo", QStringLiteral("12345678000195"));
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO ALFA RENDA"));
    digitaItem(fundos, QStringLiteral("11144477735"), QStringLiteral("JOSE COTISTA"), QStringLiteral("0924"),
               QStringLiteral("1500,00"));
    ASSERT_FALSE(HasFatalFailure());
    deOutraPagina("fund given", "DgrRendimentosDeducoes");
    clicaBotao(pagina(fundos), "BbAddFundo");
    deOutraPagina("new fund after a stored one", "DeCnpjFundo");
    reabre();
    ASSERT_FALSE(HasFatalFailure());
    deOutraPagina("opened again", "DeCnpjFundo");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FONTES where FONTE_DK <> 1")), 1);
    EXPECT_EQ(itensDe(QStringLiteral("11144477735")).size(), 1);
}

// The close box while a fund's name is still being typed: what was typed is
// stored before the question, and the window goes with the declaration that
// was open in it.
TEST_F(FluxoAnexos, CaixaDeFecharComFundoNaPaginaGuardaEFecha) {
    criaDeclaracao([](QDialog* w) {
        if (auto* caixa = controle<QCheckBox>(w, QStringLiteral("chkFC")))
            caixa->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    const char* fundos = "FrBeneficiariosAnexo";
    vaiParaSecao(300);
    ASSERT_TRUE(pagina(fundos)->isVisible());
    preenche(fundos, "DeCnpjFundo", QStringLiteral("12345678000195"));
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO ALFA RENDA"));
    digitaItem(fundos, QStringLiteral("11144477735"), QStringLiteral("JOSE COTISTA"), QStringLiteral("0924"),
               QStringLiteral("1500,00"));
    ASSERT_FALSE(HasFatalFailure());
    // The fund's name changed, its field still being typed in.
    const QString nomeFundo = QStringLiteral("select NM_NM_EMPR from FONTES where NR_PF_PJ = '123456780001'");
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO BETA RENDA"));
    ASSERT_EQ(linhas(nomeFundo).value(0).value(0).toString(), QStringLiteral("FUNDO ALFA RENDA"));

    hooks().reset();
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(m_form->close());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirma sair do programa?")});
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
    m_form.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(linhas(nomeFundo).value(0).value(0).toString(), QStringLiteral("FUNDO BETA RENDA"));
    const auto item = itensDe(QStringLiteral("11144477735"));
    ASSERT_EQ(item.size(), 1);
    EXPECT_EQ(item[0].value(0).toString(), QStringLiteral("0924"));
    EXPECT_EQ(item[0].value(1).toDouble(), 1500.0);
}

// The window destroyed with a fund on its page and the declaration still open
// (the program ended without the close box): the frames let go of the fund
// while the declaration lives, and what was stored stays.
TEST_F(FluxoAnexos, JanelaDestruidaComFundoNaPagina) {
    criaDeclaracao([](QDialog* w) {
        if (auto* caixa = controle<QCheckBox>(w, QStringLiteral("chkFC")))
            caixa->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    const char* fundos = "FrBeneficiariosAnexo";
    vaiParaSecao(300);
    preenche(fundos, "DeCnpjFundo", QStringLiteral("12345678000195"));
    preenche(fundos, "DeNomeFundo", QStringLiteral("FUNDO ALFA RENDA"));
    digitaItem(fundos, QStringLiteral("11144477735"), QStringLiteral("JOSE COTISTA"), QStringLiteral("0924"),
               QStringLiteral("1500,00"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());

    m_form.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '123456780001'")), 1);
    EXPECT_EQ(itensDe(QStringLiteral("11144477735")).size(), 1);
}

} // namespace
} // namespace zorv::test
