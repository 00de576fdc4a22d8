/*
 * Feeds tables of plain inputs to static rule functions and compares the answers, with no
 * declaration or database set up. The first tests cover an RRA item: its counter text, its button
 * states, what saving would do with it, and which control a pending field's name leads to. The
 * save test takes one item through successive edits, so its steps depend on their order, and the
 * control test is the one that builds a page. The remaining tests cover the choice of page and
 * empty text, the header for a company, and how much of an insertion a memo accepts.
 */
#include <gtest/gtest.h>

#include "editor/TRegrasComprovante.h"
#include "editor/rra/TRegrasRra.h"
#include "editor/ui/TfrmRra.h"
#include "model/rra/TRraTipoFactory.h"
#include "widgets/TZorvMemo.h"

namespace zorv::test {
namespace {

// An id of 0 marks an item not yet stored, which is counted after the stored ones: three stored
// give "4/4" with total and position 4. With none stored the text still reads "1/1" while both
// numbers stay 0, so the numbers cannot be derived from the text.
TEST(RegrasRra, ContadorConformeQuantidadePosicaoEIdentificador) {
    const struct {
        int armazenados, posicao;
        qint32 id;
        const char* texto;
        int total, pos;
    } casos[] = {
        {0, 0, 0, "1/1", 0, 0},  // nothing stored: a blank item
        {3, 0, 0, "4/4", 4, 4},  // a new item after three
        {3, 2, 17, "2/3", 3, 2}, // a stored one
        {1, 1, 5, "1/1", 1, 1},
    };
    for (const auto& c : casos) {
        const auto r = TRegrasRra::Conta(c.armazenados, c.posicao, c.id);
        EXPECT_EQ(r.texto, QString::fromLatin1(c.texto)) << c.armazenados << " " << c.id;
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.posicao, c.pos);
    }
}

// The table of the page: delete, search, first, previous, next, last.
TEST(RegrasRra, BotoesPorQuantidadePosicaoEIdentificador) {
    // An id of 0 turns delete off and leaves search as it was, except that with nothing stored
    // search goes off even if it was on. First and previous stay on for such an item even at
    // position 1, where a stored item has them off. Position 0 with a stored id gives the same
    // buttons as the last position.
    const struct {
        int c, p;
        qint32 id;
        bool antesPesquisa; // the state a "-" keeps
        const char* esperado;
    } casos[] = {
        {0, 0, 0, true, "------"},  {1, 1, 0, true, "-PPA--"},  {1, 1, 0, false, "--PA--"},
        {1, 1, 9, false, "EP----"}, {4, 1, 9, false, "EP--PU"}, {4, 2, 9, false, "EPPAPU"},
        {4, 4, 9, false, "EPPA--"}, {4, 4, 0, false, "--PA--"}, {4, 0, 9, false, "EPPA--"},
        {3, 2, 0, true, "-PPAPU"},
    };
    for (const auto& c : casos) {
        TBotoesRra antes;
        antes.pesquisar = c.antesPesquisa;
        const TBotoesRra b = TRegrasRra::Botoes(c.c, c.p, c.id, false, antes);
        // The place in the string tells the buttons apart, not the letter: P stands for search in
        // the second place, first in the third and next in the fifth.
        QString r;
        r += b.excluir ? u'E' : u'-';
        r += b.pesquisar ? u'P' : u'-';
        r += b.primeiro ? u'P' : u'-';
        r += b.anterior ? u'A' : u'-';
        r += b.proximo ? u'P' : u'-';
        r += b.ultimo ? u'U' : u'-';
        EXPECT_EQ(r, QString::fromLatin1(c.esperado)) << c.c << "/" << c.p << " id " << c.id;
    }
    // The lawyer's buttons follow its number.
    EXPECT_TRUE(TRegrasRra::Botoes(1, 1, 9, true, {}).excluiAdvogado);
    EXPECT_TRUE(TRegrasRra::Botoes(1, 1, 9, true, {}).desfazAdvogado);
    EXPECT_FALSE(TRegrasRra::Botoes(1, 1, 9, false, {}).excluiAdvogado);
}

TEST(RegrasRra, SalvarDescartaItemEmBrancoENadaFazSemAlteracao) {
    auto rra = TRraTipoFactory::CriaRraSemDeclaracao(1);
    // Nothing typed: a blank item is never stored.
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Descarta);
    // This flag alone does not make an item worth storing, so the answer stays the same as for an
    // untouched one.
    rra->InMolestia.SetTexto(QStringLiteral("N"));
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Descarta);
    // Values typed only in the grid are checked (the missing CPF refuses them), never dropped.
    rra->Valores.GetRendimento(2).SetValor(1000);
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Grava);
    // The identification is still blank here, which proves that the grid value alone led to Grava.
    EXPECT_TRUE(TRegrasRra::IdentificacaoVazia(*rra));
    // The amount goes back to zero first, so that the months are the only thing filled in when the
    // next answer is checked.
    rra->Valores.GetRendimento(2).SetValor(0);
    rra->Valores.GetQtdeMeses(1).SetValor(10000);
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Grava);
    rra->Valores.GetQtdeMeses(1).SetValor(0);
    // Zeroing what was typed makes the item blank again: the values held decide, not the fact that
    // a field was touched.
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Descarta);
    rra->Natureza.SetTexto(QStringLiteral("PENSAO"));
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Grava);
    // The text typed above stays in the item, but no longer counts as a change. A filled item
    // without changes is thus neither written nor dropped, and a later change in the grid alone is
    // enough to have it written.
    TRegrasRra::LimpaModificacoes(*rra);
    EXPECT_FALSE(TRegrasRra::IdentificacaoModificada(*rra));
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Nada);
    rra->Valores.GetRendimento(3).SetValor(5);
    EXPECT_EQ(TRegrasRra::AcaoSalva(*rra), TAcaoSalvaRra::Grava);
    // A stored item emptied is no blank new item.
    auto gravado = TRraTipoFactory::CriaRraSemDeclaracao(2);
    gravado->SetId(4);
    gravado->Natureza.SetTexto(QStringLiteral("PENSAO"));
    EXPECT_EQ(TRegrasRra::AcaoSalva(*gravado), TAcaoSalvaRra::Grava);
}

