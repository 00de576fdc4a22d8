/*
 * Prints the totals per revenue code on landscape A4, either with a block per beneficiary
 * (analytic) or with the totals alone (synthetic). ProduzRegistro walks through three phases, the
 * items, the RRA and the payments abroad, pulling records from m_fonte and writing bands to the
 * builder. Items and payments abroad go through m_grupo, which holds the open code's heading,
 * count and totals until fechaGrupo prints them; the RRA keeps its own counters. Page headings
 * come from m_secoes: the page carries an index into that list, and the callbacks set in Prepara
 * draw from it. Prepara has to run first, because it supplies the width and the codes paid abroad
 * that the later steps use.
 */
#include "reports/TGeradorTotaisPorCodigo.h"

#include <algorithm>

#include <QVariant>

#include "model/CodecNi.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

using relatorio::Fonte;
using relatorio::Valor;

namespace {

// Height of one text row. The methods that stack rows advance by it, so changing it moves the
// totals, the beneficiary blocks and the RRA lines together.
constexpr qreal kLinhaTotais = 15;
const QColor kSombraCnpj(0xFF, 0xFF, 0xEA);
const QColor kSombraSecao(0xE9, 0xE9, 0xE9);
const QString kTituloExterior = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
const QString kDescricaoRra = QStringLiteral("Rendimentos recebidos acumuladamente");

// Only "1" selects the declarant's title; any other value, an empty one included, gives the
// court's.
QString tituloRraTotais(const QString& tipo) {
    return tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                        : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
}

// Both ends are included. Callers pass the first and last slot of a block, so the result depends
// on the order of ValorTotais: a slot moved into or out of a range changes when that block is
// printed.
qint64 soma(const ValoresTotais& v, int de, int ate) {
    qint64 s = 0;
    for (int k = de; k <= ate; ++k)
        s += v[std::size_t(k)];
    return s;
}

} // namespace

TGeradorTotaisPorCodigo::TGeradorTotaisPorCodigo(TDeclaranteRelatorio declarante,
                                                 std::unique_ptr<IFonteTotaisPorCodigo> fonte, bool analitico,
                                                 int totalBeneficiarios)
    : m_declarante(std::move(declarante)), m_fonte(std::move(fonte)), m_analitico(analitico),
      m_total(totalBeneficiarios), m_logo(relatorio::Logo()) {
    // Section 0 exists from the start because Prepara points the first page at the last section of
    // the list, before novaSecao has added any.
    m_secoes.push_back({});
}

bool TGeradorTotaisPorCodigo::Vazio() {
    return m_fonte->Vazia();
}

TConfiguracaoPagina TGeradorTotaisPorCodigo::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Landscape;
    c.margensMm = QMarginsF(10, 10, 10, 10);
    c.titulo = m_analitico ? QStringLiteral("Totais por código - analítico")
                           : QStringLiteral("Totais por código - sintético");
    return c;
}

// Adds the 13th salary to the year's value, slot by slot. The first seven slots, the same ones
// that decide the first block in valores, are summed under a limit argument of 15 and the rest
// under 18.
ValoresTotais TGeradorTotaisPorCodigo::Anuais(const TItemTotais& item) {
    ValoresTotais v{};
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = SomaArredondada(k < 7 ? 15 : 18, 2, item.ano[k], item.decimoTerceiro[k]);
    return v;
}

// Takes the width before anything is laid out, since the bands position themselves by it. The two
// callbacks capture this object, so it has to outlive their use by the builder.
void TGeradorTotaisPorCodigo::Prepara(TConstrutorRelatorio& c) {
    m_largura = c.Largura();
    // No page is marked yet; mantemNoGrupo later stores the number of a page that needs the 13th's
    // note.
    m_paginaNota = 0;
    // A flag of its own, not a test for an empty set, records that the codes were read: a
    // declaration may have none, and a second Prepara must not ask the source again.
    if (!m_codigosLidos) {
        m_codigosExterior = m_fonte->CodigosExterior();
        m_codigosLidos = true;
    }
    // The section is looked up by the index stored with the page, not taken from the latest one,
    // so a page gets the heading of the section it belongs to.
    c.SetCabecalho([this](const TContextoPagina& contexto) {
        return cabecalho(m_secoes[std::size_t(contexto.dados.toInt())]);
    });
    // Compares the page being drawn with m_paginaNota, which holds a single page number. The note
    // therefore depends on a page's footer being drawn after its own bands and before a later page
    // takes over that number.
    c.SetRodape([this](const TContextoPagina& contexto) {
        TBanda banda = TExecutorRelatorio::Rodape(m_declarante.Rodape(), contexto, m_largura);
        banda.Texto(QRectF(2 * m_largura / 3, 4, m_largura / 6, 14),
                    QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                    Fonte(7));
        // The note's line is always kept, so the footer's room is the same on
        // every page. The note says what the page's own figures hold, whatever
        // code they are of and wherever their group began.
        const bool nota = contexto.pagina == m_paginaNota;
        banda.Texto(QRectF(0, 20, 14, 14), nota ? QStringLiteral("**") : QString(), Fonte(8));
        if (nota)
            banda.Texto(QRectF(14, 20, 400, 14),
                        QStringLiteral(" Os valores incluem o Décimo Terceiro Salário"), Fonte(8, true));
        return banda;
    });
    c.SetDadosPagina(int(m_secoes.size() - 1));
}

