#pragma once

#include <array>

#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

class TErros;

/// The taxable block of an item: eight series of 13 amounts (January to
/// December, the thirteenth salary at month 13) with a live total each over
/// January to December only. Owns its amounts; grids bind to them.
class TRendimentosTributaveis {
public:
    static constexpr int Meses = 13;
    static constexpr int QuantidadeSeries = 8;
    /// Storage order of the series (the order of CopiaSeries).
    enum Serie : int {
        Rendimento = 0,
        Molestia,
        Deducao,
        ImpostoRetido,
        DeducaoPO,
        DeducaoPP,
        DeducaoDP,
        DeducaoPA,
    };
    using Series = std::array<std::array<TMonetario*, Meses>, QuantidadeSeries>;

    TRendimentosTributaveis();
    virtual ~TRendimentosTributaveis();
    TRendimentosTributaveis(const TRendimentosTributaveis&) = delete;
    TRendimentosTributaveis& operator=(const TRendimentosTributaveis&) = delete;

    // Month getters: mes 1..13 (13 = thirteenth salary); another month throws std::out_of_range.
    TMonetario& GetRendimento(int mes) { return Valor(Rendimento, mes); }
    TMonetario& GetMolestia(int mes) { return Valor(Molestia, mes); }
    TMonetario& GetDeducao(int mes) { return Valor(Deducao, mes); }
    TMonetario& GetImpostoRetido(int mes) { return Valor(ImpostoRetido, mes); }
    TMonetario& GetDeducaoPO(int mes) { return Valor(DeducaoPO, mes); }
    TMonetario& GetDeducaoPP(int mes) { return Valor(DeducaoPP, mes); }
    TMonetario& GetDeducaoDP(int mes) { return Valor(DeducaoDP, mes); }
    TMonetario& GetDeducaoPA(int mes) { return Valor(DeducaoPA, mes); }
    /// The amount of a series by its storage index.
    TMonetario& Valor(int serie, int mes);
    const TMonetario& Valor(int serie, int mes) const;

    TMonetarioTotal& TotalRendimento() { return m_totais[Rendimento]; }
    TMonetarioTotal& TotalMolestia() { return m_totais[Molestia]; }
    TMonetarioTotal& TotalDeducao() { return m_totais[Deducao]; }
    TMonetarioTotal& TotalImpostoRetido() { return m_totais[ImpostoRetido]; }
    TMonetarioTotal& TotalDeducaoPO() { return m_totais[DeducaoPO]; }
    TMonetarioTotal& TotalDeducaoPP() { return m_totais[DeducaoPP]; }
    TMonetarioTotal& TotalDeducaoDP() { return m_totais[DeducaoDP]; }
    TMonetarioTotal& TotalDeducaoPA() { return m_totais[DeducaoPA]; }
    /// The total of a series by its storage index.
    const TMonetarioTotal& Total(int serie) const;

    /// Month by month, income, illness, deduction, the four itemised
    /// deductions and withheld tax into the destination (its observers are told).
    void CopiaPara(TRendimentosTributaveis& destino) const;

    void LimpaRendimentos() { LimpaSerie(Rendimento); }
    void LimpaMolestia() { LimpaSerie(Molestia); }
    void LimpaDeducoes() { LimpaSerie(Deducao); }
    void LimpaImpostoRetido() { LimpaSerie(ImpostoRetido); }
    void LimpaDeducaoPO() { LimpaSerie(DeducaoPO); }
    void LimpaDeducaoPP() { LimpaSerie(DeducaoPP); }
    void LimpaDeducaoDP() { LimpaSerie(DeducaoDP); }
    void LimpaDeducaoPA() { LimpaSerie(DeducaoPA); }
    /// The eight series to 0 (not the judicial deposits of a TSubJudice).
    void LimpaValores();

    void SetErros(TErros* erros) { m_erros = erros; }
    TErros* GetErros() const { return m_erros; }

    /// No value of the eight series, months 1..13, is above 0.
    bool EstaVazio() const;
    /// The series total and the thirteenth value are both 0.
    bool RendimentoZerado() const { return SerieZerada(Rendimento); }
    bool ImpostoRetidoZerado() const { return SerieZerada(ImpostoRetido); }
    bool DeducaoZerada() const { return SerieZerada(Deducao); }

    /// Every month 1..13: deduction := official + private pension + dependants + alimony.
    void RecalculaDeducao();
    /// The 104 amount references in storage and month order; still owned here.
    void CopiaSeries(Series& series);

    /// True once any amount or total of the block was changed since the last
    /// SetModificado(false); the answer is kept until then.
    virtual bool GetModificado() const;
    /// Sets the flag of every amount and total, and the kept answer.
    virtual void SetModificado(bool valor);

protected:
    bool SerieZerada(int serie) const;
    void LimpaSerie(int serie);
    static void LimpaSerie(std::array<TMonetario, Meses>& serie);

    mutable bool m_modificado = false;

private:
    std::array<std::array<TMonetario, Meses>, QuantidadeSeries> m_series;
    // Declared after the amounts so they stop observing before the amounts go.
    std::array<TMonetarioTotal, QuantidadeSeries> m_totais;
    TErros* m_erros = nullptr;
};

} // namespace zorv
