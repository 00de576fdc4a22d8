#include "persistence/exterior/TwkzFormaTributacaoDAO.h"

#include <optional>

#include <QHash>

#include "model/exterior/ValorDecimal.h"
#include "platform/fb/Query.h"

namespace zorv {

namespace {

struct Permissao {
    QString inZero;
    QString inNaoZero;
};

std::optional<QHash<qint32, Permissao>>& cacheFormas() {
    static std::optional<QHash<qint32, Permissao>> formas;
    return formas;
}

const QString kSelectFormas =
    QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY TFOT_CD_FORMA_TRIBUTACAO");

} // namespace

std::vector<std::unique_ptr<TwkzFormaTributacao>> TwkzFormaTributacaoDAO::ListaFormas() {
    std::vector<std::unique_ptr<TwkzFormaTributacao>> lista;
    auto consulta = AbreLista(kSelectFormas);
    while (!consulta->eof()) {
        auto forma = std::make_unique<TwkzFormaTributacao>();
        forma->Codigo = qint32(consulta->field(QStringLiteral("TFOT_CD_FORMA_TRIBUTACAO")).asInt());
        forma->InZero = consulta->field(QStringLiteral("TFOT_IN_ZERO")).asTrimmed();
        forma->Descricao = consulta->field(QStringLiteral("TFOT_DESCRICAO")).asTrimmed();
        forma->InNaoZero = consulta->field(QStringLiteral("TFOT_IN_NAO_ZERO")).asTrimmed();
        lista.push_back(std::move(forma));
        consulta->next();
    }
    Encerra(*consulta);
    return lista;
}

bool TwkzFormaTributacaoDAO::FormaPermitida(const QString& forma, const QString& irrf) {
    const QString codigoTexto = forma.trimmed();
    if (codigoTexto.isEmpty())
        return false;
    bool numero = false;
    const qint32 codigo = codigoTexto.toInt(&numero);
    if (!numero)
        return false;
    if (!cacheFormas()) {
        QHash<qint32, Permissao> formas;
        LeDoModelo(kSelectFormas, [&formas](const fb::Query& q) {
            formas.insert(qint32(q.field(QStringLiteral("TFOT_CD_FORMA_TRIBUTACAO")).asInt()),
                          Permissao{q.field(QStringLiteral("TFOT_IN_ZERO")).asTrimmed(),
                                    q.field(QStringLiteral("TFOT_IN_NAO_ZERO")).asTrimmed()});
        });
        cacheFormas() = std::move(formas);
    }
    const auto achado = cacheFormas()->constFind(codigo);
    if (achado == cacheFormas()->cend())
        return false;
    qint64 valor = 0;
    if (!LeValorDecimal(u'0' + irrf.trimmed(), valor))
        return false;
    if (valor > 0)
        return achado->inNaoZero == u"V";
    if (valor == 0)
        return achado->inZero == u"V";
    return false;
}

void TwkzFormaTributacaoDAO::LimpaCache() {
    cacheFormas().reset();
}

InstrucoesSql TwkzFormaTributacaoDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzFormaTributacaoDAO.ListaFormas"), D, kSelectFormas},
            {QStringLiteral("TwkzFormaTributacaoDAO.FormaPermitida"), D, kSelectFormas}};
}

ProcedimentosSql TwkzFormaTributacaoDAO::Procedimentos() {
    return {{QStringLiteral("TwkzFormaTributacaoDAO.ListaFormas"),
             InstrucaoSql::Banco::Declaracao,
             QStringLiteral("CONSULT_TODOS_TFOT"),
             {},
             {QStringLiteral("TFOT_CD_FORMA_TRIBUTACAO"), QStringLiteral("TFOT_IN_ZERO"),
              QStringLiteral("TFOT_DESCRICAO"), QStringLiteral("TFOT_IN_NAO_ZERO")}}};
}

} // namespace zorv
