#include "tools/ExportText.h"
