#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "import/TCampo.h"
#include "leiaute/TTipoRegistro.h"
#include "import/validador/TPrimitivo.h"

namespace zorv {

class TCodigoRetencao;
class TLinha;
class TRegrasAnalisador;
class TTFlagCampo;

/// The prototype of one record type and the validator of every analysed line
/// of that type: the field count, each field's checks, and the record rules
/// that keep order and nesting against the run state.
class TRegistro : public TPrimitivo {
public:
    /// `marcas` (not owned, may be null): where the warning-only fields that
    /// failed are listed for blanking. Adds the seven base rules.
    explicit TRegistro(TTFlagCampo* marcas = nullptr);
    ~TRegistro() override;

    TTipoRegistro GetTipo() const { return m_tipo; }
    void SetTipo(TTipoRegistro tipo) {
        m_tipo = tipo;
        ReexaminaRegras();
    }
    quint8 GetQtdCampos() const { return m_qtdCampos; }
    void SetQtdCampos(quint8 qtd) { m_qtdCampos = qtd; }
    bool GetUnico() const { return m_unico; }
    void SetUnico(bool unico) {
        m_unico = unico;
        ReexaminaRegras();
    }
    void DimensionaCampos(int qtd);
    void SetCampo(int posicao, std::unique_ptr<TCampo> campo);
    /// Field at a 0-based position; null when none.
    TCampo* GetCampo(int posicao) const;
    int QtdDefinicoes() const { return int(m_campos.size()); }

    /// The line to validate (not owned).
    void SetLinha(TLinha* linha) { m_linha = linha; }
    TLinha* GetLinha() const { return m_linha; }
    void SetMarcas(TTFlagCampo* marcas) { m_marcas = marcas; }

    /// Validates the attached line; true when it is accepted.
    bool Valida();

    /// Layout version of the class; 0 for the base.
    virtual int Versao() const { return 0; }
    QString NomeClasse() const override { return QStringLiteral("TRegistro"); }
    /// The base rules that cannot fail for the record's type (and its being
    /// unique or not), and the rules that always pass.
    bool RegraDispensada(QStringView nome) const override;

    /// The order key of a beneficiary abroad: person type, the country code
    /// left-padded with "0" to three digits (as the writer orders them), and
    /// the NIF.
    static QString ChaveRemessa(const QString& tipo, const QString& pais, const QString& nif);
    /// "F" (11 characters) or "J", then the number left-padded to 14.
    static QString ChaveBeneficiarioDeclarante(QStringView ni);
    static QString ChaveBeneficiarioDeclarante(const QString& ni) {
        return ChaveBeneficiarioDeclarante(QStringView(ni));
    }
    /// The order of ChaveBeneficiarioDeclarante(ni) against `chave` (below
    /// zero, zero, above zero), without making the key.
    static int ComparaChaveBeneficiarioDeclarante(QStringView ni, QStringView chave);
    /// Whether a value record of the type may stand under the retention code
    /// for a person or a company beneficiary (outside the RRA block): the
    /// deduction, suspended-enforceability and exempt flags the type needs;
    /// true for the types no flag governs.
    static bool CodigoPermiteValores(TTipoRegistro tipo, const TCodigoRetencao& codigo, bool beneficiarioPJ);

    // Base rules.
    bool ER_NumerodeCamposRegistro();
    bool ER_FaseInf();
    bool ER_RegistroAnterior();
    bool ER_RegistroPai();
    bool ER_Fases();
    bool ER_CodigoReceitaExisteAno();
    bool ER_CodigoReceita();

    // Rules of the record table.
    bool RN_Registro_Unico();
    bool RN_Registro_Unico_Por_Pai();
    bool RN_Tipo_Evento_Valido();
    bool RN_Socio_ostensivo_valido();
    bool RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida();
    bool RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida();
    bool RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido();
    bool RN_Voluntario_Copa_Valido();
    bool RN_Declaracao_Extincao_Valido();
    bool ER_OrdemCodRet();
    bool ER_MemoriaRegistro();
    bool ER_OrdemBenefDec();
    bool RN_Beneficiario_Pessoa_Fisica_Valido();
    bool RN_Beneficiario_Pessoa_Juridica_Valido();
    bool ER_CodretPF();
    bool ER_CodretPJ();
    bool RN_Fundo_ou_clube_de_investimento_valido();
    bool RN_FCI_Diferente_Declarante();
    bool ER_OrdemFCI();
    bool ER_OrdemBenefFci();
    bool RN_Beneficiario_FCI_Diferente_FC();
    bool ER_OrdemProc();
    bool ER_TamanhoNiAdvogado();
    bool ER_TamanhoNomeAdvogado();
    bool ER_OrdemBenefProc();
    bool ER_OrdemRra();
    bool RN_Valida_AdvogadoRRA_Declarante();
    bool RN_NumeroProcessoObrigatorio();
    bool ER_OrdemBenefRRA();
    bool RN_JaExisteRra();
    bool ER_CodretValores();
    bool ER_CodretValores13();
    bool ER_ValoresNaoNulosMensais();
    bool RN_Beneficiario_Juridico_13_Valido();
    bool RN_Valor_apos_encerramento();
    bool RN_Declarante_PJ();
    bool ER_Bolsa_Medico_Valido();
    bool ER_Declarante_flag_Copa();
    bool ER_Declarante_flag_fc();
    bool ER_Declarante_flag_processo();
    bool ER_Declarante_flag_pse();
    bool ER_Declarante_flag_nao_Residentes();
    bool ER_OrdemOPSE();
    bool ER_OrdemTPSE();
    bool ER_OrdemDTPSE();
    bool RN_CPF_nao_informado_dependente();
    bool ER_OrdemRemessa();
    bool RN_Relacao_Tabela_PJPJ();
    bool RN_NIF_Dispensa();
    bool RN_Justificativa_Dupla_NIF_Invalida();
    bool ER_OrdemValorRemessa();
    bool RN_Forma_de_tributacao_valido();
    bool RN_Registro_INF_Valido();
    bool RN_Ordem_benificiario_INF_valida();
    bool RN_Benificiario_INF_nao_duplicado();
    bool RN_FIMZORV();
    // Run by name by the handlers.
    bool ER_JaExisteTitular();
    bool ER_JaExisteDependente();

protected:
    const TTabelaMetodos& Metodos() const override;

private:
    /// Field `numero` of the line, counting the tag as 1 (the tag upper-cased).
    QString campo(int numero) const;
    /// The same field as it stands in the line (item 0 is not upper-cased);
    /// valid while the line is.
    QStringView item(int numero) const;
    /// Upper-cased field.
    QString indicador(int numero) const;
    QString tag() const;
    /// The declarant's number with its mask.
    QString niDeclaranteFormatado() const;
    TRegrasAnalisador& aninhamento() const;

    TTipoRegistro m_tipo = TTipoRegistro::RZORV;
    quint8 m_qtdCampos = 0;
    bool m_unico = false;
    std::vector<std::unique_ptr<TCampo>> m_campos;
    TLinha* m_linha = nullptr;
    TTFlagCampo* m_marcas = nullptr;
    /// The texts the fields' values view (see Valida).
    QString m_textoLinha;
    QStringList m_citadosLinha;
    /// " Registro: " and the type's name, made once per type.
    QString m_textoTipo;
    TTipoRegistro m_tipoDoTexto = TTipoRegistro::RZORV;
    /// The list starts with the field count check.
    bool m_contagemPrimeiro = false;
};

} // namespace zorv
