/*
 * Looks over a Firebird database file with plain file reads, without the engine, and tells whether
 * it is missing, unreadable, suspicious, cut short or read-only. Examina checks the header first,
 * since the page size and limits found there drive the rest, then walks the pages in blocks. Each
 * page goes to confereSituacaoPagina, which hands data records to one TRegistrosExame kept for the
 * whole walk, so that lengths can be compared across pages at the end. The first problem found
 * ends the examination. Falha later uses the remembered cut to refine a failure reported by the
 * engine.
 */
#include "persistence/TExameArquivoBanco.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>

#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Resumo64.h"

namespace zorv {

namespace {

// The engine's on-disk structure 12 (Firebird 3), as far as this look needs it.
constexpr int kTipoHeader = 1;
constexpr int kTipoInventario = 2;
constexpr int kTipoPonteiros = 4;
constexpr int kTipoDados = 5;
constexpr int kTipoRaizIndices = 6;
constexpr int kTipoIndice = 7;
constexpr int kMaiorTipo = 10;
constexpr quint16 kOdsFirebird = 0x8000;
constexpr quint16 kOdsMaior = 12;
constexpr quint16 kSomenteLeitura = 0x0020;
constexpr quint16 kFechado = 0x1080;     // any shutdown mode
constexpr quint16 kCopiaFisica = 0x0C00; // a physical backup stalled or merging
constexpr int kInicioBitsInventario = 28;
constexpr int kCabecalhoDados = 24;
constexpr int kCabecalhoPonteiros = 32;
constexpr int kCabecalhoRaiz = 20;
constexpr int kEntradaRaiz = 12;
constexpr quint8 kIndiceEmCriacao = 0x04;
constexpr int kMaiorNivelIndice = 16;
// Bytes per read: with pages of 8192 bytes, one block holds 128 pages.
constexpr qint64 kBloco = 1 << 20;
// A page keeps its own number; the header's says how far transactions went.
constexpr int kNumeroPagina = 12;
constexpr int kProximaTransacao = 36;
// A record's header: transaction, back version page, flags, format, then the data.
constexpr int kCabecalhoRegistro = 13;
constexpr int kCabecalhoFragmento = 22;
constexpr quint16 kApagado = 0x0001;
constexpr quint16 kVersaoAntiga = 0x0002;
constexpr quint16 kFragmento = 0x0004;
constexpr quint16 kIncompleto = 0x0008;
constexpr quint16 kBlob = 0x0010;
constexpr quint16 kDiferencas = 0x0020;
constexpr quint16 kTransacaoLonga = 0x0400;
// Covers bits 0 to 10, including some that have no constant here, so a record with one of those
// set still passes the flag test.
constexpr quint16 kFlagsConhecidas = 0x07FF;

// Low byte first: the bytes 34 12 in hexadecimal give 0x1234. The casts to quint8 keep a negative
// char from spreading its sign into the high bits. The caller must make sure that both bytes lie
// inside the buffer.
quint16 u16(const char* p, int pos) {
    return quint16(quint8(p[pos]) | (quint8(p[pos + 1]) << 8));
}

quint32 u32(const char* p, int pos) {
    return quint32(u16(p, pos)) | (quint32(u16(p, pos + 2)) << 16);
}

// What the records of the data pages say together. The engine reads a
// record's header and unpacks its data trusting both, and stops the whole
// database at the first that does not fit: every current record of one
// table and format unpacks to the same length, which a damaged one does not.
class TRegistrosExame {
public:
    TRegistrosExame(qint64 paginas, quint32 proximaTransacao)
        : m_paginas(paginas), m_proximaTransacao(proximaTransacao) {}

