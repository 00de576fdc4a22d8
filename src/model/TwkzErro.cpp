/*
 * Both constructors build the message text through TErro::FormataMensagem when the object is made,
 * so setting the complement later leaves the message as it was.
 */
#include "model/TwkzErro.h"

#include "model/TErro.h"

namespace zorv {

TwkzErro::TwkzErro(quint16 codigo, quint8 indicador, qint32 campo)
    : Campo(campo), Mensagem(TErro::FormataMensagem(codigo, QString())), Indicador(indicador),
      Codigo(codigo) {}

TwkzErro::TwkzErro(quint16 codigo, quint8 indicador, qint32 campo, const QString& complemento)
    : Campo(campo), Mensagem(TErro::FormataMensagem(codigo, complemento)), Indicador(indicador),
      Codigo(codigo), Complemento(complemento) {}

} // namespace zorv
