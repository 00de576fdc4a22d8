#pragma once

#include <functional>
#include <memory>

#include <QFrame>

#include "model/TVerificacaoPendencias.h"

class QLabel;
class QPushButton;

namespace zorv {

namespace Ui {
class TFrZorvVerifica;
}

/// The verification frame: the result grid, the counters, the three
/// button pairs, the warnings box and the notices, over the logic of
/// TVerificacaoPendencias.
class TFrZorvVerifica : public QFrame {
    Q_OBJECT
public:
    /// What "Relatório" does with the result list: preview (true) or print.
    using FnImprime = std::function<void(bool visualizar, const TVerificacaoPendencias& verificacao)>;

    explicit TFrZorvVerifica(QWidget* parent = nullptr);
    ~TFrZorvVerifica() override;

    /// The report is the window's to give: the widget kit prints nothing itself.
    void SetImprime(FnImprime imprime) { m_imprime = std::move(imprime); }

    TVerificacaoPendencias& Verificacao() { return *m_verificacao; }
    const TVerificacaoPendencias& Verificacao() const { return *m_verificacao; }

    void ExecutaVerificacao(int& contador) { m_verificacao->ExecutaVerificacao(contador); }
    bool SemPendencias() const { return m_verificacao->SemPendencias(); }
    /// Called by the window before it frees the frame; nothing to do.
    void Finaliza() {}

    /// The buttons (the active panel of each pair) and their greyed twins.
    QPushButton* Par(const QString& nome, bool ativo) const;

    void BbStopClick();
    void BbImprimirClick();
    void DbgErrosEncontradosDblClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atualizaEstado();
    void atualizaContadores();
    void FrameResize();

    std::unique_ptr<Ui::TFrZorvVerifica> m_ui;
    TVerificacaoPendencias* m_verificacao;
    FnImprime m_imprime;
    QPushButton* m_parar[2] = {};
    QPushButton* m_posicionar[2] = {};
    QPushButton* m_relatorio[2] = {};
};

} // namespace zorv
