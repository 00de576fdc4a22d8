#pragma once

#include <exception>

#include <QtGlobal>

#include "persistence/TColecao.h"

namespace zorv {

/// Helper of the data access: a long run's work on a collection's own unit,
/// committed in batches. Every `porLote` units counted the batch is
/// committed and the unit starts again, so the run never holds one
/// transaction from its start to its end; `Confirma` commits what is pending
/// at once. Destroyed with counted work not confirmed, or while an exception
/// unwinds, it rolls the unit's pending work back. The collection outlives it.
class TLotesTrabalho {
public:
    TLotesTrabalho(TColecao& colecao, int porLote)
        : m_colecao(colecao), m_porLote(porLote), m_excecoesNaCriacao(std::uncaught_exceptions()) {}
    ~TLotesTrabalho() {
        if (!m_pendente && std::uncaught_exceptions() <= m_excecoesNaCriacao)
            return;
        try {
            m_colecao.Desfaz();
        } catch (const std::exception& e) {
            qWarning("Lote de trabalho não desfeito: %s", e.what());
        } catch (...) {
            qWarning("Lote de trabalho não desfeito");
        }
    }
    TLotesTrabalho(const TLotesTrabalho&) = delete;
    TLotesTrabalho& operator=(const TLotesTrabalho&) = delete;

    /// One unit stored; true when it filled the batch, which is then committed.
    bool Conta() {
        m_pendente = true;
        if (++m_contados < m_porLote)
            return false;
        Confirma();
        ++m_lotes;
        return true;
    }
    /// Commits the pending work and starts the unit again.
    void Confirma() {
        m_colecao.Salva();
        m_colecao.IniciaTransacao();
        m_contados = 0;
        m_pendente = false;
    }
    /// Batches filled and committed by `Conta`.
    int Lotes() const { return m_lotes; }

private:
    TColecao& m_colecao;
    int m_porLote;
    int m_contados = 0;
    int m_lotes = 0;
    bool m_pendente = false;
    int m_excecoesNaCriacao;
};

} // namespace zorv
