/*
 * Adapts the compression object to the ICompactador interface used by the backup and restore code.
 * Comprime starts from a new object, while Expande and Cancela act on whichever object is current.
 * After each run the object's cause is copied into m_causa, so Causa() does not depend on the
 * object that produced it.
 */
#include "shell/TCompactadorModulo.h"

#include "platform/compressao/TCompressao.h"

namespace zorv {

TCompactadorModulo::TCompactadorModulo() : m_compressao(std::make_unique<compressao::TCompressao>()) {}

// Defaulted here because unique_ptr needs the complete TCompressao to delete it.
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
    // A cancelled expansion and a failed one both come back as 0.
    return resultado == compressao::Concluido ? 1 : 0;
}

QString TCompactadorModulo::Causa() const {
    return m_causa;
}

ICompactador& CompactadorPadrao() {
    static TCompactadorModulo compactador;
    return compactador;
}

} // namespace zorv
