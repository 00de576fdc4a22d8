#pragma once

#include <QString>
#include <QStringList>

#include "import/TLinhaStringList.h"
#include "import/validador/TPrimitivo.h"

namespace zorv {

/// What a line's record and field say before they are known.
inline const QString kRegistroDesconhecido = QStringLiteral(" Registro: XXXXX");
inline const QString kCampoDesconhecido = QStringLiteral(" Campo: XXXXX");

/// The line under analysis: its text cut into items, its field count and the
/// record type its tag names. Its checks are ER_RegistroDesconhecido and
/// ER_NumeroDeDelimitadores, in that order; they leave the record and field
/// texts the analysis log shows.
class TLinha : public TPrimitivo {
public:
    TLinha();

    void SetTexto(const QString& texto);
    /// A line as read from a file: `tamanho` is its length in the file, more
    /// than the text's when the reader kept only the start of a huge line.
    void SetTextoLido(const QString& texto, qint64 tamanho);
    /// The same from the line's cp1252 bytes, decoded as they are split.
    void SetBytesLidos(QByteArrayView bytes, qint64 tamanho);
    /// The line is the file's first: its checks also name a byte-order mark
    /// and line ends of CR alone, which only show there.
    void SetPrimeiraLinha(bool primeira) { m_primeira = primeira; }

    const QString& GetTexto() const { return m_itens.Texto(); }
    /// Item `indice`; the tag (item 0) upper-cased.
    QString Campo(qsizetype indice) const;
    /// Items less two: a tag and n fields, each followed by "|", give n; below
    /// 0 when the line holds no delimiter.
    int QtdCampos() const { return m_qtdCampos; }
    qint64 Tamanho() const { return m_tamanho; }
    /// Only the start of the line was kept.
    bool Truncada() const { return m_tamanho > m_itens.Texto().size(); }
    bool EmBranco() const { return m_emBranco; }
    /// Record type found by ER_RegistroDesconhecido; -1 until a tag is known.
    int Tipo() const { return m_tipo; }
    const TLinhaStringList& Itens() const { return m_itens; }

    static QStringList Validadores();
    /// Runs the checks, logging a failure; true when the line is valid.
    bool Valida();
    QString NomeClasse() const override { return QStringLiteral("TLinha"); }

    /// The tag names a record type (stored as Tipo).
    bool ER_RegistroDesconhecido();
    /// The line ends with the delimiter. A line longer than the reader keeps
    /// and a first line holding CR line ends fail with texts of their own.
    bool ER_NumeroDeDelimitadores();

    /// Before the checks run: " Registro: " and the upper-cased tag (four
    /// blanks when the line holds no delimiter), " Campo: XXXXX".
    void IniciaTextos();
    /// After the checks ran: cleared when valid, placeholders otherwise.
    void ConcluiTextos(bool valido);

protected:
    const TTabelaMetodos& Metodos() const override;

private:
    bool registroConhecido();
    bool delimitadoresCertos();
    /// What the split of a new text sets.
    void dividida(qint64 tamanho);

    qint64 m_tamanho = 0;
    TLinhaStringList m_itens;
    int m_qtdCampos = -2;
    bool m_emBranco = true;
    int m_tipo = -1;
    bool m_primeira = false;
    /// Valida runs and the log texts are not made yet.
    bool m_textosPendentes = false;
};

} // namespace zorv
