#pragma once

// A user with categories, lessons and cards in memory, made the data holder's
// current user for as long as the fixture lives.

#include "app/cmxdataholder.h"
#include "filedlesson.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class CategoryFixture
{
public:
    CategoryFixture()
        : user(new CMXUser)
    {
        user->setName("Anna");
        user->addKategorie(CMXKategorie::unassigned());
    }
    ~CategoryFixture() { delete user; }
    CategoryFixture(const CategoryFixture &) = delete;
    CategoryFixture &operator=(const CategoryFixture &) = delete;

    // Adds the category (once) and makes it the user's current one.
    void selectKategorie(const std::string &name)
    {
        const CMXKategorie k = CMXKategorie::forName(name);
        if (!user->hasKategorie(k))
            user->addKategorie(k);
        user->selectKategorie(k);
    }

    // A top-level lesson in the named category, or a sub-lesson of parent.
    CMXLection *lesson(const QString &name, const std::string &kategorie,
                       CMXLection *parent = nullptr)
    {
        const CMXKategorie k = CMXKategorie::forName(kategorie);
        if (!user->hasKategorie(k))
            user->addKategorie(k);
        return fileNewLesson(user, name, kategorie, parent);
    }

    static CMXVocable *card(CMXLection *lesson, bool active = true, int box = 0,
                            int32_t lastLearnDay = 0, int32_t wrongCountToday = 0)
    {
        CMXVocable *made = lesson->cards.append(std::make_unique<CMXVocable>());
        made->active = active;
        made->box = static_cast<int8_t>(box);
        made->lastLearnDay = lastLearnDay;
        made->wrongCountToday = wrongCountToday;
        return made;
    }

    CMXUser *user;
};
