/*
 * Derives a ten-digit control number from an identifier, a control text and a delivery time with
 * HMAC-SHA256, and checks a given number by computing it again. NumeroControle and VA5 share
 * calcula, so both sides build the same message. The key comes from an embedded INI file, read
 * once, unless SubstituiChave has put another in its place.
 */
#include "platform/recibo/VA5.h"

#include <QMutex>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/hmac.h>

// Resources of a static library must be registered by hand, outside any namespace.
static void registraRecursosConfiguracao() {
    Q_INIT_RESOURCE(config);
}

namespace zorv::recibo {

namespace {

// Process-wide: the key a test or fuzz target puts in stands for the rest of
// the process (SubstituiChave); none: the shipped key.
QMutex g_trava;
std::optional<QByteArray> g_substituta;

// Hexadecimal text in the resource; a missing entry gives an empty key, which callers treat as no
// key.
QByteArray chaveDistribuida() {
    static const QByteArray chave = [] {
        registraRecursosConfiguracao();
        QSettings ini(QStringLiteral(":/config/Conexao.ini"), QSettings::IniFormat);
        return QByteArray::fromHex(ini.value(QStringLiteral("Recibo/Chave")).toString().toLatin1());
    }();
    return chave;
}

// Returns a copy taken under the lock, so a replacement during a calculation does not affect it. A
// substitute that is present but empty also counts as no key.
QByteArray chave() {
    QMutexLocker trava(&g_trava);
    return g_substituta ? *g_substituta : chaveDistribuida();
}

QString calcula(const QByteArray& k, const QString& ni, const QString& controleQxa,
                const QDateTime& entrega) {
    // The separators keep neighbouring fields apart: "12" and "3" give another message than "1"
    // and "23".
    const QByteArray mensagem = (ni.trimmed() + u'|' + controleQxa.trimmed() + u'|' +
                                 entrega.toString(QStringLiteral("ddMMyyyyHHmmss")))
                                    .toUtf8();
    unsigned char saida[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (!HMAC(EVP_sha256(), k.constData(), int(k.size()),
              reinterpret_cast<const unsigned char*>(mensagem.constData()), std::size_t(mensagem.size()),
              saida, &tamanho) ||
        tamanho < 8)
        return {};
    // The first eight bytes, most significant first, reduced to ten digits; a remainder of 1234567
    // becomes "0001234567".
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | saida[i];
    return QString::number(v % 10'000'000'000ULL).rightJustified(10, u'0');
}

} // namespace

bool ChaveDefinida() {
    return !chave().isEmpty();
}

QString NumeroControle(const QString& ni, const QString& controleQxa, const QDateTime& entrega) {
    const QByteArray k = chave();
    if (k.isEmpty() || !entrega.isValid())
        return {};
    return calcula(k, ni, controleQxa, entrega);
}

ResultadoVA5 VA5(const QString& controle, const QString& ni, const QString& controleQxa, int dia, int mes,
                 int ano, int hora, int minuto, int segundo) {
    const QByteArray k = chave();
    if (k.isEmpty())
        return ResultadoVA5::Indisponivel;
    const QDate data(ano, mes, dia);
    const QTime hora_(hora, minuto, segundo);
    // An impossible date or time, such as 30 February, is answered as not authentic; Indisponivel
    // is kept for a missing key.
    if (!data.isValid() || !hora_.isValid())
        return ResultadoVA5::NaoAutentico;
    // UTC has no daylight-saving gaps, so the given hour reaches the message unchanged.
    const QString esperado = calcula(k, ni, controleQxa, QDateTime(data, hora_, Qt::UTC));
    // Without the empty test, a failed calculation would match an empty `controle`.
    return !esperado.isEmpty() && esperado == controle ? ResultadoVA5::Autentico : ResultadoVA5::NaoAutentico;
}

void SubstituiChave(const std::optional<QByteArray>& nova) {
    QMutexLocker trava(&g_trava);
    g_substituta = nova;
}

} // namespace zorv::recibo
