/*
 * Collects errors and warnings, and holds the program-wide state behind them: the current run's
 * warning count, the search-window callback and the pending-issues flag. Execucao publishes a
 * count that lists pick up when constructed and share from then on. Adiciona consults that count
 * only for entries that are not errors, and only in a list that limits warnings.
 */
#include "model/TErros.h"

#include <algorithm>
#include <utility>

namespace zorv {

namespace {

std::function<void()>& minimizaPesquisa() {
    static std::function<void()> minimiza;
    return minimiza;
}

bool& pendenciasAbertas() {
    static bool abertas = false;
    return abertas;
}

std::shared_ptr<TErros::Contagem>& contagemDaExecucao() {
    static std::shared_ptr<TErros::Contagem> contagem;
    return contagem;
}

} // namespace

bool TErros::Contagem::ContaAviso() {
    // The check precedes the increment: at 4999 the warning is counted and fills the budget of
    // 5000, and the next is refused.
    if (LimiteAtingido())
        return false;
    ++m_avisos;
    return true;
}

TErros::Execucao::Execucao() : Execucao(std::make_shared<Contagem>()) {}

TErros::Execucao::Execucao(std::shared_ptr<Contagem> contagem) {
    // Only the scope that finds no run becomes the owner; a nested one ignores the count it was
    // given and its destructor changes nothing.
    if (!contagemDaExecucao()) {
        contagemDaExecucao() = contagem ? std::move(contagem) : std::make_shared<Contagem>();
        m_dono = true;
    }
}

TErros::Execucao::~Execucao() {
    if (m_dono)
        contagemDaExecucao().reset();
}

std::shared_ptr<TErros::Contagem> TErros::Execucao::GetContagem() const {
    return contagemDaExecucao();
}

std::shared_ptr<TErros::Contagem> TErros::ContagemDaExecucao() {
    return contagemDaExecucao();
}

TErros::TErros(bool limitaAvisos) : TErros(limitaAvisos, nullptr) {}

// An explicit count wins over the run's, and the run's over a fresh one. The choice is made once,
// so a list built before a run stays outside its budget.
TErros::TErros(bool limitaAvisos, std::shared_ptr<Contagem> contagem)
    : m_limitaAvisos(limitaAvisos), m_contagem(contagem               ? std::move(contagem)
                                               : contagemDaExecucao() ? contagemDaExecucao()
                                                                      : std::make_shared<Contagem>()) {}

TErros::~TErros() = default;
TErros::TErros(TErros&&) noexcept = default;
TErros& TErros::operator=(TErros&&) noexcept = default;

void TErros::Adiciona(std::unique_ptr<TErro> erro) {
    if (!erro)
        return;
    // A list that was moved from has lost its count and gets a new one here.
    if (!m_contagem)
        m_contagem = std::make_shared<Contagem>();
    // Errors bypass the count, so they are kept even after the warning budget is spent.
    if (erro->Tipo() == TErro::Erro) {
        m_semErro = false;
        m_itens.push_back(std::move(erro));
        return;
    }
    // A list that does not limit is outside the run's budget.
    if (!m_limitaAvisos || m_contagem->ContaAviso())
        m_itens.push_back(std::move(erro));
}

void TErros::Transfere(TErros& origem) {
    // Transferring a list to itself would grow the vector while the loop walks it.
    if (&origem == this)
        return;
    for (auto& e : origem.m_itens) {
        if (e->Tipo() == TErro::Erro)
            m_semErro = false;
        m_itens.push_back(std::move(e));
    }
    // The moved entries are now null pointers, which other methods would dereference, so they must
    // be cleared.
    origem.Limpa();
}

const TErro& TErros::GetItem(std::size_t indice) const {
    // An index outside the list throws std::out_of_range.
    return *m_itens.at(indice);
}

TErro& TErros::GetItem(std::size_t indice) {
    return *m_itens.at(indice);
}

void TErros::Limpa() {
    m_itens.clear();
    m_semErro = true;
}

bool TErros::ExisteCodigo(int codigo) const {
    return std::any_of(m_itens.begin(), m_itens.end(),
                       [codigo](const std::unique_ptr<TErro>& e) { return e->Codigo() == codigo; });
}

void TErros::RemoveCodigo(int codigo) {
    std::erase_if(m_itens, [codigo](const std::unique_ptr<TErro>& e) { return e->Codigo() == codigo; });
}

bool TErros::LimiteAtingido() const {
    return m_limitaAvisos && m_contagem && m_contagem->LimiteAtingido();
}

void TErros::MinimizaPesquisa() {
    // Calling a copy lets the callback replace or clear its own registration while it runs.
    if (const auto minimiza = minimizaPesquisa())
        minimiza();
}

void TErros::RegistraMinimizaPesquisa(std::function<void()> minimiza) {
    minimizaPesquisa() = std::move(minimiza);
}

bool TErros::PendenciasAbertas() {
    return pendenciasAbertas();
}

void TErros::SetPendenciasAbertas(bool abertas) {
    pendenciasAbertas() = abertas;
}

} // namespace zorv
