#pragma once

#include <QString>

#include "import/TArquivo.h"
#include "import/TLinha.h"

namespace zorv {

/// The reader of the analysis: every line is split and counted.
class TArquivoA : public TArquivo {
public:
    explicit TArquivoA(IEstadoLeitura* estado = nullptr);

    /// Reads, splits and counts the next line; false at the end or on a read
    /// error.
    bool ProximaLinha();
    TLinha& GetLinha() { return m_linha; }

    /// The first line of a file, to recognise its layout version; empty when
    /// the file does not exist or the user gives up after a failure.
    static QString PrimeiraLinha(const QString& nome);

protected:
    int TipoLinha() const override { return m_linha.Tipo(); }

private:
    TLinha m_linha;
    /// The bytes of a line the read block did not hold whole, kept for the next.
    QByteArray m_bytes;
};

} // namespace zorv
