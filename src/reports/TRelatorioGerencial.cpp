/*
 * Walks the catalogue one row at a time and turns each row's declaration into a block of bands for
 * the management report. Loading runs one step ahead of printing: the constructor loads the first
 * row into m_zorv, and ProduzRegistro prints the row held there before it loads the next one.
 * Identification comes from m_zorv, while the figures are read from the declaration's own file,
 * and a failed read puts a message in their place. Prepara has to run before the first record,
 * because it sets the width that the bands are laid out on.
 */
#include "reports/TRelatorioGerencial.h"

#include <algorithm>

#include <QDir>
#include <QFont>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TConsultaRelatorioGerencial.h"
#include "persistence/TPortaArquivos.h"
#include "platform/files/Folders.h"
#include "platform/text/Formats.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/TPintorPagina.h"
#include "reports/PaletaRelatorio.h"
#include "persistence/TServicoBancos.h"

// Kept outside the namespace because Q_INIT_RESOURCE declares the resource's initialiser where it
// is expanded; inside zorv that declaration would name a function that does not exist and linking
// would fail.
static void iniciaRecursosGerencial() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

QString reais(qint64 valor) {
    return formats::formatScaled(valor, 4, 2, true);
}

QString inteiro(qint64 valor) {
    return formats::groupThousands(QString::number(valor));
}

const QPen kRegua(cor_relatorio::Tinta, 1);
constexpr qreal kColunaQtde = 470;  // right edge of "Quantidades"
constexpr qreal kColunaBenef = 640; // right edge of "Beneficiários/código"
// Pitch of the text rows. Row positions and the heights of the quantity and totals bands are both
// computed from it, so they move together when it changes.
constexpr qreal kLinhaGerencial = 15;

} // namespace

// Keeps a reference to the catalogue, which must outlive the generator, and moves the catalogue's
// position to its first row.
TGeradorRelatorioGerencial::TGeradorRelatorioGerencial(TColecaoZorv& catalogo)
    : m_catalogo(catalogo), m_erros(std::make_unique<TErros>(false)), m_zorv(std::make_unique<TZorv>()) {
    iniciaRecursosGerencial();
    m_logo.load(QStringLiteral(":/pendencias/logo.png"));
    // m_zorv is handed a plain pointer to the list owned by m_erros. The header declares m_erros
    // first, so on destruction m_zorv goes before the list it points to.
    m_zorv->SetErros(m_erros.get());
    // Every production starts at the first declaration.
    carrega(true);
    // Counted once, for Progresso alone; the walk itself ends when the catalogue says so, not when
    // this number is reached.
    m_total = m_catalogo.Quantidade();
}

// Defined here, where TErros and TZorv are complete types; the header only declares them, and
// unique_ptr needs the full type to delete its object.
TGeradorRelatorioGerencial::~TGeradorRelatorioGerencial() = default;

TConfiguracaoPagina TGeradorRelatorioGerencial::Configuracao() const {
    TConfiguracaoPagina c;
    c.titulo = QStringLiteral("Relatório gerencial");
    return c;
}

// Inserts "1889" while copying the list in a single pass, which relies on the codes coming in
// ascending order. With 0561 and 3208 and temRra set the result is "0561 1889 3208 ", and an empty
// list gives "1889 ".
QString TGeradorRelatorioGerencial::TextoCodigos(const QStringList& codigos, bool temRra) {
    QString texto;
    // Means that nothing is left to insert, so it starts true for a declaration without RRA rows
    // and the list is then copied unchanged.
    bool rraPosto = !temRra;
    const QString rra = QStringLiteral("1889");
    for (const QString& codigo : codigos) {
        // This is a text comparison; it agrees with numeric order as long as the codes have the
        // same number of digits.
        if (!rraPosto && codigo > rra) {
            texto += rra + u' ';
            rraPosto = true;
        }
        // The list already holds 1889 itself: marking it as placed keeps a second one from being
        // added further on or after the loop.
        if (codigo == rra && !rraPosto)
            rraPosto = true;
        texto += codigo + u' ';
    }
    // Reached with the flag still down when no code was equal to or greater than 1889, or when
    // there were no codes; it then goes last.
    if (!rraPosto)
        texto += rra + u' ';
    return texto;
}

