/*
 * Reads, looks up, stores and deletes the items of one annex in the declaration database. Reading
 * uses a forward-only listing or, for editing, four buffered windows and a lookup query; m_cursor
 * points at the one in use and m_chaveAtual keeps the current key. A store identifies the item,
 * applies its code's rules, writes the item, then its judicial and exempt rows, and last updates
 * the summary. Interactive stores look the item up and mirror it in the open window; batch stores
 * skip both and commit by periods. SetSomenteLeitura must run before navigation, since it prepares
 * the queries the cursor methods use.
 */
#include "persistence/TColecaoZorvItem.h"

#include <array>
#include <exception>

#include <QDate>
#include <QStringList>

#include "model/CodecNi.h"
#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TErro.h"
#include "model/TRegrasGravacaoItem.h"
#include "model/TRegrasResumoItem.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "model/TZorvAnexo.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TColecaoResumo.h"
#include "persistence/TInsercaoDireta.h"
#include "persistence/TInsercaoSemBusca.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// Twelve months plus the thirteenth salary, which sits in position 13 and is the one month the
// code's GetDecimoTerceiro can switch off.
constexpr int kMeses = 13;
using Serie = TRendimentosTributaveis::Serie;

// The eight series of an item row, in row order, from position 5.
constexpr std::array<int, 8> kSeriesLinha{Serie::Rendimento,    Serie::Deducao,   Serie::DeducaoPO,
                                          Serie::DeducaoPP,     Serie::DeducaoDP, Serie::DeducaoPA,
                                          Serie::ImpostoRetido, Serie::Molestia};
// Row positions count from 0, the key being at 0. Month m of series s is at 5 + s * 13 + m - 1, so
// the eight series fill positions 5 to 108.
constexpr int kInicioValoresLinha = 5;
// The same series in the store procedure's inputs start at 7.
constexpr int kInicioValoresProcedure = 7;
// The joined row: JUDICIAIS values after position 117, ISENTOS after 247.
constexpr int kDeslocamentoJudiciais = 117;
// Follows from the judicial block: its ten series of 13 values take 118 to 247 of the joined row,
// so the first exempt value is at 248 and the last annual one at 247 + 82 = 329.
constexpr int kDeslocamentoIsentos = 247;

// Positions (1-based, in table order) of the JUDICIAIS series.
enum : int {
    // Each start is 13 after the one before, so the ten series cover positions 1 to 130. The same
    // numbers address the columns of the table and the inputs of its store procedure; a change
    // here moves both the reading and the writing.
    JRendimento = 1,
    JDeducao = 14,
    JDeducaoPO = 27,
    JDeducaoPP = 40,
    JDeducaoDP = 53,
    JDeducaoPA = 66,
    JRetido = 79,
    JDeposito = 92,
    JAnoAtual = 105,
    JAnoAnterior = 118,
};
// ISENTOS: six series from 1, then the four annual values.
constexpr int kIsentoOutros = 79;
// The one text among the exempt values: it sits between two amounts, so it is read and bound apart
// from them.
constexpr int kIsentoDescricao = 80;
constexpr int kIsentoLucros = 81;
constexpr int kIsentoTitular = 82;

// The text and the date of the same day are used as a pair: a null date in a row is loaded as this
// text, and dataParaGravar turns it back into the date.
const QString kDataZero = QStringLiteral("30/12/1899");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The collection's statements, listed by Instrucoes().
const QString kSqlLookup = QStringLiteral(
    "Select * from BUSCA_ZORV_ITEM(:NumReg, :FONTE_DK, :TRIB_TRIBU_IN, :E_IN_PF_PJ_IN , :E_NR_PF_PJ_IN, "
    ":E_PROCESSO_IN, :E_VARA_IN, :E_MUNICIPIO_IN)");
// The windows that are entered from their end, the one before an item and the last one, need
// ascending keys: CursorAnterior and CursorUltimo take their last() row as the nearest or highest
// key.
const QString kOrdemChave = QStringLiteral("\norder by ZORV_ITEM_DK");
// Built from the two constants above, which must stay defined before it: constants of one source
// file are initialised in the order they are written.
const QString kSqlLookupOrdenado = kSqlLookup + kOrdemChave;
const QString kSqlExclui =
    QStringLiteral("EXECUTE PROCEDURE EXCLUI_ZORV_ITEM(:FONTE_DK, :ZORV_ITEM_DK, :E_IN_PF_PJ, :E_NR_PF_PJ)");
const QString kSqlJudiciais =
    QStringLiteral("SELECT * FROM JUDICIAIS\nWHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK");
const QString kSqlIsentos = QStringLiteral("SELECT * FROM ISENTOS\nWHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK");
const QString kSqlItensDoBeneficiario =
    QStringLiteral("SELECT * FROM ZORV_ITENS_DO_BENEF(:E_IN_PF_PJ_IN, :E_NR_PF_PJ_IN)");
// The annex key is a parameter, never part of the text; NULL counts the whole file.
const QString kSqlQuantidade = QStringLiteral("Select TOTAL FROM TOTAL_ZORV_ITENS(:FONTE_DK)");
// The three buffer statements share m_consultaTrabalho with the delete statement, so running one
// of them replaces the text Exclui needs.
const QString kSqlLimpaBuffer = QStringLiteral("DELETE FROM IMPITENS");
const QString kSqlInsereBuffer = QStringLiteral("EXECUTE PROCEDURE INSERE_IMPITENS");
const QString kSqlAtivaIndiceBuffer = QStringLiteral("alter index IMPITENS_IDX1 active");
// The read-only listing, by order (natural, key, beneficiary).
const QString kSqlListagem = QStringLiteral("Select * from BUSCA_ZORV_ITENS(:FONTE_DK)");
const QString kSqlListagemChave = QStringLiteral("Select * from BUSCA_ZORV_ITENS_CHAVE(:FONTE_DK)");
const QString kSqlListagemBeneficiario = QStringLiteral("Select * from BUSCA_ZORV_ITENS_BENEF(:FONTE_DK)");
// The editing windows, in the order of the Janelas slots.
const std::array<QString, 4> kSqlJanelas{
    QStringLiteral("Select * from BUSCA_ZORV_ITEM_INI(:FONTE_DK)"),
    QStringLiteral("Select * from BUSCA_ZORV_ITEM_ANT(:NumReg, :FONTE_DK)") + kOrdemChave,
    QStringLiteral("Select * from BUSCA_ZORV_ITEM_PROX(:NumReg, :FONTE_DK)"),
    QStringLiteral("Select * from BUSCA_ZORV_ITEM_FIM(:FONTE_DK)") + kOrdemChave,
};
// Whether the annex holds an item, when a batch begins.
const QString kSqlAnexoTemItens =
    QStringLiteral("SELECT FIRST 1 ZORV_ITEM_DK FROM ZORV_ITENS WHERE E_FONTE_DK = :FONTE_DK");
// Contagem reads its result by the column name Total, so each statement given to it needs that
// alias.
const QString kSqlQuantidadeTotal = QStringLiteral("Select count(*) As Total from ZORV_ITENS");
const QString kSqlQuantidadeBeneficiarios =
    QStringLiteral("SELECT TOT_BENEF As Total FROM RESUMOS\nWHERE (E_FONTE_DK = :ID_FONTE)");
// The store procedures, their inputs named by the store (in the order of
// Impl::Nomeados) and the outputs it reads, listed by Procedimentos().
const QString kProcItem = QStringLiteral("INCLUI_ATU_ZORV_ITEM");
// The order is a contract with Impl::Nomeados: the constructor looks the names up by index and
// fills the struct by position. A name inserted in the middle shifts the inputs after it unless
// the struct and the initialiser change too.
const QStringList kEntradasItem{QStringLiteral("ACAO"),           QStringLiteral("CONTROLA_DUPLICATAS"),
                                QStringLiteral("ZORV_ITEM_DK"),   QStringLiteral("E_IN_PF_PJ_ANT"),
                                QStringLiteral("E_NR_PF_PJ_ANT"), QStringLiteral("E_FONTE_DK"),
                                QStringLiteral("TRIB_TRIBU"),     QStringLiteral("E_IN_PF_PJ"),
                                QStringLiteral("E_NR_PF_PJ"),     QStringLiteral("NM_NM_EMPR"),
                                QStringLiteral("E_PROCESSO"),     QStringLiteral("E_VARA"),
                                QStringLiteral("E_MUNICIPIO"),    QStringLiteral("IN_MOLESTIA"),
                                QStringLiteral("DATA_LAUDO"),     QStringLiteral("DEDUCAO_ESPECIALIZADA")};
const QStringList kSaidasItem{QStringLiteral("ZORV_ITEM_DK_OUT"), QStringLiteral("RESULTADO")};
const QString kProcJudicial = QStringLiteral("INCLUI_ATU_JUDICIAL");
const QString kProcIsento = QStringLiteral("INCLUI_ATU_ISENTO");
// Shared by both child procedures: the item key, the action and the flag that asks for deletion.
// Their amounts have no names here and are bound by position.
const QStringList kEntradasFilho{QStringLiteral("E_ZORV_ITEM_DK"), QStringLiteral("ACAO"),
                                 QStringLiteral("EXCLUIR")};
// Counts the items of the annex up to and including the given key, which gives a position from 1:
// with keys 3, 7 and 9, item 7 is at position 2.
const QString kSqlPosicaoItem =
    QStringLiteral("SELECT COUNT(*) As Total FROM ZORV_ITENS\n"
                   "WHERE (E_FONTE_DK = :ID_FONTE) AND (ZORV_ITEM_DK <= :ID_ITEM)\n"
                   "PLAN (ZORV_ITENS INDEX (PK_ZORV_ITENS))");

// Gives the one-digit text the database columns hold for the person type; a type other than 1 or 2
// is passed on as its own number, 3 becoming "3".
QString digitoTipo(quint8 tipo) {
    // The two kinds every item has, built once.
    static const QString kPessoaFisica = QStringLiteral("1");
    static const QString kPessoaJuridica = QStringLiteral("2");
    return tipo == 1 ? kPessoaFisica : tipo == 2 ? kPessoaJuridica : QString::number(tipo);
}

// Judges by the first letter alone, in either case: "T", "true" and "yes" are true, while an empty
// text and "S" are false.
bool textoVerdadeiro(const QString& texto) {
    const QChar c = texto.isEmpty() ? QChar() : texto.at(0).toUpper();
    return c == u'T' || c == u'Y';
}

// A null amount counts as zero, so rows with unfilled columns load as plain zeros.
qint64 dinheiro(const fb::Query& q, int posicao) {
    const fb::Field f = q.field(posicao);
    return f.isNull() ? 0 : f.asMoney();
}

QString texto(const fb::Query& q, const char* nome) {
    return q.field(QString::fromLatin1(nome)).asTrimmed();
}

// Null and zero read alike here, which callers rely on when they test keys and the TEM_ columns
// against 0.
qint64 inteiro(const fb::Query& q, const char* nome) {
    const fb::Field f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? 0 : f.asInt();
}

qint64 inteiro(const fb::Query& q, int posicao) {
    const fb::Field f = q.field(posicao);
    return f.isNull() ? 0 : f.asInt();
}

// The report date of a row as the item keeps it.
QString dataDaLinha(const fb::Query& q) {
    const fb::Field f = q.field(QStringLiteral("DATA_LAUDO"));
    const QDate d = f.isNull() ? QDate() : f.asDate();
    return d.isValid() ? d.toString(kFormatoData) : kDataZero;
}

// The report date to store: the zero date when none was given.
QDate dataParaGravar(TZorvItem& item) {
    // A date mask left blank trims down to the two slashes compared below. Blank, half-typed and
    // impossible dates such as 31/02/2013 are all stored as the zero date, so the column gets a
    // valid value whatever was typed.
    const QString t = item.GetDataLaudo().GetTexto().trimmed();
    if (t.isEmpty() || t == QStringLiteral("/  /"))
        return QDate(1899, 12, 30);
    const QDate d = QDate::fromString(t, kFormatoData);
    return d.isValid() ? d : QDate(1899, 12, 30);
}

bool ehCnpj(TZorvItem& item) {
    return item.GetBeneficiario().GetTipo() == 2;
}

