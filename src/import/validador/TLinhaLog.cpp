#include "import/validador/TLinhaLog.h"

namespace zorv {

namespace {
const QString kValor = QStringLiteral("Valor: ");
const QString kAviso = QStringLiteral("     Aviso: ");
const QString kErro = QStringLiteral("      Erro: ");
} // namespace

QString TLinhaLog::SemDoisPontos(QString texto) {
    texto.replace(u':', u';');
    return texto;
}

QString TLinhaLog::RotuloSeguro(const QString& texto) {
    const qsizetype p = texto.indexOf(u':');
    if (p < 0)
        return texto;
    return texto.left(p + 1) + SemDoisPontos(texto.mid(p + 1));
}

QString TLinhaLog::Monta(qint64 linha, const QString& textoRegistro, const QString& textoCampo,
                         const QString& valor, bool aviso, const QString& mensagem) {
    QString r;
    r.reserve(80 + mensagem.size());
    r += QStringLiteral("Linha: ");
    r += QStringLiteral("%1").arg(linha, 2, 10, QLatin1Char('0'));
    r += u' ';
    r += RotuloSeguro(textoRegistro).leftJustified(17, u' ');
    r += u' ';
    r += RotuloSeguro(textoCampo);
    r += u' ';
    r += kValor;
    r += valor.isEmpty() ? QStringLiteral("XXXXX") : SemDoisPontos(valor);
    r += aviso ? kAviso : kErro;
    r += mensagem;
    return r;
}

std::optional<TLinhaLog> TLinhaLog::Interpreta(const QString& texto) {
    if (!texto.startsWith(QStringLiteral("Linha: ")))
        return std::nullopt;
    const qsizetype fimNumero = texto.indexOf(u' ', 7);
    if (fimNumero < 0)
        return std::nullopt;
    bool ok = false;
    TLinhaLog r;
    r.linha = texto.mid(7, fimNumero - 7).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qsizetype pValor = texto.indexOf(QStringLiteral(" ") + kValor, fimNumero);
    if (pValor < 0)
        return std::nullopt;
    // Record and field texts, neither holding "Valor: " nor a stray ":".
    const QString meio = texto.mid(fimNumero + 1, pValor - fimNumero - 1);
    const qsizetype pCampo = meio.indexOf(QStringLiteral(" Campo:"));
    if (pCampo >= 0) {
        r.textoRegistro = meio.left(pCampo);
        r.textoCampo = meio.mid(pCampo);
    } else {
        r.textoRegistro = meio;
    }
    while (r.textoRegistro.endsWith(u' '))
        r.textoRegistro.chop(1);
    const qsizetype inicioValor = pValor + 1 + kValor.size();
    const qsizetype pAviso = texto.indexOf(kAviso, inicioValor);
    const qsizetype pErro = texto.indexOf(kErro, inicioValor);
    qsizetype pMarca = -1;
    if (pAviso >= 0 && (pErro < 0 || pAviso < pErro)) {
        pMarca = pAviso;
        r.aviso = true;
        r.mensagem = texto.mid(pAviso + kAviso.size());
    } else if (pErro >= 0) {
        pMarca = pErro;
        r.mensagem = texto.mid(pErro + kErro.size());
    } else {
        return std::nullopt;
    }
    r.valor = texto.mid(inicioValor, pMarca - inicioValor);
    return r;
}

} // namespace zorv
