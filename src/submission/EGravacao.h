#pragma once

#include <stdexcept>

#include <QString>

namespace zorv {

/// The writer refuses to go on: a value it would have to write is one the
/// file's own import refuses, the file could not be written, or the envelope
/// could not be completed. The generation fails and the partial file is
/// removed.
class EGravacao : public std::runtime_error {
public:
    /// What stopped the writing: it tells the user what to do.
    enum class Tipo {
        Recusa,  ///< a value of the declaration the import refuses: the user corrects it
        Arquivo, ///< the file could not be written: the message is whole, with what to do
        Interna, ///< something the writer cannot write past (the envelope, the database's columns)
    };
    explicit EGravacao(const QString& mensagem, Tipo tipo = Tipo::Recusa);
    QString Mensagem() const { return m_mensagem; }
    Tipo TipoFalha() const { return m_tipo; }

private:
    QString m_mensagem;
    Tipo m_tipo;
};

} // namespace zorv
