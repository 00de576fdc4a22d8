/*
 * Lays out a landscape A4 list from a text file whose lines hold a number and a name divided by
 * ";". ImprimeComprovantesNaoImpressos opens that file and gives Executa a factory for the
 * generator. Prepara has to run before the first record, because it stores the page width used by
 * the header, the footer and the name column. ProduzRegistro then takes one usable line per call
 * from LeProximaLinha and adds one band for it, until no line is left and m_fim is set.
 */
#include "reports/TRelComprovantesNaoImpressos.h"

#include <QDir>
#include <QFont>

#include "model/Util.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TConstrutorRelatorio.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TExecutorRelatorio.h"
#include "reports/PaletaRelatorio.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands at file scope; the
// constructor calls it before loading the logo.
static void iniciaRecursosNaoImpressos() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

// Wide enough for a masked CNPJ in 10 points (the number is centred in it).
constexpr qreal kColunaNi = 140;
// Starts 10 units after the number column ends at 140. The header and the records share both
// constants, which keeps the captions above their data.
constexpr qreal kColunaNome = 150;

} // namespace

TGeradorComprovantesNaoImpressos::TGeradorComprovantesNaoImpressos(TArquivoTexto& arquivo,
                                                                   const QString& niDeclarante, int total)
    : m_arquivo(arquivo), m_declarante(niDeclarante), m_total(total) {
    iniciaRecursosNaoImpressos();
    m_logo.load(QStringLiteral(":/pendencias/logo.png"));
}

QString TGeradorComprovantesNaoImpressos::NomeArquivo() {
    return QDir(folders::errorFolder()).filePath(QStringLiteral("ImprComp.err"));
}

TConfiguracaoPagina TGeradorComprovantesNaoImpressos::Configuracao() const {
    TConfiguracaoPagina c;
    c.tamanho = QPageSize::A4;
    c.orientacao = QPageLayout::Landscape;
    c.titulo = QStringLiteral("Comprovantes de rendimentos não impressos");
    return c;
}

void TGeradorComprovantesNaoImpressos::Prepara(TConstrutorRelatorio& c) {
    // Both lambdas below capture this and read m_largura when they run, so the generator must
    // outlive their use.
    m_largura = c.Largura();
    c.SetCabecalho([this](const TContextoPagina&) {
        TBanda banda(132);
        banda
            .Texto(QRectF(0, 8, 600, 26), QStringLiteral("Comprovantes de rendimentos não impressos"),
                   relatorio::Fonte(14, true))
            .Texto(QRectF(0, 40, 600, 18), QStringLiteral("Relação de beneficiários com os valores zerados."),
                   relatorio::Fonte(10))
            .Texto(QRectF(0, 68, 100, 20), QStringLiteral("Declarante: "), relatorio::Fonte(11, true))
            .Texto(QRectF(100, 68, 300, 20), m_declarante, relatorio::Fonte(11, true))
            .Texto(QRectF(0, 106, kColunaNi, 18), QStringLiteral("CPF"), relatorio::Fonte(10, true),
                   Qt::AlignCenter)
            .Texto(QRectF(kColunaNome, 106, 300, 18), QStringLiteral("Nome"), relatorio::Fonte(10, true))
            .Imagem(QRectF(m_largura - 64, 4, 64, 64), m_logo)
            .Linha(QLineF(0, 130, m_largura, 130), QPen(cor_relatorio::Tinta, 1));
        return banda;
    });
    c.SetRodape([this](const TContextoPagina& contexto) {
        TBanda banda(20);
        // Three equal cells side by side: with a width of 900 they start at 0, 300 and 600.
        const qreal terco = m_largura / 3;
        banda.Linha(QLineF(0, 2, m_largura, 2), QPen(cor_relatorio::Tinta, 1))
            .Texto(QRectF(0, 4, terco, 14), TExecutorRelatorio::Versao(), relatorio::Fonte(7))
            .Texto(QRectF(terco, 4, terco, 14), QStringLiteral("Página %1").arg(contexto.numeroImpresso),
                   relatorio::Fonte(7), Qt::AlignHCenter | Qt::AlignVCenter)
            .Texto(QRectF(2 * terco, 4, terco, 14),
                   QStringLiteral("Data: ") + contexto.dataImpressao.toString(QStringLiteral("dd/MM/yyyy")),
                   relatorio::Fonte(7), Qt::AlignRight | Qt::AlignVCenter);
        return banda;
    });
}

// Loops past lines without ";" instead of ending the list there. Only the first ";" divides:
// "1;ANA;X" gives "1" and "ANA;X". Nothing is trimmed, and a line starting with ";" still counts,
// with an empty number. Both outputs keep their old values when the result is false.
bool TGeradorComprovantesNaoImpressos::LeProximaLinha(QString& ni, QString& nome) {
    bool erro = false;
    while (!m_arquivo.Fim(erro)) {
        QString linha;
        if (!m_arquivo.LeLinha(linha))
            break;
        const qsizetype separador = linha.indexOf(u';');
        if (separador < 0)
            continue;
        ni = linha.left(separador);
        nome = linha.mid(separador + 1);
        return true;
    }
    return false;
}

bool TGeradorComprovantesNaoImpressos::ProduzRegistro(TConstrutorRelatorio& c) {
    QString ni;
    QString nome;
    // Once m_fim is set the file is not read again and Progresso stays at 100.
    if (m_fim || !LeProximaLinha(ni, nome)) {
        m_fim = true;
        return false;
    }
    ++m_impressas;
    TBanda banda(24);
    banda.Texto(QRectF(0, 3, kColunaNi, 18), ni, relatorio::Fonte(10), Qt::AlignCenter)
        .Texto(QRectF(kColunaNome, 3, m_largura - kColunaNome, 18), nome, relatorio::Fonte(10));
    c.Adiciona(banda);
    return true;
}

int TGeradorComprovantesNaoImpressos::Progresso() const {
    if (m_fim || m_total <= 0)
        return 100;
    // Multiplies before dividing, in 64 bits: 2 records of 8 give 200 / 8 = 25. Skipped lines are
    // not counted in m_impressas.
    return int(qint64(m_impressas) * 100 / m_total);
}

void ImprimeComprovantesNaoImpressos(const QString& niDeclarante, bool visualizar, int total) {
    const QString nome = TGeradorComprovantesNaoImpressos::NomeArquivo();
    TArquivoTexto arquivo;
    if (!AbreArquivoTexto(arquivo, nome)) {
        uiHooks().showMessage(
            QStringLiteral("Não foi possível ler a relação dos comprovantes não impressos (%1). "
                           "Verifique o arquivo e imprima os comprovantes novamente.")
                .arg(QDir::toNativeSeparators(nome)),
            QStringLiteral("Erro"), UiHooks::IconError);
        return;
    }
    // The generator holds only a reference to the local arquivo, so it must not be used after this
    // function returns.
    TExecutorRelatorio::Executa(TGeradorComprovantesNaoImpressos::NomeInstancia(), nullptr, nullptr,
                                visualizar, [&](TCopiaDeclaracao*) -> std::unique_ptr<TGeradorRelatorio> {
                                    return std::make_unique<TGeradorComprovantesNaoImpressos>(
                                        arquivo, niDeclarante, total);
                                });
}

} // namespace zorv
