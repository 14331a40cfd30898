#pragma once

// Hand-made lesson, card and category records for the lesson and category
// tests, built with the shared byte builder.

#include "bytebuilder.h"
#include "encoding/serialization.h"

#include <QString>

#include <cstdint>
#include <string>

// A category record of version 100 without lessons.
inline ByteVector emptyCategoryRecord(const std::string &name, bool userDefined)
{
    return Bytes().u32(100).str(name).boolean(userDefined).u32(0).bytes;
}

// A card record of version 148 without attachments.
inline ByteVector cardRecord148(const QString &question, const QString &answer,
                                const QString &mnemonic, int8_t reverseBox,
                                int32_t reverseTimes, int8_t box, int32_t times, bool active,
                                int32_t lastLearnDay, int32_t reservedFlag)
{
    Bytes r;
    r.u32(148).qstr(question).qstr(answer).qstr(mnemonic);
    r.u8(reverseBox).i32(reverseTimes);
    r.u8(box).i32(times);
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
    Bytes r;
    r.qstr(question).qstr(QString()).qstr(QString());
    r.u8(0).i32(0).u8(box).i32(0);
    r.i32(0).i32(1);
    r.i32(0).i32(0).i32(0);
    for (int i = 0; i < 6; ++i)
        r.i32(0);
    if (lessonVersion >= 141 && lessonVersion <= 146)
        r.i32(reservedFlag);
    return r.bytes;
}
