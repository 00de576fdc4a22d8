#pragma once

#include "widgets/TWKZDialogoArquivo.h"

namespace zorv {

/// "Salvar arquivo": names a file to write (backups, generated declarations).
/// A FileName in a missing folder is reported and the backup folder shown.
class TWKZSaveDialogBox : public TWKZDialogoArquivo {
    Q_OBJECT
public:
    explicit TWKZSaveDialogBox(QWidget* parent = nullptr);

protected:
    void Prepara() override;
    void Confirma() override;
    void SelecionouNaLista(const QString& nome, bool ehArquivo) override;
};

} // namespace zorv
