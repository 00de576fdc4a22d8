/*
 * Drives the new-declaration window through its real widgets, looked up by object name, and checks
 * what the user would see and what ends up on disk. Each window test opens the window with the
 * fixture, types or selects values, then lets the event loop run before looking at the results.
 * Message boxes go through shared hooks, which record each text and hand back the preset answers.
 * Those answers, and the handlers for modal dialogs, must therefore be set before the action that
 * opens the dialog. Outcomes are read from the recorded messages, the declaration object bound to
 * the window, and the catalogue and declaration databases.
 */
#include "shell/ui/TFoNovaDeclaracao.h"

#include "support/PrincipalFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "model/TErro.h"
#include "model/TNatureza.h"
#include "shell/TRegrasNovaDeclaracao.h"
#include "widgets/TZorvEdit.h"
#include "support/ConsultaDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Has the same eight-digit root, 11222333, as the registered 11.222.333/0001-81, but branch 0002,
// so it stands for another establishment of the same company.
const QString kFilial = QStringLiteral("11222333000262");

class NovaDeclaracao : public PrincipalFixture {
protected:
    // The window holds a reference to the collection, so it goes first, and both go before the
    // base fixture takes down its own state.
    void TearDown() override {
        m_janela.reset();
        m_colecao.reset();
        PrincipalFixture::TearDown();
    }

    // Prepara runs before show, so the window appears already set for a person or a company. To
    // open twice in one test, reset m_janela first: the collection is replaced here while an older
    // window would still refer to it.
    TFoNovaDeclaracao& abre(bool pf) {
        m_zorv.SetErros(&m_erros);
        m_colecao = std::make_unique<TColecaoZorv>();
        m_janela = std::make_unique<TFoNovaDeclaracao>(m_zorv, *m_colecao);
        m_janela->Prepara(pf);
        m_janela->show();
        m_janela->activateWindow();
        // Focus changes reach widgets only in an active window, and digitaNi depends on them.
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        return *m_janela;
    }
    template <typename T> T* c(const char* nome) {
        return controle<T>(m_janela.get(), QString::fromLatin1(nome));
    }
    // Handling one event can post others, so a few passes let follow-up work such as focus changes
    // and layout settle.
    static void espera() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// Types the number and leaves the field for the name.
    void digitaNi(const QString& digitos) {
        // The number must hold the focus first, otherwise moving to the name would not count as
        // leaving it. Leaving the field is what sets off the padding, checking and formatting that
        // the tests look for. setText sends no key events, so it does not exercise the digits-only
        // rule.
        auto* ni = c<QLineEdit>("edtNI");
        ni->setFocus(Qt::TabFocusReason);
        espera();
        ni->setText(digitos);
        c<QLineEdit>("DeNome")->setFocus(Qt::TabFocusReason);
        espera();
    }
    // Selects by the code stored as item data, not by position. Choosing the code that is already
    // current emits no change signal, so nothing in the window reacts.
    void escolheNatureza(int codigo) {
        auto* lista = c<QComboBox>("cbbCbTipoDeclarante");
        lista->setCurrentIndex(lista->findData(codigo));
        espera();
    }
    // Reads the single COUNT cell from the catalogue file. value() falls back to a default instead
    // of failing, so an empty result also counts as 0.
    int linhasCatalogo() {
        return linhasDoBanco(QDir(folders::dataFolder()).filePath(TServicoBancos::NomeCatalogo()),
                             QStringLiteral("SELECT COUNT(*) FROM ZORVS"))
            .value(0)
            .value(0)
            .toInt();
    }
    /// A company declaration of 2012 registered with a nature and indicators.
    void incluiEmpresa(const QString& ni, int natureza, bool planoSaude, bool remessa) {
        // Nova returns a reference, so the changes below are made on the object the fixture's
        // collection holds, and must be complete before Inclui stores it.
        TZorv& z = m_declaracoes.Nova(ni);
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(quint8(natureza)));
        z.SetPlanoSaude(planoSaude ? 1 : 0);
        z.Remessa = remessa ? 1 : 0;
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        TServicoBancos::EmUso().FechaBancoDeclaracao();
    }
    // Keeps the texts in the order shown. Comparing the result with a one-item list also proves
    // that no other message appeared.
    QStringList textos() const {
        QStringList out;
        for (const auto& m : hooks().messages)
            out << m.text;
        return out;
    }

    // Members are destroyed in reverse order, so m_erros must stay above m_zorv, which is given
    // its address, and m_janela must stay last.
    TErros m_erros{false};
    TZorv m_zorv;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TFoNovaDeclaracao> m_janela;
};

