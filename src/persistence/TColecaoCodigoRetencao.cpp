/*
 * Looks up codes in the CODRET table of the catalogue database and builds filtered lists of them.
 * A search goes from the one-entry cache to the main query and then to two wider fallback queries.
 * The row found is read into a Linha, handed to the code object and copied to the cache.
 * Construction has to get through Prepara first, because the cache it creates is what tells the
 * searches that the collection is usable. The list functions work apart from this state, on a
 * query supplied by the caller or, in LeCodigos, on a transaction of their own.
 */
#include "persistence/TColecaoCodigoRetencao.h"

#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// Every lookup filter keeps the declarant's nature as one digit of the list.
QString filtroNatureza(const TZorv& zorv) {
    // Nature 3 gives "%3%", which matches a NAT_DECLARANTE of "135" as well as a plain "3".
    return QStringLiteral("%") + QString::number(zorv.GetCodigoNatureza()) + QStringLiteral("%");
}

// Type 1 replaces the annex asked for with "2"; other types leave it as given, which is why
// LeCodigos passes 0.
QString anexoDoFiltro(const QString& anexo, quint16 tipoAnexo) {
    return tipoAnexo == 1 ? QStringLiteral("2") : anexo;
}

// Leaves the query closed despite its name: the caller binds the parameters its own statement adds
// and then opens it. The text is set before the binding because the parameters belong to that
// text.
void abreFiltro(fb::Query& consulta, const QString& sql, const TZorv& zorv, const QString& anexo,
                quint16 tipoAnexo) {
    consulta.close();
    consulta.setSql(sql);
    consulta.param(QStringLiteral("ANO")).setString(zorv.GetAnoCalendario());
    consulta.param(QStringLiteral("ANEXO")).setString(anexoDoFiltro(anexo, tipoAnexo));
    consulta.param(QStringLiteral("NAT_DECLARANTE")).setString(filtroNatureza(zorv));
}

// The collection's statements, listed by Instrucoes().
const QString kBaseFiltro = QStringLiteral("Select * from CODRET\n"
                                           "where ANO = :ANO\n"
                                           "AND ANEXO = :ANEXO\n"
                                           "AND NAT_DECLARANTE LIKE :NAT_DECLARANTE\n");
// Built from kBaseFiltro, which must stay defined above it: constants in one source file are
// initialised in order of definition.
const QString kSqlFiltra = kBaseFiltro + QStringLiteral("order by cod_retencao");
// Rows marked 'A' come back whatever PF_PJ is bound. The parentheses keep the OR from bypassing
// the year, annex and nature conditions.
const QString kSqlFiltraPorTipo =
    kBaseFiltro + QStringLiteral("AND (PF_PJ_AMBOS = 'A'\n OR PF_PJ_AMBOS = :PF_PJ)\norder by cod_retencao");
// Both bounds are inclusive, so equal bounds select a single code and a lower bound above the
// upper one selects nothing.
const QString kSqlFiltraFaixa = kBaseFiltro + QStringLiteral("AND COD_RETENCAO >= :MENOR_COD\n"
                                                             "AND COD_RETENCAO <= :MAIOR_COD\n"
                                                             "order by cod_retencao");
// Has no annex condition, so it can find a code registered under an annex other than the one
// requested.
const QString kSqlCodigo =
    QStringLiteral("Select * from CODRET\nwhere ANO = :ANO\nand COD_RETENCAO = :COD_RETENCAO");
const QString kSqlQualquerAno = QStringLiteral("Select * from CODRET\nwhere COD_RETENCAO = :COD_RETENCAO");

// The ANEXO parameter exists only in the porAnexo form, so LocalizaCodigo must bind it under the
// same flag that Prepara passes here.
QString sqlCursor(bool porAnexo) {
    QString sql = QStringLiteral("Select * from CODRET\nwhere ANO = :ANO\n");
    if (porAnexo)
        sql += QStringLiteral("AND ANEXO = :ANEXO\n");
    return sql + QStringLiteral("order by cod_retencao, ANEXO");
}

