#pragma once

#include "widgets/TZorvEdit.h"

class QFontMetrics;

namespace zorv {

class TNi;

/// The edit of a CPF/CNPJ number: 14 digits at most (11 where only a CPF is
/// taken), digits only; its value is a taxpayer number (masked while not
/// focused).
class TZorvEditNi : public TZorvEdit {
    Q_OBJECT
public:
    explicit TZorvEditNi(QWidget* parent = nullptr);

    /// Binds the number (null unbinds), as AssociaDado.
    void SetNi(TNi* Ni);
    TNi* GetNi() const;
    /// An edit's width that shows a masked CNPJ, the longest number, whole in
    /// the font of these metrics.
    static int LarguraMascara(const QFontMetrics& fm);
    /// How many digits can be typed or pasted.
    void SetDigitos(int digitos) { m_digitos = digitos; }
    int Digitos() const { return m_digitos; }

protected:
    bool DentroDoLimite(const QString& texto) const override;

private:
    int m_digitos = 14;
};

} // namespace zorv
