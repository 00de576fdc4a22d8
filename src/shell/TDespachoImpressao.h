#pragma once

#include "reports/CodigoRelatorio.h"

class QString;

namespace zorv {

class IFrDeclaracao;
class TColecaoZorv;
class TZorv;
struct TPontosEntrada;

/// What the dispatcher needs of the main form's rules.
class IPrincipalImpressao {
public:
    virtual ~IPrincipalImpressao() = default;
    virtual IFrDeclaracao& Editor() = 0;
    /// Leaves the field being edited.
    virtual void FocaPainel() = 0;
    /// The gatekeeper refused the last command.
    virtual bool ComandoRecusado() const = 0;
    virtual void SetComandoRecusado(bool valor) = 0;
    /// A command is running.
    virtual bool Ocupado() const = 0;
    virtual void SetOcupado(bool valor) = 0;
    virtual bool PodeAbrirForm(const QString& nome) = 0;
    virtual bool DeclaracaoAberta() const = 0;
    virtual TZorv& GetDeclaracao() = 0;
    virtual TColecaoZorv& GetColecaoZorv() = 0;
    virtual bool FecharDeclaracao() = 0;
};

/// The print menu's dispatcher: the report wizard for a print selection,
/// then the report its answer names, with the main form's busy flag held
/// throughout.
class TDespachoImpressao {
public:
    TDespachoImpressao(IPrincipalImpressao& principal, TPontosEntrada& entradas);

    void MiImprimirClick(int selecao);

    /// The report a print selection (1 to 10) leads to, by its preview code.
    static Rel RelatorioDaSelecao(int selecao);

private:
    IPrincipalImpressao& m_principal;
    TPontosEntrada& m_entradas;
};

} // namespace zorv
