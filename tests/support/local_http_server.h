// local_http_server.h — a small HTTP server on 127.0.0.1 for the tests: fixed answers by path, including the short, broken and silent ones.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        qint64 claimedLength = -1; // the Content-Length sent; -1: the body's, -2: none
        bool silent = false;       // accept the request and never answer
    };

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                serve(s);
        });
    }

    // `path` with its query, as the client asks for it ("/lastver.php?softn=res").
    void answer(const QString& path, Answer a) { answers_[path] = std::move(a); }
    QUrl url(const QString& path = QString()) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    QStringList asked() const { return asked_; }

private:
    void serve(QTcpSocket* socket) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = pending_[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QString path = QString::fromLatin1(request.split(' ').value(1));
            pending_.remove(socket);
            asked_ << path;
            const Answer a = answers_.value(path, Answer{404, "not here"});
            if (a.silent)
                return;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error") + "\r\n";
            if (a.claimedLength != -2)
                head += "Content-Length: " + QByteArray::number(a.claimedLength == -1 ? a.body.size() : a.claimedLength) +
                        "\r\n";
            head += "Connection: close\r\n\r\n";
            socket->write(head + a.body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QStringList asked_;
};
