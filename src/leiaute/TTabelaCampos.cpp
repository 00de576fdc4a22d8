/*
 * Describes, for three layout versions, the fields of each record type: name, format, length,
 * allowed text, whether it may be empty, severity and rule names. Version 3 is written out in
 * full; version 2 is derived from it and version 1 mostly from version 2, by helpers that copy a
 * definition or table and change one part. versao3, versao2 and versao1 then gather the tables
 * into arrays indexed by record type. All of this is done at compile time, and Campos hands out
 * views of the result. Positions count from 0 with the tag at 0, so inserting a field in version 3
 * also moves the positions used by the derivations.
 */
#include "leiaute/TTabelaCampos.h"
#include "model/Util.h"

#include <array>

namespace zorv {

namespace {

using Def = TDefinicaoCampo;
using Tabela = std::span<const Def>;

// Short names that keep the rows below readable as columns. Rows are filled by position: name,
// format, variable length, maximum length, allowed text, may be empty, severity, rules. VAR and
// VAZIO are both plain bool, so swapping those two columns would still compile.
constexpr TFormatoCampo TX = TFormatoCampo::Texto;
constexpr TFormatoCampo DG = TFormatoCampo::Digitos;
constexpr TFormatoCampo DT = TFormatoCampo::Data;
constexpr bool VAR = true;   // up to the maximum
constexpr bool FIX = false;  // exactly the maximum when filled
constexpr bool VAZIO = true; // may be empty
constexpr bool OBRIG = false;
constexpr quint8 ERRO = Def::kCategoriaErro;
constexpr quint8 AVISO = Def::kCategoriaAviso;

// Derivations of one definition or table from another (versions 2 and 1 are
// written as differences from version 3).

constexpr Def comPermitidos(Def d, const char* permitidos) {
    // The definition arrives by value, so the change touches a copy and the version it came from
    // stays as written. The other two helpers below work the same way.
    d.permitidos = permitidos;
    return d;
}

constexpr Def comTamanho(Def d, bool variavel, quint8 tamanho) {
    // Length and its kind change together because they are read together: FIX with 8 asks for
    // exactly eight characters when filled, VAR with 8 accepts up to eight.
    d.tamanhoVariavel = variavel;
    d.tamanhoMaximo = tamanho;
    return d;
}

constexpr Def comRegras(Def d, const char* regras) {
    // Replaces the whole list, it does not add to it: a rule to be kept must be written again, and
    // "" leaves the field with no rules.
    d.regras = regras;
    return d;
}

template <std::size_t N> constexpr std::array<Def, N> troca(std::array<Def, N> t, std::size_t pos, Def d) {
    // The size stays the same, so several replacements can be nested without moving positions. The
    // tables built this way are constexpr, so a position past the end stops compilation.
    t[pos] = d;
    return t;
}

// Fields after the removed one move down by one, and the result has one element less. Any later
// position must therefore be counted in the new table: without field 10, old field 11 is read at
// 10.
template <std::size_t N> constexpr std::array<Def, N - 1> sem(const std::array<Def, N>& t, std::size_t pos) {
    std::array<Def, N - 1> r{};
    for (std::size_t i = 0, j = 0; i < N; ++i) {
        if (i != pos)
            r[j++] = t[i];
    }
    return r;
}

// A value record: its tag field, then N month fields of up to `digitos` digits.
template <std::size_t N> constexpr std::array<Def, N + 1> valoresMensais(Def tag, quint8 digitos) {
    // The tag takes position 0, so month i lands at i + 1 and the table has N + 1 fields. An index
    // past the end of kMesesPorExtenso is named "Décimo Terceiro". The value fields may all be
    // empty and carry neither allowed text nor rules; `digitos` sets their maximum.
    std::array<Def, N + 1> r{};
    r[0] = tag;
    for (std::size_t i = 0; i < N; ++i)
        r[i + 1] = {i < kMesesPorExtenso.size() ? kMesesPorExtenso[i] : "Décimo Terceiro",
                    DG,
                    VAR,
                    digitos,
                    "",
                    VAZIO,
                    ERRO,
                    ""};
    return r;
}

// ---- version 3 ("7C2DE7J") ----

constexpr auto kRzorv3 = std::to_array<Def>({
    {"Identificador_de_Registro", TX, FIX, 4, "ZORV", OBRIG, ERRO, ""},
    {"Ano-Referencia", DG, FIX, 4, "2013", OBRIG, ERRO, ""},
    {"Ano-calendário", TX, FIX, 4, "2012|2013", OBRIG, ERRO, "RN_ANO_CALENDARIOVALIDO"},
    {"Indicador_de_retificadora", TX, FIX, 1, "S|N", OBRIG, ERRO, ""},
    {"Número_do_recibo", TX, FIX, 12, "", VAZIO, AVISO, "RN_Numero_do_Recibo_Valido"},
    {"Identificador_de_estrutura_do_leiaute", TX, FIX, 7, "7C2DE7J", OBRIG, ERRO, ""},
});

// Positions 4 and 6, the telephone and the fax, are the ones version 2 replaces. Here they take up
// to nine digits and are left to RN_Telefone_valido.
constexpr auto kRespo3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "RESPO", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_valido"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"DDD", DG, FIX, 2, "", OBRIG, AVISO, ""},
    {"Telefone", DG, VAR, 9, "", OBRIG, AVISO, "RN_Telefone_valido"},
    {"Ramal", DG, VAR, 6, "", VAZIO, AVISO, ""},
    {"Fax", DG, VAR, 9, "", VAZIO, AVISO, "RN_Telefone_valido"},
    {"E-mail", TX, VAR, 50, "", VAZIO, AVISO, "RN_Correio_eletronico_valido"},
});

