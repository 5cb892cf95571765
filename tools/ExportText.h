#pragma once
// Export of palettes as source text (listing, C array, Pascal constant, bare hexadecimal).
