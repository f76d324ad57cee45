/*
 * Registers the resource collection named art so that loads under ":/art/" can find it.
 */
#include "art/art.h"

#include <QtGlobal>

void tallyverInitArt()
{
    Q_INIT_RESOURCE(art);
}