// Shared by DECPF and DECPJ, as are the three constants after it, so an edit here reaches both
// declarants. Rule names are separated by "," without spaces, since Regras splits on the comma and
// does not trim.
constexpr const char* kRegrasSituacao =
    "RN_Declaracao_situacao_especial_valida,RN_Declaracao_situacao_normal_valida";
constexpr const char* kRegrasDataEvento = "ER_Data_Valida,RN_Data_de_Evento_Valida";
constexpr const char* kExterior =
    "Indicador_de_declarante_de_rendimentos_pagos_a_não_residentes_ou_domiciliados_no_exterior";
constexpr const char* kPlanoSaude = "Indicador de plano privado de assistência à saúde coletivo empresarial";

// One-character fields list their choices without a separator, as in "SN", while longer texts are
// separated by "|". The event date may be empty as far as this table goes; its need is left to the
// rules named in kRegrasDataEvento.
constexpr auto kDecpf3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "DECPF", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {kExterior, TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {"Titular de Serviços Notariais e de Registros", TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {kPlanoSaude, TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {"Indicador_da_situação_especial_da_declaração", TX, FIX, 1, "SN", OBRIG, ERRO, kRegrasSituacao},
    {"Data_de_Evento", DT, FIX, 8, "", VAZIO, AVISO, kRegrasDataEvento},
    {"Tipo_de_Evento", DG, FIX, 1, "", VAZIO, AVISO, ""},
});

// Thirteen fields. The World Cup indicator sits at position 10, before the situation at 11 and the
// event date at 12; version 2 removes it by that number, so a field added before it requires the
// derivation to change too.
constexpr auto kDecpj3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "DECPJ", OBRIG, ERRO, ""},
    {"CNPJ", DG, FIX, 14, "", OBRIG, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome_Empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
    {"Natureza_do_Declarante", DG, FIX, 1, "012348", OBRIG, ERRO, ""},
    {"CPF_responsável_perante_o_CNPJ", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO_OU_BRANCO"},
    {"Indicador_de_sócio_ostensivo_responsável_por_sociedade_de_conta_participação", TX, FIX, 1, "SN", OBRIG,
     ERRO, ""},
    {"Indicador_de_declarante_depositário_de_crédito_decorrente_de_decisão_judicial", TX, FIX, 1, "SN", OBRIG,
     ERRO, ""},
    {"Indicador_de_declarante_de_instituição_administradora_ou_intermediadora_de_fundo_ou_clube_de_"
     "investimento",
     TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {kExterior, TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {kPlanoSaude, TX, FIX, 1, "SN", OBRIG, ERRO, ""},
    {"Indicador_de_copa_das_confederações_fifa_2013_e_copa_do_mundo_fifa_2014", TX, FIX, 1, "SN", OBRIG, ERRO,
     ""},
    {"Indicador_de_situação_da_declaração", TX, FIX, 1, "SN", OBRIG, ERRO, kRegrasSituacao},
    {"Data_de_evento", DT, FIX, 8, "", VAZIO, AVISO, kRegrasDataEvento},
});

// The code must be four digits here; version 1 keeps this format and drops the rule.
constexpr auto kIdrec3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "IDREC", OBRIG, ERRO, ""},
    {"Código_de_receita", DG, FIX, 4, "", OBRIG, ERRO, "RN_IDREC_RRA"},
});

