#pragma once

#include <QString>

namespace zorv {

/// The sink of the pending-issue checks: the verification frame, which
/// lists the findings of a run under its headings and counts them. The run's
/// error list is the frame's; the checks fill it and ask the frame to move
/// its entries into rows.
class IVerificacao {
public:
    virtual ~IVerificacao() = default;

    /// Moves the entries of the run's error list into rows (a warning only
    /// while warnings are shown); true when it wrote the warnings-limit row.
    /// The list itself is left to the caller to empty.
    virtual bool DescarregaErros() = 0;
    /// A row carrying its own two-character kind; an empty text writes nothing.
    virtual void EscreveLinha(const QString& texto) = 0;
    /// The row of a fund or club: masked CNPJ and name.
    virtual void EscreveFundo(const QString& ni, const QString& nome) = 0;
    /// The row of a judicial process: its number and its court.
    virtual void EscreveProcesso(const QString& texto1, const QString& texto2) = 0;
    /// The heading of one declaration: masked NI, name, calendar year.
    virtual void EscreveDeclaracao(const QString& ni, const QString& nome, const QString& ano) = 0;
    /// The payments-abroad section heading.
    virtual void EscreveRemessas() = 0;
    /// A beneficiary sub-heading.
    virtual void EscreveBeneficiario(const QString& nome) = 0;
    /// A health-plan operator with issues: its masked CNPJ.
    virtual void EscreveOperadora(const QString& cnpj) = 0;
    /// An RRA item with issues: masked NI, " - ", name.
    virtual void EscreveBeneficiarioRra(const QString& texto) = 0;
    /// The RRA section heading of one origin.
    virtual void EscreveRra(const QString& origem) = 0;
    /// Shows the number of records verified so far.
    virtual void AtualizaVerificados(int numero) = 0;
    /// A stop was asked for; the checks end after the current record.
    virtual bool Interrompida() const = 0;
    /// The warnings box (CkbAvisos) is ticked: warnings are listed.
    virtual bool CkbAvisosMarcado() const = 0;
};

} // namespace zorv
