#pragma once

#include <memory>

#include <QWidget>

#include "reports/IQuadrosAssistRelatorios.h"

class QLabel;
class QTableView;

namespace zorv {

class TPesquisaDeclaracoes;

namespace Ui {
class TFrPesquisaDeclaracoes;
}

/// The saved-declarations frame: the files written for delivery in a folder,
/// with their declarant, year, date and receipt number, chosen by ticking
/// their rows.
class TFrPesquisaDeclaracoes : public QWidget, public IPesquisaDeclaracoes {
    Q_OBJECT
public:
    explicit TFrPesquisaDeclaracoes(QWidget* pai = nullptr);
    ~TFrPesquisaDeclaracoes() override;

    QWidget* Quadro() override { return this; }
    void SetModoPesquisa(int modo) override;
    void SetSomenteComRecibo(bool valor) override;
    void SetPasta(const QString& pasta) override;
    void Inicia(QStringList* lista) override;
    void LimpaSelecao() override;
    void SetAoMudarSelecao(std::function<void()> acao) override { m_aoMudar = std::move(acao); }

    /// Shows or hides the receipt-number column.
    void MostraRecibo(bool visivel);
    /// The full paths of the ticked files, in the order they were ticked;
    /// also put into the list given to Inicia.
    QStringList ArquivosSelecionados();
    TPesquisaDeclaracoes& Pesquisa() { return *m_pesquisa; }

    // The form's message and grid, which the hosts reach directly.
    QLabel* LabelMens = nullptr;
    QTableView* DbgGeradas = nullptr;

private:
    void LarguraDosTitulos();

    std::unique_ptr<Ui::TFrPesquisaDeclaracoes> m_ui;

    TPesquisaDeclaracoes* m_pesquisa = nullptr;
    QStringList* m_lista = nullptr;
    std::function<void()> m_aoMudar;
};

} // namespace zorv
