/*
 * Produces the yearly income statements of a return's beneficiaries, as a preview or as a printed
 * or saved document, and reports those that could not be printed. The entry function at the end
 * builds a generator and hands it to the report output; Prepara sets the page width and the page
 * header and footer, and each ProduzRegistro call then lays out one statement. The walk loads
 * beneficiaries one after the other, chooses the person or company form by the length of the
 * number, and passes over those with nothing to print. A company whose lines are of both kinds
 * gets two statements, with m_in4 telling the layout which one is in progress. Header and footer
 * are drawn page by page from shared state, so that state has to be set before a statement's first
 * band is added.
 */
#include "reports/TImprComprovante.h"

#include <QFont>
#include <QVariantList>

#include "model/TArquivoTexto.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TErro.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoBeneficiario.h"
#include "persistence/TColecaoComprovante.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "platform/text/Formats.h"
#include "reports/IImpressoras.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/TInstanciaRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TRelComprovantesNaoImpressos.h"
#include "reports/PaletaRelatorio.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stays at global scope and the
// constructor calls it from within zorv.
static void iniciaRecursosComprovante() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

// A monospaced face, so text that its writer aligned with spaces keeps its columns in the
// free-text boxes.
QFont courier(qreal pontos) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(pontos);
    return f;
}

const QPen kMolduraComprovante(cor_relatorio::Tinta, 1);
constexpr qreal kColunaValor = 130;  // width of the amounts' column of the person boxes
constexpr int kLinhasPorPedaco = 40; // box 7 is cut in pieces that fit a page

// The 2 is the number of decimals shown, in step with the "0,00" that stands for an absent amount.
QString valor(const TMonetario& m) {
    return formats::formatScaled(m.GetValor(), 4, 2, true);
}

// The deduction getters of box 3 answer pointers; a null one prints as zero instead of being
// dereferenced.
QString valor(const TMonetario* m) {
    return m ? valor(*m) : QStringLiteral("0,00");
}

// A box title above its frame.
TBanda titulo(const QString& texto, qreal largura, const QString& direita = {}) {
    // The last 120 units are kept for the right-hand caption even when there is none, so titles
    // wrap at the same width with or without it.
    TBanda banda(18);
    banda.Texto(QRectF(0, 3, largura - 120, 14), texto, relatorio::Fonte(8, true),
                Qt::AlignLeft | Qt::AlignVCenter, TBanda::Ajuste::QuebraCresce);
    if (!direita.isEmpty())
        banda.Texto(QRectF(largura - 120, 3, 120, 14), direita, relatorio::Fonte(7, true),
                    Qt::AlignRight | Qt::AlignVCenter);
    return banda;
}

// One numbered line of a person box: the label at the left, the amount at the right.
TBanda linhaValor(const QString& rotulo, const QString& texto, qreal largura) {
    // The label is set twice: first in a scratch band that grows with the wrapped text, then in
    // the real band at the height found. Both passes must use the same width and font, or the
    // measured height no longer fits. If the scratch band measures 30, the row is 32 high and the
    // label's box runs from 2 to 30, exactly the measured bottom. Short labels get the minimum of
    // 18.
    const qreal w = largura - kColunaValor;
    TBanda medida;
    medida.Texto(QRectF(4, 2, w - 8, 14), rotulo, relatorio::Fonte(8), Qt::AlignLeft | Qt::AlignTop,
                 TBanda::Ajuste::QuebraCresce);
    const qreal h = std::max<qreal>(18, medida.Altura() + 2);
    TBanda banda(h);
    banda.Retangulo(QRectF(0, 0, w, h), kMolduraComprovante)
        .Retangulo(QRectF(w, 0, kColunaValor, h), kMolduraComprovante)
        .Texto(QRectF(4, 2, w - 8, h - 4), rotulo, relatorio::Fonte(8), Qt::AlignLeft | Qt::AlignTop,
               TBanda::Ajuste::QuebraFixa)
        .Texto(QRectF(w + 4, 0, kColunaValor - 8, h), texto, relatorio::Fonte(8),
               Qt::AlignRight | Qt::AlignVCenter);
    return banda;
}

// The column titles of a company's box 3 at `y`, shaded and framed; answers
// the row's height. "Código de retenção" takes two lines in its narrow column.
qreal titulosColunas(TBanda& banda, qreal y, qreal w, bool in4) {
    // Called both for the start of box 3 and for the header of its continuation pages, so the two
    // look alike. The column positions are repeated as literals in the rows drawn by produzEmpresa
    // (dividers at 181, 359 and 535, or at 32, 95, 475 and 600); moving a column means changing
    // both places.
    const QFont f = relatorio::Fonte(7, true);
    const qreal h = in4 ? 18 : 26;
    banda.Retangulo(QRectF(0, y, w, h), kMolduraComprovante, cor_relatorio::FundoQuadro);
    if (in4) {
        banda.Texto(QRectF(4, y, 170, h), QStringLiteral("MÊS DO PAGAMENTO "), f, Qt::AlignCenter)
            .Texto(QRectF(181, y, 170, h), QStringLiteral("CÓDIGO DA RETENÇÃO"), f, Qt::AlignCenter)
            .Texto(QRectF(359, y, 170, h), QStringLiteral("VALOR PAGO"), f, Qt::AlignCenter)
            .Texto(QRectF(535, y, w - 535, h), QStringLiteral("VALOR RETIDO"), f, Qt::AlignCenter);
        return h;
    }
    banda.Texto(QRectF(2, y, 30, h), QStringLiteral("Mês"), f, Qt::AlignCenter)
        .Texto(QRectF(33, y + 1, 61, h - 2), QStringLiteral("Código de retenção"), f, Qt::AlignCenter,
               TBanda::Ajuste::QuebraFixa)
        .Texto(QRectF(95, y, 380, h), QStringLiteral("Descrição do rendimento"), f, Qt::AlignCenter)
        .Texto(QRectF(475, y, 125, h), QStringLiteral("Rendimento (R$)"), f, Qt::AlignCenter)
        .Texto(QRectF(600, y, w - 600, h), QStringLiteral("Imposto retido (R$)"), f, Qt::AlignCenter);
    return h;
}

// A framed field: its caption above, its value below.
void campo(TBanda& banda, const QRectF& r, const QString& rotulo, const QString& texto) {
    // Draws the two texts and no lines: the caller draws the frame and the dividers. The offsets
    // suit a cell 32 high, with the caption from 1 to 13 and the value from 13 to 29.
    banda.Texto(QRectF(r.left() + 4, r.top() + 1, r.width() - 8, 12), rotulo, relatorio::Fonte(7))
        .Texto(QRectF(r.left() + 4, r.top() + 13, r.width() - 8, 16), texto, relatorio::Fonte(9));
}

} // namespace

// What the page header of the statement in progress shows.
struct TGeradorComprovantes::Cabecalho {
    // Each statement assigns a fresh object before filling it in, so these defaults are what a
    // statement gets for every field it leaves alone.
    bool pessoa = true;
    bool in4 = false;
    bool logo = true;
    // The default clears the company logo, 79 wide; the person form sets 70 for its logo of 60,
    // and forms without a logo set 15.
    qreal esquerda = 89; // left of the header lines
    QString linha1;      // ministry
    QString linha2;      // secretariat
    bool linha2Negrito = false;
    QStringList titulo;
    bool tituloNegrito = true;
    bool separador = false;
    QString ano;
    QString tituloQuadro3; // the continuation's title
};

