#pragma once

#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QString>

#include <memory>
#include <string>

// A new lesson of the category, filed as the last sub-lesson of parent or,
// without one, among the top-level lessons of the user's category; its
// parent or the user owns it. Null when the user refuses it (a top-level
// lesson of that name is already there).
// Lesson: CMXLection or a class derived from it.
template <class Lesson = CMXLection>
CMXLection *fileNewLesson(CMXUser *user, const QString &name, const std::string &kategorie,
                          CMXLection *parent = nullptr)
{
    std::unique_ptr<CMXLection> lesson = std::make_unique<Lesson>(name);
    lesson->setKategorie(CMXKategorie::forName(kategorie));
    if (parent) {
        lesson->parentLection = parent;
        return parent->subLections.append(std::move(lesson));
    }
    CMXLection *filed = lesson.get();
    return user->addLectionToKategorie(lesson) ? filed : nullptr;
}
