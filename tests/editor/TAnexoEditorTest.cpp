/*
 * Exercises the editor that steps through a declaration's funds and judicial processes, using
 * database files set up by the fixture. A test first takes a declaration from the fixture, then
 * hands it to Prepara, which builds an item editor and a TAnexoEditor on top of it in fund or
 * process mode. It then acts as the screen would, by leaving a field, navigating, choosing a court
 * or deleting. Results are checked in the editor's memory, in rows read back by SQL, and in the
 * message boxes recorded by the hooks. Answers to those boxes are queued before the call that
 * asks.
 */
#include "TAnexoFixture.h"

#include <stdexcept>

#include "editor/TRegrasBeneficiarios.h"
#include "model/CodecNi.h"
#include "model/TCodigoRetencao.h"
#include "platform/hooks/UiHooks.h"

namespace zorv::test {
namespace {

// Adds the two cooperating editors to the annex fixture. They stay null until Prepara runs, so a
// test of static functions alone, such as MapaDasJusticas, pays nothing for them.
class AnexoEditor : public AnexoFixture {
protected:
    // The processo flag picks the item editor's instance name and the annex editor's mode
    // together, so both work on the same kind of record. The item editor comes first because
    // TAnexoEditor is built on a reference to it. When a test calls this again, the assignment to
    // m_itens destroys the object the previous annex editor was built on while that editor still
    // exists, so Libera must have been called on it before.
    void Prepara(TZorv& z, bool processo) {
        m_itens = std::make_unique<TRegrasBeneficiarios>(TBeneficiariosInstancia::PorNome(
            processo ? QStringLiteral("FrBeneficiariosAdv") : QStringLiteral("FrBeneficiariosAnexo")));
        m_itens->SetZorv(&z);
        m_anexo = std::make_unique<TAnexoEditor>(*m_itens, processo);
        m_anexo->Inicializa(&z);
    }
    // The annex editor goes before the item editor it refers to, and both go before the base class
    // discards the declaration whose pointer they were given. The null test covers tests that
    // never called Prepara.
    void TearDown() override {
        if (m_anexo)
            m_anexo->Libera();
        m_anexo.reset();
        m_itens.reset();
        AnexoFixture::TearDown();
    }
    // Counts the stored rows of one kind: 0 for funds, 1 for processes. The row with key 1 is left
    // out. For the fixture's full declaration this gives 2 funds and 3 processes.
    int Fontes(const TZorv& z, int tipo) {
        return Valor(z, QStringLiteral("select count(*) from FONTES where IN_TIPO = %1 and FONTE_DK <> 1")
                            .arg(tipo))
            .toInt();
    }

