#pragma once

#include <memory>

#include <QDialog>

#include "shell/TReparoBanco.h"

class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zorv {

class TColecaoZorv;
class TListaDeclaracoes;

namespace Ui {
class TFoRepararBanco;
}

/// "Verificação de consistência do banco de dados": mends and rebuilds the
/// declaration database chosen in the list, its work shown in the log.
class TFoRepararBanco : public QDialog {
    Q_OBJECT
public:
    /// `passos`: the engine's own steps, each in a child process, when null (tests inject theirs).
    explicit TFoRepararBanco(QWidget* dono = nullptr, IPassosReparo* passos = nullptr);
    ~TFoRepararBanco() override;

    /// Reads the catalogue's declarations; false when it could not (the failure was shown).
    bool AbreLista();
    /// "&Iniciar": asks, then repairs the selected declaration.
    void Iniciar();
    /// "&Parar": asks, then stops the running repair at its next step.
    void Parar();

    bool PararSolicitado = false;
    QTableView* DBGrDeclaracao = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* okbtninabilitado = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    /// What the form cannot say: the look from the palette, the list's model and widths, the wiring.
    void Prepara();
    void Repara();
    void Rodando(bool valor);

    std::unique_ptr<Ui::TFoRepararBanco> m_ui;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    TPassosReparoProcesso m_passosPadrao;
    IPassosReparo& m_passos;
    bool m_rodando = false;
};

/// The entry of the main form's command: at most one window at a time; false
/// when it is already open or the catalogue cannot be read.
bool ExibeReparaBanco(TColecaoZorv& colecao, IPassosReparo* passos = nullptr);

} // namespace zorv
