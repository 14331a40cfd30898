// Card media: pictures, audio and mind maps of the current card, the hover
// preview, and files dropped onto the editors.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmximagelabel.h"
#include "cmxusermenuhost.h"
#include "cmxvocablemodel.h"
#include "filechooser.h"
#include "storage/attachments.h"
#include "storage/cmxappsettings.h"
#include "storage/errorlog.h"
#include "storage/regularfile.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <new>

namespace {

// Where a card keeps one kind of attachment for one side.
struct MediaFields
{
    // Member pointers let the same steps reach the question or answer members of either attachment
    // kind; present tells whether the side holds that attachment at all.
    bool CMXVocable::*present;
    QByteArray CMXVocable::*bytes;
    // The stored length of the attachment; readers never take more than this many leading bytes of
    // the buffer, and the room check clamps it to the buffer's real size.
    int32_t CMXVocable::*size;
    QString (CMXVocable::*name)() const;
    // Replaces the side's attachment with the given bytes and stored name, which the read path
    // moves in whole.
    void (CMXVocable::*store)(QByteArray, const QString &);
    void (CMXVocable::*clear)();
};

// The audio or mind-map fields of a side (0 the question, any other the answer).
const MediaFields &mediaFields(Attachments::Kind kind, int side)
{
    // Function-local statics: built once, on first use, and then shared by every caller through
    // the returned reference.
    static const MediaFields audio[2] = {
        {&CMXVocable::hasQuestionAudio, &CMXVocable::questionAudio,
         &CMXVocable::questionAudioSize, &CMXVocable::questionAudioName,
         &CMXVocable::setQuestionAudio, &CMXVocable::clearQuestionAudio},
        {&CMXVocable::hasAnswerAudio, &CMXVocable::answerAudio, &CMXVocable::answerAudioSize,
         &CMXVocable::answerAudioName, &CMXVocable::setAnswerAudio,
         &CMXVocable::clearAnswerAudio},
    };
    static const MediaFields mindMap[2] = {
        {&CMXVocable::hasQuestionMindMap, &CMXVocable::questionMindMap,
         &CMXVocable::questionMindMapSize, &CMXVocable::questionMindMapName,
         &CMXVocable::setQuestionMindMap, &CMXVocable::clearQuestionMindMap},
        {&CMXVocable::hasAnswerMindMap, &CMXVocable::answerMindMap,
         &CMXVocable::answerMindMapSize, &CMXVocable::answerMindMapName,
         &CMXVocable::setAnswerMindMap, &CMXVocable::clearAnswerMindMap},
    };
    // Any side other than 0 selects the answer entry, so side 2 would reach the answer fields too;
    // any kind other than audio selects the mind-map table.
    return (kind == Attachments::Kind::Audio ? audio : mindMap)[side == 0 ? 0 : 1];
}

QByteArray mediaBytes(const CMXVocable &card, const MediaFields &fields)
{
    // Only the first size bytes count; for instance a 300-byte buffer with size 120 gives 120
    // bytes to write or open.
    return (card.*fields.bytes).left(card.*fields.size);
}

QString mediaName(const CMXVocable &card, const MediaFields &fields)
{
    return (card.*fields.name)();
}

QString settingsPath(const CMXAppSettings *settings, QString (CMXAppSettings::*path)() const)
{
    // Without settings the program path is empty, and that empty path is what is passed on to
    // start the attachment.
    return settings ? (settings->*path)() : QString();
}

// What a picture, audio or mind-map block of a card's record adds to an
// absent one.
qint64 blockBytes(qint64 bytes, const QString &name)
{
    // The difference between a present block with these bytes and name and an absent block;
    // blockBytes(0, name) is thus the cost of the header and name alone.
    return CMXVocable::blockRecordSize(true, bytes, name.size())
           - CMXVocable::blockRecordSize(false, 0, 0);
}

qint64 heldAttachmentBytes(const CMXVocable &card, const MediaFields &fields)
{
    // An absent attachment frees nothing when it is replaced.
    if (!(card.*fields.present))
        return 0;
    // Clamped to what the buffer really holds: a size of 500 over a 300-byte buffer counts as 300,
    // and a negative size counts as 0.
    const qint64 size = qBound(qint64(0), qint64(card.*fields.size), qint64((card.*fields.bytes).size()));
    return blockBytes(size, mediaName(card, fields));
}

// Unknown (0) while the picture has changed since it was last encoded.
qint64 heldPictureBytes(const CMXVocable &card, int side)
{
    const bool question = side == 0;
    const bool present = question ? card.hasQuestionImage : card.hasAnswerImage;
    const QImage &image = question ? card.questionImageData : card.answerImageData;
    const QByteArray &encoded = question ? card.questionImageEncoded : card.answerImageEncoded;
    const qint64 key = question ? card.questionImageEncodedKey : card.answerImageEncodedKey;
    // The encoded bytes match the picture only while their key equals the image's cache key; after
    // any change the held size is taken as 0, so the room check is stricter, never looser.
    if (!present || key != image.cacheKey())
        return 0;
    return blockBytes(encoded.size(), question ? card.questionImageName() : card.answerImageName());
}

// What the current user's record may still grow by and be stored. Counted
// before what a side holds: it encodes changed pictures, the held one's too.
qint64 profileRoom()
{
    // Asked for the current user each time, so the room follows the profile as it now stands.
    return CMXDataHolder::profileRoom(CMXDataHolder::instance()->currentUser);
}

} // namespace

