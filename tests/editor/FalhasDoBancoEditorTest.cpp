// What the engine refuses while the user works, through the real main form:
// the refusal is said once, in Portuguese and with what to do; what was
// typed stays on the screen, the declaration stays open and the program
// goes on; once the value is one the engine takes, the same way out stores it.

#include "FluxoEditorFixture.h"

#include "persistence/TServicoBancos.h"

namespace zorv::test::falhas_banco_editor {
namespace {

class FalhasDoBanco : public FluxoEditor {
protected:
    void SetUp() override {
        FluxoEditor::SetUp();
        PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    }
    void TearDown() override {
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }
    // Closed, the statements run on its file, and opened again from the list.
    void comComandos(const QStringList& comandos) {
        m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
        ASSERT_FALSE(m_form->Principal().DeclaracaoAberta());
        executaComandos(banco(), comandos);
        TServicoBancos::EmUso().FechaBancos();
        naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
        m_form->Acao(Cmd::MiAbrir)->trigger();
        ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
        ativa();
    }
    QString telefoneGuardado() const {
        return linhas(QStringLiteral("select ED_TELEFONE from ZORVS")).value(0).value(0).toString().trimmed();
    }
};

// The person's phone 9999-8888 makes the declaration's own header row too
// long for its column (a trigger of the file): the engine refuses the store
// with "string right truncation".
TEST_F(FalhasDoBanco, ValorQueOMotorRecusaFicaNaTelaEOProgramaSegue) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    escolheResponsavel();
    ASSERT_FALSE(HasFatalFailure());
    const QString antes = telefoneGuardado();
    ASSERT_FALSE(antes.isEmpty());
    comComandos({QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR ZORVS BEFORE UPDATE AS BEGIN IF "
                                "(NEW.ED_TELEFONE = '99998888') THEN NEW.NM_RESP = NEW.NM_RESP || "
                                "'%1'; END")
                     .arg(QString(90, u'X'))});
    ASSERT_FALSE(HasFatalFailure());

    auto* telefone = info<TZorvEdit>("DeTelefone");
    ASSERT_TRUE(telefone);
    const auto digitaTelefone = [&](const QString& numero) {
        vaiParaSecao(100);
        clica(telefone);
        telefone->selectAll();
        digitaNoFoco(numero);
    };
    digitaTelefone(QStringLiteral("99998888"));
    hooks().reset();
    m_fins.clear();
    clicaNoNo(201);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ativa();

    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    const QString texto = hooks().messages[0].text;
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível executar a procedure INCLUI_ATU_ZORV. "
                                                "Mensagem retornada: O banco de dados recusou a operação. "
                                                "Confira os dados informados")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Causa: ")) && texto.contains(QStringLiteral("truncation")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("será fechad"))) << texto.toStdString();
    // The program goes on with the declaration open, on the page, the value typed on the screen.
    EXPECT_EQ(m_fins, QList<int>{int(TFalhaBanco::Outra)});
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
    EXPECT_EQ(telefone->text().remove(u'-'), QStringLiteral("99998888"));
    EXPECT_EQ(m_form->Principal().GetDeclaracao().GetResponsavel().Telefone.Numero.GetTexto(),
              QStringLiteral("99998888"));
    EXPECT_EQ(telefoneGuardado(), antes) << "neither database keeps half of the store";

    // Corrected, the same way out stores it and goes.
    digitaTelefone(QStringLiteral("99997777"));
    hooks().reset();
    clicaNoNo(201);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    EXPECT_EQ(telefoneGuardado(), QStringLiteral("99997777"));
}

// An item whose February income the engine refuses (a trigger of the file
// raises its own exception): the item typed stays on the page, its amount
// unstored, until a value the engine takes.
TEST_F(FalhasDoBanco, ItemQueOMotorRecusaFicaNaPagina) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    comComandos(
        {QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'valor recusado pelo banco de teste'"),
         QStringLiteral("CREATE TRIGGER T_TESTE_ITEM FOR ZORV_ITENS BEFORE INSERT OR UPDATE AS BEGIN IF "
                        "(NEW.VL_RENDIME_FEV = 4321) THEN EXCEPTION E_TESTE_RECUSA; END")});
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(201);
    digitaBeneficiario(QStringLiteral("52998224725"), QStringLiteral("529.982.247-25"),
                       QStringLiteral("MARIA DAS DORES"), QStringLiteral("0561"), 2,
                       QStringLiteral("4321,00"), QStringLiteral("5,00"));
    ASSERT_FALSE(HasFatalFailure());
    auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
    const int tributavel = coluna(grade, QStringLiteral("Tribut"));
    const QString digitado = grade->GetTextoCelula(tributavel, 2);
    ASSERT_TRUE(digitado.contains(QStringLiteral("4.321"))) << digitado.toStdString();
    const auto itens = [this] { return linhas(QStringLiteral("select VL_RENDIME_FEV from ZORV_ITENS")); };
    // The item's row may already be there, without amounts: the refusal
    // leaves it as it was.
    const auto guardados = itens();
    for (const auto& l : guardados)
        ASSERT_EQ(l.value(0).toDouble(), 0.0);
    hooks().reset();
    m_fins.clear();
    clicaNoNo(100);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ativa();

    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    const QString texto = hooks().messages[0].text;
    EXPECT_TRUE(
        texto.contains(QStringLiteral("O banco de dados recusou a operação. Confira os dados informados")))
        << texto.toStdString();
    EXPECT_GT(texto.indexOf(QStringLiteral("valor recusado pelo banco de teste")),
              texto.indexOf(QStringLiteral(" Causa: ")));
    EXPECT_EQ(m_fins, QList<int>{int(TFalhaBanco::Outra)});
    EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
    EXPECT_EQ(benef<TZorvEdit>("DeNomeBenef")->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(grade->GetTextoCelula(tributavel, 2), digitado);
    EXPECT_EQ(itens(), guardados) << "the refused amount reached the file";

    digitaCelula(grade, tributavel, 2, QStringLiteral("4320,00"));
    hooks().reset();
    clicaNoNo(100);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
    ASSERT_EQ(itens().size(), 1);
    EXPECT_EQ(itens()[0].value(0).toDouble(), 4320.0);
}

} // namespace
} // namespace zorv::test::falhas_banco_editor
