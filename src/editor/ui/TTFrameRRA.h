#pragma once

#include <memory>

#include <QFrame>

namespace zorv {

namespace Ui {
class TTFrameRRA;
}

class TQuadroRRA;

/// One accumulated-income box of a person's statement, as formatted texts.
class TTFrameRRA : public QFrame {
    Q_OBJECT

public:
    explicit TTFrameRRA(QWidget* parent = nullptr);
    ~TTFrameRRA() override;

    void Preenche(const TQuadroRRA& quadro);

private:
    std::unique_ptr<Ui::TTFrameRRA> m_ui;
};

} // namespace zorv
