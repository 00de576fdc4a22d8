#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "editor/exterior/TRegrasRemessa.h"

namespace zorv {

namespace Ui {
class TfrmPesquisarRemessa;
}

struct TwkzPais;

/// The search of the beneficiaries abroad of the open declaration: a window
/// of its own, not modal, shown over the middle of its owner's window;
/// "Posicionar" hands the chosen key to the form and closes once the form
/// moved (a refusal of what is pending there keeps the search open).
class TfrmPesquisarRemessa : public QWidget {
    Q_OBJECT
public:
    using Posiciona = std::function<bool(const QString& id)>;

    TfrmPesquisarRemessa(const std::vector<TwkzPais>& paises, Posiciona posiciona, QWidget* parent = nullptr);
    ~TfrmPesquisarRemessa() override;

    void Executar();
    void Limpar();
    void Posicionar();
    int Linhas() const { return int(m_linhas.size()); }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    TCriteriosPesquisaRemessa Criterios() const;

    std::unique_ptr<Ui::TfrmPesquisarRemessa> m_ui;
    Posiciona m_posiciona;
    std::vector<TLinhaPesquisaRemessa> m_linhas;
    bool m_centrada = false;
};

} // namespace zorv
