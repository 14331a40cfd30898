#include "cmxdataholder.h"
#include "cmxlearnmethods.h"
#include "cmxprogramoptions.h"
#include "cmxuser.h"

uint8_t maskForMethod(int32_t methodId)
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return 0;
    const CMXLearnMthBase *method = user->options.methodById(methodId);
    if (!method)
        return 0;
    // The random and the long-term method share their selection bits.
    if (method->usesBoxes())
        return user->options.boxMethodsMask;
    return static_cast<uint8_t>(1u << method->methodId());
}
