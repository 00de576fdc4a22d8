#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "editor/rra/TRegrasRra.h"
#include "model/CodigoObjeto.h"

namespace zorv {

namespace Ui {
class TfrmPesquisarRra;
}

/// The RRA items search: a modal dialog that positions the RRA page of its
/// kind on the item chosen and stays open.
class TfrmPesquisarRra : public QDialog {
    Q_OBJECT

public:
    /// Positions the page: item id, field, object code (57 declarant, 58 courts).
    using Posiciona = std::function<void(const QString& id, const QString& campo, Obj objeto)>;

    TfrmPesquisarRra(bool justica, Posiciona posiciona, QWidget* parent = nullptr);
    ~TfrmPesquisarRra() override;

    /// Shows the dialog modally and frees it when it closes.
    static void Exibe(bool justica, Posiciona posiciona);

    void Executa();
    void Limpa();
    void Localiza();
    int Modo() const { return m_modo; }
    const std::vector<TLinhaPesquisaRra>& Linhas() const { return m_linhas; }

private:
    void Mostra();

    std::unique_ptr<Ui::TfrmPesquisarRra> m_ui;
    int m_modo = 0;
    Posiciona m_posiciona;
    std::vector<TLinhaPesquisaRra> m_linhas;
};

} // namespace zorv
