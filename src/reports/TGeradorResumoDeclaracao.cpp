/*
 * Lays out the summary of a declaration from totals that were read beforehand. Each block of the
 * page is built as a band, mostly from columns of captions and amounts whose lowest bottom sets
 * the height of the frame. Prepara must come first, since it stores the width that the blocks are
 * measured against. The first call to ProduzRegistro then builds the whole list of records, and
 * each call hands the next one to the builder as a group of bands to be kept together. Which
 * blocks appear depends on whether the declarant is a person and on which totals have entries.
 */
#include "reports/TGeradorResumoDeclaracao.h"

#include "persistence/relatorios/TLeituraResumoDeclaracao.h"
#include "platform/text/Formats.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

using relatorio::Fonte;
using relatorio::Valor;

namespace {

// Serves both as the height of a text box and as the step between rows, so a larger font needs a
// larger value here to keep rows from overlapping.
constexpr qreal kLinhaResumo = 14;
const QPen kMoldura(cor_relatorio::Tinta, 0.75);

// Filled by position in the lists below: caption, value, title flag. A title row is written as
// {caption, {}, true}, and a row with a value leaves the flag out.
struct LinhaResumo {
    QString rotulo;
    QString valor; // empty with `titulo`
    bool titulo = false;
};

// A column of captions and values from `y`; answers the bottom.
qreal coluna(TBanda& b, const std::vector<LinhaResumo>& linhas, qreal x, qreal rotulo, qreal largValor,
             qreal y) {
    // A title takes the same step as a row with a value, so columns begun at the same y stay level
    // with each other. The bottom is the start plus 14 per row: 10 rows from 20 end at 160.
    for (const LinhaResumo& l : linhas) {
        // A title has no value: it may take the value's room too.
        b.Texto(QRectF(x, y, l.titulo ? rotulo + largValor : rotulo, kLinhaResumo), l.rotulo,
                Fonte(8, l.titulo));
        // A sum past 99.999.999.999,99 steps down from 8 points to stay whole.
        if (!l.titulo)
            b.Texto(QRectF(x + rotulo, y, largValor, kLinhaResumo), l.valor,
                    relatorio::FonteValor(l.valor, largValor), Qt::AlignRight | Qt::AlignVCenter);
        y += kLinhaResumo;
    }
    return y;
}

// The three columns of captions and amounts: room for the longest caption
// and the largest amount a field takes, with 2.5 mm or more between an amount
// and the texts beside it (its caption, the next column's captions).
struct ColunaValores {
    // The left edge, then two widths: the box of the amount starts at x + rotulo and is valor
    // wide.
    qreal x, rotulo, valor;
};
// The first column ends at 6 + 116 + 95 = 217, 11 units before the second, which ends at 228 + 100
// + 95 = 423, 15 units before the third at 438. Widening one means moving the next.
constexpr ColunaValores kColuna1{6, 116, 95}, kColuna2{228, 100, 95};
// The last one's amounts end 6 units inside the frame, whatever the paper.
ColunaValores coluna3(qreal largura) {
    // With a page 700 units wide the amounts get 700 - 6 - 438 - 164 = 92 units, from 602 to 694.
    // At 608 or less nothing would be left for them.
    return {438, 164, largura - 6 - 438 - 164};
}

qreal coluna(TBanda& b, const std::vector<LinhaResumo>& linhas, const ColunaValores& c, qreal y) {
    return coluna(b, linhas, c.x, c.rotulo, c.valor, y);
}

// The suspended-requirement column, alike for the declarant's and the processes' totals.
template <class Totais> std::vector<LinhaResumo> exigSuspensa(const Totais& t) {
    // Accepts any type that has these seven amounts under these names. The funds' totals name
    // theirs differently and have three of them, so bandaFundos writes its own list.
    return {{QStringLiteral("Tribut. com exig. suspensa"), {}, true},
            {QStringLiteral("Rendimentos"), Valor(t.rendimentoEs)},
            {QStringLiteral("Previdência oficial"), Valor(t.poEs)},
            {QStringLiteral("Prev. privada/Fapi"), Valor(t.ppEs)},
            {QStringLiteral("Dependentes"), Valor(t.dpEs)},
            {QStringLiteral("Pensão alimentícia"), Valor(t.paEs)},
            {QStringLiteral("IRRF"), Valor(t.retidoEs)},
            {QStringLiteral("Depósito judicial"), Valor(t.depositoEs)}};
}

QString inteiro(qint64 n) {
    return QString::number(n);
}

// Used for the counts of the health plan block; the other blocks print theirs through inteiro,
// with no thousands separators.
QString agrupado(qint64 n) {
    return formats::groupThousands(QString::number(n));
}

} // namespace

