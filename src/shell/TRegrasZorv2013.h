#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include <QHash>
#include <QString>

#include "shell/IFrDeclaracao.h"
#include "shell/TComandos.h"
#include "shell/TDespachoImpressao.h"

class QWidget;

namespace zorv {

class TColecaoZorv;
class TErros;
class TZorv;
struct TPontosEntrada;

/// Enabled, visible and checked state of one command or menu entry.
struct EstadoAcao {
    bool habilitada = true;
    bool visivel = true;
    bool marcada = false;
};

/// What the main form's rules need of its window.
class IVistaPrincipal {
public:
    virtual ~IVistaPrincipal() = default;
    /// The command states changed: mirror them.
    virtual void AcoesAlteradas() = 0;
    virtual void SetAnoRet(const QString& texto) = 0;
    /// Shows the tree, the splitter and the editor (true) or the background picture.
    virtual void MostraDeclaracao(bool aberta) = 0;
    virtual void SetLarguraArvore(int largura) = 0;
    /// The tree's sections follow the declaration's indicators.
    virtual void AtualizaArvore(TZorv& zorv) = 0;
    virtual void MudouCdRetencao(IFrDeclaracao::Quadro quadro, bool compensacao, bool isentos) = 0;
    virtual void MudouOpcaoMolestia(IFrDeclaracao::Quadro quadro, bool valor) = 0;
    /// Moves the focus to `Panel1`, so the field being edited is left.
    virtual void FocaPainel() = 0;
    /// The field holding the focus runs its own exit rule as leaving it for
    /// `Panel1` would, the focus staying where it is; false when it refused
    /// (said, the field keeping the focus and its text).
    virtual bool SaiDoCampo() = 0;
    virtual void HabilitaJanela(bool habilitar) = 0;
    virtual void HabilitaBarra(bool habilitar) = 0;
    virtual void PopupImpressao() = 0;
    virtual void FechaJanela() = 0;
    virtual QWidget* Janela() = 0;
};

/// The rules of the main form: the catalogue and the open declaration, the
/// gatekeeper, the command states, the commands, the Alt keys and closing.
/// Windows of other subsystems are reached through the entry points.
class TRegrasZorv2013 : public IPrincipalImpressao {
public:
    TRegrasZorv2013(IVistaPrincipal& vista, IFrDeclaracao& editor, TPontosEntrada& entradas);
    ~TRegrasZorv2013();
    TRegrasZorv2013(const TRegrasZorv2013&) = delete;
    TRegrasZorv2013& operator=(const TRegrasZorv2013&) = delete;

    /// The creation: settings into the command checks, the catalogue, the
    /// menus, and the offer to register orphan declaration files.
    void Cria();

    TColecaoZorv& GetColecaoZorv() override;
    TZorv& GetDeclaracao() override;
    bool AbrirDeclaracao();
    bool FecharDeclaracao() override;
    void FecharColecoes();
    void ReabrirDeclaracao();
    void AbrirDialogoInicial();

    bool PodeAbrirForm(const QString& nome) override;
    void atualizaMenus();
    void AbreCatalogo();
    void HabilitaMenus(bool habilitar);
    /// Every way out of the editor asks here first (the tree, the commands and
    /// their keys, the page keys, a search's locate, the close box, a signal):
    /// the field holding the focus runs its own exit rule, then the pages
    /// store what was typed; a refusal is said, keeps the focus on the field
    /// to correct and answers false. An untouched new row is dropped without
    /// a word. True while no declaration is open.
    bool PodeDeixarEditor();
    /// After a database failure (its message shown where it was met): a
    /// declaration whose database cannot go on is closed and the flag
    /// cleared, a catalogue that failed leaves the commands that need it off.
    /// Nothing while a command runs (its end asks again): false then; true
    /// when nothing is left to do.
    bool FechaSeFalhou();
    /// The leave check before a command: `PodeDeixarEditor`; a refusal marks
    /// the command refused (`ComandoRecusado`).
    bool ValidaSaida();
    /// A command that leaves the editor where it is (calculator, help, menu
    /// ticks, web pages) runs without the leave check.
    static bool FicaNoEditor(Cmd acao);

    /// Runs a command as the action manager does: the leave check, then its
    /// handler. False when it did not run (disabled, unknown, or refused).
    bool Executa(Cmd acao);
    void PedePesquisa(TEscopoPesquisa escopo);
    /// A print selection (1 to 10): the report wizard, then its report.
    void Imprime(int selecao);
    /// The contextual help: the manual when it is present, else the message
    /// that says what is missing.
    void AbreManual();
    /// The manual's file is not there.
    static QString MensagemSemManual();

