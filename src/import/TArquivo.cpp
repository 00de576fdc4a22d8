/*
 * Reads a text file line by line through one block buffer of at most 64 KiB, keeping only the
 * start of an overlong line but counting its full length. An opening call resets the reading
 * state; enche then replaces the block whenever m_pos has reached its end. Callers are expected to
 * ask Fim before each line, since reading at the end yields one more empty line and counts it.
 * LeLinhaVista serves lines that lie whole in the block without copying, and leaves the others to
 * LeLinha. A read error ends the file for both until it is opened again.
 */
#include "import/TArquivo.h"

#include <cstring>

#include <QFileInfo>

#include "import/IEstadoLeitura.h"
#include "leiaute/TTipoRegistro.h"
#include "platform/files/ArquivoRegular.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// Upper limit of one read. A line may span several blocks, so nothing may assume that it ends in
// the block it starts in.
constexpr qsizetype kBloco = 64 * 1024;

} // namespace

TArquivo::TArquivo(IEstadoLeitura* estado) : m_estado(estado) {
    AdicionaValidador(QStringLiteral("ER_RegistroZORV"));
}

// The table is built on the first call and shared by all instances, with the rules of TRegras as
// its parent.
const TTabelaMetodos& TArquivo::Metodos() const {
    static const TTabelaMetodos tabela(&TRegras::MetodosTRegras(), {ZORV_REGRA(TArquivo, ER_RegistroZORV)});
    return tabela;
}

// Rests on TipoLinha, which a derived reader overrides; the base answers -1, for unknown.
bool TArquivo::ER_RegistroZORV() const {
    return TipoLinha() == indice(TTipoRegistro::RZORV);
}

qint64 TArquivo::TamanhoArquivo(const QString& nome) {
    const QFileInfo info(nome);
    return info.exists() ? info.size() : -1;
}

