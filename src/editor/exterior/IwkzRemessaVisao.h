/*
 * Separates the controllers of payments abroad from the widgets through two purely abstract
 * classes. A controller reads the fields through the getters, pushes rows and lookup entries in
 * one per call, and registers handlers for the user's actions. Most handlers return nothing; the
 * result of a field check travels through a separate flag, read with ValidacaoRemessaOk.
 */
#pragma once

// The views of the payments-abroad section as their controllers see them: the
// beneficiaries abroad (`IwkzRemessaVisao`) and the payments of one of them
// (`IwkzValoresRemessaVisao`). A view keeps the handlers it is given and
// calls them when the user acts.

#include <functional>

#include <QString>

namespace zorv {

// Forward declarations are enough because these types appear here only as pointers or references;
// code that uses their members must include their headers.
class TZorv;
class TwkzErro;
class TCodigoRetencao;
class TfrmValoresRemessa;
class TwkzValorRemessa;
struct TwkzPais;
struct TwkzTipoRendimento;
struct TwkzFormaTributacao;

using TManipulador = std::function<void()>;
using TManipuladorCampo = std::function<void(quint8 campo)>;
using TManipuladorTeste = std::function<bool()>;

/// Whether the last field check of a beneficiary abroad passed; the form
/// reads it after calling the field handler.
bool ValidacaoRemessaOk();
// Sets the flag for the check just made. It names neither view nor field, so it has to be read
// before another check overwrites it.
void DefineValidacaoRemessaOk(bool valor);

// An implementation must override each pure virtual method, or it stays abstract and cannot be
// created.
class IwkzRemessaVisao {
public:
    // Virtual, so that deleting a view through this interface also runs the destructor of the
    // implementing class.
    virtual ~IwkzRemessaVisao() = default;
    virtual void Posicionar(const QString& id, const QString& objeto, const QString& campo) = 0;
    virtual void AdicionaPais(const TwkzPais& pais) = 0;
    virtual void Iniciar() = 0;
    virtual QString GetBairro() = 0;
    virtual QString GetCdPais() = 0;
    virtual QString GetCidade() = 0;
    virtual QString GetComplemento() = 0;
    virtual QString GetCxPostal() = 0;
    virtual qint32 GetId() = 0;
    virtual QString GetCdRelFonteBeneficiario() = 0;
    virtual QString GetInTipoBeneficiario() = 0;
    virtual QString GetLogradouro() = 0;
    virtual QString GetNif() = 0;
    virtual QString GetInBenefDispensaNif() = 0;
    virtual QString GetInPaisDispensaNif() = 0;
    virtual QString GetNumero() = 0;
    virtual QString GetNi() = 0;
    virtual QString GetNome() = 0;
    virtual QString GetTelefone() = 0;
    virtual QString GetEstado() = 0;
    virtual void SetId(qint32 id) = 0;
    virtual void SetOnSalvar(TManipulador m) = 0;
    virtual void SetOnExcluir(TManipulador m) = 0;
    virtual void SetOnIncluir(TManipulador m) = 0;
    virtual void SetOnHabilitaValores(TManipulador m) = 0;
    virtual void SetOnCarregaValores(TManipulador m) = 0;
    virtual void SetOnLimpaValores(TManipulador m) = 0;
    // The handler receives the field's number but has no return value, hence the flag behind
    // ValidacaoRemessaOk.
    virtual void SetOnValidaCampo(TManipuladorCampo m) = 0;
    // Unlike the other handlers of this view, this one answers its caller with a bool.
    virtual void SetOnJaExiste(TManipuladorTeste m) = 0;
    virtual void FocaTipoBeneficiario() = 0;
    virtual void FocaNi() = 0;
    virtual TZorv* GetZorv() = 0;
    virtual void SetZorv(TZorv* zorv) = 0;
    virtual void SetFormValores(TfrmValoresRemessa* form) = 0;
    virtual void MostraErro(const TwkzErro& erro) = 0;
    virtual void PosicionaFicha(int codigo) = 0;
};

// The payments side of the same arrangement. The types are mixed: the retention code and the date
// leave as text, the income kind and taxation form as integers, and the amounts as double.
class IwkzValoresRemessaVisao {
public:
    virtual ~IwkzValoresRemessaVisao() = default;
    virtual void Posicionar(const QString& id, const QString& campo) = 0;
    virtual void LimpaValores() = 0;
    virtual void FinalizaCarga() = 0;
    virtual void AdicionaValor(const TwkzValorRemessa& valor) = 0;
    virtual void AdicionaCdRetencao(const TCodigoRetencao& codigo) = 0;
    virtual void AdicionaTipoRendimento(const TwkzTipoRendimento& tipo) = 0;
    virtual void AdicionaFormaTributacao(const TwkzFormaTributacao& forma) = 0;
    virtual void MostraErro(const TwkzErro& erro) = 0;
    // Takes the income kind as text, although GetCdTipoRendimento returns a number, so a caller
    // passing one to the other has to convert it.
    virtual void FiltraCdRetencao(const QString& tipo) = 0;
    virtual void SetOnIncluir(TManipulador m) = 0;
    virtual void SetOnAltera(TManipulador m) = 0;
    virtual void SetOnExclui(TManipulador m) = 0;
    virtual void SetOnValidaCampo(TManipuladorCampo m) = 0;
    virtual void HabilitaValores(bool habilitar) = 0;
    virtual qint32 GetCdFormaTributacao() = 0;
    virtual QString GetCdRetencao() = 0;
    virtual qint32 GetCdTipoRendimento() = 0;
    virtual QString GetData() = 0;
    virtual qint32 GetId() = 0;
    virtual double GetIRRF() = 0;
    virtual double GetRendimentoPago() = 0;
    virtual void SetId(qint32 id) = 0;
    virtual TZorv* GetZorv() = 0;
    virtual void SetZorv(TZorv* zorv) = 0;
};

} // namespace zorv