// The report date warns here, whereas in BPFPROC and BPFRRA the same date is an error. It also
// names ER_Data_Inferior_do_Laudo_Valida, which kRegrasLaudo lacks, so the shared list cannot
// replace this one.
constexpr auto kBpfdec3 = std::to_array<Def>({
    {"Identificador de registro", TX, FIX, 6, "BPFDEC", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"Data do laudo da moléstia grave", DT, FIX, 8, "", VAZIO, AVISO,
     "ER_Data_Valida,RN_Data_do_Laudo_Valida,ER_Data_Inferior_do_Laudo_Valida,ER_Data_do_Laudo_indevido"},
});

// The tag field has no allowed text and the CNPJ may be empty as far as the
// structural checks go (its rule then refuses it).
constexpr auto kBpjdec3 = std::to_array<Def>({
    {"Identificador de registro", TX, FIX, 6, "", OBRIG, ERRO, ""},
    {"CNPJ", DG, FIX, 14, "", VAZIO, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
});

// The company pair of CNPJ and business name repeats in several tables, but each table has its own
// copy: a change here does not reach DECPJ, BPJFCI, BPJPROC or OPSE.
constexpr auto kFci3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 3, "FCI", OBRIG, ERRO, ""},
    {"CNPJ", DG, FIX, 14, "", OBRIG, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome_Empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
});

// Has no report date, unlike the person beneficiaries of BPFDEC, BPFPROC and BPFRRA.
constexpr auto kBpffci3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 6, "BPFFCI", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
});

constexpr auto kBpjfci3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 6, "BPJFCI", OBRIG, ERRO, ""},
    {"CNPJ", DG, FIX, 14, "", OBRIG, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome_Empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
});

// This and the next two definitions are placed in both PROC and RRA, so an edit changes both
// records. All three may be empty and only warn.
constexpr Def kTipoAdvogado = {"Tipo_de_pessoa_do_advogado/_escritório_de_advocacia",
                               DG,
                               FIX,
                               1,
                               "12",
                               VAZIO,
                               AVISO,
                               "RN_Tipo_Advogado"};
// Variable up to 14 because the field holds either a CPF of 11 digits or a CNPJ of 14. A length
// between them, such as 12, passes the maximum and is left to the rules.
constexpr Def kNiAdvogado = {
    "CPF_do_advogado/_CNPJ_do_escritório_de_advocacia",
    DG,
    VAR,
    14,
    "",
    VAZIO,
    AVISO,
    "ER_CPF_CNPJ_Advogado_TamanhoValido,RN_CPF_AdvogadoValido,RN_CNPJ_AdvogadoValido"};
constexpr Def kNomeAdvogado = {
    "Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia",         TX, VAR, 150, "", VAZIO, AVISO,
    "RN_Nome_AdvogadoValido,RN_Tamanho_Nome_advogado,ER_NI_Nome_Obrigatorio"};

// The lawyer's name must stay at position 5, where version 1 replaces its rules. The process
// number is required here but may be empty in RRA, which also uses a different rule for it and
// admits only "1" and "2" as the type of justice.
constexpr auto kProc3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 4, "PROC", OBRIG, ERRO, ""},
    {"Tipo_de_Justiça", DG, FIX, 1, "123", OBRIG, ERRO, ""},
    {"Número_do_processo", TX, VAR, 20, "", OBRIG, ERRO, "RN_Numero_do_Processo_Valido"},
    kTipoAdvogado,
    kNiAdvogado,
    kNomeAdvogado,
});

// Used by BPFPROC and BPFRRA, which both treat a failure of this date as an error.
constexpr const char* kRegrasLaudo = "ER_Data_Valida,RN_Data_do_Laudo_Valida,ER_Data_do_Laudo_indevido";