// An empty `ni` means all beneficiaries, starting from the first one of the list; otherwise the
// walk is limited to that single number. Either way the first beneficiary is already loaded when
// the constructor ends, which is why proximoComprovante does not advance on its first call.
// `naoImpressos` may be null and is not owned; it must outlive the generator.
TGeradorComprovantes::TGeradorComprovantes(TZorv& zorv, const QString& ni, TArquivoTexto* naoImpressos)
    : m_zorv(zorv), m_arquivo(naoImpressos), m_beneficiario(std::make_unique<TBeneficiarioZorv>(&zorv)),
      m_beneficiarios(zorv.GetBeneficiarios()), m_comprovantes(zorv.GetComprovantes()),
      m_cabecalho(std::make_unique<Cabecalho>()) {
    // The resources have to be registered before the logo's ":/" path can be resolved on the next
    // line.
    iniciaRecursosComprovante();
    m_logo.load(QStringLiteral(":/pendencias/logo.png"));
    m_beneficiarios->SetOrdem(0);
    m_beneficiarios->SetSomenteLeitura(false);
    QString numero = ni;
    // The mask goes first, because the choice of type below counts characters: 11 bare digits make
    // type 1, any other length type 2.
    TNi::RetiraMascara(numero);
    if (numero.isEmpty()) {
        m_beneficiarios->PrimeiroRRA(*m_beneficiario);
    } else {
        m_beneficiario->SetTipo(numero.size() == 11 ? 1 : 2);
        m_beneficiario->AtribuiNi(numero);
        m_beneficiarios->Localiza(*m_beneficiario);
        // A name still empty after the search is looked up through the RRA DAO by the base number,
        // so the statement can carry a name even if the list gave none.
        if (m_beneficiario->Nome.GetTexto().isEmpty()) {
            TwkzRraDAO rra;
            QString nome;
            rra.BuscaNomeBeneficiario(m_beneficiario->GetNiBase(), 1, nome);
            m_beneficiario->Nome.SetTexto(nome);
        }
        m_umSo = true;
    }
    // The count of beneficiaries is kept in a monetary field, in scaled units, so it is divided by
    // the scale to get a plain number. It is the total for the whole return, even when a single
    // number was asked for.
    m_total = zorv.GetResumoTotal()->Beneficiarios.GetValor() / TMonetario::Escala;
}

// Defined here, where Cabecalho is a complete type; a unique_ptr member cannot destroy a type that
// is only declared.
TGeradorComprovantes::~TGeradorComprovantes() = default;

TConfiguracaoPagina TGeradorComprovantes::Configuracao() const {
    TConfiguracaoPagina c;
    // The paper adjustment comes first so that the portrait orientation set below has the last
    // word.
    AjustaTamanhoPapel(c);
    c.orientacao = QPageLayout::Portrait;
    c.titulo = QStringLiteral("Comprovantes de rendimentos");
    return c;
}

int TGeradorComprovantes::Progresso() const {
    // Integer percentage rounded to the nearest: half the total is added before dividing. With a
    // total of 3, one processed gives (100 + 1) / 3 = 33 and two give (200 + 1) / 3 = 67. A total
    // of zero answers 0 rather than dividing by it.
    return m_total > 0 ? int((m_processados * 100 + m_total / 2) / m_total) : 0;
}

QString TGeradorComprovantes::LinhaAprovacao(bool pessoa, bool in4, quint8 natureza) {
    // The tests run from general to specific: a person's statement ignores the other two
    // arguments, and an ordinary company statement ignores the nature. Among the In4 ones, 0 and 4
    // share a text, 2 has its own and any other value, such as 1 or 3, falls to the last.
    // produzEmpresa compares these returned texts to choose its captions, so two cases given the
    // same text would also get the same captions.
    if (pessoa)
        return QStringLiteral("Aprovado pela IN QXA nº 1.215, de 15 de dezembro de 2011.");
    if (!in4)
        return QStringLiteral("Aprovado pela IN/KZV nº 119/2000");
    if (natureza == 0 || natureza == 4)
        return QStringLiteral("Aprovado pela IN/KZV nº 459/2004");
    if (natureza == 2)
        return QStringLiteral("Aprovado pela IN/KZV nº 475/2004");
    return QStringLiteral("Aprovado pela IN/KZV nº 480/2004");
}

QString TGeradorComprovantes::InformacoesComplementares(const TComprovantePF& comprovante) {
    // The typed text comes first and the generated lines follow in the order of the calls below.
    // The pieces are joined with "\r\n", which adicionaTexto turns into plain line feeds before it
    // splits the text.
    QStringList linhas;
    const QString texto = comprovante.InfoCompl.GetTexto();
    if (!texto.isEmpty())
        linhas.append(texto);
    comprovante.InformaIsentosOutros(linhas);
    comprovante.InformaRendimentosPorCodigo(linhas);
    comprovante.InformaExigibilidadeSuspensa(linhas);
    comprovante.InformaPlanoSaude(linhas);
    return linhas.join(QStringLiteral("\r\n"));
}

QString TGeradorComprovantes::NomeResponsavel(const QString& nome) {
    // Words are numbered from 1. Each one is followed by a space, so a name that is not empty ends
    // in a blank; keep that in mind before comparing the result with another text.
    const QString normalizado = NormalizaNome(nome, true);
    QString saida;
    const int palavras = ContaPalavras(normalizado);
    for (int i = 1; i <= palavras; ++i)
        saida += PalavraCapitalizada(normalizado, i) + u' ';
    return saida;
}

// ---- The walk ------------------------------------------------------------------

void TGeradorComprovantes::registraNaoImpresso() {
    // The file is optional but the counter is not: without a file the beneficiary is still
    // counted, and the entry function decides by that count whether to show the list. Each record
    // is one line, the formatted number and the name separated by a semicolon.
    if (m_arquivo)
        GravaLinha(*m_arquivo, m_beneficiario->GetNiFormatado() + u';' + m_beneficiario->Nome.GetTexto());
    ++m_naoImpressos;
}

bool TGeradorComprovantes::temValores(TComprovantePF& comp) const {
    TQuadroRendTributaveis& q3 = comp.Quadro3();
    const bool itemizadas = q3.GetDeducaoEspecializada();
    qint64 soma = q3.GetTotRend().GetValor() + q3.GetImpostoRetido().GetValor();
    if (itemizadas)
        soma += q3.GetTotPrevOficial()->GetValor() + q3.GetTotPrevPrivada()->GetValor() +
                q3.GetTotPensaoAlim()->GetValor();
    else
        soma += q3.GetPrevOficial()->GetValor() + q3.GetPrevPrivada()->GetValor() +
                q3.GetPensaoAlim()->GetValor();
    const TQuadroRendIsentos& q4 = comp.Quadro4();
    soma += q4.Linha01.GetValor() + q4.Linha02.GetValor() + q4.Linha03.GetValor() + q4.Linha04.GetValor() +
            q4.Linha05.GetValor() + q4.Linha06.GetValor() + q4.Linha07.GetValor();
    soma += comp.Quadro5().Linha01.GetValor() + comp.Quadro5().Linha02.GetValor();
    // Raw scaled amounts are added, so a single field with the smallest unit is enough to make the
    // statement printable. Accumulated income is not part of this sum; the caller asks TemRRA for
    // it separately.
    return soma != 0;
}

