#include "editor/ui/TFrBeneficiarios.h"

#include "TAnexoFixture.h"

#include <functional>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TArvoreDeclaracao.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvLookupCombo.h"

namespace zorv::test {
namespace {

class FrAnexo : public AnexoFixture {
protected:
    /// `comArvore`: the frame beside a tree in one window, as the main form holds it.
    TFrBeneficiarios& Abre(TZorv& z, const char* nome, bool comArvore = false) {
        QWidget* pai = nullptr;
        if (comArvore) {
            m_janela = std::make_unique<QWidget>();
            m_janela->setLayout(new QHBoxLayout);
            m_arvore = new QTreeWidget(m_janela.get());
            m_janela->layout()->addWidget(m_arvore);
            pai = m_janela.get();
        }
        m_frame = std::make_unique<TFrBeneficiarios>(QString::fromLatin1(nome), pai);
        m_frame->SetArvore(m_arvorePrincipal);
        QWidget* janela = comArvore ? m_janela.get() : static_cast<QWidget*>(m_frame.get());
        if (comArvore)
            m_janela->layout()->addWidget(m_frame.get());
        janela->resize(comArvore ? 1100 : 900, 640);
        m_frame->SetZorv(&z);
        m_frame->Inicializa(1, {});
        janela->show();
        QApplication::setActiveWindow(janela);
        QApplication::processEvents();
        return *m_frame;
    }
    void TearDown() override {
        m_frame.reset();
        m_janela.reset();
        AnexoFixture::TearDown();
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_frame.get(), QString::fromLatin1(nome));
    }
    static QWidget* Foco() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return QApplication::focusWidget();
    }
    QString Contador() { return C<QLabel>("lblContadorFC")->text(); }
    void Clica(const char* botao) { C<TBotaoFerramenta>(botao)->click(); }
    void Foca(const char* nome) {
        C<QWidget>(nome)->setFocus(Qt::TabFocusReason);
        Foco();
    }
    void Digita(const char* nome, const QString& texto) {
        Foca(nome);
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }

    static void Tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        Foco();
    }
    static QString NomeFoco() {
        QWidget* w = Foco();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    // A click on the January taxable cell and the digits; the second decimal stores it.
    void DigitaJaneiro(const QString& valor) {
        auto* grade = C<TZorvCustomGrid>("DgrRendimentosDeducoes");
        int col = 1;
        while (col < grade->ColCount() && !grade->GetTextoCelula(col, 0).contains(QStringLiteral("Tribut")))
            ++col;
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, col)).center());
        Foco();
        ASSERT_EQ(QPoint(grade->Col(), grade->Row()), QPoint(col, 1));
        for (QChar c : valor)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        Foco();
    }
    QStringList Mensagens() const {
        QStringList l;
        for (const auto& m : hooks().messages)
            l << m.text;
        return l;
    }

    std::unique_ptr<QWidget> m_janela;
    QTreeWidget* m_arvore = nullptr;
    std::unique_ptr<TFrBeneficiarios> m_frame;
    // The main form's tree the frame is handed, as the declaration frame does.
    IArvoreSecoes* m_arvorePrincipal = nullptr;
};

