#pragma once
// Exception classes of the platform layer. Handlers let them escape; the
// application shows their Message in the error box (see Application).

#include <QString>
#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : Message(std::move(message)), utf8(Message.toStdString()) {}
    const char* what() const noexcept override { return utf8.c_str(); }
    QString Message;

private:
    std::string utf8;
};

// A failed file operation. ErrorCode follows the codes the data files'
// users know from Windows (2 file missing, 5 access refused...).
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    int ErrorCode;

    // The German text for an I/O error code.
    static QString textFor(int code);
};

// I/O codes used by the layer.
namespace io {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadPastEnd = 100; // a transfer read past the end or a partial record
constexpr int WriteFailed = 101; // a transfer could not write (disk full)
constexpr int FileNotOpen = 103;
constexpr int InvalidName = 123;
constexpr int SeekOutsideFile = 131; // a record position before the file's start or past its end
constexpr int AlreadyExists = 183;
} // namespace io

// A failed call of the operating system; the text is the system's message
// for the code ("Systemfehler. Code: 5.\n\nZugriff verweigert").
class EOSError : public Exception {
public:
    explicit EOSError(int code);
    int ErrorCode;
    static QString textFor(int code);
};
// Raises EOSError for GetLastError().
[[noreturn]] void RaiseLastOSError();

// A text that does not convert to a number or a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A list index outside the list.
class EListError : public Exception {
public:
    explicit EListError(int index);
};

} // namespace platform
