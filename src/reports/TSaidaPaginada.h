#pragma once

#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace zorv {

class TPagina;

/// Streams report pages onto a paged device (QPrinter, QPdfWriter), one
/// sheet each, every sheet sized from the device's page rectangle and
/// resolution. The device outlives this object.
class TSaidaPaginada {
public:
    explicit TSaidaPaginada(QPagedPaintDevice& dispositivo);
    ~TSaidaPaginada();
    TSaidaPaginada(const TSaidaPaginada&) = delete;
    TSaidaPaginada& operator=(const TSaidaPaginada&) = delete;

    /// Prints one page; false (with Erro) when the device failed.
    bool Imprime(const TPagina& pagina);
    /// Ends the job; false when the device failed.
    bool Termina();
    int Impressas() const { return m_impressas; }
    const QString& Erro() const { return m_erro; }

private:
    QPagedPaintDevice& m_dispositivo;
    QPainter m_painter;
    int m_impressas = 0;
    bool m_terminada = false;
    QString m_erro;
};

} // namespace zorv
