#pragma once

#include <QFile>
#include <QString>

#include <vector>

// What opening a file for reading came to.
enum class FileOpening { Opened, Folder, NotRegular, Failed };

// Opens a file for reading only when it is a regular file (a link to one
// counts as one). Opening a FIFO for reading waits for a writer, so a FIFO
// picked in a chooser would freeze the window, and a terminal could become
// the program's controlling one: the file is opened without waiting and
// without taking a terminal, and checked before anything is read. A folder
// answers Folder; a FIFO, device or socket NotRegular; a file that is not
// there or may not be read Failed. On anything but Opened, reason (when
// given) says why.
FileOpening openRegularFileForReading(QFile &file, const QString &path,
                                      QString *reason = nullptr);

// Appends count bytes of the file to bytes, read straight into them. False,
// with bytes as they were and reason (when given) saying why, on a read
// error and when the file ends sooner (it shrank while it was read): what
// is left of a file is never taken for the file. Throws std::bad_alloc when
// the bytes cannot grow.
bool appendFromFile(QFile &file, qint64 count, std::vector<unsigned char> &bytes,
                    QString *reason = nullptr);
