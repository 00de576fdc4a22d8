// Every editable grid of the editor, through the real main form, over rows
// stored beforehand: after the keys a user types to store a row, to give up a
// new one (whatever he answers), past the grid's last cell or into an empty
// grid, the rows are what the keys asked for, and the character he types next
// (then leaving the page) changes no stored row.

#include "FluxoEditorFixture.h"

#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmPlanoSaude.h"
#include "editor/ui/TfrmRemessa.h"
#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TMonetario.h"
#include "model/TZorvItem.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "model/rra/TRraTipoFactory.h"
#include "model/rra/TwkzRra.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "widgets/TZorvGridMeses.h"

namespace zorv::test::teclas_grades {
namespace {

constexpr qint64 R = TMonetario::Escala;
using M = TModeloValoresRemessa;

class TeclasDasGrades;

// A grid over stored rows.
struct Grade {
    const char* nome;
    const char* marca;                // what the new declaration has ticked, if anything
    void (*grava)(TeclasDasGrades&);  // the rows stored before the declaration is opened again
    void (*mostra)(TeclasDasGrades&); // the grid's page shown on the stored rows
    // Every stored row of the grid, in a fixed order (the rows counted), then
    // those of the tables beside it that its page writes to, ";" between
    // (a month typed into a stored item's page may add a row there).
    const char* linhas;
    // What the user types next, each text followed by Enter ("|" between):
    // a row as he would type it from where the keys left him.
    const char* sonda;
};

// Keys typed into one grid.
struct Caso {
    int grade;
    const char* nome;
    void (*teclas)(TeclasDasGrades&);
    int linhas;                        // the stored rows the keys leave
    void (*confere)(TeclasDasGrades&); // what else the keys must leave, if anything
};

class TeclasDasGrades : public FluxoEditorSemCopia {
public:
    using FluxoEditor::clicaNoNo;
    using FluxoEditor::m_form;
    using FluxoEditor::mensagens;
    using FluxoEditor::mostraForm;
    using FluxoEditor::pagina;
    using FluxoEditor::reabre;
    using FluxoEditor::vaiParaSecao;

