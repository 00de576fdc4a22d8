#pragma once

#include <memory>

#include <QString>
#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv::fb {
class Query;
} // namespace zorv::fb

namespace zorv {

class TUnidadeTrabalho;

/// One item row of the beneficiary list with its annual sums (amounts in
/// ten-thousandths; an item without suspended or exempt values has zeros).
struct TLinhaItemLista {
    int ordenacao = -1; // -1 own items, 0 fund or club, 1 to 3 court kinds
    QString codigo;
    qint64 itemDk = 0;
    QString tipoBeneficiario, numeroBeneficiario, nomeBeneficiario;
    QString tipoFundo, numeroFundo, nomeFundo;
    QString tipoAdvogado, niAdvogado, nomeAdvogado;
    QString tipoMolestia;
    qint64 rendimento = 0, po = 0, pp = 0, dp = 0, pa = 0, retido = 0, molestia = 0;
    qint64 anoAtual = 0, anoAnterior = 0;
    qint64 rendimentoEs = 0, poEs = 0, ppEs = 0, dpEs = 0, paEs = 0, retidoEs = 0, depositoEs = 0;
    qint64 rip65 = 0, copa = 0, bolsa = 0, dac = 0, pdv = 0, ap = 0, lucro = 0, titular = 0, outros = 0;
    QString descricao;
};

/// One RRA row: a beneficiary under one kind, process, lawyer and nature.
struct TLinhaRraLista {
    QString tipo, processo, tipoAdvogado, nrAdvogado, nomeAdvogado, natureza;
    QString tipoBeneficiario, nrBeneficiario, nomeBeneficiario;
    qint64 rendimento = 0, retido = 0, deducaoPo = 0, deducaoPa = 0, molestia = 0, custas = 0, meses = 0;
};

/// One beneficiary abroad with the totals of its payments.
struct TLinhaRemessaLista {
    QString nif, nome, pais, pfPj, ni;
    qint64 valor = 0, irrf = 0;
    bool valorNulo = true, irrfNulo = true;
};

/// What the beneficiary list reads, part after part.
class IFonteListaBeneficiarios {
public:
    virtual ~IFonteListaBeneficiarios() = default;
    virtual bool ProximoItem(TLinhaItemLista& linha) = 0;
    virtual bool ProximoRra(TLinhaRraLista& linha) = 0;
    virtual bool ProximaRemessa(TLinhaRemessaLista& linha) = 0;
};

/// The beneficiary list's reading of the open declaration database: three
/// forward cursors in one read-only unit of work, each item's suspended and
/// exempt values by its key.
class TLeituraListaBeneficiarios final : public IFonteListaBeneficiarios {
public:
    TLeituraListaBeneficiarios();
    ~TLeituraListaBeneficiarios() override;

    bool ProximoItem(TLinhaItemLista& linha) override;
    bool ProximoRra(TLinhaRraLista& linha) override;
    bool ProximaRemessa(TLinhaRemessaLista& linha) override;

    static InstrucoesSql Instrucoes();

private:
    std::unique_ptr<fb::Query>& abre(std::unique_ptr<fb::Query>& consulta, const QString& sql);

    std::unique_ptr<TUnidadeTrabalho> m_trabalho;
    std::unique_ptr<fb::Query> m_itens;
    std::unique_ptr<fb::Query> m_judiciais;
    std::unique_ptr<fb::Query> m_isentos;
    std::unique_ptr<fb::Query> m_rra;
    std::unique_ptr<fb::Query> m_remessas;
    bool m_itensFim = false, m_rraFim = false, m_remessasFim = false;
};

} // namespace zorv
