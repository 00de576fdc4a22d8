#include "editor/ui/TfrmRra.h"

#include "RraFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "editor/ui/TfrmPesquisarRra.h"
#include "model/TErro.h"
#include "model/rra/TwkzRra.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TZorvButton.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridRra.h"

namespace zorv::test {
namespace {

class FormRra : public RraFixture {
protected:
    TfrmRra& Abre(TZorv& z, quint8 tipo) {
        m_form = std::make_unique<TfrmRra>();
        m_form->resize(900, 640);
        m_form->Inicializa(&z, tipo);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        m_form->Mostra();
        return *m_form;
    }
    void TearDown() override {
        m_form.reset();
        RraFixture::TearDown();
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_form.get(), QString::fromLatin1(nome));
    }
    QString Contador() { return C<QLabel>("lblContadorBeneficiario")->text(); }
    void Clica(const char* nome) { C<TBotaoFerramenta>(nome)->click(); }
    bool Ligado(const char* nome) { return C<TBotaoFerramenta>(nome)->isEnabled(); }
    // Types into an edit and leaves it for another control.
    void Digita(const char* nome, const QString& texto, const char* depois) {
        auto* e = C<QLineEdit>(nome);
        e->setFocus();
        e->selectAll();
        digita(e, texto);
        C<QWidget>(depois)->setFocus();
    }
    qint64 Quantos(TZorv& z, int tipo) {
        return Valor(z, QStringLiteral("select count(*) from rra_item where in_tipo_rra = %1").arg(tipo))
            .toLongLong();
    }

