/*
 * Walks the beneficiaries of a declaration over several queries, with m_cursor pointing at the one
 * that holds the present row. In interactive use each buffered query holds a window of rows in
 * kind and number order; a step off its edge opens the neighbouring window from the key of
 * m_atual, the copy of the last row loaded. In read-only use one forward-only listing replaces the
 * windows. The Cursor methods move, then the Carrega methods load the row and set m_bof and m_eof.
 * The RRA methods walk a wider set with four queries of their own. SetSomenteLeitura, not the
 * constructor, creates the windows and gives m_consulta its statement.
 */
#include "persistence/TColecaoBeneficiario.h"

#include "model/CodecNi.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/fb/Query.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// The lowest key of the walk. Kind 1, a person (CPF), sorts before kind 2, a company (CNPJ); the
// number decides only within a kind.
const QString kPrimeiroTipo = QStringLiteral("1");
const QString kPrimeiroNumero = QStringLiteral("000000000");
// The highest key, from which the backward queries reach the last rows.
const QString kUltimoTipo = QStringLiteral("2");
const QString kUltimoNumero = QStringLiteral("999999999999");
// Rows asked of the key cursor through QUANTIDADE in interactive use; otherwise SetInterativo asks
// for 1.
constexpr int kJanelaInterativa = 100;

// The collection's statements, listed by Instrucoes().
const QString kRraProxima =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_RRA_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)");
// The ascending order is relied on: callers take last() as the row nearest before the key. With
// rows 3, 5 and 8 before the current 9, last() gives 8.
const QString kRraAnterior =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_RRA_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)\n"
                   "order by IN_PF_PJ, NR_PF_PJ");
const QString kSqlQuantidadeRra = QStringLiteral(
    "Select count (distinct nr_pf_pj) As Total from BUSCA_BENEFICIARIO_RRA_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)");
const QString kSqlListagem = QStringLiteral("Select * from BUSCA_BENEFICIARIOS");
const QString kSqlListagemNome = QStringLiteral("Select * from BUSCA_BENEFICIARIOS_NOME");
const QString kSqlJanelaInicio =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)");
// The window before the current key also serves the last window.
const QString kSqlJanelaAnterior =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)\n"
                   "order by IN_PF_PJ, NR_PF_PJ");
const QString kSqlJanelaProxima =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN )");
const QString kSqlCursor =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO(:IN_PF_PJ_IN, :NR_PF_PJ_IN, :QUANTIDADE)");
// The first or last number of the items and RRA rows: the union, then its order.
const QString kSqlExtremosNi =
    QStringLiteral(" SELECT \n   di.e_in_pf_pj as tipo, \n   di.e_nr_pf_pj as ni \n  FROM zorv_itens DI \n"
                   " UNION \n SELECT \n   rra.in_pf_pj as tipo, \n   rra.nr_pf_pj as ni \n"
                   "  FROM rra_item RRA \n");
// Must stay below kSqlExtremosNi, since constants of one source file are initialised in the order
// they are defined. Ordering is by column position, kind before number, so a person's 900000000
// comes ahead of a company's 100000000000.
const QString kSqlPrimeiroNi = kSqlExtremosNi + QStringLiteral("order by 1, 2 ");
const QString kSqlUltimoNi = kSqlExtremosNi + QStringLiteral("order by 1 desc, 2 desc ");
const QString kSqlExisteEmItensOuRra =
    QStringLiteral(" SELECT \n    di.e_in_pf_pj as tipo, \n    di.e_nr_pf_pj as ni \n   FROM zorv_itens DI \n"
                   "     where di.e_in_pf_pj = :TIPO_ITEM\n       and di.e_nr_pf_pj = :NI_ITEM\n"
                   "  UNION \n  SELECT \n    rra.in_pf_pj as tipo, \n    rra.nr_pf_pj as ni \n"
                   "   FROM rra_item RRA \n     where rra.in_pf_pj = :TIPO_RRA\n"
                   "       and rra.nr_pf_pj = :NI_RRA");

