/*
 * Lays out the delivery receipt of a declaration, adds a fine notice and a summons when the
 * receipt data asks for them, and runs the printing of a list of declarations. ImprimeRecibo
 * passes one file at a time to imprimeUm, which checks the declaration, reads its receipt and
 * either shows a message or builds and prints a TRelatorioRecibo. The page bodies and the header
 * and footer closures meet through the page data: each body sets the kind of its page and the
 * closures draw accordingly. Paginas composes everything twice, because the footer prints a total
 * known only after layout.
 */
#include "reports/TRelatorioRecibo.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "model/TErro.h"
#include "model/TNumeroRecibo.h"
#include "model/Util.h"
#include "model/UtilAmbiente.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "reports/IImpressoras.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/PlovPreto.h"
#include "submission/TNumeroIntimacao.h"
#include "submission/TNumeroNotificacao.h"
#include "reports/DeclaranteRelatorio.h"
#include "submission/TextosNotificacao.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// What a page is, kept as its data: the header and footer follow it.
enum Pagina : int { Extrato = 0, ExtratoFundos = 1, Observacao = 2, Aviso = 3 };

// Row pitch of the receipt; the drawing helpers advance y by it, or by slightly more for titles
// and memos.
constexpr qreal kLinhaRecibo = 14;

// A caption and its value on one line; amounts with "R$" before them.
void linhaValor(TBanda& b, qreal& y, qreal x, const QString& rotulo, const QString& valor, bool moeda) {
    b.Texto(QRectF(x, y, 300, kLinhaRecibo), rotulo, relatorio::Fonte(8));
    if (moeda)
        b.Texto(QRectF(x + 300, y, 20, kLinhaRecibo), QStringLiteral("R$"), relatorio::Fonte(8));
    // The value keeps its place whether or not "R$" was drawn, so counts and amounts both end at x
    // + 430.
    b.Texto(QRectF(x + 320, y, 110, kLinhaRecibo), valor, relatorio::Fonte(8),
            Qt::AlignRight | Qt::AlignVCenter);
    // y belongs to the caller and is left at the next free row; titulo and memo work the same way,
    // so calls can simply follow one another.
    y += kLinhaRecibo;
}

void titulo(TBanda& b, qreal& y, qreal x, const QString& texto, qreal largura) {
    b.Texto(QRectF(x, y, largura, kLinhaRecibo + 2), texto, relatorio::Fonte(8.5, true));
    y += kLinhaRecibo + 2;
}

// A labelled box: the caption small at its top, the value under it.
void caixa(TBanda& b, const QRectF& r, const QString& rotulo, const QString& valor, bool negrito = false) {
    // Draws inside the given rectangle and moves no cursor, which lets callers set boxes side by
    // side and then advance y once for the whole row.
    b.Retangulo(r, QPen(cor_relatorio::Tinta, 1));
    b.Texto(QRectF(r.left() + 3, r.top() + 1, r.width() - 6, 12), rotulo, relatorio::Fonte(6));
    b.Texto(QRectF(r.left() + 3, r.top() + 13, r.width() - 6, r.height() - 14), valor,
            relatorio::Fonte(8, negrito));
}

// A memo: its lines one under the other, wrapped within the width.
void memo(TBanda& b, qreal& y, qreal x, qreal largura, const QStringList& linhas, qreal pontos = 8) {
    // Wrapped lines have no height known beforehand, so each is first laid out in a throwaway band
    // and measured, then drawn at y. Width and font size must be the same in both steps, or the
    // next line would overlap this one or leave a gap.
    for (const QString& l : linhas) {
        TBanda medida;
        // An empty line is measured as a single blank so that it still takes up a row and
        // separates paragraphs.
        medida.Texto(QRectF(0, 0, largura, kLinhaRecibo), l.isEmpty() ? QStringLiteral(" ") : l,
                     relatorio::Fonte(pontos), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
        const qreal altura = std::max<qreal>(medida.Altura(), kLinhaRecibo);
        b.Texto(QRectF(x, y, largura, altura), l, relatorio::Fonte(pontos), Qt::AlignJustify | Qt::AlignTop,
                TBanda::Ajuste::QuebraCresce);
        y += altura + 2;
    }
}

// Shifts a year held as text: "2012" with 1 gives "2013", with -1 "2011". An empty or non-numeric
// year gives an empty string, so the page shows a blank instead of a made-up year.
QString anoMais(const QString& ano, int n) {
    return !ano.isEmpty() && SoDigitos(ano) ? QString::number(ano.toInt() + n) : QString();
}

// The notices' row of six boxes (year, place, delivery, receipt, number).
void linhaDeCaixas(TBanda& b, qreal y, qreal w, const std::pair<QString, QString> (&caixas)[6]) {
    // Shares of the page width, adding up to 1, so the six boxes fill the row exactly. Their order
    // is tied to the order of the pairs that the callers pass, and the array parameter makes the
    // compiler insist on six.
    const qreal larguras[] = {0.08, 0.1, 0.16, 0.2, 0.2, 0.26};
    qreal x = 0;
    for (int i = 0; i < 6; ++i) {
        caixa(b, QRectF(x, y, w * larguras[i], 30), caixas[i].first, caixas[i].second);
        x += w * larguras[i];
    }
}

} // namespace

TRelatorioRecibo::TRelatorioRecibo(const TExtratoDeclaracao& declaracao, const TDadosRecibo& recibo,
                                   const TConfiguracaoPagina& pagina)
    : m_decl(declaracao), m_rec(recibo), m_pagina(pagina) {
    // This title also begins the document name that imprime builds from the configuration of the
    // first page.
    m_pagina.titulo = QStringLiteral("Recibo de Entrega Zorv");
}

// The mask is taken off a local copy, so m_decl.recibo stays formatted for the pages that print
// it.
QString TRelatorioRecibo::ReciboSemMascara() const {
    QString r = m_decl.recibo;
    return TNumeroRecibo::RetiraMascaraRecibo(r);
}

// Derived from the bare receipt number and the unformatted NI, as is NumeroIntimacao; nothing is
// stored, so the same receipt and declarant go into the calculation each time.
QString TRelatorioRecibo::NumeroNotificacao() const {
    return TNumeroNotificacao::Numero(ReciboSemMascara(), m_decl.ni);
}

QString TRelatorioRecibo::NumeroIntimacao() const {
    return TNumeroIntimacao::Numero(ReciboSemMascara(), m_decl.ni);
}

