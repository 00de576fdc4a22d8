#include "shell/TReparoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "persistence/TColecao.h"
#include "platform/compressao/TCompressao.h"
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
    const QString w = staging.filePath(QFileInfo(f).fileName());
    const QString g = staging.filePath(base + QStringLiteral(".GBK"));
    const QString r = staging.filePath(base + QStringLiteral(".FBK"));
    const QString aparte = f + QStringLiteral(".old");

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

    bool feito = false;
    try {
        // Only the declaration's own database: the catalogue stays with the main form.
        TColecao::FechaBancoDeclaracao();
        TColecao::FechaBancosDoArquivo(f);
        for (const QString& p : {w, g, r})
            QFile::remove(p);
        m_passos.Copia(f, w);
        m_log(QStringLiteral("Iniciando Validação"));
        m_log(QStringLiteral("   procurando registros corrompidos ..."));
        m_passos.Conserta(w, mostrando);
        verificaParada();
        m_log(QStringLiteral("   validando estrutura de páginas ..."));
        m_passos.Valida(w, mostrando);
        verificaParada();
        m_log(QStringLiteral("Iniciando Cópia"));
        m_passos.Backup(w, g, lendo);
        verificaParada();
        m_log(QStringLiteral("Iniciando Restauração"));
        m_passos.Restaura(g, r, lendo);
        verificaParada();
        m_passos.Verifica(r);
        // Nothing of the run may still hold F when another file takes its name.
        TColecao::FechaBancosDoArquivo(f);
        // F goes aside first, so a failed move puts it back untouched.
        m_passos.Renomeia(f, aparte);
        try {
            m_passos.Renomeia(r, f);
        } catch (...) {
            m_passos.Renomeia(aparte, f);
            throw;
        }
        QFile::remove(aparte);
        feito = true;
        m_log(QStringLiteral("... concluída !"));
    } catch (const std::exception& e) {
        // A service stopped by the sink throws its own error: the stop is the cause.
        m_causa = m_parar() ? QStringLiteral("restauração cancelada !") : QString::fromUtf8(e.what());
        m_log(QStringLiteral("   ... ") + m_causa);
    }
    for (const QString& p : {w, g, r})
        QFile::remove(p);
    return feito;
}

} // namespace zorv
