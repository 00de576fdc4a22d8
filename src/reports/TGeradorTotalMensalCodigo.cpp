/*
 * Turns monthly totals already read into memory into report bands, one row of m_dados.linhas per
 * ProduzRegistro call. The constructor sorts the rows so that those of one annex are adjacent;
 * Prepara must run next, because it sets the page width from which the columns are computed. For
 * each row, ProduzRegistro gathers the detail, judicial and exempt-income bands, or the RRA
 * blocks, and decides where pages break. The band builders share Grade, which keeps their columns
 * aligned. m_secao travels to the header callback as page data and picks the annex that cabecalho
 * prints.
 */
#include "reports/TGeradorTotalMensalCodigo.h"

#include <algorithm>
#include <set>

#include "model/TResponsavel.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "reports/LinhaEvento.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

using relatorio::Fonte;
using relatorio::Valor;

namespace {

// Height of one text line. A grid row takes two of them, caption and amounts, so 26 units.
constexpr qreal kLinhaMensal = 13;
constexpr qreal kRotulo = 8; // the cells' left edge: each row's caption has a line of its own above them
constexpr qreal kTotal = 92; // the "Total" column, wider for the year's sums
const QPen kMolduraMensal(cor_relatorio::Tinta, 0.5);

// Compares the whole text exactly, so an empty code or one with extra spaces matches nothing in
// these lists.
bool em(const QString& codigo, std::initializer_list<const char16_t*> lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char16_t* c) { return codigo == c; });
}

// Deductions print for persons' codes of this list only.
bool mostraDeducoes(const TLinhaTotalMensal& l) {
    // Only the value J shuts the deductions out; an empty or other pfPjAmbos still passes when the
    // code is listed.
    return l.pfPjAmbos != u"J" && em(l.codigo, {u"0561", u"0588", u"5936", u"1895", u"6904", u"3533"});
}

// Goes by code alone: unlike the deductions, this row also prints when pfPjAmbos is J.
bool mostraMolestia(const QString& codigo) {
    return em(codigo, {u"0561", u"5936", u"5928", u"1895", u"3533", u"5565"});
}

// Codes whose exempt income is annual: no month headings, no monthly rows.
bool isentoSoAnual(const QString& codigo) {
    // 3540 is also in MostraDecimoTerceiro, so its detail rows have a 13th column while its
    // exempt-income band has none.
    return em(codigo, {u"3223", u"3540", u"3556", u"3579"});
}

// Index 12 holds the 13th salary and is left out, since it prints in its own column. Twelve months
// of 100 and a 13th of 100 give a total of 1200, not 1300.
qint64 somaMeses(const MesesTotal& m) {
    qint64 s = 0;
    for (int k = 0; k < 12; ++k)
        s += m[std::size_t(k)];
    return s;
}

// Widens a series without a 13th so that Grade::linha can take it; the zero initialisation leaves
// index 12 at 0.
MesesTotal comDozeMeses(const std::array<qint64, 12>& m) {
    MesesTotal r{};
    std::copy(m.begin(), m.end(), r.begin());
    return r;
}

} // namespace

