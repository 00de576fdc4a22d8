#pragma once

#include <QApplication>

namespace zorv {

/// The application object: an exception that reaches the event loop is shown
/// with the caption "Erro" and the program goes on; the end of the process
/// by a database failure passes through.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

} // namespace zorv
