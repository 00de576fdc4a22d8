#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "reports/TGeradorRelatorio.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TExtratoDeclaracao.h"

namespace zorv {

class TBanda;

/// The delivery receipt of one declaration: the extract with the
/// responsible person on the first page, the receipt number and pending
/// issues on the next, then the fine notice and the intimation on pages of
/// their own when the receipt carries them. Pages of the notice and the
/// intimation have no footer; the other footers count only the receipt's
/// own pages.
class TRelatorioRecibo : public TGeradorRelatorio {
public:
    TRelatorioRecibo(const TExtratoDeclaracao& declaracao, const TDadosRecibo& recibo,
                     const TConfiguracaoPagina& pagina = {});

    TConfiguracaoPagina Configuracao() const override { return m_pagina; }
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    int Progresso() const override { return m_produzido ? 100 : 0; }

    /// Every page: a first preparation counts the receipt's own pages, the
    /// second lays them out with that count in the footers.
    std::vector<PaginaPtr> Paginas();
    int PaginasRecibo() const { return m_paginasRecibo; }

    /// The receipt number without its mask (twelve digits).
    QString ReciboSemMascara() const;
    QString NumeroNotificacao() const;
    QString NumeroIntimacao() const;
    /// The paragraphs of the notice's facts, by the notice type.
    QStringList Fatos() const;
    /// The lines of the pending-issues memo; empty when there are none.
    QStringList MemoPendencias() const;
    /// The lines of the intimation's facts memo.
    QStringList MemoIntimacao() const;
    /// The seventeen values of the payment form.
    QStringList ValoresPlov() const;
    /// Deadline shown on the notice; empty (hidden) for type 8.
    QString PrazoFinal() const;

    static QString NomeInstancia() { return QStringLiteral("FoRelatoRecibo"); }

private:
    void cabecalho(TBanda& b, qreal& y, bool continuacao) const;
    void extrato(TConstrutorRelatorio& c) const;
    void observacao(TConstrutorRelatorio& c) const;
    void notificacao(TConstrutorRelatorio& c) const;
    void intimacao(TConstrutorRelatorio& c) const;
    QString dataHora(const QString& meio) const;
    QString exercicioNotificacao() const;

    TExtratoDeclaracao m_decl;
    TDadosRecibo m_rec;
    TConfiguracaoPagina m_pagina;
    int m_paginasRecibo = 0;
    bool m_produzido = false;
};

/// The message of a declaration whose receipt file is missing.
QString TextoSemArquivoRecibo(const QString& arquivoRecibo);

/// Prints the receipts of the declaration files named (every item is
/// `nomeArquivo` when `arquivoUnico`): each declaration is checked, read and
/// printed on the current printer on its own, a failure shows its message
/// and the run goes on; "Fim da Impressão." ends a run that printed at least
/// one receipt. A call while a run is in progress does nothing.
void ImprimeRecibo(const QStringList& lista, bool arquivoUnico, const QString& nomeArquivo);

} // namespace zorv
