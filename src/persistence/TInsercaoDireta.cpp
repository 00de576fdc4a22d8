#include "persistence/TInsercaoDireta.h"

#include <QStringList>

#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

// The columns of the procedure's insert branch besides the amounts, and how
// it computes each from its inputs (the casts are its inputs' types, so the
// texts convert as they did).
struct Coluna {
    const char* nome;
    const char* expressao;
};
constexpr Coluna kColunas[] = {
    {"E_FONTE_DK", ":E_FONTE_DK"},
    {"TRIB_TRIBU", ":TRIB_TRIBU"},
    {"E_IN_PF_PJ", ":E_IN_PF_PJ"},
    {"E_NR_PF_PJ", ":E_NR_PF_PJ"},
    {"E_PROCESSO", "COALESCE(TRIM(CAST(:E_PROCESSO AS VARCHAR(30))), '')"},
    {"E_VARA", "COALESCE(TRIM(CAST(:E_VARA AS VARCHAR(60))), '')"},
    {"E_MUNICIPIO", "COALESCE(TRIM(CAST(:E_MUNICIPIO AS VARCHAR(60))), '')"},
    {"IN_MOLESTIA", "COALESCE(CAST(:IN_MOLESTIA AS CHAR(1)), 'N')"},
    {"DATA_LAUDO", "NULLIF(CAST(:DATA_LAUDO AS DATE), DATE '1899-12-30')"},
    {"DEDUCAO_ESPECIALIZADA", "COALESCE(CAST(:DEDUCAO_ESPECIALIZADA AS CHAR(1)), 'T')"},
};
constexpr const char* kPessoa[] = {"E_IN_PF_PJ", "E_NR_PF_PJ", "NM_NM_EMPR"};

int posicao(const fb::Query& q, const QString& nome) {
    const int p = q.paramIndex(nome);
    if (p < 0)
        throw fb::FbError(QStringLiteral("Parâmetro %1 não encontrado").arg(nome), 0);
    return p;
}

} // namespace

TInsercaoDireta::TInsercaoDireta(fb::StoredProc& item) : m_item(item) {
    m_item.prepare();
    fb::Query& entradas = m_item.query();
    QStringList colunas{QStringLiteral("ZORV_ITEM_DK")};
    QStringList valores{QStringLiteral("NEXT VALUE FOR GEN_ZORV_ITENS")};
    for (const Coluna& c : kColunas) {
        colunas.append(QString::fromLatin1(c.nome));
        valores.append(QString::fromLatin1(c.expressao));
    }
    // The amounts are the procedure's inputs of the columns' own names.
    QStringList montantes;
    for (const QString& nome : entradas.paramNames())
        if (nome.startsWith(QLatin1String("VL_"))) {
            colunas.append(nome);
            valores.append(u':' + nome);
            montantes.append(nome);
        }
    m_insercao = std::make_unique<fb::Query>(entradas.transaction());
    m_insercao->setMode(fb::Query::Mode::Unidirectional);
    m_insercao->setSql(QStringLiteral("INSERT INTO ZORV_ITENS (") + colunas.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) +
                       QStringLiteral(") RETURNING ZORV_ITEM_DK"));
    m_insercao->prepare();
    for (const Coluna& c : kColunas) {
        const QString nome = QString::fromLatin1(c.nome);
        m_colunas.emplace_back(posicao(entradas, nome), posicao(*m_insercao, nome));
    }
    for (const QString& nome : montantes)
        m_valores.emplace_back(posicao(entradas, nome), posicao(*m_insercao, nome));

    m_beneficiario =
        std::make_unique<fb::StoredProc>(entradas.transaction(), QStringLiteral("GUARDA_BENEFICIARIO"));
    m_beneficiario->prepare();
    int i = 0;
    for (const char* nome : kPessoa)
        m_pessoa.emplace_back(posicao(entradas, QString::fromLatin1(nome)), i++);
}

TInsercaoDireta::~TInsercaoDireta() = default;

QString TInsercaoDireta::Nome() const {
    return m_item.name();
}

qint64 TInsercaoDireta::Insere() {
    fb::Query& entradas = m_item.query();
    // The procedure may have been moved to another transaction since.
    m_insercao->setTransaction(entradas.transaction());
    m_beneficiario->setTransaction(entradas.transaction());
    for (const auto& [de, para] : m_colunas)
        m_insercao->param(para).setValue(entradas.param(de).value());
    for (const auto& [de, para] : m_valores) {
        const fb::Param origem = entradas.param(de);
        if (origem.isNull())
            m_insercao->param(para).setMoney(0);
        else
            m_insercao->param(para).setValue(origem.value());
    }
    m_insercao->execute();
    const qint64 chave = m_insercao->field(0).asInt();
    for (const auto& [de, para] : m_pessoa)
        m_beneficiario->param(para).setValue(entradas.param(de).value());
    m_beneficiario->execute();
    return chave;
}

} // namespace zorv
