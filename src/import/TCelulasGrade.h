#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace zorv {

/// The cell texts of an import preview grid: a header row 0 of captions
/// and up to 20 body rows, kept as a table of 21 rows per column; the row
/// count shown may be smaller.
class TCelulasGrade {
public:
    static constexpr int MaxLinhas = 21;

    TCelulasGrade(const QStringList& titulos, int linhas);

    /// The sample of a file's first lines: column 0 and "Campo 02".."Campo 15".
    static TCelulasGrade Amostra();
    /// Income-statement data lines: 13 columns, 2 rows at first.
    static TCelulasGrade ImpCompr();
    /// Earlier-layout value records: 48 columns.
    static TCelulasGrade ImpDecl();

    int Colunas() const { return int(m_celulas.size()); }
    int Linhas() const { return m_linhas; }
    QString Celula(int coluna, int linha) const;
    /// Rows beyond the table are ignored.
    void SetCelula(int coluna, int linha, const QString& texto);

    /// The first lines of the file into rows 1 to 19 of column 0 (fewer when
    /// the file ends), the caption of column 0 changed; false when the file
    /// cannot be read.
    bool CarregaAmostra(const QString& nome);
    /// A statement data line's 13 formatted fields into row `linha`; the row
    /// count grows to `linha` + 1, up to 21.
    void AdicionaLinhaCompr(int linha, const QStringList& campos);
    /// Blanks rows 1 to 20 of every column.
    void Limpa();

private:
    std::vector<QStringList> m_celulas; // column by column, MaxLinhas each
    int m_linhas;
};

} // namespace zorv
