/*
 * Declares the backup wizard, which fills in the page steps of TFormAssistNovo and keeps the
 * backup engine, the user's choices and the list of declarations for as long as the window lives.
 */
#pragma once

#include <memory>

#include "shell/AssistCopia.h"
#include "shell/TListaDeclaracoes.h"
#include "shell/TCopiaSeguranca.h"
#include "widgets/TFormAssistNovo.h"

class QLabel;
class QLineEdit;
class QProgressBar;

namespace zorv {

namespace Ui {
class TFormAssistCopSeg;
}

class TListaDeclaracoes;

/// "Gravação de cópia de segurança": the whole data or one declaration into an archive.
class TFormAssistCopSeg : public TFormAssistNovo {
    Q_OBJECT
public:
    // A null compactador selects CompactadorPadrao().
    explicit TFormAssistCopSeg(QWidget* parent = nullptr, ICompactador* compactador = nullptr);
    ~TFormAssistCopSeg() override;

    void MostraPagina(int id) override;
    bool ExecutaPagina(int id) override;
    bool PodeAvancar(int indice) override;

    TCopiaSeguranca& Copia() { return m_copia; }
    // 0 until page 4 has run, then the value returned by Grava: 1 for success, 2 for cancelled.
    int Resultado() const { return m_resultado; }

private:
    void Cancelar();
    void Filtra(FocoFiltro foco);

    std::unique_ptr<Ui::TFormAssistCopSeg> m_ui;
    AssistCopia::TSituacao m_situacao;
    TCopiaSeguranca m_copia;
    std::unique_ptr<TListaDeclaracoes> m_lista;
    // The shared pages' controls.
    QLineEdit* EdArquivo = nullptr;
    QLabel* Label5 = nullptr;
    QProgressBar* GaugeTotal = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;
    bool m_comprimindo = false;
    int m_resultado = 0;
};

/// Runs the wizard modally.
void ExibeCopiaSeguranca();

} // namespace zorv
