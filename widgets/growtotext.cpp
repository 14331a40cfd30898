#include "growtotext.h"

#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

QSize textSize(QWidget *widget)
{
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo)
        return widget->sizeHint();
    const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QSize size = combo->sizeHint();
    combo->setSizeAdjustPolicy(policy);
    return size;
}

} // namespace

void growToText(QWidget *widget)
{
    widget->ensurePolished();
    const QWidget *parent = widget->parentWidget();
    QSize need = textSize(widget).boundedTo(widget->maximumSize());
    // Placed by hand, it stays inside its parent: text cut at the parent's
    // edge rather than a widget cut off by it. A layout makes its parent as
    // large as the minimum asks instead.
    if (parent && !parent->layout())
        need.setWidth(std::min(need.width(), parent->width()));
    QRect area = widget->geometry();
    // A layout places the widget later: the minimum is what it respects.
    widget->setMinimumSize(widget->minimumSize().expandedTo(need));
    if (area.width() >= need.width() && area.height() >= need.height())
        return;
    const int grow = std::max(0, need.width() - area.width());
    area.setHeight(std::max(area.height(), need.height()));
    const int leftGap = area.left();
    const int rightGap = parent ? parent->width() - area.right() - 1 : leftGap + 1;
    if (std::abs(leftGap - rightGap) <= 2)
        area.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else if (rightGap < leftGap)
        area.adjust(-grow, 0, 0, 0);
    else
        area.adjust(0, 0, grow, 0);
    if (parent && area.right() >= parent->width())
        area.moveRight(parent->width() - 1);
    if (area.left() < 0)
        area.moveLeft(0);
    widget->setGeometry(area);
}
