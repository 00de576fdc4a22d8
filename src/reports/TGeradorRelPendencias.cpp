/*
 * Turns the verification's result rows into a landscape listing, one band for each row that has
 * text. A row's type code picks its field kind, and that kind decides both how the description is
 * cut and which indent and font the band gets. Prepara has to run before the first record, because
 * it stores the page width used by the bands and by the header and footer callbacks. Producing a
 * declaration heading also updates the declarant that the footer reads, so the row walk and the
 * page callbacks share that state. Conclui closes the list with the two totals given to the
 * constructor.
 */
#include "reports/TGeradorRelPendencias.h"

#include <QFont>

#include "model/TErro.h"
#include "model/TVerificacaoPendencias.h"
#include "model/Util.h"
#include "reports/IImpressoras.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

// Q_INIT_RESOURCE declares an external function, so it cannot be used inside a namespace; this
// wrapper stays at global scope for that reason.
static void iniciaRecursosPendencias() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

// Drives two switches: TextoImpresso cuts the text and ProduzRegistro lays it out. The second has
// no default, so a new kind needs its own case there or its rows print nothing.
enum class Campo { Nenhum, Declaracao, Fundo, Secao, Achado };

// The blank test comes before the type, so a row whose description is just spaces prints nothing
// even when its type is a heading.
Campo campoDoTipo(const TLinhaVerificacao& linha) {
    if (linha.Descricao.trimmed().isEmpty())
        return Campo::Nenhum;
    const QString tipo = linha.Tipo();
    if (tipo == u"08")
        return Campo::Declaracao;
    if (tipo == u"00" || tipo == u"01")
        return Campo::Achado;
    if (tipo == u"10" || tipo == u"20")
        return Campo::Secao;
    // "09", "11", "30", and an RRA item ("13") print in the bold fund field.
    return Campo::Fundo;
}

} // namespace

TGeradorRelPendencias::TGeradorRelPendencias(std::vector<TLinhaVerificacao> linhas, int erros, int avisos)
    : m_linhas(std::move(linhas)), m_erros(erros), m_avisos(avisos) {
    // Comes before the two loads: with the resources linked from a static library, the images are
    // not found until they are registered, and both would stay null.
    iniciaRecursosPendencias();
    m_ok.load(QStringLiteral(":/pendencias/ok.png"));
    m_logo.load(QStringLiteral(":/pendencias/logo.png"));
}

TConfiguracaoPagina TGeradorRelPendencias::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Landscape;
    c.margensMm = QMarginsF(10, 10, 10, 10);
    c.titulo = QStringLiteral("Verificação de Pendências");
    return c;
}

// Both cuts drop the first two characters of the description. A finding keeps up to 193 more after
// a label of 7 characters, 200 in all; a heading keeps up to 120. Gravidade 0 is a warning and any
// other value an error.
QString TGeradorRelPendencias::TextoImpresso(const TLinhaVerificacao& linha) {
    switch (campoDoTipo(linha)) {
    case Campo::Nenhum:
        return QString();
    case Campo::Achado:
        return (linha.Gravidade == 0 ? QStringLiteral("AVISO: ") : QStringLiteral("ERRO : ")) +
               linha.Descricao.mid(2, 193);
    default:
        return linha.Descricao.mid(2, 120);
    }
}

// Looks at the first 18 characters and keeps those between '-' and '9' in code order: the hyphen,
// the full stop, the slash and the digits. "12.345.678/0001-90 ABC" gives "Declarante:
// 12.345.678/0001-90", since that number fills exactly 18 places.
QString TGeradorRelPendencias::RotuloDeclarante(const QString& textoCabecalho) {
    QString ni;
    for (const QChar c : textoCabecalho.left(18))
        if (c >= u'-' && c <= u'9')
            ni.append(c);
    return QStringLiteral("Declarante: ") + ni;
}

void TGeradorRelPendencias::Prepara(TConstrutorRelatorio& c) {
    m_largura = c.Largura();
    c.SetCabecalho([this](const TContextoPagina&) {
        TBanda banda(44);
        banda.Imagem(QRectF(0, 0, 32, 32), m_logo)
            .Texto(QRectF(42, 4, m_largura - 42, 24), QStringLiteral("Verificação de pendências"),
                   relatorio::Fonte(12, true))
            .Linha(QLineF(0, 38, m_largura, 38), QPen(cor_relatorio::Tinta, 1));
        return banda;
    });
    // The callbacks hold this object, so it must live as long as the builder may call them. The
    // declarant is read when the footer is made, not here, where it may still be empty.
    c.SetRodape([this](const TContextoPagina& contexto) {
        TBanda banda = TExecutorRelatorio::Rodape(m_declarante, contexto, m_largura);
        banda.Texto(QRectF(2 * m_largura / 3, 4, m_largura / 6, 14),
                    QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                    relatorio::Fonte(7, false));
        return banda;
    });
}

