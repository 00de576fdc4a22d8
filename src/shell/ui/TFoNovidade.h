#pragma once

#include <array>
#include <memory>

#include <QDialog>

#include "shell/TRegrasNovidade.h"

class QLabel;

namespace zorv {

namespace Ui {
class TFoNovidade;
}

/// "Novidades": the news of this edition as four topics; a click opens a
/// topic's text under it. Any key closes the window; the box "Não exibir
/// tela novamente" is written to the settings at once.
class TFoNovidade : public QDialog {
    Q_OBJECT
public:
    explicit TFoNovidade(QWidget* parent = nullptr);
    ~TFoNovidade() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void ClicaTopico(int topico);
    void GravaNaoMostrar();

    std::unique_ptr<Ui::TFoNovidade> m_ui;
    TRegrasNovidade m_novidades;
    std::array<QLabel*, TRegrasNovidade::QuantidadeTopicos> m_topicos{};
    std::array<QLabel*, TRegrasNovidade::QuantidadeTopicos> m_imagens{};
};

/// Shows the what's-new window modally; nothing while it is open.
void ExibeNovidades();

} // namespace zorv
