#include "model/TNrRecibo.h"

#include "model/TErro.h"
#include "model/TNumeroRecibo.h"

namespace zorv {

void TNrRecibo::SetTexto(const QString& texto) {
    // A refused number leaves the stored one as it was.
    if (!texto.trimmed().isEmpty() && TNumeroRecibo::ValidaRecibo(texto) != Msg::SemErro)
        throw EZorvError(Msg::NumeroReciboInvalido, texto);
    m_texto = texto;
    // Told as stored and again as checked.
    NotificaAlteracao();
    NotificaAlteracao();
}

} // namespace zorv
