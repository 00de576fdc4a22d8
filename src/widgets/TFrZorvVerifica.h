#pragma once

#include <QFrame>

#include "model/TVerificacaoPendencias.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace zorv {

/// The verification frame: the result grid, the counters, the three
/// button pairs, the warnings box and the notices, over the logic of
/// TVerificacaoPendencias.
class TFrZorvVerifica : public QFrame {
    Q_OBJECT
public:
    explicit TFrZorvVerifica(QWidget* parent = nullptr);
    ~TFrZorvVerifica() override;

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

    TVerificacaoPendencias* m_verificacao;
    QFrame* m_fundo = nullptr;
    QTableView* m_grade = nullptr;
    QFrame* m_painelInferior = nullptr;
    QGridLayout* m_contadores = nullptr;
    QFrame* m_painelAvisos = nullptr;
    QFrame* m_margemInferior = nullptr;
    QLabel* m_verificados = nullptr;
    QLabel* m_erros = nullptr;
    QLabel* m_avisos = nullptr;
    QCheckBox* m_ckbAvisos = nullptr;
    QLabel* m_labelMens = nullptr;
    QLabel* m_labelStop = nullptr;
    QLabel* m_labelTempo = nullptr;
    QPushButton* m_parar[2] = {};
    QPushButton* m_posicionar[2] = {};
    QPushButton* m_relatorio[2] = {};
};

} // namespace zorv