// Breaks the page before changing the index, so that the page left behind keeps its own section.
// Sections are only appended, which keeps the indexes already given to pages valid.
void TGeradorTotaisPorCodigo::novaSecao(TConstrutorRelatorio& c, Secao secao) {
    c.NovaPagina();
    m_secoes.push_back(std::move(secao));
    c.SetDadosPagina(int(m_secoes.size() - 1));
}

// Stacks the title lines, the declarant's box and, below it, a box that depends on the section's
// type. The height varies with the name's length and with the section.
TBanda TGeradorTotaisPorCodigo::cabecalho(const Secao& s) const {
    const qreal w = m_largura;
    TBanda b;
    b.Texto(QRectF(0, 0, 600, 22),
            m_analitico ? QStringLiteral("Totais por código - analítico")
                        : QStringLiteral("Totais por código - sintético"),
            Fonte(14, true))
        .Texto(QRectF(0, 24, 400, 15), QStringLiteral("Ano-calendário: ") + m_declarante.anoCalendario,
               Fonte(10, true));
    // The type and the event have fixed positions. When one is missing its line stays blank and
    // the declarant's box still starts at 72.
    if (!m_declarante.TextoTipo().isEmpty())
        b.Texto(QRectF(0, 39, 400, 15), m_declarante.TextoTipo(), Fonte(10, true));
    if (!m_declarante.evento.isEmpty())
        b.Texto(QRectF(0, 54, 700, 15), m_declarante.evento, Fonte(10, true));
    b.Imagem(QRectF(w - 52, 4, 48, 48), m_logo);

    // The declarant: a name over 100 characters takes a second line.
    const bool pj = !m_declarante.pessoaFisica;
    // A name of 130 characters prints 100 on the first line and 30 on the second, and the box
    // grows from 40 to 54. The second line takes at most 100 more.
    const bool longo = m_declarante.nome.size() > 100;
    const qreal y = 72, altura = longo ? 54 : 40;
    b.Retangulo(QRectF(0, y, w, altura), Qt::NoPen, kSombraCnpj)
        .Linha(QLineF(0, y, w, y), QPen(cor_relatorio::Tinta, 0.5))
        .Linha(QLineF(0, y + altura, w, y + altura), QPen(cor_relatorio::Tinta, 0.5))
        .Texto(QRectF(4, y + 4, 150, 14), pj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), Fonte(8, true))
        .Texto(QRectF(160, y + 4, w - 164, 14),
               pj ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome"), Fonte(8, true))
        .Texto(QRectF(4, y + 20, 150, 14), m_declarante.niFormatado, Fonte(8))
        .Texto(QRectF(160, y + 20, w - 164, 14), m_declarante.nome.left(100), Fonte(8));
    if (longo)
        b.Texto(QRectF(160, y + 34, w - 164, 14), m_declarante.nome.mid(100, 100), Fonte(8));
    // The section's box follows the declarant's box, so a long name pushes it down: it starts at
    // 114 with one line of name (72 + 40 + 2) and at 128 with two.
    qreal ys = y + altura + 2;

    switch (s.tipo) {
    case Secao::Tipo::Declarante:
        break;
    case Secao::Tipo::Anexo: {
        const TItemTotais& a = s.anexo;
        b.Retangulo(QRectF(0, ys, w, 58), Qt::NoPen, kSombraSecao)
            .Linha(QLineF(0, ys, w, ys), QPen(cor_relatorio::Tinta, 0.5))
            .Linha(QLineF(0, ys + 58, w, ys + 58), QPen(cor_relatorio::Tinta, 0.5));
        // The third column is printed only when t3 has text. The fund branch leaves it empty and
        // so shows two columns.
        QString titulo, t1, v1, t2, v2, t3, v3;
        // Type 1 is a court case; every other value is laid out as a fund or investment club.
        if (a.tipoAnexo == 1) {
            titulo = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
            t1 = QStringLiteral("Número do processo");
            v1 = a.numeroAnexo;
            // No lawyer is a lawyer without number and name, whatever kind was stored.
            if (a.nrAdvogado.isEmpty() && a.nomeAdvogado.isEmpty()) {
                t2 = QStringLiteral("CPF/CNPJ");
                t3 = QStringLiteral("Advogado/Escritório de advocacia");
            } else {
                // A kind not stored follows the number, as it does when the annex is read.
                const bool cnpj =
                    a.tipoAdvogado == u"2" || (a.tipoAdvogado != u"1" && a.nrAdvogado.size() == 12);
                // Numbers are stored without their two check digits, hence the test for 12. With
                // no kind stored, 12 characters give a CNPJ and any other length a CPF; a stored
                // "1" or "2" wins over the length.
                const QString tipo = cnpj ? QStringLiteral("2") : QStringLiteral("1");
                t2 = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
                // A lawyer known only by name keeps the number's column blank, as there is nothing
                // to format.
                v2 = a.nrAdvogado.isEmpty() ? QString() : relatorio::FormataNiBase(a.nrAdvogado, tipo);
                t3 = cnpj ? QStringLiteral("Escritório de advocacia") : QStringLiteral("Advogado");
                v3 = a.nomeAdvogado;
            }
        } else {
            titulo = QStringLiteral("Fundo ou clube de investimentos:");
            t1 = QStringLiteral("CNPJ");
            v1 = relatorio::FormataNiBase(a.numeroAnexo, QStringLiteral("2"));
            t2 = QStringLiteral("Nome Empresarial");
            v2 = a.nomeAnexo;
        }
        b.Texto(QRectF(4, ys + 4, w - 8, 15), titulo, Fonte(9, true))
            .Texto(QRectF(4, ys + 22, 200, 14), t1, Fonte(8, true))
            .Texto(QRectF(210, ys + 22, 300, 14), t2, Fonte(8, true))
            .Texto(QRectF(4, ys + 38, 200, 14), v1, Fonte(8))
            .Texto(QRectF(210, ys + 38, 300, 14), v2, Fonte(8));
        if (!t3.isEmpty())
            b.Texto(QRectF(520, ys + 22, w - 524, 14), t3, Fonte(8, true))
                .Texto(QRectF(520, ys + 38, w - 524, 14), v3, Fonte(8));
        break;
    }
    case Secao::Tipo::Rra:
    case Secao::Tipo::Exterior:
        b.Retangulo(QRectF(0, ys, w, 23), Qt::NoPen, kSombraSecao)
            .Linha(QLineF(0, ys, w, ys), QPen(cor_relatorio::Tinta, 0.5))
            .Linha(QLineF(0, ys + 23, w, ys + 23), QPen(cor_relatorio::Tinta, 0.5))
            .Texto(QRectF(4, ys + 4, w - 8, 15), s.titulo, Fonte(9, true));
        break;
    }
    return b;
}

