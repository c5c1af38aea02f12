#include "settings/PrefsVariables.h"

TQuilletPrefs Prefs;
QString FixedInitialFolder;
