#pragma once

#include <array>

#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

class TErros;

/// Income tax compensated by judicial decision, relating to the calendar
/// year and to previous years: two series of 13 amounts, each with a live
/// total over January to December.
class TCompensacao {
public:
    static constexpr int Meses = 13;

    TCompensacao();
    ~TCompensacao();
    TCompensacao(const TCompensacao&) = delete;
    TCompensacao& operator=(const TCompensacao&) = delete;

    /// Mes 1..13; another month throws std::out_of_range.
    TMonetario& GetAnoCalendario(int mes);
    TMonetario& GetAnosAnteriores(int mes);
    const TMonetario& GetAnoCalendario(int mes) const;
    const TMonetario& GetAnosAnteriores(int mes) const;
    TMonetarioTotal& TotalAnoCalendario() { return m_totalAnoCalendario; }
    TMonetarioTotal& TotalAnosAnteriores() { return m_totalAnosAnteriores; }
    const TMonetarioTotal& TotalAnoCalendario() const { return m_totalAnoCalendario; }
    const TMonetarioTotal& TotalAnosAnteriores() const { return m_totalAnosAnteriores; }

    /// Month by month, calendar-year then previous-years value.
    void CopiaPara(TCompensacao& destino) const;
    void LimpaValores();
    void LimpaAnoCalendario();
    void LimpaAnosAnteriores();
    void SetErros(TErros* erros) { m_erros = erros; }
    TErros* GetErros() const { return m_erros; }

    /// No value of either series, months 1..13, is above 0.
    bool EstaVazio() const;
    bool AnoCalendarioZerado() const;
    bool AnosAnterioresZerado() const;

    /// True once any amount or total was changed since the last SetModificado(false).
    bool GetModificado() const;
    void SetModificado(bool valor);

private:
    std::array<TMonetario, Meses> m_anoCalendario;
    std::array<TMonetario, Meses> m_anosAnteriores;
    TMonetarioTotal m_totalAnoCalendario;
    TMonetarioTotal m_totalAnosAnteriores;
    TErros* m_erros = nullptr;
    mutable bool m_modificado = false;
};

} // namespace zorv
