/*
 * Drives the statement frame through its own widgets and checks the pages, buttons, messages and
 * stored text that result. A test builds a declaration with the base fixture and passes it to
 * Abre, which shows the frame and, unless told otherwise, turns generation on and opens section
 * 700. Small helpers then find controls by object name, click the tool buttons and read the
 * current beneficiary back. What was saved is confirmed with selects of its own, and messages are
 * counted in hooks(), which is reset just before the step being measured. The frame works on a
 * declaration and a tree that it is only lent, so it is destroyed before them.
 */
#include "editor/ui/TFrComprovante.h"

#include "RraFixture.h"

#include <QLabel>
#include <QClipboard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include "editor/ui/TFrmPesquisarComprovante.h"
#include "editor/ui/TTFrameRRA.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TErro.h"
#include "model/TTexto.h"
#include "shell/TArvoreDeclaracao.h"
#include "shell/TPontosEntrada.h"
#include "support/BancosIsolados.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TZorvButton.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvGridComprPJ.h"
#include "widgets/TZorvMemo.h"

namespace zorv::test {
namespace {

class FrComprovante : public RraFixture {
protected:
    // Replaces any earlier frame, so a test can call it again to start afresh. Tree, size and
    // declaration are handed over before Inicializa. With gera false the frame stays in its
    // not-generated state.
    TFrComprovante& Abre(TZorv& z, bool gera = true) {
        m_frame = std::make_unique<TFrComprovante>();
        m_frame->SetArvore(m_arvorePrincipal);
        m_frame->resize(900, 640);
        m_frame->SetZorv(&z);
        m_frame->Inicializa();
        m_frame->show();
        // Qt delivers focus events only in an active window, and the memo tests depend on them to
        // trigger the save.
        QApplication::setActiveWindow(m_frame.get());
        QApplication::processEvents();
        if (gera) {
            // What the declaration frame does when the tree's statement node is chosen.
            m_frame->SetGeraComprovantes(true);
            m_frame->AtualizaBeneficiarios();
            m_frame->SetAtualizaAoEntrar(true);
            m_frame->Reposiciona();
            m_frame->MostraSecao(700);
        }
        return *m_frame;
    }
    // Runs after a failed assertion too. The print test installs a report handler that captures
    // its locals by reference, so the entry is erased here before another test could call it. The
    // frame goes before the base fixture, because it still points to the declaration.
    void TearDown() override {
        PontosEntrada().Relatorios.erase(Rel::ComprovanteUmVisualiza);
        m_frame.reset();
        RraFixture::TearDown();
    }
    // T has to be the control's real type or a base of it. The search starts at the current frame,
    // so a pointer from before a new Abre must not be kept.
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_frame.get(), QString::fromLatin1(nome));
    }
    bool Ligado(const char* nome) { return C<TBotaoFerramenta>(nome)->isEnabled(); }
    void Clica(const char* nome) { C<TBotaoFerramenta>(nome)->click(); }
    // Pages are compared by object name, so reordering the stack does not disturb the tests.
    QString Pagina() { return C<QStackedWidget>("PageControl1")->currentWidget()->objectName(); }
    QString Ni() { return m_frame->Beneficiario()->GetNiBase(); }
    // The empty page's one text shown.
    QString TextoVazio() {
        // isVisibleTo asks whether the label would show once the frame does, so the answer does
        // not depend on the window itself being on screen. The first match wins, and no match
        // gives an empty string.
        for (const char* n : {"lbVazioComprovante", "lbVazioBeneficiario", "lbVazioNaoGerado"})
            if (C<QLabel>(n)->isVisibleTo(m_frame.get()))
                return C<QLabel>(n)->text();
        return QString();
    }
    // Rewinds and then steps forward until the number appears. Right after Abre the first button
    // is disabled, and the walk then starts from where it already is. The limit of ten steps ends
    // the loop when the number is not in the list.
    void VaiPara(const QString& base) {
        Clica("BbFirst");
        for (int i = 0; i < 10 && Ni() != base; ++i)
            Clica("BbNext");
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(Ni(), base);
    }

    std::unique_ptr<TFrComprovante> m_frame;
    // The main form's tree the frame is handed, as the declaration frame does.
    IArvoreSecoes* m_arvorePrincipal = nullptr;
};

