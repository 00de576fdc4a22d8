#pragma once

#include "shell/ui/TFormListaDeclaracoes.h"

namespace zorv {

namespace Ui {
class TFoInicial;
}

class TColecaoZorv;
class TZorv;

/// The dialog shown once after start-up: a new declaration, an import, or
/// one of the catalogue's declarations.
class TFoInicial : public TFormListaDeclaracoes {
    Q_OBJECT
public:
    enum class Escolha { Nenhuma, Nova, Importa, Abrir };

    TFoInicial(QWidget* dono, TZorv& zorv, TColecaoZorv& colecao);
    ~TFoInicial() override;

    /// Clears the declaration object and reads the list; false (shown) when
    /// the catalogue could not be read.
    bool Prepara();
    /// What the dialog ended with.
    Escolha Escolhida() const { return m_escolha; }

protected:
    void Confirma() override;
    void showEvent(QShowEvent* evento) override;

private:
    void EscolhaAlterada();

    std::unique_ptr<Ui::TFoInicial> m_ui;
    TZorv& m_zorv;
    TColecaoZorv& m_colecao;
    Escolha m_escolha = Escolha::Nenhuma;
    bool m_mostrado = false;
};

/// Shows the initial dialog and carries out the choice; true when the
/// declaration object now holds a declaration to open.
bool ExibeInicial(TZorv& zorv, TColecaoZorv& colecao);

} // namespace zorv
