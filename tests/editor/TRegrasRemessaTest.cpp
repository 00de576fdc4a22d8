/*
 * Checks the rules for remittances abroad against a database, with a plain record serving as the
 * screen. Abre points LeTela and MostraTela at m_tela, so a test types by writing into that record
 * and learns what was painted by reading it. Calls that may refuse return an empty result to let
 * the user go on, or one that names the field to return to. The reasons come out as messages in
 * hooks(), and SQL on TB_REMESSA shows what was stored.
 */
#include "editor/exterior/TRegrasRemessa.h"

#include "DeclaracaoTeste.h"

#include <QStringList>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "model/CodecNi.h"
#include "model/TZorv.h"
#include "support/RecordingUiHooks.h"

namespace zorv::test {
namespace {

using M = TModeloValoresRemessa;

// The rules with a screen that is a plain record: what they paint is what they read.
class RegrasRemessaTest : public DeclaracaoFixture {
protected:
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        hooks().reset();
        m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
        m_zorv.AtualizaNaturezas();
        // Set last, after the number and AtualizaNaturezas. The list test relies on nature 0: its
        // query looks for '0' in TCRR_NATUREZAS_VALIDAS.
        m_zorv.SetCodigoNaturezaRegistrandoErro(0);
    }
    // Both callbacks are in place before Inicia, so the rules can read and paint from the start.
    // Calling this again destroys the earlier rules object.
    TRegrasRemessa& Abre() {
        m_regras = std::make_unique<TRegrasRemessa>();
        m_regras->LeTela = [this] { return m_tela; };
        m_regras->MostraTela = [this](const TCamposRemessa& c) { m_tela = c; };
        m_regras->SetZorv(&m_zorv);
        m_regras->Inicia();
        return *m_regras;
    }
    QStringList Mensagens() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
    // The kind goes into the screen record first, because Lista is given just the column and has
    // to get the kind through LeTela.
    QStringList Codigos(const char* tipo) {
        m_tela.InTipoBeneficiario = QString::fromLatin1(tipo);
        QStringList r;
        for (const auto& c : m_regras->Lista(M::ColCdRetencao))
            r << c.Codigo;
        return r;
    }