// Type 8 has no deadline to show. notificacao clears the caption for the same type, which leaves
// that row of its table blank on both sides.
QString TRelatorioRecibo::PrazoFinal() const {
    return m_rec.tipo == u'8' ? QString() : m_rec.prazoEntrega;
}

// Pads day, month and time to two digits and puts meio between date and time: with " às " a result
// looks like "05/03/2013 às 09:07:02". The receipt pages pass " às " and the notices pass " - ".
QString TRelatorioRecibo::dataHora(const QString& meio) const {
    const auto d2 = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return d2(m_rec.dia) + u'/' + d2(m_rec.mes) + u'/' + QString::number(m_rec.ano) + meio + d2(m_rec.hora) +
           u':' + d2(m_rec.minuto) + u':' + d2(m_rec.segundo);
}

// The exercise of the notice: the reference year of an ordinary declaration,
// the calendar year of a special situation.
QString TRelatorioRecibo::exercicioNotificacao() const {
    // Without a numeric calendar year the box stays blank, even if a reference year is present.
    if (m_decl.anoCalendario.isEmpty() || !SoDigitos(m_decl.anoCalendario))
        return {};
    return m_decl.Ordinaria() ? m_decl.anoReferencia : m_decl.anoCalendario;
}

QStringList TRelatorioRecibo::Fatos() const {
    if (!m_rec.notificacao)
        return {};
    // Paragraph names for each notice type, in print order. Types 1 and 5, 2 and 6, and 3 and 7
    // share their texts, and 3 and 7 also borrow the last two paragraphs of type 2. A type that is
    // not in the table yields an empty list and so no paragraphs.
    static const QHash<QChar, QList<const char*>> porTipo = {
        {u'1', {"A1", "B1", "C1", "D1"}},       {u'5', {"A1", "B1", "C1", "D1"}},
        {u'2', {"A2", "B2", "C2", "D2"}},       {u'6', {"A2", "B2", "C2", "D2"}},
        {u'3', {"A3", "B3", "C2", "D2"}},       {u'7', {"A3", "B3", "C2", "D2"}},
        {u'8', {"A8", "E8", "B8", "C8", "D8"}},
    };
    QStringList out;
    for (const char* nome : porTipo.value(m_rec.tipo))
        out.append(ParagrafoNotificacao(nome, m_rec.multa, m_decl.anoCalendario));
    return out;
}

// Returns an empty list when nothing is pending, which observacao takes as the sign to leave out
// the whole section.
QStringList TRelatorioRecibo::MemoPendencias() const {
    if (!m_rec.TemPendencias())
        return {};
    struct Grupo {
        int indice;
        const char16_t* um;
        const char16_t* varios;
    };
    // The order here is the print order; indice says which list of years in m_rec.pendencias
    // belongs to the group, so the rows can be rearranged without touching the data.
    static const Grupo grupos[] = {
        {2, u"      - declaração rejeitada para o ano-calendário: ",
         u"      - declaração rejeitada para os anos-calendário: "},
        {0, u"      - incidência no batimento Zorv x Plov no ano-calendário: ",
         u"      - incidência no batimento Zorv x Plov nos anos-calendário: "},
        {1, u"      - incidência no batimento DVORT x Zorv no ano-calendário: ",
         u"      - incidência no batimento DVORT x Zorv nos anos-calendário: "},
    };
    QStringList out;
    for (const Grupo& g : grupos) {
        const QStringList& anos = m_rec.pendencias.value(g.indice);
        if (anos.isEmpty())
            continue;
        // One year takes the singular wording, several take the plural with the years joined: 2011
        // and 2012 end as "2011, 2012;". The empty string after it becomes a blank line in memo.
        out << QString::fromUtf16(anos.size() == 1 ? g.um : g.varios) + anos.join(QStringLiteral(", ")) + u';'
            << QString();
    }
    out << QString()
        << QStringLiteral("      Para regularizar as pendências acima indicadas consulte o extrato do "
                          "processamento na página da QXA na")
        << QStringLiteral("internet.");
    return out;
}

// Compares the declaration's year with the one before it, so for 2012 the text speaks of 2012
// against 2011. Each entry is one paragraph for memo to wrap, and the empty ones are spacing.
QStringList TRelatorioRecibo::MemoIntimacao() const {
    const QString ano = m_decl.anoCalendario, anterior = anoMais(m_decl.anoCalendario, -1);
    return {
        QStringLiteral("A  Zorv  apresentada referente ao ano-calendário de ") + ano +
            QStringLiteral(
                "  contém  uma  diferença   significativa  na   quantidade de beneficiários informados "
                "em relação à Zorv apresentada relativa ao ano-calendário de ") +
            anterior + u'.',
        QStringLiteral(
            "Fica o contribuinte intimado a justificar as diferenças apontadas na presente Intimação, "
            "e, sendo o caso,  apresentar Zorv Retificadora."),
        QStringLiteral("Caso sejam verificadas outras divergências entre  as  informações corretas e as "
                       "constantes da Zorv original apresentada para o período, deve ser apresentada  "
                       "declaração  retificadora  no prazo abaixo estabelecido."),
        QString(),
        QStringLiteral("Base Legal: "),
        QStringLiteral("Art. 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, com a "
                       "redação dada pelo art. 113 da Lei nº 11.196, de 21 de novembro de 2005."),
        QStringLiteral(
            "Art. 7º, caput, da Lei nº 10.426, de 24 de abril de 2002, com redação dada pela Lei nº "
            "11.051, de 29 de dezembro de 2004."),
        QStringLiteral(
            "Art. 4º, inciso II, § 3º, art. 6º, inciso II, da Portaria  KZV nº 259, de 13 de março de "
            "2006."),
        QStringLiteral("Art. 2º, § 1º da Instrução Normativa KZV nº 197, de 10 de setembro de 2002."),
        QString(),
        QStringLiteral("Para justificar, acesse o endereço:"),
        EnderecoSitioInternet() + QStringLiteral(" - Serviços/Extratos - Processamento Declarações/Zorv."),
        QString(),
    };
}

// Seventeen values recognised by position alone, which is why fields without content hold a blank
// instead of being left out: dropping one would shift all the values after it. imprimeUm passes
// the list to PlovPreto.
QStringList TRelatorioRecibo::ValoresPlov() const {
    const bool tipo8 = m_rec.tipo == u'8';
    QString nota =
        QStringLiteral("Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real.");
    if (tipo8)
        nota += u' ';
    return {m_decl.nome,
            QStringLiteral(" "),
            m_rec.vencimento,
            m_decl.niFormatado,
            m_rec.codigoReceita,
            QStringLiteral(" "),
            m_rec.dataNotificacao,
            m_rec.multaReduzida,
            QStringLiteral("0,00"),
            QStringLiteral("0,00"),
            m_rec.multaReduzida,
            QStringLiteral("Zorv 2013"),
            nota,
            m_rec.dataNotificacao,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("1")};
}

