/*
 * Prints the refused lines of a data import, four bands for each, and ends with instructions for
 * the user. The constructor opens the log, and Vazio reports an unopened or exhausted one as
 * empty. Prepara restarts the log together with the counter and the end flag, then sets header and
 * footer. Each ProduzRegistro call moves the log on by one entry and has m_linha split that
 * entry's text into numbered fields, which the bands then show.
 */
#include "reports/TRelatorioErrosImportCompr.h"

#include "import/TLogErros.h"
#include "import/TRegistroComprovante.h"
#include "reports/TBanda.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// The fields of a detail, in order: caption and field number.
struct TCampoRelatorio {
    // UTF-8 text, which is why the drawing code converts it with fromUtf8.
    const char* Legenda;
    int Numero;
};
// The array order is the printing order, left to right. ProduzRegistro counts to 8 and divides the
// width by 8, so a new entry means changing both there. Fields 11 and 13 are absent because they
// get bands of their own.
constexpr TCampoRelatorio kCampos[] = {
    {"Beneficiário", 1}, {"Aposentadoria", 5},      {"Diárias", 6},       {"Invalidez", 7},
    {"Lucro de PJ", 8},  {"Titular Microempr.", 9}, {"Indenizações", 10}, {"Outros Rend. Isent.", 12},
};

} // namespace

TGeradorErrosImportCompr::TGeradorErrosImportCompr(const QString& nome, int quantidade)
    : m_log(std::make_unique<TLogErros>()), m_linha(std::make_unique<TRegistroComprovante>()),
      m_quantidade(quantidade) {
    // A blank name is never passed to AbreLeitura; m_aberto then stays false and Vazio answers
    // true.
    m_aberto = !nome.trimmed().isEmpty() && m_log->AbreLeitura(nome);
}

// Defined here, where TLogErros and TRegistroComprovante are complete types: the header only
// declares them, and unique_ptr needs the full type to delete its object.
TGeradorErrosImportCompr::~TGeradorErrosImportCompr() {
    m_log->Fecha();
}

bool TGeradorErrosImportCompr::Vazio() {
    return !m_aberto || m_log->Fim();
}

TConfiguracaoPagina TGeradorErrosImportCompr::Configuracao() const {
    TConfiguracaoPagina c;
    c.titulo =
        QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos"); // names its PDF
    c.orientacao = QPageLayout::Landscape;
    return c;
}

void TGeradorErrosImportCompr::Prepara(TConstrutorRelatorio& c) {
    m_log->Reinicia();
    m_contador = 0;
    m_fim = false;
    // Width and file name are captured by value, so the header and footer lambdas do not depend on
    // the generator's members.
    const qreal largura = c.Largura();
    const QString arquivo = m_log->GetArquivoMensagens();
    c.SetCabecalho([largura, arquivo](const TContextoPagina&) {
        TBanda b(40);
        b.Texto(QRectF(0, 0, largura, 18),
                QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos"),
                relatorio::Fonte(12, true), Qt::AlignHCenter | Qt::AlignVCenter)
            .Texto(QRectF(0, 20, largura, 14), QStringLiteral("Arquivo: ") + arquivo, relatorio::Fonte(8))
            .Linha(QLineF(0, 38, largura, 38), QPen(cor_relatorio::Tinta, 0.5));
        return b;
    });
    c.SetRodape([largura](const TContextoPagina& ctx) {
        return TExecutorRelatorio::Rodape(QString(), ctx, largura);
    });
}

bool TGeradorErrosImportCompr::ProduzRegistro(TConstrutorRelatorio& c) {
    if (m_fim || !m_log->LeProximo()) {
        m_fim = true;
        return false;
    }
    ++m_contador;
    // m_linha is reused for every entry, so the new text must be set before any Campo call below;
    // otherwise the fields would come from the previous entry.
    m_linha->SetLinha(m_log->TextoLinha());
    const qreal largura = c.Largura();
    TBanda erro;
    erro.Texto(QRectF(0, 2, largura, 12), QStringLiteral("Descrição do erro: ") + m_log->Mensagem(),
               relatorio::Fonte(8, true), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    c.Adiciona(erro);
    // With a width of 800 each column takes 100 and its text 96, leaving a gap of 4 before the
    // next one.
    const qreal coluna = largura / 8;
    // Captions take the rows from 0 to 12 and values those from 12 to 24, inside a fixed height of
    // 26. Only the error message and the complementary information, whose length varies more, use
    // QuebraCresce.
    TBanda campos(26);
    for (int i = 0; i < 8; ++i)
        campos
            .Texto(QRectF(i * coluna, 0, coluna - 4, 12), QString::fromUtf8(kCampos[i].Legenda),
                   relatorio::Fonte(7, true))
            .Texto(QRectF(i * coluna, 12, coluna - 4, 12), m_linha->Campo(kCampos[i].Numero),
                   relatorio::Fonte(7));
    c.Adiciona(campos);
    TBanda outros(26);
    outros
        .Texto(QRectF(0, 0, largura, 12), QStringLiteral("Descrição de Outros Rendimentos Isentos"),
               relatorio::Fonte(7, true))
        .Texto(QRectF(0, 12, largura, 12), m_linha->Campo(11), relatorio::Fonte(7));
    c.Adiciona(outros);
    TBanda info;
    info.Texto(QRectF(0, 0, largura, 12), QStringLiteral("Informações Complementares: ") + m_linha->Campo(13),
               relatorio::Fonte(7), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    // The thin line at the top of this last band sets the complementary information apart from the
    // fields above it.
    info.Linha(QLineF(0, 0, largura, 0), QPen(cor_relatorio::Fio, 0.3));
    c.Adiciona(info);
    return true;
}

// The text is divided by hand into rows, each drawn separately 12 units below the last: y is 6,
// 18, 30 and 42, the fourth row holding just a space. Rewording a row means checking that it still
// fits the page width.
void TGeradorErrosImportCompr::Conclui(TConstrutorRelatorio& c) {
    const qreal largura = c.Largura();
    TBanda instrucao;
    const char* const linhas[] = {
        "Acima estão apresentadas as linhas do arquivo com os dados para importação do comprovante de "
        "rendimentos que por algum motivo não puderam",
        "ser processadas. As demais linhas do arquivo já foram importadas. Você pode corrigir os dados "
        "diretamente no arquivo de erro, e importá-lo",
        "novamente. Alternativamente você pode corrigir as linhas no arquivo original e reimportar todos "
        "comprovantes de rendimentos.",
        " "};
    qreal y = 6;
    for (const char* l : linhas) {
        instrucao.Texto(QRectF(0, y, largura, 12), QString::fromUtf8(l), relatorio::Fonte(8));
        y += 12;
    }
    c.Adiciona(instrucao);
}

int TGeradorErrosImportCompr::Progresso() const {
    if (m_fim || m_quantidade <= 0)
        return 100;
    // Entries read against entries announced: 3 of 12 give 300 / 12 = 25. The 64-bit product keeps
    // large counts from overflowing.
    return int(qint64(m_contador) * 100 / m_quantidade);
}

void ExibeErrosImportCompr(const QString& nome, int quantidade) {
    if (quantidade <= 0 || nome.trimmed().isEmpty())
        return;
    // The fourth argument is fixed at true, so this report has no choice between preview and
    // print, unlike those that pass visualizar on.
    TExecutorRelatorio::Executa(
        QStringLiteral("FoErrosImportCompr"), nullptr, nullptr, true,
        [&](TCopiaDeclaracao*) { return std::make_unique<TGeradorErrosImportCompr>(nome, quantidade); });
}

} // namespace zorv