// Gives the caller ownership of a prepared query on the given unit. It is buffered because the
// windows are walked backwards, sent to their last row and searched with locate, which a
// forward-only query does not allow.
std::unique_ptr<fb::Query> novaConsulta(TUnidadeTrabalho* unidade, const QString& sql) {
    auto q = TUnidadeTrabalho::ConsultaEm(unidade);
    q->setMode(fb::Query::Mode::Buffered);
    q->setSql(sql);
    q->prepare();
    return q;
}

// Serves the windows, the key cursor and the RRA queries alike, because their statements share
// these two parameter names. A new statement used with AbreEm must keep them.
void defineChave(fb::Query& consulta, const QString& tipo, const QString& numero) {
    consulta.param(QStringLiteral("IN_PF_PJ_IN")).setString(tipo);
    consulta.param(QStringLiteral("NR_PF_PJ_IN")).setString(numero);
}

QString tipoDe(const TBeneficiarioZorv& beneficiario) {
    return QString::number(beneficiario.GetTipo());
}

} // namespace

// When either database fails to open, m_zorv goes back to null and the queries below are not
// created. The other methods read a null m_zorv as "no declaration" and return early.
TColecaoBeneficiario::TColecaoBeneficiario(TZorv& zorv) {
    m_zorv = &zorv;
    m_atual = std::make_unique<TBeneficiarioZorv>(&zorv);
    AbreBancoDeclaracao(zorv);
    if (FalhaDeclaracao() || FalhaCatalogo()) {
        m_zorv = nullptr;
        return;
    }
    m_consultaQuantidade->setSql(kSqlQuantidadeRra);
    m_consultaQuantidade->prepare();
    // Counting from the lowest key makes the total cover the whole RRA list instead of the part
    // after some beneficiary.
    defineChave(*m_consultaQuantidade, kPrimeiroTipo, kPrimeiroNumero);
    // Two queries for each direction: the A pair opens from a chosen key (first, last or located),
    // the B pair from the current beneficiary when a step needs more rows.
    m_rraProximaA = novaConsulta(m_unidade, kRraProxima);
    m_rraAnteriorA = novaConsulta(m_unidade, kRraAnterior);
    m_rraAnteriorB = novaConsulta(m_unidade, kRraAnterior);
    m_rraProximaB = novaConsulta(m_unidade, kRraProxima);
    m_cursor = m_consulta.get();
}

// The RRA queries are released here, before the destruction of members and bases that follows this
// body.
TColecaoBeneficiario::~TColecaoBeneficiario() {
    m_zorv = nullptr;
    m_rraProximaA.reset();
    m_rraAnteriorA.reset();
    m_rraAnteriorB.reset();
    m_rraProximaB.reset();
}

// Switches between the forward-only listing and the interactive windows. Either way the queries
// end up prepared but closed, so a move or search has to open them.
void TColecaoBeneficiario::SetSomenteLeitura(bool valor) {
    if (!m_zorv)
        return;
    SalvaRetendo();
    // The cursor must leave the windows before they are reset or replaced below, or it would point
    // at a destroyed query.
    m_cursor = m_consulta.get();
    m_consulta->close();
    if (valor) {
        for (auto& janela : m_consultasFilhas)
            janela.reset();
        m_consulta->setMode(fb::Query::Mode::Unidirectional);
        // Order 1 lists by the name procedure; any other order uses the plain listing.
        m_consulta->setSql(m_ordem == 1 ? kSqlListagemNome : kSqlListagem);
        m_consulta->prepare();
    } else {
        m_consultasFilhas[JanelaInicio] = novaConsulta(m_unidade, kSqlJanelaInicio);
        m_consultasFilhas[JanelaAnterior] = novaConsulta(m_unidade, kSqlJanelaAnterior);
        m_consultasFilhas[JanelaProxima] = novaConsulta(m_unidade, kSqlJanelaProxima);
        // The last window uses the backward statement too, opened from the highest key; it is a
        // separate query so that it can be recognised as the end of the list.
        m_consultasFilhas[JanelaFim] = novaConsulta(m_unidade, kSqlJanelaAnterior);
        m_consulta->setMode(fb::Query::Mode::Buffered);
        m_consulta->setSql(kSqlCursor);
        m_consulta->prepare();
        // Set after prepare(), on the statement just given; the listing statements have no such
        // parameter.
        m_consulta->param(QStringLiteral("QUANTIDADE")).setInt(kJanelaInterativa);
    }
    m_somenteLeitura = valor;
}

