#pragma once

#include <QString>

// Where this user's local sockets and lock files live, never in a folder
// other users can write to (there they could occupy our names first):
// - the session's runtime folder ($XDG_RUNTIME_DIR) when it is an absolute
//   path to a folder of this user that nobody else may write to;
// - otherwise the private folder "quilla-mouse-runtime" in $XDG_CACHE_HOME
//   (default ~/.cache), created with mode 0700. It is used only when it is a
//   folder, not a link, owned by this user; a mode open to others is set
//   back to 0700.
// A socket path must fit sun_path. When folder and name are too long, a
// shorter name in the same folder is used: `shortName`, or when that is
// empty "qm-" and the first 16 hex digits of the SHA-1 of `name`; when no
// name fits the runtime folder, the private folder is tried.
// Empty, with a debug line that says why, when there is no such place.
QString userSocketPath(const QString &name, const QString &shortName = QString());

// The longest socket path the system accepts (sun_path without its zero).
constexpr int kMaxSocketPathBytes = 107;
