// The editor on a user's 1024x768 screen: every page beside the tree whole,
// or scrolled down as one page, for the first declaration opened and for the
// ones opened after it.

#include "FluxoEditorFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "shell/ui/TTwkzTree.h"
#include "widgets/TRodapeGrade.h"

namespace zorv::test {
namespace {

const QString kCnpjOutra = QStringLiteral("33000167000101");
const QString kNomeOutra = QStringLiteral("INDÚSTRIA DE ERVA-MATE DO SUL S.A.");

QString nomeDe(const QWidget* w) {
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

class PaginasNaTelaPequena : public FluxoEditor {
protected:
    // As the program opens there: the design's size, at the screen's corner.
    void mostraForm() override {
        QScreen* tela = telaPequena();
        ASSERT_TRUE(tela);
        m_form->setScreen(tela);
        m_form->move(tela->availableGeometry().topLeft());
        m_form->show();
        m_form->CabeNaTela();
    }

    // The page shown: every control inside the editor's visible room across
    // and reached by scrolling the one page down; no other scroll bar across
    // in it; every caption whole.
    void paginaInteira(const QString& etapa) {
        SCOPED_TRACE(etapa.toStdString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        salvaTela(m_form.get(), QStringLiteral("PaginasNaTelaPequena-") + etapa);
        QScreen* tela = telaPequena();
        ASSERT_TRUE(tela);
        EXPECT_TRUE(tela->availableGeometry().contains(m_form->frameGeometry()))
            << m_form->frameGeometry().width() << "x" << m_form->frameGeometry().height();
        auto* rolagem = controle<QScrollArea>(m_form.get(), QStringLiteral("RolagemEditor"));
        auto* paginas = controle<QTabWidget>(m_form.get(), QStringLiteral("PgDeclaracao"));
        ASSERT_TRUE(rolagem && paginas);
        EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
        EXPECT_EQ(rolagem->horizontalScrollBar()->value(), 0);
        QWidget* pagina = paginas->currentWidget();
        ASSERT_TRUE(pagina);
        // A control scrolls with the nearest area that holds it: the editor's
        // own, or one of the page's (a grid's rows scroll in the grid).
        const auto area = [](QWidget* w) {
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (auto* a = qobject_cast<QScrollArea*>(p))
                    return a;
            return static_cast<QScrollArea*>(nullptr);
        };
        int vistos = 0;
        int barrasDePe = rolagem->verticalScrollBar()->isVisible() ? 1 : 0;
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->size().isEmpty() || w->window() != m_form.get())
                continue;
            ++vistos;
            QScrollArea* dono = area(w);
            ASSERT_TRUE(dono);
            if (!dono->viewport()->isAncestorOf(w))
                continue; // the area's own scroll bars
            // A total follows its column as the grid scrolls across: its row
            // shows it within the grid (RodapesDasGrades), the row is checked here.
            if (w->parentWidget() && qobject_cast<TRodapeGrade*>(w->parentWidget()->parentWidget()))
                continue;
            if (dono != rolagem) {
                EXPECT_FALSE(dono->horizontalScrollBar()->isVisible()) << nomeDe(dono).toStdString();
            }
            if (auto* interna = qobject_cast<QScrollArea*>(w);
                interna && interna->verticalScrollBar()->isVisible())
                ++barrasDePe;
            const QRect naVista(w->mapTo(dono->viewport(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(naVista.left() >= 0 && naVista.right() < dono->viewport()->width())
                << nomeDe(w).toStdString() << " spans " << naVista.left() << ".." << naVista.right() << " of "
                << dono->viewport()->width();
            if (QWidget* conteudo = dono->widget(); conteudo && conteudo->isAncestorOf(w)) {
                const QRect noConteudo(w->mapTo(conteudo, QPoint(0, 0)), w->size());
                EXPECT_TRUE(conteudo->rect().contains(noConteudo)) << nomeDe(w).toStdString();
            }
            if (auto* grade = qobject_cast<QTableView*>(w))
                titulosInteiros(grade);
            if (auto* rotulo = qobject_cast<QLabel*>(w);
                rotulo && !rotulo->wordWrap() && !rotulo->text().isEmpty() && rotulo->pixmap().isNull()) {
                EXPECT_GE(rotulo->width(), rotulo->minimumSizeHint().width())
                    << nomeDe(w).toStdString() << " \"" << rotulo->text().toStdString() << "\"";
            }
        }
        EXPECT_LE(barrasDePe, 1) << "the page scrolls as one";
        EXPECT_GT(vistos, 5);
    }

    // Every column title of a grid whole in its column (the titles are bold).
    static void titulosInteiros(const QTableView* grade) {
        const QHeaderView* titulos = grade->horizontalHeader();
        if (!titulos->isVisible())
            return;
        QFont negrito = titulos->font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
        for (int c = 0; c < titulos->count(); ++c) {
            if (titulos->isSectionHidden(c))
                continue;
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            int larga = 0;
            for (const QString& linha : titulo.split(u'\n'))
                larga = qMax(larga, fm.horizontalAdvance(linha));
            EXPECT_GE(titulos->sectionSize(c), larga + margem)
                << nomeDe(grade).toStdString() << " \"" << titulo.toStdString() << "\"";
        }
    }

    // "Abrir", the row of that company.
    void abre(const QString& cnpj) {
        naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) {
            auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
            ASSERT_TRUE(grade);
            int linha = -1;
            for (int l = 0; l < grade->model()->rowCount(); ++l)
                if (grade->model()->index(l, 0).data().toString().startsWith(cnpj.left(2)))
                    linha = l;
            ASSERT_GE(linha, 0) << cnpj.toStdString();
            grade->selectRow(linha);
            clicaBotao(w, "bbOK");
        });
        m_form->Acao(Cmd::MiAbrir)->trigger();
        ASSERT_TRUE(m_form->Principal().DeclaracaoAberta()) << mensagens().join(u'|').toStdString();
        ASSERT_EQ(m_form->Principal().GetDeclaracao().GetContribuinte().GetNi(), cnpj);
        ativa();
    }
};

// Two declarations with every page, made and then opened one after the
// other through "Abrir": each page of each is seen whole.
TEST_F(PaginasNaTelaPequena, DuasDeclaracoesAbertasUmaAposAOutra) {
    const auto todasAsPaginas = [](QDialog* w) {
        for (const char* c : {"chkFC", "chkDepositario", "chkRemessa", "chkPlanoSaude"}) {
            auto* caixa = controle<QCheckBox>(w, QString::fromLatin1(c));
            ASSERT_TRUE(caixa) << c;
            caixa->setChecked(true);
        }
    };
    criaDeclaracao(todasAsPaginas);
    ASSERT_FALSE(HasFatalFailure());
    paginaInteira(QStringLiteral("1-nova"));
    // A beneficiary: the first one's income statement has its values to show.
    vaiParaSecao(201);
    incluiBeneficiario(QStringLiteral("11144477735"), QStringLiteral("111.444.777-35"),
                       QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("0561"), 1,
                       QStringLiteral("1500,00"), QStringLiteral("12,34"));
    ASSERT_FALSE(HasFatalFailure());
    novaDeclaracao(todasAsPaginas, kCnpjOutra, kNomeOutra);
    ASSERT_FALSE(HasFatalFailure());
    paginaInteira(QStringLiteral("2-outra-nova"));

    const int necessaria = m_form->findChild<TTwkzTree*>()->LarguraNecessaria();
    for (const QString& cnpj : {kCnpj, kCnpjOutra}) {
        abre(cnpj);
        ASSERT_FALSE(HasFatalFailure());
        // The tree's names whole beside the pages.
        EXPECT_EQ(m_form->findChild<TTwkzTree*>()->width(), necessaria);
        paginaInteira(QStringLiteral("3-aberta-") + cnpj);
        for (int secao : {201, 300, 400, 150, 450, 600, 700, 800}) {
            vaiParaSecao(secao);
            paginaInteira(QStringLiteral("4-%1-%2").arg(cnpj).arg(secao));
        }
        m_form->Acao(Cmd::MiResumo)->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsResumo"));
        paginaInteira(QStringLiteral("5-%1-resumo").arg(cnpj));
        vaiParaSecao(100);
    }
}

} // namespace
} // namespace zorv::test
