#include "editor/ui/TfrmRemessa.h"

#include "DeclaracaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "editor/exterior/IwkzRemessaVisao.h"
#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmPesquisarRemessa.h"
#include "editor/ui/TfrmRelFonteBeneficiario.h"
#include "model/CodecNi.h"
#include "model/TZorv.h"
#include "model/exterior/TwkzPais.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TSaidaFoco.h"

namespace zorv::test {
namespace {

using M = TModeloValoresRemessa;

const QString kCnpjDeclarante = QStringLiteral("11222333000181");

class RemessaForm : public DeclaracaoFixture {
protected:
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        hooks().reset();
        m_zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        m_zorv.AtualizaNaturezas();
        m_zorv.SetCodigoNaturezaRegistrandoErro(0);
        m_zorv.SetCopa(1);
        TSaidaFoco::SetAoRecusar([this] { ++m_recusas; });
        DefineValidacaoRemessaOk(true);
    }
    void TearDown() override {
        m_form.reset();
        TSaidaFoco::SetAoRecusar({});
        DeclaracaoFixture::TearDown();
    }
    qint32 Grava(const char* tipo, const char* pais, const char* nif, const char* nome) {
        TwkzRemessa r;
        r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
        r.SetCdPais(QString::fromLatin1(pais));
        r.SetNif(QString::fromLatin1(nif));
        r.SetInBenefDispensaNif(QStringLiteral("N"));
        r.SetInPaisDispensaNif(QStringLiteral("N"));
        r.SetCdRelFonteBeneficiario(QString::fromLatin1(*tipo == '2' ? "500" : ""));
        r.Nome.SetTextoRegistrandoErro(QString::fromLatin1(nome));
        r.SetLogradouro(QStringLiteral("MAIN STREET"));
        TwkzRemessaDAO dao;
        return dao.Inclui(r);
    }
    qint32 Pagamento(qint32 remessa, const char* valor, const char* irrf) {
        TwkzValorRemessa v;
        v.SetIdRemessa(remessa);
        v.SetData(QStringLiteral("15/05/2012"));
        v.SetCdRetencao(QStringLiteral("0422"));
        v.SetCdTipoRendimento(QStringLiteral("120"));
        v.SetCdFormaTributacao(QStringLiteral("10"));
        v.SetVlRendimentoPago(QString::fromLatin1(valor));
        v.SetVlIRRF(QString::fromLatin1(irrf));
        TwkzValorRemessaDAO dao;
        return dao.Inclui(v);
    }
    TfrmRemessa& Abre() {
        m_form = std::make_unique<TfrmRemessa>();
        m_form->resize(980, 800);
        m_form->SetZorv(&m_zorv);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        return *m_form;
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_form.get(), QString::fromLatin1(nome));
    }
    void Clica(const char* botao) {
        C<TBotaoFerramenta>(botao)->click();
        QApplication::processEvents();
    }
    void Preenche(const char* tipo, const char* pais, const char* nif, const char* nome) {
        auto* t = C<QComboBox>("cbbInTipoBeneficiario");
        t->setCurrentIndex(t->findData(QString::fromLatin1(tipo)));
        auto* p = C<QComboBox>("cbbCdPais");
        p->setCurrentIndex(p->findData(QString::fromLatin1(pais)));
        C<QLineEdit>("edtNIF")->setText(QString::fromLatin1(nif));
        C<QLineEdit>("edtNome")->setText(QString::fromLatin1(nome));
        C<QLineEdit>("edtNome")->textEdited(QString::fromLatin1(nome));
    }
    QString Contador() { return C<QLabel>("lblContador")->text(); }
    QStringList Mensagens() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // The grid's open editor of that name (closed ones wait for their deletion).
    template <typename T> T* Editor(QTableView* grade, const char* nome) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T* e : grade->findChildren<T*>(QString::fromLatin1(nome)))
            if (e->isVisible())
                return e;
        return nullptr;
    }

    TZorv m_zorv;
    std::unique_ptr<TfrmRemessa> m_form;
    int m_recusas = 0;
};

