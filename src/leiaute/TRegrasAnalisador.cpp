/*
 * Turns the tag at the start of a line into a record type and keeps the marks that tell which
 * types stand in the block in progress. A tag is first compared with the header's spellings, then
 * searched in a hash table built from kTipos; the type found indexes kTipos again for its level,
 * group and head flag. The instance holds the changing part: a bit per type, first-seen lines and
 * the last INF beneficiary. The Limpa methods and IniciaBloco change sets of bits when a parent
 * record changes, and Reinicia, which the constructor also runs, prepares a pass.
 */
#include "leiaute/TRegrasAnalisador.h"

#include <string>

#include <QDir>

#include "leiaute/EConversaoRegistro.h"
#include "leiaute/TextoAscii.h"
#include "model/TCodigoRetencao.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// A row's position in kTipos is its TTipoRegistro value: the accessors index with indice(tipo),
// and tipoPeloNome returns the row number as the type. A row moved or inserted without the same
// change in the enumeration would give later types their neighbour's data.
struct TDadosTipo {
    const char16_t* nome; // enumeration name
    quint8 nivel;
    quint8 grupo;
    bool cabeca;
};

// Name, level of an accepted record, persistence group, block head. DAJUD and
// QTMESES have no group of their own and read 0.
constexpr std::array<TDadosTipo, kQtdTiposRegistro> kTipos = {{
    {u"RZORV", 0, 0, true},     {u"RESPO", 0, 0, false},  {u"DECPF", 1, 0, false},
    {u"DECPJ", 1, 0, false},    {u"IDREC", 2, 10, false}, {u"BPFDEC", 3, 18, false},
    {u"BPJDEC", 3, 18, false},  {u"FCI", 1, 3, true},     {u"BPFFCI", 3, 18, false},
    {u"BPJFCI", 3, 18, false},  {u"PROC", 1, 6, true},    {u"BPFPROC", 3, 18, false},
    {u"BPJPROC", 3, 18, false}, {u"RRA", 1, 9, true},     {u"BPFRRA", 3, 9, false},
    {u"RTRT", 0, 18, false},    {u"RTPO", 0, 18, false},  {u"RTPP", 0, 18, false},
    {u"RTDP", 0, 18, false},    {u"RTPA", 0, 18, false},  {u"RTIRF", 0, 18, false},
    {u"CJAA", 0, 18, false},    {u"CJAC", 0, 18, false},  {u"ESRT", 0, 18, false},
    {u"ESPO", 0, 18, false},    {u"ESPP", 0, 18, false},  {u"ESDP", 0, 18, false},
    {u"ESPA", 0, 18, false},    {u"ESIR", 0, 18, false},  {u"ESDJ", 0, 18, false},
    {u"RIP65", 0, 18, false},   {u"RIBMR", 0, 18, false}, {u"RIDAC", 0, 18, false},
    {u"RIIRP", 0, 18, false},   {u"RIAP", 0, 18, false},  {u"RIVC", 0, 18, false},
    {u"RIMOG", 0, 18, false},   {u"DAJUD", 0, 0, false},  {u"QTMESES", 0, 0, false},
    {u"RIL96", 0, 18, false},   {u"RIPTS", 0, 18, false}, {u"RIO", 0, 18, false},
    {u"PSE", 1, 11, true},      {u"OPSE", 2, 12, true},   {u"TPSE", 3, 13, false},
    {u"DTPSE", 0, 14, false},   {u"RPDE", 2, 15, true},   {u"BRPDE", 3, 16, false},
    {u"VRPDE", 0, 17, false},   {u"INF", 0, 19, false},   {u"FIMZORV", 0, 20, false},
}};

// Length of the longest names, such as BPFPROC and QTMESES. A 64-bit key holds eight one-byte
// characters, so this cannot go past 8. A longer name in kTipos would get key 0, which the table
// reads as a free slot, and would never be found.
constexpr qsizetype kMaiorNome = 7;

