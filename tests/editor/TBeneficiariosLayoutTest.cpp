/*
 * Checks the rules that decide what the beneficiaries frame shows and where it goes next, without
 * a database or a window. The helpers codigo, Declarante and calcula build a retention code, a
 * declarant and the screen state, which TBeneficiariosLayout::Calcula turns into a layout. Other
 * tests cover the table that sets up the declarant, funds and courts frames, the section numbers
 * each one uses, the title of the tax column and the first empty field. Nearly all are tables of
 * cases, so a new rule is usually one more row.
 */
#include "editor/TRegrasBeneficiarios.h"
#include "editor/TBeneficiariosInstancia.h"
#include "editor/TBeneficiariosLayout.h"

#include <gtest/gtest.h>

#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"

namespace zorv {
namespace {

// CODRET rows of 2012 as the catalogue seeds them (RENDIMENTOS_ISENTOS and
// DEDUCAO decide the flags).
TCodigoRetencao codigo(const char* cod, quint8 natureza = 0) {
    // Values are kept as the database holds them: semicolon lists, and T or F for flags. The
    // deduction list reads 1 for PO, 2 for PP, 3 for DP and 4 for PA, as the first layout test
    // shows.
    struct Linha {
        const char* cod;
        const char* pfpj;
        const char* deducao;
        const char* subjudice;
        const char* isentos;
        const char* decimo;
    };
    static const Linha linhas[] = {
        {"0561", "F", "1;2;3;4", "T", "1;2;3;4;5;6;7;8;A;B", "T"},
        {"0588", "F", "1;2;3;4", "T", "1;2;5;6;7;8;A;B", "F"},
        {"1708", "J", "0", "F", "", "F"},
        {"3208", "F", "3;4", "T", "5", "F"},
        {"3746", "J", "0", "F", "", "F"},
        {"5936", "A", "1;3;4", "T", "3;5;6", "T"},
    };
    TCodigoRetencao c;
    for (const Linha& l : linhas) {
        if (qstrcmp(l.cod, cod) != 0)
            continue;
        TCodigoRetencao::Linha row;
        row.Ano = QStringLiteral("2012");
        row.Anexo = QStringLiteral("0");
        row.CodRetencao = QString::fromLatin1(l.cod);
        row.PfPjAmbos = QString::fromLatin1(l.pfpj);
        row.Deducao = QString::fromLatin1(l.deducao);
        row.SubJudice = QString::fromLatin1(l.subjudice);
        row.RendimentosIsentos = QString::fromLatin1(l.isentos);
        row.DecimoTerceiro = QString::fromLatin1(l.decimo);
        row.NatDeclarante = QStringLiteral("0;1;2;3;4;8;9");
        c.CarregaLinha(row, true, natureza);
    }
    // A code missing from the table leaves the object empty. The failure then points here instead
    // of at a layout rule.
    EXPECT_EQ(c.GetCodigo(), QString::fromLatin1(cod));
    return c;
}

// A declarant held only in memory. Its number decides between CNPJ and CPF, while nature and Copa
// flag switch some exempt columns.
struct Declarante {
    std::unique_ptr<TZorv> z = std::make_unique<TZorv>();
    Declarante(const char* ni, quint8 natureza, quint8 copa) {
        z->GetContribuinte().AtribuiNi(QString::fromLatin1(ni));
        z->SetAnoCalendario(QStringLiteral("2012"));
        z->SetNatureza(z->GetNaturezas().BuscaPorCodigo(natureza));
        z->SetCopa(copa);
    }
};

// The defaults describe the frame just opened: section 201, exempt page not active, illness box
// clear. The declarant's nature is also used to load the code, so code and layout cannot disagree
// on it.
TBeneficiariosLayout calcula(const char* cod, quint8 tipo, const TZorv& z, bool isentosAtiva = false,
                             bool marcada = false, int secao = 201) {
    TBeneficiariosLayout::Entrada e;
    e.TextoCodigo = QString::fromLatin1(cod);
    e.TipoBeneficiario = tipo;
    e.PaginaIsentosAtiva = isentosAtiva;
    e.MolestiaMarcada = marcada;
    e.SecaoAtual = secao;
    return TBeneficiariosLayout::Calcula(codigo(cod, z.GetCodigoNatureza()), z, e);
}

// Columns follow the code's lists, but only for a person, type 1. Code 3208 lists "3;4", so just
// DP and PA open; 5936 lists "1;3;4" and opens PO, DP and PA. The same 5936 for a company opens
// nothing, not even the thirteenth salary.
TEST(BeneficiariosLayout, ColunasDeDeducaoEDecimoTerceiroPorCodigoETipo) {
    Declarante d("11222333000181", 0, 1);
    const struct {
        const char* cod;
        quint8 tipo;
        bool deducao, po, pp, dp, pa, multi, decimo;
    } casos[] = {
        {"0561", 1, false, true, true, true, true, true, true},
        {"3208", 1, false, false, false, true, true, true, false},
        {"5936", 1, false, true, false, true, true, true, true},
        {"5936", 2, false, false, false, false, false, false, false},
        {"1708", 2, false, false, false, false, false, false, false},
    };
    for (const auto& c : casos) {
        const auto l = calcula(c.cod, c.tipo, *d.z);
        SCOPED_TRACE(std::string(c.cod) + " tipo " + std::to_string(c.tipo));
        EXPECT_EQ(l.Deducao, c.deducao);
        EXPECT_EQ(l.DeducaoPO, c.po);
        EXPECT_EQ(l.DeducaoPP, c.pp);
        EXPECT_EQ(l.DeducaoDP, c.dp);
        EXPECT_EQ(l.DeducaoPA, c.pa);
        EXPECT_EQ(l.MultiLinha, c.multi);
        EXPECT_EQ(l.DecimoTerceiro, c.decimo);
    }
    // The event tells the tree what a person's code opens; a company gets nothing.
    EXPECT_TRUE(calcula("0561", 1, *d.z).EventoCompensacao);
    EXPECT_TRUE(calcula("0561", 1, *d.z).EventoIsentos);
    EXPECT_FALSE(calcula("5936", 2, *d.z).EventoCompensacao);
    EXPECT_FALSE(calcula("5936", 2, *d.z).EventoIsentos);
}

TEST(BeneficiariosLayout, ColunasIsentasVoluntarioEResidenciaMedica) {
    Declarante copa("11222333000181", 0, 1);
    Declarante semCopa("11222333000181", 0, 0);
    Declarante privada("11222333000181", 3, 1);
    // Column 5 needs both code 0588 and a declarant with the Copa flag. 0561 has a 5 in its list
    // as well and still stays off, so the list alone does not decide.
    EXPECT_TRUE(calcula("0588", 1, *copa.z).Isentos[5]);
    EXPECT_FALSE(calcula("0588", 1, *semCopa.z).Isentos[5]);
    EXPECT_FALSE(calcula("0561", 1, *copa.z).Isentos[5]);
    // The medical-residence grant needs a public nature (below 3, or 8) and 0561/0588.
    const bool residencia0561 = codigo("0561").GetIsentoBolsaMedicoResidente();
    // The expected value is read from the code and not written out. For nature 0 the layout passes
    // that flag on, while nature 3 turns the column off.
    EXPECT_EQ(calcula("0561", 1, *copa.z).Isentos[1], residencia0561);
    EXPECT_FALSE(calcula("0561", 1, *privada.z).Isentos[1]);
}

// Two conditions together fold the pages to height zero: the exempt page is active and the code
// has no exempt column. 1708 has none and folds only on that page; 0561 has some and never folds
// in these cases.
TEST(BeneficiariosLayout, PaginasColapsamSemLinhasIsentasNaPaginaDeIsentos) {
    Declarante d("11222333000181", 0, 1);
    const auto ativa = calcula("1708", 2, *d.z, true);
    EXPECT_TRUE(ativa.Colapsa);
    EXPECT_EQ(ativa.AlturaPaginas, 0);
    EXPECT_FALSE(calcula("1708", 2, *d.z, false).Colapsa);
    EXPECT_EQ(calcula("1708", 2, *d.z, false).AlturaPaginas, TBeneficiariosLayout::AlturaPaginasNormal);
    EXPECT_FALSE(calcula("0561", 1, *d.z, true).Colapsa);
}

// The illness panel needs a CNPJ declarant, a person as beneficiary and a code with that
// exemption; failing one of them hides it. The beneficiary area is 110 high with the panel and 83
// without it.
TEST(BeneficiariosLayout, PainelDeMolestia) {
    Declarante cnpj("11222333000181", 0, 1);
    Declarante cpf("12345678909", 9, 0);
    // Checked first, because without this flag the panel would be hidden for another reason and
    // the cases below would mean nothing.
    ASSERT_TRUE(codigo("0561").GetIsentoMolestiaGrave());
    using M = TBeneficiariosLayout::Molestia;
    // The box changes to the date alone only when it is ticked and the section is 206. Ticked in
    // section 201, it is still shown whole.
    const struct {
        const TZorv* z;
        const char* cod;
        quint8 tipo;
        bool marcada;
        int secao;
        M painel;
        int altura;
    } casos[] = {
        {cnpj.z.get(), "0561", 1, false, 201, M::Caixa, 110},
        {cnpj.z.get(), "0561", 1, true, 206, M::SoData, 110},
        {cnpj.z.get(), "0561", 1, true, 201, M::Caixa, 110},
        {cnpj.z.get(), "0561", 2, false, 201, M::Oculto, 83},
        {cnpj.z.get(), "1708", 2, false, 201, M::Oculto, 83},
        {cpf.z.get(), "0561", 1, false, 201, M::Oculto, 83},
    };
    for (const auto& c : casos) {
        const auto l = calcula(c.cod, c.tipo, *c.z, false, c.marcada, c.secao);
        EXPECT_EQ(l.PainelMolestia, c.painel) << c.cod << " " << int(c.tipo) << " " << c.secao;
        EXPECT_EQ(l.AlturaBeneficiario, c.altura) << c.cod;
    }
    // Without a code nothing of the item shows.
    TBeneficiariosLayout::Entrada vazio;
    vazio.TipoBeneficiario = 1;
    const auto l = TBeneficiariosLayout::Calcula(TCodigoRetencao(), *cnpj.z, vazio);
    EXPECT_EQ(l.PainelMolestia, M::Oculto);
    EXPECT_EQ(l.TamanhoNome, 0);
    // The name field takes 60 characters for a person and 150 for a company, and none while there
    // is no code.
    EXPECT_EQ(calcula("0561", 1, *cnpj.z).TamanhoNome, 60);
    EXPECT_EQ(calcula("1708", 2, *cnpj.z).TamanhoNome, 150);
}

// A fixed set of codes is titled as a withheld value, the rest as withheld tax. 3747 sits next to
// the listed 3746 and gets the general title, so codes are matched whole; an empty code gets it
// too.
TEST(BeneficiariosLayout, TituloDoImpostoRetido) {
    const char* valorRetido[] = {"3746", "3770", "5952", "5960", "5979", "5987", "4085", "4397",
                                 "4407", "4409", "6147", "6175", "6188", "6190", "8739", "8767",
                                 "8850", "8663", "9060", "6243", "6228", "6256", "6230"};
    for (const char* c : valorRetido)
        EXPECT_EQ(TituloImpostoRetido(QString::fromLatin1(c), 4), QStringLiteral("Valor Retido")) << c;
    for (const char* c : {"0561", "1708", "3208", "", "3747"})
        EXPECT_EQ(TituloImpostoRetido(QString::fromLatin1(c), 4), QStringLiteral("Imposto Retido")) << c;
    // The second argument settles the line break: 4 keeps the title on one line, 5 and 8 put a
    // carriage return between the words.
    EXPECT_EQ(TituloImpostoRetido(QStringLiteral("3746"), 8), QStringLiteral("Valor\rRetido"));
    EXPECT_EQ(TituloImpostoRetido(QStringLiteral("0561"), 5), QStringLiteral("Imposto\rRetido"));
}

// An unknown name falls back to the declarant frame, so a misspelt name gives no error. Funds and
// courts share the annex indicator "1" and differ in the code list, "1" against "2". Only the
// courts frame has its code read-only, since there the code comes from the court chosen.
TEST(BeneficiariosInstancia, TabelaDasTresInstancias) {
    const struct {
        const char* nome;
        TBeneficiariosInstancia::Quadro tipo;
        int inicializa;
        const char* anexoCodigos;
        const char* indicador;
        const char* descricao;
        int grupo;
        TEscopoPesquisa pesquisa;
        bool somenteLeitura;
    } casos[] = {
        {"FrBeneficiariosZorv", TBeneficiariosInstancia::Declarante, 0, "0", "0",
         "Beneficiário do declarante", 200, TEscopoPesquisa::Declarante, false},
        {"QualquerOutro", TBeneficiariosInstancia::Declarante, 0, "0", "0", "Beneficiário do declarante", 200,
         TEscopoPesquisa::Declarante, false},
        {"FrBeneficiariosAnexo", TBeneficiariosInstancia::Fundos, 1, "1", "1",
         "Fundo ou clube de investimentos", 300, TEscopoPesquisa::Fundos, false},
        {"FrBeneficiariosAdv", TBeneficiariosInstancia::Justica, 1, "2", "1",
         "Justiça do trabalho/federal/estadual/Distrito Federal", 400, TEscopoPesquisa::Processos, true},
    };
    for (const auto& c : casos) {
        const auto i = TBeneficiariosInstancia::PorNome(QString::fromLatin1(c.nome));
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(i.Tipo, c.tipo);
        EXPECT_EQ(i.TipoInicializa, c.inicializa);
        EXPECT_EQ(i.AnexoCodigos, QString::fromLatin1(c.anexoCodigos));
        EXPECT_EQ(i.IndicadorAnexo, QString::fromLatin1(c.indicador));
        EXPECT_EQ(i.Descricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(i.GrupoSecoes, c.grupo);
        EXPECT_EQ(i.ArgumentoPesquisa, c.pesquisa);
        EXPECT_EQ(i.CodigoSomenteLeitura, c.somenteLeitura);
    }
    // The second flag separates the declarant from the annexes, and the first then separates
    // processes from funds.
    EXPECT_EQ(ArgumentoPesquisa(true, true), TEscopoPesquisa::Processos);
    EXPECT_EQ(ArgumentoPesquisa(false, false), TEscopoPesquisa::Declarante);
    EXPECT_EQ(ArgumentoPesquisa(false, true), TEscopoPesquisa::Fundos);
    const auto adv = TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosAdv"));
    // The group runs from 400 to 406, both ends included. The declarant frame differs: its own
    // base number, 200, is not accepted as a section.
    EXPECT_TRUE(adv.SecaoDoGrupo(400));
    EXPECT_TRUE(adv.SecaoDoGrupo(406));
    EXPECT_FALSE(adv.SecaoDoGrupo(407));
    EXPECT_FALSE(TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosZorv")).SecaoDoGrupo(200));
}

TEST(BeneficiariosInstancia, SecoesDaBarraPorQuadro) {
    const auto dec = TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosZorv"));
    const auto fun = TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosAnexo"));
    const auto adv = TBeneficiariosInstancia::PorNome(QStringLiteral("FrBeneficiariosAdv"));
    // Visible page, report date shown, last section of the frame -> section named.
    const struct {
        const TBeneficiariosInstancia* quadro;
        int pagina;
        bool data;
        int ultima;
        int secao;
    } paginas[] = {
        {&dec, 0, false, 206, 201}, {&dec, 0, true, 201, 206},  {&dec, 1, false, 0, 202},
        {&dec, 2, false, 0, 203},   {&dec, 3, false, 0, 204},   {&fun, 0, true, 301, 301},
        {&fun, 0, false, 306, 306}, {&fun, 2, false, 0, 303},   {&fun, 3, false, 0, 0},
        {&adv, 0, false, 406, 406}, {&adv, 0, false, 306, 401}, {&adv, 1, false, 0, 402},
    };
    // Page n normally names group plus n plus 1, so page 2 of the declarant is 203. On page 0 the
    // declarant goes to 206 when the date is shown. The other two reuse the last section if it is
    // their own: 406 stays for courts, while 306 belongs to funds and gives 401. Page 3 of the
    // funds has no section and gives 0.
    for (const auto& c : paginas)
        EXPECT_EQ(c.quadro->SecaoDaPagina(c.pagina, c.data, c.ultima), c.secao)
            << c.quadro->GrupoSecoes << " page " << c.pagina;

    // Current section, box ticked -> section named after a click on the box.
    const struct {
        const TBeneficiariosInstancia* quadro;
        int atual;
        bool marcado;
        int secao;
    } molestia[] = {
        {&dec, 206, true, 206}, {&dec, 206, false, 201}, {&dec, 204, false, 204}, {&dec, 306, true, 201},
        {&dec, 150, true, 201}, {&fun, 306, false, 301}, {&adv, 400, false, 400}, {&adv, 206, true, 401},
    };
    // A section from another frame goes to the first of this one, so 306 becomes 201 for the
    // declarant. The frame's own date section, such as 206, holds only while the box is ticked;
    // clearing it leads back to 201. The frame's other sections, such as 204, stay.
    for (const auto& c : molestia)
        EXPECT_EQ(c.quadro->SecaoAposMolestia(c.atual, c.marcado), c.secao) << c.atual << " " << c.marcado;
}

// After a move to another record the tree returns to the income section of the same group. The
// number alone decides, without knowing the frame.
TEST(BeneficiariosInstancia, VoltaAosRendimentosDepoisDeMover) {
    const struct {
        int atual;
        int volta;
    } casos[] = {{201, 201}, {202, 201}, {203, 201}, {204, 201}, {205, 0},   {206, 201}, {200, 0},
                 {150, 0},   {304, 301}, {306, 301}, {300, 0},   {402, 401}, {450, 0},   {0, 0}};
    // Zero means no return: it comes out for 205, for the group heads 200 and 300, and for numbers
    // outside the sections, such as 150 and 450. Otherwise the result is the group's first
    // section, so 304 gives 301.
    for (const auto& c : casos)
        EXPECT_EQ(TBeneficiariosInstancia::SecaoVoltaRendimentos(c.atual), c.volta) << c.atual;

    const QString tributaveis = QStringLiteral("Beneficiário do declarante - Rendimentos tributáveis");
    // What follows the dash is replaced, and a title without a dash gets the ending added, so both
    // inputs end in the same text.
    EXPECT_EQ(TBeneficiariosInstancia::DescricaoVoltaRendimentos(
                  QStringLiteral("Beneficiário do declarante - Tributação com exigibilidade suspensa")),
              tributaveis);
    EXPECT_EQ(
        TBeneficiariosInstancia::DescricaoVoltaRendimentos(QStringLiteral("Beneficiário do declarante")),
        tributaveis);
}

// Decides which field gets the focus when something is missing. With several empty the number wins
// over the name and the name over the code. A name made of blanks counts as empty, and Nenhum
// comes back only when all three are filled.
TEST(BeneficiariosOrdem, PrimeiroVazioNaOrdemNumeroNomeCodigo) {
    using F = TRegrasBeneficiarios::Foco;
    const struct {
        const char* cpf;
        const char* nome;
        const char* codigo;
        F alvo;
    } casos[] = {
        {"", "JOSE", "0561", F::CpfCnpj}, {"111", "  ", "0561", F::Nome},     {"111", "JOSE", "", F::Codigo},
        {"", "", "", F::CpfCnpj},         {"111", "JOSE", "0561", F::Nenhum},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasBeneficiarios::PrimeiroVazio(QString::fromLatin1(c.cpf), QString::fromLatin1(c.nome),
                                                      QString::fromLatin1(c.codigo)),
                  c.alvo)
            << c.cpf << "|" << c.nome << "|" << c.codigo;
}

} // namespace
} // namespace zorv