TEST_F(FrAnexo, FundoNovoGravadoAoSairNavegadoEExcluido) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAnexo");
    EXPECT_TRUE(C<QWidget>("DeCnpjFundo")->isVisible());
    EXPECT_FALSE(C<QWidget>("DeNrProcesso")->isVisible());
    EXPECT_FALSE(C<QWidget>("grpAdvogado")->isVisible());
    EXPECT_EQ(C<QLabel>("Panel5")->text(), "  Identificação do fundo ou clube de investimentos");

    // The first entry starts a new fund.
    Foca("DeCnpjFundo");
    EXPECT_EQ(Contador(), "3/3");
    EXPECT_FALSE(C<TBotaoFerramenta>("BbDeleteFundo")->isEnabled());
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_fundo_novo"));

    // The items wait for a fund: the item block sends the focus back.
    Foca("DeCpfCnpjBenef");
    EXPECT_EQ(Foco(), C<QWidget>("DeCnpjFundo"));

    Digita("DeCnpjFundo", QStringLiteral("11144477000167"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Foco(), C<QWidget>("DeNomeFundo"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FUNDO GAMA"));
    EXPECT_EQ(C<QLineEdit>("DeCnpjFundo")->text(), "11.144.477/0001-67");
    Foca("DeCpfCnpjBenef");
    EXPECT_EQ(Foco(), C<QWidget>("DeCpfCnpjBenef")) << "the focus goes where the user went";
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '111444770001' and "
                                      "NM_NM_EMPR = 'FUNDO GAMA'"))
                  .toInt(),
              1);
    EXPECT_EQ(Contador(), "3/3");
    EXPECT_TRUE(C<TBotaoFerramenta>("BbDeleteFundo")->isEnabled());
    EXPECT_TRUE(C<TBotaoFerramenta>("BbAdd")->isEnabled());
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_fundo_gravado"));

    Clica("btnPrimProc");
    EXPECT_EQ(C<QLineEdit>("DeNomeFundo")->text(), "FUNDO ALFA RENDA");
    EXPECT_EQ(Contador(), "1/3");
    EXPECT_FALSE(C<TBotaoFerramenta>("btnPrevProc")->isEnabled());
    EXPECT_TRUE(C<TBotaoFerramenta>("btnUltProc")->isEnabled());

    hooks().reset();
    hooks().answers = {UiHooks::ResultYes};
    Clica("BbDeleteFundo");
    EXPECT_EQ(hooks().messages.value(0).text,
              "Confirma a exclusão do fundo ou clube de investimento 12.345.678/0001-95 - FUNDO ALFA RENDA?");
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '123456780001'")).toInt(),
              0);
    EXPECT_EQ(C<QLineEdit>("DeNomeFundo")->text(), "FUNDO GAMA") << "the last fund is shown";
    EXPECT_EQ(Contador(), "2/2");
}

TEST_F(FrAnexo, CnpjRecusadoMantemOFoco) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAnexo");
    Digita("DeCnpjFundo", QStringLiteral("12345678000276"));
    hooks().reset();
    Foca("DeNomeFundo");
    EXPECT_EQ(Foco(), C<QWidget>("DeCnpjFundo"));
    EXPECT_EQ(hooks().messages.value(0).text, "CNPJ inválido.");
}

TEST_F(FrAnexo, ProcessoNovoComJusticaEAdvogado) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAdv");
    EXPECT_FALSE(C<QWidget>("DeCnpjFundo")->isVisible());
    EXPECT_TRUE(C<QWidget>("DeNrProcesso")->isVisible());
    EXPECT_TRUE(C<QWidget>("grpAdvogado")->isVisible());
    Foca("DeNrProcesso");
    EXPECT_EQ(Contador(), "4/4");
    // Accented letters never enter the number.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2012"));
    QTest::sendKeyEvent(QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_Eacute,
                        QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0777"));
    EXPECT_EQ(C<QLineEdit>("DeNrProcesso")->text(), "20120777");

    auto* justica = C<QComboBox>("cmbTipoProcesso");
    Foca("cmbTipoProcesso");
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    EXPECT_EQ(m_frame->Editor().Item()->GetCodigoRetencao().GetCodigo(), "5936");
    auto* codigos = C<TZorvLookupCombo>("DblcCodRet");
    EXPECT_EQ(codigos->currentText().trimmed(), "5936");

    hooks().reset();
    Digita("DeCpfCnpjAdvogado", kAdvogadoPessoa);
    EXPECT_EQ(hooks().messages.value(0).text.left(40),
              QStringLiteral("O código selecionado deve ser utilizado ").left(40))
        << "294 once, leaving the court";
    Foca("DeNomeAdvogado");
    EXPECT_EQ(C<QLineEdit>("DeNomeAdvogado")->text(), "JOAO ADVOGADO") << "the lawyer of another process";
    Foca("DeCpfCnpjBenef");
    const QString fonte =
        Valor(z, QStringLiteral("select FONTE_DK from FONTES where NR_PF_PJ = '20120777'")).toString();
    ASSERT_FALSE(fonte.isEmpty());
    EXPECT_EQ(JusticaGravada(z, fonte), "2");
    EXPECT_EQ(Valor(z, QStringLiteral("select NR_ADVOGADO from FONTES where FONTE_DK = %1").arg(fonte)),
              "529982247");
    EXPECT_EQ(Contador(), "4/4");
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_processo_advogado"));
}

