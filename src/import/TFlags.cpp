/*
 * Pairs a bit set indexed by line number with a blank-field store read in step with the line
 * counter.
 */
#include "import/TFlags.h"

namespace zorv {

TFlags::TFlags(const QString& caminhoCampos) : m_campos(caminhoCampos) {}

bool TFlags::Importavel(qint64 linha) const {
    return linha >= 0 && linha < qint64(m_bits.size()) && m_bits[std::size_t(linha)];
}

void TFlags::Marca(qint64 linha, bool importavel) {
    if (linha < 0)
        return;
    if (linha >= qint64(m_bits.size()))
        m_bits.resize(std::size_t(linha) + 1);
    m_bits[std::size_t(linha)] = importavel;
    m_campos.GravaLinha(linha);
}

void TFlags::SetTamanho(qint64 bits) {
    m_bits.resize(std::size_t(qMax<qint64>(bits, 0)));
}

QString TFlags::CamposALimpar() {
    m_campos.Posiciona(m_linha);
    // A row for another line is not consumed here.
    if (m_campos.Fim() || m_campos.Linha() != m_linha)
        return {};
    QString campos = m_campos.Campos();
    m_campos.Proximo();
    return campos;
}

void TFlags::Reinicia() {
    m_linha = 0;
    m_campos.Primeiro();
}

} // namespace zorv
