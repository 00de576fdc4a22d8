#pragma once

#include <array>
#include <map>
#include <vector>

#include <QDate>
#include <QString>

#include "persistence/TwkzDAO.h"

namespace zorv {

/// One RRA item as the complete declaration prints it.
struct TLinhaRraCompleta {
    /// The seven monthly series in print order.
    enum Serie : int {
        Rendimento = 0,
        Molestia,
        PrevidenciaOficial,
        PensaoAlimenticia,
        Retido,
        Custas,
        Meses
    };
    static constexpr int QuantidadeSeries = 7;

    int tipo = 0; // 1 paid by the declarant, 2 by the courts
    QString processo;
    QString nrAdvogado;
    QString nmAdvogado;
    QString nrBeneficiario; // the CPF base
    QString nmBeneficiario;
    QString natureza;
    /// Ten-thousandths, [series][month 0..11].
    std::array<std::array<qint64, 12>, QuantidadeSeries> valores{};
};

/// One payment of a beneficiary abroad, its codes with their descriptions
/// (empty when the lookup table lacks the code).
struct TPagamentoRemessaCompleta {
    QDate data; // invalid for none
    QString codigoRetencao, descricaoRetencao;
    QString tipoRendimento, descricaoTipo;
    QString formaTributacao, descricaoForma;
    qint64 valorPago = 0; // ten-thousandths
    qint64 irrf = 0;
};

/// What the complete declaration reads besides the collections and the
/// annex data-access objects: the RRA items with their lawyer and
/// beneficiary names, the payments of one beneficiary abroad and the
/// payer/beneficiary relation texts.
class TConsultasDeclaracaoCompleta : public TwkzDAO {
public:
    static InstrucoesSql Instrucoes();
    TConsultasDeclaracaoCompleta() = default;

    /// Every RRA item, by kind, process, lawyer, beneficiary and nature.
    std::vector<TLinhaRraCompleta> LinhasRra();
    /// The payments of the beneficiary abroad with that key, by date and amounts.
    std::vector<TPagamentoRemessaCompleta> PagamentosRemessa(qint32 idRemessa);
    /// The relation texts by their code read as a number.
    std::map<int, QString> RelacoesFonteBeneficiario();
};

} // namespace zorv
