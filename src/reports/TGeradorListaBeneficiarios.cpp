/*
 * Builds a landscape A4 list of beneficiaries, pulling one record per call from a source that is
 * read in three stages: items, RRA rows, then payments abroad. Prepara has to run first, because
 * it stores the page width that the bands are measured with and registers the header and footer
 * callbacks. Whenever a group starts, a new header description is appended to a list and its index
 * becomes the page data, which is how the header callback later finds what to draw above a given
 * page. One counter runs through the three stages and feeds both the progress figure and the
 * closing total.
 */
#include "reports/TGeradorListaBeneficiarios.h"

#include <algorithm>

#include <QVariant>

#include "model/CodecNi.h"
#include "reports/TBanda.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

using relatorio::Fonte;
using relatorio::Valor;

namespace {

// Height of one text line, in the same units as the band coordinates. Row positions, box heights
// and separator lines are derived from it, so changing it moves them together.
constexpr qreal kLinhaLista = 13;
const QColor kSombraLista(0xE9, 0xE9, 0xE9);

// One line of a value column. With `titulo` set the text is bold and nothing is drawn on the
// right, so `valor` is ignored.
struct Linha {
    QString rotulo;
    QString valor; // empty for a title
    bool titulo = false;
};

// A column of an item's block: its lines one under the other from `y`.
qreal colunaItem(TBanda& banda, const std::vector<Linha>& linhas, qreal x, qreal larguraRotulo,
                 qreal larguraValor, qreal y) {
    for (const Linha& l : linhas) {
        // A title has no amount beside it, so it may run across both the label and the value
        // width; an ordinary label stops where its amount begins.
        banda.Texto(QRectF(x, y, l.titulo ? larguraRotulo + larguraValor : larguraRotulo, kLinhaLista),
                    l.rotulo, Fonte(8, l.titulo));
        if (!l.titulo)
            banda.Texto(QRectF(x + larguraRotulo, y, larguraValor, kLinhaLista), l.valor, Fonte(8),
                        Qt::AlignRight | Qt::AlignVCenter);
        y += kLinhaLista;
    }
    // The result is the first free position under the column, which callers use to place what
    // follows. Three lines from 18 give 18 + 3 * 13 = 57; an empty list gives back the `y` it was
    // called with.
    return y;
}

// Only "1" selects the declarant's title; any other value, an empty one included, takes the court
// title.
QString tituloRra(const QString& tipo) {
    return tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                        : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
}

// Column edges of the beneficiaries abroad (titles and rows alike).
struct ColunaRemessa {
    // `alinhamento` holds the horizontal flag alone; vertical centring is added where the text is
    // drawn.
    qreal x, largura;
    int alinhamento;
};
// Room inside each edge: an amount set right keeps clear of the text set left beside it.
constexpr qreal kRecuoRemessa = 8;
// Each column starts where the one before it ends, so the table runs from 0 to 920 + 127 = 1047
// whatever the page width. Widening a column means shifting the `x` of those after it. The order
// must match the title array in bandaCabecalho and the text array in produzRemessa, since all
// three are read with the same index.
const ColunaRemessa kColunasRemessa[] = {{0, 120, Qt::AlignLeft},    {120, 310, Qt::AlignLeft},
                                         {430, 130, Qt::AlignRight}, {560, 130, Qt::AlignRight},
                                         {690, 180, Qt::AlignLeft},  {870, 50, Qt::AlignHCenter},
                                         {920, 127, Qt::AlignRight}};

} // namespace

// Takes over the record source for the life of the generator. The total is used only to work out
// progress, not to decide when the report ends.
TGeradorListaBeneficiarios::TGeradorListaBeneficiarios(TDeclaranteRelatorio declarante,
                                                       std::unique_ptr<IFonteListaBeneficiarios> fonte,
                                                       int totalBeneficiarios)
    : m_declarante(std::move(declarante)), m_fonte(std::move(fonte)), m_total(totalBeneficiarios),
      m_logo(relatorio::Logo()) {
    // Entry 0 has to exist before any page is opened: Prepara uses the size minus one as an index,
    // and ProduzRegistro reads back(), which is undefined on an empty vector.
    m_cabecalhos.push_back({});
}

TConfiguracaoPagina TGeradorListaBeneficiarios::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Landscape;
    c.margensMm = QMarginsF(10, 10, 10, 10);
    c.titulo = QStringLiteral("Relatório com Lista de Beneficiários");
    return c;
}

