/*
 * Exercises TColecaoZorv against two kinds of database: the catalogue, with a row per declaration,
 * and the file that each declaration has for itself. Most tests store a declaration with Inclui,
 * change or read the rows by plain SQL through the fixture's helpers, and then load the
 * declaration again through another collection with Localiza, so that what they compare has been
 * through the databases. TServicoBancos::EmUso() is shared by all collections: its failure flags
 * tell which side broke, and FechaBancos is called before a test alters the data behind its back.
 * Failures are looked for in three places: exceptions with a code and arguments, the declaration's
 * own error list, and the recorded messages.
 */
#include "support/ConexoesDeTeste.h"
#include "persistence/TColecaoZorv.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TResumo.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// The 2013 is a fixed part of the name and not the year of the declaration, which goes at the end.
// The number goes in with its check digits: 11222333000181 for 2012 gives
// ZORV2013112223330001812012.FDB.
QString arquivoDe(const QString& ni, const QString& ano = QStringLiteral("2012")) {
    return QStringLiteral("ZORV2013") + ni + ano + QStringLiteral(".FDB");
}

// Common ground of the plain and the parameterised tests below: reads of the catalogue that bypass
// TColecaoZorv, and a declaration with its header filled in.
class ColecaoZorv : public CatalogoFixture {
protected:
    // The column NR_PF_PJ holds the number without its two check digits, so callers pass the first
    // 12 digits of a CNPJ; the full 14 would find nothing. The result is the first matching row,
    // or an empty list when there is none, so a caller must rule that out before it indexes. The
    // year is not part of the search: with two years of one declarant, either row could come back.
    QVariantList linhaCatalogo(const QString& colunas, const QString& ni) {
        const auto l =
            linhas(catalogo(), QStringLiteral("SELECT %1 FROM ZORVS WHERE NR_PF_PJ = '%2'").arg(colunas, ni));
        return l.isEmpty() ? QVariantList() : l.first();
    }
    // Counts the rows of every declarant and year, so an expected 1 also proves that no second row
    // was added under another number.
    int linhasCatalogo() { return valor(catalogo(), QStringLiteral("SELECT COUNT(*) FROM ZORVS")).toInt(); }

    // Every field of the header that the catalogue keeps, set away from the defaults.
    TZorv& declaracaoCompleta() {
        TZorv& z = declaracao(kCnpj);
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(3));
        z.SetTipo(QStringLiteral("R"));
        z.SetSituacaoEspecial(1);
        z.SetQuantidadeVolumes(2);
        z.SetNumeroEstabelecimentos(5);
        z.SetAdministradoraFundos(1);
        z.SetDepositarioJudicial(1);
        z.SetPlanoSaude(1);
        z.SetServicoNotarial(1);
        z.SetCopa(1);
        z.Remessa = 1;
        z.LucrosDividendos = true;
        z.PagamentoTitularMicroempresa = true;
        z.SetSocioOstensivo(1);
        // The month is not set here: the reload test expects MesEvento to be 3, taken from this
        // date.
        z.SetDataEvento(QStringLiteral("15/03/2012"));
        z.TipoEvento = 1;
        z.GetNrRecibo().CarregaTexto(QStringLiteral("123456789012"));
        z.SetDataGera(QDateTime(QDate(2013, 2, 20), QTime(10, 30, 15)));
        // Another establishment of the same company. The catalogue keeps just its branch digits,
        // 0002, and the load has to rebuild the full number from them and the declarant's.
        z.GetEstabelecimentoResponsavel().AtribuiNi(kCnpjFilial);
        z.GetRespCnpj().AtribuiNi(kCpf);
        TResponsavel& r = z.GetResponsavel();
        // The databases keep 529982247, the nine digits without the check digits; the reload test
        // expects all eleven back.
        r.AtribuiNi(QStringLiteral("52998224725"));
        r.Nome.SetTexto(QStringLiteral("MARIA SOUZA"));
        r.Telefone.DDD.SetTexto(QStringLiteral("61"));
        r.Telefone.Numero.SetTexto(QStringLiteral("33334444"));
        r.Telefone.Ramal.SetTexto(QStringLiteral("12"));
        // The fax gets no area code of its own on purpose of the reload test, which expects it to
        // come back with the telephone's 61.
        r.Fax.Numero.SetTexto(QStringLiteral("33335555"));
        r.Email.SetTexto(QStringLiteral("maria@exemplo.com.br"));
        return z;
    }
};