// Twelve months, "Total", "13º"; each row a caption line over its cells.
struct TGeradorTotalMensalCodigo::Grade {
    qreal largura;
    // The twelve months and the 13th share equally what the left edge and the Total column leave.
    // A width of 1140 gives (1140 - 8 - 92) / 13 = 80 per column.
    qreal mes() const { return (largura - kRotulo - kTotal) / 13; }
    // Each cell ends 2 units short of its column, so right-aligned amounts don't touch the next
    // one. With a width of 1140, January spans 8 to 86, Total 968 to 1058 and the 13th 1060 to
    // 1138.
    QRectF celula(int coluna, qreal y) const { // 0-11 months, 12 total, 13 the 13th
        const qreal m = mes();
        if (coluna < 12)
            return QRectF(kRotulo + coluna * m, y, m - 2, kLinhaMensal);
        if (coluna == 12)
            return QRectF(kRotulo + 12 * m, y, kTotal - 2, kLinhaMensal);
        return QRectF(kRotulo + 12 * m + kTotal, y, m - 2, kLinhaMensal);
    }
    // A cell's room: from the end of the cell before it to its own end.
    qreal passo(int coluna) const { return coluna == 12 ? kTotal : mes(); }
    // Total and 13th keep their places even when the months are left out, so annual rows line up
    // with monthly ones. y is moved past the headings for the caller.
    void titulos(TBanda& b, qreal& y, bool meses, bool decimo) const {
        const QFont f = Fonte(7, true);
        const int alinha = Qt::AlignRight | Qt::AlignVCenter;
        if (meses)
            for (int k = 0; k < 12; ++k)
                b.Texto(celula(k, y), MesAbreviado(k + 1), f, alinha);
        b.Texto(celula(12, y), QStringLiteral("Total"), f, alinha);
        if (decimo)
            b.Texto(celula(13, y), QStringLiteral("13º"), f, alinha);
        y += kLinhaMensal;
    }
    // The bold caption of a row on its own line.
    void rotulo(TBanda& b, qreal& y, const QString& texto) const {
        b.Texto(QRectF(8, y, largura - 16, kLinhaMensal), texto, Fonte(7, true));
        y += kLinhaMensal;
    }
    // A row: the caption line, then the months (when asked), the total, the 13th (when asked).
    void linha(TBanda& b, qreal& y, const QString& texto, const MesesTotal& v, qint64 total, bool meses,
               bool decimo) const {
        // Moves y down one line, so the amounts below land under the caption and not on top of it.
        rotulo(b, y, texto);
        if (meses)
            for (int k = 0; k < 12; ++k)
                valor(b, k, y, Valor(v[std::size_t(k)]));
        // The total comes from the caller and is not summed here: the payments abroad and the RRA
        // bring their own, and annual rows have no months to add.
        valor(b, 12, y, Valor(total));
        if (decimo)
            valor(b, 13, y, Valor(v[12]));
        y += kLinhaMensal;
    }
    // Arial 7, smaller when an amount would not fit its cell whole, a figure's width clear of the cell
    // before.
    void valor(TBanda& b, int coluna, qreal y, const QString& texto) const {
        b.Texto(celula(coluna, y), texto, relatorio::FonteValor(texto, passo(coluna), 7),
                Qt::AlignRight | Qt::AlignVCenter);
    }
};

TResponsaveisRelatorio TResponsaveisRelatorio::De(TZorv& z) {
    TResponsaveisRelatorio r;
    // Filled before the early return below, so the company's responsible person still prints when
    // nobody is identified as filling in the declaration.
    r.cpfRespCnpj = z.GetRespCnpj().GetNiFormatado();
    TResponsavel& p = z.GetResponsavel();
    if (p.GetNiFormatado().isEmpty() || p.GetNi().isEmpty())
        return r;
    r.cpf = p.GetNiFormatado();
    const QString normal = NormalizaNome(p.Nome.GetTexto(), true);
    // Words are numbered from 1. Each is followed by a space, so a non-empty name ends in one; the
    // e-mail below is built the same way.
    for (int i = 1; i <= ContaPalavras(p.Nome.GetTexto()); ++i)
        r.nome += PalavraCapitalizada(normal, i) + u' ';
    r.ddd = p.Telefone.DDD.GetTexto();
    r.telefone = p.Telefone.Numero.GetTexto();
    r.fax = p.Fax.Numero.GetTexto();
    r.ramal = p.Telefone.Ramal.GetTexto();
    const QString e = p.Email.GetTexto();
    for (int i = 1; i <= ContaPalavras(e); ++i)
        r.email += PalavraCapitalizada(e, i) + u' ';
    return r;
}

// The sort in the body fixes the row order for good: m_proxima and m_secao are indexes into
// linhas, so reordering it later would make them point at other rows.
TGeradorTotalMensalCodigo::TGeradorTotalMensalCodigo(TDeclaranteRelatorio declarante,
                                                     TResponsaveisRelatorio responsaveis,
                                                     TDadosTotalMensal dados)
    : m_declarante(std::move(declarante)), m_responsaveis(std::move(responsaveis)), m_dados(std::move(dados)),
      m_logo(relatorio::Logo()) {
    // By kind, annex and code as text, whatever order the rows came in.
    std::stable_sort(m_dados.linhas.begin(), m_dados.linhas.end(),
                     [](const TLinhaTotalMensal& a, const TLinhaTotalMensal& b) {
                         // ProduzRegistro detects a new annex by comparing a row with the one
                         // before it, so kind and identification must lead this key. If code came
                         // first, one annex would be split over several groups and pages.
                         return std::tie(a.tipo, a.identificacao, a.codigo) <
                                std::tie(b.tipo, b.identificacao, b.codigo);
                     });
}

