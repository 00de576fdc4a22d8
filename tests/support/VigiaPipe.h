#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>

namespace zorv::test {

// Keeps a test that reads a named pipe from hanging: when the test has not
// finished within the deadline, a writer opens the pipe (which frees a
// reader blocked in its open) until the test ends, and `Disparou` tells the
// test it would have hung. A test that does not block ends it at once.
class VigiaPipe {
public:
    explicit VigiaPipe(QByteArray pipe, std::chrono::seconds prazo = std::chrono::seconds(60))
        : m_pipe(std::move(pipe)), m_thread([this, prazo] { vigia(prazo); }) {}
    ~VigiaPipe() {
        {
            const std::lock_guard trava(m_mutex);
            m_fim = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    VigiaPipe(const VigiaPipe&) = delete;
    VigiaPipe& operator=(const VigiaPipe&) = delete;

    bool Disparou() const {
        const std::lock_guard trava(m_mutex);
        return m_disparou;
    }

private:
    void vigia(std::chrono::seconds prazo) {
        std::unique_lock trava(m_mutex);
        if (m_cv.wait_for(trava, prazo, [this] { return m_fim; }))
            return;
        m_disparou = true;
        while (!m_fim) {
            trava.unlock();
            // Fails (ENXIO) while no reader waits; a waiting one gets an empty pipe.
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            trava.lock();
            m_cv.wait_for(trava, std::chrono::milliseconds(50), [this] { return m_fim; });
        }
    }

    const QByteArray m_pipe;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fim = false;
    bool m_disparou = false;
    std::thread m_thread;
};

} // namespace zorv::test
