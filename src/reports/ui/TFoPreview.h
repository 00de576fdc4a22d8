#pragma once

#include <memory>

#include <QDialog>
#include <QTimer>

#include "reports/ui/TVistaPagina.h"

namespace zorv {

namespace Ui {
class TFoPreview;
}

class TDocumentoRelatorio;
class TGeradorRelatorio;

/// The program's one print preview. Pages appear while the report is
/// produced (one page per timer tick, 100 ms after the window shows), can
/// be paged, zoomed and printed from the pages kept; the reports made for
/// it come in page sets with "next pages". The window cannot close while a
/// page is being produced: closing stops production first.
class TFoPreview : public QDialog {
    Q_OBJECT
public:
    /// The generator outlives the window.
    explicit TFoPreview(TGeradorRelatorio& gerador, QWidget* parent = nullptr);
    ~TFoPreview() override;

    /// Shows the report modally; returns when the window closes.
    static void ExibePreview(TGeradorRelatorio& gerador);

    int PaginaAtual() const { return m_pagina; }
    int PaginasDisponiveis() const;
    bool Fechando() const { return m_fechando; }
    /// Production is running (the timer has pages to make).
    bool EmProducao() const;
    const TDocumentoRelatorio& Documento() const { return *m_documento; }

public Q_SLOTS:
    void FirstPageClick();
    void PreviousPageClick();
    void NextPageClick();
    void LastPageClick();
    void ZoomFitClick();
    void Zoom100Click();
    void ZoomToWidthClick();
    void PrintClick();
    void ProximasPaginasClick();
    void ToolButton2Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void Timer1Timer();
    void produzPagina();
    void producaoTerminou();
    void AtualizaStatus();
    void vaiPara(int pagina);
    void aplicaZoom(TVistaPagina::Zoom zoom);
    bool trataTecla(QKeyEvent* event);

    std::unique_ptr<Ui::TFoPreview> m_ui;
    TGeradorRelatorio& m_gerador;
    std::unique_ptr<TDocumentoRelatorio> m_documento;
    QTimer m_timer1;   // 100 ms after show: production starts
    QTimer m_producao; // one page per tick
    // The sheet opens at 100 % although the page-width button shows pressed.
    TVistaPagina::Zoom m_zoom = TVistaPagina::Zoom::Normal;
    int m_pagina = 1;
    bool m_fechando = false;
    bool m_maisPaginas = false;
    bool m_iniciado = false;
};

} // namespace zorv
