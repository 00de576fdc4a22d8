#include "import/TLinhaI.h"

#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TextoAscii.h"

namespace zorv {

void TLinhaI::SetTexto(const QString& texto) {
    m_itens.Divide(texto);
    dividida();
}

void TLinhaI::SetBytes(QByteArrayView bytes) {
    m_itens.DivideBytes(bytes);
    dividida();
}

void TLinhaI::dividida() {
    m_tamanho = m_itens.Texto().size();
    m_qtdCampos = int(m_itens.Count()) - 2;
    // The tag is looked up without regard to case; only the header's is
    // compared exactly there, so it is told apart in any case here.
    const QStringView tag = m_itens.Item(0);
    m_tipo = ascii::iguaisSemCaixa(tag, u"ZORV") ? TTipoRegistro::RZORV : TRegrasAnalisador::TipoDoNome(tag);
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
