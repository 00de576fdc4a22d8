// What the user types stays what he typed, through the real main form: an
// Alt key is a command and never text, whether the declaration has the page
// it names or not and whatever window a refusal made active; a value the
// field refuses stays there, selected for correction, said once.

#include "FluxoEditorFixture.h"

#include "platform/hooks/UiHooks.h"

namespace zorv::test {
namespace {

class CamposDoEditor : public FluxoEditor {
protected:
    void TearDown() override {
        installUiHooks(&hooks());
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }

    // A person's declaration from the catalogue, open in the main form.
    void abrePessoa() {
        TZorv& z = inclui(kCpfTitulo);
        z.GetContribuinte().Nome.SetTexto(QStringLiteral("JOSE PESSOA FISICA DOIS"));
        TColecaoZorv().Grava(z);
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_form = std::make_unique<TZorv2013>();
        m_form->resize(1200, 860);
        m_form->show();
        ativa();
        TZorv& aberta = m_form->Principal().GetDeclaracao();
        aberta.GetContribuinte().AtribuiNi(kCpfTitulo);
        aberta.SetAnoCalendario(QStringLiteral("2012"));
        ASSERT_TRUE(m_form->Principal().GetColecaoZorv().Localiza(aberta));
        ASSERT_TRUE(m_form->Principal().AbrirDeclaracao());
        ativa();
    }
    static void alt(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    static QString nomeNo(const QString& banco) {
        return linhasDoBanco(banco, QStringLiteral("select NM_NM_EMPR from ZORVS"))
            .value(0)
            .value(0)
            .toString();
    }
    static QString bancoDe(const QString& ni) {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(ni, QStringLiteral("2012")));
    }
};

// The declarant's name, selected as the page opens, then with the caret at
// its end: Alt+J and Alt+U name pages this person has not, Alt+P none at all.
// A tree click stores the name as it was, in both databases and the title.
TEST_F(CamposDoEditor, AltNaoDigitaNoNomeDoDeclarante) {
    struct Caso {
        bool pessoa;
        QList<Qt::Key> teclas;
    };
    const Caso casos[] = {{true, {Qt::Key_J}}, {true, {Qt::Key_J, Qt::Key_U}}, {false, {Qt::Key_P}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pessoa ? "pessoa" : "empresa");
        if (!m_form) {
            if (c.pessoa)
                abrePessoa();
            else
                criaDeclaracao();
            ASSERT_FALSE(HasFatalFailure());
        }
        const QString ni = c.pessoa ? kCpfTitulo : kCnpj;
        const QString nome = c.pessoa ? QStringLiteral("JOSE PESSOA FISICA DOIS") : kNomeEmpresa;
        vaiParaSecao(100);
        auto* deNome = info<QLineEdit>("DeNome");
        ASSERT_EQ(QApplication::focusWidget(), deNome);
        if (c.teclas.size() == 1)
            deNome->selectAll();
        else
            deNome->end(false);
        hooks().reset();
        for (Qt::Key k : c.teclas)
            alt(k);
        EXPECT_EQ(deNome->text().toStdString(), nome.toStdString());
        vaiParaSecao(201);
        EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"))
            << mensagens().join(u'|').toStdString();
        EXPECT_EQ(nomeNo(bancoDe(ni)).toStdString(), nome.toStdString());
        EXPECT_EQ(linhasDoBanco(TServicoBancos::CaminhoCatalogo(),
                                QStringLiteral("select NM_NM_EMPR from ZORVS where NR_PF_PJ = '%1'")
                                    .arg(ni.left(ni.size() == 11 ? 9 : 12)))
                      .value(0)
                      .value(0)
                      .toString()
                      .toStdString(),
                  nome.toStdString());
        ASSERT_FALSE(hooks().titles.isEmpty());
        EXPECT_TRUE(hooks().titles.last().contains(u" - " + nome + u" - "))
            << hooks().titles.last().toStdString();
        if (c.teclas.size() == 2) {
            m_form->Principal().FecharDeclaracao();
            m_form.reset();
        }
    }
}

// A page key whose leave check is refused by a box that takes the window's
// activation: the refusal is said, and the key's letter lands nowhere.
TEST_F(CamposDoEditor, TeclaDePaginaRecusadaNaoDigitaNoCampo) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(205);
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    clica(cpf);
    digita(cpf, QStringLiteral("11144477735"));
    CaixaQueTiraOFoco caixa;
    installUiHooks(&caixa);
    hooks().reset();
    alt(Qt::Key_I);
    QApplication::setActiveWindow(m_form.get());
    ativa();
    EXPECT_FALSE(hooks().messages.isEmpty()) << "refused without a word";
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    alt(Qt::Key_B);
    for (const QString& t : {cpf->text(), cpf->GetNi() ? cpf->GetNi()->GetNi() : QString()})
        EXPECT_EQ(QString(t).remove(u'.').remove(u'-').toStdString(), "11144477735");
}

// A beneficiary's number its check digits refuse: one message whichever way
// the user leaves, and the number stays in the field, selected.
TEST_F(CamposDoEditor, NumeroRecusadoFicaNoCampoComUmaMensagem) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(205);
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    const QString invalido = QStringLiteral("22233344406");
    CaixaModal caixa;
    installUiHooks(&caixa);
    for (const char* saida : {"Enter", "Tab", "Arvore"}) {
        SCOPED_TRACE(saida);
        clica(cpf);
        cpf->selectAll();
        digita(cpf, invalido);
        hooks().reset();
        if (QByteArray(saida) == "Enter")
            tecla(Qt::Key_Return);
        else if (QByteArray(saida) == "Tab")
            tecla(Qt::Key_Tab);
        else
            clicaNoNo(100);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QApplication::setActiveWindow(m_form.get());
        ativa();
        EXPECT_EQ(mensagens().join(u'|').toStdString(), "CPF inválido: 222.333.444-06.");
        EXPECT_EQ(cpf->text().toStdString(), invalido.toStdString());
        EXPECT_EQ(cpf->selectedText().toStdString(), invalido.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), cpf);
        EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    }
}

