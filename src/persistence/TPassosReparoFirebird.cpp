#include "persistence/TPassosReparoFirebird.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <QFile>

#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Query.h"
#include "platform/fb/Services.h"
#include "platform/fb/Transaction.h"

namespace zorv {

namespace {

// The check of a rebuilt copy, listed by Instrucoes().
const QString kSqlVersao = QStringLiteral("SELECT ANO FROM VERSAO");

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

void TPassosReparoFirebird::Conserta(const QString& banco, const LinhasServico& linhas) {
    servicos().repair(banco, linhas);
}

void TPassosReparoFirebird::Valida(const QString& banco, const LinhasServico& linhas) {
    servicos().validate(banco, linhas);
}

void TPassosReparoFirebird::Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) {
    servicos().backup(banco, copia, linhas);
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
        q.setSql(kSqlVersao);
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
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) != 0)
        throw std::runtime_error(QStringLiteral("Não foi possível renomear %1: %2")
                                     .arg(de, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
}

InstrucoesSql TPassosReparoFirebird::Instrucoes() {
    return {{QStringLiteral("TPassosReparoFirebird.Verifica"), InstrucaoSql::Banco::Declaracao, kSqlVersao}};
}

} // namespace zorv