void TGeradorComprovantes::carregaComprovanteAtual() {
    // Cleared first, so a number that is neither 11 nor 14 characters long leaves no statement and
    // the walk moves on. The length test works on the bare number: 14 here means a company,
    // whereas 14 in a formatted number means a person.
    m_atual = nullptr;
    const QString ni = m_beneficiario->GetNi();
    if (ni.size() == 11) {
        // One object of each kind is created on first use and reused for later beneficiaries. It
        // holds a pointer to m_beneficiario, whose contents change as the walk goes on.
        if (!m_pf)
            m_pf = std::make_unique<TComprovantePF>(m_beneficiario.get());
        m_atual = m_pf.get();
    } else if (ni.size() == 14) {
        if (!m_pj)
            m_pj = std::make_unique<TComprovantePJ>(m_beneficiario.get());
        m_atual = m_pj.get();
    }
    if (!m_atual)
        return;
    // The object still holds the previous beneficiary's data, so it is emptied before loading.
    m_atual->Limpa();
    m_comprovantes->Carrega(*m_atual);
    // A company with In4 lines alone goes straight to the In4 statement. If it has both kinds,
    // m_in4 is left as it is here and proximoComprovante offers the second statement later: lines
    // {In4, In4} set the flag, lines {In4, ordinary} do not.
    if (m_atual == m_pj.get()) {
        bool in4 = false;
        bool outras = false;
        for (int i = 0; i < m_pj->GetQuantidadeLinhas(); ++i)
            (m_pj->GetLinha(i).GetIn4() ? in4 : outras) = true;
        if (in4 && !outras)
            m_in4 = true;
    }
    m_atual->SetModificado(false);
    // Counted on loading, so beneficiaries that are skipped or found unprintable move the progress
    // forward too.
    if (m_total > 0)
        m_processados += m_atual->GetQuantidadeItens();
}

bool TGeradorComprovantes::proximoComprovante() {
    // A company whose ordinary statement was just produced gets a second one if any of its lines
    // is In4, with no new load: the data is still in m_pj. For a company with three ordinary lines
    // and two In4 ones, the first call answers with m_in4 false, the next with m_in4 true, and the
    // one after that moves to another beneficiary, since the flag being set closes this branch.
    if (!m_primeiro && m_atual && m_atual == m_pj.get() && !m_in4) {
        for (int i = 0; i < m_pj->GetQuantidadeLinhas(); ++i)
            if (m_pj->GetLinha(i).GetIn4()) {
                m_in4 = true;
                return true;
            }
    }
    m_in4 = false;
    for (;;) {
        // The constructor has loaded the first beneficiary, so this pass uses it as it stands;
        // advancing here would lose it. With a single number asked for, the second pass ends the
        // walk.
        if (m_primeiro) {
            m_primeiro = false;
            // An empty list loaded nobody.
            if (!m_umSo && m_beneficiarios->NoFim())
                return false;
        } else if (m_umSo) {
            return false;
        } else {
            // Past the last one the list loads nobody and reads at its end.
            m_beneficiarios->ProximoRRA(*m_beneficiario);
            if (m_beneficiarios->NoFim())
                return false;
        }
        carregaComprovanteAtual();
        if (!m_atual)
            continue;
        const bool pessoa = m_atual == m_pf.get();
        // Beneficiaries without income are passed over silently and do not enter the list of those
        // not printed. For a company the `!pessoa` test stops the expression before m_pf is
        // touched, which may still be null if no person has been loaded.
        if (!m_atual->TemRendimentos() && (!pessoa || !m_pf->TemRRA()))
            continue;
        // Here there is something recorded but perhaps nothing to show. Such a beneficiary is
        // listed and counted as not printed, which sets it apart from the silent skip above.
        const bool imprimivel = pessoa ? (temValores(*m_pf) || m_pf->TemRRA()) : m_atual->PodeImprimir();
        if (!imprimivel) {
            registraNaoImpresso();
            continue;
        }
        // Tells the entry function that at least one statement came out, which suppresses the "no
        // statement" message.
        m_imprimiu = true;
        return true;
    }
}

// ---- Layout ---------------------------------------------------------------------

