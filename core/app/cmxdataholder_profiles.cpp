// The profile store of CMXDataHolder: loading, storing, creating and deleting
// profiles, the login check and the backup copies.

#include "app/cmxdataholder.h"

#include "encoding/cmxexception.h"
#include "encoding/exceptiontext.h"
#include "encoding/latin1.h"
#include "encoding/version.h"
#include "records/cmxlection.h"
#include "storage/csvfile.h"
#include "storage/errorlog.h"
#include "storage/regularfile.h"
#include "storage/savefile.h"
#include "user/cmxuser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

#include <memory>
#include <new>
#include <optional>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

// A CSV import's cards fit a profile several times over.
static_assert(4 * CsvFile::kMaxStoredBytes <= CMXDataHolder::kMaxProfileFileSize,
              "one import takes at most a quarter of a profile");

namespace {

constexpr unsigned char kEncipheredMark = 0x33; // the character "3"
constexpr int kCipherMode = 3;

// Used while "Kognitra.ini" names no pair of its own.
const char kBuiltInKey[] = "Kgn#Prf-Key:1517";
const char kBuiltInIV[] = "Kgn#Prf-IV!:2009";

constexpr qint64 kCopyChunk = 1 << 20;

// Puts the data holder's current user back when the scope ends: constructing
// a user makes it current, loading must not.
class CCurrentUserKeeper
{
public:
    explicit CCurrentUserKeeper(CMXDataHolder &holder)
        : m_holder(holder), m_previous(holder.currentUser)
    {
    }
    ~CCurrentUserKeeper() { m_holder.currentUser = m_previous; }
    CCurrentUserKeeper(const CCurrentUserKeeper &) = delete;
    CCurrentUserKeeper &operator=(const CCurrentUserKeeper &) = delete;

private:
    CMXDataHolder &m_holder;
    CMXUser *m_previous;
};

// Copies source over destination through a temporary file: an existing
// destination is replaced only by a complete copy. On failure, error holds
// the file system's reason.
bool copyFileReplacing(const QString &source, const QString &destination, QString *error = nullptr,
                       QFileDevice::Permissions mode = {})
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QSaveFile out(destination);
    auto fail = [&](const QFileDevice &device) {
        if (error)
            *error = device.errorString();
        return false;
    };
    if (!openForReplacing(out))
        return fail(out);
    QByteArray chunk(static_cast<int>(qMin(kCopyChunk, qMax<qint64>(in.size(), 1))), '\0');
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0)
            return fail(in);
        if (got == 0)
            break;
        if (!writeAll(out, chunk.constData(), got))
            return fail(out);
    }
    QString reason;
    if (!commitSaveFile(out, mode, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

// A link where a file of the profiles folder belongs is removed, so that the
// file is written in its place and never through it (QSaveFile follows
// links).
void dropLink(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
}

// The old backup is replaced only by a complete new one, private to its user.
bool writeBackup(const QString &file, QString *error = nullptr)
{
    const QString backup = file + QStringLiteral(".bak");
    dropLink(backup);
    return copyFileReplacing(file, backup, error, kPrivateFileMode);
}

bool readWholeFile(QFile &file, qint64 size, ByteVector &bytes)
{
    bytes.clear();
    return appendFromFile(file, size, bytes);
}

// The backup of a profile being loaded, written from the bytes just read
// (before deciphering changes them) beside the old backup, which it replaces
// only when commit() is called once the profile has loaded.
class CPendingBackup
{
public:
    CPendingBackup(const QString &file, const char *mark, const ByteVector &bytes)
        : m_out(file + QStringLiteral(".bak"))
    {
        dropLink(m_out.fileName());
        m_written = openForReplacing(m_out) && writeAll(m_out, mark, mark ? 1 : 0)
                    && writeAll(m_out, bytes);
    }
    bool commit(QString *error)
    {
        if (!m_written) {
            *error = m_out.errorString();
            return false;
        }
        return commitSaveFile(m_out, kPrivateFileMode, error);
    }

private:
    QSaveFile m_out;
    bool m_written = false;
};

// The sub-folders of folder whose names are not valid UTF-8, with every
// byte outside printable ASCII written as \xNN. Qt's listing leaves such
// names out without a word.
QStringList undecodableFolderNames(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(name);
        if (!utf8.hasError())
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISDIR(status.st_mode))
            continue;
        QString shown;
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && byte != '\\')
                shown += QLatin1Char(c);
            else
                shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        }
        names << shown;
    }
    ::closedir(dir);