    std::unique_ptr<TfrmRra> m_form;
};

const char* const kNavegacao[] = {"btnPrimeiroBeneficiarioAtivo", "btnAnteriorBeneficiarioAtivo",
                                  "btnProximoBeneficiarioAtivo", "btnUltimoBeneficiarioAtivo",
                                  "btnExcluiBeneficiario"};

TEST_F(FormRra, SemItensUmPorUmEDigitarGravaAoSairDoPainel) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z, 2);
    EXPECT_EQ(Contador(), "1/1");
    for (const char* b : kNavegacao)
        EXPECT_FALSE(Ligado(b)) << b;
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_justica_vazio_pj"));

    // A blank item with values typed only in the grid is not stored.
    C<TZorvGridRra>("ZorvGridRra1")->setFocus();
    C<TZorvGridRra>("ZorvGridRra1")->SetTextoCelula(1, 2, QStringLiteral("100"));
    C<QWidget>("edtCpfBeneficiario")->setFocus();
    EXPECT_EQ(Quantos(z, 2), 0);
    hooks().reset();

    // Typing a beneficiary already in the declaration fills the name.
    Digita("edtCpfBeneficiario", niCompleto(QStringLiteral("100000002")), "edtNaturezaRra");
    EXPECT_EQ(C<QLineEdit>("edtNomeBeneficiario")->text(), "BRUNO PESSOA");
    Digita("edtNaturezaRra", QStringLiteral("DIFERENCAS SALARIAIS"), "edtNrProcesso");
    Digita("edtNrProcesso", QStringLiteral("555"), "ZorvGridRra1");
    ASSERT_TRUE(hooks().messages.isEmpty()) << hooks().messages.first().text.toStdString();
    EXPECT_EQ(Quantos(z, 2), 1);
    EXPECT_EQ(Valor(z, QStringLiteral("select rra_processo from rra_item")).toString(), "555");
    EXPECT_EQ(Contador(), "1/1");
    EXPECT_TRUE(Ligado("btnExcluiBeneficiario"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_justica_gravado_pj"));
}

TEST_F(FormRra, NovoDepoisDeTresEAnteriorMostraOTerceiro) {
    TZorv& z = DeclaracaoComRra();
    Rra(1, QStringLiteral("100000003"), QStringLiteral("CARLA PESSOA"), QStringLiteral("PENSAO"), QString(),
        QString(), QString());
    Abre(z, 1);
    EXPECT_EQ(Contador(), "4/4");
    Clica("btnAnteriorBeneficiarioAtivo");
    EXPECT_EQ(Contador(), "3/3");
    EXPECT_EQ(m_form->Item().Beneficiario.Nome.GetTexto(), "CARLA PESSOA");
    EXPECT_FALSE(Ligado("btnProximoBeneficiarioAtivo"));
    Clica("btnPrimeiroBeneficiarioAtivo");
    EXPECT_EQ(Contador(), "1/3");
    EXPECT_EQ(C<QLineEdit>("edtNomeAdvogado")->text(), "JOSE SILVA ADVOGADO");
    EXPECT_TRUE(Ligado("btnExcluiAdvogado"));
    EXPECT_FALSE(Ligado("btnAnteriorBeneficiarioAtivo"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_declarante_pj"));

    // Undo restores the identification and keeps the months.
    Digita("edtNaturezaRra", QStringLiteral("OUTRA"), "edtNrProcesso");
    m_form->Item().Valores.GetRendimento(5).SetValor(77 * R);
    Clica("btnDesfazBeneficiario");
    EXPECT_EQ(m_form->Item().Natureza.GetTexto(), "SALARIOS ATRASADOS");
    EXPECT_EQ(m_form->Item().Valores.GetRendimento(5).GetValor(), 77 * R);

    // Delete asks message 13 with the CPF and the code, then shows the last remaining one.
    hooks().reset();
    hooks().answers = {UiHooks::ResultYes};
    const QString cpf = m_form->Item().Beneficiario.GetNiFormatado();
    Clica("btnExcluiBeneficiario");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, TErro::FormataMensagem(13, cpf + QStringLiteral(";1889")));
    EXPECT_TRUE(hooks().messages.first().text.contains(QStringLiteral("1889")));
    EXPECT_EQ(Quantos(z, 1), 2);
    EXPECT_EQ(m_form->Item().Beneficiario.Nome.GetTexto(), "CARLA PESSOA");
    EXPECT_EQ(Contador(), "2/2");
}

TEST_F(FormRra, MolestiaSoParaDeclarantePJ) {
    TZorv& pj = DeclaracaoComRra();
    Abre(pj, 1);
    auto* chk = C<QCheckBox>("chkMolestia");
    auto* data = C<TZorvDateEdit>("cmbDataMolestia");
    auto* grid = C<TZorvGridRra>("ZorvGridRra1");
    EXPECT_TRUE(chk->isVisibleTo(m_form.get()));
    EXPECT_FALSE(data->isEnabled());
    EXPECT_EQ(grid->ColCount(), 7);
    chk->click();
    EXPECT_TRUE(data->isEnabled());
    EXPECT_EQ(grid->ColCount(), 8);
    EXPECT_EQ(data->Maximo(), QDate(2012, 12, 31));
    data->SetTexto(QStringLiteral("10/05/2012"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_molestia_pj"));
    chk->click();
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(data->Vazia());
    EXPECT_EQ(grid->ColCount(), 7);
    m_form.reset();

    TZorv& pf = DeclaracaoCpf();
    Abre(pf, 1);
    EXPECT_FALSE(C<QCheckBox>("chkMolestia")->isVisibleTo(m_form.get()));
    EXPECT_FALSE(C<TZorvDateEdit>("cmbDataMolestia")->isVisibleTo(m_form.get()));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_declarante_pf"));
}

TEST_F(FormRra, NaturezaInvalidaBloqueiaComFocoEValidacao) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    Clica("btnPrimeiroBeneficiarioAtivo");
    ASSERT_EQ(Contador(), "1/2");
    const QString rejeitada = TErro::FormataMensagem(284, QStringLiteral("AB"));
    // Typed: the edit refuses it when the button takes the focus, and nothing moves.
    auto* natureza = C<QLineEdit>("edtNaturezaRra");
    natureza->setFocus();
    natureza->selectAll();
    digita(natureza, QStringLiteral("AB"));
    hooks().reset();
    Clica("btnProximoBeneficiarioAtivo");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, rejeitada);
    EXPECT_EQ(hooks().messages.first().caption, "Erro");
    EXPECT_EQ(natureza->text(), "AB");
    EXPECT_EQ(QApplication::focusWidget(), natureza);
    EXPECT_EQ(Contador(), "1/2");

    // Clicked again: the value kept the refused text, and the page's own check
    // stops the move and keeps the declaration frame on the page.
    hooks().reset();
    Clica("btnProximoBeneficiarioAtivo");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, TErro::FormataMensagem(284, QString()));
    EXPECT_FALSE(m_form->ValidacaoOk());
    EXPECT_EQ(QApplication::focusWidget(), natureza);
    EXPECT_EQ(Contador(), "1/2");
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from rra_item where natureza = 'AB'")).toInt(), 0);
}

TEST_F(FormRra, EnterAvancaEShiftEnterVolta) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    auto* nome = C<QWidget>("edtNomeBeneficiario");
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("edtCpfBeneficiario"));
    auto* processo = C<QWidget>("edtNrProcesso");
    processo->setFocus();
    QTest::keyClick(processo, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("edtNaturezaRra"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), processo);
}

