/*
 * Holds a dependant's data and the date and CPF text routines around it. A typed birth date is
 * reordered by DataAAAAMMDD, split by separa and then judged by ValidaDataNascimento;
 * DataNascimentoArmazenada produces the form to store and does not validate it. The routines work
 * by character position, so each one depends on its input having the expected order and length.
 */
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/CodecNi.h"
#include "model/Util.h"

#include <QDate>

namespace zorv {

namespace {

bool bissexto(int ano) {
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

// The day and month are kept as text too, because the 29/02 test compares the digits as typed.
struct Data {
    int dia = 0;
    int mes = 0;
    int ano = 0;
    QString textoDia;
    QString textoMes;
};

// Splits a YYYYMMDD or YYMMDD text; false for any other.
bool separa(const QString& d, Data& data) {
    if ((d.size() != 8 && d.size() != 6) || !SoDigitos(d))
        return false;
    if (d.size() == 8) {
        data.textoDia = d.mid(6, 2);
        data.textoMes = d.mid(4, 2);
        data.ano = d.left(4).toInt();
    } else {
        data.textoDia = d.mid(4, 2);
        data.textoMes = d.mid(2, 2);
        data.ano = TwkzDependentePlanoSaude::ExpandeAno(d.left(2).toInt());
    }
    data.dia = data.textoDia.toInt();
    data.mes = data.textoMes.toInt();
    return true;
}

} // namespace

TwkzDependentePlanoSaude::TwkzDependentePlanoSaude(TwkzTitularPlanoSaude* titular) : Titular(titular) {}

// The link to the holder is kept; only the dependant's own data goes.
void TwkzDependentePlanoSaude::Limpa() {
    m_id = 0;
    ValorPago.Limpa();
    Contribuinte.LimpaDados();
    DataNascimento.clear();
    // A reused work object must not carry the last row's relation into the next one.
    CdRelacao.clear();
}

int TwkzDependentePlanoSaude::ExpandeAno(int anoDoisDigitos) {
    return anoDoisDigitos >= 10 ? 1900 + anoDoisDigitos : 2000 + anoDoisDigitos;
}

Msg TwkzDependentePlanoSaude::ValidaDataNascimento(const QString& data, const QString& anoCalendario,
                                                   const QString& dataEvento, bool comEvento) {
    Data d;
    if (!separa(DataAAAAMMDD(data), d))
        return Msg::DataInvalida;
    // 29/02 skips the calendar test so that a common year gets its own message at the end instead
    // of DataInvalida.
    const bool fevereiro29 = d.textoDia == u"29" && d.textoMes == u"02";
    if (!fevereiro29) {
        // Years before 1900 are tested through a year of the same length: 1896 becomes 2000 and
        // 1897 becomes 2001.
        const int anoReferencia = d.ano >= 1900 ? d.ano : (bissexto(d.ano) ? 2000 : 2001);
        if (!QDate::isValid(anoReferencia, d.mes, d.dia))
            return Msg::DataInvalida;
    }
    // From here a later finding replaces an earlier one, so the order of the tests sets which
    // single code is returned.
    Msg codigo = Msg::SemErro;
    if (d.ano >= 1851 && d.ano <= 1900)
        codigo = Msg::AnoDataNascimentoAnterior1901;
    else if (d.ano <= 1850)
        codigo = Msg::AnoInvalido;
    if (d.ano >= 1851) {
        // A calendar year that is not a number converts to 0, which makes every year from 1851 on
        // AnoInvalido.
        if (d.ano > anoCalendario.trimmed().toInt()) {
            codigo = Msg::AnoInvalido;
        } else if (comEvento) {
            const QString evento = dataEvento.trimmed();
            // "/  /" is what remains of an unfilled date mask after trimming.
            const bool semEvento = evento.isEmpty() || evento == u"30/12/1899" || evento == u"/  /";
            if (!semEvento) {
                const qint64 dataEventoNumero = DataAAAAMMDD(evento).toLongLong();
                // Both dates become YYYYMMDD numbers: born 16/03/2013 gives 20130316, above an
                // event on 15/03/2013 (20130315), and is reported. Birth on the event day passes.
                const qint64 nascimento = qint64(d.ano) * 10000 + d.mes * 100 + d.dia;
                if (dataEventoNumero < nascimento)
                    codigo = Msg::NascimentoAposEvento;
            }
        }
    }
    if (codigo == Msg::SemErro && fevereiro29 && !bissexto(d.ano))
        codigo = Msg::VerifiqueDataNascimento;
    return codigo;
}

QString TwkzDependentePlanoSaude::DataNascimentoArmazenada(const QString& data) {
    const QString d = DataAAAAMMDD(data);
    // "15/03/98" arrives here as 980315 and is stored as 19980315.
    if (d.size() == 6 && SoDigitos(d))
        return QString::number(ExpandeAno(d.left(2).toInt())) + d.mid(2);
    return d;
}

QString TwkzDependentePlanoSaude::RemoveBarras(const QString& texto) {
    QString semBarras = texto;
    semBarras.remove(u'/');
    return semBarras;
}

QString TwkzDependentePlanoSaude::DataAAAAMMDD(const QString& data) {
    const QString d = RemoveBarras(data);
    // In DDMMYY text mid(4, 4) finds only two characters, so the same slices serve both lengths:
    // 150398 becomes 980315.
    return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

QString TwkzDependentePlanoSaude::InverteData(const QString& data) {
    return data.mid(6, 2) + data.mid(4, 2) + data.left(4);
}

QString TwkzDependentePlanoSaude::FormataData(const QString& data) {
    if (data.size() != 8)
        return data;
    return data.left(2) + u'/' + data.mid(2, 2) + u'/' + data.mid(4);
}

QString TwkzDependentePlanoSaude::FormataCpf(const QString& texto) {
    return texto.size() == 11 ? codecni::Mascara(texto) : texto;
}

QString TwkzDependentePlanoSaude::RemoveMascara(const QString& texto) {
    QString semMascara = texto;
    semMascara.remove(u'-');
    semMascara.remove(u'.');
    semMascara.remove(u'/');
    return semMascara;
}

} // namespace zorv