// Inclui must leave three things behind: the catalogue row, the declaration's own file with its
// header row, and one summary row with zero totals. The inner block destroys the collection before
// any of them is read.
TEST_F(ColecaoZorv, InclusaoCriaLinhaArquivoEResumoZerado) {
    TZorv& z = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        // Checked before the insertion, since without an open catalogue none of the later results
        // would mean anything.
        ASSERT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
        zorvs.Inclui(z);
    }
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_TRUE(m_fins.isEmpty());
    // Inclui writes the new key into the caller's object; the same value must then be found in the
    // ZORV_DK column.
    EXPECT_FALSE(z.GetZorvDk().isEmpty());

    const QVariantList linha =
        linhaCatalogo(QStringLiteral("ZORV_DK, IN_PF_PJ, AN_RETENCA, NM_NM_EMPR, ARQUIVO"), kCnpj.left(12));
    // Stops the test here if there is no row, because the next lines index the list.
    ASSERT_FALSE(linha.isEmpty());
    EXPECT_EQ(linha[0].toString(), z.GetZorvDk());
    EXPECT_EQ(linha[1].toString(), "2");
    EXPECT_EQ(linha[2].toString(), "2012");
    EXPECT_EQ(linha[3].toString(), "EMPRESA DE TESTE LTDA");
    EXPECT_EQ(linha[4].toString(), arquivoDe(kCnpj));

    const QString arquivo = caminho(arquivoDe(kCnpj));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // The file's own header, and the declarant's totals: zero, marked as computed.
    EXPECT_EQ(valor(arquivo, QStringLiteral("SELECT NR_PF_PJ FROM ZORVS")).toString(), kCnpj.left(12));
    const auto resumos =
        linhas(arquivo, QStringLiteral("SELECT E_FONTE_DK, TOT_REND, TOT_IRRF, OK FROM RESUMOS"));
    ASSERT_EQ(resumos.size(), 1);
    EXPECT_EQ(resumos[0][0].toString(), "1");
    EXPECT_EQ(resumos[0][1].toDouble(), 0.0);
    EXPECT_EQ(resumos[0][2].toDouble(), 0.0);
    EXPECT_EQ(resumos[0][3].toInt(), 1);
    // No stray temporary copy of the template is left behind.
    EXPECT_EQ(QDir(m_dados).entryList(QDir::Files).size(), 3);
}

// One kind of declarant and the refusal it gets: error 46 for a CNPJ and 47 for a CPF. The
// arguments are the number in its punctuated form and the year, joined by a semicolon.
struct CasoRepetido {
    const char* nome;
    QString ni;
    quint16 codigo;
    QString args;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoRepetido& caso, std::ostream* os) {
    *os << caso.nome;
}

class InclusaoRepetida : public ColecaoZorv, public ::testing::WithParamInterface<CasoRepetido> {};

// The second insertion uses another call of declaracao for the same number and year, so the
// refusal has to come from what is stored, for either kind of number.
TEST_P(InclusaoRepetida, SegundaInclusaoRecusadaSemTocarNoArquivo) {
    const CasoRepetido& caso = GetParam();
    TColecaoZorv zorvs;
    zorvs.Inclui(declaracao(caso.ni));

    TZorv& outra = declaracao(caso.ni);
    try {
        zorvs.Inclui(outra);
        // Reached only when Inclui did not throw. FAIL returns from the test, so the counts below
        // are not checked in that case.
        FAIL() << "a segunda inclusão devia ser recusada";
    } catch (const EColecaoError& e) {
        EXPECT_EQ(e.Codigo(), caso.codigo);
        EXPECT_EQ(e.Args(), caso.args);
    }
    EXPECT_EQ(linhasCatalogo(), 1);
    // The existing file was not replaced by a fresh template copy.
    EXPECT_EQ(valor(caminho(arquivoDe(caso.ni)), QStringLiteral("SELECT COUNT(*) FROM ZORVS")).toInt(), 1);
}