TEST_F(NovaDeclaracao, CancelarOTipoDeDeclaranteNaoCriaNada) {
    TColecaoZorv colecao;
    // Registered before the call because the modal dialog blocks until this handler closes it. It
    // also checks that the company option is the one preselected.
    aoAbrirModal([](QWidget* tipo) {
        ASSERT_TRUE(tipo->findChild<QRadioButton*>(QStringLiteral("rbPJ"))->isChecked());
        static_cast<QDialog*>(tipo)->reject();
    });
    EXPECT_FALSE(ExibeNovaDeclaracao(m_zorv, colecao));
    EXPECT_EQ(linhasCatalogo(), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// The first step opens over the middle of the window it belongs to, not at
// the top of the screen where the not yet shown dialog would put it.
TEST_F(NovaDeclaracao, OTipoDeDeclaranteAbreCentradoNoDono) {
    QWidget dono;
    dono.setGeometry(140, 160, 900, 560);
    dono.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dono));
    TColecaoZorv colecao;
    TFoNovaDeclaracao janela(m_zorv, colecao, &dono);
    // A default QRect is invalid, so the isValid check below fails if the handler never ran.
    QRect aberta;
    aoAbrirModal([&aberta](QWidget* tipo) {
        EXPECT_EQ(tipo->objectName(), QStringLiteral("frmTipoDeclarante"));
        aberta = tipo->frameGeometry();
        salvaTela(tipo, QStringLiteral("frmTipoDeclarante"));
        static_cast<QDialog*>(tipo)->reject();
    });
    EXPECT_FALSE(janela.EscolheTipo());
    ASSERT_TRUE(aberta.isValid());
    // manhattanLength adds the horizontal and vertical distances. QRect::center rounds to whole
    // pixels, so being off by one on each axis gives 1 + 1 = 2 and still passes.
    EXPECT_LE((aberta.center() - dono.frameGeometry().center()).manhattanLength(), 2)
        << aberta.x() << "," << aberta.y();
}

TEST_F(NovaDeclaracao, NaturezaOitoAvisaComoInformacao) {
    abre(false);
    escolheNatureza(8);
    ASSERT_FALSE(hooks().messages.isEmpty());
    EXPECT_EQ(hooks().messages.last().text, TErro::FormataMensagem(Msg::MudancaNaturezaJuridica, QString()));
    EXPECT_EQ(hooks().messages.last().caption, QStringLiteral("Informação"));
    // Selecting the nature is enough to write it to the declaration; no confirmation is needed.
    EXPECT_EQ(m_zorv.GetCodigoNatureza(), 8);
}

TEST_F(NovaDeclaracao, CpfCurtoEPreenchidoComZerosERecusadoPeloProprioNumero) {
    abre(true);
    digitaNi(QStringLiteral("123"));
    // The expected text comes from the exception raised for the padded number, which shows that
    // 123 becomes 00000000123 before it is checked. That number is invalid because the check
    // digits for 000000001 are 91, not 23.
    TContribuinte esperado(TNiContribuinte::CreateCpf);
    QString mensagem;
    try {
        esperado.AtribuiNi(QStringLiteral("00000000123"));
    } catch (const EContribuinteInvalido& e) {
        mensagem = e.GetMensagem();
    }
    ASSERT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(textos(), QStringList{mensagem});
    EXPECT_TRUE(m_zorv.GetContribuinte().GetNiBase().isEmpty());
    // After the refusal the focus is back on the number, although digitaNi had moved it to the
    // name.
    EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>("edtNI"));
}

// The number takes digits only, for either kind of declarant.
TEST_F(NovaDeclaracao, NumeroSoAceitaDigitos) {
    for (const bool pf : {false, true}) {
        SCOPED_TRACE(pf);
        abre(pf);
        auto* ni = c<QLineEdit>("edtNI");
        ni->setFocus(Qt::OtherFocusReason);
        // Real key events are needed here, since setText would skip the input filter. Of the nine
        // characters typed, 1, 2 and 3 remain.
        QTest::keyClicks(ni, QStringLiteral("1a2 B.3-/"));
        EXPECT_EQ(ni->text(), QStringLiteral("123"));
        // Destroys the window before the next abre replaces the collection it refers to.
        m_janela.reset();
    }
}

