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

bool TReparoBanco::Executa(const QString& arquivo) {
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
    const QString base = QFileInfo(f).completeBaseName();
    const QDir staging(folders::tempFolder());
    // Names of this run alone: the engine may keep a damaged file of an
    // earlier run in its memory under that file's name.
    static int s_execucao = 0;
    const QString nome =
        QStringLiteral("%1.%2.%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++s_execucao);
    const QString w = staging.filePath(nome + QStringLiteral(".FDB"));
    const QString g = staging.filePath(nome + QStringLiteral(".GBK"));
    const QString r = staging.filePath(nome + QStringLiteral(".FBK"));
    const QString c = staging.filePath(nome + QStringLiteral(".CONTA.FDB"));
    const QString n = staging.filePath(nome + QStringLiteral(".NOVO.FDB"));

    const LinhasServico mostrando = [this](const QString& linha) {
        if (!linha.trimmed().isEmpty())
            m_log(linha);
        uiHooks().pumpEvents();
        return !m_parar();
    };
    // The engine's own report is in its words: kept for the count of errors,
    // never shown as the log's content.
    const auto guardandoEm = [this](QStringList& linhas) -> LinhasServico {
        return [this, &linhas](const QString& linha) {
            linhas << linha;
            uiHooks().pumpEvents();
            return !m_parar();
        };
    };
    const LinhasServico lendo = [this](const QString&) {
        uiHooks().pumpEvents();
        return !m_parar();
    };
    QStringList relatorio;
    const LinhasServico guardando = [&](const QString& linha) {
        relatorio << linha;
        uiHooks().pumpEvents();
        return !m_parar();
    };
    auto verificaParada = [this] {
        if (m_parar())
            throw Parado();
    };
    // The mend and the validation report what they found through an error
    // status on a damaged file: what they could mend stays mended, and the
    // backup below is what decides whether anything can be saved. True when
    // the step met damage; the log says it in the user's words.
    auto tolerante = [&](const QString& etapa, const std::function<void()>& passo) {
        bool danos = false;
        try {
            passo();
        } catch (const FalhaGraveReparo&) {
            throw;
        } catch (const std::exception& e) {
            verificaParada();
            danos = true;
            // Damage is what the step looks for; a cause outside the file is told.
            const QString fora = causaForaDoArquivo(QString::fromUtf8(e.what()));
            m_log(QStringLiteral("   %1 encontrou danos no arquivo.%2")
                      .arg(etapa, fora.isEmpty() ? QString() : u' ' + fora.trimmed()));
        }
        verificaParada();
        return danos;
    };
    // A step's failure: what happened and what to do, then the engine's own
    // words. A step whose process died says all of that itself.
    auto etapa = [&](const QString& falha, const QString& oQueFazer, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const Parado&) {
            throw;
        } catch (const FalhaGraveReparo&) {
            throw;
        } catch (const std::exception& e) {
            verificaParada();
            const QString motor = QString::fromUtf8(e.what());
            throw std::runtime_error(QStringLiteral("%1 %2%3 Causa: %4")
                                         .arg(falha, explicaCausa(motor), oQueFazer, motor)
                                         .toStdString());
        }
        verificaParada();
    };
    const QString tenteDeNovo =
        QStringLiteral("Verifique se há espaço livre e permissão de escrita na pasta %1 e tente novamente.")
            .arg(QDir::toNativeSeparators(staging.path()));
    const QString semReparo = QStringLiteral("O arquivo da declaração não foi alterado. Se o programa não "
                                             "conseguir abrir a declaração, restaure a "
                                             "última cópia de segurança ou importe os dados novamente.");

    bool feito = false;
    try {
        // Only the declaration's own database: the catalogue stays with the main form.
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        TServicoBancos::EmUso().FechaBancosDoArquivo(f);
        QDir().mkpath(staging.path());
        for (const QString& p : {w, g, r, c, n})
            QFile::remove(p);
        // The working copy and the rebuilt file are both about the size the
        // original really takes (its holes are not copied).
        const qint64 alocado = m_passos.TamanhoAlocado(f);
        const qint64 livre = m_passos.EspacoLivre(staging.path());
        if (alocado >= 0 && livre >= 0 && livre < 2 * alocado)
            throw std::runtime_error(
                QStringLiteral(
                    "Não há espaço livre suficiente na pasta %1 para a verificação: são necessários "
                    "%2 e há %3 livres. Libere espaço em disco e tente novamente.")
                    .arg(QDir::toNativeSeparators(staging.path()), duraveis::tamanhoLegivel(2 * alocado),
                         duraveis::tamanhoLegivel(livre))
                    .toStdString());
        const QString semCopia =
            QStringLiteral("Não foi possível copiar o arquivo da declaração para a pasta "
                           "de trabalho.");
        // A cut file is told as such: what is missing no step can bring back.
        const QString corte = m_passos.Corte(f);
        etapa(semCopia, tenteDeNovo, [&] { m_passos.Copia(f, w); });
        // What the file held is read on a copy of its own before anything
        // mends it (counting may write to it): the engine's validation says
        // which tables and indexes are damaged, the rows and the keys of the
        // unique indexes are counted.
        etapa(semCopia, tenteDeNovo, [&] { m_passos.Copia(f, c); });
        try {
            m_passos.Valida(c, guardando);
        } catch (const std::exception&) {
            // Its errors are the damage; what it reported until then counts.
            verificaParada();
        }
        const TDanosValidacao danos = TDanosValidacao::Le(relatorio);
        std::optional<Contagem> antes;
        try {
            // Walking a damaged index can bring the engine down: only the
            // indexes the validation found sound are walked.
            antes = m_passos.Conta(c, danos.IndicesIntegros());
        } catch (const FalhaGraveReparo&) {
            // The engine went down all the same: the rows are counted again
            // without keys, on a fresh copy (the losses are then "at least").
            verificaParada();
            QFile::remove(c);
            etapa(semCopia, tenteDeNovo, [&] { m_passos.Copia(f, c); });
            try {
                antes = m_passos.Conta(c, {});
            } catch (const FalhaGraveReparo&) {
                // The rows before are unknown; the rebuild may still save them.
            }
        }
        QFile::remove(c);
        verificaParada();
        m_log(QStringLiteral("Iniciando Validação"));
        m_log(QStringLiteral("   procurando registros corrompidos ..."));
        QStringList conserto;
        const bool danosConserto =
            tolerante(QStringLiteral("O conserto"), [&] { m_passos.Conserta(w, guardandoEm(conserto)); });
        m_log(QStringLiteral("   validando estrutura de páginas ..."));
        QStringList validacao;
        const bool danosValidacao =
            tolerante(QStringLiteral("A validação"), [&] { m_passos.Valida(w, guardandoEm(validacao)); });
        const int erros = TDanosValidacao::Le(validacao).Erros();
        // The words follow what was found: a cut file, errors counted, a
        // validation that could not go through the file, a mend that found
        // damage the validation no longer sees.
        const QString recuperados = QStringLiteral("os dados que puderem ser lidos serão recuperados");
        if (!corte.isEmpty())
            m_log(
                QStringLiteral("   o arquivo está incompleto (%1): os dados da parte que falta não podem ser "
                               "recuperados; %2")
                    .arg(corte, recuperados));
        else if (erros > 0)
            m_log(QStringLiteral("   a validação encontrou %1 erro(s) nas páginas do arquivo; %2")
                      .arg(erros)
                      .arg(recuperados));
        else if (danosValidacao)
            m_log(QStringLiteral("   a validação não conseguiu ler todo o arquivo; %1").arg(recuperados));
        else if (danosConserto)
            m_log(
                QStringLiteral("   depois do conserto, a validação não encontrou outros erros nas páginas do "
                               "arquivo"));
        else
            m_log(QStringLiteral("   a validação não encontrou erros nas páginas do arquivo"));
        m_log(QStringLiteral("Iniciando Cópia"));
        etapa(QStringLiteral("Não foi possível ler os dados que restam no arquivo danificado."), semReparo,
              [&] { m_passos.Backup(w, g, lendo); });
        QFile::remove(w); // room for the rebuilt file
        m_log(QStringLiteral("Iniciando Restauração"));
        // A restore that stops part way may leave the tables it finished.
        QString falhaRestauracao;
        try {
            m_passos.Restaura(g, r, lendo);
        } catch (const FalhaGraveReparo&) {
            throw; // what a dying engine left is not trusted
        } catch (const std::exception& e) {
            verificaParada();
            falhaRestauracao = QString::fromUtf8(e.what());
        }
        verificaParada();
        QFile::remove(g); // room for a file rebuilt on the template
        if (!QFileInfo::exists(r))
            throw std::runtime_error(
                QStringLiteral("Não foi possível reconstruir o banco de dados da declaração. "
                               "%1%2 Causa: %3")
                    .arg(explicaCausa(falhaRestauracao), semReparo, falhaRestauracao)
                    .toStdString());
        QString modelo;
        etapa(QStringLiteral("Não foi possível abrir o banco modelo do programa."),
              QStringLiteral(
                  "O arquivo da declaração não foi alterado. Reinstale o programa e tente novamente."),
              [&] { modelo = m_passos.Modelo(); });
        EstadoBanco estado;
        QString problema = falhaRestauracao.isEmpty()
                               ? QString()
                               : QStringLiteral("a restauração parou antes do fim, numa parte danificada");
        try {
            estado = m_passos.Confere(r, modelo);
            if (problema.isEmpty())
                problema = estado.Descricao();
        } catch (const std::exception&) {
            verificaParada();
            problema = QStringLiteral("o banco restaurado não pôde ser conferido");
        }
        QString reconstruido = r;
        if (!problema.isEmpty()) {
            // The rows it holds go into a fresh copy of the template, whose
            // keys refuse the rows whose parent row was lost.
            m_log(QStringLiteral("   O banco restaurado ficou incompleto (%1); os dados recuperados serão "
                                 "copiados para um banco novo.")
                      .arg(problema));
            const QString semNovo =
                QStringLiteral("Não foi possível copiar os dados recuperados para um banco de dados novo.");
            etapa(semNovo, tenteDeNovo, [&] { m_passos.Copia(modelo, n); });
            std::map<QString, qint64> recusados;
            etapa(semNovo, semReparo, [&] { recusados = m_passos.Transfere(r, n, mostrando); });
            for (const auto& [tabela, quantos] : recusados)
                m_log(QStringLiteral("   %1: %2 registros descartados (sem o registro a que pertencem ou "
                                     "repetidos)")
                          .arg(DescricaoTabela(tabela), numero(quantos)));
            for (const QString& objeto : std::as_const(estado.faltam))
                if (objeto.startsWith(QStringLiteral("coluna "))) {
                    const QString tabelaColuna = objeto.mid(7);
                    m_perdas << QStringLiteral("%1: a coluna %2 foi perdida; os valores dela não puderam ser "
                                               "recuperados")
                                    .arg(DescricaoTabela(tabelaColuna.section(u'.', 0, 0)),
                                         tabelaColuna.section(u'.', 1));
                }
            QFile::remove(r);
            reconstruido = n;
            EstadoBanco novo;
            etapa(semNovo, semReparo, [&] { novo = m_passos.Confere(n, modelo); });
            if (!novo.Integro())
                throw std::runtime_error(
                    QStringLiteral("O banco de dados reconstruído ficou incompleto (%1). %2")
                        .arg(novo.Descricao(), semReparo)
                        .toStdString());
        }
        // Rows whose parent row was lost would make the declaration refuse to
        // be written: a lost name is made again with the number (the rows
        // that name it keep their amounts, and the verification asks for the
        // name); a row whose parent cannot be made again goes, counted.
        TVinculosRefeitos vinculos;
        etapa(QStringLiteral(
                  "Não foi possível refazer no banco de dados reconstruído as ligações entre os registros."),
              semReparo, [&] { vinculos = m_passos.RefazVinculos(reconstruido); });
        const std::map<QString, qint64>& orfaos = vinculos.retirados;
        for (const auto& [tabela, quantos] : orfaos)
            m_log(QStringLiteral(
                      "   %1: %2 registro(s) retirado(s) porque o registro a que pertenciam foi perdido")
                      .arg(DescricaoTabela(tabela), numero(quantos)));
        const QString nomesMantidos =
            QStringLiteral("%1 beneficiário(s) mantido(s) com o número e o nome em branco, com todos os seus "
                           "valores: informe os nomes (a verificação de pendências aponta cada um)")
                .arg(numero(vinculos.nomesRefeitos));
        etapa(QStringLiteral("O banco de dados reconstruído não abre."), semReparo,
              [&] { m_passos.Verifica(reconstruido); });
        std::map<QString, qint64> depois;
        etapa(QStringLiteral("Não foi possível contar os registros do banco de dados reconstruído."),
              semReparo, [&] {
                  for (const auto& [tabela, contagem] : m_passos.Conta(reconstruido, {}).value_or(Contagem{}))
                      depois[tabela] = std::max<qint64>(contagem.linhas, 0);
              });
        // A name made again is a name lost: only its number was recovered.
        if (const auto nomes = depois.find(QStringLiteral("BENEFICIARIOS")); nomes != depois.end())
            nomes->second = std::max<qint64>(nomes->second - vinculos.nomesRefeitos, 0);
        if (antes) {
            m_perdasPorTabela = CalculaPerdas(*antes, danos, depois);
            QStringList linhas;
            for (const PerdaTabela& p : m_perdasPorTabela)
                linhas << p.Texto();
            m_perdas = linhas + m_perdas;
        } else {
            QStringList linhas{QStringLiteral("não foi possível contar os registros do arquivo danificado")};
            for (const auto& [tabela, quantos] : orfaos)
                linhas << QStringLiteral("%1: pelo menos %2 registros perdidos")
                              .arg(DescricaoTabela(tabela), numero(quantos));
            m_perdas = linhas + m_perdas;
        }
        // The names made again are told with the names lost, or on their own
        // when the file had lost them before it was counted.
        if (vinculos.nomesRefeitos > 0) {
            const QString nomes = DescricaoTabela(QStringLiteral("BENEFICIARIOS")) + u':';
            const auto linha = std::find_if(m_perdas.begin(), m_perdas.end(),
                                            [&nomes](const QString& l) { return l.startsWith(nomes); });
            if (linha != m_perdas.end())
                *linha += QStringLiteral("; ") + nomesMantidos;
            else
                m_perdas << nomes + u' ' + nomesMantidos;
        }
        m_nomesRefeitos = vinculos.nomesRefeitos;
        // Nothing of the run may still hold F when another file takes its name.
        TServicoBancos::EmUso().FechaBancosDoArquivo(f);
        // One rename: at every instant F is the original or the rebuilt file.
        etapa(QStringLiteral("Não foi possível substituir o arquivo da declaração pelo reconstruído."),
              QStringLiteral(
                  "O arquivo da declaração não foi alterado. Feche outros programas que possam estar "
                  "usando o arquivo e tente novamente."),
              [&] { m_passos.Renomeia(reconstruido, f); });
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
    for (const QString& p : {w, g, r, c, n})
        QFile::remove(p);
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
