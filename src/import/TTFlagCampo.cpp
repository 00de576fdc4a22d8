/*
 * Stores one text row per marked line, such as "12", a tab and "3|7|", and reads the rows back one
 * at a time. Writing and reading share one device, so `m_lendo` tells which side last placed its
 * position and `m_posLeitura` remembers where the next read resumes. Call Primeiro before reading,
 * then Posiciona for ascending lines.
 */
#include "import/TTFlagCampo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "platform/files/Folders.h"

namespace zorv {

// The default path is found when the first row is written: finding the
// temporary folder makes it, and most analyses write no row.
TTFlagCampo::TTFlagCampo(const QString& caminho) : m_caminho(caminho) {}

TTFlagCampo::~TTFlagCampo() {
    if (!m_dispositivo)
        return;
    // Closed before removal, since some platforms refuse to delete an open file.
    m_dispositivo->close();
    if (m_emArquivo)
        QFile::remove(m_caminho);
}

void TTFlagCampo::abre() {
    if (m_dispositivo)
        return;
    if (m_caminho.isEmpty())
        m_caminho = QDir(folders::tempFolder()).filePath(QStringLiteral("arqimporta"));
    auto arquivo = std::make_unique<QFile>(m_caminho);
    if (arquivo->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        m_dispositivo = std::move(arquivo);
        m_emArquivo = true;
    } else {
        // Losing the rows would import values that failed their checks.
        auto memoria = std::make_unique<QBuffer>();
        memoria->open(QIODevice::ReadWrite);
        m_dispositivo = std::move(memoria);
    }
}

void TTFlagCampo::AdicionaCampo(int posicao) {
    m_pendentes += QString::number(posicao);
    m_pendentes += u'|';
}

// The pending list is left as it is, so LimpaCampos must run before the next record or its row
// would repeat these positions.
void TTFlagCampo::GravaLinha(qint64 linha) {
    if (m_pendentes.isEmpty())
        return;
    abre();
    if (m_lendo) {
        // After a read the position lies among the stored rows; writing there would overwrite
        // them.
        m_dispositivo->seek(m_dispositivo->size());
        m_lendo = false;
    }
    // Positions and "|" are ASCII.
    const QByteArray registro = QByteArray::number(linha) + '\t' + m_pendentes.toLatin1() + '\n';
    m_dispositivo->write(registro);
}

void TTFlagCampo::Primeiro() {
    m_posLeitura = 0;
    m_lendo = false;
    Proximo();
}

void TTFlagCampo::Proximo() {
    m_temAtual = false;
    m_linhaAtual = 0;
    m_camposAtual.clear();
    if (!m_dispositivo)
        return;
    if (!m_lendo) {
        if (auto* arquivo = qobject_cast<QFile*>(m_dispositivo.get()))
            arquivo->flush();
        if (!m_dispositivo->seek(m_posLeitura))
            return;
        m_lendo = true;
    }
    const QByteArray registro = m_dispositivo->readLine();
    m_posLeitura = m_dispositivo->pos();
    const qsizetype tab = registro.indexOf('\t');
    // Past the last row readLine returns nothing, so no tab is found and Fim() stays true.
    if (tab < 0)
        return;
    bool ok = false;
    const qint64 linha = registro.left(tab).toLongLong(&ok);
    if (!ok)
        return;
    m_temAtual = true;
    m_linhaAtual = linha;
    m_camposAtual = QString::fromLatin1(registro.mid(tab + 1).trimmed());
}

void TTFlagCampo::Posiciona(qint64 linha) {
    while (m_temAtual && m_linhaAtual < linha)
        Proximo();
}

} // namespace zorv