constexpr auto kBpfproc3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 7, "BPFPROC", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"Data_do_laudo_da_moléstia_grave", DT, FIX, 8, "", VAZIO, ERRO, kRegrasLaudo},
});

constexpr auto kBpjproc3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 7, "BPJPROC", OBRIG, ERRO, ""},
    {"CNPJ", DG, FIX, 14, "", OBRIG, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome_empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
});

// Its second field admits fewer values than the one in PROC and is tied to two rules of its own,
// so the two tables cannot be merged even though their last three fields are the same.
constexpr auto kRra3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 3, "RRA", OBRIG, ERRO, ""},
    {"Tipo_de_Justiça", DG, FIX, 1, "12", OBRIG, ERRO, "RN_TIPO2_PF,RN_TIPO2_SEMJUSTICA"},
    {"Número_do_processo", TX, VAR, 20, "", VAZIO, ERRO, "RN_Numero_do_Processo_Valido_RRA"},
    kTipoAdvogado,
    kNiAdvogado,
    kNomeAdvogado,
});

// The CPF carries a second rule besides its validity, and the nature of the RRA is free text up to
// 50 characters that may be left out; ER_Natureza_RRA_Valida is named to judge what is filled in.
constexpr auto kBpfrra3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 6, "BPFRRA", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO,RN_Valida_RRA_Beneficiario_Declarante"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"Natureza do RRA", TX, VAR, 50, "", VAZIO, ERRO, "ER_Natureza_RRA_Valida"},
    {"Data_do_laudo_da_moléstia_grave", DT, FIX, 8, "", VAZIO, ERRO, kRegrasLaudo},
});

// One definition serves the 23 monthly value records; its tag field admits
// any of their tags.
constexpr Def kTagValores3 = {
    "Identificador de registro",
    TX,
    VAR,
    5,
    "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|ESPP|ESDP|ESPA|ESIR|ESDJ|RIP65|"
    "RIBMR|RIDAC|RIIRP|RIAP|RIVC|RIMOG|DAJUD",
    OBRIG,
    ERRO,
    ""};
// Fourteen fields: the tag and 13 values of up to 13 digits.
constexpr auto kValores3 = valoresMensais<13>(kTagValores3, 13);

// Twelve values without the "Décimo Terceiro" field, each of up to four digits, so a line of this
// type has one field less than the other monthly records.
constexpr auto kQtmeses3 =
    valoresMensais<12>({"Identificador de registro", TX, VAR, 7, "QTMESES", OBRIG, ERRO, ""}, 4);

// RIL96 and RIPTS share this table.
constexpr auto kRil963 = std::to_array<Def>({
    {"Relação_de_Codigo_de_Receita", TX, FIX, 5, "RIL96|RIPTS", OBRIG, ERRO, ""},
    {"Valor_Anual", DG, VAR, 13, "", OBRIG, ERRO, ""},
});

// Adds a required description to the annual value. The value stays at position 1, as in the RIL96
// table, and version 1 widens it in both.
constexpr auto kRio3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 3, "RIO", OBRIG, ERRO, ""},
    {"Valor_anual", DG, VAR, 13, "", OBRIG, ERRO, ""},
    {"Descrição_de_rendimentos_isentos_-_outros", TX, VAR, 60, "", OBRIG, ERRO, ""},
});

// A record made of its tag alone: it opens a block and carries no data. RPDE is the same.
constexpr auto kPse3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 3, "PSE", OBRIG, ERRO, ""},
});

// The ANS registration must have exactly six digits, and its failure only warns, while the CNPJ
// and the name are errors.
constexpr auto kOpse3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 4, "OPSE", OBRIG, ERRO, ""},
    {"CNPJ da operadora de plano privado", DG, FIX, 14, "", OBRIG, ERRO, "RN_CNPJ_VALIDO"},
    {"Nome empresarial", TX, VAR, 150, "", OBRIG, ERRO, "RN_Nome_empresarial_valido"},
    {"Registro ANS", DG, FIX, 6, "", OBRIG, AVISO, "RN_Registro_ANS_valido"},
});

// The holder's CPF is checked as text: letters are left to the CPF rule.
constexpr auto kTpse3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 4, "TPSE", OBRIG, ERRO, ""},
    {"CPF do Titular", TX, FIX, 11, "", OBRIG, ERRO, "RN_CPF_VALIDO"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"Valor pago no ano", DG, VAR, 13, "", OBRIG, AVISO, "RN_Valor_pago_Titular_valido"},
});