// The name packed into one number, a byte per upper-cased character; 0 for a
// text no name can equal (empty, too long, or not ASCII).
constexpr quint64 chaveDoNome(const char16_t* nome, qsizetype tamanho) {
    if (tamanho == 0 || tamanho > kMaiorNome)
        return 0;
    quint64 chave = 0;
    for (qsizetype i = 0; i < tamanho; ++i) {
        char16_t c = nome[i];
        if (c == 0 || c > 0x7F)
            return 0;
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        // "fci" and "FCI" both end as 0x464349.
        chave = (chave << 8) | c;
    }
    return chave;
}

// Slots of the table the names are found in: a power of two, more than twice the names.
constexpr std::size_t kSlotsNomes = 128;

// The product wraps at 64 bits and its top 7 bits (64 - 57) give a slot from 0 to 127. The shift
// is tied to kSlotsNomes: a larger table needs a smaller shift, or its upper slots are never a
// starting point.
constexpr std::size_t slotDaChave(quint64 chave) {
    return std::size_t((chave * 0x9E3779B97F4A7C15ULL) >> 57) & (kSlotsNomes - 1);
}

// Index of the type whose enumeration name equals the tag without regard to
// ASCII case; -1 when none.
int tipoPeloNome(QStringView tag) {
    // Every line's tag is looked up: the name packed into a number (no
    // character is 0, so different lengths give different numbers) is found
    // in a hash table made at compile time.
    struct TSlot {
        quint64 chave;
        int tipo;
    };
    static constexpr std::array<TSlot, kSlotsNomes> slots = [] {
        std::array<TSlot, kSlotsNomes> t{};
        for (int i = 0; i < kQtdTiposRegistro; ++i) {
            const char16_t* nome = kTipos[std::size_t(i)].nome;
            const quint64 chave = chaveDoNome(nome, qsizetype(std::char_traits<char16_t>::length(nome)));
            std::size_t s = slotDaChave(chave);
            // A taken slot sends the name to the next one, wrapping from 127 to 0. The search
            // below must step the same way to find a displaced name.
            while (t[s].chave != 0)
                s = (s + 1) & (kSlotsNomes - 1);
            t[s] = {chave, i};
        }
        return t;
    }();
    const quint64 chave = chaveDoNome(tag.utf16(), tag.size());
    // Key 0 also marks a free slot, so it must be turned away here: the search would match it with
    // an empty slot and return that slot's type 0, the header.
    if (chave == 0)
        return -1;
    // The loop ends because the 51 names leave most of the 128 slots free. Reaching a free slot
    // proves the name absent, since its insertion would have stopped there.
    for (std::size_t s = slotDaChave(chave);; s = (s + 1) & (kSlotsNomes - 1)) {
        if (slots[s].chave == chave)
            return slots[s].tipo;
        if (slots[s].chave == 0)
            return -1;
    }
}

bool ehCabecalhoExato(QStringView tag) {
    // Compared in place: every line's tag passes here first.
    if (tag.size() != 4 || tag[0] != u'Z')
        return false;
    const char16_t* c = tag.utf16();
    return (c[1] == u'O' && c[2] == u'R' && c[3] == u'V') || (c[1] == u'o' && c[2] == u'r' && c[3] == u'v');
}

} // namespace

TRegrasAnalisador::TRegrasAnalisador() {
    Reinicia();
}

QString TRegrasAnalisador::CaminhoLog() const {
    return QDir(folders::tempFolder()).filePath(QStringLiteral("dec.log"));
}

QString TRegrasAnalisador::NomeDoTipo(TTipoRegistro tipo) {
    if (tipo == TTipoRegistro::RZORV)
        return QStringLiteral("ZORV");
    return QString::fromUtf16(kTipos[indice(tipo)].nome);
}