// DISTINCT covers all three columns: a code with two different RESUMO texts is listed twice.
QString sqlDistintos(bool soPessoaFisica) {
    QString sql =
        QStringLiteral("Select distinct cod_retencao, PF_PJ_AMBOS, RESUMO from CODRET\nwhere ANO = :ANO\n");
    if (soPessoaFisica)
        sql += QStringLiteral("and NAT_DECLARANTE like :NAT\n");
    return sql + QStringLiteral("order by cod_retencao, ANEXO");
}

} // namespace

// The declaration is itself taken as the owning annex, so the cursor spans all annexes of the year
// and the nature comes from the declaration.
TColecaoCodigoRetencao::TColecaoCodigoRetencao(TZorv& dono) {
    Prepara(dono, dono.GetCodigoNatureza(), false);
}

TColecaoCodigoRetencao::TColecaoCodigoRetencao(TZorvAnexo& dono, quint8 natureza) {
    Prepara(dono, natureza, true);
}

TColecaoCodigoRetencao::~TColecaoCodigoRetencao() {
    m_cache.reset();
    m_consultaCodigo.reset();
    m_consultaQualquerAno.reset();
}

// A declaration failure returns before m_cache exists, and BuscaCodigo and LocalizaCodigo then
// answer false. A catalogue failure returns later, with the statements set but not prepared.
void TColecaoCodigoRetencao::Prepara(TZorvAnexo& dono, quint8 natureza, bool donoEhAnexo) {
    SetColecaoCatalogo(true);
    AbreBancoCatalogo();
    if (FalhaDeclaracao())
        return;
    m_cache = std::make_unique<TCodigoRetencao>();
    m_dono = &dono;
    m_donoEhAnexo = donoEhAnexo;
    m_natureza = natureza;
    TUnidadeTrabalho* catalogo = m_unidadeCatalogo.get();

    TUnidadeTrabalho::Vincula(catalogo, *m_consulta);
    m_consulta->setSql(sqlCursor(donoEhAnexo));

    m_consultaCodigo = TUnidadeTrabalho::ConsultaEm(catalogo);
    m_consultaCodigo->setMode(fb::Query::Mode::Buffered);
    m_consultaCodigo->setSql(kSqlCodigo);

    m_consultaQualquerAno = TUnidadeTrabalho::ConsultaEm(catalogo);
    m_consultaQualquerAno->setMode(fb::Query::Mode::Buffered);
    m_consultaQualquerAno->setSql(kSqlQualquerAno);

    if (FalhaCatalogo())
        return;
    m_consulta->prepare();
    m_consultaCodigo->prepare();
    m_consultaQualquerAno->prepare();
}

// The direction is ignored. Closing first makes the statement run again with the parameters now
// bound.
bool TColecaoCodigoRetencao::AbreCursor(fb::Query& dataSet, int) {
    dataSet.close();
    return AbreConsulta(dataSet);
}

bool TColecaoCodigoRetencao::BuscaCodigo(TCodigoRetencao& codigo) {
    if (!m_cache)
        return false;
    // m_cacheCarregado keeps a blank code from matching the cache object before anything has been
    // loaded into it.
    if (m_cacheCarregado && codigo.Ano == m_cache->Ano && codigo.GetAnexo() == m_cache->GetAnexo() &&
        codigo.GetCodigo() == m_cache->GetCodigo()) {
        m_cache->CopiaPara(codigo);
        return true;
    }
    bool achou = false;
    try {
        achou = LocalizaCodigo(codigo);
        if (achou) {
            // m_origem is meaningful only after a successful LocalizaCodigo, which sets it to the
            // query positioned on the row.
            fb::Query& origem = m_origem == Principal   ? *m_consulta
                                : m_origem == PorCodigo ? *m_consultaCodigo
                                                        : *m_consultaQualquerAno;
            CarregaCodigo(codigo, origem);
        }
    } catch (...) {
        // Closes on failure too, so that a query left open does not carry its old year into the
        // next search.
        FechaConsultas();
        throw;
    }
    FechaConsultas();
    return achou;
}