// The lambda turns the field nome into the suffix of the test name, which GoogleTest requires to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Declarantes, InclusaoRepetida,
    ::testing::Values(CasoRepetido{"cnpj", kCnpj, 46, QStringLiteral("11.222.333/0001-81;2012")},
                      CasoRepetido{"cpf", kCpf, 47, QStringLiteral("123.456.789-09;2012")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Round trip of the whole header: one collection stores it, a second one loads it into a
// declaration that knows only the number and the year, and each field is compared with the value
// set in declaracaoCompleta. A new stored field needs a line in both places.
TEST_F(ColecaoZorv, GravaERecarregaCadaColuna) {
    TZorv& original = declaracaoCompleta();
    TColecaoZorv zorvs;
    zorvs.Inclui(original);
    ASSERT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());

    TZorv& z = declaracao(kCnpj);
    // declaracao already supplies the name that is expected below; cleared here, it can come only
    // from the load.
    z.GetContribuinte().Nome.SetTexto(QString());
    TColecaoZorv outra;
    ASSERT_TRUE(outra.Localiza(z));
    // GetItem(0) is evaluated only when the check fails, that is, when the list has an item to
    // show.
    EXPECT_TRUE(z.GetErros()->Vazia()) << z.GetErros()->GetItem(0).GetMensagem().toStdString();

    EXPECT_EQ(z.GetZorvDk(), original.GetZorvDk());
    EXPECT_EQ(z.Arquivo, arquivoDe(kCnpj));
    EXPECT_EQ(z.GetContribuinte().GetNi(), kCnpj);
    EXPECT_EQ(z.GetContribuinte().Nome.GetTexto(), "EMPRESA DE TESTE LTDA");
    EXPECT_EQ(z.GetAnoCalendario(), "2012");
    EXPECT_EQ(z.GetCodigoNatureza(), 3);
    EXPECT_EQ(z.GetTipo(), "R");
    EXPECT_EQ(z.GetSituacaoEspecial(), 1);
    EXPECT_EQ(z.GetQuantidadeVolumes(), 2);
    EXPECT_EQ(z.GetNumeroEstabelecimentos(), 5);
    EXPECT_EQ(z.GetAdministradoraFundos(), 1);
    EXPECT_EQ(z.GetDepositarioJudicial(), 1);
    EXPECT_EQ(z.GetPlanoSaude(), 1);
    EXPECT_EQ(z.GetServicoNotarial(), 1);
    EXPECT_EQ(z.GetCopa(), 1);
    EXPECT_EQ(z.Remessa, 1);
    EXPECT_TRUE(z.LucrosDividendos);
    EXPECT_TRUE(z.PagamentoTitularMicroempresa);
    EXPECT_EQ(z.GetSocioOstensivo(), 1);
    EXPECT_EQ(z.GetDataEvento(), "15/03/2012");
    EXPECT_EQ(z.MesEvento, 3);
    EXPECT_EQ(z.TipoEvento, 1);
    EXPECT_EQ(z.GetNrRecibo().GetTexto(), "123456789012");
    EXPECT_EQ(z.GetDataGera(), QDateTime(QDate(2013, 2, 20), QTime(10, 30, 15)));
    EXPECT_EQ(z.GetEstabelecimentoResponsavel().GetNi(), kCnpjFilial);
    EXPECT_EQ(z.GetRespCnpj().GetNi(), kCpf);
    const TResponsavel& r = z.GetResponsavel();
    EXPECT_EQ(r.GetNi(), "52998224725");
    EXPECT_EQ(r.Nome.GetTexto(), "MARIA SOUZA");
    EXPECT_EQ(r.Telefone.DDD.GetTexto(), "61");
    EXPECT_EQ(r.Telefone.Numero.GetTexto(), "33334444");
    EXPECT_EQ(r.Telefone.Ramal.GetTexto(), "12");
    // Only the telephone was given an area code; the fax takes it over.
    EXPECT_EQ(r.Fax.DDD.GetTexto(), "61");
    EXPECT_EQ(r.Fax.Numero.GetTexto(), "33335555");
    EXPECT_EQ(r.Email.GetTexto(), "maria@exemplo.com.br");

    // The catalogue's own copies: SCP follows the partner flag, the branch is kept apart.
    const QVariantList linha = linhaCatalogo(
        QStringLiteral("SCP, NR_EST_RESP, RESP_NO_CNPJ, RESP_PF, IN_NATUREZADECLAR, IN_ENCERRA"),
        kCnpj.left(12));
    // T comes from the partner flag 1, 0002 from digits 9 to 12 of the branch's CNPJ, and the two
    // people appear as nine digits without check digits. The last two values are the nature code 3
    // and the special situation 1.
    EXPECT_EQ(linha, (QVariantList{"T", "0002", "123456789", "529982247", "3", "1"}));
    // The declaration file got the identified responsible person.
    EXPECT_EQ(valor(caminho(arquivoDe(kCnpj)), QStringLiteral("SELECT RESP_PF FROM ZORVS")).toString(),
              "529982247");
    // The work declaration holds a copy of what was loaded.
    EXPECT_EQ(outra.DeclaracaoTrabalho().GetZorvDk(), z.GetZorvDk());
    EXPECT_EQ(outra.DeclaracaoTrabalho().GetContribuinte().GetNi(), kCnpj);
}

// Blanks the columns in the catalogue after a full insertion, so every default seen afterwards is
// the load's doing and not a value that was never set. It mixes NULL, empty text and odd text
// because they need not lead to the same result.
TEST_F(ColecaoZorv, ValoresAusentesNoCatalogoCarregamComoPadrao) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracaoCompleta());
    }
    // The shared connections are closed before the direct update, so the Localiza further down
    // opens the databases anew and reads the altered row.
    TServicoBancos::EmUso().FechaBancos();
    executa(catalogo(),
            QStringLiteral("UPDATE ZORVS SET IN_ADM_FC = NULL, IN_ADVOGADO = NULL, IN_PLANOSAUDE = NULL, "
                           "IN_SERVICONOTARIAL = NULL, IN_COPA = NULL, IN_RETIFIC = '', IN_REMESSA = 'X', "
                           "IN_LUCDIV = NULL, IN_PAGTITMIC = 'N', IN_OSTENSIVO = NULL, TIPO_EVENTO = NULL, "
                           "NR_DISQUETES = NULL, NR_ESTABES = NULL, NR_EST_RESP = '0000', IN_ENCERRA = NULL, "
                           "DATA_EVENTO = NULL, RESP_PF = ''"));
    // Nor does the declaration file keep a person of its own.
    executa(caminho(arquivoDe(kCnpj)), QStringLiteral("UPDATE ZORVS SET RESP_PF = NULL"));
    TZorv& z = declaracao(kCnpj);
    // Set beforehand so that the load has something to clear: leaving the field alone when RESP_PF
    // is empty would keep the person of an earlier declaration.
    z.GetResponsavel().AtribuiNi(QStringLiteral("52998224725"));
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    EXPECT_EQ(z.GetAdministradoraFundos(), 0);
    EXPECT_EQ(z.GetDepositarioJudicial(), 0);
    EXPECT_EQ(z.GetPlanoSaude(), 0);
    EXPECT_EQ(z.GetServicoNotarial(), 0);
    EXPECT_EQ(z.GetCopa(), 0);
    EXPECT_EQ(z.GetTipo(), "O");
    EXPECT_EQ(z.Remessa, 1) << "qualquer texto diferente de N marca a remessa";
    EXPECT_FALSE(z.LucrosDividendos);
    EXPECT_FALSE(z.PagamentoTitularMicroempresa);
    EXPECT_EQ(z.GetSocioOstensivo(), 0);
    EXPECT_EQ(z.TipoEvento, 0);
    EXPECT_EQ(z.GetQuantidadeVolumes(), 0);
    EXPECT_EQ(z.GetNumeroEstabelecimentos(), 0);
    EXPECT_EQ(z.GetSituacaoEspecial(), 0);
    // Without an event date there is no month to derive, and the field takes the constant for that
    // instead of keeping an older month.
    EXPECT_EQ(z.MesEvento, TZorv::SemMesEvento);
    EXPECT_EQ(z.GetEstabelecimentoResponsavel().GetNi(), kCnpj) << "filial 0000: o próprio declarante";
    EXPECT_TRUE(z.GetResponsavel().GetNi().isEmpty()) << "sem RESP_PF o responsável é limpo";
}

