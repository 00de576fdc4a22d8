#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QIODevice>
#include <QString>

#include "platform/files/TTemporariosRegistrados.h"

namespace zorv {

/// The file every PDF the program saves goes to (a report, the receipt, any
/// print to a file). The pages are written to a temporary file beside it,
/// which takes the file's name only once the last page is out: a print that
/// fails or is cut off leaves the file that was there. A file that cannot be
/// written is told with its name, the cause and what to do.
class TArquivoPdf final : public QIODevice {
public:
    /// The save box: the file chosen, offered `proposto`; empty when cancelled.
    using FnEscolha = std::function<QString(const QString& proposto)>;

    TArquivoPdf() = default;
    /// Drops an unfinished file.
    ~TArquivoPdf() override;
    TArquivoPdf(const TArquivoPdf&) = delete;
    TArquivoPdf& operator=(const TArquivoPdf&) = delete;

    /// Starts writing `arquivo`; false with Erro when it cannot be written.
    bool Abre(const QString& arquivo);
    /// Puts what was written in the file's place; false with Erro, the file
    /// as it was, when a write failed or the file cannot be replaced.
    bool Conclui();
    /// Drops what was written; the file stays as it was.
    void Descarta();
    /// A write failed: the rest is not written.
    bool Falhou() const { return m_erroEscrita != 0; }
    const QString& Erro() const { return m_erro; }
    const QString& Arquivo() const { return m_arquivo; }

    /// Why `arquivo` cannot be written, in the words shown; empty when it can.
    static QString Problema(const QString& arquivo);
    /// The words for a system error met on `arquivo`: the file, the cause and
    /// what to do (`imprimir`: print again, as the pages are lost).
    static QString Mensagem(const QString& arquivo, int erroSistema, bool imprimir = false);
    /// Opens `arquivo` or, when it is empty or cannot be written, the file the
    /// save box gives, offered the last one tried; each failure is shown
    /// before the box opens again. Null when the user cancelled.
    static std::unique_ptr<TArquivoPdf> Escolhe(QString arquivo, QString proposto, const FnEscolha& escolhe);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dados, qint64 tamanho) override;
    qint64 writeData(const char* dados, qint64 tamanho) override;

private:
    bool recusa(int erro);
    // Writes what waits in the buffer; false when the system refused it.
    bool descarrega();

    QString m_arquivo;
    QString m_temporario;
    std::optional<TTemporariosRegistrados::Guarda> m_registro;
    // The writer's many small pieces go to the file in blocks.
    QByteArray m_pendente;
    int m_fd = -1;
    int m_erroEscrita = 0;
    bool m_concluido = false;
    QString m_erro;
};

} // namespace zorv
