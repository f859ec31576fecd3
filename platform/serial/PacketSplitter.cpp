/*
 * Bytes collect in one buffer across calls, and each stop string found there cuts off a packet, so
 * it does not matter how the port chunked them.
 */
#include "PacketSplitter.h"

namespace serial {

std::vector<QString> PacketSplitter::feed(const QByteArray& bytes) {
    buffer_ += bytes;
    std::vector<QString> packets;
    // An empty stop string would match at 0 without using up a byte, and the loop would never end.
    if (stop_.isEmpty())
        return packets;
    for (;;) {
        const qsizetype end = buffer_.indexOf(stop_);
        if (end < 0)
            break;
        QByteArray packet = buffer_.left(end);
        buffer_.remove(0, end + stop_.size());
        if (!start_.isEmpty()) {
            // Bytes before the start string are noise between packets.
            const qsizetype begin = packet.lastIndexOf(start_);
            if (begin < 0)
                continue;
            packet.remove(0, begin + start_.size());
        }
        packets.push_back(QString::fromLatin1(packet));
    }
    return packets;
}

} // namespace serial