// A stored process keeps its court: the combo is shut, so no click re-codes
// its items; a number typed anew asks for the court again.
TEST_F(FrAnexo, JusticaDeProcessoGravadoFicaFechada) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAdv");
    Foca("DeNrProcesso");
    Clica("btnPrimProc");
    EXPECT_EQ(C<QLineEdit>("DeNrProcesso")->text(), "100200300");
    auto* justica = C<QComboBox>("cmbTipoProcesso");
    EXPECT_EQ(justica->currentIndex(), 0);
    EXPECT_EQ(C<QLineEdit>("DeCpfCnpjAdvogado")->text(), "55.566.677/0001-83");
    EXPECT_FALSE(justica->isEnabled());
    QTest::mouseClick(justica, Qt::LeftButton);
    QTest::keyClick(justica, Qt::Key_Down);
    Foco();
    EXPECT_EQ(justica->currentIndex(), 0);
    EXPECT_EQ(CodigosDoProcesso(z, m_federal), QStringList({"5928", "5928", "5928"}));
    EXPECT_EQ(JusticaGravada(z, m_federal), "1");

    Foca("DeNrProcesso");
    C<QLineEdit>("DeNrProcesso")->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20120999"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NomeFoco(), "cmbTipoProcesso");
    EXPECT_TRUE(justica->isEnabled());
    EXPECT_EQ(justica->currentIndex(), -1);
    EXPECT_EQ(JusticaGravada(z, m_federal), "1");
}

TEST_F(FrAnexo, PosicionaAnexoELocalizador) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAnexo");
    EXPECT_EQ(m_frame->TipoDaFonte(m_federal), 1);
    EXPECT_EQ(m_frame->TipoDaFonte(m_fundoDavila), 0);
    EXPECT_FALSE(m_frame->PosicionaAnexo(QStringLiteral("9999"), 0));
    ASSERT_TRUE(m_frame->PosicionaAnexo(m_fundoDavila, 0));
    EXPECT_EQ(C<QLineEdit>("DeNomeFundo")->text(), "D'ÁVILA FUNDO");
    EXPECT_EQ(Contador(), "2/2");
    EXPECT_EQ(m_frame->Editor().AnexoItens()->GetFonteDk(), m_fundoDavila);
}

