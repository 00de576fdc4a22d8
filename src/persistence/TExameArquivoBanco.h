#pragma once

#include <QString>

#include "persistence/FalhaBanco.h"

namespace zorv {

/// What the pages of a database file tell without the engine: whether this
/// process may attach to it. The engine trusts what it reads, and a damaged
/// page can bring the whole process down with it (no error to catch), so a
/// file this look finds suspect is checked by the engine in a child process
/// first. It reads the header, the page inventory and the header of every
/// page (the file is read once, in large blocks).
class TExameArquivoBanco {
public:
    enum class Situacao {
        Normal,         ///< nothing the engine would not have written
        Ausente,        ///< no file at that name
        Ilegivel,       ///< the system refuses to read it (`ErroSistema`)
        SomenteLeitura, ///< in the engine's read-only mode
        Suspeito,       ///< a header, size or page the engine would not have written
    };

    static TExameArquivoBanco Examina(const QString& caminho);

    Situacao Resultado() const { return m_situacao; }
    /// What was seen, in Portuguese (a suspect or unreadable file).
    const QString& Motivo() const { return m_motivo; }
    int ErroSistema() const { return m_erroSistema; }
    /// Pages the file holds (0 when its header could not be read).
    qint64 Paginas() const { return m_paginas; }
    /// A suspect file that ends before the database does (cut, or emptied):
    /// no repair brings the missing part back.
    bool Cortado() const { return m_cortado; }
    /// The digest of every byte of the file (`TResumo64`), when the look read
    /// it to the end (a file not found suspect); 0 otherwise.
    quint64 Resumo() const { return m_resumo; }
    qint64 Tamanho() const { return m_tamanho; }
    /// How the damage the engine confirmed is told, so the user is sent to
    /// what can help: a cut file is `Cortado` (restore or import again, not
    /// repair) whatever the engine's words; any other failure as the engine's.
    TFalhaBanco Falha(TFalhaBanco doMotor) const;

private:
    Situacao m_situacao = Situacao::Normal;
    QString m_motivo;
    int m_erroSistema = 0;
    qint64 m_paginas = 0;
    bool m_cortado = false;
    quint64 m_resumo = 0;
    qint64 m_tamanho = 0;
};

} // namespace zorv
