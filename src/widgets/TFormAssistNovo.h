#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "widgets/IPaginasAssistente.h"
#include "widgets/TAssistenteNovo.h"

class QFrame;
class QPushButton;
class QStackedWidget;

namespace zorv {

namespace Ui {
class TFormAssistNovo;
}

class TEstadoNovo;

/// One row of a wizard's page table: page `Id` and state `Id` are one. Only
/// `Cria` and `Proximo` are required.
struct TPaginaAssistente {
    /// Where a button leads from the state: the next state (0 ends with OK,
    /// -1 cancels), and whether the same button applies to that state at once.
    struct Passo {
        int Proximo = 0;
        bool Repete = false;
    };
    int Id = 0;
    /// Builds the page, once, in the table's order.
    std::function<QWidget*()> Cria{};
    /// The state's transition for the action (`TEstadoNovo::Acao`).
    std::function<Passo(int acao)> Proximo{};
    /// The state's work, run right after its page is shown on entering it.
    std::function<void()> Entra{};
    /// The buttons and focus for the page, each time it is shown (Back too).
    std::function<void()> Mostra{};
    /// Whether Next or Finish may leave the page.
    std::function<bool()> PodeSair{};
    /// The page's work as a state asks for it (`ExecutaPagina`).
    std::function<bool()> Executa{};
};

/// The modal window of every wizard: the pages in a stack and the strip of
/// Cancel, Back, Next and Finish below, each button with an inactive twin
/// shown in its place while it is off. The transitions are the engine's
/// (`Motor()`).
///
/// A concrete wizard gives its page table to `DefinePaginas` (or, the older
/// way, calls `AdicionaPagina` and `AdicionaEstado` for one state per page
/// and overrides `MostraPagina` and `ExecutaPagina`), and ends its
/// constructor with `ExecutaEstado`. The caller then runs `exec()`: Accepted
/// when a state chose 0.
///
/// Enter runs Next (while `AvancarHabilitado`); Esc and the caption's close
/// button run the Cancel button while it is on, and close the wizard as
/// cancelled while it is off and no page's work runs.
class TFormAssistNovo : public QDialog, public IPaginasAssistente {
    Q_OBJECT
public:
    explicit TFormAssistNovo(QWidget* parent = nullptr);
    ~TFormAssistNovo() override;

    virtual void ExecutaEstado();
    /// The row's `PodeSair`; true without one.
    bool PodeAvancar(int indice) override;
    virtual void AdicionaEstado(std::unique_ptr<TEstadoNovo> estado);
    /// Hides the page shown, shows page `id`, stores it in PaginaAtual, then
    /// runs the row's `Mostra`.
    void MostraPagina(int id) override;
    virtual void Cancela();
    /// The row's `Executa`; true without one.
    bool ExecutaPagina(int id) override;
    virtual void SetFalhou(bool valor);

    void HabilitaCancelar(bool valor);
    void HabilitaVoltar(bool valor);
    void HabilitaAvancar(bool valor);
    void HabilitaConcluir(bool valor);
    /// The four buttons at once.
    void HabilitaBotoes(bool cancelar, bool voltar, bool avancar, bool concluir);

    /// Builds the pages and their states from the table, whose ids run 1, 2, …
    void DefinePaginas(std::vector<TPaginaAssistente> tabela);
    /// The table's row `id`, else nullptr.
    const TPaginaAssistente* Linha(int id) const;

    /// Adds a page; it gets the next number (from 1).
    int AdicionaPagina(QWidget* pagina);
    /// The page with that number, else nullptr.
    QWidget* Pagina(int numero) const;
    /// The help context of the wizard, copied to the eight button panels.
    void SetContextoAjuda(int contexto);

    TAssistenteNovo& Motor() { return m_motor; }
    const TAssistenteNovo& Motor() const { return m_motor; }
    int PaginaAtual = 1;

public Q_SLOTS:
    void CancelBtnClick();
    void BtnRetornarClick();
    void BtnAvancarClick();
    void BtnOKClick();
    /// Esc and the caption's close button (see the class).
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Encerra(bool ok) override;

private:
    struct Botao {
        QFrame* ativo = nullptr;
        QFrame* inativo = nullptr;
        QPushButton* speed = nullptr;
        QStackedWidget* lugar = nullptr;
    };
    void AplicaCores();
    static void Habilita(Botao& botao, bool valor);
    bool FormKeyDown(int tecla);

    std::unique_ptr<Ui::TFormAssistNovo> m_ui;
    TAssistenteNovo m_motor;
    QStackedWidget* m_pilha = nullptr;
    std::vector<QWidget*> m_paginas;         // page n at n - 1
    std::vector<TPaginaAssistente> m_tabela; // row n at n - 1
    Botao m_cancelar, m_voltar, m_avancar, m_concluir;
};

} // namespace zorv
