#pragma once

#include <QImage>
#include <QStyledItemDelegate>

namespace zorv {

/// Draws a row of the pending-issues grid by its kind: picture, font and
/// offsets, on the grid's colour; a selected row's text in navy.
class TDelegatePendencias : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Estilo {
        QString imagem;   // resource name; empty for none
        qreal pontos = 0; // 0 keeps the grid's font
        bool negrito = false;
        QColor cor;
        int deslocamentoImagem = 50;
        int deslocamentoTexto = 30;
    };

    explicit TDelegatePendencias(QObject* parent = nullptr);

    /// The drawing of a row kind; `quemEh` moves dependants' findings right.
    static Estilo EstiloDoTipo(const QString& tipo, const QString& quemEh);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zorv
