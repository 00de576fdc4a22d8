#include "platform/fb/FbMaster.h"

#include <QDebug>

#include "platform/fb/FbError.h"

#include <iberror.h>

namespace zorv::fb::detail {

using namespace Firebird;

// Process-wide: the engine is one per process, started on first use and shut
// down once by fb::shutdown.
IMaster* master() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util() {
    return master()->getUtilInterface();
}

IProvider* provider() {
    static IProvider* p = master()->getDispatcher();
    return p;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status() {
    m_status->dispose();
}

QString formatStatus(const IStatus* status) {
    QString text;
    if (!status)
        return text;
    char buffer[1024];
    const ISC_STATUS* vector = status->getErrors();
    // fb_interpret walks the vector one message at a time.
    const ISC_STATUS* cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += u'\n';
        text += QString::fromUtf8(buffer);
    }
    return text;
}

namespace {

// Walks the vector: [isc_arg_gds, code], [isc_arg_unix, errno], a string
// argument of three slots, every other argument of two.
void readVector(const IStatus* status, QList<long>& codes, int& systemError, bool& outOfMemory) {
    const ISC_STATUS* v = status->getErrors();
    for (int i = 0; v[i] != isc_arg_end; i += (v[i] == isc_arg_cstring ? 3 : 2)) {
        if (v[i] == isc_arg_gds) {
            codes.append(static_cast<long>(v[i + 1]));
            if (v[i + 1] == isc_virmemexh)
                outOfMemory = true;
        } else if (v[i] == isc_arg_unix && systemError == 0) {
            systemError = static_cast<int>(v[i + 1]);
        }
    }
}

} // namespace

void logDiscarded(const char* what, const FbException& e) noexcept {
    try {
        qWarning("%s: %s", what, qUtf8Printable(formatStatus(e.getStatus())));
    } catch (...) {
    }
}

void rethrow(const FbException& e) {
    const IStatus* status = e.getStatus();
    QList<long> codes;
    int systemError = 0;
    bool outOfMemory = false;
    readVector(status, codes, systemError, outOfMemory);
    throw FbError(formatStatus(status), std::move(codes), systemError, outOfMemory);
}

} // namespace zorv::fb::detail