    // What is wrong with the record at `r` (`comprimento` bytes) of a data
    // page of table `relacao`; empty when nothing is.
    QString Confere(const char* r, int comprimento, quint16 relacao, qint64 pagina) {
        // Has to come first: the fixed offsets read below, up to byte 12, lie inside the record
        // only from this length on.
        if (comprimento < kCabecalhoRegistro)
            return QStringLiteral("registro menor que o seu cabeçalho");
        const quint16 flags = u16(r, 10);
        if (flags & ~kFlagsConhecidas)
            return QStringLiteral("registro com indicadores desconhecidos");
        // Blobs leave before the tests below, which read the bytes as the header of a table
        // record.
        if (flags & kBlob)
            return {};
        // With a long transaction number these four bytes are not the whole number, so the
        // comparison is left out. A number equal to the header's next transaction is accepted.
        if (!(flags & kTransacaoLonga) && u32(r, 0) > m_proximaTransacao)
            return QStringLiteral("registro de uma transação que não existiu");
        // Zero passes this test, so a record without a back version is accepted.
        if (qint64(u32(r, 4)) >= m_paginas)
            return QStringLiteral("registro aponta para fora do arquivo");
        // The data goes on in another page, so its length cannot be told from here. Only the link
        // is checked, and unlike the back version it may not be zero.
        if (flags & kIncompleto) {
            if (comprimento < kCabecalhoFragmento || u32(r, 16) == 0 || qint64(u32(r, 16)) >= m_paginas)
                return QStringLiteral("fragmento de registro aponta para fora do arquivo");
            return {};
        }
        // These records do not hold a complete current row, and their lengths would upset the
        // comparison made in Divergencia.
        if (flags & (kApagado | kVersaoAntiga | kFragmento | kDiferencas))
            return {};
        // The data is packed in runs: a positive count of bytes that follow,
        // or a negative count of one byte repeated.
        const int inicio = kCabecalhoRegistro + ((flags & kTransacaoLonga) ? 1 : 0);
        // Control 3 adds 3 and skips the three bytes after it; control -5 adds 5 and skips the
        // single repeated byte. Control 0 adds nothing and moves one byte, so the loop still
        // advances.
        qint64 desempacotado = 0;
        int i = inicio;
        while (i < comprimento) {
            const int controle = qint8(r[i++]);
            if (controle < 0) {
                desempacotado -= controle;
                ++i;
            } else {
                desempacotado += controle;
                i += controle;
            }
        }
        // The runs must end exactly at the end of the record. A last run that promises more bytes
        // than remain carries i past it; those bytes are skipped by arithmetic and never read.
        if (i != comprimento)
            return QStringLiteral("dados de registro que não se desempacotam");
        // Table and format share one key, with the format in the low eight bits: table 130 and
        // format 2 give 33282, and Divergencia gets 130 back by shifting.
        Tamanhos& t = m_tamanhos[(quint32(relacao) << 8) | quint8(r[12])];
        auto& visto = t[desempacotado];
        // Keeps the first page where this length appeared, which is the one Divergencia names.
        if (visto.vezes++ == 0)
            visto.pagina = pagina;
        return {};
    }

