/*
 * Tells what a database file is from its own tables and rows, and whether that fits the place
 * where it stands. Le works out the kind from the table names first, because the kind decides
 * which further queries can run, and fills a plain value that can also travel as JSON. Desvio then
 * compares that value with an expectation, built directly or from a file name, and returns the
 * first mismatch as a message for the user, or an empty text when there is none.
 */
#include "persistence/TIdentidadeBanco.h"

#include <QRegularExpression>
#include <QSet>

#include "model/TNiContribuinte.h"
#include "persistence/TAtualizacaoDefinicoes.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The year must match exactly, while the version below is a minimum: 2013 with version 100 or 120
// is accepted, 2013 with version 99 is not.
constexpr qint64 kAnoIdentidade = 2013;
constexpr qint64 kVersaoMinimaIdentidade = 100;

// The engine pads its catalogue names with blanks, hence the TRIM. Only the names that tell the
// kinds apart are asked for, so a foreign database usually gives an empty set.
const QString kSqlIdentidadeTabelas = QStringLiteral(
    "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
    "RDB$RELATION_NAME IN ('VERSAO', 'ZORVS', 'ZORV_ITENS', 'BENEFICIARIOS', 'RESPONSAVEIS')");
const QString kSqlIdentidadeVersao = QStringLiteral("SELECT ANO, VERSAO FROM VERSAO");
const QString kSqlIdentidadeCabecalhos = QStringLiteral("SELECT COUNT(*) FROM ZORVS");
// Ordering by the key makes the chosen row the same at each reading, even if the table holds
// several.
const QString kSqlIdentidadeCabecalho =
    QStringLiteral("SELECT FIRST 1 IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR FROM ZORVS ORDER BY ZORV_DK");

QString textoIdentidade(const fb::Query& q, int i) {
    return q.field(i).isNull() ? QString() : q.field(i).asTrimmed();
}

// Rows keep the number without its check digits, so they are computed and appended before
// FormataNi rewrites the text in place. A kind other than "1" is labelled CNPJ.
QString niDoCabecalho(const QString& inPfPj, const QString& base) {
    QString ni = base + TNiContribuinte::CalculaDigitosNi(base);
    TNiContribuinte::FormataNi(ni);
    return (inPfPj == u'1' ? QStringLiteral("CPF ") : QStringLiteral("CNPJ ")) + ni;
}

} // namespace

