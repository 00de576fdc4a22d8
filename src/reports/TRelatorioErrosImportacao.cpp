/*
 * Turns the outcome of an import run into a report: a summary of counts, a note on how the run
 * ended, and one row for each log line that can be interpreted. TDadosErrosImportacao::De first
 * copies the figures out of the run's result, so the report does not need that object afterwards.
 * RelatorioErrosImportacao stops early when SemConteudo finds nothing to show. Otherwise the first
 * ProduzRegistro call prints the summary through Resumo, and each later call reads on in the log
 * until Interpreta accepts a line.
 */
#include "reports/TRelatorioErrosImportacao.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "import/TResultadoImportacao.h"
#include "import/validador/TLinhaLog.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "platform/text/Cp1252.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// Mark for a piece of a log line that has no value; semMarca turns it into an empty cell.
const QString kSemValor = QStringLiteral("XXXXX");

// What follows a label's ":" ("Registro: IDREC" -> "IDREC"), trimmed.
QString semRotulo(const QString& texto) {
    // Only the first ":" counts, so "Ordem: 12:30" gives "12:30". Text without a ":" is kept
    // whole.
    const qsizetype p = texto.indexOf(u':');
    return (p < 0 ? texto : texto.mid(p + 1)).trimmed();
}

// Trims first, so that spaces around the mark do not hide it and do not use up the length limit.
// The whole text has to equal the mark: "XXXXX" becomes empty, while "XXXXX1" is kept. Longer text
// is cut to maximo characters.
QString semMarca(QString texto, int maximo) {
    texto = texto.trimmed();
    if (texto == kSemValor)
        return {};
    return texto.left(maximo);
}

// Column starts and widths of the detail lines, in parts of the page width.
struct Coluna {
    qreal inicio, largura;
};
// Each start is the previous start plus the previous width, and the last column ends at 0.51 +
// 0.49 = 1, the full page width. Changing one width means moving every start after it. On a width
// of 1000 the fourth column starts at 230 and is 220 wide, of which the text gets 216.
constexpr Coluna kColunas[] = {{0, 0.06},    {0.06, 0.09}, {0.15, 0.08},
                               {0.23, 0.22}, {0.45, 0.06}, {0.51, 0.49}};

// Draws the headings at the same fractions the detail rows use, so both stay aligned. The y
// argument is the top of the heading area; its text starts 2 below and its rule lies 15 below,
// which fits the band of 16 that Resumo passes with y = 0.
void cabecalhoColunas(TBanda& b, qreal largura, qreal y) {
    const char* const titulos[] = {"Linha", "Registro", "Ordem", "Conteúdo", "Tipo", "Mensagem"};
    for (int i = 0; i < 6; ++i)
        b.Texto(QRectF(kColunas[i].inicio * largura, y + 2, kColunas[i].largura * largura - 4, 12),
                QString::fromUtf8(titulos[i]), relatorio::Fonte(7, true));
    b.Linha(QLineF(0, y + 15, largura, y + 15), QPen(cor_relatorio::Tinta, 0.5));
}

} // namespace

TDadosErrosImportacao TDadosErrosImportacao::De(const TResultadoImportacao& e,
                                                const TDeclaranteImportacao& declarante) {
    TDadosErrosImportacao d;
    d.ArquivoLog = e.CaminhoLog();
    d.Ni = declarante.NiDeclarante;
    d.Nome = declarante.NomeDeclarante;
    d.Operadoras = e.Operadoras;
    // The report shows holders and dependants as one figure: 3 holders and 2 dependants added give
    // 5. The rejected ones are summed the same way.
    d.TitularesDependentesAdicionados = e.TitularesAdicionados + e.DependentesAdicionados;
    d.TitularesDependentesRejeitados = e.TitularesRejeitados + e.DependentesRejeitados;
    d.Fundos = e.Fundos;
    d.ProcessosTrabalho = e.ProcessosTrabalho;
    d.ProcessosFederal = e.ProcessosFederal;
    d.ProcessosEstadual = e.ProcessosEstadual;
    d.RraDeclarante = e.RraDeclarante;
    d.RraProcesso = e.RraProcesso;
    d.Remessas = e.Remessas;
    d.BeneficiariosAdicionados = e.BeneficiariosAdicionados;
    d.BeneficiariosSubstituidos = e.BeneficiariosSubstituidos;
    d.BeneficiariosConsolidados = e.BeneficiariosConsolidados;
    d.BeneficiariosRejeitados = e.BeneficiariosRejeitados;
    d.RegistrosRejeitados = e.RegistrosRejeitados;
    d.Erros = e.QtdErros;
    d.Avisos = e.QtdAvisos;
    // The end situation and the RRA flag are worked out by the result object when asked, so De
    // should be called once the run is over.
    d.Situacao = e.SituacaoFinal();
    d.RraDuplicado = e.RraDuplicado();
    return d;
}