    // Records of one table and format that unpack to another length than
    // the others: the page of the fewer; empty when none.
    QString Divergencia() const {
        // One length per key is the normal case. With 200 records of 64 bytes and one of 61, the
        // page of the 61 is named, on the view that the rarer length is the damaged one. Only one
        // table is reported even if several differ, and hash order decides which.
        for (auto it = m_tamanhos.cbegin(); it != m_tamanhos.cend(); ++it) {
            if (it->size() < 2)
                continue;
            const Visto* menor = nullptr;
            for (const Visto& v : *it)
                if (!menor || v.vezes < menor->vezes)
                    menor = &v;
            return QStringLiteral("registros da tabela %1 com tamanhos diferentes (página %2)")
                .arg(it.key() >> 8)
                .arg(menor->pagina);
        }
        return {};
    }

private:
    struct Visto {
        qint64 vezes = 0;
        qint64 pagina = 0;
    };
    using Tamanhos = QHash<qint64, Visto>;
    qint64 m_paginas;
    quint32 m_proximaTransacao;
    QHash<quint32, Tamanhos> m_tamanhos;
};

// What is wrong with one page, in Portuguese; empty when nothing is.
QString confereSituacaoPagina(const char* p, int tamanho, qint64 paginas, qint64 numero,
                              TRegistrosExame& registros) {
    const int tipo = quint8(p[0]);
    if (tipo > kMaiorTipo)
        return QStringLiteral("tipo de página desconhecido (%1)").arg(tipo);
    // Page numbers start at 0, so a number equal to the page count is already outside the file.
    auto fora = [paginas](quint32 pagina) { return qint64(pagina) >= paginas; };
    switch (tipo) {
    case kTipoDados: {
        const int quantos = u16(p, 22);
        // The records' offsets and lengths sit in slots of four bytes after the page header: 10
        // records end the slots at 24 + 40 = 64. The test that follows keeps the slot reads inside
        // the page.
        const int inicio = kCabecalhoDados + 4 * quantos;
        if (inicio > tamanho)
            return QStringLiteral("página de dados com %1 registros").arg(quantos);
        for (int i = 0; i < quantos; ++i) {
            const int deslocamento = u16(p, kCabecalhoDados + 4 * i);
            const int comprimento = u16(p, kCabecalhoDados + 4 * i + 2);
            // A slot of length zero holds no record, and its offset means nothing.
            if (comprimento == 0)
                continue;
            // Must precede Confere, which reads the bytes directly: the record may neither overlap
            // the slots nor run past the end of the page.
            if (deslocamento < inicio || deslocamento + comprimento > tamanho)
                return QStringLiteral("registro fora da sua página de dados");
            const QString problema = registros.Confere(p + deslocamento, comprimento, u16(p, 20), numero);
            if (!problema.isEmpty())
                return problema;
        }
        return {};
    }
    case kTipoIndice: {
        // Only fields of the page header are compared with the limits; the keys inside the page
        // are not walked.
        const int comprimento = u16(p, 30);
        if (fora(u32(p, 16)) || fora(u32(p, 20)) || comprimento > tamanho ||
            quint8(p[33]) > kMaiorNivelIndice || u16(p, 36) > comprimento)
            return QStringLiteral("página de índice inconsistente");
        return {};
    }
    case kTipoPonteiros: {
        // The count is tested against the page size before the loop, which would otherwise read
        // beyond the page.
        const int quantos = u16(p, 24);
        if (kCabecalhoPonteiros + 4 * quantos > tamanho || fora(u32(p, 20)))
            return QStringLiteral("página de ponteiros inconsistente");
        for (int i = 0; i < quantos; ++i)
            if (fora(u32(p, kCabecalhoPonteiros + 4 * i)))
                return QStringLiteral("página de ponteiros aponta para fora do arquivo");
        return {};
    }
    case kTipoRaizIndices: {
        const int quantos = u16(p, 18);
        if (kCabecalhoRaiz + kEntradaRaiz * quantos > tamanho)
            return QStringLiteral("página de raízes de índices inconsistente");
        for (int i = 0; i < quantos; ++i) {
            const char* e = p + kCabecalhoRaiz + kEntradaRaiz * i;
            // The page number of an entry is not judged while the entry is marked as being
            // created.
            if (!(quint8(e[11]) & kIndiceEmCriacao) && fora(u32(e, 0)))
                return QStringLiteral("raiz de índice fora do arquivo");
        }
        return {};
    }
    // Types without a case of their own pass on their type number alone.
    default:
        return {};
    }
}

} // namespace

TExameArquivoBanco TExameArquivoBanco::Examina(const QString& caminho) {
    TExameArquivoBanco exame;
    auto suspeito = [&exame](const QString& motivo) {
        exame.m_situacao = Situacao::Suspeito;
        exame.m_motivo = motivo;
        return exame;
    };
    // The flag is set before suspeito runs, because that returns a copy of exame and a later
    // change would not reach the caller. Falha depends on this flag.
    auto cortado = [&suspeito, &exame](const QString& motivo) {
        exame.m_cortado = true;
        return suspeito(motivo);
    };
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        exame.m_erroSistema = errno;
        // Only ENOENT means that the file is absent; any other failure to open, such as denied
        // permission, makes it unreadable.
        exame.m_situacao = errno == ENOENT ? Situacao::Ausente : Situacao::Ilegivel;
        exame.m_motivo = duraveis::causaDoErro(exame.m_erroSistema);
        return exame;
    }
    // Closes the descriptor on every return below, early ones included.
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    // Repeats pread, which may deliver less than asked or be interrupted by a signal. Gives -1 on
    // an error, with the cause kept in exame, and a count below tamanho when the file ends first.
    // The buffer must already have room for tamanho bytes.
    auto le = [&](std::vector<char>& destino, qint64 posicao, qint64 tamanho) -> qint64 {
        qint64 lidos = 0;
        while (lidos < tamanho) {
            const ssize_t n =
                ::pread(fd, destino.data() + lidos, size_t(tamanho - lidos), off_t(posicao + lidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                exame.m_erroSistema = errno;
                return -1;
            }
            if (n == 0)
                break;
            lidos += n;
        }
        return lidos;
    };
    auto ilegivel = [&exame] {
        exame.m_situacao = Situacao::Ilegivel;
        exame.m_motivo = duraveis::causaDoErro(exame.m_erroSistema);
        return exame;
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        exame.m_erroSistema = errno;
        return ilegivel();
    }
    const qint64 tamanhoArquivo = info.st_size;
    exame.m_tamanho = tamanhoArquivo;
    // The page size is not known yet, so a fixed amount is read that covers each header field used
    // here. A shorter file, an empty one included, is reported as cut.
    std::vector<char> cabecalho(1024);
    const qint64 lidoCabecalho = le(cabecalho, 0, qint64(cabecalho.size()));
    if (lidoCabecalho < 0)
        return ilegivel();
    if (lidoCabecalho < qint64(cabecalho.size()))
        return cortado(QStringLiteral("o arquivo tem só %1 bytes").arg(tamanhoArquivo));
    const char* h = cabecalho.data();
    const int tamanhoPagina = u16(h, 16);
    const quint16 ods = u16(h, 18);
    if (quint8(h[0]) != kTipoHeader || (ods & kOdsFirebird) == 0)
        return suspeito(QStringLiteral("o início do arquivo não é o de um banco de dados"));
    // A power of two shares no bit with its predecessor: 8192 & 8191 is 0, while 12288 & 12287 is
    // 8192 and is refused. This also rejects zero before the size is used as a divisor below.
    if (tamanhoPagina < 4096 || tamanhoPagina > 32768 || (tamanhoPagina & (tamanhoPagina - 1)) != 0)
        return suspeito(QStringLiteral("tamanho de página inválido (%1)").arg(tamanhoPagina));
    if ((ods & ~kOdsFirebird) != kOdsMaior)
        return suspeito(QStringLiteral("estrutura de arquivo de outra versão (%1)").arg(ods & ~kOdsFirebird));
    if (tamanhoArquivo % tamanhoPagina != 0)
        return cortado(QStringLiteral("o tamanho do arquivo (%1 bytes) não é um múltiplo do tamanho da "
                                      "página (%2)")
                           .arg(tamanhoArquivo)
                           .arg(tamanhoPagina));
    exame.m_paginas = tamanhoArquivo / tamanhoPagina;
    const quint16 flags = u16(h, 42);
    if (flags & kFechado)
        return suspeito(QStringLiteral("o banco de dados está fechado para manutenção"));
    if (flags & kCopiaFisica)
        return suspeito(QStringLiteral("o banco de dados ficou preso numa cópia de segurança física"));

    const auto corte = [&exame](qint64 usadas) {
        return QStringLiteral("o arquivo tem %1 páginas, mas o banco de dados usa %2: o arquivo foi cortado")
            .arg(exame.m_paginas)
            .arg(usadas);
    };
    // Every page, a block at a time; the inventory pages say how many pages
    // the database uses, which a cut file no longer holds.
    const qint64 paginasPorInventario = qint64(tamanhoPagina - kInicioBitsInventario) * 8;
    // The highest page count that any inventory page seen so far implies. With pages of 8192
    // bytes, one inventory page covers (8192 - 28) * 8 = 65312 pages.
    qint64 paginasUsadas = 0;
    const qint64 paginasPorBloco = std::max<qint64>(1, kBloco / tamanhoPagina);
    TRegistrosExame registros(exame.m_paginas, u32(h, kProximaTransacao));
    TResumo64 resumo;
    std::vector<char> bloco(size_t(paginasPorBloco * tamanhoPagina));
    for (qint64 primeira = 0; primeira < exame.m_paginas; primeira += paginasPorBloco) {
        const qint64 quantas = std::min(paginasPorBloco, exame.m_paginas - primeira);
        const qint64 lidos = le(bloco, primeira * tamanhoPagina, quantas * tamanhoPagina);
        if (lidos < 0)
            return ilegivel();
        // The page count came from fstat, so a short read means that the file has shrunk since.
        if (lidos < quantas * tamanhoPagina)
            return cortado(QStringLiteral("o arquivo terminou antes do esperado"));
        // Fed in file order with every byte read; the result is stored only if the whole walk
        // succeeds.
        resumo.Adiciona(bloco.data(), lidos);
        for (qint64 i = 0; i < quantas; ++i) {
            const qint64 numero = primeira + i;
            const char* p = bloco.data() + i * tamanhoPagina;
            // Page 0 passed this test with the header; the same type anywhere else is a misplaced
            // page.
            if (numero > 0 && quint8(p[0]) == kTipoHeader)
                return suspeito(QStringLiteral("página %1 com o tipo do cabeçalho").arg(numero));
            if (quint8(p[0]) == kTipoInventario) {
                // The first inventory is page 1, and each later one is the last page of the
                // stretch before its own. With 65312 pages per inventory, page 65311 gives
                // sequence 1, and 100 used pages there mean 65412 in total.
                const qint64 sequencia = numero == 1 ? 0 : (numero + 1) / paginasPorInventario;
                const qint64 usadas = u32(p, 24);
                if (usadas > paginasPorInventario)
                    return suspeito(
                        QStringLiteral("inventário de páginas inconsistente (página %1)").arg(numero));
                paginasUsadas = std::max(paginasUsadas, sequencia * paginasPorInventario + usadas);
            }
            // A page written anywhere but at its own place.
            if (numero > 0 && quint8(p[0]) != 0 && qint64(u32(p, kNumeroPagina)) != numero)
                return suspeito(QStringLiteral("página %1 com o número de outra (%2)")
                                    .arg(numero)
                                    .arg(u32(p, kNumeroPagina)));
            const QString problema =
                confereSituacaoPagina(p, tamanhoPagina, exame.m_paginas, numero, registros);
            // A page that points past the end of a file its inventory says
            // is longer was cut off from what it points to.
            if (!problema.isEmpty() && paginasUsadas > exame.m_paginas)
                return cortado(corte(paginasUsadas));
            if (!problema.isEmpty())
                return suspeito(QStringLiteral("%1 (página %2)").arg(problema).arg(numero));
        }
    }
    // Needs the records of all pages, so it can only run after the loop. A divergence is reported
    // ahead of a cut.
    if (const QString divergencia = registros.Divergencia(); !divergencia.isEmpty())
        return suspeito(divergencia);
    // Catches a cut at a page boundary where no remaining page pointed past the end.
    if (paginasUsadas > exame.m_paginas)
        return cortado(corte(paginasUsadas));
    exame.m_resumo = resumo.Valor();
    // Read-only is a state and not damage, so it is set last, with the checksum already stored. A
    // file with nothing to report keeps the situation that exame was constructed with.
    if (flags & kSomenteLeitura) {
        exame.m_situacao = Situacao::SomenteLeitura;
        exame.m_motivo = QStringLiteral("o banco de dados está no modo somente leitura");
    }
    return exame;
}

TFalhaBanco TExameArquivoBanco::Falha(TFalhaBanco doMotor) const {
    // Only these three failures can be explained by a cut file. Any other passes through
    // unchanged, and so does every failure when the examination found no cut.
    const bool dano = doMotor == TFalhaBanco::Danificado || doMotor == TFalhaBanco::NaoEBanco ||
                      doMotor == TFalhaBanco::Outra;
    return m_cortado && dano ? TFalhaBanco::Cortado : doMotor;
}

} // namespace zorv
