#include "persistence/exterior/TwkzPaisDAO.h"

#include <optional>

#include <QSet>

#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlPaises = QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES");
const QString kProcExisteCodigo = QStringLiteral("CONSULT_TPAI_POR_CD");

std::optional<QSet<qint32>>& cachePaises() {
    static std::optional<QSet<qint32>> paises;
    return paises;
}
} // namespace

std::vector<std::unique_ptr<TwkzPais>> TwkzPaisDAO::ListaPaises() {
    std::vector<std::unique_ptr<TwkzPais>> lista;
    auto consulta = AbreLista(kSqlPaises);
    while (!consulta->eof()) {
        auto pais = std::make_unique<TwkzPais>();
        pais->Codigo = qint32(consulta->field(QStringLiteral("TPAI_CD")).asInt());
        pais->Nome = consulta->field(QStringLiteral("TPAI_NOME")).asTrimmed();
        lista.push_back(std::move(pais));
        consulta->next();
    }
    Encerra(*consulta);
    return lista;
}

bool TwkzPaisDAO::ExisteCodigo(qint32 codigo) {
    auto proc = CriaProcedimento(kProcExisteCodigo);
    proc->param(QStringLiteral("TPAI_CD_I")).setInt(codigo);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Confirma(proc);
    return existe;
}

bool TwkzPaisDAO::CodigoValido(qint32 codigo) {
    if (!cachePaises()) {
        QSet<qint32> paises;
        LeDoModelo(kSqlPaises, [&paises](const fb::Query& q) {
            paises.insert(qint32(q.field(QStringLiteral("TPAI_CD")).asInt()));
        });
        cachePaises() = std::move(paises);
    }
    return cachePaises()->contains(codigo);
}

void TwkzPaisDAO::LimpaCache() {
    cachePaises().reset();
}

InstrucoesSql TwkzPaisDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzPaisDAO.ListaPaises"), D, kSqlPaises},
            {QStringLiteral("TwkzPaisDAO.CodigoValido"), D, kSqlPaises}};
}

ProcedimentosSql TwkzPaisDAO::Procedimentos() {
    return {{QStringLiteral("TwkzPaisDAO.ExisteCodigo"),
             InstrucaoSql::Banco::Declaracao,
             kProcExisteCodigo,
             {QStringLiteral("TPAI_CD_I")},
             {QStringLiteral("COUNT_O")}},
            {QStringLiteral("TwkzPaisDAO.ListaPaises"),
             InstrucaoSql::Banco::Declaracao,
             QStringLiteral("CONSULT_TODOS_PAISES"),
             {},
             {QStringLiteral("TPAI_CD"), QStringLiteral("TPAI_NOME")}}};
}

} // namespace zorv
