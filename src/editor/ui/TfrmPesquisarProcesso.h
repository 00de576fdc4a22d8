#pragma once

#include <functional>
#include <memory>

#include <QDialog>

class QStandardItemModel;

namespace zorv {

namespace Ui {
class TfrmPesquisarProcesso;
}
class TZorv;

/// Finds the declaration's processes by number, court and lawyer and positions the
/// frame on the chosen one; stays open until the user closes it.
class TfrmPesquisarProcesso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesquisarProcesso(QWidget* parent = nullptr);
    ~TfrmPesquisarProcesso() override;

    void SetZorv(TZorv* zorv) { m_zorv = zorv; }
    /// Called with the FONTE_DK of the row to position on.
    std::function<void(int chave)> AoEscolher;

    void btnTbExecutarClick();
    void btnTbLimparClick();
    void btnTbLocalizarClick();

private:
    std::unique_ptr<Ui::TfrmPesquisarProcesso> m_ui;
    QStandardItemModel* m_processos = nullptr;
    TZorv* m_zorv = nullptr;
};

} // namespace zorv
