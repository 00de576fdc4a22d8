#pragma once

#include "shell/ui/TFormListaDeclaracoes.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The list of the catalogue's declarations from which one is opened.
class TFoAbreDeclaracao : public TFormListaDeclaracoes {
    Q_OBJECT
public:
    TFoAbreDeclaracao(QWidget* dono, TZorv& zorv, TColecaoZorv& colecao, const QString& titulo);

    /// Clears the declaration object and reads the list; false (shown) when
    /// the catalogue could not be read.
    bool Prepara();

protected:
    void Confirma() override;

private:
    TZorv& m_zorv;
    TColecaoZorv& m_colecao;
};

/// Shows the dialog titled `titulo`; true when a declaration was chosen and
/// loaded into `zorv`. Otherwise `zorv` is left cleared.
bool ExibeAbreDeclaracao(TZorv& zorv, TColecaoZorv& colecao, const QString& titulo);

} // namespace zorv
