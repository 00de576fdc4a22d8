#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace zorv {

/// The type-ahead of the declaration lists: keys typed in a burst build one
/// text, searched once the typing pauses for more than 0.00001 day.
class TBuscaDigitada {
public:
    /// Milliseconds from any fixed origin.
    using Relogio = std::function<qint64()>;
    /// 0.00001 day.
    static constexpr qint64 PausaMs = 864;

    /// A steady clock unless the caller gives one.
    explicit TBuscaDigitada(Relogio relogio = {});

    /// Appends a typed character and keeps its time; control characters
    /// (Enter, Backspace, ...) are not part of a number and are left out.
    void Tecla(QChar tecla);
    /// A burst is being typed or waits for its pause.
    bool Pendente() const { return !m_texto.isEmpty(); }
    /// After the pause: the text to search, the buffer emptied. Before it,
    /// or with nothing typed: nothing.
    std::optional<QString> Verifica();

private:
    Relogio m_relogio;
    QString m_texto;
    qint64 m_ultimaTecla = 0;
};

} // namespace zorv