TEsperadoBanco TEsperadoBanco::DoNomeArquivo(const QString& nome) {
    // Both ends are anchored, so the count of digits settles the split: 15 after the prefix are an
    // 11-digit number and a year, 18 are a 14-digit number and a year.
    static const QRegularExpression kNome(QStringLiteral("^ZORV2013(\\d{11}|\\d{14})(\\d{4})\\.FDB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = kNome.match(nome);
    if (!m.hasMatch())
        return Catalogo();
    const QString ni = m.captured(1);
    const bool cpf = ni.size() == 11;
    // The two check digits are dropped to match the rows: ZORV2013123456789012012.FDB gives kind
    // "1", base "123456789" and year "2012".
    return Declaracao(cpf ? QStringLiteral("1") : QStringLiteral("2"), ni.left(cpf ? 9 : 12), m.captured(2));
}

TIdentidadeBanco TIdentidadeBanco::Le(fb::Connection& banco) {
    TIdentidadeBanco id;
    // A read-only unit, so that identifying a file does not write to it.
    TUnidadeTrabalho trabalho(&banco, TUnidadeTrabalho::SoLeitura());
    QSet<QString> tabelas;
    {
        const auto q = trabalho.Consulta(kSqlIdentidadeTabelas);
        for (q->open(); !q->eof(); q->next())
            tabelas << q->field(0).asTrimmed();
    }
    id.temVersao = tabelas.contains(QStringLiteral("VERSAO"));
    // Querying a table that does not exist would be an engine error, so the set is consulted
    // first. An empty table or a NULL leaves 0, which VersaoAceita refuses.
    if (id.temVersao) {
        const auto q = trabalho.Consulta(kSqlIdentidadeVersao);
        q->open();
        if (!q->eof()) {
            id.ano = q->field(0).isNull() ? 0 : q->field(0).asInt();
            id.versao = q->field(1).isNull() ? 0 : q->field(1).asInt();
        }
    }
    const bool cabecalho = tabelas.contains(QStringLiteral("ZORVS"));
    // Both kinds have ZORVS, so the other tables decide: RESPONSAVEIS without ZORV_ITENS is a
    // catalogue, ZORV_ITENS with BENEFICIARIOS a declaration. Any other mix stays Outro.
    if (cabecalho && tabelas.contains(QStringLiteral("RESPONSAVEIS")) &&
        !tabelas.contains(QStringLiteral("ZORV_ITENS")))
        id.tipo = Tipo::Catalogo;
    else if (cabecalho && tabelas.contains(QStringLiteral("ZORV_ITENS")) &&
             tabelas.contains(QStringLiteral("BENEFICIARIOS")))
        id.tipo = Tipo::Declaracao;
    if (id.tipo == Tipo::Declaracao) {
        {
            const auto q = trabalho.Consulta(kSqlIdentidadeCabecalhos);
            q->open();
            id.cabecalhos = q->eof() ? 0 : int(q->field(0).asInt());
        }
        const auto q = trabalho.Consulta(kSqlIdentidadeCabecalho);
        q->open();
        if (!q->eof()) {
            id.inPfPj = textoIdentidade(*q, 0);
            id.nrPfPj = textoIdentidade(*q, 1);
            id.anRetenca = textoIdentidade(*q, 2);
            id.nome = textoIdentidade(*q, 3);
        }
    }
    // The unit ends here, with its queries already out of scope, before Revisao reads through the
    // connection itself.
    trabalho.Confirma();
    if (id.tipo == Tipo::Declaracao)
        id.revisao = TAtualizacaoDefinicoes::Revisao(banco);
    return id;
}

bool TIdentidadeBanco::VersaoAceita() const {
    return temVersao && ano == kAnoIdentidade && versao >= kVersaoMinimaIdentidade;
}

// An equal revision is not later. Le leaves the revision at 0 for anything but a declaration, so
// those never count as later.
bool TIdentidadeBanco::Posterior() const {
    return revisao > TAtualizacaoDefinicoes::RevisaoAtual;
}

// The checks run from the coarsest to the finest, since each later one relies on fields that mean
// something only once the earlier ones have passed.
QString TIdentidadeBanco::Desvio(const TEsperadoBanco& esperado) const {
    const bool catalogo = esperado.papel == TEsperadoBanco::Papel::Catalogo;
    if (tipo == Tipo::Outro)
        return QStringLiteral("o arquivo é um banco de dados de outro programa");
    if (catalogo && tipo == Tipo::Declaracao)
        return QStringLiteral("o arquivo é uma declaração, não o catálogo de declarações do programa");
    // This must come before the next test, which is also true for a template and would tell the
    // user that a declaration was expected.
    if (esperado.papel == TEsperadoBanco::Papel::Modelo && tipo == Tipo::Catalogo)
        return QStringLiteral("o arquivo é o catálogo de declarações do programa, não o banco modelo");
    if (!catalogo && tipo == Tipo::Catalogo)
        return QStringLiteral("o arquivo é o catálogo de declarações do programa, não uma declaração");
    if (!VersaoAceita())
        return QStringLiteral("o arquivo é de outro ano ou de outra versão do programa (ano %1, versão %2)")
            .arg(ano)
            .arg(versao);
    // A catalogue is done here: its revision and header count were never read.
    if (catalogo)
        return {};
    if (Posterior())
        return QStringLiteral("o arquivo foi gravado por uma versão mais nova do programa (definições da "
                              "revisão %1; esta versão lê até a revisão %2)")
            .arg(revisao)
            .arg(TAtualizacaoDefinicoes::RevisaoAtual);
    if (esperado.papel == TEsperadoBanco::Papel::Modelo)
        return cabecalhos == 0
                   ? QString()
                   : QStringLiteral("o arquivo contém uma declaração, não o banco modelo do programa");
    if (cabecalhos == 0)
        return QStringLiteral("o arquivo não contém o cabeçalho de declaração alguma (é uma cópia do banco "
                              "modelo do programa, ou perdeu o cabeçalho)");
    if (cabecalhos > 1)
        return QStringLiteral("o arquivo contém %1 declarações, e não uma").arg(cabecalhos);
    // The texts are compared as they are, leading zeros included. In the message, arg with several
    // texts replaces all the markers in one pass, so a name containing "%3" is shown unchanged.
    if (inPfPj != esperado.inPfPj || nrPfPj != esperado.nrPfPj || anRetenca != esperado.anRetenca)
        return QStringLiteral("o arquivo contém a declaração de outro declarante ou de outro ano (%1%2, "
                              "ano-calendário %3)")
            .arg(niDoCabecalho(inPfPj, nrPfPj), nome.isEmpty() ? QString() : QStringLiteral(", ") + nome,
                 anRetenca);
    return {};
}

// The kind is written as its number, so reordering Tipo would change the meaning of objects
// already stored. The keys must match those DeJson reads.
QJsonObject TIdentidadeBanco::ParaJson() const {
    return {{QStringLiteral("tipo"), int(tipo)},
            {QStringLiteral("temVersao"), temVersao},
            {QStringLiteral("ano"), ano},
            {QStringLiteral("versao"), versao},
            {QStringLiteral("revisao"), revisao},
            {QStringLiteral("cabecalhos"), cabecalhos},
            {QStringLiteral("inPfPj"), inPfPj},
            {QStringLiteral("nrPfPj"), nrPfPj},
            {QStringLiteral("anRetenca"), anRetenca},
            {QStringLiteral("nome"), nome}};
}

// Missing or mistyped values become 0, false or empty, and an unknown kind becomes Outro, which
// Desvio rejects for every expected role.
TIdentidadeBanco TIdentidadeBanco::DeJson(const QJsonObject& o) {
    TIdentidadeBanco id;
    const int t = o.value(u"tipo").toInt();
    id.tipo = t == int(Tipo::Catalogo)     ? Tipo::Catalogo
              : t == int(Tipo::Declaracao) ? Tipo::Declaracao
                                           : Tipo::Outro;
    id.temVersao = o.value(u"temVersao").toBool();
    id.ano = o.value(u"ano").toInteger();
    id.versao = o.value(u"versao").toInteger();
    id.revisao = o.value(u"revisao").toInt();
    id.cabecalhos = o.value(u"cabecalhos").toInt();
    id.inPfPj = o.value(u"inPfPj").toString();
    id.nrPfPj = o.value(u"nrPfPj").toString();
    id.anRetenca = o.value(u"anRetenca").toString();
    id.nome = o.value(u"nome").toString();
    return id;
}

// The header statements are listed for declarations only, as Le runs them for no other kind.
InstrucoesSql TIdentidadeBanco::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TIdentidadeBanco.Le tabelas"), C, kSqlIdentidadeTabelas},
            {QStringLiteral("TIdentidadeBanco.Le versao"), C, kSqlIdentidadeVersao},
            {QStringLiteral("TIdentidadeBanco.Le tabelas"), D, kSqlIdentidadeTabelas},
            {QStringLiteral("TIdentidadeBanco.Le versao"), D, kSqlIdentidadeVersao},
            {QStringLiteral("TIdentidadeBanco.Le cabecalhos"), D, kSqlIdentidadeCabecalhos},
            {QStringLiteral("TIdentidadeBanco.Le cabecalho"), D, kSqlIdentidadeCabecalho}};
}

} // namespace zorv