TBanda TGeradorTotaisPorCodigo::cabecalhoGrupo(const QString& codigo, const QString& descricao) const {
    TBanda b(24);
    b.Texto(QRectF(0, 6, 120, 16), QStringLiteral("Código de receita:"), Fonte(9, true))
        .Texto(QRectF(125, 6, 50, 16), codigo, Fonte(9))
        .Texto(QRectF(180, 6, m_largura - 180, 16), descricao, Fonte(9));
    return b;
}

// Resets the count and the totals but prints nothing. The heading stays pending until
// mantemNoGrupo has bands to put under it, so it is not left alone at the foot of a page.
void TGeradorTotaisPorCodigo::abreGrupo(const QString& codigo, const QString& descricao,
                                        const QString& pfPjAmbos) {
    m_grupo = Grupo{};
    m_grupo.aberto = true;
    m_grupo.codigo = codigo;
    m_grupo.descricao = descricao;
    m_grupo.pfPjAmbos = pfPjAmbos;
    m_grupo.cabecalhoPendente = true;
}

// Puts the pending heading in front of the first bands of the group and hands them over as one
// set. With an empty list it prints the heading alone, which produzRra uses.
void TGeradorTotaisPorCodigo::mantemNoGrupo(TConstrutorRelatorio& c, std::vector<TBanda> bandas,
                                            bool comDecimoTerceiro) {
    if (m_grupo.cabecalhoPendente) {
        m_grupo.cabecalhoPendente = false;
        bandas.insert(bandas.begin(), cabecalhoGrupo(m_grupo.codigo, m_grupo.descricao));
    }
    // The page is read only after this call, because keeping the bands together may move them to a
    // new page and the note belongs where they ended up.
    c.MantemJuntas(bandas);
    // The page they landed on carries the 13th's note.
    if (comDecimoTerceiro)
        m_paginaNota = c.PaginasIniciadas();
}