// Ends in one of three ways: the file opens, its kind is refused, or the user declines another
// attempt.
bool TArquivo::AbreComRetentativa(const QString& nome) {
    Fecha();
    for (;;) {
        // The reader keeps its own block: a second buffer in the device would
        // only copy every byte once more.
        regular::Tipo tipo = regular::Tipo::Regular;
        if (regular::AbreLeitura(m_arquivo, nome, tipo, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            // Fecha leaves m_linhasLidas and m_erro as they were, so a fresh start has to reset
            // them here.
            m_buffer.clear();
            m_pos = 0;
            m_linhasLidas = 0;
            m_fimFisico = false;
            m_erro = false;
            return true;
        }
        // Trying again would not turn it into a file.
        if (regular::Recusado(tipo)) {
            uiHooks().showMessage(regular::Recusa(nome, tipo), QStringLiteral("Erro"), UiHooks::IconError);
            return false;
        }
        if (!PerguntaTentarNovamente(nome))
            return false;
    }
}

bool TArquivo::PerguntaTentarNovamente(const QString& nome) {
    return uiHooks().showMessage(QStringLiteral("Não foi possível abrir o arquivo ") + nome +
                                     QStringLiteral(". Tentar Novamente?"),
                                 QStringLiteral("Erro"),
                                 UiHooks::IconError | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

// The kind is checked before the first attempt, so that a missing file gets a plain message and
// not the offer to try again.
bool TArquivo::Abre(const QString& nome) {
    Fecha();
    // A missing file is a failure, not an empty success, and the user is told.
    const regular::Tipo tipo = regular::TipoDe(nome);
    if (tipo == regular::Tipo::Inexistente) {
        uiHooks().showMessage(QStringLiteral("Não foi possível abrir o arquivo ") + nome +
                                  QStringLiteral(". O arquivo não existe."),
                              QStringLiteral("Erro"), UiHooks::IconError);
        return false;
    }
    if (regular::Recusado(tipo)) {
        uiHooks().showMessage(regular::Recusa(nome, tipo), QStringLiteral("Erro"), UiHooks::IconError);
        return false;
    }
    const bool aberto = AbreComRetentativa(nome);
    if (m_estado)
        m_estado->IniciaGauge(QFileInfo(nome).size());
    return aberto;
}

void TArquivo::Fecha() {
    if (m_arquivo.isOpen())
        m_arquivo.close();
    m_buffer.clear();
    m_pos = 0;
    m_fimFisico = false;
}

// Replaces the block, so the caller must have used up the old one. False means a read error only;
// the end of the file is true with an empty buffer. A file of 100,000 bytes comes as 65,536, then
// 34,464, and the third call finds nothing left.
bool TArquivo::enche() {
    // A small file gets a buffer of its own size; a file read to its end
    // needs no block at all to find that out.
    const qint64 resto = m_arquivo.size() - m_arquivo.pos();
    // A sequential device has no meaningful size, so its end can only be found by reading.
    if (resto <= 0 && !m_arquivo.isSequential()) {
        m_buffer.truncate(0);
        m_pos = 0;
        m_fimFisico = true;
        return true;
    }
    const qsizetype bloco = resto > 0 ? qsizetype(qMin<qint64>(resto, kBloco)) : kBloco;
    m_buffer.resize(bloco);
    const qint64 lidos = m_arquivo.read(m_buffer.data(), bloco);
    m_pos = 0;
    if (lidos < 0) {
        m_buffer.clear();
        return false;
    }
    // A read may return less than asked; shrinking the buffer keeps its size equal to the valid
    // bytes, which the tests against m_pos rely on.
    m_buffer.resize(lidos);
    if (lidos == 0)
        m_fimFisico = true;
    return true;
}

// Leaves the reader as if at its end, so loops on Fim stop. The flag is set even when messages are
// off, and it limits the message to one per opening.
void TArquivo::falhaLeitura() {
    m_fimFisico = true;
    m_buffer.clear();
    m_pos = 0;
    if (m_erro)
        return;
    m_erro = true;
    if (m_avisaErro)
        uiHooks().showMessage(QStringLiteral("Erro de acesso ao arquivo."), QStringLiteral("Erro"),
                              UiHooks::IconError);
}

// May read the next block to find the answer. This is why a file ending in a line end gives no
// extra empty line: after the last one, the fill comes back empty.
bool TArquivo::Fim() {
    if (!m_arquivo.isOpen() || m_erro)
        return true;
    if (m_pos < m_buffer.size())
        return false;
    if (m_fimFisico)
        return true;
    if (!enche()) {
        falhaLeitura();
        return true;
    }
    return m_pos >= m_buffer.size();
}

bool TArquivo::LeLinhaVista(QByteArrayView& bytes, qint64& tamanho, QByteArray& reserva) {
    const qsizetype resto = m_buffer.size() - m_pos;
    const char* inicio = m_buffer.constData() + m_pos;
    const auto* lf = resto > 0 && m_arquivo.isOpen() && !m_erro
                         ? static_cast<const char*>(std::memchr(inicio, '\n', std::size_t(resto)))
                         : nullptr;
    // Nothing has been consumed yet, so LeLinha starts at the same position and gathers the whole
    // line. The view then points into `reserva`, which must outlive it and stay unchanged.
    if (!lf) {
        // The line runs past the block, or the block is spent.
        const bool lida = LeLinha(reserva, tamanho);
        bytes = reserva;
        return lida;
    }
    // For "AB" with CR LF, n is 3 and m_pos moves 4 bytes; dropping the CR leaves a length of 2.
    qsizetype n = qsizetype(lf - inicio);
    m_pos += n + 1;
    tamanho = n;
    if (n > 0 && inicio[n - 1] == '\r') {
        --tamanho;
        --n;
    }
    bytes = QByteArrayView(inicio, qMin(n, kTamanhoMaximoLinha));
    ++m_linhasLidas;
    return true;
}

bool TArquivo::LeLinha(QByteArray& bytes, qint64& tamanho) {
    // Emptied, not freed: the reader passes the same buffer for every line.
    bytes.truncate(0);
    tamanho = 0;
    if (!m_arquivo.isOpen() || m_erro)
        return false;
    // One byte beyond the limit is kept so that a CR ending a line of exactly
    // the limit can still be told from the text.
    constexpr qsizetype guarda = kTamanhoMaximoLinha + 1;
    // Last byte of the line so far, kept across blocks: a CR may close one block and its LF open
    // the next.
    char ultimo = 0;
    for (;;) {
        if (m_pos >= m_buffer.size()) {
            if (m_fimFisico)
                break;
            if (!enche()) {
                falhaLeitura();
                return false;
            }
            // End of the file: what was gathered is returned as the last line, though no line end
            // followed it.
            if (m_buffer.isEmpty())
                break;
        }
        const char* inicio = m_buffer.constData() + m_pos;
        const qsizetype resto = m_buffer.size() - m_pos;
        const auto* lf = static_cast<const char*>(std::memchr(inicio, '\n', std::size_t(resto)));
        const qsizetype n = lf ? qsizetype(lf - inicio) : resto;
        if (n > 0) {
            // Once `bytes` is full this is 0 and the rest is only counted: a line of 200,000 bytes
            // keeps 65,537 for now, while `tamanho` reaches 200,000.
            const qsizetype cabe = qBound<qsizetype>(0, guarda - bytes.size(), n);
            bytes.append(inicio, cabe);
            tamanho += n;
            ultimo = inicio[n - 1];
        }
        m_pos += n + (lf ? 1 : 0);
        if (lf)
            break;
    }
    if (ultimo == '\r') {
        --tamanho;
        // The CR is in `bytes` only if the line fitted. With 65,536 bytes of text and a CR, 65,537
        // are held against a length of 65,536, and one is cut; in a longer line the CR was not
        // kept, so text must not be cut for it.
        if (bytes.size() > tamanho)
            bytes.chop(1);
    }
    // Drops the spare byte when it turned out to be text and not a CR.
    if (bytes.size() > kTamanhoMaximoLinha)
        bytes.truncate(kTamanhoMaximoLinha);
    ++m_linhasLidas;
    return true;
}

} // namespace zorv