// A beneficiary typed into a fund or process through the controls, in the
// order the Tab key takes (number, name, then the code where it is typed), or
// with the code typed before the number; leaving the item stores it. A new
// fund stored on leaving its identification gets its items too.
TEST_F(FrAnexo, ItemDigitadoNoFundoENoProcessoEGravado) {
    struct Caso {
        const char* frame;
        bool fundoNovo;
        bool codigoPrimeiro;
        const char* codigo;
        const char* contador;
    };
    for (const Caso& c : {Caso{"FrBeneficiariosAnexo", false, false, "0924", "3/3"},
                          Caso{"FrBeneficiariosAnexo", false, true, "0924", "3/3"},
                          Caso{"FrBeneficiariosAnexo", true, false, "0924", "1/1"},
                          Caso{"FrBeneficiariosAdv", false, false, "5928", "4/4"}}) {
        SCOPED_TRACE(std::string(c.frame) + (c.fundoNovo ? " new fund" : "") +
                     (c.codigoPrimeiro ? " code first" : ""));
        TearDown();
        SetUp();
        TZorv& z = DeclaracaoAnexos();
        const bool processo = QLatin1String(c.frame) == QLatin1String("FrBeneficiariosAdv");
        Abre(z, c.frame);
        Foca(processo ? "DeNrProcesso" : "DeCnpjFundo");
        QString fonte = processo ? m_federal : m_fundoAlfa;
        if (c.fundoNovo) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11144477000167"));
            Tecla(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FUNDO GAMA"));
        } else {
            Clica("btnPrimProc");
            ASSERT_EQ(m_frame->Editor().AnexoItens()->GetFonteDk(), fonte);
            Foca(processo ? "DeNomeAdvogado" : "DeNomeFundo");
        }
        hooks().reset();

        // From the annex's last field Tab reaches the beneficiary's number.
        if (c.codigoPrimeiro) {
            // Typed in the code box before its entry rule sends the focus to the number.
            C<QWidget>("DblcCodRet")->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(C<TZorvLookupCombo>("DblcCodRet")->lineEdit(), QString::fromLatin1(c.codigo));
            Foco();
        } else {
            Tecla(Qt::Key_Tab);
        }
        ASSERT_EQ(NomeFoco(), "DeCpfCnpjBenef");
        if (c.fundoNovo) {
            fonte = Valor(z, QStringLiteral("select FONTE_DK from FONTES where NR_PF_PJ = '111444770001'"))
                        .toString();
            ASSERT_FALSE(fonte.isEmpty()) << "the fund stored on leaving its identification";
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11144477735"));
        Tecla(Qt::Key_Tab);
        ASSERT_EQ(NomeFoco(), "DeNomeBenef");
        EXPECT_EQ(C<QLineEdit>("DeCpfCnpjBenef")->text(), "111.444.777-35");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JOSE PESSOA"));
        Tecla(Qt::Key_Tab);
        if (!processo && !c.codigoPrimeiro) {
            ASSERT_EQ(NomeFoco(), "DblcCodRet");
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.codigo));
            Tecla(Qt::Key_Tab);
        }
        if (processo) {
            // 5928 pays a person who may be seriously ill: the illness box comes first.
            ASSERT_EQ(NomeFoco(), "chkMolestia") << Mensagens().join(u'|').toStdString();
            Tecla(Qt::Key_Tab);
        }
        ASSERT_EQ(NomeFoco(), "DgrRendimentosDeducoes") << Mensagens().join(u'|').toStdString();
        DigitaJaneiro(QStringLiteral("1500,00"));
        if (processo)
            salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_processo_item"));
        else if (!c.codigoPrimeiro)
            salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_fundo_item"));

        // Leaving the item for the annex block stores it.
        QTest::mouseClick(C<QWidget>(processo ? "DeNrProcesso" : "DeCnpjFundo"), Qt::LeftButton);
        Foco();
        EXPECT_TRUE(hooks().messages.isEmpty()) << Mensagens().join(u'|').toStdString();
        const auto itens = Linhas(z, QStringLiteral("select E_FONTE_DK, TRIB_TRIBU, VL_RENDIME_JAN from "
                                                    "ZORV_ITENS where E_NR_PF_PJ = '111444777'"));
        ASSERT_EQ(itens.size(), 1);
        EXPECT_EQ(itens[0].value(0).toString(), fonte);
        EXPECT_EQ(itens[0].value(1).toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(itens[0].value(2).toDouble(), 1500.0);
        EXPECT_EQ(C<QLabel>("lblContador")->text(), QString::fromLatin1(c.contador));
    }
}