// An address the e-mail refuses, typed over a stored one: said, kept in the
// field for correction, said again by the same way out, and the stored
// address stays through every way out until the text is given up (Escape), or
// a valid address, or an emptied field, is confirmed.
TEST_F(CamposDoEditor, EmailRecusadoNaoApagaOGuardado) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    escolheResponsavel();
    ASSERT_FALSE(HasFatalFailure());
    const QString guardado = QStringLiteral("maria@empresa.com.br");
    auto* email = info<TZorvEdit>("DeEmail");
    const auto guardados = [this] {
        const QString declaracao =
            linhas(QStringLiteral("select ED_EMAIL from ZORVS")).value(0).value(0).toString();
        const QString catalogo = linhasDoBanco(TServicoBancos::CaminhoCatalogo(),
                                               QStringLiteral("select ED_EMAIL from RESPONSAVEIS "
                                                              "where NR_PF = '529982247'"))
                                     .value(0)
                                     .value(0)
                                     .toString();
        return QString(declaracao + u'|' + catalogo).toStdString();
    };
    const auto digitaEmail = [&](const QString& texto) {
        vaiParaSecao(100);
        clica(email);
        email->selectAll();
        digitaNoFoco(texto);
    };
    ASSERT_EQ(guardados(), QString(guardado + u'|' + guardado).toStdString());

    digitaEmail(QStringLiteral("fulano"));
    hooks().reset();
    clicaNoNo(201);
    EXPECT_EQ(mensagens().join(u'|').toStdString(), "Correio eletrônico(e-mail) inválido: fulano.");
    EXPECT_EQ(email->text().toStdString(), "fulano");
    EXPECT_EQ(email->selectedText().toStdString(), "fulano");
    EXPECT_EQ(QApplication::focusWidget(), email);
    EXPECT_EQ(m_form->Principal().GetDeclaracao().GetResponsavel().Email.GetTexto(), guardado);
    // The same way out again meets the same refusal.
    hooks().reset();
    clicaNoNo(201);
    EXPECT_EQ(mensagens().join(u'|').toStdString(), "Correio eletrônico(e-mail) inválido: fulano.");
    EXPECT_EQ(email->text().toStdString(), "fulano");
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
    // Given up, the way out goes, with the stored address.
    tecla(Qt::Key_Escape);
    clicaNoNo(201);
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    EXPECT_EQ(guardados(), QString(guardado + u'|' + guardado).toStdString());

    struct Caso {
        QString digitado, esperado;
    };
    for (const Caso& c :
         {Caso{QStringLiteral("fulano@empresa.com.br"), QStringLiteral("fulano@empresa.com.br")},
          Caso{QString(), QString()}}) {
        digitaEmail(c.digitado);
        if (c.digitado.isEmpty())
            tecla(Qt::Key_Delete);
        hooks().reset();
        clicaNoNo(201);
        EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
        EXPECT_EQ(guardados(), QString(c.esperado + u'|' + c.esperado).toStdString());
    }
}

} // namespace
} // namespace zorv::test