#else
    Q_UNUSED(folder);
#endif
    return names;
}

uint32_t leadingVersionWord(const ByteVector &bytes)
{
    if (bytes.size() < 4)
        return 0;
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
           | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

QString hexRun(ByteVector::const_iterator from, ByteVector::const_iterator to)
{
    QString text;
    for (auto it = from; it != to; ++it)
        text += QString::number(*it, 16) + QLatin1Char(' ');
    return text;
}

QString versionCheckText(const QString &file)
{
    return QStringLiteral("Profile \"%1\" was neither decoded nor can it be deserialized; the file "
                          "version check failed when readingProfiles().")
        .arg(file);
}

// reason: the file system's own words, after the text's closing blank.
[[noreturn]] void throwStoreStreamError(const QString &file, const QString &reason = QString())
{
    throw CMXException(
        QObject::tr("Storing profile %1 failed, since the output stream could not be opened. ")
            .arg(file)
        + reason);
}

} // namespace

QString CMXDataHolder::profilesFolder() const
{
    return appSettings ? appSettings->profilesPath() : QString();
}

QString CMXDataHolder::profileFolderPath(const QString &userName) const
{
    return profilesFolder() + QLatin1Char('/') + userName;
}

QString CMXDataHolder::profileFilePath(const QString &userName) const
{
    return profileFolderPath(userName) + QLatin1Char('/') + userName + QStringLiteral(".profile");
}

CFolderLock::Result CMXDataHolder::lockProfile(const CMXUser *user)
{
    if (!user)
        return CFolderLock::Result::Failed;
    const QString name = latin1ToQString(user->name());
    const QString folder = profileFolderPath(name);
    const CFolderLock::Result result = m_session.open(name, folder);
    if (result == CFolderLock::Result::Failed)
        writeErrorLog(QStringLiteral("The profile folder %1 could not be locked; it is used "
                                     "without a lock.")
                          .arg(QDir::cleanPath(folder)));
    return result;
}

void CMXDataHolder::unlockProfile()
{
    m_session.close();
}

QString CMXDataHolder::profileLockHost() const
{
    return m_session.otherHost();
}

bool CMXDataHolder::profilesDirExists() const
{
    const QString folder = profilesFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

std::string CMXDataHolder::cipherSecret(const char *key, const char *builtIn) const
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(QLatin1String(key));
    if (!value.isValid())
        return builtIn;
    // An unquoted comma makes the ini reader split the text into a list.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    bool usable = text.size() == 16;
    for (const QChar c : text)
        usable = usable && c.unicode() > 0 && c.unicode() <= 0xFF;
    if (!usable) {
        writeErrorLog(QStringLiteral("%1 in Kognitra.ini is ignored: it must hold 16 characters.")
                          .arg(QLatin1String(key)));
        return builtIn;
    }
    return text.toLatin1().toStdString();
}

std::string CMXDataHolder::retrieveKey(int /*mode*/) const
{
    return cipherSecret("ProfileCipherKey", kBuiltInKey);
}

std::string CMXDataHolder::retrieveIV(int /*mode*/) const
{
    return cipherSecret("ProfileCipherIV", kBuiltInIV);
}

