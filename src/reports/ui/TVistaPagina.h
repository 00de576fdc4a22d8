#pragma once

#include <QWidget>

#include "reports/TPagina.h"

namespace zorv {

/// The preview's sheet: one report page on a grey desk, at a zoom.
class TVistaPagina : public QWidget {
    Q_OBJECT
public:
    enum class Zoom { PaginaInteira, Normal, Largura };

    explicit TVistaPagina(QWidget* parent = nullptr);

    void SetPagina(PaginaPtr pagina);
    const PaginaPtr& Pagina() const { return m_pagina; }
    /// Sizes the sheet for the zoom within a viewport of that size.
    void Ajusta(Zoom zoom, const QSize& viewport);
    /// The sheet's size on screen (empty without a page).
    QSizeF TamanhoFolha() const { return m_folha; }
    /// The zoom in percent of the sheet's real size, rounded.
    int Percentual() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaginaPtr m_pagina;
    Zoom m_zoom = Zoom::Normal;
    QSize m_viewport;
    QSizeF m_folha;
    qreal m_escala = 1; // screen pixels per report unit
};

} // namespace zorv
