#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "editor/ControleEditor.h"
#include "model/CodigoObjeto.h"
#include "model/EscopoPesquisa.h"

class QTabWidget;
class QWidget;

namespace zorv {

class IArvoreSecoes;
class TColecaoZorv;
class TColecaoZorvItem;
class TZorv;

/// The locate callback of the main form: owner key, identifier, target field.
using PosicionaCampoFn = std::function<void(const QString& pertence, const QString& quemEh, Obj objeto)>;

/// What the main form asks of the declaration editor embedded in it. The
/// pages of `PgDeclaracao` and the frames are widgets with the design's
/// object names; the form's rules name them by `Ctl` and the editor acts on
/// them (the pages and controls below), so the rules hold no widget.
class IFrDeclaracao {
public:
    /// The three beneficiary frames.
    enum Quadro { Declarante = 0, Fundos = 1, Justica = 2 };

    virtual ~IFrDeclaracao() = default;

    /// The editor's widget (null when there is no editor).
    virtual QWidget* Widget() = 0;
    /// The page control `PgDeclaracao` (null when there is none).
    virtual QTabWidget* PgDeclaracao() = 0;
    /// A frame by its design name (`FrBeneficiariosZorv`, `FrBeneficiariosAnexo`,
    /// `FrBeneficiariosAdv`, `FrComprovante`, `FrInformacoesZorv`, `FrResumo`).
    virtual QWidget* Frame(const QString& nome) = 0;

    virtual void Inicializa(const PosicionaCampoFn& aoPosicionar) = 0;
    virtual void Finaliza() = 0;
    virtual void SetZorv(TZorv* zorv) = 0;
    /// The main form's tree, handed on to the pages (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    virtual void SetColecaoZorv(TColecaoZorv* colecao) = 0;
    virtual void SetColecaoZorvItem(TColecaoZorvItem* colecao) = 0;
    virtual void SetSincroniza(bool valor) = 0;
    virtual void MostraFundos(bool mostrar) = 0;
    virtual void MostraJusticaTrabalho(bool mostrar) = 0;
    virtual void MostraComprovante(bool mostrar) = 0;
    virtual bool FundosVisivel() const = 0;
    virtual bool JusticaVisivel() const = 0;
    virtual bool ComprovanteVisivel() const = 0;
    virtual void EscondeFichas() = 0;
    virtual void MostraFicha(int codigo) = 0;
    /// The tree section the editor shows last (0: none yet).
    virtual int SecaoAtual() const = 0;
    /// False when the focused field or an open record refuses its value.
    virtual bool SalvaAlteracoes() = 0;
    virtual QWidget* ControleAtivo() = 0;
    virtual void PosicionaRemessa(const QString& id, const QString& campo, const QString& chave) = 0;
    virtual void PosicionaPlanoSaude(const QString& id, Obj ficha, const QString& campo) = 0;
    virtual void PosicionaRra(const QString& id, const QString& campo, Obj ficha) = 0;

    /// `TFrBeneficiarios.PosicionaAnexo`: the fund (kind 0) or process (kind
    /// 1) annex of that key becomes the frame's current one; false when it
    /// was not found.
    virtual bool PosicionaAnexo(Quadro quadro, const QString& chave, int tipo) = 0;
    /// `TFrBeneficiarios.PosicionaZorvItem`: false when the item was not found.
    virtual bool PosicionaZorvItem(Quadro quadro, const QString& chave) = 0;
    /// `TFrBeneficiarios.FrameEnter`: reloads the current item and the code lookup.
    virtual void FrameEnter(Quadro quadro) = 0;
    /// The annex kind of a key (0 fund or club, 1 process) as the funds
    /// frame's annex collection knows it, else the courts frame's; -1 while
    /// neither frame holds one.
    virtual int TipoDaFonte(const QString& chave) = 0;
    /// The income-statement frame: `Posiciona`, `CarregaComprovante`,
    /// `ValidaESalva` and `SalvaComprovante`.
    virtual void PosicionaComprovante(const QString& ni) = 0;
    virtual void CarregaComprovante() = 0;
    virtual bool ValidaESalvaComprovante() = 0;
    virtual void SalvaComprovante() = 0;

    /// `TFrBeneficiarios.SalvaAlteracoes` of one of the three frames.
    virtual bool SalvaBeneficiarios(Quadro quadro) = 0;
    /// `TFrInformacoesZorv.SalvaAlteracoes`.
    virtual bool SalvaInformacoes() = 0;
    /// The pending value of the focused edit, grid or memo is accepted.
    virtual bool ConfirmaValor() = 0;

