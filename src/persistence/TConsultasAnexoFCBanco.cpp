/*
 * Adapts the database collections to the interfaces through which the annex verification walks its
 * items. One adapter forwards to an item collection set to the verification order; the other steps
 * through a query opened beforehand by the annex collection and lets two collections load the
 * process and the item from the current row. That query must be open before its adapter is built,
 * because the adapter keeps a reference to it.
 */
#include "persistence/TConsultasAnexoFCBanco.h"

#include "model/TAnexoFC.h"
#include "model/TZorv.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorvItem.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

class ItensBanco : public TConsultasAnexoFC::TItens {
public:
    // Order and read-only mode are set here so that they hold before a caller can reach
    // `Primeiro`.
    ItensBanco(TZorv& zorv, TZorvAnexo& anexo) : m_itens(TColecaoZorvItem::CreateConsulta(zorv, anexo)) {
        m_itens->SetOrdem(TColecaoZorvItem::OrdemVerificacao);
        m_itens->SetSomenteLeitura(true);
    }
    void Primeiro(TZorvItem& item) override { m_itens->Primeiro(&item); }
    void Proximo(TZorvItem& item) override { m_itens->Proximo(&item); }
    bool NoFim() override { return m_itens->NoFim(); }
    bool Vazia() override { return m_itens->Vazia(); }

private:
    std::unique_ptr<TColecaoZorvItem> m_itens;
};

class ItensProcessoBanco : public TConsultasAnexoFC::TItensProcesso {
public:
    // `m_linhas` is taken from the member `m_anexos`, since the parameter `anexos` is already null
    // after the move.
    ItensProcessoBanco(std::unique_ptr<TColecaoAnexo> anexos, std::unique_ptr<TColecaoZorvItem> itens)
        : m_anexos(std::move(anexos)), m_itens(std::move(itens)), m_linhas(*m_anexos->ItensProcesso()) {}

    // The first call goes to the first row and later calls advance, so a plain `while (Proxima())`
    // visits the rows; call it before reading a field or loading an object.
    bool Proxima() override {
        if (m_inicio) {
            m_inicio = false;
            return m_linhas.first();
        }
        return m_linhas.next();
    }
    int FonteDk() const override { return int(m_linhas.field(QStringLiteral("FONTE_DK")).asInt()); }
    bool SemItem() const override { return m_linhas.field(QStringLiteral("ZORV_ITEM_DK")).isNull(); }
    bool AdvogadoEhFundo() const override {
        return m_linhas.field(QStringLiteral("ADVOGADO_EH_FUNDO")).asInt() == 1;
    }
    void CarregaProcesso(TAnexoFC& anexo) override { m_anexos->CarregaProcessoDaLinha(anexo, m_linhas); }
    void CarregaItem(TZorvItem& item) override { m_itens->CarregaItemProcesso(item, m_linhas); }

private:
    std::unique_ptr<TColecaoAnexo> m_anexos;
    std::unique_ptr<TColecaoZorvItem> m_itens;
    // Borrowed through `m_anexos`, which therefore has to be declared earlier (members are
    // initialised in declaration order) and kept as long as this reference.
    fb::Query& m_linhas;
    bool m_inicio = true;
};

} // namespace

std::unique_ptr<TConsultasAnexoFC::TItens> TConsultasAnexoFCBanco::Itens(TZorv& zorv, TZorvAnexo& anexo) {
    return std::make_unique<ItensBanco>(zorv, anexo);
}

std::unique_ptr<TConsultasAnexoFC::TItensProcesso> TConsultasAnexoFCBanco::ItensProcesso(TZorv& zorv,
                                                                                         TAnexoFC& receptor) {
    std::unique_ptr<TColecaoAnexo> anexos = TColecaoAnexo::CreateItensProcesso(zorv);
    // Null tells the caller that the query did not open; the adapter is built only after success,
    // as its constructor dereferences the query.
    if (!anexos->AbreItensProcesso())
        return nullptr;
    return std::make_unique<ItensProcessoBanco>(std::move(anexos),
                                                TColecaoZorvItem::CreateConsulta(zorv, receptor));
}

bool TConsultasAnexoFCBanco::ExisteOperadoraPlanoSaude(TZorv& zorv, const QString& cnpj) {
    TColecaoAnexo* anexos = zorv.GetAnexos();
    // Having no annex collection gives the same answer as an operator that is not found: false.
    return anexos && anexos->ExisteOperadoraPlanoSaude(cnpj);
}

} // namespace zorv
