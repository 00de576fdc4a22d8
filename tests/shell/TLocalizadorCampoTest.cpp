/*
 * Checks where TLocalizadorCampo takes the user for a finding: given an annex key, a record key
 * and an object number, it must bring up a page, make certain positioning calls and leave the
 * focus on a certain control. The fixture completes a fake editor with the pages and named
 * controls that the lookups need. localiza() then starts from a chosen page, clears the focus and
 * the call log, runs PosicionaCampo and returns a snapshot that the tests compare. Flags set on
 * the editor, such as tipoDaFonte or achaItem, steer its answers and last until changed, so they
 * are set before the call.
 */
#include "shell/TLocalizadorCampo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "support/EditorFalso.h"

namespace zorv::test {
namespace {

const QString P = QStringLiteral("7");     // the annex key of a finding
const QString Q = QStringLiteral("12345"); // the record key of a finding

class Localizador : public ::testing::Test {
protected:
    // Builds the controls first, then turns the optional pages on, and shows and activates the
    // window last. QApplication::focusWidget() reports a widget only inside the active window, so
    // without the last two steps the focus checks would see nothing.
    void SetUp() override {
        QTabWidget* pg = editor.PgDeclaracao();
        for (const char* nome : {"tsPlanoSaude", "tsRraDeclarante", "tsRraJustica"}) {
            auto* p = new QWidget;
            p->setObjectName(QString::fromLatin1(nome));
            pg->addTab(p, QString::fromLatin1(nome));
        }
        for (const char* frame : {"FrBeneficiariosZorv", "FrBeneficiariosAnexo", "FrBeneficiariosAdv"})
            camposDoItem(editor.Frame(QString::fromLatin1(frame)));
        campo<QLineEdit>(editor.Frame(QStringLiteral("FrComprovante")), "edtNomeBenef");
        editor.MostraFundos(true);
        editor.MostraJusticaTrabalho(true);
        editor.MostraComprovante(true);
        editor.Widget()->resize(600, 900);
        editor.Widget()->show();
        QApplication::setActiveWindow(editor.Widget());
    }

    // Finds or creates: a control of that type and name anywhere below pai is reused, so calling
    // it twice adds no duplicate. A new one is owned by pai, which must already have a layout
    // because the pointer is used without a check.
    template <class T> static T* campo(QWidget* pai, const char* nome) {
        if (auto* existente = pai->findChild<T*>(QString::fromLatin1(nome)))
            return existente;
        auto* w = new T(pai);
        w->setObjectName(QString::fromLatin1(nome));
        pai->layout()->addWidget(w);
        return w;
    }
    // The edits and the item pages with their grids that a beneficiaries frame has.
    static void camposDoItem(QWidget* f) {
        for (const char* e :
             {"DeCpfCnpjBenef", "DeNomeBenef", "DeNomeFundo", "DeCpfCnpjAdvogado", "DeNomeAdvogado"})
            campo<QLineEdit>(f, e);
        // Looked up as a plain QWidget, not as a combo box. If the frame already has a control of
        // another class under this name, campo<QComboBox> would miss it and add a second one, and
        // a search by name could then hit the wrong one. The same holds for DeCnpjFundo below.
        if (!f->findChild<QWidget*>(QStringLiteral("DblcCodRet")))
            campo<QComboBox>(f, "DblcCodRet");
        if (!f->findChild<QWidget*>(QStringLiteral("DeCnpjFundo")))
            campo<QLineEdit>(f, "DeCnpjFundo");
        auto* abas = campo<QTabWidget>(f, "PCZorvItem");
        const struct {
            const char* aba;
            QStringList controles;
        } paginas[] = {{"TSRendimentosTrib", {"DgrRendimentosDeducoes"}},
                       {"TSCompensacao", {"DgcCompensacao"}},
                       {"TSSubJudice", {"DgsSubJudiceDeducoes"}},
                       {"TsRendimentosIsentos",
                        {"DgsRendimentosIsentos", "edtAnualOutros", "edtAnualEspecificarOutros"}}};
        for (const auto& p : paginas) {
            auto* aba = new QWidget;
            aba->setObjectName(QString::fromLatin1(p.aba));
            auto* l = new QVBoxLayout(aba);
            for (const QString& c : p.controles) {
                // The first letter of the name picks the class: a capital D, as in DgcCompensacao,
                // gives a table view, anything else, as in edtAnualOutros, a line edit. The casts
                // give both branches of the conditional one type.
                QWidget* w = c.startsWith(u'D') ? static_cast<QWidget*>(new QTableView(aba))
                                                : static_cast<QWidget*>(new QLineEdit(aba));
                w->setObjectName(c);
                l->addWidget(w);
            }
            abas->addTab(aba, QString::fromLatin1(p.aba));
        }
    }

