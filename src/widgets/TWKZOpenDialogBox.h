#pragma once

#include "widgets/TWKZDialogoArquivo.h"

namespace zorv {

/// "Abrir arquivo": chooses an existing file (restores, imports). A typed
/// name that exists nowhere closes with OK and leaves FileName as it was.
class TWKZOpenDialogBox : public TWKZDialogoArquivo {
    Q_OBJECT
public:
    explicit TWKZOpenDialogBox(QWidget* parent = nullptr);

protected:
    void Prepara() override;
    void Confirma() override;
    void SelecionouNaLista(const QString& nome, bool ehArquivo) override;
    void ClicouNaArvore() override;
};

} // namespace zorv
