#pragma once

#include "encoding/serialization.h"
#include "records/cbasemessage.h"

#include <QList>

#include <cstdint>
#include <string>

class CMXProgramOptions;

// Message types of the server protocol.
enum : uint16_t {
    kMessageTypeNested = 0,
    kMessageTypeLection = 2,
    kMessageTypeFileList = 3,
    kMessageTypeLogin = 4,
    kMessageTypeCreateAccount = 5,
};

// Account name, password, a flag and a number; also the layout of the login.
class CAccountBaseMessage : public CBaseMessage
{
public:
    explicit CAccountBaseMessage(uint16_t type = kMessageTypeNested);
    ~CAccountBaseMessage() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    std::string accountName;
    std::string accountPassword;
    bool accountFlag = false;
    uint32_t accountValue = 0;

protected:
    void serializeAccountFields(ByteVector &out) const;
    unsigned deserializeAccountFields(const ByteVector &in, unsigned offset);
};

class CLoginMessage : public CAccountBaseMessage
{
public:
    CLoginMessage();
    ~CLoginMessage() override;
};

// Travels inside the 6-byte frame.
class CCreateAccountMessage : public CAccountBaseMessage
{
public:
    CCreateAccountMessage();
    ~CCreateAccountMessage() override;

    // Appends the framed message.
    void serialize(ByteVector &out) override;
    // Reads the frame, then the message; the frame's length must match the
    // bytes from offset to the end and the bytes the message takes.
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    ByteVector payload;
};

// A lesson record as bytes.
class CLectionMessage : public CBaseMessage
{
public:
    CLectionMessage();
    ~CLectionMessage() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    ByteVector lectionBytes;
};

class CFileHeaderInfo : public CBaseMessage
{
public:
    CFileHeaderInfo();
    ~CFileHeaderInfo() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    std::string fileName;
    uint32_t firstNumber = 0;
    uint32_t secondNumber = 0;
    int32_t signedNumber = 0;
};

// One file of a file list, with optional learning options (owned).
class CServerFileHolder : public CBaseMessage
{
public:
    CServerFileHolder();
    CServerFileHolder(const CServerFileHolder &) = delete;
    CServerFileHolder &operator=(const CServerFileHolder &) = delete;
    ~CServerFileHolder() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    CFileHeaderInfo headerInfo;
    ByteVector contents;
    CMXProgramOptions *options = nullptr;
};

// An account and its files (owned).
class CFileListMessage : public CBaseMessage
{
public:
    CFileListMessage();
    CFileListMessage(const CFileListMessage &) = delete;
    CFileListMessage &operator=(const CFileListMessage &) = delete;
    ~CFileListMessage() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    CAccountBaseMessage account;
    QList<CServerFileHolder *> files;
    uint16_t listShort = 0;
    uint32_t listWord = 0;
};

// --- the frame: uint32 total length (message + 6), then 0xCA 0xFE ---

constexpr unsigned kFrameSize = 6;

ByteVector verificationMarker();
bool verifyMarker(const ByteVector &a, const ByteVector &b);
// Puts the frame in front of the whole vector.
void encodeMessageVerification(ByteVector &bytes);
// Returns 6 when a frame starts at offset whose length equals the bytes from
// offset to the end; throws CMXDeserializationException otherwise.
unsigned decodeMessageVerification(const ByteVector &in, unsigned offset);
