#pragma once

#include <vector>

#include <QImage>

#include "persistence/relatorios/TLeituraTotalMensalCodigo.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TBanda.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// What the first page's declarant block prints of the persons responsible.
struct TResponsaveisRelatorio {
    QString cpfRespCnpj; // masked; companies only
    QString cpf, nome, ddd, telefone, fax, ramal, email;

    /// Empty values when the person filling in has no CPF; the name and the
    /// e-mail word by word, capitalised.
    static TResponsaveisRelatorio De(TZorv& zorv);
};

/// The monthly totals by code: one block per code of each annex (the
/// declarant's, each fund's, each process's, the RRA's, the payments
/// abroad), with its months, total and 13th. Landscape A4.
class TGeradorTotalMensalCodigo : public TGeradorRelatorio {
public:
    TGeradorTotalMensalCodigo(TDeclaranteRelatorio declarante, TResponsaveisRelatorio responsaveis,
                              TDadosTotalMensal dados);

    bool Vazio() override { return m_dados.linhas.empty(); }
    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// The codes that print their 13th salary.
    static bool MostraDecimoTerceiro(const QString& codigo);
    static QString NomeInstancia() { return QStringLiteral("FoRelatoTotalMensalCodigo2010"); }

private:
    struct Grade; // the month columns of a block

    TBanda cabecalho(int secao, int numeroImpresso) const;
    TBanda codigo(const TLinhaTotalMensal& l) const;
    TBanda detalhe(const TLinhaTotalMensal& l) const;
    TBanda judicial(const TLinhaTotalMensal& l, const TJudicialMensal& j, bool compensacao) const;
    TBanda isentos(const TLinhaTotalMensal& l, const TIsentoMensal& i) const;
    TBanda rra(const TRraMensal& r) const;
    QString descricao(const TLinhaTotalMensal& l) const;

    TDeclaranteRelatorio m_declarante;
    TResponsaveisRelatorio m_responsaveis;
    TDadosTotalMensal m_dados;
    QImage m_logo;
    qreal m_largura = 0;
    std::size_t m_proxima = 0;
    int m_secao = -1; // index of the row whose annex heads the open pages
    bool m_algoImpresso = false;
};

/// The monthly totals by code of the declaration.
void ImprimeTotalMensalPorCodigo(TZorv& zorv, TColecaoZorv& colecao, bool visualizar);

} // namespace zorv
