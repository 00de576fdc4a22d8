// libFuzzer target: any text through the receipt-number helpers. A base of
// ten digits gets two check digits that make a valid receipt; a valid
// receipt keeps its digits through the mask and back.

#include <cstdint>
#include <cstdlib>

#include <QString>

#include "model/TNumeroRecibo.h"

namespace {

void confere(bool condicao) {
    if (!condicao)
        std::abort();
}

bool digitos(const QString& t) {
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using zorv::TNumeroRecibo;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    using zorv::Msg;
    const Msg codigo = TNumeroRecibo::ValidaRecibo(texto);
    confere(codigo == Msg::SemErro || codigo == Msg::NumeroReciboInvalido);
    if (codigo == Msg::SemErro)
        confere(texto.size() == 12);

    QString semMascara = texto;
    const QString devolvido = TNumeroRecibo::RetiraMascaraRecibo(semMascara);
    confere(devolvido == semMascara);
    confere(!semMascara.contains(u'-') && !semMascara.contains(u'.') && !semMascara.contains(u'/'));

    const QString dv = TNumeroRecibo::CalculaDigitosRecibo(texto);
    if (texto.size() == 10 && digitos(texto)) {
        confere(dv.size() == 2 && digitos(dv));
        if (texto != QStringLiteral("0000000000") || dv != QStringLiteral("00"))
            confere(TNumeroRecibo::ValidaRecibo(texto + dv) == Msg::SemErro);
    } else {
        confere(dv.isEmpty());
    }

    if (texto.size() == 12) {
        QString mascarado = texto;
        TNumeroRecibo::FormataRecibo(mascarado);
        confere(mascarado.size() > 12);
        if (codigo == Msg::SemErro) {
            TNumeroRecibo::RetiraMascaraRecibo(mascarado);
            confere(mascarado == texto);
        }
    }
    return 0;
}
