/*
 * Forms and checks the '|'-delimited lines of the declaration file against the record and field
 * tables of one layout version. RegistroMensal turns a series of amounts into a record and reports
 * its longest value. LeiauteDe gathers for a tag what AceitaValores needs to pass such a record
 * with a few comparisons, while VerificaLinha goes through a line field by field and returns the
 * first problem as text, empty when there is none. The small converters shape CPFs, CNPJs, amounts
 * and dates.
 */
#include "submission/TFormatoDeclaracao.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <string_view>

#include <QStringList>
#include <QStringTokenizer>
#include <QVarLengthArray>

#include "leiaute/TDefinicaoCampo.h"
#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TTabelaCampos.h"
#include "leiaute/TTabelaRegistros.h"
#include "leiaute/TListaValidadores.h"
#include "leiaute/TRegraNegocio.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "platform/text/Formats.h"
#include "submission/EGravacao.h"

namespace zorv {

namespace {

constexpr int kVersaoEscrita = 3;

// Rounds halves away from zero: with divisor 100, 150 gives 2 and -150 gives -2. Negatives are
// turned positive first because integer division cuts towards zero.
qint64 arredonda(qint64 valor, qint64 divisor) {
    return valor >= 0 ? (valor + divisor / 2) / divisor : -((-valor + divisor / 2) / divisor);
}

constexpr std::string_view kRegraRraDeclarante = "RN_Valida_RRA_Beneficiario_Declarante";

// Whether the comma-separated rule list of a field names the rule.
bool temRegra(const char* regras, std::string_view regra) {
    std::string_view resto(regras ? regras : "");
    while (!resto.empty()) {
        const std::size_t virgula = resto.find(',');
        std::string_view nome = resto.substr(0, virgula);
        while (!nome.empty() && nome.front() == ' ')
            nome.remove_prefix(1);
        while (!nome.empty() && nome.back() == ' ')
            nome.remove_suffix(1);
        // The whole name must match, so a rule whose name merely begins with this one does not
        // count.
        if (nome == regra)
            return true;
        if (virgula == std::string_view::npos)
            break;
        resto.remove_prefix(virgula + 1);
    }
    return false;
}

// The field rules of the table that compare the value with the declarant:
// the failing rule's message, or empty.
QString regraDoDeclarante(const TDefinicaoCampo& d, QStringView valor,
                          const TFormatoDeclaracao::Declarante& declarante) {
    // A person declarant cannot be the beneficiary of its own RRA.
    if (declarante.tipo != 1 || valor != declarante.ni || !temRegra(d.regras, kRegraRraDeclarante))
        return {};
    const QString nome =
        QString::fromLatin1(kRegraRraDeclarante.data(), qsizetype(kRegraRraDeclarante.size()));
    // A rule absent from the catalogue still answers with its name, since an empty text would mean
    // that the value passed.
    const TRegraNegocio* r = TListaValidadores::Catalogo().Procura(nome);
    return r ? r->Mensagem() : nome;
}

} // namespace

QString TFormatoDeclaracao::GeraCPF(const QString& base) {
    // A short base is padded, the empty one included (the writer's fixed fields).
    return codecni::ComDigitosCpf(codecni::Preenche(base, 1));
}

QString TFormatoDeclaracao::GeraCNPJ(const QString& base) {
    return codecni::ComDigitosCnpj(base);
}

QString TFormatoDeclaracao::Substituistring(QString texto, const QString& de, const QString& para) {
    // One pass only when the replacement contains the searched text, or when that text is empty
    // and so found in every string: the loop below would never end. Otherwise it repeats: with two
    // spaces replaced by one, four spaces become two and then one.
    if (de.isEmpty() || para.contains(de))
        return texto.replace(de, para);
    while (texto.contains(de))
        texto.replace(de, para);
    return texto;
}

bool TFormatoDeclaracao::testapoderjudicial(const QString& valor) {
    return valor == u"T";
}

// 12345 gives (12345 + 50) / 100 = 123, and 12350 gives 124.
qint64 TFormatoDeclaracao::Centavos(qint64 valor) {
    return arredonda(valor, 100);
}

qint64 TFormatoDeclaracao::Decimos(qint64 valor) {
    return arredonda(valor, 1000);
}

QString TFormatoDeclaracao::DataArquivo(const QDate& data) {
    if (!data.isValid() || formats::isNullDate(data))
        return {};
    return data.toString(QStringLiteral("yyyyMMdd"));
}

QString TFormatoDeclaracao::RegistroMensal(const QString& tag, std::span<const qint64> valores,
                                           bool decimoVazio) {
    QByteArray linha;
    if (!RegistroMensal(tag.toLatin1(), valores, decimoVazio, linha))
        return {};
    return QString::fromLatin1(linha);
}

bool TFormatoDeclaracao::RegistroMensal(QByteArrayView tag, std::span<const qint64> valores, bool decimoVazio,
                                        QByteArray& linha, int* maiorValor) {
    // resize(0) keeps the allocated buffer for the next record, and every false answer leaves
    // `linha` empty.
    linha.resize(0);
    qint64 soma = 0;
    for (const qint64 v : valores)
        soma += v;
    // This comes before the check for negative months: -500 alone makes no record, while 1000 with
    // -500 goes on and throws.
    if (soma <= 0)
        return false;
    // One record per series of every beneficiary: the digits are formed in
    // place, in one buffer kept from record to record.
    linha.resize(tag.size() + 2 + qsizetype(valores.size()) * 21);
    // The room is the tag, two delimiters and 21 bytes a value: a positive qint64 has at most 19
    // digits, followed by its delimiter. The pointer is good only while `linha` is not resized.
    char* p = linha.data();
    std::memcpy(p, tag.data(), std::size_t(tag.size()));
    p += tag.size();
    *p++ = '|';
    int maior = 0;
    for (const qint64 v : valores) {
        // Rounding comes first, so -40 counts as an empty month, while -50 becomes -1 and is
        // refused.
        const qint64 c = Centavos(v);
        if (c < 0) {
            linha.resize(0);
            throw EGravacao(
                QStringLiteral("Valor mensal negativo no registro %1").arg(QString::fromLatin1(tag)));
        }
        if (c > 0) {
            char* const fim = std::to_chars(p, p + 20, c).ptr;
            maior = std::max(maior, int(fim - p));
            p = fim;
        }
        *p++ = '|';
    }
    // A record of empty months is refused by the import and carries nothing.
    if (maior == 0) {
        // A positive sum can still round away: twelve months of 40 add up to 480, yet each gives 0
        // cents.
        linha.resize(0);
        return false;
    }
    if (decimoVazio)
        *p++ = '|';
    // Cuts off the unused room. constData() does not detach, so `p` and the start stay in the same
    // buffer.
    linha.resize(p - linha.constData());
    if (maiorValor)
        *maiorValor = maior;
    return true;
}

TFormatoDeclaracao::Leiaute TFormatoDeclaracao::LeiauteDe(QStringView tag) {
    Leiaute l;
    l.tipo = TRegrasAnalisador::TipoDoIdentificador(tag);
    if (l.tipo < 0)
        return l;
    const auto t = static_cast<TTipoRegistro>(l.tipo);
    l.campos = TTabelaCampos::Campos(kVersaoEscrita, t);
    l.qtdCampos = TTabelaRegistros::QtdCampos(kVersaoEscrita, t);
    // Value fields must have variable length, may be empty and list no permitted values;
    // maximoValores is then the smallest of their limits, 10 for limits of 13 and 10. One field
    // that fails this makes it -1, which no length passes.
    bool livres = l.campos.size() > 1;
    int maximo = 255;
    for (std::size_t i = 0; i < l.campos.size(); ++i) {
        const TDefinicaoCampo& d = l.campos[i];
        l.regraDoDeclarante = l.regraDoDeclarante || temRegra(d.regras, kRegraRraDeclarante);
        if (i == 0)
            continue;
        livres = livres && d.tamanhoVariavel && d.podeVazio && !(d.permitidos && *d.permitidos);
        maximo = std::min(maximo, int(d.tamanhoMaximo));
    }
    l.maximoValores = livres ? maximo : -1;
    return l;
}

// True means that a record of digit or empty fields would also pass VerificaLinha; false only
// means that this test cannot settle it. `qtdCampos` counts the tag.
bool TFormatoDeclaracao::AceitaValores(const Leiaute& leiaute, qsizetype qtdCampos, int maiorValor,
                                       const Declarante& declarante) {
    return leiaute.tipo >= 0 && qtdCampos == leiaute.qtdCampos &&
           qtdCampos == qsizetype(leiaute.campos.size()) && maiorValor <= leiaute.maximoValores &&
           !(declarante.tipo == 1 && leiaute.regraDoDeclarante);
}

QString TFormatoDeclaracao::VerificaLinha(const QString& linha) {
    return VerificaLinha(linha, Declarante{});
}

QString TFormatoDeclaracao::VerificaLinha(const QString& linha, const Declarante& declarante) {
    // Views into the line: every written line passes here, so no copy per field.
    QVarLengthArray<QStringView, 64> campos;
    for (const QStringView c : QStringTokenizer{linha, u'|'})
        campos.append(c);
    // A line "A|1|" splits into A, 1 and an empty piece, which proves the final delimiter and is
    // then removed.
    if (campos.size() < 2 || !campos.last().isEmpty())
        return QStringLiteral("linha sem o delimitador final");
    campos.removeLast();
    const int tipo = TRegrasAnalisador::TipoDoIdentificador(campos.first());
    if (tipo < 0)
        return QStringLiteral("registro desconhecido %1").arg(campos.first());
    const auto t = static_cast<TTipoRegistro>(tipo);
    const auto defs = TTabelaCampos::Campos(kVersaoEscrita, t);
    // Both tables must agree with the line, which also keeps defs[i] below within range.
    if (campos.size() != TTabelaRegistros::QtdCampos(kVersaoEscrita, t) ||
        campos.size() != qsizetype(defs.size()))
        return QStringLiteral("%1: %2 campos").arg(campos.first()).arg(campos.size());
    for (qsizetype i = 1; i < campos.size(); ++i) {
        const QStringView v = campos[i];
        const TDefinicaoCampo& d = defs[std::size_t(i)];
        // For a field of fixed length tamanhoMaximo is the exact size: it is either full or, where
        // allowed, empty.
        bool ok = v.size() <= d.tamanhoMaximo && (d.podeVazio || !v.isEmpty()) &&
                  (d.tamanhoVariavel || v.isEmpty() || v.size() == d.tamanhoMaximo);
        // The value passes when its upper-case form occurs anywhere in `permitidos`: with "SN",
        // "s" is accepted.
        if (ok && !v.isEmpty() && d.permitidos && *d.permitidos)
            ok = QString::fromUtf8(d.permitidos).contains(v.toString().toUpper());
        // Compared with '0' to '9' because QChar::isDigit() would let the digits of other scripts
        // through.
        if (ok && d.formato == TFormatoCampo::Digitos) {
            for (const QChar c : v)
                ok = ok && c >= u'0' && c <= u'9';
        }
        if (!ok)
            return QStringLiteral("%1: campo %2 (%3) com \"%4\"")
                .arg(campos.first())
                .arg(i + 1)
                .arg(QString::fromUtf8(d.nome), v);
        const QString regra = regraDoDeclarante(d, v, declarante);
        if (!regra.isEmpty())
            return QStringLiteral("%1: campo %2 (%3): %4")
                .arg(campos.first())
                .arg(i + 1)
                .arg(QString::fromUtf8(d.nome), regra);
    }
    return {};
}

} // namespace zorv
