#pragma once

#include "encoding/serialization.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxmobileaccounts.h"
#include "records/ownedlist.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// One profile. Constructing a user makes it the data holder's current user.
// The user owns its top-level lessons (lectionList); its categories refer to
// them.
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
    // Files the lesson and takes it; a refused lesson stays with the caller.
    bool addLectionToKategorie(std::unique_ptr<CMXLection> &lection);
    // A sub-lesson moved to a category becomes one of the user's top-level
    // lessons: the user takes it from its parent lesson.
    bool moveLectionToKategorie(const CMXKategorie &k, CMXLection *lection,
                                bool removeFromCurrent);
    // Takes the lesson out of the categories and hands it over; null when it
    // is no lesson of this user's list.
    std::unique_ptr<CMXLection> detachLection(CMXLection *lection);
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
    // Every top-level lesson: those read with the record, filed with
    // addLectionToKategorie or moved out of a parent lesson into a category.
    COwnedList<CMXLection> lectionList;
    CMXMobileUserListe mobileUsers;
    QList<CMXKategorie> kategorieList;
    int32_t loadedVersion = 0;
    int32_t currentKategorie = 0;
    int32_t wrongToday = 0;
    int32_t rightToday = 0;

private:
    struct FilingIndex;
    // A lesson filed in a category is a top-level lesson: one still below a
    // parent lesson comes out of it into lectionList.
    void takeFromParent(CMXLection *lection);
    // Files a lesson read from an old record, keeping it even when its name
    // repeats in its category.
    void fileReadLection(std::unique_ptr<CMXLection> read, FilingIndex &index);
    // Appends the category unless one of its name is there; true when added.
    bool addReadKategorie(const CMXKategorie &k, FilingIndex &index);
};

// The digest form of a password: MD5 of its Latin-1 bytes, each digest byte
// one Latin-1 character, cut before the first zero byte.
std::string passwordDigestOf(const QString &password);
// True when name is one safe path component: not empty, not "." or "..",
// and without "/", "\\" or NUL.
bool isSafePathComponent(const QString &name);
