#pragma once

#include <QFile>
#include <QString>

#include <vector>

// Opens a file that the user picked for reading, only when it is a regular
// file. Opening a FIFO for reading waits for a writer, so a FIFO picked in a
// chooser would freeze the window: the file is opened without waiting and
// checked before anything is read. On failure reason (when given) says why.
bool openRegularFileForReading(QFile &file, const QString &path, QString *reason = nullptr);

// Appends count bytes of the file to bytes, read straight into them. False,
// with bytes as they were and reason (when given) saying why, on a read
// error and when the file ends sooner (it shrank while it was read): what
// is left of a file is never taken for the file. Throws std::bad_alloc when
// the bytes cannot grow.
bool appendFromFile(QFile &file, qint64 count, std::vector<unsigned char> &bytes,
                    QString *reason = nullptr);
