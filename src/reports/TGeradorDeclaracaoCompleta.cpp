/*
 * Prints a whole declaration on landscape pages, one record for each call of ProduzRegistro.
 * m_etapa walks the stages in order: own items, annexes, RRA lines, payments abroad, health plans.
 * The cursors and indexes live in this object and not in the page builder, so a new page set goes
 * on where the last one stopped. secao holds the heading that cabecalho draws on the pages opened
 * after it, which is why a stage closes the page, sets the section and only then adds bands.
 * Amounts travel as integers in ten-thousandths until Valor makes text of them.
 */
#include "reports/TGeradorDeclaracaoCompleta.h"

#include <algorithm>

#include <QFont>

#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TCodigoRetencao.h"
#include "model/TCompensacao.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TNiContribuinte.h"
#include "model/TRendimentosIsentos.h"
#include "model/TRendimentosTributaveis.h"
#include "model/TRespCnpj.h"
#include "model/TResponsavel.h"
#include "model/TSubJudice.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "model/exterior/TwkzPais.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "model/saude/TwkzRelacaoDependencia.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "platform/text/Formats.h"
#include "reports/LinhaEvento.h"
#include "reports/TBanda.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function of the global
// namespace; expanded inside zorv it would name another function and fail to link.
static void iniciaRecursosLogo() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

constexpr qreal kLinha = 13; // one text row
// The total's column holds a year of the largest monthly amounts
// (1.199.999.999.999,88) and leaves each month 74 units, room for the
// largest amount (99.999.999.999,99) and a figure's width beside it.
constexpr qreal kLargTotal = 99;
const QColor kSombra(0xE9, 0xE9, 0xE9);

const int kDireita = Qt::AlignRight | Qt::AlignVCenter;
const int kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

// Type 1 is an individual, shown with CPF; whatever else is treated as a company, shown with CNPJ.
bool pessoa(const TNiContribuinte& c) {
    return c.GetTipo() == 1;
}

QString semDataZero(const QString& data) {
    // 30/12/1899 is day zero of the OLE date count, so it means that no date was given and prints
    // as blank.
    return data.trimmed() == u"30/12/1899" ? QString() : data.trimmed();
}

// Lines of up to 75 characters, at most two (the section's name memo).
QString nomeSecao(const QString& nome) {
    // A name of 160 characters gives two lines of 75 and loses the last 10. The line break matters
    // beyond the text: cabecalho looks for it to make the shaded heading taller.
    QString out = nome.left(75);
    if (nome.size() > 75)
        out += u'\n' + nome.mid(75, 75);
    return out;
}

// Lines of 75 characters, as many as the name needs.
QString linhas75(const QString& nome) {
    // A name of 160 characters gives lines of 75, 75 and 10; an empty name gives an empty string.
    // remessa counts the line breaks of this result to place the rows below the name.
    QStringList l;
    for (qsizetype i = 0; i < nome.size(); i += 75)
        l << nome.mid(i, 75);
    return l.join(u'\n');
}

QString mascaraCpf(const QString& base) {
    // Without the test an empty number would go on to the check digits and the mask; here it stays
    // blank.
    return base.isEmpty() ? QString() : codecni::Mascara(codecni::ComDigitosCpf(base));
}

// The columns of the month grids: twelve months of width w, the total of
// width kLargTotal, the 13th month.
struct Colunas {
    // With w at 74, January starts at 0, December at 814, the total at 888 and the 13th month at
    // 987. The rectangles are 3 units narrower than their columns, which keeps right-aligned
    // figures apart.
    qreal w;
    QRectF mes(int k, qreal y, qreal h = kLinha) const { // k 1..12
        return QRectF((k - 1) * w, y, w - 3, h);
    }
    QRectF total(qreal y, qreal h = kLinha) const { return QRectF(12 * w, y, kLargTotal - 3, h); }
    QRectF decimo(qreal y, qreal h = kLinha) const { return QRectF(12 * w + kLargTotal, y, w - 3, h); }
};

// The month headings between two rules; `meses` false leaves only "Total".
void cabecalhoMeses(TBanda& b, const Colunas& col, qreal largura, qreal y, bool meses, bool com13) {
    // The rules fall at y and y + 15, and callers start their Grade at y + 18: a heading at 31 has
    // its grid at 49, one at 16 has it at 34. Change the row height here and those starting points
    // must follow.
    const QFont f = relatorio::Fonte(8, true);
    b.Linha(QLineF(0, y, largura, y), QPen(cor_relatorio::Tinta, 0.5));
    if (meses)
        for (int k = 1; k <= 12; ++k)
            b.Texto(col.mes(k, y + 1), MesAbreviado(k), f, kDireita);
    b.Texto(col.total(y + 1), QStringLiteral("Total"), f, kDireita);
    if (meses && com13)
        b.Texto(col.decimo(y + 1), QStringLiteral("13º"), f, kDireita);
    b.Linha(QLineF(0, y + kLinha + 2, largura, y + kLinha + 2), QPen(cor_relatorio::Tinta, 0.5));
}

// One grid line: its title row, then the twelve months, the total of
// January to December and, with the 13th month, that one.
class Grade {
public:
    // Holds the band by reference, so the band must outlive the grid. A line takes two rows of 13,
    // the title and the amounts: from a top of 49, three lines bring Fim to 127.
    Grade(TBanda& banda, const Colunas& col, qreal largura, qreal topo)
        : m_b(banda), m_col(col), m_largura(largura), m_y(topo) {}

    // `mes` is called with 1 to 12, and with 13 only when `com13` is true. The total is the
    // caller's figure and is not summed here, so the 13th month shown beside it does not enter it
    // by this code.
    template <typename FnMes> void Linha(const QString& titulo, FnMes&& mes, qint64 total, bool com13) {
        m_b.Texto(QRectF(5, m_y, m_largura - 10, kLinha), titulo, relatorio::Fonte(8, true));
        m_y += kLinha;
        for (int k = 1; k <= 12; ++k)
            valor(m_col.mes(k, m_y), m_col.w, mes(k));
        if (com13)
            valor(m_col.decimo(m_y), m_col.w, mes(13));
        valor(m_col.total(m_y), kLargTotal, total);
        m_y += kLinha;
    }
    qreal Fim() const { return m_y; }

private:
    // Large amounts step down from 8 points until they fit their column
    // whole, a figure's width clear of the column before.
    void valor(const QRectF& r, qreal coluna, qint64 v) {
        const QString texto = TGeradorDeclaracaoCompleta::Valor(v);
        m_b.Texto(r, texto, relatorio::FonteValor(texto, coluna), kDireita);
    }

    TBanda& m_b;
    Colunas m_col;
    qreal m_largura;
    qreal m_y;
};

// Gives the raw integer, with four implied decimals: 15000000 stands for 1.500,00.
qint64 v(const TMonetario& m) {
    return m.GetValor();
}

// Lines do not measure: an invisible mark keeps the band `altura` high.
void reserva(TBanda& b, qreal altura) {
    // The mark ends exactly at `altura`. It can raise the band's height but not lower it, since a
    // band takes the lowest bottom among its elements.
    b.Retangulo(QRectF(0, altura - 1, 1, 1), Qt::NoPen);
}

} // namespace

// The resources must be registered before the load. A logo that does not load leaves a null image,
// which cabecalho passes over.
TGeradorDeclaracaoCompleta::TGeradorDeclaracaoCompleta(TCopiaDeclaracao& copia) : m_copia(copia) {
    iniciaRecursosLogo();
    m_logo.load(QStringLiteral(":/pendencias/logo.png"));
}

TGeradorDeclaracaoCompleta::~TGeradorDeclaracaoCompleta() = default;

