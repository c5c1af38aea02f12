/*
 * Asks the print target probe on each call and keeps no answer itself.
 */
#include "services/PrinterPresence.h"

#include "print/StringsPrinterInfo.h"

bool HasPrinter() { return !PrintTargetsProbe().Printers.isEmpty(); }