// Stores the width and registers callbacks that capture `this`, so the generator must stay alive
// and in place for as long as the builder may call them.
void TGeradorListaBeneficiarios::Prepara(TConstrutorRelatorio& c) {
    m_largura = c.Largura();
    // The page carries just an index, so the header is looked up when the page asks for it. A page
    // opened under entry 2 still gets entry 2 after entries 3 and 4 have been added.
    c.SetCabecalho([this](const TContextoPagina& contexto) {
        return bandaCabecalho(m_cabecalhos[std::size_t(contexto.dados.toInt())]);
    });
    c.SetRodape([this](const TContextoPagina& contexto) {
        // The date is laid over the common footer, starting at two thirds of the width and taking
        // one sixth of it: on a width of 1200, from 800 to 1000.
        TBanda banda = TExecutorRelatorio::Rodape(m_declarante.Rodape(), contexto, m_largura);
        banda.Texto(QRectF(2 * m_largura / 3, 4, m_largura / 6, 14),
                    QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                    Fonte(7));
        return banda;
    });
    // A page set resumes under the header in effect where the last one stopped.
    c.SetDadosPagina(int(m_cabecalhos.size() - 1));
}

// Appends instead of overwriting, because earlier pages still refer to their own entries by index.
// Entries must therefore not be removed or reordered while the report runs. Callers ask for the
// new page first and then call this.
void TGeradorListaBeneficiarios::trocaCabecalho(TConstrutorRelatorio& c, Cabecalho cabecalho) {
    m_cabecalhos.push_back(std::move(cabecalho));
    c.SetDadosPagina(int(m_cabecalhos.size() - 1));
}

