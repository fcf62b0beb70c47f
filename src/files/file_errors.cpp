/*
 * Finds a German sentence for a failed file operation. file_error_text tries the system's error
 * number first, through system_error_text, and turns to the kind of error Qt recorded only when
 * that gives nothing. The number has to be fetched with last_system_error right after the failing
 * call, because later calls may overwrite errno.
 */
#include "files/file_errors.h"

#include <cerrno>

namespace zelvaro {

QString system_error_text(int system_error) {
    switch (system_error) {
        case ENOENT: return QStringLiteral("Die Datei oder der Ordner wurde nicht gefunden.");
        case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
        case EACCES:
        case EPERM: return QStringLiteral("Zugriff verweigert: Für diese Datei oder diesen Ordner fehlt die Berechtigung.");
        case EROFS: return QStringLiteral("Das Laufwerk ist schreibgeschützt.");
        case ENOSPC:
#ifdef EDQUOT
        // Not every platform defines a quota error; where it exists, it shares the sentence for a
        // full disk.
        case EDQUOT:
#endif
            return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
        case EFBIG: return QStringLiteral("Die Datei ist zu groß.");
        case EISDIR: return QStringLiteral("Das Ziel ist ein Ordner, keine gewöhnliche Datei.");
        case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
        case EEXIST: return QStringLiteral("Die Datei existiert bereits.");
        case EBUSY: return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt.");
        case EMFILE:
        case ENFILE: return QStringLiteral("Es sind zu viele Dateien geöffnet.");
        case EIO: return QStringLiteral("Beim Lesen oder Schreiben trat ein Ein-/Ausgabefehler auf.");
        // The empty string tells callers to use their own fallback. 0 ends here too, so "no number
        // known" needs no special case.
        default: return {};
    }
}

int last_system_error() {
#ifdef _WIN32
    return 0;
#else
    return errno;
#endif
}

QString file_error_text(const QFileDevice& file, int system_error) {
    if (QString sentence = system_error_text(system_error); !sentence.isEmpty()) return sentence;
    // Ends the lead with a full stop, putting Qt's text in brackets before it when there is one.
    auto with_original = [&](const QString& lead) {
        QString original = file.errorString();
        return original.isEmpty() ? lead + "." : lead + " (" + original + ").";
    };
    switch (file.error()) {
        case QFileDevice::NoError: return {};
        // The errno constants serve only as keys to the sentences here, so this works on Windows
        // too, where last_system_error gives 0.
        case QFileDevice::PermissionsError: return system_error_text(EACCES);
        case QFileDevice::ResourceError: return system_error_text(ENOSPC);
        case QFileDevice::OpenError: return with_original("Die Datei konnte nicht geöffnet werden");
        case QFileDevice::ReadError: return with_original("Die Datei konnte nicht gelesen werden");
        case QFileDevice::WriteError: return with_original("Die Datei konnte nicht geschrieben werden");
        case QFileDevice::RenameError: return with_original("Die Datei konnte nicht an ihren Platz umbenannt werden");
        case QFileDevice::RemoveError: return with_original("Die Datei konnte nicht entfernt werden");
        case QFileDevice::CopyError: return with_original("Die Datei konnte nicht kopiert werden");
        // Listed one by one instead of under a default, so that a compiler that checks enum
        // switches can report a kind not handled here. All of them get the general sentence below.
        case QFileDevice::PositionError:
        case QFileDevice::ResizeError:
        case QFileDevice::FatalError:
        case QFileDevice::AbortError:
        case QFileDevice::TimeOutError:
        case QFileDevice::UnspecifiedError: break;
    }
    return with_original("Der Dateizugriff ist fehlgeschlagen");
}

}  // namespace zelvaro
