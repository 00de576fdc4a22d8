#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorv {

/// One declaration file written for delivery, as its identity reads.
struct TDeclaracaoGravada {
    QString Caminho;     // its folder, without final separator
    QString NomeArquivo; // its file name
    QDateTime DataGera;  // last write
    QString InPfPj;      // "1" person, "2" company
    QString NrPfPj;      // the declarant's number as the file holds it
    QString Ano;
    QString Nome;
    QString Hash; // the receipt number's twelve digits, or empty
    QString Tipo; // "Original" or "Retificadora"

    /// The declarant's number with check digits (for a 9- or 12-digit base), masked.
    QString CpfCnpj() const;
    QString CaminhoCompleto() const;
};

/// The declaration files written for delivery found in a folder (and, for
/// the standard folder, in every folder below it), listed for choosing:
/// the model of the saved-declarations grid. The rows of the last search are
/// kept in "Geradas.xml" in the data folder.
class TPesquisaDeclaracoes : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        Selecionado,
        CpfCnpj,
        Ano,
        DataGera,
        Hash,
        Tipo,
        NomeArquivo,
        Caminho,
        Nome,
        QuantidadeColunas
    };
    /// 0 written and not transmitted, 1 transmitted, 2 all written.
    enum Modo { NaoTransmitidas = 0, Transmitidas = 1, Todas = 2 };

    explicit TPesquisaDeclaracoes(QObject* pai = nullptr);

    QString Pasta;
    int ModoPesquisa = NaoTransmitidas;
    /// True: only files whose receipt file lies beside them; false: only those without.
    bool SomenteComRecibo = false;

    /// Empties the list and "Geradas.xml", then searches `Pasta` (the
    /// standard folder when empty).
    void Pesquisa();
    /// The text that tells what the last search found.
    QString Mensagem() const { return m_mensagem; }
    const std::vector<TDeclaracaoGravada>& Linhas() const { return m_linhas; }

    /// Marks or unmarks a row; the order of marking is kept.
    void Seleciona(int linha, bool marcada);
    bool Selecionada(int linha) const { return m_selecao.contains(linha); }
    int QuantidadeSelecionada() const { return int(m_selecao.size()); }
    /// The full paths of the marked rows, in the order they were marked.
    QStringList ArquivosSelecionados() const;
    void LimpaSelecao();

    /// The file "Geradas.xml" of the data folder.
    static QString ArquivoGeradas();
    /// A written declaration's file name: "<NI>-ZORV-2013-<year>-<kind>-<situation>.<ext>".
    static bool NomeValido(const QString& nome);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

Q_SIGNALS:
    /// The selection changed (`OnChangeSelection`).
    void SelecaoAlterada();

private:
    void PesquisaPasta(const QString& pasta, bool recursiva);
    void GravaGeradas() const;

    std::vector<TDeclaracaoGravada> m_linhas;
    QList<int> m_selecao;
    QString m_mensagem;
};

} // namespace zorv
