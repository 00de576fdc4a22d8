#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "persistence/TPassosReparoFirebird.h"

namespace zorv {

/// The repair's engine steps (mend, validation, backup, restore, row counts,
/// the check of the rebuilt file and the copy of its rows) and the opening's
/// whole check of a file (`Examina`), each run in a child process: the program itself
/// started with `kArgumento`. The engine may crash on a damaged page, or go
/// round or wait forever in it; then only the child dies (killed past its
/// processor time, which follows the file's size, or once it used none for a
/// while), and the step fails with `FalhaGraveReparo`. The child
/// reports through its standard output and exit code; the file steps and the
/// check of the rebuilt copy stay in this process.
class TPassosReparoProcesso : public TPassosReparoFirebird {
public:
    /// The hidden first argument that makes the program run one step and end.
    static constexpr const char* kArgumento = "--zorv-passo-reparo";

    /// `programa`: the executable that understands `kArgumento`; this
    /// process's own when empty.
    explicit TPassosReparoProcesso(QString programa = {});

    void Conserta(const QString& banco, const LinhasServico& linhas) override;
    void Valida(const QString& banco, const LinhasServico& linhas) override;
    void Backup(const QString& banco, const QString& copia, const LinhasServico& linhas) override;
    void Restaura(const QString& copia, const QString& banco, const LinhasServico& linhas) override;
    std::optional<Contagem> Conta(const QString& banco, const QStringList& chavesDe) override;
    TVinculosRefeitos RefazVinculos(const QString& banco) override;
    EstadoBanco Confere(const QString& banco, const QString& modelo) override;
    std::map<QString, qint64> Transfere(const QString& origem, const QString& destino,
                                        const LinhasServico& linhas) override;
    std::optional<TIdentidadeBanco> Identifica(const QString& banco) override;
    TIdentidadeBanco Examina(const QString& banco) override;

    /// The child's side: runs the step named in `argumentos` (those after
    /// `kArgumento`) and returns the process's exit code.
    static int ExecutaFilho(const QStringList& argumentos);

    /// True when `argv` asks this process to be a repair step's child.
    static bool EhFilho(int argc, char** argv);
    /// The whole child process: engine, a core application, the step, engine
    /// shutdown. Every executable that may be `programa` (the program, the
    /// test binaries) calls it first thing in main, so a child never runs the
    /// parent's own work again.
    [[noreturn]] static void ExecutaProcessoFilho(int argc, char** argv);

private:
    // Runs one step in a child; `linhas` gets its service lines. Returns what
    // the step answered (empty for a step that answers nothing). Throws on failure.
    QJsonObject executa(const QString& passo, const QStringList& argumentos, const LinhasServico& linhas);

    QString m_programa;
};

} // namespace zorv