    // Members are destroyed in reverse order of declaration, so m_itens must stay above m_anexo,
    // which is built on it.
    std::unique_ptr<TRegrasBeneficiarios> m_itens;
    std::unique_ptr<TAnexoEditor> m_anexo;
};

// The court index runs from 0 to 2 and maps both ways to a retention code. An index outside the
// range gives an empty code and a code of no court gives -1, the value also used for a court not
// yet chosen.
TEST_F(AnexoEditor, MapaDasJusticas) {
    EXPECT_EQ(TAnexoEditor::CodigoDaJustica(0), "5928");
    EXPECT_EQ(TAnexoEditor::CodigoDaJustica(1), "5936");
    EXPECT_EQ(TAnexoEditor::CodigoDaJustica(2), "1895");
    EXPECT_EQ(TAnexoEditor::CodigoDaJustica(-1), "");
    EXPECT_EQ(TAnexoEditor::JusticaDoCodigo("1895"), 2);
    EXPECT_EQ(TAnexoEditor::JusticaDoCodigo("0561"), -1);
    EXPECT_EQ(TAnexoEditor::Justicas().value(2).Texto, "Estadual/Distrito Federal");
}

// The counter and the buttons depend on two things only: the position and the text now in the
// identification field. Each case runs with freshly built editors.
TEST_F(AnexoEditor, ContadorEBotoesDosFundosEProcessos) {
    TZorv& z = DeclaracaoAnexos();
    struct Caso {
        bool processo;
        int posicao;
        const char* texto;
        bool prim, prox, exclui, pesquisa;
        const char* contador;
    };
    // Positions start at 1, and the one after the last stored record stands for a new record: with
    // 2 funds, position 3 shows "3/3" and has nothing after it. Deleting needs a filled field.
    // Searching is on with a filled field or on the new position, so an empty field at position 1
    // turns both off.
    const Caso casos[] = {
        {false, 1, "12.345.678/0001-95", false, true, true, true, "1/2"},
        {false, 2, "98.765.432/0001-98", true, false, true, true, "2/2"},
        {false, 1, "", false, true, false, false, "1/2"},
        {false, 3, "", true, false, false, true, "3/3"},
        {true, 1, "100200300", false, true, true, true, "1/3"},
        {true, 4, "", true, false, false, true, "4/4"},
    };
    for (const Caso& c : casos) {
        Prepara(z, c.processo);
        // Total counts stored records only, which is why positions 3 and 4 used below lie one past
        // it.
        EXPECT_EQ(m_anexo->Total(), c.processo ? 3 : 2);
        m_anexo->SetPosicao(c.posicao);
        const auto b = m_anexo->AtualizaBotoes(QString::fromUtf8(c.texto));
        SCOPED_TRACE(std::string(c.processo ? "processo " : "fundo ") + std::to_string(c.posicao) + " " +
                     c.texto);
        EXPECT_EQ(b.Primeiro, c.prim);
        EXPECT_EQ(b.Anterior, c.prim);
        EXPECT_EQ(b.Proximo, c.prox);
        EXPECT_EQ(b.Ultimo, c.prox);
        EXPECT_EQ(b.Exclui, c.exclui);
        EXPECT_EQ(b.Pesquisa, c.pesquisa);
        EXPECT_EQ(m_anexo->Contador(), QString::fromUtf8(c.contador));
        // Lets go of the editor's state before the next turn's Prepara destroys the item editor
        // beneath it.
        m_anexo->Libera();
    }
}

// Each case starts a new fund, leaves the number field with some input, and checks the result
// code, the box shown and where the focus goes.
TEST_F(AnexoEditor, IdentificacaoDoFundo) {
    TZorv& z = DeclaracaoAnexos();
    struct Caso {
        QString digitado;
        Msg mensagem;  // 0: accepted
        QString texto; // the box shown ("" none)
    };
    // The first number has correct check digits and the root of FUNDO ALFA RENDA, but branch 0002,
    // and is still refused as invalid: the check goes beyond the digits. The second law-firm case
    // clashes by root, 55.566.677, with the lawyer of the federal process. An 11-digit CPF is
    // refused because only companies fit here, and the declarant's own number because it
    // administers the fund.
    const Caso casos[] = {
        {QStringLiteral("12345678000276"), Msg::CpfCnpjInvalido, QStringLiteral("CNPJ inválido.")},
        {QString(), Msg::NumeroInscricaoCpfCnpjObrigatorio, QStringLiteral("CNPJ não informado.")},
        {kEscritorio, Msg::RaizCnpjUsadaPorAdvogado,
         QStringLiteral(
             "Número básico (55.566.677) do CNPJ já utilizado por advogado/escritório de advocacia.")},
        {kCpfBenef, Msg::CampoExclusivoPessoaJuridica,
         QStringLiteral("Campo é exclusivo para pessoa jurídica: 123.456.789-09.")},
        {kCnpjBenef, Msg::CnpjFundoIgualAdministrador, QString()},
        {kOperadora, Msg::SemErro,
         QStringLiteral(
             "CNPJ (44.433.322/0001-08) já utilizado em operadora de plano privado de assistência a "
             "saúde.")},
    };
    Prepara(z, false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        // Empties the recorded boxes, so that the count of one below belongs to this case alone.
        hooks().reset();
        m_anexo->Novo();
        const auto r = m_anexo->SaiCnpjFundo(c.digitado);
        EXPECT_EQ(r.Mensagem, c.mensagem);
        // An empty expected text skips the box check, so the case of the declarant's own number
        // rests on its result code and focus.
        if (!c.texto.isEmpty()) {
            ASSERT_EQ(hooks().messages.size(), 1);
            EXPECT_EQ(hooks().messages.first().text, c.texto);
        }
        // The health operator's number is the one accepted case, and it still shows a box. It
        // works as a warning: the result has no error, the number stays, and the focus remains on
        // the field.
        if (c.mensagem == Msg::SemErro) {
            EXPECT_EQ(r.Foco, TAnexoEditor::Controle::CnpjFundo);
            EXPECT_EQ(m_anexo->Atual()->GetDeclaranteAnexo().GetNi(), c.digitado) << "the number is kept";
        } else {
            EXPECT_NE(r.Foco, TAnexoEditor::Controle::Nenhum);
        }
    }
    // A stored fund's number loads it.
    hooks().reset();
    m_anexo->Novo();
    // A stored number typed into a new fund is not a duplicate error. The unsaved record gives way
    // to the stored one, so the counter ends at "1/2" and the item editor moves along with it.
    EXPECT_TRUE(m_anexo->SaiCnpjFundo(kFundoAlfa).Ok());
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), m_fundoAlfa);
    EXPECT_EQ(m_anexo->Atual()->GetDeclaranteAnexo().Nome.GetTexto(), "FUNDO ALFA RENDA");
    EXPECT_EQ(m_anexo->Contador(), "1/2");
    EXPECT_EQ(m_itens->AnexoItens()->GetFonteDk(), m_fundoAlfa) << "the items follow the fund";
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// Storing happens as the fields are left, and a later explicit store must not add a second row.
// The counts are read after both calls, so a double store would show as 4 funds or two extra
// summaries.
TEST_F(AnexoEditor, FundoNovoGravadoUmaVez) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, false);
    // Taken before the new fund exists, so the later check is relative and does not depend on how
    // many summaries the fixture stores.
    const int resumos = Valor(z, QStringLiteral("select count(*) from RESUMOS")).toInt();
    ASSERT_TRUE(m_anexo->Novo());
    // The unsaved fund already counts: 2 stored plus 1 new gives "3/3". After the store it reads
    // the same, now as the third stored fund.
    EXPECT_EQ(m_anexo->Contador(), "3/3");
    ASSERT_TRUE(m_anexo->SaiCnpjFundo(QStringLiteral("11144477000167")).Ok());
    m_anexo->Atual()->GetDeclaranteAnexo().Nome.SetTexto(QStringLiteral("FUNDO NOVO"));
    // The name is written straight into the object instead of coming from a screen field, and the
    // modified flag is set along with it.
    m_anexo->Atual()->GetDeclaranteAnexo().SetModificado(true);
    EXPECT_TRUE(m_anexo->SaiNomeFundo().Ok());
    EXPECT_TRUE(m_anexo->GravaIdentificacao()) << "already stored: nothing more";
    EXPECT_EQ(Fontes(z, 0), 3);
    // NR_PF_PJ holds the CNPJ without its two check digits: 11144477000167 is stored as
    // 111444770001.
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from FONTES where NR_PF_PJ = '111444770001'")).toInt(),
              1);
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from RESUMOS")).toInt(), resumos + 1);
    EXPECT_EQ(m_anexo->Contador(), "3/3");
    EXPECT_FALSE(m_anexo->Pendente());
}