// LocalizaCodigo binds year and annex only while the main query is closed, so closing it here is
// what lets the next search use new values.
void TColecaoCodigoRetencao::FechaConsultas() {
    m_consulta->close();
    m_consultaCodigo->close();
    m_consultaQualquerAno->close();
}

// Tries three steps, narrowest first. For code X, annex 2, year 2020: the row of X in annex 2 of
// 2020, then X in 2020 under any annex, then X in any year. The query that succeeds stays open on
// its row for the caller to read.
bool TColecaoCodigoRetencao::LocalizaCodigo(TCodigoRetencao& codigo) {
    if (!m_cache)
        return false;
    if (!m_consulta->active()) {
        if (m_donoEhAnexo)
            m_consulta->param(QStringLiteral("ANEXO")).setString(codigo.GetAnexo());
        m_consulta->param(QStringLiteral("ANO")).setString(codigo.Ano);
        if (!AbreConsulta(*m_consulta))
            return false;
    }
    if (m_consulta->locate(QStringLiteral("COD_RETENCAO;ANEXO"), {codigo.GetCodigo(), codigo.GetAnexo()})) {
        m_origem = Principal;
        return true;
    }
    m_consultaCodigo->close();
    m_consultaCodigo->param(QStringLiteral("ANO")).setString(codigo.Ano);
    m_consultaCodigo->param(QStringLiteral("COD_RETENCAO")).setString(codigo.GetCodigo());
    if (AbreConsulta(*m_consultaCodigo) && !m_consultaCodigo->isEmpty()) {
        m_consultaCodigo->first();
        m_origem = PorCodigo;
        return true;
    }
    m_consultaQualquerAno->close();
    m_consultaQualquerAno->param(QStringLiteral("COD_RETENCAO")).setString(codigo.GetCodigo());
    if (AbreConsulta(*m_consultaQualquerAno) && !m_consultaQualquerAno->isEmpty()) {
        m_consultaQualquerAno->first();
        m_origem = QualquerAno;
        return true;
    }
    return false;
}

TCodigoRetencao::Linha TColecaoCodigoRetencao::LeLinha(const fb::Query& dataSet) {
    auto texto = [&dataSet](const char* nome) {
        return dataSet.field(QString::fromLatin1(nome)).asTrimmed();
    };
    TCodigoRetencao::Linha linha;
    linha.Ano = texto("ANO");
    linha.Anexo = texto("ANEXO");
    linha.CodRetencao = texto("COD_RETENCAO");
    linha.PfPjAmbos = texto("PF_PJ_AMBOS");
    linha.Resumo = texto("RESUMO");
    linha.Regime = texto("REGIME");
    linha.Comprovante = texto("COMPROVANTE");
    linha.Deducao = texto("DEDUCAO");
    linha.In4 = texto("IN4");
    linha.SubJudice = texto("SUBJUDICE");
    linha.RendimentosIsentos = texto("RENDIMENTOS_ISENTOS");
    linha.NatDeclarante = texto("NAT_DECLARANTE");
    linha.DecimoTerceiro = texto("DECIMO_TERCEIRO");
    return linha;
}

// Needs a completed Prepara, since it uses the owner and the cache. The cache is written after
// CarregaLinha, so an exception there leaves the previous entry intact.
void TColecaoCodigoRetencao::CarregaCodigo(TCodigoRetencao& codigo, fb::Query& dataSet) {
    const TCodigoRetencao::Linha linha = LeLinha(dataSet);
    codigo.CarregaLinha(linha, m_dono->GetDeducaoEspecializada(), m_natureza);
    codigo.CopiaPara(*m_cache);
    m_cacheCarregado = true;
}

void TColecaoCodigoRetencao::CarregaObjeto(TCodigoRetencao* codigo, fb::Query& dataSet) {
    CarregaCodigo(*codigo, dataSet);
}

// Returns with the query open for the caller to walk and close.
void TColecaoCodigoRetencao::FiltraCodigos(const TZorv& zorv, fb::Query& consulta, const QString& anexo,
                                           quint16 tipoAnexo) {
    abreFiltro(consulta, kSqlFiltra, zorv, anexo, tipoAnexo);
    consulta.open();
}

