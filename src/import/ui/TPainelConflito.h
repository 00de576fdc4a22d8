#pragma once

#include <memory>

#include <QFrame>

#include "import/IConflitoBeneficiario.h"

class QEventLoop;

namespace zorv {

namespace Ui {
class TPainelConflito;
}

class TZorvEdit;

/// The conflict panel "Panel13" of the import wizard: the stored, imported
/// and summed amounts of a beneficiary item that already exists, and the
/// keep / replace / sum choice. Pergunta waits in a local event loop (the
/// import stays suspended inside the call) until Confirma or Encerra ends it.
class TPainelConflito : public QFrame, public IConflitoBeneficiario {
    Q_OBJECT
public:
    explicit TPainelConflito(QWidget* parent = nullptr);
    ~TPainelConflito() override;

    TRespostaConflito Pergunta(const QString& rotulo, TZorvItem& atual, TZorvItem& importado,
                               TZorvItem& soma) override;

    /// A wait is running.
    bool Aguardando() const { return m_laco != nullptr; }
    /// Avançar while the panel waits: false (with the information box) when
    /// no option is chosen; otherwise ends the wait with the choice.
    bool Confirma();
    /// Cancel: ends the wait answering "keep".
    void Encerra();
    /// Avançar is allowed: one of the three options is chosen.
    bool OpcaoEscolhida() const;

Q_SIGNALS:
    /// The options changed: Avançar on exactly when one is chosen.
    void AvancarPermitido(bool permitido);
    /// The panel began or ended a wait.
    void Espera(bool aguardando);

private:
    void RBDecideAcaoClick();
    TAcaoConflito Acao() const;

    std::unique_ptr<Ui::TPainelConflito> m_ui;
    QList<TZorvEdit*> m_edits; // column by column, three rows each
    QEventLoop* m_laco = nullptr;
    bool m_confirmado = false;
};

} // namespace zorv
