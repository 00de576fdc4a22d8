#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPointer>

#include "shell/TRegrasZorv2013.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace zorv {

namespace Ui {
class TZorv2013;
}

class IFrDeclaracao;
struct TPontosEntrada;

/// The main form: menus, the tree, the editor and the year label over the
/// rules of `TRegrasZorv2013`. Its widgets come from TZorv2013.ui; the
/// commands and menus from the command table.
class TZorv2013 : public QMainWindow, public IVistaPrincipal {
    Q_OBJECT
public:
    /// Builds the form and runs its creation (settings, catalogue, menus).
    explicit TZorv2013(QWidget* parent = nullptr);
    TZorv2013(TPontosEntrada& entradas, QWidget* parent = nullptr);
    ~TZorv2013() override;

    /// Caption of the main form when no declaration is open.
    static QString captionSemDeclaracao();

    /// True when the creation found that the program cannot work (the reason
    /// was shown): the start-up ends without showing the form.
    bool InicioInterrompido() const;
    /// A signal of the system ends the run: closes as the close box does,
    /// without asking (TRegrasZorv2013::FechaPorSinal), and hides the window.
    void FechaPorSinal();
    /// What follows start-up: what's new, the backup notice, the initial dialog.
    void AbrirDialogoInicial();

    TRegrasZorv2013& Principal() { return *m_principal; }
    /// The action of a command (its objectName is the command's name).
    QAction* Acao(Cmd comando) const { return m_acoes[std::size_t(comando)]; }
    /// The print pop-up `pmImpressao`.
    QMenu* MenuImpressao() const { return m_pmImpressao; }
    /// Brings the window forward (another start asked for it).
    void Levanta();
    /// After a database failure interrupted an operation: the rules close
    /// a declaration that cannot go on, once nothing below holds it.
    void FechaAposFalha();
    /// Once shown: the window, its frame too, within the screen's free area
    /// (a 1024-pixel screen has no room for the design's width and a frame).
    void CabeNaTela();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* event) override;

private:
    // IVistaPrincipal
    void AcoesAlteradas() override;
    void SetAnoRet(const QString& texto) override;
    void MostraDeclaracao(bool aberta) override;
    void SetLarguraArvore(int largura) override;
    /// Enlarges the window for the tree and the editor side by side, within the screen.
    void AlargaParaOEditor(int larguraArvore);
    void AtualizaArvore(TZorv& zorv) override;
    void MudouCdRetencao(IFrDeclaracao::Quadro quadro, bool compensacao, bool isentos) override;
    void MudouOpcaoMolestia(IFrDeclaracao::Quadro quadro, bool valor) override;
    void FocaPainel() override;
    bool SaiDoCampo() override;
    void HabilitaJanela(bool habilitar) override;
    void HabilitaBarra(bool habilitar) override;
    void PopupImpressao() override;
    void FechaJanela() override;
    QWidget* Janela() override { return this; }

    void CriaAcoes();
    void CriaMenus();
    void CriaCorpo();
    void PoeEditor();
    void MontaMenu(QMenu* menu, const QList<struct TEntradaMenu>& entradas);
    /// The tree's node was chosen: the leave check, then the node's page.
    void SaiParaONo();
    /// The key is the shortcut of an enabled command.
    bool AtalhoDeComando(const QKeyEvent* k) const;
    /// The editor shows the chosen node's page and field.
    void MostraNoDaArvore();

    TPontosEntrada& m_entradas;
    std::unique_ptr<Ui::TZorv2013> m_ui;
    std::unique_ptr<IFrDeclaracao> m_editor;
    std::unique_ptr<TRegrasZorv2013> m_principal;
    std::array<QAction*, kQuantidadeComandos> m_acoes{};
    // Menu entries with their own caption, or designed hidden, and the menus:
    // the entry, the command or item whose state it shows, hidden by design.
    struct Entrada {
        QAction* acao;
        std::optional<Cmd> comando;
        std::optional<ItemMenu> item;
        bool oculta;
    };
    QList<Entrada> m_entradasMenu;
    QMenu* m_pmImpressao = nullptr;
    bool m_fechando = false;
    bool m_fechamentoPendente = false;
    // The Alt key acted on at its override, whose press is still to come.
    int m_teclaTratada = 0;
    // The last control of this window that got the focus.
    QPointer<QWidget> m_ultimoFoco;
};

} // namespace zorv
