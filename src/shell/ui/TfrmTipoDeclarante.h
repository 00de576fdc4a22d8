#pragma once

#include <QDialog>

class QRadioButton;

namespace zorv {

/// Asks whether the new declaration's declarant is a legal entity or a
/// natural person ("Nova declaração"). Enter is OK, Esc is Cancel.
class TfrmTipoDeclarante : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipoDeclarante(QWidget* parent = nullptr);

    bool PJ() const;
    bool PF() const;

private:
    QRadioButton* m_pj = nullptr;
    QRadioButton* m_pf = nullptr;
};

} // namespace zorv
