/*
 * Builds a company's statement: each added item yields one line per month with income, tied to a
 * kept copy of the item's retention code. Flags set while adding let TemRendimentos answer without
 * walking the lines. The modified state is gathered from the two information members and the
 * lines, then cached.
 */
#include "model/TComprovantePJ.h"

#include "model/TZorvItem.h"

namespace zorv {

TComprovantePJ::TComprovantePJ(TBeneficiarioZorv* beneficiario) : TComprovante(beneficiario) {}

TComprovantePJ::~TComprovantePJ() = default;

bool TComprovantePJ::GetModificado() const {
    if (m_modificado)
        return true;
    // Once true, the result stays cached, so clearing a line's own flag later does not lower it.
    m_modificado = InfoCompl.GetModificado() || InfoComplIn4.GetModificado();
    for (std::size_t i = 0; !m_modificado && i < m_linhas.size(); ++i)
        m_modificado = m_linhas[i]->Modificado;
    return m_modificado;
}

void TComprovantePJ::SetModificado(bool valor) {
    InfoCompl.SetModificado(valor);
    InfoComplIn4.SetModificado(valor);
    for (const auto& linha : m_linhas)
        linha->Modificado = valor;
    m_modificado = valor;
}

bool TComprovantePJ::TemRendimentos() const {
    return m_temLinhasIn4 || m_temOutrasLinhas;
}

void TComprovantePJ::AdicionaItem(TZorvItem& item) {
    ContaItem(item);
    const QString regime = item.GetCodigoRetencao().GetRegime();
    // ContaItem has already run, so items of these regimes are counted although they give no line.
    if (regime == u"F" || regime == u"N")
        return;
    // The heap copy keeps its address when m_codigos grows, so earlier lines stay valid.
    auto codigo = std::make_unique<TCodigoRetencao>();
    item.GetCodigoRetencao().CopiaPara(*codigo);
    TCodigoRetencao& copia = *codigo;
    m_codigos.push_back(std::move(codigo));
    for (int mes = 1; mes <= 12; ++mes) {
        // Income in months 1 and 3 only gives two lines.
        if (item.GetTributaveis().GetRendimento(mes).GetValor() <= 0)
            continue;
        m_linhas.push_back(std::make_unique<TRendimentoMensalPJ>(item, copia, mes));
        if (copia.GetIn4())
            m_temLinhasIn4 = true;
        else
            m_temOutrasLinhas = true;
    }
}

void TComprovantePJ::Limpa() {
    m_linhas.clear();
    m_codigos.clear();
    m_temLinhasIn4 = false;
    m_temOutrasLinhas = false;
    TComprovante::Limpa();
}

TRendimentoMensalPJ& TComprovantePJ::GetLinha(int indice) const {
    return *m_linhas.at(std::size_t(indice));
}

int TComprovantePJ::LocalizaLinha(const QString& codigo, int mes) const {
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i]->GetMes() == mes && m_linhas[i]->GetCodigo() == codigo)
            return int(i);
    }
    return -1;
}

} // namespace zorv
