/*
 * Looks up and searches foreign remittance records in the open declaration's database, using the
 * read helpers of the base class. Each read opens a list with its parameters, copies the fields
 * into plain values and then calls Encerra, so results don't depend on the cursor. The search text
 * is assembled from the criteria in SqlPesquisa, while Pesquisa binds the values; the two must
 * test the criteria alike. Instrucoes lists the same SQL under names.
 */
#include "persistence/exterior/TConsultasRemessa.h"

#include <QStringList>

#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/Util.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlNomePorNi = QStringLiteral("select tb_remessa.trem_nome\n"
                                             "from tb_remessa\n"
                                             "where tb_remessa.trem_ni = :ni");
const QString kSqlJaExiste = QStringLiteral("select trem_id\n"
                                            "from tb_remessa\n"
                                            "where trem_nif = :nif\n"
                                            "and trem_cd_pais = :pais\n"
                                            "and trem_in_tipo_beneficiario = :beneficiario");
// A sum without a group by returns one row even when nothing matches, with null in both columns;
// TotaisValores turns those nulls into zero.
const QString kSqlTotais =
    QStringLiteral("select sum(tvre_vl_rendimento_pago) as rendimento, sum(tvre_vl_irrf) as irrf from "
                   "TB_VALOR_REMESSA where TREM_ID = :TREM_ID");

// Ends inside the where clause, so SqlPesquisa can append its conditions with "and". The join is
// an inner one: a record whose country code is missing from tb_pais does not appear in the
// results.
const QString kSqlPesquisaBase = QStringLiteral("select tb_remessa.trem_id,\n"
                                                "       tb_remessa.trem_cidade,\n"
                                                "       tb_remessa.trem_bairro,\n"
                                                "       tb_remessa.trem_complemento,\n"
                                                "       tb_remessa.trem_cx_postal,\n"
                                                "       tb_remessa.trem_estado,\n"
                                                "       tb_remessa.trem_in_pf_pj,\n"
                                                "       tb_remessa.trem_in_tipo_beneficiario,\n"
                                                "       tb_remessa.trem_logradouro,\n"
                                                "       tb_remessa.trem_ni,\n"
                                                "       tb_remessa.trem_nif,\n"
                                                "       tb_remessa.trem_nome,  \n"
                                                "       tb_remessa.trem_numero,\n"
                                                "       tb_remessa.trem_telefone,\n"
                                                "       tb_pais.tpai_nome,\n"
                                                "       tb_remessa.trem_cd_pais\n"
                                                "from tb_remessa,  tb_pais\n"
                                                "where tb_remessa.trem_cd_pais = tb_pais.tpai_cd\n");
const QString kOrdem = QStringLiteral("\norder by tb_remessa.trem_id");

// Spaces around the number are accepted, so " 249 " gives 249. Empty text or letters set ok to
// false, and each caller decides what that means.
int codigoPais(const QString& texto, bool* ok) {
    return texto.trimmed().toInt(ok);
}

} // namespace

// A complete, valid CPF or CNPJ is reduced to its base by codecni. Anything else, such as a
// partial number or one that fails validation, stays as its digits and serves as a prefix: "123"
// finds the numbers that begin with 123. An empty result means no condition on this field.
QString TConsultasRemessa::NiParaPesquisa(const QString& digitado) {
    const QString d = ExtraiDigitos(digitado);
    if (d.size() == 11 && TCpf::ValidaCpf(d, false) == Msg::SemErro)
        return codecni::BaseCpf(d);
    if (d.size() == 14 && TCnpj::ValidaCnpj(d, false, false) == Msg::SemErro)
        return codecni::BaseCnpj(d);
    return d;
}

// With Tipo 2, Nome "A" and the rest empty, the text added is "and  TREM_IN_TIPO_BENEFICIARIO =
// :TIPO and  TREM_NOME STARTING WITH :NOME". A condition added here needs its parameter bound
// under the same test in Pesquisa.
QString TConsultasRemessa::SqlPesquisa(const TCriteriosPesquisaRemessa& c) {
    QStringList condicoes;
    // One of the two forms goes in whatever the criteria, so the list is never empty and the
    // leading "and" has something to join. A Tipo other than 1 or 2 takes every type except '0'; a
    // null type fails that comparison too.
    condicoes << (c.Tipo == 1 || c.Tipo == 2 ? QStringLiteral("TREM_IN_TIPO_BENEFICIARIO = :TIPO")
                                             : QStringLiteral("TREM_IN_TIPO_BENEFICIARIO <> '0'"));
    if (!c.CdPais.trimmed().isEmpty())
        condicoes << QStringLiteral("TREM_CD_PAIS = :PAIS");
    // STARTING WITH matches a prefix and treats % and _ as ordinary characters, so typed text
    // needs no escaping as it would with LIKE.
    if (!c.Nif.isEmpty())
        condicoes << QStringLiteral("TREM_NIF STARTING WITH :NIF");
    if (!NiParaPesquisa(c.Ni).isEmpty())
        condicoes << QStringLiteral("TREM_NI STARTING WITH :NI");
    if (!c.Nome.isEmpty())
        condicoes << QStringLiteral("TREM_NOME STARTING WITH :NOME");
    return kSqlPesquisaBase + QStringLiteral("and  ") + condicoes.join(QStringLiteral(" and  ")) + kOrdem;
}

