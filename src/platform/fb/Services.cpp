/*
 * Runs maintenance on a database through the engine's service manager. Each public method hands
 * runAction() an action code and a lambda that adds its own options; runAction() attaches a
 * ServiceCall, builds the parameter block, starts the action and reads its output to the end. The
 * caller is blocked for all that time, and the sink is called in the same thread between reads.
 * The handle is detached when the ServiceCall goes out of scope, on success, failure or
 * cancellation alike.
 */
#include "platform/fb/Services.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbMaster.h"

#include <QFile>

#include <cstring>

namespace zorv::fb {

using namespace Firebird;
using detail::Status;

namespace {

// One service call: attach, start, read every line, detach. A handle is never
// reused after a failure.
class ServiceCall {
public:
    ServiceCall(const QString& user, const QString& password) {
        Status status;
        IXpbBuilder* spb = nullptr;
        try {
            spb = detail::util()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            spb->insertString(&status, isc_spb_user_name, user.toUtf8().constData());
            if (!password.isEmpty())
                spb->insertString(&status, isc_spb_password, password.toUtf8().constData());
            // Restricts this attachment to the embedded engine provider, so no remote server is
            // tried.
            spb->insertString(&status, isc_spb_config, "Providers=Engine12");
            m_service = detail::provider()->attachServiceManager(
                &status, "service_mgr", spb->getBufferLength(&status), spb->getBuffer(&status));
            spb->dispose();
        } catch (const FbException& e) {
            // The destructor does not run when a constructor throws, so the builder has to be
            // freed here. It is still null if getXpbBuilder() itself failed.
            if (spb)
                spb->dispose();
            detail::rethrow(e);
        }
    }

    ~ServiceCall() {
        if (!m_service)
            return;
        // A destructor must not let an exception out, so a failed detach is swallowed. The handle
        // was not given up in that case and its reference is dropped by release().
        try {
            Status status;
            m_service->detach(&status);
        } catch (const FbException&) {
            m_service->release();
        }
    }

    ServiceCall(const ServiceCall&) = delete;
    ServiceCall& operator=(const ServiceCall&) = delete;

    // The action tag must come first in the block, ahead of its arguments. The builder belongs to
    // the caller until it is passed to run().
    IXpbBuilder* startBuilder(Status& status, unsigned char action) {
        IXpbBuilder* b = detail::util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0);
        b->insertTag(&status, action);
        return b;
    }

    // Takes over the builder and disposes of it whether or not the start succeeds. Setting it to
    // null afterwards prevents a second dispose when reading the output fails.
    void run(IXpbBuilder* spb, const LineSink& sink) {
        Status status;
        try {
            m_service->start(&status, spb->getBufferLength(&status), spb->getBuffer(&status));
            spb->dispose();
            spb = nullptr;
            readLines(status, sink);
        } catch (const FbException& e) {
            if (spb)
                spb->dispose();
            detail::rethrow(e);
        }
    }

private:
    // A reply holds a tag byte, a two-byte length and then the text; length bytes 0x2C 0x01 mean
    // 300 bytes. The loop runs even without a sink, since reading to the end is how the call waits
    // for the action to finish.
    void readLines(Status& status, const LineSink& sink) {
        const unsigned char request[] = {isc_info_svc_line};
        unsigned char buffer[16384];
        for (;;) {
            // Clears what the previous line left, so the bytes tested after an empty line come
            // from this reply.
            std::memset(buffer, 0, sizeof buffer);
            m_service->query(&status, 0, nullptr, sizeof request, request, sizeof buffer, buffer);
            const unsigned char* p = buffer;
            if (*p != isc_info_svc_line)
                return;
            ++p;
            const auto len = static_cast<unsigned short>(p[0] | (p[1] << 8)); // little-endian
            p += 2;
            // An empty line ends the output only when an end, truncation or timeout tag follows
            // it; otherwise the service is asked again and the sink sees nothing.
            if (len == 0) {
                if (p[0] == isc_info_end || p[0] == isc_info_truncated || p[0] == isc_info_svc_timeout)
                    return;
                continue;
            }
            const QString line = QString::fromUtf8(reinterpret_cast<const char*>(p), len);
            // The exception unwinds through runAction(), whose ServiceCall then detaches from the
            // service.
            if (sink && !sink(line))
                throw FbError(QStringLiteral("Operação cancelada pelo usuário"), 0);
        }
    }

