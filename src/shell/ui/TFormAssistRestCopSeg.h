#pragma once

#include "shell/AssistCopia.h"
#include "shell/TRestauracaoCopia.h"
#include "widgets/TFormAssistNovo.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace zorv {

/// "Restauração de cópia de segurança": brings back the whole data or one
/// declaration from an archive of the backup wizard.
class TFormAssistRestCopSeg : public TFormAssistNovo {
    Q_OBJECT
public:
    /// `compactador` and `passos`: the program's own when null (tests inject theirs).
    explicit TFormAssistRestCopSeg(QWidget* parent = nullptr, ICompactador* compactador = nullptr,
                                   TRestauracaoCopia::Passos* passos = nullptr);
    ~TFormAssistRestCopSeg() override;

    void MostraPagina(int id) override;
    bool ExecutaPagina(int id) override;
    bool PodeAvancar(int indice) override;

    TRestauracaoCopia& Restauracao() { return m_restauracao; }
    bool Interromper = false;

private:
    void Cancelar();
    void Localizar();
    void Escolheu(bool bancoTodo);

    AssistCopia::TSituacao m_situacao;
    ICompactador& m_compactador;
    TRestauracaoCopia m_restauracao;
    bool m_expandindo = false;
    QRadioButton* RBCopBanco = nullptr;
    QRadioButton* RBCopDec = nullptr;
    QLineEdit* EdArquivo = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* GaugeTotal = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label9 = nullptr;
    QProgressBar* Gauge2 = nullptr;
};

/// Runs the wizard modally.
void ExibeRestauraCopia();

} // namespace zorv
