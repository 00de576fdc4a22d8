#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorv {

class TExtratoDeclaracao;

/// What a delivery receipt file holds: lines HC, RC, an optional NC, VC and
/// TC, each ending in a ten-digit check value that is the CRC-32 of the data
/// parts of every line up to it.
struct TConteudoRecibo {
    QString ni;
    QDateTime entrega;
    QString controle;                              // ten characters
    QString linhaNC;                               // data part of the notice line; empty when none
    QString dadosVC = QStringLiteral("VC 0 0 0 "); // data part of the pending-issues line
};

/// The receipt file's name beside a declaration file.
QString NomeReciboDe(const QString& caminhoDec);

/// The lines of a receipt with their chained check values.
QStringList MontaLinhasRecibo(const TConteudoRecibo& conteudo);
/// Writes the lines in code page 1252 with CR LF under a temporary name,
/// renamed to `caminhoRec` when complete; false with `erro` otherwise.
bool GravaLinhasRecibo(const QString& caminhoRec, const QStringList& linhas, QString* erro);

/// The receipt of a delivery, written beside the declaration file: the
/// control number is signed with the receipt key. False with `erro` when no
/// key is set or the file cannot be written.
bool EscreveRecibo(const QString& caminhoDec, const QString& ni, qint64 controleQxa, const QDateTime& entrega,
                   QString* erro);

/// A check value: ten decimal digits, zero-filled on the left.
QString FormataValorControle(quint32 valor);
/// Ten digits of the standard CRC-32 of the cp1252 bytes of `texto`.
QString ValorControleRecibo(const QString& texto);
/// The CRC-32 register after `texto` from `semente`, before the final complement.
quint32 CalculaCRC32Texto(const QString& texto, quint32 semente);

/// The first of the five check values that does not agree (1 to 5), 0 when
/// all do. `nc` is used only when not empty; an empty `vc` never agrees.
int PrimeiroValorDivergente(const QString& hc, const QString& rc, const QString& nc, const QString& tc,
                            const QString& vc);
inline bool ConfereControlesRecibo(const QString& hc, const QString& rc, const QString& nc, const QString& tc,
                                   const QString& vc) {
    return PrimeiroValorDivergente(hc, rc, nc, tc, vc) == 0;
}

/// What the receipt report needs of a checked receipt.
struct TDadosRecibo {
    /// 0 printable; 1 corrupted (message 4); 2 the declaration does not
    /// match its hash (message 5); 3 the check is unavailable (message 6);
    /// 4 another declarant (message 5).
    quint8 status = 0;
    int dia = 0, mes = 0, ano = 0, hora = 0, minuto = 0, segundo = 0;
    QString dataEntrega; // dd/mm/yyyy
    QString controle;    // RC 60-69

    bool notificacao = false; // a fine notice
    bool intimacao = false;
    QChar tipo;
    QString unidade;                       // LOCAL/MUNICÍPIO
    QString nomeAuditor, matriculaAuditor; // trimmed
    QString contagemA, contagemB;          // as they stand
    QString prazoEntrega, vencimento, dataNotificacao;
    QString mesesAtraso; // or omitted items for type 8
    QString impostoDeclarado;
    QString codigoReceita; // "2170" or "0381"
    QString calculoMulta;
    QString multa;         // "R$ " + amount
    QString multaReduzida; // halved, without "R$ "
    QString linhaAuditor;  // name " - MATRIC. " registration
    QString cargoAuditor;  // post and unit
    bool versionada = false;

    /// Years by group: Zorv x Plov, DVORT x Zorv, rejected.
    QList<QStringList> pendencias{{}, {}, {}};
    bool TemPendencias() const;
};

/// Reads and checks the receipt file of a declaration already read.
/// Never raises for the file's content: what cannot be read is status 1.
TDadosRecibo LeRecibo(const QString& nomeRecibo, const TExtratoDeclaracao& declaracao);

} // namespace zorv
