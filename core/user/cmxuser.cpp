/*
 * Keeps one profile: its categories, the top-level lessons it owns, its record and its folder on
 * disk. Categories hold plain pointers into lectionList, so filing, moving and detaching keep both
 * lists in step. deserialize reads either layout. Records up to version 147 hold loose lessons,
 * then category names. Later records hold categories that carry their lessons, whose ownership
 * then passes to lectionList. A FilingIndex built at the start of each read finds repeated
 * category names and repeated lesson names by hash lookup instead of by scanning.
 */
#include "user/cmxuser.h"

#include "app/cmxdataholder.h"
#include "encoding/latin1.h"
#include "records/cmxlection.h"
#include "storage/errorlog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Set as the version word of each new user; deserialize branches on the older versions this file
// still reads (118, 119, 133, 138, 147/148).
constexpr uint32_t kUserVersion = 150;

// The least bytes a lesson record can take: version word, two string counts
// and a card count (the oldest layout).
constexpr unsigned kMinLessonBytes = 16;
// Version word, name count, flag, lesson count.
constexpr unsigned kMinCategoryBytes = 13;
// Two Qt string counts.
constexpr unsigned kMinPairBytes = 8;

// The range a stored current category index must lie in; serialize and deserialize both turn any
// other value, such as -1 or 1000, into 0.
bool inIndexRange(int32_t index)
{
    return index >= 0 && index <= 999;
}

} // namespace

// Names looked up while a record is read, so that filing many categories or
// many lessons of one category stays linear.
struct CMXUser::FilingIndex
{
    // Indexes the categories already held, so lessons and categories read afterwards are checked
    // against them too.
    explicit FilingIndex(const QList<CMXKategorie> &list)
    {
        for (int i = 0; i < list.size(); ++i)
            add(list.at(i), i);
    }
    // Only the first category of a name is indexed; a later one of the same name is ignored with
    // its lessons. Resizing to at + 1 leaves any skipped slots as empty sets, e.g. adding at 3
    // over two entries gives four.
    void add(const CMXKategorie &k, int at)
    {
        if (kategorie.emplace(k.name, at).second) {
            lessonNames.resize(static_cast<std::size_t>(at) + 1);
            for (const CMXLection *lection : k.lectionList)
                if (lection)
                    lessonNames[static_cast<std::size_t>(at)].insert(lection->name);
        }
    }
    // -1 when no category of that name was indexed.
    int find(const std::string &name) const
    {
        const auto it = kategorie.find(name);
        return it == kategorie.end() ? -1 : it->second;
    }

    std::unordered_map<std::string, int> kategorie; // name -> index in kategorieList
    std::vector<QSet<QString>> lessonNames;         // by category index
};

CMXUser::CMXUser()
{
    version = kUserVersion;
    CMXDataHolder::instance()->currentUser = this;
}

// Clears the holder's pointer only while it still names this user, so destroying an older user
// leaves a newer current user alone.
CMXUser::~CMXUser()
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    if (holder->currentUser == this)
        holder->currentUser = nullptr;
}

// A category equal to one already held is dropped silently.
void CMXUser::addKategorie(const CMXKategorie &k)
{
    if (!hasKategorie(k))
        kategorieList.append(k);
}

bool CMXUser::hasKategorie(const CMXKategorie &k) const
{
    for (const CMXKategorie &own : kategorieList)
        if (own.equals(k))
            return true;
    return false;
}

// Picks the first equal category; on no match currentKategorie stays as it was.
bool CMXUser::selectKategorie(const CMXKategorie &k)
{
    for (int i = 0; i < kategorieList.size(); ++i) {
        if (kategorieList.at(i).equals(k)) {
            currentKategorie = i;
            return true;
        }
    }
    return false;
}

void CMXUser::updateKategorie(const CMXKategorie &k, const std::string &newName)
{
    // k may be one of our own entries; the first rename would change it.
    const std::string oldName = k.name;
    for (CMXKategorie &own : kategorieList)
        if (own.name == oldName)
            own.rename(newName);
}

// A category the user does not hold counts as user-defined.
bool CMXUser::isKategorieUserDefined(const CMXKategorie &k) const
{
    for (const CMXKategorie &own : kategorieList)
        if (own.equals(k))
            return own.userDefined;
    return true;
}

// An index past the end is ignored; currentKategorie is not shifted, so it may then name another
// category or none.
void CMXUser::removeKategorie(unsigned index)
{
    if (index < static_cast<unsigned>(kategorieList.size()))
        kategorieList.removeAt(index);
}

