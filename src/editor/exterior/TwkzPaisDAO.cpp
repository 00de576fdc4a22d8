/*
 * Lists the countries and checks country codes against the database. ListaPaises and ExisteCodigo
 * query it on each call, while CodigoValido reads the list once and then answers from a set shared
 * by the whole process. A later change to the countries reaches CodigoValido only after
 * LimpaCache.
 */
#include "editor/exterior/TwkzPaisDAO.h"

#include <optional>

#include <QSet>

#include "platform/fb/Query.h"

namespace zorv {

namespace {
// An empty optional means not read yet, which differs from a list read and found empty.
std::optional<QSet<qint32>>& cache() {
    static std::optional<QSet<qint32>> paises;
    return paises;
}
} // namespace

std::vector<std::unique_ptr<TwkzPais>> TwkzPaisDAO::ListaPaises() {
    std::vector<std::unique_ptr<TwkzPais>> lista;
    auto consulta = AbreLista(QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"));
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
    auto proc = CriaProcedimento(QStringLiteral("CONSULT_TPAI_POR_CD"));
    proc->param(QStringLiteral("TPAI_CD_I")).setInt(codigo);
    Executa(*proc);
    const bool existe = proc->output(QStringLiteral("COUNT_O")).asInt() > 0;
    Salva();
    return existe;
}

bool TwkzPaisDAO::CodigoValido(qint32 codigo) {
    if (!cache()) {
        QSet<qint32> paises;
        LeDoModelo(QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"), [&paises](const fb::Query& q) {
            paises.insert(qint32(q.field(QStringLiteral("TPAI_CD")).asInt()));
        });
        // Filled only after the read returns, so a read that throws leaves the next call to try
        // again.
        cache() = std::move(paises);
    }
    return cache()->contains(codigo);
}

void TwkzPaisDAO::LimpaCache() {
    cache().reset();
}

} // namespace zorv
