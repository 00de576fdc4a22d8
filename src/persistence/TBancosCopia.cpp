/*
 * Serves the copying of declarations with what the databases know about them. One query on the
 * catalogue gives each file name with the identity expected of that file, either as a whole list
 * or row by row to a callback. GuardaSituacao carries the status of one declaration from the
 * catalogue into the declaration's own header row. Each method opens its own connections and has
 * them closed by the time it returns.
 */
#include "persistence/TBancosCopia.h"

#include <memory>

#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The declarations of the catalogue in its order.
const QString kSqlArquivosCopia = QStringLiteral(
    "SELECT ARQUIVO, IN_PF_PJ, NR_PF_PJ, AN_RETENCA FROM ZORVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA");

// The catalogue's status of one declaration, and its copy in the
// declaration's own header row.
const QString kSqlSituacao = QStringLiteral(
    "SELECT IN_STATUS FROM ZORVS WHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ AND AN_RETENCA = "
    ":AN_RETENCA");
const QString kSqlSituacaoDeclaracao = QStringLiteral("SELECT IN_STATUS FROM ZORVS WHERE ZORV_DK = 1");
const QString kSqlGuardaSituacao =
    QStringLiteral("UPDATE ZORVS SET IN_STATUS = :IN_STATUS WHERE ZORV_DK = 1");

// An attachment of its own to a file of the data folder.
class Anexo {
public:
    // Attaches on construction. A unit of work on it must be declared after it, so that reverse
    // destruction ends the unit before the detach, also when an exception passes.
    Anexo(std::unique_ptr<fb::Connection> banco, const QString& caminho) : m_banco(std::move(banco)) {
        m_banco->setDatabaseName(caminho);
        const fb::Credentials& c = fb::databaseCredentials();
        m_banco->setCredentials(c.userName, c.password);
        m_banco->connect();
    }
    ~Anexo() { m_banco->disconnect(); }
    fb::Connection* banco() { return m_banco.get(); }

private:
    std::unique_ptr<fb::Connection> m_banco;
};

// A null column gives a null string without going through the trimming.
QString textoDaLinha(const fb::Query& q, int i) {
    return q.field(i).isNull() ? QString() : q.field(i).asTrimmed();
}

// Reads by position, so the column order of kSqlArquivosCopia must not change: 0 is the file, 1 to
// 3 are IN_PF_PJ, NR_PF_PJ and AN_RETENCA.
TBancosCopia::Declaracao declaracaoDaLinha(const fb::Query& q) {
    return {textoDaLinha(q, 0),
            TEsperadoBanco::Declaracao(textoDaLinha(q, 1), textoDaLinha(q, 2), textoDaLinha(q, 3))};
}

// No row and a null value both count as 0; a caller that must tell them apart tests isEmpty
// itself.
qint64 inteiroOuZero(const fb::Query& q) {
    return q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asInt();
}

} // namespace

// Gathers the whole list and detaches before returning, so the caller can work on the files with
// this connection to the catalogue gone.
QList<TBancosCopia::Declaracao> TBancosCopia::ArquivosDoCatalogo(const QString& catalogo) {
    fb::Connection banco = TConexoesBanco::Propria();
    banco.setDatabaseName(catalogo);
    const fb::Credentials& c = fb::databaseCredentials();
    banco.setCredentials(c.userName, c.password);
    banco.connect();
    QList<Declaracao> nomes;
    {
        // The block destroys the query and the unit before the connection is closed.
        TUnidadeTrabalho trabalho(&banco);
        fb::Query q = trabalho.ConsultaLocal();
        q.setSql(kSqlArquivosCopia);
        q.open();
        for (bool ok = q.first(); ok; ok = q.next())
            nomes << declaracaoDaLinha(q);
        q.close();
        trabalho.Confirma();
    }
    banco.disconnect();
    return nomes;
}

// The callback runs while the catalogue is attached and the read transaction is open, so it holds
// both for as long as it works.
void TBancosCopia::ParaCadaArquivo(const QString& catalogo,
                                   const std::function<bool(const Declaracao&)>& cada) {
    fb::Connection banco = TConexoesBanco::Propria();
    banco.setDatabaseName(catalogo);
    banco.connect();
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::SoLeitura());
    trabalho.Inicia();
    fb::Query consulta = trabalho.ConsultaLocal();
    consulta.setSql(kSqlArquivosCopia);
    consulta.open();
    // A false from the callback ends the walk at once. The destructors then release the query, the
    // unit and the connection, in that order; there is no commit, and the unit has only read.
    for (; !consulta.eof(); consulta.next())
        if (!cada(declaracaoDaLinha(consulta)))
            return;
    consulta.close();
    trabalho.Confirma();
    banco.disconnect();
}

void TBancosCopia::GuardaSituacao(const QString& catalogo, const QString& declaracao, const QString& niBase,
                                  const QString& ano) {
    // The status outlives the block, while the catalogue's connection ends with it, before the
    // declaration is opened.
    qint64 situacao = 0;
    {
        Anexo banco(TConexoesBanco::Nova(), catalogo);
        TUnidadeTrabalho trabalho(banco.banco());
        fb::Query q = trabalho.ConsultaLocal();
        q.setSql(kSqlSituacao);
        // The kind is told from the length of the base number alone: 9 characters look for
        // IN_PF_PJ 1, any other length, such as 8, for 2.
        q.param(QStringLiteral("IN_PF_PJ"))
            .setString(niBase.size() == 9 ? QStringLiteral("1") : QStringLiteral("2"));
        q.param(QStringLiteral("NR_PF_PJ")).setString(niBase);
        q.param(QStringLiteral("AN_RETENCA")).setString(ano);
        q.open();
        situacao = inteiroOuZero(q);
        q.close();
        trabalho.Confirma();
    }
    Anexo banco(TConexoesBanco::Nova(), declaracao);
    TUnidadeTrabalho trabalho(banco.banco(), TUnidadeTrabalho::InstantaneoSemEspera());
    fb::Query le = trabalho.ConsultaLocal();
    le.setSql(kSqlSituacaoDeclaracao);
    le.open();
    // A missing row would read as 0 and pass for equal to a status of 0, hence the isEmpty test. A
    // null status does count as 0: with 0 in the catalogue it stays null and nothing is written.
    const bool igual = !le.isEmpty() && inteiroOuZero(le) == situacao;
    le.close();
    // The row is updated only on a difference: 2 in both places leaves the header row alone, 2 in
    // the catalogue against 1 here writes 2.
    if (!igual) {
        fb::Query grava = trabalho.ConsultaLocal();
        grava.setSql(kSqlGuardaSituacao);
        grava.param(QStringLiteral("IN_STATUS")).setInt(situacao);
        grava.execute();
    }
    // Ends the transaction in both cases, whether or not the update ran.
    trabalho.Confirma();
}

// The catalogue listing appears twice under different names because two users run the same text.
InstrucoesSql TBancosCopia::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TCopiaSeguranca.PreparaArquivos"), C, kSqlArquivosCopia},
            {QStringLiteral("TCopiaSeguranca.guardaSituacao.catalogo"), C, kSqlSituacao},
            {QStringLiteral("TCopiaSeguranca.guardaSituacao.le"), D, kSqlSituacaoDeclaracao},
            {QStringLiteral("TCopiaSeguranca.guardaSituacao.grava"), D, kSqlGuardaSituacao},
            {QStringLiteral("TCopiaAutomatica.ArquivosDaBase"), C, kSqlArquivosCopia}};
}

} // namespace zorv