TEST_F(RemessaForm, ContadorNovaLinhaERelacaoDoDeclarante) {
    Abre();
    EXPECT_EQ(Contador(), QStringLiteral("1/1"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-vazio"));
    m_form.reset();
    Grava("2", "249", "A1", "ACME LTD");
    Grava("1", "105", "A2", "JOHN SMITH");
    const qint32 ultimo = Grava("2", "249", "A3", "GLOBAL TRADING CORP");
    Pagamento(ultimo, "1000", "150");
    Pagamento(ultimo, "2000,5", "300");
    Abre();
    EXPECT_EQ(Contador(), QStringLiteral("4/4"));
    EXPECT_EQ(m_form->GetEstadoLinha(), TfrmRemessa::Estado::Insere);
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("0,00"));

    // A company of a CNPJ declarant picks its relation from the dialog.
    Clica("btnBbPrior");
    EXPECT_EQ(Contador(), QStringLiteral("3/3"));
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("GLOBAL TRADING CORP"));
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("3.000,50"));
    EXPECT_EQ(C<QLabel>("lblTotalIrrf")->text(), QStringLiteral("450,00"));
    EXPECT_TRUE(C<QToolButton>("btnRelFonteBeneficiario")->isEnabled());
    EXPECT_TRUE(C<QLabel>("lblTextoRelacao")->text().startsWith(QStringLiteral("Fonte pagadora é matriz")));
    EXPECT_EQ(m_form->Valores().rowCount(), 2);
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-preenchido"));

    // For a CPF declarant the relation stays off.
    m_form.reset();
    m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("52998224725"));
    Abre();
    Clica("btnBbPrior");
    EXPECT_FALSE(C<QToolButton>("btnRelFonteBeneficiario")->isEnabled());
}

TEST_F(RemessaForm, ChecagensAntesDeGravar) {
    Abre();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    } casos[] = {
        {"NIF e motivo",
         [&] {
             Preenche("1", "249", "", "JOHN SMITH");
             C<QCheckBox>("CheckBox1")->setChecked(true);
             C<QLineEdit>("edtNIF")->setText(QStringLiteral("N1"));
         },
         QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento.")},
        {"nem NIF nem motivo", [&] { Preenche("1", "249", "", "JOHN SMITH"); },
         QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento.")},
        {"empresa sem relação", [&] { Preenche("2", "249", "N1", "ACME LTD"); },
         QStringLiteral("Informe a relação fonte pagadora/beneficiário")},
        {"CNPJ inválido",
         [&] {
             Preenche("2", "249", "N1", "ACME LTD");
             C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
             C<QLineEdit>("edtNI")->setText(QStringLiteral("11222333000100"));
         },
         QStringLiteral("CNPJ inválido")},
        {"CPF inválido",
         [&] {
             Preenche("1", "249", "N1", "JOHN SMITH");
             C<QLineEdit>("edtNI")->setText(QStringLiteral("52998224700"));
         },
         QStringLiteral("CPF inválido")},
        {"sem nome de empresa",
         [&] {
             Preenche("2", "249", "N1", "");
             C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
         },
         QStringLiteral("Informe o nome empresarial")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Clica("btnBbDesfazer");
        hooks().reset();
        m_recusas = 0;
        caso.prepara();
        EXPECT_FALSE(m_form->GravaLinha());
        EXPECT_EQ(Mensagens(), QStringList{caso.mensagem});
        EXPECT_EQ(m_recusas, 1) << "the main form's command is cancelled once";
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 0);
    }

    // An empty CNPJ is accepted; the key comes from the generator.
    Clica("btnBbDesfazer");
    hooks().reset();
    Preenche("2", "249", "N1", "ACME LTD");
    C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("510"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-relacao"));
    EXPECT_TRUE(m_form->GravaLinha()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_CD_REL_FONTE_BENEFICIARIO FROM TB_REMESSA")).toString(),
              QStringLiteral("510"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_ID FROM TB_REMESSA")).toInt(),
              Valor(QStringLiteral("SELECT GEN_ID(GEN_TB_REMESSA, 0) FROM RDB$DATABASE")).toInt());
}

TEST_F(RemessaForm, DuplicidadeExclusaoEPosicionamento) {
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    const qint32 b = Grava("2", "249", "B1", "BETA LTD");
    Pagamento(b, "10", "1");
    Abre();

    // A new row repeating a stored one is announced, then the stored one shown.
    Preenche("2", "249", "A1", "OUTRA");
    EXPECT_FALSE(m_form->GravaLinha());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(m_form->GetId(), a);
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("ACME LTD"));

    // A stored one changed to repeat another is refused and its NIF comes back.
    hooks().reset();
    Clica("btnBbLast");
    C<QLineEdit>("edtNIF")->setText(QStringLiteral("A1"));
    C<QLineEdit>("edtNIF")->textEdited(QStringLiteral("A1"));
    EXPECT_FALSE(m_form->GravaLinha());
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF")});
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(C<QLineEdit>("edtNIF")->text(), QStringLiteral("B1"));

    // A pending issue with field code "0" focuses the street.
    Clica("btnBbDesfazer");
    m_form->Controlador().Posiciona(QString::number(a), QStringLiteral("6"), QStringLiteral("0"));
    QApplication::processEvents();
    EXPECT_EQ(m_form->GetId(), a);
    EXPECT_EQ(QApplication::focusWidget(), C<QLineEdit>("edtLogradouro"));
    m_form->Controlador().Posiciona(QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("3"));
    EXPECT_EQ(m_form->GetId(), a);

    // Deleting: "No" keeps it; the last one goes with its payments and a new row starts.
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    Clica("btnBbDelete");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 2);
    hooks().answers = {UiHooks::ResultYes};
    Clica("btnBbDelete");
    m_form->Controlador().Posiciona(QString::number(b), QStringLiteral("6"), QStringLiteral("3"));
    hooks().answers = {UiHooks::ResultYes};
    Clica("btnBbDelete");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 0);
    EXPECT_EQ(m_form->GetEstadoLinha(), TfrmRemessa::Estado::Insere);
    EXPECT_EQ(Contador(), QStringLiteral("1/1"));
}

