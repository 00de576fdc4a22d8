#pragma once

#include <vector>

#include <QImage>

#include "persistence/relatorios/TLeituraResumoDeclaracao.h"
#include "reports/DeclaranteRelatorio.h"
#include "reports/TBanda.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The declaration summary: the declarant, the quantities, the codes, the
/// declarant's own totals, then the funds, the courts, the RRA, the payments
/// abroad and the health plans. Portrait A4; printed even when empty.
class TGeradorResumoDeclaracao : public TGeradorRelatorio {
public:
    TGeradorResumoDeclaracao(TDeclaranteRelatorio declarante, TDadosResumoDeclaracao dados);

    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// The codes memo's text: every code followed by one blank.
    static QString TextoCodigos(const QStringList& codigos);
    static QString NomeInstancia() { return QStringLiteral("FoRelatoResumo"); }

private:
    /// The records of the report in order, each its bands.
    std::vector<std::vector<TBanda>> registros() const;
    TBanda bandaDeclarante() const;
    TBanda bandaQuantidades() const;
    TBanda bandaCodigos() const;
    TBanda bandaValores() const;
    TBanda bandaFundos() const;
    TBanda bandaProcesso(const TDadosResumoDeclaracao::Processo& p) const;
    std::vector<TBanda> registroRra(const TDadosResumoDeclaracao::Rra& rra) const;
    std::vector<TBanda> registroRemessa(const TDadosResumoDeclaracao::Remessa& rem, bool cabecalho) const;
    std::vector<TBanda> registroPlanosSaude() const;

    TDeclaranteRelatorio m_declarante;
    TDadosResumoDeclaracao m_dados;
    QImage m_logo;
    qreal m_largura = 0;
    std::vector<std::vector<TBanda>> m_registros;
    std::size_t m_proximo = 0;
    bool m_montado = false;
};

/// The summary of the declaration, always previewed by the print menu.
void ImprimeResumoDeclaracao(TZorv& zorv, TColecaoZorv& colecao, bool visualizar);

} // namespace zorv
