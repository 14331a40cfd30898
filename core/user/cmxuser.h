#pragma once

#include "encoding/serialization.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "records/cmxmobileaccounts.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <string>

class CMXLection;

// One profile. Constructing a user makes it the data holder's current user.
// The user owns the lessons and cards filed under its categories and releases
// them when it is destroyed.
class CMXUser : public CMySerializable
{
public:
    CMXUser();
    CMXUser(const CMXUser &) = delete;
    CMXUser &operator=(const CMXUser &) = delete;
    ~CMXUser() override;

    void setName(const std::string &newName) { userName = newName; }
    std::string name() const { return userName; }
    void setPasswordDigest(const std::string &digest) { digestText = digest; }
    std::string passwordDigest() const { return digestText; }

    void addKategorie(const CMXKategorie &k);
    bool hasKategorie(const CMXKategorie &k) const;
    bool selectKategorie(const CMXKategorie &k);
    void updateKategorie(const CMXKategorie &k, const std::string &newName);
    bool isKategorieUserDefined(const CMXKategorie &k) const;
    void removeKategorie(unsigned index);
    QList<CMXKategorie> kategorien() const { return kategorieList; }
    QList<CMXLection *> currentKategorieLections() const;
    bool addLectionToKategorie(CMXLection *lection);
    bool moveLectionToKategorie(const CMXKategorie &k, CMXLection *lection,
                                bool removeFromCurrent);
    void detachLection(CMXLection *lection);
    // Destroys detached lessons with their sub-lessons and cards, except what
    // this user still holds some other way.
    void releaseDetachedLections(const QList<CMXLection *> &detached) const;
    // keptFile: a file of the folder that stays, with the folder (the lock
    // that marks the profile as in use while it goes).
    void deleteProfileFolder(const QString &profilesFolder, const QString &keptFile = QString());

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;
    // The number of bytes serialize() appends (see CMXVocable::recordSize).
    qint64 recordSize();

    std::string userName;
    // The digest form of the password (records before version 133 hold the
    // password itself; reading turns it into its digest form).
    std::string digestText;
    CMXProgramOptions options;
    int32_t windowWidth = -1;
    int32_t windowHeight = -1;
    // Held as pairs so that a text containing "#" survives a write and read.
    QList<QPair<QString, QString>> reservedPairs;
    QList<CMXLection *> lectionList;
    CMXMobileUserListe mobileUsers;
    QList<CMXKategorie> kategorieList;
    int32_t loadedVersion = 0;
    int32_t currentKategorie = 0;
    int32_t wrongToday = 0;
    int32_t rightToday = 0;

private:
    struct FilingIndex;
    // Files a lesson read from an old record, keeping it even when its name
    // repeats in its category.
    void fileReadLection(CMXLection *lection, FilingIndex &index);
    // Appends the category unless one of its name is there; true when added.
    bool addReadKategorie(const CMXKategorie &k, FilingIndex &index);
};

// The digest form of a password: MD5 of its Latin-1 bytes, each digest byte
// one Latin-1 character, cut before the first zero byte.
std::string passwordDigestOf(const QString &password);
// True when name is one safe path component: not empty, not "." or "..",
// and without "/", "\\" or NUL.
bool isSafePathComponent(const QString &name);
