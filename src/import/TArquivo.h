#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "import/validador/TPrimitivo.h"

namespace zorv {

class IEstadoLeitura;

/// A declaration text file read line by line: cp1252 bytes, lines ended by
/// CR LF or by a lone LF, the last line with or without its end. Reading
/// streams through a fixed buffer; of a line longer than any record can be
/// only the start is kept, so a hostile file cannot make memory grow. Its
/// check, ER_RegistroZORV, is run on the first line only.
class TArquivo : public TPrimitivo {
public:
    /// Bytes of a line kept; no record of the layout comes near it.
    static constexpr qsizetype kTamanhoMaximoLinha = 64 * 1024;

    /// `estado` (not owned, may be null) is told the file size and each line.
    explicit TArquivo(IEstadoLeitura* estado = nullptr);
    ~TArquivo() override = default;

    TArquivo(const TArquivo&) = delete;
    TArquivo& operator=(const TArquivo&) = delete;

    /// Opens the file for reading; when it cannot be opened the user is asked
    /// whether to try again. False, after a message, for a name that is not
    /// an existing regular file (missing, a folder, a pipe, a device: never
    /// waited on); false when the user gives up. The gauge is started with
    /// the file size after the attempts.
    bool Abre(const QString& nome);
    /// True at the end of the file, when no file is open, and after a read
    /// error (which shows "Erro de acesso ao arquivo.").
    bool Fim();
    void Fecha();
    bool Aberto() const { return m_arquivo.isOpen(); }

    /// Size in bytes; -1 when nothing of that name exists.
    static qint64 TamanhoArquivo(const QString& nome);

    /// The line last read is of the header record type.
    bool ER_RegistroZORV() const;
    QString NomeClasse() const override { return QStringLiteral("TArquivo"); }

protected:
    const TTabelaMetodos& Metodos() const override;
    /// Record type of the line last read; -1 when unknown.
    virtual int TipoLinha() const { return -1; }

    /// Reads the next line without its end into `bytes` (at most
    /// kTamanhoMaximoLinha of them) and its full length into `tamanho`.
    /// False on a read error.
    bool LeLinha(QByteArray& bytes, qint64& tamanho);
    /// As LeLinha, the bytes seen where they lie in the read block when the
    /// whole line is there (else gathered in `reserva`); valid until the next read.
    bool LeLinhaVista(QByteArrayView& bytes, qint64& tamanho, QByteArray& reserva);
    /// Lines read since the file was opened.
    qint64 LinhasLidas() const { return m_linhasLidas; }
    /// Opens the file, asking to try again on failure; a name that is not a
    /// regular file is refused with a message instead.
    bool AbreComRetentativa(const QString& nome);
    /// "Não foi possível abrir o arquivo ... Tentar Novamente?"; true for yes.
    static bool PerguntaTentarNovamente(const QString& nome);
    /// A read failed since the file was opened.
    bool ErroLeitura() const { return m_erro; }
    /// Whether a read error is shown to the user (on by default).
    void SetAvisaErroLeitura(bool avisa) { m_avisaErro = avisa; }
    IEstadoLeitura* EstadoLeitura() const { return m_estado; }

private:
    bool enche();
    void falhaLeitura();

    IEstadoLeitura* m_estado;
    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_linhasLidas = 0;
    bool m_fimFisico = false;
    bool m_erro = false;
    bool m_avisaErro = true;
};

} // namespace zorv