// Draws the identification of the declaration from y downwards and leaves y below it. It serves
// two callers: the header closure in Prepara, and observacao, which draws it as part of its body.
void TRelatorioRecibo::cabecalho(TBanda& b, qreal& y, bool continuacao) const {
    const qreal w = m_pagina.AreaUtil().width();
    const bool pj = m_decl.tipoPessoa == u'J';
    b.Texto(QRectF(0, y, w * 0.6, 14), QStringLiteral("MINISTÉRIO DA VANTELO"), relatorio::Fonte(8, true));
    b.Texto(QRectF(w * 0.6, y, w * 0.4, 14),
            m_decl.exercicio.isEmpty() ? QString() : QStringLiteral("Exercício: ") + m_decl.exercicio,
            relatorio::Fonte(8, true), Qt::AlignRight | Qt::AlignVCenter);
    y += 14;
    b.Texto(QRectF(0, y, w * 0.6, 14), QStringLiteral("SECRETARIA DA ORVALESA DO BRASIL"),
            relatorio::Fonte(8, true));
    b.Texto(QRectF(w * 0.6, y, w * 0.4, 14), QStringLiteral("Ano-Calendário: ") + m_decl.anoCalendario,
            relatorio::Fonte(8, true), Qt::AlignRight | Qt::AlignVCenter);
    y += 14;
    b.Texto(QRectF(0, y, w * 0.75, 14),
            QStringLiteral("DECLARAÇÃO DO IMPOSTO SOBRE A RENDA RETIDO NA FONTE - Zorv ") +
                m_decl.anoReferencia,
            relatorio::Fonte(8, true));
    b.Texto(QRectF(w * 0.6, y, w * 0.4, 14), m_decl.TextoTipo(), relatorio::Fonte(8, true),
            Qt::AlignRight | Qt::AlignVCenter);
    y += 14;
    b.Texto(QRectF(0, y, w * 0.6, 18), QStringLiteral("RECIBO DE ENTREGA"), relatorio::Fonte(11, true));
    b.Texto(QRectF(w * 0.6, y, w * 0.4, 14), m_decl.situacaoEspecial, relatorio::Fonte(8, true),
            Qt::AlignRight | Qt::AlignVCenter);
    y += 18;
    // Optional line: y moves only when there is text, so the heading has no gap without an event
    // date. The second name line below follows the same rule, and the total height varies with
    // both.
    if (!m_decl.textoDataEvento.isEmpty()) {
        b.Texto(QRectF(w * 0.6, y, w * 0.4, 14), m_decl.textoDataEvento, relatorio::Fonte(8, true),
                Qt::AlignRight | Qt::AlignVCenter);
        y += 14;
    }
    y += 4;
    b.Retangulo(QRectF(0, y, w, 16), QPen(cor_relatorio::Tinta, 1), cor_relatorio::FundoTituloRecibo);
    b.Texto(QRectF(4, y, w - 8, 16), QStringLiteral("Identificação do Declarante"),
            relatorio::Fonte(8.5, true));
    y += 20;
    b.Texto(QRectF(0, y, 110, 14), pj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"),
            relatorio::Fonte(8, true));
    b.Texto(QRectF(110, y, w - 110, 14), m_decl.niFormatado, relatorio::Fonte(8));
    y += 14;
    b.Texto(QRectF(0, y, 110, 14), pj ? QStringLiteral("Nome empresarial:") : QStringLiteral("Nome:"),
            relatorio::Fonte(8, true));
    b.Texto(QRectF(110, y, w - 110, 14), m_decl.nome1, relatorio::Fonte(8));
    y += 14;
    if (!m_decl.nome2.isEmpty()) {
        b.Texto(QRectF(110, y, w - 110, 14), m_decl.nome2, relatorio::Fonte(8));
        y += 14;
    }
    y += 2;
    b.Linha(QLineF(0, y, w, y));
    y += 3;
    // Repeats the title of the fund list on the pages it runs on to, where the original title is
    // no longer in sight.
    if (continuacao) {
        b.Texto(QRectF(0, y, w, 16),
                QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos (continuação)"),
                relatorio::Fonte(8.5, true));
        y += 16;
        b.Linha(QLineF(0, y, w, y));
        y += 3;
    }
}

void TRelatorioRecibo::Prepara(TConstrutorRelatorio& c) {
    // Gives the first page its kind before any band is added, since both closures below decide by
    // that value.
    c.SetDadosPagina(int(Extrato));
    c.SetCabecalho([this](const TContextoPagina& ctx) {
        TBanda b;
        const int tipo = ctx.dados.toInt();
        // The other kinds get an empty header: observacao draws the identification in its body,
        // and the notice and summons pages carry their own letterhead.
        if (tipo == Extrato || tipo == ExtratoFundos) {
            qreal y = 0;
            // The continuation title needs both a fund-list page and a page number above 1.
            cabecalho(b, y, tipo == ExtratoFundos && ctx.pagina > 1);
        }
        return b;
    });
    c.SetRodape([this, largura = c.Largura()](const TContextoPagina& ctx) {
        TBanda b(18);
        // Notice and summons pages keep the footer's height but show nothing in it, so they take
        // no part in the "Página: x de y" count.
        if (ctx.dados.toInt() == Aviso)
            return b;
        b.Linha(QLineF(0, 2, largura, 2));
        b.Texto(QRectF(0, 4, largura / 2, 14), m_rec.controle, relatorio::Fonte(7));
        // The total is read when the footer is drawn. During the first pass of Paginas it is not
        // yet the final count; the second pass finds the number that the first one left behind.
        b.Texto(QRectF(largura / 2, 4, largura / 2, 14),
                QStringLiteral("Página: %1 ").arg(ctx.numeroImpresso) + QStringLiteral("de ") +
                    QString::number(m_paginasRecibo),
                relatorio::Fonte(7), Qt::AlignRight | Qt::AlignVCenter);
        return b;
    });
}

