#include "PrefsVariables.h"

TQuilletPrefs Prefs;
QString FixedInitialFolder;
