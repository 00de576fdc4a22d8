#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "model/TErro.h"

namespace zorv {

/// A list of errors that owns its entries. Errors (severity 1) are always
/// kept. A list that limits warnings counts them against a budget of
/// `MaxAvisos`; once the budget is spent a warning is neither kept nor
/// counted. A verification run owns one budget (`Execucao`): every list made
/// while the run lives takes it, so a list a check makes mid-run neither
/// resets nor escapes it. A list that does not limit keeps every warning and
/// leaves the budget alone.
class TErros {
public:
    /// The warnings counted for one run, shared by the lists of that run.
    class Contagem {
    public:
        std::size_t Avisos() const { return m_avisos; }
        /// The budget is spent: no further warning is kept or counted.
        bool LimiteAtingido() const { return m_avisos >= std::size_t(MaxAvisos()); }
        /// Counts one warning; false (not counted) once the budget is spent.
        bool ContaAviso();

    private:
        std::size_t m_avisos = 0;
    };

    /// The budget of one verification run: while an object lives, every list
    /// made without an explicit count takes the run's. Nested scopes keep the
    /// outer run's budget.
    class Execucao {
    public:
        /// A fresh budget, unless a run is already in progress.
        Execucao();
        /// Adopts the given count as the run's, unless a run is already in progress.
        explicit Execucao(std::shared_ptr<Contagem> contagem);
        ~Execucao();
        Execucao(const Execucao&) = delete;
        Execucao& operator=(const Execucao&) = delete;
        std::shared_ptr<Contagem> GetContagem() const;

    private:
        bool m_dono = false;
    };
    /// The budget of the run in progress; null outside a run.
    static std::shared_ptr<Contagem> ContagemDaExecucao();

    /// An empty list; it takes the run's count when a run is in progress,
    /// else it has one of its own.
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
    /// Moves every entry of the other list to the end of this one, without
    /// counting them again (they were counted when first added).
    void Transfere(TErros& origem);
    /// Frees every entry and sets the no-error flag; the count stays.
    void Limpa();
    /// True until an entry of severity 1 is added (and again after Limpa).
    bool SemErro() const { return m_semErro; }
    bool ExisteCodigo(Msg codigo) const { return ExisteCodigo(int(NumeroMensagem(codigo))); }
    bool ExisteCodigo(int codigo) const;
    /// Takes out and frees every entry with the code.
    void RemoveCodigo(Msg codigo) { RemoveCodigo(int(NumeroMensagem(codigo))); }
    void RemoveCodigo(int codigo);

    bool LimitaAvisos() const { return m_limitaAvisos; }
    /// True once MaxAvisos warnings were counted for this list's run.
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
