#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "model/TLinhaVerificacao.h"
#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TVerificacaoPendencias;

/// The pending-issues report: one line per row of the verification's
/// result list, headings in bold, findings after "AVISO: " or "ERRO : ",
/// the totals of errors and warnings at the end. Printed even when empty.
class TGeradorRelPendencias : public TGeradorRelatorio {
public:
    TGeradorRelPendencias(std::vector<TLinhaVerificacao> linhas, int erros, int avisos);

    bool Vazio() override { return false; }
    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    void Conclui(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

    /// What a row prints: empty when it prints nothing.
    static QString TextoImpresso(const TLinhaVerificacao& linha);
    /// "Declarante: " and the masked NI of a declaration heading's text.
    static QString RotuloDeclarante(const QString& textoCabecalho);
    /// The name of the report's single instance.
    static QString NomeInstancia() { return QStringLiteral("FoRelPendencias"); }

private:
    std::vector<TLinhaVerificacao> m_linhas;
    int m_erros;
    int m_avisos;
    std::size_t m_proxima = 0;
    QString m_declarante;
    qreal m_largura = 0;
    QImage m_ok;
    QImage m_logo;
};

/// Previews (visualizar) or prints the verification's result list; a call
/// while the report is open does nothing.
void ExibeRelPendencias(bool visualizar, const TVerificacaoPendencias& verificacao);

/// The "Relatório" button: message 104 and nothing printed without a
/// printer; message 306 and then the report when the printer is not
/// available. Both are shown directly: the message gate is silent while the
/// pending-issues window exists.
void ImprimeRelPendencias(bool visualizar, const TVerificacaoPendencias& verificacao);

} // namespace zorv