// Draws the fixed top part down to the rule at 68, then the declarant, then the strip for the
// current group. From the declarant's name downwards positions follow `y`, since that name can
// take one or two lines.
TBanda TGeradorListaBeneficiarios::bandaCabecalho(const Cabecalho& cab) const {
    const qreal w = m_largura;
    TBanda b;
    b.Texto(QRectF(0, 0, 600, 20), QStringLiteral("Lista de beneficiários"), Fonte(12, true))
        .Texto(QRectF(0, 22, 400, 14), QStringLiteral("Ano-calendário: ") + m_declarante.anoCalendario,
               Fonte(9, true));
    // The type and the event have fixed positions, so a missing one leaves its space blank and
    // nothing below moves up.
    if (!m_declarante.TextoTipo().isEmpty())
        b.Texto(QRectF(0, 36, 400, 14), m_declarante.TextoTipo(), Fonte(9, true));
    if (!m_declarante.evento.isEmpty())
        b.Texto(QRectF(0, 50, 700, 14), m_declarante.evento, Fonte(9, true));
    b.Imagem(QRectF(w - 52, 4, 48, 48), m_logo).Linha(QLineF(0, 68, w, 68), QPen(cor_relatorio::Tinta, 1));

    // The declarant: a name over 100 characters takes a second line.
    const bool pj = !m_declarante.pessoaFisica;
    b.Texto(QRectF(0, 72, 150, 14), pj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), Fonte(8, true))
        .Texto(QRectF(160, 72, w - 160, 14), pj ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome"),
               Fonte(8, true))
        .Texto(QRectF(0, 86, 150, 14), m_declarante.niFormatado, Fonte(8))
        .Texto(QRectF(160, 86, w - 160, 14), m_declarante.nome.left(100), Fonte(8));
    // With a name of up to 100 characters the group strip starts at 100 + 4 = 104. A name of 130
    // prints 100 characters and then 30, and the strip starts at 118.
    qreal y = 100;
    if (m_declarante.nome.size() > 100) {
        b.Texto(QRectF(160, y, w - 160, 14), m_declarante.nome.mid(100, 100), Fonte(8));
        y += 14;
    }
    y += 4;

    switch (cab.parte) {
    case Cabecalho::Parte::Nenhuma:
        break;
    case Cabecalho::Parte::Anexo: {
        // This is the copy of the item that opened the group, so the strip shows that item's fund,
        // process and lawyer data for every page under this header.
        const TLinhaItemLista& a = cab.anexo;
        b.Retangulo(QRectF(0, y, w, 34), Qt::NoPen, kSombraLista);
        const qreal l1 = y + 3, l2 = y + 17;
        // Headers of this kind are created only for `ordenacao` 0 to 3: 0 is the fund or
        // investment club, and the other branch covers the court cases 1 to 3.
        if (a.ordenacao == 0) {
            // The number may be held without its check digits. For a 12-character CNPJ base,
            // mid(12) keeps just the digits that follow the base, giving 14 once joined again; for
            // a 9-character CPF base it works the same way with mid(9). At any other length
            // nothing is added and the number goes to the mask as it stands.
            QString digitos;
            if (a.tipoFundo == u"2" && a.numeroFundo.size() == 12)
                digitos = codecni::ComDigitosCnpj(a.numeroFundo).mid(12);
            else if (a.tipoFundo == u"1" && a.numeroFundo.size() == 9)
                digitos = codecni::ComDigitosCpf(a.numeroFundo).mid(9);
            b.Texto(QRectF(4, l1, 376, 14), QStringLiteral("Fundo ou Clube de Investimento:"), Fonte(8, true))
                .Texto(QRectF(384, l1, 170, 14), QStringLiteral("CNPJ:"), Fonte(8, true))
                .Texto(QRectF(560, l1, w - 560, 14), QStringLiteral("Nome empresarial"), Fonte(8, true))
                .Texto(QRectF(384, l2, 170, 14), relatorio::MascaraNi(a.numeroFundo + digitos), Fonte(8))
                .Texto(QRectF(560, l2, w - 560, 14), a.nomeFundo, Fonte(8));
        } else {
            // These combined titles remain when the lawyer type is neither "1" nor "2"; the number
            // and name below them then stay blank, even if the item has a lawyer name.
            QString tituloNi = QStringLiteral("CPF/CNPJ"), ni,
                    tituloNome = QStringLiteral("Advogado/Escritório de Advocacia"), nome;
            if (a.tipoAdvogado == u"2") {
                tituloNi = QStringLiteral("CNPJ");
                ni = relatorio::FormataNiBase(a.niAdvogado, QStringLiteral("2"));
                tituloNome = QStringLiteral("Escritório de Advocacia");
                nome = a.nomeAdvogado;
            } else if (a.tipoAdvogado == u"1") {
                tituloNi = QStringLiteral("CPF");
                ni = relatorio::FormataNiBase(a.niAdvogado, QStringLiteral("1"));
                tituloNome = QStringLiteral("Advogado");
                nome = a.nomeAdvogado;
            }
            b.Texto(QRectF(4, l1, 376, 14),
                    QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:"),
                    Fonte(8, true))
                .Texto(QRectF(384, l1, 170, 14), QStringLiteral("Número do processo"), Fonte(8, true))
                .Texto(QRectF(560, l1, 150, 14), tituloNi, Fonte(8, true))
                .Texto(QRectF(720, l1, w - 720, 14), tituloNome, Fonte(8, true))
                .Texto(QRectF(384, l2, 170, 14), a.numeroFundo, Fonte(8))
                .Texto(QRectF(560, l2, 150, 14), ni, Fonte(8))
                .Texto(QRectF(720, l2, w - 720, 14), nome, Fonte(8));
        }
        break;
    }
    case Cabecalho::Parte::Rra:
        b.Retangulo(QRectF(0, y, w, 20), Qt::NoPen, kSombraLista)
            .Texto(QRectF(4, y + 3, w - 8, 14), cab.tituloRra, Fonte(9, true));
        break;
    case Cabecalho::Parte::Remessa: {
        b.Retangulo(QRectF(0, y, w, 40), Qt::NoPen, kSombraLista)
            .Texto(QRectF(4, y + 2, w - 8, 16),
                   QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
                   Fonte(9, true));
        // Same order as kColunasRemessa. Adding a title also means adding a column and a row text,
        // and raising the count of 7 in both loops.
        static const char* const titulos[] = {"NIF", "Nome", "Valor", "IRRF", "País", "PF/PJ", "CPF/CNPJ"};
        for (int i = 0; i < 7; ++i) {
            const ColunaRemessa& col = kColunasRemessa[i];
            // The last title is centred although the numbers under it are set right; the other
            // titles follow the alignment of their column.
            const int alinhamento = i == 6 ? int(Qt::AlignHCenter) : col.alinhamento;
            b.Retangulo(QRectF(col.x, y + 20, col.largura, 18), QPen(cor_relatorio::Tinta, 0.5))
                .Texto(QRectF(col.x + kRecuoRemessa, y + 22, col.largura - 2 * kRecuoRemessa, 14),
                       QString::fromUtf8(titulos[i]), Fonte(8, true), alinhamento | Qt::AlignVCenter);
        }
        break;
    }
    }
    return b;
}

