#pragma once

#include "shell/ui/TFormListaDeclaracoes.h"

namespace zorv {

class TColecaoZorv;

/// Lists the catalogue's declarations; the ticked ones are deleted.
class TFoExcluiDeclaracao : public TFormListaDeclaracoes {
    Q_OBJECT
public:
    TFoExcluiDeclaracao(QWidget* dono, TColecaoZorv& colecao);

    /// Reads the list; false (shown) when the catalogue could not be read.
    bool Prepara();

protected:
    void Confirma() override;
    void showEvent(QShowEvent* evento) override;

private:
    TColecaoZorv& m_colecao;
};

/// Shows the delete dialog over the catalogue.
void ExibeExcluiDeclaracao(TColecaoZorv& colecao);

} // namespace zorv