TGeradorResumoDeclaracao::TGeradorResumoDeclaracao(TDeclaranteRelatorio declarante,
                                                   TDadosResumoDeclaracao dados)
    : m_declarante(std::move(declarante)), m_dados(std::move(dados)), m_logo(relatorio::Logo()) {}

TConfiguracaoPagina TGeradorResumoDeclaracao::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Portrait;
    // The side margins leave 186 mm of the 210 mm of an A4 sheet. The blocks use fixed positions
    // as far as 634 units across and give the last box what remains, so wider margins or narrower
    // paper would squeeze that box first.
    c.margensMm = QMarginsF(12, 12.7, 12, 12.7);
    c.titulo = QStringLiteral("Resumo da declaração");
    return c;
}

// A space follows every code, the last one too, which gives the wrapped memo in bandaCodigos a
// place to break between codes. An empty list gives an empty text.
QString TGeradorResumoDeclaracao::TextoCodigos(const QStringList& codigos) {
    QString t;
    for (const QString& c : codigos)
        t += c + u' ';
    return t;
}

void TGeradorResumoDeclaracao::Prepara(TConstrutorRelatorio& c) {
    // Every block reads this width, and the blocks are laid out once, at the first record. A later
    // builder given to this object must therefore have the same width, or the blocks would not
    // match its page.
    m_largura = c.Largura();
    c.SetCabecalho([this](const TContextoPagina&) {
        const QString tipo = m_declarante.TextoTipo();
        qreal y = 42;
        // The optional lines close up: each takes the next free place from 42 down. With both, the
        // type is at 42 and the event at 56; with the event alone, it moves up to 42.
        const qreal yTipo = y;
        if (!tipo.isEmpty())
            y += 14;
        const qreal yEvento = y;
        if (!m_declarante.evento.isEmpty())
            y += 14;
        // The minimum of 52 keeps room for the logo, which is 48 high, when both optional lines
        // are absent. The height is then 58; it is 62 with one line and 42 + 14 + 14 + 6 = 76 with
        // both.
        TBanda b(std::max<qreal>(y, 52) + 6);
        b.Texto(QRectF(0, 0, 500, 24), QStringLiteral("Resumo da declaração"), Fonte(14, true))
            .Imagem(QRectF(m_largura - 52, 0, 48, 48), m_logo)
            .Texto(QRectF(0, 28, 400, 14), QStringLiteral("Ano-calendário: ") + m_declarante.anoCalendario,
                   Fonte(9, true));
        if (!tipo.isEmpty())
            b.Texto(QRectF(0, yTipo, 400, 14), tipo, Fonte(9, true));
        // The event's box ends 60 units before the right edge because the logo begins at 52 from
        // it and reaches down to 48, below the top of this line.
        if (!m_declarante.evento.isEmpty())
            b.Texto(QRectF(0, yEvento, m_largura - 60, 14), m_declarante.evento, Fonte(9, true));
        return b;
    });
    c.SetRodape([this](const TContextoPagina& contexto) {
        TBanda banda = TExecutorRelatorio::Rodape(m_declarante.Rodape(), contexto, m_largura);
        banda.Texto(QRectF(2 * m_largura / 3 - 40, 4, m_largura / 6, 14),
                    QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                    Fonte(7));
        return banda;
    });
}

