/*
 * Runs the rules of the beneficiary editor without a window, on declarations supplied by the
 * fixture; the CNPJ one starts with five stored items. Abre wires one editor to the declaration
 * and opens it on a new, empty item, and Vai then moves it, handing the current item's own number,
 * name and code back as if a screen had read them. Results are seen in what a call returns, in the
 * messages kept by hooks() and in the rows of ZORV_ITENS. An answer to a question has to be queued
 * before the call that asks it.
 */
#include "editor/TRegrasBeneficiarios.h"

#include "TBeneficiariosFixture.h"

#include "model/TAnexoFC.h"
#include "model/TErro.h"

namespace zorv::test {
namespace {

using Editor = TRegrasBeneficiarios;

class BeneficiariosEditor : public BeneficiariosFixture {
protected:
    // Sets the instance, the declaration and the owner of the items before IniciaItens, which
    // works on them. A second call destroys the earlier editor, and any reference to it then
    // dangles.
    Editor& Abre(TZorv& z) {
        m_editor =
            std::make_unique<Editor>(TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosZorv")));
        m_editor->SetZorv(&z);
        m_editor->SetAnexoItens(&z);
        m_editor->IniciaItens();
        return *m_editor;
    }
    // The editor was given the address of the fixture's declaration, so it is destroyed before the
    // base class tears anything down.
    void TearDown() override {
        m_editor.reset();
        BeneficiariosFixture::TearDown();
    }
    QString Cpf() const { return m_editor->Item()->GetBeneficiario().GetNiFormatado(); }
    QString Nome() const { return m_editor->Item()->GetBeneficiario().Nome.GetTexto(); }
    QString Codigo() const { return m_editor->Item()->GetCodigoRetencao().GetCodigo(); }
    // Moves and checks the item reached by its code.
    void Vai(Editor::Direcao d, const char* codigoEsperado) {
        // A failed ASSERT returns from Vai only, so the calling test still runs its later steps.
        // The three arguments are read before the move and describe the item being left.
        ASSERT_TRUE(m_editor->Navega(d, Cpf(), Nome(), Codigo()));
        EXPECT_EQ(Codigo(), QString::fromLatin1(codigoEsperado));
    }
    std::unique_ptr<Editor> m_editor;
};

TEST_F(BeneficiariosEditor, ContadorEBotoes) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    // Five stored items and the new one make six, and the new one stands last: 6/6. Once a stored
    // item is shown the new one no longer counts, hence 3/5 for the third code below.
    EXPECT_EQ(e.AtualizaContador(QString()), QStringLiteral("6/6"));
    auto b = e.AtualizaBotoes(QString());
    EXPECT_TRUE(b.Primeiro && b.Anterior);
    EXPECT_FALSE(b.Proximo || b.Ultimo || b.Exclui);

    Vai(Editor::Direcao::Primeiro, "0561");
    Vai(Editor::Direcao::Proximo, "0588");
    Vai(Editor::Direcao::Proximo, "1708");
    EXPECT_EQ(e.AtualizaContador(Cpf()), QStringLiteral("3/5"));
    b = e.AtualizaBotoes(Cpf());
    EXPECT_TRUE(b.Primeiro && b.Anterior && b.Proximo && b.Ultimo && b.Exclui && b.Pesquisa);
    Vai(Editor::Direcao::Ultimo, "3208");
    EXPECT_EQ(e.AtualizaContador(Cpf()), QStringLiteral("5/5"));
    EXPECT_FALSE(e.AtualizaBotoes(Cpf()).Proximo);