// Lines 1-7 and the three blocks of a beneficiary or of a group's totals;
// `comDecimoTerceiro` tells whether a line printed holds a 13th-salary share.
TBanda TGeradorTotaisPorCodigo::valores(const ValoresTotais& v, const ValoresTotais& decimoTerceiro,
                                        const QString& codigo, bool ocultaDeducoes, bool total,
                                        const QString& descricaoOutros, bool& comDecimoTerceiro) const {
    // Bold tells the totals from the beneficiaries' figures. The synthetic report has only totals,
    // so there they stay in normal weight.
    const bool destaque = total && m_analitico;
    comDecimoTerceiro = false;
    TBanda b;
    qreal y = 0;
    // Also gathers the 13th's flag, so only slots actually printed count towards the note: a 13th
    // share in a deduction hidden for this code does not raise it.
    const auto linha = [&](const QString& rotulo, ValorTotais k) {
        b.Texto(QRectF(20, y, 300, kLinhaTotais), rotulo, Fonte(8, destaque))
            .Texto(QRectF(320, y, 130, kLinhaTotais), Valor(v[k]), Fonte(8, destaque),
                   Qt::AlignRight | Qt::AlignVCenter);
        y += kLinhaTotais;
        comDecimoTerceiro = comDecimoTerceiro || decimoTerceiro[k] > 0;
    };
    // A block's title; the analytic report's totals name themselves so.
    const auto titulo = [&](const QString& t, const QString& doTotal) {
        b.Texto(QRectF(0, y, 450, kLinhaTotais), total && m_analitico ? doTotal : t, Fonte(8, true));
        y += kLinhaTotais;
    };
    // One positive value among the first seven slots opens the block. Its lines are then printed
    // even when zero, except the deductions, which depend on the code, and the serious illness
    // pension, which needs a value.
    if (std::any_of(v.begin(), v.begin() + 7, [](qint64 x) { return x > 0; })) {
        // The deductions are left out when the caller asks for it (a CNPJ beneficiary, or a group
        // whose pfPjAmbos is "J"), for code 5928 and for codes paid abroad. The last test needs
        // the set read in Prepara.
        const bool deducoes = !(ocultaDeducoes || codigo == u"5928" || m_codigosExterior.count(codigo));
        linha(QStringLiteral("Tributáveis"), vtTributaveis);
        if (deducoes) {
            linha(QStringLiteral("Previdência oficial"), vtPO);
            linha(QStringLiteral("Prev. privada/Fapi"), vtPP);
            linha(QStringLiteral("Dependentes"), vtDP);
            linha(QStringLiteral("Pensão alimentícia"), vtPA);
        }
        linha(QStringLiteral("Imposto retido"), vtRetido);
        if (v[vtMolestia] > 0)
            linha(QStringLiteral("Pensão ap. mol. grave"), vtMolestia);
    }
    // Either value is enough to print both lines: with 0 for the current year and 500 for earlier
    // ones the sum is 500, and the zero is shown as well.
    if (v[vtAnoAtual] + v[vtAnoAnterior] > 0) {
        titulo(QStringLiteral("Compensação judicial"), QStringLiteral("Total das compensação judicial"));
        linha(QStringLiteral("Ano-calendário"), vtAnoAtual);
        linha(QStringLiteral("Anos anteriores"), vtAnoAnterior);
    }
    // The sum runs over the whole suspended block, so a single amount, such as a judicial deposit,
    // brings out all seven lines.
    if (soma(v, vtRendimentoEs, vtDepositoEs) > 0) {
        titulo(QStringLiteral("Tributação com exigibilidade suspensa"),
               QStringLiteral("Total das tributação com exigibilidade suspensa"));
        linha(QStringLiteral("Rendimentos"), vtRendimentoEs);
        linha(QStringLiteral("Previdência oficial"), vtPOEs);
        linha(QStringLiteral("Prev. privada/Fapi"), vtPPEs);
        linha(QStringLiteral("Dependentes"), vtDPEs);
        linha(QStringLiteral("Pensão alimentícia"), vtPAEs);
        linha(QStringLiteral("IRRF"), vtRetidoEs);
        linha(QStringLiteral("Depósito judicial"), vtDepositoEs);
    }
    // Within this block the medical resident's grant is shown only for codes 0588 and 0561, and
    // the volunteer's line only for 0588 when the declarant has the copa mark.
    if (soma(v, vtAposentado, vtCopa) > 0) {
        titulo(QStringLiteral("Rendimentos isentos"), QStringLiteral("Total dos rendimentos isentos"));
        linha(QStringLiteral("Parcela de isenção aposent. 65 anos"), vtAposentado);
        if (codigo == u"0588" || codigo == u"0561")
            linha(QStringLiteral("Bolsa médico-residente"), vtBolsa);
        linha(QStringLiteral("Diárias aj. custo"), vtAjudaCusto);
        linha(QStringLiteral("Indenização e rescisão de contrato (PDV)"), vtPDV);
        linha(QStringLiteral("Abono pecuniário"), vtAbono);
        linha(QStringLiteral("Lucros e dividendos pagos a partir de 1996"), vtLucros);
        linha(QStringLiteral("Valores pagos a titular ou sócio "), vtTitular);
        if (m_declarante.copa && codigo == u"0588")
            linha(QStringLiteral("Voluntário copa"), vtCopa);
        // Written before the "Outros" line because linha advances y; this puts the description to
        // the right of that line's value. Totals mix beneficiaries, so they carry no description.
        if (!total && !descricaoOutros.isEmpty())
            b.Texto(QRectF(460, y, m_largura - 460, kLinhaTotais), descricaoOutros, Fonte(8));
        linha(QStringLiteral("Outros"), vtOutros);
    }
    return b;
}