// The list is not the whole condition: detalhe also excludes kind 4, and judicial accepts kind 0
// only.
bool TGeradorTotalMensalCodigo::MostraDecimoTerceiro(const QString& codigo) {
    return em(codigo, {u"0561", u"0588", u"5936", u"1895", u"5565", u"3533", u"3540"});
}

TConfiguracaoPagina TGeradorTotalMensalCodigo::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Landscape;
    // Landscape A4 is 297 by 210 mm, so these margins leave 281 by 180 mm.
    c.margensMm = QMarginsF(8, 15, 8, 15);
    c.titulo = QStringLiteral("Total mensal por código");
    return c;
}

void TGeradorTotalMensalCodigo::Prepara(TConstrutorRelatorio& c) {
    // The band builders and the header read m_largura, which is 0 until this point; with 0 the
    // column widths would be negative.
    m_largura = c.Largura();
    // ctx.dados is the value handed to SetDadosPagina, here an index into linhas. The callbacks
    // capture this, so the generator must outlive their use by the builder.
    c.SetCabecalho(
        [this](const TContextoPagina& ctx) { return cabecalho(ctx.dados.toInt(), ctx.numeroImpresso); });
    c.SetRodape([this](const TContextoPagina& ctx) {
        TBanda b = TExecutorRelatorio::Rodape(m_declarante.Rodape(), ctx, m_largura);
        b.Texto(QRectF(m_largura / 2 + 80, 4, 150, 14),
                QStringLiteral("Data: ") + ctx.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                Fonte(7));
        return b;
    });
    // m_secao is still -1 here, which cabecalho takes as no annex to print; ProduzRegistro
    // replaces it when the first group starts.
    c.SetDadosPagina(m_secao);
}

