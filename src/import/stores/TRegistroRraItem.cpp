#include "import/stores/TRegistroRraItem.h"

#include <array>

#include <QStringList>

#include "import/TArquivoDados.h"
#include "import/TLinhaI.h"
#include "import/stores/TDataAccess.h"
#include "model/CodecNi.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

using T = TTipoRegistro;

constexpr std::array<const char*, 12> kMeses = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

const QStringList& series() {
    static const QStringList s{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_RETIDO"),
                               QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PA"),
                               QStringLiteral("VL_MOLESTIA"),   QStringLiteral("VL_CUSTAS"),
                               QStringLiteral("QTDE_MESES")};
    return s;
}

QString parametroMensal(const QString& serie, int mes) {
    return serie + u'_' + QLatin1StringView(kMeses[size_t(mes)]);
}

// The series of a monthly line; empty for any other line.
QString serieDe(T tipo) {
    switch (tipo) {
    case T::RTRT:
        return QStringLiteral("VL_RENDIME");
    case T::RTIRF:
        return QStringLiteral("VL_RETIDO");
    case T::RTPO:
        return QStringLiteral("VL_DEDUCAO_PO");
    case T::RTPA:
        return QStringLiteral("VL_DEDUCAO_PA");
    case T::RIMOG:
        return QStringLiteral("VL_MOLESTIA");
    case T::DAJUD:
        return QStringLiteral("VL_CUSTAS");
    case T::QTMESES:
        return QStringLiteral("QTDE_MESES");
    default:
        return {};
    }
}

// An item stored with the same key and values, each compared in the form
// INCLUI_ATU_RRA_ITEM stores it. Built from fixed names only.
const QString& sqlJaGravado() {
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
                sql += QStringLiteral(" AND %1 = COALESCE(CAST(:%1 AS NUMERIC(18,4)), 0)").arg(nome);
            }
        return sql;
    }();
    return texto;
}

const QStringList& comparadosComoPassados() {
    static const QStringList c{QStringLiteral("IN_TIPO_RRA"),  QStringLiteral("IN_PF_PJ"),
                               QStringLiteral("NR_PF_PJ"),     QStringLiteral("NATUREZA"),
                               QStringLiteral("RRA_PROCESSO"), QStringLiteral("IN_MOLESTIA"),
                               QStringLiteral("DATA_LAUDO")};
    return c;
}

} // namespace

TRegistroRraItem::TRegistroRraItem(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {
    CriaProcedure(1, QStringLiteral("INCLUI_ATU_RRA_ITEM"));
    ReiniciaParametros();
    m_gravado = std::make_unique<fb::Query>(&dataAccess.Transacao());
    m_gravado->setMode(fb::Query::Mode::Unidirectional);
    m_gravado->setSql(sqlJaGravado());
    m_gravado->prepare();
}

TRegistroRraItem::~TRegistroRraItem() = default;

InstrucoesSql TRegistroRraItem::Instrucoes() {
    return {{QStringLiteral("TRegistroRraItem.JaGravado"), InstrucaoSql::Banco::Declaracao, sqlJaGravado()}};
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

void TRegistroRraItem::ArmazenaBeneficiario(const TLinhaI& linha) {
    fb::StoredProc& p = *Procedure(1);
    p.param(QStringLiteral("ACAO")).setInt(m_acao);
    p.param(QStringLiteral("IN_TIPO_RRA")).setString(m_tipoRra);
    p.param(QStringLiteral("RRA_PROCESSO")).setString(m_processo);
    if (!m_nrAdvogado.isEmpty() && m_nrAdvogado != u"0") {
        p.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(m_tipoAdvogado);
        p.param(QStringLiteral("NR_ADVOGADO")).setString(m_baseAdvogado);
        p.param(QStringLiteral("NM_ADVOGADO")).setString(m_nomeAdvogado);
    } else {
        p.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).clear();
        p.param(QStringLiteral("NR_ADVOGADO")).clear();
        p.param(QStringLiteral("NM_ADVOGADO")).clear();
    }
    p.param(QStringLiteral("RRA_ITEM_ID")).clear();
    p.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
    p.param(QStringLiteral("NR_PF_PJ")).setString(codecni::BaseCpf(linha.Campo(1)));
    p.param(QStringLiteral("NM_NM_EMPR")).setString(linha.Campo(2).trimmed());
    p.param(QStringLiteral("NATUREZA")).setString(linha.Campo(3));
    const QString laudo = linha.Campo(4);
    if (!laudo.isEmpty())
        p.param(QStringLiteral("DATA_LAUDO")).setDate(DataDoCampo(laudo));
    p.param(QStringLiteral("IN_MOLESTIA"))
        .setString(laudo.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));

    TArquivoDados& estado = TArquivoDados::Instancia();
    if (m_tipoRra == u"1")
        ++estado.RraDeclarante;
    else
        ++estado.RraProcesso;
    m_pendente = true;
}

void TRegistroRraItem::ArmazenaMensal(const TLinhaI& linha) {
    const QString serie = serieDe(linha.Tipo());
    if (serie.isEmpty())
        return;
    // Amounts are cents; the number of months comes in tenths.
    const qint64 escala = linha.Tipo() == T::QTMESES ? 10 : 1;
    fb::StoredProc& p = *Procedure(1);
    for (int m = 0; m < 12; ++m)
        p.param(parametroMensal(serie, m)).setMoney(ValorDoCampo(linha.Campo(m + 1)) * escala);
    if (linha.Tipo() == T::RIMOG)
        p.param(QStringLiteral("IN_MOLESTIA")).setString(QStringLiteral("S"));
}

bool TRegistroRraItem::JaGravado() {
    fb::StoredProc& p = *Procedure(1);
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
        q.param(QStringLiteral("ADV_NR")).clear();
        q.param(QStringLiteral("ADV_PF_PJ")).clear();
    } else {
        const fb::Param tipo = p.param(QStringLiteral("IN_PF_PJ_ADVOGADO"));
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

bool TRegistroRraItem::Grava() {
    if (!m_pendente)
        return true;
    if (JaGravado()) {
        ReiniciaParametros();
        m_pendente = false;
        return true;
    }
    if (!TRegistroTransferObject::Grava())
        return false;
    ReiniciaParametros();
    m_pendente = false;
    return true;
}

} // namespace zorv
