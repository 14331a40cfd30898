/*
 * Reads and writes the server protocol's message records as fixed sequences of fields, each
 * deserialize reading back in the same order exactly what its serialize writes. Every deserialize
 * starts at an offset and returns the bytes it took, so nested records (the account of a file
 * list, the header info and options of a file holder) chain by adding their counts to a running
 * position. The frame is a uint32 total length followed by a two-byte marker; the create-account
 * message puts it on and checks it itself, and that check demands the frame reach exactly to the
 * buffer's end.
 */
#include "messages.h"

#include "encoding/cmxexception.h"
#include "learning/cmxprogramoptions.h"

#include <memory>

namespace {

// The least bytes a file holder takes: its header, the header-info record
// (header, name count, three numbers), the contents count and the flag.
constexpr unsigned kMinFileHolderBytes = 6 + (6 + 4 + 4 + 4 + 4) + 4 + 1;

// Shared by the frame check and the create-account length check, so both failures carry the same
// text.
[[noreturn]] void throwFrameError()
{
    throw CMXDeserializationException(
        QStringLiteral("CMXDeserializationException caught at decodeMessageVerification()."));
}

} // namespace

// --- CAccountBaseMessage ---

CAccountBaseMessage::CAccountBaseMessage(uint16_t type)
    : CBaseMessage(type)
{
}

CAccountBaseMessage::~CAccountBaseMessage() = default;

void CAccountBaseMessage::serialize(ByteVector &out)
{
    serializeHeader(out);
    serializeAccountFields(out);
}

unsigned CAccountBaseMessage::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += deserializeAccountFields(in, pos);
    return pos - offset;
}

// Login, create-account and the account of a file list all use this one field order; changing it
// changes each of them on the wire.
void CAccountBaseMessage::serializeAccountFields(ByteVector &out) const
{
    serializeString(accountName, out);
    serializeString(accountPassword, out);
    serializeBool(accountFlag, out);
    serializeUInt(accountValue, out);
}

unsigned CAccountBaseMessage::deserializeAccountFields(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deSerializeString(in, pos, accountName);
    pos += deSerializeString(in, pos, accountPassword);
    pos += deSerializeBool(in, pos, accountFlag);
    pos += deSerializeUInt(in, pos, accountValue);
    return pos - offset;
}

// --- CLoginMessage ---

CLoginMessage::CLoginMessage()
    : CAccountBaseMessage(kMessageTypeLogin)
{
}

CLoginMessage::~CLoginMessage() = default;

// --- CCreateAccountMessage ---

CCreateAccountMessage::CCreateAccountMessage()
    : CAccountBaseMessage(kMessageTypeCreateAccount)
{
}

CCreateAccountMessage::~CCreateAccountMessage() = default;

void CCreateAccountMessage::serialize(ByteVector &out)
{
    // Framed on its own, so that bytes already in out stay outside the frame.
    ByteVector message;
    serializeHeader(message);
    serializeAccountFields(message);
    serializeUCVector(payload, message);
    // Only the new record is wrapped: a 30-byte message gets length 36 and the marker in front of
    // it.
    encodeMessageVerification(message);
    appendBytes(message, out);
}

unsigned CCreateAccountMessage::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    // Throws before any field is read when the stored length differs from in.size() - pos or the
    // marker does not match; otherwise pos moves past the 6 frame bytes.
    pos += decodeMessageVerification(in, pos);
    pos += deserializeHeader(in, pos);
    pos += deserializeAccountFields(in, pos);
    pos += deSerializeUCVector(in, pos, payload);
    // The frame claims the rest of the buffer; the message must fill it.
    if (pos != in.size())
        throwFrameError();
    return pos - offset;
}

// --- CLectionMessage ---

CLectionMessage::CLectionMessage()
    : CBaseMessage(kMessageTypeLection)
{
}

CLectionMessage::~CLectionMessage() = default;

void CLectionMessage::serialize(ByteVector &out)
{
    serializeHeader(out);
    serializeUCVector(lectionBytes, out);
}

unsigned CLectionMessage::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += deSerializeUCVector(in, pos, lectionBytes);
    return pos - offset;
}

// --- CFileHeaderInfo ---

CFileHeaderInfo::CFileHeaderInfo()
    : CBaseMessage(kMessageTypeNested)
{
}

CFileHeaderInfo::~CFileHeaderInfo() = default;

void CFileHeaderInfo::serialize(ByteVector &out)
{
    serializeHeader(out);
    serializeString(fileName, out);
    serializeUInt(firstNumber, out);
    serializeUInt(secondNumber, out);
    serializeInt(signedNumber, out);
}

