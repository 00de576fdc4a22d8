#pragma once

#include <QTableView>

namespace zorv {

/// The print wizard's grid of declarations. Its own search by first letters
/// is off: it would fight the wizard's type-ahead.
class TGradeDeclaracoes final : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString&) override {}
};

} // namespace zorv