// The taxable values in row order, as the store takes them.
std::array<qint64, kSeriesLinha.size() * kMeses> valoresDaLinha(TRendimentosTributaveis& t) {
    // Flat index s * 13 + month - 1: March of the second series is 13 + 2 = 15, which becomes
    // input 7 + 15 = 22 of the store procedure and column 5 + 15 = 20 of the row.
    std::array<qint64, kSeriesLinha.size() * kMeses> valores{};
    for (std::size_t s = 0; s < kSeriesLinha.size(); ++s)
        for (int mes = 1; mes <= kMeses; ++mes)
            valores[s * kMeses + std::size_t(mes - 1)] = t.Valor(kSeriesLinha[s], mes).GetValor();
    return valores;
}

// The mode is set before the statement text, so the query is already of the right kind when its
// callers prepare or open it.
std::unique_ptr<fb::Query> novaConsulta(TUnidadeTrabalho* unidade, fb::Query::Mode modo, const QString& sql) {
    auto q = TUnidadeTrabalho::ConsultaEm(unidade);
    q->setMode(modo);
    q->setSql(sql);
    return q;
}

} // namespace

// What the store writes of an item besides its texts.
struct TColecaoZorvItem::LinhaItem {
    // Type and number are taken in the form the columns hold, once per store, so that the insert,
    // the procedure and the mirrored row all receive the same texts.
    QString tipo;
    QString nrBase;
    QDate data;
    // Filled after the rules have been applied to the item; until then Grava leaves it at zeros.
    std::array<qint64, kSeriesLinha.size() * kMeses> valores;
};

// The work items, child queries and store procedures, with the positions of
// the named inputs found once at prepare time.
struct TColecaoZorvItem::Impl {
    // The reference for telling what changed: a different beneficiary here makes the store send
    // the former one, and a different key or code makes GravaFilhos treat the child rows as those
    // of another item.
    std::unique_ptr<TZorvItem> ultimo; // last loaded or stored
    // Scratch copy for the duplicate check, which needs the item without its key and must not
    // alter the item being stored.
    std::unique_ptr<TZorvItem> duplicado;
    // The summary is updated from this version to the new one, so it has to be loaded or cleared
    // before the item is written.
    std::unique_ptr<TZorvItem> versao; // as it stood before the store
    // The version holds nothing: batch stores need not clear it again.
    bool versaoLimpa = false;
    // The store's key and former beneficiary inputs are NULL: batch stores
    // never set them, so they are cleared once.
    bool identificacaoNula = false;

    // Clearing an item touches all its values; in a batch the flag reduces that to the first store
    // after the version was last filled.
    void LimpaVersao() {
        if (!versaoLimpa)
            versao->Limpa();
        versaoLimpa = true;
    }
    // The way to get the version for writing: it drops the flag first. Filling the version
    // directly would leave the flag set, and AplicaResumo would then count the old amounts as
    // nothing.
    TZorvItem& VersaoParaCarregar() {
        versaoLimpa = false;
        return *versao;
    }
    std::unique_ptr<fb::Query> judiciais;
    std::unique_ptr<fb::Query> isentos;
    std::unique_ptr<fb::Query> itensBenef;
    std::unique_ptr<fb::Query> busca; // lookup outside editing when there is no listing
    // These stay null in a query-only collection; Grava, GravaSubJudice and GravaIsentos test
    // m_soConsulta before reaching them.
    std::unique_ptr<fb::StoredProc> procJudicial;
    std::unique_ptr<fb::StoredProc> procIsento;
    // Batch stores that cannot meet a stored item skip the look-up.
    TInsercaoSemBusca semBusca;
    // Their store, made when the first one comes.
    std::unique_ptr<TInsercaoDireta> direta;
    // The judicial and exempt rows of such an item: it has none yet, so
    // their procedures would only insert. Made on first use.
    std::unique_ptr<TInsercaoFilho> judicialDireto;
    // Separate from the judicial one because each is tied to its own procedure and table.
    std::unique_ptr<TInsercaoFilho> isentoDireto;
    // The item being stored went in by the plain insert.
    bool itemDireto = false;

    // The plain insert of a child row of procedure `proc`, when it fits.
    TInsercaoFilho* Filho(std::unique_ptr<TInsercaoFilho>& filho, fb::StoredProc& proc, const QString& tabela,
                          TUnidadeTrabalho& unidade) {
        // Made once and kept, but asked on each call whether it is usable. A null result sends the
        // caller back to the procedure.
        if (!filho)
            filho = std::make_unique<TInsercaoFilho>(proc, tabela, unidade);
        return filho->Usavel() ? filho.get() : nullptr;
    }

    // Positions of the inputs and outputs, in the order of kEntradasItem and then kSaidasItem.
    // Looking them up once spares a search by name for each input of each item stored.
    struct Nomeados {
        int acao = -1, controla = -1, chave = -1, tipoAnt = -1, nrAnt = -1, fonte = -1, codigo = -1,
            tipo = -1, nr = -1, nome = -1, processo = -1, vara = -1, municipio = -1, molestia = -1, data = -1,
            deducao = -1;
        // Outputs.
        int chaveNova = -1, resultado = -1;
    } item;
    // Three inputs the child procedures have in common; the amounts are reached by their fixed
    // positions instead.
    struct Filhos {
        int chave = -1, acao = -1, excluir = -1;
    } judicial, isento;
};

// ---- Creation ---------------------------------------------------------------------

TColecaoZorvItem::TColecaoZorvItem(TZorv& zorv, TZorvAnexo& anexo) : TColecaoZorvItem(zorv, anexo, false) {}

// The resulting collection reads and navigates but prepares no store procedure and no delete
// statement, and its Grava and Exclui return without doing anything.
std::unique_ptr<TColecaoZorvItem> TColecaoZorvItem::CreateConsulta(TZorv& zorv, TZorvAnexo& anexo) {
    return std::unique_ptr<TColecaoZorvItem>(new TColecaoZorvItem(zorv, anexo, true));
}

// The order matters: the database is opened first, then the annex is recorded, then the statements
// are prepared against the opened unit.
TColecaoZorvItem::TColecaoZorvItem(TZorv& zorv, TZorvAnexo& anexo, bool soConsulta)
    : m_impl(std::make_unique<Impl>()), m_soConsulta(soConsulta) {
    // Passing true makes the method return before it uses m_zorv and m_anexo, which are assigned
    // further down. m_impl already exists, so its batch state can be closed.
    SetInterativo(true);
    AbreBancoDeclaracao(zorv);
    // With either database failed, the constructor stops before assigning the declaration and
    // preparing anything; the tests on m_zorv in the other methods stand for "was it opened".
    if (FalhaDeclaracao() || FalhaCatalogo())
        return;
    m_controlaDuplicatas = 0;
    m_bufferImportacao = false;
    m_zorv = &zorv;
    m_anexo = &anexo;
    // "1" marks an annex of type TAnexoFC and "0" the others. AnexoDoCodigo may still answer "2"
    // for a single load, without changing this value.
    m_codigoAnexo = dynamic_cast<TAnexoFC*>(&anexo) ? QStringLiteral("1") : QStringLiteral("0");
    Impl& d = *m_impl;
    d.ultimo = std::make_unique<TZorvItem>(&zorv, &anexo);
    d.duplicado = std::make_unique<TZorvItem>(&zorv, &anexo);
    d.versao = std::make_unique<TZorvItem>(&zorv, &anexo);
    m_periodo.Reinicia();

    // Preparing the store procedures is limited to collections that may write.
    if (!soConsulta) {
        m_procedure = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcItem);
        m_procedure->prepare();
        fb::Query& p = m_procedure->query();
        auto i = [&p](int k) { return p.paramIndex(kEntradasItem.at(k)); };
        auto o = [&p](int k) { return p.fieldIndex(kSaidasItem.at(k)); };
        // Filled by position: sixteen inputs and then two outputs, in the order the struct
        // declares them.
        d.item = {i(0), i(1),  i(2),  i(3),  i(4),  i(5),  i(6),  i(7), i(8),
                  i(9), i(10), i(11), i(12), i(13), i(14), i(15), o(0), o(1)};
        // Does for either child procedure what the lines above do for the item: prepare first,
        // then find the positions, which exist once the statement is prepared.
        auto filhos = [](fb::StoredProc& proc, Impl::Filhos& f) {
            proc.prepare();
            fb::Query& q = proc.query();
            f.chave = q.paramIndex(kEntradasFilho.at(0));
            f.acao = q.paramIndex(kEntradasFilho.at(1));
            f.excluir = q.paramIndex(kEntradasFilho.at(2));
        };
        d.procJudicial = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcJudicial);
        filhos(*d.procJudicial, d.judicial);
        d.procIsento = TUnidadeTrabalho::ProcedimentoEm(m_unidade, kProcIsento);
        filhos(*d.procIsento, d.isento);
    }
    d.judiciais = novaConsulta(m_unidade, fb::Query::Mode::Unidirectional, kSqlJudiciais);
    d.judiciais->prepare();
    d.isentos = novaConsulta(m_unidade, fb::Query::Mode::Unidirectional, kSqlIsentos);
    d.isentos->prepare();
    d.itensBenef = novaConsulta(m_unidade, fb::Query::Mode::Unidirectional, kSqlItensDoBeneficiario);
    d.itensBenef->prepare();

    m_consultaQuantidade->setSql(kSqlQuantidade);
    m_consultaQuantidade->prepare();
    // Bound once, since the annex does not change during the life of the collection; later counts
    // just run the query again.
    const QString fonte = anexo.GetFonteDk();
    if (fonte.isEmpty())
        m_consultaQuantidade->param(QStringLiteral("FONTE_DK")).clear();
    else
        m_consultaQuantidade->param(QStringLiteral("FONTE_DK")).setInt(fonte.toLongLong());
    // Leaves the work query ready for Exclui. Other methods put buffer statements into the same
    // query, so Exclui checks the text again before using it.
    if (!soConsulta) {
        m_consultaTrabalho->setSql(kSqlExclui);
        m_consultaTrabalho->prepare();
    }
}

// Commits what is pending, empties the import buffer after a batch, and then releases the queries
// in an order that suits the base class.
TColecaoZorvItem::~TColecaoZorvItem() {
    try {
        // While an exception is unwinding nothing is committed here, so half-finished work is not
        // made permanent by the clean-up.
        if (m_zorv && std::uncaught_exceptions() == 0) {
            if (m_somenteLeitura)
                Salva();
            else
                SalvaRetendo();
            // A batch ends here: the buffer table is emptied and that is committed before the
            // summary is written. If the delete fails, the summary is not written at this point.
            if (!Interativo() && !m_soConsulta) {
                m_consultaTrabalho->close();
                m_consultaTrabalho->setSql(kSqlLimpaBuffer);
                if (ExecutaConsulta(*m_consultaTrabalho)) {
                    SalvaRetendo();
                    m_zorv->GetResumos()->GravaResumo(*m_anexo->GetResumo());
                }
            }
        }
    } catch (const std::exception& e) {
        // An exception leaving a destructor would end the process, so it is logged and the release
        // below still takes place.
        qWarning("Falha ao encerrar a coleção de itens: %s", e.what());
    }
    if (m_impl) {
        // Closed first and released afterwards; the pointers are tested because a constructor that
        // returned early never created them.
        for (fb::Query* q : {m_impl->judiciais.get(), m_impl->isentos.get(), m_impl->itensBenef.get()})
            if (q)
                q->close();
        // Queries before the transaction the base ends.
        m_impl->judiciais.reset();
        m_impl->isentos.reset();
        m_impl->itensBenef.reset();
        // The plain child inserts were built from the procedures, so they go before them.
        m_impl->judicialDireto.reset();
        m_impl->isentoDireto.reset();
        m_impl->procJudicial.reset();
        m_impl->procIsento.reset();
    }
}

