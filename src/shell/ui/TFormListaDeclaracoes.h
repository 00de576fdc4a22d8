#pragma once

#include <memory>

#include <QDialog>

#include "widgets/TBuscaDigitada.h"
#include "shell/TListaDeclaracoes.h"

class QBoxLayout;
class QTableView;
class QTimer;

namespace zorv {

namespace Ui {
class TFormListaDeclaracoes;
}

class TColecaoZorv;
class TZorv;
class TZorvCustomEdit;

/// What the catalogue dialogs share: the three filter edits over a list of
/// declarations, the type-ahead, and an OK button drawn active or inactive.
/// Enter runs OK while it is enabled, Escape cancels, wherever the focus is.
class TFormListaDeclaracoes : public QDialog {
    Q_OBJECT
public:
    /// The design's names of the controls that differ between the dialogs.
    struct Nomes {
        QString grade;
        QString ok;
        QString okInativo;
        QString painelOk; // empty: the buttons stand alone
        QString painelOkInativo;
        QString cancelar;
    };
    /// Which keys feed the type-ahead.
    enum class Busca {
        Nenhuma,
        Grade, ///< keys of the window, the list and the choice buttons
        Tudo   ///< every key of the window, the filter edits included
    };
    struct Opcoes {
        Busca busca = Busca::Nenhuma;
        bool negritoNaLinhaAtual = true;
        bool okSegueFiltro = true; // a filter enables OK, a filter that found nothing disables it
        bool duploCliqueConfirma = true;
    };

    TFormListaDeclaracoes(QWidget* dono, std::unique_ptr<TListaDeclaracoes> lista, const Nomes& nomes,
                          const Opcoes& opcoes);
    ~TFormListaDeclaracoes() override;

    TListaDeclaracoes& Lista() { return *m_lista; }
    QTableView* Grade() const;
    bool OkHabilitado() const;
    void SetOkHabilitado(bool habilitado);
    /// The type-ahead's clock (tests give their own).
    void SetRelogio(TBuscaDigitada::Relogio relogio);
    /// The row the list points at (-1 when none).
    int LinhaAtual() const;
    void SetLinhaAtual(int linha);

protected:
    /// OK, a double click on the list, or Enter while OK is enabled.
    virtual void Confirma() = 0;
    /// Where a dialog adds its own controls above the filters.
    QBoxLayout* Topo() const;
    /// The CPF/CNPJ filter.
    TZorvCustomEdit* FiltroNi() const;
    /// Enables or disables the filters and the list together.
    void HabilitaLista(bool habilitada);
    /// Applies what the filter edits hold (on every change of one of them).
    void FiltroAlterado();
    /// Loads the current row as the open declaration behind the wait window;
    /// false without a row or when the row is refused (the wait window closes
    /// again and the user picks another or leaves).
    bool CarregaLinhaAtual(TZorv& zorv, TColecaoZorv& colecao);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Nomeia(const Nomes& nomes);
    void Colore();
    void TickBusca();
    void VigiaTeclas(QWidget* w);

    std::unique_ptr<Ui::TFormListaDeclaracoes> m_ui;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    Opcoes m_opcoes;
    TBuscaDigitada m_busca;
    QTimer* Timer1 = nullptr;
};

} // namespace zorv