// The event type counts only for a CPF in a special situation. Without one, or with a type other
// than 1 and 2, the caption names both events, and the "Sim" or "Não" printed beside it tells
// whether one applies.
QString TGeradorRelatorioGerencial::TituloSituacao(bool cpf, bool especial, int tipoEvento) {
    if (!cpf)
        return QStringLiteral("Extinção:");
    if (especial && tipoEvento == 1)
        return QStringLiteral("Encerramento de espólio:");
    if (especial && tipoEvento == 2)
        return QStringLiteral("Saída definitiva do país:");
    return QStringLiteral("Encerramento de espólio/saída definitiva do país:");
}

// Stores the page width for the later bands and registers two closures that hold this object, so
// the generator must still exist whenever the builder asks for a header or footer.
void TGeradorRelatorioGerencial::Prepara(TConstrutorRelatorio& c) {
    m_largura = c.Largura();
    c.SetCabecalho([this](const TContextoPagina&) {
        TBanda banda(98);
        banda.Texto(QRectF(0, 30, 400, 30), QStringLiteral("Relatório gerencial"), relatorio::Fonte(16, true))
            .Imagem(QRectF(m_largura - 80, 6, 80, 80), m_logo)
            .Linha(QLineF(0, 94, m_largura, 94), kRegua);
        return banda;
    });
    // Three zones share the footer line: 200 units at the left, 160 centred on the page and 200
    // ending at the right margin. Date and page number come from the page context, so they are
    // taken as each footer is made.
    c.SetRodape([this](const TContextoPagina& contexto) {
        TBanda banda(20);
        banda.Linha(QLineF(0, 2, m_largura, 2), kRegua)
            .Texto(QRectF(0, 4, 200, 14), TExecutorRelatorio::Versao(), relatorio::Fonte(7))
            .Texto(QRectF(m_largura / 2 - 80, 4, 160, 14),
                   QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                   relatorio::Fonte(7), Qt::AlignHCenter | Qt::AlignVCenter)
            .Texto(QRectF(m_largura - 200, 4, 200, 14),
                   QStringLiteral("Página %1").arg(contexto.numeroImpresso), relatorio::Fonte(7),
                   Qt::AlignRight | Qt::AlignVCenter);
        return banda;
    });
}

// Produces one declaration per call and returns false once the catalogue has ended. A declaration
// that cannot be read still counts as a produced record, so the caller keeps asking for the next.
bool TGeradorRelatorioGerencial::ProduzRegistro(TConstrutorRelatorio& c) {
    // NoFim speaks of the row loaded by the previous carrega, so it is asked before m_zorv is
    // used. m_fim makes the end permanent and lets Progresso report 100.
    if (m_fim || m_catalogo.NoFim()) {
        m_fim = true;
        return false;
    }
    // The file the row's number and year name, whatever its ARQUIVO says.
    const QString nome = TColecaoZorv::NomeArquivo(*m_zorv);
    // Arquivo serves only when no name can be built from the row. QDir prefixes relative names
    // with the data folder and leaves an absolute path as it is.
    const QString caminho = QDir(folders::dataFolder()).filePath(nome.isEmpty() ? m_zorv->Arquivo : nome);
    TDadosGerencial dados;
    QString erro;
    // Each declaration passes the door before it is read: one that does not
    // is listed with why and what to do, and the report goes on with the others.
    TServicoBancos::EmUso().FechaBancosDoArquivo(caminho);
    TPortaArquivos::Recusa recusa;
    const TVereditoArquivo veredito = TPortaArquivos::ConfereDeclaracao(caminho, recusa);
    // The file in the verdict is dereferenced only if there is one. A refusal leaves erro empty
    // here, and the next step fills it from recusa; a failed read has Le to fill it.
    const bool lido =
        veredito.arquivo ? TConsultaRelatorioGerencial::Le(*veredito.arquivo, dados, erro) : false;
    if (!veredito.arquivo)
        erro = recusa.mensagem;
    // Built on success too, but then unused: produzDeclaracao looks at the message only when it
    // gets no figures.
    const QString mensagem = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") +
                             QDir::toNativeSeparators(caminho) + QStringLiteral(". Mensagem retornada: ") +
                             erro;
    if (!lido) {
        // The failure is said at once and marks the declaration as failed, so
        // that the program does not go on working on it unawares; the report
        // still lists the declaration, with the message in place of its figures.
        TServicoBancos::EmUso().SetFalhaDeclaracao(true);
        TErro::ExibeMensagem(mensagem, TErro::Erro, TErro::BotaoOk, 0);
    }
    produzDeclaracao(c, lido ? &dados : nullptr, mensagem);
    // Failed declarations are counted as well, so the percentage still follows the position in the
    // catalogue.
    ++m_produzidas;
    // Clearing and loading come after the bands are built, because produzDeclaracao takes the
    // identification from m_zorv; done earlier, the next row's name would stand over this file's
    // figures.
    m_zorv->Limpa();
    carrega(false);
    return true;
}