// The parameter is looked up first because m_consulta may still hold a statement without
// QUANTIDADE.
void TColecaoBeneficiario::SetInterativo(bool valor) {
    TColecao::SetInterativo(valor);
    if (!m_somenteLeitura && m_consulta->paramIndex(QStringLiteral("QUANTIDADE")) >= 0)
        m_consulta->param(QStringLiteral("QUANTIDADE")).setInt(valor ? kJanelaInterativa : 1);
}

// Reopens the query from its start with the parameters it holds; the direction is ignored. False
// means there is no usable declaration, no statement, or the open failed. An open that gives no
// rows is not told apart here, so callers test isEmpty.
bool TColecaoBeneficiario::AbreCursor(fb::Query& dataSet, int) {
    if (!m_zorv || FalhaDeclaracao() || dataSet.sql().isEmpty())
        return false;
    SalvaRetendo();
    BusyGuard ampulheta;
    dataSet.close();
    // A buffered query holds every row of its window once open.
    return AbreConsulta(dataSet);
}

// Closes the query before its key changes, then opens it through the checks of AbreCursor.
bool TColecaoBeneficiario::AbreEm(fb::Query& consulta, const QString& tipo, const QString& numero) {
    consulta.close();
    defineChave(consulta, tipo, numero);
    return AbreCursor(consulta, 1);
}

// Unlike AbreEm, opens without the checks of AbreCursor, its SalvaRetendo or a result; the caller
// learns the outcome from the query's state.
void TColecaoBeneficiario::AbreDiretoEm(fb::Query& consulta, const QString& tipo, const QString& numero) {
    consulta.close();
    defineChave(consulta, tipo, numero);
    consulta.open();
}

// A closed or empty query never becomes the cursor. A step beyond either end of the list therefore
// leaves m_cursor where it was, and the loaders find the bof or eof they report.
void TColecaoBeneficiario::TornaCursor(fb::Query& consulta, bool ultima) {
    if (!consulta.active() || consulta.isEmpty())
        return;
    if (ultima)
        consulta.last();
    else
        consulta.first();
    m_cursor = &consulta;
}

bool TColecaoBeneficiario::TemAtual() const {
    return !m_atual->GetNiFormatado().isEmpty();
}

QString TColecaoBeneficiario::TipoAtual() const {
    return tipoDe(*m_atual);
}

// The current base passed through Preenche with its kind; any kind other than 2 is treated as a
// person.
QString TColecaoBeneficiario::NumeroAtual() const {
    return codecni::Preenche(m_atual->GetNiBase(), m_atual->GetTipo() == 2 ? 2 : 1);
}

// ---- Navigation ------------------------------------------------------------------

void TColecaoBeneficiario::CursorPrimeiro() {
    if (!m_zorv)
        return;
    // A forward-only query cannot go back, so reaching its first row means running it again.
    if (m_somenteLeitura) {
        AbreCursor(*m_consulta, 1);
        return;
    }
    fb::Query& inicio = JanelaDe(JanelaInicio);
    if (!inicio.active())
        AbreEm(inicio, kPrimeiroTipo, kPrimeiroNumero);
    TornaCursor(inicio, false);
}

void TColecaoBeneficiario::CursorAnterior() {
    if (!m_zorv || m_somenteLeitura)
        return;
    // With no beneficiary loaded there is no key to go back from, so the walk starts at the end.
    if (!TemAtual()) {
        CursorUltimo();
        return;
    }
    fb::Query& anterior = JanelaDe(JanelaAnterior);
    if (m_cursor->active()) {
        m_cursor->prior();
        // Nothing precedes the first window, so its bof is the start of the list. Elsewhere bof
        // only ends the window: if it holds 101 to 200 and the current row is 101, JanelaAnterior
        // is opened from 101 and its last row, 100, becomes the cursor.
        if (!m_cursor->bof() || m_cursor == &JanelaDe(JanelaInicio))
            return;
    }
    if (AbreEm(anterior, TipoAtual(), m_atual->GetNiBase()))
        TornaCursor(anterior, true);
}

