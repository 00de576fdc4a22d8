#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

/// A health-plan operator's registration at the ANS: six digits, the last a
/// check digit of the first five, shown NNNNN-D and stored without the "-".
/// It never notifies observers.
class TRegistroAns : public TDadoBasico {
public:
    TRegistroAns() = default;

    /// Checks the text without blanks and "-"; raises TErro (258, the text
    /// received) or stores the text received unchanged.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Stores the text unchanged, without checking (loading, clearing).
    void AtribuiTexto(const QString& texto);

    /// SemErro when empty or a valid registration; RegistroAnsInvalido otherwise.
    static Msg Valida(const QString& registro);
    static QString RemoveHifen(const QString& texto);
    /// "-" before the sixth character of a six-character text; others unchanged.
    static QString Formata(const QString& registro);

private:
    QString m_texto;
};

} // namespace zorv
