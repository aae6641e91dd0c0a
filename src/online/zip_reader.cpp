/*
 * Reads a ZIP archive held wholly in memory. The constructor finds the end record, walks the
 * central directory, vets each entry and keeps an Entry for it. read() later jumps to an entry's
 * local header, skips its name and extra field, and unpacks the data using the sizes and CRC-32
 * from the directory. Every field is read through Cursor, which throws ZipError rather than read
 * past the end, so a truncated archive or a false offset becomes a ZipError instead of an
 * out-of-range read.
 */
#include "online/zip_reader.h"

#include <QStringList>
#include <QtEndian>
#include <zlib.h>

namespace {

// Record signatures of the ZIP format, as they read in little-endian order.
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
// Fixed lengths of the three records before their variable-length name, extra and comment fields.
constexpr int kEndSize = 22;
constexpr int kDirectoryEntrySize = 46;
constexpr int kLocalHeaderSize = 30;
constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kUtf8Names = 0x0800;
// The high byte of "version made by" names the host system; for Unix, the high 16 bits of the
// external attributes hold the file mode.
constexpr quint8 kMadeOnUnix = 3;
constexpr quint32 kUnixTypeMask = 0170000;
constexpr quint32 kUnixLink = 0120000;
// No file of a program package comes near this; a larger size is a damaged or hostile archive.
constexpr quint32 kLargestEntry = 512u * 1024 * 1024;

// A little-endian reader over the archive that refuses to read past its end.
class Cursor {
public:
    // at is an absolute offset into bytes. Only a reference is kept, so the array must outlive the
    // cursor; here that is always archive_ or a local.
    Cursor(const QByteArray& bytes, qsizetype at) : bytes_(bytes), at_(at) {}
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    QByteArray bytes(qsizetype n) { return QByteArray(reinterpret_cast<const char*>(take(n)), n); }
    void skip(qsizetype n) { take(n); }

private:
    const uchar* take(qsizetype n) {
        // Example: with a 100-byte archive, at_ 98 and n 4, the end would be 102 > 100, so it
        // throws and at_ stays as it was.
        if (n < 0 || at_ < 0 || at_ + n > bytes_.size())
            throw ZipError(QStringLiteral("the archive is damaged: it ends too early"));
        const auto* p = reinterpret_cast<const uchar*>(bytes_.constData()) + at_;
        at_ += n;
        return p;
    }
    const QByteArray& bytes_;
    qsizetype at_;
};

// Returns the offset of the end record's signature. The search runs backwards, so the record
// nearest the end wins.
qsizetype findEndOfDirectory(const QByteArray& archive) {
    // The record is the last thing in the file, followed only by a comment of up to 65535 bytes.
    const qsizetype last = archive.size() - kEndSize;
    // Starts at size-22, so the 4-byte read always stays in bounds. It goes back at most 65535
    // bytes more. Example: for 1000 bytes it tries offsets 978 down to 0.
    for (qsizetype at = last; at >= 0 && at >= last - 0xFFFF; --at)
        if (qFromLittleEndian<quint32>(archive.constData() + at) == kEndOfDirectory)
            return at;
    throw ZipError(QStringLiteral("not a ZIP archive"));
}

// Only whole ".." parts are refused: "a/../x" throws but "a..b/x" passes. Empty parts, as in
// "a//b", and "." parts are let through.
void checkName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':') ||
        name.contains(QChar(0)))
        throw ZipError(QStringLiteral("the entry \"%1\" would be written outside the folder").arg(name));
    for (const QString& part : name.split(u'/'))
        if (part == u"..")
            throw ZipError(QStringLiteral("the entry \"%1\" would be written outside the folder").arg(name));
}