// Runs from a refused confirmation down to an empty list. "No" leaves both funds and returns
// false; "Yes" removes the fund with its items and moves to a remaining one.
TEST_F(AnexoEditor, ExclusaoDoFundo) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, false);
    ASSERT_TRUE(m_anexo->Posiciona(m_fundoAlfa, 0));
    // Queued beforehand because the question is asked and answered inside Exclui.
    hooks().answers = {UiHooks::ResultNo};
    EXPECT_FALSE(m_anexo->Exclui());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text,
              "Confirma a exclusão do fundo ou clube de investimento 12.345.678/0001-95 - FUNDO ALFA RENDA?");
    EXPECT_EQ(Fontes(z, 0), 2);

    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(m_anexo->Exclui());
    EXPECT_EQ(Fontes(z, 0), 1);
    // FUNDO ALFA RENDA had two items, so a count of zero shows that they went with the fund.
    EXPECT_EQ(
        Valor(z, QStringLiteral("select count(*) from ZORV_ITENS where E_FONTE_DK = %1").arg(m_fundoAlfa))
            .toInt(),
        0);
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), m_fundoDavila) << "the last remaining fund is shown";
    EXPECT_EQ(m_anexo->Contador(), "1/1");

    // The only fund deleted: a new one.
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(m_anexo->Exclui());
    EXPECT_EQ(Fontes(z, 0), 0);
    // An empty key marks a record that is not stored. The counter still reads "1/1" because the
    // new record is counted: 0 stored plus 1.
    EXPECT_TRUE(m_anexo->Atual()->GetFonteDk().isEmpty());
    EXPECT_EQ(m_anexo->Contador(), "1/1");
}

