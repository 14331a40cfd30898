/*
 * Declares the mobile account record and the list that stores those accounts together with a
 * selected index.
 */
#pragma once

#include "records/cbasemessage.h"

#include <QList>

#include <string>

// One mobile-phone account (carried with the user, never stored by it).
class CMXHolderMobileAcc : public CBaseMessage
{
public:
    CMXHolderMobileAcc();
    CMXHolderMobileAcc(const CMXHolderMobileAcc &) = default;
    CMXHolderMobileAcc &operator=(const CMXHolderMobileAcc &) = default;
    ~CMXHolderMobileAcc() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    std::string firstEntry;
    std::string secondEntry;
    // Neither serialize nor deserialize touches this entry, so it lives only in memory.
    std::string unstoredEntry;
};

class CMXMobileUserListe : public CMySerializable
{
public:
    CMXMobileUserListe();
    ~CMXMobileUserListe() override;

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    // Reading and writing clamp this to 0 to 999.
    int32_t currentIndex = 0;
    QList<CMXHolderMobileAcc> accounts;
};
