#pragma once

// Resource identifiers shared by tavolix.rc and the program.
#define IDI_TAVOLIX 1
