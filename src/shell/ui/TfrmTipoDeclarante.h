#pragma once

#include <memory>

#include <QDialog>

namespace zorv {

namespace Ui {
class TfrmTipoDeclarante;
}

/// Asks whether the new declaration's declarant is a legal entity or a
/// natural person ("Nova declaração"). Enter is OK, Esc is Cancel. It opens
/// centred on its owner's window.
class TfrmTipoDeclarante : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipoDeclarante(QWidget* parent = nullptr);
    ~TfrmTipoDeclarante() override;

    bool PJ() const;
    bool PF() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TfrmTipoDeclarante> m_ui;
};

} // namespace zorv
