/*
 * Builds the special event line of a report's header. The overload that takes the declaration
 * copies four of its values into a DadosLinhaEvento, and the other decides from those alone, so
 * the rules can run without a declaration. A declarant that is not a person gets the same line in
 * both forms.
 */
#include "reports/LinhaEvento.h"

#include <QDate>

#include "model/TContribuinte.h"
#include "model/TZorv.h"

namespace zorv {

namespace {

QString DataSemEvento(const QString& data) {
    return data == u"30/12/1899" ? QString() : data;
}

// A date typed without leading zeros still prints in two digits; any other
// text prints as it is, so nothing the user stored is hidden.
QString DiaMesAno(const QString& data) {
    // The pattern takes one or two digits: "5/3/2024" prints as "05/03/2024", while "31/2/2024" is
    // no valid date and stays as typed.
    const QDate d = QDate::fromString(data, QStringLiteral("d/M/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : data;
}

} // namespace

QString LinhaEvento(const DadosLinhaEvento& dados, FormaLinhaEvento forma) {
    const QString prefixo = QStringLiteral("Data do evento: ");
    const QString data = DataSemEvento(dados.dataEvento);
    if (!dados.pessoaFisica)
        return dados.situacaoEspecial != 0 ? prefixo + data + QStringLiteral("  -   Extinção") : QString();

    // This form does not look at situacaoEspecial: type 1 prints its line even when that is 0.
    if (forma == FormaLinhaEvento::ComoGravada) {
        if (dados.tipoEvento == 1)
            return prefixo + data + QStringLiteral("  -   Encerramento de espólio");
        if (dados.tipoEvento == 2)
            return prefixo + data + QStringLiteral("  -   Saída definitiva do país");
        return {};
    }
    if (dados.situacaoEspecial == 0)
        return {};
    const QString linha = prefixo + (data.isEmpty() ? data : DiaMesAno(data));
    if (dados.tipoEvento == 1)
        return linha + QStringLiteral(" - Encerramento de espólio");
    if (dados.tipoEvento == 2)
        return linha + QStringLiteral(" - Saída definitiva do país");
    // Any other type still shows its date here, without a suffix; ComoGravada prints nothing for
    // it.
    return linha;
}

QString LinhaEvento(const TZorv& zorv, FormaLinhaEvento forma) {
    DadosLinhaEvento dados;
    dados.pessoaFisica = zorv.GetContribuinte().GetTipo() == 1;
    dados.situacaoEspecial = zorv.GetSituacaoEspecial();
    dados.tipoEvento = zorv.TipoEvento;
    dados.dataEvento = zorv.GetDataEvento();
    return LinhaEvento(dados, forma);
}

} // namespace zorv
