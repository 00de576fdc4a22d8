#include "shell/TReparoBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "persistence/TColecao.h"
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

} // namespace

TReparoBanco::TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar)
    : m_passos(passos), m_log(std::move(log)), m_parar(std::move(parar)) {}

bool TReparoBanco::Executa(const QString& arquivo) {
    m_causa.clear();
    m_perdas.clear();
    const QString dados = folders::dataFolder();
    // Only a declaration's own file of the data folder is ever replaced.
    const bool nomeValido = compressao::TCompressao::NomeMembroAceito(arquivo) &&
                            arquivo.compare(TColecao::NomeCatalogo(), Qt::CaseInsensitive) != 0;
    const QString f = nomeValido ? folders::findCaseInsensitive(dados, arquivo) : QString();
    m_log(QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(QDir(dados).filePath(arquivo)));
    if (f.isEmpty()) {
        m_causa = QStringLiteral("arquivo não encontrado: ") + arquivo;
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

    const LinhasServico mostrando = [this](const QString& linha) {
        m_log(linha);
        uiHooks().pumpEvents();
        return !m_parar();
    };
    const LinhasServico lendo = [this](const QString&) {
        uiHooks().pumpEvents();
        return !m_parar();
    };
    auto verificaParada = [this] {
        if (m_parar())
            throw Parado();
    };
    // The mend and the validation report what they found through an error
    // status on a damaged file: what they could mend stays mended, and the
    // backup below is what decides whether anything can be saved.
    auto tolerante = [&](const QString& etapa, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const FalhaGraveReparo&) {
            throw;
        } catch (const std::exception& e) {
            verificaParada();
            m_log(QStringLiteral("   %1 encontrou danos no arquivo: %2")
                      .arg(etapa, QString::fromUtf8(e.what())));
        }
        verificaParada();
    };
    auto etapa = [&](const QString& falha, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const Parado&) {
            throw;
        } catch (const std::exception& e) {
            verificaParada();
            throw std::runtime_error(
                QStringLiteral("%1. Causa: %2").arg(falha, QString::fromUtf8(e.what())).toStdString());
        }
        verificaParada();
    };

    bool feito = false;
    try {
        // Only the declaration's own database: the catalogue stays with the main form.
        TColecao::FechaBancoDeclaracao();
        TColecao::FechaBancosDoArquivo(f);
        QDir().mkpath(staging.path());
        for (const QString& p : {w, g, r, c})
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
        etapa(QStringLiteral("Não foi possível copiar o arquivo da declaração"),
              [&] { m_passos.Copia(f, w); });
        // Counted on a copy of its own: counting a damaged file may write to
        // it, and the mend and the backup must see the file as it came.
        etapa(QStringLiteral("Não foi possível copiar o arquivo da declaração"),
              [&] { m_passos.Copia(f, c); });
        std::optional<std::map<QString, qint64>> antes;
        try {
            antes = m_passos.Conta(c);
        } catch (const FalhaGraveReparo&) {
            // Counting the damaged file brought the engine down: the rows
            // before are unknown, and the rebuild may still save them.
        }
        QFile::remove(c);
        verificaParada();
        m_log(QStringLiteral("Iniciando Validação"));
        m_log(QStringLiteral("   procurando registros corrompidos ..."));
        tolerante(QStringLiteral("O conserto"), [&] { m_passos.Conserta(w, mostrando); });
        m_log(QStringLiteral("   validando estrutura de páginas ..."));
        tolerante(QStringLiteral("A validação"), [&] { m_passos.Valida(w, mostrando); });
        m_log(QStringLiteral("Iniciando Cópia"));
        etapa(QStringLiteral("Não foi possível copiar os dados que restam no arquivo danificado"),
              [&] { m_passos.Backup(w, g, lendo); });
        QFile::remove(w); // room for the rebuilt file
        m_log(QStringLiteral("Iniciando Restauração"));
        etapa(QStringLiteral("Não foi possível reconstruir o banco de dados da declaração"),
              [&] { m_passos.Restaura(g, r, lendo); });
        etapa(QStringLiteral("O banco de dados reconstruído não abre"), [&] { m_passos.Verifica(r); });
        const auto depois = m_passos.Conta(r).value_or(std::map<QString, qint64>{});
        verificaParada();
        for (const auto& [tabela, n] : antes.value_or(std::map<QString, qint64>{})) {
            const auto d = depois.find(tabela);
            const qint64 restam = d == depois.end() ? 0 : d->second;
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            if (n < 0)
                m_perdas << QStringLiteral(
                                "%1: %2 registros recuperados; não foi possível saber quantos havia antes")
                                .arg(tabela, br.toString(restam));
            else if (restam < n)
                m_perdas << QStringLiteral("%1: %2 de %3 registros perdidos")
                                .arg(tabela, br.toString(n - restam), br.toString(n));
        }
        if (!antes)
            m_perdas << QStringLiteral("não foi possível contar os registros do arquivo danificado");
        // Nothing of the run may still hold F when another file takes its name.
        TColecao::FechaBancosDoArquivo(f);
        // One rename: at every instant F is the original or the rebuilt file.
        etapa(QStringLiteral("Não foi possível substituir o arquivo da declaração"),
              [&] { m_passos.Renomeia(r, f); });
        feito = true;
        for (const QString& l : std::as_const(m_perdas))
            m_log(QStringLiteral("   ") + l);
        m_log(QStringLiteral("... concluída !"));
    } catch (const std::exception& e) {
        // A service stopped by the sink throws its own error: the stop is the cause.
        m_causa = m_parar() ? QStringLiteral("restauração cancelada !") : QString::fromUtf8(e.what());
        m_log(QStringLiteral("   ... ") + m_causa);
    }
    for (const QString& p : {w, g, r, c})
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
