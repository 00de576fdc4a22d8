#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "shell/ICompactador.h"
#include "shell/TConferenciaCopia.h"

namespace zorv {

/// The work of the backup wizard without its window: the settings of the
/// backup, the files of the archive, the checks of the target and the
/// writing of the archive under its final name.
class TCopiaSeguranca {
public:
    /// What leaving the file page decided.
    enum class Saida { Aceito, Recusado, Cancelado };

    explicit TCopiaSeguranca(ICompactador& compactador);

    /// Reads the four settings (trailing separators removed from the folders).
    void LeConfiguracoes();
    /// Whole data (catalogue and every declaration) or one declaration.
    void SetDeclaracao(const QString& niBase, const QString& ano);
    void SetBancoTodo();
    bool UmaDeclaracao() const { return !m_niBase.isEmpty(); }

    /// Lists the database files of the archive, catalogue first and then the
    /// declarations in catalogue order, and proposes the archive's name. False
    /// with Causa() when a file cannot be read or fails its check (the archive
    /// is then refused).
    bool PreparaArquivos();
    /// The proposed full name of the archive.
    QString Proposta() const;
    /// What the browse button proposes: the program's backup folder (created
    /// when missing) and the default name of the kind of archive.
    QString PropostaLocalizar() const;
    /// The name of a one-declaration archive: "ZORV2013" + NI + year + ".dbk".
    QString ArquivoDeclaracao() const;
    /// The file name of the declaration a one-declaration archive copies.
    QString BancoDeclaracao() const;

    /// Checks the typed target, creates its folder and asks before replacing
    /// an archive; messages go to the user.
    Saida ValidaDestino(const QString& texto);
    /// Writes the archive to Destino + ".tmp" and renames it over Destino:
    /// 1 done, 0 failed (Causa() says why), 2 stopped. An earlier archive
    /// stays as it was unless the new one is complete.
    int Grava(const ICompactador::Progresso& progresso);
    void Cancela() { m_compactador.Cancela(); }
    /// The text of the success page.
    QString TextoSucesso() const;
    /// Stores the folder and names of a whole-data backup; nothing for one declaration.
    void GravaConfiguracoes();

    const QStringList& Arquivos() const { return m_arquivos; }
    const QString& Causa() const { return m_causa; }
    /// Adds the extension the kind of archive needs, as typed.
    QString ComExtensao(const QString& nome) const;

    QString PastaPadrao;
    QString PastaUltima;
    QString ArquivoPadrao;
    QString ArquivoUltimo;
    QString Destino;
    qint64 TamanhoTotal = 0;

private:
    ICompactador& m_compactador;
    QString m_niBase;
    QString m_ano;
    QStringList m_arquivos;
    QString m_causa;
    std::optional<TConferenciaCopia::Recusa> m_recusa;
};

} // namespace zorv
