/*
 * Sends one GET or form POST and hands the outcome to a callback tied to a context object.
 * addressSet answers an unset address asynchronously. deliver turns the finished reply into an
 * HttpResult and ties the reply's life to the context.
 */
#include "online/http_get.h"

#include "online/update_source.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

void deliver(QNetworkReply* reply, QObject* context, std::function<void(const HttpResult&)> done) {
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        HttpResult result;
        // Any network error or HTTP error status counts as failure; the body is read only on
        // success.
        result.ok = reply->error() == QNetworkReply::NoError;
        if (result.ok)
            result.body = reply->readAll();
        else
            result.error = reply->errorString();
        done(result);
    });
    // A caller gone before the answer takes the reply with it, and hears nothing more.
    QObject::connect(context, &QObject::destroyed, reply, [reply] {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
}

// False, with the error delivered later like every other answer, for an address not set.
bool addressSet(const QUrl& url, QObject* context, const std::function<void(const HttpResult&)>& done) {
    if (!url.isEmpty() && url.isValid())
        return true;
    // The answer goes through the event loop and is tied to context. Callers never hear it inside
    // their own call, and a context destroyed meanwhile hears nothing.
    QTimer::singleShot(0, context, [done] { done(HttpResult{false, {}, UpdateSourceTexts::kNoAddress}); });
    return false;
}

} // namespace

void httpGet(QNetworkAccessManager& network, const QUrl& url, int readTimeoutMs, QObject* context,
             std::function<void(const HttpResult&)> done) {
    if (!addressSet(url, context, done))
        return;
    QNetworkRequest request(url);
    // The transfer is aborted when no data moves for this long, not when the whole request takes
    // longer.
    request.setTransferTimeout(readTimeoutMs);
    deliver(network.get(request), context, std::move(done));
}

void httpPost(QNetworkAccessManager& network, const QUrl& url, const QByteArray& body, int readTimeoutMs,
              QObject* context, std::function<void(const HttpResult&)> done) {
    if (!addressSet(url, context, done))
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(readTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    deliver(network.post(request, body), context, std::move(done));
}
