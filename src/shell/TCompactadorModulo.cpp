#include "shell/TCompactadorModulo.h"

#if __has_include("platform/compressao/TCompressao.h")
#include "platform/compressao/TCompressao.h"
#define ZORV_COM_COMPRESSAO 1
#endif

namespace zorv {

#ifdef ZORV_COM_COMPRESSAO

TCompactadorModulo::TCompactadorModulo() : m_compressao(std::make_unique<compressao::TCompressao>()) {}

TCompactadorModulo::~TCompactadorModulo() = default;

int TCompactadorModulo::Comprime(const QStringList& arquivos, const QString& destino,
                                 const Progresso& progresso) {
    // A fresh object each time, so nothing added for an earlier archive leaks into this one.
    m_compressao = std::make_unique<compressao::TCompressao>();
    for (const QString& arquivo : arquivos) {
        if (!m_compressao->AdicionaArquivo(arquivo)) {
            m_causa = m_compressao->Causa();
            return compressao::Falhou;
        }
    }
    const int resultado = m_compressao->Comprimir(destino, progresso);
    m_causa = m_compressao->Causa();
    return resultado;
}

void TCompactadorModulo::Cancela() {
    m_compressao->CancelarCompressao();
}

int TCompactadorModulo::Expande(const QString& arquivo, const QString& pasta, const Progresso& progresso) {
    const int resultado = m_compressao->Descomprimir(arquivo, pasta, progresso);
    m_causa = m_compressao->Causa();
    return resultado == compressao::Concluido ? 1 : 0;
}

QString TCompactadorModulo::Causa() const {
    return m_causa;
}

#else

// Until the archive module is linked in, every operation fails with its cause.
namespace compressao {
class TCompressao {};
} // namespace compressao
namespace {
const QString kSemModulo = QStringLiteral("O módulo de compressão não está disponível.");
}
TCompactadorModulo::TCompactadorModulo() = default;
TCompactadorModulo::~TCompactadorModulo() = default;
int TCompactadorModulo::Comprime(const QStringList&, const QString&, const Progresso&) {
    m_causa = kSemModulo;
    return 0;
}
void TCompactadorModulo::Cancela() {}
int TCompactadorModulo::Expande(const QString&, const QString&, const Progresso&) {
    m_causa = kSemModulo;
    return 0;
}
QString TCompactadorModulo::Causa() const {
    return m_causa;
}

#endif

ICompactador& CompactadorPadrao() {
    static TCompactadorModulo compactador;
    return compactador;
}

} // namespace zorv
