#pragma once

// The real main form over a temporary home with the program's windows
// registered, and the keys and clicks of a user typing into it.

#include "support/ConsultasDoPrograma.h"
#include "support/PrincipalFixture.h"

#include <functional>
#include <optional>
#include <QKeySequence>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "widgets/TBotaoFerramenta.h"
#include "widgets/TZorvLookupCombo.h"
#include "app/JanelasPrograma.h"
#include "shell/ui/TZorv2013.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "support/ConsultaDeTeste.h"
#include "support/Esperas.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

inline const QString kCnpj = QStringLiteral("11222333000181");
inline const QString kNomeEmpresa = QStringLiteral("COMÉRCIO DE AÇAÍ ZÓRVIA LTDA");

// Typing where the focus is: a grid's first key opens its editor, which takes the rest.
// A warning (the record stored all the same) or a question: no refusal.
inline bool recusa(const RecordingUiHooks::Message& m) {
    return !m.text.endsWith(u'?') && m.caption != QStringLiteral("Aviso") &&
           (m.flags & 0x70) != UiHooks::IconWarning;
}

inline void digitaNoFoco(const QString& texto) {
    for (QChar c : texto)
        digita(QApplication::focusWidget(), QString(c));
}

inline void tecla(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
}

inline void clica(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

inline void clicaBotao(QWidget* janela, const char* nome) {
    auto* b = controle<QAbstractButton>(janela, QString::fromLatin1(nome));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << nome << " is off";
    b->click();
    QCoreApplication::processEvents();
}

// The grid's column whose title holds the text.
inline int coluna(TZorvCustomGrid* grade, const QString& titulo) {
    for (int c = 1; c < grade->ColCount(); ++c)
        if (grade->GetTextoCelula(c, 0).contains(titulo))
            return c;
    ADD_FAILURE() << "no column " << titulo.toStdString();
    return 1;
}

// Types a value into a cell as the user does: a click on it and the digits; the
// second decimal stores the value and moves on.
inline void digitaCelula(TZorvCustomGrid* grade, int col, int linha, const QString& valor) {
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, col)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(QPoint(grade->Col(), grade->Row()), QPoint(col, linha));
    digitaNoFoco(valor);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->EditorAberto(), nullptr) << "the value was stored";
}

// A message box as the screen shows one: the main window is no longer the
// active one, and it is not active again by the time the box answers.
class CaixaQueTiraOFoco final : public HooksRepassados {
public:
    int showMessage(const QString& t, const QString& c, int f) override {
        QApplication::setActiveWindow(nullptr);
        return hooks().showMessage(t, c, f);
    }
};

// A message box as the screen runs one: a modal window of its own, active
// while it is up, whose event loop runs what was already posted before the
// user answers it.
class CaixaModal final : public HooksRepassados {
public:
    int showMessage(const QString& t, const QString& c, int f) override {
        const int resposta = hooks().showMessage(t, c, f);
        QDialog caixa;
        caixa.setWindowTitle(c);
        int voltas = 0;
        std::function<void()> volta = [&] {
            if (++voltas < 4)
                QTimer::singleShot(0, &caixa, volta);
            else
                caixa.accept();
        };
        QTimer::singleShot(0, &caixa, volta);
        caixa.exec();
        return resposta;
    }
};

// Where a click of a random sequence lands: a control by name, a grid's
// cell, the grid's area below its rows, one of its column titles, a node of
// the declaration tree.
enum class Clique { Nenhum, Controle, Celula, AreaVazia, Titulo, No };

// A key of a random sequence: a key with its modifiers and text, a menu
// opened by Alt and its letter then closed by Escape, the main window's
// close box, or a click.
struct TeclaSorteada {
    TeclaSorteada() = default;
    TeclaSorteada(Qt::Key tecla, Qt::KeyboardModifiers mods, QString txt = {}, QChar letraMenu = {},
                  bool caixaDeFechar = false)
        : k(tecla), m(mods), texto(std::move(txt)), menu(letraMenu), caixa(caixaDeFechar) {}
    Qt::Key k = Qt::Key_unknown;
    Qt::KeyboardModifiers m;
    QString texto;
    QChar menu;
    bool caixa = false;
    Clique clique = Clique::Nenhum;
    QString alvo; // the control or grid clicked; the node's code
    int linha = -1, coluna = -1;
};

