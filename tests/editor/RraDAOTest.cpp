/*
 * Stores RRA items through TwkzRraDAO and checks them both by loading them again and by plain SQL
 * on RRA_ITEM. The tests build an item in memory with novo and pass it to IncluiAtualiza, which
 * gives it its id; they then load, compare, walk or delete items by that id or by the item's type.
 * Amounts and month counts travel as integers in ten-thousandths, so 10000 means 1.0000.
 */
#include "DeclaracaoTeste.h"

#include "model/rra/TRraTipoFactory.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "model/TCpf.h"
#include "model/TErro.h"

namespace zorv::test {
namespace {

// Labels for the failure messages, in the order of the cases in serie: index s has to mean the
// same series in both.
const char* const kSeries[] = {"VL_RENDIME",  "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
                               "VL_MOLESTIA", "VL_CUSTAS", "QTDE_MESES"};

// Gives a reference into the item, so one helper both fills the values before saving and reads
// them after loading. An s outside 0 to 5 lands on the month count.
TMonetario& serie(TwkzRra& rra, int s, int mes) {
    TValoresRra& v = rra.Valores;
    switch (s) {
    case 0:
        return v.GetRendimento(mes);
    case 1:
        return v.GetImpostoRetido(mes);
    case 2:
        return v.GetDeducaoPO(mes);
    case 3:
        return v.GetDeducaoPA(mes);
    case 4:
        return v.GetMolestia(mes);
    case 5:
        return v.GetCustas(mes);
    default:
        return v.GetQtdeMeses(mes);
    }
}

// A distinct value per series and month, with all four decimals in use.
qint64 valorDe(int s, int mes) {
    // For s = 0 and mes = 1 this is 99999999999000 - 1111 + 7 = 99999999997896, that is
    // 9999999999.7896. Month counts stay small: month 12 gives 121234, that is 12.1234.
    return s == 6 ? 10000 * mes + 1234 : 99999999999000LL / (s + 1) - mes * 1111 + 7;
}

// An unsaved item with a beneficiary, a nature and 1.0000 of income in January. Type 2 also gets a
// process number; type 1 leaves it unset, which AdvogadoMolestiaEVazios later finds as null in the
// table.
std::unique_ptr<TwkzRra> novo(quint8 tipo, const QString& cpf, const QString& nome) {
    auto rra = TRraTipoFactory::CriaRraSemDeclaracao(tipo);
    rra->Beneficiario.AtribuiNi(cpf);
    rra->Beneficiario.Nome.SetTexto(nome);
    rra->Natureza.SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    if (tipo == 2)
        rra->Processo.SetTexto(QStringLiteral("12345678"));
    rra->Valores.GetRendimento(1).SetValor(10000);
    return rra;
}

using RraDAOTest = DeclaracaoFixture;

// Seven series by twelve months make the 84 values. They are loaded into a second object, so
// nothing left in the saved one can hide a column that was lost or swapped.
TEST_F(RraDAOTest, OitentaEQuatroValoresIdaEVolta) {
    auto rra = novo(1, QStringLiteral("52998224725"), QStringLiteral("MARIA DA SILVA"));
    for (int s = 0; s < 7; ++s)
        for (int mes = 1; mes <= 12; ++mes)
            serie(*rra, s, mes).SetValor(valorDe(s, mes));
    rra->InMolestia.SetTexto(QStringLiteral("S"));
    rra->DataLaudo.SetTexto(QStringLiteral("15/05/2012"));
    rra->Advogado.AtribuiNi(QStringLiteral("11222333000181"));
    rra->Advogado.Nome.SetTexto(QStringLiteral("ADVOCACIA EXEMPLO LTDA"));
    TwkzRraDAO dao;
    dao.IncluiAtualiza(*rra);
    ASSERT_GT(rra->GetId(), 0);
    // Saving clears the modified mark. The same is asked of the loaded item below, although
    // loading has just filled its values.
    EXPECT_FALSE(rra->Valores.GetModificado());

    auto lido = TRraTipoFactory::CriaRraSemDeclaracao(1);
    // Busca finds the row by the id of the object it is to fill, so the id is set first.
    lido->SetId(rra->GetId());
    ASSERT_TRUE(dao.Busca(*lido));
    for (int s = 0; s < 7; ++s)
        for (int mes = 1; mes <= 12; ++mes)
            EXPECT_EQ(serie(*lido, s, mes).GetValor(), valorDe(s, mes)) << kSeries[s] << " " << mes;
    // The number columns hold no check digits, as the SQL below shows, yet GetNi has to return the
    // full 11 or 14 digits.
    EXPECT_EQ(lido->Beneficiario.GetNi(), QStringLiteral("52998224725"));
    EXPECT_EQ(lido->Beneficiario.Nome.GetTexto(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(lido->Advogado.GetNi(), QStringLiteral("11222333000181"));
    EXPECT_EQ(lido->Advogado.Nome.GetTexto(), QStringLiteral("ADVOCACIA EXEMPLO LTDA"));
    EXPECT_EQ(lido->DataLaudo.GetTexto(), QStringLiteral("15/05/2012"));
    EXPECT_EQ(lido->InMolestia.GetTexto(), QStringLiteral("S"));
    EXPECT_EQ(lido->GetTipo(), 1);
    EXPECT_FALSE(lido->Valores.GetModificado());
    // The table holds the base number and the exact amounts.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NR_PF_PJ FROM RRA_ITEM")).toString(), QStringLiteral("529982247"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NR_ADVOGADO FROM RRA_ITEM")).toString(),
              QStringLiteral("112223330001"));
    // Scaling inside the SQL keeps the comparison between integers: 12.1234 becomes 121234.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CAST(QTDE_MESES_DEZ * 10000 AS BIGINT) FROM RRA_ITEM")).toLongLong(),
        valorDe(6, 12));
}

TEST_F(RraDAOTest, NovoSemIdDepoisAtualizadoPeloId) {
    auto rra = novo(2, QStringLiteral("52998224725"), QStringLiteral("JOSE SOUZA"));
    TwkzRraDAO dao;
    // Without an id this inserts; the second call finds the id set and updates the same row. A
    // second insert would show as two rows below.
    dao.IncluiAtualiza(*rra);
    const qint32 id = rra->GetId();
    ASSERT_GT(id, 0);
    rra->Natureza.SetTexto(QStringLiteral("DIFERENCAS SALARIAIS"));
    dao.IncluiAtualiza(*rra);
    EXPECT_EQ(rra->GetId(), id);
    const auto linhas = Linhas(QStringLiteral("SELECT RRA_ITEM_ID, NATUREZA, IN_TIPO_RRA FROM RRA_ITEM"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toInt(), id);
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("DIFERENCAS SALARIAIS"));
    EXPECT_EQ(linhas[0][2].toString(), QStringLiteral("2"));
}

TEST_F(RraDAOTest, AdvogadoMolestiaEVazios) {
    TwkzRraDAO dao;
    auto semAdvogado = novo(1, QStringLiteral("52998224725"), QStringLiteral("ANA LIMA"));
    semAdvogado->InMolestia.Limpa();
    dao.IncluiAtualiza(*semAdvogado);
    // value(0) gives an empty row if the query finds nothing, and the size check then stops the
    // test before a column is indexed.
    auto linha = Linhas(QStringLiteral("SELECT IN_PF_PJ_ADVOGADO, NR_ADVOGADO, IN_MOLESTIA, DATA_LAUDO, "
                                       "RRA_PROCESSO FROM RRA_ITEM"))
                     .value(0);
    ASSERT_EQ(linha.size(), 5);
    // Unset fields are not all stored alike: the lawyer and the process are null, the cleared
    // illness flag becomes N and the missing report date becomes 30/12/1899. A query on the last
    // two cannot test for null.
    EXPECT_FALSE(linha[0].isValid());
    EXPECT_FALSE(linha[1].isValid());
    EXPECT_EQ(linha[2].toString(), QStringLiteral("N"));
    EXPECT_EQ(linha[3].toString(), QStringLiteral("30/12/1899"));
    EXPECT_FALSE(linha[4].isValid());

    // A lawyer with the beneficiary's own number takes the beneficiary's name.
    auto mesmo = novo(2, QStringLiteral("11144477735"), QStringLiteral("PEDRO ALVES"));
    mesmo->Advogado.AtribuiNi(QStringLiteral("11144477735"));
    mesmo->Advogado.Nome.SetTexto(QStringLiteral("OUTRO NOME"));
    dao.IncluiAtualiza(*mesmo);
    // The save also corrects the object in memory, so the caller sees the name that goes with the
    // number.
    EXPECT_EQ(mesmo->Advogado.Nome.GetTexto(), QStringLiteral("PEDRO ALVES"));
    QString nome;
    dao.BuscaNomeBeneficiario(QStringLiteral("111444777"), 1, nome);
    EXPECT_EQ(nome, QStringLiteral("PEDRO ALVES"));
    // nome still holds PEDRO ALVES here, so the empty result shows that an unknown number clears
    // the output.
    dao.BuscaNomeBeneficiario(QStringLiteral("999999999"), 1, nome);
    EXPECT_TRUE(nome.isEmpty());
    // Without the lawyer it is not the same item.
    EXPECT_FALSE(dao.JaExiste(*novo(2, QStringLiteral("11144477735"), QStringLiteral("PEDRO ALVES"))));
    // The copy has the lawyer's number but not his name, and it still counts as the same item.
    auto copia = novo(2, QStringLiteral("11144477735"), QStringLiteral("PEDRO ALVES"));
    copia->Advogado.AtribuiNi(QStringLiteral("11144477735"));
    EXPECT_TRUE(dao.JaExiste(*copia));
    copia->SetId(mesmo->GetId()); // the item itself is not another one
    EXPECT_FALSE(dao.JaExiste(*copia));
}

TEST_F(RraDAOTest, NavegacaoPosicaoETotais) {
    TwkzRraDAO dao;
    EXPECT_EQ(dao.Total(1), 0);
    EXPECT_FALSE(dao.ExisteRra());
    auto vazio = TRraTipoFactory::CriaRraSemDeclaracao(1);
    vazio->SetId(99);
    EXPECT_FALSE(dao.Ultimo(*vazio));
    EXPECT_EQ(vazio->GetId(), 99); // left as it was

    QStringList cpfs;
    // The bases are not in ascending order, so the walk below shows the order of insertion: by
    // number, 111444777 would come first.
    for (const char* base : {"529982247", "111444777", "390533447"})
        cpfs.append(QString::fromLatin1(base) + TCpf::CalculaDigitosCpf(QString::fromLatin1(base)));
    QList<qint32> ids;
    for (const QString& cpf : cpfs) {
        auto rra = novo(1, cpf, QStringLiteral("FULANO DE TAL"));
        dao.IncluiAtualiza(*rra);
        ids.append(rra->GetId());
    }
    // The same beneficiary under the other type stays out of the type 1 total. It is also saved
    // last, yet Ultimo on a type 1 item has to stop at ids[2].
    auto justica = novo(2, cpfs[0], QStringLiteral("FULANO DE TAL"));
    dao.IncluiAtualiza(*justica);
    EXPECT_EQ(dao.Total(1), 3);
    EXPECT_EQ(dao.Total(*justica), 1);
    EXPECT_TRUE(dao.ExisteRra());

    auto rra = TRraTipoFactory::CriaRraSemDeclaracao(1);
    ASSERT_TRUE(dao.Primeiro(*rra));
    EXPECT_EQ(rra->GetId(), ids[0]);
    EXPECT_EQ(dao.Posicao(*rra), 1);
    ASSERT_TRUE(dao.Proximo(*rra));
    EXPECT_EQ(rra->GetId(), ids[1]);
    EXPECT_EQ(rra->Beneficiario.GetNi(), cpfs[1]);
    EXPECT_EQ(dao.Posicao(*rra), 2);
    ASSERT_TRUE(dao.Ultimo(*rra));
    EXPECT_EQ(rra->GetId(), ids[2]);
    EXPECT_EQ(dao.Posicao(*rra), 3);
    // A move past the end returns false and leaves the item in place, so Anterior then starts from
    // the last one.
    EXPECT_FALSE(dao.Proximo(*rra));
    EXPECT_EQ(rra->GetId(), ids[2]);
    ASSERT_TRUE(dao.Anterior(*rra));
    EXPECT_EQ(rra->GetId(), ids[1]);

    // A deletion is committed at once: another attachment no longer sees it.
    dao.Exclui(*rra);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM WHERE IN_TIPO_RRA = '1'")).toInt(), 2);
    EXPECT_EQ(dao.Total(1), 2);
}

TEST_F(RraDAOTest, RecusaAoCarregarVemDepoisDoItemInteiro) {
    TwkzRraDAO dao;
    auto rra = novo(1, QStringLiteral("52998224725"), QStringLiteral("MARIA DA SILVA"));
    rra->Valores.GetRendimento(6).SetValor(123456);
    dao.IncluiAtualiza(*rra);
    // Plain SQL puts in a nature that the model refuses, so the refusal comes up while loading.
    Executa({QStringLiteral("UPDATE RRA_ITEM SET NATUREZA = 'AAAA'")});
    auto lido = TRraTipoFactory::CriaRraSemDeclaracao(1);
    lido->SetId(rra->GetId());
    // Busca has to throw, but after filling the object: the refused nature and the June income are
    // both read below. Throwing at the first bad field could leave the rest of the item empty.
    try {
        dao.Busca(*lido);
        FAIL() << "natureza recusada sem exceção";
    } catch (const TErro& e) {
        EXPECT_EQ(e.Codigo(), 284);
    }
    EXPECT_EQ(lido->Natureza.GetTexto(), QStringLiteral("AAAA"));
    EXPECT_EQ(lido->Valores.GetRendimento(6).GetValor(), 123456);
}

} // namespace
} // namespace zorv::test