std::optional<TDetalheErroImportacao> TDetalheErroImportacao::Interpreta(const QString& texto) {
    // The log's own reader finds the pieces by their fixed markers, so a ":"
    // inside the message stays where it is.
    const std::optional<TLinhaLog> l = TLinhaLog::Interpreta(texto);
    if (!l)
        return std::nullopt;
    TDetalheErroImportacao d;
    d.Linha = l->linha;
    // The label has to go before the mark is tested: "Registro: XXXXX" becomes "XXXXX" and then
    // empty. In the other order the mark would not be recognised.
    d.Registro = semMarca(semRotulo(l->textoRegistro), 15);
    static const QRegularExpression zorv(QStringLiteral("zorv"), QRegularExpression::CaseInsensitiveOption);
    // Runs after the cut to 15 characters; the replacement is as long as what it replaces, so the
    // limit still holds.
    d.Registro.replace(zorv, QStringLiteral("Zorv"));
    d.Ordem = semMarca(semRotulo(l->textoCampo), 40);
    // The value goes in without semRotulo, because a ":" in it belongs to the data: "10:30" would
    // otherwise shrink to "30".
    d.Conteudo = semMarca(l->valor, 250);
    d.Tipo = l->aviso ? QStringLiteral("Aviso") : QStringLiteral("Erro");
    d.Mensagem = l->mensagem.trimmed().left(250);
    return d;
}

TGeradorErrosImportacao::TGeradorErrosImportacao(const TDadosErrosImportacao& dados) : m_dados(dados) {
    m_log.setFileName(dados.ArquivoLog);
    // m_leitor exists only if the log could be opened. ProduzRegistro tests it before reading, so
    // a failed open still leaves a report with its summary.
    if (m_log.open(QIODevice::ReadOnly))
        m_leitor = std::make_unique<QTextStream>(&m_log);
}

// Members are destroyed in reverse order of declaration, so the stream goes before the m_log it
// points to. Keep m_log declared ahead of m_leitor.
TGeradorErrosImportacao::~TGeradorErrosImportacao() = default;

// Without a log file the report is left out whatever the counts say. With one, a single warning is
// enough to show it, and so is any end situation other than Concluida, even when all the counts
// tested here are zero.
bool TGeradorErrosImportacao::SemConteudo(const TDadosErrosImportacao& d) {
    if (d.ArquivoLog.isEmpty() || !QFileInfo::exists(d.ArquivoLog))
        return true;
    return !(d.Fundos > 0 || d.RegistrosRejeitados > 0 || d.Erros > 0 || d.Avisos > 0 ||
             d.ProcessosTrabalho > 0 || d.BeneficiariosSubstituidos > 0 || d.BeneficiariosRejeitados > 0 ||
             d.BeneficiariosConsolidados > 0 || d.BeneficiariosAdicionados > 0 ||
             d.Situacao != TSituacaoImportacao::Concluida);
}

