#pragma once

#include <functional>
#include <memory>

#include <QDialog>

class QStandardItemModel;

namespace zorv {

namespace Ui {
class TfrmPesquisarFundo;
}
class TZorv;

/// Finds the declaration's funds or clubs by CNPJ and name and positions the
/// frame on the chosen one; stays open until the user closes it.
class TfrmPesquisarFundo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisarFundo(QWidget* parent = nullptr);
    ~TfrmPesquisarFundo() override;

    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    /// Called with the FONTE_DK of the row to position on.
    std::function<void(int chave)> AoEscolher;

    void btnTbExecutarClick();
    void btnTbLimparClick();
    void btnTbLocalizarClick();

private:
    std::unique_ptr<Ui::TfrmPesquisarFundo> m_ui;
    QStandardItemModel* m_fundos = nullptr;
    TZorv* m_zorv = nullptr;
};

} // namespace zorv
