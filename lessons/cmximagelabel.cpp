/*
 * A label holding a picture that deletes its full-view window when destroyed.
 */
#include "cmximagelabel.h"

CMXImageLabel::CMXImageLabel(QWidget *parent)
    : QLabel(parent)
{
}

CMXImageLabel::~CMXImageLabel()
{
    delete fullViewWindow;
}
