// http_get.h — httpGet and httpPost: one request with a read time-out; its body or its error reaches a callback on the caller's thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QObject;

struct HttpResult {
    bool ok = false;
    QByteArray body;
    QString error; // the network's or the server's own text when not ok
};

// `done` runs once, unless `context` is destroyed first. A server answer other than success, a
// time-out without data for `readTimeoutMs` and an address that is not set are errors.
void httpGet(QNetworkAccessManager& network, const QUrl& url, int readTimeoutMs, QObject* context,
             std::function<void(const HttpResult&)> done);

// A form post ("application/x-www-form-urlencoded") of `body`, answered like httpGet.
void httpPost(QNetworkAccessManager& network, const QUrl& url, const QByteArray& body, int readTimeoutMs,
              QObject* context, std::function<void(const HttpResult&)> done);
