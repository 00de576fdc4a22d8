#pragma once

#include <QString>

#include "model/CodigoObjeto.h"
#include "model/TNiContribuinte.h"
#include "model/TNomeContribuinte.h"

namespace zorv {

class TErros;

/// A taxpayer: the number and its name. The name follows the kind of the number.
class TContribuinte : public TNiContribuinte {
public:
    explicit TContribuinte(Criacao criacao);
    ~TContribuinte() override;

    /// The inherited setters; then the name takes the kind of the stored number.
    void AtribuiNi(const QString& texto) override;
    void AtribuiNiRegistrandoErro(const QString& texto) override;
    /// Sets the kind of the number and of the name.
    void SetTipo(quint8 tipo) override;
    /// Attaches the list to the number and to the name.
    void SetErros(TErros* erros) override;

    /// The number's check, then (when it passes) the name's, on a copy.
    virtual Msg ValidaContribuinte() const;
    /// The number's check alone.
    Msg ValidaNumero() const;
    /// Appends EContribuinteInvalido (severity 1) when the number is refused.
    void ValidaNumeroRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                     Obj objeto) const;
    /// Appends EContribuinteInvalido (severity 1, the name, a blank and the
    /// masked number as argument) when the name is refused.
    void ValidaNomeRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                   Obj objeto) const;
    /// Copies number and name through the destination's recording setters,
    /// clearing what is empty here.
    void CopiaPara(TContribuinte& destino) const;
    /// Clears number and name.
    virtual void LimpaDados();
    /// Number and name together.
    void SetModificado(bool valor) override;
    bool GetModificado() const override;

    TNomeContribuinte Nome;
    /// Set by owners for their own use; never read here.
    quint16 Marca = 0;
};

} // namespace zorv