    TZorv& zorv() { return m_form->Principal().GetDeclaracao(); }
    // A new declaration with the grid's box ticked and the grid's rows stored.
    void declaracaoComLinhas(const Grade& g) {
        criaDeclaracao([marca = g.marca](QDialog* w) {
            controle<QCheckBox>(w, QString::fromLatin1(marca))->setChecked(true);
        });
        if (HasFatalFailure())
            return;
        g.grava(*this);
    }
    // ... then opened again on the grid's page.
    void naGrade(const Grade& g) {
        declaracaoComLinhas(g);
        if (HasFatalFailure())
            return;
        reabre();
        if (HasFatalFailure())
            return;
        g.mostra(*this);
    }
    // A control by name, inside the page `m_escopo` when one is named.
    template <typename T = QWidget> T* em(const char* nome) {
        QWidget* onde = m_escopo ? pagina(m_escopo) : m_form.get();
        T* w = controle<T>(onde, QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    void botao(const char* nome) {
        auto* b = em<QAbstractButton>(nome);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << nome;
        b->click();
        QCoreApplication::processEvents();
    }
    // A click on a cell of a grid, as the user moves to it.
    void clicaCelula(QTableView* grade, int linha, int coluna) {
        ASSERT_TRUE(grade);
        const QModelIndex i = grade->model()->index(linha, coluna);
        ASSERT_TRUE(i.isValid()) << linha << "," << coluna;
        grade->scrollTo(i);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
    }
    // Texts typed where the focus is, each followed by Enter.
    void comEnter(std::initializer_list<const char*> textos) {
        for (const char* t : textos) {
            digitaNoFoco(QString::fromLatin1(t));
            enter();
        }
    }
    void enter() { teclaAqui(Qt::Key_Return); }
    void teclaAqui(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
    }
    // Escape where the focus is, the question answered so.
    void escape(UiHooks::Result resposta) {
        const qsizetype antes = hooks().messages.size();
        hooks().answers.append(resposta);
        teclaAqui(Qt::Key_Escape);
        ASSERT_EQ(hooks().messages.size(), antes + 1) << "asked nothing";
        EXPECT_EQ(hooks().messages.last().text, QStringLiteral("Deseja cancelar as alterações?"));
    }
    // Escape pressed `vezes` times, the questions it raises answered in turn:
    // exactly those questions are asked.
    void escapes(int vezes, std::initializer_list<UiHooks::Result> respostas) {
        const qsizetype antes = hooks().messages.size();
        hooks().answers.append(QList<int>(respostas.begin(), respostas.end()));
        for (int i = 0; i < vezes; ++i)
            teclaAqui(Qt::Key_Escape);
        QStringList perguntas;
        for (qsizetype i = antes; i < hooks().messages.size(); ++i)
            perguntas << hooks().messages[i].text;
        EXPECT_EQ(perguntas,
                  QStringList(qsizetype(respostas.size()), QStringLiteral("Deseja cancelar as alterações?")));
    }
    // The stored rows, one text each: the grid's own, then those of the
    // tables beside it.
    struct Guardadas {
        QStringList proprias, outras;
    };
    Guardadas guardadas(const Grade& g) const {
        Guardadas r;
        const QStringList consultas = QString::fromLatin1(g.linhas).split(u';');
        for (const QString& consulta : consultas) {
            QStringList& destino = consulta == consultas.first() ? r.proprias : r.outras;
            for (const QVariantList& l : linhas(consulta)) {
                QStringList campos;
                for (const QVariant& v : l)
                    campos << v.toString().trimmed();
                destino << consulta.section(u' ', 3, 3) + u':' + campos.join(u'|');
            }
        }
        return r;
    }
    QString foco() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + u'/' + (w->parentWidget() ? w->parentWidget()->objectName() : QString())
                 : QStringLiteral("(none)");
    }

    const char* m_escopo = nullptr;
    qint32 m_titular = 0;
    qint32 m_remessaSemPagamentos = 0;
};

// ---- The rows stored ----------------------------------------------------------------

// Operator, holder and two dependants; a second holder without any.
void gravaPlano(TeclasDasGrades& t) {
    TwkzPlanoSaude o(&t.zorv());
    o.GetContribuinte().AtribuiNi(QStringLiteral("12345678000195"));
    o.GetContribuinte().Nome.SetTexto(QStringLiteral("SAUDE UM SA"));
    o.Registro.SetTexto(QStringLiteral("123455"));
    o.SetId(TwkzPlanoSaudeDAO().Inclui(o));
    TwkzTitularPlanoSaudeDAO titulares;
    TwkzDependentePlanoSaudeDAO dependentes;
    const struct {
        const char* cpf;
        const char* nome;
        bool dependentes;
    } tits[] = {{"52998224725", "MARIA DA SILVA", true}, {"11144477735", "JOSE SEM DEPENDENTES", false}};
    for (const auto& d : tits) {
        TwkzTitularPlanoSaude ti(&o);
        ti.GetContribuinte().AtribuiNi(QString::fromLatin1(d.cpf));
        ti.GetContribuinte().Nome.SetTexto(QString::fromLatin1(d.nome));
        ti.GetValorPago().SetValor(1000 * R);
        ti.SetId(titulares.Inclui(ti));
        if (!d.dependentes)
            continue;
        TwkzDependentePlanoSaude a(&ti);
        a.Contribuinte.AtribuiNi(QStringLiteral("39053344705"));
        a.Contribuinte.Nome.SetTexto(QStringLiteral("JOAO DA SILVA"));
        a.SetDataNascimento(QStringLiteral("20050101"));
        a.SetCdRelacao(QStringLiteral("04"));
        a.ValorPago.SetValor(500 * R);
        dependentes.Inclui(a);
        TwkzDependentePlanoSaude b(&ti);
        b.Contribuinte.Nome.SetTexto(QStringLiteral("ANA DA SILVA"));
        b.ValorPago.SetValor(250 * R);
        dependentes.Inclui(b);
    }
}

// A company abroad with four payments, and one without any.
void gravaRemessas(TeclasDasGrades& t) {
    TwkzRemessaDAO remessas;
    auto beneficiario = [&](const char* nif) {
        TwkzRemessa r;
        r.SetInTipoBeneficiario(QStringLiteral("2"));
        r.SetCdPais(QStringLiteral("249"));
        r.SetNif(QString::fromLatin1(nif));
        r.SetInBenefDispensaNif(QStringLiteral("N"));
        r.SetInPaisDispensaNif(QStringLiteral("N"));
        r.SetCdRelFonteBeneficiario(QStringLiteral("500"));
        r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME ") + QString::fromLatin1(nif));
        r.SetLogradouro(QStringLiteral("MAIN STREET"));
        return remessas.Inclui(r);
    };
    const qint32 a = beneficiario("A1");
    TwkzValorRemessaDAO valores;
    for (const char* data : {"15/03/2012", "15/05/2012", "15/07/2012", "15/09/2012"}) {
        TwkzValorRemessa v;
        v.SetIdRemessa(a);
        v.SetData(QString::fromLatin1(data));
        v.SetCdRetencao(QStringLiteral("0422"));
        v.SetCdTipoRendimento(QStringLiteral("120"));
        v.SetCdFormaTributacao(QStringLiteral("10"));
        v.SetVlRendimentoPago(QStringLiteral("1000"));
        v.SetVlIRRF(QStringLiteral("150"));
        valores.Inclui(v);
    }
    t.m_remessaSemPagamentos = beneficiario("B1");
}

// An RRA item of each kind, with a month's values.
void gravaRra(TeclasDasGrades& t) {
    for (quint8 tipo : {1, 2}) {
        auto rra = TRraTipoFactory::CriaRra(&t.zorv(), tipo);
        rra->Beneficiario.AtribuiNi(QStringLiteral("39053344705"));
        rra->Beneficiario.Nome.SetTexto(QStringLiteral("DANIEL DO RRA"));
        rra->Natureza.SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
        if (tipo == 2)
            rra->Processo.SetTexto(QStringLiteral("0001234"));
        rra->Valores.GetRendimento(1).SetValor(1000 * R);
        rra->Valores.GetQtdeMeses(1).SetValor(2 * R);
        rra->Valores.GetRendimento(12).SetValor(300 * R);
        rra->Valores.GetQtdeMeses(12).SetValor(1 * R);
        TwkzRraDAO().IncluiAtualiza(*rra);
    }
}

void gravaItem(TZorv& z, TZorvItem& i, const char* codigo, const char* base, const char* nome) {
    i.GetCodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
    i.GetCodigoRetencao().Ano = QStringLiteral("2012");
    i.GetBeneficiario().AtribuiBase(QString::fromLatin1(base));
    i.GetBeneficiario().Nome.SetTexto(QString::fromLatin1(nome));
    i.GetTributaveis().GetRendimento(1).SetValor(1000 * R);
    i.GetTributaveis().GetImpostoRetido(1).SetValor(10 * R);
    i.SetModificado(true);
    Q_UNUSED(z);
}

// A beneficiary of the declarant under a code with every value page.
void gravaItemDeclarante(TeclasDasGrades& t) {
    TZorv& z = t.zorv();
    TColecaoZorvItem* itens = z.GetItens();
    itens->SetSomenteLeitura(false);
    TZorvItem i(&z, &z);
    i.IndicadorAnexo = QStringLiteral("0");
    i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
    gravaItem(z, i, "0561", "100000001", "ANA PESSOA");
    i.GetTributaveis().GetRendimento(13).SetValor(500 * R);
    itens->Grava(i);
}

// A fund and a process, each with one beneficiary.
void gravaAnexos(TeclasDasGrades& t) {
    TZorv& z = t.zorv();
    const struct {
        qint16 tipo;
        const char* ni;
        const char* codigo;
    } anexos[] = {{TAnexoFC::FundoClube, "12345678000195", "0924"},
                  {TAnexoFC::ProcessoJudicial, "100200300", "5928"}};
    for (const auto& a : anexos) {
        TAnexoFC f(&z, a.tipo);
        f.SetErros(z.GetErros());
        if (a.tipo == TAnexoFC::ProcessoJudicial) {
            f.GetDeclaranteAnexo().SetTipo(3);
            f.TipoAnexo = TAnexoFC::ProcessoFederal;
        }
        f.GetDeclaranteAnexo().AtribuiNi(QString::fromLatin1(a.ni));
        if (a.tipo == TAnexoFC::ProcessoJudicial)
            z.GetAnexos()->GravaProcesso(f);
        else {
            f.GetDeclaranteAnexo().Nome.SetTexto(QStringLiteral("FUNDO ALFA RENDA"));
            z.GetAnexos()->Grava(f);
        }
        ASSERT_FALSE(f.GetFonteDk().isEmpty()) << a.ni;
        TAnexoFC anexo(&z, a.tipo);
        anexo.SetErros(z.GetErros());
        anexo.SetFonteDk(f.GetFonteDk());
        ASSERT_TRUE(z.GetAnexos()->Localiza(anexo));
        z.GetResumos()->CarregaResumo(*anexo.GetResumo());
        TColecaoZorvItem* itens = anexo.GetItens();
        itens->SetSomenteLeitura(false);
        TZorvItem i(&z, &anexo);
        i.IndicadorAnexo = QStringLiteral("1");
        i.IndicadorProcesso = a.tipo == TAnexoFC::ProcessoJudicial ? 1 : 0;
        i.GetCodigoRetencao().SetAnexo(a.tipo == TAnexoFC::ProcessoJudicial ? QStringLiteral("2")
                                                                            : QStringLiteral("1"));
        gravaItem(z, i, a.codigo, "100000011", "ANTONIO COTISTA");
        itens->Grava(i);
        ASSERT_FALSE(i.GetChave().isEmpty());
        z.GetResumos()->GravaResumo(*anexo.GetResumo());
    }
}

// ---- The pages shown ----------------------------------------------------------------------

QTableView* dependentes(TeclasDasGrades& t) {
    return controle<QTableView>(t.m_form.get(), QStringLiteral("grdDependente"));
}
QTableView* pagamentos(TeclasDasGrades& t) {
    return controle<QTableView>(t.m_form.get(), QStringLiteral("grdValores"));
}
TZorvCustomGrid* meses(TeclasDasGrades& t, const char* nome) {
    return t.em<TZorvCustomGrid>(nome);
}

// The page opens on a new operator: the stored one, then its first or last holder.
void mostraPlano(TeclasDasGrades& t, bool comDependentes) {
    t.vaiParaSecao(800);
    t.botao("btnOperadoraAnterior");
    ASSERT_FALSE(t.HasFatalFailure());
    t.botao(comDependentes ? "btnPrimeiroTitular" : "btnTitularAnterior");
}

// A beneficiaries frame on its stored item, the value page of the section shown.
void mostraItem(TeclasDasGrades& t, const char* frame, int secao) {
    t.m_escopo = frame;
    t.vaiParaSecao(secao - secao % 100 + 1);
    // A fund's or process's frame opens on a new one: the stored one first.
    if (secao >= 300)
        t.botao("btnPrevProc");
    ASSERT_FALSE(t.HasFatalFailure());
    auto* ultimo = t.em<QAbstractButton>("BbLast");
    ASSERT_TRUE(ultimo);
    t.botao(ultimo->isEnabled() ? "BbLast" : "BbPrior");
    ASSERT_FALSE(t.HasFatalFailure());
    if (secao % 100 != 1)
        t.vaiParaSecao(secao);
}

// The last cell of a month grid clicked, the grid on the stored item.
void ultimaCelula(TeclasDasGrades& t, const char* nome) {
    TZorvCustomGrid* g = meses(t, nome);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->isVisible()) << nome;
    const QRect a = g->GetAreaNavegavel();
    int c = a.right();
    while (c > a.left() && !g->CelulaEditavel(c, a.bottom()))
        --c;
    t.clicaCelula(g, a.bottom(), c);
    ASSERT_EQ(QPoint(g->Col(), g->Row()), QPoint(c, a.bottom()));
}

// An item's rows: its months in four tables, the beneficiary's name in a fifth.
const char* const kItens = "select * from ZORV_ITENS order by 1;select * from JUDICIAIS order by 1;"
                           "select * from COMPENSAVEIS order by 1;select * from ISENTOS order by 1;"
                           "select * from BENEFICIARIOS order by 1, 2";

const Grade kGrades[] = {
    {"Dependentes", "chkPlanoSaude", gravaPlano, [](TeclasDasGrades& t) { mostraPlano(t, true); },
     "select * from TB_PS_DEPENDENTE order by 1;select * from BENEFICIARIOS order by 1, 2", "PEDRO|||"},
    {"DependentesSemNenhum", "chkPlanoSaude", gravaPlano, [](TeclasDasGrades& t) { mostraPlano(t, false); },
     "select * from TB_PS_DEPENDENTE order by 1;select * from BENEFICIARIOS order by 1, 2", "PEDRO|||"},
    {"Pagamentos", "chkRemessa", gravaRemessas,
     [](TeclasDasGrades& t) {
         t.vaiParaSecao(600);
         t.botao("btnBbFirst");
     },
     "select * from TB_VALOR_REMESSA order by 1;select * from TB_REMESSA order by 1",
     "25072012|0422|120|10|7000|700"},
    {"PagamentosSemNenhum", "chkRemessa", gravaRemessas,
     [](TeclasDasGrades& t) {
         t.vaiParaSecao(600);
         t.botao("btnBbPrior");
     },
     "select * from TB_VALOR_REMESSA order by 1;select * from TB_REMESSA order by 1",
     "25072012|0422|120|10|7000|700"},
    {"RraDeclarante", nullptr, gravaRra,
     [](TeclasDasGrades& t) {
         t.m_escopo = "frmRraDeclarante";
         t.vaiParaSecao(150);
         t.botao("btnAnteriorBeneficiarioAtivo");
     },
     "select * from RRA_ITEM order by 1;select * from BENEFICIARIOS order by 1, 2", "3|7"},
    {"RraJustica", "chkDepositario", gravaRra,
     [](TeclasDasGrades& t) {
         t.m_escopo = "frmRraJustica";
         t.vaiParaSecao(450);
         t.botao("btnAnteriorBeneficiarioAtivo");
     },
     "select * from RRA_ITEM order by 1;select * from BENEFICIARIOS order by 1, 2", "3|7"},
    {"Tributaveis", nullptr, gravaItemDeclarante,
     [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosZorv", 201); }, kItens, "7"},
    {"Compensacao", nullptr, gravaItemDeclarante,
     [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosZorv", 202); }, kItens, "7"},
    {"SubJudice", nullptr, gravaItemDeclarante,
     [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosZorv", 203); }, kItens, "7"},
    {"Isentos", nullptr, gravaItemDeclarante,
     [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosZorv", 204); }, kItens, "7"},
    {"Fundo", "chkFC", gravaAnexos, [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosAnexo", 301); },
     kItens, "7"},
    {"Processo", "chkDepositario", gravaAnexos,
     [](TeclasDasGrades& t) { mostraItem(t, "FrBeneficiariosAdv", 401); }, kItens, "7"},
};

enum G {
    Dependentes,
    DependentesSemNenhum,
    Pagamentos,
    PagamentosSemNenhum,
    RraDeclarante,
    RraJustica,
    Tributaveis,
    Compensacao,
    SubJudice,
    Isentos,
    Fundo,
    Processo
};

// ---- The keys ------------------------------------------------------------------------------

// Dependant 2 (ANA) changed to its amount, Enter on it.
void dependenteEditadoComEnter(TeclasDasGrades& t) {
    t.clicaCelula(dependentes(t), 1, 0);
    t.comEnter({"", "", "", "", "300"});
}
void dependenteNovoComEnter(TeclasDasGrades& t) {
    t.botao("btnIncluiDependente");
    t.comEnter({"13579246828", "PEDRO NOVO", "01012001", "", "120"});
}
// A new dependant given up from its name's editor, after its CPF.
void dependenteNovoCancelado(TeclasDasGrades& t, std::initializer_list<UiHooks::Result> respostas) {
    t.botao("btnIncluiDependente");
    t.comEnter({"13579246828"});
    ASSERT_EQ(t.foco(), QStringLiteral("edtNomeDependente/qt_scrollarea_viewport"));
    for (UiHooks::Result r : respostas) {
        t.escape(r);
        ASSERT_FALSE(t.HasFatalFailure());
    }
}
// A new dependant's CPF, then Escape three times, answering No, then Yes.
void dependenteNovoEscapes(TeclasDasGrades& t) {
    t.botao("btnIncluiDependente");
    t.comEnter({"13579246828"});
    t.escapes(3, {UiHooks::ResultNo, UiHooks::ResultYes});
}

// Payment 2 changed to its amount paid, Enter through its last cell.
void pagamentoEditadoComEnter(TeclasDasGrades& t) {
    t.clicaCelula(pagamentos(t), 1, 0);
    for (int i = 0; i < 4; ++i)
        t.enter();
    t.comEnter({"25000", ""});
}
void pagamentoNovoComEnter(TeclasDasGrades& t) {
    t.botao("SpeedButton9");
    t.comEnter({"25072012", "0422", "120", "10", "7000", "700"});
}
// A new payment given up from its date's editor, the date typed.
void pagamentoNovoCancelado(TeclasDasGrades& t, std::initializer_list<UiHooks::Result> respostas) {
    t.botao("SpeedButton9");
    digitaNoFoco(QStringLiteral("25072012"));
    for (UiHooks::Result r : respostas) {
        t.escape(r);
        ASSERT_FALSE(t.HasFatalFailure());
    }
}

void pagamentoNovoEscapes(TeclasDasGrades& t) {
    t.botao("SpeedButton9");
    digitaNoFoco(QStringLiteral("25072012"));
    t.escapes(3, {UiHooks::ResultNo, UiHooks::ResultYes});
}

void enterNaUltimaCelula(TeclasDasGrades& t, const char* grade) {
    ultimaCelula(t, grade);
    ASSERT_FALSE(t.HasFatalFailure());
    t.enter();
}

// The payment on `linha` clicked at `coluna`, `texto` typed, then the keys.
void pagamentoComTeclas(TeclasDasGrades& t, int linha, int coluna, const char* texto,
                        std::initializer_list<Qt::Key> teclas) {
    t.clicaCelula(pagamentos(t), linha, coluna);
    digitaNoFoco(QString::fromLatin1(texto));
    for (Qt::Key k : teclas)
        t.teclaAqui(k);
}

// No cell of a stored row is open for typing: the keys chose none.
void nenhumaGuardadaAberta(TeclasDasGrades& t) {
    QWidget* f = QApplication::focusWidget();
    for (QTableView* g : {pagamentos(t), dependentes(t)}) {
        if (!g || !f || !g->viewport()->isAncestorOf(f))
            continue;
        QWidget* w = f;
        while (w->parentWidget() != g->viewport())
            w = w->parentWidget();
        const int linha = g->indexAt(w->geometry().center()).row();
        qint32 id = 0;
        if (auto* r = t.m_form->findChild<TfrmRemessa*>(); r && g == pagamentos(t))
            id = r->Valores().Linha(linha).Id;
        if (auto* p = t.m_form->findChild<TfrmPlanoSaude*>(); p && g == dependentes(t))
            id = p->Dependentes().Linha(linha).Id;
        EXPECT_EQ(id, 0) << "stored row " << linha << " open for typing in " << g->objectName().toStdString();
    }
}

const Caso kCasos[] = {
    {Dependentes, "EditadoComEnter", dependenteEditadoComEnter, 2, nullptr},
    {Dependentes, "NovoComEnter", dependenteNovoComEnter, 3, nullptr},
    {Dependentes, "NovoCanceladoSim",
     [](TeclasDasGrades& t) { dependenteNovoCancelado(t, {UiHooks::ResultYes}); }, 2, nullptr},
    {Dependentes, "NovoCanceladoNaoDepoisSim",
     [](TeclasDasGrades& t) {
         dependenteNovoCancelado(t, {UiHooks::ResultNo, UiHooks::ResultYes});
     },
     2, nullptr},
    {Dependentes, "NovoComTresEscapes", dependenteNovoEscapes, 2, nullptr},
    {Dependentes, "EscapeRespondidoNaoMantemODigitado",
     [](TeclasDasGrades& t) {
         t.botao("btnIncluiDependente");
         digitaNoFoco(QStringLiteral("1357"));
         t.escape(UiHooks::ResultNo);
         digitaNoFoco(QStringLiteral("9246828"));
     },
     2,
     [](TeclasDasGrades& t) {
         auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_TRUE(e) << t.foco().toStdString();
         EXPECT_EQ(e->objectName(), QStringLiteral("edtCPFDependente"));
         EXPECT_EQ(e->text(), QStringLiteral("13579246828"));
         t.escape(UiHooks::ResultYes);
     }},
    {DependentesSemNenhum, "PrimeiraTeclaNaGradeVazia",
     [](TeclasDasGrades& t) {
         auto* g = dependentes(t);
         g->setFocus(Qt::TabFocusReason);
         QCoreApplication::processEvents();
         digitaNoFoco(QStringLiteral("22233344405"));
     },
     2,
     [](TeclasDasGrades& t) {
         auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_TRUE(e) << t.foco().toStdString();
         EXPECT_EQ(e->objectName(), QStringLiteral("edtCPFDependente"));
         EXPECT_EQ(e->text(), QStringLiteral("22233344405")) << "the first key reached the cell";
         // Given up: Escape asks, as for any row typed.
         t.escape(UiHooks::ResultYes);
     }},

    {Pagamentos, "EditadoComEnter", pagamentoEditadoComEnter, 4, nullptr},
    {Pagamentos, "NovoComEnter", pagamentoNovoComEnter, 5, nullptr},
    {Pagamentos, "NovoCanceladoSim",
     [](TeclasDasGrades& t) { pagamentoNovoCancelado(t, {UiHooks::ResultYes}); }, 4, nullptr},
    {Pagamentos, "NovoCanceladoNaoDepoisSim",
     [](TeclasDasGrades& t) {
         pagamentoNovoCancelado(t, {UiHooks::ResultNo, UiHooks::ResultYes});
     },
     4, nullptr},
    {Pagamentos, "NovoComTresEscapes", pagamentoNovoEscapes, 4, nullptr},
    {Pagamentos, "EscapeRespondidoNaoMantemODigitado",
     [](TeclasDasGrades& t) {
         t.botao("SpeedButton9");
         digitaNoFoco(QStringLiteral("2507"));
         t.escape(UiHooks::ResultNo);
         digitaNoFoco(QStringLiteral("2012"));
     },
     4,
     [](TeclasDasGrades& t) {
         auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_TRUE(e) << t.foco().toStdString();
         EXPECT_EQ(e->text(), QStringLiteral("25/07/2012"));
         t.escape(UiHooks::ResultYes);
     }},
    {PagamentosSemNenhum, "PrimeiraTeclaNaGradeVazia",
     [](TeclasDasGrades& t) {
         auto* g = pagamentos(t);
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->rect().center());
         for (int v = 0; v < 3; ++v)
             QCoreApplication::processEvents();
         digitaNoFoco(QStringLiteral("25072012"));
     },
     4,
     [](TeclasDasGrades& t) {
         auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         ASSERT_TRUE(e) << t.foco().toStdString();
         EXPECT_EQ(e->text(), QStringLiteral("25/07/2012")) << "the first key reached the cell";
         t.escape(UiHooks::ResultYes);
     }},

    {Pagamentos, "TabPassaDoIrrf",
     [](TeclasDasGrades& t) {
         pagamentoComTeclas(t, 2, M::ColRendimentoPago, "8500", {Qt::Key_Tab, Qt::Key_Tab});
     },
     4, nenhumaGuardadaAberta},
    {Pagamentos, "TabNoIrrfDoUltimo",
     [](TeclasDasGrades& t) { pagamentoComTeclas(t, 3, M::ColIRRF, "", {Qt::Key_Tab}); }, 4,
     nenhumaGuardadaAberta},
    {Pagamentos, "AbaixoNoUltimo",
     [](TeclasDasGrades& t) { pagamentoComTeclas(t, 3, M::ColRendimentoPago, "", {Qt::Key_Down}); }, 4,
     nenhumaGuardadaAberta},
    {Pagamentos, "PaginaAbaixoNoUltimo",
     [](TeclasDasGrades& t) { pagamentoComTeclas(t, 3, M::ColData, "", {Qt::Key_PageDown}); }, 4,
     nenhumaGuardadaAberta},
    {Dependentes, "EnterDoValorDoTitular",
     [](TeclasDasGrades& t) {
         clica(t.em<QWidget>("edtTitularValor"));
         t.enter();
     },
     2, nenhumaGuardadaAberta},
    {Dependentes, "TabNoValorDoUltimo",
     [](TeclasDasGrades& t) {
         t.clicaCelula(dependentes(t), 1, TfrmPlanoSaude::ColValor);
         t.teclaAqui(Qt::Key_Tab);
     },
     2, nenhumaGuardadaAberta},

    {RraDeclarante, "EnterNaUltimaCelula", [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "ZorvGridRra1"); },
     2, nullptr},
    {RraJustica, "EnterNaUltimaCelula", [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "ZorvGridRra1"); }, 2,
     nullptr},
    {Tributaveis, "EnterNaUltimaCelula",
     [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgrRendimentosDeducoes"); }, 1, nullptr},
    {Compensacao, "EnterNaUltimaCelula", [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgcCompensacao"); },
     1, nullptr},
    {SubJudice, "EnterNaUltimaCelula",
     [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgsSubJudiceDeducoes"); }, 1, nullptr},
    {Isentos, "EnterNaUltimaCelula",
     [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgsRendimentosIsentos"); }, 1, nullptr},
    {Fundo, "EnterNaUltimaCelula",
     [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgrRendimentosDeducoes"); }, 2, nullptr},
    {Processo, "EnterNaUltimaCelula",
     [](TeclasDasGrades& t) { enterNaUltimaCelula(t, "DgrRendimentosDeducoes"); }, 2, nullptr},
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << kGrades[c.grade].nome << "/" << c.nome;
}

class TeclaNaGrade : public TeclasDasGrades, public ::testing::WithParamInterface<Caso> {};

TEST_P(TeclaNaGrade, NenhumaLinhaGuardadaRecebeODigitado) {
    const Caso& c = GetParam();
    const Grade& g = kGrades[c.grade];
    criaDeclaracao([&g](QDialog* w) {
        if (!g.marca)
            return;
        auto* caixa = controle<QCheckBox>(w, QString::fromLatin1(g.marca));
        ASSERT_TRUE(caixa) << g.marca;
        caixa->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    g.grava(*this);
    ASSERT_FALSE(HasFatalFailure());
    reabre();
    ASSERT_FALSE(HasFatalFailure());
    g.mostra(*this);
    ASSERT_FALSE(HasFatalFailure());
    hooks().reset();

    c.teclas(*this);
    ASSERT_FALSE(HasFatalFailure());
    salvaTela(m_form.get(), QStringLiteral("TeclasDasGrades-%1-%2")
                                .arg(QString::fromLatin1(g.nome), QString::fromLatin1(c.nome)));
    if (c.confere) {
        c.confere(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
    const Guardadas antes = guardadas(g);
    EXPECT_EQ(antes.proprias.size(), c.linhas) << mensagens().join(u'|').toStdString();

    // What the user types next, and the page left: a stored row the keys
    // left open for typing would be stored with it. A new row may come of it.
    const QString focoDepois = foco();
    for (const QString& texto : QString::fromLatin1(g.sonda).split(u'|')) {
        digitaNoFoco(texto);
        enter();
    }
    clicaNoNo(100);
    QCoreApplication::processEvents();
    const Guardadas depois = guardadas(g);
    const std::string onde =
        "focus after the keys: " + focoDepois.toStdString() + "\n" + mensagens().join(u'|').toStdString();
    for (const QString& linha : antes.proprias)
        EXPECT_TRUE(depois.proprias.contains(linha)) << "changed: " << linha.toStdString() << "\n" << onde;
    EXPECT_EQ(depois.outras.join(u'\n').toStdString(), antes.outras.join(u'\n').toStdString()) << onde;
}

std::string nomeCaso(const ::testing::TestParamInfo<Caso>& info) {
    return std::string(kGrades[info.param.grade].nome) + "_" + info.param.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabela, TeclaNaGrade, ::testing::ValuesIn(kCasos), nomeCaso);

// The empty payment the grid stands on after one is stored by Enter, left
// with Escape: the first click on the tree goes where it points (the empty
// row dropped on the way takes no cell of a stored payment with it).
TEST_F(TeclasDasGrades, ArvoreDepoisDeEscapeNosPagamentos) {
    const Grade& g = kGrades[Pagamentos];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    pagamentoNovoComEnter(*this);
    ASSERT_EQ(guardadas(g).proprias.size(), 5);
    hooks().reset();
    teclaAqui(Qt::Key_Escape);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    clicaNoNo(100);
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes")) << foco().toStdString();
    EXPECT_EQ(guardadas(g).proprias.size(), 5);
}

// A stored payment's date cleared, then the page left: the payment's own
// check refuses it and the page stays, the date stored as it was.
TEST_F(TeclasDasGrades, DataApagadaDeUmPagamentoGuardado) {
    const Grade& g = kGrades[Pagamentos];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    const Guardadas antes = guardadas(g);
    clicaCelula(pagamentos(*this), 0, M::ColData);
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(e) << foco().toStdString();
    e->selectAll();
    tecla(Qt::Key_Delete);
    hooks().reset();
    clicaNoNo(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("A data de remessa deve ser informada")});
    EXPECT_NE(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
    EXPECT_EQ(guardadas(g).proprias, antes.proprias);
}

// A character typed right after a click on the cell already current goes
// into that cell: the grid finds no other row by the text typed.
struct CliqueNaAtual {
    int grade;
    int linha, coluna;
    const char* tecla;
};
const CliqueNaAtual kCliquesNaAtual[] = {
    {Pagamentos, 3, M::ColCdRetencao, "0"},
    {Pagamentos, 2, M::ColData, "1"},
    {Dependentes, 1, TfrmPlanoSaude::ColNome, "J"},
};

void PrintTo(const CliqueNaAtual& c, std::ostream* os) {
    *os << kGrades[c.grade].nome << " " << c.linha << "," << c.coluna;
}

class CliqueNaCelulaAtual : public TeclasDasGrades, public ::testing::WithParamInterface<CliqueNaAtual> {};

TEST_P(CliqueNaCelulaAtual, ODigitadoFicaNela) {
    const CliqueNaAtual& c = GetParam();
    const Grade& g = kGrades[c.grade];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    QTableView* grade = c.grade == Pagamentos ? pagamentos(*this) : dependentes(*this);
    clicaCelula(grade, c.linha, c.coluna);
    teclaAqui(Qt::Key_Escape);
    clicaCelula(grade, c.linha, c.coluna);
    digitaNoFoco(QString::fromLatin1(c.tecla));
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->currentIndex().row(), c.linha);
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f && grade->viewport()->isAncestorOf(f)) << foco().toStdString();
    EXPECT_TRUE(grade->indexWidget(grade->model()->index(c.linha, c.coluna))) << foco().toStdString();
}

std::string nomeClique(const ::testing::TestParamInfo<CliqueNaAtual>& info) {
    return std::string(kGrades[info.param.grade].nome) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Celulas, CliqueNaCelulaAtual, ::testing::ValuesIn(kCliquesNaAtual), nomeClique);

// A code typed into a stored payment's lookup after a click on it, a move in
// its list or End replaces the code shown (typed after it, it was no code at
// all and went unsaid); the item is shown from its code.
TEST_F(TeclasDasGrades, CodigoDigitadoAposOCliqueSubstituiOdaCelula) {
    const Grade& g = kGrades[Pagamentos];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [coluna, codigo] :
         {std::pair{M::ColCdRetencao, "0473"}, std::pair{M::ColTipoRendimento, "200"}}) {
        clicaCelula(pagamentos(*this), 0, coluna);
        digitaNoFoco(QString::fromLatin1(codigo));
        enter();
        EXPECT_TRUE(pagamentos(*this)->model()->index(0, coluna).data().toString().startsWith(
            QString::fromLatin1(codigo) + u'-'))
            << pagamentos(*this)->model()->index(0, coluna).data().toString().toStdString();
    }
    // After a move in the lookup's list, or End, the code shown is followed
    // by its description: a code typed starts anew there too.
    for (const Qt::Key depois : {Qt::Key_unknown, Qt::Key_End}) {
        clicaCelula(pagamentos(*this), 0, M::ColFormaTributacao);
        auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_TRUE(lista && lista->count() > 1) << foco().toStdString();
        const QString primeiro = lista->itemData(0).toString();
        lista->setCurrentIndex(0);
        teclaAqui(Qt::Key_Down);
        // The item shown from its code (the edit's start in view), selected.
        EXPECT_EQ(lista->lineEdit()->cursorPosition(), 0);
        EXPECT_EQ(lista->lineEdit()->selectedText(), lista->itemText(1));
        salvaTela(m_form.get(), QStringLiteral("TeclasDasGrades-ListaDaFormaMovida"));
        if (depois != Qt::Key_unknown)
            teclaAqui(depois);
        digitaNoFoco(primeiro);
        enter();
        EXPECT_TRUE(pagamentos(*this)
                        ->model()
                        ->index(0, M::ColFormaTributacao)
                        .data()
                        .toString()
                        .startsWith(primeiro + u'-'))
            << pagamentos(*this)->model()->index(0, M::ColFormaTributacao).data().toString().toStdString();
    }
}

// A birth date half typed into a stored dependant, then a click on another
// row: the date is checked as any text (the view would drop a masked text it
// finds incomplete, and the row went stored without it).
TEST_F(TeclasDasGrades, DataPelaMetadeNoDependenteEClique) {
    const Grade& g = kGrades[Dependentes];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    const Guardadas antes = guardadas(g);
    clicaCelula(dependentes(*this), 0, TfrmPlanoSaude::ColNome);
    auto* nome = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(nome) << foco().toStdString();
    nome->selectAll();
    comEnter({"OR"});
    digitaNoFoco(QStringLiteral("657"));
    hooks().reset();
    clicaCelula(dependentes(*this), 1, TfrmPlanoSaude::ColNascimento);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Data inválida: 65/7/.")});
    EXPECT_EQ(dependentes(*this)->currentIndex().row(), 0);
    auto* data = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(data) << foco().toStdString();
    EXPECT_EQ(data->text(), QStringLiteral("65/7/"));
    EXPECT_EQ(guardadas(g).proprias, antes.proprias);
}

// A new dependant given the holder's CPF, refused by Tab; then, from another
// window, a click on the holder's name: refused again, the row and its text
// kept (the click went to the name without a word and the row was dropped).
TEST_F(TeclasDasGrades, CpfDoTitularNoDependenteRecusadoAoCliqueDeOutraJanela) {
    const Grade& g = kGrades[Dependentes];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    const Guardadas antes = guardadas(g);
    botao("btnIncluiDependente");
    ASSERT_FALSE(HasFatalFailure());
    digitaNoFoco(QStringLiteral("52998224725"));
    auto* cpf = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cpf && dependentes(*this)->viewport()->isAncestorOf(cpf)) << foco().toStdString();
    const QString digitado = cpf->text();
    hooks().reset();
    teclaAqui(Qt::Key_Tab);
    ASSERT_EQ(hooks().messages.size(), 1) << "refused";
    const QString recusa = hooks().messages[0].text;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(::testing::Message() << "click " << vez);
        QWidget fora;
        outraJanelaAtiva(fora);
        ASSERT_FALSE(HasFatalFailure());
        hooks().reset();
        clica(em<QWidget>("edtNomeTitular"));
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{recusa});
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(e && dependentes(*this)->viewport()->isAncestorOf(e)) << foco().toStdString();
        EXPECT_EQ(e->text(), digitado);
    }
    EXPECT_EQ(guardadas(g).proprias, antes.proprias);
}

// ---- Every way out of a stored dependant's cell -------------------------------------------

// A cell of stored dependant JOAO changed (after a refused text where the
// cell refuses some), then a way out: the change is in the database.
struct CampoDoDependente {
    int coluna;
    const char* recusado; // typed first and refused (Enter), or nullptr
    const char* texto;    // then typed over it ("" clears the cell)
    const char* campo;    // the row's column that keeps it (d: the dependant, b: the person)
    const char* gravado;  // what that column holds then, exactly ("" for none)
};
const CampoDoDependente kCamposDoDependente[] = {
    {TfrmPlanoSaude::ColCpf, "12345678900", "13579246828", "d.TPD_NR_PF_PJ", "135792468"},
    {TfrmPlanoSaude::ColNome, "JOAO2", "JOAO NOVO", "b.NM_NM_EMPR", "JOAO NOVO"},
    {TfrmPlanoSaude::ColNascimento, "99999999", "", "d.TPD_DT_NASC", ""},
    {TfrmPlanoSaude::ColValor, nullptr, "777", "d.TPD_VL_PAGO", "777.0000"},
};

struct SaidaDaLinha {
    const char* nome;
    void (*sai)(TeclasDasGrades&);
};

void comando(TeclasDasGrades& t, Qt::Key k) {
    // The box a command opens (a new or another declaration) is given up.
    QTimer fecha;
    fecha.setInterval(0);
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    fecha.start();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : t.m_form.get(), k,
                    Qt::ControlModifier);
    for (int v = 0; v < 3; ++v)
        QCoreApplication::processEvents();
}

const SaidaDaLinha kSaidasDaLinha[] = {
    {"Arvore", [](TeclasDasGrades& t) { t.clicaNoNo(100); }},
    {"OutraPagina",
     [](TeclasDasGrades& t) {
         auto* paginas = controle<QTabWidget>(t.m_form.get(), QStringLiteral("PgDeclaracao"));
         ASSERT_TRUE(paginas);
         for (int i = 0; i < paginas->count(); ++i) {
             const QString titulo = paginas->tabText(i);
             const qsizetype e = titulo.indexOf(u'&');
             if (i == paginas->currentIndex() || e < 0 || e + 1 >= titulo.size())
                 continue;
             QTest::keyClick(QApplication::focusWidget(),
                             Qt::Key(Qt::Key_A + (titulo.at(e + 1).toUpper().unicode() - 'A')),
                             Qt::AltModifier);
             QCoreApplication::processEvents();
             return;
         }
         FAIL() << "no other page";
     }},
    {"CtrlF", [](TeclasDasGrades& t) { comando(t, Qt::Key_F); }},
    {"CtrlN", [](TeclasDasGrades& t) { comando(t, Qt::Key_N); }},
    {"CtrlA", [](TeclasDasGrades& t) { comando(t, Qt::Key_A); }},
    {"Fecha",
     [](TeclasDasGrades& t) {
         t.m_form->close();
         QCoreApplication::processEvents();
     }},
};

class SaiDaLinhaGuardada : public TeclasDasGrades, public ::testing::WithParamInterface<SaidaDaLinha> {};

TEST_P(SaiDaLinhaGuardada, OAlteradoFicaGravado) {
    const Grade& g = kGrades[Dependentes];
    declaracaoComLinhas(g);
    ASSERT_FALSE(HasFatalFailure());
    for (const CampoDoDependente& c : kCamposDoDependente) {
        SCOPED_TRACE(::testing::Message() << "column " << c.coluna);
        // A program closed is started again.
        if (!m_form->isVisible()) {
            m_form = std::make_unique<TZorv2013>();
            mostraForm();
            ativa();
        }
        if (m_form->Principal().DeclaracaoAberta()) {
            reabre();
        } else {
            naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
            m_form->Acao(Cmd::MiAbrir)->trigger();
            ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
            ativa();
        }
        ASSERT_FALSE(HasFatalFailure());
        g.mostra(*this);
        ASSERT_FALSE(HasFatalFailure());
        auto* f = m_form->findChild<TfrmPlanoSaude*>();
        ASSERT_TRUE(f);
        int linha = -1;
        for (int r = 0; r < f->Dependentes().rowCount(); ++r)
            if (f->Dependentes().Linha(r).Id == 1)
                linha = r;
        ASSERT_GE(linha, 0);
        clicaCelula(dependentes(*this), linha, c.coluna);
        const auto sobrescreve = [](const char* texto) {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(e);
            e->selectAll();
            if (*texto)
                digitaNoFoco(QString::fromLatin1(texto));
            else
                tecla(Qt::Key_Delete);
        };
        hooks().reset();
        if (c.recusado) {
            sobrescreve(c.recusado);
            ASSERT_FALSE(HasFatalFailure());
            enter();
            ASSERT_EQ(hooks().messages.size(), 1) << "not refused: " << c.recusado;
            QCoreApplication::processEvents();
        }
        sobrescreve(c.texto);
        ASSERT_FALSE(HasFatalFailure());
        hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};
        GetParam().sai(*this);
        ASSERT_FALSE(HasFatalFailure());
        const QList<QVariantList> lidas = linhas(
            QStringLiteral("select %1 from TB_PS_DEPENDENTE d left join BENEFICIARIOS b on "
                           "b.IN_PF_PJ = d.TPD_IN_PF_PJ and b.NR_PF_PJ = d.TPD_NR_PF_PJ where d.TPD_ID = 1")
                .arg(QString::fromLatin1(c.campo)));
        ASSERT_EQ(lidas.size(), 1) << "the dependant's row is gone\n" << mensagens().join(u'|').toStdString();
        EXPECT_EQ(lidas.first().value(0).toString().trimmed(), QString::fromLatin1(c.gravado))
            << c.campo << "\n"
            << mensagens().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Saidas, SaiDaLinhaGuardada, ::testing::ValuesIn(kSaidasDaLinha),
                         [](const ::testing::TestParamInfo<SaidaDaLinha>& i) {
                             return std::string(i.param.nome);
                         });

// The holder's name refused (it holds a digit) by a way out, then a click
// on a dependant's amount: the click is refused too, however many ways out
// came before it (an accepted exit was remembered for the refused name, and
// the click went into the grid without a word).
class NomeRecusado : public TeclasDasGrades, public ::testing::WithParamInterface<SaidaDaLinha> {};

TEST_P(NomeRecusado, DetemOCliqueNaGradeDepois) {
    const Grade& g = kGrades[Dependentes];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    const Guardadas antes = guardadas(g);
    auto* nome = em<QLineEdit>("edtNomeTitular");
    ASSERT_TRUE(nome);
    clica(nome);
    ASSERT_EQ(QApplication::focusWidget(), nome) << foco().toStdString();
    nome->selectAll();
    digitaNoFoco(QStringLiteral("MARIA 2"));
    hooks().reset();
    hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};
    GetParam().sai(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_form->isVisible() && m_form->Principal().DeclaracaoAberta()) << "the way out was taken";
    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    const QString recusa = hooks().messages[0].text;
    QTableView* grade = dependentes(*this);
    ASSERT_TRUE(grade && grade->isVisible());
    const QModelIndex atual = grade->currentIndex();
    // The last click from another window, active then (the box that said the
    // refusal closed with no window made active again).
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(::testing::Message() << "click " << vez);
        hooks().reset();
        QWidget fora;
        if (vez == 2) {
            outraJanelaAtiva(fora);
            ASSERT_FALSE(HasFatalFailure());
        }
        clicaCelula(grade, vez % 2, TfrmPlanoSaude::ColValor);
        EXPECT_EQ(mensagens(), QStringList{recusa});
        EXPECT_EQ(QApplication::focusWidget(), nome) << foco().toStdString();
        EXPECT_EQ(nome->text(), QStringLiteral("MARIA 2"));
        EXPECT_TRUE(grade->currentIndex() == atual)
            << "the click refused chose row " << grade->currentIndex().row() << ", column "
            << grade->currentIndex().column();
        EXPECT_FALSE(grade->currentIndex().isValid() && grade->indexWidget(grade->currentIndex()));
    }
    // What is typed next goes into the name, not into a dependant.
    digitaNoFoco(QStringLiteral("7"));
    EXPECT_EQ(nome->text(), QStringLiteral("MARIA 27"));
    EXPECT_EQ(guardadas(g).proprias, antes.proprias);
}

INSTANTIATE_TEST_SUITE_P(Saidas, NomeRecusado, ::testing::ValuesIn(kSaidasDaLinha),
                         [](const ::testing::TestParamInfo<SaidaDaLinha>& i) {
                             return std::string(i.param.nome);
                         });

// ---- Clicks that land on no cell ----------------------------------------------------------

// Where a click lands in a grid of stored rows without landing on a cell.
enum class Fora { AreaVazia, Titulo, Indicador };

struct CliqueFora {
    int grade;
    Fora onde;
    const char* campo; // a field of the page clicked before, the grid left
};
const CliqueFora kCliquesFora[] = {
    {Pagamentos, Fora::AreaVazia, "edtNome"},      {Pagamentos, Fora::Titulo, "edtNome"},
    {Pagamentos, Fora::Indicador, "edtNome"},      {Dependentes, Fora::AreaVazia, "edtNomeTitular"},
    {Dependentes, Fora::Titulo, "edtNomeTitular"},
};

class CliqueForaDasCelulas : public TeclasDasGrades, public ::testing::WithParamInterface<CliqueFora> {};

// A stored row chosen, the grid left for a field, then a click on the grid's
// empty area, a column title or a row's indicator and a text typed: no stored
// row takes it (it starts the new row).
TEST_P(CliqueForaDasCelulas, NenhumaLinhaGuardadaEscolhida) {
    const CliqueFora& c = GetParam();
    const Grade& g = kGrades[c.grade];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    QTableView* grade = c.grade == Pagamentos ? pagamentos(*this) : dependentes(*this);
    const int ultima = grade->model()->rowCount() - 1;
    clicaCelula(grade, ultima, grade->model()->columnCount() - 1);
    clica(em<QWidget>(c.campo));
    const Guardadas antes = guardadas(g);
    switch (c.onde) {
    case Fora::AreaVazia: {
        const int fundo = grade->rowViewportPosition(ultima) + grade->rowHeight(ultima);
        ASSERT_LT(fundo + 4, grade->viewport()->height()) << "room below the rows";
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          QPoint(20, (fundo + grade->viewport()->height()) / 2));
        break;
    }
    case Fora::Titulo:
        ASSERT_TRUE(grade->horizontalHeader()->isVisible());
        QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grade->horizontalHeader()->sectionViewportPosition(1) + 5,
                                 grade->horizontalHeader()->height() / 2));
        break;
    case Fora::Indicador:
        ASSERT_TRUE(grade->verticalHeader()->isVisible());
        QTest::mouseClick(
            grade->verticalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(grade->verticalHeader()->width() / 2, grade->rowViewportPosition(ultima) + 3));
        break;
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()))
        << foco().toStdString();
    nenhumaGuardadaAberta(*this);
    digitaNoFoco(QStringLiteral("6000"));
    nenhumaGuardadaAberta(*this);
    hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};
    clicaNoNo(100);
    QCoreApplication::processEvents();
    const Guardadas depois = guardadas(g);
    for (const QString& linha : antes.proprias)
        EXPECT_TRUE(depois.proprias.contains(linha)) << "changed: " << linha.toStdString() << "\n"
                                                     << mensagens().join(u'|').toStdString();
}

std::string nomeCliqueFora(const ::testing::TestParamInfo<CliqueFora>& info) {
    static const char* const onde[] = {"AreaVazia", "Titulo", "Indicador"};
    return std::string(kGrades[info.param.grade].nome) + "_" + onde[int(info.param.onde)];
}

INSTANTIATE_TEST_SUITE_P(Cliques, CliqueForaDasCelulas, ::testing::ValuesIn(kCliquesFora), nomeCliqueFora);

// A month grid typed into, left for a field, then clicked where no value is
// typed (a column title, a month's name, the totals, a read-only value, a
// blank cell of the 13th row), then a value and Enter: no month of the
// stored item changes.
struct CliqueNoMes {
    int grade;
    const char* vista;
    int linha, coluna;
    const char* onde;
    const char* campo; // the field the grid is left for
};
const CliqueNoMes kCliquesNosMeses[] = {
    {Tributaveis, "DgrRendimentosDeducoes", 0, 6, "Titulo", "DeNomeBenef"},
    {Tributaveis, "DgrRendimentosDeducoes", 3, 0, "Marco", "DeNomeBenef"},
    {Tributaveis, "DgrRendimentosDeducoes", 13, 1, "Totais", "DeNomeBenef"},
    {Isentos, "DgsRendimentosIsentos", 14, 3, "DecimoTerceiroEmBranco", "DeNomeBenef"},
    {Compensacao, "DgcCompensacao", 5, 1, "SoLeitura", "DeNomeBenef"},
    {RraDeclarante, "ZorvGridRra1", 0, 5, "Titulo", "edtNaturezaRra"},
    {RraDeclarante, "ZorvGridRra1", 13, 0, "Totais", "edtNaturezaRra"},
};

class CliqueForaDosMeses : public TeclasDasGrades, public ::testing::WithParamInterface<CliqueNoMes> {};

TEST_P(CliqueForaDosMeses, NenhumMesRecebeODigitado) {
    const CliqueNoMes& c = GetParam();
    const Grade& g = kGrades[c.grade];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    TZorvCustomGrid* grade = meses(*this, c.vista);
    ASSERT_TRUE(grade && grade->isVisible());
    ASSERT_FALSE(grade->CelulaEditavel(c.coluna, c.linha)) << "a cell no value is typed into";
    ultimaCelula(*this, c.vista);
    ASSERT_FALSE(HasFatalFailure());
    clica(em<QWidget>(c.campo));
    const Guardadas antes = guardadas(g);
    const QModelIndex i = grade->model()->index(c.linha, c.coluna);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    QCoreApplication::processEvents();
    digitaNoFoco(QStringLiteral("777"));
    EXPECT_EQ(grade->EditorAberto(), nullptr)
        << "a cell opened at (" << grade->Row() << "," << grade->Col() << ")";
    enter();
    hooks().answers = {UiHooks::ResultYes, UiHooks::ResultYes};
    clicaNoNo(100);
    QCoreApplication::processEvents();
    const Guardadas depois = guardadas(g);
    EXPECT_EQ(depois.proprias.join(u'\n').toStdString(), antes.proprias.join(u'\n').toStdString());
    EXPECT_EQ(depois.outras.join(u'\n').toStdString(), antes.outras.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cliques, CliqueForaDosMeses, ::testing::ValuesIn(kCliquesNosMeses),
                         [](const ::testing::TestParamInfo<CliqueNoMes>& i) {
                             return std::string(kGrades[i.param.grade].nome) + "_" + i.param.onde;
                         });

// Another code typed and a month clicked: leaving the code redraws the grid
// for the new code's columns as the click reaches it. The cell under the
// mouse then is not the one the user saw; no cell is chosen, and a digit
// typed next goes into none (it went into the cell that had moved under
// the mouse).
TEST_F(TeclasDasGrades, CliqueNaGradeQueORedesenhoDoCodigoMudou) {
    const Grade& g = kGrades[Tributaveis];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    TZorvCustomGrid* grade = meses(*this, "DgrRendimentosDeducoes");
    ASSERT_TRUE(grade && grade->isVisible());
    auto* codigo = em<QComboBox>("DblcCodRet");
    ASSERT_TRUE(codigo);
    clica(codigo->lineEdit() ? static_cast<QWidget*>(codigo->lineEdit()) : codigo);
    ASSERT_TRUE(codigo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == codigo)
        << foco().toStdString();
    codigo->lineEdit()->selectAll();
    digitaNoFoco(QStringLiteral("3208"));
    const auto larguras = [grade] {
        QList<int> r;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            r << (grade->isColumnHidden(c) ? -1 : grade->columnWidth(c));
        return r;
    };
    const QList<int> antes = larguras();
    // Near the left edge of May's second amount: the columns widened for the
    // new code put the first one there.
    const int linha = 5, coluna = 2;
    ASSERT_TRUE(grade->CelulaEditavel(coluna, linha));
    const QRect celula = grade->visualRect(grade->model()->index(linha, coluna));
    const QPoint ponto(celula.left() + 3, celula.center().y());
    hooks().reset();
    // The deductions the new code has not are given up.
    hooks().answers = {UiHooks::ResultYes};
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    for (int v = 0; v < 3; ++v)
        QCoreApplication::processEvents();
    for (const QString& m : mensagens())
        ASSERT_TRUE(m.endsWith(u'?')) << m.toStdString();
    ASSERT_NE(larguras(), antes) << "the code did not redraw the grid: nothing to show";
    ASSERT_NE(grade->indexAt(ponto), grade->model()->index(linha, coluna))
        << "the cell aimed at is still under the mouse: nothing to show";
    EXPECT_TRUE(grade->Row() < 0 || (grade->Row() == linha && grade->Col() == coluna))
        << "the click chose (" << grade->Row() << "," << grade->Col() << ")";
    digitaNoFoco(QStringLiteral("7"));
    const QLineEdit* aberto = grade->EditorAberto();
    EXPECT_TRUE(!aberto || (grade->Row() == linha && grade->Col() == coluna))
        << "'7' went into (" << grade->Row() << "," << grade->Col() << ")";
}

// ---- A cell's text refused stops every way out, every time ----------------------------------

struct SaidaSobreCelula {
    const char* nome;
    void (*sai)(TeclasDasGrades&);
};
const SaidaSobreCelula kSaidasSobreCelula[] = {
    {"AltI",
     [](TeclasDasGrades&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier); }},
    {"AltB",
     [](TeclasDasGrades&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier); }},
    {"NovoBeneficiario", [](TeclasDasGrades& t) { clica(t.em<QWidget>("btnBbAdd")); }},
    {"ProximoBeneficiario", [](TeclasDasGrades& t) { clica(t.em<QWidget>("btnBbNext")); }},
    {"NovoPagamento", [](TeclasDasGrades& t) { clica(t.em<QWidget>("SpeedButton9")); }},
    {"Arvore", [](TeclasDasGrades& t) { t.clicaNoNo(100); }},
    {"CtrlN", [](TeclasDasGrades& t) { comando(t, Qt::Key_N); }},
    {"AreaVazia",
     [](TeclasDasGrades& t) {
         QTableView* g = pagamentos(t);
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, g->viewport()->height() - 4));
     }},
};

class CelulaRecusada : public TeclasDasGrades, public ::testing::WithParamInterface<bool> {};

// A payment's date the calendar has not (31/02/2012), typed into a new
// payment or stored payment 2, is refused by Enter; then every way out, twice
// over, says it again and leaves the page, the row and the text as they are.
TEST_P(CelulaRecusada, DetemCadaSaidaTodaVez) {
    const Grade& g = kGrades[Pagamentos];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    const Guardadas antes = guardadas(g);
    if (GetParam()) {
        botao("SpeedButton9");
    } else {
        clicaCelula(pagamentos(*this), 1, M::ColData);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(e) << foco().toStdString();
        e->selectAll();
    }
    ASSERT_FALSE(HasFatalFailure());
    digitaNoFoco(QStringLiteral("31022012"));
    hooks().reset();
    enter();
    ASSERT_EQ(hooks().messages.size(), 1) << "refused";
    const QString recusa = hooks().messages[0].text;
    const int linha = GetParam() ? 4 : 1;
    for (int vez = 0; vez < 2; ++vez)
        for (const SaidaSobreCelula& s : kSaidasSobreCelula) {
            SCOPED_TRACE(::testing::Message() << s.nome << " " << vez);
            hooks().reset();
            s.sai(*this);
            for (int v = 0; v < 3; ++v)
                QCoreApplication::processEvents();
            EXPECT_EQ(mensagens(), QStringList{recusa});
            EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("tsRemessa"));
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(e && pagamentos(*this)->viewport()->isAncestorOf(e)) << foco().toStdString();
            EXPECT_EQ(e->text(), QStringLiteral("31/02/2012"));
            EXPECT_EQ(pagamentos(*this)->currentIndex(),
                      pagamentos(*this)->model()->index(linha, M::ColData));
        }
    EXPECT_EQ(guardadas(g).proprias, antes.proprias);
}

INSTANTIATE_TEST_SUITE_P(Pagamentos, CelulaRecusada, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Novo" : "Guardado");
                         });

// The refusal's box runs events: the window's focus coming back on the tree
// the user clicked reaches the cell's editor under the box. The editor stays
// open on the text refused (it was closed under the check still using it,
// and the program ended when the box closed).
class FocoQueVaiParaAArvore : public HooksRepassados {
public:
    explicit FocoQueVaiParaAArvore(TeclasDasGrades& t) : m_t(t) {}
    int showMessage(const QString& texto, const QString& titulo, int flags) override {
        QTableView* g = pagamentos(m_t);
        const QPersistentModelIndex celula = g->currentIndex();
        const QPointer<QWidget> editor = g->indexWidget(celula);
        m_t.m_form->findChild<QTreeWidget*>()->setFocus(Qt::MouseFocusReason);
        abertoDepois = editor && g->indexWidget(celula) == editor;
        return HooksRepassados::showMessage(texto, titulo, flags);
    }
    bool abertoDepois = false;

private:
    TeclasDasGrades& m_t;
};

TEST_F(TeclasDasGrades, FocoQueVoltaSobARecusaNaoFechaACelula) {
    naGrade(kGrades[Pagamentos]);
    ASSERT_FALSE(HasFatalFailure());
    botao("SpeedButton9");
    ASSERT_FALSE(HasFatalFailure());
    digitaNoFoco(QStringLiteral("31022012"));
    FocoQueVaiParaAArvore caixa(*this);
    installUiHooks(&caixa);
    struct Repoe {
        ~Repoe() { installUiHooks(&hooks()); }
    } repoe;
    hooks().reset();
    enter();
    ASSERT_EQ(hooks().messages.size(), 1) << "refused";
    EXPECT_TRUE(caixa.abertoDepois);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(e && pagamentos(*this)->viewport()->isAncestorOf(e)) << foco().toStdString();
    EXPECT_EQ(e->text(), QStringLiteral("31/02/2012"));
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("tsRemessa"));
}

// ---- Keys that do something -------------------------------------------------------------

// Tab or Enter on the last cell of an empty new row leaves the grid for a
// field shown, whose keys then act; Tab past December in the accumulated
// income's months does the same.
struct TabNoFim {
    int grade;
    void (*ate)(TeclasDasGrades&); // the cursor on the last cell, the row empty
    Qt::Key tecla = Qt::Key_Tab;
};
const TabNoFim kTabsNoFim[] = {
    {Pagamentos,
     [](TeclasDasGrades& t) {
         t.botao("SpeedButton9");
         for (int c = 0; c < M::NColunas - 1; ++c)
             t.teclaAqui(Qt::Key_Tab);
         ASSERT_EQ(pagamentos(t)->currentIndex().column(), int(M::ColIRRF));
     }},
    {Pagamentos,
     [](TeclasDasGrades& t) {
         t.botao("SpeedButton9");
         for (int c = 0; c < M::NColunas - 1; ++c)
             t.teclaAqui(Qt::Key_Tab);
     },
     Qt::Key_Return},
    {Dependentes,
     [](TeclasDasGrades& t) {
         t.botao("btnIncluiDependente");
         for (int c = 0; c < TfrmPlanoSaude::ColValor; ++c)
             t.teclaAqui(Qt::Key_Tab);
         ASSERT_EQ(dependentes(t)->currentIndex().column(), int(TfrmPlanoSaude::ColValor));
     }},
    {Dependentes,
     [](TeclasDasGrades& t) {
         t.botao("btnIncluiDependente");
         for (int c = 0; c < TfrmPlanoSaude::ColValor; ++c)
             t.teclaAqui(Qt::Key_Tab);
     },
     Qt::Key_Return},
    {RraDeclarante, [](TeclasDasGrades& t) { ultimaCelula(t, "ZorvGridRra1"); }},
};

class TabNoFimDaLinha : public TeclasDasGrades, public ::testing::WithParamInterface<TabNoFim> {};

TEST_P(TabNoFimDaLinha, VaiAUmCampoQueRecebeAsTeclas) {
    const Grade& g = kGrades[GetParam().grade];
    naGrade(g);
    ASSERT_FALSE(HasFatalFailure());
    GetParam().ate(*this);
    ASSERT_FALSE(HasFatalFailure());
    hooks().reset();
    teclaAqui(GetParam().tecla);
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible()) << foco().toStdString();
    // A control that takes keys, never a bare panel the user cannot see holds them.
    EXPECT_NE(f->metaObject(), &QWidget::staticMetaObject) << foco().toStdString();
    // A second Tab goes on from there, as from any field.
    teclaAqui(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f) << foco().toStdString();
    EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->isVisible())
        << foco().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grades, TabNoFimDaLinha, ::testing::ValuesIn(kTabsNoFim),
                         [](const ::testing::TestParamInfo<TabNoFim>& i) {
                             return std::string(kGrades[i.param.grade].nome) +
                                    (i.param.tecla == Qt::Key_Tab ? "_Tab" : "_Enter");
                         });

