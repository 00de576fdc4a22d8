/*
 * Drives the controller of beneficiaries abroad through a fake view, without real windows for the
 * beneficiary. Building a controller makes it hand the view its countries, handlers and payments
 * form; a test then sets the view's fields, fires a stored handler and checks the errors, the form
 * or the database. The view must point to the declaration before a controller is built on it. The
 * result of field validation is kept outside these objects, so the fixture resets it around each
 * test.
 */
#include "DeclaracaoTeste.h"

#include <QStringList>

#include "editor/exterior/TfrmValoresRemessa.h"
#include "editor/exterior/TwkzRemessaControlador.h"
#include "model/CodecNi.h"
#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"
#include "model/TwkzErro.h"
#include "model/exterior/TwkzPais.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TConsultasRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"

namespace zorv::test {
namespace {

// A view of beneficiaries abroad that records what the controller asks of it.
class VisaoFalsa : public IwkzRemessaVisao {
public:
    // Calls in the order they arrive; tests compare the whole list, so a new entry or a changed
    // order in the controller shows up.
    QStringList chamadas;
    QList<TwkzErro> erros;
    int paises = 0;
    // Country and NIF start filled, while type, number and name start empty for the test to set.
    QString tipo, ni, nome, pais = QStringLiteral("249"), nif = QStringLiteral("NIF-1");
    qint32 id = 0;
    TZorv* zorv = nullptr;
    TfrmValoresRemessa* formValores = nullptr;
    // Handlers kept so that a test can fire them as the real form would. Fire them while the
    // controller that installed them still exists.
    TManipuladorCampo validaCampo;
    TManipulador salvar, excluir, incluir, carregaValores;
    TManipuladorTeste jaExiste;

    void Posicionar(const QString& i, const QString& o, const QString& c) override {
        chamadas << QStringLiteral("Posicionar %1 %2 %3").arg(i, o, c);
    }
    void AdicionaPais(const TwkzPais&) override {
        // Logs the first country alone and counts them all, so the expected call list does not
        // depend on the size of the country table.
        if (!paises++)
            chamadas << QStringLiteral("AdicionaPais");
    }
    void Iniciar() override { chamadas << QStringLiteral("Iniciar"); }
    QString GetBairro() override { return {}; }
    QString GetCdPais() override { return pais; }
    QString GetCidade() override { return {}; }
    QString GetComplemento() override { return {}; }
    QString GetCxPostal() override { return {}; }
    qint32 GetId() override { return id; }
    QString GetCdRelFonteBeneficiario() override { return QStringLiteral("500"); }
    QString GetInTipoBeneficiario() override { return tipo; }
    QString GetLogradouro() override { return QStringLiteral("RUA"); }
    QString GetNif() override { return nif; }
    QString GetInBenefDispensaNif() override { return QStringLiteral("N"); }
    QString GetInPaisDispensaNif() override { return QStringLiteral("N"); }
    QString GetNumero() override { return {}; }
    QString GetNi() override { return ni; }
    QString GetNome() override { return nome; }
    QString GetTelefone() override { return {}; }
    QString GetEstado() override { return {}; }
    // What the controller sets here is what GetId answers afterwards, so the two stay consistent
    // as in a real form.
    void SetId(qint32 i) override { id = i; }
    // The comma operator puts both steps in one statement: the handler is stored first, then the
    // call is logged.
    void SetOnSalvar(TManipulador m) override { salvar = m, chamadas << QStringLiteral("SetOnSalvar"); }
    void SetOnExcluir(TManipulador m) override { excluir = m, chamadas << QStringLiteral("SetOnExcluir"); }
    void SetOnIncluir(TManipulador m) override { incluir = m, chamadas << QStringLiteral("SetOnIncluir"); }
    // Logged but not kept, so a test can check that it was installed but cannot fire it.
    void SetOnHabilitaValores(TManipulador) override { chamadas << QStringLiteral("SetOnHabilitaValores"); }
    void SetOnCarregaValores(TManipulador m) override {
        carregaValores = m, chamadas << QStringLiteral("SetOnCarregaValores");
    }
    void SetOnLimpaValores(TManipulador) override { chamadas << QStringLiteral("SetOnLimpaValores"); }
    void SetOnValidaCampo(TManipuladorCampo m) override {
        validaCampo = m, chamadas << QStringLiteral("SetOnValidaCampo");
    }
    void SetOnJaExiste(TManipuladorTeste m) override {
        jaExiste = m, chamadas << QStringLiteral("SetOnJaExiste");
    }
    // Focus requests leave no trace in the log, so the call lists are unaffected by them.
    void FocaTipoBeneficiario() override {}
    void FocaNi() override {}
    TZorv* GetZorv() override { return zorv; }
    void SetZorv(TZorv* z) override { zorv = z; }
    void SetFormValores(TfrmValoresRemessa* f) override {
        formValores = f, chamadas << QStringLiteral("SetFormValores");
    }
    void MostraErro(const TwkzErro& e) override { erros << e; }
    void PosicionaFicha(int codigo) override { chamadas << QStringLiteral("PosicionaFicha %1").arg(codigo); }
};

class RemessaControladorTest : public DeclaracaoFixture {
protected:
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
        m_zorv.AtualizaNaturezas();
        // Nature 0 is the one the expected list of withholding codes is queried with further down;
        // change both together.
        m_zorv.SetCodigoNaturezaRegistrandoErro(0);
        // Set before any controller exists, since the constructor already passes this declaration
        // on to the beneficiary and the payments form.
        m_visao.zorv = &m_zorv;
        DefineValidacaoRemessaOk(true);
    }
    void TearDown() override {
        // Puts the flag back even after a test that left it false, so the next test does not
        // inherit a failed validation.
        DefineValidacaoRemessaOk(true);
        DeclaracaoFixture::TearDown();
    }

