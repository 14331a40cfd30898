#pragma once

// Expected record bytes, written by hand field by field: each call appends one
// value the way the records store it (little-endian numbers, counted strings).
// The vector type is the one the records are read from and written to.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class Bytes
{
public:
    Bytes &u8(int value)
    {
        bytes.push_back(static_cast<unsigned char>(value & 0xff));
        return *this;
    }
    Bytes &boolean(bool value) { return u8(value ? 1 : 0); }
    Bytes &u16(uint16_t value) { return u8(value & 0xff).u8(value >> 8); }
    Bytes &u32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<int>((value >> shift) & 0xff));
        return *this;
    }
    Bytes &i32(int32_t value) { return u32(static_cast<uint32_t>(value)); }

    // 8-bit string or byte block: byte count, then the bytes.
    Bytes &str(const char *text) { return counted(text, std::strlen(text)); }
    Bytes &str(const QByteArray &text)
    {
        return counted(text.constData(), std::size_t(text.size()));
    }
    Bytes &str(const std::string &text) { return counted(text.data(), text.size()); }

    // Qt string: byte count (two per code unit), then UTF-16LE.
    Bytes &qstr(const QString &text)
    {
        u32(static_cast<uint32_t>(text.size() * 2));
        for (QChar c : text)
            u8(c.unicode() & 0xff).u8(c.unicode() >> 8);
        return *this;
    }
    // Latin-1 text as a Qt string.
    Bytes &qstr(const char *latin1) { return qstr(QString::fromLatin1(latin1)); }

    // Bytes without a count in front.
    Bytes &raw(const char *text) { return plain(text, std::strlen(text)); }
    Bytes &raw(const QByteArray &text)
    {
        return plain(text.constData(), std::size_t(text.size()));
    }
    Bytes &raw(const std::string &text) { return plain(text.data(), text.size()); }
    Bytes &hex(const char *digits) { return raw(QByteArray::fromHex(digits)); }
    Bytes &repeat(char c, int n)
    {
        for (int i = 0; i < n; ++i)
            u8(static_cast<unsigned char>(c));
        return *this;
    }
    Bytes &add(const std::vector<unsigned char> &more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes &add(const Bytes &more) { return add(more.bytes); }

    int size() const { return static_cast<int>(bytes.size()); }
    QByteArray array() const
    {
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }

    std::vector<unsigned char> bytes;

private:
    Bytes &plain(const char *data, std::size_t count)
    {
        bytes.insert(bytes.end(), data, data + count);
        return *this;
    }
    Bytes &counted(const char *data, std::size_t count)
    {
        return u32(static_cast<uint32_t>(count)).plain(data, count);
    }
};

inline QByteArray toArray(const std::vector<unsigned char> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

inline std::vector<unsigned char> toVector(const QByteArray &bytes)
{
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Hex digits (spaces allowed) as bytes.
inline std::vector<unsigned char> fromHex(const QByteArray &digits)
{
    return toVector(QByteArray::fromHex(digits));
}