// The CPF, the birth date and the relation may be empty, so a dependant can pass the
// required-field check with just a name and a paid value. The value is at position 5, which
// version 1 widens.
constexpr auto kDtpse3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "DTPSE", OBRIG, ERRO, ""},
    {"CPF do dependente", DG, FIX, 11, "", VAZIO, ERRO,
     "RN_CPF_VALIDO_OU_BRANCO,RN_Dependente_Igual_Titular_Plano"},
    {"Data de nascimento", DT, FIX, 8, "", VAZIO, ERRO,
     "ER_Data_Nascimento_Valida,ER_Data_Nascimento_Valida_Intervalo"},
    {"Nome", TX, VAR, 60, "", OBRIG, ERRO, "RN_Nome_valido"},
    {"Relação de dependência", DG, FIX, 2, "", VAZIO, AVISO, "RN_Relacao_dependencia_valida"},
    {"Valor pago no ano", DG, VAR, 13, "", OBRIG, AVISO, ""},
});

constexpr auto kRpde3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 4, "RPDE", OBRIG, ERRO, ""},
});

// Seventeen fields. Version 1 relies on three positions: the two NIF indicators at 4 and 5, which
// it removes, and the payer relation at 8, which then stands at 6. The country code may have fewer
// than three digits; TRegrasAnalisador::ChaveRemessa pads it when it forms the order key. From the
// address on, fields may be empty and name no rules.
constexpr auto kBrpde3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "BRPDE", OBRIG, ERRO, ""},
    {"Tipo_de_pessoa", DG, FIX, 1, "12", OBRIG, ERRO, "ER_Tipo_BRPDE"},
    {"Código_de_país", DG, VAR, 3, "", OBRIG, ERRO, "RN_Codigo_de_pais_valido"},
    {"Número de identificação fiscal", TX, VAR, 30, "", VAZIO, AVISO, "RN_NIF_caracter_valido"},
    {"Indicador de beneficiário dispensado do Número de Identificação Fiscal - NIF.", TX, FIX, 1, "SN", OBRIG,
     AVISO, ""},
    {"Indicador de que o país não exige Número de Identificação Fiscal – NIF.", TX, FIX, 1, "SN", OBRIG,
     AVISO, ""},
    {"CPF/CNPJ", DG, VAR, 14, "", VAZIO, AVISO, "RN_CPF_CNPJ_remessa_valido"},
    {"Nome/Nome empresarial", TX, VAR, 150, "", OBRIG, AVISO, "RN_Nome_remessa_valido"},
    {"Relação_fonte_pagadora_pessoa_jurídica_e_beneficiário_pessoa_jurídica", DG, FIX, 3, "", VAZIO, AVISO,
     "RN_Fonte_Pagadora_valida,RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida,RN_Declarante_PJ_Beneficiario_PJ_"
     "Valida"},
    {"Logradouro", TX, VAR, 60, "", VAZIO, AVISO, ""},
    {"Número", TX, VAR, 6, "", VAZIO, AVISO, ""},
    {"Complemento", TX, VAR, 25, "", VAZIO, AVISO, ""},
    {"Bairro/distrito", TX, VAR, 20, "", VAZIO, AVISO, ""},
    {"Código_postal", DG, VAR, 10, "", VAZIO, AVISO, ""},
    {"Cidade", TX, VAR, 40, "", VAZIO, AVISO, ""},
    {"Estado/província", TX, VAR, 40, "", VAZIO, AVISO, ""},
    {"Telefone", DG, VAR, 15, "", VAZIO, AVISO, ""},
});

// Positions 4 and 5, the taxable income and the IRRF, are widened by version 1. The income is
// required while the tax may be left empty.
constexpr auto kVrpde3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 5, "VRPDE", OBRIG, ERRO, ""},
    {"Data_do_pagamento", DT, FIX, 8, "", OBRIG, ERRO, "ER_Data_Valida,RN_Data_Pagamento_valida"},
    {"Código_de_receita", DG, FIX, 4, "", OBRIG, ERRO, "RN_Codigo_Receita_Valido"},
    {"Tipo_de_rendimento", DG, FIX, 3, "", OBRIG, ERRO, "RN_Tipo_de_Rendimento_valido"},
    {"Rendimento_tributável", DG, VAR, 13, "", OBRIG, AVISO, ""},
    {"IRRF", DG, VAR, 13, "", VAZIO, AVISO, ""},
    {"Forma_de_tributação", DG, FIX, 2, "", OBRIG, AVISO, ""},
});

