#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The process or request number of an RRA item. Opcional means an empty
/// number is allowed (items paid by the declarant). A refused text stays
/// stored, unannounced.
class TNrProcesso : public TDadoBasico {
public:
    TNrProcesso() = default;

    /// Stores and checks; raises TErro (the code, the text) without
    /// notifying, or stores again and notifies.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Stores and notifies without checking (loading, import).
    void AtribuiTexto(const QString& texto);
    void Limpa();
    /// 40 empty and required, 37 over 20 characters, 175 a character other
    /// than a letter or digit, 176 more letters than digits, else 0.
    quint16 Valida() const;
    quint16 ValidaTexto(const QString& texto);

    static quint16 ValidaProcesso(const QString& texto, bool permiteVazio);

private:
    QString m_texto;
};

} // namespace zorv
