/*
 * Builds the German messages of the platform's exceptions. I/O errors and system errors have
 * separate tables, because the same code reads differently in each: 5 is "Dateizugriff verweigert"
 * in one and "Zugriff verweigert" in the other. RaiseLastOSError links the second table to the
 * code that GetLastError returns.
 */
#include "platform/core/Errors.h"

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
        // Path not found has no case of its own, so code 3 reads "E/A-Fehler 3".
        return QStringLiteral("E/A-Fehler %1").arg(code);
    }
}

EListError::EListError(int index)
    : Exception(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index)) {}

} // namespace platform

#include "platform/core/FileSystem.h"

namespace platform {

EOSError::EOSError(int code)
    : Exception(QStringLiteral("Systemfehler. Code: %1.\n\n%2").arg(code).arg(textFor(code))),
      ErrorCode(code) {}

QString EOSError::textFor(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("Das System kann die angegebene Datei nicht finden");
    case 3:
        return QStringLiteral("Das System kann den angegebenen Pfad nicht finden");
    case 5:
        return QStringLiteral("Zugriff verweigert");
    case 32:
        return QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                              "anderen Prozess verwendet wird");
    case 80:
        return QStringLiteral("Die Datei ist vorhanden");
    case 112:
        return QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden");
    default:
        // The number is not lost here, since the constructor puts it in front of this text.
        return QStringLiteral("Unbekannter Fehler");
    }
}

void RaiseLastOSError() {
    // Call it directly after a failed call, before another failure can replace the stored code.
    throw EOSError(GetLastError());
}

} // namespace platform
