#pragma once

#include <memory>

#include <QDialog>

namespace zorv {

namespace Ui {
class TfrmRelFonteBeneficiario;
}

/// The picker of the relation between the paying source and a company
/// beneficiary abroad: the nine codes with their legal texts.
class TfrmRelFonteBeneficiario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelFonteBeneficiario(QWidget* parent = nullptr);
    ~TfrmRelFonteBeneficiario() override;

    /// The code of the selected row (three digits).
    QString CodigoSelecionado() const;
    /// Selects the row of a code; an unknown code leaves the selection.
    void Seleciona(const QString& codigo);

private:
    std::unique_ptr<Ui::TfrmRelFonteBeneficiario> m_ui;
};

} // namespace zorv