// A bad value in the row is no reason to refuse it: Localiza still answers true, and the problem
// goes to the declaration's error list as code 25. Here the column holds '0', unlike the NULL of
// the previous test, which loads as 0.
TEST_F(ColecaoZorv, SituacaoEspecialInvalidaVaiParaAListaSemInterromperACarga) {
    {
        TZorv& nova = declaracao(kCnpj, QStringLiteral("2013"));
        nova.GetRespCnpj().AtribuiNi(kCpf);
        TColecaoZorv zorvs;
        zorvs.Inclui(nova);
    }
    TServicoBancos::EmUso().FechaBancos();
    executa(catalogo(), QStringLiteral("UPDATE ZORVS SET IN_ENCERRA = '0', NR_RECIBO = '999'"));
    TZorv& z = declaracao(kCnpj, QStringLiteral("2013"));
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    QList<int> codigos;
    for (std::size_t i = 0; i < z.GetErros()->Quantidade(); ++i)
        codigos.append(z.GetErros()->GetItem(i).Codigo());
    // Compares the complete list, so a second error or a repeated 25 would fail as well.
    EXPECT_EQ(codigos, QList<int>{25});
    // The rest of the row was still loaded.
    EXPECT_EQ(z.GetNrRecibo().GetTexto(), "999");
}

// The file to open is derived from the number and the year; the ARQUIVO column is only copied into
// the object. The two are made to disagree here to tell which one is followed.
TEST_F(ColecaoZorv, LocalizaAbreOArquivoDoNumeroEAnoMesmoComOutroArquivo) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracao(kCnpj));
    }
    TServicoBancos::EmUso().FechaBancos();
    executa(catalogo(), QStringLiteral("UPDATE ZORVS SET ARQUIVO = 'ZORV2013999999999999992012.FDB'"));
    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    EXPECT_EQ(z.Arquivo, "ZORV2013999999999999992012.FDB");
    // Must not be null, since the next check dereferences it.
    ASSERT_NE(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), nullptr);
    EXPECT_EQ(QFileInfo(::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName()).fileName(),
              arquivoDe(kCnpj));
}

// The catalogue row alone decides the answer of Localiza, so callers must also look at
// FalhaDeclaracao before they use the declaration's data. Opening must not create the file either,
// as an empty copy would hide the loss.
TEST_F(ColecaoZorv, LocalizaDeArquivoAusenteAvisaENaoCriaCopiaVazia) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracao(kCnpj));
    }
    TServicoBancos::EmUso().FechaBancos();
    // Possible only after FechaBancos: some platforms refuse to remove a file that is still open.
    ASSERT_TRUE(QFile::remove(caminho(arquivoDe(kCnpj))));
    // Starts the recording afresh, so the single message counted below belongs to the Localiza
    // that follows.
    hooks().reset();

    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    EXPECT_TRUE(zorvs.Localiza(z)) << "a declaração consta do catálogo";
    EXPECT_TRUE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_FALSE(QFileInfo::exists(caminho(arquivoDe(kCnpj))));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].contains(arquivoDe(kCnpj)));
    EXPECT_TRUE(m_fins.isEmpty());
}

// Existe answers for the number and year together, but it has a side effect: a row of the same
// declarant in another year, here 2011, is enough to fill in the name.
TEST_F(ColecaoZorv, ExistePorOutroAnoPreencheONomeMasRespondeFalso) {
    TColecaoZorv zorvs;
    zorvs.Inclui(declaracao(kCnpj, QStringLiteral("2011")));
    TZorv& z = declaracao(kCnpj);
    z.GetContribuinte().Nome.SetTexto(QString());
    EXPECT_FALSE(zorvs.Existe(z));
    EXPECT_EQ(z.GetContribuinte().Nome.GetTexto(), "EMPRESA DE TESTE LTDA");
}

