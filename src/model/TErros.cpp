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

} // namespace

bool TErros::Contagem::ContaAviso() {
    if (!m_limiteAtingido) {
        ++m_avisos;
        if (m_avisos > std::size_t(MaxAvisos()))
            m_limiteAtingido = true;
    }
    return !m_limiteAtingido;
}

TErros::TErros(bool limitaAvisos) : TErros(limitaAvisos, nullptr) {}

TErros::TErros(bool limitaAvisos, std::shared_ptr<Contagem> contagem)
    : m_limitaAvisos(limitaAvisos),
      m_contagem(contagem ? std::move(contagem) : std::make_shared<Contagem>()) {}

TErros::~TErros() = default;
TErros::TErros(TErros&&) noexcept = default;
TErros& TErros::operator=(TErros&&) noexcept = default;

void TErros::Adiciona(std::unique_ptr<TErro> erro) {
    if (!erro)
        return;
    if (!m_contagem)
        m_contagem = std::make_shared<Contagem>();
    if (erro->Tipo() == TErro::Erro) {
        m_semErro = false;
        m_itens.push_back(std::move(erro));
        return;
    }
    const bool dentroDoLimite = m_contagem->ContaAviso();
    if (!m_limitaAvisos || dentroDoLimite)
        m_itens.push_back(std::move(erro));
}

const TErro& TErros::GetItem(std::size_t indice) const {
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
    return m_contagem && m_contagem->LimiteAtingido();
}

void TErros::MinimizaPesquisa() {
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
