// A declaration edited by hand through the real windows over the real main
// form: created with the new-declaration dialog, its responsible person picked
// from the recorded ones, two beneficiaries typed under section 201 reached
// through the tree, one deleted, closed and opened again.

#include "support/ConsultasDoPrograma.h"
#include "shell/PrincipalFixture.h"

#include <optional>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "editor/ui/TBotaoFerramenta.h"
#include "editor/ui/TZorvLookupCombo.h"
#include "shell/ui/JanelasShell.h"
#include "shell/ui/TZorv2013.h"
#include "shell/ui/TZorvCustomGrid.h"
#include "shell/ui/TZorvEdit.h"
#include "shell/ui/TZorvEditNi.h"
#include "support/ConsultaDeTeste.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kNomeEmpresa = QStringLiteral("COMÉRCIO DE AÇAÍ ZÓRVIA LTDA");

// One key press and release per character, carrying its text.
void digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &ev);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &solta);
    }
}

// Typing where the focus is: a grid's first key opens its editor, which takes the rest.
void digitaNoFoco(const QString& texto) {
    for (QChar c : texto)
        digita(QApplication::focusWidget(), QString(c));
}

void tecla(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
}

void clica(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void clicaBotao(QWidget* janela, const char* nome) {
    auto* b = controle<QAbstractButton>(janela, QString::fromLatin1(nome));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << nome << " is off";
    b->click();
    QCoreApplication::processEvents();
}

// Runs `acao` on the modal window named `nome` once it is the active one; a
// window the action leaves open fails the test and is rejected.
void naJanela(const QString& nome, std::function<void(QDialog*)> acao,
              QDeadlineTimer prazo = QDeadlineTimer(20000)) {
    QTimer::singleShot(10, qApp, [nome, acao = std::move(acao), prazo]() mutable {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal->objectName() == nome) {
            acao(modal);
            if (modal->isVisible() && QApplication::activeModalWidget() == modal) {
                ADD_FAILURE() << "window " << nome.toStdString() << " left open";
                modal->reject();
            }
            return;
        }
        if (prazo.hasExpired()) {
            ADD_FAILURE() << "window " << nome.toStdString() << " never opened";
            return;
        }
        naJanela(nome, std::move(acao), prazo);
    });
}

// The grid's column whose title holds the text.
int coluna(TZorvCustomGrid* grade, const QString& titulo) {
    for (int c = 1; c < grade->ColCount(); ++c)
        if (grade->GetTextoCelula(c, 0).contains(titulo))
            return c;
    ADD_FAILURE() << "no column " << titulo.toStdString();
    return 1;
}

// Types a value into a cell as the user does: a click on it and the digits; the
// second decimal stores the value and moves on.
void digitaCelula(TZorvCustomGrid* grade, int col, int linha, const QString& valor) {
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, col)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(QPoint(grade->Col(), grade->Row()), QPoint(col, linha));
    digitaNoFoco(valor);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->EditorAberto(), nullptr) << "the value was stored";
}

