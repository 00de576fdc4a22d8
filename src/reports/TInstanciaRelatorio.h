#pragma once

#include <QString>

namespace zorv {

/// The one live instance of a report: the first guard of a name takes it
/// and gives it back when it dies, on every path; a guard made while the
/// name is taken takes nothing.
class TInstanciaRelatorio {
public:
    explicit TInstanciaRelatorio(const QString& nome);
    ~TInstanciaRelatorio();
    TInstanciaRelatorio(const TInstanciaRelatorio&) = delete;
    TInstanciaRelatorio& operator=(const TInstanciaRelatorio&) = delete;

    bool Tomou() const { return m_tomou; }
    static bool Existe(const QString& nome);

private:
    QString m_nome;
    bool m_tomou = false;
};

} // namespace zorv