// The annex's store fails (a collection error): the failure is said, the
// user stays on the identification with what he typed, and the next leave
// stores it.
TEST_F(FrAnexo, GravacaoDoAnexoQueFalhaMantemODigitado) {
    const QString falha = QStringLiteral("Falha simulada ao gravar a fonte.");
    auto falhando = [&] {
        m_frame->Anexo().AntesDeGravarAnexo = [falha] {
            throw EColecaoError(TErro::TextoProprio{}, falha, TErro::Erro, TErro::BotaoOk, QString(),
                                QString(), Obj::Nenhum);
        };
    };
    auto contaMensagens = [&](const QString& texto) {
        return int(std::count_if(hooks().messages.begin(), hooks().messages.end(),
                                 [&](const auto& m) { return m.text == texto; }));
    };
    TZorv& z = DeclaracaoAnexos();

    // A new fund typed and the page left (the leave check) while the store fails.
    Abre(z, "FrBeneficiariosAnexo");
    Digita("DeCnpjFundo", QStringLiteral("11144477000167"));
    Tecla(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FUNDO GAMA"));
    falhando();
    hooks().reset();
    EXPECT_FALSE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(contaMensagens(falha), 1) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(NomeFoco(), "DeCnpjFundo");
    EXPECT_EQ(C<QLineEdit>("DeNomeFundo")->text(), "FUNDO GAMA");
    const QString gama = QStringLiteral("select NM_NM_EMPR from FONTES where NR_PF_PJ = '111444770001'");
    EXPECT_TRUE(Linhas(z, gama).isEmpty());
    m_frame->Anexo().AntesDeGravarAnexo = nullptr;
    EXPECT_TRUE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(Valor(z, gama).toString(), "FUNDO GAMA");

    // A stored process whose lawyer's name changed, left for the items.
    m_frame.reset();
    Abre(z, "FrBeneficiariosAdv");
    Foca("DeNrProcesso");
    Clica("btnPrimProc");
    Foca("DeNomeAdvogado");
    C<QLineEdit>("DeNomeAdvogado")->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ESCRITORIO NOVO LTDA"));
    falhando();
    hooks().reset();
    QTest::mouseClick(C<QWidget>("DeCpfCnpjBenef"), Qt::LeftButton);
    EXPECT_EQ(NomeFoco(), "DeNomeAdvogado") << "kept on the identification";
    EXPECT_EQ(contaMensagens(falha), 1) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(C<QLineEdit>("DeNomeAdvogado")->text(), "ESCRITORIO NOVO LTDA");
    const QString advogado =
        QStringLiteral("select NM_ADVOGADO from FONTES where FONTE_DK = %1").arg(m_federal);
    EXPECT_EQ(Valor(z, advogado).toString(), "ESCRITORIO DE ADVOCACIA LTDA");
    EXPECT_FALSE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(contaMensagens(falha), 2);
    m_frame->Anexo().AntesDeGravarAnexo = nullptr;
    EXPECT_TRUE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(Valor(z, advogado).toString(), "ESCRITORIO NOVO LTDA");
}

// In the courts' illness section, ticking the box of a federal court's item
// (5928) draws the item again: the report date takes the box's place; the
// other courts' items are left as drawn.
TEST_F(FrAnexo, CaixaDeMolestiaRedesenhaItemDaJusticaFederal) {
    struct Caso {
        const char* codigo;
        bool data;
    };
    for (const Caso& c : {Caso{"5928", true}, Caso{"5936", false}}) {
        SCOPED_TRACE(c.codigo);
        TearDown();
        SetUp();
        TZorv& z = DeclaracaoAnexos();
        Abre(z, "FrBeneficiariosAdv");
        ASSERT_TRUE(m_frame->PosicionaAnexo(
            QLatin1String(c.codigo) == QLatin1String("5928") ? m_federal : m_trabalho, 1));
        Clica("BbFirst");
        ASSERT_EQ(m_frame->Editor().Item()->GetCodigoRetencao().GetCodigo(), QString::fromLatin1(c.codigo));
        m_frame->SetSecaoAtual(406);
        auto* caixa = C<QCheckBox>("chkMolestia");
        ASSERT_TRUE(caixa->isVisible());
        caixa->click();
        Foco();
        EXPECT_EQ(C<QWidget>("pnlDtMolestia")->isVisible(), c.data);
        EXPECT_EQ(Valor(z, QStringLiteral("select IN_MOLESTIA from ZORV_ITENS where ZORV_ITEM_DK = %1")
                               .arg(m_frame->Editor().Item()->GetChave()))
                      .toString(),
                  "S");
    }
}

// The court follows the number: entered without one the number takes the
// focus; without a court the item part cannot be reached; with one, Enter
// goes on to the lawyer.
TEST_F(FrAnexo, JusticaDepoisDoNumeroEAntesDosItens) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAdv");
    Foca("DeNrProcesso");
    auto* justica = C<QComboBox>("cmbTipoProcesso");
    justica->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(NomeFoco(), "DeNrProcesso");

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20120888"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(NomeFoco(), "cmbTipoProcesso");
    // No court yet: neither the beneficiary nor the values.
    for (const char* destino : {"DeCpfCnpjBenef", "DgrRendimentosDeducoes"}) {
        QTest::mouseClick(C<QWidget>(destino), Qt::LeftButton);
        EXPECT_EQ(NomeFoco(), "cmbTipoProcesso") << destino;
    }
    justica->setCurrentIndex(2);
    Q_EMIT justica->activated(2);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NomeFoco(), "DeCpfCnpjAdvogado");
    EXPECT_EQ(m_frame->Editor().Item()->GetCodigoRetencao().GetCodigo(), "1895");
}