int TRegrasAnalisador::TipoDoIdentificador(QStringView tag) {
    if (ehCabecalhoExato(tag))
        return indice(TTipoRegistro::RZORV);
    const int tipo = tipoPeloNome(tag);
    // kTipos lists the header as "RZORV", so that spelling is found by name and must be refused
    // here. "zorv" equals no row and is already -1.
    return tipo == indice(TTipoRegistro::RZORV) ? -1 : tipo;
}

TTipoRegistro TRegrasAnalisador::TipoDoNome(QStringView tag) {
    if (ehCabecalhoExato(tag))
        return TTipoRegistro::RZORV;
    const int tipo = tipoPeloNome(tag);
    if (tipo < 0)
        throw EConversaoRegistro(QStringLiteral("erro ao converter, registro desconhecido"));
    return static_cast<TTipoRegistro>(tipo);
}

quint8 TRegrasAnalisador::GrupoDoTipo(TTipoRegistro tipo) {
    return kTipos[indice(tipo)].grupo;
}

quint8 TRegrasAnalisador::NivelDoTipo(TTipoRegistro tipo) {
    return kTipos[indice(tipo)].nivel;
}

bool TRegrasAnalisador::EhCabecaDeBloco(TTipoRegistro tipo) {
    return kTipos[indice(tipo)].cabeca;
}

// The range covers ten consecutive values, with the heads FCI, PROC and RRA among them, so those
// are excluded one by one. BRPDE lies outside it and does not count.
bool TRegrasAnalisador::EhBeneficiario(TTipoRegistro tipo) {
    return tipo >= TTipoRegistro::BPFDEC && tipo <= TTipoRegistro::BPFRRA && tipo != TTipoRegistro::FCI &&
           tipo != TTipoRegistro::PROC && tipo != TTipoRegistro::RRA;
}

qint64 TRegrasAnalisador::LinhaBeneficiarioInf(const QString& cpf) const {
    return (m_qtdInf > 0 && cpf == m_ultimoInf) ? m_linhaUltimoInf : 0;
}

void TRegrasAnalisador::AdicionaBeneficiarioInf(const QString& cpf, qint64 linha) {
    ++m_qtdInf;
    m_ultimoInf = cpf;
    m_linhaUltimoInf = linha;
}

void TRegrasAnalisador::limpa(std::initializer_list<TTipoRegistro> tipos) {
    for (const TTipoRegistro t : tipos)
        m_tiposNoBloco.reset(indice(t));
}

// Both ends are included and the enumeration's order decides what lies between, so a type inserted
// between PSE and FIMZORV is also cleared by Reinicia.
void TRegrasAnalisador::limpaFaixa(TTipoRegistro de, TTipoRegistro ate) {
    for (int i = indice(de); i <= indice(ate); ++i)
        m_tiposNoBloco.reset(i);
}

void TRegrasAnalisador::LimpaBeneficiarios() {
    using T = TTipoRegistro;
    limpa(
        {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA, T::BRPDE, T::DTPSE});
}

// Leaves m_linhaUnico as it is; LimpaUnicos empties that one. Marks of types not named here, such
// as RESPO, keep their value too.
void TRegrasAnalisador::Reinicia() {
    using T = TTipoRegistro;
    m_qtdInf = 0;
    m_ultimoInf.clear();
    m_linhaUltimoInf = 0;
    m_bloco = T::RZORV;
    m_tiposNoBloco.set(indice(T::RZORV));
    limpa({T::IDREC, T::FCI, T::PROC, T::RRA, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC,
           T::BPJPROC, T::BPFRRA});
    limpaFaixa(T::PSE, T::FIMZORV);
    m_linhaUnicoPorPai.fill(0);
    m_infValido = false;
}

// PSE and RPDE are set here, whereas Reinicia and LimpaCabecas clear them, and the RRA mark stays
// as found. m_bloco does not change; SetBloco moves it.
void TRegrasAnalisador::IniciaBloco() {
    using T = TTipoRegistro;
    m_tiposNoBloco.set(indice(T::RZORV));
    limpa({T::IDREC, T::FCI, T::PROC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC,
           T::BPFRRA});
    m_tiposNoBloco.set(indice(T::PSE));
    m_tiposNoBloco.set(indice(T::RPDE));
    limpa({T::OPSE, T::TPSE, T::DTPSE, T::BRPDE, T::VRPDE, T::INF, T::FIMZORV});
}

