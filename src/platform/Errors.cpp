/*
 * Turns I/O error codes and bad list indexes into exceptions with a German message, chosen once in
 * the constructor, while EInOutError also keeps the bare code for handlers.
 */
#include "Errors.h"

namespace platform {

EInOutError::EInOutError(int code) : Exception(textFor(code)), ErrorCode(code) {}

QString EInOutError::textFor(int code) {
    switch (code) {
    case io::FileNotFound:
        return QStringLiteral("Die angegebene Datei wurde nicht gefunden");
    case io::TooManyOpenFiles:
        return QStringLiteral("Zu viele geöffnete Dateien");
    case io::AccessDenied:
        return QStringLiteral("Dateizugriff verweigert");
    case io::ReadPastEnd:
        return QStringLiteral("Versuch hinter dem Dateiende zu lesen");
    case io::WriteFailed:
        return QStringLiteral("Zu wenig Speicherplatz");
    case io::FileNotOpen:
        return QStringLiteral("Datei nicht geöffnet");
    default:
        // A code without its own text shows its number: 3 gives "E/A-Fehler 3".
        return QStringLiteral("E/A-Fehler %1").arg(code);
    }
}

EListError::EListError(int index)
    : Exception(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index)) {}

} // namespace platform
