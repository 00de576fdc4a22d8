#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// A free text without validation.
class TTexto : public TDadoBasico {
public:
    TTexto() = default;

    /// Stores the text trimmed (Apara), then notifies; never raises.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Empties the text, then notifies.
    virtual void Limpa();

    /// The standard trim of the program: removes leading and trailing blanks
    /// and control characters (every character up to code 32), nothing else.
    static QString Apara(QStringView texto);

private:
    QString Texto;
};

} // namespace zorv
