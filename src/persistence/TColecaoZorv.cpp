/*
 * Keeps the catalogue of declarations in step with the separate database file of each one. Rows
 * are located through m_cursor and loaded by CarregaObjeto; Localiza then opens the declaration's
 * file and lets it correct the contacts and the delivery date. Two units of work are in play, the
 * catalogue's and the declaration's, and Termina ends whichever is active. Creating, renaming and
 * deleting pair a row with a file, so when one half fails the code turns to undoing the other. A
 * null m_procCatalogo means the catalogue was not opened.
 */
#include "persistence/TColecaoZorv.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QHash>
#include <QRegularExpression>

#include "model/CodecNi.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNatureza.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "model/CabecalhoDeclaracao.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TBancoConferido.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// The collection's statements, listed by Instrucoes().
const QString kSqlCursorZorv = QStringLiteral("Select D.*, R.* from ZORVS D\n"
                                              "LEFT JOIN RESPONSAVEIS R\n"
                                              "ON D.RESP_PF = R.NR_PF\n"
                                              "order by IN_PF_PJ, NR_PF_PJ, AN_RETENCA");
const QString kSqlQuantidade = QStringLiteral("Select count(*) As Total from ZORVs");
const QString kSqlExcluiZorv = QStringLiteral("DELETE from ZORVS\nWHERE ZORV_DK = :ZORV_DK");
// Run by Inclui on a query of its own, and only for a key that was given during the creation that
// failed.
const QString kSqlDesfazInclusao = QStringLiteral("DELETE FROM ZORVS WHERE ZORV_DK = :ZORV_DK");
// The person responsible as the declaration file keeps it: the contacts this
// declaration was given, which its file for delivery carries.
const QString kSqlResponsavelDeclaracao = QStringLiteral("select ") +
                                          cabecalho::NomesContatos().join(QStringLiteral(", ")) +
                                          QStringLiteral(" from ZORVS");
// The write for delivery: its status and date in the declaration's own
// header row and in the catalogue's row.
const QString kSqlGravacaoDeclaracao =
    QStringLiteral("UPDATE ZORVS SET IN_STATUS = :IN_STATUS, DATA_GERA = :DATA_GERA WHERE ZORV_DK = 1");
// In a declaration file the header row has key 1, while the catalogue gives keys of its own, so
// here the row is found by kind, number and year.
const QString kSqlGravacaoCatalogo = QStringLiteral(
    "UPDATE ZORVS SET IN_STATUS = :IN_STATUS, DATA_GERA = :DATA_GERA WHERE IN_PF_PJ = :IN_PF_PJ AND "
    "NR_PF_PJ = :NR_PF_PJ AND AN_RETENCA = :AN_RETENCA");
const QString kSqlDataGeracaoDeclaracao = QStringLiteral("select DATA_GERA from ZORVS where ZORV_DK = 1");
// Row 1 of fontes is left out because that is the declarant's own key; what is counted is the
// declarant's number appearing again under another key.
const QString kSqlDeclaranteEhFundo = QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS\n"
                                                     "FROM fontes ft\n"
                                                     "WHERE ft.fonte_dk <> 1\n"
                                                     "AND ft.in_tipo = 0\n"
                                                     "AND ft.in_pf_pj = 2\n"
                                                     "AND ft.nr_pf_pj = :NI");
// The company root as a parameter: no pattern characters of the number reach the SQL.
const QString kSqlEstabelecimentos =
    QStringLiteral("Select * from ZORVS\n"
                   "where AN_RETENCA = :ANO AND IN_PF_PJ = :ESPECIE AND NR_PF_PJ STARTING WITH :NI");

// Both databases have a procedure of this name but with different inputs: the catalogue's is bound
// from kParametrosCatalogo, the file's from kParametrosDeclaracao.
const QString kIncluiAtuZorv = QStringLiteral("INCLUI_ATU_ZORV");
const QString kAtuZorv = QStringLiteral("ATU_ZORV");
const QString kAtualizaStatus = QStringLiteral("ATUALIZA_IN_STATUS");
const QString kBuscaFlags = QStringLiteral("BUSCA_FLAGS");
const QString kAtualizaFlags = QStringLiteral("ATUALIZA_FLAGS");
const QString kVerificaIndicadores = QStringLiteral("VERIFICA_INDICADORES");
const QString kAtuEncerramento = QStringLiteral("ATU_ENCERRAMENTO");
const QString kTextoConexao = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ");
const QString kRetornada = QStringLiteral(". Mensagem retornada: ");

// The specific types are tried before the general one, since what() alone would lose the explained
// text. A database error is explained as a failure of opening, whatever the step it came from.
QString mensagemDe(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return ExplicaFalha(*f, TOperacaoBanco::Abertura);
    if (const auto* t = dynamic_cast<const TErro*>(&e))
        return t->Message();
    return QString::fromUtf8(e.what());
}