// Buttons that must be disabled while no beneficiary is shown. The print button is checked apart
// from these, only in the case where statements were generated.
const char* const kNavegacao[] = {"BbFirst", "BbPrior", "BbNext", "BbLast", "btnPesqBen", "BbCancel"};

// Covers two different reasons for the same empty page: statements not generated yet, and
// statements generated for a declaration without beneficiaries. Only the text tells them apart.
TEST_F(FrComprovante, PaginasVazias) {
    TZorv& z = DeclaracaoCpf();
    Abre(z, false);
    EXPECT_EQ(Pagina(), "ComprovanteVazio");
    EXPECT_EQ(TextoVazio(), "Os comprovantes não foram gerados ainda. Caso deseje gerá-los clique no item "
                            "Comprovante de rendimentos.");
    for (const char* b : kNavegacao)
        EXPECT_FALSE(Ligado(b)) << b;
    salvaTela(m_frame.get(), QStringLiteral("TFrComprovante_nao_gerado"));

    // The first frame is destroyed here because the assignment in Abre would otherwise build the
    // second one while the first still exists.
    m_frame.reset();
    Abre(z, true);
    EXPECT_EQ(TextoVazio(), "Não existem beneficiários cadastrados para emissão de comprovante.");
    for (const char* b : kNavegacao)
        EXPECT_FALSE(Ligado(b)) << b;
    EXPECT_FALSE(Ligado("btnImprimirComprovante"));
    salvaTela(m_frame.get(), QStringLiteral("TFrComprovante_sem_beneficiarios"));
}

