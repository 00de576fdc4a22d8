#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include "persistence/TConsultaListaDeclaracoes.h"

namespace zorv {

/// What the user typed into the three filter edits.
struct TFiltroLista {
    QString Ni;
    QString Nome;
    QString Ano;
    bool Vazio() const { return Ni.isEmpty() && Nome.isEmpty() && Ano.isEmpty(); }
};

/// The filter edit that has the focus (it names the message of an empty result).
enum class FocoFiltro { Nenhum, Ni, Nome, Ano };

/// The declarations of the catalogue as a table: every list dialog shows one.
/// Rows are read through TConsultaListaDeclaracoes; the filters are bound
/// values, so quotes, "%" and "_" are plain characters.
class TListaDeclaracoes : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Campo { Selecionada, CpfCnpj, Nome, Ano, Status, Situacao };
    struct Coluna {
        Campo campo;
        QString titulo;
        int largura; // in characters
    };
    /// Conditions of the program, not of the user, on every reading.
    struct Restricao {
        QString TipoPessoa;                   // "1" or "2"; empty: both
        QString AnoAcimaDe;                   // only years after it; empty: any
        bool AnoAteRegularNosFiltros = false; // each filter keeps years up to the regular one
    };
    /// What a change of the filters did.
    enum class Resultado {
        Mantida,   ///< a complete number typed: the list of its base stays
        Filtrada,  ///< the list shows the rows of the new filters
        Restaurada ///< nothing matched: the previous list is back and the user was told
    };
    /// The row's ImgSituacao, for delegates that draw the status picture.
    static constexpr int PapelSituacao = Qt::UserRole + 1;

    explicit TListaDeclaracoes(std::vector<Coluna> colunas, QObject* parent = nullptr);
    TListaDeclaracoes(std::vector<Coluna> colunas, Restricao restricao, QObject* parent = nullptr);
    ~TListaDeclaracoes() override;

    /// Columns of the open and initial dialogs, and of the delete dialog.
    static std::vector<Coluna> ColunasAbertura();
    static std::vector<Coluna> ColunasExclusao();

    /// Reads the rows of the current filters; false (the failure shown) when
    /// the catalogue could not be read, the list then stays as it was.
    bool Abre();
    /// From now on only the years up to the regular one are listed.
    void RestringeAnoRegular();
    /// Applies the typed filters. The ticks are cleared first.
    Resultado Filtra(const TFiltroLista& filtro, FocoFiltro foco);
    const TFiltroLista& Filtro() const { return m_filtro; }

    /// A whole number typed with a right last check digit: 10 or 11 digits
    /// checked against the first 9 (CPF), 13 or 14 against the first 12 (CNPJ).
    static bool NumeroCompleto(const QString& texto);

    const Coluna& ColunaLista(int coluna) const { return m_colunas.at(size_t(coluna)); }
    int Quantidade() const { return int(m_linhas.size()); }
    const TLinhaDeclaracao& Linha(int linha) const { return m_linhas.at(size_t(linha)); }
    /// The type-ahead's row: the first CPF row whose stored number starts with
    /// the text, else the first CNPJ one, else the first whose masked number
    /// does; -1 when none.
    int LocalizaPrefixo(const QString& texto) const;

    // ---- Ticks (the delete dialog) --------------------------------------------
    bool Marcada(int linha) const;
    void SetMarcada(int linha, bool marcada);
    /// The ticked rows in the order they were ticked.
    QList<int> LinhasMarcadas() const;
    int QuantidadeMarcada() const { return int(m_marcas.size()); }
    void LimpaMarcas();

    /// Background of a row: record numbers count from 1, odd ones darker.
    static QColor CorLinha(int linha);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

Q_SIGNALS:
    void MarcasAlteradas();

private:
    bool Le(const TFiltroLista& filtro, std::vector<TLinhaDeclaracao>& linhas) const;
    void Substitui(std::vector<TLinhaDeclaracao> linhas);
    int ColunaMarca() const;

    std::vector<Coluna> m_colunas;
    Restricao m_restricao;
    bool m_restritaAoRegular = false;
    bool m_filtrou = false; // once filtered, even empty edits keep the filters' conditions
    TFiltroLista m_filtro;
    std::vector<TLinhaDeclaracao> m_linhas;
    std::vector<qint64> m_marcas; // ZORV_DK of the ticked rows, in ticking order
};

} // namespace zorv
