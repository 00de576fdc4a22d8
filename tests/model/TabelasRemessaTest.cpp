/*
 * Checks that field validation of a remittance and of its payment asks the table service installed
 * at that moment. TabelasFalsas installs itself on construction and answers from public flags;
 * each case first validates one field with every flag on, expecting no error, then turns one flag
 * off and validates the same field again, expecting the code of that refusal. The last test
 * installs nothing: a text-only check still works there, and one that needs the tables throws
 * std::logic_error.
 */
#include "model/TCodigoRetencao.h"
#include "model/TServicosModelo.h"
#include "model/exterior/TTabelasRemessa.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zorv;

namespace {

// Tables answering from what each test sets, with no database behind them.
class TabelasFalsas : public TTabelasRemessa {
public:
    // Registers this object as the table service through m_uso, which holds the registration. The
    // flags are declared before m_uso, so they already have their values when it is built and
    // outlast it on destruction.
    TabelasFalsas() : m_uso(TServicosModelo{.TabelasRemessa = this}) {}
    TabelasFalsas(const TabelasFalsas&) = delete;
    TabelasFalsas& operator=(const TabelasFalsas&) = delete;

    bool PaisExiste(qint32 codigo) override { return paisNoBanco && codigo == 249; }
    bool PaisValido(qint32 codigo) override { return paisNoModelo && codigo == 249; }
    bool RelacaoFonteBeneficiarioExiste(const QString&) override { return relacao; }
    bool FundoOuClube(const QString&) override { return false; }
    void CarregaCodigoRetencao(TCodigoRetencao& codigo) override {
        // An unknown code is reported by emptying it, as the function returns nothing.
        if (!codigoConhecido)
            codigo.SetCodigo(QString());
        else
            codigo.SetPfPjAmbos(QStringLiteral("A"));
    }
    bool FormaPermitida(const QString&, const QString&) override { return forma; }
    bool TipoRendimentoExiste(const QString&) override { return tipoNoBanco; }
    bool TipoRendimentoValido(const QString&) override { return tipoNoModelo; }

    bool paisNoBanco = true;
    bool paisNoModelo = true;
    bool relacao = true;
    bool codigoConhecido = true;
    bool forma = true;
    bool tipoNoBanco = true;
    bool tipoNoModelo = true;

private:
    TUsoServicos m_uso;
};

quint16 codigoDoErro(const TwkzErro* erro) {
    return erro ? erro->Codigo : 0;
}

} // namespace

TEST(TabelasRemessa, AsChecagensLeemAsTabelasInstaladas) {
    // With pagamento true, campo is a field of the payment, otherwise of the remittance; in the
    // forma de tributacao row, field 5 of the payment must give 217.
    struct Caso {
        const char* nome;
        std::function<void(TabelasFalsas&)> recusa;
        bool pagamento;
        int campo;
        quint16 codigo;
    } casos[] = {
        {"pais no banco", [](TabelasFalsas& t) { t.paisNoBanco = false; }, false, 1, 234},
        {"pais no modelo", [](TabelasFalsas& t) { t.paisNoModelo = false; }, false, 2, 234},
        {"relacao", [](TabelasFalsas& t) { t.relacao = false; }, false, 6, 199},
        {"codigo de retencao", [](TabelasFalsas& t) { t.codigoConhecido = false; }, true, 2, 210},
        {"forma de tributacao", [](TabelasFalsas& t) { t.forma = false; }, true, 5, 217},
        {"tipo no banco", [](TabelasFalsas& t) { t.tipoNoBanco = false; }, true, 7, 219},
        {"tipo no modelo", [](TabelasFalsas& t) { t.tipoNoModelo = false; }, true, 8, 219},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TabelasFalsas tabelas;
        TwkzRemessa remessa;
        remessa.SetInTipoBeneficiario(QStringLiteral("1"));
        remessa.SetCdPais(QStringLiteral("249"));
        remessa.SetCdRelFonteBeneficiario(QStringLiteral("500"));
        TwkzValorRemessa valor;
        // The payment keeps a plain pointer, so the remittance is declared first and outlives it.
        valor.Remessa = &remessa;
        valor.SetCdRetencao(QStringLiteral("0422"));
        valor.SetCdTipoRendimento(QStringLiteral("120"));
        valor.SetCdFormaTributacao(QStringLiteral("10"));
        valor.SetVlIRRF(QStringLiteral("0"));
        auto checa = [&] {
            if (c.pagamento) {
                valor.ValidaCampo(c.campo);
                return codigoDoErro(valor.GetErro());
            }
            remessa.ValidaCampo(c.campo);
            return codigoDoErro(remessa.GetErro());
        };
        EXPECT_EQ(checa(), 0);
        c.recusa(tabelas);
        EXPECT_EQ(checa(), c.codigo);
    }
}

TEST(TabelasRemessa, SemTabelasSoAsChecagensDeTexto) {
    TwkzRemessa remessa;
    remessa.SetCdPais(QStringLiteral("249"));
    remessa.SetTelefone(QStringLiteral("12A"));
    // The letter in 12A is enough to refuse field 15 without any table; field 1 holds a
    // well-formed country yet has to look it up.
    remessa.ValidaCampo(15);
    EXPECT_EQ(codigoDoErro(remessa.GetErro()), 206);
    EXPECT_THROW(remessa.ValidaCampo(1), std::logic_error);
}
