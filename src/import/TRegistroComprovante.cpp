/*
 * Cuts fixed columns out of one stored line: a field number is mapped to a column and width, and
 * amount fields also pass through a converter made on first use.
 */
#include "import/TRegistroComprovante.h"

#include "model/TMonetario.h"

namespace zorv {

TRegistroComprovante::TRegistroComprovante() = default;
// Defined here, where TMonetario is complete, because the unique_ptr member needs the full type to
// delete it.
TRegistroComprovante::~TRegistroComprovante() = default;

void TRegistroComprovante::SetLinha(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    m_linha = texto.left(fim);
}

TRegistroComprovante::TPosicao TRegistroComprovante::Posicao(int numero) {
    switch (numero) {
    case 1:
        return {1, 11};
    case 11:
        return {147, 60};
    case 12:
        return {207, 15};
    case 13:
        return {222, 200};
    default:
        // Fields 5 to 10 sit side by side: field 7 starts at 57 + 2 * 15 = 87, and field 10 ends
        // at 146, just before field 11.
        if (numero >= 5 && numero <= 10)
            return {57 + (numero - 5) * 15, 15};
        return {0, 0};
    }
}

bool TRegistroComprovante::CampoValor(int numero) {
    return (numero >= 5 && numero <= 10) || numero == 12;
}

QString TRegistroComprovante::Campo(int numero) const {
    const TPosicao p = Posicao(numero);
    return p.Inicio ? m_linha.mid(p.Inicio - 1, p.Tamanho) : QString();
}

QString TRegistroComprovante::CampoFormatado(int numero) const {
    return CampoValor(numero) ? Valor(Posicao(numero).Inicio) : Campo(numero);
}

QString TRegistroComprovante::Valor(int inicio) const {
    const QString texto = m_linha.mid(inicio - 1, 15);
    if (!m_valor)
        m_valor = std::make_unique<TMonetario>();
    if (m_valor->AtribuiCentavos(texto) == Msg::SemErro)
        return m_valor->GetTexto();
    return texto;
}

} // namespace zorv