struct CasoValor {
    const char* nome;
    const char* tipoBenef;
    const char* tipo;
    const char* forma;
    const char* valor;
    const char* irrf;
    const char* mensagem; // empty: stored
    int coluna;
};

TEST_F(RemessaForm, ChecagensDosPagamentos) {
    const CasoValor casos[] = {
        {"forma 40 com IRRF vazio", "2", "120", "40", "100", "", "", 0},
        {"forma 40 com IRRF zero", "2", "120", "41", "100", "0", "", 0},
        {"forma 40 com IRRF", "2", "120", "40", "100", "5",
         "O IRRF não pode ser maior que zero para essa forma de tributação", M::ColIRRF},
        {"forma abaixo de 40 com IRRF zero", "2", "120", "10", "100", "0", "Valor de IRRF inválido",
         M::ColIRRF},
        {"IRRF acima do valor", "2", "120", "10", "100", "101", "O IRRF não pode ser maior que o valor pago",
         M::ColRendimentoPago},
        {"240 para empresa", "2", "240", "10", "100", "1",
         "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física",
         M::ColTipoRendimento},
        {"240 para pessoa", "1", "240", "10", "100", "1", "", 0},
        {"sem valor", "1", "120", "10", "", "1", "Valor rendimento pago inválido", M::ColRendimentoPago},
    };
    for (const CasoValor& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValorRemessa l;
        l.Data = QDate(2012, 3, 1);
        l.CdRetencao = QStringLiteral("0422");
        l.CdTipoRendimento = QString::fromLatin1(c.tipo);
        l.CdFormaTributacao = QString::fromLatin1(c.forma);
        l.RendimentoPago = QString::fromLatin1(c.valor);
        l.IRRF = QString::fromLatin1(c.irrf);
        const auto recusa = M::VerificaAntesDeGravar(l, *c.tipoBenef == '2');
        if (!*c.mensagem) {
            EXPECT_FALSE(recusa.has_value()) << recusa->Mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->Coluna, c.coluna);
    }
    TLinhaValorRemessa l;
    l.Data = QDate(2012, 3, 1);
    l.CdRetencao = QStringLiteral("0422");
    l.CdTipoRendimento = QStringLiteral("120");
    l.CdFormaTributacao = QStringLiteral("40");
    l.RendimentoPago = QStringLiteral("100");
    EXPECT_FALSE(M::VerificaAntesDeGravar(l, false));
    EXPECT_EQ(l.IRRF, QStringLiteral("0")) << "stored with 0";

    int selecao = 0;
    EXPECT_EQ(M::DataPorDigito(u'7', 2012, &selecao), QDate(2012, 1, 7));
    EXPECT_EQ(selecao, 3);
    EXPECT_EQ(M::DataPorDigito(u'2', 2012, &selecao), QDate(2012, 1, 20));
    EXPECT_EQ(M::DataPorDigito(u'0', 2012, &selecao), QDate(2012, 1, 1));
    EXPECT_FALSE(M::DataPorDigito(u'x', 2012, &selecao).isValid());
    EXPECT_EQ(M::DigitaValor(QStringLiteral("12345678901"), u'2'), QStringLiteral("12345678901,2"));
    EXPECT_EQ(M::DigitaValor(QStringLiteral("1,5"), u','), QStringLiteral("1,5"));
    EXPECT_EQ(M::FormataValor(0), QStringLiteral("0,00"));
}