// A copy of the current category's pointers; empty while currentKategorie is out of range.
QList<CMXLection *> CMXUser::currentKategorieLections() const
{
    if (currentKategorie < 0 || currentKategorie >= kategorieList.size())
        return {};
    return kategorieList.at(currentKategorie).lectionList;
}

// Matches by name only. When the matching category refuses the lesson, the unique_ptr is left
// untouched for the caller. Otherwise a new category is made from the lesson's own category
// record, and the lesson is appended to it before the category is appended.
bool CMXUser::addLectionToKategorie(std::unique_ptr<CMXLection> &lection)
{
    for (CMXKategorie &own : kategorieList) {
        if (own.name == lection->kategorie.name) {
            if (!own.addLection(lection.get()))
                return false;
            lectionList.append(std::move(lection));
            return true;
        }
    }
    CMXKategorie filed = lection->kategorie;
    filed.addLection(lection.get());
    addKategorie(filed);
    lectionList.append(std::move(lection));
    return true;
}

bool CMXUser::moveLectionToKategorie(const CMXKategorie &k, CMXLection *lection,
                                     bool removeFromCurrent)
{
    // Decided before a new category is appended, so that an index beyond the
    // end never comes to designate the category just added.
    const bool hasCurrent = currentKategorie >= 0 && currentKategorie < kategorieList.size();

    // A refusal by an equal category returns before the lesson, its category or the current
    // category is touched.
    for (CMXKategorie &own : kategorieList) {
        if (own.equals(k)) {
            if (!own.addLection(lection))
                return false;
            lection->setKategorieRecursive(k);
            if (removeFromCurrent && hasCurrent)
                kategorieList[currentKategorie].removeLection(lection);
            takeFromParent(lection);
            return true;
        }
    }
    // A user-defined category the user does not hold is refused; only others are appended.
    if (k.userDefined)
        return false;

    CMXKategorie added = k;
    lection->setKategorieRecursive(k);
    added.addLection(lection);
    if (removeFromCurrent && hasCurrent)
        kategorieList[currentKategorie].removeLection(lection);
    kategorieList.append(added);
    takeFromParent(lection);
    return true;
}

// Ownership moves from the parent's subLections to lectionList; the parent link is cleared even
// when the parent did not hold the lesson.
void CMXUser::takeFromParent(CMXLection *lection)
{
    CMXLection *parent = lection->parentLection;
    if (!parent)
        return;
    if (std::unique_ptr<CMXLection> taken = parent->subLections.take(lection))
        lectionList.append(std::move(taken));
    lection->parentLection = nullptr;
}

// Only the first category whose name matches is told; the sweep over every category after a
// successful take drops any pointer left elsewhere.
std::unique_ptr<CMXLection> CMXUser::detachLection(CMXLection *lection)
{
    for (CMXKategorie &own : kategorieList) {
        if (own.name == lection->kategorie.name) {
            own.removeLection(lection);
            break;
        }
    }
    std::unique_ptr<CMXLection> taken = lectionList.take(lection);
    // No category may go on referring to a lesson that leaves the user.
    if (taken) {
        for (CMXKategorie &own : kategorieList)
            own.lectionList.removeAll(lection);
    }
    return taken;
}

void CMXUser::deleteProfileFolder(const QString &profilesFolder, const QString &keptFile)
{
    const QString folderName = latin1ToQString(userName);
    // A name with a separator, or "." or "..", could make the folder path land on the profiles
    // folder itself or outside it.
    if (!isSafePathComponent(folderName)) {
        writeErrorLog(QStringLiteral("Profile folder of user \"%1\" was not deleted: the name "
                                     "is not a plain folder name.")
                          .arg(folderName));
        return;
    }

    const QString folderPath = profilesFolder + QLatin1Char('/') + folderName + QLatin1Char('/');
    const QFileInfo folderInfo(profilesFolder + QLatin1Char('/') + folderName);
    // isSymLink also covers a link whose target is gone, which exists() reports as missing; such a
    // link still goes on to be refused below.
    if (!folderInfo.exists() && !folderInfo.isSymLink())
        return;

    // An empty canonical path means the profiles folder cannot be resolved, and the deletion is
    // then refused.
    const QString profilesCanonical = QFileInfo(profilesFolder).canonicalFilePath();
    const QString parentCanonical = QFileInfo(folderInfo.absolutePath()).canonicalFilePath();
    if (folderInfo.isSymLink() || !folderInfo.isDir() || profilesCanonical.isEmpty()
        || parentCanonical != profilesCanonical) {
        writeErrorLog(QStringLiteral("Profile folder %1 was not deleted: it is not a folder "
                                     "directly inside the profiles folder.")
                          .arg(folderPath));
        return;
    }

    // The whole tree but keptFile; links inside it are removed, never
    // followed.
    QDir folder(folderPath);
    // Hidden and System bring in dot files and broken links, so nothing is missed.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                 | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry == keptFile)
            continue;
        const QFileInfo info(folder.filePath(entry));
        // A link to a folder falls to remove(), which deletes the link and not its target.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            folder.remove(entry);
    }
    // Fails and leaves the folder while keptFile is in it; the check below accepts that case.
    QDir().rmdir(folderPath);
    const QStringList left = QFileInfo::exists(folderPath)
                                 ? folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot)
                                 : QStringList();
    // Logs when anything but keptFile is left, or when a link now stands at the folder's path.
    if ((!left.isEmpty() && left != QStringList{keptFile})
        || QFileInfo(folderInfo.filePath()).isSymLink())
        writeErrorLog(QStringLiteral("Profile folder %1 was not deleted completely.")
                          .arg(folderPath));
}

