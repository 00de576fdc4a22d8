#pragma once

// The pages the declaration frame hosts and drives, as the frame sees them.
// Each page is a widget of its own; the frame places `Widget()` on its tab.

#include <QString>

#include "model/CodigoObjeto.h"

class QWidget;

namespace zorv {

class IArvoreSecoes;
class TZorv;

/// The summary page (`FrResumo`).
class IFrResumo {
public:
    virtual ~IFrResumo() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetZorv(TZorv* zorv) = 0;
    virtual void Inicializa() = 0;
    virtual void Finaliza() = 0;
    virtual void SetFundos(bool mostrar) = 0;
    virtual void SetJustica(bool mostrar) = 0;
};

/// The income-statement page (`FrComprovante`).
class IFrComprovante {
public:
    virtual ~IFrComprovante() = default;
    virtual QWidget* Widget() = 0;
    /// The main form's tree (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    virtual void SetZorv(TZorv* zorv) = 0;
    virtual void Inicializa() = 0;
    virtual void Libera() = 0;
    virtual void AtualizaBeneficiarios() = 0;
    virtual void Reposiciona() = 0;
    virtual void MostraSecao(int codigo) = 0;
    /// Whether entering the page builds the statements.
    virtual void SetGeraComprovantes(bool valor) = 0;
    virtual bool GeraComprovantes() const = 0;
    virtual void SetAtualizaAoEntrar(bool valor) = 0;
    virtual void Posiciona(const QString& ni) = 0;
    virtual void CarregaComprovante() = 0;
    virtual bool ValidaESalva() = 0;
    virtual void SalvaComprovante() = 0;
};

/// An accumulated-income page: kind 1 paid by the declarant, 2 by the courts.
class IFormRra {
public:
    virtual ~IFormRra() = default;
    virtual QWidget* Widget() = 0;
    /// The main form's tree (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    virtual void Inicializa(TZorv* zorv, quint8 tipo) = 0;
    virtual void Mostra() = 0;
    virtual void Posiciona(const QString& id, const QString& campo) = 0;
    virtual bool ValidacaoOk() = 0;
    /// Reloads the current item from the database.
    virtual void Recarrega() = 0;
};

/// The controller of the payments-abroad page.
class IControladorRemessa {
public:
    virtual ~IControladorRemessa() = default;
    virtual void Posiciona(const QString& id, const QString& ficha, const QString& campo) = 0;
    virtual void PosicionaFicha(int codigo) = 0;
};

/// The payments-abroad page: its view operations and its controller.
class IFormRemessa {
public:
    virtual ~IFormRemessa() = default;
    virtual QWidget* Widget() = 0;
    /// The main form's tree (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    virtual void SetZorv(TZorv* zorv) = 0;
    virtual void FocaTipoBeneficiario() = 0;
    virtual void FocaNi() = 0;
    /// Reloads what the page shows after the database changed underneath.
    virtual void atualizaFormExterno() = 0;
    virtual IControladorRemessa& Controlador() = 0;
    /// Every way out of the page asks this first: a complete pending row is
    /// stored, an incomplete or refused one shows its message, keeps the focus
    /// on the offending cell and answers false; an untouched new row is dropped.
    virtual bool SalvaAlteracoes() { return true; }
};

/// The health-plan page.
class IFormPlanoSaude {
public:
    virtual ~IFormPlanoSaude() = default;
    virtual QWidget* Widget() = 0;
    /// The main form's tree (null: none).
    virtual void SetArvore(IArvoreSecoes*) {}
    virtual void Inicializa(TZorv* zorv) = 0;
    virtual void MostraAtual() = 0;
    /// ficha: the finding's object code, one of the health plan's.
    virtual void Posicionar(const QString& id, Obj ficha, const QString& campo) = 0;
    /// Every way out of the page asks this first: a complete pending row is
    /// stored, an incomplete or refused one shows its message, keeps the focus
    /// on the offending cell and answers false; an untouched new row is dropped.
    virtual bool SalvaAlteracoes() { return true; }
};

} // namespace zorv