TEST_F(AnexoEditor, NavegacaoDosFundos) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, false);
    m_anexo->Novo();
    // "Anterior" on a new fund with an empty name goes to the last one.
    m_anexo->Navega(TAnexoEditor::Direcao::Anterior, true, false);
    // Leaving the untouched new fund stores nothing: it stood at position 3, and the total is back
    // to 2.
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), m_fundoDavila);
    EXPECT_EQ(m_anexo->Contador(), "2/2");
    m_anexo->Navega(TAnexoEditor::Direcao::Anterior, false, false);
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), m_fundoAlfa);
    EXPECT_EQ(m_anexo->Contador(), "1/2");
    EXPECT_EQ(m_itens->AnexoItens()->GetFonteDk(), m_fundoAlfa);
    m_anexo->Navega(TAnexoEditor::Direcao::Proximo, false, false);
    EXPECT_EQ(m_anexo->Atual()->GetDeclaranteAnexo().Nome.GetTexto(), "D'ÁVILA FUNDO");
}

// Follows a new process from number to court to store. The number alone is accepted but leaves the
// focus on the court, because number and court together identify a process.
TEST_F(AnexoEditor, JusticaDeProcessoNovoDaCodigoAosItens) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Novo());
    EXPECT_EQ(m_anexo->IndiceJustica(), -1);
    ASSERT_TRUE(m_anexo->SaiNrProcesso(QStringLiteral("NOVO20120123"), -1).Ok())
        << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(m_anexo->SaiNrProcesso(QStringLiteral("NOVO20120123"), -1).Foco,
              TAnexoEditor::Controle::TipoProcesso);
    // The first argument is the court chosen and the second the one held before, here -1 for none.
    // The choice also sets the code of the item being edited, so new items start with 5936.
    ASSERT_TRUE(m_anexo->EscolheJustica(1, -1));
    EXPECT_EQ(m_anexo->IndiceJustica(), 1);
    EXPECT_EQ(m_itens->Item()->GetCodigoRetencao().GetCodigo(), "5936");
    ASSERT_TRUE(m_anexo->GravaIdentificacao());
    // The stored court is the index plus one: index 1 is stored as "2", so the federal process
    // holds "1" and the state one "3".
    EXPECT_EQ(JusticaGravada(z, m_anexo->Atual()->GetFonteDk()), "2");
    EXPECT_EQ(m_anexo->Contador(), "4/4");
    // The same number under a stored pair loads that process.
    m_anexo->Novo();
    ASSERT_TRUE(m_anexo->SaiNrProcesso(QStringLiteral("TRT0001"), 1).Ok());
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), m_trabalho);
    EXPECT_EQ(m_anexo->Atual()->GetAdvogado().Nome.GetTexto(), "JOAO ADVOGADO");
}