// Decides which lines of an item are printed. The conditions are tested in sequence and more than
// one can match: each match rebuilds the result from `todas`, so the last one wins outright and
// nothing is merged. If none matches, the result is the default Linhas with `copa` as passed in.
TGeradorListaBeneficiarios::Linhas
TGeradorListaBeneficiarios::AjustaLinhas(const TLinhaItemLista& item, bool declarantePessoa, bool copa) {
    Linhas todas;
    todas.copa = copa;
    Linhas r = todas;
    // The flags are positional: deductions, tax withheld, judicial compensation, suspended,
    // suspended deductions, exempt, profits and partners, grant, copa, illness. Two swapped
    // arguments would still compile, so check each call against this order.
    const auto regra = [&](bool ded, bool ir, bool comp, bool susp, bool suspDed, bool isentos, bool lucTit,
                           bool bolsa, bool comCopa, bool molestia) {
        r = todas;
        r.deducoes = ded;
        r.ir = ir;
        r.compensacao = comp;
        r.suspensa = susp;
        r.suspensaDeducoes = suspDed;
        r.isentos = isentos;
        r.lucroTitular = lucTit;
        r.bolsa = bolsa;
        r.copa = comCopa;
        r.molestia = molestia;
    };
    // For `ordenacao` -1 the payer is the declarant, so the payer type comes from the declarant:
    // "1" for a natural person, "2" for a legal person. For other values the item carries its own
    // type in `tipoFundo`.
    const QString fonte = item.ordenacao == -1
                              ? (declarantePessoa ? QStringLiteral("1") : QStringLiteral("2"))
                              : item.tipoFundo;
    const bool benefPf = item.tipoBeneficiario == u"1";
    const bool benefPj = item.tipoBeneficiario == u"2";
    // The payer and beneficiary pair sets the base choice. A natural person as beneficiary gets
    // deductions and exempt income, with the profit and partner lines only when the payer is a
    // legal person. A legal person gets neither deductions nor exempt income.
    if (fonte == u"1" && benefPf)
        regra(true, true, true, true, true, true, false, true, copa, true);
    if (fonte == u"1" && benefPj)
        regra(false, true, true, true, false, false, false, false, false, false);
    if (fonte == u"2" && benefPf)
        regra(true, true, true, true, true, true, true, true, copa, true);
    if (fonte == u"2" && benefPj)
        regra(false, true, false, false, false, false, false, false, false, false);
    // Must come after the payer rules, because it replaces them. A fund of type "2" paying a
    // natural person first gets the full set above, then is cut down here to the tax withheld,
    // plus compensation and suspended amounts if the code is 3223.
    if (item.ordenacao == 0) {
        const bool c3223 = item.codigo == u"3223";
        regra(false, true, c3223, c3223, false, false, false, false, false, false);
    }
    if (item.ordenacao == 1 && benefPj)
        regra(false, true, true, true, false, false, false, false, false, false);
    // The illness line depends on the item's own mark, accepted as "S" or "s". It can appear here
    // without the exempt-income title, since that block is off.
    if (item.ordenacao == 1 && benefPf)
        regra(false, true, true, true, false, false, false, false, false,
              item.tipoMolestia.toUpper() == u"S");
    // These two kinds restore both sets of deductions for a natural person but leave out all
    // exempt income.
    if ((item.ordenacao == 2 || item.ordenacao == 3) && benefPf)
        regra(true, true, true, true, true, false, false, false, false, false);
    if ((item.ordenacao == 2 || item.ordenacao == 3) && benefPj)
        regra(false, true, true, true, false, false, false, false, false, false);
    return r;
}

