/*
 * Raises the definitions of a declaration file one revision at a time. Aplica first checks the
 * connection and the VERSAO row, then reads the recorded revision and calls sobe for each number
 * above it, stopping at the first that fails. Each step commits the script before the number, so a
 * break between the two leaves the old number and the same script runs again at the next try. The
 * helpers that take a unit of work run inside the caller's transaction and leave the commit to it.
 */
#include "persistence/TAtualizacaoDefinicoes.h"

#include <QFile>

#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"

// The upgrade scripts are resources of a static library: pull them in by hand.
static void carregaRecursoSchemaDefinicoes() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // zorv. The static's initialiser runs on the first call only.
    static const bool feito = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(feito);
}

namespace zorv {

namespace {

// Only a file the version check takes is changed.
constexpr int kAnoVersao = 2013;
constexpr int kVersaoMinima = 100;
const QString kSqlVersao = QStringLiteral("SELECT ANO, VERSAO FROM VERSAO");
// The engine keeps unquoted names in upper case in its system tables, so the literal has to be in
// upper case too.
const QString kSqlTemTabela =
    QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'REVISAO_DEFINICOES'");
// MAX over an empty table still gives one row, holding null; leRevisao tests for that null as well
// as for no row.
const QString kSqlRevisao = QStringLiteral("SELECT MAX(REVISAO) FROM REVISAO_DEFINICOES");
// Files older than the table get it with their first upgrade.
const QString kSqlCriaTabela = QStringLiteral("CREATE TABLE REVISAO_DEFINICOES (REVISAO INTEGER NOT NULL)");
const QString kSqlApaga = QStringLiteral("DELETE FROM REVISAO_DEFINICOES");
const QString kSqlGrava = QStringLiteral("INSERT INTO REVISAO_DEFINICOES (REVISAO) VALUES (:REVISAO)");

bool versaoAceita(fb::Connection& banco) {
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::LeituraConfirmada());
    fb::Query q = trabalho.ConsultaLocal();
    q.setSql(kSqlVersao);
    q.open();
    // The emptiness test comes first so that no field is read without a row. The year must match
    // exactly and the version is a minimum: 2013 with 105 passes, 2013 with 99 and 2012 with 105
    // do not.
    const bool aceita =
        !q.isEmpty() && q.field(0).asInt() == kAnoVersao && q.field(1).asInt() >= kVersaoMinima;
    q.close();
    trabalho.Confirma();
    return aceita;
}

bool temTabela(TUnidadeTrabalho& t) {
    fb::Query q = t.ConsultaLocal();
    q.setSql(kSqlTemTabela);
    q.open();
    const bool tem = !q.isEmpty() && q.field(0).asInt() > 0;
    q.close();
    return tem;
}

int leRevisao(TUnidadeTrabalho& t) {
    // The table is looked for first because the engine refuses to prepare a SELECT on a table that
    // does not exist.
    if (!temTabela(t))
        return 0;
    fb::Query q = t.ConsultaLocal();
    q.setSql(kSqlRevisao);
    q.open();
    const int revisao = q.isEmpty() || q.field(0).isNull() ? 0 : int(q.field(0).asInt());
    q.close();
    return revisao;
}

// Deleting before inserting keeps the table at a single row, whatever it held. Both statements
// belong to the caller's transaction, so the old number is lost only if the new one is committed.
void grava(TUnidadeTrabalho& t, int revisao) {
    fb::Query q = t.ConsultaLocal();
    q.setSql(kSqlApaga);
    q.execute();
    q.setSql(kSqlGrava);
    q.param(QStringLiteral("REVISAO")).setInt(revisao);
    q.execute();
}

// One revision: its script, then the number it reached, each step committed
// only when whole.
bool sobe(fb::Connection& banco, int revisao) {
    const QStringList instrucoes =
        TAtualizacaoDefinicoes::InstrucoesDoScript(TAtualizacaoDefinicoes::Script(revisao));
    if (instrucoes.isEmpty()) {
        qWarning("Atualização das definições: script da revisão %d não encontrado", revisao);
        return false;
    }
    const fb::TransactionOptions opcoes = TUnidadeTrabalho::InstantaneoSemEspera();
    {
        // The inner block ends this unit before the second one starts on the same connection.
        TUnidadeTrabalho trabalho(&banco, opcoes);
        const QList<fb::ScriptFailure> falhas = trabalho.Script(instrucoes, true);
        if (!falhas.isEmpty()) {
            // The statement index counts from 0 and the log from 1: a failure at index 0 is
            // reported as instruction 1.
            qWarning("Atualização das definições para a revisão %d desfeita, instrução %d: %s", revisao,
                     falhas.first().statement + 1, qPrintable(falhas.first().message));
            return false; // the unit rolls back when it goes
        }
        // Asked after the script and in the same unit, because the script may have created the
        // table itself.
        if (!temTabela(trabalho)) {
            fb::Query cria = trabalho.ConsultaLocal();
            cria.setSql(kSqlCriaTabela);
            cria.execute();
        }
        trabalho.Confirma();
    }
    // A new table takes rows once its creation is committed; a script run
    // again without its number recorded does no harm.
    TUnidadeTrabalho trabalho(&banco, opcoes);
    grava(trabalho, revisao);
    trabalho.Confirma();
    return true;
}

} // namespace

QStringList TAtualizacaoDefinicoes::InstrucoesDoScript(const QString& recurso) {
    carregaRecursoSchemaDefinicoes();
    QFile arquivo(recurso);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return fb::splitScript(QString::fromUtf8(arquivo.readAll()));
}

QString TAtualizacaoDefinicoes::Script(int revisao) {
    return QStringLiteral(":/schema/upgrade_definicoes_%1.sql").arg(revisao);
}

int TAtualizacaoDefinicoes::Revisao(fb::Connection& banco) {
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::LeituraConfirmada());
    const int revisao = leRevisao(trabalho);
    trabalho.Confirma();
    return revisao;
}

bool TAtualizacaoDefinicoes::Aplica(fb::Connection& banco) {
    try {
        if (!banco.connected())
            return false;
        // A file of another year, or one the version check refuses, is not ours to change.
        if (!versaoAceita(banco))
            return false;
        // The recorded revision is read once, before the first step. With RevisaoAtual at 1, a
        // file at 0 runs script 1 alone; a file already at 1 runs none and the answer is true.
        for (int revisao = Revisao(banco) + 1; revisao <= RevisaoAtual; ++revisao)
            if (!sobe(banco, revisao))
                return false;
        return true;
    } catch (const std::exception& e) {
        qWarning("Atualização das definições de %s não feita: %s", qPrintable(banco.databaseName()),
                 e.what());
        return false;
    }
}

// Works in the unit that built the file and does not commit it. Without the table nothing is
// recorded, so the file reads as revision 0 and a later Aplica starts from script 1.
void TAtualizacaoDefinicoes::RegistraConstruido(TUnidadeTrabalho& unidade) {
    if (temTabela(unidade))
        grava(unidade, RevisaoAtual);
}

InstrucoesSql TAtualizacaoDefinicoes::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TAtualizacaoDefinicoes.");
    return {{c + QStringLiteral("Versao"), D, kSqlVersao},
            {c + QStringLiteral("TemTabela"), D, kSqlTemTabela},
            {c + QStringLiteral("Revisao"), D, kSqlRevisao},
            {c + QStringLiteral("ApagaRevisao"), D, kSqlApaga},
            {c + QStringLiteral("GravaRevisao"), D, kSqlGrava}};
}

} // namespace zorv