// Fields go out in the order deserialize reads the newest layout. An out-of-range current index is
// reset in the object itself as well as in the record.
void CMXUser::serialize(ByteVector &out)
{
    CMySerializable::serialize(out);
    serializeString(userName, out);
    serializeString(digestText, out);
    serializeSerializable(options, out);
    serializeUInt(static_cast<uint32_t>(kategorieList.size()), out);
    for (CMXKategorie &k : kategorieList)
        k.serialize(out);
    serializeInt(windowWidth, out);
    serializeInt(windowHeight, out);
    if (!inIndexRange(currentKategorie))
        currentKategorie = 0;
    serializeInt(currentKategorie, out);
    serializeUInt(static_cast<uint32_t>(reservedPairs.size()), out);
    for (const QPair<QString, QString> &pair : reservedPairs) {
        serializeQString(pair.first, out);
        serializeQString(pair.second, out);
    }
}

// Each std::string costs a 4-byte count plus one byte per char; each QString costs 4 plus 2 per
// UTF-16 unit. The options are measured by serializing them. For example, name "ann", an empty
// digest, options of N bytes, no categories and no pairs give 32 + 3 + N.
qint64 CMXUser::recordSize()
{
    ByteVector optionsRecord;
    options.serialize(optionsRecord);
    // Version word, name, digest, the options, the category count; after
    // the categories the window size, the current category, the pair count.
    qint64 size = 4 + 4 + qint64(userName.size()) + 4 + qint64(digestText.size())
                  + qint64(optionsRecord.size()) + 4 + 4 + 4 + 4 + 4;
    for (const CMXKategorie &k : std::as_const(kategorieList))
        size += k.recordSize();
    for (const QPair<QString, QString> &pair : std::as_const(reservedPairs))
        size += 4 + 2 * qint64(pair.first.size()) + 4 + 2 * qint64(pair.second.size());
    return size;
}

