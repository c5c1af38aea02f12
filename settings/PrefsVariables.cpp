/*
 * Defines the program-wide settings variables and the test of the triple click.
 */
#include "settings/PrefsVariables.h"

TQuilletPrefs Prefs;
QString FixedInitialFolder;

bool CanTripleClick() { return Prefs.FTripleClickEvent != 1; }