// Callers may call this without checking: with no open group it does nothing, and a group with a
// count of zero is closed without printing. Clearing the flag first keeps the same totals from
// being printed twice.
void TGeradorTotaisPorCodigo::fechaGrupo(TConstrutorRelatorio& c) {
    if (!m_grupo.aberto)
        return;
    m_grupo.aberto = false;
    if (m_grupo.quantidade == 0)
        return;
    const bool destaque = m_analitico;
    TBanda cab(4);
    cab.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 0.75))
        .Texto(QRectF(0, 6, 200, kLinhaTotais), QStringLiteral("Quantidade de beneficiários"), Fonte(8, true))
        .Texto(QRectF(200, 6, 100, kLinhaTotais), QString::number(m_grupo.quantidade), Fonte(8, destaque));
    if (m_analitico)
        cab.Texto(QRectF(0, 6 + kLinhaTotais, 110, kLinhaTotais), QStringLiteral("Totais do código"),
                  Fonte(8, true))
            .Texto(QRectF(110, 6 + kLinhaTotais, 40, kLinhaTotais), m_grupo.codigo, Fonte(8, true))
            .Texto(QRectF(150, 6 + kLinhaTotais, m_largura - 150, kLinhaTotais),
                   QStringLiteral("(") + m_grupo.descricao + QStringLiteral(")"), Fonte(8, true));
    else
        cab.Texto(QRectF(0, 6 + kLinhaTotais, 200, kLinhaTotais), QStringLiteral("Rendimentos"),
                  Fonte(8, true));
    bool decimo = false;
    TBanda linhas = valores(m_grupo.totais, m_grupo.decimoTerceiro, m_grupo.codigo, m_grupo.pfPjAmbos == u"J",
                            true, {}, decimo);
    // In the synthetic report these are the first bands of an item group, so the code's heading is
    // still pending and is kept on the same page as its totals. The last band only adds space
    // before the next group.
    mantemNoGrupo(c, {std::move(cab), std::move(linhas), TBanda(6)}, decimo);
}

// Handles one item per call and returns false once the source runs out, after closing the last
// group. Groups are found by comparing neighbours, so the source has to deliver items sorted by
// annex and then by code; a code that came back later would open a second group.
bool TGeradorTotaisPorCodigo::produzItens(TConstrutorRelatorio& c) {
    TItemTotais item;
    if (!m_fonte->ProximoItem(item)) {
        fechaGrupo(c);
        return false;
    }
    // The open group is closed before the new section starts, so its totals stay under the heading
    // of the annex they belong to. Items whose fonte equals the initial m_fonteAtual remain in
    // section 0.
    if (item.fonte != m_fonteAtual) {
        fechaGrupo(c);
        m_fonteAtual = item.fonte;
        Secao s;
        s.tipo = Secao::Tipo::Anexo;
        // The whole item is copied because the annex's number, name and lawyer are read from it
        // again for the heading of every page of the section.
        s.anexo = item;
        novaSecao(c, s);
    }
    if (!item.temItem) {
        // An annex without items still has its page, under its own heading.
        c.Adiciona(TBanda(0));
        // An annex without items counts as a step too, one reason the steps can exceed the number
        // of beneficiaries.
        ++m_passos;
        return true;
    }
    // The same code under another annex has already been closed above, so this deals only with a
    // change of code within one annex.
    if (m_grupo.aberto && m_grupo.codigo != item.codigo)
        fechaGrupo(c);
    const ValoresTotais v = Anuais(item);
    std::vector<TBanda> bandas;
    bool decimo = false;
    // The synthetic report skips these bands; its items only feed the group's totals below.
    if (m_analitico) {
        TBanda b(2);
        b.Texto(QRectF(0, 2, 80, kLinhaTotais), QStringLiteral("Beneficiário: "), Fonte(8, true))
            .Texto(QRectF(80, 2, m_largura - 80, kLinhaTotais),
                   relatorio::FormataNiBase(item.nrBeneficiario, item.tipoBeneficiario) +
                       QStringLiteral(" - ") + item.nomeBeneficiario,
                   Fonte(8))
            .Texto(QRectF(0, 2 + kLinhaTotais, 200, kLinhaTotais), QStringLiteral("Rendimentos"),
                   Fonte(8, true));
        TBanda junta(4);
        junta.Linha(QLineF(0, 1, m_largura, 1), QPen(cor_relatorio::FioClaro, 0.5));
        // The name, the values and the dividing line go out as one set, so a beneficiary is not
        // split between pages. Type "2", a CNPJ, hides the deductions.
        bandas = {b,
                  valores(v, item.decimoTerceiro, item.codigo, item.tipoBeneficiario == u"2", false,
                          item.descricaoOutros, decimo),
                  junta};
    }
    // Opened before the bands are handed over, so that mantemNoGrupo finds the heading pending and
    // puts it above this first beneficiary.
    if (!m_grupo.aberto)
        abreGrupo(item.codigo, item.descricao, item.pfPjAmbos);
    if (!bandas.empty())
        mantemNoGrupo(c, std::move(bandas), decimo);
    // v already includes the 13th, so an item with 1000 in the year and 100 in the 13th adds 1100
    // to the totals. The 100 is also gathered separately, but only to decide on the note when the
    // group is closed.
    for (std::size_t k = 0; k < v.size(); ++k) {
        m_grupo.totais[k] = SomaArredondada(18, 2, v[k], m_grupo.totais[k]);
        m_grupo.decimoTerceiro[k] += item.decimoTerceiro[k];
    }
    ++m_grupo.quantidade;
    ++m_passos;
    return true;
}

