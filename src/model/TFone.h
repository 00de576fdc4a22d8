#pragma once

#include <QString>

#include "model/CodigoObjeto.h"
#include "model/TFoneDDD.h"
#include "model/TFoneNumero.h"
#include "model/TFoneRamal.h"

namespace zorv {

class TErros;

/// A phone or fax: area code, number and extension.
class TFone {
public:
    TFone() = default;
    TFone(const TFone&) = delete;
    TFone& operator=(const TFone&) = delete;

    /// Attaches the list to the phone and its three parts.
    void SetErros(TErros* erros);
    TErros* GetErros() const { return Erros; }
    /// Empties the three parts without notifying.
    void Limpa();
    /// Appends EFoneInvalido (severity 1, the stored text) when the area code
    /// or the number is refused.
    void ValidaDDDRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                  Obj objeto) const;
    void ValidaNumeroRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                     Obj objeto) const;

    TFoneDDD DDD;
    TFoneNumero Numero;
    TFoneRamal Ramal;

private:
    TErros* Erros = nullptr;
};

} // namespace zorv
