#pragma once

#include <deque>

#include <QString>

#include "model/CodigoMensagem.h"

namespace zorv {

class TZorvItem;

/// The month consistency rules of an item: each entry point compares the
/// amounts of one month with each other and with the legal ceilings and
/// queues the messages that apply, first in, first out. The
/// month grids show them as warnings; the item checks record them.
class TZorvItemGridValida {
public:
    TZorvItemGridValida();

    /// Deductions, dependants, withheld tax, contribution and income ceiling.
    void ValidaMesRendimentos(TZorvItem& item, int mes);
    /// Deductions and withheld tax (the compensation grid).
    void ValidaMesCompensacao(TZorvItem& item, int mes);
    /// The judicial deductions, dependants, not-withheld and deposit, and
    /// suspended-total rules.
    void ValidaMesSubJudice(TZorvItem& item, int mes);
    /// The exempt-income limits. Neither prepares the rules nor empties the
    /// queue: messages still pending stay in front.
    void ValidaMesIsentos(TZorvItem& item, int mes);

    bool TemMensagem() const { return !m_mensagens.empty(); }
    /// Takes out the first pending message; Msg::SemErro when none is pending.
    Msg RetiraMensagem();

    /// Empties the queue and sets the rule flags from the item's code.
    void PreparaRegras();

protected:
    void RegraDeducoes(int mes);
    void RegraDependentes(int mes);
    void RegraImpostoRetido(int mes);
    void RegraDependentesSubJudice(int mes);
    void RegraDeducoesDeposito(int mes);
    void RegraNaoRetidoDeposito(int mes);
    void RegraContribuicao(int mes);
    void RegraTotalSubJudice(int mes);
    void RegraRendimentoMaximo(int mes);

private:
    void Adiciona(Msg mensagem);
    /// The dependants check of one amount in cents.
    void VerificaDependentes(qint64 valor, int mes);

    TZorvItem* m_item = nullptr;
    std::deque<Msg> m_mensagens;
    QString m_codigosRetido;
    QString m_codigosContribuicao;
    bool m_regraDeducoes = false;
    bool m_regraDependentes = false;
    bool m_regraImpostoRetido = false;
    bool m_regraDeducoesSubJudice = false;
    bool m_regraDependentesSubJudice = false;
    bool m_regraContribuicao = false;
    bool m_regraTotalSubJudice = false;
    bool m_regraRendimentoMaximo = false;
};

} // namespace zorv