TEST_F(FormRra, PosicionarPelaPendenciaFocaOCampo) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 2);
    const QString id =
        Valor(z, QStringLiteral("select rra_item_id from rra_item where in_tipo_rra = 2")).toString();
    m_form->Posiciona(id, QStringLiteral("valores"));
    EXPECT_EQ(m_form->Item().Processo.GetTexto(), "0001234");
    EXPECT_EQ(Contador(), "1/1");
    EXPECT_TRUE(C<QWidget>("ZorvGridRra1")->hasFocus());
    m_form->Posiciona(id, QStringLiteral("-1"));
    EXPECT_TRUE(C<QWidget>("edtCpfBeneficiario")->hasFocus());
}

// ---- The RRA search ---------------------------------------------------------------

class PesquisaRra : public RraFixture {
protected:
    struct Caso {
        int modo;
        const char* cpf;
        int regraCpf;
        const char* nome;
        int regraNome;
        const char* niAdv;
        int regraNiAdv;
        QStringList nomes; // the beneficiaries found, in order
    };
};

TEST_F(PesquisaRra, CriteriosPorLinhas) {
    DeclaracaoComRra();
    Rra(1, QStringLiteral("123456001"), QStringLiteral("MARIA JOSE SILVA"), QStringLiteral("DIFERENCAS"),
        QString(), QString(), QString());
    Rra(1, QStringLiteral("123457001"), QStringLiteral("JOSE DA SILVA"), QStringLiteral("DIFERENCAS"),
        QString(), QString(), QString());
    const QString cheio = niCompleto(QStringLiteral("123456001"));
    const QString mascarado =
        cheio.left(3) + u'.' + cheio.mid(3, 3) + u'.' + cheio.mid(6, 3) + u'-' + cheio.right(2);
    const QByteArray mascara = mascarado.toLatin1();
    const Caso casos[] = {
        {0, "", 0, "", 1, "", 0, {"DANIEL SO RRA", "ANA PESSOA", "MARIA JOSE SILVA", "JOSE DA SILVA"}},
        {1, "", 0, "", 1, "", 0, {"DANIEL SO RRA"}},
        {0, "123.456", 1, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {0, mascara.constData(), 1, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {0, mascara.constData(), 0, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {1, "", 0, "", 1, "", 4, {"DANIEL SO RRA"}},
        {0, "", 0, "", 1, "", 4, {}},
        {0, "", 0, "", 1, "", 3, {"DANIEL SO RRA"}},
        {0, "", 0, "JOSE SILVA", 2, "", 0, {"MARIA JOSE SILVA"}},
        {0, "", 0, "jose", 1, "", 0, {"JOSE DA SILVA"}},
        {0, "", 0, "ANA PESSOA", 0, "", 0, {"ANA PESSOA"}},
        {0, "", 0, "%", 2, "", 0, {}},
    };
    for (const Caso& c : casos) {
        TCriteriosPesquisaRra k;
        k.modo = c.modo;
        k.cpf = QString::fromLatin1(c.cpf);
        k.regraCpf = c.regraCpf;
        k.nome = QString::fromLatin1(c.nome);
        k.regraNome = c.regraNome;
        k.niAdvogado = QString::fromLatin1(c.niAdv);
        k.regraNiAdvogado = c.regraNiAdv;
        std::vector<TLinhaPesquisaRra> linhas;
        ASSERT_TRUE(TConsultaPesquisaRra::Executa(TConsultaPesquisaRra::Monta(k), linhas));
        QStringList nomes;
        for (const auto& l : linhas)
            nomes << l.nome;
        EXPECT_EQ(nomes, c.nomes) << "modo " << c.modo << " cpf " << c.cpf << " nome " << c.nome << " adv "
                                  << c.regraNiAdv;
    }
    // A prefix with the full mask becomes the first nine digits.
    EXPECT_EQ(TConsultaPesquisaRra::LimpaNiPesquisa(mascarado), cheio.left(9));
    EXPECT_EQ(TConsultaPesquisaRra::LimpaNiPesquisa(QStringLiteral("123.456")), "123456");
}

TEST_F(PesquisaRra, JanelaPosicionaEFicaAberta) {
    DeclaracaoComRra();
    std::vector<std::tuple<QString, QString, int>> chamadas;
    TfrmPesquisarRra janela(true, [&](const QString& id, const QString& campo, quint8 objeto) {
        chamadas.emplace_back(id, campo, objeto);
    });
    janela.resize(900, 480);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Pesquisar beneficiário/processo/advogado/escritório de advocacias de "
                                    "rendimentos recebidos acumuladamente");
    EXPECT_EQ(controle<QLabel>(&janela, "Label1")->text(), "Processo");
    auto* posicionar = controle<TZorvButton>(&janela, "btnTbLocalizar");
    EXPECT_FALSE(posicionar->isEnabled());

    // An invalid complete CPF: its error, nothing runs.
    controle<QComboBox>(&janela, "cbbCPF")->setEditText(QStringLiteral("111.111.111-12"));
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().caption, "Erro");
    EXPECT_TRUE(janela.Linhas().empty());

    // Nothing found: message 297, "Posicionar" off.
    hooks().reset();
    controle<QComboBox>(&janela, "cbbCPF")->setEditText(QString());
    controle<QComboBox>(&janela, "cbbNome")->setEditText(QStringLiteral("NINGUEM"));
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text,
              "Nenhum registro encontrado para o critério de pesquisa informado.");
    EXPECT_EQ(hooks().messages.first().caption, "Aviso");
    EXPECT_FALSE(posicionar->isEnabled());

    controle<TZorvButton>(&janela, "btnlimpar")->click();
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(janela.Linhas().size(), 1u);
    EXPECT_TRUE(posicionar->isEnabled());
    salvaTela(&janela, QStringLiteral("TfrmPesquisarRra_justica"));
    posicionar->click();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(std::get<0>(chamadas[0]), QString::number(janela.Linhas()[0].id));
    EXPECT_EQ(std::get<1>(chamadas[0]), "-1");
    EXPECT_EQ(std::get<2>(chamadas[0]), 58);
    EXPECT_TRUE(janela.isVisible());

    TfrmPesquisarRra declarante(false, {});
    EXPECT_EQ(controle<QLabel>(&declarante, "Label1")->text(), "Processo/Requerimento");
    EXPECT_EQ(declarante.windowTitle(), "Pesquisar beneficiário de rendimentos recebidos acumuladamente");
}

} // namespace
} // namespace zorv::test
