// Sender of the local command datagram: one socket per call, never bound, so
// the heartbeat thread, the GUI thread and the camera's threads may call it at
// the same time without a lock.
#include "LocalCommand.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool buildLocalCommandDatagram(const char* command, int32_t flag, unsigned char* buffer)
{
    if (!command)
        return false;
    const size_t length = strnlen(command, kLocalCommandMaxLength + 1);
    if (length > size_t(kLocalCommandMaxLength))
        return false;
    memset(buffer, 0, kLocalCommandDatagramSize);
    const uint32_t magic = kLocalCommandMagic;
    const uint32_t flagBits = static_cast<uint32_t>(flag);
    for (int i = 0; i < 4; ++i) {
        buffer[i] = static_cast<unsigned char>(magic >> (8 * i));
        buffer[4 + i] = static_cast<unsigned char>(flagBits >> (8 * i));
    }
    buffer[12] = '1';
    memcpy(buffer + 76, command, length); // the NUL after it is already there
    return true;
}

int sendLocalUdpMessage(const char* command, int32_t flag)
{
    unsigned char buffer[kLocalCommandDatagramSize];
    if (!buildLocalCommandDatagram(command, flag, buffer))
        return -1;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct sockaddr_in to;
    memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_port = htons(kLocalCommandPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ssize_t sent = ::sendto(fd, buffer, sizeof buffer, 0, reinterpret_cast<struct sockaddr*>(&to), sizeof to);
    ::close(fd);
    return sent < 0 ? -1 : static_cast<int>(sent);
}