void mostra(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

// Only a bare declaration file name of the data folder is ever opened or deleted.
bool nomeDeclaracaoValido(const QString& nome) {
    // The counts fit an 11-digit CPF or a 14-digit CNPJ together with a four-digit year: 11 + 4 =
    // 15 and 14 + 4 = 18. A name with a folder in front does not match, and letter case is
    // ignored.
    static const QRegularExpression kNome(QStringLiteral("^ZORV2013(\\d{15}|\\d{18})\\.FDB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return kNome.match(nome).hasMatch();
}

// Returns the file as it is really spelled when one exists under another letter case, otherwise
// the plain path. The path may therefore name no file, and callers test for that.
QString caminhoNoDados(const QString& nome) {
    const QString pasta = DiretorioDados();
    const QString achado = folders::findCaseInsensitive(pasta, nome);
    return achado.isEmpty() ? QDir(pasta).filePath(nome) : achado;
}

fb::Value texto(const QString& valor) {
    return fb::Value(valor);
}
fb::Value inteiro(qint64 valor) {
    return fb::Value(valor);
}
fb::Value simNao(bool valor) {
    return texto(valor ? QStringLiteral("S") : QStringLiteral("N"));
}

// The header values of a declaration by parameter name, as ZORVS keeps them.
QHash<QString, fb::Value> valoresCabecalho(TZorv& zorv) {
    QHash<QString, fb::Value> v;
    const TContribuinte& declarante = zorv.GetContribuinte();
    const quint8 tipo = declarante.GetTipo();
    const bool cpf = tipo == 1;

    // An empty or non-numeric key goes as NULL. Without the flag, toLongLong would give 0, which
    // would pass for a real key.
    bool temChave = false;
    const qint64 chave = zorv.GetZorvDk().toLongLong(&temChave);
    v.insert(QStringLiteral("ZORV_DK"), temChave ? inteiro(chave) : fb::Value());
    v.insert(QStringLiteral("AN_RETENCA"), texto(zorv.GetAnoCalendario()));
    v.insert(QStringLiteral("DATA_GERA"),
             zorv.GetDataGera().isValid() ? fb::Value(zorv.GetDataGera()) : fb::Value());
    // The mask with nothing typed in it, slashes only, counts as no date, just like an empty text.
    const QString evento = zorv.GetDataEvento();
    QDate dataEvento;
    if (!evento.trimmed().isEmpty() && evento != QStringLiteral("  /  /    "))
        dataEvento = QDate::fromString(evento, QStringLiteral("dd/MM/yyyy"));
    // A missing or impossible event date, such as 31/02, is stored as 30/12/1899 and not as NULL.
    // CarregaObjeto reads NULL as that same day, so both forms load alike.
    v.insert(QStringLiteral("DATA_EVENTO"), dataEvento.isValid() ? dataEvento : QDate(1899, 12, 30));
    v.insert(QStringLiteral("TIPO_EVENTO"), inteiro(zorv.TipoEvento));
    v.insert(QStringLiteral("IN_RETIFIC"), texto(zorv.GetTipo()));
    v.insert(QStringLiteral("IN_ENCERRA"), texto(QString::number(zorv.GetSituacaoEspecial())));
    v.insert(QStringLiteral("NR_DISQUETES"), inteiro(zorv.GetQuantidadeVolumes()));
    v.insert(QStringLiteral("NR_ESTABES"), inteiro(zorv.GetNumeroEstabelecimentos()));
    v.insert(QStringLiteral("IN_GERACAO"), inteiro(zorv.GetCodigoNatureza()));
    v.insert(QStringLiteral("IN_ADM_FC"), inteiro(zorv.GetAdministradoraFundos()));
    v.insert(QStringLiteral("IN_ADVOGADO"), inteiro(zorv.GetDepositarioJudicial()));
    v.insert(QStringLiteral("NR_RECIBO"), texto(zorv.GetNrRecibo().GetTexto()));
    v.insert(QStringLiteral("IN_SERVICONOTARIAL"), inteiro(zorv.GetServicoNotarial()));
    v.insert(QStringLiteral("IN_COPA"), inteiro(zorv.GetCopa()));
    v.insert(QStringLiteral("IN_PLANOSAUDE"), inteiro(zorv.GetPlanoSaude()));
    v.insert(QStringLiteral("IN_REMESSA"), simNao(zorv.Remessa != 0));
    v.insert(QStringLiteral("IN_LUCDIV"), simNao(zorv.LucrosDividendos));
    v.insert(QStringLiteral("IN_PAGTITMIC"), simNao(zorv.PagamentoTitularMicroempresa));
    // One setting is stored twice, as S or N here and as T or F in SCP; the two must change
    // together.
    v.insert(QStringLiteral("IN_OSTENSIVO"), simNao(zorv.GetSocioOstensivo() != 0));
    v.insert(QStringLiteral("SCP"),
             texto(zorv.GetSocioOstensivo() != 0 ? QStringLiteral("T") : QStringLiteral("F")));
    // Carries the same code as IN_GERACAO. GravaDeclaracao replaces only this one in the values it
    // sends to the catalogue.
    v.insert(QStringLiteral("IN_NATUREZADECLAR"), inteiro(zorv.GetCodigoNatureza()));
    v.insert(QStringLiteral("IN_TIPO"), inteiro(0));
    v.insert(QStringLiteral("IN_PF_PJ"), texto(QString::number(tipo)));
    v.insert(QStringLiteral("NR_PF_PJ"), texto(declarante.GetNiBase()));
    v.insert(QStringLiteral("NM_NM_EMPR"), texto(declarante.Nome.GetTexto()));
    // Only the branch part is kept; CarregaDeclarante joins it to the root again. A person has no
    // branch and no responsible company, so both columns go empty.
    v.insert(QStringLiteral("NR_EST_RESP"),
             texto(cpf ? QString() : codecni::Filial(zorv.GetEstabelecimentoResponsavel().GetNi())));
    v.insert(QStringLiteral("RESP_NO_CNPJ"), texto(cpf ? QString() : zorv.GetRespCnpj().GetNiBase()));

    const TResponsavel& r = zorv.GetResponsavel();
    for (const cabecalho::Coluna& c : cabecalho::Colunas())
        if (c.contato != cabecalho::Contato::Nenhum)
            v.insert(QString::fromLatin1(c.nome), texto(cabecalho::TextoDoContato(r, c.contato)));
    return v;
}

const QStringList kResponsavel = cabecalho::NomesContatos();

// The responsible person goes to a declaration database only when identified.
void anulaResponsavelNaoIdentificado(QHash<QString, fb::Value>& v, TZorv& zorv) {
    TResponsavel& r = zorv.GetResponsavel();
    // Both tests are needed: the identification must raise no error and the number must be
    // present.
    if (r.ValidaIdentificacao() == Msg::SemErro && !r.GetNiBase().isEmpty())
        return;
    // The contact columns go to NULL together, RESP_PF among them, which is how
    // CarregaResponsavelDoArquivo later sees that the file has no person of its own.
    for (const QString& nome : kResponsavel)
        v.insert(nome, fb::Value());
}

// A name that is missing from the map gives a default value, which is NULL, without any error. A
// name added to one of the lists therefore needs its entry in valoresCabecalho.
void defineParametros(fb::StoredProc& proc, const QStringList& nomes, const QHash<QString, fb::Value>& v) {
    for (const QString& nome : nomes)
        proc.param(nome).setValue(v.value(nome));
}

QStringList nomes(std::initializer_list<const char*> lista) {
    QStringList out;
    for (const char* n : lista)
        out.append(QString::fromLatin1(n));
    return out;
}

// The catalogue procedure's inputs, in its order.
const QStringList kParametrosCatalogo = [] {
    QStringList out;
    for (const TCatalogoPendente::Entrada& e : TCatalogoPendente::Entradas())
        out.append(QString::fromLatin1(e.nome));
    return out;
}();

const QStringList kParametrosDeclaracao = cabecalho::Nomes(cabecalho::EntradaDeclaracao);

// The procedure used after a file is renamed takes only what identifies the declarant and the
// year; the other header values are not sent on that path.
const QStringList kParametrosAtualizacao = nomes({"AN_RETENCA", "IN_PF_PJ", "NR_PF_PJ", "NM_NM_EMPR"});

// Text of a column; NULL reads as empty.
QString textoDe(const fb::Query& q, const char* nome) {
    return q.field(QString::fromLatin1(nome)).asTrimmed();
}
// NULL and 0 become the same here. Where the difference matters, as with the nature code, the
// callers read the field themselves.
qint64 inteiroDe(const fb::Query& q, const char* nome) {
    const fb::Field f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? 0 : f.asInt();
}
// The "S"/"N" indicators: NULL or "N" is 0, any other text 1.
bool indicadorDe(const fb::Query& q, const char* nome) {
    const fb::Field f = q.field(QString::fromLatin1(nome));
    return !f.isNull() && f.asTrimmed() != QStringLiteral("N");
}

} // namespace

// ---- Construction ----------------------------------------------------------------

TColecaoZorv::TColecaoZorv() : TColecaoZorv(TServicoBancos::EmUso()) {}

// The count of exceptions in flight is taken at construction so that the destructor can tell a new
// one from one that was already there. If the catalogue does not open, nothing is prepared and
// m_procCatalogo stays null, which the other methods test.
TColecaoZorv::TColecaoZorv(TServicoBancos& bancos)
    : TColecaoDe<TZorv>(bancos), m_excecoesNaCriacao(std::uncaught_exceptions()) {
    SetColecaoCatalogo(true);
    AbreBancoCatalogo();
    if (FalhaCatalogo())
        return;
    // The working copy has an error list of its own, so errors met while copying do not reach the
    // user's list. The copy holds a plain pointer to the list, which is why the destructor drops
    // the copy first.
    m_errosTrabalho = std::make_unique<TErros>(false);
    m_zorvTrabalho = std::make_unique<TZorv>();
    m_zorvTrabalho->SetErros(m_errosTrabalho.get());
    // The header of the declaration file: the engine's default isolation.
    DefineUnidade(std::make_unique<TUnidadeTrabalho>(nullptr, TUnidadeTrabalho::Instantaneo()));

    // The cursor, the count and the deletion all belong to the catalogue, so the queries inherited
    // from the base are bound to its unit before their SQL is prepared.
    TUnidadeTrabalho* catalogo = m_unidadeCatalogo.get();
    m_procCatalogo = TUnidadeTrabalho::ProcedimentoEm(catalogo, kIncluiAtuZorv);
    m_procCatalogo->prepare();
    TUnidadeTrabalho::Vincula(catalogo, *m_consulta);
    m_consulta->setSql(kSqlCursorZorv);
    m_consulta->prepare();
    TUnidadeTrabalho::Vincula(catalogo, *m_consultaQuantidade);
    m_consultaQuantidade->setSql(kSqlQuantidade);
    m_consultaQuantidade->prepare();
    TUnidadeTrabalho::Vincula(catalogo, *m_consultaTrabalho);
    m_consultaTrabalho->setSql(kSqlExcluiZorv);
    m_consultaTrabalho->prepare();
}

// With no exception in flight at construction and one now, 1 <= 0 is false and the work is rolled
// back. A collection built while another exception was already unwinding starts at 1, and 1 <= 1
// still commits.
TColecaoZorv::~TColecaoZorv() {
    // Work an exception is unwinding past is undone, not kept.
    Termina(std::uncaught_exceptions() <= m_excecoesNaCriacao, true);
    m_procDeclaracao.reset();
    m_procCatalogo.reset();
    m_zorvTrabalho.reset();
    m_errosTrabalho.reset();
}

// A kind other than "1" or "2" leaves the declarant as it was. The setters used here record a bad
// stored value instead of stopping the load. For a person the responsible establishment is the
// declarant's own number.
void TColecaoZorv::CarregaDeclarante(const fb::Query& q, TZorv& zorv) {
    const QString tipoNi = textoDe(q, "IN_PF_PJ");
    const QString numero = textoDe(q, "NR_PF_PJ");
    TContribuinte& declarante = zorv.GetContribuinte();
    if (tipoNi == QStringLiteral("1")) {
        declarante.AtribuiBaseRegistrandoErro(codecni::BaseCpf(numero));
        declarante.Nome.SetTextoRegistrandoErro(textoDe(q, "NM_NM_EMPR"));
        zorv.GetEstabelecimentoResponsavel().AtribuiBaseRegistrandoErro(codecni::BaseCpf(numero));
    } else if (tipoNi == QStringLiteral("2")) {
        declarante.AtribuiBaseRegistrandoErro(codecni::BaseCnpj(numero));
        declarante.Nome.SetTextoRegistrandoErro(textoDe(q, "NM_NM_EMPR"));
        zorv.GetRespCnpj().AtribuiBaseRegistrandoErro(textoDe(q, "RESP_NO_CNPJ"));
        // A stored branch is joined to the declarant's root: root 12345678 and branch 0002 give
        // 123456780002. An empty branch or "0000" means none was chosen, and the declarant's own
        // number is used.
        const QString filial = textoDe(q, "NR_EST_RESP");
        zorv.GetEstabelecimentoResponsavel().AtribuiBaseRegistrandoErro(
            !filial.isEmpty() && filial != QStringLiteral("0000") ? codecni::Raiz(numero) + filial
                                                                  : codecni::BaseCnpj(numero));
    }
}

QString TColecaoZorv::NomeArquivo(const TZorv& zorv) {
    return TServicoBancos::NomeArquivoDeclaracao(zorv.GetContribuinte().GetNi(), zorv.GetAnoCalendario());
}

// ---- Cursor and loading ----------------------------------------------------------

bool TColecaoZorv::AbreCursor(fb::Query& dataSet, int) {
    dataSet.close();
    return AbreConsulta(dataSet);
}

// Keeps rows already read and the position in them, which NiOutroEstabelecimento depends on. Use
// ReabreCursor where rows written meanwhile must be seen.
bool TColecaoZorv::AbreCursorSeFechado() {
    if (!m_procCatalogo)
        return false;
    return m_cursor->active() || AbreConsulta(*m_cursor);
}

bool TColecaoZorv::ReabreCursor() {
    if (!m_procCatalogo)
        return false;
    // The cursor keeps its rows in the client: other collections and the
    // import write the catalogue meanwhile.
    m_cursor->close();
    // The count is dropped together with the rows it belonged to; the other places here that close
    // the cursor for a fresh read do the same.
    m_quantidade = -1;
    return AbreConsulta(*m_cursor);
}

void TColecaoZorv::CarregaObjeto(TZorv* objeto, fb::Query& q) {
    TZorv& zorv = *objeto;

    // The key of the loaded row is remembered in the collection as well as in the object, and it
    // is the catalogue's key, not the 1 that the file's header carries.
    m_chaveAtual = qint32(inteiroDe(q, "ZORV_DK"));
    zorv.SetZorvDk(QString::number(m_chaveAtual));
    zorv.SetFonteDk(QStringLiteral("1"));

    zorv.SetAnoCalendarioRegistrandoErro(textoDe(q, "AN_RETENCA"));
    zorv.Arquivo = textoDe(q, "ARQUIVO");
    // NULL leaves the nature code of the object alone; reading it through inteiroDe would turn it
    // into code 0.
    if (!q.field(QStringLiteral("IN_GERACAO")).isNull())
        zorv.SetCodigoNaturezaRegistrandoErro(quint8(inteiroDe(q, "IN_GERACAO")));
    const QString tipo = textoDe(q, "IN_RETIFIC");
    // A row with no IN_RETIFIC loads as "O".
    zorv.SetTipoRegistrandoErro(tipo.isEmpty() ? QStringLiteral("O") : tipo);
    try {
        // Text that is not a number becomes 0 through toInt before the setter sees it.
        zorv.SetSituacaoEspecial(quint8(textoDe(q, "IN_ENCERRA").toInt()));
    } catch (const TErro& erro) {
        // A stored value never stops the load: it goes to the list like the others.
        if (zorv.GetErros())
            zorv.GetErros()->Adiciona(std::make_unique<TErro>(erro));
    }
    zorv.SetQuantidadeVolumes(qint32(inteiroDe(q, "NR_DISQUETES")));
    zorv.SetNumeroEstabelecimentos(qint32(inteiroDe(q, "NR_ESTABES")));

    CarregaDeclarante(q, zorv);

    // NULL gives no nature at all, while 0 is a code that is looked up like any other;
    // OutroEstabelecimentoNaturezaZero depends on that difference.
    const fb::Field natureza = q.field(QStringLiteral("IN_NATUREZADECLAR"));
    zorv.SetNaturezaRegistrandoErro(
        natureza.isNull() ? nullptr : zorv.GetNaturezas().BuscaPorCodigo(quint8(natureza.asInt())));
    zorv.SetAdministradoraFundos(inteiroDe(q, "IN_ADM_FC") != 0 ? 1 : 0);
    zorv.SetDepositarioJudicial(inteiroDe(q, "IN_ADVOGADO") != 0 ? 1 : 0);
    zorv.SetPlanoSaude(inteiroDe(q, "IN_PLANOSAUDE") != 0 ? 1 : 0);
    zorv.SetServicoNotarial(inteiroDe(q, "IN_SERVICONOTARIAL") != 0 ? 1 : 0);
    zorv.SetCopa(inteiroDe(q, "IN_COPA") != 0 ? 1 : 0);
    zorv.GetNrRecibo().CarregaTexto(textoDe(q, "NR_RECIBO"));
    const fb::Field evento = q.field(QStringLiteral("DATA_EVENTO"));
    // NULL loads as 30/12/1899, the day valoresCabecalho stores for a missing event date, so a
    // load followed by a store keeps the meaning.
    zorv.SetDataEvento(
        (evento.isNull() ? QDate(1899, 12, 30) : evento.asDate()).toString(QStringLiteral("dd/MM/yyyy")));
    zorv.TipoEvento = qint16(inteiroDe(q, "TIPO_EVENTO"));
    zorv.Remessa = indicadorDe(q, "IN_REMESSA") ? 1 : 0;
    zorv.LucrosDividendos = indicadorDe(q, "IN_LUCDIV");
    zorv.PagamentoTitularMicroempresa = indicadorDe(q, "IN_PAGTITMIC");
    zorv.SetSocioOstensivo(indicadorDe(q, "IN_OSTENSIVO") ? 1 : 0);

    CarregaResponsavel(q, zorv);
    // NULL becomes an invalid QDateTime, which valoresCabecalho and RegistraGravacao write back as
    // NULL.
    const fb::Field gera = q.field(QStringLiteral("DATA_GERA"));
    zorv.SetDataGera(gera.isNull() ? QDateTime() : gera.asDateTime());

    zorv.CarregaResumo();
    zorv.AtualizaDeducaoEspecializada();
    // Taken last, so the copy includes what the summary and the deduction calls above have set.
    CopiaParaTrabalho(zorv);
}

// The identity test matters: given the working copy itself, the clearing below would empty the
// very object that is to be copied. Errors of the copying go to the private list and do not stop
// the load.
void TColecaoZorv::CopiaParaTrabalho(TZorv& zorv) {
    if (!m_zorvTrabalho || m_zorvTrabalho.get() == &zorv)
        return;
    m_zorvTrabalho->Limpa();
    try {
        zorv.CopiaPara(*m_zorvTrabalho);
    } catch (const TErro& erro) {
        m_errosTrabalho->Adiciona(std::make_unique<TErro>(erro));
    }
}

// Serves both the joined catalogue row and the header query of a declaration file, which use the
// same column names. An empty RESP_PF clears the person, so the contacts of a declaration loaded
// before do not remain.
void TColecaoZorv::CarregaResponsavel(const fb::Query& q, TZorv& zorv) {
    TResponsavel& r = zorv.GetResponsavel();
    const QString respPf = textoDe(q, "RESP_PF");
    if (respPf.isEmpty()) {
        r.LimpaDados();
        return;
    }
    cabecalho::CarregaContatos(r, [&q](const char* coluna) { return textoDe(q, coluna); });
}

bool TColecaoZorv::CarregaResponsavelDoArquivo(TZorv& zorv) {
    // A false from here or from the test further down leaves the contacts that the catalogue row
    // gave, so a file that is not open is no error for Localiza.
    if (!m_unidade || FalhaDeclaracao() || !m_bancoDeclaracao || !m_bancoDeclaracao->connected())
        return false;
    fb::Query q;
    TUnidadeTrabalho::Vincula(m_unidade, q);
    q.setSql(kSqlResponsavelDeclaracao);
    // Without a person of its own (never stored, or stored without a valid
    // identification) the declaration keeps the catalogue's.
    if (!TentaAbrirConsulta(q) || q.isEmpty() || textoDe(q, "RESP_PF").isEmpty())
        return false;
    // Cleared first so that the catalogue's contacts are not mixed with those of the file.
    zorv.GetResponsavel().LimpaDados();
    CarregaResponsavel(q, zorv);
    return true;
}

// ---- Binding to a declaration file --------------------------------------------------

void TColecaoZorv::AbreBancoCom(const QString& nomeArquivo, bool recria, const QString& procedure) {
    TColecao::AbreBanco(nomeArquivo, recria);
    // The old procedure belongs to the file opened before. It is dropped before the checks, so
    // after a failed opening m_procDeclaracao is null, and GravaDeclaracao takes that as a
    // failure.
    m_procDeclaracao.reset();
    if (FalhaDeclaracao() || !m_unidade || !m_bancoDeclaracao || !m_bancoDeclaracao->connected())
        return;
    // Held in a local until prepare succeeds; the member never receives a procedure that could not
    // be prepared.
    auto proc = TUnidadeTrabalho::ProcedimentoEm(m_unidade, procedure);
    try {
        proc->prepare();
    } catch (const std::exception& e) {
        SetFalhaDeclaracao(true);
        mostra(QStringLiteral("Não foi possível executar a procedure ") + procedure + kRetornada +
               mensagemDe(e));
        return;
    }
    m_procDeclaracao = std::move(proc);
    // Remembers which of the two procedures was prepared, because GravaDeclaracao has to bind four
    // inputs for one and the full header list for the other.
    m_procAtualizacao = procedure == kAtuZorv;
}

void TColecaoZorv::AbreBanco(const QString& nomeArquivo, bool recria) {
    AbreBancoCom(nomeArquivo, recria, kIncluiAtuZorv);
}

void TColecaoZorv::AbreBancoAtualizacao(const QString& nomeArquivo, bool recria) {
    AbreBancoCom(nomeArquivo, recria, kAtuZorv);
}

// ---- Transactions -----------------------------------------------------------------------

void TColecaoZorv::Termina(bool commit, bool retendo) {
    // Each unit is ended by itself: a failure is shown and sets that database's flag, and the
    // exception goes no further, so the other unit is still ended. A unit that is absent or not
    // active is skipped.
    auto termina = [&](TUnidadeTrabalho* u, Banco banco) {
        if (!u || !u->Ativa())
            return;
        try {
            if (commit)
                retendo ? u->ConfirmaRetendo() : u->Confirma();
            else
                retendo ? u->DesfazRetendo() : u->Desfaz();
        } catch (const std::exception& e) {
            const QString msg = mensagemDe(e);
            if (!commit)
                mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, msg));
            else if (banco == Banco::Catalogo)
                mostra(QStringLiteral(
                           "Não foi possível salvar as alterações no banco Zorv. Mensagem retornada: ") +
                       msg);
            else
                mostra(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") + msg);
            if (banco == Banco::Catalogo)
                SetFalhaCatalogo(true);
            else
                SetFalhaDeclaracao(true);
        }
    };
    termina(m_unidadeCatalogo.get(), Banco::Catalogo);
    termina(m_unidade, Banco::Declaracao);
    if (!retendo && m_cursor) {
        // A hard end closes the cursor: the next look-up reads the catalogue again.
        m_cursor->close();
        m_quantidade = -1;
    }
}

// Salva and Desfaz are hard ends and also close the cursor, so a caller that still needs a value
// of the current row must read it before; the two retaining forms leave the cursor alone.
void TColecaoZorv::Salva() {
    Termina(true, false);
}
void TColecaoZorv::SalvaRetendo() {
    Termina(true, true);
}
void TColecaoZorv::Desfaz() {
    Termina(false, false);
}
void TColecaoZorv::DesfazRetendo() {
    Termina(false, true);
}

// A unit that is already active is not started again: SalvaRetendo commits what was pending, in
// both units. Earlier work is therefore kept and lies outside a later rollback. Failures to start
// set the flag and are not thrown.
void TColecaoZorv::IniciaTransacao() {
    auto inicia = [this](TUnidadeTrabalho* u, bool catalogo) {
        try {
            u->Inicia();
        } catch (const std::exception& e) {
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelIniciarTransacao, mensagemDe(e)));
            if (catalogo)
                SetFalhaCatalogo(true);
            else
                SetFalhaDeclaracao(true);
        }
    };
    if (TUnidadeTrabalho* u = m_unidadeCatalogo.get()) {
        if (u->Ativa())
            SalvaRetendo();
        else
            inicia(u, true);
    }
    // The declaration's unit takes part only once a database is attached to it; the one made by
    // the constructor has none yet.
    if (TUnidadeTrabalho* u = m_unidade; u && u->Banco()) {
        if (u->Ativa())
            SalvaRetendo();
        else
            inicia(u, false);
    }
}

