#pragma once

#include <QString>

namespace zorv {

/// What the file readers need from the run state of an analysis or import:
/// the progress gauge, the line count, and the marks the analysis left for
/// the import.
class IEstadoLeitura {
public:
    virtual ~IEstadoLeitura() = default;

    /// A file of `tamanho` bytes was opened (-1 when its size is unknown).
    virtual void IniciaGauge(qint64 tamanho) = 0;
    /// One more line was read; `bytes` counts it with its line end.
    virtual void ContaLinha(qint64 bytes) = 0;
    /// Number of the last line read; the first line is 1.
    virtual qint64 LinhaAtual() const = 0;
    virtual bool LinhaImportavel(qint64 linha) const = 0;
    /// Positions to store empty in the current line, each followed by "|".
    virtual QString CamposALimpar() = 0;
};

} // namespace zorv
