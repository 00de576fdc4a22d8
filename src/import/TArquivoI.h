#pragma once

#include <functional>

#include <QtGlobal>

#include "import/TArquivo.h"
#include "import/TLinhaI.h"

namespace zorv {

/// The reader of the import: counts every line, but splits only the lines
/// the analysis marked importable, with their warning-only fields emptied.
class TArquivoI : public TArquivo {
public:
    /// Events are let through at most this often while reading.
    static constexpr qint64 kIntervaloEventosMs = 50;
    /// Lines between two reads of the clock (a power of two).
    static constexpr int kLinhasPorRelogio = 16;
    /// Milliseconds from any fixed origin.
    using Relogio = std::function<qint64()>;
    /// The clock of every reader; empty restores a steady one (tests give a
    /// clock that moves with the lines read).
    static void SetaRelogio(Relogio relogio);

    /// Without `estado` every line is split and none is emptied.
    explicit TArquivoI(IEstadoLeitura* estado = nullptr);

    /// Reads and counts the next line; false at the end or on a read error.
    /// Throws EConversaoRegistro when an importable line has an unknown tag
    /// (the file changed since it was analysed).
    bool ProximaLinha();
    TLinhaI& GetLinha() { return m_linha; }

protected:
    int TipoLinha() const override { return indice(m_linha.Tipo()); }

private:
    TLinhaI m_linha;
    QByteArray m_bytes;      // a line that runs past the read block
    qint64 m_eventosEm = -1; // when events last went through; -1 before the first time
    unsigned m_linhasDesdeRelogio = 0;
};

} // namespace zorv
