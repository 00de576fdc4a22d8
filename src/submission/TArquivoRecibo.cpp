/*
 * Writes and reads the receipt file, made of the lines HC, RC, an optional NC, VC and TC. Each
 * written line ends in a ten-digit control value computed over the data of that line and of those
 * before it, without their control values. Writing builds the lines in memory and then saves them
 * together. LeRecibo goes through the lines in order, checks them against the declaration and
 * reports the outcome in status, while PrimeiroValorDivergente recomputes the chain of values to
 * find which one does not match.
 */
#include "submission/TArquivoRecibo.h"

#include <QSaveFile>

#include "model/TArquivoTexto.h"
#include "model/Util.h"
#include "platform/compressao/Crc32.h"
#include "platform/recibo/VA5.h"
#include "platform/text/Cp1252.h"
#include "submission/TExtratoDeclaracao.h"

namespace zorv {

namespace {

// A receipt field that must be a number; false for anything else.
bool inteiro(const QString& texto, int& valor) {
    if (texto.isEmpty() || !SoDigitos(texto))
        return false;
    // The conversion needs no overflow check: the callers pass at most four columns.
    valor = texto.toInt();
    return true;
}

bool centavos(const QString& texto, qint64& valor) {
    const QString t = texto.trimmed();
    // A blank field is a failure, not a zero.
    if (t.isEmpty() || !SoDigitos(t))
        return false;
    bool ok = false;
    valor = t.toLongLong(&ok);
    return ok;
}

QString semBrancosFinais(QString t) {
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

// Columns counted from 1.
QString col(const QString& linha, int de, int ate) {
    // Columns 3 to 16 become mid(2, 14). A line that is too short gives what it has, possibly an
    // empty string.
    return linha.mid(de - 1, ate - de + 1);
}

} // namespace

bool TDadosRecibo::TemPendencias() const {
    for (const QStringList& l : pendencias)
        if (!l.isEmpty())
            return true;
    return false;
}

QString NomeReciboDe(const QString& caminhoDec) {
    // "x.DEC" becomes "x.REC"; a path of three characters or fewer becomes just "REC".
    return caminhoDec.chopped(std::min<qsizetype>(3, caminhoDec.size())) + QStringLiteral("REC");
}

quint32 CalculaCRC32Texto(const QString& texto, quint32 semente) {
    // The CRC runs over the Windows-1252 bytes, the encoding the lines are saved in, not over the
    // UTF-16 text.
    return compressao::CalculaCRC32(cp1252::encode(texto), semente);
}

QString FormataValorControle(quint32 valor) {
    // A 32-bit value has at most ten digits (4294967295), so the result is exactly ten wide: 42
    // gives 0000000042.
    return QString::number(valor).rightJustified(10, u'0');
}

QString ValorControleRecibo(const QString& texto) {
    // Starts from all ones and inverts the result, as the usual CRC-32 does.
    return FormataValorControle(~CalculaCRC32Texto(texto, 0xFFFFFFFFu));
}

QStringList MontaLinhasRecibo(const TConteudoRecibo& c) {
    // The last argument cuts a longer ni to 14, so the columns after it never shift.
    const QString ni = c.ni.leftJustified(14, u' ', true);
    const QString hc = QStringLiteral("HC") + ni;
    // The widths add up to 121: 2 + 14 + 14 + 29 + 10 + 52. The date falls in columns 17 to 30 and
    // the control number in 60 to 69, where LeRecibo looks for them.
    const QString rc = QStringLiteral("RC") + ni + c.entrega.toString(QStringLiteral("ddMMyyyyHHmmss")) +
                       QString(29, u' ') + c.controle.leftJustified(10, u' ', true) + QString(52, u' ');
    const QString tc = QStringLiteral("TC") + QString(46, u' ');
    QString t;
    QStringList linhas;
    const auto acrescenta = [&](const QString& dados) {
        // Only the data enters t. The value of HC covers its 16 characters, and that of RC covers
        // 16 + 121 = 137.
        t += dados;
        linhas.append(dados + ValorControleRecibo(t));
    };
    acrescenta(hc);
    acrescenta(rc);
    if (!c.linhaNC.isEmpty())
        acrescenta(c.linhaNC);
    acrescenta(c.dadosVC);
    acrescenta(tc);
    return linhas;
}

bool GravaLinhasRecibo(const QString& caminhoRec, const QStringList& linhas, QString* erro) {
    bool ok = true;
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += cp1252::encode(l, &ok) + "\r\n";
    QSaveFile arquivo(caminhoRec);
    // QSaveFile replaces the target only on commit, so a failure before that leaves an existing
    // receipt as it was.
    if (ok && arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size() && arquivo.commit())
        return true;
    if (erro)
        *erro = ok ? QStringLiteral("Não foi possível gravar o recibo %1: %2")
                         .arg(caminhoRec, arquivo.errorString())
                   : QStringLiteral("O recibo tem caracteres que não podem ser gravados.");
    return false;
}

bool EscreveRecibo(const QString& caminhoDec, const QString& ni, qint64 controleQxa, const QDateTime& entrega,
                   QString* erro) {
    const QString controleTexto = QString::number(controleQxa).rightJustified(10, u'0');
    TConteudoRecibo c;
    c.ni = ni;
    c.entrega = entrega;
    c.controle = recibo::NumeroControle(ni, controleTexto, entrega);
    // Returns before the file is touched, so no receipt is written without a control number.
    if (c.controle.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("A chave do recibo não está definida.");
        return false;
    }
    return GravaLinhasRecibo(NomeReciboDe(caminhoDec), MontaLinhasRecibo(c), erro);
}

int PrimeiroValorDivergente(const QString& hc, const QString& rc, const QString& nc, const QString& tc,
                            const QString& vc) {
    // Each line is reduced to its data before it joins t: HC, RC and TC have fixed lengths of 16,
    // 121 and 48, while NC and VC vary in length and lose their last ten characters.
    QString t = hc.left(16);
    const QString v1 = ValorControleRecibo(t);
    t += rc.left(121);
    const QString v2 = ValorControleRecibo(t);
    QString v3;
    if (!nc.isEmpty()) {
        t += nc.chopped(std::min<qsizetype>(10, nc.size()));
        v3 = ValorControleRecibo(t);
    }
    if (!vc.isEmpty())
        t += vc.chopped(std::min<qsizetype>(10, vc.size()));
    const QString v4 = ValorControleRecibo(t);
    t += tc.left(48);
    const QString v5 = ValorControleRecibo(t);
    // The order of these tests decides which mismatch is reported. Changed NC data alters v5 as
    // well and so comes out as 5; 3 is left for an NC whose own stored value is wrong. A missing
    // VC gives 4.
    if (v1 != hc.mid(16, 10))
        return 1;
    if (v2 != rc.mid(121))
        return 2;
    if (v5 != tc.mid(48, 10))
        return 5;
    if (vc.isEmpty() || v4 != vc.right(10))
        return 4;
    if (!nc.isEmpty() && v3 != nc.right(10))
        return 3;
    return 0;
}

namespace {

// The pending-issue groups from column 4: a count digit, that many years of
// four characters and a separator; a line cut short ends the reading.
void leGrupos(const QString& vc, TDadosRecibo& d) {
    // Index 3 is column 4. From there "220142015;12016;0" gives 2014 and 2015 to the first group,
    // 2016 to the second and nothing to the third.
    qsizetype p = 3;
    for (int g = 0; g < 3 && p < vc.size(); ++g) {
        const QChar n = vc.at(p);
        if (n < u'0' || n > u'9')
            return;
        const int quantos = n.digitValue();
        ++p;
        QStringList anos;
        for (int i = 0; i < quantos && p + 4 <= vc.size(); ++i, p += 4)
            anos.append(vc.mid(p, 4));
        ++p; // separator
        d.pendencias[g] = anos;
    }
}

// The notice line's data; false when a field that must be a number is not.
bool leNotificacao(const QString& nc, const TExtratoDeclaracao& decl, TDadosRecibo& d) {
    // A line too short to reach column 92 gets a blank type, which the digit test then refuses.
    d.tipo = nc.size() >= 92 ? nc.at(91) : QChar(u' ');
    if (!d.tipo.isDigit())
        return false;
    // Type 4 sets only intimacao, types 5 to 7 set both flags, and the remaining digits set only
    // notificacao.
    d.intimacao = d.tipo == u'4' || d.tipo == u'5' || d.tipo == u'6' || d.tipo == u'7';
    d.notificacao = d.tipo != u'4';
    d.unidade = col(nc, 3, 9);
    d.nomeAuditor = col(nc, 101, 160).trimmed();
    d.matriculaAuditor = col(nc, 93, 100).trimmed();
    d.contagemA = col(nc, 221, 229);
    d.contagemB = col(nc, 230, 238);
    d.cargoAuditor =
        (col(nc, 161, 161) == u"1" ? QStringLiteral("AUDITOR-FISCAL DA ORVALESA DO BRASIL - ")
                                   : QStringLiteral("ANALISTA-TRIBUTÁRIO DA ORVALESA DO BRASIL - ")) +
        (col(nc, 162, 162) == u"1" || col(nc, 162, 162) == u"2"
             ? QStringLiteral("DELEGACIA DA ORVALESA DO BRASIL")
             : QStringLiteral("INSPETORIA DA ORVALESA DO BRASIL"));
    // For type 4 the fields below keep their initial values.
    if (!d.notificacao)
        return true;

    const QString versao = col(nc, 177, 181);
    // The marker decides where the two dates come from: columns 261 to 276 with it; without it,
    // fixed days of the exercise when the two years differ, or columns 245 to 252 and 221 to 228
    // when they are equal.
    d.versionada = versao == u"<V01>" || versao == u"<V02>";
    if (d.versionada) {
        d.prazoEntrega = DataDoArquivo(col(nc, 261, 268));
        d.vencimento = DataDoArquivo(col(nc, 269, 276));
    } else if (decl.anoCalendario != decl.exercicio) {
        // An ordinary declaration: the deadline and due date of its exercise.
        d.prazoEntrega = QStringLiteral("28/02/") + decl.exercicio;
        d.vencimento = QStringLiteral("01/03/") + decl.exercicio;
    } else {
        d.prazoEntrega = DataDoArquivo(col(nc, 245, 252));
        d.vencimento = DataDoArquivo(col(nc, 221, 228));
    }
    const bool tipo8 = d.tipo == u'8';
    if (tipo8) {
        qint64 a = 0, b = 0;
        if (!centavos(d.contagemA, a) || !centavos(d.contagemB, b))
            return false;
        // The order of the two counts does not matter: 14 and 11 give 3, as do 11 and 14.
        d.mesesAtraso = QString::number(std::abs(a - b));
        d.impostoDeclarado = col(nc, 239, 244);
    } else {
        qint64 icd = 0;
        if (!centavos(col(nc, 12, 26), icd))
            return false;
        d.mesesAtraso = col(nc, 10, 11);
        d.impostoDeclarado = QStringLiteral("R$ ") + FormataCentavos(icd);
    }
    d.codigoReceita = tipo8 ? QStringLiteral("0381") : QStringLiteral("2170");
    d.calculoMulta = col(nc, 27, 76);
    qint64 multa = 0;
    // A fine that is blank or not a number rejects the whole notice, and LeRecibo then reports
    // status 1.
    if (!centavos(col(nc, 77, 91), multa))
        return false;
    d.multa = QStringLiteral("R$ ") + FormataCentavos(multa);
    // Half the fine; a half cent is rounded up.
    d.multaReduzida = FormataCentavos((multa + 1) / 2);
    d.linhaAuditor = d.nomeAuditor + QStringLiteral(" - MATRIC. ") + d.matriculaAuditor;
    d.dataNotificacao = DataDoArquivo(col(nc, 213, 220));
    return true;
}

} // namespace

// Fields read before a failure stay filled in the result, so callers must look at status first.
TDadosRecibo LeRecibo(const QString& nomeRecibo, const TExtratoDeclaracao& decl) {
    TDadosRecibo d;
    TArquivoTexto arquivo;
    QString hc, rc, nc, vc, tc, linha3;
    const auto le = [&arquivo](QString& linha) {
        // Cleared first, so a file that did not open gives an empty line; it fails the HC test
        // below and ends in status 1.
        linha.clear();
        if (arquivo.Aberto())
            arquivo.LeLinha(linha);
    };
    AbreArquivoTexto(arquivo, nomeRecibo);
    le(hc);
    if (!hc.startsWith(u"HC")) {
        d.status = 1;
        return d;
    }
    const QString niDeclarante = decl.ni;
    const QString niHc = col(hc, 3, 16);
    // HC pads the ni with spaces to 14 columns, so these are removed before comparing.
    if (semBrancosFinais(niHc) != niDeclarante) {
        d.status = 4;
        return d;
    }
    le(rc);
    if (!rc.startsWith(u"RC")) {
        d.status = 1;
        return d;
    }
    const QString niRc = col(rc, 3, 16);
    if (semBrancosFinais(niRc) != niDeclarante) {
        d.status = 4;
        return d;
    }
    if (!inteiro(col(rc, 17, 18), d.dia) || !inteiro(col(rc, 19, 20), d.mes) ||
        !inteiro(col(rc, 21, 24), d.ano) || !inteiro(col(rc, 25, 26), d.hora) ||
        !inteiro(col(rc, 27, 28), d.minuto) || !inteiro(col(rc, 29, 30), d.segundo)) {
        d.status = 1;
        return d;
    }
    // The third line may be NC or VC. After an NC one more line is read for the VC, so TC is
    // expected fifth with a notice and fourth without.
    le(linha3);
    if (linha3.startsWith(u"NC")) {
        nc = linha3;
        if (!leNotificacao(nc, decl, d)) {
            d.status = 1;
            return d;
        }
        QString linha4;
        le(linha4);
        if (linha4.startsWith(u"VC"))
            vc = linha4;
    }
    le(tc);
    const bool trailer = tc.startsWith(u"TC");
    // A missing trailer does not return yet: the control number is still checked, and an
    // unavailable check turns the status into 3.
    if (!trailer)
        d.status = 1;
    else if (linha3.startsWith(u"VC"))
        vc = linha3;
    if (!vc.isEmpty())
        leGrupos(vc, d);

    switch (recibo::VA5(col(rc, 60, 69), col(rc, 3, 16).trimmed(), decl.controle, d.dia, d.mes, d.ano, d.hora,
                        d.minuto, d.segundo)) {
    case recibo::ResultadoVA5::Indisponivel:
        d.status = 3;
        return d;
    case recibo::ResultadoVA5::NaoAutentico:
        d.status = 1;
        return d;
    case recibo::ResultadoVA5::Autentico:
        break;
    }
    if (!trailer)
        return d;
    d.controle = col(rc, 60, 69);
    // Zero padding keeps the width fixed: day 5, month 3 of 2014 gives 05/03/2014.
    d.dataEntrega = QStringLiteral("%1/%2/%3")
                        .arg(d.dia, 2, 10, QLatin1Char('0'))
                        .arg(d.mes, 2, 10, QLatin1Char('0'))
                        .arg(d.ano, 4, 10, QLatin1Char('0'));
    // Runs last, so a mismatch changes only the status and the fields filled above remain.
    if (!ConfereControlesRecibo(hc, rc, nc, tc, vc))
        d.status = 1;
    return d;
}

} // namespace zorv