// Builds the header from the top down with y as the running position, so the annex block moves
// with what precedes it: it starts at 72 on ordinary pages and at 72 + 106 + 4 = 182 on the first.
TBanda TGeradorTotalMensalCodigo::cabecalho(int secao, int numeroImpresso) const {
    const qreal w = m_largura;
    TBanda b;
    b.Texto(QRectF(0, 0, 600, 22), QStringLiteral("Total mensal por código"), Fonte(14, true))
        .Texto(QRectF(0, 24, 400, 15), QStringLiteral("Ano-calendário: ") + m_declarante.anoCalendario,
               Fonte(10, true))
        .Texto(QRectF(0, 39, 400, 15), m_declarante.TextoTipo(), Fonte(10, true))
        .Texto(QRectF(0, 54, 700, 15), m_declarante.evento, Fonte(10, true));
    // The logo is fitted into 160 by 60 with its proportions kept and set flush right. One of 400
    // by 100 becomes 160 by 40.
    if (!m_logo.isNull()) {
        const QSizeF t = QSizeF(m_logo.size()).scaled(QSizeF(160, 60), Qt::KeepAspectRatio);
        b.Imagem(QRectF(w - t.width(), 2, t.width(), t.height()), m_logo);
    }
    qreal y = 72;

    // The declarant and the persons responsible: the report's first page only.
    if (numeroImpresso == 1) {
        const bool pj = !m_declarante.pessoaFisica;
        const QFont t = Fonte(8, true), f = Fonte(8);
        const qreal meio = w / 2, x = meio + 10;
        const TResponsaveisRelatorio& r = m_responsaveis;
        b.Linha(QLineF(0, y, w, y), kMolduraMensal);
        b.Texto(QRectF(5, y + 2, 300, kLinhaMensal), QStringLiteral("Declarante"), Fonte(9, true))
            .Texto(QRectF(5, y + 17, 140, kLinhaMensal), pj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                   t)
            .Texto(QRectF(5, y + 30, 140, kLinhaMensal), m_declarante.niFormatado, f)
            .Texto(QRectF(150, y + 17, meio - 160, kLinhaMensal),
                   pj ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome"), t)
            .Texto(QRectF(150, y + 30, meio - 160, kLinhaMensal), m_declarante.nome, f);
        // Individuals have no such person, so the left half ends after the name for them.
        if (pj)
            b.Texto(QRectF(5, y + 48, 300, kLinhaMensal), QStringLiteral("Responsável perante o CNPJ"),
                    Fonte(9, true))
                .Texto(QRectF(5, y + 63, 140, kLinhaMensal), QStringLiteral("CPF"), t)
                .Texto(QRectF(5, y + 76, 140, kLinhaMensal), r.cpfRespCnpj, f);
        b.Texto(QRectF(x, y + 2, 300, kLinhaMensal), QStringLiteral("Responsável pelo preenchimento"),
                Fonte(9, true))
            .Texto(QRectF(x, y + 17, 120, kLinhaMensal), QStringLiteral("CPF"), t)
            .Texto(QRectF(x, y + 30, 120, kLinhaMensal), r.cpf, f)
            .Texto(QRectF(x + 130, y + 17, w - x - 130, kLinhaMensal), QStringLiteral("Nome "), t)
            .Texto(QRectF(x + 130, y + 30, w - x - 130, kLinhaMensal), r.nome, f);
        // Offsets from the right half's edge. DDD has only 50 units before the next field, hence
        // its width of 45 below against 95 for the others.
        const qreal campos[] = {0, 50, 150, 250};
        const QString titulos[] = {QStringLiteral("DDD"), QStringLiteral("Telefone"), QStringLiteral("Fax"),
                                   QStringLiteral("Ramal")};
        const QString valores[] = {r.ddd, r.telefone, r.fax, r.ramal};
        for (int i = 0; i < 4; ++i)
            b.Texto(QRectF(x + campos[i], y + 48, i == 0 ? 45 : 95, kLinhaMensal), titulos[i], t)
                .Texto(QRectF(x + campos[i], y + 61, i == 0 ? 45 : 95, kLinhaMensal), valores[i], f);
        b.Texto(QRectF(x, y + 76, 300, kLinhaMensal), QStringLiteral("Correio eletrônico"), t)
            .Texto(QRectF(x, y + 89, w - x, kLinhaMensal), r.email, f);
        // The e-mail, the lowest text, ends at 89 + 13 = 102, which leaves 4 units before the
        // closing line.
        y += 106;
        b.Linha(QLineF(0, y, w, y), kMolduraMensal);
        y += 4;
    }

    // The annex of the open pages.
    if (secao < 0 || std::size_t(secao) >= m_dados.linhas.size())
        return b;
    // The check above tests for a negative index before the cast, because -1 turned into
    // std::size_t would be a huge number. From here on the index is valid.
    const TLinhaTotalMensal& l = m_dados.linhas[std::size_t(secao)];
    // Payments abroad have no identification to show, so a title and a line close the header.
    if (l.tipo == 4) {
        b.Texto(QRectF(5, y, w - 10, 18),
                QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), Fonte(9, true));
        b.Linha(QLineF(0, y + 20, w, y + 20), kMolduraMensal);
        return b;
    }
    // Kind 0 is the declarant, already named on the first page, and the RRA blocks of kind 3 carry
    // their titles in the page body.
    if (l.tipo != 1 && l.tipo != 2)
        return b;
    const QFont t = Fonte(8, true), f = Fonte(8);
    QString titulo, t1, v1, t2, v2, t3, v3;
    if (l.tipo == 1) {
        titulo = QStringLiteral("Fundo ou clube de investimento");
        t1 = QStringLiteral("CNPJ");
        // The second argument tells the formatter which number it gets; "2" stands for CNPJ, as in
        // the lawyer's type below.
        v1 = relatorio::FormataNiBase(l.identificacao, QStringLiteral("2"));
        t2 = QStringLiteral("Nome empresarial");
        v2 = l.nome;
    } else {
        titulo = QStringLiteral("Justiça federal/trabalho/estadual ou do Distrito Federal");
        t1 = QStringLiteral("Número do processo");
        v1 = l.identificacao;
        // The process number is the key. A process with no lawyer on record leaves tipo empty and
        // falls to the generic captions with blank values.
        const auto a = m_dados.advogados.find(l.identificacao);
        const QString tipo = a == m_dados.advogados.end() ? QString() : a->second.tipo;
        // The iterator is dereferenced only inside this branch, which a failed search can't reach
        // because its tipo is empty.
        if (tipo == u"1" || tipo == u"2") {
            const bool cnpj = tipo == u"2";
            t2 = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
            v2 = a->second.numero.isEmpty() ? QString() : relatorio::FormataNiBase(a->second.numero, tipo);
            t3 = cnpj ? QStringLiteral("Escritório de advocacia") : QStringLiteral("Advogado");
            v3 = a->second.nome;
        } else {
            t2 = QStringLiteral("CPF/CNPJ");
            t3 = QStringLiteral("Advogado/Escritório de advocacia");
        }
    }
    b.Texto(QRectF(5, y, w - 10, 16), titulo, Fonte(9, true))
        .Texto(QRectF(5, y + 16, 240, kLinhaMensal), t1, t)
        .Texto(QRectF(5, y + 29, 240, kLinhaMensal), v1, f)
        .Texto(QRectF(250, y + 16, 260, kLinhaMensal), t2, t)
        .Texto(QRectF(250, y + 29, l.tipo == 1 ? w - 255 : 260, kLinhaMensal), v2, f);
    // t3 is empty only for funds, whose name then takes the remaining width, w - 255, in the
    // second column.
    if (!t3.isEmpty())
        b.Texto(QRectF(520, y + 16, w - 525, kLinhaMensal), t3, t)
            .Texto(QRectF(520, y + 29, w - 525, kLinhaMensal), v3, f);
    b.Linha(QLineF(0, y + 46, w, y + 46), kMolduraMensal);
    return b;
}

