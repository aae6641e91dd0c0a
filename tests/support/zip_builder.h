// zip_builder.h — writes small ZIP archives for the tests, including the broken and hostile ones a reader must refuse.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <vector>
#include <zlib.h>

class ZipBuilder {
public:
    struct Entry {
        QByteArray name;
        QByteArray data;
        // False stores the bytes as they are, under compression method 0.
        bool deflate = true;
        quint32 unixMode = 0100644; // 0120777 makes a link, 0100755 a program
        bool corruptCrc = false;    // the directory states a CRC the data does not have
    };

    // Entries are written in the order they are added; returning the builder lets calls chain.
    ZipBuilder& add(Entry e) {
        entries_.push_back(std::move(e));
        return *this;
    }
    ZipBuilder& file(const QByteArray& name, const QByteArray& data, bool deflate = true) {
        // Aggregate initialisation fills name, data and deflate in declaration order, so unixMode
        // and corruptCrc keep their defaults.
        return add({name, data, deflate});
    }

    QByteArray build() const {
        QByteArray out, directory;
        for (const Entry& e : entries_) {
            // crc32 over no data gives zlib's starting value. corruptCrc flips the lowest bit, so
            // both headers carry a wrong CRC while the sizes stay right.
            const quint32 crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(e.data.constData()),
                                      e.data.size()) ^ (e.corruptCrc ? 1u : 0u);
            const QByteArray packed = e.deflate ? deflateRaw(e.data) : e.data;
            // The offset is taken before the local header is appended, so the central directory
            // entry can point back at it.
            const quint32 offset = out.size();
            // Local header, then the stored or deflated bytes. Flag 0x0800 marks the name as
            // UTF-8, method 8 is deflate and 0 is stored, and time, date and extra fields are all
            // zero.
            out += u32(0x04034b50) + u16(20) + u16(0x0800) + u16(e.deflate ? 8 : 0) + u16(0) + u16(0) + u32(crc) +
                   u32(packed.size()) + u32(e.data.size()) + u16(e.name.size()) + u16(0) + e.name + packed;
            // "Version made by" 0x0314 has host byte 3, Unix, so readers take the high 16 bits of
            // the external attributes, where unixMode is shifted, as the file's mode.
            directory += u32(0x02014b50) + u16(0x0314) + u16(20) + u16(0x0800) + u16(e.deflate ? 8 : 0) + u16(0) +
                         u16(0) + u32(crc) + u32(packed.size()) + u32(e.data.size()) + u16(e.name.size()) + u16(0) +
                         u16(0) + u16(0) + u16(0) + u32(e.unixMode << 16) + u32(offset) + e.name;
        }
        // The end record gives the entry count twice (this disk and in total), the directory's
        // size and its start; the 16-bit counts hold at most 65535 entries.
        const quint32 directoryOffset = out.size();
        out += directory;
        out += u32(0x06054b50) + u16(0) + u16(0) + u16(entries_.size()) + u16(entries_.size()) +
               u32(directory.size()) + u32(directoryOffset) + u16(0);
        return out;
    }

private:
    // ZIP fields are little-endian, so each value is written in that byte order whatever the
    // host's is.
    static QByteArray u16(quint16 v) {
        QByteArray b(2, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray u32(quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray deflateRaw(const QByteArray& data) {
        z_stream z{};
        // Negative window bits make zlib write raw deflate with no zlib header or checksum, which
        // is the form a ZIP entry holds.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound is the largest output the input can give, so a single Z_FINISH call fits,
        // and the buffer is cut to total_out afterwards.
        QByteArray out(deflateBound(&z, data.size()), Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z.avail_in = data.size();
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = out.size();
        deflate(&z, Z_FINISH);
        out.truncate(z.total_out);
        deflateEnd(&z);
        return out;
    }

    std::vector<Entry> entries_;
};