    // What can be observed after one lookup. foco stays empty when no widget has the focus, and
    // aba when the active page holds no PCZorvItem.
    struct Resultado {
        QString pagina;
        QStringList chamadas;
        QString foco;
        QString aba; // the item page shown in the active page's frame
    };
    // The page switch comes before the log is cleared, so calls it may record are not counted as
    // the locator's. The snapshot is read after pending events have run, because a focus change
    // may depend on them.
    Resultado localiza(int objeto, const QString& paginaInicial, const QString& quemEh = Q) {
        editor.mostraPagina(paginaInicial);
        // A focus left by an earlier lookup would otherwise be read as the result of this one.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        editor.chamadas.clear();
        // The cast wraps modulo 256, so -1 reaches the locator as 255.
        TLocalizadorCampo(editor).PosicionaCampo(P, quemEh, ObjetoDoNumero(quint8(objeto)));
        QApplication::processEvents();
        Resultado r;
        r.pagina = editor.PgDeclaracao()->currentWidget()->objectName();
        r.chamadas = editor.chamadas;
        if (QWidget* f = QApplication::focusWidget())
            r.foco = f->objectName();
        if (auto* abas =
                editor.PgDeclaracao()->currentWidget()->findChild<QTabWidget*>(QStringLiteral("PCZorvItem")))
            r.aba = abas->currentWidget()->objectName();
        return r;
    }