void TColecaoCodigoRetencao::FiltraCodigosPorTipo(const TZorv& zorv, fb::Query& consulta,
                                                  const QString& anexo, quint16 tipoAnexo,
                                                  const QString& pfPj) {
    abreFiltro(consulta, kSqlFiltraPorTipo, zorv, anexo, tipoAnexo);
    consulta.param(QStringLiteral("PF_PJ")).setString(pfPj);
    consulta.open();
}

// Appends code and summary pairs to linhas without clearing it. On a database error it returns
// false with the message in falha, and rows already appended remain; other exceptions pass
// through.
bool TColecaoCodigoRetencao::LeCodigos(const TZorv& zorv, const QString& anexo, const QString& pfPj,
                                       QList<QStringList>& linhas, QString& falha) {
    try {
        const auto trabalho = TServicoBancos::EmUso().UnidadeCatalogo();
        trabalho->Inicia();
        fb::Query q = trabalho->ConsultaLocal();
        // An empty pfPj means no restriction by type, so it takes the statement without that
        // condition.
        if (pfPj.isEmpty())
            FiltraCodigos(zorv, q, anexo, 0);
        else
            FiltraCodigosPorTipo(zorv, q, anexo, 0, pfPj);
        while (!q.eof()) {
            linhas.append({q.field(QStringLiteral("COD_RETENCAO")).asString().trimmed(),
                           q.field(QStringLiteral("RESUMO")).asString().trimmed()});
            q.next();
        }
        q.close();
        trabalho->Confirma();
    } catch (const fb::FbError& e) {
        falha = e.message();
        return false;
    }
    return true;
}

void TColecaoCodigoRetencao::FiltraCodigosFaixa(const TZorv& zorv, fb::Query& consulta, const QString& anexo,
                                                quint16 tipoAnexo, const QString& menor,
                                                const QString& maior) {
    abreFiltro(consulta, kSqlFiltraFaixa, zorv, anexo, tipoAnexo);
    consulta.param(QStringLiteral("MENOR_COD")).setString(menor);
    consulta.param(QStringLiteral("MAIOR_COD")).setString(maior);
    consulta.open();
}

void TColecaoCodigoRetencao::ListaCodigosDistintos(const TZorv& zorv, fb::Query& consulta,
                                                   bool soPessoaFisica) {
    consulta.close();
    consulta.setSql(sqlDistintos(soPessoaFisica));
    consulta.param(QStringLiteral("ANO")).setString(zorv.GetAnoCalendario());
    // The pattern is fixed at "%9%" and does not depend on the declaration's own nature, unlike
    // the other filters.
    if (soPessoaFisica)
        consulta.param(QStringLiteral("NAT")).setString(QStringLiteral("%9%"));
    consulta.open();
}

// Uses the same constants and builders as the queries, so the listed text cannot drift from what
// runs. Statements with two forms are listed once for each form.
InstrucoesSql TColecaoCodigoRetencao::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const QString classe = QStringLiteral("TColecaoCodigoRetencao.");
    return {{classe + QStringLiteral("ConsultaCodigo"), C, kSqlCodigo},
            {classe + QStringLiteral("ConsultaQualquerAno"), C, kSqlQualquerAno},
            {classe + QStringLiteral("Cursor"), C, sqlCursor(false)},
            {classe + QStringLiteral("Cursor(TAnexoFC)"), C, sqlCursor(true)},
            {classe + QStringLiteral("FiltraCodigos"), C, kSqlFiltra},
            {classe + QStringLiteral("FiltraCodigosPorTipo"), C, kSqlFiltraPorTipo},
            {classe + QStringLiteral("FiltraCodigosFaixa"), C, kSqlFiltraFaixa},
            {classe + QStringLiteral("ListaCodigosDistintos"), C, sqlDistintos(false)},
            {classe + QStringLiteral("ListaCodigosDistintos(SoPessoaFisica)"), C, sqlDistintos(true)}};
}

} // namespace zorv