// Starts only the units that stand still and commits nothing, unlike IniciaTransacao.
// GravaDeclaracao needs that, since the catalogue's change has already run by then and must stay
// open until the file's header is written too.
void TColecaoZorv::IniciaParadas() {
    for (TUnidadeTrabalho* u : {m_unidadeCatalogo.get(), m_unidade}) {
        if (!u || u->Ativa() || !u->Banco())
            continue;
        try {
            u->Inicia();
        } catch (const std::exception& e) {
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelIniciarTransacao, mensagemDe(e)));
            if (u == m_unidade)
                SetFalhaDeclaracao(true);
            else
                SetFalhaCatalogo(true);
        }
    }
}

// ---- Presence and opening -------------------------------------------------------------------

bool TColecaoZorv::Existe(TZorv& zorv) {
    // The catalogue is read afresh, and a match leaves m_cursor on the row, which Localiza, Exclui
    // and LinhaDoCatalogo then read.
    if (!ReabreCursor())
        return false;
    // With a key the key alone decides. A stored declaration whose number or year was changed on
    // screen is thus still found under its own row.
    if (!zorv.GetZorvDk().isEmpty())
        return m_cursor->locate(QStringLiteral("ZORV_DK"), {zorv.GetZorvDk()});
    TContribuinte& declarante = zorv.GetContribuinte();
    const QString tipo = QString::number(declarante.GetTipo());
    const QString base = declarante.GetNiBase();
    // Fills the name only when the declarant has none, so a name already typed is not replaced.
    auto preencheNome = [&] {
        if (declarante.Nome.GetTexto().isEmpty())
            declarante.Nome.SetTextoRegistrandoErro(textoDe(*m_cursor, "NM_NM_EMPR"));
    };
    if (m_cursor->locate(QStringLiteral("IN_PF_PJ; NR_PF_PJ; AN_RETENCA"),
                         {tipo, base, zorv.GetAnoCalendario()})) {
        preencheNome();
        return true;
    }
    // The same declarant under another year lends its name but does not count as found: stored for
    // 2011 and sought for 2012, the name is filled and the result is false.
    if (m_cursor->locate(QStringLiteral("IN_PF_PJ; NR_PF_PJ"), {tipo, base}))
        preencheNome();
    return false;
}

