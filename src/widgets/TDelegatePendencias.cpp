/*
 * Paints list rows whose text begins with a two-character type code. The code selects the picture,
 * font, colour and offsets through EstiloDoTipo and is cut off before the text is drawn. paint
 * then fills the background and places the picture and the text by those offsets.
 */
#include "widgets/TDelegatePendencias.h"

#include <QHash>
#include <QPainter>

#include "model/TVerificacaoPendencias.h"
#include "widgets/PaletaEditor.h"

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function and would not
// link from inside one.
static void iniciaRecursosGrade() {
    Q_INIT_RESOURCE(pendencias);
}

namespace zorv {

namespace {

const QImage& imagem(const QString& nome) {
    // Each picture is loaded once, on first use. A name that fails to load is kept as a null
    // image, which draws nothing. The returned reference points into the hash, so use it before
    // asking for another picture, as an insertion may move the entries.
    static QHash<QString, QImage> cache;
    auto it = cache.find(nome);
    if (it == cache.end())
        it = cache.insert(nome, QImage(QStringLiteral(":/pendencias/") + nome + QStringLiteral(".png")));
    return *it;
}

} // namespace

TDelegatePendencias::TDelegatePendencias(QObject* parent) : QStyledItemDelegate(parent) {
    iniciaRecursosGrade();
}

TDelegatePendencias::Estilo TDelegatePendencias::EstiloDoTipo(const QString& tipo, const QString& quemEh) {
    const QColor azul = paleta::Azul;
    const QColor verdeAzulado = paleta::VerdeAzulado;
    const QColor preto = paleta::TextoForte;
    // Rows of types 01 and 00 sit 25 pixels further right when they concern a dependent.
    const int achado = quemEh == QStringLiteral("Dependente") ? 75 : 50;
    if (tipo == u"08")
        return {QStringLiteral("declaracao"), 9, true, azul, 0, 17};
    if (tipo == u"09")
        return {QStringLiteral("clips"), 9, true, verdeAzulado, 10, 22};
    if (tipo == u"11")
        return {QStringLiteral("processo"), 9, true, verdeAzulado, 10, 22};
    if (tipo == u"13")
        return {QString(), 9, true, preto, 32, 18};
    if (tipo == u"30")
        return {QStringLiteral("saude"), 9, true, verdeAzulado, 10, 22};
    if (tipo == u"01")
        return {QStringLiteral("erro"), 7, false, preto, achado, 30};
    if (tipo == u"00")
        return {QStringLiteral("aviso"), 7, false, preto, achado, 30};
    if (tipo == u"20")
        return {QStringLiteral("ok"), 9, true, preto, 20, 28};
    if (tipo == u"10")
        return {QString(), 9, true, preto, 20, 28};
    // For an unknown code, zero points and an invalid colour make paint keep the view's own font
    // and text colour.
    return {QString(), 0, false, QColor(), 50, 30};
}

void TDelegatePendencias::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString descricao = index.data().toString();
    const QString quemEh = index.siblingAtColumn(TVerificacaoPendencias::QUEM_EH).data().toString();
    const Estilo estilo = EstiloDoTipo(descricao.left(2), quemEh);
    painter->save();
    painter->fillRect(option.rect, paleta::Painel);
    QFont fonte = option.font;
    QColor cor = estilo.cor.isValid() ? estilo.cor : option.palette.color(QPalette::Text);
    if (estilo.pontos > 0) {
        fonte.setPointSizeF(estilo.pontos);
        fonte.setBold(estilo.negrito);
    }
    // Selection shows in the text colour alone, since the background above is the same for all
    // rows.
    if (option.state & QStyle::State_Selected)
        cor = paleta::Marinho;
    int x = option.rect.left() + estilo.deslocamentoImagem;
    if (!estilo.imagem.isEmpty()) {
        const QImage& figura = imagem(estilo.imagem);
        const int y = option.rect.top() + (option.rect.height() - figura.height()) / 2;
        painter->drawImage(QPoint(x, y), figura);
    }
    // Added to the picture's offset whether or not there is a picture, so texts of one type line
    // up: type 13 has none and starts at 32 + 18 = 50 pixels.
    x += estilo.deslocamentoTexto;
    painter->setFont(fonte);
    painter->setPen(cor);
    // The text drawn skips the two code characters, and the length limit counts them, hence the 2
    // taken from it.
    painter->drawText(QRect(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      descricao.mid(2, TVerificacaoPendencias::LarguraDescricao - 2));
    painter->restore();
}

QSize TDelegatePendencias::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Every row is 18 pixels high whatever its font; only the width comes from the base class.
    s.setHeight(18);
    return s;
}

} // namespace zorv
