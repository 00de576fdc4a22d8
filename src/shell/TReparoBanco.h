#pragma once

#include <functional>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "platform/fb/Services.h"

namespace zorv {

/// The file and service steps of a repair; each throws on failure. Tests put
/// a failing step in place of any of them.
class IPassosReparo {
public:
    virtual ~IPassosReparo() = default;
    virtual void Copia(const QString& de, const QString& para) = 0;
    virtual void Conserta(const QString& banco, const fb::LineSink& linhas) = 0;
    virtual void Valida(const QString& banco, const fb::LineSink& linhas) = 0;
    virtual void Backup(const QString& banco, const QString& copia, const fb::LineSink& linhas) = 0;
    virtual void Restaura(const QString& copia, const QString& banco, const fb::LineSink& linhas) = 0;
    /// The restored file opens and is a database of this year.
    virtual void Verifica(const QString& banco) = 0;
    virtual void Renomeia(const QString& de, const QString& para) = 0;
};

/// The steps on the embedded engine's services and the file system.
class TPassosReparoFirebird : public IPassosReparo {
public:
    void Copia(const QString& de, const QString& para) override;
    void Conserta(const QString& banco, const fb::LineSink& linhas) override;
    void Valida(const QString& banco, const fb::LineSink& linhas) override;
    void Backup(const QString& banco, const QString& copia, const fb::LineSink& linhas) override;
    void Restaura(const QString& copia, const QString& banco, const fb::LineSink& linhas) override;
    void Verifica(const QString& banco) override;
    void Renomeia(const QString& de, const QString& para) override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();
};

/// Mends and rebuilds one declaration database. All the work is done on
/// copies in the staging folder; the declaration's file is replaced only by a
/// rebuilt copy that opens, and stays as it was on any failure or stop.
class TReparoBanco {
public:
    using Log = std::function<void(const QString& linha)>;
    /// `parar` answers true once the user confirmed the stop; it is asked
    /// between output lines, after events were pumped.
    TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar);

    /// `arquivo`: the ARQUIVO of the catalogue row. True when the file was replaced.
    bool Executa(const QString& arquivo);
    QString Causa() const { return m_causa; }

private:
    IPassosReparo& m_passos;
    Log m_log;
    std::function<bool()> m_parar;
    QString m_causa;
};

} // namespace zorv