// ---------------------------------------------------------------------------
// The card that attachments go to

CMXVocable *CMXUserMenu::attachmentCard() const
{
    // Without both models no card can be found, so every attachment command does nothing.
    if (!vocableModel || !cardFilterModel)
        return nullptr;
    const QModelIndex current = ui.tableViewSelectedLection->selectionModel()->currentIndex();
    // The current index must come from the filtered card view; an index of any other model is not
    // mapped.
    if (current.model() != cardFilterModel)
        return nullptr;
    // The proxy may sort or filter, so the view row is mapped back to the source row before the
    // card is looked up.
    const QModelIndex source = cardFilterModel->mapToSource(current);
    return source.isValid() ? vocableModel->cardAt(source.row()) : nullptr;
}

// An attachment of the card changed: the table shows the new attachment code
// and the save question sees the change. An added attachment makes the card
// count as filled in.
static void attachmentsChanged(CMXVocableModel *model, CMXVocable *card, bool added)
{
    if (card) {
        if (added)
            card->active = true;
        // Every row that holds this card is refreshed, not just the first one found.
        for (int row = 0; row < model->cardCount(); ++row) {
            if (model->cardAt(row) == card)
                model->refreshRow(row);
        }
    }
    // Marked even when no card is given, so the save question still sees the change.
    model->markModified();
}

// ---------------------------------------------------------------------------
// Audio and mind maps: the same steps for either kind and side

void CMXUserMenu::readAttachmentFile(Attachments::Kind kind, int side, const QString &fileName)
{
    // An audio name may come out empty (a path ending in "/"); only the
    // file-name part of a mind map's name is ever read back.
    const QString name = kind == Attachments::Kind::Audio
            ? Attachments::audioStoredName(fileName)
            : Attachments::mindMapStoredName(
                      CMXDataHolder::instance()->ctrlMain.applicationDir(), fileName);
    // Checked after the name is built: a missing card or an empty name ends the command before any
    // file is read.
    CMXVocable *card = attachmentCard();
    if (!card || name.isEmpty())
        return;
    const MediaFields &fields = mediaFields(kind, side);
    // The profile must stay storable (or every later save fails): the new
    // bytes may take what it may still grow by and what the side holds now.
    const qint64 growth = profileRoom();
    // For instance, with 1000 bytes of growth left, 400 held by the side's current attachment, and
    // a header and name costing 30, the file may have at most 1370 bytes.
    const qint64 room = growth + heldAttachmentBytes(*card, fields) - blockBytes(0, name);
    QByteArray bytes;
    // The limit is passed to the read, so a file over it is refused there rather than loaded and
    // then dropped.
    switch (Attachments::readWhole(fileName, bytes, room)) {
    case Attachments::ReadResult::Read:
        break;
    case Attachments::ReadResult::TooLarge:
        refuseAttachmentTooLarge(fileName);
        return;
    case Attachments::ReadResult::Unreadable:
        // An unreadable file leaves the card untouched and shows no message here.
        return;
    }
    (card->*fields.store)(std::move(bytes), name);
    attachmentsChanged(vocableModel, card, true);
}

void CMXUserMenu::refuseAttachmentTooLarge(const QString &fileName)
{
    // The message names the full path the user chose or dropped.
    CMXMessenger::instance()->show(
        this, tr("Anhang zu groß"),
        tr("Die Datei %1 kann nicht angehängt werden: Mit ihr würde das Profil größer, als es "
           "gespeichert werden kann.")
            .arg(fileName),
        CMXMessenger::Icon::Warning, {tr("Ok")});
}

