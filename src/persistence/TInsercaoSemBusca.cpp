/*
 * Watches a batch's items arrive in order and answers whether the next one can go in without a
 * duplicate look-up: Inicia opens the batch, Nova moves the remembered block and key forward, and
 * after Encerra Nova answers false until the next Inicia.
 */
#include "persistence/TInsercaoSemBusca.h"

namespace zorv {

void TInsercaoSemBusca::Inicia(bool semItens) {
    m_ativa = semItens;
    m_temBloco = false;
    m_fonte = 0;
    m_codigo.clear();
    m_ultima.clear();
    m_blocosFechados.clear();
}

void TInsercaoSemBusca::Encerra() {
    m_ativa = false;
    m_blocosFechados.clear();
}

bool TInsercaoSemBusca::Nova(qint64 fonte, const QString& codigo, const QString& tipo, const QString& numero,
                             const QString& processo, const QString& vara, const QString& municipio) {
    if (!m_ativa)
        return false;
    const QString bloco = codigo.trimmed();
    QStringList chave{tipo.trimmed(), numero.trimmed(), processo.trimmed(), vara.trimmed(),
                      municipio.trimmed()};
    if (!m_temBloco || fonte != m_fonte || bloco != m_codigo) {
        if (m_temBloco)
            m_blocosFechados.emplace(m_fonte, m_codigo);
        // A block met again may hold the keys stored the first time.
        if (m_blocosFechados.count({fonte, bloco}) != 0) {
            Encerra();
            return false;
        }
        m_temBloco = true;
        m_fonte = fonte;
        m_codigo = bloco;
    } else if (!(m_ultima < chave)) {
        // An equal key lands here too, since the order must be strict: after number "002", another
        // "002" ends the batch just as "001" does.
        Encerra();
        return false;
    }
    m_ultima = std::move(chave);
    return true;
}

} // namespace zorv