TBanda TGeradorComprovantes::bandaCabecalho(const Cabecalho& cab, bool continuacao) const {
    // Lays out three zones: the logo at the left, the issuing body from `esquerda`, and the
    // statement's title 250 further right. The result depends on its arguments, the logo and
    // m_largura, so it can be built anew for each page.
    const qreal w = m_largura;
    TBanda banda(cab.pessoa ? 114 : 75);
    if (cab.logo)
        banda.Imagem(cab.pessoa ? QRectF(0, 0, 60, 60) : QRectF(0, 0, 79, 67), m_logo);
    const qreal x = cab.esquerda;
    qreal y = 4;
    banda.Texto(QRectF(x, y, 260, 14), cab.linha1, relatorio::Fonte(8));
    y += 14;
    QFont f2 = cab.pessoa ? QFont(QStringLiteral("Times New Roman")) : relatorio::Fonte(8, cab.linha2Negrito);
    f2.setPointSizeF(8);
    banda.Texto(QRectF(x, y, 260, 14), cab.linha2, f2);
    y += 14;
    // The person form adds two more lines under the first two, at 32 and 46, since y has advanced
    // by 14 twice from 4.
    if (cab.pessoa) {
        banda
            .Texto(QRectF(x, y, 260, 14), QStringLiteral("Imposto sobre a Renda da Pessoa Física"),
                   relatorio::Fonte(8))
            .Texto(QRectF(x, y + 14, 260, 14), QStringLiteral("Exercício de 2013"),
                   relatorio::Fonte(8, true));
    }
    // The year follows the last title line, wherever that falls. Two lines put it at 2 + 30 + 2 =
    // 34, the three lines of the ordinary company statement at 49, still inside the 75 of that
    // band.
    qreal ty = 2;
    for (const QString& t : cab.titulo) {
        banda.Texto(QRectF(x + 250, ty, w - x - 250, 15), t, relatorio::Fonte(9, cab.tituloNegrito),
                    Qt::AlignCenter);
        ty += 15;
    }
    banda.Texto(QRectF(x + 250, ty + 2, w - x - 250, 15), cab.ano, relatorio::Fonte(9, true),
                Qt::AlignCenter);
    if (cab.separador)
        banda.Linha(QLineF(x + 245, 4, x + 245, 70), kMolduraComprovante);
    if (cab.pessoa) {
        banda.Retangulo(QRectF(0, 74, w, 36), kMolduraComprovante)
            .Texto(QRectF(4, 76, w - 8, 16),
                   QStringLiteral("Verifique as condições e o prazo para a apresentação da Declaração do "
                                  "Imposto sobre a Renda da Pessoa Física para este "),
                   relatorio::Fonte(7), Qt::AlignHCenter | Qt::AlignVCenter)
            .Texto(
                QRectF(4, 92, w - 8, 16),
                QStringLiteral("ano-calendário no sítio da Secretaria da Orvalesa do Brasil na Internet, no "
                               "endereço <www.orvalesa.gov.kz>."),
                relatorio::Fonte(7), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    if (continuacao) {
        // The band grows below the normal header. For a company that starts at 75, the title goes
        // at 77 and the column titles at 95, so rows carried over to a new page stand under their
        // own headings.
        const qreal y0 = banda.Altura() + 2;
        banda.Texto(QRectF(0, y0, w, 16), cab.tituloQuadro3 + QStringLiteral(" (Continuação)"),
                    relatorio::Fonte(8, true));
        titulosColunas(banda, y0 + 18, w, cab.in4);
    }
    return banda;
}

void TGeradorComprovantes::Prepara(TConstrutorRelatorio& c) {
    // Every layout method below measures from m_largura, so this must run before the first
    // ProduzRegistro.
    m_largura = c.Largura();
    // Both callbacks capture `this` and run later, as pages are made; the generator has to stay
    // alive until the output is finished. The header reads *m_cabecalho at that moment, not a copy
    // taken here.
    c.SetCabecalho([this](const TContextoPagina& contexto) {
        // The headings of box 3 are repeated when rows are still being added and the page is not
        // the statement's first. On the first page box 3 draws its own headings, and once the rows
        // end the flag is off, so pages holding just the later boxes do not show them.
        const bool continuacao =
            !m_cabecalho->pessoa && m_linhasEmCurso && contexto.pagina > m_inicioComprovante;
        return bandaCabecalho(*m_cabecalho, continuacao);
    });
    c.SetRodape([this](const TContextoPagina& contexto) {
        // The footer works from the data attached to the page through SetDadosPagina, not from the
        // current members, so it shows the statement the page belongs to.
        const QVariantList dados = contexto.dados.toList();
        const int inicio = dados.value(0).toInt();
        // Numbering restarts with each statement: one that starts on page 7 shows page 9 as 9 - 7
        // + 1 = 3. Without page data the start reads as 0 and the number falls back to 1.
        const int pagina = inicio > 0 ? contexto.pagina - inicio + 1 : 1;
        TBanda banda(20);
        banda.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 0.5));
        // The first page already names the beneficiary in box 2; later pages need it here to be
        // matched if the sheets are separated.
        if (pagina > 1)
            banda.Texto(QRectF(0, 4, m_largura - 80, 14),
                        QStringLiteral("Beneficiário: ") + dados.value(1).toString(), relatorio::Fonte(7));
        banda.Texto(QRectF(m_largura - 80, 4, 80, 14), QStringLiteral("Pág. %1").arg(pagina),
                    relatorio::Fonte(7), Qt::AlignRight | Qt::AlignVCenter);
        return banda;
    });
}

TBanda TGeradorComprovantes::bandaQuadro1(bool niEsquerda, const QString& tituloQuadro,
                                          const QString& rotuloNome) const {
    const qreal w = m_largura;
    const QString nome = m_zorv.GetContribuinte().Nome.GetTexto();
    const QString ni = m_zorv.GetContribuinte().GetNiFormatado();
    // The formatted number is tested, and a masked CPF has 14 characters (11 digits and 3
    // separators), while a masked CNPJ has 18. Do not swap in the bare number, where 14 is the
    // length of a CNPJ.
    const bool cpf = ni.size() == 14;
    // Names are cut by characters, not by measured width. One of 100 characters shows 75 on the
    // first line and 25 on the second, and the frame grows from 32 to 51. The second line takes at
    // most 80, so up to 155 characters are shown.
    const bool duasLinhas = nome.size() > 75;
    const qreal moldura = duasLinhas ? 51 : 32;
    TBanda banda(duasLinhas ? 75 : 55);
    banda.Texto(QRectF(0, 3, w, 14), tituloQuadro, relatorio::Fonte(8, true));
    banda.Retangulo(QRectF(0, 18, w, moldura), kMolduraComprovante);
    // The number's caption follows the declarant's kind on every statement.
    const QString rotuloNi = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // The two cells trade places: with the number at the left it takes 150 and the name the rest;
    // at the right it starts at 560. The divider below must use the same two positions.
    const QRectF rNi = niEsquerda ? QRectF(0, 18, 150, 32) : QRectF(560, 18, w - 560, 32);
    const QRectF rNome = niEsquerda ? QRectF(150, 18, w - 150, 32) : QRectF(0, 18, 560, 32);
    banda.Linha(niEsquerda ? QLineF(150, 18, 150, 18 + moldura) : QLineF(560, 18, 560, 18 + moldura),
                kMolduraComprovante);
    campo(banda, rNi, rotuloNi, ni);
    campo(banda, rNome, rotuloNome, nome.left(75));
    if (duasLinhas)
        banda.Texto(QRectF(rNome.left() + 4, 18 + 31, rNome.width() - 8, 16), nome.mid(75, 80),
                    relatorio::Fonte(9));
    return banda;
}

void TGeradorComprovantes::adicionaTexto(TConstrutorRelatorio& c, const QString& tituloQuadro,
                                         const QString& texto) {
    const qreal w = m_largura;
    // The copy is needed because replace changes the string in place. Splitting an empty text
    // answers one empty string, so a box without text is still drawn, as an empty frame.
    QStringList linhas = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // A title and the first piece stay together; a long text goes on in further frames.
    std::vector<TBanda> primeiro{titulo(tituloQuadro, w)};
    // A hundred lines make pieces of 40, 40 and 20. Pieces are counted in lines as typed, before
    // wrapping, so long lines make a piece taller than its count suggests.
    for (qsizetype inicio = 0; inicio < linhas.size() || inicio == 0; inicio += kLinhasPorPedaco) {
        const QString pedaco = linhas.mid(inicio, kLinhasPorPedaco).join(u'\n');
        TBanda medida;
        medida.Texto(QRectF(4, 4, w - 8, 12), pedaco, courier(8), Qt::AlignLeft | Qt::AlignTop,
                     TBanda::Ajuste::QuebraCresce);
        // The text starts at 4, which is taken off the measured height to get the text alone. A
        // measure of 164 gives 160 of text, a frame of 168 and a band of 170; the 2 left over
        // separate it from what follows. Short texts get 48.
        const qreal altura = std::max<qreal>(48, medida.Altura() - 4);
        TBanda banda(altura + 10);
        banda.Retangulo(QRectF(0, 0, w, altura + 8), kMolduraComprovante)
            .Texto(QRectF(4, 4, w - 8, altura), pedaco, courier(8), Qt::AlignLeft | Qt::AlignTop,
                   TBanda::Ajuste::QuebraFixa);
        // The first frame is handed over together with the title, so a page break cannot leave the
        // title alone at the foot of a page. Later pieces may each go to a new page.
        if (inicio == 0) {
            primeiro.push_back(banda);
            c.MantemJuntas(primeiro);
        } else {
            c.Adiciona(banda);
        }
        if (linhas.isEmpty())
            break;
    }
}

