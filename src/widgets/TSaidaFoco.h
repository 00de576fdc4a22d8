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

    /// The field's rule runs only while this is true (a page turns its checks
    /// off while it loads).
    void SetAtivo(bool valor) { m_ativo = valor; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TSaidaFoco(QWidget* campo, Regra regra);
    void Devolve();

    QPointer<QWidget> m_campo;
    // The field's own class: while it is destroyed its meta-object is a base's.
    const QMetaObject* m_metaCampo;
    Regra m_regra;
    bool m_ativo = true;
    bool m_avaliando = false;
    bool m_dentro = false; // the field got the focus and has not left it
};

} // namespace zorv
