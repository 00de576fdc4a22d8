/*
 * Links a holder to its operator and clears the holder's data, keeping the link.
 */
#include "model/saude/TwkzTitularPlanoSaude.h"

namespace zorv {

TwkzTitularPlanoSaude::TwkzTitularPlanoSaude(TwkzPlanoSaude* operadora) : m_operadora(operadora) {}

void TwkzTitularPlanoSaude::Limpa() {
    m_id = 0;
    m_valorPago.Limpa();
    m_contribuinte.LimpaDados();
}

} // namespace zorv
