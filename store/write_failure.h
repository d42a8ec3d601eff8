#pragma once

#include <QString>

#include <functional>

// Why a write of the data tree failed, in words for the debug output and for
// the user, and where the program learns of such failures.

// The words for the error number of the failing call: "no space left on the
// device" (also a full quota), "no permission", "read-only file system", or
// the system's text for any other error.
QString describeWriteError(int errorNumber);

// Writes `bytes` zero bytes to a temporary file in `folder` and removes it:
// empty when that works, else the words for the error of the failing call.
// For failures whose own error number is not known.
QString probeWriteProblem(const QString &folder, qint64 bytes);

// A file of the data tree that is a symbolic link is never written through.
QString linkRefusedProblem();

// An export never lands in the data tree.
QString exportIntoDataTreeProblem();

// The program's ear for failed writes: the store calls it with the file and
// the problem (after its own debug line); the program decides how the user
// hears of it. Without a handler set, nothing more happens.
class WriteFailureReport
{
public:
    using Handler = std::function<void(const QString &file, const QString &problem)>;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void operator()(const QString &file, const QString &problem) const
    {
        if (m_handler)
            m_handler(file, problem);
    }

private:
    Handler m_handler;
};

// The ear for files the user chose to import that could not be taken: the
// file and why ("not a regular file (a pipe)", "not a profile file", ...).
using ImportFailureReport = WriteFailureReport;