bool CMXDataHolder::readProfiles()
{
    const QString folder = profilesFolder();
    writeErrorLog(QStringLiteral("info: trying to read from %1").arg(folder));
    if (!profilesDirExists()) {
        throw CMXException(QObject::tr("The specified profiles-directory (%1) was not found. "
                                       "Kognitra will not continue loading profiles.")
                               .arg(folder));
    }

    // Sorted, so that the users appear in the same order on every system.
    const QStringList names = QDir(folder + QLatin1Char('/'))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name | QDir::IgnoreCase);
    bool error = false;
    bool deserialisationError = false;
    std::optional<CMXException> firstOtherFailure;
    for (const QString &undecodable : undecodableFolderNames(folder)) {
        writeErrorLog(QStringLiteral("Profile folder \"%1/%2\" was not loaded since its name is "
                                     "not valid UTF-8.")
                          .arg(folder, undecodable));
        error = true;
    }

    for (const QString &name : names) {
        std::unique_ptr<CMXUser> loaded;
        switch (readOneProfile(name, firstOtherFailure, loaded)) {
        case ProfileRead::Loaded:
            users.append(loaded.release());
            break;
        case ProfileRead::NotLoaded:
            error = true;
            break;
        case ProfileRead::Corrupted:
            deserialisationError = true;
            break;
        }
    }

    writeErrorLog(QStringLiteral("info: finished reading %1 profiles. the results are: error: %2, "
                                 "deserialisation error: %3")
                      .arg(names.size() + 2)
                      .arg(error ? 1 : 0)
                      .arg(deserialisationError ? 1 : 0));
    if (firstOtherFailure)
        throw *firstOtherFailure;
    return !error && !deserialisationError;
}

CMXDataHolder::ProfileRead
CMXDataHolder::readOneProfile(const QString &name, std::optional<CMXException> &otherFailure,
                              std::unique_ptr<CMXUser> &loaded)
{
    try {
        return readProfileFile(name, otherFailure, loaded);
    } catch (const std::bad_alloc &) {
        // Too large for the memory left: skipped like a corrupted profile,
        // so that the others still load and the program starts.
        const QString file = profileFilePath(name);
        const char *const reason =
            QT_TRANSLATE_NOOP("QObject", "There is not enough memory to read the profile.");
        writeErrorLog(QStringLiteral("Profile \"%1\" is corrupted. Details follow:").arg(file));
        writeErrorLog(QString::fromLatin1(reason));
        if (!otherFailure)
            otherFailure = CMXException(
                QObject::tr("Profile \"%1\" is corrupted: %2").arg(file, QObject::tr(reason)));
        return ProfileRead::Corrupted;
    }
}

