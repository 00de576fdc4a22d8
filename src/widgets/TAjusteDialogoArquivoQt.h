#pragma once

#include <QObject>
#include <QStyledItemDelegate>

class QFileDialog;

namespace zorv {

/// The toolkit's own file dialog (the print dialog's "...", "Salvar como
/// PDF") shows files as the program's lists do: sizes in KB, folders as
/// "Pasta de arquivos" and dates as dd/MM/yyyy HH:mm whatever the system's
/// locale, each column as wide as its title and values, the name taking what
/// is left of a dialog as large as the program's own. Installed on the
/// application, it adjusts every such dialog as it shows; a native dialog is
/// left as the system draws it.
class TAjusteDialogoArquivoQt : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Adjusts one dialog (once; later calls do nothing).
    static void Ajusta(QFileDialog& dialogo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

/// The cells of the adjusted dialog's file list.
class TDelegadoArquivosQt final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// The text a cell shows: size, kind and date written by the program,
    /// the name as the file model gives it.
    static QString Texto(const QModelIndex& indice);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

} // namespace zorv
