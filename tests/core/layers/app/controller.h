#pragma once

#include "records/card.h"