// One continuous walk, so each block relies on the position the previous one left. Persons come
// before companies, each group in number order, and the end buttons are disabled at both ends.
TEST_F(FrComprovante, CaminhaPelasPessoasEEmpresasComQuadrosRra) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    // Persons first, by number.
    EXPECT_EQ(Ni(), kAna);
    EXPECT_EQ(Pagina(), "RendTributaveis");
    EXPECT_FALSE(Ligado("BbFirst"));
    EXPECT_FALSE(Ligado("BbPrior"));
    EXPECT_TRUE(Ligado("BbNext"));
    EXPECT_EQ(m_frame->QuadrosRRA(), QStringList{"FrameRRA0"});
    EXPECT_EQ(C<QLabel>("lblNi")->text(), "CPF");

    // Without RRA boxes: one frame of zeros.
    Clica("BbNext");
    EXPECT_EQ(Ni(), QStringLiteral("100000002"));
    // ASSERT is used because the frame looked up next must exist. A person without accumulated
    // income still gets one box, filled with zeros, so the list has one name and not none.
    ASSERT_EQ(m_frame->QuadrosRRA(), QStringList{"FrameRRA0"});
    auto* zero = controle<TTFrameRRA>(m_frame.get(), QStringLiteral("FrameRRA0"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(controle<QLineEdit>(zero, QStringLiteral("ZorvEdit01"))->text(), "0,00");
    EXPECT_EQ(controle<QLineEdit>(zero, QStringLiteral("ZorvEditMeses"))->text(), "0,0");

    // RRA only: the person page with a box per item and the default nature.
    VaiPara(kSoRra);
    EXPECT_EQ(Pagina(), "RendTributaveis");
    // Two items give two boxes, numbered from zero in their object names.
    EXPECT_EQ(m_frame->QuadrosRRA(), (QStringList{"FrameRRA0", "FrameRRA1"}));
    EXPECT_EQ(C<QLineEdit>("edtNatureza")->text(), "Rendimentos recebidos acumuladamente");
    auto* f1 = controle<TTFrameRRA>(m_frame.get(), QStringLiteral("FrameRRA1"));
    ASSERT_TRUE(f1);
    // The process number may stand in either box, so the labels of both are gathered and searched
    // together.
    QStringList processos;
    for (const char* n : {"FrameRRA0", "FrameRRA1"})
        processos << controle<QLabel>(controle<TTFrameRRA>(m_frame.get(), QString::fromLatin1(n)),
                                      QStringLiteral("lbNaturezaProcesso"))
                         ->text();
    EXPECT_TRUE(processos.contains(QStringLiteral("Número do processo: 0001234")))
        << processos.join(u'|').toStdString();
    EXPECT_EQ(controle<QLineEdit>(f1, QStringLiteral("ZorvEdit01"))->text(), "300,00");
    // The taller window has to be laid out before the scroll area can bring the second box into
    // view for the picture.
    m_frame->resize(900, 900);
    QApplication::processEvents();
    C<QScrollArea>("ScrollBox1")->ensureWidgetVisible(f1);
    salvaTela(m_frame.get(), QStringLiteral("TFrComprovante_pessoa_dois_rra"));

    // A company without IN4 lines: the plain heading.
    Clica("BbNext");
    // The step after kSoRra already reaches a company, so this also shows that kSoRra is the last
    // person.
    EXPECT_EQ(Ni(), QStringLiteral("112223330001"));
    EXPECT_EQ(Pagina(), "NaturezaPJ");
    EXPECT_EQ(C<QLabel>("lblNi")->text(), "CNPJ");
    EXPECT_EQ(C<QLabel>("lblNomeBenef")->text(), "Nome empresarial");
    EXPECT_EQ(C<QLabel>("Label24")->text(), "Informações complementares");
    EXPECT_FALSE(C<QLabel>("lblObsIN4")->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(C<QWidget>("edtNatureza")->isVisibleTo(m_frame.get()));

    // The last one, under an IN4 code of a nature-0 declarant: art. 30.
    Clica("BbLast");
    EXPECT_EQ(Ni(), QStringLiteral("445556660001"));
    EXPECT_FALSE(Ligado("BbNext"));
    EXPECT_FALSE(Ligado("BbLast"));
    EXPECT_TRUE(Ligado("BbPrior"));
    EXPECT_TRUE(C<QLabel>("Label24")->text().contains(QStringLiteral("art. 30, da Lei nº 10.833, de 2003.")));
    EXPECT_TRUE(C<QLabel>("lblObsIN4")->isVisibleTo(m_frame.get()));
    salvaTela(m_frame.get(), QStringLiteral("TFrComprovante_empresa_in4"));
}

// When the current beneficiary disappears, the one after it takes its place: deleting 100000002
// shows 100000003. When it was the last, the new last one is shown: deleting 445556660001 shows
// 223334440001.
TEST_F(FrComprovante, BeneficiarioRemovidoMostraOSeguinteOuOUltimo) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    VaiPara(QStringLiteral("100000002"));
    // The row is deleted directly in the file, behind the frame's back, so the frame learns of it
    // only when its list is refreshed.
    executaComandos(Arquivo(z), {QStringLiteral("delete from zorv_itens where e_nr_pf_pj = '100000002'")});
    m_frame->AtualizaBeneficiarios();
    m_frame->Reposiciona();
    EXPECT_EQ(Ni(), QStringLiteral("100000003"));

    Clica("BbLast");
    executaComandos(Arquivo(z), {QStringLiteral("delete from zorv_itens where e_nr_pf_pj = '445556660001'")});
    m_frame->AtualizaBeneficiarios();
    // The first half settles the position with Reposiciona and this one by opening the section
    // again; both have to cope with a missing beneficiary.
    m_frame->MostraSecao(700);
    EXPECT_EQ(Ni(), QStringLiteral("223334440001"));
}

TEST_F(FrComprovante, MemoGravaAoSairEDesfazRecarrega) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    auto* memo = C<TZorvMemo>("edtInfComplPF");
    // The memo needs the focus first, since moving it to edtPrevOficial afterwards is what makes
    // the text be stored.
    memo->setFocus();
    digita(memo, QStringLiteral("PAGO EM JUIZO"));
    C<QWidget>("edtPrevOficial")->setFocus();
    EXPECT_EQ(
        Valor(z, QStringLiteral("select info_compl from infocomps where in_pf_pj = '1' and nr_pf_pj = '%1'")
                     .arg(kAna))
            .toString(),
        "PAGO EM JUIZO");
    // Undo: the stored text comes back over what was typed.
    memo->setFocus();
    digita(memo, QStringLiteral(" MAIS"));
    // click() from code does not move the focus, so the memo is not left and " MAIS" is not stored
    // before the undo reloads the text.
    Clica("BbCancel");
    EXPECT_EQ(memo->toPlainText(), "PAGO EM JUIZO");
    // The text survives a walk away and back.
    Clica("BbNext");
    // An empty memo here shows that the text belongs to one person and is not carried to the next.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    Clica("BbPrior");
    EXPECT_EQ(memo->toPlainText(), "PAGO EM JUIZO");
}