    // An annex not stored yet has no counter.
    TAnexoFC fundo(&z, 0);
    Editor anexo(TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosAnexo")));
    anexo.SetZorv(&z);
    anexo.SetAnexoItens(&fundo);
    anexo.IniciaItens();
    EXPECT_EQ(anexo.AtualizaContador(QString()), QString());
}

TEST_F(BeneficiariosEditor, MovimentoEmCursoIgnoraOutroClique) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    int reentradas = 0;
    e.AposMover = [&] {
        // Only the first call tries the nested move. Were that move accepted, it would call
        // AposMover again, and the count keeps this from recursing without end.
        if (reentradas++ == 0) {
            EXPECT_FALSE(e.Navega(Editor::Direcao::Proximo, Cpf(), Nome(), Codigo()))
                << "a click during a move is ignored";
        }
    };
    Vai(Editor::Direcao::Proximo, "0588");
    EXPECT_EQ(reentradas, 1);
    EXPECT_FALSE(e.Navegando());
    // The callback refers to the local reentradas while the editor lives on until TearDown, so it
    // is cleared here. The move after it shows that the refused click left no lasting block.
    e.AposMover = nullptr;
    Vai(Editor::Direcao::Proximo, "1708");
}

TEST_F(BeneficiariosEditor, AnteriorDeUmItemNovoVoltaAoMostradoAntesDeIncluir) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    Vai(Editor::Direcao::Proximo, "0588");
    ASSERT_TRUE(e.Adiciona(Cpf(), Nome(), Codigo()).Ok());
    EXPECT_FALSE(e.ItemGravado());
    EXPECT_TRUE(Cpf().isEmpty());
    // Goes back to the item shown before Adiciona, 0588 at 2/5, and not to the last stored one,
    // 3208 at 5/5.
    Vai(Editor::Direcao::Anterior, "0588");
    EXPECT_EQ(Nome(), QStringLiteral("BRUNO PESSOA"));
    EXPECT_EQ(e.AtualizaContador(Cpf()), QStringLiteral("2/5"));
}

TEST_F(BeneficiariosEditor, IncluiRecusaSemNomeOuSemCodigo) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    e.Item()->GetBeneficiario().AtribuiBase(QStringLiteral("100000009"));
    auto r = e.Adiciona(Cpf(), QString(), QString());
    EXPECT_EQ(r.Codigo, Msg::NomeNaoInformado);
    EXPECT_EQ(r.Alvo, Editor::Foco::Nome);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Nome não informado."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_FALSE(Cpf().isEmpty()) << "the item is kept";

    // Clears the recorded messages so that the size of 1 below counts just the second refusal.
    // With the name filled in, the check goes on to the code: the order is name, then code.
    hooks().reset();
    e.Item()->GetBeneficiario().Nome.SetTexto(QStringLiteral("DORA PESSOA"));
    r = e.Adiciona(Cpf(), Nome(), QString());
    EXPECT_EQ(r.Codigo, Msg::PreenchimentoCodigoReceitaObrigatorio);
    EXPECT_EQ(r.Alvo, Editor::Foco::Codigo);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(
        Mensagens()[0].startsWith(QStringLiteral("Preenchimento do código de receita é obrigatório")));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
}

TEST_F(BeneficiariosEditor, ExclusaoPedeConfirmacao) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    // The answer is queued first because Exclui asks while it runs. A No makes it return false
    // with the row and the current item unchanged.
    hooks().answers = {UiHooks::ResultNo};
    EXPECT_FALSE(e.Exclui(Cpf(), QStringLiteral("0561")));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Confirma a exclusão do beneficiário %1 para o código 0561?").arg(Cpf()));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
    EXPECT_EQ(Codigo(), QStringLiteral("0561"));

    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(e.Exclui(Cpf(), QStringLiteral("0561")));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 4);
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS WHERE TRIB_TRIBU = '0561'")).toInt(),
              0);
    // Compares only the part after the slash, the total; which item is shown after the deletion is
    // left open.
    EXPECT_EQ(e.AtualizaContador(Cpf()).section(u'/', 1), QStringLiteral("4"));
}

TEST_F(BeneficiariosEditor, DeclarantePessoaNaoEBeneficiarioDeleMesmo) {
    TZorv& z = DeclaracaoCpf();
    Editor& e = Abre(z);
    e.Item()->GetBeneficiario().AtribuiNi(kCpfBenef);
    // True means refused: the message has been shown and the number taken out of the item, as the
    // empty GetNi below confirms. A different CPF gives false.
    EXPECT_TRUE(e.RecusaDeclaranteBeneficiario(kCpfBenef));
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(Mensagens()[0],
              QStringLiteral("O declarante não pode ser beneficiário dele mesmo: %1.").arg(kCpfBenef));
    EXPECT_TRUE(e.Item()->GetBeneficiario().GetNi().isEmpty());
    EXPECT_FALSE(e.RecusaDeclaranteBeneficiario(QStringLiteral("11144477735")));
}