    TZorv m_zorv;
    TCamposRemessa m_tela;
    // Declared last and so destroyed first, while the declaration and the screen record it refers
    // to still exist.
    std::unique_ptr<TRegrasRemessa> m_regras;
};

TEST_F(RegrasRemessaTest, ListasPelaNaturezaPeloFundoEPeloTipo) {
    const QString sql =
        QStringLiteral("SELECT TCRR_CD_RETENCAO, TCRR_TP_BENEFICIARIO FROM TB_CD_RETENCAO_REMESSA WHERE "
                       "TCRR_NATUREZAS_VALIDAS CONTAINING '0' %1 ORDER BY 1");
    // Works out the expected codes apart from the rules. An empty kind takes every code the query
    // returns; otherwise a code needs that kind or A, which suits both. Without comFundos the SQL
    // leaves the fund codes out.
    auto esperados = [&](bool comFundos, const QString& tipo) {
        QStringList r;
        for (const auto& l :
             Linhas(sql.arg(comFundos ? QString() : QStringLiteral("AND TCRR_IN_FUNDO_CLUBE <> 'S'")))) {
            const QString kind = l.value(1).toString().trimmed();
            if (tipo.isEmpty() || kind == u"A" || kind == tipo)
                r << l.value(0).toString().trimmed();
        }
        return r;
    };
    // A code whose natures lack the declarant's is never offered.
    Executa({QStringLiteral(
        "INSERT INTO TB_CD_RETENCAO_REMESSA VALUES ('7777', 'Outra natureza', '5', 'A', 'N')")});
    TRegrasRemessa& r = Abre();
    EXPECT_EQ(int(r.Paises().size()), Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PAIS")).toInt());
    EXPECT_EQ(Codigos(""), esperados(false, QString()));
    EXPECT_FALSE(Codigos("").contains(QStringLiteral("5286"))) << "código de fundo sem administradora";
    EXPECT_FALSE(Codigos("").contains(QStringLiteral("7777")));
    EXPECT_EQ(Codigos("1"), esperados(false, QStringLiteral("F")));
    EXPECT_EQ(Codigos("2"), esperados(false, QStringLiteral("J")));
    // Makes sure the data has codes that suit one kind only; if all were A, the two checks above
    // would prove nothing about the kind.
    EXPECT_NE(Codigos("1"), Codigos("2"));

    m_zorv.SetAdministradoraFundos(1);
    // The first rules object is replaced here, so r no longer refers to a live one and the lines
    // below go through m_regras.
    Abre();
    EXPECT_EQ(Codigos(""), esperados(true, QString()));
    EXPECT_TRUE(Codigos("").contains(QStringLiteral("5286")));
    EXPECT_FALSE(m_regras->Lista(M::ColTipoRendimento).empty());
    EXPECT_FALSE(m_regras->Lista(M::ColFormaTributacao).empty());
}

TEST_F(RegrasRemessaTest, ErroDeCpfCnpjPeloTipo) {
    TRegrasRemessa& r = Abre();
    // Nine ones call for check digits 11 (sum 54, remainder 10, gives 1; then 65, remainder 10,
    // gives 1), so 12 is invalid. The kind picks the wording: CPF, CNPJ, or both with the masked
    // number when no kind is set.
    m_tela.Ni = QStringLiteral("11111111112");
    const struct {
        const char* tipo;
        QString mensagem;
    } casos[] = {{"1", QStringLiteral("CPF inválido")},
                 {"2", QStringLiteral("CNPJ inválido")},
                 {"", QStringLiteral("CPF/CNPJ inválido: ") +
                          codecni::Mascara(QStringLiteral("11111111112")) + QStringLiteral(".")}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        hooks().reset();
        m_tela.InTipoBeneficiario = QString::fromLatin1(caso.tipo);
        EXPECT_FALSE(r.ValidaCampo(CampoRemessa::Ni));
        EXPECT_EQ(Mensagens(), QStringList{caso.mensagem});
        const auto fica = r.SaiCampo(CampoRemessa::Ni);
        ASSERT_TRUE(fica);
        EXPECT_EQ(fica->Campo, CampoRemessa::Ni) << "the CPF/CNPJ keeps the focus";
        hooks().reset();
        // Another field is checked on its own: the bad number still on the screen does not hold
        // Logradouro back.
        EXPECT_TRUE(r.ValidaCampo(CampoRemessa::Logradouro));
        EXPECT_TRUE(Mensagens().isEmpty());
    }
    m_tela.InTipoBeneficiario = QStringLiteral("1");
    m_tela.Ni = QStringLiteral("52998224725");
    EXPECT_TRUE(r.ValidaCampo(CampoRemessa::Ni));
}

// TREM_IN_PF_PJ follows the beneficiary's kind, with or without a number.
TEST_F(RegrasRemessaTest, IndicadorPfPjPeloTipo) {
    const struct {
        const char* tipo;
        const char* ni;
        const char* esperado;
    } casos[] = {
        {"2", "", "2"},
        {"2", "11444777000161", "2"},
        {"1", "", "1"},
        {"1", "52998224725", "1"},
    };
    TRegrasRemessa& r = Abre();
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + "/" + caso.ni);
        hooks().reset();
        m_tela = {};
        m_tela.InTipoBeneficiario = QString::fromLatin1(caso.tipo);
        m_tela.CdPais = QStringLiteral("249");
        // The counter gives NIF1 to NIF4, so no two of the stored rows share a NIF.
        m_tela.Nif = QStringLiteral("NIF%1").arg(++n);
        m_tela.CdRelFonteBeneficiario = *caso.tipo == '2' ? QStringLiteral("500") : QString();
        m_tela.Ni = QString::fromLatin1(caso.ni);
        m_tela.Nome = QStringLiteral("ACME TRADING");
        // False means there was no refusal. The row is looked up by IdAtual before Inclui, which
        // moves on to a new row for the next round.
        ASSERT_FALSE(r.SalvaAlteracoes()) << Mensagens().join(u'|').toStdString();
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT TREM_IN_PF_PJ FROM TB_REMESSA WHERE TREM_ID = %1").arg(r.IdAtual()))
                .toString(),
            QString::fromLatin1(caso.esperado));
        ASSERT_FALSE(r.Inclui());
        EXPECT_EQ(r.GetEstado(), TRegrasRemessa::Estado::Insere);
    }
}

// A blank new row can be saved, followed by another or left by a move, with no message and nothing
// written. It still counts on the screen, hence 1/1 over an empty table.
TEST_F(RegrasRemessaTest, LinhaNovaIntocadaNaoPergunta) {
    TRegrasRemessa& r = Abre();
    ASSERT_EQ(r.GetEstado(), TRegrasRemessa::Estado::Insere);
    EXPECT_FALSE(r.SalvaAlteracoes());
    EXPECT_FALSE(r.Inclui());
    EXPECT_FALSE(r.Navega(TRegrasRemessa::Direcao::Primeira));
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")).toInt(), 0);
    EXPECT_EQ(r.Contador(), QStringLiteral("1/1"));

    // Anything typed is no longer untouched: the way out checks it.
    m_tela.Logradouro = QStringLiteral("MAIN STREET");
    const auto recusa = r.SalvaAlteracoes();
    ASSERT_TRUE(recusa);
    // The street alone was typed, yet the missing NIF is reported: the check covers the row and
    // not just the field that changed.
    EXPECT_EQ(recusa->Campo, CampoRemessa::Nif);
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento.")});
    EXPECT_EQ(m_tela.Logradouro, QStringLiteral("MAIN STREET"));
}