void TColecaoBeneficiario::CursorProximo() {
    if (!m_zorv)
        return;
    if (m_somenteLeitura) {
        if (m_consulta->active())
            m_consulta->next();
        return;
    }
    fb::Query& proxima = JanelaDe(JanelaProxima);
    if (m_cursor->active()) {
        m_cursor->next();
        // The mirror of CursorAnterior: eof ends the list only in the last window; in the others
        // the next window is opened from m_atual, still the last row loaded.
        if (!m_cursor->eof() || m_cursor == &JanelaDe(JanelaFim))
            return;
    }
    if (AbreEm(proxima, TipoAtual(), m_atual->GetNiBase()))
        TornaCursor(proxima, false);
}

void TColecaoBeneficiario::CursorUltimo() {
    if (!m_zorv)
        return;
    if (m_somenteLeitura) {
        // Forward only: the last row is where the walk ends.
        if (!m_consulta->active())
            AbreCursor(*m_consulta, 1);
        while (m_consulta->active() && !m_consulta->eof())
            m_consulta->next();
        return;
    }
    fb::Query& fim = JanelaDe(JanelaFim);
    if (!fim.active())
        AbreEm(fim, kUltimoTipo, kUltimoNumero);
    TornaCursor(fim, true);
}

void TColecaoBeneficiario::ReabreNoAtual() {
    // Does nothing while the cursor has rows; otherwise the key query is opened at the current
    // beneficiary and becomes the cursor.
    if (!m_zorv || m_somenteLeitura || (m_cursor->active() && !m_cursor->isEmpty()))
        return;
    if (AbreEm(*m_consulta, TipoAtual(), m_atual->GetNiBase()))
        TornaCursor(*m_consulta, false);
}

void TColecaoBeneficiario::CarregaCursor(TBeneficiarioZorv& beneficiario) {
    CarregaObjeto(&beneficiario, *m_cursor);
}

void TColecaoBeneficiario::CarregaNoInicio(TBeneficiarioZorv& beneficiario) {
    if (m_cursor->active() && !m_cursor->isEmpty())
        CarregaCursor(beneficiario);
    // An empty list is at its beginning and its end at once, so both flags are true there;
    // otherwise only m_bof is.
    m_bof = true;
    m_eof = Vazia();
}

void TColecaoBeneficiario::CarregaNoFim(TBeneficiarioZorv& beneficiario) {
    if (m_cursor->active() && !m_cursor->isEmpty())
        CarregaCursor(beneficiario);
    m_eof = true;
    m_bof = Vazia();
}

// Only ever raises m_bof; clearing it is left to the forward moves, which set it from Vazia().
void TColecaoBeneficiario::CarregaRecuando(TBeneficiarioZorv& beneficiario) {
    if (!m_cursor->active() || m_cursor->isEmpty()) {
        m_bof = true;
    } else {
        CarregaCursor(beneficiario);
        if (m_cursor->bof())
            m_bof = true;
    }
}

void TColecaoBeneficiario::Primeiro(TBeneficiarioZorv* objeto) {
    auto& beneficiario = *objeto;
    CursorPrimeiro();
    CarregaNoInicio(beneficiario);
}

void TColecaoBeneficiario::Anterior(TBeneficiarioZorv* objeto) {
    auto& beneficiario = *objeto;
    // A read-only listing cannot step back, so the beneficiary is left untouched.
    if (!m_somenteLeitura) {
        CursorAnterior();
        CarregaRecuando(beneficiario);
    }
    m_eof = Vazia();
}

void TColecaoBeneficiario::Proximo(TBeneficiarioZorv* objeto) {
    auto& beneficiario = *objeto;
    CursorProximo();
    // The cursor is empty when the exhausted window was the one just reopened, and stands at eof
    // when another window was; both cases end the list.
    if (!m_cursor->active() || m_cursor->isEmpty()) {
        m_eof = true;
    } else {
        CarregaCursor(beneficiario);
        m_eof = m_cursor->eof();
    }
    m_bof = Vazia();
}

void TColecaoBeneficiario::Ultimo(TBeneficiarioZorv* objeto) {
    auto& beneficiario = *objeto;
    CursorUltimo();
    CarregaNoFim(beneficiario);
}

