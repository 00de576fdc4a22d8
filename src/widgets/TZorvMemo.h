#pragma once

#include <QPlainTextEdit>

#include "model/IObservador.h"

namespace zorv {

class TTexto;

/// A multi-line memo bound to a text value (not owned) as one of its
/// observers. On leaving it drops blank lines and every "|", then commits.
class TZorvMemo : public QPlainTextEdit, public IObservador {
    Q_OBJECT
public:
    explicit TZorvMemo(QWidget* parent = nullptr);
    ~TZorvMemo() override;

    /// Binds the memo (null unbinds) and shows the value's text.
    void AssociaDado(TTexto* Dado);
    TTexto* GetDado() const { return m_dado; }

    /// Hands a modified text to the value; on a TErro focuses the memo,
    /// shows the message and answers false (the text stays modified).
    bool ConfirmaValor();

    /// The text with blank lines and every "|" removed.
    static QString Limpa(const QString& texto);
    /// Limits what typing, pastes, drops and input methods insert (0: no
    /// limit); a longer text already there is kept and can only shrink.
    void SetLimites(int linhas, int caracteres);
    int MaxLinhas() const { return m_maxLinhas; }
    int MaxCaracteres() const { return m_maxCaracteres; }
    /// What a limit refused of an insertion.
    enum class Recusa { Nenhuma, Linha, Caractere };
    /// The part of `inserido` that fits into `base` (line breaks count as one
    /// character), and in `recusa` what was refused.
    static QString CabeNoLimite(const QString& base, const QString& inserido, int linhas, int caracteres,
                                Recusa& recusa);

    void ObservavelAlterado(IObservavel* sender) override;
    void ObservavelDestruido(IObservavel* sender) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString Texto(bool Formatado) const;
    void MostraTexto(const QString& texto);

    // Inserts what fits of `texto` at the cursor; says what was refused.
    bool InsereLimitado(const QString& texto, bool parcial);
    // The text as it would be without the selection.
    QString TextoSemSelecao() const;
    TTexto* m_dado = nullptr;
    bool m_dentro = false;
    int m_maxLinhas = 0;
    int m_maxCaracteres = 0;
};

} // namespace zorv
