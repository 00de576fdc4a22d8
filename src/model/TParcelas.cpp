/*
 * Keeps the members of a total in one list, added ones first and subtracted ones after, with
 * m_somadas marking the border, and sums them on demand. Soma reads each member through its
 * pointer, so a destroyed member has to leave through Remove before the next sum.
 */
#include "model/TParcelas.h"

#include <limits>
#include <utility>

#include "model/TMonetario.h"

namespace zorv {

bool TParcelas::Adiciona(TMonetario* parcela, IObservador* total) {
    if (!parcela)
        return false;
    // Goes in at the border: with 2 added and 1 subtracted, the new member takes index 2 and the
    // subtracted one moves to 3.
    m_lista.insert(m_lista.cbegin() + m_somadas, Parcela{parcela, parcela});
    parcela->AdicionaObservador(total);
    ++m_somadas;
    return true;
}

bool TParcelas::Subtrai(TMonetario* parcela, IObservador* total) {
    if (!parcela)
        return false;
    m_lista.append(Parcela{parcela, parcela});
    parcela->AdicionaObservador(total);
    return true;
}

void TParcelas::Solta(IObservador* total) {
    for (const Parcela& parcela : std::as_const(m_lista))
        parcela.valor->RemoveObservador(total);
    m_lista.clear();
    m_somadas = 0;
}

bool TParcelas::Remove(IObservavel* face) {
    bool removeu = false;
    // Walks backwards, so a removal shifts only entries already visited; a member listed twice
    // loses both.
    for (qsizetype i = m_lista.size() - 1; i >= 0; --i) {
        if (m_lista[i].face != face)
            continue;
        m_lista.remove(i);
        // Keep the added members counted, so no subtracted one changes sign.
        if (i < m_somadas)
            --m_somadas;
        removeu = true;
    }
    return removeu;
}

qint64 TParcelas::Soma() const {
    // 128 bits hold the sum of any number of 64-bit members a list can have.
    __extension__ using Largo = __int128;
    Largo soma = 0;
    for (qsizetype i = 0; i < m_lista.size(); ++i) {
        const qint64 valor = m_lista[i].valor->GetValor();
        // With m_somadas at 2, the values 10, 5 and 3 give 12. Widening before the minus keeps the
        // lowest 64-bit value from overflowing.
        soma += i < m_somadas ? Largo(valor) : -Largo(valor);
    }
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    return soma > Largo(maximo) ? maximo : soma < Largo(minimo) ? minimo : qint64(soma);
}

} // namespace zorv
