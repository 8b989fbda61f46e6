#include "game/core/Entity.h"
