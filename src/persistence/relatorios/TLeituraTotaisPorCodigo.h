#pragma once

#include <array>
#include <memory>
#include <set>

#include <QString>
#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv::fb {
class Query;
} // namespace zorv::fb

namespace zorv {

class TUnidadeTrabalho;

/// The 25 amounts of the totals by code, in the report's order.
enum ValorTotais {
    vtTributaveis,
    vtPO,
    vtPP,
    vtDP,
    vtPA,
    vtRetido,
    vtMolestia, // 1-7
    vtAnoAtual,
    vtAnoAnterior, // 8-9
    vtRendimentoEs,
    vtPOEs,
    vtPPEs,
    vtDPEs,
    vtPAEs,
    vtRetidoEs,
    vtDepositoEs, // 10-16
    vtAposentado,
    vtAjudaCusto,
    vtPDV,
    vtAbono,
    vtLucros,
    vtTitular,
    vtOutros,
    vtBolsa,
    vtCopa, // 17-25
    vtQuantidade
};
using ValoresTotais = std::array<qint64, vtQuantidade>;

/// One item of the walk: its annex and, for each of the 25 amounts, the
/// January-to-December total and the 13th (ten-thousandths; the annual
/// amounts without months have their whole value in the first).
struct TItemTotais {
    int fonte = 1;     // 1 the declarant's own annex
    int tipoAnexo = 0; // 0 fund or club, 1 process
    QString numeroAnexo, nomeAnexo, tipoAdvogado, nrAdvogado, nomeAdvogado;
    QString codigo, descricao, pfPjAmbos;
    QString tipoBeneficiario, nrBeneficiario, nomeBeneficiario;
    ValoresTotais ano{}, decimoTerceiro{};
    QString descricaoOutros;
    bool temItem = true; // false: an annex without items, given alone
};

/// One RRA row: analytic (one beneficiary) or synthetic (`quantidade` items).
struct TRraTotais {
    QString tipo, processo, nrAdvogado, nomeAdvogado, natureza, nrBeneficiario, nomeBeneficiario;
    qint64 quantidade = 1;
    qint64 rendimento = 0, molestia = 0, deducaoPo = 0, deducaoPa = 0, retido = 0, custas = 0, meses = 0;
};

/// One code of the payments abroad with its sums.
struct TCodigoExterior {
    QString codigo, descricao;
    qint64 quantidade = 0, rendimento = 0, retido = 0;
};

/// One payment abroad of a code.
struct TPagamentoExterior {
    QString nome;
    qint64 rendimento = 0, retido = 0;
};

/// What the totals by code read, in the report's order.
class IFonteTotaisPorCodigo {
public:
    virtual ~IFonteTotaisPorCodigo() = default;
    virtual bool Vazia() = 0;
    virtual bool ProximoItem(TItemTotais& item) = 0;
    virtual bool ProximoRra(TRraTotais& rra) = 0;
    virtual bool ProximoCodigoExterior(TCodigoExterior& codigo) = 0;
    /// The payments of the last code given.
    virtual bool ProximoPagamento(TPagamentoExterior& pagamento) = 0;
    /// Codes of the payments abroad's table.
    virtual std::set<QString> CodigosExterior() = 0;
};

/// The totals by code's reading of the open declaration database: the
/// declarant's items, then each annex's, in key order (by code), an annex
/// without items as one row without an item; the RRA rows; the codes and
/// payments abroad.
class TLeituraTotaisPorCodigo final : public IFonteTotaisPorCodigo {
public:
    TLeituraTotaisPorCodigo(const QString& anoCalendario, bool analitico);
    ~TLeituraTotaisPorCodigo() override;

    bool Vazia() override;
    bool ProximoItem(TItemTotais& item) override;
    bool ProximoRra(TRraTotais& rra) override;
    bool ProximoCodigoExterior(TCodigoExterior& codigo) override;
    bool ProximoPagamento(TPagamentoExterior& pagamento) override;
    std::set<QString> CodigosExterior() override;

    static InstrucoesSql Instrucoes();

private:
    QString m_ano;
    bool m_analitico;
    std::unique_ptr<TUnidadeTrabalho> m_trabalho;
    std::unique_ptr<fb::Query> m_itens, m_rra, m_codigos, m_pagamentos;
    bool m_itensIni = false, m_rraIni = false, m_codigosIni = false, m_pagamentosIni = false;
};

} // namespace zorv
