#pragma once

#include <array>
#include <memory>

#include <QDialog>

class QLabel;
class QTimer;

namespace zorv {

namespace Ui {
class TfmSobre;
}

class TAnimacaoSobre;

/// "Sobre a Zorv 2013": the program's name and version, the animation and,
/// after a click on it, the scrolling credits. Enter, Esc and Space close it.
class TfmSobre : public QDialog {
    Q_OBJECT
public:
    /// `semente` seeds the animation's random places.
    TfmSobre(const QString& versao, quint32 semente, QWidget* parent = nullptr);
    ~TfmSobre() override;

    /// The two pictures of the animation (164 x 130): A the particles,
    /// B with navy (0, 0, 128) where they start.
    static QImage ImagemA();
    static QImage ImagemB();

    void PaintBox1Click();
    void Timer1Timer();
    void Timer2Timer();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int resultado) override;

private:
    void Colore();
    void CriaCreditos();

    std::unique_ptr<Ui::TfmSobre> m_ui;
    std::unique_ptr<TAnimacaoSobre> m_animacao;
    std::array<QLabel*, 5> m_labFonte{};
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

/// Shows the about box modally with the version text; nothing while open.
void ExibeSobre(const QString& versao);

} // namespace zorv
