#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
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
    /// NumeroProcessoObrigatorio empty and required, NumeroProcessoInvalido over
    /// 20 characters, CaracteresInvalidosCodigoProcesso a character other than a
    /// letter or digit, ProcessoSoComCaracteres more letters than digits.
    Msg Valida() const;
    Msg ValidaTexto(const QString& texto);

    static Msg ValidaProcesso(const QString& texto, bool permiteVazio);

private:
    QString m_texto;
};

} // namespace zorv