class FluxoEditor : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        // The services the program installs at start-up.
        m_consultasPrograma.emplace();
        m_entradasAntes = PontosEntrada();
        RegistraJanelasShell(PontosEntrada());
        executaComandos(TColecao::CaminhoCatalogo(),
                        {QStringLiteral("insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                        "ED_RAMAL, ED_FAX, ED_EMAIL) values ('529982247', 'MARIA "
                                        "RESPONSAVEL', '61', '33334444', '12', '33335555', "
                                        "'maria@empresa.com.br')"),
                         QStringLiteral("insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                        "ED_RAMAL, ED_FAX, ED_EMAIL) values ('987654321', 'JOAO "
                                        "CONTADOR', '11', '55556666', '', '55557777', "
                                        "'joao@escritorio.com.br')")});
    }
    void TearDown() override {
        m_form.reset();
        PontosEntrada() = m_entradasAntes;
        m_consultasPrograma.reset();
        PrincipalFixture::TearDown();
    }

    QWidget* pagina(const char* nome) { return controle<QWidget>(m_form.get(), QString::fromLatin1(nome)); }
    template <typename T> T* benef(const char* nome) {
        return controle<T>(pagina("FrBeneficiariosZorv"), QString::fromLatin1(nome));
    }
    template <typename T> T* info(const char* nome) {
        return controle<T>(pagina("FrInformacoesZorv"), QString::fromLatin1(nome));
    }
    QString contador() { return benef<QLabel>("lblContador")->text(); }
    QStringList mensagens() const {
        QStringList l;
        for (const auto& m : hooks().messages)
            l << m.text;
        return l;
    }

    // The main form active again once a dialog closed (the platform does not do it here).
    void ativa() {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // A click on the tree's node of that section.
    void vaiParaSecao(int codigo) {
        auto* arvore = controle<QTreeWidget>(m_form.get(), QStringLiteral("tArvore"));
        ASSERT_TRUE(arvore);
        QTreeWidgetItem* no = nullptr;
        for (QTreeWidgetItemIterator it(arvore); *it && !no; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == codigo)
                no = *it;
        ASSERT_TRUE(no) << "no node " << codigo;
        for (QTreeWidgetItem* p = no->parent(); p; p = p->parent())
            p->setExpanded(true);
        arvore->scrollToItem(no);
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(no).center());
        QCoreApplication::processEvents();
    }

    // Types one beneficiary into the new item and includes it with "Inclui beneficiário".
    void incluiBeneficiario(const QString& ni, const QString& mascarado, const QString& nome,
                            const QString& codigo, int mes, const QString& rendimento,
                            const QString& imposto) {
        auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
        clica(cpf);
        digita(cpf, ni);
        clica(benef<TZorvEdit>("DeNomeBenef"));
        EXPECT_EQ(cpf->text(), mascarado) << "the number shown whole once left";
        digita(benef<TZorvEdit>("DeNomeBenef"), nome);
        auto* codRet = benef<TZorvLookupCombo>("DblcCodRet");
        clica(codRet->lineEdit());
        digita(codRet->lineEdit(), codigo);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(codRet->currentText(), codigo);
        auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
        digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), mes, rendimento);
        digitaCelula(grade, coluna(grade, QStringLiteral("Retido")), mes, imposto);
        salvaTela(m_form.get(), QStringLiteral("FluxoEditor-4-beneficiario-") + codigo);
        clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
    }

    QString banco() const {
        return QDir(folders::dataFolder())
            .filePath(TColecao::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
    }

    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    TPontosEntrada m_entradasAntes;
    std::unique_ptr<TZorv2013> m_form;
};

