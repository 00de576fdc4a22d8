#pragma once

#include <QMainWindow>

namespace zorv {

/// The main form.
class TZorv2013 : public QMainWindow {
    Q_OBJECT
public:
    explicit TZorv2013(QWidget* parent = nullptr);

    /// Caption of the main form when no declaration is open.
    static QString captionSemDeclaracao();
};

} // namespace zorv
