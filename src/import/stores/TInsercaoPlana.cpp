/*
 * Binds one prepared statement to a block of direct inputs, so that a caller fills Campos, calls
 * Executa for each line and reads Retorno after a success.
 */
#include "import/stores/TInsercaoPlana.h"

#include "persistence/TServicoBancos.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/DirectInput.h"
#include "platform/fb/Query.h"

namespace zorv {

TInsercaoPlana::TInsercaoPlana(TUnidadeTrabalho& unidade, const QString& sql, const QString& procedimento)
    : m_procedimento(procedimento) {
    m_consulta = TUnidadeTrabalho::ConsultaEm(&unidade);
    m_consulta->setMode(fb::Query::Mode::Unidirectional);
    m_consulta->setSql(sql);
    m_campos = std::make_unique<fb::DirectInput>(*m_consulta);
}

// Defined here because the unique_ptr members need the complete Query and DirectInput types, which
// the header only forward-declares.
TInsercaoPlana::~TInsercaoPlana() = default;

bool TInsercaoPlana::Executa() {
    return TServicoBancos::EmUso().ExecutaComo(m_procedimento, [this] { m_campos->execute(); });
}

qint64 TInsercaoPlana::Retorno() const {
    return m_consulta->field(0).asInt();
}

} // namespace zorv
