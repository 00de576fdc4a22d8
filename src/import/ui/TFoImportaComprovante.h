#pragma once

#include <memory>

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zorv {

namespace Ui {
class TFoImportaComprovante;
}

class TArqComprovante;
class TWKZOpenDialogBox;
class TZorv;
class TZorvGridImpCompr;

/// "Importar dados do comprovante de rendimentos": a statement data file
/// chosen, its first lines shown, then loaded into the open declaration
/// with progress and Cancelar; the refused lines' report follows.
class TFoImportaComprovante : public QDialog {
    Q_OBJECT
public:
    TFoImportaComprovante(QWidget* parent, TZorv& zorv);
    ~TFoImportaComprovante() override;

    /// Loads the file named in the edit; false when it could not be opened.
    bool Importa();
    bool Executando() const { return m_importador != nullptr; }
    int Importadas() const { return m_importadas; }
    int Rejeitadas() const { return m_rejeitadas; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void EdArquivoChange(const QString& texto);
    void SpeedButton1Click();
    void CancelarClick();

    std::unique_ptr<Ui::TFoImportaComprovante> m_ui;
    TZorv& m_zorv;
    std::unique_ptr<TWKZOpenDialogBox> m_dialogo;
    TArqComprovante* m_importador = nullptr;
    int m_importadas = 0;
    int m_rejeitadas = 0;
    QLineEdit* EdArquivo = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    TZorvGridImpCompr* grdImpCompr = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* LbImportadas = nullptr;
    QLabel* LbRejeitadas = nullptr;
    QPushButton* BtImportar = nullptr;
    QPushButton* BtCancelar = nullptr;
};

/// The main form's command: the window over the open declaration, one at a time.
void ExibeImportaComprovante(TZorv& zorv);

} // namespace zorv
