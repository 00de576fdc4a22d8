/*
 * Exercises the annex TAnexoFC in its two kinds, investment fund and court process, against the
 * declarant that the fixture's zorv represents. The tests give the annex an identification number,
 * a name and a lawyer, then look at the errors that result. Errors surface in three ways: plain
 * setters throw a TErro, the recording setters add to an attached list, and the checking methods
 * fill a list passed to them. A refused number is still stored, which is why a later check can
 * find it again. The annex gets its items from a factory, replaced here by one that logs each
 * request.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "ItemFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace local_AnexoFCTest {

// Only the items collection is asked for here; it is known by name alone.
class FabricaItens : public TFabricaColecoes {
public:
    // Returns a placeholder: an int behind a cast pointer, which may be compared and freed but not
    // used as a collection. The deleter casts back to int so that the delete matches the new.
    TPosseColecao<TColecaoZorvItem> CriaItens(TZorv& zorv, TZorvAnexo& anexo) override {
        pedidos.emplace_back(&zorv, &anexo);
        return TPosseColecao<TColecaoZorvItem>(
            reinterpret_cast<TColecaoZorvItem*>(new int(0)),
            TLiberaColecao<TColecaoZorvItem>{[](TColecaoZorvItem* c) { delete reinterpret_cast<int*>(c); }});
    }
    // This and the other factory methods below return empty owners or do nothing, as the tests ask
    // only for items.
    TPosseColecao<TColecaoCodigoRetencao> CriaCodigosRetencao(TZorvAnexo&) override { return {}; }
    TPosseColecao<TColecaoBeneficiario> CriaBeneficiarios(TZorv&) override { return {}; }
    TPosseColecao<TColecaoAnexo> CriaAnexos(TZorv&, quint16) override { return {}; }
    TPosseColecao<TColecaoComprovante> CriaComprovantes(TZorv&) override { return {}; }
    TPosseColecao<TColecaoResumo> CriaResumos(TZorv&) override { return {}; }
    void CarregaResumo(TColecaoResumo&, TResumo&) override {}
    void ReabreTotalGeral(TColecaoResumo&, TResumo&) override {}

    // One entry per collection made, so its size tells whether a request reused the existing one.
    // The pointers serve only for comparing identity.
    std::vector<std::pair<TZorv*, TZorvAnexo*>> pedidos;
};

class AnexoFC : public ItemFixture {
protected:
    // Turns a thrown TErro into its code and a normal return into 0, so one comparison covers both
    // outcomes. Exceptions of other types pass through and fail the test.
    static quint16 codigoDe(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const TErro& erro) {
            return erro.Codigo();
        }
        return 0;
    }
};

// The twelve digits end in 0001, the head office, which a fund's number must have.
const QString kCnpjFundo = ComDigitos(QStringLiteral("998877660001"));

} // namespace local_AnexoFCTest
using namespace local_AnexoFCTest;

TEST_F(AnexoFC, KindsOfAnnexAndTheirIdentification) {
    // Without a second argument the annex is a fund.
    TAnexoFC fundo(&zorv);
    EXPECT_EQ(fundo.Tipo, TAnexoFC::FundoClube);
    EXPECT_EQ(fundo.TipoAnexo, TZorvAnexo::AnexoDeclaracao);
    EXPECT_EQ(fundo.IndicadorDeducaoEspecializada, 1);
    EXPECT_TRUE(fundo.TextoJustica().isEmpty());
    // A fund is a head office.
    EXPECT_NE(
        codigoDe([&] { fundo.GetContribuinte().AtribuiNi(ComDigitos(QStringLiteral("998877660002"))); }), 0);
    EXPECT_EQ(codigoDe([&] { fundo.GetContribuinte().AtribuiNi(kCnpjFundo); }), 0);

    TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
    EXPECT_EQ(processo.Tipo, TAnexoFC::ProcessoJudicial);
    // Comes before the number: the 19-digit process number is assigned under type 3, while the
    // tests that give a process a CNPJ leave the type alone.
    processo.GetContribuinte().SetTipo(3);
    EXPECT_EQ(codigoDe([&] { processo.GetContribuinte().AtribuiNi(QStringLiteral("0001234562012501000")); }),
              0);
    EXPECT_EQ(processo.GetContribuinte().GetNi(), "0001234562012501000");

    const std::pair<quint8, const char*> justicas[] = {
        {TAnexoFC::ProcessoFederal, "Justiça federal"},
        {TAnexoFC::ProcessoTrabalho, "Justiça do trabalho"},
        {TAnexoFC::ProcessoEstadual, "Justiça estadual e do Distrito Federal"},
    };
    for (const auto& [tipo, texto] : justicas) {
        // The court's name is worked out from TipoAnexo on each call, so one annex serves for all
        // three texts.
        processo.TipoAnexo = tipo;
        EXPECT_EQ(processo.TextoJustica(), QString::fromUtf8(texto));
    }
}

TEST_F(AnexoFC, IdentificationCannotBeTheDeclarant) {
    // Shares the root 11222333 with the declarant but is branch 0002, so it tells "same company"
    // (138) apart from "same number" (137).
    const QString filial = ComDigitos(QStringLiteral("112223330002"));
    struct Caso {
        const char* nome;
        qint16 tipo;
        QString ni;
        quint16 esperado;
    };
    const Caso casos[] = {
        {"fund with the declarant's CNPJ", TAnexoFC::FundoClube, kCnpjDeclarante, 16},
        {"another fund", TAnexoFC::FundoClube, kCnpjFundo, 0},
        {"process with the declarant's CNPJ", TAnexoFC::ProcessoJudicial, kCnpjDeclarante, 137},
        {"process with a branch of the declarant", TAnexoFC::ProcessoJudicial, filial, 138},
        {"process of another company", TAnexoFC::ProcessoJudicial, kCnpjFundo, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TAnexoFC anexo(&zorv, caso.tipo);
        anexo.GetContribuinte().Marca = quint16(caso.tipo);
        EXPECT_EQ(codigoDe([&] { anexo.GetContribuinte().AtribuiNi(caso.ni); }), caso.esperado);
        // The number stays, as the inherited setter stored it.
        EXPECT_EQ(anexo.GetContribuinte().GetNi(), QString(caso.ni).remove(u'.').remove(u'/').remove(u'-'));
    }

    // The recording setter appends to the declaration's list.
    TErros erros;
    // The fund has no list of its own here, so the recording setter reaches this one through zorv.
    zorv.SetErros(&erros);
    TAnexoFC fundo(&zorv);
    fundo.GetContribuinte().AtribuiNiRegistrandoErro(kCnpjDeclarante);
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 16);
    EXPECT_EQ(erros.GetItem(0).GetMensagem(), "O CNPJ do fundo ou clube de investimento não pode ser o mesmo "
                                              "do administrador: 11.222.333/0001-81.");
    // The list must keep the error's derived type; a copy cut down to TErro would give null here.
    EXPECT_NE(dynamic_cast<const EAnexoInvalido*>(&erros.GetItem(0)), nullptr);
    // Detaches the local list, because zorv belongs to the fixture and outlives it.
    zorv.SetErros(nullptr);
}

TEST_F(AnexoFC, ValidaChecksTheFundsNumberAndName) {
    TAnexoFC fundo(&zorv);
    // The key comes back in the errors below as Pertence, and as QuemEh when the name is at fault.
    fundo.SetFonteDk(QStringLiteral("4"));
    fundo.GetContribuinte().AtribuiNiRegistrandoErro(kCnpjFundo);
    fundo.GetContribuinte().Nome.SetTextoRegistrandoErro(QStringLiteral("FUNDO DE INVESTIMENTO ALFA"));
    TErros erros;
    fundo.Valida(erros);
    EXPECT_TRUE(erros.Vazia());

    // The recording setter does not throw, and the declarant's number stays in place for Valida to
    // report.
    fundo.GetContribuinte().AtribuiNiRegistrandoErro(kCnpjDeclarante);
    fundo.GetContribuinte().Nome.SetTextoRegistrandoErro(QString());
    fundo.Valida(erros);
    ASSERT_EQ(erros.Quantidade(), 2u);
    // The name error comes before the number error. The first code is taken from the error itself,
    // so only the other two parts of that entry are pinned.
    EXPECT_EQ(Achados(erros),
              (std::vector<QString>{QStringLiteral("%1/29/1").arg(erros.GetItem(0).Codigo()), "16/28/1"}));
    EXPECT_EQ(erros.GetItem(0).Pertence(), "4");
    EXPECT_EQ(erros.GetItem(0).QuemEh(), "4");
    // For a wrong number QuemEh is the number itself, not the annex key.
    EXPECT_EQ(erros.GetItem(1).QuemEh(), kCnpjDeclarante);
    EXPECT_EQ(erros.GetItem(1).Args(), kCnpjDeclarante);
}

TEST_F(AnexoFC, Lawyer) {
    TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
    TAdvogadoAnexo& advogado = processo.GetAdvogado();
    EXPECT_FALSE(advogado.Preenchido);
    EXPECT_EQ(codigoDe([&] { advogado.SetNi(kCpfBeneficiario, &zorv); }), 0);
    // Setting the number is enough to mark the lawyer as filled in; the name is still empty.
    EXPECT_TRUE(advogado.Preenchido);
    // A branch of the declarant gives 137 here, whereas the process's own identification answers
    // 138 for the same number.
    EXPECT_EQ(codigoDe([&] { advogado.SetNi(ComDigitos(QStringLiteral("112223330002")), &zorv); }), 137);
    EXPECT_EQ(codigoDe([&] { advogado.SetNi(kCnpjFundo, &zorv); }), 0);
    advogado.Nome.SetTexto(QStringLiteral("ADVOCACIA SILVA"));
    advogado.Limpa();
    EXPECT_TRUE(advogado.GetNi().isEmpty());
    EXPECT_TRUE(advogado.Nome.GetTexto().isEmpty());
    EXPECT_FALSE(advogado.Preenchido);
    // The recording setter marks the lawyer as filled in just as the throwing one does.
    advogado.AtribuiNiRegistrandoErro(kCpfBeneficiario);
    EXPECT_TRUE(advogado.Preenchido);
}

TEST_F(AnexoFC, ClearCopyAndItems) {
    FabricaItens fabrica;
    // Factory and services are declared outside the inner block so that they outlive the annexes,
    // which obtain their items through them.
    const TUsoServicos uso{TServicosModelo{.Fabrica = &fabrica}};
    {
        TErros erros;
        TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
        processo.SetErros(&erros);
        EXPECT_EQ(processo.GetErros(), &erros);
        processo.SetFonteDk(QStringLiteral("9"));
        processo.TipoAnexo = TAnexoFC::ProcessoEstadual;
        processo.GetContribuinte().SetTipo(3);
        processo.GetContribuinte().AtribuiNiRegistrandoErro(QStringLiteral("0001234562012501000"));
        processo.GetAdvogado().AtribuiNiRegistrandoErro(kCpfBeneficiario);
        processo.GetAdvogado().Nome.SetTextoRegistrandoErro(QStringLiteral("JOSE ADVOGADO"));

        // The first call makes the collection and the second returns the same pointer, leaving one
        // request in the log.
        TColecaoZorvItem* itens = processo.GetItens();
        EXPECT_EQ(processo.GetItens(), itens);
        ASSERT_EQ(fabrica.pedidos.size(), 1u);
        EXPECT_EQ(fabrica.pedidos[0].first, &zorv);
        EXPECT_EQ(fabrica.pedidos[0].second, &processo);

        TAnexoFC copia(&zorv, TAnexoFC::ProcessoJudicial);
        // The target needs type 3 before the copy, since it is about to receive a process number.
        copia.GetContribuinte().SetTipo(3);
        processo.CopiaPara(copia);
        EXPECT_EQ(copia.GetFonteDk(), "9");
        EXPECT_EQ(copia.TipoAnexo, TAnexoFC::ProcessoEstadual);
        EXPECT_EQ(copia.GetContribuinte().GetNi(), "0001234562012501000");
        EXPECT_EQ(copia.GetAdvogado().GetNiFormatado(), kCpfBeneficiario);
        EXPECT_EQ(copia.GetAdvogado().Nome.GetTexto(), "JOSE ADVOGADO");

        // Gives Limpa something to clear, so the check for an empty list below proves that it
        // empties the attached one.
        erros.Adiciona(TErro(Msg::DeclaranteBeneficiarioDeleMesmo));
        processo.Limpa();
        EXPECT_EQ(processo.TipoAnexo, TZorvAnexo::AnexoDeclaracao);
        EXPECT_TRUE(processo.GetFonteDk().isEmpty());
        EXPECT_TRUE(processo.GetContribuinte().GetNi().isEmpty());
        EXPECT_TRUE(processo.GetAdvogado().GetNi().isEmpty());
        EXPECT_FALSE(processo.GetAdvogado().Preenchido);
        EXPECT_TRUE(erros.Vazia());
        // The items were freed and are made again on request.
        processo.GetItens();
        // One request before Limpa and one after it make two, which also shows that CopiaPara
        // asked for no items for the copy.
        EXPECT_EQ(fabrica.pedidos.size(), 2u);
    }
}

TEST_F(AnexoFC, ProcessIdentificationChecks) {
    using Prepara = std::function<void(TAnexoFC&)>;
    const QString cnpjAdvogado = ComDigitos(QStringLiteral("554433220001"));
    struct Caso {
        const char* nome;
        QString numero;
        Prepara prepara;
        // Whether the law firm's root belongs to a fund is passed in by the caller; the check does
        // not look it up.
        bool advogadoEhFundo;
        // Each entry starts with the error code, in the form that Achados produces.
        std::vector<QString> esperado;
    };
    auto advogado = [](const QString& ni, const char* nome) -> Prepara {
        // Captures by value, because the returned function runs after the parameters of the outer
        // one are gone.
        return [=](TAnexoFC& a) {
            a.GetAdvogado().AtribuiNiRegistrandoErro(ni);
            a.GetAdvogado().Nome.SetTextoRegistrandoErro(QString::fromUtf8(nome));
        };
    };
    // Each bad character gives its own error, so a blank and a hash yield 175 twice. ABC12 has
    // three letters against two digits and yields a single 176.
    const std::vector<Caso> casos = {
        {"complete", "0001234562012501000", advogado(kCpfBeneficiario, "JOSE ADVOGADO"), false, {}},
        {"no lawyer", "0001234562012501000", [](TAnexoFC&) {}, false, {"174/36/0"}},
        {"lawyer without name", "0001234562012501000", advogado(kCpfBeneficiario, ""), false, {"235/37/1"}},
        {"law firm of a fund's root",
         "0001234562012501000",
         advogado(cnpjAdvogado, "ADVOCACIA"),
         true,
         {"134/36/1"}},
        {"law firm is the declarant",
         "0001234562012501000",
         advogado(kCnpjDeclarante, "ADVOCACIA"),
         false,
         {"137/36/1"}},
        {"blank and hash in the number",
         "00012 3456#2012501000",
         advogado(kCpfBeneficiario, "JOSE ADVOGADO"),
         false,
         {"175/31/1", "175/31/1"}},
        {"more letters than digits",
         "ABC12",
         advogado(kCpfBeneficiario, "JOSE ADVOGADO"),
         false,
         {"176/31/1"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
        processo.SetFonteDk(QStringLiteral("6"));
        processo.GetContribuinte().SetTipo(3);
        // Also takes the malformed numbers without throwing, so they reach the check under test.
        processo.GetContribuinte().AtribuiNiRegistrandoErro(caso.numero);
        caso.prepara(processo);
        TErros erros;
        processo.VerificaIdentificacaoProcesso(erros, caso.advogadoEhFundo);
        EXPECT_EQ(Achados(erros), caso.esperado);
        for (const auto& erro : erros) {
            EXPECT_EQ(erro->Pertence(), "6");
            EXPECT_EQ(erro->QuemEh(),
                      erro->Mensagem() == Msg::AdvogadoNaoPreenchido ? QString() : QStringLiteral("0"));
            if (erro->Mensagem() == Msg::RaizCnpjUsadaPorFundo) {
                // The argument is the root alone, the first eight digits of the law firm's CNPJ,
                // formatted; the message repeats it in that form.
                EXPECT_EQ(erro->Args(), "55.443.322");
                EXPECT_EQ(
                    erro->GetMensagem(),
                    "Número básico ( 55.443.322 ) do CNPJ já utilizado por fundo ou clube de investimentos.");
            }
        }
    }
}
