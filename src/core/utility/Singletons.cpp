#include "core/utility/PlacedService.h"
