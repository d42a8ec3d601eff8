#pragma once

#include <QString>

// Where this user's local sockets and lock files live: the session's runtime
// folder ($XDG_RUNTIME_DIR) when it is set, is a folder owned by this user and
// the full socket path fits the operating system's limit; otherwise the
// temporary folder (QDir::tempPath()). Other users cannot create files in the
// runtime folder, so they cannot occupy our names there.
QString userSocketPath(const QString &name);

// The longest socket path the system accepts (sun_path without its zero).
constexpr int kMaxSocketPathBytes = 107;
