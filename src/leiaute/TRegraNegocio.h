#pragma once

#include <QString>

namespace zorv {

/// One catalogue entry: a rule's name, whether its failure warns or refuses,
/// and its message, which may hold "%s" placeholders. Immutable: a rule that
/// words one failure more precisely carries that text with the failure.
class TRegraNegocio {
public:
    static constexpr quint8 kAviso = 1;
    static constexpr quint8 kErro = 2;

    TRegraNegocio(const QString& nome, quint8 categoria, const QString& mensagem)
        : m_nome(nome), m_categoria(categoria), m_mensagem(mensagem) {}

    const QString& Nome() const { return m_nome; }
    quint8 Categoria() const { return m_categoria; }
    bool EhAviso() const { return m_categoria == kAviso; }
    const QString& Mensagem() const { return m_mensagem; }

private:
    QString m_nome;
    quint8 m_categoria;
    QString m_mensagem;
};

} // namespace zorv