TEST(RegrasRra, CampoDaPendenciaParaControle) {
    const struct {
        const char* campo;
        const char* controle;
    } casos[] = {{"cpfBeneficiario", "edtCpfBeneficiario"},
                 {"nomeBeneficiario", "edtNomeBeneficiario"},
                 {"natureza", "edtNaturezaRra"},
                 {"processo", "edtNrProcesso"},
                 {"niAdvogado", "edtNIAdvogado"},
                 {"nomeAdvogado", "edtNomeAdvogado"},
                 {"data", "cmbDataMolestia"},
                 {"valores", "ZorvGridRra1"},
                 {"-1", "edtCpfBeneficiario"},
                 {"", "edtCpfBeneficiario"},
                 {"outro", ""}};
    // The page is neither initialised nor shown, so its controls and their object names must exist
    // as soon as it is constructed.
    const TfrmRra pagina;
    for (const auto& c : casos) {
        // Both "-1" and an empty name lead to the beneficiary's CPF, while an unknown name gives
        // no field at all, which the check below turns into an empty control name.
        const std::optional<TRegrasRra::Campo> campo =
            TRegrasRra::CampoDaPendencia(QString::fromLatin1(c.campo));
        EXPECT_EQ(campo ? pagina.ControleDoCampo(*campo)->objectName() : QString(),
                  QString::fromLatin1(c.controle))
            << c.campo;
    }
}