void TColecaoBeneficiario::Atual(TBeneficiarioZorv* objeto) {
    auto& beneficiario = *objeto;
    if (!m_somenteLeitura)
        ReabreNoAtual();
    if (m_cursor->active() && !m_cursor->isEmpty())
        CarregaCursor(beneficiario);
}

void TColecaoBeneficiario::CarregaObjeto(TBeneficiarioZorv* objeto, fb::Query& dataSet) {
    auto& beneficiario = *objeto;
    // An empty list clears the object and returns before the copy below, so m_atual keeps its
    // previous key.
    if (Vazia()) {
        beneficiario.LimpaDados();
        return;
    }
    const bool cpf = dataSet.field(QStringLiteral("IN_PF_PJ")).asTrimmed() == kPrimeiroTipo;
    beneficiario.AtribuiBaseRegistrandoErro(
        codecni::Base(dataSet.field(QStringLiteral("NR_PF_PJ")).asTrimmed(), cpf ? 1 : 2));
    beneficiario.Nome.SetTextoRegistrandoErro(dataSet.field(QStringLiteral("NM_NM_EMPR")).asTrimmed());
    // Every window opened later starts from m_atual, so each row loaded must reach it, whichever
    // object the caller passed. The test avoids copying the object onto itself.
    if (&beneficiario != m_atual.get())
        beneficiario.CopiaPara(*m_atual);
}

void TColecaoBeneficiario::LimpaNome(TBeneficiarioZorv& beneficiario) {
    beneficiario.Nome.Limpa();
}

// ---- Finding a beneficiary ----------------------------------------------------------

bool TColecaoBeneficiario::Existe(TBeneficiarioZorv& beneficiario) {
    // Found means the key query gave a row. The query stays open at that key, which Localiza and
    // LocalizaNaLista rely on; read-only use answers false because m_consulta then holds the
    // listing.
    if (!m_zorv || m_somenteLeitura)
        return false;
    if (!AbreEm(*m_consulta, tipoDe(beneficiario), beneficiario.GetNiBase()))
        return false;
    return !m_consulta->isEmpty();
}

bool TColecaoBeneficiario::Localiza(TBeneficiarioZorv& beneficiario) {
    // When not found, the name is cleared while the number and the cursor pointer stay as they
    // were.
    if (!Existe(beneficiario)) {
        LimpaNome(beneficiario);
        return false;
    }
    m_consulta->first();
    CarregaObjeto(&beneficiario, *m_consulta);
    m_cursor = m_consulta.get();
    m_bof = m_eof = Vazia();
    return true;
}

// Finds the beneficiary while keeping the caller's place in the list where possible: the cursor
// moves within its own window and changes to the key query only as a last resort.
bool TColecaoBeneficiario::LocalizaNaLista(TBeneficiarioZorv& beneficiario) {
    if (!m_zorv || m_somenteLeitura)
        return false;
    if (!m_cursor->active()) {
        m_cursor->close();
        m_cursor->open();
    }
    const QString nome = beneficiario.Nome.GetTexto();
    const QString base = beneficiario.GetNiBase();
    if (Existe(beneficiario)) {
        const QString campos = QStringLiteral("IN_PF_PJ;NR_PF_PJ");
        const QVariantList chave{beneficiario.GetTipo() == 1 ? 1 : 2, base};
        const int opcoes = fb::Query::LocateCaseInsensitive;
        // Three tries: the window as it stands, the same window run again to pick up changed rows,
        // then the key query, which still holds the key set by Existe.
        if (!m_cursor->locate(campos, chave, opcoes)) {
            m_cursor->close();
            m_cursor->open();
            if (!m_cursor->locate(campos, chave, opcoes)) {
                AbreCursor(*m_consulta, 1);
                if (m_consulta->locate(campos, chave, opcoes))
                    m_cursor = m_consulta.get();
            }
        }
        CarregaCursor(beneficiario);
        m_bof = m_eof = false;
        return true;
    }
    // Not found: the name and number given are set again, where Localiza would clear the name.
    beneficiario.Nome.Limpa();
    beneficiario.Nome.SetTextoRegistrandoErro(nome);
    if (!base.isEmpty())
        beneficiario.AtribuiNi(codecni::ComDigitos(base));
    return false;
}

