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

    /// True when the creation found that the program cannot work (the reason
    /// was shown): the start-up ends without showing the form.
    bool InicioInterrompido() const { return m_inicioInterrompido; }
    /// What follows start-up: what's new, the backup notice, the initial dialog.
    void AbrirDialogoInicial();

private:
    bool m_inicioInterrompido = false;
};

} // namespace zorv