TEST_F(FluxoEditor, CriaPreencheExcluiEReabrePelasJanelas) {
    m_form = std::make_unique<TZorv2013>();
    m_form->resize(1200, 860);
    m_form->show();
    ativa();

    // A company declaration of nature 0 through the new-declaration dialog.
    naJanela(QStringLiteral("frmTipoDeclarante"), [](QDialog* w) {
        clicaBotao(w, "rbPJ");
        clicaBotao(w, "btnOK");
    });
    naJanela(QStringLiteral("FoNovaDeclaracao"), [&](QDialog* w) {
        w->activateWindow();
        auto* ni = controle<QLineEdit>(w, QStringLiteral("edtNI"));
        auto* nome = controle<QLineEdit>(w, QStringLiteral("DeNome"));
        auto* natureza = controle<QComboBox>(w, QStringLiteral("cbbCbTipoDeclarante"));
        if (!ni || !nome || !natureza)
            return;
        ni->setFocus(Qt::OtherFocusReason);
        digita(ni, kCnpj);
        QTest::keyClick(ni, Qt::Key_Tab);
        QCoreApplication::processEvents();
        nome->setFocus(Qt::OtherFocusReason);
        digita(nome, kNomeEmpresa);
        EXPECT_EQ(nome->text(), kNomeEmpresa);
        natureza->setFocus(Qt::OtherFocusReason);
        natureza->setCurrentIndex(natureza->findData(0));
        salvaTela(w, QStringLiteral("FluxoEditor-0-nova"));
        hooks().answers = {UiHooks::ResultYes};
        clicaBotao(w, "bbOK");
    });
    m_form->Acao(QStringLiteral("MiNova"))->trigger();
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta()) << mensagens().join(u'|').toStdString();
    ativa();
    TZorv& z = m_form->Principal().GetDeclaracao();
    EXPECT_EQ(z.GetCodigoNatureza(), 0);
    EXPECT_EQ(info<QLineEdit>("edtNatureza")->text(), QStringLiteral("Pessoa jurídica de direito privado"));
    EXPECT_EQ(info<TZorvEdit>("DeNome")->text(), kNomeEmpresa);
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-1-informacoes"));

    // The responsible person picked from the recorded ones.
    hooks().reset();
    auto* responsavel = info<TZorvLookupCombo>("DblcResponsavel");
    ASSERT_EQ(responsavel->QuantidadeLinhas(), 2);
    clica(responsavel->lineEdit());
    responsavel->showPopup();
    QTableView* lista = responsavel->Lista();
    ASSERT_TRUE(lista->isVisible());
    const int maria = responsavel->Procura(QStringLiteral("529.982.247-25"));
    ASSERT_GE(maria, 0);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(lista->model()->index(maria, 1)).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    ativa();
    EXPECT_EQ(responsavel->currentText(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(info<TZorvEdit>("DeNomeResp")->text(), QStringLiteral("MARIA RESPONSAVEL"));
    EXPECT_EQ(z.GetResponsavel().Telefone.Numero.GetTexto(), QStringLiteral("33334444"));
    EXPECT_EQ(z.GetResponsavel().Fax.DDD.GetTexto(), QStringLiteral("61"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-2-responsavel"));

    // Section 201 through the tree: the beneficiaries page with a new item.
    vaiParaSecao(201);
    ASSERT_TRUE(pagina("FrBeneficiariosZorv")->isVisible()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-3-secao201"));

    incluiBeneficiario(QStringLiteral("11144477735"), QStringLiteral("111.444.777-35"),
                       QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("0561"), 1,
                       QStringLiteral("1500,00"), QStringLiteral("12,34"));
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    incluiBeneficiario(QStringLiteral("11444777000161"), QStringLiteral("11.444.777/0001-61"),
                       QStringLiteral("SERVIÇOS ÁGUA LTDA"), QStringLiteral("1708"), 2,
                       QStringLiteral("2000,00"), QStringLiteral("30,00"));
    EXPECT_EQ(contador(), QStringLiteral("3/3"));
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(
        linhasDoBanco(banco(), QStringLiteral("select count(*) from ZORV_ITENS")).value(0).value(0).toInt(),
        2);

    // Back to the second one and delete it.
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    EXPECT_EQ(benef<TZorvLookupCombo>("DblcCodRet")->currentText(), QStringLiteral("1708"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-5-anterior"));
    hooks().answers = {UiHooks::ResultYes};
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbDelete");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages[0].text.startsWith(QStringLiteral("Confirma a exclusão do beneficiário ")));
    EXPECT_TRUE(hooks().messages[0].text.endsWith(QStringLiteral(" para o código 1708?")));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-6-excluido"));

    // Closed and opened again from the list.
    m_form->Acao(QStringLiteral("MiFecharDeclaracao"))->trigger();
    ASSERT_FALSE(m_form->Principal().DeclaracaoAberta());
    naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) {
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
        if (!grade)
            return;
        EXPECT_EQ(grade->model()->rowCount(), 1);
        clicaBotao(w, "bbOK");
    });
    m_form->Acao(QStringLiteral("MiAbrir"))->trigger();
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
    ativa();

    // The database holds exactly the remaining item with its values, and the summary one beneficiary.
    const QList<QVariantList> itens = linhasDoBanco(
        banco(), QStringLiteral("select TRIB_TRIBU, VL_RENDIME_JAN, VL_RETIDO_JAN, VL_RENDIME_FEV "
                                "from ZORV_ITENS"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].value(0).toString(), QStringLiteral("0561"));
    EXPECT_EQ(itens[0].value(1).toDouble(), 1500.0);
    EXPECT_EQ(itens[0].value(2).toDouble(), 12.34);
    EXPECT_EQ(itens[0].value(3).toDouble(), 0.0);
    const QList<QVariantList> resumos =
        linhasDoBanco(banco(), QStringLiteral("select TOT_BENEF, TOT_REND, TOT_IRRF, OK from RESUMOS"));
    ASSERT_EQ(resumos.size(), 1);
    EXPECT_EQ(resumos[0].value(0).toDouble(), 1.0);
    EXPECT_EQ(resumos[0].value(1).toDouble(), 1500.0);
    EXPECT_EQ(resumos[0].value(2).toDouble(), 12.34);
    EXPECT_EQ(resumos[0].value(3).toInt(), 1) << "the summary is up to date";

    // And the pages show what was stored.
    EXPECT_EQ(info<TZorvLookupCombo>("DblcResponsavel")->currentText(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(info<TZorvEdit>("DeNomeResp")->text(), QStringLiteral("MARIA RESPONSAVEL"));
    vaiParaSecao(201);
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst");
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    EXPECT_EQ(benef<TZorvEdit>("DeNomeBenef")->text(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
    EXPECT_EQ(grade->GetTextoCelula(coluna(grade, QStringLiteral("Tribut")), 1), QStringLiteral("1.500,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-7-reaberta"));
}

} // namespace
} // namespace zorv::test