TEST_F(BeneficiariosEditor, ItemNovoOuGravadoInvalidoRetido) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    // An untouched new item does not hold the user.
    EXPECT_TRUE(e.SalvaAlteracoes(QString(), QString(), QString()));
    EXPECT_TRUE(hooks().messages.isEmpty());
    // A new item whose number typed is invalid holds him, with the number's
    // message: what he typed is never dropped unsaid.
    e.Item()->GetBeneficiario().AtribuiNiRegistrandoErro(QStringLiteral("12345678900"));
    e.Item()->GetBeneficiario().Nome.SetTexto(QStringLiteral("ERRADO"));
    // The check digits of 123456789 are 09, so 00 makes the number invalid. SalvaAlteracoes takes
    // code, number, name, while Navega takes number, name, code; all are strings, so a swap would
    // still compile.
    EXPECT_FALSE(e.SalvaAlteracoes(QString(), QStringLiteral("12345678900"), QStringLiteral("ERRADO")));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("CPF inválido: 123.456.789-00.")});

    // A stored item changed into an invalid one is neither left by a move nor stored.
    e.IniciaItens();
    Vai(Editor::Direcao::Primeiro, "0561");
    hooks().reset();
    // The nine digits 100000001 call for check digits 08: the first sum is 10 + 2 = 12, remainder
    // 1, giving 0; the second is 11 + 3 = 14, remainder 3, giving 11 - 3 = 8. Ending in 00, the
    // number fails.
    e.Item()->GetBeneficiario().AtribuiNiRegistrandoErro(QStringLiteral("10000000100"));
    e.Item()->SetModificado(true);
    Editor::Recusa r;
    EXPECT_FALSE(e.Navega(Editor::Direcao::Proximo, QStringLiteral("10000000100"), Nome(), Codigo(), &r));
    EXPECT_EQ(r.Codigo, Msg::CpfInvalido);
    EXPECT_EQ(r.Alvo, Editor::Foco::NomeOuCpf);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens()[0].contains(QStringLiteral("100.000.001-00"))) << Mensagens()[0].toStdString();
    EXPECT_EQ(Codigo(), QStringLiteral("0561")) << "the item stays";
    EXPECT_EQ(
        Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS WHERE E_NR_PF_PJ = '100000001'")).toInt(),
        1);
    hooks().reset();
    EXPECT_FALSE(e.SalvaAlteracoes(QStringLiteral("0561"), QStringLiteral("10000000100"), Nome()));
    EXPECT_EQ(Mensagens().size(), 1);
}

// The question depends on what the change would cost: 0588 to 0561 asks plainly, while 0561 to
// 3208 warns that the deduction data will be lost.
TEST_F(BeneficiariosEditor, TrocaDeCodigoPergunta247Ou248ENaoRestaura) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    Vai(Editor::Direcao::Proximo, "0588");
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_EQ(e.AtualizaCodigo(QStringLiteral("0561")), Msg::SemErro);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("O código de receita será alterado. Confirma alteração?"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Alterar código de receita"));
    EXPECT_EQ(Codigo(), QStringLiteral("0561"));

    e.IniciaItens();
    Vai(Editor::Direcao::Primeiro, "0561");
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    EXPECT_EQ(e.AtualizaCodigo(QStringLiteral("3208")), Msg::SemErro) << "a declined change is no error";
    // AtualizaCodigo returns SemErro after a Yes and after a No, so this flag is what tells the
    // caller that the change was declined.
    EXPECT_TRUE(e.AlteracaoRecusada());
    ASSERT_EQ(hooks().messages.size(), 1) << "nothing after the question";
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral(
                  "Alterando o código de receita com perda dos dados das deduções. Confirma alteração?"));
    EXPECT_EQ(Codigo(), QStringLiteral("0561"));
    EXPECT_TRUE(e.Item()->GetCodigoRetencao().GetDeducaoPrevidenciaOficial());
    EXPECT_TRUE(e.SalvaAlteracoes(QStringLiteral("0561"), Cpf(), Nome()));
    EXPECT_EQ(hooks().messages.size(), 1);
}

TEST_F(BeneficiariosEditor, DuplicataDaMensagem48NoCodigo) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    Vai(Editor::Direcao::Proximo, "0588");
    // BRUNO's item moved to ANA's number and code collides with her stored item.
    hooks().answers = {UiHooks::ResultYes};
    ASSERT_EQ(e.AtualizaCodigo(QStringLiteral("0561")), Msg::SemErro);
    e.Item()->GetBeneficiario().AtribuiBase(QStringLiteral("100000001"));
    Editor::Recusa r;
    // The clash comes out only here, when the move tries to store the item; the code change itself
    // came back as SemErro.
    EXPECT_FALSE(e.Navega(Editor::Direcao::Primeiro, Cpf(), Nome(), Codigo(), &r));
    EXPECT_EQ(r.Codigo, Msg::AlteracaoComValorNoCodigo);
    EXPECT_EQ(r.Alvo, Editor::Foco::Codigo);
    ASSERT_FALSE(Mensagens().isEmpty());
    const QString m = Mensagens().last();
    EXPECT_TRUE(m.contains(QStringLiteral("0561"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("100.000.001"))) << m.toStdString();
    // The stored row still has the old code 0588, so the refused change did not reach the table.
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS WHERE TRIB_TRIBU = '0588'")).toInt(),
              1);
}