TEST_F(FrComprovante, ArvoreMostraOsNosAoEntrarEEsconderAoLiberar) {
    TZorv& z = DeclaracaoComRra();
    TArvoreDeclaracao arvore;
    arvore.AtualizaArvore(z);
    // Must be set before Abre, which hands the pointer to the frame.
    m_arvorePrincipal = &arvore;
    Abre(z);
    // Giving the focus to a control of the frame counts as entering it, and entering is what shows
    // the tree nodes.
    C<QWidget>("BbNext")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(arvore.mostraCompRendimentosTributaveis());
    // These two are switched on by hand, so that Libera surely has something to hide among the
    // company nodes as well.
    arvore.SetmostraCompNaturezaRendimento(true);
    arvore.SetmostraCompInfCompRetencoesOrgaos(true);
    m_frame->Libera();
    // The values are read after Libera has run, and all seven nodes have to be hidden.
    for (bool mostra : {arvore.mostraCompRendimentosTributaveis(), arvore.mostraCompRendimentosIsentos(),
                        arvore.mostraCompTributacaoExclusiva(), arvore.mostraCompInformacoesComplementares(),
                        arvore.mostraCompNaturezaRendimento(), arvore.mostraCompInfCompRetencoes(),
                        arvore.mostraCompInfCompRetencoesOrgaos()})
        EXPECT_FALSE(mostra);
    // The tree is a local variable and ends with this test, before TearDown runs, so the frame
    // that points to it is destroyed here.
    m_frame.reset();
}

// The description column must be at least 581 pixels wide while the five columns together still
// fit the viewport, at the frame width of 900 set by Abre. Widening another column can therefore
// break this test.
TEST_F(FrComprovante, GradeDaEmpresaDaADescricaoInteira) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    Clica("BbLast");
    ASSERT_EQ(Pagina(), "NaturezaPJ");
    auto* grade = C<TZorvGridComprPJ>("grdNatRendPJ");
    EXPECT_GE(grade->columnWidth(2), 581);
    int soma = 0;
    for (int c = 0; c < 5; ++c)
        soma += grade->columnWidth(c);
    EXPECT_LE(soma, grade->viewport()->width());
    salvaTela(m_frame.get(), QStringLiteral("FrComprovante_grade_pj"));
}

// A complementary text its value refuses (the model's text takes anything today).
class TextoRecusado : public TTexto {
public:
    // Refuses every text, and puts the refused text in the error so that the test can predict the
    // whole message.
    void SetTexto(const QString& texto) override {
        throw TErro(Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida, texto);
    }
};

// Tries three ways out of a memo whose text is refused: moving the focus, walking to another
// beneficiary and calling ValidaESalva. Each must give exactly one message and leave the text
// unsaved.
TEST_F(FrComprovante, MemoRecusadoMostraOErroGuardaOTextoENaoSai) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    // The person's memo is tried on the first beneficiary and the company's on the last, where the
    // matching page is shown.
    struct Caso {
        const char* memo;
        const char* botao; // where the walk starts
    };
    for (const Caso& caso : {Caso{"edtInfComplPF", "BbFirst"}, Caso{"edtInfComplPJ", "BbLast"}}) {
        SCOPED_TRACE(caso.memo);
        Clica(caso.botao);
        const QString ni = Ni();
        auto* memo = C<TZorvMemo>(caso.memo);
        // The memo holds a pointer to this local, so it must be detached before the loop body
        // ends; the last line of the body does that.
        TextoRecusado recusado;
        memo->AssociaDado(&recusado);
        memo->setFocus();
        digita(memo, QStringLiteral("RECUSADO"));
        // Built with the same formatter as the real message, so a change of wording does not break
        // the test.
        const QString esperado = TErro::FormataMensagem(
            Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida, QStringLiteral("RECUSADO"));

        // Leaving the memo: the error is shown, the text stays and so does the focus.
        hooks().reset();
        C<QWidget>("btnPesqBen")->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages.first().text, esperado);
        EXPECT_EQ(memo->toPlainText(), "RECUSADO");
        EXPECT_TRUE(memo->hasFocus());

        // Walking away: the frame is not left and nothing moves.
        hooks().reset();
        // Steps towards the side that has a neighbour: the button for the other direction is
        // disabled at the end of the list. The std::string makes this a comparison of text and not
        // of addresses.
        Clica(caso.botao == std::string("BbFirst") ? "BbNext" : "BbPrior");
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages.first().text, esperado);
        EXPECT_EQ(Ni(), ni);
        EXPECT_EQ(memo->toPlainText(), "RECUSADO");
        hooks().reset();
        EXPECT_FALSE(m_frame->ValidaESalva());
        EXPECT_EQ(hooks().messages.size(), 1);
        // None of the three attempts may have written the refused text.
        EXPECT_EQ(
            Valor(z, QStringLiteral("select count(*) from infocomps where info_compl = 'RECUSADO'")).toInt(),
            0);
        // The frame's own value back, so the walk goes on.
        memo->clear();
        memo->AssociaDado(nullptr);
    }
}

