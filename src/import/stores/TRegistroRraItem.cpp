/*
 * Gathers an RRA item from several lines and writes it at the flush. An RRA line fills the process
 * fields, a BPFRRA line copies them into m_item with the beneficiary and marks it pending, and the
 * monthly lines then fill its table of seven series by twelve months. Grava settles once whether
 * the table held any item: an empty one leads to plain inserts with the written keys kept in
 * memory, any other to the procedure after a look-up. Both ways treat an item already stored as a
 * success, and a successful flush clears m_item.
 */
#include "import/stores/TRegistroRraItem.h"

#include <array>

#include <QStringList>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "import/stores/TInsercaoPlana.h"
#include "model/Util.h"
#include "persistence/TInsercaoDireta.h"
#include "model/CodecNi.h"
#include "platform/fb/DirectInput.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

// The order is a contract: serieDe returns places in this list, Item::valores is indexed by them,
// and sqlInsercao lays out its columns in the same order. A series moved here must move in serieDe
// too, or amounts land in another column.
const QStringList& series() {
    static const QStringList s{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_RETIDO"),
                               QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PA"),
                               QStringLiteral("VL_MOLESTIA"),   QStringLiteral("VL_CUSTAS"),
                               QStringLiteral("QTDE_MESES")};
    return s;
}

// The month counts from 0 to 11. The result names both the column and its parameter, so the
// look-up, the insert and the procedure share one spelling.
QString parametroMensal(const QString& serie, int mes) {
    return serie + u'_' + QLatin1StringView(kMesesColunas[size_t(mes)]);
}

// The series of a monthly line, its place in series(); -1 for any other line.
int serieDe(T tipo) {
    switch (tipo) {
    case T::RTRT:
        return 0;
    case T::RTIRF:
        return 1;
    case T::RTPO:
        return 2;
    case T::RTPA:
        return 3;
    case T::RIMOG:
        return 4;
    case T::DAJUD:
        return 5;
    case T::QTMESES:
        return 6;
    default:
        return -1;
    }
}

// An item stored with the same key and values, each compared in the form
// INCLUI_ATU_RRA_ITEM stores it. Built from fixed names only.
const QString& sqlJaGravado() {
    // Built at the first call and kept. The columns that may be NULL use IS NOT DISTINCT FROM,
    // because a plain = between two NULLs is not true and an item without, say, a lawyer would
    // never be found again.
    static const QString texto = [] {
        QString sql = QStringLiteral(
            "SELECT FIRST 1 RRA_ITEM_ID FROM RRA_ITEM WHERE IN_TIPO_RRA = :IN_TIPO_RRA "
            "AND IN_PF_PJ = COALESCE(NULLIF(TRIM(CAST(:IN_PF_PJ AS CHAR(1))), ''), '1') "
            "AND NR_PF_PJ = TRIM(CAST(:NR_PF_PJ AS VARCHAR(20))) "
            "AND NATUREZA IS NOT DISTINCT FROM NULLIF(TRIM(CAST(:NATUREZA AS VARCHAR(50))), '') "
            "AND RRA_PROCESSO IS NOT DISTINCT FROM NULLIF(TRIM(CAST(:RRA_PROCESSO AS VARCHAR(20))), '') "
            "AND IN_MOLESTIA = COALESCE(NULLIF(TRIM(CAST(:IN_MOLESTIA AS CHAR(1))), ''), 'N') "
            "AND DATA_LAUDO IS NOT DISTINCT FROM CAST(:DATA_LAUDO AS DATE) "
            "AND IN_PF_PJ_ADVOGADO IS NOT DISTINCT FROM CAST(:ADV_PF_PJ AS CHAR(1)) "
            "AND NR_ADVOGADO IS NOT DISTINCT FROM CAST(:ADV_NR AS VARCHAR(20))");
        for (const QString& serie : series())
            for (int m = 0; m < 12; ++m) {
                const QString nome = parametroMensal(serie, m);
                // One arg call fills both places of %1, the column and its parameter. A NULL
                // amount is compared as 0.
                sql += QStringLiteral(" AND %1 = COALESCE(CAST(:%1 AS NUMERIC(18,4)), 0)").arg(nome);
            }
        return sql;
    }();
    return texto;
}

// Parameters that go to the look-up just as the procedure holds them. The lawyer's two are left
// out because JaGravado normalises them first.
const QStringList& comparadosComoPassados() {
    static const QStringList c{QStringLiteral("IN_TIPO_RRA"),  QStringLiteral("IN_PF_PJ"),
                               QStringLiteral("NR_PF_PJ"),     QStringLiteral("NATUREZA"),
                               QStringLiteral("RRA_PROCESSO"), QStringLiteral("IN_MOLESTIA"),
                               QStringLiteral("DATA_LAUDO")};
    return c;
}

