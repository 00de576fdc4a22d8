#pragma once

#include <QString>
#include <QStringList>

#include "platform/compressao/TCompressao.h"
#include "shell/TConferenciaCopia.h"

namespace zorv {

/// The whole-data backup made without asking when the program closes: the
/// catalogue and every declaration it names into "copsegauto.cmp" of the
/// backup folder. An earlier archive is replaced only by a complete new one,
/// read back whole, of files that all passed their check and are what the
/// catalogue says they are.
class TCopiaAutomatica {
public:
    /// `Recusada`: a database file failed its check; nothing was written and
    /// `Causa()` is the whole message for the user, as it is for `Falhou`.
    enum class Resultado { Gravada, Cancelada, Falhou, Vazia, Recusada };

    /// The backup folder (created when missing) and the archive in it.
    static QString Pasta();
    static QString Arquivo();
    /// The catalogue's path, then each declaration file in catalogue order
    /// with the declarant its row names; false with the cause when the
    /// catalogue cannot be read or names a file that is not there.
    static bool ArquivosDaBase(std::vector<TConferenciaCopia::Arquivo>& arquivos, QString& causa);

    /// Closes every attachment and writes the archive; DirCsDefault is
    /// written only when it was.
    Resultado Executa(const compressao::Progresso& progresso = {});
    void Cancela() { m_compressao.CancelarCompressao(); }
    /// What the user is told of a refused or failed backup: which file or
    /// why, the earlier archive kept and its date, and what to do.
    QString Causa() const { return m_causa; }

private:
    /// The message of a failure: what happened, the earlier archive kept
    /// and its date, what to do (the disk's room and rights when empty).
    Resultado Falha(const QString& causa, const QString& oQueFazer = {});

    compressao::TCompressao m_compressao;
    QString m_causa;
};

} // namespace zorv
