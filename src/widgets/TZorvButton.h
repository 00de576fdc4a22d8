#pragma once

#include <memory>

#include <QAbstractButton>
#include <QImage>
#include <QPointer>

#include "widgets/TDesenhoBotao.h"
#include "widgets/TSchemeColors.h"

namespace zorv {

/// The program's owner-drawn push button: a vertical gradient in the colours
/// of its scheme, border and 3-D edges, hot tracking, an optional glyph strip
/// and a focus rectangle, painted off screen and copied to the window.
class TZorvButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int ModalResult READ GetModalResult WRITE SetModalResult)
public:
    using TButtonLayout = TDesenhoBotao::Layout;

    explicit TZorvButton(QWidget* parent = nullptr);
    ~TZorvButton() override;

    /// The button's own scheme; it is never replaced.
    TSchemeColors& Scheme() { return *m_scheme; }
    const TSchemeColors& Scheme() const { return *m_scheme; }
    /// Copies the colours, the scheme and the focus pen; null is ignored.
    void SetScheme(const TSchemeColors* scheme);

    bool GetCtl3D() const { return m_ctl3d; }
    void SetCtl3D(bool v);
    TButtonLayout GetLayout() const { return m_layout; }
    void SetLayout(TButtonLayout v);
    const QImage& GetGlyph() const { return m_glyph; }
    /// Copies the strip; a width that is a multiple of the height sets NumGlyphs.
    void SetGlyph(const QImage& glyph);
    int GetSpacing() const { return m_spacing; }
    void SetSpacing(int v);
    bool GetTransparentGlyph() const { return m_transparentGlyph; }
    void SetTransparentGlyph(bool v);
    bool GetGradient() const { return m_gradient; }
    void SetGradient(bool v);
    bool GetHotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool v) { m_hotTrack = v; }
    int GetNumGlyphs() const { return m_numGlyphs; }
    /// Cut to 1..4.
    void SetNumGlyphs(int v);
    bool GetCancel() const { return m_cancel; }
    void SetCancel(bool v) { m_cancel = v; }
    bool GetDefault() const { return m_default; }
    /// Stores the flag and has the form look again at which button takes
    /// its Enter and Esc.
    void SetDefault(bool v);
    bool GetFlat() const { return m_flat; }
    void SetFlat(bool v);
    int GetModalResult() const { return m_modalResult; }
    void SetModalResult(int v) { m_modalResult = v; }

    TDesenhoBotao::Estado Estado() const { return m_estado; }
    /// The off-screen picture of the current state.
    QImage Imagem() const;
    /// The colours of the current state (Disabled whatever the state when disabled).
    TDesenhoBotao::Cores CoresAtuais() const;

    /// Sets the form's modal result, returns to normal, repaints, then clicked.
    void Click();

    QSize sizeHint() const override { return QSize(75, 25); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void MudaEstado(TDesenhoBotao::Estado estado);
    bool TeclaDeDialogo(QKeyEvent* e);
    void VigiaJanela();

    std::unique_ptr<TSchemeColors> m_scheme;
    bool m_ctl3d = true;
    TButtonLayout m_layout = TDesenhoBotao::blGlyphLeft;
    QImage m_glyph;
    int m_spacing = 4;
    bool m_transparentGlyph = true;
    bool m_gradient = true;
    bool m_hotTrack = true;
    int m_numGlyphs = 1;
    bool m_cancel = false;
    bool m_default = false;
    bool m_flat = false;
    int m_modalResult = 0;
    TDesenhoBotao::Estado m_estado = TDesenhoBotao::Normal;
    bool m_pressionado = false;
    bool m_focado = false;
    QPointer<QWidget> m_janelaVigiada;
};

} // namespace zorv
