#include "widgets/TZorvEditNi.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "model/TNi.h"

namespace zorv {

namespace {

constexpr int kDigitos = 14;

} // namespace

TZorvEditNi::TZorvEditNi(QWidget* parent) : TZorvEdit(parent) {
    // Room for the masked CNPJ shown outside the field; typing stops at 14 digits.
    setMaxLength(18);
    SetTipoDeDado(TTipoDeDado::ApenasNumeros);
}

void TZorvEditNi::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isDigit() && !isReadOnly()) {
        QString depois = text();
        if (hasSelectedText())
            depois.remove(selectionStart(), selectedText().size());
        if (depois.count(QRegularExpression(QStringLiteral("\\d"))) >= kDigitos) {
            e->accept();
            return;
        }
    }
    TZorvEdit::keyPressEvent(e);
}

void TZorvEditNi::SetNi(TNi* Ni) {
    AssociaDado(Ni);
}

TNi* TZorvEditNi::GetNi() const {
    return dynamic_cast<TNi*>(GetDado());
}

} // namespace zorv