// The rows go in out of order. The expected listing puts the CPF first, although 123 sorts after
// 112 as text, and then the two years of the CNPJ in ascending order.
TEST_F(ColecaoZorv, ListagemVisitaCadaLinhaUmaVezEmOrdem) {
    TColecaoZorv zorvs;
    zorvs.Inclui(declaracao(kCnpj, QStringLiteral("2012")));
    zorvs.Inclui(declaracao(kCpf, QStringLiteral("2012")));
    zorvs.Inclui(declaracao(kCnpj, QStringLiteral("2011")));
    EXPECT_EQ(zorvs.Quantidade(), 3);

    QStringList vistas;
    TZorv& z = declaracao(kCnpj);
    // Primeiro and Proximo load the current row into this one object, so the loop has to take what
    // it needs before it moves on.
    zorvs.Primeiro(&z);
    // The guard ends the loop after ten rounds should NoFim never become true; the comparison of
    // the list then fails instead of the test hanging.
    for (int guarda = 0; !zorvs.NoFim() && guarda < 10; ++guarda) {
        vistas.append(z.GetContribuinte().GetNi() + u'/' + z.GetAnoCalendario());
        zorvs.Proximo(&z);
    }
    EXPECT_EQ(vistas, (QStringList{kCpf + "/2012", kCnpj + "/2011", kCnpj + "/2012"}));
}

// The setter throws on an empty year, and the declaration is used afterwards all the same.
// GravaDeclaracao must then return without an exception and leave neither a row nor a file.
TEST_F(ColecaoZorv, GravarComAnoVazioNaoEscreveNada) {
    TZorv& z = declaracao(kCnpj);
    EXPECT_THROW(z.SetAnoCalendario(QString()), EZorvError);
    TColecaoZorv zorvs;
    zorvs.GravaDeclaracao(z);
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_FALSE(QFileInfo::exists(caminho(arquivoDe(kCnpj))));
}

// The number is part of the file name, so storing a changed number has to rename the file, update
// the header inside it and update the catalogue row. A total is stored first to prove that the
// data moved along and the file was not made again from the template.
TEST_F(ColecaoZorv, MudancaDeNumeroRenomeiaOArquivoComSeusDados) {
    {
        TColecaoZorv zorvs;
        TZorv& nova = declaracao(kCnpj);
        zorvs.Inclui(nova);
        // The value carries four implied decimal places: 12345678 is stored as 1234.5678, the text
        // expected further down.
        nova.GetResumo()->Rendimento.SetValor(12345678);
        nova.GetResumos()->GravaResumo(*nova.GetResumo());
    }
    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    // Changed only after Localiza, so the collection has the old number and file to start from
    // when it stores the new one.
    z.GetContribuinte().AtribuiNi(kCnpjFilial);
    zorvs.GravaDeclaracao(z);
    // Releases the declaration's own collections before the databases are closed and the renamed
    // file is read directly.
    z.LiberaColecoes();

    EXPECT_FALSE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(z.Arquivo, arquivoDe(kCnpjFilial));
    EXPECT_EQ(z.ArquivoAnterior, arquivoDe(kCnpj));
    EXPECT_FALSE(z.ArquivoAlterado) << "nada resta para a janela principal refazer";
    EXPECT_FALSE(QFileInfo::exists(caminho(arquivoDe(kCnpj))));
    const QString novo = caminho(arquivoDe(kCnpjFilial));
    ASSERT_TRUE(QFileInfo::exists(novo));
    TServicoBancos::EmUso().FechaBancos();
    // The same file, with its data, under the new name and with the new number.
    EXPECT_EQ(valor(novo, QStringLiteral("SELECT NR_PF_PJ FROM ZORVS")).toString(), kCnpjFilial.left(12));
    EXPECT_EQ(valor(novo, QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = '1'")).toString(),
              "1234.5678");
    // One row in all: the existing one was changed, with no second one added for the new number.
    EXPECT_EQ(linhasCatalogo(), 1);
    EXPECT_EQ(linhaCatalogo(QStringLiteral("ARQUIVO"), kCnpjFilial.left(12)),
              QVariantList{arquivoDe(kCnpjFilial)});
}

// When the target name is taken, the whole change is undone: the old file, the object's file name
// and the catalogue row stay as they were, and the user gets one message. The failure is told by
// FalhaDeclaracao and not by an exception, so the caller has to ask for it.
TEST_F(ColecaoZorv, RenomearSobreArquivoExistenteERecusadoEDesfeito) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracao(kCnpj));
    }
    // A stray file already carries the new name: it is not overwritten.
    ASSERT_TRUE(QFile::copy(caminho(TServicoBancos::NomeModelo()), caminho(arquivoDe(kCnpjFilial))));
    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    hooks().reset();
    z.GetContribuinte().AtribuiNi(kCnpjFilial);
    zorvs.GravaDeclaracao(z);

    EXPECT_TRUE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(caminho(arquivoDe(kCnpj))));
    EXPECT_EQ(z.Arquivo, arquivoDe(kCnpj));
    TServicoBancos::EmUso().FechaBancos();
    // The stray file is a copy of the template, without a header row; a count of 1 would mean that
    // the declaration had been written over it.
    EXPECT_EQ(valor(caminho(arquivoDe(kCnpjFilial)), QStringLiteral("SELECT COUNT(*) FROM ZORVS")).toInt(),
              0);
    // The catalogue kept the row it had.
    EXPECT_EQ(linhaCatalogo(QStringLiteral("ARQUIVO"), kCnpj.left(12)), QVariantList{arquivoDe(kCnpj)});
    EXPECT_EQ(linhasCatalogo(), 1);
}

