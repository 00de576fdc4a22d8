#pragma once

#include <QString>

#include "model/CodigoObjeto.h"
#include "model/TNi.h"

namespace zorv {

class TErros;

/// A taxpayer number whose kind (0 automatic by length, 1 CPF, 2 CNPJ,
/// 3 process number) is fixed at construction or chosen by the text.
class TNiContribuinte : public TNi {
public:
    /// The design's constructors.
    enum Criacao : quint8 {
        CreateAutomatico, ///< kind 0
        CreateCpf,        ///< kind 1
        CreateCnpj,       ///< kind 2, every text taken as a CNPJ
        CreateCnpjMatriz, ///< as CreateCnpj, and the branch must be 0001
    };

    explicit TNiContribuinte(Criacao criacao);

    /// Strips the mask and keeps 9, 12 or 20 characters for kinds 1, 2, 3.
    void ExtraiBase(QString& texto) const override;
    /// By the kind of the text; an unknown kind gives CpfCnpjInvalido, or
    /// NumeroInscricaoCpfCnpjObrigatorio for an empty text whatever Opcional says.
    Msg Valida(const QString& texto) const override;
    void AplicaMascara(QString& texto) const override;
    QString CalculaDigitos(const QString& base) const override;

    /// The kind that applies to the text. A kind-2 number given fewer than 12
    /// characters falls back to the automatic kind for good.
    virtual quint8 TipoDoTexto(const QString& texto) const;
    /// TipoDoTexto of the stored unmasked number.
    virtual quint8 GetTipo() const;
    virtual void SetTipo(quint8 tipo);

    /// The special-event checks of a declarant (errors appended as
    /// ETipoDataEventoInvalida). 30/12/1899, 30/12/99, an empty mask and an
    /// empty text mean no date.
    void ValidaEventoRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                     Obj objeto, const QString& dataEvento, qint16 tipoEvento,
                                     bool especial) const;

    /// The kind by length: 9 or 11 -> 1; 12 to 14 -> 2; 15 to 20 -> 3; else 0.
    static quint8 TipoNi(const QString& texto);
    /// The CPF or CNPJ mask by TipoNi; other texts unchanged.
    static void FormataNi(QString& texto);
    /// Kind 0 is replaced by TipoNi; an unknown kind gives CpfCnpjInvalido (also when empty).
    static Msg ValidaNi(const QString& texto, quint8 tipo, bool exigeMatriz, bool permiteVazio);
    /// CPF or CNPJ check digits by TipoNi of the base; "" otherwise.
    static QString CalculaDigitosNi(const QString& base);

    /// A CNPJ must be the head office (branch 0001).
    bool ExigeMatriz = false;
    /// Every text is a CNPJ unless the kind is 3.
    bool SomenteCnpj = false;

protected:
    /// The CPF mask for kind 1, the CNPJ mask for kind 2; other kinds stay as they are.
    static void FormataPorTipo(QString& texto, quint8 tipo);
    // Mutable: the kind's fallback happens while a text is only being classed.
    mutable quint8 Tipo = 0;
};

} // namespace zorv