// ---- The wide list ------------------------------------------------------------------

void TColecaoBeneficiario::PrimeiroRRA(TBeneficiarioZorv& beneficiario) {
    // Runs the query again on each call, so the list starts from freshly read rows.
    if (!m_zorv)
        return;
    if (AbreEm(*m_rraProximaA, kPrimeiroTipo, kPrimeiroNumero))
        TornaCursor(*m_rraProximaA, false);
    CarregaNoInicio(beneficiario);
}

void TColecaoBeneficiario::ProximoRRA(TBeneficiarioZorv& beneficiario) {
    if (!m_zorv)
        return;
    bool abreProxima = true;
    if (m_cursor->active()) {
        m_cursor->next();
        // m_rraAnteriorA holds the last rows of the list, so its eof is final. At the eof of
        // another query, or with the cursor closed, the next rows are opened from the current key.
        abreProxima = m_cursor->eof() && m_cursor != m_rraAnteriorA.get();
    }
    if (abreProxima && AbreEm(*m_rraProximaB, TipoAtual(), m_atual->GetNiBase()))
        TornaCursor(*m_rraProximaB, false);
    if (!m_cursor->active() || m_cursor->isEmpty()) {
        m_eof = true;
    } else {
        CarregaCursor(beneficiario);
        if (m_cursor->eof())
            m_eof = true;
    }
    m_bof = Vazia();
}

void TColecaoBeneficiario::AnteriorRRA(TBeneficiarioZorv& beneficiario) {
    if (!m_zorv)
        return;
    if (!TemAtual()) {
        if (!m_rraAnteriorA->active())
            AbreDiretoEm(*m_rraAnteriorA, kUltimoTipo, kUltimoNumero);
        TornaCursor(*m_rraAnteriorA, true);
        return;
    }
    // Each step back runs the query again from the current key instead of walking a window; last()
    // is then the nearest earlier row.
    AbreDiretoEm(*m_rraAnteriorB, TipoAtual(), m_atual->GetNiBase());
    TornaCursor(*m_rraAnteriorB, true);
    CarregaRecuando(beneficiario);
    m_eof = Vazia();
}

void TColecaoBeneficiario::UltimoRRA(TBeneficiarioZorv& beneficiario) {
    if (!m_zorv)
        return;
    if (!m_rraAnteriorA->active())
        AbreEm(*m_rraAnteriorA, kUltimoTipo, kUltimoNumero);
    TornaCursor(*m_rraAnteriorA, true);
    CarregaNoFim(beneficiario);
}

void TColecaoBeneficiario::LocalizaRRA(TBeneficiarioZorv& beneficiario) {
    if (!m_zorv)
        return;
    QString numero = kPrimeiroNumero;
    if (!m_atual->GetNiBase().isEmpty()) {
        // Strictly after the number before it: the beneficiary comes first.
        const qint64 anterior = qMax<qint64>(0, m_atual->GetNiBase().toLongLong() - 1);
        // QString::number drops leading zeros, so the number goes through Preenche again: base
        // 012345678 gives 12345677, then the form for its kind. Base 000000000 would give -1 and
        // is held at 0.
        numero = codecni::Preenche(QString::number(anterior), m_atual->GetTipo() == 2 ? 2 : 1);
    }
    if (AbreEm(*m_rraProximaA, TipoAtual(), numero))
        TornaCursor(*m_rraProximaA, false);
    if (m_cursor->active() && !m_cursor->isEmpty())
        CarregaCursor(beneficiario);
}

// Reads just the first row of the union, in ascending or descending order. The number comes back
// empty when there is no declaration, the query fails or both tables have no rows.
void TColecaoBeneficiario::PrimeiroOuUltimoNi(bool ascendente, QString& ni) {
    ni.clear();
    if (!m_zorv || FalhaDeclaracao())
        return;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(ascendente ? kSqlPrimeiroNi : kSqlUltimoNi);
    if (!AbreConsulta(q))
        return;
    if (!q.isEmpty())
        ni = q.field(QStringLiteral("NI")).asTrimmed();
    q.close();
}