CMXDataHolder::ProfileRead
CMXDataHolder::readProfileFile(const QString &name, std::optional<CMXException> &otherFailure,
                               std::unique_ptr<CMXUser> &loaded)
{
    const QString userFolder = profileFolderPath(name);
    const QString file = profileFilePath(name);
    CCurrentUserKeeper keepCurrent(*this);

    // Nothing in the profiles folder is read or written through a link.
    if (QFileInfo(userFolder).isSymLink()) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since its folder is a "
                                     "symbolic link.")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }
    removeProfileSaveLeftovers(userFolder, name + QStringLiteral(".profile"));
    if (QFileInfo(file).isSymLink()) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since the file is a symbolic "
                                     "link.")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }

    QFile in;
    // A folder in its place counts as a file that cannot be opened.
    const FileOpening opened = openRegularFileForReading(in, file);
    if (opened == FileOpening::NotRegular) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since it is not a regular "
                                     "file.")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }
    if (opened != FileOpening::Opened) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since the file could not "
                                     "be opened when readProfiles().")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }
    // Taken before the bytes are read: a change while they are read makes
    // the file count as changed since.
    const CProfileSession::FileStamp stamp = CProfileSession::FileStamp::of(in);
    const qint64 fileSize = in.size();
    if (fileSize > kMaxProfileFileSize) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since the file is larger "
                                     "than a profile can be (%2 bytes).")
                          .arg(file)
                          .arg(fileSize));
        return ProfileRead::NotLoaded;
    }
    if (fileSize == 0) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since the file is empty in "
                                     "readProfiles().")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }
    // The file's bytes go into one buffer, the mark of an enciphered profile
    // apart, so that the cipher text is deciphered where it lies.
    char first = 0;
    ByteVector data;
    bool readOk = in.getChar(&first);
    const bool enciphered = readOk && static_cast<unsigned char>(first) == kEncipheredMark;
    if (readOk) {
        reserveLargeBuffer(data, static_cast<std::size_t>(fileSize));
        if (!enciphered)
            data.push_back(static_cast<unsigned char>(first));
        readOk = appendFromFile(in, fileSize - 1, data);
    }
    if (!readOk) {
        writeErrorLog(QStringLiteral("Profile \"%1\" was not loaded since the file could not "
                                     "be opened when readProfiles().")
                          .arg(file));
        return ProfileRead::NotLoaded;
    }
    const uint32_t plainVersion = leadingVersionWord(data);
    in.close();
    writeErrorLog(QStringLiteral("info: %1 b -> vector. vsize: %2 b. fs closed.")
                      .arg(fileSize)
                      .arg(data.size() + (enciphered ? 1 : 0)));

    CPendingBackup backup(file, enciphered ? &first : nullptr, data);
    ProfileCipher &cipher = ctrlMain.cipher();

    if (enciphered) {
        const std::string key = retrieveKey(kCipherMode);
        const std::string iv = retrieveIV(kCipherMode);
        writeErrorLog(QStringLiteral("info: key and iv of mode 3 retrieved"));
        if (data.size() >= 21) {
            writeErrorLog(QStringLiteral("first and last 10 bytes: [%1 ... %2]")
                              .arg(hexRun(data.cbegin(), data.cbegin() + 10),
                                   hexRun(data.cend() - 10, data.cend())));
        }
        cipher.setLogFile(QFile::encodeName(errorLogPath()).toStdString());
        const bool decrypted = cipher.decryptInPlace(data, key.c_str(), iv.c_str());
        writeErrorLog(QStringLiteral("info: decryption: %1").arg(decrypted ? 1 : 0));
        if (!decrypted) {
            writeErrorLog(QStringLiteral("Profile \"%1\" was not decoded; decryption "
                                         "unsuccessful (1).")
                              .arg(file));
            writeErrorLog(QStringLiteral("Profile \"%1\" was not decoded; decryption "
                                         "successfull, but data vector is invalid (2).")
                              .arg(file));
        }
        writeErrorLog(QStringLiteral("info: attempt to read an encrypted profile..."));
        if (!decrypted) {
            writeErrorLog(QStringLiteral("Profile \"%1\" will not be deserialized in "
                                         "readingProfiles(), since the pointer to the data "
                                         "is invalid.")
                              .arg(file));
            return ProfileRead::NotLoaded;
        }
        // Newer records than this program knows are refused before any
        // user object or backup is made.
        if (leadingVersionWord(data) > static_cast<uint32_t>(kProgramVersion)) {
            writeErrorLog(versionCheckText(file));
            return ProfileRead::NotLoaded;
        }
    } else if (plainVersion == 0 || plainVersion > static_cast<uint32_t>(kProgramVersion)) {
        writeErrorLog(versionCheckText(file));
        return ProfileRead::NotLoaded;
    }

    const QString corrupted =
        enciphered ? QStringLiteral("Decrypted profile \"%1\" is corrupted. Details follow:")
                   : QStringLiteral("Unencrypted profile \"%1\" is corrupted. Details follow:");
    try {
        // The new user is the current one while it reads itself (lessons of
        // older records take its options); keepCurrent restores it after.
        auto user = std::make_unique<CMXUser>();
        const std::size_t consumed = user->deserialize(data, 0);
        const QString storedName = latin1ToQString(user->name());
        if (!isSafePathComponent(storedName)) {
            throw CMXDeserializationException(QStringLiteral(
                "The user name stored in the profile cannot name a profile folder."));
        }
        // A save goes to the folder of the stored name: a profile in another
        // user's folder would overwrite that user's.
        if (storedName != name) {
            throw CMXDeserializationException(
                QStringLiteral("The user name \"%1\" stored in the profile does not match its "
                               "folder \"%2\".")
                    .arg(storedName, name));
        }
        // Old files may carry padding after the record.
        if (consumed < data.size())
            writeErrorLog(QStringLiteral("Profile \"%1\": %2 bytes after the record ignored")
                              .arg(file)
                              .arg(data.size() - consumed));
        // Lessons carried in the category records of the user's lessons are
        // shown nowhere and would be written back unseen.
        int carried = 0;
        for (CMXLection *lesson : user->lectionList)
            carried += lesson->dropCarriedLessons();
        if (carried > 0)
            writeErrorLog(QStringLiteral("info: profile \"%1\": %2 lessons carried in its "
                                         "lessons' category records ignored")
                              .arg(file)
                              .arg(carried));
        const auto record = CProfileSession::RecordDigest::of(data.data(), consumed);
        ByteVector().swap(data);
        QString backupError;
        if (backup.commit(&backupError)) {
            writeErrorLog((enciphered ? QStringLiteral("info: decrypted profile \"%1\" ok, backup "
                                                       "generated.")
                                      : QStringLiteral("info: unencrypted profile \"%1\" ok, "
                                                       "backup generated."))
                              .arg(file));
        } else {
            writeErrorLog(QStringLiteral("Profile \"%1\" was loaded, but its backup could not "
                                         "be written: %2")
                              .arg(file, backupError));
        }
        m_session.remember(name, file, stamp, record);
        loaded = std::move(user);
        return ProfileRead::Loaded;
    } catch (const CMXDeserializationException &e) {
        writeErrorLog(corrupted.arg(file));
        writeErrorLog(exceptionText(e));
        return ProfileRead::Corrupted;
    } catch (const CMXException &e) {
        // Skip this profile, load the others, and report it afterwards,
        // naming the profile.
        writeErrorLog(corrupted.arg(file));
        writeErrorLog(exceptionText(e));
        // The log keeps the reader's English; the user reads it translated.
        const QString reason = QObject::tr(exceptionText(e).toUtf8().constData());
        if (!otherFailure)
            otherFailure =
                CMXException(QObject::tr("Profile \"%1\" is corrupted: %2").arg(file, reason));
        return ProfileRead::Corrupted;
    }
}