// Kind 4 takes its text from remessas and the other kinds from descricoes. A code found in neither
// prints with nothing after the dash, for example "0561 - ".
QString TGeradorTotalMensalCodigo::descricao(const TLinhaTotalMensal& l) const {
    QString d;
    if (l.tipo == 4) {
        const auto r = m_dados.remessas.find(l.codigo);
        if (r != m_dados.remessas.end())
            d = r->second.descricao;
    } else {
        const auto c = m_dados.descricoes.find(l.codigo);
        if (c != m_dados.descricoes.end())
            d = c->second;
    }
    return l.codigo + QStringLiteral(" - ") + d;
}

// The framed code line that opens a code's block, and a page the block runs onto.
TBanda TGeradorTotalMensalCodigo::codigo(const TLinhaTotalMensal& l) const {
    TBanda b(20);
    b.Linha(QLineF(0, 0, m_largura, 0), kMolduraMensal)
        .Texto(QRectF(5, 3, 100, 15), QStringLiteral("Código receita"), Fonte(9, true))
        .Texto(QRectF(105, 3, m_largura - 110, 15), descricao(l), Fonte(9));
    return b;
}

// The code line, the taxable income and the rows the code shows.
TBanda TGeradorTotalMensalCodigo::detalhe(const TLinhaTotalMensal& l) const {
    const Grade g{m_largura};
    const bool exterior = l.tipo == 4;
    // Payments abroad come as twelve months without a 13th, so the column is dropped whatever the
    // code.
    const bool decimo = !exterior && MostraDecimoTerceiro(l.codigo);
    const bool deducoes = mostraDeducoes(l);
    TBanda b = codigo(l);
    // codigo has already filled the top of this band; the rows start below it, so code line and
    // detail can't be parted by a page break.
    qreal y = b.Altura();
    g.titulos(b, y, true, decimo);
    using S = TLinhaTotalMensal;
    // Adds up the year from the months, while the 13th, when shown, stays outside the total.
    const auto linha = [&](const QString& rotulo, const MesesTotal& v) {
        g.linha(b, y, rotulo, v, somaMeses(v), true, decimo);
    };
    if (exterior) {
        // The payments abroad print their own sums by month.
        TRemessaMensal r;
        if (const auto i = m_dados.remessas.find(l.codigo); i != m_dados.remessas.end())
            r = i->second;
        // The total is the one stored with the remittances, not a sum of the months printed here.
        g.linha(b, y, QStringLiteral("Rendimentos tributáveis"), comDozeMeses(r.rendimento), r.total, true,
                false);
    } else {
        linha(QStringLiteral("Rendimentos tributáveis"), l.valores[S::Rendimento]);
    }
    if (exterior) {
        TRemessaMensal r;
        if (const auto i = m_dados.remessas.find(l.codigo); i != m_dados.remessas.end())
            r = i->second;
        g.linha(b, y, QStringLiteral("Imposto retido"), comDozeMeses(r.irrf), r.irTotal, true, false);
    } else {
        linha(QStringLiteral("Imposto retido"), l.valores[S::Retido]);
    }
    // Tested apart from the illness row below, because the two lists differ: 0588 shows deductions
    // but no illness row, and 5928 the reverse.
    if (deducoes) {
        linha(QStringLiteral("Previdência oficial"), l.valores[S::PO]);
        if (l.codigo != u"6904")
            linha(QStringLiteral("Previdência privada/Fapi"), l.valores[S::PP]);
        linha(QStringLiteral("Dependentes"), l.valores[S::DP]);
        linha(QStringLiteral("Pensão alimentícia"), l.valores[S::PA]);
    }
    if (mostraMolestia(l.codigo))
        linha(QStringLiteral("Pensão/aposentadoria por moléstia grave"), l.valores[S::Molestia]);
    return b;
}

