#pragma once

#include <QString>

#include "editor/Secao.h"

namespace zorv {

/// Helper of the editor's pages: what they ask of the main form's declaration
/// tree, which hands itself to them through the declaration frame.
class IArvoreSecoes {
public:
    virtual ~IArvoreSecoes() = default;
    /// Selects the first visible node with the code; Descricao receives the
    /// tree's description, unchanged when no visible node has the code.
    virtual void SelecionaNo(qint16 Codigo, QString& Descricao) = 0;
    virtual bool mostraCompRendimentosTributaveis() const = 0;
    virtual void SetmostraCompRendimentosTributaveis(bool valor) = 0;
    /// Hides every section of the income statement.
    virtual void EscondeComprovante() = 0;
};

} // namespace zorv