// Exclui runs on a declaration that Localiza has just opened, so the collection has to let go of
// the file before it can remove it.
TEST_F(ColecaoZorv, ExclusaoApagaLinhaEArquivo) {
    TColecaoZorv zorvs;
    TZorv& z = declaracao(kCnpj);
    zorvs.Inclui(z);
    ASSERT_TRUE(zorvs.Localiza(z));
    zorvs.Exclui(z);
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_FALSE(QFileInfo::exists(caminho(arquivoDe(kCnpj))));
    EXPECT_FALSE(zorvs.Existe(declaracao(kCnpj)));
}

// A file that is already gone does not stop the deletion, otherwise its catalogue row could never
// be removed.
TEST_F(ColecaoZorv, ExclusaoSemArquivoApagaALinha) {
    TColecaoZorv zorvs;
    TZorv& z = declaracao(kCnpj);
    zorvs.Inclui(z);
    ASSERT_TRUE(zorvs.Localiza(z));
    ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->disconnect();
    ASSERT_TRUE(QFile::remove(caminho(arquivoDe(kCnpj))));
    zorvs.Exclui(z);
    EXPECT_EQ(linhasCatalogo(), 0);
}

// If the file stays, so must the row, or the declaration would vanish from the listing with its
// data still on disk. Unlike the refused insertion, the error's argument is the number alone,
// without the year.
TEST_F(ColecaoZorv, ArquivoQueNaoPodeSerApagadoLevanta98EMantemALinha) {
    TColecaoZorv zorvs;
    TZorv& z = declaracao(kCnpj);
    zorvs.Inclui(z);
    ASSERT_TRUE(zorvs.Localiza(z));
    ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->disconnect();
    // A directory in the file's place cannot be removed as a file.
    ASSERT_TRUE(QFile::remove(caminho(arquivoDe(kCnpj))));
    // Takes the exact name of the file, so the path exists but the removal fails.
    ASSERT_TRUE(QDir(m_dados).mkdir(arquivoDe(kCnpj)));
    try {
        zorvs.Exclui(z);
        FAIL() << "a exclusão devia falhar";
    } catch (const EColecaoError& e) {
        EXPECT_EQ(e.Codigo(), 98);
        EXPECT_EQ(e.Args(), "11.222.333/0001-81");
    }
    // Closes the connections first, so the count reads what was really committed and not a
    // deletion still pending.
    TServicoBancos::EmUso().FechaBancos();
    EXPECT_EQ(linhasCatalogo(), 1);
    EXPECT_TRUE(m_fins.isEmpty());
}

// Only the declaration's connection is cut, so the start of the transaction fails on that side
// while the catalogue remains usable. The two flags must tell these cases apart.
TEST_F(ColecaoZorv, FalhaAoIniciarTransacaoAvisaSemEncerrar) {
    TColecaoZorv zorvs;
    TZorv& z = declaracao(kCnpj);
    zorvs.Inclui(z);
    ASSERT_TRUE(zorvs.Localiza(z));
    z.LiberaColecoes();
    ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->disconnect();
    hooks().reset();
    zorvs.IniciaTransacao();
    EXPECT_TRUE(TServicoBancos::EmUso().FalhaDeclaracao());
    EXPECT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
    ASSERT_EQ(mensagens().size(), 1);
    // The message has its placeholder filled in, so just the part of the template before the first
    // %s can be compared.
    EXPECT_TRUE(mensagens()[0].startsWith(
        TErro::TextoMensagem(Msg::NaoFoiPossivelIniciarTransacao).section(QStringLiteral("%s"), 0, 0)));
    EXPECT_TRUE(m_fins.isEmpty());
}

// A question put to the same two stored establishments: who asks, for which year, and the expected
// answer.
struct CasoEstabelecimento {
    const char* nome;
    QString ni;
    QString ano;
    bool esperado;
};
void PrintTo(const CasoEstabelecimento& caso, std::ostream* os) {
    *os << caso.nome;
}

class OutraNatureza : public ColecaoZorv, public ::testing::WithParamInterface<CasoEstabelecimento> {};

// The head office has nature 3 and the branch nature 1. Asked for the branch, the method finds the
// head office with 3 and answers true; asked for the head office, it finds only the branch with 1,
// which does not count.
TEST_P(OutraNatureza, SoOutroEstabelecimentoDeNaturezaDiferenteDeUmEDoisConta) {
    TColecaoZorv zorvs;
    TZorv& matriz = declaracao(kCnpj);
    matriz.SetNatureza(matriz.GetNaturezas().BuscaPorCodigo(3));
    zorvs.Inclui(matriz);
    TZorv& filial = declaracao(kCnpjFilial);
    filial.SetNatureza(filial.GetNaturezas().BuscaPorCodigo(1));
    zorvs.Inclui(filial);
    EXPECT_EQ(zorvs.ExisteEstabelecimentoOutraNatureza(GetParam().ni.left(12), GetParam().ano),
              GetParam().esperado);
}

