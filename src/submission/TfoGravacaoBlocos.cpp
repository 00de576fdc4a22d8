// The beneficiary blocks of the writer: the declarant's own beneficiaries,
// their judicial values, the beneficiaries of funds, processes, RRA, health
// plans, payments abroad and complementary information.

#include "submission/TfoGravacao.h"

#include <algorithm>
#include <tuple>
#include <variant>

#include <QFile>

#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TListaValidadores.h"
#include "leiaute/TRegraNegocio.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/Util.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"
#include "platform/text/Formats.h"
#include "submission/EGravacao.h"
#include "submission/TFormatoDeclaracao.h"

namespace zorv {

namespace {

using F = TFormatoDeclaracao;

// "S.VL_X_JAN, S.VL_X_FEV, ..."; with an alias prefix each column is also
// renamed ("J.VL_X_JAN AS J_VL_X_JAN").
QString meses(const QString& serie, int n, const QString& alias = {}) {
    // Built on the first call and shared by all later ones. The blocks ask for 12 or 13 suffixes
    // through other helpers but for 13 here, so the list must reach index n - 1; a shorter list
    // would be read past its end.
    static const QStringList sufixos = MesesColunas(true);
    // The column name without its table prefix, used for the renamed form. A name with no dot is
    // kept whole, because indexOf gives -1 and the cut then starts at 0.
    const QString coluna = serie.mid(serie.indexOf(u'.') + 1);
    QStringList l;
    for (int m = 0; m < n; ++m) {
        const QString sufixo = u'_' + sufixos[m];
        QString item = serie + sufixo;
        if (!alias.isEmpty())
            item += QStringLiteral(" AS ") + alias + coluna + sufixo;
        l.append(item);
    }
    return l.join(QStringLiteral(", "));
}

// Amount as text in whole cents, for the records that are put together by hand instead of through
// GravaMensal. A zero amount is written as a digit, not as an empty field.
QString centavos(qint64 valor) {
    return QString::number(F::Centavos(valor));
}

// Adds the amounts as they were read, before any conversion to cents, so the running totals fed by
// it stay in the database unit and must not be mixed with results of F::Centavos.
qint64 soma(const std::array<qint64, 13>& v) {
    qint64 s = 0;
    for (const qint64 x : v)
        s += x;
    return s;
}

// The statements of the blocks; those built from column lists are formed by
// the Sql* functions below.
// The code an item admits, as the analysis and the item's own lookup read
// it: the row of the year and annex, else the code in another annex of the
// year, else in any year.
const QString kSqlCodigo = QStringLiteral(
    "SELECT ANO, ANEXO, COD_RETENCAO, PF_PJ_AMBOS, RESUMO, REGIME, COMPROVANTE, DEDUCAO, IN4, SUBJUDICE, "
    "RENDIMENTOS_ISENTOS, NAT_DECLARANTE, DECIMO_TERCEIRO FROM CODRET "
    "WHERE COD_RETENCAO = :CODIGO ORDER BY CASE WHEN ANO = :ANO THEN 0 ELSE 1 END, "
    "CASE WHEN ANEXO = :ANEXO THEN 0 ELSE 1 END, ANO DESC, ANEXO");
// Whether any process annex has items: the rows of ZORV_ITENS_PROCESSO.
const QString kSqlExisteProcesso =
    QStringLiteral("select first 1 F.FONTE_DK from FONTES F where F.IN_TIPO = 1 and exists "
                   "(select 1 from ZORV_ITENS I where I.E_FONTE_DK = F.FONTE_DK)");
// The lawyer is optional, hence the left join; the beneficiary is not, and an item with no row in
// BENEFICIARIOS drops out of the result. Both joins bring a name, so the lawyer's is renamed
// NM_ADVOGADO to keep it apart from the beneficiary's NM_NM_EMPR.
const QString kSqlRra = QStringLiteral(
    "select R.*, A.NM_NM_EMPR as NM_ADVOGADO, B.NM_NM_EMPR from RRA_ITEM R "
    "left join BENEFICIARIOS A on A.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO and A.NR_PF_PJ = R.NR_ADVOGADO "
    "join BENEFICIARIOS B on B.IN_PF_PJ = R.IN_PF_PJ and B.NR_PF_PJ = R.NR_PF_PJ "
    "order by R.IN_TIPO_RRA, R.RRA_PROCESSO nulls first, R.IN_PF_PJ_ADVOGADO nulls first, "
    "R.NR_ADVOGADO nulls first, R.NR_PF_PJ nulls first, R.NATUREZA nulls first");
// GeraPlanoSaude reads these columns by position: 0 the key passed on to the holders' statement, 1
// the number, 2 the ANS registration, 3 the name. Reordering the select list would put values in
// the wrong fields without any error.
const QString kSqlOperadoras = QStringLiteral(
    "select O.TPO_ID, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, B.NM_NM_EMPR_CV from TB_PS_OPERADORA O "
    "join BENEFICIARIOS B on B.IN_PF_PJ = O.TPO_IN_PF_PJ and B.NR_PF_PJ = O.TPO_NR_PF_PJ "
    "order by O.TPO_IN_PF_PJ, O.TPO_NR_PF_PJ");
// Read by position as well: 0 key, 1 number, 2 amount paid, 3 name. It runs once for each
// operator, with the operator's key as parameter.
const QString kSqlTitulares =
    QStringLiteral("select T.TPT_ID, T.TPT_NR_PF_PJ, T.TPT_VL_PAGO, B.NM_NM_EMPR_CV from TB_PS_TITULAR T "
                   "join BENEFICIARIOS B on B.IN_PF_PJ = T.TPT_IN_PF_PJ and B.NR_PF_PJ = T.TPT_NR_PF_PJ "
                   "where T.TPT_TPO_ID = :operadora order by T.TPT_IN_PF_PJ, T.TPT_NR_PF_PJ");
// Dependants without CPF keep their name in their row and come first, by
// date of birth; those with a CPF follow, by CPF.
const QString kSqlDependentesSemCpf = QStringLiteral(
    "select TPD_NR_PF_PJ, TPD_DT_NASC, TPD_NOME_CV as NOME, TPD_TPRD_CD, TPD_VL_PAGO from TB_PS_DEPENDENTE "
    "where TPD_TPT_ID = :titular and TPD_NOME_CV is not null order by TPD_DT_NASC nulls first");
// Must return the same five columns in the same order as the statement for dependants without CPF,
// since one loop reads both by position. The tests on TPD_NOME_CV, null here and not null there,
// keep a dependant from appearing in both.
const QString kSqlDependentesComCpf = QStringLiteral(
    "select D.TPD_NR_PF_PJ, D.TPD_DT_NASC, B.NM_NM_EMPR_CV as NOME, D.TPD_TPRD_CD, D.TPD_VL_PAGO "
    "from TB_PS_DEPENDENTE D join BENEFICIARIOS B on B.IN_PF_PJ = D.TPD_IN_PF_PJ "
    "and B.NR_PF_PJ = D.TPD_NR_PF_PJ where D.TPD_TPT_ID = :titular and D.TPD_NOME_CV is null "
    "order by D.TPD_NR_PF_PJ, D.TPD_DT_NASC");
// This order is provisional. GeraRemessa sorts the rows again by the key of the formed line, with
// a stable sort, so what is set here decides the order among beneficiaries whose keys are equal.
const QString kSqlRemessas = QStringLiteral(
    "select * from TB_REMESSA order by TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF nulls first");
const QString kSqlValoresRemessa = QStringLiteral(
    "select * from TB_VALOR_REMESSA where TREM_ID = :TREM_ID order by TVRE_DATA, TVRE_CD_RETENCAO, "
    "TVRE_CD_TIPO_RENDIMENTO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF");
// The items with court values, and those with exempt income.
const QString kSqlChavesJudiciais = QStringLiteral("select E_ZORV_ITEM_DK from JUDICIAIS");
const QString kSqlChavesIsentos = QStringLiteral("select E_ZORV_ITEM_DK from ISENTOS");
// Padding makes the text order follow the numeric one: 12345678 is compared as 012345678 and comes
// before 100000000, while unpadded it would come after.
const QString kSqlInfoComp =
    QStringLiteral("select * from INFOCOMPS where IN_PF_PJ = '1' order by LPAD(NR_PF_PJ, 9, '0')");

// Nine series of thirteen columns each, which gives 117 value columns besides the item key.
// ColunasJudiciais builds the select list from this table, so a series added here reaches both the
// joined statements and the separately read court values.
const char* const kSeriesJudiciais[] = {"VL_ANOANTERIOR", "VL_ANOATUAL",   "VL_RENDIME",
                                        "VL_DEDUCAO_PO",  "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                                        "VL_DEDUCAO_PA",  "VL_RETIDO",     "VL_DEPOSITO"};

} // namespace

// Starts with a comma so that it can follow "V.*" or "P.*" directly. The J_ prefix keeps names
// such as VL_RENDIME apart from the item's own columns; without it a lookup by name could find the
// wrong one. J_ZORV_ITEM_DK comes back null when the item has no court row, which is how callers
// tell the two cases apart.
QString TfoGravacao::ColunasJudiciais() {
    QString colunas = QStringLiteral(", J.E_ZORV_ITEM_DK AS J_ZORV_ITEM_DK");
    for (const char* serie : kSeriesJudiciais)
        colunas += QStringLiteral(", ") +
                   meses(QStringLiteral("J.") + QLatin1StringView(serie), 13, QStringLiteral("J_"));
    return colunas;
}

// The trailing space matters: callers put WHERE or ORDER BY straight after this text. A left join
// keeps the items that have no court values.
QString TfoGravacao::JuncaoJudiciais(const QString& chave) {
    return QStringLiteral("left join JUDICIAIS J on J.E_ZORV_ITEM_DK = %1 ").arg(chave);
}

// The two forms differ only in the last sort term, and each is kept as its own prepared query. The
// index order is right only when no number is shorter than nine characters: 12345678 sorts after
// 100000000 as plain text but before it once padded.
QString TfoGravacao::SqlPessoas(bool ordemDoIndice) {
    // Persons are ordered by their number padded to nine digits, the order of
    // their CPFs, so that a stored base shorter than nine digits lands where
    // the import's order rule expects it. When every number of the annex has
    // nine characters the padding changes nothing, and the order of the item
    // key's index spares the engine a sort of these wide rows. Court values
    // and exempt income are read apart (SqlApartadosDoAnexo); whether an item
    // has them comes from their keys (kSqlChaves*), not from a join per row.
    return QStringLiteral("select V.* from V_ZORV_ITENS_FONTE1 V "
                          "where V.TRIB_TRIBU = :TRIBU "
                          "order by V.TRIB_TRIBU, V.E_IN_PF_PJ, %1")
        .arg(ordemDoIndice ? QStringLiteral("V.E_NR_PF_PJ") : QStringLiteral("LPAD(V.E_NR_PF_PJ, 9, '0')"));
}

// Reads one side table for all codes of the declarant's own source, with no parameter. Its order
// by code, kind and number is that of SqlPessoas, so that the side cursor can move forward
// together with the person cursors; both must be given the same ordemDoIndice.
QString TfoGravacao::SqlApartadosDoAnexo(const QString& lista, const QString& tabela, bool ordemDoIndice) {
    // The alias is the last word of the table text: "JUDICIAIS J" gives J, which then qualifies
    // the item key in the join.
    const QString alias = tabela.section(u' ', -1);
    // The caller's list must begin with the item key, because LocalizaApartados reads field 0 as
    // the key. ITEM_CODIGO is added at the end and tells that method to which revenue code a
    // passed row belongs.
    return QStringLiteral("select %1, I.TRIB_TRIBU AS ITEM_CODIGO from %2 "
                          "join ZORV_ITENS I on I.ZORV_ITEM_DK = %3.E_ZORV_ITEM_DK "
                          "where I.E_FONTE_DK = 1 and I.E_IN_PF_PJ = '1' "
                          "order by I.TRIB_TRIBU, I.E_IN_PF_PJ, %4, I.E_PROCESSO, I.E_VARA, I.E_MUNICIPIO")
        .arg(lista, tabela, alias,
             ordemDoIndice ? QStringLiteral("I.E_NR_PF_PJ") : QStringLiteral("LPAD(I.E_NR_PF_PJ, 9, '0')"));
}

// Drops the two characters of the leading comma and space, so the list can open a select. What
// remains begins with the item key, as SqlApartadosDoAnexo requires.
QString TfoGravacao::ListaJudiciais() {
    return ColunasJudiciais().mid(2);
}

// The item key has to stay first. No renaming is needed here, because the row is read on its own
// and not beside the person's columns.
QString TfoGravacao::ListaIsentos() {
    return QStringLiteral("S.E_ZORV_ITEM_DK, %1, %2, %3, %4, S.VL_ANUAL_TITSOC, S.VL_ANUAL_LUCDIV, "
                          "S.VL_ANUAL_OUTRO, S.VL_ANUAL_DESCOUTRO")
        .arg(meses(QStringLiteral("S.VL_RIP65"), 13), meses(QStringLiteral("S.VL_DAC"), 13),
             meses(QStringLiteral("S.VL_PDV"), 13), meses(QStringLiteral("S.VL_AP"), 13));
}

// Same choice of order as for persons, but with company numbers padded to twelve characters, so
// the index order is right only when no stored number is shorter than that.
QString TfoGravacao::SqlEmpresas(bool ordemDoIndice) {
    return QStringLiteral("select * from V_ZORV_ITENS_FONTE1_PJ where TRIB_TRIBU = :TRIBU "
                          "order by TRIB_TRIBU, E_IN_PF_PJ, %1")
        .arg(ordemDoIndice ? QStringLiteral("E_NR_PF_PJ") : QStringLiteral("LPAD(E_NR_PF_PJ, 12, '0')"));
}

// The items of one fund, given by :FONTE, with their court values joined in. Sorting by code first
// lets GeraBenePFFCI open a code record whenever the code changes; unsorted rows would repeat the
// same code in several places.
QString TfoGravacao::SqlItensFundo() {
    return QStringLiteral("select V.*%1 from V_ZORV_ITENS_FONTE_FCI1 V %2WHERE V.FONTE_DK = :FONTE "
                          "ORDER BY V.trib_tribu, V.E_IN_PF_PJ, V.E_NR_PF_PJ")
        .arg(ColunasJudiciais(), JuncaoJudiciais(QStringLiteral("V.ZORV_ITEM_DK")));
}

// Rows come grouped by process, then by code, then by beneficiary. GeraProcesso detects a new
// process or code by comparing each row with the one before, so this grouping must hold or headers
// would be repeated.
QString TfoGravacao::SqlProcessos() {
    return QStringLiteral("select P.*%1 from ZORV_ITENS_PROCESSO P %2"
                          "order by P.TIPO_PROCESSO, P.NR_PF_PJ, P.E_FONTE_DK, P.TRIB_TRIBU, "
                          "P.E_IN_PF_PJ, LPAD(P.E_NR_PF_PJ, 12, '0')")
        .arg(ColunasJudiciais(), JuncaoJudiciais(QStringLiteral("P.ZORV_ITEM_DK")));
}

// Gathers statements of these blocks under names that point to the method running them. The texts
// come from the same constants and Sql* functions the methods use, so an entry cannot drift from
// what is executed. Statements that depend on ordemDoIndice are entered twice, once as
// "preenchido" and once as "indice".
InstrucoesSql TfoGravacao::InstrucoesBlocos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TfoGravacao.");
    InstrucoesSql l{{c + QStringLiteral("SelecionaCodigo"), D, kSqlCodigo}};
    for (const bool indice : {false, true})
        l.push_back({c + QStringLiteral("GeraPFBene(%1)")
                             .arg(indice ? QStringLiteral("indice") : QStringLiteral("preenchido")),
                     D, SqlPessoas(indice)});
    l.push_back({c + QStringLiteral("LeChaves(judiciais)"), D, kSqlChavesJudiciais});
    l.push_back({c + QStringLiteral("LeChaves(isentos)"), D, kSqlChavesIsentos});
    // The name, list and table of each entry match what GeraPFBene passes to AbreApartados; a
    // change there has to be repeated here.
    for (const auto& [nome, lista, tabela] :
         {std::tuple{QStringLiteral("judiciais"), ListaJudiciais(), QStringLiteral("JUDICIAIS J")},
          std::tuple{QStringLiteral("isentos"), ListaIsentos(), QStringLiteral("ISENTOS S")}}) {
        for (const bool indice : {false, true})
            l.push_back({c + QStringLiteral("AbreApartados(%1, %2)")
                                 .arg(nome, indice ? QStringLiteral("indice") : QStringLiteral("preenchido")),
                         D, SqlApartadosDoAnexo(lista, tabela, indice)});
    }
    for (const bool indice : {false, true})
        l.push_back({c + QStringLiteral("GeraPJBene(%1)")
                             .arg(indice ? QStringLiteral("indice") : QStringLiteral("preenchido")),
                     D, SqlEmpresas(indice)});
    l.insert(l.end(), {{c + QStringLiteral("GeraProcesso(existe)"), D, kSqlExisteProcesso},
                       {c + QStringLiteral("GeraProcesso"), D, SqlProcessos()},
                       {c + QStringLiteral("GeraRRA"), D, kSqlRra},
                       {c + QStringLiteral("GeraPlanoSaude(operadoras)"), D, kSqlOperadoras},
                       {c + QStringLiteral("GeraPlanoSaude(titulares)"), D, kSqlTitulares},
                       {c + QStringLiteral("GeraPlanoSaude(dependentes sem CPF)"), D, kSqlDependentesSemCpf},
                       {c + QStringLiteral("GeraPlanoSaude(dependentes com CPF)"), D, kSqlDependentesComCpf},
                       {c + QStringLiteral("GeraRemessa(beneficiarios)"), D, kSqlRemessas},
                       {c + QStringLiteral("GeraRemessa(valores)"), D, kSqlValoresRemessa},
                       {c + QStringLiteral("GeraInfoComp"), D, kSqlInfoComp}});
    return l;
}

const TfoGravacao::RegistroValores& TfoGravacao::RegistroDe(const QString& tag) {
    // The tags are literals: their text is compared only when the same data
    // pointer is met again.
    for (const RegistroValores& r : m_registrosValores)
        if (r.tag.constData() == tag.constData() && r.tag == tag)
            return r;
    // First use of a tag: its Latin-1 bytes and its layout are worked out once and kept for later
    // records. Equal literals at different addresses may each get an entry, which costs a little
    // space but gives the same result. GravaMensal asks for the entry once per call and does not
    // hold on to it.
    m_registrosValores.push_back({tag, tag.toLatin1(), F::LeiauteDe(tag)});
    return m_registrosValores.back();
}

// Reads the months of one series, forms the record, checks it and writes it. The amounts are
// returned on every path, including those that write nothing, so callers can add them to a total
// without asking whether a record was written or the run is check-only.
std::array<qint64, 13> TfoGravacao::GravaMensal(const Linha& q, const Serie& serie, const QString& tag,
                                                bool dozeMeses) {
    std::array<qint64, 13> v = Valores(q, serie);
    const RegistroValores& r = RegistroDe(tag);
    // Filled by RegistroMensal and handed to AceitaValores below, which judges the size of the
    // record by it together with the count of 14 fields.
    int maior = 0;
    try {
        // A false result means there is no record to write, and the checks on the indicator and
        // the code are skipped with it. That is why an item without such values raises no failure
        // for a tag its code does not admit.
        if (!F::RegistroMensal(r.bytes, std::span<const qint64>(v.data(), dozeMeses ? 12 : 13), dozeMeses,
                               m_linhaValores, &maior))
            return v;
    } catch (const EGravacao& e) {
        // A negative month: the check-only run notes it and goes on.
        Falha(e.Mensagem());
        return v;
    }
    // Placed after the record is formed, so the declarant's indicator is demanded only when there
    // is something to declare under this tag.
    if (tag == u"RIVC" && !m_copa)
        Falha(QStringLiteral("Rendimento isento de voluntário da copa sem o indicador do declarante"));
    // The type comes from the cached layout, which spares a lookup by tag for each record. The
    // check stands before the write and before the check-only exit, so both kinds of run report
    // the same refusals.
    VerificaCodigoValores(tag, r.leiaute.tipo);
    // Digits only, the tag and thirteen fields (the last one empty in the
    // twelve-month records): written as formed when its sizes already pass
    // the layout; otherwise the full check says why it does not.
    if (!F::AceitaValores(r.leiaute, 14, maior, m_declaranteArquivo)) {
        // The slower path through the general writer. Going by way of Latin-1 loses nothing, as
        // the line holds just the tag, digits and bars.
        GravaLinha(QString::fromLatin1(m_linhaValores));
        return v;
    }
    // A check-only run ends here: all checks above have been made, but the output buffer is left
    // untouched.
    if (m_somenteVerifica)
        return v;
    m_saida += m_linhaValores;
    m_saida += "\r\n";
    // Records gather in memory until the buffer reaches 65,536 bytes and are then handed on
    // together. The test comes after the append, so the buffer can exceed that size by part of a
    // record.
    if (m_saida.size() >= (1 << 16))
        Descarrega();
    return v;
}

// Sets the code against which the following value records are checked, so it has to be called
// before the beneficiaries of that code are written. Each pair of annex and code is read from the
// table once; code 1889 in annex 2, for example, is kept under "2|1889". The year is not in the
// key, so the entries hold for the m_anoCalendario under which they were read.
void TfoGravacao::SelecionaCodigo(const QString& codigo, const QString& anexo) {
    const QString chave = anexo + u'|' + codigo;
    auto lido = m_codigosLidos.constFind(chave);
    if (lido == m_codigosLidos.cend()) {
        // The statement is prepared at the first miss and kept; later misses close it, set the
        // three parameters again and reopen it.
        if (!m_codigos) {
            m_codigos = NovaConsulta(kSqlCodigo);
            m_codigos->prepare();
        }
        fb::Query& q = *m_codigos;
        q.close();
        q.param(QStringLiteral("ANO")).setString(QString::number(m_anoCalendario));
        q.param(QStringLiteral("ANEXO")).setString(anexo);
        q.param(QStringLiteral("CODIGO")).setString(codigo);
        q.open();
        // A code missing from the table admits no flagged record, as on import.
        TCodigoRetencao c;
        // Only the first row counts, since the statement sorts the best match to the front: the
        // calendar year before other years, then the requested annex, then the latest year.
        if (!q.eof()) {
            // The import reads a person declarant as nature 9.
            const int natureza = m_declaranteArquivo.tipo == 1 ? 9 : m_natureza.toInt();
            c.CarregaLinha(TColecaoCodigoRetencao::LeLinha(q), true, quint8(natureza));
        }
        q.close();
        // The row may belong to another annex, or there may have been none, so the code and annex
        // asked for are set after loading. Failure messages then quote the code being written.
        c.SetCodigo(codigo);
        c.SetAnexo(anexo);
        lido = m_codigosLidos.insert(chave, c);
    }
    // Turns the check on again, since GeraRRA switches it off for its own block.
    m_valores.verifica = true;
    m_valores.codigo = *lido;
}

// Must follow the choice of each new beneficiary and precede its value records: the number goes
// into failure messages, and pj decides which values the code admits. A missed call would judge a
// record by the previous beneficiary.
void TfoGravacao::SelecionaBeneficiario(const QString& ni, bool pj) {
    m_valores.beneficiario = ni;
    m_valores.pj = pj;
}

// For records formed by hand, such as the annual ones, where no cached layout supplies the type.
void TfoGravacao::VerificaCodigoValores(const QString& tag) {
    VerificaCodigoValores(tag, TRegrasAnalisador::TipoDoIdentificador(tag));
}

void TfoGravacao::VerificaCodigoValores(const QString& tag, int tipo) {
    if (!m_valores.verifica)
        return;
    // A tag with no known type (negative) passes unchecked here; otherwise the code itself
    // decides, separately for persons and companies.
    if (tipo < 0 || TRegrasAnalisador::CodigoPermiteValores(static_cast<TTipoRegistro>(tipo),
                                                            m_valores.codigo, m_valores.pj))
        return;
    // Dropping the record would lose the amounts it declares.
    const TRegraNegocio* regra = TListaValidadores::Catalogo().Procura(u"ER_CodretValores");
    Falha(QStringLiteral("Registro recusado pelo leiaute: %1 do beneficiário %2 no código de receita %3: %4")
              .arg(tag, m_valores.beneficiario, m_valores.codigo.GetCodigo(),
                   regra ? regra->Mensagem() : QString()));
}

// ---- the declarant's own beneficiaries -----------------------------------------

bool TfoGravacao::NumeroPessoaEscrito(QStringView numero) {
    // The column's character set holds no character beyond one UTF-16 unit.
    return numero.size() < 9 || (numero[0] >= u'0' && numero[0] <= u'9');
}

// Writes the persons of one code. The person cursor is reopened for each code, while the cursors
// of court values and exempt income are opened once and run on across codes, matched by item key.
// The method does not select the code itself, so SelecionaCodigo must already have been called for
// tribu.
void TfoGravacao::GeraPFBene(const QString& tribu, const QString& isentos, bool subjudice,
                             bool ordemDoIndice) {
    // One statement per generation and kind of code, its court values joined
    // in rather than read per item.
    Pessoas& p = m_pessoas[ordemDoIndice ? 1 : 0];
    const bool nova = !p.consulta;
    if (nova) {
        p.consulta = NovaConsulta(SqlPessoas(ordemDoIndice));
        p.consulta->prepare();
    }
    fb::Query& q = *p.consulta;
    q.close();
    q.param(QStringLiteral("TRIBU")).setString(tribu);
    q.open();
    // Column positions are looked up after the first opening and reused, as the statement text
    // does not change between codes. This saves a search by name for each field of each row.
    if (nova) {
        p.tributaveis.Resolve(q);
        p.molestia = ResolveSerie(q, QStringLiteral("VL_MOLESTIA"));
        p.bolsa = ResolveSerie(q, QStringLiteral("VL_BOLSA"));
        p.copa = ResolveSerie(q, QStringLiteral("VL_COPA"), 12);
        p.ni = q.fieldIndex(QStringLiteral("E_NR_PF_PJ"));
        p.nome = q.fieldIndex(QStringLiteral("NM_NM_EMPR"));
        p.laudo = q.fieldIndex(QStringLiteral("DATA_LAUDO"));
        p.item = q.fieldIndex(QStringLiteral("ZORV_ITEM_DK"));
    }
    // Court keys are read only if a code under dispute turns up; the exempt keys are needed for
    // any code. Both calls return at once when the keys are already in memory.
    if (subjudice)
        LeChaves(m_judiciais, kSqlChavesJudiciais);
    LeChaves(m_isentos, kSqlChavesIsentos);
    // True only when the cursor has just been opened, which is the moment to resolve its columns.
    // One set of positions serves both orders, because the two statements share the same select
    // list.
    if (subjudice &&
        AbreApartados(m_judiciais, ListaJudiciais(), QStringLiteral("JUDICIAIS J"), ordemDoIndice))
        m_colunasJudiciais.Resolve(*m_judiciais.doAnexo[ordemDoIndice ? 1 : 0]);
    if (AbreApartados(m_isentos, ListaIsentos(), QStringLiteral("ISENTOS S"), ordemDoIndice)) {
        const fb::Query& s = *m_isentos.doAnexo[ordemDoIndice ? 1 : 0];
        Isentos& c = m_colunasIsentos;
        c.rip65 = ResolveSerie(s, QStringLiteral("VL_RIP65"));
        c.dac = ResolveSerie(s, QStringLiteral("VL_DAC"));
        c.pdv = ResolveSerie(s, QStringLiteral("VL_PDV"));
        c.ap = ResolveSerie(s, QStringLiteral("VL_AP"));
        c.titsoc = s.fieldIndex(QStringLiteral("VL_ANUAL_TITSOC"));
        c.lucdiv = s.fieldIndex(QStringLiteral("VL_ANUAL_LUCDIV"));
        c.outro = s.fieldIndex(QStringLiteral("VL_ANUAL_OUTRO"));
        c.descOutro = s.fieldIndex(QStringLiteral("VL_ANUAL_DESCOUTRO"));
    }
    // DATA_LAUDO is taken into account only when the code's exempt list contains a 6; otherwise
    // the date field of the record stays empty.
    const bool comLaudo = isentos.contains(u'6');
    while (!q.eof() && !m_parado) {
        // Only numbers whose padded form begins with a digit are written.
        const fb::Field numero = q.field(p.ni);
        QString ni = numero.isNull() ? QString() : numero.asString();
        // The raw, untrimmed text is tested. A number under nine characters passes because padding
        // would put a zero in front: 1234 is written, A12345678 is not. A skipped row is neither
        // counted nor matched with its court or exempt values.
        if (numero.isNull() || !NumeroPessoaEscrito(ni)) {
            q.next();
            continue;
        }
        ++m_qtdPF;
        QString data;
        if (comLaudo) {
            const fb::Field laudo = q.field(p.laudo);
            const QDate d = laudo.isNull() ? QDate() : laudo.asDate();
            // A date that is missing, null or later than the calendar year leaves the field empty,
            // but the person is still written. With 2020 as the calendar year, a report of 2021 is
            // left out and one of 2019 is kept.
            if (d.isValid() && !formats::isNullDate(d) && d.year() <= m_anoCalendario)
                data = F::DataArquivo(d);
        }
        qsizetype largura = ni.size();
        // Cuts trailing spaces in place, since the text was read untrimmed for the test above; the
        // CPF is formed from the number without them.
        while (largura > 0 && ni[largura - 1] == u' ')
            --largura;
        ni.truncate(largura);
        const QString cpf = F::GeraCPF(ni);
        const QString linha = QStringLiteral("BPFDEC|") + cpf + u'|' +
                              NormalizaNome(q.field(p.nome).asTrimmed(), true) + u'|' + data + u'|';
        // Comes before the value records so that any failure among them names this person and
        // applies the rules for persons.
        SelecionaBeneficiario(cpf, false);
        AvancaGauge();
        GravaLinha(linha);
        GravaTributaveis(q, p.tributaveis);
        GravaMensal(q, p.molestia, QStringLiteral("RIMOG"));
        const qint64 item = q.field(p.item).asInt();
        // The key test must come first. LocalizaApartados treats an item it cannot find as a
        // failure, and would read its cursor to the end looking for an item that has no court
        // values.
        if (subjudice && m_judiciais.Tem(item)) {
            if (const auto j =
                    LocalizaApartados(m_judiciais, ordemDoIndice, item, QStringLiteral("judiciais")))
                GravaJudiciais(*j, m_colunasJudiciais);
        }
        // An item without exempt income has none of these records.
        const std::optional<Linha> s =
            m_isentos.Tem(item) ? LocalizaApartados(m_isentos, ordemDoIndice, item, QStringLiteral("isentos"))
                                : std::nullopt;
        const Isentos& ci = m_colunasIsentos;
        if (s) {
            GravaMensal(*s, ci.rip65, QStringLiteral("RIP65"));
            GravaMensal(*s, ci.dac, QStringLiteral("RIDAC"));
            GravaMensal(*s, ci.pdv, QStringLiteral("RIIRP"));
            GravaMensal(*s, ci.ap, QStringLiteral("RIAP"));
        }
        // These two series come from the person's own row and are written between the monthly and
        // the annual exempt records. That is why s is tested twice instead of handling all exempt
        // values in one block.
        GravaMensal(q, p.copa, QStringLiteral("RIVC"), true);
        GravaMensal(q, p.bolsa, QStringLiteral("RIBMR"));
        if (s) {
            // Annual values: a record only when it has whole cents to carry.
            for (const auto& [tag, coluna] : {std::pair{QStringLiteral("RIPTS"), ci.titsoc},
                                              std::pair{QStringLiteral("RIL96"), ci.lucdiv}}) {
                const qint64 v = F::Centavos(s->Dinheiro(coluna));
                if (v > 0) {
                    VerificaCodigoValores(tag);
                    GravaLinha(tag + u'|' + QString::number(v) + u'|');
                }
            }
            // The description goes out only together with an amount; an item with text but less
            // than one cent to declare gets no record.
            const qint64 outros = F::Centavos(s->Dinheiro(ci.outro));
            if (outros > 0) {
                VerificaCodigoValores(QStringLiteral("RIO"));
                GravaLinha(QStringLiteral("RIO|") + QString::number(outros) + u'|' +
                           NormalizaNome(s->Texto(ci.descOutro), false) + u'|');
            }
        }
        q.next();
        // Pumping events can set m_parado, which the loop condition then sees before another
        // person is begun. PassoDeRefresco keeps this from happening on each row.
        if (!m_parado && PassoDeRefresco())
            uiHooks().pumpEvents();
    }
}

// Follows the same pattern as GeraPFBene with one prepared query per order, but a company carries
// just two series, income and tax withheld, and no side cursors are involved.
void TfoGravacao::GeraPJBene(const QString& tribu, bool ordemDoIndice) {
    Empresas& e = m_empresas[ordemDoIndice ? 1 : 0];
    const bool nova = !e.consulta;
    if (nova) {
        e.consulta = NovaConsulta(SqlEmpresas(ordemDoIndice));
        e.consulta->prepare();
    }
    fb::Query& q = *e.consulta;
    q.close();
    q.param(QStringLiteral("TRIBU")).setString(tribu);
    q.open();
    if (nova) {
        e.rendime = ResolveSerie(q, QStringLiteral("VL_RENDIME"));
        e.retido = ResolveSerie(q, QStringLiteral("VL_RETIDO"));
        e.ni = q.fieldIndex(QStringLiteral("E_NR_PF_PJ"));
        e.nome = q.fieldIndex(QStringLiteral("NM_NM_EMPR"));
    }
    while (!q.eof() && !m_parado) {
        const QString cnpj = F::GeraCNPJ(q.field(e.ni).asTrimmed());
        const QString linha = QStringLiteral("BPJDEC|") + cnpj + u'|' +
                              NormalizaNome(q.field(e.nome).asTrimmed(), false) + u'|';
        SelecionaBeneficiario(cnpj, true);
        AvancaGauge();
        ++m_qtdPJ;
        GravaLinha(linha);
        GravaMensal(q, e.rendime, QStringLiteral("RTRT"));
        // The tax withheld is added from the amounts GravaMensal returns, so the total also grows
        // in a check-only run.
        m_totalRetido += soma(GravaMensal(q, e.retido, QStringLiteral("RTIRF")));
        q.next();
        if (!m_parado && PassoDeRefresco())
            uiHooks().pumpEvents();
    }
}

// Shared by the declarant's persons, the funds and the processes, so that their taxable records
// keep one order. Of the six series only the tax withheld enters m_totalRetido.
void TfoGravacao::GravaTributaveis(const fb::Query& q, const Tributaveis& c) {
    GravaMensal(q, c.rendime, QStringLiteral("RTRT"));
    GravaMensal(q, c.po, QStringLiteral("RTPO"));
    GravaMensal(q, c.pp, QStringLiteral("RTPP"));
    GravaMensal(q, c.dp, QStringLiteral("RTDP"));
    GravaMensal(q, c.pa, QStringLiteral("RTPA"));
    m_totalRetido += soma(GravaMensal(q, c.retido, QStringLiteral("RTIRF")));
}

// Loads the item keys of one side table and sorts them for the binary search in Tem. The separate
// flag, not the list, tells whether they were read; an empty table is therefore not queried again
// for each code.
void TfoGravacao::LeChaves(Apartados& a, const QString& sql) {
    if (a.chavesLidas)
        return;
    // Once per generation: a sorted list of keys is smaller than a join per
    // person row costs the engine.
    auto q = NovaConsulta(sql);
    q->setMode(fb::Query::Mode::Unidirectional);
    q->open();
    for (; !q->eof(); q->next())
        a.chaves.push_back(q->field(0).asInt());
    q->close();
    std::sort(a.chaves.begin(), a.chaves.end());
    a.chavesLidas = true;
}

// Relies on the keys being sorted, so LeChaves must have run before. With an empty list the answer
// is false.
bool TfoGravacao::Apartados::Tem(qint64 item) const {
    return std::binary_search(chaves.begin(), chaves.end(), item);
}

// Opens the side cursor for the given order and returns true the first time; afterwards it returns
// false and leaves the cursor where it stands. Reopening it for each code would start again from
// the first code and read the same rows repeatedly.
bool TfoGravacao::AbreApartados(Apartados& a, const QString& lista, const QString& tabela,
                                bool ordemDoIndice) {
    std::unique_ptr<fb::Query>& q = a.doAnexo[ordemDoIndice ? 1 : 0];
    if (q)
        return false;
    // Once per generation: the codes come in the cursor's order.
    q = NovaConsulta(SqlApartadosDoAnexo(lista, tabela, ordemDoIndice));
    q->open();
    a.colunaCodigo = q->fieldIndex(QStringLiteral("ITEM_CODIGO"));
    return true;
}

// Called for a code whose persons are finished: its later rows are no longer kept when passed, and
// those already kept are released. Calling it too early would discard rows that a person still
// needs.
void TfoGravacao::Apartados::Encerra(const QString& codigo) {
    codigosPorVir.remove(codigo);
    std::erase_if(guardadas, [&codigo](const auto& g) { return g.second.codigo == codigo; });
}

// Finds the side row of an item: first among the rows kept earlier, then by moving the cursor
// forward. Suppose the cursor gives items 7 and 9 and the caller asks for 9 first: 7 is kept if
// its code is still to come, 9 is returned from the cursor, and a later call for 7 is served from
// memory. The returned row should be used before the next call on the same Apartados.
std::optional<TfoGravacao::Linha> TfoGravacao::LocalizaApartados(Apartados& a, bool ordemDoIndice,
                                                                 qint64 item, const QString& tipo) {
    if (const auto g = a.guardadas.find(item); g != a.guardadas.end()) {
        // Moved out before the entry is erased, because the returned row reads from this storage.
        // As the entry is gone afterwards, a kept row is handed out once.
        a.entregueGuardada = std::move(g->second);
        a.guardadas.erase(g);
        return Linha(a.entregueGuardada);
    }
    // The item key is the first column. Rows passed on the way are kept
    // when a person still to come may ask for them.
    fb::Query& anexo = *a.doAnexo[ordemDoIndice ? 1 : 0];
    // The row returned from the cursor last time had to stay current while its caller read it, so
    // the step past it is taken now. When entregue is false, the current row has not been examined
    // yet and must not be skipped.
    if (a.entregue && !anexo.eof())
        anexo.next();
    a.entregue = false;
    for (; !anexo.eof(); anexo.next()) {
        const qint64 chave = anexo.field(0).asInt();
        if (chave == item) {
            a.entregue = true;
            return Linha(anexo);
        }
        const QString codigo = anexo.field(a.colunaCodigo).asTrimmed();
        // Rows of codes that are finished or will not be written are dropped, which limits the
        // memory used when the cursor passes over many of them.
        if (!a.codigosPorVir.contains(codigo))
            continue;
        Guardada& g = a.guardadas[chave];
        g.codigo = codigo;
        // One slot for each column, so a position resolved on the cursor works unchanged on a kept
        // row. Text columns leave a zero here and are stored in textos with their column number.
        g.dinheiro.assign(std::size_t(anexo.fieldCount()), 0);
        g.textos.clear();
        for (int c = 0; c < anexo.fieldCount(); ++c) {
            const fb::Field f = anexo.field(c);
            const fb::Value v = f.value();
            if (std::holds_alternative<QString>(v))
                g.textos.emplace_back(c, f.asTrimmed());
            else
                g.dinheiro[std::size_t(c)] = fb::toMoney(v);
        }
    }
    // Its key was read in this same transaction: losing its values silently
    // would drop amounts from the file.
    Falha(
        QStringLiteral("Valores %1 do item %2 não encontrados na leitura da declaração").arg(tipo).arg(item),
        EGravacao::Tipo::Interna);
    // Reached only if Falha returns. The callers then write none of the item's records from this
    // table and go on with the person.
    return std::nullopt;
}

// Takes a row of any origin: a joined one from funds and processes, or one delivered by
// LocalizaApartados. Only the tax under ESIR goes into m_totalJudicial; deposits are written but
// not added.
void TfoGravacao::GravaJudiciais(const Linha& q, const Judiciais& c) {
    GravaMensal(q, c.anoAnterior, QStringLiteral("CJAA"));
    GravaMensal(q, c.anoAtual, QStringLiteral("CJAC"));
    GravaMensal(q, c.valores.rendime, QStringLiteral("ESRT"));
    GravaMensal(q, c.valores.po, QStringLiteral("ESPO"));
    GravaMensal(q, c.valores.pp, QStringLiteral("ESPP"));
    GravaMensal(q, c.valores.dp, QStringLiteral("ESDP"));
    GravaMensal(q, c.valores.pa, QStringLiteral("ESPA"));
    m_totalJudicial += soma(GravaMensal(q, c.valores.retido, QStringLiteral("ESIR")));
    GravaMensal(q, c.deposito, QStringLiteral("ESDJ"));
}

// ---- funds and clubs ------------------------------------------------------------

void TfoGravacao::GeraBenePFFCI(fb::Query& q) {
    // The query arrives already open, so its columns are resolved on each call and not kept
    // between calls. Persons and companies come mixed in one result, and each row decides which of
    // the two header records it gets.
    Tributaveis c;
    c.Resolve(q);
    Judiciais j;
    j.Resolve(q);
    QString codigo;
    // Makes the first row open its code record whatever the code is, without depending on the
    // initial content of codigo.
    bool primeiro = true;
    while (!q.eof() && !m_parado) {
        const QString tribu = q.field(QStringLiteral("TRIB_TRIBU")).asTrimmed();
        if (primeiro || tribu != codigo) {
            codigo = tribu;
            primeiro = false;
            GravaLinha(QStringLiteral("IDREC|") + codigo + u'|');
            // Funds take their codes from annex 1 and processes from annex 2, so the same code can
            // admit different values in the two blocks.
            SelecionaCodigo(codigo, QStringLiteral("1"));
        }
        const QString ni = q.field(QStringLiteral("E_NR_PF_PJ")).asTrimmed();
        const QString nome = q.field(QStringLiteral("NM_NM_EMPR")).asTrimmed();
        QString linha;
        // Kind 1 is a person; any other value is written as a company. The choice sets the tag,
        // the form of the number, the counter and the rules applied to the value records.
        if (q.field(QStringLiteral("E_IN_PF_PJ")).asInt() == 1) {
            ++m_qtdPF;
            const QString cpf = F::GeraCPF(ni);
            linha = QStringLiteral("BPFFCI|") + cpf + u'|' + NormalizaNome(nome, true) + u'|';
            SelecionaBeneficiario(cpf, false);
        } else {
            ++m_qtdPJ;
            const QString cnpj = F::GeraCNPJ(ni);
            linha = QStringLiteral("BPJFCI|") + cnpj + u'|' + NormalizaNome(nome, false) + u'|';
            SelecionaBeneficiario(cnpj, true);
        }
        AvancaGauge();
        GravaLinha(linha);
        GravaTributaveis(q, c);
        // A null key means the left join found no court row for the item, and its court columns
        // hold nothing to write.
        if (!q.field(j.chave).isNull())
            GravaJudiciais(q, j);
        q.next();
        if (!m_parado && PassoDeRefresco())
            uiHooks().pumpEvents();
    }
}

// ---- processes ------------------------------------------------------------------

void TfoGravacao::GeraProcesso() {
    // Most declarations have no process: the wide statement is prepared only
    // when one has items.
    auto existe = NovaConsulta(kSqlExisteProcesso);
    existe->open();
    if (existe->eof())
        return;
    existe->close();
    auto q = NovaConsulta(SqlProcessos());
    q->open();
    if (q->eof())
        return;
    // Raised before the first PROC record, and only when there are process items to write.
    if (!m_indicadorProcesso)
        Falha(QStringLiteral("Processos judiciais informados, mas o declarante não está indicado como "
                             "depositário de crédito decorrente de decisão judicial"));
    Tributaveis c;
    c.Resolve(*q);
    const Serie molestia = ResolveSerie(*q, QStringLiteral("VL_MOLESTIA"));
    Judiciais j;
    j.Resolve(*q);
    // Zero stands for no process yet, so the key of the first process must differ from 0 for its
    // PROC record to be written.
    qint64 processo = 0;
    QString codigo;
    while (!q->eof() && !m_parado) {
        const qint64 fonte = q->field(QStringLiteral("E_FONTE_DK")).asInt();
        if (fonte != processo) {
            const fb::Field nr = q->field(QStringLiteral("NR_ADVOGADO"));
            const QString tipo = q->field(QStringLiteral("IN_PF_PJ_ADVOGADO")).asString().trimmed();
            QString numero;
            // A lawyer's number is formed only when both number and kind are present and the kind
            // is not 0. Kind 1 gives a CPF and kind 2 a CNPJ; any other kind leaves the number
            // empty. Kind 0 itself is written as an empty field.
            if (!nr.isNull() && !tipo.isEmpty() && tipo != u"0") {
                if (tipo == u"1")
                    numero = F::GeraCPF(nr.asTrimmed());
                else if (tipo == u"2")
                    numero = F::GeraCNPJ(nr.asTrimmed());
            }
            GravaLinha(QStringLiteral("PROC|") + q->field(QStringLiteral("TIPO_PROCESSO")).asTrimmed() +
                       u'|' + q->field(QStringLiteral("NR_PF_PJ")).asTrimmed() + u'|' +
                       (tipo == u"0" ? QString() : tipo) + u'|' + numero + u'|' +
                       NormalizaNome(q->field(QStringLiteral("NM_ADVOGADO")).asTrimmed(), true) + u'|');
            // Forces a code record under the new process. If one process ends with code 1889 and
            // the next begins with it, the comparison below would otherwise see no change and
            // leave the second process without its IDREC.
            codigo.clear();
            processo = fonte;
        }
        const QString tribu = q->field(QStringLiteral("TRIB_TRIBU")).asTrimmed();
        if (tribu != codigo) {
            codigo = tribu;
            GravaLinha(QStringLiteral("IDREC|") + codigo + u'|');
            SelecionaCodigo(codigo, QStringLiteral("2"));
        }
        const QString ni = q->field(QStringLiteral("E_NR_PF_PJ")).asTrimmed();
        const QString nome = NormalizaNome(q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed(), true);
        QString linha;
        if (q->field(QStringLiteral("E_IN_PF_PJ")).asInt() == 1) {
            const fb::Field laudo = q->field(QStringLiteral("DATA_LAUDO"));
            const QString data = laudo.isNull() ? QString() : F::DataArquivo(laudo.asDate());
            const QString cpf = F::GeraCPF(ni);
            linha = QStringLiteral("BPFPROC|") + cpf + u'|' + nome + u'|' + data + u'|';
            SelecionaBeneficiario(cpf, false);
            ++m_qtdPF;
        } else {
            const QString cnpj = F::GeraCNPJ(ni);
            linha = QStringLiteral("BPJPROC|") + cnpj + u'|' + nome + u'|';
            SelecionaBeneficiario(cnpj, true);
            ++m_qtdPJ;
        }
        AvancaGauge();
        GravaLinha(linha);
        GravaTributaveis(*q, c);
        GravaMensal(*q, molestia, QStringLiteral("RIMOG"));
        if (!q->field(j.chave).isNull())
            GravaJudiciais(*q, j);
        uiHooks().pumpEvents();
        q->next();
    }
}

// ---- accumulated income (RRA) ----------------------------------------------------

void TfoGravacao::GeraRRA() {
    // Every value record of the RRA block stands under its fixed code.
    m_valores.verifica = false;
    auto q = NovaConsulta(kSqlRra);
    q->open();
    // Resolved for twelve months, matching the true passed to GravaMensal below, which leaves the
    // thirteenth field of each record empty.
    const Serie rendime = ResolveSerie(*q, QStringLiteral("VL_RENDIME"), 12);
    const Serie molestia = ResolveSerie(*q, QStringLiteral("VL_MOLESTIA"), 12);
    const Serie po = ResolveSerie(*q, QStringLiteral("VL_DEDUCAO_PO"), 12);
    const Serie pa = ResolveSerie(*q, QStringLiteral("VL_DEDUCAO_PA"), 12);
    const Serie retido = ResolveSerie(*q, QStringLiteral("VL_RETIDO"), 12);
    const Serie custas = ResolveSerie(*q, QStringLiteral("VL_CUSTAS"), 12);
    const Serie qtdeMeses = ResolveSerie(*q, QStringLiteral("QTDE_MESES"), 12);
    while (!q->eof()) {
        const QString tipoAdvogado = q->field(QStringLiteral("IN_PF_PJ_ADVOGADO")).asString();
        const QString nrAdvogado = q->field(QStringLiteral("NR_ADVOGADO")).asTrimmed();
        QString advogado;
        if (!nrAdvogado.isEmpty())
            advogado = codecni::ComDigitos(nrAdvogado, tipoAdvogado == u"1" ? 1 : 2);
        // Each item opens its own group of RRA, IDREC and BPFRRA records, even when process and
        // lawyer are the same as in the item before.
        GravaLinha(QStringLiteral("RRA|") + q->field(QStringLiteral("IN_TIPO_RRA")).asTrimmed() + u'|' +
                   q->field(QStringLiteral("RRA_PROCESSO")).asTrimmed() + u'|' + tipoAdvogado.trimmed() +
                   u'|' + advogado + u'|' +
                   NormalizaNome(q->field(QStringLiteral("NM_ADVOGADO")).asTrimmed(), true) + u'|');
        // Written directly, without SelecionaCodigo, so m_valores may still hold the code of an
        // earlier block. The value check was switched off above for this reason; turning it on
        // here would judge the records by the wrong code.
        GravaLinha(QStringLiteral("IDREC|1889|"));
        const QString ni = q->field(QStringLiteral("NR_PF_PJ")).asTrimmed();
        // The report date is used only when IN_MOLESTIA is S; for other items the field is empty
        // even if a date is stored.
        const QString data = q->field(QStringLiteral("IN_MOLESTIA")).asTrimmed() == u"S"
                                 ? F::DataArquivo(q->field(QStringLiteral("DATA_LAUDO")).asDate())
                                 : QString();
        GravaLinha(QStringLiteral("BPFRRA|") + codecni::ComDigitosCpf(ni) + u'|' +
                   NormalizaNome(q->field(QStringLiteral("NM_NM_EMPR")).asTrimmed(), true) + u'|' +
                   NormalizaNome(q->field(QStringLiteral("NATUREZA")).asTrimmed(), true) + u'|' + data +
                   u'|');
        ++m_qtdPF;
        GravaMensal(*q, rendime, QStringLiteral("RTRT"), true);
        GravaMensal(*q, molestia, QStringLiteral("RIMOG"), true);
        GravaMensal(*q, po, QStringLiteral("RTPO"), true);
        GravaMensal(*q, pa, QStringLiteral("RTPA"), true);
        // Tax on accumulated income has a total of its own and does not enter m_totalRetido.
        m_totalRra += soma(GravaMensal(*q, retido, QStringLiteral("RTIRF"), true));
        GravaMensal(*q, custas, QStringLiteral("DAJUD"), true);
        // Months in tenths: 12.5 months is written 125.
        const std::array<qint64, 13> qtde = Valores(*q, qtdeMeses);
        // Formed by hand because these figures are tenths of months and not cents. With no
        // positive sum the record is left out altogether.
        if (soma(qtde) > 0) {
            QString linha = QStringLiteral("QTMESES|");
            for (int m = 0; m < 12; ++m) {
                const qint64 d = F::Decimos(qtde[std::size_t(m)]);
                if (d < 0)
                    Falha(QStringLiteral("Quantidade de meses negativa no RRA"));
                // A month of zero becomes an empty field, not a 0. With 12.5 in January alone, the
                // record has 125 in its first field and eleven empty ones after it; there is no
                // thirteenth field as in the value records.
                linha += (d > 0 ? QString::number(d) : QString()) + u'|';
            }
            GravaLinha(linha);
        }
        AvancaGauge();
        q->next();
    }
}

// ---- health plans -------------------------------------------------------------------

void TfoGravacao::GeraPlanoSaude() {
    // Walks three levels: operators, the holders of each, and the dependants of each holder.
    // Nothing is written, not even the PSE header, when there is no operator.
    auto operadoras = NovaConsulta(kSqlOperadoras);
    operadoras->open();
    if (operadoras->eof())
        return;
    if (!m_indicadorPlanoSaude)
        Falha(QStringLiteral("Planos de saúde informados, mas o declarante não está indicado como pagador de "
                             "plano privado de assistência à saúde coletivo empresarial"));
    GravaLinha(QStringLiteral("PSE|"));
    // The inner statements are created once and run again for each parent row with a new
    // parameter; each is closed before its parameter changes.
    auto titulares = NovaConsulta(kSqlTitulares);
    auto semCpf = NovaConsulta(kSqlDependentesSemCpf);
    auto comCpf = NovaConsulta(kSqlDependentesComCpf);
    while (!operadoras->eof()) {
        const QString cnpj = operadoras->field(1).asTrimmed();
        GravaLinha(QStringLiteral("OPSE|") + codecni::ComDigitosCnpj(cnpj) + u'|' +
                   operadoras->field(3).asTrimmed() + u'|' + operadoras->field(2).asTrimmed() + u'|');
        titulares->close();
        titulares->param(QStringLiteral("operadora")).setInt(operadoras->field(0).asInt());
        titulares->open();
        while (!titulares->eof()) {
            const QString cpf = titulares->field(1).asTrimmed();
            GravaLinha(QStringLiteral("TPSE|") + codecni::ComDigitosCpf(cpf) + u'|' +
                       titulares->field(3).asTrimmed() + u'|' + centavos(titulares->field(2).asMoney()) +
                       u'|');
            // Dependants without CPF are written before those with one, by running the two
            // statements one after the other for the same holder. The body serves both because
            // their columns stand at the same positions.
            for (fb::Query* d : {semCpf.get(), comCpf.get()}) {
                d->close();
                d->param(QStringLiteral("titular")).setInt(titulares->field(0).asInt());
                d->open();
                while (!d->eof()) {
                    const fb::Field nr = d->field(0);
                    const QString cpfDep = nr.isNull() ? QString() : codecni::ComDigitosCpf(nr.asTrimmed());
                    const fb::Field rel = d->field(3);
                    // The relationship code takes two digits, so 3 is written 03; a null one gives
                    // an empty field and not 00.
                    const QString relacao =
                        rel.isNull() ? QString() : QString::number(rel.asInt()).rightJustified(2, u'0');
                    GravaLinha(QStringLiteral("DTPSE|") + cpfDep + u'|' + d->field(1).asTrimmed() + u'|' +
                               d->field(2).asTrimmed() + u'|' + relacao + u'|' +
                               centavos(d->field(4).asMoney()) + u'|');
                    AvancaGauge();
                    if (PassoDeRefresco())
                        uiHooks().pumpEvents();
                    d->next();
                }
            }
            titulares->next();
        }
        operadoras->next();
    }
}

// ---- payments abroad and complementary information ---------------------------------

void TfoGravacao::GeraRemessa() {
    // Lines are formed and held in memory first, since their final order depends on the text as
    // written. The id is kept to read each beneficiary's payments afterwards.
    struct Beneficiario {
        qint64 id;
        bool pessoa;
        QString chave, linha;
    };
    auto q = NovaConsulta(kSqlRemessas);
    q->open();
    QList<Beneficiario> lista;
    while (!q->eof()) {
        const auto t = [&](const char* coluna) { return q->field(QLatin1StringView(coluna)).asTrimmed(); };
        const QString tipo = QString::number(q->field(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).asInt());
        const bool pessoa = tipo == u"1";
        const fb::Field pais = q->field(QStringLiteral("TREM_CD_PAIS"));
        const QString ni = t("TREM_NI");
        QString linha = QStringLiteral("BRPDE|") + tipo + u'|' +
                        (pais.isNull() ? QString() : QString::number(pais.asInt())) + u'|' + t("TREM_NIF") +
                        u'|' + t("TREM_IN_BENEF_DISPENSA_NIF") + u'|' + t("TREM_IN_PAIS_DISPENSA_NIF") +
                        u'|' +
                        (ni.isEmpty() ? QString()
                         : pessoa     ? F::GeraCPF(ni)
                                      : F::GeraCNPJ(ni)) +
                        u'|' + t("TREM_NOME") + u'|' + t("TREM_CD_REL_FONTE_BENEFICIARIO") + u'|' +
                        t("TREM_LOGRADOURO") + u'|' + t("TREM_NUMERO") + u'|' + t("TREM_COMPLEMENTO") + u'|' +
                        t("TREM_BAIRRO") + u'|' + t("TREM_CX_POSTAL") + u'|' + t("TREM_CIDADE") + u'|' +
                        t("TREM_ESTADO") + u'|' + t("TREM_TELEFONE") + u'|';
        // The whole line is normalised at once, by the rules for persons or for companies, and a
        // field left with a single space is then written empty.
        linha = F::Substituistring(NormalizaNome(linha, pessoa), QStringLiteral("| |"), QStringLiteral("||"));
        // The import orders beneficiaries abroad by kind, country padded to
        // three digits and identification as written: sort by the same key.
        const QStringList campos = linha.split(u'|');
        // The key is taken from the finished line, not from the columns, so that it reflects what
        // normalising did to the text. Field 0 is the tag; 1, 2 and 3 are kind, country and NIF.
        lista.append({q->field(QStringLiteral("TREM_ID")).asInt(), pessoa,
                      TRegrasAnalisador::ChaveRemessa(campos.value(1), campos.value(2), campos.value(3)),
                      linha});
        q->next();
    }
    q->close();
    if (lista.isEmpty())
        return;
    if (!m_indicadorExterior)
        Falha(
            QStringLiteral("Rendimentos pagos a residentes no exterior informados, mas o declarante não está "
                           "indicado como pagador a não residentes"));
    // Stable, so beneficiaries with equal keys keep the order the statement gave them and repeated
    // runs over the same rows produce the same file.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Beneficiario& a, const Beneficiario& b) { return a.chave < b.chave; });
    GravaLinha(QStringLiteral("RPDE|"));
    auto valores = NovaConsulta(kSqlValoresRemessa);
    for (const Beneficiario& b : std::as_const(lista)) {
        if (m_parado)
            return;
        AvancaGauge();
        (b.pessoa ? m_qtdPF : m_qtdPJ)++;
        GravaLinha(b.linha);
        valores->close();
        valores->param(QStringLiteral("TREM_ID")).setInt(b.id);
        valores->open();
        while (!valores->eof()) {
            // Pads a code with zeros to its fixed width, so 5 at width 3 becomes 005. A null
            // column stays empty, which keeps a missing code distinct from code 000.
            const auto codigo = [&](const char* coluna, int largura) {
                const fb::Field f = valores->field(QLatin1StringView(coluna));
                return f.isNull() ? QString() : f.asTrimmed().rightJustified(largura, u'0');
            };
            const qint64 irrf = valores->field(QStringLiteral("TVRE_VL_IRRF")).asMoney();
            GravaLinha(NormalizaNome(
                QStringLiteral("VRPDE|") +
                    F::DataArquivo(valores->field(QStringLiteral("TVRE_DATA")).asDate()) + u'|' +
                    valores->field(QStringLiteral("TVRE_CD_RETENCAO")).asTrimmed() + u'|' +
                    codigo("TVRE_CD_TIPO_RENDIMENTO", 3) + u'|' +
                    centavos(valores->field(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).asMoney()) + u'|' +
                    centavos(irrf) + u'|' + codigo("TVRE_CD_FORMA_TRIBUTACAO", 2) + u'|',
                false));
            // Adds the amount as read, not its cents, as with the other totals.
            m_totalRemessa += irrf;
            uiHooks().pumpEvents();
            // Tested right after the events are pumped, since that is when a stop can come in. The
            // method leaves at once, so the remaining payments and beneficiaries are not written.
            if (m_parado)
                return;
            valores->next();
        }
        uiHooks().pumpEvents();
    }
}

void TfoGravacao::GeraInfoComp() {
    auto q = NovaConsulta(kSqlInfoComp);
    q->open();
    while (!q->eof() && !m_parado) {
        QString texto = q->field(QStringLiteral("INFO_COMPL")).asString();
        // A line break inside the text would split the record in two. Carriage returns are removed
        // and line feeds become spaces, so a Windows break gives one space and not two.
        texto.remove(u'\r');
        texto.replace(u'\n', u' ');
        texto = NormalizaNome(texto, false);
        // Tested after normalising, so a text that is reduced to nothing produces no INF record.
        if (!texto.isEmpty())
            GravaLinha(QStringLiteral("INF|") + F::GeraCPF(q->field(QStringLiteral("NR_PF_PJ")).asTrimmed()) +
                       u'|' + texto + u'|');
        uiHooks().pumpEvents();
        q->next();
    }
}

} // namespace zorv