void CMXDataHolder::removeProfileSaveLeftovers(const QString &folder, const QString &fileName)
{
    // Only the safe write's own marked names go. Leftovers of the older,
    // unmarked naming stay: they cannot be told from a copy the user made
    // beside the profile.
    const QString profile = folder + QLatin1Char('/') + fileName;
    const QStringList removed =
        removeSaveLeftovers(profile) + removeSaveLeftovers(profile + QStringLiteral(".bak"));
    for (const QString &path : removed)
        writeErrorLog(QStringLiteral("info: removed %1, left by an interrupted save.").arg(path));
}

// The mark, then the cipher text: the record padded to whole blocks.
static_assert(1 + CMXDataHolder::kMaxProfileRecordSize + 16
              <= CMXDataHolder::kMaxProfileFileSize);

qint64 CMXDataHolder::profileRoom(CMXUser *user)
{
    return user ? kMaxProfileRecordSize - user->recordSize() : kMaxProfileRecordSize;
}

bool CMXDataHolder::storeProfile(CMXUser *user)
{
    if (!user)
        return true;
    const QString name = latin1ToQString(user->name());
    ByteVector record = recordToStore(*user, storableProfileFile(name));
    writeProfile(name, record);
    return true;
}

QString CMXDataHolder::storableProfileFile(const QString &name) const
{
    const QString file = profileFilePath(name);
    if (!isSafePathComponent(name))
        throwStoreStreamError(file);
    return file;
}

ByteVector CMXDataHolder::recordToStore(CMXUser &user, const QString &file)
{
    ByteVector record;
    // The previous file's size is a good guess and spares regrowing; the
    // padding of the cipher text needs up to 16 bytes more.
    const qint64 previousSize = qMax<qint64>(QFileInfo(file).size(), 0);
    reserveLargeBuffer(record, static_cast<std::size_t>(previousSize) + 16);
    user.serialize(record);
    return record;
}

void CMXDataHolder::writeProfile(const QString &name, ByteVector &record)
{
    const QString folder = profileFolderPath(name);
    const QString file = storableProfileFile(name);
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder, kPrivateFolderMode);

    const auto written = CProfileSession::RecordDigest::of(record);
    const std::string key = retrieveKey(kCipherMode);
    const std::string iv = retrieveIV(kCipherMode);
    if (!ctrlMain.cipher().encryptInPlace(record, key.c_str(), iv.c_str())) {
        throw CMXException(
            QObject::tr("Storing profile %1 failed, since the Encryption did not succeed.")
                .arg(file));
    }

    // Written beside the old file and renamed over it only when complete.
    dropLink(file);
    QSaveFile out(file);
    if (!openForReplacing(out))
        throwStoreStreamError(file, out.errorString());
    const char mark = static_cast<char>(kEncipheredMark);
    if (!writeAll(out, &mark, 1) || !writeAll(out, record))
        throwStoreStreamError(file, out.errorString());
    QString reason;
    if (!commitSaveFile(out, kPrivateFileMode, &reason))
        throwStoreStreamError(file, reason);
    m_session.remember(name, file, CProfileSession::FileStamp::at(file), written);
}