TEST_F(NovaDeclaracao, Ano2013ParaCpfForcaSimENaoVoltaA2012) {
    abre(true);
    auto* ano = c<QComboBox>("CbAnoRet");
    ano->setCurrentIndex(ano->findText(QStringLiteral("2013")));
    espera();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              TErro::FormataMensagem(Msg::DeclaracaoDeveSerEspolio, QStringLiteral("2013")));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Nova declaração"));
    EXPECT_EQ(hooks().messages[0].flags, 32);
    EXPECT_TRUE(c<QRadioButton>("rbRbSimEncerramento")->isChecked());
    EXPECT_TRUE(c<QComboBox>("cbbCbTipoEvento")->isEnabled());
    EXPECT_TRUE(c<QDateEdit>("edtDataEvento")->isEnabled());
    EXPECT_EQ(m_zorv.GetAnoCalendario(), QStringLiteral("2013"));

    // A date of another year typed short is completed to 2013.
    auto* data = c<TDataEvento>("edtDataEvento");
    data->setFocus(Qt::TabFocusReason);
    espera();
    // Text goes into the date field's inner editor, and Return commits it. The day gains its zero
    // and the year is replaced: 5/03/2012 becomes 05/03/2013.
    data->findChild<QLineEdit*>()->setText(QStringLiteral("5/03/2012"));
    QTest::keyClick(data, Qt::Key_Return);
    espera();
    EXPECT_EQ(data->Texto(), QStringLiteral("05/03/2013"));
    EXPECT_EQ(m_zorv.GetDataEvento(), QStringLiteral("05/03/2013"));

    // Answering No undoes the whole forced state: the year goes back to 2012, and the event fields
    // are disabled with the date emptied.
    c<QRadioButton>("rbRbNaoEncerramento")->click();
    espera();
    EXPECT_EQ(ano->currentText(), QStringLiteral("2012"));
    EXPECT_EQ(m_zorv.GetAnoCalendario(), QStringLiteral("2012"));
    EXPECT_FALSE(c<QComboBox>("cbbCbTipoEvento")->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(data->Texto().isEmpty());
}

TEST_F(NovaDeclaracao, DataCompletaSoOFormatoCurtoDeOutroAno) {
    const struct {
        const char* digitado;
        // Completion needs a one-digit day, slashes and a year other than 2013, and a day of 0
        // becomes 01. The last three cases each miss one condition and come back unchanged: the
        // year is already 2013, the day has two digits, or the separators are dashes.
        const char* esperado;
    } casos[] = {{"5/03/2012", "05/03/2013"},
                 {"0/07/2011", "01/07/2013"},
                 {"5/03/2013", "5/03/2013"},
                 {"15/03/2012", "15/03/2012"},
                 {"5-03-2012", "5-03-2012"}};
    for (const auto& caso : casos)
        EXPECT_EQ(TRegrasNovaDeclaracao::CompletaData(QString::fromLatin1(caso.digitado)),
                  QString::fromLatin1(caso.esperado))
            << caso.digitado;
}

TEST_F(NovaDeclaracao, CaixasDeIndicadoresPorNatureza) {
    const struct {
        int natureza;
        // Character i belongs to nomes[i] below, so both must keep the same order. For nature 3,
        // "111100" shows the first four boxes and hides the last two.
        const char* visiveis; // health, fund, depositary, remittance, ostensible, Copa
    } casos[] = {{0, "111111"}, {8, "111111"}, {1, "100100"}, {2, "100100"}, {3, "111100"}, {4, "111100"}};
    const char* nomes[] = {"chkPlanoSaude", "chkFC",        "chkDepositario",
                           "chkRemessa",    "chkOstensivo", "chkCopa"};
    abre(false);
    EXPECT_FALSE(c<QCheckBox>("chkServicoNotarial")->isVisible());
    for (const auto& caso : casos) {
        // Every box ticked first: a box the nature hides is also cleared.
        escolheNatureza(0);
        for (const char* nome : nomes)
            c<QCheckBox>(nome)->setChecked(true);
        // For nature 0 this repeats the current selection, so the ticks stay. For the others, the
        // boxes that remain visible must keep their tick.
        escolheNatureza(caso.natureza);
        for (int i = 0; i < 6; ++i) {
            const bool visivel = caso.visiveis[i] == '1';
            EXPECT_EQ(c<QCheckBox>(nomes[i])->isVisible(), visivel) << caso.natureza << " " << nomes[i];
            EXPECT_EQ(c<QCheckBox>(nomes[i])->isChecked(), visivel) << caso.natureza << " " << nomes[i];
        }
    }
    // Every box shown: the window keeps its design width and the long texts wrap, whole.
    escolheNatureza(0);
    // The layout has to be recalculated for the boxes just shown before their sizes are measured.
    espera();
    EXPECT_EQ(m_janela->width(), 727);
    for (const char* nome : nomes) {
        auto* caixa = c<QCheckBox>(nome);
        EXPECT_LE(caixa->geometry().right(), m_janela->width()) << nome;
        EXPECT_LE(caixa->heightForWidth(caixa->width()), caixa->height()) << nome;
    }
    salvaTela(m_janela.get(), QStringLiteral("nova_declaracao_pj"));
}

