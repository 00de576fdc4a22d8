/*
 * Ties the untyped navigation of TColecao to one model type. The public methods place the cursor,
 * then the private carrega wraps the typed loader in a callback and passes it to the base's
 * Carrega with the marks for the two ends.
 */
#pragma once

#include <stdexcept>

#include "persistence/TColecao.h"

namespace zorv {

/// A collection whose rows load into one kind of model object: the
/// navigation and the loaders take that type, so a wrong object does not
/// compile.
template <class T> class TColecaoDe : public TColecao {
public:
    using TColecao::TColecao;

    virtual void Primeiro(T* objeto) {
        CursorPrimeiro();
        carrega(objeto, false, Marca::Sim, Marca::Vazia);
    }
    virtual void Anterior(T* objeto) {
        CursorAnterior();
        carrega(objeto, false, Marca::Cursor, Marca::Vazia);
    }
    virtual void Proximo(T* objeto) {
        CursorProximo();
        carrega(objeto, false, Marca::Vazia, Marca::Cursor);
    }
    virtual void ProximoAlternativo(T* objeto) {
        CursorProximo();
        carrega(objeto, true, Marca::Vazia, Marca::Cursor);
    }
    virtual void Ultimo(T* objeto) {
        CursorUltimo();
        carrega(objeto, false, Marca::Vazia, Marca::Sim);
    }
    virtual void Atual(T* objeto) {
        // Nothing is moved here, so the transaction is checked directly before the current row is
        // loaded again.
        ConfereTransacao(*m_cursor);
        carrega(objeto, false, Marca::Vazia, Marca::Vazia);
    }

protected:
    virtual void CarregaObjeto(T* objeto, fb::Query& dataSet) = 0;
    // A collection has to override this before ProximoAlternativo may be used on it; the default
    // refuses with a logic_error.
    virtual void CarregaObjetoAlternativo(T*, fb::Query&) {
        throw std::logic_error("CarregaObjetoAlternativo sem carga alternativa");
    }

private:
    // The callback holds the parameters by reference, so it is valid only until this call returns.
    void carrega(T* objeto, bool alternativo, Marca bof, Marca eof) {
        Carrega(
            [&](fb::Query& q) {
                if (alternativo)
                    CarregaObjetoAlternativo(objeto, q);
                else
                    CarregaObjeto(objeto, q);
            },
            bof, eof);
    }
};

} // namespace zorv
