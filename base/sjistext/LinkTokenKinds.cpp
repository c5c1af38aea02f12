/*
 * Accepts exactly kinds 21 and 22; others give false.
 */
#include "base/sjistext/LinkTokenKinds.h"

bool IsUrlOrMailToken(int Kind) { return Kind == 21 || Kind == 22; }
