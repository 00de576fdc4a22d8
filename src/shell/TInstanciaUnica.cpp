#include "shell/TInstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QThread>

#include "platform/files/Folders.h"

Q_LOGGING_CATEGORY(lcInstancia, "zorv.instancia", QtWarningMsg)

namespace zorv {

namespace {

const QByteArray kLevantar = QByteArrayLiteral("raise\n");
// A request longer than this is not ours.
constexpr qint64 kTamanhoMaximo = 64;
constexpr int kEsperaMs = 2000;

QString pastaCanonica(const QString& pasta) {
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(QDir(pasta).absolutePath()) : canonica;
}

} // namespace

TInstanciaUnica::TInstanciaUnica(const QString& pasta, QObject* parent)
    : QObject(parent), m_pasta(pasta.isEmpty() ? folders::programFolder() : pasta) {}

TInstanciaUnica::~TInstanciaUnica() {
    if (m_servidor)
        m_servidor->close();
    if (m_trava)
        m_trava->unlock();
}

QString TInstanciaUnica::NomeServidor(const QString& pasta) {
    const QByteArray hash =
        QCryptographicHash::hash(pastaCanonica(pasta).toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("zorv2013-") + QString::fromLatin1(hash);
}

QString TInstanciaUnica::CaminhoTrava(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("Zorv2013.lock"));
}

TInstanciaUnica::Resultado TInstanciaUnica::Inicia() {
    QDir().mkpath(m_pasta);
    auto trava = std::make_unique<QLockFile>(CaminhoTrava(m_pasta));
    // Held for the whole run: never stale by age, only when its process is gone.
    trava->setStaleLockTime(0);
    const QString nome = NomeServidor(m_pasta);
    const bool travada = trava->tryLock(0);
    // A lock that cannot be written at all must not keep the program from running.
    if (travada || trava->error() != QLockFile::LockFailedError) {
        if (travada)
            m_trava = std::move(trava);
        else
            qCWarning(lcInstancia) << "lock file not available:" << CaminhoTrava(m_pasta);
        m_servidor = new QLocalServer(this);
        m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by a killed first copy: the lock says nobody owns it now.
        bool escuta = m_servidor->listen(nome);
        if (!escuta && m_trava) {
            QLocalServer::removeServer(nome);
            escuta = m_servidor->listen(nome);
        }
        if (!escuta)
            qCWarning(lcInstancia) << "local socket not available:" << m_servidor->errorString();
        connect(m_servidor, &QLocalServer::newConnection, this, &TInstanciaUnica::atendeConexao);
        qCInfo(lcInstancia) << "first instance";
        return Resultado::Primeira;
    }

    // The first copy may still be starting: give its socket a moment.
    QElapsedTimer relogio;
    relogio.start();
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(nome);
        if (socket.waitForConnected(500))
            break;
        if (relogio.elapsed() > kEsperaMs) {
            qCInfo(lcInstancia) << "second instance; the first did not answer";
            return Resultado::Segunda;
        }
        QThread::msleep(100);
    }
    socket.write(kLevantar);
    socket.waitForBytesWritten(kEsperaMs);
    socket.disconnectFromServer();
    qCInfo(lcInstancia) << "second instance; raise sent";
    return Resultado::Segunda;
}

void TInstanciaUnica::atendeConexao() {
    while (QLocalSocket* socket = m_servidor->nextPendingConnection()) {
        // The request may arrive with the hang-up: both look at what came.
        const auto le = [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kTamanhoMaximo)
                    socket->abort();
                return;
            }
            const QByteArray linha = socket->readLine(kTamanhoMaximo);
            socket->abort();
            if (linha != kLevantar)
                return;
            qCInfo(lcInstancia) << "raise received";
            if (m_aoLevantar)
                m_aoLevantar();
        };
        connect(socket, &QLocalSocket::readyRead, this, le);
        connect(socket, &QLocalSocket::disconnected, this, le);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace zorv