void CMXUserMenu::removeAttachment(Attachments::Kind kind, int side)
{
    CMXVocable *card = attachmentCard();
    if (!card)
        return;
    // Only sides 0 and 1 have attachments; the clear runs only when something is present.
    if (side == 0 || side == 1) {
        const MediaFields &fields = mediaFields(kind, side);
        if (card->*fields.present)
            (card->*fields.clear)();
    } else if (kind == Attachments::Kind::Audio) {
        // Audio marks the lesson modified for its two sides only.
        return;
    }
    // Reached for both sides and, for mind maps, for any other side value too; the card is not
    // marked filled in.
    attachmentsChanged(vocableModel, card, false);
}

QString CMXUserMenu::writeAttachmentFile(Attachments::Kind kind, CMXVocable *card, int side)
{
    if (!card)
        return QString();
    const MediaFields &fields = mediaFields(kind, side);
    // The stored name and the counted bytes go to a temporary file; an empty string comes back
    // when there is no card.
    return Attachments::writeTemporary(mediaName(*card, fields), mediaBytes(*card, fields));
}

void CMXUserMenu::openAttachment(Attachments::Kind kind, int side, CMXVocable *card,
                                 const QString &program)
{
    // Without a main window nothing is opened.
    if (!card || !mainWindow)
        return;
    const MediaFields &fields = mediaFields(kind, side);
    // A side without this attachment opens nothing, even though its buffer may still hold old
    // bytes.
    if (!(card->*fields.present))
        return;
    // Started on its own with the file as its only argument; nothing starts
    // when the file could not be written.
    Attachments::openWith(program, mediaName(*card, fields), mediaBytes(*card, fields));
}

// ---------------------------------------------------------------------------
// Pictures

void CMXUserMenu::HelperAddImage(int side, const QString &chosen)
{
    QString fileName = chosen;
    // An empty name means the command came from the menu, so the chooser is shown; dropped files
    // arrive with their path already set.
    if (fileName.isEmpty()) {
        fileName = CMXFileChooser::instance()->openFileName(
            this, tr("Bild Laden"), QDir::homePath(),
            tr("Alle Unterstützten Formate (*.jpg *.jpeg *.png *.gif *.bmp)"));
        if (fileName.isEmpty())
            return;
    }
    // Read through a file opened only when it is a regular one: a FIFO
    // would block the window.
    QFile file;
    QString reason;
    QImageReader reader;
    QImage image;
    // When the file is not opened, the image stays null and the reason comes from the open, which
    // the log below records.
    if (openRegularFileForReading(file, fileName, &reason) == FileOpening::Opened) {
        reader.setDevice(&file);
        reader.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
        try {
            // The error string is read even after a good read; it is only used when the image
            // turns out null.
            image = reader.read();
            reason = reader.errorString();
        } catch (const std::bad_alloc &) {
            image = QImage();
            reason = QStringLiteral("not enough memory");
        }
    }
    // Nothing is attached while no cell of the card table is selected, even if a current card
    // exists.
    if (ui.tableViewSelectedLection->selectionModel()->selectedIndexes().isEmpty())
        return;
    CMXVocable *card = attachmentCard();
    if (!card)
        return;
    // The picture is stored as JPEG: encoded now, its size is known, and the
    // bytes are kept for the save.
    QByteArray encoded;
    // Sides other than 0 and 1 get no encoding and no room check.
    if (!image.isNull() && (side == 0 || side == 1)) {
        try {
            // An out-of-memory error while encoding drops the picture like a failed read, so the
            // old picture stays.
            encoded = encodePicture(image);
        } catch (const std::bad_alloc &) {
            image = QImage();
            reason = QStringLiteral("not enough memory");
        }
    }
    // A picture that cannot be shown is not attached: it would replace a
    // good one and be saved as an empty picture.
    if (image.isNull()) {
        writeErrorLog(QStringLiteral("The picture %1 could not be read: %2")
                              .arg(fileName, reason));
        return;
    }
    if (side == 0 || side == 1) {
        const qint64 growth = profileRoom();
        // As for audio, the room is the profile's growth plus the side's held picture block, less
        // the header and name of the new one; here the name is the full file name.
        const qint64 room = growth + heldPictureBytes(*card, side) - blockBytes(0, fileName);
        // The encoded size is compared, not the file size, since the encoded JPEG bytes are what
        // the save writes.
        if (encoded.size() > room) {
            refuseAttachmentTooLarge(fileName);
            return;
        }
    }
    // The encoded bytes go with the image, so the save need not encode it again.
    if (side == 0)
        card->setQuestionImage(image, fileName, encoded);
    else if (side == 1)
        card->setAnswerImage(image, fileName, encoded);
    // For other sides no card is passed: no row is refreshed and the card is not marked filled in,
    // but the model is still marked modified.
    attachmentsChanged(vocableModel, side == 0 || side == 1 ? card : nullptr, true);
}