void TGeradorComprovantes::adicionaResponsavel(TConstrutorRelatorio& c, const QString& tituloQuadro,
                                               const QString& aprovacao) {
    const qreal w = m_largura;
    // Title, fields and approval line share a single band, so the block is placed as one unit.
    TBanda banda(74);
    banda.Texto(QRectF(0, 3, w, 14), tituloQuadro, relatorio::Fonte(8, true))
        .Retangulo(QRectF(0, 18, w, 32), kMolduraComprovante)
        .Linha(QLineF(430, 18, 430, 50), kMolduraComprovante)
        .Linha(QLineF(530, 18, 530, 50), kMolduraComprovante);
    campo(banda, QRectF(0, 18, 430, 32), QStringLiteral("Nome"),
          NomeResponsavel(m_zorv.GetResponsavel().Nome.GetTexto()));
    campo(banda, QRectF(430, 18, 100, 32), QStringLiteral("Data"),
          TConstrutorRelatorio::DataImpressao().toString(QStringLiteral("dd/MM/yyyy")));
    // The value is blank on purpose: it leaves room for a handwritten signature.
    campo(banda, QRectF(530, 18, w - 530, 32), QStringLiteral("Assinatura"), QString());
    banda.Texto(QRectF(0, 54, w, 14), aprovacao, relatorio::Fonte(7, true));
    c.MantemJuntas({banda});
}

// ---- Statements ------------------------------------------------------------------

bool TGeradorComprovantes::ProduzRegistro(TConstrutorRelatorio& c) {
    // Each call produces one statement; false tells the caller that there are no more. A company
    // with two kinds of lines takes two calls.
    if (!proximoComprovante())
        return false;
    c.NovaPagina();
    // The page about to be opened is not in the count yet, hence the + 1. Header and footer both
    // measure from this number: the first to recognise continuation pages, the second to restart
    // the numbering.
    m_inicioComprovante = c.PaginasIniciadas() + 1;
    // Cleared before any band is added, so the new statement's first header cannot take itself for
    // a continuation of the rows of the one before.
    m_linhasEmCurso = false;
    // Position 0 holds the first page and position 1 the beneficiary's text; the footer in Prepara
    // reads them by these positions.
    c.SetDadosPagina(QVariantList{m_inicioComprovante, QVariant(m_beneficiario->GetNiFormatado() + u' ' +
                                                                m_beneficiario->Nome.GetTexto())});
    if (m_atual == m_pf.get())
        produzPessoa(c, *m_pf);
    else
        produzEmpresa(c, *m_pj);
    m_linhasEmCurso = false;
    return true;
}

