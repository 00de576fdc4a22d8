#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

class TColecaoZorv;
class TZorv;

/// Declaration database files of the data folder that the catalogue does not
/// list (copied in, or left by an earlier installation): offered to the user
/// for registration. A file is never deleted: what the user wants gone is
/// moved to a quarantine folder under the data folder.
///
/// A file that cannot be registered (it refuses the connection, its version
/// is not this program's, or its header names another declaration than its
/// file name) is counted as incompatible and the start-up goes on.
class TBancosOrfaos {
public:
    /// Works on the data folder of the program unless `pastaDados` is given.
    explicit TBancosOrfaos(TColecaoZorv& colecao, const QString& pastaDados = QString());

    /// VerificaExistenciaBancos: asks, registers or moves the files away.
    void Verifica();

    /// The candidate file names of the data folder, in listing order.
    QStringList Candidatos() const;
    /// A declaration file name ("ZORV2013" + at least 15 characters +
    /// ".FDB", any letter case) that is neither the catalogue nor the template.
    static bool EhCandidato(const QString& nome);

    /// After Verifica: files registered, files found incompatible, and the
    /// quarantine folder used (empty when nothing was moved).
    const QStringList& Registrados() const { return m_registrados; }
    const QStringList& Incompativeis() const { return m_incompativeis; }
    const QString& PastaQuarentena() const { return m_quarentena; }

private:
    enum class Leitura { Registrado, Incompativel, Falhou };
    Leitura registra(const QString& nome, TZorv& trabalho);
    /// Moves the files into a new quarantine folder and tells where.
    void quarentena(const QStringList& nomes);

    TColecaoZorv& m_colecao;
    QString m_pasta;
    QStringList m_registrados;
    QStringList m_incompativeis;
    QString m_quarentena;
};

} // namespace zorv
