/*
 * Picks the German sentence for a failed request. The network error decides first: an error with a
 * cause of its own gets a fixed sentence, whatever the status. The rest leave the switch and are
 * told by their HTTP status when one came; Qt's own text is quoted only when there was none.
 */
#include "online/network_errors.h"

namespace zelvaro {
namespace {

// Unlisted codes give an empty text, which http_status_text takes as the sign to leave out the
// brackets: 418 becomes "Der Server antwortete mit HTTP-Status 418."
QString status_meaning(int status) {
    switch (status) {
        case 301: case 302: case 303: case 307: case 308: return "weitergeleitet";
        case 400: return "ungültige Anfrage";
        case 401: return "Anmeldung erforderlich";
        case 403: return "Zugriff verweigert";
        case 404: return "nicht gefunden";
        case 410: return "nicht mehr vorhanden";
        case 429: return "zu viele Anfragen";
        case 500: return "interner Serverfehler";
        case 502: return "fehlerhaftes Gateway";
        case 503: return "Dienst nicht verfügbar";
        case 504: return "Gateway-Zeitüberschreitung";
        default: return {};
    }
}

}  // namespace

QString http_status_text(int status) {
    QString meaning = status_meaning(status);
    return meaning.isEmpty() ? QString("Der Server antwortete mit HTTP-Status %1.").arg(status)
                             : QString("Der Server antwortete mit HTTP-Status %1 (%2).").arg(status).arg(meaning);
}

QString network_error_text(QNetworkReply::NetworkError error, int status, const QString& original) {
    using E = QNetworkReply;
    // Comes before the status because a reply may carry both: a redirect chain stopped at 302
    // reads as too many redirects, not as status 302.
    switch (error) {
        case E::NoError: return {};
        case E::ConnectionRefusedError: return "Die Verbindung wurde abgelehnt.";
        case E::RemoteHostClosedError: return "Der Server hat die Verbindung vorzeitig geschlossen.";
        case E::HostNotFoundError: return "Der Server wurde nicht gefunden.";
        case E::TimeoutError:
        // Qt reports an aborted reply as cancelled, and the client aborts a reply that outlasts
        // its time-out or deadline, so both errors share a sentence.
        case E::OperationCanceledError: return "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.";
        case E::SslHandshakeFailedError: return "Die sichere Verbindung (TLS) kam nicht zustande.";
        case E::TemporaryNetworkFailureError:
        case E::NetworkSessionFailedError: return "Das Netzwerk ist vorübergehend nicht verfügbar.";
        case E::BackgroundRequestNotAllowedError: return "Das System erlaubt die Anfrage nicht.";
        case E::TooManyRedirectsError: return "Zu viele Weiterleitungen.";
        case E::InsecureRedirectError: return "Die Weiterleitung führte auf eine unsichere Verbindung.";
        case E::ProxyConnectionRefusedError:
        case E::ProxyConnectionClosedError:
        case E::ProxyNotFoundError:
        case E::ProxyTimeoutError:
        case E::ProxyAuthenticationRequiredError:
        case E::UnknownProxyError: return "Der Proxy-Server ist nicht erreichbar.";
        case E::ProtocolUnknownError: return "Die Adresse hat ein unbekanntes Protokoll.";
        case E::UnknownContentError:
            // With a success status, Qt reports a body it cannot unpack so.
            if (status >= 200 && status <= 299) return "Die Antwort ließ sich nicht entpacken.";
            break;
        case E::ContentNotFoundError:
            // A file:// address has no status.
            if (status == 0) return "Die Datei wurde nicht gefunden.";
            break;
        // With a status, such as 403, the sentence comes from http_status_text below, which names
        // the number as well.
        case E::ContentAccessDenied:
            if (status == 0) return "Zugriff verweigert.";
            break;
        default: break;
    }
    if (status > 0) return http_status_text(status);
    // Avoids a sentence that ends in empty brackets.
    if (original.isEmpty()) return "Die Anfrage ist fehlgeschlagen.";
    return "Die Anfrage ist fehlgeschlagen (" + original + ").";
}

}  // namespace zelvaro