    /// The editor's page changed.
    void FrDeclaracaoChange();
    /// Alt keys previewed by the form; true when the key is consumed.
    bool TeclaAlt(int tecla, bool numerico);

    /// The catalogue could not be opened (the reason was shown): the program
    /// cannot work.
    static bool FalhaCatalogo();

    /// Closing: what was typed is stored first (a refusal keeps the program
    /// open on the field to correct, without the question), then the question
    /// (true lets the window close), then the end work.
    bool FormCloseQuery();
    void FormClose();
    /// Closing on a signal of the system: nobody can be asked. What was
    /// typed is stored as on the close box, with no message box shown (what a
    /// page would have said, a refusal included, goes to the log); the
    /// declaration and the catalogue are closed; no automatic backup.
    void FechaPorSinal();

    // ---- State --------------------------------------------------------------
    const EstadoAcao& Estado(Cmd acao) const;
    const EstadoAcao& Estado(ItemMenu item) const;
    /// Enabled as the rules say and backed by a registered entry point.
    bool Habilitada(Cmd acao) const;
    /// The command's entry point (or what it needs) is registered.
    bool Registrado(Cmd acao) const;
    QString AnoRet() const { return m_anoRet; }
    int ContextoAjuda() const { return m_contextoAjuda; }
    int LarguraArvore() const { return m_larguraArvore; }
    bool DeclaracaoAberta() const override { return m_declaracaoAberta; }
    bool ComandoRecusado() const override { return m_comandoRecusado; }
    void SetComandoRecusado(bool valor) override { m_comandoRecusado = valor; }
    TEscopoPesquisa EscopoPesquisa() const { return m_escopoPesquisa; }
    /// The page of the editor that is active (its object name).
    QString PaginaAtiva() const;
    IFrDeclaracao& Editor() override { return m_editor; }
    IVistaPrincipal& Vista() { return m_vista; }
    void FocaPainel() override { m_vista.FocaPainel(); }

    /// The busy flag: a command is running.
    bool Ocupado() const override { return m_ocupado; }
    void SetOcupado(bool valor) override { m_ocupado = valor; }
    /// The print selection (1 to 10) of the last print command.
    int SelecaoImpressao() const { return m_selecaoImpressao; }

    /// The address of a web command; empty disables it.
    static QString EnderecoInternet(Cmd acao);

private:
    class Guarda;
    void Define(Cmd acao, bool habilitada);
    void Mostra(Cmd acao, bool visivel);
    void Mostra(ItemMenu item, bool visivel);
    void Marca(Cmd acao, bool marcada);
    /// A printer installed (else message 104); one that does not answer is
    /// warned (306) and sets `disponivel` false.
    bool ChecaImpressora(bool* disponivel = nullptr);
    void AbreEndereco(Cmd acao);
    void ConectaEditor();
    void DialogoInicial();
    /// The main form's locate callback `PosicionaCampo`.
    PosicionaCampoFn Posicionador();
    bool FocoNoBloco(Ctl frame) const;
    bool MostraPagina(Ctl pagina);
    bool PaginaVisivel(Ctl pagina) const;
    void ApagaArquivosDeRecibo();

    void MiNova();
    void MiAbrir();
    void MiExcluir();
    void MiImportar(bool antigo);
    void MiImportarComprovante();
    void MiConfigurarImpressora();
    void MiVerificarPendencias();
    void MiGravarKzv();
    void MiTransmitirviaInternet();
    void MiResumo();
    void MiCalculadora();
    void MiIndexador();
    void MiGravarCopia();
    void MiRestaurarCopia();
    void MiReparaBancodeDados();
    void ActAltera();
    void Ouehdenovo1();
    void Alterna(Cmd acao);

    IVistaPrincipal& m_vista;
    IFrDeclaracao& m_editor;
    TPontosEntrada& m_entradas;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TZorv> m_zorv;
    std::unique_ptr<TErros> m_erros;
    std::array<EstadoAcao, kQuantidadeComandos> m_estados;
    std::array<EstadoAcao, kQuantidadeItensMenu> m_itensMenu;
    QString m_anoRet;
    std::optional<Ctl> m_paginaAnterior;
    // The last code needs each beneficiary frame announced (compensation, exempt).
    std::array<std::optional<std::pair<bool, bool>>, 3> m_codigoAnunciado;
    TEscopoPesquisa m_escopoPesquisa = TEscopoPesquisa::Fundos;
    int m_selecaoImpressao = 0;
    int m_contextoAjuda = 10000;
    int m_larguraArvore = 233;
    bool m_declaracaoAberta = false;
    bool m_comandoRecusado = false;
    bool m_editorAtivo = false;
    bool m_ocupado = false;
};

} // namespace zorv