QString TGeradorErrosImportacao::TextoSituacao(TSituacaoImportacao situacao, bool rraDuplicado) {
    using S = TSituacaoImportacao;
    // Begins in lower case because it continues a sentence ending in "e "; the PlanoSaudeIgnorado
    // case stands alone and has its own capitalised wording. A change to the message has to be
    // made in both.
    const QString planoSaude = QStringLiteral("para esse declarante já consta na base informações de "
                                              "pagamentos à plano de saúde. Portanto esses dados "
                                              "não foram importados. Caso queira alterar essas informações, "
                                              "proceda a sua exclusão na base e importe "
                                              "novamente.");
    QStringList linhas;
    switch (situacao) {
    case S::Cancelada:
        linhas << QStringLiteral("A importação foi cancelada pelo usuário.");
        break;
    case S::LimiteErros:
        linhas << QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.");
        break;
    case S::PlanoSaudeIgnorado:
        linhas << QStringLiteral(
            "Para esse declarante já consta na base informações de pagamentos à plano de "
            "saúde. Portanto esses dados não foram importados. Caso queira alterar essas "
            "informações, proceda a sua exclusão na base e importe novamente.");
        break;
    case S::CanceladaPlanoSaudeIgnorado:
        linhas << QStringLiteral("A importação foi cancelada pelo usuário e ") + planoSaude;
        break;
    case S::LimiteErrosPlanoSaudeIgnorado:
        linhas << QStringLiteral("A importação foi interrompida pois atingiu 5.000 erros e ") + planoSaude;
        break;
    // A completed run adds no line, so the result is empty unless the RRA note below applies.
    case S::Concluida:
        break;
    }
    // The note is left out after a cancellation by the user, in both of its forms, but kept after
    // the error limit. LimiteErros with rraDuplicado set therefore gives two lines, joined by a
    // line break.
    if (rraDuplicado && situacao != S::Cancelada && situacao != S::CanceladaPlanoSaudeIgnorado)
        linhas << QStringLiteral(
            "Os registros de Rendimentos Recibos Acumuladamente - RRA, já existente na base "
            "foram duplicados. Verifique seus dados.");
    return linhas.join(u'\n');
}

// The length alone decides the kind: exactly 11 characters are treated as a CPF, and any other
// length, zero included, takes the CNPJ branch. The number is expected without its mask, since a
// masked CPF has 14 characters. Formatting changes the string in place, hence the copy n.
QString TGeradorErrosImportacao::RotuloDeclarante(const QString& ni, const QString& nome) {
    QString n = ni;
    if (ni.size() == 11) {
        TCpf::FormataCpf(n);
        return QStringLiteral("CPF: ") + n + QStringLiteral("   Nome:") + nome;
    }
    TCnpj::FormataCnpj(n);
    return QStringLiteral("CNPJ: ") + n + QStringLiteral("   Nome empresarial:") + nome;
}

TConfiguracaoPagina TGeradorErrosImportacao::Configuracao() const {
    TConfiguracaoPagina c;
    c.titulo = QStringLiteral("Relatório de importação - Zorv 2013"); // names its PDF
    c.orientacao = QPageLayout::Landscape;
    return c;
}