// The declarant; a name over 80 characters goes on in a second line.
TBanda TGeradorResumoDeclaracao::bandaDeclarante() const {
    const qreal w = m_largura;
    const bool pessoa = m_declarante.pessoaFisica;
    TBanda b;
    // The cut falls at the 80th character, even inside a word: a name of 100 characters prints 80
    // and then 20, while one of exactly 80 stays on a single line. The second line takes all that
    // is left and adds 14 to the frame. The height is known in advance here, so the frame can be
    // drawn first.
    const bool longo = m_declarante.nome.size() > 80;
    const qreal altura = longo ? 36 : 22;
    b.Retangulo(QRectF(0, 0, w, altura), kMoldura)
        .Texto(QRectF(6, 4, 110, 14), pessoa ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"), Fonte(8))
        .Texto(QRectF(40, 4, 130, 14), m_declarante.niFormatado, Fonte(8, true))
        .Texto(QRectF(180, 4, 110, 14),
               pessoa ? QStringLiteral("Nome:") : QStringLiteral("Nome empresarial:"), Fonte(8))
        .Texto(QRectF(280, 4, w - 284, 14), m_declarante.nome.left(80), Fonte(8, true));
    if (longo)
        b.Texto(QRectF(280, 18, w - 284, 14), m_declarante.nome.mid(80), Fonte(8, true));
    return b;
}

// The quantities: annexes and their beneficiaries.
TBanda TGeradorResumoDeclaracao::bandaQuantidades() const {
    const TDadosResumoDeclaracao& d = m_dados;
    const qreal w = m_largura;
    const bool pessoa = m_declarante.pessoaFisica;
    TBanda b;
    // The quantity column runs from 400 to 540, where the beneficiary column begins and takes the
    // rest of the width. The headings and the rows below share these four values, so their centres
    // agree.
    const qreal xq = 400, xb = 540, lq = 140, lb = w - 540;
    b.Texto(QRectF(xq, 4, lq, kLinhaResumo), QStringLiteral("Quantidades"), Fonte(8, true), Qt::AlignCenter)
        .Texto(QRectF(xb, 4, lb, kLinhaResumo), QStringLiteral("Beneficiários/código"), Fonte(8, true),
               Qt::AlignCenter);
    qreal y = 4 + kLinhaResumo;
    // Writes one row at y and moves y down, so the order of the calls below is the order on paper.
    // An empty text leaves its cell blank, whereas a count of zero still prints "0".
    const auto linha = [&](const QString& rotulo, const QString& qtd, const QString& benef,
                           bool titulo = false) {
        b.Texto(QRectF(6, y, xq - 10, kLinhaResumo), rotulo, Fonte(8, titulo));
        if (!qtd.isEmpty())
            b.Texto(QRectF(xq, y, lq, kLinhaResumo), qtd, Fonte(8), Qt::AlignCenter);
        if (!benef.isEmpty())
            b.Texto(QRectF(xb, y, lb, kLinhaResumo), benef, Fonte(8), Qt::AlignCenter);
        y += kLinhaResumo;
    };
    const QString rra = QStringLiteral("Rendimentos recebidos acumuladamente");
    linha(QStringLiteral("Declarante"), {}, {}, true);
    linha(QStringLiteral("Beneficiários"), {}, inteiro(d.beneficiariosProprios));
    linha(rra, {}, inteiro(d.rraDeclarante));
    // Funds and courts are left out for a person. The five rows that remain end at 18 + 5 x 14 =
    // 88; a company has eleven, ending at 172.
    if (!pessoa) {
        linha(QStringLiteral("Fundos ou clubes de investimento"), inteiro(d.fundos),
              inteiro(d.beneficiariosFundos));
        linha(QStringLiteral("Justiça"), {}, {}, true);
        const QString justicas[] = {QStringLiteral("Federal"), QStringLiteral("Trabalho"),
                                    QStringLiteral("Estadual/Distrito Federal")};
        // Entry 0 is the federal court, 1 the labour court and 2 the state court. bandaProcesso
        // keeps the same order but counts its types from 1.
        for (std::size_t k = 0; k < 3; ++k)
            linha(justicas[k], inteiro(d.processos[k]), inteiro(d.beneficiariosProcessos[k]));
        linha(rra, {}, inteiro(d.rraJustica));
    }
    linha(QStringLiteral("Pagamento a residentes ou domiciliados no exterior"), inteiro(d.pagamentosExterior),
          inteiro(d.beneficiariosExterior));
    // Holders and dependants are added into one figure: 30 and 45 print as "75
    // (titulares/dependentes)".
    linha(QStringLiteral("Plano privado de assistência a saúde"), inteiro(d.operadoras),
          inteiro(d.titulares + d.dependentes) + QStringLiteral(" (titulares/dependentes)"));
    // Drawn last, since the height depends on how many rows were written.
    b.Retangulo(QRectF(0, 0, w, y + 4), kMoldura);
    return b;
}

// Codes: a fixed memo of 180 x 18 mm; what does not fit is not printed.
TBanda TGeradorResumoDeclaracao::bandaCodigos() const {
    const qreal w = m_largura;
    TBanda b;
    // The memo is measured in millimetres and has a fixed size, so the frame below keeps the same
    // height however many codes there are.
    const qreal largura = TConfiguracaoPagina::MmParaUnidades(180),
                altura = TConfiguracaoPagina::MmParaUnidades(18);
    b.Texto(QRectF(6, 4, 300, kLinhaResumo), QStringLiteral("Códigos de receita"), Fonte(8, true))
        .Texto(QRectF(6, 4 + kLinhaResumo, largura, altura), TextoCodigos(m_dados.codigos), Fonte(8),
               Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa)
        .Retangulo(QRectF(0, 0, w, 8 + kLinhaResumo + altura), kMoldura);
    return b;
}

// The declarant's own totals.
TBanda TGeradorResumoDeclaracao::bandaValores() const {
    const TDadosResumoDeclaracao& d = m_dados;
    const qreal w = m_largura;
    TBanda b;
    b.Texto(QRectF(6, 4, 300, kLinhaResumo), QStringLiteral("Valores pagos"), Fonte(8, true));
    const qreal topo = 4 + kLinhaResumo + 2;
    // The three columns start level and may differ in length, so the largest bottom is carried
    // along for the frame. Here they hold 10, 8 and 10 rows from 20, ending at 160, 132 and 160,
    // and the frame closes at 164.
    qreal fundo = coluna(b,
                         {{QStringLiteral("Rendimentos"), {}, true},
                          {QStringLiteral("Tributáveis"), Valor(d.rendimento)},
                          {QStringLiteral("Previdência oficial"), Valor(d.po)},
                          {QStringLiteral("Prev. privada/Fapi"), Valor(d.pp)},
                          {QStringLiteral("Dependentes"), Valor(d.dp)},
                          {QStringLiteral("Pensão alimentícia"), Valor(d.pa)},
                          {QStringLiteral("Imposto retido"), Valor(d.retido)},
                          {QStringLiteral("Compensação judicial"), {}, true},
                          {QStringLiteral("Ano-calendário"), Valor(d.anoAtual)},
                          {QStringLiteral("Anos anteriores"), Valor(d.anoAnterior)}},
                         kColuna1, topo);
    fundo = std::max(fundo, coluna(b, exigSuspensa(d), kColuna2, topo));
    std::vector<LinhaResumo> isentos{{QStringLiteral("Rendimentos isentos"), {}, true},
                                     {QStringLiteral("Parc. isenção aposent. 65 anos"), Valor(d.rip65)},
                                     {QStringLiteral("Bolsa médico-residente"), Valor(d.bolsa)},
                                     {QStringLiteral("Diárias e ajuda custo"), Valor(d.dac)},
                                     {QStringLiteral("Indenização contr. trab. PDV"), Valor(d.pdv)},
                                     {QStringLiteral("Abono pecuniário"), Valor(d.ap)},
                                     {QStringLiteral("Lucros/divid. pg partir 1996"), Valor(d.lucro)},
                                     {QStringLiteral("Valores pagos a titular ou sócio"), Valor(d.titular)},
                                     {QStringLiteral("Pensão aposent. moléstia grave"), Valor(d.molestia)}};
    // Added before "Outros" so that this one stays last. The extra row makes the third column the
    // longest, 11 rows down to 174, and the frame grows to 178.
    if (m_declarante.copa)
        isentos.push_back({QStringLiteral("Voluntários da copa"), Valor(d.copa)});
    isentos.push_back({QStringLiteral("Outros"), Valor(d.outros)});
    fundo = std::max(fundo, coluna(b, isentos, coluna3(w), topo));
    b.Retangulo(QRectF(0, 0, w, fundo + 4), kMoldura);
    return b;
}

// Funds: one row for a company, zeros when it has none.
TBanda TGeradorResumoDeclaracao::bandaFundos() const {
    const qreal w = m_largura;
    const auto& f = m_dados.totaisFundos;
    TBanda b;
    b.Linha(QLineF(0, 0, w, 0), kMoldura)
        .Texto(QRectF(6, 4, 200, kLinhaResumo), QStringLiteral("Fundo ou clube de investimento:"),
               Fonte(8, true))
        .Texto(QRectF(206, 4, 60, kLinhaResumo), inteiro(f.quantidade), Fonte(8))
        .Texto(QRectF(300, 4, 160, kLinhaResumo), QStringLiteral("Quantidade de beneficiários:"),
               Fonte(8, true))
        .Texto(QRectF(460, 4, 60, kLinhaResumo), inteiro(f.beneficiarios), Fonte(8));
    const qreal topo = 6 + kLinhaResumo;
    // These columns hold 3, 4 and 3 rows from 20, so the middle one sets the height: 20 + 4 x 14 =
    // 76, and the frame closes at 80.
    qreal fundo = coluna(b,
                         {{QStringLiteral("Rendimentos"), {}, true},
                          {QStringLiteral("Tributáveis"), Valor(f.rendimento)},
                          {QStringLiteral("Imposto retido"), Valor(f.retido)}},
                         kColuna1, topo);
    fundo = std::max(fundo, coluna(b,
                                   {{QStringLiteral("Tribut. com exig. suspensa"), {}, true},
                                    {QStringLiteral("Rendimentos"), Valor(f.esTributavel)},
                                    {QStringLiteral("IRRF"), Valor(f.esRetido)},
                                    {QStringLiteral("Depósito judicial"), Valor(f.esDeposito)}},
                                   kColuna2, topo));
    fundo = std::max(fundo, coluna(b,
                                   {{QStringLiteral("Compensação judicial"), {}, true},
                                    {QStringLiteral("Ano-calendário"), Valor(f.anoAtual)},
                                    {QStringLiteral("Anos anteriores"), Valor(f.anoAnterior)}},
                                   coluna3(w), topo));
    b.Retangulo(QRectF(0, 0, w, fundo + 4), kMoldura);
    return b;
}

// The row of one court kind with processes.
TBanda TGeradorResumoDeclaracao::bandaProcesso(const TDadosResumoDeclaracao::Processo& p) const {
    const qreal w = m_largura;
    // The empty first entry lets the types 1 to 3 index the table directly. The range test below
    // leaves the title blank for any other type instead of reading outside the table, and the
    // amounts are still printed.
    static const QString titulos[] = {QString(), QStringLiteral("Justiça Federal"),
                                      QStringLiteral("Justiça do Trabalho"),
                                      QStringLiteral("Justiça Estadual e do Distrito Federal")};
    TBanda b;
    b.Texto(QRectF(6, 4, 230, kLinhaResumo), p.tipo >= 1 && p.tipo <= 3 ? titulos[p.tipo] : QString(),
            Fonte(8, true))
        .Texto(QRectF(240, 4, 140, kLinhaResumo), QStringLiteral("Quantidade de processos:"), Fonte(8, true))
        .Texto(QRectF(380, 4, 60, kLinhaResumo), inteiro(p.processos), Fonte(8))
        .Texto(QRectF(474, 4, 160, kLinhaResumo), QStringLiteral("Quantidade de beneficiários:"),
               Fonte(8, true))
        .Texto(QRectF(634, 4, w - 634, kLinhaResumo), inteiro(p.beneficiarios), Fonte(8));
    const qreal topo = 6 + kLinhaResumo;
    qreal fundo = coluna(b,
                         {{QStringLiteral("Rendimentos"), {}, true},
                          {QStringLiteral("Tributáveis"), Valor(p.rendimento)},
                          {QStringLiteral("Previdência oficial"), Valor(p.po)},
                          {QStringLiteral("Prev. privada/Fapi"), Valor(p.pp)},
                          {QStringLiteral("Dependentes"), Valor(p.dp)},
                          {QStringLiteral("Pensão alimentícia"), Valor(p.pa)},
                          {QStringLiteral("Imposto retido"), Valor(p.retido)},
                          {QStringLiteral("Pensão ap. mol. grave"), Valor(p.molestia)}},
                         kColuna1, topo);
    // The first two columns have 8 rows each and the third has 3, so the bottom is 20 + 8 x 14 =
    // 132. A row added to either of the first two moves the frame by itself.
    fundo = std::max(fundo, coluna(b, exigSuspensa(p), kColuna2, topo));
    fundo = std::max(fundo, coluna(b,
                                   {{QStringLiteral("Compensação judicial"), {}, true},
                                    {QStringLiteral("Ano-calendário"), Valor(p.anoAtual)},
                                    {QStringLiteral("Anos anteriores"), Valor(p.anoAnterior)}},
                                   coluna3(w), topo));
    b.Linha(QLineF(0, 0, w, 0), kMoldura).Retangulo(QRectF(0, 0, w, fundo + 4), kMoldura);
    return b;
}

// The RRA of one kind.
std::vector<TBanda> TGeradorResumoDeclaracao::registroRra(const TDadosResumoDeclaracao::Rra& rra) const {
    const qreal w = m_largura;
    // The title is a band apart from the amounts; both are returned as one record so that
    // ProduzRegistro hands them over as a group. Type "1" is the declarant, and any other value
    // gets the court's title.
    TBanda titulo;
    titulo.Retangulo(QRectF(0, 0, w, 20), kMoldura)
        .Texto(QRectF(6, 3, w - 12, kLinhaResumo),
               rra.tipo == u"1" ? QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Declarante")
                                : QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Justiça"),
               Fonte(8, true));
    TBanda valores;
    // The list has no title row, because the band above carries it, and so it starts at 2. Counts
    // and months share the right-aligned column of the amounts: 8 rows end at 114, with the frame
    // at 118.
    const qreal fundo = coluna(valores,
                               {{QStringLiteral("Beneficiários"), inteiro(rra.quantidade)},
                                {QStringLiteral("Rentimento tributável"), Valor(rra.rendimento)},
                                {QStringLiteral("Rentimento isento"), Valor(rra.molestia)},
                                {QStringLiteral("Previdência oficial"), Valor(rra.deducaoPo)},
                                {QStringLiteral("Pensão alimentícia"), Valor(rra.deducaoPa)},
                                {QStringLiteral("Imposto retido"), Valor(rra.retido)},
                                {QStringLiteral("Despesa com ação judicial"), Valor(rra.custas)},
                                {QStringLiteral("Quantidade de meses"), relatorio::Meses(rra.meses)}},
                               6, 200, 140, 2);
    valores.Retangulo(QRectF(0, 0, w, fundo + 4), kMoldura);
    return {titulo, valores};
}

// Payments abroad to one kind of beneficiary, the first under their header.
std::vector<TBanda> TGeradorResumoDeclaracao::registroRemessa(const TDadosResumoDeclaracao::Remessa& rem,
                                                              bool cabecalho) const {
    const qreal w = m_largura;
    std::vector<TBanda> bandas;
    // The header joins the record of the first row instead of forming one of its own, so the two
    // are handed over together and the header is not left alone at the foot of a page.
    if (cabecalho) {
        TBanda cab;
        cab.Retangulo(QRectF(0, 0, w, 36), kMoldura)
            .Texto(QRectF(6, 3, w - 12, kLinhaResumo),
                   QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
                   Fonte(8, true))
            .Texto(QRectF(6, 19, 200, kLinhaResumo), QStringLiteral("Beneficiário"), Fonte(8, true))
            .Texto(QRectF(220, 19, 120, kLinhaResumo), QStringLiteral("Quantidade"), Fonte(8, true),
                   Qt::AlignCenter)
            .Texto(QRectF(360, 19, 150, kLinhaResumo), QStringLiteral("Valor pago"), Fonte(8, true),
                   Qt::AlignRight | Qt::AlignVCenter)
            .Texto(QRectF(520, 19, w - 526, kLinhaResumo), QStringLiteral("IRRF"), Fonte(8, true),
                   Qt::AlignRight | Qt::AlignVCenter);
        bandas.push_back(cab);
    }
    // The boxes repeat the left edges and widths of the header's, so both sets must change
    // together. A beneficiary type other than "1" or "2" leaves the name blank but still prints
    // its count and amounts.
    TBanda linha(kLinhaResumo + 2);
    linha
        .Texto(QRectF(6, 1, 200, kLinhaResumo),
               rem.tipoBeneficiario == u"1"   ? QStringLiteral("Pessoa Física")
               : rem.tipoBeneficiario == u"2" ? QStringLiteral("Pessoa Jurídica")
                                              : QString(),
               Fonte(8))
        .Texto(QRectF(220, 1, 120, kLinhaResumo), inteiro(rem.quantidade), Fonte(8), Qt::AlignCenter)
        .Texto(QRectF(360, 1, 150, kLinhaResumo), Valor(rem.valor), Fonte(8),
               Qt::AlignRight | Qt::AlignVCenter)
        .Texto(QRectF(520, 1, w - 526, kLinhaResumo), Valor(rem.irrf), Fonte(8),
               Qt::AlignRight | Qt::AlignVCenter);
    bandas.push_back(linha);
    return bandas;
}

// Health plans: always their one row.
std::vector<TBanda> TGeradorResumoDeclaracao::registroPlanosSaude() const {
    const TDadosResumoDeclaracao& d = m_dados;
    const qreal w = m_largura;
    TBanda cab;
    cab.Retangulo(QRectF(0, 0, w, 20), kMoldura)
        .Texto(QRectF(6, 3, w - 12, kLinhaResumo),
               QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"), Fonte(8, true));
    TBanda b;
    // Captions get 260 units here against 200 in registroRra, because they are longer; the amounts
    // keep the width of 140.
    const qreal fundo =
        coluna(b,
               {{QStringLiteral("Quantidade de operadoras:"), agrupado(d.operadoras)},
                {QStringLiteral("Quantidade de titulares:"), agrupado(d.titulares)},
                {QStringLiteral("Valor pago no ano referente aos titulares:"), Valor(d.valorTitulares)},
                {QStringLiteral("Quantidade de dependentes:"), agrupado(d.dependentes)},
                {QStringLiteral("Valor pago no ano referente aos dependentes:"), Valor(d.valorDependentes)}},
               6, 260, 140, 2);
    b.Retangulo(QRectF(0, 0, w, fundo + 4), kMoldura);
    return {cab, b};
}

// Each inner list is one record, and the order here is the printed order. The declarant, the
// quantities, the codes, the amounts and the health plans do not depend on a condition, so there
// are at least 5 records, or 6 for a company with its funds block. Court, RRA and remittance
// totals add one record per entry, and none when their lists are empty.
std::vector<std::vector<TBanda>> TGeradorResumoDeclaracao::registros() const {
    const TDadosResumoDeclaracao& d = m_dados;
    std::vector<std::vector<TBanda>> r;
    r.push_back({bandaDeclarante()});
    r.push_back({bandaQuantidades()});
    r.push_back({bandaCodigos()});
    r.push_back({bandaValores()});
    if (!m_declarante.pessoaFisica)
        r.push_back({bandaFundos()});
    for (const auto& p : d.totaisProcessos)
        r.push_back({bandaProcesso(p)});
    for (const auto& rra : d.totaisRra)
        r.push_back(registroRra(rra));
    for (std::size_t k = 0; k < d.totaisRemessa.size(); ++k)
        r.push_back(registroRemessa(d.totaisRemessa[k], k == 0));
    r.push_back(registroPlanosSaude());
    return r;
}

bool TGeradorResumoDeclaracao::ProduzRegistro(TConstrutorRelatorio& c) {
    // Built at the first call and not in the constructor, because the blocks need the width that
    // Prepara stores. The flag keeps later calls from building them again.
    if (!m_montado) {
        m_registros = registros();
        m_montado = true;
    }
    if (m_proximo >= m_registros.size())
        return false;
    const auto& bandas = m_registros[m_proximo++];
    // The gap goes in as a band of its own before every record, the first one included, and is not
    // part of the group kept together.
    TBanda espaco(6);
    c.Adiciona(espaco);
    c.MantemJuntas(bandas);
    return true;
}

int TGeradorResumoDeclaracao::Progresso() const {
    // The list is empty until the first record is asked for, so progress is 0 till then and there
    // is no division by zero. Afterwards 2 of 6 records give 33, rounded down.
    return m_registros.empty() ? 0 : int(m_proximo * 100 / m_registros.size());
}

void ImprimeResumoDeclaracao(TZorv& zorv, TColecaoZorv& colecao, bool visualizar) {
    // The lambda captures nothing and works on the copy it is handed, so the declarant's data come
    // from that copy. The totals are read at the moment the generator is built; it keeps both as
    // its own, and producing the pages reads nothing more.
    TExecutorRelatorio::Executa(TGeradorResumoDeclaracao::NomeInstancia(), &zorv, &colecao, visualizar,
                                [](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
                                    return std::make_unique<TGeradorResumoDeclaracao>(
                                        TDeclaranteRelatorio::De(copia->Zorv()),
                                        TLeituraResumoDeclaracao::Le());
                                });
}

} // namespace zorv