// A negative window size makes zlib expect raw deflate data with no zlib header, which is how ZIP
// stores it. The output is sized from the directory, so one Z_FINISH call must end the stream
// exactly.
QByteArray inflateRaw(const char* packed, quint32 packedSize, quint32 size, const QString& name) {
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw ZipError(QStringLiteral("the unpacker could not start"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    z.avail_in = packedSize;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = size;
    const int result = inflate(&z, Z_FINISH);
    // Read before inflateEnd, which frees the stream's state.
    const uLong produced = z.total_out;
    inflateEnd(&z);
    // More output than the directory says is refused too: Z_FINISH stops with Z_BUF_ERROR there.
    if (result != Z_STREAM_END || produced != size)
        throw ZipError(QStringLiteral("CRC Error in \"%1\".").arg(name));
    return out;
}

} // namespace

ZipReader::ZipReader(QByteArray archive) : archive_(std::move(archive)) {
    // Needed so findEndOfDirectory starts its search at a non-negative offset.
    if (archive_.size() < kEndSize)
        throw ZipError(QStringLiteral("not a ZIP archive"));
    // The +4 skips the signature the search matched.
    Cursor end(archive_, findEndOfDirectory(archive_) + 4);
    const quint16 disk = end.u16();
    const quint16 directoryDisk = end.u16();
    const quint16 entriesHere = end.u16();
    const quint16 entriesTotal = end.u16();
    end.skip(4); // the directory's size
    const quint32 directoryOffset = end.u32();
    if (disk != 0 || directoryDisk != 0 || entriesHere != entriesTotal)
        throw ZipError(QStringLiteral("an archive split over several disks is not read"));
    // These all-ones values mark fields that a ZIP64 record holds instead.
    if (entriesTotal == 0xFFFF || directoryOffset == 0xFFFFFFFF)
        throw ZipError(QStringLiteral("a ZIP64 archive is not read"));

    // The directory offset is not checked here: an offset past the end makes the first read throw.
    Cursor c(archive_, directoryOffset);
    for (int i = 0; i < entriesTotal; ++i) {
        if (c.u32() != kDirectoryEntry)
            throw ZipError(QStringLiteral("the archive is damaged: its directory is broken"));
        const quint16 madeBy = c.u16();
        c.skip(2); // version needed
        const quint16 flags = c.u16();
        Entry e;
        e.method = c.u16();
        c.skip(4); // time and date
        e.crc = c.u32();
        e.packedSize = c.u32();
        e.size = c.u32();
        const quint16 nameLength = c.u16();
        const quint16 extraLength = c.u16();
        const quint16 commentLength = c.u16();
        c.skip(4); // disk, internal attributes
        const quint32 external = c.u32();
        e.headerOffset = c.u32();
        const QByteArray rawName = c.bytes(nameLength);
        c.skip(extraLength + commentLength);

        // Names without the UTF-8 flag are taken byte for byte as Latin-1.
        e.name = (flags & kUtf8Names) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        e.folder = e.name.endsWith(u'/');
        checkName(e.name);
        if (e.packedSize == 0xFFFFFFFF || e.size == 0xFFFFFFFF || e.headerOffset == 0xFFFFFFFF)
            throw ZipError(QStringLiteral("a ZIP64 archive is not read"));
        // Caps the buffer that inflateRaw allocates from the stored size. packedSize needs no cap,
        // since read() requires those bytes to lie inside the archive.
        if (e.size > kLargestEntry)
            throw ZipError(QStringLiteral("the entry \"%1\" is too large").arg(e.name));
        if (flags & kEncrypted)
            throw ZipError(QStringLiteral("the entry \"%1\" is encrypted").arg(e.name));
        if (e.method != 0 && e.method != 8)
            throw ZipError(QStringLiteral("the entry \"%1\" is packed in a way not read here").arg(e.name));
        // Only Unix-made entries carry a mode; entries made anywhere else are never executable and
        // never refused as links.
        if ((madeBy >> 8) == kMadeOnUnix) {
            const quint32 mode = external >> 16;
            if ((mode & kUnixTypeMask) == kUnixLink)
                throw ZipError(QStringLiteral("the entry \"%1\" is a link").arg(e.name));
            // Any of the owner, group or other execute bits counts.
            e.executable = (mode & 0111) != 0;
        }
        entries_.push_back(e);
    }
}

QByteArray ZipReader::read(const Entry& entry) const {
    Cursor c(archive_, entry.headerOffset);
    if (c.u32() != kLocalHeader)
        throw ZipError(QStringLiteral("the archive is damaged at \"%1\"").arg(entry.name));
    // Skips version, flags, method, time, date, CRC and both sizes: 2+2+2+2+2+4+4+4 = 22 bytes.
    c.skip(22); // up to the name's length; sizes come from the directory (a data descriptor may follow)
    const quint16 nameLength = c.u16();
    const quint16 extraLength = c.u16();
    c.skip(nameLength + extraLength);
    const qsizetype dataStart = entry.headerOffset + kLocalHeaderSize + nameLength + extraLength;
    Cursor data(archive_, dataStart);
    // Throws unless headerOffset+30+name+extra+packedSize fits in the archive, before the raw
    // pointer below is used.
    data.skip(entry.packedSize); // the packed bytes are all inside the file
    const char* packed = archive_.constData() + dataStart;

    QByteArray bytes;
    if (entry.method == 0) {
        // A stored entry's packed bytes are its data, so the two sizes must match.
        if (entry.packedSize != entry.size)
            throw ZipError(QStringLiteral("CRC Error in \"%1\".").arg(entry.name));
        bytes = QByteArray(packed, entry.size);
    } else {
        bytes = inflateRaw(packed, entry.packedSize, entry.size, entry.name);
    }
    // crc32 over no data gives zlib's starting value, so this is the plain CRC-32 of the unpacked
    // bytes.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size());
    if (crc != entry.crc)
        throw ZipError(QStringLiteral("CRC Error in \"%1\".").arg(entry.name));
    return bytes;
}