// Adds the extract section by section, then the fund list if there is one, and closes with the
// person responsible and the delivery box. It sets no new page of its own, so it starts on the
// page that Prepara marked as Extrato.
void TRelatorioRecibo::extrato(TConstrutorRelatorio& c) const {
    const qreal w = c.Largura();
    // Puts several titled parts into one band, closes it with a rule and adds it. The parts are
    // given as line numbers, and that number picks the caption, the value and the decision about
    // "R$".
    const auto secao =
        [&](std::initializer_list<std::pair<const char16_t*, std::initializer_list<int>>> partes) {
            TBanda b;
            qreal y = 0;
            for (const auto& [tit, linhas] : partes) {
                titulo(b, y, 0, QString::fromUtf16(tit), w);
                for (const int n : linhas) {
                    // The index is the number printed in the caption, and the empty entry at 0
                    // makes that work. TextoLinha gets the same number, so inserting or removing a
                    // caption would pair the later captions with the wrong values.
                    static const char16_t* const rotulos[] = {
                        u"",
                        u"01. Beneficiários PF  ",
                        u"02. Beneficiários PJ  ",
                        u"03. Rendimentos tributáveis  ",
                        u"04. Previdência oficial",
                        u"05. Previdência privada/FAPI",
                        u"06. Dependentes",
                        u"07. Pensão alimentícia",
                        u"08. Imposto retido",
                        u"09. Rendimentos isentos e não tributáveis",
                        u"10. Despesas com ação judicial",
                        u"11. Ano-calendário",
                        u"12. Anos anteriores",
                        u"13. Rendimentos tributáveis  ",
                        u"14. Previdencia oficial",
                        u"15. Previdência privada/FAPI",
                        u"16. Dependentes",
                        u"17. Pensão alimentícia",
                        u"18. IRRF",
                        u"19. Depósito judicial",
                        u"20. Titulares",
                        u"21. Dependentes",
                        u"22. Valores pagos por titulares",
                        u"23. Valores pagos por dependentes",
                        u"24. Rendimentos pagos",
                        u"25. Imposto retido",
                        u"26. Beneficiários PF",
                        u"27. Beneficiários PJ",
                        u"28. Rendimentos tributáveis",
                        u"29. Imposto retido",
                        u"30. Ano-calendário",
                        u"31. Anos anteriores",
                        u"32. Rendimentos tributáveis",
                        u"33. IRRF",
                        u"34. Depósito judicial",
                    };
                    // These lines count people, so they are printed without "R$"; the rest are
                    // amounts.
                    const bool contagem = n == 1 || n == 2 || n == 20 || n == 21 || n == 26 || n == 27;
                    linhaValor(b, y, 16, QString::fromUtf16(rotulos[n]), m_decl.TextoLinha(n), !contagem);
                }
            }
            b.Linha(QLineF(0, y + 2, w, y + 2));
            c.Adiciona(b);
        };
    secao({{u"Extrato da declaração", {1, 2}}, {u"Valores", {3, 4, 5, 6, 7, 8, 9, 10}}});
    secao({{u"Compensação por Decisão Judicial", {11, 12}},
           {u"Tributação com Exigibilidade Suspensa", {13, 14, 15, 16, 17, 18, 19}}});
    secao(
        {{u"Plano Privado de Assistência à Saúde - Coletivo Empresarial", {20, 21}}, {u"Valores", {22, 23}}});
    secao({{u"Rendimentos de Residentes ou Domiciliados no Exterior", {24, 25}}});
    // The fund totals depend on ImprimeFunds's answer and the list below also on there being rows,
    // so a declaration may show the totals without a list.
    if (m_decl.ImprimeFundos()) {
        secao({{u"Fundos ou Clubes de Investimentos", {26, 27}},
               {u"Valores", {28, 29}},
               {u"Compensação por Decisão Judicial", {30, 31}},
               {u"Tributação com Exigibilidade Suspensa", {32, 33, 34}}});
        if (!m_decl.fundos.isEmpty()) {
            // Marks the pages from here on as the fund list, so that those it continues on get the
            // repeated title. The kind is set back after the last row; otherwise the data of the
            // responsible person could come under the title of the list.
            c.SetDadosPagina(int(ExtratoFundos));
            TBanda t;
            qreal y = 0;
            titulo(t, y, 0, QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos"), w);
            c.Adiciona(t);
            for (const QStringList& linha : m_decl.fundos) {
                // One band per row of the list. Column i starts at i * w / FundosPorLinha,
                // computed in floating point because w is a qreal; a row with fewer entries leaves
                // its last columns empty.
                TBanda b(kLinhaRecibo);
                for (int i = 0; i < linha.size(); ++i)
                    b.Texto(QRectF(i * w / TExtratoDeclaracao::FundosPorLinha, 0,
                                   w / TExtratoDeclaracao::FundosPorLinha, kLinhaRecibo),
                            linha.at(i), relatorio::Fonte(8));
                c.Adiciona(b);
            }
            c.SetDadosPagina(int(Extrato));
        }
    }
    // The responsible person and the delivery's signature box.
    TBanda b;
    qreal y = 4;
    titulo(b, y, 0, QStringLiteral("Dados da pessoa responsável pelo preenchimento da declaração"), w);
    b.Texto(QRectF(0, y, 50, kLinhaRecibo), QStringLiteral("Nome:"), relatorio::Fonte(8, true));
    b.Texto(QRectF(50, y, w - 50, kLinhaRecibo), m_decl.respNome, relatorio::Fonte(8));
    y += kLinhaRecibo;
    // Printed left to right in this order. Each field takes its caption width, its value width and
    // a gap of 8: CPF starts at 0, DDD at 32 + 90 + 8 = 130, Telefone at 240, Ramal at 370 and Fax
    // at 486.
    const std::pair<const char16_t*, QString> campos[] = {{u"CPF:", m_decl.respCpf},
                                                          {u"DDD:", m_decl.respDdd},
                                                          {u"Telefone:", m_decl.respFone},
                                                          {u"Ramal:", m_decl.respRamal},
                                                          {u"Fax:", m_decl.respFax}};
    qreal x = 0;
    for (const auto& [rot, val] : campos) {
        // Wrapped in a view so that == compares the characters; between two char16_t pointers it
        // would compare addresses.
        const std::u16string_view r(rot);
        const qreal lr = r == u"Telefone:" ? 52 : r == u"Ramal:" ? 38 : 32;
        const qreal lv = r == u"CPF:" ? 90 : 70;
        b.Texto(QRectF(x, y, lr, kLinhaRecibo), QString::fromUtf16(rot), relatorio::Fonte(8, true));
        b.Texto(QRectF(x + lr, y, lv, kLinhaRecibo), val, relatorio::Fonte(8));
        x += lr + lv + 8;
    }
    y += kLinhaRecibo;
    b.Texto(QRectF(0, y, 110, kLinhaRecibo), QStringLiteral("Correio eletrônico:"),
            relatorio::Fonte(8, true));
    b.Texto(QRectF(110, y, w - 110, kLinhaRecibo), m_decl.respEmail, relatorio::Fonte(8));
    y += kLinhaRecibo + 8;
    // Delivery box: three centred lines at 4, 19 and 34 below its top, the last one ending at 48
    // of the 52 units.
    b.Retangulo(QRectF(0, y, w, 52), QPen(cor_relatorio::Tinta, 1));
    b.Texto(QRectF(6, y + 4, w - 12, kLinhaRecibo),
            QStringLiteral("Declaração recebida via internet pelo agente receptor MELVOR"),
            relatorio::Fonte(8, true), Qt::AlignHCenter | Qt::AlignVCenter);
    b.Texto(QRectF(6, y + 19, w - 12, kLinhaRecibo), QStringLiteral("em ") + dataHora(QStringLiteral(" às ")),
            relatorio::Fonte(8), Qt::AlignHCenter | Qt::AlignVCenter);
    b.Texto(QRectF(6, y + 34, w - 12, kLinhaRecibo), m_rec.controle, relatorio::Fonte(8),
            Qt::AlignHCenter | Qt::AlignVCenter);
    c.Adiciona(b);
}

void TRelatorioRecibo::observacao(TConstrutorRelatorio& c) const {
    const qreal w = c.Largura();
    // The page is started first and its kind set afterwards, so that the kind applies to the new
    // page and not to the extract page just left. The notice and the summons keep the same order.
    c.NovaPagina();
    c.SetDadosPagina(int(Observacao));
    TBanda b;
    qreal y = 0;
    // Drawn here because Prepara gives this kind of page an empty header.
    cabecalho(b, y, false);
    y += 10;
    b.Texto(QRectF(0, y, w, kLinhaRecibo),
            QStringLiteral("O NÚMERO DO RECIBO desta declaração apresentada em ") +
                dataHora(QStringLiteral(" às ")) + QStringLiteral(" é:"),
            relatorio::Fonte(9));
    y += kLinhaRecibo + 8;
    // The receipt number, with its mask, in a box 260 wide centred on the page by starting 130 to
    // the left of the middle.
    b.Retangulo(QRectF(w / 2 - 130, y, 260, 34), QPen(cor_relatorio::Tinta, 1.5));
    b.Texto(QRectF(w / 2 - 130, y, 260, 34), m_decl.recibo, relatorio::Fonte(16, true), Qt::AlignCenter);
    y += 46;
    const QStringList usos = {
        QStringLiteral(
            "Este número é de uso pessoal e NÃO deve ser fornecido a terceiros. Ele é necessário para:"),
        QStringLiteral("- retificar esta declaração;"),
        QStringLiteral(
            "- realizar serviços disponíveis na página da Secretaria da Orvalesa do Brasil na internet, "
            "tais como:"),
        QStringLiteral("- Declaração Zorv - Extrado do processamento:"),
        QStringLiteral("- informação da situação do processamento;"),
        QStringLiteral("- consultar críticas informativas;"),
        QStringLiteral("- incidência no batimento Zorv x Plov;"),
        QStringLiteral("- incidência no batimento DVORT x Zorv."),
    };
    for (int i = 0; i < usos.size(); ++i) {
        // The indent depends on the position in the list: the introduction at 0, the two main uses
        // at 20, the services under them at 40. Adding or moving a text above means adjusting
        // these limits.
        const qreal recuo = i == 0 ? 0 : i <= 2 ? 20 : 40;
        b.Texto(QRectF(recuo, y, w - recuo, kLinhaRecibo), usos.at(i), relatorio::Fonte(8.5));
        y += kLinhaRecibo;
    }
    y += 8;
    b.Texto(QRectF(0, y, w, kLinhaRecibo), QStringLiteral("Atenção:"), relatorio::Fonte(8.5, true));
    y += kLinhaRecibo;
    // The result is announced for seven days after delivery, and QDate carries over the end of the
    // month: 28/02/2013 gives 07/03/2013. An invalid delivery date yields empty text.
    const QDate entrega(m_rec.ano, m_rec.mes, m_rec.dia);
    memo(b, y, 20, w - 20,
         {QStringLiteral("Esta declaração será processada posteriormente, estando sujeita à rejeição."),
          QStringLiteral("A partir de ") + entrega.addDays(7).toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral(", consulte o resultado do processamento, acessando a página da"),
          QStringLiteral("Secretaria da Orvalesa do Brasil (") + EnderecoSitioInternet() +
              QStringLiteral(")."),
          QString()},
         8.5);
    c.Adiciona(b);

    // A band of its own, added only when there is something pending, so a receipt without
    // pendencies has no empty heading.
    const QStringList pendencias = MemoPendencias();
    if (!pendencias.isEmpty()) {
        TBanda p;
        qreal py = 4;
        p.Texto(QRectF(0, py, w, kLinhaRecibo), QStringLiteral("PENDÊNCIAS:"), relatorio::Fonte(8.5, true));
        py += kLinhaRecibo + 2;
        // The word before the number follows its formatted length: 18 characters is a CNPJ with
        // its punctuation, and any other length is called CPF.
        p.Texto(QRectF(0, py, w, kLinhaRecibo),
                QStringLiteral("As seguintes pendências constam para o ") +
                    (m_decl.niFormatado.size() == 18 ? QStringLiteral("CNPJ ") : QStringLiteral("CPF ")) +
                    m_decl.niFormatado + u':',
                relatorio::Fonte(8.5));
        py += kLinhaRecibo + 2;
        memo(p, py, 0, w, pendencias, 8.5);
        c.Adiciona(p);
    }
}

// Builds the fine notice on a page of its own. The layout is the same for all types; what changes
// with m_rec.tipo is the captions, the deadline and the paragraphs from Fatos.
void TRelatorioRecibo::notificacao(TConstrutorRelatorio& c) const {
    const qreal w = c.Largura();
    const bool tipo8 = m_rec.tipo == u'8';
    c.NovaPagina();
    c.SetDadosPagina(int(Aviso));
    TBanda b;
    qreal y = 0;
    b.Texto(QRectF(0, y, w, 14), QStringLiteral("Ministério da Vantelo"), relatorio::Fonte(9, true),
            Qt::AlignCenter);
    y += 14;
    b.Texto(QRectF(0, y, w, 14), QStringLiteral("Secretaria da Orvalesa do Brasil"),
            relatorio::Fonte(9, true), Qt::AlignCenter);
    y += 18;
    b.Texto(QRectF(0, y, w, 18), QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO- Zorv 2013"),
            relatorio::Fonte(11, true), Qt::AlignCenter);
    y += 24;
    // The name box takes the first 70 characters and a second box up to 160 more: a name of 100
    // splits into 70 and 30. With 70 or fewer this part is empty and the second box is not drawn.
    const QString nome2 = m_decl.nome.mid(70, 160);
    caixa(b, QRectF(0, y, w * 0.72, 30), QStringLiteral("IDENTIFICAÇÃO DO CONTRIBUINTE"),
          m_decl.nome.left(70));
    caixa(b, QRectF(w * 0.72, y, w * 0.28, 30), QStringLiteral("INSCRIÇÃO NO CPF/CNPJ"), m_decl.niFormatado);
    y += 30;
    if (!nome2.isEmpty()) {
        b.Retangulo(QRectF(0, y, w * 0.72, 18), QPen(cor_relatorio::Tinta, 1));
        b.Texto(QRectF(3, y + 2, w * 0.72 - 6, 14), nome2, relatorio::Fonte(8));
        y += 18;
    }
    // Must stay in this order, because linhaDeCaixas assigns the widths by position; the wide last
    // box is meant for the notice number.
    const std::pair<QString, QString> cabecalhos[] = {
        {QStringLiteral("EXERC."), exercicioNotificacao()},
        {QStringLiteral("ANO-CAL."), m_decl.anoCalendario},
        {QStringLiteral("LOCAL/MUNICÍPIO"), m_rec.unidade},
        {QStringLiteral("DATA/HORA/ENTREGA"), dataHora(QStringLiteral(" - "))},
        {QStringLiteral("Nº DO RECIBO"), m_decl.recibo},
        {QStringLiteral("Nº NOTIFICAÇÃO"), NumeroNotificacao()},
    };
    linhaDeCaixas(b, y, w, cabecalhos);
    y += 38;

    // Default captions, replaced below according to the type. A type that matches neither branch
    // is printed with these.
    QString tPrazo = QStringLiteral("PRAZO FINAL DA ENTREGA"),
            tEntrega = QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO"),
            tAtraso = QStringLiteral("QUANTIDADE DE MESES/FRAÇÃO DE ATRASO"),
            tImposto = QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICd)"),
            tMulta = QStringLiteral("MULTA (ICd x NM x 2% )"),
            tMultaAPagar = QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO A PAGAR"),
            tVlsReais = QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO"),
            tDados = QStringLiteral(
                "DEMONSTRATIVO DE APURAÇÃO DA MULTA POR ATRASO NA ENTREGA (ressalvados os valores "
                "mín. e máx. fixados em lei)");
    const QChar t = m_rec.tipo;
    if (t == u'1' || t == u'5' || t == u'2' || t == u'6' || t == u'3' || t == u'7') {
        // These six types differ from one another only in the factor shown in the formula: 50% for
        // 1 and 5, 75% for 2 and 6, none for 3 and 7.
        tImposto = QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICD)");
        tMulta = t == u'1' || t == u'5'   ? QStringLiteral("MULTA (ICD x NM x 2% x 50%)")
                 : t == u'2' || t == u'6' ? QStringLiteral("MULTA (ICD x NM x 2% x 75%)")
                                          : QStringLiteral("MULTA (ICD x NM x 2%)");
    } else if (tipo8) {
        // For type 8 the same table describes an incorrect declaration instead of a late one, so
        // the captions are swapped while the rows stay. The empty deadline caption goes with the
        // empty value from PrazoFinal.
        tPrazo.clear();
        tEntrega = QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO RETIFICADORA");
        tAtraso = QStringLiteral("QTDE. DE INFORMAÇÕES OMITIDAS NA ZORV ORIGINAL");
        tImposto = QStringLiteral("QTDE. DE GRUPOS DE 10 INFORMAÇÕES INCORRETAS (QG)");
        tMulta = QStringLiteral("MULTA (QG * R$ 20,00)");
        tMultaAPagar = tVlsReais = QStringLiteral("MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
        tDados = QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
    }
    b.Texto(QRectF(0, y, w, 16), tDados, relatorio::Fonte(8, true));
    y += 18;
    // Captions and values are paired here, after the captions have been settled. For type 8 the
    // values still come from the same members, so mesesAtraso is printed under the caption for
    // omitted information and impostoDeclarado under the one for groups.
    const std::pair<QString, QString> linhas[] = {
        {QStringLiteral("DATA DO EVENTO"), m_decl.dataEvento},
        {tPrazo, PrazoFinal()},
        {tEntrega, m_rec.dataEntrega},
        {tAtraso, m_rec.mesesAtraso},
        {tImposto, m_rec.impostoDeclarado},
        {tMulta, m_rec.calculoMulta},
        {tMultaAPagar, m_rec.multa},
    };
    // Both cells are framed even when their texts are empty, so a row with nothing in it keeps its
    // place in the table.
    for (const auto& [rot, val] : linhas) {
        b.Retangulo(QRectF(0, y, w * 0.6, 16), QPen(cor_relatorio::Tinta, 1));
        b.Retangulo(QRectF(w * 0.6, y, w * 0.4, 16), QPen(cor_relatorio::Tinta, 1));
        b.Texto(QRectF(3, y, w * 0.6 - 6, 16), rot, relatorio::Fonte(7));
        b.Texto(QRectF(w * 0.6 + 3, y, w * 0.4 - 6, 16), val, relatorio::Fonte(8),
                Qt::AlignRight | Qt::AlignVCenter);
        y += 16;
    }
    y += 8;
    b.Retangulo(QRectF(0, y, w, 48), QPen(cor_relatorio::Tinta, 1));
    b.Texto(QRectF(3, y + 2, w * 0.6, 14), QStringLiteral("CRÉDITO TRIBUTÁRIO APURADO"),
            relatorio::Fonte(8, true));
    b.Texto(QRectF(w * 0.6, y + 2, w * 0.4 - 3, 14), QStringLiteral("VALOR EM REAIS"),
            relatorio::Fonte(8, true), Qt::AlignRight | Qt::AlignVCenter);
    b.Texto(QRectF(3, y + 17, w * 0.6, 14), tVlsReais, relatorio::Fonte(8));
    b.Texto(QRectF(w * 0.6, y + 17, w * 0.4 - 3, 14), m_rec.multa, relatorio::Fonte(8, true),
            Qt::AlignRight | Qt::AlignVCenter);
    b.Texto(QRectF(3, y + 32, w - 6, 14), QStringLiteral("Código da receita: ") + m_rec.codigoReceita,
            relatorio::Fonte(8));
    // 48 for the box and 8 of space before the paragraphs.
    y += 56;
    // Fatos can be empty for an unlisted type; memo then draws nothing and leaves y alone, and the
    // signature lines move up.
    memo(b, y, 0, w, Fatos(), 7.5);
    y += 10;
    b.Texto(QRectF(80, y, w - 80, 14), m_rec.linhaAuditor, relatorio::Fonte(8));
    y += 16;
    b.Texto(QRectF(80, y, w - 80, 14), m_rec.cargoAuditor, relatorio::Fonte(8));
    c.Adiciona(b);
}

