#pragma once

#include "app/cmxctrllection.h"
#include "app/cmxctrlmain.h"
#include "cardtext/cardhtml.h"
#include "encoding/cmxexception.h"
#include "records/cmxkategorie.h"
#include "storage/cmxappsettings.h"
#include "storage/profilesession.h"

#include <QList>
#include <QProcess>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class CMXUser;
class QSettings;

// The one program-wide data object: users, current user, settings record,
// controllers, and the profile store.
class CMXDataHolder
{
public:
    // Built on the first call; the same object until destroy().
    static CMXDataHolder *instance();
    // Tears the holder down (main calls it after the event loop, while the
    // application object still exists). A later instance() builds a new one.
    static void destroy();

    // --- profile store ---
    // A profile file larger than this is refused unread: the cipher takes
    // less than 2 GiB of cipher text, so no profile the program wrote comes
    // near it.
    static constexpr qint64 kMaxProfileFileSize = qint64(1) << 31;
    // The largest user record storeProfile can write: what the cipher takes.
    // Its file (the mark and the cipher text) stays within the size above.
    static constexpr qint64 kMaxProfileRecordSize = qint64(ProfileCipher::kMaxInputSize);
    // How many bytes the user's record may still grow before storeProfile
    // could no longer write it; negative when it already cannot. Without a
    // user, the whole of kMaxProfileRecordSize. Encodes changed pictures as a
    // store would (and keeps them for it).
    static qint64 profileRoom(CMXUser *user);
    // Loads every profile below the profiles folder and appends the users.
    // True when none failed. Throws CMXException when the folder is missing,
    // and after loading the others when a profile raised one.
    bool readProfiles();
    // Writes the user's profile enciphered; true, or throws CMXException
    // (the previous file stays as it was).
    bool storeProfile(CMXUser *user);
    // storeProfile for every user whose record this program changed or
    // whose profiles folder moved; never over a file that changed on disk
    // since this program read or wrote it, nor for a profile that another
    // program has open (both logged).
    void storeAllProfiles();
    // Reads the profile of the user at index again when its file changed
    // since this program read or wrote it (another program saved it). False
    // when it can no longer be read: the user is then taken out of the list
    // and deleted.
    bool rereadChangedProfile(int index);
    // Appends the user and writes its profile in the plain form. Throws
    // CMXException (and takes the user out of the list again) when the file
    // cannot be written, CMXNameTakenException when another program has
    // made or is making a profile of that name.
    void addNewUser(CMXUser *user);
    void deleteAllUsers();
    bool checkLogin(int index, const QString &name, const QString &password);
    // The profile stays locked until its folder is gone; false, with nothing
    // deleted, also when another program has it open.
    bool deleteUser(int index, const QString &password);
    // 0 valid, 1 empty or leading blank, 2 taken, 3 forbidden character.
    static int validateUserName(const std::string &name, const QList<CMXUser *> &list);
    // path: a profile file, in the file system's 8-bit encoding.
    bool makeBackup(const std::string &path);
    bool profilesDirExists() const;
    // The cipher key and initialisation vector: the optional "Kognitra.ini"
    // keys "ProfileCipherKey" and "ProfileCipherIV" (16 characters each),
    // else the built-in pair. Never written to the file, never logged.
    std::string retrieveKey(int mode) const;
    std::string retrieveIV(int mode) const;
    static bool copyFolder(const QString &source, const QString &destination, bool overwrite);

    // The profiles folder of the settings record (empty without one).
    QString profilesFolder() const;
    // profiles folder + "/" + name
    QString profileFolderPath(const QString &userName) const;
    // profiles folder + "/" + name + "/" + name + ".profile"
    QString profileFilePath(const QString &userName) const;

    // --- profile lock ---
    // Marks the user's profile as open in this program while the user is
    // logged in or deleted (see CProfileSession); a lock held on another
    // profile is given up. Released by unlockProfile and when the holder
    // goes.
    CFolderLock::Result lockProfile(const CMXUser *user);
    void unlockProfile();
    // After lockProfile answered OpenElsewhere: the other computer that the
    // lock names (a home folder shared by several), else empty.
    QString profileLockHost() const;

    // --- settings ---
    // A new settings object on "Kognitra.ini" (caller deletes it); sets up a
    // first start when the file is missing.
    QSettings *openSettings();
    void writeDefaultSettings();
    QString settingsFilePath() const;
    // The main window's settings operations. readSettings fills the settings
    // record and autoUpdateEnabled and returns the main window's copies;
    // it writes nothing except at a first start.
    CMXWindowSettings readSettings();
    // Writes all keys; rememberedUser goes to "LastUser". Returns the lesson
    // folder that the main window takes over.
    QString writeSettings(const QString &rememberedUser);
    // Writes "LastUser" only.
    void writeLastUser(const QString &rememberedUser);

    // --- help program ---
    void showHelp(int page);

    QList<CMXUser *> users;
    CMXUser *currentUser = nullptr;
    QString baseFolder;
    CMXAppSettings *appSettings = nullptr;
    CMXCtrlMain ctrlMain;
    CMXKategorieListe kategorieListe;
    CMXCtrlLection ctrlLection;
    QProcess helpProcess;

private:
    CMXDataHolder();
    ~CMXDataHolder();
    CMXDataHolder(const CMXDataHolder &) = delete;
    CMXDataHolder &operator=(const CMXDataHolder &) = delete;

    CMXAppSettings &settingsRecord();
    std::string cipherSecret(const char *key, const char *builtIn) const;
    void removeUserFromList(CMXUser *user);
    enum class ProfileRead { Loaded, NotLoaded, Corrupted };
    // Reads the profile of one user folder into loaded (when Loaded) and
    // remembers the file in the session. A CMXException other than a
    // deserialisation one is logged, kept in otherFailure (the first only)
    // and counted as corrupted. Running out of memory counts as corrupted,
    // logged and kept in otherFailure as well.
    ProfileRead readOneProfile(const QString &folderName,
                               std::optional<CMXException> &otherFailure,
                               std::unique_ptr<CMXUser> &loaded);
    ProfileRead readProfileFile(const QString &folderName,
                                std::optional<CMXException> &otherFailure,
                                std::unique_ptr<CMXUser> &loaded);
    // The user's profile file; throws the store's CMXException for a name
    // that cannot name a folder.
    QString storableProfileFile(const QString &name) const;
    static ByteVector recordToStore(CMXUser &user, const QString &file);
    // Enciphers the record in place and writes it as the user's profile.
    void writeProfile(const QString &name, ByteVector &record);
    void storeChangedProfile(CMXUser &user);
    // The leftovers of killed saves of a profile file and of its backup,
    // each logged.
    static void removeProfileSaveLeftovers(const QString &folder, const QString &fileName);
    bool passwordMatches(const CMXUser *user, const QString &password) const;

    CProfileSession m_session;

    static CMXDataHolder *s_instance;
};

// The standard card font of the program settings: CardFont's while there
// are none. A size below 1 is first set to 12 in the settings.
CardFont standardCardFont();

// The selection bits a lesson carries for a method, answered for the current
// user's learning options: 0 without a user or for an unknown method. A
// profile being read is the current user, so its older lessons get the bits
// of its own options.
uint8_t maskForMethod(int32_t methodId);
