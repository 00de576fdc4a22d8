#pragma once

#include <memory>

#include "shell/AssistCopia.h"
#include "shell/TRestauracaoCopia.h"
#include "widgets/TFormAssistNovo.h"

namespace zorv {

namespace Ui {
class TFormAssistRestCopSeg;
}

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

    std::unique_ptr<Ui::TFormAssistRestCopSeg> m_ui;
    AssistCopia::TSituacao m_situacao;
    ICompactador& m_compactador;
    TRestauracaoCopia m_restauracao;
    bool m_expandindo = false;
};

/// Runs the wizard modally.
void ExibeRestauraCopia();

} // namespace zorv