void CMXUserMenu::HelperAddImage(int side)
{
    HelperAddImage(side, QString());
}

void CMXUserMenu::AddLeftImage()
{
    HelperAddImage(0);
}

void CMXUserMenu::AddRightImage()
{
    HelperAddImage(1);
}

void CMXUserMenu::HelperDelImage(int side)
{
    CMXVocable *card = attachmentCard();
    if (!card)
        return;
    if (side == 0) {
        // The presence flag is cleared explicitly after the setter, so the side counts as empty
        // whatever the setter left in it.
        card->setQuestionImage(QImage(), QString());
        card->hasQuestionImage = false;
    } else if (side == 1) {
        card->setAnswerImage(QImage(), QString());
        card->hasAnswerImage = false;
    }
    // Marked modified like an added picture, but without making the card count as filled in.
    attachmentsChanged(vocableModel, card, false);
}

void CMXUserMenu::DelLeftImage()
{
    HelperDelImage(0);
}

void CMXUserMenu::DelRightImage()
{
    HelperDelImage(1);
}

void CMXUserMenu::DelImage() {}

// ---------------------------------------------------------------------------
// Mind maps

void CMXUserMenu::HelperAddMindMap(int side, const QString &chosen)
{
    QString fileName = chosen;
    // As for pictures, an empty name opens the chooser, and cancelling it ends the command.
    if (fileName.isEmpty()) {
        fileName = CMXFileChooser::instance()->openFileName(
            this, tr("MindMap laden"), QDir::homePath(),
            tr("FreeMind- Mindmap (*.mm);;XMind- Mindmap (*.xmind);;Alle Dateien (*.*)"));
        if (fileName.isEmpty())
            return;
    }
    // Mind maps share the audio path: name, room check, read and store.
    readAttachmentFile(Attachments::Kind::MindMap, side, fileName);
}

void CMXUserMenu::HelperAddMindMap(int side)
{
    HelperAddMindMap(side, QString());
}

void CMXUserMenu::AddLeftMindMap()
{
    HelperAddMindMap(0);
}

void CMXUserMenu::AddRightMindMap()
{
    HelperAddMindMap(1);
}

void CMXUserMenu::HelperDelMindMap(int side)
{
    removeAttachment(Attachments::Kind::MindMap, side);
}

void CMXUserMenu::DelLeftMindMap()
{
    HelperDelMindMap(0);
}

void CMXUserMenu::DelRightMindMap()
{
    HelperDelMindMap(1);
}

QString CMXUserMenu::writeMindMapFile(CMXVocable *card, int side)
{
    return writeAttachmentFile(Attachments::Kind::MindMap, card, side);
}

void CMXUserMenu::HelperDisplayMindMap(int side, CMXVocable *card)
{
    // The program path comes from the settings; it may be empty when no settings object is set.
    openAttachment(Attachments::Kind::MindMap, side, card,
                   settingsPath(programOptions, &CMXAppSettings::freeMindPath));
}

void CMXUserMenu::HelperDisplayMindMap(int side)
{
    // The menu commands open the current card's attachment; other callers may pass a card of their
    // own.
    HelperDisplayMindMap(side, attachmentCard());
}

void CMXUserMenu::DisplayLeftMindMap()
{
    HelperDisplayMindMap(0);
}

void CMXUserMenu::DisplayRightMindMap()
{
    HelperDisplayMindMap(1);
}

// ---------------------------------------------------------------------------
// Audio

void CMXUserMenu::readQuestionAudioFile(const QString &fileName)
{
    // Side 0 is the question side, 1 the answer side, as throughout these commands.
    readAttachmentFile(Attachments::Kind::Audio, 0, fileName);
}

void CMXUserMenu::readAnswerAudioFile(const QString &fileName)
{
    readAttachmentFile(Attachments::Kind::Audio, 1, fileName);
}