// Thirteen columns share what the total leaves: the twelve months and the 13th. A width of 1063
// gives (1063 - 99) / 13 = 74, and the division's remainder stays unused at the right edge.
int TGeradorDeclaracaoCompleta::LarguraMes(qreal largura) {
    return (int(largura) - int(kLargTotal)) / 13;
}

// Four decimals are stored and two are shown: 12345600 prints as 1.234,56.
QString TGeradorDeclaracaoCompleta::Valor(qint64 decimosMilesimos) {
    return formats::formatScaled(decimosMilesimos, 4, 2, true);
}

// The code is compared as a number, so "05" finds entry 5. Text that is no number, blank included,
// takes entry 900, while a number the table lacks gives an empty text.
QString TGeradorDeclaracaoCompleta::TextoRelacao(const std::map<int, QString>& relacoes,
                                                 const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    const auto achado = relacoes.find(ok ? n : 900);
    return achado == relacoes.end() ? QString() : achado->second;
}

// The country's reason wins when both flags are "S". An empty answer tells remessa to leave the
// whole line out.
QString TGeradorDeclaracaoCompleta::MotivoSemNif(const QString& benefDispensa, const QString& paisDispensa) {
    if (paisDispensa == u"S")
        return QStringLiteral("País não exige NIF");
    if (benefDispensa == u"S")
        return QStringLiteral("Beneficiário dispensado do NIF");
    return {};
}

// Answers three texts in a fixed order: the title of the number, the masked number and the title
// of the name. Nine characters are a CPF without its two check digits; another length is taken as
// a CNPJ. With no number the titles name both kinds, because nothing tells which one applies.
QStringList TGeradorDeclaracaoCompleta::AdvogadoRra(const QString& numero) {
    if (numero.isEmpty())
        return {QStringLiteral("CPF/CNPJ advogado"), QString(),
                QStringLiteral("Advogado/Escritório de advocacia")};
    if (numero.size() == 9)
        return {QStringLiteral("CPF advogado"), codecni::Mascara(codecni::ComDigitosCpf(numero)),
                QStringLiteral("Advogado")};
    return {QStringLiteral("CNPJ advogado"), codecni::Mascara(codecni::ComDigitosCnpj(numero)),
            QStringLiteral("Escritório de advocacia")};
}

TConfiguracaoPagina TGeradorDeclaracaoCompleta::Configuracao() const {
    TConfiguracaoPagina c;
    c.orientacao = QPageLayout::Landscape;
    // The width of the fourteen amount columns: 8 mm at the sides.
    c.margensMm = QMarginsF(8, 10, 8, 10);
    // Also the document name that AbreTrabalho proposes when no refused file is offered again.
    c.titulo = QStringLiteral("Declaração completa");
    return c;
}

// Loads what the report walks, once. Both Vazio and Prepara call it, and Prepara runs again for
// every page set, so without the guard a second set would send the cursors back to the first
// record.
void TGeradorDeclaracaoCompleta::inicia() {
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_total = m_copia.TotalBeneficiarios();
    m_declarante = m_copia.TextoDeclarante();
    // Primeiro is given the work object that imprimeItem later reads; Proximo is given the same
    // one, so the current record is always found there.
    m_copia.Itens().Primeiro(&m_copia.ItemDeclarante());
    m_copia.Anexos().Primeiro(&m_copia.AnexoImpressao());
    m_rra = m_consultas.LinhasRra();
    m_remessas = TwkzRemessaDAO().ListaRemessas();
    // The country and relation tables serve the payments abroad alone, so they are read only when
    // there are some.
    if (!m_remessas.empty()) {
        m_paises = TwkzPaisDAO().ListaPaises();
        m_relacoes = m_consultas.RelacoesFonteBeneficiario();
    }
    m_operadoras = TwkzPlanoSaudeDAO().ListaOperadorasPorCnpj();
    // planoSaude uses the two DAOs without a null test. That holds because it reaches them only
    // with an operator in this list, the same condition that creates them here.
    if (!m_operadoras.empty()) {
        m_titularesDao = std::make_unique<TwkzTitularPlanoSaudeDAO>();
        m_dependentesDao = std::make_unique<TwkzDependentePlanoSaudeDAO>();
        // The keys are trimmed, and planoSaude trims the code it looks up; both sides must do so
        // for padded codes to match.
        for (const auto& r : TwkzRelacaoDependenciaDAO().ListaRelacoes())
            m_relacoesDependencia[r->Cd.trimmed()] = r->Descricao;
    }
}

// Runs the loading itself, because Executa asks this before any page is prepared. One stage with
// data is enough to print; an operator counts even if it turns out to have no holders.
bool TGeradorDeclaracaoCompleta::Vazio() {
    inicia();
    return m_copia.Itens().NoFim() && m_copia.Anexos().NoFim() && m_rra.empty() && m_remessas.empty() &&
           m_operadoras.empty();
}

// Keeps the heading in m_secao as well as giving it to the builder, so that Prepara can pass it to
// the next set's builder. A page already open keeps the data it was opened with, hence callers
// close it first.
void TGeradorDeclaracaoCompleta::secao(const QStringList& dados) {
    m_secao = dados;
    if (m_construtor)
        m_construtor->SetDadosPagina(m_secao);
}

