#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QtGlobal>

namespace zorv {

class TColecaoAnexo;
class TColecaoBeneficiario;
class TColecaoCodigoRetencao;
class TColecaoComprovante;
class TColecaoResumo;
class TColecaoZorvItem;
class TResumo;
class TZorv;
class TZorvAnexo;

/// Frees a collection through a function made where its class is complete,
/// so the model can own collections it only knows by name.
template <class T> struct TLiberaColecao {
    void (*Libera)(T*) = nullptr;
    void operator()(T* colecao) const {
        if (Libera)
            Libera(colecao);
    }
};

/// The owning handle of a collection held by a declaration or an annex.
template <class T> using TPosseColecao = std::unique_ptr<T, TLiberaColecao<T>>;

/// Wraps a new collection; call it where T is a complete class.
template <class T> TPosseColecao<T> PosseColecao(T* colecao) {
    return TPosseColecao<T>(colecao, TLiberaColecao<T>{[](T* c) { delete c; }});
}

/// Makes the collections a declaration creates on first request, and carries
/// out what the declaration asks of them. The program's services own the
/// database one and put it in use (`TUsoServicos`); tests may put in their own.
class TFabricaColecoes {
public:
    virtual ~TFabricaColecoes() = default;

    /// The items of one annex of the declaration (the declaration itself for its own items).
    virtual TPosseColecao<TColecaoZorvItem> CriaItens(TZorv& zorv, TZorvAnexo& anexo) = 0;
    /// The retention codes, for a declaration or a fund or process annex.
    virtual TPosseColecao<TColecaoCodigoRetencao> CriaCodigosRetencao(TZorvAnexo& dono) = 0;
    virtual TPosseColecao<TColecaoBeneficiario> CriaBeneficiarios(TZorv& zorv) = 0;
    /// The fund (TipoAnexos 0) or process (1) annexes.
    virtual TPosseColecao<TColecaoAnexo> CriaAnexos(TZorv& zorv, quint16 tipoAnexos) = 0;
    virtual TPosseColecao<TColecaoComprovante> CriaComprovantes(TZorv& zorv) = 0;
    virtual TPosseColecao<TColecaoResumo> CriaResumos(TZorv& zorv) = 0;

    /// Loads the totals from the row of their annex; a missing row leaves them.
    virtual void CarregaResumo(TColecaoResumo& colecao, TResumo& resumo) = 0;
    /// Fills the whole-declaration totals over every annex.
    virtual void ReabreTotalGeral(TColecaoResumo& colecao, TResumo& resumo) = 0;

    /// Finds a declaration (year and number set) in the catalogue and opens it.
    using TLocalizaDeclaracao = std::function<bool(TZorv& zorv)>;
    /// A catalogue look-up for a run over several declarations, one catalogue
    /// collection for the whole run. A factory without a catalogue throws
    /// std::logic_error.
    virtual TLocalizaDeclaracao CriaLocalizaCatalogo();

    /// The steps of a totals recomputation: the step count once, then each
    /// step, which answers false to cancel.
    struct TPassosRecalculo {
        std::function<void(int maximo)> AoDefinirMaximo;
        std::function<bool(int posicao)> AoAvancar;
    };
    enum class TFimRecalculo { Recalculado, Cancelado, Falhou };
    /// Rebuilds the declaration's totals from its items and stores them; on a
    /// cancel or a failure (its text in `erro`) nothing is stored. Only what
    /// ends the program is thrown. A factory without a database throws
    /// std::logic_error.
    virtual TFimRecalculo RecalculaResumo(TZorv& zorv, const TPassosRecalculo& passos, QString& erro);

    /// The factory in use; throws std::logic_error when there is none.
    static TFabricaColecoes& Atual();
};

} // namespace zorv
