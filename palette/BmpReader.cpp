#include "palette/BmpCodec.h"
