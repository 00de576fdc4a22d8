#pragma once

#include <memory>

#include <QDialog>

#include "shell/IFrDeclaracao.h"

namespace zorv {

namespace Ui {
class TFoPesquisar;
}

class TFrPesquisarZorv;
class TZorv;

/// The beneficiary search window: the search frame filling a dialog that
/// stays on top, shown modally above the main form's bottom edge.
class TFoPesquisar : public QDialog {
    Q_OBJECT
public:
    explicit TFoPesquisar(QWidget* dono);
    ~TFoPesquisar() override;

    TFrPesquisarZorv& Frame();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFoPesquisar> m_ui;
    QWidget* m_dono;
};

/// Creates the window when it does not exist (caption and frame by the mode,
/// the frame prepared on the declaration with the callback), then shows it
/// modally; while it exists only brings it back.
void ExibePesquisa(TZorv& zorv, TEscopoPesquisa modo, const PosicionaCampoFn& aoPosicionar);
/// Closes the window; true when none is left open.
bool FechaPesquisa();

} // namespace zorv
