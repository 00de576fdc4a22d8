/*
 * Declares an ICompactador that owns its archive object through a forward-declared type, so
 * including it does not pull in the compression header.
 */
#pragma once

#include <memory>

#include "shell/ICompactador.h"

namespace zorv {

namespace compressao {
class TCompressao;
}

/// The archive module behind the backup and restore windows.
class TCompactadorModulo final : public ICompactador {
public:
    TCompactadorModulo();
    ~TCompactadorModulo() override;

    int Comprime(const QStringList& arquivos, const QString& destino, const Progresso& progresso) override;
    void Cancela() override;
    int Expande(const QString& arquivo, const QString& pasta, const Progresso& progresso) override;
    QString Causa() const override;

private:
    // Set by the constructor and replaced by Comprime, so Cancela can use it before any run.
    std::unique_ptr<compressao::TCompressao> m_compressao;
    QString m_causa;
};

} // namespace zorv