// Names each statement by the method that uses it. The entries are the very constants the methods
// run, so a changed text is listed as changed; a new statement has to be added here by hand.
InstrucoesSql TColecaoZorvItem::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoZorvItem.");
    return {{c + QStringLiteral("Judiciais"), D, kSqlJudiciais},
            {c + QStringLiteral("Isentos"), D, kSqlIsentos},
            {c + QStringLiteral("ItensDoBeneficiario"), D, kSqlItensDoBeneficiario},
            {c + QStringLiteral("Quantidade"), D, kSqlQuantidade},
            {c + QStringLiteral("Exclui"), D, kSqlExclui},
            {c + QStringLiteral("Destroy"), D, kSqlLimpaBuffer},
            {c + QStringLiteral("SetSomenteLeitura(0)"), D, kSqlListagem},
            {c + QStringLiteral("SetSomenteLeitura(1)"), D, kSqlListagemChave},
            {c + QStringLiteral("SetSomenteLeitura(2)"), D, kSqlListagemBeneficiario},
            {c + QStringLiteral("Existe"), D, kSqlLookup},
            {c + QStringLiteral("ExisteMesmaChave"), D, kSqlLookupOrdenado},
            {c + QStringLiteral("JanelaInicio"), D, kSqlJanelas[JanelaInicio]},
            {c + QStringLiteral("JanelaAnterior"), D, kSqlJanelas[JanelaAnteriores]},
            {c + QStringLiteral("JanelaProxima"), D, kSqlJanelas[JanelaPosteriores]},
            {c + QStringLiteral("JanelaFim"), D, kSqlJanelas[JanelaFim]},
            {c + QStringLiteral("QuantidadeTotal"), D, kSqlQuantidadeTotal},
            {c + QStringLiteral("SetInterativo"), D, kSqlAnexoTemItens},
            {c + QStringLiteral("QuantidadeBeneficiarios"), D, kSqlQuantidadeBeneficiarios},
            {c + QStringLiteral("PosicaoItem"), D, kSqlPosicaoItem},
            {c + QStringLiteral("SetBufferImportacao"), D, kSqlInsereBuffer},
            {c + QStringLiteral("SetBufferImportacao(indice)"), D, kSqlAtivaIndiceBuffer}};
}

// The first three entries use the same name lists the constructor binds with, so a renamed input
// shows up in both places. The others spell out the names used when binding parameters and reading
// columns.
ProcedimentosSql TColecaoZorvItem::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoZorvItem.");
    return {{c + QStringLiteral("Grava"), D, kProcItem, kEntradasItem, kSaidasItem},
            {c + QStringLiteral("GravaSubJudice"), D, kProcJudicial, kEntradasFilho, {}},
            {c + QStringLiteral("GravaIsentos"), D, kProcIsento, kEntradasFilho, {}},
            // Run through the statements above; listed for the columns read by name.
            {c + QStringLiteral("Exclui"),
             D,
             QStringLiteral("EXCLUI_ZORV_ITEM"),
             {QStringLiteral("FONTE_DK"), QStringLiteral("ZORV_ITEM_DK"), QStringLiteral("E_IN_PF_PJ"),
              QStringLiteral("E_NR_PF_PJ")},
             {}},
            {c + QStringLiteral("Quantidade"),
             D,
             QStringLiteral("TOTAL_ZORV_ITENS"),
             {QStringLiteral("FONTE_DK")},
             {QStringLiteral("TOTAL")}},
            {c + QStringLiteral("Existe"),
             D,
             QStringLiteral("BUSCA_ZORV_ITEM"),
             {QStringLiteral("NUMREG"), QStringLiteral("FONTE_DK"), QStringLiteral("TRIB_TRIBU_IN"),
              QStringLiteral("E_IN_PF_PJ_IN"), QStringLiteral("E_NR_PF_PJ_IN"),
              QStringLiteral("E_PROCESSO_IN"), QStringLiteral("E_VARA_IN"), QStringLiteral("E_MUNICIPIO_IN")},
             {QStringLiteral("ZORV_ITEM_DK"), QStringLiteral("E_FONTE_DK"), QStringLiteral("TRIB_TRIBU"),
              QStringLiteral("E_IN_PF_PJ"), QStringLiteral("E_NR_PF_PJ"), QStringLiteral("NM_NM_EMPR"),
              QStringLiteral("E_PROCESSO"), QStringLiteral("E_VARA"), QStringLiteral("E_MUNICIPIO"),
              QStringLiteral("IN_MOLESTIA"), QStringLiteral("DATA_LAUDO"),
              QStringLiteral("DEDUCAO_ESPECIALIZADA"), QStringLiteral("TEM_SUBJUDICE"),
              QStringLiteral("TEM_ISENTO")}},
            {c + QStringLiteral("JanelaAnterior"),
             D,
             QStringLiteral("BUSCA_ZORV_ITEM_ANT"),
             {QStringLiteral("NUMREG"), QStringLiteral("FONTE_DK")},
             {QStringLiteral("ZORV_ITEM_DK")}},
            {c + QStringLiteral("JanelaProxima"),
             D,
             QStringLiteral("BUSCA_ZORV_ITEM_PROX"),
             {QStringLiteral("NUMREG"), QStringLiteral("FONTE_DK")},
             {QStringLiteral("ZORV_ITEM_DK")}},
            {c + QStringLiteral("ItensDoBeneficiario"),
             D,
             QStringLiteral("ZORV_ITENS_DO_BENEF"),
             {QStringLiteral("E_IN_PF_PJ_IN"), QStringLiteral("E_NR_PF_PJ_IN")},
             {QStringLiteral("ZORV_ITEM_DK"), QStringLiteral("E_FONTE_DK")}},
            {c + QStringLiteral("SetBufferImportacao"), D, QStringLiteral("INSERE_IMPITENS"), {}, {}}};
}

// Asked of the annex at first use and then kept. The result may be null, and the callers test it
// before looking a code up.
TColecaoCodigoRetencao* TColecaoZorvItem::Codigos() {
    if (!m_codigos && m_anexo)
        m_codigos = m_anexo->GetCodigosRetencao();
    return m_codigos;
}

// ---- Modes -------------------------------------------------------------------------

void TColecaoZorvItem::SetOrdem(quint8 ordem) {
    // Has no effect on a listing already prepared: the order is read when SetSomenteLeitura(true)
    // chooses the statement, so it must be set before that call.
    m_ordem = ordem;
}

void TColecaoZorvItem::SetSomenteLeitura(bool valor) {
    if (!m_zorv)
        return;
    // Pending work is committed before the queries it may depend on are closed and given other
    // statements.
    SalvaRetendo();
    if (valor) {
        // The editing windows are not used by the listing. Dropping them frees slot 0, which is
        // filled again below with a different statement.
        for (auto& q : m_consultasFilhas)
            q.reset();
        QString sql;
        switch (m_ordem) {
        case OrdemChave:
            sql = kSqlListagemChave;
            break;
        case OrdemBeneficiario:
            sql = kSqlListagemBeneficiario;
            break;
        default:
            sql = kSqlListagem;
            break;
        }
        m_consulta->close();
        TUnidadeTrabalho::Vincula(m_unidade, *m_consulta);
        // The listing is read once from front to back without being kept in memory, which is why
        // CursorAnterior does nothing in this mode and CursorPrimeiro opens it again.
        m_consulta->setMode(fb::Query::Mode::Unidirectional);
        m_consulta->setSql(sql);
        m_consulta->prepare();
        m_consulta->param(QStringLiteral("FONTE_DK")).setInt(m_anexo->GetFonteDk().toLongLong());
        m_cursor = m_consulta.get();
        // In the listing, slot 0 holds the lookup and not the first window. It gives Existe a
        // query of its own, so that looking an item up does not close the listing being read.
        // ConsultaBusca knows this; FechaJanelasDeBorda and the cursor methods leave the slot
        // alone in this mode.
        m_consultasFilhas[0] = novaConsulta(m_unidade, fb::Query::Mode::Unidirectional, kSqlLookup);
        m_consultasFilhas[0]->prepare();
    } else {
        // Coming back from the listing, slot 0 still holds the lookup and the others are empty, so
        // each slot is reused or created and then given its window statement.
        for (std::size_t i = 0; i < m_consultasFilhas.size(); ++i) {
            if (!m_consultasFilhas[i])
                m_consultasFilhas[i] = std::make_unique<fb::Query>();
            fb::Query& q = *m_consultasFilhas[i];
            q.close();
            TUnidadeTrabalho::Vincula(m_unidade, q);
            // Buffering is what allows prior() and last(), and lets a store or a deletion be
            // mirrored in the rows already fetched.
            q.setMode(fb::Query::Mode::Buffered);
            q.setSql(kSqlJanelas[i]);
            q.prepare();
        }
        m_consulta->close();
        TUnidadeTrabalho::Vincula(m_unidade, *m_consulta);
        m_consulta->setMode(fb::Query::Mode::Buffered);
        // In editing the main query is the lookup by key: Existe and ReabreNoAtual run it, and the
        // windows do the walking. Nothing is opened here; the first movement does that.
        m_consulta->setSql(kSqlLookupOrdenado);
        m_consulta->prepare();
        m_cursor = m_consulta.get();
    }
    m_somenteLeitura = valor;
}

void TColecaoZorvItem::SetInterativo(bool valor) {
    TColecao::SetInterativo(valor);
    // A run of searchless inserts ends at each change of mode, also when batch mode is set again.
    // What it had learned about stored keys could be out of date by then.
    if (m_impl)
        m_impl->semBusca.Encerra();
    if (valor || !m_zorv)
        return;
    // The summary as it stands is saved before the batch begins to change it.
    m_zorv->GetResumos()->GravaResumo(*m_anexo->GetResumo());
    // Batch stores do not look items up themselves, so the procedure is told to control
    // duplicates, unless the import buffer is in use.
    if (!m_bufferImportacao)
        m_controlaDuplicatas = 1;
    // The insert without a search depends on knowing what is stored. Whether the annex starts
    // empty is therefore asked once, here, before the first item arrives.
    if (!m_soConsulta)
        m_impl->semBusca.Inicia(!AnexoTemItens());
}

bool TColecaoZorvItem::AnexoTemItens() {
    // An annex without a key cannot be asked about; it is reported as holding items, which keeps
    // the look-up in use.
    const QString fonte = m_anexo->GetFonteDk();
    if (fonte.isEmpty())
        return true;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(kSqlAnexoTemItens);
    q.param(QStringLiteral("FONTE_DK")).setInt(fonte.toLongLong());
    // Unknown reads as holding items: the look-up is then kept.
    if (!TentaAbrirConsulta(q))
        return true;
    const bool tem = !q.eof();
    q.close();
    return tem;
}

void TColecaoZorvItem::SetBufferImportacao(bool valor) {
    // Turning the buffer on switches the duplicate control off, and turning it off in a batch
    // switches it back on. Turning it off in interactive mode leaves the control as it was.
    if (valor || !Interativo())
        m_controlaDuplicatas = valor ? 0 : 1;
    // Leaving the buffer during a batch moves its rows over and then makes the index active again,
    // in that order. m_bufferImportacao must still hold the former state here, so the base method
    // is called at the end.
    if (m_bufferImportacao && !valor && !Interativo() && m_zorv && !m_soConsulta) {
        bool feito = true;
        for (const QString& sql : {kSqlInsereBuffer, kSqlAtivaIndiceBuffer}) {
            m_consultaTrabalho->close();
            m_consultaTrabalho->setSql(sql);
            // After a failure the remaining statement is not run, and the commit below requires
            // that both succeeded.
            feito = feito && ExecutaConsulta(*m_consultaTrabalho);
        }
        if (feito)
            SalvaRetendo();
    }
    TColecao::SetBufferImportacao(valor);
}

bool TColecaoZorvItem::AbreCursor(fb::Query& dataSet, int) {
    // The movement asked for is not needed, since the statement itself decides which rows come.
    // Work not yet committed is committed before the query is opened again.
    SalvaRetendo();
    BusyGuard ampulheta;
    dataSet.close();
    // Statements without this input are accepted too: a negative index skips the binding.
    const int i = dataSet.paramIndex(QStringLiteral("FONTE_DK"));
    if (i >= 0) {
        const QString fonte = m_anexo ? m_anexo->GetFonteDk() : QString();
        if (fonte.isEmpty())
            dataSet.param(i).clear();
        else
            dataSet.param(i).setInt(fonte.toLongLong());
    }
    // A buffered query fetches all its rows on opening.
    return AbreConsulta(dataSet);
}

// ---- Navigation -----------------------------------------------------------------