// ---- Keys drawn at random -----------------------------------------------------------------

// Each sequence starts on a stored row (a click), on the field before the
// grid or on a new row, then types 20 to 40 keys drawn from its seed. The
// row the user chose is the one an explicit move (a click, Up, Down, the
// pages, Ctrl+Home, Ctrl+End) put the cursor on: after every key no cell of
// another stored row is open for typing; after the sequence only the rows
// chosen on the way differ in the database; a key that closes the
// declaration with a row typed and not stored has said something.
struct GradeAleatoria {
    int grade;
    const char* tabela; // the grid's own table, its key first
    const char* antes;  // the field before the grid
    const char* nova;   // the button that starts a new row
    const char* vista;  // the grid
    const char* pagina; // the page's tables, "," between
    int secao;          // the page's node in the tree
    const char* campos; // fields beside the grid, "," between
    const char* outros; // other controls of the page that take the focus (combos)
    const char* botoes; // the page's buttons clicked
    const char* nos;    // the tree's nodes clicked
};

const GradeAleatoria kAleatorias[] = {
    {Pagamentos, "TB_VALOR_REMESSA", "edtTelefone", "SpeedButton9", "grdValores", "TB_REMESSA,BENEFICIARIOS",
     600, "edtNome,edtNIF,edtTelefone,edtLogradouro", "cbbCdPais,cbbInTipoBeneficiario",
     "btnBbPrior,btnBbNext,btnBbAdd,SpeedButton9,SpeedButton11", "600,601,100"},
    {Dependentes, "TB_PS_DEPENDENTE", "edtTitularValor", "btnIncluiDependente", "grdDependente",
     "TB_PS_OPERADORA,TB_PS_TITULAR,BENEFICIARIOS", 800,
     "edtCPFTitular,edtNomeTitular,edtTitularValor,edtCNPJOperadora,edtRegistroANS,edtNomeOperadora", "",
     "btnIncluiDependente,btnDesfazDependente,btnProximoTitular,btnTitularAnterior", "800,801,100"},
};