// The wildcard case guards the search text. Taken as a LIKE pattern, 1122%333 would match the
// company 11222333 and, with branch 0002, find the head office; the percent sign has to be taken
// literally.
INSTANTIATE_TEST_SUITE_P(
    Casos, OutraNatureza,
    ::testing::Values(CasoEstabelecimento{"filial_ve_matriz_natureza_3", kCnpjFilial, "2012", true},
                      CasoEstabelecimento{"matriz_ve_filial_natureza_1", kCnpj, "2012", false},
                      CasoEstabelecimento{"outro_ano", kCnpjFilial, "2011", false},
                      CasoEstabelecimento{"curinga_nao_casa", QStringLiteral("1122%3330002"), "2012", false}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace

namespace {

// Each database has one flag that the other lacks. SincronizaIndicadores must join them, so that a
// flag set on either side ends up set in the object, in the catalogue and in the file.
TEST_F(ColecaoZorv, IndicadoresSeguemOLadoQueOsMarcou) {
    TZorv& nova = declaracao(kCnpj);
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(nova);
    }
    TServicoBancos::EmUso().FechaBancos();
    // The catalogue knows of the funds, the declaration file of the health plans.
    executa(catalogo(), QStringLiteral("UPDATE ZORVS SET IN_ADM_FC = 1"));
    executa(caminho(arquivoDe(kCnpj)), QStringLiteral("UPDATE ZORVS SET IN_PLANOSAUDE = 1"));

    TZorv& z = declaracao(kCnpj);
    TColecaoZorv zorvs;
    ASSERT_TRUE(zorvs.Localiza(z));
    // Localiza takes this flag from the catalogue, where it is still 0; the 1 in the file shows up
    // only after the synchronisation.
    ASSERT_EQ(z.GetPlanoSaude(), 0);
    zorvs.SincronizaIndicadores(z);
    EXPECT_EQ(z.GetAdministradoraFundos(), 1);
    EXPECT_EQ(z.GetPlanoSaude(), 1);
    EXPECT_EQ(z.GetServicoNotarial(), 0) << "só um declarante pessoa física ganha o serviço notarial";
    z.LiberaColecoes();
    TServicoBancos::EmUso().FechaBancos();
    EXPECT_EQ(linhaCatalogo(QStringLiteral("IN_ADM_FC, IN_PLANOSAUDE"), kCnpj.left(12)),
              (QVariantList{"1", "1"}));
    EXPECT_EQ(linhas(caminho(arquivoDe(kCnpj)), QStringLiteral("SELECT IN_ADM_FC, IN_PLANOSAUDE FROM ZORVS")),
              (QList<QVariantList>{{"1", "1"}}));

    // A declaration without a number has no row or file to match, and this is reported by an
    // exception instead of being passed over.
    TZorv semNumero;
    EXPECT_THROW(zorvs.SincronizaIndicadores(semNumero), std::runtime_error);
}

// Establishments belong together by the first eight digits of the CNPJ, 11222333 here. Only the
// head office is stored; the branch just asks, which is why the same questions put for the head
// office find nobody else.
TEST_F(ColecaoZorv, OutroEstabelecimentoDaMesmaEmpresa) {
    TColecaoZorv zorvs;
    TZorv& matriz = declaracao(kCnpj);
    matriz.SetNatureza(matriz.GetNaturezas().BuscaPorCodigo(0));
    matriz.SetPlanoSaude(1);
    matriz.Remessa = 1;
    zorvs.Inclui(matriz);

    TZorv& filial = declaracao(kCnpjFilial);
    filial.GetContribuinte().Nome.SetTexto(QString());
    EXPECT_TRUE(zorvs.OutroEstabelecimentoNaturezaZero(filial));
    EXPECT_TRUE(zorvs.NaturezaDivergenteEstabelecimento(filial));
    // A marker text: the method writes to the argument only when it finds another establishment,
    // so callers must give it a value beforehand.
    QString ni = QStringLiteral("inalterado");
    zorvs.NiOutroEstabelecimento(filial, ni);
    EXPECT_EQ(ni, kCnpj.left(12));
    // Besides answering, this overwrites the name, the nature and the flags of the declaration
    // passed in with those of the stored establishment.
    ASSERT_TRUE(zorvs.CopiaDadosOutroEstabelecimento(filial));
    EXPECT_EQ(filial.GetContribuinte().Nome.GetTexto(), "EMPRESA DE TESTE LTDA");
    EXPECT_EQ(filial.GetCodigoNatureza(), 0);
    EXPECT_EQ(filial.GetPlanoSaude(), 1);
    EXPECT_EQ(filial.Remessa, 1);

    // The establishment itself, or a year before 2005, is no other establishment.
    ni = QStringLiteral("inalterado");
    zorvs.NiOutroEstabelecimento(matriz, ni);
    EXPECT_EQ(ni, "inalterado");
    EXPECT_FALSE(zorvs.OutroEstabelecimentoNaturezaZero(matriz));
    EXPECT_FALSE(zorvs.CopiaDadosOutroEstabelecimento(matriz));
    EXPECT_FALSE(zorvs.NaturezaDivergenteEstabelecimento(declaracao(kCnpjFilial, QStringLiteral("2004"))));
    EXPECT_FALSE(zorvs.DeclaranteEhFundo(matriz));
}

// Deleting the row leaves a declaration file that the catalogue does not know. GravaNoCatalogo
// registers it again and gives the object a key, without the refusal or the new file that Inclui
// would bring.
TEST_F(ColecaoZorv, RegistroDeArquivoExistenteEStatus) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracao(kCnpj));
    }
    TServicoBancos::EmUso().FechaBancos();
    executa(catalogo(), QStringLiteral("DELETE FROM ZORVS"));
    TZorv& z = declaracao(kCnpj);
    // Set by hand because no load took place; this is the name expected in the ARQUIVO column.
    z.Arquivo = arquivoDe(kCnpj);
    TColecaoZorv zorvs;
    zorvs.GravaNoCatalogo(z);
    EXPECT_FALSE(z.GetZorvDk().isEmpty());
    zorvs.AtualizaStatus(z, 1);
    EXPECT_EQ(linhaCatalogo(QStringLiteral("ZORV_DK, ARQUIVO, IN_STATUS"), kCnpj.left(12)),
              (QVariantList{z.GetZorvDk(), arquivoDe(kCnpj), "1"}));
    EXPECT_TRUE(zorvs.Existe(declaracao(kCnpj)));
}

