#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;

namespace zorv {

/// A field's exit checks. The rule learns which widget receives the focus
/// (the pages' "unless the focus goes to ..." rules) and answers whether the
/// field may be left; a refusal gives the focus back to the field once,
/// through a queued call, and tells the refusal hook (the main form cancels
/// the command the user clicked). The field never sees a refused exit, so its
/// text stays as typed. Focus taken by a dialog, a menu or a popup is no exit.
/// A rule that lets the field go while its page refuses on the way (a
/// panel's store, told through AvisaRecusa) refused all the same: the click
/// goes nowhere, a way out stops, the field's next exit is checked again.
class TSaidaFoco : public QObject {
public:
    using Regra = std::function<bool(QWidget* destino)>;

    /// Watches `campo` (and its focus proxy); owned by `campo`.
    static TSaidaFoco* Instala(QWidget* campo, Regra regra);
    /// Called on every refusal.
    static void SetAoRecusar(std::function<void()> aoRecusar);
    /// Tells the refusal hook of a refusal made outside a field exit (a
    /// button whose action was refused).
    static void AvisaRecusa();
    /// True while a refused exit gives the focus back: other fields skip their
    /// checks then.
    static bool Devolvendo();
    /// The field whose refused exit was said and is still to get the focus
    /// back (null when none): a leave check asked in the same move does not
    /// say it again.
    static QWidget* Recusado();
    /// A way out that moves no focus by itself (a command, a page key, the
    /// close box) asks the field holding the focus of `destino`'s window (a
    /// menu bar holding it for a field gives it back first) as leaving it for
    /// `destino` would: a text its value refused and still
    /// shown is handed to the value again, then the field's rule runs. False
    /// on a refusal (said by the field, which keeps the focus and its text) or
    /// while a field's refusal of this very move is pending. Accepted, the
    /// field counts as left until it is entered or typed into again: the
    /// focus then moving on runs its rule no more.
    static bool SaiDoCampo(QWidget* destino);

    /// Why the field being asked is left: Qt::MouseFocusReason for a click on
    /// another control (a rule that moves the focus on does not override the
    /// control clicked), the keyboard's reasons, Qt::OtherFocusReason for a
    /// way out that moves no focus.
    static Qt::FocusReason Motivo();

    /// The field's rule runs only while this is true (a page turns its checks
    /// off while it loads).
    void SetAtivo(bool valor) { m_ativo = valor; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TSaidaFoco(QWidget* campo, Regra regra);
    void Devolve();
    /// Said: the focus comes back; a click refused goes nowhere.
    void Recusa(Qt::FocusReason motivo);
    /// The field or one of its focus proxies.
    bool Vigia(const QWidget* w) const;

    QPointer<QWidget> m_campo;
    // The field's own class: while it is destroyed its meta-object is a base's.
    const QMetaObject* m_metaCampo;
    Regra m_regra;
    bool m_ativo = true;
    bool m_avaliando = false;
    bool m_dentro = false;      // the field got the focus and has not left it
    bool m_saidaAceita = false; // a way out accepted the field as it stands
};

} // namespace zorv
