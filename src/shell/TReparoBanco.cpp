#include "shell/TReparoBanco.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "model/TNiContribuinte.h"
#include "persistence/TSelosBanco.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"
#include "platform/compressao/TCompressao.h"
#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// Raised by the line sink's caller when the user stopped the repair.
struct Parado : std::runtime_error {
    Parado() : std::runtime_error("restauração cancelada !") {}
};

// What the engine's words mean, where their kind is known, and for a cause
// outside the file (the disk, permissions, another program) what to do
// about it; ends with a blank when not empty.
QString explicaCausa(const QString& motor) {
    const TFalhaBanco falha = ClassificaFalha(motor);
    switch (falha) {
    case TFalhaBanco::Outra:
        return {};
    case TFalhaBanco::DiscoCheio:
    case TFalhaBanco::ErroDisco:
    case TFalhaBanco::SemPermissao:
    case TFalhaBanco::EmUso:
        return OcorridoFalha(falha) + u' ' + OQueFazerFalha(falha, TOperacaoBanco::Reparo) + u' ';
    default:
        return OcorridoFalha(falha) + u' ';
    }
}

// The explanation of a cause outside the file (the disk, permissions,
// another program), with what to do; empty for the file's own damage.
QString causaForaDoArquivo(const QString& motor) {
    switch (ClassificaFalha(motor)) {
    case TFalhaBanco::DiscoCheio:
    case TFalhaBanco::ErroDisco:
    case TFalhaBanco::SemPermissao:
    case TFalhaBanco::EmUso:
        return explicaCausa(motor);
    default:
        return {};
    }
}

QString numero(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

TReparoBanco::TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar)
    : m_passos(passos), m_log(std::move(log)), m_parar(std::move(parar)) {}

void TReparoBanco::SoltaDeclaracaoAberta(TColecaoZorv& catalogo) {
    catalogo.Bancos().FechaBancoDeclaracao();
}

// One run of Executa: the staging files of this run, the wrappers that turn
// a step's failure into the user's words, and what one phase hands the next.
class TReparoBanco::Execucao {
public:
    Execucao(TReparoBanco& reparo, const QString& f, TEsperadoBanco esperado);

    void PreparaPastaDeTrabalho();
    void CopiaParaTrabalho();
    void ContaOQueOArquivoTinha();
    void ConsertaEValida();
    void Reconstroi();
    void RefazVinculosEConta();
    void ConfereReconstruido();
    void ContaPerdas();
    void ConfereComoAbertura();
    void Substitui();
    void RemoveArquivosDeTrabalho() const;

private:
    LinhasServico Mostrando();
    LinhasServico GuardandoEm(QStringList& linhas);
    LinhasServico Lendo();
    void VerificaParada() const;
    bool Tolerante(const QString& etapa, const std::function<void()>& passo);
    void Etapa(const QString& falha, const QString& oQueFazer, const std::function<void()>& passo);
    void CopiaParaBancoNovo(const QString& problema, const EstadoBanco& estado, const QString& modelo);
    QString Recusa(const QString& desvio) const;
    QString Desvio(const TIdentidadeBanco& identidade, const std::optional<Contagem>& contagem) const;

    TReparoBanco& m_reparo;
    IPassosReparo& m_passos;
    const Log& m_log;
    const std::function<bool()>& m_parar;
    const QString m_arquivo;
    const TEsperadoBanco m_esperado;
    const QDir m_staging;
    // The working copy, its backup, the restored file, the copy counted before
    // anything mends it, and the fresh copy of the template.
    QString m_trabalho, m_backup, m_restaurado, m_contagem, m_novo;
    QString m_tenteDeNovo, m_semReparo, m_semCopia;
    QString m_corte;
    TDanosValidacao m_danos;
    std::optional<Contagem> m_antes;
    QString m_reconstruido;
    TVinculosRefeitos m_vinculos;
    std::map<QString, qint64> m_depois;
    bool m_cabecalhoRefeito = false;
    // What the rebuilt file is, as the check of the opening read it.
    std::optional<TIdentidadeBanco> m_conferido;
};