// Prints the sums of one RRA type in a single band, in both forms of the report; the analytic one
// adds a title and bold text.
void TGeradorTotaisPorCodigo::fechaRra(TConstrutorRelatorio& c) {
    TBanda b(4);
    qreal y = 4;
    b.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 0.75));
    if (m_analitico) {
        b.Texto(QRectF(0, y, m_largura, kLinhaTotais),
                QStringLiteral("Totais do código 1889 (Rendimentos recebidos acumuladamente)"),
                Fonte(8, true));
        y += kLinhaTotais;
    }
    const auto linha = [&](const QString& rotulo, const QString& valor) {
        b.Texto(QRectF(20, y, 300, kLinhaTotais), rotulo, Fonte(8, m_analitico))
            .Texto(QRectF(320, y, 130, kLinhaTotais), valor, Fonte(8, m_analitico),
                   Qt::AlignRight | Qt::AlignVCenter);
        y += kLinhaTotais;
    };
    linha(QStringLiteral("Quantidade de Beneficiários"), QString::number(m_rraQuantidade));
    // The indexes follow the order of the array filled in produzRra; the two have to change
    // together. The seventh is a number of months and so has its own formatting.
    linha(QStringLiteral("Rendimento tributável"), Valor(m_rraTotais[0]));
    linha(QStringLiteral("Rendimento isento (moléstia grave)"), Valor(m_rraTotais[1]));
    linha(QStringLiteral("Previdência oficial"), Valor(m_rraTotais[2]));
    linha(QStringLiteral("Pensão alimentícia"), Valor(m_rraTotais[3]));
    linha(QStringLiteral("Imposto retido"), Valor(m_rraTotais[4]));
    linha(QStringLiteral("Despesa com ação judicial"), Valor(m_rraTotais[5]));
    linha(QStringLiteral("Quantidade de meses"), relatorio::Meses(m_rraTotais[6]));
    b.Linha(QLineF(0, y + 2, m_largura, y + 2), QPen(cor_relatorio::Tinta, 0.75));
    c.Adiciona(b);
    // Cleared here because the next type starts counting right after this one is closed.
    m_rraQuantidade = 0;
    m_rraTotais = {};
}