// The checks have an order: not generated wins even with 5 beneficiaries, then comes having none,
// and only then the type picks the page. Income alone is not enough; it needs the declarant's
// income or one of the two roles beside it. For type 1, RRA without any income also opens the
// page.
TEST(RegrasComprovante, PaginaETextoDoVazio) {
    using P = TPaginaComprovante;
    using T = TTextoVazio;
    const struct {
        bool gera;
        int benef, tipo;
        bool rend, declarante, adm, dep, rra;
        P pagina;
        T texto;
    } casos[] = {
        {false, 5, 1, true, true, false, false, false, P::Vazia, T::NaoGerado},
        {true, 0, 1, true, true, false, false, false, P::Vazia, T::SemBeneficiarios},
        {true, 3, 1, true, true, false, false, false, P::Pessoa, T::Nenhum},
        {true, 3, 1, false, false, false, false, true, P::Pessoa, T::Nenhum}, // RRA only
        {true, 3, 1, true, false, false, false, false, P::Vazia, T::SemComprovante},
        {true, 3, 1, true, false, true, false, false, P::Pessoa, T::Nenhum},
        {true, 3, 2, true, true, false, false, false, P::Empresa, T::Nenhum},
        {true, 3, 2, true, false, false, true, false, P::Empresa, T::Nenhum},
        {true, 3, 2, false, true, false, false, false, P::Vazia, T::SemComprovante},
        {true, 3, 0, false, false, false, false, false, P::Vazia, T::SemComprovante},
    };
    for (const auto& c : casos) {
        TSituacaoComprovante s;
        s.gera = c.gera;
        s.beneficiarios = c.benef;
        s.tipoNi = c.tipo;
        s.temRendimentos = c.rend;
        s.temRendimentoDeclarante = c.declarante;
        s.administradoraFundos = c.adm;
        s.depositarioJudicial = c.dep;
        s.temRra = c.rra;
        const TTelaComprovante t = TRegrasComprovante::Tela(s);
        // The pointer difference gives the index of the failing row; it works only while c is a
        // reference into the table, not a copy.
        EXPECT_EQ(t.pagina, c.pagina) << &c - casos;
        EXPECT_EQ(t.texto, c.texto) << &c - casos;
    }
}

// The third argument matters for nature 3, where 1 selects art. 30 and 0 selects art. 64. Without
// in4 the title is the plain one and the note is empty.
TEST(RegrasComprovante, CabecalhoIn4PelaNatureza) {
    const struct {
        bool in4;
        int natureza, adm;
        const char* trecho;
        bool obs;
    } casos[] = {
        {false, 0, 0, "Informações complementares", false}, {true, 0, 0, "art. 30, da Lei nº 10.833", true},
        {true, 3, 1, "art. 30, da Lei nº 10.833", true},    {true, 3, 0, "art. 64, da Lei nº 9.430", true},
        {true, 2, 0, "art. 33, da Lei nº 10.833", true},    {true, 1, 0, "art. 64, da Lei nº 9.430", true},
    };
    for (const auto& c : casos) {
        const TCabecalhoInfCompl r = TRegrasComprovante::CabecalhoPJ(c.in4, c.natureza, c.adm);
        // The expected pieces hold accented letters, so they are read as UTF-8; Latin-1 would
        // split each such letter in two and the search would fail.
        EXPECT_TRUE(r.titulo.contains(QString::fromUtf8(c.trecho))) << r.titulo.toStdString();
        EXPECT_EQ(!r.observacao.isEmpty(), c.obs);
    }
    // Nature 2 would select art. 33 under in4; the exact comparison shows that it adds nothing to
    // the plain title otherwise.
    EXPECT_EQ(TRegrasComprovante::CabecalhoPJ(false, 2, 0).titulo,
              QStringLiteral("Informações complementares"));
}

TEST(RegrasComprovante, LimiteDoMemoCortaSoAInsercao) {
    using R = TZorvMemo::Recusa;
    // Fifteen lines in only 29 characters, so the line limit is reached long before the 201
    // characters.
    const QString quinze = QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no");
    const struct {
        QString base, inserido;
        int linhas, caracteres;
        QString cabe;
        R recusa;
    } casos[] = {
        {quinze, QStringLiteral("\n"), 15, 201, QString(), R::Linha},
        {quinze, QStringLiteral("xy"), 15, 201, QStringLiteral("xy"), R::Nenhuma},
        {QString(200, u'a'), QStringLiteral("bc"), 15, 201, QStringLiteral("b"), R::Caractere},
        {QString(), QString(300, u'z'), 15, 201, QString(201, u'z'), R::Caractere},
        {QStringLiteral("a"), QStringLiteral("1\n2\n3"), 2, 201, QStringLiteral("1\n2"), R::Linha},
        {QString(250, u'a'), QStringLiteral("b"), 15, 201, QString(),
         R::Caractere}, // longer text from the file
    };
    for (const auto& c : casos) {
        R recusa = R(-1); // none of the answers, so a missed write shows
        // The answer is the leading part of the insertion that fits, never a cut of the base: 200
        // characters plus "bc" accept "b", and a base of 250 accepts nothing. With a limit of two
        // lines, "a" takes "1\n2" and stops at the second break.
        EXPECT_EQ(TZorvMemo::CabeNoLimite(c.base, c.inserido, c.linhas, c.caracteres, recusa), c.cabe);
        EXPECT_EQ(recusa, c.recusa);
    }
}

} // namespace
} // namespace zorv::test
