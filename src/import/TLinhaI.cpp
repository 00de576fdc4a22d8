#include "import/TLinhaI.h"

#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TextoAscii.h"

namespace zorv {

void TLinhaI::SetTexto(const QString& texto) {
    m_texto = texto;
    m_tamanho = texto.size();
    m_itens.Divide(texto);
    m_qtdCampos = int(m_itens.Count()) - 2;
    m_tipo = TRegrasAnalisador::TipoDoNome(ascii::maiusculas(m_itens.Item(0)));
}

QString TLinhaI::Campo(qsizetype indice) const {
    const QStringView item = m_itens.Item(indice);
    return indice == 0 ? ascii::maiusculas(item) : item.toString();
}

void TLinhaI::LimpaCampos(QStringView campos) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (campos[i] != u'|')
            continue;
        bool ok = false;
        const qsizetype posicao = campos.mid(inicio, i - inicio).toLongLong(&ok);
        if (ok)
            m_itens.EsvaziaItem(posicao);
        inicio = i + 1;
    }
}

} // namespace zorv