fb::Query* TColecaoZorvItem::Janela(int i) const {
    // A slot may be null, before SetSomenteLeitura has run or while the listing is in use, and
    // callers have to test for it.
    return m_consultasFilhas[std::size_t(i)].get();
}

bool TColecaoZorvItem::AbreJanela(int i, bool comChave) {
    fb::Query* q = Janela(i);
    if (!q)
        return false;
    // The windows before and after an item start from the key last loaded, so m_chaveAtual must be
    // right by now. The first and last windows have no such input and pass false.
    if (comChave)
        q->param(QStringLiteral("NUMREG")).setInt(m_chaveAtual);
    return AbreCursor(*q, i == JanelaAnteriores ? 2 : 1);
}

void TColecaoZorvItem::CursorPrimeiro() {
    // A forward-only listing returns to its beginning by being opened again.
    if (m_somenteLeitura) {
        AbreCursor(*m_consulta, 1);
        m_cursor = m_consulta.get();
        return;
    }
    fb::Query* q = Janela(JanelaInicio);
    if (!q)
        return;
    // A first window that is still open is used again as it is. It can be trusted to be current
    // because each store and deletion closes it, unless the cursor stands in it and is updated in
    // place.
    if (!q->active())
        AbreJanela(JanelaInicio, false);
    // With no rows the cursor stays where it was.
    if (q->active() && !q->isEmpty()) {
        q->first();
        m_cursor = q;
    }
}

void TColecaoZorvItem::CursorAnterior() {
    if (m_somenteLeitura)
        return;
    // -1 means that no item has been loaded yet; going back from there starts at the last item.
    if (m_chaveAtual == -1) {
        CursorUltimo();
        return;
    }
    fb::Query* antes = Janela(JanelaAnteriores);
    if (!antes)
        return;
    if (m_cursor && m_cursor->active()) {
        // Moves inside the current window first. At its beginning, the first window has nothing
        // before it and the movement ends; from another one, the rows before m_chaveAtual are
        // fetched. With keys 40 to 50 in the window and the cursor on 40, the window before 40 is
        // opened and its last row, the nearest lower key, becomes current.
        m_cursor->prior();
        if (!m_cursor->bof() || m_cursor == Janela(JanelaInicio))
            return;
    }
    AbreJanela(JanelaAnteriores, true);
    if (antes->active() && !antes->isEmpty()) {
        antes->last();
        m_cursor = antes;
    }
}

void TColecaoZorvItem::CursorProximo() {
    if (m_somenteLeitura) {
        // A long reading counts its rows and commits with retention when the period is due, so
        // that the transaction does not stay open for the whole listing.
        ConfereTransacao(*m_consulta);
        m_consulta->next();
        if (m_periodo.Vence(false))
            SalvaRetendo();
        else
            m_periodo.Conta();
        return;
    }
    fb::Query* depois = Janela(JanelaPosteriores);
    if (!depois)
        return;
    if (m_cursor && m_cursor->active()) {
        // The counterpart of CursorAnterior: the end of the last window is the end of the annex,
        // while the end of another window opens the one after m_chaveAtual and enters it at its
        // first row.
        m_cursor->next();
        if (!m_cursor->eof() || m_cursor == Janela(JanelaFim))
            return;
    }
    AbreJanela(JanelaPosteriores, true);
    if (depois->active() && !depois->isEmpty()) {
        depois->first();
        m_cursor = depois;
    }
}

void TColecaoZorvItem::CursorUltimo() {
    if (m_somenteLeitura) {
        // A forward-only listing reaches its last row by reading on.
        while (m_consulta->active() && !m_consulta->eof())
            m_consulta->next();
        return;
    }
    fb::Query* q = Janela(JanelaFim);
    if (!q)
        return;
    // Kept open between calls like the first window, and entered from its end.
    if (!q->active())
        AbreJanela(JanelaFim, false);
    if (q->active() && !q->isEmpty()) {
        q->last();
        m_cursor = q;
    }
}

void TColecaoZorvItem::ReabreNoAtual() {
    if (m_somenteLeitura)
        return;
    // An open window with rows already holds the current position. The search by key below is for
    // when the window was closed or emptied, as after a deletion.
    if (m_cursor && m_cursor->active() && !m_cursor->isEmpty())
        return;
    m_consulta->param(QStringLiteral("NUMREG")).setInt(m_chaveAtual);
    AbreCursor(*m_consulta, 1);
    if (m_consulta->active() && !m_consulta->isEmpty()) {
        m_consulta->first();
        m_cursor = m_consulta.get();
    }
}

// A missing, a closed and an empty cursor are treated alike, so a false result also guarantees
// that m_cursor can be used.
bool TColecaoZorvItem::CursorVazio() const {
    return !m_cursor || !m_cursor->active() || m_cursor->isEmpty();
}

bool TColecaoZorvItem::CarregaDoCursor(TZorvItem* item) {
    // An empty annex clears the item; an empty cursor leaves it.
    if (Vazia()) {
        // Under this condition CarregaObjeto clears the item and returns without reading the row.
        CarregaObjeto(item, *m_cursor);
        return false;
    }
    // The item keeps its contents, and the false result tells the navigation methods that an end
    // was reached.
    if (CursorVazio())
        return false;
    CarregaObjeto(item, *m_cursor);
    return true;
}

// The start flag is set whatever was found, and the end flag is set as well when there is nothing
// to show.
void TColecaoZorvItem::Primeiro(TZorvItem* item) {
    CursorPrimeiro();
    CarregaDoCursor(item);
    m_bof = true;
    m_eof = Vazia() || CursorVazio();
}

void TColecaoZorvItem::Anterior(TZorvItem* item) {
    // The listing cannot go back, so the item and the start flag stay as they are.
    if (!m_somenteLeitura) {
        CursorAnterior();
        // The order of the test matters: a failed load, which includes a null cursor, ends the
        // expression before m_cursor is used.
        if (!CarregaDoCursor(item) || m_cursor->bof())
            m_bof = true;
    }
    m_eof = Vazia();
}

void TColecaoZorvItem::Proximo(TZorvItem* item) {
    // A false result from the load is taken as the end, and protects the access to m_cursor after
    // it.
    CursorProximo();
    if (!CarregaDoCursor(item) || m_cursor->eof())
        m_eof = true;
    m_bof = Vazia();
}

void TColecaoZorvItem::Ultimo(TZorvItem* item) {
    CursorUltimo();
    CarregaDoCursor(item);
    m_eof = true;
    m_bof = Vazia();
}

void TColecaoZorvItem::Atual(TZorvItem* item) {
    // Only editing can lose its window to a store or a deletion; the listing loads from the row it
    // stands on.
    if (!m_somenteLeitura)
        ReabreNoAtual();
    CarregaDoCursor(item);
}

// ---- Lookup -----------------------------------------------------------------------

void TColecaoZorvItem::ParametrosBusca(fb::Query& q, TZorvItem& item, bool comChave) {
    // Binds what the lookups share. The process, court and municipality inputs are left to the
    // caller, because Existe uses the item's texts and ChaveMesmaChave uses empty ones.
    const QString chave = item.GetChave();
    // A comparison of texts: "15" is above "0", while "0" itself and a negative such as "-1" are
    // not. Those, like an empty key, go as null, and the item is then searched by its contents.
    if (comChave && !chave.isEmpty() && chave > QStringLiteral("0"))
        q.param(QStringLiteral("NUMREG")).setInt(chave.toLongLong());
    else
        q.param(QStringLiteral("NUMREG")).clear();
    const QString fonte = m_anexo->GetFonteDk();
    if (fonte.isEmpty())
        q.param(QStringLiteral("FONTE_DK")).clear();
    else
        q.param(QStringLiteral("FONTE_DK")).setInt(fonte.toLongLong());
    q.param(QStringLiteral("TRIB_TRIBU_IN")).setString(item.GetCodigoRetencao().GetCodigo());
    q.param(QStringLiteral("E_IN_PF_PJ_IN")).setString(digitoTipo(item.GetBeneficiario().GetTipo()));
    q.param(QStringLiteral("E_NR_PF_PJ_IN")).setString(item.GetBeneficiario().GetNiBase());
}

fb::Query* TColecaoZorvItem::ConsultaBusca() {
    // Editing looks up with its main query, the listing and batch mode with
    // the lookup query made beside the listing.
    if (Interativo() && !m_somenteLeitura)
        return m_consulta.get();
    // In this mode slot 0 is the lookup prepared by SetSomenteLeitura, not the first window.
    if (m_somenteLeitura && Janela(JanelaInicio))
        return Janela(JanelaInicio);
    Impl& d = *m_impl;
    // Made at the first search of a batch and reused, since preparing it for each item would be
    // repeated work. Existe leaves the query open on the row it found, and Localiza and
    // IdentificaItem call this method again to read that same row.
    if (!d.busca) {
        d.busca = novaConsulta(m_unidade, fb::Query::Mode::Unidirectional, kSqlLookup);
        d.busca->prepare();
    }
    return d.busca.get();
}

// Three outcomes: no row, a row with a key (the item exists), or a row with key 0, which describes
// the beneficiary without this item. The last one also answers false but may fill in the item.
bool TColecaoZorvItem::Existe(TZorvItem& item) {
    if (!m_zorv)
        return false;
    fb::Query* q = ConsultaBusca();
    q->close();
    ParametrosBusca(*q, item, true);
    q->param(QStringLiteral("E_PROCESSO_IN")).setString(item.GetProcesso().GetTexto());
    q->param(QStringLiteral("E_VARA_IN")).setString(item.GetVara().GetTexto());
    q->param(QStringLiteral("E_MUNICIPIO_IN")).setString(item.GetMunicipio().GetTexto());
    if (!TentaAbrirConsulta(*q) || q->isEmpty())
        return false;
    const qint64 chave = inteiro(*q, "ZORV_ITEM_DK");
    if (chave > 0)
        return true;
    // Happens in editing when no name has been typed yet; a name already there is respected, and
    // the item is then left untouched.
    if (Interativo() && item.GetBeneficiario().Nome.GetTexto().isEmpty()) {
        // The beneficiary exists under another item: its data completes this one.
        item.GetBeneficiario().Nome.SetTextoRegistrandoErro(texto(*q, "NM_NM_EMPR"));
        const QString processo = texto(*q, "E_PROCESSO");
        const QString vara = texto(*q, "E_VARA");
        const QString municipio = texto(*q, "E_MUNICIPIO");
        // The three texts are replaced together or not at all: copying just the filled ones would
        // mix the data of two proceedings.
        if (!processo.isEmpty() || !vara.isEmpty() || !municipio.isEmpty()) {
            item.GetProcesso().SetTexto(processo);
            item.GetVara().SetTexto(vara);
            item.GetMunicipio().SetTexto(municipio);
        }
        // The illness mark and the report date follow the beneficiary, so they are taken over even
        // when they come back empty.
        item.GetInMolestia().SetTexto(texto(*q, "IN_MOLESTIA"));
        item.GetDataLaudo().SetTexto(dataDaLinha(*q));
    }
    return false;
}

bool TColecaoZorvItem::Localiza(TZorvItem& item) {
    const bool achou = Existe(item);
    if (achou) {
        fb::Query* q = ConsultaBusca();
        // The lookup is still open on the row found, so the item is loaded from it without a
        // second search. This also moves m_chaveAtual, from which the next Anterior or Proximo
        // starts.
        CarregaObjeto(&item, *q);
        if (Interativo()) {
            m_cursor = q;
            m_bof = m_eof = Vazia();
        }
    }
    return achou;
}

bool TColecaoZorvItem::ExisteMesmaChave(TZorvItem& item) {
    return ChaveMesmaChave(item) > 0;
}

// Gives the key of an item with the same code and beneficiary, or 0. It uses a query of its own,
// because the main one may be holding the row the caller is working on.
qint64 TColecaoZorvItem::ChaveMesmaChave(TZorvItem& item) {
    if (!Interativo() || !m_zorv)
        return 0;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(kSqlLookupOrdenado);
    // The item's own key is left out, otherwise the search could simply find the item again. Being
    // ordered by key, the answer is the lowest one when there are several.
    ParametrosBusca(q, item, false);
    q.param(QStringLiteral("E_PROCESSO_IN")).setString(QString());
    q.param(QStringLiteral("E_MUNICIPIO_IN")).setString(QString());
    q.param(QStringLiteral("E_VARA_IN")).setString(QString());
    // No row means no conflict.
    if (!AbreConsulta(q) || q.isEmpty())
        return 0;
    // Read before closing, as the row is gone afterwards. Key 0, a known beneficiary without such
    // an item, is no conflict.
    const qint64 chave = inteiro(q, "ZORV_ITEM_DK");
    q.close();
    return chave > 0 ? chave : 0;
}

