// A lesson's due cards and its place in a run: what the learning methods
// of the options decide.

#include "learning/cmxlearnmethods.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxlection.h"

int CMXLection::countDueCards(CMXProgramOptions *options)
{
    if (!options || !options->currentMethod())
        return -1;
    return options->currentMethod()->countDueCards(options, subLections, cards);
}

void CMXLection::collectDueLections(QList<CMXLection *> &out, const CMXKategorie &k,
                                    CMXProgramOptions *options)
{
    // Without a method there is no selection bit to test.
    if (!options || !options->currentMethod())
        return;
    const int id = options->currentMethod()->methodId();
    const bool selected = id >= 0 && id < 8 && (methodMask & (1u << id)) != 0;
    if (selected && kategorie.equals(k) && countDueCards(options) != 0)
        out.append(this);
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->collectDueLections(out, k, options);
    }
}