// Changing the court rewrites the code of every item in the process, and this must succeed as a
// whole or leave no trace.
TEST_F(AnexoEditor, TrocaDeJusticaRecodificaTudoOuNada) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(m_federal, 1));
    ASSERT_EQ(m_anexo->IndiceJustica(), 0);

    // A failure on the third item: nothing changes, the failure is said.
    m_anexo->AntesDeGravarItem = [](int ordem) {
        if (ordem == 3)
            throw std::runtime_error("falha simulada");
    };
    EXPECT_FALSE(m_anexo->EscolheJustica(2, 0));
    EXPECT_EQ(CodigosDoProcesso(z, m_federal), QStringList({"5928", "5928", "5928"}));
    EXPECT_EQ(JusticaGravada(z, m_federal), "1");
    // The court shown must fall back along with the stored one; otherwise screen and database
    // would disagree after the failure.
    EXPECT_EQ(m_anexo->IndiceJustica(), 0);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages.first().text.contains("falha simulada"));
    EXPECT_TRUE(hooks().messages.first().text.contains("nenhum rendimento foi alterado"));

    // The callback stays set until cleared, and would make the second attempt fail as well.
    m_anexo->AntesDeGravarItem = nullptr;
    EXPECT_TRUE(m_anexo->EscolheJustica(2, 0));
    EXPECT_EQ(CodigosDoProcesso(z, m_federal), QStringList({"1895", "1895", "1895"}));
    EXPECT_EQ(JusticaGravada(z, m_federal), "3");
    EXPECT_EQ(m_anexo->IndiceJustica(), 2);
}

// Another process already has the number under the court chosen: that
// process is shown and nothing is re-coded.
TEST_F(AnexoEditor, JusticaDeOutroProcessoDoMesmoNumeroMostraEsseProcesso) {
    TZorv& z = DeclaracaoAnexos();
    // Same number as the federal process under the labour court. Both can be stored because the
    // number alone is not the key.
    const QString outro = GravaProcesso(z, QStringLiteral("100200300"), TAnexoFC::ProcessoTrabalho,
                                        kAdvogadoPessoa, QStringLiteral("JOAO ADVOGADO"));
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(m_federal, 1));
    hooks().reset();
    // Returns true although the federal process keeps its court: the choice is met by moving to
    // the other process, without any box.
    EXPECT_TRUE(m_anexo->EscolheJustica(1, 0));
    EXPECT_TRUE(hooks().messages.isEmpty()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(m_anexo->Atual()->GetFonteDk(), outro);
    EXPECT_EQ(m_anexo->IndiceJustica(), 1);
    EXPECT_EQ(m_anexo->Atual()->GetAdvogado().Nome.GetTexto(), "JOAO ADVOGADO");
    EXPECT_EQ(m_itens->AnexoItens()->GetFonteDk(), outro) << "the items follow the process shown";
    EXPECT_EQ(CodigosDoProcesso(z, m_federal), QStringList({"5928", "5928", "5928"}));
    EXPECT_EQ(JusticaGravada(z, m_federal), "1");
}

// Giving all items one code would leave the same beneficiary twice under it, so the change is
// refused before anything is stored.
TEST_F(AnexoEditor, TrocaDeJusticaRecusaBeneficiarioRepetido) {
    TZorv& z = DeclaracaoAnexos();
    // After an import one beneficiary may hold two codes in one process.
    GravaItem(z, m_estadual, TAnexoFC::ProcessoJudicial, "5928", "100000041", "AUTOR ESTADUAL");
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(m_estadual, 1));
    hooks().reset();
    // Beneficiary 100000041 now holds 1895 and 5928 in this process. Moving to court 1 would turn
    // both into 5936, the code the box names.
    EXPECT_FALSE(m_anexo->EscolheJustica(1, 2));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages.first().text.contains("5936"));
    EXPECT_EQ(CodigosDoProcesso(z, m_estadual), QStringList({"1895", "5928"}));
    EXPECT_EQ(JusticaGravada(z, m_estadual), "3");
}

TEST_F(AnexoEditor, ProcessoDe2005NaoEhExcluido) {
    TZorv& z = NovaDeclaracao(kCnpjBenef, QStringLiteral("2005"));
    z.SetDepositarioJudicial(1);
    const QString fonte =
        GravaProcesso(z, QStringLiteral("20050001"), TAnexoFC::ProcessoTrabalho, QString(), QString());
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(fonte, 1));
    hooks().reset();
    // "Yes" is queued so that a confirmation, if asked, would let the deletion through. The single
    // box being the refusal shows that the year is tested before any question.
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_FALSE(m_anexo->Exclui());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text,
              "Não é permitida a exclusão de processo em declaração de ano-calendário anterior a 2006.");
    // Unlike Fontes, this query does not leave out key 1, so the process counts whatever key it
    // received.
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from FONTES where IN_TIPO = 1")).toInt(), 1);
}