// ---- Counts ------------------------------------------------------------------------

int TColecaoZorvItem::Contagem(const QString& sql, const std::function<void(fb::Query&)>& parametros) {
    // Common body of the counts: a closed declaration, a failed query, an empty result and a null
    // total all give 0, so 0 does not prove that there are no items.
    if (!m_zorv)
        return 0;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setMode(fb::Query::Mode::Buffered);
    q.setSql(sql);
    q.prepare();
    if (parametros)
        parametros(q);
    if (!AbreConsulta(q) || q.isEmpty())
        return 0;
    const fb::Field f = q.field(QStringLiteral("Total"));
    const int total = f.isNull() ? 0 : int(f.asInt());
    q.close();
    return total;
}

int TColecaoZorvItem::QuantidadeTotal() {
    return Contagem(kSqlQuantidadeTotal, {});
}

// Reads the total kept in the summary row and does not count the items, so it is as recent as the
// last summary written.
int TColecaoZorvItem::QuantidadeBeneficiarios(int idFonte) {
    return Contagem(kSqlQuantidadeBeneficiarios, [idFonte](fb::Query& q) {
        q.param(QStringLiteral("ID_FONTE")).setString(QString::number(idFonte));
    });
}

int TColecaoZorvItem::PosicaoItem(int idFonte, int idItem) {
    return Contagem(kSqlPosicaoItem, [idFonte, idItem](fb::Query& q) {
        q.param(QStringLiteral("ID_FONTE")).setInt(idFonte);
        q.param(QStringLiteral("ID_ITEM")).setInt(idItem);
    });
}

// ---- Loading -------------------------------------------------------------------------

void TColecaoZorvItem::LeSeries(TZorvItem& item, const fb::Query& q, bool molestia) {
    // The code and the beneficiary must be in the item before this runs: they decide which series
    // are read and whether the thirteenth month counts.
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    const bool cnpj = ehCnpj(item);
    const bool decimo = codigo.GetDecimoTerceiro();
    TRendimentosTributaveis& t = item.GetTributaveis();
    for (std::size_t s = 0; s < kSeriesLinha.size(); ++s) {
        const int serie = kSeriesLinha[s];
        // First month of the series in the row: the fourth series starts at 5 + 3 * 13 = 44 and
        // ends at 56.
        const int inicio = kInicioValoresLinha + int(s) * kMeses;
        const bool le = TRegrasGravacaoItem::SeriePermitida(codigo, serie, cnpj);
        for (int mes = 1; mes <= kMeses; ++mes) {
            // A series the code does not allow is loaded as zero whatever the row holds, so the
            // item follows the rules even if the stored row does not.
            qint64 v = le ? dinheiro(q, inicio + mes - 1) : 0;
            if (serie == Serie::Molestia && !molestia)
                v = 0;
            // For a code without a thirteenth salary, month 13 is zeroed, except in the two series
            // named here, where it is kept.
            const bool regra13 = serie != Serie::Deducao && serie != Serie::Molestia;
            if (mes == kMeses && regra13 && !decimo)
                v = 0;
            t.Valor(serie, mes).SetValor(v);
        }
    }
}

void TColecaoZorvItem::LeCodigo(TZorvItem& item, const QString& codigoTexto, const QString& anexo) {
    // The year and the annex go into the code object before BuscaCodigo, which receives them
    // together with the code text. The flags tested by the later loading steps come from this
    // object.
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    codigo.SetCodigo(codigoTexto);
    item.GetBeneficiario().Codigo = codigoTexto;
    codigo.Ano = m_zorv->GetAnoCalendario();
    codigo.SetAnexo(anexo);
    if (TColecaoCodigoRetencao* c = Codigos())
        c->BuscaCodigo(codigo);
}

void TColecaoZorvItem::LeTextos(TZorvItem& item, const fb::Query& q) {
    item.GetProcesso().SetTexto(texto(q, "E_PROCESSO"));
    item.GetVara().SetTexto(texto(q, "E_VARA"));
    item.GetMunicipio().SetTexto(texto(q, "E_MUNICIPIO"));
    item.GetInMolestia().SetTexto(texto(q, "IN_MOLESTIA"));
    item.GetDataLaudo().SetTexto(dataDaLinha(q));
    // Brings the stored text down to 1 or 0; the stores below write this column as "T".
    item.IndicadorDeducaoEspecializada = textoVerdadeiro(texto(q, "DEDUCAO_ESPECIALIZADA")) ? 1 : 0;
}

void TColecaoZorvItem::LeBeneficiario(TZorvItem& item, const fb::Query& q) {
    // Anything but "1" is taken as a CNPJ, and the stored base number is decoded accordingly.
    const bool cpf = texto(q, "E_IN_PF_PJ") == QStringLiteral("1");
    item.GetBeneficiario().AtribuiBaseRegistrandoErro(codecni::Base(texto(q, "E_NR_PF_PJ"), cpf ? 1 : 2));
    item.GetBeneficiario().Nome.SetTextoRegistrandoErro(texto(q, "NM_NM_EMPR"));
}

QString TColecaoZorvItem::AnexoDoCodigo() const {
    const auto* fc = dynamic_cast<const TAnexoFC*>(m_anexo);
    // All three conditions are needed for "2": the declarant is a judicial depositary, the annex
    // is a TAnexoFC, and that annex is marked. Otherwise the annex's own code applies.
    if (m_zorv->GetDepositarioJudicial() == 1 && fc && fc->GetDeclaranteAnexo().Marca == 1)
        return QStringLiteral("2");
    return m_codigoAnexo;
}

void TColecaoZorvItem::CarregaObjeto(TZorvItem* objeto, fb::Query& q) {
    auto& item = *objeto;
    Impl& d = *m_impl;
    // With no items in the annex there is no row to read: the item and the last item are cleared
    // together, so that a later store does not compare with one that is gone.
    if (Vazia()) {
        item.Limpa();
        d.ultimo->Limpa();
        item.GetBeneficiario().LimpaDados();
        return;
    }
    m_chaveAtual = qint32(inteiro(q, "ZORV_ITEM_DK"));
    item.SetChave(QString::number(m_chaveAtual));
    LeTextos(item, q);
    // Code and beneficiary come before the series, because LeSeries asks both of them what may be
    // read.
    LeCodigo(item, texto(q, "TRIB_TRIBU"), AnexoDoCodigo());
    LeBeneficiario(item, q);
    LeSeries(item, q, true);
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    // 1 means the judicial values are in their own table and need a query; 2 means they came as
    // further columns of this row. Any other value, null included, leaves the item without them.
    const qint64 temSubJudice = inteiro(q, "TEM_SUBJUDICE");
    if (temSubJudice == 1)
        CarregaSubJudice(item);
    else if (temSubJudice == 2) {
        try {
            CarregaSubJudiceDaLinha(item, q);
        } catch (const std::exception&) {
            // A row without the judicial columns keeps what was read.
        }
    } else
        LimpaSubJudice(item);
    // The same convention as above, with one more condition: the code has to admit exempt income,
    // otherwise stored values are ignored.
    const qint64 temIsento = inteiro(q, "TEM_ISENTO");
    if (codigo.PossuiIsentos && temIsento == 1)
        CarregaIsentos(item);
    else if (codigo.PossuiIsentos && temIsento == 2)
        CarregaIsentosDaLinha(item, q);
    else
        LimpaIsentos(item);
    // The setters used while loading are not edits by the user, so the marks are taken off before
    // the item is handed over.
    item.SetModificado(false);
    item.GetBeneficiario().SetModificado(false);
    // Two copies for two uses: the last item tells a later store what changed, and the version
    // gives the summary the amounts to replace.
    item.CopiaPara(*d.ultimo);
    item.CopiaPara(d.VersaoParaCarregar());
}

// Loads a row with the annex fixed at "2" and fetches judicial and exempt values from their own
// tables. It moves m_chaveAtual but leaves the last item and the version as they were, so it does
// not prepare an item for storing.
void TColecaoZorvItem::CarregaItemProcesso(TZorvItem& item, fb::Query& q) {
    if (!m_zorv)
        return;
    m_chaveAtual = qint32(inteiro(q, "ZORV_ITEM_DK"));
    item.SetChave(QString::number(m_chaveAtual));
    LeTextos(item, q);
    LeCodigo(item, texto(q, "TRIB_TRIBU"), QStringLiteral("2"));
    LeBeneficiario(item, q);
    LeSeries(item, q, true);
    if (inteiro(q, "TEM_SUBJUDICE") == 1)
        CarregaSubJudice(item);
    else
        LimpaSubJudice(item);
    if (item.GetCodigoRetencao().PossuiIsentos && inteiro(q, "TEM_ISENTO") == 1)
        CarregaIsentos(item);
    else
        LimpaIsentos(item);
}

// Loads a row without moving m_chaveAtual or touching the last item. That is why IdentificaItem
// can use it to read the stored version in the middle of a store.
void TColecaoZorvItem::CarregaItemDoBeneficiario(TZorvItem& item, fb::Query& q) {
    if (!m_zorv)
        return;
    item.SetChave(QString::number(inteiro(q, "ZORV_ITEM_DK")));
    // Not all rows given here have the column; without it the item keeps its annex mark. Key 1
    // gives "0", and 2 or more gives "1".
    if (q.fieldIndex(QStringLiteral("E_FONTE_DK")) >= 0)
        item.IndicadorAnexo = inteiro(q, "E_FONTE_DK") >= 2 ? QStringLiteral("1") : QStringLiteral("0");
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    codigo.SetCodigo(texto(q, "TRIB_TRIBU"));
    codigo.Ano = m_zorv->GetAnoCalendario();
    codigo.SetAnexo(item.IndicadorAnexo);
    item.GetBeneficiario().AtribuiBaseRegistrandoErro(texto(q, "E_NR_PF_PJ"));
    if (TColecaoCodigoRetencao* c = Codigos())
        c->BuscaCodigo(codigo);
    LeTextos(item, q);
    // The texts must be loaded before this, since the illness series is read just for items marked
    // "S" and is zeroed for the others.
    LeSeries(item, q, item.GetInMolestia().GetTexto() == QStringLiteral("S"));
    LeBeneficiario(item, q);
    if (codigo.SubJudice && inteiro(q, "TEM_SUBJUDICE") == 1)
        CarregaSubJudice(item);
    else
        LimpaSubJudice(item);
    if (codigo.PossuiIsentos && inteiro(q, "TEM_ISENTO") == 1)
        CarregaIsentos(item);
    else
        LimpaIsentos(item);
}

void TColecaoZorvItem::LeSubJudice(TZorvItem& item, const fb::Query& q, int deslocamento,
                                   bool rendimentoSoPermitido) {
    // Reads the judicial block from its own table (offset 0) or from the joined row (offset 117);
    // the layout inside the block is the same.
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    const bool permitido = codigo.SubJudice && !ehCnpj(item);
    const bool decimo = codigo.GetDecimoTerceiro();
    TSubJudice& s = item.GetSubJudice();
    TCompensacao& c = item.GetCompensacao();
    // A value that may not be read is set to zero and not skipped, so nothing of the previous item
    // remains. Position: March of the tax withheld is 79 + 2 = 81 in the table and 117 + 81 = 198
    // in the joined row.
    auto le = [&](int posicao, int mes, bool ler, bool regra13) {
        if (!ler || (regra13 && mes == kMeses && !decimo))
            return qint64(0);
        return dinheiro(q, deslocamento + posicao + mes - 1);
    };
    for (int mes = 1; mes <= kMeses; ++mes) {
        // From the table the income is read even when the code or the person type does not allow
        // it; from the joined row it is read when allowed.
        s.GetRendimento(mes).SetValor(le(JRendimento, mes, !rendimentoSoPermitido || permitido, true));
        // The general deduction is the one series read without any condition, month 13 included.
        s.GetDeducao(mes).SetValor(le(JDeducao, mes, true, false));
        s.GetDeducaoPO(mes).SetValor(
            le(JDeducaoPO, mes, permitido && codigo.GetDeducaoPrevidenciaOficial(), true));
        s.GetDeducaoPP(mes).SetValor(
            le(JDeducaoPP, mes, permitido && codigo.GetDeducaoPrevidenciaPrivada(), true));
        s.GetDeducaoDP(mes).SetValor(le(JDeducaoDP, mes, permitido && codigo.GetDeducaoDependentes(), true));
        s.GetDeducaoPA(mes).SetValor(
            le(JDeducaoPA, mes, permitido && codigo.GetDeducaoPensaoAlimenticia(), true));
        s.GetImpostoRetido(mes).SetValor(le(JRetido, mes, permitido, true));
        s.GetDepositoJudicial(mes).SetValor(le(JDeposito, mes, true, true));
        c.GetAnoCalendario(mes).SetValor(le(JAnoAtual, mes, permitido, true));
        c.GetAnosAnteriores(mes).SetValor(le(JAnoAnterior, mes, permitido, true));
    }
}

