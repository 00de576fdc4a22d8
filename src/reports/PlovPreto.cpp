/*
 * Draws a payment form on one page and prints it. PaginaPlov lays the boxes out in a band whose
 * coordinates start at 0, then places the band at the corner of the page's usable area. PlovPreto
 * sends that page to the current printer and turns the outcome into 1 or 0.
 */
#include "reports/PlovPreto.h"

#include "reports/IImpressoras.h"
#include "reports/TBanda.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TPagina.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// The captions of the seventeen boxes, in the order of the values.
constexpr const char16_t* kRotulos[] = {
    u"Nome do contribuinte",
    u"Telefone",
    u"Data de vencimento",
    u"Número do CPF ou CNPJ",
    u"Código da receita",
    u"Número de referência",
    u"Período de apuração",
    u"Valor do principal",
    u"Valor da multa",
    u"Valor dos juros e/ou encargos",
    u"Valor total",
    u"Sistema",
    u"Observação",
    u"Data da notificação",
    u"Autenticação bancária",
    u"Reservado",
    u"Quantidade de vias",
};

} // namespace

std::shared_ptr<TPagina> PaginaPlov(const QStringList& valores) {
    TConfiguracaoPagina configuracao;
    auto pagina = std::make_shared<TPagina>(configuracao, 1);
    const QRectF area = configuracao.AreaUtil();
    const qreal w = area.width();
    TBanda b;
    b.Texto(QRectF(0, 0, w, 18), QStringLiteral("Ministério da Vantelo - Secretaria da Orvalesa do Brasil"),
            relatorio::Fonte(10, true), Qt::AlignCenter);
    b.Texto(QRectF(0, 20, w, 18), QStringLiteral("Documento de Arrecadação - PLOV"),
            relatorio::Fonte(12, true), Qt::AlignCenter);
    const qreal topo = 48, altura = 34;
    // Two columns of boxes: the left one wide, the amounts on the right.
    for (int i = 0; i < 17; ++i) {
        // Boxes 0 and 1 take the left rows 0 and 1, boxes 2 to 10 the right rows 0 to 8, and boxes
        // 11 to 16 go on in the left rows 2 to 7. Box 11 gets row 11 - 9 = 2, so its top is 48 + 2
        // * 34 = 116.
        const bool direita = i >= 2 && i <= 10;
        const int linha = direita ? i - 2 : (i < 2 ? i : i - 9);
        const QRectF r = direita ? QRectF(w * 0.6, topo + linha * altura, w * 0.4, altura)
                                 : QRectF(0, topo + linha * altura, w * 0.6, altura);
        b.Retangulo(r, QPen(cor_relatorio::Tinta, 1));
        b.Texto(QRectF(r.left() + 4, r.top() + 2, r.width() - 8, 11),
                QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0')) + QString::fromUtf16(kRotulos[i]),
                relatorio::Fonte(6.5));
        // value(i) gives an empty string past the end of a short list. Long text wraps but does
        // not stretch its box, since the next one starts 34 below.
        b.Texto(QRectF(r.left() + 4, r.top() + 13, r.width() - 8, altura - 15), valores.value(i).trimmed(),
                relatorio::Fonte(i == 12 ? 7 : 9, i == 10),
                direita && i >= 7 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter,
                TBanda::Ajuste::QuebraFixa);
    }
    b.Coloca(*pagina, area.topLeft());
    return pagina;
}

int PlovPreto(const QStringList& valores) {
    try {
        const std::shared_ptr<TPagina> pagina = PaginaPlov(valores);
        // A cancelled print answers false and a failed one throws; both reach the caller as 0,
        // without the reason.
        return ImprimeNaImpressoraAtual({pagina}, pagina->Configuracao().titulo) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace zorv
