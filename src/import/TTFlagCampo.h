#pragma once

#include <memory>

#include <QString>

class QIODevice;

namespace zorv {

/// The fields to store empty, per line: while a record is validated its
/// warning-only fields that failed are collected; the line's row is appended
/// when the line is marked; the import reads the rows back in line order.
/// Rows go to the file "arqimporta" in the temporary data folder so that a
/// large file does not hold them in memory; when that file cannot be
/// written they are kept in memory. The file is removed with the store.
class TTFlagCampo {
public:
    /// `caminho` empty: "arqimporta" in the temporary data folder.
    explicit TTFlagCampo(const QString& caminho = {});
    ~TTFlagCampo();

    TTFlagCampo(const TTFlagCampo&) = delete;
    TTFlagCampo& operator=(const TTFlagCampo&) = delete;

    /// Starts the list of the record being validated.
    void LimpaCampos() { m_pendentes.clear(); }
    /// Adds a field position (the tag is 0).
    void AdicionaCampo(int posicao);
    /// Positions collected for the record being validated, each followed by "|".
    const QString& CamposPendentes() const { return m_pendentes; }
    /// Appends the row (linha, pending positions) when positions are pending.
    void GravaLinha(qint64 linha);

    /// Moves to the first row.
    void Primeiro();
    /// Moves forward while the current row is of a line below `linha`.
    void Posiciona(qint64 linha);
    /// Moves to the next row.
    void Proximo();
    /// No current row (empty store, or past its end).
    bool Fim() const { return !m_temAtual; }
    qint64 Linha() const { return m_linhaAtual; }
    const QString& Campos() const { return m_camposAtual; }

private:
    void abre();
    QString m_caminho;
    std::unique_ptr<QIODevice> m_dispositivo;
    bool m_emArquivo = false;
    bool m_lendo = false;
    qint64 m_posLeitura = 0;
    QString m_pendentes;
    bool m_temAtual = false;
    qint64 m_linhaAtual = 0;
    QString m_camposAtual;
};

} // namespace zorv
