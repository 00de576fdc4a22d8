/*
 * Checks one import line against its record type: first its fields, then the named rules that tie
 * it to the lines before it. Valida drives this, Metodos lists the rule methods, and
 * RegraDispensada tells which rules have nothing to do for the type. The rules share the analysis
 * state in TArquivoDados (phase, open levels, last keys, current item) and the nesting kept by
 * TRegrasAnalisador. Some rules also write to that state for later ones, so lines must be checked
 * in file order. A failing rule returns false, and many first leave texts for the log message.
 */
#include "import/TRegistro.h"

#include <algorithm>
#include <array>
#include <optional>

#include "import/TArquivoDados.h"
#include "import/TLinha.h"
#include "leiaute/TRegrasAnalisador.h"
#include "import/TTFlagCampo.h"
#include "leiaute/TTabelaRegistros.h"
#include "leiaute/TextoAscii.h"
#include "import/validador/IConsultasAnalise.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TNi.h"

namespace zorv {

using T = TTipoRegistro;

namespace {

// The phase a record must come in, by type, and the phase's name for the log
// when it does not: inside a phase of the analysis (`dentro`), after a
// block's phase has begun (`iniciada`), or, the declarant, only once. A type
// without a name is not checked.
struct FaseDoRegistro {
    T tipo = T::RZORV;
    const char16_t* nome = nullptr;
    std::optional<TFaseAnalise> dentro;
    int iniciada = -1; // a TArquivoDados::IndiceFase
};

constexpr FaseDoRegistro kFases[] = {
    {T::DECPF, u"Declarante", {}, -1},
    {T::DECPJ, u"Declarante", {}, -1},
    {T::BPFDEC, u"Beneficiário de Declarante", TFaseAnalise::Declarante},
    {T::BPJDEC, u"Beneficiário de Declarante", TFaseAnalise::Declarante},
    {T::FCI, u"Fundo ou Clube", {}, TArquivoDados::FaseFci},
    {T::BPFFCI, u"beneficiário de Fundo ou Clube", TFaseAnalise::FundosClubes},
    {T::BPJFCI, u"beneficiário de Fundo ou Clube", TFaseAnalise::FundosClubes},
    {T::PROC, u"Processo", {}, TArquivoDados::FaseProc},
    {T::BPFPROC, u"beneficiário de Processo", TFaseAnalise::Processos},
    {T::BPJPROC, u"beneficiário de Processo", TFaseAnalise::Processos},
    {T::BPFRRA, u"beneficiário de RRA", TFaseAnalise::Rra},
    {T::PSE, u"Plano Privado de Assistência a Saúde", {}, TArquivoDados::FasePse},
    {T::OPSE, u"operadora, titular e dependente de Plano Privado de Assistência a Saúde",
     TFaseAnalise::PlanosSaude},
    {T::TPSE, u"operadora, titular e dependente de Plano Privado de Assistência a Saúde",
     TFaseAnalise::PlanosSaude},
    {T::DTPSE, u"operadora, titular e dependente de Plano Privado de Assistência a Saúde",
     TFaseAnalise::PlanosSaude},
    {T::RPDE, u"Remessa ao Exterior", {}, TArquivoDados::FaseRpde},
    {T::BRPDE, u"beneficiário e valores de Remessa ao Exeterior", TFaseAnalise::RemessasExterior},
    {T::VRPDE, u"beneficiário e valores de Remessa ao Exeterior", TFaseAnalise::RemessasExterior},
};

// Read once a line: indexed by type.
constexpr auto kFasePorTipo = [] {
    // Types missing from kFases keep a default entry with a null name, which ER_Fases takes as
    // nothing to check. The index is the type's own, so the order of kFases does not matter.
    std::array<FaseDoRegistro, kQtdTiposRegistro> porTipo{};
    for (const FaseDoRegistro& f : kFases)
        porTipo[std::size_t(indice(f.tipo))] = f;
    return porTipo;
}();

// Takes the type as an int because the levels in the analysis state are compared as plain ints.
bool eh(int tipo, std::initializer_list<T> tipos) {
    for (T t : tipos) {
        if (tipo == int(t))
            return true;
    }
    return false;
}

// Relies on the order of TTipoRegistro: the range from BPFDEC to BPFRRA is taken as beneficiaries,
// less the block heads FCI, PROC and RRA. A type inserted into that range would count as a
// beneficiary unless it is excluded here too.
bool ehBeneficiario(int tipo) {
    return tipo >= int(T::BPFDEC) && tipo <= int(T::BPFRRA) && tipo != int(T::FCI) && tipo != int(T::PROC) &&
           tipo != int(T::RRA);
}

// Also bound to the enum's order. This range and that of ehMensal both start at RTRT but end at
// different types, so moving a value type can change which parent rules apply to it.
bool ehValor(T tipo) {
    return tipo >= T::RTRT && tipo <= T::RIO;
}

// The month value records: 13 months (or 12 for QTMESES) after the tag.
bool ehMensal(T tipo) {
    return tipo >= T::RTRT && tipo <= T::QTMESES;
}

// An empty or blank text gives true because the loop has nothing to look at. "000" is true as
// well, while "150" stops at the 1 and gives false.
bool ehVazioOuZero(QStringView t) {
    const QStringView s = t.trimmed();
    for (const QChar c : s) {
        if (c != u'0')
            return false;
    }
    return true;
}

} // namespace

// The marks object is borrowed: it is not deleted here and may be null, as Valida tests it before
// use. The flag set at the end lets Valida skip the count rule once it has counted the fields
// itself; that is sound only while the rule stands first in the list.
TRegistro::TRegistro(TTFlagCampo* marcas) : m_marcas(marcas) {
    for (const QString& r : TTabelaRegistros::RegrasBase())
        AdicionaValidador(r);
    // Rules are only appended: the first stays the first.
    m_contagemPrimeiro =
        !Validadores().isEmpty() && Validadores().constFirst() == QLatin1String("ER_NumerodeCamposRegistro");
}

TRegistro::~TRegistro() = default;

// The table is built on the first call and then shared by the instances. It takes the address of
// the TRegras table as its base, so the rules of that class stay within reach; a new rule method
// of this class needs its own entry here.
const TTabelaMetodos& TRegistro::Metodos() const {
    static const TTabelaMetodos tabela(
        &TRegras::MetodosTRegras(),
        {
            ZORV_REGRA(TRegistro, ER_NumerodeCamposRegistro),
            ZORV_REGRA(TRegistro, ER_FaseInf),
            ZORV_REGRA(TRegistro, ER_RegistroAnterior),
            ZORV_REGRA(TRegistro, ER_RegistroPai),
            ZORV_REGRA(TRegistro, ER_Fases),
            ZORV_REGRA(TRegistro, ER_CodigoReceitaExisteAno),
            ZORV_REGRA(TRegistro, ER_CodigoReceita),
            ZORV_REGRA(TRegistro, RN_Registro_Unico),
            ZORV_REGRA(TRegistro, RN_Registro_Unico_Por_Pai),
            ZORV_REGRA(TRegistro, RN_Tipo_Evento_Valido),
            ZORV_REGRA(TRegistro, RN_Socio_ostensivo_valido),
            ZORV_REGRA(TRegistro, RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida),
            ZORV_REGRA(TRegistro, RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida),
            ZORV_REGRA(TRegistro, RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido),
            ZORV_REGRA(TRegistro, RN_Voluntario_Copa_Valido),
            ZORV_REGRA(TRegistro, RN_Declaracao_Extincao_Valido),
            ZORV_REGRA(TRegistro, ER_OrdemCodRet),
            ZORV_REGRA(TRegistro, ER_MemoriaRegistro),
            ZORV_REGRA(TRegistro, ER_OrdemBenefDec),
            ZORV_REGRA(TRegistro, RN_Beneficiario_Pessoa_Fisica_Valido),
            ZORV_REGRA(TRegistro, RN_Beneficiario_Pessoa_Juridica_Valido),
            ZORV_REGRA(TRegistro, ER_CodretPF),
            ZORV_REGRA(TRegistro, ER_CodretPJ),
            ZORV_REGRA(TRegistro, RN_Fundo_ou_clube_de_investimento_valido),
            ZORV_REGRA(TRegistro, RN_FCI_Diferente_Declarante),
            ZORV_REGRA(TRegistro, ER_OrdemFCI),
            ZORV_REGRA(TRegistro, ER_OrdemBenefFci),
            ZORV_REGRA(TRegistro, RN_Beneficiario_FCI_Diferente_FC),
            ZORV_REGRA(TRegistro, ER_OrdemProc),
            ZORV_REGRA(TRegistro, ER_TamanhoNiAdvogado),
            ZORV_REGRA(TRegistro, ER_TamanhoNomeAdvogado),
            ZORV_REGRA(TRegistro, ER_OrdemBenefProc),
            ZORV_REGRA(TRegistro, ER_OrdemRra),
            ZORV_REGRA(TRegistro, RN_Valida_AdvogadoRRA_Declarante),
            ZORV_REGRA(TRegistro, RN_NumeroProcessoObrigatorio),
            ZORV_REGRA(TRegistro, ER_OrdemBenefRRA),
            ZORV_REGRA(TRegistro, RN_JaExisteRra),
            ZORV_REGRA(TRegistro, ER_CodretValores),
            ZORV_REGRA(TRegistro, ER_CodretValores13),
            ZORV_REGRA(TRegistro, ER_ValoresNaoNulosMensais),
            ZORV_REGRA(TRegistro, RN_Beneficiario_Juridico_13_Valido),
            ZORV_REGRA(TRegistro, RN_Valor_apos_encerramento),
            ZORV_REGRA(TRegistro, RN_Declarante_PJ),
            ZORV_REGRA(TRegistro, ER_Bolsa_Medico_Valido),
            ZORV_REGRA(TRegistro, ER_Declarante_flag_Copa),
            ZORV_REGRA(TRegistro, ER_Declarante_flag_fc),
            ZORV_REGRA(TRegistro, ER_Declarante_flag_processo),
            ZORV_REGRA(TRegistro, ER_Declarante_flag_pse),
            ZORV_REGRA(TRegistro, ER_Declarante_flag_nao_Residentes),
            ZORV_REGRA(TRegistro, ER_OrdemOPSE),
            ZORV_REGRA(TRegistro, ER_OrdemTPSE),
            ZORV_REGRA(TRegistro, ER_OrdemDTPSE),
            ZORV_REGRA(TRegistro, RN_CPF_nao_informado_dependente),
            ZORV_REGRA(TRegistro, ER_OrdemRemessa),
            ZORV_REGRA(TRegistro, RN_Relacao_Tabela_PJPJ),
            ZORV_REGRA(TRegistro, RN_NIF_Dispensa),
            ZORV_REGRA(TRegistro, RN_Justificativa_Dupla_NIF_Invalida),
            ZORV_REGRA(TRegistro, ER_OrdemValorRemessa),
            ZORV_REGRA(TRegistro, RN_Forma_de_tributacao_valido),
            ZORV_REGRA(TRegistro, RN_Registro_INF_Valido),
            ZORV_REGRA(TRegistro, RN_Ordem_benificiario_INF_valida),
            ZORV_REGRA(TRegistro, RN_Benificiario_INF_nao_duplicado),
            ZORV_REGRA(TRegistro, RN_FIMZORV),
            ZORV_REGRA(TRegistro, ER_JaExisteTitular),
            ZORV_REGRA(TRegistro, ER_JaExisteDependente),
        });
    return tabela;
}

// A negative count gives no fields, and shrinking destroys the fields cut off. New places are null
// until SetCampo fills them, which must be done before Valida, since it dereferences each place
// without a test.
void TRegistro::DimensionaCampos(int qtd) {
    m_campos.resize(std::size_t(qMax(qtd, 0)));
}

// Takes ownership. A field already in the place is destroyed, and one given for a position outside
// the vector is destroyed on return, without notice.
void TRegistro::SetCampo(int posicao, std::unique_ptr<TCampo> campo) {
    if (posicao >= 0 && posicao < int(m_campos.size()))
        m_campos[std::size_t(posicao)] = std::move(campo);
}

TCampo* TRegistro::GetCampo(int posicao) const {
    if (posicao < 0 || posicao >= int(m_campos.size()))
        return nullptr;
    return m_campos[std::size_t(posicao)].get();
}

// Numbers count from 1, as in the log texts, while the line counts from 0: campo(1) is the tag and
// campo(2) the first value. Without a line the result is empty, so rules can read a field without
// testing m_linha.
QString TRegistro::campo(int numero) const {
    return m_linha ? m_linha->Campo(numero - 1) : QString();
}

// Same numbering as campo, but the result is a view into the line's text: it must not be kept once
// the line changes.
QStringView TRegistro::item(int numero) const {
    return m_linha ? m_linha->Itens().Item(numero - 1) : QStringView();
}

// Upper-cased so that a lower-case "s" counts as "S" in the indicator rules.
QString TRegistro::indicador(int numero) const {
    return ascii::maiusculas(campo(numero));
}

QString TRegistro::tag() const {
    return campo(1);
}

// Eleven characters are taken as a CPF and any other length as a CNPJ. The formatting works on a
// copy, so the number in the state keeps the form the rules compare with the fields.
QString TRegistro::niDeclaranteFormatado() const {
    QString ni = Estado().NiDeclarante;
    if (ni.size() == 11)
        TCpf::FormataCpf(ni);
    else
        TCnpj::FormataCnpj(ni);
    return ni;
}

TRegrasAnalisador& TRegistro::aninhamento() const {
    return Estado().Regras();
}

QString TRegistro::ChaveRemessa(const QString& tipo, const QString& pais, const QString& nif) {
    return TRegrasAnalisador::ChaveRemessa(tipo, pais, nif);
}

// The key is a letter and the number padded with zeros to 14. An 11-digit CPF gets 14 - 11 = 3
// zeros, giving "F000" and its digits; a 14-digit CNPJ gives "J" and its digits. Both are 15
// characters long, so plain text order puts persons before companies and then sorts by number.
// ComparaChaveBeneficiarioDeclarante builds the same key and must change together with this.
QString TRegistro::ChaveBeneficiarioDeclarante(QStringView ni) {
    // One allocation: every beneficiary line makes this key twice.
    const qsizetype zeros = qMax<qsizetype>(14 - ni.size(), 0);
    // The buffer starts with undefined contents; the letter, the zeros and the copied number
    // together fill exactly the length asked for.
    QString chave(1 + zeros + ni.size(), Qt::Uninitialized);
    QChar* p = chave.data();
    *p++ = ni.size() == 11 ? u'F' : u'J';
    for (qsizetype i = 0; i < zeros; ++i)
        *p++ = u'0';
    std::copy(ni.begin(), ni.end(), p);
    return chave;
}

// Gives -1, 0 or 1 for the key of ni against a finished key. Against an empty key there is no
// common part and the longer side wins, so the result is 1: the first beneficiary counts as in
// order.
int TRegistro::ComparaChaveBeneficiarioDeclarante(QStringView ni, QStringView chave) {
    // Every beneficiary line compares its key with the last one: read in
    // place, character by character, as the key would be.
    const qsizetype zeros = qMax<qsizetype>(14 - ni.size(), 0);
    const qsizetype n = 1 + zeros + ni.size();
    const qsizetype comum = qMin(n, chave.size());
    for (qsizetype k = 0; k < comum; ++k) {
        // Position 0 is the letter, positions 1 to zeros are the padding, and the number follows.
        // With an 11-digit number zeros is 3, so k = 4 reads ni[0] and k = 14 reads ni[10].
        const char16_t a = k == 0       ? (ni.size() == 11 ? u'F' : u'J')
                           : k <= zeros ? u'0'
                                        : ni[k - 1 - zeros].unicode();
        const char16_t b = chave[k].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    // The common part is equal here, so the shorter key sorts first, as in a comparison of
    // strings.
    return n < chave.size() ? -1 : n > chave.size() ? 1 : 0;
}

// True means that the named rule would pass for this type without touching the state, so running
// it can be spared. Each case mirrors the branches of its rule: if a rule gains a type and its
// case here does not, the check can be dropped unnoticed for that type. An unknown name gives
// false.
bool TRegistro::RegraDispensada(QStringView nome) const {
    const auto nomeEh = [nome](QStringView regra) { return ascii::iguaisSemCaixa(nome, regra); };
    const int t = int(m_tipo);
    if (nomeEh(u"ER_CodigoReceitaExisteAno") || nomeEh(u"ER_CodigoReceita"))
        return m_tipo != T::IDREC;
    if (nomeEh(u"RN_Registro_Unico"))
        return !m_unico;
    if (nomeEh(u"ER_RegistroAnterior")) {
        // The types its branches name; the three that mark the INF block as
        // valid included.
        return !(m_tipo == T::IDREC || ehBeneficiario(t) || m_tipo == T::FCI || m_tipo == T::PROC ||
                 m_tipo == T::RIMOG || m_tipo == T::RIL96 || m_tipo == T::RIPTS || m_tipo == T::RIO ||
                 ehMensal(m_tipo) || eh(t, {T::OPSE, T::TPSE, T::DTPSE, T::BRPDE, T::VRPDE}));
    }
    if (nomeEh(u"ER_RegistroPai")) {
        // The same types as the branches of ER_RegistroPai. The value records are taken by the
        // wider range of ehValor here, not by ehMensal.
        return !(m_tipo == T::IDREC || ehBeneficiario(t) || ehValor(m_tipo) ||
                 eh(t, {T::OPSE, T::TPSE, T::DTPSE, T::BRPDE, T::VRPDE}));
    }
    if (nomeEh(u"ER_Fases")) {
        // The types that have an entry in kFases; a type added there has to be added here as well.
        return !eh(t, {T::DECPF, T::DECPJ, T::BPFDEC, T::BPJDEC, T::FCI, T::BPFFCI, T::BPJFCI, T::PROC,
                       T::BPFPROC, T::BPJPROC, T::BPFRRA, T::PSE, T::OPSE, T::TPSE, T::DTPSE, T::RPDE,
                       T::BRPDE, T::VRPDE});
    }
    // These two rules return true for whatever type is read.
    return nomeEh(u"RN_Declaracao_Extincao_Valido") || nomeEh(u"ER_TamanhoNomeAdvogado");
}

namespace {

bool temMinusculas(QStringView t) {
    for (const QChar c : t) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            return true;
    }
    return false;
}

} // namespace

// Works in two stages. With the right number of fields they are checked one by one, and the first
// refusal ends the check with false. If none is refused, or the count is wrong or there is no
// line, the record's rules run, and the count rule then reports a bad count.
bool TRegistro::Valida() {
    if (m_marcas)
        m_marcas->LimpaCampos();
    bool recusada = false;
    bool camposVistos = false;
    // QtdCampos() leaves out the tag, hence the + 1: a record of 14 fields, tag included, needs a
    // QtdCampos() of 13. The size of m_campos is compared too because the loops below index the
    // fields and the line's items by the same i.
    if (m_linha && m_linha->QtdCampos() + 1 == int(m_qtdCampos) && int(m_campos.size()) == int(m_qtdCampos)) {
        const TLinhaStringList& itens = m_linha->Itens();
        // The fields view the line's texts, kept here until the fields get
        // the next line's; a field's rule copies its value only if it asks.
        m_textoLinha = itens.Texto();
        m_citadosLinha = itens.Citados();
        // The record name for the log is built again only when the type differs from the one it
        // was made for, so further lines of the same type reuse the string.
        if (m_textoTipo.isEmpty() || m_tipoDoTexto != m_tipo) {
            m_textoTipo = QStringLiteral(" Registro: ") + TRegrasAnalisador::NomeDoTipo(m_tipo);
            m_tipoDoTexto = m_tipo;
        }
        SetTextoRegistro(m_textoTipo);
        SetTextoCampo(kCampoDesconhecido);
        const int qtd = int(m_campos.size());
        // Declared outside the loop because the second loop goes on from it. After a refusal it
        // stands on the refused field; after a full pass it equals qtd and the second loop does
        // nothing.
        int i = 0;
        for (; i < qtd; ++i) {
            TCampo& c = *m_campos[std::size_t(i)];
            // A log value no failure used goes with its line's texts.
            c.DescartaValorLogVista();
            const QStringView valor = itens.Item(i);
            // The tag upper-cased, as TLinha::Campo gives it: copied only
            // when that changes it.
            if (i == 0 && temMinusculas(valor))
                c.CopiaValor(valor, true);
            else
                c.SetValorVista(valor);
            // Most fields of most lines: nothing to run, nothing to log.
            if (c.AprovadoSoPelaEstrutura())
                continue;
            // Only fields with something left to check or log come this far, so the state and the
            // record text are handed over here and not to the fields approved by structure.
            c.SetEstado(&Estado());
            c.SetTextoRegistro(TextoRegistro());
            // The number is the field's place: set once per prototype.
            if (c.NumeroCampo().isEmpty())
                c.SetNumeroCampo(QString::number(i + 1));
            if (c.Valida())
                continue;
            // A warning does not refuse the record: the field is marked by its index from 0 and
            // the loop goes on. The marks were cleared at the start of Valida, so they belong to
            // this line alone.
            if (c.SomenteAviso()) {
                if (m_marcas)
                    m_marcas->AdicionaCampo(i);
                continue;
            }
            recusada = true;
            break;
        }
        // The fields after a refusal still get this line's values: none may
        // keep a view into the texts just let go.
        for (++i; i < qtd; ++i) {
            TCampo& c = *m_campos[std::size_t(i)];
            c.DescartaValorLogVista();
            c.SetValorVista(itens.Item(i));
        }
        // What the field count check asks besides, a record with fields.
        camposVistos = m_qtdCampos > 0;
    }
    // The record rules are not run after a refused field, so a line with a bad field neither moves
    // the state they write nor fails a second time.
    if (recusada) {
        Invalida();
        return false;
    }
    // The field count was checked by the loop's own condition: the first
    // base rule would pass.
    // A wrong field count is reported by the first base rule.
    if (!(camposVistos && m_contagemPrimeiro ? ExecutaTodosApos(1) : ExecutaTodos())) {
        // After a rule run that gave false the texts go back to the unknown marks, so the record
        // and field names set by a rule do not outlast this call.
        SetTextoRegistro(kRegistroDesconhecido);
        SetTextoCampo(kCampoDesconhecido);
    }
    return Valido();
}

// ---- base rules ----

bool TRegistro::ER_NumerodeCamposRegistro() {
    if (m_linha && m_qtdCampos > 0 && m_linha->QtdCampos() + 1 == int(m_qtdCampos))
        return true;
    // The name is taken from the line itself and cut to 16 characters, since a line with the wrong
    // count may hold a long text where the tag belongs.
    SetTextoRegistro(QStringLiteral(" Registro: ") + (m_linha ? m_linha->Campo(0).left(16) : QString()));
    SetTextoCampo(kCampoDesconhecido);
    return false;
}

// Once an INF record has been met, only further INF records or FIMZORV may follow. A record of
// another type fails and also sets Parado in the shared state, so the effect reaches beyond this
// line.
bool TRegistro::ER_FaseInf() {
    TArquivoDados& e = Estado();
    if (!e.InfEncontrado || m_tipo == T::INF || m_tipo == T::FIMZORV)
        return true;
    e.Parado = true;
    return false;
}

// Compares the record with the level above it as the state holds it: Nivel1 for the block head,
// Nivel2 for an IDREC, OPSE or RPDE, Nivel3 for a beneficiary, TPSE or BRPDE. A BPFDEC, for
// example, passes only while Nivel2 is IDREC. Types without a branch pass.
bool TRegistro::ER_RegistroAnterior() {
    const TArquivoDados& e = Estado();
    const int t = int(m_tipo);
    // Done before the parent is checked, so the mark is set even when the record then fails.
    // RN_Registro_INF_Valido reads it later, which is why this rule must not be dispensed for
    // these three types.
    if (eh(t, {T::BPFDEC, T::BPFPROC, T::BPFRRA}))
        aninhamento().SetInfValido(true);
    bool ok = true;
    // The expected parents are named only when the rule fails.
    const char16_t* esperado = u"";
    if (m_tipo == T::IDREC) {
        ok = eh(e.Nivel1, {T::DECPF, T::DECPJ, T::FCI, T::PROC, T::RRA});
        esperado = u"DECPF, DECPJ, FCI, PROC, RRA";
    } else if (ehBeneficiario(t)) {
        ok = e.Nivel2 == int(T::IDREC);
        esperado = u"IDREC";
    } else if (m_tipo == T::FCI || m_tipo == T::PROC) {
        // These heads are tied to the kind of declarant and not to an open level. Kind 1 is the
        // one that RN_Valida_AdvogadoRRA_Declarante pairs with a CPF.
        ok = e.TipoDeclarante != 1;
        esperado = u"DECPJ";
    } else if (m_tipo == T::RIMOG) {
        ok = eh(e.Nivel3, {T::BPFDEC, T::BPFPROC, T::BPFRRA});
        esperado = u"BPFDEC, BPFPROC, BPFRRA";
    } else if (m_tipo == T::RIL96 || m_tipo == T::RIPTS || m_tipo == T::RIO) {
        ok = e.Nivel3 == int(T::BPFDEC);
        esperado = u"BPFDEC";
    } else if (ehMensal(m_tipo)) {
        ok = e.Nivel3 >= 0 && ehBeneficiario(e.Nivel3);
        esperado = u"BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA";
    } else if (m_tipo == T::OPSE) {
        ok = e.Nivel1 == int(T::PSE);
        esperado = u"PSE";
    } else if (m_tipo == T::TPSE) {
        ok = e.Nivel2 == int(T::OPSE);
        esperado = u"OPSE";
    } else if (m_tipo == T::DTPSE) {
        ok = e.Nivel3 == int(T::TPSE);
        esperado = u"TPSE";
    } else if (m_tipo == T::BRPDE) {
        ok = e.Nivel2 == int(T::RPDE);
        esperado = u"RPDE";
    } else if (m_tipo == T::VRPDE) {
        ok = e.Nivel3 == int(T::BRPDE);
        esperado = u"BRPDE";
    }
    if (!ok)
        SetArgumentosLog(QString::fromUtf16(esperado));
    return ok;
}

// While ER_RegistroAnterior looks at one level, this asks the nesting which types are present in
// the current block. Most branches want the block's own head (`cabeca`) as well as the direct
// parent, so a record fails if either is absent.
bool TRegistro::ER_RegistroPai() {
    const TRegrasAnalisador& a = aninhamento();
    const TArquivoDados& e = Estado();
    const bool cabeca = a.TipoNoBloco(a.Bloco());
    auto aceito = [&](std::initializer_list<T> tipos) {
        for (T t : tipos) {
            if (a.TipoNoBloco(t))
                return true;
        }
        return false;
    };
    bool ok = true;
    if (m_tipo == T::IDREC) {
        ok = cabeca;
    } else if (ehBeneficiario(int(m_tipo))) {
        ok = cabeca && a.TipoNoBloco(T::IDREC);
    } else if (ehValor(m_tipo)) {
        // The same value types occur under several blocks, so the phase decides which parents
        // count. In the Processos phase an RTRT needs PROC and either BPFPROC or BPJPROC; in a
        // phase not listed the block's head is enough.
        switch (e.Fase) {
        case TFaseAnalise::Declarante:
            ok = a.TipoNoBloco(T::RZORV) && aceito({T::BPFDEC, T::BPJDEC});
            break;
        case TFaseAnalise::Processos:
            ok = a.TipoNoBloco(T::PROC) && aceito({T::BPFPROC, T::BPJPROC});
            break;
        case TFaseAnalise::FundosClubes:
            ok = a.TipoNoBloco(T::FCI) && aceito({T::BPFFCI, T::BPJFCI});
            break;
        case TFaseAnalise::RemessasExterior:
            ok = a.TipoNoBloco(T::RPDE) && a.TipoNoBloco(T::BRPDE);
            break;
        case TFaseAnalise::Rra:
            ok = a.TipoNoBloco(T::RRA) && a.TipoNoBloco(T::BPFRRA);
            break;
        default:
            ok = cabeca;
            break;
        }
    } else if (m_tipo == T::OPSE) {
        ok = cabeca && a.TipoNoBloco(T::PSE);
    } else if (m_tipo == T::TPSE) {
        ok = cabeca && a.TipoNoBloco(T::OPSE);
    } else if (m_tipo == T::DTPSE) {
        ok = cabeca && a.TipoNoBloco(T::TPSE);
    } else if (m_tipo == T::BRPDE) {
        ok = cabeca && a.TipoNoBloco(T::RPDE);
    } else if (m_tipo == T::VRPDE) {
        ok = cabeca && a.TipoNoBloco(T::BRPDE);
    }
    // The message gets the line where the block began, not the number of the line being checked.
    if (!ok)
        SetArgumentosLog(QString::number(e.LinhaBloco));
    return ok;
}

// One of three tests applies. With `dentro` the current phase must be that one, as for BPFPROC in
// Processos; with `iniciada` the block's phase must have begun, as for FCI; with neither, as for
// DECPF, the record passes only while no declarant has been read.
bool TRegistro::ER_Fases() {
    const FaseDoRegistro& f = kFasePorTipo[std::size_t(indice(m_tipo))];
    if (!f.nome)
        return true;
    const TArquivoDados& e = Estado();
    bool ok = !e.DeclaranteLido;
    if (f.dentro)
        ok = e.Fase == *f.dentro;
    else if (f.iniciada >= 0)
        ok = e.FaseIniciada[std::size_t(f.iniciada)];
    // The phase is named only when the rule fails.
    if (!ok)
        SetArgumentosLog(QString::fromUtf16(f.nome));
    return ok;
}

// Besides checking the year, this loads the code into CodigoItem, which the beneficiary and value
// rules below consult. It therefore has to run on the IDREC before the records under it are
// checked.
bool TRegistro::ER_CodigoReceitaExisteAno() {
    if (m_tipo != T::IDREC)
        return true;
    TArquivoDados& e = Estado();
    const QString codigo = campo(2);
    const QString anexo = e.Fase == TFaseAnalise::Processos      ? QStringLiteral("2")
                          : e.Fase == TFaseAnalise::FundosClubes ? QStringLiteral("1")
                                                                 : QStringLiteral("0");
    // The item takes the code even when the table lacks it: later messages name it.
    e.CodigoItem = TCodigoRetencao();
    e.ItemTemCodigo = false;
    e.ItemTemCodigo = Consultas().CarregaCodigoRetencao(codigo, e.AnoCalendario, anexo,
                                                        quint8(e.NaturezaDeclarante), e.CodigoItem);
    // Set after the lookup, so the item carries this line's code and annex whatever the lookup put
    // into it.
    e.CodigoItem.SetCodigo(codigo);
    e.CodigoItem.SetAnexo(anexo);
    // The result hangs on this call alone; whether the table held the code is kept apart in
    // ItemTemCodigo and does not fail the rule.
    if (Consultas().ValidaAnoCodigo(codigo, e.AnoCalendario) == Msg::SemErro)
        return true;
    SetArgumentosLog(codigo);
    SetValorLog(codigo);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

// Asks whether the code suits the declarant and the block. In the three phases left out at the top
// it passes and leaves ItemProcesso as it was; otherwise ItemProcesso is written before the check,
// so it holds even when the code is refused.
bool TRegistro::ER_CodigoReceita() {
    TArquivoDados& e = Estado();
    if (m_tipo != T::IDREC || e.Fase == TFaseAnalise::RemessasExterior ||
        e.Fase == TFaseAnalise::PlanosSaude || e.Fase == TFaseAnalise::Rra)
        return true;
    TContextoCodigo c;
    c.codigo = campo(2);
    c.anoCalendario = e.AnoCalendario;
    c.tipoDeclarante = e.TipoDeclarante;
    c.natureza = quint8(e.NaturezaDeclarante);
    if (e.Fase == TFaseAnalise::Processos) {
        c.anexo = QStringLiteral("2");
        e.ItemProcesso = true;
    } else {
        c.anexo = e.Fase == TFaseAnalise::FundosClubes ? QStringLiteral("1") : QStringLiteral("0");
        e.ItemProcesso = false;
    }
    c.processo = e.ItemProcesso;
    if (Consultas().ValidaCodigoRetencao(c) == Msg::SemErro)
        return true;
    SetValorLog(c.codigo);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

// ---- rules of the record table ----

bool TRegistro::RN_Registro_Unico() {
    if (!m_unico)
        return true;
    TRegrasAnalisador& a = aninhamento();
    const qint64 atual = Estado().LinhaAtual();
    const qint64 primeira = a.LinhaUnico(m_tipo);
    if (primeira == 0) {
        a.SetLinhaUnico(m_tipo, atual);
        return true;
    }
    // The same line may be checked again: it then finds its own number and passes.
    if (primeira == atual)
        return true;
    SetValorLog(QStringLiteral(" Linha ") + QString::number(primeira));
    SetTextoCampo(QStringLiteral(" Campo: 1"));
    return false;
}

bool TRegistro::RN_Registro_Unico_Por_Pai() {
    TRegrasAnalisador& a = aninhamento();
    const qint64 atual = Estado().LinhaAtual();
    // Same scheme as RN_Registro_Unico, but with a separate memory and without the test of
    // m_unico.
    const qint64 primeira = a.LinhaUnicoPorPai(m_tipo);
    if (primeira == 0) {
        a.SetLinhaUnicoPorPai(m_tipo, atual);
        return true;
    }
    if (primeira == atual)
        return true;
    SetValorLog(QStringLiteral(" Linha ") + QString::number(primeira));
    SetTextoCampo(QStringLiteral(" Campo: 1"));
    return false;
}

bool TRegistro::RN_Tipo_Evento_Valido() {
    // Field 9 matters only when field 7 is S; then it must be 1 or 2, and an empty field 9 fails.
    return indicador(7) != u"S" || campo(9) == u"1" || campo(9) == u"2";
}

namespace {
// `permitidas` is a set of single characters, not a number: u"08" allows 0 or 8. The size test
// keeps a longer text such as "08" from matching the set as a substring, and makes an empty nature
// fail.
bool naturezaEm(const QString& natureza, QStringView permitidas) {
    return natureza.size() == 1 && permitidas.contains(natureza[0]);
}
} // namespace

// An indicator other than S passes without a look at field 4. With S the nature must be in the
// set: nature 8 passes and nature 3 fails. The other indicator rules on the nature below follow
// the same pattern with their own field and set.
bool TRegistro::RN_Socio_ostensivo_valido() {
    if (indicador(6) != u"S" || naturezaEm(campo(4), u"08"))
        return true;
    SetValorLog(campo(6));
    SetTextoCampo(QStringLiteral(" Campo: 6"));
    return false;
}

bool TRegistro::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida() {
    if (indicador(7) != u"S" || naturezaEm(campo(4), u"0348"))
        return true;
    SetValorLog(campo(7));
    SetTextoCampo(QStringLiteral(" Campo: 7"));
    return false;
}

bool TRegistro::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida() {
    if (indicador(8) != u"S" || naturezaEm(campo(4), u"0348"))
        return true;
    SetValorLog(campo(8));
    SetTextoCampo(QStringLiteral(" Campo: 8"));
    return false;
}

bool TRegistro::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido() {
    return indicador(9) != u"S" || naturezaEm(campo(4), u"012348");
}

bool TRegistro::RN_Voluntario_Copa_Valido() {
    if (indicador(11) != u"S" || naturezaEm(campo(4), u"08"))
        return true;
    SetValorLog(campo(11));
    SetTextoCampo(QStringLiteral(" Campo:11"));
    return false;
}

bool TRegistro::RN_Declaracao_Extincao_Valido() {
    return true;
}

// Codes are compared as text, so their order follows the numbers only while they have the same
// length. The comparison is strict: after "0561" a "0588" passes and a second "0561" fails. In the
// Rra phase order is not asked for.
bool TRegistro::ER_OrdemCodRet() {
    const TArquivoDados& e = Estado();
    const QString codigo = campo(2);
    if (e.Fase == TFaseAnalise::Rra || codigo > e.CodigoReceita)
        return true;
    SetArgumentosLog(codigo);
    return false;
}

// Fails when the last record was an IDREC too, meaning that the previous code got no record under
// it. The message names that earlier code, taken from the state, and not the code of this line.
bool TRegistro::ER_MemoriaRegistro() {
    const TArquivoDados& e = Estado();
    if (!ascii::iguaisSemCaixa(e.UltimoRegistro, u"IDREC"))
        return true;
    SetArgumentosLog(e.CodigoReceita);
    return false;
}

// Zero means the same beneficiary twice, a negative result one that should have come earlier; each
// has its own message. As F sorts before J, a person after a company in the same sequence is out
// of order. The last key is only read here, not updated.
bool TRegistro::ER_OrdemBenefDec() {
    const TArquivoDados& e = Estado();
    const int ordem = ComparaChaveBeneficiarioDeclarante(item(2), e.ChaveBenefDec);
    if (ordem > 0)
        return true;
    SetMensagemFalha(ordem == 0 ? QStringLiteral("Registro duplicado para o beneficiário do declarante")
                                : QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
    return false;
}

// A declarant of kind 1 cannot be their own beneficiary; for other kinds the number is not
// compared.
bool TRegistro::RN_Beneficiario_Pessoa_Fisica_Valido() {
    const TArquivoDados& e = Estado();
    if (e.TipoDeclarante != 1 || campo(2) != e.NiDeclarante)
        return true;
    SetArgumentosLog(niDeclaranteFormatado());
    return false;
}

// The two codes and the ostensive partner mark lift the ban on a declarant paying itself. The code
// comes from the item loaded on the last IDREC, so this depends on ER_CodigoReceitaExisteAno
// having run for it.
bool TRegistro::RN_Beneficiario_Pessoa_Juridica_Valido() {
    const TArquivoDados& e = Estado();
    const QString codigo = e.CodigoItem.GetCodigo();
    if (codigo == u"1708" || codigo == u"3426" || e.IndicadorSocioOstensivo || e.TipoDeclarante != 2 ||
        campo(2) != e.NiDeclarante)
        return true;
    const QString ni = niDeclaranteFormatado();
    SetValorLog(ni);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    SetArgumentosLog(ni);
    return false;
}

// Refuses a person only when the code is marked for companies alone. Another mark, or none,
// passes; ER_CodretPJ is the mirror image with F.
bool TRegistro::ER_CodretPF() {
    const TArquivoDados& e = Estado();
    if (e.CodigoItem.GetPfPjAmbos() != u"J")
        return true;
    SetValorLog(e.CodigoItem.GetCodigo());
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::ER_CodretPJ() {
    const TArquivoDados& e = Estado();
    if (e.CodigoItem.GetPfPjAmbos() != u"F")
        return true;
    SetValorLog(e.CodigoItem.GetCodigo());
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

// A valid CNPJ is not enough: its branch part must be 0001, the number of the head office.
bool TRegistro::RN_Fundo_ou_clube_de_investimento_valido() {
    const QString cnpj = campo(2);
    return TCnpj::ValidaCnpj(cnpj, true, false) == Msg::SemErro && TNi::ObtemFilial(cnpj, false) == u"0001";
}

bool TRegistro::RN_FCI_Diferente_Declarante() {
    return campo(2) != Estado().NiDeclarante;
}

// Strictly greater, so the same fund twice fails as well as one out of order. An empty last CNPJ
// lets the first fund pass.
bool TRegistro::ER_OrdemFCI() {
    if (campo(2) > Estado().CnpjFci)
        return true;
    SetArgumentosLog(campo(2));
    return false;
}

// The tag leads the key, so the records of type BPFFCI sort before those of type BPJFCI, and by
// number within each type. The same tag and number again gives an equal key and fails.
bool TRegistro::ER_OrdemBenefFci() {
    if (tag() + campo(2) > Estado().ChaveBenefFci)
        return true;
    SetArgumentosLog(campo(2));
    return false;
}

bool TRegistro::RN_Beneficiario_FCI_Diferente_FC() {
    if (campo(2) != Estado().CnpjFci)
        return true;
    SetArgumentosLog(campo(2));
    return false;
}

// Both fields form one key, so the same process number may occur again under a greater field 2. An
// equal key fails.
bool TRegistro::ER_OrdemProc() {
    if (campo(2) + campo(3) > Estado().ChaveProc)
        return true;
    SetArgumentosLog(campo(2) + u' ' + campo(3));
    return false;
}

// Only the upper limit is checked: 12 characters fail for type 1 but pass for type 2. Shorter
// numbers and other types are let through here.
bool TRegistro::ER_TamanhoNiAdvogado() {
    const QString tipo = campo(4);
    const qsizetype n = campo(5).size();
    return !(tipo == u"1" && n > 11) && !(tipo == u"2" && n > 14);
}

bool TRegistro::ER_TamanhoNomeAdvogado() {
    return true;
}

bool TRegistro::ER_OrdemBenefProc() {
    if (tag() + campo(2) > Estado().ChaveBenefProc)
        return true;
    SetArgumentosLog(campo(2));
    return false;
}

// Unlike ER_OrdemProc this accepts an equal key, so the same RRA head may come twice in a row.
// Repeated beneficiaries are caught by ER_OrdemBenefRRA, whose key also takes in field 4.
bool TRegistro::ER_OrdemRra() {
    if (campo(2) + campo(3) >= Estado().ChaveRra)
        return true;
    SetArgumentosLog(campo(2) + u' ' + campo(3));
    return false;
}

// The number must match under the same kind of document: type 1 against a declarant of kind 1, or
// type 2 against one of kind 2. Equal texts with differing kinds pass.
bool TRegistro::RN_Valida_AdvogadoRRA_Declarante() {
    const TArquivoDados& e = Estado();
    const QString tipo = campo(4);
    const bool igual = campo(5) == e.NiDeclarante;
    const bool cpf = e.TipoDeclarante == 1 && tipo == u"1" && igual;
    const bool cnpj = e.TipoDeclarante == 2 && tipo == u"2" && igual;
    if (!cpf && !cnpj)
        return true;
    SetArgumentosLog(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    SetTextoRegistro(QStringLiteral(" Registro: ") + tag());
    SetTextoCampo(QStringLiteral(" Campo:4"));
    SetValorLog(campo(5));
    return false;
}

// Only a 2 in field 2 makes the process number mandatory, and a number made of blanks counts as
// missing.
bool TRegistro::RN_NumeroProcessoObrigatorio() {
    if (campo(2) != u"2" || !campo(3).trimmed().isEmpty())
        return true;
    SetTextoRegistro(QStringLiteral(" Registro: ") + tag());
    SetTextoCampo(QStringLiteral(" Campo:     2"));
    SetValorLog(campo(2));
    return false;
}

bool TRegistro::ER_OrdemBenefRRA() {
    if (tag() + campo(2) + campo(4) > Estado().ChaveBenefRra)
        return true;
    SetArgumentosLog(campo(2) + u' ' + campo(4));
    return false;
}

bool TRegistro::RN_JaExisteRra() {
    TArquivoDados& e = Estado();
    // Stored before the early return below, so the state has the CPF for a new declaration too.
    e.Rra.Cpf = campo(2);
    // A new declaration's database holds no RRA to repeat.
    if (!e.DeclaracaoExistente)
        return true;
    // The search key joins two lines: type, process and lawyer come from the state, CPF and nature
    // from this beneficiary line.
    TRraAnalise rra;
    rra.tipo = e.Rra.Tipo;
    rra.processo = e.Rra.Processo;
    rra.cpf = e.Rra.Cpf;
    rra.natureza = campo(4);
    rra.tipoAdvogado = e.TipoAdvogado;
    rra.niAdvogado = e.NiAdvogado;
    if (!Consultas().RraJaExiste(rra))
        return true;
    // Tells the rest of the analysis that the refusal comes from an RRA already in the database.
    e.RraNaBase = true;
    return false;
}

bool TRegistro::CodigoPermiteValores(TTipoRegistro tipo, const TCodigoRetencao& c, bool beneficiarioPJ) {
    return TRegrasAnalisador::CodigoPermiteValores(tipo, c, beneficiarioPJ);
}

bool TRegistro::ER_CodretValores() {
    const TArquivoDados& e = Estado();
    if (e.Fase == TFaseAnalise::Rra)
        return true;
    const bool ok = CodigoPermiteValores(m_tipo, e.CodigoItem, e.BeneficiarioPJ);
    if (!ok)
        SetValorLog(e.CodigoItem.GetCodigo());
    return ok;
}

// Field 14 is the 13th value, as the tag takes field 1. If filled, it passes only when the code
// allows a 13th value, the tag is not one of the four below and the phase is not Rra. An empty
// field passes at once.
bool TRegistro::ER_CodretValores13() {
    const TArquivoDados& e = Estado();
    if (item(14).isEmpty())
        return true;
    // The tag compared where it lies: most month lines fill the 13th value.
    // The four tags are of four or five letters and start with R.
    const QStringView vista = item(1);
    // The length test comes first so that vista[0] is not read from an empty view; it also spares
    // most tags the four comparisons.
    const bool quatro = (vista.size() == 4 || vista.size() == 5) && (vista[0] == u'R' || vista[0] == u'r') &&
                        (ascii::iguaisSemCaixa(vista, u"RIDAC") || ascii::iguaisSemCaixa(vista, u"RIIRP") ||
                         ascii::iguaisSemCaixa(vista, u"RIAP") || ascii::iguaisSemCaixa(vista, u"RIVC"));
    if (e.CodigoItem.GetDecimoTerceiro() && !quatro && e.Fase != TFaseAnalise::Rra)
        return true;
    const QString t = tag();
    // The Rra case goes first because there the message carries a fixed code and not the one of
    // the item.
    if (e.Fase == TFaseAnalise::Rra)
        SetArgumentosLog(QStringLiteral("1889 registro ") + t);
    else if (quatro)
        SetArgumentosLog(e.CodigoItem.GetCodigo() + QStringLiteral(" registro ") + t);
    else
        SetArgumentosLog(e.CodigoItem.GetCodigo());
    return false;
}

// Passes when the line holds something besides its tag. "RTRT|||" is trimmed to "RTRT", which uses
// up the tag exactly, so it fails; "RTRT|100|" meets the 1 after the tag and passes. A month with
// the value 0 passes too, as emptiness is tested and not the amount.
bool TRegistro::ER_ValoresNaoNulosMensais() {
    if (!m_linha)
        return false;
    // The text without its delimiters and outer blanks differs from the tag;
    // walked in place, as each month line runs it.
    const QStringView texto(m_linha->GetTexto());
    const QStringView tag = m_linha->Itens().Item(0);
    const auto descartado = [](char16_t c) { return c == u'|' || QChar::isSpace(c); };
    const char16_t* inicio = texto.utf16();
    const char16_t* fim = inicio + texto.size();
    while (inicio < fim && descartado(*inicio))
        ++inicio;
    while (fim > inicio && descartado(fim[-1]))
        --fim;
    const char16_t* t = tag.utf16();
    const char16_t* const fimTag = t + tag.size();
    for (; inicio < fim; ++inicio) {
        if (*inicio == u'|')
            continue;
        if (t == fimTag || *inicio != *t)
            return true;
        ++t;
    }
    // Reached when the text ran out without a difference: equal to the tag is false, while a text
    // that ends before the tag does still counts as different.
    return t != fimTag;
}

// For a company the 13th value must be empty or made of zeros: "000" passes and "150" fails.
bool TRegistro::RN_Beneficiario_Juridico_13_Valido() {
    if (!Estado().BeneficiarioPJ || ehVazioOuZero(item(14)))
        return true;
    SetValorLog(campo(14));
    SetTextoCampo(QStringLiteral(" Campo: 14"));
    return false;
}

bool TRegistro::RN_Valor_apos_encerramento() {
    const TArquivoDados& e = Estado();
    // With 99 as the month of the event there is nothing to limit.
    if (e.MesEvento == 99)
        return true;
    if (m_tipo == T::VRPDE) {
        bool ok = false;
        // Characters 5 and 6 of the date are the month: "20230815" gives 8, which fails after an
        // event in month 6 and passes for one in month 8. A text without a number there is not
        // judged by this rule.
        const int mes = campo(2).mid(4, 2).toInt(&ok);
        if (!ok || mes <= e.MesEvento)
            return true;
        SetTextoCampo(QStringLiteral(" Campo: 2"));
        SetValorLog(campo(2));
        return false;
    }
    // Month m lies in field m + 1, so the first month after the event is field MesEvento + 2. For
    // an event in June fields 8 to 13, July to December, must be empty; for December the loop does
    // not run. Field 14, the 13th value, stays outside the range.
    for (int n = e.MesEvento + 2; n <= 13; ++n) {
        if (!campo(n).isEmpty()) {
            SetTextoCampo(QStringLiteral(" Campo: ") + QString::number(n));
            SetValorLog(campo(n));
            return false;
        }
    }
    return true;
}

bool TRegistro::RN_Declarante_PJ() {
    return Estado().TipoDeclarante != 1;
}

bool TRegistro::ER_Bolsa_Medico_Valido() {
    return Estado().CodigoItem.GetIsentoBolsaMedicoResidente();
}

// This rule and the four after it return a mark kept in the shared state, so the records they
// guard are refused while the matching mark is off.
bool TRegistro::ER_Declarante_flag_Copa() {
    return Estado().IndicadorCopa;
}

bool TRegistro::ER_Declarante_flag_fc() {
    return Estado().IndicadorFundo;
}

bool TRegistro::ER_Declarante_flag_processo() {
    return Estado().IndicadorProcesso;
}

bool TRegistro::ER_Declarante_flag_pse() {
    return Estado().IndicadorPlanoSaude;
}

bool TRegistro::ER_Declarante_flag_nao_Residentes() {
    return Estado().IndicadorExterior;
}

bool TRegistro::ER_OrdemOPSE() {
    TArquivoDados& e = Estado();
    if (campo(2) > e.CnpjOperadora)
        return true;
    // The keys of the records below belong to the previous operator. They are emptied on a refusal
    // too, so that the lines that follow are not measured against them.
    e.CpfTitular.clear();
    e.ChaveDependente.clear();
    SetValorLog(campo(2));
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::ER_OrdemTPSE() {
    if (campo(2) > Estado().CpfTitular)
        return true;
    SetValorLog(campo(2));
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::ER_OrdemDTPSE() {
    const QString& ultima = Estado().ChaveDependente;
    const QString cpf = campo(2);
    // Without a CPF eleven zeros take its place, so such dependants sort before those with one,
    // and an equal key is allowed because nothing tells them apart. With a CPF the key must be
    // strictly greater.
    const bool ok =
        cpf.isEmpty() ? QStringLiteral("00000000000") + campo(3) >= ultima : cpf + campo(3) > ultima;
    if (ok)
        return true;
    SetValorLog(cpf.isEmpty() ? campo(3) : cpf);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::RN_CPF_nao_informado_dependente() {
    // One of CPF and field 3 must be given. A CPF of blanks counts as empty, whereas blanks in
    // field 3 count as filled.
    return !QString(campo(2).trimmed() + campo(3)).isEmpty();
}

bool TRegistro::ER_OrdemRemessa() {
    const TArquivoDados& e = Estado();
    const QString nif = campo(4);
    // Without a NIF the key ends at the country and is compared with the last one of that form;
    // equality passes, so several beneficiaries without a NIF may follow each other for one
    // country. With a NIF the full key must be strictly greater.
    const bool ok = nif.isEmpty() ? ChaveRemessa(campo(2), campo(3), {}) >= e.ChaveRemessaPais
                                  : ChaveRemessa(campo(2), campo(3), nif) > e.ChaveRemessa;
    if (ok)
        return true;
    SetArgumentosLog(nif.isEmpty() ? campo(3) : nif);
    return false;
}

// Passes whatever it finds; its work is to store the relation for the remittance with a zero in
// front, so "1" becomes "01". The field is number 7 in version 1 and number 9 in others.
bool TRegistro::RN_Relacao_Tabela_PJPJ() {
    const QString relacao = campo(Versao() == 1 ? 7 : 9);
    if (campo(2) == u"2" && !relacao.isEmpty())
        Estado().Remessa.CdRelFonteBeneficiario = u'0' + relacao;
    return true;
}

// A NIF and a reason for not giving one exclude each other. Without a NIF this passes, and both
// reasons at once are left to RN_Justificativa_Dupla_NIF_Invalida.
bool TRegistro::RN_NIF_Dispensa() {
    return campo(4).isEmpty() || (indicador(5) != u"S" && indicador(6) != u"S");
}

bool TRegistro::RN_Justificativa_Dupla_NIF_Invalida() {
    return !(indicador(5) == u"S" && indicador(6) == u"S");
}

bool TRegistro::ER_OrdemValorRemessa() {
    // An equal key passes, so several values may share fields 2 and 3.
    if (campo(2) + campo(3) >= Estado().ChaveValorRemessa)
        return true;
    SetArgumentosLog(campo(2) + u' ' + campo(3));
    return false;
}

bool TRegistro::RN_Forma_de_tributacao_valido() {
    const QString forma = campo(7);
    if (forma.isEmpty())
        return true;
    TArquivoDados& e = Estado();
    // Form and tax are stored before the check and stay in the state even if it refuses them; an
    // empty form returns earlier and leaves the state as it was.
    e.ValorRemessa.CdFormaTributacao = forma;
    e.ValorRemessa.VlIRRF = campo(6);
    // The query returns the finished message, and an empty text means no error.
    const QString erro = Consultas().ErroFormaTributacao(forma, campo(6));
    if (erro.isEmpty())
        return true;
    SetMensagemFalha(erro);
    return false;
}

bool TRegistro::RN_Registro_INF_Valido() {
    // Set by ER_RegistroAnterior when a BPFDEC, BPFPROC or BPFRRA is read, so INF records are
    // refused until one of these has appeared.
    return aninhamento().InfValido();
}

bool TRegistro::RN_Ordem_benificiario_INF_valida() {
    const TRegrasAnalisador& a = aninhamento();
    const QString cpf = campo(2);
    // An equal CPF is in order here; the repetition is caught by
    // RN_Benificiario_INF_nao_duplicado.
    if (a.QtdBeneficiariosInf() == 0 || QString::localeAwareCompare(a.UltimoBeneficiarioInf(), cpf) <= 0)
        return true;
    SetValorLog(cpf);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::RN_Benificiario_INF_nao_duplicado() {
    TRegrasAnalisador& a = aninhamento();
    const QString cpf = campo(2);
    const qint64 atual = Estado().LinhaAtual();
    // As in RN_Registro_Unico, 0 means not seen yet and the same line may be checked again. The
    // CPF is stored on its first appearance, so a later line with it fails.
    const qint64 linha = a.LinhaBeneficiarioInf(cpf);
    if (linha == 0) {
        a.AdicionaBeneficiarioInf(cpf, atual);
        return true;
    }
    if (linha == atual)
        return true;
    SetValorLog(cpf);
    SetTextoCampo(QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::RN_FIMZORV() {
    if (tag() == u"FIMZORV")
        return true;
    SetTextoRegistro(QStringLiteral(" Registro: FimZorv"));
    SetTextoCampo(QStringLiteral(" Campo: 1"));
    return false;
}

bool TRegistro::ER_JaExisteTitular() {
    TArquivoDados& e = Estado();
    // Set before the test, so the operator's CNPJ is in place whichever way the rule ends.
    SetArgumentosLog(e.CnpjOperadora);
    if (!e.TitularExiste)
        return true;
    // Leaves a mark in the shared state that this plan data is being passed over, besides failing
    // the line itself.
    e.PlanoSaudeIgnorado = true;
    return false;
}

bool TRegistro::ER_JaExisteDependente() {
    return true;
}

} // namespace zorv
