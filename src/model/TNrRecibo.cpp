#include "model/TNrRecibo.h"

#include "model/TErro.h"
#include "model/TNumeroRecibo.h"

namespace zorv {

void TNrRecibo::SetTexto(const QString& texto) {
    m_texto = texto;
    NotificaAlteracao();
    if (!texto.trimmed().isEmpty() && TNumeroRecibo::ValidaRecibo(texto) != Msg::SemErro) {
        m_texto.clear();
        NotificaAlteracao();
        throw EZorvError(Msg::NumeroReciboInvalido, texto);
    }
    NotificaAlteracao();
}

} // namespace zorv
