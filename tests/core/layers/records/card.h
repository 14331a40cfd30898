// A record that reaches the data holder, as records may, and a controller,
// which no record may.
#pragma once

#include "app/cmxdataholder.h"
#include "app/controller.h"
#include "records/lesson.h"