void TGeradorErrosImportacao::Prepara(TConstrutorRelatorio& c) {
    const qreal largura = c.Largura();
    const QString arquivo = m_dados.ArquivoLog;
    // The column header heads every page but the first, where it follows the summary.
    c.SetCabecalho([largura, arquivo](const TContextoPagina& ctx) {
        TBanda b(40);
        if (ctx.numeroImpresso > 1)
            cabecalhoColunas(b, largura, 40);
        b.Texto(QRectF(0, 0, largura, 18), QStringLiteral("Relatório de importação - Zorv 2013"),
                relatorio::Fonte(12, true), Qt::AlignHCenter | Qt::AlignVCenter)
            .Texto(QRectF(0, 20, largura, 14), QStringLiteral("Arquivo: ") + arquivo, relatorio::Fonte(8))
            .Linha(QLineF(0, 38, largura, 38), QPen(cor_relatorio::Tinta, 0.5));
        return b;
    });
    // Built once here and captured by value, so the number is not formatted again for every page.
    const QString declarante = RotuloDeclarante(m_dados.Ni, m_dados.Nome);
    c.SetRodape([largura, declarante](const TContextoPagina& ctx) {
        // Holds two rows under the rule: date, version and page number from 4 to 16, then the
        // declarant from 17 to 29 across the full width.
        TBanda b(32);
        const QFont f = relatorio::Fonte(7);
        b.Linha(QLineF(0, 2, largura, 2), QPen(cor_relatorio::Tinta, 0.5))
            .Texto(QRectF(0, 4, largura / 3, 12),
                   QStringLiteral("Data: ") +
                       TConstrutorRelatorio::DataImpressao().toString(QStringLiteral("dd/MM/yyyy")),
                   f)
            .Texto(QRectF(largura / 3, 4, largura / 3, 12), TExecutorRelatorio::Versao(), f, Qt::AlignHCenter)
            .Texto(QRectF(2 * largura / 3, 4, largura / 3, 12),
                   QStringLiteral("Página: %1").arg(ctx.numeroImpresso), f, Qt::AlignRight | Qt::AlignVCenter)
            .Texto(QRectF(0, 17, largura, 12), QStringLiteral("Declarante ") + declarante, f);
        return b;
    });
}

