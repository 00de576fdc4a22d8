#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>

#include "model/CodigoMensagem.h"

namespace zorv {

class TAnexoFC;
class TRegrasBeneficiarios;
class TColecaoAnexo;
class TErro;
class TZorv;

/// The annex block of the funds and courts frames without its widgets: the
/// annex shown (`FAnexoAtual`), the copy of the last stored one
/// (`FAnexoReserva`) and the copy whose items the item part edits
/// (`FAnexoItens`); the counters and button states; the fund identification
/// and process checks; adding, deleting, undoing, moving and positioning
/// annexes; and the court map that fixes the code of a process's items.
/// Messages go through the gate; where the focus goes is answered.
class TAnexoEditor {
public:
    /// The controls of the block a rule sends the focus to.
    enum class Controle {
        Nenhum,
        CnpjFundo,
        NomeFundo,
        NrProcesso,
        TipoProcesso,
        CpfCnpjAdvogado,
        NomeAdvogado
    };
    enum class Direcao { Primeiro, Anterior, Proximo, Ultimo };

    /// A refusal: the message shown (Msg::SemErro for a refusal said in
    /// words of its own) and the control to focus.
    struct Resposta {
        Msg Mensagem = Msg::SemErro;
        bool Recusada = false;
        QString Argumentos;
        Controle Foco = Controle::Nenhum;
        bool Ok() const { return !Recusada; }
        void Recusa(Msg mensagem) {
            Mensagem = mensagem;
            Recusada = true;
        }
    };
    struct Botoes {
        bool Primeiro = false;
        bool Anterior = false;
        bool Proximo = false;
        bool Ultimo = false;
        bool Exclui = false;
        bool Pesquisa = false;
    };
    /// A court of the court-type combo.
    struct Justica {
        int Indice;
        QString Texto;
        QString Codigo;
    };

    /// `itens` is the frame's item part; `processo` the courts frame.
    TAnexoEditor(TRegrasBeneficiarios& itens, bool processo);
    ~TAnexoEditor();
    TAnexoEditor(const TAnexoEditor&) = delete;
    TAnexoEditor& operator=(const TAnexoEditor&) = delete;

    // ---- The court map ---------------------------------------------------------
    static const QList<Justica>& Justicas();
    /// The code of a court index; empty for none.
    static QString CodigoDaJustica(int indice);
    /// The court index of a code; -1 for none.
    static int JusticaDoCodigo(const QString& codigo);

    // ---- State shared by the funds and the courts frames -------------------------
    /// The process number shown after the last process move (undo puts it back).
    static QString UltimoProcesso;
    /// A new annex was started (the lawyer undo clears it).
    static bool AnexoNovo;
    static void ReiniciaCompartilhado();

    // ---- Set-up ----------------------------------------------------------------
    /// New work objects of the frame's kind, the counters read.
    void Inicializa(TZorv* zorv);
    /// Frees the work objects (the shown one kept as the reserve).
    void Libera();
    bool EhProcesso() const { return m_processo; }
    TAnexoFC* Atual() const { return m_atual.get(); }
    TAnexoFC* Reserva() const { return m_reserva.get(); }
    TAnexoFC* Itens() const { return m_itens.get(); }
    TZorv* Zorv() const { return m_zorv; }
    /// The item part follows the shown annex when its key changed.
    void AtualizaAnexoItens();

    // ---- Counter and buttons ---------------------------------------------------
    void AtualizaTotal();
    /// A new annex: the total plus one on both sides.
    void ContadorNovo();
    QString Contador() const;
    int Posicao() const { return m_posicao; }
    int Total() const { return m_total; }
    void SetPosicao(int posicao) { m_posicao = posicao; }
    /// Navigation, delete and search buttons for the identification text shown.
    Botoes AtualizaBotoes(const QString& textoIdentificacao) const;
    /// `BbDeleteFundo` of `AtualizaBotoesAnexo`: the annex has a key.
    bool PodeExcluir() const;