// A CPF or CNPJ the declaration knows (from another beneficiary abroad or
// its one names table) brings its name onto the row, over a name typed
// before, and the row is stored with it; a name typed over the one shown
// stays when the number is left again unchanged.
TEST_F(RegrasRemessaTest, NumeroConhecidoTrazONomeGuardado) {
    Executa({QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', "
                            "'111444777', 'JOAO BENEFICIARIO PRIMEIRO')")});
    TRegrasRemessa& r = Abre();
    // LIST joins the names of all stored rows with '|', so a second named row would show up as a
    // longer text.
    const auto nomeGuardado = [this] {
        return Valor(QStringLiteral("SELECT LIST(TRIM(TREM_NOME), '|') FROM TB_REMESSA"))
            .toString()
            .toStdString();
    };
    m_tela.InTipoBeneficiario = QStringLiteral("1");
    m_tela.CdPais = QStringLiteral("249");
    m_tela.Nif = QStringLiteral("N1");
    m_tela.Ni = QStringLiteral("11144477735");
    m_tela.Nome = QStringLiteral("LUCAS DEPENDENTE");
    // The number 11144477735 is found by its first nine digits, 111444777, the form kept in
    // BENEFICIARIOS. Leaving the field replaces the typed name and stores the row, with no
    // separate save.
    EXPECT_FALSE(r.SaiCampo(CampoRemessa::Ni)) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(m_tela.Nome.toStdString(), "JOAO BENEFICIARIO PRIMEIRO");
    EXPECT_EQ(nomeGuardado(), "JOAO BENEFICIARIO PRIMEIRO");
    m_tela.Nome = QStringLiteral("JOAO B PRIMEIRO");
    r.Marca();
    EXPECT_FALSE(r.SaiCampo(CampoRemessa::Ni));
    EXPECT_EQ(m_tela.Nome.toStdString(), "JOAO B PRIMEIRO");
    ASSERT_FALSE(r.Inclui());
    EXPECT_EQ(nomeGuardado(), "JOAO B PRIMEIRO");

    // A second one abroad with the number: the first one's name, and the
    // store refused for its missing NIF names that field.
    m_tela.InTipoBeneficiario = QStringLiteral("1");
    m_tela.CdPais = QStringLiteral("105");
    m_tela.Ni = QStringLiteral("11144477735");
    r.Marca();
    hooks().reset();
    const auto recusa = r.SaiCampo(CampoRemessa::Ni);
    // The name comes from the first remittance row and not from BENEFICIARIOS, which still says
    // JOAO BENEFICIARIO PRIMEIRO: another beneficiary abroad wins over the names table. It is
    // painted even though the store is refused.
    EXPECT_EQ(m_tela.Nome.toStdString(), "JOAO B PRIMEIRO");
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->Campo, CampoRemessa::Nif);
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento.")});
    // Still a single name, so the refused second row was not written.
    EXPECT_EQ(nomeGuardado(), "JOAO B PRIMEIRO");
}

TEST_F(RegrasRemessaTest, FiltrosDasTeclas) {
    using F = FiltroCampoRemessa;
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::Ni), F::Digitos);
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::CxPostal), F::Digitos);
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::Telefone), F::Digitos);
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::Nif), F::LetrasEDigitos);
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::Numero), F::LetrasEDigitos);
    EXPECT_EQ(TRegrasRemessa::Filtro(CampoRemessa::Nome), F::Livre);
    EXPECT_EQ(TRegrasRemessa::FiltraTexto(F::Digitos, QStringLiteral("529.982.247-25")),
              QStringLiteral("52998224725"));
    // LetrasEDigitos keeps unaccented letters and digits: the hyphen, the blank, the é and the
    // slash all drop out.
    EXPECT_EQ(TRegrasRemessa::FiltraTexto(F::LetrasEDigitos, QStringLiteral("de-12 3é/x")),
              QStringLiteral("de123x"));
    EXPECT_EQ(TRegrasRemessa::CampoDoCodigo(QStringLiteral("0")), CampoRemessa::Logradouro);
    EXPECT_EQ(TRegrasRemessa::CampoDoCodigo(QStringLiteral("3")), CampoRemessa::Nif);
    EXPECT_EQ(TRegrasRemessa::CampoDoCodigo(QStringLiteral("18")), CampoRemessa::Pagamentos);
}

} // namespace
} // namespace zorv::test