// Builds the summons about the change in the number of beneficiaries, numbered by section on its
// own page. It shares the box row, the delivery time and the receipt number with the notice.
void TRelatorioRecibo::intimacao(TConstrutorRelatorio& c) const {
    const qreal w = c.Largura();
    c.NovaPagina();
    c.SetDadosPagina(int(Aviso));
    TBanda b;
    qreal y = 0;
    b.Texto(QRectF(0, y, w, 14), QStringLiteral("Ministério da Vantelo"), relatorio::Fonte(9, true),
            Qt::AlignCenter);
    y += 14;
    b.Texto(QRectF(0, y, w, 14), QStringLiteral("Secretaria da Orvalesa do Brasil"),
            relatorio::Fonte(9, true), Qt::AlignCenter);
    y += 18;
    b.Texto(QRectF(0, y, w, 18), QStringLiteral("INTIMAÇÃO - Zorv 2013"), relatorio::Fonte(11, true),
            Qt::AlignCenter);
    y += 24;
    titulo(b, y, 0, QStringLiteral("1 - IDENTIFICAÇÃO DO CONTRIBUINTE"), w);
    caixa(b, QRectF(0, y, w * 0.72, 30), QStringLiteral("NOME"), m_decl.nome);
    caixa(b, QRectF(w * 0.72, y, w * 0.28, 30), QStringLiteral("INSCRIÇÃO NO CPF/CNPJ"), m_decl.niFormatado);
    y += 36;
    titulo(b, y, 0, QStringLiteral("2 - LAVRATURA"), w);
    const std::pair<QString, QString> cabecalhos[] = {
        {QStringLiteral("EXERC."), anoMais(m_decl.anoCalendario, 1)},
        {QStringLiteral("ANO-CAL."), m_decl.anoCalendario},
        {QStringLiteral("LOCAL/MUNICÍPIO"), m_rec.unidade},
        {QStringLiteral("DATA/HORA/ENTREGA"), dataHora(QStringLiteral(" - "))},
        {QStringLiteral("Nº DO RECIBO"), m_decl.recibo},
        {QStringLiteral("Nº INTIMAÇÃO"), NumeroIntimacao()},
    };
    linhaDeCaixas(b, y, w, cabecalhos);
    y += 36;
    titulo(b, y, 0, QStringLiteral("3 - Dados da Zorv"), w);
    // contagemA belongs to the previous year and contagemB to the declared one: for 2012 the left
    // box reads 2011 and the right one 2012, the two years that MemoIntimacao compares.
    caixa(b, QRectF(0, y, w / 2, 30),
          QStringLiteral("Quant. de beneficiários informados no ano-calendário ") +
              anoMais(m_decl.anoCalendario, -1),
          m_rec.contagemA);
    caixa(b, QRectF(w / 2, y, w / 2, 30),
          QStringLiteral("Quant. de beneficiários informados no ano-calendário ") + m_decl.anoCalendario,
          m_rec.contagemB);
    y += 36;
    titulo(b, y, 0, QStringLiteral("4 - DESCRIÇÃO DOS FATOS E ENQUADRAMENTO LEGAL"), w);
    memo(b, y, 0, w, MemoIntimacao(), 7.5);
    titulo(b, y, 0, QStringLiteral("5 - INTIMAÇÃO"), w);
    memo(b, y, 0, w,
         {QStringLiteral(
             "Fica o sujeito passivo acima identificado INTIMADO a sanar e/ou justificar a(s) "
             "irregularidade(s) apontada(s) no item 4, no prazo de 10 dias contados da ciência desta "
             "Intimação.")},
         7.5);
    y += 6;
    titulo(b, y, 0, QStringLiteral("6 - AUDITOR-FISCAL DA ORVALESA DO BRASIL"), w);
    b.Texto(QRectF(0, y, 60, 14), QStringLiteral("Nome:"), relatorio::Fonte(8, true));
    b.Texto(QRectF(60, y, w - 60, 14), m_rec.nomeAuditor, relatorio::Fonte(8));
    y += 14;
    b.Texto(QRectF(0, y, 60, 14), QStringLiteral("Matrícula:"), relatorio::Fonte(8, true));
    b.Texto(QRectF(60, y, w - 60, 14), m_rec.matriculaAuditor, relatorio::Fonte(8));
    c.Adiciona(b);
}

