#pragma once

#include <memory>

#include <QString>

#include "model/TFabricaColecoes.h"

namespace zorv {

class TContribuinte;
class TErros;
class TResumo;

/// A source of payments with its own items and totals: the declaration
/// itself (annex key "1") or one of its fund or process annexes.
/// Collections are made on first request by the installed TFabricaColecoes.
class TZorvAnexo {
public:
    /// The annex kind of the declaration itself.
    static constexpr quint8 AnexoDeclaracao = 255;

    TZorvAnexo();
    virtual ~TZorvAnexo();
    TZorvAnexo(const TZorvAnexo&) = delete;
    TZorvAnexo& operator=(const TZorvAnexo&) = delete;

    /// The items collection, made on first request.
    virtual TColecaoZorvItem* GetItens() = 0;
    /// Binds the error list the recording setters append to (not owned).
    virtual void SetErros(TErros* erros) = 0;
    /// Frees the items and the totals, clears the contributor and the annex key.
    virtual void Limpa();
    /// Frees the items collection; it is made again on the next request.
    virtual void LiberaItens();
    /// The annex key, the contributor and the totals into the destination.
    virtual void CopiaPara(TZorvAnexo& destino);

    /// The retention codes, made on first request with this annex as owner.
    TColecaoCodigoRetencao* GetCodigosRetencao();
    /// The totals, made again on request after being freed.
    TResumo* GetResumo();
    void SetFonteDk(const QString& valor) { m_fonteDk = valor; }
    QString GetFonteDk() const { return m_fonteDk; }
    /// The declarant, or the fund or process identification.
    TContribuinte& GetContribuinte() const { return *m_contribuinte; }
    /// The itemised deduction series of an item always apply.
    bool GetDeducaoEspecializada() const { return true; }
    TErros* GetErros() const { return m_erros; }

    /// The itemised-deduction flag of the annex.
    quint8 IndicadorDeducaoEspecializada = 0;
    /// AnexoDeclaracao for the declaration; set by the annex collection otherwise.
    quint8 TipoAnexo = AnexoDeclaracao;

protected:
    /// Frees the retention codes (they follow the calendar year).
    void LiberaCodigosRetencao();
    void LiberaResumo();
    bool TemCodigosRetencao() const { return bool(m_codigos); }

    TPosseColecao<TColecaoZorvItem> m_itens;
    /// Made by the descendant's constructor.
    std::unique_ptr<TContribuinte> m_contribuinte;
    TErros* m_erros = nullptr;

private:
    TPosseColecao<TColecaoCodigoRetencao> m_codigos;
    QString m_fonteDk;
    std::unique_ptr<TResumo> m_resumo;
};

} // namespace zorv
