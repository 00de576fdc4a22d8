#pragma once

#include <QString>

namespace zorv {

/// Tells, after start-up, which backup archives wait in the folder of the last
/// backup, so that a new installation can restore them.
class TAvisoCopiaSeguranca {
public:
    /// Reads the backup folder from the user's settings file; `configuracao`
    /// names another file than the program folder's.
    explicit TAvisoCopiaSeguranca(const QString& configuracao = QString());

    /// VerificaCopiaDeSeguranca: shows the notice as information when the
    /// folder holds archives; true when it was shown.
    bool Verifica();

    /// The notice for the "*.cmp" files of `pasta` (any letter case); empty
    /// when the folder is not given, missing or holds none.
    static QString Texto(const QString& pasta);

private:
    QString m_configuracao;
};

} // namespace zorv
