/*
 * Opens, creates and closes a Firebird database through the embedded engine. The setters only
 * record path, credentials and options in the shared `Impl`. `connect` and `create` both end in
 * `Impl::attach`, which packs those settings into a parameter block (DPB) and stores the resulting
 * attachment. That pointer alone decides whether the object counts as connected, so settings
 * changed while attached wait for the next attach.
 */
#include "platform/fb/Connection.h"
#include "platform/fb/ConnectionImpl.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"

#include <QFile>

namespace zorv::fb {

using namespace Firebird;
using detail::Status;

namespace {

// The embedded engine only: without this a failed open silently tries a server.
constexpr const char* kProviders = "Providers=Engine12";

IXpbBuilder* buildDpb(Status& status, const QString& user, const QString& password, bool create,
                      std::optional<bool> forcedWrites, std::optional<int> pageBuffers) {
    IXpbBuilder* dpb = detail::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, user.toUtf8().constData());
    if (!password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, password.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&status, isc_dpb_config, kProviders);
    // An unset option is left out of the block, so the database keeps its own setting; `false` is
    // different and explicitly turns forced writes off.
    if (forcedWrites)
        dpb->insertInt(&status, isc_dpb_force_write, *forcedWrites ? 1 : 0);
    if (pageBuffers)
        dpb->insertInt(&status, isc_dpb_set_page_buffers, *pageBuffers);
    // These fix the new file's layout, so they go in only on creation. Text is stored as WIN1252
    // but exchanged as UTF8, and the engine converts between the two.
    if (create) {
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
    }
    return dpb;
}

} // namespace

Connection::Connection(Chave) : m_impl(std::make_unique<Impl>()) {
    const Credentials& c = databaseCredentials();
    m_impl->user = c.userName;
    m_impl->password = c.password;
}

Connection::~Connection() {
    disconnect();
}

// Setting the same path again keeps the attachment; a different one closes it first, so an open
// attachment always belongs to `path`.
void Connection::setDatabaseName(const QString& path) {
    if (connected() && path != m_impl->path)
        disconnect();
    m_impl->path = path;
}

QString Connection::databaseName() const {
    return m_impl->path;
}

void Connection::setCredentials(const QString& userName, const QString& password) {
    m_impl->user = userName;
    m_impl->password = password;
}

void Connection::setForcedWrites(std::optional<bool> on) {
    m_impl->forcedWrites = on;
}

void Connection::setPageBuffers(std::optional<int> pages) {
    m_impl->pageBuffers = pages;
}

void Connection::connect() {
    m_impl->attach(false);
}

void Connection::create() {
    m_impl->attach(true);
}

void Connection::disconnect() {
    m_impl->detach();
}

bool Connection::connected() const {
    return m_impl->attachment != nullptr;
}

// Only stores the callback: neither `connect` nor `disconnect` runs or clears it.
void Connection::setReconnectOnUse(std::function<void(Connection&)> reattach) {
    m_impl->reattach = std::move(reattach);
}

bool Connection::reconnectsOnUse() const {
    return static_cast<bool>(m_impl->reattach);
}

// Does nothing when already attached, even for `create`, so a new database needs a `disconnect`
// first.
void Connection::Impl::attach(bool create) {
    if (attachment)
        return;
    if (path.isEmpty())
        throw FbError(QStringLiteral("Nome do banco de dados não informado"), 0);
    Status status;
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = buildDpb(status, user, password, create, forcedWrites, pageBuffers);
        const QByteArray file = QFile::encodeName(path);
        IProvider* prov = detail::provider();
        const unsigned len = dpb->getBufferLength(&status);
        const unsigned char* buf = dpb->getBuffer(&status);
        attachment = create ? prov->createDatabase(&status, file.constData(), len, buf)
                            : prov->attachDatabase(&status, file.constData(), len, buf);
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        detail::rethrow(e);
    }
}

void Connection::Impl::detach() noexcept {
    if (!attachment)
        return;
    // Statements and transactions belong to the attachment: release them first.
    for (Client* c : std::vector<Client*>(clients.begin(), clients.end()))
        c->connectionClosing();
    // The loop above walks a copy, so a client may leave `clients` while it is being told.
    clients.clear();
    try {
        Status status;
        attachment->detach(&status);
    } catch (const FbException&) {
        // A successful detach also releases the interface; after a failed one the reference must
        // be dropped here. Either way the object ends up disconnected.
        attachment->release();
    }
    attachment = nullptr;
}

} // namespace zorv::fb
