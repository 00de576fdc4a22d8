/*
 * Checks what a TwkzRra of kind 1 or 2 reports when it is verified, and how it is created and
 * cleared. item() builds a filled item, a test changes what it needs, runs VerificaPendencias,
 * VerificaMes or VerificaValores, and looks up the resulting codes with busca() or codigos().
 * Amounts and month counts are integers in ten-thousandths, so 10000 is 1,00 in money or one
 * month. Each scenario gets its own TErros, so no finding carries over from the one before.
 */
#include <gtest/gtest.h>

#include "model/rra/TRraTipoFactory.h"
#include "model/rra/TwkzRra.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/Util.h"

namespace zorv {
namespace {

// Kept as bare digits; findings show the punctuated form, 111.444.777-35 for this one.
const QString kCpfDeclarante = QStringLiteral("11144477735");
const QString kCpfBeneficiario = QStringLiteral("52998224725");
const QString kCnpjDeclarante = QStringLiteral("11222333000181");

// A complete item of the kind, valid but for what each test changes.
std::unique_ptr<TwkzRra> item(TZorv& zorv, quint8 tipo) {
    // The item receives the declaration by pointer, so a test declares its TZorv first and the
    // item is destroyed before it.
    auto rra = TRraTipoFactory::CriaRra(&zorv, tipo);
    rra->SetId(7);
    rra->Beneficiario.AtribuiNi(kCpfBeneficiario);
    rra->Beneficiario.Nome.SetTexto(QStringLiteral("MARIA DA SILVA"));
    rra->Natureza.SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    rra->InMolestia.SetTexto(QStringLiteral("N"));
    // January gets 1.000,00 of income over 12,0 months. Tests that look at other months leave
    // these values in place.
    rra->Valores.GetRendimento(1).SetValor(10000000);
    rra->Valores.GetQtdeMeses(1).SetValor(120000);
    return rra;
}

void declarante(TZorv& zorv, const QString& ni, quint8 natureza) {
    // The number goes in before the natures are refreshed, and the refresh before one is chosen. A
    // refused code is recorded rather than thrown, so a test that depends on the nature asserts
    // GetCodigoNatureza() first.
    zorv.GetContribuinte().AtribuiNi(ni);
    zorv.AtualizaNaturezas();
    zorv.SetCodigoNaturezaRegistrandoErro(natureza);
}

QList<quint16> codigos(const TErros& erros) {
    // Keeps order and repeats, so comparing the whole list also shows that nothing else was
    // reported.
    QList<quint16> out;
    for (const auto& e : erros)
        out.append(e->Codigo());
    return out;
}

const TErro* busca(const TErros& erros, quint16 codigo) {
    // Returns the first finding with the code, or null. The pointer belongs to the list and must
    // not outlive it.
    for (const auto& e : erros)
        if (e->Codigo() == codigo)
            return e.get();
    return nullptr;
}

TEST(RraItemTest, FabricaSoParaOsDoisTipos) {
    EXPECT_EQ(TRraTipoFactory::CriaRraSemDeclaracao(0), nullptr);
    EXPECT_EQ(TRraTipoFactory::CriaRraSemDeclaracao(3), nullptr);
    const auto declarante = TRraTipoFactory::CriaRraSemDeclaracao(1);
    const auto justica = TRraTipoFactory::CriaRraSemDeclaracao(2);
    // Stops here if either is null, since both are dereferenced below.
    ASSERT_TRUE(declarante && justica);
    EXPECT_EQ(NumeroObjeto(declarante->ObjetoVerificacao()), 57);
    EXPECT_EQ(NumeroObjeto(justica->ObjetoVerificacao()), 58);
    EXPECT_EQ(justica->GetZorv(), nullptr);
}

TEST(RraItemTest, DeclaranteBeneficiarioDeleMesmo) {
    for (const bool pessoa : {true, false}) {
        TZorv zorv;
        declarante(zorv, pessoa ? kCpfDeclarante : kCnpjDeclarante, pessoa ? 9 : 0);
        auto rra = item(zorv, 1);
        // Only the person case shares a number with the declarant. In the company case the
        // beneficiary keeps the CPF from item(), and finding 1 must be absent.
        if (pessoa)
            rra->Beneficiario.AtribuiNi(kCpfDeclarante);
        TErros erros(false);
        rra->VerificaPendencias(erros);
        const TErro* e = busca(erros, 1);
        if (!pessoa) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Args(), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(e->QuemEh(), QStringLiteral("cpfBeneficiario"));
        EXPECT_EQ(e->Pertence(), QStringLiteral("7"));
        EXPECT_EQ(NumeroObjeto(e->Objeto()), 57);
        EXPECT_EQ(e->Tipo(), TErro::Erro);
    }
}

TEST(RraItemTest, ProcessoObrigatorioSoNaJustica) {
    TZorv zorv;
    declarante(zorv, kCnpjDeclarante, 0);
    for (const quint8 tipo : {quint8(1), quint8(2)}) {
        auto rra = item(zorv, tipo);
        TErros erros(false);
        rra->VerificaPendencias(erros);
        const TErro* e = busca(erros, 40);
        // Kind 1 must give an empty list, which also shows that item() is complete for it. Kind 2
        // differs only in lacking the process number, reported as 40.
        if (tipo == 1) {
            EXPECT_TRUE(erros.Vazia()) << codigos(erros).size();
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->QuemEh(), QStringLiteral("processo"));
        EXPECT_EQ(NumeroObjeto(e->Objeto()), 58);
    }
}

TEST(RraItemTest, IdentificacaoRecusada) {
    TZorv zorv;
    declarante(zorv, kCnpjDeclarante, 0);
    auto rra = item(zorv, 2);
    rra->Beneficiario.LimpaDados();
    // AtribuiTexto stores a text its rule refuses without throwing; SetTexto would throw here and
    // VerificaPendencias would never run.
    rra->Natureza.AtribuiTexto(QStringLiteral("AAAA"));
    rra->Processo.AtribuiTexto(QStringLiteral("12-3"));
    rra->Advogado.AtribuiNi(kCnpjDeclarante);
    TErros erros(false);
    rra->VerificaPendencias(erros);
    const QList<std::pair<quint16, QString>> esperados = {
        {38, QStringLiteral("cpfBeneficiario")},
        {284, QStringLiteral("natureza")},
        {175, QStringLiteral("processo")},
        {293, QStringLiteral("niAdvogado")},
    };
    for (const auto& [codigo, campo] : esperados) {
        const TErro* e = busca(erros, codigo);
        ASSERT_NE(e, nullptr) << codigo;
        EXPECT_EQ(e->QuemEh(), campo) << codigo;
    }
    // The loop above has already asserted that 293 is present, so the pointer is not null.
    EXPECT_EQ(TErro::FormataMensagem(Msg::IgualAoDoDeclarante, busca(erros, 293)->Args()),
              QStringLiteral("O CNPJ do escritório de advocacia não pode ser igual ao CNPJ do declarante."));
    // Neither the beneficiary nor the law firm has a name: each name check on its own field.
    QStringList campos;
    for (const auto& e : erros)
        campos.append(e->QuemEh());
    EXPECT_TRUE(campos.contains(QStringLiteral("nomeBeneficiario")));
    EXPECT_TRUE(campos.contains(QStringLiteral("nomeAdvogado")));
}

TEST(RraItemTest, MesesLimiteDeducoes) {
    struct Caso {
        qint64 custas;
        int codigo; // 0: no finding
    };
    // Tax 100,00 plus deductions 400,00 and 300,00 make 800,00 against an income of 1.000,00.
    // Costs of 200,00 reach the income exactly (168), 200,01 pass it by a cent (167), and 199,99
    // stay below it with no finding.
    for (const Caso& caso : {Caso{2000000, 168}, Caso{2000100, 167}, Caso{1999900, 0}}) {
        TZorv zorv;
        auto rra = item(zorv, 1);
        TValoresRra& v = rra->Valores;
        v.GetRendimento(4).SetValor(10000000);
        v.GetQtdeMeses(4).SetValor(10000);
        v.GetImpostoRetido(4).SetValor(1000000);
        v.GetDeducaoPO(4).SetValor(4000000);
        v.GetDeducaoPA(4).SetValor(3000000);
        v.GetCustas(4).SetValor(caso.custas);
        TErros erros(false);
        rra->VerificaMes(4, erros);
        if (caso.codigo == 0) {
            EXPECT_TRUE(erros.Vazia());
            continue;
        }
        // Reaching and passing the income exclude each other: one warning, not both.
        ASSERT_EQ(erros.Quantidade(), 1u);
        const TErro& e = erros.GetItem(0);
        EXPECT_EQ(e.Codigo(), caso.codigo);
        EXPECT_EQ(e.Tipo(), TErro::Aviso);
        EXPECT_EQ(e.Args(), QStringLiteral("1889 529.982.247-25 Abr"));
        EXPECT_EQ(e.QuemEh(), QStringLiteral("valores"));
    }
}

TEST(RraItemTest, QuantidadeSemRendimentoSoNaVerificacao) {
    TZorv zorv;
    auto rra = item(zorv, 1);
    // February has a count and no income, March an income and no count. Only February's finding,
    // 288, depends on VerificacaoAtiva.
    rra->Valores.GetQtdeMeses(2).SetValor(10000);
    rra->Valores.GetRendimento(3).SetValor(10000);
    for (const bool ativa : {false, true}) {
        rra->VerificacaoAtiva = ativa;
        TErros erros(false);
        rra->VerificaMes(2, erros);
        rra->VerificaMes(3, erros);
        EXPECT_EQ(busca(erros, 288) != nullptr, ativa);
        const TErro* e289 = busca(erros, 289);
        ASSERT_NE(e289, nullptr); // a month with income and no count warns either way
        EXPECT_EQ(e289->Args(), QStringLiteral("1889 529.982.247-25 Mar"));
    }
}

TEST(RraItemTest, VerificaValores) {
    TZorv zorv;
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    {
        auto rra = item(zorv, 1);
        rra->Valores.Limpa();
        TErros erros(false);
        rra->VerificaValores(erros);
        EXPECT_EQ(codigos(erros), QList<quint16>{59});
    }
    {
        auto rra = item(zorv, 1);
        // 999,9 in January replaces the 12,0 from item(), and February's 0,1 brings the total to
        // 1000,0, one step over the limit.
        rra->Valores.GetQtdeMeses(1).SetValor(9999000);
        rra->Valores.GetQtdeMeses(2).SetValor(1000);
        TErros erros(false);
        rra->VerificaValores(erros);
        EXPECT_EQ(codigos(erros), QList<quint16>{291});
        rra->Valores.GetQtdeMeses(2).SetValor(0);
        TErros limite(false);
        rra->VerificaValores(limite);
        EXPECT_TRUE(limite.Vazia()); // exactly 999,9
    }
    {
        auto rra = item(zorv, 1);
        rra->InMolestia.SetTexto(QStringLiteral("S"));
        // SetTexto takes this date without throwing, so the refusal has to come from
        // VerificaValores.
        rra->DataLaudo.SetTexto(QStringLiteral("30/12/1899"));
        TErros erros(false);
        rra->VerificaValores(erros);
        EXPECT_EQ(codigos(erros), QList<quint16>{228});
    }
    // The report is dated 15/05/2012. An illness amount in April precedes it and gives 226; one in
    // May is accepted, as the comparison goes by month and not by day.
    for (const int mes : {4, 5}) {
        auto rra = item(zorv, 1);
        rra->InMolestia.SetTexto(QStringLiteral("S"));
        rra->DataLaudo.SetTexto(QStringLiteral("15/05/2012"));
        rra->Valores.GetMolestia(mes).SetValor(10000);
        TErros erros(false);
        rra->VerificaValores(erros);
        if (mes == 5) {
            EXPECT_TRUE(erros.Vazia());
            continue;
        }
        ASSERT_EQ(codigos(erros), QList<quint16>{226});
        EXPECT_EQ(erros.GetItem(0).Args(), QStringLiteral("1889 529.982.247-25 Abr"));
    }
}

TEST(RraItemTest, ImpostoAcimaDaTabela) {
    TZorv zorv;
    declarante(zorv, kCnpjDeclarante, 2);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    ASSERT_EQ(zorv.GetCodigoNatureza(), 2);
    const qint64 rendimento = 50000000; // 5.000,00 a month
    const qint64 tabela = CalculaImpostoMensal(QStringLiteral("2012"), rendimento);
    ASSERT_GT(tabela, 0);
    // Tax equal to the table's passes; one cent more (100 units) gives 290, and for kind 1 only.
    for (const qint64 retido : {tabela, tabela + 100}) {
        for (const quint8 tipo : {quint8(1), quint8(2)}) {
            auto rra = item(zorv, tipo);
            rra->Valores.GetRendimento(1).SetValor(rendimento);
            rra->Valores.GetImpostoRetido(1).SetValor(retido);
            TErros erros(false);
            rra->VerificaValores(erros);
            EXPECT_EQ(busca(erros, 290) != nullptr, retido > tabela && tipo == 1)
                << retido << " " << int(tipo);
        }
    }
}

TEST(RraItemTest, LimpaDeixaMolestiaN) {
    TZorv zorv;
    auto rra = item(zorv, 2);
    rra->Advogado.AtribuiNi(kCpfDeclarante);
    rra->Limpa();
    EXPECT_EQ(rra->GetId(), 0);
    EXPECT_TRUE(rra->Beneficiario.GetNi().isEmpty());
    EXPECT_TRUE(rra->Advogado.GetNi().isEmpty());
    EXPECT_TRUE(rra->Natureza.GetTexto().isEmpty());
    // The illness flag goes back to "N", not to an empty text like the other fields.
    EXPECT_EQ(rra->InMolestia.GetTexto(), QStringLiteral("N"));
    EXPECT_TRUE(rra->Valores.EstaVazio());
    // item() wrote income and months, which marks the values as modified; Limpa must leave them
    // empty and unmarked.
    EXPECT_FALSE(rra->Valores.GetModificado());
}

} // namespace
} // namespace zorv