const QString kProcItem = QStringLiteral("INCLUI_ATU_RRA_ITEM");

// Whether the declaration holds any item.
const QString kSqlAlgumItem = QStringLiteral("SELECT FIRST 1 1 FROM RRA_ITEM");

// The row as INCLUI_ATU_RRA_ITEM leaves it after its insert and update: the
// key from the same sequence, the texts through inputs of the procedure's
// types with its trims and NULLs; the lawyer as the store works it out.
const QString& sqlInsercao() {
    // The named parameters must appear in the order of PosicaoItem, since GravaPlano fills them by
    // position. IN_PF_PJ is the literal '1' and the key comes from the sequence, so neither takes
    // a position.
    static const QString texto = [] {
        QString colunas =
            QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                           "IN_MOLESTIA, DATA_LAUDO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO");
        QString valores = QStringLiteral(
            "NEXT VALUE FOR GEN_RRA_ITEM, :IN_TIPO_RRA, '1', TRIM(CAST(:NR_PF_PJ AS VARCHAR(20))), "
            "NULLIF(TRIM(CAST(:NATUREZA AS VARCHAR(50))), ''), NULLIF(TRIM(CAST(:RRA_PROCESSO AS "
            "VARCHAR(20))), ''), "
            "COALESCE(NULLIF(TRIM(CAST(:IN_MOLESTIA AS CHAR(1))), ''), 'N'), :DATA_LAUDO, "
            ":IN_PF_PJ_ADVOGADO, "
            ":NR_ADVOGADO");
        for (const QString& serie : series())
            for (int m = 0; m < 12; ++m) {
                // Column and parameter are added in the same pass, which keeps the two lists in
                // step: 7 series of 12 months give 84 pairs.
                const QString nome = parametroMensal(serie, m);
                colunas += QStringLiteral(", ") + nome;
                valores += QStringLiteral(", :") + nome;
            }
        return QStringLiteral("INSERT INTO RRA_ITEM (%1) VALUES (%2)").arg(colunas, valores);
    }();
    return texto;
}
// Positions of the parameters in sqlInsercao, from 0. Valores is 8, the first of the 84 amounts;
// month m of series s sits at 8 + s * 12 + m.
enum PosicaoItem {
    TipoRra,
    NumeroItem,
    Natureza,
    Processo,
    Molestia,
    Laudo,
    TipoAdvogado,
    NumeroAdvogado,
    Valores
};

const QString kSqlBeneficiarioRra =
    QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO(:IN_PF_PJ, :NR_PF_PJ, :NM_NM_EMPR)");
enum PosicaoBeneficiario { TipoBeneficiario, NumeroBeneficiario, NomeBeneficiario };

} // namespace

TRegistroRraItem::TRegistroRraItem(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    // The procedure and its look-up serve only a declaration that held items:
    // prepared at the first item that goes through them.
    DeclaraProcedure(1, kProcItem);
    ReiniciaParametros();
}

TRegistroRraItem::~TRegistroRraItem() = default;

InstrucoesSql TRegistroRraItem::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TRegistroRraItem.JaGravado"), D, sqlJaGravado()},
            {QStringLiteral("TRegistroRraItem.AlgumItem"), D, kSqlAlgumItem},
            {QStringLiteral("TRegistroRraItem.Grava(item)"), D, sqlInsercao()},
            {QStringLiteral("TRegistroRraItem.Grava(nome)"), D, kSqlBeneficiarioRra}};
}

bool TRegistroRraItem::ArmazenaLinha(const TLinhaI& linha) {
    switch (linha.Tipo()) {
    case T::RRA:
        ArmazenaRra(linha);
        break;
    case T::BPFRRA:
        ArmazenaBeneficiario(linha);
        break;
    default:
        // Lines of types without a series also come here, and ArmazenaMensal leaves them aside.
        ArmazenaMensal(linha);
        break;
    }
    return false;
}