// Builds the top of a page from the context and the copy. The builder calls it to draw a page and
// also just to measure the room on an empty one, so it must have no effect beyond the band it
// returns.
TBanda TGeradorDeclaracaoCompleta::cabecalho(const TContextoPagina& ctx, qreal W) const {
    TZorv& z = m_copia.Zorv();
    TBanda b;
    b.Texto(QRectF(0, 0, 600, 20), QStringLiteral("Declaração completa"), relatorio::Fonte(12, true));
    b.Texto(QRectF(0, 22, 600, kLinha), QStringLiteral("Ano-calendário: ") + z.GetAnoCalendario(),
            relatorio::Fonte(9, true));
    const QString tipo = z.GetTipo() == u"O"   ? QStringLiteral("Tipo: Original")
                         : z.GetTipo() == u"R" ? QStringLiteral("Tipo: Retificadora")
                                               : QString();
    b.Texto(QRectF(0, 36, 600, kLinha), tipo, relatorio::Fonte(9, true));
    b.Texto(QRectF(0, 50, 700, kLinha), LinhaEvento(z, FormaLinhaEvento::DiaMesAno),
            relatorio::Fonte(9, true));
    if (!m_logo.isNull()) {
        // The logo is fitted into a box of 160 by 60 that ends 10 units from the right edge, and
        // is centred there. An image of 320 by 60 becomes 160 by 30 and is drawn 16 units from the
        // top.
        const QSizeF t = QSizeF(m_logo.size()).scaled(QSizeF(160, 60), Qt::KeepAspectRatio);
        b.Imagem(QRectF(W - 170 + (160 - t.width()) / 2, (62 - t.height()) / 2, t.width(), t.height()),
                 m_logo);
    }
    qreal y = 66;
    b.Linha(QLineF(0, y, W, y), QPen(cor_relatorio::Tinta, 0.8));
    y += 4;

    // The declarant and the persons responsible: the first page of the report only.
    if (ctx.numeroImpresso == 1) {
        // The test above uses the printed number, which runs on over page sets. The place within
        // the set starts again at 1 and would repeat this block on the first page of each set.
        const bool pf = pessoa(z.GetContribuinte());
        const QFont t = relatorio::Fonte(8, true);
        const QFont f = relatorio::Fonte(8);
        const qreal meio = W / 2;
        b.Texto(QRectF(5, y, 300, kLinha), QStringLiteral("Declarante"), relatorio::Fonte(9, true));
        b.Texto(QRectF(5, y + 15, 140, kLinha), pf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), t);
        b.Texto(QRectF(5, y + 28, 140, kLinha), z.GetContribuinte().GetNiFormatado(), f);
        b.Texto(QRectF(150, y + 15, meio - 160, kLinha),
                pf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"), t);
        b.Texto(QRectF(150, y + 28, meio - 160, kLinha), z.GetContribuinte().Nome.GetTexto(), f);
        if (!pf) {
            b.Texto(QRectF(5, y + 46, 300, kLinha), QStringLiteral("Responsável perante o CNPJ"),
                    relatorio::Fonte(9, true));
            b.Texto(QRectF(5, y + 61, 140, kLinha), QStringLiteral("CPF"), t);
            b.Texto(QRectF(5, y + 74, 140, kLinha), z.GetRespCnpj().GetNiFormatado(), f);
        }
        b.Linha(QLineF(meio, y, meio, y + 90), QPen(cor_relatorio::Tinta, 0.5));
        const qreal x = meio + 10;
        b.Texto(QRectF(x, y, 300, kLinha), QStringLiteral("Responsável pelo preenchimento"),
                relatorio::Fonte(9, true));
        TResponsavel& r = z.GetResponsavel();
        // These stay empty when the person responsible has no number, so the titles below still
        // print, with blank values under them.
        QString cpf, nome, ddd, fone, fax, ramal, email;
        if (!r.GetNi().isEmpty()) {
            cpf = r.GetNiFormatado();
            // The name is normalised first and its words are then counted and taken from that same
            // text, numbered from 1. A space follows each word, the last one included.
            const QString normal = NormalizaNome(r.Nome.GetTexto(), false);
            for (int i = 1; i <= ContaPalavras(normal); ++i)
                nome += PalavraCapitalizada(normal, i) + u' ';
            ddd = r.Telefone.DDD.GetTexto();
            fone = r.Telefone.Numero.GetTexto();
            fax = r.Fax.Numero.GetTexto();
            ramal = r.Telefone.Ramal.GetTexto();
            const QString e = r.Email.GetTexto();
            for (int i = 1; i <= ContaPalavras(e); ++i)
                email += PalavraCapitalizada(e, i) + u' ';
        }
        b.Texto(QRectF(x, y + 15, 120, kLinha), QStringLiteral("CPF"), t);
        b.Texto(QRectF(x, y + 28, 120, kLinha), cpf, f);
        b.Texto(QRectF(x + 130, y + 15, W - x - 130, kLinha), QStringLiteral("Nome "), t);
        b.Texto(QRectF(x + 130, y + 28, W - x - 130, kLinha), nome, f);
        const qreal campos[] = {0, 50, 150, 250};
        const QString titulos[] = {QStringLiteral("DDD"), QStringLiteral("Telefone"), QStringLiteral("Fax"),
                                   QStringLiteral("Ramal")};
        const QString valores[] = {ddd, fone, fax, ramal};
        for (int i = 0; i < 4; ++i) {
            b.Texto(QRectF(x + campos[i], y + 46, 95, kLinha), titulos[i], t);
            b.Texto(QRectF(x + campos[i], y + 59, 95, kLinha), valores[i], f);
        }
        b.Texto(QRectF(x, y + 74, 300, kLinha), QStringLiteral("Correio eletrônico"), t);
        b.Texto(QRectF(x, y + 87, W - x, kLinha), email, f);
        // The lowest row, the e-mail, ends at y + 100 (87 + 13); 104 leaves 4 units before the
        // closing rule.
        y += 104;
        b.Linha(QLineF(0, y, W, y), QPen(cor_relatorio::Tinta, 0.8));
        y += 4;
    }

    // The section open on this page: 0 title, 1 number title, 2 number,
    // 3 name title, 4 name, 5 country/ANS title, 6 its value; a process has
    // its lawyer's number at 3 and 4 and the lawyer at 7 and 8.
    const QStringList s = ctx.dados.toStringList();
    if (!s.isEmpty()) {
        // QStringList::value answers an empty string for a missing index, so a section may give
        // just its title, as the RRA and payments abroad do, and short lists need no padding.
        const bool soTitulo = s.value(1).isEmpty() && s.value(3).isEmpty() && s.value(5).isEmpty();
        // The three heights are 18 for a title alone, 46 with one row of values and 58 when the
        // name brings a line break, which needs the 26 units of its box below y + 31.
        const qreal altura = soTitulo ? 18 : (s.value(4).contains(u'\n') ? 58 : 46);
        b.Retangulo(QRectF(0, y, W, altura), Qt::NoPen, kSombra);
        b.Texto(QRectF(5, y + 2, W - 10, 14), s.value(0), relatorio::Fonte(9, true));
        if (!soTitulo) {
            const QFont t = relatorio::Fonte(8, true);
            const QFont f = relatorio::Fonte(8);
            b.Texto(QRectF(5, y + 18, 200, kLinha), s.value(1), t);
            b.Texto(QRectF(5, y + 31, 200, kLinha), s.value(2), f);
            // Slot 7 is filled for a process with a lawyer. Slot 3 then shrinks from 560 to 130
            // units, ending at 345, to make room for the lawyer's name at 350.
            const bool advogado = !s.value(7).isEmpty();
            const qreal largura3 = advogado ? 130 : 560;
            b.Texto(QRectF(215, y + 18, largura3, kLinha), s.value(3), t);
            b.Texto(QRectF(215, y + 31, largura3, 26), s.value(4), f, Qt::AlignLeft | Qt::AlignTop);
            if (advogado) {
                b.Texto(QRectF(350, y + 18, 425, kLinha), s.value(7), t);
                b.Texto(QRectF(350, y + 31, 425, 26), s.value(8), f, Qt::AlignLeft | Qt::AlignTop);
            }
            b.Texto(QRectF(790, y + 18, W - 795, kLinha), s.value(5), t);
            b.Texto(QRectF(790, y + 31, W - 795, 26), s.value(6), f, Qt::AlignLeft | Qt::AlignTop,
                    TBanda::Ajuste::QuebraFixa);
        }
        y += altura;
        b.Linha(QLineF(0, y, W, y), QPen(cor_relatorio::Tinta, 0.5));
    }
    // Rules do not count for the height, and the builder starts the body at the header's height. A
    // later page with a one-row section has y at 70 + 46 = 116 here and reserves 120, which leaves
    // 4 units under the rule.
    reserva(b, y + 4);
    return b;
}

// Runs once for each page set, with a new builder each time. The header function captures this
// object, so the generator must outlive the builder; the footer has its own copy of the
// declarant's text.
void TGeradorDeclaracaoCompleta::Prepara(TConstrutorRelatorio& c) {
    inicia();
    m_construtor = &c;
    const qreal W = c.Largura();
    c.SetCabecalho([this, W](const TContextoPagina& ctx) { return cabecalho(ctx, W); });
    const QString declarante = m_declarante;
    c.SetRodape([declarante, W](const TContextoPagina& ctx) {
        TBanda b = TExecutorRelatorio::Rodape(declarante, ctx, W);
        // The date shares the last third with the page number: it starts at the left of that
        // third, while the number is aligned to the right edge.
        b.Texto(QRectF(2 * W / 3, 4, 120, 14),
                QStringLiteral("Data: ") +
                    TConstrutorRelatorio::DataImpressao().toString(QStringLiteral("dd/MM/yyyy")),
                relatorio::Fonte(7));
        return b;
    });
    // A set that starts inside a section keeps its heading.
    c.SetDadosPagina(m_secao);
}

// Rounds to the nearest whole figure: 3 records of 8 give (300 + 4) / 8 = 38. The records counted
// include opened annexes and operators, while the total counts beneficiaries, so the quotient can
// pass 100; it is held at 99 until the last stage ends. A total of zero shows 0 until then. The
// product is made in 64 bits so that it does not overflow.
int TGeradorDeclaracaoCompleta::Progresso() const {
    if (m_etapa == Etapa::Fim)
        return 100;
    return m_total > 0 ? std::min(99, int((qint64(m_registros) * 100 + m_total / 2) / m_total)) : 0;
}