void TColecaoZorvItem::CarregaSubJudice(TZorvItem& item) {
    // Cleared first, so a missing row or a failed query leaves zeros and not the values of the
    // item loaded before.
    LimpaSubJudice(item);
    fb::Query& q = *m_impl->judiciais;
    q.close();
    q.param(QStringLiteral("E_ZORV_ITEM_DK")).setInt(item.GetChave().toLongLong());
    if (AbreConsulta(q) && !q.isEmpty())
        LeSubJudice(item, q, 0, false);
    q.close();
}

void TColecaoZorvItem::CarregaSubJudiceDaLinha(TZorvItem& item, fb::Query& dataSet) {
    // The last argument applies the permission to the income too, unlike the reading from the
    // table.
    LeSubJudice(item, dataSet, kDeslocamentoJudiciais, true);
}

// The compensation values live in another object of the item but in the same database row, so they
// are cleared along with it.
void TColecaoZorvItem::LimpaSubJudice(TZorvItem& item) {
    TSubJudice& s = item.GetSubJudice();
    s.LimpaRendimentos();
    s.LimpaDeducoes();
    s.LimpaDeducaoPO();
    s.LimpaDeducaoPP();
    s.LimpaDeducaoDP();
    s.LimpaDeducaoPA();
    s.LimpaImpostoRetido();
    s.LimpaDepositoJudicial();
    item.GetCompensacao().LimpaValores();
}

void TColecaoZorvItem::LeIsentos(TZorvItem& item, const fb::Query& q, int deslocamento) {
    TRendimentosIsentos& r = item.GetIsentos();
    // Six series of 13 fill positions 1 to 78: the first month of the third is 1 + 2 * 13 = 27.
    // The annual values follow from 79 on.
    for (int serie = 0; serie < TRendimentosIsentos::QuantidadeSeries; ++serie)
        for (int mes = 1; mes <= kMeses; ++mes)
            r.Valor(serie, mes).SetValor(dinheiro(q, deslocamento + 1 + serie * kMeses + mes - 1));
    r.AnualOutros.SetValor(dinheiro(q, deslocamento + kIsentoOutros));
    r.EspecificarOutros.SetTexto(q.field(deslocamento + kIsentoDescricao).asTrimmed());
    r.AnualLucrosDividendos.SetValor(dinheiro(q, deslocamento + kIsentoLucros));
    r.AnualTitularSocio.SetValor(dinheiro(q, deslocamento + kIsentoTitular));
}

void TColecaoZorvItem::CarregaIsentos(TZorvItem& item) {
    LimpaIsentos(item);
    fb::Query& q = *m_impl->isentos;
    q.close();
    q.param(QStringLiteral("E_ZORV_ITEM_DK")).setInt(item.GetChave().toLongLong());
    // A code that admits no exempt income ignores an existing row, and the item stays cleared.
    if (AbreConsulta(q) && !q.isEmpty() && item.GetCodigoRetencao().PossuiIsentos)
        LeIsentos(item, q, 0);
    q.close();
}

void TColecaoZorvItem::CarregaIsentosDaLinha(TZorvItem& item, fb::Query& dataSet) {
    LimpaIsentos(item);
    if (item.GetCodigoRetencao().PossuiIsentos)
        LeIsentos(item, dataSet, kDeslocamentoIsentos);
}

void TColecaoZorvItem::LimpaIsentos(TZorvItem& item) {
    item.GetIsentos().LimpaValores();
}

// ---- Storing ---------------------------------------------------------------------------

void TColecaoZorvItem::FechaJanelasDeBorda() {
    // In the listing these slots have other uses, so nothing is closed.
    if (m_somenteLeitura)
        return;
    // A store or deletion can change which items come first and last, so the edge windows are
    // closed and the next movement to an end fetches them again. The one the cursor stands in is
    // kept, since closing it would lose the position.
    for (int i : {JanelaFim, JanelaInicio}) {
        fb::Query* q = Janela(i);
        if (q && q != m_cursor)
            q->close();
    }
}

// 1 means the stored totals agree with the items; AtualizaResumo sets 0 when they no longer can be
// kept up by differences.
bool TColecaoZorvItem::ResumoAtual() const {
    return m_anexo->GetResumo()->ValorOk == 1;
}

void TColecaoZorvItem::AplicaResumo(TZorvItem& anterior, TZorvItem& atual) {
    // A new item's previous version is the cleared one: it holds no key and no
    // amount, so it counts as no item at all and its sums need not be read.
    const bool nada = &anterior == m_impl->versao.get() && m_impl->versaoLimpa;
    // Takes the amounts before and after, so the totals move by the difference without reading the
    // other items. The annex summary and the overall one go in together and stay consistent.
    TRegrasResumoItem::Aplica(*m_anexo->GetResumo(), *m_zorv->GetResumoTotal(),
                              nada ? TResumo::ValoresItem{} : TRegrasResumoItem::ValoresDe(anterior),
                              TRegrasResumoItem::ValoresDe(atual));
}

// Declaration, annex, code and beneficiary must all be known; Grava writes nothing otherwise.
bool TColecaoZorvItem::ChaveCompleta(TZorvItem& item) const {
    return !m_zorv->GetZorvDk().isEmpty() && !m_anexo->GetFonteDk().isEmpty() &&
           !item.GetCodigoRetencao().GetCodigo().isEmpty() &&
           !item.GetBeneficiario().GetNiFormatado().isEmpty();
}

// Called when the item was found stored, before anything is written. Item 7 changed to the code
// and beneficiary of item 12 makes the search return 12, which is not "7", and the store is
// refused with an exception.
void TColecaoZorvItem::RecusaDuplicata(TZorvItem& item) {
    const TZorvItem& ultimo = *m_impl->ultimo;
    const QString mascarado = item.GetBeneficiario().GetNiFormatado();
    const QString codigo = item.GetCodigoRetencao().GetCodigo();
    // Without an earlier item, or with the same key, code and beneficiary as last loaded, no clash
    // can have been created by the edit, and the query is spared.
    if (ultimo.GetChave().isEmpty() ||
        (item.GetChave() == ultimo.GetChave() && codigo == ultimo.GetCodigoRetencao().GetCodigo() &&
         mascarado == ultimo.GetBeneficiario().GetNiFormatado()))
        return;
    // The check works on a copy with the key removed, which leaves the item itself ready to be
    // stored.
    item.CopiaPara(*m_impl->duplicado);
    m_impl->duplicado->SetChave(QString());
    // Only another item with that key is a duplicate, never the item itself.
    const qint64 outro = ChaveMesmaChave(*m_impl->duplicado);
    if (outro > 0 && QString::number(outro) != item.GetChave() && !item.GetChave().isEmpty())
        throw EColecaoError(Msg::AlteracaoComValorNoCodigo, mascarado + u';' + codigo, TErro::Erro, 4, 0);
}

// Sets the inputs that say which stored item is meant and prepares the previous version for the
// summary. True means the item is treated as new, false that it replaces a stored one.
bool TColecaoZorvItem::IdentificaItem(TZorvItem& item) {
    Impl& d = *m_impl;
    fb::Query& p = m_procedure->query();
    const Impl::Nomeados& n = d.item;
    p.param(n.acao).setInt(item.Acao);
    // Null inputs are how the procedure is told that there is no known item and no former
    // beneficiary. They keep their value between executions, hence the flag.
    const auto limpaIdentificacao = [&] {
        p.param(n.chave).clear();
        p.param(n.tipoAnt).clear();
        p.param(n.nrAnt).clear();
        d.identificacaoNula = true;
    };
    // A batch searches nothing: each item passes as new, and a possible duplicate is left to the
    // procedure's own control.
    if (!Interativo()) {
        d.LimpaVersao();
        if (!d.identificacaoNula)
            limpaIdentificacao();
        return true;
    }
    if (!Existe(item)) {
        d.LimpaVersao();
        limpaIdentificacao();
        // Copied while the item may still have no key. After the store gives it one the two
        // differ, and GravaFilhos then takes the path for an item whose child rows are not known.
        item.CopiaPara(*d.ultimo);
        return true;
    }
    d.identificacaoNula = false;
    fb::Query& achada = *ConsultaBusca();
    // The stored state is read before it is overwritten; afterwards the amounts to be replaced in
    // the summary could not be recovered.
    CarregaItemDoBeneficiario(d.VersaoParaCarregar(), achada);
    RecusaDuplicata(item);
    const TBeneficiarioZorv& anterior = d.ultimo->GetBeneficiario();
    p.param(n.chave).setInt(inteiro(achada, "ZORV_ITEM_DK"));
    // The former beneficiary is sent just when it changed, for example from one CPF to another.
    // Otherwise both inputs are cleared, because a value from an earlier store would still be
    // there.
    if (item.GetBeneficiario().GetNiFormatado() != anterior.GetNiFormatado() && !anterior.GetNi().isEmpty()) {
        p.param(n.tipoAnt).setString(digitoTipo(anterior.GetTipo()));
        p.param(n.nrAnt).setString(anterior.GetNiBase());
    } else {
        p.param(n.tipoAnt).clear();
        p.param(n.nrAnt).clear();
    }
    return false;
}

bool TColecaoZorvItem::InsereDireto(TZorvItem& item, const LinhaItem& l, qint64& chaveNova) {
    Impl& d = *m_impl;
    // Straight into the insert's message: no procedure inputs to fill.
    // The procedure's unit: the own one.
    TUnidadeTrabalho& unidade = *m_unidade;
    // Created at the first item that qualifies and reused for the following ones.
    if (!d.direta)
        d.direta = std::make_unique<TInsercaoDireta>(unidade);
    TInsercaoDireta& r = *d.direta;
    r.SetFonte(m_anexo->GetFonteDk().toLongLong());
    r.SetCodigo(item.GetCodigoRetencao().GetCodigo());
    r.SetPessoa(l.tipo, l.nrBase, item.GetBeneficiario().Nome.GetTexto());
    r.SetProcesso(item.GetProcesso().GetTexto(), item.GetVara().GetTexto(), item.GetMunicipio().GetTexto());
    r.SetMolestia(item.GetInMolestia().GetTexto());
    r.SetLaudo(l.data);
    // The same fixed value GravaPeloProcedimento sends, so both ways of storing leave the same
    // row.
    r.SetDeducao(u"T");
    // Keeps the two layouts tied at compile time: 8 series of 13 months make 104 amounts.
    static_assert(std::tuple_size_v<decltype(l.valores)> == TInsercaoDireta::kValores);
    r.SetValores(l.valores);
    return ExecutaInsercao(r, unidade, chaveNova);
}