void TRegistroRraItem::ArmazenaRra(const TLinhaI& linha) {
    m_acao = 1;
    m_tipoRra = linha.Campo(1);
    m_processo = linha.Campo(2);
    const QString tipo = linha.Campo(3);
    const QString numero = linha.Campo(4);
    // Kept whole only to tell later whether there is a lawyer at all; the number that goes into
    // the item is the base worked out below.
    m_nrAdvogado = numero.trimmed();
    if (tipo == u"1" || tipo == u"2")
        m_tipoAdvogado = tipo;
    else if (numero.size() == 11)
        m_tipoAdvogado = QStringLiteral("1");
    else if (numero.size() == 14)
        m_tipoAdvogado = QStringLiteral("2");
    m_baseAdvogado = codecni::Base(numero, m_tipoAdvogado == u"1" ? 1 : 2);
    m_nomeAdvogado = linha.Campo(5).trimmed();
}

// The process data is copied, not referred to, so several beneficiaries can follow one RRA line
// and a later RRA line does not alter the item already pending.
void TRegistroRraItem::ArmazenaBeneficiario(const TLinhaI& linha) {
    Item& i = m_item;
    i.acao = m_acao;
    i.tipoRra = m_tipoRra;
    i.processo = m_processo;
    if (!m_nrAdvogado.isEmpty() && m_nrAdvogado != u"0") {
        i.tipoAdvogado = m_tipoAdvogado;
        i.nrAdvogado = m_baseAdvogado;
        i.nomeAdvogado = m_nomeAdvogado;
    } else {
        i.tipoAdvogado.reset();
        i.nrAdvogado.reset();
        i.nomeAdvogado.reset();
    }
    i.nrPfPj = codecni::BaseCpf(linha.Campo(1));
    i.nome = linha.Campo(2).trimmed();
    i.natureza = linha.Campo(3);
    const QString laudo = linha.Campo(4);
    if (!laudo.isEmpty())
        i.laudo = DataDoCampo(laudo);
    // A report date alone marks the illness. A RIMOG line coming afterwards can still turn "N"
    // into "S".
    i.molestia = laudo.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");

    TArquivoDados& estado = TArquivoDados::EmUso();
    // Counted as the line is taken, so an item that the flush finds already stored is counted as
    // well.
    if (m_tipoRra == u"1")
        ++estado.RraDeclarante;
    else
        ++estado.RraProcesso;
    m_pendente = true;
}

void TRegistroRraItem::ArmazenaMensal(const TLinhaI& linha) {
    const int serie = serieDe(linha.Tipo());
    if (serie < 0)
        return;
    // Amounts are cents; the number of months comes in tenths.
    const qint64 escala = linha.Tipo() == T::QTMESES ? 10 : 1;
    // Month m comes from field m + 1. The values replace those of the series, so a second line of
    // the same type does not add to the first.
    for (int m = 0; m < 12; ++m)
        m_item.valores[size_t(serie)][size_t(m)] = ValorDoCampo(linha.Vista(m + 1)) * escala;
    if (linha.Tipo() == T::RIMOG)
        m_item.molestia = QStringLiteral("S");
}

// Only the item is cleared. The fields taken from the RRA line stay, since the next beneficiary of
// the same process needs them.
void TRegistroRraItem::ReiniciaParametros() {
    TRegistroTransferObject::ReiniciaParametros();
    // As the procedure's inputs after their reset.
    m_item = Item();
}

// Reads its values back from the inputs of procedure 1, so GravaPeloProcedimento must have set
// them all before the call. The query is prepared at the first use and kept for later items.
bool TRegistroRraItem::JaGravado() {
    fb::StoredProc& p = *Procedure(1);
    if (!m_gravado) {
        auto gravado = TUnidadeTrabalho::ConsultaEm(&DataAccess().Unidade());
        gravado->setMode(fb::Query::Mode::Unidirectional);
        gravado->setSql(sqlJaGravado());
        gravado->prepare();
        m_gravado = std::move(gravado);
    }
    fb::Query& q = *m_gravado;
    q.close();
    for (const QString& nome : comparadosComoPassados())
        q.param(nome).setValue(p.param(nome).value());
    for (const QString& serie : series())
        for (int m = 0; m < 12; ++m) {
            const QString nome = parametroMensal(serie, m);
            q.param(nome).setValue(p.param(nome).value());
        }
    // The lawyer as the procedure keeps it: no number, or "0", is no lawyer;
    // a missing kind follows from the number's length.
    const fb::Param nr = p.param(QStringLiteral("NR_ADVOGADO"));
    const QString numero = nr.isNull() ? QString() : fb::toString(nr.value()).trimmed();
    if (numero.isEmpty() || numero == u"0") {
        // Both are cleared together, so the look-up matches a row whose lawyer columns are NULL
        // and no value of an earlier item remains in the reused query.
        q.param(QStringLiteral("ADV_NR")).clear();
        q.param(QStringLiteral("ADV_PF_PJ")).clear();
    } else {
        const fb::Param tipo = p.param(QStringLiteral("IN_PF_PJ_ADVOGADO"));
        // The number is a base without check digits: 9 digits give kind "1", 12 give "2". The same
        // rule stands in advogadoGravado, and the two must agree.
        QString t = tipo.isNull() ? QString() : fb::toString(tipo.value()).trimmed();
        if (t.isEmpty())
            t = numero.size() > 9 ? QStringLiteral("2") : QStringLiteral("1");
        q.param(QStringLiteral("ADV_NR")).setString(numero);
        q.param(QStringLiteral("ADV_PF_PJ")).setString(t);
    }
    if (!DataAccess().AbreConsulta(q))
        return false;
    const bool achou = !q.eof();
    q.close();
    return achou;
}

