#pragma once

// The table lookups of the analysis answered from a declaration database:
// the retention codes, countries, relations and payments-abroad tables it
// holds, read once. The file is analysed as an import into a new
// declaration, so the lookups into stored health plans, payments abroad and
// RRA items find nothing.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "import/validador/IConsultasAnalise.h"
#include "model/TCodigoRetencao.h"

namespace zorv::test {

class ConsultasSemente final : public IConsultasAnalise {
public:
    /// Reads the tables of the database file; raises fb::FbError when it
    /// cannot be read.
    explicit ConsultasSemente(const QString& banco);

    bool CarregaCodigoRetencao(const QString& codigo, const QString& anoCalendario, const QString& anexo,
                               quint8 natureza, TCodigoRetencao& destino) override;
    Msg ValidaCodigoRetencao(const TContextoCodigo& contexto) override;
    Msg ValidaAnoCodigo(const QString& codigo, const QString& anoCalendario) override;
    bool PaisValido(const QString& codigo) override;
    bool ExisteRelacaoFonteBeneficiario(const QString& codigo) override;
    QString ErroCodigoReceitaExterior(const QString& codigo, const QString& tipoBeneficiario) override;
    QString ErroTipoRendimento(const QString& codigo) override;
    QString ErroFormaTributacao(const QString& forma, const QString& irrf) override;
    Msg ValidaRegistroAns(const QString& registro) override;
    Msg ValidaNaturezaRra(const QString& natureza) override;
    bool RraJaExiste(const TRraAnalise&) override { return false; }
    bool ExistemItensRra() override { return false; }
    qint64 IdOperadora(const QString&) override { return 0; }
    qint64 IdTitular(qint64, const QString&) override { return 0; }
    qint64 IdRemessa(const QString&, const QString&, int) override { return 0; }

private:
    /// The CODRET row of the code in the year, that of the annex first.
    const TCodigoRetencao::Linha* Busca(const QString& codigo, const QString& ano,
                                        const QString& anexo) const;

    QList<TCodigoRetencao::Linha> m_codigos;
    QSet<int> m_paises;
    QSet<QString> m_relacoes;
    /// Kind of beneficiary ("F", "J" or "A") of each revenue code abroad.
    QHash<QString, QString> m_codigosExterior;
    QSet<int> m_tiposRendimento;
    /// Whether each taxation form admits a zero and a non-zero withheld tax.
    QHash<int, std::pair<bool, bool>> m_formas;
};

} // namespace zorv::test
