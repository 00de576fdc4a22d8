#pragma once

#include <memory>

#include <QString>

#include "reports/TGeradorRelatorio.h"

namespace zorv {

class TLogErros;
class TRegistroComprovante;

/// "Relatório de Erros de Importação do Comprovante de Rendimentos": for
/// each refused line of a statement data import its message and its fields.
class TGeradorErrosImportCompr : public TGeradorRelatorio {
public:
    /// The log of base name `nome` with `quantidade` refused lines.
    TGeradorErrosImportCompr(const QString& nome, int quantidade);
    ~TGeradorErrosImportCompr() override;

    bool Vazio() override;
    TConfiguracaoPagina Configuracao() const override;
    void Prepara(TConstrutorRelatorio& construtor) override;
    bool ProduzRegistro(TConstrutorRelatorio& construtor) override;
    void Conclui(TConstrutorRelatorio& construtor) override;
    int Progresso() const override;

private:
    std::unique_ptr<TLogErros> m_log;
    std::unique_ptr<TRegistroComprovante> m_linha;
    int m_quantidade;
    int m_contador = 0;
    bool m_aberto = false;
    bool m_fim = false;
};

/// Shows the report of the log of base name `nome` with `quantidade` refused
/// lines: nothing for a blank name or none refused. The two files stay for
/// the user to correct and import again.
void ExibeErrosImportCompr(const QString& nome, int quantidade);

} // namespace zorv