// Moving among funds, or among a few processes, shows no wait cursor; among
// more than 80000 processes it does.
TEST_F(FrAnexo, AmpulhetaSoEntreMuitosProcessos) {
    struct Ampulheta : HooksRepassados {
        void setBusy(bool b) override {
            vezes += b ? 1 : 0;
            HooksRepassados::setBusy(b);
        }
        int vezes = 0;
    } ampulheta;
    installUiHooks(&ampulheta);
    TZorv& z = DeclaracaoAnexos();
    for (const char* frame : {"FrBeneficiariosAnexo", "FrBeneficiariosAdv"}) {
        Abre(z, frame);
        ampulheta.vezes = 0;
        Clica("btnPrimProc");
        Clica("btnNextProc");
        EXPECT_EQ(ampulheta.vezes, 0) << frame;
        m_frame.reset();
    }
    // 80000 more processes, from the cross product of a system table with itself.
    Executa(z, QStringLiteral("insert into FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, "
                              "TIPO_PROCESSO) select first 80000 gen_id(GEN_FONTES, 1), '2', 'P', '', 1, '1' "
                              "from RDB$TYPES a cross join RDB$TYPES b cross join (select 1 as x from "
                              "RDB$DATABASE union all select 2 from RDB$DATABASE) c"));
    Abre(z, "FrBeneficiariosAdv");
    ampulheta.vezes = 0;
    Clica("btnPrimProc");
    EXPECT_GE(ampulheta.vezes, 1);
    EXPECT_EQ(Contador(), "1/80003");
    installUiHooks(&hooks());
}

// The lawyer belongs to a process: without its number the lawyer's edits
// send the focus to the number, without its court to the court. A lawyer
// typed for a new process stays when the number is left again, and is stored
// with it.
TEST_F(FrAnexo, AdvogadoDepoisDoNumeroEDaJustica) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAdv");
    Foca("DeNrProcesso");
    QTest::mouseClick(C<QWidget>("DeCpfCnpjAdvogado"), Qt::LeftButton);
    EXPECT_EQ(NomeFoco(), "DeNrProcesso") << "no number yet";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20120777"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(NomeFoco(), "cmbTipoProcesso");
    QTest::mouseClick(C<QWidget>("DeCpfCnpjAdvogado"), Qt::LeftButton);
    EXPECT_EQ(NomeFoco(), "cmbTipoProcesso") << "no court yet";
    EXPECT_TRUE(C<QLineEdit>("DeCpfCnpjAdvogado")->text().isEmpty());

    auto* justica = C<QComboBox>("cmbTipoProcesso");
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(NomeFoco(), "DeCpfCnpjAdvogado");
    QTest::keyClicks(QApplication::focusWidget(), kEscritorio);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(NomeFoco(), "DeNomeAdvogado");
    C<QLineEdit>("DeNomeAdvogado")->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SILVA ADVOGADOS"));
    // Back to the number and out of it again: the lawyer stays.
    QTest::mouseClick(C<QWidget>("DeNrProcesso"), Qt::LeftButton);
    Foco();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(C<QLineEdit>("DeCpfCnpjAdvogado")->text(), "55.566.677/0001-83");
    EXPECT_EQ(C<QLineEdit>("DeNomeAdvogado")->text(), "SILVA ADVOGADOS");
    QTest::mouseClick(C<QWidget>("DeCpfCnpjBenef"), Qt::LeftButton);
    Foco();
    EXPECT_EQ(Linhas(z, QStringLiteral("select TIPO_PROCESSO, NR_ADVOGADO, NM_ADVOGADO from FONTES where "
                                       "NR_PF_PJ = '20120777'")),
              (QList<QVariantList>{
                  {QStringLiteral("2"), QStringLiteral("555666770001"), QStringLiteral("SILVA ADVOGADOS")}}));
}

// A court picked while the process has no number yet: "Federal" stands and
// the number is asked for.
TEST_F(FrAnexo, JusticaSemNumeroFicaFederal) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAdv");
    Foca("DeNrProcesso");
    auto* justica = C<QComboBox>("cmbTipoProcesso");
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    EXPECT_EQ(justica->currentIndex(), 0);
    EXPECT_EQ(justica->currentText(), "Federal");
    EXPECT_EQ(NomeFoco(), "DeNrProcesso");
    EXPECT_EQ(m_frame->Editor().Item()->GetCodigoRetencao().GetCodigo(), "5928");
}