inline TeclaSorteada cliqueSorteado(Clique onde, const QString& alvo, int linha = -1, int coluna = -1) {
    TeclaSorteada t;
    t.clique = onde;
    t.alvo = alvo;
    t.linha = linha;
    t.coluna = coluna;
    return t;
}

// As a failure prints it.
inline QString descreveTecla(const TeclaSorteada& t) {
    switch (t.clique) {
    case Clique::Controle:
        return QStringLiteral("click:%1").arg(t.alvo);
    case Clique::Celula:
        return QStringLiteral("click:%1(%2,%3)").arg(t.alvo).arg(t.linha).arg(t.coluna);
    case Clique::AreaVazia:
        return QStringLiteral("click:%1(below the rows)").arg(t.alvo);
    case Clique::Titulo:
        return QStringLiteral("click:%1(title %2)").arg(t.alvo).arg(t.coluna);
    case Clique::No:
        return QStringLiteral("click:node %1").arg(t.alvo);
    case Clique::Nenhum:
        break;
    }
    if (!t.menu.isNull())
        return QStringLiteral("Alt+%1,Esc").arg(t.menu.toUpper());
    if (t.caixa)
        return QStringLiteral("close-box");
    if (!t.texto.isEmpty() && t.texto.size() > 1)
        return QStringLiteral("'%1'").arg(t.texto);
    QString mods;
    if (t.m & Qt::ControlModifier)
        mods += QStringLiteral("Ctrl+");
    if (t.m & Qt::AltModifier)
        mods += QStringLiteral("Alt+");
    if (t.m & Qt::ShiftModifier)
        mods += QStringLiteral("Shift+");
    return mods + QKeySequence(t.k).toString();
}

// How the menu bar is used before a way out: the "Declaração" menu opened by
// Alt with its letter or by a click and closed by Escape, or the bar taken by
// Alt alone.
// How the menu bar is used before a way out. `CliqueDeFora`: another window
// active, a click on another field of this one before it is active again.
enum class UsoMenu { Nenhum, AltLetra, Clique, SoAlt, CliqueDeFora };