// The write for delivery: its status and date in the declaration's file and
// in the catalogue at once. Should the catalogue miss a later date than its
// own (the program stopped between the two), the opening takes the file's,
// which the next store carries to the catalogue; an earlier one changes nothing.
TEST_F(ColecaoZorv, GravacaoRegistraSituacaoEDataNosDoisBancos) {
    {
        TColecaoZorv zorvs;
        zorvs.Inclui(declaracao(kCnpj));
    }
    TServicoBancos::EmUso().FechaBancos();
    const QString arquivo = QDir(m_dados).filePath(arquivoDe(kCnpj));
    const QDateTime gravada(QDate(2013, 3, 1), QTime(10, 20, 30));
    {
        TColecaoZorv zorvs;
        TZorv& z = declaracao(kCnpj);
        ASSERT_TRUE(zorvs.Localiza(z));
        z.AtribuiDataGeracao(gravada);
        zorvs.RegistraGravacao(z, 1);
    }
    TServicoBancos::EmUso().FechaBancos();
    const QString colunas = QStringLiteral("IN_STATUS, DATA_GERA");
    // value(0) gives an empty row when nothing was found, so a missing header fails the
    // comparisons below instead of indexing out of range.
    const auto noArquivo = linhas(arquivo, QStringLiteral("SELECT IN_STATUS, DATA_GERA FROM ZORVS")).value(0);
    EXPECT_EQ(linhaCatalogo(colunas, kCnpj.left(12)), noArquivo);
    EXPECT_EQ(noArquivo.value(0).toInt(), 1);
    // Compares only up to the seconds, leaving room for a fraction after them in the database's
    // text.
    EXPECT_TRUE(noArquivo.value(1).toString().startsWith(QStringLiteral("01/03/2013 10:20:30")))
        << noArquivo.value(1).toString().toStdString();

    // The catalogue's date is written as an SQL literal, with its own quotes, because NULL must go
    // into the statement without any.
    struct Caso {
        const char* nome;
        QString catalogo; // DATA_GERA left in the catalogue
        QDateTime esperada;
    } const casos[] = {
        {"catálogo sem a data", QStringLiteral("NULL"), gravada},
        {"catálogo com data mais nova", QStringLiteral("'2013-04-01 08:00:00'"),
         QDateTime(QDate(2013, 4, 1), QTime(8, 0))},
    };
    // The cases share one row and run in order; each sets the catalogue's date again, so what the
    // previous Grava stored there does not matter.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(catalogo(), QStringLiteral("UPDATE ZORVS SET DATA_GERA = %1").arg(caso.catalogo));
        // Makes the next collection open the databases anew and compare the file's date with the
        // one just put in the catalogue.
        TServicoBancos::EmUso().FechaBancos();
        TColecaoZorv zorvs;
        TZorv& z = declaracao(kCnpj);
        ASSERT_TRUE(zorvs.Localiza(z));
        EXPECT_EQ(z.GetDataGera(), caso.esperada);
        zorvs.Grava(z);
        EXPECT_TRUE(linhaCatalogo(QStringLiteral("DATA_GERA"), kCnpj.left(12))
                        .value(0)
                        .toString()
                        .startsWith(caso.esperada.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

// A collection kept open sees what another one committed to the catalogue since
// it first read it: a new row and a removed one.
TEST_F(ColecaoZorv, ColecaoAbertaVeLinhasGravadasPorOutra) {
    TColecaoZorv aberta;
    TZorv& procurada = declaracao(kCnpj);
    // Needed for its reading, not just its answer: the open collection has now seen an empty
    // catalogue, so the row found later cannot come from a first read.
    ASSERT_FALSE(aberta.Existe(procurada));
    EXPECT_EQ(aberta.Quantidade(), 0);

    TZorv& nova = declaracao(kCnpj);
    {
        TColecaoZorv outra;
        outra.Inclui(nova);
    }
    TZorv& vista = declaracao(kCnpj);
    EXPECT_TRUE(aberta.Existe(vista));
    // Goes beyond Existe: the open collection can also load the new row, with the key that the
    // other collection gave it.
    ASSERT_TRUE(aberta.Localiza(vista));
    EXPECT_EQ(vista.GetZorvDk(), nova.GetZorvDk());
    EXPECT_EQ(aberta.Quantidade(), 1);

    {
        TColecaoZorv outra;
        outra.AtualizaStatus(nova, 1);
        outra.Exclui(nova);
    }
    // The row was seen a moment ago through this same collection, so an answer kept from then
    // would still be true.
    EXPECT_FALSE(aberta.Existe(declaracao(kCnpj)));
    EXPECT_EQ(aberta.Quantidade(), 0);
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
