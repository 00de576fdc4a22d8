// The envelope of the writer: identification keys, the reserved area, the
// MD5 hash and the CRC-32 control value of the written records.

#include "submission/TfoGravacao.h"

#include <cerrno>

#include <QFile>

#include "model/CodecNi.h"
#include "model/TCpf.h"
#include "platform/compressao/Crc32.h"
#include "platform/envelope/Envelope.h"
#include "platform/fb/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Formats.h"
#include "submission/EGravacao.h"
#include "submission/Md5Arquivo.h"
#include "submission/TFormatoDeclaracao.h"

namespace zorv {

namespace {

// The reserved area's first fund roots and first health plan operators.
const QString kSqlFundosEnvelope = QStringLiteral(
    "select first 15 nr_pf_pj from fontes where fonte_dk > 1 and in_tipo = 0 order by nr_pf_pj");
// Five rows at twelve characters each fill the 60-character operators piece exactly, as fifteen
// roots of eight fill the 120 of the funds. A row limit changed here must change with the width in
// MontaAreaReservada.
const QString kSqlOperadorasEnvelope =
    QStringLiteral("select first 5 tb_ps_operadora.tpo_nr_pf_pj from tb_ps_operadora order by tpo_nr_pf_pj");

// Closes the envelope handle on every path.
class HandleEnvelope {
public:
    explicit HandleEnvelope(int h) : m_h(h) {}
    ~HandleEnvelope() {
        // The constructor stores whatever Abrir returned, and a negative value there is an error
        // code, not a handle to close.
        if (m_h > 0)
            envelope::Fechar(m_h);
    }
    // A copy would close the same handle a second time in its destructor.
    HandleEnvelope(const HandleEnvelope&) = delete;
    HandleEnvelope& operator=(const HandleEnvelope&) = delete;
    int get() const { return m_h; }

private:
    int m_h;
};

// Turns any code other than Ok into an EGravacao that names the failed step. A code without a
// known text still gives its number and step, with nothing after the parenthesis.
void confere(int codigo, const QString& passo) {
    if (codigo == envelope::Ok)
        return;
    const QString texto = TfoGravacao::TextoErroEnvelope(codigo);
    throw EGravacao(QStringLiteral("Erro %1 no envelope (%2)%3")
                        .arg(codigo)
                        .arg(passo, texto.isEmpty() ? QString() : QStringLiteral(": ") + texto),
                    EGravacao::Tipo::Interna);
}

} // namespace

// Codes -1 to -9 have fixed texts and -100 to -120 name the attribute at fault. Any other code
// gives an empty string, which confere relies on to leave out the colon.
QString TfoGravacao::TextoErroEnvelope(int codigo) {
    switch (codigo) {
    case -1:
        return QStringLiteral("Envelope inexistente");
    case -2:
        return QStringLiteral("Handle Inválido");
    case -3:
        return QStringLiteral("Arquivo Inexistente");
    case -4:
        return QStringLiteral("Erro ao gravar no arquivo");
    case -5:
        return QStringLiteral("Buffer insuficiente");
    case -6:
        return QStringLiteral("XML mal formatado");
    case -7:
        return QStringLiteral("Envelope danificado");
    case -8:
        return QStringLiteral("Atributo não encontrado");
    case -9:
        return QStringLiteral("Versão não encontrada");
    default:
        break;
    }
    // The position is the code: index = -codigo - 100, so -100 is "versao", -112 is "ni" and -120
    // is "controle_qxa". The 21 entries match the range tested below, so an entry added, removed
    // or moved shifts the meaning of the codes after it.
    static const char* const atributos[] = {
        "versao",       "desenvolvimento", "certificavel",   "retificadora",
        "sistema",      "formulario",      "exercicio_wkz",  "exercicio_arquivo",
        "comp_periodo", "comp_ano",        "nome",           "nome_label",
        "ni",           "ni_tipo",         "area_reservada", "versao_wkz",
        "uf",           "hash_arquivo",    "assinatura",     "assinatura_bytes",
        "controle_qxa"};
    if (codigo <= -100 && codigo >= -120)
        return QStringLiteral("Atributo \u201C%1\u201D inválido")
            .arg(QLatin1StringView(atributos[-codigo - 100]));
    return {};
}

QString TfoGravacao::CalculaControle(const QString& nomeArquivo) {
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EGravacao(QStringLiteral("Não foi possível ler %1: %2").arg(nomeArquivo, f.errorString()),
                        EGravacao::Tipo::Interna);
    // The register starts with all bits set and is carried from block to block, then inverted once
    // at the end. Inverting it inside the loop would make the result depend on the block size. An
    // empty file gives "0000000000".
    quint32 registro = 0xFFFFFFFFu;
    while (!f.atEnd()) {
        const QByteArray bloco = f.read(1 << 16);
        // An empty block alone is not a failure. The error state tells a failed read apart, which
        // would otherwise add nothing to the register and go unnoticed.
        if (bloco.isEmpty() && f.error() != QFileDevice::NoError)
            throw EGravacao(QStringLiteral("Não foi possível ler %1: %2").arg(nomeArquivo, f.errorString()),
                            EGravacao::Tipo::Interna);
        registro = compressao::CalculaCRC32(bloco, registro);
    }
    return TextoControle(~registro);
}

QString TfoGravacao::TextoControle(quint32 crc32) {
    // The largest 32-bit value, 4294967295, has ten digits, so the text is always ten long: 1234
    // becomes "0000001234".
    return QString::number(crc32).rightJustified(10, u'0');
}

// Lists the same SQL constants that MontaAreaReservada runs, so a change to either query shows up
// in both places.
InstrucoesSql TfoGravacao::InstrucoesEnvelope() {
    const auto D = InstrucaoSql::Banco::Declaracao;
    return {{QStringLiteral("TfoGravacao.MontaAreaReservada(fundos)"), D, kSqlFundosEnvelope},
            {QStringLiteral("TfoGravacao.MontaAreaReservada(operadoras)"), D, kSqlOperadorasEnvelope}};
}

// Appends seventeen pieces in a fixed order, 250 characters in all. Position is the only thing
// that identifies a piece, so neither the order nor a width can change alone.
QByteArray TfoGravacao::MontaAreaReservada() {
    // Each piece has a fixed width: a piece of another width would shift the
    // rest of the block, so it stops the generation instead.
    QString area;
    const auto peca = [&](const QString& valor, int largura, const char* nome) {
        if (valor.size() != largura)
            Falha(QStringLiteral("Área reservada: %1 com tamanho %2 em vez de %3")
                      .arg(QLatin1StringView(nome))
                      .arg(valor.size())
                      .arg(largura));
        area += valor;
    };
    peca(QStringLiteral("0"), 1, "início");
    // A number of up to nine characters goes through GeraCPF and a longer one is used as it
    // stands. Either way the result must have 11 characters.
    peca(m_niResponsavel.size() <= 9 ? TFormatoDeclaracao::GeraCPF(m_niResponsavel) : m_niResponsavel, 11,
         "CPF do responsável");
    peca(m_admFundos ? QStringLiteral("1") : QStringLiteral("0"), 1, "administradora de fundos");
    peca(m_natureza, 1, "natureza");
    // Cut and padded to ten, so an empty receipt becomes ten blanks and the width check cannot
    // fail here.
    peca(m_recibo.left(10).leftJustified(10, u' '), 10, "recibo");
    peca(QStringLiteral("1"), 1, "constante");
    // Written one higher than stored: "0" gives 1 and "8" gives 9. A stored "9" would give "10"
    // and stop at the width check.
    peca(QString::number(m_situacaoEspecial.toLongLong() + 1), 1, "situação especial");
    const qint64 total =
        TFormatoDeclaracao::Centavos(m_totalRetido + m_totalRemessa + m_totalJudicial + m_totalRra);
    // A negative total is passed as an empty text so that the width check rejects it; padding
    // would have put a minus sign among the zeros. A total of 123456 centavos becomes
    // "000000000123456".
    peca(total < 0 ? QString() : QString::number(total).rightJustified(15, u'0'), 15, "total retido");
    // The null date is recognised by its formatted text and becomes eight blanks. Other dates only
    // lose their slashes, as "31/12/2012" becomes "31122012".
    peca(m_dataEvento == formats::formatDate(formats::nullDate()) ? QString(8, u' ')
                                                                  : QString(m_dataEvento).remove(u'/'),
         8, "data do evento");
    peca(QString::number(m_tipoEvento > 0 ? m_tipoEvento : 0), 1, "tipo do evento");

    QString fundos;
    // Without fund administration the query is not run and the piece is 120 blanks.
    if (m_admFundos) {
        auto q = NovaConsulta(kSqlFundosEnvelope);
        q->open();
        while (!q->eof()) {
            fundos += codecni::Raiz(q->field(0).asTrimmed()).leftJustified(8, u' ');
            q->next();
        }
    }
    peca(fundos.leftJustified(120, u' '), 120, "fundos");
    QString operadoras;
    {
        auto q = NovaConsulta(kSqlOperadorasEnvelope);
        q->open();
        while (!q->eof()) {
            // Padding each operator to twelve keeps the next one at a multiple of twelve; unused
            // places at the end become blanks below.
            operadoras += codecni::BaseCnpj(q->field(0).asTrimmed()).leftJustified(12, u' ');
            q->next();
        }
    }
    peca(operadoras.leftJustified(60, u' '), 60, "operadoras");
    peca(m_copa ? QStringLiteral("1") : QStringLiteral("0"), 1, "copa");
    peca(QStringLiteral("  "), 2, "reservado");
    peca(QString::number(m_anoReferencia), 4, "exercício");
    peca(QString::number(m_qtdPF + m_qtdPJ).rightJustified(9, u'0'), 9, "beneficiários");
    peca(QStringLiteral("    "), 4, "final");
    // Widths were checked in characters; Windows-1252 uses one byte for each, so the positions
    // hold in the encoded block too.
    return cp1252::encode(area);
}

// The records must be complete before this call, because the hash and the control value are taken
// from the file before the envelope is appended to it. A successful run advances the gauge seven
// times.
void TfoGravacao::GravaEnvelope(const QString& arquivo) {
    const HandleEnvelope h(envelope::Abrir(envelope::ModoArquivo, arquivo));
    // Abrir gives either a handle or a negative code in the same int, so a valid handle is mapped
    // to Ok before confere sees it.
    confere(h.get() < 0 ? h.get() : envelope::Ok, QStringLiteral("Abrir"));
    confere(envelope::Limpar(h.get()), QStringLiteral("Limpar"));
    // Nine characters mean a person's number; any other length is treated as a company's. The
    // type, the label and the formatting of "ni" below all follow from this.
    const bool pessoa = m_niDeclarante.size() == 9;
    const QList<std::pair<QString, QString>> valores = {
        {QStringLiteral("retificadora"), m_retificadora == u"S" ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("sistema"), QStringLiteral("ZORV")},
        {QStringLiteral("formulario"), QStringLiteral("2380")},
        {QStringLiteral("exercicio_wkz"), QStringLiteral("2013")},
        {QStringLiteral("exercicio_arquivo"), QString::number(m_anoCalendario)},
        {QStringLiteral("versao_wkz"), QStringLiteral("120")},
        {QStringLiteral("certificavel"), QStringLiteral("1")},
        {QStringLiteral("uf"), m_uf},
        {QStringLiteral("competencia_periodo"), QStringLiteral("0")},
        {QStringLiteral("competencia_ano"), QStringLiteral("0")},
        {QStringLiteral("nome"), m_nomeDeclarante},
        {QStringLiteral("ni_tipo"), pessoa ? QStringLiteral("cpf") : QStringLiteral("cnpj")},
        {QStringLiteral("nome_label"), pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial")},
        {QStringLiteral("ni"),
         pessoa ? TFormatoDeclaracao::GeraCPF(m_niDeclarante) : TFormatoDeclaracao::GeraCNPJ(m_niDeclarante)},
    };
    for (const auto& [chave, valor] : valores) {
        confere(envelope::SetValor(h.get(), chave, valor), chave);
        // These keys mark two gauge steps inside the loop. Renaming or dropping one in the list
        // above loses its step.
        if (chave == u"competencia_periodo" || chave == u"ni")
            AvancaGauge();
    }
    m_areaReservada = MontaAreaReservada();
    AvancaGauge();
    confere(envelope::SetValorB64(h.get(), QStringLiteral("area_reservada"), m_areaReservada),
            QStringLiteral("area_reservada"));
    AvancaGauge();
    // The hash and the control value come from one read of the file.
    md5::Digest digest{};
    quint32 crc = 0;
    // Cleared first so that an older failure's errno is not reported as the cause of this one.
    errno = 0;
    // The message names the final file, the one the user knows, although the read is from the
    // temporary name.
    if (!md5dll::CalculaMD5ECrc32(arquivo, digest, crc))
        FalhaArquivo(m_nomeFinal, errno);
    AvancaGauge();
    confere(envelope::SetValorB64(h.get(), QStringLiteral("hash_arquivo"), md5dll::DigestParaTexto(digest)),
            QStringLiteral("hash_arquivo"));
    AvancaGauge();
    // The value goes in without inversion, unlike the raw register in CalculaControle, so
    // CalculaMD5ECrc32 has to deliver a finished CRC.
    confere(envelope::SetValor(h.get(), QStringLiteral("controle_qxa"), TextoControle(crc)),
            QStringLiteral("controle_qxa"));
    // The file is still under its temporary name: the envelope goes on in
    // place, with no copy of the records.
    // A write that failed (a full disk) is the file's, said as for its records.
    errno = 0;
    // Only the write error takes the file's route with errno; the other codes go through confere
    // and are reported as envelope errors.
    if (const int codigo = envelope::AnexarEnvelope(h.get()); codigo == envelope::ErroGravacao)
        FalhaArquivo(m_nomeFinal, errno);
    else
        confere(codigo, QStringLiteral("SalvarEnvelope"));
    AvancaGauge();
}

} // namespace zorv