void TGeradorComprovantes::produzPessoa(TConstrutorRelatorio& c, TComprovantePF& comp) {
    const qreal w = m_largura;
    Cabecalho& cab = *m_cabecalho;
    // The same object serves every statement, so it is reset first; otherwise a title or a missing
    // logo set for a company would carry over to this person.
    cab = Cabecalho();
    cab.pessoa = true;
    cab.esquerda = 70;
    cab.linha1 = QStringLiteral("Ministério da Vantelo");
    cab.linha2 = QStringLiteral("Secretaria da Orvalesa do Brasil");
    cab.titulo = {QStringLiteral("Comprovante de Rendimentos Pagos e de"),
                  QStringLiteral("Imposto sobre a Renda Retido na Fonte")};
    cab.ano = QStringLiteral("Ano-calendário de ") + m_zorv.GetAnoCalendario();

    // The same test as in bandaQuadro1, so the box title and the number's caption agree on whether
    // the payer is a person or a company.
    const bool cpfDeclarante = m_zorv.GetContribuinte().GetNiFormatado().size() == 14;
    c.Adiciona(
        bandaQuadro1(true,
                     cpfDeclarante ? QStringLiteral("1. Fonte Pagadora Pessoa Física")
                                   : QStringLiteral("1. Fonte Pagadora Pessoa Jurídica"),
                     cpfDeclarante ? QStringLiteral("Nome completo") : QStringLiteral("Nome empresarial")));

    // Box 2.
    if (comp.Natureza.GetTexto().isEmpty())
        comp.Natureza.SetTexto(QStringLiteral("Rendimentos recebidos acumuladamente"));
    {
        // Two rows of 32 share the frame, from 18 to 50 and from 50 to 82. The vertical divider
        // stops at 50 because the nature of the income takes the full width below.
        TBanda banda(88);
        banda
            .Texto(QRectF(0, 3, w, 14), QStringLiteral("2. Pessoa Física Beneficiária dos Rendimentos"),
                   relatorio::Fonte(8, true))
            .Retangulo(QRectF(0, 18, w, 64), kMolduraComprovante)
            .Linha(QLineF(0, 50, w, 50), kMolduraComprovante)
            .Linha(QLineF(150, 18, 150, 50), kMolduraComprovante);
        campo(banda, QRectF(0, 18, 150, 32), QStringLiteral("CPF"), m_beneficiario->GetNiFormatado());
        campo(banda, QRectF(150, 18, w - 150, 32), QStringLiteral("Nome completo"),
              m_beneficiario->Nome.GetTexto());
        campo(banda, QRectF(0, 50, w, 32), QStringLiteral("Natureza do rendimento"),
              comp.Natureza.GetTexto());
        c.Adiciona(banda);
    }

    // Box 3.
    TQuadroRendTributaveis& q3 = comp.Quadro3();
    const bool itemizadas = q3.GetDeducaoEspecializada();
    // The casts bring both arms of each conditional to the same pointer type. A null pointer is
    // allowed from here on, since valor prints it as zero.
    const TMonetario* l2 =
        itemizadas ? static_cast<TMonetario*>(q3.GetTotPrevOficial()) : q3.GetPrevOficial();
    const TMonetario* l3 =
        itemizadas ? static_cast<TMonetario*>(q3.GetTotPrevPrivada()) : q3.GetPrevPrivada();
    const TMonetario* l4 = itemizadas ? static_cast<TMonetario*>(q3.GetTotPensaoAlim()) : q3.GetPensaoAlim();
    // The box is passed as one group so that its title and five lines are not parted by a page
    // break.
    c.MantemJuntas(
        {titulo(
             QStringLiteral("3. Rendimentos Tributáveis, Deduções e Imposto sobre a Renda Retido na Fonte"),
             w, QStringLiteral("Valores em reais")),
         linhaValor(QStringLiteral("1. Total dos rendimentos (inclusive férias)"), valor(q3.GetTotRend()), w),
         linhaValor(QStringLiteral("2. Contribuição previdenciária oficial"), valor(l2), w),
         linhaValor(QStringLiteral("3. Contribuições a entidades de previdência complementar e a fundos de "
                                   "aposentadoria prog. individual (Fapi) (preencher também o quadro 7)"),
                    valor(l3), w),
         linhaValor(QStringLiteral("4. Pensão alimentícia (preencher também o quadro 7)"), valor(l4), w),
         linhaValor(QStringLiteral("5. Imposto sobre a renda retido na fonte"), valor(q3.GetImpostoRetido()),
                    w)});

    // Box 4.
    const TQuadroRendIsentos& q4 = comp.Quadro4();
    std::vector<TBanda> quadro4{
        titulo(QStringLiteral("4. Rendimentos Isentos e Não Tributáveis"), w,
               QStringLiteral("Valores em reais")),
        linhaValor(
            QStringLiteral("1. Parcela isenta dos proventos de aposentadoria, reserva remunerada, reforma "
                           "e pensão (65 anos ou mais)"),
            valor(q4.Linha01), w),
        linhaValor(QStringLiteral("2. Diárias e ajudas de custo"), valor(q4.Linha02), w),
        linhaValor(QStringLiteral("3. Pensão e proventos de aposentadoria ou reforma por moléstia grave; "
                                  "proventos de aposentadoria ou reforma por acidente em serviço"),
                   valor(q4.Linha03), w),
        linhaValor(
            QStringLiteral("4. Lucros e dividendos, apurados a partir de 1996, pagos por pessoa jurídica "
                           "(lucro real, presumido ou arbitrado)"),
            valor(q4.Linha04), w),
        linhaValor(
            QStringLiteral("5. Valores pagos ao titular ou sócio da microempresa ou empresa de pequeno "
                           "porte, exceto pro labore, aluguéis ou serviços prestados"),
            valor(q4.Linha05), w),
        linhaValor(
            QStringLiteral("6. Indenizações por rescisão de contrato de trabalho, inclusive a título de "
                           "PDV, e por acidente de trabalho"),
            valor(q4.Linha06), w)};
    {
        // Line 07: its description grows with its lines.
        const qreal wr = w - kColunaValor;
        // The line breaks are reduced to "\n" once, and the same text is then used for measuring
        // and for drawing.
        const QString descricao =
            QString(q4.Descricao.GetTexto()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        TBanda medida;
        medida.Texto(QRectF(4, 16, wr - 8, 15), descricao, relatorio::Fonte(8), Qt::AlignLeft | Qt::AlignTop,
                     TBanda::Ajuste::QuebraCresce);
        // The description starts at 16, under the line's caption. A measured height of 61 gives a
        // row of 64 and a text box of 64 - 18 = 46, which ends at 62, inside the frame. Without a
        // description the row keeps its minimum of 34.
        const qreal h = std::max<qreal>(34, medida.Altura() + 3);
        TBanda banda(h);
        banda.Retangulo(QRectF(0, 0, wr, h), kMolduraComprovante)
            .Retangulo(QRectF(wr, 0, kColunaValor, h), kMolduraComprovante)
            .Texto(QRectF(4, 2, wr - 8, 14), QStringLiteral("7. Outros (especificar)"), relatorio::Fonte(8))
            .Texto(QRectF(4, 16, wr - 8, h - 18), descricao, relatorio::Fonte(8),
                   Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa)
            .Texto(QRectF(wr + 4, 0, kColunaValor - 8, 18), valor(q4.Linha07), relatorio::Fonte(8),
                   Qt::AlignRight | Qt::AlignVCenter);
        quadro4.push_back(banda);
    }
    c.MantemJuntas(quadro4);

    // Box 5.
    c.MantemJuntas(
        {titulo(QStringLiteral("5. Rendimentos sujeitos à Tributação Exclusiva (rendimento líquido)"), w,
                QStringLiteral("Valores em reais")),
         linhaValor(QStringLiteral("1. Décimo terceiro salário"), valor(comp.Quadro5().Linha01), w),
         linhaValor(QStringLiteral("2. Outros"), valor(comp.Quadro5().Linha02), w)});

    // Box 6: one sub-box per accumulated-income box, an empty 6.1 without any.
    const int quadros = std::max(1, comp.Rra.Quantidade());
    for (int n = 0; n < quadros; ++n) {
        // Null stands for "no accumulated income": the count is checked first so that GetItem is
        // not called on an empty collection, and each use of q below supplies a blank or a zero
        // instead.
        const TQuadroRRA* q = comp.Rra.Quantidade() > 0 ? &comp.Rra.GetItem(n) : nullptr;
        std::vector<TBanda> bandas;
        // The long title belongs to the first group alone, so it stays with 6.1; the groups after
        // it begin with just their number.
        if (n == 0)
            bandas.push_back(
                titulo(QStringLiteral("6. Rendimentos Recebidos Acumuladamente - Art. 12-A da Lei nº "
                                      "7.713, de 1988 (sujeito à tributação exclusiva)"),
                       w));
        TBanda cab(58);
        // The same scale as the amounts but one decimal, because fractions of a month are shown;
        // the fallback "0,0" has the same form.
        const QString meses =
            q ? formats::formatScaled(q->GetMeses().GetValor(), 4, 1, true) : QStringLiteral("0,0");
        cab.Texto(QRectF(0, 2, 40, 14), QStringLiteral("6.%1").arg(n + 1), relatorio::Fonte(8, true))
            .Retangulo(QRectF(0, 18, w, 38), kMolduraComprovante)
            .Texto(QRectF(4, 20, w - 200, 16),
                   QStringLiteral("Número do processo: ") + (q ? q->Processo.GetTexto() : QString()),
                   relatorio::Fonte(8))
            .Texto(QRectF(w - 190, 20, 120, 16), QStringLiteral("Quantidade de meses"), relatorio::Fonte(8))
            .Texto(QRectF(w - 70, 20, 66, 16), meses, relatorio::Fonte(8), Qt::AlignRight | Qt::AlignVCenter)
            .Texto(QRectF(4, 37, w - 130, 16),
                   QStringLiteral("Natureza do rendimento: ") + (q ? q->Natureza.GetTexto() : QString()),
                   relatorio::Fonte(8))
            .Texto(QRectF(w - 124, 37, 120, 16), QStringLiteral("Valores em reais"),
                   relatorio::Fonte(7, true), Qt::AlignRight | Qt::AlignVCenter);
        bandas.push_back(cab);
        // Takes a pointer to member so that the null test on q is written once for the six
        // amounts, rather than at each line.
        const auto v = [q](TMonetario TQuadroRRA::*campoRra) {
            return q ? valor(q->*campoRra) : QStringLiteral("0,00");
        };
        bandas.push_back(linhaValor(QStringLiteral("1. Total dos rendimentos tributáveis (inclusive férias e "
                                                   "décimo terceiro salário)"),
                                    v(&TQuadroRRA::TotalRendimento), w));
        bandas.push_back(linhaValor(QStringLiteral("2. Exclusão: Despesas com a ação judicial"),
                                    v(&TQuadroRRA::Custas), w));
        bandas.push_back(linhaValor(QStringLiteral("3. Dedução: Contribuição previdenciária oficial"),
                                    v(&TQuadroRRA::PrevidenciaOficial), w));
        bandas.push_back(
            linhaValor(QStringLiteral("4. Dedução: Pensão alimentícia (preencher também o quadro 7)"),
                       v(&TQuadroRRA::PensaoAlimenticia), w));
        bandas.push_back(linhaValor(QStringLiteral("5. Imposto sobre a renda retido na fonte"),
                                    v(&TQuadroRRA::ImpostoRetido), w));
        bandas.push_back(
            linhaValor(QStringLiteral("6. Rendimentos isentos de pensão, proventos de aposentadoria ou "
                                      "reforma por moléstia grave ou aposentadoria ou reforma por "
                                      "acidente em serviço"),
                       v(&TQuadroRRA::IsentoMolestia), w));
        // Each sub-box is its own group: a page may break between 6.1 and 6.2 but not inside
        // either of them.
        c.MantemJuntas(bandas);
    }

    adicionaTexto(c, QStringLiteral("7. Informações Complementares"), InformacoesComplementares(comp));
    adicionaResponsavel(c, QStringLiteral("8. Responsável pelas Informações"),
                        LinhaAprovacao(true, false, 0));
}

void TGeradorComprovantes::produzEmpresa(TConstrutorRelatorio& c, TComprovantePJ& comp) {
    const qreal w = m_largura;
    // The nature matters to the In4 statement alone, where it selects the approval text, the
    // header and the captions. The ordinary statement has one fixed form.
    const quint8 natureza = m_zorv.GetCodigoNatureza();
    const QString aprovacao = LinhaAprovacao(false, m_in4, natureza);
    // False just for an In4 statement approved by the 480/2004 text, obtained here by asking for
    // nature 1. Nature 0, 2 or 4 gives another text and keeps the capitals; nature 3 gives the
    // same text as 1 and switches to mixed case.
    const bool maiusculas = !m_in4 || aprovacao != LinhaAprovacao(false, true, 1);

    Cabecalho& cab = *m_cabecalho;
    cab = Cabecalho();
    cab.pessoa = false;
    cab.in4 = m_in4;
    cab.linha1 = QStringLiteral("Ministério da Vantelo");
    cab.linha2 = QStringLiteral("Secretaria da Orvalesa");
    cab.ano = QStringLiteral("Ano-calendário de ") + m_zorv.GetAnoCalendario();
    if (m_in4) {
        // This first choice sets the look of the header and the next one the title, and they group
        // the natures differently: 4 shares the look of 0 but takes the title of the general case.
        if (natureza == 0 || natureza == 4) {
            cab.linha2 = QStringLiteral("SECRETARIA DA ORVALESA");
            // The separator is more than a line: its value also decides below on which side box 1
            // puts the number.
            cab.separador = true;
        } else if (natureza == 2) {
            cab.logo = false;
            cab.esquerda = 15;
            cab.linha2 = QStringLiteral("SECRETARIA DA ORVALESA");
            cab.separador = true;
        } else {
            cab.logo = false;
            cab.esquerda = 15;
            cab.linha2Negrito = true;
        }
        // Nature 3 splits on the fund administrator's flag: with 1 it takes the art. 30 title of
        // nature 0, otherwise the art. 64 one. Its header look and approval text are the same in
        // both cases.
        if (natureza == 0 || (natureza == 3 && m_zorv.GetAdministradoraFundos() == 1)) {
            cab.titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,"),
                          QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 30)")};
            cab.tituloNegrito = false;
        } else if (natureza == 2) {
            cab.titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,"),
                          QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 33)")};
        } else {
            cab.titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE IRPJ, CSLL,"),
                          QStringLiteral("Cofins e PIS/Pasep (Lei nº 9.430, de 1996, art. 64)")};
            cab.tituloNegrito = false;
        }
    } else {
        cab.titulo = {QStringLiteral("COMPROVANTE ANUAL DE RENDIMENTOS PAGOS OU"),
                      QStringLiteral(" CREDITADOS E DE RETENÇÃO DE"),
                      QStringLiteral("IMPOSTO DE RENDA NA FONTE - PESSOA JURÍDICA")};
    }
    // Kept in the header object because it is used twice: as the title of box 3 and, with a
    // suffix, at the top of its continuation pages.
    cab.tituloQuadro3 = m_in4 ? (maiusculas ? QStringLiteral("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES")
                                            : QStringLiteral("3. Relação de Pagamentos e Retenções"))
                              : QStringLiteral("3. RENDIMENTO E IMPOSTO RETIDO NA FONTE");

    // Box 1: under 480/2004 the number at the left, as in box 2; the approval
    // lines with the header's separator (459/2004, 475/2004) keep the name at
    // the left and the number at the right, as the ordinary statement.
    const QString rotuloNome = !m_in4
                                   ? QStringLiteral("Nome empresarial")
                                   : (maiusculas ? QStringLiteral("Nome") : QStringLiteral("Nome completo"));
    // In an In4 statement the separator and the capitals go with the same natures (0, 2 and 4). A
    // nature added to one rule needs adding to the other, or the captions and the side of the
    // number will not match.
    c.Adiciona(bandaQuadro1(
        m_in4 && !cab.separador,
        maiusculas ? QStringLiteral("1. FONTE PAGADORA") : QStringLiteral("1. Fonte Pagadora"), rotuloNome));

    // Box 2.
    const QString nome = m_beneficiario->Nome.GetTexto();
    if (m_in4) {
        // Three captions result: services alone for natures 0 and 4, goods or services in capitals
        // for nature 2, and the mixed-case version, set just below, for the rest.
        QString t2 = aprovacao == LinhaAprovacao(false, true, 0)
                         ? QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO")
                         : QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO BEM OU PRESTADORA DO SERVIÇO");
        if (!maiusculas)
            t2 = QStringLiteral("2. Pessoa Jurídica Fornecedora do bem ou Prestadora do Serviço");
        TBanda banda(55);
        banda.Texto(QRectF(0, 3, w, 14), t2, relatorio::Fonte(8, true))
            .Retangulo(QRectF(0, 18, w, 32), kMolduraComprovante)
            .Linha(QLineF(150, 18, 150, 50), kMolduraComprovante);
        campo(banda, QRectF(0, 18, 150, 32), QStringLiteral("CNPJ"), m_beneficiario->GetNiFormatado());
        campo(banda, QRectF(150, 18, w - 150, 32), QStringLiteral("Nome completo"), nome);
        c.Adiciona(banda);
    } else {
        // The same cut at 75 characters as in box 1, with a frame of 30 or 53 for one or two
        // lines; a name of 90 characters leaves 15 for the second.
        const bool duasLinhas = nome.size() > 75;
        const qreal moldura = duasLinhas ? 53 : 30;
        TBanda banda(duasLinhas ? 76 : 55);
        banda
            .Texto(QRectF(0, 3, w, 14), QStringLiteral("2. PESSOA JURÍDICA BENEFICIÁRIA DOS RENDIMENTOS"),
                   relatorio::Fonte(8, true))
            .Retangulo(QRectF(0, 18, w, moldura), kMolduraComprovante)
            .Linha(QLineF(560, 18, 560, 18 + moldura), kMolduraComprovante);
        campo(banda, QRectF(0, 18, 560, 32), QStringLiteral("Nome empresarial"), nome.left(75));
        if (duasLinhas)
            banda.Texto(QRectF(4, 18 + 31, 552, 16), nome.mid(75, 80), relatorio::Fonte(9));
        campo(banda, QRectF(560, 18, w - 560, 32), QStringLiteral("CNPJ"), m_beneficiario->GetNiFormatado());
        c.Adiciona(banda);
    }

    // Box 3: its title and column titles kept with the first line.
    TBanda cabecalho3;
    // Built now but not added yet: it waits for the first matching row, so that the headings do
    // not end up alone at the bottom of a page.
    cabecalho3.Texto(QRectF(0, 3, w, 14), cab.tituloQuadro3, relatorio::Fonte(8, true));
    titulosColunas(cabecalho3, 18, w, m_in4);
    bool primeira = true;
    // From here until the rows end, any page opened gets the headings of box 3 in its header. The
    // flag must go off before box 4 is added, or the pages of the complementary text would carry
    // them too.
    m_linhasEmCurso = true;
    for (int i = 0; i < comp.GetQuantidadeLinhas(); ++i) {
        const TRendimentoMensalPJ& linha = comp.GetLinha(i);
        // The loaded lines hold both kinds, and each statement takes its own. With lines of kinds
        // {ordinary, In4, ordinary}, the first statement prints the first and third, and the
        // second prints the middle one.
        if (linha.GetIn4() != m_in4)
            continue;
        const int mes = linha.GetMes();
        const QString nomeMes = MesAbreviado(mes);
        TBanda banda(19);
        if (m_in4) {
            banda.Retangulo(QRectF(0, 0, w, 19), kMolduraComprovante)
                .Linha(QLineF(181, 0, 181, 19), kMolduraComprovante)
                .Linha(QLineF(359, 0, 359, 19), kMolduraComprovante)
                .Linha(QLineF(535, 0, 535, 19), kMolduraComprovante)
                .Texto(QRectF(70, 0, 100, 19), nomeMes, relatorio::Fonte(8))
                .Texto(QRectF(250, 0, 100, 19), linha.GetCodigo(), relatorio::Fonte(8))
                .Texto(QRectF(365, 0, 165, 19), valor(linha.Rendimento), relatorio::Fonte(8),
                       Qt::AlignRight | Qt::AlignVCenter)
                .Texto(QRectF(540, 0, w - 544, 19), valor(linha.ImpostoRetido), relatorio::Fonte(8),
                       Qt::AlignRight | Qt::AlignVCenter);
        } else {
            // The description of the income may wrap, so the row's height is measured first. The
            // replacement band must be created after that, since the one of 19 made above is meant
            // for the fixed-height In4 row.
            TBanda medida;
            medida.Texto(QRectF(99, 3, 372, 14), linha.GetNatureza(), relatorio::Fonte(8),
                         Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
            // The text starts at 3 and gets h - 4, which equals the measured height whenever the
            // minimum does not apply: a measure of 45 gives a row of 49 and text from 3 to 48. The
            // dividers follow h, while the short cells stay in the top 19, level with the
            // description's first line.
            const qreal h = std::max<qreal>(19, medida.Altura() + 4);
            banda = TBanda(h);
            banda.Retangulo(QRectF(0, 0, w, h), kMolduraComprovante)
                .Linha(QLineF(32, 0, 32, h), kMolduraComprovante)
                .Linha(QLineF(95, 0, 95, h), kMolduraComprovante)
                .Linha(QLineF(475, 0, 475, h), kMolduraComprovante)
                .Linha(QLineF(600, 0, 600, h), kMolduraComprovante)
                .Texto(QRectF(4, 0, 28, 19), nomeMes, relatorio::Fonte(8))
                .Texto(QRectF(45, 0, 50, 19), linha.GetCodigo(), relatorio::Fonte(8))
                .Texto(QRectF(99, 3, 372, h - 4), linha.GetNatureza(), relatorio::Fonte(8),
                       Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa)
                .Texto(QRectF(479, 0, 117, 19), valor(linha.Rendimento), relatorio::Fonte(8),
                       Qt::AlignRight | Qt::AlignVCenter)
                .Texto(QRectF(604, 0, w - 608, 19), valor(linha.ImpostoRetido), relatorio::Fonte(8),
                       Qt::AlignRight | Qt::AlignVCenter);
        }
        // Tested on the first row printed, not on i == 0, because the first lines of the list may
        // belong to the other statement.
        if (primeira) {
            c.MantemJuntas({cabecalho3, banda});
            primeira = false;
        } else {
            c.Adiciona(banda);
        }
    }
    // No line matched, so the headings were not added in the loop; they are added here to keep box
    // 3 in the form.
    if (primeira)
        c.Adiciona(cabecalho3);
    m_linhasEmCurso = false;

    // Each of the two statements has its own complementary text, so a company that receives both
    // does not get the same text twice.
    const QString texto = (m_in4 ? comp.InfoComplIn4 : comp.InfoCompl).GetTexto();
    adicionaTexto(c,
                  maiusculas ? QStringLiteral("4. INFORMAÇÕES COMPLEMENTARES")
                             : QStringLiteral("4. Informações Complementares"),
                  texto);
    adicionaResponsavel(c,
                        maiusculas ? QStringLiteral("5. RESPONSÁVEL PELAS INFORMAÇÕES")
                                   : QStringLiteral("5. Responsável pelas Informações"),
                        aprovacao);
}