// The CPF is the value whose ascending order TRegrasAnalisador follows through
// AdicionaBeneficiarioInf. The text is required and limited to 200 characters.
constexpr auto kInf3 = std::to_array<Def>({
    {"Identificador_de_registro", TX, FIX, 3, "INF", OBRIG, ERRO, ""},
    {"CPF", DG, FIX, 11, "", OBRIG, ERRO, "RN_CPF_valido"},
    {"Informação_complementar", TX, VAR, 200, "", OBRIG, ERRO, "ER_Registro_Inf_Branco"},
});

constexpr auto kFimzorv3 = std::to_array<Def>({
    {"Identificador de Registro", TX, FIX, 7, "FIMZORV", OBRIG, ERRO, ""},
});

// ---- version 2 ("1A4MA1R"): differences from version 3 ----

constexpr auto kRzorv2 = troca(
    troca(troca(kRzorv3, 1, comPermitidos(kRzorv3[1], "2012")), 2, comPermitidos(kRzorv3[2], "2011|2012")), 5,
    comPermitidos(kRzorv3[5], "1A4MA1R"));

// The telephone and the fax go back to exactly eight digits and lose their rule; the other six
// fields stay as in version 3. The fax may still be empty, because changing the length does not
// touch that flag.
constexpr auto kRespo2 = troca(troca(kRespo3, 4, comRegras(comTamanho(kRespo3[4], FIX, 8), "")), 6,
                               comRegras(comTamanho(kRespo3[6], FIX, 8), ""));

// No World-Cup indicator: the situation and the event date move up by one.
constexpr auto kDecpj2 = sem(kDecpj3, 10);

// Only the tag field changes: its list leaves out RIBMR and RIVC, which versao2 also leaves
// without a table. The two lists have to agree, since the table is chosen by type and the tag is
// then compared with this text.
constexpr auto kValores2 =
    troca(kValores3, 0,
          comPermitidos(kTagValores3, "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|"
                                      "ESPP|ESDP|ESPA|ESIR|ESDJ|RIP65|RIDAC|RIIRP|RIAP|"
                                      "RIMOG|DAJUD"));

// ---- version 1: differences from version 2 ----

constexpr auto kRzorv1 = troca(kRzorv2, 2, comPermitidos(kRzorv3[2], "2012|2011"));
// Without RN_IDREC_RRA, in step with versao1, where RRA has no table.
constexpr auto kIdrec1 = troca(kIdrec3, 1, comRegras(kIdrec3[1], ""));
// comRegras replaces the list, so RN_CPF_VALIDO is written again beside the added
// ER_OrdemBenefDec. BPJDEC below does the same with its CNPJ rule.
constexpr auto kBpfdec1 = troca(kBpfdec3, 1, comRegras(kBpfdec3[1], "RN_CPF_VALIDO,ER_OrdemBenefDec"));
constexpr auto kBpjdec1 = troca(kBpjdec3, 1, comRegras(kBpjdec3[1], "RN_CNPJ_VALIDO,ER_OrdemBenefDec"));
// Drops ER_NI_Nome_Obrigatorio from the lawyer's name. The shared kNomeAdvogado is copied, so RRA
// keeps all three rules.
constexpr auto kProc1 =
    troca(kProc3, 5, comRegras(kNomeAdvogado, "RN_Nome_AdvogadoValido,RN_Tamanho_Nome_advogado"));

// Built anew rather than by troca because the digits change in all 13 value fields, from 13 to 15.
// The tag list also loses DAJUD, which leaves exactly the twenty types of kValoresComuns.
constexpr auto kValores1 =
    valoresMensais<13>(comPermitidos(kTagValores3, "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|ESPP|"
                                                   "ESDP|ESPA|ESIR|ESDJ|RIP65|RIDAC|RIIRP|RIAP|RIMOG"),
                       15);
