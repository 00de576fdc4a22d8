#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "editor/TRegrasComprovante.h"

namespace zorv {

namespace Ui {
class TFrmPesquisarComprovante;
}

/// The income-statement beneficiary search: not modal, on top of the main
/// window; positions the statement tab as often as asked and stays open.
class TFrmPesquisarComprovante : public QDialog {
    Q_OBJECT

public:
    /// Positions the tab on a beneficiary: stored base number and name.
    using Posiciona = std::function<void(const QString& numero, const QString& nome)>;

    TFrmPesquisarComprovante(Posiciona posiciona, QWidget* parent = nullptr);
    ~TFrmPesquisarComprovante() override;

    void Executa();
    void Limpa();
    void Localiza();
    const std::vector<TLinhaPesquisaComprovante>& Linhas() const { return m_linhas; }

private:
    void Mostra();

    std::unique_ptr<Ui::TFrmPesquisarComprovante> m_ui;
    Posiciona m_posiciona;
    std::vector<TLinhaPesquisaComprovante> m_linhas;
};

} // namespace zorv