// The whole document is one record: the first call produces all the pages and the next returns
// false, which ends the loop in Paginas.
bool TRelatorioRecibo::ProduzRegistro(TConstrutorRelatorio& c) {
    if (m_produzido)
        return false;
    extrato(c);
    observacao(c);
    // Taken after the last receipt page and before the notices, because the footer's total covers
    // the extract and the observation page but not the notice or the summons. Moved further down,
    // it would count them too.
    m_paginasRecibo = c.PaginasIniciadas();
    if (m_rec.notificacao)
        notificacao(c);
    if (m_rec.intimacao)
        intimacao(c);
    m_produzido = true;
    return true;
}

// Two identical passes: the first finds out how many pages the receipt has, the second prints that
// number in the footers. m_paginasRecibo carries it from one to the other.
std::vector<PaginaPtr> TRelatorioRecibo::Paginas() {
    std::vector<PaginaPtr> out;
    for (int passo = 0; passo < 2; ++passo) {
        TConstrutorRelatorio c(m_pagina);
        // ProduzRegistro left this true in the first pass; without the reset the second pass would
        // produce no pages.
        m_produzido = false;
        Prepara(c);
        // The body is empty because the work is done in the condition.
        while (ProduzRegistro(c)) {
        }
        Conclui(c);
        c.Finaliza();
        // Drops the pages of the first pass, whose footers were drawn before the total was known;
        // what is returned comes from the second.
        out.clear();
        for (auto& p : c.RetiraConcluidas())
            out.push_back(std::move(p));
    }
    return out;
}

