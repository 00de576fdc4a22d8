#pragma once

#include <QString>

#include "model/TMonetario.h"

namespace zorv {

class TCodigoRetencao;
class TZorvItem;

/// One month of one code on a company's statement. The code is the
/// statement's copy (not owned) and outlives the line.
class TRendimentoMensalPJ {
public:
    /// Copies the item's income and withheld tax of the month (1..12).
    TRendimentoMensalPJ(TZorvItem& item, TCodigoRetencao& codigo, int mes);
    TRendimentoMensalPJ(const TRendimentoMensalPJ&) = delete;
    TRendimentoMensalPJ& operator=(const TRendimentoMensalPJ&) = delete;

    /// Keeps the trimmed text when it differs (upper case compared) from the
    /// code's summary; otherwise no text of its own is kept. A change marks
    /// the line modified.
    void SetNatureza(const QString& texto);
    /// The line's own text, or the code's summary.
    QString GetNatureza() const;
    /// No text of its own.
    bool NaturezaPadrao() const { return m_natureza.isEmpty(); }
    QString GetCodigo() const;
    bool GetIn4() const;
    int GetMes() const { return m_mes; }

    TMonetario Rendimento;
    TMonetario ImpostoRetido;
    bool Modificado = false;

private:
    TCodigoRetencao* m_codigo;
    int m_mes;
    QString m_natureza;
};

} // namespace zorv
