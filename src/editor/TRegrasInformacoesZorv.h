#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "model/CodigoMensagem.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The rules of the declarant information page that need no widget.
class TRegrasInformacoesZorv {
public:
    /// The indicator rows the page can show, each over one flag of the declaration.
    enum class Indicador {
        ServicoNotarial,
        PlanoSaude,
        FC,
        Depositario,
        Remessa,
        SocioOstensivo,
        Copa,
        Especial
    };

    /// The rows shown for the declarant's kind and nature, top to bottom.
    static QList<Indicador> Linhas(bool cpf, quint8 natureza);
    static QString LegendaLinha(Indicador indicador);
    /// The declaration's flag behind the row.
    static quint8 Valor(const TZorv& zorv, Indicador indicador);
    /// "Sim" for a non-zero flag, else "Não".
    static QString TextoSimNao(quint8 valor);

    /// A CPF declarant (else a CNPJ one).
    static bool DeclaranteCpf(const TZorv& zorv);
    /// A CPF declarant who is also the person responsible.
    static bool DeclaranteEhResponsavel(TZorv& zorv);

    /// The warning shown when the declaration becomes a rectifying one: only
    /// with changes before "1999", else the integral one of a CPF or a CNPJ
    /// declarant.
    static Msg MensagemRetificadora(const QString& anoCalendario, bool cpf);
    /// Shows that warning ("Aviso"); the changes-only one carries the calendar year.
    static void AvisaRetificadora(const QString& anoCalendario, bool cpf);
    static void AvisaRetificadora(const TZorv& zorv);

    /// An event date of another month than December removes the later months:
    /// asks message 282 with the month's name. True to go on.
    static bool ConfirmaEncerramento(const QDate& data);
    /// The program's month name in lower case, for message 282.
    static QString NomeMesMinusculo(int mes);
    /// Typing help of the event date: a text of the shapes d/mm/yyyy or
    /// dd/m/yyyy whose year is not the calendar year gets the calendar year,
    /// and a lone day "0" becomes "01". Other texts come back unchanged.
    static QString CorrigeDataDigitada(const QString& texto, const QString& anoCalendario);

    /// Stores the declaration; a failure is shown through the gate and answers false.
    static bool Salva(TZorv* zorv, TColecaoZorv* colecao);
    /// Stores the closing date (the special situation's event date) at once; a failure is raised.
    static void AtualizaEncerramento(TColecaoZorv& colecao, TZorv& zorv, const QDate& data);
};

} // namespace zorv
