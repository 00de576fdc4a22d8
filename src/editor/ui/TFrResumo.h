#pragma once

#include <memory>

#include <QPoint>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"

class QMimeData;
class QStandardItemModel;

namespace zorv {

namespace Ui {
class TFrResumo;
}

/// The summary tab: the open declaration's totals, its recording, the codes
/// it uses and, for a fund administrator or a judicial depositary, the totals
/// of each paying source. It only shows.
class TFrResumo : public QWidget, public IFrResumo {
    Q_OBJECT
public:
    explicit TFrResumo(QWidget* parent = nullptr);
    ~TFrResumo() override;

    QWidget* Widget() override { return this; }
    void SetZorv(TZorv* zorv) override { m_zorv = zorv; }
    void Inicializa() override;
    void Finaliza() override;
    void SetFundos(bool mostrar) override { m_fundos = mostrar; }
    void SetJustica(bool mostrar) override { m_justica = mostrar; }

    /// Each entry into the page: the groups placed and both grids read again.
    void FrameEnter();
    /// The recording date with its picker button, or neither.
    void DtpDataGeraChange();
    /// What a drag from a cell of "Discriminado" carries: an amount, or null.
    QMimeData* MimeDaCelula(int linha, int coluna) const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LeCodigos();
    void LeDiscriminado(bool judiciais);

    std::unique_ptr<Ui::TFrResumo> m_ui;
    QStandardItemModel* m_codigos = nullptr;
    QStandardItemModel* m_discriminado = nullptr;
    TZorv* m_zorv = nullptr;
    bool m_fundos = false;
    bool m_justica = false;
    QPoint m_inicioArrasto;
    bool m_arrastavel = false;
};

} // namespace zorv