TEST_F(RemessaForm, GradeDePagamentos) {
    const qint32 id = Grava("2", "249", "A1", "ACME LTD");
    Abre();
    Clica("btnBbPrior");
    auto* grade = C<QTableView>("grdValores");
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("0,00"));

    // A company is offered codes of kinds "J" and "A" only.
    Clica("SpeedButton9");
    ASSERT_EQ(m_form->Valores().GetEstado(), M::Estado::Insere);
    QApplication::processEvents();
    grade->setCurrentIndex(m_form->Valores().index(0, M::ColCdRetencao));
    grade->edit(grade->currentIndex());
    auto* codigos = Editor<QComboBox>(grade, "wwDBLookupCombo1");
    ASSERT_TRUE(codigos);
    EXPECT_GT(codigos->count(), 0);
    for (int i = 0; i < codigos->count(); ++i)
        EXPECT_NE(codigos->itemData(i).toString(), QString()) << "every code has its value";
    QApplication::processEvents();

    // The date editor: "7" into an empty date gives 07/01 with the month selected.
    grade->setCurrentIndex(m_form->Valores().index(0, M::ColData));
    grade->edit(grade->currentIndex());
    auto* data = Editor<QLineEdit>(grade, "wwDBDateTimePicker1");
    ASSERT_TRUE(data);
    QTest::keyClick(data, Qt::Key_7);
    EXPECT_EQ(data->text(), QStringLiteral("07/01/2012"));
    EXPECT_EQ(data->selectedText(), QStringLiteral("01"));

    // A refused taxation form is said, and the next valid payment is stored.
    auto& v = m_form->Valores();
    v.setData(v.index(0, M::ColData), QStringLiteral("07/01/2012"));
    v.setData(v.index(0, M::ColCdRetencao), QStringLiteral("0422"));
    v.setData(v.index(0, M::ColTipoRendimento), QStringLiteral("120"));
    v.setData(v.index(0, M::ColRendimentoPago), QStringLiteral("1000"));
    v.setData(v.index(0, M::ColIRRF), QStringLiteral("150"));
    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColFormaTributacao));
    grade->edit(grade->currentIndex());
    auto* forma = Editor<QComboBox>(grade, "wwDBLookupCombo3");
    ASSERT_TRUE(forma);
    forma->setEditText(QStringLiteral("4x"));
    grade->itemDelegate()->setModelData(forma, &v, grade->currentIndex());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Forma de tributação inválida")});
    EXPECT_TRUE(v.Linha(0).CdFormaTributacao.isEmpty());
    forma->setEditText(QStringLiteral("10"));
    grade->itemDelegate()->setModelData(forma, &v, grade->currentIndex());
    EXPECT_TRUE(m_form->GravaValor());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA WHERE TREM_ID = %1").arg(id)), 1);
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(C<QLabel>("lblTotalIrrf")->text(), QStringLiteral("150,00"));

    // A date outside the year is refused by its editor.
    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColData));
    grade->edit(grade->currentIndex());
    data = Editor<QLineEdit>(grade, "wwDBDateTimePicker1");
    ASSERT_TRUE(data);
    data->setText(QStringLiteral("01/01/2013"));
    grade->itemDelegate()->setModelData(data, &v, grade->currentIndex());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Data da remessa deve ser do ano-calendário.")});
    EXPECT_EQ(v.Linha(0).Data, QDate(2012, 1, 7));

    // An empty new row is dropped on leaving the grid.
    m_form->IncluiValor();
    EXPECT_EQ(v.rowCount(), 2);
    C<QLineEdit>("edtNome")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(v.rowCount(), 1);
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-pagamentos"));
}