void TRegrasAnalisador::LimpaCabecas() {
    using T = TTipoRegistro;
    m_tiposNoBloco.set(indice(T::RZORV));
    limpa({T::FCI, T::PROC, T::RRA, T::RPDE, T::PSE, T::OPSE});
}

void TRegrasAnalisador::LimpaCodigo() {
    using T = TTipoRegistro;
    limpa({T::IDREC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA, T::RPDE,
           T::BRPDE});
}

void TRegrasAnalisador::LimpaTitular() {
    using T = TTipoRegistro;
    limpa({T::TPSE, T::DTPSE});
}

// The padding makes text order agree with numeric order: "63" becomes "063" and sorts before
// "105". Type "2", country "63" and NIF "X9" give "2063X9". A code longer than three characters is
// not cut.
QString TRegrasAnalisador::ChaveRemessa(const QString& tipo, const QString& pais, const QString& nif) {
    return tipo + pais.rightJustified(3, u'0') + nif;
}

// Starts from true and lets a case narrow it, so a type without a case is accepted. For example,
// RTDP under a code with the dependants' deduction passes for a person and fails for a company.
bool TRegrasAnalisador::CodigoPermiteValores(TTipoRegistro tipo, const TCodigoRetencao& c,
                                             bool beneficiarioPJ) {
    using T = TTipoRegistro;
    const bool pf = !beneficiarioPJ;
    bool ok = true;
    switch (tipo) {
    case T::RTPO:
        ok = c.GetDeducaoPrevidenciaOficial() && pf;
        break;
    // The one RT deduction here without the person test: a company passes if the code has the
    // flag. ESPP, which also needs SubJudice, does require a person.
    case T::RTPP:
        ok = c.GetDeducaoPrevidenciaPrivada();
        break;
    case T::RTDP:
        ok = c.GetDeducaoDependentes() && pf;
        break;
    case T::RTPA:
        ok = c.GetDeducaoPensaoAlimenticia() && pf;
        break;
    case T::CJAA:
    case T::CJAC:
    case T::ESRT:
    case T::ESIR:
    case T::ESDJ:
        ok = c.SubJudice && pf;
        break;
    case T::ESPO:
        ok = c.GetDeducaoPrevidenciaOficial() && c.SubJudice && pf;
        break;
    case T::ESPP:
        ok = c.GetDeducaoPrevidenciaPrivada() && c.SubJudice && pf;
        break;
    case T::ESDP:
        ok = c.GetDeducaoDependentes() && c.SubJudice && pf;
        break;
    case T::ESPA:
        ok = c.GetDeducaoPensaoAlimenticia() && c.SubJudice && pf;
        break;
    case T::RIP65:
        ok = c.GetIsentoParcela65Anos();
        break;
    case T::RIBMR:
        ok = c.GetIsentoBolsaMedicoResidente();
        break;
    case T::RIDAC:
        ok = c.GetIsentoDiariaAjudaCusto();
        break;
    case T::RIIRP:
        ok = c.GetIsentoIndenizacaoRescisao();
        break;
    case T::RIAP:
        ok = c.GetIsentoAbonoPecuniario();
        break;
    case T::RIVC:
        ok = c.GetIsentoVoluntarioCopa();
        break;
    case T::RIMOG:
        ok = c.GetIsentoMolestiaGrave();
        break;
    case T::RIL96:
    case T::RIPTS:
        ok = c.GetIsentoLucrosTitularSocio();
        break;
    case T::RIO:
        ok = c.GetIsentoOutros();
        break;
    default: // RTRT, RTIRF, DAJUD, QTMESES
        break;
    }
    return ok;
}

} // namespace zorv
