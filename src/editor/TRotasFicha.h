#pragma once

#include <QList>
#include <QString>

#include "editor/Secao.h"

namespace zorv {

/// Where a section code of the tree or of a pending issue leads: the page
/// made active and what is done there.
struct TRotaFicha {
    enum class Acao {
        Nenhuma,
        FocaNome,              // the declarant's name on the information page
        MostraSecaoDeclarante, // MostraSecao of the declarant's beneficiaries frame
        FocaBeneficiario,      // its CPF/CNPJ edit
        FocaFundo,             // the fund CNPJ edit of the funds frame
        MostraSecaoFundos,     // MostraSecao of the funds frame
        FocaBeneficiarioFundo, // CPF/CNPJ when a fund is shown, else the fund CNPJ
        FocaProcesso,          // the process-number edit of the courts frame
        MostraSecaoJustica,    // MostraSecao of the courts frame
        FocaBeneficiarioProcesso,
        RraDeclarante,     // MostraSecao(RraDeclarante) of the declarant frame, then the RRA page kind 1
        RraJustica,        // MostraSecao(RraJustica) of the declarant frame, then the RRA page kind 2
        RemessaTipo,       // the beneficiary-type field of the payments-abroad view
        RemessaNi,         // its NI field, then the controller's PosicionaFicha(BeneficiarioRemessa)
        RemessaPagamentos, // the controller's PosicionaFicha(PagamentosRemessa)
        Comprovante,       // the income-statement steps
        PlanoSaude,        // MostraAtual of the health-plan page
    };

    int codigo = 0;
    QString pagina; // objectName of the page; empty: the code leads nowhere
    Acao acao = Acao::Nenhuma;
};

/// The routing of section codes (`Secao`), as data: the tree's node codes
/// arrive here as numbers.
class TRotasFicha {
public:
    /// The route of a code; an empty page for a code that leads nowhere.
    static TRotaFicha Rota(int codigo);
    /// Every code that leads somewhere, in ascending order.
    static QList<int> Codigos();
};

} // namespace zorv
