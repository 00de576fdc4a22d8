#pragma once

#include <QCheckBox>

namespace zorv {

/// A check box whose caption wraps onto more lines at the width its layout
/// gives it, instead of widening the window for a long one-line text. The
/// whole box, caption included, takes the click.
class TZorvCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TZorvCheckBox(const QString& texto, QWidget* parent = nullptr);
    /// As a form builds it: the caption comes after.
    explicit TZorvCheckBox(QWidget* parent = nullptr) : TZorvCheckBox(QString(), parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    int LarguraMarca() const;
    QRect AreaTexto(int largura) const;
};

} // namespace zorv