// The procedure's inputs from the pending item, then its look-up and call.
bool TRegistroRraItem::GravaPeloProcedimento() {
    const Item& i = m_item;
    fb::StoredProc& p = *Procedure(1);
    // An absent value becomes NULL, not an empty text, which also removes what the previous item
    // left in the input.
    const auto textoOuNulo = [&p](const QString& nome, const std::optional<QString>& valor) {
        if (valor)
            p.param(nome).setString(*valor);
        else
            p.param(nome).clear();
    };
    p.param(QStringLiteral("ACAO")).setInt(i.acao);
    p.param(QStringLiteral("IN_TIPO_RRA")).setString(i.tipoRra);
    p.param(QStringLiteral("RRA_PROCESSO")).setString(i.processo);
    textoOuNulo(QStringLiteral("IN_PF_PJ_ADVOGADO"), i.tipoAdvogado);
    textoOuNulo(QStringLiteral("NR_ADVOGADO"), i.nrAdvogado);
    textoOuNulo(QStringLiteral("NM_ADVOGADO"), i.nomeAdvogado);
    p.param(QStringLiteral("RRA_ITEM_ID")).clear();
    p.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
    p.param(QStringLiteral("NR_PF_PJ")).setString(i.nrPfPj);
    p.param(QStringLiteral("NM_NM_EMPR")).setString(i.nome);
    p.param(QStringLiteral("NATUREZA")).setString(i.natureza);
    p.param(QStringLiteral("DATA_LAUDO")).setDate(i.laudo);
    p.param(QStringLiteral("IN_MOLESTIA")).setString(i.molestia);
    for (int s = 0; s < int(series().size()); ++s)
        for (int m = 0; m < 12; ++m)
            p.param(parametroMensal(series().at(s), m)).setMoney(i.valores[size_t(s)][size_t(m)]);
    // Comes after the inputs are complete because it compares them. An item found counts as
    // written, so Grava goes on to clear it.
    if (JaGravado())
        return true;
    return TRegistroTransferObject::Grava();
}

namespace {

// The lawyer as the procedure keeps it: no number, or "0", is no lawyer; a
// missing kind follows from the number's length.
struct AdvogadoGravado {
    std::optional<QString> tipo, numero;
};

// Returns kind and number both set or both absent; GravaPlano relies on this when it tests only
// the number before reading the kind. A base of 9 digits without a kind gives "1", one of 12 gives
// "2".
AdvogadoGravado advogadoGravado(const std::optional<QString>& tipo, const std::optional<QString>& numero) {
    AdvogadoGravado a;
    if (!numero)
        return a;
    const QString nr = TInsercaoDireta::SemBrancos(*numero).toString();
    if (nr.isEmpty() || nr == u"0")
        return a;
    QString t = tipo ? TInsercaoDireta::SemBrancos(*tipo).toString() : QString();
    if (t.isEmpty())
        t = nr.size() > 9 ? QStringLiteral("2") : QStringLiteral("1");
    a.numero = nr;
    a.tipo = t;
    return a;
}

} // namespace

