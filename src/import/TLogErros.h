#pragma once

#include <QString>

#include "model/TArquivoTexto.h"

namespace zorv {

/// The error log of an income-statement data import: for each refused line
/// one message line ("Linha: n - message") and the raw line, in two files of
/// the data folder's "ErroImp". They are written as "Erros.txt" and
/// "LinhaErro.txt" and take the names base + ".dsc" and base + ".txt" at
/// the end; the report reads them back in pairs.
class TLogErros {
public:
    TLogErros();
    ~TLogErros();
    TLogErros(const TLogErros&) = delete;
    TLogErros& operator=(const TLogErros&) = delete;

    /// The folder of the log files.
    static QString Pasta();

    /// Creates both working files empty (and the folder when missing).
    bool Inicia(const QString& nome);
    void Registra(qint64 linha, const QString& mensagem, const QString& textoLinha);
    /// Closes both files and gives them their final names, replacing files
    /// of those names; failures are ignored.
    void Finaliza();

    /// Opens the final files of that base name.
    bool AbreLeitura(const QString& nome);
    /// Reads one line of each while neither is at its end.
    bool LeProximo();
    bool Fim();
    void Reinicia();
    void Fecha();
    /// Deletes both final files.
    void Apaga();

    QString GetArquivoMensagens() const;
    QString GetArquivoLinhas() const;
    const QString& Mensagem() const { return m_mensagem; }
    const QString& TextoLinha() const { return m_textoLinha; }
    const QString& Nome() const { return m_nome; }

private:
    TArquivoTexto m_mensagens;
    TArquivoTexto m_linhas;
    QString m_nome;
    QString m_mensagem;
    QString m_textoLinha;
};

} // namespace zorv