    IService* m_service = nullptr;
};

// Paths go in the system's file name encoding, whereas the user name and password are sent as
// UTF-8.
QByteArray path(const QString& p) {
    return QFile::encodeName(p);
}

} // namespace

Services::Services(const QString& userName, const QString& password)
    : m_user(userName), m_password(password) {}

namespace {

// Starts one action on `database`, with the options `fill` adds, and reads its output.
template <typename Fill>
void runAction(const QString& user, const QString& password, unsigned char action, const QString& database,
               const LineSink& sink, Fill fill) {
    ServiceCall call(user, password);
    Status status;
    IXpbBuilder* spb = nullptr;
    try {
        spb = call.startBuilder(status, action);
        spb->insertString(&status, isc_spb_dbname, path(database).constData());
        fill(spb, status);
    } catch (const FbException& e) {
        if (spb)
            spb->dispose();
        detail::rethrow(e);
    }
    // Outside the try block on purpose: run() now owns the builder, and disposing of it here as
    // well would free it twice.
    call.run(spb, sink);
}

} // namespace

void Services::backup(const QString& database, const QString& backupFile, const LineSink& sink,
                      bool ignoreDamage) {
    runAction(m_user, m_password, isc_action_svc_backup, database, sink,
              [&](IXpbBuilder* spb, Status& status) {
                  spb->insertString(&status, isc_spb_bkp_file, path(backupFile).constData());
                  if (ignoreDamage)
                      spb->insertInt(&status, isc_spb_options,
                                     isc_spb_bkp_ignore_checksums | isc_spb_bkp_ignore_limbo);
                  // Verbose output is what gives the sink lines to receive, and so its chances to
                  // cancel.
                  spb->insertTag(&status, isc_spb_verbose);
              });
}

void Services::restore(const QString& backupFile, const QString& database, bool replace, int buffers,
                       const LineSink& sink, bool tableByTable) {
    runAction(m_user, m_password, isc_action_svc_restore, database, sink,
              [&](IXpbBuilder* spb, Status& status) {
                  // Here the database given to runAction() is the target and the backup file the
                  // source, the reverse of backup().
                  spb->insertString(&status, isc_spb_bkp_file, path(backupFile).constData());
                  // Exactly one of replace and create is set. With create, the engine refuses to
                  // overwrite an existing database.
                  spb->insertInt(&status, isc_spb_options,
                                 (replace ? isc_spb_res_replace : isc_spb_res_create) |
                                     (tableByTable ? isc_spb_res_one_at_a_time : 0));
                  // Zero or less leaves the page cache size to the engine.
                  if (buffers > 0)
                      spb->insertInt(&status, isc_spb_res_buffers, buffers);
                  // Whatever mode the saved database was in, the program writes to it.
                  const unsigned char gravacao = isc_spb_res_am_readwrite;
                  // The access mode is a one-byte argument, hence insertBytes; insertInt would
                  // write four.
                  spb->insertBytes(&status, isc_spb_res_access_mode, &gravacao, 1);
                  spb->insertTag(&status, isc_spb_verbose);
              });
}

// The lambda adds nothing, so no table or index filter narrows the validation.
void Services::validate(const QString& database, const LineSink& sink) {
    // Online validation: works while the program keeps the file attached.
    runAction(m_user, m_password, isc_action_svc_validate, database, sink, [](IXpbBuilder*, Status&) {});
}

void Services::validateOffline(const QString& database, const LineSink& sink) {
    runAction(m_user, m_password, isc_action_svc_repair, database, sink,
              [](IXpbBuilder* spb, Status& status) {
                  // Uses the same action code as repair(). The check_db flag is what keeps the
                  // engine from writing to the file, so it must stay.
                  spb->insertInt(&status, isc_spb_options,
                                 isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
              });
}

void Services::repair(const QString& database, const LineSink& sink) {
    runAction(m_user, m_password, isc_action_svc_repair, database, sink,
              [](IXpbBuilder* spb, Status& status) {
                  // Mending marks damaged records as unusable so that later reads can skip them;
                  // it does not bring their contents back.
                  spb->insertInt(&status, isc_spb_options, isc_spb_rpr_mend_db | isc_spb_rpr_ignore_checksum);
              });
}

} // namespace zorv::fb