static QString chooseAudioFile(QWidget *parent)
{
    return CMXFileChooser::instance()->openFileName(parent,
                                                    CMXUserMenu::tr("Audio Datei laden"),
                                                    QDir::homePath(),
                                                    CMXUserMenu::tr("Audio Datei (*.*)"));
}

void CMXUserMenu::AddLeftAudioFile()
{
    const QString fileName = chooseAudioFile(this);
    // A cancelled chooser returns an empty name, and nothing is read.
    if (!fileName.isEmpty())
        readQuestionAudioFile(fileName);
}

void CMXUserMenu::AddRightAudioFile()
{
    const QString fileName = chooseAudioFile(this);
    if (!fileName.isEmpty())
        readAnswerAudioFile(fileName);
}

void CMXUserMenu::HelperAddAudioFile(int) {}

void CMXUserMenu::HelperRemoveAudio(int side)
{
    removeAttachment(Attachments::Kind::Audio, side);
}

void CMXUserMenu::RemoveLeftAudioFile()
{
    HelperRemoveAudio(0);
}

void CMXUserMenu::RemoveRightAudioFile()
{
    HelperRemoveAudio(1);
}

QString CMXUserMenu::writeAudioFile(CMXVocable *card, int side)
{
    return writeAttachmentFile(Attachments::Kind::Audio, card, side);
}

void CMXUserMenu::HelperPlayAudio(int side, CMXVocable *card)
{
    // Same steps as for mind maps, with the player path instead of the mind-map program path.
    openAttachment(Attachments::Kind::Audio, side, card,
                   settingsPath(programOptions, &CMXAppSettings::audioPlayerPath));
}

void CMXUserMenu::HelperPlayAudio(int side)
{
    HelperPlayAudio(side, attachmentCard());
}

void CMXUserMenu::PlayLeftAudioFile()
{
    HelperPlayAudio(0);
}

void CMXUserMenu::PlayRightAudioFile()
{
    HelperPlayAudio(1);
}

// ---------------------------------------------------------------------------
// Hover preview

void CMXUserMenu::MouseHoverTableItem(const QModelIndex &index)
{
    // Stored now but read only when the delay ends, so the cell in effect is the one entered last.
    hoveredIndex = index;
    // Every entered cell starts its own delay; each shows the cell entered last.
    QTimer::singleShot(1000, this, &CMXUserMenu::DisplayImage);
}

void CMXUserMenu::hidePreview()
{
    // Both labels are hidden together, and only when both exist.
    if (previewImageLabel && previewCaptionLabel) {
        previewCaptionLabel->hide();
        previewImageLabel->hide();
    }
}

