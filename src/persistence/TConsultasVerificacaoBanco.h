#pragma once

#include <functional>

#include "model/TConsultasVerificacao.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

/// The verification's reads of the open declaration's database: annexes,
/// RRA items, health plans and payments abroad through the sections' own
/// models and data-access objects, and the writer's check-only run
/// handed over by the program.
class TConsultasVerificacaoBanco : public TConsultasVerificacao {
public:
    /// The writer's check-only run over the stored declaration, as the
    /// program's writer gives it.
    using TRecusasGravacao = std::function<QStringList(TZorv&)>;

    explicit TConsultasVerificacaoBanco(TRecusasGravacao recusasGravacao);

    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();

    int QuantidadeAnexos(TZorv& zorv, qint16 tipo) override;
    std::unique_ptr<TFundos> Fundos(TZorv& zorv) override;
    int QuantidadeRra(TZorv& zorv, quint8 tipo) override;
    std::unique_ptr<TItensRra> ItensRra(TZorv& zorv, quint8 tipo, bool verificacaoAtiva) override;
    int QuantidadeOperadoras(TZorv& zorv) override;
    std::vector<TOperadora> Operadoras(TZorv& zorv) override;
    std::vector<TTitular> Titulares(TZorv& zorv, qint32 idOperadora) override;
    std::vector<TDependente> Dependentes(TZorv& zorv, qint32 idTitular) override;
    Msg ValidaRegistroAns(const QString& registro) override;
    Msg ValidaDataNascimento(const QString& data, const QString& ano, const QString& dataEvento,
                             bool comEvento) override;
    int QuantidadeRemessas(TZorv& zorv) override;
    std::vector<TRemessa> Remessas(TZorv& zorv) override;
    std::vector<TPagamento> Pagamentos(TZorv& zorv, qint32 idRemessa) override;
    QStringList RecusasGravacao(TZorv& zorv) override;

private:
    TRecusasGravacao m_recusasGravacao;
};

} // namespace zorv
