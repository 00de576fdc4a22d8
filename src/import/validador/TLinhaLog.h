#pragma once

#include <optional>

#include <QString>

namespace zorv {

/// One line of the analysis log "dec.log":
/// "Linha: 07  Registro: IDREC      Campo: 2 Valor: 1234      Erro: ...".
/// Texts taken from the file never hold ":" once written (it becomes ";"),
/// so every ":" of a line before the message belongs to a fixed label and a
/// reader that cuts at them finds each piece where it expects it.
struct TLinhaLog {
    qint64 linha = 0;
    QString textoRegistro; // " Registro: IDREC"
    QString textoCampo;    // " Campo: 2", may be empty
    QString valor;         // "XXXXX" when the rule had none
    bool aviso = false;
    QString mensagem;

    /// The text of the line, without its line end.
    static QString Monta(qint64 linha, const QString& textoRegistro, const QString& textoCampo,
                         const QString& valor, bool aviso, const QString& mensagem);
    /// Monta into `r` (its allocation kept), the message given as a rule's
    /// text and its arguments (TListaValidadores::FormataMensagem).
    static void MontaEm(QString& r, qint64 linha, QStringView textoRegistro, QStringView textoCampo,
                        QStringView valor, bool aviso, QStringView mensagem, QStringView argumentos);
    /// Reads a line written by Monta; empty when it is not one.
    static std::optional<TLinhaLog> Interpreta(const QString& texto);
    /// A text from the file as the log writes it: ":" becomes ";".
    static QString SemDoisPontos(QString texto);
};

} // namespace zorv
