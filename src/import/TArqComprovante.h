#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace zorv {

class TBeneficiarioZorv;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovantePF;
class TErros;
class TLogErros;
class TRegistroComprovante;
class TZorv;

/// Loads an income-statement data file into the open declaration: for each
/// line, the exempt-income box and the complementary information of the
/// statement of a beneficiary already in the declaration. Refused lines go
/// to the error log with their message; the import goes on.
class TArqComprovante {
public:
    /// The line reached and the lines expected (file size / 423).
    using Progresso = std::function<void(qint64 linha, qint64 maximo)>;

    TArqComprovante(TZorv& zorv, const QString& nomeArquivo);
    ~TArqComprovante();
    TArqComprovante(const TArqComprovante&) = delete;
    TArqComprovante& operator=(const TArqComprovante&) = delete;

    /// Runs the import; false when the file could not be opened (nothing
    /// imported, no log started). The progress may set Cancelado.
    bool Importa(const Progresso& progresso = {});
    /// The base name of the two error files: the declarant number's first 8 characters.
    QString GetNomeLog() const;

    qint32 Importadas = 0;
    qint32 Rejeitadas = 0;
    bool Cancelado = false;

private:
    bool ImportaLinha();
    void Registra(const QString& mensagem);

    TZorv& m_zorv;
    QString m_arquivo;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TBeneficiarioZorv> m_beneficiario;
    std::unique_ptr<TComprovantePF> m_comprovante;
    std::unique_ptr<TLogErros> m_log;
    std::unique_ptr<TRegistroComprovante> m_linha;
    qint64 m_numeroLinha = 0;
};

} // namespace zorv
