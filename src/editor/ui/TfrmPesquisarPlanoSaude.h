#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "editor/saude/FiltroPesquisaPlanoSaude.h"

class QSortFilterProxyModel;
class QStandardItemModel;

namespace zorv {

namespace Ui {
class TfrmPesquisarPlanoSaude;
class TfrmPesquisarPlanoSaudeTitular;
} // namespace Ui

class TFiltroPlanoSaude;

/// The operator search of the health-plan page: it filters a copy of the
/// page's operator rows; "Posicionar" hands the chosen key back.
class TfrmPesquisarPlanoSaude : public QDialog {
    Q_OBJECT
public:
    using Posiciona = std::function<void(const QString& id)>;
    TfrmPesquisarPlanoSaude(std::vector<TLinhaOperadoraPlano> operadoras, Posiciona posiciona,
                            QWidget* parent = nullptr);
    ~TfrmPesquisarPlanoSaude() override;

    void Executar();
    void Limpar();
    void Posicionar();
    int Linhas() const;

private:
    std::unique_ptr<Ui::TfrmPesquisarPlanoSaude> m_ui;
    std::vector<TLinhaOperadoraPlano> m_operadoras;
    Posiciona m_posiciona;
    QStandardItemModel* m_modelo = nullptr;
    TFiltroPlanoSaude* m_filtro = nullptr;
};

/// The holder search: the holders of the operator shown.
class TfrmPesquisarPlanoSaudeTitular : public QDialog {
    Q_OBJECT
public:
    using Posiciona = std::function<void(const QString& id)>;
    TfrmPesquisarPlanoSaudeTitular(std::vector<TLinhaTitularPlano> titulares, Posiciona posiciona,
                                   QWidget* parent = nullptr);
    ~TfrmPesquisarPlanoSaudeTitular() override;

    /// Shows the dialog modally; an operator not stored (0) shows nothing.
    static void Executa(std::vector<TLinhaTitularPlano> titulares, qint32 idOperadora, Posiciona posiciona,
                        QWidget* parent);
    void Executar();
    void Limpar();
    void Posicionar();
    int Linhas() const;

private:
    std::unique_ptr<Ui::TfrmPesquisarPlanoSaudeTitular> m_ui;
    std::vector<TLinhaTitularPlano> m_titulares;
    Posiciona m_posiciona;
    QStandardItemModel* m_modelo = nullptr;
    TFiltroPlanoSaude* m_filtro = nullptr;
};

} // namespace zorv