// The annual and paid values of this and the next four tables grow from 13 to 15 digits as well,
// matching the monthly values of the same version.
constexpr auto kRil961 = troca(kRil963, 1, comTamanho(kRil963[1], VAR, 15));
constexpr auto kRio1 = troca(kRio3, 1, comTamanho(kRio3[1], VAR, 15));
constexpr auto kTpse1 = troca(kTpse3, 3, comTamanho(kTpse3[3], VAR, 15));
constexpr auto kDtpse1 = troca(kDtpse3, 5, comTamanho(kDtpse3[5], VAR, 15));
// Both replacements read their base from kVrpde3, and since troca keeps the size, 4 and 5 mean the
// same fields in the inner and the outer call.
constexpr auto kVrpde1 =
    troca(troca(kVrpde3, 4, comTamanho(kVrpde3[4], VAR, 15)), 5, comTamanho(kVrpde3[5], VAR, 15));
// Without the two NIF-dispensation indicators; the relation keeps one rule.
constexpr auto kBrpde1 =
    troca(sem(sem(kBrpde3, 5), 4), 6, comRegras(kBrpde3[8], "RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida"));

// ---- the tables of each version, indexed by record type ----

struct TTabelaVersao {
    // Starts with every span empty, and an empty span is how a version says it lacks a record
    // type. The spans own nothing: they point to the constexpr arrays above, which last for the
    // whole program, so a local array must not be placed here.
    std::array<Tabela, kQtdTiposRegistro> campos{};

    // A later call for the same type overwrites the earlier one; versao2 and versao1 depend on
    // this to replace what they inherit.
    constexpr void poe(TTipoRegistro tipo, Tabela t) { campos[static_cast<std::size_t>(tipo)] = t; }
    // Gives several types a view of one table, not copies of it, so RTRT and RTPO read the same
    // definitions.
    template <std::size_t N> constexpr void poeValores(Tabela t, const std::array<TTipoRegistro, N>& tipos) {
        for (const TTipoRegistro tipo : tipos)
            poe(tipo, t);
    }
};

using T = TTipoRegistro;

// Every monthly value record but RIBMR, RIVC and DAJUD, which some versions lack.
constexpr std::array<TTipoRegistro, 20> kValoresComuns = {
    T::RTRT, T::RTPO, T::RTPP, T::RTDP, T::RTPA, T::RTIRF, T::CJAA,  T::CJAC,  T::ESRT, T::ESPO,
    T::ESPP, T::ESDP, T::ESPA, T::ESIR, T::ESDJ, T::RIP65, T::RIDAC, T::RIIRP, T::RIAP, T::RIMOG};

// Fills all 51 types. The other versions start from this result, so a type forgotten here would be
// empty in them too unless they place it themselves.
constexpr TTabelaVersao versao3() {
    TTabelaVersao v;
    v.poe(T::RZORV, kRzorv3);
    v.poe(T::RESPO, kRespo3);
    v.poe(T::DECPF, kDecpf3);
    v.poe(T::DECPJ, kDecpj3);
    v.poe(T::IDREC, kIdrec3);
    v.poe(T::BPFDEC, kBpfdec3);
    v.poe(T::BPJDEC, kBpjdec3);
    v.poe(T::FCI, kFci3);
    v.poe(T::BPFFCI, kBpffci3);
    v.poe(T::BPJFCI, kBpjfci3);
    v.poe(T::PROC, kProc3);
    v.poe(T::BPFPROC, kBpfproc3);
    v.poe(T::BPJPROC, kBpjproc3);
    v.poe(T::RRA, kRra3);
    v.poe(T::BPFRRA, kBpfrra3);
    v.poeValores(kValores3, kValoresComuns);
    // These three are placed apart from kValoresComuns so that the older versions can empty or
    // replace them one by one.
    v.poeValores(kValores3, std::array{T::RIBMR, T::RIVC, T::DAJUD});
    v.poe(T::QTMESES, kQtmeses3);
    v.poeValores(kRil963, std::array{T::RIL96, T::RIPTS});
    v.poe(T::RIO, kRio3);
    v.poe(T::PSE, kPse3);
    v.poe(T::OPSE, kOpse3);
    v.poe(T::TPSE, kTpse3);
    v.poe(T::DTPSE, kDtpse3);
    v.poe(T::RPDE, kRpde3);
    v.poe(T::BRPDE, kBrpde3);
    v.poe(T::VRPDE, kVrpde3);
    v.poe(T::INF, kInf3);
    v.poe(T::FIMZORV, kFimzorv3);
    return v;
}