// The row is loaded first, then the file is opened and may replace the contacts and the date.
// CarregaObjeto had already made the working copy by then, so it is made again when either was
// replaced. A false leaves the object without any of this, except for a name that Existe may have
// filled in.
bool TColecaoZorv::Localiza(TZorv& zorv, const TArquivoConferido* conferido) {
    const bool existe = Existe(zorv);
    if (existe) {
        // Collections bound to the file opened before are let go before the object takes another
        // declaration's keys.
        zorv.LiberaColecoes();
        CarregaObjeto(&zorv, *m_cursor);
        // The file that the row's number and year name, whatever ARQUIVO says.
        m_conferido = conferido;
        // The pointer refers to an object of the caller, so it is cleared on each way out, an
        // exception included.
        const auto esquece = qScopeGuard([this] { m_conferido = nullptr; });
        AbreBanco(NomeArquivo(zorv), false);
        // The catalogue keeps one record of each person responsible, the
        // contacts some declaration stored last; what this declaration shows,
        // prints and delivers are the contacts its own file keeps.
        const bool responsavel = CarregaResponsavelDoArquivo(zorv);
        // A write for delivery whose date the catalogue missed (the program
        // stopped in between): the file's is the write's.
        if (CarregaDataGeracaoDoArquivo(zorv) || responsavel)
            CopiaParaTrabalho(zorv);
    }
    return existe;
}

// Drops pending changes of the declaration, forgets its database and runs the whole look-up again.
// A rollback that fails is shown and flagged, and the look-up is still tried.
bool TColecaoZorv::Relocaliza(TZorv& zorv) {
    if (m_unidade && m_unidade->Ativa()) {
        try {
            m_unidade->Desfaz();
        } catch (const std::exception& e) {
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, mensagemDe(e)));
            SetFalhaDeclaracao(true);
        }
    }
    m_bancoDeclaracao = nullptr;
    return Localiza(zorv);
}

// ---- Creating, writing and deleting -----------------------------------------------------------