TEST_F(AnexoEditor, ExclusaoDoProcesso) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(m_trabalho, 1));
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(m_anexo->Exclui());
    EXPECT_EQ(hooks().messages.first().text, "Confirma a exclusão do processo: ( TRT0001 )?");
    EXPECT_EQ(Fontes(z, 1), 2);
    // Of three processes two remain, and the editor stands on the last of them.
    EXPECT_EQ(m_anexo->Contador(), "2/2");
}

// Covers the lawyer of a process: refused numbers, a name suggested from a known beneficiary, and
// deletion after a confirmation.
TEST_F(AnexoEditor, Advogado) {
    TZorv& z = DeclaracaoAnexos();
    Prepara(z, true);
    ASSERT_TRUE(m_anexo->Posiciona(m_estadual, 1));
    struct Caso {
        QString numero;
        Msg mensagem;
        QString texto;
    };
    const Caso casos[] = {
        {kFundoAlfa, Msg::RaizCnpjUsadaPorFundoNaVerificacao,
         QStringLiteral("Número básico ( 12.345.678/0001-95 ) do CNPJ já utilizado por fundo ou clube de "
                        "investimentos.")},
        {kCnpjBenef, Msg::CnpjAdvogadoIgualDeclarante, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        hooks().reset();
        const auto r = m_anexo->SaiCpfCnpjAdvogado(c.numero);
        EXPECT_EQ(r.Mensagem, c.mensagem);
        EXPECT_EQ(r.Foco, TAnexoEditor::Controle::CpfCnpjAdvogado);
        ASSERT_EQ(hooks().messages.size(), 1);
        // Here one box is required in every case; an empty expected text only leaves its wording
        // unchecked.
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(hooks().messages.first().text, c.texto);
        }
        EXPECT_TRUE(m_anexo->Atual()->GetAdvogado().GetNi().isEmpty()) << "the lawyer is cleared";
    }
    // A beneficiary's number brings its name.
    const QString cpfBenef = codecni::ComDigitosCpf(QStringLiteral("100000041"));
    // Items are stored by the nine-digit base while the field takes a full CPF, hence the added
    // check digits. The number belongs to the state process's beneficiary, whose name is offered
    // as a suggestion while the focus moves to the name field.
    const auto r = m_anexo->SaiCpfCnpjAdvogado(cpfBenef);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Foco, TAnexoEditor::Controle::NomeAdvogado);
    EXPECT_EQ(m_anexo->NomeSugeridoAdvogado(), "AUTOR ESTADUAL");

    // Deleting the lawyer: "Não" keeps it.
    ASSERT_TRUE(m_anexo->Posiciona(m_trabalho, 1));
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    EXPECT_FALSE(m_anexo->ExcluiAdvogado());
    EXPECT_EQ(hooks().messages.first().text,
              "Confirma a exclusão do advogado/escritório de advocacia 529.982.247-25 - JOAO ADVOGADO?");
    // As with funds, the number is stored without check digits: 52998224725 becomes 529982247.
    EXPECT_EQ(Valor(z, QStringLiteral("select NR_ADVOGADO from FONTES where FONTE_DK = %1").arg(m_trabalho)),
              "529982247");
    hooks().answers = {UiHooks::ResultYes};
    EXPECT_TRUE(m_anexo->ExcluiAdvogado());
    // The coalesce makes null and empty read alike, so the check holds whichever of the two the
    // deletion leaves.
    EXPECT_EQ(Valor(z, QStringLiteral("select coalesce(NR_ADVOGADO, '') from FONTES where FONTE_DK = %1")
                           .arg(m_trabalho)),
              "");
}

} // namespace
} // namespace zorv::test
