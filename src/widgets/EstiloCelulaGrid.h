#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// The cell painters of the program's grids.
enum class PintorCelula {
    Foco,
    FocoLinha,
    Titulo,
    TituloLinha,
    TituloTotal,
    CelulaTotal,
    CelulaLinhaAtual,
    Celula,
};

/// Text alignment of a painter call.
enum AlinhamentoCelula : int { AlinhaEsquerda = 0, AlinhaDireita = 1, AlinhaCentro = 2 };

/// How one cell is painted; colours are $BBGGRR references.
struct EstiloCelula {
    quint32 Pincel = 0;
    quint32 Caneta = 0;
    quint32 CorTexto = 0;
    bool Negrito = false;
    /// Empty: the grid's own font.
    QString Fonte;
    int TamanhoFonte = 0;
    int Alinhamento = AlinhaEsquerda;
    bool Moldura = false;
    quint32 CorMoldura = 0;
    /// Written through the several-line rule (only when the grid has it on).
    bool VariasLinhas = false;
    bool operator==(const EstiloCelula&) const = default;
};

namespace cores_grid {
constexpr quint32 Foco = 0xC08F63;
constexpr quint32 Total = 0xA29F97;
constexpr quint32 Impar = 0xECE5DC;
constexpr quint32 Par = 0xE2DCD1;
constexpr quint32 Moldura = 0xDED0B9;
constexpr quint32 TextoTitulo = 0x525252;
constexpr quint32 Branco = 0xFFFFFF;
constexpr quint32 Preto = 0x000000;
} // namespace cores_grid

/// The look of a painter for a cell text. linha: the painted row (the row
/// painters); linhaAtual: the grid's current row (CelulaLinhaAtual).
EstiloCelula EstiloDoPintor(PintorCelula pintor, const QString& texto, int alinhamento, int linha,
                            int linhaAtual = 0);

/// "TOTAIS" in any case.
bool EhTextoTotais(const QString& texto);

/// The base grid's choice of painter and alignment for a cell.
struct EscolhaPintor {
    PintorCelula Pintor;
    int Alinhamento;
};
EscolhaPintor PintorBase(bool focada, bool linhaFixa, bool colunaFixa);

/// A text split into the lines the several-line rule writes (split at CR,
/// each trimmed); one line when varias is off.
QStringList LinhasDoTexto(const QString& texto, bool varias);

} // namespace zorv
