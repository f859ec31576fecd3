#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace serial {

// Cuts the bytes a port delivers into packets: the text after the start
// string (none: from the last packet's end) up to the stop string, without
// either. Bytes may arrive split anywhere; an unfinished packet waits.
class PacketSplitter {
public:
    void setStartString(const QByteArray& start) { start_ = start; }
    void setStopString(const QByteArray& stop) { stop_ = stop; }
    const QByteArray& stopString() const { return stop_; }

    // The packets the new bytes complete, as Latin-1 text.
    std::vector<QString> feed(const QByteArray& bytes);
    void clear() { buffer_.clear(); }

private:
    QByteArray start_;
    QByteArray stop_;
    QByteArray buffer_;
};

} // namespace serial
