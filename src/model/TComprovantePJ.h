#pragma once

#include <memory>
#include <vector>

#include "model/TCodigoRetencao.h"
#include "model/TComprovante.h"
#include "model/TRendimentoMensalPJ.h"

namespace zorv {

/// The income statement of a company: one line per code and month with
/// income, in the order the items were added.
class TComprovantePJ : public TComprovante {
public:
    explicit TComprovantePJ(TBeneficiarioZorv* beneficiario);
    ~TComprovantePJ() override;

    bool GetModificado() const override;
    void SetModificado(bool valor) override;
    /// Some line of an IN4 code or of another code exists.
    bool TemRendimentos() const override;
    /// Codes of REGIME "F" and "N" give no lines.
    void AdicionaItem(TZorvItem& item) override;
    void Limpa() override;

    int GetQuantidadeLinhas() const { return int(m_linhas.size()); }
    /// 0-based; throws std::out_of_range outside the list.
    TRendimentoMensalPJ& GetLinha(int indice) const;
    /// The index of the line of that code text and month, -1 when none.
    int LocalizaLinha(const QString& codigo, int mes) const;

private:
    std::vector<std::unique_ptr<TCodigoRetencao>> m_codigos;
    // After the codes: the lines point at them.
    std::vector<std::unique_ptr<TRendimentoMensalPJ>> m_linhas;
    bool m_temLinhasIn4 = false;
    bool m_temOutrasLinhas = false;
};

} // namespace zorv
