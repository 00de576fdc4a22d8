#include "persistence/exterior/TwkzTipoRendimentoDAO.h"

#include <optional>

#include <QSet>

#include "platform/fb/Query.h"

namespace zorv {

namespace {

const QString kSqlTipos = QStringLiteral("SELECT * FROM CONSULT_TODOS_TTIR");
const QString kSqlCodigos = QStringLiteral("SELECT * FROM TB_TIPO_RENDIMENTO");
const QString kProcExisteTipo = QStringLiteral("CONSULT_TTIR_POR_CD");

std::optional<QSet<qint32>>& cacheTipos() {
    static std::optional<QSet<qint32>> tipos;
    return tipos;
}
} // namespace

std::vector<std::unique_ptr<TwkzTipoRendimento>> TwkzTipoRendimentoDAO::ListaTipos() {
    std::vector<std::unique_ptr<TwkzTipoRendimento>> lista;
    auto consulta = AbreLista(kSqlTipos);
    while (!consulta->eof()) {
        auto tipo = std::make_unique<TwkzTipoRendimento>();
        tipo->Codigo = qint32(consulta->field(QStringLiteral("TTIR_CD_TIPO_RENDIMENTO")).asInt());
        tipo->Descricao = consulta->field(QStringLiteral("TTIR_DESCRICAO")).asTrimmed();
        tipo->CodigosNaoPermitidos = consulta->field(QStringLiteral("TTIR_TCRR_NAO_PERMITIDO")).asTrimmed();
        lista.push_back(std::move(tipo));
        consulta->next();
    }
    Encerra(*consulta);
    return lista;
}

bool TwkzTipoRendimentoDAO::ExisteCodigo(const QString& codigo) {
    auto proc = CriaProcedimento(kProcExisteTipo);
    proc->param(QStringLiteral("TTIR_CD_TIPO_RENDIMENTO_I")).setString(codigo);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Confirma(proc);
    return existe;
}

bool TwkzTipoRendimentoDAO::CodigoValido(const QString& codigo) {
    bool numero = false;
    const qint32 valor = codigo.trimmed().toInt(&numero);
    if (!numero)
        return false;
    if (!cacheTipos()) {
        QSet<qint32> tipos;
        LeDoModelo(kSqlCodigos, [&tipos](const fb::Query& q) {
            tipos.insert(qint32(q.field(QStringLiteral("TTIR_CD_TIPO_RENDIMENTO")).asInt()));
        });
        cacheTipos() = std::move(tipos);
    }
    return cacheTipos()->contains(valor);
}

void TwkzTipoRendimentoDAO::LimpaCache() {
    cacheTipos().reset();
}

InstrucoesSql TwkzTipoRendimentoDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzTipoRendimentoDAO.ListaTipos"), D, kSqlTipos},
            {QStringLiteral("TwkzTipoRendimentoDAO.CodigoValido"), D, kSqlCodigos}};
}

ProcedimentosSql TwkzTipoRendimentoDAO::Procedimentos() {
    return {{QStringLiteral("TwkzTipoRendimentoDAO.ExisteCodigo"),
             InstrucaoSql::Banco::Declaracao,
             kProcExisteTipo,
             {QStringLiteral("TTIR_CD_TIPO_RENDIMENTO_I")},
             {QStringLiteral("COUNT_O")}},
            {QStringLiteral("TwkzTipoRendimentoDAO.ListaTipos"),
             InstrucaoSql::Banco::Declaracao,
             QStringLiteral("CONSULT_TODOS_TTIR"),
             {},
             {QStringLiteral("TTIR_CD_TIPO_RENDIMENTO"), QStringLiteral("TTIR_DESCRICAO"),
              QStringLiteral("TTIR_TCRR_NAO_PERMITIDO")}}};
}

} // namespace zorv
