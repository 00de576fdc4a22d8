#pragma once

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"

namespace zorv {

namespace fb {
class Connection;
} // namespace fb

class TUnidadeTrabalho;

/// Brings a declaration database (and the template it is copied from) up to
/// the program's current views and procedures. The file records in
/// REVISAO_DEFINICOES the revision of the definitions it holds (none: 0); the
/// scripts schema/upgrade_definicoes_<n>.sql above it run in order, each in a
/// transaction of its own with the revision it reaches. Only a file whose
/// VERSAO reads ANO 2013 and VERSAO 100 or more is touched. A script that
/// fails is undone and logged, the file keeps what it had, and the next open
/// tries again: nothing is shown, nothing is lost and the program goes on.
class TAtualizacaoDefinicoes {
public:
    static constexpr int RevisaoAtual = 1;

    /// The revision the file records; 0 without the table or its row.
    static int Revisao(fb::Connection& banco);
    /// Runs the missing scripts on a connected file; true when it is at
    /// `RevisaoAtual` afterwards. Never throws.
    static bool Aplica(fb::Connection& banco);
    /// A file just built from the scripts holds the current definitions: its
    /// table (when the scripts made one) records `RevisaoAtual`.
    static void RegistraConstruido(TUnidadeTrabalho& unidade);

    /// The script of revision `revisao` (a resource path).
    static QString Script(int revisao);
    /// The statements of an upgrade script of schema/ (a resource path);
    /// empty when it is not there.
    static QStringList InstrucoesDoScript(const QString& recurso);

    static InstrucoesSql Instrucoes();
};

} // namespace zorv
