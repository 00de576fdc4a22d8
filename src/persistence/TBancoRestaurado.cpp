/*
 * Reads a restored file, catalogue or declaration, through one connection and one unit of work
 * that live as long as the object. The constructor attaches and starts the unit, and each reading
 * method gets its own opened query from Consulta. Cabecalho takes such a query over and reads its
 * current row on demand, so it must be destroyed before the TBancoRestaurado that made it.
 */
#include "persistence/TBancoRestaurado.h"

#include "persistence/TColecaoZorv.h"
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The statements on the restored catalogue and declaration, listed by Instrucoes().
const QString kSqlVersao = QStringLiteral("SELECT ANO, VERSAO FROM VERSAO");
const QString kSqlQuantidade = QStringLiteral("SELECT COUNT(*) FROM ZORVS");
const QString kSqlArquivos = QStringLiteral("SELECT ARQUIVO FROM ZORVS");
const QString kSqlCabecalho = QStringLiteral("SELECT * FROM ZORVS");

constexpr int kVersaoMinima = 100;

} // namespace

TBancoRestaurado::Cabecalho::Cabecalho(std::unique_ptr<fb::Query> consulta)
    : m_consulta(std::move(consulta)) {}
TBancoRestaurado::Cabecalho::~Cabecalho() = default;

// To be asked before the column readers, which do not check for a missing row themselves.
bool TBancoRestaurado::Cabecalho::Vazio() const {
    return m_consulta->isEmpty();
}

QString TBancoRestaurado::Cabecalho::Texto(const char* campo) const {
    return m_consulta->field(QString::fromLatin1(campo)).asTrimmed();
}

bool TBancoRestaurado::Cabecalho::Nulo(const char* campo) const {
    return m_consulta->field(QString::fromLatin1(campo)).isNull();
}

// The null test is made here so that a column never filled in counts as 0; Inteiro reads the
// column without that test.
qint64 TBancoRestaurado::Cabecalho::InteiroOuZero(const char* campo) const {
    const fb::Field f = m_consulta->field(QString::fromLatin1(campo));
    return f.isNull() ? qint64(0) : f.asInt();
}

qint64 TBancoRestaurado::Cabecalho::Inteiro(const char* campo) const {
    return m_consulta->field(QString::fromLatin1(campo)).asInt();
}

QDate TBancoRestaurado::Cabecalho::Data(const char* campo) const {
    return m_consulta->field(QString::fromLatin1(campo)).asDate();
}

QDateTime TBancoRestaurado::Cabecalho::DataHora(const char* campo) const {
    return m_consulta->field(QString::fromLatin1(campo)).asDateTime();
}

void TBancoRestaurado::Cabecalho::CarregaDeclarante(TZorv& zorv) const {
    TColecaoZorv::CarregaDeclarante(*m_consulta, zorv);
}

// If attaching or starting the unit throws, the destructor does not run, and the members already
// built are released by their own pointers.
TBancoRestaurado::TBancoRestaurado(const QString& caminho) : m_conexao(TConexoesBanco::Nova()) {
    m_conexao->setDatabaseName(caminho);
    const fb::Credentials& c = fb::databaseCredentials();
    m_conexao->setCredentials(c.userName, c.password);
    m_conexao->connect();
    m_trabalho = std::make_unique<TUnidadeTrabalho>(m_conexao.get());
    m_trabalho->Inicia();
}

TBancoRestaurado::~TBancoRestaurado() {
    // The unit holds a plain pointer to the connection, so it has to end before the detach.
    m_trabalho.reset();
    m_conexao->disconnect();
}

// The query comes back already open and belongs to the caller; it runs in the shared unit and must
// not outlive it.
std::unique_ptr<fb::Query> TBancoRestaurado::Consulta(const QString& sql) {
    auto q = TUnidadeTrabalho::ConsultaEm(m_trabalho.get());
    q->setSql(sql);
    q->open();
    return q;
}

int TBancoRestaurado::Ano() {
    auto q = Consulta(kSqlVersao);
    // Fields follow the order of kSqlVersao: 0 is ANO, 1 is VERSAO. A row of 2013 and 99 gives -1,
    // as does no row; 2013 and 100 gives 2013.
    if (q->isEmpty() || q->field(1).asInt() < kVersaoMinima)
        return -1;
    return int(q->field(0).asInt());
}

int TBancoRestaurado::Quantidade() {
    auto q = Consulta(kSqlQuantidade);
    // A catalogue with no declarations gives 0, which stays distinct from the -1 for a missing
    // row.
    return q->isEmpty() ? -1 : int(q->field(0).asInt());
}

QStringList TBancoRestaurado::Arquivos() {
    QStringList nomes;
    auto q = Consulta(kSqlArquivos);
    for (bool ok = q->first(); ok; ok = q->next())
        nomes << q->field(0).asTrimmed();
    return nomes;
}

// Selects every column, since the caller picks them by name later, while the query stays open
// inside the Cabecalho.
std::unique_ptr<TBancoRestaurado::Cabecalho> TBancoRestaurado::LeCabecalho() {
    return std::make_unique<Cabecalho>(Consulta(kSqlCabecalho));
}

// The version query is listed twice because Ano runs on both kinds of file, and each entry names
// the kind it is prepared on.
InstrucoesSql TBancoRestaurado::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const QString c = QStringLiteral("TRestauracaoCopia.");
    return {{c + QStringLiteral("Ano"), C, kSqlVersao},
            {c + QStringLiteral("Ano"), InstrucaoSql::Banco::Declaracao, kSqlVersao},
            {c + QStringLiteral("VerificaCatalogo"), C, kSqlQuantidade},
            {c + QStringLiteral("Expande"), C, kSqlArquivos},
            {c + QStringLiteral("SubstituiDeclaracao"), InstrucaoSql::Banco::Declaracao, kSqlCabecalho}};
}

} // namespace zorv
