#pragma once

#include <stdexcept>

#include <QString>

namespace zorv {

/// The writer refuses to go on: a value it would have to write is one the
/// file's own import refuses, or the envelope could not be completed. The
/// generation fails and the partial file is removed.
class EGravacao : public std::runtime_error {
public:
    explicit EGravacao(const QString& mensagem);
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace zorv