void CMXDataHolder::storeAllProfiles()
{
    const QList<CMXUser *> list = users;
    for (CMXUser *user : list) {
        if (user)
            storeChangedProfile(*user);
    }
}

void CMXDataHolder::storeChangedProfile(CMXUser &user)
{
    const QString name = latin1ToQString(user.name());
    const QString file = storableProfileFile(name);
    const QString folder = profileFolderPath(name);
    // Under a lock, so that no other program saves the profile meanwhile.
    CFolderLock writing;
    if (m_session.lockForWriting(name, folder, writing) == CFolderLock::Result::OpenElsewhere) {
        writeErrorLog(
            QStringLiteral("info: profile %1 is open in another program and was not written.")
                .arg(file));
        return;
    }
    ByteVector record = recordToStore(user, file);
    switch (m_session.changeOf(name, file, CProfileSession::RecordDigest::of(record))) {
    case CProfileSession::Change::None:
        return;
    case CProfileSession::Change::OnDisk:
        writeErrorLog(QStringLiteral("info: profile %1 changed on disk since this program read it "
                                     "and was not written.")
                          .arg(file));
        return;
    case CProfileSession::Change::Occupied:
        writeErrorLog(QStringLiteral("info: profile %1 is not the file this program read and was "
                                     "not written.")
                          .arg(file));
        return;
    case CProfileSession::Change::Here:
    case CProfileSession::Change::Moved:
        break;
    }
    writeProfile(name, record);
}

bool CMXDataHolder::rereadChangedProfile(int index)
{
    CMXUser *held = users.value(index);
    if (!held)
        return true;
    const QString name = latin1ToQString(held->name());
    const QString file = profileFilePath(name);
    if (!m_session.changedOnDisk(name, file))
        return true;
    writeErrorLog(
        QStringLiteral("info: profile %1 changed on disk since this program read it; it is read "
                       "again.")
            .arg(file));
    std::optional<CMXException> failure;
    std::unique_ptr<CMXUser> loaded;
    // Why it could not be read is in the log.
    const bool read = readOneProfile(name, failure, loaded) == ProfileRead::Loaded;
    const bool wasCurrent = currentUser == held;
    users.removeAt(index);
    delete held;
    if (!read) {
        m_session.forget(name);
        return false;
    }
    users.insert(index, loaded.get());
    if (wasCurrent)
        currentUser = loaded.get();
    loaded.release();
    return true;
}

void CMXDataHolder::removeUserFromList(CMXUser *user)
{
    users.removeAll(user);
}

void CMXDataHolder::addNewUser(CMXUser *user)
{
    if (!user)
        return;
    users.append(user);

    const QString name = latin1ToQString(user->name());
    const QString file = profileFilePath(name);
    auto failText = [&](const QString &reason = QString()) {
        removeUserFromList(user);
        QString text = QObject::tr("Kognitra was unable to open the profile file %1").arg(file);
        if (!reason.isEmpty())
            text += QStringLiteral(": ") + reason;
        return text;
    };
    auto fail = [&](const QString &reason = QString()) { throw CMXException(failText(reason)); };

    if (!isSafePathComponent(name))
        fail();
    // Made and written under its lock: another program that makes the same
    // user at the same moment finds the name taken. A folder made here goes
    // again with the lock while it is empty.
    CFolderLock making;
    const CFolderLock::Result lock =
        m_session.lockForWriting(name, profileFolderPath(name), making);
    // Never write over somebody's existing profile.
    const QFileInfo existing(file);
    if (lock == CFolderLock::Result::OpenElsewhere || existing.exists() || existing.isSymLink())
        throw CMXNameTakenException(failText());

    {
        ByteVector bytes;
        user->serialize(bytes);
        QSaveFile out(file);
        if (!openForReplacing(out) || !writeAll(out, bytes))
            fail(out.errorString());
        QString reason;
        if (!commitSaveFile(out, kPrivateFileMode, &reason))
            fail(reason);
    }

    // Read the profile back into the same object: this sets the versions the
    // record was read with, as for a loaded user.
    QFile in(file);
    ByteVector bytes;
    bool readBack = in.open(QIODevice::ReadOnly) && readWholeFile(in, in.size(), bytes);
    const CProfileSession::FileStamp stamp = CProfileSession::FileStamp::of(in);
    in.close();
    std::size_t consumed = 0;
    if (readBack) {
        try {
            consumed = user->deserialize(bytes, 0);
        } catch (const CMXException &) {
            readBack = false;
        }
    }
    if (!readBack) {
        QFile::remove(file);
        fail();
    }
    m_session.remember(name, file, stamp,
                       CProfileSession::RecordDigest::of(bytes.data(), consumed));
}

