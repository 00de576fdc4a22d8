#pragma once

#include <memory>

#include <QString>

namespace zorv {

class TArquivoA;
class TArquivoDados;
class TDeclaracao;
class TobjectPool;

/// What the wizard holds through the pre-analysis and the analysis of one
/// file: the analysis reader and the whole-file object with the record
/// prototypes of the run's layout version. The run state outlives it.
class TFachadaAnalise {
public:
    /// Prototypes of `estado.Versao`; throws std::invalid_argument when that
    /// version was not recognised.
    explicit TFachadaAnalise(TArquivoDados& estado);
    /// With the prototypes of a pool built once (not owned) for many runs;
    /// throws std::invalid_argument when it is of another version.
    TFachadaAnalise(TArquivoDados& estado, TobjectPool& pool);
    ~TFachadaAnalise();

    TFachadaAnalise(const TFachadaAnalise&) = delete;
    TFachadaAnalise& operator=(const TFachadaAnalise&) = delete;

    /// Opens the file through the reader (TArquivo::Abre) and keeps its size.
    bool Abre(const QString& nome);
    void Fecha();

    TArquivoA& Arquivo() const { return *m_arquivo; }
    TDeclaracao& Declaracao() const { return *m_declaracao; }
    TArquivoDados& Estado() const { return m_estado; }
    /// Size of the open file in bytes; 0 when unknown.
    qint64 TamanhoArquivo() const { return m_tamanho; }

private:
    TArquivoDados& m_estado;
    std::unique_ptr<TArquivoA> m_arquivo;
    std::unique_ptr<TDeclaracao> m_declaracao;
    qint64 m_tamanho = 0;
};

} // namespace zorv
