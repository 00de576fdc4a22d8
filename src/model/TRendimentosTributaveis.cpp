/*
 * Keeps eight monthly series of amounts, each paired with a live total. The constructor wires
 * January to December of a series into its total, so nothing here adds the months up by hand.
 * Month 13 stays outside the totals and has to be read on its own. Copying and clearing go through
 * SetValor on single amounts, and the change flags of amounts and totals feed one cached answer in
 * GetModificado.
 */
#include "model/TRendimentosTributaveis.h"

#include <limits>
#include <stdexcept>

namespace zorv {

namespace {

// Maps month 1..13 to array index 0..12, so 13 gives 12; 0 or 14 throws before it can reach the
// unchecked operator[] in Valor.
std::size_t indiceMes(int mes) {
    if (mes < 1 || mes > TRendimentosTributaveis::Meses)
        throw std::out_of_range("mes fora de 1..13");
    return std::size_t(mes - 1);
}

} // namespace

TRendimentosTributaveis::TRendimentosTributaveis() {
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        // Only indexes 0..11 become parts, which keeps the thirteenth value out. The total
        // receives addresses of array elements; they stay valid for the object's life because the
        // arrays are members and the class cannot be copied.
        m_totais[serie].ReservaParcelas(12);
        for (int mes = 0; mes < 12; ++mes)
            m_totais[serie].AdicionaParcela(&m_series[serie][mes]);
    }
}

TRendimentosTributaveis::~TRendimentosTributaveis() = default;

TMonetario& TRendimentosTributaveis::Valor(int serie, int mes) {
    return m_series.at(std::size_t(serie))[indiceMes(mes)];
}

const TMonetario& TRendimentosTributaveis::Valor(int serie, int mes) const {
    return m_series.at(std::size_t(serie))[indiceMes(mes)];
}

const TMonetarioTotal& TRendimentosTributaveis::Total(int serie) const {
    return m_totais.at(std::size_t(serie));
}

void TRendimentosTributaveis::CopiaPara(TRendimentosTributaveis& destino) const {
    if (&destino == this)
        return;
    static constexpr Serie ordem[] = {Rendimento, Molestia,  Deducao,   DeducaoPO,
                                      DeducaoPP,  DeducaoDP, DeducaoPA, ImpostoRetido};
    for (int mes = 1; mes <= Meses; ++mes) {
        for (const Serie serie : ordem)
            destino.Valor(serie, mes).SetValor(Valor(serie, mes).GetValor());
    }
}

void TRendimentosTributaveis::LimpaSerie(std::array<TMonetario, Meses>& serie) {
    for (TMonetario& valor : serie)
        valor.SetValor(0);
}

void TRendimentosTributaveis::LimpaSerie(int serie) {
    LimpaSerie(m_series.at(std::size_t(serie)));
}

void TRendimentosTributaveis::LimpaValores() {
    LimpaRendimentos();
    LimpaMolestia();
    LimpaDeducoes();
    LimpaDeducaoPO();
    LimpaDeducaoPP();
    LimpaDeducaoDP();
    LimpaDeducaoPA();
    LimpaImpostoRetido();
}

bool TRendimentosTributaveis::EstaVazio() const {
    for (const auto& serie : m_series) {
        for (const TMonetario& valor : serie) {
            if (valor.GetValor() > 0)
                return false;
        }
    }
    return true;
}

bool TRendimentosTributaveis::SerieZerada(int serie) const {
    // The total stops at December, so a series with money only in the thirteenth would look zero
    // without the second test.
    return Total(serie).GetValor() == 0 && Valor(serie, Meses).GetValor() == 0;
}

void TRendimentosTributaveis::RecalculaDeducao() {
    for (int mes = 1; mes <= Meses; ++mes) {
        // Each part is at most the 64-bit range; four of them fit in 128 bits.
        __extension__ using Largo = __int128;
        const Largo soma = Largo(GetDeducaoPO(mes).GetValor()) + GetDeducaoPP(mes).GetValor() +
                           GetDeducaoDP(mes).GetValor() + GetDeducaoPA(mes).GetValor();
        constexpr qint64 maximo = std::numeric_limits<qint64>::max();
        // A sum above the 64-bit maximum is stored as that maximum: two parts of 2^62 make 2^63,
        // which becomes 2^63 - 1.
        GetDeducao(mes).SetValor(soma > Largo(maximo) ? maximo : qint64(soma));
    }
}

void TRendimentosTributaveis::CopiaSeries(Series& series) {
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        for (int mes = 0; mes < Meses; ++mes)
            series[serie][mes] = &m_series[serie][mes];
    }
}

bool TRendimentosTributaveis::GetModificado() const {
    // A cached true saves rescanning the amounts; a false is not final, so the next call scans
    // again.
    if (m_modificado)
        return true;
    // Every amount counts, the thirteenth values of the itemised series too:
    // a change seen by no flag would never be stored.
    for (int serie = 0; serie < QuantidadeSeries && !m_modificado; ++serie) {
        if (m_totais[serie].GetModificado()) {
            m_modificado = true;
            break;
        }
        for (const TMonetario& valor : m_series[serie]) {
            if (valor.GetModificado()) {
                m_modificado = true;
                break;
            }
        }
    }
    return m_modificado;
}

void TRendimentosTributaveis::SetModificado(bool valor) {
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        for (TMonetario& monetario : m_series[serie])
            monetario.SetModificado(valor);
        m_totais[serie].SetModificado(valor);
    }
    // Must be reset along with the amounts: left true, GetModificado would keep returning true
    // without looking at them.
    m_modificado = valor;
}

} // namespace zorv