void CMXDataHolder::deleteAllUsers()
{
    const QList<CMXUser *> list = users;
    users.clear();
    m_session.forgetAll();
    for (CMXUser *user : list)
        delete user;
}

bool CMXDataHolder::passwordMatches(const CMXUser *user, const QString &password) const
{
    // Always the digest form: reading converts the plain passwords of old
    // records.
    const std::string stored = user->digestText;
    // A digest whose first byte is zero is stored empty; its password must
    // still open the profile.
    if (stored.empty())
        return password.isEmpty() || passwordDigestOf(password).empty();
    return passwordDigestOf(password) == stored;
}

bool CMXDataHolder::checkLogin(int index, const QString &name, const QString &password)
{
    if (index < 0 || index >= users.size() || !users.at(index))
        return false;
    const CMXUser *user = users.at(index);
    const QString userName =
        latin1ToQString(user->userName);
    return userName == name && passwordMatches(user, password);
}

bool CMXDataHolder::deleteUser(int index, const QString &password)
{
    if (index < 0 || index >= users.size() || !users.at(index))
        return false;
    CMXUser *user = users.at(index);
    if (!passwordMatches(user, password))
        return false;
    // The profile stays locked until its folder is gone, so that no other
    // program opens it meanwhile; one that has it open keeps it.
    const QString name = latin1ToQString(user->name());
    if (!m_session.isOpen(name)
        && m_session.open(name, profileFolderPath(name)) == CFolderLock::Result::OpenElsewhere)
        return false;
    const QString profiles = profilesFolder();
    m_session.closeRemovingFolder([&] {
        user->deleteProfileFolder(profiles, QString::fromLatin1(CFolderLock::fileName()));
    });
    m_session.forget(name);
    users.removeAt(index);
    delete user;
    return true;
}

int CMXDataHolder::validateUserName(const std::string &name, const QList<CMXUser *> &list)
{
    if (name.empty() || name.front() == ' ')
        return 1;
    const QString lowered =
        latin1ToQString(name).toLower();
    for (const CMXUser *user : list) {
        if (!user)
            continue;
        const QString other =
            latin1ToQString(user->userName);
        if (other.toLower() == lowered)
            return 2;
    }
    static const char forbidden[] = "?!%\"\\/*:<>#'.|";
    for (const char c : name) {
        for (const char *f = forbidden; *f; ++f) {
            if (c == *f)
                return 3;
        }
    }
    return 0;
}

bool CMXDataHolder::makeBackup(const std::string &path)
{
    return writeBackup(QFile::decodeName(QByteArray::fromStdString(path)));
}

bool CMXDataHolder::copyFolder(const QString &source, const QString &destination, bool overwrite)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() || !sourceInfo.isDir())
        return false;
    const QDir sourceDir(source);
    bool ok = true;

    // Linked folders are left out: a link back up the tree would never end.
    // What is copied are profiles: private to their user.
    const QStringList folders = sourceDir.entryList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : folders) {
        const QString target = destination + QLatin1Char('/') + name;
        if (!QFileInfo(target).isDir()) {
            QDir().mkpath(destination);
            QDir().mkdir(target, kPrivateFolderMode);
        }
        if (!copyFolder(source + QLatin1Char('/') + name, target, overwrite))
            ok = false;
    }

    const QStringList files = sourceDir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        const QString target = destination + QLatin1Char('/') + name;
        if (QFileInfo::exists(target) && !overwrite) {
            ok = false;
            continue;
        }
        dropLink(target);
        if (!copyFileReplacing(source + QLatin1Char('/') + name, target, nullptr,
                               kPrivateFileMode))
            ok = false;
    }
    return ok;
}
