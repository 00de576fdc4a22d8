/*
 * Lays bands on pages from the top down, keeping the next free position in m_y and the footer's
 * top in m_limite. Adiciona opens a page when none is open; NovaPagina draws the footer and moves
 * the page to the finished queue, which RetiraConcluidas empties. Opening is left to the next
 * band, so Finaliza or a repeated NovaPagina leaves no blank page behind.
 */
#include "reports/TConstrutorRelatorio.h"

#include "reports/TServicosRelatorio.h"

namespace zorv {

TConstrutorRelatorio::TConstrutorRelatorio(const TConfiguracaoPagina& configuracao, int deslocamento)
    : m_configuracao(configuracao), m_deslocamento(deslocamento) {}

QDate TConstrutorRelatorio::DataImpressao() {
    const QDate fixa = TServicosRelatorio::EmUso().DataImpressao;
    return fixa.isValid() ? fixa : QDate::currentDate();
}

TContextoPagina TConstrutorRelatorio::contexto(const QVariant& dados) const {
    TContextoPagina c;
    c.pagina = m_iniciadas;
    // With 500 pages in the sets before, the third page begun here prints as 503.
    c.numeroImpresso = m_iniciadas + m_deslocamento;
    c.dataImpressao = DataImpressao();
    c.dados = dados;
    return c;
}

void TConstrutorRelatorio::abrePagina() {
    ++m_iniciadas;
    // A copy, because SetDadosPagina may change m_dados while this page is open and its footer is
    // still to be made.
    m_dadosAberta = m_dados;
    const TContextoPagina c = contexto(m_dadosAberta);
    m_aberta = std::make_unique<TPagina>(m_configuracao, c.numeroImpresso);
    const QRectF area = m_configuracao.AreaUtil();
    m_y = area.top();
    if (m_cabecalho) {
        const TBanda cabecalho = m_cabecalho(c);
        cabecalho.Coloca(*m_aberta, QPointF(area.left(), m_y));
        m_y += cabecalho.Altura();
    }
    // The footer is made at closing, but its room is kept from the start.
    m_limite = area.bottom() - (m_rodape ? m_rodape(c).Altura() : 0);
}

qreal TConstrutorRelatorio::alturaCorpo() const {
    // The body of an empty page: what a band can count on after NovaPagina.
    const QRectF area = m_configuracao.AreaUtil();
    const TContextoPagina c = contexto(m_dados);
    qreal altura = area.height();
    if (m_cabecalho)
        altura -= m_cabecalho(c).Altura();
    if (m_rodape)
        altura -= m_rodape(c).Altura();
    return altura;
}

qreal TConstrutorRelatorio::EspacoRestante() const {
    return m_aberta ? m_limite - m_y : alturaCorpo();
}

void TConstrutorRelatorio::Adiciona(const TBanda& banda) {
    const qreal altura = banda.Altura();
    // A page with nothing above the band is not closed. After a page change the fit is not tested
    // again, so a band taller than the whole body is placed anyway.
    if (m_aberta && altura > m_limite - m_y && m_y > m_configuracao.AreaUtil().top())
        NovaPagina();
    if (!m_aberta)
        abrePagina();
    banda.Coloca(*m_aberta, QPointF(m_configuracao.AreaUtil().left(), m_y));
    m_y += altura;
}

void TConstrutorRelatorio::MantemJuntas(const std::vector<TBanda>& bandas) {
    qreal total = 0;
    for (const TBanda& b : bandas)
        total += b.Altura();
    // With 200 units left and a body of 700, a total of 300 starts a new page, while a total of
    // 900 is placed band by band from here.
    if (m_aberta && total > EspacoRestante() && total <= alturaCorpo())
        NovaPagina();
    for (const TBanda& b : bandas)
        Adiciona(b);
}

void TConstrutorRelatorio::NovaPaginaSeNaoCouber(qreal altura) {
    if (m_aberta && altura > EspacoRestante())
        NovaPagina();
}

void TConstrutorRelatorio::NovaPagina() {
    if (!m_aberta)
        return;
    if (m_rodape) {
        const TBanda rodape = m_rodape(contexto(m_dadosAberta));
        rodape.Coloca(*m_aberta, QPointF(m_configuracao.AreaUtil().left(), m_limite));
    }
    m_concluidas.push_back(std::move(m_aberta));
    m_aberta.reset();
}

void TConstrutorRelatorio::Finaliza() {
    NovaPagina();
}

std::vector<std::shared_ptr<TPagina>> TConstrutorRelatorio::RetiraConcluidas() {
    std::vector<std::shared_ptr<TPagina>> out;
    out.swap(m_concluidas);
    return out;
}

} // namespace zorv
