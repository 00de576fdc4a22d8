#pragma once

#include <memory>

#include <QString>

namespace zorv {

class TArquivoDados;
class TArquivoI;

/// What the wizard holds through the import pass of one file: the import
/// reader, which splits only the lines the analysis marked importable. The
/// run state outlives it.
class TFachadaImportacao {
public:
    explicit TFachadaImportacao(TArquivoDados& estado);
    ~TFachadaImportacao();

    TFachadaImportacao(const TFachadaImportacao&) = delete;
    TFachadaImportacao& operator=(const TFachadaImportacao&) = delete;

    /// Opens the file through the reader (TArquivo::Abre).
    bool Abre(const QString& nome);
    void Fecha();

    TArquivoI& Arquivo() const { return *m_arquivo; }
    TArquivoDados& Estado() const { return m_estado; }

private:
    TArquivoDados& m_estado;
    std::unique_ptr<TArquivoI> m_arquivo;
};

} // namespace zorv
