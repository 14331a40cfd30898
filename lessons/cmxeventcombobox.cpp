/*
 * A combo box whose width comes from a letter count rather than from its entries. It shows the
 * current name elided in the box and in full as its tool tip, and it can freeze its size while a
 * name is typed. holdSize saves the minimum and maximum sizes and pins the current size.
 * releaseSize restores them, and a released Tab, Return or Enter ends the editing look and calls
 * it.
 */
#include "cmxeventcombobox.h"

#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

CMXEventComboBox::CMXEventComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kShownLetters);
    // Each change of the current text becomes the tool tip, so a name elided in paintEvent can
    // still be read whole.
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void CMXEventComboBox::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setEditable(false);
        setStyleSheet(QString());
        releaseSize();
        break;
    default:
        break;
    }
}

void CMXEventComboBox::holdSize()
{
    // A second hold would overwrite the saved limits with the fixed size and lose the originals,
    // so it is ignored.
    if (m_sizeHeld)
        return;
    m_heldMinimum = minimumSize();
    m_heldMaximum = maximumSize();
    setFixedSize(size());
    m_sizeHeld = true;
}

void CMXEventComboBox::releaseSize()
{
    if (!m_sizeHeld)
        return;
    setMinimumSize(m_heldMinimum);
    setMaximumSize(m_heldMaximum);
    m_sizeHeld = false;
}

// As QComboBox paints itself, with the shown name elided to the room there is.
void CMXEventComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // An editable combo shows its text in a line edit, so only the non-editable label is elided.
    if (!option.editable) {
        int room = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                           QStyle::SC_ComboBoxEditField, this)
                       .width();
        // The styles put the icon and some spacing before the text.
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 6;
        option.currentText =
            option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, room - 2);
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
