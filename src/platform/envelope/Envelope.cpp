#include "platform/envelope/Envelope.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "platform/files/TTemporariosRegistrados.h"
#include "platform/text/Cp1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zorv::envelope {

namespace {

const QByteArray kInicio = QByteArrayLiteral("<envelope_zorv>\r\n");
const QByteArray kFim = QByteArrayLiteral("</envelope_zorv>\r\n");
// An envelope never grows past this; the tail searched for one is as long.
constexpr qint64 kTamanhoMaximo = 64 * 1024;
constexpr qint64 kBlocoCopia = 1 << 20;

struct Valor {
    QString chave;
    QByteArray texto; // cp1252, not yet escaped
};

struct Estado {
    QString arquivo;
    std::vector<Valor> valores;
};

// Process-wide: callers name an envelope by a plain handle, so the table
// behind the handles is one for every caller (guarded by the mutex).
std::mutex g_mutex;
std::map<int, Estado> g_handles;
int g_proximo = 1;

Estado* estado(int handle) {
    const auto it = g_handles.find(handle);
    return it == g_handles.end() ? nullptr : &it->second;
}

bool soDigitos(const QString& v, qsizetype min, qsizetype max) {
    if (v.size() < min || v.size() > max)
        return false;
    for (const QChar c : v)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool zeroOuUm(const QString& v) {
    return v == u"0" || v == u"1";
}
bool preenchido(const QString& v) {
    return !v.trimmed().isEmpty();
}

bool base64De(const QString& v, qsizetype bytes) {
    const auto r = QByteArray::fromBase64Encoding(v.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return r.decodingStatus == QByteArray::Base64DecodingStatus::Ok &&
           (bytes < 0 || r.decoded.size() == bytes) && !r.decoded.isEmpty();
}

struct Atributo {
    const char16_t* chave;
    int codigo;
    std::function<bool(const QString&)> valido;
};

const std::vector<Atributo>& atributos() {
    static const std::vector<Atributo> lista = {
        {u"versao", -100, [](const QString& v) { return soDigitos(v, 1, 10); }},
        {u"desenvolvimento", -101, zeroOuUm},
        {u"certificavel", -102, zeroOuUm},
        {u"retificadora", -103, zeroOuUm},
        {u"sistema", -104, preenchido},
        {u"formulario", -105, [](const QString& v) { return soDigitos(v, 1, 10); }},
        {u"exercicio_wkz", -106, [](const QString& v) { return soDigitos(v, 4, 4); }},
        {u"exercicio_arquivo", -107, [](const QString& v) { return soDigitos(v, 4, 4); }},
        {u"competencia_periodo", -108, [](const QString& v) { return soDigitos(v, 1, 2); }},
        {u"competencia_ano", -109, [](const QString& v) { return soDigitos(v, 1, 4); }},
        {u"nome", -110, preenchido},
        {u"nome_label", -111, preenchido},
        {u"ni", -112, [](const QString& v) { return soDigitos(v, 11, 11) || soDigitos(v, 14, 14); }},
        {u"ni_tipo", -113, [](const QString& v) { return v == u"cpf" || v == u"cnpj"; }},
        {u"area_reservada", -114, [](const QString& v) { return base64De(v, -1); }},
        {u"versao_wkz", -115, [](const QString& v) { return soDigitos(v, 1, 10); }},
        {u"uf", -116,
         [](const QString& v) {
             return v.size() == 2 && v[0] >= u'A' && v[0] <= u'Z' && v[1] >= u'A' && v[1] <= u'Z';
         }},
        {u"hash_arquivo", -117, [](const QString& v) { return base64De(v, 16); }},
        {u"assinatura", -118, [](const QString& v) { return base64De(v, -1); }},
        {u"assinatura_bytes", -119, [](const QString& v) { return soDigitos(v, 1, 10); }},
        {u"controle_qxa", -120, [](const QString& v) { return soDigitos(v, 10, 10); }},
    };
    return lista;
}

const Atributo* atributo(const QString& chave) {
    for (const Atributo& a : atributos())
        if (chave == QStringView(a.chave))
            return &a;
    return nullptr;
}

QByteArray escapa(const QByteArray& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (const char c : texto) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        case '\r':
            r += "&#13;";
            break;
        case '\n':
            r += "&#10;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

int define(int handle, const QString& chave, const QString& valor) {
    const Atributo* a = atributo(chave);
    if (!a)
        return AtributoNaoEncontrado;
    bool ok = false;
    const QByteArray texto = cp1252::encode(valor, &ok);
    if (!ok || !a->valido(valor))
        return a->codigo;
    std::lock_guard trava(g_mutex);
    Estado* e = estado(handle);
    if (!e)
        return HandleInvalido;
    for (Valor& v : e->valores) {
        if (v.chave == chave) {
            v.texto = texto;
            return Ok;
        }
    }
    e->valores.push_back({chave, texto});
    return Ok;
}

// Writes every byte; false on any failure (a full disk among them).
bool escreveTudo(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype resto = bytes.size();
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(resto));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        resto -= n;
    }
    return true;
}

// Size of the envelope `arquivo` ends with, 0 without one, or a code. The
// envelope starts at the last "<envelope_zorv>" of the tail: no value can
// hold one (its '<' is escaped). It need not start a line: a file whose last
// line has no break gets its envelope right after the last byte.
qint64 tamanhoEnvelope(QFile& arquivo) {
    const qint64 tamanho = arquivo.size();
    const qint64 cauda = qMin(tamanho, kTamanhoMaximo);
    if (!arquivo.seek(tamanho - cauda))
        return EnvelopeDanificado;
    const QByteArray fim = arquivo.read(cauda);
    if (fim.size() != cauda)
        return EnvelopeDanificado;
    if (!fim.endsWith(kFim))
        return 0;
    const qsizetype i = fim.lastIndexOf(kInicio, fim.size() - kFim.size());
    return i < 0 ? qint64(EnvelopeDanificado) : cauda - i;
}

} // namespace

int CodigoAtributo(const QString& chave) {
    const Atributo* a = atributo(chave);
    return a ? a->codigo : 0;
}

int Abrir(int modo, const QString& arquivo) {
    if (modo != ModoArquivo)
        return HandleInvalido;
    if (!QFileInfo(arquivo).isFile())
        return ArquivoInexistente;
    std::lock_guard trava(g_mutex);
    const int h = g_proximo++;
    g_handles[h] = Estado{arquivo, {}};
    return h;
}

int Fechar(int handle) {
    std::lock_guard trava(g_mutex);
    return g_handles.erase(handle) ? Ok : HandleInvalido;
}

int Limpar(int handle) {
    std::lock_guard trava(g_mutex);
    Estado* e = estado(handle);
    if (!e)
        return HandleInvalido;
    e->valores.clear();
    return Ok;
}

int SetValor(int handle, const QString& chave, const QString& valor) {
    return define(handle, chave, valor);
}

int SetValorB64(int handle, const QString& chave, QByteArrayView dados) {
    return define(handle, chave, QString::fromLatin1(dados.toByteArray().toBase64()));
}

namespace {

// The envelope's text of the handle's values and its file; Ok or a code.
int textoEnvelope(int handle, QString& nome, QByteArray& texto) {
    texto = kInicio;
    {
        std::lock_guard trava(g_mutex);
        const Estado* e = estado(handle);
        if (!e)
            return HandleInvalido;
        if (e->valores.empty())
            return EnvelopeInexistente;
        nome = e->arquivo;
        for (const Valor& v : e->valores) {
            const QByteArray chave = v.chave.toLatin1();
            texto += '<' + chave + (v.chave == u"hash_arquivo" ? " id" : "") + " valor=\"" + escapa(v.texto) +
                     "\"/>\r\n";
        }
    }
    texto += kFim;
    return texto.size() > kTamanhoMaximo ? int(BufferInsuficiente) : int(Ok);
}

// The handle's envelope text and its file opened in `modo`; the size of the
// envelope the file already ends with, or a negative code.
qint64 abreArquivoEnvelope(int handle, QIODevice::OpenMode modo, QFile& f, QByteArray& texto) {
    QString nome;
    if (const int codigo = textoEnvelope(handle, nome, texto); codigo != Ok)
        return codigo;
    f.setFileName(nome);
    if (!f.exists())
        return ArquivoInexistente;
    if (!f.open(modo))
        return ErroGravacao;
    return tamanhoEnvelope(f);
}

} // namespace

int SalvarEnvelope(int handle) {
    QFile f;
    QByteArray texto;
    const qint64 anterior = abreArquivoEnvelope(handle, QIODevice::ReadOnly, f, texto);
    if (anterior < 0)
        return int(anterior);
    const QString nome = f.fileName();
    // The data and the new envelope go to a new file that replaces the old one
    // in one rename: a full disk or a crash leaves the file as it was.
    const QByteArray destino = QFile::encodeName(QFileInfo(nome).absoluteFilePath());
    struct stat st {};
    if (::fstat(f.handle(), &st) != 0 || !f.seek(0))
        return ErroGravacao;
    const QByteArray temporario = destino + '.' + QByteArray::number(qint64(::getpid())) + ".envelope";
    // Recorded before it is written: a kill leaves it to the next start.
    const TTemporariosRegistrados::Guarda registro(QFile::decodeName(temporario));
    const int fd =
        ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777);
    if (fd < 0)
        return ErroGravacao;
    bool ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    for (qint64 resto = f.size() - anterior; ok && resto > 0;) {
        const QByteArray bloco = f.read(qMin<qint64>(resto, kBlocoCopia));
        ok = !bloco.isEmpty() && escreveTudo(fd, bloco);
        resto -= bloco.size();
    }
    ok = ok && escreveTudo(fd, texto) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    f.close();
    if (!ok || ::rename(temporario.constData(), destino.constData()) != 0) {
        ::unlink(temporario.constData());
        return ErroGravacao;
    }
    return Ok;
}

int AnexarEnvelope(int handle) {
    QFile f;
    QByteArray texto;
    const qint64 anterior = abreArquivoEnvelope(handle, QIODevice::ReadWrite, f, texto);
    if (anterior < 0)
        return int(anterior);
    if (anterior > 0) {
        f.close();
        return SalvarEnvelope(handle);
    }
    const int fd = f.handle();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ErroGravacao;
    if (::lseek(fd, st.st_size, SEEK_SET) != st.st_size || !escreveTudo(fd, texto) || ::fsync(fd) != 0) {
        // A full disk leaves no piece of an envelope behind.
        const bool cortado = ::ftruncate(fd, st.st_size) == 0;
        Q_UNUSED(cortado);
        return ErroGravacao;
    }
    return Ok;
}

qint64 GetTamanhoEnvelope(int handle) {
    QString nome;
    {
        std::lock_guard trava(g_mutex);
        const Estado* e = estado(handle);
        if (!e)
            return HandleInvalido;
        nome = e->arquivo;
    }
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return ArquivoInexistente;
    return tamanhoEnvelope(f);
}

} // namespace zorv::envelope
