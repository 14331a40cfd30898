// Card media: pictures, audio and mind maps of the current card, the hover
// preview, and files dropped onto the editors.

#include "cmxusermenu.h"

#include <QDragEnterEvent>
#include <QDropEvent>

void CMXUserMenu::readQuestionAudioFile(const QString &) {}
void CMXUserMenu::readAnswerAudioFile(const QString &) {}

QString CMXUserMenu::writeAudioFile(CMXVocable *, int)
{
    return QString();
}

QString CMXUserMenu::writeMindMapFile(CMXVocable *, int)
{
    return QString();
}

bool CMXUserMenu::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void CMXUserMenu::dragEnterEvent(QDragEnterEvent *event)
{
    QWidget::dragEnterEvent(event);
}

void CMXUserMenu::dropEvent(QDropEvent *event)
{
    QWidget::dropEvent(event);
}

void CMXUserMenu::MouseHoverTableItem(const QModelIndex &) {}
void CMXUserMenu::DisplayImage() {}
void CMXUserMenu::HelperAddImage(int, const QString &) {}
void CMXUserMenu::HelperAddImage(int) {}
void CMXUserMenu::AddRightImage() {}
void CMXUserMenu::AddLeftImage() {}
void CMXUserMenu::DelLeftImage() {}
void CMXUserMenu::DelRightImage() {}
void CMXUserMenu::HelperDelImage(int) {}
void CMXUserMenu::DelImage() {}
void CMXUserMenu::HelperAddMindMap(int, const QString &) {}
void CMXUserMenu::HelperAddMindMap(int) {}
void CMXUserMenu::AddLeftMindMap() {}
void CMXUserMenu::AddRightMindMap() {}
void CMXUserMenu::DisplayLeftMindMap() {}
void CMXUserMenu::DisplayRightMindMap() {}
void CMXUserMenu::HelperDelMindMap(int) {}
void CMXUserMenu::DelLeftMindMap() {}
void CMXUserMenu::DelRightMindMap() {}
void CMXUserMenu::HelperAddAudioFile(int) {}
void CMXUserMenu::AddRightAudioFile() {}
void CMXUserMenu::AddLeftAudioFile() {}
void CMXUserMenu::HelperRemoveAudio(int) {}
void CMXUserMenu::RemoveRightAudioFile() {}
void CMXUserMenu::RemoveLeftAudioFile() {}
void CMXUserMenu::PlayLeftAudioFile() {}
void CMXUserMenu::PlayRightAudioFile() {}
void CMXUserMenu::HelperPlayAudio(int) {}
void CMXUserMenu::HelperPlayAudio(int, CMXVocable *) {}
void CMXUserMenu::HelperDisplayMindMap(int, CMXVocable *) {}
void CMXUserMenu::HelperDisplayMindMap(int) {}