// The judicial compensation (`compensacao`) or the suspended taxation of a row.
TBanda TGeradorTotalMensalCodigo::judicial(const TLinhaTotalMensal& l, const TJudicialMensal& j,
                                           bool compensacao) const {
    const Grade g{m_largura};
    // Narrower than the test in detalhe: code 0561 under a process, kind 2, has a 13th column in
    // its detail rows but none here.
    const bool decimo = l.tipo == 0 && MostraDecimoTerceiro(l.codigo);
    using J = TJudicialMensal;
    TBanda b;
    b.Linha(QLineF(0, 0, m_largura, 0), QPen(cor_relatorio::Tinta, 0.3));
    qreal y = 2;
    b.Texto(QRectF(5, y, 400, kLinhaMensal),
            compensacao ? QStringLiteral("Compensação judicial")
                        : QStringLiteral("Tributação com exigibilidade suspensa"),
            Fonte(8, true));
    y += kLinhaMensal;
    g.titulos(b, y, true, decimo);
    const auto linha = [&](const QString& rotulo, J::Serie s) {
        // The series value doubles as the index into j.valores, so the enum and the array must
        // keep the same order.
        const MesesTotal& v = j.valores[std::size_t(s)];
        g.linha(b, y, rotulo, v, somaMeses(v), true, decimo);
    };
    // One record feeds both variants. ProduzRegistro calls this method twice, and the compensation
    // band ends after its two rows.
    if (compensacao) {
        linha(QStringLiteral("Ano-calendário"), J::AnoAtual);
        linha(QStringLiteral("Anos anteriores"), J::AnoAnterior);
        return b;
    }
    linha(QStringLiteral("Rendimentos tributáveis"), J::Rendimento);
    linha(QStringLiteral("IRRF"), J::Retido);
    // Private pension shows here for 6904 too: only the detail rows leave it out.
    if (mostraDeducoes(l)) {
        linha(QStringLiteral("Previdência oficial"), J::PO);
        linha(QStringLiteral("Previdência privada/Fapi"), J::PP);
        linha(QStringLiteral("Dependentes"), J::DP);
        linha(QStringLiteral("Pensão alimentícia"), J::PA);
    }
    return b;
}

// The exempt income of the code over every annex; annual rows for the declarant's rows only.
TBanda TGeradorTotalMensalCodigo::isentos(const TLinhaTotalMensal& l, const TIsentoMensal& i) const {
    const Grade g{m_largura};
    const QString& c = l.codigo;
    const bool mensal = !isentoSoAnual(c);
    using I = TIsentoMensal;
    TBanda b;
    b.Linha(QLineF(0, 0, m_largura, 0), QPen(cor_relatorio::Tinta, 0.3));
    qreal y = 2;
    b.Texto(QRectF(5, y, 400, kLinhaMensal), QStringLiteral("Rendimentos isentos"), Fonte(8, true));
    y += kLinhaMensal;
    // One flag governs both the month and the 13th headings: an annual-only code gets just Total.
    g.titulos(b, y, mensal, mensal);
    // The 13th is chosen row by row here; a row that passes false leaves its cell blank under the
    // heading.
    const auto linha = [&](const QString& rotulo, const MesesTotal& v, bool decimo) {
        g.linha(b, y, rotulo, v, somaMeses(v), true, decimo);
    };
    const auto anual = [&](const QString& rotulo, qint64 valor) {
        // The empty series is only a filler: with both flags false, linha reads nothing but the
        // total.
        g.linha(b, y, rotulo, MesesTotal{}, valor, false, false);
    };
    if (mensal)
        linha(QStringLiteral("Parcela isenta de aposentadoria - 65 anos"), i.valores[I::Rip65], true);
    if (c == u"0561")
        linha(QStringLiteral("Bolsa médico-residente"), i.bolsa, true);
    // Code 3533 skips these rows and the first two annual ones. For the declarant it prints just
    // the 65-year exemption and "Outros".
    if (mensal && c != u"3533") {
        linha(QStringLiteral("Diárias e ajuda de custo"), i.valores[I::Dac], false);
        linha(QStringLiteral("Indenização e recisão de contrato (PDV)"), i.valores[I::Pdv], false);
        linha(QStringLiteral("Abono pecuniário"), i.valores[I::Ap], false);
    }
    // Needs both the declaration's flag and code 0588; neither alone prints the row.
    if (m_declarante.copa && c == u"0588") {
        MesesTotal copa = i.copa;
        copa[12] = 0;
        linha(QStringLiteral("Voluntário copa"), copa, false);
    }
    if (l.tipo == 0) {
        if (mensal && c != u"3533") {
            anual(QStringLiteral("Lucros e dividendos pagos a partir de 1996"), i.lucroDividendo);
            anual(QStringLiteral("Valores pagos a titular ou sócio"), i.titularSocio);
        }
        anual(QStringLiteral("Outros"), i.outro);
    }
    return b;
}

