#pragma once

#include <QString>

namespace zorv {

/// The what's-new topics and the rule of their texts: one text open at a
/// time, and a click while one is open only closes it.
class TRegrasNovidade {
public:
    static constexpr int QuantidadeTopicos = 4;

    /// The topic's lines and the top of its text.
    static QString Texto(int topico);
    static int Topo(int topico);

    /// A click on a topic; answers the topic now open (-1 none).
    int Clica(int topico);
    /// A click on the open text closes it.
    void Fecha() { m_aberto = -1; }
    int Aberto() const { return m_aberto; }

private:
    int m_aberto = -1;
};

} // namespace zorv
