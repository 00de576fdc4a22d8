#pragma once

// The health-plan page on a declaration of its own: operators, holders and
// dependants stored through the data access, the page opened on them and
// driven as the user drives it.

#include "DeclaracaoTeste.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "editor/ui/TfrmPlanoSaude.h"
#include "model/TZorv.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "platform/hooks/UiHooks.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TSaidaFoco.h"

namespace zorv::test {

class PlanoSaudeForm : public DeclaracaoFixture {
public:
    using F = TfrmPlanoSaude;

    void SetUp() override {
        DeclaracaoFixture::SetUp();
        hooks().reset();
        m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
        TSaidaFoco::SetAoRecusar([this] { ++m_recusas; });
    }
    void TearDown() override {
        m_form.reset();
        installUiHooks(&hooks());
        TSaidaFoco::SetAoRecusar({});
        DeclaracaoFixture::TearDown();
    }
    // A stored operator with one holder and, when asked, two dependants.
    struct Ids {
        qint32 operadora = 0, titular = 0, dependente = 0;
    };
    Ids Grava(const char* cnpj, const char* ans, const char* nome, const char* cpfTitular, bool dependentes) {
        Ids ids;
        TwkzPlanoSaudeDAO planos;
        TwkzPlanoSaude o;
        o.GetContribuinte().AtribuiNi(QString::fromLatin1(cnpj));
        o.GetContribuinte().Nome.SetTexto(QString::fromLatin1(nome));
        o.Registro.SetTexto(QString::fromLatin1(ans));
        ids.operadora = planos.Inclui(o);
        o.SetId(ids.operadora);
        if (!cpfTitular)
            return ids;
        TwkzTitularPlanoSaudeDAO titulares;
        TwkzTitularPlanoSaude t(&o);
        t.GetContribuinte().AtribuiNi(QString::fromLatin1(cpfTitular));
        t.GetContribuinte().Nome.SetTexto(QStringLiteral("MARIA DA SILVA"));
        t.GetValorPago().SetValor(1000000);
        ids.titular = titulares.Inclui(t);
        t.SetId(ids.titular);
        if (!dependentes)
            return ids;
        TwkzDependentePlanoSaudeDAO dao;
        TwkzDependentePlanoSaude com(&t);
        com.Contribuinte.AtribuiNi(QStringLiteral("11144477735"));
        com.Contribuinte.Nome.SetTexto(QStringLiteral("JOAO DA SILVA"));
        com.SetDataNascimento(QStringLiteral("20050101"));
        com.SetCdRelacao(QStringLiteral("04"));
        com.ValorPago.SetValor(500000);
        dao.Inclui(com);
        TwkzDependentePlanoSaude sem(&t);
        sem.Contribuinte.Nome.SetTexto(QStringLiteral("ANA DA SILVA"));
        sem.ValorPago.SetValor(250000);
        ids.dependente = dao.Inclui(sem);
        return ids;
    }
    F& Abre() {
        m_form = std::make_unique<F>();
        m_form->SetArvore(m_arvorePrincipal);
        m_form->resize(800, 620);
        m_form->Inicializa(&m_zorv);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        return *m_form;
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_form.get(), QString::fromLatin1(nome));
    }
    QLineEdit* E(const char* nome) { return C<QLineEdit>(nome); }
    void Clica(const char* botao) {
        C<TBotaoFerramenta>(botao)->click();
        QApplication::processEvents();
    }
    // Moves the focus as the Tab key does, so the exit checks run.
    void Foca(const char* nome) {
        C<QWidget>(nome)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A mouse click on a control: the focus goes there as a click takes it.
    void ClicaEm(const char* nome) {
        QTest::mouseClick(C<QWidget>(nome), Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Keys typed where the focus is, as the keyboard sends them.
    static void Digita(const QString& texto) {
        for (QChar c : texto)
            digita(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
    static void Tecla(Qt::Key tecla) {
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QStringList Mensagens() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
    QString Focado() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    int Conta(const char* sql) { return Valor(QString::fromLatin1(sql)).toInt(); }

    TZorv m_zorv;
    std::unique_ptr<F> m_form;
    // The main form's tree the frame is handed, as the declaration frame does.
    IArvoreSecoes* m_arvorePrincipal = nullptr;
    int m_recusas = 0;
};

/// Message boxes as the program shows them: a modal window that takes the
/// focus from the page until it is answered, then gives the page back its
/// window (there is no window manager to do it).
class MensagensModais : public HooksRepassados {
public:
    int showMessage(const QString& texto, const QString& titulo, int flags) override {
        QWidget* antes = QApplication::activeWindow();
        QDialog caixa(antes);
        caixa.setObjectName(QStringLiteral("CaixaMensagem"));
        auto* campo = new QLineEdit(&caixa);
        QTimer::singleShot(0, &caixa, [&caixa, campo] {
            QApplication::setActiveWindow(&caixa);
            campo->setFocus();
            EXPECT_EQ(QApplication::focusWidget(), campo);
            caixa.accept();
        });
        caixa.exec();
        if (antes) {
            QApplication::setActiveWindow(antes);
            QApplication::processEvents();
        }
        return HooksRepassados::showMessage(texto, titulo, flags);
    }
};

} // namespace zorv::test
