#pragma once
// German sentences for failed requests. Qt's own texts are English ("Connection refused");
// they appear only where no German sentence says what happened.
#include <QNetworkReply>
#include <QString>

namespace zelvaro {

// "Der Server antwortete mit HTTP-Status 404 (nicht gefunden)."
QString http_status_text(int status);

// Why a reply failed: refused, host not found, time-out, too many redirects, TLS, an HTTP
// status and their kin; `status` is the reply's HTTP status (0 when none came), `original`
// Qt's text, used only for errors without a sentence of their own.
QString network_error_text(QNetworkReply::NetworkError error, int status, const QString& original);

}  // namespace zelvaro
