/*
 * Keeps the record table of the layout as constants and answers lookups by version and record
 * type. Each row gives a field count per version, a once-per-file flag and a view of a rule list,
 * which several types may share. Rows are reached by the enumerator's value, so table and enum
 * must keep the same order. A rule lookup puts the base names first and filters the row's list by
 * a version mask; the record description and the list of all names are built on that lookup.
 * Separately, a file's first line is turned into the version number these lookups take.
 */
#include "leiaute/TTabelaRegistros.h"

#include <array>
#include <span>

#include <QSet>

#include "leiaute/TDefinicaoCampo.h"
#include "leiaute/TTabelaCampos.h"
#include "leiaute/TextoAscii.h"

namespace zorv {

namespace {

// Versions as bits of a mask.
constexpr quint8 V1 = 1 << 1;
constexpr quint8 V2 = 1 << 2;
constexpr quint8 V3 = 1 << 3;
// Each shift is the version number itself, so Regras can form the matching bit as 1 << versao. The
// three bits make 14 (2 + 4 + 8), and bit 0 stays unused. A further version would need a bit here,
// a wider `campos`, and new bounds in VersaoValida and in the loop of TodasAsRegras.
constexpr quint8 TODAS = V1 | V2 | V3;

// An entry that gives only a name applies to every version, because the mask defaults to TODAS.
struct TRegraTabela {
    const char* nome;
    quint8 versoes = TODAS;
};

// The span owns nothing: it points at one of the arrays below, which must therefore have static
// storage.
struct TLinhaTabela {
    std::array<quint8, 3> campos; // versions 1, 2, 3; 0 = the version has no such record
    bool unico;
    std::span<const TRegraTabela> regras;
};

// In these lists the order of entries is the order of the names Regras returns. The array size is
// written by hand: one too small does not compile, but one too large adds an entry with a null
// name and the mask TODAS, which would reach the result as an empty rule name.
constexpr std::array<TRegraTabela, 1> kUnico = {{{"RN_Registro_Unico"}}};
constexpr std::array<TRegraTabela, 2> kDecpf = {{{"RN_Registro_Unico"}, {"RN_Tipo_Evento_Valido"}}};
// In version 3 DECPJ gets 14 names, the 7 base ones and these 7. In version 2 it gets 13, since
// the bit 4 misses the mask 8 of the V3 entry.
constexpr std::array<TRegraTabela, 7> kDecpj = {{
    {"RN_Registro_Unico"},
    {"RN_Socio_ostensivo_valido"},
    {"RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida"},
    {"RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido"},
    {"RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida"},
    {"RN_Voluntario_Copa_Valido", V3},
    {"RN_Declaracao_Extincao_Valido"},
}};
constexpr std::array<TRegraTabela, 2> kIdrec = {{{"ER_OrdemCodRet"}, {"ER_MemoriaRegistro"}}};
constexpr std::array<TRegraTabela, 3> kBpfdec = {
    {{"RN_Beneficiario_Pessoa_Fisica_Valido"}, {"ER_CodretPF"}, {"ER_OrdemBenefDec"}}};
constexpr std::array<TRegraTabela, 3> kBpjdec = {
    {{"RN_Beneficiario_Pessoa_Juridica_Valido"}, {"ER_CodretPJ"}, {"ER_OrdemBenefDec"}}};
constexpr std::array<TRegraTabela, 4> kFci = {{{"RN_Fundo_ou_clube_de_investimento_valido"},
                                               {"RN_FCI_Diferente_Declarante"},
                                               {"ER_OrdemFCI"},
                                               {"ER_Declarante_flag_fc"}}};
constexpr std::array<TRegraTabela, 2> kBpffci = {{{"ER_OrdemBenefFci"}, {"ER_CodretPF"}}};
constexpr std::array<TRegraTabela, 3> kBpjfci = {
    {{"ER_OrdemBenefFci"}, {"ER_CodretPJ"}, {"RN_Beneficiario_FCI_Diferente_FC"}}};
constexpr std::array<TRegraTabela, 4> kProc = {{{"ER_OrdemProc"},
                                                {"ER_TamanhoNiAdvogado"},
                                                {"ER_Declarante_flag_processo"},
                                                {"ER_TamanhoNomeAdvogado"}}};
constexpr std::array<TRegraTabela, 2> kBpfproc = {{{"ER_OrdemBenefProc"}, {"ER_CodretPF"}}};
constexpr std::array<TRegraTabela, 2> kBpjproc = {{{"ER_OrdemBenefProc"}, {"ER_CodretPJ"}}};
constexpr std::array<TRegraTabela, 4> kRra = {{{"ER_OrdemRra"},
                                               {"ER_TamanhoNomeAdvogado"},
                                               {"RN_Valida_AdvogadoRRA_Declarante"},
                                               {"RN_NumeroProcessoObrigatorio"}}};
constexpr std::array<TRegraTabela, 2> kBpfrra = {{{"ER_OrdemBenefRRA"}, {"RN_JaExisteRra"}}};
// Shared by many of the 14-field rows, so an edit here changes all of those types at once. kRibmr,
// kRivc, kRimog and kQtmeses repeat parts of it by hand and do not follow such an edit.
constexpr std::array<TRegraTabela, 6> kValores = {{{"ER_CodretValores"},
                                                   {"ER_CodretValores13"},
                                                   {"ER_ValoresNaoNulosMensais"},
                                                   {"RN_Registro_Unico_Por_Pai"},
                                                   {"RN_Beneficiario_Juridico_13_Valido"},
                                                   {"RN_Valor_apos_encerramento"}}};
// The names of kValores in the same order, with two more put in. No V3 mask is needed although
// only version 3 has RIBMR: the field count of 0 in versions 1 and 2 already keeps the list out.
constexpr std::array<TRegraTabela, 8> kRibmr = {{{"RN_Declarante_PJ"},
                                                 {"ER_CodretValores"},
                                                 {"ER_CodretValores13"},
                                                 {"ER_Bolsa_Medico_Valido"},
                                                 {"ER_ValoresNaoNulosMensais"},
                                                 {"RN_Registro_Unico_Por_Pai"},
                                                 {"RN_Beneficiario_Juridico_13_Valido"},
                                                 {"RN_Valor_apos_encerramento"}}};
constexpr std::array<TRegraTabela, 7> kRivc = {{{"ER_Declarante_flag_Copa"},
                                                {"ER_CodretValores"},
                                                {"ER_CodretValores13"},
                                                {"ER_ValoresNaoNulosMensais"},
                                                {"RN_Registro_Unico_Por_Pai"},
                                                {"RN_Beneficiario_Juridico_13_Valido"},
                                                {"RN_Valor_apos_encerramento"}}};
// Differs from kValores only at the end, where RN_Declarante_PJ stands in place of
// RN_Valor_apos_encerramento.
constexpr std::array<TRegraTabela, 6> kRimog = {{{"ER_CodretValores"},
                                                 {"ER_CodretValores13"},
                                                 {"ER_ValoresNaoNulosMensais"},
                                                 {"RN_Registro_Unico_Por_Pai"},
                                                 {"RN_Beneficiario_Juridico_13_Valido"},
                                                 {"RN_Declarante_PJ"}}};
// kValores without its two rules on 13; the record is also one field shorter, 13 against 14.
constexpr std::array<TRegraTabela, 4> kQtmeses = {{{"ER_CodretValores"},
                                                   {"ER_ValoresNaoNulosMensais"},
                                                   {"RN_Registro_Unico_Por_Pai"},
                                                   {"RN_Valor_apos_encerramento"}}};
// Sharing a rule list does not mean sharing a length: RIL96 and RIPTS have 2 fields, RIO has 3.
constexpr std::array<TRegraTabela, 2> kAnuais = {{{"ER_CodretValores"}, {"RN_Registro_Unico_Por_Pai"}}};
constexpr std::array<TRegraTabela, 2> kPse = {{{"RN_Registro_Unico"}, {"ER_Declarante_flag_pse"}}};
constexpr std::array<TRegraTabela, 1> kOpse = {{{"ER_OrdemOPSE"}}};
constexpr std::array<TRegraTabela, 1> kTpse = {{{"ER_OrdemTPSE"}}};
constexpr std::array<TRegraTabela, 2> kDtpse = {{{"ER_OrdemDTPSE"}, {"RN_CPF_nao_informado_dependente"}}};
constexpr std::array<TRegraTabela, 2> kRpde = {
    {{"RN_Registro_Unico"}, {"ER_Declarante_flag_nao_Residentes"}}};
// The two masked rules begin in version 2, where the record also grows from 15 to 17 fields.
// Version 1 thus gets 9 names with the base ones, the later versions 11.
constexpr std::array<TRegraTabela, 4> kBrpde = {{{"ER_OrdemRemessa"},
                                                 {"RN_Relacao_Tabela_PJPJ"},
                                                 {"RN_NIF_Dispensa", V2 | V3},
                                                 {"RN_Justificativa_Dupla_NIF_Invalida", V2 | V3}}};
constexpr std::array<TRegraTabela, 3> kVrpde = {
    {{"ER_OrdemValorRemessa"}, {"RN_Forma_de_tributacao_valido"}, {"RN_Valor_apos_encerramento"}}};
constexpr std::array<TRegraTabela, 3> kInf = {{{"RN_Registro_INF_Valido"},
                                               {"RN_Ordem_benificiario_INF_valida"},
                                               {"RN_Benificiario_INF_nao_duplicado"}}};
constexpr std::array<TRegraTabela, 1> kFimzorv = {{{"RN_FIMZORV"}}};

// The flag is separate data from the rule RN_Registro_Unico: FIMZORV is marked SIM while its list
// does not name that rule. A change to one does not carry over to the other.
constexpr bool SIM = true;
constexpr bool NAO = false;

// Indexed by TTipoRegistro. Field counts include the tag.
constexpr std::array<TLinhaTabela, kQtdTiposRegistro> kRegistros = {{
    {{6, 6, 6}, SIM, kUnico},      // RZORV
    {{8, 8, 8}, SIM, kUnico},      // RESPO
    {{9, 9, 9}, SIM, kDecpf},      // DECPF
    {{12, 12, 13}, SIM, kDecpj},   // DECPJ
    {{2, 2, 2}, NAO, kIdrec},      // IDREC
    {{4, 4, 4}, NAO, kBpfdec},     // BPFDEC
    {{3, 3, 3}, NAO, kBpjdec},     // BPJDEC
    {{3, 3, 3}, NAO, kFci},        // FCI
    {{3, 3, 3}, NAO, kBpffci},     // BPFFCI
    {{3, 3, 3}, NAO, kBpjfci},     // BPJFCI
    {{6, 6, 6}, NAO, kProc},       // PROC
    {{4, 4, 4}, NAO, kBpfproc},    // BPFPROC
    {{3, 3, 3}, NAO, kBpjproc},    // BPJPROC
    {{0, 6, 6}, NAO, kRra},        // RRA
    {{0, 5, 5}, NAO, kBpfrra},     // BPFRRA
    {{14, 14, 14}, NAO, kValores}, // RTRT
    {{14, 14, 14}, NAO, kValores}, // RTPO
    {{14, 14, 14}, NAO, kValores}, // RTPP
    {{14, 14, 14}, NAO, kValores}, // RTDP
    {{14, 14, 14}, NAO, kValores}, // RTPA
    {{14, 14, 14}, NAO, kValores}, // RTIRF
    {{14, 14, 14}, NAO, kValores}, // CJAA
    {{14, 14, 14}, NAO, kValores}, // CJAC
    {{14, 14, 14}, NAO, kValores}, // ESRT
    {{14, 14, 14}, NAO, kValores}, // ESPO
    {{14, 14, 14}, NAO, kValores}, // ESPP
    {{14, 14, 14}, NAO, kValores}, // ESDP
    {{14, 14, 14}, NAO, kValores}, // ESPA
    {{14, 14, 14}, NAO, kValores}, // ESIR
    {{14, 14, 14}, NAO, kValores}, // ESDJ
    {{14, 14, 14}, NAO, kValores}, // RIP65
    {{0, 0, 14}, NAO, kRibmr},     // RIBMR
    {{14, 14, 14}, NAO, kValores}, // RIDAC
    {{14, 14, 14}, NAO, kValores}, // RIIRP
    {{14, 14, 14}, NAO, kValores}, // RIAP
    {{0, 0, 14}, NAO, kRivc},      // RIVC
    {{14, 14, 14}, NAO, kRimog},   // RIMOG
    {{0, 14, 14}, NAO, kValores},  // DAJUD
    {{0, 13, 13}, NAO, kQtmeses},  // QTMESES
    {{2, 2, 2}, NAO, kAnuais},     // RIL96
    {{2, 2, 2}, NAO, kAnuais},     // RIPTS
    {{3, 3, 3}, NAO, kAnuais},     // RIO
    {{1, 1, 1}, SIM, kPse},        // PSE
    {{4, 4, 4}, NAO, kOpse},       // OPSE
    {{4, 4, 4}, NAO, kTpse},       // TPSE
    {{6, 6, 6}, NAO, kDtpse},      // DTPSE
    {{1, 1, 1}, SIM, kRpde},       // RPDE
    {{15, 17, 17}, NAO, kBrpde},   // BRPDE
    {{7, 7, 7}, NAO, kVrpde},      // VRPDE
    {{3, 3, 3}, NAO, kInf},        // INF
    {{1, 1, 1}, SIM, kFimzorv},    // FIMZORV
}};

// Regras puts these before the list of each type. It does not remove duplicates, so a name
// repeated in a type's own list would come out twice.
constexpr std::array<const char*, 7> kRegrasBase = {
    "ER_NumerodeCamposRegistro", "ER_FaseInf",      "ER_RegistroAnterior", "ER_RegistroPai", "ER_Fases",
    "ER_CodigoReceitaExisteAno", "ER_CodigoReceita"};

// The line and file checks of the readers.
constexpr std::array<const char*, 3> kRegrasLeitura = {"ER_RegistroDesconhecido", "ER_NumeroDeDelimitadores",
                                                       "ER_RegistroZORV"};

// The index is not checked, so `tipo` must be a real enumerator. A row out of place would give a
// type another one's counts and rules. Missing rows still compile and leave the last types with 0
// fields and an empty list.
const TLinhaTabela& linha(TTipoRegistro tipo) {
    return kRegistros[static_cast<std::size_t>(tipo)];
}

} // namespace

// The version is tested before the index is formed, because version 0 would read position -1. For
// DECPJ, version 3 reads campos[2], which is 13. A result of 0 covers both an unknown version and
// a record the version lacks.
quint8 TTabelaRegistros::QtdCampos(int versao, TTipoRegistro tipo) {
    return VersaoValida(versao) ? linha(tipo).campos[versao - 1] : 0;
}

bool TTabelaRegistros::Unico(TTipoRegistro tipo) {
    return linha(tipo).unico;
}

QStringList TTabelaRegistros::RegrasBase() {
    QStringList r;
    r.reserve(int(kRegrasBase.size()));
    for (const char* nome : kRegrasBase)
        r.append(QString::fromLatin1(nome));
    return r;
}

// An empty result means the version has no tables; a record absent from a valid version still
// gives the seven base names.
QStringList TTabelaRegistros::Regras(int versao, TTipoRegistro tipo) {
    if (!VersaoValida(versao))
        return {};
    QStringList r = RegrasBase();
    // A record the version lacks keeps the base rules only; its field count
    // of 0 refuses every line of it.
    if (QtdCampos(versao, tipo) == 0)
        return r;
    // Version 3 gives 8, the value of V3, so an entry stays when its mask holds that bit.
    const quint8 bit = quint8(1u << versao);
    for (const TRegraTabela& regra : linha(tipo).regras) {
        if (regra.versoes & bit)
            r.append(QString::fromLatin1(regra.nome));
    }
    return r;
}

// With an invalid version the count is 0 and the rules are empty, but `unico` is still the table's
// value, as it does not depend on the version.
TDescricaoRegistro TTabelaRegistros::Descricao(int versao, TTipoRegistro tipo) {
    TDescricaoRegistro d;
    d.tipo = tipo;
    d.qtdCampos = QtdCampos(versao, tipo);
    d.unico = Unico(tipo);
    d.regras = Regras(versao, tipo);
    return d;
}

// The set only answers whether a name was seen; the list keeps the order of first appearance, so
// the result is the same on each call. Names are compared exactly, case included.
QStringList TTabelaRegistros::TodasAsRegras() {
    QStringList todas;
    QSet<QString> vistas;
    auto junta = [&](const QStringList& nomes) {
        for (const QString& nome : nomes) {
            if (!vistas.contains(nome)) {
                vistas.insert(nome);
                todas.append(nome);
            }
        }
    };
    for (const char* nome : kRegrasLeitura)
        junta({QString::fromLatin1(nome)});
    junta(TTabelaCampos::ChecagensEstruturais());
    // All three versions are walked because a masked name such as RN_Voluntario_Copa_Valido is
    // returned by Regras for version 3 alone. Records a version lacks add nothing new: their base
    // names are already in the set and their field span is empty.
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            const auto tipo = static_cast<TTipoRegistro>(t);
            junta(Regras(versao, tipo));
            for (const TDefinicaoCampo& campo : TTabelaCampos::Campos(versao, tipo))
                junta(TTabelaCampos::Regras(campo));
        }
    }
    return todas;
}

// Both marks must belong to the same version, but may stand anywhere in the line: "7C2DE7J"
// together with "ZORV|2012|" gives 0. That 0 fails VersaoValida, so the lookups above answer it
// with no fields and no rules.
int TTabelaRegistros::VersaoDaPrimeiraLinha(QStringView linha) {
    const QString maiuscula = ascii::maiusculas(linha);
    if (maiuscula.contains(u"7C2DE7J") && maiuscula.contains(u"ZORV|2013|"))
        return 3;
    if (maiuscula.contains(u"1A4MA1R") && maiuscula.contains(u"ZORV|2012|"))
        return 2;
    return 0;
}

QString TTabelaRegistros::MensagemLeiauteInvalido() {
    return QStringLiteral("O arquivo não obedece o leiaute definido pela QXA.");
}

} // namespace zorv
