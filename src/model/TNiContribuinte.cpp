/*
 * Works out which kind of taxpayer number a text is and hands masking, check digits and validation
 * to the CPF, CNPJ or process-number class. The public static routines use the length or the kind
 * they are given, while the overrides ask TipoDoTexto, which also weighs the stored kind and
 * SomenteCnpj. Lengths are those of unmasked text, so a mask has to be stripped before a text is
 * classed. TipoDoTexto can change the stored kind even from a const call, so one call can alter
 * the answer of a later one.
 */
#include "model/TNiContribuinte.h"

#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiProcesso.h"

namespace zorv {

TNiContribuinte::TNiContribuinte(Criacao criacao) {
    switch (criacao) {
    case CreateAutomatico:
        Tipo = 0;
        break;
    case CreateCpf:
        Tipo = 1;
        break;
    case CreateCnpj:
        Tipo = 2;
        // Tipo alone would fall back to automatic on a short text; this flag holds the answer at
        // 2.
        SomenteCnpj = true;
        break;
    case CreateCnpjMatriz:
        Tipo = 2;
        ExigeMatriz = true;
        SomenteCnpj = true;
        break;
    }
}

quint8 TNiContribuinte::TipoNi(const QString& texto) {
    const qsizetype n = texto.size();
    // Bases and full numbers both count: 9 and 11 for a CPF, 12 and 14 for a CNPJ. A length of 10
    // fits no kind and gives 0.
    if (n == 9 || n == 11)
        return 1;
    if (n >= 12 && n <= 14)
        return 2;
    if (n >= 15 && n <= 20)
        return 3;
    return 0;
}

void TNiContribuinte::FormataNi(QString& texto) {
    FormataPorTipo(texto, TipoNi(texto));
}

void TNiContribuinte::FormataPorTipo(QString& texto, quint8 tipo) {
    switch (tipo) {
    case 1:
        TCpf::FormataCpf(texto);
        break;
    case 2:
        TCnpj::FormataCnpj(texto);
        break;
    default:
        break;
    }
}

Msg TNiContribuinte::ValidaNi(const QString& texto, quint8 tipo, bool exigeMatriz, bool permiteVazio) {
    if (tipo == 0)
        tipo = TipoNi(texto);
    switch (tipo) {
    case 1:
        return TCpf::ValidaCpf(texto, permiteVazio);
    case 2:
        return TCnpj::ValidaCnpj(texto, exigeMatriz, permiteVazio);
    case 3:
        return TNiProcesso::ValidaProcesso(texto, permiteVazio);
    default:
        return Msg::CpfCnpjInvalido;
    }
}

QString TNiContribuinte::CalculaDigitosNi(const QString& base) {
    switch (TipoNi(base)) {
    case 1:
        return TCpf::CalculaDigitosCpf(base);
    case 2:
        return TCnpj::CalculaDigitosCnpj(base);
    default:
        return {};
    }
}

quint8 TNiContribuinte::TipoDoTexto(const QString& texto) const {
    if (SomenteCnpj && Tipo != 3)
        return 2;
    // Reached without SomenteCnpj, as after SetTipo(2) on an automatic number. An 11-character
    // text then resets Tipo to 0 and is classed as 1, and a later 16-character text gives 3
    // instead of 2. An empty text resets it too.
    if (Tipo == 2 && texto.size() < 12)
        Tipo = 0;
    return Tipo != 0 ? Tipo : TipoNi(texto);
}

quint8 TNiContribuinte::GetTipo() const {
    return TipoDoTexto(NiSemMascara);
}

void TNiContribuinte::SetTipo(quint8 tipo) {
    Tipo = tipo;
}

void TNiContribuinte::ExtraiBase(QString& texto) const {
    // Stripping comes first because the length picks the kind: an automatic number given as 18
    // masked characters would class as 3, but its 14 bare ones give 2 and are cut to 12.
    RetiraMascara(texto);
    switch (TipoDoTexto(texto)) {
    case 1:
        texto.truncate(9);
        break;
    case 2:
        texto.truncate(12);
        break;
    case 3:
        texto.truncate(20);
        break;
    default:
        break;
    }
}

void TNiContribuinte::AplicaMascara(QString& texto) const {
    FormataPorTipo(texto, TipoDoTexto(texto));
}

QString TNiContribuinte::CalculaDigitos(const QString& base) const {
    switch (TipoDoTexto(base)) {
    case 1:
        return TCpf::CalculaDigitosCpf(base);
    case 2:
        return TCnpj::CalculaDigitosCnpj(base);
    default:
        return {};
    }
}

Msg TNiContribuinte::Valida(const QString& texto) const {
    switch (TipoDoTexto(texto)) {
    case 1:
        return TCpf::ValidaCpf(texto, Opcional);
    case 2:
        return TCnpj::ValidaCnpj(texto, ExigeMatriz, Opcional);
    case 3:
        return TNiProcesso::ValidaProcesso(texto, Opcional);
    default:
        return texto.isEmpty() ? Msg::NumeroInscricaoCpfCnpjObrigatorio : Msg::CpfCnpjInvalido;
    }
}

void TNiContribuinte::ValidaEventoRegistrandoErro(TErros& erros, const QString& pertence,
                                                  const QString& quemEh, Obj objeto,
                                                  const QString& dataEvento, qint16 tipoEvento,
                                                  bool especial) const {
    // The declaration's forms of "no date": 30/12/1899 (also written 30/12/99),
    // an empty mask, or nothing at all.
    const QString data = dataEvento.trimmed();
    const bool semData = data.isEmpty() || data == QStringLiteral("/  /") ||
                         data == QStringLiteral("30/12/1899") || data == QStringLiteral("30/12/99");
    auto registra = [&](Msg codigo, const QString& argumento) {
        erros.Adiciona(ETipoDataEventoInvalida(codigo, argumento, TErro::Erro, TErro::BotaoOk, 0, pertence,
                                               quemEh, objeto));
    };
    // The length decides here, not Tipo. A CNPJ declarant is asked only for the date, and
    // tipoEvento is ignored.
    if (TipoNi(NiSemMascara) == 2) {
        if (especial && semData)
            registra(Msg::DataEventoObrigatoria, QString());
        return;
    }
    if (especial && semData) {
        if (tipoEvento == 1)
            registra(Msg::DataObrigatoriaPara, QStringLiteral("encerramento de espólio"));
        else if (tipoEvento == 2)
            registra(Msg::DataObrigatoriaPara, QStringLiteral("saída definitiva do país"));
        else
            registra(Msg::SituacaoEspecialSemDataEvento, QString());
    }
    // Separate from the date check, so one call can append two errors: especial, no date and
    // tipoEvento 0 give SituacaoEspecialSemDataEvento and then TipoEventoObrigatorio.
    if (especial && (tipoEvento == 0 || tipoEvento == -1))
        registra(Msg::TipoEventoObrigatorio, QString());
}

} // namespace zorv
