#pragma once

#include <memory>

#include "widgets/TFormAssistNovo.h"

class QPushButton;

namespace zorv {

namespace Ui {
class TFormAssist;
}

/// The older wizard window: the same pages, states and transitions as
/// `TFormAssistNovo`, with four plain buttons the wizard enables directly,
/// Avançar run without the Next-enabled test, and no keys of its own (Enter
/// and Esc do nothing).
class TFormAssist : public TFormAssistNovo {
    Q_OBJECT
public:
    explicit TFormAssist(QWidget* parent = nullptr);
    ~TFormAssist() override;

    QPushButton* BtnRetornar = nullptr;
    QPushButton* BtnAvancar = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* CancelBtn = nullptr;

    /// The Cancel button's handler: the framework's Cancel.
    virtual void BotaoCancelarOnClick() { CancelBtnClick(); }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    std::unique_ptr<Ui::TFormAssist> m_ui;
};

} // namespace zorv
