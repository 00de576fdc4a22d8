#include "persistence/TPassosReparoFirebird.h"

#include <cmath>
#include <stdexcept>

#include <QFile>
#include <QStringList>

#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Services.h"
#include "platform/fb/Transaction.h"
#include "platform/files/ArquivosDuraveis.h"

namespace zorv {

namespace {

// The check of a rebuilt copy, listed by Instrucoes().
const QString kSqlVersaoReparo = QStringLiteral("SELECT ANO FROM VERSAO");
const QString kSqlTabelas =
    QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
const QString kSqlIndiceUnico = QStringLiteral(
    "SELECT FIRST 1 TRIM(RDB$INDEX_NAME) AS NOME FROM RDB$INDICES WHERE RDB$RELATION_NAME = :TABELA "
    "AND RDB$UNIQUE_FLAG = 1 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 ORDER BY RDB$INDEX_NAME");
const QString kSqlSeletividade =
    QStringLiteral("SELECT RDB$STATISTICS AS S FROM RDB$INDICES WHERE RDB$INDEX_NAME = :INDICE");

// One statement on its own attachment: a damaged page makes the engine refuse
// every later call of the attachment that met it.
template <typename Trabalho> bool emConexaoPropria(const QString& banco, Trabalho trabalho) {
    fb::Connection c;
    try {
        c.setDatabaseName(banco);
        c.connect();
        {
            fb::Transaction t(&c, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                   QStringLiteral("nowait")});
            t.start();
            trabalho(t);
            t.commit();
        }
        c.disconnect();
        return true;
    } catch (const std::exception&) {
        try {
            c.disconnect();
        } catch (const std::exception&) {
        }
        return false;
    }
}

QString entreAspas(const QString& nome) {
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

fb::Services servicos() {
    const fb::Credentials& c = fb::databaseCredentials();
    return fb::Services(c.userName, c.password);
}

} // namespace

qint64 IPassosReparo::TamanhoAlocado(const QString& arquivo) {
    return duraveis::tamanhoAlocado(arquivo);
}

qint64 IPassosReparo::EspacoLivre(const QString& pasta) {
    return duraveis::espacoLivre(pasta);
}

std::optional<std::map<QString, qint64>> IPassosReparo::Conta(const QString&) {
    return std::map<QString, qint64>{};
}

void TPassosReparoFirebird::Copia(const QString& de, const QString& para) {
    QFile::remove(para);
    QString causa;
    if (!duraveis::copia(de, para, causa))
        throw std::runtime_error(causa.toStdString());
}

void TPassosReparoFirebird::Conserta(const QString& banco, const LinhasServico& linhas) {
    servicos().repair(banco, linhas);
}

void TPassosReparoFirebird::Valida(const QString& banco, const LinhasServico& linhas) {
    servicos().validate(banco, linhas);
}

void TPassosReparoFirebird::Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) {
    servicos().backup(banco, copia, linhas, true);
}

void TPassosReparoFirebird::Restaura(const QString& copia, const QString& banco,
                                     const LinhasServico& linhas) {
    servicos().restore(copia, banco, true, 500, linhas);
}

void TPassosReparoFirebird::Verifica(const QString& banco) {
    fb::Connection c;
    c.setDatabaseName(banco);
    c.connect();
    bool ok = false;
    {
        TUnidadeTrabalho trabalho(&c, TUnidadeTrabalho::SoLeitura());
        trabalho.Inicia();
        fb::Query q(&trabalho.Transacao());
        q.setSql(kSqlVersaoReparo);
        q.open();
        ok = !q.eof() && q.field(QStringLiteral("ANO")).asInt() == 2013;
        q.close();
        trabalho.Confirma();
    }
    c.disconnect();
    if (!ok)
        throw std::runtime_error("o banco reconstruído não é desta versão do programa");
}

void TPassosReparoFirebird::Renomeia(const QString& de, const QString& para) {
    QString causa;
    if (!duraveis::substitui(de, para, causa))
        throw std::runtime_error(causa.toStdString());
}

std::optional<std::map<QString, qint64>> TPassosReparoFirebird::Conta(const QString& banco) {
    std::map<QString, qint64> contagem;
    QStringList tabelas;
    if (!emConexaoPropria(banco, [&](fb::Transaction& t) {
            fb::Query q(&t);
            q.setSql(kSqlTabelas);
            for (q.open(); !q.eof(); q.next())
                tabelas << q.field(QStringLiteral("NOME")).asTrimmed();
        }))
        return std::nullopt;
    // Every table on one attachment while the pages read well (an attachment
    // per table made counting the slowest step); from the first that fails,
    // each on its own.
    qsizetype contadas = 0;
    emConexaoPropria(banco, [&](fb::Transaction& t) {
        for (; contadas < tabelas.size(); ++contadas) {
            fb::Query q(&t);
            q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + entreAspas(tabelas[contadas]));
            q.open();
            contagem[tabelas[contadas]] = q.field(QStringLiteral("N")).asInt();
        }
    });
    for (const QString& tabela : tabelas.mid(contadas)) {
        qint64 linhas = -1;
        if (emConexaoPropria(banco, [&](fb::Transaction& t) {
                fb::Query q(&t);
                q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + entreAspas(tabela));
                q.open();
                linhas = q.field(QStringLiteral("N")).asInt();
            })) {
            contagem[tabela] = linhas;
            continue;
        }
        // The rows cannot be read: a unique index, walked without the rows,
        // still tells how many keys the table had.
        QString indice;
        emConexaoPropria(banco, [&](fb::Transaction& t) {
            fb::Query q(&t);
            q.setSql(kSqlIndiceUnico);
            q.param(QStringLiteral("TABELA")).setString(tabela);
            q.open();
            if (!q.eof())
                indice = q.field(QStringLiteral("NOME")).asTrimmed();
        });
        double seletividade = 0;
        if (!indice.isEmpty())
            emConexaoPropria(banco, [&](fb::Transaction& t) {
                fb::Query s(&t);
                s.setSql(QStringLiteral("SET STATISTICS INDEX ") + entreAspas(indice));
                s.execute();
                t.commitRetaining();
                fb::Query q(&t);
                q.setSql(kSqlSeletividade);
                q.param(QStringLiteral("INDICE")).setString(indice);
                q.open();
                if (!q.eof() && !q.field(QStringLiteral("S")).isNull())
                    seletividade = q.field(QStringLiteral("S")).asDouble();
            });
        contagem[tabela] = seletividade > 0 ? qint64(std::llround(1.0 / seletividade)) : -1;
    }
    return contagem;
}

InstrucoesSql TPassosReparoFirebird::Instrucoes() {
    const auto d = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TPassosReparoFirebird.Verifica"), d, kSqlVersaoReparo},
            {QStringLiteral("TPassosReparoFirebird.Conta tabelas"), d, kSqlTabelas},
            {QStringLiteral("TPassosReparoFirebird.Conta indice"), d, kSqlIndiceUnico},
            {QStringLiteral("TPassosReparoFirebird.Conta seletividade"), d, kSqlSeletividade}};
}

} // namespace zorv
