#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "model/TErro.h"

namespace zorv {

/// A list of errors that owns its entries. Errors (severity 1) are always
/// kept. A list that limits warnings stops keeping warnings once its count
/// has passed `MaxAvisos`; lists of one verification run share one count
/// (pass the first list's `GetContagem` to the others), and a list made on
/// its own starts a count of its own, so a helper building a list never
/// resets a run in progress.
class TErros {
public:
    /// The warnings counted for one run, shared by the lists of that run.
    class Contagem {
    public:
        std::size_t Avisos() const { return m_avisos; }
        bool LimiteAtingido() const { return m_limiteAtingido; }
        /// Counts one warning; true while it is within the limit.
        bool ContaAviso();

    private:
        std::size_t m_avisos = 0;
        bool m_limiteAtingido = false;
    };

    /// An empty list with a count of its own.
    explicit TErros(bool limitaAvisos = true);
    /// An empty list that counts its warnings together with other lists.
    TErros(bool limitaAvisos, std::shared_ptr<Contagem> contagem);
    ~TErros();
    TErros(const TErros&) = delete;
    TErros& operator=(const TErros&) = delete;
    TErros(TErros&&) noexcept;
    TErros& operator=(TErros&&) noexcept;

    /// Appends the entry, or destroys it when the list does not keep it.
    void Adiciona(std::unique_ptr<TErro> erro);
    template <std::derived_from<TErro> E> void Adiciona(E erro) {
        Adiciona(std::unique_ptr<TErro>(std::make_unique<E>(std::move(erro))));
    }

    /// The entry at a zero-based index (< Quantidade()).
    const TErro& GetItem(std::size_t indice) const;
    TErro& GetItem(std::size_t indice);
    std::size_t Quantidade() const { return m_itens.size(); }
    bool Vazia() const { return m_itens.empty(); }
    /// Frees every entry and sets the no-error flag; the count stays.
    void Limpa();
    /// True until an entry of severity 1 is added (and again after Limpa).
    bool SemErro() const { return m_semErro; }
    bool ExisteCodigo(int codigo) const;
    /// Takes out and frees every entry with the code.
    void RemoveCodigo(int codigo);

    bool LimitaAvisos() const { return m_limitaAvisos; }
    /// True once more than MaxAvisos warnings were counted for this list's run.
    bool LimiteAtingido() const;
    std::shared_ptr<Contagem> GetContagem() const { return m_contagem; }

    static constexpr int MaxAvisos() { return 5000; }
    /// The verification stops after this many errors of one declaration.
    static constexpr int MaxErros() { return 5000; }

    /// Minimises the beneficiary-search window when it exists, so that a box
    /// is not hidden behind it.
    static void MinimizaPesquisa();
    /// Set by the search window while it exists; empty when it does not.
    static void RegistraMinimizaPesquisa(std::function<void()> minimiza);
    /// True while the pending-issues window exists (the gate is silent then).
    static bool PendenciasAbertas();
    static void SetPendenciasAbertas(bool abertas);

    using Itens = std::vector<std::unique_ptr<TErro>>;
    Itens::const_iterator begin() const { return m_itens.begin(); }
    Itens::const_iterator end() const { return m_itens.end(); }

private:
    Itens m_itens;
    bool m_semErro = true;
    bool m_limitaAvisos = true;
    std::shared_ptr<Contagem> m_contagem;
};

} // namespace zorv
