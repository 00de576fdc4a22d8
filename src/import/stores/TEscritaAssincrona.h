#pragma once

#include <QString>

namespace zorv {

/// Asynchronous writes on a database file for the length of a bulk import:
/// the constructor switches forced writes off (on an attachment of its own),
/// the destructor switches them on again, on every path out of the scope,
/// failure included. A failure to switch is shown and the work goes on with
/// the mode the file had. Move-only; a moved-from guard restores nothing.
class TEscritaAssincrona {
public:
    TEscritaAssincrona() = default;
    /// Switches the file off forced writes; nothing for an empty path.
    explicit TEscritaAssincrona(const QString& caminho);
    ~TEscritaAssincrona();
    TEscritaAssincrona(TEscritaAssincrona&& outro) noexcept;
    TEscritaAssincrona& operator=(TEscritaAssincrona&& outro) noexcept;
    TEscritaAssincrona(const TEscritaAssincrona&) = delete;
    TEscritaAssincrona& operator=(const TEscritaAssincrona&) = delete;

    /// Writes are asynchronous now and will be restored.
    bool Ativa() const { return !m_caminho.isEmpty(); }
    /// Switches forced writes on again now (the destructor then does nothing).
    void Restaura();

private:
    QString m_caminho;
};

} // namespace zorv