    // Builds a new controller on each call, so the list reflects the declaration and the code
    // table as they are at that moment.
    QStringList codigosOferecidos() {
        TwkzRemessaControlador c(m_visao);
        QStringList r;
        for (const auto& cd : c.FormValores().Codigos())
            r << cd.CdRetencao;
        return r;
    }

    // Declared before the view, which holds a pointer to it, so it is destroyed after the view.
    TZorv m_zorv;
    VisaoFalsa m_visao;
};

TEST_F(RemessaControladorTest, ConstrucaoEntregaPaisesManipuladoresEFormDeValores) {
    TwkzRemessaControlador c(m_visao);
    // Countries come first and Iniciar last, so by the time the view starts it already has its
    // handlers and the payments form.
    EXPECT_EQ(m_visao.chamadas,
              QStringList({"AdicionaPais", "SetOnSalvar", "SetOnExcluir", "SetOnIncluir",
                           "SetOnHabilitaValores", "SetOnCarregaValores", "SetOnLimpaValores",
                           "SetOnValidaCampo", "SetOnJaExiste", "SetFormValores", "Iniciar"}));
    EXPECT_EQ(m_visao.paises, int(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PAIS")).toInt()));
    // Compares addresses: the view must get the controller's own form, not another instance.
    // Asserted because the later checks rely on it.
    ASSERT_EQ(m_visao.formValores, &c.FormValores());
    EXPECT_EQ(c.FormValores().GetZorv(), &m_zorv);
    EXPECT_EQ(c.Remessa().Zorv, &m_zorv);
    EXPECT_TRUE(c.FormValores().TemManipuladores());
    EXPECT_FALSE(c.FormValores().Tipos().empty());
    EXPECT_FALSE(c.FormValores().Formas().empty());

    // Posiciona: the key "0" is no beneficiary.
    m_visao.chamadas.clear();
    c.Posiciona(QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("3"));
    EXPECT_TRUE(m_visao.chamadas.isEmpty());
    c.Posiciona(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("3"));
    c.PosicionaFicha(602);
    EXPECT_EQ(m_visao.chamadas, QStringList({"Posicionar 12 7 3", "PosicionaFicha 602"}));
}

TEST_F(RemessaControladorTest, ObtemDaVisaoCopiaALinhaAtual) {
    TwkzRemessaControlador c(m_visao);
    // Sets just the fields without a useful default; the country, NIF, source relation and street
    // expected below come from the fake view itself.
    m_visao.id = 7;
    m_visao.tipo = QStringLiteral("1");
    m_visao.ni = QStringLiteral("52998224725");
    m_visao.nome = QStringLiteral("JOHN SMITH");
    TwkzRemessa r;
    c.ObtemDaVisao(r);
    EXPECT_EQ(r.Id, 7);
    EXPECT_EQ(r.InTipoBeneficiario, QStringLiteral("1"));
    EXPECT_EQ(r.CdPais, QStringLiteral("249"));
    EXPECT_EQ(r.Nif, QStringLiteral("NIF-1"));
    // The eleven-digit CPF is reduced to its nine-digit base, dropping the check digits 25.
    EXPECT_EQ(r.GetNiBase(), QStringLiteral("529982247"));
    EXPECT_EQ(r.Nome.GetTexto(), QStringLiteral("JOHN SMITH"));
    EXPECT_EQ(r.CdRelFonteBeneficiario, QStringLiteral("500"));
    EXPECT_EQ(r.Logradouro, QStringLiteral("RUA"));
}

TEST_F(RemessaControladorTest, ErroDeCpfCnpjPeloTipoEIndicadorDeValidacao) {
    TwkzRemessaControlador c(m_visao);
    // Eleven digits with wrong check digits. The type alone picks the message: "1" reports a CPF,
    // "2" a CNPJ, and an empty type gives the general text with the masked number.
    m_visao.ni = QStringLiteral("11111111112");
    struct Caso {
        const char* tipo;
        QString mensagem;
    } casos[] = {{"1", QStringLiteral("CPF inválido")},
                 {"2", QStringLiteral("CNPJ inválido")},
                 {"", QStringLiteral("CPF/CNPJ inválido: ") +
                          codecni::Mascara(QStringLiteral("11111111112")) + QStringLiteral(".")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        m_visao.erros.clear();
        m_visao.tipo = QString::fromLatin1(caso.tipo);
        // Field 8 is the CPF/CNPJ; the same code comes back in the error's Campo, which tells the
        // view where the error belongs.
        m_visao.validaCampo(8);
        ASSERT_EQ(m_visao.erros.size(), 1);
        EXPECT_EQ(m_visao.erros[0].Mensagem, caso.mensagem);
        EXPECT_EQ(m_visao.erros[0].Campo, 8);
        EXPECT_FALSE(ValidacaoRemessaOk());
        // A check of another field that passes sets it back.
        m_visao.validaCampo(14);
        // The flag tells the result of the latest check, not of the whole form: the bad number is
        // still in the view, yet the flag is true again and no second error was added.
        EXPECT_TRUE(ValidacaoRemessaOk());
        EXPECT_EQ(m_visao.erros.size(), 1);
    }
    m_visao.ni = QStringLiteral("52998224725");
    m_visao.tipo = QStringLiteral("1");
    // The flag is already true from the last pass of the loop, so this checks that a good number
    // leaves it so.
    m_visao.validaCampo(8);
    EXPECT_TRUE(ValidacaoRemessaOk());
}

TEST_F(RemessaControladorTest, CodigosOferecidosPelaNaturezaEPeloFundo) {
    // CONTAINING looks for the nature's digit anywhere in the column of valid natures. The second
    // placeholder takes the clause that leaves out fund codes, or nothing. The ordering matters,
    // as the lists are compared element by element.
    const QString sql = QStringLiteral("SELECT TCRR_CD_RETENCAO FROM TB_CD_RETENCAO_REMESSA WHERE "
                                       "TCRR_NATUREZAS_VALIDAS CONTAINING '%1' %2 ORDER BY 1");
    // Trims each code, so that padding in the column cannot make equal codes differ.
    auto esperados = [&](const QString& natureza, bool comFundos) {
        QStringList r;
        for (const auto& l : Linhas(
                 sql.arg(natureza, comFundos ? QString() : QStringLiteral("AND TCRR_IN_FUNDO_CLUBE <> 'S'"))))
            r << l.value(0).toString().trimmed();
        return r;
    };
    const QStringList semFundos = codigosOferecidos();
    EXPECT_EQ(semFundos, esperados(QStringLiteral("0"), false));
    EXPECT_FALSE(semFundos.contains(QStringLiteral("5286"))) << "código de fundo sem administradora";
    // Turning this on lets the fund codes in: 5286, absent from the first list, must now be
    // offered.
    m_zorv.SetAdministradoraFundos(1);
    const QString comFundos = codigosOferecidos().join(u',');
    EXPECT_EQ(comFundos, esperados(QStringLiteral("0"), true).join(u','));
    EXPECT_TRUE(comFundos.contains(QStringLiteral("5286")));

    // A code whose natures lack the declarant's is never offered.
    Executa({QStringLiteral(
        "INSERT INTO TB_CD_RETENCAO_REMESSA VALUES ('7777', 'Outra natureza', '5', 'A', 'N')")});
    // The fund clause is off at this point, so the nature is what keeps this code out.
    EXPECT_FALSE(codigosOferecidos().contains(QStringLiteral("7777")));
}

TEST_F(RemessaControladorTest, FormDeValoresFiltraCodigosPeloTipo) {
    TfrmValoresRemessa f;
    // Each code is named after its own type, so the visible ones can be read back as a short
    // string. "A" stands for both types and has to survive either filter.
    for (const char* tipo : {"F", "J", "A"}) {
        TCodigoRetencao c;
        c.SetCodigo(QString::fromLatin1(tipo));
        c.SetPfPjAmbos(QString::fromLatin1(tipo));
        f.AdicionaCdRetencao(c);
    }
    auto visiveis = [&f] {
        QString r;
        for (const auto& c : f.CodigosVisiveis())
            r += c.TipoBeneficiario;
        return r;
    };
    EXPECT_EQ(visiveis(), QStringLiteral("FJA"));
    f.FiltraCdRetencao(QStringLiteral("F"));
    EXPECT_EQ(visiveis(), QStringLiteral("FA"));
    f.FiltraCdRetencao(QStringLiteral("J"));
    EXPECT_EQ(visiveis(), QStringLiteral("JA"));

    // Without payments the counter already reads 1/1, not 0/0.
    EXPECT_EQ(f.Contador(), QStringLiteral("1/1"));
    TwkzValorRemessa v;
    v.SetId(3);
    v.SetData(QStringLiteral("05/02/2012"));
    v.SetCdTipoRendimento(QStringLiteral("0"));
    v.SetVlIRRF(QStringLiteral("12,5"));
    f.AdicionaValor(v);
    // The second payment has the later key but the earlier date, so finding it in front shows that
    // the date decides the order.
    v.SetId(4);
    v.SetData(QStringLiteral("01/01/2012"));
    f.AdicionaValor(v);
    f.FinalizaCarga();
    EXPECT_EQ(f.Valores().front().Id, 4) << "ordenados pela data";
    // An income type of "0" means none was chosen and comes back empty.
    EXPECT_TRUE(f.Valores().front().CdTipoRendimento.isEmpty());
    EXPECT_EQ(f.Contador(), QStringLiteral("1/2"));
    // Both payments carry "12,5", so this checks the conversion from the decimal comma whichever
    // of them is current.
    EXPECT_DOUBLE_EQ(f.GetIRRF(), 12.5);
    EXPECT_TRUE(f.Habilitado());
}

TEST_F(RemessaControladorTest, PagamentosPeloControladorDeValores) {
    TwkzRemessaControlador c(m_visao);
    TwkzRemessaDAO dao;
    TwkzRemessa r;
    r.SetInTipoBeneficiario(QStringLiteral("2"));
    r.SetCdPais(QStringLiteral("249"));
    r.SetNif(QStringLiteral("NIF-9"));
    r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME LTD"));
    // The generated key has to be in the object before the payment is stored, because the payment
    // reaches its beneficiary through the pointer set below.
    r.SetId(dao.Inclui(r));
    TwkzValorRemessa v;
    // A plain pointer to the local beneficiary, which therefore has to live as long as the payment
    // uses it.
    v.Remessa = &r;
    v.SetData(QStringLiteral("10/03/2012"));
    v.SetCdRetencao(QStringLiteral("0422"));
    v.SetCdTipoRendimento(QStringLiteral("120"));
    v.SetCdFormaTributacao(QStringLiteral("10"));
    v.SetVlRendimentoPago(QStringLiteral("1000,5"));
    v.SetVlIRRF(QStringLiteral("150"));
    TwkzValorRemessaDAO valores;
    const qint32 idValor = valores.Inclui(v);

    // Moves the fake view to the stored beneficiary; the load handler fetches the payments of the
    // row the view shows.
    m_visao.id = r.Id;
    m_visao.tipo = QStringLiteral("2");
    m_visao.carregaValores();
    TfrmValoresRemessa& f = c.FormValores();
    // Asserted so that the getters below read the loaded payment and not an empty form.
    ASSERT_EQ(f.Valores().size(), 1u);
    EXPECT_EQ(f.GetId(), idValor);
    EXPECT_DOUBLE_EQ(f.GetRendimentoPago(), 1000.5);
    EXPECT_EQ(c.ControladorValores().IdRemessa(), r.Id);

    // The view's row read back and stored again keeps its exact amounts.
    c.ControladorValores().Altera();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TVRE_VL_RENDIMENTO_PAGO FROM TB_VALOR_REMESSA WHERE TVRE_ID = %1")
                        .arg(idValor))
                  .toDouble(),
              1000.5);
    // Removes the payment the form is on; it was the only one stored, so the table must end up
    // empty.
    c.ControladorValores().Exclui();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")).toInt(), 0);
}

} // namespace
} // namespace zorv::test
