#pragma once

#include <functional>

#include <QString>

#include "shell/IFrDeclaracao.h"

class QWidget;

namespace zorv {

class IArvoreSecoes;
class TZorv;

/// The tree section one editor shows last. The declaration frame holds it;
/// its beneficiaries frames read it and move it.
struct TSecaoMostrada {
    int Codigo = 0;
};

/// What the declaration frame and the main form ask of one beneficiaries
/// frame (the declarant's, the funds' or the courts' instance). The frame's
/// controls keep their design object names (`DeCpfCnpjBenef`, `DblcCodRet`,
/// `BbFirst`, ...), so callers that focus or press one find it by name.
class IFrBeneficiarios {
public:
    virtual ~IFrBeneficiarios() = default;

    /// The frame's widget; its objectName is the instance name
    /// (`FrBeneficiariosZorv`, `FrBeneficiariosAnexo`, `FrBeneficiariosAdv`).
    virtual QWidget* Widget() = 0;

    virtual void SetZorv(TZorv* zorv) = 0;
    /// The main form's tree (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    /// The host's shown section, read and moved by the frame (null: the frame's own).
    virtual void SetSecaoMostrada(TSecaoMostrada*) {}
    virtual void SetSincroniza(bool valor) = 0;
    /// Kind 0: the declarant's own items; 1: the items of a fund or process.
    virtual void Inicializa(int tipo, const PosicionaCampoFn& aoPosicionar) = 0;
    virtual void Finaliza() = 0;
    /// The frame was entered: reloads the current item and the code lookup.
    virtual void FrameEnter() = 0;
    /// Shows the page and field of a tree section (201-206, 301-306, 401-406, 150, 450).
    virtual void MostraSecao(int codigo) = 0;
    /// The leave check: false keeps the user where he is.
    virtual bool SalvaAlteracoes() = 0;
    virtual bool PosicionaZorvItem(const QString& chave) = 0;
    /// Fund (kind 0) or process (kind 1) annex of that key; false when not found.
    virtual bool PosicionaAnexo(const QString& chave, int tipo) = 0;
    /// The annex kind of a key as this frame's annex collection knows it; -1 when unknown.
    virtual int TipoDaFonte(const QString& chave) = 0;
    /// Text of the description bar `pnlDesc`.
    virtual void SetDescricao(const QString& texto) = 0;

    /// Raised when the retention code's layout changes: whether the
    /// compensation/sub-judice pages and the exempt page exist for it.
    std::function<void(bool compensacao, bool isentos)> OnMudouCdRetencao;
    /// Raised when the serious-illness box is clicked.
    std::function<void(bool valor)> OnMudouOpcaoMolestia;
    /// Raised by the search button with the search kind (2 declarant, 0 funds, 1 courts).
    std::function<void(TEscopoPesquisa escopo)> OnPesquisarBeneficiario;
};

} // namespace zorv
