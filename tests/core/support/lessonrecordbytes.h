#pragma once

// Hand-made record bytes for the lesson and category tests: each call appends
// one value in the record encoding (little-endian words, counted strings).

#include "serialization.h"

#include <QString>

#include <cstdint>
#include <string>

class RecordBytes
{
public:
    RecordBytes &u32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
        return *this;
    }
    RecordBytes &i32(int32_t value) { return u32(static_cast<uint32_t>(value)); }
    RecordBytes &byte(unsigned char value)
    {
        bytes.push_back(value);
        return *this;
    }
    RecordBytes &boolean(bool value) { return byte(value ? 1 : 0); }
    // 8-bit string: byte count, then the bytes.
    RecordBytes &str(const std::string &text)
    {
        u32(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Qt string: 2 x code units, then UTF-16LE.
    RecordBytes &qstr(const QString &text)
    {
        u32(static_cast<uint32_t>(text.size() * 2));
        for (QChar c : text) {
            bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xff));
            bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
        }
        return *this;
    }
    RecordBytes &raw(const std::string &text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    RecordBytes &append(const ByteVector &more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    ByteVector bytes;
};

// A category record of version 100 without lessons.
inline ByteVector emptyCategoryRecord(const std::string &name, bool userDefined)
{
    return RecordBytes().u32(100).str(name).boolean(userDefined).u32(0).bytes;
}

// A card record of version 148 without attachments.
inline ByteVector cardRecord148(const QString &question, const QString &answer,
                                const QString &mnemonic, int8_t reverseBox,
                                int32_t reverseTimes, int8_t box, int32_t times, bool active,
                                int32_t lastLearnDay, int32_t reservedFlag)
{
    RecordBytes r;
    r.u32(148).qstr(question).qstr(answer).qstr(mnemonic);
    r.byte(static_cast<unsigned char>(reverseBox)).i32(reverseTimes);
    r.byte(static_cast<unsigned char>(box)).i32(times);
    r.boolean(false).boolean(active);
    r.i32(lastLearnDay).i32(0).i32(0);
    for (int i = 0; i < 6; ++i)
        r.boolean(false);
    r.i32(reservedFlag);
    return r.bytes;
}

// A card inside a lesson of version 137 to 147 (no version word of its own):
// texts, learning numbers, the two flag words, three day words, six empty
// attachment blocks, and the reserved word for versions 141 to 146.
inline ByteVector oldCardRecord(uint32_t lessonVersion, const QString &question, int8_t box,
                                int32_t reservedFlag)
{
    RecordBytes r;
    r.qstr(question).qstr(QString()).qstr(QString());
    r.byte(0).i32(0).byte(static_cast<unsigned char>(box)).i32(0);
    r.i32(0).i32(1);
    r.i32(0).i32(0).i32(0);
    for (int i = 0; i < 6; ++i)
        r.i32(0);
    if (lessonVersion >= 141 && lessonVersion <= 146)
        r.i32(reservedFlag);
    return r.bytes;
}