class FluxoEditor : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        // The services the program installs at start-up.
        m_consultasPrograma.emplace();
        m_entradasAntes = PontosEntrada();
        RegistraJanelasPrograma(PontosEntrada());
        executaComandos(TServicoBancos::CaminhoCatalogo(),
                        {QStringLiteral("insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                        "ED_RAMAL, ED_FAX, ED_EMAIL) values ('529982247', 'MARIA "
                                        "RESPONSAVEL', '61', '33334444', '12', '33335555', "
                                        "'maria@empresa.com.br')"),
                         QStringLiteral("insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                        "ED_RAMAL, ED_FAX, ED_EMAIL) values ('987654321', 'JOAO "
                                        "CONTADOR', '11', '55556666', '', '55557777', "
                                        "'joao@escritorio.com.br')")});
    }
    void TearDown() override {
        m_form.reset();
        PontosEntrada() = m_entradasAntes;
        m_consultasPrograma.reset();
        PrincipalFixture::TearDown();
    }

    QWidget* pagina(const char* nome) { return controle<QWidget>(m_form.get(), QString::fromLatin1(nome)); }
    template <typename T> T* benef(const char* nome) {
        return controle<T>(pagina("FrBeneficiariosZorv"), QString::fromLatin1(nome));
    }
    template <typename T> T* info(const char* nome) {
        return controle<T>(pagina("FrInformacoesZorv"), QString::fromLatin1(nome));
    }
    QString contador() { return benef<QLabel>("lblContador")->text(); }
    QStringList mensagens() const {
        QStringList l;
        for (const auto& m : hooks().messages)
            l << m.text;
        return l;
    }

    // The main form active again once a dialog closed (the platform does not do it here).
    void ativa() {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Another window active, as a box closing leaves the form with no window
    // manager (or the user in another program): `fora` is shown and takes it.
    void outraJanelaAtiva(QWidget& fora) {
        fora.show();
        QApplication::setActiveWindow(&fora);
        QCoreApplication::processEvents();
        ASSERT_FALSE(m_form->isActiveWindow());
    }

    // The menu bar used as `como` says, the bar left holding the keys.
    void usaMenu(UsoMenu como) {
        if (como == UsoMenu::Nenhum)
            return;
        auto* barra = controle<QMenuBar>(m_form.get(), QStringLiteral("ActionMainMenuBar1"));
        ASSERT_TRUE(barra);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        if (como == UsoMenu::CliqueDeFora) {
            QWidget* outro = foco->nextInFocusChain();
            while (outro != foco &&
                   !(qobject_cast<QLineEdit*>(outro) && outro->isVisible() && outro->isEnabled() &&
                     (outro->focusPolicy() & Qt::ClickFocus) && outro->window() == m_form.get()))
                outro = outro->nextInFocusChain();
            ASSERT_NE(outro, foco) << "another field";
            QWidget fora;
            outraJanelaAtiva(fora);
            ASSERT_FALSE(HasFatalFailure());
            const qsizetype ditas = hooks().messages.size();
            QTest::mouseClick(outro, Qt::LeftButton);
            QCoreApplication::processEvents();
            // The field's exit runs as the click arrives: it lets the focus go, or refuses (said).
            ASSERT_TRUE(m_form->focusWidget() != foco || hooks().messages.size() > ditas)
                << "the click took the window's focus from the field unchecked";
            QApplication::setActiveWindow(m_form.get());
            QCoreApplication::processEvents();
            return;
        }
        if (como == UsoMenu::SoAlt) {
            QTest::keyClick(foco, Qt::Key_Alt);
        } else {
            if (como == UsoMenu::AltLetra)
                QTest::keyClick(foco, Qt::Key_D, Qt::AltModifier);
            else
                QTest::mouseClick(barra, Qt::LeftButton, {},
                                  barra->actionGeometry(barra->actions().constFirst()).center());
            QCoreApplication::processEvents();
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu) << "the menu opened";
            QTest::keyClick(menu, Qt::Key_Escape);
            QCoreApplication::processEvents();
            ASSERT_FALSE(QApplication::activePopupWidget());
            // Offscreen, a clicked menu keeps the activation once closed: the
            // window gets it back as on the screen (where the bar keeps the keys).
            if (QApplication::activeWindow() != m_form.get()) {
                QApplication::setActiveWindow(m_form.get());
                QCoreApplication::processEvents();
                return;
            }
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), barra)
            << "the bar holds the keys; said: " << mensagens().join(u'|').toStdString();
    }

    // For `criaDeclaracao`: the new declaration's fund and process boxes ticked.
    static void marcaFundosEProcessos(QDialog* w) {
        for (const char* c : {"chkFC", "chkDepositario"}) {
            auto* caixa = controle<QCheckBox>(w, QString::fromLatin1(c));
            ASSERT_TRUE(caixa) << c;
            caixa->setChecked(true);
        }
    }

    // Closed and opened again through "Abrir", its row chosen as the list shows it.
    void reabre() {
        m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
        ASSERT_FALSE(m_form->Principal().DeclaracaoAberta());
        naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
        m_form->Acao(Cmd::MiAbrir)->trigger();
        ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
        ativa();
    }

    // The tree's node of that section, unfolded and scrolled into view.
    void noDaArvore(int codigo, QTreeWidget*& arvore, QPoint& ponto) {
        arvore = controle<QTreeWidget>(m_form.get(), QStringLiteral("tArvore"));
        ASSERT_TRUE(arvore);
        QTreeWidgetItem* no = nullptr;
        for (QTreeWidgetItemIterator it(arvore); *it && !no; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == codigo)
                no = *it;
        ASSERT_TRUE(no) << "no node " << codigo;
        for (QTreeWidgetItem* p = no->parent(); p; p = p->parent())
            p->setExpanded(true);
        arvore->scrollToItem(no);
        ponto = arvore->visualItemRect(no).center();
    }

    // A click on the tree's node of that section.
    void vaiParaSecao(int codigo) {
        QTreeWidget* arvore = nullptr;
        QPoint ponto;
        noDaArvore(codigo, arvore, ponto);
        ASSERT_FALSE(HasFatalFailure());
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
    }

    // A click on a tree node as the screen gives it: a message box shown on
    // the press (the field left refused) takes the release for itself.
    void clicaNoNo(int codigo) {
        QTreeWidget* arvore = nullptr;
        QPoint ponto;
        noDaArvore(codigo, arvore, ponto);
        ASSERT_FALSE(HasFatalFailure());
        const qsizetype caixas = hooks().messages.size();
        QTest::mousePress(arvore->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
        if (hooks().messages.size() == caixas)
            QTest::mouseRelease(arvore->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
    }

    // A click as the screen gives it: to the control under the point, a
    // combo's edit or a box's indicator included.
    static void clicaNoPonto(QWidget* w, QPoint ponto) {
        QWidget* alvo = w->childAt(ponto);
        if (!alvo)
            alvo = w;
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(w, ponto));
    }
    // The control of that name shown (a frame hidden may hold another of the name).
    QWidget* visivel(const QString& nome) const {
        const QList<QWidget*> todos = m_form->findChildren<QWidget*>(nome);
        for (QWidget* w : todos)
            if (w->isVisible())
                return w;
        return todos.isEmpty() ? nullptr : todos.first();
    }
    // The click of a random sequence, where it can land (a control hidden or
    // off, a grid without room below its rows: nowhere); false when nowhere.
    bool clicaSorteado(const TeclaSorteada& t) {
        QWidget* w = t.clique == Clique::No ? nullptr : visivel(t.alvo);
        auto* grade = qobject_cast<QTableView*>(w);
        if (t.clique == Clique::No) {
            // A node the tree does not show now (a value page the code has not) is nowhere.
            auto* arvore = controle<QTreeWidget>(m_form.get(), QStringLiteral("tArvore"));
            bool existe = false;
            for (QTreeWidgetItemIterator it(arvore); arvore && *it && !existe; ++it)
                existe = (*it)->data(0, Qt::UserRole).toInt() == t.alvo.toInt() && !(*it)->isHidden();
            if (!existe)
                return false;
            clicaNoNo(t.alvo.toInt());
        } else if (!w || !w->isVisible() || !w->isEnabled()) {
            return false;
        } else if (t.clique == Clique::Controle) {
            clicaNoPonto(w, w->rect().center());
        } else if (!grade) {
            return false;
        } else if (t.clique == Clique::Celula) {
            const QModelIndex i = grade->model()->index(t.linha, t.coluna);
            if (!i.isValid())
                return false;
            grade->scrollTo(i);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
        } else if (t.clique == Clique::AreaVazia) {
            const int n = grade->model()->rowCount();
            if (n > 0 && grade->rowViewportPosition(n - 1) < 0)
                return false;
            const int fundo = n > 0 ? grade->rowViewportPosition(n - 1) + grade->rowHeight(n - 1) : 0;
            if (fundo + 4 >= grade->viewport()->height())
                return false;
            QTest::mouseClick(
                grade->viewport(), Qt::LeftButton, {},
                QPoint(grade->viewport()->width() / 3, (fundo + grade->viewport()->height()) / 2));
        } else if (t.clique == Clique::Titulo) {
            QHeaderView* titulos = grade->horizontalHeader();
            if (!titulos->isVisible() || t.coluna < 0 || t.coluna >= titulos->count())
                return false;
            const int x = titulos->sectionViewportPosition(t.coluna) + titulos->sectionSize(t.coluna) / 2;
            if (x < 0 || x >= titulos->width())
                return false;
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(x, titulos->height() / 2));
        }
        for (int v = 0; v < 3; ++v)
            QCoreApplication::processEvents();
        return true;
    }

    // Types one beneficiary into the new item: number, name, code and one month's values.
    void digitaBeneficiario(const QString& ni, const QString& mascarado, const QString& nome,
                            const QString& codigo, int mes, const QString& rendimento,
                            const QString& imposto) {
        auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
        clica(cpf);
        digita(cpf, ni);
        clica(benef<TZorvEdit>("DeNomeBenef"));
        EXPECT_EQ(cpf->text(), mascarado) << "the number shown whole once left";
        digita(benef<TZorvEdit>("DeNomeBenef"), nome);
        auto* codRet = benef<TZorvLookupCombo>("DblcCodRet");
        clica(codRet->lineEdit());
        digita(codRet->lineEdit(), codigo);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(codRet->currentText(), codigo);
        auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
        digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), mes, rendimento);
        digitaCelula(grade, coluna(grade, QStringLiteral("Retido")), mes, imposto);
        salvaTela(m_form.get(), QStringLiteral("FluxoEditor-4-beneficiario-") + codigo);
    }
    // The same, then included with "Inclui beneficiário".
    void incluiBeneficiario(const QString& ni, const QString& mascarado, const QString& nome,
                            const QString& codigo, int mes, const QString& rendimento,
                            const QString& imposto) {
        digitaBeneficiario(ni, mascarado, nome, codigo, mes, rendimento, imposto);
        clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
    }

    // The main form shown, and a company declaration of nature 0 made through
    // the new-declaration dialog and open in it.
    // `marca` ticks what else the new declaration has, on the dialog.
    void criaDeclaracao(const std::function<void(QDialog*)>& marca = {}) {
        m_form = std::make_unique<TZorv2013>();
        mostraForm();
        ativa();
        novaDeclaracao(marca);
    }
    // The same on the form shown; `ni` and `nomeEmpresa` name another company.
    void novaDeclaracao(const std::function<void(QDialog*)>& marca = {}, const QString& ni = kCnpj,
                        const QString& nomeEmpresa = kNomeEmpresa) {
        naJanela(QStringLiteral("frmTipoDeclarante"), [](QDialog* w) {
            clicaBotao(w, "rbPJ");
            clicaBotao(w, "btnOK");
        });
        naJanela(QStringLiteral("FoNovaDeclaracao"), [&](QDialog* w) {
            w->activateWindow();
            auto* numero = controle<QLineEdit>(w, QStringLiteral("edtNI"));
            auto* nome = controle<QLineEdit>(w, QStringLiteral("DeNome"));
            auto* natureza = controle<QComboBox>(w, QStringLiteral("cbbCbTipoDeclarante"));
            if (!numero || !nome || !natureza)
                return;
            numero->setFocus(Qt::OtherFocusReason);
            digita(numero, ni);
            QTest::keyClick(numero, Qt::Key_Tab);
            QCoreApplication::processEvents();
            nome->setFocus(Qt::OtherFocusReason);
            digita(nome, nomeEmpresa);
            EXPECT_EQ(nome->text(), nomeEmpresa);
            natureza->setFocus(Qt::OtherFocusReason);
            natureza->setCurrentIndex(natureza->findData(0));
            if (marca)
                marca(w);
            salvaTela(w, QStringLiteral("FluxoEditor-0-nova"));
            hooks().answers = {UiHooks::ResultYes};
            clicaBotao(w, "bbOK");
        });
        m_form->Acao(Cmd::MiNova)->trigger();
        ASSERT_TRUE(m_form->Principal().DeclaracaoAberta()) << mensagens().join(u'|').toStdString();
        ativa();
    }

    // The main form on the screen; a fixture of a smaller screen puts it there.
    virtual void mostraForm() {
        m_form->resize(1200, 860);
        m_form->show();
    }

    // The responsible person picked from the recorded ones: the contact
    // fields take the focus only then.
    void escolheResponsavel() {
        auto* responsavel = controle<TZorvLookupCombo>(m_form.get(), QStringLiteral("DblcResponsavel"));
        ASSERT_TRUE(responsavel);
        clica(responsavel->lineEdit());
        responsavel->showPopup();
        QTableView* lista = responsavel->Lista();
        const int maria = responsavel->Procura(QStringLiteral("529.982.247-25"));
        ASSERT_GE(maria, 0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(maria, 1)).center());
        QCoreApplication::processEvents();
        ativa();
        ASSERT_EQ(responsavel->currentText(), QStringLiteral("529.982.247-25"));
    }

    // Rows of the declaration file.
    QList<QVariantList> linhas(const QString& sql) const { return linhasDoBanco(banco(), sql); }

    QString banco() const {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
    }

    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    TPontosEntrada m_entradasAntes;
    std::unique_ptr<TZorv2013> m_form;
};

// The editor's flows without the automatic backup, the declaration let go
// before the window goes.
class FluxoEditorSemCopia : public FluxoEditor {
protected:
    void SetUp() override {
        FluxoEditor::SetUp();
        PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    }
    void TearDown() override {
        installUiHooks(&hooks());
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }
};

} // namespace zorv::test
