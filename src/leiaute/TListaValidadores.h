#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "leiaute/TRegraNegocio.h"
#include "leiaute/TValidadorAnalise.h"

namespace zorv {

/// The catalogue of the import's rules: one entry per TValidadorAnalise
/// value, built once for the process and never changed afterwards.
class TListaValidadores {
public:
    static const TListaValidadores& Catalogo();

    TListaValidadores(const TListaValidadores&) = delete;
    TListaValidadores& operator=(const TListaValidadores&) = delete;

    /// The value of a rule name, ignoring letter case; -1 for an unknown name.
    int IndiceDe(QStringView nome) const;
    const TRegraNegocio& Entrada(int indice) const { return m_entradas[std::size_t(indice)]; }
    const TRegraNegocio& Entrada(TValidadorAnalise v) const { return Entrada(int(v)); }
    /// The entry of a rule name; null for an unknown name.
    const TRegraNegocio* Procura(QStringView nome) const;

    /// Replaces each "%s" in order by the next ";"-separated argument; a
    /// "%s" left without an argument goes with the character after it. A
    /// final "." is added unless the text holds "?" or already ends with one.
    static QString FormataMensagem(const QString& mensagem, const QString& argumentos);
    /// FormataMensagem appended to `r`.
    static void AcrescentaMensagem(QString& r, QStringView mensagem, QStringView argumentos);

private:
    TListaValidadores();

    std::vector<TRegraNegocio> m_entradas;
    QHash<QString, int> m_indices; // upper-cased name -> value
};

} // namespace zorv
