/*
 * Keeps amounts in a grid of series by 13 months, a few yearly values beside it, and a live total
 * for each series. The constructor links each total to the first 12 months, so the 13th slot is
 * stored, copied and cleared like the others but stays out of the sum. Callers edit the amounts
 * directly through Valor, and the totals follow them.
 */
#include "model/TRendimentosIsentos.h"

#include <stdexcept>

namespace zorv {

TRendimentosIsentos::TRendimentosIsentos() {
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        // Makes room for the twelve members linked next, so the list need not grow while they are
        // added.
        m_totais[serie].ReservaParcelas(12);
        for (int mes = 0; mes < 12; ++mes)
            m_totais[serie].AdicionaParcela(&m_series[serie][mes]);
    }
    // Starts the object as unchanged, whatever marks the linking above may have left.
    SetModificado(false);
}

TRendimentosIsentos::~TRendimentosIsentos() = default;

TMonetario& TRendimentosIsentos::Valor(int serie, int mes) {
    // Checked before the subtraction: month 0 would turn into a huge unsigned index, and the []
    // below does not check its range as at() does for the series.
    if (mes < 1 || mes > Meses)
        throw std::out_of_range("mes fora de 1..13");
    return m_series.at(std::size_t(serie))[std::size_t(mes - 1)];
}

const TMonetario& TRendimentosIsentos::Valor(int serie, int mes) const {
    if (mes < 1 || mes > Meses)
        throw std::out_of_range("mes fora de 1..13");
    return m_series.at(std::size_t(serie))[std::size_t(mes - 1)];
}

void TRendimentosIsentos::CopiaPara(TRendimentosIsentos& destino) const {
    if (&destino == this)
        return;
    for (int mes = 0; mes < Meses; ++mes) {
        // Only the values are carried over, so the destination keeps its own amount objects and
        // the links its totals have to them.
        for (int serie = 0; serie < QuantidadeSeries; ++serie)
            destino.m_series[serie][mes].SetValor(m_series[serie][mes].GetValor());
    }
    destino.AnualOutros.SetValor(AnualOutros.GetValor());
    destino.EspecificarOutros.SetTexto(EspecificarOutros.GetTexto());
    destino.AnualTitularSocio.SetValor(AnualTitularSocio.GetValor());
    destino.AnualLucrosDividendos.SetValor(AnualLucrosDividendos.GetValor());
}

// Zeroes all 13 slots; a series outside the grid throws std::out_of_range from at().
void TRendimentosIsentos::LimpaSerie(int serie) {
    for (TMonetario& valor : m_series.at(std::size_t(serie)))
        valor.SetValor(0);
}

void TRendimentosIsentos::LimpaValores() {
    for (int serie = 0; serie < QuantidadeSeries; ++serie)
        LimpaSerie(serie);
    AnualLucrosDividendos.Limpa();
    AnualTitularSocio.Limpa();
    AnualOutros.Limpa();
    EspecificarOutros.Limpa();
}

// Answers for the monthly grid alone, the 13th slot included; the yearly amounts and the text are
// not consulted.
bool TRendimentosIsentos::EstaVazio() const {
    for (const auto& serie : m_series) {
        for (const TMonetario& valor : serie) {
            if (valor.GetValor() > 0)
                return false;
        }
    }
    return true;
}

bool TRendimentosIsentos::GetModificado() const {
    // A kept true skips the search; a false is recomputed, since amounts handed out by Valor can
    // change without this object being told.
    if (m_modificado)
        return true;
    bool modificado = AnualLucrosDividendos.GetModificado() || AnualTitularSocio.GetModificado() ||
                      AnualOutros.GetModificado() || EspecificarOutros.GetModificado();
    // The conditions on modificado end both loops at the first mark found.
    for (int serie = 0; serie < QuantidadeSeries && !modificado; ++serie) {
        modificado = m_totais[serie].GetModificado();
        for (int mes = 0; mes < Meses && !modificado; ++mes)
            modificado = m_series[serie][mes].GetModificado();
    }
    m_modificado = modificado;
    return m_modificado;
}

// Has to reach each mark that GetModificado reads: a single one left true after a reset would
// bring the changed answer back on the next call.
void TRendimentosIsentos::SetModificado(bool valor) {
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        for (TMonetario& monetario : m_series[serie])
            monetario.SetModificado(valor);
        m_totais[serie].SetModificado(valor);
    }
    AnualLucrosDividendos.SetModificado(valor);
    AnualTitularSocio.SetModificado(valor);
    AnualOutros.SetModificado(valor);
    EspecificarOutros.SetModificado(valor);
    m_modificado = valor;
}

} // namespace zorv
