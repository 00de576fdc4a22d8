#pragma once

#include <QTableView>

namespace zorv {

/// A list whose own search by first letters is off: its window runs a
/// type-ahead of its own, which that search would fight.
class TGradeSemBusca : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString&) override {}
};

} // namespace zorv
