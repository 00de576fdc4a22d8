#pragma once

// The pages of a database file as the engine lays them out, and a page
// damaged in a way that can be told again (the damage sweep and the table of
// commands against damaged files).

#include <QByteArray>
#include <QList>
#include <QString>

namespace zorv::test {

struct Pagina {
    qint64 numero = 0;
    QString tipo;
};

inline quint16 u16(const char* p, int pos) {
    return quint16(quint8(p[pos]) | (quint8(p[pos + 1]) << 8));
}

/// The page size the header page gives.
inline int tamanhoPagina(const QByteArray& arquivo) {
    return arquivo.size() < 18 ? 0 : u16(arquivo.constData(), 16);
}

/// The kind of a page as the engine's structure 12 writes it; the pages of a
/// table are told apart by whose table it is (the system's or the program's).
inline QString tipoPagina(const char* p) {
    const auto deQuem = [](quint16 relacao) {
        return relacao < 128 ? QStringLiteral(" (sistema)") : QStringLiteral(" (declaração)");
    };
    switch (quint8(p[0])) {
    case 0:
        return QStringLiteral("livre");
    case 1:
        return QStringLiteral("cabeçalho");
    case 2:
        return QStringLiteral("inventário de páginas");
    case 3:
        return QStringLiteral("inventário de transações");
    case 4:
        return QStringLiteral("ponteiros") + deQuem(u16(p, 26));
    case 5:
        return QStringLiteral("dados") + deQuem(u16(p, 20));
    case 6:
        return QStringLiteral("raiz de índices") + deQuem(u16(p, 16));
    case 7:
        return QStringLiteral("índice") + deQuem(u16(p, 28));
    case 8:
        return QStringLiteral("blob");
    case 9:
        return QStringLiteral("gerador");
    case 10:
        return QStringLiteral("SCN");
    default:
        return QStringLiteral("tipo %1").arg(quint8(p[0]));
    }
}

/// Every page of the file, in order.
inline QList<Pagina> paginasDe(const QByteArray& arquivo) {
    QList<Pagina> todas;
    const int tamanho = tamanhoPagina(arquivo);
    for (qint64 n = 0; tamanho > 0 && (n + 1) * tamanho <= arquivo.size(); ++n)
        todas.append({n, tipoPagina(arquivo.constData() + n * tamanho)});
    return todas;
}

/// The page overwritten with bytes of its own number, three ways in turn
/// (or the way `modo` names): all but the header every page shares (type,
/// flags, number), its second half (the records, the nodes, the slots), or 64
/// bytes in its middle.
inline QByteArray danifica(const QByteArray& original, qint64 pagina, int tamanho, int modo = -1) {
    QByteArray d = original;
    char* p = d.data() + pagina * tamanho;
    int inicio = 16, fim = tamanho;
    if (modo < 0)
        modo = int(pagina % 3);
    if (modo == 1)
        inicio = tamanho / 2;
    else if (modo == 2) {
        inicio = tamanho / 2 - 32;
        fim = tamanho / 2 + 32;
    }
    quint32 x = quint32(pagina) * 2654435761u + 12345u;
    for (int i = inicio; i < fim; ++i) {
        x = x * 1664525u + 1013904223u;
        p[i] = char(x >> 24);
    }
    return d;
}

} // namespace zorv::test