// Lays the item out as three independent columns below the name; the tallest one decides where the
// closing rule goes.
TBanda TGeradorListaBeneficiarios::bandaItem(const TLinhaItemLista& i) const {
    const Linhas v = AjustaLinhas(i, m_declarante.pessoaFisica, m_declarante.copa);
    const QString nome = relatorio::FormataNiBase(i.numeroBeneficiario, i.tipoBeneficiario) +
                         QStringLiteral(" - ") + i.nomeBeneficiario;
    TBanda b(4);
    // The limit is measured on the whole text, number and separator included, so the smaller font
    // starts at 101 characters of the joined string and not of the name alone.
    b.Texto(QRectF(0, 2, 70, 14), QStringLiteral("Beneficiário: "), Fonte(8, true))
        .Texto(QRectF(70, 2, m_largura - 70, 14), nome, Fonte(nome.size() < 101 ? 8 : 7));

    // The title and the taxable income are printed whatever the flags say; the remaining lines of
    // this column depend on them.
    std::vector<Linha> c1{{QStringLiteral("Rendimentos/Deduções/Imposto"), {}, true},
                          {QStringLiteral("Tributáveis"), Valor(i.rendimento)}};
    if (v.deducoes)
        c1.insert(c1.end(), {{QStringLiteral("Previdência oficial"), Valor(i.po)},
                             {QStringLiteral("Prev. privada/Fapi"), Valor(i.pp)},
                             {QStringLiteral("Dependentes"), Valor(i.dp)},
                             {QStringLiteral("Pensão alimentícia"), Valor(i.pa)}});
    if (v.ir)
        c1.push_back({QStringLiteral("Imposto retido"), Valor(i.retido)});
    if (v.compensacao)
        c1.insert(c1.end(), {{QStringLiteral("Compensação judicial"), {}, true},
                             {QStringLiteral("Ano-calendário"), Valor(i.anoAtual)},
                             {QStringLiteral("Anos anteriores"), Valor(i.anoAnterior)}});

    std::vector<Linha> c2;
    // `suspensa` is tested twice so that the deductions land between the income and the IRRF.
    // Every rule that turns the suspended deductions on also turns `suspensa` on, which keeps them
    // under their title.
    if (v.suspensa)
        c2.insert(c2.end(), {{QStringLiteral("Tributação com exigibilidade suspensa"), {}, true},
                             {QStringLiteral("Rendimentos"), Valor(i.rendimentoEs)}});
    if (v.suspensaDeducoes)
        c2.insert(c2.end(), {{QStringLiteral("Previdência oficial"), Valor(i.poEs)},
                             {QStringLiteral("Prev. privada/Fapi"), Valor(i.ppEs)},
                             {QStringLiteral("Dependentes"), Valor(i.dpEs)},
                             {QStringLiteral("Pensão alimentícia"), Valor(i.paEs)}});
    if (v.suspensa)
        c2.insert(c2.end(), {{QStringLiteral("IRRF"), Valor(i.retidoEs)},
                             {QStringLiteral("Depósito judicial"), Valor(i.depositoEs)}});

    std::vector<Linha> c3;
    if (v.isentos)
        c3.insert(c3.end(), {{QStringLiteral("Rendimentos isentos"), {}, true},
                             {QStringLiteral("Parcela de isenção aposent. 65 anos"), Valor(i.rip65)}});
    // The grant has its own flag but belongs between two exempt lines, which is why the exempt
    // block is split around it. The order of insertion is the order on paper.
    if (v.bolsa)
        c3.push_back({QStringLiteral("Bolsa médico-residente"), Valor(i.bolsa)});
    if (v.isentos)
        c3.insert(c3.end(), {{QStringLiteral("Diárias aj. custo"), Valor(i.dac)},
                             {QStringLiteral("Indenização e rescisão de contrato (PDV)"), Valor(i.pdv)},
                             {QStringLiteral("Abono pecuniário"), Valor(i.ap)}});
    if (v.lucroTitular)
        c3.insert(c3.end(), {{QStringLiteral("Lucros e dividendos pagos a partir de 1996"), Valor(i.lucro)},
                             {QStringLiteral("Valores pagos a titular ou sócio "), Valor(i.titular)}});
    if (v.molestia)
        c3.push_back({QStringLiteral("Pensão aposent. moléstia grave"), Valor(i.molestia)});
    if (v.copa)
        c3.push_back({QStringLiteral("Voluntário copa"), Valor(i.copa)});
    if (v.isentos)
        c3.push_back({QStringLiteral("Outros"), Valor(i.outros)});

    const qreal topo = 18;
    // Each call returns the bottom of its column, and an empty column returns `topo`, so it never
    // affects the maximum. With only the title, taxable income and tax withheld, the first column
    // ends at 18 + 39 = 57, the others stay at 18, and the rule is drawn at 60.
    qreal fundo = colunaItem(b, c1, 0, 210, 110, topo);
    fundo = std::max(fundo, colunaItem(b, c2, 350, 220, 110, topo));
    qreal y3 = colunaItem(b, c3, 700, 230, 110, topo);
    // The description goes directly under "Outros", the last line of the column when exempt income
    // is shown, and pushes the bottom down by one line.
    if (v.isentos && !i.descricao.isEmpty()) {
        b.Texto(QRectF(700, y3, m_largura - 700, kLinhaLista), i.descricao, Fonte(8));
        y3 += kLinhaLista;
    }
    fundo = std::max(fundo, y3) + 3;
    b.Linha(QLineF(0, fundo, m_largura, fundo), QPen(cor_relatorio::Fio, 0.5));
    return b;
}

