#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QVariant>

#include "reports/TBanda.h"
#include "reports/TPagina.h"

namespace zorv {

/// What a page header or footer knows of its page.
struct TContextoPagina {
    int pagina = 1;         // place in this builder (page set)
    int numeroImpresso = 1; // pagina + the page sets before
    QDate dataImpressao;
    QVariant dados; // what the report attached to the page (SetDadosPagina)
};

/// Lays bands out on pages: opens a page on the first band that needs one,
/// draws the header at its top and the footer at its bottom, and starts a
/// new page whenever a band does not fit. Finished pages wait in a queue
/// for the caller to take.
class TConstrutorRelatorio {
public:
    using FnBanda = std::function<TBanda(const TContextoPagina&)>;

    explicit TConstrutorRelatorio(const TConfiguracaoPagina& configuracao, int deslocamento = 0);

    const TConfiguracaoPagina& Configuracao() const { return m_configuracao; }
    /// Width of the printable area.
    qreal Largura() const { return m_configuracao.AreaUtil().width(); }
    void SetCabecalho(FnBanda cabecalho) { m_cabecalho = std::move(cabecalho); }
    /// The footer is made when its page closes, with that page's data.
    void SetRodape(FnBanda rodape) { m_rodape = std::move(rodape); }
    /// Data of the pages opened from now on; a page's header and footer see
    /// the data in effect when it opened.
    void SetDadosPagina(const QVariant& dados) { m_dados = dados; }

    /// Places the band, on a new page when it does not fit on this one.
    void Adiciona(const TBanda& banda);
    /// Places the bands on one page: a new page first when they do not fit
    /// here but would on an empty page.
    void MantemJuntas(const std::vector<TBanda>& bandas);
    /// A new page unless `altura` units remain on this one.
    void NovaPaginaSeNaoCouber(qreal altura);
    /// Closes the open page; the next band opens another.
    void NovaPagina();
    /// Room left on the open page (a whole body when none is open).
    qreal EspacoRestante() const;
    /// Closes the open page.
    void Finaliza();

    /// Pages begun so far (the open one included).
    int PaginasIniciadas() const { return m_iniciadas; }
    /// Takes the finished pages in order.
    std::vector<std::shared_ptr<TPagina>> RetiraConcluidas();

    /// The date printed on reports: today, unless the report services in
    /// use fix one (`TServicosRelatorio`).
    static QDate DataImpressao();

private:
    TContextoPagina contexto(const QVariant& dados) const;
    void abrePagina();
    qreal alturaCorpo() const;

    TConfiguracaoPagina m_configuracao;
    int m_deslocamento;
    FnBanda m_cabecalho;
    FnBanda m_rodape;
    QVariant m_dados;
    QVariant m_dadosAberta;
    std::unique_ptr<TPagina> m_aberta;
    qreal m_y = 0;      // next band's top on the open page
    qreal m_limite = 0; // top of the footer on the open page
    int m_iniciadas = 0;
    std::vector<std::shared_ptr<TPagina>> m_concluidas;
};

} // namespace zorv
