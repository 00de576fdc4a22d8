#pragma once

#include <memory>

#include "leiaute/TTipoRegistro.h"
#include "import/validador/TPrimitivo.h"

namespace zorv {

class TLinha;
class TRegistro;
class TTFlagCampo;
class TobjectPool;

/// The whole file under analysis: the record prototypes of the run, the
/// record bound to the current line, and the two whole-file checks: the
/// header sequence (ER_DeclaracaoValida, in its list) and the closing record
/// (ER_FimDeclaracaoValido, run by name at the end). The analysis also runs
/// Max_Erros_Avisos on it before every line.
class TDeclaracao : public TPrimitivo {
public:
    /// Prototypes of layout version `versao`; `marcas` (not owned, may be
    /// null) takes the fields to store empty.
    TDeclaracao(int versao, TTFlagCampo* marcas);
    /// The prototypes of `pool` (not owned, kept by the caller across runs,
    /// one run at a time) pointed at `marcas`.
    TDeclaracao(TobjectPool& pool, TTFlagCampo* marcas);
    ~TDeclaracao() override;

    /// Binds the line to the prototype of its type (the line's checks have
    /// recognised it) and makes it the current record.
    TRegistro& TomaPrototipo(TLinha& linha);
    /// The prototype bound to the line being analysed; before the first line
    /// a plain record.
    TRegistro& RegistroAtual() const { return *m_registroAtual; }
    const TobjectPool& Pool() const { return *m_pool; }

    /// An accepted header record: RESPO, DECPF or DECPJ are noted as seen.
    void NotaCabecalho(TTipoRegistro tipo);
    bool RespoVisto() const { return m_respo; }
    bool DecpfVisto() const { return m_decpf; }
    bool DecpjVisto() const { return m_decpj; }

    /// FIMZORV was accepted.
    bool FimEncontrado = false;

    bool ER_DeclaracaoValida();
    bool ER_FimDeclaracaoValido();

    QString NomeClasse() const override { return QStringLiteral("TDeclaracao"); }

protected:
    const TTabelaMetodos& Metodos() const override;

private:
    std::unique_ptr<TobjectPool> m_poolProprio;
    TobjectPool* m_pool;
    std::unique_ptr<TRegistro> m_registroInicial;
    TRegistro* m_registroAtual;
    bool m_respo = false;
    bool m_decpf = false;
    bool m_decpj = false;
};

} // namespace zorv
