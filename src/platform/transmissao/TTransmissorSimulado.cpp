/*
 * Plays out a delivery locally: Localiza settles where the program is, and EnviarDeclaracaoEx puts
 * one written file through a chain of checks that stops at the first failure with that step's
 * refusal code. The receipt is written last, through a callback, once the checks have passed. The
 * file is split into data and a trailing envelope, and both the hash and the control value are
 * computed over the data alone. Sending does not read m_caminho, so it does not depend on an
 * earlier Localiza.
 */
#include "platform/transmissao/TTransmissorSimulado.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/compressao/Crc32.h"
#include "platform/envelope/Envelope.h"
#include "platform/files/Folders.h"
#include "platform/text/Cp1252.h"

namespace zorv::transmissao {

namespace {

// The installation's settings are small; anything larger is not them.
constexpr qint64 kTamanhoMaximoIni = 64 * 1024;

// [secao] chave of an INI text, both compared without regard to case.
QString valorIni(const QString& texto, const QString& secao, const QString& chave) {
    // Keys ahead of the first section header do not count. The first matching key wins, even when
    // its value is empty.
    bool naSecao = false;
    for (QString linha : texto.split(u'\n')) {
        linha = linha.trimmed();
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

// "&amp;" is undone last, so that "&amp;lt;" yields the literal text "&lt;" and not "<".
QByteArray desescapa(QByteArray v) {
    v.replace("&#13;", "\r").replace("&#10;", "\n").replace("&quot;", "\"").replace("&lt;", "<");
    v.replace("&gt;", ">").replace("&amp;", "&");
    return v;
}

// The value of a line "<chave ... valor="..."/>" of the envelope text.
QByteArray valorEnvelope(const QByteArray& envelope, const QByteArray& chave) {
    for (const QByteArray& linha : envelope.split('\n')) {
        const QByteArray l = linha.endsWith('\r') ? linha.chopped(1) : linha;
        if (!l.startsWith(QByteArray('<' + chave + ' ')))
            continue;
        // The value starts after the line's first quote, and its end is found by count: the last
        // three characters are taken to be the closing quote, slash and bracket. With AB"/> left
        // after the quote, AB is returned; fewer than three characters give an empty value.
        const qsizetype aspas = l.indexOf('"');
        if (aspas < 0 || l.size() - aspas - 1 < 3)
            return {};
        return desescapa(l.mid(aspas + 1).chopped(3));
    }
    return {};
}

// Closes the envelope handle on every way out.
class Handle {
public:
    // Zero and negative handles mean nothing was opened and are not closed. Copying is disabled
    // because two owners would close the same handle twice.
    explicit Handle(int h) : m_h(h) {}
    ~Handle() {
        if (m_h > 0)
            envelope::Fechar(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int get() const { return m_h; }

private:
    int m_h;
};

} // namespace

QString TTransmissorSimulado::Aviso() {
    return QStringLiteral("Transmissão simulada: nenhum dado foi enviado à QXA.");
}

TTransmissorSimulado::TTransmissorSimulado(QString pastaPrograma, Dependencias dependencias)
    : m_pastaPrograma(std::move(pastaPrograma)), m_dep(std::move(dependencias)) {}

bool TTransmissorSimulado::NomeDeclaracao(const QString& nome) {
    // Compiled once and reused. The case option covers the whole pattern, so the kind and
    // situation also match in lower case.
    static const QRegularExpression padrao(
        QStringLiteral(
            "^(\\d{11}|\\d{14})-ZORV-2013-\\d{4}-(ORIGI|RETIF)-(NORMAL|ESPOLIOSAIDA|EXTINCAO)\\.DEC$"),
        QRegularExpression::CaseInsensitiveOption);
    return padrao.match(nome).hasMatch();
}

ITransmissor::Instalacao TTransmissorSimulado::Localiza() {
    // Cleared first, so a search that fails leaves Caminho() empty and not holding an earlier
    // result.
    m_caminho.clear();
    // The stand-in is part of the program: without settings it is there as
    // installed; settings a user put in the program folder are read as the
    // real program's would be.
    const QString ini = folders::findCaseInsensitive(m_pastaPrograma, QStringLiteral("vel-net.ini"));
    if (ini.isEmpty()) {
        m_caminho = m_pastaPrograma;
        return Instalacao::Instalado;
    }
    QFile f(ini);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanhoMaximoIni)
        return Instalacao::NaoInstalado;
    const QString texto = cp1252::decode(f.readAll());
    const QString secao = QStringLiteral("Vel-Net");
    bool ok = false;
    const int versao = valorIni(texto, secao, QStringLiteral("Versao")).toInt(&ok);
    // A missing or non-numeric Versao counts as outdated too. This comes before the Path test, so
    // an old version with a bad folder is reported as outdated.
    if (!ok || versao < VersaoMinima)
        return Instalacao::Desatualizado;
    const QString caminho = valorIni(texto, secao, QStringLiteral("Path"));
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir())
        return Instalacao::NaoInstalado;
    m_caminho = caminho;
    return Instalacao::Instalado;
}

Resposta TTransmissorSimulado::recusa(int codigo, const QString& texto) const {
    return {codigo, Aviso() + u'\n' + texto};
}

Resposta TTransmissorSimulado::EnviarDeclaracaoEx(const QString& caminho, bool) {
    const QFileInfo info(caminho);
    if (!info.isFile() || !NomeDeclaracao(info.fileName()))
        return recusa(
            RecusaNome,
            QStringLiteral("O arquivo %1 não é uma declaração gravada para entrega.").arg(info.fileName()));

    QString ni, motivo;
    // An unset callback refuses the file just as a failed read does; the reason is then empty.
    if (!m_dep.LeIdentidade || !m_dep.LeIdentidade(caminho, ni, motivo))
        return recusa(RecusaIdentidade, QStringLiteral("Declaração ilegível: %1").arg(motivo));

    // The data part is the file less its envelope.
    qint64 tamanhoEnvelope = 0;
    {
        // The block closes the envelope handle before the file is opened again below; only the
        // length is kept.
        const Handle h(envelope::Abrir(envelope::ModoArquivo, caminho));
        tamanhoEnvelope = h.get() > 0 ? envelope::GetTamanhoEnvelope(h.get()) : 0;
    }
    QFile f(caminho);
    // A file shorter than its envelope is refused here, which keeps the read length below from
    // going negative.
    if (tamanhoEnvelope <= 0 || !f.open(QIODevice::ReadOnly) || f.size() < tamanhoEnvelope)
        return recusa(RecusaHash, QStringLiteral("A declaração não tem envelope."));
    const QByteArray dados = f.read(f.size() - tamanhoEnvelope);
    const QByteArray envelopeTexto = f.readAll();
    // Catches a short read: with 1000 bytes and a 200-byte envelope, the data must be exactly 800.
    if (dados.size() != f.size() - tamanhoEnvelope)
        return recusa(RecusaHash, QStringLiteral("A declaração não pôde ser lida."));
    f.close();

    const QByteArray hash = QCryptographicHash::hash(dados, QCryptographicHash::Md5).toBase64();
    // An absent hash line gives an empty value, which cannot equal the Base64 of an MD5 digest, so
    // it is refused as a mismatch.
    if (valorEnvelope(envelopeTexto, "hash_arquivo") != hash)
        return recusa(RecusaHash, QStringLiteral("O hash do envelope não confere com o arquivo."));

    const QByteArray controle = valorEnvelope(envelopeTexto, "controle_qxa");
    // The checksum's complement is compared as decimal text padded to ten digits, so 12345 must
    // stand in the envelope as 0000012345.
    const QByteArray crc =
        QByteArray::number(~compressao::CalculaCRC32(dados, 0xFFFFFFFFu)).rightJustified(10, '0');
    if (controle != crc)
        return recusa(RecusaControle, QStringLiteral("O valor de controle não confere com o arquivo."));

    // Asked after the file checks, so a damaged file is reported as such even when no key is set.
    if (!m_dep.ChaveDefinida || !m_dep.ChaveDefinida())
        return recusa(RecusaChave, QStringLiteral("A chave do recibo não está configurada."));

    const QDateTime entrega = m_dep.Relogio ? m_dep.Relogio() : QDateTime::currentDateTime();
    QString erro;
    // The conversion to a number cannot fail here, since controle has just matched text made from
    // a number.
    if (!m_dep.EscreveRecibo || !m_dep.EscreveRecibo(caminho, ni, controle.toLongLong(), entrega, &erro))
        return recusa(RecusaRecibo, QStringLiteral("O recibo não pôde ser gravado: %1").arg(erro));
    // The path is built here for the message alone, so it has to agree with where EscreveRecibo
    // writes.
    const QString recibo = info.dir().filePath(info.completeBaseName() + QStringLiteral(".REC"));
    return {Entregue, Aviso() + u'\n' + QStringLiteral("Recibo gravado em %1").arg(recibo)};
}

} // namespace zorv::transmissao