    // ---- Fund identification -------------------------------------------------------
    /// The checks of leaving the fund CNPJ edit with `texto`; a stored fund
    /// of that number is loaded. The refusal was shown.
    Resposta SaiCnpjFundo(const QString& texto);
    /// Leaving the fund name: a modified valid identification is stored.
    Resposta SaiNomeFundo();
    /// Leaving the identification panel: a modified valid identification is
    /// stored (a new one copied to the reserve). False when the store failed
    /// (shown) or nothing valid was there to store.
    bool GravaIdentificacao();
    /// A valid identification (with its court, for a process) not stored
    /// yet, or a stored process's valid lawyer changed.
    bool Pendente() const;
    /// Something typed into the block that cannot be stored as it is: a
    /// number without its name or court, a name without a number, a lawyer
    /// without a name. The refusal is shown and answered with the control to
    /// fix; Ok when the block is complete or untouched. `numeroDigitado` and
    /// `nomeDigitado` are the texts of the number and (fund) name edits.
    Resposta RecusaIncompleto(const QString& numeroDigitado, const QString& nomeDigitado) const;
    /// Where the annex's store can be made to fail (a collection error).
    std::function<void()> AntesDeGravarAnexo;
    /// How many stores of the annex failed so far (each one was said).
    int FalhasDeGravacao() const { return m_falhasDeGravacao; }

    // ---- Annex buttons ---------------------------------------------------------
    /// A new annex (the work item stored first; a refusal keeps the annex).
    bool Novo();
    /// Deletes the shown annex after confirmation; true when deleted.
    bool Exclui();
    /// Drops the changes of the identification; the text the edit shows next
    /// is answered through `textoNumero` (a null string: leave it).
    void Desfaz(const QString& textoIdentificacao, QString& textoNumero, QString& textoNome);
    void Navega(Direcao direcao, bool nomeVazio, bool processoCompleto);
    /// Moving among processes shows the wait cursor only past this many.
    static constexpr int ProcessosSemAmpulheta = 80000;
    bool AmpulhetaNaNavegacao() const { return m_processo && m_total > ProcessosSemAmpulheta; }
    /// Loads the annex with that key and kind; false when not found.
    bool Posiciona(const QString& chave, int tipo);

    // ---- Processes ------------------------------------------------------------------
    /// The court index of the shown process (-1 none).
    int IndiceJustica() const;
    /// Gives the process the court's code: the work item's code, the types.
    void AplicaCodigoProcesso(const QString& codigo);
    /// A stored process's court changed: every item re-coded and the type
    /// stored in one piece of work; false (shown, the former court kept) on
    /// any failure.
    bool TrocaCodigoProcesso(int indice);
    /// Where the item store of TrocaCodigoProcesso can be made to fail.
    std::function<void(int ordem)> AntesDeGravarItem;
    /// Leaving the process number: the annex identified again from the
    /// number and court; a stored process of that pair is loaded.
    Resposta SaiNrProcesso(const QString& texto, int indice);
    /// The court chosen in the combo (index, -1 none): a new process takes its
    /// code; a stored one is re-coded. False when refused.
    bool EscolheJustica(int indice, int indiceAnterior);
    /// The information 294 once per set-up.
    void AvisaCodigo();

    // ---- Lawyer ---------------------------------------------------------------------
    /// Leaving the lawyer number; a refusal clears the lawyer (shown).
    Resposta SaiCpfCnpjAdvogado(const QString& texto);
    /// The name of a beneficiary or lawyer of that number; empty when none.
    QString NomeSugeridoAdvogado();
    /// Leaving the lawyer name: a valid modified lawyer is stored.
    bool SaiNomeAdvogado();
    /// Confirmation 126 then the lawyer cleared and stored; true when deleted.
    bool ExcluiAdvogado();
    /// The lawyer undo: the reserve back when a new annex was started.
    void DesfazAdvogado();

private:
    TColecaoAnexo* Colecao() const;
    /// Shows a raised error the way the block does (41 → 39, 34 → 36).
    static void Mostra(const TErro& e);
    int Tipo() const;
    bool GravaAtual();

    TRegrasBeneficiarios& m_editorItens;
    bool m_processo;
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TAnexoFC> m_atual;
    std::unique_ptr<TAnexoFC> m_reserva;
    std::unique_ptr<TAnexoFC> m_itens;
    int m_total = 0;
    int m_posicao = -1;
    bool m_avisoMostrado = false;
    int m_falhasDeGravacao = 0;
    // The fund number warning 273 was given for: said once, not at every exit.
    QString m_operadoraAvisada;
};

} // namespace zorv