// Entering the fund's or the process's identification, also back from its
// items, names its section in the description bar.
TEST_F(FrAnexo, BarraDeDescricaoAoEntrarNaIdentificacao) {
    TZorv& z = DeclaracaoAnexos();
    TArvoreDeclaracao arvore;
    arvore.AtualizaArvore(z);
    m_arvorePrincipal = &arvore;
    for (const auto& [frame, campo, secao] : {std::tuple{"FrBeneficiariosAnexo", "DeCnpjFundo", 300},
                                              std::tuple{"FrBeneficiariosAdv", "DeNrProcesso", 400}}) {
        SCOPED_TRACE(frame);
        Abre(z, frame, true);
        Foca(campo);
        Clica("btnPrimProc");
        Foca("DgrRendimentosDeducoes");
        QString esperada;
        arvore.SelecionaNo(qint16(secao), esperada);
        ASSERT_FALSE(esperada.isEmpty());
        ASSERT_NE(C<QLabel>("pnlDesc")->text(), esperada) << "the items' section";
        Foca(campo);
        EXPECT_EQ(C<QLabel>("pnlDesc")->text(), esperada);
        m_frame.reset();
        m_janela.reset();
    }
}

// A fund number that is also a health-plan operator's: warned once (273),
// the user kept on the number; the next Enter goes on.
TEST_F(FrAnexo, AvisoDeOperadoraMantemNoCnpjUmaVez) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, "FrBeneficiariosAnexo");
    Digita("DeCnpjFundo", kOperadora);
    hooks().reset();
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Mensagens(),
              QStringList({QStringLiteral("CNPJ (44.433.322/0001-08) já utilizado em operadora de "
                                          "plano privado de assistência a saúde.")}));
    EXPECT_EQ(NomeFoco(), "DeCnpjFundo");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NomeFoco(), "DeNomeFundo");
    EXPECT_EQ(Mensagens().size(), 1);
}

