/*
 * Reads a written declaration file line by line and turns its records into the totals and texts of
 * the receipt. LeDeclaracao splits each line at '|', recognises it by its leading tag, and fills
 * fields or adds to m_linhas; the last block record seen decides where monthly amounts go. It then
 * reads on for the control value. The header must come before the declarant, since leDeclarante
 * uses its years. The two hash functions work apart from that pass, one calculating over the data
 * and the other reading the stored value.
 */
#include "submission/TExtratoDeclaracao.h"

#include <QFile>

#include "model/TArquivoTexto.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TNumeroRecibo.h"
#include "model/Util.h"
#include "platform/envelope/Envelope.h"
#include "platform/text/Formats.h"
#include "submission/Md5Arquivo.h"

namespace zorv {

namespace {

enum class Bloco { Proprio, Fundo, Processo };

// A record's amount field: empty adds nothing, anything but digits is refused.
qint64 centavos(const QString& campo) {
    if (campo.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = campo.toLongLong(&ok);
    // toLongLong also takes signs and surrounding spaces, so each character is checked: "-5" and "
    // 5" are refused although they convert.
    for (const QChar c : campo)
        if (c < u'0' || c > u'9')
            ok = false;
    if (!ok)
        throw ECampoNaoNumerico();
    return v;
}

// Adds a record's amount to a total; a sum past what a total holds comes only
// from a damaged file, refused as one.
void soma(qint64& total, const QString& campo) {
    if (__builtin_add_overflow(total, centavos(campo), &total))
        throw ECampoNaoNumerico();
}

// The value of an envelope line: after its first double quote, less its last three characters.
QString valorEnvelope(const QString& linha) {
    // A line ending in valor="abc"/> gives abc, the three dropped characters being the closing
    // quote, slash and bracket. Without a quote indexOf is -1 and the text is taken from the
    // line's start; the min keeps chopped() within a shorter text.
    const qsizetype aspa = linha.indexOf(u'"');
    return linha.mid(aspa + 1).chopped(std::min<qsizetype>(3, linha.mid(aspa + 1).size()));
}

QString fone(const QString& t) {
    return t.isEmpty() ? QString() : t.left(5) + u'-' + t.mid(5, 4);
}

QString mascara(TNi&& ni, const QString& numero) {
    ni.AtribuiNi(numero);
    return ni.GetNiFormatado();
}

// The sums of monthly records: own or process block, fund block.
struct Destino {
    const char* prefixo;
    int proprio;
    int fundo;
};
constexpr Destino kMensais[] = {
    {"RTRT", 3, 28},  {"RTPO", 4, 4},   {"RTPP", 5, 5},    {"RTDP", 6, 6},   {"RTPA", 7, 7},
    {"RTIRF", 8, 29}, {"CJAC", 11, 30}, {"CJAA", 12, 31},  {"ESRT", 13, 32}, {"ESPO", 14, 14},
    {"ESPP", 15, 15}, {"ESDP", 16, 16}, {"ESPA", 17, 17},  {"ESIR", 18, 33}, {"ESDJ", 19, 34},
    {"RIDAC", 9, 9},  {"RIIRP", 9, 9},  {"RIAP", 9, 9},    {"RIMOG", 9, 9},  {"RIVC", 9, 9},
    {"RIBMR", 9, 9},  {"RIP65", 9, 9},  {"DAJUD", 10, 10},
};

} // namespace

QString DataDoArquivo(const QString& d) {
    return d.mid(6, 2) + u'/' + d.mid(4, 2) + u'/' + d.left(4);
}

QString FormataCentavos(qint64 c) {
    return formats::formatScaled(c, 2, 2, true);
}

QString TExtratoDeclaracao::TextoTipo() const {
    return retificadora == u"S" ? QStringLiteral("Tipo: Retificadora") : QStringLiteral("Tipo: Original");
}

bool TExtratoDeclaracao::ImprimeFundos() const {
    // The test for empty is needed because contains() is true for an empty string.
    return tipoPessoa == u'J' && QStringLiteral("0348").contains(natureza.left(1)) && !natureza.isEmpty();
}

QString TExtratoDeclaracao::TextoLinha(int n) const {
    const qint64 v = Valor(n);
    switch (n) {
    case 1:
    case 2:
    case 20:
    case 21:
        return formats::groupThousands(QString::number(v));
    case 26:
    case 27:
        return QString::number(v);
    case 25:
        return u' ' + FormataCentavos(v);
    default:
        return FormataCentavos(v);
    }
}

QString TExtratoDeclaracao::CalculaHashDeclaracao(const QString& nomeArquivo) {
    // Differs from the text LeHashEnvelope returns on failure, so ComparaHash is false when both
    // fail.
    const QString erro = QStringLiteral("Erro no Calculo!");
    const int h = envelope::Abrir(envelope::ModoArquivo, nomeArquivo);
    if (h <= 0)
        return erro;
    const qint64 tamanho = std::max<qint64>(0, envelope::GetTamanhoEnvelope(h));
    envelope::Fechar(h);
    md5::Digest digest{};
    if (!md5dll::CalculaMD5Arquivo(nomeArquivo, tamanho, digest))
        return erro;
    return QString::fromLatin1(md5dll::DigestParaTexto(digest).toBase64());
}

QString TExtratoDeclaracao::LeHashEnvelope(const QString& nomeArquivo) {
    TArquivoTexto arquivo;
    QString linha;
    if (!arquivo.AbreLeitura(nomeArquivo) || !arquivo.LeLinha(linha))
        return QStringLiteral("Erro de leitura!");
    bool erro = false;
    while (!arquivo.Fim(erro)) {
        if (!arquivo.LeLinha(linha))
            break;
        if (linha.contains(QStringLiteral("id valor=")))
            return valorEnvelope(linha);
    }
    return QStringLiteral("Erro de leitura!");
}

bool TExtratoDeclaracao::LeDeclaracao(const QString& nomeArquivo) {
    TArquivoTexto arquivo;
    if (!arquivo.AbreLeitura(nomeArquivo))
        return false;
    m_linhas.fill(0);
    fundos.clear();
    Bloco bloco = Bloco::Proprio;
    QString linha;
    bool erro = false;
    while (!arquivo.Fim(erro) && arquivo.LeLinha(linha)) {
        // Eight characters cover the longest tag tested, and matching is anchored at the start:
        // DTPSE does not count as TPSE, nor FIMZORV as ZORV.
        const QString inicio = linha.left(8).toUpper();
        const auto prefixo = [&inicio](const char* p) { return inicio.startsWith(QLatin1StringView(p)); };
        const QStringList campos = linha.split(u'|');
        if (prefixo("ZORV")) {
            leCabecalho(campos);
            bloco = Bloco::Proprio;
        }
        if (prefixo("RRA"))
            bloco = Bloco::Proprio;
        if (prefixo("FCI"))
            bloco = Bloco::Fundo;
        if (prefixo("PROC"))
            bloco = Bloco::Processo;
        if (prefixo("DECPJ") || prefixo("DECPF"))
            leDeclarante(campos);
        if (prefixo("RESPO"))
            leResponsavel(campos);
        if (prefixo("BPFDEC") || prefixo("BPFRRA") || prefixo("BPFPROC"))
            ++m_linhas[1];
        if (prefixo("BPFFCI"))
            ++m_linhas[26];
        if (prefixo("BPJDEC") || prefixo("BPJPROC"))
            ++m_linhas[2];
        if (prefixo("BPJFCI"))
            ++m_linhas[27];
        if (prefixo("FCI"))
            incluiFundo(linha);
        for (const Destino& d : kMensais)
            if (prefixo(d.prefixo))
                somaValoresMensais(campos, bloco == Bloco::Fundo ? d.fundo : d.proprio);
        if (prefixo("RIO") || prefixo("RIPTS") || prefixo("RIL96"))
            soma(m_linhas[9], campos.value(1));
        if (prefixo("BRPDE")) {
            // "BRPDE|" takes positions 0 to 5, so position 6 is the first character of the next
            // field; values other than 1 and 2 count nowhere.
            const QChar tipo = linha.size() > 6 ? linha.at(6) : QChar();
            if (tipo == u'1')
                ++m_linhas[1];
            else if (tipo == u'2')
                ++m_linhas[2];
        }
        if (prefixo("VRPDE")) {
            soma(m_linhas[24], campos.value(4));
            soma(m_linhas[25], campos.value(5));
        }
        if (prefixo("TPSE")) {
            ++m_linhas[20];
            soma(m_linhas[22], campos.value(3));
        }
        if (prefixo("DTPSE")) {
            ++m_linhas[21];
            soma(m_linhas[23], campos.value(5));
        }
        // `linha` keeps this record, and the search for the control value goes on from the next
        // one.
        if (prefixo("FIMZORV"))
            break;
    }
    // The control value: the envelope's line, or the last line read when there is none.
    while (!linha.contains(QStringLiteral("controle_qxa")) && !arquivo.Fim(erro)) {
        // A separate variable leaves the last line read in `linha` when the next read fails.
        QString proxima;
        if (!arquivo.LeLinha(proxima))
            break;
        linha = proxima;
    }
    controle = valorEnvelope(linha);
    recibo = controle + TNumeroRecibo::CalculaDigitosRecibo(controle);
    TNumeroRecibo::FormataRecibo(recibo);
    // False also when the file object reports a failure after opening; the fields filled so far
    // stay as they are.
    return !arquivo.Falhou();
}

void TExtratoDeclaracao::leCabecalho(const QStringList& campos) {
    anoReferencia = campos.value(1);
    anoCalendario = campos.value(2);
    retificadora = campos.value(3).toUpper();
}

void TExtratoDeclaracao::leResponsavel(const QStringList& campos) {
    // The record holds the CPF without its check digits, so they are worked out and appended
    // before the mask.
    const QString cpf = campos.value(1);
    respCpf = mascara(TCpf(), cpf + TCpf::CalculaDigitosCpf(cpf));
    respNome = campos.value(2);
    respDdd = campos.value(3).isEmpty() ? QString() : u'(' + campos.value(3) + u')';
    respFone = fone(campos.value(4));
    respRamal = campos.value(5);
    respFax = fone(campos.value(6));
    respEmail = campos.value(7);
}

void TExtratoDeclaracao::leDeclarante(const QStringList& campos) {
    ni = campos.value(1);
    // Any length but 14 is taken as a person, so a damaged number goes through TCpf's check.
    tipoPessoa = ni.size() == 14 ? u'J' : u'F';
    niFormatado = tipoPessoa == u'J' ? mascara(TCnpj(), ni) : mascara(TCpf(), ni);
    nome = campos.value(2);
    nome1 = nome.left(70);
    nome2 = nome.mid(70);
    natureza.clear();
    dataEvento.clear();
    tipoEvento.clear();
    if (tipoPessoa == u'F') {
        if (campos.value(6) == u"S") {
            dataEvento = DataDoArquivo(campos.value(7));
            tipoEvento = campos.value(8);
        }
    } else {
        natureza = campos.value(3).left(1);
        if (campos.value(11) == u"S")
            dataEvento = DataDoArquivo(campos.value(12));
    }
    const bool anoNumerico = !anoCalendario.isEmpty() && SoDigitos(anoCalendario);
    // Ordinary means the two years differ: reference 2013 with calendar 2012 gives exercicio 2013.
    // Equal years mean a special situation, where exercicio is the calendar year itself. A
    // calendar year that is not all digits leaves exercicio as it was.
    if (Ordinaria()) {
        situacaoEspecial.clear();
        textoDataEvento.clear();
        if (anoNumerico)
            exercicio = QString::number(anoCalendario.toInt() + 1);
    } else {
        // For a person, a tipoEvento other than "1", an empty one included, reads as leaving the
        // country.
        if (tipoPessoa == u'J')
            situacaoEspecial = QStringLiteral("Extinção");
        else
            situacaoEspecial = tipoEvento == u"1" ? QStringLiteral("Encerramento de espólio")
                                                  : QStringLiteral("Saída definitiva do país");
        textoDataEvento =
            (tipoPessoa == u'J' ? QStringLiteral("Data do evento: ") : QStringLiteral("Data do Evento: ")) +
            dataEvento;
        if (anoNumerico)
            exercicio = anoCalendario;
    }
}

void TExtratoDeclaracao::incluiFundo(const QString& linha) {
    // "FCI|" takes four characters, so the CNPJ is the fourteen after them.
    const QString cnpj = mascara(TCnpj(), linha.mid(4, 14));
    for (const QStringList& l : fundos)
        if (l.contains(cnpj))
            return;
    // The sixth fund opens a second row. The empty test must come first, as last() needs an
    // element.
    if (fundos.isEmpty() || fundos.last().size() >= FundosPorLinha)
        fundos.append(QStringList());
    fundos.last().append(cnpj);
}

void TExtratoDeclaracao::somaValoresMensais(const QStringList& campos, int destino) {
    // Field 0 is the tag; a missing field comes as empty and adds nothing.
    for (int i = 1; i <= 13; ++i)
        soma(m_linhas[std::size_t(destino)], campos.value(i));
}

} // namespace zorv