namespace {

// At most one run; released on every path. Process-wide because the print
// runs inside its own event loop, where a second click comes in with no owner
// of the first at hand.
struct Execucao {
    Execucao() { emExecucao() = true; }
    ~Execucao() { emExecucao() = false; }
    // A copy would clear the flag when destroyed, while the original run was still going on.
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;
    // One flag for the process, created on first use. It is a plain bool without locking, suited
    // to a second call coming in on the same thread through the event loop.
    static bool& emExecucao() {
        static bool em = false;
        return em;
    }
};

void exibe(Msg numero) {
    TErro::ExibeMensagem(TErro::FormataMensagem(numero, QString()), TErro::Erro, TErro::BotaoOk, 0);
}

// Finds the file on disk whatever the case of its name, which matters where file names are
// case-sensitive. If none is found it returns the name it was given, so callers still have a path
// to test and to show in a message.
QString existente(const QString& nome) {
    const QFileInfo info(nome);
    const QString achado = folders::findCaseInsensitive(info.path(), info.fileName());
    return achado.isEmpty() ? nome : achado;
}

// False when the user cancelled the file a PDF destination asked for.
bool imprime(const std::vector<PaginaPtr>& paginas, const QString& declaracao) {
    // A PDF is offered beside the declaration file, named after the report and the file.
    const QFileInfo arquivo(declaracao);
    // No pages means no name, since there is no first page to take the title from.
    // completeBaseName removes only the last suffix, so "a.b.DEC" contributes "a.b".
    const QString documento = paginas.empty() ? QString()
                                              : paginas.front()->Configuracao().titulo +
                                                    QStringLiteral(" - ") + arquivo.completeBaseName();
    return ImprimeNaImpressoraAtual(paginas, documento, arquivo.absolutePath());
}

// One declaration of a run: its message when it cannot be printed; true
// when its receipt went to the printer.
bool imprimeUm(const QString& nome) {
    // Replaces the last three characters, so "x.dec" leads to "x.REC" in whatever case it exists
    // on disk. The min keeps a name shorter than three characters from being cut by more than its
    // length.
    const QString nomeRecibo =
        existente(nome.chopped(std::min<qsizetype>(3, nome.size())) + QStringLiteral("REC"));
    // Noted here but acted on only after the declaration has been checked, so a declaration that
    // fails its check gets that message and not the one about a missing receipt.
    const bool existeRecibo = QFileInfo::exists(nomeRecibo);
    // Derived from the receipt's name, not from nome, so that both files share folder and base
    // name even if the list named the receipt itself. Four characters go this time because the dot
    // is put back too.
    const QString nomeDec =
        existente(nomeRecibo.chopped(std::min<qsizetype>(4, nomeRecibo.size())) + QStringLiteral(".DEC"));
    const QString calculado = TExtratoDeclaracao::CalculaHashDeclaracao(nomeDec);
    const QString gravado = TExtratoDeclaracao::LeHashEnvelope(nomeDec);
    TDadosRecibo dados;
    TExtratoDeclaracao extrato;
    // The declaration is read only if its computed hash matches the recorded one. A mismatch and a
    // failed read both become status 2, which the switch below answers through its default case.
    if (!TExtratoDeclaracao::ComparaHash(calculado, gravado) || !extrato.LeDeclaracao(nomeDec))
        dados.status = 2;
    else if (!existeRecibo) {
        // Nothing shows where and when it was delivered: say which file is missing.
        CaixaMensagem(TextoSemArquivoRecibo(nomeRecibo), TErro::Erro, TErro::BotaoOk, 0);
        return false;
    } else {
        // LeRecibo works against the declaration, so extrato must have been filled by LeDeclaracao
        // before this point.
        dados = LeRecibo(nomeRecibo, extrato);
    }
    // Only status 0 goes on to print. The default case takes in the 2 set above and any value
    // without a case of its own, so an unknown status never reaches the printer.
    switch (dados.status) {
    case 0:
        break;
    case 1:
        exibe(Msg::ReciboCorrompido);
        return false;
    case 3:
        exibe(Msg::BibliotecaNaoCarregada);
        return false;
    default:
        exibe(Msg::ReciboDeOutraDeclaracao);
        return false;
    }
    TConfiguracaoPagina pagina;
    // Done before the report is built, because the report lays out its pages on the configuration
    // that it receives.
    AjustaTamanhoPapel(pagina);
    TRelatorioRecibo relatorio(extrato, dados, pagina);
    // A cancelled destination ends this declaration here: its PLOV is not attempted and it does
    // not count as printed.
    if (!imprime(relatorio.Paginas(), nomeDec))
        return false;
    // Comes after the receipt, and only for a receipt with a notice. Any answer other than 1 is
    // reported, but the result stays true because the receipt itself has already been printed.
    if (dados.notificacao && PlovPreto(relatorio.ValoresPlov()) != 1)
        uiHooks().showMessage(QStringLiteral("Erro ao tentar imprimir o PLOV."), QString(), 0);
    return true;
}

} // namespace