bool TColecaoZorvItem::GravaPeloProcedimento(TZorvItem& item, const LinhaItem& l, qint64& chaveNova,
                                             TResultadoGravacao& resultado) {
    // The action and identification inputs were already set by IdentificaItem on this same
    // procedure, which has to run first.
    fb::Query& p = m_procedure->query();
    const Impl::Nomeados& n = m_impl->item;
    p.param(n.controla).setInt(m_controlaDuplicatas);
    p.param(n.fonte).setInt(m_anexo->GetFonteDk().toLongLong());
    p.param(n.codigo).setString(item.GetCodigoRetencao().GetCodigo());
    p.param(n.tipo).setString(l.tipo);
    p.param(n.nr).setString(l.nrBase);
    p.param(n.nome).setString(item.GetBeneficiario().Nome.GetTexto());
    p.param(n.processo).setString(item.GetProcesso().GetTexto());
    p.param(n.vara).setString(item.GetVara().GetTexto());
    p.param(n.municipio).setString(item.GetMunicipio().GetTexto());
    p.param(n.molestia).setString(item.GetInMolestia().GetTexto());
    p.param(n.data).setDate(l.data);
    p.param(n.deducao).setString(QStringLiteral("T"));
    // Amounts go by position, from 7 to 7 + 103 = 110; the other inputs use the positions found by
    // name.
    for (std::size_t k = 0; k < l.valores.size(); ++k)
        p.param(kInicioValoresProcedure + int(k)).setMoney(l.valores[k]);
    // On failure the key and the result stay as the caller initialised them.
    if (!ExecutaProcedure(*m_procedure))
        return false;
    chaveNova = inteiro(p, n.chaveNova);
    resultado = TResultadoGravacao(inteiro(p, n.resultado));
    return true;
}

void TColecaoZorvItem::AcompanhaGravacao(TZorvItem& item, const LinhaItem& l, bool insercao,
                                         qint64 chaveNova) {
    // The open window is brought up to date by hand, so the user sees the stored item without the
    // rows being read again.
    if (Interativo() && !m_somenteLeitura && m_cursor && m_cursor->active()) {
        // A new item belongs at the end. If the cursor is in the last window, a row is appended
        // there; otherwise CursorUltimo opens that window, which Grava has just closed, and the
        // rows fetched include the new item. In both cases the cursor ends on the row to fill in.
        if (insercao) {
            if (m_cursor == Janela(JanelaFim))
                Adiciona();
            else {
                CursorUltimo();
                m_bof = m_eof = false;
            }
        }
        if (m_cursor->active() && !m_cursor->isEmpty())
            EspelhaNoCursor(chaveNova, item, l.tipo, l.nrBase, l.data);
    }
    if (Interativo() && !m_somenteLeitura)
        EspelhaNomeNasJanelas(l.tipo, l.nrBase, item.GetBeneficiario().Nome.GetTexto());
    // -1 means not counted yet: the query already includes the item just stored, so 1 is added
    // only to a known count.
    if (insercao)
        m_quantidade = m_quantidade == -1 ? Quantidade() : m_quantidade + 1;
    // An item that had a key keeps it; a new one receives the key the database gave, which the
    // child rows need next.
    if (item.GetChave().isEmpty())
        item.SetChave(QString::number(chaveNova));
    m_chaveAtual = qint32(chaveNova);
    // The texts go to the last item in batch mode as well, where the full copy at the end of Grava
    // does not happen.
    TZorvItem& ultimo = *m_impl->ultimo;
    ultimo.GetProcesso().SetTexto(item.GetProcesso().GetTexto());
    ultimo.GetVara().SetTexto(item.GetVara().GetTexto());
    ultimo.GetMunicipio().SetTexto(item.GetMunicipio().GetTexto());
    const QString nome = item.GetBeneficiario().Nome.GetTexto();
    // The name belongs to the beneficiary and is shared by all its items, so a changed name is
    // committed at once, along with the illness data taken over here.
    if (Interativo() && !ultimo.GetBeneficiario().Nome.GetTexto().isEmpty() &&
        ultimo.GetBeneficiario().Nome.GetTexto() != nome) {
        ultimo.GetBeneficiario().Nome.SetTextoRegistrandoErro(nome);
        ultimo.GetInMolestia().SetTexto(item.GetInMolestia().GetTexto());
        ultimo.GetDataLaudo().SetTexto(item.GetDataLaudo().GetTexto());
        Salva();
    }
}

void TColecaoZorvItem::AtualizaResumo(TZorvItem& item, TResultadoGravacao resultado) {
    // Three cases: the difference can be applied, the totals are no longer reliable, or nothing
    // changed. The choice depends on the mode, on what the store did, and on whether the totals
    // were valid.
    switch (TRegrasResumoItem::DaGravacao(Interativo(), resultado, ResumoAtual())) {
    case TRegrasResumoItem::Efeito::Aplica:
        AplicaResumo(*m_impl->versao, item);
        break;
    case TRegrasResumoItem::Efeito::Invalida:
        // The mark is written to the database straight away, so the invalid state is also seen by
        // whoever reads the summary later.
        m_anexo->GetResumo()->ValorOk = 0;
        m_zorv->GetResumos()->GravaResumo(*m_anexo->GetResumo());
        break;
    case TRegrasResumoItem::Efeito::Nenhum:
        break;
    }
}

void TColecaoZorvItem::ConfirmaNoPeriodo() {
    // Commits by periods and not for each item; the mode is passed on because it takes part in
    // deciding when the period is over.
    if (!m_periodo.Vence(Interativo()))
        return;
    SalvaRetendo();
    // The totals are saved with the period if they are valid; invalid ones were already written as
    // such by AtualizaResumo.
    if (ResumoAtual())
        m_zorv->GetResumos()->GravaResumo(*m_anexo->GetResumo());
}

TResultadoGravacao TColecaoZorvItem::Grava(TZorvItem& item) {
    // Nothing is stored when the declaration is not open, the collection is for queries, or part
    // of the key is missing.
    if (!m_zorv || m_soConsulta || !ChaveCompleta(item))
        return TResultadoGravacao::NadaGravado;
    Impl& d = *m_impl;
    // Must come before the write: it searches for the stored item, keeps its version and may
    // refuse a duplicate by an exception.
    const bool insercao = IdentificaItem(item);
    TBeneficiarioZorv& benef = item.GetBeneficiario();
    LinhaItem l{digitoTipo(benef.GetTipo()), benef.GetNiBase(), dataParaGravar(item), {}};
    // Nothing stored can have this key: a plain insert stores it (below).
    const bool nova =
        !Interativo() &&
        d.semBusca.Nova(m_anexo->GetFonteDk().toLongLong(), item.GetCodigoRetencao().GetCodigo(), l.tipo,
                        l.nrBase, item.GetProcesso().GetTexto(), item.GetVara().GetTexto(),
                        item.GetMunicipio().GetTexto());
    // The code is completed before the rules are applied, because they depend on its permissions.
    if (TColecaoCodigoRetencao* c = Codigos())
        c->BuscaCodigo(item.GetCodigoRetencao());
    // Changes the item itself, so the array is filled after it and the database, the window and
    // the summary all receive the same amounts.
    TRegrasGravacaoItem::AplicaTributaveis(item);
    l.valores = valoresDaLinha(item.GetTributaveis());

    // In a batch an active transaction is carried on until the period ends; interactive stores ask
    // for one each time.
    if (Interativo() || !m_unidade->Ativa())
        IniciaTransacao();
    qint64 chaveNova = 0;
    // The plain insert reports no result of its own, so an insertion is assumed; the procedure
    // overwrites this.
    TResultadoGravacao resultado = TResultadoGravacao::Incluido;
    if (nova ? !InsereDireto(item, l, chaveNova) : !GravaPeloProcedimento(item, l, chaveNova, resultado))
        return insercao ? TResultadoGravacao::Incluido : TResultadoGravacao::Substituido;

    m_periodo.Conta();
    // Before AcompanhaGravacao, which relies on the last window being closed to find the new item
    // in it.
    FechaJanelasDeBorda();
    AcompanhaGravacao(item, l, insercao, chaveNova);
    // Child rows are written if the declaration's year has them and the item itself was really
    // written, as they refer to its key.
    if (TRegrasGravacaoItem::GuardaFilhos(m_zorv->GetAnoCalendario()) &&
        TRegrasGravacaoItem::Gravou(resultado)) {
        // Valid during this one call: it allows the plain insert of child rows, which is right
        // just for an item that cannot have any yet.
        d.itemDireto = nova;
        GravaFilhos(item);
        d.itemDireto = false;
    }
    // After the child rows, since writing them can zero amounts the code does not allow, and the
    // summary should count what was stored.
    AtualizaResumo(item, resultado);
    if (Interativo()) {
        // From here on the stored state is the reference for the next change; batch stores skip
        // the copy because they never compare with it.
        item.CopiaPara(*d.ultimo);
        item.SetModificado(false);
    }
    ConfirmaNoPeriodo();
    return resultado;
}

void TColecaoZorvItem::EspelhaNoCursor(qint64 chave, TZorvItem& item, const QString& tipo,
                                       const QString& nrBase, const QDate& data) {
    // Updates the fetched row alone; the database was written before. The TEM_ columns are left to
    // MarcaFilhoNoCursor.
    fb::Query& c = *m_cursor;
    c.setValue(0, fb::Value(chave));
    c.setValue(QStringLiteral("E_FONTE_DK"), fb::Value(m_anexo->GetFonteDk().toLongLong()));
    c.setValue(QStringLiteral("TRIB_TRIBU"), fb::Value(item.GetCodigoRetencao().GetCodigo()));
    c.setValue(QStringLiteral("E_IN_PF_PJ"), fb::Value(tipo));
    c.setValue(QStringLiteral("E_NR_PF_PJ"), fb::Value(nrBase));
    TRendimentosTributaveis& t = item.GetTributaveis();
    // The same positions LeSeries reads. Amounts are integers with four decimals, so 1250000
    // stands for 125.
    for (std::size_t s = 0; s < kSeriesLinha.size(); ++s)
        for (int mes = 1; mes <= kMeses; ++mes)
            c.setValue(kInicioValoresLinha + int(s) * kMeses + mes - 1,
                       fb::Value(fb::Scaled{t.Valor(kSeriesLinha[s], mes).GetValor(), 4}));
    c.setValue(QStringLiteral("NM_NM_EMPR"), fb::Value(item.GetBeneficiario().Nome.GetTexto()));
    c.setValue(QStringLiteral("E_PROCESSO"), fb::Value(item.GetProcesso().GetTexto()));
    c.setValue(QStringLiteral("E_VARA"), fb::Value(item.GetVara().GetTexto()));
    c.setValue(QStringLiteral("E_MUNICIPIO"), fb::Value(item.GetMunicipio().GetTexto()));
    c.setValue(QStringLiteral("IN_MOLESTIA"), fb::Value(item.GetInMolestia().GetTexto()));
    // The zero date goes into the row as null, which dataDaLinha reads back as the zero date.
    c.setValue(QStringLiteral("DATA_LAUDO"), data == QDate(1899, 12, 30) ? fb::Value() : fb::Value(data));
}

void TColecaoZorvItem::EspelhaNomeNasJanelas(const QString& tipo, const QString& nrBase,
                                             const QString& nome) {
    // The store keeps a known name over an empty one.
    if (nome.trimmed().isEmpty())
        return;
    // The name is the beneficiary's, one for all its items: a row fetched
    // before of another of them would show the old name, and a store of that
    // item would write it back over the one just stored.
    std::array<fb::Query*, 5> consultas{m_consulta.get()};
    // The main query takes the first place and the four windows follow, so a null slot simply
    // stays null.
    for (std::size_t i = 0; i < m_consultasFilhas.size(); ++i)
        consultas[i + 1] = m_consultasFilhas[i].get();
    for (fb::Query* q : consultas) {
        // Just buffered queries with rows and a name column can be rewritten; the others are
        // passed over.
        if (!q || !q->active() || q->isEmpty() || q->mode() != fb::Query::Mode::Buffered ||
            q->fieldIndex(QStringLiteral("NM_NM_EMPR")) < 0)
            continue;
        // Position and end flags are noted before the loop, because moving through the rows
        // changes them.
        const int linha = q->recNo();
        const bool bof = q->bof();
        const bool eof = q->eof();
        // Ends when there is no row r to move to. Type and number must both match, as the number
        // alone does not identify the person.
        for (int r = 0; q->moveTo(r); ++r)
            if (texto(*q, "E_NR_PF_PJ") == nrBase && texto(*q, "E_IN_PF_PJ") == tipo)
                q->setValue(QStringLiteral("NM_NM_EMPR"), fb::Value(nome));
        // Back where the cursor stood, at an end as it was.
        if (bof)
            q->first();
        else if (eof)
            q->last();
        else
            q->moveTo(linha);
    }
}

