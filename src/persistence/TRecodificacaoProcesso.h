#pragma once

#include <functional>

#include <QString>

#include "model/CodigoMensagem.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Helper of the courts frame: a stored process's court changes, and with it
/// the retention code of every item of the process. The items' code and the
/// process's court are written in one unit of work on the declaration file:
/// all of it is committed, or nothing.
class TRecodificacaoProcesso {
public:
    struct Resultado {
        bool Ok = false;
        /// The message of a refusal (two items of one beneficiary would share
        /// the new code), Msg::SemErro for a database failure.
        Msg Mensagem = Msg::SemErro;
        /// The refusal's arguments, or the database's text.
        QString Texto;
        int Itens = 0;
    };
    /// `justica` is TIPO_PROCESSO ("1", "2", "3"). `antesDoItem` runs before
    /// each item is written (its order from 1) and may throw to abandon it.
    static Resultado Executa(int fonteDk, const QString& codigo, const QString& justica,
                             const std::function<void(int)>& antesDoItem = {});
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
