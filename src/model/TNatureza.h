#pragma once

#include <QString>

namespace zorv {

/// A legal nature of a declarant and the declarant questions it allows.
class TNatureza {
public:
    TNatureza() = default;
    TNatureza(const TNatureza&) = delete;
    TNatureza& operator=(const TNatureza&) = delete;

    void SetCodigo(quint8 codigo) { m_codigo = codigo; }
    quint8 GetCodigo() const { return m_codigo; }
    void SetDescricao(const QString& texto) { Descricao = texto; }
    QString GetDescricao() const { return Descricao; }

    // Which questions of the declarant's information form apply.
    bool PermiteServicoNotarial = false;
    bool PermitePlanoSaude = false;
    bool PermiteAdministradoraFundos = false;
    bool PermiteDepositarioJudicial = false;
    bool PermiteRemessa = false;
    bool PermiteSocioOstensivo = false;
    bool PermiteCopa = false;

private:
    quint8 m_codigo = 0;
    QString Descricao;
};

} // namespace zorv
