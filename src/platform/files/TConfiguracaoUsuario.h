#pragma once

#include <QString>

namespace zorv {

/// The user's own settings, kept in "ZorvUsuario.ini" of the program folder:
/// what the design kept in the registry. A value never written reads empty.
class TConfiguracaoUsuario {
public:
    /// Works on the file of the program folder; `caminho` names another file.
    explicit TConfiguracaoUsuario(const QString& caminho = QString());

    /// The folder of the last backup, written by the backup wizards.
    QString DirCsDefault() const;
    /// False when the value could not be written.
    bool SetDirCsDefault(const QString& pasta);

    /// The folder a report was last saved to as PDF.
    QString PastaPdf() const;
    /// False when the value could not be written.
    bool SetPastaPdf(const QString& pasta);

    /// The settings file.
    const QString& Caminho() const { return m_caminho; }
    static QString NomeArquivo() { return QStringLiteral("ZorvUsuario.ini"); }

private:
    QString m_caminho;
};

} // namespace zorv