unsigned CMXUser::deserialize(const ByteVector &in, unsigned offset)
{
    // One budget of data-less cards for the whole profile.
    CLessonReadScope scope;
    // Built over categories already held, so a read into a used user skips names it already has.
    FilingIndex index(kategorieList);

    unsigned pos = offset;
    pos += CMySerializable::deserialize(in, pos);
    // readVersion is set by the base class from the record's version word.
    const uint32_t v = readVersion;
    loadedVersion = static_cast<int32_t>(v);

    pos += deSerializeString(in, pos, userName);
    pos += deSerializeString(in, pos, digestText);
    // Older records hold the password itself; keep only its digest form so
    // that the next save (always the newest version) does not lock the user
    // out.
    if (v < 133 && !digestText.empty())
        digestText = passwordDigestOf(
            latin1ToQString(digestText));

    // In these layouts lessons precede the options, each filed by the category name it carries;
    // the options' layout is chosen to match.
    if (v <= 147) {
        uint32_t lessonCount = 0;
        pos += deSerializeUInt(in, pos, lessonCount);
        checkElementCount(in, pos, lessonCount, kMinLessonBytes, "CMXUser::deserialize");
        for (uint32_t i = 0; i < lessonCount; ++i) {
            auto lection = std::make_unique<CMXLection>(QString());
            pos += lection->deserialize(in, pos);
            fileReadLection(std::move(lection), index);
        }
        options.readVersion = 99;
    } else {
        options.readVersion = 100;
    }

    pos += options.deserialize(in, pos);

    uint32_t kategorieCount = 0;
    pos += deSerializeUInt(in, pos, kategorieCount);
    if (v >= 148) {
        checkElementCount(in, pos, kategorieCount, kMinCategoryBytes, "CMXUser::deserialize");
        for (uint32_t i = 0; i < kategorieCount; ++i) {
            CMXKategorie k;
            pos += k.deserialize(in, pos);
            // The category's lessons are ours; a repeated category is dropped
            // with them.
            COwnedList<CMXLection> read = COwnedList<CMXLection>::adopt(k.lectionList);
            if (addReadKategorie(k, index))
                lectionList.append(std::move(read));
        }
    } else {
        // Only names remain here, each at least a 4-byte count. A name that an earlier lesson has
        // already filed is skipped.
        checkElementCount(in, pos, kategorieCount, 4, "CMXUser::deserialize");
        for (uint32_t i = 0; i < kategorieCount; ++i) {
            std::string kategorieName;
            pos += deSerializeString(in, pos, kategorieName);
            addReadKategorie(CMXKategorie::forName(kategorieName), index);
        }
    }

    // Older records carry no window size; the current values, -1 in a new user, stay.
    if (v >= 118) {
        pos += deSerializeInt(in, pos, windowWidth);
        pos += deSerializeInt(in, pos, windowHeight);
    }

    currentKategorie = 0;
    if (v >= 119) {
        int32_t index = 0;
        pos += deSerializeInt(in, pos, index);
        if (inIndexRange(index))
            currentKategorie = index;
    }

    // Pairs are appended to any already held; they are not cleared first.
    if (v >= 138) {
        uint32_t pairCount = 0;
        pos += deSerializeUInt(in, pos, pairCount);
        checkElementCount(in, pos, pairCount, kMinPairBytes, "CMXUser::deserialize");
        for (uint32_t i = 0; i < pairCount; ++i) {
            QString first;
            QString second;
            pos += deSerializeQString(in, pos, first);
            pos += deSerializeQString(in, pos, second);
            reservedPairs.append(qMakePair(first, second));
        }
    }

    // The number of bytes consumed, as the base class contract expects.
    return pos - offset;
}

// Decides by name alone, unlike addKategorie, which uses equals().
bool CMXUser::addReadKategorie(const CMXKategorie &k, FilingIndex &index)
{
    if (index.find(k.name) >= 0)
        return false;
    kategorieList.append(k);
    index.add(k, static_cast<int>(kategorieList.size() - 1));
    return true;
}

// The lesson is owned by lectionList before any category refers to it. A lesson whose category is
// unknown gets a fresh category of that name, and at then points at the entry just appended.
void CMXUser::fileReadLection(std::unique_ptr<CMXLection> read, FilingIndex &index)
{
    CMXLection *lection = lectionList.append(std::move(read));
    int at = index.find(lection->kategorie.name);
    if (at < 0) {
        // The lessons its category record carried stay the lesson's.
        CMXKategorie filed = lection->kategorie;
        filed.lectionList.clear();
        addReadKategorie(filed, index);
        at = static_cast<int>(kategorieList.size() - 1);
    }
    // For example, two lessons "A" in category "X": the second finds "A" in the set, is still
    // appended to X, and is logged.
    QSet<QString> &names = index.lessonNames[static_cast<std::size_t>(at)];
    const bool repeated = names.contains(lection->name);
    names.insert(lection->name);
    kategorieList[at].lectionList.append(lection);
    if (!repeated)
        return;
    // A second lesson of the same name in one category: the category would
    // refuse it and the lesson would be lost at the next save. Keep it.
    writeErrorLog(QStringLiteral("Lesson \"%1\" of user \"%2\" repeats a lesson name in category "
                                 "\"%3\"; it was filed all the same.")
                      .arg(lection->name, latin1ToQString(userName),
                           latin1ToQString(lection->kategorie.name)));
}

// toLatin1 turns characters outside Latin-1 into '?', so two such passwords can share a digest. A
// zero at, say, the third digest byte leaves a two-character result.
std::string passwordDigestOf(const QString &password)
{
    const QByteArray digest = QCryptographicHash::hash(password.toLatin1(),
                                                       QCryptographicHash::Md5);
    std::string result;
    for (const char byte : digest) {
        if (byte == '\0')
            break;
        result.push_back(byte);
    }
    return result;
}

bool isSafePathComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    return true;
}