TReparoBanco::Execucao::Execucao(TReparoBanco& reparo, const QString& f, TEsperadoBanco esperado)
    : m_reparo(reparo), m_passos(reparo.m_passos), m_log(reparo.m_log), m_parar(reparo.m_parar), m_arquivo(f),
      m_esperado(std::move(esperado)), m_staging(folders::tempFolder()) {
    const QString base = QFileInfo(f).completeBaseName();
    // Names of this run alone: the engine may keep a damaged file of an
    // earlier run in its memory under that file's name.
    static int s_execucao = 0;
    const QString nome =
        QStringLiteral("%1.%2.%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++s_execucao);
    m_trabalho = m_staging.filePath(nome + QStringLiteral(".FDB"));
    m_backup = m_staging.filePath(nome + QStringLiteral(".GBK"));
    m_restaurado = m_staging.filePath(nome + QStringLiteral(".FBK"));
    m_contagem = m_staging.filePath(nome + QStringLiteral(".CONTA.FDB"));
    m_novo = m_staging.filePath(nome + QStringLiteral(".NOVO.FDB"));
    m_tenteDeNovo =
        QStringLiteral("Verifique se há espaço livre e permissão de escrita na pasta %1 e tente novamente.")
            .arg(QDir::toNativeSeparators(m_staging.path()));
    m_semReparo = QStringLiteral("O arquivo da declaração não foi alterado. Se o programa não "
                                 "conseguir abrir a declaração, restaure a "
                                 "última cópia de segurança ou importe os dados novamente.");
    m_semCopia = QStringLiteral("Não foi possível copiar o arquivo da declaração para a pasta "
                                "de trabalho.");
}

LinhasServico TReparoBanco::Execucao::Mostrando() {
    return [this](const QString& linha) {
        if (!linha.trimmed().isEmpty())
            m_log(linha);
        uiHooks().pumpEvents();
        return !m_parar();
    };
}

// The engine's own report is in its words: kept for the count of errors,
// never shown as the log's content.
LinhasServico TReparoBanco::Execucao::GuardandoEm(QStringList& linhas) {
    return [this, &linhas](const QString& linha) {
        linhas << linha;
        uiHooks().pumpEvents();
        return !m_parar();
    };
}

LinhasServico TReparoBanco::Execucao::Lendo() {
    return [this](const QString&) {
        uiHooks().pumpEvents();
        return !m_parar();
    };
}

void TReparoBanco::Execucao::VerificaParada() const {
    if (m_parar())
        throw Parado();
}

// The mend and the validation report what they found through an error
// status on a damaged file: what they could mend stays mended, and the
// backup is what decides whether anything can be saved. True when the step
// met damage; the log says it in the user's words.
bool TReparoBanco::Execucao::Tolerante(const QString& etapa, const std::function<void()>& passo) {
    bool danos = false;
    try {
        passo();
    } catch (const FalhaGraveReparo&) {
        throw;
    } catch (const std::exception& e) {
        VerificaParada();
        danos = true;
        // Damage is what the step looks for; a cause outside the file is told.
        const QString fora = causaForaDoArquivo(QString::fromUtf8(e.what()));
        m_log(QStringLiteral("   %1 encontrou danos no arquivo.%2")
                  .arg(etapa, fora.isEmpty() ? QString() : u' ' + fora.trimmed()));
    }
    VerificaParada();
    return danos;
}

// A step's failure: what happened and what to do, then the engine's own
// words. A step whose process died says all of that itself.
void TReparoBanco::Execucao::Etapa(const QString& falha, const QString& oQueFazer,
                                   const std::function<void()>& passo) {
    try {
        passo();
    } catch (const Parado&) {
        throw;
    } catch (const FalhaGraveReparo&) {
        throw;
    } catch (const std::exception& e) {
        VerificaParada();
        const QString motor = QString::fromUtf8(e.what());
        throw std::runtime_error(QStringLiteral("%1 %2%3 Causa: %4")
                                     .arg(falha, explicaCausa(motor), oQueFazer, motor)
                                     .toStdString());
    }
    VerificaParada();
}

void TReparoBanco::Execucao::PreparaPastaDeTrabalho() {
    // Only the declaration's own database: the catalogue stays with the main form.
    TServicoBancos::EmUso().FechaBancoDeclaracao();
    TServicoBancos::EmUso().FechaBancosDoArquivo(m_arquivo);
    QDir().mkpath(m_staging.path());
    RemoveArquivosDeTrabalho();
    // The working copy and the rebuilt file are both about the size the
    // original really takes (its holes are not copied).
    const qint64 alocado = m_passos.TamanhoAlocado(m_arquivo);
    const qint64 livre = m_passos.EspacoLivre(m_staging.path());
    if (alocado >= 0 && livre >= 0 && livre < 2 * alocado)
        throw std::runtime_error(
            QStringLiteral("Não há espaço livre suficiente na pasta %1 para a verificação: são necessários "
                           "%2 e há %3 livres. Libere espaço em disco e tente novamente.")
                .arg(QDir::toNativeSeparators(m_staging.path()), duraveis::tamanhoLegivel(2 * alocado),
                     duraveis::tamanhoLegivel(livre))
                .toStdString());
}

void TReparoBanco::Execucao::CopiaParaTrabalho() {
    // A cut file is told as such: what is missing no step can bring back.
    m_corte = m_passos.Corte(m_arquivo);
    Etapa(m_semCopia, m_tenteDeNovo, [&] { m_passos.Copia(m_arquivo, m_trabalho); });
}

// What the file held is read on a copy of its own before anything mends it
// (counting may write to it): the engine's validation says which tables and
// indexes are damaged, the rows and the keys of the unique indexes are
// counted.
void TReparoBanco::Execucao::ContaOQueOArquivoTinha() {
    Etapa(m_semCopia, m_tenteDeNovo, [&] { m_passos.Copia(m_arquivo, m_contagem); });
    QStringList relatorio;
    try {
        m_passos.Valida(m_contagem, GuardandoEm(relatorio));
    } catch (const std::exception&) {
        // Its errors are the damage; what it reported until then counts.
        VerificaParada();
    }
    m_danos = TDanosValidacao::Le(relatorio);
    // What the file is, where its own rows can still tell: no repair turns
    // another kind of database, or another declarant's, into this declaration.
    std::optional<TIdentidadeBanco> identidade;
    try {
        identidade = m_passos.Identifica(m_contagem);
    } catch (const std::exception&) {
        // Damage the rebuild may get past: the rebuilt file is checked again.
        VerificaParada();
    }
    try {
        // Walking a damaged index can bring the engine down: only the
        // indexes the validation found sound are walked.
        m_antes = m_passos.Conta(m_contagem, m_danos.IndicesIntegros());
    } catch (const FalhaGraveReparo&) {
        // The engine went down all the same: the rows are counted again
        // without keys, on a fresh copy (the losses are then "at least").
        VerificaParada();
        QFile::remove(m_contagem);
        Etapa(m_semCopia, m_tenteDeNovo, [&] { m_passos.Copia(m_arquivo, m_contagem); });
        try {
            m_antes = m_passos.Conta(m_contagem, {});
        } catch (const FalhaGraveReparo&) {
            // The rows before are unknown; the rebuild may still save them.
        }
    }
    QFile::remove(m_contagem);
    VerificaParada();
    if (identidade) {
        const QString desvio = Desvio(*identidade, m_antes);
        if (!desvio.isEmpty())
            throw std::runtime_error(Recusa(desvio).toStdString());
    }
}

// Why the file is not the declaration to repair. A declaration that lost
// only its header row still holds rows worth saving; one without rows is the
// template, and nothing makes it this declaration.
QString TReparoBanco::Execucao::Desvio(const TIdentidadeBanco& identidade,
                                       const std::optional<Contagem>& contagem) const {
    if (identidade.tipo == TIdentidadeBanco::Tipo::Declaracao && identidade.cabecalhos == 0 &&
        identidade.VersaoAceita() && !identidade.Posterior()) {
        if (!contagem)
            return {};
        // The tables a declarant's data goes into (the others hold the template's lists).
        for (const char* tabela : {"ZORV_ITENS", "BENEFICIARIOS", "RRA_ITEM", "TB_PS_TITULAR", "TB_REMESSA",
                                   "INFOCOMPS", "COMPROVS_PF", "COMPROVS_PJ"})
            if (const auto c = contagem->find(QString::fromLatin1(tabela)); c != contagem->end()) {
                // Rows counted, keys counted, or rows that could not be read.
                if (c->second.linhas != 0)
                    return {};
                for (const auto& [indice, chaves] : c->second.chaves)
                    if (chaves > 0)
                        return {};
            }
    }
    return identidade.Desvio(m_esperado);
}

void TReparoBanco::Execucao::ConsertaEValida() {
    m_log(QStringLiteral("Iniciando Validação"));
    m_log(QStringLiteral("   procurando registros corrompidos ..."));
    QStringList conserto;
    const bool danosConserto = Tolerante(QStringLiteral("O conserto"),
                                         [&] { m_passos.Conserta(m_trabalho, GuardandoEm(conserto)); });
    m_log(QStringLiteral("   validando estrutura de páginas ..."));
    QStringList validacao;
    const bool danosValidacao = Tolerante(QStringLiteral("A validação"),
                                          [&] { m_passos.Valida(m_trabalho, GuardandoEm(validacao)); });
    const int erros = TDanosValidacao::Le(validacao).Erros();
    // The words follow what was found: a cut file, errors counted, a
    // validation that could not go through the file, a mend that found
    // damage the validation no longer sees.
    const QString recuperados = QStringLiteral("os dados que puderem ser lidos serão recuperados");
    if (!m_corte.isEmpty())
        m_log(QStringLiteral("   o arquivo está incompleto (%1): os dados da parte que falta não podem ser "
                             "recuperados; %2")
                  .arg(m_corte, recuperados));
    else if (erros > 0)
        m_log(QStringLiteral("   a validação encontrou %1 erro(s) nas páginas do arquivo; %2")
                  .arg(erros)
                  .arg(recuperados));
    else if (danosValidacao)
        m_log(QStringLiteral("   a validação não conseguiu ler todo o arquivo; %1").arg(recuperados));
    else if (danosConserto)
        m_log(QStringLiteral("   depois do conserto, a validação não encontrou outros erros nas páginas do "
                             "arquivo"));
    else
        m_log(QStringLiteral("   a validação não encontrou erros nas páginas do arquivo"));
}

// The backup reads past damaged pages and the restore makes a new file of
// it; a restored file that is not whole gives its rows to a fresh copy of
// the template.
void TReparoBanco::Execucao::Reconstroi() {
    m_log(QStringLiteral("Iniciando Cópia"));
    Etapa(QStringLiteral("Não foi possível ler os dados que restam no arquivo danificado."), m_semReparo,
          [&] { m_passos.Backup(m_trabalho, m_backup, Lendo()); });
    QFile::remove(m_trabalho); // room for the rebuilt file
    m_log(QStringLiteral("Iniciando Restauração"));
    // A restore that stops part way may leave the tables it finished.
    QString falhaRestauracao;
    try {
        m_passos.Restaura(m_backup, m_restaurado, Lendo());
    } catch (const FalhaGraveReparo&) {
        throw; // what a dying engine left is not trusted
    } catch (const std::exception& e) {
        VerificaParada();
        falhaRestauracao = QString::fromUtf8(e.what());
    }
    VerificaParada();
    QFile::remove(m_backup); // room for a file rebuilt on the template
    if (!QFileInfo::exists(m_restaurado))
        throw std::runtime_error(
            QStringLiteral("Não foi possível reconstruir o banco de dados da declaração. "
                           "%1%2 Causa: %3")
                .arg(explicaCausa(falhaRestauracao), m_semReparo, falhaRestauracao)
                .toStdString());
    QString modelo;
    Etapa(QStringLiteral("Não foi possível abrir o banco modelo do programa."),
          QStringLiteral("O arquivo da declaração não foi alterado. Reinstale o programa e tente novamente."),
          [&] { modelo = m_passos.Modelo(); });
    EstadoBanco estado;
    QString problema = falhaRestauracao.isEmpty()
                           ? QString()
                           : QStringLiteral("a restauração parou antes do fim, numa parte danificada");
    try {
        estado = m_passos.Confere(m_restaurado, modelo);
        if (problema.isEmpty())
            problema = estado.Descricao();
    } catch (const std::exception&) {
        VerificaParada();
        problema = QStringLiteral("o banco restaurado não pôde ser conferido");
    }
    m_reconstruido = m_restaurado;
    if (!problema.isEmpty())
        CopiaParaBancoNovo(problema, estado, modelo);
}

// The rows the restored file holds go into a fresh copy of the template,
// whose keys refuse the rows whose parent row was lost.
void TReparoBanco::Execucao::CopiaParaBancoNovo(const QString& problema, const EstadoBanco& estado,
                                                const QString& modelo) {
    m_log(QStringLiteral("   O banco restaurado ficou incompleto (%1); os dados recuperados serão "
                         "copiados para um banco novo.")
              .arg(problema));
    const QString semNovo =
        QStringLiteral("Não foi possível copiar os dados recuperados para um banco de dados novo.");
    Etapa(semNovo, m_tenteDeNovo, [&] { m_passos.Copia(modelo, m_novo); });
    std::map<QString, qint64> recusados;
    Etapa(semNovo, m_semReparo, [&] { recusados = m_passos.Transfere(m_restaurado, m_novo, Mostrando()); });
    for (const auto& [tabela, quantos] : recusados)
        m_log(QStringLiteral("   %1: %2 registros descartados (sem o registro a que pertencem ou "
                             "repetidos)")
                  .arg(DescricaoTabela(tabela), numero(quantos)));
    for (const QString& objeto : std::as_const(estado.faltam))
        if (objeto.startsWith(QStringLiteral("coluna "))) {
            const QString tabelaColuna = objeto.mid(7);
            m_reparo.m_perdas << QStringLiteral("%1: a coluna %2 foi perdida; os valores dela não puderam "
                                                "ser recuperados")
                                     .arg(DescricaoTabela(tabelaColuna.section(u'.', 0, 0)),
                                          tabelaColuna.section(u'.', 1));
        }
    QFile::remove(m_restaurado);
    m_reconstruido = m_novo;
    EstadoBanco novo;
    Etapa(semNovo, m_semReparo, [&] { novo = m_passos.Confere(m_novo, modelo); });
    if (!novo.Integro())
        throw std::runtime_error(QStringLiteral("O banco de dados reconstruído ficou incompleto (%1). %2")
                                     .arg(novo.Descricao(), m_semReparo)
                                     .toStdString());
}

// Rows whose parent row was lost would make the declaration refuse to be
// written: a lost name is made again with the number (the rows that name it
// keep their amounts, and the verification asks for the name); a row whose
// parent cannot be made again goes, counted. Then the rebuilt file must open
// and its rows are counted.
void TReparoBanco::Execucao::RefazVinculosEConta() {
    Etapa(QStringLiteral(
              "Não foi possível refazer no banco de dados reconstruído as ligações entre os registros."),
          m_semReparo, [&] { m_vinculos = m_passos.RefazVinculos(m_reconstruido); });
    for (const auto& [tabela, quantos] : m_vinculos.retirados)
        m_log(
            QStringLiteral("   %1: %2 registro(s) retirado(s) porque o registro a que pertenciam foi perdido")
                .arg(DescricaoTabela(tabela), numero(quantos)));
    Etapa(QStringLiteral("O banco de dados reconstruído não abre."), m_semReparo,
          [&] { m_passos.Verifica(m_reconstruido); });
    Etapa(QStringLiteral("Não foi possível contar os registros do banco de dados reconstruído."), m_semReparo,
          [&] {
              for (const auto& [tabela, contagem] : m_passos.Conta(m_reconstruido, {}).value_or(Contagem{}))
                  m_depois[tabela] = std::max<qint64>(contagem.linhas, 0);
          });
    // A name made again is a name lost: only its number was recovered.
    if (const auto nomes = m_depois.find(QStringLiteral("BENEFICIARIOS")); nomes != m_depois.end())
        nomes->second = std::max<qint64>(nomes->second - m_vinculos.nomesRefeitos, 0);
}

QString TReparoBanco::Execucao::Recusa(const QString& desvio) const {
    QString ni = m_esperado.nrPfPj + TNiContribuinte::CalculaDigitosNi(m_esperado.nrPfPj);
    TNiContribuinte::FormataNi(ni);
    return QStringLiteral(
               "O arquivo %1 não pode ser reparado como a declaração %2, ano-calendário %3: %4. O "
               "arquivo não foi alterado. Restaure a última cópia de segurança ou importe os dados "
               "novamente.")
        .arg(QDir::toNativeSeparators(m_arquivo), ni, m_esperado.anRetenca, desvio);
}

// The rebuilt file must hold the declaration the damaged one was, and every
// table it had: else nothing takes the declaration's place.
void TReparoBanco::Execucao::ConfereReconstruido() {
    std::optional<TIdentidadeBanco> identidade;
    Etapa(QStringLiteral("Não foi possível ler o banco de dados reconstruído."), m_semReparo,
          [&] { identidade = m_passos.Identifica(m_reconstruido); });
    std::optional<Contagem> depois;
    if (!m_depois.empty()) {
        depois.emplace();
        for (const auto& [tabela, linhas] : m_depois)
            (*depois)[tabela].linhas = linhas;
    }
    if (identidade) {
        const QString desvio = Desvio(*identidade, depois);
        if (!desvio.isEmpty())
            throw std::runtime_error(
                QStringLiteral("O banco de dados reconstruído não contém a declaração: %1. %2")
                    .arg(desvio.startsWith(QStringLiteral("o arquivo ")) ? desvio.mid(10) : desvio,
                         m_semReparo)
                    .toStdString());
        // The rows were saved, but not the header row the opening needs: it
        // is made again from the catalogue's record of the declaration, or
        // nothing takes the declaration's place.
        if (identidade->cabecalhos == 0) {
            bool refeito = false;
            Etapa(QStringLiteral("Não foi possível refazer o cabeçalho da declaração."), m_semReparo, [&] {
                const auto catalogo = TServicoBancos::EmUso().UnidadeCatalogo(TUnidadeTrabalho::SoLeitura());
                refeito = m_passos.RefazCabecalho(m_reconstruido, m_esperado, *catalogo);
            });
            if (!refeito)
                throw std::runtime_error(
                    QStringLiteral("O banco de dados reconstruído não contém o cabeçalho da declaração, e o "
                                   "catálogo de declarações não tem o registro dela para refazê-lo. %1")
                        .arg(m_semReparo)
                        .toStdString());
            m_cabecalhoRefeito = true;
        }
    }
    if (!m_antes)
        return;
    for (const auto& [tabela, contagem] : *m_antes)
        if (!m_depois.count(tabela))
            throw std::runtime_error(
                QStringLiteral("O banco de dados reconstruído não tem a tabela %1 (%2), que "
                               "o arquivo danificado tinha. %3")
                    .arg(tabela, DescricaoTabela(tabela), m_semReparo)
                    .toStdString());
}

// The lines of what was lost go before the lost columns already told.
void TReparoBanco::Execucao::ContaPerdas() {
    QStringList& perdas = m_reparo.m_perdas;
    if (m_antes) {
        m_reparo.m_perdasPorTabela = CalculaPerdas(*m_antes, m_danos, m_depois);
        // Never "concluída" with fewer rows than were counted less those told lost.
        for (const auto& [tabela, contagem] : *m_antes) {
            const auto perda =
                std::find_if(m_reparo.m_perdasPorTabela.begin(), m_reparo.m_perdasPorTabela.end(),
                             [&t = tabela](const PerdaTabela& p) { return p.tabela == t; });
            const qint64 contados = perda != m_reparo.m_perdasPorTabela.end()
                                        ? perda->antes
                                        : std::max<qint64>(contagem.linhas, 0);
            const qint64 perdidos = perda != m_reparo.m_perdasPorTabela.end()
                                        ? std::max<qint64>(perda->antes - perda->depois, 0)
                                        : 0;
            const auto d = m_depois.find(tabela);
            const qint64 ficam = d == m_depois.end() ? 0 : d->second;
            if (ficam < contados - perdidos)
                throw std::runtime_error(
                    QStringLiteral(
                        "O banco de dados reconstruído tem menos registros em %1 (%2) do que os %3 "
                        "contados no arquivo danificado menos os %4 dados como perdidos. %5")
                        .arg(DescricaoTabela(tabela), numero(ficam), numero(contados), numero(perdidos),
                             m_semReparo)
                        .toStdString());
        }
        QStringList linhas;
        for (const PerdaTabela& p : m_reparo.m_perdasPorTabela)
            linhas << p.Texto();
        perdas = linhas + perdas;
    } else {
        QStringList linhas{QStringLiteral("não foi possível contar os registros do arquivo danificado")};
        for (const auto& [tabela, quantos] : m_vinculos.retirados)
            linhas << QStringLiteral("%1: pelo menos %2 registros perdidos")
                          .arg(DescricaoTabela(tabela), numero(quantos));
        perdas = linhas + perdas;
    }
    // The names made again are told with the names lost, or on their own
    // when the file had lost them before it was counted.
    if (m_vinculos.nomesRefeitos > 0) {
        const QString nomesMantidos =
            QStringLiteral("%1 beneficiário(s) mantido(s) com o número e o nome em branco, com todos os seus "
                           "valores: informe os nomes (a verificação de pendências aponta cada um)")
                .arg(numero(m_vinculos.nomesRefeitos));
        const QString nomes = DescricaoTabela(QStringLiteral("BENEFICIARIOS")) + u':';
        const auto linha = std::find_if(perdas.begin(), perdas.end(),
                                        [&nomes](const QString& l) { return l.startsWith(nomes); });
        if (linha != perdas.end())
            *linha += QStringLiteral("; ") + nomesMantidos;
        else
            perdas << nomes + u' ' + nomesMantidos;
    }
    m_reparo.m_nomesRefeitos = m_vinculos.nomesRefeitos;
}

// The rebuilt file passes the check the opening runs before it takes the
// declaration's place: the repair never delivers a file the program refuses.
void TReparoBanco::Execucao::ConfereComoAbertura() {
    if (m_cabecalhoRefeito)
        m_reparo.m_perdas << QStringLiteral(
            "Dados do declarante: refeitos com o registro da declaração no catálogo de declarações; o nome, "
            "o telefone, o ramal, o fax e o e-mail do responsável pelo preenchimento, que o catálogo não "
            "guarda, ficaram em branco: confira-os na ficha do declarante.");
    Etapa(QStringLiteral("O banco de dados reconstruído não passou pela verificação que a abertura da "
                         "declaração faz."),
          m_semReparo, [&] {
              m_conferido = m_passos.ConfereComoAbertura(m_reconstruido);
              if (m_conferido && !m_conferido->Desvio(m_esperado).isEmpty())
                  throw std::runtime_error(m_conferido->Desvio(m_esperado).toStdString());
          });
}

void TReparoBanco::Execucao::Substitui() {
    // Nothing of the run may still hold the file when another takes its name.
    TServicoBancos::EmUso().FechaBancosDoArquivo(m_arquivo);
    // One rename: at every instant the file is the original or the rebuilt one.
    Etapa(QStringLiteral("Não foi possível substituir o arquivo da declaração pelo reconstruído."),
          QStringLiteral("O arquivo da declaração não foi alterado. Feche outros programas que possam estar "
                         "usando o arquivo e tente novamente."),
          [&] { m_passos.Renomeia(m_reconstruido, m_arquivo); });
    // Validated whole just now: the opening that follows needs no check by the engine.
    if (m_conferido)
        TSelosBanco::SelaComoEsta(m_arquivo, *m_conferido);
}

void TReparoBanco::Execucao::RemoveArquivosDeTrabalho() const {
    for (const QString& p : {m_trabalho, m_backup, m_restaurado, m_contagem, m_novo})
        QFile::remove(p);
}

bool TReparoBanco::Executa(const QString& arquivo, const std::optional<TEsperadoBanco>& esperado) {
    m_causa.clear();
    m_perdas.clear();
    m_perdasPorTabela.clear();
    m_nomesRefeitos = 0;
    const QString dados = folders::dataFolder();
    // Only a declaration's own file of the data folder is ever replaced.
    const bool nomeValido = compressao::TCompressao::NomeMembroAceito(arquivo) &&
                            arquivo.compare(TServicoBancos::NomeCatalogo(), Qt::CaseInsensitive) != 0;
    const QString f = nomeValido ? folders::findCaseInsensitive(dados, arquivo) : QString();
    m_log(QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(QDir(dados).filePath(arquivo)));
    if (f.isEmpty()) {
        m_causa =
            QStringLiteral("O arquivo da declaração não foi encontrado na pasta de dados (%1). Restaure a "
                           "última cópia de segurança ou importe os dados novamente.")
                .arg(arquivo);
        m_log(QStringLiteral("   ... ") + m_causa);
        return false;
    }
    Execucao execucao(*this, f, esperado.value_or(TEsperadoBanco::DoNomeArquivo(QFileInfo(f).fileName())));
    bool feito = false;
    try {
        execucao.PreparaPastaDeTrabalho();
        execucao.CopiaParaTrabalho();
        execucao.ContaOQueOArquivoTinha();
        execucao.ConsertaEValida();
        execucao.Reconstroi();
        execucao.RefazVinculosEConta();
        execucao.ConfereReconstruido();
        execucao.ContaPerdas();
        execucao.ConfereComoAbertura();
        execucao.Substitui();
        feito = true;
        for (const QString& l : std::as_const(m_perdas))
            m_log(QStringLiteral("   ") + l);
        m_log(QStringLiteral("... concluída !"));
    } catch (const std::exception& e) {
        // A service stopped by the sink throws its own error: the stop is the cause.
        m_causa = m_parar() ? QStringLiteral("restauração cancelada !") : QString::fromUtf8(e.what());
        m_log(QStringLiteral("   ... ") + m_causa);
        m_perdas.clear();
        m_perdasPorTabela.clear();
        m_nomesRefeitos = 0;
    }
    execucao.RemoveArquivosDeTrabalho();
    return feito;
}

QString TReparoBanco::TextoPerdas() const {
    if (m_perdas.isEmpty())
        return QString();
    return QStringLiteral(
               "A declaração foi reconstruída, mas parte dos dados estava danificada e não pôde ser "
               "recuperada:\n\n") +
           m_perdas.join(u'\n') +
           QStringLiteral("\n\nConfira a declaração; se faltarem dados, restaure a última cópia de segurança "
                          "ou importe os dados novamente.");
}

} // namespace zorv
