#pragma once

class QWidget;

// The forms give each widget the size it opens at; where this machine's
// fonts need more room for the text, the widget grows to its size hint (a
// combo box to its widest entry). It grows away from the parent's edge it
// is nearer to, so a right-aligned button stays right-aligned, and it stays
// inside its parent (placed by hand, at most as wide as the parent). The
// grown size also becomes the widget's minimum, which a layout then respects.
void growToText(QWidget *widget);
