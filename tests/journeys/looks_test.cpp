/*
 * Runs the Tour tests of several files at every look.
 */
#include "journeys/looks.h"

namespace journeys {

INSTANTIATE_TEST_SUITE_P(Looks, Tour, testing::ValuesIn(allLooks()), lookParamName);

} // namespace journeys