// A person's memo takes 15 lines and 201 characters, a company's 14 lines. Input beyond a limit is
// dropped with one message, and what was there before stays.
TEST_F(FrComprovante, LimitesDosMemos) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    auto* memo = C<TZorvMemo>("edtInfComplPF");
    memo->setFocus();
    QStringList quinze;
    for (int i = 1; i <= 15; ++i)
        quinze << QStringLiteral("L%1").arg(i);
    memo->setPlainText(quinze.join(u'\n'));
    // setPlainText leaves the cursor at the start, so it is moved to where a user would go on
    // typing.
    memo->moveCursor(QTextCursor::End);
    hooks().reset();
    QTest::keyClick(memo, Qt::Key_Return);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, "Limite de linhas ultrapassado.");
    EXPECT_EQ(hooks().messages.first().caption, "Aviso");
    EXPECT_EQ(memo->toPlainText(), quinze.join(u'\n'));

    memo->setPlainText(QString(201, u'a'));
    memo->moveCursor(QTextCursor::End);
    hooks().reset();
    digita(memo, QStringLiteral("b"));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, "Limite de caracteres ultrapassado.");
    // Deleting one character proves that the "b" was refused: 201 less one is 200, whereas an
    // accepted "b" would have left 201.
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText().size(), 200);

    // Pasting keeps what fits.
    memo->clear();
    QApplication::clipboard()->setText(QString(300, u'x'));
    hooks().reset();
    // Of the 300 pasted characters the first 201 stay and 99 are dropped, with a single message
    // for the whole paste.
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QString(201, u'x'));
    EXPECT_EQ(hooks().messages.size(), 1);

    // A company's memo holds 14 lines; Enter is refused and the last line kept.
    Clica("BbLast");
    auto* pj = C<TZorvMemo>("edtInfComplPJ");
    pj->setFocus();
    QStringList quatorze = quinze.mid(0, 14);
    pj->setPlainText(quatorze.join(u'\n'));
    pj->moveCursor(QTextCursor::End);
    hooks().reset();
    QTest::keyClick(pj, Qt::Key_Return);
    EXPECT_EQ(pj->toPlainText(), quatorze.join(u'\n'));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, "Limite de linhas ultrapassado.");
}

// Text still being typed must reach the database before the report is requested, since the report
// may read it from there.
TEST_F(FrComprovante, ImprimirPassaAEntrada18DepoisDeGravar) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    EXPECT_FALSE(Ligado("btnImprimirComprovante"));
    std::vector<TPedidoRelatorio> pedidos;
    QString gravado;
    // Reads the stored text at the moment of the request, which a check after the click could not
    // tell apart from a later save.
    PontosEntrada().Relatorios[Rel::ComprovanteUmVisualiza] = [&](const TPedidoRelatorio& p) {
        pedidos.push_back(p);
        gravado =
            Valor(z,
                  QStringLiteral("select info_compl from infocomps where in_pf_pj = '1' and nr_pf_pj = '%1'")
                      .arg(kAna))
                .toString();
    };
    // Printing is disabled right after Abre; a step away and back enables it.
    Clica("BbNext");
    Clica("BbPrior");
    ASSERT_TRUE(Ligado("btnImprimirComprovante"));
    auto* memo = C<TZorvMemo>("edtInfComplPF");
    memo->setFocus();
    digita(memo, QStringLiteral("PARA IMPRIMIR"));
    // The memo still has the focus at this point, so the click itself has to cause the save.
    Clica("btnImprimirComprovante");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(NumeroRelatorio(pedidos[0].codigo), 18);
    EXPECT_TRUE(pedidos[0].visualizar);
    // Comparing addresses shows that the request refers to the open declaration itself.
    EXPECT_EQ(pedidos[0].copia, &z);
    EXPECT_EQ(pedidos[0].ni, m_frame->Beneficiario()->GetNiFormatado());
    EXPECT_EQ(gravado, "PARA IMPRIMIR");
}

