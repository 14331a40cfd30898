/*
 * The holder is a function-local static: it is built on the first call and lives until the program
 * exits.
 */
#include "cmxdataholder.h"

CMXDataHolder *CMXDataHolder::instance()
{
    static CMXDataHolder holder;
    return &holder;
}

CMXDataHolder::CMXDataHolder() = default;

CMXDataHolder::~CMXDataHolder() = default;