// A type other than "1" is titled as Justiça, so a new kind would need its own case here.
TBanda TGeradorTotalMensalCodigo::rra(const TRraMensal& r) const {
    const Grade g{m_largura};
    using R = TRraMensal;
    TBanda b;
    b.Linha(QLineF(0, 0, m_largura, 0), kMolduraMensal);
    qreal y = 3;
    b.Texto(QRectF(5, y, m_largura - 10, 15),
            r.tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                           : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça"),
            Fonte(9, true));
    y += 17;
    // The RRA prints under the fixed code 1889. If descricoes lacks it, the line shows the number
    // without a description.
    const auto d = m_dados.descricoes.find(QStringLiteral("1889"));
    b.Texto(QRectF(5, y, 100, 15), QStringLiteral("Código receita"), Fonte(9, true))
        .Texto(QRectF(105, y, m_largura - 110, 15),
               QStringLiteral("1889 - ") + (d == m_dados.descricoes.end() ? QString() : d->second), Fonte(9));
    y += 17;
    g.titulos(b, y, true, false);
    // The order here is the print order. The captions are plain char literals, hence fromUtf8
    // below to keep their accents.
    const std::pair<const char*, R::Serie> linhas[] = {{"Rendimentos tributáveis", R::Rendimento},
                                                       {"Rendimentos isentos (moléstia grave)", R::Molestia},
                                                       {"Previdência oficial", R::DeducaoPO},
                                                       {"Pensão alimentícia", R::DeducaoPA},
                                                       {"Imposto retido", R::Retido},
                                                       {"Despesa com ação judicial", R::Custas}};
    for (const auto& [rotulo, s] : linhas)
        g.linha(b, y, QString::fromUtf8(rotulo), comDozeMeses(r.meses[std::size_t(s)]),
                r.total[std::size_t(s)], true, false);
    // Months in tenths.
    g.rotulo(b, y, QStringLiteral("Quantidade de meses"));
    // Written cell by cell because linha would format the values as money. A stored 15 means one
    // and a half months.
    for (int k = 0; k < 12; ++k)
        g.valor(b, k, y, relatorio::Meses(r.meses[R::Meses][std::size_t(k)]));
    g.valor(b, 12, y, relatorio::Meses(r.total[R::Meses]));
    return b;
}

