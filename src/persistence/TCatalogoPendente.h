#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <span>

#include "model/CabecalhoDeclaracao.h"
#include "platform/fb/Value.h"

namespace zorv::fb {
class Connection;
} // namespace zorv::fb

namespace zorv {

class TUnidadeTrabalho;

/// A catalogue row that must follow a declaration file being replaced: the
/// parameters of INCLUI_ATU_ZORV, kept on disk beside the file under
/// "<file>.<pid>.catalogo" from before the replacement until the catalogue
/// has committed them. The working copy decides what a crash leaves: while
/// "<file>.<pid>.importacao" exists the file was not replaced and the row is
/// dropped; once it is gone the file holds the new contents and the next
/// start writes the row (Recupera). So catalogue and file never disagree.
/// A row may carry the declaration's status (ATUALIZA_IN_STATUS), written in
/// the same transaction.
class TCatalogoPendente {
public:
    using Parametros = QList<QPair<QString, fb::Value>>;
    /// No status to write with the row.
    static constexpr int SemSituacao = -1;

    /// An input of INCLUI_ATU_ZORV and the kind of value it takes.
    struct Entrada {
        using Tipo = cabecalho::Tipo;
        const char* nome;
        Tipo tipo;
    };
    /// The procedure's inputs, in its order.
    static std::span<const Entrada> Entradas();

    static QString Sufixo();
    /// The pending row's file for the working copy of `declaracao` of this run.
    static QString CaminhoPara(const QString& declaracao);
    /// The working copy of `declaracao` of this run: while it exists, the
    /// declaration was not replaced.
    static QString CopiaPara(const QString& declaracao);

    /// Writes the row to disk (file and folder synced). False with the cause
    /// and the system's error (errno), so a full disk can be told as such.
    static bool Grava(const QString& caminho, const Parametros& parametros, QString* motivo = nullptr,
                      int situacao = SemSituacao, int* erroSistema = nullptr);
    /// Reads a row written by Grava; false when the file is unreadable or damaged.
    static bool Le(const QString& caminho, Parametros& parametros, int* situacao = nullptr);
    /// Runs INCLUI_ATU_ZORV with the row in the catalogue's unit `trabalho`
    /// (and the status, when given) and commits it; raises fb::FbError when
    /// the engine refuses.
    static void Aplica(TUnidadeTrabalho& trabalho, const Parametros& parametros, int situacao = SemSituacao);

    /// At start-up, in the data folder `pasta` holding the catalogue
    /// `catalogo`: every pending row of a run that no longer exists is
    /// written (its working copy is gone: the file was replaced) or dropped
    /// (the copy is still there), and its file removed. Returns the
    /// declaration files whose row was written.
    static QStringList Recupera(const QString& pasta, const QString& catalogo);
};

} // namespace zorv