// Asks about m_atual, the last beneficiary loaded, so one must be loaded first. A query that does
// not run also answers false.
bool TColecaoBeneficiario::ExisteEmItensOuRRA() {
    if (!m_zorv || FalhaDeclaracao())
        return false;
    fb::Query q = TUnidadeTrabalho::ConsultaLocalEm(m_unidade);
    q.setMode(fb::Query::Mode::Unidirectional);
    q.setSql(kSqlExisteEmItensOuRra);
    q.prepare();
    // Each half of the union has its own parameter names, so the same kind and number are set
    // twice.
    q.param(QStringLiteral("TIPO_ITEM")).setString(TipoAtual());
    q.param(QStringLiteral("NI_ITEM")).setString(NumeroAtual());
    q.param(QStringLiteral("TIPO_RRA")).setString(TipoAtual());
    q.param(QStringLiteral("NI_RRA")).setString(NumeroAtual());
    if (!AbreConsulta(q))
        return false;
    const bool achou = !q.isEmpty();
    q.close();
    return achou;
}

// The 0 and 1 after SetSomenteLeitura are the listing's order, not the method's argument.
// JanelaAnterior also stands for JanelaFim, which runs the same text.
InstrucoesSql TColecaoBeneficiario::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoBeneficiario.");
    return {{c + QStringLiteral("RraProxima"), D, kRraProxima},
            {c + QStringLiteral("RraAnterior"), D, kRraAnterior},
            {c + QStringLiteral("QuantidadeRra"), D, kSqlQuantidadeRra},
            {c + QStringLiteral("SetSomenteLeitura(0)"), D, kSqlListagem},
            {c + QStringLiteral("SetSomenteLeitura(1)"), D, kSqlListagemNome},
            {c + QStringLiteral("JanelaInicio"), D, kSqlJanelaInicio},
            {c + QStringLiteral("JanelaAnterior"), D, kSqlJanelaAnterior},
            {c + QStringLiteral("JanelaProxima"), D, kSqlJanelaProxima},
            {c + QStringLiteral("Cursor"), D, kSqlCursor},
            {c + QStringLiteral("PrimeiroOuUltimoNi(asc)"), D, kSqlPrimeiroNi},
            {c + QStringLiteral("PrimeiroOuUltimoNi(desc)"), D, kSqlUltimoNi},
            {c + QStringLiteral("ExisteEmItensOuRRA"), D, kSqlExisteEmItensOuRra}};
}

// Run through the statements above; listed for the columns read by name.
ProcedimentosSql TColecaoBeneficiario::Procedimentos() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    const QString c = QStringLiteral("TColecaoBeneficiario.");
    const QStringList chave{QStringLiteral("IN_PF_PJ_IN"), QStringLiteral("NR_PF_PJ_IN")};
    // The three columns CarregaObjeto reads by name; a procedure feeding the cursor has to return
    // them all.
    const QStringList lido{QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"),
                           QStringLiteral("NM_NM_EMPR")};
    return {
        {c + QStringLiteral("SetSomenteLeitura(0)"), D, QStringLiteral("BUSCA_BENEFICIARIOS"), {}, lido},
        {c + QStringLiteral("SetSomenteLeitura(1)"), D, QStringLiteral("BUSCA_BENEFICIARIOS_NOME"), {}, lido},
        {c + QStringLiteral("Cursor"), D, QStringLiteral("BUSCA_BENEFICIARIO"),
         chave + QStringList{QStringLiteral("QUANTIDADE")}, lido},
        {c + QStringLiteral("JanelaProxima"), D, QStringLiteral("BUSCA_BENEFICIARIO_PROX"), chave, lido},
        {c + QStringLiteral("JanelaAnterior"), D, QStringLiteral("BUSCA_BENEFICIARIO_ANT"), chave, lido},
        {c + QStringLiteral("RraProxima"), D, QStringLiteral("BUSCA_BENEFICIARIO_RRA_PROX"), chave, lido},
        {c + QStringLiteral("RraAnterior"), D, QStringLiteral("BUSCA_BENEFICIARIO_RRA_ANT"), chave, lido}};
}

} // namespace zorv
