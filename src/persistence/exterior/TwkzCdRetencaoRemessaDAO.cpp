#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"

#include <optional>

#include <QHash>

#include "platform/fb/Query.h"

namespace zorv {

namespace {

struct LinhaCodigo {
    QString descricao;
    QString fundoClube;
    QString tipoBeneficiario;
    QString naturezas;
};

std::optional<QHash<QString, LinhaCodigo>>& cache() {
    static std::optional<QHash<QString, LinhaCodigo>> codigos;
    return codigos;
}

const QString kSelectCodigos = QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR ORDER BY TCRR_CD_RETENCAO");
const QString kSelectPorNatureza = QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR "
                                                  "WHERE TCRR_NATUREZAS_VALIDAS LIKE :PADRAO ESCAPE '\\' "
                                                  "ORDER BY TCRR_CD_RETENCAO");

LinhaCodigo leLinha(const fb::Query& q) {
    return LinhaCodigo{q.field(QStringLiteral("TCRR_DESCRICAO")).asTrimmed(),
                       q.field(QStringLiteral("TCRR_IN_FUNDO_CLUBE")).asTrimmed(),
                       q.field(QStringLiteral("TCRR_TP_BENEFICIARIO")).asTrimmed(),
                       q.field(QStringLiteral("TCRR_NATUREZAS_VALIDAS")).asTrimmed()};
}

void preenche(TCodigoRetencao& codigo, const LinhaCodigo& linha) {
    codigo.SetResumo(linha.descricao);
    codigo.NatDeclarante = linha.naturezas;
    codigo.SetPfPjAmbos(linha.tipoBeneficiario);
    codigo.SetAnexo(linha.fundoClube);
}

// LIKE wildcards and the escape itself match only themselves.
QString padraoContem(const QString& texto) {
    QString escapado;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escapado += u'\\';
        escapado += c;
    }
    return u'%' + escapado + u'%';
}

} // namespace

std::vector<std::unique_ptr<TCodigoRetencao>> TwkzCdRetencaoRemessaDAO::ListaCodigos() {
    return ListaPorNatureza(QString());
}

std::vector<std::unique_ptr<TCodigoRetencao>>
TwkzCdRetencaoRemessaDAO::ListaPorNatureza(const QString& natureza) {
    std::vector<std::unique_ptr<TCodigoRetencao>> lista;
    auto consulta = AbreLista(kSelectPorNatureza, [&natureza](fb::Query& q) {
        q.param(QStringLiteral("PADRAO")).setString(padraoContem(natureza));
    });
    while (!consulta->eof()) {
        auto codigo = std::make_unique<TCodigoRetencao>();
        codigo->SetCodigo(consulta->field(QStringLiteral("TCRR_CD_RETENCAO")).asTrimmed());
        preenche(*codigo, leLinha(*consulta));
        lista.push_back(std::move(codigo));
        consulta->next();
    }
    Encerra(*consulta);
    return lista;
}

void TwkzCdRetencaoRemessaDAO::CarregaCodigo(TCodigoRetencao& codigo) {
    if (!cache()) {
        QHash<QString, LinhaCodigo> codigos;
        LeDoModelo(kSelectCodigos, [&codigos](const fb::Query& q) {
            codigos.insert(q.field(QStringLiteral("TCRR_CD_RETENCAO")).asTrimmed(), leLinha(q));
        });
        cache() = std::move(codigos);
    }
    const auto achado = cache()->constFind(codigo.GetCodigo());
    if (achado == cache()->cend()) {
        codigo.Limpa();
        return;
    }
    preenche(codigo, *achado);
}

void TwkzCdRetencaoRemessaDAO::LimpaCache() {
    cache().reset();
}

InstrucoesSql TwkzCdRetencaoRemessaDAO::Instrucoes() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TwkzCdRetencaoRemessaDAO.ListaPorNatureza"), D, kSelectPorNatureza},
            {QStringLiteral("TwkzCdRetencaoRemessaDAO.CarregaCodigo"), D, kSelectCodigos}};
}

ProcedimentosSql TwkzCdRetencaoRemessaDAO::Procedimentos() {
    return {{QStringLiteral("TwkzCdRetencaoRemessaDAO.ListaPorNatureza"),
             InstrucaoSql::Banco::Declaracao,
             QStringLiteral("CONSULT_TODOS_TCRR"),
             {},
             {QStringLiteral("TCRR_CD_RETENCAO"), QStringLiteral("TCRR_DESCRICAO"),
              QStringLiteral("TCRR_NATUREZAS_VALIDAS"), QStringLiteral("TCRR_TP_BENEFICIARIO"),
              QStringLiteral("TCRR_IN_FUNDO_CLUBE")}}};
}

} // namespace zorv