void TGeradorRelatorioGerencial::carrega(bool primeiro) {
    // Loading a catalogue row also reads its declaration's totals; a file that
    // cannot be opened there neither ends the program nor speaks twice: the
    // report's own connection says it, for that declaration.
    try {
        // The guard lasts for the try block alone, so it covers the row load and is gone before
        // the report opens its own connection. Exceptions of other types still leave this method.
        const TServicoBancos::FalhaContida contida;
        primeiro ? m_catalogo.Primeiro(m_zorv.get()) : m_catalogo.Proximo(m_zorv.get());
    } catch (const TServicoBancos::FalhaDeBanco&) {
        // The row is loaded but for its totals, which the report reads itself.
    }
}

// Integer percentage of rows produced: 3 of 8 gives 300 / 8 = 37. A total of zero answers 100
// before the division, and the cap holds if more rows are walked than were counted at the start.
int TGeradorRelatorioGerencial::Progresso() const {
    if (m_fim || m_total <= 0)
        return 100;
    return std::min(100, m_produzidas * 100 / m_total);
}

// Collects the bands of one declaration in print order and hands them over together at the end. A
// null dados means the read failed: the block is then the identification followed by erro.
void TGeradorRelatorioGerencial::produzDeclaracao(TConstrutorRelatorio& c, const TDadosGerencial* dados,
                                                  const QString& erro) {
    const qreal w = m_largura;
    TZorv& z = *m_zorv;
    const QString ni = z.GetContribuinte().GetNiFormatado();
    // Tells the two kinds of declarant apart by the length of the formatted number: a CPF with its
    // punctuation has 14 characters. Any other length, an empty number included, is laid out as a
    // CNPJ.
    const bool cpf = ni.size() == 14;
    std::vector<TBanda> bandas;

    // Identification.
    {
        TBanda banda(cpf ? 120 : 136);
        banda.Linha(QLineF(0, 2, w, 2), kRegua)
            .Retangulo(QRectF(0, 8, w, 40), kRegua)
            .Texto(QRectF(6, 10, 130, kLinhaGerencial),
                   cpf ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"), relatorio::Fonte(8, true))
            .Texto(QRectF(140, 10, 300, kLinhaGerencial), ni, relatorio::Fonte(8, true))
            .Texto(QRectF(6, 27, 130, kLinhaGerencial),
                   cpf ? QStringLiteral("Nome:") : QStringLiteral("Nome empresarial:"),
                   relatorio::Fonte(8, true))
            .Texto(QRectF(140, 27, w - 146, 20), z.GetContribuinte().Nome.GetTexto(),
                   relatorio::Fonte(8, true), Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa);
        qreal y = 54;
        // Writes a caption and value at y and moves y down one row, so the order of the calls
        // below is the order on paper. The first row, at 54, clears the box that ends at 48.
        const auto linha = [&](const QString& rotulo, const QString& valor) {
            banda.Texto(QRectF(6, y, 260, kLinhaGerencial), rotulo, relatorio::Fonte(8))
                .Texto(QRectF(270, y, w - 270, kLinhaGerencial), valor, relatorio::Fonte(8));
            y += kLinhaGerencial;
        };
        linha(QStringLiteral("Ano-calendário:"), z.GetAnoCalendario());
        const bool especial = z.GetSituacaoEspecial() != 0;
        linha(TituloSituacao(cpf, especial, z.TipoEvento),
              especial ? QStringLiteral("Sim") : QStringLiteral("Não"));
        // Only "R" is a rectification; any other type, a blank one too, prints as original.
        linha(QStringLiteral("Tipo:"),
              z.GetTipo() == u"R" ? QStringLiteral("Retificadora") : QStringLiteral("Original"));
        // A date that is invalid, or not later than the null date, leaves the value blank instead
        // of printing a placeholder day.
        const QDateTime gera = z.GetDataGera();
        linha(QStringLiteral("Data de gravação:"), gera.isValid() && gera.date() > formats::nullDate()
                                                       ? formats::formatDate(gera.date())
                                                       : QString());
        if (!cpf)
            linha(QStringLiteral("CPF do responsável perante CNPJ:"), z.GetRespCnpj().GetNiFormatado());
        const QString nome = NormalizaNome(z.GetResponsavel().Nome.GetTexto(), true);
        QString responsavel = z.GetResponsavel().GetNiFormatado() + QStringLiteral(" - ");
        // Words are numbered from 1 and each is followed by a blank. A name without words leaves
        // just the number and the dash.
        for (int i = 1; i <= ContaPalavras(nome); ++i)
            responsavel += PalavraCapitalizada(nome, i) + u' ';
        linha(QStringLiteral("Responsável pelo preenchimento:"), responsavel);
        // y now stands below the last row. A CPF has five rows, 54 + 5 × 15 = 129, which puts the
        // rule at 131; the extra CNPJ row moves it to 146.
        banda.Linha(QLineF(0, y + 2, w, y + 2), kRegua);
        bandas.push_back(banda);
    }

    // Leaves before anything below touches the figures. The message is kept together with the
    // identification, so the reader sees which declaration it belongs to.
    if (!dados) {
        TBanda banda(40);
        banda.Texto(QRectF(6, 4, w - 12, 30), erro, relatorio::Fonte(8), Qt::AlignLeft | Qt::AlignTop,
                    TBanda::Ajuste::QuebraCresce);
        bandas.push_back(banda);
        c.MantemJuntas(bandas);
        return;
    }
    const TDadosGerencial& d = *dados;

    // Quantities.
    {
        // One row of the table. An empty string leaves its column blank, which differs from a
        // printed "0": blank means that the column does not apply to that row.
        struct Linha {
            QString rotulo;
            qreal recuo;
            QString quantidade;
            QString beneficiarios;
        };
        std::vector<Linha> linhas{{QStringLiteral("Declarante"), 0, {}, {}},
                                  {QStringLiteral("Beneficiários"), 20, {}, inteiro(d.ItensDeclarante)},
                                  {QStringLiteral("Rendimentos recebidos acumuladamente"),
                                   20,
                                   {},
                                   QString::number(d.QuantidadeRraDeclarante)}};
        if (!cpf) {
            // The number of funds prints as 0 unless the declarant is marked as a fund
            // administrator, whatever was counted in the file.
            linhas.push_back({QStringLiteral("Fundos ou clubes de investimento"), 0,
                              QString::number(z.GetAdministradoraFundos() ? d.Fundos : 0),
                              QString::number(d.ItensFundos)});
            linhas.push_back({QStringLiteral("Justiça"), 0, {}, {}});
            // The empty first entry lets k run from 1 to 3 as the index of the captions and of
            // both count arrays; their element 0 is not printed.
            const char* cortes[] = {nullptr, "Federal", "Trabalho", "Estadual/Distrito Federal"};
            for (int k = 1; k <= 3; ++k)
                linhas.push_back({QString::fromUtf8(cortes[k]), 20,
                                  QString::number(d.Processos[std::size_t(k)]),
                                  QString::number(d.ItensProcessos[std::size_t(k)])});
            linhas.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"),
                              20,
                              {},
                              QString::number(z.GetDepositarioJudicial() ? d.QuantidadeRraJustica : 0)});
        }
        linhas.push_back({QStringLiteral("Pagamento a residentes ou domiciliados no exterior"), 0,
                          QString::number(d.Pagamentos), inteiro(z.Remessa ? d.BeneficiariosExterior : 0)});
        linhas.push_back(
            {QStringLiteral("Plano privado de assistência a saúde"), 0,
             inteiro(z.GetPlanoSaude() ? d.Totais.QuantidadeOperadoras : 0),
             inteiro(z.GetPlanoSaude() ? d.Totais.QuantidadeTitulares + d.Totais.QuantidadeDependentes : 0) +
                 QStringLiteral(" (titulares/dependentes)")});
        // The second heading is centred over a column as wide as itself, so the
        // figures right-aligned to the column's edge end under the heading's end.
        const QString tituloBenef = QStringLiteral("Beneficiários/código");
        const qreal larguraBenef = TPintorPagina::LarguraTexto(tituloBenef, relatorio::Fonte(8, true)) + 2;
        // The height follows the number of rows: a CPF has 5, giving 22 + 75 = 97, and a CNPJ has
        // 11, giving 22 + 165 = 187.
        TBanda banda(22 + kLinhaGerencial * qreal(linhas.size()));
        banda
            .Texto(QRectF(6, 2, 200, kLinhaGerencial), QStringLiteral("Quantidades"),
                   relatorio::Fonte(8, true))
            .Texto(QRectF(kColunaQtde - 120, 2, 120, kLinhaGerencial), QStringLiteral("Quantidades"),
                   relatorio::Fonte(8, true), Qt::AlignRight | Qt::AlignVCenter)
            .Texto(QRectF(kColunaBenef - larguraBenef, 2, larguraBenef, kLinhaGerencial), tituloBenef,
                   relatorio::Fonte(8, true), Qt::AlignCenter);
        qreal y = 20;
        for (const Linha& l : linhas) {
            // Quantities are right-aligned between 350 and 470 and beneficiaries between 480 and
            // 640, so the digits of each column end on one edge. The indent moves the caption
            // alone.
            banda.Texto(QRectF(6 + l.recuo, y, 330, kLinhaGerencial), l.rotulo, relatorio::Fonte(8))
                .Texto(QRectF(kColunaQtde - 120, y, 120, kLinhaGerencial), l.quantidade, relatorio::Fonte(8),
                       Qt::AlignRight | Qt::AlignVCenter)
                .Texto(QRectF(kColunaQtde + 10, y, kColunaBenef - kColunaQtde - 10, kLinhaGerencial),
                       l.beneficiarios, relatorio::Fonte(8), Qt::AlignRight | Qt::AlignVCenter);
            y += kLinhaGerencial;
        }
        bandas.push_back(banda);
    }

    // Totals: the recomputation's figures plus the RRA sums.
    const TResumo::Totais& t = d.Totais;
    // Builds one titled group and appends it to bandas, so groups print in the order of the calls.
    // A negative value marks its row as a sub-title and is not printed, which means that an amount
    // passed here must be zero or more.
    const auto grupo = [&](const QString& tituloGrupo, const std::vector<std::pair<QString, qint64>>& linhas,
                           bool regua) {
        TBanda banda(20 + kLinhaGerencial * qreal(linhas.size()));
        if (regua)
            banda.Linha(QLineF(0, 1, w, 1), kRegua);
        banda.Texto(QRectF(6, 3, w, kLinhaGerencial), tituloGrupo, relatorio::Fonte(8, true));
        qreal y = 18;
        for (const auto& [rotulo, valor] : linhas) {
            if (valor < 0) { // a sub-title
                banda.Texto(QRectF(20, y, 400, kLinhaGerencial), rotulo, relatorio::Fonte(8, true));
            } else {
                banda.Texto(QRectF(20, y, 300, kLinhaGerencial), rotulo, relatorio::Fonte(8))
                    .Texto(QRectF(330, y, 30, kLinhaGerencial), QStringLiteral("R$"), relatorio::Fonte(8))
                    .Texto(QRectF(360, y, 150, kLinhaGerencial), reais(valor), relatorio::Fonte(8),
                           Qt::AlignRight | Qt::AlignVCenter);
            }
            y += kLinhaGerencial;
        }
        bandas.push_back(banda);
    };
    // The first four rows add the RRA sum to the matching total, so 1000 of ordinary income and
    // 200 of RRA income show as one figure of 1200. The rows under the suspended-tax sub-title
    // have no RRA part. The -1 is the sub-title mark.
    grupo(QStringLiteral("Totais"),
          {{QStringLiteral("Rendimentos tributáveis:"), t.TotalRendimento + d.RraRendimento},
           {QStringLiteral("Deduções:"), t.TotalDeducao + d.RraDeducao},
           {QStringLiteral("Imposto retido na fonte:"), t.TotalRetido + d.RraRetido},
           {QStringLiteral("Rendimentos isentos:"), t.TotalIsentos + t.TotalMolestia + d.RraMolestia},
           {QStringLiteral("Despesa com ação judicial"), d.RraCustas},
           {QStringLiteral("Tributação com exigibilidade suspensa"), -1},
           {QStringLiteral("Rendimentos tributáveis:"), t.TotalRendimeJudicial},
           {QStringLiteral("Deduções:"), t.TotalDeducaoJudicial},
           {QStringLiteral("Imposto retido na fonte:"), t.TotalRetidoJudicial},
           {QStringLiteral("Depósito judicial:"), t.TotalDeposito}},
          true);
    grupo(QStringLiteral("Compensação de imposto por decisão judicial"),
          {{QStringLiteral("Ano-calendário:"), t.TotalAnoAtual},
           {QStringLiteral("Anos anteriores:"), t.TotalAnoAnterior}},
          false);
    // The last two groups appear only when the declaration has that part; otherwise neither title
    // nor zeros are printed.
    if (z.Remessa)
        grupo(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
              {{QStringLiteral("Rendimentos tributáveis:"), t.TotalRemessa},
               {QStringLiteral("Imposto retido na fonte:"), t.TotalRetidoRemessa}},
              false);
    if (z.GetPlanoSaude())
        grupo(QStringLiteral("Operadoras - Plano de saúde"),
              {{QStringLiteral("Valor pago:"), t.ValorPagoTitulares + t.ValorPagoDependentes}}, false);

    TBanda codigos(70);
    codigos.Linha(QLineF(0, 1, w, 1), kRegua)
        .Texto(QRectF(6, 3, w, kLinhaGerencial), QStringLiteral("Códigos de receita"),
               relatorio::Fonte(8, true))
        .Texto(QRectF(20, 20, 690, 45), TextoCodigos(d.Codigos, d.TemRra), relatorio::Fonte(8),
               Qt::AlignLeft | Qt::AlignTop, TBanda::Ajuste::QuebraFixa);
    bandas.push_back(codigos);
    // Handing over the whole list in one call is what keeps a declaration's block together; adding
    // band by band would lose that.
    c.MantemJuntas(bandas);
}

// Gives the executor a function that builds the generator, not a finished one. Each generator it
// builds starts again at the first row. The collection is captured by reference and must exist
// until Executa returns.
void ImprimeRelatorioGerencial(TColecaoZorv& colecao, bool visualizar) {
    TExecutorRelatorio::Executa(TGeradorRelatorioGerencial::NomeInstancia(), nullptr, nullptr, visualizar,
                                [&colecao](TCopiaDeclaracao*) -> std::unique_ptr<TGeradorRelatorio> {
                                    return std::make_unique<TGeradorRelatorioGerencial>(colecao);
                                });
}

} // namespace zorv
