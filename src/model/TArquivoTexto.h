#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/files/ArquivoRegular.h"

namespace zorv {

/// A text file in code page 1252 with CR LF line breaks (LF alone is read
/// too). A failed read or write is kept as a failure and never taken for the
/// end of the file.
class TArquivoTexto {
public:
    /// Longer than any line of the program's layouts: a longer one is an
    /// error, read in bounded memory.
    static constexpr qsizetype kTamanhoMaximoLinha = 64 * 1024;

    TArquivoTexto() = default;
    /// Closes the file; a write failure found only then is logged.
    ~TArquivoTexto();
    TArquivoTexto(const TArquivoTexto&) = delete;
    TArquivoTexto& operator=(const TArquivoTexto&) = delete;

    /// Opens an existing regular file for reading (found without regard to
    /// case); anything else (a folder, a named pipe, a device) is refused.
    bool AbreLeitura(const QString& nome);
    /// Creates or truncates a file for writing (the folder must exist).
    bool CriaEscrita(const QString& nome);
    /// Closes the file; false when pending output could not be written.
    bool Fecha();

    /// Reads the next line; false on a read failure, a line longer than
    /// kTamanhoMaximoLinha, or when the file is not open for reading. At the end of the file a line reads as
    /// "".
    bool LeLinha(QString& linha);
    /// Writes the line and CR LF; false on a write failure or a character
    /// that code page 1252 cannot hold (nothing of the line is written then).
    bool GravaLinha(const QString& linha);
    /// True at the end of the file. On a read failure sets erro and answers
    /// true as well.
    bool Fim(bool& erro);

    bool Aberto() const { return m_file.isOpen(); }
    /// True once a read or write has failed.
    bool Falhou() const { return m_falhou; }
    const QString& TextoErro() const { return m_textoErro; }
    QString Nome() const { return m_nome; }
    /// What the name last opened for reading is; a refused one (a folder, a
    /// pipe, a device) is not worth trying again.
    regular::Tipo TipoArquivo() const { return m_tipo; }

private:
    bool enche();
    void falha(const QString& texto);

    QFile m_file;
    // The file opened (a file read is opened by its descriptor, which keeps no name).
    QString m_nome;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    // Bytes from m_pos up to here hold no line break.
    qsizetype m_varrido = 0;
    qint64 m_linhas = 0;
    bool m_escrita = false;
    bool m_fim = false;
    bool m_falhou = false;
    QString m_textoErro;
    regular::Tipo m_tipo = regular::Tipo::Regular;
};

} // namespace zorv
