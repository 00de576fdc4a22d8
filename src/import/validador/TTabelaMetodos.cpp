/*
 * Stores the rules a validator class publishes under case-folded names and finds one by walking
 * from that class's table up through its ancestors.
 */
#include "import/validador/TTabelaMetodos.h"

#include <QStringList>

#include "leiaute/TextoAscii.h"

namespace zorv {

TTabelaMetodos::TTabelaMetodos(const TTabelaMetodos* base,
                               std::initializer_list<std::pair<const char*, TMetodo>> metodos)
    : m_base(base) {
    for (const auto& [nome, metodo] : metodos) {
        const QString n = QString::fromLatin1(nome);
        m_metodos.insert(ascii::maiusculas(n), metodo);
        m_nomes.append(n);
    }
}

TTabelaMetodos::TMetodo TTabelaMetodos::Procura(QStringView nome) const {
    const QString chave = ascii::maiusculas(nome);
    // The nearest table wins, so a class that publishes a name again hides its base's rule of that
    // name.
    for (const TTabelaMetodos* t = this; t; t = t->m_base) {
        if (const auto it = t->m_metodos.constFind(chave); it != t->m_metodos.cend())
            return it.value();
    }
    return nullptr;
}

QStringList TTabelaMetodos::Nomes() const {
    return m_nomes;
}

} // namespace zorv
