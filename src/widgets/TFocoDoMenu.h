#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace zorv {

/// The focus a window's menu bar takes while it is used by the keyboard (Alt,
/// Alt with a menu's letter, Escape out of one of its menus), held for the
/// field that had it: the field sees no exit going to the bar nor coming
/// back, so it keeps its text and its refused state. A way out that moves no
/// focus gives the focus back to the field first (`Devolve`), and the focus
/// going from the bar anywhere else in the window is the field's exit, with
/// its rule, as a move straight from the field would be. A click on another
/// control while another window is active moves the focus unseen, the field
/// getting no exit: the window's activation is that exit, made by the press
/// itself before the click acts (a refusal drops the click).
class TFocoDoMenu : public QObject {
    Q_OBJECT
public:
    /// The one watcher of the application's menu bars, made on first use.
    static TFocoDoMenu& Instancia();
    /// Watches `barra` for as long as it lives.
    static void Vigia(QMenuBar* barra);
    /// The menu bar of `janela` holding the focus for a field gives it back,
    /// as leaving the bar by Escape does. Nothing otherwise.
    static void Devolve(QWidget* janela);
    /// The field of `janela`, not active, that a click made while another
    /// window was active took the focus from unseen (its exit is still to
    /// come), or null.
    static QWidget* DeixadoSemSaida(const QWidget* janela);
    /// `receptor` hears of no more focus moves (a destructor's first step: the
    /// focus moves of its children's destruction must not reach it).
    static void Desliga(const QObject* receptor);

Q_SIGNALS:
    /// The application's focus moved, as the fields see it: a move to a bar
    /// that holds the focus for a field, and back, is none; a move from the
    /// bar elsewhere in its window comes from that field.
    void Mudou(QWidget* antes, QWidget* agora);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Barra {
        QPointer<QMenuBar> barra;
        QPointer<QWidget> ultimo;    // the window's field that had the focus last
        QPointer<QWidget> segurado;  // ... the field the bar holds the focus for
        bool semSaida = false;       // ... whose exit to the bar was kept from it
        bool clicadaInativa = false; // a click landed in the window while another was active
        bool DaJanela(const QWidget* w) const;
    };

    TFocoDoMenu();
    Barra* Da(const QWidget* barra);
    void QtMudou(QWidget* antes, QWidget* agora);

    std::vector<Barra> m_barras;
};

} // namespace zorv
