#pragma once

namespace zorv {

class TAssistenteNovo;

/// One state of a wizard: it shows its page, may run the page's work, and
/// chooses for the button pressed which state comes next. Concrete wizards
/// derive one state per page and override `Transicao` (and usually
/// `Executa`).
class TEstadoNovo {
public:
    /// Actions passed to `Transicao`.
    enum Acao { AcaoCancelar = 1, AcaoAvancar = 3, AcaoConcluir = 4 };

    TEstadoNovo(TAssistenteNovo* assistente, int id);
    virtual ~TEstadoNovo();
    TEstadoNovo(const TEstadoNovo&) = delete;
    TEstadoNovo& operator=(const TEstadoNovo&) = delete;

    virtual bool Sucesso() const;
    /// Called by `Ativa` when the state is entered with `Falhou` set; the
    /// base clears it, so the page is shown again once. Overrides that do
    /// not call it must clear `Falhou` themselves.
    virtual void TrataFalha();
    virtual void MostraPagina();
    virtual void Finaliza();
    /// The state's action, run right after its page is shown.
    virtual void Executa();
    virtual int GetAnterior() const;
    virtual void SetAnterior(int indice);
    virtual int GetProximo() const;
    /// Sets `Proximo` for the action (0 ends with OK, -1 cancels) and answers
    /// true when the wizard must apply the same action to that state at once.
    virtual bool Transicao(int acao) = 0;
    virtual void Ativa();
    virtual void SetFalhou(bool valor);

    bool GetFalhou() const { return Falhou; }
    int GetId() const { return Id; }

protected:
    bool Falhou = false;
    TAssistenteNovo* Assistente;
    int Anterior = 0;
    int Id;
    int Proximo = 0;
};

} // namespace zorv
