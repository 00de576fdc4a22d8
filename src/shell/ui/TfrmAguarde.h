#pragma once

#include <memory>

#include <QWidget>

class QMovie;

namespace zorv {

namespace Ui {
class TfrmAguarde;
}

/// The borderless "please wait" window shown while a declaration opens: an
/// animation and "Aguarde, abrindo a declaração", centred on its owner.
class TfrmAguarde : public QWidget {
    Q_OBJECT
public:
    /// The animation compiled into the program.
    static QString AnimacaoPadrao();

    /// `dono`: the window it stands over (the main form); `animacao`: the
    /// animation's file. A missing or unreadable one leaves the window
    /// without animation.
    explicit TfrmAguarde(QWidget* dono = nullptr, const QString& animacao = AnimacaoPadrao());
    ~TfrmAguarde() override;

    /// The animation is playing.
    bool AnimacaoAtiva() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const QString& animacao);
    void FormShow();
    void Centraliza();

    std::unique_ptr<Ui::TfrmAguarde> m_ui;
    QWidget* m_dono;
    QMovie* m_animacao = nullptr;
};

/// Shows the program's one wait window over `dono` (null: the active window),
/// modeless, painted before it returns so it is seen during the work that
/// follows. A window already shown stays the one.
void MostraAguarde(QWidget* dono = nullptr);
/// Closes and frees the wait window; nothing when none is shown.
void FechaAguarde();
/// The wait window shown, or nullptr.
TfrmAguarde* JanelaAguarde();

} // namespace zorv
