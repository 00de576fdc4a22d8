#pragma once

#include <stdexcept>

#include <QString>

namespace zorv {

/// A tag that names no record type reached a place that needs a type.
class EConversaoRegistro : public std::runtime_error {
public:
    explicit EConversaoRegistro(const QString& mensagem);
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace zorv