void CMXUserMenu::DisplayImage()
{
    // An invalid hovered index clears the picture label but leaves its caption as it was.
    if (!hoveredIndex.isValid()) {
        previewImageLabel->clear();
        return;
    }
    // The preview is off unless its check box is ticked and the hovered cell belongs to the
    // filtered card view.
    if (!ui.checkBoxShowImage->isChecked() || !cardFilterModel
        || hoveredIndex.model() != cardFilterModel)
        return;
    const QModelIndex source = cardFilterModel->mapToSource(hoveredIndex);
    const CMXVocable *card = source.isValid() ? vocableModel->cardAt(source.row()) : nullptr;
    if (!card)
        return;

    // The label's place and size follow the current sizes of the table, filter line and editors,
    // so they are worked out again on each display.
    const int x = width() - ui.tableViewSelectedLection->width() - 9;
    const int y = ui.lineEditFilterFor->height() + ui.tableViewSelectedLection->height() + 66;
    const int w = ui.textEditVocableDescription->width();
    const int h = ui.textEditVocableDescription->height() + ui.textEditLeft->height() + 50;
    previewImageLabel->setGeometry(x, y, w, h);
    previewCaptionLabel->setGeometry(x + 2, y + 2, w - 4, 15);
    previewImageLabel->setStyleSheet(QStringLiteral(
        "QLabel{background-color:white; border: 2px solid #B7D4FE; border-radius:4px;}"));
    previewImageLabel->setScaledContents(false);
    previewImageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    const auto showSide = [this](const QImage &image, const QString &caption,
                                 const QString &name) {
        // An image of zero size means the side has no usable picture, so the preview is hidden
        // rather than shown empty.
        if (image.size() == QSize(0, 0)) {
            hidePreview();
            return;
        }
        // Scaled to the label's size with its aspect ratio kept, so no scaled contents are needed.
        previewImageLabel->setPixmap(QPixmap::fromImage(image.scaled(
            previewImageLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        previewImageLabel->show();
        previewCaptionLabel->show();
        previewImageLabel->raise();
        previewCaptionLabel->raise();
        // The name is the user's file name, shown in rich text.
        previewCaptionLabel->setTextFormat(Qt::RichText);
        // Only the file-name part of the stored name is shown, HTML-escaped so that it cannot turn
        // into markup.
        previewCaptionLabel->setText(QStringLiteral(" %1 (<i>%2</i>)")
                                             .arg(caption, QFileInfo(name).fileName().toHtmlEscaped()));
    };

    // Column 0 previews the question picture, column 1 the answer picture.
    switch (hoveredIndex.column()) {
    case 0:
        if (card->hasQuestionImage)
            showSide(card->questionImage(), QStringLiteral("Frage"), card->questionImageName());
        else
            hidePreview();
        break;
    case 1:
        if (card->hasAnswerImage)
            showSide(card->answerImage(), QStringLiteral("Antwort"), card->answerImageName());
        else
            hidePreview();
        break;
    default:
        // Other columns hide the preview only for a card without any picture; otherwise whatever
        // was shown stays.
        if (!card->hasQuestionImage && !card->hasAnswerImage)
            hidePreview();
        break;
    }
}

// ---------------------------------------------------------------------------
// Files dropped onto the editors

bool CMXUserMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Drags over an editor arrive at its viewport; both count as the editor.
    QTextEdit *editor = nullptr;
    // The editors and their viewports are watched by this object; any other watched object goes
    // straight to the base filter.
    if (watched == ui.textEditLeft || watched == ui.textEditLeft->viewport())
        editor = ui.textEditLeft;
    else if (watched == ui.textEditRight || watched == ui.textEditRight->viewport())
        editor = ui.textEditRight;
    if (!editor)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A disabled editor neither accepts nor consumes the drag; the base filter handles it.
        if (!editor->isEnabled())
            break;
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool urls = drag->mimeData()->hasUrls();
        // The left editor takes only drags that carry URLs; the right one accepts any proposed
        // action.
        if (editor == ui.textEditLeft) {
            if (urls)
                drag->acceptProposedAction();
            else
                drag->ignore();
        } else {
            drag->acceptProposedAction();
        }
        // The target side is chosen on entering with URLs, and a later drop uses it wherever it
        // lands.
        if (urls && event->type() == QEvent::DragEnter)
            dropSide = editor == ui.textEditLeft ? 0 : 1;
        // Consumed, so the editor's own drag handling never runs.
        return true;
    }
    case QEvent::Drop:
        // The editor itself never inserts dropped data.
        dropEvent(static_cast<QDropEvent *>(event));
        // Consumed after handling, so the editor never inserts the dropped data.
        return true;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // Called before the key or input reaches the editor, then passed on so typing still works.
        keepCardFontForTyping(editor);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CMXUserMenu::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags over the window itself darken the background, and only text, HTML or image data is
    // accepted there.
    setBackgroundRole(QPalette::Dark);
    const QMimeData *data = event->mimeData();
    if (data->hasText() || data->hasHtml() || data->hasImage())
        event->acceptProposedAction();
}

void CMXUserMenu::dropEvent(QDropEvent *event)
{
    // An empty URL list still counts as URLs.
    const QList<QUrl> urls = event->mimeData()->urls();
    // Nothing to attach from a drop without URLs.
    if (urls.isEmpty())
        return;
    // Only local files are attached; the first one of several.
    const QString path = urls.constFirst().toLocalFile();
    // A URL that is not a local file gives an empty path and is ignored.
    if (path.isEmpty())
        return;
    // The kind is decided from the path; unknown kinds, a missing clicked lesson or no current
    // card end the drop.
    const Attachments::Kind kind = Attachments::kindOfFile(path);
    if (kind == Attachments::Kind::None || !clickedLectionItem || !attachmentCard())
        return;
    // Any remembered side other than 0 drops onto the answer side.
    const int side = dropSide == 0 ? 0 : 1;
    switch (kind) {
    case Attachments::Kind::Picture:
        // The path is passed on, so neither helper opens a chooser.
        HelperAddImage(side, path);
        break;
    case Attachments::Kind::Audio:
        // Audio needs no chooser step and goes straight to the shared read with its room check.
        readAttachmentFile(kind, side, path);
        break;
    case Attachments::Kind::MindMap:
        HelperAddMindMap(side, path);
        break;
    case Attachments::Kind::None:
        break;
    }
}