// One of the names of a list ("," between).
QString umDe(std::mt19937_64& rng, const QString& lista) {
    const QStringList l = lista.split(u',', Qt::SkipEmptyParts);
    return l.at(qsizetype(rng() % quint64(l.size())));
}

using Tecla = TeclaSorteada;

class SequenciasDeTeclas : public TeclasDasGrades, public ::testing::WithParamInterface<GradeAleatoria> {
public:
    // The sequence's seeds: ZORV_SEQUENCIAS="first:count" runs as many as asked.
    static std::pair<quint64, int> sementes() {
        const QString faixa = qEnvironmentVariable("ZORV_SEQUENCIAS");
        if (faixa.contains(u':'))
            return {faixa.section(u':', 0, 0).toULongLong(), faixa.section(u':', 1, 1).toInt()};
        return {1, 12};
    }

    QTableView* vista() { return controle<QTableView>(m_form.get(), QString::fromLatin1(GetParam().vista)); }
    // A row's key, 0 while it is not stored.
    qint32 id(int linha) {
        if (linha < 0)
            return 0;
        if (auto* f = m_form->findChild<TfrmRemessa*>(); f && GetParam().grade == Pagamentos)
            return linha < f->Valores().rowCount() ? f->Valores().Linha(linha).Id : 0;
        if (auto* f = m_form->findChild<TfrmPlanoSaude*>(); f && GetParam().grade == Dependentes)
            return linha < f->Dependentes().rowCount() ? f->Dependentes().Linha(linha).Id : 0;
        return 0;
    }
    // The row whose cell is open for typing, or -1.
    int linhaAberta() {
        QTableView* g = vista();
        if (!g || !g->isVisible())
            return -1;
        const QModelIndex i = g->currentIndex();
        if (i.isValid() && g->indexWidget(i))
            return i.row();
        QWidget* f = QApplication::focusWidget();
        if (f && g->viewport()->isAncestorOf(f)) {
            QWidget* w = f;
            while (w->parentWidget() != g->viewport())
                w = w->parentWidget();
            return g->indexAt(w->geometry().center()).row();
        }
        return -1;
    }
    // The row being typed into, or -1.
    int linhaEditada() {
        if (auto* f = m_form->findChild<TfrmRemessa*>(); f && GetParam().grade == Pagamentos)
            return f->Valores().GetEstado() != TModeloValoresRemessa::Estado::Navega
                       ? f->Valores().LinhaEditada()
                       : -1;
        if (auto* f = m_form->findChild<TfrmPlanoSaude*>(); f && GetParam().grade == Dependentes)
            return f->Regras().LinhaEditada();
        return -1;
    }
    QStringList textos(int linha) {
        QStringList r;
        const QAbstractItemModel* m = vista()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->index(linha, c).data().toString();
        return r;
    }
    // The stored rows as the grid shows them while nobody types into them:
    // what a row being typed into is compared with.
    std::map<qint32, QStringList> m_mostradas;
    std::map<qint32, QString> m_bancoVisto;
    void notaMostradas() {
        QTableView* g = vista();
        if (!g || !g->isVisible())
            return;
        const int editada = linhaEditada();
        const std::map<qint32, QString> agora = banco();
        for (int l = 0; l < g->model()->rowCount(); ++l) {
            const qint32 k = id(l);
            // A row stored while it stays in edit shows what was stored.
            const auto visto = m_bancoVisto.find(k);
            const auto atual = agora.find(k);
            const bool gravada =
                visto != m_bancoVisto.end() && atual != agora.end() && visto->second != atual->second;
            if (k > 0 && (l != editada || gravada))
                m_mostradas[k] = textos(l);
        }
        m_bancoVisto = agora;
    }
    // Two texts of a cell as the database would keep them. A masked editor
    // shows its separators with nothing typed (a date cleared is a text of
    // its own); an amount is kept to its cents, an empty one is zero.
    static bool mesmoGuardado(const QString& digitadoInteiro, const QString& mostradoInteiro) {
        // A lookup shows its code and description, the list's or the cell's
        // (cut short): the code is what is kept.
        static const QRegularExpression codigo(QStringLiteral("^\\s*([0-9]+)\\s*-"));
        const auto soCodigo = [](const QString& t) {
            const QRegularExpressionMatch m = codigo.match(t);
            return m.hasMatch() ? m.captured(1) : t;
        };
        const QString digitado = soCodigo(digitadoInteiro), mostrado = soCodigo(mostradoInteiro);
        static const QRegularExpression separadores(QStringLiteral("[./ -]"));
        static const QRegularExpression valor(QStringLiteral("^[0-9.]+,[0-9]{2}$"));
        const auto centavos = [](QString t) -> qint64 {
            t = t.remove(u'.').trimmed();
            const qsizetype virgula = t.indexOf(u',');
            const QString inteiro = virgula >= 0 ? t.left(virgula) : t;
            const QString fracao = virgula >= 0 ? t.mid(virgula + 1).left(2) : QString();
            bool ok = true;
            const qint64 v = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok);
            return ok ? v * 100 + fracao.leftJustified(2, u'0').toLongLong() : -1;
        };
        if (valor.match(mostrado).hasMatch())
            return centavos(digitado) == centavos(mostrado);
        const auto texto = [](QString t) {
            t = t.remove(separadores).trimmed();
            const qsizetype virgula = t.indexOf(u',');
            return virgula >= 0 ? t.left(virgula + 3) : t;
        };
        return texto(digitado) == texto(mostrado);
    }
    // Something typed into the grid and not stored: a new row with text, or
    // a stored row whose cells (an open editor's text in its own) are not
    // what the database holds.
    bool pendente() {
        QTableView* g = vista();
        if (!g || !g->isVisible())
            return false;
        const int aberta = linhaAberta();
        // An open cell's text is what the cell takes, typed or put there by
        // the editor (a lookup's list moved, a date the picker filled in).
        auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
        auto* e = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool digitando = aberta >= 0 && e && g->viewport()->isAncestorOf(e);
        int l = linhaEditada();
        if (l < 0)
            l = aberta;
        if (l < 0)
            return false;
        QStringList atual = textos(l);
        if (digitando && aberta == l && g->currentIndex().row() == l)
            atual[g->currentIndex().column()] = e->text();
        const qint32 k = id(l);
        if (k == 0) {
            // A new row: anything typed into it. An open cell emptied leaves
            // the row what its other cells hold (nothing: it goes untouched).
            if (digitando && !mesmoGuardado(e->text(), g->currentIndex().data().toString())) {
                if (!mesmoGuardado(e->text(), QString()))
                    return true;
                for (qsizetype c = 0; c < atual.size(); ++c)
                    if (c != g->currentIndex().column() && !mesmoGuardado(atual[c], QString()))
                        return true;
                return false;
            }
            if (auto* f = m_form->findChild<TfrmRemessa*>(); f && GetParam().grade == Pagamentos)
                return !f->Valores().Linha(l).Vazia();
            if (auto* f = m_form->findChild<TfrmPlanoSaude*>(); f && GetParam().grade == Dependentes)
                return !f->Dependentes().Linha(l).Vazia();
            return false;
        }
        const auto m = m_mostradas.find(k);
        if (m == m_mostradas.end())
            return false;
        for (qsizetype c = 0; c < atual.size() && c < m->second.size(); ++c)
            if (!mesmoGuardado(atual[c], m->second[c]))
                return true;
        return false;
    }
    // The grid's rows and those of the tables beside it (a dependant's name
    // is kept with the person's CPF, not in the grid's table).
    QString gravado() {
        QString r;
        for (const auto& [chave, linha] : banco())
            r += QString::number(chave) + u'=' + linha + u'\n';
        return r + tudoDaPagina();
    }
    std::map<qint32, QString> banco() {
        std::map<qint32, QString> r;
        for (const QVariantList& l : linhas(
                 QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(GetParam().tabela)))) {
            QStringList campos;
            for (const QVariant& v : l)
                campos << v.toString().trimmed();
            r[l.value(0).toInt()] = campos.join(u'|');
        }
        return r;
    }
    // Every row of the page's tables, as one text.
    QString tudoDaPagina() {
        QString r;
        for (const QString& t : QString::fromLatin1(GetParam().pagina).split(u','))
            for (const QVariantList& l : linhas(QStringLiteral("select * from %1").arg(t)))
                for (const QVariant& v : l)
                    r += v.toString() + u'|';
        return r;
    }
    // The cell open for typing with the focus: its row, column, key and text.
    struct Celula {
        int linha = -1, coluna = -1;
        qint32 id = 0;
        QString texto;
        bool mesma(const Celula& c) const { return linha == c.linha && coluna == c.coluna && id == c.id; }
    };
    std::optional<Celula> celulaDigitada() {
        QTableView* g = vista();
        QWidget* f = QApplication::focusWidget();
        if (!g || !g->isVisible() || !f || !g->viewport()->isAncestorOf(f))
            return {};
        auto* lista = qobject_cast<QComboBox*>(f);
        auto* e = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(f);
        const int l = linhaAberta();
        const QModelIndex i = g->currentIndex();
        if (!e || l < 0 || !i.isValid() || i.row() != l)
            return {};
        return Celula{l, i.column(), id(l), e->text()};
    }
    bool m_clicou = false;

    // The page's field last typed into (the menu bar may hold the focus for it) and its text.
    void notaCampo() {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTableView* g = vista();
        if (e && g && !g->isAncestorOf(e) && e->window() == m_form.get() && e->isVisible())
            m_campo = e;
        if (m_campo)
            m_textoCampo = m_campo->text();
    }
    QPointer<QLineEdit> m_campo;
    QString m_textoCampo;

    // The declaration open on the grid's page.
    void naPagina() {
        if (!m_form->Principal().DeclaracaoAberta()) {
            naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
            m_form->Acao(Cmd::MiAbrir)->trigger();
            ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
            ativa();
            kGrades[GetParam().grade].mostra(*this);
            ASSERT_FALSE(HasFatalFailure());
        }
        if (!vista() || !vista()->isVisible())
            vaiParaSecao(GetParam().secao);
        ASSERT_TRUE(vista() && vista()->isVisible()) << mensagens().join(u'|').toStdString();
    }

    // A click: on a cell of the grid, below its rows, on a column title, on
    // a field or another control of the page, a node of the tree, a button.
    Tecla clique(std::mt19937_64& rng) {
        const GradeAleatoria& g = GetParam();
        const QString grade = QString::fromLatin1(g.vista);
        QTableView* v = vista();
        const int linhas = v ? v->model()->rowCount() : 0;
        const int colunas = v ? v->model()->columnCount() : 1;
        const int p = int(rng() % 13);
        if (p < 5)
            return cliqueSorteado(Clique::Celula, grade, linhas > 0 ? int(rng() % quint64(linhas)) : 0,
                                  int(rng() % quint64(colunas)));
        if (p < 6)
            return cliqueSorteado(Clique::AreaVazia, grade);
        if (p < 7)
            return cliqueSorteado(Clique::Titulo, grade, -1, int(rng() % quint64(colunas)));
        if (p < 10)
            return cliqueSorteado(Clique::Controle, umDe(rng, QString(QString::fromLatin1(g.campos) + u',' +
                                                                      QString::fromLatin1(g.outros))));
        if (p < 11)
            return cliqueSorteado(Clique::No, umDe(rng, QString::fromLatin1(g.nos)));
        return cliqueSorteado(Clique::Controle, umDe(rng, QString::fromLatin1(g.botoes)));
    }

    // `campo`: the keys lean to a menu opened and closed and to the commands.
    Tecla sorteia(std::mt19937_64& rng, const QString& letrasPaginas, bool campo) {
        const int q = int(rng() % 100);
        if (q < 16)
            return clique(rng);
        if (q < 21) {
            // A whole text: a date (one the calendar has not), a CPF refused, a code, an amount.
            static const char* const textos[] = {"31022012", "25072012", "12345678900", "0422", "7000"};
            return {
                Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(textos[rng() % std::size(textos)]), {}};
        }
        if (campo) {
            const int p = int(rng() % 100);
            if (p < 20)
                return {Qt::Key_D, Qt::AltModifier, {}, u'd'};
            if (p < 35) {
                static const Qt::Key comandos[] = {Qt::Key_F, Qt::Key_N, Qt::Key_A};
                return {comandos[rng() % 3], Qt::ControlModifier, {}, {}};
            }
        }
        static const Qt::Key moves[] = {Qt::Key_Return,   Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Up,
                                        Qt::Key_Down,     Qt::Key_Left,     Qt::Key_Right,   Qt::Key_PageUp,
                                        Qt::Key_PageDown, Qt::Key_Home,     Qt::Key_End,     Qt::Key_Escape,
                                        Qt::Key_Delete,   Qt::Key_Backspace};
        const int tipo = int(rng() % 100);
        if (tipo < 45) {
            const Qt::Key k = moves[rng() % std::size(moves)];
            return {k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, {}, {}};
        }
        if (tipo < 72) {
            const char c = char('0' + rng() % 10);
            return {Qt::Key(Qt::Key_0 + (c - '0')), Qt::NoModifier, QString(QLatin1Char(c)), {}};
        }
        if (tipo < 85) {
            const char c = char('A' + rng() % 26);
            return {Qt::Key(Qt::Key_A + (c - 'A')), Qt::NoModifier, QString(QLatin1Char(c)), {}};
        }
        if (tipo < 89)
            return {rng() % 2 ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier, {}, {}};
        if (tipo < 92)
            return {Qt::Key_D, Qt::AltModifier, {}, u'd'};
        if (tipo < 97 && !letrasPaginas.isEmpty()) {
            const QChar c = letrasPaginas.at(qsizetype(rng() % quint64(letrasPaginas.size())));
            return {Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A')), Qt::AltModifier, {}, {}};
        }
        static const Qt::Key comandos[] = {Qt::Key_F, Qt::Key_N, Qt::Key_A};
        return {comandos[rng() % 3], Qt::ControlModifier, {}, {}};
    }

    // Sends the key where the focus is; a window it opens is closed unanswered.
    void envia(const Tecla& t) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get();
        QTimer fecha;
        fecha.setInterval(0);
        QObject::connect(&fecha, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        fecha.start();
        m_clicou = false;
        if (t.clique != Clique::Nenhum) {
            m_clicou = clicaSorteado(t);
        } else if (!t.menu.isNull()) {
            QTest::keyClick(alvo, Qt::Key_D, Qt::AltModifier);
            QCoreApplication::processEvents();
            if (QWidget* menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key_Escape);
        } else if (t.texto.size() > 1) {
            digitaNoFoco(t.texto);
        } else if (!t.texto.isEmpty()) {
            QTest::keyClick(alvo, t.texto.at(0).toLatin1(), t.m);
        } else {
            QTest::keyClick(alvo, t.k, t.m);
        }
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
        fecha.stop();
        // A menu or list left open goes with Escape, as the user would close it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        if (QApplication::activeWindow() != m_form.get() && !QApplication::activeModalWidget()) {
            QApplication::setActiveWindow(m_form.get());
            QCoreApplication::processEvents();
        }
    }

    // ZORV_TRACO=<seed>: the grid's state after each key of that seed, to trace a failure.
    void traco(quint64 semente, const QString& o) {
        if (qEnvironmentVariableIntValue("ZORV_TRACO") != int(semente))
            return;
        QTableView* g = vista();
        QWidget* fw = QApplication::focusWidget();
        std::cerr << "TRACE " << o.toStdString() << " focus=" << (fw ? fw->metaObject()->className() : "-")
                  << "/" << (fw ? fw->objectName().toStdString() : "")
                  << " cur=" << (g ? g->currentIndex().row() : -9) << ","
                  << (g ? g->currentIndex().column() : -9) << " aberta=" << linhaAberta();
        std::cerr << " editada=" << linhaEditada() << " ids=";
        for (int l = 0; g && l < g->model()->rowCount(); ++l)
            std::cerr << id(l) << ":" << g->model()->index(l, 1).data().toString().toStdString() << ",";
        std::cerr << " msgs=" << hooks().messages.size() << " pendente=" << pendente();
        if (const int l = linhaEditada(); l >= 0) {
            std::cerr << " linha=" << textos(l).join(u'|').toStdString();
            if (const auto m = m_mostradas.find(id(l)); m != m_mostradas.end())
                std::cerr << " guardada=" << m->second.join(u'|').toStdString();
        }
        std::cerr << std::endl;
    }
    // One sequence; false (with the seed and the keys said) on a fault.
    bool sequencia(quint64 semente, const QString& letrasPaginas) {
        SCOPED_TRACE(::testing::Message() << "seed " << semente);
        std::mt19937_64 rng(semente);
        naPagina();
        if (HasFatalFailure())
            return false;
        hooks().reset();
        m_campo = nullptr;
        m_textoCampo.clear();
        QTableView* g = vista();
        const std::map<qint32, QString> antes = banco();
        notaMostradas();
        std::set<qint32> escolhidas;
        // A row the sequence before left typed into (a way out refused) is
        // still the user's: storing it on the way changes no row unchosen.
        if (const qint32 deixada = id(linhaEditada()); deixada > 0)
            escolhidas.insert(deixada);
        qint32 escolhida = 0;
        QStringList teclas;
        const auto falha = [&](const QString& o) {
            ADD_FAILURE() << kGrades[GetParam().grade].nome << " seed " << semente << ": " << o.toStdString()
                          << "\nkeys: " << teclas.join(u' ').toStdString()
                          << "\nmessages: " << mensagens().join(u'|').toStdString();
            return false;
        };
        // Where the sequence starts. One in four, drawn apart so the others
        // keep their keys, starts in a field beside the grid with a text
        // typed over its own (often one the field refuses).
        std::mt19937_64 lado(semente * 0x9E3779B97F4A7C15ULL + 1);
        const bool noCampo = lado() % 4 == 0;
        if (noCampo)
            rng = lado;
        const int inicio = noCampo ? 3 : int(rng() % 3);
        const int linhas = g->model()->rowCount();
        if (inicio == 3) {
            const QStringList campos = QString::fromLatin1(GetParam().campos).split(u',');
            const QString campo = campos.at(qsizetype(rng() % quint64(campos.size())));
            static const char* const textos[] = {"", "12345678900", "ABC", "1A", "0"};
            const QString texto = QString::fromLatin1(textos[rng() % std::size(textos)]);
            teclas << QStringLiteral("click %1, '%2' over its text").arg(campo, texto);
            auto* e = controle<QLineEdit>(m_form.get(), campo);
            if (e && e->isVisible() && e->isEnabled()) {
                clica(e);
                if (QApplication::focusWidget() == e) {
                    e->selectAll();
                    if (texto.isEmpty())
                        QTest::keyClick(e, Qt::Key_Delete);
                    else
                        digitaNoFoco(texto);
                }
            }
        } else if (inicio == 0 && linhas > 0) {
            const int l = int(rng() % quint64(linhas));
            const int c = int(rng() % quint64(g->model()->columnCount()));
            teclas << QStringLiteral("click(%1,%2)").arg(l).arg(c);
            clicaCelula(g, l, c);
        } else if (inicio == 1) {
            teclas << QStringLiteral("click %1").arg(QString::fromLatin1(GetParam().antes));
            clica(controle<QWidget>(m_form.get(), QString::fromLatin1(GetParam().antes)));
        } else {
            teclas << QStringLiteral("click %1").arg(QString::fromLatin1(GetParam().nova));
            if (auto* b = controle<QAbstractButton>(m_form.get(), QString::fromLatin1(GetParam().nova));
                b && b->isEnabled()) {
                b->click();
                QCoreApplication::processEvents();
            }
        }
        traco(semente, teclas.last());
        // A click is a choice: where it left the cursor.
        if (g->currentIndex().isValid())
            escolhida = id(g->currentIndex().row());
        escolhidas.insert(escolhida);
        const int n = 20 + int(rng() % 21);
        QPointer<QLineEdit> recusado;
        QString textoRecusado;
        std::optional<Celula> celulaRecusada;
        const GradeAleatoria& ga = GetParam();
        const QStringList camposClicaveis =
            QString(QString::fromLatin1(ga.campos) + u',' + QString::fromLatin1(ga.outros))
                .split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < n; ++i) {
            const Tecla t = sorteia(rng, letrasPaginas, noCampo);
            teclas << descreveTecla(t);
            hooks().answers = {rng() % 2 ? UiHooks::ResultYes : UiHooks::ResultNo};
            const bool tinha = pendente();
            const qsizetype ditas = hooks().messages.size();
            // What is stored before a key that may close the declaration over a
            // row typed: a command's, or any key's while a row is typed (the
            // close box, a menu's item), so a row dropped unsaid shows.
            const bool comando =
                (t.m & Qt::ControlModifier) && (t.k == Qt::Key_F || t.k == Qt::Key_N || t.k == Qt::Key_A);
            const QString guardadas = comando || tinha ? gravado() : QString();
            notaCampo();
            const QString campo = m_campo ? m_campo->objectName() : QString();
            // What the field holds as the database would keep it: its first characters.
            const QRegularExpression separadores(QStringLiteral("[./ -]"));
            const QString digitado = QString(m_textoCampo.trimmed()).remove(separadores).left(8);
            const bool noCampoAntes = m_campo && QApplication::focusWidget() == m_campo;
            std::set<qint32> idsAntes;
            for (int l = 0; g && l < g->model()->rowCount(); ++l)
                idsAntes.insert(id(l));
            const bool sobreRecusado = recusado && recusado == m_campo && m_textoCampo == textoRecusado;
            const std::optional<Celula> celulaAntes = celulaDigitada();
            // A move key chooses a row only from the grid.
            QWidget* focoAntes = QApplication::focusWidget();
            const bool naGradeAntes = g && focoAntes && (focoAntes == g || g->isAncestorOf(focoAntes));
            const bool sobreCelulaRecusada = celulaRecusada && celulaAntes &&
                                             celulaAntes->mesma(*celulaRecusada) &&
                                             celulaAntes->texto == celulaRecusada->texto;
            envia(t);
            hooks().answers.clear();
            notaMostradas();
            bool perguntou = false;
            for (qsizetype m = ditas; m < hooks().messages.size(); ++m)
                perguntou = perguntou || hooks().messages[m].text.endsWith(u'?');
            const bool disse = hooks().messages.size() > ditas;
            const std::optional<Celula> celulaDepois =
                m_form->Principal().DeclaracaoAberta() ? celulaDigitada() : std::nullopt;
            // The user's own undo gives up what was typed.
            const bool desfaz = m_clicou && (t.alvo.contains(QStringLiteral("Desfaz")) ||
                                             t.alvo == QStringLiteral("SpeedButton11"));
            // A way out: a click, a page's or a command's key.
            // (Another cell of the row refused is no way out of it: the row keeps what was typed.)
            const bool naLinha =
                t.clique == Clique::Celula && celulaRecusada && t.linha == celulaRecusada->linha;
            const bool saida =
                (m_clicou && !desfaz && !naLinha) || ((t.m & Qt::AltModifier) && t.menu.isNull()) ||
                ((t.m & Qt::ControlModifier) && (t.k == Qt::Key_F || t.k == Qt::Key_N || t.k == Qt::Key_A));
            if (sobreCelulaRecusada && saida && !perguntou &&
                !(celulaDepois && celulaDepois->mesma(*celulaRecusada) &&
                  celulaDepois->texto == celulaRecusada->texto))
                return falha(QStringLiteral("a way out went over '%1' refused in row %2, column %3 (now: %4)")
                                 .arg(celulaRecusada->texto)
                                 .arg(celulaRecusada->linha)
                                 .arg(celulaRecusada->coluna)
                                 .arg(!m_form->Principal().DeclaracaoAberta() ? QStringLiteral("closed")
                                      : celulaDepois ? QStringLiteral("'%1' in row %2, column %3")
                                                           .arg(celulaDepois->texto)
                                                           .arg(celulaDepois->linha)
                                                           .arg(celulaDepois->coluna)
                                                     : QStringLiteral("no cell open, focus ") + foco()));
            if (perguntou || desfaz ||
                (celulaRecusada && celulaDepois && celulaDepois->mesma(*celulaRecusada) &&
                 celulaDepois->texto != celulaRecusada->texto))
                celulaRecusada.reset();
            // Refused: said (no question), the same cell open with the same text.
            if (disse && !perguntou && celulaAntes && celulaDepois && celulaDepois->mesma(*celulaAntes) &&
                celulaDepois->texto == celulaAntes->texto && !celulaDepois->texto.isEmpty())
                celulaRecusada = celulaDepois;
            if (!m_form->Principal().DeclaracaoAberta()) {
                // A field still holding the text it refused is asked again by
                // any way out: nothing closes over it without a word.
                if (sobreRecusado && hooks().messages.size() == ditas)
                    return falha(
                        QStringLiteral("the declaration closed over '%1' refused in %2 without a word")
                            .arg(textoRecusado, campo));
                // Closed: what was typed and not stored was asked about or said.
                if (tinha && hooks().messages.size() == ditas && gravado() == guardadas)
                    return falha(
                        QStringLiteral("the declaration closed and dropped a row typed without a word"));
                // (An amount is kept as a number, not as typed.)
                if (hooks().messages.size() == ditas && !digitado.isEmpty() && !m_textoCampo.contains(u',') &&
                    !tudoDaPagina().remove(separadores).contains(digitado))
                    return falha(
                        QStringLiteral("the declaration closed and dropped '%1' typed in %2 without a word")
                            .arg(m_textoCampo, campo));
                break;
            }
            // The field's text said to be wrong (no question) while it had the focus.
            if (recusado && recusado->text() != textoRecusado)
                recusado = nullptr;
            // (A warning lets the user go on: only a field that kept him refused.
            // An empty field asked for is no text refused: what asks for it may
            // change, the beneficiary's type that asks for the relation.)
            if (noCampoAntes && m_campo && hooks().messages.size() > ditas &&
                recusa(hooks().messages.last()) && m_campo->text() == m_textoCampo &&
                !m_textoCampo.isEmpty() && QApplication::focusWidget() == m_campo) {
                recusado = m_campo;
                textoRecusado = m_campo->text();
            }
            g = vista();
            traco(semente, descreveTecla(t));
            if (!g || !g->isVisible())
                break;
            const bool explicita =
                naGradeAntes && t.clique == Clique::Nenhum && t.texto.isEmpty() && !(t.m & Qt::AltModifier) &&
                (t.k == Qt::Key_Up || t.k == Qt::Key_Down || t.k == Qt::Key_PageUp ||
                 t.k == Qt::Key_PageDown ||
                 ((t.k == Qt::Key_Home || t.k == Qt::Key_End) && (t.m & Qt::ControlModifier)));
            const int aberta = linhaAberta();
            if (explicita && g->currentIndex().isValid()) {
                escolhida = id(g->currentIndex().row());
                escolhidas.insert(escolhida);
            }
            // A click on a row chooses it (unless a refusal kept the user where
            // he was); a click elsewhere in the grid chooses none.
            if (m_clicou && !disse) {
                if (t.clique == Clique::Celula && g->currentIndex().isValid()) {
                    escolhida = id(g->currentIndex().row());
                    escolhidas.insert(escolhida);
                } else if (t.clique == Clique::AreaVazia || t.clique == Clique::Titulo) {
                    escolhida = 0;
                }
            }
            // A click on a field is where the next typing lands.
            if (m_clicou && !disse && t.clique == Clique::Controle && camposClicaveis.contains(t.alvo)) {
                QWidget* w = visivel(t.alvo);
                QWidget* f = QApplication::focusWidget();
                if (w && !(f == w || (f && w->isAncestorOf(f))))
                    return falha(QStringLiteral("the click on %1 left the focus on %2").arg(t.alvo, foco()));
            }
            const qint32 idAberta = id(aberta);
            // The new row the user was typing, stored by this key, is still his.
            if (const qint32 atual = id(g->currentIndex().row());
                escolhida == 0 && atual > 0 && !idsAntes.count(atual)) {
                escolhida = atual;
                escolhidas.insert(escolhida);
            }
            if (idAberta > 0 && idAberta != escolhida)
                return falha(
                    QStringLiteral("stored row %1 (key %2) is open for typing; the row chosen is key %3")
                        .arg(aberta)
                        .arg(idAberta)
                        .arg(escolhida));
        }
        // The page left, as a way out: rows typed are stored, refused or asked about.
        if (m_form->Principal().DeclaracaoAberta()) {
            const bool tinha = pendente();
            const qsizetype ditas = hooks().messages.size();
            const QString guardadas = gravado();
            hooks().answers = {UiHooks::ResultYes};
            clicaNoNo(100);
            QCoreApplication::processEvents();
            hooks().answers.clear();
            traco(semente, QStringLiteral("(page left) ") + mensagens().join(u'|'));
            if (tinha && hooks().messages.size() == ditas && gravado() == guardadas &&
                m_form->Principal().PaginaAtiva() == QStringLiteral("TsInformacoes"))
                return falha(QStringLiteral("the page was left and a row typed went without a word"));
        }
        const std::map<qint32, QString> depois = banco();
        for (const auto& [chave, linha] : antes) {
            if (escolhidas.count(chave))
                continue;
            const auto d = depois.find(chave);
            if (d == depois.end() || d->second != linha)
                return falha(QStringLiteral("stored row key %1 changed though never chosen: %2 -> %3")
                                 .arg(chave)
                                 .arg(linha, d == depois.end() ? QStringLiteral("(gone)") : d->second));
        }
        return true;
    }
};

