#pragma once

#include <initializer_list>
#include <utility>

#include <QHash>
#include <QString>

namespace zorv {

class TRegras;

/// The rules a validator class publishes, by name (letter case ignored),
/// chained to the table of its base class.
class TTabelaMetodos {
public:
    using TMetodo = bool (*)(TRegras&);

    TTabelaMetodos(const TTabelaMetodos* base,
                   std::initializer_list<std::pair<const char*, TMetodo>> metodos);

    /// The method of a name in this class or an ancestor; null when none.
    TMetodo Procura(QStringView nome) const;
    /// Names published by this class itself.
    QStringList Nomes() const;

private:
    const TTabelaMetodos* m_base;
    QHash<QString, TMetodo> m_metodos;
    QStringList m_nomes;
};

/// An entry of a method table: the rule `Nome` of class `Classe`.
#define ZORV_REGRA(Classe, Nome)                                                                             \
    std::pair<const char*, ::zorv::TTabelaMetodos::TMetodo> {                                                \
#Nome, [](::zorv::TRegras & r) { return static_cast<Classe&>(r).Nome(); }                            \
    }

} // namespace zorv