// Every way out of the annex block and of a fund's item: the tree beside the
// frame (the main form then asks the frame), the leave check alone (a command,
// the close box) and the block's own navigation. A complete identification or
// item is stored; an incomplete one is said once, keeps the focus on the field
// to fix and stores nothing; an untouched new one passes without a word.
TEST_F(FrAnexo, CadaSaidaDoBlocoGravaOuRecusa) {
    enum class Esperado { Grava, Recusa, Nada };
    struct Caso {
        const char* nome;
        const char* frame;
        std::function<void()> digita;
        Esperado esperado;
        const char* mensagem;
        const char* foco;
        const char* navegacao;
        QString consulta; // counts the row the case stores
    };
    auto justica = [this](int indice) {
        auto* j = C<QComboBox>("cmbTipoProcesso");
        Foca("cmbTipoProcesso");
        j->setCurrentIndex(indice);
        Q_EMIT j->activated(indice);
        Foco();
    };
    auto fundo = [this](bool comNome) {
        Digita("DeCnpjFundo", QStringLiteral("11144477000167"));
        Tecla(Qt::Key_Return);
        if (comNome)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FUNDO GAMA"));
    };
    auto item = [this](bool comCodigo) {
        Foca("DeCnpjFundo");
        Clica("btnPrimProc");
        Foca("DeCpfCnpjBenef");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11144477735"));
        Tecla(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JOSE COTISTA"));
        if (!comCodigo)
            return;
        Tecla(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0924"));
        Tecla(Qt::Key_Tab);
        // One decimal only: the value is still in the cell's editor.
        DigitaJaneiro(QStringLiteral("1500,0"));
        ASSERT_NE(C<TZorvCustomGrid>("DgrRendimentosDeducoes")->EditorAberto(), nullptr);
    };
    const QString gama = QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '111444770001'");
    const QString processo = QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '2012777'");
    const Caso casos[] = {
        {"fundo completo", "FrBeneficiariosAnexo", [&] { fundo(true); }, Esperado::Grava, "", "",
         "btnPrimProc", gama + QStringLiteral(" and NM_NM_EMPR = 'FUNDO GAMA'")},
        {"fundo sem nome", "FrBeneficiariosAnexo", [&] { fundo(false); }, Esperado::Recusa,
         "Nome empresarial incompleto ou inválido.", "DeNomeFundo", "btnPrimProc", gama},
        {"fundo intocado", "FrBeneficiariosAnexo", [this] { Foca("DeCnpjFundo"); }, Esperado::Nada, "", "",
         "btnPrimProc", QStringLiteral("select count(*) from FONTES")},
        {"processo completo", "FrBeneficiariosAdv",
         [&] {
             Digita("DeNrProcesso", QStringLiteral("2012777"));
             justica(1);
             Digita("DeCpfCnpjAdvogado", kAdvogadoPessoa);
             Foca("DeNomeAdvogado");
         },
         Esperado::Grava, "", "", "btnPrimProc",
         processo + QStringLiteral(" and TIPO_PROCESSO = '2' and NR_ADVOGADO = '529982247' and "
                                   "NM_ADVOGADO = 'JOAO ADVOGADO'")},
        {"processo sem justiça", "FrBeneficiariosAdv",
         [this] { Digita("DeNrProcesso", QStringLiteral("2012777")); }, Esperado::Recusa,
         "Selecione a justiça do processo.", "cmbTipoProcesso", "btnPrimProc", processo},
        {"advogado sem nome", "FrBeneficiariosAdv",
         [&] {
             Digita("DeNrProcesso", QStringLiteral("2012777"));
             justica(1);
             Digita("DeCpfCnpjAdvogado", QStringLiteral("11144477735"));
         },
         Esperado::Recusa, "Nome deve ter no mínimo duas letras.", "DeNomeAdvogado", "btnPrimProc", processo},
        {"item do fundo completo", "FrBeneficiariosAnexo", [&] { item(true); }, Esperado::Grava, "", "",
         "btnNextProc",
         QStringLiteral("select count(*) from ZORV_ITENS where E_NR_PF_PJ = '111444777' and "
                        "VL_RENDIME_JAN = 1500")},
        {"item do fundo sem código", "FrBeneficiariosAnexo", [&] { item(false); }, Esperado::Recusa,
         "Preenchimento do código de receita é obrigatório.", "DblcCodRet", "btnNextProc",
         QStringLiteral("select count(*) from ZORV_ITENS where E_NR_PF_PJ = '111444777'")},
    };
    for (const Caso& c : casos) {
        for (const char* saida : {"árvore", "verificação", "navegação", "pendências"}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + saida);
            TearDown();
            SetUp();
            TZorv& z = DeclaracaoAnexos();
            Abre(z, c.frame, true);
            c.digita();
            ASSERT_FALSE(HasFatalFailure());
            const QString contador = Contador();
            const int antes = Valor(z, c.consulta).toInt();
            hooks().reset();
            bool ok = true;
            if (saida == std::string("árvore")) {
                // The click takes the focus; the main form then asks before it moves.
                QTest::mouseClick(m_arvore->viewport(), Qt::LeftButton);
                ok = m_frame->SalvaAlteracoes();
            } else if (saida == std::string("verificação")) {
                ok = m_frame->SalvaAlteracoes();
            } else if (saida == std::string("pendências")) {
                // A pending issue located from its window, which stays active
                // with its own focus: the main form asks before it moves.
                QWidget pendencias;
                auto* lista = new QLineEdit(&pendencias);
                pendencias.show();
                QApplication::setActiveWindow(&pendencias);
                lista->setFocus(Qt::OtherFocusReason);
                Foco();
                ASSERT_EQ(QApplication::focusWidget(), lista);
                ok = m_frame->SalvaAlteracoes();
                QApplication::setActiveWindow(m_janela.get());
            } else {
                ASSERT_TRUE(C<TBotaoFerramenta>(c.navegacao)->isEnabled());
                Clica(c.navegacao);
                ok = Contador() != contador;
            }
            Foco();
            EXPECT_EQ(Valor(z, c.consulta).toInt(), antes + (c.esperado == Esperado::Grava ? 1 : 0));
            EXPECT_EQ(ok, c.esperado != Esperado::Recusa);
            if (c.esperado == Esperado::Recusa) {
                EXPECT_EQ(Mensagens(), QStringList(QString::fromUtf8(c.mensagem)));
                EXPECT_EQ(NomeFoco(), c.foco);
            } else {
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
            }
        }
    }
}

} // namespace
} // namespace zorv::test