TEST_P(SequenciasDeTeclas, SoALinhaEscolhidaMuda) {
    const Grade& g = kGrades[GetParam().grade];
    criaDeclaracao([&g](QDialog* w) {
        if (auto* caixa = g.marca ? controle<QCheckBox>(w, QString::fromLatin1(g.marca)) : nullptr)
            caixa->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    g.grava(*this);
    ASSERT_FALSE(HasFatalFailure());
    reabre();
    ASSERT_FALSE(HasFatalFailure());
    g.mostra(*this);
    ASSERT_FALSE(HasFatalFailure());
    QString letras;
    if (auto* paginas = controle<QTabWidget>(m_form.get(), QStringLiteral("PgDeclaracao")))
        for (int i = 0; i < paginas->count(); ++i)
            if (const qsizetype e = paginas->tabText(i).indexOf(u'&');
                e >= 0 && e + 1 < paginas->tabText(i).size())
                letras += paginas->tabText(i).at(e + 1).toLower();
    const auto [primeira, quantas] = sementes();
    int corridas = 0;
    // ZORV_SEQUENCIAS_SEGUE: past a failing seed on to the next, to find them all.
    const bool segue = qEnvironmentVariableIsSet("ZORV_SEQUENCIAS_SEGUE");
    for (quint64 s = primeira; s < primeira + quint64(quantas); ++s) {
        if (!sequencia(s, letras) || HasFatalFailure()) {
            if (segue && !HasFatalFailure())
                continue;
            break;
        }
        ++corridas;
    }
    std::cout << "sequencias|" << g.nome << "|" << corridas << "|" << quantas << std::endl;
    EXPECT_EQ(corridas, quantas);
}

std::string nomeAleatoria(const ::testing::TestParamInfo<GradeAleatoria>& info) {
    return kGrades[info.param.grade].nome;
}

INSTANTIATE_TEST_SUITE_P(Sementes, SequenciasDeTeclas, ::testing::ValuesIn(kAleatorias), nomeAleatoria);

} // namespace
} // namespace zorv::test::teclas_grades