// The income types 240 and 250 are offered, and taken when typed, only in a
// declaration with the sports-event indicator.
TEST_F(RemessaForm, Tipos240E250SoComIndicadorDaCopa) {
    Grava("1", "249", "P1", "JOHN DOE");
    for (const int copa : {1, 0}) {
        SCOPED_TRACE(copa);
        m_zorv.SetCopa(quint8(copa));
        Abre();
        Clica("btnBbPrior");
        Clica("SpeedButton9");
        auto& v = m_form->Valores();
        ASSERT_EQ(v.GetEstado(), M::Estado::Insere);
        auto* grade = C<QTableView>("grdValores");
        grade->setCurrentIndex(v.index(0, M::ColTipoRendimento));
        grade->edit(grade->currentIndex());
        auto* tipos = Editor<QComboBox>(grade, "wwDBLookupCombo2");
        ASSERT_TRUE(tipos);
        EXPECT_GE(tipos->findData(QStringLiteral("120")), 0);
        for (const char* tipo : {"240", "250"}) {
            EXPECT_EQ(tipos->findData(QString::fromLatin1(tipo)) >= 0, copa == 1) << tipo;
            hooks().reset();
            tipos->setEditText(QString::fromLatin1(tipo));
            grade->itemDelegate()->setModelData(tipos, &v, grade->currentIndex());
            if (copa) {
                EXPECT_TRUE(Mensagens().isEmpty()) << tipo;
                EXPECT_EQ(v.Linha(0).CdTipoRendimento, QString::fromLatin1(tipo));
            } else {
                EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Tipo de rendimento inválido")}) << tipo;
                EXPECT_TRUE(v.Linha(0).CdTipoRendimento.isEmpty()) << tipo;
            }
        }
        m_form.reset();
    }
}

TEST_F(RemessaForm, DialogoDeRelacao) {
    TfrmRelFonteBeneficiario d;
    auto* grade = controle<QTableWidget>(&d, QStringLiteral("grdRelFonteBeneficiario"));
    ASSERT_TRUE(grade);
    ASSERT_EQ(grade->rowCount(), 9);
    EXPECT_EQ(grade->item(8, 0)->text(), QStringLiteral("900"));
    d.resize(640, 520);
    d.show();
    salvaTela(&d, QStringLiteral("TfrmRelFonteBeneficiario"));
    d.hide();
    d.Seleciona(QStringLiteral("530"));
    aoAbrirModal([](QWidget* w) { controle<QPushButton>(w, QStringLiteral("CancelBtn"))->click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.CodigoSelecionado(), QStringLiteral("530"));
    aoAbrirModal([grade](QWidget*) { Q_EMIT grade->cellDoubleClicked(2, 1); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
}

TEST_F(RemessaForm, PesquisaPosicionaNoFormulario) {
    const QString cnpj = codecni::ComDigitosCnpj(QStringLiteral("112223330001"));
    Grava("2", "249", "AB-1", "ACME LTD");
    const qint32 b = Grava("2", "105", "XY-2", "O'HARA & SONS");
    Grava("1", "249", "AB-3", "JOHN SMITH");
    Abre();
    Clica("btnPesquisar");
    auto* pesquisa = m_form->findChild<TfrmPesquisarRemessa*>();
    ASSERT_TRUE(pesquisa);
    auto* executar = controle<QPushButton>(pesquisa, QStringLiteral("btnTbExecutar"));
    auto* posicionar = controle<QPushButton>(pesquisa, QStringLiteral("btnTbLocalizar"));
    EXPECT_FALSE(posicionar->isEnabled());
    executar->click();
    EXPECT_EQ(pesquisa->Linhas(), 3);
    pesquisa->resize(760, 480);
    salvaTela(pesquisa, QStringLiteral("TfrmPesquisarRemessa"));

    auto* tipo = controle<QComboBox>(pesquisa, QStringLiteral("cbbInTipoBeneficiario"));
    tipo->setCurrentIndex(2);
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNIF"))->setText(QStringLiteral("AB"));
    executar->click();
    EXPECT_EQ(pesquisa->Linhas(), 1);

    hooks().reset();
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNIF"))->setText(QStringLiteral("ZZ"));
    executar->click();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Nenhum registro encontrado para o critério de pesquisa informado.")});
    EXPECT_FALSE(posicionar->isEnabled());

    controle<QPushButton>(pesquisa, QStringLiteral("btnTbLimpar"))->click();
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNome"))->setText(QStringLiteral("O'HARA"));
    executar->click();
    ASSERT_EQ(pesquisa->Linhas(), 1);
    QPointer<TfrmPesquisarRemessa> guarda(pesquisa);
    posicionar->click();
    QApplication::processEvents();
    EXPECT_EQ(m_form->GetId(), b);
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("O'HARA & SONS"));
    EXPECT_TRUE(!guarda || !guarda->isVisible());
}

} // namespace
} // namespace zorv::test
