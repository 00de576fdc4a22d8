#pragma once

#include <QColor>
#include <QPolygon>
#include <QWidget>
#include "widgets/PaletaEditor.h"

namespace zorv {

/// A display of seven-segment digits, painted from the right: each digit
/// takes a cell 16 pixels wide, the rightmost cell at index 12 (x 192 to
/// 208); "," and "." mark the cell of the digit to their left, "-" lights the
/// middle segment of the next cell; other characters are skipped. With
/// `Erro` set it shows the letters of "Erro" instead.
class TCLEDLabel : public QWidget {
    Q_OBJECT
public:
    /// The segments of each digit: bit 0 top, 1 upper right, 2 lower right,
    /// 3 bottom, 4 lower left, 5 upper left, 6 middle.
    static constexpr int Padroes[10] = {63, 6, 91, 79, 102, 109, 125, 39, 127, 111};
    /// The letters E, r, r, o in the cells at x 144, 160, 176 and 192.
    static constexpr int PadroesErro[4] = {121, 80, 80, 92};
    static constexpr int LarguraCelula = 16;
    static constexpr int CelulaFinal = 12;

    explicit TCLEDLabel(QWidget* parent = nullptr);

    int GetBorderGap() const { return m_borderGap; }
    void SetBorderGap(int valor);
    QColor GetOnColor() const { return m_onColor; }
    void SetOnColor(const QColor& cor);
    QColor GetOffColor() const { return m_offColor; }
    void SetOffColor(const QColor& cor);
    QColor GetBackGroundColor() const { return m_backGroundColor; }
    void SetBackGroundColor(const QColor& cor);
    const QString& GetText() const { return m_text; }
    void SetText(const QString& texto);
    const QString& GetCaption() const { return m_text; }
    void SetCaption(const QString& texto) { SetText(texto); }
    bool Erro() const { return m_erro; }
    void SetErro(bool valor);

    /// A segment's polygon in a cell whose left edge is x (the gap added).
    QPolygon Segmento(int segmento, int x) const;

    QSize sizeHint() const override { return {15, 34}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Desenha(QPainter& p, int padrao, int celula) const;

    int m_borderGap = 1;
    QColor m_onColor = paleta::VisorCalculadora;
    QColor m_offColor;
    QColor m_backGroundColor;
    QString m_text = QStringLiteral("8");
    bool m_erro = false;
};

} // namespace zorv
