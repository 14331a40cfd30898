#pragma once

#include "storage/profilecipher.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <string>

class CMXLearnVocableModel;
class CMXLection;
class CMXProgramOptions;
class CMXVocable;

// Main controller: application directory, the profile cipher, the learning
// run and the user's application-data folder.
class CMXCtrlMain : public QObject
{
    Q_OBJECT
public:
    CMXCtrlMain();
    ~CMXCtrlMain() override;

    void setApplicationDir(const QString &dir) { applicationDirectory = dir; }
    QString applicationDir() const { return applicationDirectory; }
    // The user's application-data folder, with forward slashes.
    static QString appDataFolder();

    ProfileCipher &cipher() { return *cipherService; }

    // The learning run.
    CMXLearnVocableModel *createLearnModel(const std::string &kategorieName);
    QList<CMXLection *> selectedLessons() const { return runLessons; }
    bool isCardDue(CMXVocable *card, CMXProgramOptions *options) const;
    QList<CMXVocable *> trimToDailyLimit(QList<CMXVocable *> list,
                                         CMXProgramOptions *options) const;
    void unmarkLessonsForCurrentMethod(const QList<CMXLection *> &lessons);

    QString applicationDirectory;
    std::unique_ptr<ProfileCipher> cipherService;
    // The run: made at the first request and kept for the next.
    std::unique_ptr<CMXLearnVocableModel> learnModel;
    QList<CMXVocable *> runCards;
    QList<CMXLection *> runLessons;
};