// ---- The statement search ---------------------------------------------------------------

TEST_F(FrComprovante, PesquisaPorCriterios) {
    DeclaracaoComRra();
    // The rows show that names match without regard to case, that an apostrophe does not break the
    // statement, and that "%" is taken literally and finds nothing. With an empty number, rule 1
    // keeps the persons, rule 4 the companies and rule 0 both.
    const struct {
        const char* ni;
        int regraNi;
        const char* nome;
        int regraNome;
        QStringList bases;
    } casos[] = {
        {"",
         0,
         "",
         1,
         {"100000001", "100000002", "100000003", "200000001", "112223330001", "223334440001",
          "445556660001"}},
        {"", 1, "", 1, {"100000001", "100000002", "100000003", "200000001"}},
        {"112223330001", 2, "", 1, {"112223330001"}},
        {"", 4, "", 1, {"112223330001", "223334440001", "445556660001"}},
        {"", 0, "empresa ltda", 2, {"112223330001", "223334440001"}},
        {"", 0, "pessoa", 3, {"100000001", "100000002", "100000003"}},
        {"", 0, "autopeças d'ávila", 1, {"445556660001"}},
        {"", 0, "D'ÁVILA", 3, {"445556660001"}},
        {"", 0, "%", 3, {}},
        {"", 0, "ANA PESSOA", 0, {"100000001"}},
    };
    for (const auto& c : casos) {
        TCriteriosPesquisaComprovante k;
        k.ni = QString::fromLatin1(c.ni);
        k.regraNi = c.regraNi;
        // Names contain accents and are read as UTF-8, while the numbers are plain digits.
        k.nome = QString::fromUtf8(c.nome);
        k.regraNome = c.regraNome;
        std::vector<TLinhaPesquisaComprovante> linhas;
        ASSERT_TRUE(TConsultaPesquisaComprovante::Executa(TConsultaPesquisaComprovante::Monta(k), linhas));
        QStringList bases;
        for (const auto& l : linhas)
            bases << l.nrPfPj;
        // The lists are compared in order, so the sorting, persons first and then by number, is
        // tested too.
        EXPECT_EQ(bases, c.bases) << c.ni << " " << c.regraNi << " '" << c.nome << "' " << c.regraNome;
    }
}

// The search window is not modal and stays open after it has moved the frame, so several searches
// can follow each other.
TEST_F(FrComprovante, PesquisaPosicionaAAbaEFicaAberta) {
    TZorv& z = DeclaracaoComRra();
    Abre(z);
    Clica("btnPesqBen");
    TFrmPesquisarComprovante* janela = m_frame->Pesquisa();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), "Pesquisar comprovante de rendimentos");
    EXPECT_FALSE(janela->isModal());
    controle<QComboBox>(janela, "DbcbNome")->setEditText(QStringLiteral("daniel"));
    controle<TZorvButton>(janela, "TbExecutar")->click();
    ASSERT_EQ(janela->Linhas().size(), 1u) << Mensagens().join(u'|').toStdString();
    salvaTela(janela, QStringLiteral("TFrmPesquisarComprovante"));
    controle<TZorvButton>(janela, "TbLocalizar")->click();
    EXPECT_EQ(Ni(), kSoRra);
    EXPECT_EQ(m_frame->QuadrosRRA().size(), 2);
    EXPECT_TRUE(janela->isVisible());

    // An invalid complete number stops the search with its error.
    hooks().reset();
    // The name is cleared so that the number is the only criterion left.
    controle<QComboBox>(janela, "DbcbNome")->setEditText(QString());
    controle<QComboBox>(janela, "DbcbCPFCNPJ")->setEditText(QStringLiteral("11111111112"));
    controle<TZorvButton>(janela, "TbExecutar")->click();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().caption, "Erro");
}

} // namespace
} // namespace zorv::test