void TColecaoZorv::Inclui(TZorv& zorv) {
    // A declaration of the same declarant and year is refused before anything is created. The
    // error carries the formatted number and the year joined by a semicolon.
    if (Existe(zorv)) {
        const Msg codigo =
            zorv.GetContribuinte().GetTipo() == 2 ? Msg::JaExisteDeclaracaoCnpj : Msg::JaExisteDeclaracaoCpf;
        throw EColecaoError(codigo, zorv.GetContribuinte().GetNiFormatado() + QStringLiteral(";") +
                                        zorv.GetAnoCalendario());
    }
    const QString nome = NomeArquivo(zorv);
    const QString destino = QDir(DiretorioDados()).filePath(nome);
    // Shows the reason and throws, so it does not return: the code after a call can rely on the
    // refused condition being absent.
    auto recusa = [&](const QString& motivo) {
        const QString texto = kTextoConexao + destino + kRetornada + motivo;
        mostra(texto);
        throw EInclusaoNaoConcluida(texto);
    };
    // These refusals come before the file is made, so there is nothing to undo yet.
    if (nome.isEmpty())
        recusa(QStringLiteral("número de inscrição ou ano-calendário inválido"));
    if (FalhaCatalogo() || FalhaDeclaracao() || !m_procCatalogo)
        recusa(QStringLiteral("uma falha anterior do banco de dados impede a criação"));

    // The template is copied and checked under a temporary name before it
    // takes the declaration's name.
    QString motivo;
    if (!TServicoBancos::CriaArquivoDoModelo(nome, &motivo))
        recusa(motivo);

    // A failure from here on leaves neither the file nor the catalogue row.
    const QString chaveAntes = zorv.GetZorvDk();
    // Stays false after a flagged failure and after an interrupted operation alike, and both then
    // go through the clean-up below.
    bool concluida = false;
    {
        try {
            // Collections of an earlier file would write into the wrong database.
            zorv.LiberaColecoes();
            // The file just made from the template, header still to come.
            const TArquivoConferido novo = FeitoPeloPrograma(destino);
            m_conferido = &novo;
            const auto esquece = qScopeGuard([this] { m_conferido = nullptr; });
            GravaDeclaracao(zorv);
            // GravaDeclaracao returns nothing, so success shows in the flags and in a new key:
            // empty before and "17" after means created, while an unchanged key means it gave up
            // early.
            if (!FalhaDeclaracao() && !FalhaCatalogo() && !zorv.GetZorvDk().isEmpty() &&
                zorv.GetZorvDk() != chaveAntes) {
                // Both totals start at zero, and the declarant's own summary is stored at once, so
                // it has its row in the new file from the beginning. A failure here still counts
                // as a failed creation.
                zorv.GetResumoTotal()->Zera();
                zorv.GetResumo()->Zera();
                zorv.GetResumos()->GravaResumo(*zorv.GetResumo());
                concluida = !FalhaDeclaracao() && !FalhaCatalogo();
            }
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            // The database's message has been shown.
        }
    }
    if (concluida)
        return;

    try {
        DesfazRetendo();
    } catch (const std::exception&) {
        // The connection is gone: nothing of it stays committed.
    }
    const QString chave = zorv.GetZorvDk();
    // Only a key given during this call leads to a deletion; a key the object already had belongs
    // to an earlier row. The rollback above cannot take back what was committed, hence the DELETE
    // with a commit of its own.
    if (!chave.isEmpty() && chave != chaveAntes && m_unidadeCatalogo) {
        // The row was committed before the failure: it goes again.
        try {
            if (!m_unidadeCatalogo->Ativa())
                m_unidadeCatalogo->Inicia();
            fb::Query apaga;
            TUnidadeTrabalho::Vincula(m_unidadeCatalogo.get(), apaga);
            apaga.setSql(kSqlDesfazInclusao);
            apaga.param(QStringLiteral("ZORV_DK")).setInt(chave.toLongLong());
            apaga.execute();
            m_unidadeCatalogo->ConfirmaRetendo();
        } catch (const std::exception& e) {
            mostra(TErro::FormataMensagem(Msg::NaoFoiPossivelDesfazer, mensagemDe(e)));
        }
    }
    // The old key goes back into the object; otherwise Existe would look for the deleted row by
    // its key instead of using number and year.
    zorv.SetZorvDk(chaveAntes);
    // The engine must let go of the file before it can be deleted.
    if (fb::Connection* banco = BancoDeclaracao(); banco && banco->connected())
        banco->disconnect();
    QFile::remove(destino);
    // The cursor may still hold the row that was just deleted, so the next look-up has to read
    // again.
    if (m_cursor) {
        m_cursor->close();
        m_quantidade = -1;
    }
    // The failure concerned the file just removed.
    SetFalhaDeclaracao(false);
    // The cause has already been shown. The exception keeps the caller from taking this path for a
    // finished creation.
    throw EInclusaoNaoConcluida(QStringLiteral("A declaração não foi criada."));
}

// Reports a refusal through the message, the failure flag and a false result, without throwing an
// exception of its own. The catalogue is not touched here; GravaDeclaracao rolls it back when this
// fails.
bool TColecaoZorv::RenomeiaArquivo(const QString& anterior, const QString& novo) {
    const QString origem =
        nomeDeclaracaoValido(anterior) ? folders::findCaseInsensitive(DiretorioDados(), anterior) : QString();
    const QString destino = QDir(DiretorioDados()).filePath(novo);
    QString motivo;
    // An old name that is not a plain declaration file name has an empty origin and ends in this
    // branch too. The new name is refused if a file has it in any letter case.
    if (origem.isEmpty())
        motivo = QStringLiteral("o arquivo %1 não existe").arg(anterior);
    else if (!folders::findCaseInsensitive(DiretorioDados(), novo).isEmpty())
        motivo = QStringLiteral("o arquivo %1 já existe").arg(novo);
    if (motivo.isEmpty()) {
        // The engine must let go of the file before it changes name; a file
        // not attached passes the door first, under the name it has.
        fb::Connection* banco = BancoDeclaracao();
        // The connection is dropped only when it has this very file open; one on another file is
        // left alone.
        if (banco && banco->connected() && banco->databaseName().compare(origem, Qt::CaseInsensitive) == 0) {
            banco->disconnect();
        } else {
            TPortaArquivos::Recusa recusa;
            Bancos().FechaBancosDoArquivo(origem);
            if (!TPortaArquivos::ConfereDeclaracao(origem, recusa).arquivo) {
                SetFalhaDeclaracao(true);
                mostra(recusa.mensagem);
                return false;
            }
        }
        if (QFile::rename(origem, destino))
            return true;
        motivo = QStringLiteral("não foi possível renomear %1 para %2").arg(anterior, novo);
    }
    SetFalhaDeclaracao(true);
    mostra(kTextoConexao + destino + kRetornada + motivo);
    return false;
}

// The catalogue procedure runs first and stays uncommitted, then the file is renamed if needed and
// opened, then its header is written, and Salva commits both. Without a year or a valid file name
// nothing is written and nothing is reported, so callers check the key or the flags.
void TColecaoZorv::GravaDeclaracao(TZorv& zorv) {
    if (zorv.GetAnoCalendario().isEmpty() || !m_procCatalogo)
        return;
    const QString nome = NomeArquivo(zorv);
    if (nome.isEmpty())
        return;
    QHash<QString, fb::Value> v = valoresCabecalho(zorv);
    v.insert(QStringLiteral("ARQUIVO"), nome);
    // The catalogue tells a person's declaration by nature 9.
    QHash<QString, fb::Value> noCatalogo = v;
    if (zorv.GetContribuinte().GetTipo() == 1)
        noCatalogo.insert(QStringLiteral("IN_NATUREZADECLAR"), inteiro(9));
    // Bound from the copy with nature 9; the file further down receives v, which keeps the real
    // code.
    defineParametros(*m_procCatalogo, kParametrosCatalogo, noCatalogo);

    QString renomeadoDe;
    // Neither database keeps half of the change, and the file gets back the
    // name the catalogue still holds.
    auto desfaz = [&] {
        DesfazRetendo();
        if (renomeadoDe.isEmpty())
            return;
        if (fb::Connection* banco = BancoDeclaracao(); banco && banco->connected())
            banco->disconnect();
        QFile::rename(QDir(DiretorioDados()).filePath(nome), QDir(DiretorioDados()).filePath(renomeadoDe));
    };
    try {
        if (!ExecutaProcedure(*m_procCatalogo))
            return;
        const QString anterior = zorv.Arquivo;
        // The old name is compared in upper case, so a stored name that differs only in case
        // causes no rename. An empty one, as in a declaration being created, goes straight to the
        // opening.
        if (!anterior.isEmpty() && nome != anterior.toUpper()) {
            // The file takes its new name before anything is written into it.
            if (!RenomeiaArquivo(anterior, nome)) {
                desfaz();
                return;
            }
            // Set only once the rename has succeeded, because desfaz takes a non-empty value as
            // the sign that the file must be given its old name again.
            renomeadoDe = anterior;
            // The file the door passed under its old name, header still to follow.
            const TArquivoConferido renomeado = FeitoPeloPrograma(QDir(DiretorioDados()).filePath(nome));
            m_conferido = &renomeado;
            const auto esquece = qScopeGuard([this] { m_conferido = nullptr; });
            AbreBancoAtualizacao(nome, false);
        } else {
            AbreBanco(nome, false);
        }
        // Without the file's procedure the header cannot be written, so the catalogue's change is
        // taken back as well.
        if (FalhaDeclaracao() || !m_procDeclaracao) {
            desfaz();
            return;
        }
        IniciaParadas();
        // The key is the one the catalogue procedure returned. It goes into the object before the
        // commit, and Inclui compares it with the former key.
        zorv.SetZorvDk(QString::number(m_procCatalogo->output(QStringLiteral("ZORV_DK_OUT")).asInt()));
        zorv.SetFonteDk(QStringLiteral("1"));
        if (m_procAtualizacao) {
            defineParametros(*m_procDeclaracao, kParametrosAtualizacao, v);
        } else {
            // The catalogue's parameters were bound before this point, so the NULLs reach only the
            // file.
            anulaResponsavelNaoIdentificado(v, zorv);
            defineParametros(*m_procDeclaracao, kParametrosDeclaracao, v);
        }
        // One Salva commits the catalogue's row and the file's header, and it closes the cursor
        // too.
        if (ExecutaProcedure(*m_procDeclaracao))
            Salva();
    } catch (...) {
        desfaz();
        throw;
    }
    // The object takes the new name only after the block above has ended without an exception or
    // an early return, so an undone rename leaves Arquivo on the old name.
    if (!renomeadoDe.isEmpty()) {
        zorv.ArquivoAnterior = renomeadoDe;
        zorv.Arquivo = nome;
        // The rename is complete: nothing is left for the main form to redo.
        zorv.ArquivoAlterado = false;
    }
}