QString TextoSemArquivoRecibo(const QString& arquivoRecibo) {
    return QStringLiteral("Não foi encontrado o arquivo do recibo de entrega %1. O recibo não será impresso: "
                          "verifique se a declaração foi transmitida e se o arquivo do recibo está na pasta "
                          "da declaração.")
        .arg(QDir::toNativeSeparators(arquivoRecibo));
}

// Prints the list item by item; a failure is shown and the loop moves on. With arquivoUnico the
// items only set the number of repetitions and nomeArquivo is what gets printed, so an empty list
// prints nothing.
void ImprimeRecibo(const QStringList& lista, bool arquivoUnico, const QString& nomeArquivo) {
    // A call that arrives during a run returns without a message and leaves that run alone.
    if (Execucao::emExecucao())
        return;
    const Execucao execucao;
    bool impresso = false;
    for (const QString& item : lista) {
        // The try is inside the loop so that one bad declaration does not stop the ones after it.
        // A non-numeric field is reported as a corrupted receipt, and other errors show their own
        // text.
        try {
            // The call stands to the left of || on purpose: the other way round, the first success
            // would short-circuit and the remaining declarations would be skipped. Once true,
            // impresso stays true.
            impresso = imprimeUm(arquivoUnico ? nomeArquivo : item) || impresso;
        } catch (const ECampoNaoNumerico&) {
            exibe(Msg::ReciboCorrompido);
        } catch (const TErro& e) {
            e.Exibe();
        } catch (const std::exception& e) {
            CaixaMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
        }
    }
    // After messages that nothing could be printed, no word of an end of printing.
    if (impresso)
        CaixaMensagem(QStringLiteral("Fim da Impressão."), TErro::Informacao, TErro::BotaoOk, 0);
}

} // namespace zorv
