#pragma once

#include "encoding/serialization.h"

#include <QList>

#include <string>

class CMXLection;

// One category of a user. Compared by name. The lesson list refers to the
// lessons, it does not own them.
class CMXKategorie : public CMySerializable
{
public:
    CMXKategorie();
    CMXKategorie(const CMXKategorie &other) = default;
    CMXKategorie &operator=(const CMXKategorie &other) = default;
    ~CMXKategorie() override;

    // The built-in "Nicht zugewiesen" category.
    static CMXKategorie unassigned();
    // unassigned() for the empty or the built-in name, else a user category.
    static CMXKategorie forName(const std::string &name);

    void setName(const std::string &newName) { name = newName; }
    bool equals(const CMXKategorie &other) const { return name == other.name; }
    bool addLection(CMXLection *lection);
    bool removeLection(CMXLection *lection);
    void rename(const std::string &newName);
    QList<CMXLection *> lections() const { return lectionList; }

    void serialize(ByteVector &out) override;
    // The lessons read are appended to the lesson list and handed over with
    // it: the reader of the enclosing record owns them (the user those of
    // its categories, a lesson those its category record carries). A record
    // that fails part-way leaves the list as it was.
    unsigned deserialize(const ByteVector &in, unsigned offset) override;
    // The number of bytes serialize() appends (see CMXVocable::recordSize).
    qint64 recordSize() const;

    std::string name;
    bool userDefined = true;
    QList<CMXLection *> lectionList;
};

// The category list member of the data holder.
class CMXKategorieListe
{
public:
    CMXKategorieListe();

    QList<CMXKategorie> kategorien;
    int currentIndex = 0;
    CMXKategorie current;
};
