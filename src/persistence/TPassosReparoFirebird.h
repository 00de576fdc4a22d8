#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Receives each line of a service's output; returns false to stop it.
using LinhasServico = std::function<bool(const QString& linha)>;

/// The file and service steps of a repair; each throws on failure. Tests put
/// a failing step in place of any of them.
class IPassosReparo {
public:
    virtual ~IPassosReparo() = default;
    virtual void Copia(const QString& de, const QString& para) = 0;
    virtual void Conserta(const QString& banco, const LinhasServico& linhas) = 0;
    virtual void Valida(const QString& banco, const LinhasServico& linhas) = 0;
    virtual void Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) = 0;
    virtual void Restaura(const QString& copia, const QString& banco, const LinhasServico& linhas) = 0;
    /// The restored file opens and is a database of this year.
    virtual void Verifica(const QString& banco) = 0;
    /// Puts the finished file `de` in the place of `para` in one rename.
    virtual void Renomeia(const QString& de, const QString& para) = 0;
    /// Rows of each table of the database; -1 for a table whose rows could
    /// not be counted (a damaged file); nothing when not even its tables
    /// could be listed.
    virtual std::optional<std::map<QString, qint64>> Conta(const QString& banco);
    /// Bytes the file takes on disk, and bytes free in a folder (-1: unknown).
    virtual qint64 TamanhoAlocado(const QString& arquivo);
    virtual qint64 EspacoLivre(const QString& pasta);
};

/// The steps on the embedded engine's services and the file system.
class TPassosReparoFirebird : public IPassosReparo {
public:
    void Copia(const QString& de, const QString& para) override;
    void Conserta(const QString& banco, const LinhasServico& linhas) override;
    void Valida(const QString& banco, const LinhasServico& linhas) override;
    void Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) override;
    void Restaura(const QString& copia, const QString& banco, const LinhasServico& linhas) override;
    void Verifica(const QString& banco) override;
    void Renomeia(const QString& de, const QString& para) override;
    std::optional<std::map<QString, qint64>> Conta(const QString& banco) override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
