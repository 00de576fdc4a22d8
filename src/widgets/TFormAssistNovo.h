#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "widgets/IPaginasAssistente.h"
#include "widgets/TAssistenteNovo.h"

class QFrame;
class QPushButton;
class QStackedLayout;
class QStackedWidget;

namespace zorv {

class TEstadoNovo;

/// The modal window of every wizard: the pages in a stack and the strip of
/// Cancel, Back, Next and Finish below, each button with an inactive twin
/// shown in its place while it is off. The transitions are the engine's
/// (`Motor()`).
///
/// A concrete wizard: calls `AdicionaPagina` for its pages (numbered from
/// 1), `AdicionaEstado` for one state per page (state i shows page i),
/// overrides `MostraPagina` (the base's, then the enablers for that page)
/// and `ExecutaPagina`, and ends its constructor with `ExecutaEstado`. The
/// caller then runs `exec()`: Accepted when a state chose 0.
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
    bool PodeAvancar(int indice) override;
    virtual void AdicionaEstado(std::unique_ptr<TEstadoNovo> estado);
    /// Hides the page shown, shows page `id` and stores it in PaginaAtual.
    void MostraPagina(int id) override;
    virtual void Cancela();
    bool ExecutaPagina(int id) override = 0;
    virtual void SetFalhou(bool valor);

    void HabilitaCancelar(bool valor);
    void HabilitaVoltar(bool valor);
    void HabilitaAvancar(bool valor);
    void HabilitaConcluir(bool valor);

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
        QStackedLayout* lugar = nullptr;
    };
    QWidget* CriaBotao(QWidget* parte, const QString& nome, const QString& fundo, const QString& speed,
                       const QString& legenda, Botao& botao);
    static void Habilita(Botao& botao, bool valor);
    bool FormKeyDown(int tecla);

    TAssistenteNovo m_motor;
    QStackedWidget* m_pilha = nullptr;
    std::vector<QWidget*> m_paginas; // page n at n - 1
    Botao m_cancelar, m_voltar, m_avancar, m_concluir;
};

} // namespace zorv