// Handles one record per call. When the source runs out, the last type's totals are printed;
// ProduzRegistro then leaves this phase, which keeps them from being printed again with zeros.
bool TGeradorTotaisPorCodigo::produzRra(TConstrutorRelatorio& c) {
    TRraTotais r;
    if (!m_fonte->ProximoRra(r)) {
        if (m_rraIniciado)
            fechaRra(c);
        return false;
    }
    // A change of type starts a new page with its own title, after the previous type's totals have
    // gone out on the old one. Records must therefore come grouped by type.
    if (!m_rraIniciado || r.tipo != m_rraTipo) {
        if (m_rraIniciado)
            fechaRra(c);
        Secao s;
        s.tipo = Secao::Tipo::Rra;
        s.titulo = tituloRraTotais(r.tipo);
        novaSecao(c, s);
        // The 1889 heading is printed once, in the first RRA section; a second type gets only its
        // page title.
        if (!m_rraIniciado) {
            abreGrupo(QStringLiteral("1889"), kDescricaoRra, {});
            mantemNoGrupo(c, {}); // at the top of the section's first page
        }
        m_grupo.aberto = false; // no group footer in this section
        m_rraIniciado = true;
        m_rraTipo = r.tipo;
    }
    if (m_analitico) {
        // These neutral titles stay when the record has no lawyer's number, and then the number
        // and the name are both left blank.
        QString tituloNi = QStringLiteral("CPF/CNPJ advogado"), ni,
                tituloNome = QStringLiteral("Advogado/Escritório de advocacia"), nome;
        // Nine characters are a CPF without check digits; any other non-empty length is taken as a
        // CNPJ. The digits are added before the mask, giving 11 and 14 characters.
        if (r.nrAdvogado.size() == 9) {
            tituloNi = QStringLiteral("CPF advogado");
            ni = relatorio::MascaraNi(codecni::ComDigitosCpf(r.nrAdvogado));
            tituloNome = QStringLiteral("Advogado");
            nome = r.nomeAdvogado;
        } else if (!r.nrAdvogado.isEmpty()) {
            tituloNi = QStringLiteral("CNPJ advogado");
            ni = relatorio::MascaraNi(codecni::ComDigitosCnpj(r.nrAdvogado));
            tituloNome = QStringLiteral("Escritório de advocacia");
            nome = r.nomeAdvogado;
        }
        TBanda b(4);
        qreal y = 4;
        b.Texto(QRectF(0, y, 290, 14), QStringLiteral("Número do processo/requerimento"), Fonte(8, true))
            .Texto(QRectF(300, y, 190, 14), tituloNi, Fonte(8, true))
            .Texto(QRectF(500, y, m_largura - 500, 14), tituloNome, Fonte(8, true));
        y += 14;
        b.Texto(QRectF(0, y, 290, 14), r.processo, Fonte(8))
            .Texto(QRectF(300, y, 190, 14), ni, Fonte(8))
            .Texto(QRectF(500, y, m_largura - 500, 14), nome, Fonte(8));
        y += 16;
        b.Texto(QRectF(0, y, 70, 14), QStringLiteral("Natureza : "), Fonte(8, true))
            .Texto(QRectF(70, y, m_largura - 70, 14), r.natureza, Fonte(8));
        y += 14;
        b.Texto(QRectF(0, y, 70, 14), QStringLiteral("Beneficiário:"), Fonte(8, true))
            .Texto(QRectF(70, y, m_largura - 70, 14),
                   relatorio::MascaraNi(codecni::ComDigitosCpf(r.nrBeneficiario)) + QStringLiteral("  ") +
                       r.nomeBeneficiario,
                   Fonte(8));
        y += 16;
        const std::pair<QString, QString> linhas[] = {
            {QStringLiteral("Rendimento tributável"), Valor(r.rendimento)},
            {QStringLiteral("Rendimento isento (moléstia grave)"), Valor(r.molestia)},
            {QStringLiteral("Previdência oficial"), Valor(r.deducaoPo)},
            {QStringLiteral("Pensão alimentícia"), Valor(r.deducaoPa)},
            {QStringLiteral("Imposto retido"), Valor(r.retido)},
            {QStringLiteral("Despesa com ação judicial"), Valor(r.custas)},
            {QStringLiteral("Quantidade de meses"), relatorio::Meses(r.meses)}};
        for (const auto& [rotulo, valor] : linhas) {
            b.Texto(QRectF(20, y, 300, kLinhaTotais), rotulo, Fonte(8))
                .Texto(QRectF(320, y, 130, kLinhaTotais), valor, Fonte(8), Qt::AlignRight | Qt::AlignVCenter);
            y += kLinhaTotais;
        }
        b.Linha(QLineF(0, y + 2, m_largura, y + 2), QPen(cor_relatorio::FioClaro, 0.5));
        c.Adiciona(b);
    }
    // The record brings its own count, since one record may stand for several beneficiaries, while
    // the progress below advances by one.
    m_rraQuantidade += r.quantidade;
    // Same order as the indexes fechaRra prints, from the taxable income at 0 to the months at 6.
    const qint64 valores[] = {r.rendimento, r.molestia, r.deducaoPo, r.deducaoPa,
                              r.retido,     r.custas,   r.meses};
    for (std::size_t k = 0; k < 7; ++k)
        m_rraTotais[k] = SomaArredondada(18, 2, m_rraTotais[k], valores[k]);
    ++m_passos;
    return true;
}