bool TGeradorRelPendencias::ProduzRegistro(TConstrutorRelatorio& c) {
    if (m_proxima >= m_linhas.size())
        return false;
    const TLinhaVerificacao& linha = m_linhas[m_proxima++];
    const QString texto = TextoImpresso(linha);
    switch (campoDoTipo(linha)) {
    // A row without text still counts as a record: the index has moved on and true is returned,
    // because false would end the report with rows left.
    case Campo::Nenhum:
        break;
    case Campo::Declaracao: {
        m_declarante = RotuloDeclarante(texto);
        TBanda banda(20);
        banda.Texto(QRectF(0, 4, m_largura, 16), texto, relatorio::Fonte(9, true));
        c.Adiciona(banda);
        break;
    }
    case Campo::Fundo: {
        TBanda banda(16);
        banda.Texto(QRectF(10, 1, m_largura - 10, 14), texto, relatorio::Fonte(8, true));
        c.Adiciona(banda);
        break;
    }
    case Campo::Secao: {
        TBanda banda(16);
        // Type "20" gets the image and "10" does not, but the text starts at 36 for both so that
        // the section headings line up.
        if (linha.Tipo() == u"20")
            banda.Imagem(QRectF(20, 1, 12, 12), m_ok);
        banda.Texto(QRectF(36, 1, m_largura - 36, 14), texto, relatorio::Fonte(8, true));
        c.Adiciona(banda);
        break;
    }
    case Campo::Achado: {
        TBanda banda(13);
        banda.Texto(QRectF(50, 0, m_largura - 50, 13), texto, relatorio::Fonte(7, false));
        c.Adiciona(banda);
        break;
    }
    }
    return true;
}

void TGeradorRelPendencias::Conclui(TConstrutorRelatorio& c) {
    TBanda banda(44);
    banda.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 1))
        .Texto(QRectF(0, 6, 300, 16), QStringLiteral("Total de erros: ") + InteiroComZeros(m_erros, 4),
               relatorio::Fonte(9, true))
        .Texto(QRectF(0, 22, 300, 16), QStringLiteral("Total de avisos: ") + InteiroComZeros(m_avisos, 4),
               relatorio::Fonte(9, true))
        .Linha(QLineF(0, 41, m_largura, 41), QPen(cor_relatorio::Tinta, 1));
    c.Adiciona(banda);
}

int TGeradorRelPendencias::Progresso() const {
    // An empty list counts as finished, which also avoids dividing by zero. With 3 of 8 rows taken
    // the result is 37, rounded down.
    return m_linhas.empty() ? 100 : int(m_proxima * 100 / m_linhas.size());
}

void ExibeRelPendencias(bool visualizar, const TVerificacaoPendencias& verificacao) {
    // No declaration is passed, as the rows come from the verification alone. The lambda holds it
    // by reference, so it must exist until the generator is built; from then on the generator has
    // its own rows.
    TExecutorRelatorio::Executa(TGeradorRelPendencias::NomeInstancia(), nullptr, nullptr, visualizar,
                                [&verificacao](TCopiaDeclaracao*) -> std::unique_ptr<TGeradorRelatorio> {
                                    return std::make_unique<TGeradorRelPendencias>(
                                        verificacao.Linhas(), verificacao.QuantidadeErros(),
                                        verificacao.QuantidadeAvisos());
                                });
}

namespace {

// The table text with one final full stop (306 already ends with one).
QString mensagem(Msg codigo) {
    QString texto = TErro::TextoMensagem(codigo);
    if (!texto.endsWith(u'.'))
        texto += u'.';
    return texto;
}

} // namespace

void ImprimeRelPendencias(bool visualizar, const TVerificacaoPendencias& verificacao) {
    // Tested whatever visualizar says, so without a printer the preview does not open either.
    if (ImpressoraPadrao().isEmpty()) {
        CaixaMensagem(mensagem(Msg::SemImpressoraInstalada), TErro::Informacao, TErro::BotaoOk, 0);
        return;
    }
    if (ImpressoraIndisponivel())
        CaixaMensagem(mensagem(Msg::ErroComunicacaoImpressora), TErro::Aviso, TErro::BotaoOk, 0);
    ExibeRelPendencias(visualizar, verificacao);
}

} // namespace zorv
