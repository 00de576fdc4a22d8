/*
 * Tracks the state of a whole file while its lines are analysed. TomaPrototipo binds a line to the
 * prototype of its type and makes that the current record, and NotaCabecalho then marks the header
 * records seen. The two whole-file rules only read flags: the header ones set here, and
 * FimEncontrado, which is public and set from outside.
 */
#include "import/TDeclaracao.h"

#include "import/TLinha.h"
#include "import/TRegistro.h"
#include "import/TobjectPool.h"

namespace zorv {

// m_poolProprio is declared before m_pool, so it is already built when its pointer is taken here.
TDeclaracao::TDeclaracao(int versao, TTFlagCampo* marcas)
    : m_poolProprio(std::make_unique<TobjectPool>(versao, marcas)), m_pool(m_poolProprio.get()),
      m_registroInicial(std::make_unique<TRegistro>(marcas)), m_registroAtual(m_registroInicial.get()) {
    AdicionaValidador(QStringLiteral("ER_DeclaracaoValida"));
    SetTextoRegistro(QStringLiteral(" Registro: XXXXX"));
    SetTextoCampo(QStringLiteral(" Campo: XXXXX"));
}

TDeclaracao::TDeclaracao(TobjectPool& pool, TTFlagCampo* marcas)
    : m_pool(&pool), m_registroInicial(std::make_unique<TRegistro>(marcas)),
      m_registroAtual(m_registroInicial.get()) {
    m_pool->SetMarcas(marcas);
    AdicionaValidador(QStringLiteral("ER_DeclaracaoValida"));
    SetTextoRegistro(QStringLiteral(" Registro: XXXXX"));
    SetTextoCampo(QStringLiteral(" Campo: XXXXX"));
}

// Defined where TobjectPool and TRegistro are complete types, which their unique_ptr members need
// in order to delete them.
TDeclaracao::~TDeclaracao() = default;

const TTabelaMetodos& TDeclaracao::Metodos() const {
    static const TTabelaMetodos tabela(&TRegras::MetodosTRegras(),
                                       {
                                           ZORV_REGRA(TDeclaracao, ER_DeclaracaoValida),
                                           ZORV_REGRA(TDeclaracao, ER_FimDeclaracaoValido),
                                       });
    return tabela;
}

TRegistro& TDeclaracao::TomaPrototipo(TLinha& linha) {
    TRegistro& r = m_pool->Prototipo(static_cast<TTipoRegistro>(linha.Tipo()));
    r.SetEstado(&Estado());
    r.SetLinha(&linha);
    m_registroAtual = &r;
    return r;
}

void TDeclaracao::NotaCabecalho(TTipoRegistro tipo) {
    if (tipo < TTipoRegistro::RESPO || tipo > TTipoRegistro::DECPJ)
        return;
    // The type comes from the current record, so TomaPrototipo must already have bound the line
    // being noted.
    switch (m_registroAtual->GetTipo()) {
    case TTipoRegistro::RESPO:
        m_respo = true;
        break;
    case TTipoRegistro::DECPF:
        m_decpf = true;
        break;
    case TTipoRegistro::DECPJ:
        m_decpj = true;
        break;
    default:
        break;
    }
}

bool TDeclaracao::ER_DeclaracaoValida() {
    // RESPO with DECPF or DECPJ passes; RESPO alone fails, and so does DECPF without RESPO.
    return m_respo && (m_decpf || m_decpj);
}

bool TDeclaracao::ER_FimDeclaracaoValido() {
    SetTextoRegistro(QStringLiteral(" Registro: FimZorv"));
    SetTextoCampo(QStringLiteral(" Campo: 1"));
    return FimEncontrado;
}

} // namespace zorv