// ---- Entry ---------------------------------------------------------------------------

void TFoImprComprovante::ImprimeComprovantes(TZorv& zorv, const QString& ni, bool visualizar) {
    // These two live outside the block below because the final messages need them after the
    // generator is gone.
    int naoImpressos = 0;
    bool imprimiu = false;
    {
        // The instance is held for the whole production, retries included, and let go at the end
        // of this block, before the list or the message is shown. If it is not obtained, the
        // function returns without producing anything.
        TInstanciaRelatorio instancia(NomeInstancia());
        if (!instancia.Tomou())
            return;
        // A PDF that failed while being written (said): the statements are
        // made again, their list of those not printed with them, into the
        // file the save box gives next, offered the one that failed.
        QString recusado;
        // In a preview `recusado` stays empty, so the body runs once. When printing, each
        // repetition starts with a new list and a new generator, so the walk begins again from the
        // first beneficiary and the counts are not added up across attempts.
        do {
            TArquivoTexto arquivo;
            // If the list file cannot be created the statements are still produced; the generator
            // gets a null pointer and just counts those not printed.
            const bool lista = CriaArquivoTexto(arquivo, TGeradorComprovantesNaoImpressos::NomeArquivo());
            {
                // The inner block ends the generator's life before the file is closed, since it
                // keeps a pointer to that file.
                TGeradorComprovantes gerador(zorv, ni, lista ? &arquivo : nullptr);
                gerador.SetPastaDocumento(relatorio::PastaDeclaracao(zorv));
                if (visualizar)
                    saidaRelatorio().Visualiza(gerador);
                else
                    recusado = saidaRelatorio().Imprime(gerador, recusado);
                // Read while the generator still exists. Each attempt overwrites the values, so
                // the last one counts.
                naoImpressos = gerador.NaoImpressos();
                imprimiu = gerador.Imprimiu();
            }
            arquivo.Fecha();
        } while (!recusado.isEmpty());
    }
    // Beneficiaries not printed take precedence: their list is shown whether or not other
    // statements came out. The warning is for the case where nothing was printed and nothing was
    // listed, such as when no beneficiary had income. If everything was printed, nothing more is
    // shown.
    if (naoImpressos > 0)
        ImprimeComprovantesNaoImpressos(zorv.GetContribuinte().GetNiFormatado(), visualizar, naoImpressos);
    else if (!imprimiu)
        CaixaMensagem(MensagemSemComprovante(), TErro::Aviso, TErro::BotaoOk, 0);
}

} // namespace zorv
