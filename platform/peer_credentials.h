#pragma once

#include <QtGlobal>

// True when the process at the other end of the connected local socket runs
// as the same user as this process. The socket files are already reachable by
// their owner only; this check keeps that promise where file modes do not
// (a folder shared with other users, a socket passed on).
bool peerIsCurrentUser(qintptr socketDescriptor);
