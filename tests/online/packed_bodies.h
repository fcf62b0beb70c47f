#pragma once
// Compressed bodies made by the tests themselves, without a compression library: gzip and
// deflate from Qt's own zlib (qCompress), zstd from run-length blocks. A bomb is a small
// stream of very many zeros.
#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace zelvaro::testing {

inline quint32 crc32_of(const QByteArray& bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes) c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The "deflate" content coding (a zlib stream): qCompress without its four-byte length prefix.
inline QByteArray deflate_of(const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); }

// The "gzip" content coding: the zlib stream's deflate data between a gzip header and trailer.
inline QByteArray gzip_of(const QByteArray& bytes) {
    const QByteArray zlib = deflate_of(bytes);
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    gzip += zlib.mid(2, zlib.size() - 6);
    char word[4];
    qToLittleEndian(crc32_of(bytes), word);
    gzip.append(word, 4);
    qToLittleEndian(quint32(bytes.size()), word);
    gzip.append(word, 4);
    return gzip;
}

// A "gzip" bomb of about `compressed` bytes: deflate blocks of fixed codes, each a zero byte
// repeated by 1006 matches of 258 bytes at distance 1, so that every 1636 bytes stand for
// 259 548. (Its end is never reached, so it has no trailer.)
inline QByteArray gzip_bomb(qint64 compressed) {
    struct Bits {
        QByteArray bytes;
        int used = 8;  // bits used of the last byte
        void put(quint32 value, int count) {  // least significant bit first
            for (int i = 0; i < count; ++i) {
                if (used == 8) {
                    bytes += '\0';
                    used = 0;
                }
                if (value >> i & 1) bytes.back() = char(bytes.back() | (1 << used));
                ++used;
            }
        }
        void code(quint32 code, int length) {  // Huffman codes go most significant bit first
            for (int i = length - 1; i >= 0; --i) put(code >> i & 1, 1);
        }
    };
    // Block header (not last, fixed codes), [a literal zero], matches, end of block. The counts
    // make each block a whole number of bytes, so that one block repeated is a valid stream.
    auto block = [](bool literal, int matches, bool last) {
        Bits b;
        b.put(last ? 1 : 0, 1);
        b.put(1, 2);
        if (literal) b.code(0x30, 8);
        for (int m = 0; m < matches; ++m) {
            b.code(0xC5, 8);  // length 258
            b.code(0, 5);     // distance 1
        }
        b.code(0, 7);
        return b.bytes;
    };
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    gzip += block(true, 6, false);
    const QByteArray repeated = block(false, 1006, false);
    while (gzip.size() < compressed) gzip += repeated;
    return gzip + block(false, 0, true);
}

// The "zstd" content coding of `size` zero bytes: run-length blocks of 128 KiB, four bytes each.
inline QByteArray zstd_zeros(qint64 size) {
    QByteArray frame("\x28\xb5\x2f\xfd", 4);
    frame += char(0x00);  // no content size, no checksum; a window descriptor follows
    frame += char(0x38);  // a window of 2^17 bytes
    constexpr qint64 BLOCK = 128 * 1024;
    for (qint64 left = size; left > 0; left -= BLOCK) {
        const quint32 n = quint32(std::min(left, BLOCK));
        const quint32 header = n << 3 | 1u << 1 | (left <= BLOCK ? 1u : 0u);  // size, RLE, last
        frame += char(header & 0xFF);
        frame += char(header >> 8 & 0xFF);
        frame += char(header >> 16 & 0xFF);
        frame += char(0);
    }
    return frame;
}

// A whole HTTP/1.1 answer as a raw server writes it: `head` holds the status line and the
// header lines without their line ends.
inline QByteArray wire_answer(const QList<QByteArray>& head, const QByteArray& body) {
    QByteArray wire;
    for (const QByteArray& line : head) wire += line + "\r\n";
    return wire + "\r\n" + body;
}

}  // namespace zelvaro::testing