TEST_F(NovaDeclaracao, CpfMostraSeusIndicadoresEPlanoSoComServicoNotarial) {
    abre(true);
    EXPECT_EQ(c<QLabel>("lblNI")->text(), QStringLiteral("CPF"));
    EXPECT_FALSE(c<QComboBox>("cbbCbTipoDeclarante")->isVisible());
    for (const char* nome : {"chkServicoNotarial", "chkPlanoSaude", "chkRemessa"})
        EXPECT_TRUE(c<QCheckBox>(nome)->isVisible()) << nome;
    for (const char* nome : {"chkFC", "chkDepositario", "chkOstensivo", "chkCopa"})
        EXPECT_FALSE(c<QCheckBox>(nome)->isVisible()) << nome;
    auto* notarial = c<QCheckBox>("chkServicoNotarial");
    auto* plano = c<QCheckBox>("chkPlanoSaude");
    EXPECT_FALSE(plano->isEnabled());
    notarial->setChecked(true);
    EXPECT_TRUE(plano->isEnabled());
    // Ticked while enabled, so that unticking the notarial box shows the health plan being cleared
    // as well as disabled.
    plano->setChecked(true);
    notarial->setChecked(false);
    EXPECT_FALSE(plano->isEnabled());
    EXPECT_FALSE(plano->isChecked());
    salvaTela(m_janela.get(), QStringLiteral("nova_declaracao_pf"));
}

TEST_F(NovaDeclaracao, OutroEstabelecimentoDeNaturezaZeroRecusaCom243) {
    incluiEmpresa(kCnpjShell, 0, false, false);
    abre(false);
    digitaNi(kFilial);
    // The message names the establishment already registered, 0001-81, not the 0002 number that
    // was typed.
    const QString esperado =
        QStringLiteral("Já existe declaração para o CNPJ 11.222.333/0001-81 no ano-calendário "
                       "2012. Utilize a opção abrir no menu declaração ou corrija.");
    EXPECT_EQ(textos(), QStringList{esperado});
    // Clears the refusal given on leaving the field, so finding the same text later proves that OK
    // checks again.
    hooks().reset();
    c<QLineEdit>("DeNome")->setText(QStringLiteral("EMPRESA FILIAL LTDA"));
    escolheNatureza(0);
    hooks().answers = {6};
    c<QPushButton>("bbOK")->click();
    espera();
    EXPECT_TRUE(textos().contains(esperado));
    EXPECT_TRUE(m_janela->isVisible());
    // The one row is the company registered at the start; the refused branch added none.
    EXPECT_EQ(linhasCatalogo(), 1);
}

