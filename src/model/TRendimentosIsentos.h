#pragma once

#include <array>

#include "model/TAnualEspecificarOutros.h"
#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

class TErros;

/// The exempt income of an item: six monthly series of 13 amounts with live
/// totals over January to December, three annual amounts and the
/// description of the annual "other" exempt income.
class TRendimentosIsentos {
public:
    static constexpr int Meses = 13;
    static constexpr int QuantidadeSeries = 6;
    /// Storage order of the series (also the columns of the exempt-income grid).
    enum Serie : int {
        Parcela65Anos = 0,
        BolsaMedicoResidente,
        DiariaAjudaCusto,
        IndenizacaoRescisao,
        AbonoPecuniario,
        VoluntarioCopa,
    };

    TRendimentosIsentos();
    virtual ~TRendimentosIsentos();
    TRendimentosIsentos(const TRendimentosIsentos&) = delete;
    TRendimentosIsentos& operator=(const TRendimentosIsentos&) = delete;

    // Month getters: mes 1..13; another month throws std::out_of_range.
    TMonetario& GetParcela65Anos(int mes) { return Valor(Parcela65Anos, mes); }
    TMonetario& GetBolsaMedicoResidente(int mes) { return Valor(BolsaMedicoResidente, mes); }
    TMonetario& GetDiariaAjudaCusto(int mes) { return Valor(DiariaAjudaCusto, mes); }
    TMonetario& GetIndenizacaoRescisao(int mes) { return Valor(IndenizacaoRescisao, mes); }
    TMonetario& GetAbonoPecuniario(int mes) { return Valor(AbonoPecuniario, mes); }
    TMonetario& GetVoluntarioCopa(int mes) { return Valor(VoluntarioCopa, mes); }
    TMonetario& Valor(int serie, int mes);
    const TMonetario& Valor(int serie, int mes) const;

    TMonetarioTotal& TotalParcela65Anos() { return m_totais[Parcela65Anos]; }
    TMonetarioTotal& TotalBolsaMedicoResidente() { return m_totais[BolsaMedicoResidente]; }
    TMonetarioTotal& TotalDiariaAjudaCusto() { return m_totais[DiariaAjudaCusto]; }
    TMonetarioTotal& TotalIndenizacaoRescisao() { return m_totais[IndenizacaoRescisao]; }
    TMonetarioTotal& TotalAbonoPecuniario() { return m_totais[AbonoPecuniario]; }
    TMonetarioTotal& TotalVoluntarioCopa() { return m_totais[VoluntarioCopa]; }
    const TMonetarioTotal& Total(int serie) const { return m_totais.at(std::size_t(serie)); }

    /// Month by month the six series, then the other amount, its description,
    /// the owner/partner and the profits amounts.
    void CopiaPara(TRendimentosIsentos& destino) const;

    void LimpaParcela65Anos() { LimpaSerie(Parcela65Anos); }
    void LimpaBolsaMedicoResidente() { LimpaSerie(BolsaMedicoResidente); }
    void LimpaDiariaAjudaCusto() { LimpaSerie(DiariaAjudaCusto); }
    void LimpaIndenizacaoRescisao() { LimpaSerie(IndenizacaoRescisao); }
    void LimpaAbonoPecuniario() { LimpaSerie(AbonoPecuniario); }
    void LimpaVoluntarioCopa() { LimpaSerie(VoluntarioCopa); }
    /// The six series, the three annual amounts and the description.
    void LimpaValores();

    void SetErros(TErros* erros) { m_erros = erros; }
    TErros* GetErros() const { return m_erros; }

    /// No value of the six monthly series, months 1..13, is above 0; the
    /// annual amounts are not looked at.
    bool EstaVazio() const;

    /// True once any amount, total, annual amount or the description was
    /// changed since the last SetModificado(false).
    virtual bool GetModificado() const;
    virtual void SetModificado(bool valor);

    TMonetario AnualLucrosDividendos;
    TMonetario AnualTitularSocio;
    TMonetario AnualOutros;
    TAnualEspecificarOutros EspecificarOutros;

private:
    void LimpaSerie(int serie);

    std::array<std::array<TMonetario, Meses>, QuantidadeSeries> m_series;
    std::array<TMonetarioTotal, QuantidadeSeries> m_totais;
    TErros* m_erros = nullptr;
    mutable bool m_modificado = false;
};

} // namespace zorv