// Must tell items apart by the same columns as sqlJaGravado. Names are in neither, so an item that
// differs only in a name counts as already stored.
QString TRegistroRraItem::Chave() const {
    const Item& i = m_item;
    const AdvogadoGravado adv = advogadoGravado(i.tipoAdvogado, i.nrAdvogado);
    // An empty mark counts as "N", as the COALESCE in the insert stores it.
    const QString molestia = TInsercaoDireta::SemBrancos(i.molestia).toString();
    // Texts as stored (a NULL as empty: the trims turn an empty text into
    // NULL), compared as the engine does, trailing blanks aside.
    QStringList partes{TInsercaoDireta::SemBrancos(i.tipoRra).toString(),
                       TInsercaoDireta::SemBrancos(i.nrPfPj).toString(),
                       TInsercaoDireta::SemBrancos(i.natureza).toString(),
                       TInsercaoDireta::SemBrancos(i.processo).toString(),
                       molestia.isEmpty() ? QStringLiteral("N") : molestia,
                       i.laudo.isValid() ? QString::number(i.laudo.toJulianDay()) : QStringLiteral("~"),
                       adv.tipo.value_or(QStringLiteral("~")),
                       adv.numero.value_or(QStringLiteral("~"))};
    for (const auto& serie : i.valores)
        for (qint64 v : serie)
            partes << QString::number(v);
    // The separator keeps neighbouring parts distinct: without it the amounts 1 and 23 would give
    // the same text as 12 and 3.
    return partes.join(QChar(0x1f));
}

bool TRegistroRraItem::GravaPlano() {
    QString chave = Chave();
    if (m_gravados.contains(chave))
        return true;
    // Both statements are created together at the first item, so testing one is enough.
    if (!m_insercao) {
        TUnidadeTrabalho& t = DataAccess().Unidade();
        m_insercao = std::make_unique<TInsercaoPlana>(t, sqlInsercao(), kProcItem);
        m_beneficiario = std::make_unique<TInsercaoPlana>(t, kSqlBeneficiarioRra, kProcItem);
    }
    const Item& i = m_item;
    const AdvogadoGravado adv = advogadoGravado(i.tipoAdvogado, i.nrAdvogado);
    fb::DirectInput& c = m_insercao->Campos();
    c.setText(TipoRra, i.tipoRra);
    c.setText(NumeroItem, i.nrPfPj);
    c.setText(Natureza, i.natureza);
    c.setText(Processo, i.processo);
    c.setText(Molestia, i.molestia);
    c.setDate(Laudo, i.laudo);
    // Both inputs are set in either case, because the same statement serves item after item.
    if (adv.numero) {
        c.setText(TipoAdvogado, *adv.tipo);
        c.setText(NumeroAdvogado, *adv.numero);
    } else {
        c.setNull(TipoAdvogado);
        c.setNull(NumeroAdvogado);
    }
    // Each series fills twelve consecutive positions: series 0 takes 8 to 19, series 6 takes 80 to
    // 91.
    for (int s = 0; s < int(i.valores.size()); ++s)
        c.setMoneys(Valores + s * 12, i.valores[size_t(s)].data(), 12);
    if (!m_insercao->Executa())
        return false;
    fb::DirectInput& b = m_beneficiario->Campos();
    b.setText(TipoBeneficiario, u"1");
    b.setText(NumeroBeneficiario, TInsercaoDireta::SemBrancos(i.nrPfPj));
    b.setText(NomeBeneficiario, i.nome);
    if (!m_beneficiario->Executa())
        return false;
    // The lawyer goes through the same statement as the beneficiary, with its three inputs set
    // anew after the first execution.
    if (adv.numero) {
        b.setText(TipoBeneficiario, *adv.tipo);
        b.setText(NumeroBeneficiario, *adv.numero);
        b.setText(NomeBeneficiario, i.nomeAdvogado.value_or(QString()));
        if (!m_beneficiario->Executa())
            return false;
    }
    // Recorded only once the row and its names have gone through; a failed attempt must not make
    // the item pass for stored.
    m_gravados.insert(std::move(chave));
    return true;
}

// With nothing pending the flush succeeds without touching the database. When a write fails, the
// item and its pending mark stay as they were.
bool TRegistroRraItem::Grava() {
    if (!m_pendente)
        return true;
    // Asked only until it has an answer: after the run's first insert the table is no longer
    // empty, and asking again would switch to the procedure midway. If the query cannot be opened,
    // m_plano stays unset and the next flush asks again.
    if (!m_plano) {
        // Only this store writes items: a declaration that held none holds
        // only the run's own, all known here.
        if (!m_algum) {
            m_algum = TUnidadeTrabalho::ConsultaEm(&DataAccess().Unidade());
            m_algum->setMode(fb::Query::Mode::Unidirectional);
            m_algum->setSql(kSqlAlgumItem);
        }
        if (!DataAccess().AbreConsulta(*m_algum))
            return false;
        // No row at all means the declaration held no item, which selects the plain insert.
        m_plano = m_algum->eof();
        m_algum->close();
    }
    if (!(*m_plano ? GravaPlano() : GravaPeloProcedimento()))
        return false;
    ReiniciaParametros();
    m_pendente = false;
    return true;
}

} // namespace zorv
