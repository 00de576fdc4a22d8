#include "reports/TInstanciaRelatorio.h"

#include <QSet>

namespace zorv {

namespace {
// Process-wide: one window per report in the whole program, whichever
// window asks for it.
QSet<QString>& ativos() {
    static QSet<QString> conjunto;
    return conjunto;
}
} // namespace

TInstanciaRelatorio::TInstanciaRelatorio(const QString& nome) : m_nome(nome) {
    if (!ativos().contains(nome)) {
        ativos().insert(nome);
        m_tomou = true;
    }
}

TInstanciaRelatorio::~TInstanciaRelatorio() {
    if (m_tomou)
        ativos().remove(m_nome);
}

bool TInstanciaRelatorio::Existe(const QString& nome) {
    return ativos().contains(nome);
}

} // namespace zorv
