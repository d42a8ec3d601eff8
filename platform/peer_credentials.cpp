/*
 * Asks the kernel for the connected peer's user id through SO_PEERCRED; a failed query counts as
 * another user.
 */
#include "peer_credentials.h"

#include <sys/socket.h>
#include <unistd.h>

bool peerIsCurrentUser(qintptr socketDescriptor)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}
