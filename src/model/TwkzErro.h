#pragma once

#include <QString>

namespace zorv {

/// The validation result of the payments-abroad, health-plan and RRA sections:
/// a formatted message and the form field it concerns.
class TwkzErro {
public:
    /// Message := the formatted text of the code without arguments.
    TwkzErro(quint16 codigo, quint8 indicador, qint32 campo);
    /// `CreateComplemento`: the message's "%s" filled with the complement.
    TwkzErro(quint16 codigo, quint8 indicador, qint32 campo, const QString& complemento);

    void SetMensagem(const QString& texto) { Mensagem = texto; }
    void SetComplemento(const QString& texto) { Complemento = texto; }

    qint32 Campo;
    QString Mensagem;
    quint8 Indicador;
    quint16 Codigo;
    QString Complemento;
};

} // namespace zorv