// Handles a whole code per call: its heading, its payments and its totals. The section's page is
// opened at the first code, so a declaration without payments abroad gets no such page.
bool TGeradorTotaisPorCodigo::produzExterior(TConstrutorRelatorio& c) {
    TCodigoExterior codigo;
    if (!m_fonte->ProximoCodigoExterior(codigo))
        return false;
    if (!m_exteriorIniciado) {
        m_exteriorIniciado = true;
        Secao s;
        s.tipo = Secao::Tipo::Exterior;
        s.titulo = kTituloExterior;
        novaSecao(c, s);
    }
    // No pfPjAmbos is given, so in this group's totals the deduction lines are suppressed by the
    // code itself, through m_codigosExterior or 5928, and not by the caller.
    abreGrupo(codigo.codigo, codigo.descricao, {});
    TPagamentoExterior p;
    // Runs until the source has no more payments for the code, in the synthetic report as well,
    // where nothing is printed for them, so that the next code is asked for only after these rows
    // are used up.
    while (m_fonte->ProximoPagamento(p)) {
        if (m_analitico) {
            // Only the income and the tax withheld are filled in. The 13th is passed as zeros, so
            // payments abroad never mark a page for the note.
            ValoresTotais v{};
            v[vtTributaveis] = p.rendimento;
            v[vtRetido] = p.retido;
            TBanda b(2);
            b.Texto(QRectF(0, 2, 80, kLinhaTotais), QStringLiteral("Beneficiário: "), Fonte(8, true))
                .Texto(QRectF(80, 2, m_largura - 80, kLinhaTotais), p.nome, Fonte(8))
                .Texto(QRectF(0, 2 + kLinhaTotais, 200, kLinhaTotais), QStringLiteral("Rendimentos"),
                       Fonte(8, true));
            TBanda junta(4);
            junta.Linha(QLineF(0, 1, m_largura, 1), QPen(cor_relatorio::FioClaro, 0.5));
            bool decimo = false;
            mantemNoGrupo(c, {b, valores(v, {}, codigo.codigo, true, false, {}, decimo), junta});
        }
    }
    // The code's count is its payment rows; its totals are the sums read.
    m_grupo.quantidade = codigo.quantidade;
    m_grupo.totais = {};
    m_grupo.totais[vtTributaveis] = codigo.rendimento;
    m_grupo.totais[vtRetido] = codigo.retido;
    // With a count of zero this prints nothing, whatever the sums hold.
    fechaGrupo(c);
    ++m_passos;
    return true;
}

// Produces one record per call and returns false only when all three phases are exhausted; calls
// after that return false without touching the source.
bool TGeradorTotaisPorCodigo::ProduzRegistro(TConstrutorRelatorio& c) {
    if (!m_iniciado) {
        m_iniciado = true;
        c.Adiciona(TBanda(0)); // the first page shows its headers even with nothing under them
    }
    // An empty phase passes on to the next within the same call. With payments abroad alone, the
    // first call goes through the items and the RRA and returns true from the third phase.
    for (;;) {
        switch (m_fase) {
        case Fase::Itens:
            if (produzItens(c))
                return true;
            // produzItens has closed its last group before returning false, so the RRA starts with
            // none open.
            m_fase = Fase::Rra;
            break;
        case Fase::Rra:
            if (produzRra(c))
                return true;
            m_fase = Fase::Exterior;
            break;
        case Fase::Exterior:
            if (produzExterior(c))
                return true;
            m_fase = Fase::Fim;
            break;
        case Fase::Fim:
            return false;
        }
    }
}

// Nothing is left to print: each phase writes its last totals when its source runs out.
void TGeradorTotaisPorCodigo::Conclui(TConstrutorRelatorio&) {}

// Reports 100 only in the final phase. Annexes, RRA records and codes abroad are steps too, so the
// count can pass the number of beneficiaries: 50 steps of 200 give 25, and 250 give 125, cut to
// 99. A total of zero gives 0 and avoids the division.
int TGeradorTotaisPorCodigo::Progresso() const {
    if (m_fase == Fase::Fim)
        return 100;
    return m_total > 0 ? std::min(99, m_passos * 100 / m_total) : 0;
}

// The generator is built from the copy handed to the factory, not from the objects passed in. The
// reader and the generator receive the same analitico and must agree, since one decides what is
// read and the other how it is laid out.
void ImprimeTotaisPorCodigo(TZorv& zorv, TColecaoZorv& colecao, bool visualizar, bool analitico) {
    TExecutorRelatorio::Executa(
        TGeradorTotaisPorCodigo::NomeInstancia(), &zorv, &colecao, visualizar,
        [analitico](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
            return std::make_unique<TGeradorTotaisPorCodigo>(
                TDeclaranteRelatorio::De(copia->Zorv()),
                std::make_unique<TLeituraTotaisPorCodigo>(copia->Zorv().GetAnoCalendario(), analitico),
                analitico, copia->TotalBeneficiarios());
        });
}

} // namespace zorv