    EditorFalso editor;
};

// One row of the table: start page and annex kind go in, the other fields are expected. An empty
// foco demands that nothing has the focus, whereas an empty aba means the item page is not
// checked.
struct Caso {
    int objeto;
    const char* inicial;
    int tipo; // the annex kind of the key
    const char* pagina;
    QStringList chamadas;
    const char* foco;
    const char* aba;
};

TEST_F(Localizador, CadaCodigoLevaASuaPaginaRegistroECampo) {
    const QString pz = QStringLiteral("PosicionaZorvItem(0,") + Q + u')';
    // Rows differ in which key goes where. Code 28 positions the annex by the record key,
    // PosicionaAnexo(1,12345,0); code 30 positions it by the annex key 7 and then the item by
    // 12345. Leaving TsComprovante for another page, as code 27 does, first calls
    // ValidaESalvaComprovante; code 2 stays there and does not.
    const Caso casos[] = {
        {0, "TsInformacoes", -1, "TsInformacoes", {"PosicionaComprovante(12345)"}, "", ""},
        {3,
         "TsComprovante",
         -1,
         "TsComprovante",
         {"PosicionaComprovante(12345)", "CarregaComprovante"},
         "",
         ""},
        {2, "TsComprovante", -1, "TsComprovante", {pz}, "", ""},
        {2, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "", ""},
        {22, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "DblcCodRet", ""},
        {23, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "DeCpfCnpjBenef", ""},
        {24, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "DeNomeBenef", ""},
        {25, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "DgrRendimentosDeducoes", "TSRendimentosTrib"},
        {26, "TsInformacoes", -1, "TsBeneficiariosZorv", {pz}, "DgcCompensacao", "TSCompensacao"},
        {27,
         "TsComprovante",
         -1,
         "TsBeneficiariosZorv",
         {"ValidaESalvaComprovante", pz},
         "DgsSubJudiceDeducoes",
         "TSSubJudice"},
        {50,
         "TsInformacoes",
         -1,
         "TsBeneficiariosZorv",
         {pz},
         "DgsRendimentosIsentos",
         "TsRendimentosIsentos"},
        {51,
         "TsInformacoes",
         -1,
         "TsBeneficiariosZorv",
         {pz, "FrameEnter(0)"},
         "edtAnualOutros",
         "TsRendimentosIsentos"},
        {52,
         "TsInformacoes",
         -1,
         "TsBeneficiariosZorv",
         {pz, "FrameEnter(0)"},
         "edtAnualEspecificarOutros",
         "TsRendimentosIsentos"},
        {4, "TsInformacoes", 0, "TsFundos", {}, "", ""},
        {4, "TsInformacoes", 1, "TsAdvogado", {}, "", ""},
        {28, "TsInformacoes", 0, "TsFundos", {"PosicionaAnexo(1,12345,0)"}, "DeCnpjFundo", ""},
        {29, "TsInformacoes", 0, "TsFundos", {"PosicionaAnexo(1,12345,0)"}, "DeNomeFundo", ""},
        {30,
         "TsInformacoes",
         0,
         "TsFundos",
         {"PosicionaAnexo(1,7,0)", "PosicionaZorvItem(1,12345)"},
         "DblcCodRet",
         ""},
        {35,
         "TsInformacoes",
         1,
         "TsAdvogado",
         {"PosicionaAnexo(2,7,1)", "PosicionaZorvItem(2,12345)"},
         "DgsSubJudiceDeducoes",
         "TSSubJudice"},
        {5, "TsInformacoes", 1, "TsAdvogado", {}, "", ""},
        {36, "TsInformacoes", 1, "TsAdvogado", {"PosicionaAnexo(2,7,1)"}, "DeCpfCnpjAdvogado", ""},
        {37, "TsInformacoes", 1, "TsAdvogado", {"PosicionaAnexo(2,7,1)"}, "DeNomeAdvogado", ""},
        {39,
         "TsInformacoes",
         1,
         "TsAdvogado",
         {"PosicionaAnexo(2,7,1)", "PosicionaZorvItem(2,12345)"},
         "DeCpfCnpjBenef",
         ""},
        {43,
         "TsInformacoes",
         1,
         "TsAdvogado",
         {"PosicionaAnexo(2,7,1)", "PosicionaZorvItem(2,12345)"},
         "DgsSubJudiceDeducoes",
         "TSSubJudice"},
        {5,
         "TsComprovante",
         1,
         "TsComprovante",
         {"PosicionaAnexo(2,7,1)", "PosicionaZorvItem(2,12345)"},
         "",
         ""},
        {6, "TsInformacoes", -1, "tsRemessa", {"PosicionaRemessa(7,6,12345)"}, "", ""},
        {8, "TsInformacoes", -1, "tsRemessa", {"PosicionaRemessa(7,8,12345)"}, "", ""},
        {44, "TsInformacoes", -1, "TsComprovante", {"PosicionaComprovante(12345)"}, "", ""},
        {53, "TsInformacoes", -1, "tsPlanoSaude", {"PosicionaPlanoSaude(7,53,12345)"}, "", ""},
        {56, "TsInformacoes", -1, "tsPlanoSaude", {"PosicionaPlanoSaude(7,56,12345)"}, "", ""},
        {57, "TsInformacoes", -1, "tsRraDeclarante", {"PosicionaRra(7,12345,57)"}, "", ""},
        {58, "TsInformacoes", -1, "tsRraJustica", {"PosicionaRra(7,12345,58)"}, "", ""},
        // Funds and courts codes while no annex tab holds a collection: nothing.
        {30, "TsInformacoes", -1, "TsInformacoes", {}, "", ""},
        {43, "TsInformacoes", -1, "TsInformacoes", {}, "", ""},
    };
    for (const Caso& c : casos) {
        // Must precede localiza(): for code 4 the kind alone decides between TsFundos (0) and
        // TsAdvogado (1).
        editor.tipoDaFonte = c.tipo;
        const Resultado r = localiza(c.objeto, QString::fromLatin1(c.inicial));
        const QString id = QStringLiteral("%1 from %2").arg(c.objeto).arg(QString::fromLatin1(c.inicial));
        EXPECT_EQ(r.pagina, QString::fromLatin1(c.pagina)) << id.toStdString();
        EXPECT_EQ(r.chamadas, c.chamadas) << id.toStdString();
        EXPECT_EQ(r.foco, QString::fromLatin1(c.foco)) << id.toStdString();
        // A frame with item tabs has a current tab even when the code does not choose one, as with
        // code 22, so an empty expectation cannot be compared.
        if (*c.aba) {
            EXPECT_EQ(r.aba, QString::fromLatin1(c.aba)) << id.toStdString();
        }
    }
}

// Codes 9 to 21 and 46 lead to the information page without any positioning call. Starting on
// another page makes a real move visible.
TEST_F(Localizador, InformacoesENadaPorFaixa) {
    editor.tipoDaFonte = 0;
    for (int objeto = 9; objeto <= 21; ++objeto) {
        const Resultado r = localiza(objeto, QStringLiteral("TsBeneficiariosZorv"));
        EXPECT_EQ(r.pagina, QStringLiteral("TsInformacoes")) << objeto;
        EXPECT_TRUE(r.chamadas.isEmpty()) << objeto;
    }
    EXPECT_EQ(localiza(46, QStringLiteral("TsBeneficiariosZorv")).pagina, QStringLiteral("TsInformacoes"));
    // For these codes nothing may happen at all: page, log and focus stay as they were. 255 and -1
    // are the same code after the cast.
    for (int objeto : {1, 45, 47, 48, 49, 59, 255, -1}) {
        const Resultado r = localiza(objeto, QStringLiteral("TsBeneficiariosZorv"));
        EXPECT_EQ(r.pagina, QStringLiteral("TsBeneficiariosZorv")) << objeto;
        EXPECT_TRUE(r.chamadas.isEmpty()) << objeto;
        EXPECT_TRUE(r.foco.isEmpty()) << objeto;
    }
}

TEST_F(Localizador, ComprovanteQueNaoSalvaOuRegistroNaoAchado) {
    // The statement refuses to be left: the page and the record stay.
    editor.validaComprovante = false;
    // From other pages these codes lead to different targets, yet here the refusal must stop them
    // all. The exact list comparison proves that no positioning call follows the failed
    // validation.
    for (int objeto : {22, 30, 41}) {
        editor.tipoDaFonte = objeto == 41 ? 1 : 0;
        const Resultado r = localiza(objeto, QStringLiteral("TsComprovante"));
        EXPECT_EQ(r.pagina, QStringLiteral("TsComprovante")) << objeto;
        EXPECT_EQ(r.chamadas, QStringList{QStringLiteral("ValidaESalvaComprovante")}) << objeto;
    }
    editor.validaComprovante = true;
    // A court item not found from the statement page: the courts page.
    editor.tipoDaFonte = 1;
    // With the item found, the table expects code 5 to stay on TsComprovante; here the lookup
    // fails and the page changes instead.
    editor.achaItem = false;
    EXPECT_EQ(localiza(5, QStringLiteral("TsComprovante")).pagina, QStringLiteral("TsAdvogado"));
    editor.achaItem = true;
    // An annex tab that is not shown is never brought forward.
    editor.MostraJusticaTrabalho(false);
    // tipoDaFonte is still 1 from above, so the hidden tab is the sole difference from the table's
    // row for code 43, which makes two calls.
    EXPECT_EQ(localiza(43, QStringLiteral("TsInformacoes")).chamadas, QStringList{});
    editor.tipoDaFonte = 0;
    editor.MostraFundos(false);
    EXPECT_EQ(localiza(33, QStringLiteral("TsInformacoes")).chamadas, QStringList{});
    // A record key "0" positions the annex only.
    editor.MostraFundos(true);
    // Code 30 with key 12345 adds a PosicionaZorvItem call after the annex; with "0" that second
    // call must be absent.
    EXPECT_EQ(localiza(31, QStringLiteral("TsInformacoes"), QStringLiteral("0")).chamadas,
              QStringList{QStringLiteral("PosicionaAnexo(1,7,0)")});
}

} // namespace
} // namespace zorv::test
