#pragma once

#include <QFile>
#include <QString>

// Opens a file that the user picked for reading, only when it is a regular
// file. Opening a FIFO for reading waits for a writer, so a FIFO picked in a
// chooser would freeze the window: the file is opened without waiting and
// checked before anything is read. On failure reason (when given) says why.
bool openRegularFileForReading(QFile &file, const QString &path, QString *reason = nullptr);
