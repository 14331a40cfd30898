#pragma once

#include <QString>

#include <functional>

class QSettings;

// Sets keys of an ini file through Qt's settings class without ever leaving
// a cut file in its place. QSettings replaces the file through QSaveFile,
// whose commit() renames the new file even when writing it out failed (a
// full disk), and its status still says NoError then. So the keys are set
// on a copy beside the file, which takes the file's place only when it
// reads back with the same keys and values and its last line ended; else
// the file stays as it was and reason (when given) says why. A new file is
// private to its owner, an old one keeps its mode. Other programs' writes
// of the file wait for this one, as they wait for each other.
bool changeIniFile(const QString &path, const std::function<void(QSettings &)> &change,
                   QString *reason = nullptr);
