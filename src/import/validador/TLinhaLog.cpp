/*
 * Writes the lines of the analysis log and takes them apart again. Monta and MontaEm share
 * montaInicio for all that precedes the message; Monta then appends a finished text, while MontaEm
 * has message and arguments joined directly in the caller's buffer. Interpreta finds the pieces by
 * searching for the same marks, which works because colons in the value and after a label were
 * replaced on writing. A change to a mark or to the spacing therefore has to suit both directions.
 */
#include "import/validador/TLinhaLog.h"

#include <charconv>

#include "leiaute/TListaValidadores.h"

namespace zorv {

namespace {
const QString kValor = QStringLiteral("Valor: ");
const QString kAviso = QStringLiteral("     Aviso: ");
const QString kErro = QStringLiteral("      Erro: ");

// What was appended to `r` from `de` on is written with ";" for ":". In
// place: a log line per failed check adds up on a file full of errors.
void trocaDoisPontos(QString& r, qsizetype de) {
    // data() detaches the string once; each write swaps one character for one, so the pointer
    // stays good while the search goes on.
    QChar* const c = r.data();
    for (qsizetype p = r.indexOf(u':', de); p >= 0; p = r.indexOf(u':', p + 1))
        c[p] = u';';
}

// Appends a label text (" Registro: ...", " Campo: ..."): the ":" of its
// label kept, any in what follows replaced.
void acrescentaRotulo(QString& r, QStringView texto) {
    const qsizetype inicio = r.size();
    r += texto;
    // Only the first colon is spared: " Campo: 2:3" has it at 6, replacement starts at 7 and gives
    // " Campo: 2;3". A text without a colon is left as it is.
    const qsizetype p = texto.indexOf(u':');
    if (p >= 0)
        trocaDoisPontos(r, inicio + p + 1);
}

// Everything up to the message.
void montaInicio(QString& r, qint64 linha, QStringView textoRegistro, QStringView textoCampo,
                 QStringView valor, bool aviso) {
    // resize(0) keeps the allocation, which clear() would give up. The views passed in must not
    // point into r, as it is overwritten from here on.
    r.resize(0);
    r.reserve(128 + textoRegistro.size() + textoCampo.size() + valor.size());
    r += QLatin1StringView("Linha: ");
    // At least two digits.
    if (linha >= 0 && linha < 10)
        r += u'0';
    // A qint64 needs at most 20 characters with its sign, so to_chars cannot run out of room and
    // its error code is not looked at.
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, linha).ptr;
    r += QLatin1StringView(digitos, fim - digitos);
    r += u' ';
    const qsizetype inicioRegistro = r.size();
    acrescentaRotulo(r, textoRegistro);
    // Pads the record text to 17 characters so that the fields line up: " Registro: IDREC" has 16
    // and gets one blank. A longer text is not cut.
    for (qsizetype n = r.size() - inicioRegistro; n < 17; ++n)
        r += u' ';
    r += u' ';
    acrescentaRotulo(r, textoCampo);
    r += u' ';
    r += kValor;
    if (valor.isEmpty()) {
        // Interpreta hands this filler back as the value; it does not turn it into an empty one.
        r += QLatin1StringView("XXXXX");
    } else {
        const qsizetype inicioValor = r.size();
        r += valor;
        trocaDoisPontos(r, inicioValor);
    }
    r += aviso ? kAviso : kErro;
}

} // namespace

QString TLinhaLog::SemDoisPontos(QString texto) {
    texto.replace(u':', u';');
    return texto;
}

QString TLinhaLog::Monta(qint64 linha, const QString& textoRegistro, const QString& textoCampo,
                         const QString& valor, bool aviso, const QString& mensagem) {
    QString r;
    montaInicio(r, linha, textoRegistro, textoCampo, valor, aviso);
    r += mensagem;
    return r;
}

void TLinhaLog::MontaEm(QString& r, qint64 linha, QStringView textoRegistro, QStringView textoCampo,
                        QStringView valor, bool aviso, QStringView mensagem, QStringView argumentos) {
    montaInicio(r, linha, textoRegistro, textoCampo, valor, aviso);
    TListaValidadores::AcrescentaMensagem(r, mensagem, argumentos);
}

std::optional<TLinhaLog> TLinhaLog::Interpreta(const QString& texto) {
    if (!texto.startsWith(QStringLiteral("Linha: ")))
        return std::nullopt;
    // 7 is the length of "Linha: ", so the number starts there.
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
    // The blank before the label stays with the field text, as it was given to Monta; without a
    // label the whole middle is the record text.
    const qsizetype pCampo = meio.indexOf(QStringLiteral(" Campo:"));
    if (pCampo >= 0) {
        r.textoRegistro = meio.left(pCampo);
        r.textoCampo = meio.mid(pCampo);
    } else {
        r.textoRegistro = meio;
    }
    // Removes the padding and the separator that montaInicio put after the record text.
    while (r.textoRegistro.endsWith(u' '))
        r.textoRegistro.chop(1);
    // The extra 1 skips the blank that was searched for together with kValor.
    const qsizetype inicioValor = pValor + 1 + kValor.size();
    const qsizetype pAviso = texto.indexOf(kAviso, inicioValor);
    const qsizetype pErro = texto.indexOf(kErro, inicioValor);
    qsizetype pMarca = -1;
    // The earlier mark wins: a message may itself contain the other mark, but the value before it
    // cannot, having lost its colons.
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
