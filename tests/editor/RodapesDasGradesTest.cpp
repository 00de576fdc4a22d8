// The totals under the editor's grids (the payments abroad, the health
// plan's dependants): each total stands under its column, the part of it the
// grid shows, at any width and after the grid scrolls across, and shows its
// amount whole.

#include "PlanoSaudeFixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmRemessa.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"

namespace zorv::test::rodapes_grades {

// What of the widget the window shows, in global coordinates: its rectangle
// cut by each of its ancestors'.
QRect visivel(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

// The cell's text shows whole: a label as wide as its text; an edit whose
// two ends are both in view.
bool textoInteiro(QWidget* celula) {
    if (auto* rotulo = qobject_cast<QLabel*>(celula))
        return rotulo->width() >= rotulo->minimumSizeHint().width();
    auto* edit = qobject_cast<QLineEdit*>(celula);
    if (!edit)
        return false;
    const int meio = edit->height() / 2;
    return edit->cursorPositionAt(QPoint(1, meio)) == 0 &&
           edit->cursorPositionAt(QPoint(edit->width() - 2, meio)) == edit->text().size();
}

class RodapesDasGrades : public PlanoSaudeForm {
protected:
    void TearDown() override {
        m_remessa.reset();
        PlanoSaudeForm::TearDown();
    }

    // A company abroad with two payments of the largest amount.
    void GravaRemessa() {
        TwkzRemessa r;
        r.SetInTipoBeneficiario(QStringLiteral("2"));
        r.SetCdPais(QStringLiteral("249"));
        r.SetNif(QStringLiteral("A1"));
        r.SetInBenefDispensaNif(QStringLiteral("N"));
        r.SetInPaisDispensaNif(QStringLiteral("N"));
        r.SetCdRelFonteBeneficiario(QStringLiteral("500"));
        r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME LTD"));
        const qint32 id = TwkzRemessaDAO().Inclui(r);
        for (int k = 0; k < 2; ++k) {
            TwkzValorRemessa v;
            v.SetIdRemessa(id);
            v.SetData(QStringLiteral("15/05/2012"));
            v.SetCdRetencao(QStringLiteral("0422"));
            v.SetCdTipoRendimento(QStringLiteral("120"));
            v.SetCdFormaTributacao(QStringLiteral("10"));
            v.SetVlRendimentoPago(QStringLiteral("99999999999,99"));
            v.SetVlIRRF(QStringLiteral("99999999999,99"));
            TwkzValorRemessaDAO().Inclui(v);
        }
    }

    // A total and the columns it stands under.
    struct Total {
        const char* nome;
        int primeira;
        int ultima = -1;
    };

    // Each total against the part of its columns the grid shows.
    void confere(QWidget* form, const char* nomeGrade, const std::vector<Total>& totais, const QString& etapa,
                 bool rolada) {
        SCOPED_TRACE(etapa.toStdString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        auto* grade = controle<QTableView>(form, QString::fromLatin1(nomeGrade));
        ASSERT_TRUE(grade);
        const QHeaderView* titulos = grade->horizontalHeader();
        const QRect linhas = visivel(grade->viewport());
        for (const Total& t : totais) {
            SCOPED_TRACE(t.nome);
            auto* celula = controle<QWidget>(form, QString::fromLatin1(t.nome));
            ASSERT_TRUE(celula);
            const int ultima = t.ultima < 0 ? t.primeira : t.ultima;
            const auto x = [titulos](int coluna) {
                return titulos->viewport()
                    ->mapToGlobal(QPoint(titulos->sectionViewportPosition(coluna), 0))
                    .x();
            };
            const int esquerda = std::max(x(t.primeira), linhas.left());
            const int direita = std::min(x(ultima) + titulos->sectionSize(ultima), linhas.right() + 1);
            const QRect mostrado = visivel(celula);
            if (esquerda >= direita) {
                EXPECT_TRUE(mostrado.isEmpty()) << "shown from x " << mostrado.left();
                continue;
            }
            EXPECT_EQ(mostrado.left(), esquerda);
            EXPECT_EQ(mostrado.right() + 1, direita);
            // A title over several columns stands in the part of them in
            // view, whole while the grid shows its first columns.
            if (ultima == t.primeira || !rolada) {
                EXPECT_TRUE(textoInteiro(celula)) << celula->width();
            }
            if (ultima > t.primeira) {
                EXPECT_EQ(mostrado.width(), celula->width());
            }
        }
    }

    // At each width, then scrolled across to the end when the grid scrolls.
    // Answers whether the grid scrolled at some width.
    bool percorre(QWidget* form, const char* nomeGrade, const std::vector<Total>& totais) {
        bool rolou = false;
        for (int largura : {1400, 900, 800, 700, 620, 560, 520, 480}) {
            form->resize(largura, form->height());
            confere(form, nomeGrade, totais, QStringLiteral("%1 wide").arg(largura), false);
            QScrollBar* barra =
                controle<QTableView>(form, QString::fromLatin1(nomeGrade))->horizontalScrollBar();
            if (barra->maximum() > 0) {
                rolou = true;
                barra->setValue(barra->maximum());
                confere(form, nomeGrade, totais, QStringLiteral("%1 wide, scrolled across").arg(largura),
                        true);
                salvaTela(
                    form,
                    QStringLiteral("RodapesDasGrades-%1-%2").arg(QLatin1String(nomeGrade)).arg(largura));
                barra->setValue(0);
            }
        }
        return rolou;
    }

    std::unique_ptr<TfrmRemessa> m_remessa;
};

TEST_F(RodapesDasGrades, TotaisSobSuasColunasEmQualquerLarguraERolagem) {
    GravaRemessa();
    m_zorv.AtualizaNaturezas();
    m_zorv.SetCodigoNaturezaRegistrandoErro(0);
    m_remessa = std::make_unique<TfrmRemessa>();
    m_remessa->resize(1400, 800);
    m_remessa->SetZorv(&m_zorv);
    m_remessa->show();
    QApplication::processEvents();
    controle<TBotaoFerramenta>(m_remessa.get(), QStringLiteral("btnBbFirst"))->click();
    QApplication::processEvents();
    ASSERT_EQ(controle<QLabel>(m_remessa.get(), QStringLiteral("lblTotalRendimento"))->text(),
              QStringLiteral("199.999.999.999,98"));
    using M = TModeloValoresRemessa;
    EXPECT_TRUE(percorre(m_remessa.get(), "grdValores",
                         {{"lblTotal", M::ColTipoRendimento},
                          {"lblTotalRendimento", M::ColRendimentoPago},
                          {"lblTotalIrrf", M::ColIRRF}}));
    m_remessa.reset();

    // The holder and both dependants at the largest amount.
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Executa({QStringLiteral("UPDATE TB_PS_TITULAR SET TPT_VL_PAGO = 99999999999.99"),
             QStringLiteral("UPDATE TB_PS_DEPENDENTE SET TPD_VL_PAGO = 99999999999.99")});
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    ASSERT_EQ(E("edtTotalPago")->text(), QStringLiteral("299.999.999.999,97"));
    percorre(m_form.get(), "grdDependente",
             {{"lblTotal", F::ColCpf, F::ColRelacao}, {"edtTotalPago", F::ColValor}});
}

} // namespace zorv::test::rodapes_grades
