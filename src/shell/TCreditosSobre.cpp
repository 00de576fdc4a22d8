/*
 * Turns a raw credit line into display text and a style number, so "<F2>Nome" gives "Nome" with 2.
 */
#include "shell/TCreditosSobre.h"

namespace zorv {

TCreditosSobre TCreditosSobre::Linha(const QString& linha) {
    TCreditosSobre c;
    if (!linha.startsWith(u'<')) {
        c.texto = linha;
        return c;
    }
    // A "<" line of four characters or fewer ends with empty text.
    const QString marca = linha.left(4);
    c.texto = linha.mid(4);
    if (marca == u"<F1>")
        c.fonte = 1;
    else if (marca == u"<F2>")
        c.fonte = 2;
    else if (marca == u"<F3>")
        c.fonte = 3;
    else if (marca == u"<F5>")
        c.fonte = 5;
    return c;
}

} // namespace zorv
