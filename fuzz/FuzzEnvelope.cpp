// libFuzzer target: any bytes as a declaration file, through the envelope
// reader (its size asked back) and a save over it. After a save the data part
// is kept byte for byte, the envelope reads back whole and every key line
// gives back its value by the readers' rule.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/envelope/Envelope.h"

namespace {

std::unique_ptr<QTemporaryDir> g_pasta;

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

// The value of the line holding `marca`, after the first quote less three characters.
QByteArray valor(const QByteArray& envelope, const QByteArray& marca) {
    for (QByteArray l : envelope.split('\n')) {
        if (!l.startsWith(marca))
            continue;
        l.chop(1);
        return l.mid(l.indexOf('"') + 1).chopped(3);
    }
    return "<faltou>";
}

void confere(bool condicao) {
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // In memory when it can: the input file is rewritten on every run, and a
    // disk made each rewrite (and each of the product's fsyncs) wait for it.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_pasta = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-envelope-XXXXXX"));
    if (!g_pasta || !g_pasta->isValid())
        g_pasta = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zorv;
    const QString arquivo = g_pasta->filePath(QStringLiteral("DECL.DEC"));
    const QByteArray entrada(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(entrada) != entrada.size())
            std::abort();
    }
    const int h = envelope::Abrir(envelope::ModoArquivo, arquivo);
    confere(h > 0);
    const qint64 antes = envelope::GetTamanhoEnvelope(h);
    confere(antes == 0 || antes == envelope::EnvelopeDanificado || (antes > 0 && antes <= entrada.size()));
    if (antes > 0) {
        const QByteArray cauda = entrada.right(antes);
        confere(cauda.startsWith("<envelope_zorv>\r\n") && cauda.endsWith("</envelope_zorv>\r\n"));
    }
    if (antes >= 0) {
        // A value taken from the input, kept only when the attribute accepts it.
        const QString nome = QString::fromLatin1(entrada.left(40)).trimmed();
        const bool comNome = envelope::SetValor(h, QStringLiteral("nome"), nome) == envelope::Ok;
        confere(envelope::SetValor(h, QStringLiteral("controle_qxa"), QStringLiteral("0123456789")) ==
                envelope::Ok);
        confere(envelope::SalvarEnvelope(h) == envelope::Ok);
        const QByteArray depois = le(arquivo);
        const qint64 novo = envelope::GetTamanhoEnvelope(h);
        const qsizetype dadosAntes = entrada.size() - qsizetype(antes);
        confere(novo > 0 && depois.size() == dadosAntes + novo);
        confere(depois.left(dadosAntes) == entrada.left(dadosAntes));
        const QByteArray env = depois.right(novo);
        confere(valor(env, "<controle_qxa ") == "0123456789");
        confere(!comNome || valor(env, "<nome ").size() >= nome.size());
        // A second save replaces the envelope instead of stacking one.
        confere(envelope::SalvarEnvelope(h) == envelope::Ok);
        confere(le(arquivo) == depois);
    }
    envelope::Fechar(h);
    return 0;
}