// Decides which child rows to write, rewrite or delete by comparing the item with the last one and
// looking at what was modified.
void TColecaoZorvItem::GravaFilhos(TZorvItem& item) {
    const TZorvItem& ultimo = *m_impl->ultimo;
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    TSubJudice& s = item.GetSubJudice();
    TCompensacao& c = item.GetCompensacao();
    TRendimentosIsentos& isentos = item.GetIsentos();
    const bool cnpj = ehCnpj(item);
    // Judicial values that are all zero are not worth a row: the store then becomes a deletion.
    auto regraJudiciais = [&] {
        const bool zerado = c.AnoCalendarioZerado() && c.AnosAnterioresZerado() &&
                            s.DepositoJudicialZerado() && s.ImpostoRetidoZerado() && s.RendimentoZerado() &&
                            s.DeducaoZerada();
        GravaSubJudice(item, zerado);
    };
    const bool mesmoItem =
        item.GetChave() == ultimo.GetChave() &&
        codigo.GetCodigo() == ultimo.GetCodigoRetencao().GetCodigo() &&
        item.GetBeneficiario().GetNiFormatado() == ultimo.GetBeneficiario().GetNiFormatado();
    // For the same item, code and beneficiary the stored child rows are still valid, so just the
    // modified parts are written.
    if (mesmoItem) {
        if (codigo.SubJudice && (c.GetModificado() || s.GetModificado()))
            regraJudiciais();
        if (codigo.PossuiIsentos && isentos.GetModificado())
            GravaIsentos(item, false);
        return;
    }
    // The new code or a CNPJ admits no judicial values, so those left from before the change are
    // cleared and their row is deleted.
    if (!codigo.SubJudice || cnpj) {
        c.LimpaValores();
        s.LimpaValores();
        c.SetModificado(true);
        s.SetModificado(true);
        GravaSubJudice(item, true);
    } else if (c.GetModificado() || s.GetModificado())
        regraJudiciais();
    if (codigo.PossuiIsentos) {
        if (isentos.GetModificado())
            GravaIsentos(item, false);
    } else {
        // The values are cleared in the item as well, so that it agrees with the database after
        // the deletion.
        isentos.LimpaValores();
        GravaIsentos(item, true);
    }
}

bool TColecaoZorvItem::MarcaFilhoNoCursor(const char* coluna, bool excluir) {
    // Without an editable row there is nothing to mark and nothing to conclude, so the caller goes
    // on with its own write.
    if (!Interativo() || m_somenteLeitura || !m_cursor || !m_cursor->active() || m_cursor->isEmpty())
        return true;
    const QString nome = QString::fromLatin1(coluna);
    if (m_cursor->fieldIndex(nome) < 0)
        return true;
    if (excluir) {
        // The row says there is no child, null counting as 0, so the caller can save itself the
        // procedure call.
        if (inteiro(*m_cursor, coluna) == 0)
            return false; // there is no row to delete
        m_cursor->setValue(nome, fb::Value(qint64(0)));
    } else
        m_cursor->setValue(nome, fb::Value(qint64(1)));
    // 1 is also set where the row had 2: the next load then reads the child table, not the joined
    // columns, which are not updated here.
    return true;
}

void TColecaoZorvItem::GravaSubJudice(TZorvItem& item, bool excluir) {
    // A batch sends no deletions of child rows; it would cost a procedure call for each item
    // without such values.
    if ((excluir && !Interativo()) || !m_zorv || m_soConsulta)
        return;
    Impl& d = *m_impl;
    fb::Query& p = d.procJudicial->query();
    p.param(d.judicial.acao).setInt(item.Acao);
    p.param(d.judicial.excluir).setInt(excluir ? 1 : 0);
    // False means there is no stored row to delete, and the method ends before filling the inputs.
    if (!MarcaFilhoNoCursor("TEM_SUBJUDICE", excluir))
        return;
    p.param(d.judicial.chave).setInt(item.GetChave().toLongLong());
    TCodigoRetencao& codigo = item.GetCodigoRetencao();
    const bool permitido = codigo.SubJudice && !ehCnpj(item);
    const bool decimo = codigo.GetDecimoTerceiro();
    TSubJudice& s = item.GetSubJudice();
    TCompensacao& c = item.GetCompensacao();
    // A value that may not be sent is zeroed in the item too, not just in the input, so memory and
    // database agree. The thirteenth month of the deposit, for example, goes to 92 + 12 = 104, as
    // zero when the code has no thirteenth salary.
    auto envia = [&](int posicao, TMonetario& v, int mes, bool enviar, bool regra13) {
        if (!enviar || (regra13 && mes == kMeses && !decimo))
            v.SetValor(0);
        p.param(posicao + mes - 1).setMoney(v.GetValor());
    };
    // Inputs keep what the previous item left in them, so each of the 130 positions is set on each
    // call, also when deleting.
    for (int mes = 1; mes <= kMeses; ++mes) {
        envia(JRendimento, s.GetRendimento(mes), mes, permitido, true);
        envia(JDeducao, s.GetDeducao(mes), mes, true, false);
        envia(JDeducaoPO, s.GetDeducaoPO(mes), mes, permitido && codigo.GetDeducaoPrevidenciaOficial(), true);
        envia(JDeducaoPP, s.GetDeducaoPP(mes), mes, permitido && codigo.GetDeducaoPrevidenciaPrivada(), true);
        envia(JDeducaoDP, s.GetDeducaoDP(mes), mes, permitido && codigo.GetDeducaoDependentes(), true);
        envia(JDeducaoPA, s.GetDeducaoPA(mes), mes, permitido && codigo.GetDeducaoPensaoAlimenticia(), true);
        envia(JRetido, s.GetImpostoRetido(mes), mes, permitido, true);
        envia(JDeposito, s.GetDepositoJudicial(mes), mes, permitido, true);
        envia(JAnoAtual, c.GetAnoCalendario(mes), mes, permitido, true);
        envia(JAnoAnterior, c.GetAnosAnteriores(mes), mes, permitido, true);
    }
    // The plain insert receives just the key here; the amounts are those already bound to the
    // procedure it was built from, so the inputs have to be filled before either path.
    if (TInsercaoFilho* f =
            d.itemDireto && !excluir && !Interativo()
                ? d.Filho(d.judicialDireto, *d.procJudicial, QStringLiteral("JUDICIAIS"), *m_unidade)
                : nullptr)
        ExecutaInsercao(*f, *m_unidade, item.GetChave().toLongLong());
    else
        ExecutaProcedure(*d.procJudicial);
}

void TColecaoZorvItem::GravaIsentos(TZorvItem& item, bool excluir) {
    if ((excluir && !Interativo()) || !m_zorv || m_soConsulta)
        return;
    Impl& d = *m_impl;
    fb::Query& p = d.procIsento->query();
    p.param(d.isento.acao).setInt(item.Acao);
    p.param(d.isento.excluir).setInt(excluir ? 1 : 0);
    // As for the judicial row: if the cursor shows no exempt row, there is nothing to delete.
    if (!MarcaFilhoNoCursor("TEM_ISENTO", excluir))
        return;
    p.param(d.isento.chave).setInt(item.GetChave().toLongLong());
    const TCodigoRetencao& codigo = item.GetCodigoRetencao();
    const bool cnpj = ehCnpj(item);
    TRendimentosIsentos& r = item.GetIsentos();
    // One permission per series, in the order of the series index. The second and the last also
    // require a beneficiary that is not a CNPJ.
    const std::array<bool, TRendimentosIsentos::QuantidadeSeries> permitidas{
        codigo.GetIsentoParcela65Anos(),    codigo.GetIsentoBolsaMedicoResidente() && !cnpj,
        codigo.GetIsentoDiariaAjudaCusto(), codigo.GetIsentoIndenizacaoRescisao(),
        codigo.GetIsentoAbonoPecuniario(),  codigo.GetIsentoVoluntarioCopa() && !cnpj};
    // Unlike the judicial amounts there is no rule for month 13: a series is allowed or zeroed as
    // a whole.
    auto envia = [&p](int posicao, TMonetario& v, bool enviar) {
        if (!enviar)
            v.SetValor(0);
        p.param(posicao).setMoney(v.GetValor());
    };
    for (int serie = 0; serie < TRendimentosIsentos::QuantidadeSeries; ++serie)
        for (int mes = 1; mes <= kMeses; ++mes)
            envia(1 + serie * kMeses + mes - 1, r.Valor(serie, mes), permitidas[std::size_t(serie)]);
    envia(kIsentoOutros, r.AnualOutros, codigo.GetIsentoOutros());
    // The description explains the "others" amount, so it is emptied together with it.
    if (!codigo.GetIsentoOutros())
        r.EspecificarOutros.SetTexto(QString());
    p.param(kIsentoDescricao).setString(r.EspecificarOutros.GetTexto());
    envia(kIsentoLucros, r.AnualLucrosDividendos, codigo.GetIsentoLucrosTitularSocio());
    envia(kIsentoTitular, r.AnualTitularSocio, codigo.GetIsentoLucrosTitularSocio());
    // Same choice as for the judicial row: the plain insert for an item just inserted in a batch,
    // the procedure in the other cases.
    if (TInsercaoFilho* f =
            d.itemDireto && !excluir && !Interativo()
                ? d.Filho(d.isentoDireto, *d.procIsento, QStringLiteral("ISENTOS"), *m_unidade)
                : nullptr)
        ExecutaInsercao(*f, *m_unidade, item.GetChave().toLongLong());
    else
        ExecutaProcedure(*d.procIsento);
}

void TColecaoZorvItem::Adiciona() {
    if (!m_cursor)
        return;
    // Leaves the cursor on an added row for AcompanhaGravacao to fill; the database is not
    // touched.
    m_cursor->appendRow();
    m_bof = m_eof = false;
}

void TColecaoZorvItem::Exclui(TZorvItem& item) {
    if (!m_zorv || m_soConsulta)
        return;
    Impl& d = *m_impl;
    // The listing is forward-only and cannot drop a row, so this is limited to buffered windows.
    if (m_cursor && m_cursor->active() && !m_cursor->isEmpty() &&
        m_cursor->mode() == fb::Query::Mode::Buffered)
        m_cursor->deleteRow();
    fb::Query& q = *m_consultaTrabalho;
    q.close();
    // The work query may have been given a buffer statement since the constructor, so its text is
    // compared before binding.
    if (q.sql() != kSqlExclui)
        q.setSql(kSqlExclui);
    q.param(QStringLiteral("FONTE_DK")).setInt(m_anexo->GetFonteDk().toLongLong());
    q.param(QStringLiteral("ZORV_ITEM_DK")).setInt(item.GetChave().toLongLong());
    q.param(QStringLiteral("E_IN_PF_PJ")).setString(digitoTipo(item.GetBeneficiario().GetTipo()));
    q.param(QStringLiteral("E_NR_PF_PJ")).setString(item.GetBeneficiario().GetNiBase());
    {
        BusyGuard ampulheta;
        // The count, the summary and the cursor are left as they are when the database refuses the
        // deletion.
        if (!ExecutaConsulta(q))
            return;
        SalvaRetendo();
    }
    // An unknown count is read after the commit and no longer includes the item; a known one is
    // lowered by 1.
    m_quantidade = m_quantidade == -1 ? Quantidade() : m_quantidade - 1;
    FechaJanelasDeBorda();
    // For the summary a deletion is a change from the item to nothing, so the cleared version
    // takes the place of the new one.
    d.LimpaVersao();
    // The totals may recompute the version's deduction.
    AplicaResumo(item, d.VersaoParaCarregar());
    m_zorv->GetResumos()->GravaResumo(*m_anexo->GetResumo());
    // If the window still has rows, the one the cursor stands on is loaded. If it was emptied,
    // Anterior searches back from the deleted key, which m_chaveAtual still holds.
    if (CursorVazio())
        Anterior(&item);
    else
        Atual(&item);
    // Still no row after that, so the deleted item is not left showing its data.
    if (CursorVazio())
        item.Limpa();
}

} // namespace zorv
