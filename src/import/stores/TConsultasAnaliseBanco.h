#pragma once

#include <memory>

#include <QString>

#include "import/validador/IConsultasAnalise.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

class TArquivoDados;
class TDataAccess;

/// The lookups of the analysis over the real databases: the catalogue's
/// retention codes, the tables and data-access objects of the annex sections
/// on the declaration's database (the template for a declaration not yet
/// stored), and the import's own lookups of an existing declaration.
class TConsultasAnaliseBanco : public IConsultasAnalise {
public:
    /// Over the declaration file of the data folder; an empty name opens the
    /// template as the shared declaration database (nothing is written).
    explicit TConsultasAnaliseBanco(const QString& nomeBanco);
    ~TConsultasAnaliseBanco() override;
    /// The catalogue statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    /// Makes these lookups the factory of the run state's lookups.
    static void Instala(TArquivoDados& estado);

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
    bool RraJaExiste(const TRraAnalise& rra) override;
    bool ExistemItensRra() override;
    qint64 IdOperadora(const QString& cnpjBase) override;
    qint64 IdTitular(qint64 idOperadora, const QString& cpfBase) override;
    qint64 IdRemessa(const QString& tipoPessoa, const QString& nif, int pais) override;

    TDataAccess& DataAccess() const { return *m_dados; }

private:
    std::unique_ptr<TDataAccess> m_dados;
};

} // namespace zorv
