/*
 * Gathers what the declaration reports share: De copies the declarant's header values out of the
 * declaration, and the relatorio helpers turn raw values into fonts, amounts and masked numbers.
 * The copy is a snapshot, so later changes to the declaration do not reach it.
 */
#include "reports/DeclaranteRelatorio.h"

#include "model/CodecNi.h"
#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/text/Formats.h"
#include "platform/files/Folders.h"
#include "reports/LinhaEvento.h"
#include "reports/TPintorPagina.h"
#include "submission/TArquivoZorv.h"

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void iniciaRecursosLogo() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

TDeclaranteRelatorio TDeclaranteRelatorio::De(const TZorv& zorv) {
    TDeclaranteRelatorio d;
    auto& contribuinte = zorv.GetContribuinte();
    d.pessoaFisica = contribuinte.GetTipo() == 1;
    d.niFormatado = contribuinte.GetNiFormatado();
    d.nome = contribuinte.Nome.GetTexto();
    d.anoCalendario = zorv.GetAnoCalendario();
    d.tipo = zorv.GetTipo();
    d.evento = LinhaEvento(zorv, FormaLinhaEvento::ComoGravada);
    d.copa = zorv.GetCopa() != 0;
    return d;
}

QString TDeclaranteRelatorio::TextoTipo() const {
    if (tipo == u"O")
        return QStringLiteral("Tipo: Original");
    if (tipo == u"R")
        return QStringLiteral("Tipo: Retificadora");
    return {};
}

namespace relatorio {

QFont Fonte(qreal pontos, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QFont FonteValor(const QString& texto, qreal largura, qreal pontos, bool negrito) {
    constexpr qreal kMenor = 5;
    // From 8 points this measures 8, 7.5 and so on to 5.5; size 5 is returned unmeasured. The
    // added zero reserves the gap beside the amount.
    for (qreal p = pontos; p > kMenor; p -= 0.5) {
        const QFont f = Fonte(p, negrito);
        if (TPintorPagina::LarguraTexto(texto + u'0', f) <= largura)
            return f;
    }
    return Fonte(kMenor, negrito);
}

// 12345678 prints as "1.234,56"; the last two digits are cut, not rounded.
QString Valor(qint64 v) {
    return formats::formatScaled(v, 4, 2, true);
}

QString Meses(qint64 v) {
    return formats::formatScaled(v, 4, 1, true);
}

QString MascaraNi(const QString& ni) {
    return codecni::Mascara(ni);
}

QString FormataNiBase(const QString& base, const QString& tipo) {
    if (tipo == u"1") {
        // Check digits are added only to a whole base of nine digits. A partial one such as "123"
        // gets none and is just padded, to 00000000123 before masking.
        const QString digitos =
            base.size() == 9 && ExtraiDigitos(base) == base ? codecni::ComDigitosCpf(base).mid(9) : QString();
        return MascaraNi(QString(base + digitos).rightJustified(11, u'0'));
    }
    if (tipo == u"2") {
        const QString digitos = base.size() == 12 && ExtraiDigitos(base) == base
                                    ? codecni::ComDigitosCnpj(base).mid(12)
                                    : QString();
        return MascaraNi(QString(base + digitos).rightJustified(14, u'0'));
    }
    return base;
}

QImage Logo() {
    // The resource must be registered before its path is opened, or the image could come back
    // null.
    iniciaRecursosLogo();
    return QImage(QStringLiteral(":/pendencias/logo.png"));
}

QString PastaDeclaracao(const TZorv& zorv) {
    const QString ni = zorv.GetContribuinte().GetNi();
    // The folder depends on the declarant's number, so without one the answer is empty.
    if (ni.isEmpty())
        return {};
    return TArquivoZorv::PastaPadrao(folders::programFolder(), ni, zorv.GetAnoCalendarioAtual());
}

} // namespace relatorio

} // namespace zorv
