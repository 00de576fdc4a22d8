#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// A taxpayer's name, stored trimmed and with single blanks. Kind 1 follows
/// the person-name rules, 0 and 2 the company-name rules, 3 and above none.
class TNomeContribuinte : public TDadoBasico {
public:
    TNomeContribuinte() = default;

    /// Sets Opcional, then checks and stores the normalised name; raises
    /// EContribuinteInvalido (82 or 83 listing the invalid characters, or the
    /// code of the check with the name) and keeps the value.
    void SetTexto(const QString& texto) override;
    /// Stores the normalised name whatever the check says; appends the error
    /// to the attached list.
    virtual void SetTextoRegistrandoErro(const QString& texto);
    QString GetTexto() const override;
    /// Empties and notifies.
    virtual void Limpa();
    void SetTipo(quint8 tipo) { Tipo = tipo; }
    quint8 GetTipo() const { return Tipo; }
    virtual void SetErros(TErros* erros);
    TErros* GetErros() const { return Erros; }
    /// Trims the name and returns " " followed by every character outside the
    /// set of this name's kind, each followed by a blank.
    QString CaracteresInvalidos(QString& nome) const;

    /// Checks and normalises a name; SemErro when valid, else the first rule it breaks.
    static Msg ValidaNome(QString& nome, quint8 tipo, bool permiteVazio);
    /// ValidaNome's answer, read in place in one pass, the name left as it is.
    static Msg CodigoNome(QStringView nome, quint8 tipo, bool permiteVazio);
    /// The number of characters that are not blanks.
    static int ContaCaracteres(const QString& texto);
    /// The characters a person's name may hold.
    static bool CaracterPessoa(QChar c);
    /// The characters a company's name may hold.
    static bool CaracterEmpresa(QChar c);

private:
    QString Texto;
    quint8 Tipo = 0;
    TErros* Erros = nullptr;
};

} // namespace zorv
