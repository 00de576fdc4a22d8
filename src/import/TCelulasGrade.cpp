/*
 * Holds the texts of a preview grid column by column and builds the preset layouts. Each column
 * gets its MaxLinhas rows in the constructor, so storing a text never resizes it; m_linhas is a
 * separate count of the rows to show. Celula and SetCelula apply the same bounds test against the
 * full table, so an index outside it reads as empty or writes nothing.
 */
#include "import/TCelulasGrade.h"

#include <QFile>

#include "model/TArquivoTexto.h"
#include "model/Util.h"

namespace zorv {

TCelulasGrade::TCelulasGrade(const QStringList& titulos, int linhas) : m_linhas(linhas) {
    for (const QString& t : titulos) {
        QStringList coluna(MaxLinhas);
        coluna[0] = t;
        m_celulas.push_back(coluna);
    }
}

TCelulasGrade TCelulasGrade::Amostra() {
    QStringList t{QStringLiteral("Amostra das 20 primeiras linhas do arquivo")};
    for (int i = 2; i <= 15; ++i)
        t << QStringLiteral("Campo %1").arg(i, 2, 10, QLatin1Char('0'));
    return TCelulasGrade(t, 20);
}

TCelulasGrade TCelulasGrade::ImpCompr() {
    return TCelulasGrade(
        {QStringLiteral("Beneficiario"), QStringLiteral("Prev.Oficial"), QStringLiteral("Prev.Privada"),
         QStringLiteral("Pensão Alim."), QStringLiteral("Aposentad."), QStringLiteral("Diárias"),
         QStringLiteral("Invalidez"), QStringLiteral("Lucro de PJ"), QStringLiteral("Titular Micro"),
         QStringLiteral("Indeniz."), QStringLiteral("Desc. Outros Rend. Isentos"),
         QStringLiteral("Outros Isentos"), QStringLiteral("Informações Complementares")},
        2);
}

TCelulasGrade TCelulasGrade::ImpDecl() {
    QStringList t{QStringLiteral("Ordem"),
                  QStringLiteral("Tipo"),
                  QStringLiteral("CPF/CNPJ"),
                  QStringLiteral("Cód."),
                  QStringLiteral("T.Ben."),
                  QStringLiteral("CPF/CNPJ"),
                  QStringLiteral("Nome/Nome Empresarial")};
    t << QStringLiteral("Pos. 103 a 117");
    // Each block spans 15 positions: p = 118 gives "118 a 132" and p = 673 gives "673 a 687", 38
    // columns that bring the total to 48.
    for (int p = 118; p <= 673; p += 15)
        t << QStringLiteral("%1 a %2").arg(p).arg(p + 14);
    t << QStringLiteral("688") << QStringLiteral("689");
    return TCelulasGrade(t, 20);
}

QString TCelulasGrade::Celula(int coluna, int linha) const {
    if (coluna < 0 || coluna >= Colunas() || linha < 0 || linha >= MaxLinhas)
        return {};
    return m_celulas[std::size_t(coluna)][linha];
}

void TCelulasGrade::SetCelula(int coluna, int linha, const QString& texto) {
    if (coluna < 0 || coluna >= Colunas() || linha < 0 || linha >= MaxLinhas)
        return;
    m_celulas[std::size_t(coluna)][linha] = texto;
}

// Rows past the end of the file keep their earlier text, so a grid used before needs Limpa first.
bool TCelulasGrade::CarregaAmostra(const QString& nome) {
    if (!QFile::exists(nome))
        return false;
    TArquivoTexto arquivo;
    if (!AbreArquivoTexto(arquivo, nome))
        return false;
    SetCelula(0, 0, QStringLiteral("Amostra das 20 primeiras linhas do arquivo."));
    bool erro = false;
    // Rows 1 to 19: one line less than the caption says.
    for (int linha = 1; linha < MaxLinhas - 1 && !arquivo.Fim(erro); ++linha) {
        QString texto;
        if (!arquivo.LeLinha(texto))
            break;
        SetCelula(0, linha, texto);
    }
    arquivo.Fecha();
    return !erro;
}

void TCelulasGrade::AdicionaLinhaCompr(int linha, const QStringList& campos) {
    // value(i) gives an empty text past the end of the list, so a short list blanks the remaining
    // cells.
    for (int i = 0; i < Colunas(); ++i)
        SetCelula(i, linha, campos.value(i));
    // The count only grows: from 2 rows, linha 1 leaves it at 2, linha 2 makes it 3, and linha 21
    // lies outside the table and changes nothing.
    if (linha + 1 >= m_linhas && linha + 1 <= MaxLinhas)
        m_linhas = linha + 1;
}

// Row 0 keeps its captions, and the shown row count stays as it was.
void TCelulasGrade::Limpa() {
    for (QStringList& coluna : m_celulas)
        for (int l = 1; l < MaxLinhas; ++l)
            coluna[l].clear();
}

} // namespace zorv