// Builds the catalogue's row without running anything. Unlike GravaDeclaracao it takes the file
// name the object holds, not one formed from number and year, and it sends an unidentified person
// as NULL.
TCatalogoPendente::Parametros TColecaoZorv::LinhaDoCatalogo(TZorv& zorv) {
    QHash<QString, fb::Value> v = valoresCabecalho(zorv);
    v.insert(QStringLiteral("ARQUIVO"), zorv.Arquivo);
    anulaResponsavelNaoIdentificado(v, zorv);
    // An object without a key may still have its row in the catalogue; the key found there is sent
    // so that the values are tied to that row.
    if (zorv.GetZorvDk().isEmpty() && Existe(zorv))
        v.insert(QStringLiteral("ZORV_DK"), inteiro(inteiroDe(*m_cursor, "ZORV_DK")));
    TCatalogoPendente::Parametros linha;
    for (const QString& nome : kParametrosCatalogo)
        linha.append({nome, v.value(nome)});
    return linha;
}

// Writes the catalogue row alone, but IniciaTransacao and Salva act on both units, so changes
// pending in an open declaration file are committed along with it.
void TColecaoZorv::GravaNoCatalogo(TZorv& zorv) {
    if (zorv.GetAnoCalendario().isEmpty() || !m_procCatalogo)
        return;
    for (const auto& [nome, valor] : LinhaDoCatalogo(zorv))
        m_procCatalogo->param(nome).setValue(valor);
    try {
        IniciaTransacao();
        if (ExecutaProcedure(*m_procCatalogo)) {
            zorv.SetZorvDk(QString::number(m_procCatalogo->output(QStringLiteral("ZORV_DK_OUT")).asInt()));
            Salva();
        }
    } catch (...) {
        DesfazRetendo();
        throw;
    }
}

// The row is deleted first and left uncommitted, then the file is removed, and only then comes the
// commit. A deletion in the database can be rolled back, but a removed file cannot be brought
// back.
void TColecaoZorv::Exclui(TZorv& zorv) {
    if (!m_procCatalogo)
        return;
    bool temChave = false;
    qint64 chave = zorv.GetZorvDk().toLongLong(&temChave);
    if (!temChave && Existe(zorv)) {
        chave = inteiroDe(*m_cursor, "ZORV_DK");
        temChave = true;
    }
    // With no key the parameter is NULL, and an equality with NULL matches no row, so the
    // statement deletes nothing and only the file goes.
    if (temChave)
        m_consultaTrabalho->param(QStringLiteral("ZORV_DK")).setInt(chave);
    else
        m_consultaTrabalho->param(QStringLiteral("ZORV_DK")).clear();
    try {
        if (!ExecutaConsulta(*m_consultaTrabalho))
            return;
        // ARQUIVO comes from a database: only a declaration file name is trusted.
        const QString nome = nomeDeclaracaoValido(zorv.Arquivo) ? zorv.Arquivo : NomeArquivo(zorv);
        const QString caminho = nome.isEmpty() ? QString() : caminhoNoDados(nome);
        // A file that is already gone is no obstacle: the row is deleted all the same.
        if (!caminho.isEmpty() && QFileInfo::exists(caminho)) {
            fb::Connection* banco = BancoDeclaracao();
            // The engine must release the file before the removal. The name is emptied as well, so
            // the connection no longer points at a file that is about to go.
            if (banco &&
                (m_bancoDeclaracao || banco->databaseName().compare(caminho, Qt::CaseInsensitive) == 0)) {
                banco->disconnect();
                banco->setDatabaseName(QString());
            }
            // If the file stays, the row must stay too: the rollback comes first, then the error
            // with the declarant's number.
            if (!QFile::remove(caminho)) {
                DesfazRetendo();
                throw EColecaoError(Msg::NaoFoiPossivelExcluirDeclaracao,
                                    zorv.GetContribuinte().GetNiFormatado());
            }
        }
    } catch (const EColecaoError&) {
        // The error above was thrown after its own rollback, so it passes on without a second one.
        throw;
    } catch (...) {
        DesfazRetendo();
        throw;
    }
    Salva();
    m_zorvTrabalho->Limpa();
}

// Writes only the status in the catalogue, finding the row by kind, number and year; the file and
// the date are left to RegistraGravacao. A successful call ends in Salva, which closes the cursor.
void TColecaoZorv::AtualizaStatus(TZorv& zorv, quint8 status) {
    if (!m_procCatalogo)
        return;
    fb::StoredProc proc(nullptr, kAtualizaStatus);
    TUnidadeTrabalho::Vincula(m_unidadeCatalogo.get(), proc);
    proc.prepare();
    proc.param(QStringLiteral("IN_PF_PJ")).setString(QString::number(zorv.GetContribuinte().GetTipo()));
    proc.param(QStringLiteral("NR_PF_PJ")).setString(zorv.GetContribuinte().GetNiBase());
    proc.param(QStringLiteral("AN_RETENCA")).setString(zorv.GetAnoCalendario());
    proc.param(QStringLiteral("IN_STATUS")).setInt(status);
    try {
        if (ExecutaProcedure(proc))
            Salva();
    } catch (...) {
        DesfazRetendo();
        throw;
    }
}

void TColecaoZorv::RegistraGravacao(TZorv& zorv, quint8 status) {
    const QDateTime data = zorv.GetDataGera();
    // One routine serves both databases. The flag is needed because only the catalogue's statement
    // has the three parameters that identify the declarant; the file's finds its single header by
    // key 1. Each call commits its own unit.
    auto grava = [&](TUnidadeTrabalho& trabalho, const QString& sql, bool catalogo) {
        fb::Query q;
        trabalho.Vincula(q);
        q.setSql(sql);
        q.param(QStringLiteral("IN_STATUS")).setInt(status);
        if (data.isValid())
            q.param(QStringLiteral("DATA_GERA")).setDateTime(data);
        else
            q.param(QStringLiteral("DATA_GERA")).clear();
        if (catalogo) {
            q.param(QStringLiteral("IN_PF_PJ")).setString(QString::number(zorv.GetContribuinte().GetTipo()));
            q.param(QStringLiteral("NR_PF_PJ")).setString(zorv.GetContribuinte().GetNiBase());
            q.param(QStringLiteral("AN_RETENCA")).setString(zorv.GetAnoCalendario());
        }
        q.execute();
        trabalho.Confirma();
    };
    const QString inicio = QStringLiteral("Não foi possível registrar a gravação da declaração.");
    // The file first: it travels with the backups, and its opening brings its
    // date back to the catalogue should the program stop before the catalogue's.
    const QString caminho = caminhoNoDados(NomeArquivo(zorv));
    // When there is no file, the catalogue alone receives the status and the date.
    if (QFileInfo::exists(caminho)) {
        // A file that this collection already has open is written through its own connection.
        // Otherwise other connections to it are closed and it is checked first.
        const bool aberto = m_bancoDeclaracao && m_bancoDeclaracao->connected() &&
                            m_bancoDeclaracao->databaseName().compare(caminho, Qt::CaseInsensitive) == 0;
        // A file not open is written only once the door passed it.
        std::optional<TArquivoConferido> arquivo;
        if (!aberto) {
            Bancos().FechaBancosDoArquivo(caminho);
            TPortaArquivos::Recusa recusa;
            arquivo = TPortaArquivos::ConfereDeclaracao(caminho, recusa).arquivo;
            if (!arquivo) {
                Bancos().Mostra(recusa.mensagem);
                Bancos().Interrompe(recusa.falha);
            }
        }
        try {
            // Declared outside the inner block so that the unit of work is destroyed before Fecha
            // closes the connection the unit works on.
            std::unique_ptr<TBancoConferido> proprio;
            if (arquivo)
                proprio = std::make_unique<TBancoConferido>(*arquivo);
            {
                // A unit separate from m_unidade is used in either case, so the commit does not
                // take in work that is pending there.
                auto trabalho = proprio ? proprio->Unidade(TUnidadeTrabalho::InstantaneoSemEspera())
                                        : std::make_unique<TUnidadeTrabalho>(
                                              m_bancoDeclaracao, TUnidadeTrabalho::InstantaneoSemEspera());
                grava(*trabalho, kSqlGravacaoDeclaracao, false);
            }
            if (proprio)
                proprio->Fecha();
        } catch (const std::exception& e) {
            Bancos().FalhaOperacao(inicio, e, TServicoBancos::Banco::Declaracao);
        }
    }
    try {
        grava(*Bancos().UnidadeCatalogo(TUnidadeTrabalho::InstantaneoSemEspera()), kSqlGravacaoCatalogo,
              true);
    } catch (const TServicoBancos::OperacaoInterrompida&) {
        // Passed on as it is, so that a failure already reported is not explained a second time.
        throw;
    } catch (const std::exception& e) {
        Bancos().FalhaOperacao(inicio, e, TServicoBancos::Banco::Catalogo);
    }
}