    // ---- Pages and controls of the Ctl table -------------------------------
    // Found by their design names (`NomeControle`) through `PgDeclaracao` and
    // `Frame`; an editor without them (the stand-in) has no page and no control.

    /// When a control takes the focus.
    enum class Foco {
        SeHabilitado, ///< it is enabled
        SeVisivel,    ///< it is enabled and not hidden inside its frame
    };

    /// The active page; none when there is none (or the table does not hold it).
    virtual std::optional<Ctl> PaginaAtiva();
    /// The page is among the shown tabs.
    virtual bool PaginaVisivel(Ctl pagina);
    /// A shown page becomes the active one; false when it is not shown.
    virtual bool MostraPagina(Ctl pagina);
    /// The editor as a whole takes input (or not).
    virtual void Habilita(bool habilitar);
    /// Clicks a frame's button; false when it is not there or disabled.
    virtual bool ClicaBotao(Ctl frame, Ctl botao);
    /// Gives a frame's control the focus as `foco` says; false when it did not.
    virtual bool FocaControle(Ctl frame, Ctl controle, Foco foco);
    /// A frame's control is enabled, shown and takes the focus.
    virtual bool PodeFocar(Ctl frame, Ctl controle);
    /// Once pending events ran (a record just loaded may still post its own),
    /// gives a frame's control the focus when it can take it; first makes the
    /// tab `aba` of its item pages the current one, when given.
    virtual void FocaDepois(Ctl frame, Ctl controle, std::optional<Ctl> aba = std::nullopt);
    /// The control holding the focus is that control of the frame or lies inside it.
    virtual bool FocoDentroDe(Ctl frame, Ctl controle);
    /// The tab, in one of the frame's tab controls where it is shown, becomes
    /// the current one; false when there is none.
    virtual bool MostraAba(Ctl frame, Ctl aba);
    /// That control (of whichever frame) holds the application's focus.
    virtual bool ComFoco(Ctl controle);

    /// Frame events the main form connects.
    std::function<void(Quadro, bool compensacao, bool isentos)> AoMudarCodigoRetencao;
    std::function<void(Quadro, bool valor)> AoMudarOpcaoMolestia;
    std::function<void(TEscopoPesquisa escopo)> AoPedirPesquisa;
    /// The active page changed (`FrDeclaracaoChange`).
    std::function<void()> AoMudarPagina;
};

/// Stands in the editor's place until there is one: no pages, accepts everything.
class TFrDeclaracaoNulo final : public IFrDeclaracao {
public:
    QWidget* Widget() override { return nullptr; }
    QTabWidget* PgDeclaracao() override { return nullptr; }
    QWidget* Frame(const QString&) override { return nullptr; }
    void Inicializa(const PosicionaCampoFn&) override {}
    void Finaliza() override {}
    void SetZorv(TZorv*) override {}
    void SetColecaoZorv(TColecaoZorv*) override {}
    void SetColecaoZorvItem(TColecaoZorvItem*) override {}
    void SetSincroniza(bool) override {}
    void MostraFundos(bool) override {}
    void MostraJusticaTrabalho(bool) override {}
    void MostraComprovante(bool) override {}
    bool FundosVisivel() const override { return false; }
    bool JusticaVisivel() const override { return false; }
    bool ComprovanteVisivel() const override { return false; }
    void EscondeFichas() override {}
    void MostraFicha(int) override {}
    int SecaoAtual() const override { return 0; }
    bool SalvaAlteracoes() override { return true; }
    QWidget* ControleAtivo() override { return nullptr; }
    void PosicionaRemessa(const QString&, const QString&, const QString&) override {}
    void PosicionaPlanoSaude(const QString&, Obj, const QString&) override {}
    void PosicionaRra(const QString&, const QString&, Obj) override {}
    bool PosicionaAnexo(Quadro, const QString&, int) override { return false; }
    bool PosicionaZorvItem(Quadro, const QString&) override { return false; }
    void FrameEnter(Quadro) override {}
    int TipoDaFonte(const QString&) override { return -1; }
    void PosicionaComprovante(const QString&) override {}
    void CarregaComprovante() override {}
    bool ValidaESalvaComprovante() override { return true; }
    void SalvaComprovante() override {}
    bool SalvaBeneficiarios(Quadro) override { return true; }
    bool SalvaInformacoes() override { return true; }
    bool ConfirmaValor() override { return true; }
};

} // namespace zorv
