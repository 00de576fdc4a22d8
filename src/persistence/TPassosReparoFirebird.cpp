/*
 * Carries out the single steps of repairing a Firebird declaration file and works out what was
 * lost. Repair, validation, backup and restore go through fb::Services, while counting, copying
 * rows and mending links open attachments of their own. Conta gives the rows and unique keys of
 * each table, TDanosValidacao::Le turns the validation report into damage per table, and
 * CalculaPerdas weighs both against the rows that remain. The steps hand on paths and results and
 * keep no state here between calls, so the caller sets their order. The IPassosReparo bodies are
 * defaults for implementations that leave a step out.
 */
#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TConexoesBanco.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "persistence/TExameArquivoBanco.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Services.h"
#include "platform/files/ArquivosDuraveis.h"

namespace zorv {

namespace {

// The fixed statements, listed by Instrucoes().
const QString kSqlVersaoReparo = QStringLiteral("SELECT ANO FROM VERSAO");
// A relation without RDB$VIEW_BLR is a real table, so views, which hold no rows of their own, stay
// out of the counts and the copy.
const QString kSqlTabelas =
    QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
// Inactive indexes are left out because their pages are not kept up and give no count to compare
// with the rows. The table comes first and the index second, as `pares` reads them by position.
const QString kSqlIndicesUnicos = QStringLiteral(
    "SELECT TRIM(RDB$RELATION_NAME) AS TABELA, TRIM(RDB$INDEX_NAME) AS INDICE FROM RDB$INDICES "
    "WHERE RDB$UNIQUE_FLAG = 1 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "ORDER BY 1, 2");
const QString kSqlSeletividade =
    QStringLiteral("SELECT RDB$STATISTICS AS S FROM RDB$INDICES WHERE RDB$INDEX_NAME = :INDICE");
// Firebird reports mode 0 for a database that is online; other values are degrees of shutdown.
const QString kSqlModo = QStringLiteral("SELECT MON$SHUTDOWN_MODE AS MODO FROM MON$DATABASE");
const QString kSqlInativos = QStringLiteral(
    "SELECT TRIM(RDB$INDEX_NAME) AS NOME FROM RDB$INDICES "
    "WHERE COALESCE(RDB$INDEX_INACTIVE, 0) <> 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
// What the program needs of a declaration file, each object as "kind NAME"
// (a column as "coluna TABLE.COLUMN", of tables only).
const QString kSqlObjetos = QStringLiteral(
    "SELECT IIF(RDB$VIEW_BLR IS NULL, 'tabela ', 'visão ') || TRIM(RDB$RELATION_NAME) AS OBJETO "
    "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL SELECT 'coluna ' || TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
    "UNION ALL SELECT 'procedure ' || TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL SELECT 'gatilho ' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL SELECT 'índice ' || TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL SELECT 'sequência ' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "UNION ALL SELECT 'restrição ' || TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
    "WHERE RDB$CONSTRAINT_NAME NOT STARTING WITH 'INTEG_'");
// CALCULO is filled for a computed column, which no INSERT may write; Transfere leaves those out.
// TABELA and COLUNA must stay the first two fields, since they are read by position.
const QString kSqlColunas =
    QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) AS TABELA, TRIM(RF.RDB$FIELD_NAME) AS COLUNA, "
                   "F.RDB$COMPUTED_BLR AS CALCULO FROM RDB$RELATION_FIELDS RF "
                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                   "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                   "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
// A composite key gives one row per column, so `valoresDe` on the result returns the whole key in
// its segment order.
const QString kSqlChavesPrimarias = QStringLiteral(
    "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(S.RDB$FIELD_NAME) AS COLUNA "
    "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION");
// Goes from the foreign key through RDB$REF_CONSTRAINTS to the unique or primary key it points at.
// The child comes first because `pares` makes the first field the map's key, and paisPrimeiro asks
// for the parents of a child.
const QString kSqlDependencias =
    QStringLiteral("SELECT TRIM(F.RDB$RELATION_NAME) AS FILHA, TRIM(P.RDB$RELATION_NAME) AS MAE "
                   "FROM RDB$RELATION_CONSTRAINTS F "
                   "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = F.RDB$CONSTRAINT_NAME "
                   "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                   "WHERE F.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
const QString kSqlSequencias = QStringLiteral(
    "SELECT TRIM(RDB$GENERATOR_NAME) AS NOME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "ORDER BY 1");

// A quote inside the name is doubled, so A"B becomes "A""B". Quoting also keeps the case and any
// odd characters of names read from the system tables, which Firebird would otherwise fold to
// upper case or refuse.
QString entreAspas(const QString& nome) {
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString lista(const QStringList& nomes) {
    QStringList l;
    for (const QString& n : nomes)
        l << entreAspas(n);
    return l.join(QStringLiteral(", "));
}

void conecta(fb::Connection& c, const QString& banco) {
    const fb::Credentials& credenciais = fb::databaseCredentials();
    c.setDatabaseName(banco);
    c.setCredentials(credenciais.userName, credenciais.password);
    c.connect();
}

// The header row's columns the catalogue keeps for each declaration: all
// but the responsible's name and contacts and the kind of source (IN_TIPO).
const QStringList kColunasCabecalhoCatalogo = {
    QStringLiteral("IN_PF_PJ"),     QStringLiteral("NR_PF_PJ"),          QStringLiteral("AN_RETENCA"),
    QStringLiteral("NM_NM_EMPR"),   QStringLiteral("IN_NATUREZADECLAR"), QStringLiteral("IN_ADM_FC"),
    QStringLiteral("IN_ADVOGADO"),  QStringLiteral("IN_PLANOSAUDE"),     QStringLiteral("IN_SERVICONOTARIAL"),
    QStringLiteral("IN_COPA"),      QStringLiteral("IN_REMESSA"),        QStringLiteral("IN_LUCDIV"),
    QStringLiteral("IN_PAGTITMIC"), QStringLiteral("IN_OSTENSIVO"),      QStringLiteral("SCP"),
    QStringLiteral("IN_RETIFIC"),   QStringLiteral("IN_ENCERRA"),        QStringLiteral("IN_GERACAO"),
    QStringLiteral("NR_DISQUETES"), QStringLiteral("NR_ESTABES"),        QStringLiteral("NR_EST_RESP"),
    QStringLiteral("RESP_NO_CNPJ"), QStringLiteral("RESP_PF"),           QStringLiteral("DATA_GERA"),
    QStringLiteral("DATA_EVENTO"),  QStringLiteral("TIPO_EVENTO"),       QStringLiteral("NR_RECIBO"),
    QStringLiteral("ARQUIVO"),      QStringLiteral("IN_STATUS")};

// RefazCabecalho reads the result by index, so the select list must come from the same constant,
// in the same order, as the list it writes.
QString sqlCabecalhoNoCatalogo() {
    return QStringLiteral("SELECT %1 FROM ZORVS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ AND "
                          "AN_RETENCA = :AN_RETENCA")
        .arg(kColunasCabecalhoCatalogo.join(QStringLiteral(", ")));
}

// The join on ", :" puts a colon before each name but the first, whose colon is in the template:
// columns A and B give "(ZORV_DK, A, B) VALUES (1, :A, :B)". The row's ZORV_DK is fixed at 1.
QString sqlRefazCabecalho() {
    return QStringLiteral("INSERT INTO ZORVS (ZORV_DK, %1) VALUES (1, :%2)")
        .arg(kColunasCabecalhoCatalogo.join(QStringLiteral(", ")),
             kColunasCabecalhoCatalogo.join(QStringLiteral(", :")));
}

// The steps' own connections, made by them (the connection maker's friend).
using NovaConexao = std::function<std::unique_ptr<fb::Connection>()>;

// One piece of work on its own attachment: a damaged page makes the engine
// refuse every later call of the attachment that met it.
template <typename Trabalho>
bool emConexaoPropria(const NovaConexao& nova, const QString& banco, Trabalho trabalho) {
    // False means that connecting, the work or the commit failed. What `trabalho` had already put
    // into captured variables stays there, and contaCada depends on that to know how far it got.
    const std::unique_ptr<fb::Connection> conexao = nova();
    fb::Connection& c = *conexao;
    try {
        conecta(c, banco);
        {
            // The unit lives in a block of its own so that it ends before the disconnect that
            // follows.
            TUnidadeTrabalho t(&c, TUnidadeTrabalho::LeituraConfirmada());
            t.Inicia();
            trabalho(t);
            t.Confirma();
        }
        c.disconnect();
        return true;
    } catch (const std::exception&) {
        c.disconnect();
        return false;
    }
}

// The rows of a query's first column (trimmed), or of its first two.
QStringList coluna(TUnidadeTrabalho& t, const QString& sql) {
    QStringList r;
    const auto q = t.Consulta(sql);
    for (q->open(); !q->eof(); q->next())
        r << q->field(0).asTrimmed();
    return r;
}

// A multimap keeps equal keys in the order they were added, so the columns of a table come back
// from `valoresDe` in the order the query gave them. A std::map would keep one column per table.
std::multimap<QString, QString> pares(TUnidadeTrabalho& t, const QString& sql) {
    std::multimap<QString, QString> r;
    const auto q = t.Consulta(sql);
    for (q->open(); !q->eof(); q->next())
        r.emplace(q->field(0).asTrimmed(), q->field(1).asTrimmed());
    return r;
}

// A key that is not in the map gives an empty list, which callers take as no columns, no key or no
// parent.
QStringList valoresDe(const std::multimap<QString, QString>& m, const QString& chave) {
    QStringList r;
    const auto [de, ate] = m.equal_range(chave);
    for (auto i = de; i != ate; ++i)
        r << i->second;
    return r;
}

// Keys an index holds, from the statistics the engine computes by walking
// its pages (1 / selectivity); -1 when it cannot be walked.
qint64 chavesDoIndice(TUnidadeTrabalho& t, const QString& indice) {
    // The engine recomputes the figure for this statement, so the count reflects the pages as they
    // are now and not a value stored long ago.
    fb::Query s = t.ConsultaLocal();
    s.setSql(QStringLiteral("SET STATISTICS INDEX ") + entreAspas(indice));
    s.execute();
    // Firebird finishes such a definition statement at commit, so the new figure is there to read
    // after this. The retaining commit leaves the unit open for the next query.
    t.ConfirmaRetendo();
    fb::Query q = t.ConsultaLocal();
    q.setSql(kSqlSeletividade);
    q.param(QStringLiteral("INDICE")).setString(indice);
    q.open();
    if (q.eof() || q.field(QStringLiteral("S")).isNull())
        return -1;
    const double seletividade = q.field(QStringLiteral("S")).asDouble();
    // Selectivity is one divided by the number of distinct keys: 0.004 gives 1 / 0.004 = 250 keys.
    // Rounding matters because the stored fraction is inexact. Zero stands for an empty index and
    // must not reach the division.
    return seletividade > 0 ? qint64(std::llround(1.0 / seletividade)) : 0;
}

// COUNT(*) visits the whole table, so an unreadable page raises an error here instead of giving a
// short count. In Conta that error becomes -1 through contaCada; in RefazVinculos it leaves the
// step.
qint64 linhasDaTabela(TUnidadeTrabalho& t, const QString& tabela) {
    fb::Query q = t.ConsultaLocal();
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + entreAspas(tabela));
    q.open();
    return q.field(QStringLiteral("N")).asInt();
}

// Runs `conta` for each item on one attachment while the pages read well;
// from the first that fails, each on an attachment of its own (-1 when that
// fails too).
template <typename Item, typename Conta, typename Guarda>
void contaCada(const NovaConexao& nova, const QString& banco, const QList<Item>& itens, Conta conta,
               Guarda guarda) {
    // Moves on after `guarda` has taken a result, so it is the index of the first item without
    // one. With five tables and the third unreadable, the shared attachment stores two and stops
    // at 2; the second loop then gives the third -1 and counts the fourth and fifth on fresh
    // attachments.
    qsizetype feitos = 0;
    emConexaoPropria(nova, banco, [&](TUnidadeTrabalho& t) {
        for (; feitos < itens.size(); ++feitos)
            guarda(itens[feitos], conta(t, itens[feitos]));
    });
    for (const Item& item : itens.mid(feitos)) {
        // Stays -1 when the attachment fails before `conta` returns, so a failed item is still
        // recorded, as unknown and not as 0.
        qint64 n = -1;
        emConexaoPropria(nova, banco, [&](TUnidadeTrabalho& t) { n = conta(t, item); });
        guarda(item, n);
    }
}

fb::Services servicos() {
    const fb::Credentials& c = fb::databaseCredentials();
    return fb::Services(c.userName, c.password);
}

// Tables in an order where every parent comes before its children.
QStringList paisPrimeiro(const QStringList& tabelas, const std::multimap<QString, QString>& maes) {
    // Depth first: a table is appended once its parents have been. If C refers to B and B to A,
    // starting at C still gives A, B, C. Without this order the copy would offer child rows before
    // the parents their foreign keys need.
    QStringList ordem;
    std::set<QString> feitas;
    std::set<QString> emCurso;
    std::function<void(const QString&)> visita = [&](const QString& t) {
        // `emCurso` stops a cycle of references from recursing for ever; inside a cycle one table
        // necessarily comes before one of its parents.
        if (feitas.contains(t) || emCurso.contains(t))
            return;
        emCurso.insert(t);
        // A table that refers to itself needs no visit of its own, and a parent outside `tabelas`
        // will not be copied, so neither affects the order.
        for (const QString& mae : valoresDe(maes, t))
            if (mae != t && tabelas.contains(mae))
                visita(mae);
        emCurso.erase(t);
        feitas.insert(t);
        ordem << t;
    };
    for (const QString& t : tabelas)
        visita(t);
    return ordem;
}

} // namespace

// Empty text means that the file is online, has no inactive index and lacks nothing of the
// template. Otherwise the parts that apply are joined with semicolons.
QString EstadoBanco::Descricao() const {
    // What it means for the declaration; the objects' own names say nothing to the user.
    QStringList partes;
    if (!online)
        partes << QStringLiteral("ficou fechado para manutenção");
    if (!inativos.isEmpty())
        partes << QStringLiteral(
                      "%1 índice(s) não puderam ser refeitos, porque há registros sem o registro a "
                      "que pertencem ou repetidos")
                      .arg(inativos.size());
    if (!faltam.isEmpty())
        partes << QStringLiteral("%1 definição(ões) do banco modelo (tabelas, colunas ou procedimentos) "
                                 "faltam nele")
                      .arg(faltam.size());
    return partes.join(QStringLiteral("; "));
}

// The defaults from here on give the answer that claims least: no cut, no identity, no header
// made. An implementation overrides the steps it really performs.
QString IPassosReparo::Corte(const QString&) {
    return {};
}

std::optional<TIdentidadeBanco> IPassosReparo::Identifica(const QString&) {
    return std::nullopt;
}

std::optional<TIdentidadeBanco> IPassosReparo::ConfereComoAbertura(const QString&) {
    return std::nullopt;
}

bool IPassosReparo::RefazCabecalho(const QString&, const TEsperadoBanco&, TUnidadeTrabalho&) {
    return false;
}

// Shares the full examination, so a file that does not pass shows up as an exception and not as an
// empty optional.
std::optional<TIdentidadeBanco> TPassosReparoFirebird::ConfereComoAbertura(const QString& banco) {
    return Examina(banco);
}

bool TPassosReparoFirebird::RefazCabecalho(const QString& banco, const TEsperadoBanco& esperado,
                                           TUnidadeTrabalho& catalogo) {
    // The catalogue's record of the declaration: the columns both tables have.
    QVariantList valores;
    {
        // The values are copied to memory and the catalogue's query ends with this block, before
        // the declaration file is opened. Without a catalogue record the step answers false and
        // leaves that file alone.
        auto q = catalogo.Consulta(sqlCabecalhoNoCatalogo());
        q->param(QStringLiteral("IN_PF_PJ")).setString(esperado.inPfPj);
        q->param(QStringLiteral("NR_PF_PJ")).setString(esperado.nrPfPj);
        q->param(QStringLiteral("AN_RETENCA")).setString(esperado.anRetenca);
        q->open();
        if (q->eof())
            return false;
        for (qsizetype i = 0; i < kColunasCabecalhoCatalogo.size(); ++i)
            valores << q->field(int(i)).asVariant();
    }
    fb::Connection c = TConexoesBanco::Propria();
    conecta(c, banco);
    {
        TUnidadeTrabalho t(&c, TUnidadeTrabalho::Instantaneo());
        // A plain INSERT adds a row and updates none, so this step is for a file whose header row
        // is gone. An error leaves by exception before Confirma.
        auto q = t.Consulta(sqlRefazCabecalho());
        for (qsizetype i = 0; i < kColunasCabecalhoCatalogo.size(); ++i)
            q->param(kColunasCabecalhoCatalogo[i]).setVariant(valores[i]);
        q->execute();
        t.Confirma();
    }
    c.disconnect();
    return true;
}

// Reads the identity with no validation first, which makes it the light counterpart of Examina; a
// file that cannot be attached throws.
std::optional<TIdentidadeBanco> TPassosReparoFirebird::Identifica(const QString& banco) {
    fb::Connection c = TConexoesBanco::Propria();
    conecta(c, banco);
    const TIdentidadeBanco id = TIdentidadeBanco::Le(c);
    c.disconnect();
    return id;
}

namespace {

// Parameter type 0 is an input, and provaDefinicoes needs one marker for each. Procedures inside
// packages are left out because their bare name does not call them.
const QString kSqlProvaProcedimentos = QStringLiteral(
    "SELECT TRIM(P.RDB$PROCEDURE_NAME), (SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS A WHERE "
    "A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME AND A.RDB$PARAMETER_TYPE = 0) FROM RDB$PROCEDURES P WHERE "
    "COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PACKAGE_NAME IS NULL");
const QString kSqlProvaRelacoes = QStringLiteral(
    "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");

// What a whole validation does not read: the compiled definitions (the
// procedures' and views' code, the tables' formats, the indexes they name).
// Each is made ready as a statement that uses it would make it, and each
// table gives its first row; a damaged one fails here, on the copy, and not
// once the program writes to the file.
void provaDefinicoes(fb::Connection& c) {
    TUnidadeTrabalho trabalho(&c, TUnidadeTrabalho::SoLeitura());
    std::vector<std::pair<QString, qint64>> procedimentos;
    {
        // The block ends the query once the names are in memory, so no cursor on the system tables
        // is open while the definitions are tried.
        const auto q = trabalho.Consulta(kSqlProvaProcedimentos);
        for (q->open(); !q->eof(); q->next())
            procedimentos.emplace_back(q->field(0).asTrimmed(), q->field(1).asInt());
    }
    QStringList relacoes;
    {
        const auto q = trabalho.Consulta(kSqlProvaRelacoes);
        for (q->open(); !q->eof(); q->next())
            relacoes << q->field(0).asTrimmed();
    }
    for (const auto& [nome, entradas] : procedimentos) {
        // Two inputs give EXECUTE PROCEDURE "X"(?,?), and none gives the name with no parentheses.
        QStringList marcas;
        for (qint64 i = 0; i < entradas; ++i)
            marcas << QStringLiteral("?");
        const auto q = trabalho.Consulta(
            QStringLiteral("EXECUTE PROCEDURE %1%2")
                .arg(entreAspas(nome), marcas.isEmpty() ? QString() : u'(' + marcas.join(u',') + u')'));
        // Preparing makes the engine load and compile the procedure; running it could change data,
        // so it is not executed.
        q->prepare();
    }
    for (const QString& nome : std::as_const(relacoes)) {
        // The list has no view filter, unlike kSqlTabelas, so a view's definition is tried here as
        // well. An empty table passes: opening the query is the test, not the row.
        const auto q = trabalho.Consulta(QStringLiteral("SELECT FIRST 1 * FROM %1").arg(entreAspas(nome)));
        q->open();
        q->close();
    }
    trabalho.Confirma();
}

} // namespace

TIdentidadeBanco TPassosReparoFirebird::Examina(const QString& banco) {
    // The validation runs before this step attaches, so its own connection does not stand in the
    // way of a service that wants the file to itself.
    servicos().validateOffline(banco);
    fb::Connection c = TConexoesBanco::Propria();
    conecta(c, banco);
    const TIdentidadeBanco id = TIdentidadeBanco::Le(c);
    // An exception here keeps the identity from being returned, so a caller that gets one knows
    // that the definitions could be loaded too.
    provaDefinicoes(c);
    c.disconnect();
    return id;
}

// Empty text means not cut, the same answer the default gives, so the caller can test the text
// alone.
QString TPassosReparoFirebird::Corte(const QString& arquivo) {
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(arquivo);
    return exame.Cortado() ? exame.Motivo() : QString();
}

qint64 IPassosReparo::TamanhoAlocado(const QString& arquivo) {
    return duraveis::tamanhoAlocado(arquivo);
}

qint64 IPassosReparo::EspacoLivre(const QString& pasta) {
    return duraveis::espacoLivre(pasta);
}

// An empty count and not nullopt, which the Firebird step uses for a file whose tables cannot even
// be listed.
std::optional<Contagem> IPassosReparo::Conta(const QString&, const QStringList&) {
    return Contagem{};
}

TVinculosRefeitos IPassosReparo::RefazVinculos(const QString&) {
    return {};
}

EstadoBanco IPassosReparo::Confere(const QString&, const QString&) {
    return EstadoBanco{};
}

// The other defaults return an empty answer; here an empty map would read as a copy in which no
// row was refused, so this one throws.
std::map<QString, qint64> IPassosReparo::Transfere(const QString&, const QString&, const LinhasServico&) {
    throw std::logic_error("IPassosReparo::Transfere sem implementação");
}

void TPassosReparoFirebird::Copia(const QString& de, const QString& para) {
    // The result is ignored because having no earlier file at `para` is normal. That file is gone
    // even when the copy then fails.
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
    // Table by table: a restore that stops on damaged metadata keeps the rows.
    servicos().restore(copia, banco, true, 500, linhas, true);
}

void TPassosReparoFirebird::Verifica(const QString& banco) {
    fb::Connection c = TConexoesBanco::Propria();
    conecta(c, banco);
    // The verdict is kept until the unit and the connection are closed, so the throw below does
    // not leave with the rebuilt file still attached. An empty VERSAO fails like a wrong year.
    bool ok = false;
    {
        TUnidadeTrabalho trabalho(&c, TUnidadeTrabalho::SoLeitura());
        trabalho.Inicia();
        fb::Query q = trabalho.ConsultaLocal();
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

// Two rounds: the rows of each table, then the keys of the unique indexes of the tables in
// `chavesDe`. A count that cannot be made is stored as -1, which CalculaPerdas tells apart from an
// empty table's 0. nullopt means that the list of tables itself could not be read.
std::optional<Contagem> TPassosReparoFirebird::Conta(const QString& banco, const QStringList& chavesDe) {
    Contagem contagem;
    const NovaConexao nova = [] { return TConexoesBanco::Nova(); };
    QStringList tabelas;
    if (!emConexaoPropria(nova, banco, [&](TUnidadeTrabalho& t) { tabelas = coluna(t, kSqlTabelas); }))
        return std::nullopt;
    contaCada(nova, banco, tabelas, linhasDaTabela,
              [&](const QString& tabela, qint64 n) { contagem[tabela].linhas = n; });
    // Recomputing index statistics walks every page of each index, so a caller that needs rows
    // alone passes an empty list and `chaves` stays empty.
    if (chavesDe.isEmpty())
        return contagem;
    std::multimap<QString, QString> indices;
    // A failure here is let pass: `indices` stays empty and the row counts already made are still
    // returned.
    emConexaoPropria(nova, banco, [&](TUnidadeTrabalho& t) { indices = pares(t, kSqlIndicesUnicos); });
    QList<std::pair<QString, QString>> lista;
    for (const auto& [tabela, indice] : indices)
        if (chavesDe.contains(tabela))
            lista.append({tabela, indice});
    contaCada(
        nova, banco, lista,
        [](TUnidadeTrabalho& t, const auto& item) { return chavesDoIndice(t, item.second); },
        [&](const auto& item, qint64 n) { contagem[item.first].chaves[item.second] = n; });
    return contagem;
}

EstadoBanco TPassosReparoFirebird::Confere(const QString& banco, const QString& modelo) {
    EstadoBanco estado;
    QStringList objetos;
    {
        // The block takes what it needs from the declaration file and closes it before the
        // template is opened; the comparison then works on the lists in memory.
        fb::Connection c = TConexoesBanco::Propria();
        conecta(c, banco);
        TUnidadeTrabalho t(&c, TUnidadeTrabalho::SoLeitura());
        t.Inicia();
        {
            fb::Query q = t.ConsultaLocal();
            q.setSql(kSqlModo);
            q.open();
            // A query that returns no row counts as not online, the cautious reading.
            estado.online = !q.eof() && q.field(QStringLiteral("MODO")).asInt() == 0;
        }
        estado.inativos = coluna(t, kSqlInativos);
        if (!modelo.isEmpty())
            objetos = coluna(t, kSqlObjetos);
        t.Confirma();
        c.disconnect();
    }
    // Without a template there is nothing to compare with, so an empty `faltam` from this return
    // does not mean that the file is complete.
    if (modelo.isEmpty())
        return estado;
    fb::Connection m = TConexoesBanco::Propria();
    conecta(m, modelo);
    TUnidadeTrabalho t(&m, TUnidadeTrabalho::SoLeitura());
    t.Inicia();
    const QStringList doModelo = coluna(t, kSqlObjetos);
    t.Confirma();
    m.disconnect();
    // The comparison goes one way: what the template has and the file lacks is listed, while extra
    // objects in the file are not mentioned.
    const std::set<QString> tem(objetos.cbegin(), objetos.cend());
    for (const QString& o : doModelo)
        if (!tem.contains(o))
            estado.faltam << o;
    estado.faltam.sort();
    return estado;
}

// Fills `destino`, made from the template, with the rows that can still be read in `origem`.
// Structure, keys and order come from the destination; the source is asked just which tables,
// columns and sequences it has. The result maps a table to its refused rows, and a table with none
// does not appear in it.
std::map<QString, qint64> TPassosReparoFirebird::Transfere(const QString& origem, const QString& destino,
                                                           const LinhasServico& linhas) {
    std::map<QString, qint64> recusados;
    fb::Connection de = TConexoesBanco::Propria();
    fb::Connection para = TConexoesBanco::Propria();
    conecta(de, origem);
    conecta(para, destino);
    // The damaged side is opened for reading alone, so the copy cannot change the one source of
    // the data. The writing side is committed table by table.
    TUnidadeTrabalho leitura(&de, TUnidadeTrabalho::SoLeitura());
    TUnidadeTrabalho escrita(&para, TUnidadeTrabalho::LeituraConfirmada());
    leitura.Inicia();
    escrita.Inicia();

    // What the template has: the tables, their columns and keys, and the order.
    QStringList tabelas = coluna(escrita, kSqlTabelas);
    std::multimap<QString, QString> colunasDestino;
    {
        fb::Query q = escrita.ConsultaLocal();
        q.setMode(fb::Query::Mode::Unidirectional);
        q.setSql(kSqlColunas);
        for (q.open(); !q.eof(); q.next())
            if (q.field(QStringLiteral("CALCULO")).isNull())
                colunasDestino.emplace(q.field(0).asTrimmed(), q.field(1).asTrimmed());
    }
    const auto chaves = pares(escrita, kSqlChavesPrimarias);
    tabelas = paisPrimeiro(tabelas, pares(escrita, kSqlDependencias));
    // Computed columns need no filter on this side: a column is copied when colunasDestino has it
    // too, and that map already leaves out the destination's.
    const auto colunasOrigem = pares(leitura, kSqlColunas);
    const std::set<QString> tabelasOrigem = [&] {
        const QStringList l = coluna(leitura, kSqlTabelas);
        return std::set<QString>(l.cbegin(), l.cend());
    }();

    for (const QString& tabela : std::as_const(tabelas)) {
        // `linhas` both shows progress and lets the user stop: false ends the copy with an
        // exception. Tables finished before that are already committed in `destino`, so an
        // interrupted destination is incomplete. An empty function means no progress and no
        // stopping.
        if (linhas && !linhas(QStringLiteral("   copiando: %1").arg(DescricaoTabela(tabela))))
            throw std::runtime_error("cópia dos dados interrompida");
        // A table the old file does not have keeps the rows that came with the template.
        if (!tabelasOrigem.contains(tabela))
            continue;
        const QStringList naOrigem = valoresDe(colunasOrigem, tabela);
        QStringList colunas;
        // Keeps the destination's order: with A, B, C there and C, A in the source, the list is A,
        // C. A column missing from the source is left to its default, and one missing from the
        // destination is dropped.
        for (const QString& c : valoresDe(colunasDestino, tabela))
            if (naOrigem.contains(c))
                colunas << c;
        if (colunas.isEmpty())
            continue;
        const QStringList chave = valoresDe(chaves, tabela);
        // MATCHING can name a key column just when it is among those written. A key of two columns
        // with one missing from the source would match wrong rows, so the table then goes through
        // the plain INSERT.
        const bool chaveCompleta =
            !chave.isEmpty() &&
            std::all_of(chave.cbegin(), chave.cend(), [&](const QString& c) { return colunas.contains(c); });
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        fb::Query grava = escrita.ConsultaLocal();
        // Rows of the template (reference tables) are replaced by the
        // declaration's own; a table without a key takes only the declaration's.
        if (chaveCompleta)
            grava.setSql(QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
                             .arg(entreAspas(tabela), lista(colunas), marcas.join(QStringLiteral(", ")),
                                  lista(chave)));
        else
            grava.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(entreAspas(tabela), lista(colunas), marcas.join(QStringLiteral(", "))));
        // Prepared once per table and executed for each row with new parameters, which spares
        // compiling the statement for each record.
        grava.prepare();
        fb::Query le = leitura.ConsultaLocal();
        le.setMode(fb::Query::Mode::Unidirectional);
        le.setSql(QStringLiteral("SELECT %1 FROM %2").arg(lista(colunas), entreAspas(tabela)));
        // With a complete key no clearing is needed and this starts as true. Otherwise the
        // template's rows are deleted when the first source row has been read, so a table that is
        // empty or unreadable from the start keeps them.
        bool limpou = chaveCompleta;
        qint64 recusadas = 0;
        try {
            for (le.open(); !le.eof(); le.next()) {
                if (!limpou) {
                    fb::Query limpa = escrita.ConsultaLocal();
                    limpa.setSql(QStringLiteral("DELETE FROM ") + entreAspas(tabela));
                    limpa.execute();
                    limpou = true;
                }
                // The SELECT and the INSERT are both built from `colunas`, so field i of the row
                // read is parameter i of the row written.
                for (int i = 0; i < colunas.size(); ++i)
                    grava.param(i).setValue(le.field(i).value());
                try {
                    grava.execute();
                } catch (const fb::FbError&) {
                    // Only this row's change is undone; the table goes on.
                    ++recusadas;
                }
            }
        } catch (const fb::FbError&) {
            // A read that fails ends this table with the rows read so far.
            if (linhas)
                linhas(QStringLiteral("   %1: a leitura parou numa parte danificada do arquivo; os registros "
                                      "lidos até ela foram copiados")
                           .arg(DescricaoTabela(tabela)));
        }
        // Commits this table and keeps the unit going, so trouble in a later table does not take
        // back the rows already copied.
        escrita.ConfirmaRetendo();
        if (recusadas > 0)
            recusados[tabela] = recusadas;
    }

    // The sequences go on from where the declaration's were; one that was
    // lost goes past every key the tables hold.
    const std::set<QString> sequenciasOrigem = [&] {
        const QStringList l = coluna(leitura, kSqlSequencias);
        return std::set<QString>(l.cbegin(), l.cend());
    }();
    // Minus one means not worked out yet. The search over the tables runs when the first lost
    // sequence needs it, and its result serves the others.
    qint64 maiorChave = -1;
    for (const QString& sequencia : coluna(escrita, kSqlSequencias)) {
        qint64 valor = -1;
        if (sequenciasOrigem.contains(sequencia)) {
            try {
                fb::Query q = leitura.ConsultaLocal();
                // GEN_ID with a step of 0 reads the sequence without moving it. An error leaves
                // `valor` at -1, the same as a sequence the source does not have.
                q.setSql(
                    QStringLiteral("SELECT GEN_ID(%1, 0) AS V FROM RDB$DATABASE").arg(entreAspas(sequencia)));
                q.open();
                valor = q.field(QStringLiteral("V")).asInt();
            } catch (const fb::FbError&) {
            }
        }
        // A negative value read from the source is also taken as lost, since -1 is the mark for
        // unknown.
        if (valor < 0) {
            if (maiorChave < 0) {
                maiorChave = 0;
                for (const QString& tabela : std::as_const(tabelas)) {
                    const QStringList chave = valoresDe(chaves, tabela);
                    // A composite key has no single number that a sequence could have produced, so
                    // such tables take no part.
                    if (chave.size() != 1)
                        continue;
                    fb::Query q = escrita.ConsultaLocal();
                    q.setSql(QStringLiteral("SELECT MAX(%1) AS M FROM %2")
                                 .arg(entreAspas(chave[0]), entreAspas(tabela)));
                    q.open();
                    const fb::Value v = q.field(QStringLiteral("M")).value();
                    // MAX over an empty table is NULL and a text key gives text; neither holds a
                    // qint64, so both are passed over. Asking for the integer without this test
                    // would throw.
                    if (std::holds_alternative<qint64>(v))
                        maiorChave = std::max(maiorChave, std::get<qint64>(v));
                }
            }
            valor = maiorChave;
        }
        fb::Query q = escrita.ConsultaLocal();
        // GEN_ID can only add, so the step is the wanted value minus the current one: from 35 to
        // 120 it adds 85, and from 200 to 120 it adds -80.
        q.setSql(
            QStringLiteral("SELECT GEN_ID(%1, CAST(:DELTA AS BIGINT) - GEN_ID(%1, 0)) AS V FROM RDB$DATABASE")
                .arg(entreAspas(sequencia)));
        q.param(QStringLiteral("DELTA")).setInt(valor);
        q.open();
    }
    escrita.Confirma();
    leitura.Confirma();
    para.disconnect();
    de.disconnect();
    return recusados;
}

// Each entry holds the child and its columns, the parent and its columns, a condition on the
// child, and possibly a second parent that will do as well. Child and parent columns pair up by
// position, so both lists need the same length. A quoted entry such as '1' is a fixed value where
// the child has no column of its own. Parents of a chain stand before their children, which lets
// one pass clear most of it.
const std::vector<VinculoTabelas>& Vinculos() {
    static const std::vector<VinculoTabelas> vinculos = {
        {"ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ", nullptr},
        {"ZORV_ITENS", "E_FONTE_DK", "FONTES", "FONTE_DK", nullptr},
        {"JUDICIAIS", "E_ZORV_ITEM_DK", "ZORV_ITENS", "ZORV_ITEM_DK", nullptr},
        {"ISENTOS", "E_ZORV_ITEM_DK", "ZORV_ITENS", "ZORV_ITEM_DK", nullptr},
        {"RRA_ITEM", "IN_PF_PJ, NR_PF_PJ", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ", nullptr},
        {"RRA_ITEM", "IN_PF_PJ_ADVOGADO, NR_ADVOGADO", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ",
         "NR_ADVOGADO <> ''"},
        {"TB_PS_OPERADORA", "TPO_IN_PF_PJ, TPO_NR_PF_PJ", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ", nullptr},
        {"TB_PS_TITULAR", "TPT_TPO_ID", "TB_PS_OPERADORA", "TPO_ID", nullptr},
        {"TB_PS_TITULAR", "TPT_IN_PF_PJ, TPT_NR_PF_PJ", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ", nullptr},
        {"TB_PS_DEPENDENTE", "TPD_TPT_ID", "TB_PS_TITULAR", "TPT_ID", nullptr},
        // A dependant's name is kept with the beneficiaries when it has a CPF.
        {"TB_PS_DEPENDENTE", "TPD_IN_PF_PJ, TPD_NR_PF_PJ", "BENEFICIARIOS", "IN_PF_PJ, NR_PF_PJ",
         "TPD_NOME_CV IS NULL AND TPD_NR_PF_PJ <> ''"},
        {"TB_VALOR_REMESSA", "TREM_ID", "TB_REMESSA", "TREM_ID", nullptr},
        // What the user adds to a person's statement: the statement is there
        // while the person has an item (or, a person, an RRA entry). The
        // declaration file carries the complementary information after the
        // beneficiaries, and its import refuses it without them.
        {"INFOCOMPS", "IN_PF_PJ, NR_PF_PJ", "ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", nullptr, "RRA_ITEM",
         "IN_PF_PJ, NR_PF_PJ"},
        {"COMPROVS_PF", "'1', NR_PF", "ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", nullptr, "RRA_ITEM",
         "IN_PF_PJ, NR_PF_PJ"},
        {"COMPENSAVEIS", "'1', NR_PF", "ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", nullptr, "RRA_ITEM",
         "IN_PF_PJ, NR_PF_PJ"},
        {"COMPROVS_PJ", "'2', NR_PJ", "ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", nullptr},
        {"COMPROVS_PJ_COMPL", "'2', NR_PJ", "ZORV_ITENS", "E_IN_PF_PJ, E_NR_PF_PJ", nullptr},
    };
    return vinculos;
}

// Decides how a broken link is mended. A row of BENEFICIARIOS can be made again from the number
// the child carries, so the child stays; under any other parent the child is removed.
bool VinculoTabelas::NomeRefeito() const {
    return QLatin1StringView(mae) == QLatin1StringView("BENEFICIARIOS");
}

namespace {

// Run when rows were removed, because totals stored earlier may still include them.
const QString kSqlTotaisARecalcular = QStringLiteral("UPDATE RESUMOS SET OK = 0");

// The separator is a comma and a space, exactly: "A, B" gives two names, while "A,B" would stay
// one and break the pairing of columns.
QStringList colunasDe(const char* lista) {
    return QString::fromLatin1(lista).split(QStringLiteral(", "));
}

// A child's column in a statement, or the fixed value it stands for.
QString daFilha(const QString& coluna) {
    // NR_PF becomes F.NR_PF, while '1' goes in as it stands. The prefix is needed because parent
    // and child often use the same column names, and without it the test would compare the parent
    // with itself.
    return coluna.startsWith(u'\'') ? coluna : QStringLiteral("F.") + coluna;
}

// "There is a row of `mae` for the child row F".
QString existeMae(const char* mae, const char* colunasMae, const char* colunasFilha) {
    // For COMPROVS_PF this gives EXISTS (SELECT 1 FROM ZORV_ITENS M WHERE M.E_IN_PF_PJ = '1' AND
    // M.E_NR_PF_PJ = F.NR_PF). A NULL in the child equals nothing in SQL, so such a row counts as
    // having no parent.
    const QStringList filha = colunasDe(colunasFilha);
    const QStringList colunas = colunasDe(colunasMae);
    QStringList iguais;
    for (qsizetype i = 0; i < filha.size(); ++i)
        iguais << QStringLiteral("M.%1 = %2").arg(colunas[i], daFilha(filha[i]));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 M WHERE %2)")
        .arg(QString::fromLatin1(mae), iguais.join(QStringLiteral(" AND ")));
}

// Ends with AND so that it can stand in front of the other tests, and is empty without a
// condition. Its column names need no prefix because it is placed outside the EXISTS, where the
// child is the one table in sight.
QString condicaoDe(const VinculoTabelas& v) {
    return v.condicao ? QStringLiteral("%1 AND ").arg(QString::fromLatin1(v.condicao)) : QString();
}

// The statement that removes the children of `v` whose parent row is gone;
// only the constant names of the link table go into it.
QString sqlOrfaos(const VinculoTabelas& v) {
    // With a second parent both must be missing: an INFOCOMPS row goes when its person has neither
    // a ZORV_ITENS nor an RRA_ITEM row. A row that fails the link's condition is kept whatever its
    // parent.
    QString sql =
        QStringLiteral("DELETE FROM %1 F WHERE %2NOT %3")
            .arg(QString::fromLatin1(v.filha), condicaoDe(v), existeMae(v.mae, v.colunasMae, v.colunasFilha));
    if (v.outraMae)
        sql += QStringLiteral(" AND NOT ") + existeMae(v.outraMae, v.colunasOutraMae, v.colunasFilha);
    return sql;
}

// The statement that makes again, with the number and an empty name, each
// names row a child of `v` still names.
QString sqlNomes(const VinculoTabelas& v) {
    // DISTINCT makes one names row for a person named by many children, and the NOT EXISTS leaves
    // existing names as they are. Rows with a NULL in the key are skipped, since they name nobody.
    const QStringList filha = colunasDe(v.colunasFilha);
    QStringList chave;
    QStringList preenchida;
    for (const QString& c : filha) {
        chave << daFilha(c);
        preenchida << daFilha(c) + QStringLiteral(" IS NOT NULL");
    }
    return QStringLiteral(
               "INSERT INTO %1 (%2, NM_NM_EMPR) SELECT DISTINCT %3, '' FROM %4 F WHERE %5%6 AND NOT %7")
        .arg(QString::fromLatin1(v.mae), QString::fromLatin1(v.colunasMae), chave.join(QStringLiteral(", ")),
             QString::fromLatin1(v.filha), condicaoDe(v), preenchida.join(QStringLiteral(" AND ")),
             existeMae(v.mae, v.colunasMae, v.colunasFilha));
}

} // namespace

TVinculosRefeitos TPassosReparoFirebird::RefazVinculos(const QString& banco) {
    QStringList tabelas;
    // Lists the tables that can lose rows, each once though ZORV_ITENS, RRA_ITEM and others have
    // several links. Links to the names add rows and remove none, so they do not count here.
    for (const VinculoTabelas& v : Vinculos())
        if (!v.NomeRefeito() && !tabelas.contains(QString::fromLatin1(v.filha)))
            tabelas << QString::fromLatin1(v.filha);
    fb::Connection c = TConexoesBanco::Propria();
    conecta(c, banco);
    TVinculosRefeitos r;
    {
        TUnidadeTrabalho t(&c, TUnidadeTrabalho::LeituraConfirmada());
        t.Inicia();
        auto conta = [&t, &tabelas] {
            std::map<QString, qint64> n;
            // Whole tables are counted instead of adding up deleted rows, so children removed by
            // the database's own cascades are noticed as well.
            for (const QString& tabela : tabelas)
                n[tabela] = linhasDaTabela(t, tabela);
            return n;
        };
        const std::map<QString, qint64> antes = conta();
        // A row removed may leave children of its own (an item's values):
        // again until a pass removes nothing. The declared keys cascade.
        // The names come last: only the rows that stay need theirs.
        std::map<QString, qint64> agora = antes;
        // The pass over all links runs at least once, and the last pass is the one that changes no
        // count. It must end, because the statements inside only delete and the counts can only
        // fall.
        for (bool mudou = true; mudou;) {
            for (const VinculoTabelas& v : Vinculos()) {
                if (v.NomeRefeito())
                    continue;
                fb::Query q = t.ConsultaLocal();
                q.setSql(sqlOrfaos(v));
                q.execute();
            }
            const std::map<QString, qint64> depois = conta();
            mudou = depois != agora;
            agora = depois;
        }
        // Compares the first count with the last, so a table appears with its total over all
        // passes: 120 rows before and 113 after give 7.
        for (const auto& [tabela, n] : antes)
            if (agora[tabela] < n)
                r.retirados[tabela] = n - agora[tabela];
        // The links run one after the other in the same unit, so a person named by both ZORV_ITENS
        // and RRA_ITEM is inserted by the first and found by the second.
        for (const VinculoTabelas& v : Vinculos()) {
            if (!v.NomeRefeito())
                continue;
            fb::Query q = t.ConsultaLocal();
            q.setSql(sqlNomes(v));
            q.execute();
            // A negative row count, when the number is not known, adds nothing instead of lowering
            // the sum.
            r.nomesRefeitos += std::max<qint64>(q.rowsAffected(), 0);
        }
        if (!r.retirados.empty()) {
            fb::Query q = t.ConsultaLocal();
            q.setSql(kSqlTotaisARecalcular);
            q.execute();
        }
        // The removals, the names and the mark on the totals are committed together; nothing is
        // committed before this line.
        t.Confirma();
    }
    c.disconnect();
    return r;
}

// The link statements come from the same builders RefazVinculos uses, so a new entry in Vinculos()
// is listed with no change here. Statements built around table names read at run time, as in
// Transfere, are not part of the list.
InstrucoesSql TPassosReparoFirebird::Instrucoes() {
    const auto d = InstrucaoSql::Banco::Declaracao;
    InstrucoesSql lista{
        {QStringLiteral("TPassosReparoFirebird.Verifica"), d, kSqlVersaoReparo},
        {QStringLiteral("TPassosReparoFirebird.RefazCabecalho catálogo"), InstrucaoSql::Banco::Catalogo,
         sqlCabecalhoNoCatalogo()},
        {QStringLiteral("TPassosReparoFirebird.RefazCabecalho"), d, sqlRefazCabecalho()},
        {QStringLiteral("TPassosReparoFirebird.Conta tabelas"), d, kSqlTabelas},
        {QStringLiteral("TPassosReparoFirebird.Conta indices"), d, kSqlIndicesUnicos},
        {QStringLiteral("TPassosReparoFirebird.Conta seletividade"), d, kSqlSeletividade},
        {QStringLiteral("TPassosReparoFirebird.Confere modo"), d, kSqlModo},
        {QStringLiteral("TPassosReparoFirebird.Confere inativos"), d, kSqlInativos},
        {QStringLiteral("TPassosReparoFirebird.Confere objetos"), d, kSqlObjetos},
        {QStringLiteral("TPassosReparoFirebird.Transfere colunas"), d, kSqlColunas},
        {QStringLiteral("TPassosReparoFirebird.Transfere chaves"), d, kSqlChavesPrimarias},
        {QStringLiteral("TPassosReparoFirebird.Transfere dependencias"), d, kSqlDependencias},
        {QStringLiteral("TPassosReparoFirebird.Transfere sequencias"), d, kSqlSequencias},
        {QStringLiteral("TPassosReparoFirebird.Examina procedimentos"), d, kSqlProvaProcedimentos},
        {QStringLiteral("TPassosReparoFirebird.Examina relacoes"), d, kSqlProvaRelacoes}};
    for (const VinculoTabelas& v : Vinculos())
        lista.push_back({QStringLiteral("TPassosReparoFirebird.RefazVinculos %1 de %2")
                             .arg(QString::fromLatin1(v.filha), QString::fromLatin1(v.colunasFilha)),
                         d, v.NomeRefeito() ? sqlNomes(v) : sqlOrfaos(v)});
    lista.push_back({QStringLiteral("TPassosReparoFirebird.RefazVinculos totais"), d, kSqlTotaisARecalcular});
    return lista;
}

// ---- What a repair lost ------------------------------------------------------

namespace {

// Groups thousands the Brazilian way whatever the system's locale: 1234567 becomes 1.234.567.
QString numero(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

// Reads the report as a sequence of sections: a relation's opening line, its errors, the lines
// naming its indexes, and a closing line with "is ok" or a number of errors. Each error is charged
// to the rows, to one index or to all indexes of the open section. A table whose closing line was
// not seen keeps `fim` false, and the queries below then vouch for nothing in it.
TDanosValidacao TDanosValidacao::Le(const QStringList& linhas) {
    // "hh:mm:ss.cc " leads every line of the report.
    static const QRegularExpression kFim(
        QStringLiteral(R"(Relation \d+ \((.+)\)\s*(?:: (\d+) ERRORS found|is ok)\s*$)"));
    // Ends at the parenthesis, which separates the opening line from the closing one, where more
    // text follows the name.
    static const QRegularExpression kRelacao(QStringLiteral(R"(Relation \d+ \((.+)\)\s*$)"));
    static const QRegularExpression kIndice(QStringLiteral(R"((?:^|\s)Index (\d+) \((.+)\)\s*$)"));
    static const QRegularExpression kErro(QStringLiteral(R"((?:^|\s)Error: (.*)$)"));
    static const QRegularExpression kIndiceCorrompido(QStringLiteral(R"(Index (\d+) is corrupt)"));

    TDanosValidacao d;
    // Points at the entry of the open section and is null between sections. The two places that
    // can add a table set it again at once, so it does not outlive an insertion.
    Tabela* atual = nullptr;
    QString indiceAtual;
    std::map<QString, QString> nomePorNumero;
    for (const QString& bloco : linhas) {
        // One block from the service may carry several lines, and the patterns are anchored to the
        // end of a single line.
        for (const QString& linha : bloco.split(u'\n')) {
            if (const auto m = kFim.match(linha); m.hasMatch()) {
                Tabela& t = d.m_tabelas[m.captured(1)];
                t.fim = true;
                // The closing line may report errors no line explained: "3 ERRORS found" with none
                // listed marks the table as damaged in an unknown place and adds 3 to the total.
                // When errors were listed, each has been counted already and the number is not
                // added again.
                if (m.capturedLength(2) > 0 && m.captured(2).toInt() > 0 && t.errosAchados == 0) {
                    t.semLugar = true;
                    d.m_erros += m.captured(2).toInt();
                }
                atual = nullptr;
                continue;
            }
            if (const auto m = kRelacao.match(linha); m.hasMatch()) {
                atual = &d.m_tabelas[m.captured(1)];
                indiceAtual.clear();
                // Index numbers belong to one relation, so a number kept from the section before
                // would name the wrong index.
                nomePorNumero.clear();
                continue;
            }
            if (!atual) {
                // An error outside any section cannot be tied to a table; it counts in the total
                // and marks none.
                if (kErro.match(linha).hasMatch())
                    ++d.m_erros;
                continue;
            }
            if (const auto m = kIndice.match(linha); m.hasMatch()) {
                // From this line until the next relation opens, errors are charged to this index
                // and not to the rows.
                indiceAtual = m.captured(2);
                nomePorNumero[m.captured(1)] = indiceAtual;
                continue;
            }
            const auto erro = kErro.match(linha);
            if (!erro.hasMatch())
                continue; // warnings and progress lines
            ++atual->errosAchados;
            ++d.m_erros;
            const QString texto = erro.captured(1);
            if (!indiceAtual.isEmpty()) {
                atual->indices.insert(indiceAtual);
            } else if (const auto i = kIndiceCorrompido.match(texto); i.hasMatch()) {
                const auto nome = nomePorNumero.find(i.captured(1));
                if (nome != nomePorNumero.end())
                    atual->indices.insert(nome->second);
                else
                    atual->todosIndices = true;
            } else if (texto.contains(QStringLiteral("expected index B-tree"))) {
                // The message tells that an index page was expected but not which index it belongs
                // to; the rows themselves are not marked.
                atual->todosIndices = true;
            } else {
                // Whatever was not tied to an index counts as damage to the rows, so an unfamiliar
                // message errs on the side of doubt.
                atual->dados = true;
            }
        }
    }
    return d;
}

// True once the report reached the table's closing line, whether or not it had errors. A
// validation that stopped earlier leaves the table unseen.
bool TDanosValidacao::Vista(const QString& tabela) const {
    const auto t = m_tabelas.find(tabela);
    return t != m_tabelas.end() && t->second.fim;
}

// Damage confined to indexes does not count against the rows, but errors in an unknown place do,
// since they may lie in the rows.
bool TDanosValidacao::DadosIntegros(const QString& tabela) const {
    const auto t = m_tabelas.find(tabela);
    return t != m_tabelas.end() && t->second.fim && !t->second.dados && !t->second.semLugar;
}

// Gives names of tables, not of indexes: those in which no index at all is in doubt.
QStringList TDanosValidacao::IndicesIntegros() const {
    QStringList tabelas;
    for (const auto& [tabela, t] : m_tabelas)
        if (t.fim && !t.semLugar && !t.todosIndices && t.indices.empty())
            tabelas << tabela;
    return tabelas;
}

// Finer than IndicesIntegros: one damaged index does not rule out the others of its table, so a
// good one can still supply a count.
bool TDanosValidacao::IndiceIntegro(const QString& tabela, const QString& indice) const {
    const auto t = m_tabelas.find(tabela);
    return t != m_tabelas.end() && t->second.fim && !t->second.semLugar && !t->second.todosIndices &&
           !t->second.indices.contains(indice);
}

QString DescricaoTabela(const QString& tabela) {
    static const std::map<QString, QString> descricoes = {
        {QStringLiteral("VERSAO"), QStringLiteral("Versão do arquivo")},
        {QStringLiteral("CODRET"), QStringLiteral("Códigos de receita")},
        {QStringLiteral("ZORVS"), QStringLiteral("Dados do declarante")},
        {QStringLiteral("FONTES"), QStringLiteral("Fundos, clubes de investimento e processos judiciais")},
        {QStringLiteral("RESUMOS"), QStringLiteral("Totais da declaração")},
        {QStringLiteral("BENEFICIARIOS"), QStringLiteral("Nomes dos beneficiários")},
        {QStringLiteral("ZORV_ITENS"), QStringLiteral("Rendimentos e retenções dos beneficiários")},
        {QStringLiteral("IMPITENS"), QStringLiteral("Rendimentos em importação")},
        {QStringLiteral("JUDICIAIS"), QStringLiteral("Valores com exigibilidade suspensa")},
        {QStringLiteral("ISENTOS"), QStringLiteral("Rendimentos isentos")},
        {QStringLiteral("COMPROVS_PF"), QStringLiteral("Comprovantes de rendimentos de pessoas físicas")},
        {QStringLiteral("INFOCOMPS"), QStringLiteral("Informações complementares")},
        {QStringLiteral("IMPCOMPS"), QStringLiteral("Comprovantes em importação")},
        {QStringLiteral("COMPROVS_PJ"), QStringLiteral("Comprovantes de rendimentos de pessoas jurídicas")},
        {QStringLiteral("COMPROVS_PJ_COMPL"),
         QStringLiteral("Informações complementares dos comprovantes de pessoas jurídicas")},
        {QStringLiteral("COMPENSAVEIS"), QStringLiteral("Rendimentos compensáveis dos comprovantes")},
        {QStringLiteral("RRA_ITEM"), QStringLiteral("Rendimentos recebidos acumuladamente (RRA)")},
        {QStringLiteral("TB_PS_REL_DEPENDENCIA"), QStringLiteral("Relações de dependência")},
        {QStringLiteral("TB_PS_OPERADORA"), QStringLiteral("Operadoras de plano de saúde")},
        {QStringLiteral("TB_PS_TITULAR"), QStringLiteral("Titulares de plano de saúde")},
        {QStringLiteral("TB_PS_DEPENDENTE"), QStringLiteral("Dependentes de plano de saúde")},
        {QStringLiteral("TB_PAIS"), QStringLiteral("Países")},
        {QStringLiteral("TB_REL_FONTE_BENEFICIARIO"), QStringLiteral("Relações entre fonte e beneficiário")},
        {QStringLiteral("TB_CD_RETENCAO_REMESSA"),
         QStringLiteral("Códigos de receita de pagamentos ao exterior")},
        {QStringLiteral("TB_TIPO_RENDIMENTO"), QStringLiteral("Tipos de rendimento")},
        {QStringLiteral("TB_FORMA_TRIBUTACAO"), QStringLiteral("Formas de tributação")},
        {QStringLiteral("TB_REMESSA"), QStringLiteral("Beneficiários no exterior")},
        {QStringLiteral("TB_VALOR_REMESSA"), QStringLiteral("Pagamentos a beneficiários no exterior")},
        {QStringLiteral("REVISAO_DEFINICOES"), QStringLiteral("Revisão das definições do arquivo")},
    };
    // A table the map does not know still gets a text, with its own name: "Tabela X".
    const auto d = descricoes.find(tabela);
    return d != descricoes.end() ? d->second : QStringLiteral("Tabela %1").arg(tabela);
}

// With 1000 rows before and 990 after, an exact loss reads "10 de 1.000". When `antes` is a floor,
// the same numbers give "pelo menos 10". When the floor does not exceed what was recovered, no
// loss can be stated and the text tells just how many rows came back.
QString PerdaTabela::Texto() const {
    const QString nome = DescricaoTabela(tabela);
    if (certeza == CertezaPerda::Exata)
        return QStringLiteral("%1: %2 de %3 registros perdidos")
            .arg(nome, numero(antes - depois), numero(antes));
    if (depois < antes)
        return QStringLiteral("%1: pelo menos %2 registros perdidos; o arquivo danificado tinha %3 ou mais, "
                              "não foi possível saber quantos")
            .arg(nome, numero(antes - depois), numero(antes));
    return QStringLiteral("%1: %2 registros recuperados; não foi possível saber quantos havia no arquivo "
                          "danificado")
        .arg(nome, numero(depois));
}

// Finds for each table of `antes` the best figure for the rows it held and how certain it is, then
// compares it with what remains. The sources are tried from the strongest to the weakest, so the
// order of the branches matters.
std::vector<PerdaTabela> CalculaPerdas(const Contagem& antes, const TDanosValidacao& danos,
                                       const std::map<QString, qint64>& depois) {
    std::vector<PerdaTabela> perdas;
    for (const auto& [tabela, c] : antes) {
        const auto d = depois.find(tabela);
        // A table absent from `depois` counts as having kept no rows.
        const qint64 restam = d == depois.end() ? 0 : d->second;
        qint64 chavesIntegras = -1;
        qint64 chavesQuaisquer = -1;
        for (const auto& [indice, n] : c.chaves) {
            // A unique index normally has one key per row, so its keys can stand in for a row
            // count that failed. Both maxima start at -1, for no count at all.
            chavesQuaisquer = std::max(chavesQuaisquer, n);
            if (n >= 0 && danos.IndiceIntegro(tabela, indice))
                chavesIntegras = std::max(chavesIntegras, n);
        }
        PerdaTabela p{tabela, 0, restam, CertezaPerda::Exata};
        // Rows counted in undamaged data settle the matter. Failing that, a sound unique index
        // does: with linhas at -1 and 500 keys, `antes` is 500 and still exact.
        if (c.linhas >= 0 && danos.DadosIntegros(tabela))
            p.antes = c.linhas;
        else if (chavesIntegras >= 0)
            p.antes = std::max(c.linhas, chavesIntegras);
        else if (!danos.Vista(tabela) && c.linhas >= 0 && chavesQuaisquer == c.linhas)
            p.antes = c.linhas; // two counts that do not share pages agree
        else {
            // What is left is a floor: linhas at -1 and 480 keys in a damaged index give at least
            // 480. The zero keeps two failed counts from producing -1.
            p.antes = std::max({c.linhas, chavesQuaisquer, qint64(0)});
            p.certeza = CertezaPerda::PeloMenos;
        }
        // An exact table that lost nothing is left out, while an uncertain one is reported even
        // when no row seems to be missing, because its true number is not known.
        if (p.depois < p.antes || p.certeza == CertezaPerda::PeloMenos)
            perdas.push_back(p);
    }
    return perdas;
}

} // namespace zorv