TEST_F(BeneficiariosEditor, VigenciaDoCodigoLevaOCodigoComoArgumento) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    const struct {
        const char* codigo;
        const char* base;
        Msg mensagem;
    } casos[] = {{"8045", "100000011", Msg::VigenciaSoPessoaJuridica},
                 {"3249", "100000012", Msg::VigenciaCodigoExtinto}};
    for (const auto& c : casos) {
        hooks().reset();
        e.IniciaItens();
        TZorvItem& i = *e.Item();
        i.GetBeneficiario().AtribuiBase(QString::fromLatin1(c.base));
        i.GetBeneficiario().Nome.SetTexto(QStringLiteral("ELAINE PESSOA"));
        ASSERT_EQ(e.AtualizaCodigo(QString::fromLatin1(c.codigo)), Msg::SemErro) << c.codigo;
        i.GetTributaveis().GetRendimento(3).SetValor(10 * R);
        // AtualizaCodigo accepts both codes; the refusal comes when the item is saved. The single
        // message also shows that giving a new item its code asks no question.
        const auto r = e.SalvaZorvItem();
        EXPECT_EQ(r.Codigo, c.mensagem);
        EXPECT_EQ(r.Alvo, Editor::Foco::Codigo);
        ASSERT_EQ(Mensagens().size(), 1);
        EXPECT_TRUE(Mensagens()[0].contains(QString::fromLatin1(c.codigo))) << Mensagens()[0].toStdString();
    }
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
}

TEST_F(BeneficiariosEditor, Aviso294UmaVezPorInicializacao) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    EXPECT_FALSE(e.AvisaCodigo(QStringLiteral("0561")));
    // The first 5936 shows the notice and returns true; the repeat returns false and adds no
    // message, so the count stays at 1 until ReiniciaAvisos allows the notice again.
    EXPECT_TRUE(e.AvisaCodigo(QStringLiteral("5936")));
    EXPECT_FALSE(e.AvisaCodigo(QStringLiteral("5936")));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    EXPECT_TRUE(
        hooks().messages[0].text.startsWith(QStringLiteral("O código selecionado deve ser utilizado")));
    e.ReiniciaAvisos();
    EXPECT_TRUE(e.AvisaCodigo(QStringLiteral("5936")));
}

TEST_F(BeneficiariosEditor, DesmarcarMolestiaZeraOsValoresNoBanco) {
    TZorv& z = DeclaracaoCnpj();
    Editor& e = Abre(z);
    Vai(Editor::Direcao::Primeiro, "0561");
    ASSERT_TRUE(e.MarcaMolestia(true).Ok());
    e.SetDataLaudo(QStringLiteral("10/05/2012"));
    e.Item()->GetTributaveis().GetMolestia(2).SetValor(300 * R);
    ASSERT_TRUE(e.SalvaZorvItem().Ok());
    // The value read is multiplied by R to bring it to the scale the model uses. Index 2 of
    // GetMolestia lands in the FEV column, so the months count from 1.
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT VL_MOLESTIA_FEV FROM ZORV_ITENS WHERE TRIB_TRIBU = '0561'"))
                      .toDouble() *
                  R,
              300 * R);
    // Unmarking writes to the table by itself: no SalvaZorvItem follows, yet the next query finds
    // the month at 0 and the flag at N.
    ASSERT_TRUE(e.MarcaMolestia(false).Ok());
    const auto l = Linhas(
        z, QStringLiteral("SELECT VL_MOLESTIA_FEV, IN_MOLESTIA FROM ZORV_ITENS WHERE TRIB_TRIBU = '0561'"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0].toDouble(), 0.0);
    EXPECT_EQ(l[0][1].toString(), QStringLiteral("N"));
    // A cleared date reads as 30/12/1899, the zero of a Delphi date, rather than as empty text.
    EXPECT_TRUE(e.Item()->GetDataLaudo().GetTexto() == QStringLiteral("30/12/1899"));
}

} // namespace
} // namespace zorv::test
