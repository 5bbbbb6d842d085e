/*
 * Builds the libFuzzer executable that feeds bytes to runPadTemplates.
 */
#include "FuzzProcess.h"

TOLM_FUZZ_TARGET (tolm::fuzz::runPadTemplates)
