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
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// The check of a rebuilt copy, listed by Instrucoes().
const QString kSqlVersao = QStringLiteral("SELECT ANO FROM VERSAO");

// Raised by the line sink's caller when the user stopped the repair.
struct Parado : std::runtime_error {
    Parado() : std::runtime_error("restauração cancelada !") {}
};

fb::Services servicos() {
    const fb::Credentials& c = fb::databaseCredentials();
    return fb::Services(c.userName, c.password);
}

} // namespace

void TPassosReparoFirebird::Copia(const QString& de, const QString& para) {
    QFile::remove(para);
    QFile origem(de);
    if (!origem.copy(para))
        throw std::runtime_error(
            QStringLiteral("Não foi possível copiar %1: %2").arg(de, origem.errorString()).toStdString());
}

void TPassosReparoFirebird::Conserta(const QString& banco, const fb::LineSink& linhas) {
    servicos().repair(banco, linhas);
}

void TPassosReparoFirebird::Valida(const QString& banco, const fb::LineSink& linhas) {
    servicos().validate(banco, linhas);
}

void TPassosReparoFirebird::Backup(const QString& banco, const QString& copia, const fb::LineSink& linhas) {
    servicos().backup(banco, copia, linhas);
}

void TPassosReparoFirebird::Restaura(const QString& copia, const QString& banco, const fb::LineSink& linhas) {
    servicos().restore(copia, banco, true, 500, linhas);
}

void TPassosReparoFirebird::Verifica(const QString& banco) {
    fb::Connection c;
    c.setDatabaseName(banco);
    c.connect();
    fb::Transaction t(&c, {QStringLiteral("read"), QStringLiteral("read_committed"),
                           QStringLiteral("rec_version"), QStringLiteral("nowait")});
    t.start();
    fb::Query q(&t);
    q.setSql(kSqlVersao);
    q.open();
    const bool ok = !q.eof() && q.field(QStringLiteral("ANO")).asInt() == 2013;
    q.close();
    t.commit();
    c.disconnect();
    if (!ok)
        throw std::runtime_error("o banco reconstruído não é desta versão do programa");
}

void TPassosReparoFirebird::Renomeia(const QString& de, const QString& para) {
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) != 0)
        throw std::runtime_error(QStringLiteral("Não foi possível renomear %1: %2")
                                     .arg(de, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
}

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

    const fb::LineSink mostrando = [this](const QString& linha) {
        m_log(linha);
        uiHooks().pumpEvents();
        return !m_parar();
    };
    const fb::LineSink lendo = [this](const QString&) {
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

InstrucoesSql TPassosReparoFirebird::Instrucoes() {
    return {{QStringLiteral("TPassosReparoFirebird.Verifica"), InstrucaoSql::Banco::Declaracao, kSqlVersao}};
}

} // namespace zorv