// Opens a page when the kind of item changes or, within kinds 0 to 3, when the fund or process
// number changes. Only the previous item is remembered, so the source has to deliver items grouped
// by kind and number; a number that came back later would open another page.
void TGeradorListaBeneficiarios::produzItem(TConstrutorRelatorio& c, const TLinhaItemLista& item) {
    ++m_contador;
    bool novaPagina = false;
    if (item.ordenacao != m_ultimaOrdenacao) {
        m_ultimaOrdenacao = item.ordenacao;
        // Kinds outside 0 to 3, such as -1 for the declarant's own items, have no fund strip, and
        // a change of number among them does not break the page.
        m_fundoAtivo = item.ordenacao >= 0 && item.ordenacao <= 3;
        novaPagina = true;
    }
    const bool comAnexo = m_fundoAtivo;
    if (comAnexo && item.numeroFundo != m_ultimoFundo)
        novaPagina = true;
    // Updated for every item, after the comparison above; doing it earlier would make the number
    // always look unchanged.
    m_ultimoFundo = item.numeroFundo;
    if (novaPagina) {
        c.NovaPagina();
        Cabecalho cab;
        if (comAnexo) {
            cab.parte = Cabecalho::Parte::Anexo;
            cab.anexo = item;
        }
        trocaCabecalho(c, cab);
    }
    c.Adiciona(bandaItem(item));
}