// Adds its bands in reading order: instructions, counts, situation note and, last, the column
// headings, so that the first detail row comes directly below them. ProduzRegistro calls it once.
void TGeradorErrosImportacao::Resumo(TConstrutorRelatorio& c) {
    const qreal largura = c.Largura();
    TBanda titulo;
    titulo.Texto(
        QRectF(0, 0, largura, 30),
        QStringLiteral("Abaixo estão listadas as linhas do arquivo de importação que apresentaram erros ou "
                       "avisos. Registros assinalados com erro não foram importados. As demais linhas do "
                       "arquivo foram importadas, inclusive as que apresentam somente aviso. Corrija as "
                       "linhas no arquivo original e execute novamente a importação."),
        relatorio::Fonte(8), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    c.Adiciona(titulo);
    TBanda resumo(28);
    resumo.Texto(QRectF(0, 4, largura, 12), QStringLiteral("Resumo:"), relatorio::Fonte(8, true))
        .Texto(QRectF(0, 16, largura, 12), QStringLiteral("Declaração importada contém:"),
               relatorio::Fonte(8, true));
    c.Adiciona(resumo);
    const TDadosErrosImportacao& d = m_dados;
    // The order here is the printing order, and zero counts are printed too. Each pair becomes a
    // band of 12 with the number right-aligned at 380, so a new count needs only a new pair.
    const std::pair<QString, int> contagens[] = {
        {QStringLiteral("Quantidade de aviso(s): "), d.Avisos},
        {QStringLiteral("Quantidade de erro(s): "), d.Erros},
        {QStringLiteral("Registro(s) rejeitado(s) :"), d.RegistrosRejeitados},
        {QStringLiteral("Beneficiário(s) rejeitado(s) :"), d.BeneficiariosRejeitados},
        {QStringLiteral("Beneficiário(s) consolidado(s): "), d.BeneficiariosConsolidados},
        {QStringLiteral("Beneficiário(s) substituído(s): "), d.BeneficiariosSubstituidos},
        {QStringLiteral("Beneficiário(s) adicionado(s): "), d.BeneficiariosAdicionados},
        {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:"), d.Remessas},
        {QStringLiteral("Rendimentos recebidos acumuladamente processo:"), d.RraProcesso},
        {QStringLiteral("Rendimentos recebidos acumuladamente declarante:"), d.RraDeclarante},
        {QStringLiteral("Processos da justiça estadual e do Distrito Federal: "), d.ProcessosEstadual},
        {QStringLiteral("Processos da justiça federal: "), d.ProcessosFederal},
        {QStringLiteral("Processos da justiça do trabalho: "), d.ProcessosTrabalho},
        {QStringLiteral("Fundos ou clubes de investimento:"), d.Fundos},
        {QStringLiteral("Titulares/dependentes rejeitados"), d.TitularesDependentesRejeitados},
        {QStringLiteral("Titulares/dependentes adicionados:"), d.TitularesDependentesAdicionados},
        {QStringLiteral("Operadoras de plano de saúde empresarial:"), d.Operadoras},
    };
    for (const auto& [legenda, valor] : contagens) {
        TBanda b(12);
        b.Texto(QRectF(20, 0, 300, 12), legenda, relatorio::Fonte(8))
            .Texto(QRectF(320, 0, 60, 12), QString::number(valor), relatorio::Fonte(8),
                   Qt::AlignRight | Qt::AlignVCenter);
        c.Adiciona(b);
    }
    const QString situacao = TextoSituacao(d.Situacao, d.RraDuplicado);
    // Added even when there is no situation text; its 14 units then simply separate the counts
    // from the column headings.
    TBanda memo(14);
    if (!situacao.isEmpty())
        memo.Texto(QRectF(0, 4, largura, 12), situacao,
                   relatorio::Fonte(8, d.Situacao == TSituacaoImportacao::LimiteErros),
                   Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraCresce);
    c.Adiciona(memo);
    TBanda colunas(16);
    cabecalhoColunas(colunas, largura, 0);
    c.Adiciona(colunas);
}

bool TGeradorErrosImportacao::ProduzRegistro(TConstrutorRelatorio& c) {
    // The flag makes the summary the first record. That call returns true even when the log did
    // not open or has no usable line, so the summary is printed in those cases as well.
    if (!m_resumoFeito) {
        m_resumoFeito = true;
        Resumo(c);
        return true;
    }
    if (!m_leitor)
        return false;
    std::optional<TDetalheErroImportacao> d;
    // Goes on past lines that Interpreta rejects, so they neither end the report nor leave a blank
    // row. Reading from m_log directly moves the position Progresso relies on. The bytes are
    // decoded from code page 1252 before parsing, and trimmed() removes the line end.
    while (!d && !m_log.atEnd())
        d = TDetalheErroImportacao::Interpreta(cp1252::decode(m_log.readLine()).trimmed());
    if (!d)
        return false;
    const qreal largura = c.Largura();
    // Must keep the order of kColunas and of the titles in cabecalhoColunas, as all three are
    // matched by index from 0 to 5.
    const QString textos[] = {
        QString::number(d->Linha), d->Registro, d->Ordem, d->Conteudo, d->Tipo, d->Mensagem};
    TBanda b(12);
    // Only the message, column 5, may wrap and make the row taller; the other cells use Recorta.
    for (int i = 0; i < 6; ++i)
        b.Texto(QRectF(kColunas[i].inicio * largura, 0, kColunas[i].largura * largura - 4, 12), textos[i],
                relatorio::Fonte(7), Qt::AlignLeft | Qt::AlignTop,
                i == 5 ? TBanda::Ajuste::QuebraCresce : TBanda::Ajuste::Recorta);
    c.Adiciona(b);
    return true;
}

int TGeradorErrosImportacao::Progresso() const {
    const qint64 tamanho = m_log.size();
    // Measures bytes read, since the number of lines is not known ahead: 50,000 of 200,000 bytes
    // give 25. Multiplying first matters, because 50,000 / 200,000 is 0 in whole numbers. An empty
    // log counts as finished, which also avoids dividing by zero.
    return tamanho > 0 ? int(m_log.pos() * 100 / tamanho) : 100;
}

void RelatorioErrosImportacao(bool visualizar, const TDadosErrosImportacao& dados) {
    // Checked before Executa is called, so an empty report does not reach it at all. The lambda
    // borrows dados, but the generator it creates keeps its own copy in m_dados.
    if (TGeradorErrosImportacao::SemConteudo(dados))
        return;
    TExecutorRelatorio::Executa(
        QStringLiteral("FoRelatoErrosImp2010"), nullptr, nullptr, visualizar,
        [&dados](TCopiaDeclaracao*) { return std::make_unique<TGeradorErrosImportacao>(dados); });
}

} // namespace zorv
