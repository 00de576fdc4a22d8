/*
 * Holds one month's amounts, copied from an item, with a description that falls back to the code's
 * summary. An empty m_natureza stands for that fallback, which is read from the code object on
 * each call.
 */
#include "model/TRendimentoMensalPJ.h"

#include "model/TCodigoRetencao.h"
#include "model/TTexto.h"
#include "model/TZorvItem.h"

namespace zorv {

TRendimentoMensalPJ::TRendimentoMensalPJ(TZorvItem& item, TCodigoRetencao& codigo, int mes)
    : m_codigo(&codigo), m_mes(mes) {
    Rendimento.SetValor(item.GetTributaveis().GetRendimento(mes).GetValor());
    ImpostoRetido.SetValor(item.GetTributaveis().GetImpostoRetido(mes).GetValor());
}

void TRendimentoMensalPJ::SetNatureza(const QString& texto) {
    const QString aparado = TTexto::Apara(texto);
    // Compared without regard to case: typing "ALUGUEL" over a summary "Aluguel" stores an empty
    // text. Blank input gives the same result, so retyping the default over the default is no
    // change.
    const QString novo = aparado.toUpper() == m_codigo->GetResumo().toUpper() ? QString() : aparado;
    if (novo == m_natureza)
        return;
    m_natureza = novo;
    Modificado = true;
}

QString TRendimentoMensalPJ::GetNatureza() const {
    return m_natureza.isEmpty() ? m_codigo->GetResumo() : m_natureza;
}

QString TRendimentoMensalPJ::GetCodigo() const {
    return m_codigo->GetCodigo();
}

bool TRendimentoMensalPJ::GetIn4() const {
    return m_codigo->GetIn4();
}

} // namespace zorv