// True only when the file's date is later than the one loaded from the catalogue: 14:00 in the
// file against 09:00 on the same day is taken, while equal dates change nothing. Localiza renews
// the working copy on a true. Only the object is changed here, not the catalogue's row.
bool TColecaoZorv::CarregaDataGeracaoDoArquivo(TZorv& zorv) {
    if (!m_unidade || FalhaDeclaracao() || !m_bancoDeclaracao || !m_bancoDeclaracao->connected())
        return false;
    fb::Query q;
    TUnidadeTrabalho::Vincula(m_unidade, q);
    q.setSql(kSqlDataGeracaoDeclaracao);
    if (!TentaAbrirConsulta(q) || q.isEmpty() || q.field(0).isNull())
        return false;
    const QDateTime noArquivo = q.field(0).asDateTime();
    q.close();
    // A date of the null day is no write.
    if (noArquivo.date() <= QDate(1899, 12, 30) ||
        (zorv.GetDataGera().isValid() && noArquivo <= zorv.GetDataGera()))
        return false;
    zorv.SetDataGera(noArquivo);
    return true;
}

// ---- Indicators and other establishments ----------------------------------------------------

void TColecaoZorv::SincronizaIndicadores(TZorv& zorv) {
    // Three procedures take part: the catalogue's indicators are read, the declaration file
    // compares them with its own, and only a RESULTADO of "1" sends the merged values back to the
    // catalogue. They run through execute directly, so a database error leaves this method as an
    // exception.
    const quint8 tipo = zorv.GetContribuinte().GetTipo();
    if (tipo != 1 && tipo != 2)
        throw std::runtime_error("Arquivo Corrompido");
    const QString tipoTexto = QString::number(tipo);

    fb::StoredProc busca(nullptr, kBuscaFlags);
    TUnidadeTrabalho::Vincula(m_unidadeCatalogo.get(), busca);
    busca.prepare();
    busca.param(QStringLiteral("IN_PF_PJ")).setString(tipoTexto);
    busca.param(QStringLiteral("NR_PF_PJ")).setString(zorv.GetContribuinte().GetNiBase());
    busca.param(QStringLiteral("AN_RETENCA")).setString(zorv.GetAnoCalendario());
    busca.execute();

    fb::StoredProc verifica(nullptr, kVerificaIndicadores);
    TUnidadeTrabalho::Vincula(m_unidade, verifica);
    verifica.prepare();
    verifica.param(QStringLiteral("INADMFC_I")).setValue(busca.output(QStringLiteral("IN_ADM_FC_O")).value());
    verifica.param(QStringLiteral("INPROCESSO_I"))
        .setValue(busca.output(QStringLiteral("IN_ADVOGADO_O")).value());
    // This indicator is an S or N text, so it is trimmed; the other three are passed as the values
    // that came, NULL included.
    verifica.param(QStringLiteral("INREM_I"))
        .setString(busca.output(QStringLiteral("IN_REMESSA_O")).asTrimmed());
    verifica.param(QStringLiteral("INPS_I"))
        .setValue(busca.output(QStringLiteral("IN_PLANOSAUDE_O")).value());
    verifica.execute();

    if (verifica.output(QStringLiteral("RESULTADO")).asTrimmed() == QStringLiteral("1")) {
        fb::StoredProc atualiza(nullptr, kAtualizaFlags);
        TUnidadeTrabalho::Vincula(m_unidadeCatalogo.get(), atualiza);
        atualiza.prepare();
        // The row to update is identified by what the declaration file returned, not by the
        // object's number and year.
        atualiza.param(QStringLiteral("IN_PF_PJ"))
            .setValue(verifica.output(QStringLiteral("IN_PF_PJ_O")).value());
        atualiza.param(QStringLiteral("NR_PF_PJ"))
            .setValue(verifica.output(QStringLiteral("NR_PF_PJ_O")).value());
        atualiza.param(QStringLiteral("AN_RETENCA"))
            .setValue(verifica.output(QStringLiteral("AN_RETENCA_O")).value());
        atualiza.param(QStringLiteral("INADMFC_I"))
            .setValue(verifica.output(QStringLiteral("INADMFC_O")).value());
        atualiza.param(QStringLiteral("INPROCESSO_I"))
            .setValue(verifica.output(QStringLiteral("INPROCESSO_O")).value());
        atualiza.param(QStringLiteral("INREM_I"))
            .setValue(verifica.output(QStringLiteral("INREM_O")).value());
        atualiza.param(QStringLiteral("INPS_I")).setValue(verifica.output(QStringLiteral("INPS_O")).value());
        atualiza.execute();
        // Committed before the cursor is closed, so the next look-up reads the merged indicators.
        m_unidadeCatalogo->Confirma();
        m_cursor->close();
        m_quantidade = -1;
        // The indicators are only ever switched on in the object; an output of 0 leaves the
        // object's value as it is.
        if (verifica.output(QStringLiteral("INADMFC_O")).asInt() == 1)
            zorv.SetAdministradoraFundos(1);
        if (verifica.output(QStringLiteral("INPROCESSO_O")).asInt() == 1)
            zorv.SetDepositarioJudicial(1);
        if (verifica.output(QStringLiteral("INREM_O")).asTrimmed() == QStringLiteral("S"))
            zorv.Remessa = 1;
        // For kind 1 an INPS_O of 1 sets two indicators, PlanoSaude and ServicoNotarial; for kind
        // 2 it sets only the first.
        if (verifica.output(QStringLiteral("INPS_O")).asInt() == 1) {
            zorv.SetPlanoSaude(1);
            if (tipo == 1)
                zorv.SetServicoNotarial(1);
        }
    }
    // The header of the declaration database took the merged values.
    m_unidade->ConfirmaRetendo();
}

// RegistraGravacao appears twice, once for each database, so the name alone does not identify an
// entry.
InstrucoesSql TColecaoZorv::Instrucoes() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    return {{QStringLiteral("TColecaoZorv.Cursor"), C, kSqlCursorZorv},
            {QStringLiteral("TColecaoZorv.Quantidade"), C, kSqlQuantidade},
            {QStringLiteral("TColecaoZorv.Exclui"), C, kSqlExcluiZorv},
            {QStringLiteral("TColecaoZorv.Inclui(desfaz)"), C, kSqlDesfazInclusao},
            {QStringLiteral("TColecaoZorv.ExisteEstabelecimentoOutraNatureza"), C, kSqlEstabelecimentos},
            {QStringLiteral("TColecaoZorv.DeclaranteEhFundo"), InstrucaoSql::Banco::Declaracao,
             kSqlDeclaranteEhFundo},
            {QStringLiteral("TColecaoZorv.ResponsavelDoArquivo"), InstrucaoSql::Banco::Declaracao,
             kSqlResponsavelDeclaracao},
            {QStringLiteral("TColecaoZorv.RegistraGravacao"), InstrucaoSql::Banco::Declaracao,
             kSqlGravacaoDeclaracao},
            {QStringLiteral("TColecaoZorv.RegistraGravacao"), C, kSqlGravacaoCatalogo},
            {QStringLiteral("TColecaoZorv.DataGeracaoDoArquivo"), InstrucaoSql::Banco::Declaracao,
             kSqlDataGeracaoDeclaracao}};
}

bool TColecaoZorv::DeclaranteEhFundo(TZorv& zorv) {
    if (!m_unidade)
        return false;
    fb::Query q;
    TUnidadeTrabalho::Vincula(m_unidade, q);
    q.setSql(kSqlDeclaranteEhFundo);
    q.param(QStringLiteral("NI")).setString(zorv.GetContribuinte().GetNiBase());
    if (!AbreConsulta(q))
        return false;
    // A count brings back a row even when nothing matches, so the answer rests on REGS being above
    // 0.
    return !q.isEmpty() && q.field(QStringLiteral("REGS")).asInt() > 0;
}