// The number is compared whole and as given, so the caller passes it in the form the table stores.
// An empty result means either no record or a blank name. If several records share the number, the
// first row returned decides.
QString TConsultasRemessa::NomePorNi(const QString& base) {
    auto q =
        AbreLista(kSqlNomePorNi, [&base](fb::Query& c) { c.param(QStringLiteral("ni")).setString(base); });
    const QString nome = q->eof() ? QString() : q->field(QStringLiteral("TREM_NOME")).asTrimmed();
    Encerra(*q);
    return nome;
}

qint32 TConsultasRemessa::IdPorNifPaisTipo(const QString& nif, const QString& cdPais, const QString& tipo) {
    bool ok = false;
    const int pais = codigoPais(cdPais, &ok);
    // Returns before a query is opened, so there is nothing to close. Zero is also the answer when
    // no record matches.
    if (!ok)
        return 0;
    auto q = AbreLista(kSqlJaExiste, [&](fb::Query& c) {
        c.param(QStringLiteral("nif")).setString(nif);
        c.param(QStringLiteral("pais")).setInt(pais);
        c.param(QStringLiteral("beneficiario")).setString(tipo);
    });
    const qint32 id = q->eof() ? 0 : qint32(q->field(QStringLiteral("TREM_ID")).asInt());
    Encerra(*q);
    return id;
}

TTotaisRemessa TConsultasRemessa::TotaisValores(qint32 idRemessa) {
    auto q = AbreLista(kSqlTotais,
                       [idRemessa](fb::Query& c) { c.param(QStringLiteral("TREM_ID")).setInt(idRemessa); });
    TTotaisRemessa t;
    if (!q->eof()) {
        const fb::Field r = q->field(QStringLiteral("RENDIMENTO"));
        const fb::Field i = q->field(QStringLiteral("IRRF"));
        // Null means there was nothing to add up, and counts as zero.
        t.RendimentoPago = r.isNull() ? 0 : r.asMoney();
        t.Irrf = i.isNull() ? 0 : i.asMoney();
    }
    Encerra(*q);
    return t;
}

std::vector<TLinhaPesquisaRemessa> TConsultasRemessa::Pesquisa(const TCriteriosPesquisaRemessa& c) {
    // Reduced once for the binding below; SqlPesquisa derives the same value from the same input,
    // so :NI is in the text exactly when it is set here.
    const QString ni = NiParaPesquisa(c.Ni);
    auto q = AbreLista(SqlPesquisa(c), [&](fb::Query& s) {
        if (c.Tipo == 1 || c.Tipo == 2)
            s.param(QStringLiteral("TIPO")).setString(QString::number(c.Tipo));
        // Tests the text, not the number, as SqlPesquisa does: "abc" still puts :PAIS in the
        // statement, and it must receive a value.
        if (!c.CdPais.trimmed().isEmpty()) {
            bool ok = false;
            const int pais = codigoPais(c.CdPais, &ok);
            // A country that is no number matches no row.
            s.param(QStringLiteral("PAIS")).setInt(ok ? pais : -1);
        }
        if (!c.Nif.isEmpty())
            s.param(QStringLiteral("NIF")).setString(c.Nif);
        if (!ni.isEmpty())
            s.param(QStringLiteral("NI")).setString(ni);
        if (!c.Nome.isEmpty())
            s.param(QStringLiteral("NOME")).setString(c.Nome);
    });
    std::vector<TLinhaPesquisaRemessa> linhas;
    // Reads from the row the cursor is on, so all fields have to be taken before next() moves it.
    auto texto = [&q](const char* coluna) { return q->field(QString::fromLatin1(coluna)).asTrimmed(); };
    while (!q->eof()) {
        TLinhaPesquisaRemessa l;
        l.Id = qint32(q->field(QStringLiteral("TREM_ID")).asInt());
        l.InTipoBeneficiario = texto("TREM_IN_TIPO_BENEFICIARIO");
        l.CdPais = texto("TREM_CD_PAIS");
        l.NomePais = texto("TPAI_NOME");
        l.Nif = texto("TREM_NIF");
        l.InPfPj = texto("TREM_IN_PF_PJ");
        l.Ni = texto("TREM_NI");
        l.Nome = texto("TREM_NOME");
        l.Logradouro = texto("TREM_LOGRADOURO");
        l.Numero = texto("TREM_NUMERO");
        l.Complemento = texto("TREM_COMPLEMENTO");
        l.Bairro = texto("TREM_BAIRRO");
        l.CxPostal = texto("TREM_CX_POSTAL");
        l.Cidade = texto("TREM_CIDADE");
        l.Estado = texto("TREM_ESTADO");
        l.Telefone = texto("TREM_TELEFONE");
        linhas.push_back(std::move(l));
        q->next();
    }
    // Reached after the last row has been copied; it closes the cursor and ends the read
    // transaction.
    Encerra(*q);
    return linhas;
}

// The search appears twice because its text varies: once with default criteria and once with
// criteria filled in, so that the optional conditions are present too. The values given only shape
// the text; none is bound or run here.
InstrucoesSql TConsultasRemessa::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TConsultasRemessa.");
    TCriteriosPesquisaRemessa todos;
    TCriteriosPesquisaRemessa completo{2, QStringLiteral("249"), QStringLiteral("N"), QStringLiteral("1"),
                                       QStringLiteral("A")};
    return {{c + QStringLiteral("NomePorNi"), D, kSqlNomePorNi},
            {c + QStringLiteral("IdPorNifPaisTipo"), D, kSqlJaExiste},
            {c + QStringLiteral("TotaisValores"), D, kSqlTotais},
            {c + QStringLiteral("Pesquisa(todos)"), D, SqlPesquisa(todos)},
            {c + QStringLiteral("Pesquisa(completo)"), D, SqlPesquisa(completo)}};
}

} // namespace zorv