// Types not named here keep the version 3 table, QTMESES and RRA among them.
constexpr TTabelaVersao versao2() {
    TTabelaVersao v = versao3();
    v.poe(T::RZORV, kRzorv2);
    v.poe(T::RESPO, kRespo2);
    v.poe(T::DECPJ, kDecpj2);
    v.poeValores(kValores2, kValoresComuns);
    // DAJUD is not in kValoresComuns, so without this line it would keep the version 3 tag list.
    v.poe(T::DAJUD, kValores2);
    // An empty table takes the type out of the version.
    v.poe(T::RIBMR, {});
    v.poe(T::RIVC, {});
    return v;
}

// Starts from version 2, so RIBMR and RIVC are already empty and RESPO and DECPJ keep their
// version 2 form. Four more types are emptied here: RRA, BPFRRA, DAJUD and QTMESES.
constexpr TTabelaVersao versao1() {
    TTabelaVersao v = versao2();
    v.poe(T::RZORV, kRzorv1);
    v.poe(T::IDREC, kIdrec1);
    v.poe(T::BPFDEC, kBpfdec1);
    v.poe(T::BPJDEC, kBpjdec1);
    v.poe(T::PROC, kProc1);
    v.poe(T::RRA, {});
    v.poe(T::BPFRRA, {});
    v.poe(T::DAJUD, {});
    v.poe(T::QTMESES, {});
    v.poeValores(kValores1, kValoresComuns);
    v.poeValores(kRil961, std::array{T::RIL96, T::RIPTS});
    v.poe(T::RIO, kRio1);
    v.poe(T::TPSE, kTpse1);
    v.poe(T::DTPSE, kDtpse1);
    v.poe(T::VRPDE, kVrpde1);
    v.poe(T::BRPDE, kBrpde1);
    return v;
}

// Computed by the compiler, so the tables exist before any code runs and can be read from static
// initialisers and from several threads.
constexpr TTabelaVersao kVersao1 = versao1();
constexpr TTabelaVersao kVersao2 = versao2();
constexpr TTabelaVersao kVersao3 = versao3();

// These hold the derivations by position to account: 17 fields less the two NIF indicators give
// 15, and the 13 of DECPJ less the World Cup indicator give 12. They check the counts, not which
// field was removed.
static_assert(kVersao3.campos[static_cast<int>(T::BRPDE)].size() == 17);
static_assert(kVersao1.campos[static_cast<int>(T::BRPDE)].size() == 15);
static_assert(kVersao2.campos[static_cast<int>(T::DECPJ)].size() == 12);

} // namespace

// An unknown version and a type the version lacks give the same answer, an empty span, so a caller
// cannot tell them apart from the result. The type itself is not checked and must be a real record
// type, as it indexes the array directly. The view stays valid for the whole program.
std::span<const TDefinicaoCampo> TTabelaCampos::Campos(int versao, TTipoRegistro tipo) {
    const auto i = static_cast<std::size_t>(tipo);
    switch (versao) {
    case 1:
        return kVersao1.campos[i];
    case 2:
        return kVersao2.campos[i];
    case 3:
        return kVersao3.campos[i];
    default:
        return {};
    }
}

QStringList TTabelaCampos::Regras(const TDefinicaoCampo& campo) {
    // Skipping empty parts makes "" give an empty list instead of one nameless rule;
    // kRegrasDataEvento gives two names. Latin-1 suits the rule names because they are plain
    // ASCII; the accented field names would come out wrong if read this way.
    return QString::fromLatin1(campo.regras).split(u',', Qt::SkipEmptyParts);
}

// Unlike Regras, this does not depend on the field: the same five names come back in the same
// order, in a new list on each call.
QStringList TTabelaCampos::ChecagensEstruturais() {
    return {QStringLiteral("ER_TamanhoMaximo"), QStringLiteral("ER_Obrigatorio"),
            QStringLiteral("ER_ConteudoObrigatorio"), QStringLiteral("ER_Formato"),
            QStringLiteral("ER_Preenchimento")};
}

} // namespace zorv
