/*
 * Sets up an operator as taxpayer type 2 and empties it for reuse.
 */
#include "model/saude/TwkzPlanoSaude.h"

namespace zorv {

TwkzPlanoSaude::TwkzPlanoSaude(TZorv* zorv) : m_zorv(zorv) {
    m_contribuinte.SetTipo(2);
}

void TwkzPlanoSaude::Limpa() {
    m_id = 0;
    Registro.AtribuiTexto(QString());
    m_contribuinte.LimpaDados();
}

} // namespace zorv
