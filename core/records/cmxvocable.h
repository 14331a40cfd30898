#pragma once

#include "encoding/serialization.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>

// Progress of a pass over many cards: called with the running count after
// each card. The shell shows it in a progress dialog.
using CardProgress = std::function<void(int)>;

// One flash card with its three rich texts, attachments and learning state.
class CMXVocable : public CMySerializable
{
public:
    CMXVocable();
    CMXVocable(const CMXVocable &other);
    CMXVocable &operator=(const CMXVocable &other);
    ~CMXVocable() override;

    // learning state
    int8_t box = 0;
    int8_t reverseBox = 0;
    int32_t reverseTimesAnswered = 0;
    int32_t timesAnswered = 0;
    int32_t lastLearnDay = 0;
    int32_t wrongDay = 0;
    int32_t wrongCountToday = 0;

    // texts; the accessors below carry the plain names
    QString questionText;
    QString answerText;
    QString mnemonicText;

    bool active = true;
    bool multipleChoice = false;

    bool hasQuestionImage = false;
    bool hasAnswerImage = false;
    QImage questionImageData;
    QImage answerImageData;
    QString questionImageNameText;
    QString answerImageNameText;
    // Encoded bytes of a picture as read (or as last written), kept with the
    // cacheKey of the image they belong to. While the image still has that
    // key they are written back unchanged, so a picture does not lose quality
    // at every save; a replaced or altered image is encoded anew as JPEG.
    QByteArray questionImageEncoded;
    QByteArray answerImageEncoded;
    qint64 questionImageEncodedKey = 0;
    qint64 answerImageEncodedKey = 0;

    bool hasQuestionAudio = false;
    bool hasAnswerAudio = false;
    QByteArray questionAudio;
    QByteArray answerAudio;
    int32_t questionAudioSize = 0;
    int32_t answerAudioSize = 0;
    QString questionAudioNameText;
    QString answerAudioNameText;

    bool hasQuestionMindMap = false;
    bool hasAnswerMindMap = false;
    QByteArray questionMindMap;
    QByteArray answerMindMap;
    int32_t questionMindMapSize = 0;
    int32_t answerMindMapSize = 0;
    QString questionMindMapNameText;
    QString answerMindMapNameText;

    int32_t reservedFlag = 0;

    QString question() const { return questionText; }
    QString answer() const { return answerText; }
    QString mnemonic() const { return mnemonicText; }
    void setQuestion(const QString &text) { questionText = text; }
    void setAnswer(const QString &text) { answerText = text; }
    void setMnemonic(const QString &text) { mnemonicText = text; }

    void setQuestionImage(const QImage &image, const QString &name);
    void setAnswerImage(const QImage &image, const QString &name);
    // The same with the picture's bytes already encoded from this image
    // (encodePicture), which are then written as they are.
    void setQuestionImage(const QImage &image, const QString &name, const QByteArray &encoded);
    void setAnswerImage(const QImage &image, const QString &name, const QByteArray &encoded);
    void setQuestionImageName(const QString &name) { questionImageNameText = name; }
    void setAnswerImageName(const QString &name) { answerImageNameText = name; }
    QImage questionImage() const { return questionImageData; }
    QImage answerImage() const { return answerImageData; }
    QString questionImageName() const { return questionImageNameText; }
    QString answerImageName() const { return answerImageNameText; }

    void setQuestionAudio(const char *bytes, int32_t size, const QString &name);
    void setAnswerAudio(const char *bytes, int32_t size, const QString &name);
    // The same with bytes the card keeps as they are (shared, not copied):
    // an attachment read from a file is held once. At most 2 GiB - 1 bytes.
    void setQuestionAudio(QByteArray bytes, const QString &name);
    void setAnswerAudio(QByteArray bytes, const QString &name);
    void clearQuestionAudio();
    void clearAnswerAudio();
    QString questionAudioName() const { return questionAudioNameText; }
    QString answerAudioName() const { return answerAudioNameText; }

    void setQuestionMindMap(const char *bytes, int32_t size, const QString &name);
    void setAnswerMindMap(const char *bytes, int32_t size, const QString &name);
    void setQuestionMindMap(QByteArray bytes, const QString &name);
    void setAnswerMindMap(QByteArray bytes, const QString &name);
    void clearQuestionMindMap();
    void clearAnswerMindMap();
    void setQuestionMindMapName(const QString &name) { questionMindMapNameText = name; }
    void setAnswerMindMapName(const QString &name) { answerMindMapNameText = name; }
    QString questionMindMapName() const { return questionMindMapNameText; }
    QString answerMindMapName() const { return answerMindMapNameText; }

    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;
    // The number of bytes serialize() appends, without writing them. A
    // changed picture is encoded as serialize() would, and kept for it.
    qint64 recordSize();

    // The one formula of the record's size, for those who count before a
    // card exists or changes: a counted text of that many characters; a
    // picture, audio or mind-map block (its flag byte, and when present the
    // counted bytes and the counted name); a card with texts of those
    // lengths and no attachment.
    static qint64 textRecordSize(qint64 characters) { return 4 + 2 * characters; }
    static qint64 blockRecordSize(bool present, qint64 bytes, qint64 nameCharacters)
    {
        return present ? 1 + 4 + bytes + textRecordSize(nameCharacters) : 1;
    }
    static qint64 plainRecordSize(qint64 question, qint64 answer, qint64 mnemonic)
    {
        // The version word, the texts, six int32 words, two chars and two
        // bools, and six absent blocks.
        return 4 + textRecordSize(question) + textRecordSize(answer) + textRecordSize(mnemonic)
               + 6 * 4 + 2 + 2 + 6 * blockRecordSize(false, 0, 0);
    }

    // Rich-text passes (one card each, counter advanced by 1).
    void normalizeRichText(int &counter, const CardProgress &progress);
    void applyFont(const QString &family, int size, int &counter, const CardProgress &progress);

    // The card's line of the CSV export (8-bit text, CR LF line end).
    void writeCsvLine(std::ostream &out) const;
};

// Whether box is one of the six boxes (0 to 5); a record may hold any
// other value.
inline bool validBox(int box)
{
    return box >= 0 && box <= 5;
}

// A picture as a card stores it: JPEG at the image writer's default
// quality; empty when it cannot be encoded.
QByteArray encodePicture(const QImage &image);

QString wrapInHtml(const QString &text);
std::string replaceAll(const std::string &text, const std::string &from, const std::string &to);
// Index of the first "(*" and of the first "*)"; both 0 when either is missing.
std::pair<int, int> findRightChoiceMarkers(const QString &text);
// The same for "(#" and "#)".
std::pair<int, int> findWrongChoiceMarkers(const QString &text);