// Seeks by the root of the number as a partial key: with 123456780002 it looks for 12345678 and
// stops at an establishment of that company in the same year, which may be the declaration itself.
bool TColecaoZorv::LocalizaPrefixo(TZorv& zorv) {
    const TContribuinte& d = zorv.GetContribuinte();
    return m_cursor->locate(
        QStringLiteral("IN_PF_PJ; NR_PF_PJ; AN_RETENCA"),
        {QString::number(d.GetTipo()), codecni::Raiz(d.GetNiBase()), zorv.GetAnoCalendario()},
        fb::Query::LocatePartialKey);
}

// Looks in the rows as they are, without reading the catalogue again, so the cursor must be open.
bool TColecaoZorv::LocalizaExato(TZorv& zorv) {
    const TContribuinte& d = zorv.GetContribuinte();
    return m_cursor->locate(QStringLiteral("IN_PF_PJ; NR_PF_PJ; AN_RETENCA"),
                            {QString::number(d.GetTipo()), d.GetNiBase(), zorv.GetAnoCalendario()});
}

bool TColecaoZorv::OutroEstabelecimentoNaturezaZero(TZorv& zorv) {
    if (!ReabreCursor())
        return false;
    // The order matters: when the exact look-up fails, the cursor has to be still on the row found
    // by the prefix, because the lines below read it. A declaration that is itself in the
    // catalogue gives false.
    if (!LocalizaPrefixo(zorv) || LocalizaExato(zorv))
        return false;
    const fb::Field natureza = m_cursor->field(QStringLiteral("IN_NATUREZADECLAR"));
    // A NULL nature is unknown and not zero, so it does not count.
    return !natureza.isNull() && natureza.asInt() == 0;
}

// Takes the number of the row the cursor stands on, so an earlier look-up, such as
// OutroEstabelecimentoNaturezaZero, must have placed it. When the declaration itself is in the
// catalogue, or there is no current row, ni keeps its value.
void TColecaoZorv::NiOutroEstabelecimento(TZorv& zorv, QString& ni) {
    if (!AbreCursorSeFechado() || m_cursor->isEmpty() || m_cursor->recNo() < 0)
        return;
    if (!LocalizaExato(zorv))
        ni = textoDe(*m_cursor, "NR_PF_PJ");
}

// A person has no other establishments, hence the early false. The name is filled only when empty
// and the nature is replaced only when the row has one, but the indicators are overwritten in each
// case. The prefix look-up comes before the exact one so that the cursor stays on the other
// establishment.
bool TColecaoZorv::CopiaDadosOutroEstabelecimento(TZorv& zorv) {
    if (zorv.GetContribuinte().GetTipo() == 1 || !ReabreCursor())
        return false;
    if (!LocalizaPrefixo(zorv) || LocalizaExato(zorv))
        return false;
    TContribuinte& declarante = zorv.GetContribuinte();
    if (declarante.Nome.GetTexto().isEmpty())
        declarante.Nome.SetTextoRegistrandoErro(textoDe(*m_cursor, "NM_NM_EMPR"));
    const fb::Field natureza = m_cursor->field(QStringLiteral("IN_NATUREZADECLAR"));
    if (!natureza.isNull())
        zorv.SetNaturezaRegistrandoErro(zorv.GetNaturezas().BuscaPorCodigo(quint8(natureza.asInt())));
    zorv.SetAdministradoraFundos(inteiroDe(*m_cursor, "IN_ADM_FC") != 0 ? 1 : 0);
    zorv.SetDepositarioJudicial(inteiroDe(*m_cursor, "IN_ADVOGADO") != 0 ? 1 : 0);
    zorv.SetPlanoSaude(inteiroDe(*m_cursor, "IN_PLANOSAUDE") != 0 ? 1 : 0);
    zorv.SetServicoNotarial(inteiroDe(*m_cursor, "IN_SERVICONOTARIAL") != 0 ? 1 : 0);
    zorv.SetCopa(inteiroDe(*m_cursor, "IN_COPA") != 0 ? 1 : 0);
    zorv.Remessa = indicadorDe(*m_cursor, "IN_REMESSA") ? 1 : 0;
    zorv.SetSocioOstensivo(indicadorDe(*m_cursor, "IN_OSTENSIVO") ? 1 : 0);
    return true;
}

bool TColecaoZorv::NaturezaDivergenteEstabelecimento(TZorv& zorv) {
    // The years are compared as text, which gives the right order for four digits: "2004" stops
    // here and "2005" goes on.
    if (zorv.GetContribuinte().GetTipo() == 1 || zorv.GetAnoCalendario() <= QStringLiteral("2004"))
        return false;
    // The look-up works on a copy, so the caller's declaration is not changed.
    TZorv copia;
    zorv.CopiaPara(copia);
    return OutroEstabelecimentoNaturezaZero(copia);
}

// Asks whether another establishment of the company in that year has a nature code other than 1
// and 2. The number must have the form of NR_PF_PJ, since it is compared with that column as text
// to leave out the establishment itself.
bool TColecaoZorv::ExisteEstabelecimentoOutraNatureza(const QString& ni, const QString& ano) {
    if (!m_procCatalogo)
        return false;
    fb::Query q;
    TUnidadeTrabalho::Vincula(m_unidadeCatalogo.get(), q);
    // The rows are read once from first to last, so a forward-only query is enough.
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(kSqlEstabelecimentos);
    q.param(QStringLiteral("ANO")).setString(ano);
    q.param(QStringLiteral("ESPECIE")).setString(QStringLiteral("2"));
    q.param(QStringLiteral("NI")).setString(codecni::Raiz(ni));
    if (!AbreConsulta(q))
        return false;
    bool existe = false;
    while (!q.eof()) {
        const fb::Field natureza = q.field(QStringLiteral("IN_NATUREZADECLAR"));
        // NULL counts as 0 here, so another establishment with no nature makes the result true, as
        // does one with code 0, while one with code 2 does not. OutroEstabelecimentoNaturezaZero
        // treats NULL the other way.
        const qint64 codigo = natureza.isNull() ? 0 : natureza.asInt();
        if (textoDe(q, "NR_PF_PJ") != ni && codigo != 1 && codigo != 2)
            existe = true;
        q.next();
    }
    return existe;
}

// Works on whatever declaration file is open in m_unidade and does not consult the object, so the
// caller must have opened the right one. The date is committed only if the procedure ran; an
// exception rolls back and goes on to the caller.
void TColecaoZorv::AtualizaEncerramento(TZorv& zorv, const QDate& dataEncerramento) {
    Q_UNUSED(zorv);
    if (!m_unidade)
        return;
    // Shows the program as busy until the method is left, by an exception too.
    BusyGuard ampulheta;
    fb::StoredProc proc(nullptr, kAtuEncerramento);
    TUnidadeTrabalho::Vincula(m_unidade, proc);
    proc.prepare();
    proc.param(QStringLiteral("Data_Encerramento")).setDate(dataEncerramento);
    try {
        if (ExecutaProcedure(proc))
            Salva();
    } catch (...) {
        DesfazRetendo();
        throw;
    }
}

// The lists for the header procedures are the constants used for binding, so those entries follow
// a change by themselves. The other names are written out here and must be kept equal to the ones
// used in SincronizaIndicadores, AtualizaStatus and AtualizaEncerramento.
ProcedimentosSql TColecaoZorv::Procedimentos() {
    const auto C = InstrucaoSql::Banco::Catalogo;
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoZorv.");
    const QStringList chave = nomes({"IN_PF_PJ", "NR_PF_PJ", "AN_RETENCA"});
    const QStringList indicadores = nomes({"INADMFC_I", "INPROCESSO_I", "INREM_I", "INPS_I"});
    return {
        {c + QStringLiteral("Grava"), C, kIncluiAtuZorv, kParametrosCatalogo, nomes({"ZORV_DK_OUT"})},
        {c + QStringLiteral("AtualizaStatus"), C, kAtualizaStatus, chave + nomes({"IN_STATUS"}), {}},
        {c + QStringLiteral("SincronizaIndicadores"), C, kBuscaFlags, chave,
         nomes({"IN_ADM_FC_O", "IN_ADVOGADO_O", "IN_REMESSA_O", "IN_PLANOSAUDE_O"})},
        {c + QStringLiteral("SincronizaIndicadores"), C, kAtualizaFlags, chave + indicadores, {}},
        {c + QStringLiteral("GravaDeclaracao"), D, kIncluiAtuZorv, kParametrosDeclaracao, {}},
        {c + QStringLiteral("AbreBancoAtualizacao"), D, kAtuZorv, kParametrosAtualizacao, {}},
        {c + QStringLiteral("SincronizaIndicadores"), D, kVerificaIndicadores, indicadores,
         nomes({"RESULTADO", "IN_PF_PJ_O", "NR_PF_PJ_O", "AN_RETENCA_O", "INADMFC_O", "INPROCESSO_O",
                "INREM_O", "INPS_O"})},
        {c + QStringLiteral("AtualizaEncerramento"), D, kAtuEncerramento, nomes({"DATA_ENCERRAMENTO"}), {}}};
}

} // namespace zorv
