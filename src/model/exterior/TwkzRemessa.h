#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "model/TContribuinte.h"
#include "model/TwkzErro.h"

namespace zorv {

class TZorv;

/// A beneficiary abroad: the optional Brazilian CPF or CNPJ with the name
/// (the inherited taxpayer, automatic kind) and the fields of TB_REMESSA as
/// texts. Checks never raise: each gives a TwkzErro or nothing.
class TwkzRemessa : public TContribuinte {
public:
    TwkzRemessa();
    ~TwkzRemessa() override;

    void SetId(qint32 valor) { Id = valor; }
    void SetInTipoBeneficiario(const QString& valor) { InTipoBeneficiario = valor; }
    void SetComplemento(const QString& valor) { Complemento = valor; }
    void SetCxPostal(const QString& valor) { CxPostal = valor; }
    void SetNumero(const QString& valor) { Numero = valor; }
    void SetInBenefDispensaNif(const QString& valor) { InBenefDispensaNif = valor; }
    void SetInPaisDispensaNif(const QString& valor) { InPaisDispensaNif = valor; }
    void SetCdRelFonteBeneficiario(const QString& valor) { CdRelFonteBeneficiario = valor; }
    void SetCdPais(const QString& valor) { CdPais = valor; }
    void SetNif(const QString& valor) { Nif = valor; }
    void SetCidade(const QString& valor) { Cidade = valor; }
    void SetLogradouro(const QString& valor) { Logradouro = valor; }
    void SetTelefone(const QString& valor) { Telefone = valor; }
    void SetBairro(const QString& valor) { Bairro = valor; }
    void SetEstado(const QString& valor) { Estado = valor; }

    /// Runs the check of one field index (0 to 17) into Erro (null when valid
    /// or the index has no check). Indexes 1, 6 ask the declaration database.
    void ValidaCampo(int campo);
    /// Every check in the fixed order into Erros; Erro becomes null.
    void Valida();
    // The number's own check of a text stays reachable beside it.
    using TContribuinte::Valida;
    /// Erro, else the first of Erros, else null.
    const TwkzErro* GetErro() const;
    bool SemErro() const;
    const std::vector<std::unique_ptr<TwkzErro>>& GetErros() const { return m_erros; }

    /// Legal person ("2", or "J" as the import writes it).
    bool PessoaJuridica() const;
    /// TREM_IN_PF_PJ: the kind of the number by the beneficiary's kind ("1"
    /// person, "2" company, also without a number), else by the number.
    QString InPfPj() const;

    // The checks, each a result or null.
    std::unique_ptr<TwkzErro> ValidaTipoBeneficiario() const;
    std::unique_ptr<TwkzErro> ValidaPais() const;
    std::unique_ptr<TwkzErro> ValidaPaisCache() const;
    std::unique_ptr<TwkzErro> ValidaNif() const;
    std::unique_ptr<TwkzErro> ValidaInBenefDispensaNif() const;
    std::unique_ptr<TwkzErro> ValidaInPaisDispensaNif() const;
    std::unique_ptr<TwkzErro> ValidaRelFonteBeneficiario() const;
    std::unique_ptr<TwkzErro> ValidaNiBeneficiario() const;
    std::unique_ptr<TwkzErro> ValidaNomeBeneficiario() const;
    std::unique_ptr<TwkzErro> ValidaComplemento() const;
    std::unique_ptr<TwkzErro> ValidaCxPostal() const;
    std::unique_ptr<TwkzErro> ValidaNumeroEndereco() const;
    std::unique_ptr<TwkzErro> ValidaCidade() const;
    std::unique_ptr<TwkzErro> ValidaLogradouro() const;
    std::unique_ptr<TwkzErro> ValidaTelefone() const;
    std::unique_ptr<TwkzErro> ValidaBairro() const;
    std::unique_ptr<TwkzErro> ValidaEstado() const;

    static bool SemBarraVertical(const QString& texto);
    static bool Alfanumerico(const QString& texto);
    /// No run of more than 3 equal characters (blanks neither extend nor
    /// break a run), no "|", and at least one letter a-z.
    static bool TextoValido(const QString& texto);

    qint32 Id = 0;
    QString InTipoBeneficiario;
    QString Complemento;
    QString CxPostal;
    QString Numero;
    QString InBenefDispensaNif;
    QString InPaisDispensaNif;
    QString CdRelFonteBeneficiario;
    QString CdPais;
    QString Nif;
    QString Cidade;
    QString Logradouro;
    QString Telefone;
    QString Bairro;
    QString Estado;
    /// Not owned; set before Valida and before ValidaCampo 6 or 8.
    TZorv* Zorv = nullptr;

private:
    std::unique_ptr<TwkzErro> m_erro;
    std::vector<std::unique_ptr<TwkzErro>> m_erros;
};

} // namespace zorv
