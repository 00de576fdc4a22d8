#include "import/stores/TEscritaAssincrona.h"

#include <exception>
#include <utility>

#include "model/TErro.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"

namespace zorv {

namespace {

// The mode is kept in the file's header: an attachment of its own changes it
// while the import's attachment stays open.
void mudaModo(fb::Connection&& banco, const QString& caminho, bool forcado) {
    banco.setDatabaseName(caminho);
    banco.setForcedWrites(forcado);
    banco.connect();
    banco.disconnect();
}

QString mensagemDe(const std::exception& e) {
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

void mostraFalha(const std::exception& e) {
    TErro::ExibeMensagem(
        QStringLiteral("Não foi possível alterar o modo de escrita do banco. Mensagem retornada: ") +
            mensagemDe(e),
        TErro::Erro, TErro::BotaoOk, 0);
}

} // namespace

TEscritaAssincrona::TEscritaAssincrona(const QString& caminho) {
    if (caminho.isEmpty())
        return;
    try {
        mudaModo(TConexoesBanco::Propria(), caminho, false);
        m_caminho = caminho;
    } catch (const std::exception& e) {
        mostraFalha(e);
    }
}

TEscritaAssincrona::~TEscritaAssincrona() {
    Restaura();
}

TEscritaAssincrona::TEscritaAssincrona(TEscritaAssincrona&& outro) noexcept
    : m_caminho(std::exchange(outro.m_caminho, QString())) {}

TEscritaAssincrona& TEscritaAssincrona::operator=(TEscritaAssincrona&& outro) noexcept {
    if (this != &outro) {
        Restaura();
        m_caminho = std::exchange(outro.m_caminho, QString());
    }
    return *this;
}

void TEscritaAssincrona::Restaura() {
    if (m_caminho.isEmpty())
        return;
    const QString caminho = std::exchange(m_caminho, QString());
    try {
        mudaModo(TConexoesBanco::Propria(), caminho, true);
    } catch (const std::exception& e) {
        // Never thrown out of a destructor: shown, and the file keeps
        // asynchronous writes until the next import or repair.
        try {
            mostraFalha(e);
        } catch (...) {
            qWarning("Modo de escrita não restaurado: %s", e.what());
        }
    }
}

} // namespace zorv