// Consumes one row per call and returns false only when none is left. Rows that print nothing
// still return true, or the report would stop early.
bool TGeradorTotalMensalCodigo::ProduzRegistro(TConstrutorRelatorio& c) {
    if (m_proxima >= m_dados.linhas.size())
        return false;
    // Advanced before any early return, so a row that is skipped can't be picked up again on the
    // next call.
    const std::size_t atual = m_proxima++;
    const TLinhaTotalMensal& l = m_dados.linhas[atual];
    // RRA items of no kind have no block to print, and no page of their own.
    if (l.tipo == 3 && m_dados.rra.empty())
        return true;
    // The test for index 0 comes first, which keeps atual - 1 from wrapping around. A skipped RRA
    // row still serves as predecessor; the next kind differs from it and opens its own group.
    const bool novoGrupo = atual == 0 || m_dados.linhas[atual - 1].identificacao != l.identificacao ||
                           m_dados.linhas[atual - 1].tipo != l.tipo;
    // m_algoImpresso prevents an empty first page when the declaration has no rows of kind 0 and
    // starts directly with an annex.
    if (novoGrupo) {
        // Every annex after the declarant's own items begins on a page of its own,
        // headed by its identification.
        if (l.tipo != 0 && m_algoImpresso)
            c.NovaPagina();
        // Stays at the group's first row while the others print, so the pages the group runs onto
        // keep the same annex heading.
        m_secao = int(atual);
        c.SetDadosPagina(m_secao);
    }
    m_algoImpresso = true;

    if (l.tipo == 3) {
        // The first RRA row prints every block in m_dados.rra and the others print nothing. With
        // three rows and two blocks, the first call lays both and the next two only move on.
        if (!novoGrupo)
            return true;
        for (const TRraMensal& r : m_dados.rra)
            c.MantemJuntas({rra(r), TBanda(6)});
        return true;
    }

    std::vector<TBanda> bandas{detalhe(l)};
    // Kind, code and identification together form the key, so the same code in two annexes finds
    // separate judicial amounts.
    const auto j = m_dados.judiciais.find({l.tipo, l.codigo, l.identificacao});
    if (j != m_dados.judiciais.end()) {
        bandas.push_back(judicial(l, j->second, true));
        bandas.push_back(judicial(l, j->second, false));
    }
    // Looked up by code alone, so the same amounts appear under each annex that has the code,
    // except funds, kind 1, which are left out below.
    const auto i = m_dados.isentos.find(l.codigo);
    if (l.tipo != 1 && i != m_dados.isentos.end() && i->second.temIsentos)
        bandas.push_back(isentos(l, i->second));
    // The code's block stays on one page when it fits one; a block that
    // runs onto another page is headed there by its code line again.
    qreal altura = 0;
    for (const TBanda& b : bandas)
        altura += b.Altura();
    // A block that doesn't fit moves to a new page only when little room is left. A block of 300
    // with 100 remaining moves; with 150 remaining it starts here and is split between its bands.
    if (altura > c.EspacoRestante() && c.EspacoRestante() < 120)
        c.NovaPagina();
    for (std::size_t k = 0; k < bandas.size(); ++k) {
        // The first band is exempt because detalhe already includes the code line. A later band
        // that doesn't fit takes a copy of that line with it, and MantemJuntas holds the two
        // together.
        if (k > 0 && bandas[k].Altura() > c.EspacoRestante()) {
            c.NovaPagina();
            c.MantemJuntas({codigo(l), bandas[k]});
        } else {
            c.MantemJuntas({bandas[k]});
        }
    }
    // The gap between blocks, where the page has room for it.
    if (c.EspacoRestante() >= 8)
        c.Adiciona(TBanda(8));
    else
        c.NovaPagina();
    return true;
}

int TGeradorTotalMensalCodigo::Progresso() const {
    // Counts rows taken, including those that print nothing. Multiplying first keeps the integer
    // division useful: 3 of 8 rows give 300 / 8 = 37. An empty list reports 100 and avoids
    // dividing by zero.
    return m_dados.linhas.empty() ? 100 : int(m_proxima * 100 / m_dados.linhas.size());
}

void ImprimeTotalMensalPorCodigo(TZorv& zorv, TColecaoZorv& colecao, bool visualizar) {
    // The generator is built inside the callback from the declaration copy it receives, so the
    // printed data comes from that copy and not from the zorv passed in.
    TExecutorRelatorio::Executa(TGeradorTotalMensalCodigo::NomeInstancia(), &zorv, &colecao, visualizar,
                                [](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
                                    TZorv& z = copia->Zorv();
                                    TDeclaranteRelatorio d = TDeclaranteRelatorio::De(z);
                                    // Set before d is moved into the generator, since the page
                                    // header prints this text on its fourth line.
                                    d.evento = LinhaEvento(z, FormaLinhaEvento::DiaMesAno);
                                    return std::make_unique<TGeradorTotalMensalCodigo>(
                                        std::move(d), TResponsaveisRelatorio::De(z),
                                        TLeituraTotalMensalCodigo::Le(z.GetAnoCalendario()));
                                });
}

} // namespace zorv