unsigned CFileHeaderInfo::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += deSerializeString(in, pos, fileName);
    pos += deSerializeUInt(in, pos, firstNumber);
    pos += deSerializeUInt(in, pos, secondNumber);
    pos += deSerializeInt(in, pos, signedNumber);
    return pos - offset;
}

// --- CServerFileHolder ---

CServerFileHolder::CServerFileHolder()
    : CBaseMessage(kMessageTypeNested)
{
}

CServerFileHolder::~CServerFileHolder()
{
    delete options;
}

void CServerFileHolder::serialize(ByteVector &out)
{
    serializeHeader(out);
    headerInfo.serialize(out);
    serializeUCVector(contents, out);
    // The flag records whether options follow, and deserialize reads options only when it is set.
    serializeBool(options != nullptr, out);
    if (options)
        options->serialize(out);
}

unsigned CServerFileHolder::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += headerInfo.deserialize(in, pos);
    pos += deSerializeUCVector(in, pos, contents);
    bool hasOptions = false;
    pos += deSerializeBool(in, pos, hasOptions);
    if (hasOptions) {
        auto read = std::make_unique<CMXProgramOptions>();
        read->readVersion = 100;
        pos += read->deserialize(in, pos);
        // The old options are deleted only after the new ones have been read; if reading throws,
        // the previous options stay and unique_ptr frees the partial ones.
        delete options;
        options = read.release();
    }
    return pos - offset;
}

// --- CFileListMessage ---

CFileListMessage::CFileListMessage()
    : CBaseMessage(kMessageTypeFileList)
{
}

CFileListMessage::~CFileListMessage()
{
    qDeleteAll(files);
}

void CFileListMessage::serialize(ByteVector &out)
{
    serializeHeader(out);
    account.serialize(out);
    // The count is written as uint32, the width deserialize reads back.
    serializeUInt(static_cast<uint32_t>(files.size()), out);
    for (CServerFileHolder *file : files)
        file->serialize(out);
    serializeUShort(listShort, out);
    serializeUInt(listWord, out);
}

unsigned CFileListMessage::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += account.deserialize(in, pos);
    uint32_t count = 0;
    pos += deSerializeUInt(in, pos, count);
    // The count comes from the buffer; checkElementCount gets the 33-byte least size of a holder
    // (6 + 22 + 4 + 1) and runs before the loop creates any holder.
    checkElementCount(in, pos, count, kMinFileHolderBytes, "CFileListMessage::deserialize");
    for (uint32_t i = 0; i < count; ++i) {
        auto file = std::make_unique<CServerFileHolder>();
        pos += file->deserialize(in, pos);
        // A holder joins the list only after it has read through; if it throws, unique_ptr frees
        // it, and those already appended are deleted by the list's destructor.
        files.append(file.release());
    }
    pos += deSerializeUShort(in, pos, listShort);
    pos += deSerializeUInt(in, pos, listWord);
    return pos - offset;
}

// --- the frame ---

ByteVector verificationMarker()
{
    return ByteVector{0xCA, 0xFE};
}

bool verifyMarker(const ByteVector &a, const ByteVector &b)
{
    // Vector equality: same length and same bytes.
    return a == b;
}

void encodeMessageVerification(ByteVector &bytes)
{
    ByteVector framed;
    framed.reserve(bytes.size() + kFrameSize);
    // The stored length counts the frame too, e.g. 30 message bytes give 36.
    serializeUInt(static_cast<uint32_t>(bytes.size() + kFrameSize), framed);
    appendBytes(verificationMarker(), framed);
    appendBytes(bytes, framed);
    // The swap leaves the framed bytes in the caller's vector.
    bytes.swap(framed);
}

unsigned decodeMessageVerification(const ByteVector &in, unsigned offset)
{
    uint32_t length = 0;
    // The length sits at offset and the marker at offset + 4; both are compared in 64 bits so the
    // buffer size is not cut to 32 bits.
    deSerializeUInt(in, offset, length);
    ByteVector marker;
    deSerializeUCVectorFixSize(in, offset + 4, marker, 2);
    // The frame must account for every byte from offset to the end.
    if (uint64_t(length) != uint64_t(in.size()) - offset
        || !verifyMarker(marker, verificationMarker()))
        throwFrameError();
    // Only the frame's own size is returned, so the caller reads the message from just behind it.
    return kFrameSize;
}