TEST_F(NovaDeclaracao, OutroEstabelecimentoDeNaturezaUmCopiaETrava) {
    incluiEmpresa(kCnpjShell, 1, true, true);
    abre(false);
    digitaNi(kFilial);
    // With nature 1 a second establishment is accepted silently, where nature 0 is refused.
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
    auto* natureza = c<QComboBox>("cbbCbTipoDeclarante");
    EXPECT_EQ(natureza->currentData().toInt(), 1);
    EXPECT_FALSE(natureza->isEnabled());
    EXPECT_TRUE(c<QCheckBox>("chkPlanoSaude")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chkRemessa")->isChecked());
    for (const char* nome : {"chkFC", "chkDepositario", "chkOstensivo"})
        EXPECT_FALSE(c<QCheckBox>(nome)->isEnabled()) << nome;
    // The other establishment's name came with it.
    EXPECT_EQ(c<QLineEdit>("DeNome")->text(), QStringLiteral("EMPRESA DE TESTE LTDA"));
}

TEST_F(NovaDeclaracao, CpfRepetidoRecusadoCom47) {
    inclui(kCpfTitulo);
    abre(true);
    digitaNi(kCpfTitulo);
    c<QLineEdit>("DeNome")->setText(QStringLiteral("MARIA DA CONCEICAO"));
    c<QPushButton>("bbOK")->click();
    espera();
    // Equality with a single text shows that the refusal comes without the creation question being
    // asked. Number and year travel in one argument, separated by a semicolon.
    EXPECT_EQ(textos(), QStringList{TErro::FormataMensagem(Msg::JaExisteDeclaracaoCpf,
                                                           QStringLiteral("111.444.777-35;2012"))});
    EXPECT_TRUE(m_janela->isVisible());
}

TEST_F(NovaDeclaracao, ConfirmacaoNaoFicaSimCriaLinhaArquivoEResumoZerado) {
    abre(true);
    digitaNi(kCpfTitulo);
    EXPECT_EQ(c<QLineEdit>("edtNI")->text(), QStringLiteral("111.444.777-35"));
    c<QLineEdit>("DeNome")->setText(QStringLiteral("MARIA DA CONCEIÇÃO"));
    espera();
    // Two buttons share the role of OK: once number and name are filled in, bbOK is visible and
    // bbOKInabilitado is hidden.
    ASSERT_TRUE(c<QPushButton>("bbOK")->isVisible());
    EXPECT_FALSE(c<QPushButton>("bbOKInabilitado")->isVisible());

    // Answer 7 declines the question: the window stays open and the catalogue stays empty. Answer
    // 6 below accepts it, and the same window can be confirmed again without retyping.
    hooks().answers = {7};
    c<QPushButton>("bbOK")->click();
    espera();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Confirma a criação da declaração CPF: 111.444.777-35?"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Criar nova Zorv"));
    EXPECT_EQ(hooks().messages[0].flags, 36);
    EXPECT_TRUE(m_janela->isVisible());
    EXPECT_EQ(linhasCatalogo(), 0);

    hooks().answers = {6};
    c<QPushButton>("bbOK")->click();
    espera();
    EXPECT_EQ(m_janela->result(), QDialog::Accepted);
    EXPECT_EQ(linhasCatalogo(), 1);
    const QString arquivo =
        QDir(folders::dataFolder()).filePath(QStringLiteral("ZORV2013111444777352012.FDB"));
    ASSERT_TRUE(QFileInfo(arquivo).isFile());
    const auto resumo = linhasDoBanco(arquivo, QStringLiteral("SELECT TOT_REND, TOT_IRRF FROM RESUMOS"));
    // A new declaration already has its summary row, filled with zeros; an empty table would fail
    // here.
    ASSERT_EQ(resumo.size(), 1);
    EXPECT_EQ(resumo[0][0].toDouble(), 0.0);
    EXPECT_EQ(resumo[0][1].toDouble(), 0.0);
    EXPECT_EQ(m_zorv.GetContribuinte().Nome.GetTexto(), QStringLiteral("MARIA DA CONCEIÇÃO"));
    // A person's declaration gets nature 9 without any choice, since the nature list is hidden for
    // a CPF.
    EXPECT_EQ(m_zorv.GetCodigoNatureza(), 9);
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(NovaDeclaracao, FalhaDoBancoAoCriarMostraErroEFicaSemNadaFeito) {
    // A folder where the file must go: the copy cannot take the name.
    const QString arquivo =
        QDir(folders::dataFolder()).filePath(QStringLiteral("ZORV2013111444777352012.FDB"));
    // mkpath creates a folder with the file's own name. The inner folder keeps it from being
    // empty, so a plain directory removal cannot clear it out of the way.
    ASSERT_TRUE(QDir().mkpath(QDir(arquivo).filePath(QStringLiteral("dentro"))));
    abre(true);
    digitaNi(kCpfTitulo);
    c<QLineEdit>("DeNome")->setText(QStringLiteral("MARIA"));
    hooks().answers = {6};
    c<QPushButton>("bbOK")->click();
    espera();
    // At least the creation question and then the error; the error must be the last one shown.
    ASSERT_GE(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages.last().caption, QStringLiteral("Erro"));
    EXPECT_TRUE(m_janela->isVisible());
    EXPECT_NE(m_janela->result(), QDialog::Accepted);
    // The failed creation leaves no catalogue row behind, so the list never points to a
    // declaration without a file.
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_TRUE(QFileInfo(arquivo).isDir());
}

} // namespace
