/*
 * Reads and writes text files line by line, converting between code page 1252 and QString. When
 * reading, enche appends blocks to m_buffer, while LeLinha and Fim consume it through m_pos; m_fim
 * is set only once a read brings no bytes. Writing goes straight to the QFile. A failure recorded
 * by falha stays until the next open, so a caller may process many lines and still learn the
 * outcome from Fecha or Falhou.
 */
#include "model/TArquivoTexto.h"

#include <cerrno>
#include <cstring>

#include <QDebug>
#include <QFileInfo>

#include "platform/files/ArquivoRegular.h"
#include "platform/files/Folders.h"
#include "platform/text/Cp1252.h"

namespace zorv {

namespace {

constexpr qint64 kBloco = 64 * 1024;

} // namespace

TArquivoTexto::~TArquivoTexto() {
    // Fecha also answers false for an earlier failure, so a write error the caller ignored is
    // logged here, provided the file is still open.
    if (Aberto() && !Fecha() && m_escrita)
        qWarning() << "Falha ao gravar" << m_nome << m_textoErro;
}

bool TArquivoTexto::AbreLeitura(const QString& nome) {
    if (Aberto())
        Fecha();
    QString caminho = nome;
    // The name is tried as given first; only when nothing has it does the folder lookup search for
    // a match.
    if (!QFileInfo::exists(caminho)) {
        const QFileInfo info(nome);
        caminho = folders::resolve(info.path(), info.fileName());
    }
    m_file.setFileName(caminho);
    m_nome = caminho;
    m_buffer.clear();
    m_pos = 0;
    m_fim = false;
    m_falhou = false;
    m_textoErro.clear();
    m_escrita = false;
    m_varrido = 0;
    m_linhas = 0;
    m_tipo = regular::Tipo::Regular;
    // Without blocking: a named pipe under that name would hold the open
    // until someone writes to it. Only a regular file is read.
    if (!regular::AbreLeitura(m_file, caminho, m_tipo)) {
        falha(regular::Recusado(m_tipo)
                  ? QStringLiteral("%1 não é um arquivo comum").arg(QFileInfo(caminho).fileName())
                  : QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool TArquivoTexto::CriaEscrita(const QString& nome) {
    // The previous file is closed before the state is reset, because Fecha may record a failure
    // that belongs to that file.
    if (Aberto())
        Fecha();
    m_file.setFileName(nome);
    m_nome = nome;
    m_buffer.clear();
    m_pos = 0;
    m_fim = false;
    m_falhou = false;
    m_textoErro.clear();
    m_escrita = true;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        falha(m_file.errorString());
        return false;
    }
    return true;
}

bool TArquivoTexto::Fecha() {
    // On a closed file the answer is the outcome already recorded, so a second call repeats the
    // first.
    if (!Aberto())
        return !m_falhou;
    // QFile buffers its output, so a write error may surface only at this flush; close() returns
    // no result.
    if (m_escrita && !m_file.flush())
        falha(m_file.errorString());
    m_file.close();
    m_buffer.clear();
    m_pos = 0;
    return !m_falhou;
}

void TArquivoTexto::falha(const QString& texto) {
    m_falhou = true;
    m_textoErro = texto;
}

// Drops the consumed bytes and appends one block. Returns false only on a read error; the end of
// the file is a success that sets m_fim. m_varrido must not be below m_pos here, since both shift
// by the same amount: with m_pos 10 and m_varrido 16 they become 0 and 6.
bool TArquivoTexto::enche() {
    if (m_pos > 0) {
        // Moved to the front in place: removing from the front would keep
        // the room there and allocate anew on the next read.
        const qsizetype resto = m_buffer.size() - m_pos;
        std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(resto));
        m_buffer.truncate(resto);
        m_varrido -= m_pos;
        m_pos = 0;
    }
    // A small file gets a buffer of its size, not a whole block.
    const qint64 bloco = qBound<qint64>(1, m_file.size() - m_file.pos(), kBloco);
    // bloco is at least 1 even when the size says nothing is left, so the end is decided by a read
    // that returns 0.
    const qsizetype antes = m_buffer.size();
    m_buffer.resize(antes + bloco);
    const qint64 lidos = m_file.read(m_buffer.data() + antes, bloco);
    if (lidos < 0) {
        // Without this the unfilled room would later be taken for file content.
        m_buffer.resize(antes);
        falha(m_file.errorString());
        return false;
    }
    m_buffer.resize(antes + lidos);
    if (lidos == 0)
        m_fim = true;
    return true;
}

bool TArquivoTexto::LeLinha(QString& linha) {
    linha.clear();
    if (!Aberto() || m_escrita) {
        falha(QStringLiteral("arquivo não aberto para leitura"));
        return false;
    }
    // What was searched stays searched: one long line costs its length once.
    m_varrido = qMax(m_varrido, m_pos);
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', m_varrido);
        m_varrido = lf >= 0 ? lf : m_buffer.size();
        // A CR before the LF is not the line's.
        const qsizetype comprimento = lf >= 0 ? lf - m_pos - (lf > m_pos && m_buffer.at(lf - 1) == '\r')
                                              : m_buffer.size() - m_pos - (m_fim ? 0 : 1);
        // While more may follow, the last byte is not counted, as it could be the CR of the break.
        // The test comes before the next read, so the unread part never grows beyond the limit by
        // more than about one block.
        if (comprimento > kTamanhoMaximoLinha) {
            falha(QStringLiteral("a linha %1 tem mais de %2 caracteres; o arquivo não está no formato "
                                 "esperado")
                      .arg(m_linhas + 1)
                      .arg(kTamanhoMaximoLinha));
            return false;
        }
        // At the end of the file the remaining bytes form the last line even without a break; with
        // none left the line is empty and the call still succeeds.
        if (lf >= 0 || m_fim) {
            const qsizetype fimLinha = lf >= 0 ? lf : m_buffer.size();
            // For "abc\r\n" from position 0, lf is 4 and n drops from 4 to 3; the next line starts
            // at 5.
            qsizetype n = fimLinha - m_pos;
            if (n > 0 && m_buffer.at(m_pos + n - 1) == '\r')
                --n;
            linha = cp1252::decode(QByteArrayView(m_buffer).sliced(m_pos, n));
            m_pos = lf >= 0 ? lf + 1 : m_buffer.size();
            m_varrido = m_pos;
            ++m_linhas;
            return true;
        }
        if (!enche())
            return false;
    }
}

bool TArquivoTexto::GravaLinha(const QString& linha) {
    if (!Aberto() || !m_escrita) {
        falha(QStringLiteral("arquivo não aberto para gravação"));
        return false;
    }
    bool ok = true;
    QByteArray bytes = cp1252::encode(linha, &ok);
    if (!ok) {
        falha(QStringLiteral("caractere fora do código 1252"));
        return false;
    }
    bytes.append("\r\n", 2);
    // A partial write counts as a failure too.
    if (m_file.write(bytes) != bytes.size()) {
        falha(m_file.errorString());
        return false;
    }
    return true;
}

// May read ahead to find out. erro is only ever set, so the caller must start it as false; a file
// not open for reading counts as an error as well.
bool TArquivoTexto::Fim(bool& erro) {
    if (!Aberto() || m_escrita) {
        erro = true;
        return true;
    }
    while (m_pos >= m_buffer.size()) {
        if (m_fim)
            return true;
        if (!enche()) {
            erro = true;
            return true;
        }
    }
    return false;
}

} // namespace zorv