// Works on two levels: a change of type opens a page with a new title, while a change of process
// or lawyer only repeats the process line on the current page.
void TGeradorListaBeneficiarios::produzRra(TConstrutorRelatorio& c, const TLinhaRraLista& r) {
    // The stored keys mean nothing before the first row, and a row with empty fields could compare
    // equal to them. This flag forces the page and the process line for that row.
    const bool primeira = !m_rraIniciado;
    if (primeira || r.tipo != m_rraTipo) {
        c.NovaPagina();
        Cabecalho cab;
        cab.parte = Cabecalho::Parte::Rra;
        cab.tituloRra = tituloRra(r.tipo);
        trocaCabecalho(c, cab);
    }
    // The process line heads each run of rows of one kind, process and lawyer.
    const bool linhaProcesso =
        primeira || r.tipo != m_rraTipo || r.processo != m_rraProcesso || r.nrAdvogado != m_rraAdvogado;
    // The keys are stored only after both comparisons; moving this up would suppress every later
    // title and process line.
    m_rraIniciado = true;
    m_rraTipo = r.tipo;
    m_rraProcesso = r.processo;
    m_rraAdvogado = r.nrAdvogado;
    ++m_contador;

    std::vector<TBanda> bandas;
    if (linhaProcesso) {
        QString tituloNi = QStringLiteral("CPF/CNPJ advogado"), ni,
                tituloNome = QStringLiteral("Advogado/Escritório de advocacia");
        // The length tells the kind of number: more than 9 characters is treated as a CNPJ base, 1
        // to 9 as a CPF base, and an empty one leaves the combined titles with no number. A short
        // CPF base is filled with zeros on the left before the check digits are worked out, so
        // "1234567" becomes "001234567".
        if (r.nrAdvogado.size() > 9) {
            tituloNi = QStringLiteral("CNPJ advogado");
            ni = relatorio::MascaraNi(codecni::ComDigitosCnpj(r.nrAdvogado));
            tituloNome = QStringLiteral("Escritório de advocacia");
        } else if (!r.nrAdvogado.isEmpty()) {
            tituloNi = QStringLiteral("CPF advogado");
            ni = relatorio::MascaraNi(codecni::ComDigitosCpf(r.nrAdvogado.rightJustified(9, u'0')));
            tituloNome = QStringLiteral("Advogado");
        }
        TBanda p(34);
        p.Texto(QRectF(0, 4, 290, 14), QStringLiteral("Número do processo/requerimento"), Fonte(8, true))
            .Texto(QRectF(300, 4, 190, 14), tituloNi, Fonte(8, true))
            .Texto(QRectF(500, 4, m_largura - 500, 14), tituloNome, Fonte(8, true))
            .Texto(QRectF(0, 18, 290, 14), r.processo, Fonte(8))
            .Texto(QRectF(300, 18, 190, 14), ni, Fonte(8))
            .Texto(QRectF(500, 18, m_largura - 500, 14), r.nomeAdvogado, Fonte(8));
        bandas.push_back(std::move(p));
    }
    TBanda b(4);
    b.Texto(QRectF(0, 4, 90, 14), QStringLiteral("Código receita"), Fonte(8, true))
        .Texto(QRectF(100, 4, 140, 14), QStringLiteral("CPF"), Fonte(8, true))
        .Texto(QRectF(250, 4, m_largura - 250, 14), QStringLiteral("Nome"), Fonte(8, true))
        .Texto(QRectF(0, 18, 90, 14), QStringLiteral("1889"), Fonte(8))
        .Texto(QRectF(100, 18, 140, 14), relatorio::MascaraNi(codecni::ComDigitosCpf(r.nrBeneficiario)),
               Fonte(8))
        .Texto(QRectF(250, 18, m_largura - 250, 14), r.nomeBeneficiario, Fonte(8))
        .Texto(QRectF(0, 34, 60, 14), QStringLiteral("Natureza:"), Fonte(8, true))
        .Texto(QRectF(60, 34, m_largura - 60, 14), r.natureza, Fonte(8));
    const std::vector<Linha> valores{
        {QStringLiteral("Rendimento tributável"), Valor(r.rendimento)},
        {QStringLiteral("Rendimento isento (moléstia grave)"), Valor(r.molestia)},
        {QStringLiteral("Previdência oficial"), Valor(r.deducaoPo)},
        {QStringLiteral("Pensão alimentícia"), Valor(r.deducaoPa)},
        {QStringLiteral("Imposto retido"), Valor(r.retido)},
        {QStringLiteral("Despesa com ação judicial"), Valor(r.custas)},
        {QStringLiteral("Quantidade de meses"), relatorio::Meses(r.meses)}};
    const qreal topo = 52;
    // Box and rule follow the number of lines. Seven lines take 91, so the box is 97 high, from 52
    // to 149, and the rule falls at 155. A line added to `valores` moves both.
    b.Retangulo(QRectF(0, topo, 400, valores.size() * kLinhaLista + 6), QPen(cor_relatorio::Tinta, 0.5));
    colunaItem(b, valores, 6, 250, 138, topo + 3);
    b.Linha(QLineF(0, topo + valores.size() * kLinhaLista + 12, m_largura,
                   topo + valores.size() * kLinhaLista + 12),
            QPen(cor_relatorio::Fio, 0.5));
    bandas.push_back(std::move(b));
    // The process line, if there is one, and the row are handed over as a single group, so the
    // heading is not treated as a band of its own.
    c.MantemJuntas(bandas);
}