// Produces one record, or answers false once the stage is Fim. A stage method that answers false
// has moved to the next stage or closed an annex, so the loop gets further on each turn and comes
// to an end. The end is noticed on the call after the last record, not together with it.
bool TGeradorDeclaracaoCompleta::ProduzRegistro(TConstrutorRelatorio& c) {
    m_construtor = &c;
    for (;;) {
        bool produziu = false;
        switch (m_etapa) {
        case Etapa::ItensProprios:
            produziu = itemProprio(c);
            break;
        case Etapa::Anexos:
            produziu = anexo(c);
            break;
        case Etapa::Rra:
            produziu = rra(c);
            break;
        case Etapa::Remessas:
            produziu = remessa(c);
            break;
        case Etapa::PlanosSaude:
            produziu = planoSaude(c);
            break;
        case Etapa::Fim:
            return false;
        }
        if (produziu) {
            ++m_registros;
            return true;
        }
    }
}

// ---- Items ------------------------------------------------------------------

bool TGeradorDeclaracaoCompleta::itemProprio(TConstrutorRelatorio& c) {
    TColecaoZorvItem& itens = m_copia.Itens();
    if (itens.NoFim()) {
        m_etapa = Etapa::Anexos;
        return false;
    }
    // Printed before Proximo, which puts the next record into the same work object.
    imprimeItem(c, m_copia.ItemDeclarante());
    itens.Proximo(&m_copia.ItemDeclarante());
    return true;
}

// The order of the texts is the contract with cabecalho, which reads them by position. A fund or
// club fills slots 0 to 4, an older process slot 0 alone, and a later process slots 0 to 8.
QStringList TGeradorDeclaracaoCompleta::secaoAnexo() {
    TAnexoFC& a = m_copia.AnexoImpressao();
    TDeclaranteAnexo& id = a.GetDeclaranteAnexo();
    if (id.Marca == TAnexoFC::FundoClube)
        return {QStringLiteral("Fundo ou clube de investimentos"), QStringLiteral("CNPJ"),
                id.GetNiFormatado(), QStringLiteral("Nome empresarial"), nomeSecao(id.Nome.GetTexto())};
    // Up to 2005 a process was declared by its lawyer's number: the heading alone.
    if (!m_copia.Zorv().Posterior2005)
        return {TNiContribuinte::TipoNi(id.GetNi()) == 1 ? QStringLiteral("Advogado")
                                                         : QStringLiteral("Escritório de advocacia")};
    // The lawyer's number and name each under its own heading.
    TAdvogadoAnexo& adv = a.GetAdvogado();
    QString tituloNi, tituloNome;
    // A lawyer whose type is neither 1 nor 2 gets the titles that name both kinds.
    switch (adv.GetTipo()) {
    case 1:
        tituloNi = QStringLiteral("CPF");
        tituloNome = QStringLiteral("Advogado");
        break;
    case 2:
        tituloNi = QStringLiteral("CNPJ");
        tituloNome = QStringLiteral("Escritório de advocacia");
        break;
    default:
        tituloNi = QStringLiteral("CPF/CNPJ");
        tituloNome = QStringLiteral("Advogado/Escritório de advocacia");
        break;
    }
    // The two empty strings hold slots 5 and 6, which cabecalho draws at the far right for a
    // country or ANS number. Without them the lawyer's title and name would not land on 7 and 8.
    return {QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal : "),
            QStringLiteral("Número do processo"),
            id.GetNi(),
            tituloNi,
            adv.GetNiFormatado().trimmed(),
            QString(),
            QString(),
            tituloNome,
            adv.Nome.GetTexto()};
}

// Takes an annex in steps over several calls. The first opens its page and fetches the first item,
// each following call prints one item, and the call that finds no more items moves to the next
// annex and answers false. ProduzRegistro then calls again at once, so the closing step does not
// count as a record.
bool TGeradorDeclaracaoCompleta::anexo(TConstrutorRelatorio& c) {
    TColecaoAnexo& anexos = m_copia.Anexos();
    TAnexoFC& a = m_copia.AnexoImpressao();
    if (!m_anexoAberto) {
        if (anexos.NoFim()) {
            m_etapa = Etapa::Rra;
            return false;
        }
        // The annex's heading goes to the top of each of its pages.
        m_anexoAberto = true;
        // The order counts: the old page closes under its own heading, the new heading is set, and
        // the page that the small band opens then shows it.
        c.NovaPagina();
        secao(secaoAnexo());
        TColecaoZorvItem& itens = *a.GetItens();
        itens.SetOrdem(1);
        itens.SetSomenteLeitura(true);
        itens.Primeiro(&m_copia.ItemAnexo());
        // The page opens now, so an annex without items still shows its heading.
        c.Adiciona(TBanda(4));
        return true;
    }
    TColecaoZorvItem& itens = *a.GetItens();
    if (itens.NoFim()) {
        // The annex just printed and the one Proximo fills are the same object, so its data and
        // key are cleared before it is filled again.
        a.Limpa();
        a.SetFonteDk(QString());
        anexos.Proximo(&a);
        m_anexoAberto = false;
        return false;
    }
    imprimeItem(c, m_copia.ItemAnexo());
    itens.Proximo(&m_copia.ItemAnexo());
    return true;
}

