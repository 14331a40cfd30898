/*
 * Reads and writes the mobile account list: a version word, an account count, each account as a
 * message header with two 8-bit strings, then the selected index. The index is kept within 0 to
 * 999 when written and when read, and any value outside becomes 0.
 */
#include "records/cmxmobileaccounts.h"

namespace {

constexpr uint32_t kListVersion = 100;

// Header (2 + 4) and the two string counts: the least an account takes.
constexpr unsigned kMinAccountBytes = 14;

// For example -1 and 1000 both become 0, while 5 stays 5.
int32_t clampedIndex(int32_t index)
{
    return (index < 0 || index > 999) ? 0 : index;
}

} // namespace

CMXHolderMobileAcc::CMXHolderMobileAcc()
    : CBaseMessage(0)
{
}

CMXHolderMobileAcc::~CMXHolderMobileAcc() = default;

void CMXHolderMobileAcc::serialize(ByteVector &out)
{
    serializeHeader(out);
    serializeString(firstEntry, out);
    serializeString(secondEntry, out);
}

unsigned CMXHolderMobileAcc::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deserializeHeader(in, pos);
    pos += deSerializeString(in, pos, firstEntry);
    pos += deSerializeString(in, pos, secondEntry);
    return pos - offset;
}

CMXMobileUserListe::CMXMobileUserListe()
{
    version = kListVersion;
}

CMXMobileUserListe::~CMXMobileUserListe() = default;

void CMXMobileUserListe::serialize(ByteVector &out)
{
    CMySerializable::serialize(out);
    serializeUInt(static_cast<uint32_t>(accounts.size()), out);
    for (CMXHolderMobileAcc &account : accounts)
        account.serialize(out);
    // The member itself is clamped, so writing also corrects the index held in memory.
    currentIndex = clampedIndex(currentIndex);
    serializeInt(currentIndex, out);
}

unsigned CMXMobileUserListe::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += CMySerializable::deserialize(in, pos);
    // A list of any other version stops after its header, leaving the accounts and the index as
    // they were.
    if (readVersion != kListVersion)
        return pos - offset;

    uint32_t count = 0;
    pos += deSerializeUInt(in, pos, count);
    checkElementCount(in, pos, count, kMinAccountBytes, "CMXMobileUserListe::deserialize");
    // Accounts are appended to whatever the list already holds.
    for (uint32_t i = 0; i < count; ++i) {
        CMXHolderMobileAcc account;
        pos += account.deserialize(in, pos);
        accounts.append(account);
    }

    int32_t index = 0;
    pos += deSerializeInt(in, pos, index);
    currentIndex = clampedIndex(index);
    return pos - offset;
}