// Prints one line of the table; its titles come from the page header, so ProduzRegistro must have
// set that header before calling this.
void TGeradorListaBeneficiarios::produzRemessa(TConstrutorRelatorio& c, const TLinhaRemessaLista& r) {
    ++m_contador;
    const bool pf = r.pfPj == u"1";
    QString ni;
    // An empty number is left blank instead of being sent to the formatter. Any `pfPj` other than
    // "1" is handled as a legal person.
    if (!r.ni.isEmpty())
        ni = relatorio::FormataNiBase(r.ni, pf ? QStringLiteral("1") : QStringLiteral("2"));
    // Follows the column order of kColunasRemessa. A null amount prints as "0,00" and its stored
    // value is not read.
    const QString textos[] = {r.nif,
                              r.nome,
                              r.valorNulo ? QStringLiteral("0,00") : Valor(r.valor),
                              r.irrfNulo ? QStringLiteral("0,00") : Valor(r.irrf),
                              r.pais,
                              pf ? QStringLiteral("PF") : QStringLiteral("PJ"),
                              ni};
    TBanda b(15);
    for (int k = 0; k < 7; ++k) {
        const ColunaRemessa& col = kColunasRemessa[k];
        // The text is inset by 8 on both sides: the amount column from 430 to 560 writes between
        // 438 and 552, clear of its neighbours.
        b.Texto(QRectF(col.x + kRecuoRemessa, 1, col.largura - 2 * kRecuoRemessa, 13), textos[k], Fonte(8),
                col.alinhamento | Qt::AlignVCenter);
    }
    c.Adiciona(b);
}

// Produces at most one record and returns true, or returns false once the three stages are
// exhausted. The stage is kept between calls, so the next call goes on from where this one
// stopped, and calls after the end keep returning false.
bool TGeradorListaBeneficiarios::ProduzRegistro(TConstrutorRelatorio& c) {
    if (!m_iniciado) {
        m_iniciado = true;
        c.Adiciona(TBanda(0)); // the first page shows its header even with nothing under it
    }
    // The loop lets an empty stage be skipped within the same call. With no items and no RRA rows,
    // the first call goes straight on to the payments abroad instead of reporting an early end.
    for (;;) {
        switch (m_fase) {
        case Fase::Itens: {
            TLinhaItemLista item;
            if (m_fonte->ProximoItem(item)) {
                produzItem(c, item);
                return true;
            }
            m_fase = Fase::Rra;
            break;
        }
        case Fase::Rra: {
            TLinhaRraLista rra;
            if (m_fonte->ProximoRra(rra)) {
                produzRra(c, rra);
                return true;
            }
            m_fase = Fase::Remessas;
            break;
        }
        case Fase::Remessas: {
            TLinhaRemessaLista remessa;
            if (m_fonte->ProximaRemessa(remessa)) {
                // The last header in the list tells whether the table is already open, so the page
                // break happens on the first payment only and no separate flag is needed.
                if (m_cabecalhos.back().parte != Cabecalho::Parte::Remessa) {
                    c.NovaPagina();
                    Cabecalho cab;
                    cab.parte = Cabecalho::Parte::Remessa;
                    trocaCabecalho(c, cab);
                }
                produzRemessa(c, remessa);
                return true;
            }
            m_fase = Fase::Fim;
            break;
        }
        case Fase::Fim:
            return false;
        }
    }
}

// Adds the closing total. The counter goes up once per record in each of the three stages, so
// someone listed under two funds counts twice.
void TGeradorListaBeneficiarios::Conclui(TConstrutorRelatorio& c) {
    TBanda b(24);
    b.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 1))
        .Texto(QRectF(0, 6, 200, 14), QStringLiteral("Quantidade de beneficiários:"), Fonte(9, true))
        .Texto(QRectF(200, 6, 200, 14), QString::number(m_contador), Fonte(9, true));
    c.Adiciona(b);
}

int TGeradorListaBeneficiarios::Progresso() const {
    // 100 is kept for the real end. Until then the figure is capped at 99, even if the counter
    // passes the expected total: 50 of 200 gives 25, 200 of 200 gives 99. A total of zero gives 0
    // and avoids the division.
    if (m_fase == Fase::Fim)
        return 100;
    return m_total > 0 ? std::min(99, m_contador * 100 / m_total) : 0;
}

// The generator is created inside the callback because it needs the copy that the executor passes
// in: both the declarant data and the expected total are taken from that copy, not from `zorv`
// directly.
void ImprimeListaBeneficiarios(TZorv& zorv, TColecaoZorv& colecao, bool visualizar) {
    TExecutorRelatorio::Executa(TGeradorListaBeneficiarios::NomeInstancia(), &zorv, &colecao, visualizar,
                                [](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
                                    return std::make_unique<TGeradorListaBeneficiarios>(
                                        TDeclaranteRelatorio::De(copia->Zorv()),
                                        std::make_unique<TLeituraListaBeneficiarios>(),
                                        copia->TotalBeneficiarios());
                                });
}

} // namespace zorv