// Prints one item as up to four blocks: taxable income, compensation, suspended enforceability and
// exempt income. The first is printed for every item and the others only when they hold something.
// The blocks are separate bands, so a page may end between them but not inside one. The exempt
// block must stay last, because the method returns early when there is none.
void TGeradorDeclaracaoCompleta::imprimeItem(TConstrutorRelatorio& c, TZorvItem& item) {
    const qreal W = c.Largura();
    const Colunas col{qreal(LarguraMes(W))};
    TZorv& z = m_copia.Zorv();
    TCodigoRetencao& cod = item.GetCodigoRetencao();
    const QString codigo = cod.GetCodigo();
    const bool benefPf = pessoa(item.GetBeneficiario());
    const bool declarantePj = !pessoa(z.GetContribuinte());
    // Needs both an individual and a receipt code that allows the 13th month. The same flag goes
    // to the headings and to the grid lines, so that column and title appear together.
    const bool com13 = benefPf && cod.GetDecimoTerceiro();
    const QFont t = relatorio::Fonte(8, true);

    // Item heading and taxable income.
    TRendimentosTributaveis& trib = item.GetTributaveis();
    // The 13th month is added by itself because the total runs from January to December; an amount
    // in month 13 alone is thus enough to show the report date and the line for it.
    const qint64 molestia = v(trib.TotalMolestia()) + v(trib.GetMolestia(13));
    TBanda detalhe;
    detalhe.Linha(QLineF(0, 1, W, 1), QPen(cor_relatorio::Tinta, 0.8));
    detalhe.Texto(QRectF(5, 3, 90, kLinha), QStringLiteral("Código receita"), t);
    detalhe.Texto(QRectF(5, 16, 90, kLinha), codigo, relatorio::Fonte(8));
    detalhe.Texto(QRectF(100, 3, 130, kLinha), benefPf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), t);
    detalhe.Texto(QRectF(100, 16, 130, kLinha), item.GetBeneficiario().GetNiFormatado(), relatorio::Fonte(8));
    detalhe.Texto(QRectF(235, 3, 560, kLinha),
                  benefPf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"), t);
    const QString nome = item.GetBeneficiario().Nome.GetTexto();
    // Names up to 140 characters print at 8 points, longer ones at 7.
    detalhe.Texto(QRectF(235, 16, W - 445, kLinha), nome, relatorio::Fonte(nome.size() < 141 ? 8 : 7));
    if (molestia > 0) {
        detalhe.Texto(QRectF(W - 200, 3, 195, kLinha), QStringLiteral("Data atribuída pelo laudo"), t,
                      kDireita);
        detalhe.Texto(QRectF(W - 200, 16, 195, kLinha), semDataZero(item.GetDataLaudo().GetTexto()),
                      relatorio::Fonte(8), kDireita);
    }
    cabecalhoMeses(detalhe, col, W, 31, true, com13);
    Grade g1(detalhe, col, W, 49);
    // Turns a series number into the function of the month that Grade expects. The inner function
    // copies `s`, which is gone once serie returns, and refers to `trib`, which lives as long as
    // the item.
    auto serie = [&trib](int s) { return [&trib, s](int m) { return v(trib.Valor(s, m)); }; };
    using R = TRendimentosTributaveis;
    g1.Linha(QStringLiteral("Rendimentos tributáveis"), serie(R::Rendimento), v(trib.Total(R::Rendimento)),
             com13);
    // A deduction's line depends on the receipt code and not on its amounts: an allowed deduction
    // prints even when it is zero. Companies have none of these lines.
    if (benefPf) {
        if (cod.GetDeducaoPrevidenciaOficial())
            g1.Linha(QStringLiteral("Previdência oficial"), serie(R::DeducaoPO), v(trib.Total(R::DeducaoPO)),
                     com13);
        if (cod.GetDeducaoPrevidenciaPrivada())
            g1.Linha(QStringLiteral("Previdência privada/Fapi"), serie(R::DeducaoPP),
                     v(trib.Total(R::DeducaoPP)), com13);
        if (cod.GetDeducaoDependentes())
            g1.Linha(QStringLiteral("Dependentes"), serie(R::DeducaoDP), v(trib.Total(R::DeducaoDP)), com13);
        if (cod.GetDeducaoPensaoAlimenticia())
            g1.Linha(QStringLiteral("Pensão alimentícia"), serie(R::DeducaoPA), v(trib.Total(R::DeducaoPA)),
                     com13);
    }
    g1.Linha(QStringLiteral("Imposto retido"), serie(R::ImpostoRetido), v(trib.Total(R::ImpostoRetido)),
             com13);
    if (molestia > 0)
        g1.Linha(QStringLiteral("Pensão/aposentadoria por moléstia grave"), serie(R::Molestia),
                 v(trib.Total(R::Molestia)), com13);
    // With income and tax withheld alone the grid ends at 49 + 2 * 26 = 101, and the band is 103
    // high.
    reserva(detalhe, g1.Fim() + 2);
    c.Adiciona(detalhe);

    // Judicial compensation.
    TCompensacao& comp = item.GetCompensacao();
    if (!comp.EstaVazio()) {
        TBanda b;
        b.Texto(QRectF(5, 2, 400, kLinha), QStringLiteral("Compensação por decisão judicial"),
                relatorio::Fonte(8, true));
        cabecalhoMeses(b, col, W, 16, true, com13);
        // Starts 18 units below the heading drawn at 16, clear of its second rule at 31.
        Grade g(b, col, W, 34);
        g.Linha(
            QStringLiteral("Ano-calendário"), [&comp](int m) { return v(comp.GetAnoCalendario(m)); },
            v(comp.TotalAnoCalendario()), com13);
        g.Linha(
            QStringLiteral("Anos anteriores"), [&comp](int m) { return v(comp.GetAnosAnteriores(m)); },
            v(comp.TotalAnosAnteriores()), com13);
        c.Adiciona(b);
    }

    // Suspended enforceability, also when it holds judicial deposits only; the
    // 13th month by the code alone, so no value of a company's 13th month is
    // left out.
    TSubJudice& sj = item.GetSubJudice();
    if (!sj.EstaVazio() || !sj.DepositoJudicialZerado()) {
        const bool sj13 = cod.GetDecimoTerceiro();
        TBanda b;
        b.Texto(QRectF(5, 2, 400, kLinha), QStringLiteral("Tributação com exigibilidade suspensa"),
                relatorio::Fonte(8, true));
        cabecalhoMeses(b, col, W, 16, true, sj13);
        Grade g(b, col, W, 34);
        // TSubJudice is read with the series numbers of TRendimentosTributaveis, so the two must
        // keep the same numbering.
        auto s = [&sj](int n) { return [&sj, n](int m) { return v(sj.Valor(n, m)); }; };
        g.Linha(QStringLiteral("Rendimentos"), s(R::Rendimento), v(sj.Total(R::Rendimento)), sj13);
        if (benefPf) {
            if (cod.GetDeducaoPrevidenciaOficial())
                g.Linha(QStringLiteral("Previdência oficial"), s(R::DeducaoPO), v(sj.Total(R::DeducaoPO)),
                        sj13);
            if (cod.GetDeducaoDependentes())
                g.Linha(QStringLiteral("Dependentes"), s(R::DeducaoDP), v(sj.Total(R::DeducaoDP)), sj13);
            if (cod.GetDeducaoPensaoAlimenticia())
                g.Linha(QStringLiteral("Pensão alimentícia"), s(R::DeducaoPA), v(sj.Total(R::DeducaoPA)),
                        sj13);
            if (cod.GetDeducaoPrevidenciaPrivada())
                g.Linha(QStringLiteral("Prev. privada/Fapi"), s(R::DeducaoPP), v(sj.Total(R::DeducaoPP)),
                        sj13);
        }
        g.Linha(QStringLiteral("IRRF"), s(R::ImpostoRetido), v(sj.Total(R::ImpostoRetido)), sj13);
        g.Linha(
            QStringLiteral("Depósito judicial"), [&sj](int m) { return v(sj.GetDepositoJudicial(m)); },
            v(sj.TotalDepositoJudicial()), sj13);
        c.Adiciona(b);
    }

    // Exempt income, kept on one page with its annual amounts.
    TRendimentosIsentos& is = item.GetIsentos();
    // The printed form is compared, not the stored integer: 10, which is 0,0010, shows as 0,00 and
    // counts as zero, so no block appears just to show zeros.
    const bool anuaisZero = Valor(v(is.AnualLucrosDividendos)) == u"0,00" &&
                            Valor(v(is.AnualTitularSocio)) == u"0,00" && Valor(v(is.AnualOutros)) == u"0,00";
    if (is.EstaVazio() && anuaisZero)
        return;
    using I = TRendimentosIsentos;
    // For these four codes cabecalhoMeses gets `meses` false below and titles the total column
    // alone.
    const bool semMeses = codigo == u"3223" || codigo == u"3540" || codigo == u"3556" || codigo == u"3579";
    bool isento13 = false;
    TBanda isentos;
    isentos.Texto(QRectF(5, 2, 400, kLinha), QStringLiteral("Rendimentos isentos"),
                  relatorio::Fonte(8, true));
    // The grid is filled before its heading is drawn. The heading's place at 16 is fixed, and only
    // after the lines is it known whether one of them used the 13th month, which isento13 collects
    // for the title.
    Grade g3(isentos, col, W, 34);
    auto si = [&is](int n) { return [&is, n](int m) { return v(is.Valor(n, m)); }; };
    if (cod.GetIsentoParcela65Anos()) {
        g3.Linha(QStringLiteral("Parcela de isenção aposent. 65 anos"), si(I::Parcela65Anos),
                 v(is.Total(I::Parcela65Anos)), com13);
        isento13 = isento13 || com13;
    }
    if (cod.GetIsentoDiariaAjudaCusto())
        g3.Linha(QStringLiteral("Diárias e ajuda de custo"), si(I::DiariaAjudaCusto),
                 v(is.Total(I::DiariaAjudaCusto)), false);
    if (cod.GetIsentoIndenizacaoRescisao())
        g3.Linha(QStringLiteral("Indenização e rescisão de contrato (PDV)"), si(I::IndenizacaoRescisao),
                 v(is.Total(I::IndenizacaoRescisao)), false);
    if (cod.GetIsentoAbonoPecuniario())
        g3.Linha(QStringLiteral("Abono pecuniário"), si(I::AbonoPecuniario), v(is.Total(I::AbonoPecuniario)),
                 false);
    // Three conditions must hold together: the receipt code allows it, the declaration has its own
    // flag set and the declarant is a company.
    if (cod.GetIsentoVoluntarioCopa() && z.GetCopa() && declarantePj)
        g3.Linha(QStringLiteral("Voluntário copa"), si(I::VoluntarioCopa), v(is.Total(I::VoluntarioCopa)),
                 false);
    if (cod.GetIsentoBolsaMedicoResidente() && declarantePj) {
        g3.Linha(QStringLiteral("Bolsa médico-residente"), si(I::BolsaMedicoResidente),
                 v(is.Total(I::BolsaMedicoResidente)), com13);
        isento13 = isento13 || com13;
    }
    cabecalhoMeses(isentos, col, W, 16, !semMeses, isento13);

    // Profits and the owner's payments show for a company's 0561; "Outros" always.
    const bool lucros = declarantePj && codigo == u"0561";
    // Two separate questions: `lucros` decides whether the two titles appear, this one whether
    // amounts stand beside them. A company's 0561 without the code's permission prints the titles
    // with blank amounts.
    const bool lucrosValores = cod.GetIsentoLucrosTitularSocio() && declarantePj;
    TBanda anuais;
    qreal y = 2;
    // Placed under the total column of the grid above, at 888 when a month is 74 wide, and moved
    // down row by row with translated.
    const QRectF valorAnual(12 * col.w, 0, kLargTotal - 3, kLinha);
    if (lucros) {
        anuais.Texto(QRectF(5, y, 400, kLinha), QStringLiteral("Lucros e dividendos pagos a partir de 1996"),
                     relatorio::Fonte(8, true));
        anuais.Texto(valorAnual.translated(0, y),
                     lucrosValores ? Valor(v(is.AnualLucrosDividendos)) : QString(), relatorio::Fonte(8),
                     kDireita);
        y += kLinha;
        anuais.Texto(QRectF(5, y, 400, kLinha), QStringLiteral("Valores pagos a titular ou sócio "),
                     relatorio::Fonte(8, true));
        anuais.Texto(valorAnual.translated(0, y), lucrosValores ? Valor(v(is.AnualTitularSocio)) : QString(),
                     relatorio::Fonte(8), kDireita);
        y += kLinha;
    }
    anuais.Texto(QRectF(5, y, 60, kLinha), QStringLiteral("Outros"), relatorio::Fonte(8, true));
    // The free description may run over several lines, and the band grows with it; the amount
    // stays level with its first line.
    anuais.Texto(QRectF(70, y, 12 * col.w - 80, kLinha), is.EspecificarOutros.GetTexto(), relatorio::Fonte(8),
                 Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    anuais.Texto(valorAnual.translated(0, y), Valor(v(is.AnualOutros)), relatorio::Fonte(8), kDireita);
    reserva(isentos, g3.Fim() + 2);
    // Two bands rather than one: they share a page when an empty page can hold both, and may still
    // be parted when the description is too long for that.
    c.MantemJuntas({isentos, anuais});
}

// ---- RRA ----------------------------------------------------------------------

bool TGeradorDeclaracaoCompleta::rra(TConstrutorRelatorio& c) {
    // The index moves on one line per call and is kept between page sets; past the end the stage
    // passes to the payments abroad.
    if (m_indiceRra >= m_rra.size()) {
        m_etapa = Etapa::Remessas;
        return false;
    }
    const TLinhaRraCompleta& l = m_rra[m_indiceRra];
    // The line before decides which headings are repeated. This relies on lines of one kind, and
    // within it of one process, standing next to each other in the list; the pointer stays valid
    // because the list is not changed here.
    const TLinhaRraCompleta* anterior = m_indiceRra > 0 ? &m_rra[m_indiceRra - 1] : nullptr;
    const bool novoTipo = !anterior || anterior->tipo != l.tipo;
    if (novoTipo) {
        // Each kind starts a page under its own title.
        c.NovaPagina();
        // The title alone goes to the section, as process and beneficiary are printed as bands in
        // the body. No page is open at this point; MantemJuntas opens it below, under the new
        // title.
        secao({l.tipo == 1 ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                           : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça")});
        m_beneficiarioRra.clear();
    }
    const qreal W = c.Largura();
    const QFont t = relatorio::Fonte(8, true);
    const QFont f = relatorio::Fonte(8);
    std::vector<TBanda> bandas;

    // The process line heads each run of equal process and lawyer.
    if (novoTipo || anterior->processo != l.processo || anterior->nrAdvogado != l.nrAdvogado ||
        anterior->nmAdvogado != l.nmAdvogado) {
        // The titles depend on the kind of number the lawyer has, so number and titles come
        // together from AdvogadoRra.
        const QStringList adv = AdvogadoRra(l.nrAdvogado);
        TBanda b(30);
        b.Texto(QRectF(5, 2, 240, kLinha), QStringLiteral("Número do processo/requerimento"), t);
        b.Texto(QRectF(5, 15, 240, kLinha), l.processo, f);
        b.Texto(QRectF(250, 2, 160, kLinha), adv.value(0), t);
        b.Texto(QRectF(250, 15, 160, kLinha), adv.value(1), f);
        b.Texto(QRectF(420, 2, W - 425, kLinha), adv.value(2), t);
        b.Texto(QRectF(420, 15, W - 425, kLinha), l.nmAdvogado, f);
        bandas.push_back(std::move(b));
    }
    const QString cpf = mascaraCpf(l.nrBeneficiario);
    // The masked number last printed is remembered, so consecutive lines of one person do not
    // repeat the heading. A new kind starts a page and prints it again even for the same person.
    if (cpf != m_beneficiarioRra || novoTipo) {
        m_beneficiarioRra = cpf;
        TBanda b(30);
        b.Texto(QRectF(5, 2, 90, kLinha), QStringLiteral("Código receita"), t);
        b.Texto(QRectF(5, 15, 90, kLinha), QStringLiteral("1889"), f);
        b.Texto(QRectF(100, 2, 140, kLinha), QStringLiteral("CPF/Beneficiário"), t);
        b.Texto(QRectF(100, 15, 140, kLinha), cpf, f);
        b.Texto(QRectF(250, 2, W - 255, kLinha), QStringLiteral("Nome"), t);
        b.Texto(QRectF(250, 15, W - 255, kLinha), l.nmBeneficiario, f);
        bandas.push_back(std::move(b));
    }
    // Nature and the column titles, two lines each.
    const qreal x0 = 110;
    // Seven columns share the room right of the month names: a width of 1062 gives (1062 - 110) /
    // 7 = 136 each.
    const qreal cw = (W - x0) / 7;
    {
        TBanda b(46);
        b.Texto(QRectF(5, 2, 300, kLinha), QStringLiteral("Natureza do rendimento recebido acumuladamente:"),
                t);
        b.Texto(QRectF(310, 2, W - 315, kLinha), l.natureza, f);
        // The titles stand in the order of the series in TLinhaRraCompleta, and the amounts below
        // use the series number as the column. A series added there needs a title here and a new
        // division of the width.
        const char* const titulos[7][2] = {
            {"Rendimento", "tributável"}, {"Rendimento isento", "(moléstia grave)"},
            {"Previdência", "oficial"},   {"Pensão", "alimentícia"},
            {"Imposto", "retido"},        {"Despesa com", "ação judicial"},
            {"Qtde de", "meses"}};
        for (int k = 0; k < 7; ++k) {
            b.Texto(QRectF(x0 + k * cw, 17, cw - 5, kLinha), QString::fromUtf8(titulos[k][0]), t, kDireita);
            b.Texto(QRectF(x0 + k * cw, 29, cw - 5, kLinha), QString::fromUtf8(titulos[k][1]), t, kDireita);
        }
        b.Linha(QLineF(0, 44, W, 44), QPen(cor_relatorio::Tinta, 0.5));
        bandas.push_back(std::move(b));
    }
    // The months series shows one decimal and the others two: 125000 prints as 12,5 under the
    // months and as 12,50 elsewhere.
    auto texto = [](int serie, qint64 valor) {
        return serie == TLinhaRraCompleta::Meses ? formats::formatScaled(valor, 4, 1, true) : Valor(valor);
    };
    std::array<qint64, TLinhaRraCompleta::QuantidadeSeries> totais{};
    for (int m = 0; m < 12; ++m) {
        bool algum = false;
        for (int s = 0; s < TLinhaRraCompleta::QuantidadeSeries; ++s) {
            // Summed before the test below, so a month that is left out for having no figure above
            // zero still enters the totals.
            totais[s] += l.valores[s][m];
            algum = algum || l.valores[s][m] > 0;
        }
        if (!algum)
            continue;
        TBanda b(kLinha);
        b.Texto(QRectF(5, 0, 100, kLinha), QString::fromUtf8(kMesesPorExtenso[std::size_t(m)]), f);
        for (int s = 0; s < TLinhaRraCompleta::QuantidadeSeries; ++s)
            b.Texto(QRectF(x0 + s * cw, 0, cw - 5, kLinha), texto(s, l.valores[s][m]), f, kDireita);
        bandas.push_back(std::move(b));
    }
    {
        TBanda b(kLinha + 6);
        b.Linha(QLineF(x0, 1, W, 1), QPen(cor_relatorio::Tinta, 0.5));
        b.Texto(QRectF(5, 2, 100, kLinha), QStringLiteral("Total"), t);
        for (int s = 0; s < TLinhaRraCompleta::QuantidadeSeries; ++s)
            b.Texto(QRectF(x0 + s * cw, 2, cw - 5, kLinha), texto(s, totais[s]), t, kDireita);
        bandas.push_back(std::move(b));
    }
    // With both headings and all twelve months the bands take 30 + 30 + 46 + 12 * 13 + 19 = 281
    // units. They move together to a new page when they do not fit here but would on an empty one.
    c.MantemJuntas(bandas);
    ++m_indiceRra;
    return true;
}

// ---- Payments abroad ------------------------------------------------------------

QString TGeradorDeclaracaoCompleta::nomePais(const QString& codigo) const {
    bool ok = false;
    // Codes are compared as numbers, so "063" finds country 63. Text that is no number skips the
    // search.
    const int n = codigo.trimmed().toInt(&ok);
    if (ok)
        for (const auto& p : m_paises)
            if (p->Codigo == n)
                return p->Nome;
    // A country missing from the list prints its code, never another's name.
    return codigo.trimmed();
}

// Prints one beneficiary abroad with all the payments. The heading and the column titles are built
// first, then one band for each payment, and the whole counts as a single record however many
// pages it takes.
bool TGeradorDeclaracaoCompleta::remessa(TConstrutorRelatorio& c) {
    if (m_indiceRemessa >= m_remessas.size()) {
        m_etapa = Etapa::PlanosSaude;
        return false;
    }
    // The first beneficiary opens the section; the others follow on the same page as long as there
    // is room.
    if (m_indiceRemessa == 0) {
        c.NovaPagina();
        secao({QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")});
    }
    const TwkzRemessa& r = *m_remessas[m_indiceRemessa];
    const qreal W = c.Largura();
    const QFont t = relatorio::Fonte(8, true);
    const QFont f = relatorio::Fonte(8);
    const bool pj = r.PessoaJuridica();

    TBanda cab;
    cab.Linha(QLineF(0, 1, W, 1), QPen(cor_relatorio::Tinta, 0.8));
    cab.Texto(QRectF(5, 3, 180, kLinha), pj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"), t);
    cab.Texto(QRectF(5, 16, 180, kLinha), r.GetNi().isEmpty() ? QString() : r.GetNiFormatado(), f);
    cab.Texto(QRectF(195, 3, 480, kLinha), pj ? QStringLiteral("Nome empresarial:") : QStringLiteral("Nome:"),
              t);
    cab.Texto(QRectF(195, 16, 480, kLinha), linhas75(r.Nome.GetTexto()), f, Qt::AlignLeft | Qt::AlignTop,
              TBanda::Ajuste::QuebraCresce);
    cab.Texto(QRectF(690, 3, W - 695, kLinha), QStringLiteral("País"), t);
    cab.Texto(QRectF(690, 16, W - 695, kLinha), nomePais(r.CdPais), f, Qt::AlignLeft | Qt::AlignTop,
              TBanda::Ajuste::QuebraCresce);
    // The rows after the name belong to the same band, so their place must be known now and cannot
    // wait for the band to measure itself. A name of 160 characters takes 3 lines, 39 units, and
    // puts the NIF at 16 + 39 + 2 = 57.
    const qreal alturaNome =
        std::max<qreal>(kLinha, kLinha * qreal(linhas75(r.Nome.GetTexto()).count(u'\n') + 1));
    qreal y = 16 + alturaNome + 2;
    cab.Texto(QRectF(5, y, 60, kLinha), QStringLiteral("NIF"), t);
    cab.Texto(QRectF(70, y, 400, kLinha), r.Nif, f);
    y += kLinha;
    const QString motivo = MotivoSemNif(r.InBenefDispensaNif, r.InPaisDispensaNif);
    if (!motivo.isEmpty()) {
        cab.Texto(QRectF(5, y, 230, kLinha), QStringLiteral("Motivo de não preenchimento do NIF:"), t);
        cab.Texto(QRectF(240, y, W - 245, kLinha), motivo, f);
        y += kLinha;
    }
    if (pj) {
        cab.Texto(QRectF(5, y, 230, kLinha), QStringLiteral("Relação fonte pagadora/beneficiário:"), t);
        cab.Texto(QRectF(240, y, W - 245, kLinha), TextoRelacao(m_relacoes, r.CdRelFonteBeneficiario), f,
                  Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
        y += kLinha;
    }
    // Column titles.
    const qreal xs[] = {5, 90, 330, 590, W - 250, W - 125};
    // The two amount columns are tied to the right edge and the form of taxation takes what is
    // left: it starts at 590 and ends at W - 260, 10 units before the next column.
    const qreal ls[] = {80, 235, 255, W - 850, 120, 120};
    TBanda titulos(18);
    const char* const nomes[] = {
        "Data", "Código receita", "Tipo rendimento", "Forma tributação", "Valor pago em R$", "IRRF"};
    for (int k = 0; k < 6; ++k)
        titulos.Texto(QRectF(xs[k], 2, ls[k], kLinha), QString::fromUtf8(nomes[k]), t,
                      k >= 4 ? kDireita : kEsquerda);
    titulos.Linha(QLineF(0, 16, W, 16), QPen(cor_relatorio::Tinta, 0.5));

    reserva(cab, y + 2);
    std::vector<TBanda> bandas{cab, titulos};
    const std::vector<TPagamentoRemessaCompleta> pagamentos = m_consultas.PagamentosRemessa(r.Id);
    // Gives code and description joined by a hyphen, or the code alone when it has no description,
    // so no loose hyphen is printed.
    auto junta = [](const QString& codigo, const QString& descricao) {
        return descricao.isEmpty() ? codigo : codigo + u'-' + descricao;
    };
    for (const TPagamentoRemessaCompleta& p : pagamentos) {
        TBanda b(kLinha);
        const QString textos[] = {p.data.isValid() ? p.data.toString(QStringLiteral("dd/MM/yyyy"))
                                                   : QString(),
                                  junta(p.codigoRetencao, p.descricaoRetencao),
                                  junta(p.tipoRendimento, p.descricaoTipo),
                                  junta(p.formaTributacao, p.descricaoForma),
                                  QStringLiteral("R$ ") + Valor(p.valorPago),
                                  QStringLiteral("R$ ") + Valor(p.irrf)};
        // The three description columns, 1 to 3, wrap and make the band grow with the tallest of
        // them; the date and the amounts keep to one line. Columns 4 and 5 are amounts and align
        // right, as their titles do.
        for (int k = 0; k < 6; ++k)
            b.Texto(QRectF(xs[k], 0, ls[k], kLinha), textos[k], f, k >= 4 ? kDireita : kEsquerda,
                    k >= 1 && k <= 3 ? TBanda::Ajuste::QuebraCresce : TBanda::Ajuste::Recorta);
        bandas.push_back(std::move(b));
    }
    // The beneficiary's heading stays with its column titles and first payment.
    const std::size_t juntas = std::min<std::size_t>(bandas.size(), 3);
    // A beneficiary without payments has just two bands, which is why the count is capped by the
    // size: three steps from begin() would pass the end. The remaining payments are added one by
    // one and may run over pages.
    c.MantemJuntas(std::vector<TBanda>(bandas.begin(), bandas.begin() + qsizetype(juntas)));
    for (std::size_t k = juntas; k < bandas.size(); ++k)
        c.Adiciona(bandas[k]);
    // An empty band of 6 units, which sets this beneficiary apart from the next.
    c.Adiciona(TBanda(6));
    ++m_indiceRemessa;
    return true;
}

// ---- Health plans ----------------------------------------------------------------

bool TGeradorDeclaracaoCompleta::planoSaude(TConstrutorRelatorio& c) {
    // A call either prints one holder of the open operator or opens the next operator. When the
    // holders run out the code falls through to the opening below; m_operadoraAberta stays true
    // from the first operator on, and the index test does the work.
    if (m_operadoraAberta && m_indiceTitular < m_titulares.size()) {
        const qreal W = c.Largura();
        const QFont t = relatorio::Fonte(8, true);
        const QFont f = relatorio::Fonte(8);
        TwkzTitularPlanoSaude& h = *m_titulares[m_indiceTitular];
        std::vector<TBanda> bandas;
        TBanda titular(32);
        titular.Texto(QRectF(5, 2, 140, kLinha), QStringLiteral("CPF do titular"), t);
        titular.Texto(QRectF(5, 15, 140, kLinha), h.GetContribuinte().GetNiFormatado(), f);
        titular.Texto(QRectF(150, 2, 500, kLinha), QStringLiteral("Nome do titular"), t);
        titular.Texto(QRectF(150, 15, 500, kLinha), h.GetContribuinte().Nome.GetTexto(), f);
        titular.Texto(QRectF(W - 305, 2, 300, kLinha),
                      QStringLiteral("Valor pago no ano referente ao titular"), t, kDireita);
        titular.Texto(QRectF(W - 205, 15, 30, kLinha), QStringLiteral("R$"), f);
        titular.Texto(QRectF(W - 175, 15, 170, kLinha), Valor(h.GetValorPago().GetValor()), f, kDireita);
        bandas.push_back(std::move(titular));
        // Read for one holder at a time, so just the dependents being printed are held in memory.
        const auto dependentes = m_dependentesDao->ListaDependentes(h);
        if (!dependentes.empty()) {
            TBanda titulos(18);
            titulos.Texto(QRectF(25, 2, 120, kLinha), QStringLiteral("CPF do dependente"), t);
            titulos.Texto(QRectF(150, 2, 420, kLinha), QStringLiteral("Nome do dependente"), t);
            titulos.Texto(QRectF(575, 2, 120, kLinha), QStringLiteral("Data de nascimento"), t);
            titulos.Texto(QRectF(700, 2, 180, kLinha), QStringLiteral("Relação de dependência"), t);
            titulos.Texto(QRectF(W - 175, 2, 170, kLinha), QStringLiteral("Valor pago no ano"), t, kDireita);
            bandas.push_back(std::move(titulos));
        }
        for (const auto& d : dependentes) {
            TBanda b(kLinha);
            const QString nasc = d->DataNascimento.trimmed();
            QString data;
            if (!nasc.isEmpty()) {
                // The birth date is stored as year, month and day without separators: 19850321
                // prints as 21/03/1985.
                data = nasc.mid(6, 2) + u'/' + nasc.mid(4, 2) + u'/' + nasc.left(4);
                if (data.trimmed() == u"//" || data == u"  /  /    ")
                    data.clear();
            }
            const auto relacao = m_relacoesDependencia.find(d->CdRelacao.trimmed());
            b.Texto(QRectF(25, 0, 120, kLinha), d->Contribuinte.GetNiFormatado(), f);
            b.Texto(QRectF(150, 0, 420, kLinha), d->Contribuinte.Nome.GetTexto(), f,
                    Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
            b.Texto(QRectF(575, 0, 120, kLinha), data, f);
            // A code the table lacks prints as it is, not as an empty relation.
            b.Texto(QRectF(700, 0, 230, kLinha),
                    relacao == m_relacoesDependencia.end() ? d->CdRelacao.trimmed() : relacao->second, f);
            b.Texto(QRectF(W - 205, 0, 30, kLinha), QStringLiteral("R$"), f);
            b.Texto(QRectF(W - 175, 0, 170, kLinha), Valor(d->ValorPago.GetValor()), f, kDireita);
            bandas.push_back(std::move(b));
        }
        // The holder's row stays with the column titles and the first dependent. Without
        // dependents there is one band only, hence the cap by the size.
        const std::size_t juntas = std::min<std::size_t>(bandas.size(), 3);
        c.MantemJuntas(std::vector<TBanda>(bandas.begin(), bandas.begin() + qsizetype(juntas)));
        for (std::size_t k = juntas; k < bandas.size(); ++k)
            c.Adiciona(bandas[k]);
        ++m_indiceTitular;
        return true;
    }
    if (m_indiceOperadora >= m_operadoras.size()) {
        m_etapa = Etapa::Fim;
        return false;
    }
    // Each operator starts a page under its heading, holders or not.
    TwkzPlanoSaude& o = *m_operadoras[m_indiceOperadora];
    c.NovaPagina();
    // Seven texts in the slots cabecalho reads: the ANS title and number take 5 and 6, at the far
    // right, and the name is cut to the two lines the heading has room for.
    secao({QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"),
           QStringLiteral("CNPJ: "), o.GetContribuinte().GetNiFormatado(),
           QStringLiteral("Nome empresarial da operadora: "), nomeSecao(o.GetContribuinte().Nome.GetTexto()),
           QStringLiteral("ANS: "), TRegistroAns::Formata(o.Registro.GetTexto())});
    // Replaces the holders of the operator before, so their index must go back to zero with it.
    m_titulares = m_titularesDao->ListaTitulares(o);
    m_indiceTitular = 0;
    m_operadoraAberta = true;
    // Moved on at the opening and not after the holders: while they print, this index already
    // points to the next operator.
    ++m_indiceOperadora;
    // A band must be added for the page to open, so an operator without holders still gets a page
    // with its heading.
    c.Adiciona(TBanda(4));
    return true;
}

// Entry to the report. The text names the single instance, so it must differ from that of other
// reports. Without a declaration or a catalogue Executa makes no copy, the function below then
// gives no generator, and the user gets the no-data message.
void ImprimeDeclaracaoCompleta(TZorv* zorv, TColecaoZorv* colecao, bool visualizar) {
    TExecutorRelatorio::Executa(QStringLiteral("FoRelatoDeclaracaoDed"), zorv, colecao, visualizar,
                                [](TCopiaDeclaracao* copia) -> std::unique_ptr<TGeradorRelatorio> {
                                    if (!copia)
                                        return nullptr;
                                    return std::make_unique<TGeradorDeclaracaoCompleta>(*copia);
                                });
}

} // namespace zorv
